#pragma once
// The grid a window fills cell by cell: rows and columns counted from 0, fixed (header) rows
// and columns first, a current cell, per-cell text and background colour, the grid's own
// background colour and a switch that suspends redrawing. Grids that edit or paint single cells
// use it; a grid that only lists rows is a ListView.

#include "platform/db/Database.h"
#include "platform/ui/ListView.h"

#include <QColor>
#include <QElapsedTimer>
#include <QTableWidget>

#include <functional>
#include <vector>

namespace platform::ui {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(const QString& name, QWidget* parent = nullptr);

    int rows() const { return rowCount(); }
    int cols() const { return columnCount(); }
    void setRows(int n);
    void setCols(int n);
    int fixedRows() const { return fixedRows_; }
    int fixedCols() const { return fixedCols_; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Adds a row at the end (or at `at`), cell by cell: a cell's text never spills into the next.
    void addRow(const QStringList& cells, int at = -1);
    // The cells of a row, in column order.
    QStringList rowCells(int row) const;
    // The first data row with these cells, -1 for none.
    int rowWithCells(const QStringList& cells) const;

    // A list that can hold thousands of rows fills as it scrolls: `count` data rows follow the
    // fixed rows, and the cells of the i-th of them (from 0) come from `cells(i)` the first time
    // the row is shown or read. Reading a cell (textMatrix, rowCells, cellColor) makes its row
    // first, so callers see every row as if it had been added. setRows, addRow and removeItem
    // end the mode (rows not yet made are made first, except by setRows, which drops them).
    void setLazyRows(int count, std::function<QStringList(int)> cells);
    bool isLazy() const { return bool(lazyCells_); }
    // Adds what is done to each data row when it is made (a stripe, a colour by date, the
    // alignment of amounts), after the dresses added before; it is done at once to the rows
    // already made. setRows drops them.
    void addRowDress(std::function<void(FlexGrid&, int row)> dress);
    // The grid's captions (row 0) and column widths in twips, in one call.
    void setHeadings(const QStringList& titles, const QList<int>& widthsTwips = {});
    // Adds a row at the end (or at `at`), its cells from tab-separated text (the grid's classic
    // AddItem). Windows fill grids with addRow(): a stored value may hold a tab.
    void addItem(const QString& tabbed, int at = -1);
    void removeItem(int row);

    // The current cell.
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r) { row_ = r; }
    void setCol(int c) { col_ = c; }
    QString text() const { return textMatrix(row_, col_); }
    void setText(const QString& t) { setTextMatrix(row_, col_, t); }
    QColor cellBackColor() const { return cellColor(row_, col_); }
    void setCellBackColor(const QColor& c) { setCellColor(row_, col_, c); }
    QColor cellColor(int row, int col) const;
    void setCellColor(int row, int col, const QColor& c);

    QColor backColor() const { return back_; }
    void setBackColor(const QColor& c);
    void setRedraw(bool on);
    void setColWidthTwips(int col, int twips);
    // Narrows the widest columns until all of them show at the grid's present width without a
    // sideways scroll bar (room kept for the vertical one): a window at its default size shows
    // every column.
    void fitColumns();
    // The same with its amount columns wide enough for the widest amount, and kept so.
    void fitColumns(const std::set<int>& amounts);
    // The whole text of a cell the column is too narrow to show, "" when it shows whole: the
    // cell's tooltip.
    QString cellTip(int row, int col) const;

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);

protected:
    // A click (or double click) whose press moved the focus out of a field may see the grid
    // refilled by that field's leave procedure before it ends: it lands on the row it was made
    // on, found again by its cells, and is never lost.
    bool viewportEvent(QEvent* e) override;

private:
    QTableWidgetItem* cell(int row, int col);
    void putText(int r, int c, const QString& t);   // a cell's text, amounts aligned right
    void make(int row) const;      // makes a lazy row, if it is one not made yet
    void makeAll();
    void endLazy();
    void styleFixed(int row, int col);
    void showTitles();
    int fixedRows_ = 1;
    int fixedCols_ = 0;
    int row_ = 0;
    int col_ = 0;
    PressedRows press_;             // counts changes of the rows, and what a press found
    QStringList pressedCells_;      // the row that press was made on
    bool ownClick_ = false;         // a click the grid reports itself, on the row found again
    bool doubleLanded_ = false;     // its double click reported: the release ending it is no click
    void landPressedRow(bool twice, int col);
    QColor back_ = Qt::white;
    std::function<QStringList(int)> lazyCells_;
    std::vector<std::function<void(FlexGrid&, int)>> dresses_;
    mutable std::vector<bool> made_;   // per data row of the lazy list
};

} // namespace platform::ui
