#pragma once
// Dates are Brazilian text (dd/mm/yyyy) whatever the host locale.

#include <QDate>
#include <QString>

namespace platform {

// Reads "dd/mm/yyyy", "d/m/yyyy" or eight digits "ddmmyyyy"; anything else is an invalid QDate.
QDate brDate(const QString& text);
// "dd/mm/yyyy"
QString formatBrDate(const QDate& date);
// The same day in a month that may be shorter: a day past the month's end becomes its last day.
QDate clampedDate(int year, int month, int day);
// Portuguese month name in small letters, 1..12.
QString monthName(int month);

} // namespace platform
