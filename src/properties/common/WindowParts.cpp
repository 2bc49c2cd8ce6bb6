/*
 * Builds the buttons, labels and frames of the small property windows and marks a register as
 * opened from the search. pictureButton() lets the form create the command button, then lays a
 * picture and a caption label over it. titleLabel() is textLabel() with a fixed name and colour.
 */
#include "properties/common/WindowParts.h"

#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"

#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace properties {

using namespace platform::ui;

QPushButton* pictureButton(Form& form, QWidget* parent, const QString& name, const QString& caption,
                           const QIcon& icon, int left, int top, int width, int height, std::function<void()> fn)
{
    // The button itself gets an empty text, since the labels show the caption. The accessible name
    // and the Alt shortcut, which Qt would take from that text, are therefore set by hand.
    QPushButton* b = form.commandButton(name, QString(), std::move(fn));
    b->setParent(parent);
    b->setAccessibleName(QString(caption).remove('&'));
    b->setShortcut(QKeySequence::mnemonic(caption));
    place(b, left, top, width, height);

    auto* layout = new QVBoxLayout(b);
    layout->setContentsMargins(2, 4, 2, 2);
    layout->setSpacing(1);
    auto* picture = new QLabel(b);
    picture->setAlignment(Qt::AlignCenter);
    // Keeps 18 pixels for the caption and 12 for the margins, but never goes below 16: a button 57
    // wide and 65 high gives min(57, 47) - 12 = 35.
    const int side = std::max(16, std::min(b->width(), b->height() - 18) - 12);
    picture->setPixmap(icon.pixmap(side, side));
    auto* text = new QLabel(b);
    text->setTextFormat(Qt::RichText);
    // The shortcut letter underlined, as the caption shows it.
    const int amp = int(caption.indexOf('&'));
    // "&Inclui" is cut into "", "I" and "nclui", and the middle piece is underlined. The pieces
    // are escaped one by one because the label reads rich text. A "&" at the very end has no
    // letter to underline.
    if (amp >= 0 && amp + 1 < caption.size())
        text->setText(caption.left(amp).toHtmlEscaped() + "<u>" + caption.mid(amp + 1, 1).toHtmlEscaped() + "</u>" +
                      caption.mid(amp + 2).toHtmlEscaped());
    else
        text->setText(caption.toHtmlEscaped());
    text->setAlignment(Qt::AlignCenter);
    QFont f("Arial");
    f.setPointSizeF(6.75);
    text->setFont(f);
    // The labels cover the button, so mouse events must pass through them to reach it.
    for (QLabel* l : {picture, text}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(picture, 1);
    layout->addWidget(text);
    return b;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, double points,
                  quint32 colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    QFont f("Arial");
    f.setPointSizeF(points);
    l->setFont(f);
    if (colour) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, vbColor(colour));
        l->setPalette(pal);
    }
    l->move(twips(left), twips(top));
    // Comes after the font is set, as the size depends on it.
    l->adjustSize();
    return l;
}

QLabel* titleLabel(QWidget* parent, const QString& text, int left, int top, double points)
{
    return textLabel(parent, "Label1", text, left, top, points, 0x808080);
}

QFrame* rectangle(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    place(f, left, top, width, height);
    // Goes beneath the sibling controls that already exist, so it does not cover them.
    f->lower();
    return f;
}

void markOpenedFromSearch(platform::ui::Form& reg, QLineEdit* XX, QWidget* Q1, const QString& code,
                          const QStringList& disabled)
{
    XX->setText("A");
    platform::ui::setFieldValue(Q1, code);
    // Buttons are found by object name at any depth in the form; a name that finds nothing is
    // skipped.
    for (const QString& b : disabled)
        if (QWidget* w = reg.findChild<QWidget*>(b)) w->setEnabled(false);
}

} // namespace properties
