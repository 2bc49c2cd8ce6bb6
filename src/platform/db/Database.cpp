#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/Money.h"
#include "platform/BrDate.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace platform::db {

namespace {

int g_busyTimeout = 3000;

QByteArray utf8(const QString& s) { return s.toUtf8(); }

// fold(text): case folding that keeps accents (á and Á fold together, a and á stay apart).
void sqlFold(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray out = foldCase(QString::fromUtf8(t)).toUtf8();
    sqlite3_result_text(ctx, out.constData(), out.size(), SQLITE_TRANSIENT);
}

// brdate(text): a dd/mm/yyyy date as the sortable text yyyymmdd; NULL when it is no date.
void sqlBrDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QDate d = platform::brDate(QString::fromUtf8(t));
    if (!d.isValid()) { sqlite3_result_null(ctx); return; }
    const QByteArray out = d.toString("yyyyMMdd").toLatin1();
    sqlite3_result_text(ctx, out.constData(), out.size(), SQLITE_TRANSIENT);
}

// cents(text): a Brazilian amount as whole cents; NULL or unreadable text is 0.
void sqlCents(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_int64(ctx, 0); return; }
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_int64(ctx, platform::brMoney(QString::fromUtf8(t)).value_or(0));
}

void registerFunctions(sqlite3* db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "fold", 1, flags, nullptr, sqlFold, nullptr, nullptr);
    sqlite3_create_function(db, "brdate", 1, flags, nullptr, sqlBrDate, nullptr, nullptr);
    sqlite3_create_function(db, "cents", 1, flags, nullptr, sqlCents, nullptr, nullptr);
}

QString quoteIdent(const QString& name)
{
    QString n = name;
    n.replace('"', "\"\"");
    return '"' + n + '"';
}

QString hashPassword(const QString& password, const QByteArray& salt)
{
    return QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, 10000, 32).toHex());
}

// Seed rows shipped for a file, if any: {"TABLE": {"columns": [...], "rows": [[...], ...]}}
QJsonObject seedOf(const QString& file)
{
    QDir dir(":/seed");
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(file + ".json", Qt::CaseInsensitive) == 0) {
            QFile f(dir.filePath(entry));
            if (f.open(QIODevice::ReadOnly))
                return QJsonDocument::fromJson(f.readAll()).object();
        }
    }
    return {};
}

} // namespace

DbError::DbError(Kind k, const QString& what) : std::runtime_error(what.toStdString()), kind_(k) {}

Row::Row(QStringList names, std::vector<Value> values) : names_(std::move(names)), values_(std::move(values)) {}

const Value& Row::value(const QString& column) const
{
    static const Value null;
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(column, Qt::CaseInsensitive) == 0) return values_[static_cast<size_t>(i)];
    return null;
}

QString Row::text(const QString& column) const { return value(column).value_or(QString()); }

bool Row::has(const QString& column) const
{
    return names_.contains(column, Qt::CaseInsensitive);
}

QString programFolder()
{
    const QByteArray home = qgetenv("ZAVAROV_HOME");
    if (!home.isEmpty()) return QDir(QString::fromLocal8Bit(home)).absolutePath();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

bool isPlainFileName(const QString& name)
{
    if (name.isEmpty() || name == "." || name == "..") return false;
    if (name.contains('/') || name.contains('\\') || name.contains(QChar(0))) return false;
    return !name.contains(':');
}

QString programFile(const QString& name)
{
    const QDir dir(programFolder());
    if (!isPlainFileName(name)) return dir.filePath("_invalid_");
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return dir.filePath(name);
}

QString foldCase(const QString& text) { return text.toUpper(); }

QString likePrefix(const QString& typed)
{
    QString out;
    out.reserve(typed.size() + 1);
    for (const QChar c : foldCase(typed)) {
        if (c == '\\' || c == '%' || c == '_') out += '\\';
        out += c;
    }
    return out + '%';
}

void Database::setBusyTimeout(int ms) { g_busyTimeout = ms; }
int Database::busyTimeout() { return g_busyTimeout; }

Database Database::openPath(const QString& path, bool create)
{
    Database d;
    d.path_ = path;
    d.fileName_ = QFileInfo(path).fileName();
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const int rc = sqlite3_open_v2(utf8(path).constData(), &d.db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = d.db_ ? QString::fromUtf8(sqlite3_errmsg(d.db_)) : QString("open failed");
        d.close();
        throw DbError(DbError::Unavailable, QString("%1: %2").arg(d.fileName_, msg));
    }
    sqlite3_busy_timeout(d.db_, g_busyTimeout);
    sqlite3_extended_result_codes(d.db_, 1);
    registerFunctions(d.db_);
    d.script("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    return d;
}

Database Database::open(const QString& fileName, const QString& password)
{
    if (!isPlainFileName(fileName)) throw DbError(DbError::Unavailable, "invalid file name: " + fileName);
    const QString path = programFile(fileName);
    const bool existed = QFileInfo::exists(path);
    Database d = openPath(path, true);
    d.fileName_ = fileName;

    // Connect password: the file keeps a salted hash; the value comes from the settings.
    const QString required = passwordOf(fileName);
    if (!required.isNull() || d.hasTable("zav_connect")) {
        if (d.hasTable("zav_connect")) {
            const auto row = d.first("SELECT hash, salt FROM zav_connect");
            if (row && hashPassword(password, QByteArray::fromHex(row->text("salt").toLatin1())) != row->text("hash"))
                throw DbError(DbError::Password, "wrong connect password for " + fileName);
        } else if (!existed) {
            if (password != required)
                throw DbError(DbError::Password, "wrong connect password for " + fileName);
            QByteArray salt(16, 0);
            QRandomGenerator::system()->generate(salt.begin(), salt.end());
            d.script("CREATE TABLE zav_connect(hash TEXT, salt TEXT)");
            d.exec("INSERT INTO zav_connect VALUES (?, ?)",
                   {hashPassword(password, salt), QString::fromLatin1(salt.toHex())});
        }
    }

    const auto tables = tablesOf(fileName);
    bool missing = false;
    for (const auto& t : tables) missing = missing || !d.hasTable(t.table);
    if (missing) {
        const QJsonObject seed = seedOf(fileName);
        Transaction tx = d.transaction();
        for (const auto& t : tables) {
            if (d.hasTable(t.table)) continue;
            QStringList cols;
            for (const auto& c : t.columns) cols << quoteIdent(c) + " TEXT";
            d.exec(QString("CREATE TABLE %1 (%2)").arg(quoteIdent(t.table), cols.join(", ")));
            for (auto it = seed.begin(); it != seed.end(); ++it) {
                if (it.key().compare(t.table, Qt::CaseInsensitive) != 0) continue;
                const QJsonObject spec = it.value().toObject();
                const QJsonArray columns = spec.value("columns").toArray();
                QStringList names, marks;
                for (const auto& c : columns) { names << quoteIdent(c.toString()); marks << "?"; }
                const QString sql = QString("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(quoteIdent(t.table), names.join(", "), marks.join(", "));
                for (const auto& r : spec.value("rows").toArray()) {
                    Params p;
                    for (const auto& v : r.toArray()) p.push_back(v.isNull() ? Value() : Value(v.toString()));
                    d.exec(sql, p);
                }
            }
        }
        tx.commit();
    }
    return d;
}

Database::Database(Database&& o) noexcept : db_(o.db_), fileName_(std::move(o.fileName_)), path_(std::move(o.path_))
{
    o.db_ = nullptr;
}

Database& Database::operator=(Database&& o) noexcept
{
    if (this != &o) {
        close();
        db_ = o.db_;
        fileName_ = std::move(o.fileName_);
        path_ = std::move(o.path_);
        o.db_ = nullptr;
    }
    return *this;
}

Database::~Database() { close(); }

void Database::close()
{
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Database::fail(int rc, const QString& context) const
{
    const int primary = rc & 0xff;
    const QString msg = QString("%1 (%2): %3").arg(fileName_, context, QString::fromUtf8(sqlite3_errmsg(db_)));
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw DbError(DbError::Locked, msg);
    throw DbError(DbError::Failed, msg);
}

sqlite3_stmt* Database::prepare(const QString& sql, const Params& params) const
{
    if (!db_) throw DbError(DbError::Unavailable, "database is closed");
    sqlite3_stmt* st = nullptr;
    const QByteArray s = utf8(sql);
    const int rc = sqlite3_prepare_v2(db_, s.constData(), s.size(), &st, nullptr);
    if (rc != SQLITE_OK) fail(rc, sql);
    for (size_t i = 0; i < params.size(); ++i) {
        const int idx = static_cast<int>(i) + 1;
        if (!params[i]) {
            sqlite3_bind_null(st, idx);
        } else {
            const QByteArray v = utf8(*params[i]);
            sqlite3_bind_text(st, idx, v.constData(), v.size(), SQLITE_TRANSIENT);
        }
    }
    return st;
}

Rows Database::query(const QString& sql, const Params& params) const
{
    sqlite3_stmt* st = prepare(sql, params);
    Rows rows;
    const int n = sqlite3_column_count(st);
    QStringList names;
    for (int i = 0; i < n; ++i) names << QString::fromUtf8(sqlite3_column_name(st, i));
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) { sqlite3_finalize(st); fail(rc, sql); }
        std::vector<Value> values;
        values.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_NULL) {
                values.emplace_back();
            } else {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                values.emplace_back(QString::fromUtf8(t, sqlite3_column_bytes(st, i)));
            }
        }
        rows.emplace_back(names, std::move(values));
    }
    sqlite3_finalize(st);
    return rows;
}

std::optional<Row> Database::first(const QString& sql, const Params& params) const
{
    Rows r = query(sql, params);
    if (r.empty()) return std::nullopt;
    return std::move(r.front());
}

int Database::exec(const QString& sql, const Params& params)
{
    sqlite3_stmt* st = prepare(sql, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) fail(rc, sql);
    return sqlite3_changes(db_);
}

void Database::script(const QString& sql)
{
    char* err = nullptr;
    const int rc = sqlite3_exec(db_, utf8(sql).constData(), nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    if (rc != SQLITE_OK) fail(rc, sql);
}

void Database::attach(const QString& fileName, const QString& alias, const QString& password)
{
    // Opening it first creates the file and its tables, and checks its password.
    { Database other = open(fileName, password); }
    exec("ATTACH DATABASE ? AS " + quoteIdent(alias), {programFile(fileName)});
}

Transaction Database::transaction() { return Transaction(*this); }

QString Database::nextCode(const QString& table, const QString& column, int width) const
{
    // The maximum is taken numerically over the all-digit codes only, so a stray
    // "ABC" or a shorter code never resets or sticks the numbering.
    const QString sql = QString("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> '' AND %1 NOT GLOB '*[^0-9]*'")
                            .arg(quoteIdent(column), quoteIdent(table));
    qulonglong max = 0;
    for (const Row& r : query(sql)) {
        QString digits = r.at(0).value_or(QString());
        while (digits.size() > 1 && digits.startsWith('0')) digits.remove(0, 1);
        bool ok = false;
        const qulonglong v = digits.toULongLong(&ok);
        if (ok && v > max) max = v;
    }
    return QString::number(max + 1).rightJustified(width, '0');
}

bool Database::hasTable(const QString& table, const QString& schema) const
{
    return first(QString("SELECT 1 FROM %1.sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE")
                     .arg(quoteIdent(schema)),
                 {table}).has_value();
}

Transaction::Transaction(Database& db) : db_(&db) { db_->script("BEGIN IMMEDIATE"); }

Transaction::Transaction(Transaction&& o) noexcept : db_(o.db_), done_(o.done_) { o.done_ = true; }

Transaction::~Transaction()
{
    if (!done_ && db_ && db_->handle()) sqlite3_exec(db_->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
}

void Transaction::commit()
{
    db_->script("COMMIT");
    done_ = true;
}

} // namespace platform::db
