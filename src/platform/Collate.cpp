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

namespace {

// Insertion sort, stable: linear on a list nearly in order. Past a budget of moves (a list far
// from the order after all), a sort of what is left out of place finishes it.
template <class T, class Text> void settle(std::vector<T>& items, const Text& text)
{
    const auto less = [&](const T& a, const T& b) { return ptCollator().compare(text(a), text(b)) < 0; };
    size_t moves = 0;
    const size_t budget = 8 * items.size() + 64;
    for (size_t i = 1; i < items.size(); ++i) {
        if (!less(items[i], items[i - 1])) continue;
        T item = std::move(items[i]);
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) items[j] = std::move(items[j - 1]);
        items[j] = std::move(item);
        moves += i - j;
        if (moves > budget) {
            std::stable_sort(items.begin(), items.end(), less);
            return;
        }
    }
}

} // namespace

void sortFoldOrderedRowsPt(db::Rows& rows, const QString& column)
{
    settle(rows, [&](const db::Row& r) { return r.text(column); });
}

QStringList sortedFoldOrderedPt(QStringList items)
{
    std::vector<QString> v(items.begin(), items.end());
    settle(v, [](const QString& s) -> const QString& { return s; });
    return QStringList(v.begin(), v.end());
}

} // namespace platform
