#pragma once
// The help database's statements: the titles of topics (topico) and questions (faq) and their
// contents (conteudo, by title), read and written without any window.

#include <QString>
#include <QStringList>

#include <optional>

namespace help {

// The help database beside the viewer.
inline const QString kHelpFile = QStringLiteral("ajuda.mdb");

// Declares the help tables.
void declareTables();

// The titles of a table (topico or faq) in Portuguese order, a missing title as "".
QStringList titles(const QString& table);

// The content of a topic or question: the first conteudo row whose ID equals the title,
// letter case aside. nullopt when there is none.
std::optional<QString> contentOf(const QString& title);

// Saves a title of `table` and its content in one transaction: a title the table lacks is
// added; a content is added when none is stored, and a stored one takes a new non-empty text
// (an empty content never wipes a stored one). A topic and a question of one title share their
// content: unless `replaceShared`, a save that would change the text the other table's title
// (`otherTable`) also shows writes nothing and answers false, for the window to ask first.
bool saveTitle(const QString& table, const QString& otherTable, const QString& title, const QString& content,
               bool replaceShared);

// Whether `table` holds the title (letter case aside).
bool isStored(const QString& table, const QString& title);

// Takes a title of `table` off the database in one transaction, with its content unless the
// other table (`otherTable`) still has that title: a topic and a question of one title share
// their content. Gives back the title and the content as they were stored (nullopt: none was).
struct TakenTitle {
    std::optional<QString> title;
    std::optional<QString> content;
};
TakenTitle takeTitle(const QString& table, const QString& otherTable, const QString& title);

} // namespace help
