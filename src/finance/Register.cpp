// Declares this subsystem's tables and registers its windows with the window registry.
#include "finance/accounts/AccountStore.h"
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace finance {

void registerSubsystem()
{
    accounts::declareTables();
}

} // namespace finance
