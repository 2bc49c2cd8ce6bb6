#pragma once
// The look the account windows share: the pictures of their buttons and their window icon
// (drawn once), their picture buttons and the font of their lists.

#include <QFont>
#include <QIcon>

#include <functional>

class QFrame;
class QLabel;
class QToolButton;
class QWidget;

namespace platform::ui {
class ListView;
class Form;
}

namespace finance::accounts::pictures {

QIcon cardPencil();      // save: a card with a pencil
QIcon greenArrows();     // clear: green arrows in a circle
QIcon wrenchBlock();     // relaunch: a wrench before a blue block
QIcon filingCabinet();   // search: a filing cabinet with an open drawer
QIcon printerFolder();   // reports: a printer with a folder
QIcon door();            // close: an arrow entering a door
QIcon smallFolder();     // the list editors
QIcon banknotes();       // the window icon: banknotes with coins
QIcon settledSearch();   // the settled accounts: a magnifier over a ticked sheet
QIcon confirm();         // settle: a green tick
QIcon alter();           // alter: a sheet with a pencil
QIcon erase();           // delete: a red cross over a sheet

// A white picture button with its caption under the picture, 735 x 975 twips at (left, top),
// running `fn` as a command of `form` (the focused field's leave procedure first).
QToolButton* pictureButton(platform::ui::Form& form, const char* name, const QString& caption, const QIcon& icon,
                           int left, int top, std::function<void()> fn);

// A total or count label: bold "MS Sans Serif" 9.75 in `colour` (&HBBGGRR) on white, bordered,
// right-aligned, at (left, top) in twips.
QLabel* totalLabel(QWidget* parent, const char* name, quint32 colour, int left, int top, int width, int height);
// A caption in the small caption font (Arial 6.75) at (left, top) in twips, as wide as its text.
QLabel* caption(QWidget* parent, const QString& text, int left, int top);
// Bold "MS Sans Serif" (or the nearest the system has) of that size.
QFont boldSans(qreal points);
// A rectangle framing controls, behind them.
QFrame* frame(QWidget* parent, int left, int top, int width, int height);

// The lists' font: "MS Sans Serif" 8.25, or the nearest the system has.
QFont listFont();
// A list of accounts in the lists' font: white rows over a pink area under the last one, every
// second row yellow among the first `striped()` rows.
void stripedList(platform::ui::ListView& list, std::function<int()> striped);

} // namespace finance::accounts::pictures
