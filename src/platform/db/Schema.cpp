/*
 * Keeps an in-memory registry of what each database file should contain, and turns its definitions
 * into names and SQL. Declarations add an entry, merge into it or replace it, and a real change
 * moves a generation counter, while repeating one leaves the counter alone. Lookups compare file
 * names without regard to case and hand out copies. Key and kept definitions carry a hash of their
 * content in their trigger names, so a changed definition asks for a new name and the old objects
 * in a file can be told apart. No database is opened here; the SQL is returned as text for others
 * to run.
 */
#include "platform/db/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/Settings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <atomic>
#include <map>

namespace platform::db {

namespace {

// The vectors keep the order of declaration and are searched with same(). The maps are keyed by
// the upper-cased file name, so each access to them has to upper-case it too.
struct Registry {
    std::vector<TableDef> tables;
    std::vector<IndexDef> indexes;
    std::vector<CodeDef> codes;
    std::vector<KeyDef> keys;
    std::vector<LinkDef> links;
    std::map<QString, std::pair<QString, QString>> passwords; // upper-cased file -> (setting, default)
    std::map<QString, QByteArray> seeds;                      // upper-cased file -> JSON
    std::vector<KeptDef> kept;
};

// Counting starts at 1, so a reader can hold 0 to mean that it has seen no schema yet.
std::atomic<quint64> g_generation{1};

// Being built on first use, the registry is ready for declarations made by static initialisers,
// whatever order the source files are initialised in.
Registry& writable()
{
    static Registry r;
    return r;
}

const Registry& registry() { return writable(); }

// The registry for a declaration that changes it.
Registry& changing()
{
    // Each call counts as a change, so callers first make sure that there is one. Plain reads go
    // through registry().
    ++g_generation;
    return writable();
}

bool same(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The declarations of one kind that concern a file.
template <class Def>
std::vector<Def> ofFile(const std::vector<Def>& all, const QString& file)
{
    std::vector<Def> out;
    for (const Def& d : all)
        if (same(d.file, file)) out.push_back(d);
    return out;
}

// Two indexes are the same when file and derived name agree, so the name decides what counts as a
// duplicate, and the first declaration stays.
bool addIndex(IndexDef def)
{
    for (const auto& i : registry().indexes)
        if (same(i.file, def.file) && same(i.name(), def.name())) return true;
    changing().indexes.push_back(std::move(def));
    return true;
}

} // namespace

// Table SALA with column X1 gives zav_idx_sala_x1. When terms are present they replace the columns
// in the name.
QString IndexDef::name() const
{
    QString n = "zav_idx_" + table;
    for (const auto& c : terms.isEmpty() ? columns : terms) n += '_' + c;
    if (!where.isEmpty()) n += "_where_" + where;
    // Terms written in SQL name the index by their letters and digits alone.
    for (QChar& c : n)
        if (!c.isLetterOrNumber() && c != '_') c = '_';
    return n.toLower();
}

QString KeyDef::keyColumn() const
{
    switch (kind) {
    case KeyKind::Fold: return foldKeyColumn(column);
    case KeyKind::Date: return dateKeyColumn(column);
    case KeyKind::Cents: return centsKeyColumn(column);
    }
    return {};
}

// The source is a piece of SQL standing for the value, such as a column reference; it is placed in
// the expression as text.
QString KeyDef::expression(const QString& source) const
{
    switch (kind) {
    case KeyKind::Fold: return foldKeyExpression(source);
    case KeyKind::Date: return dateKeyExpression(source);
    case KeyKind::Cents: return centsKeyExpression(source);
    }
    return {};
}

namespace {

// The definition's fingerprint: a file whose triggers and view carry another one has stale keys.
// One per kind (the expression does not depend on the column), worked out once. The form of the
// triggers counts too: the expression now lives in the view alone.
const QString& keyPrint(KeyKind kind)
{
    // A new KeyKind must be added to this list, as at() below throws for a kind that is missing.
    // The "view:" prefix is part of the hash: altering it renames the triggers and views of every
    // kind.
    static const auto prints = [] {
        std::map<KeyKind, QString> out;
        for (const KeyKind k : {KeyKind::Fold, KeyKind::Date, KeyKind::Cents})
            out[k] = QString::fromLatin1(
                QCryptographicHash::hash("view:" + KeyDef{{}, {}, {}, k}.expression("x").toUtf8(), QCryptographicHash::Sha1)
                    .toHex()
                    .left(8));
        return out;
    }();
    return prints.at(kind);
}

} // namespace

// A fold key on SALA.X2 with event "ins" gives zk_sala_zkf_x2_ins_ followed by eight hex digits. A
// changed expression changes those digits, so the trigger is looked for under a new name.
QString KeyDef::triggerName(const QString& event) const
{
    return QString("zk_%1_%2_%3_%4").arg(table, keyColumn(), event, keyPrint(kind)).toLower();
}

QString KeyDef::viewName() const
{
    return QString("zkv_%1_%2_%3").arg(table, keyColumn(), keyPrint(kind)).toLower();
}

// No fingerprint here: the index keeps its name when the expression changes.
QString KeyDef::indexName() const { return QString("zk_%1_%2").arg(table, keyColumn()).toLower(); }

QString foldKeyColumn(const QString& column) { return "zkf_" + column; }
QString dateKeyColumn(const QString& column) { return "zkd_" + column; }
QString centsKeyColumn(const QString& column) { return "zkc_" + column; }

// The length is tested first, so positions 2 and 3 exist when read. "zkf_X1" passes, while the
// bare prefix "zkf_" is too short.
bool isKeyColumn(const QString& name)
{
    return name.size() > 4 && name[3] == '_' && name.startsWith("zk", Qt::CaseInsensitive)
        && QString("fdcFDC").contains(name[2]);
}

// File, table, column and kind identify a key, so one column can carry a fold key and a date key
// side by side.
bool declareKey(const QString& file, const QString& table, const QString& column, KeyKind kind, bool indexed)
{
    for (size_t i = 0; i < registry().keys.size(); ++i) {
        const KeyDef& k = registry().keys[i];
        if (same(k.file, file) && same(k.table, table) && same(k.column, column) && k.kind == kind) {
            // The index flag can be switched on by a later declaration but not off, so the result
            // does not depend on the order in which two callers declare the key.
            if (indexed && !k.indexed) changing().keys[i].indexed = true;
            return true;
        }
    }
    changing().keys.push_back({file, table, column, kind, indexed});
    return true;
}

bool declareFoldKey(const QString& file, const QString& table, const QString& column)
{
    return declareKey(file, table, column, KeyKind::Fold);
}

// Both serve through the fold key now: the stored schema calls no function of the program.
bool declareFoldIndex(const QString& file, const QString& table, const QString& column)
{
    return declareFoldKey(file, table, column);
}

// Declaring a fold index and a sort index on the same column therefore yields a single key.
bool declareSortIndex(const QString& file, const QString& table, const QString& column)
{
    return declareFoldKey(file, table, column);
}

bool declareDateKey(const QString& file, const QString& table, const QString& column)
{
    return declareKey(file, table, column, KeyKind::Date);
}

bool declareCentsKey(const QString& file, const QString& table, const QString& column, bool indexed)
{
    return declareKey(file, table, column, KeyKind::Cents, indexed);
}

std::vector<KeyDef> keysOf(const QString& file) { return ofFile(registry().keys, file); }

// For SALA.X1 and "ins" the name is zav_mark_sala_x1_ins. It carries no fingerprint, and the
// triggers are created with IF NOT EXISTS, so running the statements again leaves an existing
// trigger with the body it has.
QString CodeDef::triggerName(const QString& event) const
{
    return QString("zav_mark_%1_%2_%3").arg(table, column, event).toLower();
}

bool declareCode(const QString& file, const QString& table, const QString& column)
{
    for (const auto& c : registry().codes)
        if (same(c.file, file) && same(c.table, table) && same(c.column, column)) return true;
    changing().codes.push_back({file, table, column});
    return true;
}

// File, table and column identify a link, and the latest declaration wins.
bool declareLink(const LinkDef& link)
{
    // Names are compared without regard to case, but the derivation must match exactly.
    const auto sameDef = [](const LinkDef& a, const LinkDef& b) {
        return same(a.sourceFile, b.sourceFile) && same(a.sourceTable, b.sourceTable) && a.derive == b.derive;
    };
    const auto& links = registry().links;
    for (size_t i = 0; i < links.size(); ++i)
        if (same(links[i].file, link.file) && same(links[i].table, link.table) && same(links[i].column, link.column)) {
            if (!sameDef(links[i], link)) changing().links[i] = link;
            return true;
        }
    changing().links.push_back(link);
    return true;
}

std::vector<LinkDef> linksOf(const QString& file) { return ofFile(registry().links, file); }

std::vector<CodeDef> codesOf(const QString& file) { return ofFile(registry().codes, file); }

// The statements must run in the order returned: the table first, then the rows already stored,
// then the triggers. No trigger watches deletes, which is why the mark outlives a deleted record.
QStringList codeMarkSql(const CodeDef& def)
{
    // Plain SQL only (no function of ours), so the file stays usable by any SQLite client.
    const auto literal = [](QString n) { return '\'' + n.toLower().replace('\'', "''") + '\''; };
    const QString col = quoteIdentifier(def.column), tbl = quoteIdentifier(def.table);
    const QString key = QString("tbl = %1 AND col = %2").arg(literal(def.table), literal(def.column));
    // The INSERT makes sure that a row exists for the UPDATE, and MAX keeps the mark from falling:
    // with high at 12, storing 0007 leaves 12 and storing 0015 raises it to 15.
    const QString raise = QString("INSERT OR IGNORE INTO %1 (tbl, col, high) VALUES (%2, %3, 0); "
                                  "UPDATE %1 SET high = MAX(high, CAST(NEW.%4 AS INTEGER)) WHERE %5;")
                              .arg(kCodeMarks, literal(def.table), literal(def.column), col, key);
    // The pattern finds a character that is not a digit, so its negation accepts 0012 and rejects
    // A12. An empty text has no such character either and needs its own test; a NULL makes the
    // condition unknown, and the trigger does not fire.
    const QString digits = QString("NEW.%1 NOT GLOB '*[^0-9]*' AND NEW.%1 <> ''").arg(col);
    // In the second statement COALESCE gives 0 for a table without numeric codes, and OR IGNORE
    // leaves a mark already recorded untouched.
    return {
        QString("CREATE TABLE IF NOT EXISTS %1 (tbl TEXT NOT NULL, col TEXT NOT NULL, high INTEGER NOT NULL, "
                "PRIMARY KEY (tbl, col))").arg(kCodeMarks),
        // The rows already stored count as issued.
        QString("INSERT OR IGNORE INTO %1 (tbl, col, high) SELECT %2, %3, COALESCE(MAX(CAST(%4 AS INTEGER)), 0) "
                "FROM %5 WHERE %4 NOT GLOB '*[^0-9]*' AND %4 <> ''")
            .arg(kCodeMarks, literal(def.table), literal(def.column), col, tbl),
        QString("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 WHEN %3 BEGIN %4 END")
            .arg(quoteIdentifier(def.triggerName("ins")), tbl, digits, raise),
        QString("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE OF %2 ON %3 WHEN %4 BEGIN %5 END")
            .arg(quoteIdentifier(def.triggerName("upd")), col, tbl, digits, raise),
    };
}

// Several callers can declare parts of one table and the columns are united: X1, X2 followed by
// x2, X3 gives X1, X2, X3, in the spelling first declared.
bool declareTable(const QString& file, const QString& table, const QStringList& columns)
{
    for (size_t i = 0; i < registry().tables.size(); ++i) {
        const TableDef& t = registry().tables[i];
        if (same(t.file, file) && same(t.table, table)) {
            // The reference t sees each column as it is appended, so a name repeated in the new
            // list is added once.
            for (const auto& c : columns)
                if (!t.columns.contains(c, Qt::CaseInsensitive)) changing().tables[i].columns << c;
            return true;
        }
    }
    changing().tables.push_back({file, table, columns});
    return true;
}

// What is kept is the setting's key and a default, not the password in force; passwordOf reads the
// setting when asked.
bool declarePassword(const QString& file, const QString& settingKey, const QString& defaultValue)
{
    const auto it = registry().passwords.find(file.toUpper());
    if (it == registry().passwords.end() || it->second != std::pair{settingKey, defaultValue})
        changing().passwords[file.toUpper()] = {settingKey, defaultValue};
    return true;
}

bool declareIndex(const QString& file, const QString& table, const QStringList& columns)
{
    return addIndex({file, table, columns});
}

// The columns stay empty here, so the name is formed from the terms.
bool declareIndexOn(const QString& file, const QString& table, const QStringList& terms)
{
    return addIndex({file, table, {}, terms});
}

// The condition becomes part of the name, so a partial index and a full one on the same terms can
// stand side by side.
bool declarePartialIndexOn(const QString& file, const QString& table, const QStringList& terms, const QString& where)
{
    return addIndex({file, table, {}, terms, where});
}

// A later, different seed replaces the earlier one. The comparison is on raw bytes, so a change in
// spacing alone counts as a change.
bool declareSeed(const QString& file, const QByteArray& json)
{
    const auto it = registry().seeds.find(file.toUpper());
    if (it == registry().seeds.end() || it->second != json) changing().seeds[file.toUpper()] = json;
    return true;
}

// The event stays outside the hash, so the triggers of one definition share a fingerprint. Editing
// any of the hashed texts, even their case, gives all of them new names.
QString KeptDef::triggerName(const QString& event) const
{
    // The definition's fingerprint: every statement and watched column.
    const QByteArray all = (QStringList{table, source} + create + share + fill + watched).join('\n').toUtf8();
    const QString print = QString::fromLatin1(QCryptographicHash::hash(all, QCryptographicHash::Sha1).toHex().left(8));
    return QString("zkk_%1_%2_%3").arg(table, event, print).toLower();
}

// With row "OLD" and sign -1, the text "n = n + {sign} WHERE id = {row}.id" becomes "n = n + -1
// WHERE id = OLD.id". One template can thus both add a row's share and take it away.
QString KeptDef::shareOf(const QString& row, int sign) const
{
    QStringList out;
    for (QString s : share) {
        s.replace("{row}", row).replace("{sign}", QString::number(sign));
        // Each statement must end in a semicolon because they are joined into one run of SQL; one
        // that already has it gets no second.
        out << s.trimmed() + (s.trimmed().endsWith(';') ? "" : ";");
    }
    return out.join(' ');
}

bool declareKept(const KeptDef& def)
{
    for (size_t i = 0; i < registry().kept.size(); ++i) {
        const KeptDef& k = registry().kept[i];
        if (same(k.file, def.file) && same(k.table, def.table)) {
            // Comparing a single trigger name is enough, since its fingerprint covers the tables,
            // the statements and the watched columns.
            if (k.triggerName("ins") != def.triggerName("ins")) changing().kept[i] = def;
            return true;
        }
    }
    changing().kept.push_back(def);
    return true;
}

std::vector<KeptDef> keptOf(const QString& file) { return ofFile(registry().kept, file); }

// A caller that remembers this number can tell, by comparing, whether the declarations have
// changed since.
quint64 schemaGeneration() { return g_generation; }

std::vector<TableDef> tablesOf(const QString& file) { return ofFile(registry().tables, file); }

std::vector<IndexDef> indexesOf(const QString& file) { return ofFile(registry().indexes, file); }

// A declared seed takes precedence over the one built into the program's resources.
QByteArray seedOf(const QString& file)
{
    const auto& s = registry().seeds;
    if (const auto it = s.find(file.toUpper()); it != s.end()) return it->second;
    const QDir dir(":/seed");
    // Resource paths are case-sensitive, so the folder is listed and compared: "SALA.Mdb" finds an
    // entry named sala.mdb.json.
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (same(entry, file + ".json")) {
            QFile f(dir.filePath(entry));
            if (f.open(QIODevice::ReadOnly)) return f.readAll();
        }
    }
    // Without a seed, or when the resource cannot be opened, the result is empty.
    return {};
}

// A null result means that no password was declared for the file; a declared one comes back
// non-null even when its setting is null, so callers can tell the two apart.
QString passwordOf(const QString& file)
{
    const auto& p = registry().passwords;
    const auto it = p.find(file.toUpper());
    if (it == p.end()) return QString();
    const QString value = platform::setting(it->second.first, it->second.second);
    return value.isNull() ? QString("") : value;
}

} // namespace platform::db
