// A save cut off by a crash leaves a hot journal (and, across two files, a super-journal); the
// next copies to open the files roll it back. Another copy's rollback in progress is a lock:
// waited for, then "em uso", never a damaged or unreadable file.
#include "FaultHelper.h"
#include "WindowTest.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include <climits>

using platform::db::Database;
using platform::db::DbError;

namespace {

// The engine's file system, made to stumble on the journal as it does when another copy rolls
// the journal back (and deletes it) between this copy's look at it and its read.
struct Stumbles {
    int opens = 0;      // journal opens that fail ("cannot open")
    int looks = 0;      // looks at whether the journal is there that fail (I/O error)
};
Stumbles g_stumbles;
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_flaky;

bool isJournal(const char* name) { return name && QByteArray(name).endsWith("-journal"); }

int flakyOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out)
{
    if (isJournal(name) && g_stumbles.opens > 0) {
        --g_stumbles.opens;
        f->pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    return g_real->xOpen(g_real, name, f, flags, out);
}

int flakyAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    if (isJournal(name) && g_stumbles.looks > 0) {
        --g_stumbles.looks;
        return SQLITE_IOERR_ACCESS;
    }
    return g_real->xAccess(g_real, name, flags, result);
}

class RecoveryTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        auto db = Database::openPath(path(), true);
        db.script("CREATE TABLE t (x TEXT)");
        auto tx = db.transaction();
        for (int i = 0; i < 2000; ++i) db.exec("INSERT INTO t VALUES (?)", {QString::number(i)});
        tx.commit();
    }
    void TearDown() override
    {
        if (g_real) sqlite3_vfs_unregister(&g_flaky);
        g_real = nullptr;
        WindowTest::TearDown();
    }
    QString path() const { return QDir(folder()).filePath("Rec.Mdb"); }
    // A copy dies while its change is reaching the file: a hot journal is left beside it.
    void crashMidSave()
    {
        ASSERT_TRUE(fault::run({"die-in-update", folder(), "Rec.Mdb"}).killed);
        ASSERT_TRUE(QFile::exists(path() + "-journal"));
    }
    void stumble(Stumbles s)
    {
        g_stumbles = s;
        if (g_real) return;
        g_real = sqlite3_vfs_find(nullptr);
        g_flaky = *g_real;
        g_flaky.zName = "flaky";
        g_flaky.pNext = nullptr;
        g_flaky.xOpen = flakyOpen;
        g_flaky.xAccess = flakyAccess;
        sqlite3_vfs_register(&g_flaky, 1);
    }
    // What this copy reads, once it has opened the file: the rows as last committed.
    QString committed()
    {
        auto db = Database::openPath(path());
        const auto r = db.first("SELECT count(*) AS n, sum(x GLOB 'zzz*') AS z FROM t");
        return r->text("n") + " " + r->text("z");
    }
};

} // namespace

TEST_F(RecoveryTest, AnotherCopysRecoveryInTheWayIsWaitedForAndThenReportedAsInUse)
{
    struct Case {
        const char* what;
        Stumbles stumbles;
    };
    const Case passing[] = {
        {"the journal went as this copy opened it", {2, 0}},
        {"the journal could not be looked at for a moment", {0, 2}},
        {"both, more than once", {4, 3}},
    };
    for (const Case& c : passing) {
        crashMidSave();
        stumble(c.stumbles);
        EXPECT_EQ(committed(), "2000 0") << c.what;
        EXPECT_FALSE(QFile::exists(path() + "-journal")) << c.what;
    }

    // A recovery that lasts is a file in use, after the busy wait.
    crashMidSave();
    const int timeout = Database::busyTimeout();
    Database::setBusyTimeout(300);
    stumble({INT_MAX, 0});
    try {
        committed();
        ADD_FAILURE() << "opened";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Locked) << e.message().toStdString();
        EXPECT_TRUE(e.reason().contains("em uso")) << e.reason().toStdString();
    }
    Database::setBusyTimeout(timeout);
    stumble({0, 0});
    EXPECT_EQ(committed(), "2000 0");
}

TEST_F(RecoveryTest, CopiesOpeningAtOnceAfterACrashAllReadTheLastCommittedRows)
{
    // A two-file save cut off once its super-journal is written, or while one file is being
    // written; then six copies open both files at the same moment.
    for (const char* dieAt : {"supersync", "dbwrite:2", "supersync", "dbwrite:3"}) {
        const auto saver = fault::run({"save", folder(), "--count", "2", "--die-at", dieAt});
        ASSERT_TRUE(saver.killed) << dieAt;
        std::vector<std::unique_ptr<QProcess>> readers;
        for (int i = 0; i < 6; ++i) readers.push_back(fault::start({"read", folder(), "FORNEX.MDB", "FORNE2.Mdb"}));
        for (auto& r : readers) {
            r->waitForFinished(60000);
            const QString out = QString::fromUtf8(r->readAllStandardOutput()).trimmed();
            EXPECT_EQ(r->exitCode(), 0) << dieAt << ": " << out.toStdString();
            EXPECT_TRUE(out.startsWith("ok")) << dieAt << ": " << out.toStdString();
        }
        const auto check = fault::run({"check", folder()});
        EXPECT_EQ(check.exitCode, 0) << dieAt;
    }
}
