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

int hashClearDeletionPasswords()
{
    int hashed = 0;
    for (const QString& key : declared()) {
        const QString stored = platform::setting(key, QString());
        if (stored.isEmpty() || isHashed(stored)) continue;
        platform::setSetting(key, storedPassword(stored));
        ++hashed;
    }
    return hashed;
}

bool deletionPasswordIsSet(const QString& settingKey)
{
    return !platform::setting(settingKey, QString()).isEmpty();
}

bool deletionPasswordMatches(const QString& settingKey, const QString& typed)
{
    QString stored = platform::setting(settingKey, QString());
    if (stored.isEmpty() || typed.isEmpty()) return false;
    if (!isHashed(stored)) {
        // Written in the clear by the agency: keep only its hash from now on.
        stored = storedPassword(stored);
        platform::setSetting(settingKey, stored);
    }
    return passwordMatches(stored, typed);
}

void setDeletionPassword(const QString& settingKey, const QString& password)
{
    platform::setSetting(settingKey, storedPassword(password));
}

} // namespace shell
