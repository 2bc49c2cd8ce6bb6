// Declares this subsystem's tables and registers its windows with the window registry.
#include "finance/cash/ABRECX.h"
#include "finance/cash/BUSCAIXA.h"
#include "finance/cash/BUSRECI.h"
#include "finance/cash/CAIXA.h"
#include "finance/cash/CashBook.h"
#include "finance/cash/CashReports.h"
#include "finance/cash/Impecx.h"
#include "finance/cash/RECIBO.h"
#include "finance/cash/Receipts.h"
#include "finance/settled/Rela3.h"

#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace finance {

void registerSubsystem()
{
    using platform::ui::Forms;
    using platform::ui::Modality;

    cash::declare();
    settled::declare();
    cash::declareScratch();
    cash::declareReceipts();
    // The chart-of-accounts, type and history lists the cash windows offer (kept by the
    // accounts windows): one text column A1 in table A1.
    for (const char* file : {"Cc6.Mdb", "Cc7.Mdb", "Cc8.Mdb"}) platform::db::declareTable(file, "A1", {"A1"});

    Forms::registerForm("CAIXA", [] { return new cash::CAIXA; }, Modality::Modal);
    Forms::registerForm("ABRECX", [] { return new cash::ABRECX; }, Modality::Modal);
    Forms::registerForm("FECHACX", [] { return new cash::FECHACX; }, Modality::Modal);
    Forms::registerForm("BUSCAIXA", [] { return new cash::BUSCAIXA; }, Modality::Modal);
    Forms::registerForm("Impecx", [] { return new cash::Impecx; }, Modality::Modal);
    Forms::registerForm("RECIBO", [] { return new cash::RECIBO; }, Modality::Modal);
    Forms::registerForm("BUSRECI", [] { return new cash::BUSRECI; }, Modality::Modal);
}

} // namespace finance
