#pragma once
// What the settled-accounts windows read and write of the account file (CADA of Contas.Mdb,
// declared by the accounts subsystem). Database failures throw platform::db::DbError.

#include "finance/cash/CashBook.h"
#include "finance/settled/SettledRules.h"

#include "platform/db/Database.h"
#include "platform/Clock.h"

#include <QString>

namespace finance::settled {

// The accounts of the kind (side and state) whose date in `field` lies in the period, in code
// order: all that the settled search and the reports keep of the whole table, read by the
// index on that date rather than by reading every account. With `columns`, only those columns
// (a print reads a few of them; the search keeps whole rows to compare before a write).
platform::db::Rows accountsOfKindIn(AccountKind kind, PeriodField field, const Period& period,
                                    const QStringList& columns = {});

// Deletes every account of the kind whose due date lies in the period, in one transaction:
// all of them or, when one cannot be deleted, none; but a rent receivable whose installment is
// still stored stays (it goes with its installment, in the rent windows).
struct PeriodDeletion {
    int deleted = 0;
    int keptRents = 0;
};
PeriodDeletion deleteAccountsByPeriod(AccountKind kind, const Period& period);

// The cash entry the settlement of the account `loaded` posted (finance::rent::settlementEntry),
// for the window to ask about before it reverses the settlement; none when there is none.
std::optional<cash::Entry> settlementEntry(const platform::db::Row& loaded);

enum class Reversal { Done, NotSettled, NoAmount };
struct Reversed {
    Reversal state = Reversal::NotSettled;
    QString cashCode;   // the cash entry that undoes the settlement's; "" when none was posted
};
// Reopens the settled account `code` with the amount it was settled with (its stored VP) as its
// value (checkReversal), and a rent's installment with it (finance::rent::reopen), the rows read
// again and written in one transaction; nothing is written unless Done. An account reversed,
// deleted or changed by another copy since the window read it (`loaded`) is refused with
// platform::db::NotAsShown naming it. With `undoCash`, the settlement's cash entry as
// settlementEntry() gave it, the entry that undoes it is posted dated `today` in the same
// transaction (cash::appendReversal): an entry changed or deleted since is refused the same way.
Reversed reverseAccount(const QString& code, const platform::db::Row& loaded,
                        const std::optional<cash::Entry>& undoCash = std::nullopt,
                        const QDate& today = platform::today());

} // namespace finance::settled
