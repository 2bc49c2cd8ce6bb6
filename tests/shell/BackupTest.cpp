// The data backup: what is copied, the folder of the day, and files that cannot be copied.
#include "WindowTest.h"

#include <QLocale>
#include <QTime>

#include "shell/AUTO.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <unistd.h>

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
        for (int i = 0; i < n; ++i) db.exec("INSERT INTO t VALUES (?)", {QString::number(i)});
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
    QDir(folder()).mkpath("Backup 01.01.2020");
    const auto files = visibleFiles();

    auto& w = run(day, Answer::Yes);
    const QString target = dayFolder(day);
    QSet<QString> expected = files;
    expected.remove("DT.MDB");
    expected.remove("DT.ldb");
    EXPECT_EQ(filesIn(target), expected);
    EXPECT_EQ(rowsIn(QDir(target).filePath("Contas.Mdb")), 3);
    EXPECT_EQ(text(&w, "QTDE"), QString::number(files.size())) << "skipped files are counted too";
    EXPECT_EQ(text(&w, "Label4"), QDir::toNativeSeparators(target));
    EXPECT_EQ(dialogs().texts(), (QStringList{kDone, kOpen}));
    EXPECT_EQ(desktop().folders, QStringList{target});
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath("Backup 01.01.2020")));
    // Nothing of the building is left beside the backup.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 3);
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
    // The system's short formats, whatever they are on this machine.
    EXPECT_EQ(text(&w, "Text1"), QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_TRUE(QTime::fromString(text(&w, "Text2"), QLocale::system().timeFormat(QLocale::ShortFormat)).isValid());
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
    EXPECT_EQ(dialogs().texts(), (QStringList{"Backup concluído com erros: Contas.Mdb", kOpen}));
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

TEST_F(BackupTest, AnUnreadableFileIsNamed)
{
    if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
    write("bloqueado.txt");
    QFile::setPermissions(QDir(folder()).filePath("bloqueado.txt"), QFileDevice::Permissions());
    run(day);
    EXPECT_EQ(dialogs().texts().first(), "Backup concluído com erros: bloqueado.txt");
}

TEST_F(BackupTest, ARunThatCannotBuildTheNewFolderKeepsTheDaysBackup)
{
    write("a.txt");
    run(day);
    forms().loaded("AUTO")->close();
    // Something in the way of the new folder.
    write(".Backup " + day.toString("dd.MM.yyyy") + ".novo");
    dialogs().clear();
    run(day);
    EXPECT_EQ(dialogs().texts(),
              QStringList{"Backup não realizado: não foi possível criar a pasta " +
                          QDir::toNativeSeparators(dayFolder(day)) + "."});
    EXPECT_TRUE(QFile::exists(QDir(dayFolder(day)).filePath("a.txt")));
}
