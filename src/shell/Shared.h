#pragma once
// Routines of the shell that other windows call.

#include "platform/ui/Forms.h"

#include <QString>

#include <functional>

namespace shell {

// Starts the help viewer (the program file Ajuda beside the main program's own executable,
// wherever the data folder is) as a separate process, without arguments, not waited for.
// `notice`, when given, is shown first, and only when the program is there to start. A program
// missing or failing to start is said, with its path; false then.
bool startHelpViewer(const QString& notice = QString());
// The path of a program file beside the running executable ("Ajuda" -> <folder>/Ajuda).
QString programPath(const QString& name);
// Shows a window by name as it is registered: modeless, or modal with a continuation for when
// it closes. A window that is not part of this build says "Operação não realizada." and
// returns false.
bool openWindow(const QString& name, std::function<void()> then = {});
// Asks the access password at start, when one is set; false when the program is to end.
// A password file that cannot be read keeps the program closed, with a message that names the
// file, the cause and what to do; a locked one is tried again for a few seconds first.
bool accessGranted();

} // namespace shell
