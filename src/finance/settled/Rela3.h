#pragma once
// Rela3.Mdb: the scratch table that the account reports and the sales report fill before
// printing. Every column is text; a writer fills the columns it needs and leaves the others
// empty. The table is emptied, filled and printed in one go through the report layer's scratch
// helper, so two copies of the program printing at once never print each other's rows.

#include "platform/db/Database.h"
#include "platform/report/ReportControl.h"

#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

namespace finance::settled {

inline const QString kRela3File = QStringLiteral("Rela3.Mdb");
inline const QString kRela3Table = QStringLiteral("Rela3");

QStringList rela3Columns();
// Declares the table (the finance subsystem's registration calls it).
void declare();

// One row: column -> value; the columns not named stay empty.
using Rela3Row = std::vector<QPair<QString, platform::db::Value>>;

// Empties Rela3, writes `rows` into it and prints `report` (its template and destination set by
// the caller; its data file becomes Rela3) over them. Database failures throw DbError; a failed
// build or send is shown by the report control, and answers false.
bool printRela3(const std::vector<Rela3Row>& rows, platform::report::ReportControl& report);

} // namespace finance::settled
