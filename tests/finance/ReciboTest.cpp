// Simple receipts and their search, driven through the windows.
#include "AccountsTestUtil.h"   // the grid helpers
#include "AmountCases.h"

#include "finance/cash/BUSRECI.h"
#include "platform/ui/ListView.h"
#include "finance/cash/CashBook.h"
#include "finance/cash/RECIBO.h"
#include "finance/cash/Receipts.h"
#include "platform/BrDate.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/FlexGrid.h"
#include "platform/Clock.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace finance::cash;
using platform::report::ReportControl;
using platform::ui::Answer;

namespace {

// Today as the tables store it, compared with R4 and A1 below; text() on a date field gives bare
// digits instead, hence the ddMMyyyy checks.
const QString kToday = platform::formatBrDate(platform::today());

// Each test starts with one known person, one SALA row and an empty list of report runs. The tests
// act on the window and then read the receipt file and the cash file separately, because one save
// writes to both.
class ReciboTest : public accountstest::AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // The payer lookups depend on this row: its name brings the document, street, district and
        // city into R3, R5, R6 and R7. It holds no state, so R8 has to come from elsewhere.
        exec("Cada.Mdb", "INSERT INTO CADA (codigo, A2, A3, A5, A6, A7) VALUES "
                         "('00001', 'Maria Souza', '111.444.777-35', 'Rua A, 1', 'Centro', 'Curitiba/PR')");
        exec("SALA.Mdb", "INSERT INTO SALA (X1, X2) VALUES ('0001', 'Carlos Pereira')");
        // The runs are kept by the class, not by a window, so without this a count of 1 could
        // include a report printed by an earlier test.
        ReportControl::clearRuns();
    }
    RECIBO& open() { return forms().show<RECIBO>(); }
    // Moving to R11 at the end makes R9 lose the focus, which is when the amount in words is
    // written to R10. A caller that prints the receipt needs that text.
    void fill(RECIBO& w, const QString& payer, const QString& amount)
    {
        type(&w, "R2", payer);
        type(&w, "R9", amount);
        type(&w, "R13", "Carlos Pereira");
        focus(&w, "R11");
    }
    // Writes the row straight to the receipt file, so no cash entry goes with it and the amount
    // stays exactly as given, "0,5" included. R3 is left unset, and 'Ana' and 'ANTIGA' are marks
    // that show whether a value came from the stored row.
    void storeReceipt(const QString& number, const QString& date, const QString& payer, const QString& amount)
    {
        exec(kReceiptFile, "INSERT INTO RECI (CODIGO, R2, R4, R9, R13, R15) VALUES (?, ?, ?, ?, 'Ana', 'ANTIGA')",
             {number, payer, date, amount});
    }
};

} // namespace

// The proposed number is one above the highest stored: with 7 and 41 in the table it is 42, and
// the gap between them is not filled.
TEST_F(ReciboTest, TheNextNumberAndLoadingByNumber)
{
    RECIBO& w = open();
    // Keyboard focus is only dependable in an active window, so the test waits for that before
    // asking which field has it.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_TRUE(hasFocus(&w, "R1"));   // the window opens on its first field, the number
    EXPECT_EQ(text(&w, "R1"), "00001");
    EXPECT_EQ(text(&w, "R4"), platform::today().toString("ddMMyyyy"));
    // The fixed part is 22 characters, 18 for the name and 4 spaces. What follows is taken from
    // the field itself, so only the beginning is really compared.
    EXPECT_EQ(text(&w, "R15"), QString::fromUtf8("IMOBILIÁRIA MODELO    ") + text(&w, "R15").mid(22));
    const QString agency = text(&w, "R15");
    w.close();

    // Stored while the window is closed, so the number proposed at the next opening has to take
    // them into account.
    storeReceipt("00007", "01/02/2024", "Joana", "1.234,50");
    storeReceipt("00041", "02/02/2024", "Pedro", "10,00");
    RECIBO& again = open();
    EXPECT_EQ(text(&again, "R1"), "00042");

    clear(&again, "R1");
    type(&again, "R1", "7x");   // the number takes digits only, typed or pasted
    QGuiApplication::clipboard()->setText("1a");
    QTest::keyClick(again.R1, Qt::Key_V, Qt::ControlModifier);
    // Dropping just the letter from the pasted "1a" would have given 71; the lone 7 shows that
    // mixed text is refused whole.
    EXPECT_EQ(again.R1->text(), "7");
    // Leaving R1 pads the number to five digits and loads the receipt stored under it.
    focus(&again, "R3");
    EXPECT_EQ(text(&again, "R1"), "00007");
    EXPECT_EQ(text(&again, "R2"), "Joana");
    EXPECT_EQ(text(&again, "R9"), "1.234,50");
    EXPECT_EQ(text(&again, "R15"), agency);   // the agency's header as read at opening

    clear(&again, "R1");
    type(&again, "R1", "99");
    focus(&again, "R3");
    EXPECT_EQ(text(&again, "R1"), "00099");
    EXPECT_EQ(text(&again, "R2"), "Joana");   // not stored: the fields keep what they hold
}

TEST_F(ReciboTest, ThePayerAndTheAmountInWordsFillTheirFields)
{
    RECIBO& w = open();
    type(&w, "R8", "R");
    // Typed in lower case on purpose: the person is found whatever the case of the letters.
    type(&w, "R2", "maria souza");
    focus(&w, "R3");
    EXPECT_EQ(text(&w, "R3"), "111.444.777-35");
    EXPECT_EQ(text(&w, "R5"), "Rua A, 1");
    EXPECT_EQ(text(&w, "R6"), "Centro");
    EXPECT_EQ(text(&w, "R7"), "Curitiba/PR");
    EXPECT_EQ(text(&w, "R8"), "RJ");   // completed from its list, not from the person

    // A name that is not registered brings nothing, so R3, emptied by hand, stays empty.
    clear(&w, "R2");
    type(&w, "R2", "Desconhecido");
    clear(&w, "R3");
    focus(&w, "R4");
    EXPECT_EQ(text(&w, "R3"), "");

    // A dot followed by a single digit is read as the decimal mark: 1234.5 becomes 1234 reais and
    // 50 centavos in the words below.
    type(&w, "R9", "1234.5");
    focus(&w, "R11");
    EXPECT_EQ(text(&w, "R10"), QString::fromUtf8("( Hum mil,duzentos e trinta e quatro reais e cinquenta centavos.' )."));
}

// All cases run through one window, and saved counts the accepted ones. Both tables must hold
// exactly that many rows after every case, so a refused amount that left a row in either would
// show at once.
TEST_F(ReciboTest, TheAmountIsReadOneWayTypedOrPastedAndTheRestIsRefused)
{
    RECIBO& w = open();
    int saved = 0;
    for (const auto& c : amounts::cases(false)) {
        dialogs().clear();
        // Starts a new receipt; saving again under a number already stored would be refused.
        click(&w, "SSCommand2");
        type(&w, "R2", "Maria Souza");
        amounts::enter(w.R9, c);
        type(&w, "R13", "Carlos Pereira");
        click(&w, "SSCommand1");
        // A case without cents is one to refuse: a single message, no row in either file, the text
        // left as entered and the focus back on R9 to correct it.
        if (!c.cents) {
            EXPECT_EQ(dialogs().texts(), QStringList{amounts::refusal(QString::fromUtf8("A IMPORTÂNCIA DE"))}) << c.what();
            EXPECT_EQ(rows(kReceiptFile, "RECI"), saved) << c.what();
            EXPECT_EQ(rows(kFile, "Cada"), saved) << c.what();
            EXPECT_EQ(w.R9->text(), c.text) << c.what();
            EXPECT_TRUE(hasFocus(&w, "R9")) << c.what();
            continue;
        }
        ++saved;
        // Codes are zero-padded to a fixed width, so ordering them as text is also numeric order
        // and back() is the row just saved.
        const auto receipt = select(kReceiptFile, "SELECT R9 FROM RECI ORDER BY CODIGO");
        const auto cash = select(kFile, "SELECT A5 FROM Cada ORDER BY codigo");
        ASSERT_EQ(int(receipt.size()), saved) << c.what();
        ASSERT_EQ(int(cash.size()), saved) << c.what();
        EXPECT_EQ(receipt.back().text("R9"), platform::formatMoney(platform::Cents(*c.cents))) << c.what();
        EXPECT_EQ(cash.back().text("A5"), platform::formatMoney(platform::Cents(*c.cents))) << c.what();
    }
}

TEST_F(ReciboTest, SavingWritesTheReceiptAndItsCashEntryOnce)
{
    RECIBO& w = open();
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("O campo [Recebemos de], não pode ficar em branco.")});
    EXPECT_TRUE(hasFocus(&w, "R2"));
    dialogs().clear();
    type(&w, "R2", "Maria Souza");
    // No amount has been typed yet, but the message names R13: the required names are checked
    // before the amount.
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("O campo [Recebido por], não pode ficar em branco.")});
    EXPECT_TRUE(hasFocus(&w, "R13"));

    dialogs().clear();
    fill(w, "Maria Souza", "2350");
    type(&w, "R11", "Taxa");
    key(&w, "", Qt::Key_Return);   // a line break in the note
    type(&w, "R11", "de contrato");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Inclusão realizada com sucesso.")});
    const auto receipt = select(kReceiptFile, "SELECT * FROM RECI");
    ASSERT_EQ(receipt.size(), 1u);
    EXPECT_EQ(receipt[0].text("CODIGO"), "00001");
    EXPECT_EQ(receipt[0].text("R4"), kToday);
    EXPECT_EQ(receipt[0].text("R9"), "2.350,00");
    EXPECT_EQ(receipt[0].text("R11"), "Taxa\nde contrato");
    EXPECT_TRUE(receipt[0].text("R15").startsWith(QString::fromUtf8("IMOBILIÁRIA MODELO")));
    const auto cash = select(kFile, "SELECT * FROM Cada");
    ASSERT_EQ(cash.size(), 1u);
    EXPECT_EQ(cash[0].text("codigo"), "0000001");
    EXPECT_EQ(cash[0].text("A1"), kToday);
    EXPECT_EQ(cash[0].text("A2"), kCredit);
    // A3 carries the receipt number and ties the entry to its receipt. A later change of the
    // amount no longer finds the entry once A3 differs.
    EXPECT_EQ(cash[0].text("A3"), "00001");
    EXPECT_EQ(cash[0].text("A5"), "2.350,00");
    EXPECT_EQ(cash[0].text("A6"), "Entrada de Recibo");
    EXPECT_EQ(cash[0].text("PLANO"), "Receita Recibo");
    EXPECT_EQ(cash[0].text("NOME"), QString::fromUtf8("IMOBILIÁRIA MODELO"));
    EXPECT_EQ(text(&w, "R2"), "Maria Souza");   // the receipt stays on screen

    dialogs().clear();
    // Saves the same number a second time; it is refused before anything is written, so both
    // tables keep their single row.
    trigger(&w, "df");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Este recibo já foi incluido, [Verifique].")});
    EXPECT_EQ(rows(kReceiptFile, "RECI"), 1);
    EXPECT_EQ(rows(kFile, "Cada"), 1);
}

// The receipt and its cash entry live in different database files, so a cash write that fails must
// also leave the receipt file without its row.
TEST_F(ReciboTest, AFailedCashEntryLeavesNoReceiptEither)
{
    RECIBO& w = open();
    fill(w, "Maria Souza", "10");
    {
        auto other = platform::db::Database::open(kFile);
        // The transaction lasts until the closing brace, so the click happens while the cash book
        // is locked and the later save happens after its release.
        auto held = other.transaction();   // another copy is writing the cash book
        // A short wait of 50 ms lets the blocked save give up quickly instead of holding up the
        // test.
        platform::db::Database::setBusyTimeout(50);
        click(&w, "SSCommand1");
    }
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts()[0].startsWith(QString::fromUtf8("Operação não realizada.")));
    EXPECT_EQ(rows(kReceiptFile, "RECI"), 0);
    EXPECT_EQ(rows(kFile, "Cada"), 0);

    // Once the cash book is free the same receipt saves, with its entry.
    dialogs().clear();
    click(&w, "SSCommand1");
    EXPECT_EQ(rows(kReceiptFile, "RECI"), 1);
    EXPECT_EQ(rows(kFile, "Cada"), 1);
}

// A changed amount reaches the receipt's cash entry in the same save, so that the paper and the
// cash book agree; an entry no longer found (changed in the cash search) is said, and the
// receipt is saved all the same. Deleting a receipt leaves its entry.
TEST_F(ReciboTest, AlteringTheAmountChangesTheCashEntryAndDeletingLeavesIt)
{
    RECIBO& w = open();
    fill(w, "Maria Souza", "100");
    click(&w, "SSCommand1");
    // Another entry of the same document and amount, not the receipt's.
    exec(kFile, "INSERT INTO Cada (codigo, A1, A2, A3, A5, A6, PLANO) VALUES "
                "('0000009', ?, 'Crédito', '00001', '100,00', 'Outra entrada', 'Receita Recibo')", {kToday});
    // Ordered by code, so the receipt's own entry, 0000001, comes first and the other one,
    // 0000009, second.
    const auto amounts = [this] {
        QStringList out;
        for (const auto& r : select(kFile, "SELECT A5 FROM Cada ORDER BY codigo")) out << r.text("A5");
        return out;
    };
    dialogs().clear();
    clear(&w, "R9");
    type(&w, "R9", "150");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Alteração realizada com sucesso.")});
    EXPECT_EQ(select(kReceiptFile, "SELECT R9 FROM RECI WHERE CODIGO = '00001'")[0].text("R9"), "150,00");
    // The other entry has the same number, amount, date, operation and plan, and differs in its
    // history and in the columns left unset. Its unchanged 100,00 shows that number and amount
    // alone do not decide which entry is altered.
    EXPECT_EQ(amounts(), (QStringList{"150,00", "100,00"}));
    // 150,00 from the altered entry plus 100,00 from the other: the day's total follows the
    // change.
    EXPECT_EQ(platform::formatMoney(totals().dayCredits), "250,00");

    // The same amount again, typed otherwise: nothing to follow.
    dialogs().clear();
    clear(&w, "R9");
    type(&w, "R9", "150,00");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Alteração realizada com sucesso.")});

    // Its entry changed in the cash search: the receipt is saved, the cash book is left alone.
    exec(kFile, "UPDATE Cada SET A3 = '1' WHERE codigo = '0000001'");
    dialogs().clear();
    clear(&w, "R9");
    type(&w, "R9", "170");
    click(&w, "SSCommand4");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Alteração realizada com sucesso.\nO lançamento deste "
                                                               "recibo não foi encontrado no caixa; o valor do caixa não "
                                                               "foi alterado.")});
    EXPECT_EQ(select(kReceiptFile, "SELECT R9 FROM RECI WHERE CODIGO = '00001'")[0].text("R9"), "170,00");
    EXPECT_EQ(amounts(), (QStringList{"150,00", "100,00"}));
    // Removed so that the one cash row counted at the end can only be the receipt's own entry.
    exec(kFile, "DELETE FROM Cada WHERE codigo = '0000009'");

    // Changes to a number that is not stored are refused, not silently dropped.
    dialogs().clear();
    // Set directly, without typing or leaving the field, so that no lookup steps in and the
    // command itself meets the unknown number.
    w.R1->setText("00077");
    trigger(&w, "ert");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Registro não encontrado.")});
    EXPECT_EQ(rows(kReceiptFile, "RECI"), 1);

    dialogs().clear();
    w.R1->setText("00001");
    // Answers the coming question with No, and the receipt must survive. The second click has no
    // answer prepared, and there the deletion goes ahead.
    dialogs().answer(Answer::No);
    click(&w, "SSCommand5");
    EXPECT_EQ(rows(kReceiptFile, "RECI"), 1);
    dialogs().clear();
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), (QStringList{QString::fromUtf8("Deseja realmente apagar este recibo?"),
                                              QString::fromUtf8("Exclusão realizada com sucesso.")}));
    EXPECT_EQ(rows(kReceiptFile, "RECI"), 0);
    EXPECT_EQ(rows(kFile, "Cada"), 1);
    EXPECT_EQ(text(&w, "R2"), "");
    // The receipt table is empty by now, so the proposal cannot come from the highest stored row
    // alone.
    EXPECT_EQ(text(&w, "R1"), "00002");   // a number once issued is not proposed again

    dialogs().clear();
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{"Realize a consulta, para depois apagar."});
}

// The report reads the stored row by its number, not the fields on screen. Before saving there is
// nothing to print, and afterwards unsaved edits must not appear on the page.
TEST_F(ReciboTest, PrintingShowsTheStoredReceiptOnly)
{
    RECIBO& w = open();
    fill(w, "Maria Souza", "100");
    click(&w, "SSCommand7");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Recibo não localizado, primeiro clique em Grava.")});
    EXPECT_EQ(dialogs().titles(), QStringList{QString::fromUtf8("Impressão do recibo")});
    EXPECT_TRUE(ReportControl::runs().empty());

    // A second stored receipt, whose payer must be missing from the page: that shows the formula
    // picks one number. The window keeps the 00001 it proposed at opening.
    storeReceipt("00005", kToday, "Outro", "1,00");
    click(&w, "SSCommand1");
    dialogs().clear();
    clear(&w, "R2");
    type(&w, "R2", "Não gravado");
    click(&w, "SSCommand7");
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    const auto& run = ReportControl::runs()[0];
    EXPECT_EQ(run.reportFile, "RECI.rpt");
    EXPECT_EQ(run.dataFile, "RECI.Mdb");
    EXPECT_EQ(run.formula, "{RECI.CODIGO} = '00001'");
    const QString page = run.pages.at(0).join('\n');
    EXPECT_TRUE(page.contains("Maria Souza")) << page.toStdString();
    EXPECT_FALSE(page.contains(QString::fromUtf8("Não gravado")));
    EXPECT_FALSE(page.contains("Outro"));
    // The words for 100 were written to R10 when fill() left the amount, and were saved with the
    // receipt.
    EXPECT_TRUE(page.contains(QString::fromUtf8("Cem reais")));
}

TEST_F(ReciboTest, ALongPayerAndAddressPrintWholeOnBothCopies)
{
    const QString payer = QString::fromUtf8(
        "Administradora de Condomínios e Empreendimentos Imobiliários Horizonte Azul Ltda");
    const QString street = QString::fromUtf8(
        "Avenida Brigadeiro Faria Lima, 3477, conjunto 142, torre B, Edifício Pátio Victor Malzoni, fundos");
    // Stored directly, so the long texts reach the report without passing through the window's
    // fields.
    storeReceipt("00001", kToday, payer, "10,00");
    exec(kReceiptFile, "UPDATE RECI SET R5 = ? WHERE CODIGO = '00001'", {street});
    RECIBO& w = open();
    clear(&w, "R1");
    type(&w, "R1", "1");
    focus(&w, "R3");
    click(&w, "SSCommand7");
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    QString printed;
    // Lines are joined with spaces so that a text wrapped over several lines can still be found as
    // one phrase.
    for (const QStringList& page : ReportControl::runs()[0].pages) printed += page.join(' ') + ' ';
    EXPECT_FALSE(printed.contains(QChar(0x2026))) << printed.toStdString();   // nothing cut short
    // The last words of each text are searched for, since cutting would lose them first; two hits
    // mean one for each copy.
    EXPECT_EQ(printed.count("Horizonte Azul Ltda"), 2) << printed.toStdString();
    EXPECT_EQ(printed.count(QString::fromUtf8("Malzoni, fundos")), 2) << printed.toStdString();
}

TEST_F(ReciboTest, TheSearchListsAPeriodByDateAndHandsTheReceiptBack)
{
    // As text 01/02 sorts before 02/01, but as dates 2 January precedes 1 February, so the
    // expected list tells the two orders apart. The March receipt lies outside the period, and the
    // one without a readable date belongs to none.
    storeReceipt("00001", "01/02/2024", "Maria Souza", "0,5");
    storeReceipt("00002", "02/01/2024", "Pedro", "1234,5");
    storeReceipt("00003", "03/03/2024", "Fora", "1");
    storeReceipt("00004", "sem data", "Sem data", "1");
    RECIBO& w = open();
    click(&w, "SSCommand6");
    BUSRECI& s = forms().get<BUSRECI>();
    EXPECT_EQ(text(&s, "A2"), platform::today().toString("ddMMyyyy"));
    EXPECT_TRUE(listed(&s).isEmpty());

    clear(&s, "A2");
    type(&s, "A2", "02012024");
    clear(&s, "A3");
    type(&s, "A3", "01022024");
    click(&s, "Command1");
    // The stored "1234,5" and "0,5" are formatted for display, the second without a leading zero.
    EXPECT_EQ(listed(&s), (QList<QStringList>{{"02/01/2024", "Pedro", "00002", "1.234,50", "Ana"},
                                              {"01/02/2024", "Maria Souza", "00001", ",50", "Ana"}}));
    // The role holds a set of flags, so only the right-align bit is tested; column 3 is the amount
    // and column 1 the payer.
    EXPECT_TRUE(s.Grid1->source()->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight) << "amounts align right";
    EXPECT_FALSE(s.Grid1->source()->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);

    clear(&s, "A3");
    type(&s, "A3", "31022024");
    focus(&s, "A2");
    EXPECT_EQ(text(&s, "A3"), platform::today().toString("ddMMyyyy"));   // no such day: today

    // Rows count from 0, so this is the second one listed, receipt 00001. The double click closes
    // the search and loads that receipt in the window that opened it.
    doubleClickListed(&s, 1);
    settle();
    EXPECT_FALSE(forms().isLoaded<BUSRECI>());
    EXPECT_EQ(text(&w, "R1"), "00001");
    EXPECT_EQ(text(&w, "R2"), "Maria Souza");
    EXPECT_EQ(text(&w, "R3"), "111.444.777-35");   // the person register's current data
    EXPECT_TRUE(hasFocus(&w, "R1"));
}
