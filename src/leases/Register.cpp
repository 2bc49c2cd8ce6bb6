// Declares this subsystem's tables and registers its windows with the window registry.
#include "leases/ABERTURA.h"
#include "leases/BXCONTAS.h"
#include "leases/Installments.h"
#include "leases/LeaseBook.h"
#include "leases/Receipts.h"
#include "leases/conloca.h"
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"
#include "shell/DeletionPassword.h"

namespace leases {

// The lambdas are factories: no window is built here, and each call makes a new one. The names of
// conloca, recibo2 and recibo3 are repeated in their constructors, so a renaming must touch both
// places.
void registerSubsystem()
{
    using platform::ui::Forms;
    using platform::ui::Modality;

    declare();
    shell::declareDeletionPassword(kDeletionPasswordSetting);
    Forms::registerForm("ABERTURA", [] { return new ABERTURA; }, Modality::Modal);
    Forms::registerForm("BXCONTAS", [] { return new BXCONTAS; }, Modality::Modal);
    Forms::registerForm("conloca", [] { return new conloca; }, Modality::Modal);
    Forms::registerForm("recibo2", [] { return new recibo2; }, Modality::Modal);
    Forms::registerForm("recibo3", [] { return new recibo3; }, Modality::Modal);
}

} // namespace leases
