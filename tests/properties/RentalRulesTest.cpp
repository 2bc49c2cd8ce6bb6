// The rental register's rules without its window: the rent and fee arithmetic, the option
// end date, the situation a change stores and the person look-ups.
#include "WindowTest.h"

#include "properties/rental/RentalRules.h"
#include "properties/rental/RentalStore.h"

namespace {

using namespace properties::rental;

// Calls the rental rules directly and compares what they return, without opening the register.
// Amounts go in as text with a decimal comma and come back as plain text, or as nothing when an
// operand cannot be read or the result is out of range. The arithmetic tests run through tables of
// cases, labelled so that a failure names its row. The rules on nicknames, situations, columns and
// listings need no stored data, while the person look-ups read Cada.Mdb and therefore run on the
// WindowTest fixture.
struct ArithmeticCase {
    const char* what;
    const char* a;
    const char* b;
    // An empty optional expects no result at all, which is different from "0".
    std::optional<QString> expected;
};

TEST(RentalArithmetic, DifferencesAreWrittenAsPlainText)
{
    // Results carry no thousands dot and no trailing zeros: 1.234,56 - 98,76 is 1135,80 and is
    // written 1135,8. Half a cent rounds away from zero on the negative side too, so 0 - 0,005
    // gives -0,01. Empty text counts as 0, but a lone comma or letters give no result.
    const ArithmeticCase cases[] = {
        {"no discount", "1500,00", "0,00", "1500"},
        {"a half real", "1500", "100,5", "1399,5"},
        {"discount above the rent", "100", "150", "-50"},
        {"thousands dots are read", "1.234,56", "98,76", "1135,8"},
        {"rounded to cents once", "1.234,56", "98,7648", "1135,8"},     // 1135,7952
        {"half a cent away from zero", "0", "0,005", "-0,01"},
        {"transfer after the fee", "1500", "150", "1350"},
        {"equal amounts", "0,00", "0,00", "0"},
        {"a negative minuend", "-50", "10", "-60"},
        {"an empty minuend counts as 0", "", "10", "-10"},
        {"both empty", "", "", "0"},
        {"a lone comma skips", "1500", ",", std::nullopt},
        {"letters skip", "1500", "abc", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(difference(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.expected) << c.what;
}

TEST(RentalArithmetic, PercentagesAreRoundedToCentsOnce)
{
    // The product is divided by 100 and then rounded to cents: 1234,56 x 8 / 100 = 98,7648, so
    // 98,76. Halves go away from zero on both sides, 0,005 to 0,01 and -0,005 to -0,01. The last
    // case multiplies to about 8,1e29 and must give no result instead of a wrapped number.
    const ArithmeticCase cases[] = {
        {"administration fee", "1500", "10", "150"},
        {"rounded to cents", "1234,56", "8", "98,76"},          // 98,7648
        {"half a cent rounds up", "0,50", "1", "0,01"},          // 0,005
        {"a four-decimal percentage", "45,67", "1,5511", "0,71"}, // 0,70838...
        {"a percentage of 00", "1500", "00", "0"},
        {"conservation fee", "1500", "5", "75"},
        {"a fractional percentage", "1000", "2,5", "25"},
        {"a negative base", "-50", "10", "-5"},
        {"a negative half cent", "-0,50", "1", "-0,01"},
        {"an empty base counts as 0", "", "10", "0"},
        {"an emptied percentage counts as 0", "1500", "", "0"},
        {"a product out of range skips", "900000000000000", "900000000000000", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(percentOf(c.a, c.b), c.expected) << c.what;
}

TEST(RentalArithmetic, FourPlaceAmountsAreWrittenPlainly)
{
    // The value counts ten-thousandths, so -5 is -0,0005. Its whole part is 0 and carries no sign,
    // so the minus has to be written separately.
    EXPECT_EQ(plainAmount4(platform::Fixed4(-5)), "-0,0005");
}

TEST(RentalArithmetic, OptionEndAddsTheDays)
{
    struct Case {
        const char* start;
        const char* days;
        // An invalid QDate stands for no result. 10/01 plus 30 days uses 21 to reach 31 January
        // and 9 more in February. Days of "0" return the start itself, while empty days give
        // nothing.
        QDate expected;
    } const cases[] = {
        {"10/01/2024", "30", QDate(2024, 2, 9)},
        {"28/02/2024", "1", QDate(2024, 2, 29)},
        {"10/01/2024", "0", QDate(2024, 1, 10)},
        {"10/01/2024", "", QDate()},
        {"", "30", QDate()},
        {"31/02/2024", "30", QDate()},
        {"01/01/9999", "99999", QDate()},
    };
    for (const auto& c : cases) {
        const auto end = optionEnd(c.start, c.days);
        EXPECT_EQ(end.value_or(QDate()), c.expected) << c.start << " + " << c.days;
    }
}

TEST(RentalRules, NicknamesAndTheStoredSituation)
{
    EXPECT_EQ(composeNickname("0012", "CASA"), "0012-CASA");
    // The hyphen stays when the second part is empty.
    EXPECT_EQ(composeNickname("0012", ""), "0012-");

    // Untouched since the load: what is stored now wins (a lease opened meanwhile).
    EXPECT_EQ(situationToStore("LIVRE", "LIVRE", QString("LOCADO")), "LOCADO");
    // Changed by the user: the user's choice wins.
    EXPECT_EQ(situationToStore("RESERVADO", "LIVRE", QString("LOCADO")), "RESERVADO");
    // An emptied situation differs from the loaded one, so it counts as a choice and is stored
    // empty.
    EXPECT_EQ(situationToStore("", "LIVRE", QString("LIVRE")), "");
    // With no stored value to prefer, the one shown is kept.
    EXPECT_EQ(situationToStore("LIVRE", "LIVRE", std::nullopt), "LIVRE");
}

TEST(RentalRules, TheRecordAddsItsOwnColumnsAfterTheSharedOnes)
{
    QStringList cols = rentalColumns();
    EXPECT_EQ(cols.first(), "CODIGO");
    EXPECT_EQ(cols.last(), "Q210");
    // The code plus five groups of columns, 202 in all. A column added to or dropped from a group
    // has to be changed here as well.
    EXPECT_EQ(cols.size(), 1 + 126 + 11 + 11 + 27 + 26);
    // The return value is the number of repeats removed; a repeated name would put one column
    // twice into a statement.
    EXPECT_EQ(cols.removeDuplicates(), 0);
    // A pair names the person's field and the rental column it is copied to. A target outside the
    // column list would not be saved with the record.
    for (const PersonBlock& b : personBlocks())
        for (const auto& [from, to] : b.copies) EXPECT_TRUE(cols.contains(to)) << to.toStdString();
}

// Puts people into Cada.Mdb, with the role in A1, the name in A2 and the CPF in A3.
class RentalPeopleTest : public WindowTest {
protected:
    void person(const QString& role, const QString& name, const QString& cpf = QString())
    {
        exec("Cada.Mdb", "INSERT INTO CADA (A1, A2, A3) VALUES (?, ?, ?)", {role, name, cpf});
    }
};

TEST_F(RentalPeopleTest, ListsTakeEachRoleInNameOrder)
{
    // Stored in reverse order, so the list's order must come from sorting.
    person(QString::fromUtf8("PROPRIETÁRIO"), QString::fromUtf8("Élio Souza"));
    person(QString::fromUtf8("PROPRIETÁRIO"), "ana lima");
    person("INQUILINO", "Bruno Reis");
    // Two people may share a name; the list keeps both and does not merge them.
    person("INQUILINO", "Bruno Reis");
    person("FIADOR", "Carla Dias");
    // Neither this role nor VENDEDOR may appear in one of the three lists.
    person("OUTROS", "Davi Alves");
    person("VENDEDOR", "Eva Rocha");
    const PersonLists lists = readPersonLists();
    EXPECT_EQ(lists.owners, (QStringList{"ana lima", QString::fromUtf8("Élio Souza")}));
    EXPECT_EQ(lists.tenants, (QStringList{"Bruno Reis", "Bruno Reis"}));
    EXPECT_EQ(lists.guarantors, QStringList{"Carla Dias"});
}

TEST_F(RentalPeopleTest, APersonIsFoundByNameWhateverTheCase)
{
    // The same name is stored under two roles. The look-up takes no role, so the row stored first
    // decides.
    person("INQUILINO", "JOANA D'ARC", "111");
    person(QString::fromUtf8("PROPRIETÁRIO"), "JOANA D'ARC", "222");
    person("FIADOR", QString::fromUtf8("JOSÉ"), "333");
    const auto joana = findPerson("joana d'arc");
    ASSERT_TRUE(joana);
    EXPECT_EQ(joana->text("A3"), "111");   // of two, the first stored
    // A missing person becomes an empty row, so the comparison fails cleanly instead of reading an
    // empty optional.
    EXPECT_EQ(findPerson(QString::fromUtf8("josé")).value_or(platform::db::Row()).text("A3"), "333");
    EXPECT_EQ(findPerson("jose").value_or(platform::db::Row()).text("A3"), "333");   // accents aside too
    // The whole name has to match; the beginning of JOSÉ is not enough.
    EXPECT_FALSE(findPerson("JOS"));
    EXPECT_FALSE(findPerson(""));
}

TEST(RentalRules, OnlyTheSituationListingSelects)
{
    EXPECT_EQ(listingFor(1, "LIVRE").reportFile, "loca1.rpt");
    // A situation passed with another choice is ignored, so the listing covers all the properties.
    EXPECT_TRUE(listingFor(1, "LIVRE").selection.empty());
    const Listing two = listingFor(2, "D'ÁGUA");
    EXPECT_EQ(two.reportFile, "loca2.rpt");
    // The apostrophe is doubled inside the quoted text; a single one would end the text early and
    // break the formula.
    EXPECT_EQ(two.selection.formula(), QString::fromUtf8("{IMO.Q37} = 'D''ÁGUA'"));
    EXPECT_TRUE(listingFor(4, "").selection.empty());
}

} // namespace
