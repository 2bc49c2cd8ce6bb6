// The option lists' rules and the standing texts of the printed documents, without windows.
#include "WindowTest.h"

#include "properties/options/DocumentTexts.h"
#include "properties/options/OptionLists.h"

using namespace properties::options;

class OptionRulesTest : public WindowTest {};

TEST_F(OptionRulesTest, ListsAreSelectedByTheirExactName)
{
    EXPECT_EQ(offeredListNames().size(), 6);
    for (const QString& n : offeredListNames()) ASSERT_NE(optionListNamed(n), nullptr) << n.toStdString();
    // Not offered, yet selected when typed exactly; another letter case selects nothing.
    ASSERT_NE(optionListNamed("ANGARIADOR"), nullptr);
    EXPECT_EQ(optionListNamed("ANGARIADOR")->file, "IM5.Mdb");
    EXPECT_TRUE(optionListNamed("ANGARIADOR")->employeeBox);
    EXPECT_EQ(optionListNamed("angariador"), nullptr);
    EXPECT_EQ(optionListNamed(QString::fromUtf8("CLASSIFICACAO")), nullptr);
    EXPECT_EQ(optionListNamed(""), nullptr);
    EXPECT_EQ(optionListNamed(QString::fromUtf8("SITUAÇÃO"))->saleBox, "Q37");
}

TEST_F(OptionRulesTest, IncludeStoresOnceLetterCaseAsideAndDeleteRemovesOneRow)
{
    exec("IM1.Mdb", "DELETE FROM IM");
    const struct {
        QString entry;
        bool stored;
    } includes[] = {
        {"Casa", true},
        {"CASA", false},                              // letter case aside, the same entry
        {QString::fromUtf8("Cása"), true},            // accents count
        {"D'Ávila", true},                            // a quote is a plain character
        {"   ", true},                                // blanks are an entry
        {"C%", true},                                 // so are the wildcards
        {"C_sa", true},
    };
    for (const auto& c : includes) EXPECT_EQ(includeOption("IM1.Mdb", c.entry), c.stored) << c.entry.toStdString();
    EXPECT_EQ(rows("IM1.Mdb", "IM"), 6);
    EXPECT_EQ(readOptions("IM1.Mdb"), (QStringList{"   ", "C_sa", "C%", "Casa", QString::fromUtf8("Cása"), "D'Ávila"}));

    EXPECT_FALSE(deleteOption("IM1.Mdb", "Cas"));     // no entry of that text: nothing removed
    EXPECT_FALSE(deleteOption("IM1.Mdb", "C%sa"));
    EXPECT_TRUE(deleteOption("IM1.Mdb", "d'ávila"));
    EXPECT_TRUE(deleteOption("IM1.Mdb", "casa"));
    EXPECT_EQ(readOptions("IM1.Mdb"), (QStringList{"   ", "C_sa", "C%", QString::fromUtf8("Cása")}));

    // Two equal rows (left by an older copy of the program): a delete removes one of them.
    exec("IM1.Mdb", "INSERT INTO IM (A1) VALUES ('Sítio'), ('SÍTIO')");
    EXPECT_TRUE(deleteOption("IM1.Mdb", QString::fromUtf8("sítio")));
    EXPECT_EQ(rows("IM1.Mdb", "IM", "fold(A1) = fold(?)", {QString::fromUtf8("Sítio")}), 1);
}

TEST_F(OptionRulesTest, DocumentTextsAreTheFirstRowAndAreWrittenBack)
{
    // Installed filled.
    const QStringList cop = readTexts(saleOptionTexts()).value();
    ASSERT_EQ(cop.size(), 13);
    EXPECT_FALSE(cop.first().isEmpty());
    EXPECT_EQ(readTexts(proposalTexts())->size(), 5);

    QStringList changed = cop;
    changed[2] = "linha um\nlinha dois";               // a line break stays in the text
    writeTexts(saleOptionTexts(), changed);
    EXPECT_EQ(readTexts(saleOptionTexts()), changed);
    EXPECT_EQ(rows("COP.MDB", "COP"), 1);
    EXPECT_EQ(select("COP.MDB", "SELECT A22 FROM COP").front().text("A22"), "linha um\nlinha dois");

    // A table without its row gets one when the texts are written.
    exec("pro.MDB", "DELETE FROM pro");
    EXPECT_EQ(readTexts(proposalTexts()), std::nullopt);
    writeTexts(proposalTexts(), {"a", "b", "c", "d", "e"});
    EXPECT_EQ(readTexts(proposalTexts()), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(rows("pro.MDB", "pro"), 1);
}
