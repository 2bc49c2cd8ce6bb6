// Declares this subsystem's tables and registers its windows with the window registry.
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"
#include "shell/Cale.h"
#include "shell/INICIO.h"
#include "shell/Menus.h"
#include "shell/AgencyStore.h"
#include "shell/PasswordStore.h"

#include "shell/AUTO.h"
#include "shell/CADEMPE.h"
#include "shell/CADSENHA.h"
#include "shell/SENHA2.h"

namespace shell {

void registerSubsystem()
{
    passwordTable().declare();
    agencyTable().declare();

    // Windows of the shell.
    using platform::ui::Forms;
    using platform::ui::Modality;
    Forms::registerForm("INICIO", [] { return new INICIO(); }, Modality::Modeless);
    Forms::registerForm("OPERA1", [] { return new OPERA1(); }, Modality::Modeless);
    Forms::registerForm("OPERA2", [] { return new OPERA2(); }, Modality::Modeless);
    Forms::registerForm("OPERA5", [] { return new OPERA5(); }, Modality::Modeless);
    Forms::registerForm("OPERA", [] { return new OPERA(); }, Modality::Modal);
    // The passwords, the agency record and the backup.
    Forms::registerForm("SENHA2", [] { return new SENHA2; }, Modality::Modeless);
    Forms::registerForm("CADEMPE", [] { return new CADEMPE; }, Modality::Modal);
    Forms::registerForm("CADSENHA", [] { return new CADSENHA; }, Modality::Modal);
    Forms::registerForm("AUTO", [] { return new AUTO; }, Modality::Modal);

    installCalendarPicker();   // the calendar popup behind dialogs().pickDate
}

} // namespace shell
