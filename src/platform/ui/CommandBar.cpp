/*
 * Builds buttons and menu items from one table of commands. Each entry's `run` goes to both, so
 * the button and the menu item do the same thing.
 */
#include "platform/ui/CommandBar.h"

#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"

#include <QMenuBar>
#include <QPushButton>

namespace platform::ui {

QList<QPushButton*> commandBar(Form& form, QWidget* parent, QMenuBar* bar, const std::vector<BarCommand>& commands,
                               const ButtonRow& row)
{
    QList<QPushButton*> buttons;
    int left = row.left;
    for (const BarCommand& c : commands) {
        QPushButton* b = form.commandButton(c.button, QString(), c.run);
        if (parent != &form) b->setParent(parent);
        b->setIcon(c.icon);
        b->setIconSize(row.iconSize);
        if (!c.tip.isEmpty()) b->setToolTip(c.tip);
        place(b, left, row.top, row.width, row.height);
        // The step counts from left edge to left edge: 100 with step 400 gives 100, 500, 900.
        left += row.step;
        buttons << b;
        bar->addAction(form.menuCommand(nullptr, c.menu, c.caption, c.run));
    }
    return buttons;
}

} // namespace platform::ui
