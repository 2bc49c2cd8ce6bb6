#include "platform/ui/Translations.h"

#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <locale.h>

namespace platform::ui {

bool hasLocale(const char* name)
{
    locale_t found = newlocale(LC_ALL_MASK, name, locale_t(nullptr));
    if (found) freelocale(found);
    return found != nullptr;
}

void preferPortugueseDates()
{
    // LC_ALL would hide LC_TIME: its value moves to LANG, which every other category still follows.
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty() && !all.startsWith("pt_BR")) {
        qputenv("LANG", all);
        qunsetenv("LC_ALL");
    }
    if (!qgetenv("LC_ALL").isEmpty()) return;
    if (!hasLocale("pt_BR.UTF-8")) {
        // The C library refuses every category when one names a locale the machine lacks, and
        // stays in "C": window titles with accents would reach the X server garbled in their
        // legacy name. It takes the host's locale now; the application's own start, refused,
        // leaves it so. Qt reads the variable itself for its dates.
        std::setlocale(LC_ALL, "");
    }
    qputenv("LC_TIME", "pt_BR.UTF-8");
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
