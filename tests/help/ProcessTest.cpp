// The help viewer started for real, as the main program starts it.
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/db/Database.h"

TEST(AjudaProgram, StartsWithoutArgumentsAndKeepsRunning)
{
    const QString program = QStringLiteral(ZAV_PROGRAM_DIR "/Ajuda");
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("ZAVAROV_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(program, {});
    ASSERT_TRUE(p.waitForStarted(5000));
    EXPECT_FALSE(p.waitForFinished(1000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.state(), QProcess::Running);
    p.kill();
    p.waitForFinished(5000);

    // It made its help database in its folder, filled with the shipped help.
    auto db = platform::db::Database::openPath(home.filePath("ajuda.mdb"));
    EXPECT_GE(db.first("SELECT count(*) FROM topico")->at(0)->toInt(), 6);
}
