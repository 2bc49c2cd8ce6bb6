// Every template the program ships, printed from its case with the extreme row (an agency name of
// 68 characters, names of 78, amounts of 999.999.999,99 whose totals pass a billion) and with its
// optional fields empty, and its pages read back as boxes: no two texts overlap, nothing leaves
// the page, no figure is split over two lines or cut, no amount shrinks below the readable size,
// a two-copy receipt keeps both copies on one sheet, and no heading prints without its content.
#include "TemplateFixture.h"
#include "WindowTest.h"

#include "platform/report/Renderer.h"
#include "platform/report/Template.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <set>

using namespace platform;

namespace {

const QString kLongAgency = QStringLiteral("IMOBILIÁRIA E ADMINISTRADORA DE BENS SÃO JOSÉ DOS CAMPOS LITORAL NORTE");
const QString kLongName =
    QStringLiteral("MARIA APARECIDA DOS SANTOS EXTRAORDINARIAMENTE EMPREENDIMENTOS PEREIRA DE SOUZA");
const QString kTopAmount = QStringLiteral("999.999.999,99");

// Extreme, Empty: the template's own case changed so; AsGiven: a case written for a free-form
// paper with its longest values (<template>_limites) or its optional fields empty (_vazio).
enum class Variant { Extreme, Empty, AsGiven };

struct PaperCase {
    std::string name;   // the template's case in tests/templates
    Variant variant;
};

std::vector<PaperCase> paperCases()
{
    std::vector<PaperCase> out;
    for (const QString& f : QDir(QStringLiteral(ZAV_SOURCE_DIR "/templates")).entryList({"*.rpt"}, QDir::Files, QDir::Name)) {
        const std::string name = QFileInfo(f).completeBaseName().toStdString();
        out.push_back({name, Variant::Extreme});
        out.push_back({name, Variant::Empty});
    }
    const QDir cases(templatecase::folder());
    for (const QString& f : cases.entryList({"*_limites.json", "*_vazio.json", "*_obrigacoes.json"}, QDir::Files, QDir::Name)) {
        const QString name = QFileInfo(f).completeBaseName();
        const QString path = QStringLiteral(ZAV_SOURCE_DIR "/templates/") + templatecase::templateOf(name);
        if (QFileInfo::exists(path) && report::loadTemplate(path).layout == report::Template::Document)
            out.push_back({name.toStdString(), Variant::AsGiven});
    }
    return out;
}

void PrintTo(const PaperCase& c, std::ostream* os);

std::string caseName(const PaperCase& c)
{
    switch (c.variant) {
    case Variant::Extreme: return c.name + "_extrema";
    case Variant::Empty: return c.name + "_sem_opcionais";
    case Variant::AsGiven: break;
    }
    return c.name;
}
// Whether the case has its optional fields empty, where no heading may print without content.
bool emptied(const PaperCase& c)
{
    return c.variant == Variant::Empty || (c.variant == Variant::AsGiven && c.name.ends_with("_vazio"));
}

// Cases whose fault is known and not mended yet: each prints at least one of the faults the test
// looks for. A case that no longer does must leave this list.
const std::set<std::string> kKnownFaults = {
};

// Headings and labels that print only with their content: in the case with the optional fields
// empty, none of them is on the paper.
const std::map<std::string, QStringList> kHeadingsWithContent = {
    {"loca5", {"Observações:", "Recebido por:"}},
    {"loca6", {"Observações:", "Locador - Atendido por:"}},
    {"LIMOFP", {"DESCRIÇÃO DO IMÓVEL"}},
    {"IMOFP", {"DETALHES", "DESCRIÇÃO DO IMÓVEL"}},
    {"CPIMP", {"PROPRIETÁRIO(S)"}},
    {"PROPO", {"PROPRIETÁRIO(S)", "Cônjuge / segundo proponente", "Observação:", "Sinal:", "Condições da venda:"}},
    {"PROPOFP", {"PROPRIETÁRIO(S)", "PAGAMENTO DO SINAL"}},
    {"RECI", {"Referente a:"}},
    {"relapro", {"Corretor:"}},
};

// The data file's columns the case's template prints, with the format it prints each in.
std::map<QString, QString> printedColumns(const report::Template& t)
{
    std::map<QString, QString> out;
    auto fromText = [&](const QString& text) {
        static const QRegularExpression placeholder(QStringLiteral("\\{([^{}:]+)(?::([^{}]*))?\\}"));
        for (auto m = placeholder.globalMatch(text); m.hasNext();) {
            const auto hit = m.next();
            const QString name = hit.captured(1).trimmed();
            if (name.startsWith('@') || name.contains('.')) continue;
            out.emplace(name, hit.captured(2).trimmed());
        }
    };
    for (const report::Column& c : t.columns) {
        if (!c.field.isEmpty()) out.emplace(c.field, c.format);
        fromText(c.text);
    }
    for (const report::Item& i : t.items) {
        if (!i.field.isEmpty()) out.emplace(i.field, i.format);
        fromText(i.text);
    }
    for (const report::Group& g : t.groups) {
        fromText(g.header);
        fromText(g.footer);
    }
    return out;
}

bool moneyFormat(const QString& f)
{
    return f.compare("#,##0.00") == 0 || f.compare("money", Qt::CaseInsensitive) == 0 || f.compare("###,###.00") == 0;
}

// What the case changes in its fixture's rows. The extreme row: names and texts (what the first
// row holds with letters, printed without a format) of 78 characters, amounts of 999.999.999,99,
// the agency's name of 68; the empty one: every printed column empty. Columns that choose,
// order, group or copy the rows keep their values, so that the same rows print.
std::map<QString, std::optional<QString>> changesFor(const PaperCase& c, const report::Template& t)
{
    const QString name = QString::fromStdString(c.name);
    const QJsonObject fx = templatecase::fixture(name);
    const QJsonObject files = fx.value("files").toObject();
    const QJsonObject table = files.value(fx.value("dataFile").toString()).toObject().begin().value().toObject();
    const QJsonArray columns = table.value("columns").toArray();
    const QJsonArray first = table.value("rows").toArray().first().toArray();
    auto firstValue = [&](const QString& column) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].toString().compare(column, Qt::CaseInsensitive) == 0) return first.at(i).toString();
        return QString();
    };
    auto stored = [&](const QString& column) {
        for (const auto& col : columns)
            if (col.toString().compare(column, Qt::CaseInsensitive) == 0) return true;
        return false;
    };
    std::set<QString> kept;
    for (const auto& s : fx.value("selection").toArray()) kept.insert(s.toObject().value("field").toString().toUpper());
    for (const report::OrderKey& k : t.order) kept.insert(k.field.toUpper());
    for (const report::Group& g : t.groups) kept.insert(g.field.toUpper());
    for (const report::Lookup& l : t.lookups)
        for (const auto& m : l.match) kept.insert(m.second.toUpper());
    for (const auto& copy : t.repeat)
        for (const auto& m : copy) kept.insert(m.second.toUpper());
    kept.insert(t.repeatWhen.toUpper());

    std::map<QString, std::optional<QString>> out;
    if (c.variant == Variant::Extreme) out["C15.NOME"] = kLongAgency;
    for (const auto& [column, format] : printedColumns(t)) {
        if (!stored(column) || kept.count(column.toUpper())) continue;
        if (c.variant == Variant::Empty) {
            out[column] = QString();
            continue;
        }
        const QString now = firstValue(column);
        // A letter or two is a code ("C", "D"), not a name.
        const bool letters = now.size() > 2 && std::any_of(now.begin(), now.end(), [](QChar ch) { return ch.isLetter(); });
        if (moneyFormat(format)) out[column] = kTopAmount;
        else if ((format.isEmpty() || format.compare("upper", Qt::CaseInsensitive) == 0) && letters)
            out[column] = kLongName;
    }
    return out;
}

// --- reading the pages as boxes ---------------------------------------------------------------

struct Box {
    double left, top, right, bottom;
    const report::Op* op;
};

Box boxOf(const report::Op& op)
{
    // The glyphs' band: from the line's top (a shrunk text sits lower, on its line's baseline) to
    // its font's height, without the leading between lines.
    const double top = op.y + op.drop;
    return {op.x, top, op.x + op.w, top + op.h - 0.4, &op};
}

QString quoted(const report::Op& op) { return '"' + op.text + '"'; }

// A text that is nothing but a figure: digits and the marks inside amounts, dates, codes.
bool figureOnly(const QString& s)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9.,/-]*$"));
    return figure.match(s).hasMatch();
}
bool wholeAmount(const QString& s)
{
    static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    return amount.match(s).hasMatch();
}

QStringList faultsOf(const report::Document& d)
{
    QStringList out;
    for (int p = 0; p < d.pageCount(); ++p) {
        const QString where = QString("página %1: ").arg(p + 1);
        std::vector<Box> boxes;
        for (const report::Op& op : d.pages[size_t(p)].ops)
            if (op.kind == report::Op::Text && !op.text.trimmed().isEmpty()) boxes.push_back(boxOf(op));
        for (const Box& b : boxes) {
            const report::Op& op = *b.op;
            if (b.left < -0.01 || b.top < -0.01 || b.right > d.size.width() + 0.01 || b.bottom > d.size.height() + 0.01)
                out << where + quoted(op) + " sai da página";
            if (op.text.contains(QChar(0x2026))) out << where + quoted(op) + " cortado";
            if (figureOnly(op.text) && op.text.contains(',') && !wholeAmount(op.text))
                out << where + quoted(op) + " é parte de um valor";
            if (wholeAmount(op.text) && d.fonts[size_t(op.font)].pointSizeF() < 7.0 - 1e-9)
                out << where + quoted(op) + QString(" em %1 pt").arg(d.fonts[size_t(op.font)].pointSizeF());
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const Box& a = boxes[i];
                const Box& b = boxes[j];
                const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
                const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
                if (w > 0.1 && h > 0.1) out << where + quoted(*a.op) + " sobre " + quoted(*b.op);
                // A figure whose end went to the line below: the text right under a line that
                // ends in a digit begins with one, in the same place.
                const Box& upper = a.top <= b.top ? a : b;
                const Box& lower = a.top <= b.top ? b : a;
                const QString& u = upper.op->text;
                const QString& l = lower.op->text;
                if (w > 0 && std::abs(lower.top - upper.bottom) < 0.8 && !u.isEmpty() && !l.isEmpty() &&
                    (u.back().isDigit() || u.back() == ',' || u.back() == '.') && l.front().isDigit() && figureOnly(l))
                    out << where + quoted(*upper.op) + " continua em " + quoted(*lower.op);
            }
        }
    }
    return out;
}

void PrintTo(const PaperCase& c, std::ostream* os) { *os << caseName(c); }

class PaperLayoutTest : public WindowTest, public ::testing::WithParamInterface<PaperCase> {};

} // namespace

TEST_P(PaperLayoutTest, TextsStayApartWholeAndOnTheirSheet)
{
    const PaperCase& c = GetParam();
    const QString name = QString::fromStdString(c.name);
    const report::Template t = report::loadTemplate(QStringLiteral(ZAV_SOURCE_DIR "/templates/") + templatecase::templateOf(name));
    const QString keep = qEnvironmentVariable("ZAV_TEMPLATE_PDFS");
    const QString pdf = (keep.isEmpty() ? folder() : keep) + "/" + QString::fromStdString(caseName(c)) + ".pdf";
    report::ReportControl rc;
    templatecase::prepare(name, rc, pdf,
                          c.variant == Variant::AsGiven ? std::map<QString, std::optional<QString>>{} : changesFor(c, t));
    const std::optional<report::Document> doc = rc.build();
    ASSERT_TRUE(doc) << rc.lastError().toStdString();
    if (!keep.isEmpty()) {
        ASSERT_TRUE(report::writePdf(*doc, pdf));
    }

    QStringList faults = faultsOf(*doc);
    // A receipt prints its two copies, the cut line between them, on one sheet.
    if (!t.keep.empty() && t.keep.size() == 2 && doc->pageCount() != 1)
        faults << QString("as duas vias em %1 páginas").arg(doc->pageCount());
    if (emptied(c)) {
        const std::string base = QFileInfo(templatecase::templateOf(name)).completeBaseName().toStdString();
        if (const auto it = kHeadingsWithContent.find(base); it != kHeadingsWithContent.end()) {
            for (int p = 0; p < doc->pageCount(); ++p) {
                for (const QString& line : doc->pageText(p)) {
                    for (const QString& heading : it->second)
                        if (line.split(" | ").contains(heading)) faults << '"' + heading + "\" sem conteúdo";
                }
            }
        }
    }

    if (kKnownFaults.count(caseName(c))) {
        EXPECT_FALSE(faults.isEmpty()) << "no fault left: take " << caseName(c) << " off the known list";
    } else {
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, PaperLayoutTest, ::testing::ValuesIn(paperCases()),
                         [](const auto& info) { return caseName(info.param); });

namespace {

class ListingColumnsTest : public WindowTest {
protected:
    // The case printed after `changes`, then `rows` (CODIGO -> column -> text) of its data file.
    report::Document print(const QString& name, const std::map<QString, std::optional<QString>>& changes,
                           const std::map<QString, std::map<QString, QString>>& rows = {})
    {
        report::ReportControl rc;
        templatecase::prepare(name, rc, folder() + "/" + name + ".pdf", changes);
        for (const auto& [code, values] : rows) {
            auto db = db::Database::open(rc.dataFile);
            const QString table = templatecase::fixture(name).value("files").toObject().value(rc.dataFile).toObject().begin().key();
            for (const auto& [column, text] : values)
                db.exec(QString("UPDATE \"%1\" SET \"%2\" = ? WHERE CODIGO = ?").arg(table, column), {text, code});
        }
        std::optional<report::Document> doc = rc.build();
        EXPECT_TRUE(doc) << rc.lastError().toStdString();
        return doc ? *doc : report::Document{};
    }
    static std::vector<const report::Op*> texts(const report::Document& d)
    {
        std::vector<const report::Op*> out;
        for (const report::Page& p : d.pages)
            for (const report::Op& op : p.ops)
                if (op.kind == report::Op::Text) out.push_back(&op);
        return out;
    }
};

} // namespace

// One size per column, words whole: a long city prints in the size of the short one beside it,
// and a long type wraps between its words, not inside them.
TEST_F(ListingColumnsTest, AColumnPrintsInOneSizeAndWrapsBetweenWords)
{
    const report::Document d = print("loca1", {{"Q10", "SÃO PAULO/SP"}},
                                     {{"0003", {{"Q10", "SÃO JOSÉ DOS CAMPOS/SP"}, {"Q3", "EMPREENDIMENTOS EXTRAORDINARIAMENTE"}}}});
    std::set<double> citySizes;
    QStringList typeWords;
    for (const report::Op* op : texts(d)) {
        if (op->text.contains("/SP")) citySizes.insert(d.fonts[size_t(op->font)].pointSizeF());
        if (op->text.contains("EMPREEND") || op->text.contains("EXTRAORD")) typeWords << op->text.split(' ');
    }
    EXPECT_EQ(citySizes.size(), 1u);
    EXPECT_EQ(typeWords, QStringList({"EMPREENDIMENTOS", "EXTRAORDINARIAMENTE"}));
}

// An account report's client or supplier of 78 characters takes the width its history leaves
// empty: two lines at most, not five.
TEST_F(ListingColumnsTest, ALongNameTakesTheWidthAShortTextLeaves)
{
    const report::Document d = print("R10", {{"D9", kLongName}, {"D6", "Aluguel"}});
    std::map<double, int> linesAt;   // the name's lines, by the place they start at
    for (const report::Op* op : texts(d))
        if (kLongName.contains(op->text) && op->text.size() > 3) ++linesAt[op->x];
    ASSERT_FALSE(linesAt.empty());
    for (const auto& [x, lines] : linesAt) EXPECT_LE(lines, 2 * 2) << "two rows of two lines each";
}
