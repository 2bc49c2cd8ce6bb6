#pragma once
// The lease installment store: table ficha of LOCA.MDB, one row per monthly installment.
// There is no lease record of its own: a lease is the set of rows that share the property code
// A1, and an open lease those of them whose state TP is "LOCA". Each row repeats the lease's
// terms as they stood when it was written, and each has a receivable in the accounts file
// (D10 = A1, D4 = PAR, D3 = VC when written), linked to it by its row number conta
// (finance::accounts::kInstallmentLink).
//
// Every column holds text. conta is the row number: six digits, drawn inside the transaction
// that writes the row, never given out twice (the file keeps the highest number issued).
// DP and VP (date and amount paid) hold the empty text while the installment is open.

#include "leases/LeaseRules.h"
#include "platform/db/Database.h"
#include "platform/db/Record.h"

#include <QString>
#include <QStringList>

namespace leases {

inline const QString kFile = QStringLiteral("LOCA.MDB");
inline const QString kTable = QStringLiteral("ficha");
inline constexpr int kContaWidth = 6;

// conta, A1 to A13, x1, VC, TP, PAR, DP, VP, v1 to v13, vl1 to vl15.
const QStringList& fichaColumns();
const platform::db::TableSpec& fichaTable();

// The scratch tables the lease prints fill: LOCA of LOCA2.MDB (one receipt) and rela of
// rela1.mdb (the lease listing).
inline const QString kReceiptScratchFile = QStringLiteral("LOCA2.MDB");
inline const QString kReceiptScratchTable = QStringLiteral("LOCA");
inline const QString kListingScratchFile = QStringLiteral("rela1.mdb");
inline const QString kListingScratchTable = QStringLiteral("rela");
const QStringList& receiptScratchColumns();
const QStringList& listingScratchColumns();

// Declares the three tables (the subsystem calls it at start; the functions below make sure
// of it too).
void declare();

// Opens LOCA.MDB.
platform::db::Database open();
// Attaches LOCA.MDB to a connection opened on another file (call it before the transaction
// begins); returns the schema name.
QString attach(platform::db::Database& db);

// The next row number, six digits ("000001" on an empty table): what a window shows before it
// writes. The number a row takes is drawn when it is written.
QString nextConta();

// Appends an installment row (column -> value) inside the caller's write transaction, LOCA.MDB
// being `schema` of the connection, under `conta`: a number the transaction drew (nextConta of
// the same transaction, counted up per row), or drawn here when empty. Returns the conta used.
QString appendInstallment(platform::db::Database& db, const platform::db::Row& row,
                          const QString& schema = QStringLiteral("main"), const QString& conta = QString());
// Appends installment rows that share their columns, numbered from `firstConta` on, in one
// statement per hundred rows (an opening writes a lease's rows at once). Returns the numbers.
QStringList appendInstallments(platform::db::Database& db, const platform::db::Rows& rows, const QString& schema,
                               const QString& firstConta);
// The row number drawn inside a write transaction on `db`, LOCA.MDB being `schema`.
QString nextConta(const platform::db::Database& db, const QString& schema);

// The order rows are read in: by row number (a wider number after every narrower one).
inline const QString kContaOrder = QStringLiteral(" ORDER BY length(conta), conta");

// The rent settlement's list: the installments of open leases not yet paid, by due date (rows
// with no due date last), ties by row number. The file keeps them in an index of their own, in
// that order and with the amounts the list totals, so that its numbers and totals are read
// without reading ten years of paid rows, or any row.
inline const QString kOpenUnpaid = QStringLiteral("TP = 'LOCA' AND coalesce(DP, '') = ''");
inline const QStringList kUnpaidOrder{"zkd_VC IS NULL", "zkd_VC", "length(conta)", "conta"};
inline const QStringList kUnpaidTotalled{"v1", "v12"};

} // namespace leases
