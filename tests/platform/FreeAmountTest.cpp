// Amount boxes that take every key and show negatives between parentheses; note boxes with a
// length limit.
#include "WindowTest.h"

#include "platform/ui/Binding.h"
#include "platform/ui/Fields.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace platform::ui;

namespace {

// Checks how amount and note boxes treat text, at two levels. The first tests set an AmountBox
// directly and compare shownText(), the formatted view, with the text given. The others open a
// form built from these rows and send it keys or a paste, then read the values through its
// Binding, so the rules declared on each row are exercised as a user meets them.
const FieldRow kFreeRows[] = {
    FieldRow{"LIVRE", "LIVRE:", Kind::amount(false).anyKey().negativeInParentheses(), {120, 720, 1500}},
    FieldRow{"VALOR", "VALOR:", Kind::amount(), {1800, 720, 1500}},
    FieldRow{"OBS", "OBS:", Kind::note(), {120, 1440, 4000, 900}}.limit(10),
};

class VALORES : public Form {
    Q_OBJECT
public:
    VALORES() : Form("VALORES", "Valores")
    {
        resize(400, 200);
        record.build(*this, this, kFreeRows);
    }
    Binding record;
};

} // namespace

TEST(FreeAmount, ShowsNegativesBetweenParentheses)
{
    AmountBox box("X");
    box.setText("-100");
    EXPECT_EQ(box.shownText(), "-100,00");
    // Only the display changes here: the text set above is not set again, yet it now shows in
    // parentheses.
    box.setNegativeInParentheses(true);
    EXPECT_EQ(box.shownText(), "(100,00)");
    box.setText("6172,84");
    EXPECT_EQ(box.shownText(), "6.172,84");
    // Text that is no amount is shown untouched, even with parentheses turned on.
    box.setText("abc");
    EXPECT_EQ(box.shownText(), "abc");
}

// A box shows an amount formatted only when it takes it as it stands: more decimals than it takes
// show as typed, never rounded into a value it does not hold.
TEST(FreeAmount, ShowsWhatItTakesFormattedAndTheRestAsTyped)
{
    // Each case gives the decimals taken, whether a minus sign is taken, the text and its display.
    // With four places "8,5" is padded to "8,50" and "0,3334" keeps all its digits, but "0,33335"
    // has one digit too many and stays as typed.
    const struct { int places; bool sign; const char* text; const char* shown; } cases[] = {
        {2, false, "1500", "1.500,00"},   {2, false, "12,345", "12,345"},   {2, false, "6172,839", "6172,839"},
        {2, false, "0.50", "0,50"},       {2, false, "0.500", "0.500"},     {2, false, "-50", "-50"},
        {2, true, "-50", "-50,00"},       {4, false, "0,3334", "0,3334"},   {4, false, "10", "10,00"},
        {4, false, "8,5", "8,50"},        {4, false, "1234,5", "1.234,50"}, {4, false, "0,33335", "0,33335"},
        {4, false, "", ""},
    };
    for (const auto& c : cases) {
        AmountBox box("X");
        box.setTaking(c.places, c.sign);
        box.setText(QString::fromUtf8(c.text));
        EXPECT_EQ(box.shownText(), QString::fromUtf8(c.shown)) << c.places << " " << c.text;
    }
}

class FreeAmountTest : public WindowTest {};

TEST_F(FreeAmountTest, AnAmountBoxTakesEveryKeyWhenItsKindSaysSoAndStaysEmpty)
{
    auto& w = forms().show<VALORES>();
    type(&w, "LIVRE", "12a,5.x");
    type(&w, "VALOR", "12a,5.x");
    EXPECT_EQ(w.record.value("LIVRE"), "12a,5.x");
    // The same keys reach both boxes. The ordinary one drops the letters and the dot after the
    // comma, leaving "12,5".
    EXPECT_EQ(w.record.value("VALOR"), "12,5");
    clear(&w, "LIVRE");
    // Moving to another box makes LIVRE lose focus, so the check covers the value after leaving
    // it, not just after clearing.
    focus(&w, "VALOR");
    EXPECT_EQ(w.record.value("LIVRE"), "") << "left empty it stays empty";
}

TEST_F(FreeAmountTest, ANoteBoxKeepsToItsLimitTypedOrPasted)
{
    auto& w = forms().show<VALORES>();
    type(&w, "OBS", "123456789012");
    EXPECT_EQ(w.record.value("OBS"), "1234567890");
    clear(&w, "OBS");
    // Thirteen characters, the line break counting as one: the ten that fit are "abc", the break
    // and "defghi".
    QGuiApplication::clipboard()->setText("abc\ndefghijkl");
    focus(&w, "OBS");
    // The paste is a key press sent to whichever widget has focus, so OBS must be focused first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.record.value("OBS"), "abc\ndefghi");
}

#include "FreeAmountTest.moc"
#include <QApplication>
