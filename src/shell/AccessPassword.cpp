// The access password ("SENHA DE ACESSO AO SOFTWARE"), asked before the main window shows.
#include "shell/SENHA2.h"
#include "shell/Shared.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Pointer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

namespace shell {

using platform::db::Database;
using platform::db::DbError;

namespace {

const QString kPasswordFile = QStringLiteral("CDSE.Mdb");

// Reads the password row, trying a locked file again for a few busy timeouts: another copy
// saving passwords, or starting, holds it only for a moment.
std::optional<platform::db::Row> readAtStart()
{
    auto busy = platform::ui::Pointer::busy();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            auto db = Database::open(kPasswordFile);
            return db.first("SELECT * FROM CDSEN WHERE CODIGO = ?", {QString("1")});
        } catch (const DbError& e) {
            if (e.cause() != DbError::Cause::Locked || waited.elapsed() >= 3 * qint64(Database::busyTimeout()))
                throw;
            QThread::msleep(50);
        }
    }
}

// The message of a password file that cannot be read at start: the file, why, and what to do.
QString startFailure(const DbError& e)
{
    const QString file = QDir::toNativeSeparators(platform::db::programFile(kPasswordFile));
    const QString restore = QStringLiteral(
        "Copie o arquivo CDSE.Mdb do backup mais recente (pasta \"Backup dd.mm.aaaa\" na pasta do programa) "
        "para a pasta do programa e abra o programa novamente.");
    QString cause, todo;
    switch (e.cause()) {
    case DbError::Cause::Locked:
        cause = QStringLiteral("está bloqueado por outra cópia do programa.");
        todo = QStringLiteral("Aguarde alguns instantes e abra o programa novamente.");
        break;
    case DbError::Cause::Damaged:
        cause = QStringLiteral("está danificado ou não é um arquivo de dados.");
        todo = restore;
        break;
    case DbError::Cause::ReadOnly:
        cause = QStringLiteral("está protegido contra gravação.");
        todo = QStringLiteral("Permita a gravação no arquivo e na pasta do programa e abra o programa novamente.");
        break;
    case DbError::Cause::Missing:
        cause = QStringLiteral("não foi encontrado e não pôde ser criado.");
        todo = QStringLiteral("Verifique se a pasta do programa existe e permite gravação, ou ") +
               restore.left(1).toLower() + restore.mid(1);
        break;
    case DbError::Cause::DiskFull:
        cause = QStringLiteral("não pôde ser lido: o disco está cheio.");
        todo = QStringLiteral("Libere espaço no disco e abra o programa novamente.");
        break;
    case DbError::Cause::Other:
        cause = QStringLiteral("não pôde ser lido.");
        todo = restore;
        break;
    }
    return QStringLiteral("Operação não realizada.\nO arquivo de senhas %1 %2\n%3").arg(file, cause, todo);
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
