/*
 * Gives the cash windows a common look: one function fixes a window's size and frame, one
 * describes the command bar, and two make labels. Sizes and positions come in twips and are
 * converted or passed on here.
 */
#include "finance/cash/CashWindows.h"

#include "platform/ui/FittedLabel.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"

#include <QLabel>

namespace finance::cash {

using namespace platform::ui;

void fixedWindow(Form& window, int widthTwips, int heightTwips)
{
    window.setAutoFillBackground(true);
    setBackColor(&window, vbColor(kGrey));
    window.setFixedSize(twips(widthTwips), twips(heightTwips));
    // setWindowFlags replaces the whole set, and CustomizeWindowHint drops the default title bar
    // hints, so just those named remain. Qt hides a visible window on this call, so make it before
    // showing.
    window.setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

ChromeSpec commandWindow(QSize clientTwips, std::vector<BarCommand> commands)
{
    ChromeSpec chrome;
    chrome.client = clientTwips;
    chrome.commands = std::move(commands);
    chrome.buttons = {120, 60, 735, 615, 750, QSize(28, 28)};
    chrome.whiteButtons = true;
    chrome.fixedSize = true;
    return chrome;
}

QLabel* boldLabel(const QString& text, QWidget* parent, int left, int top, int width, int height)
{
    auto* l = new QLabel(text, parent);
    // Keeps Qt from reading markup in the text.
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    place(l, left, top, width, height);
    return l;
}

QLabel* sumBox(const QString& name, QWidget* parent, bool bold)
{
    QLabel* l = platform::ui::sumLabel(name, parent, QStringLiteral("0,00"));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    QFont f = l->font();
    f.setBold(bold);
    l->setFont(f);
    return l;
}

} // namespace finance::cash
