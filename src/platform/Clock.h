#pragma once
// Today's date as the program reads it: the system's, unless pinned. Every window and rule that
// needs "today" asks here, so a test can fix the day it runs on (a run across midnight then sees
// one day throughout, and a test can choose the day its case needs).

#include <QDate>

namespace platform {

QDate today();
// Pins what today() gives; an invalid date hands it back to the system's clock.
void setToday(const QDate& day);

} // namespace platform
