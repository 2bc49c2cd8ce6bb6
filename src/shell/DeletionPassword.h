#pragma once
// Deletion passwords (the cash book's, the rent settlement's): each is a setting of its own in
// the program folder's settings file, kept as a salted hash like the module passwords. An
// agency sets its own by writing the password in the clear under the setting's key; the first
// check replaces it by its hash. The typed answer is upper-cased before it is compared.

#include <QString>

namespace shell {

// True when the setting holds a password (hashed or not yet hashed).
bool deletionPasswordIsSet(const QString& settingKey);
// True when `typed`, upper-cased, is the password of the setting. An empty answer, or a
// setting that holds none, never matches.
bool deletionPasswordMatches(const QString& settingKey, const QString& typed);
// Keeps `password` (upper-cased, hashed) as the setting's value; empty clears it.
void setDeletionPassword(const QString& settingKey, const QString& password);

} // namespace shell
