// A month's rent is one debt in two records, the installment and its receivable, with the cash
// entry of its payment: whichever window settles, reverses or deletes it, both records change
// together and the cash book holds one net credit per settled month, linked from its record.
#include "LeaseFixture.h"

#include "finance/accounts/RentState.h"
#include "finance/accounts/bxx.h"
#include "finance/cash/CashBook.h"
#include "finance/settled/BX.h"
#include "finance/settled/CONBX.h"
#include "leases/BXCONTAS.h"
#include "leases/LeaseRules.h"
#include "leases/Receipts.h"
#include "shell/DeletionPassword.h"
#include "platform/BrDate.h"
#include "platform/Clock.h"
#include "platform/Money.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QSet>

using namespace leases;
using platform::ui::Answer;

namespace {

QString today() { return platform::formatBrDate(platform::today()); }

class RentStateTest : public LeaseFixture {
public:
    // Property 0007 leased through the lease window: twelve months of 950,00 net from
    // 15/03/2020, each installment with its receivable.
    void SetUp() override
    {
        LeaseFixture::SetUp();
        addLeaseProperty("0007");
        auto& w = leaseWindow();
        openLease(w, "7");
        w.close();
        settle();
        dialogs().clear();
    }
    // The receivable of an installment ("1/12") and the installment itself.
    platform::db::Row receivable(const QString& par)
    {
        return select("Contas.Mdb", "SELECT * FROM CADA WHERE D4 = ? AND PARCELA <> '' ORDER BY CODIGO", {par}).at(0);
    }
    platform::db::Row installment(const QString& par)
    {
        return select(kFile, "SELECT * FROM ficha WHERE PAR = ?", {par}).at(0);
    }
    // The rent settlement's row of the installment `par` among those it lists.
    int rowOf(BXCONTAS& w, const QString& par)
    {
        const QString conta = installment(par).text("conta");
        for (int r = w.Grid1->fixedRows(); r < w.Grid1->rows(); ++r)
            if (w.Grid1->textMatrix(r, col::Conta) == conta) return r;
        return -1;
    }
    // The row numbers the rent settlement lists as owed.
    QStringList owed()
    {
        auto& w = forms().show<BXCONTAS>();
        settle();
        QStringList out;
        for (int r = w.Grid1->fixedRows(); r < w.Grid1->rows(); ++r) out << w.Grid1->textMatrix(r, col::Conta);
        w.close();
        settle();
        return out;
    }

    // Settles the installment `par` in "Baixa locações", double-clicked and settled as marked.
    void settleInRentWindow(const QString& par)
    {
        auto& w = forms().show<BXCONTAS>();
        settle();
        const QString conta = installment(par).text("conta");
        int row = -1;
        for (int r = w.Grid1->fixedRows(); r < w.Grid1->rows(); ++r)
            if (w.Grid1->textMatrix(r, col::Conta) == conta) row = r;
        ASSERT_GE(row, 0) << par.toStdString();
        w.marca(row);
        dialogs().clear();
        click(&w, "Command5");
        EXPECT_EQ(dialogs().texts().value(1), "Operação realizada.");
        w.close();
        settle();
    }
    // Settles the receivable of `par` in the accounts' settlement window, as shown.
    void settleInAccounts(const QString& par)
    {
        finance::bxx::openAccount(receivable(par).text("CODIGO"));
        auto& w = forms().get<finance::bxx>();
        settle();
        dialogs().clear();
        click(&w, "SSCommand4");
        settle();
    }
    // "&Estornar" in the settled-account window, both questions answered `cash` for the second.
    void reverse(const QString& code, Answer cash)
    {
        auto& w = forms().get<finance::settled::BX>();
        w.setCode(code);
        forms().displayModal(&w, {});
        QApplication::setActiveWindow(&w);
        settle();
        dialogs().clear();
        dialogs().answer(Answer::Yes);
        dialogs().answer(cash);
        click(&w, "SSCommand4");
        settle();
    }

    // The books agree: an installment is paid exactly when its linked receivable is settled;
    // every settled rent's record links its own credit of the amount paid, no two the same; and
    // the cash book (which holds only rents here) nets one credit per settled month.
    void expectRentsAgree()
    {
        std::map<QString, platform::db::Row> byLink;
        for (const auto& r : select("Contas.Mdb", "SELECT * FROM CADA WHERE coalesce(PARCELA, '') <> ''"))
            byLink.emplace(r.text("PARCELA"), r);
        for (const auto& i : select(kFile, "SELECT * FROM ficha")) {
            const auto it = byLink.find(i.text("conta"));
            const bool settled = it != byLink.end() && it->second.text("BX") == "F";
            EXPECT_EQ(!i.text("DP").isEmpty(), settled) << i.text("PAR").toStdString();
        }
        platform::Cents paid{};
        QSet<QString> links;
        for (const auto& [conta, r] : byLink) {
            if (r.text("BX") != "F") continue;
            paid += platform::brMoney(r.text("VP")).value_or(platform::Cents(-1));
            const QString link = r.text("CX");
            EXPECT_FALSE(links.contains(link)) << link.toStdString();
            links << link;
            const auto entry = finance::cash::entry(link);
            ASSERT_TRUE(entry.has_value()) << r.text("D4").toStdString() << " links " << link.toStdString();
            EXPECT_EQ(entry->operation, QString::fromUtf8("Crédito"));
            EXPECT_EQ(platform::brMoney(entry->amount), platform::brMoney(r.text("VP")));
        }
        EXPECT_EQ(finance::cash::totals().general, paid);
    }
};

} // namespace

// Settled in either window, the month is paid in both records with one credit; reversed with
// "Sim", both are open again, the credit undone by a debit, and the month is owed once more.
TEST_F(RentStateTest, ARentSettledInEitherWindowIsPaidAndReversedWhole)
{
    struct Case {
        const char* window;
        const char* par;
        std::function<void(RentStateTest&, const QString&)> settleIt;
    };
    const Case cases[] = {
        {"Baixa locações", "1/12", [](RentStateTest& t, const QString& par) { t.settleInRentWindow(par); }},
        {"Contas", "2/12", [](RentStateTest& t, const QString& par) { t.settleInAccounts(par); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        const QString conta = installment(c.par).text("conta");
        const QString code = receivable(c.par).text("CODIGO");
        ASSERT_TRUE(owed().contains(conta));
        const int entries = int(finance::cash::entries().size());

        c.settleIt(*this, c.par);
        EXPECT_EQ(installment(c.par).text("DP"), today());
        EXPECT_EQ(platform::brMoney(installment(c.par).text("VP")), platform::Cents(95000));
        EXPECT_EQ(receivable(c.par).text("BX"), "F");
        EXPECT_EQ(receivable(c.par).text("PG"), today());
        EXPECT_EQ(int(finance::cash::entries().size()), entries + 1);
        EXPECT_EQ(receivable(c.par).text("CX"), finance::cash::entries().back().code);
        EXPECT_FALSE(owed().contains(conta));
        expectRentsAgree();

        reverse(code, Answer::Yes);
        EXPECT_EQ(dialogs().texts().value(0), QString("Estornar a conta %1 e reabri-la com valor 950,00?").arg(code));
        EXPECT_TRUE(dialogs().texts().value(2).startsWith("Conta estornada com sucesso.\nEstorno lançado no caixa"))
            << dialogs().texts().join('|').toStdString();
        EXPECT_EQ(installment(c.par).text("DP"), "");
        EXPECT_EQ(installment(c.par).text("VP"), "");
        EXPECT_EQ(receivable(c.par).text("BX"), "A");
        EXPECT_EQ(platform::brMoney(receivable(c.par).text("D5")), platform::Cents(95000));
        EXPECT_EQ(finance::cash::entries().back().operation, QString::fromUtf8("Débito"));
        EXPECT_TRUE(owed().contains(conta));
        expectRentsAgree();
    }
    // Settled again, in the other window each: still one net credit per month.
    settleInAccounts("1/12");
    settleInRentWindow("2/12");
    expectRentsAgree();
    EXPECT_EQ(finance::cash::totals().general, platform::Cents(190000));
}

// The accounts window settles a rent with its installment and its credit at once, asking
// nothing about the cash; what would part the two records is refused, naming where it is done.
TEST_F(RentStateTest, TheAccountsWindowKeepsARentReceivableWithItsInstallment)
{
    const QString code = receivable("1/12").text("CODIGO");
    finance::bxx::openAccount(code);
    auto* w = &forms().get<finance::bxx>();
    settle();
    clear(w, "D1");
    type(w, "D1", "Pagar");
    click(w, "SSCommand4");
    EXPECT_EQ(dialogs().texts().last(), QString::fromUtf8("Esta conta é de aluguel: baixe-a em Baixa locações."));
    EXPECT_EQ(receivable("1/12").text("BX"), "A");
    EXPECT_TRUE(finance::cash::entries().empty());
    w->close();
    settle();

    finance::bxx::openAccount(code);
    w = &forms().get<finance::bxx>();
    settle();
    dialogs().clear();
    click(w, "SSCommand3");
    EXPECT_EQ(dialogs().texts().last(), QString::fromUtf8("Esta conta é de aluguel: apague-a em Baixa locações."));
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "CODIGO = ?", {code}), 1);
    w->close();
    settle();

    settleInAccounts("1/12");
    EXPECT_EQ(dialogs().texts().value(0),
              QString::fromUtf8("Conta baixada com sucesso.\nA parcela 1/12 (Ref. 0007) foi baixada com ela; "
                                "lançamento %1 no caixa.")
                  .arg(receivable("1/12").text("CX")));
    EXPECT_FALSE(dialogs().texts().contains("Confirma movimento no caixa?"));
    expectRentsAgree();
}

// A reversal finds the settlement's entry even where its record's link no longer points at it:
// settled again by a copy of the earlier version (no link written), or a link to an entry that
// is another's now.
TEST_F(RentStateTest, AReversalFindsTheEntryWhereTheLinkNoLongerPointsAtIt)
{
    const QString code = receivable("1/12").text("CODIGO");
    settleInRentWindow("1/12");
    reverse(code, Answer::Yes);   // 0000001 credited, 0000002 undid it
    // An earlier version's copy settles it again: its credit, no link.
    const auto rent = finance::rent::rentCashEntry(installment("1/12"), "950,00", platform::today());
    const QString again = finance::cash::append(rent);
    exec("Contas.Mdb", "UPDATE CADA SET BX = 'F', PG = ?, VP = '950,00' WHERE CODIGO = ?", {today(), code});
    exec(kFile, "UPDATE ficha SET DP = ?, VP = '950,00' WHERE PAR = '1/12'", {today()});

    reverse(code, Answer::Yes);
    ASSERT_EQ(dialogs().texts().size(), 3);
    EXPECT_TRUE(dialogs().texts()[2].contains("Estorno lançado no caixa")) << dialogs().texts()[2].toStdString();
    EXPECT_EQ(finance::cash::totals().general, platform::Cents());
    EXPECT_EQ(finance::cash::entries().back().history, "ESTORNO Maria Souza");
    expectRentsAgree();

    // Settled again here; then the cash book's entry its link names is another's (emptied and
    // written anew): the settlement's own entry is found as it was written.
    settleInRentWindow("1/12");
    exec("Caixa.Mdb", "DELETE FROM Cada");
    finance::cash::append({.date = today(), .operation = QString::fromUtf8("Débito"), .document = "X", .amount = "10,00"});
    const QString own = finance::cash::append(rent);
    for (int n = 0; n < 4; ++n) finance::cash::append({.date = today(), .operation = QString::fromUtf8("Débito"), .amount = "1,00"});
    exec("Contas.Mdb", "UPDATE CADA SET CX = '0000001' WHERE CODIGO = ?", {code});
    reverse(code, Answer::Yes);
    const auto last = finance::cash::entries().back();
    EXPECT_EQ(last.operation, QString::fromUtf8("Débito"));
    EXPECT_EQ(last.amount, "950,00");
    EXPECT_EQ(installment("1/12").text("DP"), "");
    Q_UNUSED(again);
    Q_UNUSED(own);
}

// "VLR. RECEBIDO" is taken only as typed: erased it is refused by name, zero is asked about, and
// an amount below what is owed names the difference, which stays owed as an account of its own;
// the landlord's transfer then follows what came in.
TEST_F(RentStateTest, TheAmountReceivedIsTakenOnlyAsTypedAndWhatIsShortStaysOwed)
{
    auto& w = forms().show<BXCONTAS>();
    settle();
    const int row = rowOf(w, "1/12");
    ASSERT_GE(row, 0);
    w.Grid1->cellDoubleClicked(row, 1);
    settle();

    clear(&w, "A5");
    dialogs().clear();
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("VLR. RECEBIDO: Valor inválido. Digite o valor como 1.234,56.")});
    EXPECT_TRUE(hasFocus(&w, "A5"));

    type(&w, "A5", "0,00");
    dialogs().clear();
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma a baixa com valor recebido zero?"});
    EXPECT_EQ(dialogs().buttons().value(0), platform::ui::Buttons::NoYes);
    EXPECT_EQ(installment("1/12").text("DP"), "");
    EXPECT_TRUE(finance::cash::entries().empty());

    clear(&w, "A5");
    type(&w, "A5", "900,00");
    const QString question = QString::fromUtf8("Parcela 1/12 (Ref. 0007): recebido 900,00 de 950,00; a diferença de "
                                               "50,00 fica em aberto.\nConfirma a baixa pelo valor recebido?");
    dialogs().clear();
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{question});
    EXPECT_EQ(installment("1/12").text("DP"), "");
    dialogs().clear();
    dialogs().answer(Answer::Yes);
    click(&w, "Command2");
    EXPECT_EQ(installment("1/12").text("VP"), "900,00");
    EXPECT_EQ(receivable("1/12").text("VP"), "900,00");
    const auto rest = select("Contas.Mdb", "SELECT * FROM CADA WHERE BX = 'A' AND coalesce(PARCELA, '') = ''");
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(platform::brMoney(rest[0].text("D5")), platform::Cents(5000));
    EXPECT_EQ(rest[0].text("D9"), "Maria Souza");
    EXPECT_EQ(dialogs().texts().value(1),
              QString::fromUtf8("Operação realizada.\nO valor que falta ficou em aberto nas contas a receber: conta %1.")
                  .arg(rest[0].text("CODIGO")));
    expectRentsAgree();

    // The landlord receives his share of the 900,00: 855,00 of 950,00 is 810,00.
    dialogs().clear();
    click(&w, "Command8");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("O aluguel desta parcela foi recebido com 900,00 de 950,00: "
                                                               "o repasse segue o valor recebido, 810,00.")});
    EXPECT_EQ(platform::brMoney(forms().get<recibo3>().value("A8")), platform::Cents(81000));
    EXPECT_EQ(platform::brMoney(forms().get<recibo3>().value("ALUGUEL")), platform::Cents(90000));
}

// Deleting installments names the paid ones first (Não by default keeps them), and names those
// another copy deleted meanwhile; a settled receivable never goes unsaid.
TEST_F(RentStateTest, DeletingInstallmentsNamesThePaidOnesAndThoseAlreadyGone)
{
    shell::setDeletionPassword(kDeletionPasswordSetting, "LOCACOES");
    settleInRentWindow("1/12");
    auto& w = forms().show<BXCONTAS>();
    settle();
    type(&w, "Combo1", "Maria Souza");
    click(&w, "Command6");   // paid and open alike
    for (const char* par : {"1/12", "3/12"}) w.marca(rowOf(w, par));
    const auto deleteMarked = [&](std::optional<Answer> paid) {
        dialogs().clear();
        dialogs().answerInput("LOCACOES");
        dialogs().answer(Answer::Yes);   // "Confirma a exclusão das locações selecionadas?"
        if (paid) dialogs().answer(*paid);
        trigger(&w, "fere");
    };
    deleteMarked(std::nullopt);
    EXPECT_EQ(dialogs().texts().value(2), paidDeletionQuestion(1, true));
    EXPECT_EQ(dialogs().texts().last(), QString::fromUtf8("Operação realizada.\nParcelas pagas, não excluídas: 1/12 (Ref. 0007)."));
    EXPECT_EQ(rows(kFile, kTable, "PAR = '3/12'"), 0);
    EXPECT_EQ(rows(kFile, kTable, "PAR = '1/12'"), 1);
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'F'"), 1);
    expectRentsAgree();

    // Another copy deleted 2/12 after this one listed it: named, nothing else deleted for it.
    type(&w, "Combo1", "Maria Souza");
    click(&w, "Command6");
    w.marca(rowOf(w, "2/12"));
    const QString conta = installment("2/12").text("conta");
    exec(kFile, "DELETE FROM ficha WHERE conta = ?", {conta});
    exec("Contas.Mdb", "DELETE FROM CADA WHERE PARCELA = ?", {conta});
    const int accounts = rows("Contas.Mdb", "CADA");
    const int installmentsLeft = rows(kFile, kTable);
    deleteMarked(std::nullopt);
    EXPECT_EQ(dialogs().texts().last(),
              QString::fromUtf8("Nenhuma parcela foi excluída.\nParcela 2/12 (Ref. 0007) não existe mais; nada foi excluído."));
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), accounts);
    EXPECT_EQ(rows(kFile, kTable), installmentsLeft);

    // Sim: the paid one goes with its settled receivable; its cash entry stays.
    type(&w, "Combo1", "Maria Souza");
    click(&w, "Command6");
    w.marca(rowOf(w, "1/12"));
    deleteMarked(Answer::Yes);
    EXPECT_EQ(dialogs().texts().last(), QString::fromUtf8("Operação realizada."));
    EXPECT_EQ(rows(kFile, kTable, "PAR = '1/12'"), 0);
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'F'"), 0);
    EXPECT_EQ(finance::cash::entries().size(), 1u);
}

// Ending a lease early takes the receivables of the months not paid, after a question naming
// how many and how much, and offers to free the property; the paid months stay as paid.
TEST_F(RentStateTest, EndingALeaseTakesTheUnpaidMonthsReceivablesAndOffersToFreeTheProperty)
{
    settleInRentWindow("1/12");
    settleInRentWindow("2/12");
    ASSERT_EQ(situation("0007"), "LOCADO");
    auto& w = leaseWindow();
    load(w, "7");
    dialogs().clear();
    dialogs().answer(Answer::Yes);
    click(&w, "Command3");
    const QString question = unpaidOnClosingQuestion(10, platform::Cents(950000));
    EXPECT_TRUE(question.contains(QString::fromUtf8("10 parcelas não pagas, de 9.500,00")));
    EXPECT_EQ(dialogs().texts().value(1), question);
    EXPECT_EQ(dialogs().buttons().value(1), platform::ui::Buttons::NoYes);
    EXPECT_EQ(column(installments("0007"), "TP"), QStringList(12, "LOCA"));
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'A'"), 10);

    load(w, "7");
    dialogs().clear();
    for (int n = 0; n < 3; ++n) dialogs().answer(Answer::Yes);
    click(&w, "Command3");
    EXPECT_EQ(dialogs().texts().value(2), QString::fromUtf8("Marcar o imóvel 0007 como LIVRE?"));
    EXPECT_EQ(column(installments("0007"), "TP"), QStringList(12, "ENCERRADO"));
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'A'"), 0);
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'F'"), 2);
    EXPECT_EQ(situation("0007"), "LIVRE");
    expectRentsAgree();
}

// Deleting the accounts of a period leaves the rent receivables whose installments stand, and
// says where they are deleted: alone, a month would be paid with no receivable settled, or owed
// with none to settle.
TEST_F(RentStateTest, DeletingAPeriodsAccountsLeavesTheRentsWithTheirInstallments)
{
    settleInRentWindow("1/12");
    insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000900"}, {"D1", "Receber"}, {"BX", "F"}, {"D3", "20/04/2020"},
                                    {"D5", "10,00"}, {"VP", "10,00"}, {"PG", "20/04/2020"}});
    for (const char* kind : {"CONTAS RECEBIDAS", "CONTAS A RECEBER"}) {
        SCOPED_TRACE(kind);
        auto& w = forms().show<finance::settled::CONBX>();
        settle();
        w.SSTab1->setCurrentIndex(1);
        w.Combo1->setCurrentIndex(w.Combo1->findText(kind));
        clear(&w, "D1");
        type(&w, "D1", "01012020");
        clear(&w, "D2");
        type(&w, "D2", "31122021");
        dialogs().clear();
        dialogs().answer(Answer::Yes);
        click(&w, "SSCommand3");
        settle();
        EXPECT_EQ(dialogs().texts().last(),
                  QString(kind) == QString("CONTAS RECEBIDAS")
                      ? QString::fromUtf8("1 conta de aluguel não foi apagada: apague a parcela em Baixa locações.")
                      : QString::fromUtf8("11 contas de aluguel não foram apagadas: apague as parcelas em Baixa locações."));
    }
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "CODIGO = '000900'"), 0);
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 12);
    expectRentsAgree();
}

// The books agree after every step of a sequence through the windows that change a rent's state.
TEST_F(RentStateTest, TheBooksAgreeAfterEveryStepWhicheverWindowActs)
{
    shell::setDeletionPassword(kDeletionPasswordSetting, "LOCACOES");
    const auto code = [this](const char* par) { return receivable(par).text("CODIGO"); };
    const auto inRentWindow = [this](const QStringList& pars, const std::function<void(BXCONTAS&)>& command) {
        auto& w = forms().show<BXCONTAS>();
        settle();
        for (const QString& par : pars) w.marca(rowOf(w, par));
        dialogs().clear();
        command(w);
        w.close();
        settle();
    };
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"1/12 settled in Baixa locações", [&] { settleInRentWindow("1/12"); }},
        {"2/12 settled in the accounts", [&] { settleInAccounts("2/12"); }},
        {"1/12 reversed", [&] { reverse(code("1/12"), Answer::Yes); }},
        {"1/12 settled in the accounts", [&] { settleInAccounts("1/12"); }},
        {"2/12 reversed", [&] { reverse(code("2/12"), Answer::Yes); }},
        {"2/12 and 3/12 settled together",
         [&] { inRentWindow({"2/12", "3/12"}, [this](BXCONTAS& w) { click(&w, "Command5"); }); }},
        {"4/12 received short",
         [&] {
             inRentWindow({"4/12"}, [this](BXCONTAS& w) {
                 clear(&w, "A5");
                 type(&w, "A5", "700");
                 dialogs().answer(Answer::Yes);
                 click(&w, "Command2");
             });
         }},
        {"5/12 deleted",
         [&] {
             inRentWindow({"5/12"}, [this](BXCONTAS& w) {
                 dialogs().answerInput("LOCACOES");
                 trigger(&w, "fere");
             });
         }},
        {"4/12 reversed", [&] { reverse(code("4/12"), Answer::Yes); }},
        {"the lease ended",
         [&] {
             auto& w = leaseWindow();
             load(w, "7");
             for (int n = 0; n < 3; ++n) dialogs().answer(Answer::Yes);
             click(&w, "Command3");
         }},
    };
    for (const auto& [what, act] : steps) {
        SCOPED_TRACE(what);
        act();
        expectRentsAgree();
    }
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'F'"), 3);
    EXPECT_EQ(finance::cash::totals().general, platform::Cents(3 * 95000));
}
