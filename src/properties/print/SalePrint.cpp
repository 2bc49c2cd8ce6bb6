/*
 * Decides what each print choice produces and prepares the data behind it, without running a
 * report itself. A list text becomes a SaleChoice by its position, and the choice becomes a
 * Printout with data file, template and row filter. The option document has its own path:
 * optionDocumentRow() gathers column and value pairs from the standing texts and from two field
 * tables. optionDocumentColumns() walks the same sources, so a column added by hand to one
 * function belongs in the other too. refreshAgencyCopy() is the part that writes to the stored
 * property.
 */
#include "properties/print/SalePrint.h"

#include "properties/options/DocumentTexts.h"
#include "properties/sale/CDIMO.h"

#include "platform/BrDate.h"
#include "platform/ui/Fields.h"
#include "platform/db/Record.h"

namespace properties::print {

using platform::db::Value;
using platform::report::Condition;
using platform::report::Selection;

namespace {

// The register's hidden agency fields and the document's columns they fill.
const std::vector<std::pair<QString, QString>>& agencyFieldsOfDocument()
{
    // Each pair is the document's column, then the register's field: {"FONE", "A4"} puts the text
    // of A4 into FONE.
    static const std::vector<std::pair<QString, QString>> m{
        {"nome", "A1"},   {"FONE", "A4"},    {"FAX", "A6"}, {"End", "A9"},    {"CRECI", "A10"},
        {"BAIRRO", "A11"}, {"CIDADEX", "A12"}, {"UF", "A13"}, {"EMAIL", "A15"}, {"CEP", "A14"}};
    return m;
}

// The register's fields copied as they stand, in the document's order; "?" marks the option
// dates, left out while they show only their empty mask.
const QStringList& propertyFieldsOfDocument()
{
    // Once the "?" is removed, a name serves both as the field to read and as the column to write:
    // "?Q5" reads Q5 and fills Q5.
    static const QStringList f{"Q4",   "Q8",   "Q9",   "Q10",  "Q13", "Q14", "Q16",  "Q15", "Q17",  "Q31",
                               "Q114", "Q94",  "Q100", "Q111", "Q112", "Q113", "Q33", "Q36", "Q39",  "Q40",
                               "Q29",  "?Q5",  "?Q7",  "Q115", "Q91", "Q92", "Q93", "q101", "Q102", "Q103"};
    return f;
}

} // namespace

const QStringList& saleChoices()
{
    // The order must match the SaleChoice enum, because saleChoice() casts the position straight
    // to it. An entry moved here alone would print another report.
    static const QStringList c{QString::fromUtf8("FICHA DESCRITIVA DE IMÓVEL."), QString::fromUtf8("OPÇÃO DE VENDA."),
                               QString::fromUtf8("RELATÓRIO GERAL."), QString::fromUtf8("RELATÓRIO DE IMÓVEIS NO SITE."),
                               QString::fromUtf8("RELATÓRIO POR CLASSIFICAÇÃO."),
                               QString::fromUtf8("RELATÓRIO POR CLASSIFICAÇÃO AGRUPADO POR BAIRRO.")};
    return c;
}

std::optional<SaleChoice> saleChoice(const QString& text)
{
    // The whole text must match, final dot included: "RELATÓRIO GERAL." is at index 2 and gives
    // General, while the same words without the dot give -1 and no choice.
    const int i = int(saleChoices().indexOf(text));
    if (i < 0) return std::nullopt;
    return static_cast<SaleChoice>(i);
}

std::optional<Printout> salePrintout(SaleChoice choice, const QString& code, const QString& type,
                                     const QString& classification)
{
    // Builds a filter of a single condition on table IMO. Choices that pass {} instead set no
    // condition.
    auto on = [](const QString& field, const QString& value) {
        Selection s;
        s.conditions.push_back(Condition{"IMO", field, value});
        return s;
    };
    switch (choice) {
    // "LOTE" takes LIMOFP.rpt; "Lote" or an empty type takes IMOFP.rpt.
    case SaleChoice::Sheet:
        // Building plots have a layout of their own; the type is compared exactly.
        return Printout{"IMO.MDB", type == "LOTE" ? "LIMOFP.rpt" : "IMOFP.rpt", on("CODIGO", code)};
    case SaleChoice::Option:
        return Printout{"CPIMP.MDB", "CPIMP.rpt", {}};
    case SaleChoice::General:
        return Printout{"IMO.MDB", "IMO1.rpt", {}};
    case SaleChoice::Site:
        // The general list's template, titled as the selection it prints.
        return Printout{"IMO.MDB", "IMO1.rpt", on("Q83", "SIM"),
                        QString::fromUtf8("RELAÇÃO DE IMÓVEIS À VENDA ANUNCIADOS NO SITE")};
    // The two lists share the check and the filter on Q2 and differ only in their template.
    case SaleChoice::ByClassification:
    case SaleChoice::ByClassificationAndDistrict:
        if (classification.isEmpty()) return std::nullopt;
        return Printout{"IMO.MDB", choice == SaleChoice::ByClassification ? "IMO2.rpt" : "IMO2X.rpt",
                        on("Q2", classification)};
    }
    return std::nullopt;
}

bool refreshAgencyCopy(platform::db::Database& imo, const QString& code,
                       const std::vector<std::pair<QString, QString>>& agency)
{
    // Holds just the agency columns, so no other field shown in the register is passed to the
    // update. Committing is left to the caller.
    platform::db::Row values;
    for (const auto& [column, text] : agency) values.set(column, text);   // an empty field is the empty text, never NULL
    return platform::db::updateRecord(imo, properties::CDIMO::table(), code, values) > 0;
}

bool refreshAgencyCopy(const QString& code, const std::vector<std::pair<QString, QString>>& agency)
{
    auto db = platform::db::Database::open(properties::CDIMO::table().file);
    // The transaction opens before the update and commits after it; if the update throws, the
    // commit is never reached. With no matching row it commits without a change and returns false.
    auto tx = db.transaction();
    const bool refreshed = refreshAgencyCopy(db, code, agency);
    tx.commit();
    return refreshed;
}

std::optional<std::vector<std::pair<QString, Value>>>
optionDocumentRow(const QStringList& texts, const FieldText& field, const std::optional<QString>& agencyCity,
                  const QDate& today)
{
    std::vector<std::pair<QString, Value>> row;
    const QStringList& textColumns = options::saleOptionTexts().columns;
    // A1..A10 first, then A20..A22, as the document is written.
    for (int i = 3; i < textColumns.size(); ++i) row.emplace_back(textColumns[i], texts.value(i));
    for (int i = 0; i < 3; ++i) row.emplace_back(textColumns[i], texts.value(i));
    for (const auto& [column, name] : agencyFieldsOfDocument()) row.emplace_back(column, field(name));
    // Made by the same function that formats the shown boxes, so an untouched date compares equal
    // to it.
    const QString emptyDate = platform::ui::maskedText("##/##/####", QString());
    // name is a copy because the "?" is cut from it; the shared static list must keep its marks
    // for the next call.
    for (QString name : propertyFieldsOfDocument()) {
        const bool optionalDate = name.startsWith('?');
        if (optionalDate) name.remove(0, 1);
        const QString value = field(name);
        // Only marked dates are skipped, and their column stays NULL. An unmarked field such as Q8
        // is written even when it is empty.
        if (optionalDate && (value == emptyDate || value.isEmpty())) continue;
        row.emplace_back(name, value);
    }
    // The city matters only when Q91 has text. If it is missing then, the whole row built so far
    // is given up; with Q91 empty, the row goes out without CIDADE.
    if (!field("Q91").isEmpty()) {
        if (!agencyCity) return std::nullopt;
        row.emplace_back("CIDADE", *agencyCity + ", " + platform::formatBrDate(today));
    }
    return row;
}

QStringList optionDocumentColumns()
{
    // Lists each possible column, so Q5, Q7 and CIDADE are included although a given row may omit
    // them.
    QStringList cols;
    const QStringList& textColumns = options::saleOptionTexts().columns;
    for (int i = 3; i < textColumns.size(); ++i) cols << textColumns[i];
    for (int i = 0; i < 3; ++i) cols << textColumns[i];
    for (const auto& [column, name] : agencyFieldsOfDocument()) cols << column;
    for (QString name : propertyFieldsOfDocument()) {
        if (name.startsWith('?')) name.remove(0, 1);
        cols << name;
    }
    cols << "CIDADE";
    return cols;
}

} // namespace properties::print
