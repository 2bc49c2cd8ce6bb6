// The access password ("SENHA DE ACESSO AO SOFTWARE"), asked before the main window shows.
#include "shell/SENHA2.h"
#include "shell/Shared.h"

#include "platform/ui/Dialogs.h"

#include <QEventLoop>

namespace shell {

bool accessGranted()
{
    std::optional<platform::db::Row> row;
    try {
        row = readPasswordRow();
    } catch (const platform::db::DbError&) {
        // The password cannot be read: the program does not open unguarded.
        platform::ui::dialogs().message(QStringLiteral("Operação não realizada."));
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
