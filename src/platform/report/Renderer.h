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

// Draws one page; `dotsPerMm` is the device's resolution (its origin is the paper's corner).
void paintPage(QPainter& p, const Document& d, int page, double dotsPerMm);
// One page as an image at `dpi` (96 is 100 %).
QImage pageImage(const Document& d, int page, double dpi);
// Writes the whole document as a PDF file; nothing is left behind when it fails.
bool writePdf(const Document& d, const QString& path, QString* error = nullptr);
// Prints the whole document on a printer that is set up; false when printing failed.
bool printDocument(const Document& d, QPrinter& printer, QString* error = nullptr);

} // namespace platform::report
