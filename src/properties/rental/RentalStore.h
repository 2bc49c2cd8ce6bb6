#pragma once
// The rental register's own statements: the person look-ups of its "<" buttons and lists, and
// the change that keeps a situation written meanwhile. The record's other statements are the
// property registers' (PropertyStore). Throws DbError.

#include "platform/db/Record.h"
#include "properties/common/PropertyStore.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace properties::rental {

// The person registered under `name` (letter case and accents aside; of several, the
// first stored). Throws DbError.
std::optional<platform::db::Row> findPerson(const QString& name);

// The names of the person register by role, in Portuguese order (a missing name as an empty
// entry; two persons of one name give two entries). Throws DbError.
struct PersonLists {
    QStringList owners;       // "PROPRIETÁRIO"
    QStringList tenants;      // "INQUILINO"
    QStringList guarantors;   // "FIADOR"
};
PersonLists readPersonLists();

// Writes the record `code` anew from `values` (every row of the code gives way to it) with its
// photo rows, in one transaction; Q37 is the situation situationToStore() gives from the one
// shown, the one shown at the load and the one stored now. Returns the situation written, or
// nothing when the code is not stored (then nothing is written).
std::optional<QString> alterRental(const PropertyFiles& files, const QString& code, platform::db::Row values,
                                   const PhotoList& photos, const QString& situationShown,
                                   const QString& situationAtLoad, const QString& takenRefusal);

} // namespace properties::rental
