#include "shell/Backup.h"
#include "shell/DeletionPassword.h"

#include "platform/db/Database.h"
#include "platform/db/Journals.h"
#include "platform/db/Snapshot.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <fcntl.h>
#include <stdio.h>

namespace shell {

namespace {

// A database file: the engine's header, or nothing yet in a file named as the program names its
// database files (another copy is creating it: its first commit writes the header).
bool isDatabaseFile(const QFileInfo& file)
{
    if (file.size() == 0) return file.suffix().compare("mdb", Qt::CaseInsensitive) == 0;
    QFile f(file.filePath());
    if (!f.open(QIODevice::ReadOnly)) return false;
    return f.read(16) == QByteArray("SQLite format 3", 16);
}

bool g_swapAllowed = true;

// Swaps two folders in one step, so that neither name is ever missing. False where the file
// system cannot (then the caller renames twice).
bool exchange(const QString& a, const QString& b)
{
    if (!g_swapAllowed) return false;
#ifdef RENAME_EXCHANGE
    return ::renameat2(AT_FDCWD, QFile::encodeName(a).constData(), AT_FDCWD, QFile::encodeName(b).constData(),
                       RENAME_EXCHANGE) == 0;
#else
    Q_UNUSED(a);
    Q_UNUSED(b);
    return false;
#endif
}

// A file that is no database: a plain copy, nothing left at `to` when it fails.
bool copyPlain(const QString& from, const QString& to)
{
    if (QFile::copy(from, to)) return true;
    QFile::remove(to);
    return false;
}

// Copies a folder's files (and its folders') into `to`; the files that could not be copied are
// named relative to the program folder.
void copyFolder(const QDir& from, const QString& to, const QString& shownAs, QStringList& failed,
                const std::function<void()>& count)
{
    if (!QDir().mkpath(to)) {
        failed << shownAs;
        return;
    }
    for (const QFileInfo& f : from.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString target = QDir(to).filePath(f.fileName());
        const QString name = shownAs + "/" + f.fileName();
        if (f.isDir()) {
            copyFolder(QDir(f.filePath()), target, name, failed, count);
            continue;
        }
        if (!copyPlain(f.filePath(), target)) failed << name;
        count();
    }
}

// The hidden folders a run builds in (its own: the program's process number makes the name) and
// moves the day's earlier copy aside to.
QString buildingName(const QString& name)
{
    return QString(".%1.novo-%2").arg(name).arg(QCoreApplication::applicationPid());
}
QString previousName(const QString& name) { return "." + name + ".anterior"; }

// The lock one backup run holds from its start to its end, whichever copy of the program runs it:
// an exclusive lock on a file of its own, taken through the database engine as every lock
// between copies is, and released by the system when a run is cut off by a kill.
const QString kLockFile = QStringLiteral(".Backup.lck");

class BackupLock {
public:
    explicit BackupLock(const QDir& home)
    {
        if (sqlite3_open_v2(QFile::encodeName(home.filePath(kLockFile)).constData(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK)
            held_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~BackupLock()
    {
        if (held_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db_);
    }
    BackupLock(const BackupLock&) = delete;
    BackupLock& operator=(const BackupLock&) = delete;
    bool held() const { return held_; }
private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// What makes a copy of a database file whole: it opens, PRAGMA integrity_check says "ok", and it
// holds the tables its file held when it was copied.
bool wholeCopy(const QString& path, const QStringList& tables)
{
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            ok = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
        ok = ok && !tables.isEmpty() && platform::db::tableNames(db) == tables;
    }
    sqlite3_close_v2(db);
    return ok;
}

// Checks what a run built before it takes the day's place: every database file copied is there,
// whole and with its tables, and no journal of the engine lies in the folder (a copy beside one
// may be half-written). Removes what fails and returns the names of the database files concerned.
QStringList checkBuilt(const QDir& into, const platform::db::Snapshot& copied)
{
    QStringList unsound;
    for (const QString& f : into.entryList(QDir::Files | QDir::Hidden)) {
        QString of;
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            if (f.endsWith(QLatin1String(suffix), Qt::CaseInsensitive)) of = f.left(f.size() - int(strlen(suffix)));
        if (of.isEmpty() && platform::db::isSuperJournal(f)) of = f.section("-mj", 0, -2);
        if (of.isEmpty()) continue;
        QFile::remove(into.filePath(f));
        if (copied.tables.count(of) && !unsound.contains(of)) unsound << of;
    }
    for (const auto& [name, tables] : copied.tables) {
        if (unsound.contains(name) || wholeCopy(into.filePath(name), tables)) continue;
        unsound << name;
    }
    for (const QString& name : unsound) QFile::remove(into.filePath(name));
    unsound.sort();
    return unsound;
}

} // namespace

QString BackupRun::whatFailed() const
{
    QStringList parts;
    if (!failed.isEmpty()) parts << QStringLiteral("não foi possível copiar ") + failed.join(", ");
    if (!unsound.isEmpty())
        parts << (unsound.size() == 1 ? QStringLiteral("a cópia de %1 não passou na conferência")
                                      : QStringLiteral("as cópias de %1 não passaram na conferência"))
                     .arg(unsound.join(", "));
    return parts.join("; ");
}

void allowFolderSwap(bool allowed) { g_swapAllowed = allowed; }

void recoverBackupFolders()
{
    QDir home(platform::db::programFolder());
    // Not while another copy's run is between its two renames.
    const BackupLock lock(home);
    if (!lock.held()) return;
    for (const QString& hidden : home.entryList({".Backup *.anterior"}, QDir::Dirs | QDir::Hidden)) {
        const QString name = hidden.mid(1, hidden.size() - 1 - int(strlen(".anterior")));
        if (!QFileInfo::exists(home.filePath(name))) home.rename(hidden, name);
    }
}

BackupRun makeBackup(const QDate& day, const std::function<void()>& counted)
{
    using platform::db::isJournalOf;
    using platform::db::isSuperJournal;
    const QDir home(platform::db::programFolder());
    BackupRun run;
    const QString name = "Backup " + day.toString("dd.MM.yyyy");
    run.folder = home.filePath(name);
    // One run at a time per folder: two copies building and swapping one day's folder at once
    // would delete each other's files.
    const BackupLock lock(home);
    if (!lock.held()) {
        run.outcome = BackupRun::Busy;
        return run;
    }
    // The new copy is built beside the day's folder and takes its place only when complete and
    // checked, so a run that stops half-way never leaves the day without its backup.
    const QString building = home.filePath(buildingName(name));
    const QString previous = home.filePath(previousName(name));
    const auto count = [&] {
        ++run.count;
        if (counted) counted();
    };

    // What an interrupted run left behind: the previous copy goes back if it had been moved
    // aside, half-built copies (or earlier ones swapped out) go away: under the lock, no other
    // run is building.
    if (QFileInfo(previous).isDir()) {
        if (!QFileInfo::exists(run.folder)) QDir(home).rename(previousName(name), name);
        else QDir(previous).removeRecursively();
    }
    for (const QFileInfo& left : home.entryInfoList({".Backup *.novo*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        QDir(left.filePath()).removeRecursively();
    platform::db::removeOrphanSuperJournals(home.path());
    // The copy of the settings file never holds a deletion password in the clear.
    hashClearDeletionPasswords();

    if (!QDir(home).mkdir(buildingName(name))) return run;
    const QDir into(building);
    QStringList databases;
    for (const QFileInfo& f : home.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString file = f.fileName();
        // A pipe, socket, device or broken link holds nothing to copy (and opening a pipe would
        // wait for a writer): it is named among what was not copied.
        if (!f.isFile()) {
            run.failed << file;
            count();
            continue;
        }
        // The engine's journals are no data of their own: each database is copied recovered.
        if (file == "DT.MDB" || file == "DT.ldb" || file == kLockFile || isJournalOf(file, home) || isSuperJournal(file)) {
            count();
        } else if (isDatabaseFile(f)) {
            databases << f.filePath();   // copied together below
        } else {
            if (!copyPlain(f.filePath(), into.filePath(file))) run.failed << file;
            count();
        }
    }
    // Should a password have been written in the clear since, its copy holds the hash.
    // A copy whose hash could not be written (a full disk) is left out rather than kept in the clear.
    if (const QString settings = QFileInfo(platform::settingsFile()).fileName(); QFileInfo::exists(into.filePath(settings))) {
        hashClearDeletionPasswords(into.filePath(settings));
        if (holdsClearDeletionPassword(into.filePath(settings))) {
            QFile::remove(into.filePath(settings));
            run.failed << settings;
        }
    }
    // The photo folders go with the data they illustrate: a restored agency keeps its photos.
    for (const QFileInfo& d : home.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString folder = d.fileName();
        if (folder.compare("Fotosvendas", Qt::CaseInsensitive) != 0 &&
            folder.compare("Fotoslocacao", Qt::CaseInsensitive) != 0)
            continue;
        copyFolder(QDir(d.filePath()), into.filePath(folder), folder, run.failed, count);
    }
    // The database files as they all stood at one moment, so the copy is a state the program had.
    const platform::db::Snapshot copied = platform::db::copyAtOneMoment(databases, building, [&](const QString&) { count(); });
    run.failed << copied.failed;
    run.failed.sort();
    run.unsound = checkBuilt(into, copied);

    // Swap the new copy in; one that misses files or failed its check does not replace the day's
    // earlier backup, which may hold them whole.
    QDir h(home);
    const bool hadOld = QFileInfo::exists(run.folder);
    if ((!run.failed.isEmpty() || !run.unsound.isEmpty()) && hadOld) {
        run.outcome = BackupRun::KeptEarlier;
    } else if (!hadOld) {
        if (h.rename(buildingName(name), name)) run.outcome = BackupRun::Done;
    } else if (exchange(building, run.folder)) {
        run.outcome = BackupRun::Done;   // the earlier copy now lies in the building folder
    } else if (h.rename(name, previousName(name))) {
        if (h.rename(buildingName(name), name)) {
            run.outcome = BackupRun::Done;
            QDir(previous).removeRecursively();
        } else {
            h.rename(previousName(name), name);
        }
    }
    QDir(building).removeRecursively();
    return run;
}

} // namespace shell
