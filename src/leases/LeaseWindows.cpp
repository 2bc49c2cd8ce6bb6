/*
 * Builds the pieces the lease windows are put together from: the window itself, its grids and
 * lists, and its captions and totals. menuWindow hands back an inner widget on which the caller
 * places everything else. Grids and lists both take their columns from one header text split at
 * "|", so captions and widths are changed in the same string. A list made by leaseListView carries
 * a RowsModel, which listedRows gets back and listCells refills. Positions and sizes are given in
 * twips, fifteen to a pixel.
 */
#include "leases/LeaseWindows.h"

#include "platform/ui/FittedLabel.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Uncounted.h"
#include "leases/LeaseRules.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

namespace leases {

using namespace platform::ui;

// `bar` must point to a pointer of the caller's: it is written without a check, and the caller
// adds its menu actions through it afterwards.
QWidget* menuWindow(Form& window, QSize clientTwips, QMenuBar** bar, bool sizable)
{
    window.setAutoFillBackground(true);
    setBackColor(&window, vbColor(kGrey));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    *bar = new QMenuBar(&window);
    // As the layout's menu bar, the bar gets its own height outside `body`, so controls placed at
    // the top of the body are not covered by it.
    layout->setMenuBar(*bar);
    auto* body = new QWidget(&window);
    body->setObjectName("body");
    layout->addWidget(body);
    // The window takes the menu bar's height on top of the client area, whatever its items.
    if (sizable) {
        body->setMinimumSize(twips(clientTwips.width()), twips(clientTwips.height()));
    } else {
        // The body is fixed rather than the window: with SetFixedSize the window follows the
        // layout's size hint, which is the body plus whatever height the menu bar needs.
        body->setFixedSize(twips(clientTwips.width()), twips(clientTwips.height()));
        layout->setSizeConstraint(QLayout::SetFixedSize);
        window.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    }
    return body;
}

FlexGrid* leaseGrid(const QString& name, QWidget* parent, const QString& header)
{
    auto* grid = new FlexGrid(name, parent);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    grid->setFont(font);
    const QStringList parts = header.split('|');
    grid->setCols(int(parts.size()));
    grid->setRows(1);
    grid->setFixedRows(1);
    // Widths must be measured in bold as well, or a caption drawn bold could be wider than its
    // column.
    QFont bold = font;   // the header row is drawn bold
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int c = 0; c < parts.size(); ++c) {
        // The caption is shown trimmed but measured untrimmed below, so blanks in the header text
        // are what widens a column.
        grid->setTextMatrix(0, c, parts[c].trimmed());
        // As wide as the caption with its blanks, as the header text sizes a column.
        grid->setColumnWidth(c, metrics.horizontalAdvance(parts[c]) + 8);
    }
    grid->verticalHeader()->setMinimumSectionSize(twips(500));
    grid->verticalHeader()->setDefaultSectionSize(twips(500));
    return grid;
}

void addRow(FlexGrid& grid, const QStringList& cells, std::initializer_list<int> amounts)
{
    grid.addRow(cells);
    // The row just added is the last one; its alignment is set cell by cell, and a column without
    // an item is passed over.
    const int row = grid.rows() - 1;
    for (int c : amounts)
        if (QTableWidgetItem* item = grid.item(row, c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void emptyGrid(FlexGrid& grid) { grid.setRows(grid.fixedRows()); }

ListView* leaseListView(const QString& name, QWidget* parent, const QString& header, const QStringList& fields,
                    std::initializer_list<int> amounts)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    QFont bold = font;   // the titles are drawn bold
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    const QStringList parts = header.split('|');
    // Amounts are listed as the listing wrote them: an unreadable one shows as it is.
    const auto asStored = [](const QString& text) { return text; };
    std::vector<ListColumn> columns;
    // Captions and fields are paired by position; a caption beyond the end of `fields` gets an
    // empty field name. The measured pixels are multiplied by 15 because ListColumn takes its
    // width in twips: 92 + 8 pixels give 1500.
    for (int c = 0; c < parts.size(); ++c) {
        // As wide as the caption with its blanks, as the header text sizes a column.
        ListColumn col{parts[c].trimmed(), fields.value(c), (metrics.horizontalAdvance(parts[c]) + 8) * 15};
        if (std::find(amounts.begin(), amounts.end(), c) != amounts.end()) {
            col.form = ColumnForm::Money;
            col.format = asStored;
            col.align = Qt::AlignRight | Qt::AlignVCenter;
        }
        columns.push_back(col);
    }
    auto* list = new ListView(name, new RowsModel(std::move(columns), parent), parent);
    list->setFont(font);
    list->horizontalHeader()->setFont(bold);
    list->verticalHeader()->setMinimumSectionSize(twips(500));
    list->verticalHeader()->setDefaultSectionSize(twips(500));
    return list;
}

// The cast is unchecked, so this may be called only on a list whose source is a RowsModel, as
// leaseListView makes it.
RowsModel& listedRows(ListView& list) { return *static_cast<RowsModel*>(list.source()); }

// Replaces all the rows; no cells at all empties the list. Cells go to fields by position: a row
// of 2 cells in a list of 13 fields leaves the other 11 empty, and cells past the last field are
// dropped.
void listCells(ListView& list, const std::vector<QStringList>& cells)
{
    QStringList fields;
    for (const ListColumn& c : list.source()->columns()) fields << c.field;
    platform::db::Rows rows;
    for (const QStringList& row : cells) {
        std::vector<platform::db::Value> values;
        for (int c = 0; c < fields.size(); ++c) values.push_back(row.value(c));
        rows.push_back(platform::db::Row(fields, std::move(values)));
    }
    listedRows(list).setRows(std::move(rows));
}

QLabel* totalLabel(const QString& name, QWidget* parent)
{
    QLabel* l = platform::ui::sumLabel(name, parent, QStringLiteral("0"));
    l->setFrameShape(QFrame::Box);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() + 1);
    l->setFont(f);
    return l;
}

// `anyRow` tells an empty list from one whose sum is zero: the first shows "0", the second "0,00".
void showListTotal(QLabel* box, const platform::MoneyTotal& total, bool anyRow)
{
    box->setText(shownTotal(total.sum, anyRow));
    platform::ui::showUncounted(box, total.uncounted);
}

QLabel* caption(const QString& text, QWidget* parent, int left, int top, int width)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(6.75);
    f.setBold(true);
    l->setFont(f);
    place(l, left, top, width, 225);
    return l;
}

} // namespace leases
