#pragma once
// A list's total and the rows it could not count: an amount stored by older data that cannot
// be read is shown as it is, and left out of the total; the total then says so in a short note
// beside it ("(1 valor ilegível não somado)") instead of silently being smaller.

#include "platform/Money.h"

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

namespace platform::ui {

// Shows (or, for none, hides) the note on `rows` uncounted rows just under the total label
// (over it when there is no room under it), right-aligned with it, wrapped within its width
// rather than run into a neighbour: it covers no other control of the window where there is
// room. The note is a label named after the total: "<total's name>Ilegiveis".
void showUncounted(QWidget* total, qint64 rows);
// The note shown beside `total` ("" when none).
QString uncountedShown(const QWidget* total);
// Shows a total in its box as "#,##0.00", with the note on the rows it left out.
void showTotal(QLabel* box, const platform::MoneyTotal& total);
// Where that note stands, in the total's parent (an empty rectangle when none is shown).
QRect uncountedPlace(const QWidget* total);

} // namespace platform::ui
