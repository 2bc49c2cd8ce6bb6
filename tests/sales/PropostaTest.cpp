// The proposal window driven as a person would: opening, the look-ups and calculated fields,
// the field rules, saving, changing, deleting and the sold mark.
#include "AmountCases.h"
#include "SalesFixture.h"

#include "platform/ui/Fields.h"
#include "sales/PROPOSTA.h"

#include <QRegularExpression>
#include <QAbstractItemView>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QApplication>

using platform::db::Database;
using platform::ui::AmountBox;
using platform::ui::ComboField;
using sales::PROPOSTA;

namespace {

class PropostaTest : public SalesTest {
protected:
    PROPOSTA& open() { return proposalWindow(); }
    // A field's text as the window holds it (a date as dd/mm/yyyy).
    static QString value(PROPOSTA& w, const QString& column) { return w.value(column); }
    // Puts a text into a field without typing (its own rules do not run).
    static void put(PROPOSTA& w, const QString& column, const QString& v)
    {
        platform::ui::setFieldValue(w.field(column), v);
    }
    QString stored(const QString& number, const QString& column)
    {
        const auto r = select("C31.MDB", "SELECT * FROM PROPO WHERE P1 = ?", {number});
        return r.empty() ? QString("<none>") : r[0].text(column);
    }
    QString situation(const QString& code)
    {
        return select("IMO.Mdb", "SELECT Q37 FROM IMO WHERE CODIGO = ?", {code})[0].text("Q37");
    }
    static int page(PROPOSTA& w) { return w.SSTab1->currentIndex(); }
    // Tabs into a field, as a person reaches a masked box (the caret at its first empty
    // place), and types.
    static void tabIn(QWidget* w, const QString& name, const QString& text)
    {
        QWidget* c = control(w, name);
        QApplication::setActiveWindow(w);
        c->setFocus(Qt::TabFocusReason);
        settle();
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }
};

} // namespace

TEST_F(PropostaTest, OpensOnTheNextNumberWithItsListsTheAgencyAndTheTexts)
{
    proposal({{"P1", "0041"}});
    proposal({{"P1", "0007"}});
    auto& w = open();
    EXPECT_EQ(w.windowTitle(), "Proposta");
    EXPECT_EQ(value(w, "P1"), "0042");
    EXPECT_EQ(w.P1->items(), (QStringList{"0041", "0007"}));
    EXPECT_EQ(w.P2->items(), (QStringList{"0012", "0001"})) << "the register's own order";
    EXPECT_EQ(w.P3->items(), (QStringList{"CASA JARDIM", "APTO CENTRO"}));
    EXPECT_EQ(qobject_cast<ComboField*>(w.field("P72"))->items(), (QStringList{"Bruno Alves", "Renata Lima"}));
    EXPECT_EQ(w.P4->items(), (QStringList{"SOMENTE PROPOSTA", "NEGÓCIO CONCRETIZADO"}));
    EXPECT_EQ(value(w, "RUA"), "Av. Paulista, 900");
    EXPECT_EQ(value(w, "CRECI"), "12.345-J");
    EXPECT_EQ(value(w, "a5"), u("Foro da comarca de São Paulo."));
    EXPECT_EQ(page(w), 0);
    EXPECT_TRUE(hasFocus(&w, "P1")) << "the number is where typing starts";
    EXPECT_TRUE(dialogs().texts().isEmpty());

    // Opening it again while it is open keeps what was typed.
    type(&w, "P6", "Fulano");
    forms().show("PROPOSTA");
    EXPECT_EQ(value(w, "P6"), "Fulano");
    EXPECT_EQ(value(w, "P1"), "0042");
}

// A folder where the proposal texts were never edited has no table of them yet: the window
// opens all the same, ready for the first proposal, and saves it with empty texts.
class FreshFolderTest : public WindowTest {};

TEST_F(FreshFolderTest, TheProposalWindowOpensWhereNoTextWasEverWritten)
{
    auto* w = qobject_cast<PROPOSTA*>(forms().show("PROPOSTA"));
    ASSERT_NE(w, nullptr);
    settle();
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(" | ").toStdString();
    EXPECT_EQ(w->value("P1"), "0001");
    type(w, "P6", "Fulano");
    click(w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Operação realizada com sucesso.")});
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 1);
}

TEST_F(PropostaTest, InclusionStoresTheWindowWithItsPlaceDateAgencyCopyAndTexts)
{
    auto& w = open();
    ASSERT_EQ(value(w, "P1"), "0001");
    type(&w, "P2", "0001");
    tabIn(&w, "P5", "10032025");
    type(&w, "P6", u("João D'Ávila"));
    tabIn(&w, "P15", "15081980");
    type(&w, "P47", "25,50");
    focus(&w, "P49");
    click(&w, "SSCommand1");

    EXPECT_EQ(dialogs().texts(), QStringList{u("Operação realizada com sucesso.")});
    EXPECT_EQ(dialogs().titles(), QStringList{"Vivuvuzodid"});
    ASSERT_EQ(rows("C31.MDB", "PROPO"), 1);
    EXPECT_EQ(stored("0001", "DATA"), u("São Paulo,  ") + today());
    EXPECT_EQ(stored("0001", "P2"), "0001");
    EXPECT_EQ(stored("0001", "P3"), "APTO CENTRO");
    EXPECT_EQ(stored("0001", "P31"), "Rua Direita, 1");
    EXPECT_EQ(stored("0001", "P5"), "10/03/2025");
    EXPECT_EQ(stored("0001", "P6"), u("João D'Ávila"));
    EXPECT_EQ(stored("0001", "P15"), "15/08/1980");
    EXPECT_EQ(stored("0001", "P27"), "") << "a date never entered stays empty";
    EXPECT_EQ(stored("0001", "P48"), "( Vinte e cinco reais e cinquenta centavos. )");
    for (const char* c : {"P69", "P71", "P74", "P80"}) EXPECT_EQ(stored("0001", c), "0,00") << c;
    EXPECT_EQ(stored("0001", "P78"), "");
    EXPECT_EQ(stored("0001", "NOME"), u("IMOBILIÁRIA HORIZONTE LTDA"));
    EXPECT_EQ(stored("0001", "RUA"), "Av. Paulista, 900");
    EXPECT_EQ(stored("0001", "CRECI"), "12.345-J");
    EXPECT_EQ(stored("0001", "a1"), u("A presente proposta é válida por 5 (cinco) dias."));
    EXPECT_EQ(stored("0001", "a4"), "");
    // The window keeps what was saved; the number list does not have it yet.
    EXPECT_EQ(value(w, "P69"), "0,00");
    EXPECT_FALSE(w.P1->items().contains("0001"));
}

TEST_F(PropostaTest, TheDepositIsReadOneWayTypedOrPastedAndTheRestIsRefused)
{
    auto& w = open();
    int saved = 0;
    for (const auto& c : amounts::cases()) {
        const QString number = QString::number(saved + 1).rightJustified(4, '0');
        put(w, "P1", number);
        w.SSTab1->setCurrentIndex(1);
        settle();
        amounts::enter(w.field("P47"), c);
        focus(&w, "P49");
        dialogs().clear();
        click(&w, "SSCommand1");
        if (!c.cents) {
            EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal("VLR.DO SINAL")}) << c.what();
            EXPECT_EQ(rows("C31.MDB", "PROPO"), saved) << c.what();
            EXPECT_EQ(value(w, "P47"), c.text) << c.what();
            EXPECT_TRUE(hasFocus(&w, "P47")) << c.what();
            continue;
        }
        ++saved;
        EXPECT_EQ(dialogs().texts(), QStringList{u("Operação realizada com sucesso.")}) << c.what();
        const QString deposit = stored(number, "P47");
        EXPECT_EQ(amounts::worth(deposit), c.cents) << c.what() << " stored as " << deposit.toStdString();
    }
}

TEST_F(PropostaTest, InclusionRefusesAnEmptyOrAStoredNumber)
{
    proposal({{"P1", "0003"}, {"P6", "Primeiro"}});
    auto& w = open();
    w.SSTab1->setCurrentIndex(2);
    put(w, "P1", "");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Preencha todos os campos corretamente antes de prosseguir."});
    EXPECT_EQ(dialogs().titles(), QStringList{"Proposta"});
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 1);
    // What comes before the check has happened.
    EXPECT_EQ(page(w), 0);
    EXPECT_EQ(value(w, "P71"), "0,00");
    EXPECT_EQ(value(w, "DATA"), u("São Paulo,  ") + today());

    dialogs().clear();
    put(w, "P1", "0003");
    put(w, "P6", "Segundo");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Esse registro já existe. [verifique]"});
    EXPECT_EQ(dialogs().titles(), QStringList{"Proposta"});
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 1);
    EXPECT_EQ(stored("0003", "P6"), "Primeiro");
}

TEST_F(PropostaTest, OnlyAClosedDealMarksItsStoredPropertySold)
{
    struct Case {
        const char* operation;
        const char* code;
        const char* situation;   // of property 0012 afterwards
    };
    const Case cases[] = {
        {"SOMENTE PROPOSTA", "0012", "LIVRE"},
        {"", "0012", "LIVRE"},
        {"negócio concretizado", "0012", "LIVRE"},   // the exact words only
        {"NEGÓCIO CONCRETIZADO", "9999", "LIVRE"},   // no such property: saved, nothing else
        {"NEGÓCIO CONCRETIZADO", "", "LIVRE"},
        {"NEGÓCIO CONCRETIZADO", "0012", "VENDIDO"},
    };
    auto& w = open();
    int n = 0;
    for (const Case& c : cases) {
        dialogs().clear();
        const QString number = QString("%1").arg(++n, 4, 10, QChar('0'));
        put(w, "P1", number);
        put(w, "P2", c.code);
        put(w, "P4", u(c.operation));
        click(&w, "SSCommand1");
        EXPECT_EQ(stored(number, "P4"), u(c.operation));
        EXPECT_EQ(situation("0012"), c.situation) << c.operation << " " << c.code;
        EXPECT_EQ(situation("0001"), "LIVRE");
        EXPECT_EQ(dialogs().texts(), QStringList{u("Operação realizada com sucesso.")});
    }

    // Nothing sets it back: neither a change to a mere proposal nor a delete.
    put(w, "P4", "SOMENTE PROPOSTA");
    click(&w, "SSCommand4");
    EXPECT_EQ(stored(QString("%1").arg(n, 4, 10, QChar('0')), "P4"), "SOMENTE PROPOSTA");
    EXPECT_EQ(situation("0012"), "VENDIDO");
    click(&w, "SSCommand5");
    EXPECT_EQ(situation("0012"), "VENDIDO");
}

TEST_F(PropostaTest, ASoldMarkThatFailsIsReportedAndTheProposalStaysSaved)
{
    auto& w = open();
    put(w, "P2", "0012");
    put(w, "P4", u("NEGÓCIO CONCRETIZADO"));
    Database::setBusyTimeout(100);
    auto other = Database::open("IMO.Mdb");   // another copy of the program holds the file
    auto lock = other.transaction();
    click(&w, "SSCommand1");
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(u("Operação não realizada.\n"))) << dialogs().texts()[0].toStdString();
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 1);
}

TEST_F(PropostaTest, ChangeReplacesTheStoredProposalWithTheWindowAsItIsNow)
{
    proposal({{"P1", "0005"}, {"DATA", "Santos,  01/01/2024"}, {"NOME", "AGÊNCIA ANTIGA"}, {"a1", "Texto antigo"}});
    auto& w = open();
    type(&w, "P1", "5");
    key(&w, "", Qt::Key_Tab);
    ASSERT_EQ(value(w, "P6"), u("João D'Ávila Pereira"));
    clear(&w, "P6");
    type(&w, "P6", "Outro Nome");
    click(&w, "SSCommand4");

    EXPECT_EQ(dialogs().texts(), QStringList{u("Operação realizada com sucesso.")});
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 1);
    EXPECT_EQ(stored("0005", "P6"), "Outro Nome");
    EXPECT_EQ(stored("0005", "P31"), u("Rua das Acácias, 45"));
    EXPECT_EQ(stored("0005", "DATA"), u("São Paulo,  ") + today());
    EXPECT_EQ(stored("0005", "NOME"), u("IMOBILIÁRIA HORIZONTE LTDA")) << "the agency as the window read it";
    EXPECT_EQ(stored("0005", "a1"), u("A presente proposta é válida por 5 (cinco) dias."));

    dialogs().clear();
    put(w, "P1", "0006");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{"Este registro não existe. [verifique]"});
    EXPECT_EQ(dialogs().titles(), QStringList{u("Alteração de Proposta")});
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 1);

    dialogs().clear();
    put(w, "P1", "");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o registro que deseja alterar."});
}

// A failure between removing the stored proposal and writing the new one loses nothing.
TEST_F(PropostaTest, AChangeThatFailsMidwayKeepsTheStoredProposal)
{
    proposal({{"P1", "0005"}, {"P6", "Original"}});
    exec("C31.MDB", "CREATE TRIGGER falha BEFORE INSERT ON PROPO BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    auto& w = open();
    focus(&w, "P6");   // out of the number, which would load the stored proposal when left
    put(w, "P1", "0005");
    put(w, "P6", "Alterado");
    click(&w, "SSCommand4");
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(u("Operação não realizada."))) << dialogs().texts()[0].toStdString();
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 1);
    EXPECT_EQ(stored("0005", "P6"), "Original");
    EXPECT_EQ(value(w, "P6"), "Alterado") << "the window keeps what was typed";
}

TEST_F(PropostaTest, DeleteAsksThenDeletesAndClearsTheWindow)
{
    proposal({{"P1", "0001"}});
    proposal({{"P1", "0002"}});
    auto& w = open();
    focus(&w, "P6");   // out of the number, which would load the stored proposal when left
    put(w, "P1", "0002");
    put(w, "P6", "Na janela");
    dialogs().answer(platform::ui::Answer::No);
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Você deseja apagar este registro?")});
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 2);
    EXPECT_EQ(value(w, "P6"), "Na janela");

    dialogs().clear();
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), (QStringList{u("Você deseja apagar este registro?"), u("Operação realizada com sucesso.")}));
    EXPECT_EQ(dialogs().titles(), (QStringList{u("Exclusão de Proposta"), u("Exclusão de Proposta")}));
    EXPECT_EQ(rows("C31.MDB", "PROPO", "P1 = '0002'"), 0);
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 1);
    EXPECT_EQ(value(w, "P6"), "");
    EXPECT_EQ(value(w, "P1"), "0003") << "a deleted number is not given out again";
    EXPECT_EQ(w.P1->items(), QStringList{"0001"});
    EXPECT_TRUE(hasFocus(&w, "P1"));

    dialogs().clear();
    put(w, "P1", "0002");
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{"Este registro não existe. [verifique]"});
    dialogs().clear();
    put(w, "P1", "");
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Selecione o registro que deseja excluir.")});
}

TEST_F(PropostaTest, ClearEmptiesTheWindowAndRefillsEachListOnce)
{
    auto& w = open();
    put(w, "P6", "Fulano");
    put(w, "P69", "1000");
    for (int i = 0; i < 3; ++i) click(&w, "SSCommand2");
    EXPECT_EQ(value(w, "P6"), "");
    EXPECT_EQ(value(w, "P69"), "") << "amounts become empty, not 0,00";
    EXPECT_EQ(value(w, "P1"), "0001");
    EXPECT_EQ(qobject_cast<ComboField*>(w.field("P76"))->items(), (QStringList{"Bruno Alves", "Renata Lima"}));
    EXPECT_EQ(w.P2->items().size(), 2);
    EXPECT_EQ(value(w, "NOME"), u("IMOBILIÁRIA HORIZONTE LTDA"));
}

TEST_F(PropostaTest, LeavingTheNumberLoadsTheStoredProposalButNotItsAgencyCopy)
{
    proposal({{"P1", "0007"}, {"NOME", "AGÊNCIA ANTIGA"}, {"P30", ""}, {"DATA", "Santos,  01/01/2024"}});
    auto& w = open();
    put(w, "P30", "digitado antes");
    type(&w, "P1", "7");
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(value(w, "P1"), "0007");
    EXPECT_EQ(value(w, "P6"), u("João D'Ávila Pereira"));
    EXPECT_EQ(value(w, "P5"), "10/03/2025");
    EXPECT_EQ(value(w, "P55"), "11144477735");
    EXPECT_EQ(value(w, "P71"), "27000");
    EXPECT_EQ(value(w, "P30"), "") << "an empty column empties its field";
    EXPECT_EQ(value(w, "DATA"), "Santos,  01/01/2024");
    EXPECT_EQ(value(w, "NOME"), u("IMOBILIÁRIA HORIZONTE LTDA"));
    EXPECT_TRUE(hasFocus(&w, "P6"));
    EXPECT_TRUE(dialogs().texts().isEmpty());

    // A number that is not stored changes nothing else.
    type(&w, "P1", "8");
    focus(&w, "P2");
    EXPECT_EQ(value(w, "P1"), "0008");
    EXPECT_EQ(value(w, "P6"), u("João D'Ávila Pereira"));
}

TEST_F(PropostaTest, ThePropertyIsLookedUpByCodeWhileTypingAndByNickname)
{
    auto& w = open();
    // The list holds 0012 then 0001: "0" and "00" complete to 0012, "000" to 0001.
    type(&w, "P2", "00");
    EXPECT_EQ(value(w, "P2"), "0012");
    EXPECT_EQ(value(w, "P31"), u("Rua das Acácias, 45"));
    EXPECT_EQ(value(w, "P3"), "CASA JARDIM");
    EXPECT_EQ(value(w, "P40"), "450000");
    EXPECT_EQ(value(w, "P55"), "11144477735");
    EXPECT_EQ(value(w, "P60"), "Ana Souza");
    EXPECT_EQ(value(w, "P68"), "Santos/SP");
    clear(&w, "P2");
    type(&w, "P2", "000");
    EXPECT_EQ(value(w, "P2"), "0001");
    EXPECT_EQ(value(w, "P31"), "Rua Direita, 1");
    EXPECT_EQ(value(w, "P60"), "") << "no second owner empties the fields";
    EXPECT_EQ(value(w, "P32"), "");

    // A code the list does not complete fills nothing; leaving pads it and takes the nickname.
    put(w, "P3", "");
    clear(&w, "P2");
    type(&w, "P2", "12");
    EXPECT_EQ(value(w, "P31"), "Rua Direita, 1");
    focus(&w, "P4");
    EXPECT_EQ(value(w, "P2"), "0012");
    EXPECT_EQ(value(w, "P3"), "CASA JARDIM");
    EXPECT_EQ(value(w, "P31"), "Rua Direita, 1") << "leaving the code fills only the nickname";

    // Leaving the nickname fills everything, the code included.
    clear(&w, "P3");
    type(&w, "P3", "apto centro");
    focus(&w, "P4");
    EXPECT_EQ(value(w, "P2"), "0001");
    EXPECT_EQ(value(w, "P54"), "Pedro Lima");
    EXPECT_EQ(value(w, "P31"), "Rua Direita, 1");
}

TEST_F(PropostaTest, PickingACodeOrANicknameFromItsListFillsThePropertyAtOnce)
{
    auto& w = open();
    const auto pick = [&](ComboField* box, int row) {
        focus(&w, box->objectName());
        box->showPopup();
        settle();
        box->view()->setCurrentIndex(box->model()->index(row, 0));
        QTest::keyClick(box->view(), Qt::Key_Return);
        settle();
    };
    pick(w.P2, 0);   // "0012"
    EXPECT_EQ(value(w, "P2"), "0012");
    EXPECT_EQ(value(w, "P3"), "CASA JARDIM");
    EXPECT_EQ(value(w, "P31"), u("Rua das Acácias, 45"));
    EXPECT_EQ(value(w, "P54"), "Carlos Souza");
    pick(w.P3, 1);   // "APTO CENTRO"
    EXPECT_EQ(value(w, "P2"), "0001");
    EXPECT_EQ(value(w, "P31"), "Rua Direita, 1");
    EXPECT_EQ(value(w, "P54"), "Pedro Lima");
}

// Leaving the last field of the sale's conditions turns to the owners' page; a click on a
// field lands there, also after the pages were turned by hand.
TEST_F(PropostaTest, AClickOnAFieldLandsWhereItIsMade)
{
    auto& w = open();
    w.SSTab1->setCurrentIndex(1);
    settle();
    QWidget* conditions = control(&w, "P53");
    const auto clickOn = [&](QWidget* c) {
        QApplication::setActiveWindow(&w);
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(5, 5));
        settle();
    };
    clickOn(conditions);
    ASSERT_TRUE(hasFocus(&w, "P53"));
    const auto clickTab = [&](int index) {
        QTabBar* bar = w.SSTab1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    };
    clickTab(2);
    EXPECT_EQ(page(w), 2);
    clickTab(1);
    EXPECT_EQ(page(w), 1);
    clickOn(control(&w, "P31"));
    EXPECT_EQ(page(w), 1);
    EXPECT_TRUE(hasFocus(&w, "P31"));
    QTest::keyClicks(QApplication::focusWidget(), "Rua");
    settle();
    EXPECT_TRUE(value(w, "P31").contains("Rua"));
    // Moving on from the conditions by Tab still turns to the owners.
    focus(&w, "P53");
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(page(w), 2);
    EXPECT_TRUE(hasFocus(&w, "P54"));
}

TEST_F(PropostaTest, LeavingAPercentageComputesTheCommissionsAndTheNetValue)
{
    auto& w = open();
    type(&w, "P69", "250.000");
    type(&w, "P70", "6");
    type(&w, "P73", "30");
    type(&w, "P77", "10");
    focus(&w, "P78");
    EXPECT_EQ(value(w, "P71"), "15000");
    EXPECT_EQ(value(w, "P74"), "4500");
    EXPECT_EQ(value(w, "P78"), "1500");
    EXPECT_EQ(value(w, "P80"), "9000");
    EXPECT_EQ(qobject_cast<AmountBox*>(w.field("P71"))->shownText(), "15.000,00");

    // A negative net value shows between parentheses.
    put(w, "P71", "1000");
    put(w, "P74", "800");
    type(&w, "P77", "");
    clear(&w, "P77");
    type(&w, "P77", "30");
    focus(&w, "P78");
    EXPECT_EQ(value(w, "P80"), "-100");
    EXPECT_EQ(qobject_cast<AmountBox*>(w.field("P80"))->shownText(), "(100,00)");

    // Letters typed stay in a percentage field, and no commission is worked out of them.
    clear(&w, "P69");
    clear(&w, "P70");
    type(&w, "P70", "5x");
    focus(&w, "P71");
    EXPECT_EQ(value(w, "P70"), "5x");
    EXPECT_EQ(value(w, "P71"), "");
}

// The commissions and the net value are what their formulas give for the amounts and
// percentages as they finally stand, shown and stored, whatever the edits before and however the
// last box was left.
TEST_F(PropostaTest, TheCommissionsAndTheNetValueFollowEveryEditOfTheirInputs)
{
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        qint64 agency, broker, lister, net;   // in cents
    };
    const std::vector<Case> cases = {
        {"values", {{"P69", "250.000,00"}, {"P70", "6"}, {"P73", "30"}, {"P77", "10"}}, 1500000, 450000, 150000, 900000},
        {"a zero percentage", {{"P69", "1000"}, {"P70", "10"}, {"P73", "30"}, {"P70", "0"}}, 0, 0, 0, 0},
        {"the percentage emptied", {{"P69", "1000"}, {"P70", "5"}, {"P73", "30"}, {"P70", ""}}, 0, 0, 0, 0},
        {"the broker's share equal to the commission", {{"P69", "1000"}, {"P70", "10"}, {"P73", "100"}},
         10000, 10000, 0, 0},
        {"the amount edited back", {{"P69", "1000"}, {"P70", "10"}, {"P73", "30"}, {"P69", "2000"}, {"P69", "1000"}},
         10000, 3000, 0, 7000},
        {"a commission typed", {{"P69", "10000"}, {"P70", "6"}, {"P71", "500"}, {"P73", "30"}}, 50000, 15000, 0, 35000},
        {"a commission typed, then the amount", {{"P69", "10000"}, {"P70", "6"}, {"P71", "500"}, {"P73", "30"}, {"P69", "20000"}},
         120000, 36000, 0, 84000},
        {"the net value below zero", {{"P69", "1000"}, {"P70", "10"}, {"P73", "80"}, {"P77", "30"}}, 10000, 8000, 3000, -1000},
    };
    auto& w = open();
    const Page page = [&w](const QString&) {
        w.SSTab1->setCurrentIndex(2);
        return QString("P68");
    };
    for (const Leave how : {Leave::Tab, Leave::Click, Leave::Save}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + leaving(how));
            click(&w, "SSCommand2");
            const QString number = value(w, "P1");
            edit(&w, c.edits, how, page);
            dialogs().clear();
            click(&w, "SSCommand1");
            ASSERT_EQ(dialogs().texts(), QStringList{u("Operação realizada com sucesso.")});
            const std::pair<const char*, qint64> figures[] = {
                {"P71", c.agency}, {"P74", c.broker}, {"P78", c.lister}, {"P80", c.net}};
            for (const auto& [box, cents] : figures) {
                EXPECT_EQ(amounts::worth(value(w, box)), cents) << box << " shows " << value(w, box).toStdString();
                EXPECT_EQ(amounts::worth(stored(number, box)), cents) << box << " stored " << stored(number, box).toStdString();
            }
        }
    }
}

// A percentage is read as the amounts are: one that is no number or is negative is refused at the
// save by its own name, its text kept and its box focused; nothing is stored.
TEST_F(PropostaTest, APercentageThatIsNoNumberIsRefusedByItsOwnName)
{
    auto& w = open();
    w.SSTab1->setCurrentIndex(2);
    type(&w, "P69", "1000");
    const struct { const char* box; const char* typed; const char* caption; } cases[] = {
        {"P70", "abc", "P/ IMOBILIÁRIA"}, {"P70", "-5", "P/ IMOBILIÁRIA"}, {"P73", "12,34567", "P/ CORRETOR"},
        {"P77", "1,2,3", "P/ ANGARIADOR"}};
    for (const auto& c : cases) {
        for (const char* box : {"P70", "P73", "P77"}) clear(&w, box);
        type(&w, c.box, c.typed);
        focus(&w, "P68");
        dialogs().clear();
        click(&w, "SSCommand1");
        EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal(u(c.caption))}) << c.typed;
        EXPECT_EQ(value(w, c.box), c.typed);
        EXPECT_TRUE(hasFocus(&w, c.box)) << c.box;
        focus(&w, "P68");
        EXPECT_EQ(qobject_cast<AmountBox*>(w.field(c.box))->shownText(), c.typed) << "shown as typed";
    }
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 0);
}

TEST_F(PropostaTest, TheCommissionsAndTheNetValueFollowTheirInputsWithoutALister)
{
    auto& w = open();
    ASSERT_EQ(value(w, "P1"), "0001");
    type(&w, "P69", "150.000,00");
    type(&w, "P70", "4,75");
    type(&w, "P73", "40");   // no lister: P77 stays empty
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Operação realizada com sucesso.")});
    EXPECT_EQ(stored("0001", "P71"), "7125");
    EXPECT_EQ(stored("0001", "P74"), "2850");
    EXPECT_EQ(stored("0001", "P78"), "0");   // no lister's percentage: no lister's commission
    EXPECT_EQ(stored("0001", "P80"), "4275");
    EXPECT_EQ(qobject_cast<AmountBox*>(w.field("P80"))->shownText(), "4.275,00");

    // A commission is money: rounded to cents once, and the net value follows it.
    clear(&w, "P69");
    type(&w, "P69", "123.456,78");
    clear(&w, "P70");
    type(&w, "P70", "5");
    EXPECT_EQ(value(w, "P71"), "6172,84");   // 6172,839
    EXPECT_EQ(value(w, "P74"), "2469,14");   // 2469,136
    EXPECT_EQ(value(w, "P80"), "3703,7");
}

TEST_F(PropostaTest, LeavingTheDepositWritesItInWords)
{
    auto& w = open();
    w.SSTab1->setCurrentIndex(1);
    type(&w, "P47", "25,50");
    focus(&w, "P49");
    EXPECT_EQ(value(w, "P48"), "( Vinte e cinco reais e cinquenta centavos. )");
    EXPECT_EQ(value(w, "P47"), "25,50");
    clear(&w, "P47");
    focus(&w, "P49");
    EXPECT_EQ(value(w, "P48"), "(  )");
}

TEST_F(PropostaTest, LeavingDatesTaxNumbersAndTheLastFieldOfAPage)
{
    auto& w = open();
    // The fault: an empty birth date became today's date as Tab or Enter passed through it, and
    // was stored so. A date box holds what the user typed, or nothing; a wrong date is refused.
    tabIn(&w, "P15", "");
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(value(w, "P15"), "");
    EXPECT_TRUE(hasFocus(&w, "P16"));
    tabIn(&w, "P27", "");
    key(&w, "", Qt::Key_Return);
    EXPECT_EQ(value(w, "P27"), "");
    tabIn(&w, "P15", "31022024");
    focus(&w, "P16");
    EXPECT_EQ(value(w, "P15"), "31/02/2024");
    EXPECT_TRUE(hasFocus(&w, "P15"));
    EXPECT_EQ(dialogs().texts(), QStringList{"DATA NASC.: Data inválida. Digite a data como dd/mm/aaaa."});
    tabIn(&w, "P15", "");
    clear(&w, "P15");
    tabIn(&w, "P27", "29022024");
    focus(&w, "P28");
    EXPECT_EQ(value(w, "P27"), "29/02/2024");

    // A buyer's short CPF keeps the focus, selected; an owner's lets it go.
    tabIn(&w, "P7", "1114447773");
    key(&w, "", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&w, "P7"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(w.field("P7"))->selectedText().count(QRegularExpression("\\d")), 10);
    tabIn(&w, "P7", "11144477735");
    key(&w, "", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&w, "P8"));
    w.SSTab1->setCurrentIndex(2);
    tabIn(&w, "P55", "1114447773");
    key(&w, "", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&w, "P56"));

    // Moving on from the buyers' remarks by Tab, however, brings the property page forward.
    w.SSTab1->setCurrentIndex(0);
    type(&w, "P30", "obs");
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(page(w), 1);
    EXPECT_TRUE(hasFocus(&w, "P31"));
    type(&w, "P53", "linha 1");
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "P53")) << "Enter starts a new line there";
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(page(w), 2);
    EXPECT_TRUE(hasFocus(&w, "P54"));
}

// The fault: Tab or Enter through an empty "DATA NASC." stored today's date as the buyer's and
// the spouse's birth date. Passed through, they are stored empty; a wrong one is never stored.
TEST_F(PropostaTest, BirthDatesPassedThroughAreStoredEmptyAndAWrongOneIsRefused)
{
    auto& w = open();
    type(&w, "P2", "0001");
    type(&w, "P6", "Ana");
    for (const char* c : {"P15", "P27"}) {
        tabIn(&w, c, "");
        key(&w, "", Qt::Key_Return);
        tabIn(&w, c, "");
        key(&w, "", Qt::Key_Tab);
    }
    tabIn(&w, "P52", "3102202");   // the deposit's date, partly typed
    trigger(&w, "dfd");
    EXPECT_EQ(dialogs().texts(), QStringList{"DATA DEP.: Data inválida. Digite a data como dd/mm/aaaa."});
    EXPECT_EQ(rows("C31.MDB", "PROPO"), 0);
    EXPECT_TRUE(hasFocus(&w, "P52"));
    clear(&w, "P52");
    click(&w, "SSCommand1");
    ASSERT_EQ(rows("C31.MDB", "PROPO"), 1);
    EXPECT_EQ(stored("0001", "P15"), "");
    EXPECT_EQ(stored("0001", "P27"), "");
    EXPECT_EQ(stored("0001", "P52"), "");
}

TEST_F(PropostaTest, ACalendarButtonPutsThePickedDayIntoItsField)
{
    auto& w = open();
    dialogs().answerDate(QDate(2025, 3, 14));
    click(&w, "Command2");
    EXPECT_EQ(value(w, "P5"), "14/03/2025");
    EXPECT_TRUE(hasFocus(&w, "P5"));
    dialogs().answerDate(std::nullopt);
    click(&w, "Command3");
    EXPECT_EQ(value(w, "P15"), "");
    EXPECT_EQ(dialogs().titles(), (QStringList{"Data", "Data de Nascimento"}));
}
