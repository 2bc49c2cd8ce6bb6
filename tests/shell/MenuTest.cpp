/*
 * Drives the option menus through the form registry: a menu is shown, one of its radio buttons is
 * checked, Command1 is clicked, and the registry is asked which window is loaded. Target windows
 * are replaced by fakes where a case must control how they open or count their loads. The
 * registrations and FakeForm::loads are static and outlive a case, so a case resets or restores
 * what it touches. The last case opens no menu and compares the real registrations with a table.
 */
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
        // A static_cast keeps a null pointer null, so testing after the cast still catches a menu
        // that did not open.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->windowTitle(), c.caption);
        // Fatal on a mismatch, because the loop below indexes the options up to this count.
        ASSERT_EQ(int(m->options().size()), c.options);
        EXPECT_TRUE(m->option(0)->isChecked());
        for (int i = 0; i < c.options; ++i) {
            const MenuOption& o = m->options()[size_t(i)];
            // OPERA1 is the one menu of the table expected to open its windows modeless; the other
            // three open theirs modal.
            const Modality how = c.menu == "OPERA1" ? Modality::Modeless : Modality::Modal;
            // Made before the click that opens the window, and kept until the end of the round,
            // after the window has been closed.
            ScopedFake fake(o.window, how);
            m->option(i)->setChecked(true);
            click(m, "Command1");
            Form* opened = forms().loaded(o.window);
            ASSERT_NE(opened, nullptr) << o.window;
            EXPECT_EQ(opened->windowModality(), how == Modality::Modal ? Qt::ApplicationModal : Qt::NonModal)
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
    // The blank after ">" is present in the first two captions and absent from the other four; the
    // comparison is exact, so tidying the spacing fails here.
    EXPECT_EQ(captions, (QStringList{"01> CAIXA", "02> CONTAS A PAGAR E RECEBER", "03>RECIBO",
                                     "04>LOCAÇÃO - ABERTURA", "05>LOCAÇÃO - BAIXAS - RECIBO",
                                     "06>LOCAÇÃO - RELATÓRIO"}));
    EXPECT_EQ(text(m, "Label1"), "Clique na opção desejada:");
    EXPECT_EQ(control(m, "Command5")->toolTip(), "Volta");
}

TEST_F(MenuTest, ConfirmingTwiceBringsTheOpenRegisterForwardUnchanged)
{
    ScopedFake reg("FORNE");
    // The counter is static and may hold loads of earlier cases; it starts from zero so that the 1
    // expected below counts this case alone.
    FakeForm::loads = 0;
    auto& m = forms().show<OPERA1>();
    m.option(1)->setChecked(true);
    click(&m, "Command1");
    Form* first = forms().loaded("FORNE");
    ASSERT_NE(first, nullptr);
    // The typed text is a marker: a register that was rebuilt or loaded again would not be
    // expected to keep it.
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
    // An option other than the first, so that a selection carried over from the closed menu would
    // show.
    m.option(3)->setChecked(true);
    m.close();
    settle();
    // Set after the old menu is gone, so that it is the second show that has to clear it.
    Pointer::setBusy();
    auto& again = forms().show<OPERA2>();
    EXPECT_TRUE(again.option(0)->isChecked());
    EXPECT_FALSE(Pointer::isBusy());
}

TEST_F(MenuTest, AWindowNotYetBuiltSaysTheOperationWasNotDone)
{
    // Keeps the registration to put back at the end, since the table is shared with the cases that
    // follow.
    const auto saved = Forms::registration("CAIXA");
    Forms::unregisterForm("CAIXA");
    auto& m = forms().show<OPERA2>();
    // No option is chosen here: the first one is already checked when the menu opens, and it leads
    // to CAIXA.
    click(&m, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação não realizada."});
    if (saved) Forms::registerForm("CAIXA", saved->first, saved->second);
}

TEST_F(MenuTest, RegisteredModuleWindowsAreShownTheWayTheirOpenersExpect)
{
    // The registration alone says how a module window is shown: the registers of the register
    // menu, the proposals and the call log modeless; the windows of the other menus modal.
    const struct { const char* window; const char* caption; Modality how; } windows[] = {
        {"CDIMO", "Cadastro de imóveis para venda", Modality::Modeless},
        {"FORNE", "Fornecedores", Modality::Modeless},
        {"SALACAD", "Cadastro -> Funcionários", Modality::Modeless},
        {"clientes", "Cadastro de Clientes", Modality::Modeless},
        {"CDIMOLOCA", "Cadastro de imóveis para locação", Modality::Modeless},
        {"CAIXA", "Caixa", Modality::Modal},
        {"Contas", "Contas", Modality::Modal},
        {"RECIBO", "Recibo - Simples", Modality::Modal},
        {"ABERTURA", "Abertura de Locação", Modality::Modal},
        {"BXCONTAS", "Baixa  locações", Modality::Modal},
        {"conloca", "Locação - Relatório", Modality::Modal},
        {"BUSCAX", "Busca Vendas", Modality::Modal},
        {"BUSCALOCA", "Busca Locação", Modality::Modal},
        {"CADEMPE", "Cadastro", Modality::Modal},
        {"CADSENHA", "Cadastro de Senhas", Modality::Modal},
        {"AUTO", "Backup", Modality::Modal},
        {"PROPOSTA", "Proposta", Modality::Modeless},
        {"LIGA", "Contato", Modality::Modeless},
        {"SENHA2", "Senha", Modality::Modeless},
    };
    for (const auto& o : windows) {
        if (!Forms::registration(o.window)) continue;   // a module of a later issue
        EXPECT_EQ(int(forms().modality(o.window)), int(o.how)) << o.window;
        Form* w = forms().get(o.window);
        ASSERT_NE(w, nullptr) << o.window;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(o.caption)) << o.window;
        EXPECT_EQ(forms().get(o.window), w) << o.window << ": one instance, found again by its name";
        // The instance was made by get() and never shown; it is dropped before the next window of
        // the table is built.
        w->discard();
        settle();
    }
}
