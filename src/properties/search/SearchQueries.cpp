/*
 * Turns what a user picks in the property searches into pieces of SQL. Each builder returns a
 * ListQuery whose placeholders in the condition are filled by its bound values, so the two must
 * change together. Typed text goes in as a folded or bounded value, while column names become part
 * of the SQL itself. Only countText opens a database here.
 */
#include "properties/search/SearchQueries.h"

#include "platform/Money.h"
#include "platform/db/Keys.h"

namespace properties::search {

using platform::db::foldEquals;
using platform::db::foldKey;
using platform::db::foldKeyColumn;
using platform::db::Params;

namespace {

// Codes are digits of growing width: "10000" comes after "9999".
const QString kByCode = "length(CODIGO), CODIGO, rowid";
const QString kStored = "rowid";

// A column other than Q20 and Q29 is taken as text and sorted by its fold key.
QString orderBy(const QString& column)
{
    if (column == "Q20") return "CAST(Q20 AS INTEGER), " + kByCode;   // bedrooms count as numbers
    if (column == "Q29") return "cents(Q29), " + kByCode;            // prices by value
    // Streets and districts in Portuguese order (letter case and accents aside), straight
    // from the index of their fold key.
    return foldKeyColumn(column) + ", rowid";
}

} // namespace

QString ListQuery::countSql() const
{
    // The order is left out, as it cannot change a count.
    return "SELECT count(*) FROM IMO" + (where.isEmpty() ? QString() : " WHERE " + where);
}

QString countText(const QString& file, const ListQuery& q)
{
    const auto row = platform::db::Database::open(file).first(q.countSql(), q.params);
    // The count column has no alias, so it is read by whatever name the result gives it.
    return row ? row->text(row->names().value(0)) : QString("0");
}

const std::vector<Criterion>& criteria()
{
    static const std::vector<Criterion> c{
        {QString::fromUtf8("CLASSIFICAÇÃO"), "IM1.Mdb", "Q2", QString::fromUtf8("SELECIONE A CLASSIFICAÇÃO:")},
        {QString::fromUtf8("TIPO DE IMÓVEL"), "IM2.Mdb", "Q3", QString::fromUtf8("SELECIONE O TIPO DE IMÓVEL:")},
        {"LOTEAMENTO", "IM4.Mdb", "Q18", "SELECIONE O LOTEAMENTO:"},
        {QString::fromUtf8("SITUAÇÃO"), "IM3.Mdb", "Q37", QString::fromUtf8("SELECIONE A SITUAÇÃO:")},
    };
    return c;
}

// The pointer leads into the static list, so it stays valid; an unknown text gives nullptr.
const Criterion* criterionNamed(const QString& text)
{
    for (const auto& c : criteria())
        if (c.name == text) return &c;
    return nullptr;
}

ListQuery saleOpening() { return {foldKeyColumn("Q37") + " = 'LIVRE'", {}, kByCode}; }

// A situation that was never written (NULL) is no "not rented" either, as the comparison goes.
ListQuery rentalOpening() { return {foldKeyColumn("Q37") + " <> 'LOCADO'", {}, kByCode}; }

ListQuery criterionList(const Criterion& c, const QString& value)
{
    return {foldEquals(c.column), {foldKey(value)}, kStored};
}

// Button 4 with "TIPO DE IMÓVEL" and a value gives the free properties of that type by price.
// LOTEAMENTO, SITUAÇÃO, an unknown criterion or an empty value gives nullopt.
std::optional<ListQuery> saleSort(int button, const QString& criterion, const QString& value)
{
    static const char* columns[] = {"Q20", "Q8", "Q9", "Q29"};
    if (button < 1 || button > 4) return std::nullopt;
    const QString order = orderBy(columns[button - 1]);
    // Without a criterion the value is ignored.
    if (criterion.isEmpty()) return ListQuery{QString(), {}, order};
    const Criterion* c = criterionNamed(criterion);
    if (!c || value.isEmpty() || (c->column != "Q2" && c->column != "Q3")) return std::nullopt;
    return ListQuery{foldEquals(c->column) + " AND " + foldKeyColumn("Q37") + " = 'LIVRE'", {foldKey(value)}, order};
}

ListQuery everyProperty() { return {QString(), {}, kStored}; }

ListQuery prefixList(const QString& column, const QString& typed)
{
    return {platform::db::prefixCondition(column), platform::db::prefixBounds(typed), orderBy(column)};
}

QString currencyText(const QString& stored)
{
    const auto cents = platform::brMoney(stored);
    if (!cents) return stored;
    // The amount is negated before formatting so that the minus stands once, ahead of the symbol:
    // "-R$ 1.234,56".
    return *cents < platform::Cents() ? "-R$ " + platform::formatMoney(-*cents) : "R$ " + platform::formatMoney(*cents);
}

} // namespace properties::search
