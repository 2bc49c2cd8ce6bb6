// Compiling, binding and running statements; the last ones run kept compiled for the next call.
#include "platform/db/Connection.h"
#include "platform/db/Keys.h"

#include <sqlite3.h>

namespace platform::db {

using detail::again;
using detail::utf8;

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
    if (const StatementWatch& watch = statementWatch(); watch && !detail::SchemaWork::active()) {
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

} // namespace platform::db
