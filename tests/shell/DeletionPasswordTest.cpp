#include "WindowTest.h"

#include "platform/Settings.h"
#include "shell/Backup.h"
#include "shell/DeletionPassword.h"
#include "shell/VERI.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>

using DeletionPasswordTest = WindowTest;

TEST_F(DeletionPasswordTest, ACleartextSettingIsHashedOnFirstUseAndComparedUpperCased)
{
    const QString key = "Teste/SenhaExclusao";
    EXPECT_FALSE(shell::deletionPasswordIsSet(key));
    EXPECT_FALSE(shell::deletionPasswordMatches(key, ""));
    EXPECT_FALSE(shell::deletionPasswordMatches(key, "QUALQUER"));

    platform::setSetting(key, "ABCDEFGH");   // as an agency writes it
    EXPECT_TRUE(shell::deletionPasswordIsSet(key));
    EXPECT_FALSE(shell::deletionPasswordMatches(key, "abcdefg"));
    EXPECT_FALSE(platform::setting(key, {}).contains("ABCDEFGH"));
    EXPECT_TRUE(shell::deletionPasswordMatches(key, "abcdefgh"));
    EXPECT_TRUE(shell::deletionPasswordMatches(key, "ABCDEFGH"));
    EXPECT_FALSE(shell::deletionPasswordMatches(key, ""));
    EXPECT_FALSE(shell::deletionPasswordMatches(key, "ABCDEFGH "));

    shell::setDeletionPassword(key, "outra");
    EXPECT_TRUE(shell::deletionPasswordMatches(key, "OUTRA"));
    EXPECT_FALSE(shell::deletionPasswordMatches(key, "ABCDEFGH"));
}

TEST_F(DeletionPasswordTest, APasswordWrittenInTheClearNeverReachesACopyOfTheSettings)
{
    // As the README tells an agency to set them, while no one has been asked for them yet.
    const auto clearText = [](const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return QString("<unreadable>");
        const QByteArray all = f.readAll();
        return QString(all.contains("MINHASENHA") || all.contains("OUTRASENHA") ? "clear" : "");
    };
    platform::setSetting("Caixa/SenhaExclusao", "MINHASENHA");
    platform::setSetting("Locacao/SenhaExclusao", "OUTRASENHA");
    const shell::BackupRun run = shell::makeBackup(platform::today());
    ASSERT_EQ(run.outcome, shell::BackupRun::Done);
    EXPECT_EQ(clearText(QDir(run.folder).filePath("Zavarov.ini")), "");
    EXPECT_EQ(clearText(platform::settingsFile()), "");
    EXPECT_TRUE(shell::deletionPasswordMatches("Caixa/SenhaExclusao", "minhasenha"));
    EXPECT_TRUE(shell::deletionPasswordMatches("Locacao/SenhaExclusao", "OUTRASENHA"));

    // Written again by hand: the next start hashes it before anything else.
    platform::setSetting("Caixa/SenhaExclusao", "MINHASENHA");
    ASSERT_TRUE(shell::VERI::start());
    EXPECT_EQ(clearText(platform::settingsFile()), "");
    EXPECT_TRUE(shell::deletionPasswordMatches("Caixa/SenhaExclusao", "MINHASENHA"));
}

// A password is what its line holds after the "=", whatever it holds: QSettings would read
// "MINHA,SENHA" as a list (no password at all) and "SENHA;123" as "SENHA", and drop the blanks.
// Each is hashed at start, whole, and never reaches a backup in the clear.
TEST_F(DeletionPasswordTest, APasswordIsReadAsItsLineHoldsItWhateverItHolds)
{
    struct Case {
        const char* line;      // after "SenhaExclusao="
        const char* typed;     // the password as typed in the window
        const char* notIt;     // what the line would have been read as
    };
    const Case cases[] = {
        {"MINHA,SENHA", "minha,senha", "MINHA"},
        {"SENHA;123", "senha;123", "SENHA"},
        {"A=B=C", "a=b=c", "A"},
        {"\"ASPAS\"", "\"aspas\"", "ASPAS"},
        {"AÇÃO#1", "ação#1", "ACAO#1"},
        {" ESPAÇO ", " espaço ", "ESPAÇO"},
    };
    const QString key = "Caixa/SenhaExclusao";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QByteArray clear = QByteArray(c.line);
        {
            QFile ini(platform::settingsFile());
            ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write("[Geral]\r\nsite=a,b\r\n[Caixa]\r\nSenhaExclusao=" + clear + "\r\n[Locacao]\r\nSenhaExclusao=\r\n");
        }
        EXPECT_TRUE(shell::deletionPasswordIsSet(key));
        EXPECT_FALSE(shell::deletionPasswordIsSet("Locacao/SenhaExclusao"));
        ASSERT_TRUE(shell::VERI::start());
        QFile ini(platform::settingsFile());
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray now = ini.readAll();
        EXPECT_FALSE(now.contains("=" + clear + "\r\n"));
        EXPECT_TRUE(now.startsWith("[Geral]\r\nsite=a,b\r\n[Caixa]\r\nSenhaExclusao=")) << "the other lines as they were";
        EXPECT_TRUE(shell::deletionPasswordMatches(key, QString::fromUtf8(c.typed)));
        EXPECT_FALSE(shell::deletionPasswordMatches(key, QString::fromUtf8(c.notIt)));
    }

    // Written again by hand after the start: the backup hashes it before it copies the file.
    {
        QFile ini(platform::settingsFile());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Caixa]\nSenhaExclusao=MINHA,SENHA\n");
    }
    const shell::BackupRun run = shell::makeBackup(QDate::currentDate());
    ASSERT_EQ(run.outcome, shell::BackupRun::Done);
    QFile copy(QDir(run.folder).filePath("Zavarov.ini"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_FALSE(copy.readAll().contains("SENHA"));
    EXPECT_TRUE(shell::deletionPasswordMatches(key, "Minha,Senha"));
}
