#pragma once
// Values built into the program (web addresses, passwords of files, the deletion password)
// live in the program folder's settings file, Zavarov.ini, with the given defaults.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {

QString setting(const QString& key, const QString& defaultValue);
void setSetting(const QString& key, const QString& value);
QString settingsFile();

// A value an agency writes by hand, read exactly as its line holds it: every character after the
// first "=" up to the end of the line, blanks, commas, semicolons, equals signs and quotes
// included (QSettings would read a comma as a list, ";" as the start of a comment and take the
// blanks at either end away). `key` is "Section/Name"; section and name are matched without
// regard to case, as the settings file is on the agency's desktop. The file is read as UTF-8, or
// as Latin-1 when it is no UTF-8 (an editor of the desktop may save it so). nullopt when no line
// holds the key; where several do, the last. `file` defaults to the settings file.
std::optional<QString> rawSetting(const QString& key, const QString& file = QString());
// Rewrites the value of each line that holds one of `keys` for which `change` (given the key and
// the value as rawSetting reads it) returns a new value; every other line stays as it was. Done
// under the lock QSettings takes, and written whole or not at all. Returns how many lines changed.
int rewriteRawSettings(const QStringList& keys,
                       const std::function<std::optional<QString>(const QString& key, const QString& value)>& change,
                       const QString& file = QString());

} // namespace platform
