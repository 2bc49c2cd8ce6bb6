#include "platform/report/ReportControl.h"

#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Renderer.h"
#include "platform/report/Template.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Pointer.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>

#include <numeric>

namespace platform::report {

namespace {

// No value means real printers are used; an empty string is a value of its own and makes
// printOnSystemPrinter() report that there is no printer.
std::optional<QString>& standIn()
{
    static std::optional<QString> s;
    return s;
}

std::unique_ptr<ReportObserver>& observer()
{
    static std::unique_ptr<ReportObserver> o;
    return o;
}

// Gives the ORDER BY term for a column by its type, since stored text would sort wrongly: as text
// "10" comes before "9", as REAL after it. brdate, cents and ptbr are not built into SQLite, so
// the connection has to provide them.
QString orderExpression(const QString& field, ValueType type)
{
    switch (type) {
    case ValueType::Date: return "brdate(" + db::quoteIdentifier(field) + ")";
    case ValueType::Money: return "cents(" + db::quoteIdentifier(field) + ")";
    case ValueType::Number: return "CAST(" + db::quoteIdentifier(field) + " AS REAL)";
    case ValueType::Text: break;
    }
    return db::quoteIdentifier(field) + " COLLATE ptbr";
}

// The operator goes into the SQL as text because it cannot be a bound parameter, so anything
// outside this list is refused.
bool validOp(const QString& op)
{
    static const QStringList ops{"=", "<>", ">=", "<=", ">", "<"};
    return ops.contains(op);
}

// Accepts letters of any script, digits and the underscore; an empty name is refused.
bool plainName(const QString& name)
{
    if (name.isEmpty()) return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == '_')) return false;
    return true;
}

// The table's real name and its columns, matched without regard to case.
std::optional<QString> findTable(const db::Database& db, const QString& wanted, QString* only)
{
    const auto rows = db.query("SELECT name FROM sqlite_master WHERE type = 'table' "
                               "AND name NOT LIKE 'sqlite_%' AND name <> 'zav_connect' ORDER BY name");
    // Set whenever the file has exactly one table, whether or not it is the wanted one; otherwise
    // the caller's string stays as it was.
    if (only && rows.size() == 1) *only = rows.front().text("name");
    for (const auto& r : rows)
        if (r.text("name").compare(wanted, Qt::CaseInsensitive) == 0) return r.text("name");
    return std::nullopt;
}

QStringList columnsOf(const db::Database& db, const QString& table)
{
    QStringList out;
    for (const auto& r : db.query("SELECT name FROM pragma_table_info(?)", {table})) out << r.text("name");
    return out;
}

bool containsName(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// Where each row the statement gives (its first column a rowid) stands among the rows a
// scratch fill wrote; nothing when the table holds other rows than those (an added row took
// the next rowid, so the rows written are the table's consecutive rowids from its least).
std::optional<std::vector<qsizetype>> writtenInOrder(const db::Database& db, const QString& table,
                                                     const QString& sql, const db::Params& params,
                                                     size_t written)
{
    const auto span = db.first("SELECT min(rowid), max(rowid), count(*) FROM " + db::quoteIdentifier(table));
    // A different count means the table no longer holds just the rows written, and the caller then
    // reads them with the full query.
    if (!span || qsizetype(written) != span->at(2).value_or("0").toLongLong()) return std::nullopt;
    // An empty table has a NULL least rowid, so it is answered here, with an empty list and not
    // with nullopt.
    if (written == 0) return std::vector<qsizetype>();
    const qint64 least = span->at(0).value_or("0").toLongLong();
    // Equal counts are not enough, as the rowids must also have no gaps. Four rows with rowids 5
    // to 8 pass, since 8 - 5 + 1 is 4; with 5, 6, 8 and 9 the span is 5 and the result is nullopt.
    if (span->at(1).value_or("0").toLongLong() - least + 1 != qint64(written)) return std::nullopt;
    std::vector<qsizetype> out;
    out.reserve(written);
    // Subtracting the least rowid turns a rowid into an index: with 5 as the least, rowid 7 is
    // written row 2.
    db.eachKey(sql, params, [&](qint64 id) { out.push_back(qsizetype(id - least)); });
    return out;
}

// The picked rows of a fill as the statement would give them: the template's columns, those
// not written NULL.
db::Rows rowsAsRead(const db::Rows& written, const std::vector<qsizetype>& picked, const QStringList& columns)
{
    std::vector<db::Column> from;
    for (const QString& c : columns) from.emplace_back(c);
    db::Rows out;
    out.reserve(picked.size());
    for (const qsizetype i : picked) {
        // The values are gathered in the order of columns, because the new row pairs the two lists
        // by position.
        std::vector<db::Value> values;
        values.reserve(from.size());
        for (const db::Column& c : from) values.push_back(c.of(written[size_t(i)]));
        out.emplace_back(columns, std::move(values));
    }
    return out;
}

// Fills each row's look-up values (Template.h); an error text when a look-up names a column
// its table lacks. A missing file or table leaves the values empty.
std::optional<QString> applyLookups(const Template& tpl, db::Rows& rows)
{
    // Each look-up runs over all rows before the next one starts, so a later one can match on a
    // value an earlier one has set.
    for (const Lookup& l : tpl.lookups) {
        std::optional<db::Database> db;
        std::optional<QString> table;
        if (db::isPlainFileName(l.file) && QFileInfo::exists(db::programFile(l.file))) {
            db.emplace(db::Database::open(l.file, db::passwordOf(l.file)));
            table = findTable(*db, l.table, nullptr);
        }
        QString sql;
        if (table) {
            // Column names are put into the statement as quoted text, so each is first checked
            // against the table; the values to match are bound.
            const QStringList columns = columnsOf(*db, *table);
            QStringList where, order;
            if (!containsName(columns, l.column))
                return QString("a tabela %1 não tem o campo %2").arg(*table, l.column);
            for (const auto& [col, field] : l.match) {
                if (!containsName(columns, col)) return QString("a tabela %1 não tem o campo %2").arg(*table, col);
                where << db::quoteIdentifier(col) + " = ?";
            }
            for (const OrderKey& k : l.order) {
                if (!containsName(columns, k.field)) return QString("a tabela %1 não tem o campo %2").arg(*table, k.field);
                order << orderExpression(k.field, k.type) + (k.descending ? " DESC" : "");
            }
            // Settles ties, so that LIMIT 1 picks the same row each time: the one with the lowest
            // rowid.
            order << "rowid";
            sql = QString("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                      .arg(db::quoteIdentifier(l.column), db::quoteIdentifier(*table), where.join(" AND "),
                           order.join(", "));
        }
        for (db::Row& row : rows) {
            // An empty string, not NULL, is what stays when the table is missing, no row matches
            // or the value found is NULL.
            db::Value v = QString();
            if (table) {
                db::Params params;
                // Walks l.match in the order the WHERE terms were built in, so each value meets
                // its own placeholder.
                for (const auto& [col, field] : l.match) params.push_back(row.value(field));
                if (const auto found = db->first(sql, params)) v = found->at(0).value_or(QString());
            }
            row.set(l.name, v);
        }
    }
    return std::nullopt;
}

QString& programPrinter()
{
    static QString name;   // for this run of the program only: printers differ from one computer to the next
    return name;
}

} // namespace

QString chosenPrinter() { return programPrinter(); }
void setChosenPrinter(const QString& name) { programPrinter() = name; }

// Returns false when the user picks nothing, and the earlier choice then stays.
bool choosePrinter()
{
    const auto name = ui::dialogs().choosePrinter(chosenPrinter());
    if (!name) return false;
    setChosenPrinter(*name);
    return true;
}

// Prefers the chosen printer, then the system's default, then the first in the list, taking the
// first two only if they are available. With A chosen but not available and B the default, B is
// used; an empty list gives an empty name.
QString printerToUse(const QString& chosen, const QStringList& available, const QString& systemDefault)
{
    if (!chosen.isEmpty() && available.contains(chosen)) return chosen;
    if (!systemDefault.isEmpty() && available.contains(systemDefault)) return systemDefault;
    return available.value(0);
}

// Writes the selection as text for the record of a run; the query is built separately, in
// compose(), with bound values. A quote in a value is doubled, so D'Ávila appears as 'D''Ávila'.
QString Selection::formula() const
{
    QStringList parts;
    for (const auto& c : conditions) {
        QString v = c.value;
        v.replace('\'', "''");
        parts << QString("{%1.%2} %3 '%4'").arg(c.table, c.field, c.op, v);
    }
    return parts.join(anyOf ? " or " : " and ");
}

PreviewWindow* ReportControl::preview() const { return qobject_cast<PreviewWindow*>(preview_.data()); }

void ReportControl::setPrinterStandIn(std::optional<QString> pdfFile) { standIn() = std::move(pdfFile); }
std::optional<QString> ReportControl::printerStandIn() { return standIn(); }

void setReportObserver(std::unique_ptr<ReportObserver> o) { observer() = std::move(o); }

const std::vector<ReportControl::Run>& ReportControl::runs()
{
    // Gives the function something to return a reference to when the observer is absent or is not
    // a RecordingReports.
    static const std::vector<Run> none;
    auto* recording = dynamic_cast<RecordingReports*>(observer().get());
    return recording ? recording->runs : none;
}

void ReportControl::clearRuns()
{
    if (auto* recording = dynamic_cast<RecordingReports*>(observer().get())) recording->runs.clear();
}

void ReportControl::record(bool ok)
{
    // Leaving early matters for more than the call: renderedPages() below lays out every page,
    // which would undo the page-by-page preview on each normal run.
    if (!observer()) return;
    Run r;
    r.dataFile = dataFile;
    r.reportFile = reportFile;
    r.formula = selection.formula();
    r.destination = destination;
    r.ok = ok;
    r.pages = renderedPages();
    observer()->ran(r);
}

// Keeps the reason for failureText() and drops the paper with its cached texts, so a failed report
// has no pages to show.
void ReportControl::note(const QString& why, bool printer)
{
    error_ = why;
    printerFailure_ = printer;
    paper_.reset();
    pages_.reset();
}

// Reads the texts once and keeps them until pages_ is reset, which has to happen whenever paper_
// changes. Without a paper the list is empty. The first call lays out the whole report.
const std::vector<QStringList>& ReportControl::renderedPages() const
{
    if (!pages_) {
        pages_.emplace();
        if (paper_) {
            const Document& doc = paper_->whole();
            for (int i = 0; i < doc.pageCount(); ++i) pages_->push_back(doc.pageText(i));
        }
    }
    return *pages_;
}

// Expects note() to have stored the reason already. Returns false in every case so that callers
// can return its result directly.
bool ReportControl::failed()
{
    record(false);
    if (!quiet) {
        // run() and deliver() may still hold a busy guard, so the normal pointer is restored
        // before the message opens.
        ui::Pointer::restore();
        ui::dialogs().message(failureText());
    }
    return false;
}

QString ReportControl::failureText() const
{
    // A message set by the caller goes before the two general ones.
    const QString first = !failureMessage.isEmpty() ? failureMessage
                          : printerFailure_         ? kPrinterFailure
                                                    : kReportFailure;
    // A printer that failed is named by the first line; anything else says which report and why.
    if (printerFailure_ || error_.isEmpty()) return first;
    return first + '\n' + QStringLiteral("Relatório %1: %2").arg(reportFile, error_);
}

bool ReportControl::fail(const QString& why, bool printer)
{
    note(why, printer);
    return failed();
}

bool ReportControl::run()
{
    const auto busy = ui::Pointer::busy();
    auto paper = compose();
    // compose() has already noted why it failed, so this calls failed() and not fail(), which
    // would overwrite the reason.
    if (!paper) return failed();
    return deliver(std::move(paper));
}

// Returns a copy of the document with all pages laid out. A failure gives nullopt without a
// message or a record; the reason stays in error_.
std::optional<Document> ReportControl::build(const db::Database* given)
{
    const auto paper = compose(given);
    if (!paper) return std::nullopt;
    return paper->whole();
}

bool ReportControl::send(const Document& built) { return deliver(std::make_shared<Paper>(built)); }

// Goes from template to table, rows, look-ups, header and finally Paper, and stops at the first
// thing that does not fit. With given, that database is read in place of dataFile; written holds
// the rows that filled it, which can then be used without reading them back. A failure notes the
// reason and returns null, and showing it is left to the caller.
std::shared_ptr<Paper> ReportControl::compose(const db::Database* given, const db::Rows* written)
{
    // Clears what the last run left, so that a failure below cannot leave an older report's pages
    // behind.
    error_.clear();
    paper_.reset();
    pages_.reset();
    preview_.clear();
    const auto failure = [this](const QString& why) -> std::shared_ptr<Paper> {
        note(why, false);
        return nullptr;
    };

    // The template, by its plain name in the program folder.
    if (!db::isPlainFileName(reportFile)) return failure("nome de modelo inválido: " + reportFile);
    const QString templatePath = db::shippedFile(reportFile);
    if (!QFileInfo::exists(templatePath)) return failure("modelo não encontrado na pasta do programa");
    Template tpl;
    try {
        tpl = loadTemplate(templatePath);
    } catch (const TemplateError& e) {
        return failure(e.message());
    }

    // The rows: the selection's conditions are bound parameters over checked column names.
    if (!given && !db::isPlainFileName(dataFile)) return failure("nome de arquivo de dados inválido: " + dataFile);
    if (!given && !QFileInfo::exists(db::programFile(dataFile)))
        return failure("arquivo de dados não encontrado: " + dataFile);
    db::Rows rows;
    std::optional<db::Row> header;
    try {
        std::optional<db::Database> own;
        // Opened only when the caller gave no database, and closed at the end of the try block; by
        // then the rows are in memory, so the layout does not need it.
        if (!given) own.emplace(db::Database::open(dataFile, db::passwordOf(dataFile)));
        const db::Database& db = given ? *given : *own;
        // The table comes from the template, or else from the first condition, or else it is the
        // file's only table.
        QString wanted = tpl.table;
        if (wanted.isEmpty() && !selection.empty()) wanted = selection.conditions.front().table;
        QString only;
        std::optional<QString> table = findTable(db, wanted, &only);
        if (!table && wanted.isEmpty() && !only.isEmpty()) table = only;
        if (!table)
            return failure(QString("a tabela %1 não existe em %2").arg(wanted.isEmpty() ? "do relatório" : wanted, dataFile));
        const QStringList columns = columnsOf(db, *table);
        const QStringList fields = tpl.dataFields();
        for (const QString& f : fields)
            if (!containsName(columns, f))
                return failure(QString("o modelo %1 usa o campo %2, que a tabela %3 não tem").arg(reportFile, f, *table));
        // Only the columns the template reads: a register's table has a hundred, a listing
        // of it prints a few.
        QStringList read;
        for (const QString& f : fields) read << db::quoteIdentifier(f);

        QStringList where;
        db::Params params;
        for (const Condition& c : selection.conditions) {
            // The query reads a single table, so a condition on another one is refused instead of
            // being applied to a column of the same name.
            if (c.table.compare(*table, Qt::CaseInsensitive) != 0)
                return failure(QString("a seleção usa a tabela %1; o relatório lê %2").arg(c.table, *table));
            if (!plainName(c.field) || !containsName(columns, c.field))
                return failure(QString("a seleção usa o campo %1, que a tabela %2 não tem").arg(c.field, *table));
            if (!validOp(c.op)) return failure("operador de seleção inválido: " + c.op);
            // A selection names a stored value: letter case aside, accents counting.
            where << QString("foldcase(%1) %2 foldcase(?)").arg(db::quoteIdentifier(c.field), c.op);
            // Pushed in the order of the placeholders; the rowsWith filters added below bind
            // nothing, so they do not shift it.
            params.push_back(c.value);
        }
        QStringList order;
        // Groups sort before the template's own order so that the rows of one group stand
        // together.
        for (const Group& g : tpl.groups) order << orderExpression(g.field, g.type);
        for (const OrderKey& k : tpl.order) order << orderExpression(k.field, k.type) + (k.descending ? " DESC" : "");
        order << "rowid";   // otherwise the order the rows were written in

        QStringList filters;
        // The parentheses keep an OR selection whole: AND binds tighter, so without them a
        // rowsWith filter would apply to the last condition alone.
        if (!where.isEmpty()) filters << '(' + where.join(selection.anyOf ? " OR " : " AND ") + ')';
        for (const QString& f : tpl.rowsWith) filters << QString("trim(coalesce(%1, '')) <> ''")
                .arg(db::quoteIdentifier(f));
        const QString from = " FROM " + db::quoteIdentifier(*table) +
                             (filters.isEmpty() ? QString() : " WHERE " + filters.join(" AND ")) +
                             " ORDER BY " + order.join(", ");
        std::optional<std::vector<qsizetype>> picked;
        // An order of one term is the rowid alone, so with no filter the rows are taken as they
        // stand and the table is not asked.
        if (given && written && filters.isEmpty() && order.size() == 1) {
            picked.emplace(qsizetype(written->size()));   // all of them, in the order written
            std::iota(picked->begin(), picked->end(), qsizetype(0));
        } else if (given && written) {
            // May come back empty-handed when the table holds other rows than those written, and
            // the full query below then runs.
            picked = writtenInOrder(db, *table, "SELECT rowid" + from, params, written->size());
        }
        if (picked) {
            // The rows the table gives are those written: the engine chooses and orders them
            // by rowid (the order rule has one home, the statement), without reading their texts.
            rows = rowsAsRead(*written, *picked, fields.isEmpty() ? columns : fields);
        } else {
            // A template that reads no data field gets all columns, as the picked rows above do.
            rows = db.query("SELECT " + (read.isEmpty() ? QString("*") : read.join(", ")) + from, params);
        }
        if (const auto wrong = applyLookups(tpl, rows)) return failure(*wrong);
    } catch (const db::DbError& e) {
        return failure(e.message());
    }

    // The page header's source (the agency's record): its first row, when the file exists.
    if (!tpl.headerFile.isEmpty() && !tpl.headerTable.isEmpty()) {
        if (!db::isPlainFileName(tpl.headerFile)) return failure("nome de arquivo inválido: " + tpl.headerFile);
        // A missing header file or table is no error: header stays empty and the report is laid
        // out without it.
        if (QFileInfo::exists(db::programFile(tpl.headerFile))) {
            try {
                db::Database db = db::Database::open(tpl.headerFile, db::passwordOf(tpl.headerFile));
                if (const auto t = findTable(db, tpl.headerTable, nullptr))
                    header = db.first("SELECT * FROM " + db::quoteIdentifier(*t) + " ORDER BY rowid LIMIT 1");
            } catch (const db::DbError& e) {
                return failure(e.message());
            }
        }
    }

    // A title set by the caller replaces the template's, and must do so before the Paper takes its
    // copy.
    if (!title.isEmpty()) tpl.title = title;
    // What the selection asks for is the report's to print too ({param.Q37} is the situation a
    // listing by situation was asked for), whether or not a row matches it.
    db::Row asked = parameters;
    // Only equality names a single value to print. A parameter the caller gave under the same name
    // wins, and of two conditions on one field the first does.
    for (const Condition& c : selection.conditions)
        if (c.op == "=" && !asked.has(c.field)) asked.set(c.field, c.value);
    paper_ = std::make_shared<Paper>(tpl, std::move(rows), std::move(header),
                                     today.isValid() ? today : platform::today(), std::move(asked));
    // The caller gets the same pointer that paper_ holds, which deliver() uses to tell a fresh
    // report from one handed in.
    return paper_;
}

// Sends the paper to the chosen destination and records the run once that worked. For a preview,
// success means that the window was opened, not that anything was printed.
bool ReportControl::deliver(std::shared_ptr<Paper> paper)
{
    // Held in an optional so that the preview branch can end it early.
    auto busy = std::optional<ui::Pointer::Guard>(std::in_place);
    // After run() the two are the same. send() brings another paper, and the cached texts of the
    // previous one must go with it.
    if (paper != paper_) {
        paper_ = paper;
        pages_.reset();
    }
    switch (destination) {
    case Destination::Pdf: {
        if (pdfPath.isEmpty()) return fail("nenhum arquivo PDF indicado", false);
        QString why;
        // On failure fail() resets paper_, but the parameter still holds the Paper, so the
        // document being written outlives the call.
        if (!writePdf(paper->whole(), pdfPath, &why)) return fail("PDF: " + why, false);
        break;
    }
    case Destination::Printer: {
        QString why;
        // Asks for no dialog, so the report goes straight to the printer, and any result other
        // than Printed counts as a printer failure.
        const PrintResult r = printOnSystemPrinter(paper->whole(), false, nullptr, &why);
        if (r != PrintResult::Printed) return fail("impressora: " + why, true);
        break;
    }
    case Destination::Preview: {
        // Counts over the whole run of the program, giving each preview window its own name:
        // Preview1, Preview2 and so on.
        static int serial = 0;
        QString caption = windowTitle;
        // Falls back from the caller's title to the document's and then to the template's file
        // name without its extension.
        if (caption.isEmpty()) caption = paper->document().title;
        if (caption.isEmpty()) caption = QFileInfo(reportFile).completeBaseName();
        auto* w = new PreviewWindow(paper, caption, QString("Preview%1").arg(++serial));
        ui::forms().adopt(w);   // closes with the main window like every other window
        // The window is about to wait for the user, so the busy pointer ends before it is
        // displayed.
        busy.reset();
        // Opened from a modal window, the preview must be modal too, or it could not be used.
        if (QApplication::activeModalWidget()) w->setWindowModality(Qt::ApplicationModal);
        ui::forms().display(w);
        preview_ = w;
        break;
    }
    }
    record(true);
    return true;
}

} // namespace platform::report
