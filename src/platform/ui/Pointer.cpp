/*
 * Shows the hourglass through Qt's stack of override cursors, which guards push and pop in pairs
 * and restore() empties.
 */
#include "platform/ui/Pointer.h"

#include <QApplication>
#include <QGuiApplication>

namespace platform::ui {

Pointer::Guard::Guard() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
Pointer::Guard::~Guard() { QGuiApplication::restoreOverrideCursor(); }

void Pointer::setBusy()
{
    // Repeated calls add no second level while the hourglass is on top.
    if (!isBusy()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void Pointer::restore()
{
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

bool Pointer::isBusy()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    // Looks at the top cursor only: an hourglass under another shape counts as not busy.
    return c && c->shape() == Qt::WaitCursor;
}

} // namespace platform::ui
