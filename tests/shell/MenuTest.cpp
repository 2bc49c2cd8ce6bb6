#include "FakeForm.h"
#include "WindowTest.h"

#include "platform/ui/Pointer.h"
#include "shell/Menus.h"

#include <QRadioButton>

using namespace platform::ui;
using namespace shell;

using MenuTest = WindowTest;

TEST_F(MenuTest, EachMenuListsItsOptionsAndOpensThemAsItsTableSays)
{
    struct Case { QString menu, caption; int options; };
    const std::vector<Case> cases = {
        {"OPERA1", "Menu - Cadastros", 5}, {"OPERA2", "Menu - Financeiro", 6},
        {"OPERA5", "Menu - Busca", 2},     {"OPERA", "Menu - Operacional", 3},
    };
    for (const auto& c : cases) {
        auto* m = static_cast<MenuForm*>(forms().showModeless(c.menu));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->windowTitle(), c.caption);
        ASSERT_EQ(int(m->options().size()), c.options);
        EXPECT_TRUE(m->option(0)->isChecked());
        for (int i = 0; i < c.options; ++i) {
            const MenuOption& o = m->options()[size_t(i)];
            ScopedFake fake(o.window, o.how);
            m->option(i)->setChecked(true);
            click(m, "Command1");
            Form* opened = forms().loaded(o.window);
            ASSERT_NE(opened, nullptr) << o.window;
            EXPECT_EQ(opened->windowModality(), o.how == Modality::Modal ? Qt::ApplicationModal : Qt::NonModal)
                << o.window;
            opened->close();
            settle();
            EXPECT_TRUE(m->isVisible()) << "a menu never closes itself";
            EXPECT_TRUE(m->option(i)->isChecked());
        }
        m->close();
        settle();
    }
}

TEST_F(MenuTest, CaptionsAreExactlyAsWritten)
{
    auto* m = static_cast<MenuForm*>(forms().showModeless("OPERA2"));
    QStringList captions;
    for (int i = 0; i < 6; ++i) captions << m->option(i)->text();
    EXPECT_EQ(captions, (QStringList{"01> CAIXA", "02> CONTAS A PAGAR E RECEBER", "03>RECIBO",
                                     "04>LOCAÇÃO - ABERTURA", "05>LOCAÇÃO - BAIXAS - RECIBO",
                                     "06>LOCAÇÃO - RELATÓRIO"}));
    EXPECT_EQ(text(m, "Label1"), "Clique na opção desejada:");
    EXPECT_EQ(control(m, "Command5")->toolTip(), "Volta");
}

TEST_F(MenuTest, ConfirmingTwiceBringsTheOpenRegisterForwardUnchanged)
{
    ScopedFake reg("FORNE");
    FakeForm::loads = 0;
    auto& m = forms().show<OPERA1>();
    m.option(1)->setChecked(true);
    click(&m, "Command1");
    Form* first = forms().loaded("FORNE");
    ASSERT_NE(first, nullptr);
    first->findChild<QLineEdit*>("NN")->setText("digitado");
    click(&m, "Command1");
    EXPECT_EQ(forms().loaded("FORNE"), first);
    EXPECT_EQ(text(first, "NN"), "digitado");
    EXPECT_EQ(FakeForm::loads, 1);

    click(&m, "Command5");                      // "Volta" leaves the register open
    EXPECT_FALSE(forms().isLoaded("OPERA1"));
    EXPECT_TRUE(forms().isLoaded("FORNE"));
}

TEST_F(MenuTest, ReopeningAfterVoltaSelectsTheFirstOptionAgainAndRestoresThePointer)
{
    auto& m = forms().show<OPERA2>();
    m.option(3)->setChecked(true);
    m.close();
    settle();
    Pointer::setBusy();
    auto& again = forms().show<OPERA2>();
    EXPECT_TRUE(again.option(0)->isChecked());
    EXPECT_FALSE(Pointer::isBusy());
}

TEST_F(MenuTest, AWindowNotYetBuiltSaysTheOperationWasNotDone)
{
    const auto saved = Forms::registration("CAIXA");
    Forms::unregisterForm("CAIXA");
    auto& m = forms().show<OPERA2>();
    click(&m, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação não realizada."});
    if (saved) Forms::registerForm("CAIXA", saved->first, saved->second);
}

TEST_F(MenuTest, RegisteredModuleWindowsAreShownTheWayTheirOpenersExpect)
{
    // A window registered by a later subsystem must fit how the tiles and menus show it.
    for (const auto& o : moduleWindows()) {
        if (!Forms::registration(o.window)) continue;
        EXPECT_EQ(int(forms().modality(o.window)), int(o.how)) << o.window;
        Form* w = forms().get(o.window);
        ASSERT_NE(w, nullptr) << o.window;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(o.windowCaption)) << o.window;
        EXPECT_EQ(forms().get(o.window), w) << o.window << ": one instance, found again by its name";
        w->discard();
        settle();
    }
}
