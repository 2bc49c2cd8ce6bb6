/*
 * Holds one process-wide Desktop, which the rest of the program reaches through desktop(). The
 * system version is made by the first call that finds the slot empty, unless setDesktop() filled
 * it before. showFolder() goes through the same slot and adds a warning when the folder cannot be
 * opened.
 */
#include "platform/ui/Desktop.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform::ui {

namespace {

class SystemDesktop : public Desktop {
public:
    bool openUrl(const QString& url) override { return QDesktopServices::openUrl(QUrl(url)); }
    bool startDetached(const QString& program, const QStringList& args) override
    {
        if (!QFileInfo(program).isExecutable()) return false;
        return QProcess::startDetached(program, args);
    }
    bool openFolder(const QString& path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

std::unique_ptr<Desktop>& desktopInstance()
{
    static std::unique_ptr<Desktop> d;
    return d;
}

} // namespace

Desktop& desktop()
{
    auto& d = desktopInstance();
    if (!d) d = std::make_unique<SystemDesktop>();
    return *d;
}

// Destroys the service installed before, so no reference from desktop() may be kept across this
// call.
void setDesktop(std::unique_ptr<Desktop> d) { desktopInstance() = std::move(d); }

bool showFolder(const QString& path)
{
    if (desktop().openFolder(path)) return true;
    dialogs().message(QStringLiteral("Não foi possível abrir a pasta %1. Verifique se há um gerenciador de "
                                     "arquivos instalado neste computador.")
                          .arg(QDir::toNativeSeparators(path)),
                      Buttons::Ok, Icon::Warning);
    return false;
}

bool RecordingDesktop::startDetached(const QString& program, const QStringList& args)
{
    // A missing program cannot start, as on the real desktop.
    if (!QFileInfo(program).isExecutable()) return false;
    // Recorded together and only on success, so entry i of `programs` belongs to entry i of
    // `arguments`.
    programs << program;
    arguments << args;
    return true;
}

} // namespace platform::ui
