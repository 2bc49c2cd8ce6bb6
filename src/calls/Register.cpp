// Declares this subsystem's tables and registers its windows with the window registry.
#include "calls/BusLiga.h"
#include "calls/CallStore.h"
#include "calls/ConfLiga.h"
#include "calls/LIGA.h"

#include "platform/ui/Forms.h"

namespace calls {

void registerSubsystem()
{
    using platform::ui::Forms;
    using platform::ui::Modality;

    declareTables();
    Forms::registerForm("LIGA", [] { return new LIGA; }, Modality::Modeless);
    Forms::registerForm("ConfLiga", [] { return new ConfLiga; }, Modality::Modal);
    Forms::registerForm("BusLiga", [] { return new BusLiga; }, Modality::Modal);
}

} // namespace calls
