// Every template in templates/ (and each sample template of tests/templates/) rendered from
// its fixtures and compared, page by page, with the expected text: tests/templates/<case>.json
// and <case>.txt. A case is one fixture and one expected text; a fixture names its template
// with "template" when the case is not named after it ("R5_vazio" prints R5.rpt over no rows).
#include "TemplateFixture.h"
#include "WindowTest.h"

#include "platform/report/ReportControl.h"
#include "platform/report/Renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <map>

using namespace platform;

namespace {

const QString kExpected = templatecase::folder();

std::vector<std::string> caseNames()
{
    std::vector<std::string> out;
    for (const QString& f : QDir(kExpected).entryList({"*.json"}, QDir::Files, QDir::Name))
        out.push_back(QFileInfo(f).completeBaseName().toStdString());
    return out;
}

QString pagesText(const std::vector<QStringList>& pages)
{
    QString out;
    for (size_t i = 0; i < pages.size(); ++i)
        out += QString("--- página %1 ---\n").arg(i + 1) + pages[i].join('\n') + '\n';
    return out;
}

// Renders a template from its fixture, after `longer` (column -> text) replaced those columns
// of the data file's rows; the pages' text, or the failure.
std::vector<QStringList> renderFixture(const QString& name, const QString& folder,
                                       const std::map<QString, QString>& longer = {})
{
    EXPECT_FALSE(templatecase::fixture(name).isEmpty())
        << "a template needs its fixture: tests/templates/" << name.toStdString() << ".json";
    std::map<QString, std::optional<QString>> changes;
    for (const auto& [column, text] : longer) changes[column] = text;
    // ZAV_TEMPLATE_PDFS=<folder> keeps the PDFs there, to look at the pages.
    const QString keep = qEnvironmentVariable("ZAV_TEMPLATE_PDFS");
    report::ReportControl rc;
    templatecase::prepare(name, rc, (keep.isEmpty() ? folder : keep) + "/" + name + (longer.empty() ? "" : "-longest") + ".pdf",
                          changes);
    EXPECT_TRUE(rc.run()) << rc.lastError().toStdString();
    EXPECT_GT(QFileInfo(rc.pdfPath).size(), 0);
    return rc.renderedPages();
}

// A fixture's pages as laid out, every drawing step with its place.
report::Document layOutFixture(const QString& name, const QString& folder)
{
    report::ReportControl rc;
    templatecase::prepare(name, rc, folder + "/" + name + ".pdf");
    const auto paper = rc.compose();
    EXPECT_TRUE(paper) << name.toStdString() << ": " << rc.lastError().toStdString();
    return paper ? paper->whole() : report::Document{};
}

// The pages' texts of a laid-out document, one line per printed line.
QString documentText(const report::Document& d)
{
    std::vector<QStringList> pages;
    for (int i = 0; i < d.pageCount(); ++i) pages.push_back(d.pageText(i));
    return pagesText(pages);
}

class TemplateTest : public WindowTest, public ::testing::WithParamInterface<std::string> {};
class LongestValuesTest : public WindowTest {};
class FreeFormPapersTest : public WindowTest {};

} // namespace

TEST_P(TemplateTest, RendersItsFixtureAsExpected)
{
    const QString name = QString::fromStdString(GetParam());
    const std::vector<QStringList> pages = renderFixture(name, folder());
    ASSERT_FALSE(HasFailure());
    const QString actual = pagesText(pages);

    QFile expectedFile(kExpected + "/" + name + ".txt");
    if (qEnvironmentVariableIsSet("ZAV_UPDATE_EXPECTED")) {
        ASSERT_TRUE(expectedFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        expectedFile.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly))
        << "no expected text; run with ZAV_UPDATE_EXPECTED=1 and read it:\n" << actual.toStdString();
    EXPECT_EQ(actual, QString::fromUtf8(expectedFile.readAll()));
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateTest, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return info.param; });

// Every template the program ships has a case of its own name.
TEST(TemplateCases, EveryShippedTemplateHasItsCase)
{
    for (const QString& f : QDir(QStringLiteral(ZAV_SOURCE_DIR "/templates")).entryList({"*.rpt"}, QDir::Files)) {
        const QString name = QFileInfo(f).completeBaseName();
        EXPECT_TRUE(QFileInfo::exists(kExpected + "/" + name + ".json")) << "no case for " << f.toStdString();
    }
}

// A sheet or receipt keeps its pages with the longest values its registers hold (a 255-character
// address, the longest situation): what wraps moves down, and nothing is pushed onto a page of
// its own.
TEST_F(LongestValuesTest, DocumentsKeepTheirPagesWithTheLongestValues)
{
    const QString address = QString("Avenida Presidente Juscelino Kubitschek de Oliveira, 1.830, Torre Norte, "
                                    "conjunto 152, Edifício São Luiz Gonzaga, esquina com a Rua Ministro Jesuíno "
                                    "Cardoso, próximo à estação Vila Olímpia da CPTM, portaria 24 horas, Itaim Bibi, "
                                    "São Paulo, SP, Brasil, CEP 04543-000 fundos")
                                .left(255);
    ASSERT_EQ(address.size(), 255);
    const struct {
        const char* name;
        std::map<QString, QString> longer;
    } cases[] = {
        {"IMOFP", {{"Q8", address}, {"Q37", "EM NEGOCIAÇÃO"}, {"Q3", "CASA EM CONDOMÍNIO"}}},
        {"LIMOFP", {{"Q8", address}, {"Q37", "EM NEGOCIAÇÃO"}}},
        {"CPIMP", {{"Q8", address}}},
        {"cada", {{"A5", address}}},
        {"PROPO", {{"P16", address}, {"P31", address}}},
        {"PROPOFP", {{"P16", address}, {"P31", address}}},
        {"loca5", {{"ENDIMOVEL", address}}},
        {"loca6", {{"ENDIMOVEL", address}}},
        {"RECI", {{"R5", address}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t usual = renderFixture(c.name, folder()).size();
        const std::vector<QStringList> pages = renderFixture(c.name, folder(), c.longer);
        EXPECT_EQ(pages.size(), usual) << pagesText(pages).toStdString();
        EXPECT_FALSE(pagesText(pages).contains(QChar(0x2026)));
    }
}

// A receipt's two copies share one sheet, the cut line between them, however long its texts.
TEST_F(FreeFormPapersTest, TwoCopyReceiptsFitOneSheet)
{
    for (const char* name : {"RECI_limites", "loca5_limites", "loca6_limites", "RECI", "loca5_extremos"}) {
        SCOPED_TRACE(name);
        const report::Document d = layOutFixture(name, folder());
        ASSERT_EQ(d.pageCount(), 1) << documentText(d).toStdString();
        const QStringList lines = d.pageText(0);
        const auto at = [&](const QString& s) {
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (lines[i].contains(s)) return i;
            return qsizetype(-1);
        };
        const qsizetype cut = at(QString::fromUtf8("recorte aqui"));
        ASSERT_GE(cut, 0);
        EXPECT_LT(at("RECIBO"), cut);
        EXPECT_GE(lines.mid(cut).indexOf(QRegularExpression("RECIBO.*")), 1);
    }
}

// A part filled in by hand (the client sheet's sections) keeps its heading and labels with its
// values empty; a proposal without broker prints no "Corretor:" heading and no "Total de :".
TEST_F(FreeFormPapersTest, BlanksForHandwritingStayAndEmptyGroupHeadingsGo)
{
    const QString sheet = documentText(layOutFixture("cada_vazio", folder()));
    for (const char* s : {"ENDEREÇO RESIDENCIAL", "Endereço:", "Celular:", "OBSERVAÇÕES"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(s))) << s << "\n" << sheet.toStdString();
    const QString sales = documentText(layOutFixture("relapro_sem_corretor", folder())) + "\n";
    for (const char* s : {"Total de :", "Corretor:\n", "Corretor: |"}) EXPECT_FALSE(sales.contains(s)) << s;
    EXPECT_TRUE(sales.contains("Corretor: Renata Lima")) << sales.toStdString();
}

// A signature block keeps its lines, names and captions on one page: when the texts above push
// it past the page's bottom, it starts the next page whole (no caption opens a page alone).
TEST_F(FreeFormPapersTest, SignatureBlocksStayWhole)
{
    const struct {
        const char* name;
        QStringList together;
    } cases[] = {
        {"CPIMP_obrigacoes", {QString::fromUtf8("FLORIANÓPOLIS, 05/03/2024"), QString::fromUtf8("Proprietário(a)"), "Testemunhas:", "Nome e CPF"}},
        {"CPIMP_limites", {QString::fromUtf8("Proprietário(a)"), "Testemunhas:", "Nome e CPF"}},
        {"PROPO_limites", {"Proponente / ", QString::fromUtf8("Imobiliária"), "Corretor(a)"}},
        {"PROPOFP_limites", {"Recebedor", "Proponente", QString::fromUtf8("Proprietário(a), ciente")}},
        {"IMOFP_limites", {"Declaro ter visitado", "Cliente", "Corretor - "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const report::Document d = layOutFixture(c.name, folder());
        int page = -1;
        for (int p = 0; p < d.pageCount() && page < 0; ++p)
            if (d.pageText(p).join('\n').contains(c.together.front())) page = p;
        ASSERT_GE(page, 0) << documentText(d).toStdString();
        const QString text = d.pageText(page).join('\n');
        for (const QString& s : c.together) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << documentText(d).toStdString();
    }
}
