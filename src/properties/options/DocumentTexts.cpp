/*
 * Reads and writes the standing texts of a document as a single table row, with a TextTable naming
 * the file, table and columns. Both directions use the row with the lowest rowid and pair texts
 * with columns by position, so a caller must keep to the order of TextTable::columns.
 */
#include "properties/options/DocumentTexts.h"

#include "platform/db/Record.h"

namespace properties::options {

using platform::db::Database;
using platform::db::Params;
using platform::db::quoteIdentifier;

const TextTable& saleOptionTexts()
{
    static const TextTable t{"COP.MDB", "COP",
                             {"A20", "A21", "A22", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10"}};
    return t;
}

const TextTable& proposalTexts()
{
    static const TextTable t{"pro.MDB", "pro", {"A1", "A2", "A3", "A4", "A5"}};
    return t;
}

std::optional<QStringList> readTexts(const TextTable& t)
{
    auto db = Database::open(t.file);
    const auto row = db.first(QString("SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(quoteIdentifier(t.table)));
    if (!row) return std::nullopt;
    QStringList out;
    for (const QString& c : t.columns) out << row->text(c);
    return out;
}

void writeTexts(const TextTable& t, const QStringList& values)
{
    // Q_ASSERT is compiled out of release builds, so callers must themselves pass one text per
    // column.
    Q_ASSERT(values.size() == t.columns.size());
    // The texts are the table's first row, without a key.
    const platform::db::TableSpec table{t.file, t.table, QString(), 0, t.columns};
    Params params;
    for (const QString& v : values) params.push_back(v);
    const platform::db::Row row(t.columns, params);
    auto db = Database::open(t.file);
    // Finding the first row and writing it share one transaction, so the choice between update and
    // insert belongs to the same unit of work as the write.
    auto tx = db.transaction();
    const auto first = db.first(QString("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(quoteIdentifier(t.table)));
    if (first)
        platform::db::updateRow(db, table, first->at(0)->toLongLong(), row);
    else
        platform::db::insertRow(db, table, row);
    tx.commit();
}

} // namespace properties::options
