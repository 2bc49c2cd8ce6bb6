/*
 * Writes report rows into the scratch table Rela3, either to print from them or just to leave them
 * there. Both routes add the rows one by one and differ only in the last call, print() or keep().
 */
#include "finance/settled/Rela3.h"

#include "platform/db/Schema.h"
#include "platform/report/Scratch.h"

namespace finance::settled {

// declare() registers exactly this list, so a column that a report newly fills has to be added
// here.
QStringList rela3Columns()
{
    return {"D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "D10", "EMPRESA", "RELA", "TIPO",
            "DI", "DF", "PG", "VP", "DVP", "V1", "V2", "V3", "V4"};
}

void declare()
{
    platform::db::declareTable(kRela3File, kRela3Table, rela3Columns());
}

bool printRela3(const std::vector<Rela3Row>& rows, platform::report::ReportControl& report)
{
    platform::report::ScratchTable scratch(kRela3File, kRela3Table);
    for (const Rela3Row& r : rows) scratch.add(r);
    return scratch.print(report);
}

void fillRela3(const std::vector<Rela3Row>& rows)
{
    platform::report::ScratchTable scratch(kRela3File, kRela3Table);
    for (const Rela3Row& r : rows) scratch.add(r);
    scratch.keep();
}

} // namespace finance::settled
