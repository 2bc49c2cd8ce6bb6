#pragma once
// A month's rent is one debt kept in two records: the installment (table ficha of LOCA.MDB, the
// lease administration's, keyed by its row number conta) and its receivable (CADA of Contas.Mdb,
// linked to it by kInstallmentLink), with the cash entry of its payment in Caixa.Mdb. Every window
// that changes a rent's state (the rent settlement, the accounts settlement, the reversal of a
// settled account, the deletions of installments and leases, the closing of a lease) does it
// through the routines below, so the two records never disagree whichever window acted:
//
//   auto f = rent::openFiles();            // before the transaction
//   auto tx = f.db.transaction();
//   ... read the rows again, check them as the window showed them ...
//   rent::settle(f, receivable, installment, payment);
//   tx.commit();
//
// Each routine writes inside the caller's write transaction on Files::db and throws
// platform::db::DbError when a file cannot be written; the caller commits.

#include "finance/cash/CashBook.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace finance::rent {

// The lease administration's installment store, as this service reaches it.
inline const QString kInstallmentFile = QStringLiteral("LOCA.MDB");
inline const QString kInstallmentTable = QStringLiteral("ficha");

// The three files of a rent on one connection: Contas.Mdb is `db`'s main file.
struct Files {
    platform::db::Database db;
    QString loca;   // LOCA.MDB's schema
    QString cash;   // Caixa.Mdb's schema
};
// Opens Contas.Mdb with LOCA.MDB and Caixa.Mdb attached; call it before the transaction begins.
Files openFiles();

// Whether the account is a rent receivable: linked to an installment by its row number.
bool isRent(const platform::db::Row& account);
// The installment's row number a receivable is linked to ("" when none).
QString linkOf(const platform::db::Row& account);

// The receivable linked to the installment `conta`: an open one before a settled one; none when
// no receivable is linked to it. Read on the caller's connection (inside its transaction).
std::optional<platform::db::Row> linkedReceivable(const Files& f, const QString& conta);
// The installment the receivable is linked to (every column, and its "rowid"); none when it has
// no link or the installment is gone.
std::optional<platform::db::Row> linkedInstallment(const Files& f, const platform::db::Row& receivable);

// The cash entry a rent settlement posts: a credit of `amount` dated `today`, the installment
// ("3/12") as its document, type "Locação", the tenant as its history, plan "LOCAÇÃO".
cash::Entry rentCashEntry(const platform::db::Row& installment, const QString& amount, const QDate& today);

struct Payment {
    QString date;               // the day paid: the installment's DP, the receivable's PG
    QString amount;             // the amount received: VP of both
    QDate today;                // the cash entry's date
    // Further columns of the receivable the settling window rewrites with the settlement (the
    // accounts window's D1 to D9, DVP, G1 to G3); empty for the rent settlement. Its D5, when
    // given, is the value the amount is measured against, else the receivable's own.
    platform::db::Row columns;
};
struct SettledRent {
    QString cashCode;        // the credit posted
    QString remainderCode;   // the unpaid rest re-issued as an open account; "" when none
};
// Settles a rent: the open receivable `receivable` (its stored row) becomes settled (BX "F", PG,
// VP, the payment's columns) and keeps the code of its cash entry (kCashLink); its installment
// `installment` (linkedInstallment, none when gone) gets DP and VP; one credit is posted in the
// cash book (rentCashEntry, or for a receivable without its installment the entry the accounts
// window posts). A payment below the value re-issues the rest as a new open account, as the
// accounts window does for any receivable received short: the month is paid, the rest owed.
SettledRent settle(Files& f, const platform::db::Row& receivable, const std::optional<platform::db::Row>& installment,
                   const Payment& payment);

// Reopens a settled account with `value` as what it owes (BX "A", VP "0", D5 `value`, DVP "0"):
// its settlement's cash link is cleared, and a rent's installment is open again (DP and VP
// emptied). With `undo`, the settlement's cash entry (settlementEntry), the entry that undoes it
// is posted dated `today`; returns its code ("" when none was posted). An entry changed or
// deleted since it was read throws platform::db::NotAsShown and nothing is written.
QString reopen(Files& f, const platform::db::Row& account, const QString& value,
               const std::optional<cash::Entry>& undo, const QDate& today);

// The cash entry the settlement of `account` posted, on the caller's connection: the entry whose
// code the settlement kept (kCashLink) while it is still that settlement's (the side's operation,
// the amount paid); else, a link no longer pointing at it or an account settled where no link is
// kept (an earlier version, another copy of one), the last entry written as a settlement writes
// it: the accounts window's, or for a rent the rent settlement's. None when the settlement posted
// nothing (kNoCashEntry) or no such entry is in the cash book.
std::optional<cash::Entry> settlementEntry(const Files& f, const platform::db::Row& account);

struct Removed {
    int installments = 0;
    int receivables = 0;          // open and settled
    int settledReceivables = 0;   // of them settled
};
// Deletes the installments numbered `contas` with the receivables linked to them, settled ones
// too; their cash entries stay in the cash book. The caller has said so to its user.
Removed remove(Files& f, const QStringList& contas);
// Only the open receivables of the installments numbered `contas` (the lease was closed or opened
// anew over them): the settled ones stay, as the months they paid. Returns how many went.
int removeOpenReceivables(Files& f, const QStringList& contas);

} // namespace finance::rent
