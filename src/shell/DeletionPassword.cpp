#include "shell/DeletionPassword.h"

#include "platform/Settings.h"
#include "shell/SENHA2.h"

#include <QRegularExpression>
#include <QStringList>

namespace shell {

namespace {

// A value in the form storedPassword() writes; anything else was written by hand.
bool isHashed(const QString& value)
{
    static const QRegularExpression form(QStringLiteral("^[0-9a-fA-F]{32}\\$[0-9a-fA-F]{64}$"));
    return form.match(value).hasMatch();
}

// The hash that replaces a password written in the clear; nullopt for a hash or an empty value.
std::optional<QString> hashOfClear(const QString&, const QString& value)
{
    if (value.isEmpty() || isHashed(value)) return std::nullopt;
    return storedPassword(value);
}

QStringList& declared()
{
    static QStringList keys;
    return keys;
}

} // namespace

void declareDeletionPassword(const QString& settingKey)
{
    if (!declared().contains(settingKey)) declared() << settingKey;
}

int hashClearDeletionPasswords(const QString& file)
{
    return platform::rewriteRawSettings(declared(), hashOfClear, file);
}

bool holdsClearDeletionPassword(const QString& file)
{
    for (const QString& key : declared())
        if (const QString value = platform::rawSetting(key, file).value_or(QString()); !value.isEmpty() && !isHashed(value))
            return true;
    return false;
}

namespace {

// The setting as its line holds it (see rawSetting): "" when none.
QString stored(const QString& settingKey) { return platform::rawSetting(settingKey).value_or(QString()); }

} // namespace

bool deletionPasswordIsSet(const QString& settingKey)
{
    return !stored(settingKey).isEmpty();
}

bool deletionPasswordMatches(const QString& settingKey, const QString& typed)
{
    QString value = stored(settingKey);
    if (value.isEmpty() || typed.isEmpty()) return false;
    if (!isHashed(value)) {
        // Written in the clear by the agency since the start: keep only its hash from now on.
        value = storedPassword(value);
        platform::rewriteRawSettings({settingKey}, hashOfClear);
    }
    return passwordMatches(value, typed);
}

void setDeletionPassword(const QString& settingKey, const QString& password)
{
    platform::setSetting(settingKey, storedPassword(password));
}

} // namespace shell
