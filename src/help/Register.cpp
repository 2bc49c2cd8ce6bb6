// Declares the help tables and registers the viewer's windows with the window registry.
#include "help/Ajuda.h"
#include "help/Help.h"
#include "help/cada.h"
#include "help/faq.h"
#include "platform/db/Schema.h"
#include "platform/ui/Forms.h"

namespace help {

void registerSubsystem()
{
    using platform::db::declareTable;
    declareTable(kHelpFile, QStringLiteral("topico"), {QStringLiteral("A1")});
    declareTable(kHelpFile, QStringLiteral("faq"), {QStringLiteral("A1")});
    declareTable(kHelpFile, QStringLiteral("conteudo"), {QStringLiteral("ID"), QStringLiteral("A1")});

    using platform::ui::Forms;
    using platform::ui::Modality;
    Forms::registerForm(QStringLiteral("Ajuda"), [] { return new Ajuda; }, Modality::Modeless);
    Forms::registerForm(QStringLiteral("cada"), [] { return new cada; }, Modality::Modeless);
    Forms::registerForm(QStringLiteral("faq"), [] { return new faq; }, Modality::Modeless);
}

} // namespace help
