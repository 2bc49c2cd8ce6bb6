/*
 * Reads rows a user was shown again from the database, inside an open transaction, and sorts each
 * into same, changed or gone. recheckOne does the comparing with a SameValue the caller chooses;
 * recheck runs it over a list into a ShownCheck, whose filters and messages work from the stored
 * states alone. requireAsShown is the one-row form, which throws instead of reporting. Results
 * point back to the caller's ShownRow objects, so those must outlive them.
 */
#include "platform/db/ShownRows.h"

#include "platform/Money.h"

#include <sqlite3.h>

namespace platform::db {

namespace {

// "alias.table" with each part quoted.
QString qualified(const QString& table)
{
    QStringList parts;
    for (const QString& p : table.split('.')) parts << quoteIdentifier(p);
    return parts.join('.');
}

// Alias under which recheckOne selects the rowid beside the table's own columns; it is taken out
// of the stored row again before that is returned.
const QString kRowid = QStringLiteral("shown_rowid");

} // namespace

// NULL and the empty text count as the same value, so a field stored as NULL and shown blank is no
// change.
bool sameText(const QString&, const Value& shown, const Value& stored)
{
    return shown.value_or(QString()) == stored.value_or(QString());
}

// True for an empty check as well.
bool ShownCheck::allSame() const
{
    for (const Rechecked& r : rows)
        if (r.state != ShownState::Same) return false;
    return true;
}

std::vector<Rechecked> ShownCheck::same() const
{
    std::vector<Rechecked> out;
    for (const Rechecked& r : rows)
        if (r.state == ShownState::Same) out.push_back(r);
    return out;
}

std::vector<Rechecked> ShownCheck::notSame() const
{
    std::vector<Rechecked> out;
    for (const Rechecked& r : rows)
        if (r.state != ShownState::Same) out.push_back(r);
    return out;
}

QStringList ShownCheck::goneLabels() const
{
    QStringList out;
    for (const Rechecked& r : rows)
        if (r.state == ShownState::Gone) out << r.shown->label;
    return out;
}

QStringList ShownCheck::changedLabels() const
{
    QStringList out;
    for (const Rechecked& r : rows)
        if (r.state == ShownState::Changed) out << r.shown->label;
    return out;
}

// One line per row gone or changed, in the order the rows were given; empty when all are the same.
QString ShownCheck::notAsShownMessage(const QString& gone, const QString& changed) const
{
    QStringList lines;
    for (const Rechecked& r : rows) {
        if (r.state == ShownState::Gone) lines << r.shown->label + " não existe mais; " + gone;
        else if (r.state == ShownState::Changed) lines << r.shown->label + " foi alterada por outro usuário; " + changed;
    }
    return lines.join('\n');
}

Rechecked recheckOne(const Database& db, const QString& table, const QString& keyColumn, const ShownRow& row,
                     const SameValue& same)
{
    // SQLite's autocommit is on when no transaction is open; the row could then change between
    // this check and the caller's write.
    if (sqlite3_get_autocommit(db.handle()))
        throw DbError(DbError::Failed, "recheck fora de uma transação: " + table, db.fileName());
    const bool byRowid = keyColumn.compare("rowid", Qt::CaseInsensitive) == 0;
    const QString where = byRowid ? QStringLiteral("rowid = ?") : quoteIdentifier(keyColumn) + " = ?";
    Rechecked out;
    out.shown = &row;
    // If several rows share the key, the one with the lowest rowid is compared.
    out.stored = db.first(QString("SELECT rowid AS %1, * FROM %2 WHERE %3 ORDER BY rowid LIMIT 1")
                              .arg(kRowid, qualified(table), where),
                          {row.key});
    if (!out.stored) {
        out.state = ShownState::Gone;
        return out;
    }
    out.rowid = out.stored->text(kRowid).toLongLong();
    out.stored->remove(kRowid);
    out.state = ShownState::Same;
    for (int i = 0; i < row.values.size(); ++i) {
        const QString& column = row.values.names().at(i);
        if (column.compare(kRowid, Qt::CaseInsensitive) == 0) continue;
        if (!out.stored->has(column))   // a column the table lacks is a slip, never "changed"
            throw DbError(DbError::Failed, QString("%1: sem a coluna %2").arg(table, column), db.fileName());
        // The first difference settles it: columns after it are neither compared nor checked for
        // existence.
        if (!same(column, row.values.at(i), out.stored->value(column))) {
            out.state = ShownState::Changed;
            break;
        }
    }
    return out;
}

ShownCheck recheck(const Database& db, const QString& table, const QString& keyColumn, const std::vector<ShownRow>& rows,
                   const SameValue& same)
{
    ShownCheck out;
    out.rows.reserve(rows.size());
    for (const ShownRow& r : rows) out.rows.push_back(recheckOne(db, table, keyColumn, r, same));
    return out;
}

// Texts that differ still match in the listed columns if brMoney reads both as the same amount; a
// shown text it cannot read stays different. The list is copied into the returned function, which
// may outlive the argument.
SameValue sameTextOrAmount(const QStringList& amounts)
{
    return [amounts](const QString& column, const Value& shown, const Value& stored) {
        if (sameText(column, shown, stored)) return true;
        if (!amounts.contains(column, Qt::CaseInsensitive)) return false;
        const auto a = platform::brMoney(shown.value_or(QString()));
        return a && a == platform::brMoney(stored.value_or(QString()));
    };
}

Row requireAsShown(const Database& db, const QString& table, const QString& keyColumn, const ShownRow& row,
                   const ShownTexts& texts, const SameValue& same)
{
    Rechecked r = recheckOne(db, table, keyColumn, row, same);
    if (r.state == ShownState::Gone) throw NotAsShown(texts.gone, true);
    if (r.state == ShownState::Changed) throw NotAsShown(texts.changed, false);
    // Neither gone nor changed means a stored row was found, so it can be handed over, with its
    // current values.
    return std::move(*r.stored);
}

} // namespace platform::db
