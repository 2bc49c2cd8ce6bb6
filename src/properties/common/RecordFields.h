#pragma once
// What the sale and rental property records share: their columns, the agency copy taken at
// each save, and the rule for property codes.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

namespace properties {

// The columns shared by the sale and the rental property record, in the order the
// registers name them: CODIGO, Q2 to Q127, then the agency copy.
QStringList sharedPropertyColumns();
// The agency copy taken at each save: column -> C15 column.
const QList<QPair<QString, QString>>& agencyColumns();
// The agency copy as it stands now: the first row of C15, under the record's column names
// (empty texts when the agency has no row). Throws DbError.
platform::db::Row readAgencyCopy();

// Column n of the property record ("Q7"), as both registers name their fields.
QString q(int n);
// The list of the record's yes-or-no boxes.
const QStringList& yesNo();
// The back colour (&HBBGGRR) of the boxes that say what goes to the agency's site.
inline constexpr quint32 kSiteBoxColour = 0xC0C0FF;

// A property code as the registers use it: a text of digits becomes that number written
// with at least four digits ("7" -> "0007", "00012" -> "0012"); any other text is left as it is.
QString normaliseCode(const QString& typed);
// True for a code made only of digits (the codes that name picture files).
bool isDigitCode(const QString& code);

} // namespace properties
