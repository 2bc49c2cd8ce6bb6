#pragma once
// A one-table scratch database (Rela2, Rela2cx, Rela3, RELA20, CPIMP, LOCA2) filled for one
// print and printed at once. Several copies of the program share these files: the helper holds
// the file's write lock from the moment it empties the table until the document is built from
// the rows it wrote, so two copies printing at once never print each other's rows (the second
// waits for the first, as for any locked file). The rows stay in the file after the print, as
// the windows leave them.
//
//   ScratchTable scratch("Rela2.Mdb", "Rela2");      // opened, locked, emptied
//   for (...) scratch.add({{"DATA", d}, {"VALOR", v}});
//   ReportControl report;
//   report.reportFile = "R5.rpt";
//   report.selection = ...;                          // structured, as always
//   scratch.print(report);                           // built from these rows, then sent
//
// Database failures throw DbError (the caller's guard reports them); a failed build or send is
// shown by the report control, as for run().

#include "platform/db/Database.h"
#include "platform/report/ReportControl.h"

#include <QPair>

#include <initializer_list>
#include <optional>

namespace platform::report {

class ScratchTable {
public:
    ScratchTable(const QString& file, const QString& table);
    ~ScratchTable();   // without print(), nothing of this fill is kept
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;

    // Adds a row: column -> value (a column the table lacks is a slip that throws).
    void add(const std::vector<QPair<QString, db::Value>>& values);
    void add(const db::Row& row);
    // Adds a row of these columns' texts (a long fill of one shape of row).
    void add(const QStringList& columns, const QStringList& texts);
    // The connection, for a fill that is one INSERT ... SELECT of an attached file.
    db::Database& db()
    {
        written_.reset();   // what it writes is not known here: the print reads the table
        return db_;
    }
    QString file() const { return file_; }
    QString table() const { return table_; }

    // Builds the report from the rows written (its data file is this file), commits, sends it.
    bool print(ReportControl& report);
    // Commits the rows written without printing them (a print the user cancelled after the
    // fill leaves its rows, as a print does).
    void keep();

private:
    void prepareInsert(const QStringList& columns);
    void insert();   // the row in params_, by the prepared statement; kept among those written
    QString file_;
    QString table_;
    db::Database db_;
    std::optional<db::Transaction> tx_;
    QStringList insertColumns_;   // of the last row added, and its statement
    QString insertSql_;
    db::Params params_;   // of the row being added, its storage kept from row to row
    std::optional<db::Rows> written_ = db::Rows();   // every row added, while that is all the table holds
};

} // namespace platform::report
