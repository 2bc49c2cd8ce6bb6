#include "platform/report/Typesetter.h"

#include <algorithm>
#include <cmath>

namespace platform::report {

namespace {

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

} // namespace

int Typesetter::font(const FontSpec& s)
{
    const QString family = s.family.isEmpty() ? body_.family : s.family;
    const double size = s.size > 0 ? s.size : body_.size;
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

int Typesetter::font(const FontSpec& s, int base)
{
    FontSpec f = s;
    const QFont& b = doc_.fonts[size_t(base)];
    if (f.size <= 0) f.size = b.pointSizeF();
    if (!f.bold) f.bold = b.bold();
    if (!f.italic) f.italic = b.italic();
    if (f.family.isEmpty()) f.family = b.family();
    return font(f);
}

QString Typesetter::elide(const QString& s, int f, double w) const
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

QStringList Typesetter::wrap(const QString& text, int f, double w) const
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

int Typesetter::fontAt(int f, double size)
{
    const QFont& b = doc_.fonts[size_t(f)];
    return font(FontSpec{b.family(), size, b.bold(), b.italic()});
}

bool Typesetter::oneLine(const QString& s, int f, double w, bool wrapping) const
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

Typesetter::Fitted Typesetter::fit(const QString& s, int f, double w, bool canWrap)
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

double Typesetter::linesHeight(const Fitted& ft, int base) const
{
    return ft.lines.size() <= 1 ? lineHeight(base) : double(ft.lines.size()) * lineHeight(ft.font);
}

} // namespace platform::report
