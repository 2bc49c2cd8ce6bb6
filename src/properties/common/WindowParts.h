#pragma once
// The parts the small windows of the property registers are made of: picture buttons with
// their captions, title labels, captions and drawn rectangles. Places are in twips.

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>

class QFrame;
class QLabel;
class QLineEdit;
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

// A register the search of properties opens on a property (the sale and the rental register).
class SearchedRegister {
public:
    virtual ~SearchedRegister() = default;
    // Opened on `code`, with the buttons named in `disabled` off.
    virtual void openedFromSearch(const QString& code, const QStringList& disabled) = 0;
};

// What a register does when opened from the search: its mode box `XX` says "A", its code box
// `Q1` shows `code`, and its buttons named in `disabled` are off.
void markOpenedFromSearch(platform::ui::Form& reg, QLineEdit* XX, QWidget* Q1, const QString& code,
                          const QStringList& disabled);

} // namespace properties
