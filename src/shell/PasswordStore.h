#pragma once
// The password record (table CDSEN of CDSE.Mdb, one row under CODIGO "1": the main password,
// the modules' passwords and the access password), read afresh at every use and written by its
// register. Passwords are kept as PasswordRules.h says.

#include "platform/db/Record.h"

#include <optional>

namespace shell {

// CDSE.Mdb: one row (CODIGO "1") holding the main password and the modules' passwords.
const platform::db::TableSpec& passwordTable();

// The password row; nullopt when the file holds none. Throws DbError when it cannot be read.
std::optional<platform::db::Row> passwordRecord();

// What savePasswords() did.
enum class PasswordWrite { Missing, Locked, Saved };
// Writes, in one transaction, the new stored texts of `typed` (column -> stored text) and
// hashes the columns `kept` as stored when a password is found there in the clear. Nothing is
// written when the row is missing (Missing) or the register was not unlocked (Locked).
PasswordWrite savePasswords(bool unlocked, const platform::db::Row& typed, const QStringList& kept);

} // namespace shell
