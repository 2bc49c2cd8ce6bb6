/*
 * Renders the two proposal templates and the relapro.rpt listing to PDF files, and prints the text
 * of their pages to standard output for reading. The assertions check that each run succeeds.
 */
#include "SalesFixture.h"

#include "platform/report/ReportControl.h"

using platform::report::Destination;
using platform::report::ReportControl;

TEST_F(SalesTest, RenderTemplatesToPdf)
{
    proposal({});
    proposal({{"P1", "0002"}, {"P5", "12/03/2025"}, {"P72", "Bruno Alves"}, {"P6", "Outro Comprador"}});
    for (const char* t : {"PROPO.rpt", "PROPOFP.rpt"}) {
        ReportControl r;
        r.dataFile = sales::kProposalFile;
        // Two proposals are stored, and this condition picks the one numbered 0001.
        r.selection.conditions.push_back({"PROPO", "P1", "0001"});
        r.reportFile = t;
        r.destination = Destination::Pdf;
        // The template's full name stays in the path, giving PROPO.rpt.pdf and PROPOFP.rpt.pdf, so
        // neither overwrites the other.
        r.pdfPath = QString("/tmp/i17/%1.pdf").arg(t);
        ASSERT_TRUE(r.run()) << r.lastError().toStdString();
        for (const auto& p : r.renderedPages()) std::cout << p.join('\n').toStdString() << "\n-----\n";
    }
    // The third row has empty amounts, and its date falls between the other two.
    exec("Rela3.Mdb", "INSERT INTO Rela3 (D2, D4, DI, DF, V1, V2, V3, V4, D7, D8) VALUES "
                      "('10/03/2025','0001','01/03/2025','31/03/2025','450000','27000','8100','16200','Renata Lima','João'),"
                      "('12/03/2025','0002','01/03/2025','31/03/2025','300000','18000','5400','12600','Bruno Alves','Outro'),"
                      "('11/03/2025','0003','01/03/2025','31/03/2025','','','','','Renata Lima','Mais um')");
    // A fresh control carries no selection over from the proposals.
    ReportControl r;
    r.dataFile = "Rela3.Mdb";
    r.reportFile = "relapro.rpt";
    r.destination = Destination::Pdf;
    r.pdfPath = "/tmp/i17/relapro.pdf";
    ASSERT_TRUE(r.run()) << r.lastError().toStdString();
    for (const auto& p : r.renderedPages()) std::cout << p.join('\n').toStdString() << "\n-----\n";
}
