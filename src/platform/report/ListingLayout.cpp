#include "platform/report/Layout.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace platform::report {

// --- a listing laid out as its pages are asked for ----------------------------------------
// A listing is first paged without drawing (where each page begins, and how many there
// are, for "page N of M"), then any page is drawn from where it began. Only listings are
// paged so: a document's pages are few and laid out whole.
bool Layout::pagesOnDemand() const { return t_.layout == Template::Listing; }

// Pages the listing without drawing it; the number of pages.
int Layout::count()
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
void Layout::draw(int from, int to)
{
    mode_ = Mode::Range;
    from_ = from;
    to_ = to;
    // Drawing starts where the first wanted page began: at the row being laid out then.
    listingFrom(starts_[size_t(from)], to);
    for (int i = from; i <= to; ++i) footer(i, QString::number(total_));
}

void Layout::columnsLayout()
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

// Whether a column prints figures: amounts, dates, numbers, codes and documents, kept whole on one
// line. A column formatted as one, or summed, does; a column without a format does when every value
// it prints is one word with a digit in it (a code, a document number, a day).
bool Layout::figureFormat(const QString& f)
{
    if (f.isEmpty()) return false;
    static const QStringList kinds = {"#,##0.00", "money", "###,###.00", "dd/mm/yyyy", "date", "taxid", "cpf",
                                      "cnpj", "phone", "cep", "percent"};
    for (const QString& k : kinds)
        if (f.compare(k, Qt::CaseInsensitive) == 0) return true;
    return f.contains('#');
}

// What every row prints in each column, measured once before the rows are laid out: the widest
// figure (a figure column), else the widest line and the longest word; and which columns print
// figures.
void Layout::measureColumns()
{
    const size_t n = t_.columns.size();
    measures_.assign(n, ColumnMeasure{});
    for (size_t i = 0; i < n; ++i) {
        const Column& c = t_.columns[i];
        ColumnMeasure& m = measures_[i];
        for (const QString& w : c.title.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            m.heading = std::max(m.heading, width(w, bold_));
        for (const QString& l : c.title.split('\n')) m.headingLine = std::max(m.headingLine, width(l.trimmed(), bold_));
        m.figure = figureFormat(c.format) || std::find(sumCols_.begin(), sumCols_.end(), i) != sumCols_.end();
        bool tokens = !c.field.isEmpty() && !c.wrap && c.format.isEmpty();
        bool any = false;
        QSet<QString> seen;
        for (const db::Row& row : rows_) {
            if (!c.field.isEmpty()) {
                const QString stored = fields_[i].text(row);
                if (seen.contains(stored)) continue;
                if (seen.size() < kPagingValuesKept) seen.insert(stored);
            }
            const QString v = cell(i, row);
            if (v.isEmpty()) continue;
            any = true;
            // Each of the text's own lines; in it, each word.
            double line = 0, word = 0;
            bool digit = false, blank = false, wordDigit = false;
            auto endWord = [&] {
                m.longestWord = std::max(m.longestWord, word);
                if (wordDigit) m.longestFigure = std::max(m.longestFigure, word);
                word = 0;
                wordDigit = false;
            };
            auto endLine = [&] {
                endWord();
                if (line > m.widest) { m.widest = line; }
                line = 0;
            };
            qsizetype lineStart = 0;
            for (qsizetype k = 0; k < v.size(); ++k) {
                const QChar ch = v[k];
                if (ch == '\n' || ch == '\r') {
                    if (line > m.widest) m.widestText = v.mid(lineStart, k - lineStart);
                    endLine();
                    lineStart = k + 1;
                    blank = true;
                    continue;
                }
                const double cw = simple(ch) ? charWidth(ch, body_) : width(QString(ch), body_);
                line += cw;
                // (A phone's area code and its number make one word: they wrap together.)
                const bool glued = k > 0 && v[k - 1] == ')' && k + 1 < v.size() && v[k + 1].isDigit();
                if (ch == ' ' && !glued) {
                    endWord();
                    blank = true;
                } else {
                    word += cw;
                }
                digit = digit || ch.isDigit();
                wordDigit = wordDigit || ch.isDigit();
            }
            if (line > m.widest) m.widestText = v.mid(lineStart);
            endLine();
            if (blank || !digit) tokens = false;
        }
        if (tokens && any) m.figure = true;
    }
}

// The widest total each summed column prints: every group's and the summary's, in bold.
void Layout::measureTotals()
{
    const size_t levels = t_.groups.size();
    const Totals none{std::vector<Cents>(sumCols_.size()), 0};
    std::vector<Totals> open(levels, none);
    auto note = [&](const Totals& t) {
        for (size_t k = 0; k < sumCols_.size(); ++k) {
            ColumnMeasure& m = measures_[sumCols_[k]];
            const QString s = formatMoney(t.sums[k]);
            const double w = width(s, bold_);
            if (w > m.widestTotal) {
                m.widestTotal = w;
                m.widestTotalText = s;
            }
        }
    };
    note(none);
    for (size_t r = 0; r < rows_.size(); ++r) {
        if (r > 0) {
            size_t changed = levels;
            for (size_t g = 0; g < levels; ++g)
                if (groupFields_[g].text(rows_[r]) != groupFields_[g].text(rows_[r - 1])) {
                    changed = g;
                    break;
                }
            for (size_t g = changed; g < levels; ++g) {
                note(open[g]);
                open[g].clear();
            }
        }
        for (size_t g = 0; g < levels; ++g) open[g].add(amounts_[r]);
    }
    for (const Totals& t : open) note(t);
    if (t_.hasSummary) note(totals_);
}

// The columns' widths: the template's, then what the content needs. A figure column that cannot
// hold its widest figure (or total) takes the width it needs from the text columns: first what
// they leave empty, then what their text can give by wrapping at its words. Then a text column
// whose longest word does not fit, and a text column whose text would wrap while another leaves
// width empty, take that width. A figure column that still lacks width prints every figure
// smaller, all at one size, whole.
void Layout::fitColumns()
{
    const size_t n = cols_.size();
    std::vector<double> w(n);
    for (size_t i = 0; i < n; ++i) w[i] = cols_[i].w;
    auto need = [&](size_t i) { return std::max(measures_[i].widest, measures_[i].widestTotal) + 2 * kPad; };
    auto word = [&](size_t i) { return std::max(measures_[i].longestWord, measures_[i].heading) + 2 * kPad; };
    auto natural = [&](size_t i) {
        return std::max({measures_[i].widest, measures_[i].longestWord, measures_[i].headingLine}) + 2 * kPad;
    };
    // Gives up to `amount` from the text columns other than `except` down to floor(j); what it gave.
    auto give = [&](double amount, auto floor, const std::vector<double>& wanted) {
        double spare = 0;
        for (size_t j = 0; j < n; ++j)
            if (!measures_[j].figure && wanted[j] <= 0) spare += std::max(0.0, w[j] - floor(j));
        const double taken = std::min(amount, spare);
        if (taken <= 1e-9) return 0.0;
        for (size_t j = 0; j < n; ++j)
            if (!measures_[j].figure && wanted[j] <= 0) w[j] -= taken * std::max(0.0, w[j] - floor(j)) / spare;
        return taken;
    };
    auto grant = [&](std::vector<double>& wanted, auto... floors) {
        double want = 0;
        for (double x : wanted) want += x;
        if (want <= 1e-9) return;
        double got = 0;
        ((got += give(want - got, floors, wanted)), ...);
        for (size_t i = 0; i < n; ++i) w[i] += got * wanted[i] / want;
    };
    const auto unused = [&](size_t j) { return natural(j); };
    const auto words = [&](size_t j) { return word(j); };

    // A text column gives no more than leaves its heading on one line and some room.
    // A number inside a text (a document's, a code) is never broken either.
    const auto least = [&](size_t j) {
        return std::max({measures_[j].headingLine + 2 * kPad, measures_[j].longestFigure + 2 * kPad,
                         std::min(kLeastTextWidth, cols_[j].w)});
    };

    std::vector<double> wanted(n, 0.0);
    for (size_t i = 0; i < n; ++i)
        if (measures_[i].figure) wanted[i] = std::max(0.0, need(i) - w[i]);
    grant(wanted, unused, words);
    // Short of room at the body's size, a figure column takes what it needs at the readable
    // size even where the text then breaks a word.
    std::fill(wanted.begin(), wanted.end(), 0.0);
    for (size_t i = 0; i < n; ++i) {
        if (!measures_[i].figure) continue;
        const double size = doc_.fonts[size_t(body_)].pointSizeF();
        const double smallest = std::max(measures_[i].widest * readable(size) / size,
                                         measures_[i].widestTotal * readable(size) / size) + 2 * kPad + 0.1;
        wanted[i] = std::max(0.0, smallest - w[i]);
    }
    grant(wanted, least);
    std::fill(wanted.begin(), wanted.end(), 0.0);
    for (size_t i = 0; i < n; ++i)
        if (!measures_[i].figure) wanted[i] = std::max(0.0, word(i) - w[i]);
    grant(wanted, unused, words);
    // The text columns' width follows their text: a column that would wrap takes what the
    // others leave empty; the columns that wrap still then share their width by the length of
    // their text, so that the rows' lines even out (a long name does not take five lines beside
    // a column that takes two), keeping their words whole where they can.
    std::fill(wanted.begin(), wanted.end(), 0.0);
    for (size_t i = 0; i < n; ++i)
        if (!measures_[i].figure) wanted[i] = std::max(0.0, natural(i) - w[i]);
    grant(wanted, unused);
    // A column short of a little (a quarter of its width) takes it from those that wrap anyway.
    std::fill(wanted.begin(), wanted.end(), 0.0);
    for (size_t i = 0; i < n; ++i)
        if (!measures_[i].figure && natural(i) > w[i] + 1e-6 && natural(i) - w[i] <= 0.25 * w[i])
            wanted[i] = natural(i) - w[i];
    const auto wrapped = [&](size_t j) { return natural(j) <= w[j] + 1e-6 ? natural(j) : word(j); };
    grant(wanted, wrapped);
    std::vector<size_t> wrapping;
    double room = 0, wordWidths = 0, leasts = 0;
    for (size_t i = 0; i < n; ++i) {
        if (measures_[i].figure || natural(i) <= w[i] + 1e-6) continue;
        wrapping.push_back(i);
        room += w[i];
        wordWidths += word(i);
        leasts += least(i);
    }
    if (wrapping.size() > 1 && leasts <= room + 1e-9) {
        // None below its longest word (or, where the words cannot all be whole, below the least
        // a text column keeps): the columns held at that floor take it, the others share the
        // rest by length.
        const bool wholeWords = wordWidths <= room + 1e-9;
        const auto floor = [&](size_t i) { return wholeWords ? word(i) : least(i); };
        std::vector<bool> held(n, false);
        for (bool again = true; again;) {
            again = false;
            double left = room, share = 0;
            for (size_t i : wrapping) {
                if (held[i]) left -= floor(i);
                else share += natural(i);
            }
            for (size_t i : wrapping) {
                w[i] = held[i] ? floor(i) : left * natural(i) / share;
                if (!held[i] && w[i] < floor(i) - 1e-9) held[i] = again = true;
            }
        }
    }

    double x = left_;
    for (size_t i = 0; i < n; ++i) {
        cols_[i] = {x, w[i]};
        x += w[i];
    }
    // One size per column: the body's, or for a figure column still too narrow the largest at
    // which its widest figure fits.
    colFont_.assign(n, body_);
    colTotalFont_.assign(n, bold_);
    for (size_t i = 0; i < n; ++i) {
        if (!measures_[i].figure) continue;
        const double room = w[i] - 2 * kPad;
        colFont_[i] = figureFont(body_, measures_[i].widestText, room);
        colTotalFont_[i] = figureFont(bold_, measures_[i].widestTotalText, room);
    }
}

// The font a figure is set in to fit `room`: f, else the largest smaller size (quarter points,
// down to the last resort) at which it fits.
int Layout::figureFont(int f, const QString& widest, double room)
{
    if (widest.isEmpty() || width(widest, f) <= room + 1e-9) return f;
    const double size = doc_.fonts[size_t(f)].pointSizeF();
    for (double sz = std::floor(size * room / width(widest, f) * 4.0 + 1e-6) / 4.0; sz >= kLastResortPt - 1e-9; sz -= 0.25) {
        const int g = fontAt(f, std::min(sz, size - 0.25));
        if (width(widest, g) <= room + 1e-9) return g;
    }
    return fontAt(f, kLastResortPt);
}

// A cell's lines: a figure's own lines, whole, at its column's size; a text wrapped at its words
// to the column's width.
Layout::Fitted Layout::cellLines(size_t i, const QString& v) const
{
    if (measures_[i].figure)
        return {colFont_[i], v.contains('\n') ? QString(v).remove('\r').split('\n') : QStringList{v}};
    const double w = cols_[i].w - 2 * kPad;
    if (oneLine(v, body_, w, false)) return {body_, {v}};
    // A phone's area code stays with its number.
    static const QRegularExpression areaCode(QStringLiteral("(\\(\\d{2,3}\\)) (?=\\d)"));
    const QChar glue(0x00A0);
    const bool glued = v.contains(areaCode);
    QStringList lines = wrap(glued ? QString(v).replace(areaCode, QStringLiteral("\\1") + glue) : v, body_, w);
    if (glued) lines.replaceInStrings(glue, QStringLiteral(" "));
    return {body_, lines};
}

void Layout::headings()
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

void Layout::listingPage()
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
        // A heading whose values are all empty is left out, here as where the group began.
        const QString heading = fill(t_.groups[g].header, open_[g], 0);
        if (!heading.isEmpty()) groupHeader(heading + QStringLiteral(" (continuação)"));
    }
}

bool Layout::headerNumbersPages() const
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
double Layout::pagingHeight(size_t i, const db::Row& row)
{
    const Column& c = t_.columns[i];
    QHash<QString, double>* seen = c.field.isEmpty() ? nullptr : &pagingHeights_[i];
    QString stored;
    if (seen) {
        stored = fields_[i].text(row);
        if (const auto it = seen->constFind(stored); it != seen->cend()) return *it;
    }
    const QString v = cell(i, row);
    // A cell of one line leaves the row's height as it is.
    double h = lineHeight(body_);
    const bool single = measures_[i].figure ? !v.contains('\n') : oneLine(v, body_, cols_[i].w - 2 * kPad, true);
    if (!single) h = linesHeight(cellLines(i, v), body_);
    if (seen && seen->size() < kPagingValuesKept) seen->insert(stored, h);
    return h;
}

void Layout::groupHeader(const QString& s)
{
    y_ += 0.5;
    y_ += wrapped(left_ + kPad, y_, right_ - left_ - 2 * kPad, s, bold_, Align::Left) + 1.0;
}

void Layout::ensure(double h)
{
    if (y_ + h > bottom_ + 1e-6 && rowsOnPage_ > 0) listingPage();
}

// A line of totals: its label, with the note of the amounts it could not read, over the
// A row's amounts in the sums' columns, read as every total on paper reads them.
Layout::Totals Layout::amountsOf(const db::Row& row) const
{
    Totals t{std::vector<Cents>(sumCols_.size()), 0};
    for (size_t k = 0; k < sumCols_.size(); ++k) {
        MoneyTotal amount;   // the one way every total adds a stored amount
        amount.add(fields_[sumCols_[k]].text(row));
        t.sums[k] = amount.sum;
        t.uncounted += amount.uncounted;
    }
    return t;
}
// The note goes beside the label's first line, the one the sums stand on.
QString Layout::totalsLabel(const QString& label, qint64 uncounted)
{
    const QString note = uncountedNote(uncounted);
    if (note.isEmpty()) return label;
    const qsizetype end = label.indexOf('\n');
    const QString first = end < 0 ? label : label.left(end);
    const QString rest = end < 0 ? QString() : label.mid(end);
    return (first.trimmed().isEmpty() ? note : first + QStringLiteral("  ") + note) + rest;
}
double Layout::labelWidth() const
{
    const double labelEnd = sumCols_.empty() ? right_ : cols_[sumCols_.front()].x;
    return labelEnd - left_ - 2 * kPad;
}
double Layout::totalsHeight(const QString& label)
{
    double h = linesHeight(fit(label, bold_, labelWidth(), true), bold_);
    // A total takes one line, whatever its size.
    if (!sumCols_.empty()) h = std::max(h, lineHeight(bold_));
    return h + 2.6;
}

// The height of the totals lines that follow a row when `next` (null: none) is the next
// row: the footers of the groups it closes, and the summary after the last row.
double Layout::closingHeight(const db::Row* next)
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

void Layout::totalsLine(const QString& label, const Totals& totals, bool strong)
{
    const Fitted lab = fit(label, bold_, labelWidth(), true);
    std::vector<Fitted> sums;
    double tallest = linesHeight(lab, bold_);
    for (size_t k = 0; k < sumCols_.size(); ++k) {
        const size_t i = sumCols_[k];
        sums.push_back(Fitted{colTotalFont_[i], {formatMoney(totals.sums[k])}});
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

void Layout::listing()
{
    prepareListing();
    listingFrom(startOfListing(), std::numeric_limits<int>::max());
}

// What the listing reads before its first row: the columns, each row's amounts (read once:
// for the summary here, for its groups as the rows are laid out) and the summary's label,
// known before the rows are drawn so that the last row keeps it company on its page however
// many lines it takes.
void Layout::prepareListing()
{
    columnsLayout();
    const Totals none{std::vector<Cents>(sumCols_.size()), 0};
    totals_ = none;
    amounts_.clear();
    amounts_.reserve(rows_.size());
    for (const db::Row& row : rows_) {
        amounts_.push_back(amountsOf(row));
        totals_.add(amounts_.back());
    }
    measureColumns();
    measureTotals();
    fitColumns();
    summaryLabel_ = totalsLabel(fill(t_.summary, firstRow(), int(rows_.size())), totals_.uncounted);
}


Layout::Cursor Layout::startOfListing() const
{
    const size_t levels = t_.groups.size();
    const Totals none{std::vector<Cents>(sumCols_.size()), 0};
    return Cursor{0, false, 0, top_, 0, 0, std::vector<Totals>(levels, none), std::vector<int>(levels, 0),
                  std::vector<const db::Row*>(levels, nullptr), std::vector<const db::Row*>(levels, nullptr)};
}

// Kept (into rowStart_, without allocating again) before each row while paging: a page
// that begins during the row is drawn later from here.
void Layout::keepRowStart(size_t row)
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
void Layout::listingFrom(const Cursor& from, int lastPage)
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
void Layout::closeGroups(size_t from)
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

void Layout::listingRow(size_t index)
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
            // A heading whose optional parts are all empty ("[Corretor: {D7}]" of a proposal
            // without broker) is left out.
            const QString heading = grp.header.isEmpty() ? QString() : fill(grp.header, &row, 0);
            if (!heading.isEmpty()) {
                ensure(lineHeight(bold_) + 1.5 + lh + 0.6);   // a group header never ends a page
                groupHeader(heading);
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
        cells[i] = cellLines(i, cell(i, row));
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

} // namespace platform::report
