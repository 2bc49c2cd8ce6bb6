// Declares this subsystem's tables and registers its windows with the window registry.
#include "finance/accounts/AccountStore.h"
#include "finance/accounts/BUSCON.h"
#include "finance/accounts/Contas.h"
#include "finance/accounts/bxx.h"
#include "finance/accounts/c2.h"
#include "finance/cash/CashBook.h"

#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace finance {

void registerSubsystem()
{
    using platform::ui::Forms;
    using platform::ui::Modality;

    cash::declare();
    accounts::declareTables();

    // Accounts payable and receivable: every window opens modal.
    Forms::registerForm("Contas", [] { return new Contas; }, Modality::Modal);
    Forms::registerForm("c2", [] { return new c2; }, Modality::Modal);
    Forms::registerForm("BUSCON", [] { return new BUSCON; }, Modality::Modal);
    Forms::registerForm("bxx", [] { return new bxx; }, Modality::Modal);
}

} // namespace finance
