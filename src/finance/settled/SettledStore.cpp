#include "finance/settled/SettledStore.h"

#include "finance/accounts/AccountStore.h"
#include "platform/db/ShownRows.h"

#include "platform/db/Keys.h"
#include "platform/db/Record.h"

namespace finance::settled {

using namespace platform::db;

namespace {

Database openAccounts() { return Database::open(accounts::kAccountsFile); }

QString table() { return quoteIdentifier(accounts::accountTable().table); }

} // namespace

namespace {

// The kind's accounts whose date of `field` lies in the period, as a condition that the date
// keys' index serves. An invalid first day leaves the period open at its start, as
// Period::contains does; an invalid last day takes nothing.
QString ofKindIn(AccountKind kind, PeriodField field, const Period& period, Params& params)
{
    params = {sideOf(kind), statusOf(kind), platform::db::dateKey(period.first), platform::db::dateKey(period.last)};
    return "D1 = ? AND BX = ? AND " + platform::db::dateKeyColumn(columnOf(field)) + " BETWEEN ? AND ?";
}

} // namespace

Rows accountsOfKindIn(AccountKind kind, PeriodField field, const Period& period, const QStringList& columns)
{
    Params params;
    const QString where = ofKindIn(kind, field, period, params);
    QStringList read;
    for (const QString& c : columns) read << quoteIdentifier(c);
    return openAccounts().query("SELECT " + (read.isEmpty() ? QStringLiteral("*") : read.join(", ")) + " FROM " + table() +
                                " WHERE " + where + " ORDER BY CODIGO", params);
}

int deleteAccountsByPeriod(AccountKind kind, const Period& period)
{
    // One statement by the kind and the due date alone: a code stored twice must not take an
    // account of another kind with it.
    Params params;
    const QString where = ofKindIn(kind, PeriodField::Due, period, params);
    return openAccounts().exec("DELETE FROM " + table() + " WHERE " + where, params);
}

std::optional<cash::Entry> settlementEntry(const Row& loaded)
{
    Database db = openAccounts();
    return accounts::settlementCashEntry(db, loaded, cash::attach(db));
}

Reversed reverseAccount(const QString& code, const QString& paid, const Row& loaded,
                        const std::optional<cash::Entry>& undoCash, const QDate& today)
{
    Database db = openAccounts();
    const QString cashBook = undoCash ? cash::attach(db) : QString();
    auto tx = db.transaction();
    const auto stored = accounts::findAccount(db, code);
    // Reopened, settled anew or deleted since it was shown: reopening it with the amount shown
    // would owe what no one agreed.
    if (stored && stored->text("BX") != accounts::kSettled) return {Reversal::NotSettled, {}};
    platform::db::requireAsShown(db, accounts::kAccountsTable, "CODIGO", {code, loaded, {}},
                                 {QStringLiteral("A conta %1 não existe mais; nada foi estornado.").arg(code),
                                  QStringLiteral("A conta %1 foi alterada por outro usuário; nada foi estornado.").arg(code)});
    switch (checkReversal(*stored, paid)) {
    case ReversalCheck::NotSettled: return {Reversal::NotSettled, {}};
    case ReversalCheck::NoAmount: return {Reversal::NoAmount, {}};
    case ReversalCheck::Ok: break;
    }
    Row columns = reversedColumns(paid);
    // Open again, the account has no settlement and so no settlement's cash entry.
    columns.set(accounts::kCashLink, accounts::kNoCashEntry);
    saveRecord(db, accounts::accountTable(), code, columns, SaveMode::UpdateOnly);
    Reversed out{Reversal::Done, {}};
    if (undoCash) {
        try {
            out.cashCode = cash::appendReversal(db, *undoCash, today, cashBook);
        } catch (const platform::db::NotAsShown& e) {
            // The cash entry changed, not the account: the window keeps showing the account.
            throw platform::db::Refused(e.text());
        }
    }
    tx.commit();
    return out;
}

} // namespace finance::settled
