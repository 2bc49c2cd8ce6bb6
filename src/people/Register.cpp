// Declares this subsystem's tables and registers its windows with the window registry.
#include "people/FORNE.h"
#include "people/EmployeeStore.h"
#include "people/PersonStore.h"
#include "people/SALACAD.h"
#include "people/SupplierStore.h"
#include "people/clientes.h"

#include "platform/ui/Forms.h"

namespace people {

void registerSubsystem()
{
    using platform::ui::Forms;
    using platform::ui::Modality;

    persons::declareTables();
    suppliers::declareTables();
    employees::declareTables();

    Forms::registerForm("clientes", [] { return new clientes; }, Modality::Modeless);
    Forms::registerForm("FORNE", [] { return new FORNE; }, Modality::Modeless);
    Forms::registerForm("SALACAD", [] { return new SALACAD; }, Modality::Modeless);
}

} // namespace people
