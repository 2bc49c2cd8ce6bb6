#include "calls/CallRules.h"

#include "platform/Phone.h"

#include "platform/BrDate.h"

#include <QDate>
#include <QUrl>

#include <algorithm>

namespace calls {

namespace {

bool allDigits(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// Everything but the unreserved characters is encoded; "@" may stay, as an address needs it.
QString encoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text, "@")); }

} // namespace

std::optional<QString> storedDate(const QString& typed)
{
    const QString t = typed.trimmed();
    // Only the full forms: the mask gives two-digit days and months.
    const bool full = (t.size() == 8 && allDigits(t)) || (t.size() == 10 && t[2] == '/' && t[5] == '/');
    if (!full) return std::nullopt;
    const QDate d = platform::brDate(t);
    if (!d.isValid()) return std::nullopt;
    return d.toString(Qt::ISODate);
}

QString shownDate(const QString& stored)
{
    const QDate d = QDate::fromString(stored, Qt::ISODate);
    return d.isValid() && stored.size() == 10 ? platform::formatBrDate(d) : stored;
}

QString phoneMask(const QString& phone) { return platform::shownPhone(phone); }

QString mailtoAddress(const QString& recipient)
{
    return "mailto:" + encoded(recipient) + "?subject=" + encoded(QStringLiteral("Imóvel"))
        + "&body=" + encoded(QStringLiteral("Prezado Senhor"));
}

} // namespace calls
