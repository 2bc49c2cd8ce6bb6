// The shared routines, each with a table of cases.
#include "WindowTest.h"

#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "shell/Rotinas.h"
#include "platform/Clock.h"

#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QLineEdit>
#include <QApplication>

using platform::ui::FlexGrid;
using platform::ui::vbColor;
using namespace shell;

namespace {

// Input and expected output as UTF-8 text, shared by the tables of words, tax numbers and date
// texts.
struct Case {
    const char* in;
    const char* out;
};

// Spells out the decoding of the table texts, as many of the expected words carry accents.
QString u(const char* s) { return QString::fromUtf8(s); }

} // namespace

// --- amount in words ---------------------------------------------------------------------

TEST(Extenso, WritesTheWorkedAmounts)
{
    // Groups of three digits are joined by a comma without a blank. "Hum" stands for a one only at
    // the start: 1001000,00 gives "Hum milhão,um mil reais". The singular "real" belongs to
    // exactly 1, so 1001,00 ends in "um reais". The largest amount has 18 integer digits, six
    // groups, and a point is accepted as the decimal mark.
    const Case cases[] = {
        {"1234,56", "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos."},
        {"1,00", "Hum real."},
        {"1,01", "Hum real e um centavo."},
        {"2,00", "Dois reais."},
        {"3,00", "Três reais."},
        {"3000,01", "Três mil reais e um centavo."},
        {"100,00", "Cem reais."},
        {"101,00", "Cento e um reais."},
        {"116,00", "Cento e dezesseis reais."},
        {"1000,00", "Hum mil reais."},
        {"1001,00", "Hum mil,um reais."},
        {"1100,10", "Hum mil,cem reais e dez centavos."},
        {"21000,00", "Vinte e um mil reais."},
        {"1000000,00", "Hum milhão reais."},
        {"1000001,00", "Hum milhão,um reais."},
        {"2000000,00", "Dois milhões reais."},
        {"101000000,00", "Cento e um milhões reais."},
        {"1001000,00", "Hum milhão,um mil reais."},
        {"12345678,90",
         "Doze milhões,trezentos e quarenta e cinco mil,seiscentos e setenta e oito reais e noventa centavos."},
        {"999999999999999999,99",
         "Novecentos e noventa e nove quadrilhões,novecentos e noventa e nove trilhões,"
         "novecentos e noventa e nove bilhões,novecentos e noventa e nove milhões,"
         "novecentos e noventa e nove mil,novecentos e noventa e nove reais e noventa e nove centavos."},
        {"1234.56", "Hum mil,duzentos e trinta e quatro reais e cinquenta e seis centavos."},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Extenso(u(c.in)), u(c.out)) << c.in;
}

// Leading zeros make no difference to the integer part: an empty one, "0" and "000" all count as
// none, and the words then begin with the centavos and a capital letter.
TEST(Extenso, AmountsBelowOneRealGiveTheCentavosAloneAndZeroGivesNothing)
{
    // Written literally the words would start with a blank (" e cinquenta centavos.").
    const Case cases[] = {
        {",50", "Cinquenta centavos."},
        {"0,50", "Cinquenta centavos."},
        {",15", "Quinze centavos."},
        {",01", "Um centavo."},
        {"0,00", ""},
        {",00", ""},
        {"000,00", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Extenso(u(c.in)), u(c.out)) << c.in;
}

TEST(Extenso, TextsOutsideTheShapeGiveNothing)
{
    // A whole number without a decimal part is outside the shape, although "5,00" would have
    // words.
    EXPECT_EQ(Extenso("5"), "");
    EXPECT_EQ(Extenso("1234567890123456789,00"), "");   // 19 integer digits
}

// amountInWords accepts looser texts than Extenso. A point before a comma separates thousands, a
// lone point is the decimal mark, and a single decimal means tenths: "25,5" is fifty centavos, not
// five. Two commas make the text no amount.
TEST(Extenso, AnAmountAsStoredOrTypedHasWordsOnlyAboveZero)
{
    // A negative amount must not read as its magnitude, and a text that is no amount has no words.
    const Case cases[] = {
        {"1.250,00", "Hum mil,duzentos e cinquenta reais."},
        {"25,5", "Vinte e cinco reais e cinquenta centavos."},
        {"12.5", "Doze reais e cinquenta centavos."},
        {"0,01", "Um centavo."},
        {"0,00", ""},
        {"-50,00", ""},
        {"", ""},
        {"abc", ""},
        {"1,2,3", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(amountInWords(u(c.in)), u(c.out)) << c.in;
}

TEST(GroupInWords, WritesOneGroup)
{
    // A group without hundreds keeps a leading blank, as in " vinte e um" for 021, while 000 gives
    // an empty text and no blank. 100 alone is "cem"; followed by anything else it becomes
    // "cento". A character that is no digit adds no word, so "1x1" reads like 101.
    const Case cases[] = {
        {"234", "duzentos e trinta e quatro"}, {"110", "cento e dez"}, {"100", "cem"},
        {"021", " vinte e um"}, {"005", " cinco"}, {"000", ""}, {"014", " quatorze"},
        {"050", " cinquenta"}, {"1x1", "cento e um"},
    };
    for (const Case& c : cases) EXPECT_EQ(GroupInWords(u(c.in)), u(c.out)) << c.in;
}

// --- tax numbers -------------------------------------------------------------------------

class TaxNumbers : public WindowTest {};

TEST_F(TaxNumbers, CheckTheTwoDigits)
{
    // The separators count by position and not by character: "x" and "y" in their places pass,
    // while the same digits without them fail. For 11222333/0001 the weighted sum is 102,
    // remainder 3, digit 11 - 3 = 8; the second sum is 120, remainder 10, digit 1.
    const Case cnpj[] = {
        {"11222333/0001-81", "True"},  {"11222333/0001-80", "False"}, {"11222333x0001y81", "True"},
        {"11222333000181", "False"},   {"00000000/0000-00", "True"},  {"33000167/0001-01", "True"},
    };
    for (const Case& c : cnpj) EXPECT_EQ(ValidaCNPJ(c.in), c.out) << c.in;
    // Both forms are accepted, with the hyphen and without. For 111444777 the first sum is 162,
    // remainder 8, digit 3; the second is 204, remainder 6, digit 5, which gives 35. The same
    // digits swapped, 53, are refused.
    const Case cpf[] = {
        {"111444777-35", "True"}, {"11144477735", "True"}, {"111444777-53", "False"},
        {"000000000-00", "True"}, {"529982247-25", "True"}, {"529982247-24", "False"},
        // first remainder 1 gives the check digit 0; remainder 2 gives 9
        {"100000001-08", "True"}, {"000000001-91", "True"},
    };
    for (const Case& c : cpf) EXPECT_EQ(ValidaCPF(c.in), c.out) << c.in;
    // A well-formed number with wrong digits is answered by "False" alone; a message is kept for
    // texts with something other than a digit where a digit belongs.
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(TaxNumbers, ANonDigitIsReportedOnceAndAnswersFalse)
{
    const char* bad[] = {"111.444.777-35", "", "1114447", "11222333/0001-8_", "1122 333/0001-81"};
    for (const char* s : bad) {
        // Cleared for each input, so that the count of one below belongs to this input and shows
        // that the check stops at the first bad character.
        dialogs().clear();
        // A slash or a length of seven sends the text to ValidaCNPJ and the rest goes to
        // ValidaCPF. The empty text therefore reaches the CPF check here, and the CNPJ check is
        // given it separately after the loop.
        const QString r = QString(s).contains('/') || QString(s).size() == 7 ? ValidaCNPJ(s) : ValidaCPF(s);
        EXPECT_EQ(r, "False") << s;
        EXPECT_EQ(dialogs().texts().size(), 1) << s;
    }
    dialogs().clear();
    EXPECT_EQ(ValidaCNPJ(""), "False");
    EXPECT_EQ(dialogs().texts().size(), 1);
    EXPECT_EQ(dialogs().titles().value(0), "Vivuvuzodid");
}

// --- date texts --------------------------------------------------------------------------

TEST(DateTexts, FormatDate8AndDateForSql)
{
    // Short texts are filled with zeros on the left and long ones keep their last eight digits:
    // 5122024 gives 05/12/2024, and so does 0005122024. Nothing checks that the date exists, so
    // 1412 becomes 00/00/1412.
    const Case format[] = {
        {"14122024", "14/12/2024"}, {"5122024", "05/12/2024"}, {"", ""}, {"1412", "00/00/1412"},
        {"0005122024", "05/12/2024"}, {"14/12/2024", "14/12/2024"},
    };
    for (const Case& c : format) EXPECT_EQ(FormatDate8(c.in), c.out) << c.in;
    // The result has the month first. Unlike FormatDate8, this one wants a real date: 31022024
    // gives an empty text, and so do seven digits without separators, though "1/2/2024" is
    // accepted and filled up.
    const Case sql[] = {
        {"14122024", "12/14/2024"}, {"14/12/2024", "12/14/2024"}, {"1412024", ""}, {"", ""},
        {"1/2/2024", "02/01/2024"}, {"31022024", ""}, {"29/02/2024", "02/29/2024"},
    };
    for (const Case& c : sql) EXPECT_EQ(DateForSql(c.in), c.out) << c.in;
}

TEST(DateTexts, IsEvenDigitLooksAtTheLastDigit)
{
    EXPECT_TRUE(IsEvenDigit(10));
    EXPECT_FALSE(IsEvenDigit(7));
    EXPECT_TRUE(IsEvenDigit(1234));
    // The text overload answers like the number one, and a text that is no digit counts as not
    // even.
    EXPECT_TRUE(IsEvenDigit(QString("8")));
    EXPECT_FALSE(IsEvenDigit(QString("23")));
    EXPECT_FALSE(IsEvenDigit(QString("x")));
}

// --- grids -------------------------------------------------------------------------------

class GridRoutines : public WindowTest {
protected:
    FlexGrid grid{"Grid"};
    QColor own = vbColor(0xFFFFFF);
    // vbColor takes the colour with blue in the high byte and red in the low one, so 0xFFFF00 is
    // cyan here and not yellow.
    QColor cyan = vbColor(0xFFFF00);
    // The totals are set before the fixed counts, so that the fixed rows and columns always fit in
    // the grid they are part of.
    void fill(int rows, int fixedRows, int cols = 3, int fixedCols = 1)
    {
        grid.setRows(rows);
        grid.setCols(cols);
        grid.setFixedRows(fixedRows);
        grid.setFixedCols(fixedCols);
    }
};

TEST_F(GridRoutines, StripeColoursEverySecondDataRowWhateverTheFixedRows)
{
    fill(5, 1);
    Stripe(grid, 0xFFFF00);
    // The count starts at the first data row. With one fixed row the data rows are 1 to 4, and the
    // second and fourth of them, rows 2 and 4, take the colour.
    for (int r = 1; r < 5; ++r)
        for (int c = 1; c < 3; ++c) EXPECT_EQ(grid.cellColor(r, c), r % 2 ? own : cyan) << r << "," << c;
    EXPECT_EQ(grid.cellColor(2, 0), vbColor(0x8000000F)) << "the fixed column keeps its colour";
    EXPECT_EQ(grid.cellColor(0, 1), vbColor(0x8000000F)) << "the fixed row keeps its colour";
    // Striping moves the current cell and leaves it on the last one, row 4 and column 2 of a 5 by
    // 3 grid; a caller that needs its own cell must set it again.
    EXPECT_EQ(grid.row(), 4);
    EXPECT_EQ(grid.col(), 2);
    // Painting has to be on again afterwards, or the grid would stay frozen on the screen.
    EXPECT_TRUE(grid.updatesEnabled());

    // With two fixed rows the data begins at row 2, so the coloured rows become the odd ones, 3
    // and 5. A rule based on the plain row number would fail here.
    fill(6, 2);
    Stripe(grid, 0xFFFF00);
    for (int r = 2; r < 6; ++r) EXPECT_EQ(grid.cellColor(r, 1), r % 2 ? cyan : own) << r;
}

TEST_F(GridRoutines, StripeOnAGridWithoutDataLeavesTheCurrentCell)
{
    // The single row is fixed, so there is no data to colour, and the current cell must stay put
    // instead of moving to the last one as above.
    fill(1, 1);
    grid.setRow(0);
    grid.setCol(1);
    Stripe(grid, 0xFFFF00);
    EXPECT_EQ(grid.row(), 0);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.cellColor(0, 1), vbColor(0x8000000F));
}

// The top row of a list counts the rows listed and the titles: 6 is even, 7 odd.
TEST_F(GridRoutines, ColourRowByDateByTodayAndTheRowCount)
{
    const QString today = platform::today().toString("dd/MM/yyyy");
    const QString other = platform::today().addDays(-1).toString("dd/MM/yyyy");
    // The date and the parity of the count choose among four colours. Blanks around the date are
    // ignored, and an empty date is treated as any day but today.
    struct { int rows; QString date; quint32 colour; } cases[] = {
        {6, today, 0xC0E0FF}, {7, today, 0xFFC0C0}, {6, other, 0xFFFFFF}, {7, other, 0xC0FFFF},
        {7, " " + today + " ", 0xFFC0C0}, {6, "", 0xFFFFFF},
    };
    for (const auto& c : cases) {
        platform::ui::RowsModel list({{"Data", "D"}, {"Nome", "N"}});
        // One row fewer than the count, because the count includes the titles: 6 means five rows
        // listed. All of them carry yesterday's date until the first is given the date of the
        // case.
        platform::db::Rows rows(size_t(c.rows - 1), platform::db::Row({"D", "N"}, {other, QString("x")}));
        rows[0].set("D", c.date);
        list.setRows(rows);
        ColourRowByDate(list);
        // Both columns are checked, since the colour belongs to the row and not just to the date
        // cell.
        for (int col = 0; col < 2; ++col)
            EXPECT_EQ(list.index(0, col).data(Qt::BackgroundRole).value<QColor>(), vbColor(c.colour))
                << c.rows << " " << c.date.toStdString();
    }
}

TEST_F(GridRoutines, PopupMenuRunsTheWindowsCommandAfterTheFieldsLeave)
{
    platform::ui::Form w("POPUP");
    auto* field = new QLineEdit(&w);
    field->setObjectName("T1");
    auto* bar = new QMenuBar(&w);
    QMenu* menu = bar->addMenu("Menu");
    QStringList log;
    w.onLeave(field, [&] { log << "leave"; });
    w.menuCommand(menu, "mnuAbre", "Abre", [&] { log << "abre"; });
    w.show();
    // The field must hold the focus before the menu opens, or there would be nothing to leave and
    // no "leave" in the log.
    focus(&w, "T1");
    // Set up before the menu is opened, so that the keys are pressed from the event loop while the
    // popup is showing.
    QTimer::singleShot(50, [] {
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        // Down moves to the first entry of the menu and Return runs it.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    PopupMenuHelper(w, *menu);
    settle();
    // The order is the point: what the field does on leaving has to be finished before the command
    // runs, so that the command sees its result.
    EXPECT_EQ(log, (QStringList{"leave", "abre"}));
}
