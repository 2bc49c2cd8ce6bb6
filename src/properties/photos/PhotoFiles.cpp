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

void writePhotoRows(platform::db::Database& db, const QString& schema, const QString& code,
                    const QList<QStringList>& rows)
{
    db.exec(QString("DELETE FROM \"%1\".a1 WHERE codigo = ?").arg(schema), {code});
    for (const QStringList& r : rows)
        db.exec(QString("INSERT INTO \"%1\".a1 (codigo, A1, A2, A3) VALUES (?, ?, ?, ?)").arg(schema),
                {code, r.value(0), r.value(1), r.value(2)});
}

void storePhotoRows(const QString& dbFile, const QString& code, const QList<QStringList>& rows)
{
    auto db = platform::db::Database::open(dbFile);
    auto tx = db.transaction();
    writePhotoRows(db, "main", code, rows);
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
