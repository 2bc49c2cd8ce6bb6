#pragma once
// What the account window tests share: a ledger fixture and a few readers.

#include "FinanceTestUtil.h"
#include "WindowTest.h"

#include "finance/accounts/AccountStore.h"
#include "finance/accounts/BUSCON.h"
#include "finance/accounts/bxx.h"
#include "platform/BrDate.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QTest>

#include <map>
#include <QComboBox>

namespace accountstest {

using financetest::day;
using financetest::u;
// A date as a date box yields it: its digits.
inline QString digits(QString date) { return date.remove('/'); }

class AccountsTest : public WindowTest {
protected:
    // Stores an account row with the given columns (the rest NULL).
    void account(const QString& code, const std::map<QString, QString>& columns)
    {
        QStringList names{"CODIGO"};
        platform::db::Params values{code};
        for (const auto& [c, v] : columns) {
            names << c;
            values.push_back(v);
        }
        exec("Contas.Mdb",
             "INSERT INTO CADA (" + names.join(", ") + ") VALUES (" + QStringList(names.size(), "?").join(", ") + ")",
             values);
    }
    QString stored(const QString& code, const QString& column)
    {
        const auto r = select("Contas.Mdb", "SELECT * FROM CADA WHERE CODIGO = ?", {code});
        return r.empty() ? QString("<none>") : r[0].value(column).value_or("<null>");
    }
    platform::db::Rows cash() { return select("Caixa.Mdb", "SELECT * FROM Cada ORDER BY codigo"); }
    // A failing cash book: every entry it is asked to add is refused.
    void breakCashBook()
    {
        rows("Caixa.Mdb", "Cada");   // creates the file and its table
        exec("Caixa.Mdb", "CREATE TRIGGER refuse BEFORE INSERT ON Cada BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }

    // The open-accounts search listing one side (0 payables, 1 receivables) due since `from`,
    // and over it the settlement window on the account `code`, as a user reaches it.
    finance::bxx& settlementWindowOn(const QString& code, int side, const QString& from)
    {
        auto& search = forms().show<finance::BUSCON>();
        settle();
        search.A26->setCurrentIndex(side);
        search.A2->setValue(digits(from));
        click(&search, "Command1");
        type(&search, "Text1", code);
        click(&search, "Command2");
        return forms().get<finance::bxx>();
    }

    static platform::ui::FlexGrid* grid(QWidget* w, const QString& name = "Grid1")
    {
        return w->findChild<platform::ui::FlexGrid*>(name);
    }
    // The data rows of a grid or list, one column.
    static QStringList column(QWidget* w, int col, const QString& name = "Grid1")
    {
        QStringList out;
        if (w->findChild<platform::ui::ListView*>(name)) {
            for (const QStringList& row : listed(w, name)) out << row.value(col);
            return out;
        }
        auto* g = grid(w, name);
        for (int r = g->fixedRows(); r < g->rows(); ++r) out << g->textMatrix(r, col);
        return out;
    }
    // A list's column titles.
    static QStringList headings(QWidget* w, const QString& name = "Grid1")
    {
        QStringList out;
        auto* list = w->findChild<platform::ui::ListView*>(name);
        for (int c = 0; list && c < list->model()->columnCount(); ++c)
            out << list->model()->headerData(c, Qt::Horizontal).toString();
        return out;
    }
    // The background a listed row is painted in.
    static QColor rowColour(QWidget* w, int row, const QString& name = "Grid1")
    {
        auto* list = w->findChild<platform::ui::ListView*>(name);
        return list ? list->model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>() : QColor();
    }
    static void doubleClickRow(QWidget* w, int row, const QString& name = "Grid1")
    {
        auto* g = grid(w, name);
        if (!w->isVisible()) w->show();
        QApplication::setActiveWindow(w->window());
        if (!g->item(row, 0)) g->setTextMatrix(row, 0, g->textMatrix(row, 0));
        g->scrollToItem(g->item(row, 0));
        const QPoint at = g->visualItemRect(g->item(row, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        settle();
    }
    static QStringList items(QWidget* w, const QString& name)
    {
        auto* c = w->findChild<QComboBox*>(name);
        QStringList out;
        for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i);
        return out;
    }
};

} // namespace accountstest
