#pragma once
// Dates are Brazilian text (dd/mm/yyyy) whatever the host locale.

#include <QDate>
#include <QString>

namespace platform {

// Reads "dd/mm/yyyy", "d/m/yyyy" or eight digits "ddmmyyyy"; anything else is an invalid QDate.
QDate brDate(const QString& text);
// A date as stored in a file, read the one way every list, search and report reads it: as
// brDate(), except that a day its month lacks (31/4/2020, a due day 31 carried into April)
// is the month's last day. A day above 31, month 0 or 13, or any other text is no date.
QDate storedDate(const QString& text);
// The digits a date box yields laid out "00/00/0000": 14122024 gives 14/12/2024, 5122024 gives
// 05/12/2024, 1412 gives 00/00/1412 (no valid date). The empty text, and any text that is not
// a plain whole number, come back as they are.
QString formatDate8(const QString& digits);
// "dd/mm/yyyy"
QString formatBrDate(const QDate& date);
// Today as the eight digits a date box yields, "ddmmyyyy".
QString todayDigits();
// The same day in a month that may be shorter: a day past the month's end becomes its last day.
QDate clampedDate(int year, int month, int day);
// Portuguese month name in small letters, 1..12.
QString monthName(int month);

} // namespace platform
