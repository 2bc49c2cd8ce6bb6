#include "shell/VERI.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Pointer.h"
#include "shell/INICIO.h"
#include "shell/Shared.h"

namespace shell {

bool VERI::start()
{
    // The desktop learns of setting changes by itself; nothing is broadcast here.
    platform::ui::Pointer::restore();
    if (!accessGranted()) return false;
    platform::ui::forms().show<INICIO>();
    return true;
}

} // namespace shell
