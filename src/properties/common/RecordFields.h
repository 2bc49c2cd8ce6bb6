#pragma once
// Moving a property record between the database row and the window's fields, by name:
// each column goes into the control of the same name and comes back from it.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace properties {

// The columns shared by the sale and the rental property record, in the order the
// registers name them: CODIGO, Q2 to Q127, then the agency copy.
QStringList sharedPropertyColumns();
// The agency copy taken at each save: column -> C15 column.
const QList<QPair<QString, QString>>& agencyColumns();
// The agency copy as it stands now: the first row of C15, under the record's column names
// (empty texts when the agency has no row). Throws DbError.
platform::db::Row readAgencyCopy();

// The value a field yields: a masked box its digits (or its text with literals when it
// keeps them), a combo box its text, a text or note box its text.
QString fieldValue(const QWidget* field);
// Puts a text into a field as it is stored (a masked box lays the digits into its mask).
void setFieldValue(QWidget* field, const QString& value);
// Whether a masked box can show a stored text: empty, or only digits and the mask's own
// fixed characters, with no more digits than the mask has places.
bool maskAccepts(const QString& mask, const QString& text);
// Loading a stored column into its field: a text the field's mask rejects leaves the field
// as it was (false); anything else is shown as stored.
bool loadFieldValue(QWidget* field, const QString& value);

// A property code as the registers use it: a text of digits becomes that number written
// with at least four digits ("7" -> "0007", "00012" -> "0012"); any other text is left as it is.
QString normaliseCode(const QString& typed);
// True for a code made only of digits (the codes that name picture files).
bool isDigitCode(const QString& code);

// Sorts a list in Portuguese order, case and accents compared as a Brazilian reader does.
QStringList sortedPt(QStringList items);
// Fills a combo box's list from one column of every row of a table (Null as an empty item),
// in Portuguese order; the box's text is left as it was.
void fillList(QComboBox* box, const QString& file, const QString& table, const QString& column);
// Reads one column of every row of a table, in Portuguese order.
QStringList readList(const QString& file, const QString& table, const QString& column);

} // namespace properties
