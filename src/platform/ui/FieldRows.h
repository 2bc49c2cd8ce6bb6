#pragma once
// The field rows of a register in one shape: the column, its caption, what its kind needs,
// then where it stands. Each measure of the place has its own type, so that a top given where
// a left belongs, or a width for a top, does not compile:
//
//   using namespace platform::ui::rows;
//   text("Q8", "ENDEREÇO:", {X(240), Y(1320), W(4815)}).required("...")
//
// A window adds its family's own rules to these rows (selecting, Enter forms, defaults).

#include "platform/ui/Binding.h"

namespace platform::ui::rows {

// A measure of a place in twips, of one axis (Tag): one axis's measure is no other's.
template <class Tag>
struct Twips {
    constexpr explicit Twips(int t) : twips(t) {}
    int twips;
};
// Twips from the page's left edge, from its top, across and down.
using X = Twips<struct LeftTag>;
using Y = Twips<struct TopTag>;
using W = Twips<struct WidthTag>;
using H = Twips<struct HeightTag>;

// Where a field stands on its page; one line high unless a height is given.
struct At {
    constexpr At(X x, Y y, W w, H h = H(Place{}.height)) : place{x.twips, y.twips, w.twips, h.twips} {}
    Place place;
};

// Any kind of field.
FieldRow field(const QString& column, const QString& caption, const Kind& kind, At at);
// A text box of at most 255 characters, as every column holds.
FieldRow text(const QString& column, const QString& caption, At at);
// A combo box with the kind's list; typing completes nothing unless the window says so.
FieldRow combo(const QString& column, const QString& caption, const Kind& kind, At at);
// A combo box that completes what is typed from its list.
FieldRow completingCombo(const QString& column, const QString& caption, const Kind& kind, At at);
FieldRow masked(const QString& column, const QString& caption, const QString& mask, At at);
FieldRow date(const QString& column, const QString& caption, OnInvalid onInvalid, At at);
// An amount box of the kind given (sign, empty rule, decimals), at most 64 characters.
FieldRow amount(const QString& column, const QString& caption, const Kind& kind, At at);
FieldRow note(const QString& column, const QString& caption, At at);

} // namespace platform::ui::rows
