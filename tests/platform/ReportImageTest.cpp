// Pictures in documents and the values read from another file for each row.
#include "WindowTest.h"

#include "platform/report/ReportControl.h"
#include "platform/report/Template.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace platform;
using namespace platform::report;

// Builds reports from small SQLite files in the test folder and checks what a look-up into a
// second file gives each row: a value for text and a picture file name. SetUp stores the data and
// the pictures, each test writes its own template over casa.rpt, and ReportControl turns template
// and data into a Document. The checks read its page text and drawing operations, and finally the
// PDF bytes.
class ReportImageTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        exec("casas.mdb", "CREATE TABLE CASA (CODIGO TEXT, NOME TEXT)");
        exec("casas.mdb", "INSERT INTO CASA VALUES ('0001', 'Azul'), ('0002', 'Verde'), ('0003', 'Rosa')");
        exec("fotos.mdb", "CREATE TABLE F (codigo TEXT, N TEXT, ARQ TEXT)");
        // Photo 10 was stored first; the numbers decide which comes first, as numbers.
        exec("fotos.mdb", "INSERT INTO F VALUES ('0001', '10', 'a10.jpg'), ('0001', '2', 'a2.jpg'), "
                          "('0002', '1', '../casas.mdb'), ('0003', '1', 'falta.jpg')");
        // QImage::save does not create directories, so the folder must exist before the pictures
        // are written.
        QDir(folder()).mkpath("Fotos");
        QImage img(80, 40, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(folder() + "/Fotos/a2.jpg", "JPG"));
        ASSERT_TRUE(img.save(folder() + "/Fotos/a10.jpg", "JPG"));
    }
    void writeTemplate(const QByteArray& json)
    {
        // WriteOnly truncates, so a second call replaces the template; f closes on return, leaving
        // the file complete for build().
        QFile f(folder() + "/casa.rpt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }
    static int images(const Document& d, int page)
    {
        int n = 0;
        for (const Op& op : d.pages[size_t(page)].ops) n += op.kind == Op::Image;
        return n;
    }
};

TEST_F(ReportImageTest, EachRowShowsThePictureItsLookUpNames)
{
    // "match" pairs column codigo of F with field CODIGO of the current CASA row. House 0001
    // matches N 10 and 2: as numbers 2 comes first and gives a2.jpg, while as text "10" would win.
    // The doubled bracket prints as a single one.
    writeTemplate(R"({"table": "CASA", "layout": "document", "footer": false,
        "lookups": [{"name": "FOTO", "file": "fotos.mdb", "table": "F", "column": "ARQ",
                     "match": {"codigo": "CODIGO"}, "order": [{"field": "N", "type": "number"}]}],
        "items": [{"type": "text", "x": 0, "y": 0, "text": "{CODIGO} {NOME} [[{FOTO}]"},
                  {"type": "image", "x": 0, "y": 10, "width": 60, "height": 40, "folder": "Fotos", "file": "{FOTO}"}]})");
    ReportControl rc;
    rc.dataFile = "casas.mdb";
    rc.reportFile = "casa.rpt";
    const auto doc = rc.build();
    ASSERT_TRUE(doc) << rc.lastError().toStdString();
    // One page for each CASA row; the checks below index pages 0 to 2, so a wrong count must stop
    // here.
    ASSERT_EQ(doc->pageCount(), 3);
    EXPECT_EQ(doc->pageText(0), QStringList{"0001 Azul [a2.jpg]"});
    EXPECT_EQ(images(*doc, 0), 1);
    // Fitted into 60 x 40 mm with its 2:1 proportions kept.
    for (const Op& op : doc->pages[0].ops)
        if (op.kind == Op::Image) {
            EXPECT_EQ(op.image.size(), QSize(80, 40));
            // The scale is the smaller of 60/80 and 40/40, 0.75, so the width limits and the drawn
            // height would be 30.
            EXPECT_DOUBLE_EQ(op.w, 60);
        }
    EXPECT_EQ(doc->pageText(1), QStringList{"0002 Verde [../casas.mdb]"});
    EXPECT_EQ(images(*doc, 1), 0);   // a stored path never leaves the folder
    EXPECT_EQ(images(*doc, 2), 0);   // a missing picture leaves the area empty

    // The picture reaches the PDF.
    rc.selection.conditions.push_back({"CASA", "CODIGO", "0001"});
    rc.destination = Destination::Pdf;
    rc.pdfPath = folder() + "/casa.pdf";
    ASSERT_TRUE(rc.run());
    QFile pdf(rc.pdfPath);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // An image's dictionary stays uncompressed in a PDF, so its subtype can be found in the raw
    // bytes.
    EXPECT_TRUE(pdf.readAll().contains("/Subtype /Image"));
}

TEST_F(ReportImageTest, LookUpsAreCheckedAndAMissingFileReadsEmpty)
{
    writeTemplate(R"({"table": "CASA", "layout": "document",
        "lookups": [{"name": "FOTO", "file": "nenhum.mdb", "table": "F", "column": "ARQ", "match": {"codigo": "CODIGO"}}],
        "items": [{"type": "text", "x": 0, "y": 0, "text": "{NOME}[[{FOTO}]"}]})");
    ReportControl rc;
    rc.dataFile = "casas.mdb";
    rc.reportFile = "casa.rpt";
    auto doc = rc.build();
    ASSERT_TRUE(doc) << rc.lastError().toStdString();
    // The literal brackets make the empty value visible, and value(0) gives an empty string if the
    // page has no text.
    EXPECT_EQ(doc->pageText(0).value(0), "Azul[]");

    writeTemplate(R"({"table": "CASA", "layout": "document",
        "lookups": [{"name": "FOTO", "file": "fotos.mdb", "table": "F", "column": "NADA", "match": {"codigo": "CODIGO"}}],
        "items": [{"type": "text", "x": 0, "y": 0, "text": "{FOTO}"}]})");
    // Here the file and table exist but the column does not, which fails the build instead of
    // reading empty.
    EXPECT_FALSE(rc.build());
    EXPECT_TRUE(rc.lastError().contains("NADA"));
    // A look-up matched on a field the data table lacks is refused like any other field.
    EXPECT_THROW(parseTemplate(R"({"lookups": [{"name": "X", "file": "f.mdb", "table": "F", "column": "C"}]})"),
                 TemplateError);
}
