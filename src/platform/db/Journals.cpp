#include "platform/db/Journals.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform::db {

namespace {

constexpr auto kJournal = "-journal";

// Opens the database file and takes its write lock at once, without waiting: opening rolls
// back a journal left by a save that was cut off, and the lock is free only when no copy of
// the program is in the middle of a save to this file. False when it is busy or unusable.
bool idleAfterRecovery(const QString& path)
{
    sqlite3* db = nullptr;
    bool idle = false;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        idle = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (idle) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return idle;
}

// Whether a journal still points at the super-journal: its name is written at the journal's end.
bool names(const QString& journal, const QString& superName)
{
    QFile f(journal);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const qint64 tail = 64 * 1024;
    if (f.size() > tail) f.seek(f.size() - tail);
    return f.readAll().contains(superName.toUtf8());
}

} // namespace

bool isJournalOf(const QString& name, const QDir& folder)
{
    for (const char* suffix : {kJournal, "-wal", "-shm"}) {
        const QString s = QString::fromLatin1(suffix);
        if (name.endsWith(s, Qt::CaseInsensitive) && name.size() > s.size() &&
            QFileInfo::exists(folder.filePath(name.left(name.size() - s.size()))))
            return true;
    }
    return false;
}

bool isSuperJournal(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^.+-mj[0-9A-Fa-f]{9}$"));
    return pattern.match(name).hasMatch();
}

int removeOrphanSuperJournals(const QString& folder)
{
    const QDir dir(folder);
    int removed = 0;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (!isSuperJournal(name)) continue;
        const QString path = dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        // The journals of the transaction, by full path, each ended by a zero byte. Only their
        // names are used: the files are looked for in this folder.
        QStringList databases;
        for (const QByteArray& entry : f.read(1024 * 1024).split('\0')) {
            const QString journal = QFileInfo(QString::fromUtf8(entry)).fileName();
            if (journal.endsWith(kJournal) && journal.size() > int(strlen(kJournal)))
                databases << journal.left(journal.size() - int(strlen(kJournal)));
        }
        f.close();

        if (databases.isEmpty()) {
            // Being written right now, or cut off before it named anything.
            if (QFileInfo(path).lastModified().secsTo(QDateTime::currentDateTime()) < 60) continue;
        } else {
            bool inUse = false;
            for (const QString& db : databases)
                if (QFileInfo::exists(dir.filePath(db)) && !idleAfterRecovery(dir.filePath(db))) inUse = true;
            if (inUse || !QFileInfo::exists(path)) continue;   // the recovery may have removed it
            bool named = false;
            for (const QString& db : databases)
                if (names(dir.filePath(db + kJournal), name)) named = true;
            if (named) continue;
        }
        if (QFile::remove(path)) ++removed;
    }
    return removed;
}

} // namespace platform::db
