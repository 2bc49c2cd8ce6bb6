#pragma once
// How passwords are kept in the password record: never in the clear. A column holds "" for
// "no password", or "salt$hash" (hex), PBKDF2-SHA256 of the upper-cased text with a random salt.

#include "platform/Row.h"

#include <QString>

namespace shell {

// The text to store for a typed password: "" stays "" (no password), anything else is
// upper-cased and hashed with a fresh salt.
QString storedPassword(const QString& typed);
// Whether a stored text is a salted hash (rather than "" or a password left in the clear).
bool isPasswordHash(const QString& stored);
// Whether a typed password matches a stored one (typed text upper-cased, never trimmed).
// A column without a value never matches; "" matches only the empty text.
bool passwordMatches(const platform::db::Value& stored, const QString& typed);

} // namespace shell
