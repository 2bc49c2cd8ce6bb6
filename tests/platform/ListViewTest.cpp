// The list every window that only lists shows: columns declared once (amounts and dates in
// their form, amounts right and whole), cut text in a tooltip, and the row a click was made on
// kept when the list is refilled under it.
#include "WindowTest.h"

#include "platform/ui/ListView.h"

#include <QApplication>
#include <QTest>

using platform::db::Row;
using platform::ui::ColumnForm;
using platform::ui::RowsModel;
using platform::ui::ListView;

namespace {

Row listRow(const QString& code, const QString& name, const QString& amount = {}, const QString& date = {})
{
    return Row({"CODIGO", "NOME", "VALOR", "DATA"}, {code, name, amount, date});
}

struct ShownList {
    RowsModel* model = new RowsModel({{"Cód.", "CODIGO", 600},
                                      {"Nome", "NOME", 3000},
                                      {"Valor", "VALOR", 600, ColumnForm::Money},
                                      {"Data", "DATA", 1200, ColumnForm::Date}});
    ListView view{"Grid1", model, nullptr};
    ShownList()
    {
        view.resize(420, 200);
        view.show();
        QApplication::processEvents();
    }
    QPoint cell(int r, int c) const { return view.visualRect(model->index(r, c)).center(); }
};

class ListViewTest : public WindowTest {};

} // namespace

TEST_F(ListViewTest, ColumnsShowTheirFormAndAmountsRightAndWhole)
{
    ShownList s;
    s.model->setRows({listRow("1", "Ana", "1250,5", "5/3/2024"), listRow("2", QString(80, 'M'), "-80", "sem data"),
                      listRow("3", "Bia", "abc", "")});
    struct Case { int row, col; QString shown; bool right; };
    const Case cases[] = {
        {0, 2, "1.250,50", true}, {0, 3, "05/03/2024", false}, {1, 2, "-80,00", true},
        {1, 3, "sem data", false}, {2, 2, "abc", true},      {0, 0, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const QModelIndex i = s.model->index(c.row, c.col);
        EXPECT_EQ(i.data().toString(), c.shown);
        EXPECT_EQ(bool(i.data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight), c.right);
    }
    EXPECT_EQ(s.model->headerData(2, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(s.model->text(0, "VALOR"), "1250,5") << "the stored text stays as stored";

    // At the default size every column shows; the amount column is never narrowed, a long name is
    // cut and shows whole in its tooltip.
    s.view.fitColumns();
    EXPECT_TRUE(columnsFit(&s.view));
    EXPECT_GE(s.view.columnWidth(2), QFontMetrics(s.view.font()).horizontalAdvance(platform::ui::kWidestAmount));
    EXPECT_EQ(s.view.cellTip(1, 1), QString(80, 'M'));
    EXPECT_EQ(s.view.cellTip(0, 1), "");
    EXPECT_EQ(s.view.cellTip(0, 2), "");
}

TEST_F(ListViewTest, AClickAndADoubleClickLandOnTheRowPressedEvenWhenTheListIsRefilledUnderThem)
{
    ShownList s;
    s.model->setRows({listRow("1", "Ana"), listRow("2", "Bia"), listRow("3", "Caio")});
    std::vector<int> clicked, opened;
    QObject::connect(&s.view, &ListView::rowClicked, [&](int r) { clicked.push_back(r); });
    QObject::connect(&s.view, &ListView::rowDoubleClicked, [&](int r) { opened.push_back(r); });

    // As the mouse does it: a click, then a double click, on "Bia".
    QTest::mouseClick(s.view.viewport(), Qt::LeftButton, {}, s.cell(1, 1));
    QTest::mouseDClick(s.view.viewport(), Qt::LeftButton, {}, s.cell(1, 1));
    EXPECT_EQ(clicked, std::vector<int>{1}) << "the release ending a double click is no second click";
    EXPECT_EQ(opened, std::vector<int>{1});
    EXPECT_EQ(s.view.currentText("NOME"), "Bia");

    // The press on "Bia"; the list refilled before the release (a field's leave procedure), a new
    // row above it: the click lands on "Bia", now one row down.
    clicked.clear();
    opened.clear();
    QTest::mousePress(s.view.viewport(), Qt::LeftButton, {}, s.cell(1, 1));
    s.model->setRows({listRow("0", "Zeca"), listRow("1", "Ana"), listRow("2", "Bia"), listRow("3", "Caio")});
    QTest::mouseRelease(s.view.viewport(), Qt::LeftButton, {}, s.cell(1, 1));
    EXPECT_EQ(clicked, std::vector<int>{2});
    EXPECT_EQ(s.view.currentText("CODIGO"), "2");

    // The pressed row gone from the refilled list: the double click opens nothing.
    QTest::mousePress(s.view.viewport(), Qt::LeftButton, {}, s.cell(2, 1));
    s.model->setRows({listRow("0", "Zeca"), listRow("1", "Ana"), listRow("3", "Caio")});
    QTest::mouseDClick(s.view.viewport(), Qt::LeftButton, {}, s.cell(2, 1));
    EXPECT_TRUE(opened.empty());
}

TEST_F(ListViewTest, ARefillThatShowsTheSameRowsKeepsTheRowTheUserStandsOn)
{
    ShownList s;
    s.model->setRows({listRow("1", "Ana"), listRow("2", "Bia")});
    s.view.setCurrentRow(1);
    // Same cells, a field no column shows changed: nothing moves, the newer row is kept.
    Row newer = listRow("2", "Bia");
    newer.set("OBS", "nova");
    s.model->setRows({listRow("1", "Ana"), newer});
    EXPECT_EQ(s.view.currentRow(), 1);
    EXPECT_EQ(s.model->text(1, "OBS"), "nova");
    s.model->setRows({listRow("1", "Ana"), listRow("2", "Beatriz")});
    EXPECT_EQ(s.view.currentRow(), -1);
}

// A row added at the end or taken out (a photo added or removed) leaves the list where the user
// scrolled it and on the row the user stands on.
TEST_F(ListViewTest, ARowAddedOrRemovedKeepsTheScrollAndTheRowTheUserStandsOn)
{
    ShownList s;
    platform::db::Rows rows;
    for (int i = 0; i < 100; ++i) rows.push_back(listRow(QString::number(i), "Nome"));
    s.model->setRows(std::move(rows));
    s.view.setCurrentRow(90);
    s.view.scrollTo(s.model->index(90, 0));
    QApplication::processEvents();
    const int top = s.view.rowAt(0);
    ASSERT_GT(top, 50);

    s.model->appendRow(listRow("100", "Nova"));
    EXPECT_EQ(s.model->rowCount(), 101);
    EXPECT_EQ(s.model->text(100, "CODIGO"), "100");
    EXPECT_EQ(s.view.currentText("CODIGO"), "90");
    EXPECT_EQ(s.view.rowAt(0), top);

    ASSERT_TRUE(s.model->removeRow(95));
    EXPECT_TRUE(s.model->removeRow(10));
    EXPECT_FALSE(s.model->removeRow(99)) << "no such row";
    EXPECT_EQ(s.model->rowCount(), 99);
    EXPECT_EQ(s.view.currentText("CODIGO"), "90");
    EXPECT_GE(s.view.rowAt(0), top - 1);
    EXPECT_EQ(s.model->text(10, "CODIGO"), "11");
}
