#include "shell/VERI.h"

namespace shell {

bool VERI::start() { return true; }

} // namespace shell
