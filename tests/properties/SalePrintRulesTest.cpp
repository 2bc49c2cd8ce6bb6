// The print menu's rules: which printout each choice makes, the agency copy and the option
// document's row.
#include "WindowTest.h"

#include "platform/ui/Fields.h"
#include "properties/print/SalePrint.h"

#include <map>

using namespace properties::print;

// Checks the rules behind the sale print menu by calling its functions directly: a choice becomes
// a data file, a report and a selection formula, agency fields are copied into one property row,
// and an option document becomes a list of columns with their values. Only the agency copy goes
// through a database file, which is filled first and read back afterwards. Results that may be
// missing are checked before they are read.
class SalePrintRulesTest : public WindowTest {};

TEST_F(SalePrintRulesTest, EachChoiceMakesItsPrintout)
{
    // Choice 0 picks its report by type and selects by code, while 4 and 5 select by
    // classification. A quote inside a value is doubled, so D'ÁGUA becomes 'D''ÁGUA' and does not
    // end the formula's text early. Choice 2 is given the classification X and still selects
    // everything.
    const struct {
        int choice;
        QString type, classification;
        QString data, report, formula;
    } cases[] = {
        {0, "CASA", "", "IMO.MDB", "IMOFP.rpt", "{IMO.CODIGO} = '0007'"},
        {0, "LOTE", "", "IMO.MDB", "LIMOFP.rpt", "{IMO.CODIGO} = '0007'"},
        {0, "Lote", "", "IMO.MDB", "IMOFP.rpt", "{IMO.CODIGO} = '0007'"},   // compared exactly
        {1, "", "", "CPIMP.MDB", "CPIMP.rpt", ""},
        {2, "", "X", "IMO.MDB", "IMO1.rpt", ""},
        {3, "", "", "IMO.MDB", "IMO1.rpt", "{IMO.Q83} = 'SIM'"},
        {4, "", "D'ÁGUA", "IMO.MDB", "IMO2.rpt", "{IMO.Q2} = 'D''ÁGUA'"},
        {5, "", "RURAL", "IMO.MDB", "IMO2X.rpt", "{IMO.Q2} = 'RURAL'"},
    };
    // The cases index this list, so its size is settled before an entry is read.
    ASSERT_EQ(saleChoices().size(), 6);
    for (const auto& c : cases) {
        const auto choice = saleChoice(saleChoices()[c.choice]);
        ASSERT_TRUE(choice);
        const auto p = salePrintout(*choice, "0007", c.type, c.classification);
        ASSERT_TRUE(p) << c.choice;
        EXPECT_EQ(p->dataFile, c.data);
        EXPECT_EQ(p->reportFile, c.report);
        EXPECT_EQ(p->selection.formula(), c.formula);
    }
    // The classification lists need a classification.
    EXPECT_FALSE(salePrintout(SaleChoice::ByClassification, "0007", "", ""));
    EXPECT_FALSE(salePrintout(SaleChoice::ByClassificationAndDistrict, "0007", "", ""));
    EXPECT_FALSE(saleChoice(""));
}

TEST_F(SalePrintRulesTest, AgencyCopyRewritesOnlyTheAgencyColumnsOfTheRow)
{
    exec("IMO.Mdb", "INSERT INTO IMO (CODIGO, Q8, A1, A14) VALUES ('0001', 'Rua A', 'Velha', '1')");
    // This second property shows that the update stays on the code it was given.
    exec("IMO.Mdb", "INSERT INTO IMO (CODIGO, A1) VALUES ('0002', 'Outra')");
    auto db = platform::db::Database::open("IMO.Mdb");
    const std::vector<std::pair<QString, QString>> agency{{"A1", "Imobiliária Sol"}, {"A14", ""}};
    EXPECT_TRUE(refreshAgencyCopy(db, "0001", agency));
    // A code with no row gives false, so the caller can tell that nothing was rewritten.
    EXPECT_FALSE(refreshAgencyCopy(db, "0099", agency));
    const auto r = select("IMO.Mdb", "SELECT * FROM IMO ORDER BY CODIGO");
    EXPECT_EQ(r[0].text("A1"), "Imobiliária Sol");
    EXPECT_FALSE(r[0].isNull("A14"));                 // an empty field writes the empty text
    EXPECT_EQ(r[0].text("A14"), "");
    EXPECT_EQ(r[0].text("Q8"), "Rua A");
    EXPECT_EQ(r[1].text("A1"), "Outra");
}

TEST_F(SalePrintRulesTest, OptionDocumentRow)
{
    EXPECT_EQ(platform::ui::maskedText("##/##/####", ""), "__/__/____");
    EXPECT_EQ(platform::ui::maskedText("##/##/####", "1503"), "15/03/____");
    EXPECT_EQ(platform::ui::maskedText("###.###.###-##", "11144477735"), "111.444.777-35");

    QStringList texts;
    // Numbered texts make each target column traceable: T0 lands in A20, T3 in A1 and T12 in A10.
    for (int i = 0; i < 13; ++i) texts << QString("T%1").arg(i);
    std::map<QString, QString> fields{{"A1", "Imobiliária Sol"}, {"A12", "Florianópolis"}, {"Q4", "Casa da Praia"},
                                      {"Q5", "__/__/____"},      {"Q7", "15/03/____"},      {"Q29", "250000,00"},
                                      {"Q92", "___.___.___-__"}, {"q101", "Maria"},         {"Q91", "José"}};
    // A name missing from the map gives a null text. The map is captured by reference, so the
    // changes to Q91 further down reach the later calls.
    auto field = [&](const QString& n) { return fields.count(n) ? fields.at(n) : QString(); };
    const QDate day(2024, 3, 5);

    auto row = optionDocumentRow(texts, field, QString::fromUtf8("Florianópolis"), day);
    ASSERT_TRUE(row);
    std::map<QString, platform::db::Value> byName(row->begin(), row->end());
    EXPECT_EQ(byName.at("A20"), "T0");
    EXPECT_EQ(byName.at("A1"), "T3");
    EXPECT_EQ(byName.at("A10"), "T12");
    EXPECT_EQ(byName.at("nome"), "Imobiliária Sol");
    EXPECT_EQ(byName.at("CIDADEX"), "Florianópolis");
    EXPECT_EQ(byName.at("Q29"), "250000,00");
    EXPECT_EQ(byName.count("Q5"), 0u);                // only its empty mask: left NULL
    EXPECT_EQ(byName.at("Q7"), "15/03/____");         // typed in part: as shown
    EXPECT_EQ(byName.at("Q92"), "___.___.___-__");    // a tax number always as shown
    EXPECT_EQ(byName.at("q101"), "Maria");
    EXPECT_EQ(byName.at("CIDADE"), "Florianópolis, 05/03/2024");
    // This check runs one way: the row may name known columns only, but need not fill all of them.
    for (const auto& [col, v] : *row) EXPECT_TRUE(optionDocumentColumns().contains(col)) << col.toStdString();

    // No first owner: no place-and-date line, even with the city known.
    fields["Q91"] = "";
    row = optionDocumentRow(texts, field, QString("X"), day);
    ASSERT_TRUE(row);
    for (const auto& [col, v] : *row) EXPECT_NE(col, "CIDADE");
    // A first owner and no agency record: the line cannot be written.
    fields["Q91"] = "José";
    EXPECT_FALSE(optionDocumentRow(texts, field, std::nullopt, day));
}
