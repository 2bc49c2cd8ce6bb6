/*
 * Overwrites three register files with bytes that are not a database, then checks that opening the
 * window that reads each one, and one button click in it, each raise exactly one message naming
 * the file.
 */
#include "WindowTest.h"

#include <QFile>

namespace {

// A register file that is not a database: each user action says so once.
TEST_F(WindowTest, ABrokenRegisterFileIsReportedOncePerAction)
{
    const struct { const char* file; const char* window; const char* clear; } cases[] = {
        {"Cada.Mdb", "clientes", "SSCommand2"},
        {"FORNEX.MDB", "FORNE", "Command3"},
        {"SALA.Mdb", "SALACAD", "Command8"},
    };
    for (const auto& c : cases) {
        const QStringList once{QString("Operação não realizada.\nO arquivo %1 está danificado.").arg(c.file)};
        QFile broken(file(c.file));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        // SQLite takes an empty file for a new database, so the file needs content without its
        // header.
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        QWidget* w = forms().show(c.window);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().texts(), once) << c.window << " opening";
        dialogs().clear();
        click(w, c.clear);
        EXPECT_EQ(dialogs().texts(), once) << c.window << " clearing";
        dialogs().clear();
        w->close();
    }
}

} // namespace
