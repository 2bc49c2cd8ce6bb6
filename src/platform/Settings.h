#pragma once
// Values built into the program (web addresses, passwords of files, the deletion password)
// live in the program folder's settings file, Zavarov.ini, with the given defaults.

#include <QString>

namespace platform {

QString setting(const QString& key, const QString& defaultValue);
void setSetting(const QString& key, const QString& value);
QString settingsFile();

} // namespace platform
