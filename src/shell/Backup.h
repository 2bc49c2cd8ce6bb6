#pragma once
// The day's backup: every file lying directly in the program folder, and the photo folders,
// copied into the folder "Backup dd.mm.yyyy" of the day, beside the program's files.

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace shell {

// What a backup run did.
struct BackupRun {
    enum Outcome { NotMade, KeptEarlier, Done, Busy };
    Outcome outcome = NotMade;   // NotMade: the folder could not be built or put in place;
                                 // Busy: another run holds the folder, nothing was copied
    QString folder;              // the day's backup folder
    QStringList failed;          // files that could not be copied
    QStringList unsound;         // database files whose copy failed the check (left out)
    int count = 0;               // files handled, skipped and failed ones included
    // What went wrong, in words: "não foi possível copiar A, B" and "a cópia de C não passou na
    // conferência".
    QString whatFailed() const;
};

// Copies the program folder into the backup folder of `day`: plain files and the photo folders
// (Fotosvendas, Fotoslocacao) as they are, the database files all at one moment (recovered
// first, without their journals). One run at a time per program folder, whichever copy of the
// program starts it: a run that finds another under way copies nothing (Busy). The copy is built
// aside, in a folder of its own, checked (every database file copied is there, passes PRAGMA
// integrity_check and holds the tables its file held, and no journal lies beside it) and swapped
// in at once, so the day's folder always exists, the earlier or the new one; a copy that misses
// files or failed its check does not replace an earlier one. `counted` runs after each file
// handled. Orphan super-journals are removed first.
BackupRun makeBackup(const QDate& day, const std::function<void()>& counted = {});

// For tests: whether a run may swap the new copy with the day's folder in one step where the file
// system can (the default). Not allowed, it renames twice, as on a file system that cannot swap.
void allowFolderSwap(bool allowed);

// Puts back the day's backup folder that a run cut off between its two renames had moved
// aside (where the file system cannot swap two folders at once). Run at start.
void recoverBackupFolders();

} // namespace shell
