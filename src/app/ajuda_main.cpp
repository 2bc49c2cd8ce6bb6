// The help viewer: a program of its own, started by the main program without arguments.
#include "help/Ajuda.h"
#include "help/Help.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Translations.h"

#include <QApplication>

int main(int argc, char** argv)
{
    platform::ui::preferPortugueseDates();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ajuda");
    QApplication::setStyle("Fusion");
    platform::ui::installPortugueseTranslations();
    help::registerSubsystem();
    platform::ui::forms().show<help::Ajuda>();
    return app.exec();
}
