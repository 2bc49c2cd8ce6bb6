// The list grid: per-cell colours through the current cell, fixed rows and columns, rows
// added from tab-separated text.
#include "WindowTest.h"

#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QTest>

#include <functional>

using platform::ui::FlexGrid;
using platform::ui::vbColor;

TEST(FlexGrid, TheCurrentCellsColourPaintsThatCellAlone)
{
    FlexGrid g("Grid");
    g.setCols(3);
    g.setRows(4);
    g.setFixedCols(1);
    const QColor face = vbColor(0x8000000F), cyan = vbColor(0xFFFF00);
    EXPECT_EQ(g.cellColor(2, 2), QColor(Qt::white)) << "a data cell shows the grid's own colour";
    EXPECT_EQ(g.cellColor(0, 2), face) << "fixed rows";
    EXPECT_EQ(g.cellColor(2, 0), face) << "fixed columns";

    g.setRow(2);
    g.setCol(1);
    g.setCellBackColor(cyan);
    EXPECT_EQ(g.cellBackColor(), cyan);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (r != 2 || c != 1) {
                EXPECT_NE(g.cellColor(r, c), cyan) << r << "," << c;
            }

    // The grid's own colour changes the cells that have none of their own.
    g.setBackColor(vbColor(0xC0FFFF));
    EXPECT_EQ(g.cellColor(3, 2), vbColor(0xC0FFFF));
    EXPECT_EQ(g.cellColor(2, 1), cyan);

    // Out of range: nothing happens.
    g.setCellColor(9, 9, cyan);
    g.setTextMatrix(9, 9, "x");
    EXPECT_EQ(g.textMatrix(9, 9), "");
}

TEST(FlexGrid, ShowsTheCellColoursOnScreen)
{
    FlexGrid g("Grid");
    g.setCols(2);
    g.setRows(3);
    g.setCellColor(2, 1, vbColor(0xFFFF00));
    g.resize(300, 120);
    g.show();
    const QImage shot = g.viewport()->grab().toImage();
    const QRect cell = g.visualItemRect(g.item(2, 1));
    ASSERT_TRUE(cell.isValid());
    EXPECT_EQ(QColor(shot.pixel(cell.center() + QPoint(cell.width() / 4, 0))), vbColor(0xFFFF00));
}

TEST(FlexGrid, TheTitleRowStaysInViewAsTheListScrolls)
{
    FlexGrid g("Grid");
    g.setCols(2);
    g.setHeadings({"Vencimento", "Valor"});
    g.setLazyRows(3000, [](int i) { return QStringList{QString::number(i), "1,00"}; });
    g.resize(300, 200);
    g.show();
    g.scrollToBottom();
    QApplication::processEvents();
    // The last rows show, under the titles; the title row is no data row of the body.
    const QHeaderView* titles = g.horizontalHeader();
    ASSERT_TRUE(titles->isVisible());
    EXPECT_EQ(g.model()->headerData(0, Qt::Horizontal).toString(), "Vencimento");
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(g.rowAt(g.viewport()->height() - 1), 3000);
    EXPECT_GT(g.rowAt(0), 0);
    // New titles show at once; a click on one is a click on row 0, as before.
    g.setTextMatrix(0, 1, "Valor pago");
    EXPECT_EQ(g.model()->headerData(1, Qt::Horizontal).toString(), "Valor pago");
    std::vector<int> clicked;
    QObject::connect(&g, &FlexGrid::rowClicked, [&](int r) { clicked.push_back(r); });
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, QPoint(titles->sectionViewportPosition(1) + 10, 5));
    EXPECT_EQ(clicked, std::vector<int>{0});
    EXPECT_EQ(g.col(), 1);
    // A grid without a title row shows no header.
    g.setFixedRows(0);
    EXPECT_FALSE(titles->isVisible());
    EXPECT_FALSE(g.isRowHidden(0));
}

TEST(FlexGrid, RowsAddedFromTabbedTextKeepTheirTextPlain)
{
    FlexGrid g("Grid");
    g.setCols(3);
    g.setRows(1);
    g.addItem(QString::fromUtf8("0001\tJoão <b>Silva</b>\t10,00"));
    g.addItem("0002\tAna", 1);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 0), "0002");
    EXPECT_EQ(g.textMatrix(1, 2), "");
    EXPECT_EQ(g.textMatrix(2, 1), QString::fromUtf8("João <b>Silva</b>"));
    EXPECT_EQ(g.cellColor(0, 0), vbColor(0x8000000F));
    EXPECT_EQ(g.cellColor(1, 0), QColor(Qt::white)) << "an added row is a data row";
    g.removeItem(1);
    EXPECT_EQ(g.textMatrix(1, 0), "0001");
    g.setRow(1);
    g.setRows(1);
    EXPECT_EQ(g.row(), 0) << "the current row stays inside the grid";
}

TEST(FlexGrid, AmountsAlignRightWhicheverWindowFillsTheGrid)
{
    FlexGrid g("Grid");
    g.setCols(2);
    g.setRows(1);
    g.setTextMatrix(0, 1, "10,00");   // a heading stays as headings are
    const struct { const char* text; bool right; } cases[] = {
        {"1.234,56", true}, {"R$ 1.399,50", true}, {"-5,00", true}, {",50", true}, {"0,00", true},
        {"1.234.567,89", true}, {"12/03/2024", false}, {"0001", false}, {"Rua 7, 12", false}, {"10,5", false},
        {"", false},
    };
    for (const auto& c : cases) {
        g.addRow({"x", QString::fromUtf8(c.text)});
        const bool right = g.item(g.rows() - 1, 1)->textAlignment() & Qt::AlignRight;
        EXPECT_EQ(right, c.right) << c.text;
    }
    EXPECT_FALSE(g.item(0, 1)->textAlignment() & Qt::AlignRight);
}

// A long list fills as it scrolls: only the rows painted (or read) are made, yet every read
// sees each row's cells and dress as if all had been added; adding a row makes the rest first.
TEST(FlexGrid, ALazyListMakesTheRowsShownAndReadsEveryRowAlike)
{
    FlexGrid g("Grid");
    g.setCols(2);
    g.setRows(1);
    g.setTextMatrix(0, 0, "Nome");
    g.resize(200, 120);
    int made = 0;
    g.setLazyRows(100000, [&](int i) {
        ++made;
        return QStringList{QString::number(i), QString("linha %1").arg(i)};
    });
    const QColor cyan = vbColor(0xFFFF00);
    g.addRowDress([&](FlexGrid& grid, int r) { if (r % 2) grid.setCellColor(r, 1, cyan); });
    g.show();
    g.viewport()->grab();
    EXPECT_EQ(g.rows(), 100001);
    EXPECT_GT(made, 0);
    EXPECT_LT(made, 50) << "only the screenful painted is made";
    EXPECT_EQ(g.textMatrix(0, 0), "Nome");
    EXPECT_EQ(g.rowCells(70001), (QStringList{"70000", "linha 70000"}));
    EXPECT_EQ(g.cellColor(70001, 1), cyan);
    EXPECT_EQ(g.cellColor(70002, 1), QColor(Qt::white));

    // A fresh list drops what the lazy one had not made.
    g.setRows(1);
    g.setLazyRows(3, [](int i) { return QStringList{QString::number(i)}; });
    g.addRow({"novo"});
    EXPECT_EQ(g.rows(), 5);
    EXPECT_EQ(g.textMatrix(1, 0), "0");
    EXPECT_EQ(g.textMatrix(4, 0), "novo");
    EXPECT_FALSE(g.isLazy());
}

// A grid refilled between the press and the release (a field's leave procedure) reports the row
// the press was made on, as the list does; a row gone from it opens nothing.
TEST(FlexGrid, AClickAndADoubleClickLandOnTheRowPressedEvenWhenTheGridIsRefilledUnderThem)
{
    FlexGrid g("Grid");
    g.setCols(2);
    g.setRows(1);
    for (const char* row : {"1\tAna", "2\tBia", "3\tCaio"}) g.addItem(row);
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();
    std::vector<QString> clicked, opened;
    QObject::connect(&g, &FlexGrid::rowClicked, [&](int r) { clicked.push_back(g.textMatrix(r, 1)); });
    QObject::connect(&g, &FlexGrid::rowDoubleClicked, [&](int r) { opened.push_back(g.textMatrix(r, 1)); });
    const auto cell = [&](int r) { return g.visualItemRect(g.item(r, 1)).center(); };
    // A double click as X delivers it: press, release, press, double click, release; the grid
    // refilled after its first press.
    const auto doubleClick = [&](int r, const std::function<void()>& refill) {
        QWidget* rows = g.viewport();
        const QPoint at = cell(r);
        QTest::mousePress(rows, Qt::LeftButton, {}, at);
        refill();
        QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
        QTest::mousePress(rows, Qt::LeftButton, {}, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, rows->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(rows, &twice);
        QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
    };

    // The press on "Bia" (row 2); a row put in above it before the release: "Bia" is clicked
    // and opened, though "Ana" stands where the mouse is.
    doubleClick(2, [&] { g.addItem("0\tZeca", 1); });
    EXPECT_EQ(clicked, std::vector<QString>{"Bia"});
    EXPECT_EQ(opened, std::vector<QString>{"Bia"});

    // The pressed row gone from the grid: the double click opens nothing.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    doubleClick(1, [&] { g.removeItem(1); });
    EXPECT_EQ(opened, std::vector<QString>{"Bia"});
}
