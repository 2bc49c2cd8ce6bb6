/*
 * Holds the table list: a source that turns stored rows into shown cells, a version of it that
 * keeps its rows in memory, and the view that displays a source. The view counts each change of
 * row positions in the source, so that a click whose press made the list refill still lands on the
 * row the user pressed. It reports clicks and keys as signals once the table has handled them. The
 * functions at the end, which narrow columns and show tips for cut cells, work on any table view.
 */
#include "platform/ui/ListView.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/ui/Geometry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace platform::ui {

// True when the caller should remember the row under this press. A press soon after the last one
// and close to it counts as the second of a double click; if the rows changed in between, the
// answer is false and the row remembered from the first press stands, since another row may now be
// under the mouse.
bool PressedRows::pressStarts(const QPoint& at)
{
    const bool secondOfDouble = time.isValid() && time.elapsed() <= QApplication::doubleClickInterval() &&
                                (at - pos).manhattanLength() <= QApplication::startDragDistance();
    const bool own = !secondOfDouble || !rowsChanged();
    if (own) settle();
    time.start();
    pos = at;
    return own;
}

bool isAmountText(const QString& text)
{
    // Takes grouped or plain digits with exactly two decimals, and a minus before or after the R$:
    // "1.234,56", "1234,56", "-R$ 5,00" and ",50" match, while "12,5" and "1.23,45" do not.
    static const QRegularExpression amount(QStringLiteral("^-?(R\\$ ?)?-?(\\d{1,3}(\\.\\d{3})+|\\d*),\\d{2}$"));
    return amount.match(text.trimmed()).hasMatch();
}

// --- the source ----------------------------------------------------------------------------------

ListRows::ListRows(std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
}

// A row that rowAt does not find gives empty text, so callers need not check the range first.
QString ListRows::text(int row, const QString& field) const
{
    const db::Row* r = rowAt(row);
    return r ? r->text(field) : QString();
}

db::Row ListRows::row(int row) const
{
    const db::Row* r = rowAt(row);
    return r ? *r : db::Row();
}

QString ListRows::shown(int row, int column) const { return shownCell(rowAt(row), column); }

// A missing row goes through the column's format as empty text; only a column out of range skips
// the format.
QString ListRows::shownCell(const db::Row* row, int column) const
{
    if (column < 0 || column >= int(columns_.size())) return QString();
    return shownText(columns_[size_t(column)], row ? row->text(columns_[size_t(column)].field) : QString());
}

QString ListRows::shownText(const ListColumn& c, const QString& stored)
{
    // A column's own format function wins over its form.
    if (c.format) return c.format(stored);
    switch (c.form) {
    case ColumnForm::Money: return shownMoney(stored);
    case ColumnForm::Date: {
        const QDate d = brDate(stored.trimmed());
        // Text that is no valid date shows as stored, so a bad value stays visible.
        return d.isValid() ? formatBrDate(d) : stored;
    }
    case ColumnForm::Text: break;
    }
    return stored;
}

void ListRows::eachRow(const std::function<void(const db::Row*)>& fn) const
{
    for (int r = 0; r < rowCount(); ++r) fn(rowAt(r));
}

void ListRows::eachShownRow(int columns, const std::function<void(const QStringList&)>& fn) const
{
    // A printed copy reads every row: each column's position is found once, not by name per cell.
    const int listed = std::min(columns, int(columns_.size()));
    // Filled only for the columns that exist. When a caller asks for 5 of a list that has 3, the
    // last two cells of every row are empty.
    std::vector<db::Column> read;
    for (int c = 0; c < listed; ++c) read.emplace_back(columns_[size_t(c)].field);
    QStringList cells;
    eachRow([&](const db::Row* row) {
        // One list is reused for all rows, so `fn` must copy what it wants to keep.
        cells.clear();
        for (int c = 0; c < columns; ++c)
            cells << (c < listed ? shownText(columns_[size_t(c)], row ? read[size_t(c)].text(*row) : QString()) : QString());
        fn(cells);
    });
}

QStringList ListRows::shownRow(int row) const
{
    QStringList cells;
    for (int c = 0; c < int(columns_.size()); ++c) cells << shown(row, c);
    return cells;
}

// Compares every shown cell, so rows that look the same cannot be told apart and the first one is
// returned. It formats each row up to the match, which costs time on a long list.
int ListRows::rowShowing(const QStringList& cells) const
{
    for (int r = 0; r < rowCount(); ++r)
        if (shownRow(r) == cells) return r;
    return -1;
}

void ListRows::setRowColour(std::function<QColor(int)> colour)
{
    colour_ = std::move(colour);
    // Only the background is announced, so the view repaints without a reset and keeps its
    // selection and scroll position. An empty list has no valid index to announce. An empty
    // function takes the colours away again.
    if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

int ListRows::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant ListRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= int(columns_.size())) return {};
    switch (role) {
    case Qt::DisplayRole: return shown(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        // The test reads the shown text, not the stored one, so a column whose format yields
        // amounts aligns right as well.
        const ListColumn& c = columns_[size_t(index.column())];
        // An amount aligns right in every list, whatever the column says.
        if (c.form == ColumnForm::Money || isAmountText(shown(index.row(), index.column())))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(c.align);
    }
    case Qt::BackgroundRole:
        if (colour_) {
            const QColor c = colour_(index.row());
            // An invalid colour leaves the row with the view's normal background.
            if (c.isValid()) return c;
        }
        return {};
    default: return {};
    }
}

QVariant ListRows::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole || o != Qt::Horizontal) return {};
    return section < int(columns_.size()) ? columns_[size_t(section)].title : QString();
}

// --- rows held in memory -------------------------------------------------------------------------

RowsModel::RowsModel(std::vector<ListColumn> columns, QObject* parent) : ListRows(std::move(columns), parent) {}

void RowsModel::setRows(db::Rows rows)
{
    // Compares the stored text of the listed fields only, stopping at the first difference.
    auto sameShown = [&] {
        if (rows.size() != rows_.size()) return false;
        for (size_t r = 0; r < rows.size(); ++r)
            for (const ListColumn& c : columns())
                if (rows[r].text(c.field) != rows_[r].text(c.field)) return false;
        return true;
    };
    // No reset is signalled here, so the view keeps its current row and scroll position, and a
    // click under way still finds its row in place.
    if (sameShown()) {
        rows_ = std::move(rows);   // the same cells: the rows' other fields may be newer
        return;
    }
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void RowsModel::setText(int row, const QString& field, const QString& text)
{
    if (row < 0 || row >= int(rows_.size())) return;
    rows_[size_t(row)].set(field, text);
    // The whole row is announced, as the field may feed several columns or none.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void RowsModel::appendRow(db::Row row)
{
    const int at = int(rows_.size());
    beginInsertRows({}, at, at);
    rows_.push_back(std::move(row));
    endInsertRows();
}

bool RowsModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // A range that does not lie wholly inside the rows is refused and nothing is removed.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > int(rows_.size())) return false;
    // Qt wants the last row included: removing 3 rows from row 2 announces 2 to 4.
    beginRemoveRows({}, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
}

int RowsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

// The pointer holds only until the rows next change; row() gives a copy to keep.
const db::Row* RowsModel::rowAt(int row) const
{
    return row >= 0 && row < int(rows_.size()) ? &rows_[size_t(row)] : nullptr;
}

// --- the view ------------------------------------------------------------------------------------

ListView::ListView(const QString& name, ListRows* source, QWidget* parent) : QTableView(parent), source_(source)
{
    setObjectName(name);
    // A source without a parent becomes the view's child and is deleted with it; one that has a
    // parent stays with its owner.
    if (!source_->parent()) source_->setParent(this);
    setModel(source_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    // Tab leaves the list for the next control instead of walking through its cells.
    setTabKeyNavigation(false);
    // No row selectors unless a window wants them; rows as high as the titles.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setFixedHeight(20);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QFontMetrics fm(font());
    for (int c = 0; c < int(source_->columns().size()); ++c) {
        const ListColumn& col = source_->columns()[size_t(c)];
        // A column with no width given keeps the header's default. 1500 twips give 100 pixels.
        int width = col.widthTwips > 0 ? twips(col.widthTwips) : columnWidth(c);
        // The column's own sample text comes first, then the widest text of its form; a plain text
        // column has none and may be cut.
        const QString widest = !col.wholeText.isEmpty()        ? col.wholeText
                               : col.form == ColumnForm::Money ? kWidestAmount
                               : col.form == ColumnForm::Date  ? QStringLiteral("00/00/0000")
                                                               : QString();
        if (!widest.isEmpty()) {
            // Columns noted here are never narrowed by fitColumns.
            whole_.insert(c);
            width = std::max(width, fm.horizontalAdvance(widest) + 12);
        }
        setColumnWidth(c, width);
    }
    follow(source_);
}

// Each signal that can move rows raises the generation, which tells landedRow that a position
// taken at the press may be stale. A change of cell contents alone does not count, since the rows
// stay where they are.
void ListView::follow(ListRows* source)
{
    // Other rows show from the top, as a list filled again does.
    connect(source, &QAbstractItemModel::modelReset, this, [this] {
        ++press_.generation;
        scrollToTop();
    });
    connect(source, &QAbstractItemModel::layoutChanged, this, [this] { ++press_.generation; });
    connect(source, &QAbstractItemModel::rowsInserted, this, [this] { ++press_.generation; });
    connect(source, &QAbstractItemModel::rowsRemoved, this, [this] { ++press_.generation; });
}

void ListView::setSource(ListRows* source)
{
    if (source == source_) return;
    // Setting another model rebuilds the header's sections, so the widths are saved here and put
    // back by position. The set of columns kept whole is not worked out again either: the new
    // source must have the same columns in the same order.
    std::vector<int> widths;
    for (int c = 0; c < source_->columnCount(); ++c) widths.push_back(columnWidth(c));
    // Without this the old source, which may live on, would go on raising the generation and
    // scrolling the view.
    disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (!source_->parent()) source_->setParent(this);
    setModel(source_);
    for (int c = 0; c < int(widths.size()); ++c) setColumnWidth(c, widths[size_t(c)]);
    follow(source_);
    // The new source gives no reset signal of its own, so the change of rows is counted here.
    ++press_.generation;
    scrollToTop();
}

int ListView::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

void ListView::setCurrentRow(int row)
{
    // A row out of range leaves the current one as it is.
    if (row < 0 || row >= source_->rowCount()) return;
    // Keeps the current column; with no current cell its column is -1, which becomes 0.
    setCurrentIndex(source_->index(row, std::max(0, currentIndex().column())));
}

QString ListView::currentText(const QString& field) const
{
    const int r = currentRow();
    return r < 0 ? QString() : source_->text(r, field);
}

QString ListView::cellTip(int row, int column) const
{
    if (row < 0 || column < 0 || row >= source_->rowCount() || column >= source_->columnCount()) return QString();
    const QString t = source_->shown(row, column);
    return cutsText(*this, font(), t, column) ? t : QString();
}

void ListView::fitColumns()
{
    fitColumnWidths(*this, [this](int c) { return whole_.count(c) > 0; });
}

int ListView::landedRow(const QPoint& at) const
{
    // The rows are as the press found them: the row under the mouse.
    if (!press_.rowsChanged()) return rowAt(at.y());
    // The rows changed since the press, so the row is looked up by what it showed: pressed at 4
    // and now at 7, it gives 7. The answer is -1 when the press was beside the rows or the row is
    // gone.
    return pressed_.isEmpty() ? -1 : source_->rowShowing(pressed_);
}

bool ListView::viewportEvent(QEvent* e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) break;
        const QPoint at = m->position().toPoint();
        if (press_.pressStarts(at)) {
            const int r = rowAt(at.y());
            // The shown cells are kept rather than the row number, as a number means nothing once
            // the list is filled again.
            pressed_ = r >= 0 ? source_->shownRow(r) : QStringList();
        }
        afterDouble_ = false;
        break;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton) break;
        const bool twice = e->type() == QEvent::MouseButtonDblClick;
        const QPoint at = m->position().toPoint();
        // Found before the table handles the event, as the slots this sets off may change the
        // rows.
        const int r = landedRow(at);
        const bool handled = QTableView::viewportEvent(e);
        // Overrides the row the table chose by mouse position, which is wrong when the rows moved.
        // Right of the last column columnAt gives -1, so the first column is taken.
        if (r >= 0) setCurrentIndex(source_->index(r, std::max(0, columnAt(at.x()))));
        if (twice) {
            press_.doubleClicked();
            // The release that ends a double click must not count as a click too: the flag makes
            // the next release pass silently, and a new press clears it.
            afterDouble_ = true;
            if (r >= 0) emit rowDoubleClicked(r);
        } else if (afterDouble_) {
            afterDouble_ = false;
        } else {
            // A click beside the rows keeps the row the user stood on.
            emit rowClicked(currentRow());
        }
        return handled;
    }
    case QEvent::ToolTip:
        showCellTip(*this, static_cast<QHelpEvent*>(e), [this](int r, int c) { return cellTip(r, c); });
        // Answered here in every case, so the table's own tooltip handling does not run.
        return true;
    default: break;
    }
    return QTableView::viewportEvent(e);
}

void ListView::keyPressEvent(QKeyEvent* e)
{
    // Noted before the table handles the key: if that moves the focus away, focusOutEvent clears
    // the set, and a key added afterwards would stay in it.
    down_.insert(e->key());
    QTableView::keyPressEvent(e);
    // Sent after the table has handled the key, so a listener already sees the row an arrow key
    // moved to.
    emit keyDown();
}

void ListView::keyReleaseEvent(QKeyEvent* e)
{
    QTableView::keyReleaseEvent(e);
    // A held key sends repeated releases; these are skipped, so it gives many keyDown signals but
    // one keyUp.
    if (e->isAutoRepeat()) return;
    // The Enter that ran a command in a box moved the focus here before it came up: that is no
    // key in the grid.
    if (!down_.erase(e->key())) return;
    emit keyUp();
}

void ListView::focusOutEvent(QFocusEvent* e)
{
    down_.clear();   // what comes up after the focus went is no longer the grid's
    QTableView::focusOutEvent(e);
}

// --- shared by the table views -------------------------------------------------------------------

void fitColumnWidths(QTableView& view, const std::function<bool(int)>& keptWhole)
{
    // Without a model there are no columns, and nothing below changes a width.
    const int columns = view.model() ? view.model()->columnCount() : 0;
    const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    // Before the view is first shown its frame may not be measured yet: a little room to spare.
    const int room = view.width() - 2 * std::max(view.frameWidth(), 2) -
                     (view.verticalHeader()->isHidden() ? 0 : view.verticalHeader()->width()) - bar - 2;
    int total = 0;
    for (int c = 0; c < columns; ++c) total += view.columnWidth(c);
    // First no column below its heading, which stays whole where it can; then below it.
    const QFontMetrics heading(view.horizontalHeader()->font());
    std::vector<int> headingWidth(size_t(std::max(columns, 0)));
    for (int c = 0; c < columns; ++c)
        headingWidth[size_t(c)] =
            std::max(8, heading.horizontalAdvance(view.model()->headerData(c, Qt::Horizontal).toString().trimmed()) + 12);
    // The header would keep a section from going below its own minimum, however many columns.
    if (total > room) view.horizontalHeader()->setMinimumSectionSize(std::min(view.horizontalHeader()->minimumSectionSize(), 8));
    // Two passes: the first stops each column at the width of its heading, the second, needed only
    // if the total is still too wide, goes down to 8 pixels.
    for (const bool keepHeadings : {true, false}) {
        const auto floor = [&](int c) { return keepHeadings ? headingWidth[size_t(c)] : 8; };
        // Shaves the widest column down to the next widest, then the widest ones together pixel by
        // pixel. With widths 200, 120 and 100 and room for 300, the first cut is 80, giving 120,
        // 120 and 100; single pixels then bring all three to 100, if their floors allow it.
        while (total > room) {
            int widest = -1, second = 0;
            for (int c = 0; c < columns; ++c)
                if (!keptWhole(c) && view.columnWidth(c) > floor(c) &&
                    (widest < 0 || view.columnWidth(c) > view.columnWidth(widest)))
                    widest = c;
            // No column can give more: the first pass hands over to the second, and the second
            // leaves the table wider than its view.
            if (widest < 0) break;
            for (int c = 0; c < columns; ++c)
                if (c != widest && !keptWhole(c) && view.columnWidth(c) > floor(c)) second = std::max(second, view.columnWidth(c));
            // The least of what is still too much, the lead over the next widest (at least 1) and
            // what the column has above its floor. It is at least 1, so the loop ends.
            const int cut = std::min({total - room, std::max(1, view.columnWidth(widest) - second),
                                      view.columnWidth(widest) - floor(widest)});
            view.setColumnWidth(widest, view.columnWidth(widest) - cut);
            total -= cut;
        }
    }
}

void fitColumnsWithAmounts(QTableView& view, const std::set<int>& amounts)
{
    const int need = QFontMetrics(view.font()).horizontalAdvance(kWidestAmount) + 12;
    // The amount columns are widened first, so the narrowing that follows takes the added width
    // from the other columns.
    for (int c : amounts)
        if (view.columnWidth(c) < need) view.setColumnWidth(c, need);
    fitColumnWidths(view, [&amounts](int c) { return amounts.count(c) > 0; });
}

void showCellTip(QTableView& view, QHelpEvent* help, const std::function<QString(int, int)>& tip)
{
    // A cell its column cuts shows its whole text in a tooltip.
    const QModelIndex at = view.indexAt(help->pos());
    const QString text = at.isValid() ? tip(at.row(), at.column()) : QString();
    // A tip left from another cell is hidden when this one has nothing to show.
    if (text.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(help->globalPos(), text, view.viewport(), view.visualRect(at));
}

// With 8 pixels allowed beside the text, a column of 100 shows 92 pixels whole and counts 93 as
// cut.
bool cutsText(const QTableView& view, const QFont& font, const QString& text, int column)
{
    // The cell's margins and the room the style keeps beside the text.
    return QFontMetrics(font).horizontalAdvance(text) + 8 > view.columnWidth(column);
}

} // namespace platform::ui
