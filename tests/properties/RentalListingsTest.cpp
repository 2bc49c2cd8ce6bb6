// The rental print menu's four listings rendered from stored properties.
#include "WindowTest.h"

#include "platform/report/ReportControl.h"
#include "properties/rental/RentalRules.h"

#include <QFileInfo>

namespace {

using platform::report::ReportControl;

// Stores one agency and three properties, prints a rental listing to PDF through ReportControl and
// checks the text that came out on its pages. SetUp fills C15.Mdb and IMO2.Mdb before a test runs.
// The test then calls render with a menu choice, which takes the template and selection from
// listingFor, runs the report and hands back the printed lines. Rows are picked out of those lines
// by their leading text, so the expected counts and orders rest on the three properties stored in
// SetUp.
class RentalListingsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        exec("C15.Mdb", "INSERT INTO C15 (NOME, FONE, CIDADE, UF) VALUES (?, '(11)3000-0000', ?, 'SP')",
             {QString::fromUtf8("IMOBILIÁRIA MODELO"), QString::fromUtf8("SÃO PAULO")});
        // The codes go in as 0002, 0001, 0010, so a listing in code order cannot come from the
        // order of storing. The rents are written in three ways, "1500", "980,5" and "2.300,00",
        // while the listing prints one form.
        property({{"CODIGO", "0002"}, {"Q3", "APARTAMENTO"}, {"Q8", "Rua B, 20"}, {"Q9", "Centro"},
                  {"Q37", "LOCADO"}, {"Q29", "1500"}, {"Q91", "Carlos Dias"}, {"Q92", "111.444.777-35"},
                  {"L1", "Ana Lima"}, {"L2", "222.333.444-05"}, {"Q207", "01/02/2024"}, {"Q208", "31/01/2025"}});
        // There is no L1 here, so this property must give no line in the tenants' listing. Its
        // owner also owns 0010, which makes the order within one name visible.
        property({{"CODIGO", "0001"}, {"Q3", "CASA"}, {"Q8", "Rua A, 10"}, {"Q9", "Jardim"}, {"Q37", "LIVRE"},
                  {"Q29", "980,5"}, {"Q91", "Bruna Reis"}, {"Q101", QString::fromUtf8("José D'Ávila")}});
        property({{"CODIGO", "0010"}, {"Q3", "SALA"}, {"Q8", "Av. C, 300"}, {"Q37", "LOCADO"},
                  {"Q29", "2.300,00"}, {"Q91", "Bruna Reis"}, {"L1", "Bento Alves"}, {"L25", "SEM FIADOR"}});
    }
    void property(const std::vector<std::pair<QString, QString>>& values)
    {
        QStringList cols, marks;
        platform::db::Params params;
        // Columns, marks and parameters grow together, so the nth "?" takes the nth value. Values
        // are bound, not pasted into the SQL, which is why "José D'Ávila" needs no escaping.
        // Columns that are not named stay out of the insert.
        for (const auto& [c, v] : values) {
            cols << c;
            marks << "?";
            params.push_back(v);
        }
        exec("IMO2.Mdb", "INSERT INTO IMO (" + cols.join(',') + ") VALUES (" + marks.join(',') + ")", params);
    }
    // Renders a listing to PDF and returns its pages' text, one line per printed line.
    QStringList render(int choice, const QString& situation = QString())
    {
        const auto listing = properties::rental::listingFor(choice, situation);
        ReportControl report;
        report.dataFile = "IMO2.Mdb";
        report.selection = listing.selection;
        report.reportFile = listing.reportFile;
        report.destination = platform::report::Destination::Pdf;
        // The name carries the choice, so listings of different choices do not overwrite one
        // another within a test; a second render of the same choice reuses its path.
        report.pdfPath = folder() + QString("/loca%1.pdf").arg(choice);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a failed run the lines printed so far are still returned.
        EXPECT_TRUE(report.run()) << report.lastError().toStdString();
        EXPECT_GT(QFileInfo(report.pdfPath).size(), 0);
        QStringList lines;
        // Appending one page's list to another drops the page breaks, so callers search the
        // listing as a whole.
        for (const auto& page : report.renderedPages()) lines << page;
        return lines;
    }
    // The lines that hold `needle`, in page order.
    static QStringList linesWith(const QStringList& lines, const QString& needle)
    {
        return lines.filter(needle);
    }
};

TEST_F(RentalListingsTest, PropertiesAreListedByCodeWithACount)
{
    const QStringList lines = render(1);
    const QString page = lines.join('\n');
    EXPECT_TRUE(page.contains(QString::fromUtf8("IMOBILIÁRIA MODELO")));
    EXPECT_TRUE(page.contains(QString::fromUtf8("LISTA DE IMÓVEIS CADASTRADOS")));
    // A property row is known by a code from 0000 to 0099 followed by " |"; headings and the total
    // line do not match.
    const QStringList rows = lines.filter(QRegularExpression("^00\\d\\d \\|"));
    ASSERT_EQ(rows.size(), 3) << page.toStdString();
    EXPECT_TRUE(rows[0].startsWith("0001 | CASA | Rua A, 10"));
    // Stored as "1500", printed with the thousands dot and two decimals.
    EXPECT_TRUE(rows[1].contains("1.500,00"));
    EXPECT_TRUE(rows[2].startsWith("0010"));
    EXPECT_TRUE(rows[2].contains("2.300,00"));
    EXPECT_TRUE(page.contains(QString::fromUtf8("Total de imóveis: 3")));
}

TEST_F(RentalListingsTest, TheSituationListingHoldsThatSituationOnly)
{
    const QStringList lines = render(2, "locado");   // letter case does not count
    const QString page = lines.join('\n');
    EXPECT_TRUE(page.contains("Situação: LOCADO")) << page.toStdString();
    // 0002 and 0010 are LOCADO, 0001 is LIVRE.
    EXPECT_EQ(lines.filter(QRegularExpression("^00\\d\\d \\|")).size(), 2);
    EXPECT_FALSE(page.contains("Rua A, 10"));
    EXPECT_TRUE(page.contains("Ana Lima"));
    EXPECT_TRUE(page.contains(QString::fromUtf8("Total de imóveis: 2")));

    // No property is VENDIDO. The report must still succeed and print a page with a zero total,
    // since render expects a good run and a non-empty file.
    const QString none = render(2, "VENDIDO").join('\n');
    EXPECT_FALSE(none.contains("Rua"));
    EXPECT_TRUE(none.contains(QString::fromUtf8("Total de imóveis: 0")));
}

TEST_F(RentalListingsTest, OwnersAndTenantsAreListedByName)
{
    const QStringList owners = render(3);
    // The listing has a row per property, not per owner: Bruna's two and Carlos's one make 3.
    // Names come in order, and Bruna's rows follow their codes, 0001 before 0010.
    const QStringList ownerRows = owners.filter(QRegularExpression("^(Bruna|Carlos)"));
    ASSERT_EQ(ownerRows.size(), 3) << owners.join('\n').toStdString();
    EXPECT_TRUE(ownerRows[0].contains("0001 - Rua A, 10"));
    EXPECT_TRUE(ownerRows[0].contains(QString::fromUtf8("José D'Ávila")));
    EXPECT_TRUE(ownerRows[1].contains("0010 - Av. C, 300"));
    EXPECT_TRUE(ownerRows[2].startsWith("Carlos Dias | 111.444.777-35"));

    const QStringList tenants = render(4);
    // Three properties, but 0001 has no tenant, so two rows remain and the total at the end says
    // 2.
    const QStringList tenantRows = tenants.filter(QRegularExpression("^(Ana|Bento)"));
    ASSERT_EQ(tenantRows.size(), 2) << tenants.join('\n').toStdString();
    EXPECT_TRUE(tenantRows[0].startsWith("Ana Lima | 222.333.444-05"));
    EXPECT_TRUE(tenantRows[0].contains("01/02/2024 | 31/01/2025"));
    EXPECT_TRUE(tenantRows[1].contains("SEM FIADOR"));
    EXPECT_TRUE(tenants.join('\n').contains(QString::fromUtf8("Total de locatários: 2")));
}

} // namespace
