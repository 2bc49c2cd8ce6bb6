#include "platform/ui/Translations.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::ui {

void preferPortugueseDates()
{
    // LC_ALL would hide LC_TIME: its value moves to LANG, which every other category still follows.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty() && !all.startsWith("pt_BR")) {
        qputenv("LANG", all);
        qunsetenv("LC_ALL");
    }
    if (qgetenv("LC_ALL").isEmpty()) qputenv("LC_TIME", "pt_BR.UTF-8");
}

bool installPortugueseTranslations()
{
    // Qt's own texts of dates (calendars, date boxes, print dialogs) in Brazilian Portuguese
    // whatever the system's locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    static bool installed = false;
    if (installed) return true;
    const QStringList folders{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                              QDir(platform::db::programFolder()).filePath("translations")};
    for (const QString& folder : folders) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QStringLiteral("qtbase_pt_BR"), folder)) {
            QCoreApplication::installTranslator(translator);
            installed = true;
            return true;
        }
        delete translator;
    }
    return false;
}

} // namespace platform::ui
