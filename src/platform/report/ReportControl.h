#pragma once
// Stands in for the print control: a data file, an optional structured selection, a template,
// then run(): the rows are rendered and the preview window opens (page navigation, zoom,
// Print, Save as PDF) or, with Destination::Printer, they go straight to the printer.
//
// run() is compose() then deliver(). compose() reads the template (templates/*.rpt, format in
// Template.h) and the rows of the data file's table that the selection lets through into a
// Paper, which pages a listing at once and draws each page when it is asked for; deliver()
// hands it to its destination: the preview draws the pages it shows (the first one before it
// opens), the printer and a PDF file get every page. The rows are read before the preview
// opens, so no file stays locked while it is open. run() returns at once; nothing waits for
// the preview to close.
// A scratch table filled for one print is printed through ScratchTable (Scratch.h), which
// builds the document from the rows it wrote before another copy of the program can refill it.
//
// The selection's conditions name the template's table (or, when the template names none,
// the table to read); each value is a bound parameter, compared as the program's look-ups
// compare text: letter case aside (á = Á), accents counting (a ≠ á). Every column the
// template reads must exist in the table, or the report fails rather than print blanks.
//
// renderedPages(): per page, its printed lines top to bottom; texts that share a line are
// joined left to right with " | " (e.g. "000001 | 05/01/2025 | Maria | 1.234,56").
//
// What run() shows when it fails, in an OK box titled "Vivuvuzodid":
//   - the printer cannot be used or printing fails: "Operação não realizada. Verifique a impressora.";
//   - anything else (template or data file missing or unreadable, a template that does not
//     match its table, a selection on a column the table lacks, a PDF that cannot be
//     written): "Operação não realizada." and a second line "Relatório cada.rpt: <cause>".
// A window whose own text differs sets failureMessage (shown for every failure, with the same
// second line); a window that reports failures itself sets quiet. lastError() is the cause.
// The template is the data folder's own copy, else the one shipped beside the executable.

#include "platform/Texts.h"
#include "platform/report/Renderer.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace platform::report {

// One condition of a selection: {TABLE.FIELD} = 'value'. Never parsed from typed text.
struct Condition {
    QString table;
    QString field;
    QString value;
    QString op = "=";        // "=", "<>", ">=", "<=", ">", "<"
};

struct Selection {
    std::vector<Condition> conditions;
    bool anyOf = false;      // false: all conditions ("and"); true: any ("or")
    bool empty() const { return conditions.empty(); }
    // The formula as the print control would show it: {TABLE.FIELD} = 'value' and ...
    QString formula() const;
};

enum class Destination { Preview, Printer, Pdf };

class PreviewWindow;

// What one run printed: tests check which template, data file and selection a command printed,
// and what came out.
struct ReportRun {
    QString dataFile;
    QString reportFile;
    QString formula;
    Destination destination = Destination::Preview;
    bool ok = false;
    std::vector<QStringList> pages;
};

// Told of every run. None is installed in the program; tests install a RecordingReports, as
// they install scripted dialogs, so that no history is kept in production memory.
class ReportObserver {
public:
    virtual ~ReportObserver() = default;
    virtual void ran(const ReportRun& run) = 0;
};
void setReportObserver(std::unique_ptr<ReportObserver> observer);

class RecordingReports : public ReportObserver {
public:
    void ran(const ReportRun& run) override { runs.push_back(run); }
    std::vector<ReportRun> runs;
};

// The printer the program prints on: a print setting of this program, chosen with a print
// menu's printer box, that every later printout (direct, or from the preview's "Imprimir")
// starts from. It never changes the system's default printer. Empty: the system's default.
QString chosenPrinter();
void setChosenPrinter(const QString& name);
// The printer box: the user chooses the program's printer; false when cancelled or when no
// printer can be used (the setting then stays as it was).
bool choosePrinter();
// The printer to print on: the chosen one while it is available, else the system's default,
// else the first available; "" when there is none.
QString printerToUse(const QString& chosen, const QStringList& available, const QString& systemDefault);

// The texts run() and the preview window show when they fail.
inline const QString kReportFailure = texts::notDone;
inline const QString kPrinterFailure = texts::checkPrinter;

class ReportControl {
public:
    QString dataFile;            // database file of the program folder, e.g. "rela1.mdb"
    Selection selection;
    QString reportFile;          // template name in the program folder, e.g. "cada.rpt"
    Destination destination = Destination::Preview;
    QString pdfPath;             // with Destination::Pdf
    QString windowTitle;
    QDate today;                 // the date the report is issued on (invalid: the current date)
    QString title;               // when set, stands for the template's title (a selection's own name)
    db::Row parameters;          // values the template reads as {param.NAME} (period, criterion);
                                 // each "=" condition of the selection is one too, named by its
                                 // field, unless the window set that name

    // Renders and shows / prints. Returns false when it failed; lastError() says why.
    bool run();
    // Lays the report out without sending it; nullopt when it failed (nothing shown yet: send()
    // or fail() shows it). With `db`, the rows are read through that open connection (the data
    // file's, inside its transaction), else the data file is opened.
    std::optional<Document> build(const db::Database* db = nullptr);
    // Sends a built document to the destination; false (the failure shown) when that failed.
    bool send(const Document& doc);
    // build() and send() without laying out the pages the preview does not show: the paper
    // composed once is the one the preview, the printer or the PDF draws.
    // `written`, with `db`: the rows the data table holds, in the order they were written (a
    // scratch fill still under its lock); the report reads only their rowids, chosen and
    // ordered by its statement, and takes those rows instead of reading them back.
    std::shared_ptr<Paper> compose(const db::Database* db = nullptr, const db::Rows* written = nullptr);
    bool deliver(std::shared_ptr<Paper> paper);
    // Records and shows the failure of a build (returns false).
    bool failed();
    QString lastError() const { return error_; }
    // What a failure shows: the first line (failureMessage, or the texts below) and, unless
    // the printer failed, a second line naming the template and the cause.
    QString failureText() const;
    // For tests: the text of every rendered page, in order, after run() (worked out when
    // asked: a print never needs it).
    const std::vector<QStringList>& renderedPages() const;
    int pageCount() const { return paper_ ? paper_->pageCount() : 0; }

    QString failureMessage;      // when set, the text every failure shows
    bool quiet = false;          // when set, run() shows nothing on failure

    // The preview window this run opened (Destination::Preview); null once it is closed.
    PreviewWindow* preview() const;

    // Where "the system printer" is. std::nullopt (the default): Qt's printers; "": no
    // printer at all; a path: a PDF file that stands in for the printer (tests, demos).
    static void setPrinterStandIn(std::optional<QString> pdfFile);
    static std::optional<QString> printerStandIn();

    // The runs the installed RecordingReports has seen (none without one), most recent last.
    using Run = ReportRun;
    static const std::vector<Run>& runs();
    static void clearRuns();

private:
    bool fail(const QString& why, bool printer);
    void note(const QString& why, bool printer);
    bool printerFailure_ = false;
    void record(bool ok);
    QString error_;
    std::shared_ptr<Paper> paper_;   // the last paper composed or sent
    mutable std::optional<std::vector<QStringList>> pages_;
    QPointer<QWidget> preview_;
};

} // namespace platform::report
