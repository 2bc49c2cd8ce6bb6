#pragma once
// Stands in for the print control: a data file, an optional structured selection, a template,
// then run(): the rows are rendered and the preview window opens (page navigation, zoom,
// Print, Save as PDF) or, with Destination::Printer, they go straight to the printer.

#include <QString>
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

class ReportControl {
public:
    QString dataFile;            // database file of the program folder, e.g. "rela1.mdb"
    Selection selection;
    QString reportFile;          // template name in the program folder, e.g. "cada.rpt"
    Destination destination = Destination::Preview;
    QString pdfPath;             // with Destination::Pdf
    QString windowTitle;

    // Renders and shows / prints. Returns false when it failed; lastError() says why.
    bool run();
    QString lastError() const { return error_; }
    // For tests: the text of every rendered page, in order, after run().
    const std::vector<QStringList>& renderedPages() const { return pages_; }
    int pageCount() const { return int(pages_.size()); }

private:
    QString error_;
    std::vector<QStringList> pages_;
};

} // namespace platform::report
