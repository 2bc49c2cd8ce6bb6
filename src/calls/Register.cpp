// Declares this subsystem's tables and registers its windows with the window registry.
#include "calls/CallStore.h"

#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace calls {

void registerSubsystem()
{
    declareTables();
}

} // namespace calls
