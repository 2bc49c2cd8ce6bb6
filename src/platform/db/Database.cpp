// Opening a database file of the program folder (with its connect password and its schema),
// letting the connection go, reporting failures, attached files, codes and transactions.
// Statements run in Statements.cpp, the schema is made in SchemaMigration.cpp, idle connections
// wait in IdleConnections.cpp, lock waits in LockWaits.cpp, the SQL functions in SqlFunctions.cpp.
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QPasswordDigestor>

#include <algorithm>
#include <map>

namespace platform::db {

using detail::FileStamp;
using detail::hashPassword;
using detail::idleConnections;
using detail::kConnectTable;
using detail::onBusy;
using detail::knownFile;
using detail::registerFunctions;
using detail::rememberFile;
using detail::stampOf;
using detail::utf8;

namespace {

// "alias.table" -> quoted schema and table; a plain name is in main.
std::pair<QString, QString> splitTable(const QString& table)
{
    const int dot = table.indexOf('.');
    if (dot < 0) return {"main", table};
    return {table.left(dot), table.mid(dot + 1)};
}


QString derive(const QString& password, const QByteArray& salt)
{
    return QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, 10000, 32).toHex());
}

} // namespace

namespace detail {

// The key derivation is deliberately slow; since a file is opened for every operation, a
// result already computed in this process is reused (keyed by salt and a digest, never the
// password itself).
QString hashPassword(const QString& password, const QByteArray& salt)
{
    static std::map<QByteArray, QString> known;
    const QByteArray key = salt.toHex() + ':' +
        QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex();
    auto it = known.find(key);
    if (it == known.end()) it = known.emplace(key, derive(password, salt)).first;
    return it->second;
}

} // namespace detail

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
        const DbError::Kind kind = QFileInfo(path).isDir()             ? DbError::Damaged   // not a file
                                   : !create && !QFileInfo::exists(path) ? DbError::Missing
                                                                         : DbError::Unavailable;
        throw DbError(kind, QString("Não foi possível abrir o arquivo %1: %2").arg(d.fileName_, msg), d.fileName_);
    }
    d.waits_ = std::make_unique<ConnectionWaits>();
    sqlite3_busy_handler(d.db_, onBusy, d.waits_.get());
    sqlite3_extended_result_codes(d.db_, 1);
    registerFunctions(d.db_);
    // Rollback journal, not WAL: several copies of the program may share a network folder.
    d.script("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    return d;
}

Database Database::open(const QString& fileName, const QString& password)
{
    if (!isPlainFileName(fileName))
        throw DbError(DbError::Unavailable, "Nome de arquivo inválido: " + fileName, fileName);
    const QString path = programFile(fileName);
    const QString required = passwordOf(fileName);   // null: the file has no password declared
    // A protected file is never created without its password (nor left behind half made).
    if (!required.isNull() && password != required && !QFileInfo::exists(path))
        throw DbError(DbError::Password, "Senha inválida para o arquivo " + fileName + ".", fileName);

    Database d;
    std::optional<SchemaPrint> before;   // the schema a connection taken back was last opened on
    if (auto idle = idleConnections().take(path)) {
        d.db_ = idle->db;
        d.repeated_ = std::move(idle->statements);
        d.path_ = path;
        d.waits_ = std::make_unique<ConnectionWaits>();
        sqlite3_busy_handler(d.db_, onBusy, d.waits_.get());
        before = idle->print;
    } else {
        d = openPath(path, true);
    }
    d.fileName_ = fileName;
    d.reusable_ = true;

    // What this process found the file holding, while neither its schema nor the declarations
    // have changed since: the file need not be examined again. On a connection taken back the
    // file is the one it last opened (see take()): the schema cookie alone tells whether its
    // schema changed since.
    SchemaPrint print;
    if (before && d.first("PRAGMA schema_version")->at(0).value_or("0").toLongLong() == before->cookie)
        print = *before;
    else
        print = d.schemaPrint();
    const std::optional<KnownFile> known = knownFile(path, print);
    bool storeHash = false;
    const bool connectTable = known ? known->connectTable : d.hasTable(kConnectTable);
    if (const auto stored = connectTable ? d.first(QString("SELECT hash, salt FROM %1").arg(kConnectTable)) : std::nullopt) {
        const QByteArray salt = QByteArray::fromHex(stored->text("salt").toLatin1());
        if (hashPassword(password, salt) != stored->text("hash"))
            throw DbError(DbError::Password, "Senha inválida para o arquivo " + fileName + ".", fileName);
    } else if (!required.isNull()) {
        if (password != required)
            throw DbError(DbError::Password, "Senha inválida para o arquivo " + fileName + ".", fileName);
        storeHash = true;
    }
    if (!known || !known->complete || storeHash) {
        print = d.ensureSchema(storeHash, password, print);
        rememberFile(path, {print, schemaGeneration(), true, connectTable || storeHash});
    }
    idleConnections().lend(d.db_, print);
    return d;
}

Database::Database(Database&& o) noexcept
    : db_(o.db_), reusable_(o.reusable_), failed_(o.failed_), fileName_(std::move(o.fileName_)), path_(std::move(o.path_)), attached_(std::move(o.attached_)),
      waits_(std::move(o.waits_)), repeated_(std::move(o.repeated_))
{
    o.db_ = nullptr;
}

Database& Database::operator=(Database&& o) noexcept
{
    if (this != &o) {
        close();
        db_ = o.db_;
        reusable_ = o.reusable_;
        failed_ = o.failed_;
        fileName_ = std::move(o.fileName_);
        path_ = std::move(o.path_);
        attached_ = std::move(o.attached_);
        waits_ = std::move(o.waits_);
        repeated_ = std::move(o.repeated_);
        o.db_ = nullptr;
    }
    return *this;
}

Database::~Database() { close(); }

void Database::close()
{
    if (!db_) {
        repeated_.reset();
        return;
    }
    // Kept for the next open only as it was opened: no transaction, no statement under way, no
    // other file attached (sqlite3_db_name: 0 is main, 1 temp, 2 the first attached file).
    bool idle = reusable_ && !failed_ && sqlite3_get_autocommit(db_) && !sqlite3_db_name(db_, 2);
    for (sqlite3_stmt* st = idle ? sqlite3_next_stmt(db_, nullptr) : nullptr; st; st = sqlite3_next_stmt(db_, st))
        idle = idle && !sqlite3_stmt_busy(st);
    const std::optional<FileStamp> stamp = idle ? stampOf(path_) : std::nullopt;
    if (stamp) {
        sqlite3_busy_handler(db_, nullptr, nullptr);   // its waits go with this operation
        idleConnections().keep(path_, db_, std::move(repeated_), *stamp);
    } else {
        repeated_.reset();
        idleConnections().forget(db_);
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
}

void Database::fail(int rc, const QString& context) const
{
    failed_ = true;
    const QString detail = QString::fromUtf8(sqlite3_errmsg(db_));
    const int primary = rc & 0xff;
    const QString what = QString("%1 (%2): %3").arg(fileName_, context, detail);
    const QStringList files = QStringList{fileName_} + attached_;
    // A file cut off short of what its header says, or a folder standing where it should be,
    // is as good as damaged: either way it is restored from a backup.
    if (rc == SQLITE_IOERR_SHORT_READ || (primary == SQLITE_CANTOPEN && QFileInfo(path_).isDir()))
        throw DbError(DbError::Damaged, what, files);
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: throw DbError(DbError::Locked, what, files);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: throw DbError(DbError::Damaged, what, files);
    case SQLITE_READONLY:
    case SQLITE_PERM: throw DbError(DbError::ReadOnly, what, files);
    case SQLITE_FULL: throw DbError(DbError::Full, what, files);
    case SQLITE_CANTOPEN: throw DbError(DbError::Unavailable, what, files);
    default: throw DbError(DbError::Failed, what, files);
    }
}

void Database::attach(const QString& fileName, const QString& alias, const QString& password)
{
    // Opening it first creates the file and its tables, and checks its password.
    { Database other = open(fileName, password); }
    exec("ATTACH DATABASE ? AS " + quoteIdentifier(alias), {programFile(fileName)});
    const QString a = quoteIdentifier(alias);
    script(QString("PRAGMA %1.journal_mode=DELETE; PRAGMA %1.synchronous=FULL;").arg(a));
    attached_ << fileName;
}

Transaction Database::transaction() { return Transaction(*this); }

QString Database::nextCode(const QString& table, const QString& column, int width) const
{
    const auto [schema, name] = splitTable(table);
    const QString col = quoteIdentifier(column);
    // Only all-digit codes count, taken by their numeric value: a stray "ABC" or a code of
    // another width neither resets the numbering nor holds it at "9999".
    const QString digitsOnly = QString("%1 NOT GLOB '*[^0-9]*' AND %1 <> ''").arg(col);

    // An index on exactly this expression and condition turns the maximum into one look-up.
    const QString index = QString("zav_code_%1_%2").arg(name, column).toLower();
    const QString master = quoteIdentifier(schema) + ".sqlite_master";
    const auto have = first(QString("SELECT (SELECT count(*) FROM %1 WHERE type = 'index' AND name = ?) AS i, "
                                    "(SELECT count(*) FROM %1 WHERE type = 'table' AND name = ? COLLATE NOCASE) AS m")
                                .arg(master),
                            {index, QString(kCodeMarks)});
    if (have->text("i") == "0") {
        waits_->none = true;
        try {
            run(QString("CREATE INDEX IF NOT EXISTS %1.%2 ON %3 (CAST(%4 AS INTEGER)) WHERE %5")
                    .arg(quoteIdentifier(schema), quoteIdentifier(index), quoteIdentifier(name), col, digitsOnly), {});
        } catch (const DbError&) {
            // Busy or read-only: the maximum is then taken by reading the table.
        }
        waits_->none = false;
    }
    // Never below a code the table ever issued: a deleted record's code stays used.
    const QString stored = QString("SELECT MAX(CAST(%1 AS INTEGER)) FROM %2.%3 WHERE %4")
                               .arg(col, quoteIdentifier(schema), quoteIdentifier(name), digitsOnly);
    const QString marked = QString("SELECT high FROM %1.%2 WHERE tbl = lower(?) AND col = lower(?)")
                               .arg(quoteIdentifier(schema), kCodeMarks);
    const bool marks = have->text("m") != "0";
    const auto row = marks ? first(QString("SELECT (%1) AS s, (%2) AS h").arg(stored, marked), {name, column})
                           : first(QString("SELECT (%1) AS s, NULL AS h").arg(stored));
    const qulonglong max = std::max(row->text("s").toULongLong(), row->text("h").toULongLong());
    return QString::number(max + 1).rightJustified(width, '0');
}

bool Database::hasTable(const QString& table, const QString& schema) const
{
    return first(QString("SELECT 1 FROM %1.sqlite_master WHERE type='table' AND name = ? COLLATE NOCASE")
                     .arg(quoteIdentifier(schema)),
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
