/*
 * Compares a freshly read row with the one a window showed, column by column, and refuses by
 * exception at the first real difference.
 */
#include "finance/cash/AsShown.h"

#include "platform/Money.h"

namespace finance {

using platform::db::Row;

Row requireAsShown(const platform::db::Database& db, const QString& table, const QString& keyColumn,
                   const QString& key, const Row& shown, const ShownTexts& texts, const QStringList& amounts)
{
    const auto now = db.first(QString("SELECT * FROM \"%1\" WHERE \"%2\" = ? ORDER BY rowid LIMIT 1").arg(table, keyColumn),
                              {key});
    if (!now) throw NotAsShown(texts.gone, true);
    for (const QString& column : shown.names()) {
        const QString was = shown.text(column);
        const QString is = now->text(column);
        if (was == is) continue;
        // Amounts that differ as text still match when both parse to the same value. Testing a
        // first keeps two unreadable texts from passing as equal, since two empty results would
        // compare equal.
        if (amounts.contains(column, Qt::CaseInsensitive)) {
            const auto a = platform::brMoney(was);
            if (a && a == platform::brMoney(is)) continue;
        }
        throw NotAsShown(texts.changed, false);
    }
    return *now;
}

} // namespace finance
