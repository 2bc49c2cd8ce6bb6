/*
 * Reads and writes the photo rows of a property and turns stored file names into pictures. Writing
 * compares the list on screen with the list as last loaded and touches just the difference, either
 * in the caller's transaction or in one opened here. Pictures go through photoFile, which checks
 * the name before a path is built from it.
 */
#include "properties/photos/PhotoFiles.h"

#include "platform/db/Database.h"
#include "properties/photos/PhotoTab.h"

#include <QDir>
#include <QFileInfo>

namespace properties {

std::vector<PhotoRow> photoRows(const QString& dbFile, const QString& code)
{
    auto db = platform::db::Database::open(dbFile);
    std::vector<PhotoRow> out;
    for (const auto& r : db.query("SELECT A1, A2, A3 FROM a1 WHERE codigo = ? ORDER BY rowid", {code}))
        out.push_back({r.text("A1"), r.text("A2"), r.text("A3")});
    return out;
}

namespace {

// value() gives an empty string for a missing cell, so rows compare equal by these three columns
// and r[0] to r[2] below always exist.
QStringList photoCells(const QStringList& row) { return {row.value(0), row.value(1), row.value(2)}; }

} // namespace

void writePhotoRows(platform::db::Database& db, const QString& schema, const QString& code, const PhotoList& photos,
                    bool replaceAll)
{
    QList<QStringList> added;
    for (const QStringList& r : photos.listed) added << photoCells(r);
    QList<QStringList> removed;
    if (replaceAll) db.exec(QString("DELETE FROM %1.a1 WHERE codigo = ?").arg(platform::db::quoteIdentifier(schema)), {code});
    else
        for (const QStringList& r : photos.loaded)
            if (!added.removeOne(photoCells(r))) removed << photoCells(r);
    // A NULL column never equals '' in SQL, hence the coalesce; LIMIT 1 keeps identical twins of
    // the row.
    for (const QStringList& r : removed)
        db.exec(QString("DELETE FROM %1.a1 WHERE rowid = (SELECT rowid FROM %1.a1 WHERE codigo = ? AND "
                        "coalesce(A1, '') = ? AND coalesce(A2, '') = ? AND coalesce(A3, '') = ? ORDER BY rowid LIMIT 1)")
                    .arg(platform::db::quoteIdentifier(schema)),
                {code, r[0], r[1], r[2]});
    for (const QStringList& r : added)
        db.exec(QString("INSERT INTO %1.a1 (codigo, A1, A2, A3) VALUES (?, ?, ?, ?)").arg(platform::db::quoteIdentifier(schema)),
                {code, r[0], r[1], r[2]});
}

void storePhotoRows(const QString& dbFile, const QString& code, const PhotoList& photos)
{
    auto db = platform::db::Database::open(dbFile);
    auto tx = db.transaction();
    writePhotoRows(db, "main", code, photos);
    tx.commit();
}

QString photoFile(const QString& folderName, const QString& storedName)
{
    if (!platform::db::isPlainFileName(storedName)) return QString();
    const QString path = QDir(QDir(platform::db::programFolder()).filePath(folderName)).filePath(storedName);
    return QFileInfo(path).isFile() ? path : QString();
}

QImage photoPicture(const QString& folderName, const QString& storedName)
{
    const QString path = photoFile(folderName, storedName);
    return path.isEmpty() ? QImage() : readPicture(path);
}

QImage lastPhoto(const QString& dbFile, const QString& folderName, const QString& code)
{
    QImage last;
    for (const PhotoRow& p : photoRows(dbFile, code))
        if (QImage img = photoPicture(folderName, p.file); !img.isNull()) last = img;
    return last;
}

} // namespace properties
