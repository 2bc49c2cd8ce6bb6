#include "WindowTest.h"
#include "platform/db/Schema.h"

using platform::db::Database;

namespace {
const bool declared = platform::db::declareTable("Probe.Mdb", "T", {"CODIGO", "NOME"});
}

using DatabaseTest = WindowTest;

TEST_F(DatabaseTest, OpenCreatesTablesAndKeepsNullApartFromEmpty)
{
    {
        auto db = Database::open("Probe.Mdb");
        db.exec("INSERT INTO T (CODIGO, NOME) VALUES (?, ?)", {QString("0001"), std::nullopt});
        db.exec("INSERT INTO T (CODIGO, NOME) VALUES (?, ?)", {QString("0002"), QString("")});
    }
    auto db = Database::open("probe.mdb");
    const auto rows = db.query("SELECT * FROM t ORDER BY codigo");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].isNull("nome"));
    EXPECT_FALSE(rows[1].isNull("NOME"));
    EXPECT_EQ(rows[1].text("NOME"), "");
}
