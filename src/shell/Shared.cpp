#include "shell/Shared.h"

#include "platform/db/Database.h"
#include "platform/ui/Desktop.h"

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

void startHelpViewer()
{
    // A missing or broken program file is ignored without a message.
    platform::ui::desktop().startDetached(programPath("Ajuda"), {});
}

} // namespace shell
