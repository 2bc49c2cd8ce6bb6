/*
 * Turns the typed arguments of a register window into FieldRow values. Each helper goes through
 * field(), which takes the place out of At; text() and amount() then add a length limit and
 * completingCombo() its completion.
 */
#include "platform/ui/FieldRows.h"

namespace platform::ui::rows {

FieldRow field(const QString& column, const QString& caption, const Kind& kind, At at)
{
    return FieldRow{column, caption, kind, at.place};
}

FieldRow text(const QString& column, const QString& caption, At at)
{
    return field(column, caption, Kind::text(), at).limit(255);
}

FieldRow combo(const QString& column, const QString& caption, const Kind& kind, At at)
{
    return field(column, caption, kind, at);
}

FieldRow completingCombo(const QString& column, const QString& caption, const Kind& kind, At at)
{
    // Built on combo(), so whatever is changed there for combo rows reaches the completing ones
    // too.
    return combo(column, caption, kind, at).autoComplete();
}

FieldRow masked(const QString& column, const QString& caption, const QString& mask, At at)
{
    return field(column, caption, Kind::masked(mask), at);
}

FieldRow date(const QString& column, const QString& caption, OnInvalid onInvalid, At at)
{
    return field(column, caption, Kind::date(onInvalid), at);
}

// The sign and decimal rules come with `kind`; only the length is fixed here.
FieldRow amount(const QString& column, const QString& caption, const Kind& kind, At at)
{
    return field(column, caption, kind, at).limit(64);
}

FieldRow note(const QString& column, const QString& caption, At at)
{
    return field(column, caption, Kind::note(), at);
}

} // namespace platform::ui::rows
