/*
 * Runs the rental register's own statements: people are looked up in Cada.Mdb, and a rental record
 * is rewritten together with its photo rows. Each function opens the database for its own call, so
 * no connection or result is kept between calls.
 */
#include "properties/rental/RentalStore.h"

#include "platform/Collate.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "properties/photos/PhotoFiles.h"
#include "properties/rental/RentalRules.h"

namespace properties::rental {

using platform::db::Database;
using platform::db::Rows;

std::optional<platform::db::Row> findPerson(const QString& name)
{
    auto db = Database::open("Cada.Mdb");
    // On the name's fold key, which its index serves: letter case and accents aside.
    return db.first("SELECT * FROM CADA WHERE " + platform::db::foldEquals("A2") + " ORDER BY rowid LIMIT 1",
                    {platform::db::foldKey(name)});
}

PersonLists readPersonLists()
{
    auto db = Database::open("Cada.Mdb");
    PersonLists lists;
    const QString owner = QString::fromUtf8("PROPRIETÁRIO");
    // In the order of the name's fold key (its index), then in Portuguese order.
    Rows people = db.query("SELECT A1, A2 FROM CADA ORDER BY zkf_A2, rowid");
    platform::sortFoldOrderedRowsPt(people, "A2");
    for (const auto& r : people) {
        const QString role = r.text("A1");
        const QString name = r.text("A2");
        // The role is compared exactly, capitals and accents included, so a person whose role is
        // missing or spelled otherwise lands in none of the three lists.
        if (role == owner) lists.owners << name;
        else if (role == "INQUILINO") lists.tenants << name;
        else if (role == "FIADOR") lists.guarantors << name;
    }
    return lists;
}

std::optional<QString> alterRental(const PropertyFiles& files, const QString& code, platform::db::Row values,
                                   const PhotoList& photos, const QString& situationShown,
                                   const QString& situationAtLoad, const QString& takenRefusal)
{
    auto db = Database::open(files.table.file);
    db.attach(files.photoFile, "fotos");
    auto tx = db.transaction();
    const auto stored = platform::db::loadRecord(db, files.table, code);
    if (!stored) return std::nullopt;
    // The stored situation is an input here, so the record has to be read before the delete below
    // removes it.
    const QString situation = situationToStore(situationShown, situationAtLoad, stored->value("Q37"));
    values.set("Q37", situation);
    platform::db::deleteRecord(db, files.table, code);
    // RefuseTaken would refuse the record's own code if its old rows were still there; the delete
    // before it frees the code within the same transaction.
    platform::db::saveRecord(db, files.table, code, values, platform::db::SaveMode::RefuseTaken, takenRefusal);
    writePhotoRows(db, "fotos", code, photos);
    tx.commit();
    return situation;
}

} // namespace properties::rental
