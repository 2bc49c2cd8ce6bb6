#pragma once
// Per-operation access to the program folder's database files (SQLite underneath).
// Every column is TEXT; NULL stays distinct from "". Values always go in as bound parameters.

#include "platform/Row.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>
#include <initializer_list>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::db {

using Params = std::vector<Value>;

// The folder that holds the programs and their data: $ZAVAROV_HOME, else the executable's folder.
QString programFolder();
// The folder of the executables themselves (the help viewer beside the main program), whatever
// folder $ZAVAROV_HOME names for the data. Tests name another with setExecutablesFolder ("": back
// to the real one).
QString executablesFolder();
void setExecutablesFolder(const QString& folder);
// Full path of a file in the program folder, matched without regard to case; a name that
// does not exist yet keeps the given spelling. Only plain names are accepted (no folders).
QString programFile(const QString& name);
// True when `name` is a plain file name (no separators, no "..", not empty).
bool isPlainFileName(const QString& name);
// A file the program ships (report templates, site.txt): the program folder's own copy when it
// has one, so an agency's changed template wins, else the copy beside the executable (a data
// folder named by $ZAVAROV_HOME starts empty). Neither there: programFile(name).
QString shippedFile(const QString& name);

// A database operation that failed. what()/message() are for the developer; reason() is the
// line a window shows under "Operação não realizada." (which file and why).
class DbError : public std::runtime_error {
public:
    enum Kind {
        Failed,       // anything else the engine refused
        Locked,       // another copy of the program holds the file (after the busy wait)
        Password,     // the file's connect password does not match
        Unavailable,  // the file cannot be opened (no access, not a file)
        Damaged,      // not a database, or a database with broken pages
        ReadOnly,     // the file or its folder cannot be written
        Missing,      // a file that must exist is not there
        Full          // the disk is full
    };
    DbError(Kind k, const QString& what, const QString& file = QString());
    // A failure in one of several files joined in one transaction (the engine does not say which).
    DbError(Kind k, const QString& what, const QStringList& files);
    Kind kind() const { return kind_; }
    QString message() const { return QString::fromUtf8(what()); }
    // The database file concerned, as the program names it ("" when none is known).
    QString file() const { return files_.value(0); }
    QStringList files() const { return files_; }
    // Which file and why, in one Portuguese line: "O arquivo SALA.Mdb está danificado.".
    QString reason() const;
private:
    Kind kind_;
    QStringList files_;
};

// While one exists, every lock wait of this thread shares one busy timeout: a user action whose
// first step waited the whole timeout for a file fails its later steps at once instead of
// waiting again for each. A guard that runs one user action holds one. Nested scopes share
// the outermost one.
class LockWaitScope {
public:
    LockWaitScope();
    ~LockWaitScope();
    LockWaitScope(const LockWaitScope&) = delete;
    LockWaitScope& operator=(const LockWaitScope&) = delete;
};


class Transaction;
struct ConnectionWaits;   // a connection's lock waits (Connection.h)

// What tells one state of a file's schema from another (see Database::open).
struct SchemaPrint {
    qint64 cookie = 0;       // PRAGMA schema_version
    qint64 objects = 0;      // tables, indexes, triggers and views
    bool operator==(const SchemaPrint&) const = default;
};
struct KnownFile {
    SchemaPrint print;
    quint64 generation = 0;
    bool complete = false;
    bool connectTable = false;
};
struct RepeatedStatement;   // the statements exec() ran last, kept for the next call (Connection.h)

// One open connection, for one operation: open, run, and let it close on scope exit.
// Every connection has the SQL functions fold(text), foldcase(text), brdate(text) and cents(text), and the
// collation ptbr for lists in Portuguese order (`ORDER BY A2 COLLATE ptbr`).
class Database {
public:
    // Opens (creating it and the tables it lacks) a database file of the program folder.
    // A file protected by a connect password needs that password; a wrong one throws Password.
    // What the file holds is examined once per process for each state of its schema: another
    // copy of the program or another client that changes the schema has it examined again.
    static Database open(const QString& fileName, const QString& password = QString());
    // Opens a database file at a full path (backups, tests); no schema is applied.
    static Database openPath(const QString& path, bool create = false);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    Rows query(const QString& sql, const Params& params = {}) const;
    // Runs a query whose first column is a whole number (a rowid) and hands on each value,
    // without building rows: for long lists of keys.
    void eachKey(const QString& sql, const Params& params, const std::function<void(qint64)>& take) const;
    std::optional<Row> first(const QString& sql, const Params& params = {}) const;
    // Runs one statement; returns the number of rows it changed. The same statement run again
    // (rows of a fill, one INSERT each) is not compiled again.
    int exec(const QString& sql, const Params& params = {});
    // Runs several statements without parameters (schema work).
    void script(const QString& sql);

    // Attaches another file of the program folder under `alias`, so one transaction spans both.
    void attach(const QString& fileName, const QString& alias, const QString& password = QString());

    // Begins an immediate transaction (takes the write lock now, so a code drawn inside it is ours).
    Transaction transaction();

    // The next code of `table`.`column`: numeric maximum of the all-digit codes plus one,
    // zero-padded to `width` ("0001" on an empty table; "9999" is followed by "10000"; codes
    // that are not all digits are ignored). `table` may be "alias.table" for an attached file.
    // Call it inside the transaction that writes the record. The first call on a table adds
    // an index that keeps later calls fast; it is skipped, never waited for, when the file is busy.
    QString nextCode(const QString& table, const QString& column, int width) const;

    bool hasTable(const QString& table, const QString& schema = "main") const;
    QString fileName() const { return fileName_; }
    QString path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // How long a locked file is waited for before DbError::Locked (milliseconds). The wait
    // ends as soon as the lock is released; all the waits of one connection (one operation)
    // together stay within it.
    static void setBusyTimeout(int ms);
    static int busyTimeout();

private:
    friend class SchemaMigration;   // makes the file's schema (SchemaMigration.cpp)
    Database() = default;
    sqlite3_stmt* prepare(const QString& sql, const Params& params) const;
    sqlite3_stmt* compile(const QByteArray& sql, const QString& shown, unsigned flags) const;
    // With `held`, the texts are bound in place and kept there: the caller clears the bindings
    // before `held` goes.
    void bind(sqlite3_stmt* st, const QString& sql, const Params& params, std::vector<QByteArray>* held = nullptr) const;
    int run(const QString& sql, const Params& params) const;
    // Returns the print of the schema it found complete (`before`, read before it looked) or made so.
    SchemaPrint ensureSchema(bool storeHash, const QString& password, const SchemaPrint& before);
    SchemaPrint schemaPrint() const;
    [[noreturn]] void fail(int rc, const QString& context) const;
    void close();
    sqlite3* db_ = nullptr;
    bool reusable_ = false;        // open() made it: kept idle at close for the next open of the file
    mutable bool failed_ = false;  // the engine refused something: closed for good, not kept
    QString fileName_;
    QString path_;
    QStringList attached_;   // files attached to this connection
    std::unique_ptr<ConnectionWaits> waits_;   // what this connection has waited for locks so far
    mutable std::unique_ptr<RepeatedStatement> repeated_;   // run(), query() and first() keep their last statements compiled
};

class Transaction {
public:
    explicit Transaction(Database& db);
    Transaction(Transaction&&) noexcept;
    Transaction(const Transaction&) = delete;
    ~Transaction();   // rolls back unless committed
    void commit();
private:
    Database* db_;
    bool done_ = false;
};

// A connection that open() made is kept idle when it closes with no transaction, statement or
// attached file open, and the next open of the same file takes it back, so the file's schema is
// not read again for every operation. An idle connection holds no lock (other copies of the
// program write as usual), and one whose file has been replaced, moved, changed in any way or
// given other permissions since is closed instead of taken back. A few are kept, all closed at
// exit. closeIdleConnections closes those of the file at `path` (all when empty): call it
// before a database file is deleted, replaced or written over in place.
void closeIdleConnections(const QString& path = QString());

// For tests: called with the connection and the text of every statement it compiles, before
// it runs (a test checks the query plans of the windows' look-ups so). None by default.
using StatementWatch = std::function<void(const Database&, const QString& sql)>;
void watchStatements(StatementWatch watch);

// The one case- and accent-blind prefix search of the windows, in the form the index on the
// column's fold key serves (declareFoldIndex): it reads only the matches, where a LIKE would fold
// every row. `prefixCondition("A2")` compares zkf_A2 with the two parameters prefixBounds(typed)
// gives. No character of the typed text is a wildcard ("*", "%", "_" are plain).
QString prefixCondition(const QString& column);
Params prefixBounds(const QString& typed);
// A table or column name as an SQL identifier: between double quotes, a quote inside doubled
// ("A2" -> "\"A2\"", a"b -> "\"a\"\"b\""), so no name can end the identifier early.
QString quoteIdentifier(const QString& name);
// Upper-case folding of the SQL function foldcase(): letters compare without regard to case
// (á = Á) while accents still count (a != á). fold() is the fold key, blind to accents too.
QString foldCase(const QString& text);

} // namespace platform::db
