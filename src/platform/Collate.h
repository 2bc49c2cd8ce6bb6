#pragma once
// Portuguese order: the one collator every list, grid and report sorts text with (letter case
// aside, accented letters beside their plain ones: "Ágata" before "Beta").

#include "platform/db/Database.h"

#include <QCollator>
#include <QStringList>

namespace platform {

const QCollator& ptCollator();
// < 0, 0, > 0 as a dictionary orders the two texts; texts equal in that order by their code points.
int comparePt(QStringView a, QStringView b);
QStringList sortedPt(QStringList items);
// Sorts rows by one column in Portuguese order, keeping the order of equal ones.
void sortRowsPt(db::Rows& rows, const QString& column);

} // namespace platform
