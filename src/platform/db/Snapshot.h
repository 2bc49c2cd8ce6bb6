#pragma once
// Copies of several database files taken at one moment.

#include <QString>
#include <QStringList>

#include <functional>

namespace platform::db {

// Copies the database files `paths` into the folder `into`, under their own names, all as they
// stood at one moment: a read transaction is held on every one of them at once while the copies
// are taken, so a save that spans several files (a supplier and its contacts) is in the copies
// entirely or not at all. Opening each file first recovers it as any open does (a save cut off
// midway is rolled back), so the copy holds its last committed state. While another copy of the
// program commits, every lock is let go and taken again, so neither waits on the other for long.
// A file that stays locked for three busy timeouts, or that cannot be read, is left out
// (nothing of it is left in `into`) and its name returned. `done` is called once per file, copied or not.
QStringList copyAtOneMoment(const QStringList& paths, const QString& into,
                            const std::function<void(const QString& name)>& done = {});

} // namespace platform::db
