#include "WindowTest.h"

#include "platform/Settings.h"
#include "shell/DeletionPassword.h"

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
