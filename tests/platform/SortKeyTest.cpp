// Portuguese order served by the fold key's index, and the prefix search that reads it in that order.
#include "WindowTest.h"

#include "platform/Collate.h"
#include "platform/db/Schema.h"
#include "platform/db/Keys.h"

using namespace platform::db;

class SortKeyTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        declareTable("Ruas.Mdb", "R", {"NOME"});
        declareFoldKey("Ruas.Mdb", "R", "NOME");
        for (const char* n : {"Zélia", "rua Álvaro", "Rua alameda", "Rua Bento", "RUA ÁLVARO", "Ágata", "alfa", "Rua Ávila"})
            exec("Ruas.Mdb", "INSERT INTO R (NOME) VALUES (?)", {QString::fromUtf8(n)});
        exec("Ruas.Mdb", "INSERT INTO R (NOME) VALUES (NULL)");
    }
    QStringList names(const QString& where, const Params& params = {})
    {
        QStringList out;
        for (const auto& r : select("Ruas.Mdb", "SELECT NOME FROM R" + where + " ORDER BY zkf_NOME, rowid", params))
            out << r.text("NOME");
        return out;
    }
};

TEST_F(SortKeyTest, OrdersAsAPortugueseListAndSearchesPrefixesInThatOrder)
{
    // Letter case aside, an accented letter beside its plain one; equal texts together.
    EXPECT_EQ(names(""), (QStringList{"", "Ágata", "alfa", "Rua alameda", "rua Álvaro", "RUA ÁLVARO", "Rua Ávila",
                                      "Rua Bento", "Zélia"}));
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        {"rua á", {"Rua alameda", "rua Álvaro", "RUA ÁLVARO", "Rua Ávila"}},
        {"RUA AL", {"Rua alameda", "rua Álvaro", "RUA ÁLVARO"}},   // accents aside
        {"r", {"Rua alameda", "rua Álvaro", "RUA ÁLVARO", "Rua Ávila", "Rua Bento"}},
        {"", {"Ágata", "alfa", "Rua alameda", "rua Álvaro", "RUA ÁLVARO", "Rua Ávila", "Rua Bento", "Zélia"}},
        {"%", {}},
        {"Zé", {"Zélia"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(" WHERE " + prefixCondition("NOME"), prefixBounds(c.typed)), c.found)
            << c.typed.toStdString();
    // The index serves both the search and the order: no sorting step.
    const auto plan = select("Ruas.Mdb", "EXPLAIN QUERY PLAN SELECT rowid FROM R WHERE " + prefixCondition("NOME") +
                                             " ORDER BY zkf_NOME, rowid", prefixBounds("rua"));
    QString steps;
    for (const auto& r : plan) steps += r.text("detail") + '\n';
    EXPECT_TRUE(steps.contains("zk_r_zkf_nome")) << steps.toStdString();
    EXPECT_FALSE(steps.contains("TEMP B-TREE")) << steps.toStdString();
}

// A list sorted in memory comes out in the same Portuguese order, stable: texts equal but for
// letter case keep the order they came in, an accented letter after its plain one.
TEST(PortugueseSort, SortsInMemoryAsTheCollatorStably)
{
    const struct {
        QStringList given;
        QStringList sorted;
    } cases[] = {
        {{"Zélia", "rua Álvaro", "Rua alameda", "Rua Bento", "RUA ÁLVARO", "Ágata", "alfa", "Rua Ávila"},
         {"Ágata", "alfa", "Rua alameda", "rua Álvaro", "RUA ÁLVARO", "Rua Ávila", "Rua Bento", "Zélia"}},
        {{"RUA ÁLVARO", "Zélia", "rua Álvaro"}, {"RUA ÁLVARO", "rua Álvaro", "Zélia"}},
        {{"é", "E", "f", "e", ""}, {"", "E", "e", "é", "f"}},
        {{}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::sortedPt(c.given), c.sorted) << c.given.join('|').toStdString();
}

// Codes compare as the collator orders them, those of one width by their digits alone.
TEST(PortugueseSort, ComparesCodesOfOneWidthByTheirDigits)
{
    const struct {
        QString a, b;
        int sign;
    } cases[] = {
        {"0012", "0013", -1}, {"0100", "0099", 1}, {"0100", "0100", 0}, {"", "", 0},
        {"012", "0012", 1}, {"12a", "12b", -1}, {"0012", "001a", -1},
    };
    for (const auto& c : cases) {
        const int r = platform::comparePt(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a.toStdString() << " / " << c.b.toStdString();
    }
}
