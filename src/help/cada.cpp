/*
 * Binds the shared editor to topico, with faq as the other table; the menu opens faq's window.
 */
#include "help/cada.h"

#include "help/faq.h"
#include "platform/ui/Forms.h"

namespace help {

cada::cada()
    : TitleEditor(QStringLiteral("cada"), QStringLiteral("Cadastro - Ajuda"), QStringLiteral("topico"),
                  QStringLiteral("faq"), [] { platform::ui::forms().show<faq>(); })
{
}

} // namespace help
