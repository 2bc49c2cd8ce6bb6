#include "shell/VERI.h"

#include "platform/db/Database.h"
#include "platform/db/Journals.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Pointer.h"
#include "shell/Backup.h"
#include "shell/DeletionPassword.h"
#include "shell/INICIO.h"
#include "shell/Shared.h"

namespace shell {

bool VERI::start()
{
    // The desktop learns of setting changes by itself; nothing is broadcast here.
    platform::ui::Pointer::restore();
    // What a copy of the program cut off midway left behind.
    platform::db::removeOrphanSuperJournals(platform::db::programFolder());
    recoverBackupFolders();
    hashClearDeletionPasswords();
    if (!accessGranted()) return false;
    platform::ui::forms().show<INICIO>();
    return true;
}

} // namespace shell
