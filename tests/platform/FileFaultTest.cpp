// Database files in trouble: why a file could not be used, how long a lock is waited for, and
// the super-journals a save cut off midway leaves behind.
#include "FaultHelper.h"
#include "WindowTest.h"

#include "platform/db/Journals.h"
#include "platform/db/Schema.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <future>
#include <thread>

#include <unistd.h>

using platform::db::Database;
using platform::db::DbError;
using platform::db::LockWaitScope;

namespace {

// Puts small database files into trouble inside the test's folder and checks the error, the
// waiting time or the clean-up that follows. Table T is declared for Falha.Mdb during static
// initialisation, before a test runs, so the tests can insert into it without creating it
// themselves. Files are opened by name through Database::open, or by full path through
// Database::openPath where a test needs a second connection or a file that is absent. Failures
// come back as values through errorOf, and waits are measured with millisOf, so one check can
// cover both.
const bool faultTableDeclared = platform::db::declareTable("Falha.Mdb", "T", {"A1"});

class FileFaultTest : public WindowTest {
protected:
    // Adds to whatever T already holds, in a single transaction. Each row is one letter repeated
    // 200 times, cycling through the alphabet: row 27 gives 27 % 26 = 1, so 'b'.
    void fill(const QString& name, int rows)
    {
        auto db = Database::open(name);
        auto tx = db.transaction();
        for (int i = 0; i < rows; ++i) db.exec("INSERT INTO T VALUES (?)", {QString(200, QChar('a' + i % 26))});
        tx.commit();
    }
    void writeFile(const QString& name, const QByteArray& content)
    {
        QFile f(QDir(folder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // QDir sorts by name unless told otherwise, so callers may compare the result with a list in a
    // fixed order.
    QStringList superJournals() const
    {
        QStringList out;
        for (const QString& f : QDir(folder()).entryList(QDir::Files | QDir::Hidden))
            if (platform::db::isSuperJournal(f)) out << f;
        return out;
    }
    static qint64 millisOf(const std::function<void()>& f)
    {
        QElapsedTimer t;
        t.start();
        f();
        return t.elapsed();
    }
};

// An empty result means f ran to its end. Only DbError is caught; another exception passes through
// and fails the test.
std::optional<DbError> errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e;
    }
    return std::nullopt;
}

} // namespace

TEST_F(FileFaultTest, AFileThatCannotBeUsedSaysWhichFileAndWhy)
{
    const QString path = QDir(folder()).filePath("Falha.Mdb");
    struct Case {
        const char* what;
        std::function<void()> make;
        DbError::Kind kind;
    };
    // (A file that is no database, and one another copy holds, are covered with the messages.)
    const std::vector<Case> cases = {
        {"cut short", [&] {
             fill("Falha.Mdb", 200);
             // The cut leaves 4096 * 3 + 100 = 12388 bytes, while the 200 rows alone hold 40000
             // characters, so stored data is certainly lost.
             QFile::resize(path, 4096 * 3 + 100);
         }, DbError::Damaged},
        {"a folder in its place", [&] { QDir(folder()).mkdir("Falha.Mdb"); }, DbError::Damaged},
    };
    for (const Case& c : cases) {
        c.make();
        // Opening and reading are both inside the call, so the error counts whichever of the two
        // steps meets the damage.
        const auto e = errorOf([] {
            auto db = Database::open("Falha.Mdb");
            db.query("SELECT count(*) FROM T");
        });
        ASSERT_TRUE(e.has_value()) << c.what;
        EXPECT_EQ(e->kind(), c.kind) << c.what << ": " << e->what();
        EXPECT_EQ(e->file(), "Falha.Mdb") << c.what;
        // One case leaves a file and the other a folder; the call that does not fit simply fails,
        // and the next case starts with the name free.
        QFile::remove(path);
        QDir(folder()).rmdir("Falha.Mdb");
    }

    const auto missing = errorOf([&] { Database::openPath(QDir(folder()).filePath("Nenhum.Mdb")); });
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->kind(), DbError::Missing);
    EXPECT_EQ(missing->file(), "Nenhum.Mdb");

    if (geteuid() != 0) {   // the superuser writes every file
        fill("Falha.Mdb", 1);
        QFile::setPermissions(path, QFileDevice::ReadOwner);
        const auto readOnly = errorOf([] { Database::open("Falha.Mdb").exec("INSERT INTO T VALUES ('x')"); });
        ASSERT_TRUE(readOnly.has_value());
        EXPECT_EQ(readOnly->kind(), DbError::ReadOnly);
    }
}

TEST_F(FileFaultTest, ALockIsWaitedForOnlyAsLongAsItIsHeld)
{
    fill("Falha.Mdb", 1);
    // Ten times the 300 ms the lock is held, so a wait that ran to the timeout would stand out
    // clearly.
    Database::setBusyTimeout(3000);
    std::promise<void> locked;
    std::thread other([&] {
        auto db = Database::openPath(QDir(folder()).filePath("Falha.Mdb"));
        db.script("BEGIN EXCLUSIVE");
        // Signalled only once the lock is held; otherwise the main thread could read before there
        // was anything to wait for.
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        db.script("ROLLBACK");
    });
    locked.get_future().wait();
    const qint64 ms = millisOf([] { EXPECT_EQ(Database::open("Falha.Mdb").query("SELECT * FROM T").size(), 1u); });
    other.join();
    // Less than 300 because the other thread may already be sleeping when the measurement starts.
    EXPECT_GE(ms, 250);
    EXPECT_LT(ms, 500) << "the wait ends soon after the lock is let go";
}

TEST_F(FileFaultTest, TheWaitsOfOneOperationOrOneActionShareOneTimeout)
{
    fill("Falha.Mdb", 1);
    Database::setBusyTimeout(300);
    // Opened before the lock is taken, so this connection meets it in its query and not while
    // opening.
    auto reader = Database::open("Falha.Mdb");
    auto holder = Database::openPath(QDir(folder()).filePath("Falha.Mdb"));
    holder.script("BEGIN EXCLUSIVE");
    const auto read = [](const Database& db) { return errorOf([&] { db.query("SELECT * FROM T"); }); };

    // One connection: the second step of the same operation does not wait again.
    EXPECT_GE(millisOf([&] { EXPECT_TRUE(read(reader)); }), 250);
    EXPECT_LT(millisOf([&] { EXPECT_TRUE(read(reader)); }), 100);

    // Without an action around them, two operations wait in turn; within one, only the first.
    EXPECT_GE(millisOf([] { EXPECT_TRUE(errorOf([] { Database::open("Falha.Mdb"); })); }), 250);
    {
        // The shared waiting time lasts as long as this object, hence the inner block.
        LockWaitScope action;
        EXPECT_GE(millisOf([] { EXPECT_TRUE(errorOf([] { Database::open("Falha.Mdb"); })); }), 250);
        EXPECT_LT(millisOf([] { EXPECT_TRUE(errorOf([] { Database::open("Falha.Mdb"); })); }), 100);
    }
    holder.script("ROLLBACK");
    EXPECT_FALSE(errorOf([] { Database::open("Falha.Mdb").query("SELECT * FROM T"); }));
}

TEST_F(FileFaultTest, SuperJournalsAreRecognisedByName)
{
    for (const char* name : {"FORNEX.MDB-mj5F20F295F", "Cada.Mdb-mjabcdef9ab"})
        EXPECT_TRUE(platform::db::isSuperJournal(name)) << name;
    // The rejected names have, in turn, another suffix, no file name in front, seven digits, ten
    // digits, and nine characters that are not hexadecimal.
    for (const char* name : {"FORNEX.MDB-journal", "-mj5F20F295F", "x-mj5F20F29", "x-mj5F20F295FA", "x-mjZZZZZZ9ZZ"})
        EXPECT_FALSE(platform::db::isSuperJournal(name)) << name;
}

TEST_F(FileFaultTest, ASaveCutOffInItsCommitLeavesNoSuperJournalOnceCleanedUp)
{
    // Killed right after the super-journal is written (before any journal names it: an orphan),
    // and before the first and the second page write of the commit (journals still name it).
    for (const QString dieAt : {"supersync", "dbwrite:1", "dbwrite:2"}) {
        // Both files start afresh for each cut, so rows from an earlier round cannot add to the
        // counts below.
        for (const QString f : {"FORNEX.MDB", "FORNE2.Mdb"}) QFile::remove(file(f));
        const auto run = fault::run({"save", folder(), "--count", "2", "--die-at", dieAt});
        ASSERT_TRUE(run.killed) << dieAt.toStdString();
        ASSERT_EQ(superJournals().size(), 1) << dieAt.toStdString();
        platform::db::removeOrphanSuperJournals(folder());
        EXPECT_TRUE(superJournals().isEmpty()) << dieAt.toStdString();
        // SQLite does not roll back from a journal whose super-journal is gone, so removing it too
        // early could keep half a commit. The counts are therefore read after the clean-up and
        // must be the same for all three cuts.
        EXPECT_EQ(rows("FORNEX.MDB", "cli"), 2) << dieAt.toStdString();
        EXPECT_EQ(rows("FORNE2.Mdb", "CLI"), 6) << dieAt.toStdString();
    }
}

TEST_F(FileFaultTest, ASuperJournalInUseOrTooYoungToJudgeIsKept)
{
    fill("Falha.Mdb", 1);
    // A super-journal that lists a file another copy is writing right now.
    const QString listing = "Falha.Mdb-mj0000009AA";
    // A super-journal holds the paths of the journals it covers, each ended by a zero byte.
    writeFile(listing, QDir(folder()).filePath("Falha.Mdb-journal").toUtf8() + '\0');
    // One that lists nothing yet: being written, or cut off before it named anything.
    const QString empty = "Falha.Mdb-mj1111119BB";
    writeFile(empty, QByteArray());
    {
        auto writer = Database::open("Falha.Mdb");
        // Takes the write lock at once, without changing a row, which is enough to make the listed
        // file count as in use.
        writer.script("BEGIN IMMEDIATE");
        EXPECT_EQ(platform::db::removeOrphanSuperJournals(folder()), 0);
        EXPECT_EQ(superJournals(), (QStringList{listing, empty}));
        writer.script("ROLLBACK");
    }
    // With the writer gone the listing one is removed; the empty one stays, being only moments
    // old.
    EXPECT_EQ(platform::db::removeOrphanSuperJournals(folder()), 1);
    EXPECT_EQ(superJournals(), QStringList{empty});

    QFile old(QDir(folder()).filePath(empty));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // Moves the modification time back two minutes. The content is still empty, so age alone makes
    // the next call remove it.
    old.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime);
    old.close();
    EXPECT_EQ(platform::db::removeOrphanSuperJournals(folder()), 1);
    EXPECT_TRUE(superJournals().isEmpty());
}
