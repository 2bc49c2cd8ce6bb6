// Declares this subsystem's tables and registers its windows with the window registry.
#include "leases/Installments.h"
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace leases {

void registerSubsystem()
{
    declare();
}

} // namespace leases
