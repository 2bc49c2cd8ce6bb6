#pragma once
// The command bar of a register window: a row of picture buttons and, in the window's flat
// menu bar, the same commands again as menu items. Both run through the form's command rule
// (the focused field's leave procedure completes first).

#include <QIcon>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QMenuBar;
class QPushButton;
class QWidget;

namespace platform::ui {

class Form;

struct BarCommand {
    QString button;              // the button's name
    QString menu;                // the menu item's name
    QString caption;             // the menu item's caption, as the window gives it
    QIcon icon;                  // the button's picture
    QString tip;                 // the button's tooltip; none when empty
    std::function<void()> run;
};

// Where the buttons stand: the first at (left, top), each next one `step` further right.
struct ButtonRow {
    int left, top, width, height, step;   // twips
    QSize iconSize;                        // pixels
};

// Makes, for each command in order, its button (a child of `parent`, placed along `row`) and
// its menu item (added to `bar`). Returns the buttons in the table's order.
QList<QPushButton*> commandBar(Form& form, QWidget* parent, QMenuBar* bar, const std::vector<BarCommand>& commands,
                               const ButtonRow& row);

} // namespace platform::ui
