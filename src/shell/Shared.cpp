#include "shell/Shared.h"

#include "platform/Texts.h"
#include "platform/db/Database.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Pointer.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

QString programPath(const QString& name)
{
    QString file = name;
#ifdef Q_OS_WIN
    file += ".exe";
#endif
    return QDir(platform::db::executablesFolder()).filePath(file);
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

bool startHelpViewer(const QString& notice)
{
    using namespace platform::ui;
    const QString program = programPath("Ajuda");
    const QFileInfo file(program);
    // Nothing says the viewer will open when it cannot: a missing file is said instead.
    if (file.isFile() && file.isExecutable()) {
        if (!notice.isEmpty()) dialogs().message(notice);
        if (desktop().startDetached(program, {})) return true;
    }
    dialogs().message(QStringLiteral("Não foi possível abrir o Ajuda.\n") +
                          (file.exists() ? QStringLiteral("O programa não pôde ser iniciado: ")
                                         : QStringLiteral("Programa não encontrado: ")) +
                          QDir::toNativeSeparators(program),
                      Buttons::Ok, Icon::Warning);
    return false;
}

} // namespace shell
