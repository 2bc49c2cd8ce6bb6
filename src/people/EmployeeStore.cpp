/*
 * Builds the statements of the staff register on one shared table specification, so that reading,
 * saving and deleting agree on file, table and key. Each function opens the database or hands the
 * specification to the record helpers, and none keeps state between calls.
 */
#include "people/EmployeeStore.h"

#include "platform/db/Keys.h"
#include "platform/db/Schema.h"

namespace people::employees {

using namespace platform::db;

const TableSpec& table()
{
    static const TableSpec t{"SALA.Mdb", "SALA", "X1", 4, columnRange("X", 1, 21)};
    return t;
}

void declareTables()
{
    table().declare();
    // Found by name, letter case and accents aside.
    declareFoldIndex(table().file, table().table, "X2");
}

QString nextCode() { return platform::db::nextCode(table()); }

Rows list() { return Database::open(table().file).query("SELECT X1, X2, X4 FROM SALA ORDER BY rowid"); }

std::optional<Row> byName(const QString& name)
{
    // The typed name is bound as a fold key, to match the folded column. Ordering by rowid makes
    // namesakes give the same employee each time.
    return Database::open(table().file)
        .first("SELECT * FROM SALA WHERE " + foldEquals("X2") + " ORDER BY rowid LIMIT 1", {foldKey(name)});
}

std::optional<Row> byCode(const QString& code) { return loadRecord(table(), code); }

QString save(const QString& code, const Row& values, bool isNew)
{
    return saveRecord(table(), code, values, isNew ? SaveMode::DrawNewWhenTaken : SaveMode::Replace);
}

void remove(const QString& code) { deleteRecord(table(), code); }

} // namespace people::employees
