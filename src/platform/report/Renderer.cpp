/*
 * Prepares a template and its rows for Layout and keeps the resulting pages. Rows are first
 * multiplied by the template's repeat, then columns that stay empty in those rows are dropped, and
 * the result goes to Layout. layoutReport() does this in one go, while Paper keeps the inputs and
 * the Layout so that pages can be drawn later. Paper tracks the drawn pages with one flag each,
 * and layOut() and whole() draw what is still lacking.
 */
#include "platform/report/Renderer.h"

#include "platform/report/Layout.h"

#include <algorithm>

namespace platform::report {

namespace {

// A data row once per copy the template's "repeat" gives, where the copy's "when" reads text.
db::Rows repeated(const Template& t, const db::Rows& rows)
{
    db::Rows out;
    for (const db::Row& row : rows) {
        for (const auto& copy : t.repeat) {
            db::Row r = row;
            // Reads from the original row and not from r, so a copy that swaps two columns gets
            // both old values. Copies of one row stay next to each other.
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
        // Without rows this holds for each column that reaches it, and a column without a field
        // counts as empty too.
        const bool empty = std::none_of(rows.begin(), rows.end(), [&](const db::Row& r) {
            return !(c.field.isEmpty() ? QString() : r.text(c.field)).trimmed().isEmpty();
        });
        // A total on a column that is left out would have no place to print, so the field leaves
        // the sums as well.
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
    // Both choices are const lvalues, so this refers to one of them without copying the rows.
    const db::Rows& rows = t.repeat.empty() ? given : copies;
    if (!hidesColumns(t)) return Layout(t, rows, header, today, parameters).run();
    return Layout(shownTemplate(t, rows), rows, header, today, parameters).run();
}

// Holds what the Layout is built from. The layout member comes after those inputs, so it is
// destroyed before them.
struct Paper::Impl {
    Template t;
    db::Rows rows;
    std::optional<db::Row> header;
    db::Row parameters;
    std::unique_ptr<Layout> layout;   // a paged listing's, which draws its pages
    Document whole;                   // otherwise, laid out at once
    // One flag per page, and its length is the page count; laidCount is the number of flags set.
    std::vector<bool> laid;
    int laidCount = 0;
    Document& doc() { return layout ? layout->document() : whole; }
};

Paper::Paper(const Template& t, db::Rows rows, std::optional<db::Row> header, const QDate& today, db::Row parameters)
    : d_(std::make_unique<Impl>())
{
    // The rows come first, because which columns are empty is judged on the repeated rows.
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
    // A document laid out at once has all its flags set, so it returns here and the null layout is
    // not touched.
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
        // With pages 0 and 4 of 6 laid out, this draws 1 to 5, page 4 a second time.
        d_->layout->draw(int(first - d_->laid.begin()), pageCount() - 1);
        std::fill(d_->laid.begin(), d_->laid.end(), true);
        d_->laidCount = pageCount();
    }
    return d_->doc();
}

} // namespace platform::report
