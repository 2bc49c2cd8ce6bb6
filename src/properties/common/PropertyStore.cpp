/*
 * Runs the statements of a property register, opening the database afresh for each operation and
 * leaving the generic record work to platform::db. Reads touch the register's file alone. Saving
 * and deleting also attach the photo file to the same connection, so that one transaction covers
 * the record and its photo rows.
 */
#include "properties/common/PropertyStore.h"

#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "properties/photos/PhotoFiles.h"

namespace properties {

using platform::db::Database;
using platform::db::Row;
using platform::db::TableSpec;

QString nextPropertyCode(const TableSpec& table) { return platform::db::nextCode(Database::open(table.file), table); }

std::optional<Row> propertyRecord(const TableSpec& table, const QString& code)
{
    return platform::db::loadRecord(Database::open(table.file), table, code);
}

std::optional<Row> propertyByNickname(const TableSpec& table, const QString& nickname)
{
    // On the nickname's fold key, which its index serves.
    return Database::open(table.file)
        .first("SELECT * FROM IMO WHERE " + platform::db::foldEquals("Q4") + " ORDER BY CODIGO, rowid LIMIT 1",
               {platform::db::foldKey(nickname)});
}

platform::db::Rows propertyPickList(const TableSpec& table)
{
    return Database::open(table.file).query("SELECT CODIGO, Q2, Q3, Q4, Q37 FROM IMO ORDER BY rowid");
}

void saveProperty(const PropertyFiles& files, const QString& code, const Row& values, const PhotoList& photos,
                  platform::db::SaveMode mode, const QString& refusal)
{
    auto db = Database::open(files.table.file);
    // The alias must stay "fotos": writePhotoRows() is given that name, and deleteProperty()
    // spells it out in its DELETE.
    db.attach(files.photoFile, "fotos");
    auto tx = db.transaction();
    platform::db::saveRecord(db, files.table, code, values, mode, refusal);
    // A property saved anew owns its code: no earlier row under it is its photo.
    writePhotoRows(db, "fotos", code, photos, mode != platform::db::SaveMode::UpdateOnly);
    tx.commit();
}

int deleteProperty(const PropertyFiles& files, const QString& code)
{
    auto db = Database::open(files.table.file);
    db.attach(files.photoFile, "fotos");
    auto tx = db.transaction();
    // The record goes first because its count decides the rest: for a code that is not stored, 0
    // is returned before the photo rows are touched and without a commit.
    const int removed = platform::db::deleteRecord(db, files.table, code);
    if (removed == 0) return 0;
    db.exec("DELETE FROM fotos.a1 WHERE codigo = ?", {code});
    tx.commit();
    return removed;
}

} // namespace properties
