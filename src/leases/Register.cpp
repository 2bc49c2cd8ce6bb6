// Declares this subsystem's tables and registers its windows with the window registry.
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace leases {

void registerSubsystem()
{
}

} // namespace leases
