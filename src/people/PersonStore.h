#pragma once
// The person register's statements: table CADA of Cada.Mdb, read and written without any window.

#include "platform/db/Record.h"

#include <optional>

namespace people::persons {

// Table CADA, as the windows that read persons read it.
const platform::db::TableSpec& table();
// Declares the table and the indexes of the list's searches.
void declareTables();

// The code proposed for a new person.
QString nextCode();
// The listed columns (codigo, A2, A22, A23, A24) of every person; of those whose role (A1) is
// `role`, letter case and accents aside; of those whose `column` (A2 name, A22 or A23 phone)
// begins with `typed`, every character of it plain. In the order of the name's (or the searched
// column's) fold key.
platform::db::Rows all();
platform::db::Rows withRole(const QString& role);
platform::db::Rows withPrefix(const QString& column, const QString& typed);
std::optional<platform::db::Row> byCode(const QString& code);
// Saves the person in one transaction and returns the code used: a new person whose proposed
// code another copy took meanwhile gets the next one; a stored one is replaced.
QString save(const QString& code, const platform::db::Row& values, bool isNew);
void remove(const QString& code);

} // namespace people::persons
