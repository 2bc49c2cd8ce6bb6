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

} // namespace platform
