#pragma once
// What one row of a document lays out: the template's items, less the headings the row leaves
// empty, with the spaces a one-page fit shortens and its blocks' text made smaller. Positions
// stay nominal, as a template gives them; the renderer moves them down as blocks grow.

#include "platform/report/Template.h"

#include <functional>
#include <utility>
#include <vector>

namespace platform::report {

struct RowPlan {
    std::vector<Item> items;
    std::vector<std::pair<double, double>> keep;   // (y, height), moved as the items were
};

// Whether an item holds a value for the row being laid out: a field, or a text, block or
// picture with a placeholder, that gives text.
using HasValue = std::function<bool(const Item&)>;

// Per heading of the template: true when the row leaves it out (none of its values has text).
std::vector<bool> emptyHeadings(const Template& t, const HasValue& hasValue);

// The row's items: without those of the headings left out (`leftOut`, one per heading, an area
// of the whole width taking its height with it), with the spaces shortened by `shorten` mm in
// all (each giving in proportion to what it can), and the blocks' text `shrink` points smaller,
// never below the readable size (Typesetter::readable). Fields of blank headings are marked to print their labels.
RowPlan planRow(const Template& t, const std::vector<bool>& leftOut, double shorten = 0, double shrink = 0);

// How much the spaces of a one-page fit can shorten in all: each down to 1 mm.
double spacesRoom(const Template& t);

} // namespace platform::report
