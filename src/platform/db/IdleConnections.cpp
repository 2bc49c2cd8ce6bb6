// Connections let go by their operations, kept for the next open of their file.
#include "platform/db/Connection.h"

#include <sqlite3.h>

#include <QFile>

namespace platform::db {

namespace detail {

// Gives nullopt when stat() fails, which take() treats as matching no kept connection. The time is
// in nanoseconds, widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
std::optional<FileStamp> stampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     st.st_mode};
}

IdleConnections::~IdleConnections() { closeAll({}); }

void IdleConnections::lend(sqlite3* db, const SchemaPrint& print)
{
    const std::lock_guard lock(mutex_);
    lent_[db] = print;
}

// Without this, a later connection at the same address could pick up the old print in keep().
void IdleConnections::forget(sqlite3* db)
{
    const std::lock_guard lock(mutex_);
    lent_.erase(db);
}

void IdleConnections::keep(const QString& path, sqlite3* db, std::unique_ptr<RepeatedStatement> statements,
                           const FileStamp& stamp)
{
    std::vector<Idle> evicted;
    {
        const std::lock_guard lock(mutex_);
        std::optional<SchemaPrint> print;
        // The print recorded by lend() moves into the idle entry; a connection never lent is kept
        // with none.
        if (const auto it = lent_.find(db); it != lent_.end()) {
            print = it->second;
            lent_.erase(it);
        }
        // New entries go to the back, so the front is the one kept longest.
        if (idle_.size() >= kKept) {
            evicted.push_back(std::move(idle_.front()));
            idle_.erase(idle_.begin());
        }
        idle_.push_back({path, db, std::move(statements), stamp, print});
    }
    // Closing happens after the mutex is released, so other threads don't wait for it.
    closeEach(evicted);
}

std::optional<IdleConnections::Taken> IdleConnections::take(const QString& path)
{
    const std::optional<FileStamp> now = stampOf(path);
    std::vector<Idle> stale;
    std::optional<Taken> found;
    {
        const std::lock_guard lock(mutex_);
        // Walks from the newest entry back and stops at the first usable one; older entries of the
        // path stay unchecked.
        for (auto it = idle_.end(); it != idle_.begin();) {
            --it;
            if (it->path != path) continue;
            // Starts as moved, so a query that sets nothing counts against the connection.
            int moved = 1;
            sqlite3_file_control(it->db, "main", SQLITE_FCNTL_HAS_MOVED, &moved);
            if (now && it->stamp == *now && !moved) {
                found = Taken{it->db, std::move(it->statements), it->print};
                idle_.erase(it);
                break;
            }
            stale.push_back(std::move(*it));
            // erase() returns the entry after the removed one, already visited; the decrement
            // above then steps to the one before.
            it = idle_.erase(it);
        }
    }
    closeEach(stale);
    return found;
}

void IdleConnections::closeAll(const QString& path)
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

void IdleConnections::closeEach(std::vector<Idle>& idle)
{
    for (Idle& i : idle) {
        // Statements go before their connection: sqlite3_close_v2() would otherwise leave it
        // half-alive until they were finalized.
        i.statements.reset();
        sqlite3_close_v2(i.db);
    }
}


IdleConnections& idleConnections()
{
    // Built on first use, and its destructor closes what is still idle at normal exit.
    static IdleConnections idle;
    return idle;
}

} // namespace detail

void closeIdleConnections(const QString& path) { detail::idleConnections().closeAll(path); }

} // namespace platform::db
