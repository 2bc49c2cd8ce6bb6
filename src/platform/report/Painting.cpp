// Draws laid-out pages onto a paint device (the preview's image, a PDF file, a printer), and
// reads a page's text back.
#include "platform/report/Renderer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace platform::report {


// Collects pointers to the page's Text ops, sorts them by their tops, cuts the sorted run into
// lines and then sorts each line by x. A page number out of range gives an empty list.
QStringList Document::pageText(int page) const
{
    QStringList out;
    if (page < 0 || page >= pageCount()) return out;
    std::vector<const Op*> texts;
    for (const Op& op : pages[size_t(page)].ops)
        if (op.kind == Op::Text) texts.push_back(&op);
    // Texts whose tops lie within a fraction of a millimetre share a printed line.
    std::stable_sort(texts.begin(), texts.end(), [](const Op* a, const Op* b) { return a->y < b->y; });
    size_t i = 0;
    // The distance is measured from the first text of the line, not from the previous one, so a
    // line cannot creep downwards: tops at 10.0, 10.5 and 10.9 give a line of the first two, and
    // 10.9 starts the next.
    while (i < texts.size()) {
        size_t j = i + 1;
        while (j < texts.size() && texts[j]->y - texts[i]->y < 0.8) ++j;
        std::vector<const Op*> line(texts.begin() + long(i), texts.begin() + long(j));
        std::stable_sort(line.begin(), line.end(), [](const Op* a, const Op* b) { return a->x < b->x; });
        QStringList parts;
        for (const Op* op : line) parts << op->text;
        out << parts.join(" | ");
        i = j;
    }
    return out;
}


// Multiplies every millimetre measure by k, the device's dots per millimetre. The painter must
// already be active; its state is saved and restored, so pens, brushes and fonts set here do not
// reach the next page.
void paintPage(QPainter& p, const Document& d, int page, double k)
{
    if (page < 0 || page >= d.pageCount()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // Matches no font index, so the first text sets its font even when an earlier page ended with
    // the same one, which restore() has undone.
    int current = -1;
    for (const Op& op : d.pages[size_t(page)].ops) {
        switch (op.kind) {
        case Op::Text:
            if (op.font != current) {
                p.setFont(d.fonts[size_t(op.font)]);
                current = op.font;
            }
            p.setPen(op.color);
            // drawText takes the baseline while op.y is the top, hence the ascent. With y 10, drop
            // 0, ascent 3 and k 4 the baseline falls at 52.
            p.drawText(QPointF(op.x * k, (op.y + op.drop + d.ascent[size_t(op.font)]) * k), op.text);
            break;
        case Op::Line:
            p.setPen(QPen(op.color, op.pen * k));
            p.drawLine(QPointF(op.x * k, op.y * k), QPointF((op.x + op.w) * k, (op.y + op.h) * k));
            break;
        case Op::Rect:
            p.setPen(QPen(op.color, op.pen * k));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(op.x * k, op.y * k, op.w * k, op.h * k));
            break;
        case Op::Fill:
            p.fillRect(QRectF(op.x * k, op.y * k, op.w * k, op.h * k), op.color);
            break;
        case Op::Image: {
            // Fitted into its area, proportions kept, centred.
            const QSizeF fitted = QSizeF(op.image.size()).scaled(QSizeF(op.w * k, op.h * k), Qt::KeepAspectRatio);
            // Half of the spare room goes on each side: a 200 by 100 image in an area of 40 by 40
            // dots becomes 40 by 20, with 10 dots above it.
            const QRectF target(op.x * k + (op.w * k - fitted.width()) / 2, op.y * k + (op.h * k - fitted.height()) / 2,
                                fitted.width(), fitted.height());
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(target, op.image);
            break;
        }
        }
    }
    p.restore();
}

QImage pageImage(const Document& d, int page, double dpi)
{
    // An inch is 25.4 mm, so at 96 dpi an A4 width of 210 mm becomes 794 pixels.
    const double k = dpi / 25.4;
    QImage img(QSize(qRound(d.size.width() * k), qRound(d.size.height() * k)), QImage::Format_RGB32);
    // Fonts sized in points scale with the device's resolution, so the image has to carry the dpi
    // that k came from before the painter starts.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, d, page, k);
    return img;
}

bool writePdf(const Document& d, const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // QSaveFile writes to a temporary file and replaces the target on commit(), so each early
    // return below leaves an existing file at path untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    {
        // The writer and the painter live in this inner block so that both are finished with the
        // file before it is committed.
        QPdfWriter w(&file);
        w.setPageSize(QPageSize(d.pageSize));
        w.setPageOrientation(d.orientation);
        // Without margins the origin is the paper's corner, which the ops' coordinates count from.
        w.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        w.setResolution(600);
        w.setTitle(d.title);
        w.setCreator(QStringLiteral("Zavarov"));
        QPainter p;
        if (!p.begin(&w)) return fail(QStringLiteral("não foi possível iniciar o PDF"));
        const double k = w.resolution() / 25.4;
        for (int i = 0; i < d.pageCount(); ++i) {
            // The writer starts with its first page open, so a new one is asked for only from the
            // second on.
            if (i > 0 && !w.newPage()) return fail(QStringLiteral("não foi possível criar a página"));
            paintPage(p, d, i, k);
        }
        if (!p.end()) return fail(QStringLiteral("não foi possível concluir o PDF"));
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

// Prints every page of d and does not look at the printer's page range; a caller that wants some
// pages passes a document holding just those.
bool printDocument(const Document& d, QPrinter& printer, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    // Puts the origin at the paper's corner instead of the printable area's, to match the ops'
    // coordinates.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(d.pageSize));
    printer.setPageOrientation(d.orientation);
    printer.setDocName(d.title.isEmpty() ? QStringLiteral("Relatório") : d.title);
    QPainter p;
    if (!p.begin(&printer)) return fail(QStringLiteral("a impressora não pôde ser usada"));
    const double k = printer.resolution() / 25.4;
    for (int i = 0; i < d.pageCount(); ++i) {
        if (i > 0 && !printer.newPage()) {
            printer.abort();
            return fail(QStringLiteral("a impressora recusou a página"));
        }
        paintPage(p, d, i, k);
    }
    // Ending the painter closes the job, and the printer's state is read after that because an
    // error can show up there as well.
    if (!p.end() || printer.printerState() == QPrinter::Error) return fail(QStringLiteral("a impressão falhou"));
    return true;
}

} // namespace platform::report
