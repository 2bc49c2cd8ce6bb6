/*
 * Paints a label whole by shrinking its font when the text would overrun the box, and builds the
 * white, right-aligned box that sums stand in.
 */
#include "platform/ui/FittedLabel.h"

#include "platform/ui/Geometry.h"

#include <QPainter>

namespace platform::ui {

void FittedLabel::paintEvent(QPaintEvent* e)
{
    const QRect r = contentsRect().adjusted(2, 0, -2, 0);
    const QFont shown = fittedFont(font(), text(), r.width());
    if (shown == font()) return QLabel::paintEvent(e);
    // Only the frame comes from Qt here: QLabel's own painting would draw the text a second time,
    // at full size.
    QFrame::paintEvent(e);
    QPainter p(this);
    p.setFont(shown);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(r, int(alignment()), text());
}

FittedLabel* sumLabel(const QString& name, QWidget* parent, const QString& text)
{
    auto* l = new FittedLabel(text, parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    return l;
}

} // namespace platform::ui
