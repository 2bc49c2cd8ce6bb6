#include "platform/report/Layout.h"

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
        groupHeader(fill(t_.groups[g].header, open_[g], 0) + QStringLiteral(" (continuação)"));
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
    const double w = cols_[i].w - 2 * kPad;
    // A cell of one line leaves the row's height as it is.
    double h = lineHeight(body_);
    if (!oneLine(v, body_, w, c.wrap))
        h = linesHeight(c.wrap ? Fitted{body_, wrap(v, body_, w)} : fit(v, body_, w, true), body_);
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
    for (size_t i : sumCols_)
        h = std::max(h, linesHeight(fit(formatMoney(Cents()), bold_, cols_[i].w - 2 * kPad, true), bold_));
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

} // namespace platform::report
