#pragma once
// A register's record, stated once: the table it lives in (file, table, key and its width,
// columns) and the routines every register saves, loads and deletes it with.
//
//   const TableSpec kSala{"SALA.Mdb", "SALA", "X1", 4, columnRange("X", 1, 21)};
//   kSala.declare();                                    // in registerSubsystem()
//   ...                                                 // then, in the register's store:
//   auto db = Database::open(kSala.file);
//   auto tx = db.transaction();
//   code = saveRecord(db, kSala, code, values, SaveMode::DrawNewWhenTaken);
//   ...                                                 // the register's own extra rows
//   tx.commit();
//
// Codes: a drawn code is the numeric maximum of the all-digit codes plus one, padded to the
// key's width, and never below a code the table ever issued (the file keeps that mark beside
// the table, so a deleted record's code is not given out again). saveRecord draws it inside
// the caller's transaction, so two copies of the program never write one code twice.

#include "platform/Refusal.h"
#include "platform/db/Database.h"

#include <stdexcept>

namespace platform::db {

struct TableSpec {
    QString file;          // "SALA.Mdb", as the windows spell it
    QString table;         // "SALA"
    QString key;           // the key column, "X1"
    int keyWidth = 0;      // digits of a drawn code; 0 when the key is not a drawn code
    QStringList columns;   // every column, the key among them

    // Declares the table in the schema registry (and the code mark when codes are drawn), with
    // an index on the key.
    // Returns true, so that it can initialise a static.
    bool declare() const;
    bool hasColumn(const QString& column) const { return columns.contains(column, Qt::CaseInsensitive); }
};

// Column names with a common prefix: columnRange("X", 1, 21) is X1 .. X21.
QStringList columnRange(const QString& prefix, int first, int last);

// An action the register refuses with its own message (see platform/Refusal.h).
using platform::Refused;

enum class SaveMode {
    // A new record: an empty code, or one that is stored (another copy took it meanwhile),
    // gives way to the next code.
    DrawNewWhenTaken,
    // A new record: a stored code is refused with the register's message.
    RefuseTaken,
    // A stored record: a code that is not stored is refused (by default "Registro não encontrado.").
    UpdateOnly,
    // A stored record: updated, or written again under its code when another copy removed it.
    Replace,
};

// Saves `values` (column -> value; the key among them is ignored, a column the table does not
// declare is a slip that throws) as the record `code`, inside the caller's transaction, and
// returns the code used. An insert with an empty code draws one when the table draws codes.
// `schema` names the file attached to `db` that holds the table ("main": the file opened; none:
// wherever the connection finds it).
QString saveRecord(Database& db, const TableSpec& table, const QString& code, const Row& values, SaveMode mode,
                   const QString& refusal = QString(), const QString& schema = QString());
// Writes only the columns `values` holds (checked as saveRecord checks them) of the record
// `code`, inside the caller's transaction; returns the number of rows changed (0: not stored).
int updateRecord(Database& db, const TableSpec& table, const QString& code, const Row& values);
// The same for the row `rowid`, in a table whose rows have no key (a one-row table).
int updateRow(Database& db, const TableSpec& table, qint64 rowid, const Row& values);
// Appends a row holding `values` (checked as above; the other columns stay NULL) and returns
// its rowid.
qint64 insertRow(Database& db, const TableSpec& table, const Row& values);
// The record stored under `code` (the first, when legacy data holds it twice).
std::optional<Row> loadRecord(const Database& db, const TableSpec& table, const QString& code);
bool recordExists(const Database& db, const TableSpec& table, const QString& code);
// Deletes the record; returns the number of rows removed (0: it was not stored).
int deleteRecord(Database& db, const TableSpec& table, const QString& code);
// One column of every row of a table (an option list): NULL as an empty item, in Portuguese
// order. A file with a connect password opens with it.
QStringList readOptionList(const QString& file, const QString& table, const QString& column);
// The next code of the table (see above). Call it inside the saving transaction to use it.
QString nextCode(const Database& db, const TableSpec& table);
// The same, each as one operation on the table's own file (opened for it; a write in one
// transaction), for a register that writes nothing beside its record.
std::optional<Row> loadRecord(const TableSpec& table, const QString& code);
QString saveRecord(const TableSpec& table, const QString& code, const Row& values, SaveMode mode);
int deleteRecord(const TableSpec& table, const QString& code);
QString nextCode(const TableSpec& table);
// Forgets the codes the table issued: a register emptied on purpose numbers from one again.
// Call it in the transaction that empties the table.
void forgetIssuedCodes(Database& db, const TableSpec& table);
// Deletes every row of `table` inside the caller's transaction and returns how many there were.
// The tables the file keeps from it (KeptDef) are derived again at once rather than row by row.
int deleteAllRows(Database& db, const TableSpec& table);

} // namespace platform::db
