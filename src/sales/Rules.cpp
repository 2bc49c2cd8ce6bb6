/*
 * Turns field texts into numbers, derived amounts and words, and back into field texts, without
 * widgets or database. Two kinds of arithmetic are used: readNumber() and plainNumber() work on
 * Decimal, an integer with a scale, while commission() and netValue() calculate in Fixed4 and
 * cents and use plainNumber() only to write the result. A text that can't be read yields nullopt,
 * which leaves the decision to the caller.
 */
#include "sales/Rules.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "shell/Rotinas.h"

#include <algorithm>

namespace sales {

namespace {

bool allDigits(const QString& t)
{
    // Accepts only 0 to 9; QChar::isDigit would also let through digits of other scripts.
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Each operand keeps at most this many digits, so that a product stays inside 128 bits.
constexpr int kMaxDigits = 18;

__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Divides by 10^n, rounding half away from zero.
__int128 roundedDiv(__int128 v, int n)
{
    if (n <= 0) return v;
    const __int128 p = pow10(n);
    const bool negative = v < 0;
    // Rounding is done on the magnitude, so both signs move away from zero: -125 with n = 1
    // becomes (125 + 5) / 10 = 13, then -13.
    __int128 a = negative ? -v : v;
    a = (a + p / 2) / p;
    return negative ? -a : a;
}

QString digitsOf(__int128 v)
{
    // The loop would give an empty text for zero. It would for a negative value too, so callers
    // pass the magnitude.
    if (v == 0) return QStringLiteral("0");
    QString s;
    while (v > 0) {
        s.prepend(QChar('0' + int(v % 10)));
        v /= 10;
    }
    return s;
}

} // namespace

QString formatNumber(const QString& text)
{
    if (!allDigits(text)) return text;
    // Old padding is removed before the new one is added: "000012" becomes "12", then "0012", and
    // "0" becomes "0000".
    QString n = text;
    while (n.size() > 1 && n.front() == '0') n.remove(0, 1);
    return n.rightJustified(4, '0');
}

std::optional<Decimal> readNumber(const QString& text)
{
    const auto parts = platform::brDecimalParts(text);
    if (!parts) return std::nullopt;
    const bool negative = parts->negative;
    const QString& whole = parts->whole;
    const QString& frac = parts->fraction;
    QString digits = whole + frac;
    while (digits.size() > 1 && digits.front() == '0') digits.remove(0, 1);
    if (digits.size() > kMaxDigits) return std::nullopt;
    Decimal d;
    for (const QChar c : digits) d.units = d.units * 10 + c.digitValue();
    // Counted from the fraction as typed, not from the stripped digits: "0,05" gives units 5 and
    // scale 2.
    d.scale = int(frac.size());
    if (negative) d.units = -d.units;
    return d;
}

QString plainNumber(Decimal value)
{
    // At most 15 significant digits.
    const bool negative = value.units < 0;
    __int128 a = negative ? -value.units : value.units;
    int scale = value.scale;
    const int excess = int(digitsOf(a).size()) - 15;
    // Only decimals are given up, never whole digits. 1234567890123,456 has 16 digits, so one is
    // cut, giving 1234567890123,46; a longer whole number stays complete.
    if (excess > 0 && scale > 0) {
        const int cut = std::min(excess, scale);
        a = roundedDiv(a, cut);
        scale -= cut;
    }
    // No trailing zeros after the comma.
    while (scale > 0 && a % 10 == 0) {
        a /= 10;
        --scale;
    }
    QString s = digitsOf(a);
    if (scale > 0) {
        // Guarantees a digit before the comma: units 5 with scale 2 become "005", then "0,05".
        s = s.rightJustified(scale + 1, '0');
        s.insert(s.size() - scale, ',');
    }
    return (negative && a != 0 ? "-" : "") + s;
}

namespace {

// Whole cents as plain number text: "15000", "6172,84", "-100".
QString plainCents(platform::Cents cents)
{
    return plainNumber({cents.count(), 2});
}

} // namespace

std::optional<QString> commission(const QString& amount, const QString& percent)
{
    const auto a = platform::fixed4Operand(amount);
    const auto p = platform::fixed4Operand(percent);
    if (!a || !p) return std::nullopt;
    // Of the amount as shown (in cents), rounded to cents once: a commission is money.
    return plainCents(platform::percentOf(platform::roundToCents(*a), *p));
}

std::optional<QString> netValue(const QString& agency, const QString& broker, const QString& lister)
{
    platform::Fixed4 sum{};
    bool first = true;
    for (const QString& text : {agency, broker, lister}) {
        const auto v = platform::fixed4Operand(text);
        if (!v) return std::nullopt;
        // The first text is added and the other two are subtracted: "15000", "5000" and "1500,50"
        // give "8499,5". The result may be negative.
        sum += first ? *v : -*v;
        first = false;
    }
    return plainCents(platform::roundToCents(sum));
}

std::optional<QString> depositInWords(const QString& deposit)
{
    if (deposit.isEmpty()) return QStringLiteral("(  )");
    const auto d = readNumber(deposit);
    if (!d || d->units < 0) return std::nullopt;
    // "#########.00": two decimals, rounded, no thousands separators.
    const __int128 cents = d->scale >= 2 ? roundedDiv(d->units, d->scale - 2) : d->units * pow10(2 - d->scale);
    // Below one whole unit nothing stands before the comma, as in the format above: "0,50" is
    // passed on as ",50".
    QString whole = cents >= 100 ? digitsOf(cents / 100) : QString();
    const QString text = whole + ',' + digitsOf(cents % 100).rightJustified(2, '0');
    return "( " + shell::Extenso(text) + " )";
}

QString placeAndDate(const QString& city, const QDate& date)
{
    return city + QStringLiteral(",  ") + platform::formatBrDate(date);
}

bool inPeriod(const QString& date, const QDate& first, const QDate& last)
{
    const QDate d = platform::brDate(date);
    // An invalid QDate sorts before every real one, so without the validity tests an unreadable
    // first date would admit everything up to the last.
    return d.isValid() && first.isValid() && last.isValid() && d >= first && d <= last;
}

} // namespace sales
