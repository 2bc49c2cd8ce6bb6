/*
 * Turns the JSON text of a report template into a Template struct, and formats single stored
 * values for print. loadTemplate reads a file and hands its bytes to parseTemplate, which fills
 * the struct section by section from defaults, using small readers for alignment, type, number,
 * font and text line. The first wrong entry throws TemplateError, so a caller gets either a
 * complete template or none. As its last step the parser asks dataFields for the column names the
 * template needs, gathered with placeholders from every text filled from data rows, and checks
 * each one. formatValue stands apart from parsing: it takes a value and a format name and, when
 * the value doesn't suit the format, mostly gives it back as stored.
 */
#include "platform/report/Template.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/Phone.h"
#include "platform/TaxNumber.h"

#include <QFile>

#include <algorithm>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace platform::report {

namespace {

// Case-blind. A missing key reads as an empty string and gives the caller's default, which is how
// subtitles come out centred and header lines left-aligned without saying so. An unknown word
// throws, quoting the text as the template wrote it, not the lowered copy.
Align alignOf(const QJsonValue& v, Align def)
{
    const QString s = v.toString().toLower();
    if (s == "left") return Align::Left;
    if (s == "center" || s == "centre") return Align::Center;
    if (s == "right") return Align::Right;
    if (s.isEmpty()) return def;
    throw TemplateError("alinhamento desconhecido: " + v.toString());
}

// A missing type means Text, so an order key or group needs only its field. Both order keys and
// look-up orders pass through here, so a new type name added here works in each.
ValueType typeOf(const QJsonValue& v)
{
    const QString s = v.toString().toLower();
    if (s.isEmpty() || s == "text") return ValueType::Text;
    if (s == "date") return ValueType::Date;
    if (s == "money") return ValueType::Money;
    if (s == "number") return ValueType::Number;
    throw TemplateError("tipo desconhecido: " + v.toString());
}

// Missing and null both give the default, but a value of another kind throws: "width": "24" in
// quotes is refused rather than read as 0, which elsewhere means "not given".
double number(const QJsonObject& o, const char* key, double def = 0)
{
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) return def;
    if (!v.isDouble()) throw TemplateError(QString("\"%1\" deve ser um número").arg(key));
    return v.toDouble();
}

// An absent family or size stays empty or 0, meaning the body font's. Bold and italic are set only
// when their key is there, so "not said" stays distinct from an explicit false.
FontSpec fontOf(const QJsonObject& o)
{
    FontSpec f;
    f.family = o.value("family").toString();
    f.size = number(o, "size");
    if (o.contains("bold")) f.bold = o.value("bold").toBool();
    if (o.contains("italic")) f.italic = o.value("italic").toBool();
    return f;
}

// A plain string is a line with the default font and alignment; an object may set its own.
// Anything else, such as a number in the list, throws.
TextLine lineOf(const QJsonValue& v, Align def)
{
    TextLine l;
    l.align = def;
    if (v.isString()) {
        l.text = v.toString();
        return l;
    }
    if (!v.isObject()) throw TemplateError("linha de texto inválida");
    const QJsonObject o = v.toObject();
    l.text = o.value("text").toString();
    l.font = fontOf(o);
    l.align = alignOf(o.value("align"), def);
    return l;
}

// Accepts a lone string as well as an array, so "subtitle": "Resumo" equals "subtitle":
// ["Resumo"]. Missing or null gives no lines.
std::vector<TextLine> linesOf(const QJsonValue& v, Align def)
{
    std::vector<TextLine> out;
    if (v.isUndefined() || v.isNull()) return out;
    if (v.isString()) {
        out.push_back(lineOf(v, def));
        return out;
    }
    for (const QJsonValue& e : v.toArray()) out.push_back(lineOf(e, def));
    return out;
}

// Accepts letters, accented ones included, digits and underscore; spaces, dots and hyphens are
// refused, and so is an empty name. The second argument only words the error message.
void checkName(const QString& name, const QString& what)
{
    if (name.isEmpty()) throw TemplateError(what + " sem nome");
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == '_'))
            throw TemplateError(QString("%1 com nome inválido: %2").arg(what, name));
}

// Tests for the key rather than for an empty value, so "right": "" really blanks the default page
// number while leaving "right" out keeps it.
QString footerText(const QJsonObject& o, const char* key, const QString& def)
{
    return o.contains(QLatin1String(key)) ? o.value(QLatin1String(key)).toString() : def;
}

} // namespace

// Scans left to right and returns names in the order found, repeats included. "{A:money} {{x} {B}"
// gives A and B: the format after the first colon is cut off, and the doubled brace is skipped as
// literal text.
QStringList placeholders(const QString& text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '{') continue;
        // Steps over both braces of the pair; otherwise the second one would be taken as the start
        // of a placeholder.
        if (i + 1 < text.size() && text[i + 1] == '{') { ++i; continue; }
        const qsizetype end = text.indexOf('}', i + 1);
        // Without a closing brace from here on, no later placeholder can be complete either, so
        // the scan ends and the rest is plain text.
        if (end < 0) break;
        QString name = text.mid(i + 1, end - i - 1);
        // Cuts at the first colon, since a format may hold colons of its own: "A4:after:Forma:"
        // still names A4.
        const qsizetype colon = name.indexOf(':');
        if (colon >= 0) name.truncate(colon);
        out << name.trimmed();
        i = end;
    }
    return out;
}

namespace {

// The text a masked box stores when nothing was typed into it: its placeholders and fixed
// characters, without a letter or a digit ("___.___.___-__", "(  )    -    ").
bool emptyMask(const QString& value)
{
    return std::none_of(value.begin(), value.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Keeps ASCII digits only and drops the rest: "04.110-000" becomes "04110000".
QString digitsOf(const QString& value)
{
    QString d;
    for (const QChar c : value)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

} // namespace

// Tries the formats in a fixed order, and the order matters: prefixes and named formats come
// before the general "#" mask. Format names are case-blind, and an unknown one returns the value
// untouched.
QString formatValue(const QString& value, const QString& format)
{
    // With no format the value goes out exactly as stored, even an untouched mask such as
    // "__/__/____"; the next check blanks that only when some format is given.
    if (format.isEmpty() || value.isEmpty()) return value;
    if (emptyMask(value)) return QString();
    // Compared without folding a copy: a long report formats every cell of every row.
    const auto is = [&](const char* name) { return format.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    // Tested before "|" and "#" because the lead-in is free text and may contain either character.
    // The 6 below is the length of "after:". A value that doesn't start with the lead-in comes
    // back whole and untrimmed.
    if (format.startsWith(QLatin1String("after:"), Qt::CaseInsensitive)) {
        // What follows a fixed lead-in ("Forma: PIX" gives "PIX").
        const QString lead = format.mid(6).trimmed();
        const QString v = value.trimmed();
        return v.startsWith(lead, Qt::CaseInsensitive) ? v.mid(lead.size()).trimmed() : value;
    }
    // The bar must have something before it. For "contato|contatos" the bar is at 7, so 1 takes
    // the left part and every other number, 0 included, the right: "0 contatos". Text that isn't a
    // whole number is returned as stored.
    if (const qsizetype bar = format.indexOf('|'); bar > 0) {
        // A count with its noun: "1 contato", "3 contatos".
        bool number = false;
        const qlonglong n = value.trimmed().toLongLong(&number);
        if (!number) return value;
        return value.trimmed() + ' ' + (n == 1 ? format.left(bar) : format.mid(bar + 1)).trimmed();
    }
    // Must come before the mask branch: "#,##0.00" has three "#", so a stored "123" would
    // otherwise be laid into it as "1,230.00".
    if (is("#,##0.00") || is("money") || is("###,###.00")) return shownMoney(value);
    if (is("dd/mm/yyyy") || is("date")) {
        const QDate d = brDate(value);
        return d.isValid() ? formatBrDate(d) : value;
    }
    if (is("upper")) return value.toUpper();
    if (is("taxid") || is("cpf") || is("cnpj")) return shownTaxNumber(value);
    if (is("phone")) return shownPhone(value);
    if (is("cep")) {
        // 00000-000, whether it was stored as eight digits or punctuated ("04.110-000").
        const QString d = digitsOf(value);
        // Eight digits alone aren't enough: a value that also holds letters, such as "CEP
        // 04110000", is something other than a bare CEP and is shown as stored.
        const bool punctuation = std::all_of(value.begin(), value.end(), [](QChar c) {
            return c.isDigit() || c == '.' || c == '-' || c == ' ';
        });
        return d.size() == 8 && punctuation ? d.left(5) + '-' + d.mid(5) : value;
    }
    // The number is written again through formatFixed4 before the sign is added, so the printed
    // form doesn't depend on how it was stored. A value that brFixed4 cannot read keeps its own
    // text.
    if (is("percent")) {
        const auto n = brFixed4(value);
        return n ? formatFixed4(*n) + '%' : value;
    }
    if (is("trim")) return value.trimmed();
    if (format.contains('#')) {
        // A mask ("##.###-###", "##/##"): a value of exactly as many digits is laid into it,
        // as the masked box that wrote it showed it; anything else is shown as stored.
        const qsizetype places = format.count('#');
        // The size is compared untrimmed, so a blank around the digits also counts as a mismatch.
        // Equal counts are what keep the index d inside the value in the loop below.
        if (value.size() != places || !std::all_of(value.begin(), value.end(), [](QChar c) { return c.isDigit(); }))
            return value;
        QString out;
        int d = 0;
        // Each "#" takes the next digit and other characters are copied: "1225" in "##/##" becomes
        // "12/25".
        for (const QChar c : format) out += c == '#' ? value[d++] : c;
        return out;
    }
    return value;
}

// Works in three steps whose order matters: collect every name the texts and fields use, remove
// the names that look-ups and copies supply themselves, then add the columns those read. Header
// lines are left out because their placeholders are filled from the header source, not from data
// rows.
QStringList Template::dataFields() const
{
    QStringList out;
    // Skips names that are not row columns: "@page" and its kind, "header." and "param.". Their
    // "@" and dot would also fail the name check at the end of parseTemplate.
    auto fromText = [&](const QString& t) {
        for (const QString& p : placeholders(t))
            if (!p.startsWith('@') && !p.startsWith("header.", Qt::CaseInsensitive) &&
                !p.startsWith("param.", Qt::CaseInsensitive))
                out << p;
    };
    fromText(title);
    for (const auto& l : subtitle) fromText(l.text);
    fromText(footerLeft);
    fromText(footerCenter);
    fromText(footerRight);
    for (const auto& c : columns) {
        if (!c.field.isEmpty()) out << c.field;
        fromText(c.text);
    }
    for (const auto& o : order) out << o.field;
    out << rowsWith;
    for (const auto& g : groups) {
        out << g.field;
        fromText(g.header);
        fromText(g.footer);
    }
    out << sum;
    fromText(summary);
    for (const auto& i : items) {
        if (!i.field.isEmpty()) out << i.field;
        fromText(i.text);
        fromText(i.label);
    }
    // Look-up and copy names are values made for a row, not columns of the table, so they must not
    // be demanded of it.
    for (const auto& l : lookups) out.removeAll(l.name);
    for (const auto& copy : repeat)
        for (const auto& [name, column] : copy) out.removeAll(name);
    // Added after the removals so that a real column survives even when it shares its name with a
    // supplied value. With a copy {"NOME": "L1", "DOC": "DOC"}, NOME goes, while L1 and DOC end up
    // in the list.
    for (const auto& l : lookups)
        for (const auto& m : l.match) out << m.second;
    for (const auto& copy : repeat)
        for (const auto& [name, column] : copy) out << column;
    out.removeDuplicates();
    return out;
}

// Sections left out read as empty objects or arrays, so their loops don't run and the struct's
// defaults stand. Cross-checks between keys come after both are read. A new key that names a data
// column should also be added to dataFields, or it escapes the final check.
Template parseTemplate(const QByteArray& json, const QString& fileName)
{
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        throw TemplateError(QString("JSON inválido na posição %1 (%2)").arg(err.offset).arg(err.errorString()));
    if (!doc.isObject()) throw TemplateError("o modelo deve ser um objeto JSON");
    const QJsonObject o = doc.object();

    Template t;
    t.fileName = fileName;
    t.title = o.value("title").toString();
    t.subtitle = linesOf(o.value("subtitle"), Align::Center);
    t.table = o.value("table").toString();
    if (!t.table.isEmpty()) checkName(t.table, "tabela");
    // An entry that isn't a string reads as an empty name and is refused by the check.
    for (const QJsonValue& v : o.value("rowsWith").toArray()) {
        checkName(v.toString(), "campo");
        t.rowsWith << v.toString();
    }

    const QJsonObject page = o.value("page").toObject();
    const QString size = page.value("size").toString("A4").toUpper();
    if (size == "A4") t.pageSize = QPageSize::A4;
    else if (size == "LETTER" || size == "CARTA") t.pageSize = QPageSize::Letter;
    else if (size == "LEGAL" || size == "OFICIO" || size == "OFÍCIO") t.pageSize = QPageSize::Legal;
    else throw TemplateError("tamanho de página desconhecido: " + size);
    const QString orient = page.value("orientation").toString("portrait").toLower();
    if (orient == "landscape" || orient == "paisagem") t.orientation = QPageLayout::Landscape;
    else if (orient == "portrait" || orient == "retrato") t.orientation = QPageLayout::Portrait;
    else throw TemplateError("orientação desconhecida: " + orient);
    // All or nothing: the four numbers replace every default margin at once, in the left, top,
    // right, bottom order QMarginsF takes.
    if (page.contains("margins")) {
        const QJsonArray m = page.value("margins").toArray();
        if (m.size() != 4) throw TemplateError("\"margins\" deve ter quatro números: esquerda, topo, direita, base");
        t.margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    }
    // Family and size replace the defaults one at a time, so {"size": 11} keeps the default
    // family. The empty family and size 0 that fontOf gives for missing keys must not reach the
    // body font, which other fonts fall back on.
    if (o.contains("font")) {
        const FontSpec f = fontOf(o.value("font").toObject());
        if (!f.family.isEmpty()) t.font.family = f.family;
        if (f.size > 0) t.font.size = f.size;
    }

    const QJsonObject header = o.value("header").toObject();
    const QJsonObject source = header.value("source").toObject();
    t.headerFile = source.value("file").toString();
    t.headerTable = source.value("table").toString();
    if (!t.headerTable.isEmpty()) checkName(t.headerTable, "tabela do cabeçalho");
    t.headerLines = linesOf(header.value("lines"), Align::Left);

    const QJsonValue footer = o.value("footer");
    // Only an explicit false turns the footer off. Leaving it out or writing true keeps the
    // default texts, and an object changes just the parts it names.
    if (footer.isBool() && !footer.toBool()) {
        t.hasFooter = false;
    } else if (footer.isObject()) {
        const QJsonObject f = footer.toObject();
        t.footerLeft = footerText(f, "left", t.footerLeft);
        t.footerCenter = footerText(f, "center", t.footerCenter);
        t.footerRight = footerText(f, "right", t.footerRight);
    }

    const QString layout = o.value("layout").toString("listing").toLower();
    if (layout == "listing") t.layout = Template::Listing;
    else if (layout == "document") t.layout = Template::Document;
    else throw TemplateError("\"layout\" desconhecido: " + layout);

    for (const QJsonValue& v : o.value("columns").toArray()) {
        const QJsonObject c = v.toObject();
        Column col;
        col.title = c.value("title").toString();
        col.field = c.value("field").toString();
        col.text = c.value("text").toString();
        col.width = number(c, "width");
        col.align = alignOf(c.value("align"), Align::Left);
        col.format = c.value("format").toString();
        col.wrap = c.value("wrap").toBool();
        col.hideEmpty = c.value("hideEmpty").toBool();
        // One of the two is enough. The title is put in the message because a column has no other
        // name to find it by.
        if (col.field.isEmpty() && col.text.isEmpty())
            throw TemplateError("coluna \"" + col.title + "\" sem \"field\" nem \"text\"");
        t.columns.push_back(col);
    }
    for (const QJsonValue& v : o.value("order").toArray()) {
        // A bare "NOME" is short for {"field": "NOME"}: ascending, in text order.
        const QJsonObject k = v.isString() ? QJsonObject{{"field", v}} : v.toObject();
        OrderKey key;
        key.field = k.value("field").toString();
        key.type = typeOf(k.value("type"));
        key.descending = k.value("descending").toBool();
        t.order.push_back(key);
    }
    for (const QJsonValue& v : o.value("groups").toArray()) {
        const QJsonObject g = v.toObject();
        Group grp;
        grp.field = g.value("field").toString();
        grp.type = typeOf(g.value("type"));
        grp.header = g.value("header").toString();
        grp.footer = g.value("footer").toString();
        grp.newPage = g.value("newPage").toBool();
        t.groups.push_back(grp);
    }
    for (const QJsonValue& v : o.value("sum").toArray()) t.sum << v.toString();
    // Set by the key's presence, not its text, so "summary": "" still counts as having a summary.
    t.hasSummary = o.contains("summary");
    t.summary = o.value("summary").toString();
    t.stripe = o.value("stripe").toBool();

    const QString perRow = o.value("perRow").toString("page").toLower();
    if (perRow == "page") t.perRow = Template::PerPage;
    else if (perRow == "section") t.perRow = Template::PerSection;
    else throw TemplateError("\"perRow\" desconhecido: " + perRow);
    t.sectionHeight = number(o, "sectionHeight");
    // A height of 0 is what number gives for a missing key, so this catches both a forgotten and a
    // non-positive one. Listings and one-page-per-row documents don't need it.
    if (t.layout == Template::Document && t.perRow == Template::PerSection && t.sectionHeight <= 0)
        throw TemplateError("\"sectionHeight\" é obrigatório com \"perRow\": \"section\"");

    for (const QJsonValue& v : o.value("keep").toArray()) {
        const QJsonObject k = v.toObject();
        const double y = number(k, "y"), h = number(k, "height");
        // Only the height is required; a missing "y" reads as 0, the top of the area.
        if (h <= 0) throw TemplateError("\"keep\": cada parte precisa de \"y\" e \"height\"");
        t.keep.push_back({y, h});
    }

    for (const QJsonValue& v : o.value("headings").toArray()) {
        const QJsonObject k = v.toObject();
        // Values follow the member order of Heading. A missing width stays 0, which means the
        // whole width.
        Heading h{number(k, "x"), number(k, "y"), number(k, "width"), number(k, "height"), k.value("blank").toBool()};
        if (h.height <= 0) throw TemplateError("\"headings\": cada parte precisa de \"y\" e \"height\"");
        t.headings.push_back(h);
    }
    const QJsonValue onePage = o.value("onePage");
    // Both true and an object switch it on. With a plain true, toObject gives an empty object, so
    // the loop adds no spaces.
    t.onePage = onePage.isObject() || onePage.toBool();
    for (const QJsonValue& v : onePage.toObject().value("spaces").toArray()) {
        const QJsonObject k = v.toObject();
        const double y = number(k, "y"), h = number(k, "height");
        if (h <= 0) throw TemplateError("\"onePage\": cada espaço precisa de \"y\" e \"height\"");
        t.spaces.push_back({y, h});
    }
    // Orders the bands from top to bottom, by y and then by height, whatever order the template
    // lists them in.
    std::sort(t.spaces.begin(), t.spaces.end());

    for (const QJsonValue& v : o.value("items").toArray()) {
        const QJsonObject i = v.toObject();
        Item it;
        const QString type = i.value("type").toString("text").toLower();
        if (type == "text") it.kind = Item::Text;
        else if (type == "field") it.kind = Item::Field;
        else if (type == "block") it.kind = Item::Block;
        else if (type == "line") it.kind = Item::Line;
        else if (type == "box") it.kind = Item::Box;
        else if (type == "image") it.kind = Item::Image;
        else throw TemplateError("item de tipo desconhecido: " + type);
        it.x = number(i, "x");
        it.y = number(i, "y");
        it.width = number(i, "width");
        it.height = number(i, "height");
        // The end point defaults to a horizontal line as wide as the item, so x, y and width must
        // be read first: x 10, y 45, width 180 runs to x2 190, y2 45.
        it.x2 = number(i, "x2", it.x + it.width);
        it.y2 = number(i, "y2", it.y);
        it.text = i.value("text").toString();
        it.label = i.value("label").toString();
        it.labelWidth = number(i, "labelWidth");
        it.field = i.value("field").toString();
        it.format = i.value("format").toString();
        it.font = fontOf(i);
        it.align = alignOf(i.value("align"), Align::Left);
        it.pen = number(i, "pen", 0.3);
        it.folder = i.value("folder").toString();
        // An image keeps its file name in text, replacing any "text" key, so placeholders in the
        // file name are found by dataFields like those of other items.
        if (it.kind == Item::Image) it.text = i.value("file").toString();
        if (it.kind == Item::Image && (it.width <= 0 || it.height <= 0))
            throw TemplateError("item \"image\" sem \"width\" e \"height\"");
        if (it.kind == Item::Field && it.field.isEmpty()) throw TemplateError("item \"field\" sem \"field\"");
        // A block wraps its text into its width, so it can't do without one; text and field items
        // may leave it out.
        if (it.kind == Item::Block && it.width <= 0) throw TemplateError("item \"block\" sem \"width\"");
        t.items.push_back(it);
    }

    for (const QJsonValue& v : o.value("lookups").toArray()) {
        const QJsonObject l = v.toObject();
        Lookup lk;
        lk.name = l.value("name").toString();
        lk.file = l.value("file").toString();
        lk.table = l.value("table").toString();
        lk.column = l.value("column").toString();
        const QJsonObject match = l.value("match").toObject();
        // Each pair is (look-up column, data row field). dataFields relies on this order when it
        // takes the second as a column of the data table.
        for (auto it = match.begin(); it != match.end(); ++it) lk.match.emplace_back(it.key(), it.value().toString());
        for (const QJsonValue& kv : l.value("order").toArray()) {
            const QJsonObject k = kv.toObject();
            lk.order.push_back({k.value("field").toString(), typeOf(k.value("type")), k.value("descending").toBool()});
        }
        if (lk.name.isEmpty() || lk.file.isEmpty() || lk.table.isEmpty() || lk.column.isEmpty() || lk.match.empty())
            throw TemplateError("\"lookups\": cada um precisa de name, file, table, column e match");
        // These names are checked here because dataFields never returns them; only the match's
        // data fields come up again in the final check.
        for (const QString& n : QStringList{lk.name, lk.table, lk.column}) checkName(n, "campo");
        for (const auto& [col, field] : lk.match) {
            checkName(col, "campo");
            checkName(field, "campo");
        }
        for (const auto& k : lk.order) checkName(k.field, "campo");
        t.lookups.push_back(lk);
    }

    // Unlike most sections, "repeat" is strict once present: it needs a valid "when" and at least
    // one copy.
    if (o.contains("repeat")) {
        const QJsonObject r = o.value("repeat").toObject();
        t.repeatWhen = r.value("when").toString();
        checkName(t.repeatWhen, "\"repeat\": \"when\"");
        for (const QJsonValue& v : r.value("copies").toArray()) {
            const QJsonObject m = v.toObject();
            std::vector<std::pair<QString, QString>> copy;
            for (auto it = m.begin(); it != m.end(); ++it) {
                checkName(it.key(), "campo");
                checkName(it.value().toString(), "campo");
                copy.emplace_back(it.key(), it.value().toString());
            }
            // Every copy must supply the "when" name, compared case-blind, because that value
            // decides whether the copy prints.
            const bool names = std::any_of(copy.begin(), copy.end(), [&](const auto& p) {
                return p.first.compare(t.repeatWhen, Qt::CaseInsensitive) == 0;
            });
            if (!names) throw TemplateError("\"repeat\": cada cópia precisa dar o campo " + t.repeatWhen);
            t.repeat.push_back(copy);
        }
        if (t.repeat.empty()) throw TemplateError("\"repeat\" sem \"copies\"");
    }

    // Has to stay last, once everything is filled in. It covers names taken above without a check:
    // columns, order, groups, sums, items and placeholders. An order key or group without "field"
    // also fails here, as an empty name.
    for (const QString& f : t.dataFields()) checkName(f, "campo");
    return t;
}

// Passes on only the file's name, without its folder, as the template's fileName. Errors from
// parseTemplate go through unchanged.
Template loadTemplate(const QString& path)
{
    QFile f(path);
    // The report's failure names the template; the cause says only what went wrong.
    if (!f.open(QIODevice::ReadOnly)) throw TemplateError("o modelo não pode ser lido (" + f.errorString() + ")");
    QByteArray json = f.readAll();
    if (json.startsWith("\xEF\xBB\xBF")) json.remove(0, 3);   // a byte-order mark some editors write
    return parseTemplate(json, QFileInfo(path).fileName());
}

} // namespace platform::report
