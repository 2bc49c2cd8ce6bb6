/*
 * Turns colour numbers and twips into what Qt widgets take, and fits text into a given width.
 * Setting and reading a background go through the same test for fields, so both use the same
 * palette role. Fitting a label relies on the font search, which shrinks in small steps and stops
 * at a floor even when the text is still too wide.
 */
#include "platform/ui/Geometry.h"

#include <QFontMetrics>
#include <QLabel>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace platform::ui {

QColor vbColor(quint32 v)
{
    // The high bit marks a system colour: the low byte then picks a palette role, and a number not
    // listed gets the Window role.
    if (v & 0x80000000u) {
        const QPalette p = QApplication::palette();
        switch (v & 0xFF) {
        case 0x01: return p.color(QPalette::Highlight);   // desktop
        case 0x05: return p.color(QPalette::Base);        // window background
        case 0x08: return p.color(QPalette::WindowText);
        case 0x0F: return p.color(QPalette::Button);      // button face
        case 0x10: return p.color(QPalette::Dark);        // button shadow
        case 0x12: return p.color(QPalette::ButtonText);
        case 0x14: return p.color(QPalette::Light);       // button highlight
        default: return p.color(QPalette::Window);
        }
    }
    // Red sits in the lowest byte: 0xC0FFFF gives red 255, green 255, blue 192, a light yellow.
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

void place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(twipsRect(left, top, width, height)); }

static bool isField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

void setBackColor(QWidget* w, const QColor& c)
{
    QPalette p = w->palette();
    if (isField(w)) {
        p.setColor(QPalette::Base, c);
        // A drop-down list without typing is drawn as a button: its face takes the colour.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && !combo->isEditable()) p.setColor(QPalette::Button, c);
    } else {
        p.setColor(QPalette::Window, c);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
    // An editable combo box types into an inner line edit with a palette of its own, which must be
    // coloured too.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
        QPalette lp = combo->lineEdit()->palette();
        lp.setColor(QPalette::Base, c);
        combo->lineEdit()->setPalette(lp);
    }
}

QColor backColor(const QWidget* w)
{
    return w->palette().color(isField(w) ? QPalette::Base : QPalette::Window);
}

} // namespace platform::ui

namespace platform::ui {

// Two pixels are kept spare on both sides of the test: a label 100 wide lets its text take 98, so
// a font that fits 98 also passes the check here.
void fitLabel(QLabel* label, qreal smallest)
{
    const auto need = [label] { return label->fontMetrics().horizontalAdvance(label->text()) + 2; };
    if (need() > label->width()) label->setFont(fittedFont(label->font(), label->text(), label->width() - 2, smallest));
    if (need() > label->width()) label->resize(need(), label->height());
}

QFont fittedFont(QFont font, const QString& text, int width, qreal smallest)
{
    const auto fits = [&] { return QFontMetrics(font).horizontalAdvance(text) <= width; };
    // A font sized in pixels reports a point size of -1; it steps down to 6 pixels and `smallest`
    // does not apply.
    if (font.pointSizeF() <= 0) {   // sized in pixels
        while (!fits() && font.pixelSize() > 6) font.setPixelSize(font.pixelSize() - 1);
        return font;
    }
    while (!fits() && font.pointSizeF() - 0.25 >= smallest) font.setPointSizeF(font.pointSizeF() - 0.25);
    return font;
}

} // namespace platform::ui
