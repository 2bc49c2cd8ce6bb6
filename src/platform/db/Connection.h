#pragma once
// What the files behind Database share and no caller of it needs: the lock waits, the kept
// statements, the idle connections, the schema work and the connect password's hash.

#include "platform/db/Database.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace platform::db {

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

namespace detail {

inline QByteArray utf8(const QString& s) { return s.toUtf8(); }

// The table that keeps a file's connect password (salted hash, never the password).
inline constexpr auto kConnectTable = "zav_connect";

// Registers fold(), foldcase(), brdate(), cents() and the collation ptbr on a connection.
void registerFunctions(sqlite3* db);

// The busy handler of every connection (`data` is its ConnectionWaits).
int onBusy(void* data, int);
// After a failed call that began with no transaction open (`fresh`): waits a moment and says
// to run it again while the failure is another copy's recovery of a journal left behind;
// throws DbError::Locked once that has lasted the busy timeout.
bool again(sqlite3* db, const QString& fileName, const QString& path, const QStringList& attached,
           ConnectionWaits& waits, int rc, bool fresh, int& tries);

// The salted hash of a connect password, as the connect table keeps it.
QString hashPassword(const QString& password, const QByteArray& salt);

// While one exists, the thread examines or makes a file's schema: its statements are no
// operation's, and not watched.
struct SchemaWork {
    SchemaWork();
    ~SchemaWork();
    static bool active();
};

// What this process found the file at `path` holding, while neither its schema (`print`) nor
// the declarations have changed since; none otherwise.
std::optional<KnownFile> knownFile(const QString& path, const SchemaPrint& print);
void rememberFile(const QString& path, const KnownFile& file);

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

std::optional<FileStamp> stampOf(const QString& path);

// The connections open() made, let go by their operations, waiting for the next open of their
// file with the statements they ran last: opening a file, reading its schema and compiling the
// same look-ups again cost more than most operations' statements.
class IdleConnections {
public:
    ~IdleConnections();

    // The print of the schema open() found `db` holding (kept with it while it is idle).
    void lend(sqlite3* db, const SchemaPrint& print);
    // `db` closes for good.
    void forget(sqlite3* db);

    void keep(const QString& path, sqlite3* db, std::unique_ptr<RepeatedStatement> statements, const FileStamp& stamp);

    struct Taken {
        sqlite3* db = nullptr;
        std::unique_ptr<RepeatedStatement> statements;
        std::optional<SchemaPrint> print;   // as open() found it when it last opened the file
    };
    // A connection to the file at `path` as it stood when the connection was let go; none
    // when there is none. One whose file was touched since is closed: the file is opened afresh.
    std::optional<Taken> take(const QString& path);

    void closeAll(const QString& path);

private:
    struct Idle {
        QString path;
        sqlite3* db = nullptr;
        std::unique_ptr<RepeatedStatement> statements;
        FileStamp stamp;
        std::optional<SchemaPrint> print;
    };
    static void closeEach(std::vector<Idle>& idle);
    // Enough for the files one window's operations open in turn.
    static constexpr size_t kKept = 16;
    std::mutex mutex_;
    std::vector<Idle> idle_;   // the most recently let go last
    std::map<sqlite3*, SchemaPrint> lent_;   // connections in use that open() made
};

IdleConnections& idleConnections();

} // namespace detail

} // namespace platform::db
