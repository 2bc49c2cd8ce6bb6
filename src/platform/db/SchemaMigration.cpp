// Making a file's schema what the registry declares, one step at a time, and remembering the
// files found complete.
#include "platform/db/Connection.h"
#include "platform/db/Keys.h"
#include "platform/db/Schema.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <map>
#include <mutex>

namespace platform::db {

using detail::kConnectTable;

namespace {

// While a file's schema is examined or made, its statements are no operation's: not watched.
thread_local int t_schemaWork = 0;

// While a link's source file is opened to derive the link, that file's own links wait for
// another open (two files linked to each other would open each other for ever).
thread_local int t_linking = 0;

Value seedValue(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined: return std::nullopt;
    case QJsonValue::String: return v.toString();
    case QJsonValue::Bool: return QString(v.toBool() ? "True" : "False");
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (d == double(qint64(d))) return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    default: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    }
}

// What a file holds now: tables (upper-cased) with their columns, and index names (lower-cased).
struct FileState {
    std::map<QString, QSet<QString>> columns;
    QSet<QString> indexes;           // indexes and triggers
    QStringList calling;             // indexes, triggers and views that call a function of the program
    bool hasTable(const QString& t) const { return columns.count(t.toUpper()) > 0; }
    bool hasColumn(const QString& t, const QString& c) const
    {
        const auto it = columns.find(t.toUpper());
        return it != columns.end() && it->second.contains(c.toUpper());
    }
};

// Schema text that calls one of the functions registered on our connections. Files made
// before the keys held indexes on fold() and sortkey(), which no other client can evaluate.
bool callsProgramFunction(const QString& sql)
{
    static const QRegularExpression call("\\b(fold|foldcase|sortkey|brdate|cents)\\s*\\(",
                                         QRegularExpression::CaseInsensitiveOption);
    return call.match(sql).hasMatch();
}

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool keptComplete(const FileState& s, const KeptDef& k)
{
    return s.hasTable(k.table) && s.indexes.contains(k.triggerName("ins")) && s.indexes.contains(k.triggerName("del"))
        && s.indexes.contains(k.triggerName("old")) && s.indexes.contains(k.triggerName("upd"));
}

bool keyComplete(const FileState& s, const KeyDef& k)
{
    return s.hasColumn(k.table, k.keyColumn()) && s.indexes.contains(k.viewName())
        && s.indexes.contains(k.triggerName("ins")) && s.indexes.contains(k.triggerName("upd"))
        && (!k.indexed || s.indexes.contains(k.indexName()));
}

// Files found complete in this process (every declared table, column, key, index, code mark
// and kept table in place), by path, with their schema's print and the declarations' generation
// at the time.
std::mutex g_knownMutex;
std::map<QString, KnownFile>& knownFiles()
{
    static std::map<QString, KnownFile> files;
    return files;
}

} // namespace

namespace detail {

SchemaWork::SchemaWork() { ++t_schemaWork; }
SchemaWork::~SchemaWork() { --t_schemaWork; }
bool SchemaWork::active() { return t_schemaWork > 0; }

std::optional<KnownFile> knownFile(const QString& path, const SchemaPrint& print)
{
    const std::lock_guard lock(g_knownMutex);
    const auto it = knownFiles().find(path);
    if (it == knownFiles().end() || !(it->second.print == print) || it->second.generation != schemaGeneration())
        return std::nullopt;
    return it->second;
}

void rememberFile(const QString& path, const KnownFile& file)
{
    const std::lock_guard lock(g_knownMutex);
    knownFiles()[path] = file;
}

} // namespace detail

// Creates what the registry declares and the file lacks: tables (with their seed rows),
// columns added to a table since the file was made, keys (see KeyDef), indexes, and the connect
// password's hash; and drops what calls a function of the program (files of earlier versions
// indexed fold() and sortkey()), so that any SQLite client can check and write the file.
// All of it in one transaction, checked again inside it, as another copy may be doing the same.
// Each step below makes one kind of thing, in the order they depend on one another.
class SchemaMigration {
public:
    SchemaMigration(Database& db, bool storeHash, const QString& password)
        : db_(db), storeHash_(storeHash), password_(password), tables_(tablesOf(db.fileName_)),
          indexes_(indexesOf(db.fileName_)), codes_(codesOf(db.fileName_)), keys_(keysOf(db.fileName_)),
          kept_(keptOf(db.fileName_)), links_(linksOf(db.fileName_))
    {
    }
    SchemaMigration(const SchemaMigration&) = delete;
    SchemaMigration& operator=(const SchemaMigration&) = delete;
    // The link sources attached for the run are let go once its transaction has ended.
    ~SchemaMigration();

    // Returns the print of the schema it found complete (`before`, read before it looked) or made so.
    SchemaPrint apply(const SchemaPrint& before);

private:
    FileState state() const;
    bool complete(const FileState& s) const;
    bool isLinkColumn(const QString& table, const QString& column) const;
    void attachLinkSources(const FileState& seen);

    void dropProgramFunctionCalls(const FileState& s);
    std::vector<KeptDef> dropStaleKeptTriggers(const FileState& s);
    void makeTables(const FileState& s);
    void seedTable(const TableDef& t);
    bool addLinks(const FileState& s);
    void makeKeys(const FileState& s);
    void makeIndexes(const FileState& s);
    void makeCodeMarks(const FileState& s);
    void remakeKept(const std::vector<KeptDef>& remake);
    void storeConnectHash();

    void run(const QString& sql, const Params& params = {}) { db_.run(sql, params); }

    struct Source {
        QString schema;
        QString file;
    };

    Database& db_;
    const bool storeHash_;
    const QString password_;
    const std::vector<TableDef> tables_;
    const std::vector<IndexDef> indexes_;
    const std::vector<CodeDef> codes_;
    const std::vector<KeyDef> keys_;
    const std::vector<KeptDef> kept_;
    const std::vector<LinkDef> links_;
    std::map<QString, Source> sources_;   // link sources attached, by the upper-cased source file
    QJsonObject seed_;
    bool seedRead_ = false;
};

SchemaMigration::~SchemaMigration()
{
    for (const auto& [key, source] : sources_) {
        const QByteArray sql = ("DETACH DATABASE " + quoteIdentifier(source.schema)).toUtf8();
        sqlite3_exec(db_.db_, sql.constData(), nullptr, nullptr, nullptr);
        db_.attached_.removeAll(source.file);
    }
}

SchemaPrint SchemaMigration::apply(const SchemaPrint& before)
{
    if (tables_.empty() && indexes_.empty() && codes_.empty() && keys_.empty() && kept_.empty() && links_.empty()
        && !storeHash_)
        return before;
    // (`before` was read before the file is examined: a schema another copy changes meanwhile
    // has another print, and is examined again at the next opening.)
    const FileState seen = state();
    if (!storeHash_ && complete(seen)) return before;

    attachLinkSources(seen);

    Transaction tx = db_.transaction();
    const FileState s = state();
    dropProgramFunctionCalls(s);
    const std::vector<KeptDef> remake = dropStaleKeptTriggers(s);
    makeTables(s);
    const bool leftForLater = addLinks(s);
    makeKeys(s);
    makeIndexes(s);
    makeCodeMarks(s);
    remakeKept(remake);   // last: their fill reads the source's keys, derived above
    if (storeHash_) storeConnectHash();
    // As it will be once committed; a link left for later must not let the file pass as examined.
    const SchemaPrint print = leftForLater ? SchemaPrint{-1, -1} : db_.schemaPrint();
    tx.commit();
    return print;
}

FileState SchemaMigration::state() const
{
    FileState s;
    const Rows rows = db_.query("SELECT m.type, m.name, p.name, m.sql FROM sqlite_master m "
                                "LEFT JOIN pragma_table_info(m.name) p "
                                "WHERE m.type IN ('table', 'index', 'trigger', 'view')");
    for (const Row& r : rows) {
        const QString name = r.at(1).value_or(QString());
        if (r.at(0) != QString("table")) {
            s.indexes.insert(name.toLower());
            if (callsProgramFunction(r.at(3).value_or(QString()))) s.calling << name;
            continue;
        }
        auto& cols = s.columns[name.toUpper()];
        if (r.at(2)) cols.insert(r.at(2)->toUpper());
    }
    return s;
}

bool SchemaMigration::complete(const FileState& s) const
{
    if (!s.calling.isEmpty()) return false;
    for (const auto& t : tables_) {
        if (!s.hasTable(t.table)) return false;
        const auto& have = s.columns.at(t.table.toUpper());
        for (const auto& c : t.columns)
            if (!have.contains(c.toUpper())) return false;
    }
    for (const auto& k : keys_)
        if (s.hasTable(k.table) && !keyComplete(s, k)) return false;
    for (const auto& l : links_)
        if (s.hasTable(l.table) && !s.hasColumn(l.table, l.column)) return false;
    for (const auto& i : indexes_)
        if (!s.indexes.contains(i.name())) return false;
    for (const auto& c : codes_)
        if (!s.indexes.contains(c.triggerName("ins")) || !s.indexes.contains(c.triggerName("upd"))) return false;
    for (const auto& k : kept_)
        if (!keptComplete(s, k)) return false;
    return true;
}

bool SchemaMigration::isLinkColumn(const QString& table, const QString& column) const
{
    for (const auto& l : links_)
        if (l.table.compare(table, Qt::CaseInsensitive) == 0 && l.column.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A link column the file lacks is derived from its source file, attached for it before the
// transaction begins (no file can be attached inside one) and let go once it ends. While a
// source file is opened for that, its own links wait for another open.
void SchemaMigration::attachLinkSources(const FileState& seen)
{
    for (const auto& l : links_) {
        if (!seen.hasTable(l.table) || seen.hasColumn(l.table, l.column) || t_linking > 0) continue;
        const QString key = l.sourceFile.toUpper();
        if (sources_.count(key) || !QFileInfo::exists(programFile(l.sourceFile))) continue;
        const QString schema = QString("zav_link%1").arg(sources_.size());
        ++t_linking;
        try {
            db_.attach(l.sourceFile, schema, passwordOf(l.sourceFile));
        } catch (...) {
            --t_linking;
            throw;
        }
        --t_linking;
        sources_[key] = {schema, l.sourceFile};
    }
}

// Step 1: what calls a function of the program goes.
void SchemaMigration::dropProgramFunctionCalls(const FileState& s)
{
    for (const QString& name : s.calling) {
        const auto type = db_.first("SELECT type FROM sqlite_master WHERE name = ?", {name});
        if (type) run(QString("DROP %1 IF EXISTS %2").arg(type->text("type").toUpper(), quoteIdentifier(name)));
    }
}

// Step 2: a kept table is made again when it, or a key of its source, is not as declared: its
// triggers go first, so that deriving the source's keys for every row does not move the
// shares one row at a time. Returns the kept tables to make again.
std::vector<KeptDef> SchemaMigration::dropStaleKeptTriggers(const FileState& s)
{
    std::vector<KeptDef> remake;
    for (const auto& k : kept_) {
        bool stale = !keptComplete(s, k);
        for (const auto& key : keys_)
            stale = stale || (sameName(key.table, k.source) && !keyComplete(s, key));
        if (!stale) continue;
        remake.push_back(k);
        const QString like = QString("zkk_%1_").arg(k.table).toLower().replace("_", "\\_");
        for (const auto& old : db_.query("SELECT name FROM sqlite_master WHERE type = 'trigger' AND lower(name) LIKE ? ESCAPE '\\'",
                                         {like + "%"}))
            run("DROP TRIGGER " + quoteIdentifier(old.text("name")));
    }
    return remake;
}

// Step 3: the tables the file lacks, with their seed rows, and the columns added to a table
// since the file was made (a link column waits for its own step).
void SchemaMigration::makeTables(const FileState& s)
{
    for (const auto& t : tables_) {
        if (s.hasTable(t.table)) {
            const auto& have = s.columns.at(t.table.toUpper());
            for (const auto& c : t.columns)
                if (!have.contains(c.toUpper()) && !isLinkColumn(t.table, c))
                    run(QString("ALTER TABLE %1 ADD COLUMN %2 TEXT")
                            .arg(quoteIdentifier(t.table), quoteIdentifier(c)));
            continue;
        }
        QStringList cols;
        for (const auto& c : t.columns) cols << quoteIdentifier(c) + " TEXT";
        run(QString("CREATE TABLE %1 (%2)").arg(quoteIdentifier(t.table), cols.join(", ")));
        seedTable(t);
    }
}

// The rows a list ships filled with, into its table made just now.
void SchemaMigration::seedTable(const TableDef& t)
{
    if (!seedRead_) {
        QJsonParseError err{};
        const QByteArray json = seedOf(db_.fileName_);
        if (!json.isEmpty()) {
            seed_ = QJsonDocument::fromJson(json, &err).object();
            if (err.error != QJsonParseError::NoError)
                throw DbError(DbError::Failed, "seed of " + db_.fileName_ + ": " + err.errorString(), db_.fileName_);
        }
        seedRead_ = true;
    }
    for (auto it = seed_.begin(); it != seed_.end(); ++it) {
        if (it.key().compare(t.table, Qt::CaseInsensitive) != 0) continue;
        const QJsonObject seedTable = it.value().toObject();
        const QJsonArray columns = seedTable.value("columns").toArray();
        QStringList names, marks;
        for (const auto& c : columns) { names << quoteIdentifier(c.toString()); marks << "?"; }
        const QString sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(quoteIdentifier(t.table), names.join(", "), marks.join(", "));
        for (const auto& r : seedTable.value("rows").toArray()) {
            Params p;
            for (const auto& v : r.toArray()) p.push_back(seedValue(v));
            run(sql, p);
        }
    }
}

// Step 4: links: the column, derived once for the rows stored before it (a file made now has
// none). Returns true when a link was left for a later open.
bool SchemaMigration::addLinks(const FileState& s)
{
    bool leftForLater = false;
    for (const auto& l : links_) {
        if (!s.hasTable(l.table) || s.hasColumn(l.table, l.column)) continue;
        const auto source = sources_.find(l.sourceFile.toUpper());
        if (source == sources_.end() && t_linking > 0) {   // left for the next open
            leftForLater = true;
            continue;
        }
        run(QString("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(quoteIdentifier(l.table), quoteIdentifier(l.column)));
        if (source != sources_.end() && db_.hasTable(l.sourceTable, source->second.schema))
            run(QString(l.derive).replace("{source}", quoteIdentifier(source->second.schema)));
    }
    return leftForLater;
}

// Step 5: keys: the column, its two triggers (named after the key's definition) and its index.
// A key whose triggers are missing or of another definition is derived again for every row.
void SchemaMigration::makeKeys(const FileState& s)
{
    for (const auto& k : keys_) {
        if (!db_.hasTable(k.table) || keyComplete(s, k)) continue;
        const QString table = quoteIdentifier(k.table);
        const QString key = quoteIdentifier(k.keyColumn()), column = quoteIdentifier(k.column);
        if (!s.hasColumn(k.table, k.keyColumn()))
            run(QString("ALTER TABLE %1 ADD COLUMN %2 %3")
                    .arg(table, key, k.kind == KeyKind::Cents ? "INTEGER" : "TEXT"));
        if (!s.indexes.contains(k.viewName()) || !s.indexes.contains(k.triggerName("ins"))
            || !s.indexes.contains(k.triggerName("upd"))) {
            // The triggers and the view of an earlier definition go; the key is derived again.
            for (const auto& [type, prefix] : {std::pair{"trigger", "zk_"}, {"view", "zkv_"}}) {
                const QString like = QString("%1%2_%3_").arg(prefix, k.table, k.keyColumn()).toLower().replace("_", "\\_");
                for (const auto& old : db_.query("SELECT name FROM sqlite_master WHERE type = ? AND lower(name) LIKE ? ESCAPE '\\'",
                                                 {QString(type), like + "%"}))
                    run(QString("DROP %1 %2").arg(type, quoteIdentifier(old.text("name"))));
            }
            const QString view = quoteIdentifier(k.viewName());
            run(QString("CREATE VIEW %1 AS SELECT rowid AS id, %2 AS k FROM %3")
                    .arg(view, k.expression(table + "." + column), table));
            const QString set = QString("UPDATE %1 SET %2 = (SELECT k FROM %3 WHERE id = NEW.rowid) WHERE rowid = NEW.rowid;")
                                    .arg(table, key, view);
            run(QString("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
                    .arg(quoteIdentifier(k.triggerName("ins")), table, set));
            run(QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 END")
                    .arg(quoteIdentifier(k.triggerName("upd")), column, table, set));
            run(QString("UPDATE %1 SET %2 = %3").arg(table, key, k.expression(table + "." + column)));
        }
        if (k.indexed)
            run(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(quoteIdentifier(k.indexName()), table, key));
    }
}

// Step 6: the declared indexes the file lacks.
void SchemaMigration::makeIndexes(const FileState& s)
{
    for (const auto& i : indexes_) {
        if (s.indexes.contains(i.name())) continue;
        QStringList cols = i.terms;
        if (cols.isEmpty())
            for (const auto& c : i.columns) cols << quoteIdentifier(c);
        run(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)%4")
                .arg(quoteIdentifier(i.name()), quoteIdentifier(i.table), cols.join(", "),
                     i.where.isEmpty() ? QString() : " WHERE " + i.where));
    }
}

// Step 7: the marks that keep the highest code a table ever issued.
void SchemaMigration::makeCodeMarks(const FileState& s)
{
    for (const auto& c : codes_) {
        if (s.indexes.contains(c.triggerName("ins")) && s.indexes.contains(c.triggerName("upd"))) continue;
        for (const QString& sql : codeMarkSql(c)) run(sql);
    }
}

// Step 8: the kept tables found stale, made again with their triggers and filled.
void SchemaMigration::remakeKept(const std::vector<KeptDef>& remake)
{
    for (const auto& k : remake) {
        if (!db_.hasTable(k.source)) continue;
        run("DROP TABLE IF EXISTS " + quoteIdentifier(k.table));
        for (const QString& sql : k.create) run(sql);
        const QString source = quoteIdentifier(k.source);
        QStringList watched;
        for (const QString& c : k.watched) watched << quoteIdentifier(c);
        // A share is taken away before the row changes or goes, and added once it is written,
        // so that the share statements may read the row in the table as well as in OLD and NEW.
        run(QString("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
                .arg(quoteIdentifier(k.triggerName("ins")), source, k.shareOf("NEW", 1)));
        run(QString("CREATE TRIGGER %1 BEFORE DELETE ON %2 BEGIN %3 END")
                .arg(quoteIdentifier(k.triggerName("del")), source, k.shareOf("OLD", -1)));
        run(QString("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 BEGIN %4 END")
                .arg(quoteIdentifier(k.triggerName("old")), watched.join(", "), source, k.shareOf("OLD", -1)));
        run(QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 END")
                .arg(quoteIdentifier(k.triggerName("upd")), watched.join(", "), source, k.shareOf("NEW", 1)));
        for (const QString& sql : k.fill) run(sql);
    }
}

// Step 9: the connect password's salted hash.
void SchemaMigration::storeConnectHash()
{
    QByteArray salt(16, 0);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    run(QString("CREATE TABLE IF NOT EXISTS %1 (hash TEXT, salt TEXT)").arg(kConnectTable));
    run(QString("DELETE FROM %1").arg(kConnectTable));
    run(QString("INSERT INTO %1 VALUES (?, ?)").arg(kConnectTable),
        {detail::hashPassword(password_, salt), QString::fromLatin1(salt.toHex())});
}

SchemaPrint Database::schemaPrint() const
{
    // The schema cookie changes with every change of the schema, by this program or any other
    // client; the number of tables, indexes, triggers and views tells a file put in the place of
    // another (a backup of an earlier version restored) that happens to have the same cookie.
    const auto cookie = first("PRAGMA schema_version");
    const auto objects = first("SELECT count(*) FROM sqlite_master");
    return {cookie->at(0).value_or("0").toLongLong(), objects->at(0).value_or("0").toLongLong()};
}

SchemaPrint Database::ensureSchema(bool storeHash, const QString& password, const SchemaPrint& before)
{
    const detail::SchemaWork work;
    return SchemaMigration(*this, storeHash, password).apply(before);
}

} // namespace platform::db
