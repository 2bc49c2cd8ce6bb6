#include "people/PersonStore.h"

#include "platform/db/Keys.h"
#include "platform/db/Schema.h"

namespace people::persons {

using namespace platform::db;

namespace {

const QStringList kSearched{"A2", "A22", "A23"};

// The listed columns alone, in the order of `orderColumn`'s fold key (its index); the list
// puts them in Portuguese order.
Rows select(const QString& where, const Params& params, const QString& orderColumn)
{
    return Database::open(table().file)
        .query("SELECT codigo, A2, A22, A23, A24 FROM CADA" + (where.isEmpty() ? QString() : " WHERE " + where) +
                   " ORDER BY " + foldKeyColumn(orderColumn) + ", rowid",
               params);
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
    // The list of one role.
    declareFoldIndex(table().file, table().table, "A1");
}

QString nextCode() { return platform::db::nextCode(table()); }

Rows all() { return select(QString(), {}, "A2"); }

Rows withRole(const QString& role) { return select(foldEquals("A1"), {foldKey(role)}, "A2"); }

Rows withPrefix(const QString& column, const QString& typed)
{
    // Only a searched column names itself in the statement; the typed text is bound.
    const QString searched = kSearched.value(kSearched.indexOf(column.toUpper()), "A2");
    return select(prefixCondition(searched), prefixBounds(typed), searched);
}

std::optional<Row> byCode(const QString& code) { return loadRecord(table(), code); }

QString save(const QString& code, const Row& values, bool isNew)
{
    return saveRecord(table(), code, values, isNew ? SaveMode::DrawNewWhenTaken : SaveMode::Replace);
}

void remove(const QString& code) { deleteRecord(table(), code); }

} // namespace people::persons
