// The lazily read list: keys first, rows a page at a time, a failed query keeps the list.
#include "WindowTest.h"

#include "platform/db/Schema.h"
#include "platform/ui/QueryModel.h"

using platform::ui::QueryModel;

class QueryModelTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        platform::db::declareTable("Lazy.Mdb", "T", {"CODIGO", "NOME", "VALOR"});
        auto db = platform::db::Database::open("Lazy.Mdb");
        auto tx = db.transaction();
        for (int i = 1; i <= 1000; ++i)
            db.exec("INSERT INTO T (CODIGO, NOME, VALOR) VALUES (?, ?, ?)",
                    {QString::number(i).rightJustified(4, '0'), QString("Nome %1").arg(i % 10), QString::number(i)});
        tx.commit();
    }
};

TEST_F(QueryModelTest, ReadsOnlyThePagesShown)
{
    QueryModel m("Lazy.Mdb", "T",
                 {{"Cód.", "CODIGO", {}}, {"Valor", "VALOR", 0, platform::ui::ColumnForm::Text, [](const QString& v) { return "R$ " + v; }}});
    m.setQuery("NOME = ?", {QString("Nome 3")}, "CAST(VALOR AS INTEGER) DESC");
    ASSERT_EQ(m.rowCount(), 100);
    ASSERT_LT(QueryModel::kPage, 100);
    EXPECT_EQ(m.rowsRead(), QueryModel::kPage);   // the first screen comes with the keys
    EXPECT_EQ(m.data(m.index(0, 0)).toString(), "0993");
    EXPECT_EQ(m.data(m.index(0, 1)).toString(), "R$ 993");
    EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Valor");
    EXPECT_EQ(m.rowsRead(), QueryModel::kPage);
    EXPECT_EQ(m.data(m.index(99, 0)).toString(), "0003");
    EXPECT_EQ(m.rowsRead(), 100);

    // A row removed after the query shows empty cells; the others are still there.
    exec("Lazy.Mdb", "DELETE FROM T WHERE CODIGO = '0003'");
    m.setQuery(QString(), {}, "CODIGO");
    EXPECT_EQ(m.rowCount(), 999);
    EXPECT_EQ(m.text(498 - 498 % QueryModel::kPage, "CODIGO"),
              QString::number(500 - 498 % QueryModel::kPage).rightJustified(4, '0'));
    exec("Lazy.Mdb", "DELETE FROM T WHERE CODIGO = '0500'");
    EXPECT_EQ(m.text(498, "CODIGO"), "0500");   // on a page read before: kept as read
    exec("Lazy.Mdb", "DELETE FROM T WHERE CODIGO = '0900'");
    EXPECT_EQ(m.text(898, "CODIGO"), "");        // gone before its page was read
    EXPECT_EQ(m.text(899, "CODIGO"), "0901");
}

// A printed copy of the list: every row's cells as shown, in order, across the pages, a row
// gone meanwhile as empty cells.
TEST_F(QueryModelTest, EveryShownRowComesInTheListsOrder)
{
    QueryModel m("Lazy.Mdb", "T",
                 {{"Cód.", "CODIGO", {}}, {"Valor", "VALOR", 0, platform::ui::ColumnForm::Text, [](const QString& v) { return "R$ " + v; }}});
    m.setQuery("NOME = ?", {QString("Nome 3")}, "CAST(VALOR AS INTEGER) DESC");
    exec("Lazy.Mdb", "DELETE FROM T WHERE CODIGO = '0503'");
    std::vector<QStringList> rows;
    m.eachShownRow(2, [&](const QStringList& cells) { rows.push_back(cells); });
    ASSERT_EQ(rows.size(), 100u);
    EXPECT_EQ(rows[0], (QStringList{"0993", "R$ 993"}));
    EXPECT_EQ(rows[49], (QStringList{"", "R$ "}));
    EXPECT_EQ(rows[64], (QStringList{"0353", "R$ 353"}));
    EXPECT_EQ(rows[99], (QStringList{"0003", "R$ 3"}));
}

// A long list printed is read again in one statement; a row removed or added since it was
// listed changes nothing but the removed row's cells, as when it is read by its keys.
TEST_F(QueryModelTest, ALongListPrintsTheRowsItListed)
{
    QueryModel m("Lazy.Mdb", "T", {{"Cód.", "CODIGO", {}}, {"Nome", "NOME", {}}});
    m.setQuery("VALOR <> ?", {QString("7")}, "CODIGO DESC");
    const auto printed = [&] {
        std::vector<QStringList> rows;
        m.eachShownRow(2, [&](const QStringList& cells) { rows.push_back(cells); });
        return rows;
    };
    std::vector<QStringList> rows = printed();
    ASSERT_EQ(rows.size(), 999u);
    EXPECT_EQ(rows[0], (QStringList{"1000", "Nome 0"}));
    EXPECT_EQ(rows[992], (QStringList{"0008", "Nome 8"}));
    EXPECT_EQ(rows[993], (QStringList{"0006", "Nome 6"}));
    EXPECT_EQ(rows[998], (QStringList{"0001", "Nome 1"}));

    exec("Lazy.Mdb", "DELETE FROM T WHERE CODIGO = '0500'");
    exec("Lazy.Mdb", "INSERT INTO T (CODIGO, NOME, VALOR) VALUES ('0999A', 'Novo', '2')");
    rows = printed();
    ASSERT_EQ(rows.size(), 999u);
    EXPECT_EQ(rows[1], (QStringList{"0999", "Nome 9"}));
    EXPECT_EQ(rows[500], (QStringList{"", ""}));
    EXPECT_EQ(rows[501], (QStringList{"0499", "Nome 9"}));
}

TEST_F(QueryModelTest, AnAmountAlignsRightWhateverItsColumnSays)
{
    QueryModel m("Lazy.Mdb", "T",
                 {{"Cód.", "CODIGO", {}}, {"Valor", "VALOR", 0, platform::ui::ColumnForm::Text, [](const QString& v) { return v + ",00"; }}});
    m.setQuery("CODIGO = ?", {QString("0007")}, "CODIGO");
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_TRUE(m.data(m.index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_FALSE(m.data(m.index(0, 0), Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
}

TEST_F(QueryModelTest, AFailedQueryKeepsTheRowsListed)
{
    QueryModel m("Lazy.Mdb", "T", {{"Cód.", "CODIGO", {}}});
    m.setQuery("CODIGO <= ?", {QString("0010")}, "CODIGO");
    ASSERT_EQ(m.rowCount(), 10);
    EXPECT_THROW(m.setQuery("NOSUCH = 1", {}, "CODIGO"), platform::db::DbError);
    EXPECT_EQ(m.rowCount(), 10);
    EXPECT_EQ(m.text(9, "CODIGO"), "0010");
    m.clearRows();
    EXPECT_EQ(m.rowCount(), 0);
    EXPECT_EQ(m.text(0, "CODIGO"), "");
}
