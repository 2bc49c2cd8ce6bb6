// The settled account: loading, the interest boxes and the reversal with its guards.
#include "AccountsTestUtil.h"

#include "finance/accounts/BUSCON.h"
#include "finance/settled/BX.h"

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
        const char* typed;   // typed into VP before reversing ("" for nothing)
        const char* newValue;
    };
    const Case cases[] = {
        {"paid in full", "1.000,00", "1.000,00", "", "1.000,00"},
        {"paid with interest", "1.000,00", "1.050,00", "", "1.050,00"},
        {"an amount typed", "1.000,00", "1.000,00", "980", "980"},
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
        if (*c.typed) leave(w, "VP", c.typed);
        dialogs().clear();
        click(&w, "SSCommand4");
        EXPECT_EQ(dialogs().texts(), QStringList{kReversed});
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

TEST_F(BxTest, TheReversalWritesNothingUnlessTheShownAccountIsStillSettled)
{
    // Another copy reopened it after it was shown.
    BX& w = open("000001");
    exec("Contas.Mdb", "UPDATE CADA SET BX = 'A', D5 = '1.000,00' WHERE CODIGO = '000001'");
    leave(w, "VP", "5");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Operação não realizada.")});
    EXPECT_EQ(stored("000001", "D5"), "1.000,00");
    EXPECT_EQ(stored("000001", "VP"), "1.000,00");
    EXPECT_FALSE(forms().isLoaded<BX>());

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
    EXPECT_EQ(stored("000001", "BX"), "A");
}

TEST_F(BxTest, TheReversalActsOnlyOnTheAccountAsShown)
{
    BX& w = open("000001");
    // Another copy reversed it and settled it anew, for another amount.
    exec("Contas.Mdb", "UPDATE CADA SET VP = '700,00', PG = '20/03/2025' WHERE CODIGO = '000001'");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(),
              QStringList{u("A conta 000001 foi alterada por outro usuário; nada foi estornado.")});
    EXPECT_EQ(stored("000001", "BX"), "F");
    EXPECT_EQ(stored("000001", "D5"), "1.000,00");
    ASSERT_TRUE(forms().isLoaded<BX>());
    EXPECT_EQ(text(&w, "VP"), "700,00");   // the account as it is stored now

    // As it is shown now, it is reversed.
    dialogs().clear();
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{kReversed});
    EXPECT_EQ(stored("000001", "BX"), "A");
    EXPECT_EQ(stored("000001", "D5"), "700,00");

    // Deleted by another copy after it was shown: named, nothing written in its place.
    settled("000002", "50,00", "50,00");
    BX& other = open("000002");
    exec("Contas.Mdb", "DELETE FROM CADA WHERE CODIGO = '000002'");
    dialogs().clear();
    click(&other, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{u("A conta 000002 não existe mais; nada foi estornado.")});
    EXPECT_FALSE(forms().isLoaded<BX>());
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 1);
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
