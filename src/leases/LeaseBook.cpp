#include "leases/LeaseBook.h"

#include "finance/accounts/AccountStore.h"
#include "finance/cash/CashBook.h"
#include "leases/Installments.h"
#include "leases/LeaseRules.h"
#include "platform/BrDate.h"
#include "platform/Money.h"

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

// The receivable of an installment: the one linked to its row number, an open one before a
// settled one. Due date, amount and every other column may have been changed in the accounts
// window: the link is what makes it the installment's.
std::optional<qint64> findReceivable(const Database& db, const QString& conta)
{
    if (conta.isEmpty()) return std::nullopt;
    const auto row = db.first("SELECT rowid AS id FROM main." + accounts::kAccountsTable + " WHERE " +
                                  accounts::kInstallmentLink + " = ? ORDER BY (BX = ?) DESC, rowid LIMIT 1",
                              {conta, accounts::kOpen});
    if (!row) return std::nullopt;
    return row->text("id").toLongLong();
}

// Whether the receivable stored at `rowid` is settled. findReceivable() prefers an open one, so
// a settled one it gives means the installment has no open receivable left.
bool isSettled(const Database& db, qint64 rowid)
{
    const auto row = db.first("SELECT BX FROM main." + accounts::kAccountsTable + " WHERE rowid = ?",
                              {QString::number(rowid)});
    return row && row->text("BX") == accounts::kSettled;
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

} // namespace

std::vector<platform::db::ShownRow> loadedRows(const Rows& installments)
{
    std::vector<platform::db::ShownRow> out;
    for (const Row& r : installments) out.push_back(listedInstallment(r).shownRow());
    return out;
}

namespace {

// Refuses a command of the lease window when the property's rows (`loca` the schema of LOCA.MDB)
// are no longer those the window loaded: one gone or changed, or one added by another copy.
void checkLoaded(const Database& db, const QString& loca, const QString& code,
                 const std::vector<platform::db::ShownRow>& loaded)
{
    const platform::db::ShownCheck check = platform::db::recheck(db, loca + ".ficha", "conta", loaded);
    QStringList lines;
    for (const auto& r : check.notSame())
        lines << r.shown->label + (r.state == platform::db::ShownState::Gone ? " não existe mais."
                                                                             : " foi alterada por outro usuário.");
    QStringList contas;
    for (const auto& r : loaded) contas << r.key;
    int added = 0;
    for (const Row& r : db.query("SELECT conta FROM " + loca + ".ficha WHERE A1 = ?", {code}))
        if (!contas.contains(r.text("conta"))) ++added;
    if (added == 1) lines << QStringLiteral("1 parcela foi incluída por outro usuário.");
    if (added > 1) lines << QStringLiteral("%1 parcelas foram incluídas por outro usuário.").arg(added);
    if (lines.isEmpty()) return;
    throw platform::db::Refused("A locação da Ref. " + code +
                                " mudou depois de carregada nesta janela; nada foi gravado.\n" + lines.join('\n'));
}

// One column of every installment row of a property, whatever its state; an empty code none.
int setOnEveryRow(const QString& code, const QString& column, const QString& value,
                  const std::vector<platform::db::ShownRow>* loaded)
{
    if (code.isEmpty()) return 0;
    Database db = open();
    auto tx = db.transaction();
    if (loaded) checkLoaded(db, QStringLiteral("main"), code, *loaded);
    const int n = db.exec("UPDATE ficha SET " + column + " = ? WHERE A1 = ?", {value, code});
    tx.commit();
    return n;
}

} // namespace

QStringList openLease(const Row& terms, const QDate& today, bool renewal,
                      const std::vector<platform::db::ShownRow>* loaded)
{
    const QString code = terms.text("A1");
    Files f = openFiles(true, false);
    auto tx = f.db.transaction();
    if (loaded) checkLoaded(f.db, f.loca, code, *loaded);
    if (!renewal) {
        // The receivables still open of the rows deleted go with them, or the month would be owed
        // twice once the new rows write theirs; a settled one stays, with its cash entry.
        f.db.exec("DELETE FROM main." + accounts::kAccountsTable + " WHERE BX = ? AND " + accounts::kInstallmentLink +
                      " IN (SELECT conta FROM " + f.loca + ".ficha WHERE A1 = ?)",
                  {accounts::kOpen, code});
        f.db.exec("DELETE FROM " + f.loca + ".ficha WHERE A1 = ?", {code});
    }
    // Both numbers are drawn once: the transaction holds the files' write lock, so the numbers
    // that follow are ours as well.
    const Rows rows = schedule(terms);
    const QStringList written = appendInstallments(f.db, rows, f.loca, nextConta(f.db, f.loca));
    QString account = accounts::nextAccountCode(f.db);
    for (size_t n = 0; n < rows.size(); ++n) {
        Row receivable = receivableOf(rows[n], today);
        receivable.set(accounts::kInstallmentLink, written[qsizetype(n)]);
        account = following(platform::db::saveRecord(f.db, accounts::accountTable(), account, receivable,
                                                     platform::db::SaveMode::DrawNewWhenTaken));
    }
    markProperty(f, code, QStringLiteral("LOCADO"));
    tx.commit();
    return written;
}

int closeLease(const QString& code, const std::vector<platform::db::ShownRow>* loaded)
{
    return setOnEveryRow(code, QStringLiteral("TP"), kClosed, loaded);
}

int changeEndDate(const QString& code, const QString& endDate, const std::vector<platform::db::ShownRow>* loaded)
{
    return setOnEveryRow(code, QStringLiteral("A3"), endDate, loaded);
}

Deleted deleteLease(const QString& code, const std::vector<platform::db::ShownRow>* loaded)
{
    Deleted out;
    if (code.isEmpty()) return out;
    Files f = openFiles(true, false);
    auto tx = f.db.transaction();
    if (loaded) checkLoaded(f.db, f.loca, code, *loaded);
    // The receivables of its installments, wherever they now refer, and every account that
    // refers to the property, whatever window wrote it, settled ones too.
    out.accounts = f.db.exec("DELETE FROM main." + accounts::kAccountsTable + " WHERE D10 = ? OR " +
                                 accounts::kInstallmentLink + " IN (SELECT conta FROM " + f.loca + ".ficha WHERE A1 = ?)",
                             {code, code});
    out.installments = f.db.exec("DELETE FROM " + f.loca + ".ficha WHERE A1 = ?", {code});
    out.freed = markProperty(f, code, QStringLiteral("LIVRE"));
    tx.commit();
    return out;
}

const QStringList& settlementColumns()
{
    static const QStringList c{"A1", "PAR", "VC", "TP", "DP", "VP", "v3", "A6"};
    return c;
}

platform::db::ShownRow Installment::shownRow() const { return {conta, shown, label()}; }

Installment listedInstallment(const Row& r)
{
    Installment i{r.text("conta"), r.text("A1"), r.text("PAR"), r.text("VC"), platform::shownMoney(r.text("v3")), r.text("A6"), {}};
    for (const QString& c : settlementColumns()) i.shown.set(c, r.value(c));
    return i;
}

namespace {

// The listed installments read again in the command's transaction.
platform::db::ShownCheck recheckListed(const Files& f, const std::vector<Installment>& installments,
                                       std::vector<platform::db::ShownRow>& shown)
{
    shown.clear();
    for (const Installment& i : installments) shown.push_back(i.shownRow());
    return platform::db::recheck(f.db, f.loca + ".ficha", "conta", shown);
}

} // namespace

Outcome settleInstallments(const std::vector<Installment>& installments, const QString* amount,
                           const QString& paidDate, const QDate& today)
{
    Outcome out;
    if (installments.empty()) return out;
    Files f = openFiles(false, true);
    auto tx = f.db.transaction();
    std::vector<platform::db::ShownRow> shown;
    const platform::db::ShownCheck check = recheckListed(f, installments, shown);
    for (size_t n = 0; n < installments.size(); ++n) {
        const Installment& i = installments[n];
        const platform::db::Rechecked& r = check.rows[n];
        if (r.state == platform::db::ShownState::Gone) {
            out.gone << i.name();
            continue;
        }
        const bool paid = !r.stored->text("DP").isEmpty();
        if (paid && (r.state == platform::db::ShownState::Same || i.shown.text("DP").isEmpty())) {
            // Listed as paid, or paid meanwhile: settled once only.
            out.alreadyPaid << i.name();
            continue;
        }
        if (r.state == platform::db::ShownState::Changed) {
            out.changed << i.name();
            continue;
        }
        const QString paidAmount = amount ? *amount : i.net;
        const Row& stored = *r.stored;
        const auto receivable = findReceivable(f.db, stored.text("conta"));
        if (!receivable) {
            // A month paid in the cash book must be paid in the accounts as well: without its
            // receivable nothing is booked for it.
            out.noReceivable << i.name();
            continue;
        }
        if (isSettled(f.db, *receivable)) {
            // Its receivable was settled in the accounts window: the month is paid, and a
            // second settlement would credit the cash book twice for one payment.
            out.alreadyPaid << i.name();
            continue;
        }
        f.db.exec("UPDATE " + f.loca + ".ficha SET DP = ?, VP = ? WHERE rowid = ?",
                  {paidDate, paidAmount, QString::number(r.rowid)});
        f.db.exec("UPDATE main." + accounts::kAccountsTable + " SET BX = ?, PG = ?, VP = ? WHERE rowid = ?",
                  {accounts::kSettled, paidDate, paidAmount, QString::number(*receivable)});
        finance::cash::append(f.db,
                              finance::cash::Entry{.date = platform::formatBrDate(today),
                                                   .operation = finance::cash::kCredit,
                                                   .document = stored.text("PAR"),
                                                   .type = QStringLiteral("Locação"),
                                                   .amount = paidAmount,
                                                   .history = stored.text("A6"),
                                                   .plan = QStringLiteral("LOCAÇÃO"),
                                                   .name = QString("")},
                              f.cash);
        out.done << i.name();
        out.doneContas << i.conta;
    }
    tx.commit();
    return out;
}

Outcome deleteInstallments(const std::vector<Installment>& installments)
{
    Outcome out;
    if (installments.empty()) return out;
    Files f = openFiles(false, false);
    auto tx = f.db.transaction();
    std::vector<platform::db::ShownRow> shown;
    const platform::db::ShownCheck check = recheckListed(f, installments, shown);
    for (size_t n = 0; n < installments.size(); ++n) {
        const Installment& i = installments[n];
        const platform::db::Rechecked& r = check.rows[n];
        if (r.state == platform::db::ShownState::Gone) {
            out.gone << i.name();
            continue;
        }
        if (r.state == platform::db::ShownState::Changed) {
            out.changed << i.name();
            continue;
        }
        // Its receivables go with it, open or settled (the cash entries stay).
        if (const QString conta = r.stored->text("conta"); !conta.isEmpty())
            f.db.exec("DELETE FROM main." + accounts::kAccountsTable + " WHERE " + accounts::kInstallmentLink + " = ?",
                      {conta});
        f.db.exec("DELETE FROM " + f.loca + ".ficha WHERE rowid = ?", {QString::number(r.rowid)});
        out.done << i.name();
        out.doneContas << i.conta;
    }
    tx.commit();
    return out;
}

} // namespace leases
