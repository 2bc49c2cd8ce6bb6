#include "platform/Collate.h"
#include "platform/db/Keys.h"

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
    // Codes of one width (a report's entries ordered by code): digits collate in their own
    // order, so the code points answer as the collator would, without asking it.
    const auto digits = [](QStringView s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    };
    if (a.size() == b.size() && digits(a) && digits(b)) return a.compare(b);
    const int r = ptCollator().compare(a, b);
    return r != 0 ? r : a.compare(b);
}

namespace {

template <class T, class Text> void settle(std::vector<T>& items, const Text& text);

// A stable sort in Portuguese order: first by the fold key (a plain comparison of texts worked
// out once each), which leaves the items nearly in that order, then a pass that settles them.
// Texts equal in Portuguese order have one fold key, so they keep their order: the result is
// the collator's own stable sort, at a comparison of the collator an item.
template <class T, class Text> void sortPt(std::vector<T>& items, const Text& text)
{
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) keys.emplace_back(db::foldKey(text(items[i])), i);
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<T> sorted;
    sorted.reserve(items.size());
    for (const auto& k : keys) sorted.push_back(std::move(items[k.second]));
    items = std::move(sorted);
    settle(items, text);
}

} // namespace

QStringList sortedPt(QStringList items)
{
    std::vector<QString> v(items.begin(), items.end());
    sortPt(v, [](const QString& s) -> const QString& { return s; });
    return QStringList(v.begin(), v.end());
}

void sortRowsPt(db::Rows& rows, const QString& column)
{
    sortPt(rows, [&](const db::Row& r) { return r.text(column); });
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
