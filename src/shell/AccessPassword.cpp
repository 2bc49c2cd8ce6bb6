#include "shell/Shared.h"

namespace shell {

bool accessGranted() { return true; }

} // namespace shell
