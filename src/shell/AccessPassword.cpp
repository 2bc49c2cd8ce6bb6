// The access password ("SENHA DE ACESSO AO SOFTWARE"), asked before the main window shows.
#include "shell/SENHA2.h"
#include "shell/Shared.h"

#include <QEventLoop>

namespace shell {

bool accessGranted()
{
    // A password that cannot be read keeps the program closed: it does not open unguarded.
    std::optional<platform::db::Row> row;
    if (!readPasswordRow(row)) return false;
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
