// Declares this subsystem's tables and registers its windows with the window registry.
#include "finance/cash/CashBook.h"

#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace finance {

void registerSubsystem()
{
    cash::declare();
}

} // namespace finance
