#include "platform/BrDate.h"

#include "platform/Clock.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace platform {

namespace {

struct DayMonthYear {
    int day, month, year;
};

// The numbers of "ddmmyyyy", "dd/mm/yyyy" or "d/m/yyyy", day first; nothing for any other text.
// Read in place, without copies: reports and sorts read a date of every row.
std::optional<DayMonthYear> dateParts(const QString& text)
{
    const QStringView t = QStringView(text).trimmed();
    // The number of a run of `min` to `max` digits; -1 for anything else.
    const auto number = [](QStringView p, int min, int max) {
        if (p.size() < min || p.size() > max) return -1;
        int n = 0;
        for (const QChar c : p) {
            if (c < u'0' || c > u'9') return -1;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    };
    if (t.size() == 8 && number(t, 8, 8) >= 0)
        return DayMonthYear{number(t.first(2), 2, 2), number(t.sliced(2, 2), 2, 2), number(t.sliced(4), 4, 4)};
    const qsizetype a = t.indexOf(u'/');
    const qsizetype b = a < 0 ? -1 : t.indexOf(u'/', a + 1);
    if (b < 0 || t.indexOf(u'/', b + 1) >= 0) return std::nullopt;
    const int day = number(t.first(a), 1, 2), month = number(t.sliced(a + 1, b - a - 1), 1, 2),
              year = number(t.sliced(b + 1), 4, 4);
    if (day < 0 || month < 0 || year < 0) return std::nullopt;
    return DayMonthYear{day, month, year};
}

} // namespace

QDate brDate(const QString& text)
{
    const auto p = dateParts(text);
    return p ? QDate(p->year, p->month, p->day) : QDate();
}

QDate storedDate(const QString& text)
{
    const auto p = dateParts(text);
    if (!p || p->day < 1 || p->day > 31) return {};
    return clampedDate(p->year, p->month, p->day);
}

QString formatDate8(const QString& text)
{
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
        return text;
    QString digits = text;
    // Read as a number: leading zeros go, then it is written with at least eight digits.
    while (digits.size() > 1 && digits.front() == '0') digits.remove(0, 1);
    digits = digits.rightJustified(8, '0');
    const int n = int(digits.size());
    return digits.left(n - 6) + '/' + digits.mid(n - 6, 2) + '/' + digits.right(4);
}

QString formatBrDate(const QDate& date)
{
    if (!date.isValid()) return QString();
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // Written digit by digit: a long report formats a date in every row, and the calendar's
    // general formatter costs more than the rest of the row.
    if (y < 1 || y > 9999) return date.toString("dd/MM/yyyy");
    const char16_t text[10] = {char16_t('0' + d / 10), char16_t('0' + d % 10), u'/',
                               char16_t('0' + m / 10), char16_t('0' + m % 10), u'/',
                               char16_t('0' + y / 1000), char16_t('0' + y / 100 % 10),
                               char16_t('0' + y / 10 % 10), char16_t('0' + y % 10)};
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

QString todayDigits() { return today().toString(QStringLiteral("ddMMyyyy")); }

QDate clampedDate(int year, int month, int day)
{
    const QDate first(year, month, 1);
    if (!first.isValid()) return {};
    return QDate(year, month, std::min(std::max(day, 1), first.daysInMonth()));
}

QString monthName(int month)
{
    static const char* names[] = {"janeiro", "fevereiro", "março", "abril", "maio", "junho", "julho",
                                  "agosto", "setembro", "outubro", "novembro", "dezembro"};
    if (month < 1 || month > 12) return {};
    return QString::fromUtf8(names[month - 1]);
}

} // namespace platform
