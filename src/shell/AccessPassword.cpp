// The access password ("SENHA DE ACESSO AO SOFTWARE"), asked before the main window shows.
#include "shell/PasswordStore.h"
#include "shell/SENHA2.h"
#include "shell/Shared.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace shell {

using platform::db::Database;
using platform::db::DbError;

namespace {

const QString kPasswordFile = passwordTable().file;

// Reads the password row, trying a locked file again for a few busy timeouts: another copy
// saving passwords, or starting, holds it only for a moment.
std::optional<platform::db::Row> readAtStart()
{
    auto busy = platform::ui::Pointer::busy();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            return passwordRecord();
        } catch (const DbError& e) {
            if (e.kind() != DbError::Locked || waited.elapsed() >= 3 * qint64(Database::busyTimeout()))
                throw;
            QThread::msleep(50);
        }
    }
}

// The message of a password file that cannot be read at start: which file and why, and what
// to do about it.
QString startFailure(const DbError& e)
{
    const QString folder = QDir::toNativeSeparators(platform::db::programFolder());
    QString todo;
    switch (e.kind()) {
    case DbError::Locked:
        todo = QStringLiteral("Aguarde alguns instantes e abra o programa novamente.");
        break;
    case DbError::ReadOnly:
        todo = QStringLiteral("Permita a gravação no arquivo %1 e na pasta %2 e abra o programa novamente.")
                   .arg(kPasswordFile, folder);
        break;
    case DbError::Full:
        todo = QStringLiteral("Libere espaço no disco e abra o programa novamente.");
        break;
    default:
        todo = QStringLiteral("Copie o arquivo %1 do backup mais recente (pasta \"Backup dd.mm.aaaa\" em %2) "
                              "para a pasta %2 e abra o programa novamente.")
                   .arg(kPasswordFile, folder);
    }
    return platform::ui::failureMessage(e) + '\n' + todo;
}

} // namespace

bool accessGranted()
{
    // A password that cannot be read keeps the program closed: it does not open unguarded.
    std::optional<platform::db::Row> row;
    try {
        row = readAtStart();
    } catch (const DbError& e) {
        platform::ui::dialogs().message(startFailure(e));
        return false;
    }
    if (!row || row->text("A11").isEmpty()) return true;

    auto* prompt = new ACESSO();
    prompt->load();
    bool granted = false;
    QEventLoop loop;
    prompt->done = [&granted, &loop](bool ok) {
        granted = ok;
        loop.quit();
    };
    prompt->show();
    prompt->activateWindow();
    loop.exec();
    return granted;
}

} // namespace shell
