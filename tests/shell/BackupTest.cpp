// The data backup: what is copied, the folder of the day, and files that cannot be copied.
#include "FaultHelper.h"
#include "WindowTest.h"

#include "platform/db/Journals.h"
#include "shell/AUTO.h"
#include "shell/Backup.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTime>
#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <QApplication>
#include <QFileInfo>

using platform::db::Database;
using platform::ui::Answer;
using shell::AUTO;

namespace {

const QString kDone = QStringLiteral(
    "Operação realizada com sucesso.\n"
    "Backup realizado no computador, porém é importante que se faça uma cópia da pasta toda do backup em um,\n"
    "PENDRIVE ou CD, para que não seja perdida nenhuma informação em caso de problemas com o computador.");
const QString kOpen = QStringLiteral("Deseja abrir a pasta de backup de hoje?");

class BackupTest : public WindowTest {
protected:
    void write(const QString& name, const QByteArray& content = "x")
    {
        QFile f(QDir(folder()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A database file with `n` rows.
    void database(const QString& name, int n)
    {
        auto db = Database::openPath(QDir(folder()).filePath(name), true);
        db.script("CREATE TABLE t (x TEXT)");
        auto tx = db.transaction();
        for (int i = 0; i < n; ++i) db.exec("INSERT INTO t VALUES (?)", {QString::number(i)});
        tx.commit();
    }
    AUTO& run(const QDate& day, Answer openFolder = Answer::No)
    {
        auto& w = forms().showModal<AUTO>();
        w.today = [day] { return day; };
        dialogs().answer(openFolder);
        click(&w, "Command1");
        return w;
    }
    QString dayFolder(const QDate& day) const
    {
        return QDir(folder()).filePath("Backup " + day.toString("dd.MM.yyyy"));
    }
    QSet<QString> filesIn(const QString& path) const
    {
        const auto list = QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        return QSet<QString>(list.begin(), list.end());
    }
    // What lies directly in the program folder and counts: visible files.
    QSet<QString> visibleFiles() const
    {
        const auto list = QDir(folder()).entryList(QDir::Files);
        return QSet<QString>(list.begin(), list.end());
    }
    static int rowsIn(const QString& path)
    {
        auto db = Database::openPath(path);
        EXPECT_EQ(db.first("PRAGMA integrity_check")->text("integrity_check"), "ok");
        return db.first("SELECT count(*) AS n FROM t")->text("n").toInt();
    }
    // What a backup holds of the suppliers: each must have its three contacts, and none of
    // the engine's journals may lie beside the files. Returns the supplier codes.
    static QSet<QString> completeSuppliers(const QString& backup)
    {
        const QDir dir(backup);
        for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(platform::db::isJournalOf(f, dir) || platform::db::isSuperJournal(f)) << f.toStdString();
        for (const QString f : {"FORNEX.MDB", "FORNE2.Mdb"}) {
            auto db = Database::openPath(dir.filePath(f));
            EXPECT_EQ(db.first("PRAGMA integrity_check")->at(0), QString("ok")) << f.toStdString();
        }
        auto db = Database::openPath(dir.filePath("FORNEX.MDB"));
        db.exec("ATTACH DATABASE ? AS c", {dir.filePath("FORNE2.Mdb")});
        QSet<QString> codes;
        for (const auto& r : db.query("SELECT s.a1, (SELECT count(*) FROM c.CLI k WHERE k.CD = s.a1) AS n "
                                      "FROM main.cli s")) {
            codes << r.text("a1");
            EXPECT_EQ(r.text("n"), "3") << "supplier " << r.text("a1").toStdString() << " without all its contacts";
        }
        EXPECT_EQ(db.first("SELECT count(*) AS n FROM c.CLI WHERE CD NOT IN (SELECT a1 FROM main.cli)")->text("n"), "0")
            << "contacts without their supplier";
        return codes;
    }
    const QDate day{2026, 12, 14};
};

} // namespace

TEST_F(BackupTest, CopiesEveryVisibleFileOfTheFolderExceptDtIntoTheFolderOfTheDay)
{
    write("site.txt");
    write("DT.MDB");
    write("DT.ldb");
    write("dt.mdb");
    write("Dt.Mdb");
    write(".oculto");
    database("Contas.Mdb", 3);
    QDir(folder()).mkpath("Fotosvendas");
    write("Fotosvendas/0001_1.jpg");
    QDir(folder()).mkpath("Fotoslocacao/antigas");
    write("Fotoslocacao/0002_1.jpg");
    write("Fotoslocacao/antigas/0002_0.jpg");
    QDir(folder()).mkpath("Outra");
    write("Outra/x.txt");
    QDir(folder()).mkpath("Backup 01.01.2020");
    const auto files = visibleFiles();

    auto& w = run(day, Answer::Yes);
    const QString target = dayFolder(day);
    QSet<QString> expected = files;
    expected.remove("DT.MDB");
    expected.remove("DT.ldb");
    expected << "Fotosvendas" << "Fotoslocacao";   // the photos go with the data
    EXPECT_EQ(filesIn(target), expected);
    EXPECT_EQ(filesIn(QDir(target).filePath("Fotosvendas")), QSet<QString>{"0001_1.jpg"});
    EXPECT_EQ(filesIn(QDir(target).filePath("Fotoslocacao")), (QSet<QString>{"0002_1.jpg", "antigas"}));
    EXPECT_EQ(filesIn(QDir(target).filePath("Fotoslocacao/antigas")), QSet<QString>{"0002_0.jpg"});
    EXPECT_FALSE(QFile::exists(QDir(target).filePath("Outra")));
    EXPECT_EQ(rowsIn(QDir(target).filePath("Contas.Mdb")), 3);
    EXPECT_EQ(text(&w, "QTDE"), QString::number(files.size() + 3)) << "skipped files are counted too";
    EXPECT_EQ(text(&w, "Label4"), QDir::toNativeSeparators(target));
    EXPECT_EQ(dialogs().texts(), (QStringList{kDone, kOpen}));
    EXPECT_EQ(desktop().folders, QStringList{target});
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath("Backup 01.01.2020")));
    // Nothing of the building is left beside the backup.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 5);
}

// The fault: "Sim" on a machine without a file manager did nothing and said nothing.
TEST_F(BackupTest, AFolderTheMachineCannotOpenIsSaid)
{
    write("a.txt");
    desktop().opens = false;
    run(day, Answer::Yes);
    EXPECT_EQ(dialogs().texts(),
              (QStringList{kDone, kOpen,
                           "Não foi possível abrir a pasta " + QDir::toNativeSeparators(dayFolder(day)) +
                               ". Verifique se há um gerenciador de arquivos instalado neste computador."}));
}

TEST_F(BackupTest, ASecondRunTheSameDayReplacesTheFolderAndCountsFromZero)
{
    write("velho.txt");
    auto& w = run(day);
    QFile::remove(QDir(folder()).filePath("velho.txt"));
    write("novo.txt");
    dialogs().answer(Answer::No);
    click(&w, "Command1");
    EXPECT_EQ(filesIn(dayFolder(day)), visibleFiles());
    EXPECT_EQ(text(&w, "QTDE"), QString::number(visibleFiles().size()));
    EXPECT_TRUE(desktop().folders.isEmpty()) << "answered No";
}

TEST_F(BackupTest, TheFolderIsNamedByTheDateOfTheClickAndEarlierDaysStayUntouched)
{
    write("a.txt");
    auto& w = run(day.addDays(-1));
    // Brazilian notation, whatever the system's locale.
    EXPECT_EQ(text(&w, "Text1"), platform::today().toString("dd/MM/yyyy"));
    EXPECT_TRUE(QTime::fromString(text(&w, "Text2"), "HH:mm").isValid()) << text(&w, "Text2").toStdString();
    w.today = [this] { return day; };
    dialogs().answer(Answer::No);
    click(&w, "Command1");
    EXPECT_TRUE(QDir(dayFolder(day.addDays(-1))).exists());
    EXPECT_EQ(filesIn(dayFolder(day)), visibleFiles()) << "no backup folder inside a backup";
}

TEST_F(BackupTest, EnterOnTheOpenWindowStartsARun)
{
    auto& w = forms().showModal<AUTO>();
    w.today = [this] { return day; };
    QApplication::setActiveWindow(&w);
    settle();
    ASSERT_TRUE(hasFocus(&w, "Command1"));
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(QDir(dayFolder(day)).exists());
}

TEST_F(BackupTest, ADatabaseBeingWrittenIsCopiedAsLastCommitted)
{
    database("Caixa.Mdb", 5);
    auto writer = Database::openPath(QDir(folder()).filePath("Caixa.Mdb"));
    writer.script("BEGIN IMMEDIATE; INSERT INTO t VALUES ('uncommitted');");
    run(day);
    EXPECT_EQ(rowsIn(QDir(dayFolder(day)).filePath("Caixa.Mdb")), 5);
    EXPECT_EQ(dialogs().texts().first(), kDone);
    writer.script("ROLLBACK");
}

TEST_F(BackupTest, AFileThatCannotBeCopiedIsNamedAndSuccessIsNotClaimed)
{
    database("Contas.Mdb", 2);
    database("Caixa.Mdb", 2);
    auto holder = Database::openPath(QDir(folder()).filePath("Contas.Mdb"));
    holder.script("BEGIN EXCLUSIVE");
    Database::setBusyTimeout(200);
    run(day);
    EXPECT_EQ(dialogs().texts(), (QStringList{"Backup concluído com erros: não foi possível copiar Contas.Mdb.", kOpen}));
    EXPECT_FALSE(QFile::exists(QDir(dayFolder(day)).filePath("Contas.Mdb")));
    EXPECT_EQ(rowsIn(QDir(dayFolder(day)).filePath("Caixa.Mdb")), 2);
    holder.script("ROLLBACK");
}

TEST_F(BackupTest, ARunThatMissesFilesKeepsTheDaysEarlierBackup)
{
    database("Contas.Mdb", 2);
    write("a.txt");
    run(day);
    forms().loaded("AUTO")->close();
    write("b.txt");
    auto holder = Database::openPath(QDir(folder()).filePath("Contas.Mdb"));
    holder.script("BEGIN EXCLUSIVE");
    Database::setBusyTimeout(200);
    dialogs().clear();
    run(day);
    holder.script("ROLLBACK");
    EXPECT_EQ(dialogs().texts(),
              QStringList{"Backup não realizado: não foi possível copiar Contas.Mdb. O backup anterior de hoje foi mantido."});
    const auto kept = filesIn(dayFolder(day));
    EXPECT_TRUE(kept.contains("a.txt") && kept.contains("Contas.Mdb") && !kept.contains("b.txt"));
    EXPECT_EQ(rowsIn(QDir(dayFolder(day)).filePath("Contas.Mdb")), 2);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1)
        << "nothing of the discarded copy is left";
}

// A pipe where a file should be cannot be read by anyone, the superuser included.
TEST_F(BackupTest, AnUnreadableFileIsNamed)
{
    write("a.txt");
    ASSERT_EQ(::mkfifo(QFile::encodeName(QDir(folder()).filePath("bloqueado.txt")).constData(), 0600), 0);
    run(day);
    EXPECT_EQ(dialogs().texts().first(), QString::fromUtf8("Backup concluído com erros: não foi possível copiar bloqueado.txt."));
    EXPECT_TRUE(QFile::exists(QDir(dayFolder(day)).filePath("a.txt")));
}

TEST_F(BackupTest, ARunThatCannotBuildTheNewFolderKeepsTheDaysBackup)
{
    write("a.txt");
    run(day);
    forms().loaded("AUTO")->close();
    // Something in the way of the new folder (this copy's own building folder).
    write(QString(".Backup %1.novo-%2").arg(day.toString("dd.MM.yyyy")).arg(QCoreApplication::applicationPid()));
    dialogs().clear();
    run(day);
    EXPECT_EQ(dialogs().texts(),
              QStringList{"Backup não realizado: não foi possível criar a pasta " +
                          QDir::toNativeSeparators(dayFolder(day)) + "."});
    EXPECT_TRUE(QFile::exists(QDir(dayFolder(day)).filePath("a.txt")));
}

TEST_F(BackupTest, ABackupAfterASaveKilledMidwayHoldsTheLastCommittedData)
{
    // A copy of the program dies while its change to Caixa.Mdb is reaching the file.
    database("Caixa.Mdb", 2000);
    ASSERT_TRUE(fault::run({"die-in-update", folder(), "Caixa.Mdb"}).killed);
    ASSERT_TRUE(QFile::exists(file("Caixa.Mdb-journal")));
    run(day);
    EXPECT_EQ(dialogs().texts().first(), kDone);
    auto copy = Database::openPath(QDir(dayFolder(day)).filePath("Caixa.Mdb"));
    EXPECT_EQ(copy.first("PRAGMA integrity_check")->at(0), QString("ok"));
    EXPECT_EQ(copy.first("SELECT count(*) AS n FROM t WHERE x GLOB 'zzz*'")->text("n"), "0");
    EXPECT_EQ(copy.first("SELECT count(*) AS n FROM t")->text("n"), "2000");
}

TEST_F(BackupTest, ABackupAfterATwoFileSaveKilledMidwayHoldsTheLastCommittedData)
{
    // The second copy dies inside the commit of its fourth supplier, one page written: the
    // files hold a half-written save and the journals that undo it.
    const auto helper = fault::run({"save", folder(), "--count", "3", "--die-at", "dbwrite:2"});
    ASSERT_TRUE(helper.killed);
    ASSERT_TRUE(QFile::exists(file("FORNEX.MDB-journal")));
    run(day);
    EXPECT_EQ(dialogs().texts().first(), kDone);
    const auto codes = completeSuppliers(dayFolder(day));
    EXPECT_EQ(codes, QSet<QString>(helper.saved.begin(), helper.saved.end()));
    EXPECT_EQ(codes.size(), 3);
}

TEST_F(BackupTest, BackupsTakenWhileTwoCopiesSaveHoldWholeSuppliersOnly)
{
    auto first = fault::start({"save", folder()});
    auto second = fault::start({"save", folder()});
    QStringList saved;
    const auto collect = [&] {
        for (auto* p : {first.get(), second.get()}) saved << fault::savedCodes(p->readAllStandardOutput());
    };
    auto& w = forms().showModal<AUTO>();
    w.today = [this] { return day; };
    int grew = 0;
    qsizetype before = -1;
    for (int i = 0; i < 8; ++i) {
        while (saved.size() < 2 * (i + 1)) {   // both copies are saving
            first->waitForReadyRead(50);
            collect();
        }
        const QStringList committed = saved;   // saved before this backup began
        dialogs().clear();
        dialogs().answer(Answer::No);
        click(&w, "Command1");
        ASSERT_EQ(dialogs().texts().first(), kDone) << "run " << i;
        const auto codes = completeSuppliers(dayFolder(day));
        for (const QString& c : committed) EXPECT_TRUE(codes.contains(c)) << "run " << i << " lost " << c.toStdString();
        if (codes.size() > before) ++grew;
        before = codes.size();
    }
    for (auto* p : {first.get(), second.get()}) {
        p->kill();
        p->waitForFinished();
    }
    EXPECT_GE(grew, 6) << "the copies went on saving between the backups";
}

TEST_F(BackupTest, SuperJournalsAreLeftOutAndOrphansRemoved)
{
    database("Contas.Mdb", 2);
    // One another copy may be writing (too young to judge) and one left by a crash long ago.
    const QString young = "Contas.Mdb-mj0000009AA";
    const QString orphan = "Contas.Mdb-mj1111119BB";
    write(young, "");
    write(orphan, "");
    QFile old(QDir(folder()).filePath(orphan));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    old.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    old.close();

    run(day);
    EXPECT_EQ(dialogs().texts().first(), kDone);
    EXPECT_FALSE(filesIn(dayFolder(day)).contains(young));
    EXPECT_FALSE(filesIn(dayFolder(day)).contains(orphan));
    EXPECT_TRUE(QFile::exists(file(young)));
    EXPECT_FALSE(QFile::exists(QDir(folder()).filePath(orphan)));
}

TEST_F(BackupTest, ReplacingTheDaysBackupNeverLeavesItsFolderMissing)
{
    database("Contas.Mdb", 200);
    for (int i = 0; i < 30; ++i) write(QString("arquivo%1.txt").arg(i), QByteArray(20000, 'x'));
    run(day);
    forms().loaded("AUTO")->close();
    // Watches the day's folder from another thread while the next run replaces it.
    std::atomic<bool> running{true};
    std::atomic<int> missing{0};
    const QString target = dayFolder(day);
    std::thread watcher([&] {
        while (running)
            if (!QFileInfo::exists(target)) ++missing;
    });
    for (int i = 0; i < 5; ++i) {
        dialogs().answer(Answer::No);
        run(day);
        forms().loaded("AUTO")->close();
    }
    running = false;
    watcher.join();
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(rowsIn(QDir(target).filePath("Contas.Mdb")), 200);
}

// Where the file system cannot swap two folders at once, the new copy still replaces the day's
// earlier one, by two renames, leaving nothing aside; a run cut off between the two renames has
// the earlier copy put back at the next start, or by the next run.
TEST_F(BackupTest, WithoutASwapInOneStepTheDaysBackupIsReplacedByTwoRenames)
{
    struct SwapAllowedAgain {
        ~SwapAllowedAgain() { shell::allowFolderSwap(true); }
    } again;
    shell::allowFolderSwap(false);
    database("Contas.Mdb", 3);
    write("velho.txt");
    run(day);
    forms().loaded("AUTO")->close();
    QFile::remove(QDir(folder()).filePath("velho.txt"));
    database("Caixa.Mdb", 5);
    dialogs().clear();
    run(day);
    forms().loaded("AUTO")->close();
    EXPECT_EQ(dialogs().texts().value(0), kDone);
    EXPECT_EQ(filesIn(dayFolder(day)), visibleFiles());
    EXPECT_FALSE(filesIn(dayFolder(day)).contains("velho.txt"));
    EXPECT_EQ(rowsIn(QDir(dayFolder(day)).filePath("Caixa.Mdb")), 5);
    EXPECT_EQ(QDir(folder()).entryList({".Backup*"}, QDir::Dirs | QDir::Hidden), QStringList{});

    // Cut off after the first rename: the day's folder lies aside under its hidden name.
    const QString aside = QDir(folder()).filePath(".Backup " + day.toString("dd.MM.yyyy") + ".anterior");
    ASSERT_TRUE(QDir().rename(dayFolder(day), aside));
    shell::recoverBackupFolders();
    EXPECT_FALSE(QFileInfo::exists(aside));
    EXPECT_EQ(rowsIn(QDir(dayFolder(day)).filePath("Caixa.Mdb")), 5);
    // And the run that finds it aside puts it back before it builds.
    ASSERT_TRUE(QDir().rename(dayFolder(day), aside));
    QFile::remove(QDir(folder()).filePath("Caixa.Mdb"));
    write("novo.txt");
    dialogs().clear();
    run(day);
    EXPECT_EQ(dialogs().texts().value(0), kDone);
    EXPECT_EQ(filesIn(dayFolder(day)), visibleFiles());
    EXPECT_TRUE(filesIn(dayFolder(day)).contains("novo.txt"));
    EXPECT_EQ(QDir(folder()).entryList({".Backup*"}, QDir::Dirs | QDir::Hidden), QStringList{});
}

// Two copies press "Realiza BACKUP" at once: the second says so and copies nothing, and the
// first one's backup is whole.
TEST_F(BackupTest, OneBackupAtATimePerFolderWhicheverCopyStartsIt)
{
    database("Contas.Mdb", 50);
    database("Caixa.Mdb", 5);
    write("a.txt");
    // The other copy's run waits for a save of this one to end before it copies.
    auto saving = Database::openPath(file("Contas.Mdb"));
    saving.script("BEGIN EXCLUSIVE");
    auto other = fault::start({"backup", folder()});
    const QString theirs = QString(".Backup %1.novo-%2").arg(QDate::currentDate().toString("dd.MM.yyyy")).arg(other->processId());
    for (int i = 0; i < 200 && !QFileInfo::exists(file(theirs)); ++i) QThread::msleep(20);
    ASSERT_TRUE(QFileInfo::exists(file(theirs))) << "the other copy's run began";

    auto& w = forms().showModal<AUTO>();
    click(&w, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Já há um backup em andamento em outra cópia do programa.")});
    EXPECT_EQ(text(&w, "QTDE"), "");
    EXPECT_EQ(text(&w, "Label4"), "");
    EXPECT_FALSE(QFileInfo::exists(dayFolder(QDate::currentDate())));
    EXPECT_TRUE(QFileInfo::exists(file(theirs))) << "its building folder untouched";

    saving.script("ROLLBACK");
    ASSERT_TRUE(other->waitForFinished(30000));
    EXPECT_EQ(other->exitCode(), 0) << other->readAllStandardError().toStdString();
    EXPECT_EQ(rowsIn(QDir(dayFolder(QDate::currentDate())).filePath("Contas.Mdb")), 50);
    EXPECT_EQ(rowsIn(QDir(dayFolder(QDate::currentDate())).filePath("Caixa.Mdb")), 5);

    // Its turn over, this copy's run takes the folder.
    dialogs().clear();
    dialogs().answer(Answer::No);
    click(&w, "Command1");
    EXPECT_EQ(dialogs().texts().first(), kDone);
}

// Another copy creates Caixa.Mdb as the backup runs: the file is there before its table. The
// backup waits for the table, and leaves the file out (it holds nothing yet) when the creation
// takes longer: it never holds a database file without its tables.
TEST_F(BackupTest, AFileAnotherCopyIsCreatingIsCopiedWithItsTablesOrNotAtAll)
{
    database("Contas.Mdb", 2);
    for (const int holdMs : {300, 20000}) {
        SCOPED_TRACE(holdMs);
        QFile::remove(file("Caixa.Mdb"));
        auto creator = fault::start({"create-table", folder(), "Caixa.Mdb", QString::number(holdMs)});
        ASSERT_TRUE(creator->waitForReadyRead(10000));
        ASSERT_TRUE(QFileInfo::exists(file("Caixa.Mdb")));
        Database::setBusyTimeout(1000);
        dialogs().clear();
        auto& w = run(day);
        EXPECT_EQ(dialogs().texts().first(), kDone);
        const QDir backup(dayFolder(day));
        for (const QString& f : backup.entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(f.contains("-journal") || f.contains("-mj")) << f.toStdString();
        if (holdMs < 1000) EXPECT_EQ(rowsIn(backup.filePath("Caixa.Mdb")), 1);
        else EXPECT_FALSE(QFile::exists(backup.filePath("Caixa.Mdb")));
        EXPECT_EQ(rowsIn(backup.filePath("Contas.Mdb")), 2);
        creator->kill();
        creator->waitForFinished();
        w.close();
        settle();
    }
}

// A database file whose copy is not whole (the file itself is damaged) is named, and the day's
// earlier backup, which holds it whole, stays.
TEST_F(BackupTest, ACopyThatFailsTheCheckKeepsTheDaysEarlierBackupAndIsNamed)
{
    database("Contas.Mdb", 3000);
    database("Caixa.Mdb", 2);
    run(day);
    forms().loaded("AUTO")->close();
    // A page in the middle of Contas.Mdb overwritten.
    {
        QFile f(file("Contas.Mdb"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2 / 4096 * 4096);
        f.write(QByteArray(4096, '\x55'));
    }
    dialogs().clear();
    run(day);
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Backup não realizado: a cópia de Contas.Mdb não passou na "
                                                               "conferência. O backup anterior de hoje foi mantido.")});
    EXPECT_EQ(rowsIn(QDir(dayFolder(day)).filePath("Contas.Mdb")), 3000);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1)
        << "nothing of the discarded copy is left";
}
