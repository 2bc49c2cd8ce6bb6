#pragma once
// Money is whole cents (never floating point); text in and out is Brazilian: "1.234,56".

#include <QString>
#include <optional>

namespace platform {

using Cents = qint64;

// A Brazilian decimal text taken apart: "-1.234,5" is negative, whole "1234", fraction "5".
// Blanks around the text and after the sign are allowed, thousands dots are skipped, the
// comma separates the decimals. Empty text, a second comma or any other character gives
// nullopt. The one reading every amount and percentage reader builds on.
struct BrDecimalParts {
    bool negative = false;
    QString whole;      // digits only; may be empty (",5")
    QString fraction;   // digits only; may be empty
};
std::optional<BrDecimalParts> brDecimalParts(const QString& text);

// Reads "1.234,56", "1234,5", "1234", "-10,00", " 12 " (thousands dots are skipped; the
// comma is the decimal separator). Empty or unreadable text gives nullopt.
std::optional<Cents> brMoney(const QString& text);
// "#,##0.00" in Brazilian form: 1234567 -> "12.345,67", 0 -> "0,00", -5 -> "-0,05".
QString formatMoney(Cents cents);
// "#########.00" (no thousands separator), the shape the amount in words reads: 123456 -> "1234,56", 50 -> ",50".
QString formatMoneyPlain(Cents cents);

// --- money the program computes ------------------------------------------------------------
// Interest, commissions, fees, remainders and installments are worked out exactly and rounded
// to cents once, half away from zero, where they become money: so a stored amount, the list
// that shows it, the report that prints it and the cash book all add up to the same total.

// A rate, percentage or count held exactly in ten-thousandths: "0,033" is 330, "4,75" is
// 47500, "12" is 120000. Also an amount kept to four decimals before it is rounded once.
using Fixed4 = qint64;
inline constexpr Fixed4 kFixed4One = 10000;
// Reads a Brazilian number to four decimals (a fifth decimal onwards rounds half away from
// zero). Empty or unreadable text gives nullopt.
std::optional<Fixed4> brFixed4(const QString& text);
// Ten-thousandths rounded to whole cents, half away from zero.
Cents roundToCents(Fixed4 value);
// `percent` per cent of `amount`, times `factor` (a number of days, say), worked out exactly
// and rounded to cents once, half away from zero: 0,33% a day for 47 days on 2.345,67 is
// percentOf(234567, 3300, 470000) = 36381 (363,813417...).
Cents percentOf(Cents amount, Fixed4 percent, Fixed4 factor = kFixed4One);

} // namespace platform
