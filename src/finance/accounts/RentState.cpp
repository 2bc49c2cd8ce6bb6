#include "finance/accounts/RentState.h"

#include "finance/accounts/AccountRules.h"
#include "finance/accounts/AccountStore.h"
#include "finance/settled/SettledRules.h"
#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/db/Record.h"

namespace finance::rent {

using platform::db::Database;
using platform::db::Params;
using platform::db::Row;

namespace {

const QString kRentType = QStringLiteral("Locação");
const QString kRentPlan = QStringLiteral("LOCAÇÃO");

QString fichaOf(const Files& f) { return f.loca + '.' + kInstallmentTable; }

QString marks(qsizetype n) { return QStringList(n, QStringLiteral("?")).join(", "); }

// The entry that undid `e`, if one was posted after it: a settlement's entry undone once is no
// longer the entry of the settlement that stands now.
bool undone(const Database& db, const cash::Entry& e, const QString& schema)
{
    const QString opposite = cash::directionOf(e.operation) == cash::Direction::Debit ? cash::kCredit : cash::kDebit;
    const auto counter = cash::lastLike(
        db, {.operation = opposite, .document = e.document, .type = e.type, .amount = e.amount, .plan = e.plan},
        {cash::kReversalMark + e.history}, schema);
    if (!counter) return false;
    const auto later = [](const QString& a, const QString& b) { return a.size() != b.size() ? a.size() > b.size() : a > b; };
    return later(counter->code, e.code);
}

} // namespace

Files openFiles()
{
    accounts::declareTables();
    Files f{Database::open(accounts::kAccountsFile), QStringLiteral("loca"), {}};
    f.db.attach(kInstallmentFile, f.loca);
    f.cash = cash::attach(f.db);
    return f;
}

QString linkOf(const Row& account) { return account.text(accounts::kInstallmentLink); }

bool isRent(const Row& account) { return !linkOf(account).isEmpty(); }

std::optional<Row> linkedReceivable(const Files& f, const QString& conta)
{
    if (conta.isEmpty()) return std::nullopt;
    return f.db.first("SELECT * FROM main." + accounts::kAccountsTable + " WHERE " + accounts::kInstallmentLink +
                          " = ? ORDER BY (BX = ?) DESC, rowid LIMIT 1",
                      {conta, accounts::kOpen});
}

std::optional<Row> linkedInstallment(const Files& f, const Row& receivable)
{
    const QString conta = linkOf(receivable);
    if (conta.isEmpty()) return std::nullopt;
    // A folder where no lease was ever written holds no installment table yet.
    if (!f.db.first("SELECT 1 FROM " + f.loca + ".sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                    {kInstallmentTable}))
        return std::nullopt;
    return f.db.first("SELECT rowid, * FROM " + fichaOf(f) + " WHERE conta = ? ORDER BY rowid LIMIT 1", {conta});
}

cash::Entry rentCashEntry(const Row& installment, const QString& amount, const QDate& today)
{
    return {.date = platform::formatBrDate(today), .operation = cash::kCredit, .document = installment.text("PAR"),
            .type = kRentType, .amount = amount, .history = installment.text("A6"), .plan = kRentPlan,
            .name = QString("")};
}

namespace {

// The installment a receivable stands for as the cash book names it: its own row, or when that
// is gone the installment text and tenant the receivable was written with.
Row installmentShape(const Row& receivable, const std::optional<Row>& installment)
{
    if (installment) return *installment;
    return Row({"PAR", "A6"}, {receivable.text("D4"), receivable.text("D9")});
}

} // namespace

SettledRent settle(Files& f, const Row& receivable, const std::optional<Row>& installment, const Payment& p)
{
    SettledRent out;
    out.cashCode = cash::append(f.db, rentCashEntry(installmentShape(receivable, installment), p.amount, p.today), f.cash);

    Row settled = p.columns;
    settled.set("BX", accounts::kSettled);
    settled.set("PG", p.date);
    settled.set("VP", p.amount);
    settled.set(accounts::kCashLink, out.cashCode);
    const QString code = receivable.text("CODIGO");
    platform::db::saveRecord(f.db, accounts::accountTable(), code, settled, platform::db::SaveMode::UpdateOnly);
    if (installment)
        f.db.exec("UPDATE " + fichaOf(f) + " SET DP = ?, VP = ? WHERE rowid = ?",
                  {p.date, p.amount, installment->text("rowid")});

    // Received short: the month is paid with what came in, and the rest stays owed as an account
    // of its own (not linked to the installment, which is paid).
    const QString due = p.columns.has("D5") ? p.columns.text("D5") : receivable.text("D5");
    if (const auto rest = accounts::remainderOf(accounts::kReceber, p.amount, due)) {
        Row remainder;
        for (const char* c : {"D1", "D2", "D3", "D4", "D6", "D7", "D8", "D9"})
            remainder.set(c, p.columns.has(c) ? p.columns.text(c) : receivable.text(c));
        remainder.set("D5", *rest);
        for (const char* c : {"D10", "NOME", "GRUPO"}) remainder.set(c, QString());
        remainder.set("BX", accounts::kOpen);
        out.remainderCode = accounts::addAccount(f.db, remainder);
    }
    return out;
}

QString reopen(Files& f, const Row& account, const QString& value, const std::optional<cash::Entry>& undo,
               const QDate& today)
{
    Row columns = settled::reversedColumns(value);
    // Open again, it has no settlement and so no settlement's entry: a copy of an earlier version
    // that settles it anew writes no link, and the reversal after that looks for the entry.
    columns.set(accounts::kCashLink, std::nullopt);
    platform::db::saveRecord(f.db, accounts::accountTable(), account.text("CODIGO"), columns,
                             platform::db::SaveMode::UpdateOnly);
    if (const auto installment = linkedInstallment(f, account))
        f.db.exec("UPDATE " + fichaOf(f) + " SET DP = '', VP = '' WHERE rowid = ?", {installment->text("rowid")});
    return undo ? cash::appendReversal(f.db, *undo, today, f.cash) : QString();
}

std::optional<cash::Entry> settlementEntry(const Files& f, const Row& account)
{
    const QString movement = accounts::cashMovement(account.text("D1"));
    const auto paid = platform::brMoney(account.text("VP"));
    if (movement.isEmpty() || !paid) return std::nullopt;
    const QString link = account.text(accounts::kCashLink);
    if (link == accounts::kNoCashEntry) return std::nullopt;
    if (!link.isEmpty()) {
        // Still that settlement's entry: a cash book emptied since numbers its entries afresh, and
        // an entry undone already belongs to a settlement reversed before this one.
        const auto e = cash::entry(f.db, link, f.cash);
        if (e && e->operation == movement && platform::brMoney(e->amount) == paid && !undone(f.db, *e, f.cash)) return e;
    }
    // The entry as the settlement wrote it: the accounts window's (or the entry window's, settling
    // at once), and for a rent the rent settlement's; the later of them.
    std::optional<cash::Entry> found =
        cash::lastLike(f.db,
                       {.operation = movement, .document = account.text("D4"), .type = account.text("D7"),
                        .amount = account.text("VP"), .plan = account.text("D8")},
                       {account.text("D6") + accounts::kSettledMark, account.text("D6")}, f.cash);
    if (isRent(account) && movement == cash::kCredit) {
        const Row shape = installmentShape(account, linkedInstallment(f, account));
        const cash::Entry like = rentCashEntry(shape, account.text("VP"), QDate());
        const auto rent = cash::lastLike(f.db, like, {like.history}, f.cash);
        if (rent && (!found || rent->code.size() > found->code.size() ||
                     (rent->code.size() == found->code.size() && rent->code > found->code)))
            found = rent;
    }
    if (found && undone(f.db, *found, f.cash)) return std::nullopt;
    return found;
}

Removed remove(Files& f, const QStringList& contas)
{
    Removed out;
    constexpr qsizetype kChunk = 400;
    for (qsizetype start = 0; start < contas.size(); start += kChunk) {
        const QStringList part = contas.mid(start, kChunk);
        const Params params(part.begin(), part.end());
        const QString in = " IN (" + marks(part.size()) + ")";
        Params settledParams = params;
        settledParams.push_back(accounts::kSettled);
        const auto settledCount = f.db.first("SELECT count(*) AS n FROM main." + accounts::kAccountsTable + " WHERE " +
                                                 accounts::kInstallmentLink + in + " AND BX = ?",
                                             settledParams);
        out.settledReceivables += settledCount ? settledCount->text("n").toInt() : 0;
        out.receivables +=
            f.db.exec("DELETE FROM main." + accounts::kAccountsTable + " WHERE " + accounts::kInstallmentLink + in, params);
        out.installments += f.db.exec("DELETE FROM " + fichaOf(f) + " WHERE conta" + in, params);
    }
    return out;
}

int removeOpenReceivables(Files& f, const QStringList& contas)
{
    int n = 0;
    constexpr qsizetype kChunk = 400;
    for (qsizetype start = 0; start < contas.size(); start += kChunk) {
        const QStringList part = contas.mid(start, kChunk);
        Params params{accounts::kOpen};
        params.insert(params.end(), part.begin(), part.end());
        n += f.db.exec("DELETE FROM main." + accounts::kAccountsTable + " WHERE BX = ? AND " + accounts::kInstallmentLink +
                           " IN (" + marks(part.size()) + ")",
                       params);
    }
    return n;
}

} // namespace finance::rent
