// The sale register's print menu through its window: the agency refresh, the six printouts and
// the option-of-sale document taken from the register's screen.
#include "SaleFixture.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/Pointer.h"
#include "properties/print/Impe.h"

using platform::report::ReportControl;
using properties::CDIMO;
using properties::Impe;

// The tests work through the windows: registerOn shows a stored property, openMenu opens the print
// menu on it, choose prints, and lastRun or the stored rows tell what came out. The three
// properties differ in Q2, Q3 and Q83 so that the lists select different rows.
class SalePrintMenuTest : public SaleTest {
protected:
    void SetUp() override
    {
        SaleTest::SetUp();
        // Emptied first, so that the row inserted next is the one agency the refresh can copy.
        exec("C15.Mdb", "DELETE FROM C15");
        exec("C15.Mdb", "INSERT INTO C15 (NOME, FONE, CIDADE, CEP, COMP) VALUES ('Imobiliária Sol', '3222-1000', "
                        "'Florianópolis', '88015700', '1234-J')");
        // A1 starts as "Velha", an outdated agency name, so a refresh that did not run would show.
        addProperty("0001", {{"Q2", "RESIDENCIAL"}, {"Q3", "CASA"}, {"Q4", "Casa"}, {"Q83", "SIM"}, {"A1", "Velha"}});
        addProperty("0002", {{"Q2", "D'ÁGUA"}, {"Q3", "LOTE"}, {"Q4", "Lote"}, {"Q83", "NÃO"}});
        // "sim" in small letters must still count for the selection on 'SIM'.
        addProperty("0003", {{"Q2", "RESIDENCIAL"}, {"Q3", "APTO"}, {"Q4", "Apto"}, {"Q83", "sim"}});
    }
    // A short code will do: "1" followed by Enter shows the property stored as 0001, as the
    // formulas below confirm.
    CDIMO& registerOn(const QString& code)
    {
        auto& reg = openRegister();
        typeCode(&reg, code);
        key(&reg, "", Qt::Key_Return);
        return reg;
    }
    // The reference holds while the menu stays loaded; once a choice has closed it, call this
    // again.
    Impe& openMenu(CDIMO& reg)
    {
        click(&reg, "SSCommand7");
        auto* menu = static_cast<Impe*>(forms().loaded("Impe"));
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // Both windows have an SSCommand7: the register's opens the menu, the menu's prints. The
    // window passed to click decides which is meant.
    void choose(Impe& m, int i)
    {
        m.Combo1->setCurrentIndex(i);
        click(&m, "SSCommand7");
    }
    // Needs at least one run, since back() on an empty list is undefined; check runs() first where
    // a print may not have happened.
    const platform::report::ReportRun& lastRun() { return ReportControl::runs().back(); }
};

TEST_F(SalePrintMenuTest, OpensOnTheSheetAndEnterPrintsIt)
{
    auto& reg = registerOn("1");
    auto& m = openMenu(reg);
    EXPECT_EQ(m.Combo1->currentText(), QString::fromUtf8("FICHA DESCRITIVA DE IMÓVEL."));
    EXPECT_EQ(m.Combo1->count(), 6);
    EXPECT_TRUE(hasFocus(&m, "Combo1"));
    EXPECT_FALSE(platform::ui::Pointer::isBusy());
    // The first Enter moves from the list to the print button and the second prints. The count of
    // exactly one run below shows that the first printed nothing.
    key(&m, "Combo1", Qt::Key_Return);
    settle();
    EXPECT_TRUE(hasFocus(&m, "SSCommand7"));
    key(&m, "SSCommand7", Qt::Key_Return);
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(lastRun().reportFile, "IMOFP.rpt");
    EXPECT_EQ(lastRun().formula, "{IMO.CODIGO} = '0001'");
    EXPECT_TRUE(lastRun().ok);
    // The row was stored with "Velha", so this name on the sheet means the agency copy was
    // refreshed before printing.
    EXPECT_TRUE(lastRun().pages.at(0).join('\n').contains("Imobiliária Sol"));
    EXPECT_TRUE(forms().isLoaded("Impe"));   // several printouts in a row
}

TEST_F(SalePrintMenuTest, EachChoicePrintsItsTemplateOverTheStoredRows)
{
    auto& reg = registerOn("2");
    auto& m = openMenu(reg);
    // Property 0002, a LOTE, gets LIMOFP.rpt from choice 0, where 0001, a CASA, got IMOFP.rpt.
    // Choice 2 lists all three rows; choice 3 lists 0001 and 0003. Choices 4 and 5 select by the
    // shown classification, its quote doubled inside the formula: D'ÁGUA becomes 'D''ÁGUA'. Choice
    // 1 has a test of its own.
    const struct {
        int choice;
        QString report, formula;
        int listed;   // property rows printed (-1: not counted)
        QString title = {};   // the list's title line, when checked
    } cases[] = {
        {0, "LIMOFP.rpt", "{IMO.CODIGO} = '0002'", -1},
        {2, "IMO1.rpt", "", 3, "RELAÇÃO DE IMÓVEIS À VENDA"},
        // The site selection says so: the same list, titled as the selection it is.
        {3, "IMO1.rpt", "{IMO.Q83} = 'SIM'", 2, "RELAÇÃO DE IMÓVEIS À VENDA ANUNCIADOS NO SITE"},
        {4, "IMO2.rpt", "{IMO.Q2} = 'D''ÁGUA'", 1},
        {5, "IMO2X.rpt", "{IMO.Q2} = 'D''ÁGUA'", 1},
    };
    for (const auto& c : cases) {
        choose(m, c.choice);
        ASSERT_FALSE(ReportControl::runs().empty());
        EXPECT_EQ(lastRun().dataFile, "IMO.MDB");
        EXPECT_EQ(lastRun().reportFile, c.report);
        EXPECT_EQ(lastRun().formula, c.formula);
        EXPECT_TRUE(lastRun().ok) << c.report.toStdString();
        if (c.listed >= 0) {
            const QString page = lastRun().pages.at(0).join('\n');
            // One row reads "Total: 1 imóvel", three read "Total: 3 imóveis".
            const QString total = QString("Total: %1 %2").arg(c.listed).arg(c.listed == 1 ? "imóvel" : "imóveis");
            EXPECT_TRUE(page.contains(total)) << page.toStdString();
        }
        if (!c.title.isEmpty()) {
            // The page is a list of lines here, not joined text, so a whole line must equal the
            // title. The plain title therefore cannot pass on the longer one that ends in
            // "ANUNCIADOS NO SITE".
            EXPECT_TRUE(lastRun().pages.at(0).contains(c.title)) << c.report.toStdString();
        }
    }
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(SalePrintMenuTest, EveryPrintRefreshesTheAgencyCopyOfTheShownRow)
{
    auto& reg = registerOn("1");
    // Emptied on the screen but not saved: the choice goes by the box, not by the stored
    // "RESIDENCIAL".
    setValue(&reg, "Q2", "");   // a classification list then has nothing to list
    auto& m = openMenu(reg);
    choose(m, 4);
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Antes da impressão, selecione a classificação na tela de cadastro.")});
    EXPECT_FALSE(forms().isLoaded("Impe"));
    EXPECT_TRUE(ReportControl::runs().empty());
    // The refresh ran first all the same.
    const auto row = select("IMO.Mdb", "SELECT A1, A4, A14, A10 FROM IMO WHERE CODIGO = '0001'").front();
    EXPECT_EQ(row.text("A1"), "Imobiliária Sol");
    EXPECT_EQ(row.text("A4"), "3222-1000");
    EXPECT_EQ(row.text("A14"), "88015700");
    EXPECT_EQ(row.text("A10"), "1234-J");
    // The refresh writes the agency's columns and leaves the emptied box out of the stored row.
    EXPECT_EQ(select("IMO.Mdb", "SELECT Q2 FROM IMO WHERE CODIGO = '0001'").front().text("Q2"), "RESIDENCIAL");

    // A new code, not stored: nothing is written and the sheet comes out empty.
    click(&reg, "SSCommand2");
    const QString fresh = text(&reg, "Q1");
    // The refused list closed the first menu, so a new one is opened.
    auto& again = openMenu(reg);
    choose(again, 0);
    EXPECT_EQ(rows("IMO.Mdb", "IMO", "CODIGO = ?", {fresh}), 0);
    EXPECT_EQ(lastRun().formula, "{IMO.CODIGO} = '" + fresh + "'");
    EXPECT_FALSE(lastRun().pages.at(0).join('\n').contains("Imobiliária Sol"));
}

TEST_F(SalePrintMenuTest, TheOptionDocumentIsTheRegisterAsItStands)
{
    // Changed from its initial text, so that finding it in the document proves it was read from
    // COP at printing.
    exec("COP.MDB", "UPDATE COP SET A21 = 'Texto alterado'");
    auto& reg = registerOn("1");
    setValue(&reg, "Q8", "Rua digitada, 10");           // typed, not saved
    setValue(&reg, "Q91", QString::fromUtf8("José da Silva"));
    setValue(&reg, "Q92", "11144477735");
    setValue(&reg, "Q5", "1503");                        // a date typed in part
    setValue(&reg, "Q29", "250000,5");
    auto& m = openMenu(reg);
    choose(m, 1);
    choose(m, 1);                                        // two printouts leave one row
    EXPECT_EQ(lastRun().dataFile, "CPIMP.MDB");
    EXPECT_EQ(lastRun().reportFile, "CPIMP.rpt");
    EXPECT_EQ(lastRun().formula, "");
    // The second printout replaces the row of the first instead of adding to it.
    ASSERT_EQ(rows("CPIMP.MDB", "CPIMP"), 1);
    const auto r = select("CPIMP.MDB", "SELECT * FROM CPIMP").front();
    EXPECT_EQ(r.text("Q8"), "Rua digitada, 10");
    EXPECT_EQ(r.text("A21"), "Texto alterado");
    EXPECT_EQ(r.text("nome"), "Imobiliária Sol");
    EXPECT_EQ(r.text("CIDADEX"), "Florianópolis");
    EXPECT_EQ(r.text("CIDADE"), "Florianópolis, " + today());
    // Dates and CPFs go into the document with their mask, blanks shown as underscores: "1503"
    // gives "15/03/____". An empty date becomes NULL, while an empty CPF keeps its bare mask, as
    // Q102 shows.
    EXPECT_EQ(r.text("Q5"), "15/03/____");
    EXPECT_TRUE(r.isNull("Q7"));                         // left empty: not set
    EXPECT_EQ(r.text("Q92"), "111.444.777-35");
    EXPECT_EQ(r.text("Q102"), "___.___.___-__");
    // The amount is stored as typed; the report formats it, hence 250.000,50 on the page.
    EXPECT_EQ(r.text("Q29"), "250000,5");
    const QString page = lastRun().pages.at(0).join('\n');
    EXPECT_TRUE(page.contains("Texto alterado")) << page.toStdString();
    EXPECT_TRUE(page.contains("250.000,50"));
    // The register's boxes read as before.
    EXPECT_EQ(text(&reg, "Q5"), "1503");
    // Reading the masked text for the document must not leave the mask characters in the
    // register's own values.
    EXPECT_EQ(text(&reg, "Q92"), "11144477735");
}

TEST_F(SalePrintMenuTest, TheSelectButtonChoosesTheProgramsPrinter)
{
    auto& reg = registerOn("1");
    auto& m = openMenu(reg);
    // The answer is set before the click, because the click is what asks for the printer.
    dialogs().answerPrinterName(QString("Laser da recepção"));
    click(&m, "SSCommand1");
    EXPECT_EQ(platform::report::chosenPrinter(), QString::fromUtf8("Laser da recepção"));
    // The choice belongs to the whole program, not to the menu, so it is cleared here to keep it
    // from later tests.
    platform::report::setChosenPrinter(QString());
    click(&m, "SSCommand5");
    EXPECT_FALSE(forms().isLoaded("Impe"));
    EXPECT_TRUE(forms().isLoaded("CDIMO"));
}

TEST_F(SalePrintMenuTest, ALockedRowStopsThePrintAndKeepsTheMenuOpen)
{
    auto& reg = registerOn("1");
    auto& m = openMenu(reg);
    // A short wait, so that the blocked write gives up quickly.
    platform::db::Database::setBusyTimeout(100);
    auto other = platform::db::Database::open("IMO.Mdb");
    // The transaction must stay in a named variable: it holds the lock from a second connection
    // until the test ends. The menu was opened before it, so the print is what meets the lock.
    auto held = other.transaction();
    // This list needs nothing from the shown property, yet it fails too, because the agency
    // refresh comes before any printout.
    choose(m, 2);
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts().first().startsWith(QString::fromUtf8("Operação não realizada.")));
    EXPECT_TRUE(ReportControl::runs().empty());
    // Unlike the missing classification, which closes the menu, a failed refresh leaves it open
    // for another try.
    EXPECT_TRUE(forms().isLoaded("Impe"));
}
