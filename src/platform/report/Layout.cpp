#include "platform/report/Layout.h"

#include "platform/BrDate.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace platform::report {

Layout::Layout(const Template& t, const db::Rows& rows, const db::Row* header, const QDate& today,
               const db::Row& parameters)
    : Typesetter(t.font), t_(t), rows_(rows), header_(header), params_(parameters), today_(formatBrDate(today))
{
    doc_.pageSize = t.pageSize;
    doc_.orientation = t.orientation;
    const QSizeF portrait = QPageSize(t.pageSize).size(QPageSize::Millimeter);
    doc_.size = t.orientation == QPageLayout::Landscape ? portrait.transposed() : portrait;
    left_ = t.margins.left();
    right_ = doc_.size.width() - t.margins.right();
    top_ = t.margins.top();
    body_ = font(FontSpec{});
    bold_ = font(FontSpec{QString(), 0, true, std::nullopt});
    titleFont_ = font(FontSpec{QString(), t.font.size + 3, true, std::nullopt});
    footerFont_ = font(FontSpec{QString(), std::max(6.0, t.font.size - 1), std::nullopt, std::nullopt});
    footerH_ = t.hasFooter ? lineHeight(footerFont_) + 2.0 : 0.0;
    bottom_ = doc_.size.height() - t.margins.bottom() - footerH_;
    doc_.title = t.title.isEmpty() ? QString() : fill(t.title, firstRow(), 0);
    for (const Column& c : t.columns) fields_.emplace_back(c.field);
    for (const Group& g : t.groups) groupFields_.emplace_back(g.field);
}

Document Layout::run()
{
    if (t_.layout == Template::Listing) listing();
    else if (t_.perRow == Template::PerPage) pages();
    else sections();
    finish();
    return std::move(doc_);
}

// Draws a fitted text at (x, y); the height it used.
double Layout::drawFitted(double x, double y, double w, const Fitted& ft, Align a, int base)
{
    const bool several = ft.lines.size() > 1;
    const double step = several ? lineHeight(ft.font) : lineHeight(base);
    for (qsizetype k = 0; k < ft.lines.size(); ++k)
        placed(x, y + double(k) * step, w, ft.lines[k], ft.font, a, several ? ft.font : base);
    return linesHeight(ft, base);
}
// A text that takes a smaller size, else wraps, at (x, y); the height it used.
double Layout::wrapped(double x, double y, double w, const QString& s, int f, Align a)
{
    return drawFitted(x, y, w, fit(s, f, w, true), a, f);
}

// A line of text whose font `f` may be a shrunk copy of `base`: it sits on base's baseline.
void Layout::placed(double x, double y, double w, const QString& s, int f, Align a, int base)
{
    if (s.isEmpty() || !drawing_) return;
    const double tw = width(s, f);
    double tx = x;
    if (w > 0 && a == Align::Right) tx = x + w - tw;
    else if (w > 0 && a == Align::Center) tx = x + (w - tw) / 2;
    Op& op = add(Op::Text, tx, y, tw, lineHeight(f));
    op.text = s;
    op.font = f;
    if (f != base) op.drop = doc_.ascent[size_t(base)] - doc_.ascent[size_t(f)];
}

// One line of text in a width (a footer, a line of a wrapped block): shrunk to fit; only
// a text no readable size can hold is cut.
void Layout::text(double x, double y, double w, const QString& s, int f, Align a)
{
    if (s.isEmpty() || !drawing_) return;
    const Fitted fitted = fit(s, f, w, false);
    placed(x, y, w, elide(s, fitted.font, w), fitted.font, a, f);
}
void Layout::line(double x1, double y1, double x2, double y2, double pen)
{
    add(Op::Line, x1, y1, x2 - x1, y2 - y1).pen = pen;
}
void Layout::rect(double x, double y, double w, double h, double pen) { add(Op::Rect, x, y, w, h).pen = pen; }
void Layout::fillRect(double x, double y, double w, double h, const QColor& c) { add(Op::Fill, x, y, w, h).color = c; }
// A picture of a sub-folder of the program folder; nothing when either name is no plain
// name or the file is no picture.
void Layout::image(double x, double y, double w, double h, const QString& folder, const QString& name)
{
    if (!db::isPlainFileName(folder) || !db::isPlainFileName(name)) return;
    const QString path = QDir(QDir(db::programFolder()).filePath(folder)).filePath(name);
    if (!QFileInfo(path).isFile()) return;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    const QImage img = reader.read();
    if (img.isNull()) return;
    add(Op::Image, x, y, w, h).image = img;
}
// A new drawing step on the current page, with its box; the caller sets what else it needs.
Op& Layout::add(Op::Kind kind, double x, double y, double w, double h)
{
    if (!drawing_) {
        // Paging without drawing: the step goes nowhere.
        discarded_ = Op{};
        return discarded_;
    }
    Op& op = page_->ops.emplace_back();
    op.kind = kind;
    op.x = x;
    op.y = y;
    op.w = w;
    op.h = h;
    return op;
}

// --- placeholders ------------------------------------------------------------------------
// The row the title, the subtitle and the summary read: the first, or for a report without
// rows the window's parameters, so an empty report still says what it is.
const db::Row* Layout::firstRow() const { return rows_.empty() ? &params_ : &rows_.front(); }

// Fills {FIELD}, {FIELD:format}, {header.FIELD} and the {@...} values, and leaves out the
// optional parts in brackets whose values are all empty (Template.h). In the page header's
// lines plain names are the header source's columns. `anyValue`: false when the text has
// placeholders of values and every one of them is empty.
QString Layout::fill(const QString& s, const db::Row* row, int count, bool headerLine,
                     bool* anyValue) const
{
    if (!s.contains('[')) return fillPart(s, row, count, headerLine, anyValue);
    QString out, plain;
    bool seen = false, any = false;   // a value placeholder anywhere; one that was not empty
    auto piece = [&](const QString& text) {
        bool partAny = true;
        const QString filled = fillPart(text, row, count, headerLine, &partAny);
        if (!placeholderFree(text)) {
            seen = true;
            any = any || partAny;
        }
        return std::make_pair(filled, partAny);
    };
    auto flush = [&] {
        if (plain.isEmpty()) return;
        out += piece(plain).first;
        plain.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != '[') { plain += s[i]; continue; }
        if (i + 1 < s.size() && s[i + 1] == '[') { plain += '['; ++i; continue; }
        const qsizetype end = s.indexOf(']', i + 1);
        if (end < 0) { plain += s.mid(i); break; }
        flush();
        const QString inner = s.mid(i + 1, end - i - 1);
        i = end;
        auto [part, partAny] = piece(inner);
        if (!partAny) continue;   // every value of the part is empty: label and separator go
        // A part's leading blanks and dashes separate it from what comes before; with
        // nothing before it they go too.
        if (out.trimmed().isEmpty()) {
            qsizetype k = 0;
            while (k < part.size() && (part[k].isSpace() || QStringLiteral("-–—/,;|·").contains(part[k]))) ++k;
            part = part.mid(k);
            out = out.trimmed();
        }
        out += part;
    }
    flush();
    if (anyValue) *anyValue = any || !seen;
    return out;
}

// True when a text has no placeholder of a value (only literal text and {@...} values).
bool Layout::placeholderFree(const QString& s)
{
    const QStringList names = placeholders(s);
    return std::all_of(names.begin(), names.end(), [](const QString& n) { return n.startsWith('@'); });
}

QString Layout::fillPart(const QString& s, const db::Row* row, int count, bool headerLine,
                         bool* anyValue) const
{
    if (!s.contains('{')) {
        if (anyValue) *anyValue = true;
        return s;
    }
    QString out;
    out.reserve(s.size() + 16);
    bool any = false, seen = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c != '{') { out += c; continue; }
        if (i + 1 < s.size() && s[i + 1] == '{') { out += '{'; ++i; continue; }
        const qsizetype end = s.indexOf('}', i + 1);
        if (end < 0) { out += s.mid(i); break; }
        QString name = s.mid(i + 1, end - i - 1).trimmed();
        QString format;
        if (const qsizetype colon = name.indexOf(':'); colon >= 0) {
            format = name.mid(colon + 1).trimmed();
            name = name.left(colon).trimmed();
        }
        i = end;
        QString value;
        if (name.startsWith('@')) {
            const QString n = name.mid(1).toLower();
            if (n == "page") value = QString::number(footerPage_ ? footerPage_ : pagesBegun_);
            else if (n == "pages") value = kPagesMark;
            else if (n == "today") value = today_;
            else if (n == "title") value = doc_.title;
            else if (n == "count") value = QString::number(count);
            out += formatValue(value, format);
            continue;
        }
        const db::Row* src = headerLine ? header_ : row;
        if (name.startsWith("header.", Qt::CaseInsensitive)) {
            src = header_;
            name = name.mid(7);
        } else if (name.startsWith("param.", Qt::CaseInsensitive)) {
            src = &params_;
            name = name.mid(6);
        }
        seen = true;
        if (src) value = src->text(name);
        // What prints decides: blanks, or a masked box's empty text, are no value.
        const QString shown = formatValue(value, format);
        if (!shown.trimmed().isEmpty()) any = true;
        out += shown;
    }
    if (anyValue) *anyValue = any || !seen;
    return out;
}

QString Layout::cell(size_t i, const db::Row& row) const
{
    const Column& c = t_.columns[i];
    if (!c.field.isEmpty()) return formatValue(fields_[i].text(row), c.format);
    // A text of several lines whose last values are empty ends with its last value.
    QString s = fill(c.text, &row, int(rows_.size()));
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// --- pages -------------------------------------------------------------------------------
void Layout::newPage()
{
    const int index = pagesBegun_++;
    y_ = top_;
    switch (mode_) {
    case Mode::All:
        doc_.pages.emplace_back();
        page_ = &doc_.pages.back();
        return;
    case Mode::Count:
        // Where this page begins: the state before the row being laid out.
        starts_.push_back(rowStart_);
        page_ = &discard_;
        drawing_ = false;
        return;
    case Mode::Range:
        drawing_ = index >= from_ && index <= to_;
        page_ = drawing_ ? &doc_.pages[size_t(index)] : &discard_;
        if (drawing_) page_->ops.clear();
        return;
    }
}

// The page header: the header source's lines and the title, at y_ (every page or section).
void Layout::pageHeader(const db::Row* row)
{
    bool drewHeader = false;
    for (const TextLine& l : t_.headerLines) {
        bool any = true;
        const QString s = fill(l.text, row, int(rows_.size()), true, &any);
        if (!any) continue;
        y_ += wrapped(left_, y_, right_ - left_, s, font(l.font), l.align);
        drewHeader = true;
    }
    if (drewHeader) {
        y_ += 1.0;
        line(left_, y_, right_, y_, 0.3);
        y_ += 2.0;
    }
    // A title or subtitle line whose every placeholder is empty (a report without rows that
    // takes its title from them) is left out, as a header line is.
    bool any = true;
    if (const QString title = fill(t_.title, row, int(rows_.size()), false, &any); !t_.title.isEmpty() && any) {
        y_ += wrapped(left_, y_, right_ - left_, title, titleFont_, Align::Center) + 0.5;
    }
    for (const TextLine& l : t_.subtitle) {
        any = true;
        const QString s = fill(l.text, row, int(rows_.size()), false, &any);
        if (!any) continue;
        y_ += wrapped(left_, y_, right_ - left_, s, font(l.font), l.align);
    }
    if (!t_.title.isEmpty() || !t_.subtitle.empty()) y_ += 2.0;
}

void Layout::finish()
{
    if (doc_.pages.empty()) {
        newPage();
        pageHeader(firstRow());
    }
    const QString pages = QString::number(doc_.pages.size());
    for (size_t i = 0; i < doc_.pages.size(); ++i) footer(int(i), pages);
}

// A page's footer, and the page count wherever the page prints it.
void Layout::footer(int i, const QString& pages)
{
    page_ = &doc_.pages[size_t(i)];
    drawing_ = true;
    if (t_.hasFooter) {
        const double fy = doc_.size.height() - t_.margins.bottom() - lineHeight(footerFont_);
        line(left_, fy - 1.0, right_, fy - 1.0, 0.2);
        footerPage_ = i + 1;
        auto filled = [&](const QString& s) { return fill(s, firstRow(), int(rows_.size())); };
        // The page number keeps its place: a long left text (an agency's name) shrinks into
        // what it leaves, never under it.
        const QString right = filled(t_.footerRight);
        const double rightW = right.isEmpty() ? 0.0 : width(right, footerFont_) + 3.0;
        text(left_, fy, right_ - left_ - rightW, filled(t_.footerLeft), footerFont_, Align::Left);
        text(left_, fy, right_ - left_, filled(t_.footerCenter), footerFont_, Align::Center);
        text(left_, fy, right_ - left_, right, footerFont_, Align::Right);
        footerPage_ = 0;
    }
    for (Op& op : page_->ops)
        if (op.kind == Op::Text && op.text.contains(kPagesMark)) op.text.replace(kPagesMark, pages);
}

} // namespace platform::report
