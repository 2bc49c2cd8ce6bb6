// The settled account: loading, the interest boxes and the reversal with its guards.
#include "AccountsTestUtil.h"

#include "finance/accounts/BUSCON.h"
#include "finance/settled/BX.h"
#include "finance/cash/CashBook.h"

using namespace accountstest;
using finance::BUSCON;
using finance::settled::BX;

namespace {

// The fixture's settlements posted nothing to the cash book: the notice says so.
const QString kReversed =
    QStringLiteral("Conta estornada com sucesso.\nNenhum lançamento do caixa foi encontrado para esta baixa.");

class BxTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        settled("000001", "1.000,00", "1.000,00");
    }
    void settled(const QString& code, const QString& value, const QString& paid, const QString& side = "Pagar")
    {
        account(code, {{"D1", side}, {"BX", "F"}, {"D2", "1/3/2025"}, {"D3", "10/03/2025"}, {"D4", "NF 9"},
                       {"D5", value}, {"D6", "Luz"}, {"D7", "Boleto"}, {"D8", "Energia"}, {"D9", "Copel"},
                       {"PG", "12/03/2025"}, {"VP", paid}, {"DVP", "CH 7"}, {"G1", "2"}, {"G2", "1"}, {"G3", "20"}});
    }
    BX& open(const QString& code)
    {
        BX& w = forms().get<BX>();
        w.setCode(code);
        forms().displayModal(&w, {});
        QApplication::setActiveWindow(&w);
        settle();
        return w;
    }
    void leave(BX& w, const char* box, const QString& typed)
    {
        clear(&w, box);
        type(&w, box, typed);
        focus(&w, "DVP");
    }
};

} // namespace

TEST_F(BxTest, ShowsTheAccountAndReversesIt)
{
    struct Case {
        const char* name;
        const char* value;   // D5 as stored
        const char* paid;    // VP as stored
        const char* box;     // a box typed into before reversing (none: nullptr)
        const char* typed;
        const char* newValue;
    };
    // What was paid, as stored: never what the boxes show after the user reckoned in them.
    const Case cases[] = {
        {"paid in full", "1.000,00", "1.000,00", nullptr, "", "1.000,00"},
        {"paid with interest", "1.000,00", "1.050,00", nullptr, "", "1.050,00"},
        {"an amount typed", "1.000,00", "1.000,00", "VP", "980", "1.000,00"},
        {"a rate typed", "1.000,00", "1.000,00", "G2", "2", "1.000,00"},
    };
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = QString("00010%1").arg(n++);
        settled(code, c.value, c.paid);
        BX& w = open(code);
        EXPECT_EQ(w.windowTitle(), "Contas");
        EXPECT_EQ(text(&w, "NN"), code);
        EXPECT_EQ(text(&w, "D1"), "Pagar");
        EXPECT_EQ(text(&w, "D2"), "01032025");   // a one-digit day and month shown whole
        EXPECT_EQ(text(&w, "PG"), "12032025");
        EXPECT_EQ(text(&w, "D5"), c.value);
        EXPECT_EQ(text(&w, "VP"), c.paid);
        EXPECT_EQ(text(&w, "D8"), "Energia");
        EXPECT_EQ(text(&w, "G3"), "0,00");   // the interest boxes are not the account's
        EXPECT_TRUE(hasFocus(&w, "PG"));
        if (c.box) leave(w, c.box, c.typed);
        dialogs().clear();
        // Asked first, Não by default: nothing written then, the window stays.
        click(&w, "SSCommand4");
        const QString question = QString("Estornar a conta %1 e reabri-la com valor %2?").arg(code, c.newValue);
        EXPECT_EQ(dialogs().texts(), QStringList{question});
        EXPECT_EQ(dialogs().buttons().value(0), platform::ui::Buttons::NoYes);
        EXPECT_EQ(stored(code, "BX"), "F");
        ASSERT_TRUE(forms().isLoaded<BX>());
        dialogs().clear();
        dialogs().answer(platform::ui::Answer::Yes);
        click(&w, "SSCommand4");
        EXPECT_EQ(dialogs().texts(), (QStringList{question, kReversed}));
        EXPECT_FALSE(forms().isLoaded<BX>());
        EXPECT_EQ(stored(code, "BX"), "A");
        EXPECT_EQ(stored(code, "VP"), "0");
        EXPECT_EQ(stored(code, "D5"), c.newValue);
        EXPECT_EQ(stored(code, "DVP"), "0");
        EXPECT_EQ(stored(code, "PG"), "12/03/2025");
        EXPECT_EQ(stored(code, "G3"), "20");
    }
    EXPECT_EQ(stored("000001", "BX"), "F");
}

TEST_F(BxTest, ReceivedShortTheRemainderStaysOpenBesideTheReopenedAccount)
{
    settled("000002", "600,00", "600,00", "Receber");
    account("000003", {{"D1", "Receber"}, {"BX", "A"}, {"D5", "400"}});   // the re-issued rest
    BX& w = open("000002");
    dialogs().answer(platform::ui::Answer::Yes);
    click(&w, "SSCommand4");
    EXPECT_EQ(stored("000002", "BX"), "A");
    EXPECT_EQ(stored("000002", "D5"), "600,00");
    EXPECT_EQ(stored("000003", "BX"), "A");
    EXPECT_EQ(stored("000003", "D5"), "400");
}

TEST_F(BxTest, TheInterestBoxesWorkFromTheValue)
{
    BX& w = open("000001");
    leave(w, "G2", "2");
    EXPECT_EQ(text(&w, "G3"), "20,00");
    EXPECT_EQ(text(&w, "VP"), "1.020,00");
    // Left again: the same, not the interest twice.
    focus(&w, "G2");
    focus(&w, "G3");
    EXPECT_EQ(text(&w, "G3"), "20,00");
    EXPECT_EQ(text(&w, "VP"), "1.020,00");
    clear(&w, "G2");
    focus(&w, "G3");
    EXPECT_EQ(text(&w, "G2"), "0,00");
    EXPECT_EQ(text(&w, "G3"), "0,00");
    EXPECT_EQ(text(&w, "VP"), "1.000,00");

    // Paid above the value: the difference is the interest; below it the interest stays.
    leave(w, "VP", "1200");
    EXPECT_EQ(text(&w, "G3"), "200,00");
    leave(w, "VP", "900");
    EXPECT_EQ(text(&w, "G3"), "200,00");

    // The amount boxes take digits, points and one comma (a point stays a point); Enter moves on.
    clear(&w, "D5");
    type(&w, "D5", "12a.5,3");
    EXPECT_EQ(w.findChild<QLineEdit*>("D5")->text(), "12.5,3");
    key(&w, "D5", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "D6"));
    // Enter in the operation date goes straight to the amount paid.
    key(&w, "PG", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "VP"));
}

// Another copy (another connection on the folder) reversed, changed or deleted the account after
// it was shown: the refusal names it and what happened, and nothing is written.
TEST_F(BxTest, AReversalAnotherCopyForestalledNamesTheAccountAndWritesNothing)
{
    struct Case {
        const char* what;
        const char* code;
        const char* meanwhile;
        const char* said;
        bool stays;   // the window stays, showing the account as stored now
    };
    const Case cases[] = {
        {"reversed", "000011", "UPDATE CADA SET BX = 'A', VP = '0', D5 = '1.000,00' WHERE CODIGO = '000011'",
         "A conta 000011 foi estornada por outro usuário; nada foi estornado.", true},
        {"settled anew for another amount", "000012", "UPDATE CADA SET VP = '700,00' WHERE CODIGO = '000012'",
         "A conta 000012 foi alterada por outro usuário; nada foi estornado.", true},
        {"deleted", "000013", "DELETE FROM CADA WHERE CODIGO = '000013'",
         "A conta 000013 não existe mais; nada foi estornado.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settled(c.code, "1.000,00", "1.000,00");
        BX& w = open(c.code);
        exec("Contas.Mdb", c.meanwhile);
        const auto before = select("Contas.Mdb", "SELECT * FROM CADA WHERE CODIGO = ?", {c.code});
        dialogs().clear();
        dialogs().answer(platform::ui::Answer::Yes);
        click(&w, "SSCommand4");
        EXPECT_EQ(dialogs().texts().value(1), u(c.said));
        EXPECT_EQ(select("Contas.Mdb", "SELECT * FROM CADA WHERE CODIGO = ?", {c.code}).size(), before.size());
        if (!before.empty()) {
            EXPECT_EQ(stored(c.code, "D5"), "1.000,00");
            EXPECT_EQ(stored(c.code, "VP"), before[0].text("VP"));
        }
        EXPECT_EQ(forms().isLoaded<BX>(), c.stays);
        if (c.stays) {
            EXPECT_EQ(text(&w, "VP"), before[0].text("VP"));   // as it is stored now
        }
        if (forms().isLoaded<BX>()) w.close();
    }
    EXPECT_TRUE(finance::cash::entries().empty());

    // As it is shown now, it is reversed, with what it was settled with anew.
    BX& again = open("000012");
    dialogs().clear();
    dialogs().answer(platform::ui::Answer::Yes);
    click(&again, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), (QStringList{u("Estornar a conta 000012 e reabri-la com valor 700,00?"), kReversed}));
    EXPECT_EQ(stored("000012", "BX"), "A");
    EXPECT_EQ(stored("000012", "D5"), "700,00");
}

TEST_F(BxTest, AnAccountThatCannotBeReopenedWithItsAmountOrIsNotStoredIsLeftAsItIs)
{
    // An amount paid that is no amount is never written into the value; the window stays.
    settled("000004", "100,00", "cem reais");
    BX& other = open("000004");
    dialogs().clear();
    click(&other, "SSCommand4");
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(u("Operação não realizada.")));
    EXPECT_EQ(stored("000004", "BX"), "F");
    EXPECT_EQ(stored("000004", "D5"), "100,00");
    EXPECT_TRUE(forms().isLoaded<BX>());

    // A code that is not stored: nothing shown, nothing written, the window closed in silence.
    other.close();
    dialogs().clear();
    BX& none = open("999999");
    EXPECT_EQ(text(&none, "D5"), "0,00");
    click(&none, "SSCommand4");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_FALSE(forms().isLoaded<BX>());
}

// An account another copy reopened before this window read it shows open: "Estornar" names it
// and says why, asks nothing and writes nothing.
TEST_F(BxTest, AnAccountShownOpenIsNamedAndLeftAsItIs)
{
    account("000030", {{"D1", "Pagar"}, {"BX", "A"}, {"D2", "1/3/2025"}, {"D3", "10/03/2025"}, {"D5", "450,00"},
                       {"VP", "0"}, {"DVP", "0"}});
    BX& w = open("000030");
    dialogs().clear();
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(),
              QStringList{u("Operação não realizada.\nA conta 000030 não está baixada; nada foi estornado.")});
    EXPECT_EQ(stored("000030", "BX"), "A");
    EXPECT_EQ(stored("000030", "D5"), "450,00");
    EXPECT_EQ(stored("000030", "VP"), "0");
}

// A received account's settlement credited the cash book: "Sim" undoes it with a debit of the
// same amount, never a second credit.
TEST_F(BxTest, UndoingAReceivedAccountsCashEntryPostsADebit)
{
    settled("000020", "800,00", "800,00", "Receber");
    const QString credit = finance::cash::append({.date = "12/03/2025", .operation = u("Crédito"), .document = "NF 9",
                                                   .type = "Boleto", .amount = "800,00", .history = "Luz (*) ",
                                                   .plan = "Energia"});
    exec("Contas.Mdb", "UPDATE CADA SET CX = ? WHERE CODIGO = '000020'", {credit});
    BX& w = open("000020");
    dialogs().answer(platform::ui::Answer::Yes);
    dialogs().answer(platform::ui::Answer::Yes);
    click(&w, "SSCommand4");
    const auto cash = finance::cash::entries();
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[1].operation, u("Débito"));
    EXPECT_EQ(cash[1].amount, "800,00");
    EXPECT_EQ(cash[1].history, "ESTORNO Luz (*) ");
    EXPECT_EQ(finance::cash::totals().general, platform::Cents());
    EXPECT_EQ(stored("000020", "BX"), "A");
}

TEST_F(BxTest, ActivationReadsTheAccountAgainAndVoltaEmptiesTheSearchsCode)
{
    BUSCON& search = forms().show<BUSCON>();
    search.Text1->setText("000001");
    BX& w = open("000001");
    leave(w, "D4", "OUTRO");
    leave(w, "G1", "9");
    QApplication::setActiveWindow(&search);
    settle();
    QApplication::setActiveWindow(&w);
    settle();
    EXPECT_EQ(text(&w, "D4"), "NF 9");
    EXPECT_EQ(text(&w, "G1"), "9");

    // The close box leaves the search's code; "&Volta" empties it.
    w.close();
    settle();
    EXPECT_EQ(search.Text1->text(), "000001");
    BX& again = open("000001");
    click(&again, "SSCommand5");
    EXPECT_EQ(search.Text1->text(), "");
    EXPECT_FALSE(forms().isLoaded<BX>());
    EXPECT_EQ(stored("000001", "BX"), "F");
}
