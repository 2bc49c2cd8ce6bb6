#pragma once
// The picture buttons of the small windows: a picture with its caption under it; the caption's
// "&" letter is the button's Alt shortcut.

#include <QIcon>
#include <QString>

#include <functional>

class QPushButton;
class QWidget;

namespace platform::ui {
class Form;
}

namespace properties {

// A command button of `form` placed (twips) on `parent`, running `fn` as a command.
QPushButton* pictureButton(platform::ui::Form& form, QWidget* parent, const QString& name, const QString& caption,
                           const QIcon& icon, int left, int top, int width, int height, std::function<void()> fn);

} // namespace properties
