#include "platform/ui/FieldRoutines.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Form.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace platform::ui {

void EnterAsTab(Form& form, QChar& code)
{
    if (code.unicode() != 13) return;
    form.focusNext();
    code = QChar();
}

void CenterForm(QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect s = screen->geometry();
    const QRect frame = window.frameGeometry();
    window.move(s.x() + (s.width() - frame.width()) / 2, s.y() + (s.height() - frame.height()) / 2);
}

void KeepInsideScreen(QWidget& window)
{
    QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    // Before a window manager has framed the window its title bar is not counted yet.
    const bool framed = frame != window.geometry();
    const int titleBar =
        framed || (window.windowFlags() & Qt::FramelessWindowHint) ? 0 : window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
    const QSize extra(frame.width() - window.width(), frame.height() - window.height() + titleBar);
    const QSize outer = window.size() + extra;
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int y = std::clamp(frame.y() - titleBar, area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    if (x != frame.x() || y != frame.y() - titleBar) window.move(x, y + titleBar);
}

QChar NumericKey(const QString& text, QChar& code)
{
    const ushort c = code.unicode();
    if (c >= '0' && c <= '9') return code;
    // A point stays a point: "1.500" is fifteen hundred and "12.5" twelve and a half (Money.h).
    // After the decimal comma neither mark can come.
    if (c == '.' || c == ',') {
        if (text.contains(',')) code = QChar();
        return code;
    }
    if (c == '-' || c == '+') return code;
    // Backspace and the shortcuts Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z do their usual work
    // (a pasted text is read by the same rule as a typed one).
    if (c == 8 || c == 1 || c == 3 || c == 22 || c == 24 || c == 26) return code;
    code = QChar();
    return code;
}

Completion findCompletion(const QStringList& items, const QString& text, int caret, QChar typed)
{
    const QString typedText = text.left(caret) + typed;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].startsWith(typedText, Qt::CaseInsensitive))
            return {i, items[i], int(typedText.size())};
    }
    return {};
}

void AutoComplete(QComboBox& combo, QChar& code)
{
    QLineEdit* edit = combo.lineEdit();
    if (!edit || code.isNull()) return;
    const int caret = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const Completion c = findCompletion(comboItems(combo), edit->text(), caret, code);
    if (c.index < 0) return;
    combo.setCurrentIndex(c.index);
    edit->setText(c.text);
    edit->setSelection(c.text.size(), c.selStart - int(c.text.size()));
    code = QChar();
}

} // namespace platform::ui
