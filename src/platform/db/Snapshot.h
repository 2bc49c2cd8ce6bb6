#pragma once
// Copies of several database files taken at one moment.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>

struct sqlite3;

namespace platform::db {

// What copyAtOneMoment did.
struct Snapshot {
    QStringList failed;                       // left out: locked too long, or unreadable
    QStringList empty;                        // left out: no table at all (see below)
    std::map<QString, QStringList> tables;    // each file copied -> the tables it held then
};

// Copies the database files `paths` into the folder `into`, under their own names, all as they
// stood at one moment: a read transaction is held on every one of them at once while the copies
// are taken, so a save that spans several files (a supplier and its contacts) is in the copies
// entirely or not at all. Opening each file first recovers it as any open does (a save cut off
// midway is rolled back), so the copy holds its last committed state. While another copy of the
// program commits, every lock is let go and taken again, so neither waits on the other for long.
// A file that stays locked for three busy timeouts, or that cannot be read, is left out
// (nothing of it is left in `into`) and named in `failed`. A file that holds no table is one
// another copy is creating (its tables come in its first commit): it is waited for like a lock,
// and left out, named in `empty`, when it stays so for a busy timeout: it holds nothing, and the
// program creates it afresh with its tables where it is missing. `done` is called once per file,
// copied or not.
Snapshot copyAtOneMoment(const QStringList& paths, const QString& into,
                         const std::function<void(const QString& name)>& done = {});

// The tables of a database connection's main file, in name order.
QStringList tableNames(sqlite3* db);

} // namespace platform::db
