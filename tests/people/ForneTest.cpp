/*
 * Drives the supplier window FORNE through its own controls, then checks both what it shows and
 * what it stored. A supplier is a row of cli in FORNEX.MDB; its contacts are rows of CLI in
 * FORNE2.Mdb, tied to it only by the code in CD. The fixture writes rows straight into those
 * files, before the window opens or behind its back as another copy would. Many rules run when the
 * focus leaves a box, so a type() needs a focus() on another box or a click() before its effect
 * can be checked. Dialog texts pile up until dialogs().clear().
 */
#include "WindowTest.h"
#include "PeopleTestUtil.h"

#include "people/FORNE.h"
#include "platform/BrDate.h"
#include "platform/ui/Fields.h"
#include "shell/Shared.h"
#include "platform/Clock.h"

#include <QFile>

#include <QComboBox>
#include <QDate>
#include <QTabWidget>

using people::FORNE;
using namespace peopletest;
using platform::ui::MaskedField;

namespace {

// The date box reads back as bare digits, so the slashes go: 05/06/2023 is compared as 05062023.
QString todayDigits() { return platform::formatBrDate(platform::today()).remove('/'); }

class ForneTest : public WindowTest {
protected:
    // The fixed date and phone let a test tell a loaded record from an empty one. a3 is left out,
    // so loading such a row shows A3 empty; the reload check in
    // TheNameLoadsAnotherSupplierButNotTheOneShown rests on that.
    void supplier(const QString& code, const QString& name, const QString& tax = QString())
    {
        exec("FORNEX.MDB", "INSERT INTO cli (a1, a2, a4, a5, a8, a20) VALUES (?, ?, '05/06/2023', '(11)3333-4444', ?, 'PAPEL')",
             {code, name, tax});
    }
    // The code must be the padded one of the supplier row, "000002" and not "2", since nothing
    // else joins the two files.
    void contact(const QString& code, const QString& name)
    {
        exec("FORNE2.Mdb", "INSERT INTO CLI (CD, A1, A2, A3) VALUES (?, ?, 'x@y.com', '01/02')", {code, name});
    }
    // Ordered by rowid, so the result tells the order in which the contacts were written as well
    // as their names.
    QStringList storedContacts(const QString& code)
    {
        QStringList out;
        for (const auto& r : select("FORNE2.Mdb", "SELECT A1 FROM CLI WHERE CD = ? ORDER BY rowid", {code}))
            out << r.text("A1");
        return out;
    }
    // text() gives the bare value; these two tell how the box formats it, such as 11144477735
    // shown as 111444777-35. The name must be that of a MaskedField, as the pointer found is used
    // unchecked.
    QString mask(QWidget* w, const QString& name) { return w->findChild<MaskedField*>(name)->mask(); }
    QString shown(QWidget* w, const QString& name) { return w->findChild<MaskedField*>(name)->displayText(); }
};

TEST_F(ForneTest, OpensOnANewSupplierWithTheListByName)
{
    // Stored in neither code nor name order. ÁGUA VIVA must come before BETA, where a plain
    // comparison of character codes would put Á after Z.
    supplier("000002", "ZETA");
    supplier("000001", "ÁGUA VIVA");
    supplier("000003", "BETA");
    auto* w = forms().show("FORNE");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Fornecedores");
    EXPECT_EQ(text(w, "A1"), "");
    EXPECT_EQ(text(w, "A4"), todayDigits());
    EXPECT_EQ(column(w, "Grid2", 1), (QStringList{"ÁGUA VIVA", "BETA", "ZETA"}));
    EXPECT_EQ(column(w, "Grid2", 0), (QStringList{"000001", "000003", "000002"}));
    EXPECT_EQ(w->findChild<QTabWidget*>("SSTab1")->currentIndex(), 0);
    EXPECT_EQ(w->findChild<QComboBox*>("A2")->count(), 3);
}

TEST_F(ForneTest, SavingANewSupplierDrawsTheCodeAndRewritesItsContacts)
{
    auto& w = forms().show<FORNE>();
    type(&w, "A2", "Papelaria São José");
    // The box takes two characters; the third is dropped.
    type(&w, "A15", "spx");
    EXPECT_EQ(text(&w, "A15"), "sp");
    type(&w, "A31", "Ana");
    type(&w, "A32", "ana@x.com");
    type(&w, "A33", "1412");
    click(&w, "Command1");
    EXPECT_TRUE(hasFocus(&w, "A31"));
    type(&w, "A31", "Bruno");
    // Return in the last contact box moves on to the button. The empty name in the next key()
    // sends it to whatever has the focus, so the contact is added without the mouse.
    key(&w, "A33", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "Command1"));
    key(&w, "", Qt::Key_Return);   // a second Enter presses "<<"
    EXPECT_EQ(column(&w, "Grid1", 0), (QStringList{"Ana", "Bruno"}));
    // The typed 1412 gets its slash in the grid, while Bruno's untouched birthday stays empty
    // instead of showing a bare separator.
    EXPECT_EQ(column(&w, "Grid1", 2), (QStringList{"14/12", ""}));
    click(&w, "Command16");
    EXPECT_EQ(dialogs().texts(), QStringList{" Operação realizada com  sucesso."});
    EXPECT_EQ(dialogs().titles(), QStringList{"Fornecedores"});
    // The box was empty until now: the code is drawn by the save.
    EXPECT_EQ(text(&w, "A1"), "000001");
    const auto row = select("FORNEX.MDB", "SELECT * FROM cli");
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].text("a2"), "Papelaria São José");
    EXPECT_EQ(row[0].text("a4"), platform::formatBrDate(platform::today()));
    EXPECT_EQ(row[0].text("a15"), "sp");
    EXPECT_EQ(storedContacts("000001"), (QStringList{"Ana", "Bruno"}));
    EXPECT_EQ(select("FORNE2.Mdb", "SELECT A3 FROM CLI WHERE A1 = 'Ana'")[0].text("A3"), "14/12");
    // The Pesquisa tab lists the supplier just saved.
    EXPECT_EQ(column(&w, "Grid2", 1), QStringList{"Papelaria São José"});

    // Saving again: same row, same contacts in the grid's order; an emptied grid removes them.
    click(&w, "Command16");
    // One row shows that the second save updated. The contacts are replaced, not appended, or Ana
    // and Bruno would be stored twice.
    EXPECT_EQ(rows("FORNEX.MDB", "cli"), 1);
    EXPECT_EQ(storedContacts("000001"), (QStringList{"Ana", "Bruno"}));
    // Row 1 both times: the first double click removes Ana and Bruno moves up into her place.
    doubleClickRow(&w, "Grid1", 1);
    doubleClickRow(&w, "Grid1", 1);
    EXPECT_TRUE(column(&w, "Grid1", 0).isEmpty());
    doubleClickRow(&w, "Grid1", 0);   // the title row stays
    EXPECT_EQ(grid(&w, "Grid1")->rows(), 1);
    trigger(&w, "c1");
    EXPECT_TRUE(storedContacts("000001").isEmpty());
    click(&w, "Command3");
    EXPECT_EQ(column(&w, "Grid2", 1), QStringList{"Papelaria São José"});
}

// The refusal comes under another title than the "Fornecedores" of a successful save. Its text is
// checked in RegistersTest.
TEST_F(ForneTest, AMissingNameIsSaidUnderTheProgramsTitle)
{
    auto& w = forms().show<FORNE>();
    type(&w, "A3", "FANTASIA");
    click(&w, "Command16");
    EXPECT_EQ(dialogs().titles(), QStringList{"Vivuvuzodid"});
}

// As text "ABC" sorts above "000041", and the last row stored is 000009. Only a numeric maximum
// that passes over "ABC" gives 41 + 1 = 000042.
TEST_F(ForneTest, TheNextCodeIsTheNumericMaximumPlusOne)
{
    supplier("000041", "A");
    supplier("ABC", "B");     // a typed code that is not a number
    supplier("000009", "C");
    auto& w = forms().show<FORNE>();
    type(&w, "A2", "NOVO");
    click(&w, "Command16");
    EXPECT_EQ(text(&w, "A1"), "000042");
}

// Leaving A1 pads the code to six places before looking it up, so 2 finds 000002.
TEST_F(ForneTest, ATypedCodeIsPaddedLoadedOrKeptForANewSupplier)
{
    supplier("000002", "DOIS");
    contact("000002", "Contato Dois");
    auto& w = forms().show<FORNE>();
    type(&w, "A1", "2");
    focus(&w, "A2");
    EXPECT_EQ(text(&w, "A1"), "000002");
    EXPECT_EQ(text(&w, "A2"), "DOIS");
    EXPECT_EQ(column(&w, "Grid1", 0), QStringList{"Contato Dois"});

    // A code with no row changes nothing, the contacts grid included; saving adds it under that code.
    clear(&w, "A1");
    type(&w, "A1", "77");
    focus(&w, "A2");
    EXPECT_EQ(text(&w, "A1"), "000077");
    EXPECT_EQ(text(&w, "A2"), "DOIS");
    EXPECT_EQ(column(&w, "Grid1", 0), QStringList{"Contato Dois"});
    // The window still holds DOIS and its contact, so this save copies both to 000077 and leaves
    // 000002 as it was.
    click(&w, "Command16");
    EXPECT_EQ(rows("FORNEX.MDB", "cli"), 2);
    EXPECT_EQ(storedContacts("000077"), QStringList{"Contato Dois"});
    EXPECT_EQ(storedContacts("000002"), QStringList{"Contato Dois"});
}

TEST_F(ForneTest, TheContactsGoWithTheCodeTheSaveTookAndTheOtherCopysStay)
{
    auto& w = forms().show<FORNE>();
    type(&w, "A2", "ESTA CÓPIA");
    // Stored after the window opened and before it saves, so 000001 is already taken when the code
    // is drawn. Contacts written under a code guessed earlier would replace "Deles".
    supplier("000001", "OUTRA CÓPIA");
    contact("000001", "Deles");
    type(&w, "A31", "Nosso");
    click(&w, "Command1");
    click(&w, "Command16");
    EXPECT_EQ(text(&w, "A1"), "000002");
    EXPECT_EQ(storedContacts("000001"), QStringList{"Deles"});
    EXPECT_EQ(storedContacts("000002"), QStringList{"Nosso"});
}

TEST_F(ForneTest, TheNameLoadsAnotherSupplierButNotTheOneShown)
{
    supplier("000001", "Alfa Ltda");
    contact("000001", "Carlos");
    supplier("000002", "Beta Ltda");
    auto& w = forms().show<FORNE>();
    // The match ignores case, and the box then takes the stored spelling.
    type(&w, "A2", "ALFA LTDA");
    focus(&w, "A3");
    EXPECT_EQ(text(&w, "A1"), "000001");
    EXPECT_EQ(text(&w, "A2"), "Alfa Ltda");
    EXPECT_EQ(text(&w, "A5"), "(11)3333-4444");
    EXPECT_EQ(column(&w, "Grid1", 0), QStringList{"Carlos"});

    // Passing through the name keeps unsaved edits and contact rows.
    type(&w, "A3", "EDITADO");
    type(&w, "A31", "Novo Contato");
    click(&w, "Command1");
    // The name is unchanged here; a load on leaving it would throw away EDITADO and the unsaved
    // contact.
    focus(&w, "A2");
    focus(&w, "A3");
    EXPECT_EQ(text(&w, "A3"), "EDITADO");
    EXPECT_EQ(column(&w, "Grid1", 0), (QStringList{"Carlos", "Novo Contato"}));

    // A name no supplier has changes nothing; saving renames under the same code.
    clear(&w, "A2");
    type(&w, "A2", "Gama SA");
    focus(&w, "A3");
    EXPECT_EQ(text(&w, "A1"), "000001");
    EXPECT_EQ(column(&w, "Grid1", 0).size(), 2);

    // Another stored name loads that supplier; the search button reloads the one shown.
    clear(&w, "A2");
    type(&w, "A2", "beta ltda");
    focus(&w, "A3");
    EXPECT_EQ(text(&w, "A1"), "000002");
    // Beta has no contacts, so the grid must be emptied, or Alfa's rows would be saved under
    // 000002.
    EXPECT_TRUE(column(&w, "Grid1", 0).isEmpty());
    type(&w, "A3", "X");
    click(&w, "Command17");
    EXPECT_EQ(text(&w, "A3"), "");
    // Loads and reloads drop unsaved edits without asking.
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(ForneTest, TaxNumberMasksAndCheckDigits)
{
    auto& w = forms().show<FORNE>();
    // value is what the box holds after the focus has left, refocus whether the focus is sent
    // back. A full-length number with wrong check digits (53 for 35, 80 for 81) is emptied and
    // holds the user there; one of 10, 12 or 13 digits is emptied and lets the user go on. For
    // 111444777 the weighted sums are 162 and 204, with remainders 8 and 6 by 11, hence the digits
    // 3 and 5.
    const struct { QString typed; QString value; QString shown; bool refocus; } cases[] = {
        {"11144477735", "11144477735", "111444777-35", false},
        {"11222333000181", "11222333000181", "11222333/0001-81", false},
        {"11144477753", "", "", true},
        {"11222333000180", "", "", true},
        {"1114447773", "", "", false},
        {"111444777351", "", "", false},
        {"1122233300018", "", "", false},
        {"111.444-77a735", "11144477735", "111444777-35", false},   // only digits can be typed
        {"", "", "", false},
    };
    for (const auto& c : cases) {
        clear(&w, "A8");
        // Back to fourteen plain places before typing: the mask left by an 11-digit case would
        // have no room for a 14-digit number.
        EXPECT_EQ(mask(&w, "A8"), "##############");
        type(&w, "A8", c.typed);
        focus(&w, "A9");
        EXPECT_EQ(text(&w, "A8"), c.value) << c.typed.toStdString();
        if (!c.value.isEmpty()) {
            EXPECT_EQ(shown(&w, "A8"), c.shown) << c.typed.toStdString();
        }
        EXPECT_EQ(hasFocus(&w, "A8"), c.refocus) << c.typed.toStdString();
    }
}

TEST_F(ForneTest, LoadingChoosesTheTaxMaskByTheStoredLength)
{
    // One stored value for each branch: 14 digits, 11 digits, and a length that fits neither.
    supplier("000001", "CNPJ", "11222333000181");
    supplier("000002", "CPF", "11144477735");
    supplier("000003", "OUTRO", "123");
    auto& w = forms().show<FORNE>();
    click(&w, "Command9");
    EXPECT_EQ(shown(&w, "A8"), "11.222.333/0001-81");
    click(&w, "Command11");
    EXPECT_EQ(shown(&w, "A8"), "111.444.777-35");
    // Entering the box swaps the mask but keeps the value. Leaving it puts on the mask without
    // dots, not the dotted one that loading chose.
    focus(&w, "A8");
    EXPECT_EQ(mask(&w, "A8"), "##############");
    EXPECT_EQ(text(&w, "A8"), "11144477735");
    focus(&w, "A9");
    EXPECT_EQ(mask(&w, "A8"), "#########-##");
    click(&w, "Command11");
    EXPECT_EQ(text(&w, "A8"), "123");
    EXPECT_EQ(mask(&w, "A8"), "##############");   // navigation starts over from the plain mask
    EXPECT_EQ(text(&w, "A2"), "OUTRO");
    click(&w, "Command9");   // a CNPJ after a short mask keeps all its digits
    EXPECT_EQ(text(&w, "A8"), "11222333000181");
}

TEST_F(ForneTest, PhonesAndTheRegistrationDateOnLeaving)
{
    auto& w = forms().show<FORNE>();
    // The length decides, not the kind of character: 10 split as 2-4-4, 9 as 2-3-4, others stay.
    // 3333-0000 also has 9 characters and would become (33)33--0000 if its own dash were not
    // noticed.
    const struct { QString typed; QString kept; } phones[] = {
        {"abcdefghij", "(ab)cdef-ghij"}, {"abcdefghi", "(ab)cde-fghi"}, {"11987654321", "11987654321"},
        {"(11)3333-4444", "(11)3333-4444"}, {"", ""},
        // written with its own separators: kept as typed, not garbled
        {"3333-0000", "3333-0000"}, {"11 3333-4444", "11 3333-4444"},
    };
    for (const char* field : {"A5", "A6", "A7"})
        for (const auto& p : phones) {
            clear(&w, field);
            type(&w, field, p.typed);
            focus(&w, "A3");
            EXPECT_EQ(text(&w, field), p.kept) << field << " " << p.typed.toStdString();
        }
    // The registration date is the user's: emptied it stays empty, typed wrong it is refused by
    // name and kept (it used to become today's).
    const struct { QString typed; bool refused; } dates[] = {
        {"", false}, {"31022024", true}, {"0102", true}, {"01012030", false}, {"15081999", false},
    };
    for (const auto& d : dates) {
        clear(&w, "A4");
        // Cleared after the box is emptied, so that only messages from this case are counted.
        dialogs().clear();
        type(&w, "A4", d.typed);
        focus(&w, "A3");
        // A refused date stays in the box to be corrected, unlike a refused tax number.
        EXPECT_EQ(text(&w, "A4"), d.typed) << d.typed.toStdString();
        EXPECT_EQ(hasFocus(&w, "A4"), d.refused) << d.typed.toStdString();
        EXPECT_EQ(dialogs().texts().size(), d.refused ? 1 : 0) << d.typed.toStdString();
    }
}

TEST_F(ForneTest, AContactNeedsAName)
{
    auto& w = forms().show<FORNE>();
    type(&w, "A32", "sem@nome.com");
    // Without a name the button neither adds nor complains, and the e-mail stays in its box, ready
    // for the name typed next.
    click(&w, "Command1");
    EXPECT_TRUE(column(&w, "Grid1", 0).isEmpty());
    EXPECT_TRUE(dialogs().texts().isEmpty());
    type(&w, "A31", "Só Nome");
    click(&w, "Command1");
    EXPECT_EQ(column(&w, "Grid1", 0), QStringList{"Só Nome"});
    EXPECT_EQ(column(&w, "Grid1", 1), QStringList{"sem@nome.com"});
}

TEST_F(ForneTest, DeletingRemovesTheSupplierWithItsContacts)
{
    supplier("000001", "ALFA");
    contact("000001", "C1");
    contact("000001", "C2");
    supplier("000002", "BETA");
    contact("000002", "C3");
    auto& w = forms().show<FORNE>();
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{"Faça a busca do cadastro para depois excluir."});

    // A name but no code: asked, nothing deleted, the window emptied.
    dialogs().clear();
    // The question comes before the missing code matters, so even a confirmed delete removes no
    // row here.
    type(&w, "A2", "NOVO");
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma exclusão?"});
    EXPECT_EQ(rows("FORNEX.MDB", "cli"), 2);
    EXPECT_EQ(text(&w, "A2"), "");

    click(&w, "Command9");
    // This answer serves one question: the deletion through c3 below goes ahead again.
    dialogs().answer(platform::ui::Answer::No);
    click(&w, "Command2");
    EXPECT_EQ(rows("FORNEX.MDB", "cli"), 2);
    trigger(&w, "c3");
    EXPECT_EQ(rows("FORNEX.MDB", "cli"), 1);
    EXPECT_TRUE(storedContacts("000001").isEmpty());
    EXPECT_EQ(storedContacts("000002"), QStringList{"C3"});
    EXPECT_EQ(column(&w, "Grid2", 1), QStringList{"BETA"});
    EXPECT_EQ(text(&w, "A1"), "");
    EXPECT_TRUE(hasFocus(&w, "A2"));
}

TEST_F(ForneTest, NavigationStepsThroughTheCodesInOrder)
{
    // Stored out of order and with gaps, so neither insertion order nor adding 1 to the code would
    // pass.
    supplier("000010", "DEZ");
    supplier("000002", "DOIS");
    supplier("000009", "NOVE");
    contact("000009", "Contato Nove");
    auto& w = forms().show<FORNE>();
    // A new supplier: previous and next do nothing.
    click(&w, "Command10");
    click(&w, "Command11");
    EXPECT_EQ(text(&w, "A1"), "");
    click(&w, "Command9");
    EXPECT_EQ(text(&w, "A2"), "DOIS");
    click(&w, "Command10");   // at the first: nothing
    EXPECT_EQ(text(&w, "A2"), "DOIS");
    click(&w, "Command11");
    EXPECT_EQ(text(&w, "A2"), "NOVE");
    EXPECT_EQ(column(&w, "Grid1", 0), QStringList{"Contato Nove"});
    EXPECT_EQ(text(&w, "A4"), "05062023");
    click(&w, "Command11");
    EXPECT_EQ(text(&w, "A2"), "DEZ");
    EXPECT_TRUE(column(&w, "Grid1", 0).isEmpty());
    click(&w, "Command11");   // at the last: nothing
    EXPECT_EQ(text(&w, "A2"), "DEZ");
    click(&w, "Command10");
    EXPECT_EQ(text(&w, "A2"), "NOVE");
    click(&w, "Command12");
    EXPECT_EQ(text(&w, "A1"), "000010");
    // From a code that is not stored, next shows the first supplier.
    clear(&w, "A1");
    // No row has this code. Next starts from the first supplier, not from 000009, the nearest one
    // above 5.
    type(&w, "A1", "5");
    click(&w, "Command11");
    EXPECT_EQ(text(&w, "A1"), "000002");
    EXPECT_EQ(text(&w, "A2"), "DOIS");
}

TEST_F(ForneTest, ADoubleClickOnTheListLoadsTheContactsOfThatSupplier)
{
    supplier("000001", "MESMO NOME");
    supplier("000002", "MESMO NOME");
    contact("000002", "Do Segundo");
    auto& w = forms().show<FORNE>();
    w.findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
    // Found by code, as the two equal names may be listed in either order. Loading by name could
    // open 000001, which has no contacts.
    const int row = column(&w, "Grid2", 0).indexOf("000002");
    ASSERT_GE(row, 0);
    doubleClickDataRow(&w, "Grid2", row, 1);
    EXPECT_EQ(column(&w, "Grid1", 0), QStringList{"Do Segundo"});
}

TEST_F(ForneTest, TheCarrierListFillsOnceFromTheShippedCarriers)
{
    auto& w = forms().show<FORNE>();
    auto* combo = w.findChild<QComboBox*>("A24");
    EXPECT_EQ(combo->count(), 0);
    // Filling an empty QComboBox selects its first item, which would overwrite this text unless it
    // is put back.
    type(&w, "A24", "Minha");
    click(&w, "Command8");
    click(&w, "Command8");
    EXPECT_EQ(combo->count(), 5);
    EXPECT_EQ(combo->itemText(0), "BRASPRESS TRANSPORTES URGENTES");
    EXPECT_EQ(text(&w, "A24"), "Minha");
    clear(&w, "A24");
    // One lower-case letter is completed to the carrier's full name, so the match ignores case.
    type(&w, "A24", "j");
    EXPECT_EQ(text(&w, "A24"), "JADLOG LOGÍSTICA");
}

// The fault: "será aberto" was said and nothing opened.
TEST_F(ForneTest, TheHelpPictureStartsTheHelpViewerAndSaysSoOnlyWhenItCan)
{
    auto& w = forms().show<FORNE>();
    click(&w, "Image4");
    EXPECT_EQ(dialogs().texts(), QStringList{"Não foi possível abrir o Ajuda.\nPrograma não encontrado: " +
                                             shell::programPath("Ajuda")});
    EXPECT_TRUE(desktop().programs.isEmpty());
    dialogs().clear();
    // An empty file marked executable is enough for the program to count as found.
    QFile program(shell::programPath("Ajuda"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
    click(&w, "Image4");
    click(&w, "Image4");   // each click starts another copy
    EXPECT_EQ(desktop().programs.size(), 2);
    EXPECT_EQ(dialogs().texts(), QStringList(2, "O Ajuda, será aberto minimizado na barra de tarefas."));
}

TEST_F(ForneTest, AFailedSaveWritesNeitherTheSupplierNorItsContacts)
{
    auto& w = forms().show<FORNE>();
    type(&w, "A2", "TRAVADO");
    type(&w, "A31", "Contato");
    click(&w, "Command1");
    // The save below meets a lock that is not released while it waits; a short timeout makes it
    // give up soon.
    platform::db::Database::setBusyTimeout(50);
    {
        // Only the contacts file is locked. FORNEX.MDB is free, so a save that committed the
        // supplier on its own would leave a row there. The block ends the other transaction before
        // the checks.
        auto other = platform::db::Database::open("FORNE2.Mdb");
        auto tx = other.transaction();
        click(&w, "Command16");
    }
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação não realizada.\nUm dos arquivos FORNEX.MDB, FORNE2.Mdb está em "
                                             "uso por outra cópia do programa."});
    EXPECT_EQ(rows("FORNEX.MDB", "cli"), 0);
    // The code drawn for the failed save is not left in the box, so the window still holds a new
    // supplier.
    EXPECT_EQ(text(&w, "A1"), "");
}

} // namespace
