#pragma once
// The engine's side files beside a database file: its rollback journal ("NAME-journal") and,
// for a transaction over several files, the super-journal ("NAME-mj" and nine hex digits)
// that ties their journals together. Neither is data of its own: a copy of the folder leaves
// them out, and a super-journal that no journal names any more is litter.

#include <QDir>
#include <QString>

namespace platform::db {

// True for a rollback journal (or a WAL side file) whose database file lies in `folder`.
bool isJournalOf(const QString& name, const QDir& folder);
// True for the name of a super-journal.
bool isSuperJournal(const QString& name);
// Removes the super-journals of `folder` that are left over from a save cut off midway: each
// database file it lists is opened first (which recovers it, as any open does), and it goes
// only when none of them is being written by a copy of the program and no journal names it
// any more. One that lists no file goes once it is a minute old. Returns how many went.
int removeOrphanSuperJournals(const QString& folder);

} // namespace platform::db
