#include "platform/ui/Fields.h"

#include "platform/Money.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace platform::ui {

TextField::TextField(const QString& name, QWidget* parent) : QLineEdit(parent) { setObjectName(name); }

MaskedField::MaskedField(const QString& name, const QString& mask, QWidget* parent, bool keepLiterals)
    : QLineEdit(parent), keepLiterals_(keepLiterals)
{
    setObjectName(name);
    setMask(mask);
}

void MaskedField::setMask(const QString& mask)
{
    const QString current = value();
    mask_ = mask;
    if (mask.isEmpty()) {
        setInputMask(QString());
    } else {
        QString qt;
        for (const QChar c : mask) {
            if (c == '#') qt += '0';
            else if (QString("09AaNnXx<>!\\;[]{}").contains(c)) qt += QString('\\') + c;
            else qt += c;
        }
        setInputMask(qt + ';' + prompt_);
    }
    setValue(current);
}

void MaskedField::setPromptChar(QChar c)
{
    if (c == prompt_) return;
    const QString current = value();
    prompt_ = c;
    setMask(mask_);
    setValue(current);
}

QString MaskedField::value() const
{
    const QString shown = displayText();
    if (mask_.isEmpty()) return text();
    QString digits, withLiterals;
    for (int i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        if (c.isDigit()) { digits += c; withLiterals += c; }
        else if (c != prompt_ && c != ' ') withLiterals += c;
    }
    if (keepLiterals_) return digits.isEmpty() ? QString() : withLiterals;
    return digits;
}

void MaskedField::setValue(const QString& v)
{
    if (mask_.isEmpty()) { setText(v); return; }
    QString digits;
    for (const QChar c : v)
        if (c.isDigit()) digits += c;
    // Lay the digits into the mask's places, one by one.
    QString laid;
    int d = 0;
    for (const QChar c : mask_) {
        if (c == '#') laid += d < digits.size() ? digits[d++] : prompt_;
        else laid += c;
    }
    setText(laid);
    if (digits.isEmpty()) setText(QString());
}

AmountBox::AmountBox(const QString& name, QWidget* parent) : TextField(name, parent)
{
    setAlignment(Qt::AlignRight);
}

QString AmountBox::shownText() const
{
    if (hasFocus()) return text();
    const auto cents = platform::brMoney(text());
    return cents ? platform::formatMoney(*cents) : text();
}

void AmountBox::paintEvent(QPaintEvent* e)
{
    const QString shown = shownText();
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

ComboField::ComboField(const QString& name, QWidget* parent, bool editable) : QComboBox(parent)
{
    setObjectName(name);
    setEditable(editable);
    if (editable) {
        setInsertPolicy(QComboBox::NoInsert);
        setCompleter(nullptr);
    }
}

void ComboField::setValue(const QString& v)
{
    const int i = findText(v, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (isEditable()) {
        if (i >= 0) setCurrentIndex(i);
        setEditText(v);
    } else {
        setCurrentIndex(i);
    }
}

QStringList ComboField::items() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i) out << itemText(i);
    return out;
}

} // namespace platform::ui
