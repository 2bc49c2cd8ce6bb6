// The rent settlement window: listing and searches with their totals, marking, settling the
// marked rows and by the amount received (never twice), deletion behind the password, and the
// receipts it fills.
#include "LeaseFixture.h"

#include "finance/accounts/BUSCON.h"
#include "finance/accounts/bxx.h"
#include "finance/cash/CashBook.h"
#include "leases/ABERTURA.h"
#include "leases/BXCONTAS.h"
#include "leases/LeaseRules.h"
#include "leases/Receipts.h"
#include "platform/BrDate.h"
#include "platform/Settings.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Uncounted.h"
#include "shell/DeletionPassword.h"
#include "platform/Clock.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using namespace leases;
using platform::report::ReportControl;
using platform::ui::Answer;

namespace {

QString day(int offset) { return platform::formatBrDate(platform::today().addDays(offset)); }

class BxcontasTest : public LeaseFixture {
protected:
    // Two installments of 0007 (one due ten days ago, one in three days) with their receivables,
    // each linked to its installment; an earlier term's receivable of 1/12 (settled, another due
    // date, its installment gone) stored first.
    void SetUp() override
    {
        LeaseFixture::SetUp();
        addLeaseProperty("0007", {{"Q37", "LOCADO"}, {"Q9", "Batel"}});
        insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000001"}, {"D10", "0007"}, {"D4", "1/12"}, {"D3", "10/01/2019"},
                                        {"BX", "F"}});
        addInstallment({{"conta", "000010"}, {"A1", "0007"}, {"PAR", "1/12"}, {"VC", day(-10)}, {"A6", "Maria Souza"},
                        {"A11", "José Dono"}, {"A13", "APARTAMENTO"}, {"v1", "1000"}, {"v3", "950"}, {"v10", "855"},
                        {"v11", "15"}, {"v12", "95"}});
        addInstallment({{"conta", "000011"}, {"A1", "0007"}, {"PAR", "2/12"}, {"VC", day(3)}, {"A6", "Maria Souza"},
                        {"A11", "José Dono"}, {"A13", "APARTAMENTO"}, {"v1", "1000,5"}, {"v3", "950"},
                        {"v10", "855"}, {"v11", "15"}, {"v12", "95"}});
        insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000002"}, {"D10", "0007"}, {"D4", "1/12"}, {"D3", day(-10)},
                                        {"BX", "A"}, {"PARCELA", "000010"}});
        insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000003"}, {"D10", "0007"}, {"D4", "2/12"}, {"D3", day(3)},
                                        {"BX", "A"}, {"PARCELA", "000011"}});
    }
    BXCONTAS& settlementWindow()
    {
        auto& w = forms().show<BXCONTAS>();
        settle();
        return w;
    }
    platform::db::Row account(const QString& code)
    {
        return select("Contas.Mdb", "SELECT * FROM CADA WHERE CODIGO = ?", {code}).at(0);
    }
    platform::db::Row installment(const QString& conta)
    {
        return select(kFile, "SELECT * FROM ficha WHERE conta = ?", {conta}).at(0);
    }
};

} // namespace

TEST_F(BxcontasTest, ListsTheOpenInstallmentsWithTheirTotalsAndSearches)
{
    addInstallment({{"A1", "0008"}, {"VC", day(0)}, {"A6", "O'Hara"}, {"v1", "10"}, {"DP", day(0)}});
    addInstallment({{"A1", "0009"}, {"VC", day(0)}, {"A6", "Fechado"}, {"v1", "10"}, {"TP", "ENCERRADO"}});
    auto& w = settlementWindow();
    EXPECT_EQ(gridColumn(*w.Grid1, col::Conta), (QStringList{"000010", "000011"}));
    EXPECT_EQ(w.T1->text(), "2.000,50");
    EXPECT_EQ(w.T2->text(), "190,00");
    EXPECT_EQ(w.nl->text(), "3");
    EXPECT_EQ(w.A1->items(), QStringList{"0007"});
    EXPECT_FALSE(w.Command7->isEnabled());

    // Period: today only (as loaded), then paid ones, then three days ahead.
    click(&w, "Command1");
    EXPECT_EQ(w.Grid1->rows(), 1);
    EXPECT_EQ(w.T1->text(), "0");
    w.Option2->setChecked(true);
    click(&w, "Command1");
    EXPECT_EQ(gridColumn(*w.Grid1, col::Code), QStringList{"0008"});
    w.Option1->setChecked(true);
    clear(&w, "A3");
    type(&w, "A3", platform::today().addDays(3).toString("ddMMyyyy"));
    click(&w, "Command1");
    EXPECT_EQ(gridColumn(*w.Grid1, col::Conta), QStringList{"000011"});

    // By tenant, paid ones too; by reference, typed without its zeros.
    type(&w, "Combo1", "o'hara");
    click(&w, "Command6");
    EXPECT_EQ(gridColumn(*w.Grid1, col::Code), QStringList{"0008"});
    type(&w, "A1", "7");
    click(&w, "Command3");
    EXPECT_EQ(gridColumn(*w.Grid1, col::Conta), (QStringList{"000010", "000011"}));
}

TEST_F(BxcontasTest, ADoubleClickMarksTheRowAndFillsTheHolders)
{
    auto& w = settlementWindow();
    w.Grid1->cellDoubleClicked(0, 1);   // the header row is no installment
    EXPECT_EQ(w.l5->text(), "");
    w.Grid1->cellDoubleClicked(1, 1);
    settle();
    EXPECT_EQ(w.Grid1->textMatrix(1, col::Mark), "Bx");
    EXPECT_EQ(w.Grid1->textMatrix(2, col::Mark), "");
    EXPECT_EQ(w.DD->text(), "10");
    EXPECT_EQ(text(&w, "A5"), "950,00");
    EXPECT_EQ(w.V11->text(), "1/12");
    EXPECT_EQ(w.V13->text(), "0007");
    EXPECT_EQ(w.L1->text(), "José Dono");
    EXPECT_EQ(w.L3->text(), "855,00");
    EXPECT_EQ(w.l5->text(), "000010");
    EXPECT_EQ(w.Combo1->currentText(), "Maria Souza");
    w.Grid1->cellDoubleClicked(2, 1);
    settle();
    EXPECT_EQ(w.DD->text(), "-3");
    EXPECT_EQ(w.Grid1->textMatrix(1, col::Mark), "Bx");

    dialogs().answer(Answer::No);
    w.Grid1->setTextMatrix(1, col::Mark, "");
    click(&w, "Command4");
    EXPECT_EQ(gridColumn(*w.Grid1, col::Mark), (QStringList{"", "Bx"}));
    click(&w, "Command4");
    EXPECT_EQ(gridColumn(*w.Grid1, col::Mark), (QStringList{"Bx", "Bx"}));
    EXPECT_EQ(dialogs().texts().last(), "Operação realizada.");
}

TEST_F(BxcontasTest, SettlingTheMarkedRowsWritesEachInstallmentItsReceivableAndACashEntryOnce)
{
    auto& w = settlementWindow();
    settleAllListed(&w);
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma a baixa das locações selecionadas?", "Operação realizada."}));
    EXPECT_TRUE(w.Command7->isEnabled());

    const QString today = day(0);
    EXPECT_EQ(installment("000010").text("DP"), today);
    EXPECT_EQ(installment("000010").text("VP"), "950,00");
    EXPECT_EQ(installment("000010").text("TP"), "LOCA");
    // The receivable of this term's 1/12 (due on its due date), not the earlier term's.
    EXPECT_EQ(account("000001").text("PG"), "");
    EXPECT_EQ(account("000002").text("BX"), "F");
    EXPECT_EQ(account("000002").text("PG"), today);
    EXPECT_EQ(account("000002").text("VP"), "950,00");
    EXPECT_EQ(account("000003").text("BX"), "F");
    const auto cash = finance::cash::entries();
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[0].code, "0000001");
    EXPECT_EQ(cash[1].code, "0000002");
    EXPECT_EQ(cash[0].operation, "Crédito");
    EXPECT_EQ(cash[0].document, "1/12");
    EXPECT_EQ(cash[0].amount, "950,00");
    EXPECT_EQ(cash[0].history, "Maria Souza");
    EXPECT_EQ(cash[0].plan, "LOCAÇÃO");
    EXPECT_EQ(cash[0].type, "Locação");
    // The rows stay listed and marked, and show at once what was paid.
    EXPECT_EQ(gridColumn(*w.Grid1, col::Mark), (QStringList{"Bx", "Bx"}));
    EXPECT_EQ(gridColumn(*w.Grid1, col::Paid), (QStringList{today, today}));
    EXPECT_EQ(gridColumn(*w.Grid1, col::PaidAmount), (QStringList{"950,00", "950,00"}));

    // Settling the same rows again settles nothing, says so and names them.
    dialogs().clear();
    click(&w, "Command5");
    EXPECT_EQ(dialogs().texts().last(),
              "Nenhuma parcela foi baixada.\nParcelas já pagas, não baixadas novamente: 1/12 (Ref. 0007), 2/12 (Ref. 0007).");
    EXPECT_EQ(finance::cash::entries().size(), 2u);
    EXPECT_TRUE(w.Command7->isEnabled());
    // Nothing marked: nothing settled, and no success.
    for (int r = 1; r < w.Grid1->rows(); ++r) w.Grid1->setTextMatrix(r, col::Mark, "");
    click(&w, "Command5");
    EXPECT_EQ(dialogs().texts().last(), "Nenhuma parcela selecionada; nada foi baixado.");

    // The search by tenant shows paid and open rows with their payments.
    type(&w, "Combo1", "Maria Souza");
    click(&w, "Command6");
    EXPECT_EQ(gridColumn(*w.Grid1, col::Paid), (QStringList{today, today}));
}

TEST_F(BxcontasTest, SettlingByTheAmountReceivedUsesItsAmountAndDate)
{
    auto& w = settlementWindow();
    w.Grid1->cellDoubleClicked(2, 1);
    w.Grid1->cellDoubleClicked(1, 1);
    settle();
    clear(&w, "A5");
    type(&w, "A5", "1250");
    clear(&w, "DR");
    type(&w, "DR", "05032025");
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação realizada."});
    for (const char* conta : {"000010", "000011"}) {
        EXPECT_EQ(installment(conta).text("DP"), "05/03/2025");
        EXPECT_EQ(installment(conta).text("VP"), "1.250,00");
    }
    EXPECT_EQ(account("000003").text("PG"), "05/03/2025");
    EXPECT_EQ(account("000003").text("VP"), "1.250,00");
    const auto cash = finance::cash::entries();
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[1].amount, "1.250,00");
    EXPECT_EQ(cash[1].date, day(0));
}

// An amount of three decimals is refused by name, shown as typed (never as the 12,35 it is not
// taken for) and its box keeps the focus; nothing is settled.
TEST_F(BxcontasTest, AnAmountReceivedThatIsRefusedKeepsItsTextAndTheFocus)
{
    auto& w = settlementWindow();
    w.Grid1->cellDoubleClicked(1, 1);
    settle();
    clear(&w, "A5");
    type(&w, "A5", "12,345");
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("VLR. RECEBIDO: Valor inválido. Digite o valor como 1.234,56.")});
    EXPECT_TRUE(hasFocus(&w, "A5"));
    EXPECT_EQ(text(&w, "A5"), "12,345");
    focus(&w, "DR");
    EXPECT_EQ(qobject_cast<platform::ui::AmountBox*>(control(&w, "A5"))->shownText(), "12,345");
    EXPECT_EQ(installment("000010").text("DP"), "");
    EXPECT_TRUE(finance::cash::entries().empty());
}

// The tenant asked for a later due day and the receivable's due date and amount were changed in
// the accounts: it is still its installment's, settled with it. An installment whose receivable
// is nowhere books nothing, not even in the cash book.
TEST_F(BxcontasTest, AnInstallmentIsSettledWithItsOwnReceivableWhateverItsDueDateOrAmountBecame)
{
    // In the accounts' settlement window, as a person alters an account.
    exec("Contas.Mdb", "UPDATE CADA SET D1 = 'Receber', D5 = '950', D6 = 'Locação - Ref.: 0007 - APARTAMENTO' "
                       "WHERE CODIGO = '000002'");
    auto& search = forms().show<finance::BUSCON>();
    settle();
    search.A26->setCurrentIndex(1);   // receivables
    search.A2->setValue(platform::today().addDays(-30).toString("ddMMyyyy"));
    click(&search, "Command1");
    type(&search, "Text1", "2");
    click(&search, "Command2");
    auto& edit = forms().get<finance::bxx>();
    clear(&edit, "D3");
    type(&edit, "D3", platform::today().addDays(5).toString("ddMMyyyy"));
    clear(&edit, "D5");
    type(&edit, "D5", "900,00");
    click(&edit, "SSCommand1");
    ASSERT_EQ(dialogs().texts().last(), "Alteração realizada com sucesso.");
    search.close();
    settle();
    ASSERT_EQ(account("000002").text("D3"), day(5));

    // 0008's 3/6 has no receivable of its own: the earlier lease's 3/6, open, is not its.
    insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000020"}, {"D10", "0008"}, {"D4", "3/6"}, {"D3", "5/8/2020"},
                                    {"BX", "A"}, {"PARCELA", "000029"}});
    addInstallment({{"conta", "000030"}, {"A1", "0008"}, {"PAR", "3/6"}, {"VC", "5/8/2020"}, {"A6", "Ana"},
                    {"v3", "700"}});
    auto& w = settlementWindow();
    settleAllListed(&w);
    EXPECT_EQ(dialogs().texts().last(),
              "Operação realizada.\nParcela 3/6 (Ref. 0008): conta a receber não encontrada; nada foi baixado. "
              "Não há conta a receber sem vínculo com esta referência e parcela.");
    EXPECT_EQ(account("000002").text("BX"), "F");
    EXPECT_EQ(account("000002").text("VP"), "950,00");
    EXPECT_EQ(account("000003").text("BX"), "F");
    EXPECT_EQ(account("000020").text("BX"), "A");
    EXPECT_EQ(installment("000030").text("DP"), "");
    const auto cash = finance::cash::entries();
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[0].document, "1/12");
    EXPECT_EQ(cash[1].document, "2/12");
}

TEST_F(BxcontasTest, ASettlementThatFailsLeavesTheInstallmentAndItsReceivableOpen)
{
    exec("Caixa.Mdb", "CREATE TRIGGER falha BEFORE INSERT ON Cada BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    auto& w = settlementWindow();
    w.Grid1->cellDoubleClicked(1, 1);
    click(&w, "Command5");
    EXPECT_TRUE(dialogs().texts().last().startsWith("Operação não realizada."));
    EXPECT_EQ(installment("000010").text("DP"), "");
    EXPECT_EQ(account("000002").text("BX"), "A");
}

// "> Recibo Locatário" opens with the first settlement of the window that runs, by either
// command and whatever it settled, and stays open until the window closes: a later settlement
// that settles nothing, a failed one or a deletion leave it open.
TEST_F(BxcontasTest, TheTenantReceiptOpensWithASettlementAndStaysOpenUntilTheWindowCloses)
{
    shell::setDeletionPassword(kDeletionPasswordSetting, "LOCACOES");
    // The row double-clicked and settled while the cash book cannot take an entry.
    const auto failedSettlement = [this](int row) {
        return [this, row](BXCONTAS& w) {
            exec("Caixa.Mdb", "CREATE TRIGGER falha BEFORE INSERT ON Cada BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
            w.Grid1->cellDoubleClicked(row, 1);
            click(&w, "Command5");
            exec("Caixa.Mdb", "DROP TRIGGER falha");
        };
    };
    struct Step {
        const char* what;
        std::function<void(BXCONTAS&)> act;
        bool enabled;
    };
    const Step steps[] = {
        {"opened", [](BXCONTAS&) {}, false},
        {"a settlement that failed", failedSettlement(1), false},
        {"1/12 settled", [&](BXCONTAS& w) { click(&w, "Command5"); }, true},
        {"1/12 again, settling nothing", [&](BXCONTAS& w) { click(&w, "Command5"); }, true},
        {"by the amount, nothing marked",
         [&](BXCONTAS& w) {
             w.Grid1->setTextMatrix(1, col::Mark, "");
             click(&w, "Command2");
         },
         true},
        {"a failed settlement of 2/12", failedSettlement(2), true},
        {"a deletion",
         [&](BXCONTAS& w) {
             dialogs().answerInput("LOCACOES");
             trigger(&w, "fere");
         },
         true},
        {"closed and opened again",
         [&](BXCONTAS& w) {
             w.close();
             settle();
         },
         false},
        {"by the amount, nothing marked, in the new window", [&](BXCONTAS& w) { click(&w, "Command2"); }, true},
    };
    BXCONTAS* w = &settlementWindow();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*w);
        if (!forms().isLoaded<BXCONTAS>()) w = &settlementWindow();
        EXPECT_EQ(w->Command7->isEnabled(), s.enabled);
    }
    // The failures said so and wrote nothing; 1/12 was settled once, 2/12 deleted.
    EXPECT_EQ(finance::cash::entries().size(), 1u);
    EXPECT_EQ(installment("000010").text("DP"), day(0));
    EXPECT_EQ(rows(kFile, kTable), 1);
}

TEST_F(BxcontasTest, DeletingTheMarkedRowsNeedsTheDeletionPassword)
{
    shell::setDeletionPassword(kDeletionPasswordSetting, "LOCACOES");
    insertRow("Caixa.Mdb", "Cada", {{"codigo", "0000001"}, {"A2", "Crédito"}, {"A3", "1/12"}});
    auto& w = settlementWindow();
    w.Grid1->cellDoubleClicked(1, 1);

    for (const std::optional<QString>& wrong : {std::optional<QString>("OUTRA"), std::optional<QString>(""),
                                                std::optional<QString>()}) {
        dialogs().answerInput(wrong);
        trigger(&w, "fere");
    }
    EXPECT_EQ(rows(kFile, kTable), 2);
    EXPECT_EQ(dialogs().texts().count("Operação realizada."), 0);

    dialogs().clear();
    dialogs().answerInput("locacoes");
    trigger(&w, "fere");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma a exclusão das locações selecionadas?",
                                              "Digite a senha para continuar e clique no botãtão OK ",
                                              "Operação realizada."}));
    EXPECT_EQ(dialogs().titles().value(1), "Senha - Apaga registros");
    EXPECT_EQ(column(select(kFile, "SELECT conta FROM ficha"), "conta"), QStringList{"000011"});
    EXPECT_EQ(column(select("Contas.Mdb", "SELECT CODIGO FROM CADA ORDER BY CODIGO"), "CODIGO"),
              (QStringList{"000001", "000003"}));
    EXPECT_EQ(rows("Caixa.Mdb", "Cada"), 1);
    // Reloaded: the open installments, no marks.
    EXPECT_EQ(gridColumn(*w.Grid1, col::Mark), QStringList{""});
}

// The password as the agency wrote it in Zavarov.ini, a comma, a semicolon and a blank included.
TEST_F(BxcontasTest, TheDeletionPasswordIsTheWholeLineTheAgencyWrote)
{
    {
        QFile ini(platform::settingsFile());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Locacao]\nSenhaExclusao=LOCA,ÇÕES;1 \n");
    }
    auto& w = settlementWindow();
    w.marca(1);
    for (const char* wrong : {"LOCA", "loca,ções;1"}) {
        dialogs().answerInput(QString::fromUtf8(wrong));
        trigger(&w, "fere");
    }
    EXPECT_EQ(rows(kFile, kTable), 2);
    dialogs().clear();
    dialogs().answerInput(QString::fromUtf8("loca,ções;1 "));
    trigger(&w, "fere");
    EXPECT_EQ(dialogs().texts().last(), "Operação realizada.");
    EXPECT_EQ(column(select(kFile, "SELECT conta FROM ficha"), "conta"), QStringList{"000011"});
    QFile ini(platform::settingsFile());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("LOCA,"));
}

TEST_F(BxcontasTest, ADeletionThatFailsMidwayDeletesNoneAndASecondTryTakesOnlyTheRowsOwnReceivables)
{
    shell::setDeletionPassword(kDeletionPasswordSetting, "LOCACOES");
    exec("Contas.Mdb", "CREATE TRIGGER falha BEFORE DELETE ON CADA WHEN OLD.D4 = '2/12' "
                       "BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    auto& w = settlementWindow();
    dialogs().answer(Answer::Yes);   // select all
    click(&w, "Command4");
    dialogs().answerInput("LOCACOES");
    trigger(&w, "fere");
    EXPECT_TRUE(dialogs().texts().last().startsWith("Operação não realizada."));
    EXPECT_EQ(rows(kFile, kTable), 2);
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 3);

    // The list still shows both rows marked; the second try deletes them with their own
    // receivables, and the earlier lease's 1/12 stays.
    exec("Contas.Mdb", "DROP TRIGGER falha");
    dialogs().clear();
    dialogs().answerInput("LOCACOES");
    trigger(&w, "fere");
    EXPECT_EQ(dialogs().texts().last(), "Operação realizada.");
    EXPECT_EQ(rows(kFile, kTable), 0);
    EXPECT_EQ(column(select("Contas.Mdb", "SELECT CODIGO FROM CADA"), "CODIGO"), QStringList{"000001"});
}

TEST_F(BxcontasTest, TheReceiptsTakeTheDoubleClickedRowAndItsProperty)
{
    auto& w = settlementWindow();
    click(&w, "Command8");
    EXPECT_EQ(dialogs().texts(), QStringList{"De um duplo clique sobre o imóvel antes."});
    EXPECT_FALSE(forms().isLoaded("recibo3"));

    w.Grid1->cellDoubleClicked(1, 1);
    settle();
    click(&w, "Command8");
    auto& landlord = forms().get<recibo3>();
    EXPECT_EQ(landlord.value("A1"), "José Dono");
    EXPECT_EQ(landlord.value("A2"), "000010");
    EXPECT_EQ(landlord.value("A3"), "000010-APARTAMENTO");
    EXPECT_EQ(landlord.value("A4"), "Batel");
    EXPECT_EQ(landlord.value("A8"), "855,00");
    // For the paper: the property's code and street address with its district, and the rent
    // the transfer comes from.
    EXPECT_EQ(landlord.value("IMOVEL"), "0007");
    EXPECT_EQ(landlord.value("ENDIMOVEL"), "Rua A, 1 - Batel");
    EXPECT_EQ(landlord.value("ALUGUEL"), "950,00");
    landlord.close();
    settle();

    // The tenant's receipt: its document from the property of the row, whatever the name says.
    addLeaseProperty("0001", {{"L1", "Maria Souza"}, {"L2", "111"}, {"Q9", "Outro bairro"}});
    w.Command7->setEnabled(true);
    click(&w, "Command7");
    auto& tenant = forms().get<recibo2>();
    EXPECT_EQ(tenant.value("A1"), "Maria Souza");
    EXPECT_EQ(tenant.value("A2"), "123.456.789-09");
    EXPECT_EQ(tenant.value("A4"), "Batel");
    EXPECT_EQ(tenant.value("A5"), "1/12");
    EXPECT_EQ(tenant.value("A8"), "950,00");
    EXPECT_EQ(tenant.value("a14"), "950,00");
    EXPECT_EQ(tenant.value("IMOVEL"), "0007");
    EXPECT_EQ(tenant.value("ENDIMOVEL"), "Rua A, 1 - Batel");
}

// The tenant asked for a later due day and the agency changed the receivable's due date in the
// accounts: the rent windows list that date, count the days late from it, and the tenant's
// receipt prints it; an installment whose receivable is not linked shows its own.
TEST_F(BxcontasTest, TheDueDateListedCountedAndPrintedIsTheLinkedReceivables)
{
    exec("Contas.Mdb", "UPDATE CADA SET D3 = ? WHERE CODIGO = '000002'", {day(-3)});
    addInstallment({{"conta", "000030"}, {"A1", "0008"}, {"PAR", "1/6"}, {"VC", day(-20)}, {"A6", "Ana"}, {"v3", "700"}});
    auto& w = settlementWindow();
    EXPECT_EQ(gridColumn(*w.Grid1, col::Due), (QStringList{day(-20), day(-3), day(3)}));
    EXPECT_EQ(gridColumn(*w.Grid1, col::Conta), (QStringList{"000030", "000010", "000011"}));
    w.Grid1->cellDoubleClicked(2, 1);
    EXPECT_EQ(w.DD->text(), "3");
    EXPECT_EQ(w.V10->text(), day(-3));
    // Every search lists the same date.
    type(&w, "Combo1", "Maria Souza");
    for (const char* search : {"Command3", "Command6"}) {
        clear(&w, "A1");
        type(&w, "A1", "0007");
        click(&w, search);
        EXPECT_EQ(gridColumn(*w.Grid1, col::Due), (QStringList{day(-3), day(3)})) << search;
    }
    w.Grid1->cellDoubleClicked(1, 1);
    w.Command7->setEnabled(true);
    click(&w, "Command7");
    EXPECT_EQ(forms().get<recibo2>().value("A6"), day(-3));
    forms().get<recibo2>().close();
    w.close();
    settle();

    auto& lease = leaseWindow();
    load(lease, "0007");
    EXPECT_EQ(gridColumn(*lease.Grid1, 0), (QStringList{day(-3), day(3)}));
}

// A rent paid late with a fine: the landlord's paper adds up from the installment's rent, its
// fee and the transfer booked, and the tenant's fine is folded into none of them.
TEST_F(BxcontasTest, TheLandlordReceiptOfARentPaidWithAFineAddsUpFromTheInstallment)
{
    insertRow("SALA.Mdb", "SALA", {{"X1", "0001"}, {"X2", "Carlos Pereira"}});
    auto& w = settlementWindow();
    w.Grid1->cellDoubleClicked(1, 1);
    settle();
    clear(&w, "A5");
    type(&w, "A5", "1.000,00");   // 950,00 of rent and 50,00 of fine
    click(&w, "Command2");
    dialogs().clear();
    click(&w, "Command8");
    auto& landlord = forms().get<recibo3>();
    type(&landlord, "A10", "Carlos Pereira");
    click(&landlord, "Command1");
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
    ASSERT_FALSE(ReportControl::runs().empty());
    const QString page = ReportControl::runs().back().pages.at(0).join('\n');
    for (const QString line : {"Aluguel | 950,00", "(-) Taxa de administração | 95,00", "(=) REPASSE | 855,00"})
        EXPECT_TRUE(page.contains(line)) << line.toStdString() << "\n" << page.toStdString();
    EXPECT_FALSE(page.contains("1.000,00")) << page.toStdString();
    const auto cash = finance::cash::entries();
    ASSERT_EQ(cash.size(), 2u);
    EXPECT_EQ(cash[0].amount, "1.000,00");   // what the tenant paid came in
    EXPECT_EQ(cash[1].operation, "Débito");  // the transfer went out
    EXPECT_EQ(cash[1].amount, "855,00");
}

TEST_F(BxcontasTest, TheSearchChoicesShowTheirWholeCaptions)
{
    auto& w = settlementWindow();
    for (QRadioButton* option : {w.Option1, w.Option2})
        EXPECT_GE(option->width(), option->sizeHint().width()) << option->text().toStdString();
}

// Two copies on one folder: copy A lists the installments, copy B changes them, then copy A
// settles the row it still shows. Only a row still as listed is settled, with its own receivable;
// another term's receivable of the same installment is never taken in its place.
TEST_F(BxcontasTest, ASettlementActsOnlyOnRowsStillAsListedAndNamesTheOthers)
{
    shell::setDeletionPassword(kDeletionPasswordSetting, "LOCACOES");
    // The lease's next term: its own 2/12, due a month later, with its open receivable.
    addInstallment({{"conta", "000012"}, {"A1", "0007"}, {"PAR", "2/12"}, {"VC", day(33)}, {"A6", "Maria Souza"},
                    {"v1", "1000"}, {"v3", "1000"}, {"v4", "12"}});
    insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000004"}, {"D10", "0007"}, {"D4", "2/12"}, {"D3", day(33)},
                                    {"BX", "A"}, {"PARCELA", "000012"}});
    const auto copyB = [this](const char* what) {
        const QString w = what;
        if (w == "deletes 2/12" || w == "settles 2/12") {
            BXCONTAS b;   // the other copy's window
            b.load();
            b.marca(2);
            ASSERT_EQ(b.Grid1->textMatrix(2, col::Conta), "000011");
            if (w == "deletes 2/12") {
                dialogs().answerInput("LOCACOES");
                b.apagaRegistros();
            } else {
                b.baixaSelecionadas();
            }
        } else if (w == "re-opens the lease") {
            auto& lease = leaseWindow();
            openLease(lease, "7");
        } else if (w == "closes the lease") {
            auto& lease = leaseWindow();
            type(&lease, "A1", "7");
            for (int n = 0; n < 3; ++n) dialogs().answer(Answer::Yes);
            click(&lease, "Command3");
        }
    };
    struct Case {
        const char* copyB;
        QString said;
        int cashEntries;   // after both copies
        QStringList openAccounts;
    };
    const QString gone = "Nenhuma parcela foi baixada.\nParcela 2/12 (Ref. 0007) não existe mais; nada foi baixado para ela.";
    const std::vector<Case> cases{
        {"deletes 2/12", gone, 0, {"000002", "000004"}},
        {"re-opens the lease", gone, 0, {}},   // only the new term's receivables are open (checked below)
        {"settles 2/12", "Nenhuma parcela foi baixada.\nParcelas já pagas, não baixadas novamente: 2/12 (Ref. 0007).", 1,
         {"000002", "000004"}},
        {"closes the lease",
         "Nenhuma parcela foi baixada.\nParcela 2/12 (Ref. 0007) foi alterada por outro usuário; nada foi baixado para ela.",
         0, {}},   // the months left unpaid are owed no more
    };
    const QString folderFiles[] = {kFile, "Contas.Mdb", "Caixa.Mdb"};
    std::map<QString, QByteArray> start;
    for (const QString& f : folderFiles) {
        select(f, "SELECT 1");   // made, with its tables, before it is kept
        QFile in(file(f));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        start[f] = in.readAll();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copyB);
        for (const QString& f : folderFiles) {   // every case from the same files
            QFile out(file(f));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(start[f]);
        }
        auto& a = settlementWindow();
        a.marca(2);
        ASSERT_EQ(a.Grid1->textMatrix(2, col::Conta), "000011");
        copyB(c.copyB);
        dialogs().clear();
        click(&a, "Command5");
        EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma a baixa das locações selecionadas?", c.said}));
        EXPECT_EQ(finance::cash::entries().size(), size_t(c.cashEntries));
        EXPECT_TRUE(a.Command7->isEnabled());
        // The other term's 2/12 is still open; the list shows the rows as stored now.
        const auto open = column(select("Contas.Mdb", "SELECT CODIGO FROM CADA WHERE BX = 'A' AND CODIGO <= '000004' "
                                                      "ORDER BY CODIGO"), "CODIGO");
        EXPECT_EQ(open, c.openAccounts);
        const QStringList listed = gridColumn(*a.Grid1, col::Conta);
        EXPECT_EQ(listed.contains("000011"), QString(c.copyB) != "deletes 2/12" && QString(c.copyB) != "re-opens the lease");
        if (QString(c.copyB) == "settles 2/12") {
            EXPECT_EQ(a.Grid1->textMatrix(2, col::Paid), day(0));
        }
        a.close();
        if (forms().isLoaded("ABERTURA")) forms().get<ABERTURA>().close();
        settle();
    }
}

// A rent receivable settled in the accounts window is the month paid: settling its installment
// afterwards books nothing, so one payment is never credited twice.
TEST_F(BxcontasTest, AnInstallmentWhoseReceivableWasSettledInTheAccountsIsNotSettledAgain)
{
    exec("Contas.Mdb", "UPDATE CADA SET BX = 'F', PG = '01/12/2026', VP = '1000' WHERE CODIGO = '000002'");
    auto& a = settlementWindow();
    a.marca(1);
    ASSERT_EQ(a.Grid1->textMatrix(1, col::Conta), "000010");
    click(&a, "Command5");
    EXPECT_EQ(dialogs().texts().last(),
              "Nenhuma parcela foi baixada.\nParcelas já pagas, não baixadas novamente: 1/12 (Ref. 0007).");
    EXPECT_TRUE(finance::cash::entries().empty());
    EXPECT_EQ(installment("000010").text("DP"), "");
    EXPECT_EQ(account("000002").text("PG"), "01/12/2026");
    EXPECT_TRUE(a.Command7->isEnabled());
}

TEST_F(BxcontasTest, OfSeveralMarkedRowsThoseStillAsListedAreSettledAndTheOthersNamed)
{
    auto& a = settlementWindow();
    a.marca(1);
    a.marca(2);
    exec(kFile, "DELETE FROM ficha WHERE conta = '000011'");   // another copy deleted 2/12
    click(&a, "Command5");
    EXPECT_EQ(dialogs().texts().last(),
              "Operação realizada.\nParcela 2/12 (Ref. 0007) não existe mais; nada foi baixado para ela.");
    EXPECT_TRUE(a.Command7->isEnabled());
    EXPECT_EQ(account("000002").text("BX"), "F");
    EXPECT_EQ(account("000003").text("BX"), "A");
    ASSERT_EQ(finance::cash::entries().size(), 1u);
    EXPECT_EQ(gridColumn(*a.Grid1, col::Conta), QStringList{"000010"});
    EXPECT_EQ(gridColumn(*a.Grid1, col::Paid), QStringList{day(0)});
    EXPECT_EQ(a.T1->text(), "1.000,00");
}

TEST_F(BxcontasTest, ADeletionLeavesRowsAnotherCopyChangedAndNamesThem)
{
    shell::setDeletionPassword(kDeletionPasswordSetting, "LOCACOES");
    auto& a = settlementWindow();
    a.marca(2);
    exec(kFile, "UPDATE ficha SET DP = '01/01/2025', VP = '950,00' WHERE conta = '000011'");   // settled meanwhile
    dialogs().answerInput("LOCACOES");
    trigger(&a, "fere");
    EXPECT_EQ(dialogs().texts().last(),
              "Nenhuma parcela foi excluída.\nParcela 2/12 (Ref. 0007) foi alterada por outro usuário; não foi excluída.");
    EXPECT_EQ(rows(kFile, kTable), 2);
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 3);
}

// Amounts another tool wrote that no one can read stay listed; each total says it left them out,
// beside it and over no other box.
TEST_F(BxcontasTest, TheTotalsNameTheAmountsTheyCannotCount)
{
    addInstallment({{"A1", "0008"}, {"VC", day(-1)}, {"A6", "Rui"}, {"v1", "12,3x"}, {"v12", "1,2,3"}});
    addInstallment({{"A1", "0009"}, {"VC", day(-2)}, {"A6", "Eva"}, {"v1", "1,2,3"}, {"v12", "5"}});
    auto& w = settlementWindow();
    EXPECT_EQ(w.Grid1->rows(), 5);
    EXPECT_EQ(w.T1->text(), "2.000,50");
    EXPECT_EQ(w.T2->text(), "195,00");
    EXPECT_EQ(platform::ui::uncountedShown(w.T1), QString::fromUtf8("(2 valores ilegíveis não somados)"));
    EXPECT_EQ(platform::ui::uncountedShown(w.T2), QString::fromUtf8("(1 valor ilegível não somado)"));
    EXPECT_TRUE(notesStandClear({w.T1, w.T2}));

    // Only the readable rows listed: no note.
    type(&w, "A1", "7");
    click(&w, "Command3");
    EXPECT_EQ(w.T1->text(), "2.000,50");
    EXPECT_EQ(platform::ui::uncountedShown(w.T1), "");
    EXPECT_EQ(platform::ui::uncountedShown(w.T2), "");
}

TEST_F(BxcontasTest, ALongListReadsEachRowAsItIsFirstShownAndItsTotalsFromEveryRow)
{
    // Seventy more open installments, due after the fixture's two, each with its receivable:
    // more than the list reads when it opens.
    for (int i = 0; i < 70; ++i) {
        const QString n = QString::number(100 + i).rightJustified(6, '0');
        addInstallment({{"conta", n}, {"A1", "0007"}, {"PAR", QString("%1/70").arg(i + 1)}, {"VC", day(10 + i)},
                        {"A6", "Maria Souza"}, {"v1", "100"}, {"v3", "100"}, {"v12", "10"}});
        insertRow("Contas.Mdb", "CADA", {{"CODIGO", n}, {"D10", "0007"}, {"D4", QString("%1/70").arg(i + 1)},
                                        {"D3", day(10 + i)}, {"BX", "A"}, {"PARCELA", n}});
    }
    auto& w = settlementWindow();
    ASSERT_EQ(w.Grid1->rows(), 73);
    EXPECT_EQ(w.T1->text(), "9.000,50");
    EXPECT_EQ(w.T2->text(), "890,00");

    // Another copy deletes 64/70 and changes the net rent of 65/70 before the list shows them:
    // each shows as stored when it first shows.
    exec(kFile, "DELETE FROM ficha WHERE conta = '000163'");
    exec(kFile, "UPDATE ficha SET v3 = '120' WHERE conta = '000164'");
    EXPECT_EQ(w.Grid1->textMatrix(66, col::Conta), "000163");
    EXPECT_EQ(w.Grid1->textMatrix(66, col::Par), "");
    EXPECT_EQ(w.Grid1->textMatrix(67, col::Par), "65/70");
    EXPECT_EQ(w.Grid1->textMatrix(67, col::Net), "120,00");
    EXPECT_EQ(w.Grid1->textMatrix(72, col::Par), "70/70");

    // Settled as it was shown; the row that was gone is named, not left out unsaid.
    w.marca(66);
    w.marca(67);
    dialogs().answer(Answer::Yes);
    click(&w, "Command5");
    EXPECT_EQ(dialogs().texts().last(),
              QString::fromUtf8("Operação realizada.\nParcela nº 000163 não existe mais; nada foi baixado para ela."));
    EXPECT_EQ(installment("000164").text("VP"), "120,00");
    EXPECT_EQ(account("000164").text("BX"), "F");
    EXPECT_EQ(gridColumn(*w.Grid1, col::Paid).count(day(0)), 1);
}
