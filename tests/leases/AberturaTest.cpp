// The lease window: loading, "< Busca", opening with its checks, re-opening over paid
// installments, renewal, closing, the end-date change and deletion, each write whole or not at all.
#include "AmountCases.h"
#include "FaultHelper.h"
#include "LeaseFixture.h"

#include "leases/LeaseRules.h"
#include "properties/rental/CDIMOLOCA.h"
#include "platform/BrDate.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"
#include "platform/Clock.h"

#include <QPushButton>
#include <QTest>

using namespace leases;
using platform::ui::Answer;

namespace {

const QString kRegistered = QStringLiteral("Operação registrada com sucesso.");

} // namespace

using AberturaTest = LeaseFixture;

TEST_F(AberturaTest, LoadingListsTheOpenLeasesOffersThePropertiesNotLeasedAndTheNextNumber)
{
    addLeaseProperty("0001", {{"Q37", "LOCADO"}});
    addLeaseProperty("0002", {{"Q37", "VENDIDO"}});
    addLeaseProperty("0003", {{"Q37", ""}});
    addInstallment({{"conta", "000042"}, {"A1", "0001"}, {"A6", "Maria"}, {"A3", "14/03/2021"}});
    addInstallment({{"conta", "000043"}, {"A1", "0009"}, {"A6", "Fechada"}, {"TP", "ENCERRADO"}});

    auto& w = leaseWindow();
    EXPECT_EQ(w.value("conta"), "000044");
    EXPECT_EQ(w.A1->items(), (QStringList{"0002", "0003"}));
    EXPECT_EQ(listedColumn(&w, 0), QStringList{"0001"});
    EXPECT_EQ(w.Grid1->rows(), 1);
    // Both lists show every column, the lease's end included, at the window's own size.
    EXPECT_TRUE(columnsFit(w.Grid1));
    EXPECT_TRUE(columnsFit(w.Grid2));
    EXPECT_EQ(w.value("V6"), "0");
    EXPECT_EQ(text(&w, "A2"), "");

    click(&w, "Command6");
    EXPECT_EQ(listedColumn(&w, 0), QStringList{"0009"});
    // A click on a row of the list puts its code into NR.REF. and loads nothing.
    w.SSTab1->setCurrentIndex(1);
    QTest::mouseClick(w.Grid2->viewport(), Qt::LeftButton, {},
                      w.Grid2->visualRect(w.Grid2->model()->index(0, 2)).center());
    EXPECT_EQ(w.A1->currentText(), "0009");
    EXPECT_EQ(w.value("A6"), "");
}

TEST_F(AberturaTest, TheDueDayBoxesKeepTheirColourWhileEveryOtherFieldTurnsYellow)
{
    using platform::ui::backColor;
    using platform::ui::vbColor;
    auto& w = leaseWindow();
    for (const char* name : {"A9", "V11"}) {
        const QColor before = backColor(w.findChild<QWidget*>(name));
        focus(&w, name);
        EXPECT_EQ(backColor(w.findChild<QWidget*>(name)), before) << name;
    }
    focus(&w, "A2");
    EXPECT_EQ(backColor(w.findChild<QWidget*>("A2")), vbColor(0xC0FFFF));
}

TEST_F(AberturaTest, BuscaLoadsTheTermsFromTheRegisterAndTheLastStoredInstallment)
{
    addLeaseProperty("0012");
    addInstallment({{"A1", "0012"}, {"A2", "01/01/2019"}, {"A3", "31/12/2019"}, {"A5", "RECIBO"}, {"VC", "10/01/2019"},
                    {"PAR", "1/2"}, {"v1", "1080"}, {"v3", "900"}, {"v4", "2"}, {"v6", "1"}, {"A6", "Maria Souza"}});
    addInstallment({{"A1", "0012"}, {"A2", "01/01/2019"}, {"A3", "31/12/2019"}, {"A5", "DEPOSITO"}, {"VC", "10/2/2019"},
                    {"PAR", "2/2"}, {"v1", "1000"}, {"v3", "900"}, {"v4", "2"}, {"v6", "1"}, {"TP", "ENCERRADO"},
                    {"DP", "10/02/2019"}, {"VP", "1.000,00"}});
    auto& w = leaseWindow();
    load(w, "12");
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
    EXPECT_EQ(w.A1->currentText(), "0012");
    // From the register: names, due and transfer days, term.
    EXPECT_EQ(w.value("A6"), "Maria Souza");
    EXPECT_EQ(w.value("A11"), "José Dono");
    EXPECT_EQ(w.value("A9"), "10");
    EXPECT_EQ(w.value("V11"), "15");
    EXPECT_EQ(w.value("A10"), "12");
    EXPECT_EQ(w.value("F1"), "Fiador Um");
    // From the last stored installment: dates, amounts, counts, billing form.
    EXPECT_EQ(w.value("A2"), "01/01/2019");
    EXPECT_EQ(w.value("A5"), "DEPOSITO");
    EXPECT_EQ(w.value("V3"), "900");
    EXPECT_EQ(w.value("V4"), "2");
    EXPECT_EQ(w.value("V6"), "1");
    // The revenue: net rent times the register's percentage, whatever was stored.
    EXPECT_EQ(w.value("V12"), "90,00");
    EXPECT_EQ(gridColumn(*w.Grid1, 0), (QStringList{"10/01/2019", "10/2/2019"}));
    EXPECT_EQ(gridColumn(*w.Grid1, 2), (QStringList{"1.080,00", "1.000,00"}));
    EXPECT_EQ(gridColumn(*w.Grid1, 6), (QStringList{"", "1.000,00"}));
    EXPECT_TRUE(hasFocus(&w, "A2"));

    // A property without tenant and owner in the register: both notices, nothing stops.
    addProperty("0013", {{"Q33", "100"}});
    load(w, "13");
    EXPECT_EQ(dialogs().texts(),
              (QStringList{"Cadastre os dados do locatário no cadastro do imóvel antes de continuar.",
                           "Cadastre os dados do proprietário no cadastro do imóvel antes de continuar."}));
    EXPECT_EQ(w.Grid1->rows(), 1);
    EXPECT_EQ(w.value("V12"), "0,00");
}

TEST_F(AberturaTest, OpeningWritesEachInstallmentWithItsReceivableAndMarksThePropertyLeased)
{
    addLeaseProperty("0007");
    addInstallment({{"conta", "000041"}, {"A1", "0099"}});
    auto& w = leaseWindow();
    load(w, "7");
    clear(&w, "V6");
    type(&w, "V6", "3");
    openLease(w, "7");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma abertura de locação?", kRegistered}));

    const auto rows = installments("0007");
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows.front().text("conta"), "000042");
    EXPECT_EQ(rows.back().text("conta"), "000053");
    EXPECT_EQ(column(rows, "VC").mid(0, 3), (QStringList{"10/03/2020", "10/4/2020", "10/5/2020"}));
    EXPECT_EQ(column(rows, "v1").mid(2, 2), (QStringList{"1080", "1000"}));
    EXPECT_EQ(rows[0].text("A5"), "BOLETO");
    EXPECT_EQ(rows[0].text("x1"), "Fiador Um");
    EXPECT_EQ(rows[0].text("v3"), "950,00");

    const auto accounts = receivables("0007");
    ASSERT_EQ(accounts.size(), 12u);
    EXPECT_EQ(column(accounts, "D4"), column(rows, "PAR"));
    EXPECT_EQ(column(accounts, "D3"), column(rows, "VC"));
    EXPECT_EQ(accounts[0].text("CODIGO"), "000001");
    EXPECT_EQ(accounts[0].text("D1"), "Receber");
    EXPECT_EQ(accounts[0].text("D5"), "950,00");
    EXPECT_EQ(accounts[0].text("D6"), "Locação - Ref.: 0007 - APARTAMENTO");
    EXPECT_EQ(accounts[0].text("BX"), "A");
    EXPECT_EQ(situation("0007"), "LOCADO");

    EXPECT_EQ(w.Grid1->rows(), 13);
    EXPECT_EQ(w.value("conta"), "000054");
}

// The fault: "1.500" typed as the rent became 1,50 in every installment.
TEST_F(AberturaTest, TheRentIsReadOneWayTypedOrPastedAndTheRestIsRefused)
{
    // No discount: the small rents of the table would otherwise leave a negative net rent.
    addLeaseProperty("0007", {{"Q31", "0,00"}});
    for (const auto& c : amounts::cases(false)) {
        exec(kFile, "DELETE FROM ficha");
        exec("Contas.Mdb", "DELETE FROM CADA");
        exec("IMO2.Mdb", "UPDATE IMO SET Q37 = 'LIVRE'");
        auto& w = leaseWindow();
        load(w, "7");
        clear(&w, "A5");
        type(&w, "A5", "BOLETO");
        amounts::enter(control(&w, "V1"), c);
        focus(&w, "A5");
        dialogs().clear();
        click(&w, "SSCommand1");
        const auto rows = installments("0007");
        if (!c.cents) {
            EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal("VLR.BRUTO")}) << c.what();
            EXPECT_TRUE(rows.empty()) << c.what();
            EXPECT_EQ(situation("0007"), "LIVRE") << c.what();
            EXPECT_EQ(text(&w, "V1"), c.text) << c.what();
            EXPECT_TRUE(hasFocus(&w, "V1")) << c.what();
        } else {
            ASSERT_EQ(rows.size(), 12u) << c.what() << " said " << dialogs().texts().join(" | ").toStdString();
            EXPECT_EQ(amounts::worth(rows.back().text("v1")), c.cents)
                << c.what() << " stored as " << rows.back().text("v1").toStdString();
        }
        w.close();
        settle();
    }
}

TEST_F(AberturaTest, EachCheckRefusesWithItsNoticeAndWritesNothing)
{
    addLeaseProperty("0007");
    struct Case {
        const char* field;
        const char* typed;
        QString notice;
        const char* focus;
    };
    const Case cases[] = {
        {"A9", "", kNoDueDay, "A9"},
        {"V11", "", kNoTransferDay, "V11"},
        {"A5", "", kNoBillingForm, "A5"},
        {"V4", "000", kNoInstallments, "V4"},
    };
    for (const Case& c : cases) {
        auto& w = leaseWindow();
        load(w, "7");
        type(&w, "A5", "BOLETO");
        clear(&w, c.field);
        type(&w, c.field, c.typed);
        dialogs().clear();
        click(&w, "SSCommand1");
        EXPECT_EQ(dialogs().texts(), QStringList{c.notice}) << c.field;
        EXPECT_TRUE(hasFocus(&w, c.focus)) << c.field;
        w.close();
        settle();
    }
    EXPECT_EQ(rows(kFile, kTable), 0);
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 0);
    EXPECT_EQ(situation("0007"), "LIVRE");
}

TEST_F(AberturaTest, OpeningAgainOverPaidInstallmentsAsksFirst)
{
    addLeaseProperty("0007");
    auto& w = leaseWindow();
    openLease(w, "7");
    exec(kFile, "UPDATE ficha SET DP = '10/03/2020', VP = '950,00' WHERE PAR IN ('1/12', '2/12')");
    exec("Contas.Mdb", "UPDATE CADA SET BX = 'F', PG = '10/03/2020' WHERE D4 IN ('1/12', '2/12')");
    const auto before = column(installments("0007"), "conta");

    dialogs().clear();
    dialogs().answer(Answer::Yes);
    dialogs().answer(Answer::No);
    openLease(w, "7");
    EXPECT_EQ(dialogs().texts().value(1), paidInstallmentsQuestion(2));
    EXPECT_EQ(column(installments("0007"), "conta"), before);

    dialogs().clear();
    openLease(w, "7");
    const auto after = installments("0007");
    ASSERT_EQ(after.size(), 12u);
    EXPECT_EQ(after.front().text("DP"), "");
    EXPECT_FALSE(before.contains(after.front().text("conta")));
    // The earlier receivables still open go with their rows, so no month is owed twice; the
    // settled ones stay.
    EXPECT_EQ(receivables("0007").size(), 14u);
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'A'"), 12);
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'F'"), 2);
}

// Another copy changes the lease after this window loaded it: an opening or a renewal writes
// nothing, says why and shows the rows as stored now; a second try writes.
TEST_F(AberturaTest, AnOpeningOrRenewalActsOnlyOnTheLeaseAsLoaded)
{
    addLeaseProperty("0007");
    auto& w = leaseWindow();
    openLease(w, "7");
    struct Case {
        const char* what;
        const char* sql;
        bool renewal;
        QString line;
    };
    const std::vector<Case> cases{
        {"settled meanwhile", "UPDATE ficha SET DP = '10/03/2020', VP = '950,00' WHERE PAR = '1/12'", false,
         "Parcela 1/12 (Ref. 0007) foi alterada por outro usuário."},
        {"deleted meanwhile", "DELETE FROM ficha WHERE PAR = '12/12'", true,
         "Parcela 12/12 (Ref. 0007) não existe mais."},
        {"renewed meanwhile", "INSERT INTO ficha (conta, A1, PAR, TP, DP, VP) VALUES ('000900', '0007', '1/12', 'LOCA', '', '')",
         true, "1 parcela foi incluída por outro usuário."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        load(w, "7");
        exec(kFile, c.sql);
        const auto before = column(installments("0007"), "conta");
        const int accounts = rows("Contas.Mdb", "CADA");
        dialogs().clear();
        if (c.renewal) click(&w, "Command2");
        else click(&w, "SSCommand1");
        EXPECT_EQ(dialogs().texts().last(),
                  "A locação da Ref. 0007 mudou depois de carregada nesta janela; nada foi gravado.\n" + c.line);
        EXPECT_EQ(column(installments("0007"), "conta"), before);
        EXPECT_EQ(rows("Contas.Mdb", "CADA"), accounts);
        EXPECT_EQ(w.Grid1->rows() - 1, int(before.size()));   // shown as stored now
    }
    // Now as loaded: the renewal writes.
    dialogs().clear();
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts().last(), kRegistered);
}

// The issue of a tenant's later due day: the receivable altered in the accounts is still its
// installment's, so opening the lease again takes it away with the installment, and deleting the
// lease with the rest.
TEST_F(AberturaTest, AReceivableAlteredInTheAccountsGoesWithItsInstallment)
{
    addLeaseProperty("0007");
    auto& w = leaseWindow();
    openLease(w, "7");
    exec("Contas.Mdb", "UPDATE CADA SET D3 = '20/03/2020', D5 = '900,00' WHERE D4 = '1/12'");
    openLease(w, "7");
    EXPECT_EQ(receivables("0007").size(), 12u);
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "D3 = '20/03/2020'"), 0);
    // Each receivable is linked to one of the rows now stored.
    EXPECT_EQ(column(select("Contas.Mdb", "SELECT PARCELA FROM CADA ORDER BY CAST(PARCELA AS INTEGER)"), "PARCELA"),
              column(installments("0007"), "conta"));
}

// Two copies on one folder: this one loads the lease; another re-opens it and settles its first
// new installment. Deleting here then writes nothing and names the change (no settled month loses
// its receivable); so do closing and the end-date change after another settlement each. The
// lease as shown now is deleted whole, its cash entries kept.
TEST_F(AberturaTest, DeletingClosingOrChangingTheEndDateActsOnlyOnTheLeaseAsLoaded)
{
    addLeaseProperty("0007");
    auto& w = leaseWindow();
    openLease(w, "7");
    load(w, "7");
    ASSERT_EQ(fault::run({"act", folder(), "lease-reopen", "0007"}).exitCode, 0);
    ASSERT_EQ(fault::run({"act", folder(), "lease-settle", "0007", "1/12"}).exitCode, 0);
    ASSERT_EQ(rows(kFile, kTable, "DP <> ''"), 1);

    const QString refused = "A locação da Ref. 0007 mudou depois de carregada nesta janela; nada foi gravado.\n";
    dialogs().clear();
    click(&w, "SSCommand5");
    ASSERT_EQ(dialogs().texts().size(), 2);
    EXPECT_TRUE(dialogs().texts()[1].startsWith(refused + "Parcela 1/12 (Ref. 0007) não existe mais.\n"));
    EXPECT_TRUE(dialogs().texts()[1].endsWith("\n12 parcelas foram incluídas por outro usuário."));
    EXPECT_EQ(installments("0007").size(), 12u);
    EXPECT_EQ(receivables("0007").size(), 12u);
    EXPECT_EQ(rows("Contas.Mdb", "CADA", "BX = 'F'"), 1);
    EXPECT_EQ(situation("0007"), "LOCADO");
    EXPECT_EQ(gridColumn(*w.Grid1, 5).count(platform::formatBrDate(platform::today())), 1);   // as stored now

    struct Case {
        const char* button;
        const char* settles;
        QStringList asked;
    };
    // Closing asks about the ten months left unpaid (two are paid now) and about the property.
    const Case cases[] = {
        {"Command3", "2/12",
         {"Confirma encerramento do contrato nr.: 0007", unpaidOnClosingQuestion(10, platform::Cents(950000)),
          "Marcar o imóvel 0007 como LIVRE?"}},
        {"Command7", "3/12", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const auto stored = installments("0007");
        ASSERT_EQ(fault::run({"act", folder(), "lease-settle", "0007", c.settles}).exitCode, 0);
        clear(&w, "A3");
        type(&w, "A3", "30062030");
        dialogs().clear();
        for (int n = 0; n < c.asked.size(); ++n) dialogs().answer(Answer::Yes);
        click(&w, c.button);
        EXPECT_EQ(dialogs().texts(), c.asked + QStringList{refused + "Parcela " + c.settles +
                                                           " (Ref. 0007) foi alterada por outro usuário."});
        EXPECT_EQ(column(installments("0007"), "TP"), QStringList(12, "LOCA"));
        EXPECT_EQ(column(installments("0007"), "A3"), column(stored, "A3"));
    }

    dialogs().clear();
    dialogs().answer(Answer::Yes);
    dialogs().answer(Answer::Yes);
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts().value(1), paidDeletionQuestion(3, false));
    EXPECT_EQ(dialogs().texts().last(), "Operação realizada com sucesso.");
    EXPECT_TRUE(installments("0007").empty());
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 0);
    EXPECT_EQ(rows("Caixa.Mdb", "Cada"), 3);
}

TEST_F(AberturaTest, AnOpeningThatFailsMidwayLeavesEveryFileAsItWas)
{
    addLeaseProperty("0007");
    addInstallment({{"A1", "0007"}, {"PAR", "1/1"}, {"VC", "10/01/2019"}, {"v4", "12"}});
    auto& w = leaseWindow();
    exec("Contas.Mdb", "CREATE TRIGGER falha BEFORE INSERT ON CADA WHEN NEW.D4 = '5/12' "
                       "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    openLease(w, "7");
    ASSERT_FALSE(dialogs().texts().isEmpty());
    EXPECT_TRUE(dialogs().texts().last().startsWith("Operação não realizada.")) << dialogs().texts().last().toStdString();
    EXPECT_EQ(column(installments("0007"), "PAR"), QStringList{"1/1"});
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 0);
    EXPECT_EQ(situation("0007"), "LIVRE");
}

TEST_F(AberturaTest, RenewalAddsATermOnceAndKeepsTheEarlierOne)
{
    addLeaseProperty("0007");
    auto& w = leaseWindow();
    openLease(w, "7");
    exec(kFile, "UPDATE ficha SET DP = '10/03/2020' WHERE PAR = '1/12'");
    load(w, "7");   // the window renews the lease as it now stands, its first rent paid
    clear(&w, "A2");
    type(&w, "A2", "15032021");
    clear(&w, "A3");
    type(&w, "A3", "14032022");
    dialogs().clear();
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Digite a nova data inicial e final da locação e clique em SIM.",
                                              "Confirma RENOVAÇÃO de locação?", kRegistered}));
    const auto rows = installments("0007");
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(column(rows, "PAR").count("1/12"), 2);
    EXPECT_EQ(rows[0].text("DP"), "10/03/2020");
    EXPECT_EQ(rows[12].text("VC"), "10/03/2021");
    EXPECT_EQ(rows[12].text("A2"), "15/03/2021");
    EXPECT_EQ(receivables("0007").size(), 24u);
    EXPECT_EQ(w.Grid1->rows(), 25);
    EXPECT_FALSE(w.Command2->isEnabled());
    // ">Ver Abertos" lists the renewed lease once, with its current term.
    click(&w, "Command1");
    EXPECT_EQ(listedColumn(&w, 0), QStringList{"0007"});
    EXPECT_EQ(listedColumn(&w, 4), QStringList{"14/03/2022"});

    // Closed and shown again, the window renews again; without a code it says what to do.
    w.close();
    settle();
    auto& again = leaseWindow();
    EXPECT_TRUE(again.Command2->isEnabled());
    dialogs().clear();
    click(&again, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{"Busque a locação para depois renovar."});
}

// The fault: FIM LOCAÇÃO emptied, or typed as 31/02/2027, silently became today's date, and
// "< Altera" then wrote it into every installment, before the lease's start, saying "Data final
// alterada."; opening and renewal read the same box. A wrong or early end is refused by name.
TEST_F(AberturaTest, AWrongOrEarlyEndDateIsRefusedAndNeverBecomesToday)
{
    const QString wrong = "FIM LOCAÇÃO: Data inválida. Digite a data como dd/mm/aaaa.";
    const QString early = "FIM LOCAÇÃO: A data final não pode ser anterior à data inicial.";
    const QDate runDay = platform::today();
    platform::setToday(QDate(2026, 12, 18));
    addLeaseProperty("0007", {{"Q207", "01/01/2027"}, {"Q208", "31/12/2027"}});
    addInstallment({{"A1", "0007"}, {"A2", "01/01/2027"}, {"A3", "31/12/2027"}});
    auto& w = leaseWindow();
    load(w, "7");
    ASSERT_EQ(text(&w, "A2"), "01012027");

    // Left empty it stays empty; typed wrong it is refused, kept, and keeps the focus.
    clear(&w, "A3");
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(text(&w, "A3"), "");
    dialogs().clear();
    type(&w, "A3", "31022027");
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(text(&w, "A3"), "31022027");
    EXPECT_TRUE(hasFocus(&w, "A3"));
    EXPECT_EQ(dialogs().texts(), QStringList{wrong});

    // "< Altera" writes nothing that is not a right end date after the start.
    struct Case { QString typed, said; };
    for (const Case& c : std::vector<Case>{{"", wrong}, {"31022027", wrong}, {"18122026", early}}) {
        clear(&w, "A3");
        type(&w, "A3", c.typed);
        dialogs().clear();
        click(&w, "Command7");
        EXPECT_EQ(dialogs().texts().last(), c.said) << c.typed.toStdString();
        EXPECT_FALSE(dialogs().texts().contains("Data final alterada.")) << c.typed.toStdString();
        EXPECT_EQ(column(installments("0007"), "A3"), QStringList{"31/12/2027"}) << c.typed.toStdString();
    }
    // Opening refuses an early end too, before any question.
    dialogs().clear();
    clear(&w, "A5");
    type(&w, "A5", "BOLETO");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{early});
    EXPECT_EQ(column(installments("0007"), "A3"), QStringList{"31/12/2027"});

    clear(&w, "A3");
    type(&w, "A3", "30062028");
    dialogs().clear();
    click(&w, "Command7");
    EXPECT_EQ(dialogs().texts(), QStringList{"Data final alterada."});
    EXPECT_EQ(column(installments("0007"), "A3"), QStringList{"30/06/2028"});
    platform::setToday(runDay);
}

TEST_F(AberturaTest, ClosingAndChangingTheEndDateReachEveryRowOfTheProperty)
{
    addLeaseProperty("0007");
    addInstallment({{"A1", "0007"}, {"A3", "01/01/2020"}, {"DP", "01/01/2020"}, {"VP", "1"}});
    addInstallment({{"A1", "0007"}, {"A3", "01/01/2021"}});
    addInstallment({{"A1", "0008"}, {"A3", "01/01/2021"}});
    auto& w = leaseWindow();

    // An empty code changes nothing.
    click(&w, "Command7");
    click(&w, "Command3");
    EXPECT_TRUE(dialogs().texts().isEmpty());

    type(&w, "A1", "7");
    clear(&w, "A3");
    type(&w, "A3", "30062022");
    click(&w, "Command7");
    EXPECT_EQ(dialogs().texts(), QStringList{"Data final alterada."});
    EXPECT_EQ(column(installments("0007"), "A3"), (QStringList{"30/06/2022", "30/06/2022"}));
    EXPECT_EQ(column(installments("0008"), "A3"), QStringList{"01/01/2021"});

    dialogs().clear();
    type(&w, "A1", "7");
    exec("IMO2.Mdb", "UPDATE IMO SET Q37 = 'LOCADO' WHERE CODIGO = '0007'");
    dialogs().answer(Answer::Yes);
    dialogs().answer(Answer::No);
    click(&w, "Command3");
    // No receivable is owed: only the property is asked about, and kept as it is.
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma encerramento do contrato nr.: 0007",
                                              "Marcar o imóvel 0007 como LIVRE?"}));
    EXPECT_EQ(column(installments("0007"), "TP"), (QStringList{"ENCERRADO", "ENCERRADO"}));
    EXPECT_EQ(column(installments("0008"), "TP"), QStringList{"LOCA"});
    EXPECT_EQ(situation("0007"), "LOCADO");
    // Cleared, and the lease list shows every stored lease.
    EXPECT_EQ(w.A1->currentText(), "");
    EXPECT_EQ(w.value("A2"), platform::formatBrDate(platform::today()));
    EXPECT_EQ(listedColumn(&w, 0), (QStringList{"0007", "0008"}));
    click(&w, "Command6");
    EXPECT_EQ(listedColumn(&w, 0), QStringList{"0007"});
}

TEST_F(AberturaTest, DeletingALeaseRemovesItsRowsAndEveryAccountOfThePropertyAndFreesIt)
{
    addLeaseProperty("0007", {{"Q37", "LOCADO"}});
    addInstallment({{"A1", "0007"}, {"TP", "ENCERRADO"}, {"DP", "01/01/2020"}});
    addInstallment({{"A1", "0007"}});
    addInstallment({{"A1", "0008"}});
    insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000001"}, {"D10", "0007"}, {"D4", "1/12"}, {"BX", "F"}});
    insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000002"}, {"D10", "0007"}, {"D1", "Pagar"}, {"BX", "A"}});
    insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000003"}, {"D10", ""}, {"BX", "A"}});
    insertRow("Caixa.Mdb", "Cada", {{"codigo", "0000001"}, {"A2", "Crédito"}, {"A5", "950,00"}});
    auto& w = leaseWindow();

    // No leaves everything; an empty code deletes nothing, not even the accounts without reference.
    dialogs().answer(Answer::No);
    type(&w, "A1", "7");
    click(&w, "SSCommand5");
    EXPECT_EQ(installments("0007").size(), 2u);
    clear(&w, "A1");
    click(&w, "SSCommand5");
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 3);

    // Its paid installment is named first: Não (the default) deletes nothing.
    dialogs().clear();
    type(&w, "A1", "7");
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma exclusão de todas as parcelas desta locação?",
                                              paidDeletionQuestion(1, false)}));
    EXPECT_EQ(dialogs().buttons().value(1), platform::ui::Buttons::NoYes);
    EXPECT_EQ(installments("0007").size(), 2u);
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 3);

    dialogs().clear();
    dialogs().answer(Answer::Yes);
    dialogs().answer(Answer::Yes);
    type(&w, "A1", "7");
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma exclusão de todas as parcelas desta locação?",
                                              paidDeletionQuestion(1, false), "Operação realizada com sucesso."}));
    EXPECT_TRUE(installments("0007").empty());
    EXPECT_EQ(installments("0008").size(), 1u);
    EXPECT_EQ(column(select("Contas.Mdb", "SELECT CODIGO FROM CADA"), "CODIGO"), QStringList{"000003"});
    EXPECT_EQ(situation("0007"), "LIVRE");
    EXPECT_EQ(rows("Caixa.Mdb", "Cada"), 1);
    EXPECT_EQ(listedColumn(&w, 0), QStringList{"0008"});

    // A second time nothing matches, and the window says so.
    dialogs().clear();
    type(&w, "A1", "7");
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts().last(), "Nenhuma parcela encontrada para a referência 0007.");
}

TEST_F(AberturaTest, ADeletionThatFailsMidwayLeavesEveryFileAsItWas)
{
    addLeaseProperty("0007", {{"Q37", "LOCADO"}});
    addInstallment({{"A1", "0007"}});
    insertRow("Contas.Mdb", "CADA", {{"CODIGO", "000001"}, {"D10", "0007"}, {"D4", "1/12"}});
    exec("IMO2.Mdb", "CREATE TRIGGER falha BEFORE UPDATE ON IMO BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    auto& w = leaseWindow();
    type(&w, "A1", "7");
    click(&w, "SSCommand5");
    EXPECT_TRUE(dialogs().texts().last().startsWith("Operação não realizada."));
    EXPECT_EQ(installments("0007").size(), 1u);
    EXPECT_EQ(receivables("0007").size(), 1u);
    EXPECT_EQ(situation("0007"), "LOCADO");
}

TEST_F(AberturaTest, ARenewalAClosingOrAnEndDateChangeThatFailsMidwayChangesNothing)
{
    addLeaseProperty("0007");
    auto& w = leaseWindow();
    openLease(w, "7");
    const auto before = installments("0007");
    struct Case {
        const char* what;
        const char* file;
        const char* trigger;
        const char* button;
    };
    const Case cases[] = {
        {"renewal", "Contas.Mdb", "BEFORE INSERT ON CADA WHEN NEW.D4 = '5/12'", "Command2"},
        {"closing", "LOCA.MDB", "BEFORE UPDATE ON ficha WHEN NEW.PAR = '5/12'", "Command3"},
        {"end date", "LOCA.MDB", "BEFORE UPDATE ON ficha WHEN NEW.PAR = '5/12'", "Command7"},
    };
    for (const Case& c : cases) {
        exec(c.file, QString("CREATE TRIGGER falha %1 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END").arg(c.trigger));
        load(w, "7");
        dialogs().clear();
        // Sim to each question: the renewal's two, the closing's three.
        const int questions = QString(c.button) == "Command2" ? 2 : QString(c.button) == "Command3" ? 3 : 0;
        for (int n = 0; n < questions; ++n) dialogs().answer(Answer::Yes);
        click(&w, c.button);
        ASSERT_FALSE(dialogs().texts().isEmpty()) << c.what;
        EXPECT_TRUE(dialogs().texts().last().startsWith("Operação não realizada.")) << c.what;
        const auto after = installments("0007");
        EXPECT_EQ(after.size(), before.size()) << c.what;
        EXPECT_EQ(column(after, "TP"), column(before, "TP")) << c.what;
        EXPECT_EQ(column(after, "A3"), column(before, "A3")) << c.what;
        EXPECT_EQ(receivables("0007").size(), 12u) << c.what;
        exec(c.file, "DROP TRIGGER falha");
    }
}

TEST_F(AberturaTest, ARentTypedInTheRegisterAndLeftByAClickBecomesTheLeasesReceivables)
{
    using platform::ui::setFieldValue;
    auto& reg = forms().show<properties::CDIMOLOCA>();
    settle();
    ASSERT_EQ(text(&reg, "Q1"), "0001");
    type(&reg, "Q3", "CASA");
    focus(&reg, "Q4");   // composes the nickname
    const std::map<QString, QString> terms{{"Q24", "10"}, {"Q123", "15"}, {"L1", "Maria Souza"}, {"Q91", "José Dono"}};
    for (const auto& [name, v] : terms) setFieldValue(control(&reg, name), v);
    // The gross rent typed, then a click on the description: the net rent and the transfer follow.
    type(&reg, "Q29", "1500");
    QTest::mouseClick(reg.findChild<QWidget*>("Q39"), Qt::LeftButton);
    settle();
    EXPECT_EQ(text(&reg, "Q33"), "1500");
    click(&reg, "SSCommand1");
    ASSERT_EQ(dialogs().texts(), QStringList{"Operação realizada com sucesso."});
    const auto stored = select("IMO2.Mdb", "SELECT Q29, Q33, Q116 FROM IMO WHERE CODIGO = '0001'");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].text("Q33"), "1500");
    EXPECT_EQ(stored[0].text("Q116"), "1500");
    reg.close();
    settle();

    dialogs().clear();
    auto& w = leaseWindow();
    openLease(w, "1");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma abertura de locação?", kRegistered}));
    const auto accounts = receivables("0001");
    ASSERT_EQ(accounts.size(), 12u);
    for (const auto& a : accounts) EXPECT_EQ(a.text("D5"), "1500") << a.text("D4").toStdString();
}

TEST_F(AberturaTest, TheNetRentAndTheRevenueFollowTheGrossRent)
{
    addLeaseProperty("0007");   // 1.000,00 less 50,00 at 10%
    auto& w = leaseWindow();
    load(w, "7");
    EXPECT_EQ(w.value("V3"), "950,00");   // as stored
    EXPECT_EQ(w.value("V12"), "95,00");
    clear(&w, "V1");
    type(&w, "V1", "1200,55");
    EXPECT_EQ(w.value("V3"), "1150,55");
    EXPECT_EQ(w.value("V12"), "115,06");   // 115,055: half away from zero
    clear(&w, "A5");
    type(&w, "A5", "BOLETO");
    click(&w, "SSCommand1");
    const auto rows = installments("0007");
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0].text("v1"), "1200,55");
    EXPECT_EQ(rows[0].text("v3"), "1150,55");
    EXPECT_EQ(rows[0].text("v12"), "115,06");
    EXPECT_EQ(receivables("0007").at(0).text("D5"), "1150,55");
}

// The lease window takes the net rent, the revenue and the transfer from the rental register and
// works them out again from its own inputs as they finally stand: shown, and stored in every
// installment and receivable, however the last box was left.
TEST_F(AberturaTest, TheNetRentRevenueAndTransferFollowEveryEditOfThePropertyLoaded)
{
    struct Case {
        const char* what;
        std::vector<Edit> edits;
        qint64 net, revenue, transfer;   // in cents
    };
    const std::vector<Case> cases = {
        {"as the register has them", {}, 120050, 12005, 108045},
        {"the gross rent raised", {{"V1", "1300"}}, 125000, 12500, 112500},
        {"no discount", {{"V2", "0"}}, 125050, 12505, 112545},
        {"the discount emptied", {{"V2", ""}}, 125050, 12505, 112545},
        {"a discount equal to the rent", {{"V2", "1.250,50"}}, 0, 0, 0},
        {"the rent edited back", {{"V1", "1300"}, {"V1", "1.250,50"}}, 120050, 12005, 108045},
        {"a revenue typed", {{"V12", "100"}}, 120050, 10000, 110050},
        {"a revenue typed, then the rent", {{"V12", "100"}, {"V1", "1300"}}, 125000, 12500, 112500},
        {"a transfer typed", {{"V10", "1000"}}, 120050, 12005, 100000},
    };
    auto& w = leaseWindow();
    const Page page = [](const QString&) { return QString("V13"); };
    for (const Leave how : {Leave::Tab, Leave::Click, Leave::Save}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + leaving(how));
            for (const char* table : {"IMO2.Mdb|IMO", "LOCA.MDB|ficha", "Contas.Mdb|CADA"}) {
                const QStringList t = QString(table).split('|');
                if (rows(t[0], t[1]) > 0) exec(t[0], "DELETE FROM " + t[1]);
            }
            // Bruto 1.250,50, desconto 50,00, líquido 1.200,50 at 10 %: 120,05 and 1.080,45.
            addLeaseProperty("0007", {{"Q29", "1.250,50"}, {"Q31", "50,00"}, {"Q33", "1200,5"}, {"Q210", "120,05"},
                                      {"Q116", "1080,45"}, {"Q200", "10"}});
            load(w, "7");
            clear(&w, "A5");
            type(&w, "A5", "BOLETO");
            edit(&w, c.edits, how, page);
            dialogs().clear();
            click(&w, "SSCommand1");
            ASSERT_EQ(dialogs().texts(), (QStringList{"Confirma abertura de locação?", kRegistered}));
            const std::pair<const char*, qint64> shown[] = {{"V3", c.net}, {"V12", c.revenue}, {"V10", c.transfer}};
            for (const auto& [box, cents] : shown)
                EXPECT_EQ(amounts::worth(w.value(box)), cents) << box << " shows " << w.value(box).toStdString();
            const auto written = installments("0007");
            ASSERT_EQ(written.size(), 12u);
            for (const auto& r : written) {
                EXPECT_EQ(amounts::worth(r.text("v3")), c.net) << r.text("PAR").toStdString();
                EXPECT_EQ(amounts::worth(r.text("v12")), c.revenue) << r.text("PAR").toStdString();
                EXPECT_EQ(amounts::worth(r.text("v10")), c.transfer) << r.text("PAR").toStdString();
            }
            EXPECT_EQ(amounts::worth(receivables("0007").at(0).text("D5")), c.net);
        }
    }
}

// A net rent that comes out negative is refused by its name before the question, and the
// amounts typed stay.
TEST_F(AberturaTest, ANegativeNetRentIsRefusedBeforeTheQuestion)
{
    addLeaseProperty("0007");
    auto& w = leaseWindow();
    load(w, "7");
    clear(&w, "A5");
    type(&w, "A5", "BOLETO");
    clear(&w, "V2");
    type(&w, "V2", "1200");
    dialogs().clear();
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"VLR.LIQUIDO: O valor não pode ser negativo."});
    EXPECT_TRUE(hasFocus(&w, "V3"));
    EXPECT_EQ(w.value("V2"), "1200");
    EXPECT_TRUE(installments("0007").empty());
}
