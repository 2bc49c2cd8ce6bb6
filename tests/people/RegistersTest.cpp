// What the three people registers (persons, suppliers, employees) do alike, tried on each.
#include "WindowTest.h"
#include "PeopleTestUtil.h"
#include "people/FORNE.h"
#include "people/SALACAD.h"
#include "people/clientes.h"

#include <QTabWidget>

#include <functional>

using namespace peopletest;

namespace {

class RegistersTest : public WindowTest {
public:
    using WindowTest::exec;
    using WindowTest::forms;
    using WindowTest::rows;
    using WindowTest::select;
    using WindowTest::text;
};

struct Register {
    const char* name;
    std::function<QWidget*(RegistersTest&)> open;
    QString file, table, codeColumn, nameColumn;
    QString codeBox, nameBox, save;
    QString toRecord;   // the command that shows the record tab ("" : shown on opening)
    QString firstCode, secondCode;
    QString codeOnOpening;   // what the code box shows on a new record ("" : drawn at the save)
    // A box typed into before a save without a name, and what that save says.
    QString otherBox, missingName;
    // Another copy's row: its code and name; `twin` marks it apart from a row of the same name.
    std::function<void(RegistersTest&, const QString& code, const QString& name, bool twin)> store;
    // The list: the tab it is on (-1: shown on opening), the grid, the code's column, the
    // record's tab, and the box that has the focus once a row is loaded ("" : not checked).
    int listTab;
    QString grid;
    int codeColumn_;
    int recordTab;
    QString focusAfterLoad;
    // Whether the loaded record is the twin.
    std::function<bool(QWidget*)> showsTwin;
};

QTabWidget* tabs(QWidget* w) { return w->findChild<QTabWidget*>("SSTab1"); }

const std::vector<Register>& registers()
{
    static const std::vector<Register> all{
        {"persons",
         [](RegistersTest& t) -> QWidget* { return &t.forms().show<people::clientes>(); },
         "Cada.Mdb", "CADA", "codigo", "A2", "CODIGO", "A2", "SSCommand1", "Command1", "00001", "00002", "00001",
         "A4", "Falta o nome do cliente.",
         [](RegistersTest& t, const QString& code, const QString& name, bool twin) {
             t.exec("Cada.Mdb",
                    "INSERT INTO CADA (codigo, DATA, A1, A2, A22, A27) VALUES (?, '01/02/2024', 'FIADOR', ?, ?, 'ATIVO')",
                    {code, name, QString(twin ? "2222" : "1111")});
         },
         -1, "DBGrid1", 4, 1, "",
         [](QWidget* w) { return RegistersTest::text(w, "A22") == "2222"; }},
        {"suppliers",
         [](RegistersTest& t) -> QWidget* { return &t.forms().show<people::FORNE>(); },
         "FORNEX.MDB", "cli", "a1", "a2", "A1", "A2", "Command16", "", "000001", "000002", "",
         "A3", "O campo Razão Social, não pode ficar em branco.",
         [](RegistersTest& t, const QString& code, const QString& name, bool twin) {
             t.exec("FORNEX.MDB", "INSERT INTO cli (a1, a2, a3, a4) VALUES (?, ?, ?, '05/06/2023')",
                    {code, name, QString(twin ? "SEGUNDO" : "PAPEL")});
         },
         1, "Grid2", 0, 0, "A3",
         [](QWidget* w) { return RegistersTest::text(w, "A3") == "SEGUNDO"; }},
        {"employees",
         [](RegistersTest& t) -> QWidget* { return &t.forms().show<people::SALACAD>(); },
         "SALA.Mdb", "SALA", "X1", "X2", "X1", "X2", "Command16", "", "0001", "0002", "0001",
         "X3", "O campo [Nome], não pode ficar em branco.",
         [](RegistersTest& t, const QString& code, const QString& name, bool twin) {
             t.exec("SALA.Mdb", "INSERT INTO SALA (X1, X2, X3, X4) VALUES (?, ?, ?, 'ATIVO')",
                    {code, name, QString(twin ? "SEGUNDA" : "CORRETOR")});
         },
         1, "Grid1", 0, 0, "X3",
         [](QWidget* w) { return RegistersTest::text(w, "X3") == "SEGUNDA"; }},
    };
    return all;
}

QString nameOf(RegistersTest& t, const Register& r, const QString& code)
{
    const auto found = t.select(r.file,
                                QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(r.nameColumn, r.table, r.codeColumn), {code});
    return found.empty() ? QString("<none>") : found[0].text(r.nameColumn);
}

} // namespace

TEST_F(RegistersTest, SavingWithoutANameSaysSoAndWritesNothing)
{
    for (const Register& r : registers()) {
        dialogs().clear();
        QWidget* w = r.open(*this);
        if (!r.toRecord.isEmpty()) click(w, r.toRecord);
        type(w, r.otherBox, "123");
        click(w, r.save);
        EXPECT_EQ(dialogs().texts(), QStringList{r.missingName}) << r.name;
        EXPECT_TRUE(hasFocus(w, r.nameBox)) << r.name;
        EXPECT_EQ(rows(r.file, r.table), 0) << r.name;
        w->close();
    }
}

// Two copies open on the same next code: the second to save takes the next free one and
// leaves the first copy's record alone; saving again updates its own row.
TEST_F(RegistersTest, ACodeTakenByAnotherCopyMeanwhileGivesTheNextFreeCode)
{
    for (const Register& r : registers()) {
        QWidget* w = r.open(*this);
        if (!r.toRecord.isEmpty()) click(w, r.toRecord);
        EXPECT_EQ(text(w, r.codeBox), r.codeOnOpening) << r.name;
        r.store(*this, r.firstCode, QStringLiteral("OUTRA CÓPIA"), false);
        type(w, r.nameBox, QStringLiteral("ESTA CÓPIA"));
        click(w, r.save);
        EXPECT_EQ(text(w, r.codeBox), r.secondCode) << r.name;
        EXPECT_EQ(nameOf(*this, r, r.firstCode), QStringLiteral("OUTRA CÓPIA")) << r.name;
        EXPECT_EQ(nameOf(*this, r, r.secondCode), QStringLiteral("ESTA CÓPIA")) << r.name;
        click(w, r.save);
        EXPECT_EQ(rows(r.file, r.table), 2) << r.name;
        w->close();
    }
}

// Names repeat; the row double-clicked is loaded by its code, and leaving the box the load
// focused does not switch to the other record of that name.
TEST_F(RegistersTest, ADoubleClickLoadsTheRowByItsCodeEvenWhenNamesRepeat)
{
    for (const Register& r : registers()) {
        r.store(*this, r.firstCode, "MESMO NOME", false);
        r.store(*this, r.secondCode, "MESMO NOME", true);
        QWidget* w = r.open(*this);
        if (r.listTab >= 0) tabs(w)->setCurrentIndex(r.listTab);
        const int row = column(w, r.grid, r.codeColumn_).indexOf(r.secondCode);
        ASSERT_GE(row, 0) << r.name;
        doubleClickDataRow(w, r.grid, row, r.codeColumn_ == 0 ? 1 : 2);
        EXPECT_EQ(tabs(w)->currentIndex(), r.recordTab) << r.name;
        EXPECT_EQ(text(w, r.codeBox), r.secondCode) << r.name;
        EXPECT_TRUE(r.showsTwin(w)) << r.name;
        if (!r.focusAfterLoad.isEmpty()) {
            EXPECT_TRUE(hasFocus(w, r.focusAfterLoad)) << r.name << ": on past the name, as a Tab takes it";
            focus(w, r.focusAfterLoad);
            EXPECT_EQ(text(w, r.codeBox), r.secondCode) << r.name;
        }
        w->close();
    }
}
