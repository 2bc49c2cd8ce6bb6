/*
 * Turns a template and one row's emptiness flags into the positioned items that the row prints.
 * emptyHeadings() decides which headings hold no value, and planRow() takes those flags, collects
 * the vertical cuts they and the shortened spaces cause as bands, and passes every kept item
 * through moved(). All cuts are measured in the template's original coordinates, so the bands must
 * be complete before the first item is moved.
 */
#include "platform/report/RowPlan.h"

#include "platform/report/Typesetter.h"

#include <algorithm>
#include <limits>

namespace platform::report {

namespace {

constexpr double kLeastSpace = 1.0;   // mm a shortened space keeps

// An item belongs to an area when its top left corner lies in it.
bool inArea(const Heading& h, const Item& it)
{
    // A width of zero or less reaches to the right edge without limit. The bottom edge is
    // excluded, so an item on the border of two stacked areas belongs to the lower one.
    const double right = h.width > 0 ? h.x + h.width : std::numeric_limits<double>::max();
    const double x = it.kind == Item::Line ? std::min(it.x, it.x2) : it.x;
    const double y = it.kind == Item::Line ? std::min(it.y, it.y2) : it.y;
    return x >= h.x - 1e-6 && x < right - 1e-6 && y >= h.y - 1e-6 && y < h.y + h.height - 1e-6;
}

bool isValueItem(const Item& it) { return it.kind != Item::Line && it.kind != Item::Box; }

// A band of nominal y that gives `cut` mm: what lies below it moves up that much, what lies in
// it in proportion.
struct Band {
    double y, height, cut;
};

// With a band at 10, 5 high and cutting 2, y 20 becomes 18 and y 12 becomes 11.2.
double moved(const std::vector<Band>& bands, double y)
{
    double out = y;
    for (const Band& b : bands) {
        if (y >= b.y + b.height - 1e-9) out -= b.cut;
        else if (y > b.y) out -= (y - b.y) * b.cut / b.height;
    }
    return out;
}

} // namespace

std::vector<bool> emptyHeadings(const Template& t, const HasValue& hasValue)
{
    std::vector<bool> out;
    for (const Heading& h : t.headings) {
        // A blank heading starts as not empty and so is never left out.
        bool empty = !h.blank;
        for (const Item& it : t.items)
            if (empty && isValueItem(it) && inArea(h, it) && hasValue(it)) empty = false;
        out.push_back(empty);
    }
    return out;
}

double spacesRoom(const Template& t)
{
    double room = 0;
    for (const auto& [y, h] : t.spaces) room += std::max(0.0, h - kLeastSpace);
    return room;
}

RowPlan planRow(const Template& t, const std::vector<bool>& leftOut, double shorten, double shrink)
{
    // Areas of the whole width left out give their height; overlapping ones give it once.
    std::vector<std::pair<double, double>> gone;
    // A narrower heading loses its items but keeps its height, since other items may stand beside
    // it.
    for (size_t i = 0; i < t.headings.size(); ++i)
        if (i < leftOut.size() && leftOut[i] && t.headings[i].width <= 0)
            gone.push_back({t.headings[i].y, t.headings[i].y + t.headings[i].height});
    std::sort(gone.begin(), gone.end());
    std::vector<Band> bands;
    for (const auto& [a, b] : gone) {
        // Sorting by top lets one comparison with the last band suffice: 10 to 15 and 12 to 20
        // merge into one band cutting 10, not 13.
        if (!bands.empty() && a <= bands.back().y + bands.back().height + 1e-9) {
            const double end = std::max(bands.back().y + bands.back().height, b);
            bands.back().height = bands.back().cut = end - bands.back().y;
        } else {
            bands.push_back({a, b - a, b - a});
        }
    }
    // Spaces of 5 and 3 mm have 4 + 2 = 6 mm of room, so shortening by 3 takes 2 and 1. Asking for
    // more than 6 stops at 1 mm each.
    const double room = spacesRoom(t);
    if (shorten > 0 && room > 0)
        for (const auto& [y, h] : t.spaces)
            bands.push_back({y, h, std::min(shorten, room) * std::max(0.0, h - kLeastSpace) / room});

    RowPlan plan;
    for (const Item& original : t.items) {
        bool dropped = false, blank = false;
        for (size_t i = 0; i < t.headings.size(); ++i) {
            if (!inArea(t.headings[i], original)) continue;
            dropped = dropped || (i < leftOut.size() && leftOut[i]);
            blank = blank || t.headings[i].blank;
        }
        if (dropped) continue;
        Item it = original;
        it.blank = blank && it.kind == Item::Field;
        if (it.kind == Item::Box || (it.kind == Item::Block && it.height > 0)) {
            const double top = moved(bands, it.y);
            // The height comes from both moved edges, so a box shrinks by what is cut inside it;
            // it must be worked out before the top is overwritten.
            it.height = moved(bands, it.y + it.height) - top;
            it.y = top;
        } else {
            it.y = moved(bands, it.y);
            it.y2 = moved(bands, original.y2);
        }
        if (it.kind == Item::Block && shrink > 0) {
            // A block without its own size starts from the template's font.
            const double size = it.font.size > 0 ? it.font.size : t.font.size;
            it.font.size = std::max(Typesetter::readable(size), size - shrink);
        }
        plan.items.push_back(std::move(it));
    }
    for (const auto& [y, h] : t.keep) {
        const double top = moved(bands, y);
        plan.keep.push_back({top, moved(bands, y + h) - top});
    }
    return plan;
}

} // namespace platform::report
