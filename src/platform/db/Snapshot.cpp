#include "platform/db/Snapshot.h"

#include "platform/db/Database.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <vector>

namespace platform::db {

namespace {

struct Source {
    QString path;
    QString name;
    sqlite3* db = nullptr;
    bool held = false;   // inside its read transaction
    QElapsedTimer freeSince;   // since its lock was last had (or the start)
    QElapsedTimer tablesSince;   // since it was first seen holding no table
    bool empty = false;          // held no table for a busy timeout: left out
};

bool isBusy(int rc)
{
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Begins a read transaction and reads, which takes the file's shared lock (rolling back a
// journal a cut-off save left). No busy handler: a lock is never waited for here.
int beginRead(sqlite3* db)
{
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

void endRead(Source& s)
{
    if (s.held) sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
    s.held = false;
}

bool copyHeld(sqlite3* from, const QString& to)
{
    QFile::remove(to);
    sqlite3* dst = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(to.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        if (sqlite3_backup* b = sqlite3_backup_init(dst, "main", from, "main")) {
            const int rc = sqlite3_backup_step(b, -1);
            ok = sqlite3_backup_finish(b) == SQLITE_OK && rc == SQLITE_DONE;
        }
    }
    sqlite3_close_v2(dst);
    if (!ok) {
        QFile::remove(to);
        QFile::remove(to + "-journal");
    }
    return ok;
}

} // namespace

QStringList tableNames(sqlite3* db)
{
    QStringList out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr) ==
        SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return out;
}

Snapshot copyAtOneMoment(const QStringList& paths, const QString& into,
                         const std::function<void(const QString& name)>& done)
{
    Snapshot out;
    QStringList& failed = out.failed;
    const auto fail = [&](Source& s) {
        endRead(s);
        sqlite3_close_v2(s.db);
        s.db = nullptr;
        failed << s.name;
        if (done) done(s.name);
    };
    std::vector<Source> sources;
    for (const QString& p : paths) {
        Source s;
        s.path = p;
        s.name = QFileInfo(p).fileName();
        // Read-write (never created): that is what lets the open recover the file.
        if (sqlite3_open_v2(p.toUtf8().constData(), &s.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(s.db);
            s.db = nullptr;
            failed << s.name;
            if (done) done(s.name);
            continue;
        }
        sources.push_back(s);
    }

    // Take every file's shared lock. A busy one means another copy is committing, perhaps to
    // several of these files at once and waiting for one we hold: it is waited for a moment,
    // then all are let go and taken again. A backup is a long action the user waits for: a
    // file is left out only when it could not be had for three busy timeouts (held by
    // something longer than any save, even on a slow disk), or when saves keep the files from
    // ever being free together for many timeouts.
    QElapsedTimer overall;
    overall.start();
    for (Source& s : sources) s.freeSince.start();
    const qint64 timeout = Database::busyTimeout();
    for (bool all = false; !all;) {
        all = true;
        for (Source& s : sources) {
            if (!s.db || s.held) continue;
            int rc = beginRead(s.db);
            QElapsedTimer moment;
            moment.start();
            while (isBusy(rc) && moment.elapsed() < std::min<qint64>(50, timeout)) {
                sqlite3_sleep(1);
                rc = beginRead(s.db);
            }
            if (rc == SQLITE_OK && tableNames(s.db).isEmpty()) {
                // Being created by another copy: its tables come with its first commit.
                sqlite3_exec(s.db, "ROLLBACK", nullptr, nullptr, nullptr);
                if (!s.tablesSince.isValid()) s.tablesSince.start();
                if (s.tablesSince.elapsed() >= timeout) {
                    s.empty = true;
                    out.empty << s.name;
                    sqlite3_close_v2(s.db);
                    s.db = nullptr;
                    if (done) done(s.name);
                    continue;
                }
                all = false;
                break;
            }
            if (rc == SQLITE_OK) {
                s.held = true;
                s.freeSince.restart();
            } else if (!isBusy(rc) || s.freeSince.elapsed() >= 3 * timeout || overall.elapsed() >= 10 * timeout) {
                fail(s);
            } else {
                all = false;
                break;
            }
        }
        if (all) break;
        for (Source& s : sources)
            if (s.db) endRead(s);
        sqlite3_sleep(1 + int(QRandomGenerator::global()->bounded(5)));
    }

    const QDir target(into);
    for (Source& s : sources) {
        if (!s.db) continue;
        if (copyHeld(s.db, target.filePath(s.name))) {
            out.tables[s.name] = tableNames(s.db);
            if (done) done(s.name);
        } else {
            failed << s.name;
            if (done) done(s.name);
        }
    }
    for (Source& s : sources) {
        if (!s.db) continue;
        endRead(s);
        sqlite3_close_v2(s.db);
    }
    return out;
}

} // namespace platform::db
