// Declares this subsystem's tables and registers its windows with the window registry.
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"
#include "shell/Cale.h"
#include "shell/INICIO.h"
#include "shell/Menus.h"

namespace shell {

void registerSubsystem()
{
    using platform::db::declareTable;
    declareTable("CDSE.Mdb", "CDSEN",
                 {"CODIGO", "A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A19", "A20"});
    declareTable("C15.Mdb", "C15",
                 {"NOME", "FONE", "FAX", "END", "COMP", "BAIRRO", "CIDADE", "UF", "CEP", "CNPJ", "EMAIL"});

    // Windows of the shell.
    using platform::ui::Forms;
    using platform::ui::Modality;
    Forms::registerForm("INICIO", [] { return new INICIO(); }, Modality::Modeless);
    Forms::registerForm("OPERA1", [] { return new OPERA1(); }, Modality::Modeless);
    Forms::registerForm("OPERA2", [] { return new OPERA2(); }, Modality::Modeless);
    Forms::registerForm("OPERA5", [] { return new OPERA5(); }, Modality::Modeless);
    Forms::registerForm("OPERA", [] { return new OPERA(); }, Modality::Modal);

    installCalendarPicker();   // the calendar popup behind dialogs().pickDate
}

} // namespace shell
