// Declares this subsystem's tables and registers its windows with the window registry.
#include "platform/db/Record.h"
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"
#include "sales/BusPropo.h"
#include "sales/PROPOSTA.h"
#include "sales/PROPOSTAFINA.h"
#include "sales/Proposals.h"
#include "sales/iMpPROPO.h"

namespace sales {

void registerSubsystem()
{
    using platform::ui::Forms;
    using platform::ui::Modality;
    proposalTable().declare();
    // The proposal texts the window copies into every proposal: their editor owns the table,
    // but a folder where it was never opened must still let the proposals open.
    platform::db::declareTable("pro.MDB", "pro", platform::db::columnRange("A", 1, 5));
    Forms::registerForm("PROPOSTA", [] { return new PROPOSTA; }, Modality::Modeless);
    Forms::registerForm("BusPropo", [] { return new BusPropo; }, Modality::Modal);
    Forms::registerForm("iMpPROPO", [] { return new iMpPROPO; }, Modality::Modal);
    Forms::registerForm("PROPOSTAFINA", [] { return new PROPOSTAFINA; }, Modality::Modal);
}

} // namespace sales
