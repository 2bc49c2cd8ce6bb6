#include "platform/report/Layout.h"

#include <algorithm>

namespace platform::report {

// One row's items as items() draws them, with what the steps share: where the items land
// (the marks), the part of the template being kept whole, and the shapes left for last.
class Layout::RowItems {
public:
    RowItems(Layout& layout, const db::Row& row, const RowPlan& plan, double oy, std::optional<double> limit)
        : layout_(layout), row_(row), keep_(plan.keep), limit_(limit), bottom_(limit ? *limit : layout.bottom_),
          origin_(oy), pageTop_(oy), count_(int(layout.rows_.size())),
          marks_{{-1e9, 0, oy, layout.doc_.pages.size() - 1}}
    {
        for (const Item& i : plan.items) list_.push_back(&i);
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

    // Where what an item moves when it grows begins: its nominal end, or sooner the first
    // item placed under it (below the middle of its first line `lh`, across its width), so that
    // nothing is drawn over a caption that sits close under a name that wraps.
    double endOf(const Item& it, double nominalEnd, double lh) const
    {
        constexpr double kFar = 1e9;
        const double right = it.width > 0 ? it.x + it.width : kFar;
        double end = nominalEnd;
        for (const Item* o : list_) {
            if (o->kind == Item::Line || o->kind == Item::Box || o->y <= it.y + lh / 2 || o->y >= end) continue;
            const double oRight = o->width > 0 ? o->x + o->width : kFar;
            if (o->x < right - 1e-6 && oRight > it.x + 1e-6) end = o->y;
        }
        return end;
    }

    // What lies below `end` (a nominal y) moves by as much as the item ending there grew,
    // down to `reached`.
    // Items beside each other in one row move what lies below by the most any of them grew,
    // whatever the order they were laid out in.
    void grew(double end, double reached)
    {
        const double shift = reached - origin_ - end;
        const size_t page = layout_.doc_.pages.size() - 1;
        for (Mark& m : marks_)
            if (m.fromY > end && m.page == page && m.origin == origin_) m.shift = std::max(m.shift, shift);
        const Mark& here = markAt(end);
        shift_ = shift;
        if (here.page == page && here.origin == origin_ && here.shift >= shift) return;
        marks_.push_back({end, shift, origin_, page});
    }

    // --- parts kept whole ----------------------------------------------------------------
    // A part the template keeps whole (a receipt's copy): when one of its items would
    // cross the bottom, the part is taken back and drawn again from the top of a new page.
    int partOf(double y) const
    {
        for (size_t k = 0; k < keep_.size(); ++k)
            if (y >= keep_[k].first - 1e-6 && y < keep_[k].first + keep_[k].second - 1e-6) return int(k);
        return -1;
    }

    // An item of another part begins it: where it starts and whether that is the page's top.
    void enterPart(size_t idx, const Item& it)
    {
        const int p = partOf(it.y);
        if (p == part_.index || it.kind == Item::Line || it.kind == Item::Box) return;
        part_ = Part{p, idx, layout_.page_->ops.size(), marks_.size(), shapes_.size(), false, false};
        if (p >= 0) {
            placeAt(keep_[size_t(p)].first);
            part_.atTop = origin_ + keep_[size_t(p)].first + shift_ <= pageTop_ + 1e-6;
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
        breakPage(keep_[size_t(part_.index)].first);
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
            // An empty value prints nothing, its label neither, but in a part filled in by hand.
            if (value.trimmed().isEmpty()) {
                if (!it.blank) return;
                value.clear();
            }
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
        const double end = endOf(it, it.y + lh, lh);
        if (broke || ly - top > end - it.y + 1e-6) grew(end, ly);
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
        const double end = endOf(it, it.y + nominal, lh);
        if (broke || ly - top > end - it.y + 1e-6) grew(end, ly);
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
    const std::vector<std::pair<double, double>>& keep_;   // the parts kept whole, as planned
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

// Draws the items of one row from origin oy; with `limit` (a section's bottom) what
// passes it is cut, otherwise a page break carries the rest to the next page. Boxes and
// lines are drawn last, so that they stretch with the blocks they enclose.
void Layout::items(const db::Row& row, const RowPlan& plan, double oy, std::optional<double> limit)
{
    RowItems(*this, row, plan, oy, limit).draw();
}

// A field, or a text, block or picture with a placeholder, that gives the row text.
bool Layout::hasValue(const Item& it, const db::Row& row) const
{
    if (it.kind == Item::Field) return !formatValue(row.text(it.field), it.format).trimmed().isEmpty();
    if (placeholderFree(it.text)) return false;
    bool any = false;
    const QString filled = fill(it.text, &row, int(rows_.size()), false, &any);
    return any && !filled.trimmed().isEmpty();
}

std::vector<bool> Layout::emptyHeadings(const db::Row& row) const
{
    return report::emptyHeadings(t_, [&](const Item& it) { return hasValue(it, row); });
}

// Lays out the row's page (and what it runs over) from `firstPage` on, dropping what an earlier
// try left there; true when it took one page.
bool Layout::layOutPage(const db::Row& row, const RowPlan& plan, size_t firstPage, int pagesBegun)
{
    doc_.pages.resize(firstPage);
    pagesBegun_ = pagesBegun;
    newPage();
    pageHeader(&row);
    items(row, plan, y_, std::nullopt);
    return doc_.pages.size() == firstPage + 1;
}

// A row of a one-page template that ran over: laid out again with its spaces shortened, half a
// millimetre at a time, then with its blocks' text a quarter point smaller at a time, until it
// fits one page; false (and the last try left) when nothing fits.
bool Layout::fitOnePage(const db::Row& row, const std::vector<bool>& leftOut, size_t first, int begun)
{
    const double room = spacesRoom(t_);
    for (double shorten = 0.5; shorten < room + 0.25; shorten += 0.5)
        if (layOutPage(row, planRow(t_, leftOut, std::min(shorten, room)), first, begun)) return true;
    double most = 0;   // the most any block can shrink
    for (const Item& it : t_.items) {
        if (it.kind != Item::Block) continue;
        const double size = it.font.size > 0 ? it.font.size : t_.font.size;
        most = std::max(most, size - Typesetter::readable(size));
    }
    for (double shrink = 0.25; shrink < most + 0.125; shrink += 0.25)
        if (layOutPage(row, planRow(t_, leftOut, room, shrink), first, begun)) return true;
    return false;
}

void Layout::pages()
{
    for (const db::Row& row : rows_) {
        const std::vector<bool> leftOut = emptyHeadings(row);
        const size_t first = doc_.pages.size();
        const int begun = pagesBegun_;
        const RowPlan plan = planRow(t_, leftOut);
        if (layOutPage(row, plan, first, begun) || !t_.onePage) continue;
        // Fits no page even so: laid out as at first.
        if (!fitOnePage(row, leftOut, first, begun)) layOutPage(row, plan, first, begun);
    }
}

void Layout::sections()
{
    for (const db::Row& row : rows_) {
        if (!page_ || (y_ > top_ + 1e-6 && y_ + t_.sectionHeight > bottom_ + 1e-6)) newPage();
        const double sectionTop = y_;
        pageHeader(&row);
        items(row, planRow(t_, emptyHeadings(row)), y_, sectionTop + t_.sectionHeight);
        y_ = sectionTop + t_.sectionHeight;
    }
}

} // namespace platform::report
