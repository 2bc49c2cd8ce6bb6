#pragma once
// The parts the small windows of the property registers are made of: picture buttons with
// their captions, title labels, captions and drawn rectangles. Places are in twips.

#include <QIcon>
#include <QString>

#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace platform::ui {
class Form;
}

namespace properties {

// A command button of `form` on `parent`, running `fn` as a command: a picture with its caption
// under it; the caption's "&" letter is the button's Alt shortcut.
QPushButton* pictureButton(platform::ui::Form& form, QWidget* parent, const QString& name, const QString& caption,
                           const QIcon& icon, int left, int top, int width, int height, std::function<void()> fn);
// A label of plain text in Arial of `points` size, in colour &HBBGGRR (0: the window's text colour).
QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, double points,
                  quint32 colour = 0);
// A small window's title: a grey label in large Arial.
QLabel* titleLabel(QWidget* parent, const QString& text, int left, int top, double points);
// A drawn rectangle, behind the controls it frames.
QFrame* rectangle(QWidget* parent, const QString& name, int left, int top, int width, int height);

} // namespace properties
