// Field faults found when the people registers were tried as a new user would, each driven
// through the real window.
#include "WindowTest.h"
#include "PeopleTestUtil.h"

#include "people/FORNE.h"
#include "people/SALACAD.h"
#include "people/clientes.h"
#include "platform/ui/Fields.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace peopletest;

namespace {

class FieldFaultTest : public WindowTest {
protected:
    static void paste(QWidget* w, const QString& name, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        focus(w, name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        settle();
    }
};

} // namespace

TEST_F(FieldFaultTest, TabLeavesTheNoteBoxesAndNoTabIsSaved)
{
    auto& person = forms().show<people::clientes>();
    click(&person, "Command1");
    type(&person, "A2", "ANA");
    type(&person, "A26", "nota");
    key(&person, "", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&person, "A27"));
    click(&person, "SSCommand1");
    EXPECT_EQ(select("Cada.Mdb", "SELECT A26 FROM CADA")[0].text("A26"), "nota");

    auto& supplier = forms().show<people::FORNE>();
    type(&supplier, "A2", "FORNECEDOR");
    type(&supplier, "A34", "obs");
    key(&supplier, "", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&supplier, "A31"));
    click(&supplier, "Command16");
    EXPECT_EQ(select("FORNEX.MDB", "SELECT a34 FROM cli")[0].text("a34"), "obs");
}

// Two spreadsheet cells pasted into a one-line field: the tab and line break become blanks, so
// the list keeps each value in its column and a double click loads the right person.
TEST_F(FieldFaultTest, PastedTabsAndLineBreaksNeverSpillIntoOtherColumns)
{
    exec("Cada.Mdb", "INSERT INTO CADA (codigo, A2) VALUES ('00001', 'ZULMIRA')");
    auto& person = forms().show<people::clientes>();
    click(&person, "Command1");
    paste(&person, "A2", "Maria\t00001\r\n");
    click(&person, "SSCommand1");
    EXPECT_EQ(select("Cada.Mdb", "SELECT A2 FROM CADA WHERE codigo = '00002'")[0].text("A2"), "Maria 00001  ");
    EXPECT_EQ(column(&person, "DBGrid1", 4), (QStringList{"00002", "00001"}));
    doubleClickListed(&person, 0, "DBGrid1");
    EXPECT_EQ(text(&person, "CODIGO"), "00002");

    // A supplier's contact: its e-mail stays an e-mail, its birthday a birthday.
    auto& supplier = forms().show<people::FORNE>();
    type(&supplier, "A2", "FORNECEDOR");
    paste(&supplier, "A31", "João\tjoao@exemplo.com");
    type(&supplier, "A32", "contato@exemplo.com");
    type(&supplier, "A33", "1412");
    click(&supplier, "Command1");
    click(&supplier, "Command16");
    const auto contact = select("FORNE2.Mdb", "SELECT * FROM CLI")[0];
    EXPECT_EQ(contact.text("A1"), "João joao@exemplo.com");
    EXPECT_EQ(contact.text("A2"), "contato@exemplo.com");
    EXPECT_EQ(contact.text("A3"), "14/12");
}

// A click into an empty date box whose places show blanks: typing starts at the first place,
// wherever the mouse fell, so 01032024 is not turned into 0/10/3202 and dropped.
TEST_F(FieldFaultTest, AClickIntoAnEmptyDateBoxTypesFromItsFirstPlace)
{
    auto& w = forms().show<people::SALACAD>();
    type(&w, "X2", "ANA");
    auto* date = w.findChild<platform::ui::MaskedField*>("X10");
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 6, date->height() / 2));
    QTest::keyClicks(date, "01032024");
    click(&w, "Command16");
    EXPECT_EQ(select("SALA.Mdb", "SELECT X10 FROM SALA")[0].text("X10"), "01/03/2024");
}

// A loaded text wider than its box shows its start.
TEST_F(FieldFaultTest, ALoadedLongTextShowsItsStart)
{
    exec("Cada.Mdb", "INSERT INTO CADA (codigo, A2, A5) VALUES ('00001', 'ANA', 'Rua Jardim O''Neil, travessa das "
                     "Palmeiras, número 1234, apartamento 56, bloco B')");
    auto& w = forms().show<people::clientes>();
    doubleClickListed(&w, 0, "DBGrid1");
    EXPECT_EQ(w.findChild<QLineEdit*>("A5")->cursorPosition(), 0);
}
