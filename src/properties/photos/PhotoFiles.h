#pragma once
// Where a property's photos are: its rows in the photo list (table a1 of a37.Mdb for sale,
// a371.Mdb for rent) and their pictures in Fotosvendas or Fotoslocacao.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace platform::db {
class Database;
}

namespace properties {

struct PhotoRow {
    QString number;   // A1
    QString title;    // A2
    QString file;     // A3, the picture's file name in the folder
};

// The photo rows of a property, in the order they were stored. Throws DbError.
std::vector<PhotoRow> photoRows(const QString& dbFile, const QString& code);

// The photo list of one property as a register shows it, and as it was last read or stored.
struct PhotoList {
    QList<QStringList> listed;   // number, title, file name each
    QList<QStringList> loaded;
};

// Writes the photo rows of `code` in `schema`.a1 of `db`, inside the caller's transaction:
// only the rows the list added or removed since it was loaded, so that a photo another copy of
// the program stored meanwhile stays. `replaceAll` (a property saved anew) makes the listed
// rows the only ones. Throws DbError.
void writePhotoRows(platform::db::Database& db, const QString& schema, const QString& code, const PhotoList& photos,
                    bool replaceAll = false);
// The same on the photo file itself, in one transaction of its own. Throws DbError.
void storePhotoRows(const QString& dbFile, const QString& code, const PhotoList& photos);

// The picture file of a stored name inside a folder of the program folder; "" when the name
// is no plain file name (a path, "..") or no such file is there.
QString photoFile(const QString& folderName, const QString& storedName);
// The picture of a stored name in a folder; a null image when there is none or it cannot be read.
QImage photoPicture(const QString& folderName, const QString& storedName);
// The picture of a property's last photo row whose file can be read (as a list of photos shown
// one after the other leaves it); a null image when none can. Throws DbError.
QImage lastPhoto(const QString& dbFile, const QString& folderName, const QString& code);

} // namespace properties
