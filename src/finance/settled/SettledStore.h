#pragma once
// What the settled-accounts windows read and write of the account file (CADA of Contas.Mdb,
// declared by the accounts subsystem). Database failures throw platform::db::DbError.

#include "finance/settled/SettledRules.h"

#include "platform/db/Database.h"

#include <QString>

namespace finance::settled {

// The accounts of the kind (side and state) whose date in `field` lies in the period, in code
// order: all that the settled search and the reports keep of the whole table, read by the
// index on that date rather than by reading every account.
platform::db::Rows accountsOfKindIn(AccountKind kind, PeriodField field, const Period& period);

// Deletes every account of the kind whose due date lies in the period, in one transaction:
// all of them or, when one cannot be deleted, none. Returns how many were deleted.
int deleteAccountsByPeriod(AccountKind kind, const Period& period);

enum class Reversal { Done, NotSettled, NoAmount };
// Reopens the settled account `code` with the amount `paid` as its value (checkReversal), the
// row read again and written in one transaction; nothing is written unless Done. An account
// deleted or changed by another copy since the window read it (`loaded`) is refused with
// platform::db::NotAsShown naming it.
Reversal reverseAccount(const QString& code, const QString& paid, const platform::db::Row& loaded);

} // namespace finance::settled
