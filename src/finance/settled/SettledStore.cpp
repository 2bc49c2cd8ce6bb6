#include "finance/settled/SettledStore.h"

#include "finance/accounts/AccountStore.h"
#include "platform/db/ShownRows.h"

#include "platform/db/Keys.h"
#include "platform/db/Record.h"

namespace finance::settled {

using namespace platform::db;

namespace {

Database openAccounts() { return Database::open(accounts::kAccountsFile); }

QString table() { return '"' + accounts::accountTable().table + '"'; }

} // namespace

Rows allAccounts()
{
    return openAccounts().query("SELECT * FROM " + table() + " ORDER BY CODIGO");
}

Rows accountsOfKindIn(AccountKind kind, PeriodField field, const Period& period)
{
    // An invalid first day leaves the period open at its start, as Period::contains does; an
    // invalid last day takes nothing.
    const auto key = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(""); };
    // The date keys of the period's column: the kind's accounts of the period come by index.
    return openAccounts().query("SELECT * FROM " + table() + " WHERE D1 = ? AND BX = ? AND " +
                                    platform::db::dateKeyColumn(columnOf(field)) + " BETWEEN ? AND ? ORDER BY CODIGO",
                                {sideOf(kind), statusOf(kind), key(period.first), key(period.last)});
}

int deleteAccountsByPeriod(AccountKind kind, const Period& period)
{
    Database db = openAccounts();
    auto tx = db.transaction();
    // By row, not by code: a code stored twice must not take an account of another kind with it.
    const Rows rows = db.query("SELECT rowid AS zav_row, * FROM " + table() + " ORDER BY CODIGO");
    int deleted = 0;
    for (const Row& r : rows)
        if (deletedByPeriod(r, kind, period)) deleted += db.exec("DELETE FROM " + table() + " WHERE rowid = ?", {r.text("zav_row")});
    tx.commit();
    return deleted;
}

Reversal reverseAccount(const QString& code, const QString& paid, const Row& loaded)
{
    Database db = openAccounts();
    auto tx = db.transaction();
    const auto stored = accounts::findAccount(db, code);
    // Reopened, settled anew or deleted since it was shown: reopening it with the amount shown
    // would owe what no one agreed.
    if (stored && stored->text("BX") != accounts::kSettled) return Reversal::NotSettled;
    platform::db::requireAsShown(db, accounts::kAccountsTable, "CODIGO", {code, loaded, {}},
                                 {QStringLiteral("A conta %1 não existe mais; nada foi estornado.").arg(code),
                                  QStringLiteral("A conta %1 foi alterada por outro usuário; nada foi estornado.").arg(code)});
    switch (checkReversal(*stored, paid)) {
    case ReversalCheck::NotSettled: return Reversal::NotSettled;
    case ReversalCheck::NoAmount: return Reversal::NoAmount;
    case ReversalCheck::Ok: break;
    }
    saveRecord(db, accounts::accountTable(), code, reversedColumns(paid), SaveMode::UpdateOnly);
    tx.commit();
    return Reversal::Done;
}

} // namespace finance::settled
