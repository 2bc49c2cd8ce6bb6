// Declares this subsystem's tables and registers its windows with the window registry.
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
    Forms::registerForm("PROPOSTA", [] { return new PROPOSTA; }, Modality::Modeless);
    Forms::registerForm("BusPropo", [] { return new BusPropo; }, Modality::Modal);
    Forms::registerForm("iMpPROPO", [] { return new iMpPROPO; }, Modality::Modal);
    Forms::registerForm("PROPOSTAFINA", [] { return new PROPOSTAFINA; }, Modality::Modal);
}

} // namespace sales
