#pragma once
// Rela3.Mdb: the one scratch table that the account reports and the sales report fill before
// printing. Nothing but the report templates reads it. Every column is text; a writer fills the
// columns it needs and leaves the others without a value.
//
// Several copies of the program share the file. A print empties the table, writes its rows and
// builds its document from them while it holds the file's write lock (platform ScratchTable), so
// two copies printing at once never print each other's rows: the second waits for the first.
// The rows stay in the file after the print.
//
//   std::vector<Rela3Row> rows;
//   rows.push_back({{"D4", number}, {"D7", broker}, {"DI", first}, {"DF", last}});
//   ReportControl report;
//   report.reportFile = "relapro.rpt";
//   printRela3(rows, report);          // emptied, filled, built from these rows, sent
//
// Database failures throw platform::db::DbError (the caller's guard reports them).

#include "platform/db/Database.h"
#include "platform/report/ReportControl.h"

#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

namespace finance::settled {

inline const QString kRela3File = QStringLiteral("Rela3.Mdb");
inline const QString kRela3Table = QStringLiteral("Rela3");

// D2 to D10, EMPRESA, RELA, TIPO, DI, DF, PG, VP, DVP (account reports), V1 to V4 (sales report).
QStringList rela3Columns();
// Declares the table (the finance subsystem's registration calls it).
void declare();

// One row: column -> value; the columns not named stay without a value.
using Rela3Row = std::vector<QPair<QString, platform::db::Value>>;

// Empties Rela3, writes `rows` into it and prints `report` over them (the caller sets the
// template and the destination; the data file becomes Rela3.Mdb). A failed build or send is
// shown by the report control and answers false.
bool printRela3(const std::vector<Rela3Row>& rows, platform::report::ReportControl& report);
// Empties Rela3 and writes `rows` into it without printing (a print the user cancelled leaves
// its rows, as every print does).
void fillRela3(const std::vector<Rela3Row>& rows);

} // namespace finance::settled
