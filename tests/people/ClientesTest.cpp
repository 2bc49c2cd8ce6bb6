/*
 * Drives the clientes window through its named controls and checks what reaches the CADA table of
 * Cada.Mdb, the list, the count in NN and the dialogs. Rows are usually planted in the file before
 * the window is shown, because opening it fills the list and draws the next free code. Writes made
 * after it is shown stand for another copy of the program working on the same file. A person is
 * loaded by double-clicking a listed row, saved by SSCommand1 or mnuGrava, deleted by SSCommand5
 * and printed by SSCommand7, while Command1 leads to the entry fields.
 */
#include "WindowTest.h"
#include "PeopleTestUtil.h"
#include "SqliteShell.h"

#include "people/clientes.h"
#include "platform/BrDate.h"
#include "platform/db/Record.h"
#include "platform/report/ReportControl.h"
#include "platform/Clock.h"

#include <QDate>
#include <QRadioButton>
#include <QTabWidget>

using people::clientes;
using namespace peopletest;

namespace {

QString today() { return platform::formatBrDate(platform::today()); }

// Plants rows by plain SQL, bypassing the window, so a test controls the codes itself. The
// window's own drawing and saving of codes is then checked against them.
class ClientesTest : public WindowTest {
protected:
    // A stored person: code, role, name, business and home phone.
    void person(const QString& code, const QString& role, const QString& name, const QString& fone = QString(),
                const QString& foneR = QString())
    {
        // The date and the A27 value are fixed, so tests can rely on them: a loaded person shows
        // 01022024 in Q5. Columns not named here are left to the table's defaults.
        exec("Cada.Mdb", "INSERT INTO CADA (codigo, DATA, A1, A2, A22, A23, A27) VALUES (?, '01/02/2024', ?, ?, ?, ?, 'ATIVO')",
             {code, role, name, fone, foneR});
    }
    int tab(QWidget* w) { return w->findChild<QTabWidget*>("SSTab1")->currentIndex(); }
};

TEST_F(ClientesTest, OpensOnAnEmptyTableWithTheFirstCodeAndDefaults)
{
    auto& w = forms().show<clientes>();
    EXPECT_EQ(w.windowTitle(), "Cadastro de Clientes");
    EXPECT_EQ(text(&w, "CODIGO"), "00001");
    EXPECT_EQ(text(&w, "NN"), "0");
    EXPECT_EQ(text(&w, "A1"), "PROPRIETÁRIO");
    EXPECT_EQ(text(&w, "A27"), "ATIVO");
    // Q5 shows the date as digits only, so 14/12/2024 reads 14122024. The stored DATA column keeps
    // the slashes.
    EXPECT_EQ(text(&w, "Q5"), today().remove('/'));
    EXPECT_EQ(tab(&w), 0);
    EXPECT_TRUE(column(&w, "DBGrid1", 0).isEmpty());
}

TEST_F(ClientesTest, TheRegisterMenuOpensItByName)
{
    auto* w = forms().show("clientes");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Cadastro de Clientes");
    EXPECT_EQ(forms().modality("clientes"), platform::ui::Modality::Modeless);
}

TEST_F(ClientesTest, SavingANewPersonTwiceWritesOneRowWithEveryField)
{
    auto& w = forms().show<clientes>();
    click(&w, "Command1");
    EXPECT_EQ(tab(&w), 1);
    EXPECT_TRUE(hasFocus(&w, "A1"));
    // A1 opens holding PROPRIETÁRIO, so it is emptied before another role is typed.
    clear(&w, "A1");
    type(&w, "A1", "INQUILINO");
    // The apostrophe must survive the trip through SQL unchanged, as must the accent.
    type(&w, "A2", "Maria D'Ávila");
    type(&w, "A3", "111.444.777-35");
    type(&w, "A19", "1412");
    // Read back by length below, to show that a long text is not cut on its way to the file.
    type(&w, "A26", QString(300, 'x'));
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação realizada."});
    // This local hides the fixture's rows() helper for the rest of the test, so counts here are
    // taken from its size.
    auto rows = select("Cada.Mdb", "SELECT * FROM CADA");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("codigo"), "00001");
    EXPECT_EQ(rows[0].text("DATA"), today());
    EXPECT_EQ(rows[0].text("A1"), "INQUILINO");
    EXPECT_EQ(rows[0].text("A2"), "Maria D'Ávila");
    EXPECT_EQ(rows[0].text("A3"), "111.444.777-35");
    EXPECT_EQ(rows[0].text("A19"), "1412");
    EXPECT_EQ(rows[0].text("A26").size(), 300);
    EXPECT_EQ(rows[0].text("A27"), "ATIVO");
    EXPECT_FALSE(rows[0].isNull("A10"));   // empty fields are written as empty text

    // The window still holds the person just saved, so a second save, this time from the menu,
    // must update row 00001 rather than draw 00002.
    clear(&w, "A2");
    type(&w, "A2", "Maria Souza");
    trigger(&w, "mnuGrava");
    rows = select("Cada.Mdb", "SELECT * FROM CADA");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("A2"), "Maria Souza");
    EXPECT_EQ(column(&w, "DBGrid1", 0), QStringList{"Maria Souza"});
}

TEST_F(ClientesTest, TheNextCodeFollowsTheGreatestAndNeverReturnsToADeletedOne)
{
    person("00001", "FIADOR", "ANA");
    person("00002", "FIADOR", "BIA");
    person("00003", "FIADOR", "CAIO");
    auto& w = forms().show<clientes>();
    EXPECT_EQ(text(&w, "CODIGO"), "00004");
    EXPECT_EQ(text(&w, "NN"), "3");
    // Row 2 is CAIO, as the list is in name order and the index starts at 0.
    doubleClickListed(&w, 2, "DBGrid1");
    EXPECT_EQ(text(&w, "CODIGO"), "00003");
    // No answer is set beforehand, and the row does go: an unprepared question counts as
    // confirmed.
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma exclusão?"});
    EXPECT_EQ(rows("Cada.Mdb", "CADA"), 2);
    // Adding one to the greatest code still stored, 00002, would give 00003, the code just
    // deleted.
    EXPECT_EQ(text(&w, "CODIGO"), "00004") << "the deleted person's code is not given out again";
    EXPECT_EQ(text(&w, "NN"), "2");
    EXPECT_EQ(text(&w, "A2"), "");
}

// The fault: one copy edits the newest person, a second deletes it, a third saves a new person
// under the freed code, then the first copy's save overwrote that new person.
TEST_F(ClientesTest, ADeletedPersonsCodeIsNotDrawnAgainSoNoCopyOverwritesAnother)
{
    person("00001", "FIADOR", "ANA");
    person("00002", "FIADOR", "BIA");
    auto& w = forms().show<clientes>();
    doubleClickListed(&w, 1, "DBGrid1");   // this copy edits the newest person
    ASSERT_EQ(text(&w, "CODIGO"), "00002");
    clear(&w, "A2");
    type(&w, "A2", "BIA EDITADA");
    exec("Cada.Mdb", "DELETE FROM CADA WHERE codigo = '00002'");   // a second copy deletes her
    {   // a third copy saves a new person under the code it draws
        // The braces end this connection and its transaction before the window saves, so the save
        // meets no lock.
        auto db = platform::db::Database::open("Cada.Mdb");
        auto tx = db.transaction();
        // The greatest code left in the table is 00001, yet 00003 must be drawn, because 00002 has
        // been used and is still being edited in the window.
        const QString code = platform::db::saveRecord(db, clientes::table(), platform::db::nextCode(db, clientes::table()),
                                                      platform::db::Row({"A2"}, {QString("NOVA PESSOA")}),
                                                      platform::db::SaveMode::DrawNewWhenTaken);
        tx.commit();
        EXPECT_EQ(code, "00003");
    }
    // The row under 00002 no longer exists, so this save has to write it again under its own code.
    // Three rows result: 00001, 00002 with the edited name, and 00003 untouched.
    click(&w, "SSCommand1");   // the first copy saves its edit
    const auto all = select("Cada.Mdb", "SELECT codigo, A2 FROM CADA ORDER BY codigo");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].text("A2"), "BIA EDITADA");
    EXPECT_EQ(all[2].text("codigo"), "00003");
    EXPECT_EQ(all[2].text("A2"), "NOVA PESSOA");
}

TEST_F(ClientesTest, DeleteAnsweredNoOrOnANewPersonDeletesNothing)
{
    person("00001", "FIADOR", "ANA");
    auto& w = forms().show<clientes>();
    doubleClickListed(&w, 0, "DBGrid1");
    // Set before the click because the question is asked and answered while the click is being
    // handled.
    dialogs().answer(platform::ui::Answer::No);
    click(&w, "SSCommand5");
    EXPECT_EQ(rows("Cada.Mdb", "CADA"), 1);
    EXPECT_EQ(text(&w, "A2"), "ANA");

    click(&w, "SSCommand2");
    type(&w, "A2", "NOVO");
    // NOVO was never saved, so there is no row to remove: the fields are emptied and ANA's row
    // stays.
    click(&w, "SSCommand5");
    EXPECT_EQ(rows("Cada.Mdb", "CADA"), 1);
    EXPECT_EQ(text(&w, "A2"), "");
    // An unsaved person uses up no code, so the one after 00001 is offered again.
    EXPECT_EQ(text(&w, "CODIGO"), "00002");
}

TEST_F(ClientesTest, ANullColumnLoadsEmptyAndSavesBackAsEmptyTextOnTheSameRow)
{
    person("00001", "FIADOR", "JOÃO", "1111");
    person("00002", "INQUILINO", "JOÃO", "2222");
    exec("Cada.Mdb", "UPDATE CADA SET A5 = NULL WHERE codigo = '00002'");
    auto& w = forms().show<clientes>();
    // Both persons are named JOÃO, so the name order does not tell which comes first. The row is
    // found by its code, in column 4.
    const int row = column(&w, "DBGrid1", 4).indexOf("00002");
    // indexOf gives -1 when the code is not listed, which must not reach the double click.
    ASSERT_GE(row, 0);
    doubleClickListed(&w, row, "DBGrid1");
    EXPECT_EQ(text(&w, "A1"), "INQUILINO");
    EXPECT_EQ(text(&w, "Q5"), "01022024");
    EXPECT_EQ(text(&w, "A5"), "");
    click(&w, "SSCommand1");
    EXPECT_EQ(rows("Cada.Mdb", "CADA"), 2);
    // Read by code, so this also shows that the save went to the second JOÃO and not to the first.
    EXPECT_EQ(select("Cada.Mdb", "SELECT A5 FROM CADA WHERE codigo = '00002'")[0].value("A5"), QString(""));
}

// The list at its default size: every phone shows whole however long the name beside it (a
// long name shows whole in its tooltip), and Tab reaches the list after the search boxes.
TEST_F(ClientesTest, TheListShowsEveryPhoneWholeAndTabReachesIt)
{
    // 120 wide letters ask for far more room than the name column can have, which would squeeze
    // the phones if widths simply followed the content.
    exec("Cada.Mdb", "INSERT INTO CADA (codigo, A1, A2, A22, A23, A24) VALUES (?, 'OUTROS', ?, ?, ?, ?)",
         {QString("00001"), QString(120, QChar('M')), QString("(11) 98765-4321"), QString("(21) 3333-4444"),
          QString("(31) 99999-8888")});
    auto& w = forms().show<clientes>();
    // Column widths are measured next, so pending layout work has to finish first.
    settle();
    auto* list = control<platform::ui::ListView>(&w, "DBGrid1");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(columnsFit(list));
    // Gives the column order other tests index by: name 0, the three phones 1 to 3, code 4.
    EXPECT_EQ(listed(&w, "DBGrid1"), (QList<QStringList>{{QString(120, QChar('M')), "(11) 98765-4321",
                                                         "(21) 3333-4444", "(31) 99999-8888", "00001"}}));
    // An empty tip means the cell is not cut, whereas the name in column 0 must offer its full
    // text.
    for (int phone : {1, 2, 3}) EXPECT_EQ(list->cellTip(0, phone), "") << phone;
    EXPECT_EQ(list->cellTip(0, 0), QString(120, QChar('M')));

    focus(&w, "Command1");
    key(&w, "Command1", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&w, "DBGrid1"));
}

TEST_F(ClientesTest, RoleFiltersListAndCountOneRoleEach)
{
    // Planted out of name order, and with a SÓCIO that none of the five filters lists, so only the
    // full list shows all five.
    person("00001", "PROPRIETÁRIO", "ZÉLIA");
    person("00002", "PROPRIETÁRIO", "ÁLVARO");
    person("00003", "inquilino", "BRUNO");
    person("00004", "VENDEDOR", "CARLA");
    person("00005", "SÓCIO", "DIEGO");
    auto& w = forms().show<clientes>();
    // ÁLVARO comes first because accents are ignored in sorting; by raw character value Á would
    // come after Z.
    EXPECT_EQ(column(&w, "DBGrid1", 0), (QStringList{"ÁLVARO", "BRUNO", "CARLA", "DIEGO", "ZÉLIA"}));
    const struct { const char* option; QStringList names; } cases[] = {
        {"Option1", {"ÁLVARO", "ZÉLIA"}},
        {"Option2", {"BRUNO"}},   // the role is compared without regard to case
        {"Option3", {}},
        {"Option4", {}},
        {"Option5", {"CARLA"}},
    };
    for (const auto& c : cases) {
        click(&w, c.option);
        EXPECT_EQ(column(&w, "DBGrid1", 0), c.names) << c.option;
        EXPECT_EQ(text(&w, "NN"), QString::number(c.names.size())) << c.option;
    }
    // A search after a filter lists every role and leaves the button alone; the count is
    // always the rows listed.
    click(&w, "Option1");
    // DIEGO is a SÓCIO, so finding him while Option1 is checked proves that the search does not
    // combine with the filter.
    type(&w, "nome", "d");
    EXPECT_EQ(column(&w, "DBGrid1", 0), QStringList{"DIEGO"});
    EXPECT_EQ(text(&w, "NN"), "1");
    EXPECT_TRUE(w.findChild<QRadioButton*>("Option1")->isChecked());
    // Saving goes back to the full list, a new person among its rows and in the count.
    doubleClickListed(&w, 0, "DBGrid1");
    click(&w, "SSCommand1");
    // Saving an existing person adds no row, so the list returns to the five planted; ELISA then
    // makes six.
    EXPECT_EQ(column(&w, "DBGrid1", 0).size(), 5);
    EXPECT_EQ(text(&w, "NN"), "5");
    click(&w, "SSCommand2");
    type(&w, "A2", "ELISA");
    click(&w, "SSCommand1");
    EXPECT_EQ(column(&w, "DBGrid1", 0).size(), 6);
    EXPECT_EQ(text(&w, "NN"), "6");
}

TEST_F(ClientesTest, SearchesArePlainPrefixesBlindToCaseAndAccents)
{
    person("00001", "OUTROS", "JOSÉ SILVA", "3333-1000", "4444");
    // This phone sorts before 3333-1000 although the name sorts after JOSÉ SILVA, so the Text1
    // case can tell phone order from name order.
    person("00002", "OUTROS", "JOSE SOUZA", "3333-0500", "5555");
    person("00003", "OUTROS", "D'ÁVILA", "9999");
    person("00004", "OUTROS", "50% DESCONTO", "");
    person("00005", "OUTROS", "5 IRMÃOS");
    person("00006", "OUTROS", "A_B LTDA");
    person("00007", "OUTROS", "ABC LTDA");
    auto& w = forms().show<clientes>();
    // The signs %, _ and * must match only themselves. As a wildcard, "5%" would find both 50%
    // DESCONTO and 5 IRMÃOS, and "a_" would find ABC LTDA as well as A_B LTDA.
    const struct { const char* box; QString typed; QStringList names; } cases[] = {
        {"nome", "josé", {"JOSÉ SILVA", "JOSE SOUZA"}},
        {"nome", "jose s", {"JOSÉ SILVA", "JOSE SOUZA"}},
        {"nome", "JOSÉ SO", {"JOSE SOUZA"}},
        {"nome", "d'a", {"D'ÁVILA"}},
        {"nome", "5 irmaos", {"5 IRMÃOS"}},
        {"nome", "50%", {"50% DESCONTO"}},
        {"nome", "5%", {}},
        {"nome", "a_", {"A_B LTDA"}},
        {"nome", "*", {}},
        {"Text1", "3333", {"JOSE SOUZA", "JOSÉ SILVA"}},   // in business-phone order
        {"Text2", "44", {"JOSÉ SILVA"}},
    };
    for (const auto& c : cases) {
        clear(&w, c.box);
        // The nome box is not emptied here before Text1 and Text2 are tried, so "*" was last typed
        // there; each search is expected to go by its own box alone.
        typeText(&w, c.box, c.typed);
        EXPECT_EQ(column(&w, "DBGrid1", 0), c.names) << c.box << " " << c.typed.toStdString();
    }
    // Emptying a box lists every person with a value there, in that column's order.
    clear(&w, "Text2");
    EXPECT_EQ(column(&w, "DBGrid1", 0).size(), 7);
}

TEST_F(ClientesTest, PersonsWrittenByTheSqliteShellAreFoundBlindToAccentsAndCounted)
{
    person("00001", "OUTROS", "JOSÉ SILVA");   // the program made the file
    // The plain shell has no functions that a program registers on its own connection, so whatever
    // keeps the search working must run on SQLite alone. Of the statements, only the two integrity
    // checks print, one "ok" line each, before and after the changes.
    const auto out = sqliteShell(file("Cada.Mdb"),
        "PRAGMA integrity_check;"
        "INSERT INTO CADA (codigo, DATA, A1, A2, A27) VALUES ('00002', '01/02/2024', 'OUTROS', 'Conceição Araújo', 'ATIVO');"
        "INSERT INTO CADA (codigo, DATA, A1, A2, A27) VALUES ('00003', '01/02/2024', 'OUTROS', 'ÁGUA BRANCA LTDA', 'ATIVO');"
        "INSERT INTO CADA (codigo, DATA, A1, A2, A27) VALUES ('00004', '01/02/2024', 'OUTROS', 'APAGADO', 'ATIVO');"
        "UPDATE CADA SET A2 = 'JOSÉ SOUZA' WHERE codigo = '00001';"
        "DELETE FROM CADA WHERE codigo = '00004';"
        "PRAGMA integrity_check;");
    if (!out) GTEST_SKIP() << "no sqlite3 shell installed";
    EXPECT_EQ(*out, "ok\nok\n");

    auto& w = forms().show<clientes>();
    // One person from the program plus three from the shell, less the one it deleted.
    EXPECT_EQ(text(&w, "NN"), "3");
    const struct { QString typed; QStringList names; } cases[] = {
        {"jose", {"JOSÉ SOUZA"}},
        {"jose silva", {}},                     // the shell's update moved the key too
        {"conceicao", {"Conceição Araújo"}},
        {"agua", {"ÁGUA BRANCA LTDA"}},
        {"apag", {}},
    };
    for (const auto& c : cases) {
        clear(&w, "nome");
        typeText(&w, "nome", c.typed);
        EXPECT_EQ(column(&w, "DBGrid1", 0), c.names) << c.typed.toStdString();
    }
}

// The fault: a registration date typed wrong, or emptied, silently became today's. It is the
// user's: a wrong one is refused by name and never stored.
TEST_F(ClientesTest, AWrongRegistrationDateIsRefusedNeverMadeToday)
{
    auto& w = forms().show<clientes>();
    // 31 February does not exist and 122024 has only six digits, so both are refused. An empty
    // date is accepted and stays empty.
    const struct { QString typed; bool refused; } cases[] = {
        {"31022024", true}, {"122024", true}, {"", false}, {"14122024", false},
    };
    click(&w, "Command1");
    for (const auto& c : cases) {
        clear(&w, "Q5");
        // Emptied before typing, so only messages raised by this case are compared.
        dialogs().clear();
        type(&w, "Q5", c.typed);
        // Leaving Q5 is what sets off the check. A refused date keeps its text and takes the focus
        // back, so the user can correct it.
        focus(&w, "A2");
        EXPECT_EQ(text(&w, "Q5"), c.typed) << c.typed.toStdString();
        EXPECT_EQ(hasFocus(&w, "Q5"), c.refused) << c.typed.toStdString();
        EXPECT_EQ(dialogs().texts(), c.refused ? QStringList{"DATA: Data inválida. Digite a data como dd/mm/aaaa."}
                                               : QStringList{}) << c.typed.toStdString();
    }
    type(&w, "A2", "X");
    clear(&w, "Q5");
    // The focus is left in Q5 on purpose: no move to another field has checked this date when the
    // menu is triggered.
    type(&w, "Q5", "3102");
    dialogs().clear();
    trigger(&w, "mnuGrava");   // the menu completes the date's check first
    EXPECT_EQ(dialogs().texts(), QStringList{"DATA: Data inválida. Digite a data como dd/mm/aaaa."});
    EXPECT_EQ(rows("Cada.Mdb", "CADA"), 0);
}

TEST_F(ClientesTest, FieldsKeepWhatIsTypedAndEnterMovesOn)
{
    auto& w = forms().show<clientes>();
    click(&w, "Command1");
    clear(&w, "A1");
    // The start of PROPRIETÁRIO, which must stay as typed and not be completed to a known role.
    type(&w, "A1", "propri");
    EXPECT_EQ(text(&w, "A1"), "propri");
    // A19 takes digits only: the letters are dropped and 1412 remains.
    type(&w, "A19", "ab1412");
    EXPECT_EQ(text(&w, "A19"), "1412");
    key(&w, "A2", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "A3"));
    // A26 holds text of several lines, so Return stays in the box instead of moving on.
    key(&w, "A26", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "A26"));
    key(&w, "A27", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "SSCommand1")) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + " " + QApplication::focusWidget()->metaObject()->className() : "none");
    // Return has brought the focus to the save button without pressing it, so nothing is stored
    // yet.
    EXPECT_EQ(rows("Cada.Mdb", "CADA"), 0);
}

TEST_F(ClientesTest, PrintingOrDeletingANewPersonLeavesAnotherCopysPersonAlone)
{
    auto& w = forms().show<clientes>();
    EXPECT_EQ(text(&w, "CODIGO"), "00001");
    // Must come after the window is shown: the window has already drawn 00001 for its unsaved
    // person, and the other copy now stores someone under that same code.
    person("00001", "FIADOR", "OUTRA CÓPIA");
    click(&w, "Command1");
    type(&w, "A2", "AINDA NÃO GRAVADA");
    platform::report::ReportControl::clearRuns();
    click(&w, "SSCommand7");
    // An unsaved person can be printed, but a report that looked only for code 00001 would bring
    // up the other copy's row.
    ASSERT_EQ(platform::report::ReportControl::runs().size(), 1u);
    for (const QStringList& page : platform::report::ReportControl::runs().back().pages)
        EXPECT_FALSE(page.join('\n').contains("OUTRA CÓPIA"));
    // Deleting by the displayed code would remove the other person. The row must stay, and the
    // window draws a new code, now 00002.
    click(&w, "SSCommand5");
    EXPECT_EQ(rows("Cada.Mdb", "CADA"), 1);
    EXPECT_EQ(text(&w, "CODIGO"), "00002");
}

TEST_F(ClientesTest, PrintingWithoutAPersonSaysSo)
{
    auto& w = forms().show<clientes>();
    // Nothing has been loaded or typed, unlike the unsaved person above, so a message takes the
    // place of a report.
    click(&w, "SSCommand7");
    EXPECT_EQ(dialogs().texts(), QStringList{"Primeiro faça a busca do cliente que deseja imprimir."});
}

TEST_F(ClientesTest, ALockedFileAbandonsTheSaveWithTheMessage)
{
    // Shown before the lock is taken, so that opening is not disturbed and only the save meets it.
    auto& w = forms().show<clientes>();
    // A short wait lets the blocked save give up quickly instead of holding up the test.
    platform::db::Database::setBusyTimeout(50);
    auto other = platform::db::Database::open("Cada.Mdb");
    // Neither committed nor ended before the test returns, so the file stays locked throughout the
    // click on save.
    auto tx = other.transaction();
    click(&w, "Command1");
    type(&w, "A2", "TRAVADO");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(),
              QStringList{"Operação não realizada.\nO arquivo Cada.Mdb está em uso por outra cópia do programa."});
}

} // namespace
