/*
 * Runs a list in a table whose rows are filled at once or lazily. A lazy list holds a function
 * that yields the cells of a row; a row is made the first time it is painted, read or written
 * through these methods, then dressed by the callbacks added. Row 0 is mirrored into the header
 * while it is the one fixed row. A mouse press remembers the texts of its row, so that the click
 * still lands on that row when the list changes under it. Adding or removing a single row first
 * ends the lazy state.
 */
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>

namespace platform::ui {

FlexGrid::FlexGrid(const QString& name, QWidget* parent) : QTableWidget(parent)
{
    setObjectName(name);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setRows(2);
    setCols(2);
    connect(this, &QTableWidget::cellClicked, this, [this](int r, int c) {
        // Set while Qt handles a click that landPressedRow reports itself; without this check Qt's
        // click could be reported too, for whatever row now stands there.
        if (ownClick_) return;
        row_ = r;
        col_ = c;
        emit rowClicked(r);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (ownClick_) return;
        row_ = r;
        col_ = c;
        emit rowDoubleClicked(r);
    });
    // The title row stays in view however far the list scrolls: the header shows it (and
    // scrolls sideways with the columns), the body hides it. A click on it is a click on row 0.
    QHeaderView* titles = horizontalHeader();
    titles->setHighlightSections(false);
    titles->setSectionsClickable(true);
    titles->setFixedHeight(verticalHeader()->defaultSectionSize());
    connect(titles, &QHeaderView::sectionClicked, this, [this](int c) {
        if (fixedRows_ > 0) emit cellClicked(0, c);
    });
    connect(titles, &QHeaderView::sectionDoubleClicked, this, [this](int c) {
        if (fixedRows_ > 0) emit cellDoubleClicked(0, c);
    });
    QAbstractItemModel* m = model();
    // Insertions, removals and resets raise the count, which is how a release learns that row
    // numbers may no longer mean what they did at the press.
    for (auto change : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m, change, this, [this] { ++press_.generation; });
    connect(m, &QAbstractItemModel::modelReset, this, [this] { ++press_.generation; });
    connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from) {
        if (from.row() == 0) showTitles();
    });
    connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int) {
        if (first == 0) showTitles();
    });
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int) {
        if (first == 0) showTitles();
    });
    connect(m, &QAbstractItemModel::columnsInserted, this, [this] { showTitles(); });
    connect(m, &QAbstractItemModel::columnsRemoved, this, [this] { showTitles(); });
    showTitles();
}

// Copies row 0 into the header's own items. That changes no cell, so the dataChanged connection
// that calls this is not set off again.
void FlexGrid::showTitles()
{
    // One fixed row is the grids' title row; a grid without one (or with more) shows its rows as they are.
    const bool titled = fixedRows_ == 1 && rowCount() > 0;
    horizontalHeader()->setVisible(titled);
    if (rowCount() > 0) setRowHidden(0, titled);
    if (!titled) return;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* title = item(0, c);
        QTableWidgetItem* shown = horizontalHeaderItem(c);
        if (!shown) {
            shown = new QTableWidgetItem();
            setHorizontalHeaderItem(c, shown);
        }
        shown->setText(title ? title->text() : QString());
        // An alignment of 0 means the title has none of its own; it then stands left.
        shown->setTextAlignment(title && title->textAlignment() ? Qt::Alignment(title->textAlignment())
                                                                 : Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        QFont f = title ? title->font() : font();
        f.setBold(true);
        shown->setFont(f);
    }
}

// Drops the lazy function, the dresses and the made flags without making the rows still open, so
// those stay empty; endLazy is the way to keep them. Rows already filled and still within n keep
// their cells.
void FlexGrid::setRows(int n)
{
    lazyCells_ = nullptr;
    dresses_.clear();
    made_.clear();
    const int old = rowCount();
    setRowCount(std::max(0, n));
    for (int r = old; r < n; ++r)
        for (int c = 0; c < columnCount(); ++c) styleFixed(r, c);
    // Keeps the current row inside the list: with n = 3 a row_ of 5 becomes 2, with n = 0 it
    // becomes 0.
    row_ = std::min(row_, std::max(0, n - 1));
}

void FlexGrid::setCols(int n)
{
    const int old = columnCount();
    setColumnCount(std::max(0, n));
    for (int c = old; c < n; ++c)
        for (int r = 0; r < rowCount(); ++r) styleFixed(r, c);
    col_ = std::min(col_, std::max(0, n - 1));
}

void FlexGrid::setFixedRows(int n)
{
    fixedRows_ = n;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) styleFixed(r, c);
    showTitles();
}

void FlexGrid::setFixedCols(int n)
{
    fixedCols_ = n;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) styleFixed(r, c);
}

QTableWidgetItem* FlexGrid::cell(int r, int c)
{
    QTableWidgetItem* it = item(r, c);
    if (!it) {
        it = new QTableWidgetItem();
        setItem(r, c, it);
        styleFixed(r, c);
    }
    return it;
}

// Creates an item only for a fixed cell, so an empty ordinary cell costs none. Fixed cells are
// enabled but cannot be selected or edited; bold goes to fixed rows alone, so a fixed column below
// them has only the background.
void FlexGrid::styleFixed(int r, int c)
{
    QTableWidgetItem* it = item(r, c);
    const bool fixed = r < fixedRows_ || c < fixedCols_;
    if (!it) {
        if (!fixed) return;
        it = new QTableWidgetItem();
        setItem(r, c, it);
    }
    if (fixed) {
        it->setBackground(vbColor(0x8000000F));
        QFont f = it->font();
        f.setBold(r < fixedRows_);
        it->setFont(f);
        it->setFlags(Qt::ItemIsEnabled);
    }
}

// Cutting the list down to its fixed rows first throws away the old cells, so that the new rows
// start empty. This also clears the dresses: addRowDress has to be called after this, not before.
void FlexGrid::setLazyRows(int count, std::function<QStringList(int)> cells)
{
    setRows(fixedRows_);
    count = std::max(0, count);
    setRowCount(fixedRows_ + count);
    for (int r = 0; r < fixedRows_; ++r)
        for (int c = 0; c < columnCount(); ++c) styleFixed(r, c);
    made_.assign(size_t(count), false);
    lazyCells_ = std::move(cells);
    viewport()->update();
}

// On a lazy list the rows already made are dressed now and the others when make reaches them. On a
// filled list every row below the fixed ones is dressed at once and the callback is not kept, so
// rows added later go without it.
void FlexGrid::addRowDress(std::function<void(FlexGrid&, int)> dress)
{
    if (!dress) return;
    for (int r = fixedRows_; r < rowCount(); ++r) {
        const size_t i = size_t(r - fixedRows_);
        if (!isLazy() || (i < made_.size() && made_[i])) dress(*this, r);
    }
    if (isLazy()) dresses_.push_back(std::move(dress));
}

void FlexGrid::make(int r) const
{
    if (!lazyCells_) return;
    // The function counts from 0 below the fixed rows: with one fixed row, grid row 5 asks it for
    // row 4.
    const int i = r - fixedRows_;
    if (i < 0 || size_t(i) >= made_.size() || made_[size_t(i)]) return;
    // Marked before the cells are fetched and dressed: a dress that calls setCellColor or
    // setTextMatrix comes back into make for this row, and must find it done or it would recurse
    // without end.
    made_[size_t(i)] = true;
    auto* self = const_cast<FlexGrid*>(this);
    // Making a row is no change of its cells: nothing listening hears of it (the paint that
    // asked for it shows it).
    const QSignalBlocker quietGrid(self);
    const QSignalBlocker quietModel(self->model());
    const QStringList cells = lazyCells_(i);
    for (int c = 0; c < columnCount(); ++c) {
        self->styleFixed(r, c);
        if (c < cells.size()) self->putText(r, c, cells[c]);
    }
    for (const auto& dress : dresses_) dress(*self, r);
}

void FlexGrid::makeAll()
{
    if (!lazyCells_) return;
    for (int r = fixedRows_; r < rowCount(); ++r) make(r);
}

// Inserting or removing a row shifts the row numbers, while made_ and the lazy function go by
// position. So the remaining rows are made first and the lazy state dropped; on a long list this
// costs a full fill.
void FlexGrid::endLazy()
{
    makeAll();
    lazyCells_ = nullptr;
    dresses_.clear();
    made_.clear();
}

// Finds the pressed row again by its texts, so of two rows with equal cells the first is taken. On
// a lazy list the search makes rows until one matches. A release beyond the last column has col -1
// and counts as column 0.
void FlexGrid::landPressedRow(bool twice, int col)
{
    const int r = rowWithCells(pressedCells_);
    if (r < 0) return;   // gone from the list: nothing is taken for it
    col = std::clamp(col, 0, std::max(0, columnCount() - 1));
    setCurrentCell(r, col);
    row_ = r;
    col_ = col;
    if (twice) emit rowDoubleClicked(r);
    else emit rowClicked(r);
}

bool FlexGrid::viewportEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
        if (press_.pressStarts(at)) {
            const int r = rowAt(at.y());
            // A press on a fixed row or below the last row leaves this empty, and the release then
            // goes Qt's ordinary way.
            pressedCells_ = r >= fixedRows_ ? rowCells(r) : QStringList();
            doubleLanded_ = false;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const bool twice = e->type() == QEvent::MouseButtonDblClick;
        if (twice) press_.doubleClicked();
        if (!press_.rowsChanged() || pressedCells_.isEmpty()) break;
        // The rows changed since the press: Qt's own click would name whatever row now stands
        // there, or nothing. The grid reports the row the press was made on.
        const int col = columnAt(static_cast<QMouseEvent*>(e)->position().toPoint().x());
        ownClick_ = true;
        const bool handled = QTableWidget::viewportEvent(e);
        ownClick_ = false;
        if (twice) {
            landPressedRow(true, col);
            // The release that ends a double click arrives as an event of its own; this flag keeps
            // it from being reported as one more single click.
            doubleLanded_ = true;
        } else if (doubleLanded_) {
            press_.settle();   // the double click is over
            doubleLanded_ = false;
        } else {
            landPressedRow(false, col);
        }
        return handled;
    }
    case QEvent::ToolTip:
        showCellTip(*this, static_cast<QHelpEvent*>(e), [this](int r, int c) { return cellTip(r, c); });
        return true;
    default: break;
    }
    // The rows about to be painted are made first; the paint that follows shows them.
    if (e->type() == QEvent::Paint && lazyCells_ && rowCount() > fixedRows_) {
        const int top = std::max(fixedRows_, rowAt(0));
        int bottom = rowAt(viewport()->height() - 1);
        // rowAt gives -1 when the list ends above the lower edge; the last row is then the bottom
        // one.
        if (bottom < 0) bottom = rowCount() - 1;
        if (top >= 0)
            for (int r = top; r <= bottom; ++r) make(r);
    }
    return QTableWidget::viewportEvent(e);
}

QString FlexGrid::textMatrix(int r, int c) const
{
    make(r);
    const QTableWidgetItem* it = item(r, c);
    return it ? it->text() : QString();
}

void FlexGrid::setTextMatrix(int r, int c, const QString& t)
{
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return;
    make(r);
    putText(r, c, t);
}

void FlexGrid::putText(int r, int c, const QString& t)
{
    QTableWidgetItem* it = cell(r, c);
    it->setText(t);   // stored text shows as plain text
    if (r >= fixedRows_ && c >= fixedCols_ && isAmountText(t)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString FlexGrid::cellTip(int r, int c) const
{
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return QString();
    // Read before item(): on a lazy row the read is what creates the item whose font is asked for
    // next.
    const QString t = textMatrix(r, c);
    const QTableWidgetItem* it = item(r, c);
    const QVariant own = it ? it->data(Qt::FontRole) : QVariant();
    const QFont f = own.isValid() ? own.value<QFont>() : font();
    return cutsText(*this, f, t, c) ? t : QString();
}

void FlexGrid::fitColumns()
{
    fitColumnWidths(*this, [](int) { return false; });
}

void FlexGrid::fitColumns(const std::set<int>& amounts) { fitColumnsWithAmounts(*this, amounts); }

// A negative position, or one past the end, appends. Missing cells stay empty and surplus ones are
// dropped.
void FlexGrid::addRow(const QStringList& cells, int at)
{
    endLazy();
    const int r = at < 0 || at > rowCount() ? rowCount() : at;
    insertRow(r);
    for (int c = 0; c < columnCount(); ++c) {
        styleFixed(r, c);
        if (c < cells.size()) setTextMatrix(r, c, cells[c]);
    }
}

void FlexGrid::addItem(const QString& tabbed, int at) { addRow(tabbed.split('\t'), at); }

int FlexGrid::rowWithCells(const QStringList& cells) const
{
    for (int r = fixedRows_; r < rowCount(); ++r)
        if (rowCells(r) == cells) return r;
    return -1;
}

QStringList FlexGrid::rowCells(int r) const
{
    QStringList out;
    for (int c = 0; c < columnCount(); ++c) out << textMatrix(r, c);
    return out;
}

// Adds columns when there are more titles than columns, but never takes any away. Writing row 0
// also refreshes the header through dataChanged.
void FlexGrid::setHeadings(const QStringList& titles, const QList<int>& widthsTwips)
{
    if (columnCount() < titles.size()) setCols(int(titles.size()));
    if (rowCount() < 1) setRows(1);
    for (int c = 0; c < titles.size(); ++c) setTextMatrix(0, c, titles[c]);
    for (int c = 0; c < widthsTwips.size(); ++c) setColWidthTwips(c, widthsTwips[c]);
}

void FlexGrid::removeItem(int r)
{
    endLazy();
    if (r >= 0 && r < rowCount()) removeRow(r);
}

// A cell without a brush of its own shows the grid's background, so that colour is the answer for
// it.
QColor FlexGrid::cellColor(int r, int c) const
{
    make(r);
    const QTableWidgetItem* it = item(r, c);
    if (!it || it->background().style() == Qt::NoBrush) return back_;
    return it->background().color();
}

void FlexGrid::setCellColor(int r, int c, const QColor& color)
{
    if (r < 0 || c < 0 || r >= rowCount() || c >= columnCount()) return;
    make(r);
    cell(r, c)->setBackground(color);
}

// Held twice: the palette paints the empty cells, back_ answers cellColor.
void FlexGrid::setBackColor(const QColor& c)
{
    back_ = c;
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    setPalette(p);
}

// While updates are off no paint comes, so no lazy row is made by being shown; reading or writing
// one still makes it.
void FlexGrid::setRedraw(bool on)
{
    setUpdatesEnabled(on);
    if (on) viewport()->update();
}

void FlexGrid::setColWidthTwips(int c, int tw) { setColumnWidth(c, twips(tw)); }

} // namespace platform::ui
