#pragma once
// What the lease windows share in their look: a fixed grey window with a menu bar, the grids
// laid out from their header texts, and the red totals in white boxes.

#include "platform/Money.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class QLabel;
class QMenuBar;
class QWidget;

namespace platform::ui {
class FlexGrid;
class Form;
class ListView;
class RowsModel;
}

namespace leases {

// A grey window whose client area below its menu bar is `clientTwips`, with or without a
// border that resizes it. Returns the client area, parent of the window's controls.
QWidget* menuWindow(platform::ui::Form& window, QSize clientTwips, QMenuBar** bar, bool sizable = false);

// A list grid with one fixed header row: the captions and widths of its columns come from a
// header text ("Vencimento    | Nr. Loc. |  Vlr. Bruto     "), each column as wide as its
// caption with its blanks. Rows are at least 500 twips high.
platform::ui::FlexGrid* leaseGrid(const QString& name, QWidget* parent, const QString& header);
// Adds a data row, the amounts of the given columns right-aligned.
void addRow(platform::ui::FlexGrid& grid, const QStringList& cells, std::initializer_list<int> amounts);
// Cuts a grid back to its header row.
void emptyGrid(platform::ui::FlexGrid& grid);

// The same look on a list: the columns' titles and widths from a header text, each column
// showing one of `fields` (in order), the columns in `amounts` right-aligned and never cut,
// their text shown as stored. Rows are at least 500 twips high.
platform::ui::ListView* leaseListView(const QString& name, QWidget* parent, const QString& header,
                                  const QStringList& fields, std::initializer_list<int> amounts);
platform::ui::RowsModel& listedRows(platform::ui::ListView& list);
// Rows of cells as rows of the list's fields.
void listCells(platform::ui::ListView& list, const std::vector<QStringList>& cells);

// A total: red bold figures, right-aligned in a white bordered box, "0" to start.
QLabel* totalLabel(const QString& name, QWidget* parent);
// Shows a list's total in its box ("0" while no row is listed) with the note on the rows it
// could not count.
void showListTotal(QLabel* box, const platform::MoneyTotal& total, bool anyRow);
// A caption in small bold letters above a field or a total.
QLabel* caption(const QString& text, QWidget* parent, int left, int top, int width);

} // namespace leases
