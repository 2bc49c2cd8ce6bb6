// Declares the help tables and registers the viewer's windows with the window registry.
#include "help/Ajuda.h"
#include "help/Help.h"
#include "help/HelpStore.h"
#include "help/cada.h"
#include "help/faq.h"
#include "platform/ui/Forms.h"

namespace help {

void registerSubsystem()
{
    declareTables();

    using platform::ui::Forms;
    using platform::ui::Modality;
    Forms::registerForm(QStringLiteral("Ajuda"), [] { return new Ajuda; }, Modality::Modeless);
    Forms::registerForm(QStringLiteral("cada"), [] { return new cada; }, Modality::Modeless);
    Forms::registerForm(QStringLiteral("faq"), [] { return new faq; }, Modality::Modeless);
}

} // namespace help
