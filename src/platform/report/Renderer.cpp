#include "platform/report/Renderer.h"

#include "platform/BrDate.h"
#include "platform/Money.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <limits>
#include <optional>

namespace platform::report {

namespace {

// Text is measured at a high resolution without hinting, so that the widths hold on paper,
// in the PDF and in the preview alike.
constexpr double kMeasureDpi = 1200.0;
constexpr double kPad = 1.0;                 // cell padding, mm
constexpr double kReadablePt = 7.0;          // no text shrinks below this size to fit its place,
constexpr double kLastResortPt = 5.0;        // but a word too long for its place, rather than be cut
constexpr double kLabelGap = 1.5;            // mm between a field's label and its value
const QChar kPagesMark(0xE000);              // stands for {@pages} until the count is known

QPaintDevice* measureDevice()
{
    static QImage dev = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        img.setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
        img.setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        return img;
    }();
    return &dev;
}

double pxToMm(double px) { return px * 25.4 / kMeasureDpi; }

class Layout {
public:
    Layout(const Template& t, const db::Rows& rows, const db::Row* header, const QDate& today,
           const db::Row& parameters)
        : t_(t), rows_(rows), header_(header), params_(parameters), today_(formatBrDate(today))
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

    Document run()
    {
        if (t_.layout == Template::Listing) listing();
        else if (t_.perRow == Template::PerPage) pages();
        else sections();
        finish();
        return std::move(doc_);
    }

    // --- a listing laid out as its pages are asked for ----------------------------------------
    // A listing is first paged without drawing (where each page begins, and how many there
    // are, for "page N of M"), then any page is drawn from where it began. Only listings are
    // paged so: a document's pages are few and laid out whole.
    bool pagesOnDemand() const { return t_.layout == Template::Listing; }

    // Pages the listing without drawing it; the number of pages.
    int count()
    {
        mode_ = Mode::Count;
        prepareListing();
        pagingHeights_.assign(t_.columns.size(), {});
        listingFrom(startOfListing(), std::numeric_limits<int>::max());
        total_ = pagesBegun_;
        doc_.pages.assign(size_t(total_), Page{});
        return total_;
    }

    // Draws pages from..to (0-based, after count()) into the document, footers and all.
    void draw(int from, int to)
    {
        mode_ = Mode::Range;
        from_ = from;
        to_ = to;
        // Drawing starts where the first wanted page began: at the row being laid out then.
        listingFrom(starts_[size_t(from)], to);
        for (int i = from; i <= to; ++i) footer(i, QString::number(total_));
    }

    Document& document() { return doc_; }

private:
    // --- fonts and text ----------------------------------------------------------------------
    int font(const FontSpec& s)
    {
        const QString family = s.family.isEmpty() ? t_.font.family : s.family;
        const double size = s.size > 0 ? s.size : t_.font.size;
        const bool bold = s.bold.value_or(false);
        const bool italic = s.italic.value_or(false);
        const QString key = QString("%1|%2|%3|%4").arg(family).arg(size).arg(bold).arg(italic);
        const auto it = fontIndex_.find(key);
        if (it != fontIndex_.end()) return it->second;
        QFont f(family);
        f.setPointSizeF(size);
        f.setBold(bold);
        f.setItalic(italic);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(false);
        const int i = int(doc_.fonts.size());
        doc_.fonts.push_back(f);
        metrics_.emplace_back(f, measureDevice());
        advances_.emplace_back();
        doc_.ascent.push_back(pxToMm(metrics_.back().ascent()));
        lineHeights_.push_back(pxToMm(metrics_.back().height()) + 0.4);
        fontIndex_[key] = i;
        return i;
    }
    int font(const FontSpec& s, int base)
    {
        // A line's own font settings over a base font (bold headings keep bold unless told otherwise).
        FontSpec f = s;
        const QFont& b = doc_.fonts[size_t(base)];
        if (f.size <= 0) f.size = b.pointSizeF();
        if (!f.bold) f.bold = b.bold();
        if (!f.italic) f.italic = b.italic();
        if (f.family.isEmpty()) f.family = b.family();
        return font(f);
    }
    // Asked for every cell of every row: kept per font, as asking the font locks its engine.
    double lineHeight(int f) const { return lineHeights_[size_t(f)]; }
    // Widths add up character by character (kerning is off), which keeps long reports fast;
    // text that needs shaping (combining marks, surrogates) is measured whole.
    double charWidth(QChar c, int f) const
    {
        // Latin text is nearly every character of a report: a flat table answers it at once.
        Advances& a = advances_[size_t(f)];
        const char16_t u = c.unicode();
        if (u < kFlatChars) {
            if (a.flat.empty()) a.flat.assign(kFlatChars, -1.0);
            double& w = a.flat[u];
            if (w < 0) w = pxToMm(metrics_[size_t(f)].horizontalAdvance(c));
            return w;
        }
        const auto it = a.other.constFind(u);
        if (it != a.other.constEnd()) return *it;
        const double w = pxToMm(metrics_[size_t(f)].horizontalAdvance(c));
        a.other.insert(u, w);
        return w;
    }
    static bool simple(QChar c)
    {
        // Below U+0300 (the first combining mark) no character needs shaping: asked of every
        // character of every cell, it is answered there without asking Qt.
        const char16_t u = c.unicode();
        if (u < 0x300) return u >= 0x20;
        return !c.isSurrogate() && !c.isMark();
    }
    double width(const QString& s, int f) const
    {
        double w = 0;
        for (const QChar c : s) {
            if (!simple(c)) return pxToMm(metrics_[size_t(f)].horizontalAdvance(s));
            w += charWidth(c, f);
        }
        return w;
    }
    QString elide(const QString& s, int f, double w) const
    {
        if (w <= 0 || width(s, f) <= w) return s;
        const QChar dots(0x2026);
        const double room = w - charWidth(dots, f);
        double used = 0;
        qsizetype n = 0;
        for (; n < s.size(); ++n) {
            if (!simple(s[n])) return metrics_[size_t(f)].elidedText(s, Qt::ElideRight, w * kMeasureDpi / 25.4);
            const double cw = charWidth(s[n], f);
            if (used + cw > room) break;
            used += cw;
        }
        return s.left(n).trimmed() + dots;
    }

    // Wraps a text into lines no wider than w (the text's own line breaks kept).
    QStringList wrap(const QString& text, int f, double w) const
    {
        // Most cells fit their column as they are: one line, measured once (what the loop
        // below gives for a text of single blanks between words and none around them).
        if (!text.isEmpty() && !text.front().isSpace() && !text.back().isSpace() && !text.contains(QLatin1String("  "))) {
            double whole = 0;
            bool plain = true;
            for (const QChar c : text) {
                if (!simple(c)) {
                    plain = false;
                    break;
                }
                whole += charWidth(c, f);
            }
            if (plain && whole <= w) return {text};
        }
        QStringList out;
        // Paragraphs and words are views of the text: a listing wraps a cell of nearly every row.
        const QString unified = text.contains('\r') ? QString(text).replace("\r\n", "\n").replace('\r', '\n') : text;
        for (const QStringView para : QStringView(unified).split(u'\n')) {
            QString line;
            // The line's width, summed left to right as width() sums it, so that a candidate's
            // goes on from it instead of measuring the whole line again; text that needs shaping
            // is measured whole.
            double lineWidth = 0;
            bool lineSimple = true;
            for (const QStringView view : para.split(u' ', Qt::SkipEmptyParts)) {
                double candidateWidth = line.isEmpty() ? 0.0 : lineWidth + charWidth(' ', f);
                bool additive = lineSimple || line.isEmpty();
                for (qsizetype k = 0; additive && k < view.size(); ++k) {
                    if (simple(view[k])) candidateWidth += charWidth(view[k], f);
                    else additive = false;
                }
                // The candidate is the line with the word added; taken back when it is too wide.
                const qsizetype kept = line.size();
                if (!line.isEmpty()) line += ' ';
                line += view;
                if (!additive) candidateWidth = width(line, f);
                if (candidateWidth <= w) {
                    lineWidth = candidateWidth;
                    lineSimple = additive;
                    continue;
                }
                line.truncate(kept);
                if (!line.isEmpty()) out << line;
                line.clear();
                // A word longer than the line is cut where it fills it.
                QString word = view.toString();
                while (width(word, f) > w && word.size() > 1) {
                    int n = 1;
                    while (n < word.size() && width(word.left(n + 1), f) <= w) ++n;
                    out << word.left(n);
                    word = word.mid(n);
                }
                line = word;
                lineWidth = width(line, f);
                lineSimple = std::all_of(line.begin(), line.end(), simple);
            }
            out << line;
        }
        return out;
    }

    // The same font at another size.
    int fontAt(int f, double size)
    {
        const QFont& b = doc_.fonts[size_t(f)];
        return font(FontSpec{b.family(), size, b.bold(), b.italic()});
    }

    // A text fitted into a width: whole at its own size when it fits; else at the largest
    // smaller size (quarter points, down to the smallest readable one) at which it fits; else,
    // with `canWrap`, wrapped at that size. Values from the agency's registers print whole, never cut.
    struct Fitted {
        int font;
        QStringList lines;
    };
    // True when a cell's text takes one line at its own font, as it is: what fit() (`wrapping`
    // false) or wrap() gives it then, told without building the lines.
    bool oneLine(const QString& s, int f, double w, bool wrapping) const
    {
        if (s.isEmpty()) return true;
        if (wrapping && (s.front().isSpace() || s.back().isSpace() || s.contains(QLatin1String("  ")))) return false;
        double whole = 0;
        for (const QChar c : s) {
            if (!simple(c)) return false;
            whole += charWidth(c, f);
        }
        return wrapping ? whole <= w : (w <= 0 || whole <= w + 1e-9);
    }

    // The smallest size a text of `size` points shrinks to: 70 % of it, never below 7 pt; a
    // text set smaller than that keeps its size.
    static double readable(double size) { return std::min(size, std::max(kReadablePt, size * 0.7)); }
    Fitted fit(const QString& s, int f, double w, bool canWrap)
    {
        // A text of several lines (its own line breaks) fits when its widest line does.
        const QStringList lines = s.contains('\n') ? QString(s).remove('\r').split('\n') : QStringList{s};
        auto widest = [&](int font) {
            double m = 0;
            for (const QString& l : lines) m = std::max(m, width(l, font));
            return m;
        };
        if (w <= 0 || s.isEmpty() || widest(f) <= w + 1e-9) return {f, lines};
        const double size = doc_.fonts[size_t(f)].pointSizeF();
        const double smallest = readable(size);
        double sz = std::floor(size * w / widest(f) * 4.0) / 4.0;
        for (sz = std::min(sz, size - 0.25); sz >= smallest - 1e-9; sz -= 0.25) {
            const int g = fontAt(f, sz);
            if (widest(g) <= w + 1e-9) return {g, lines};
        }
        int g = fontAt(f, smallest);
        if (!canWrap) return {g, lines};
        // Wrapped at the readable size; a single word wider than the place (a long name in a
        // narrow column) takes a smaller size rather than be cut in two.
        double longestWord = 0;
        for (const QString& word : QString(s).replace('\n', ' ').split(' ', Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, width(word, g));
        for (double sz = smallest - 0.25; longestWord > w + 1e-9 && sz >= kLastResortPt - 1e-9; sz -= 0.25) {
            g = fontAt(f, sz);
            longestWord = 0;
            for (const QString& word : QString(s).replace('\n', ' ').split(' ', Qt::SkipEmptyParts))
                longestWord = std::max(longestWord, width(word, g));
        }
        return {g, wrap(s, g, w)};
    }

    // The height a fitted text takes; one line keeps its base font's line.
    double linesHeight(const Fitted& ft, int base) const
    {
        return ft.lines.size() <= 1 ? lineHeight(base) : double(ft.lines.size()) * lineHeight(ft.font);
    }
    // Draws a fitted text at (x, y); the height it used.
    double drawFitted(double x, double y, double w, const Fitted& ft, Align a, int base)
    {
        const bool several = ft.lines.size() > 1;
        const double step = several ? lineHeight(ft.font) : lineHeight(base);
        for (qsizetype k = 0; k < ft.lines.size(); ++k)
            placed(x, y + double(k) * step, w, ft.lines[k], ft.font, a, several ? ft.font : base);
        return linesHeight(ft, base);
    }
    // A text that takes a smaller size, else wraps, at (x, y); the height it used.
    double wrapped(double x, double y, double w, const QString& s, int f, Align a)
    {
        return drawFitted(x, y, w, fit(s, f, w, true), a, f);
    }

    // A line of text whose font `f` may be a shrunk copy of `base`: it sits on base's baseline.
    void placed(double x, double y, double w, const QString& s, int f, Align a, int base)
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
    void text(double x, double y, double w, const QString& s, int f, Align a)
    {
        if (s.isEmpty() || !drawing_) return;
        const Fitted fitted = fit(s, f, w, false);
        placed(x, y, w, elide(s, fitted.font, w), fitted.font, a, f);
    }
    void line(double x1, double y1, double x2, double y2, double pen = 0.2)
    {
        add(Op::Line, x1, y1, x2 - x1, y2 - y1).pen = pen;
    }
    void rect(double x, double y, double w, double h, double pen) { add(Op::Rect, x, y, w, h).pen = pen; }
    void fillRect(double x, double y, double w, double h, const QColor& c) { add(Op::Fill, x, y, w, h).color = c; }
    // A picture of a sub-folder of the program folder; nothing when either name is no plain
    // name or the file is no picture.
    void image(double x, double y, double w, double h, const QString& folder, const QString& name)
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
    Op& add(Op::Kind kind, double x, double y, double w, double h)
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
    const db::Row* firstRow() const { return rows_.empty() ? &params_ : &rows_.front(); }

    // Fills {FIELD}, {FIELD:format}, {header.FIELD} and the {@...} values, and leaves out the
    // optional parts in brackets whose values are all empty (Template.h). In the page header's
    // lines plain names are the header source's columns. `anyValue`: false when the text has
    // placeholders of values and every one of them is empty.
    QString fill(const QString& s, const db::Row* row, int count, bool headerLine = false,
                 bool* anyValue = nullptr) const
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
    static bool placeholderFree(const QString& s)
    {
        const QStringList names = placeholders(s);
        return std::all_of(names.begin(), names.end(), [](const QString& n) { return n.startsWith('@'); });
    }

    QString fillPart(const QString& s, const db::Row* row, int count, bool headerLine = false,
                     bool* anyValue = nullptr) const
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

    QString cell(size_t i, const db::Row& row) const
    {
        const Column& c = t_.columns[i];
        if (!c.field.isEmpty()) return formatValue(fields_[i].text(row), c.format);
        // A text of several lines whose last values are empty ends with its last value.
        QString s = fill(c.text, &row, int(rows_.size()));
        while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
        return s;
    }

    // --- pages -------------------------------------------------------------------------------
    void newPage()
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
    void pageHeader(const db::Row* row)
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

    void finish()
    {
        if (doc_.pages.empty()) {
            newPage();
            pageHeader(firstRow());
        }
        const QString pages = QString::number(doc_.pages.size());
        for (size_t i = 0; i < doc_.pages.size(); ++i) footer(int(i), pages);
    }

    // A page's footer, and the page count wherever the page prints it.
    void footer(int i, const QString& pages)
    {
        page_ = &doc_.pages[size_t(i)];
        drawing_ = true;
        if (t_.hasFooter) {
            const double fy = doc_.size.height() - t_.margins.bottom() - lineHeight(footerFont_);
            line(left_, fy - 1.0, right_, fy - 1.0, 0.2);
            footerPage_ = i + 1;
            auto part = [&](const QString& s, Align a) {
                text(left_, fy, right_ - left_, fill(s, firstRow(), int(rows_.size())), footerFont_, a);
            };
            part(t_.footerLeft, Align::Left);
            part(t_.footerCenter, Align::Center);
            part(t_.footerRight, Align::Right);
            footerPage_ = 0;
        }
        for (Op& op : page_->ops)
            if (op.kind == Op::Text && op.text.contains(kPagesMark)) op.text.replace(kPagesMark, pages);
    }

    // --- listing -----------------------------------------------------------------------------
    struct Col {
        double x, w;
    };

    void columnsLayout()
    {
        const double total = right_ - left_;
        double fixed = 0;
        int autos = 0;
        for (const Column& c : t_.columns) {
            if (c.width > 0) fixed += c.width;
            else ++autos;
        }
        const double scale = fixed > total ? total / fixed : 1.0;
        const double share = autos ? std::max(0.0, total - fixed * scale) / autos : 0.0;
        double x = left_;
        for (const Column& c : t_.columns) {
            const double w = c.width > 0 ? c.width * scale : share;
            cols_.push_back({x, w});
            x += w;
        }
        for (const QString& s : t_.sum) {
            for (size_t i = 0; i < t_.columns.size(); ++i)
                if (t_.columns[i].field.compare(s, Qt::CaseInsensitive) == 0) sumCols_.push_back(i);
        }
    }

    void headings()
    {
        if (t_.columns.empty()) return;
        bool any = false;
        for (const Column& c : t_.columns) any = any || !c.title.isEmpty();
        if (!any) return;
        // A heading too long for its column wraps; the row of headings is as tall as the tallest.
        std::vector<Fitted> heads;
        double tallest = lineHeight(bold_);
        for (size_t i = 0; i < t_.columns.size(); ++i) {
            heads.push_back(fit(t_.columns[i].title, bold_, cols_[i].w - 2 * kPad, true));
            tallest = std::max(tallest, linesHeight(heads.back(), bold_));
        }
        const double h = tallest + 1.2;
        fillRect(left_, y_, right_ - left_, h, QColor(0xE4, 0xE4, 0xE4));
        for (size_t i = 0; i < t_.columns.size(); ++i)
            drawFitted(cols_[i].x + kPad, y_ + 0.6, cols_[i].w - 2 * kPad, heads[i], t_.columns[i].align, bold_);
        y_ += h;
        line(left_, y_, right_, y_, 0.3);
        y_ += 0.6;
    }

    void listingPage()
    {
        newPage();
        // A page not drawn needs only where its rows begin: below the same header and headings
        // on every page, unless they print the page's number.
        if (!drawing_ && headerEnd_) {
            y_ = *headerEnd_;
        } else {
            pageHeader(firstRow());
            headings();
            if (!headerNumbersPages()) headerEnd_ = y_;
        }
        rowsOnPage_ = 0;
        // A group that goes on from the last page says so under the headings.
        for (size_t g = 0; g < open_.size(); ++g) {
            if (!open_[g] || t_.groups[g].header.isEmpty()) continue;
            groupHeader(fill(t_.groups[g].header, open_[g], 0) + QStringLiteral(" (continuação)"));
        }
    }

    bool headerNumbersPages() const
    {
        const auto numbers = [](const QString& s) { return s.contains(QLatin1String("@page")); };
        if (numbers(t_.title)) return true;
        for (const TextLine& l : t_.headerLines)
            if (numbers(l.text)) return true;
        for (const TextLine& l : t_.subtitle)
            if (numbers(l.text)) return true;
        return false;
    }

    // A cell's height while paging: the same for every row with the same value in its column,
    // so each value is measured once (a log repeats its types, people and subjects).
    double pagingHeight(size_t i, const db::Row& row)
    {
        const Column& c = t_.columns[i];
        QHash<QString, double>* seen = c.field.isEmpty() ? nullptr : &pagingHeights_[i];
        QString stored;
        if (seen) {
            stored = fields_[i].text(row);
            if (const auto it = seen->constFind(stored); it != seen->cend()) return *it;
        }
        const QString v = cell(i, row);
        const double w = cols_[i].w - 2 * kPad;
        // A cell of one line leaves the row's height as it is.
        double h = lineHeight(body_);
        if (!oneLine(v, body_, w, c.wrap))
            h = linesHeight(c.wrap ? Fitted{body_, wrap(v, body_, w)} : fit(v, body_, w, true), body_);
        if (seen && seen->size() < kPagingValuesKept) seen->insert(stored, h);
        return h;
    }

    void groupHeader(const QString& s)
    {
        y_ += 0.5;
        y_ += wrapped(left_ + kPad, y_, right_ - left_ - 2 * kPad, s, bold_, Align::Left) + 1.0;
    }

    void ensure(double h)
    {
        if (y_ + h > bottom_ + 1e-6 && rowsOnPage_ > 0) listingPage();
    }

    // A line of totals: its label, with the note of the amounts it could not read, over the
    // columns before the first sum; the sums under theirs.
    struct Totals {
        std::vector<Cents> sums;
        qint64 uncounted = 0;   // stored amounts of the sums' columns that are no amount
        void add(const Totals& row)
        {
            for (size_t k = 0; k < sums.size(); ++k) sums[k] += row.sums[k];
            uncounted += row.uncounted;
        }
        void clear()
        {
            std::fill(sums.begin(), sums.end(), 0);
            uncounted = 0;
        }
    };
    // A row's amounts in the sums' columns, read as every total on paper reads them.
    Totals amountsOf(const db::Row& row) const
    {
        Totals t{std::vector<Cents>(sumCols_.size(), 0), 0};
        for (size_t k = 0; k < sumCols_.size(); ++k) {
            MoneyTotal amount;   // the one way every total adds a stored amount
            amount.add(fields_[sumCols_[k]].text(row));
            t.sums[k] = amount.sum;
            t.uncounted += amount.uncounted;
        }
        return t;
    }
    // The note goes beside the label's first line, the one the sums stand on.
    static QString totalsLabel(const QString& label, qint64 uncounted)
    {
        const QString note = uncountedNote(uncounted);
        if (note.isEmpty()) return label;
        const qsizetype end = label.indexOf('\n');
        const QString first = end < 0 ? label : label.left(end);
        const QString rest = end < 0 ? QString() : label.mid(end);
        return (first.trimmed().isEmpty() ? note : first + QStringLiteral("  ") + note) + rest;
    }
    double labelWidth() const
    {
        const double labelEnd = sumCols_.empty() ? right_ : cols_[sumCols_.front()].x;
        return labelEnd - left_ - 2 * kPad;
    }
    double totalsHeight(const QString& label)
    {
        double h = linesHeight(fit(label, bold_, labelWidth(), true), bold_);
        for (size_t i : sumCols_)
            h = std::max(h, linesHeight(fit(formatMoney(0), bold_, cols_[i].w - 2 * kPad, true), bold_));
        return h + 2.6;
    }

    // The height of the totals lines that follow a row when `next` (null: none) is the next
    // row: the footers of the groups it closes, and the summary after the last row.
    double closingHeight(const db::Row* next)
    {
        const size_t levels = t_.groups.size();
        size_t from = levels;
        if (!next) from = 0;
        else
            for (size_t g = 0; g < levels; ++g)
                if (groupFields_[g].text(*next) != groupFields_[g].text(*(next - 1))) {
                    from = g;
                    break;
                }
        if (!plainTotalsHeight_) plainTotalsHeight_ = totalsHeight(QString());
        double h = 0;
        for (size_t g = from; g < levels; ++g)
            if (!t_.groups[g].footer.isEmpty() || !sumCols_.empty()) h += *plainTotalsHeight_;
        if (!next && t_.hasSummary) h += 1.0 + totalsHeight(summaryLabel_);
        return h;
    }

    void totalsLine(const QString& label, const Totals& totals, bool strong)
    {
        const Fitted lab = fit(label, bold_, labelWidth(), true);
        std::vector<Fitted> sums;
        double tallest = linesHeight(lab, bold_);
        for (size_t k = 0; k < sumCols_.size(); ++k) {
            const size_t i = sumCols_[k];
            sums.push_back(fit(formatMoney(totals.sums[k]), bold_, cols_[i].w - 2 * kPad, true));
            tallest = std::max(tallest, linesHeight(sums.back(), bold_));
        }
        const double h = tallest + 1.6;
        ensure(h + 0.6);
        y_ += 0.4;
        if (strong) {
            line(left_, y_, right_, y_, 0.4);
        } else {
            for (size_t k = 0; k < sumCols_.size(); ++k)
                line(cols_[sumCols_[k]].x + kPad, y_, cols_[sumCols_[k]].x + cols_[sumCols_[k]].w - kPad, y_, 0.2);
        }
        y_ += 0.6;
        drawFitted(left_ + kPad, y_, labelWidth(), lab, Align::Left, bold_);
        for (size_t k = 0; k < sumCols_.size(); ++k) {
            const size_t i = sumCols_[k];
            const Align a = t_.columns[i].align == Align::Left ? Align::Right : t_.columns[i].align;
            drawFitted(cols_[i].x + kPad, y_, cols_[i].w - 2 * kPad, sums[k], a, bold_);
        }
        y_ += h;
        ++rowsOnPage_;
    }

    void listing()
    {
        prepareListing();
        listingFrom(startOfListing(), std::numeric_limits<int>::max());
    }

    // What the listing reads before its first row: the columns, each row's amounts (read once:
    // for the summary here, for its groups as the rows are laid out) and the summary's label,
    // known before the rows are drawn so that the last row keeps it company on its page however
    // many lines it takes.
    void prepareListing()
    {
        columnsLayout();
        const Totals none{std::vector<Cents>(sumCols_.size(), 0), 0};
        totals_ = none;
        amounts_.clear();
        amounts_.reserve(rows_.size());
        for (const db::Row& row : rows_) {
            amounts_.push_back(amountsOf(row));
            totals_.add(amounts_.back());
        }
        summaryLabel_ = totalsLabel(fill(t_.summary, firstRow(), int(rows_.size())), totals_.uncounted);
    }

    // Where the listing stands before a row: all that laying out the rest depends on.
    struct Cursor {
        size_t row = 0;
        bool opened = false;   // the first page is begun
        int pages = 0;         // pages begun
        double y = 0;
        int rowsOnPage = 0;
        int stripe = 0;
        std::vector<Totals> groupSums;
        std::vector<int> groupCount;
        std::vector<const db::Row*> groupFirst, open;
    };

    Cursor startOfListing() const
    {
        const size_t levels = t_.groups.size();
        const Totals none{std::vector<Cents>(sumCols_.size(), 0), 0};
        return Cursor{0, false, 0, top_, 0, 0, std::vector<Totals>(levels, none), std::vector<int>(levels, 0),
                      std::vector<const db::Row*>(levels, nullptr), std::vector<const db::Row*>(levels, nullptr)};
    }

    // Kept (into rowStart_, without allocating again) before each row while paging: a page
    // that begins during the row is drawn later from here.
    void keepRowStart(size_t row)
    {
        rowStart_.row = row;
        rowStart_.opened = true;
        rowStart_.pages = pagesBegun_;
        rowStart_.y = y_;
        rowStart_.rowsOnPage = rowsOnPage_;
        rowStart_.stripe = stripe_;
        rowStart_.groupSums = groupSums_;
        rowStart_.groupCount = groupCount_;
        rowStart_.groupFirst = groupFirst_;
        rowStart_.open = open_;
    }

    // Lays the listing out from a cursor on, until the page after `lastPage` is begun.
    void listingFrom(const Cursor& from, int lastPage)
    {
        pagesBegun_ = from.pages;
        y_ = from.y;
        rowsOnPage_ = from.rowsOnPage;
        stripe_ = from.stripe;
        groupSums_ = from.groupSums;
        groupCount_ = from.groupCount;
        groupFirst_ = from.groupFirst;
        open_ = from.open;
        if (mode_ != Mode::All) {
            page_ = &discard_;
            drawing_ = false;
        }
        if (!from.opened) {
            rowStart_ = from;
            listingPage();
        }
        const auto done = [&] { return pagesBegun_ - 1 > lastPage; };
        for (size_t r = from.row; r < rows_.size() && !done(); ++r) {
            if (mode_ == Mode::Count) keepRowStart(r);
            listingRow(r);
        }
        if (done()) return;
        if (mode_ == Mode::Count) keepRowStart(rows_.size());
        closeGroups(0);
        if (t_.hasSummary) {
            y_ += 1.0;
            totalsLine(summaryLabel_, totals_, true);
        }
    }

    // Closes the groups from level `from` inwards, each with its totals line.
    void closeGroups(size_t from)
    {
        for (size_t g = t_.groups.size(); g-- > from;) {
            if (!groupFirst_[g]) continue;
            const Group& grp = t_.groups[g];
            if (!grp.footer.isEmpty() || !sumCols_.empty())
                totalsLine(totalsLabel(fill(grp.footer, groupFirst_[g], groupCount_[g]), groupSums_[g].uncounted),
                           groupSums_[g], false);
            groupFirst_[g] = nullptr;
            open_[g] = nullptr;
            groupCount_[g] = 0;
            groupSums_[g].clear();
        }
    }

    void listingRow(size_t index)
    {
        const db::Row& row = rows_[index];
        const db::Row* prev = index > 0 ? &rows_[index - 1] : nullptr;
        const double lh = lineHeight(body_);
        const size_t levels = t_.groups.size();
        // The outermost group whose field changed closes every group inside it.
        size_t changed = levels;
        for (size_t g = 0; g < levels; ++g) {
            if (!prev || groupFields_[g].text(row) != groupFields_[g].text(*prev)) {
                changed = g;
                break;
            }
        }
        if (changed < levels) {
            closeGroups(changed);
            for (size_t g = changed; g < levels; ++g) {
                const Group& grp = t_.groups[g];
                groupFirst_[g] = &row;
                if (grp.newPage && rowsOnPage_ > 0) listingPage();
                if (!grp.header.isEmpty()) {
                    ensure(lineHeight(bold_) + 1.5 + lh + 0.6);   // a group header never ends a page
                    groupHeader(fill(grp.header, &row, 0));
                    ++rowsOnPage_;
                }
                open_[g] = &row;
            }
            stripe_ = 0;
        }

        // The row: as tall as its tallest cell; a value too long for its column takes a
        // smaller size or wraps, never cut.
        std::vector<Fitted>& cells = cells_;
        cells.resize(t_.columns.size());
        double cellsH = lh;
        for (size_t i = 0; i < t_.columns.size(); ++i) {
            // Paging needs only the row's height. (Only paging: a row laid out to reach a page
            // may begin that page, and be drawn.)
            if (mode_ == Mode::Count) {
                cellsH = std::max(cellsH, pagingHeight(i, row));
                continue;
            }
            const Column& c = t_.columns[i];
            const QString v = cell(i, row);
            const double w = cols_[i].w - 2 * kPad;
            if (c.wrap) cells[i] = Fitted{body_, wrap(v, body_, w)};
            else cells[i] = fit(v, body_, w, true);
            cellsH = std::max(cellsH, linesHeight(cells[i], body_));
        }
        const double h = cellsH + 0.6;
        // The last row before a group footer or the summary goes with it to a new page.
        const db::Row* next = index + 1 == rows_.size() ? nullptr : &row + 1;
        ensure(h + closingHeight(next));
        // On a page not drawn (paging leaves `cells` unbuilt) only the height counts.
        if (drawing_) {
            if (t_.stripe && (stripe_ % 2) == 1) fillRect(left_, y_, right_ - left_, h, QColor(0xF2, 0xF2, 0xF2));
            for (size_t i = 0; i < t_.columns.size(); ++i)
                drawFitted(cols_[i].x + kPad, y_ + 0.3, cols_[i].w - 2 * kPad, cells[i], t_.columns[i].align, body_);
        }
        y_ += h;
        ++rowsOnPage_;
        ++stripe_;

        for (size_t g = 0; g < levels; ++g) groupSums_[g].add(amounts_[index]);
        for (size_t g = 0; g < levels; ++g) ++groupCount_[g];
    }

    // --- documents ---------------------------------------------------------------------------
    // Where a nominal y of the row's layout lands, after the blocks above it grew or a page
    // break carried the rest over: from `fromY` on, items sit at origin + y + shift on `page`.
    struct Mark {
        double fromY;
        double shift;
        double origin;
        size_t page;
    };

    // Draws the items of one row from origin oy; with `limit` (a section's bottom) what
    // passes it is cut, otherwise a page break carries the rest to the next page. Boxes and
    // lines are drawn last, so that they stretch with the blocks they enclose.
    void items(const db::Row& row, double oy, std::optional<double> limit) { RowItems(*this, row, oy, limit).draw(); }

    // One row's items as items() draws them, with what the steps share: where the items land
    // (the marks), the part of the template being kept whole, and the shapes left for last.
    class RowItems {
    public:
        RowItems(Layout& layout, const db::Row& row, double oy, std::optional<double> limit)
            : layout_(layout), row_(row), limit_(limit), bottom_(limit ? *limit : layout.bottom_), origin_(oy),
              pageTop_(oy), count_(int(layout.rows_.size())), marks_{{-1e9, 0, oy, layout.doc_.pages.size() - 1}}
        {
            for (const Item& i : layout_.t_.items) list_.push_back(&i);
            std::stable_sort(list_.begin(), list_.end(), [](const Item* a, const Item* b) { return a->y < b->y; });
        }

        void draw()
        {
            for (size_t idx = 0; idx < list_.size(); ++idx) {
                const Item& it = *list_[idx];
                enterPart(idx, it);
                const int f = layout_.font(it.font);
                placeAt(it.y);
                restart_ = false;
                switch (it.kind) {
                case Item::Text:
                case Item::Field: textItem(it, f); break;
                case Item::Block: blockItem(it, f); break;
                case Item::Image: imageItem(it); break;
                case Item::Line:
                case Item::Box: shapes_.push_back(&it); break;
                }
                if (restart_) idx = takePartBack();
            }
            drawShapes();
            layout_.page_ = &layout_.doc_.pages.back();
        }

    private:
        // --- where items land ----------------------------------------------------------------
        // A new page, the item at itemY starting it; what grew past that item stays on the page
        // it was drawn on.
        void breakPage(double itemY)
        {
            layout_.newPage();
            layout_.pageHeader(&row_);
            origin_ = layout_.y_;
            pageTop_ = layout_.y_;
            shift_ = -itemY;
            std::erase_if(marks_, [&](const Mark& m) { return m.fromY > itemY; });
            marks_.push_back({itemY, shift_, origin_, layout_.doc_.pages.size() - 1});
        }

        // Where an item at a nominal y lands: moved by the blocks that end above it (a block
        // beside it in another column, ending lower, moves only what lies below its end).
        void placeAt(double y)
        {
            const Mark& m = markAt(y);
            origin_ = m.origin;
            shift_ = m.shift;
        }

        const Mark& markAt(double y) const
        {
            const Mark* best = &marks_.front();
            for (const Mark& k : marks_)
                if (k.fromY <= y + 1e-6 && k.fromY >= best->fromY) best = &k;
            return *best;
        }

        // What lies below `end` (a nominal y) moves by as much as the item ending there grew,
        // down to `reached`.
        void grew(double end, double reached)
        {
            shift_ = reached - origin_ - end;
            marks_.push_back({end, shift_, origin_, layout_.doc_.pages.size() - 1});
        }

        // --- parts kept whole ----------------------------------------------------------------
        // A part the template keeps whole (a receipt's copy): when one of its items would
        // cross the bottom, the part is taken back and drawn again from the top of a new page.
        int partOf(double y) const
        {
            const auto& keep = layout_.t_.keep;
            for (size_t k = 0; k < keep.size(); ++k)
                if (y >= keep[k].first - 1e-6 && y < keep[k].first + keep[k].second - 1e-6) return int(k);
            return -1;
        }

        // An item of another part begins it: where it starts and whether that is the page's top.
        void enterPart(size_t idx, const Item& it)
        {
            const int p = partOf(it.y);
            if (p == part_.index || it.kind == Item::Line || it.kind == Item::Box) return;
            part_ = Part{p, idx, layout_.page_->ops.size(), marks_.size(), shapes_.size(), false, false};
            if (p >= 0) {
                placeAt(layout_.t_.keep[size_t(p)].first);
                part_.atTop = origin_ + layout_.t_.keep[size_t(p)].first + shift_ <= pageTop_ + 1e-6;
            }
        }

        // A page break before the item at itemY; false when the part restarts instead.
        bool pageBreak(double itemY)
        {
            if (part_.index >= 0 && !part_.retried && !part_.atTop) {
                restart_ = true;
                return false;
            }
            breakPage(itemY);
            return true;
        }

        // Takes the part back and draws it whole from the top of a new page: the index before
        // its first item, where the loop goes on.
        size_t takePartBack()
        {
            layout_.page_->ops.resize(part_.ops);
            marks_.resize(part_.marks);
            shapes_.resize(part_.shapes);
            breakPage(layout_.t_.keep[size_t(part_.index)].first);
            part_.retried = true;
            return part_.item - 1;
        }

        // --- the kinds of item ---------------------------------------------------------------
        // A text, or a field with its label; a value that wrapped moves what lies below it, as
        // a block does.
        void textItem(const Item& it, int f)
        {
            const double lh = layout_.lineHeight(f);
            const double top = origin_ + it.y + shift_;
            const double x = layout_.left_ + it.x;
            QString label, value;
            int lf = f;
            double vx = x, vw = it.width;
            if (it.kind == Item::Text) {
                value = layout_.fill(it.text, &row_, count_);
            } else {
                value = formatValue(row_.text(it.field), it.format);
                // An empty value prints nothing, its label neither.
                if (value.trimmed().isEmpty()) return;
                label = layout_.fill(it.label, &row_, count_);
                if (!label.isEmpty()) {
                    // The label shrinks into its width less the gap (never below the readable
                    // size); one that needs more pushes its value further right.
                    const int bold = layout_.font(FontSpec{QString(), it.font.size, true, it.font.italic});
                    lf = it.labelWidth > 0 ? layout_.fit(label, bold, it.labelWidth - kLabelGap, false).font : bold;
                    const double needed = layout_.width(label, lf) + (it.labelWidth > 0 ? kLabelGap : 2.0);
                    vx = x + std::max(it.labelWidth, needed);
                }
                vw = it.width > 0 ? std::max(0.0, x + it.width - vx) : 0.0;
            }
            // Without a width a left-aligned text reaches no further than the margin.
            if (vw <= 0 && it.align == Align::Left) vw = std::max(1.0, layout_.right_ - vx);
            const Fitted ft = layout_.fit(value, f, vw, true);
            const double step = ft.lines.size() > 1 ? layout_.lineHeight(ft.font) : lh;
            double ly = top;
            bool broke = false;
            for (int k = 0; k < std::max<qsizetype>(1, ft.lines.size()); ++k) {
                if (ly + step > bottom_ + 1e-6) {
                    if (limit_) break;
                    if (!pageBreak(it.y)) break;
                    ly = origin_;
                    broke = broke || k > 0;
                }
                if (k == 0 && !label.isEmpty()) layout_.placed(x, ly, 0, label, lf, Align::Left, f);
                layout_.placed(vx, ly, vw, ft.lines.value(k), ft.font, it.align, ft.lines.size() > 1 ? ft.font : f);
                ly += step;
            }
            if (restart_) return;
            if (broke || ly - top > lh + 1e-6) grew(it.y + lh, ly);
        }

        // A block of text wrapped to its width; one taller than its nominal height moves what
        // lies below it.
        void blockItem(const Item& it, int f)
        {
            const double lh = layout_.lineHeight(f);
            const double top = origin_ + it.y + shift_;
            const double x = layout_.left_ + it.x;
            const QStringList lines = layout_.wrap(layout_.fill(it.text, &row_, count_), f, it.width);
            const double nominal = it.height > 0 ? it.height : lines.size() * lh;
            bool broke = false;
            double ly = top;
            for (const QString& l : lines) {
                if (ly + lh > bottom_ + 1e-6) {
                    if (limit_) break;
                    if (!pageBreak(it.y)) break;
                    ly = origin_;
                    broke = true;
                }
                layout_.text(x, ly, it.width, l, f, it.align);
                ly += lh;
            }
            if (restart_) return;
            if (broke || ly - top > nominal + 1e-6) grew(it.y + nominal, ly);
        }

        // A picture: whole on a page, or on the next one (cut off in a section).
        void imageItem(const Item& it)
        {
            double top = origin_ + it.y + shift_;
            if (top + it.height > bottom_ + 1e-6) {
                if (limit_) return;
                if (!pageBreak(it.y)) return;
                top = origin_ + it.y + shift_;
            }
            const QString name = layout_.fill(it.text, &row_, count_);
            layout_.image(layout_.left_ + it.x, top, it.width, it.height, it.folder, name);
        }

        // --- boxes and lines, last -----------------------------------------------------------
        // A shape's edge moves as the items at its height moved; an edge level with the end
        // of a block that grew moves with it, so a box stretches round its block.
        std::pair<size_t, double> at(double y) const
        {
            const Mark& m = markAt(y);
            return {m.page, m.origin + y + m.shift};
        }

        double pageOrigin(size_t p) const
        {
            for (const Mark& k : marks_)
                if (k.page == p) return k.origin;
            return layout_.top_;
        }

        void drawShapes()
        {
            for (const Item* it : shapes_) {
                const double x = layout_.left_ + it->x;
                const double y1 = it->y;
                const double y2 = it->kind == Item::Box ? it->y + it->height : it->y2;
                auto [p1, top] = at(std::min(y1, y2));
                auto [p2, end] = at(std::max(y1, y2));
                for (size_t p = p1; p <= p2; ++p) {
                    layout_.page_ = &layout_.doc_.pages[p];
                    const double a = p == p1 ? top : pageOrigin(p);
                    const double b = std::min(p == p2 ? end : bottom_, bottom_);
                    if (a > bottom_ + 1e-6) continue;
                    if (it->kind == Item::Box) {
                        layout_.rect(x, a, it->width, b - a, it->pen);
                    } else if (y1 == y2) {
                        layout_.line(x, a, layout_.left_ + it->x2, a, it->pen);
                    } else {
                        const bool down = y2 > y1;
                        const double xa = x, xb = layout_.left_ + it->x2;
                        layout_.line(down ? xa : xb, a, down ? xb : xa, b, it->pen);
                    }
                }
            }
        }

        struct Part {
            int index = -1;
            size_t item = 0, ops = 0, marks = 0, shapes = 0;
            bool atTop = false, retried = false;
        };

        Layout& layout_;
        const db::Row& row_;
        const std::optional<double> limit_;
        const double bottom_;   // the section's bottom, or the page's
        double origin_, shift_ = 0;
        double pageTop_;        // where this page's items begin
        const int count_;
        std::vector<const Item*> list_;   // by nominal y
        std::vector<Mark> marks_;
        std::vector<const Item*> shapes_;
        Part part_;
        bool restart_ = false;
    };

    void pages()
    {
        for (const db::Row& row : rows_) {
            newPage();
            pageHeader(&row);
            items(row, y_, std::nullopt);
        }
    }

    void sections()
    {
        for (const db::Row& row : rows_) {
            if (!page_ || (y_ > top_ + 1e-6 && y_ + t_.sectionHeight > bottom_ + 1e-6)) newPage();
            const double sectionTop = y_;
            pageHeader(&row);
            items(row, y_, sectionTop + t_.sectionHeight);
            y_ = sectionTop + t_.sectionHeight;
        }
    }

    const Template& t_;
    const db::Rows& rows_;
    const db::Row* header_;
    const db::Row& params_;
    QString today_;
    Document doc_;
    std::map<QString, int> fontIndex_;
    std::vector<QFontMetricsF> metrics_;
    static constexpr char16_t kFlatChars = 0x250;   // Latin-1 and Latin Extended-A/B
    struct Advances {
        std::vector<double> flat;         // by character below kFlatChars; < 0: not measured yet
        QHash<char16_t, double> other;
    };
    mutable std::vector<Advances> advances_;
    std::vector<double> lineHeights_;
    std::optional<double> plainTotalsHeight_;   // a totals line without a label: the same on every row
    int body_ = 0, bold_ = 0, titleFont_ = 0, footerFont_ = 0;
    double left_ = 0, right_ = 0, top_ = 0, bottom_ = 0, footerH_ = 0;
    Page* page_ = nullptr;
    double y_ = 0;
    int rowsOnPage_ = 0;
    int footerPage_ = 0;    // the page whose footer is being filled
    int pagesBegun_ = 0;
    // All: every page drawn in turn; Count: paged without drawing; Range: pages from_..to_ drawn.
    enum class Mode { All, Count, Range } mode_ = Mode::All;
    bool drawing_ = true;   // false: what is laid out goes nowhere (a page not asked for)
    int from_ = 0, to_ = -1, total_ = 0;
    Page discard_;
    Op discarded_;
    std::vector<Cursor> starts_;   // per page, where it began (paged listings)
    std::optional<double> headerEnd_;   // where a page's rows begin, when the same on every page
    std::vector<db::Column> fields_;        // each column's stored field, and each group's: their places
    std::vector<db::Column> groupFields_;   // found once per shape of row, not by name at every cell
    std::vector<QHash<QString, double>> pagingHeights_;   // per column: a value's height while paging
    static constexpr qsizetype kPagingValuesKept = 1 << 16;
    Cursor rowStart_;
    int stripe_ = 0;
    Totals totals_;
    std::vector<Totals> amounts_;
    std::vector<Totals> groupSums_;
    std::vector<int> groupCount_;
    std::vector<const db::Row*> groupFirst_;
    std::vector<Fitted> cells_;   // the row being laid out
    std::vector<Col> cols_;
    std::vector<const db::Row*> open_;   // per group level: the open group's first row
    std::vector<size_t> sumCols_;
    QString summaryLabel_;
};

} // namespace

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

namespace {

// A data row once per copy the template's "repeat" gives, where the copy's "when" reads text.
db::Rows repeated(const Template& t, const db::Rows& rows)
{
    db::Rows out;
    for (const db::Row& row : rows) {
        for (const auto& copy : t.repeat) {
            db::Row r = row;
            for (const auto& [name, column] : copy) r.set(name, row.value(column));
            if (!r.text(t.repeatWhen).trimmed().isEmpty()) out.push_back(std::move(r));
        }
    }
    return out;
}

bool hidesColumns(const Template& t)
{
    return std::any_of(t.columns.begin(), t.columns.end(), [](const Column& c) { return c.hideEmpty; });
}

// The template as it prints these rows: columns no row fills left out where it says so.
Template shownTemplate(const Template& t, const db::Rows& rows)
{
    Template shown = t;
    std::erase_if(shown.columns, [&](const Column& c) {
        if (!c.hideEmpty) return false;
        const bool empty = std::none_of(rows.begin(), rows.end(), [&](const db::Row& r) {
            return !(c.field.isEmpty() ? QString() : r.text(c.field)).trimmed().isEmpty();
        });
        if (empty) shown.sum.removeIf([&](const QString& f) { return f.compare(c.field, Qt::CaseInsensitive) == 0; });
        return empty;
    });
    return shown;
}

} // namespace

Document layoutReport(const Template& t, const db::Rows& given, const db::Row* header, const QDate& today,
                      const db::Row& parameters)
{
    const db::Rows copies = t.repeat.empty() ? db::Rows() : repeated(t, given);
    const db::Rows& rows = t.repeat.empty() ? given : copies;
    if (!hidesColumns(t)) return Layout(t, rows, header, today, parameters).run();
    return Layout(shownTemplate(t, rows), rows, header, today, parameters).run();
}

struct Paper::Impl {
    Template t;
    db::Rows rows;
    std::optional<db::Row> header;
    db::Row parameters;
    std::unique_ptr<Layout> layout;   // a paged listing's, which draws its pages
    Document whole;                   // otherwise, laid out at once
    std::vector<bool> laid;
    int laidCount = 0;
    Document& doc() { return layout ? layout->document() : whole; }
};

Paper::Paper(const Template& t, db::Rows rows, std::optional<db::Row> header, const QDate& today, db::Row parameters)
    : d_(std::make_unique<Impl>())
{
    d_->rows = t.repeat.empty() ? std::move(rows) : repeated(t, rows);
    d_->t = hidesColumns(t) ? shownTemplate(t, d_->rows) : t;
    d_->header = std::move(header);
    d_->parameters = std::move(parameters);
    const db::Row* h = d_->header ? &*d_->header : nullptr;
    auto layout = std::make_unique<Layout>(d_->t, d_->rows, h, today, d_->parameters);
    if (layout->pagesOnDemand()) {
        d_->laid.assign(size_t(layout->count()), false);
        d_->layout = std::move(layout);
    } else {
        d_->whole = layout->run();
        d_->laid.assign(size_t(d_->whole.pageCount()), true);
        d_->laidCount = d_->whole.pageCount();
    }
}

Paper::Paper(Document whole) : d_(std::make_unique<Impl>())
{
    d_->whole = std::move(whole);
    d_->laid.assign(size_t(d_->whole.pageCount()), true);
    d_->laidCount = d_->whole.pageCount();
}

Paper::~Paper() = default;

int Paper::pageCount() const { return int(d_->laid.size()); }
const Document& Paper::document() const { return d_->doc(); }
bool Paper::laidOut(int page) const { return page >= 0 && page < pageCount() && d_->laid[size_t(page)]; }
int Paper::pagesLaidOut() const { return d_->laidCount; }

void Paper::layOut(int page)
{
    if (page < 0 || page >= pageCount() || laidOut(page)) return;
    d_->layout->draw(page, page);
    d_->laid[size_t(page)] = true;
    ++d_->laidCount;
}

const Document& Paper::whole()
{
    if (d_->laidCount < pageCount()) {
        // The pages not laid out yet, in one pass from the first of them (those between
        // laid out again, the same).
        const auto first = std::find(d_->laid.begin(), d_->laid.end(), false);
        d_->layout->draw(int(first - d_->laid.begin()), pageCount() - 1);
        std::fill(d_->laid.begin(), d_->laid.end(), true);
        d_->laidCount = pageCount();
    }
    return d_->doc();
}

void paintPage(QPainter& p, const Document& d, int page, double k)
{
    if (page < 0 || page >= d.pageCount()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    int current = -1;
    for (const Op& op : d.pages[size_t(page)].ops) {
        switch (op.kind) {
        case Op::Text:
            if (op.font != current) {
                p.setFont(d.fonts[size_t(op.font)]);
                current = op.font;
            }
            p.setPen(op.color);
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
    const double k = dpi / 25.4;
    QImage img(QSize(qRound(d.size.width() * k), qRound(d.size.height() * k)), QImage::Format_RGB32);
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    {
        QPdfWriter w(&file);
        w.setPageSize(QPageSize(d.pageSize));
        w.setPageOrientation(d.orientation);
        w.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        w.setResolution(600);
        w.setTitle(d.title);
        w.setCreator(QStringLiteral("Zavarov"));
        QPainter p;
        if (!p.begin(&w)) return fail(QStringLiteral("não foi possível iniciar o PDF"));
        const double k = w.resolution() / 25.4;
        for (int i = 0; i < d.pageCount(); ++i) {
            if (i > 0 && !w.newPage()) return fail(QStringLiteral("não foi possível criar a página"));
            paintPage(p, d, i, k);
        }
        if (!p.end()) return fail(QStringLiteral("não foi possível concluir o PDF"));
    }
    if (!file.commit()) return fail(file.errorString());
    return true;
}

bool printDocument(const Document& d, QPrinter& printer, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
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
    if (!p.end() || printer.printerState() == QPrinter::Error) return fail(QStringLiteral("a impressão falhou"));
    return true;
}

} // namespace platform::report
