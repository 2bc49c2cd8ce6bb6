/*
 * Paints a formatted amount in an unfocused box while leaving its text untouched: shownText()
 * picks what to display, and paintEvent() draws by hand only when that differs from the typed
 * text.
 */
#include "properties/common/AmountBox.h"

#include "platform/Money.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace properties {

AmountBox::AmountBox(const QString& name, QWidget* parent) : TextField(name, parent)
{
    setAlignment(Qt::AlignRight);
}

QString AmountBox::shownText() const
{
    if (hasFocus()) return text();
    // Text that brMoney cannot read as an amount is returned unchanged; a typed 1234,5 shows as
    // 1.234,50.
    const auto cents = platform::brMoney(text());
    return cents ? platform::formatMoney(*cents) : text();
}

void AmountBox::paintEvent(QPaintEvent* e)
{
    const QString shown = shownText();
    // With the focus the two are equal, so cursor and selection remain the base class's work.
    if (shown == text()) {
        TextField::paintEvent(e);
        return;
    }
    // The frame as the box draws it, then the formatted amount in place of the typed one.
    QPainter p(this);
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opt, &p, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &opt, this);
    const QMargins m = textMargins();
    r.adjust(m.left() + 2, m.top(), -(m.right() + 2), -m.bottom());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, shown);
}

} // namespace properties
