// The settlement window: loading, interest, settlement, alteration and deletion.
#include "AccountsTestUtil.h"
#include "AmountCases.h"
#include "FaultHelper.h"

#include "finance/accounts/BUSCON.h"
#include "finance/accounts/bxx.h"
#include "platform/ui/Geometry.h"

using namespace accountstest;
using finance::BUSCON;
using finance::bxx;
using platform::ui::Answer;

namespace {

const QString kSettledOk = QStringLiteral("Conta baixada com sucesso.");
const QString kReissued =
    QStringLiteral("Atenção está conta teve relançamento automático, pois o valor recebido foi menor que o valor devido.");
const QString kCashQuestion = QStringLiteral("Confirma movimento no caixa?");

class BxxTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        account("000001", {{"D1", "Receber"}, {"D2", "01/04/2025"}, {"D3", day(-10)}, {"D4", "NF-1"},
                           {"D5", "1.000,00"}, {"D6", "Aluguel"}, {"D7", "BOLETO"}, {"D8", u("Locação")},
                           {"D9", "Ana"}, {"D10", "0007"}, {"GRUPO", "RECEITAS"}, {"BX", "A"}});
    }
    // The search window, listing its period, and over it the settlement window on `code`.
    bxx& openOn(const QString& code)
    {
        bxx& w = settlementWindowOn(code, 1, day(-30));   // receivables
        search_ = &forms().get<BUSCON>();
        return w;
    }
    BUSCON* search_ = nullptr;
};

} // namespace

TEST_F(BxxTest, LoadsTheAccountWithItsDaysOverdue)
{
    account("000002", {{"D1", "Pagar"}, {"D3", day(3)}, {"D5", "10"}, {"D6", "Luz"}, {"BX", "A"}});
    bxx& w = openOn("1");
    EXPECT_EQ(w.windowTitle(), "Contas");
    EXPECT_EQ(text(&w, "D1"), "Receber");
    EXPECT_EQ(text(&w, "D2"), "01042025");
    EXPECT_EQ(text(&w, "D3"), digits(day(-10)));
    EXPECT_EQ(text(&w, "D5"), "1.000,00");
    EXPECT_EQ(text(&w, "VP"), "1.000,00");
    EXPECT_EQ(text(&w, "PG"), digits(day()));
    EXPECT_EQ(text(&w, "G1"), "10");
    EXPECT_EQ(text(&w, "G2"), "0,00");
    EXPECT_EQ(text(&w, "G3"), "0,00");
    EXPECT_EQ(text(&w, "DVP"), "");
    EXPECT_FALSE(items(&w, "D7").isEmpty());   // the settlement's own types
    EXPECT_TRUE(hasFocus(&w, "D1"));
    w.close();
    settle();

    EXPECT_EQ(text(&openOn("2"), "G1"), "-3");   // not yet due
    forms().get<bxx>().close();
    settle();

    bxx& none = openOn("99");   // no such account: an almost empty window, no message
    EXPECT_EQ(text(&none, "D1"), "");
    EXPECT_EQ(text(&none, "G1"), "");
    EXPECT_EQ(text(&none, "PG"), digits(day()));
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(BxxTest, InterestIsTakenFromTheAmountBeforeInterest)
{
    bxx& w = openOn("1");   // 10 days overdue on 1.000,00
    struct Step { const char* field; const char* typed; const char* g3; const char* vp; };
    const Step steps[] = {
        {"G2", "2", "200", "1200"},
        {"G2", nullptr, "200", "1200"},          // left again: the same, not interest on interest
        {"G2", "0,5", "50", "1050"},
        {"G2", "0", "0", "1000"},
        {"VP", "1.200,00", "200,00", "1.200,00"},  // paid above the value: the excess is interest
        {"G2", "1", "100", "1100"},              // the rate's interest, on the value again
        {"VP", "900,00", "100", "900,00"},       // below the value: the interest stays
        {"G3", "", "0,00", "1000"},              // the amount follows its interest
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.field) + " " + (s.typed ? s.typed : "(left again)"));
        if (s.typed) {
            clear(&w, s.field);
            type(&w, s.field, s.typed);
        } else {
            focus(&w, s.field);
        }
        key(&w, "", Qt::Key_Tab);
        EXPECT_EQ(text(&w, "G3"), u(s.g3));
        EXPECT_EQ(text(&w, "VP"), u(s.vp));
    }
}

// The days, the interest and the amount are what their formulas give for the boxes as they finally
// stand, shown and stored, whatever the edits before and however the last box was left.
TEST_F(BxxTest, TheDaysInterestAndAmountFollowEveryEditOfTheirInputs)
{
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        const char* days;
        qint64 interest, amount;   // in cents
    };
    const std::vector<Case> cases = {
        {"a rate", {{"G2", "2"}}, "10", 20000, 120000},
        {"the rate back to zero", {{"G2", "2"}, {"G2", "0"}}, "10", 0, 100000},
        {"the rate emptied", {{"G2", "2"}, {"G2", ""}}, "10", 0, 100000},
        {"a rate of four decimals", {{"G2", "0,3334"}}, "10", 3334, 103334},
        {"the value changed", {{"G2", "0,5"}, {"D5", "2.000,00"}}, "10", 10000, 210000},
        {"paid above the value", {{"VP", "1.200,00"}}, "10", 20000, 120000},
        {"paid short", {{"VP", "600"}}, "10", 0, 60000},
        {"paid above, then a rate", {{"VP", "1.200,00"}, {"G2", "1"}}, "10", 10000, 110000},
        {"an interest typed", {{"G2", "2"}, {"G3", "55,5"}}, "10", 5550, 105550},
        {"operated on the due day", {{"G2", "2"}, {"PG", digits(day(-10))}}, "0", 0, 100000},
    };
    int code = 1;
    const Page page = [](const QString&) { return QString("D9"); };
    for (const Leave how : {Leave::Tab, Leave::Click, Leave::Save}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + leaving(how));
            const QString number = QString::number(++code).rightJustified(6, '0');
            account(number, {{"D1", "Pagar"}, {"D3", day(-10)}, {"D5", "1.000,00"}, {"D6", "Aluguel"}, {"BX", "A"}});
            bxx& w = openOn(QString::number(code));
            edit(&w, c.edits, how, page);
            // What the window shows once the box is left (it closes once settled; pressed at once,
            // the save leaves the box first, and an amount paid above the value becomes interest then).
            if (how != Leave::Save) {
                EXPECT_EQ(text(&w, "G1"), c.days);
                EXPECT_EQ(amounts::worth(text(&w, "G3")), c.interest) << "shows " << text(&w, "G3").toStdString();
                EXPECT_EQ(amounts::worth(text(&w, "VP")), c.amount) << "shows " << text(&w, "VP").toStdString();
            }
            dialogs().clear();
            click(&w, "SSCommand4");
            ASSERT_EQ(dialogs().texts(), (QStringList{kSettledOk, kCashQuestion}));
            EXPECT_EQ(stored(number, "G1"), c.days);
            EXPECT_EQ(amounts::worth(stored(number, "G3")), c.interest) << "stored " << stored(number, "G3").toStdString();
            EXPECT_EQ(amounts::worth(stored(number, "VP")), c.amount) << "stored " << stored(number, "VP").toStdString();
            search_->close();
            settle();
        }
    }
}

// A rate is worked with only as its box shows it: one of five decimals is shown as typed, gives
// no interest, and is refused by its name before the cash question.
TEST_F(BxxTest, ARateIsUsedOnlyAsItsBoxShowsIt)
{
    bxx& w = openOn("1");
    clear(&w, "G2");
    type(&w, "G2", "0,33335");
    focus(&w, "D9");
    EXPECT_EQ(qobject_cast<platform::ui::AmountBox*>(control(&w, "G2"))->shownText(), "0,33335");
    EXPECT_EQ(text(&w, "G3"), "");
    dialogs().clear();
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal(u("JUROS P/ DIA"))});
    EXPECT_TRUE(hasFocus(&w, "G2"));
    EXPECT_EQ(text(&w, "G2"), "0,33335");
    // Four decimals are taken, and shown whole.
    clear(&w, "G2");
    type(&w, "G2", "0,3334");
    focus(&w, "D9");
    EXPECT_EQ(qobject_cast<platform::ui::AmountBox*>(control(&w, "G2"))->shownText(), "0,3334");
    EXPECT_EQ(text(&w, "G3"), "33,34");
    EXPECT_EQ(stored("000001", "BX"), "A");
}

TEST_F(BxxTest, AReceivableSettledShortReissuesTheRestAndPostsTheCash)
{
    bxx& w = openOn("1");
    clear(&w, "VP");
    type(&w, "VP", "600");
    type(&w, "DVP", "REC-9");
    click(&w, "SSCommand4");
    // The notices first, then the question.
    EXPECT_EQ(dialogs().texts(), (QStringList{kSettledOk, kReissued, kCashQuestion}));

    const std::map<QString, QString> settled = {
        {"BX", "F"}, {"VP", "600"}, {"DVP", "REC-9"}, {"G1", "10"}, {"G2", "0,00"}, {"G3", "0,00"}, {"PG", day()},
        {"D3", day(-10)}, {"D5", "1.000,00"}, {"D10", "0007"}, {"GRUPO", "RECEITAS"}};
    for (const auto& [c, v] : settled) EXPECT_EQ(stored("000001", c), v) << c.toStdString();
    const std::map<QString, QString> rest = {
        {"D1", "Receber"}, {"D2", "01/04/2025"}, {"D3", day(-10)}, {"D4", "NF-1"}, {"D5", "400"}, {"D6", "Aluguel"},
        {"D9", "Ana"}, {"D10", ""}, {"NOME", ""}, {"GRUPO", ""}, {"BX", "A"}, {"VP", "<null>"}, {"PG", "<null>"}};
    for (const auto& [c, v] : rest) EXPECT_EQ(stored("000002", c), v) << c.toStdString();

    const auto entries = cash();
    ASSERT_EQ(entries.size(), 1u);
    const std::map<QString, QString> entry = {{"codigo", "0000001"}, {"A1", day()}, {"A2", u("Crédito")},
                                              {"A3", "NF-1"}, {"A4", "BOLETO"}, {"A5", "600"},
                                              {"A6", "Aluguel (*) "}, {"PLANO", u("Locação")}};
    for (const auto& [c, v] : entry) EXPECT_EQ(entries[0].text(c), v) << c.toStdString();

    EXPECT_FALSE(forms().isLoaded("bxx"));
    EXPECT_TRUE(listed(search_).isEmpty());
    EXPECT_EQ(text(search_, "NN"), "0");
    EXPECT_EQ(text(search_, "D11"), "0,00");
}

TEST_F(BxxTest, APayableSettledWithoutTheCashLeavesNoRemainderAndNoEntry)
{
    account("000003", {{"D1", "Pagar"}, {"D3", day()}, {"D5", "50"}, {"D6", "Luz"}, {"BX", "A"}});
    bxx& w = openOn("3");
    clear(&w, "VP");
    type(&w, "VP", "20");
    dialogs().answer(Answer::No);
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), (QStringList{kSettledOk, kCashQuestion}));
    EXPECT_EQ(stored("000003", "BX"), "F");
    EXPECT_EQ(stored("000003", "VP"), "20");
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 2);
    EXPECT_TRUE(cash().empty());
}

TEST_F(BxxTest, AnAccountIsSettledOnceAndOnlyWhileItIsStored)
{
    account("000004", {{"D1", "Receber"}, {"D3", day()}, {"D5", "80"}, {"D6", "Taxa"}, {"BX", "F"}, {"VP", "80"}});
    bxx& w = openOn("4");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Esta conta já foi baixada.")});
    EXPECT_EQ(stored("000004", "VP"), "80");
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 2);
    EXPECT_TRUE(cash().empty());
    EXPECT_TRUE(w.isVisible());
    w.close();
    settle();

    // Removed by another copy after the window opened: named, nothing written, the window closed.
    bxx& gone = openOn("1");
    exec("Contas.Mdb", "DELETE FROM CADA WHERE CODIGO = '000001'");
    dialogs().clear();
    click(&gone, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{u("A conta 000001 não existe mais; nada foi baixado.")});
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 1);
    EXPECT_TRUE(cash().empty());
    EXPECT_FALSE(forms().isLoaded("bxx"));
}

TEST_F(BxxTest, ACommandActsOnlyOnTheAccountAsAnotherCopyLeftIt)
{
    bxx& w = openOn("1");
    // Another copy, at another desk, changes the value meanwhile.
    ASSERT_EQ(fault::run({"act", folder(), "account-alter", "000001", "1.200,00"}).exitCode, 0);
    ASSERT_EQ(stored("000001", "D5"), "1.200,00");
    dialogs().clear();
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(),
              (QStringList{u("A conta 000001 foi alterada por outro usuário; nada foi baixado.")}));
    EXPECT_EQ(stored("000001", "BX"), "A");
    EXPECT_TRUE(cash().empty());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(text(&w, "D5"), "1.200,00");   // the account as it is stored now

    // Then settles it: neither settled twice nor altered.
    ASSERT_EQ(fault::run({"act", folder(), "account-settle", "000001"}).exitCode, 0);
    ASSERT_EQ(stored("000001", "BX"), "F");
    for (const char* command : {"SSCommand4", "SSCommand1"}) {
        dialogs().clear();
        click(&w, command);
        EXPECT_EQ(dialogs().texts(), QStringList{u("Esta conta já foi baixada.")}) << command;
    }
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 1);
    EXPECT_TRUE(cash().empty());

    // Then deletes it: named, and the window goes.
    ASSERT_EQ(fault::run({"act", folder(), "account-delete", "000001"}).exitCode, 0);
    dialogs().clear();
    click(&w, "SSCommand3");
    EXPECT_EQ(dialogs().texts(), (QStringList{u("Deseja realmente apagar está conta?"),
                                              u("A conta 000001 não existe mais; nada foi apagado.")}));
    EXPECT_FALSE(forms().isLoaded("bxx"));
}

// The settlement itself, after another copy settled, changed or deleted the account shown: it is
// refused and named, never settled twice nor in another's place, and nothing reaches the cash book.
TEST_F(BxxTest, SettlingAnAccountAnotherCopySettledChangedOrDeletedWritesNothing)
{
    struct Case {
        const char* what;
        QStringList other;   // the other copy's action
        QStringList said;
    };
    const Case cases[] = {
        {"settled", {"account-settle", "000001"}, {u("Esta conta já foi baixada.")}},
        {"due date changed", {"account-alter", "000001", digits(day(5)), "D3"},
         {u("A conta 000001 foi alterada por outro usuário; nada foi baixado.")}},
        {"deleted", {"account-delete", "000001"}, {u("A conta 000001 não existe mais; nada foi baixado.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("Contas.Mdb", "DELETE FROM CADA");
        account("000001", {{"D1", "Receber"}, {"D2", "01/04/2025"}, {"D3", day(-10)}, {"D4", "NF-1"},
                           {"D5", "1.000,00"}, {"D6", "Aluguel"}, {"D9", "Ana"}, {"BX", "A"}});
        bxx& w = openOn("1");
        ASSERT_EQ(fault::run(QStringList{"act", folder()} + c.other).exitCode, 0);
        const auto before = select("Contas.Mdb", "SELECT * FROM CADA");
        dialogs().clear();
        dialogs().answer(Answer::Yes);   // to the cash book
        click(&w, "SSCommand4");
        EXPECT_EQ(dialogs().texts(), c.said);
        const auto after = select("Contas.Mdb", "SELECT * FROM CADA");
        ASSERT_EQ(after.size(), before.size());
        if (!after.empty()) { EXPECT_EQ(after[0].values(), before[0].values()); }
        EXPECT_TRUE(cash().empty());
        if (forms().isLoaded("bxx")) forms().get<bxx>().close();
        search_->close();
        settle();
    }
}

TEST_F(BxxTest, TheOperationIsPagarOrReceberAndASettledAccountIsNotAltered)
{
    // "000012" typed into OPERAÇÃO by a slip would hide the account from every list and report.
    for (const char* command : {"SSCommand1", "SSCommand4"}) {
        bxx& w = openOn("1");
        clear(&w, "D1");
        type(&w, "D1", "000012");
        dialogs().clear();
        click(&w, command);
        EXPECT_EQ(dialogs().texts(), QStringList{u("O campo [Operação] aceita somente Pagar ou Receber.")}) << command;
        EXPECT_TRUE(hasFocus(&w, "D1")) << command;
        w.close();
        settle();
        search_->close();
        settle();
    }
    EXPECT_EQ(stored("000001", "D1"), "Receber");
    EXPECT_EQ(stored("000001", "BX"), "A");
    EXPECT_TRUE(cash().empty());

    // A settled account is changed only by reversing its settlement first.
    account("000004", {{"D1", "Receber"}, {"D3", day()}, {"D4", "NF-4"}, {"D5", "80"}, {"D6", "Taxa"}, {"BX", "F"},
                       {"VP", "80"}});
    bxx& w = openOn("4");
    clear(&w, "D4");
    type(&w, "D4", "NF-44");
    dialogs().clear();
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Esta conta já foi baixada.")});
    EXPECT_EQ(stored("000004", "D4"), "NF-4");
    EXPECT_TRUE(w.isVisible());
}

TEST_F(BxxTest, AnAmountThatCannotBeReadIsRefusedBeforeAnythingIsWritten)
{
    struct Case { const char* command; const char* field; const char* typed; const char* caption; };
    const Case cases[] = {{"SSCommand4", "VP", "", "VLR. OPERAÇÃO"}, {"SSCommand4", "VP", "abc", "VLR. OPERAÇÃO"},
                          {"SSCommand4", "VP", "12,345", "VLR. OPERAÇÃO"}, {"SSCommand4", "D5", "1,2,3", "VALOR"},
                          {"SSCommand1", "D5", "", "VALOR"}, {"SSCommand4", "G1", "dez", "DIAS ATRASO"}};
    for (const Case& c : cases) {
        bxx& w = openOn("1");
        clear(&w, c.field);
        type(&w, c.field, c.typed);
        dialogs().clear();
        click(&w, c.command);
        // Refused before the cash question, the text as typed, the box focused.
        EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal(u(c.caption))}) << c.typed;
        EXPECT_TRUE(hasFocus(&w, c.field)) << c.field;
        EXPECT_EQ(text(&w, c.field), u(c.typed));
        EXPECT_TRUE(w.isVisible());
        w.close();
        settle();
        search_->close();
        settle();
    }
    EXPECT_EQ(stored("000001", "BX"), "A");
    EXPECT_EQ(stored("000001", "D5"), "1.000,00");
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 1);
    EXPECT_TRUE(cash().empty());
}

TEST_F(BxxTest, TheValueIsReadOneWayTypedOrPastedAndTheRestIsRefused)
{
    QString before = "1.000,00";
    for (const auto& c : amounts::cases()) {
        bxx& w = openOn("1");
        amounts::enter(control(&w, "D5"), c);
        dialogs().clear();
        click(&w, "SSCommand1");
        if (c.cents) {
            EXPECT_EQ(dialogs().texts(), QStringList{u("Alteração realizada com sucesso.")}) << c.what();
            before = stored("000001", "D5");
            EXPECT_EQ(amounts::worth(before), c.cents) << c.what() << " stored as " << before.toStdString();
        } else {
            EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal("VALOR")}) << c.what();
            EXPECT_EQ(stored("000001", "D5"), before) << c.what();
            EXPECT_EQ(text(&w, "D5"), c.text) << c.what();
            EXPECT_TRUE(hasFocus(&w, "D5")) << c.what();
            w.close();
            settle();
        }
        search_->close();
        settle();
    }
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 1);
}

// The account and its remainder are stored together and said; the cash entry, asked for after
// that, is stored on its own: one that fails is said and leaves the settlement as said.
TEST_F(BxxTest, ACashBookFailureAfterTheSettlementIsSaidAndTheAccountStaysSettled)
{
    breakCashBook();
    bxx& w = openOn("1");
    clear(&w, "VP");
    type(&w, "VP", "600");
    click(&w, "SSCommand4");
    ASSERT_EQ(dialogs().texts().size(), 4);
    EXPECT_EQ(dialogs().texts().mid(0, 3), (QStringList{kSettledOk, kReissued, kCashQuestion}));
    EXPECT_TRUE(dialogs().texts()[3].startsWith(u("Operação não realizada.\n")));
    EXPECT_EQ(stored("000001", "BX"), "F");
    EXPECT_EQ(stored("000001", "VP"), "600");
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 2);   // the remainder
    EXPECT_TRUE(cash().empty());
    EXPECT_FALSE(forms().isLoaded("bxx"));
}

TEST_F(BxxTest, DeletingAsksFirstAndRemovesTheAccount)
{
    bxx& w = openOn("1");
    dialogs().answer(Answer::No);
    click(&w, "SSCommand3");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Deseja realmente apagar está conta?")});
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 1);

    dialogs().clear();
    click(&w, "SSCommand3");
    EXPECT_EQ(dialogs().texts(), (QStringList{u("Deseja realmente apagar está conta?"), u("Exclusão realizada com sucesso.")}));
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 0);
    EXPECT_FALSE(forms().isLoaded("bxx"));
    EXPECT_TRUE(listed(search_).isEmpty());
    EXPECT_EQ(text(search_, "D11"), "0,00");

    // A window opened on a code no account has: nothing to delete.
    bxx& none = openOn("42");
    dialogs().clear();
    click(&none, "SSCommand3");
    EXPECT_EQ(dialogs().texts(), (QStringList{u("Deseja realmente apagar está conta?"), u("Não há lançamento para apagar.")}));
    EXPECT_FALSE(forms().isLoaded("bxx"));
}
