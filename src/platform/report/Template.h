#pragma once
// Report templates: JSON files (*.rpt) in the program folder, found without regard to case.
//
// A template says what a report looks like; the rows come from the data file and the
// selection its caller hands ReportControl. The engine knows nothing of what the rows mean.
// All sizes and positions are millimetres; font sizes are points.
//
// Common keys
//   "title":   "RELATÓRIO DE CONTAS"        drawn bold and centred under the page header; may
//                                            hold placeholders, filled from the first data row
//   "subtitle": ["Período: {DI} a {DF}"]    more centred lines under the title (same filling)
//   "page":    {"size": "A4", "orientation": "portrait" | "landscape",
//               "margins": [left, top, right, bottom]}            default A4 portrait, 10 mm
//   "font":    {"family": "DejaVu Sans", "size": 9}                the body font
//   "table":   "CADA"     the table of the data file to read; when left out, the table named
//                         by the selection, or else the file's only table
//   "rowsWith": ["L1"]    the template's own record selection: only the rows whose named
//                         columns all hold text (blanks alone count as empty), besides the
//                         caller's selection
//   "header":  {"source": {"file": "C15.Mdb", "table": "C15"},    the page header: lines drawn
//               "lines": [ {"text": "{NOME}", "size": 13, "bold": true, "align": "center"},
//                          "{END} - {BAIRRO} - {CIDADE}/{UF}" ]}   at the top of every page, with
//                         placeholders filled from the source's first row (a line whose every
//                         placeholder is empty is left out; a missing source file leaves them
//                         empty). A line is a text or an object with text, size, bold, italic, align.
//   "footer":  {"left": "{@today}", "center": "", "right": "Página {@page} de {@pages}"}
//                         the page footer; the default is the right text shown here;
//                         "footer": false draws none
//   "layout":  "listing" (default) or "document"
//
// Optional parts, in any text: a part in square brackets, "Fone: {FONE}[   Fax: {FAX}]",
//   is left out, with its label and its separator, when every placeholder in it is empty; the
//   blanks and dashes it starts with ("   ", " - ", "/") are its separator, dropped when nothing
//   is printed before it. "[[" is a literal "[". A line whose every placeholder is empty is
//   left out where the keys below say so (header lines, title, subtitle).
//
// Placeholders, in any text: {FIELD} the row's column (case-blind; NULL and missing are "");
//   {FIELD:format} the same, formatted (formats below); {header.FIELD} the header source's
//   column; {param.NAME} a value the printing window hands the report (its period, its
//   criterion), which also stands in for the first row in the title, subtitle and summary of
//   a report that has no rows; {@page}, {@pages}, {@today} (dd/mm/yyyy), {@title}, {@count} (rows of the group
//   or report, in group footers and the summary; all rows elsewhere); "{{" is a literal "{".
//   Stored text is always drawn as plain text.
//
// Formats: "#,##0.00" (or "money"): a Brazilian amount, 1.234,56; "dd/mm/yyyy" (or "date"):
//   a date; "upper": capitals (accented letters too: "SÃO PAULO"); "taxid" (or "cpf", "cnpj"):
//   a CPF or CNPJ in its usual form, however it was stored; "phone": a phone grouped as written
//   in Brazil, "(11) 4004-1000"; "cep": a CEP, "04110-000", however its digits were stored;
//   "percent": a number with its sign, "6" and "6.5" as "6%" and "6,5%" (a text such as
//   "6% (seis por cento)" as stored); "after:TEXT": what follows TEXT at the start of the value
//   ("{A4:after:Forma:}" prints "PIX" of "Forma: PIX"); "trim": without the blanks around it;
//   a mask of "#" places and fixed characters ("##/##"): digits laid into it, as the masked box
//   that stored them showed them; "ONE|MANY": a count with its noun, singular for 1 ("{@count:
//   contato|contatos}" prints "1 contato", "3 contatos"); none: the text as stored. A value that cannot be read as an
//   amount or a date, or that has not exactly the mask's number of digits, is shown as stored;
//   an empty value stays empty, and so does the empty text of a masked box ("___.___.___-__",
//   "(  )    -    ", "__/__/____"): with any format, a value without a letter or a digit.
//
// Listing ("layout": "listing")
//   "columns": [ {"title": "Vencimento", "field": "D3", "width": 24, "align": "left",
//                 "format": "dd/mm/yyyy"},
//                {"title": "Cliente", "text": "{NOME} ({D9})", "wrap": true},
//                {"title": "Valor", "field": "D5", "width": 26, "align": "right", "format": "#,##0.00"} ]
//       a column shows a field, or a text with placeholders; columns without a width share the
//       width left over; a text too long for its column takes a smaller size (never below the
//       readable size, below) and past that wraps; "wrap": true wraps it at the body's size. A row is
//       as tall as its wrapped cells need; nothing is cut. Headings repeat on every page.
//       A group footer or the summary never starts a page alone: it keeps its last row with it.
//       "hideEmpty": true leaves the column out (its width to the others, its sum dropped)
//       when no row of the report has a value in its field: columns a kind of report never fills.
//   "order":   [ {"field": "D3", "type": "date"}, {"field": "NOME"},
//                {"field": "D5", "type": "money", "descending": true} ]
//       type: "text" (Portuguese order, default), "date" (dd/mm/yyyy), "money", "number".
//   "groups":  [ {"field": "GRUPO", "type": "text", "header": "Grupo: {GRUPO}",
//                 "footer": "Total de {GRUPO}: {@count}", "newPage": false} ]
//       a break on a field: the rows are sorted by the group fields first (outer group
//       first), then by "order"; the header comes before each group's rows, the footer after
//       them with the group's sums. Placeholders of headers and footers are filled from the
//       group's first row.
//   "sum":     ["D5", "VP"]   columns summed (as amounts) in group footers and the summary;
//              a stored amount that cannot be read is listed as stored and left out of the
//              sums, and the totals line says so beside its label, "(1 valor ilegível não
//              somado)": every total on paper adds its rows one way (platform/Money)
//   "summary": "TOTAL GERAL ({@count} registros)"     a closing line with the report's sums;
//              its line breaks ("\n") give it more lines, beside the sums' column
//   "repeat":  {"when": "NOME", "copies": [{"NOME": "L1", "DOC": "L2"}, {"NOME": "L14", "DOC": "L15"}]}
//              a data row prints once per copy whose "when" name reads text (blanks alone
//              count as empty); in each copy the names read the columns given (the tenants of
//              a property, each on a line of their own beside their own tax number). Copies
//              follow each other in the data row's place; {@count} counts copies.
//   "stripe":  true           every second row lightly shaded
//
// Document ("layout": "document"): receipts, proposals, sheets; one page or one section per row
//   "perRow":  "page" (default) or "section" with "sectionHeight": 140 (sections follow each
//              other down the page; a section that does not fit starts a new page)
//   "items": [ {"type": "text",  "x": 0, "y": 0, "width": 190, "text": "RECIBO Nº {CODIGO}",
//               "size": 14, "bold": true, "align": "center"},
//              {"type": "field", "x": 0, "y": 12, "label": "Valor:", "labelWidth": 22,
//               "field": "VALOR", "format": "#,##0.00"},            label bold, value plain
//              {"type": "block", "x": 0, "y": 20, "width": 190, "height": 20,
//               "text": "Recebemos de {NOME} a importância de {VALOR:money} ..."},
//              {"type": "line",  "x": 0, "y": 45, "x2": 190, "y2": 45, "pen": 0.3},
//              {"type": "box",   "x": 0, "y": 50, "width": 190, "height": 30, "pen": 0.3},
//              {"type": "image", "x": 120, "y": 0, "width": 70, "height": 50,
//               "folder": "Fotos", "file": "{FOTO}"} ]
//       x and y are measured from the top left of the page's or the section's content area,
//       below the page header and title when the template has them (drawn for every row's page
//       or section). A "block" wraps its text (line breaks kept) into its width; when the
//       text needs more than its "height", everything placed below the block moves down, and
//       on a page a block that reaches the bottom goes on over the next page. In a section,
//       what passes the section's height is cut. Every item takes "size", "bold", "italic";
//       text, field and block take "align" and "width". An "image" draws the picture file
//       named by "file" (placeholders filled) in the program folder's sub-folder "folder",
//       fitted into its area with its proportions kept; only plain names are read (no path
//       leaves the folder), and a missing or unreadable picture leaves the area empty.
//       A text or field too long for its width takes a smaller size (never below the readable
//       size), and past that wraps at that size, moving what is placed below it down as a block
//       does; with no width, its width reaches the right margin. What sits under a text or a
//       block (across its width, lower than the middle of its first line) moves with its end
//       even when placed closer than its nominal height: a caption close under a signature
//       name is never drawn over the name's second line. A field whose value is empty
//       prints nothing, its label neither; a label keeps a gap before its value (the value
//       starts further right when the label needs it).
//
// Sizes: a text too long for its place shrinks, at most to 70 % of its size and never below
//   7 pt (a text set smaller keeps its size), and past that wraps onto more lines: headings,
//   totals lines, group lines, cells, fields and texts alike. Nothing is cut.
//   "keep":  [ {"y": 0, "height": 136}, {"y": 140, "height": 128} ]    parts of a page (a
//              receipt's copies, a signature block with its captions) that never split: a part
//              that would cross the page's bottom, after the blocks above it grew, starts the
//              next page whole
//   "headings": [ {"y": 158, "height": 57.8}, {"x": 94, "y": 82, "width": 92, "height": 17.5},
//                 {"y": 31, "height": 20, "blank": true} ]
//              a heading or label with what it heads: the items whose top left corner lies in
//              the area (x and width left out: the whole width). When none of its values holds
//              text (fields, blocks, texts and pictures with placeholders; fixed texts, boxes
//              and lines are no values), the area is left out whole, heading, box and lines,
//              and an area of the whole width takes its height with it: what lies below moves
//              up. "blank": true marks a part the agency fills in by hand (a client sheet's
//              sections): it is always printed, and its fields print their labels even when
//              their values are empty, with room beside them to write.
//   "onePage": {"spaces": [{"y": 128, "height": 5}, {"y": 136, "height": 4}]}    (or true)
//              each row's items fit one page (a receipt's two copies on one sheet): a row that
//              would take more is laid out again, first with the spaces listed (empty bands,
//              such as the room about the cut line between two copies) shortened, each down to
//              1 mm, then with its blocks' text a quarter point smaller at a time, down to the
//              readable size (below). A row that fits no page even so is laid out as at first.
//
// Look-ups: a value read from another file for each data row, usable in every placeholder
//   "lookups": [ {"name": "FOTO", "file": "Fotos.Mdb", "table": "F", "column": "ARQ",
//                 "match": {"CODIGO": "CODIGO"}, "order": [{"field": "N", "type": "number"}]} ]
//       for each row, the first row of file.table whose columns equal the row's fields named
//       by "match" (look-up column: data field), in "order"; its "column" becomes the row's
//       value "name" (empty when the file, the table or a matching row is missing).

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <vector>

namespace platform::report {

enum class Align { Left, Center, Right };
enum class ValueType { Text, Date, Money, Number };

struct FontSpec {
    QString family;          // empty: the body font's
    double size = 0;         // 0: the body font's
    std::optional<bool> bold;
    std::optional<bool> italic;
};

struct TextLine {
    QString text;
    FontSpec font;
    Align align = Align::Left;
};

struct Column {
    QString title;
    QString field;           // a column of the table, or
    QString text;            // a text with placeholders
    double width = 0;        // 0: a share of what is left
    Align align = Align::Left;
    QString format;
    bool wrap = false;
    bool hideEmpty = false;  // left out when no row of the report has a value in it
};

struct OrderKey {
    QString field;
    ValueType type = ValueType::Text;
    bool descending = false;
};

struct Group {
    QString field;
    ValueType type = ValueType::Text;
    QString header;
    QString footer;
    bool newPage = false;
};

struct Item {
    enum Kind { Text, Field, Block, Line, Box, Image } kind = Text;
    double x = 0, y = 0, width = 0, height = 0, x2 = 0, y2 = 0;
    QString text;
    QString label;
    double labelWidth = 0;
    QString field;
    QString format;
    FontSpec font;
    Align align = Align::Left;
    double pen = 0.3;
    QString folder;          // Image: the sub-folder of the program folder ("file" is `text`)
    bool blank = false;      // Field: in a part filled in by hand, its label prints without a value
};

// A heading with what it heads ("headings"): an area of the page, left out when it holds no value.
struct Heading {
    double x = 0, y = 0, width = 0, height = 0;   // width 0: the whole width
    bool blank = false;      // filled in by hand: always printed
};

struct Lookup {
    QString name;            // the value's name in placeholders
    QString file;            // the database file of the program folder
    QString table;
    QString column;          // the column read
    std::vector<std::pair<QString, QString>> match;   // look-up column -> data row field
    std::vector<OrderKey> order;
};

struct Template {
    enum Layout { Listing, Document };
    enum PerRow { PerPage, PerSection };

    QString fileName;
    QString title;
    std::vector<TextLine> subtitle;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    FontSpec font{QStringLiteral("DejaVu Sans"), 9, false, false};
    QString table;
    QStringList rowsWith;

    QString headerFile;
    QString headerTable;
    std::vector<TextLine> headerLines;

    bool hasFooter = true;
    QString footerLeft, footerCenter;
    QString footerRight = QStringLiteral("Página {@page} de {@pages}");

    Layout layout = Listing;
    std::vector<Column> columns;
    std::vector<OrderKey> order;
    std::vector<Group> groups;
    QStringList sum;
    QString summary;
    bool hasSummary = false;
    bool stripe = false;

    PerRow perRow = PerPage;
    double sectionHeight = 0;
    std::vector<Item> items;
    std::vector<std::pair<double, double>> keep;   // (y, height): parts never split over pages
    std::vector<Heading> headings;
    bool onePage = false;                          // each row's items on one page
    std::vector<std::pair<double, double>> spaces; // (y, height): bands onePage may shorten
    std::vector<Lookup> lookups;
    // "repeat": per copy of a data row, its names and the columns they read.
    std::vector<std::vector<std::pair<QString, QString>>> repeat;
    QString repeatWhen;

    // Every column name the template reads from the data rows (fields, placeholders, order,
    // groups, sums, look-up matches; not the look-ups' own names), so a template that does not
    // match its table is refused before drawing.
    QStringList dataFields() const;
};

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const QString& what) : std::runtime_error(what.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// Reads a template from JSON text; throws TemplateError naming what is wrong.
Template parseTemplate(const QByteArray& json, const QString& fileName = QString());
// Reads a template file (full path); throws TemplateError when missing or wrong.
Template loadTemplate(const QString& path);

// The placeholders of a text: the names inside braces, without their formats.
QStringList placeholders(const QString& text);
// A value in a template format ("#,##0.00", "money", "dd/mm/yyyy", "date", "upper", "").
QString formatValue(const QString& value, const QString& format);

} // namespace platform::report
