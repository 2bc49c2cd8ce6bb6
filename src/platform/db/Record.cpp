/*
 * Builds and runs the SQL that reads and writes records from a TableSpec, so a register states its
 * table once and writes no statements of its own. Column names pass through the spec, which throws
 * on an undeclared one, and are quoted; values travel as bound parameters in the same order as
 * their placeholders. The overloads that take a Database work on the caller's connection and leave
 * the transaction to the caller, while those that take only a spec open the file and delegate to
 * them. Saving first settles whether the code is stored, then lets the mode choose between insert,
 * update and refusal.
 */
#include "platform/db/Record.h"

#include "platform/Collate.h"
#include "platform/Texts.h"
#include "platform/db/Keys.h"
#include "platform/db/Schema.h"

#include <sqlite3.h>

namespace platform::db {

namespace {

// Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b". The parameter is a
// copy because replace works in place.
QString ident(QString name) { return '"' + name.replace('"', "\"\"") + '"'; }

// The declared spelling of a column, or a slip that throws.
QString declared(const TableSpec& t, const QString& column)
{
    // Returning the spec's own spelling means that statements carry declared names, whatever case
    // the caller used.
    for (const QString& c : t.columns)
        if (c.compare(column, Qt::CaseInsensitive) == 0) return c;
    throw DbError(DbError::Failed, QString("%1: a tabela %2 não tem a coluna %3").arg(t.file, t.table, column), t.file);
}

bool isKey(const TableSpec& t, const QString& column) { return column.compare(t.key, Qt::CaseInsensitive) == 0; }

// The declared names of `values`' columns, quoted, and their values; the key left out unless
// `withKey`.
std::pair<QStringList, Params> declaredColumns(const TableSpec& t, const Row& values, bool withKey)
{
    // Both lists grow together, so the n-th name belongs to the n-th parameter; a column skipped
    // in one must be skipped in the other.
    QStringList names;
    Params params;
    for (int i = 0; i < values.size(); ++i) {
        const QString& n = values.names().at(i);
        if (!withKey && isKey(t, n)) continue;
        names << ident(declared(t, n));
        params.push_back(values.at(i));
    }
    return {names, params};
}

// Updates the row of `table` (the table's name as written in the statement) whose `where` column
// holds `at`; nothing when `values` holds no column but the key.
int update(Database& db, const TableSpec& t, const QString& table, const QString& where, const Row& values,
           const Value& at)
{
    // The key is left out, so an update cannot give a record another code.
    auto [names, params] = declaredColumns(t, values, false);
    // UPDATE with an empty SET list is not valid SQL, so no statement is run.
    if (names.isEmpty()) return 0;
    QStringList sets;
    for (const QString& n : names) sets << n + " = ?";
    // The WHERE placeholder comes last in the statement, so its value must be pushed after the
    // column values.
    params.push_back(at);
    // The three texts go in through a single arg call, so a percent sign inside a name is not
    // taken for a place marker.
    return db.exec(QString("UPDATE %1 SET %2 WHERE %3 = ?").arg(table, sets.join(", "), where), params);
}

} // namespace

// This fills the schema registry and touches no file. The code mark is declared just for tables
// that draw codes, that is with a keyWidth above 0.
bool TableSpec::declare() const
{
    declareTable(file, table, columns);
    if (keyWidth > 0) declareCode(file, table, key);
    // A record is loaded, checked and saved by its key: on an index.
    if (!key.isEmpty()) declareIndex(file, table, {key});
    return true;
}

QStringList TableSpec::dataColumns() const
{
    QStringList out;
    for (const QString& c : columns)
        if (!isKey(*this, c)) out << c;
    return out;
}

QStringList columnRange(const QString& prefix, int first, int last)
{
    // A first above last gives an empty list.
    QStringList out;
    for (int i = first; i <= last; ++i) out << prefix + QString::number(i);
    return out;
}

bool recordExists(const Database& db, const TableSpec& t, const QString& code)
{
    return db.first(QString("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(ident(t.table), ident(t.key)), {code})
        .has_value();
}

std::optional<Row> loadRecord(const Database& db, const TableSpec& t, const QString& code)
{
    // When a code is held twice, the row with the lowest rowid is returned, so repeated loads
    // agree.
    return db.first(QString("SELECT * FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1").arg(ident(t.table), ident(t.key)),
                    {code});
}

// There is no limit to one row: duplicates under the code all go, and the result can be above 1.
int deleteRecord(Database& db, const TableSpec& t, const QString& code)
{
    return db.exec(QString("DELETE FROM %1 WHERE %2 = ?").arg(ident(t.table), ident(t.key)), {code});
}

QStringList readOptionList(const QString& file, const QString& table, const QString& column)
{
    auto db = Database::open(file, passwordOf(file));
    // A column with a fold key comes in its order (its index), nearly in Portuguese order.
    bool folded = false;
    // Only an indexed fold key on this very column allows the ordered query; otherwise the rows
    // come unordered and are sorted from scratch below.
    for (const KeyDef& k : keysOf(file))
        folded = folded || (k.kind == KeyKind::Fold && k.indexed && k.table.compare(table, Qt::CaseInsensitive) == 0 &&
                            k.column.compare(column, Qt::CaseInsensitive) == 0);
    QStringList items;
    for (const auto& r : db.query(QString("SELECT %1 FROM %2").arg(ident(column), ident(table)) +
                                  (folded ? QString(" ORDER BY %1, rowid").arg(ident(foldKeyColumn(column))) : QString())))
        items << r.at(0).value_or(QString());
    // The first routine is for input already in fold-key order, so it must be chosen by the same
    // flag that added the ORDER BY.
    return folded ? platform::sortedFoldOrderedPt(items) : platform::sortedPt(items);
}

QString nextCode(const Database& db, const TableSpec& t) { return db.nextCode(t.table, t.key, t.keyWidth); }

void forgetIssuedCodes(Database& db, const TableSpec& t)
{
    // Without the marks table no code has been recorded, and the DELETE would fail.
    if (!db.hasTable(kCodeMarks)) return;
    // codeMarkSql stores both names in lower case, hence lower() on the parameters.
    db.exec(QString("DELETE FROM %1 WHERE tbl = lower(?) AND col = lower(?)").arg(kCodeMarks), {t.table, t.key});
}

// Run this inside a transaction: between the DROP and the last loop the file lacks its delete
// triggers, and a failure there must be rolled back as a whole.
int deleteAllRows(Database& db, const TableSpec& t)
{
    std::vector<KeptDef> kept;
    // A kept table that is declared but does not exist in this file yet is skipped, since its
    // statements would fail.
    for (const KeptDef& k : keptOf(t.file))
        if (k.source.compare(t.table, Qt::CaseInsensitive) == 0 && db.hasTable(k.table)) kept.push_back(k);
    // Without the delete trigger, the rows go at once; the trigger is put back, unchanged.
    std::vector<std::pair<QString, QString>> triggers;
    // The trigger's text is read before the drop because sqlite_master loses it with the trigger.
    // A trigger that is absent is not created here.
    for (const KeptDef& k : kept)
        if (const auto sql = db.first("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?",
                                      {k.triggerName("del")})) {
            triggers.emplace_back(k.triggerName("del"), sql->text("sql"));
            db.exec("DROP TRIGGER " + ident(k.triggerName("del")));
        }
    const int n = db.exec("DELETE FROM " + ident(t.table));
    // The fill statements must run after the source is emptied, or they would derive the old rows
    // again.
    for (const KeptDef& k : kept) {
        db.exec("DELETE FROM " + ident(k.table));
        for (const QString& sql : k.fill) db.exec(sql);
    }
    for (const auto& [name, sql] : triggers) db.exec(sql);
    return n;
}

int updateRecord(Database& db, const TableSpec& t, const QString& code, const Row& values)
{
    return update(db, t, ident(t.table), ident(t.key), values, code);
}

// The rowid is handed over as decimal text; SQLite's integer affinity for rowid makes the
// comparison numeric.
int updateRow(Database& db, const TableSpec& t, qint64 rowid, const Row& values)
{
    return update(db, t, ident(t.table), "rowid", values, QString::number(rowid));
}

// Unlike saveRecord, this writes the key as given and draws no code.
qint64 insertRow(Database& db, const TableSpec& t, const Row& values)
{
    const auto [names, params] = declaredColumns(t, values, true);
    // An INSERT with an empty column list is not valid SQL, so a row without values needs its own
    // form.
    if (names.isEmpty())
        db.exec(QString("INSERT INTO %1 DEFAULT VALUES").arg(ident(t.table)));
    else
        db.exec(QString("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(ident(t.table), names.join(", "), QStringList(int(params.size()), "?").join(", ")),
                params);
    // SQLite keeps this value per connection, so it must be read before another insert. Inserts
    // made by triggers do not disturb it, as SQLite restores it when the trigger ends.
    return sqlite3_last_insert_rowid(db.handle());
}

QString saveRecord(Database& db, const TableSpec& t, const QString& code, const Row& values, SaveMode mode,
                   const QString& refusal, const QString& schema)
{
    // The prefix matters when attached files hold tables of the same name; the lookup, the draw
    // and the write must all address the same one.
    const QString table = schema.isEmpty() ? ident(t.table) : ident(schema) + '.' + ident(t.table);

    QString used = code;
    // An empty code is not looked up and counts as not stored.
    const bool stored = !used.isEmpty()
        && db.first(QString("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(table, ident(t.key)), {used}).has_value();
    bool insert = !stored;
    switch (mode) {
    // If "0007" is stored, the code is cleared and a new one is drawn below; if it is free, the
    // insert uses "0007" itself.
    case SaveMode::DrawNewWhenTaken:
        if (stored) used.clear();
        insert = true;
        break;
    // An empty code passes this check and is drawn below.
    case SaveMode::RefuseTaken:
        if (stored) throw Refused(refusal);
        break;
    // Past this check the record exists, so insert is false and the update branch follows.
    case SaveMode::UpdateOnly:
        if (!stored) throw Refused(refusal.isEmpty() ? texts::notFound : refusal);
        break;
    case SaveMode::Replace: break;
    }
    // With a keyWidth of 0 nothing is drawn and the code is written as it came.
    if (insert && used.isEmpty() && t.keyWidth > 0)
        used = db.nextCode((schema.isEmpty() ? QString() : schema + '.') + t.table, t.key, t.keyWidth);

    if (insert) {
        // The key column is put in front with the code settled above. Leaving out the one in the
        // values avoids naming the column twice and overruling that code.
        const auto [names, params] = declaredColumns(t, values, false);
        QStringList cols{ident(t.key)};
        Params p{used};
        cols << names;
        p.insert(p.end(), params.begin(), params.end());
        db.exec(QString("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, cols.join(", "), QStringList(int(p.size()), "?").join(", ")),
                p);
    } else {
        update(db, t, table, ident(t.key), values, used);
    }
    return used;
}

std::optional<Row> loadRecord(const TableSpec& table, const QString& code)
{
    return loadRecord(Database::open(table.file), table, code);
}

QString saveRecord(const TableSpec& table, const QString& code, const Row& values, SaveMode mode)
{
    auto db = Database::open(table.file);
    // The transaction opens before the lookup and the draw, so both belong to the same unit as the
    // write. When saveRecord throws, the commit is not reached.
    auto tx = db.transaction();
    const QString saved = saveRecord(db, table, code, values, mode);
    tx.commit();
    return saved;
}

int deleteRecord(const TableSpec& table, const QString& code)
{
    auto db = Database::open(table.file);
    return deleteRecord(db, table, code);
}

// Nothing is written, so the code is not reserved: another save can take it before this caller
// does.
QString nextCode(const TableSpec& table) { return nextCode(Database::open(table.file), table); }

} // namespace platform::db
