#include "help/faq.h"

namespace help {

// Its own menu entry "Faq" does nothing: the window is already the question editor.
faq::faq()
    : TitleEditor(QStringLiteral("faq"), QStringLiteral("Cadastro FAQ"), QStringLiteral("faq"),
                  QStringLiteral("topico"), [] {})
{
}

} // namespace help
