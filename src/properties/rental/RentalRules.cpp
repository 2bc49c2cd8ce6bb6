/*
 * Rules of the rental record as plain functions that keep no changing state between calls. Amount
 * texts are read into four-place integers, worked out there, rounded to cents and turned back into
 * text; an input that cannot be used gives an empty optional instead of an error. The rest are
 * column lists, the option's end date, the choice of the situation to store, a constant table of
 * person blocks and the step from a print choice to its template and selection.
 */
#include "properties/rental/RentalRules.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "properties/common/RecordFields.h"

#include <QLocale>

#include <limits>

namespace properties::rental {


// --- the record --------------------------------------------------------------------------------

QStringList rentalOnlyColumns()
{
    // The loops give 10, 27 and 26 names, and Q210 makes 64. It is appended after F26, not beside
    // Q209, because the order of this list is the order of writing.
    QStringList cols;
    for (int i = 200; i <= 209; ++i) cols << QString("Q%1").arg(i);
    for (int i = 1; i <= 27; ++i) cols << QString("L%1").arg(i);
    for (int i = 1; i <= 26; ++i) cols << QString("F%1").arg(i);
    cols << "Q210";
    return cols;
}

QStringList rentalColumns() { return sharedPropertyColumns() + rentalOnlyColumns(); }

// --- arithmetic ---------------------------------------------------------------------------------

namespace {

// The range of the four-place amounts the arithmetic works in (some 922 trillion).
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

} // namespace

QString plainAmount4(platform::Fixed4 value)
{
    return platform::formatFixed4(value);
}

std::optional<QString> difference(const QString& minuend, const QString& subtrahend)
{
    const auto a = platform::fixed4Operand(minuend);
    const auto b = platform::fixed4Operand(subtrahend);
    if (!a || !b) return std::nullopt;
    qint64 d = 0;
    // Counts are ten-thousandths: 1500 less 100,50 is 15000000 - 1005000 = 13995000, returned as
    // 1399,5. The builtin returns true when the result does not fit, and the wrapped value in d
    // must then not be used. A negative result is allowed.
    if (__builtin_sub_overflow(a->count(), b->count(), &d)) return std::nullopt;
    // Worked out exactly, rounded to cents once: the rent and the transfer are money.
    return plainAmount4(platform::toFixed4(platform::roundToCents(platform::Fixed4(d))));
}

std::optional<QString> percentOf(const QString& base, const QString& percent)
{
    const auto a = platform::fixed4Operand(base);
    const auto p = platform::fixed4Operand(percent);
    // Dividing the limit by 100 leaves headroom for multiplying the base; it caps the base at
    // about 9,2 trillion.
    if (!a || !p || qAbs(a->count()) > kMax / 100) return std::nullopt;
    // The percentage of the amount as shown (in cents), rounded to cents once.
    return plainAmount4(platform::toFixed4(platform::percentOf(platform::roundToCents(*a), *p)));
}

std::optional<QDate> optionEnd(const QString& start, const QString& days)
{
    if (start.trimmed().isEmpty() || days.trimmed().isEmpty()) return std::nullopt;
    // Only the digits are kept, so "30 dias" counts as 30.
    QString digits;
    for (const QChar c : days)
        if (c >= '0' && c <= '9') digits += c;
    // At most nine digits keeps the conversion below far from overflow.
    if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
    const QDate from = platform::brDate(start);
    if (!from.isValid()) return std::nullopt;
    // The start is day zero: 01/03/2024 and 30 give 31/03/2024.
    const QDate end = from.addDays(digits.toLongLong());
    if (!end.isValid() || end.year() > 9999) return std::nullopt;
    return end;
}

// --- entry rules ---------------------------------------------------------------------------------

QString composeNickname(const QString& code, const QString& type) { return code + '-' + type; }

// --- the situation ---------------------------------------------------------------------------------

QString situationToStore(const QString& shownNow, const QString& shownAtLoad, const std::optional<QString>& storedNow)
{
    // Only the texts are compared, so a situation changed and then set back counts as unchanged
    // and the stored one wins. With no stored value, the shown one is the only one left to write.
    if (shownNow != shownAtLoad || !storedNow) return shownNow;
    return *storedNow;
}

// --- the person blocks ---------------------------------------------------------------------------

const QList<PersonBlock>& personBlocks()
{
    // Owner 1 also fills the owners' address line; the tenant and guarantor blocks take the
    // person's address into their address fields.
    static const QList<PersonBlock> blocks{
        {"Command6", "Q91",
         {{"A3", "Q92"}, {"A4", "Q93"}, {"A20", "Q94"}, {"A17", "Q95"}, {"A18", "Q96"}, {"A19", "Q97"},
          {"A22", "Q98"}, {"A23", "Q99"}, {"A21", "Q100"}, {"A5", "Q111"}, {"A6", "Q112"}, {"A7", "Q113"}}},
        {"Command11", "Q101",
         {{"A3", "Q102"}, {"A4", "Q103"}, {"A20", "Q104"}, {"A17", "Q105"}, {"A18", "Q106"}, {"A19", "Q107"},
          {"A22", "Q108"}, {"A23", "Q109"}, {"A24", "Q110"}}},
        {"Command7", "L1",
         {{"A3", "L2"}, {"A4", "L3"}, {"A20", "L4"}, {"A17", "L5"}, {"A18", "L6"}, {"A19", "L7"}, {"A22", "L8"},
          {"A23", "L9"}, {"A21", "L10"}, {"A5", "L11"}, {"A6", "L12"}, {"A7", "L13"}}},
        {"Command10", "L14",
         {{"A3", "L15"}, {"A4", "L16"}, {"A20", "L17"}, {"A17", "L18"}, {"A18", "L19"}, {"A22", "L21"},
          {"A5", "L22"}, {"A6", "L23"}, {"A7", "L24"}}},
        {"Command8", "F1",
         {{"A3", "F2"}, {"A4", "F3"}, {"A20", "F4"}, {"A17", "F5"}, {"A18", "F6"}, {"A19", "F7"}, {"A22", "F8"},
          {"A23", "F9"}, {"A21", "F10"}, {"A5", "F11"}, {"A6", "F12"}, {"A7", "F13"}}},
        {"Command9", "F14",
         {{"A3", "F15"}, {"A4", "F16"}, {"A20", "F17"}, {"A17", "F18"}, {"A18", "F19"}, {"A19", "F20"},
          {"A22", "F21"}, {"A5", "F22"}, {"A6", "F23"}, {"A7", "F24"}}},
    };
    // The table is built on the first call and lives until the program ends, so references to its
    // blocks stay valid. Blocks differ in length, and a field without a pair is not filled:
    // Command10 has none for L20.
    return blocks;
}

// --- the print menu's listings ---------------------------------------------------------------------

Listing listingFor(int choice, const QString& situation)
{
    Listing l;
    // The number goes into the name unchecked, 3 giving loca3.rpt, so callers must pass a choice
    // that has a template.
    l.reportFile = QString("loca%1.rpt").arg(choice);
    if (choice == 2) l.selection.conditions.push_back({"IMO", "Q37", situation});
    return l;
}

} // namespace properties::rental
