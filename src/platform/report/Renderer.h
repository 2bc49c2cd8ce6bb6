#pragma once
// Lays a report out into pages (in millimetres) and draws the pages onto any paint device:
// a PDF file, a printer, an image for the preview. Layout happens once; every output draws
// the same pages, so the preview, the PDF and the paper agree.

#include "platform/db/Database.h"
#include "platform/report/Template.h"
#include "platform/Clock.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QSizeF>

#include <memory>
#include <optional>

class QPainter;
class QPrinter;

namespace platform::report {

struct Op {
    enum Kind { Text, Line, Rect, Fill, Image } kind = Text;
    double x = 0, y = 0, w = 0, h = 0;   // Text, Image: top left and size; Line: from (x,y) by (w,h)
    QString text;
    int font = 0;                        // index into Document::fonts
    double pen = 0.2;                    // line width, mm
    QColor color = Qt::black;
    QImage image;                        // Image: drawn fitted into its area, proportions kept
    double drop = 0;                     // Text: drawn this much lower (a shrunk text keeps its line's baseline)
};

struct Page {
    std::vector<Op> ops;
};

struct Document {
    QString title;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF size;                         // mm, as oriented
    std::vector<QFont> fonts;
    std::vector<double> ascent;          // mm, per font
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    // The page's text, one entry per printed line, top to bottom; the texts that share a
    // line are joined left to right with " | ".
    QStringList pageText(int page) const;
};

// Lays out the rows (already selected and ordered) with the template. `header` is the
// header source's row, when there is one; `parameters` the values {param.NAME} reads.
Document layoutReport(const Template& t, const db::Rows& rows, const db::Row* header,
                      const QDate& today = platform::today(), const db::Row& parameters = {});

// A report's pages, laid out as they are asked for, so that a long report shows its first page
// without waiting for the rest. A listing is first paged without drawing (where each page
// begins, and how many there are, which "page N of M" prints), then each page is drawn when
// it is first asked for, exactly as a whole layout draws it. Other reports (receipts,
// documents: a few pages each) are laid out whole at once.
class Paper {
public:
    // Takes its own copy of what it lays out: pages are drawn long after the caller returned.
    Paper(const Template& t, db::Rows rows, std::optional<db::Row> header, const QDate& today, db::Row parameters);
    // Pages laid out already.
    explicit Paper(Document whole);
    ~Paper();
    Paper(const Paper&) = delete;
    Paper& operator=(const Paper&) = delete;

    int pageCount() const;
    // The document: its fonts, size and title, and the pages laid out so far (the others empty).
    const Document& document() const;
    // Lays out that page (and nothing else) unless it is laid out already.
    void layOut(int page);
    bool laidOut(int page) const;
    int pagesLaidOut() const;
    // Every page laid out: what a printout, a PDF or the page texts need.
    const Document& whole();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Draws one page; `dotsPerMm` is the device's resolution (its origin is the paper's corner).
void paintPage(QPainter& p, const Document& d, int page, double dotsPerMm);
// One page as an image at `dpi` (96 is 100 %).
QImage pageImage(const Document& d, int page, double dpi);
// Writes the whole document as a PDF file; nothing is left behind when it fails.
bool writePdf(const Document& d, const QString& path, QString* error = nullptr);
// Prints the whole document on a printer that is set up; false when printing failed.
bool printDocument(const Document& d, QPrinter& printer, QString* error = nullptr);

} // namespace platform::report
