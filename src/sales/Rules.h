#pragma once
// The proposal window's own rules, without widgets: number formats, the commission and net
// value arithmetic, the deposit in words and the sales report's period.
// Plain texts in and out, as the fields hold them.

#include <QDate>
#include <QString>

#include <optional>

namespace sales {

// A proposal number or property code in the "0000" form: a text of digits becomes that number
// with at least four digits ("7" -> "0007", "12345" stays); any other text, the empty one
// included, comes back as it is.
QString formatNumber(const QString& text);

// A number as the window reads its amounts and percentages: "250.000,00", "500", "6", "-10,5"
// ("." separates thousands, "," the decimals). Kept exactly, in fixed point.
struct Decimal {
    __int128 units = 0;   // the value times 10^scale
    int scale = 0;
};
std::optional<Decimal> readNumber(const QString& text);
// Plain number text: no thousands separators, "," before the decimals, no trailing zeros,
// at most 15 significant digits (rounded half away from zero), "-" when negative: "15000", "6172,839".
QString plainNumber(Decimal value);

// The window's derived values, each from the texts of its inputs: an empty text counts as 0
// (an emptied percentage gives no commission), nullopt when one is not a number.
// A commission: `percent` (up to four decimals) per cent of `amount`, rounded to cents once,
// half away from zero, as plain text ("6172,84").
std::optional<QString> commission(const QString& amount, const QString& percent);
// The agency's net value: its commission less the broker's and the lister's, in cents.
std::optional<QString> netValue(const QString& agency, const QString& broker, const QString& lister);

// The deposit in words between "( " and " )", from the deposit field's text: an empty deposit
// gives "(  )"; nullopt when the text is no amount or is negative (the words keep their text).
std::optional<QString> depositInWords(const QString& deposit);

// The place-and-date line a saved proposal carries: the agency's city, ",  " and the date.
QString placeAndDate(const QString& city, const QDate& date);

// Whether a proposal dated `date` (as stored) lies in the period, both ends included.
// A proposal without a readable date lies in no period.
bool inPeriod(const QString& date, const QDate& first, const QDate& last);

} // namespace sales
