// Declares this subsystem's tables and registers its windows with the window registry.
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"
#include "sales/Proposals.h"

namespace sales {

void registerSubsystem()
{
    platform::db::declareTable(kProposalFile, kProposalTable, proposalColumns());
    platform::db::declareIndex(kProposalFile, kProposalTable, {"P1"});
}

} // namespace sales
