/*
 * Turns Brazilian decimal text into whole units and back, and does the rounding arithmetic between
 * units. The readers take the text apart with brDecimalParts() and build cents or ten-thousandths
 * from its digits, so both units accept one notation. The typed readers first refuse extra
 * decimals or an unwanted sign, where the stored ones round and accept. Computed values are
 * rounded by roundedQuotient() in 128-bit integers; the formatters work on the magnitude and put
 * the sign back last.
 */
#include "platform/Money.h"

#include "platform/Texts.h"

#include <algorithm>
#include <ostream>

namespace platform {

namespace {
// |units| without overflow at the most negative value.
quint64 magnitude(qint64 units) { return units < 0 ? quint64(0) - quint64(units) : quint64(units); }
// Ten-thousandths in one.
constexpr qint64 kScale4 = kFixed4One.count();
}

std::optional<BrDecimalParts> brDecimalParts(const QString& text)
{
    QString t = text.trimmed();
    BrDecimalParts parts;
    // Only one sign is taken off: a second one, as in "--5", reaches the loop below and gives
    // nullopt.
    if (t.startsWith('-')) { parts.negative = true; parts.hasSign = true; t = t.mid(1).trimmed(); }
    else if (t.startsWith('+')) { parts.hasSign = true; t = t.mid(1).trimmed(); }
    const auto isDigit = [](QChar c) { return c >= '0' && c <= '9'; };
    bool decimalSeen = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            (decimalSeen ? parts.fraction : parts.whole) += c;
            continue;
        }
        if (c != ',' && c != '.') return std::nullopt;
        if (decimalSeen) return std::nullopt;   // a second decimal mark, or a point after the comma
        // The digits after the point decide its meaning: in "1.234.5" the first point has a run of
        // 3 and is skipped, the second a run of 1 and becomes the decimal mark, giving whole
        // "1234" and fraction "5". In "1.2345" the run is 4, so the point is decimal.
        if (c == '.') {
            qsizetype run = 0;
            while (i + 1 + run < t.size() && isDigit(t[i + 1 + run])) ++run;
            // A thousands point groups digits after a non-zero one: "1.500" is 1500, while the
            // point of "0.500" (or "00.500") is the keypad's decimal mark.
            const bool groups = std::any_of(parts.whole.begin(), parts.whole.end(), [](QChar d) { return d != '0'; });
            if (run == 3 && groups) continue;   // thousands point
        }
        decimalSeen = true;
    }
    // Refuses empty text, a bare sign and a lone mark; "5," passes with an empty fraction.
    if (parts.whole.isEmpty() && parts.fraction.isEmpty()) return std::nullopt;
    return parts;
}

namespace {
std::optional<Cents> centsOf(const BrDecimalParts& parts)
{
    const QString& whole = parts.whole;
    const QString& frac = parts.fraction;
    // Sixteen digits times 100 still fit a qint64. Leading zeros count towards the sixteen.
    if (whole.size() > 16) return std::nullopt;
    qint64 w = whole.isEmpty() ? 0 : whole.toLongLong();
    qint64 f = 0;
    if (!frac.isEmpty()) {
        // The padding makes a single decimal tens of cents: "5" becomes "500", cut to 50. For
        // 1,995 the 99 is rounded up to 100, and the sum below carries it into the whole: 1 * 100
        // + 100 = 200 cents.
        f = (frac + "00").left(2).toLongLong();
        // Rounded on the magnitude, so half away from zero.
        if (frac.size() > 2 && frac[2].digitValue() >= 5) f += 1;
    }
    const qint64 v = w * 100 + f;
    return Cents(parts.negative ? -v : v);
}
} // namespace

std::optional<Cents> brMoney(const QString& text)
{
    const auto parts = brDecimalParts(text);
    if (!parts) return std::nullopt;
    return centsOf(*parts);
}

std::optional<Cents> brMoneyTyped(const QString& text, bool signAllowed)
{
    const auto parts = brDecimalParts(text);
    // Decimals are counted as written, before centsOf() could round them away.
    if (!parts || parts->fraction.size() > 2 || (parts->hasSign && !signAllowed)) return std::nullopt;
    return centsOf(*parts);
}


QString invalidMoneyText(const QString& fieldName)
{
    return texts::naming(fieldName, QString::fromUtf8(kInvalidMoneyMessage));
}

QString negativeResultText(const QString& fieldName)
{
    return texts::naming(fieldName, QStringLiteral("O valor não pode ser negativo."));
}

bool isUnreadableMoney(const QString& stored)
{
    return !stored.trimmed().isEmpty() && !brMoney(stored);
}

QString uncountedNote(qint64 rows)
{
    if (rows <= 0) return QString();
    if (rows == 1) return QStringLiteral("(1 valor ilegível não somado)");
    return QStringLiteral("(%1 valores ilegíveis não somados)").arg(rows);
}

void MoneyTotal::add(const QString& stored)
{
    // An empty text takes neither branch: it has no cents to add and is not counted as unreadable.
    if (const auto cents = brMoney(stored)) sum += *cents;
    else if (isUnreadableMoney(stored)) ++uncounted;
}

QString formatMoney(Cents cents)
{
    const bool negative = cents.count() < 0;
    const quint64 a = magnitude(cents.count());
    QString whole = QString::number(a / 100);
    // Points go in from the right, so an insertion leaves the positions still to come unmoved:
    // "1234567" becomes "1234.567", then "1.234.567".
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, '.');
    return (negative ? "-" : "") + whole + ',' + QString::number(a % 100).rightJustified(2, '0');
}

QString shownMoney(const QString& stored)
{
    // Read as a total reads it, so a stored "362,417" shows the 362,42 that MoneyTotal adds.
    const auto cents = brMoney(stored);
    return cents ? formatMoney(*cents) : stored;
}

QString formatMoneyPlain(Cents cents)
{
    const bool negative = cents.count() < 0;
    const quint64 a = magnitude(cents.count());
    const QString whole = a / 100 ? QString::number(a / 100) : QString();
    return (negative ? "-" : "") + whole + ',' + QString::number(a % 100).rightJustified(2, '0');
}

// --- money the program computes ------------------------------------------------------------

namespace {

// numerator / denominator (> 0), rounded half away from zero.
__int128 roundedQuotient(__int128 numerator, __int128 denominator)
{
    const bool negative = numerator < 0;
    // Integer division cuts towards zero, so half the denominator is added to the magnitude: -15 /
    // 10 becomes (15 + 5) / 10 = 2, then -2. The denominators used here are even, which keeps that
    // half exact.
    const __int128 a = negative ? -numerator : numerator;
    const __int128 q = (a + denominator / 2) / denominator;
    return negative ? -q : q;
}

} // namespace

std::optional<Fixed4> brFixed4(const QString& text)
{
    const auto parts = brDecimalParts(text);
    if (!parts) return std::nullopt;
    QString whole = parts->whole;
    while (whole.size() > 1 && whole.startsWith('0')) whole.remove(0, 1);
    // Fourteen digits times 10^4 fit a qint64; leading zeros are already gone and do not count.
    if (whole.size() > 14) return std::nullopt;
    QString frac = parts->fraction;
    while (frac.endsWith('0')) frac.chop(1);
    // Half away from zero depends on the fifth decimal alone, so the cut cannot change the result,
    // and it keeps v within 128 bits.
    if (frac.size() > 18) frac = frac.left(18);   // far below the fourth decimal's rounding
    // Whole and fraction as one exact number, then to four places.
    __int128 v = whole.isEmpty() ? 0 : whole.toLongLong();
    __int128 scale = 1;
    for (const QChar c : frac) {
        v = v * 10 + c.digitValue();
        scale *= 10;
    }
    // "4,75" has v = 475 and scale = 100, so it is multiplied by 100 to 47500. "0,33335" has scale
    // = 100000, so 33335 / 10 rounds to 3334.
    const __int128 value = frac.size() <= 4 ? v * (kScale4 / scale) : roundedQuotient(v, scale / kScale4);
    return Fixed4(qint64(parts->negative ? -value : value));
}

std::optional<Fixed4> brFixed4Typed(const QString& text, bool signAllowed)
{
    const auto parts = brDecimalParts(text);
    // Trailing zeros count here, though brFixed4() drops them: "0,33330" is refused.
    if (!parts || parts->fraction.size() > 4 || (parts->hasSign && !signAllowed)) return std::nullopt;
    return brFixed4(text);
}

std::optional<Fixed4> fixed4Operand(const QString& text)
{
    if (text.trimmed().isEmpty()) return Fixed4();
    return brFixed4(text);
}

QString formatRate(Fixed4 value)
{
    const bool negative = value.count() < 0;
    const quint64 a = magnitude(value.count());
    QString whole = QString::number(a / kScale4);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, '.');
    // The padding keeps the places right: a remainder of 5 is "0005", not "5". Trimming stops at
    // two decimals, so 65000 gives "6,50".
    QString frac = QString::number(a % kScale4).rightJustified(4, '0');
    while (frac.size() > 2 && frac.endsWith('0')) frac.chop(1);
    return (negative ? "-" : "") + whole + ',' + frac;
}

QString formatFixed4(Fixed4 value)
{
    const quint64 a = magnitude(value.count());
    QString out = QString::number(a / quint64(kScale4));
    QString fraction = QString::number(a % quint64(kScale4)).rightJustified(4, '0');
    while (fraction.endsWith('0')) fraction.chop(1);
    if (!fraction.isEmpty()) out += ',' + fraction;
    return value.count() < 0 ? '-' + out : out;
}

Cents roundToCents(Fixed4 value)
{
    return Cents(qint64(roundedQuotient(value.count(), kScale4 / 100)));
}

Cents percentOf(Cents amount, Fixed4 percent, Fixed4 factor)
{
    // cents x (percent / 10^4) / 100 x (factor / 10^4): one division, one rounding.
    const __int128 numerator = __int128(amount.count()) * percent.count() * factor.count();
    // Both scales and the per cent make 10^10: 10% of 150 cents is 150 * 100000 * 10000 / 10^10 =
    // 15.
    const __int128 denominator = __int128(kScale4) * kScale4 * 100;
    return Cents(qint64(roundedQuotient(numerator, denominator)));
}

std::ostream& operator<<(std::ostream& out, Cents value) { return out << value.count() << " cents"; }
std::ostream& operator<<(std::ostream& out, Fixed4 value) { return out << value.count() << "/10000"; }

} // namespace platform
