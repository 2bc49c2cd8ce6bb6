// "Novo" in every register that has a list tab.
#include "WindowTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

class NovoTest : public WindowTest {};

// The fault: "Novo" pressed on the list tab left the focus in the name box of the hidden record
// tab: what was typed next went in unseen, and a job title typed that way was not saved.
TEST_F(NovoTest, NovoFromTheListTabShowsTheRecordTabWithTheFocusInItsFirstBox)
{
    struct Case { QString window, novo; int listTab, recordTab; QString first; };
    const std::vector<Case> cases = {
        {"FORNE", "Command3", 1, 0, "A2"},
        {"SALACAD", "Command8", 1, 0, "X2"},
        {"clientes", "SSCommand2", 0, 1, "A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        platform::ui::Form* w = forms().showModeless(c.window);
        ASSERT_NE(w, nullptr);
        auto* tabs = w->findChild<QTabWidget*>("SSTab1");
        ASSERT_NE(tabs, nullptr);
        tabs->setCurrentIndex(c.listTab);
        settle();
        click(w, c.novo);
        EXPECT_EQ(tabs->currentIndex(), c.recordTab);
        EXPECT_TRUE(hasFocus(w, c.first));
        // What is typed shows where it goes.
        if (qobject_cast<QLineEdit*>(control(w, c.first))) {
            QTest::keyClicks(QApplication::focusWidget(), "NOVA");
            settle();
            EXPECT_TRUE(text(w, c.first).contains("NOVA")) << text(w, c.first).toStdString();
        }
        w->close();
        settle();
    }
}
