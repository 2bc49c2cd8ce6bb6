#pragma once
// A list's total and the rows it could not count: an amount stored by older data that cannot
// be read is shown as it is, and left out of the total; the total then says so in a short note
// beside it ("(1 valor ilegível não somado)") instead of silently being smaller.

#include <QString>

class QWidget;

namespace platform::ui {

// Shows (or, for none, hides) the note on `rows` uncounted rows just under the total label
// (over it when there is no room under it), right-aligned with it. The note is a label named
// after the total: "<total's name>Ilegiveis".
void showUncounted(QWidget* total, qint64 rows);
// The note shown beside `total` ("" when none).
QString uncountedShown(const QWidget* total);

} // namespace platform::ui
