#pragma once
// The help viewer program: its tables, its windows and how it ends.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace help {

// The help database beside the viewer.
inline const QString kHelpFile = QStringLiteral("ajuda.mdb");

// Declares the help tables and registers the viewer's windows.
void registerSubsystem();

// Ends the program (closing the viewer or Esc in it). Quits the application unless replaced;
// tests replace it to see that the program would end.
void endProgram();
void setProgramEnd(std::function<void()> fn);

// The titles of a table (topico or faq) in Portuguese order, a missing title as "".
QStringList titles(const QString& table);

// The content of a topic or question: the first conteudo row whose ID equals the title,
// letter case aside. nullopt when there is none.
std::optional<QString> contentOf(const QString& title);

} // namespace help
