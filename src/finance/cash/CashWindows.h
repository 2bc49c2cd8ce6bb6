#pragma once
// What the small cash windows share in their look: a fixed grey window and bold labels.

#include "platform/ui/RegisterChrome.h"

#include <QString>

class QLabel;
class QWidget;

namespace platform::ui {
class Form;
}

namespace finance::cash {

// A grey window of a fixed size (twips) without maximise and minimise boxes.
void fixedWindow(platform::ui::Form& window, int widthTwips, int heightTwips);
// The frame of a fixed window with a menu bar and a row of white picture buttons along its top
// that run the same commands, and no tabs.
platform::ui::ChromeSpec commandWindow(QSize clientTwips, std::vector<platform::ui::BarCommand> commands);
// A bold plain-text label placed in twips.
QLabel* boldLabel(const QString& text, QWidget* parent, int left, int top, int width, int height = 255);
// A sum's box: right-aligned figures on white in a sunken panel, "0,00" to start, drawn in a
// smaller size when the figure is too long for it, so that it always shows whole.
QLabel* sumBox(const QString& name, QWidget* parent, bool bold);

} // namespace finance::cash
