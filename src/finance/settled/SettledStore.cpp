#include "finance/settled/SettledStore.h"

#include "finance/accounts/AccountStore.h"
#include "finance/accounts/RentState.h"
#include "platform/db/ShownRows.h"

#include "platform/db/Keys.h"
#include "platform/db/Record.h"

namespace finance::settled {

using namespace platform::db;

namespace {

Database openAccounts() { return Database::open(accounts::kAccountsFile); }

QString table() { return '"' + accounts::accountTable().table + '"'; }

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

PeriodDeletion deleteAccountsByPeriod(AccountKind kind, const Period& period)
{
    // One statement by the kind and the due date alone: a code stored twice must not take an
    // account of another kind with it. A rent receivable whose installment stands stays: alone,
    // the installment would be paid with no settled receivable, or owed with none to settle.
    Params params;
    const QString where = ofKindIn(kind, PeriodField::Due, period, params);
    rent::Files f = rent::openFiles();
    auto tx = f.db.transaction();
    const QString rentStands = "coalesce(" + accounts::kInstallmentLink + ", '') <> '' AND EXISTS (SELECT 1 FROM " +
                               f.loca + ".ficha i WHERE i.conta = " + table() + "." + accounts::kInstallmentLink + ")";
    PeriodDeletion out;
    if (const auto kept = f.db.first("SELECT count(*) AS n FROM " + table() + " WHERE " + where + " AND " + rentStands, params))
        out.keptRents = kept->text("n").toInt();
    out.deleted = f.db.exec("DELETE FROM " + table() + " WHERE " + where + " AND NOT (" + rentStands + ")", params);
    tx.commit();
    return out;
}

std::optional<cash::Entry> settlementEntry(const Row& loaded)
{
    return rent::settlementEntry(rent::openFiles(), loaded);
}

Reversed reverseAccount(const QString& code, const Row& loaded, const std::optional<cash::Entry>& undoCash,
                        const QDate& today)
{
    rent::Files f = rent::openFiles();
    auto tx = f.db.transaction();
    const auto stored = accounts::findAccount(f.db, code);
    const ShownTexts refused{QStringLiteral("A conta %1 não existe mais; nada foi estornado.").arg(code),
                             QStringLiteral("A conta %1 foi alterada por outro usuário; nada foi estornado.").arg(code)};
    // Reopened by another copy since it was shown: say so by name, rather than reopen it again
    // with an amount no one agreed.
    if (stored && stored->text("BX") != accounts::kSettled && loaded.text("BX") == accounts::kSettled)
        throw NotAsShown(QStringLiteral("A conta %1 foi estornada por outro usuário; nada foi estornado.").arg(code), false);
    platform::db::requireAsShown(f.db, accounts::kAccountsTable, "CODIGO", {code, loaded, {}}, refused);
    // The amount that was paid or received, as stored: never what a box shows.
    const QString paid = stored->text("VP");
    switch (checkReversal(*stored, paid)) {
    case ReversalCheck::NotSettled: return {Reversal::NotSettled, {}};
    case ReversalCheck::NoAmount: return {Reversal::NoAmount, {}};
    case ReversalCheck::Ok: break;
    }
    Reversed out{Reversal::Done, {}};
    try {
        out.cashCode = rent::reopen(f, *stored, paid, undoCash, today);
    } catch (const platform::db::NotAsShown& e) {
        // The cash entry changed, not the account: the window keeps showing the account.
        throw platform::db::Refused(e.text());
    }
    tx.commit();
    return out;
}

} // namespace finance::settled
