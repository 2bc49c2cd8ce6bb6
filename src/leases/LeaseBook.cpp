#include "leases/LeaseBook.h"

#include "finance/accounts/AccountStore.h"
#include "finance/cash/CashBook.h"
#include "leases/Installments.h"
#include "leases/LeaseRules.h"
#include "platform/BrDate.h"

namespace leases {

using platform::db::Database;
using platform::db::Row;
using platform::db::Rows;

namespace {

namespace accounts = finance::accounts;

const QString kRentalFile = QStringLiteral("IMO2.Mdb");

// The files of one lease action joined on one connection: the accounts file (its store works
// on the connection's main file), LOCA.MDB, and where the action needs them the rental register
// and the cash book.
struct Files {
    Database db;
    QString loca;
    QString rental;
    QString cash;
};

Files openFiles(bool rental, bool cash)
{
    accounts::declareTables();
    Files f{Database::open(accounts::kAccountsFile), {}, {}, {}};
    f.loca = attach(f.db);
    if (rental) {
        f.rental = QStringLiteral("imo2");
        f.db.attach(kRentalFile, f.rental);
    }
    if (cash) f.cash = finance::cash::attach(f.db);
    return f;
}

// The receivable of an installment: its property code and PAR, the one due on the
// installment's due date first, open ones before settled ones; then the first stored. Its rowid.
std::optional<qint64> findReceivable(const Database& db, const Installment& i)
{
    const auto row = db.first("SELECT rowid AS id FROM main." + accounts::kAccountsTable +
                                  " WHERE D10 = ? AND D4 = ? ORDER BY (coalesce(D3, '') = ?) DESC, (BX = ?) DESC, rowid "
                                  "LIMIT 1",
                              {i.code, i.par, i.due, accounts::kOpen});
    if (!row) return std::nullopt;
    return row->text("id").toLongLong();
}

// The first installment row with that number (numbers are unique; legacy files may repeat one).
std::optional<Row> installmentRow(const Files& f, const QString& conta)
{
    return f.db.first("SELECT rowid AS id, DP FROM " + f.loca + ".ficha WHERE conta = ? ORDER BY rowid LIMIT 1", {conta});
}

bool markProperty(Files& f, const QString& code, const QString& situation)
{
    return f.db.exec("UPDATE " + f.rental + ".IMO SET Q37 = ? WHERE CODIGO = ?", {situation, code}) > 0;
}

// The code after `code`, as wide.
QString following(const QString& code)
{
    return QString::number(code.toLongLong() + 1).rightJustified(int(code.size()), '0');
}

// One column of every installment row of a property, whatever its state; an empty code none.
int setOnEveryRow(const QString& code, const QString& column, const QString& value)
{
    if (code.isEmpty()) return 0;
    Database db = open();
    auto tx = db.transaction();
    const int n = db.exec("UPDATE ficha SET " + column + " = ? WHERE A1 = ?", {value, code});
    tx.commit();
    return n;
}

} // namespace

QStringList openLease(const Row& terms, const QDate& today, bool renewal)
{
    const QString code = terms.text("A1");
    Files f = openFiles(true, false);
    auto tx = f.db.transaction();
    if (!renewal) f.db.exec("DELETE FROM " + f.loca + ".ficha WHERE A1 = ?", {code});
    // Both numbers are drawn once: the transaction holds the files' write lock, so the numbers
    // that follow are ours as well.
    const Rows rows = schedule(terms);
    const QStringList written = appendInstallments(f.db, rows, f.loca, nextConta(f.db, f.loca));
    QString account = accounts::nextAccountCode(f.db);
    for (const Row& row : rows)
        account = following(platform::db::saveRecord(f.db, accounts::accountTable(), account, receivableOf(row, today),
                                                     platform::db::SaveMode::DrawNewWhenTaken));
    markProperty(f, code, QStringLiteral("LOCADO"));
    tx.commit();
    return written;
}

int closeLease(const QString& code) { return setOnEveryRow(code, QStringLiteral("TP"), kClosed); }

int changeEndDate(const QString& code, const QString& endDate)
{
    return setOnEveryRow(code, QStringLiteral("A3"), endDate);
}

Deleted deleteLease(const QString& code)
{
    Deleted out;
    if (code.isEmpty()) return out;
    Files f = openFiles(true, false);
    auto tx = f.db.transaction();
    out.installments = f.db.exec("DELETE FROM " + f.loca + ".ficha WHERE A1 = ?", {code});
    // Every account that refers to the property, whatever window wrote it, settled ones too.
    out.accounts = f.db.exec("DELETE FROM main." + accounts::kAccountsTable + " WHERE D10 = ?", {code});
    out.freed = markProperty(f, code, QStringLiteral("LIVRE"));
    tx.commit();
    return out;
}

bool settleInstallment(const Installment& i, const QString& paidDate, const QString& amount, const QDate& today)
{
    Files f = openFiles(false, true);
    auto tx = f.db.transaction();
    const auto row = installmentRow(f, i.conta);
    if (row && !row->text("DP").isEmpty()) return false;   // paid already: settled once only
    if (row)
        f.db.exec("UPDATE " + f.loca + ".ficha SET DP = ?, VP = ? WHERE rowid = ?", {paidDate, amount, row->text("id")});
    if (const auto receivable = findReceivable(f.db, i))
        f.db.exec("UPDATE main." + accounts::kAccountsTable + " SET BX = ?, PG = ?, VP = ? WHERE rowid = ?",
                  {accounts::kSettled, paidDate, amount, QString::number(*receivable)});
    finance::cash::append(f.db,
                          finance::cash::Entry{.date = platform::formatBrDate(today),
                                               .operation = finance::cash::kCredit,
                                               .document = i.par,
                                               .type = QStringLiteral("Locação"),
                                               .amount = amount,
                                               .history = i.tenant,
                                               .plan = QStringLiteral("LOCAÇÃO"),
                                               .name = QString("")},
                          f.cash);
    tx.commit();
    return true;
}

void deleteInstallment(const Installment& i)
{
    Files f = openFiles(false, false);
    auto tx = f.db.transaction();
    if (const auto row = installmentRow(f, i.conta))
        f.db.exec("DELETE FROM " + f.loca + ".ficha WHERE rowid = ?", {row->text("id")});
    if (const auto receivable = findReceivable(f.db, i))
        f.db.exec("DELETE FROM main." + accounts::kAccountsTable + " WHERE rowid = ?", {QString::number(*receivable)});
    tx.commit();
}

} // namespace leases
