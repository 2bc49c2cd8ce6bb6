// Every template in templates/ (and each sample template of tests/templates/) rendered from
// its fixtures and compared, page by page, with the expected text: tests/templates/<case>.json
// and <case>.txt. A case is one fixture and one expected text; a fixture names its template
// with "template" when the case is not named after it ("R5_vazio" prints R5.rpt over no rows).
#include "WindowTest.h"

#include "platform/report/ReportControl.h"
#include "platform/report/Renderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <map>

using namespace platform;

namespace {

const QString kExpected = QStringLiteral(ZAV_SOURCE_DIR "/tests/templates");

std::vector<std::string> caseNames()
{
    std::vector<std::string> out;
    for (const QString& f : QDir(kExpected).entryList({"*.json"}, QDir::Files, QDir::Name))
        out.push_back(QFileInfo(f).completeBaseName().toStdString());
    return out;
}

QJsonObject readFixture(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

db::Value jsonValue(const QJsonValue& v)
{
    if (v.isNull()) return std::nullopt;
    return v.toString();
}

// The file's tables hold exactly the fixture's rows.
void fill(const QString& file, const QJsonObject& tables)
{
    auto db = db::Database::open(file);
    auto tx = db.transaction();
    for (auto it = tables.begin(); it != tables.end(); ++it) {
        const QJsonObject t = it.value().toObject();
        QStringList cols, marks;
        for (const auto& c : t.value("columns").toArray()) {
            cols << '"' + c.toString() + '"';
            marks << "?";
        }
        db.exec(QString("CREATE TABLE IF NOT EXISTS \"%1\" (%2)").arg(it.key(), cols.join(" TEXT, ") + " TEXT"));
        db.exec(QString("DELETE FROM \"%1\"").arg(it.key()));
        for (const auto& r : t.value("rows").toArray()) {
            db::Params p;
            for (const auto& v : r.toArray()) p.push_back(jsonValue(v));
            db.exec(QString("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(it.key(), cols.join(", "), marks.join(", ")), p);
        }
    }
    tx.commit();
}

QString pagesText(const std::vector<QStringList>& pages)
{
    QString out;
    for (size_t i = 0; i < pages.size(); ++i)
        out += QString("--- página %1 ---\n").arg(i + 1) + pages[i].join('\n') + '\n';
    return out;
}

// Sets a report up from its fixture, after `longer` (column -> text) replaced those columns of
// the data file's rows.
void prepareFixture(report::ReportControl& rc, const QString& name, const std::map<QString, QString>& longer = {})
{
    const QJsonObject fixture = readFixture(kExpected + "/" + name + ".json");
    EXPECT_FALSE(fixture.isEmpty()) << "a template needs its fixture: tests/templates/" << name.toStdString() << ".json";
    const QString templateFile = fixture.value("template").toString(name + ".rpt");
    const QJsonObject files = fixture.value("files").toObject();
    for (auto it = files.begin(); it != files.end(); ++it) fill(it.key(), it.value().toObject());
    const QString dataFile = fixture.value("dataFile").toString();
    if (!longer.empty()) {
        auto db = db::Database::open(dataFile);
        const QString table = files.value(dataFile).toObject().begin().key();
        for (const auto& [column, text] : longer)
            db.exec(QString("UPDATE \"%1\" SET \"%2\" = ?").arg(table, column), {text});
    }

    rc.dataFile = dataFile;
    rc.reportFile = templateFile;
    rc.today = QDate::fromString(fixture.value("today").toString(), "dd/MM/yyyy");
    for (const auto& c : fixture.value("selection").toArray()) {
        const QJsonObject o = c.toObject();
        rc.selection.conditions.push_back({o.value("table").toString(), o.value("field").toString(),
                                           o.value("value").toString(), o.value("op").toString("=")});
    }
    const QJsonObject parameters = fixture.value("parameters").toObject();
    for (auto it = parameters.begin(); it != parameters.end(); ++it) rc.parameters.set(it.key(), it.value().toString());
}

// Renders a template from its fixture (prepareFixture); the pages' text, or the failure.
std::vector<QStringList> renderFixture(const QString& name, const QString& folder,
                                       const std::map<QString, QString>& longer = {})
{
    report::ReportControl rc;
    prepareFixture(rc, name, longer);
    rc.destination = report::Destination::Pdf;
    // ZAV_TEMPLATE_PDFS=<folder> keeps the PDFs there, to look at the pages.
    const QString keep = qEnvironmentVariable("ZAV_TEMPLATE_PDFS");
    rc.pdfPath = (keep.isEmpty() ? folder : keep) + "/" + name + (longer.empty() ? "" : "-longest") + ".pdf";
    EXPECT_TRUE(rc.run()) << rc.lastError().toStdString();
    EXPECT_GT(QFileInfo(rc.pdfPath).size(), 0);
    return rc.renderedPages();
}

// A fixture's pages as laid out, every drawing step with its place.
report::Document layOutFixture(const QString& name)
{
    report::ReportControl rc;
    prepareFixture(rc, name);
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

// Two texts of one page whose boxes (their lines' height less the leading) cross.
QStringList overlappingTexts(const report::Document& d)
{
    QStringList out;
    constexpr double kLeading = 0.45;   // a line's height holds its spacing below the letters
    for (int p = 0; p < d.pageCount(); ++p) {
        std::vector<const report::Op*> texts;
        for (const report::Op& op : d.pages[size_t(p)].ops)
            if (op.kind == report::Op::Text && !op.text.trimmed().isEmpty()) texts.push_back(&op);
        for (size_t i = 0; i < texts.size(); ++i)
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const report::Op& a = *texts[i];
                const report::Op& b = *texts[j];
                const double ay = a.y + a.drop, by = b.y + b.drop;
                const bool across = a.x < b.x + b.w - 0.05 && b.x < a.x + a.w - 0.05;
                const bool down = ay < by + b.h - kLeading && by < ay + a.h - kLeading;
                if (across && down) out << QString("página %1: \"%2\" / \"%3\"").arg(p + 1).arg(a.text, b.text);
            }
    }
    return out;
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

// The free-form papers with the longest values their registers hold (a 68-character agency,
// 78-character names, amounts of 999.999.999,99) and with every optional field empty: what
// wraps pushes what follows, so no text is drawn over another (a caption under a signature
// line included).
TEST_F(FreeFormPapersTest, NoTextIsDrawnOverAnother)
{
    for (const char* name : {"PROPO_limites", "PROPO_vazio", "PROPOFP_limites", "PROPOFP_vazio", "RECI_limites",
                             "RECI_vazio", "loca5_limites", "loca5_vazio", "loca6_limites", "loca6_vazio",
                             "CPIMP_limites", "CPIMP_vazio", "IMOFP_limites", "IMOFP_vazio", "LIMOFP_limites",
                             "LIMOFP_vazio", "cada_limites", "cada_vazio"}) {
        SCOPED_TRACE(name);
        const report::Document d = layOutFixture(name);
        EXPECT_EQ(overlappingTexts(d), QStringList()) << documentText(d).toStdString();
    }
}

// A receipt's two copies share one sheet, the cut line between them, however long its texts.
TEST_F(FreeFormPapersTest, TwoCopyReceiptsFitOneSheet)
{
    for (const char* name : {"RECI_limites", "loca5_limites", "loca6_limites", "RECI", "loca5_extremos"}) {
        SCOPED_TRACE(name);
        const report::Document d = layOutFixture(name);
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

// A heading or label whose content is empty is left out; a part filled in by hand (the client
// sheet's sections) keeps its heading and labels.
TEST_F(FreeFormPapersTest, EmptyHeadingsAreLeftOutButBlanksStay)
{
    const struct {
        const char* name;
        QStringList absent, present;
    } cases[] = {
        {"loca6_vazio", {QString::fromUtf8("Observações:")}, {"Aluguel"}},
        {"loca5_vazio", {QString::fromUtf8("Observações:"), "Recebido por:"}, {"Aluguel"}},
        {"LIMOFP_vazio", {QString::fromUtf8("DESCRIÇÃO DO IMÓVEL")}, {QString::fromUtf8("LOCALIZAÇÃO")}},
        {"IMOFP_vazio", {"DETALHES", QString::fromUtf8("DESCRIÇÃO DO IMÓVEL")}, {QString::fromUtf8("VALORES E CONDIÇÕES")}},
        {"CPIMP_vazio", {QString::fromUtf8("PROPRIETÁRIO(S)")}, {QString::fromUtf8("IMÓVEL"), "Testemunhas:", "Nome e CPF"}},
        {"PROPO_vazio",
         {QString::fromUtf8("PROPRIETÁRIO(S)"), QString::fromUtf8("Cônjuge / segundo proponente"), QString::fromUtf8("Observação:"),
          "Sinal:"},
         {"PROPONENTE", QString::fromUtf8("PREÇO E CONDIÇÕES")}},
        {"PROPOFP_vazio", {QString::fromUtf8("PROPRIETÁRIO(S)"), "PAGAMENTO DO SINAL"}, {"PROPONENTE(S)"}},
        {"relapro_sem_corretor", {"Total de :", "Corretor:\n"}, {"Corretor: Renata Lima", "Total: 1 proposta(s)"}},
        {"cada_vazio", {}, {QString::fromUtf8("ENDEREÇO RESIDENCIAL"), QString::fromUtf8("Endereço:"), "Celular:", QString::fromUtf8("OBSERVAÇÕES")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = documentText(layOutFixture(c.name)) + "\n";
        for (const QString& s : c.absent) EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : c.present) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
    }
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
        const report::Document d = layOutFixture(c.name);
        int page = -1;
        for (int p = 0; p < d.pageCount() && page < 0; ++p)
            if (d.pageText(p).join('\n').contains(c.together.front())) page = p;
        ASSERT_GE(page, 0) << documentText(d).toStdString();
        const QString text = d.pageText(page).join('\n');
        for (const QString& s : c.together) EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << documentText(d).toStdString();
    }
}
