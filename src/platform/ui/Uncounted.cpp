#include "platform/ui/Uncounted.h"

#include "platform/Money.h"

#include <QLabel>

#include <algorithm>

namespace platform::ui {

namespace {

QString noteName(const QWidget* total) { return total->objectName() + QStringLiteral("Ilegiveis"); }

QLabel* noteOf(const QWidget* total)
{
    QWidget* parent = total->parentWidget();
    return parent ? parent->findChild<QLabel*>(noteName(total), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void showUncounted(QWidget* total, qint64 rows)
{
    QWidget* parent = total ? total->parentWidget() : nullptr;
    if (!parent) return;
    QLabel* note = noteOf(total);
    if (rows <= 0) {
        if (note) {
            note->clear();
            note->hide();
        }
        return;
    }
    if (!note) {
        note = new QLabel(parent);
        note->setObjectName(noteName(total));
        note->setTextFormat(Qt::PlainText);
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QFont f = total->font();
        f.setBold(false);
        f.setPointSizeF(7);
        note->setFont(f);
        QPalette p = note->palette();
        p.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
        note->setPalette(p);
    }
    note->setText(platform::uncountedNote(rows));
    const QRect t = total->geometry();
    const int h = note->fontMetrics().height() + 2;
    const int w = std::max(t.width(), note->fontMetrics().horizontalAdvance(note->text()) + 6);
    int top = t.bottom() + 2;
    if (top + h > parent->height()) top = t.top() - h - 2;
    note->setGeometry(t.right() + 1 - w, top, w, h);
    note->show();
    note->raise();
}

QString uncountedShown(const QWidget* total)
{
    const QLabel* note = total ? noteOf(total) : nullptr;
    return note && note->isVisibleTo(note->parentWidget()) ? note->text() : QString();
}

} // namespace platform::ui
