/*
 * Fills C15.Mdb and Cada.Mdb with known rows and checks the person sheet cada.rpt, first by
 * running the report directly to a PDF and then through the print button of the register window.
 * Both paths are judged by the rendered page text, which must hold the chosen person and nothing
 * of the second one.
 */
#include "WindowTest.h"

#include "people/clientes.h"
#include "platform/report/ReportControl.h"

#include <QFileInfo>

namespace {

class CadaReportTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The sheet's heading is read from this row: no other row planted here holds IMOBILIÁRIA
        // MODELO, which the page must show.
        exec("C15.Mdb", "INSERT INTO C15 (NOME, FONE, CIDADE, UF) VALUES ('IMOBILIÁRIA MODELO', '(11)3000-0000', 'SÃO PAULO', 'SP')");
        exec("Cada.Mdb", "INSERT INTO CADA (codigo, DATA, A1, A2, A3, A5, A19, A25, A26, A27) VALUES "
                         "('00007', '14/12/2024', 'FIADOR', 'Joana D''Arc', '111.444.777-35', 'Rua das Flores, 10', "
                         "'1412', 'joana@exemplo.com', 'Primeira linha\nSegunda linha', 'ATIVO')");
        // A second person makes a missing or ignored selection visible, since the page would then
        // carry this name too.
        exec("Cada.Mdb", "INSERT INTO CADA (codigo, A2) VALUES ('00008', 'OUTRA PESSOA')");
    }
};

TEST_F(CadaReportTest, ThePersonSheetRendersOnePersonToPdf)
{
    platform::report::ReportControl report;
    report.dataFile = "Cada.Mdb";
    // Limits the report to the row whose code is 00007.
    report.selection.conditions.push_back({"CADA", "CODIGO", "00007"});
    report.reportFile = "cada.rpt";
    report.destination = platform::report::Destination::Pdf;
    report.pdfPath = folder() + "/cada.pdf";
    ASSERT_TRUE(report.run()) << report.lastError().toStdString();
    EXPECT_GT(QFileInfo(report.pdfPath).size(), 0);
    ASSERT_EQ(report.pageCount(), 1);
    const QString page = report.renderedPages()[0].join('\n');
    for (const char* expected : {"IMOBILIÁRIA MODELO", "FICHA CADASTRAL DE CLIENTE", "00007", "14/12/2024", "FIADOR",
                                 "Joana D'Arc", "111.444.777-35", "Rua das Flores, 10", "joana@exemplo.com",
                                 "Primeira linha", "Segunda linha"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("OUTRA PESSOA"));
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(CadaReportTest, PrintingFromTheRegisterShowsTheStoredPerson)
{
    auto& w = forms().show<people::clientes>();
    doubleClickListed(&w, 0, "DBGrid1");   // the list is in name order: Joana first
    ASSERT_EQ(text(&w, "CODIGO"), "00007");
    // The list of runs belongs to the class, not to one report, so it is emptied for the count
    // below to cover this click alone.
    platform::report::ReportControl::clearRuns();
    click(&w, "SSCommand7");
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(" / ").toStdString();
    const auto& runs = platform::report::ReportControl::runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].reportFile, "cada.rpt");
    ASSERT_EQ(runs[0].pages.size(), 1u);
    EXPECT_TRUE(runs[0].pages[0].join('\n').contains("Joana D'Arc"));
    EXPECT_FALSE(runs[0].pages[0].join('\n').contains("OUTRA PESSOA"));
}

} // namespace
