#include "WindowTest.h"

#include "platform/Settings.h"
#include "shell/AUTO.h"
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
