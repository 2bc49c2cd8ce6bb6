#pragma once
// Money is whole cents (never floating point); text in and out is Brazilian: "1.234,56".

#include <QString>
#include <iosfwd>
#include <optional>

namespace platform {

// A whole number of one unit. Each unit is its own type: cents are no ten-thousandths and
// neither is a plain number, so one never passes for the other; a value changes unit only
// through a named conversion (roundToCents, toFixed4) and is built from a number or read as
// one only by name (Cents(150), value.count()).
template <class Unit>
class Quantity {
public:
    constexpr Quantity() = default;
    constexpr explicit Quantity(qint64 count) : count_(count) {}
    constexpr qint64 count() const { return count_; }

    friend constexpr bool operator==(const Quantity&, const Quantity&) = default;
    friend constexpr auto operator<=>(const Quantity&, const Quantity&) = default;

    constexpr Quantity operator-() const { return Quantity(-count_); }
    constexpr Quantity& operator+=(Quantity other) { count_ += other.count_; return *this; }
    constexpr Quantity& operator-=(Quantity other) { count_ -= other.count_; return *this; }
    friend constexpr Quantity operator+(Quantity a, Quantity b) { return a += b; }
    friend constexpr Quantity operator-(Quantity a, Quantity b) { return a -= b; }

private:
    qint64 count_ = 0;
};

struct CentsUnit;
struct Fixed4Unit;

// An amount of money in whole cents: Cents(123456) is 1.234,56.
using Cents = Quantity<CentsUnit>;

// A Brazilian decimal text taken apart: "-1.234,5" is negative, whole "1234", fraction "5".
// The one notation every amount and percentage reader builds on:
// - the comma is the decimal mark;
// - a point after a non-zero digit and followed by exactly three digits (then the end, a comma
//   or another point) is a thousands point and is skipped: "1.500" is 1500, "1.234.567,89" is
//   1234567,89;
// - any other point is the decimal mark of the numeric keypad: "12.5" is 12,5, ".5" is 0,5,
//   "0.50" is 0,50 and "0.500" is 0,500 (three decimals, which a typed amount refuses);
// - one decimal mark at most: "1.5,00", "1,2,3" and "1,500.00" are not numbers;
// - blanks around the text and after a leading "-" or "+" are allowed.
// Empty text or any other character gives nullopt.
struct BrDecimalParts {
    bool negative = false;
    bool hasSign = false;    // a "-" or "+" was written
    QString whole;      // digits only; may be empty (",5")
    QString fraction;   // digits only; may be empty
};
std::optional<BrDecimalParts> brDecimalParts(const QString& text);

// Reads a stored or typed amount in the notation above: "1.234,56", "1500,5", "1.500", "12.5",
// "-10,00", " 12 ". Beyond two decimals (texts older versions computed and stored, "362,417") it
// rounds half away from zero, so such rows still count. Empty or unreadable text gives nullopt.
std::optional<Cents> brMoney(const QString& text);

// A typed amount: brMoney's notation, but at most two decimals ("12,3415" is refused, not rounded)
// and no sign unless the field allows one ("-50" and "+50" are refused otherwise).
std::optional<Cents> brMoneyTyped(const QString& text, bool signAllowed = false);

// The message a field shows when its amount cannot be taken.
inline constexpr const char* kInvalidMoneyMessage = "Valor inválido. Digite o valor como 1.234,56.";
// The same message naming the field: "VALOR: Valor inválido. Digite o valor como 1.234,56."
// (a trailing colon of the caption is not doubled; no name gives the bare message).
QString invalidMoneyText(const QString& fieldName);
// What a field worked out from others says when its result may not be negative (a net rent
// whose discount is above the rent): "VLR.LÍQUIDO: O valor não pode ser negativo."
QString negativeResultText(const QString& fieldName);

// A stored amount text a total cannot count: not empty (empty counts as 0,00) and not read by brMoney.
bool isUnreadableMoney(const QString& stored);
// What a total says about the rows it could not count: "" for none, "(1 valor ilegível não somado)",
// "(3 valores ilegíveis não somados)".
QString uncountedNote(qint64 rows);

// A total of stored amounts, the one way every window and paper adds its rows: each amount as
// brMoney reads it, so in whole cents as its row shows it (three rows of 33,3333 are 99,99, the
// sum of what is listed); an empty amount adds 0,00; one that cannot be read
// (isUnreadableMoney) adds nothing and is counted, so the total can say what it left out.
struct MoneyTotal {
    Cents sum{};
    qint64 uncounted = 0;
    void add(const QString& stored);
    QString note() const { return uncountedNote(uncounted); }
};

// "#,##0.00" in Brazilian form: 1234567 -> "12.345,67", 0 -> "0,00", -5 -> "-0,05".
QString formatMoney(Cents cents);
// A stored amount as lists, windows and papers show it, "#,##0.00": "1250,5" -> "1.250,50",
// "-80" -> "-80,00". A text that is no amount (the empty text too) is shown as it stands.
QString shownMoney(const QString& stored);
// "#########.00" (no thousands separator), the shape the amount in words reads: 123456 -> "1234,56", 50 -> ",50".
QString formatMoneyPlain(Cents cents);

// --- money the program computes ------------------------------------------------------------
// Interest, commissions, fees, remainders and installments are worked out exactly and rounded
// to cents once, half away from zero, where they become money: so a stored amount, the list
// that shows it, the report that prints it and the cash book all add up to the same total.

// A rate, percentage or count held exactly in ten-thousandths: "0,033" is 330, "4,75" is
// 47500, "12" is 120000. Also an amount kept to four decimals before it is rounded once.
using Fixed4 = Quantity<Fixed4Unit>;
// One, in ten-thousandths.
inline constexpr Fixed4 kFixed4One{10000};
// An amount in cents as ten-thousandths, exactly: Cents(150) is Fixed4(15000).
constexpr Fixed4 toFixed4(Cents cents) { return Fixed4(cents.count() * 100); }
// Reads a Brazilian number to four decimals (a fifth decimal onwards rounds half away from
// zero). Empty or unreadable text gives nullopt.
std::optional<Fixed4> brFixed4(const QString& text);
// A typed rate or percentage: brFixed4's notation, but at most four decimals ("0,33335" is
// refused, not rounded: a rate is worked with as its box shows it) and no sign unless allowed.
std::optional<Fixed4> brFixed4Typed(const QString& text, bool signAllowed = false);
// An operand of a derived value (a rent, a percentage, a commission): an empty text counts as
// 0; nullopt when the text is no number.
std::optional<Fixed4> fixed4Operand(const QString& text);
// A rate or four-place amount as a box shows it: thousands points, two decimals at least and
// four at most ("0,3334", "10,00", "1.234,50", "-0,5" -> "-0,50").
QString formatRate(Fixed4 value);
// Ten-thousandths as plain Brazilian text, without thousands points or trailing zeros:
// 60000 -> "6", 65000 -> "6,5", 3300 -> "0,33", -5 -> "-0,0005".
QString formatFixed4(Fixed4 value);
// Ten-thousandths rounded to whole cents, half away from zero.
Cents roundToCents(Fixed4 value);
// `percent` per cent of `amount`, times `factor` (a number of days, say), worked out exactly
// and rounded to cents once, half away from zero: 0,33% a day for 47 days on 2.345,67 is
// percentOf(234567, 3300, 470000) = 36381 (363,813417...).
Cents percentOf(Cents amount, Fixed4 percent, Fixed4 factor = kFixed4One);

// For test messages and logs: the number of units.
std::ostream& operator<<(std::ostream& out, Cents value);
std::ostream& operator<<(std::ostream& out, Fixed4 value);

} // namespace platform
