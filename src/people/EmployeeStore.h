#pragma once
// The employee register's statements: table SALA of SALA.Mdb, read and written without any window.

#include "platform/db/Record.h"

#include <optional>

namespace people::employees {

// Table SALA, as every window that lists the staff reads it.
const platform::db::TableSpec& table();

// Declares the table and the index of the look-up by name.
void declareTables();

// The code proposed for a new employee.
QString nextCode();
// Code, name and status (X1, X2, X4) of every employee, in the order stored.
platform::db::Rows list();
// The first stored employee (in the order stored) whose name is `name`, letter case and accents aside.
std::optional<platform::db::Row> byName(const QString& name);
std::optional<platform::db::Row> byCode(const QString& code);
// Saves the employee in one transaction and returns the code used: a new employee whose proposed
// code another copy took meanwhile gets the next one; a stored one is replaced.
QString save(const QString& code, const platform::db::Row& values, bool isNew);
// Deletes the employee stored under `code`.
void remove(const QString& code);

} // namespace people::employees
