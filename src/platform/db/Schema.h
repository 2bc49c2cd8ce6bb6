#pragma once
// Tables are declared once per subsystem; opening a file creates the tables it lacks.
// Lists that ship filled get their rows from seed/<file>.json (compiled in as resources)
// the moment their table is created.

#include <QString>
#include <QStringList>
#include <vector>

namespace platform::db {

struct TableDef {
    QString file;        // database file name as the windows spell it, e.g. "IMO.Mdb"
    QString table;       // table name
    QStringList columns; // every column is TEXT
};

// Declares a table of a file. Safe to call from static initialisers; returns true so that
// `static const bool registered = declareTable(...)` works.
bool declareTable(const QString& file, const QString& table, const QStringList& columns);
// Declares a file whose connect password is the setting `settingKey` (default `defaultValue`).
bool declarePassword(const QString& file, const QString& settingKey, const QString& defaultValue);

// Tables declared for a file (matched without regard to case).
std::vector<TableDef> tablesOf(const QString& file);
// The connect password a file needs ("" when none).
QString passwordOf(const QString& file);
// Every declared file name.
QStringList declaredFiles();

} // namespace platform::db
