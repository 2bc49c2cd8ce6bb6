#pragma once
// Helpers the register tests share.

#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace peopletest {

inline platform::ui::FlexGrid* grid(QWidget* w, const QString& name)
{
    return w->findChild<platform::ui::FlexGrid*>(name);
}

// Data rows of a list grid (below its fixed row) or of a list, one column as shown.
inline QStringList column(QWidget* w, const QString& name, int col)
{
    QStringList out;
    if (auto* list = w->findChild<platform::ui::ListView*>(name)) {
        for (int r = 0; r < list->source()->rowCount(); ++r) out << list->source()->shown(r, col);
        return out;
    }
    auto* g = grid(w, name);
    for (int r = g->fixedRows(); r < g->rows(); ++r) out << g->textMatrix(r, col);
    return out;
}

// A double click on a grid row, as the mouse gives it.
inline void doubleClickRow(QWidget* w, const QString& name, int row, int col = 0)
{
    auto* g = grid(w, name);
    if (!w->isVisible()) w->show();
    QApplication::setActiveWindow(w->window());
    g->scrollToItem(g->item(row, col));
    const QPoint at = g->visualItemRect(g->item(row, col)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A double click on a row of a list (0: the first), in one of its columns, as the mouse gives it.
inline void doubleClickDataRow(QWidget* w, const QString& name, int dataRow, int col = 0)
{
    auto* list = w->findChild<platform::ui::ListView*>(name);
    if (!w->isVisible()) w->show();
    QApplication::setActiveWindow(w->window());
    const QModelIndex at = list->source()->index(dataRow, col);
    list->scrollTo(at);
    const QPoint p = list->visualRect(at).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, p);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

} // namespace peopletest

namespace peopletest {

// Types any text, accented letters included, into the focused control of a window.
inline void typeText(QWidget* w, const QString& name, const QString& text)
{
    auto* c = w->findChild<QWidget*>(name);
    if (!w->isVisible()) w->show();
    QApplication::setActiveWindow(w->window());
    c->setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

} // namespace peopletest
