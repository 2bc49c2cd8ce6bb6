// The call log window: the pending list, saving, changing, deleting and returning calls, the
// company phone directory, the look-up by phone and the mail message.
#include "CallsFixture.h"

#include "calls/LIGA.h"
#include "platform/Settings.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"
#include "platform/Clock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QTest>

using namespace calls;
using namespace peopletest;
using platform::ui::Answer;
using platform::ui::Icon;
using platform::ui::vbColor;

namespace {

class LigaTest : public CallsTest {
protected:
    LIGA& open() { return forms().show<LIGA>(); }
    // A new call typed as a person would, the date left as the window gives it.
    void typeCall(LIGA& w, const QString& company, const QString& employee, const QString& phone1 = {},
                  const QString& phone2 = {})
    {
        type(&w, "L2", company);
        type(&w, "L3", "Maria");
        if (!phone1.isEmpty()) { clear(&w, "L4"); type(&w, "L4", phone1); }
        if (!phone2.isEmpty()) { clear(&w, "l5"); type(&w, "l5", phone2); }
        w.L6->setEditText(employee);
        w.L7->setEditText("VENDA");
        type(&w, "L8", "Quer visitar");
        type(&w, "Text1", "maria@exemplo.com");
    }
    QStringList listed(LIGA& w, int col) { return column(&w, "Grid1", col); }
    static platform::ui::ListView* list(LIGA& w) { return w.findChild<platform::ui::ListView*>("Grid1"); }
    static QColor colour(LIGA& w, int row, int col = 0)
    {
        return list(w)->source()->index(row, col).data(Qt::BackgroundRole).value<QColor>();
    }
};

} // namespace

TEST_F(LigaTest, OpensOnThePendingCallsLatestOnTopColouredFromTheBottomUp)
{
    addCall({.code = "000001", .date = "01/03/2024", .time = "10:00:00", .company = "Alfa", .phone1 = "1198765432"});
    addCall({.code = "000002", .date = today(), .time = "08:00:00", .company = "Beta", .phone1 = "(11) 3232-1000"});
    addCall({.code = "000003", .date = "01/03/2024", .time = "09:00:00", .company = "Gama"});
    addCall({.code = "000004", .date = "02/03/2024", .time = "09:00:00", .company = "Delta", .state = "OK"});
    auto& w = open();
    EXPECT_EQ(w.windowTitle(), "Contato");
    EXPECT_EQ(text(&w, "L10"), "3");
    EXPECT_EQ(listed(w, 7), (QStringList{"000002", "000001", "000003"}));
    EXPECT_EQ(listed(w, 0), (QStringList{today(), "01/03/2024", "01/03/2024"}));
    EXPECT_EQ(listed(w, 4), (QStringList{"(11) 3232-1000", "(11) 9876-5432", ""}));
    EXPECT_EQ(listed(w, 6), (QStringList{"A", "A", "A"}));
    // The bottom row takes the first colour; today's call its own pair.
    EXPECT_EQ(colour(w, 2, 5), vbColor(0xFFFFFF));
    EXPECT_EQ(colour(w, 1), vbColor(0xC0FFFF));
    EXPECT_EQ(colour(w, 0, 7), vbColor(0xC0E0FF));
    EXPECT_EQ(text(&w, "L1"), platform::today().toString("ddMMyyyy"));
    EXPECT_TRUE(text(&w, "NN").isEmpty());
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(LigaTest, ACallWhoseDateCannotBeReadIsListedAsNotToday)
{
    addCall({.code = "000001", .date = "01/03/2024", .company = "Alfa"});
    addCall({.code = "000002", .date = "3/1/24", .company = "Beta"});   // written by hand elsewhere
    auto& w = open();
    EXPECT_EQ(text(&w, "L10"), "2");
    EXPECT_EQ(listed(w, 0), (QStringList{"3/1/24", "01/03/2024"}));
    EXPECT_EQ(colour(w, 0), vbColor(0xC0FFFF));
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(LigaTest, AnEmptyLogOpensOnTheHeadingsWithCountZeroAndTheListsFilled)
{
    exec("SALA.Mdb", "INSERT INTO SALA (X1, X2) VALUES ('0001', 'Bia'), ('0002', 'Ana')");
    auto& w = open();
    EXPECT_TRUE(listed(w, 0).isEmpty());
    QStringList titles;
    for (int c = 0; c < list(w)->source()->columnCount(); ++c)
        titles << list(w)->source()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Data", "Hora", "Empresa", "Contato", "Fone", "Assunto", "PS", "NR."}));
    EXPECT_EQ(text(&w, "L10"), "0");
    // The employees, then the departments the program ships; the contact types ship filled too.
    EXPECT_EQ(static_cast<platform::ui::ComboField*>(w.L6)->items(),
              QStringList({"Ana", "Bia"}) + listEntries(kCallForFile));
    EXPECT_TRUE(listEntries(kCallForFile).contains("VENDAS"));
    EXPECT_EQ(static_cast<platform::ui::ComboField*>(w.L7)->items(), listEntries(kTypesFile));
    EXPECT_TRUE(listEntries(kTypesFile).contains("PROPOSTA"));
}

TEST_F(LigaTest, SavingNumbersFromOneAddsTheCompanyOnceAndClearsTheWindow)
{
    auto& w = open();
    typeCall(w, "Construtora D'Ávila", "Ana", "3232-1000", "9999-0000");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Inclusão realizada com sucesso."});
    const auto first = call("000001");
    EXPECT_EQ(first.text("L1"), platform::today().toString(Qt::ISODate));
    EXPECT_EQ(first.text("L2"), "Construtora D'Ávila");
    EXPECT_EQ(first.text("L3"), "Maria");
    EXPECT_EQ(first.text("L5"), "9999-0000");
    EXPECT_EQ(first.text("L6"), "Ana");
    EXPECT_EQ(first.text("L7"), "VENDA");
    EXPECT_EQ(first.text("L8"), "Quer visitar");
    EXPECT_EQ(first.text("L10"), "A");
    EXPECT_EQ(first.text("L20"), "maria@exemplo.com");
    EXPECT_TRUE(QTime::fromString(first.text("L11"), "hh:mm:ss").isValid());
    // The window is clear and lists the new pending call.
    EXPECT_TRUE(text(&w, "NN").isEmpty());
    EXPECT_TRUE(text(&w, "L2").isEmpty());
    EXPECT_TRUE(text(&w, "Text1").isEmpty());
    EXPECT_EQ(text(&w, "L10"), "1");
    EXPECT_TRUE(hasFocus(&w, "L2"));

    // The same company with other phones: the call keeps them, the directory its own.
    typeCall(w, "CONSTRUTORA D'ÁVILA", "Ana", "1111-2222");
    click(&w, "SSCommand1");
    EXPECT_EQ(call("000002").text("L4"), "1111-2222");
    EXPECT_EQ(count(kDirectoryFile, "LIGA"), 1);
    const auto entry = directoryEntry("construtora d'ávila");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text("L4"), "3232-1000");
    EXPECT_EQ(entry->text("L5"), "9999-0000");
}

TEST_F(LigaTest, SavingRefusesMissingFieldsCompanyFirstAndWritesNothing)
{
    const struct { const char* company; const char* employee; const char* message; const char* focus; } cases[] = {
        {"", "", "O campo Cliente / Empresa, não pode ficar em branco[Verifique].", "L2"},
        {"", "Ana", "O campo Cliente / Empresa, não pode ficar em branco[Verifique].", "L2"},
        {"Alfa", "", "O campo Contato para, não pode ficar em branco[Verifique].", "L6"},
    };
    for (const auto& c : cases) {
        auto& w = open();
        w.L6->setEditText(c.employee);
        clear(&w, "L2");
        if (*c.company) type(&w, "L2", c.company);
        dialogs().clear();
        click(&w, "SSCommand1");
        EXPECT_EQ(dialogs().texts(), QStringList{c.message}) << c.company << "/" << c.employee;
        // The employee box opens its list as it takes the focus; the focus is then in that list.
        const bool inOpenList = QString(c.focus) == "L6" && w.L6->view()->isVisible();
        EXPECT_TRUE(hasFocus(&w, c.focus) || inOpenList) << c.focus;
        w.close();
    }
    EXPECT_EQ(count(kLogFile, "LIGA"), 0);
    EXPECT_EQ(count(kDirectoryFile, "LIGA"), 0);
}

TEST_F(LigaTest, AnEmptyOrPartialDateIsRefusedWithTheFailureNoticeAndNothingStored)
{
    for (const QString& date : {QString(), QString("1403")}) {
        auto& w = open();
        typeCall(w, "Alfa", "Ana");
        clear(&w, "L1");
        if (!date.isEmpty()) type(&w, "L1", date);
        dialogs().clear();
        click(&w, "SSCommand1");
        ASSERT_EQ(dialogs().texts().size(), 1);
        EXPECT_TRUE(dialogs().texts()[0].startsWith("Operação não foi realizada. Ocorreu o seguinte erro:\n("));
        EXPECT_TRUE(dialogs().texts()[0].endsWith(")\nComunique o departamento de programação!!!"));
        EXPECT_EQ(dialogs().icons(), QList<Icon>{Icon::Critical});
        EXPECT_EQ(text(&w, "L2"), "Alfa");
        w.close();
    }
    EXPECT_EQ(count(kLogFile, "LIGA"), 0);
    EXPECT_EQ(count(kDirectoryFile, "LIGA"), 0);
}

TEST_F(LigaTest, ALoadedCallIsNotSavedAgainUntilNovo)
{
    addCall({.code = "000007", .date = "01/03/2024", .company = "Alfa", .employee = "Ana", .email = "a@b.com"});
    auto& w = open();
    doubleClickDataRow(&w, "Grid1", 0, 2);
    EXPECT_EQ(text(&w, "NN"), "000007");
    EXPECT_EQ(text(&w, "L2"), "Alfa");
    EXPECT_EQ(text(&w, "Text1"), "a@b.com");
    EXPECT_EQ(text(&w, "L1"), "01032024");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Este contato já foi incluida, [Verifique]."});
    EXPECT_EQ(count(kLogFile, "LIGA"), 1);

    // The menu item runs the same command as the button in its place.
    trigger(&w, "mnuNovo");
    EXPECT_TRUE(text(&w, "NN").isEmpty());
    typeCall(w, "Alfa", "Ana");
    trigger(&w, "mnuGrava");
    EXPECT_EQ(codes(allCalls()), (QStringList{"000007", "000008"}));
}

TEST_F(LigaTest, DoubleClicksOutsideDataRowsDoNothing)
{
    addCall({.code = "000001", .date = "01/03/2024", .company = "Alfa"});
    auto& w = open();
    type(&w, "L3", "digitado");
    // On the headings, and in the room below the rows.
    QTest::mouseDClick(list(w)->horizontalHeader()->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    QTest::mouseDClick(list(w)->viewport(), Qt::LeftButton, {}, QPoint(20, list(w)->viewport()->height() - 5));
    settle();
    EXPECT_EQ(text(&w, "L3"), "digitado");
    EXPECT_TRUE(text(&w, "NN").isEmpty());
    // A listed code that another copy deleted meanwhile: the fields are cleared, the code kept.
    calls::openFile(kLogFile).exec("DELETE FROM LIGA");
    doubleClickDataRow(&w, "Grid1", 0);
    EXPECT_TRUE(text(&w, "L3").isEmpty());
    EXPECT_EQ(text(&w, "NN"), "000001");
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(LigaTest, ChangingRewritesTheCallAsPendingAndTheCompanysPhones)
{
    addCall({.code = "000001", .date = "01/03/2024", .time = "07:00:00", .company = "Alfa", .state = "OK",
             .phone1 = "1", .employee = "Ana", .answer = "feito", .email = "velho@b.com"});
    calls::openFile(kDirectoryFile).exec("INSERT INTO LIGA (L2, L4, L5) VALUES ('ALFA', '1', '2')");
    auto& w = open();
    ASSERT_TRUE(calls::callByCode("000001"));
    w.mostra(*calls::callByCode("000001"));
    clear(&w, "L4");
    type(&w, "L4", "3232-0000");
    clear(&w, "Text1");
    type(&w, "Text1", "novo@b.com");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{"Alteração realizada com sucesso."});
    const auto changed = call("000001");
    EXPECT_EQ(changed.text("L10"), "A");
    EXPECT_NE(changed.text("L11"), "07:00:00");
    EXPECT_EQ(changed.text("L4"), "3232-0000");
    EXPECT_EQ(changed.text("L20"), "novo@b.com");
    EXPECT_EQ(changed.text("L1"), "2024-03-01");
    EXPECT_EQ(directoryEntry("Alfa")->text("L4"), "3232-0000");
    EXPECT_EQ(text(&w, "NN"), "000001");

    // No call loaded: the known company's phones change, nothing else, without a message;
    // an unknown company gets no row.
    trigger(&w, "mnuNovo");
    dialogs().clear();
    type(&w, "L2", "alfa");
    clear(&w, "L4");
    type(&w, "L4", "4000");
    click(&w, "SSCommand4");
    clear(&w, "L2");
    type(&w, "L2", "Beta");
    click(&w, "SSCommand4");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(directoryEntry("Alfa")->text("L4"), "4000");
    EXPECT_EQ(count(kDirectoryFile, "LIGA"), 1);
    EXPECT_EQ(call("000001").text("L4"), "3232-0000");

    clear(&w, "L2");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{"O campo Empresa, não pode ficar em branco[Verifique]."});
    EXPECT_TRUE(hasFocus(&w, "L2"));
}

TEST_F(LigaTest, DeletingAsksFirstAndKeepsTheDirectory)
{
    addCall({.code = "000001", .date = "01/03/2024", .company = "Alfa"});
    addCall({.code = "000002", .date = "01/03/2024", .company = "Beta"});
    calls::openFile(kDirectoryFile).exec("INSERT INTO LIGA (L2) VALUES ('Alfa')");
    auto& w = open();
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{"Ligação não localizada[Verifique]."});

    w.mostra(*calls::callByCode("000001"));
    dialogs().clear();
    dialogs().answer(Answer::No);
    click(&w, "SSCommand5");
    EXPECT_EQ(count(kLogFile, "LIGA"), 2);
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), (QStringList{"Deseja realmente apagar este registro?",
                                              "Deseja realmente apagar este registro?",
                                              "Exclusão realizada com sucesso."}));
    EXPECT_EQ(codes(allCalls()), QStringList{"000002"});
    EXPECT_EQ(count(kDirectoryFile, "LIGA"), 1);
    EXPECT_EQ(text(&w, "L10"), "1");
    EXPECT_TRUE(text(&w, "NN").isEmpty());
}

TEST_F(LigaTest, AReturnAnswersTheLoadedCallAndTakesItOffTheList)
{
    addCall({.code = "000001", .date = "01/03/2024", .time = "07:00:00", .company = "Alfa",
             .phone1 = "3232", .email = "guardado@b.com"});
    addCall({.code = "000002", .date = "02/03/2024", .company = "Beta"});
    auto& w = open();
    EXPECT_EQ(text(&w, "L10"), "2");

    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{"O campo Retorno, não pode ficar em branco[Verifique]."});
    EXPECT_TRUE(hasFocus(&w, "L9"));
    // Typed for a new call: nothing happens.
    type(&w, "L9", "Retornado");
    dialogs().clear();
    click(&w, "Command2");
    EXPECT_TRUE(dialogs().texts().isEmpty());

    // Found by its phone, changed and answered.
    type(&w, "L4", "3232");
    click(&w, "Command4");
    EXPECT_EQ(text(&w, "NN"), "000001");
    EXPECT_EQ(text(&w, "Text1"), "guardado@b.com");
    clear(&w, "Text1");
    type(&w, "Text1", "outro@b.com");
    type(&w, "L3", "Paulo");
    type(&w, "L9", "Ligamos de volta");
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{"Retorno registrado."});
    const auto answered = call("000001");
    EXPECT_EQ(answered.text("L10"), "OK");
    EXPECT_EQ(answered.text("L9"), "Ligamos de volta");
    EXPECT_EQ(answered.text("L3"), "Paulo");
    EXPECT_EQ(answered.text("L20"), "guardado@b.com");
    EXPECT_NE(answered.text("L11"), "07:00:00");
    EXPECT_EQ(text(&w, "L10"), "1");
    EXPECT_EQ(listed(w, 7), QStringList{"000002"});
    EXPECT_TRUE(text(&w, "NN").isEmpty());
    EXPECT_TRUE(text(&w, "Text1").isEmpty());
}

TEST_F(LigaTest, PhoneLookUpsLoadAMatchingCallAndLeaveTheListAlone)
{
    addCall({.code = "000001", .date = "01/03/2024", .company = "Alfa", .phone2 = "Ramal 12"});
    addCall({.code = "000002", .date = "01/03/2024", .company = "Beta", .phone1 = "3232"});
    auto& w = open();
    type(&w, "l5", "ramal 12");
    click(&w, "Command5");
    EXPECT_EQ(text(&w, "NN"), "000001");
    EXPECT_EQ(text(&w, "L2"), "Alfa");
    EXPECT_EQ(text(&w, "l5"), "Ramal 12");
    // No match: nothing changes.
    clear(&w, "L4");
    type(&w, "L4", "9999");
    click(&w, "Command4");
    EXPECT_EQ(text(&w, "NN"), "000001");
    EXPECT_EQ(text(&w, "L2"), "Alfa");
    EXPECT_EQ(text(&w, "L10"), "2");
    EXPECT_EQ(listed(w, 7).size(), 2);
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(LigaTest, TodasListsEveryCallAndKeepsTheEmail)
{
    addCall({.code = "000001", .date = "01/03/2024", .company = "Alfa", .state = "OK"});
    addCall({.code = "000002", .date = "01/03/2024", .time = "08:00:00", .company = "Beta"});
    addCall({.code = "000003", .date = "28/02/2024", .company = "Gama", .state = "OK"});
    auto& w = open();
    w.mostra(*calls::callByCode("000001"));
    click(&w, "SSCommand6");
    EXPECT_EQ(text(&w, "L10"), "3");
    EXPECT_EQ(listed(w, 7), (QStringList{"000001", "000002", "000003"}));
    EXPECT_TRUE(text(&w, "NN").isEmpty());
    EXPECT_TRUE(text(&w, "L2").isEmpty());
    EXPECT_TRUE(hasFocus(&w, "L2"));
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(LigaTest, LeavingTheCompanyFillsItsPhonesAndListsItsCallsOfTheDay)
{
    calls::openFile(kDirectoryFile).exec("INSERT INTO LIGA (L2, L4, L5) VALUES ('Casa_Nova 100%', '3232', '9999')");
    addCall({.code = "000001", .date = today(), .company = "casa_nova 100%", .state = "OK"});
    addCall({.code = "000002", .date = today(), .company = "CasaXNova 1000"});
    addCall({.code = "000003", .date = "01/03/2024", .company = "Casa_Nova 100%"});
    addCall({.code = "000004", .date = today(), .company = "O'Brien"});
    auto& w = open();
    EXPECT_EQ(text(&w, "L10"), "3");
    type(&w, "L2", "CASA_NOVA 100%");
    focus(&w, "L3");
    EXPECT_EQ(text(&w, "L4"), "3232");
    EXPECT_EQ(text(&w, "l5"), "9999");
    EXPECT_EQ(listed(w, 7), QStringList{"000001"});
    EXPECT_EQ(text(&w, "L10"), "3");

    clear(&w, "L2");
    type(&w, "L2", "o'brien");
    focus(&w, "L3");
    EXPECT_EQ(listed(w, 7), QStringList{"000004"});
    // Leaving it empty changes nothing; a company without calls that day empties the list.
    clear(&w, "L2");
    focus(&w, "L3");
    EXPECT_EQ(listed(w, 7), QStringList{"000004"});
    type(&w, "L2", "Ninguém");
    focus(&w, "L3");
    EXPECT_TRUE(listed(w, 7).isEmpty());
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(LigaTest, TheMailButtonOpensOneEncodedMessageOrAsksForTheAddress)
{
    auto& w = open();
    click(&w, "Command6");
    EXPECT_EQ(dialogs().texts(), QStringList{"Digite o e-mail."});
    EXPECT_TRUE(hasFocus(&w, "Text1"));
    EXPECT_TRUE(desktop().urls.isEmpty());

    type(&w, "Text1", "a@b.com?bcc=x@y.com");
    click(&w, "Command6");
    EXPECT_EQ(desktop().urls,
              QStringList{"mailto:a@b.com%3Fbcc%3Dx@y.com?subject=Im%C3%B3vel&body=Prezado%20Senhor"});
    EXPECT_EQ(text(&w, "Text1"), "a@b.com?bcc=x@y.com");
    EXPECT_EQ(dialogs().texts().size(), 1);

    // No mail program on the machine: said so.
    desktop().opens = false;
    click(&w, "Command6");
    EXPECT_EQ(dialogs().texts().last(),
              "Não foi possível abrir o programa de e-mail. Verifique se há um programa de e-mail instalado e "
              "configurado neste computador.");
}

TEST_F(LigaTest, AWrongConnectPasswordFailsWithTheCriticalNotice)
{
    addCall({.code = "000001", .date = "01/03/2024", .company = "Alfa"});
    platform::setSetting("senhas/ligacoes", "ERRADA");
    auto& w = open();
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_EQ(dialogs().texts()[0], "Operação não foi realizada. Ocorreu o seguinte erro:\n"
                                    "(A senha do arquivo Liga.Mdb não confere.)\n"
                                    "Comunique o departamento de programação!!!");
    EXPECT_EQ(dialogs().icons(), QList<Icon>{Icon::Critical});
    EXPECT_FALSE(dialogs().texts()[0].contains("ERRADA"));
    EXPECT_TRUE(listed(w, 0).isEmpty());
    // Leaving the company and saving fail alike, one notice each; the typed call stays.
    dialogs().clear();
    typeCall(w, "Beta", "Ana");
    click(&w, "SSCommand1");
    ASSERT_EQ(dialogs().texts().size(), 2);
    for (const QString& t : dialogs().texts()) EXPECT_TRUE(t.contains("(A senha do arquivo Liga")) << t.toStdString();
    EXPECT_EQ(text(&w, "L2"), "Beta");
    platform::setSetting("senhas/ligacoes", "QUILTS");
    EXPECT_EQ(count(kLogFile, "LIGA"), 1);
}

TEST_F(LigaTest, TheF5TileOpensTheCallLogBesideTheMainWindow)
{
    auto* main = forms().show("INICIO");
    ASSERT_NE(main, nullptr);
    key(main, QString(), Qt::Key_F5);
    auto* w = forms().loaded("LIGA");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(forms().modality("LIGA"), platform::ui::Modality::Modeless);
}

TEST_F(LigaTest, TheListsThatOpenOnEntryTakeOnlyAnEntryThePersonPointsAt)
{
    exec("SALA.Mdb", "INSERT INTO SALA (X1, X2) VALUES ('00001', 'Ana'), ('00002', 'Bruno')");
    auto& w = open();
    focus(&w, "L6");
    ASSERT_TRUE(w.L6->view()->isVisible()) << "the list opens as the box is entered";
    // Enter with nothing pointed at: the box stays empty and the focus moves on.
    QTest::keyClick(w.L6->view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(w.L6->currentText(), "");
    EXPECT_FALSE(w.L6->view()->isVisible());
    ASSERT_TRUE(w.L7->view()->isVisible()) << "the next box was entered";
    // Pointed at with the arrow, Enter takes that entry.
    QTest::keyClick(w.L7->view(), Qt::Key_Down);
    QTest::keyClick(w.L7->view(), Qt::Key_Return);
    settle();
    EXPECT_EQ(w.L7->currentText(), listEntries(kTypesFile).first());

    // Tab leaves a box whose list is open, taking nothing unless an entry was pointed at.
    focus(&w, "L6");
    ASSERT_TRUE(w.L6->view()->isVisible());
    QTest::keyClick(w.L6->view(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(w.L6->currentText(), "");
    EXPECT_FALSE(w.L6->view()->isVisible());
    EXPECT_TRUE(w.L7->view()->isVisible()) << "the next box was entered";
    // The list opens on the entry the box holds (the first); two down is the third.
    QTest::keyClick(w.L7->view(), Qt::Key_Down);
    QTest::keyClick(w.L7->view(), Qt::Key_Down);
    QTest::keyClick(w.L7->view(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(w.L7->currentText(), listEntries(kTypesFile).at(2));
    EXPECT_TRUE(hasFocus(&w, "L8"));

    // Typed into the open list, a letter picks the entry it begins; Enter keeps that entry.
    focus(&w, "L6");
    ASSERT_TRUE(w.L6->view()->isVisible());
    QTest::keyClick(w.L6->view(), Qt::Key_B);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(w.L6->currentText(), "Bruno");
    EXPECT_TRUE(w.L7->view()->isVisible()) << "Enter moved on";
}

namespace {

// An arrow click on a combo box, as the mouse makes it: the press gives the box the focus and
// asks for its list; the leave of the box left runs once the press is handled.
void clickArrow(QComboBox* box)
{
    QApplication::setActiveWindow(box->window());
    const QPoint arrow(box->width() - 6, box->height() / 2);
    QTest::mousePress(box, Qt::LeftButton, {}, arrow);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

} // namespace

// The faults: a box's leave procedure that refilled a list or a combo ran between the press
// that left the box and the rest of the click: the call double-clicked was highlighted but not
// loaded, and the first click on a combo's arrow did not open it. The click lands where it is
// made; a list refilled as it was is not refilled at all.
TEST_F(LigaTest, AClickRightAfterALeaveThatRefillsAListLandsWhereItIsMade)
{
    addCall({.code = "000001", .date = today(), .time = "08:00:00", .company = "Alfa", .subject = "Visita"});
    addCall({.code = "000002", .date = today(), .time = "09:00:00", .company = "Beta", .subject = "Proposta"});
    addCall({.code = "000003", .date = today(), .time = "10:00:00", .company = "Alfa", .subject = "Retorno"});

    // The call log's list: the company typed, then a double click on Alfa's first call, two
    // rows down before the refill and one row down after it.
    {
        auto& w = open();
        ASSERT_EQ(listed(w, 7), (QStringList{"000003", "000002", "000001"}));
        type(&w, "L2", "Alfa");
        auto* g = list(w);
        QWidget* rows = g->viewport();
        const QPoint at = g->visualRect(g->model()->index(2, 2)).center();
        QTest::mousePress(rows, Qt::LeftButton, {}, at);
        settle();   // the company's leave refills the list
        EXPECT_EQ(listed(w, 7), (QStringList{"000003", "000001"}));
        QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
        QTest::mousePress(rows, Qt::LeftButton, {}, at);
        QMouseEvent twice(QEvent::MouseButtonDblClick, at, rows->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(rows, &twice);
        QTest::mouseRelease(rows, Qt::LeftButton, {}, at);
        settle();
        EXPECT_EQ(text(&w, "NN"), "000001");
        EXPECT_EQ(text(&w, "L8"), "Visita");

        // The same company left again: the list shows those calls already and is not refilled.
        int resets = 0;
        QObject::connect(g->model(), &QAbstractItemModel::rowsRemoved, &w, [&] { ++resets; });
        QObject::connect(g->model(), &QAbstractItemModel::modelReset, &w, [&] { ++resets; });
        ASSERT_EQ(text(&w, "L2"), "Alfa");
        focus(&w, "L2");
        focus(&w, "L3");
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(listed(w, 7), (QStringList{"000003", "000001"}));
        w.close();
        settle();
    }

    // A combo box's arrow clicked right after a box whose leave refills a list: it opens at the
    // first click, showing what it holds then.
    struct Case { QString window, left, typed, combo; int atLeast; };
    const std::vector<Case> cases = {
        {"LIGA", "L2", "Alfa", "L6", 1},
        {"CONFIG1", "A1", "SITUAÇÃO", "A2", 1},
        {"ConfLiga", "A1", "TIPO", "A2", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        platform::ui::Form* w = forms().showModeless(c.window);
        ASSERT_NE(w, nullptr);
        settle();
        auto* left = qobject_cast<QComboBox*>(control(w, c.left));
        focus(w, c.left);
        if (left) left->setEditText(c.typed);
        else type(w, c.left, c.typed);
        auto* box = qobject_cast<QComboBox*>(control(w, c.combo));
        ASSERT_NE(box, nullptr);
        clickArrow(box);
        EXPECT_EQ(w->focusWidget(), box);
        EXPECT_TRUE(box->view()->isVisible());
        EXPECT_GE(box->count(), c.atLeast);
        box->hidePopup();
        w->close();
        settle();
    }
}
