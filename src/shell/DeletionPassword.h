#pragma once
// Deletion passwords (the cash book's, the rent settlement's): each is a setting of its own in
// the program folder's settings file, kept as a salted hash like the module passwords. An
// agency sets its own by writing the password in the clear under the setting's key; it is read
// as the line holds it (see platform::rawSetting: commas, semicolons, quotes, accents and the
// blanks at either end are part of it). The program's start, a backup or the first check
// replaces it by its hash. The typed answer is upper-cased before it is compared.

#include <QString>

namespace shell {

// True when the setting holds a password (hashed or not yet hashed).
bool deletionPasswordIsSet(const QString& settingKey);
// True when `typed`, upper-cased, is the password of the setting. An empty answer, or a
// setting that holds none, never matches.
bool deletionPasswordMatches(const QString& settingKey, const QString& typed);
// Keeps `password` (upper-cased, hashed) as the setting's value; empty clears it.
void setDeletionPassword(const QString& settingKey, const QString& password);

// Each subsystem declares the settings that hold its deletion passwords when it registers.
void declareDeletionPassword(const QString& settingKey);
// Replaces each declared password still written in the clear by its hash, so that the clear
// text lasts no longer than until the next start or backup (never into a copy of the settings
// file). `file`: another settings file (a backup's copy); by default the program folder's.
// Returns how many were replaced.
int hashClearDeletionPasswords(const QString& file = QString());
// True when a declared password in `file` is still in the clear (its hash could not be written).
bool holdsClearDeletionPassword(const QString& file);

} // namespace shell
