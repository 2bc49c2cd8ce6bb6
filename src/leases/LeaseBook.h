#pragma once
// The writes of the lease administration. Each user action's writes commit as one transaction
// over the files it touches (LOCA.MDB with the accounts file, the rental register and the cash
// book attached), so a failure leaves every file as it was: never a half-opened lease, a paid
// installment with an open receivable, or a settlement without its cash entry.
//
// Every function throws platform::db::DbError when a file cannot be read or written.

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace leases {

// --- leases --------------------------------------------------------------------------------

// Opens a lease (or renews it, `renewal`): an opening first deletes every installment row of
// the property, whatever its state (their receivables stay); then the installments of
// schedule(terms) are written, each with its open receivable, and the property is marked
// "LOCADO". `terms` has passed checkTerms(). Returns the row numbers written.
QStringList openLease(const platform::db::Row& terms, const QDate& today, bool renewal);
// Closes the lease: every installment row of the property becomes "ENCERRADO", paid or not.
// Returns how many rows changed.
int closeLease(const QString& code);
// Writes the end date (dd/mm/yyyy) into every installment row of the property. Returns how
// many rows changed.
int changeEndDate(const QString& code, const QString& endDate);

struct Deleted {
    int installments = 0;
    int accounts = 0;
    bool freed = false;    // the rental register holds the property, now "LIVRE"
    bool any() const { return installments > 0 || accounts > 0; }
};
// Deletes the lease: every installment row of the property, every account whose reference is
// the property code (settled ones too), and marks the property "LIVRE". An empty code deletes
// nothing. Cash entries stay.
Deleted deleteLease(const QString& code);

// --- settlement ----------------------------------------------------------------------------

// An installment as the settlement grid shows it.
struct Installment {
    QString conta;     // the row number
    QString code;      // the property code
    QString par;       // i/N
    QString due;       // the due date text
    QString net;       // the net rent, as shown
    QString tenant;
};

// Settles one installment at `amount` paid on `paidDate`: the row gets DP and VP, its
// receivable is settled (BX "F", PG, VP), and a "Crédito" cash entry dated `today` is
// appended; all in one transaction. An installment already paid is left as it is: returns
// false and writes nothing.
bool settleInstallment(const Installment& installment, const QString& paidDate, const QString& amount,
                       const QDate& today);
// Deletes an installment row and its receivable (cash entries stay), in one transaction.
void deleteInstallment(const Installment& installment);

// The setting that keeps the rent settlement's deletion password (salted hash).
inline const QString kDeletionPasswordSetting = QStringLiteral("Locacao/SenhaExclusao");

} // namespace leases
