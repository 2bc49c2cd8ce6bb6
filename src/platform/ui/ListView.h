#pragma once
// The list of rows every window that only lists shows: a read-only view over a source of rows
// (a store's rows held in memory, or rows read from a file as they show), its columns declared
// once. A view asks only for the cells it paints, so a list of thousands of rows costs what its
// screen costs.

#include "platform/Row.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QPoint>
#include <QTableView>

class QHelpEvent;

#include <functional>
#include <set>
#include <vector>

namespace platform::ui {

// The rows a click's press found, kept across a refill between the two presses of a double
// click (leaving a box that refills the list, then double-clicking on it): the double click
// belongs to the row its first press was made on. The view counts its refills in `generation`.
struct PressedRows {
    int generation = 0;        // counts changes of the rows
    int pressGeneration = 0;   // the rows as the click's press found them
    QElapsedTimer time;        // when and where it was made: a second press of a double click
    QPoint pos;                // belongs to it

    // At a press: true when it is a click of its own, whose row is the one under the mouse
    // now; false for the second press of a double click whose first press saw other rows.
    bool pressStarts(const QPoint& at);
    // The rows changed since the press.
    bool rowsChanged() const { return generation != pressGeneration; }
    // A press after a double click starts a new click, whatever the double click changed.
    void doubleClicked() { time.invalidate(); }
    // The click is over: the next one starts from the rows as they are.
    void settle() { pressGeneration = generation; }
};

// A cell text that shows an amount ("1.234,56", "R$ 10,00", "-5,00"). Grids align such cells
// to the right, whichever window fills them.
bool isAmountText(const QString& text);
// The widest amount a list shows whole at its default size.
inline const QString kWidestAmount = QStringLiteral("999.999.999,99");

// How a column shows the stored text. Money: "1.234,56", right-aligned, never cut; Date: the
// Brazilian date (a text that is no date shows as stored), never cut.
enum class ColumnForm { Text, Money, Date };

struct ListColumn {
    QString title;
    QString field;                                     // the row's field it shows
    int widthTwips = 0;                                // 0: the view's default width
    ColumnForm form = ColumnForm::Text;
    std::function<QString(const QString&)> format{};   // a form of the column's own, over `form`
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    // A text the column always shows whole (a phone, "(00) 00000-0000"): the column is at least
    // as wide and is never narrowed. Amount and date columns have theirs already.
    QString wholeText{};
};

// Rows and their columns, as a list shows them.
class ListRows : public QAbstractTableModel {
    Q_OBJECT
public:
    ListRows(std::vector<ListColumn> columns, QObject* parent);
    const std::vector<ListColumn>& columns() const { return columns_; }

    // The stored text of a column of a listed row ("" for NULL, a row gone or a failed read).
    QString text(int row, const QString& field) const;
    // A listed row (an empty row for a row gone or a failed read).
    db::Row row(int row) const;
    // A row's cells as the list shows them.
    QString shown(int row, int column) const;
    QStringList shownRow(int row) const;
    // Every listed row's first `columns` cells as the list shows them, in order: what a printed
    // copy of the list holds. A list read from its file reads them in one operation.
    void eachShownRow(int columns, const std::function<void(const QStringList&)>& fn) const;
    // The first row whose cells show as these, -1 for none: a row found again after a refill.
    int rowShowing(const QStringList& cells) const;
    // The background of a listed row (a stripe, a colour by date); none: the view's own.
    void setRowColour(std::function<QColor(int row)> colour);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

protected:
    // A listed row, nullptr for none (a row gone, a failed read).
    virtual const db::Row* rowAt(int row) const = 0;
    // Every listed row in order (nullptr for one gone).
    virtual void eachRow(const std::function<void(const db::Row*)>& fn) const;

private:
    QString shownCell(const db::Row* row, int column) const;
    static QString shownText(const ListColumn& column, const QString& stored);
    std::vector<ListColumn> columns_;
    std::function<QColor(int)> colour_;
};

// A store's rows, held in memory.
class RowsModel : public ListRows {
    Q_OBJECT
public:
    explicit RowsModel(std::vector<ListColumn> columns, QObject* parent = nullptr);
    // Lists these rows in this order. Rows that show as the list shows them already are left
    // alone, with the row the user stands on.
    void setRows(db::Rows rows);
    // Stores a new text in one field of a listed row, the row shown again.
    void setText(int row, const QString& field, const QString& text);
    // Adds a row at the end, or takes listed rows out: the other rows keep their place on
    // screen, and the user the row stood on.
    void appendRow(db::Row row);
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;
    int rowCount(const QModelIndex& parent = {}) const override;

protected:
    const db::Row* rowAt(int row) const override;

private:
    db::Rows rows_;
};

// The grid of a list: whole rows selected, one at a time, nothing edited. A click, a double
// click and a key are reported with the row they land on; when the list was refilled between
// the press and its release (a field's leave procedure ran), they land on the row the press was
// made on, found again by its cells, or on none when it is gone.
class ListView : public QTableView {
    Q_OBJECT
public:
    ListView(const QString& name, ListRows* source, QWidget* parent);
    ListRows* source() const { return source_; }
    // Shows other rows with the same columns (a list read from the file in place of one held in
    // memory), from the top; the columns keep their widths. Rows listed anew show from the top too.
    void setSource(ListRows* source);

    // The row the user stands on, -1 for none.
    int currentRow() const;
    void setCurrentRow(int row);
    // The stored text of a column of the current row ("" for none).
    QString currentText(const QString& field) const;
    // The whole text of a cell its column cuts, "" when it shows whole: the cell's tooltip.
    QString cellTip(int row, int column) const;
    // Narrows the widest columns until all of them show at the grid's present width without a
    // sideways scroll bar; amount and date columns, and those with a whole text, are never
    // narrowed.
    void fitColumns();

signals:
    void rowClicked(int row);         // a click in the grid; the current row after it (-1: none)
    void rowDoubleClicked(int row);   // a double click on a row
    void keyDown();                   // a key went down in the grid (after the grid moved)
    void keyUp();                     // and came up (a key pressed elsewhere, the focus then
                                      // moving here, is no key in the grid)

protected:
    bool viewportEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    int landedRow(const QPoint& at) const;
    void follow(ListRows* source);
    ListRows* source_;
    std::set<int> whole_;          // amount, date and whole-text columns, never narrowed
    PressedRows press_;            // counts refills of the source, and what a press found
    QStringList pressed_;          // the row that press was made on
    bool afterDouble_ = false;     // the release ending a double click is no new click
    std::set<int> down_;           // keys that went down in the grid and have not come up yet
};

// What every table view of the program shares: narrowing the widest columns (except those kept
// whole) to the view's width, and whether a column cuts a text.
void fitColumnWidths(QTableView& view, const std::function<bool(int column)>& keptWhole);
// The same for a grid whose amount columns it names: each is first made wide enough for the
// widest amount, and kept so.
void fitColumnsWithAmounts(QTableView& view, const std::set<int>& amounts);
bool cutsText(const QTableView& view, const QFont& font, const QString& text, int column);
// Shows the tooltip of the cell under the mouse, `tip(row, column)` ("" for none).
void showCellTip(QTableView& view, QHelpEvent* help, const std::function<QString(int row, int column)>& tip);

} // namespace platform::ui
