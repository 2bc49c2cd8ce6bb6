#include "platform/Settings.h"
#include "platform/db/Database.h"

#include <QSettings>

namespace platform {

QString settingsFile() { return db::programFile("Zavarov.ini"); }

QString setting(const QString& key, const QString& defaultValue)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    return s.value(key, defaultValue).toString();
}

void setSetting(const QString& key, const QString& value)
{
    QSettings s(settingsFile(), QSettings::IniFormat);
    s.setValue(key, value);
    s.sync();
}

} // namespace platform
