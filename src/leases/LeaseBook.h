#pragma once
// The writes of the lease administration. Each user action's writes commit as one transaction
// over the files it touches (LOCA.MDB with the accounts file, the rental register and the cash
// book attached), so a failure leaves every file as it was: never a half-opened lease, a paid
// installment with an open receivable, or a settlement without its cash entry.
//
// Every function throws platform::db::DbError when a file cannot be read or written.

#include "leases/LeaseRules.h"
#include "platform/db/Database.h"
#include "platform/db/ShownRows.h"
#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace leases {

// --- leases --------------------------------------------------------------------------------

// Opens a lease (or renews it, `renewal`): an opening first deletes every installment row of
// the property, whatever its state, with their receivables that are still open (settled ones
// stay, as do their cash entries), so that no month is owed twice; then the installments of
// schedule(terms) are written, each with its open receivable, and the property is marked
// "LOCADO". `terms` has passed checkTerms(). When `loaded` is given (the property's rows as the
// window loaded them), the rows stored are read again first and, unless they are exactly those
// (none gone, changed or added by another copy), nothing is written: platform::db::Refused
// names them. Returns the row numbers written.
QStringList openLease(const platform::db::Row& terms, const QDate& today, bool renewal,
                      const std::vector<platform::db::ShownRow>* loaded = nullptr);
// The property's rows as a window loaded them, for openLease.
std::vector<platform::db::ShownRow> loadedRows(const platform::db::Rows& installments);
// The lease window's other commands act on the property's rows as it loaded them, as an opening
// does: with `loaded` given, the rows stored are read again in the command's transaction and,
// unless they are exactly those, nothing is written and platform::db::Refused names the change.
//
// Closes the lease: every installment row of the property becomes "ENCERRADO", paid or not, and
// the open receivables of the unpaid ones are deleted (the months are owed no more); with
// `freeProperty` the property is marked "LIVRE" in the rental register too.
struct ClosedLease {
    int installments = 0;
    int receivables = 0;
    bool freed = false;
};
ClosedLease closeLease(const QString& code, bool freeProperty, const std::vector<platform::db::ShownRow>* loaded = nullptr);
// What closing the lease takes from the accounts: how many open receivables of its unpaid
// installments, and their value.
struct Owed {
    int count = 0;
    platform::MoneyTotal total;
};
Owed owedOnClosing(const QString& code);
// Writes the end date (dd/mm/yyyy) into every installment row of the property. Returns how
// many rows changed.
int changeEndDate(const QString& code, const QString& endDate,
                  const std::vector<platform::db::ShownRow>* loaded = nullptr);

struct Deleted {
    int installments = 0;
    int accounts = 0;
    bool freed = false;    // the rental register holds the property, now "LIVRE"
    bool any() const { return installments > 0 || accounts > 0; }
};
// Deletes the lease: every installment row of the property, the receivables linked to them and
// every account whose reference is the property code (settled ones too), and marks the property
// "LIVRE". An empty code deletes nothing. Cash entries stay.
Deleted deleteLease(const QString& code, const std::vector<platform::db::ShownRow>* loaded = nullptr);

// --- settlement ----------------------------------------------------------------------------

// An installment as the settlement grid shows it.
struct Installment {
    QString conta;     // the row number
    QString code;      // the property code
    QString par;       // i/N
    QString due;       // the due date text
    QString net;       // the net rent, as shown
    QString tenant;
    // The stored columns the listing read (settlementColumns()); a command acts on the row only
    // while it is still stored with these values.
    platform::db::Row shown;
    // "2/12 (Ref. 0001)", and as a message names it, "Parcela 2/12 (Ref. 0001)"
    // By its row number when that is all that is known of it (a row gone before its list showed it).
    QString name() const { return par.isEmpty() && code.isEmpty() ? "nº " + conta : par + " (Ref. " + code + ")"; }
    QString label() const { return "Parcela " + name(); }
    platform::db::ShownRow shownRow() const;
};

// The columns of an installment that a settlement or a deletion relies on.
const QStringList& settlementColumns();
// The installment as listed from its stored row.
Installment listedInstallment(const platform::db::Row& row);

// What a command on listed installments did, each installment by its name().
struct Outcome {
    QStringList done;          // settled or deleted
    QStringList doneContas;    // their row numbers
    QStringList alreadyPaid;   // settled before this command (listed as paid, or paid meanwhile)
    QStringList gone;          // no longer stored
    QStringList noReceivable;  // no receivable is linked to it: nothing booked
    // For each of those, the receivables the user may look at (unlinkedReceivables).
    std::map<QString, QStringList> toCheck;
    QStringList changed;       // stored with other values than listed (another copy changed them)
    QStringList remainders;    // the accounts re-issued for rents received short
};

// Settles the installments, in one transaction, each with finance::rent::settle: each one that is
// still stored as listed and open gets DP and VP (`amount`, or when null its own net rent), its
// own receivable (the one linked to it) is settled and keeps the code of the "Crédito" cash
// entry dated `today` appended for it; an amount below the receivable's value leaves the rest
// owed as an account of its own. An installment gone or changed since it was listed, paid
// already (or its receivable settled), or without a linked receivable gets nothing.
Outcome settleInstallments(const std::vector<Installment>& installments, const QString* amount,
                           const QString& paidDate, const QDate& today);
// Deletes the installments still stored as listed, with their linked receivables (cash entries
// stay), all in one transaction: a failure deletes none of them. Rows gone or changed since
// they were listed are left as they are; so are paid ones (or those whose receivable is
// settled: alreadyPaid) unless `paidToo`, the user having been told their settled receivables go.
Outcome deleteInstallments(const std::vector<Installment>& installments, bool paidToo);

// What each installment numbered `contas` still owes in the accounts: the value (D5) of its
// linked receivable while that is open, by row number; an installment with none is left out.
std::map<QString, QString> owedValues(const QStringList& contas);

// The setting that keeps the rent settlement's deletion password (salted hash).
inline const QString kDeletionPasswordSetting = QStringLiteral("Locacao/SenhaExclusao");


// --- reads ---------------------------------------------------------------------------------

enum class LeaseState { Open, Closed, Any };
// The leases of the installment store, each once with its current term (the term that ends
// last): columns A1, A6, A13, A5, A3, by property code. An open lease is one per property.
platform::db::Rows leaseList(LeaseState state);
// Every installment of a property, whatever its state, in row order.
platform::db::Rows installmentsOf(const QString& code);
// The property codes an opening is offered: every rental property not "LOCADO", by code.
QStringList offeredProperties();

// The open installments (no payment date, state "LOCA"), by due date, ties by row number: the
// columns the settlement lists (its cells, totals and the rows its commands act on).
platform::db::Rows openInstallments();
// The same list as the settlement opens on it, without reading its rows: their row numbers in
// that order and the totals of their amounts (gross and administration). The rows themselves
// are read as the list shows them (installmentsNumbered).
struct UnpaidList {
    QStringList contas;
    ListTotals totals;
};
UnpaidList unpaidList();
// The installments of state "LOCA" due from `first` to `last` (both included), paid or open
// as asked, by due date.
platform::db::Rows installmentsDueBetween(const QDate& first, const QDate& last, bool paid);
// The open installments of a property, in row order.
platform::db::Rows openInstallmentsOfProperty(const QString& code);
// The installments of state "LOCA" of a tenant (letter case aside), paid or not, in row order.
platform::db::Rows installmentsOfTenant(const QString& tenant);
// The installment rows that carry these row numbers, whatever their state, in row order.
platform::db::Rows installmentsNumbered(const QStringList& contas);
// "LOCADOS": how many leases the store holds, one per property, tenant, property type, billing
// form and end date, whatever their state.
int leaseCount();

// The open leases, one row per property: its current term (the latest end date) with that
// term's first installment's tenant, terms and amounts, and its address from the rental
// register; in the order asked (text in Portuguese order, ties by code).
Listing leaseListing(ListingOrder order);

// The rental register as the lease windows read it.
// Every property's code, by code (each read from the file's index of codes, not its rows).
QStringList rentalCodes();
// The tenants of the rental register (L1), each once, in Portuguese order; names equal in that
// order (letter case aside) by the lowest code among their properties.
QStringList rentalTenants();
// The property's row (every column), the first of its code; nothing when none.
std::optional<platform::db::Row> rentalProperty(const QString& code);
// The property a receipt prints (CODIGO, L2, Q8, Q9): the first of `code`, else when `code`
// finds none the first by code whose tenant L1 is `tenant` (letter case and accents aside);
// an empty text looks nothing up.
std::optional<platform::db::Row> receiptProperty(const QString& code, const QString& tenant);

} // namespace leases
