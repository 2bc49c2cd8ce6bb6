#pragma once
// Routines of the shell that other windows call.

#include <QString>

namespace shell {

// Starts the help viewer (the program file Ajuda in the program folder) as a separate
// process, without arguments, not waited for. Nothing happens when it is missing.
void startHelpViewer();
// The path of a program file of the program folder ("Ajuda" -> <folder>/Ajuda).
QString programPath(const QString& name);
// Asks the access password at start, when one is set; false when the program is to end.
bool accessGranted();

} // namespace shell
