#pragma once
// The help viewer program: its tables, its windows and how it ends.

#include "help/HelpStore.h"

#include <functional>

namespace help {

// Declares the help tables and registers the viewer's windows.
void registerSubsystem();

// Ends the program (closing the viewer or Esc in it). Quits the application unless replaced;
// tests replace it to see that the program would end.
void endProgram();
void setProgramEnd(std::function<void()> fn);

} // namespace help
