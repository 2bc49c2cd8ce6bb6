// The settled-accounts search and the deletion by period, through the window.
#include "AccountsTestUtil.h"

#include "finance/accounts/BUSCON.h"
#include "finance/settled/BX.h"
#include "finance/settled/CONBX.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Uncounted.h"

#include <QLabel>

using namespace accountstest;
using finance::settled::BX;
using finance::settled::CONBX;
using platform::ui::Answer;

namespace {

class ConbxTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // Settled payables of the last month, one open, one received, one older, one whose due
        // date is no date and one whose side is written in small letters.
        account("000001", {{"D1", "Pagar"}, {"BX", "F"}, {"D2", day(-40)}, {"D3", day(-5)}, {"D4", "NF 9"},
                           {"D5", "1.000,00"}, {"D7", "Boleto"}, {"D9", "beto"}, {"PG", day(-4)}, {"VP", "1.050,00"},
                           {"D6", "Luz"}});
        account("000002", {{"D1", "Pagar"}, {"BX", "F"}, {"D2", day(-10)}, {"D3", day(-20)}, {"D4", "NF 10"},
                           {"D5", "200,5"}, {"D7", "Cheque"}, {"D9", u("Ágata")}, {"PG", day(-19)}});
        account("000003", {{"D1", "Pagar"}, {"BX", "A"}, {"D2", day(-10)}, {"D3", day(-3)}, {"D5", "50,00"}});
        account("000004", {{"D1", "Receber"}, {"BX", "F"}, {"D2", day(-2)}, {"D3", day(-2)}, {"D5", "800,00"},
                           {"PG", day(-1)}, {"VP", "800,00"}});
        account("000005", {{"D1", "Pagar"}, {"BX", "F"}, {"D2", day(-90)}, {"D3", day(-60)}, {"D5", "10,00"},
                           {"PG", day(-2)}, {"VP", "10,00"}});
        account("000006", {{"D1", "Pagar"}, {"BX", "F"}, {"D2", day(-9)}, {"D3", "99/99/2025"}, {"D5", "5,00"},
                           {"PG", day(-9)}, {"VP", "5,00"}});
        account("000007", {{"D1", "pagar"}, {"BX", "F"}, {"D2", day(-9)}, {"D3", day(-9)}, {"D5", "7,00"},
                           {"PG", day(-9)}, {"VP", "7,00"}});
    }
    CONBX& open()
    {
        CONBX& w = forms().show<CONBX>();
        settle();
        return w;
    }
    // The period of the search, typed.
    void period(CONBX& w, const QString& first, const QString& last)
    {
        clear(&w, "A2");
        type(&w, "A2", digits(first));
        clear(&w, "A3");
        type(&w, "A3", digits(last));
    }
    void order(CONBX& w, const QString& item)
    {
        const int i = w.Combo2->findText(item);
        ASSERT_GE(i, 0);
        w.Combo2->setCurrentIndex(i);
        emit w.Combo2->activated(i);
        settle();
    }
    QStringList listed(CONBX& w) { return column(&w, 7); }
};

} // namespace

TEST_F(ConbxTest, OpensOnTodayWithAnEmptyList)
{
    platform::ui::Pointer::setBusy();   // as the open-accounts search leaves it
    CONBX& w = open();
    EXPECT_EQ(w.windowTitle(), "Busca Contas Pagas ou Recebidas");
    for (const char* box : {"A2", "A3", "D1", "D2"}) EXPECT_EQ(text(&w, box), digits(day())) << box;
    EXPECT_EQ(text(&w, "D11"), "0,00");
    EXPECT_EQ(text(&w, "D12"), "0,00");
    EXPECT_EQ(text(&w, "A26"), "CONTAS PAGAS");
    EXPECT_EQ(items(&w, "A26"), (QStringList{"CONTAS PAGAS", "CONTAS RECEBIDAS"}));
    EXPECT_EQ(text(&w, "Combo1"), "CONTAS PAGAS");
    EXPECT_EQ(text(&w, "OPE"), "");
    EXPECT_EQ(w.Combo2->currentIndex(), -1);
    EXPECT_TRUE(WindowTest::listed(&w).isEmpty());
    EXPECT_EQ(headings(&w), (QStringList{"Venc.", "NºDoc.", "Valor", u("Vlr.Operação"), "DT.Oper.", "Tipo", "Cliente",
                                     "Controle", u("Histórico")}));
    EXPECT_FALSE(platform::ui::Pointer::isBusy());
}

TEST_F(ConbxTest, LeavingTheOperationBoxSearchesOnTheDateItNames)
{
    struct Case {
        const char* kind;
        const char* operation;
        QStringList codes;
        const char *values, *paid;
    };
    const Case cases[] = {
        // By due date; an account without an amount paid adds nothing to its total.
        {"CONTAS PAGAS", "PELO VENCIMENTO", {"000002", "000001"}, "1.200,50", "1.050,00"},
        // Listed by due date, the one whose due date is no date first.
        {"CONTAS PAGAS", "PELA EMISSÃO", {"000006", "000002"}, "205,50", "5,00"},
        // The operation date: the older account was paid two days ago.
        {"CONTAS PAGAS", "PELA OPERAÇÃO (PAG./REC.)", {"000006", "000005", "000002", "000001"}, "1.215,50", "1.065,00"},
        {"CONTAS RECEBIDAS", "PELO VENCIMENTO", {"000004"}, "800,00", "800,00"},
        {"CONTAS PAGAS", "", {}, "0,00", "0,00"},
        {"CONTAS PAGAS", "QUALQUER", {}, "0,00", "0,00"},
    };
    CONBX& w = open();
    period(w, day(-30), day());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.operation);
        w.A26->setCurrentIndex(w.A26->findText(c.kind));
        clear(&w, "OPE");
        type(&w, "OPE", u(c.operation));
        focus(&w, "Grid1");
        EXPECT_EQ(listed(w), c.codes);
        EXPECT_EQ(text(&w, "D11"), c.values);
        EXPECT_EQ(text(&w, "D12"), c.paid);
    }
    // The list's cells: whole dates, amounts "###,###.00", an empty amount paid empty.
    clear(&w, "OPE");
    type(&w, "OPE", "PELO VENCIMENTO");
    focus(&w, "Grid1");
    EXPECT_EQ(WindowTest::listed(&w),
              (QList<QStringList>{
                  {day(-20), "NF 10", "200,50", "", day(-19), "Cheque", u("Ágata"), "000002", ""},
                  {day(-5), "NF 9", "1.000,00", "1.050,00", day(-4), "Boleto", "beto", "000001", "Luz"}}));
}

// Amounts another tool wrote that no one can read stay listed; each total says it left them out,
// and sums of hundreds of billions show whole.
TEST_F(ConbxTest, TheTotalsNameTheAmountsTheyCannotCountAndShowWhole)
{
    account("000008", {{"D1", "Pagar"}, {"BX", "F"}, {"D3", day(-6)}, {"D5", "12,3x"}, {"PG", day(-6)}, {"VP", "1,2,3"}});
    account("000009", {{"D1", "Pagar"}, {"BX", "F"}, {"D3", day(-7)}, {"D5", "999.999.999.999,99"}, {"PG", day(-7)},
                       {"VP", "abc"}});
    CONBX& w = open();
    period(w, day(-30), day());
    type(&w, "OPE", "PELO VENCIMENTO");
    focus(&w, "Grid1");
    EXPECT_EQ(listed(w), (QStringList{"000002", "000009", "000008", "000001"}));
    EXPECT_EQ(column(&w, 2), (QStringList{"200,50", "999.999.999.999,99", "12,3x", "1.000,00"}));
    EXPECT_EQ(text(&w, "D11"), "1.000.000.001.200,49");
    EXPECT_EQ(text(&w, "D12"), "1.050,00");
    EXPECT_EQ(platform::ui::uncountedShown(w.D11), u("(1 valor ilegível não somado)"));
    EXPECT_EQ(platform::ui::uncountedShown(w.D12), u("(2 valores ilegíveis não somados)"));
    EXPECT_TRUE(notesStandClear({w.D11, w.D12}));
    EXPECT_GE(firstInk(w.D11, 1), 3);
}

TEST_F(ConbxTest, ChoosingAnOrderSearchesTheDueDatesOfThePeriodInThatOrder)
{
    CONBX& w = open();
    // The issue date named in OPE does not count here.
    type(&w, "OPE", u("PELA EMISSÃO"));
    w.A2->setValue(QString());
    w.A3->setValue(QString());
    order(w, "VALOR");
    EXPECT_EQ(text(&w, "A2"), "01011900");
    EXPECT_EQ(text(&w, "A3"), "30122999");
    EXPECT_EQ(listed(w), (QStringList{"000005", "000002", "000001"}));
    EXPECT_EQ(text(&w, "D11"), "1.210,50");

    period(w, day(-30), day());
    order(w, "CLIENTE");
    EXPECT_EQ(listed(w), (QStringList{"000002", "000001"}));
    order(w, "VENCIMENTO");
    EXPECT_EQ(listed(w), (QStringList{"000002", "000001"}));

    // Leaving the end box without a date puts today's date there and zeroes the totals; the
    // list stays. The start box so left gets the first day of 1900.
    clear(&w, "A3");
    focus(&w, "OPE");
    EXPECT_EQ(text(&w, "A3"), digits(day()));
    EXPECT_EQ(text(&w, "D11"), "0,00");
    EXPECT_EQ(text(&w, "D12"), "0,00");
    EXPECT_EQ(listed(w).size(), 2);
    clear(&w, "A2");
    type(&w, "A2", "3102");
    focus(&w, "A3");
    EXPECT_EQ(text(&w, "A2"), "01011900");
}

TEST_F(ConbxTest, ADoubleClickOpensTheAccountOnItsCodePadded)
{
    account("12", {{"D1", "Pagar"}, {"BX", "F"}, {"D3", day(-1)}, {"D5", "1,00"}, {"PG", day(-1)}, {"VP", "1,00"}});
    CONBX& w = open();
    period(w, day(-2), day());
    type(&w, "OPE", "PELO VENCIMENTO");
    focus(&w, "Grid1");
    ASSERT_EQ(listed(w), QStringList{"12"});
    // Under the last row there is no account to open.
    w.show();
    const QPoint below(20, w.Grid1->visualRect(w.Grid1->model()->index(0, 0)).bottom() + 30);
    QTest::mouseDClick(w.Grid1->viewport(), Qt::LeftButton, {}, below);
    settle();
    EXPECT_FALSE(forms().isLoaded<BX>());
    doubleClickListed(&w, 0);
    ASSERT_TRUE(forms().isLoaded<BX>());
    EXPECT_EQ(forms().get<BX>().NN->text(), "000012");
    EXPECT_EQ(listed(w), QStringList{"000012"});
}

TEST_F(ConbxTest, DeletingByPeriodTakesOnlyTheKindsAccountsDueInIt)
{
    // Answered No: nothing deleted, the window closed.
    CONBX& w = open();
    dialogs().answer(Answer::No);
    click(&w, "SSCommand3");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Deseja apagar todas as contas pagas, dentro do período selecionado?")});
    EXPECT_FALSE(forms().isLoaded<CONBX>());
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 7);

    // Settled payables due from twenty days ago to five days ago, both ends included; an open
    // payable, a receivable, an older payable, one whose due date is no date and one whose
    // side is written otherwise stay. The period is always the due date's.
    CONBX& again = open();
    again.SSTab1->setCurrentIndex(1);
    clear(&again, "D1");
    type(&again, "D1", digits(day(-20)));
    clear(&again, "D2");
    type(&again, "D2", digits(day(-5)));
    click(&again, "SSCommand3");
    EXPECT_FALSE(forms().isLoaded<CONBX>());
    const auto left = select("Contas.Mdb", "SELECT CODIGO FROM CADA ORDER BY CODIGO");
    QStringList codes;
    for (const auto& r : left) codes << r.text("CODIGO");
    EXPECT_EQ(codes, (QStringList{"000003", "000004", "000005", "000006", "000007"}));

    // An emptied end box is today when the deletion runs: open receivables due up to today.
    account("000008", {{"D1", "Receber"}, {"BX", "A"}, {"D3", day()}});
    CONBX& third = open();
    third.SSTab1->setCurrentIndex(1);
    third.Combo1->setCurrentIndex(third.Combo1->findText("CONTAS A RECEBER"));
    clear(&third, "D1");
    type(&third, "D1", digits(day(-1)));
    clear(&third, "D2");
    click(&third, "SSCommand3");
    EXPECT_EQ(dialogs().texts().last(), u("Deseja apagar todas as contas a receber, dentro do período selecionado?"));
    EXPECT_EQ(stored("000008", "CODIGO"), "<none>");
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 5);
}

TEST_F(ConbxTest, ADeletionThatFailsMidwayDeletesNothing)
{
    rows("Contas.Mdb", "CADA");
    exec("Contas.Mdb", "CREATE TRIGGER hold BEFORE DELETE ON CADA WHEN old.CODIGO = '000002' "
                       "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    CONBX& w = open();
    w.SSTab1->setCurrentIndex(1);
    clear(&w, "D1");
    type(&w, "D1", digits(day(-30)));
    click(&w, "SSCommand3");
    ASSERT_EQ(dialogs().texts().size(), 2);
    EXPECT_TRUE(dialogs().texts()[1].startsWith(u("Operação não realizada."))) << dialogs().texts()[1].toStdString();
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 7);
    EXPECT_FALSE(forms().isLoaded<CONBX>());
}

namespace {

const QString kUndoCash = QStringLiteral("Lançar o estorno no caixa?");
QString question(const QString& code, const QString& value)
{
    return QStringLiteral("Estornar a conta %1 e reabri-la com valor %2?").arg(code, value);
}

class ReversalTest : public ConbxTest {
protected:
    // An open payable of 1.000,00 (or a receivable), settled in the settlement window with
    // 1.050,00 (interest included), the cash question answered `cash`.
    void settleThroughTheWindow(const QString& code, Answer cash, const QString& side = "Pagar")
    {
        account(code, {{"D1", side}, {"D2", day(-8)}, {"D3", day(-1)}, {"D4", "NF 77"}, {"D5", "1.000,00"},
                       {"D6", "Luz"}, {"D7", "Boleto"}, {"D8", "Energia"}, {"D9", "Copel"}, {"BX", "A"}});
        finance::bxx& settlement = settlementWindowOn(code, side == "Pagar" ? 0 : 1, day(-30));
        clear(&settlement, "VP");
        type(&settlement, "VP", "1.050,00");
        dialogs().answer(cash);
        click(&settlement, "SSCommand4");
        ASSERT_EQ(stored(code, "BX"), "F");
        forms().get<finance::BUSCON>().close();
        settle();
        dialogs().clear();
    }
    // The settled-accounts search lists the account by its due date; a double-click opens it.
    BX& openFromTheSearch(const QString& code)
    {
        CONBX& w = open();
        period(w, day(-30), day());
        type(&w, "OPE", "PELO VENCIMENTO");
        focus(&w, "Grid1");
        const int row = int(listed(w).indexOf(code));
        EXPECT_GE(row, 0) << code.toStdString();
        doubleClickListed(&w, row);
        BX& account = forms().get<BX>();
        QApplication::setActiveWindow(&account);
        settle();
        return account;
    }
    // "&Estornar", its question answered Sim, then the cash question answered `cash` (none: its
    // default).
    void reverse(const QString& code, std::optional<Answer> cash = std::nullopt)
    {
        BX& w = openFromTheSearch(code);
        dialogs().answer(Answer::Yes);
        if (cash) dialogs().answer(*cash);
        click(&w, "SSCommand4");
        EXPECT_FALSE(forms().isLoaded<BX>());
    }
    QStringList cashColumn(const char* column)
    {
        QStringList out;
        for (const auto& r : cash()) out << r.text(column);
        return out;
    }
};

} // namespace

// The reversal reopens the account as ever; whether the settlement's cash entry is undone is
// asked, Não by default, and both are written in one go.
TEST_F(ReversalTest, ReversingAsksWhetherToUndoTheCashEntryNaoByDefault)
{
    struct Case {
        const char* what;
        const char* account;
        std::optional<Answer> answer;   // none: the question's default
        const char* notice;             // its second line
        QStringList operations;         // of every cash entry afterwards, in code order
    };
    const Case cases[] = {
        {"Sim", "000100", Answer::Yes, "Estorno lançado no caixa: lançamento 0000002 (Crédito de 1.050,00 em %1).",
         {u("Débito"), u("Crédito")}},
        {"Não", "000101", Answer::No, "O lançamento 0000003 (Débito de 1.050,00 em %1) da baixa permanece no caixa.",
         {u("Débito"), u("Crédito"), u("Débito")}},
        {"default", "000102", std::nullopt,
         "O lançamento 0000004 (Débito de 1.050,00 em %1) da baixa permanece no caixa.",
         {u("Débito"), u("Crédito"), u("Débito"), u("Débito")}},
    };
    const QString today = day();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settleThroughTheWindow(c.account, Answer::Yes);
        reverse(c.account, c.answer);
        EXPECT_EQ(dialogs().texts(),
                  (QStringList{question(c.account, "1.050,00"), kUndoCash,
                               u("Conta estornada com sucesso.\n") + u(c.notice).arg(today)}));
        EXPECT_EQ(dialogs().buttons().value(0), platform::ui::Buttons::NoYes);
        EXPECT_EQ(dialogs().buttons().value(1), platform::ui::Buttons::NoYes);
        // The account as the reversal always leaves it.
        EXPECT_EQ(stored(c.account, "BX"), "A");
        EXPECT_EQ(stored(c.account, "D5"), "1.050,00");
        EXPECT_EQ(stored(c.account, "VP"), "0");
        EXPECT_EQ(stored(c.account, "DVP"), "0");
        EXPECT_EQ(stored(c.account, "PG"), today);
        EXPECT_EQ(cashColumn("A2"), c.operations);
    }
    // The entry that undid the settlement's: the opposite kind, the same amount, on the day.
    const auto undo = cash().at(1);
    const std::map<QString, QString> expected = {
        {"codigo", "0000002"}, {"A1", today}, {"A2", u("Crédito")}, {"A3", "NF 77"}, {"A4", "Boleto"},
        {"A5", "1.050,00"}, {"A6", "ESTORNO Luz (*) "}, {"PLANO", "Energia"}};
    for (const auto& [col, v] : expected) EXPECT_EQ(undo.text(col), v) << col.toStdString();
}

// A settlement that posted nothing to the cash book is reversed without the question, even
// beside a look-alike entry of another account's; one stored before the cash entry's code was
// kept is found as the settlement wrote it.
TEST_F(ReversalTest, WithoutACashEntryNothingIsAskedAndAnOlderSettlementIsFoundAsWritten)
{
    settleThroughTheWindow("000101", Answer::Yes);   // the same bill, another account, paid in cash
    settleThroughTheWindow("000100", Answer::No);
    ASSERT_EQ(cash().size(), 1u);
    reverse("000100");
    EXPECT_EQ(dialogs().texts(), (QStringList{question("000100", "1.050,00"),
                                              u("Conta estornada com sucesso.\n"
                                                "Nenhum lançamento do caixa foi encontrado para esta baixa.")}));
    EXPECT_EQ(stored("000100", "BX"), "A");
    EXPECT_EQ(cash().size(), 1u);
    exec("Caixa.Mdb", "DELETE FROM Cada");

    // Settled by an earlier version, no code kept: its entry, and after it a look-alike another
    // account's settlement wrote (another document).
    account("000102", {{"D1", "Pagar"}, {"D3", day(-1)}, {"D4", "NF 5"}, {"D5", "300,00"}, {"D6", u("Água")},
                       {"D7", "Pix"}, {"D8", "Casa"}, {"BX", "F"}, {"PG", day(-1)}, {"VP", "300"}});
    exec("Caixa.Mdb", "INSERT INTO Cada (codigo, A1, A2, A3, A4, A5, A6, PLANO) VALUES "
                      "('0000001', ?, ?, 'NF 5', 'Pix', '300', ?, 'Casa'), ('0000002', ?, ?, 'NF 6', 'Pix', '300', ?, 'Casa')",
         {day(-1), u("Débito"), u("Água (*) "), day(-1), u("Débito"), u("Água (*) ")});
    dialogs().clear();
    reverse("000102", Answer::Yes);
    EXPECT_EQ(dialogs().texts(),
              (QStringList{question("000102", "300,00"), kUndoCash,
                           u("Conta estornada com sucesso.\nEstorno lançado no caixa: lançamento 0000003 "
                             "(Crédito de 300,00 em %1).").arg(day())}));
    EXPECT_EQ(cashColumn("A6"), (QStringList{u("Água (*) "), u("Água (*) "), u("ESTORNO Água (*) ")}));
    EXPECT_EQ(cashColumn("A3"), (QStringList{"NF 5", "NF 6", "NF 5"}));
}

// The account and the cash book change together: a cash book that refuses the entry leaves
// the account settled, and the user is told.
TEST_F(ReversalTest, ACashBookThatRefusesTheEntryLeavesTheAccountSettled)
{
    settleThroughTheWindow("000100", Answer::Yes);
    exec("Caixa.Mdb", "CREATE TRIGGER refuse BEFORE INSERT ON Cada BEGIN SELECT RAISE(ABORT, 'refused'); END");
    dialogs().answer(Answer::Yes);
    dialogs().answer(Answer::Yes);
    click(&openFromTheSearch("000100"), "SSCommand4");
    ASSERT_EQ(dialogs().texts().size(), 3);
    EXPECT_EQ(dialogs().texts()[1], kUndoCash);
    EXPECT_TRUE(dialogs().texts()[2].startsWith(u("Operação não realizada."))) << dialogs().texts()[2].toStdString();
    EXPECT_EQ(stored("000100", "BX"), "F");
    EXPECT_EQ(stored("000100", "VP"), "1.050,00");
    EXPECT_EQ(cash().size(), 1u);
}
