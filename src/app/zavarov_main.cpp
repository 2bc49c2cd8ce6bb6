// The main program: the start-up window runs, shows the main window and goes away.
#include "app/Subsystems.h"
#include "shell/VERI.h"
#include "platform/ui/Translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::ui::preferPortugueseDates();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Zavarov");
    QApplication::setStyle("Fusion");
    platform::ui::installPortugueseTranslations();
    app::registerAll();
    if (!shell::VERI::start()) return 0;
    return app.exec();
}
