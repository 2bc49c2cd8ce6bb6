#pragma once
// Small helpers the three registers share: running a database action with the system's
// failure message, copying columns into the controls of the same name, and Portuguese order.

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class QFont;
class QTabWidget;

namespace people {

// Runs a database action; a failure restores the arrow, shows "Operação não realizada."
// and returns false, so the caller abandons the operation.
bool guarded(const std::function<void()>& action);

// The text a field holds (text box, masked box, combo box, multi-line box, label).
QString fieldText(QWidget* field);
// Puts a text into a field as its value (masked boxes take the digits).
void setFieldText(QWidget* field, const QString& text);
// Copies each column of `columns` from the row into the control of the same name
// (found in `window` without regard to case); NULL gives the empty text.
void loadFields(QWidget* window, const platform::db::Row& row, const QStringList& columns);

// Sorts rows by a column in Portuguese order (accents and case as a dictionary sorts them).
void sortRows(platform::db::Rows& rows, const QString& column);

// The child control of `window` named `name`, matched without regard to case.
QWidget* findField(QWidget* window, const QString& name);

// A number laid out with a numeric pattern of zeros and fixed characters ("00/00", "000000").
// Text that is not a plain whole number comes back unchanged.
QString formatNumber(const QString& text, const QString& pattern);

// The small caption font of the field captions (Arial 6.75 points).
QFont captionFont();

// The register's tab control "SSTab1" in `body`: bold 9.75-point tab captions (in `family`, or
// the control's own font when empty), the record page "Cadastro" and the list page "Pesquisa",
// both grey.
QTabWidget* recordTabs(QWidget* body, const QString& family, QWidget*& record, QWidget*& list);

} // namespace people
