/*
 * Turns the texts of the account windows into computed texts, keeping no state between calls.
 * Amounts are read into four-decimal units, calculated there, rounded to cents and written back as
 * text; dates and codes go through similar text-to-text steps. Input that cannot be used comes
 * back as nullopt, an empty text or the text itself, depending on the function. Settlement in the
 * account store relies on remainderOf() and cashMovement() to decide whether a new account or a
 * cash entry is written.
 */
#include "finance/accounts/AccountRules.h"

#include "finance/cash/CashRules.h"
#include "platform/BrDate.h"

#include <QStringList>

namespace finance::accounts {

QString listAmount(const QString& stored)
{
    // The lists of the cash book show amounts the same way.
    return cash::gridAmount(stored);
}

QString totalText(Units sum)
{
    return platform::formatMoney(toCents(sum));
}

std::optional<QString> interestAmount(const QString& days, const QString& ratePerDay, const QString& value)
{
    const auto n = platform::fixed4Operand(days);
    const auto rate = platform::fixed4Operand(ratePerDay);
    const auto amount = platform::fixed4Operand(value);
    // 10 days at 0,333 on 1000 give 33,3; an empty box counts as 0, so it gives no nullopt here.
    if (!n || !rate || !amount) return std::nullopt;
    // days x rate% x value, exactly, then rounded to cents once: the interest and the amount
    // paid are money, stored, listed, printed and posted to the cash book as such.
    return plainAmount(platform::toFixed4(platform::percentOf(platform::roundToCents(*amount), *rate, *n)));
}

std::optional<QString> amountWithInterest(const QString& value, const QString& interest)
{
    const auto amount = platform::fixed4Operand(value);
    const auto added = platform::fixed4Operand(interest);
    if (!amount || !added) return std::nullopt;
    // Each side is rounded before the sum, so 33,335 plus 0,10 is 33,34 + 0,10 = 33,44.
    return plainAmount(platform::toFixed4(platform::roundToCents(*amount) + platform::roundToCents(*added)));
}

QString daysLate(const QString& due, const QString& day)
{
    const auto late = daysOverdue(due, platform::brDate(day));
    // QDate::daysTo() gives 0 for an invalid date, so without the validity test an unreadable day
    // would show as "0".
    return late && platform::brDate(day).isValid() ? QString::number(*late) : QString();
}

std::optional<Interest> interestOn(const QString& days, const QString& ratePerDay, const QString& base)
{
    // Blank boxes are stopped here because interestAmount() would count them as 0 and overwrite
    // the fields with a result.
    if (days.trimmed().isEmpty() || ratePerDay.trimmed().isEmpty() || base.trimmed().isEmpty()) return std::nullopt;
    const auto g3 = interestAmount(days, ratePerDay, base);
    if (!g3) return std::nullopt;
    // The dereference relies on interestAmount() having already read the same base.
    return Interest{*g3, *amountWithInterest(base, *g3)};
}

std::optional<QString> excessAsInterest(const QString& paid, const QString& due)
{
    const auto p = readAmount(paid);
    const auto d = readAmount(due);
    // Equal amounts are no excess; 1.034,50 paid on 1000 gives "34,50".
    if (!p || !d || *p <= *d) return std::nullopt;
    return totalText(*p - *d);
}

std::optional<QString> remainderOf(const QString& operation, const QString& paid, const QString& due)
{
    if (operation != kReceber) return std::nullopt;
    const auto p = readAmount(paid);
    const auto d = readAmount(due);
    // A blank payment gives nullopt, not a remainder of the whole value.
    if (!p || !d || *p >= *d) return std::nullopt;
    return plainAmount(platform::toFixed4(toCents(*d - *p)));
}

QString shownDate(const QString& stored)
{
    const QDate d = platform::storedDate(stored);
    return d.isValid() ? platform::formatBrDate(d) : stored;
}

std::optional<int> daysOverdue(const QString& due, const QDate& today)
{
    const QDate d = platform::storedDate(due);
    if (!d.isValid()) return std::nullopt;
    return int(d.daysTo(today));
}

std::optional<QString> relaunchedDue(const QString& due)
{
    const QDate d = platform::storedDate(due);
    if (!d.isValid()) return std::nullopt;
    // Days, not a calendar month: 31/01/2023 becomes 02/03/2023.
    return platform::formatBrDate(d.addDays(30));
}

QString accountCode(const QString& typed)
{
    const QString t = typed.trimmed();
    // Without this test a blank code would be padded to "000000".
    if (t.isEmpty()) return typed;
    for (const QChar c : t)
        if (c < '0' || c > '9') return typed;
    // Padding never shortens: " 12 " becomes "000012", while seven digits stay seven.
    return t.rightJustified(6, '0');
}

QString sideOfSearch(const QString& item)
{
    if (item == QStringLiteral("CONTAS A PAGAR")) return kPagar;
    if (item == QStringLiteral("CONTAS A RECEBER")) return kReceber;
    return {};
}

QString cashMovement(const QString& operation)
{
    // The settlement routines take an empty result as the sign to leave the cash book alone.
    if (operation == kPagar) return cash::kDebit;
    if (operation == kReceber) return cash::kCredit;
    return {};
}

} // namespace finance::accounts
