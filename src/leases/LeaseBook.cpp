#include "leases/LeaseBook.h"

#include "finance/cash/CashBook.h"
#include "leases/Installments.h"
#include "leases/LeaseRules.h"
#include "platform/BrDate.h"

namespace leases {

using platform::db::Database;
using platform::db::Row;

namespace {

const QString kRentalFile = QStringLiteral("IMO2.Mdb");
const QString kRental = QStringLiteral("imo2");

// --- the receivables, through the accounts file's store ------------------------------------

QString attachAccounts(Database& db);
void addReceivable(Database& db, const QString& schema, const Row& values);
// The receivable of an installment: the property code and PAR, the one due on the
// installment's due date and open ones first; then the first match. Empty when none.
QString findReceivable(const Database& db, const QString& schema, const Installment& i);
void settleReceivable(Database& db, const QString& schema, const QString& key, const QString& date,
                      const QString& amount);
void deleteReceivable(Database& db, const QString& schema, const QString& key);
int deleteReceivablesOf(Database& db, const QString& schema, const QString& code);

void markProperty(Database& db, const QString& code, const QString& situation, bool* found = nullptr)
{
    const int n = db.exec("UPDATE " + kRental + ".IMO SET Q37 = ? WHERE CODIGO = ?", {situation, code});
    if (found) *found = n > 0;
}

} // namespace

QStringList openLease(const Row& terms, const QDate& today, bool renewal)
{
    const QString code = terms.text("A1");
    Database db = open();
    const QString accounts = attachAccounts(db);
    db.attach(kRentalFile, kRental);
    auto tx = db.transaction();
    if (!renewal) db.exec("DELETE FROM ficha WHERE A1 = ?", {code});
    QStringList written;
    for (const Row& row : schedule(terms)) {
        written << appendInstallment(db, row);
        addReceivable(db, accounts, receivableOf(row, today));
    }
    markProperty(db, code, QStringLiteral("LOCADO"));
    tx.commit();
    return written;
}

int closeLease(const QString& code)
{
    if (code.isEmpty()) return 0;
    Database db = open();
    auto tx = db.transaction();
    const int n = db.exec("UPDATE ficha SET TP = ? WHERE A1 = ?", {kClosed, code});
    tx.commit();
    return n;
}

int changeEndDate(const QString& code, const QString& endDate)
{
    if (code.isEmpty()) return 0;
    Database db = open();
    auto tx = db.transaction();
    const int n = db.exec("UPDATE ficha SET A3 = ? WHERE A1 = ?", {endDate, code});
    tx.commit();
    return n;
}

Deleted deleteLease(const QString& code)
{
    Deleted out;
    if (code.isEmpty()) return out;
    Database db = open();
    const QString accounts = attachAccounts(db);
    db.attach(kRentalFile, kRental);
    auto tx = db.transaction();
    out.installments = db.exec("DELETE FROM ficha WHERE A1 = ?", {code});
    out.accounts = deleteReceivablesOf(db, accounts, code);
    markProperty(db, code, QStringLiteral("LIVRE"), &out.freed);
    tx.commit();
    return out;
}

bool settleInstallment(const Installment& i, const QString& paidDate, const QString& amount, const QDate& today)
{
    Database db = open();
    const QString accounts = attachAccounts(db);
    const QString cash = finance::cash::attach(db);
    auto tx = db.transaction();
    const auto row = db.first("SELECT DP FROM ficha WHERE conta = ?" + kContaOrder + " LIMIT 1", {i.conta});
    if (row && !row->text("DP").isEmpty()) return false;   // paid already: settled once only
    if (row) db.exec("UPDATE ficha SET DP = ?, VP = ? WHERE rowid = (SELECT rowid FROM ficha WHERE conta = ? LIMIT 1)",
                     {paidDate, amount, i.conta});
    const QString key = findReceivable(db, accounts, i);
    if (!key.isEmpty()) settleReceivable(db, accounts, key, paidDate, amount);
    finance::cash::append(db,
                          finance::cash::Entry{.date = platform::formatBrDate(today),
                                               .operation = finance::cash::kCredit,
                                               .document = i.par,
                                               .type = QStringLiteral("Locação"),
                                               .amount = amount,
                                               .history = i.tenant,
                                               .plan = QStringLiteral("LOCAÇÃO"),
                                               .name = QString("")},
                          cash);
    tx.commit();
    return true;
}

void deleteInstallment(const Installment& i)
{
    Database db = open();
    const QString accounts = attachAccounts(db);
    auto tx = db.transaction();
    db.exec("DELETE FROM ficha WHERE rowid = (SELECT rowid FROM ficha WHERE conta = ? LIMIT 1)", {i.conta});
    const QString key = findReceivable(db, accounts, i);
    if (!key.isEmpty()) deleteReceivable(db, accounts, key);
    tx.commit();
}

} // namespace leases
