// Declares this subsystem's tables and registers its windows with the window registry.
#include "finance/accounts/AccountStore.h"
#include "finance/accounts/BUSCON.h"
#include "finance/accounts/Contas.h"
#include "finance/accounts/bxx.h"
#include "finance/accounts/c2.h"
#include "finance/cash/ABRECX.h"
#include "finance/cash/BUSCAIXA.h"
#include "finance/cash/BUSRECI.h"
#include "finance/cash/CAIXA.h"
#include "finance/cash/CashBook.h"
#include "finance/cash/CashReports.h"
#include "finance/cash/Impecx.h"
#include "finance/cash/RECIBO.h"
#include "finance/cash/Receipts.h"
#include "finance/settled/BX.h"
#include "finance/settled/CONBX.h"
#include "finance/settled/IMPECON2.h"
#include "finance/settled/IMPECON3.h"
#include "finance/settled/Impecon.h"
#include "finance/settled/Rela3.h"

#include "platform/db/Schema.h"
#include "shell/DeletionPassword.h"
#include "finance/cash/CashRules.h"
#include "platform/ui/Forms.h"

namespace finance {

// Declarations come first and window registrations after, so a window of this subsystem can be
// opened by name only once its tables are declared. No window is built here: each lambda runs its
// constructor only when it is called.
void registerSubsystem()
{
    using platform::ui::Forms;
    using platform::ui::Modality;

    cash::declare();
    // The shell declares the password; the name of the setting it is kept under comes from the
    // cash side and is handed in here.
    shell::declareDeletionPassword(cash::kDeletionPasswordSetting);
    settled::declare();
    cash::declareScratch();
    cash::declareReceipts();
    // The account file, and the chart-of-accounts, type and history lists that the cash
    // windows offer too.
    accounts::declareTables();

    // The text repeats the class name without its namespace, so names must stay distinct across
    // the cash, account and settled groups. Each call of a factory gives a new object as a raw
    // pointer, and nothing here keeps or deletes it.
    Forms::registerForm("CAIXA", [] { return new cash::CAIXA; }, Modality::Modal);
    Forms::registerForm("ABRECX", [] { return new cash::ABRECX; }, Modality::Modal);
    // FECHACX has no include of its own above; its declaration arrives through another header, so
    // dropping an include that looks unused can break this line.
    Forms::registerForm("FECHACX", [] { return new cash::FECHACX; }, Modality::Modal);
    Forms::registerForm("BUSCAIXA", [] { return new cash::BUSCAIXA; }, Modality::Modal);
    Forms::registerForm("Impecx", [] { return new cash::Impecx; }, Modality::Modal);
    Forms::registerForm("RECIBO", [] { return new cash::RECIBO; }, Modality::Modal);
    Forms::registerForm("BUSRECI", [] { return new cash::BUSRECI; }, Modality::Modal);

    // Accounts payable and receivable: every window opens modal.
    Forms::registerForm("Contas", [] { return new Contas; }, Modality::Modal);
    // The account windows are named without a namespace, unlike accounts::declareTables(), so they
    // must be visible directly in finance.
    Forms::registerForm("c2", [] { return new c2; }, Modality::Modal);
    Forms::registerForm("BUSCON", [] { return new BUSCON; }, Modality::Modal);
    Forms::registerForm("bxx", [] { return new bxx; }, Modality::Modal);

    // Settled accounts and the account reports: every window opens modal.
    Forms::registerForm("CONBX", [] { return new settled::CONBX; }, Modality::Modal);
    Forms::registerForm("BX", [] { return new settled::BX; }, Modality::Modal);
    Forms::registerForm("Impecon", [] { return new settled::Impecon; }, Modality::Modal);
    Forms::registerForm("IMPECON2", [] { return new settled::IMPECON2; }, Modality::Modal);
    Forms::registerForm("IMPECON3", [] { return new settled::IMPECON3; }, Modality::Modal);
}

} // namespace finance
