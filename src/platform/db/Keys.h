#pragma once
// The keys the searches need (see KeyDef in Schema.h), as plain-SQL expressions that the
// file's triggers evaluate, and their C++ twins for the values a query binds.

#include <QDate>
#include <QString>
#include <utility>
#include <vector>

namespace platform::db {

// A key the searches need, kept in a column of its own beside the column it is read from:
// the file keeps it by plain-SQL triggers (so a row written by any SQLite client gets it), and
// opening a file whose keys are missing or were made by another definition derives them again.
//   Fold:  the text letter case and accents aside ("José" -> "JOSE"), column zkf_<col>
//   Date:  a stored dd/mm/yyyy date as "yyyymmdd" text, NULL when it is no date, column zkd_<col>
//   Cents: a stored amount as whole cents (integer), NULL when unreadable, column zkc_<col>
// Key columns never appear in the rows Database::query gives.
enum class KeyKind { Fold, Date, Cents };
struct KeyDef {
    QString file;
    QString table;
    QString column;
    KeyKind kind = KeyKind::Fold;
    bool indexed = true;   // an index on the key column alone
    QString keyColumn() const;
    // The plain-SQL expression that derives the key from `source` (a column reference).
    QString expression(const QString& source) const;
    // Names the triggers and the view after the definition, so that a file made under another
    // one is seen. The view (rowid as id, the key as k) holds the expression once; both triggers
    // read it, since a file's schema is parsed whenever the file is opened.
    QString triggerName(const QString& event) const;   // "ins" or "upd"
    QString viewName() const;
    QString indexName() const;
};

// Declares a key of a column; the table's own declaration is separate. declareFoldIndex() and
// declareSortIndex() (Schema.h) declare the fold key too.
bool declareKey(const QString& file, const QString& table, const QString& column, KeyKind kind, bool indexed = true);
// The fold key, indexed: serves the case- and accent-blind prefix search written with
// prefixCondition()/prefixBounds() (Database.h), equality with foldEquals(), and `ORDER BY zkf_<col>`.
bool declareFoldKey(const QString& file, const QString& table, const QString& column);
// The date key (indexed) and the cents key (not indexed unless asked: it serves sums).
bool declareDateKey(const QString& file, const QString& table, const QString& column);
bool declareCentsKey(const QString& file, const QString& table, const QString& column, bool indexed = false);
// Keys declared for a file.
std::vector<KeyDef> keysOf(const QString& file);
// The key columns of `column` ("A2" -> "zkf_A2", ...).
QString foldKeyColumn(const QString& column);
QString dateKeyColumn(const QString& column);
QString centsKeyColumn(const QString& column);
// True for the name of a key column (any kind).
bool isKeyColumn(const QString& name);
// Case- and accent-blind equality on the column's fold key: "zkf_A2 = ?", bound to foldKey(typed).
QString foldEquals(const QString& column);

// Each expression derives the key from `source`, a column reference ("NEW.\"A2\"").
// The fold key: accented Latin letters (either case, composed or not) become their plain
// capital, upper() takes ASCII to capitals: "Conceição" -> "CONCEICAO". Other text is kept.
QString foldKeyExpression(const QString& source);
// The date key: a date as storedDate() reads it, as "yyyymmdd" text; NULL when it is no date.
QString dateKeyExpression(const QString& source);
// The cents key: an amount as brMoney() reads it, as whole cents (integer); NULL when unreadable.
QString centsKeyExpression(const QString& source);

// A period of days as the ranges of the day, month and year keys that cover it: a table that
// keeps sums per day ("yyyymmdd"), month ("yyyymm") and year ("yyyy") adds a period from at
// most five ranges (the first month's days, its year's months, the whole years, the last year's
// months, the last month's days) whatever its length. Empty when `first` is after `last`.
struct CalendarRange {
    char span;      // 'd', 'm' or 'y'
    QString low;    // keys of that span, both included
    QString high;
};
std::vector<CalendarRange> calendarRanges(const QDate& first, const QDate& last);

// The fold key of a text, exactly as foldKeyExpression() gives it.
QString foldKey(const QString& text);
// The date key of a date ("20240105"); "" for an invalid date.
QString dateKey(const QDate& date);

// The letters the fold key takes apart: code point -> its plain capital ("" for a combining accent).
const std::vector<std::pair<char32_t, QString>>& foldedLetters();

} // namespace platform::db
