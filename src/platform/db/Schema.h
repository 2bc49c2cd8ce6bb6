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

// A column that links each row to a row of another file by that row's key, a value no user
// edits (a row number), never by values a user may change. The program writes it with the row.
// A file whose table lacks the column gets it when it is opened, and in the same transaction
// the column is derived once for the rows already stored, by the rule the program followed
// before the link existed: `derive`, one statement run with the source file attached, in which
// "{source}" stands for the source file's schema name. A source file that does not exist yet
// holds no row to link to.
struct LinkDef {
    QString file;
    QString table;
    QString column;
    QString sourceFile;
    QString sourceTable;   // without it in the source file there is nothing to derive
    QString derive;
};

struct IndexDef {
    QString file;
    QString table;
    QStringList columns;
    // Terms written in SQL instead of plain columns (built-in functions only, columns quoted by
    // the declarer): "length(codigo)", "codigo". When given, `columns` is not used.
    QStringList terms{};
    // A partial index: only the rows this condition (plain SQL, built-in functions only) holds
    // for, so that a list of a few rows out of many reads from a small index of its own.
    QString where{};
    QString name() const;
};

// A table the file keeps from the rows of another by plain-SQL triggers (sums per day and
// month, counts per group), so that a total over the years reads a few rows, exact whoever
// writes the rows. Each row of the source has its share in the kept table: `share` adds the
// share of the row named {row} (NEW or OLD) taken {sign} times (1 or -1), typically an upsert.
// The triggers add NEW's share after an insert, take OLD's away before a delete, and on an
// update of a `watched` column take OLD's away before it and add NEW's after it: the share may
// be read from the row in the table (by {row}.rowid) as well as from {row}'s columns. A file that
// lacks the table, or holds one of another definition, gets it made (`create`, which may make
// views as well) and derived from the source's rows by `fill`. Key columns of the source
// (Keys.h) may be read and watched: a change of a key fires the update triggers like any other.
struct KeptDef {
    QString file;
    QString table;           // the kept table
    QString source;          // the table it is kept from
    QStringList create;      // statements that make the kept table (and its indexes)
    QStringList share;       // statements of a trigger's body, with {row} and {sign}
    QStringList fill;        // statements that fill the empty kept table from the source's rows
    QStringList watched;     // source columns whose change moves a row's share
    // Names the triggers after the definition, so that a file made under another one is seen.
    QString triggerName(const QString& event) const;   // "ins", "del", "old" (before an update) or "upd"
    // The share statements for one row and sign, as a trigger runs them.
    QString shareOf(const QString& row, int sign) const;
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
// An index on SQL terms (see IndexDef::terms).
bool declareIndexOn(const QString& file, const QString& table, const QStringList& terms);
// The same over the rows `where` holds for (see IndexDef::where).
bool declarePartialIndexOn(const QString& file, const QString& table, const QStringList& terms, const QString& where);
// Declares a drawn code column (see CodeDef). Rows written by any means raise the mark.
bool declareCode(const QString& file, const QString& table, const QString& column);
// Declares a kept table (see KeptDef).
bool declareKept(const KeptDef& def);
// Declares a link column (see LinkDef); the table's declaration names the column too.
bool declareLink(const LinkDef& link);
// Seed rows given in code rather than in seed/ (same JSON shape); used by tests and tools.
bool declareSeed(const QString& file, const QByteArray& json);

// Tables declared for a file (matched without regard to case).
std::vector<TableDef> tablesOf(const QString& file);
// Indexes declared for a file.
std::vector<IndexDef> indexesOf(const QString& file);
// Link columns declared for a file.
std::vector<LinkDef> linksOf(const QString& file);
// Code columns declared for a file.
std::vector<CodeDef> codesOf(const QString& file);
// Kept tables declared for a file.
std::vector<KeptDef> keptOf(const QString& file);
// Changes whenever a declaration is added or changed: what a file was found to hold is known
// for the declarations of one generation.
quint64 schemaGeneration();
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
