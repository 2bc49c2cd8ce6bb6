// Waiting for another copy's lock: the busy handler every connection has, the user action's
// shared wait (LockWaitScope), and the retry of a call that met another copy's recovery of a
// journal left behind.
#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

namespace platform::db {

namespace {

int g_busyTimeout = 3000;

// The lock waits of the current user action (LockWaitScope), shared by all its connections.
thread_local int t_scopeDepth = 0;
thread_local qint64 t_scopeWaited = 0;

// What a connection with no transaction of its own open meets while another copy rolls back
// a journal left by a save that was cut off (or has just done so): a busy file, a journal or
// super-journal that went between a look and a read, a short read of one being truncated.
bool recoveryCode(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_PROTOCOL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: return true;
    default: return false;
    }
}

// A rollback journal or a super-journal beside the database file at `path`.
bool journalBeside(const QString& path)
{
    if (QFileInfo::exists(path + "-journal")) return true;
    const QFileInfo f(path);
    return !f.dir().entryList({f.fileName() + "-mj*"}, QDir::Files | QDir::Hidden).isEmpty();
}

} // namespace

LockWaitScope::LockWaitScope()
{
    if (t_scopeDepth++ == 0) t_scopeWaited = 0;
}

LockWaitScope::~LockWaitScope() { --t_scopeDepth; }

void Database::setBusyTimeout(int ms) { g_busyTimeout = ms; }
int Database::busyTimeout() { return g_busyTimeout; }

namespace detail {

// The busy handler of every connection: polls the lock every few milliseconds, so the wait
// ends as soon as the other copy lets go, and gives up once the connection (or, within a
// LockWaitScope, the whole user action) has waited the busy timeout.
int onBusy(void* data, int)
{
    auto* waits = static_cast<ConnectionWaits*>(data);
    if (waits->none) return 0;
    qint64& waited = t_scopeDepth > 0 ? t_scopeWaited : waits->waited;
    if (waited >= g_busyTimeout) return 0;
    QElapsedTimer slept;
    slept.start();
    sqlite3_sleep(int(std::min<qint64>(waited < 20 ? 1 : 5, g_busyTimeout - waited)));
    waited += std::max<qint64>(1, slept.elapsed());
    return 1;
}

bool again(sqlite3* db, const QString& fileName, const QString& path, const QStringList& attached,
           ConnectionWaits& waits, int rc, bool fresh, int& tries)
{
    // Only a call made with no transaction open is run again: it wrote nothing, and a
    // transaction the failure ended must not go on as if it were still open.
    if (!fresh || !recoveryCode(rc) || !sqlite3_get_autocommit(db)) return false;
    const int primary = rc & 0xff;
    bool journal = true;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        // Lock-like only while a journal lies beside one of the files, or just went (the other
        // copy finished as this one looked, so one more try): a file that fails without one,
        // or a file cut short, fails as it is.
        journal = journalBeside(path);
        for (const QString& f : attached) journal = journal || journalBeside(programFile(f));
        if (!journal && (tries > 0 || rc == SQLITE_IOERR_SHORT_READ)) return false;
    }
    ++tries;
    qint64& waited = t_scopeDepth > 0 ? t_scopeWaited : waits.waited;
    // Another copy's recovery that lasts is reported as a lock, as a save in progress is.
    if (waited >= g_busyTimeout || waits.none) {
        if (!journal) return false;
        throw DbError(DbError::Locked,
                      QString("%1: %2").arg(fileName, QString::fromUtf8(sqlite3_errstr(rc))),
                      QStringList{fileName} + attached);
    }
    QElapsedTimer slept;
    slept.start();
    sqlite3_sleep(int(std::min<qint64>(5, g_busyTimeout - waited)));
    waited += std::max<qint64>(1, slept.elapsed());
    return true;
}

} // namespace detail

} // namespace platform::db
