#include "people/PersonStore.h"

#include "platform/db/Schema.h"

namespace people::persons {

using namespace platform::db;

namespace {

const QStringList kSearched{"A2", "A22", "A23"};

Rows select(const QString& where, const Params& params)
{
    return Database::open(table().file).query("SELECT * FROM CADA" + (where.isEmpty() ? QString() : " WHERE " + where), params);
}

} // namespace

const TableSpec& table()
{
    static const TableSpec t{"Cada.Mdb", "CADA", "codigo", 5, QStringList{"codigo", "DATA"} + columnRange("A", 1, 27)};
    return t;
}

void declareTables()
{
    table().declare();
    // The list's searches: prefixes of the name and the two phones, served by an index.
    for (const QString& column : kSearched) declareFoldIndex(table().file, table().table, column);
}

QString nextCode() { return platform::db::nextCode(table()); }

Rows all() { return select(QString(), {}); }

Rows withRole(const QString& role) { return select("fold(A1) = fold(?)", {role}); }

Rows withPrefix(const QString& column, const QString& typed)
{
    // Only a searched column names itself in the statement; the typed text is bound.
    const QString searched = kSearched.value(kSearched.indexOf(column.toUpper()), "A2");
    return select(prefixCondition(searched), prefixBounds(typed));
}

std::optional<Row> byCode(const QString& code) { return loadRecord(table(), code); }

QString save(const QString& code, const Row& values, bool isNew)
{
    return saveRecord(table(), code, values, isNew ? SaveMode::DrawNewWhenTaken : SaveMode::Replace);
}

void remove(const QString& code) { deleteRecord(table(), code); }

} // namespace people::persons
