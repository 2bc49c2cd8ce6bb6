// Declares this subsystem's tables and registers its windows with the window registry.
#include "finance/cash/CashBook.h"
#include "finance/settled/Rela3.h"

#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace finance {

void registerSubsystem()
{
    cash::declare();
    settled::declare();
}

} // namespace finance
