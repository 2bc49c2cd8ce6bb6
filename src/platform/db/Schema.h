#pragma once
// Tables are declared once per subsystem; opening a file creates the tables it lacks (and the
// columns and indexes an existing table lacks). Lists that ship filled get their rows from
// seed/<file>.json (compiled in as resources) the moment their table is created.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace platform::db {

struct TableDef {
    QString file;        // database file name as the windows spell it, e.g. "IMO.Mdb"
    QString table;       // table name
    QStringList columns; // every column is TEXT
};

// A code column whose codes are drawn by nextCode(): the file keeps, beside the table, the
// highest code ever written into it, so that a deleted record's code is never drawn again.
struct CodeDef {
    QString file;
    QString table;
    QString column;
    QString triggerName(const QString& event) const;   // "ins" or "upd"
};

struct IndexDef {
    QString file;
    QString table;
    QStringList columns;
    QString name() const;
};

// Declares a table of a file. Safe to call from static initialisers; returns true so that
// `static const bool registered = declareTable(...)` works.
bool declareTable(const QString& file, const QString& table, const QStringList& columns);
// Declares a file whose connect password is the setting `settingKey` (default `defaultValue`).
bool declarePassword(const QString& file, const QString& settingKey, const QString& defaultValue);
// An index on plain columns (look-ups by code or key on large tables).
bool declareIndex(const QString& file, const QString& table, const QStringList& columns);
// Both declare the column's fold key, indexed (declareFoldKey, Keys.h): it serves the case- and
// accent-blind prefix search (prefixCondition), equality (foldEquals) and `ORDER BY zkf_<col>`.
bool declareFoldIndex(const QString& file, const QString& table, const QString& column);
bool declareSortIndex(const QString& file, const QString& table, const QString& column);
// Declares a drawn code column (see CodeDef). Rows written by any means raise the mark.
bool declareCode(const QString& file, const QString& table, const QString& column);
// Seed rows given in code rather than in seed/ (same JSON shape); used by tests and tools.
bool declareSeed(const QString& file, const QByteArray& json);

// Tables declared for a file (matched without regard to case).
std::vector<TableDef> tablesOf(const QString& file);
// Indexes declared for a file.
std::vector<IndexDef> indexesOf(const QString& file);
// Code columns declared for a file.
std::vector<CodeDef> codesOf(const QString& file);
// The table that keeps the highest code ever written per table and column.
inline constexpr auto kCodeMarks = "zav_codes";
// Statements that create the code-mark table and keep `def`'s mark, for a file that lacks them.
QStringList codeMarkSql(const CodeDef& def);
// Seed JSON of a file: declared in code, else seed/<file>.json; empty when none.
QByteArray seedOf(const QString& file);
// The connect password a file needs, from the settings file; a null QString when the file
// has none declared.
QString passwordOf(const QString& file);

} // namespace platform::db
