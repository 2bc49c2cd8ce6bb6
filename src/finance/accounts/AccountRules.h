#pragma once
// The arithmetic and text forms of accounts payable and receivable, without windows:
// amounts as the settlement computes them, interest, the re-issued remainder, days overdue,
// the relaunch date, the list's cell formats and the codes.

#include "platform/Money.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace finance::accounts {

inline const QString kPagar = QStringLiteral("Pagar");
inline const QString kReceber = QStringLiteral("Receber");
inline const QString kOpen = QStringLiteral("A");
inline const QString kSettled = QStringLiteral("F");

// The two fields an account cannot go without, as the entry and settlement windows say it.
inline const QString kOperationMissing = QStringLiteral("O campo [Operação], não pode ficar em branco.");
inline const QString kOperationInvalid = QStringLiteral("O campo [Operação] aceita somente Pagar ou Receber.");
inline const QString kHistoryMissing = QStringLiteral("O campo [Histórico], não pode ficar em branco.");

// --- amounts ---------------------------------------------------------------------------------

// An amount in ten-thousandths of a real (platform::Fixed4): the settlement keeps four decimals
// (a remainder or an interest of 33,3333 is stored as such), where the rest of the system keeps
// cents.
using Units = platform::Fixed4;
inline constexpr Units kUnitsPerReal = platform::kFixed4One;

// Reads Money text in either stored form ("1.234,56" or the plain "1234,5"), as
// platform::brFixed4 reads it; beyond four decimals it rounds half away from zero. Empty or
// unreadable text gives nullopt.
inline std::optional<Units> readAmount(const QString& text) { return platform::brFixed4(text); }
// The plain decimal text of a computed amount: decimal comma, no thousands separator, no
// trailing zeros (1033,3; 33; 0; -3,25).
inline QString plainAmount(Units amount) { return platform::formatFixed4(amount); }
// Rounded to whole cents, half away from zero.
inline platform::Cents toCents(Units amount) { return platform::roundToCents(amount); }
// A stored amount as the lists show it, "###,###.00": thousands dots, two decimals and no
// zero before the comma below one real (,50); a text that is no amount is shown as stored.
QString listAmount(const QString& stored);
// A total as the windows show it, "###,##0.00" (0,50; 1.034,50).
QString totalText(Units sum);

// --- interest --------------------------------------------------------------------------------

struct Interest {
    QString g3;   // the interest amount, plain decimal text
    QString vp;   // the amount to pay or receive: base plus interest, plain decimal text
};
// Interest of `ratePerDay` percent a day (up to four decimals) over `days` days on `base` (the
// amount before any interest), rounded to cents once, half away from zero; the amount to pay
// is the base in cents plus that interest. Recomputing from the same base gives the same result
// however often the rate changes. nullopt when any operand is no number: the fields then stay.
std::optional<Interest> interestOn(const QString& days, const QString& ratePerDay, const QString& base);
// The settlement window's derived values, each from the texts of its boxes (an empty text
// counting as 0; nullopt when one is no number):
// the interest G3: `ratePerDay` percent a day (up to four decimals) over `days` days on the
// account's value, rounded to cents once, half away from zero, as plain decimal text;
std::optional<QString> interestAmount(const QString& days, const QString& ratePerDay, const QString& value);
// the amount to pay or receive VP: the value plus the interest, as plain decimal text;
std::optional<QString> amountWithInterest(const QString& value, const QString& interest);
// the days overdue G1: the operation date `day` less the due date as the plain whole number
// ("10", "-3"), "" (no days) while either date cannot be read.
QString daysLate(const QString& due, const QString& day);
// An amount paid above the value is interest: VP - D5 as "###,##0.00", or nullopt when VP
// is not above D5 (or either is no amount).
std::optional<QString> excessAsInterest(const QString& paid, const QString& due);
// The unpaid rest of a receivable settled short: D5 - VP in cents, as plain decimal text, only for
// "Receber" and a VP below D5 (both read as amounts).
std::optional<QString> remainderOf(const QString& operation, const QString& paid, const QString& due);

// --- dates -----------------------------------------------------------------------------------

// A stored date with its day and month padded ("10/4/2020" -> "10/04/2020", an impossible
// day clamped to its month's end); a text that is no date comes back as stored.
QString shownDate(const QString& stored);
// `day` (the operation date, today unless the user says otherwise) minus the due date, in
// whole days (negative before the due day); nullopt when the due date cannot be read.
std::optional<int> daysOverdue(const QString& due, const QDate& day);
// The relaunch's due date: 30 calendar days after the stored one, dd/mm/yyyy; nullopt when
// the stored one cannot be read.
std::optional<QString> relaunchedDue(const QString& due);

// --- codes and sides -------------------------------------------------------------------------

// A typed code as the account file keeps it: a number padded with zeros to six digits
// ("12" -> "000012"); any other text (the empty one included) as typed.
QString accountCode(const QString& typed);
// "CONTAS A PAGAR" -> "Pagar", "CONTAS A RECEBER" -> "Receber", anything else "".
QString sideOfSearch(const QString& item);
// The cash book's movement for an operation: "Débito" for "Pagar", "Crédito" for "Receber",
// "" for any other text (no cash entry then).
QString cashMovement(const QString& operation);

} // namespace finance::accounts
