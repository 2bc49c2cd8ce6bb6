#pragma once
// The shared field routines every window enters data with.

#include <QChar>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace platform::ui {

class Form;

// Enter (13) moves the focus to the next control of the window and the code becomes 0.
void EnterAsTab(Form& form, QChar& code);
// Places the window in the middle of the screen (outer size counted; may go negative).
void CenterForm(QWidget& window);
// Keeps a window on its screen's free area (outer size counted): moved in whole, or, larger
// than the screen, with its top left corner (and its title bar) in sight.
void KeepInsideScreen(QWidget& window);
// Key filter of amount fields: the code the field is to receive, also written back. `text` is
// what stays of the field's text when the key lands (a selected part is replaced, so it does
// not count). A digit as it is; "." as typed (the reading rule of Money.h tells a thousands
// point from the keypad's decimal mark); "," unless the text already has a ","; "-" and "+"
// (taken, so that a sign is refused by name on saving where the field allows none, never
// dropped silently); Backspace and the control characters of the clipboard and select-all
// shortcuts; else 0.
QChar NumericKey(const QString& text, QChar& code);

// Result of the type-ahead search, for the combo box and for tests.
struct Completion {
    int index = -1;     // the item found, -1 when none
    QString text;       // the item's text
    int selStart = 0;   // caret after the typed characters
};
// Searches `items` for the first one that begins with text[0..caret) + typed, ignoring case
// (accents count).
Completion findCompletion(const QStringList& items, const QString& text, int caret, QChar typed);
// Type-ahead completion of a combo box from its own list; cancels the key when it completes.
void AutoComplete(QComboBox& combo, QChar& code);

} // namespace platform::ui
