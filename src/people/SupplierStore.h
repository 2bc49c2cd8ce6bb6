#pragma once
// The supplier register's statements: suppliers (cli of FORNEX.MDB), their contact persons (CLI
// of FORNE2.Mdb) and the carrier list (cli of TRAN.mdb), read and written without any window.

#include "platform/db/Record.h"

#include <QList>
#include <optional>

namespace people::suppliers {

// Table cli of FORNEX.MDB.
const platform::db::TableSpec& table();
// Declares the three files' tables.
void declareTables();

// Every supplier, in the order stored.
platform::db::Rows all();
std::optional<platform::db::Row> byCode(const QString& code);
// The first stored supplier (in the order stored) whose name is `name`, letter case and accents aside.
std::optional<platform::db::Row> byName(const QString& name);
// The codes of every supplier, in code order (the navigation buttons).
QStringList codes();
// The supplier's contacts (columns A1 name, A2 e-mail, A3 birthday), in the order stored.
platform::db::Rows contacts(const QString& code);
// Every carrier that has a name (column A2).
platform::db::Rows carriers();

// Saves the supplier and replaces its contacts (each: name, e-mail, birthday) in one transaction
// and returns the code used: a new supplier whose code another copy took meanwhile gets the next
// one; a stored one is replaced.
QString save(const QString& code, const platform::db::Row& values, bool isNew, const QList<QStringList>& contacts);
// Deletes the supplier and its contacts in one transaction.
void remove(const QString& code);

} // namespace people::suppliers
