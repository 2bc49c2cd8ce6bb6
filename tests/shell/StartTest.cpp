// Starting the program on a folder in trouble: a password file that cannot be read, and what an
// earlier copy cut off midway left behind.
#include "FakeForm.h"
#include "FaultyDisk.h"
#include "WindowTest.h"

#include "platform/db/Journals.h"
#include "shell/Shared.h"
#include "shell/VERI.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <future>
#include <thread>

using platform::db::Database;

namespace {

class StartTest : public WindowTest {
protected:
    QString passwordFile() const { return QDir(folder()).filePath("CDSE.Mdb"); }
    void garbage(const QString& path)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // The message for a password file that cannot be read: the file, why, and what to do.
    static QString failure(const QString& why, const QString& todo)
    {
        return "Operação não realizada.\nO arquivo CDSE.Mdb " + why + "\n" + todo;
    }
    QString restore() const
    {
        const QString f = QDir::toNativeSeparators(folder());
        return "Copie o arquivo CDSE.Mdb do backup mais recente (pasta \"Backup dd.mm.aaaa\" em " + f +
               ") para a pasta " + f + " e abra o programa novamente.";
    }
};

} // namespace

TEST_F(StartTest, APasswordFileThatCannotBeReadKeepsTheProgramClosedAndSaysWhatToDo)
{
    Database::setBusyTimeout(100);
    std::unique_ptr<Database> holder;
    struct Case {
        const char* what;
        std::function<void()> make;
        QString message;
    };
    const std::vector<Case> cases = {
        {"damaged", [&] { garbage(passwordFile()); }, failure("está danificado.", restore())},
        {"a folder in its place", [&] { QDir(folder()).mkdir("CDSE.Mdb"); }, failure("está danificado.", restore())},
        {"locked for longer than the retries", [&] {
             holder = std::make_unique<Database>(Database::openPath(passwordFile(), true));
             holder->script("BEGIN EXCLUSIVE");
         }, failure("está em uso por outra cópia do programa.",
                    "Aguarde alguns instantes e abra o programa novamente.")},
    };
    for (const Case& c : cases) {
        c.make();
        dialogs().clear();
        // No access password was ever set, but that cannot be known: it stays closed.
        EXPECT_FALSE(shell::accessGranted()) << c.what;
        EXPECT_EQ(dialogs().texts(), QStringList{c.message}) << c.what;
        holder.reset();
        QFile::remove(passwordFile());
        QDir(folder()).rmdir("CDSE.Mdb");
    }
}

// The engine refuses to write the new password file: a read-only file, a full disk. The program
// stays closed and says what to do; once the disk is sound again it opens.
TEST_F(StartTest, AReadOnlyOrFullDiskKeepsTheProgramClosedAndSaysWhatToDo)
{
    using testsupport::DiskFault;
    const QString here = QDir::toNativeSeparators(folder());
    const struct {
        const char* what;
        DiskFault fault;
        QString message;
    } cases[] = {
        {"read-only", DiskFault::ReadOnly,
         failure("é somente para leitura.", "Permita a gravação no arquivo CDSE.Mdb e na pasta " + here +
                                                " e abra o programa novamente.")},
        {"full", DiskFault::Full,
         "Operação não realizada.\nNão há espaço em disco para gravar o arquivo CDSE.Mdb.\n"
         "Libere espaço no disco e abra o programa novamente."},
    };
    for (const auto& c : cases) {
        QFile::remove(passwordFile());
        QFile(passwordFile()).open(QIODevice::WriteOnly);   // created, its tables not yet written
        {
            const testsupport::FaultyDisk disk("CDSE.Mdb", c.fault);
            dialogs().clear();
            EXPECT_FALSE(shell::accessGranted()) << c.what;
            EXPECT_EQ(dialogs().texts(), QStringList{c.message}) << c.what;
        }
        dialogs().clear();
        EXPECT_TRUE(shell::accessGranted()) << c.what;
        EXPECT_TRUE(dialogs().texts().isEmpty()) << c.what;
    }
}

TEST_F(StartTest, APasswordFileLockedForAMomentIsTriedAgain)
{
    Database::setBusyTimeout(100);
    { Database::open("CDSE.Mdb"); }
    std::promise<void> locked;
    std::thread other([&] {
        auto db = Database::openPath(passwordFile());
        db.script("BEGIN EXCLUSIVE");
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(180));
        db.script("ROLLBACK");
    });
    locked.get_future().wait();
    EXPECT_TRUE(shell::accessGranted());
    other.join();
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(StartTest, StartingClearsWhatACopyCutOffMidwayLeftBehind)
{
    const QDir home(folder());
    // An orphan super-journal (old enough to judge, naming no journal).
    const QString orphan = "Cada.Mdb-mj0123459AB";
    QFile f(home.filePath(orphan));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.setFileTime(QDateTime::currentDateTime().addSecs(-600), QFileDevice::FileModificationTime);
    f.close();
    // A backup cut off between its two renames: the day's folder moved aside.
    home.mkpath(".Backup 14.12.2026.anterior");
    QFile((home.filePath(".Backup 14.12.2026.anterior/Contas.Mdb"))).open(QIODevice::WriteOnly);

    ASSERT_TRUE(shell::VERI::start());
    EXPECT_FALSE(QFile::exists(home.filePath(orphan)));
    EXPECT_TRUE(QFile::exists(home.filePath("Backup 14.12.2026/Contas.Mdb")));
    EXPECT_FALSE(QFile::exists(home.filePath(".Backup 14.12.2026.anterior")));
}
