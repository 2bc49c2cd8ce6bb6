// The help viewer started for real, as the main program starts it.
#include "HelpTest.h"

#include "platform/db/Database.h"
#include "platform/ui/Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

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

    // It makes its help database in its folder, filled with the shipped help; on a busy
    // machine that may take longer than the second above, so it is given time before the kill.
    int topics = 0;
    for (int i = 0; i < 100 && topics < 6; ++i) {
        if (QFile::exists(home.filePath("ajuda.mdb"))) {
            try {
                auto db = platform::db::Database::openPath(home.filePath("ajuda.mdb"));
                topics = db.first("SELECT count(*) FROM topico")->at(0)->toInt();
            } catch (const platform::db::DbError&) {
                // still being made
            }
        }
        if (topics < 6) QTest::qWait(100);
    }
    p.kill();
    p.waitForFinished(5000);
    EXPECT_GE(topics, 6);
}

// As the main program's help picture starts it: through the desktop, detached and not waited
// for; each start is another running copy, and a missing program file starts nothing.
namespace {

// The ids of the running processes whose program file is `program`.
QList<qint64> runningCopies(const QString& program)
{
    QList<qint64> out;
    const QString target = QFileInfo(program).canonicalFilePath();
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && QFileInfo(QStringLiteral("/proc/%1/exe").arg(entry)).symLinkTarget() == target) out << pid;
    }
    return out;
}

} // namespace

TEST_F(HelpTest, TheDesktopStartsADetachedCopyAtEachUse)
{
    const QString program = QDir(folder()).filePath("Ajuda");
    platform::ui::setDesktop(nullptr);   // the real desktop, not the recording one
    EXPECT_FALSE(platform::ui::desktop().startDetached(program, {}));

    ASSERT_TRUE(QFile::copy(QStringLiteral(ZAV_PROGRAM_DIR "/Ajuda"), program));
    ASSERT_TRUE(platform::ui::desktop().startDetached(program, {}));
    ASSERT_TRUE(platform::ui::desktop().startDetached(program, {}));
    QList<qint64> copies;
    for (int i = 0; i < 50 && copies.size() < 2; ++i) {
        QTest::qWait(100);
        copies = runningCopies(program);
    }
    // Both still running a moment later: nobody waits for them, and they wait for nobody.
    QTest::qWait(500);
    EXPECT_EQ(runningCopies(program).size(), 2);
    for (qint64 pid : copies) ::kill(pid_t(pid), SIGTERM);
    EXPECT_EQ(copies.size(), 2);
}
