#pragma once
// Where a property's photos are: its rows in the photo list (table a1 of a37.Mdb for sale,
// a371.Mdb for rent) and their pictures in Fotosvendas or Fotoslocacao.

#include <QImage>
#include <QString>

#include <vector>

namespace properties {

struct PhotoRow {
    QString number;   // A1
    QString title;    // A2
    QString file;     // A3, the picture's file name in the folder
};

// The photo rows of a property, in the order they were stored. Throws DbError.
std::vector<PhotoRow> photoRows(const QString& dbFile, const QString& code);

// The picture file of a stored name inside a folder of the program folder; "" when the name
// is no plain file name (a path, "..") or no such file is there.
QString photoFile(const QString& folderName, const QString& storedName);
// The picture of a stored name in a folder; a null image when there is none or it cannot be read.
QImage photoPicture(const QString& folderName, const QString& storedName);
// The picture of a property's last photo row whose file can be read (as a list of photos shown
// one after the other leaves it); a null image when none can. Throws DbError.
QImage lastPhoto(const QString& dbFile, const QString& folderName, const QString& code);

} // namespace properties
