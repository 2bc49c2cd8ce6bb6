// Declares this subsystem's tables and registers its windows with the window registry.
#include "finance/settled/Rela3.h"
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace finance {

void registerSubsystem()
{
    platform::db::declareTable(settled::kRela3File, settled::kRela3Table, settled::rela3Columns());
}

} // namespace finance
