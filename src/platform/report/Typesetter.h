#pragma once
// The fonts of a report being laid out, and text measured, wrapped and fitted in them. Text is
// measured at a high resolution without hinting, so that the widths hold on paper, in the PDF
// and in the preview alike.

#include "platform/report/Renderer.h"

#include <QFontMetricsF>
#include <QHash>

#include <map>

namespace platform::report {

constexpr double kMeasureDpi = 1200.0;
constexpr double kReadablePt = 7.0;          // no text shrinks below this size to fit its place,
constexpr double kLastResortPt = 5.0;        // but a word too long for its place, rather than be cut

inline double pxToMm(double px) { return px * 25.4 / kMeasureDpi; }

// Keeps the document's fonts (each font is registered in it once, by its settings) and
// measures text in them.
class Typesetter {
public:
    // `body`: the template's font, what a font setting left empty takes.
    explicit Typesetter(const FontSpec& body) : body_(body) {}

    int font(const FontSpec& s);
    // A line's own font settings over a base font (bold headings keep bold unless told otherwise).
    int font(const FontSpec& s, int base);
    // The same font at another size.
    int fontAt(int f, double size);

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
    QString elide(const QString& s, int f, double w) const;
    // Wraps a text into lines no wider than w (the text's own line breaks kept).
    QStringList wrap(const QString& text, int f, double w) const;

    // A text fitted into a width: whole at its own size when it fits; else at the largest
    // smaller size (quarter points, down to the smallest readable one) at which it fits; else,
    // with `canWrap`, wrapped at that size. Values from the agency's registers print whole, never cut.
    struct Fitted {
        int font;
        QStringList lines;
    };
    // True when a cell's text takes one line at its own font, as it is: what fit() (`wrapping`
    // false) or wrap() gives it then, told without building the lines.
    bool oneLine(const QString& s, int f, double w, bool wrapping) const;
    // The smallest size a text of `size` points shrinks to: 70 % of it, never below 7 pt; a
    // text set smaller than that keeps its size.
    static double readable(double size) { return std::min(size, std::max(kReadablePt, size * 0.7)); }
    Fitted fit(const QString& s, int f, double w, bool canWrap);
    // The height a fitted text takes; one line keeps its base font's line.
    double linesHeight(const Fitted& ft, int base) const;

    // The document being set: its fonts are registered here as they are first asked for.
    Document doc_;

private:
    FontSpec body_;
    std::map<QString, int> fontIndex_;
    std::vector<QFontMetricsF> metrics_;
    static constexpr char16_t kFlatChars = 0x250;   // Latin-1 and Latin Extended-A/B
    struct Advances {
        std::vector<double> flat;         // by character below kFlatChars; < 0: not measured yet
        QHash<char16_t, double> other;
    };
    mutable std::vector<Advances> advances_;
    std::vector<double> lineHeights_;
};

} // namespace platform::report
