#include "platform/db/Database.h"
#include "platform/db/Schema.h"
#include "platform/db/Keys.h"
#include "platform/Money.h"
#include "platform/BrDate.h"
#include "platform/Collate.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string>

#include <sys/stat.h>

namespace platform::db {

namespace {

int g_busyTimeout = 3000;

// While a file's schema is examined or made, its statements are no operation's: not watched.
thread_local int t_schemaWork = 0;

struct SchemaWork {
    SchemaWork() { ++t_schemaWork; }
    ~SchemaWork() { --t_schemaWork; }
};

// The lock waits of the current user action (LockWaitScope), shared by all its connections.
thread_local int t_scopeDepth = 0;
thread_local qint64 t_scopeWaited = 0;

// The table that keeps a file's connect password (salted hash, never the password).
constexpr auto kConnectTable = "zav_connect";

QByteArray utf8(const QString& s) { return s.toUtf8(); }

QString textOf(sqlite3_value* v)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// What the fold key makes of each code point below U+0400 (ASCII, the Latin letters and the
// combining accents): its plain capital, "" for an accent written apart, or the letter itself.
const std::array<std::string, 0x400>& foldTable()
{
    static const auto table = [] {
        std::array<std::string, 0x400> t;
        for (char32_t c = 0; c < t.size(); ++c) t[c] = foldKey(QString::fromUcs4(&c, 1)).toStdString();
        return t;
    }();
    return table;
}

// fold(text): the text letter case and accents aside, exactly as the fold key (Keys.h) holds
// it, so that `fold(A2) = fold(?)` and `zkf_A2 = ?` agree. Straight on UTF-8: other code points
// (and bytes that are no UTF-8) are kept as they are, as the key's replace() keeps them.
void sqlFold(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const auto* t = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    const auto& table = foldTable();
    thread_local std::string out;   // reused: folding runs once per row of a search
    out.clear();
    for (int i = 0; i < n;) {
        const unsigned char c = t[i];
        if (c < 0x80) {
            out += table[c];
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < n && (t[i + 1] & 0xC0) == 0x80) {
            const char32_t cp = (char32_t(c & 0x1F) << 6) | (t[i + 1] & 0x3F);
            if (cp >= 0x80 && cp < table.size()) out += table[cp];
            else out.append(reinterpret_cast<const char*>(t + i), 2);
            i += 2;
        } else {
            out += char(c);
            ++i;
        }
    }
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

// Upper case of the code points below U+0250 (ASCII and the Latin letters Portuguese text is
// written in), as foldCase() gives them; 0 where one letter becomes several (ß -> SS), which
// leaves the text to foldCase() itself.
const std::array<char32_t, 0x250>& latinUpper()
{
    static const auto table = [] {
        std::array<char32_t, 0x250> t{};
        for (char32_t c = 0; c < t.size(); ++c) {
            const QString up = QString::fromUcs4(&c, 1).toUpper();
            const auto ucs4 = up.toUcs4();
            t[c] = ucs4.size() == 1 ? char32_t(ucs4[0]) : 0;
        }
        return t;
    }();
    return table;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Folds UTF-8 text directly while every letter is in the table; false to leave it to foldCase().
bool foldLatin(const unsigned char* t, int n, std::string& out)
{
    const auto& upper = latinUpper();
    out.clear();
    for (int i = 0; i < n;) {
        char32_t c = t[i];
        if (c < 0x80) {
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < n && (t[i + 1] & 0xC0) == 0x80) {
            c = ((c & 0x1F) << 6) | (t[i + 1] & 0x3F);
            if (c < 0x80 || c >= upper.size()) return false;
            i += 2;
        } else {
            return false;
        }
        const char32_t u = upper[c];
        if (!u || u >= 0x10000) return false;
        appendUtf8(out, u);
    }
    return true;
}

// foldcase(text): letter case aside, accents counting (á and Á fold together, a and á stay
// apart): what names one entry of a list, where "Cása" and "Casa" are two entries. Latin
// text, by far the most common, is folded without leaving UTF-8.
void sqlFoldCase(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const auto* t = sqlite3_value_text(argv[0]);
    const int n = sqlite3_value_bytes(argv[0]);
    thread_local std::string out;   // reused: folding runs once per row of a search
    if (foldLatin(t, n, out)) {
        sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray other = foldCase(QString::fromUtf8(reinterpret_cast<const char*>(t), n)).toUtf8();
    sqlite3_result_text(ctx, other.constData(), int(other.size()), SQLITE_TRANSIENT);
}

// brdate(text): a stored dd/mm/yyyy date as the sortable text yyyymmdd (read by storedDate(): a
// day past its month's end is the month's last day); NULL when it is no date.
void sqlBrDate(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_null(ctx); return; }
    const QDate d = platform::storedDate(textOf(argv[0]));
    if (!d.isValid()) { sqlite3_result_null(ctx); return; }
    const QByteArray out = platform::db::dateKey(d).toLatin1();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// cents(text): a Brazilian amount as whole cents; NULL or unreadable text is 0, as an empty
// amount field counts as "0,00".
void sqlCents(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) { sqlite3_result_int64(ctx, 0); return; }
    sqlite3_result_int64(ctx, platform::brMoney(textOf(argv[0])).value_or(0));
}

// COLLATE ptbr: Portuguese order, letter case aside, accented letters beside their plain
// ones ("Ágata" before "Beta", "alfa" before "Zeta"); texts equal in that order fall back to
// their code points so that the order is total.
int collatePtBr(void*, int na, const void* a, int nb, const void* b)
{
    return platform::comparePt(QStringView(static_cast<const QChar*>(a), na / 2),
                               QStringView(static_cast<const QChar*>(b), nb / 2));
}

void registerFunctions(sqlite3* db)
{
    // For queries only: the stored schema never calls them (see KeyDef), so that any SQLite
    // client can check and write the files.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(db, "fold", 1, flags, nullptr, sqlFold, nullptr, nullptr);
    sqlite3_create_function(db, "foldcase", 1, flags, nullptr, sqlFoldCase, nullptr, nullptr);
    sqlite3_create_function(db, "brdate", 1, flags, nullptr, sqlBrDate, nullptr, nullptr);
    sqlite3_create_function(db, "cents", 1, flags, nullptr, sqlCents, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "ptbr", SQLITE_UTF16, nullptr, collatePtBr, nullptr);
}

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

} // namespace

DbError::DbError(Kind k, const QString& what, const QString& file)
    : std::runtime_error(what.toStdString()), kind_(k)
{
    if (!file.isEmpty()) files_ << file;
}

DbError::DbError(Kind k, const QString& what, const QStringList& files)
    : std::runtime_error(what.toStdString()), kind_(k), files_(files) {}

LockWaitScope::LockWaitScope()
{
    if (t_scopeDepth++ == 0) t_scopeWaited = 0;
}

LockWaitScope::~LockWaitScope() { --t_scopeDepth; }

// What one connection has waited for locks; `none` makes it give up at once.
struct ConnectionWaits {
    qint64 waited = 0;
    bool none = false;
};

// The statements run() and query() ran last, most recent first: an operation that writes many
// rows runs a few statements in turn (an installment, its receivable, its cash entry), a
// statement on a table with triggers compiles them all each time it is compiled, and a
// connection taken back for the next operation runs the same look-ups again. Each is reset as
// soon as it has run, so a kept statement holds no lock and no read of the file.
struct RepeatedStatement {
    struct Kept {
        QByteArray sql;
        sqlite3_stmt* st = nullptr;
    };
    static constexpr size_t kKept = 8;
    std::vector<Kept> kept;
    ~RepeatedStatement()
    {
        for (const Kept& k : kept) sqlite3_finalize(k.st);
    }
    // The statement of text `sql`, first in the list, compiled by `compile` when none is kept.
    // (Compiling may run statements of its own on the connection: the list is searched before
    // and changed after.)
    template <typename Compile>
    sqlite3_stmt* statement(const QByteArray& sql, Compile compile)
    {
        auto found = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.sql == sql; });
        if (found == kept.end()) {
            sqlite3_stmt* compiled = compile();
            if (kept.size() >= kKept) {
                sqlite3_finalize(kept.back().st);
                kept.pop_back();
            }
            kept.insert(kept.begin(), {sql, compiled});
        } else if (found != kept.begin()) {
            std::rotate(kept.begin(), found, found + 1);
        }
        return kept.front().st;
    }
    // A statement that failed is compiled afresh next time.
    void drop(sqlite3_stmt* st)
    {
        const auto it = std::find_if(kept.begin(), kept.end(), [&](const Kept& k) { return k.st == st; });
        if (it != kept.end()) kept.erase(it);
        sqlite3_finalize(st);
    }
};

namespace {

// The busy handler of every connection: polls the lock every few milliseconds, so the wait
// ends as soon as the other copy lets go, and gives up once the connection (or, within a
// LockWaitScope, the whole user action) has waited the busy timeout.
int onBusy(void* data, int)
{
    auto* waits = static_cast<ConnectionWaits*>(data);
    if (waits->none) return 0;
    qint64& waited = t_scopeDepth > 0 ? t_scopeWaited : waits->waited;
    if (waited >= g_busyTimeout) return 0;
    QElapsedTimer slept;
    slept.start();
    sqlite3_sleep(int(std::min<qint64>(waited < 20 ? 1 : 5, g_busyTimeout - waited)));
    waited += std::max<qint64>(1, slept.elapsed());
    return 1;
}

// What tells whether a file has been touched since a connection let it go: which file stands at
// the path (device and inode), its size, its last change to the nanosecond and its permissions.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 changed = 0;
    mode_t mode = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     st.st_mode};
}

// The connections open() made, let go by their operations, waiting for the next open of their
// file with the statements they ran last: opening a file, reading its schema and compiling the
// same look-ups again cost more than most operations' statements.
class IdleConnections {
public:
    ~IdleConnections() { closeAll({}); }

    // The print of the schema open() found `db` holding (kept with it while it is idle).
    void lend(sqlite3* db, const SchemaPrint& print)
    {
        const std::lock_guard lock(mutex_);
        lent_[db] = print;
    }
    // `db` closes for good.
    void forget(sqlite3* db)
    {
        const std::lock_guard lock(mutex_);
        lent_.erase(db);
    }

    void keep(const QString& path, sqlite3* db, std::unique_ptr<RepeatedStatement> statements, const FileStamp& stamp)
    {
        std::vector<Idle> evicted;
        {
            const std::lock_guard lock(mutex_);
            std::optional<SchemaPrint> print;
            if (const auto it = lent_.find(db); it != lent_.end()) {
                print = it->second;
                lent_.erase(it);
            }
            if (idle_.size() >= kKept) {
                evicted.push_back(std::move(idle_.front()));
                idle_.erase(idle_.begin());
            }
            idle_.push_back({path, db, std::move(statements), stamp, print});
        }
        closeEach(evicted);
    }

    struct Taken {
        sqlite3* db = nullptr;
        std::unique_ptr<RepeatedStatement> statements;
        std::optional<SchemaPrint> print;   // as open() found it when it last opened the file
    };
    // A connection to the file at `path` as it stood when the connection was let go; none
    // when there is none. One whose file was touched since is closed: the file is opened afresh.
    std::optional<Taken> take(const QString& path)
    {
        const std::optional<FileStamp> now = stampOf(path);
        std::vector<Idle> stale;
        std::optional<Taken> found;
        {
            const std::lock_guard lock(mutex_);
            for (auto it = idle_.end(); it != idle_.begin();) {
                --it;
                if (it->path != path) continue;
                int moved = 1;
                sqlite3_file_control(it->db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
                if (now && it->stamp == *now && !moved) {
                    found = Taken{it->db, std::move(it->statements), it->print};
                    idle_.erase(it);
                    break;
                }
                stale.push_back(std::move(*it));
                it = idle_.erase(it);
            }
        }
        closeEach(stale);
        return found;
    }

    void closeAll(const QString& path)
    {
        std::vector<Idle> closing;
        {
            const std::lock_guard lock(mutex_);
            for (auto it = idle_.begin(); it != idle_.end();) {
                if (!path.isEmpty() && it->path != path) {
                    ++it;
                    continue;
                }
                closing.push_back(std::move(*it));
                it = idle_.erase(it);
            }
        }
        closeEach(closing);
    }

private:
    struct Idle {
        QString path;
        sqlite3* db = nullptr;
        std::unique_ptr<RepeatedStatement> statements;
        FileStamp stamp;
        std::optional<SchemaPrint> print;
    };
    static void closeEach(std::vector<Idle>& idle)
    {
        for (Idle& i : idle) {
            i.statements.reset();
            sqlite3_close_v2(i.db);
        }
    }
    // Enough for the files one window's operations open in turn.
    static constexpr size_t kKept = 16;
    std::mutex mutex_;
    std::vector<Idle> idle_;   // the most recently let go last
    std::map<sqlite3*, SchemaPrint> lent_;   // connections in use that open() made
};

IdleConnections& idleConnections()
{
    static IdleConnections idle;
    return idle;
}

} // namespace

namespace {

// What a connection with no transaction of its own open meets while another copy rolls back
// a journal left by a save that was cut off (or has just done so): a busy file, a journal or
// super-journal that went between a look and a read, a short read of one being truncated.
bool recoveryCode(int rc)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_PROTOCOL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN: return true;
    default: return false;
    }
}

// A rollback journal or a super-journal beside the database file at `path`.
bool journalBeside(const QString& path)
{
    if (QFileInfo::exists(path + "-journal")) return true;
    const QFileInfo f(path);
    return !f.dir().entryList({f.fileName() + "-mj*"}, QDir::Files | QDir::Hidden).isEmpty();
}

// After a failed call that began with no transaction open (`fresh`): waits a moment and says
// to run it again while the failure is another copy's recovery of a journal left behind;
// throws DbError::Locked once that has lasted the busy timeout.
bool again(sqlite3* db, const QString& fileName, const QString& path, const QStringList& attached,
           ConnectionWaits& waits, int rc, bool fresh, int& tries)
{
    // Only a call made with no transaction open is run again: it wrote nothing, and a
    // transaction the failure ended must not go on as if it were still open.
    if (!fresh || !recoveryCode(rc) || !sqlite3_get_autocommit(db)) return false;
    const int primary = rc & 0xff;
    bool journal = true;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        // Lock-like only while a journal lies beside one of the files, or just went (the other
        // copy finished as this one looked, so one more try): a file that fails without one,
        // or a file cut short, fails as it is.
        journal = journalBeside(path);
        for (const QString& f : attached) journal = journal || journalBeside(programFile(f));
        if (!journal && (tries > 0 || rc == SQLITE_IOERR_SHORT_READ)) return false;
    }
    ++tries;
    qint64& waited = t_scopeDepth > 0 ? t_scopeWaited : waits.waited;
    // Another copy's recovery that lasts is reported as a lock, as a save in progress is.
    if (waited >= g_busyTimeout || waits.none) {
        if (!journal) return false;
        throw DbError(DbError::Locked,
                      QString("%1: %2").arg(fileName, QString::fromUtf8(sqlite3_errstr(rc))),
                      QStringList{fileName} + attached);
    }
    QElapsedTimer slept;
    slept.start();
    sqlite3_sleep(int(std::min<qint64>(5, g_busyTimeout - waited)));
    waited += std::max<qint64>(1, slept.elapsed());
    return true;
}

} // namespace

Row::Row(QStringList names, std::vector<Value> values) : names_(std::move(names)), values_(std::move(values)) {}

int Row::indexOf(const QString& column) const
{
    // The name as the statement spelled it first (nearly always): a plain comparison, where one
    // without regard to case folds both texts at every column of every row of a long list.
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i] == column) return i;
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(column, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

const Value& Row::value(const QString& column) const
{
    static const Value null;
    const int i = indexOf(column);
    return i < 0 ? null : values_[static_cast<size_t>(i)];
}

const Value& Column::of(const Row& row) const
{
    static const Value null;
    if (row.names().isEmpty()) return null;
    if (row.names().constData() != seen_.constData()) {
        seen_ = row.names();
        at_ = row.indexOf(name_);
    }
    return at_ < 0 ? null : row.at(at_);
}

QString Row::text(const QString& column) const { return value(column).value_or(QString()); }

bool Row::has(const QString& column) const
{
    return names_.contains(column, Qt::CaseInsensitive);
}

void Row::set(const QString& column, const Value& value)
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(column, Qt::CaseInsensitive) == 0) { values_[size_t(i)] = value; return; }
    names_ << column;
    values_.push_back(value);
}

void Row::remove(const QString& column)
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(column, Qt::CaseInsensitive) == 0) {
            names_.removeAt(i);
            values_.erase(values_.begin() + i);
            return;
        }
}

QString programFolder()
{
    const QByteArray home = qgetenv("ZAVAROV_HOME");
    if (!home.isEmpty()) return QDir(QString::fromLocal8Bit(home)).absolutePath();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

namespace {
QString& executablesOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString executablesFolder()
{
    if (!executablesOverride().isEmpty()) return executablesOverride();
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
}

void setExecutablesFolder(const QString& folder) { executablesOverride() = folder; }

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

namespace {

// The file of that name in `dir`, matched without regard to case; "" when there is none.
QString fileIn(const QDir& dir, const QString& name)
{
    if (QFileInfo::exists(dir.filePath(name))) return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return QString();
}

} // namespace

QString shippedFile(const QString& name)
{
    const QString own = programFile(name);
    if (!isPlainFileName(name) || QFileInfo::exists(own) || !QCoreApplication::instance()) return own;
    const QString beside = fileIn(QDir(QCoreApplication::applicationDirPath()), name);
    return beside.isEmpty() ? own : beside;
}

QString foldCase(const QString& text) { return text.toUpper(); }

namespace {

// "A2" -> "zkf_A2"; "t.A2" -> "t.zkf_A2".
QString foldKeyRef(const QString& column)
{
    const int dot = column.lastIndexOf('.');
    return column.left(dot + 1) + foldKeyColumn(column.mid(dot + 1));
}

} // namespace

QString foldEquals(const QString& column) { return foldKeyRef(column) + " = ?"; }

QString quoteIdentifier(const QString& name)
{
    QString n = name;
    n.replace('"', "\"\"");
    return '"' + n + '"';
}

QString prefixCondition(const QString& column)
{
    const QString key = foldKeyRef(column);
    return QString("%1 >= ? AND %1 < ?").arg(key);
}

Params prefixBounds(const QString& typed)
{
    // Text compares byte by byte in UTF-8, i.e. by code point: every key that starts with the
    // typed key lies between it and it followed by the last code point.
    const QString low = foldKey(typed);
    return {low, low + QString::fromUcs4(U"\U0010FFFF")};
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

SchemaPrint Database::schemaPrint() const
{
    // The schema cookie changes with every change of the schema, by this program or any other
    // client; the number of tables, indexes, triggers and views tells a file put in the place of
    // another (a backup of an earlier version restored) that happens to have the same cookie.
    const auto cookie = first("PRAGMA schema_version");
    const auto objects = first("SELECT count(*) FROM sqlite_master");
    return {cookie->at(0).value_or("0").toLongLong(), objects->at(0).value_or("0").toLongLong()};
}


// Creates what the registry declares and the file lacks: tables (with their seed rows),
// columns added to a table since the file was made, keys (see KeyDef), indexes, and the connect
// password's hash; and drops what calls a function of the program (files of earlier versions
// indexed fold() and sortkey()), so that any SQLite client can check and write the file.
// All of it in one transaction, checked again inside it, as another copy may be doing the same.
SchemaPrint Database::ensureSchema(bool storeHash, const QString& password, const SchemaPrint& before)
{
    const SchemaWork work;
    const auto tables = tablesOf(fileName_);
    const auto indexes = indexesOf(fileName_);
    const auto codes = codesOf(fileName_);
    const auto keys = keysOf(fileName_);
    const auto kept = keptOf(fileName_);
    const auto links = linksOf(fileName_);
    if (tables.empty() && indexes.empty() && codes.empty() && keys.empty() && kept.empty() && links.empty() && !storeHash)
        return before;

    const auto state = [this] {
        FileState s;
        const Rows rows = query("SELECT m.type, m.name, p.name, m.sql FROM sqlite_master m "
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
    };
    const auto complete = [&](const FileState& s) {
        if (!s.calling.isEmpty()) return false;
        for (const auto& t : tables) {
            if (!s.hasTable(t.table)) return false;
            const auto& have = s.columns.at(t.table.toUpper());
            for (const auto& c : t.columns)
                if (!have.contains(c.toUpper())) return false;
        }
        for (const auto& k : keys)
            if (s.hasTable(k.table) && !keyComplete(s, k)) return false;
        for (const auto& l : links)
            if (s.hasTable(l.table) && !s.hasColumn(l.table, l.column)) return false;
        for (const auto& i : indexes)
            if (!s.indexes.contains(i.name())) return false;
        for (const auto& c : codes)
            if (!s.indexes.contains(c.triggerName("ins")) || !s.indexes.contains(c.triggerName("upd"))) return false;
        for (const auto& k : kept)
            if (!keptComplete(s, k)) return false;
        return true;
    };
    // (`before` was read before the file is examined: a schema another copy changes meanwhile
    // has another print, and is examined again at the next opening.)
    const FileState seen = state();
    if (!storeHash && complete(seen)) return before;

    // A link column the file lacks is derived from its source file, attached for it before the
    // transaction begins (no file can be attached inside one) and let go once it ends. While a
    // source file is opened for that, its own links wait for another open (two files linked to
    // each other would open each other for ever).
    const auto isLinkColumn = [&](const QString& table, const QString& column) {
        for (const auto& l : links)
            if (l.table.compare(table, Qt::CaseInsensitive) == 0 && l.column.compare(column, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    struct Source {
        QString schema;
        QString file;
    };
    std::map<QString, Source> sources;   // by the upper-cased source file
    struct Detach {
        Database& db;
        std::map<QString, Source>& sources;
        ~Detach()
        {
            for (const auto& [key, source] : sources) {
                const QByteArray sql = ("DETACH DATABASE " + quoteIdentifier(source.schema)).toUtf8();
                sqlite3_exec(db.db_, sql.constData(), nullptr, nullptr, nullptr);
                db.attached_.removeAll(source.file);
            }
        }
    } detach{*this, sources};
    thread_local int linking = 0;
    for (const auto& l : links) {
        if (!seen.hasTable(l.table) || seen.hasColumn(l.table, l.column) || linking > 0) continue;
        const QString key = l.sourceFile.toUpper();
        if (sources.count(key) || !QFileInfo::exists(programFile(l.sourceFile))) continue;
        const QString schema = QString("zav_link%1").arg(sources.size());
        ++linking;
        try {
            attach(l.sourceFile, schema, passwordOf(l.sourceFile));
        } catch (...) {
            --linking;
            throw;
        }
        --linking;
        sources[key] = {schema, l.sourceFile};
    }

    Transaction tx = transaction();
    const FileState s = state();
    for (const QString& name : s.calling) {
        const auto type = first("SELECT type FROM sqlite_master WHERE name = ?", {name});
        if (type) run(QString("DROP %1 IF EXISTS %2").arg(type->text("type").toUpper(), quoteIdentifier(name)), {});
    }
    // A kept table is made again when it, or a key of its source, is not as declared: its
    // triggers go first, so that deriving the source's keys for every row does not move the
    // shares one row at a time.
    std::vector<KeptDef> remake;
    for (const auto& k : kept) {
        bool stale = !keptComplete(s, k);
        for (const auto& key : keys)
            stale = stale || (sameName(key.table, k.source) && !keyComplete(s, key));
        if (!stale) continue;
        remake.push_back(k);
        const QString like = QString("zkk_%1_").arg(k.table).toLower().replace("_", "\\_");
        for (const auto& old : query("SELECT name FROM sqlite_master WHERE type = 'trigger' AND lower(name) LIKE ? ESCAPE '\\'",
                                     {like + "%"}))
            run("DROP TRIGGER " + quoteIdentifier(old.text("name")), {});
    }
    QJsonObject seed;
    bool seedRead = false;
    for (const auto& t : tables) {
        if (s.hasTable(t.table)) {
            const auto& have = s.columns.at(t.table.toUpper());
            for (const auto& c : t.columns)
                if (!have.contains(c.toUpper()) && !isLinkColumn(t.table, c))
                    run(QString("ALTER TABLE %1 ADD COLUMN %2 TEXT")
                            .arg(quoteIdentifier(t.table), quoteIdentifier(c)), {});
            continue;
        }
        QStringList cols;
        for (const auto& c : t.columns) cols << quoteIdentifier(c) + " TEXT";
        run(QString("CREATE TABLE %1 (%2)").arg(quoteIdentifier(t.table), cols.join(", ")), {});
        if (!seedRead) {
            QJsonParseError err{};
            const QByteArray json = seedOf(fileName_);
            if (!json.isEmpty()) {
                seed = QJsonDocument::fromJson(json, &err).object();
                if (err.error != QJsonParseError::NoError)
                    throw DbError(DbError::Failed, "seed of " + fileName_ + ": " + err.errorString(), fileName_);
            }
            seedRead = true;
        }
        for (auto it = seed.begin(); it != seed.end(); ++it) {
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
    // Links: the column, derived once for the rows stored before it (a file made now has none).
    bool leftForLater = false;
    for (const auto& l : links) {
        if (!s.hasTable(l.table) || s.hasColumn(l.table, l.column)) continue;
        const auto source = sources.find(l.sourceFile.toUpper());
        if (source == sources.end() && linking > 0) {   // left for the next open
            leftForLater = true;
            continue;
        }
        run(QString("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(quoteIdentifier(l.table), quoteIdentifier(l.column)), {});
        if (source != sources.end() && hasTable(l.sourceTable, source->second.schema))
            run(QString(l.derive).replace("{source}", quoteIdentifier(source->second.schema)), {});
    }
    // Keys: the column, its two triggers (named after the key's definition) and its index. A key
    // whose triggers are missing or of another definition is derived again for every row.
    for (const auto& k : keys) {
        if (!hasTable(k.table) || keyComplete(s, k)) continue;
        const QString table = quoteIdentifier(k.table);
        const QString key = quoteIdentifier(k.keyColumn()), column = quoteIdentifier(k.column);
        if (!s.hasColumn(k.table, k.keyColumn()))
            run(QString("ALTER TABLE %1 ADD COLUMN %2 %3")
                    .arg(table, key, k.kind == KeyKind::Cents ? "INTEGER" : "TEXT"), {});
        if (!s.indexes.contains(k.viewName()) || !s.indexes.contains(k.triggerName("ins"))
            || !s.indexes.contains(k.triggerName("upd"))) {
            // The triggers and the view of an earlier definition go; the key is derived again.
            for (const auto& [type, prefix] : {std::pair{"trigger", "zk_"}, {"view", "zkv_"}}) {
                const QString like = QString("%1%2_%3_").arg(prefix, k.table, k.keyColumn()).toLower().replace("_", "\\_");
                for (const auto& old : query("SELECT name FROM sqlite_master WHERE type = ? AND lower(name) LIKE ? ESCAPE '\\'",
                                             {QString(type), like + "%"}))
                    run(QString("DROP %1 %2").arg(type, quoteIdentifier(old.text("name"))), {});
            }
            const QString view = quoteIdentifier(k.viewName());
            run(QString("CREATE VIEW %1 AS SELECT rowid AS id, %2 AS k FROM %3")
                    .arg(view, k.expression(table + "." + column), table), {});
            const QString set = QString("UPDATE %1 SET %2 = (SELECT k FROM %3 WHERE id = NEW.rowid) WHERE rowid = NEW.rowid;")
                                    .arg(table, key, view);
            run(QString("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
                    .arg(quoteIdentifier(k.triggerName("ins")), table, set), {});
            run(QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 END")
                    .arg(quoteIdentifier(k.triggerName("upd")), column, table, set), {});
            run(QString("UPDATE %1 SET %2 = %3").arg(table, key, k.expression(table + "." + column)), {});
        }
        if (k.indexed)
            run(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(quoteIdentifier(k.indexName()), table, key), {});
    }
    for (const auto& i : indexes) {
        if (s.indexes.contains(i.name())) continue;
        QStringList cols = i.terms;
        if (cols.isEmpty())
            for (const auto& c : i.columns) cols << quoteIdentifier(c);
        run(QString("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)%4")
                .arg(quoteIdentifier(i.name()), quoteIdentifier(i.table), cols.join(", "),
                     i.where.isEmpty() ? QString() : " WHERE " + i.where), {});
    }
    for (const auto& c : codes) {
        if (s.indexes.contains(c.triggerName("ins")) && s.indexes.contains(c.triggerName("upd"))) continue;
        for (const QString& sql : codeMarkSql(c)) run(sql, {});
    }
    // Kept tables last: their fill reads the source's keys, derived above.
    for (const auto& k : remake) {
        if (!hasTable(k.source)) continue;
        run("DROP TABLE IF EXISTS " + quoteIdentifier(k.table), {});
        for (const QString& sql : k.create) run(sql, {});
        const QString source = quoteIdentifier(k.source);
        QStringList watched;
        for (const QString& c : k.watched) watched << quoteIdentifier(c);
        // A share is taken away before the row changes or goes, and added once it is written,
        // so that the share statements may read the row in the table as well as in OLD and NEW.
        run(QString("CREATE TRIGGER %1 AFTER INSERT ON %2 BEGIN %3 END")
                .arg(quoteIdentifier(k.triggerName("ins")), source, k.shareOf("NEW", 1)), {});
        run(QString("CREATE TRIGGER %1 BEFORE DELETE ON %2 BEGIN %3 END")
                .arg(quoteIdentifier(k.triggerName("del")), source, k.shareOf("OLD", -1)), {});
        run(QString("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 BEGIN %4 END")
                .arg(quoteIdentifier(k.triggerName("old")), watched.join(", "), source, k.shareOf("OLD", -1)), {});
        run(QString("CREATE TRIGGER %1 AFTER UPDATE OF %2 ON %3 BEGIN %4 END")
                .arg(quoteIdentifier(k.triggerName("upd")), watched.join(", "), source, k.shareOf("NEW", 1)), {});
        for (const QString& sql : k.fill) run(sql, {});
    }
    if (storeHash) {
        QByteArray salt(16, 0);
        QRandomGenerator::system()->generate(salt.begin(), salt.end());
        run(QString("CREATE TABLE IF NOT EXISTS %1 (hash TEXT, salt TEXT)").arg(kConnectTable), {});
        run(QString("DELETE FROM %1").arg(kConnectTable), {});
        run(QString("INSERT INTO %1 VALUES (?, ?)").arg(kConnectTable),
            {hashPassword(password, salt), QString::fromLatin1(salt.toHex())});
    }
    // As it will be once committed; a link left for later must not let the file pass as examined.
    const SchemaPrint print = leftForLater ? SchemaPrint{-1, -1} : schemaPrint();
    tx.commit();
    return print;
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

void closeIdleConnections(const QString& path) { idleConnections().closeAll(path); }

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

namespace {

StatementWatch& statementWatch()
{
    static StatementWatch watch;
    return watch;
}

} // namespace


void watchStatements(StatementWatch watch)
{
    // Statements kept compiled on idle connections would not be compiled, so not watched, again.
    closeIdleConnections();
    statementWatch() = std::move(watch);
}

sqlite3_stmt* Database::compile(const QByteArray& s, const QString& sql, unsigned flags) const
{
    if (!db_) throw DbError(DbError::Unavailable, "database is closed");
    if (const StatementWatch& watch = statementWatch(); watch && t_schemaWork == 0) {
        // The watch may run statements of its own on this connection: those are not watched.
        static thread_local bool watching = false;
        if (!watching) {
            watching = true;
            try {
                watch(*this, sql);
            } catch (...) {
                watching = false;
                throw;
            }
            watching = false;
        }
    }
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const bool fresh = sqlite3_get_autocommit(db_);
    int rc;
    for (int tries = 0; (rc = sqlite3_prepare_v3(db_, s.constData(), int(s.size()), flags, &st, &tail)) != SQLITE_OK;) {
        sqlite3_finalize(st);
        st = nullptr;
        if (!again(db_, fileName_, path_, attached_, *waits_, rc, fresh, tries)) fail(rc, sql);
    }
    // One statement per call: anything else is a slip that would silently run half a statement.
    while (tail && *tail && (QChar(*tail).isSpace() || *tail == ';')) ++tail;
    const char* problem = !st ? "no statement" : (tail && *tail) ? "more than one statement" : nullptr;
    if (problem) {
        sqlite3_finalize(st);
        throw DbError(DbError::Failed, QString("%1 (%2): %3").arg(fileName_, sql, problem), fileName_);
    }
    return st;
}

void Database::bind(sqlite3_stmt* st, const QString& sql, const Params& params, std::vector<QByteArray>* held) const
{
    // Exactly one value per parameter: anything else is a slip that would bind nothing.
    if (sqlite3_bind_parameter_count(st) != int(params.size()))
        throw DbError(DbError::Failed, QString("%1 (%2): parameter count").arg(fileName_, sql), fileName_);
    if (held) {
        held->clear();
        held->reserve(params.size());
    }
    for (size_t i = 0; i < params.size(); ++i) {
        const int idx = static_cast<int>(i) + 1;
        if (!params[i]) {
            sqlite3_bind_null(st, idx);
        } else if (held) {
            // Bound in place (a fill binds every value of thousands of rows); the caller keeps
            // the texts until it clears the bindings.
            held->push_back(utf8(*params[i]));
            sqlite3_bind_text(st, idx, held->back().constData(), int(held->back().size()), SQLITE_STATIC);
        } else {
            const QByteArray v = utf8(*params[i]);
            sqlite3_bind_text(st, idx, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
    }
}

sqlite3_stmt* Database::prepare(const QString& sql, const Params& params) const
{
    sqlite3_stmt* st = compile(utf8(sql), sql, 0);
    try {
        bind(st, sql, params);
    } catch (...) {
        sqlite3_finalize(st);
        throw;
    }
    return st;
}

Rows Database::query(const QString& sql, const Params& params) const
{
    const bool fresh = sqlite3_get_autocommit(db_);
    int tries = 0;
    const QByteArray s = utf8(sql);
    if (!repeated_) repeated_ = std::make_unique<RepeatedStatement>();
    sqlite3_stmt* st = repeated_->statement(s, [&] { return compile(s, sql, SQLITE_PREPARE_PERSISTENT); });
    // Reset however the reading ends, so the kept statement lets the file go, and holds no
    // pointer into the bound texts.
    std::vector<QByteArray> held;
    struct Reset {
        sqlite3_stmt* st;
        ~Reset()
        {
            if (!st) return;
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    } reset{st};
    sqlite3_clear_bindings(st);
    bind(st, sql, params, &held);
    Rows rows;
    QStringList names;
    std::vector<int> shown;
    // Read at the first row: a kept statement compiled before the file's schema changed (a
    // column added by another copy) is compiled again by its first step, and its columns with it.
    const auto readColumns = [&] {
        names.clear();
        shown.clear();
        // Key columns are the file's business: `SELECT *` gives the rows the windows know.
        for (int i = 0, n = sqlite3_column_count(st); i < n; ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
            if (isKeyColumn(name)) continue;
            names << name;
            shown.push_back(i);
        }
    };
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc == SQLITE_ROW && rows.empty()) readColumns();
        if (rc != SQLITE_ROW) {
            // From the start again, on a file another copy has recovered meanwhile.
            if (again(db_, fileName_, path_, attached_, *waits_, rc, fresh, tries)) {
                sqlite3_reset(st);
                rows.clear();
                continue;
            }
            reset.st = nullptr;
            repeated_->drop(st);
            fail(rc, sql);
        }
        std::vector<Value> values;
        values.reserve(shown.size());
        for (const int i : shown) {
            if (sqlite3_column_type(st, i) == SQLITE_NULL) {
                values.emplace_back();
            } else {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                values.emplace_back(QString::fromUtf8(t, sqlite3_column_bytes(st, i)));
            }
        }
        rows.emplace_back(names, std::move(values));
    }
    return rows;
}

void Database::eachKey(const QString& sql, const Params& params, const std::function<void(qint64)>& take) const
{
    const bool fresh = sqlite3_get_autocommit(db_);
    int tries = 0;
    sqlite3_stmt* st = prepare(sql, params);
    bool taken = false;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            // Keys already handed on cannot be taken back: only a failure before the first.
            if (!taken && again(db_, fileName_, path_, attached_, *waits_, rc, fresh, tries)) {
                sqlite3_reset(st);
                continue;
            }
            sqlite3_finalize(st);
            fail(rc, sql);
        }
        taken = true;
        take(sqlite3_column_int64(st, 0));
    }
    sqlite3_finalize(st);
}

std::optional<Row> Database::first(const QString& sql, const Params& params) const
{
    Rows r = query(sql, params);
    if (r.empty()) return std::nullopt;
    return std::move(r.front());
}

int Database::run(const QString& sql, const Params& params) const
{
    const QByteArray s = utf8(sql);
    if (!repeated_) repeated_ = std::make_unique<RepeatedStatement>();
    sqlite3_stmt* st = repeated_->statement(s, [&] { return compile(s, sql, SQLITE_PREPARE_PERSISTENT); });
    // However the run ends, the kept statement holds no pointer into the bound texts.
    std::vector<QByteArray> held;
    struct Unbind {
        sqlite3_stmt* st;
        ~Unbind()
        {
            if (st) sqlite3_clear_bindings(st);
        }
    } unbind{st};
    sqlite3_clear_bindings(st);
    bind(st, sql, params, &held);
    const bool fresh = sqlite3_get_autocommit(db_);
    int tries = 0;
    int rc;
    for (;;) {
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
        sqlite3_reset(st);
        if (rc == SQLITE_DONE || !again(db_, fileName_, path_, attached_, *waits_, rc, fresh, tries)) break;
    }
    if (rc != SQLITE_DONE) {
        unbind.st = nullptr;
        repeated_->drop(st);
        fail(rc, sql);
    }
    return sqlite3_changes(db_);
}

int Database::exec(const QString& sql, const Params& params) { return run(sql, params); }

void Database::script(const QString& sql)
{
    if (!db_) throw DbError(DbError::Unavailable, "database is closed");
    const bool fresh = sqlite3_get_autocommit(db_);
    int rc;
    for (int tries = 0;;) {
        char* err = nullptr;
        rc = sqlite3_exec(db_, utf8(sql).constData(), nullptr, nullptr, &err);
        if (err) sqlite3_free(err);
        // (BEGIN IMMEDIATE is where a save meets another copy's recovery.)
        if (rc == SQLITE_OK || !again(db_, fileName_, path_, attached_, *waits_, rc, fresh, tries)) break;
    }
    if (rc != SQLITE_OK) fail(rc, sql);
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
