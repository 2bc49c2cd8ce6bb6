#pragma once
// The rental register's own rules, without widgets: its record's columns, the rent, fee and
// option-date arithmetic, the person blocks the look-ups fill, the situation kept on a change
// and the print menu's listings. Plain values in and out; the statements are in RentalStore.

#include "platform/report/ReportControl.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace properties::rental {

// --- the record --------------------------------------------------------------------------------

// The columns the rental file adds to the shared property record, in the order the register
// writes them: Q200 to Q209, L1 to L27, F1 to F26, and Q210 last.
QStringList rentalOnlyColumns();
// Every column of the rental record: the shared ones (CODIGO, Q2..Q127, the agency copy)
// followed by the rental-only ones.
QStringList rentalColumns();

// --- rent, fee and option-date arithmetic -----------------------------------------------------

// Amounts are read by the shared four-place reader (platform::fixed4Operand).
// A four-place value as plain text: no thousands separator, "," before only the decimals
// needed (1350, 1399,5, -50, 98,7648).
QString plainAmount4(platform::Fixed4 value);

// The register's derived values, each from the texts of its inputs; an empty text counts as 0.
// Net rent (Q33 from Q29 and Q31) and the transfer to the landlord (Q116 from Q33 and Q210):
// `minuend` less `subtrahend`, rounded to cents once, as plain text; nothing when either
// is no number.
std::optional<QString> difference(const QString& minuend, const QString& subtrahend);
// The administration fee (Q210 from Q33 and Q200) and the conservation fee (Q34 from Q29 and
// Q209): `percent` (up to four decimals) of `base`, rounded to cents once, half away from zero
// (1234,56 at 8 gives 98,76); nothing when either is no number or out of range.
std::optional<QString> percentOf(const QString& base, const QString& percent);
// The end of the agency's option (Q7): the day `start` (dd/mm/yyyy) plus the number of days
// formed by `days` (the digits of Q6). Nothing when either is empty, the start is no real day
// or the end falls past the year 9999.
std::optional<QDate> optionEnd(const QString& start, const QString& days);

// --- entry rules ------------------------------------------------------------------------------

// The nickname composed on entering an empty nickname field: code, "-", type (0012-CASA).
QString composeNickname(const QString& code, const QString& type);

// --- the situation a change stores -------------------------------------------------------------

// What a change writes into Q37: the window's situation when the user changed it since the
// property was loaded, otherwise the situation stored now, so a lease opened meanwhile
// ("LOCADO") is not undone by a register that was open before it.
QString situationToStore(const QString& shownNow, const QString& shownAtLoad, const std::optional<QString>& storedNow);

// --- the person blocks --------------------------------------------------------------------------

// One of the six blocks a "<" button fills from the person register: the button, the name
// field, and which person column goes into which field, in the order they are written.
struct PersonBlock {
    QString button;
    QString nameField;
    QList<QPair<QString, QString>> copies;   // CADA column -> field
};
const QList<PersonBlock>& personBlocks();

// --- the print menu's listings ---------------------------------------------------------------

// What one choice of the print menu prints: its template and its selection (choice 2 selects
// the properties of `situation`; the others select nothing).
struct Listing {
    QString reportFile;
    platform::report::Selection selection;
};
Listing listingFor(int choice, const QString& situation);

} // namespace properties::rental
