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

// The note may stand at `r`: inside its window part, over no other control shown there (boxes,
// captions, buttons, the other totals' notes). A frame drawn round the total is no obstacle.
bool roomAt(const QWidget* parent, const QWidget* total, const QLabel* note, const QRect& r)
{
    if (!parent->rect().contains(r)) return false;
    const QRect t = total->geometry();
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w == note || w->isHidden() || w->isWindow()) continue;
        const QRect g = w->geometry();
        if (g.contains(t) && w != total) continue;
        if (g.intersects(r)) return false;
    }
    return true;
}

// The left edge of what stands on the total's line just left of it (its caption), or of the
// total itself when nothing does.
int lineStart(const QWidget* parent, const QWidget* total, const QLabel* note)
{
    const QRect t = total->geometry();
    int start = t.left();
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w == note || w == total || w->isHidden() || w->isWindow()) continue;
        const QRect g = w->geometry();
        const bool sameLine = g.top() <= t.bottom() && g.bottom() >= t.top();
        if (sameLine && g.right() < t.left() && g.right() >= t.left() - 12) start = std::min(start, g.left());
    }
    return start;
}

// Where the note stands: under the total, right-aligned with it on one line (reaching left past
// it when it is the longer), else wrapped within the total's width, else on one line reaching
// right; else on the total's own line, left of its caption; else over the total. Among these,
// the first that covers nothing; the first of all when each would.
QRect placeOf(const QWidget* parent, const QWidget* total, const QLabel* note)
{
    const QRect t = total->geometry();
    const QFontMetrics fm = note->fontMetrics();
    const int oneLine = fm.height() + 2;
    const int textWidth = fm.horizontalAdvance(note->text()) + 6;
    const int wrapped = std::max(oneLine, note->heightForWidth(t.width()) + 2);
    std::vector<QRect> tries;
    for (const bool under : {true, false}) {
        if (!under) {
            const int right = lineStart(parent, total, note) - 4;
            tries.push_back(QRect(right - textWidth, t.center().y() - oneLine / 2, textWidth, oneLine));
        }
        const auto at = [&](int left, int width, int height) {
            return QRect(left, under ? t.bottom() + 2 : t.top() - height - 2, width, height);
        };
        const int width = std::max(textWidth, t.width());
        tries.push_back(at(t.right() + 1 - width, width, oneLine));
        if (textWidth > t.width()) {
            tries.push_back(at(t.left(), t.width(), wrapped));
            tries.push_back(at(t.left(), textWidth, oneLine));
        }
    }
    for (const QRect& r : tries)
        if (roomAt(parent, total, note, r)) return r;
    return tries.front();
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
        note->setAlignment(Qt::AlignRight | Qt::AlignTop);
        note->setWordWrap(true);
        QFont f = total->font();
        f.setBold(false);
        f.setPointSizeF(7);
        note->setFont(f);
        QPalette p = note->palette();
        p.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
        note->setPalette(p);
    }
    note->setText(platform::uncountedNote(rows));
    note->setGeometry(placeOf(parent, total, note));
    note->show();
    note->raise();
}

void showTotal(QLabel* box, const platform::MoneyTotal& total)
{
    box->setText(platform::formatMoney(total.sum));
    showUncounted(box, total.uncounted);
}

QString uncountedShown(const QWidget* total)
{
    const QLabel* note = total ? noteOf(total) : nullptr;
    return note && note->isVisibleTo(note->parentWidget()) ? note->text() : QString();
}

QRect uncountedPlace(const QWidget* total)
{
    const QLabel* note = total ? noteOf(total) : nullptr;
    return note && note->isVisibleTo(note->parentWidget()) ? note->geometry() : QRect();
}

} // namespace platform::ui
