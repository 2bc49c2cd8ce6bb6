// The account entry window, driven as a person would.
#include "AccountsTestUtil.h"
#include "AmountCases.h"

#include "finance/accounts/BUSCON.h"
#include "finance/accounts/Contas.h"
#include "finance/accounts/c2.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Uncounted.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QImage>

using namespace accountstest;
using finance::Contas;
using platform::ui::Answer;

namespace {

// Drives the account entry window through typing, keys and clicks, then compares what the user
// sees (boxes, day list, dialogs, focus) with the rows stored in Contas.Mdb and the cash book. A
// test usually plants rows, opens the window, runs a command and reads back both sides. The dialog
// log gathers until dialogs().clear() and is mostly compared as a whole list, so an extra or a
// missing message fails; steps that follow earlier messages therefore clear it first. Account
// codes rise by one from 000001 in an empty file, which lets tests name the row a save will
// create.
class ContasTest : public AccountsTest {
protected:
    Contas& open()
    {
        // Events raised by showing the window are let run out before a test touches it, so the
        // checks start from a finished opening.
        Contas& w = forms().show<Contas>();
        settle();
        return w;
    }
    void operation(Contas& w, const QString& op) { w.findChild<QComboBox*>("D1")->setCurrentText(op); }
    // The upper fields of an account, typed in keyboard order.
    void fill(Contas& w, const QString& due, const QString& value, const QString& history)
    {
        // D3 and D5 are emptied first because the window opens with today's date and "0,00" in
        // them; the other boxes are typed into as they stand, so fill expects them blank, as they
        // are after opening or a successful save.
        clear(&w, "D3");
        type(&w, "D3", due);
        type(&w, "D4", "NF-10");
        clear(&w, "D5");
        type(&w, "D5", value);
        type(&w, "D7", "PIX");
        type(&w, "D6", history);
        type(&w, "D8", u("Locação"));
        type(&w, "D9", "Ana D'Ávila");
    }
};

} // namespace

TEST_F(ContasTest, OpensOnTodayWithItsListsAndAnEmptyDayList)
{
    exec("Cc7.Mdb", "DELETE FROM A1");
    // Stored out of order and with a NULL, the types must come out as one blank entry, then
    // BOLETO, then PIX.
    exec("Cc7.Mdb", "INSERT INTO A1 (A1) VALUES ('PIX'), ('BOLETO'), (NULL)");
    auto* w = forms().show("Contas");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Contas");
    EXPECT_EQ(text(w, "D1"), "Pagar");
    EXPECT_EQ(items(w, "D1"), (QStringList{"Pagar", "Receber"}));
    // The date boxes read back as bare digits, without the slashes that day() gives, hence
    // digits().
    EXPECT_EQ(text(w, "D2"), digits(day()));
    EXPECT_EQ(text(w, "D3"), digits(day()));
    EXPECT_EQ(text(w, "D5"), "0,00");
    EXPECT_EQ(text(w, "D11"), "0,00");
    EXPECT_EQ(items(w, "D7"), (QStringList{"", "BOLETO", "PIX"}));
    EXPECT_FALSE(items(w, "D8").isEmpty());   // a new agency's chart of accounts ships filled
    EXPECT_EQ(headings(w), (QStringList{"Venc.", u("NºDoc."), "Valor", "Tipo", u("Histórico"), "Cliente", "Plano",
                                        "Controle"}));
    EXPECT_TRUE(listed(w).isEmpty());
}

TEST_F(ContasTest, SavingAsksFirstThenWantsAnOperationAndAHistory)
{
    Contas& w = open();
    type(&w, "D4", "X");
    // Answering No must leave the entry as typed: the question is the one message and D4 still
    // holds "X".
    dialogs().answer(Answer::No);
    click(&w, "Command16");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma inclusão em:Pagar"});
    EXPECT_EQ(text(&w, "D4"), "X");

    dialogs().clear();
    clear(&w, "D3");
    // Half a due date is refused by name, once, and kept (it used to become today's date).
    type(&w, "D3", "3102");
    trigger(&w, "sd");
    // A partly typed date stops the save before the question is put, so the refusal stands alone
    // in the log.
    EXPECT_EQ(dialogs().texts(), QStringList{"DATA VENC.: Data inválida. Digite a data como dd/mm/aaaa."});
    EXPECT_TRUE(hasFocus(&w, "D3"));
    EXPECT_EQ(text(&w, "D3"), "3102");
    // Emptied, it is refused too, after the question.
    clear(&w, "D3");
    dialogs().clear();
    trigger(&w, "sd");
    // History is blank here too, yet just the date is named: the date is checked before the
    // history, and one refusal ends the save.
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma inclusão em:Pagar", "DATA VENC.: Data inválida. Digite a data como dd/mm/aaaa."}));
    EXPECT_TRUE(hasFocus(&w, "D3"));
    type(&w, "D3", digits(day()));
    dialogs().clear();
    trigger(&w, "sd");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma inclusão em:Pagar", u("O campo [Histórico], não pode ficar em branco.")}));
    EXPECT_TRUE(hasFocus(&w, "D6"));
    // None of the attempts above, declined or refused, may have left a row behind.
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 0);
}

// The fault: "1.500,00" typed into VALOR was stored as "1,50000" and counted 1,50; a click into a
// filled VALOR and more typing stored "12,3415000015005", which every total then left out.
TEST_F(ContasTest, TheValueIsReadOneWayTypedOrPastedAndTheRestIsRefused)
{
    Contas& w = open();
    // Counts the accepted amounts and doubles as the code of the last saved account and, less one,
    // as the index into totals.
    int saved = 0;
    // D11 after each amount taken, typed then pasted: the accounts due today added up.
    const QStringList totals{"1.500,00",     "3.000,00",     "4.500,50",     "4.513,00",     "4.513,99",
                             "1.239.081,88", "1.239.082,38", "1.240.582,38", "1.242.082,38", "1.243.582,88",
                             "1.243.595,38", "1.243.596,37", "2.478.164,26", "2.478.164,76"};
    for (const auto& c : amounts::cases(false)) {
        dialogs().clear();
        fill(w, day().remove('/'), "0", "Luz");
        amounts::enter(control(&w, "D5"), c);
        // Leaving D5 before the save makes the box deal with its text first, as it would for a
        // person moving on to the next field.
        focus(&w, "D9");
        click(&w, "Command16");
        if (!c.cents) {
            // Refused before the question, the text as typed and shown so, the box focused.
            EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal("VALOR")}) << c.what();
            // The count is compared with saved, not zero, because accounts from earlier accepted
            // cases are still in the file.
            EXPECT_EQ(rows("Contas.Mdb", "CADA"), saved) << c.what();
            EXPECT_EQ(text(&w, "D5"), c.text) << c.what();
            EXPECT_TRUE(hasFocus(&w, "D5")) << c.what();
            // Moving the focus away again must not reformat or drop the refused text; shownText()
            // is what the box displays without focus.
            focus(&w, "D9");
            EXPECT_EQ(qobject_cast<platform::ui::AmountBox*>(control(&w, "D5"))->shownText(), c.text) << c.what();
            continue;
        }
        ++saved;
        ASSERT_EQ(rows("Contas.Mdb", "CADA"), saved) << c.what();
        // The counter becomes a six-digit code, so the third accepted amount is looked up as
        // "000003".
        const QString value = stored(QString::number(saved).rightJustified(6, '0'), "D5");
        EXPECT_EQ(amounts::worth(value), c.cents) << c.what() << " stored as " << value.toStdString();
        // Stops the test before totals[saved - 1] could read past the end, should more cases be
        // accepted than there are totals listed.
        ASSERT_LE(saved, totals.size()) << c.what();
        // Each total adds the new amount to the one before: 4.513,99 plus 1.234.567,89 gives
        // 1.239.081,88. The seventh total closes the typed round and the same seven amounts are
        // added again for the pasted one, ending at 2.478.164,76.
        EXPECT_EQ(text(&w, "D11"), totals[saved - 1]) << c.what();
    }
}

TEST_F(ContasTest, SavesANewAccountAndListsItWhenItIsDueToday)
{
    Contas& w = open();
    fill(w, day().remove('/'), "1500", u("Aluguel do escritório"));
    key(&w, "", Qt::Key_Tab);   // leaving the client
    click(&w, "Command16");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma inclusão em:Pagar", u("Inclusão realizada com sucesso.")}));
    // The value is stored as typed, "1500", with no separators. BX "A" marks the account open, so
    // PG and VP stay NULL, while D10 and NOME are empty strings; stored() tells the two apart.
    // GRUPO was never typed: it follows from the chart entry "Locação".
    const std::map<QString, QString> expected = {
        {"D1", "Pagar"}, {"D2", day()}, {"D3", day()}, {"D4", "NF-10"}, {"D5", "1500"},
        {"D6", u("Aluguel do escritório")}, {"D7", "PIX"}, {"D8", u("Locação")}, {"D9", "Ana D'Ávila"},
        {"D10", ""}, {"NOME", ""}, {"GRUPO", "RECEITAS"}, {"BX", "A"}, {"PG", "<null>"}, {"VP", "<null>"}};
    for (const auto& [c, v] : expected) EXPECT_EQ(stored("000001", c), v) << c.toStdString();
    // The list puts the client before the chart entry, the reverse of the order in which fill
    // types them, and ends with the code.
    EXPECT_EQ(listed(&w), (QList<QStringList>{{day(), "NF-10", "1500", "PIX", u("Aluguel do escritório"),
                                               "Ana D'Ávila", u("Locação"), "000001"}}));
    // The save's own clearing keeps the total beside the row it lists.
    EXPECT_EQ(text(&w, "D11"), "1.500,00");
    EXPECT_EQ(text(&w, "D4"), "");
    EXPECT_EQ(text(&w, "D5"), "0,00");
    EXPECT_EQ(text(&w, "D6"), "");
    EXPECT_EQ(text(&w, "Text1"), "");
    EXPECT_EQ(text(&w, "D1"), "Pagar");
    // Focus back on D1 leaves the window ready for the next account, which is filled in below
    // without reopening it.
    EXPECT_TRUE(hasFocus(&w, "D1"));

    // Due another day: stored, not listed.
    fill(w, day(1).remove('/'), "20", "Luz");
    click(&w, "Command16");
    // Tomorrow's account gets the next code but neither a row nor a share of the total, because
    // the list holds accounts due today.
    EXPECT_EQ(stored("000002", "D3"), day(1));
    EXPECT_EQ(listed(&w).size(), 1);
    EXPECT_EQ(text(&w, "D11"), "1.500,00");

    trigger(&w, "fdf");   // "Limpa" clears the entry; the rows stay, and so does their total
    EXPECT_EQ(text(&w, "D11"), "1.500,00");
    EXPECT_EQ(listed(&w).size(), 1);
}

TEST_F(ContasTest, AMillionShowsWholeInTheValueAndInTheTotal)
{
    // Sales of property run to millions: their leading digits must not fall off the left edge.
    Contas& w = open();
    fill(w, day().remove('/'), "1500000", "Venda do apartamento");
    key(&w, "", Qt::Key_Tab);
    click(&w, "Command16");
    // Stops here if the total is wrong, since the drawing checks below mean little unless D11
    // really holds a seven-figure amount.
    ASSERT_EQ(text(&w, "D11"), "1.500.000,00");
    // The save reset D5 to "0,00", so a second large amount is typed to have both boxes full at
    // once; the focus then moves on so that D5 is drawn as it looks when left.
    clear(&w, "D5");
    type(&w, "D5", "2500000");
    focus(&w, "D9");
    settle();
    // Digits pushed off the left side would leave ink right at the edge; a first inked column of 4
    // or more means there is still a margin before the leading digit.
    EXPECT_GE(firstInk(control(&w, "D5"), 1), 4);
    EXPECT_GE(firstInk(control(&w, "D11"), 1), 4);
}

TEST_F(ContasTest, IncluirEBaixarStoresTheAccountSettledWithItsCashEntry)
{
    Contas& w = open();
    operation(w, "Receber");
    fill(w, "10052025", "250,5", u("Honorários"));
    w.findChild<QCheckBox*>("CN")->setChecked(true);
    click(&w, "Command16");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma inclusão em:Receber", u("Inclusão realizada com sucesso.")}));
    EXPECT_EQ(stored("000001", "BX"), "F");
    // The payment date is the due date typed above, and the amount paid is the full value; the
    // cash entry further down is dated today instead.
    EXPECT_EQ(stored("000001", "PG"), "10/05/2025");
    EXPECT_EQ(stored("000001", "VP"), "250,5");
    const auto entries = cash();
    ASSERT_EQ(entries.size(), 1u);
    // "Receber" turns into a credit in the cash book. Cash codes have seven digits where account
    // codes have six.
    const std::map<QString, QString> expected = {{"codigo", "0000001"}, {"A1", day()}, {"A2", u("Crédito")},
                                                 {"A3", "NF-10"}, {"A4", "PIX"}, {"A5", "250,5"},
                                                 {"A6", u("Honorários")}, {"PLANO", u("Locação")}};
    for (const auto& [c, v] : expected) EXPECT_EQ(entries[0].text(c), v) << c.toStdString();
    EXPECT_TRUE(entries[0].isNull("NOME"));
    // The tick is cleared by the save, so the next account is not settled by accident.
    EXPECT_FALSE(w.findChild<QCheckBox*>("CN")->isChecked());
}

TEST_F(ContasTest, ACashEntryThatFailsStoresNeitherTheAccountNorTheEntry)
{
    // The cash book is broken before the save, so the account and its cash entry must succeed or
    // fail together even though they go to separate files.
    breakCashBook();
    Contas& w = open();
    fill(w, "10052025", "99", "Luz");
    w.findChild<QCheckBox*>("CN")->setChecked(true);
    click(&w, "Command16");
    // The question comes first and the failure second; asserting the size protects the index on
    // the next line.
    ASSERT_EQ(dialogs().texts().size(), 2);
    EXPECT_TRUE(dialogs().texts()[1].startsWith(u("Operação não realizada.\n")));
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 0);
    // The entry and its tick survive the failure, so the user can try again without retyping.
    EXPECT_EQ(text(&w, "D6"), "Luz");
    EXPECT_TRUE(w.findChild<QCheckBox*>("CN")->isChecked());
}

TEST_F(ContasTest, TheDayListShowsTodaysOpenAccountsOfTheOperationShown)
{
    // Accounts 000001 and 000005 meet all the conditions. The others miss one each: 000002 is
    // settled ("F"), 000003 is a payable and 000004 falls due tomorrow.
    account("000001", {{"D1", "Receber"}, {"D3", day()}, {"D5", "100,00"}, {"BX", "A"}});
    account("000002", {{"D1", "Receber"}, {"D3", day()}, {"D5", "50"}, {"BX", "F"}});
    account("000003", {{"D1", "Pagar"}, {"D3", day()}, {"D5", "30"}, {"BX", "A"}});
    account("000004", {{"D1", "Receber"}, {"D3", day(1)}, {"D5", "7"}, {"BX", "A"}});
    account("000005", {{"D1", "Receber"}, {"D3", day()}, {"D5", "0,50"}, {"BX", "A"}, {"D9", "Bia"}});
    Contas& w = open();
    operation(w, "Receber");
    click(&w, "Command2");
    EXPECT_EQ(column(&w, 7), (QStringList{"000001", "000005"}));
    // Amounts below one are listed without their leading zero, so "0,50" appears as ",50"; the
    // total still reads 100,00 + 0,50 = 100,50.
    EXPECT_EQ(column(&w, 2), (QStringList{"100,00", ",50"}));
    EXPECT_EQ(text(&w, "D11"), "100,50");
    EXPECT_EQ((QList<QColor>{rowColour(&w, 0), rowColour(&w, 1)}),
              (QList<QColor>{Qt::white, platform::ui::vbColor(0xFFFF00)}));

    operation(w, "Pagar");
    click(&w, "Command2");
    EXPECT_EQ(column(&w, 7), QStringList{"000003"});
    // The rows are removed behind the window's back, so the reload must empty the list and bring
    // the total back to "0,00" instead of keeping the old 30.
    exec("Contas.Mdb", "DELETE FROM CADA");
    click(&w, "Command2");
    EXPECT_TRUE(listed(&w).isEmpty());
    EXPECT_EQ(text(&w, "D11"), "0,00");
}

TEST_F(ContasTest, TheCodeBoxOutOfSightTakesNoFocusAndANewAccountSaves)
{
    account("000007", {{"D1", "Receber"}, {"D3", "10/4/2020"}, {"D6", "Velha"}, {"BX", "A"}});
    Contas& w = open();
    // Tab and Enter alike pass the code box placed out of sight: what is typed next never lands there.
    for (int leave : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        fill(w, day().remove('/'), "10", "Luz");
        key(&w, "D9", leave);
        EXPECT_FALSE(hasFocus(&w, "NN"));
        // With no control named, the key goes to whatever holds the focus, so a 7 reaching the
        // code box would show up in NN.
        key(&w, "", Qt::Key_7);
        EXPECT_EQ(text(&w, "NN"), "");
        dialogs().clear();
        click(&w, "Command16");
        EXPECT_EQ(dialogs().texts(), (QStringList{"Confirma inclusão em:Pagar", u("Inclusão realizada com sucesso.")}));
    }
    // The account planted at the start plus one per pass makes three; a save that overwrote the
    // planted one would leave fewer.
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 3);
}

TEST_F(ContasTest, RelaunchCopiesTheLastAccountThirtyDaysLaterUnderTheNextCode)
{
    account("000001", {{"D1", "Pagar"}, {"D3", "01/01/2025"}, {"D6", "Velha"}});
    account("000003", {{"D1", "Receber"}, {"D2", "01/05/2025"}, {"D3", "10/05/2025"}, {"D4", "3/12"}, {"D5", "700"},
                       {"D6", u("Locação")}, {"D9", "Ana"}, {"D10", "0004"}, {"GRUPO", "RECEITAS"}, {"BX", "A"}});
    Contas& w = open();
    for (int i = 0; i < 2; ++i) {   // twice in a row: the same account, the same new code
        dialogs().clear();
        trigger(&w, "fgf");
        EXPECT_EQ(dialogs().texts(), QStringList{u("Conta relançada, digite o novo vencimento e inclua.")});
        EXPECT_EQ(text(&w, "D1"), "Receber");
        EXPECT_EQ(text(&w, "D2"), "01052025");
        // 10/05/2025 plus thirty days is 09/06/2025, since May has 31 days; the date in D2 is
        // copied unchanged.
        EXPECT_EQ(text(&w, "D3"), "09062025");
        EXPECT_EQ(text(&w, "D4"), "3/12");
        EXPECT_EQ(text(&w, "D6"), u("Locação"));
        EXPECT_EQ(text(&w, "D10"), "");   // never a copy of a rent receivable
        EXPECT_EQ(text(&w, "Text1"), "RECEITAS");
        // The next code is one above the highest, 000003, not the number of rows plus one, and the
        // gap at 000002 is left alone. Nothing is saved in the loop, so the second pass offers the
        // same code.
        EXPECT_EQ(text(&w, "NN"), "000004");
        EXPECT_TRUE(hasFocus(&w, "D3"));
    }
    click(&w, "Command25");
    // Relaunching only fills the window: the two planted accounts are still all there is in the
    // file.
    EXPECT_EQ(rows("Contas.Mdb", "CADA"), 2);
}

TEST_F(ContasTest, RelaunchOnAnEmptyFileOffersTheFirstCode)
{
    Contas& w = open();
    type(&w, "D4", "X");
    click(&w, "Command37");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Conta relançada, digite o novo vencimento e inclua.")});
    EXPECT_EQ(text(&w, "NN"), "000001");
    // With no account to copy, what was already typed stays, and the user gets the same message as
    // after a real copy.
    EXPECT_EQ(text(&w, "D4"), "X");
}

TEST_F(ContasTest, TheGroupFollowsTheChartEntry)
{
    exec("Cc6.Mdb", "DELETE FROM A1");   // typed names, not completed into the chart a new folder ships
    Contas& w = open();
    struct Case { const char* entry; const char* group; };
    // The order matters: "Sem grupo" follows an entry that has a group and the blank follows
    // another, so a group left over from the previous entry would be caught. "O'Neil" checks that
    // an apostrophe passes through the lookup without an error dialog.
    const Case cases[] = {{"Locação", "RECEITAS"}, {"Sem grupo", ""}, {"Salários", "DESPESAS COM PESSOAL"},
                          {"", ""}, {"O'Neil", ""}};
    for (const auto& c : cases) {
        clear(&w, "D8");
        type(&w, "D8", u(c.entry));
        key(&w, "", Qt::Key_Tab);
        EXPECT_EQ(text(&w, "Text1"), u(c.group)) << c.entry;
    }
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(ContasTest, CommandsOpenTheSearchTheListEditorsAndTheReportMenu)
{
    Contas& w = open();
    click(&w, "Command23");
    ASSERT_TRUE(forms().isLoaded("BUSCON"));
    EXPECT_TRUE(forms().loaded("BUSCON")->isVisible());
    forms().loaded("BUSCON")->close();
    settle();

    struct Case { const char* button; const char* title; };
    // The three buttons open the same form, c2, and its title tells which list is being edited;
    // each is closed before the next click so that the title read belongs to that click.
    const Case lists[] = {{"Command6", "CADASTRO DE PLANO DE CONTAS"}, {"Command10", "CADASTRO DE TIPO"},
                          {"Command5", "CADASTRO DE HISTÓRICOS"}};
    for (const auto& c : lists) {
        click(&w, c.button);
        auto* editor = forms().loaded("c2");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(text(editor, "TT"), u(c.title));
        editor->close();
        settle();
    }

    // The report menu belongs to the settled accounts, not part of this build yet.
    if (!forms().isRegistered("Impecon")) {
        trigger(&w, "hjh");
        EXPECT_EQ(dialogs().texts(), QStringList{u("Operação não realizada.")});
    }
}

TEST_F(ContasTest, ADamagedAccountFileIsReportedAsEachCommandSays)
{
    Contas& w = open();
    type(&w, "D4", "X");
    QFile broken(file("Contas.Mdb"));
    // WriteOnly truncates the file, so nothing of the real database remains; the window is already
    // open, and the damage is met by the commands, not by the opening.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    const QString why = u("\nO arquivo Contas.Mdb está danificado.");
    struct Case { const char* command; QString message; };
    // Each message is the command's own text followed by the same reason, which names the damaged
    // file.
    const Case cases[] = {{"Command37", u("Favor repetir a operação.") + why},   // the relaunch's own text
                          {"Command2", u("Operação não realizada.") + why}};
    for (const auto& c : cases) {
        dialogs().clear();
        click(&w, c.command);
        EXPECT_EQ(dialogs().texts(), QStringList{c.message}) << c.command;
        EXPECT_EQ(text(&w, "D4"), "X");
    }
}

// Amounts another tool wrote that no one can read stay listed; the total says it left them out.
TEST_F(ContasTest, TheDayTotalNamesTheValuesItCannotCount)
{
    account("000001", {{"D1", "Pagar"}, {"D3", day()}, {"D5", "100,00"}, {"BX", "A"}});
    account("000002", {{"D1", "Pagar"}, {"D3", day()}, {"D5", "12,3x"}, {"BX", "A"}});
    account("000003", {{"D1", "Pagar"}, {"D3", day()}, {"D5", "1,2,3"}, {"BX", "A"}});
    account("000004", {{"D1", "Pagar"}, {"D3", day()}, {"D5", "33,3333"}, {"BX", "A"}});
    Contas& w = open();
    QWidget* total = control(&w, "D11");
    click(&w, "Command2");
    EXPECT_EQ(column(&w, 2), (QStringList{"100,00", "12,3x", "1,2,3", "33,33"}));
    // 100,00 + 33,33 = 133,33. "12,3x" and "1,2,3" cannot be read as amounts, so they are left out
    // and make up the 2 in the note.
    EXPECT_EQ(text(&w, "D11"), "133,33");   // the sum of the rows as they are listed
    EXPECT_EQ(platform::ui::uncountedShown(total), u("(2 valores ilegíveis não somados)"));
    EXPECT_TRUE(notesStandClear({total}));   // beside the total, over nothing else of the window

    // A new account due today joins the rows and the total; the note still counts the two.
    fill(w, day().remove('/'), "10", "Luz");
    key(&w, "", Qt::Key_Tab);
    click(&w, "Command16");
    EXPECT_EQ(text(&w, "D11"), "143,33");
    EXPECT_EQ(platform::ui::uncountedShown(total), u("(2 valores ilegíveis não somados)"));

    // Both unreadable values are mended in the file, and the reload counts them: 143,33 + 12,30 +
    // 1,23 = 156,86, with no note left to show.
    exec("Contas.Mdb", "UPDATE CADA SET D5 = '12,30' WHERE CODIGO = '000002'");
    exec("Contas.Mdb", "UPDATE CADA SET D5 = '1,23' WHERE CODIGO = '000003'");
    click(&w, "Command2");
    EXPECT_EQ(text(&w, "D11"), "156,86");
    EXPECT_EQ(platform::ui::uncountedShown(total), "");
}
