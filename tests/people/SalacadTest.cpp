/*
 * Drives the employee window through its widgets and checks what reaches the SALA table, the list
 * grid and the dialogs. Rows are seeded by direct SQL, the form is shown, fields are typed into,
 * and a button or menu entry saves or deletes. Moving the focus is part of the input: leaving the
 * name field loads a matching employee, and leaving a date or amount field applies its rule.
 * Seeding normally comes before the form is shown, because the proposed code is worked out when it
 * opens.
 */
#include "WindowTest.h"
#include "PeopleTestUtil.h"

#include "people/SALACAD.h"
#include "platform/ui/Geometry.h"

#include <QTabWidget>

using people::SALACAD;
using namespace peopletest;

namespace {

class SalacadTest : public WindowTest {
protected:
    // Without an admission date the column is stored as NULL, not as empty text. The fixed role,
    // status and amount give tests known values to recognise after a load.
    void employee(const QString& code, const QString& name, const QString& admission = QString())
    {
        exec("SALA.Mdb", "INSERT INTO SALA (X1, X2, X3, X4, X10, X11) VALUES (?, ?, 'CORRETOR', 'ATIVO', ?, '100,00')",
             {code, name, admission.isEmpty() ? platform::db::Value() : platform::db::Value(admission)});
    }
    QString stored(const QString& code, const QString& column)
    {
        const auto r = select("SALA.Mdb", "SELECT * FROM SALA WHERE X1 = ?", {code});
        return r.empty() ? QString("<none>") : r[0].text(column);
    }
};

TEST_F(SalacadTest, OpensOnTheNextCodeWithDefaultsAndTheListByName)
{
    // Inserted in neither code nor name order, so a list that merely kept insertion order would
    // fail both checks below.
    employee("0002", "BETO");
    employee("0001", "CARLA");
    employee("0003", "ANA");
    auto* w = forms().show("SALACAD");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Cadastro -> Funcionários");
    EXPECT_EQ(text(w, "X1"), "0004");
    EXPECT_EQ(text(w, "X4"), "ATIVO");
    EXPECT_EQ(text(w, "X11"), "0,00");
    EXPECT_EQ(column(w, "Grid1", 1), (QStringList{"ANA", "BETO", "CARLA"}));
    // Striped: the second data row takes cyan, the first keeps the grid's colour.
    auto* list = w->findChild<platform::ui::ListView*>("Grid1");
    ASSERT_NE(list, nullptr);
    const auto background = [list](int row) { return list->source()->index(row, 0).data(Qt::BackgroundRole); };
    EXPECT_EQ(background(1).value<QColor>(), platform::ui::vbColor(0xFFFF00));
    // A row with no background of its own yields an invalid QColor, which also differs from the
    // stripe.
    EXPECT_NE(background(0).value<QColor>(), platform::ui::vbColor(0xFFFF00));
    // The clear lists the same employees in code order.
    click(w, "Command8");
    EXPECT_EQ(column(w, "Grid1", 1), (QStringList{"CARLA", "BETO", "ANA"}));
    EXPECT_TRUE(hasFocus(w, "X2"));
}

TEST_F(SalacadTest, TheNextCodeAfterNineIsTen)
{
    // Pads to four digits, giving 0001 to 0009, so the next code has to carry into the tens.
    for (int i = 1; i <= 9; ++i) employee(QString("%1").arg(i, 4, 10, QChar('0')), QString("E%1").arg(i));
    auto& w = forms().show<SALACAD>();
    EXPECT_EQ(text(&w, "X1"), "0010");
}

TEST_F(SalacadTest, SavingANewEmployeeTwiceKeepsOneRowWithTheSecondVersion)
{
    auto& w = forms().show<SALACAD>();
    type(&w, "X2", "João D'Ávila");
    type(&w, "X3", "CORRETOR");
    type(&w, "X10", "01032024");
    type(&w, "X11", "1500,75");
    type(&w, "X21", "9999-0000");
    click(&w, "Command16");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação realizada com sucesso."});
    EXPECT_EQ(stored("0001", "X2"), "João D'Ávila");
    EXPECT_EQ(stored("0001", "X10"), "01/03/2024");
    EXPECT_EQ(stored("0001", "X11"), "1500,75");
    EXPECT_EQ(stored("0001", "X9"), "0,00");
    EXPECT_EQ(stored("0001", "X4"), "ATIVO");
    // Thousands grouping is display only: the table holds 1500,75 while the box shows 1.500,75.
    EXPECT_EQ(w.findChild<platform::ui::AmountBox*>("X11")->shownText(), "1.500,75");
    // The Pesquisa tab lists the employee just saved.
    EXPECT_EQ(column(&w, "Grid1", 1), QStringList{"João D'Ávila"});

    // The form still holds the employee just saved, so this second save, now from the menu, must
    // update row 0001 instead of adding one.
    clear(&w, "X3");
    type(&w, "X3", "GERENTE");
    trigger(&w, "sdf");
    EXPECT_EQ(rows("SALA.Mdb", "SALA"), 1);
    EXPECT_EQ(stored("0001", "X3"), "GERENTE");
    EXPECT_EQ(stored("0001", "X11"), "1500,75");
    click(&w, "Command8");
    EXPECT_EQ(column(&w, "Grid1", 1), QStringList{"João D'Ávila"});
    EXPECT_EQ(text(&w, "X1"), "0002");
}

TEST_F(SalacadTest, AnEmptyAdmissionDateKeepsTheStoredOne)
{
    employee("0001", "ANA", "10/01/2020");
    auto& w = forms().show<SALACAD>();
    type(&w, "X2", "ana");
    // Leaving the name field triggers the lookup, which ignores case: "ana" finds "ANA".
    focus(&w, "X3");
    EXPECT_EQ(text(&w, "X1"), "0001");
    EXPECT_EQ(text(&w, "X2"), "ana");   // the name keeps the case typed
    clear(&w, "X10");
    click(&w, "Command16");
    EXPECT_EQ(stored("0001", "X10"), "10/01/2020");
    EXPECT_EQ(stored("0001", "X2"), "ana");
}

TEST_F(SalacadTest, TheLoadByNameFindsApostrophesAndLeavesEverythingWhenNothingMatches)
{
    // The apostrophe would end a quoted SQL literal, and the accented capital tests case matching
    // beyond ASCII.
    employee("0001", "D'ÁVILA");
    auto& w = forms().show<SALACAD>();
    type(&w, "X2", "d'ávila");
    focus(&w, "X3");
    EXPECT_EQ(text(&w, "X1"), "0001");
    EXPECT_EQ(text(&w, "X3"), "CORRETOR");

    clear(&w, "X2");
    type(&w, "X2", "NINGUÉM");
    focus(&w, "X3");
    EXPECT_EQ(text(&w, "X1"), "0001");
    EXPECT_EQ(text(&w, "X3"), "CORRETOR");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    // Saving then renames the employee shown.
    click(&w, "Command16");
    EXPECT_EQ(stored("0001", "X2"), "NINGUÉM");
    EXPECT_EQ(rows("SALA.Mdb", "SALA"), 1);
}

TEST_F(SalacadTest, PassingThroughTheNameOfTheEmployeeShownKeepsUnsavedEdits)
{
    employee("0001", "ANA");
    auto& w = forms().show<SALACAD>();
    type(&w, "X2", "ANA");
    focus(&w, "X3");
    type(&w, "X3", "NOVA FUNÇÃO");
    focus(&w, "X2");
    // Leaving the name field again would normally load, but the name is still that of the employee
    // shown, so the unsaved X3 survives.
    focus(&w, "X7");
    EXPECT_EQ(text(&w, "X3"), "NOVA FUNÇÃO");
    // The search button still reloads.
    click(&w, "Command17");
    EXPECT_EQ(text(&w, "X3"), "CORRETOR");
}

TEST_F(SalacadTest, DeletingAsksAndClears)
{
    employee("0001", "ANA");
    employee("0002", "BETO");
    auto& w = forms().show<SALACAD>();
    // Nothing has been loaded or typed yet, so the request stops at a hint without asking for
    // confirmation.
    click(&w, "Command11");
    EXPECT_EQ(dialogs().texts(), QStringList{"Faça a busca do cadastro para depois excluir."});
    EXPECT_TRUE(hasFocus(&w, "X2"));

    dialogs().clear();
    type(&w, "X2", "BETO");
    focus(&w, "X3");
    dialogs().answer(platform::ui::Answer::No);
    click(&w, "Command11");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma exclusão?"});
    EXPECT_EQ(rows("SALA.Mdb", "SALA"), 2);

    // No new answer is queued, and the row goes: the earlier No does not carry over.
    trigger(&w, "asd");
    EXPECT_EQ(rows("SALA.Mdb", "SALA"), 1);
    EXPECT_EQ(text(&w, "X2"), "");
    // Only 0001 remains, so counting from the table alone would propose 0002.
    EXPECT_EQ(text(&w, "X1"), "0003") << "the deleted employee's code is not given out again";
    EXPECT_EQ(column(&w, "Grid1", 1), QStringList{"ANA"});
}

TEST_F(SalacadTest, FieldRulesOnLeaving)
{
    auto& w = forms().show<SALACAD>();
    // A wrong admission date is refused by name and kept (it used to be emptied without a word).
    const struct { QString typed; bool refused; } dates[] = {
        {"31022024", true}, {"28022024", false}, {"1402", true},
    };
    // 31022024 has eight digits but names no real day, and 1402 is incomplete; both keep the text
    // and the focus. The field's text is compared as bare digits, without the mask's slashes.
    for (const auto& d : dates) {
        clear(&w, "X10");
        dialogs().clear();
        type(&w, "X10", d.typed);
        focus(&w, "X11");
        EXPECT_EQ(text(&w, "X10"), d.typed) << d.typed.toStdString();
        EXPECT_EQ(hasFocus(&w, "X10"), d.refused) << d.typed.toStdString();
        EXPECT_EQ(dialogs().texts(), d.refused ? QStringList{"DATA ADMISSÃO: Data inválida. Digite a data como dd/mm/aaaa."}
                                               : QStringList{}) << d.typed.toStdString();
    }
    clear(&w, "X11");
    // Letters and the inner minus disappear and the dot counts as the decimal mark, leaving
    // 1500,75.
    type(&w, "X11", "abc1500.7-5");
    focus(&w, "X12");
    EXPECT_EQ(w.findChild<platform::ui::AmountBox*>("X11")->shownText(), "1.500,75");
    clear(&w, "X11");
    focus(&w, "X12");
    EXPECT_EQ(text(&w, "X11"), "0,00");
    type(&w, "X4", "FÉRIAS");
    // Return in X21 moves to the save button without pressing it, hence the zero rows checked
    // next.
    key(&w, "X21", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "Command16"));
    EXPECT_EQ(rows("SALA.Mdb", "SALA"), 0);
    // Saving from the menu with a bad date in the field checks it first: none is written.
    type(&w, "X2", "ANA");
    clear(&w, "X10");
    type(&w, "X10", "3102");
    dialogs().clear();
    // A menu action does not move the focus out of X10, so the save has to run the date check
    // itself.
    trigger(&w, "sdf");
    EXPECT_EQ(dialogs().texts(), QStringList{"DATA ADMISSÃO: Data inválida. Digite a data como dd/mm/aaaa."});
    EXPECT_EQ(rows("SALA.Mdb", "SALA"), 0);
    clear(&w, "X10");
    trigger(&w, "sdf");
    // Must be an ASSERT: the next line indexes the first row.
    ASSERT_EQ(rows("SALA.Mdb", "SALA"), 1);
    EXPECT_EQ(select("SALA.Mdb", "SELECT X10 FROM SALA")[0].text("X10"), "");
    EXPECT_EQ(stored("0001", "X4"), "FÉRIAS");
}

TEST_F(SalacadTest, DeletingANewEmployeeSparesAnotherCopysRowUnderTheProposedCode)
{
    auto& w = forms().show<SALACAD>();
    EXPECT_EQ(text(&w, "X1"), "0001");
    // Inserted after the form proposed 0001, so the code on screen now belongs to a row this form
    // never loaded. A delete keyed on that code alone would remove it.
    employee("0001", "OUTRA CÓPIA");
    type(&w, "X2", "AINDA NÃO GRAVADO");
    click(&w, "Command11");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma exclusão?"});
    EXPECT_EQ(stored("0001", "X2"), "OUTRA CÓPIA");
    EXPECT_EQ(text(&w, "X2"), "");
    // The clear reads the table again and counts the other row, moving the proposal from 0001 to
    // 0002.
    EXPECT_EQ(text(&w, "X1"), "0002");
}

} // namespace
