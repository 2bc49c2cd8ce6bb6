#include "shell/Shared.h"

#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pointer.h"

#include <QDir>

namespace shell {

QString programPath(const QString& name)
{
    QString file = name;
#ifdef Q_OS_WIN
    file += ".exe";
#endif
    return QDir(platform::db::programFolder()).filePath(file);
}

bool openWindow(const QString& name, std::function<void()> then)
{
    using namespace platform::ui;
    if (!forms().isRegistered(name)) {
        // The opener may have set the hourglass for the window's load: no box shows under it.
        Pointer::restore();
        dialogs().message(platform::texts::notDone);
        return false;
    }
    if (forms().modality(name) == Modality::Modal) forms().showModal(name, std::move(then));
    else forms().showModeless(name);
    return true;
}

void startHelpViewer()
{
    // A missing or broken program file is ignored without a message.
    platform::ui::desktop().startDetached(programPath("Ajuda"), {});
}

} // namespace shell
