#pragma once
// The statements of the property registers (sale: IMO of IMO.Mdb with photos in a37.Mdb; rent:
// IMO of IMO2.Mdb with photos in a371.Mdb). Each function opens the files it needs for one
// operation; a write commits the record and its photo rows as a whole. Throws DbError.

#include "platform/db/Record.h"
#include "properties/photos/PhotoFiles.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace properties {

// Where a register keeps its records and the photo rows of each.
struct PropertyFiles {
    const platform::db::TableSpec& table;
    QString photoFile;
};

// The code a new property is offered.
QString nextPropertyCode(const platform::db::TableSpec& table);
// The stored record of a code.
std::optional<platform::db::Row> propertyRecord(const platform::db::TableSpec& table, const QString& code);
// The property of a nickname, letter case and accents aside; of several, the lowest code.
std::optional<platform::db::Row> propertyByNickname(const platform::db::TableSpec& table, const QString& nickname);

// The pick list of a register: code, classification, type, nickname and situation of every
// property, in the table's own order.
platform::db::Rows propertyPickList(const platform::db::TableSpec& table);

// Saves the record (as saveRecord does, with `mode` and `refusal`) and its photo rows (as
// writePhotoRows does), in one transaction.
void saveProperty(const PropertyFiles& files, const QString& code, const platform::db::Row& values,
                  const PhotoList& photos, platform::db::SaveMode mode, const QString& refusal = QString());
// Deletes the record and its photo rows; the number of records deleted. Nothing is written when
// the code is not stored.
int deleteProperty(const PropertyFiles& files, const QString& code);

} // namespace properties
