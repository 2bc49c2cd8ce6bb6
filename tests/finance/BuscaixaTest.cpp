// The cash search: its period and chart-of-accounts searches, sums, orders and checked edits.
#include "AmountCases.h"
#include "FaultHelper.h"
#include "SqliteShell.h"
#include "WindowTest.h"

#include "finance/cash/BUSCAIXA.h"
#include "finance/cash/CashBook.h"
#include "finance/cash/CashRules.h"
#include "platform/BrDate.h"
#include "platform/ui/Uncounted.h"
#include "platform/Clock.h"
#include "shell/DeletionPassword.h"

#include <QLabel>
#include <QLineEdit>

#include <QTableWidget>
#include <QTest>

using namespace finance::cash;
using platform::ui::Answer;

namespace {

class BuscaixaTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        const QString today = platform::formatBrDate(platform::today());
        const std::vector<QStringList> rows{
            {"0000001", "10/03/2024", kCredit, "1.500,00", "ALUGUEL"},
            {"0000002", "15/03/2024", kDebit, "200,5", "D'ÁGUA"},
            {"0000003", "20/03/2024", kDebit, "90", "ALUGUEL"},
            {"0000004", "31/12/1999", kCredit, "1.000,00", "ALUGUEL"},
            {"0000005", today, kCredit, "7,00", ""},
            {"0000006", "05/04/2024", kDebit, "150,00", "LUZ"},
        };
        for (const QStringList& r : rows)
            exec(kFile, "INSERT INTO Cada (codigo, A1, A2, A5, PLANO) VALUES (?, ?, ?, ?, ?)", {r[0], r[1], r[2], r[3], r[4]});
        exec("CC6.Mdb", "DELETE FROM A1");   // the fixture's own chart, not the one a new folder ships
        exec("CC6.Mdb", "INSERT INTO A1 (A1) VALUES ('ALUGUEL'), ('D''ÁGUA'), ('LUZ')");
    }
    BUSCAIXA& open() { return forms().show<BUSCAIXA>(); }
    QStringList listed(BUSCAIXA& w, int col = 6)
    {
        QStringList out;
        for (int r = 0; r < w.DBGrid1->rowCount(); ++r) out << w.DBGrid1->item(r, col)->text();
        return out;
    }
    QStringList sums(BUSCAIXA& w) { return {w.A7->text(), w.A8->text(), w.A9->text()}; }
    void period(BUSCAIXA& w, const QString& first, const QString& last)
    {
        w.A2->setValue(first);
        focus(&w, "A3");
        w.A3->setValue(last);
        focus(&w, "Combo1");   // leaving DATA FINAL searches
    }
    void edit(BUSCAIXA& w, int row, int col, const QString& typed)
    {
        w.DBGrid1->item(row, col)->setText(typed);
        settle();
    }
    // As a person types into a cell: the keys open its editor over the old text, Enter stores it.
    void typeInCell(BUSCAIXA& w, int row, int col, const QString& typed)
    {
        w.DBGrid1->setFocus();
        w.DBGrid1->setCurrentCell(row, col);
        QTest::keyClicks(w.DBGrid1, typed.left(1));
        QLineEdit* editor = nullptr;   // a closed cell's editor may linger, hidden, until deleted
        for (QLineEdit* e : w.DBGrid1->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible()) editor = e;
        ASSERT_TRUE(editor) << "no cell editor opened";
        QTest::keyClicks(editor, typed.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
    }
};

} // namespace

TEST_F(BuscaixaTest, OpeningListsEveryEntryWithTheTotalsOf2000ToToday)
{
    BUSCAIXA& w = open();
    EXPECT_EQ(listed(w), (QStringList{"0000001", "0000002", "0000003", "0000004", "0000005", "0000006"}));
    EXPECT_EQ(sums(w), (QStringList{"440,50", "1.507,00", "1.066,50"}));
    EXPECT_EQ(text(&w, "A2"), "01012000");
    EXPECT_EQ(w.Combo1->count(), 3);
    EXPECT_EQ(w.DBGrid1->item(1, 4)->text(), "200,50");
}

TEST_F(BuscaixaTest, ThePeriodSearchAsksFirstAndTakesBothDays)
{
    BUSCAIXA& w = open();
    dialogs().answer(Answer::No);
    period(w, "10032024", "20032024");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma consulta?"});
    EXPECT_EQ(listed(w).size(), 6);   // unchanged

    period(w, "10032024", "20032024");
    EXPECT_EQ(listed(w), (QStringList{"0000001", "0000002", "0000003"}));
    EXPECT_EQ(sums(w), (QStringList{"290,50", "1.500,00", "1.209,50"}));

    period(w, "01042024", "30042024");
    EXPECT_EQ(sums(w), (QStringList{"150,00", "0,00", "-150,00"}));

    // An incomplete last day searches up to today, which the field then shows.
    period(w, "01042024", "0504");
    EXPECT_EQ(text(&w, "A3"), platform::today().toString("ddMMyyyy"));
    EXPECT_EQ(listed(w), (QStringList{"0000005", "0000006"}));

    // Going back into DATA INICIAL puts the defaults back.
    focus(&w, "A2");
    EXPECT_EQ(text(&w, "A2"), "01012000");
}

// A press on the grid that takes the focus from DATA FINAL: the question and the new list come
// once the press has been handled, never under it.
TEST_F(BuscaixaTest, APressOnTheGridAsksAfterThePressIsHandled)
{
    BUSCAIXA& w = open();
    w.A2->setValue("10032024");
    focus(&w, "A3");
    w.A3->setValue("20032024");
    QWidget* cells = w.DBGrid1->viewport();
    const QPoint at = w.DBGrid1->visualRect(w.DBGrid1->model()->index(4, 1)).center();
    QTest::mousePress(cells, Qt::LeftButton, {}, at);
    EXPECT_TRUE(dialogs().texts().isEmpty()) << "nothing asked inside the press";
    EXPECT_EQ(listed(w).size(), 6);
    QTest::mouseRelease(cells, Qt::LeftButton, {}, at);
    settle();
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma consulta?"});
    EXPECT_EQ(listed(w), (QStringList{"0000001", "0000002", "0000003"}));
}

TEST_F(BuscaixaTest, TheChartOfAccountsSearchAndTheOrders)
{
    BUSCAIXA& w = open();
    period(w, "01032024", "30042024");
    dialogs().clear();
    type(&w, "Combo1", "d'água");   // a quote, and letter case aside
    focus(&w, "DBGrid1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma consulta por plano?"});
    EXPECT_EQ(listed(w), QStringList{"0000002"});
    EXPECT_EQ(sums(w), (QStringList{"200,50", "0,00", "-200,50"}));

    // The order drops the chart-of-accounts condition and leaves the sums as they were.
    w.ordena("VALOR");
    EXPECT_EQ(listed(w), (QStringList{"0000003", "0000006", "0000002", "0000001"}));
    EXPECT_EQ(sums(w), (QStringList{"200,50", "0,00", "-200,50"}));
    w.ordena("PLANO");
    EXPECT_EQ(listed(w, 7), (QStringList{"ALUGUEL", "ALUGUEL", "D'ÁGUA", "LUZ"}));

    // Nothing matches: nothing listed, zeros.
    dialogs().clear();
    clear(&w, "Combo1");
    type(&w, "Combo1", "INEXISTENTE");
    focus(&w, "A3");
    EXPECT_TRUE(listed(w).isEmpty());
    EXPECT_EQ(sums(w), (QStringList{"0,00", "0,00", "0,00"}));
}

TEST_F(BuscaixaTest, EntriesWrittenByTheSqliteShellAreFoundAndCounted)
{
    // Written by another client: no program function runs in it, yet the file takes the rows.
    const auto out = sqliteShell(file(kFile),
        "INSERT INTO Cada (codigo, A1, A2, A5, PLANO) VALUES ('0000007', '22/03/2024', '" + kDebit + "', '1.000,5', 'ÁGUA');"
        "UPDATE Cada SET A5 = '300,00', PLANO = 'água' WHERE codigo = '0000003';"
        "DELETE FROM Cada WHERE codigo = '0000006';"
        "PRAGMA integrity_check;");
    if (!out) GTEST_SKIP() << "no sqlite3 shell installed";
    EXPECT_EQ(*out, "ok\n");

    BUSCAIXA& w = open();
    period(w, "01032024", "30042024");
    EXPECT_EQ(listed(w), (QStringList{"0000001", "0000002", "0000003", "0000007"}));
    EXPECT_EQ(sums(w), (QStringList{"1.501,00", "1.500,00", "-1,00"}));
    type(&w, "Combo1", "agua");   // typed without its accent
    focus(&w, "DBGrid1");
    EXPECT_EQ(listed(w), (QStringList{"0000003", "0000007"}));
    EXPECT_EQ(sums(w), (QStringList{"1.300,50", "0,00", "-1.300,50"}));
}

TEST_F(BuscaixaTest, EditsInTheGridAreCheckedAndStoredInTheEntryShown)
{
    BUSCAIXA& w = open();
    struct Case { int col; const char* typed; const char* column; const char* stored; bool refused; };
    const Case cases[] = {
        {0, "5/3/2024", "A1", "05/03/2024", false},
        {0, "31/02/2024", "A1", "05/03/2024", true},
        {1, "debito", "A2", "Débito", false},
        {1, "Saída", "A2", "Débito", true},
        {4, "1500,5", "A5", "1.500,50", false},
        {4, "mil", "A5", "1.500,50", true},
        {5, "Aluguel de março", "A6", "Aluguel de março", false},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        edit(w, 0, c.col, QString::fromUtf8(c.typed));
        const auto row = select(kFile, "SELECT * FROM Cada WHERE codigo = '0000001'");
        EXPECT_EQ(row[0].text(c.column), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(dialogs().texts().size(), c.refused ? 1 : 0) << c.typed;
        if (c.refused) {
            EXPECT_EQ(w.DBGrid1->item(0, c.col)->text(), c.col == 4 ? "1.500,50" : QString::fromUtf8(c.stored));
        }
    }
    EXPECT_FALSE(w.DBGrid1->item(0, 6)->flags() & Qt::ItemIsEditable);   // "Controle"
    EXPECT_EQ(rows(kFile, "Cada"), 6);
}

// The fault: "-50,00" typed over a debit was stored, and the debit then raised the balance;
// "1.500" was read as 1,50. The amount cell reads the one way and refuses the rest by name.
TEST_F(BuscaixaTest, AnAmountEditedInTheGridIsReadOneWayAndASignIsRefused)
{
    BUSCAIXA& w = open();
    QString stored = "1.500,00";
    for (const auto& c : amounts::cases()) {
        if (c.pasted) continue;   // a cell takes what is typed or pasted alike
        dialogs().clear();
        edit(w, 0, 4, c.text);
        const QString now = select(kFile, "SELECT A5 FROM Cada WHERE codigo = '0000001'")[0].text("A5");
        if (c.cents) stored = platform::formatMoney(platform::Cents(*c.cents));
        EXPECT_EQ(now, stored) << c.what();
        EXPECT_EQ(dialogs().texts(), c.cents ? QStringList{} : QStringList{amounts::refusal("VALOR")}) << c.what();
        EXPECT_EQ(w.DBGrid1->item(0, 4)->text(), finance::cash::gridAmount(stored)) << c.what();
    }
}

TEST_F(BuscaixaTest, AnEditIsStoredOnlyInTheEntryAsListed)
{
    BUSCAIXA& w = open();
    const int row = int(listed(w).indexOf("0000001"));
    ASSERT_GE(row, 0);
    // Another copy changes the entry's amount in its own cash search.
    ASSERT_EQ(fault::run({"act", folder(), "cash-edit", "0000001", "A5", "1.600,00"}).exitCode, 0);
    edit(w, row, 5, "Aluguel de março");
    EXPECT_EQ(dialogs().texts(),
              QStringList{QString::fromUtf8("O lançamento 0000001 foi alterado por outro usuário; nada foi alterado.")});
    auto stored = select(kFile, "SELECT * FROM Cada WHERE codigo = '0000001'");
    EXPECT_EQ(stored[0].text("A6"), "");
    EXPECT_EQ(stored[0].text("A5"), "1.600,00");
    EXPECT_EQ(w.DBGrid1->item(row, 4)->text(), "1.600,00");   // the row as it is stored now
    EXPECT_EQ(w.DBGrid1->item(row, 5)->text(), "");

    // As listed now, the edit is stored.
    dialogs().clear();
    edit(w, row, 5, "Aluguel de março");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(select(kFile, "SELECT A6 FROM Cada WHERE codigo = '0000001'")[0].text("A6"), QString::fromUtf8("Aluguel de março"));

    // Deleted by another copy in its cash book: named, and nothing stored in its place.
    const int today = int(listed(w).indexOf("0000005"));
    ASSERT_GE(today, 0);
    shell::setDeletionPassword(kDeletionPasswordSetting, "FAULTPW");
    ASSERT_EQ(fault::run({"act", folder(), "cash-delete", "0000005"}).exitCode, 0);
    ASSERT_EQ(rows(kFile, "Cada"), 5);
    dialogs().clear();
    edit(w, today, 5, "Outro");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("O lançamento 0000005 não existe mais; nada foi alterado.")});
    EXPECT_EQ(rows(kFile, "Cada"), 5);
    EXPECT_EQ(rows(kFile, "Cada", "A6 = 'Outro'"), 0);
}

// The sums are those of the last search, and follow every change of the rows they add: an
// edit stored here (an amount, an operation, a date, a chart entry), and an entry another copy
// changed or deleted, found when an edit of it is refused.
TEST_F(BuscaixaTest, TheSumsFollowEveryEditStoredHereOrFoundStored)
{
    BUSCAIXA& w = open();
    ASSERT_EQ(sums(w), (QStringList{"440,50", "1.507,00", "1.066,50"}));
    shell::setDeletionPassword(kDeletionPasswordSetting, "FAULTPW");
    const QString changed = QString::fromUtf8("O lançamento 0000003 foi alterado por outro usuário; nada foi alterado.");
    const QString gone = QString::fromUtf8("O lançamento 0000005 não existe mais; nada foi alterado.");
    struct Case {
        const char* what;
        QStringList otherCopy;   // what another copy does first
        const char* code;
        int col;
        const char* typed;
        QStringList said;
        QStringList sums;
    };
    const std::vector<Case> cases{
        {"an amount", {}, "0000003", 4, "140", {}, {"490,50", "1.507,00", "1.016,50"}},
        {"a debit made a credit", {}, "0000006", 1, "credito", {}, {"340,50", "1.657,00", "1.316,50"}},
        {"a date out of the period", {}, "0000002", 0, "01/01/1999", {}, {"140,00", "1.657,00", "1.517,00"}},
        {"an amount another copy changed", {"cash-edit", "0000003", "A5", "190,00"}, "0000003", 5, "Outro", {changed},
         {"190,00", "1.657,00", "1.467,00"}},
        {"an entry another copy deleted", {"cash-delete", "0000005"}, "0000005", 5, "Outro", {gone},
         {"190,00", "1.650,00", "1.460,00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.otherCopy.isEmpty()) { ASSERT_EQ(fault::run(QStringList{"act", folder()} + c.otherCopy).exitCode, 0); }
        const int row = int(listed(w).indexOf(c.code));
        ASSERT_GE(row, 0);
        dialogs().clear();
        typeInCell(w, row, c.col, QString::fromUtf8(c.typed));
        EXPECT_EQ(dialogs().texts(), c.said);
        EXPECT_EQ(sums(w), c.sums);
    }
    // The row found changed shows what is stored; the one found deleted leaves the list.
    EXPECT_EQ(w.DBGrid1->item(int(listed(w).indexOf("0000003")), 4)->text(), "190,00");
    EXPECT_TRUE(w.DBGrid1->isRowHidden(int(listed(w).indexOf("0000005"))));
    period(w, "01012000", platform::today().toString("ddMMyyyy"));
    EXPECT_EQ(listed(w), (QStringList{"0000001", "0000003", "0000006"}));
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(w.DBGrid1->isRowHidden(r));

    // After a chart-of-accounts search the sums are that search's, also once an order lists
    // every entry of the period: an entry moved to another chart entry leaves them, an edit of
    // an entry outside them leaves them as they are.
    type(&w, "Combo1", "ALUGUEL");
    focus(&w, "DBGrid1");
    ASSERT_EQ(sums(w), (QStringList{"190,00", "1.500,00", "1.310,00"}));
    typeInCell(w, int(listed(w).indexOf("0000003")), 7, "LUZ");
    EXPECT_EQ(sums(w), (QStringList{"0,00", "1.500,00", "1.500,00"}));
    w.ordena("VALOR");
    typeInCell(w, int(listed(w).indexOf("0000006")), 4, "999");
    EXPECT_EQ(sums(w), (QStringList{"0,00", "1.500,00", "1.500,00"}));
    EXPECT_EQ(entry("0000006")->amount, "999,00");
}

// Ten years of entries open at once: the rows past the first screen are made as they scroll
// into view, in code order, and a made row is edited as any other.
TEST_F(BuscaixaTest, ALongListMakesItsRowsAsTheyScrollIntoView)
{
    for (int i = 7; i <= 150; ++i)
        exec(kFile, "INSERT INTO Cada (codigo, A1, A2, A5) VALUES (?, '01/05/2024', ?, '1,00')",
             {QString::number(i).rightJustified(7, '0'), kCredit});
    BUSCAIXA& w = open();
    ASSERT_EQ(w.DBGrid1->rowCount(), 150);
    EXPECT_EQ(w.DBGrid1->item(149, 6), nullptr);   // not shown yet
    w.DBGrid1->scrollToBottom();
    w.DBGrid1->viewport()->repaint();
    settle();
    ASSERT_NE(w.DBGrid1->item(149, 6), nullptr);
    EXPECT_EQ(w.DBGrid1->item(149, 6)->text(), "0000150");
    edit(w, 149, 5, "Troco");
    EXPECT_EQ(entry("0000150")->history, "Troco");
}

// Sums of billions show whole; what the sums left out is said beside each of them, the notes
// never running into each other, and they count the rows the sums cover (the period), not
// every row the grid lists.
TEST_F(BuscaixaTest, TheSumsShowWholeAndNameWhatTheyLeftOut)
{
    exec(kFile, "INSERT INTO Cada (codigo, A1, A2, A5) VALUES ('0000007', '01/04/2024', ?, '1.400.005.651,06'), "
                "('0000008', '02/04/2024', ?, '12,3x'), ('0000009', '03/04/2024', ?, '1,2,3'), "
                "('0000010', '04/04/2024', ?, 'x'), ('0000011', '01/01/1999', ?, 'velho')",
         {kDebit, kDebit, kCredit, kCredit, kDebit});
    BUSCAIXA& w = open();
    settle();
    EXPECT_EQ(listed(w).size(), 11);
    EXPECT_EQ(sums(w), (QStringList{"1.400.006.091,56", "1.507,00", "-1.400.004.584,56"}));
    const QString one = QString::fromUtf8("(1 valor ilegível não somado)");
    const QString two = QString::fromUtf8("(2 valores ilegíveis não somados)");
    const QString three = QString::fromUtf8("(3 valores ilegíveis não somados)");
    EXPECT_EQ(platform::ui::uncountedShown(w.A7), one);   // not the debit of 1999, outside the period
    EXPECT_EQ(platform::ui::uncountedShown(w.A8), two);
    EXPECT_EQ(platform::ui::uncountedShown(w.A9), three);
    EXPECT_TRUE(notesStandClear({w.A7, w.A8, w.A9}));
    // The first digit is drawn, not scrolled out of the box.
    for (QLabel* t : {w.A7, w.A8, w.A9}) EXPECT_GE(firstInk(t, 2), 4) << t->objectName().toStdString();

    // A period without them: no note; an order keeps the sums and their notes as they are.
    period(w, "10032024", "20032024");
    EXPECT_EQ(platform::ui::uncountedShown(w.A7), "");
    EXPECT_EQ(platform::ui::uncountedShown(w.A9), "");
    w.Combo2->setCurrentIndex(2);
    emit w.Combo2->activated(2);
    settle();
    EXPECT_EQ(sums(w), (QStringList{"290,50", "1.500,00", "1.209,50"}));
    EXPECT_EQ(platform::ui::uncountedShown(w.A7), "");
}
