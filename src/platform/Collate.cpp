#include "platform/Collate.h"

#include <QLocale>

#include <algorithm>

namespace platform {

const QCollator& ptCollator()
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        return c;
    }();
    return collator;
}

int comparePt(QStringView a, QStringView b)
{
    const int r = ptCollator().compare(a, b);
    return r != 0 ? r : a.compare(b);
}

QStringList sortedPt(QStringList items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const QString& a, const QString& b) { return ptCollator().compare(a, b) < 0; });
    return items;
}

void sortRowsPt(db::Rows& rows, const QString& column)
{
    std::stable_sort(rows.begin(), rows.end(), [&](const db::Row& a, const db::Row& b) {
        return ptCollator().compare(a.text(column), b.text(column)) < 0;
    });
}

} // namespace platform
