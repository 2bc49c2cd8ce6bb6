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
// The same for rows (items) read in the order of the column's fold key (ORDER BY zkf_<col>,
// rowid, as its index serves it): both orders put letters alike side by side and differ only
// among equal keys and in the order of punctuation, so that a pass that moves the few rows out
// of place costs about one comparison a row instead of a sort's many.
void sortFoldOrderedRowsPt(db::Rows& rows, const QString& column);
QStringList sortedFoldOrderedPt(QStringList items);

} // namespace platform
