// The field rules of the sale register: dates, option end, CPF, amounts, nickname, hand-overs.
#include "SaleFixture.h"
#include "platform/Clock.h"


#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using properties::CDIMO;

TEST_F(SaleTest, DateFieldsCorrectAnInvalidDateAsEachFieldSays)
{
    // The option dates and the situation's date are the user's: left empty they stay empty, typed
    // wrong they are refused by name and kept (they used to become today's, or to be emptied).
    auto& w = openRegister();
    const struct {
        QString typed;
        bool refused;
    } cases[] = {
        {"", false}, {"31022023", true}, {"1205", true}, {"1012023", true}, {"29022024", false}, {"15012024", false},
    };
    for (const auto& c : cases) {
        for (const char* name : {"Q5", "Q7", "Q38"}) {
            setValue(&w, name, "");
            dialogs().clear();
            type(&w, name, c.typed);
            focus(&w, "Q8");
            const std::string what = std::string(name) + " " + c.typed.toStdString();
            EXPECT_EQ(text(&w, name), c.typed) << what;
            EXPECT_EQ(hasFocus(&w, name), c.refused) << what;
            EXPECT_EQ(dialogs().texts().size(), c.refused ? 1 : 0) << what;
            setValue(&w, name, "");   // emptied, the box lets the focus go
            focus(&w, "Q8");
        }
    }
}

TEST_F(SaleTest, LeavingTheNumberOfDaysComputesTheOptionEnd)
{
    auto& w = openRegister();
    const struct {
        QString start, days, endBefore, endAfter;
    } cases[] = {
        {"15012024", "30", "", "14022024"},
        {"15012024", "0", "", "15012024"},
        {"15012024", "", "01012030", "01012030"},   // no days: the end stays
        {"", "30", "01012030", "01012030"},         // no start: the end stays
        {"31012024", "99999", "", "14112297"},
    };
    for (const auto& c : cases) {
        setValue(&w, "Q5", c.start);
        setValue(&w, "Q7", c.endBefore);
        setValue(&w, "Q6", "");
        type(&w, "Q6", c.days);
        focus(&w, "Q8");
        EXPECT_EQ(text(&w, "Q7"), c.endAfter) << c.start.toStdString() << "+" << c.days.toStdString();
    }
}

// A CPF that is not whole or not right is refused by name and kept as typed (it used to be
// emptied without a word, and the save then stored the empty box).
TEST_F(SaleTest, AnOwnersCpfIsKeptOnlyWhenItsCheckDigitsHold)
{
    auto& w = openRegister();
    showTab(w, 2);
    // Ten digits: refused, the focus comes back.
    type(&w, "Q92", "1114447773");
    focus(&w, "Q93");
    EXPECT_EQ(text(&w, "Q92"), "1114447773");
    EXPECT_TRUE(hasFocus(&w, "Q92"));
    EXPECT_EQ(dialogs().texts(), QStringList{"CPF: Número incompleto. Digite todos os algarismos, ou apague o número."});
    clear(&w, "Q92");
    focus(&w, "Q93");
    EXPECT_TRUE(hasFocus(&w, "Q93"));
    // Wrong check digits: refused, the focus comes back.
    setValue(&w, "Q102", "");
    type(&w, "Q102", "11144477753");
    focus(&w, "Q103");
    EXPECT_EQ(text(&w, "Q102"), "11144477753");
    EXPECT_TRUE(hasFocus(&w, "Q102"));
    EXPECT_EQ(dialogs().texts().last(), "CPF: Número inválido: os dígitos verificadores não conferem.");
    // Right ones: kept.
    clear(&w, "Q102");
    type(&w, "Q102", "11144477735");
    focus(&w, "Q103");
    EXPECT_EQ(text(&w, "Q102"), "11144477735");
    EXPECT_TRUE(hasFocus(&w, "Q103"));
}

TEST_F(SaleTest, AmountBoxesTakeDigitsAndOneCommaAndBecomeZeroWhenLeftEmpty)
{
    auto& w = openRegister();
    // Entering selects "0,00": a key replaces it all, a comma too; a point stays a point.
    type(&w, "Q29", ",");
    EXPECT_EQ(text(&w, "Q29"), ",");
    focus(&w, "Q8");
    type(&w, "Q29", "12.5,x-3");
    EXPECT_EQ(text(&w, "Q29"), "12.5,3");
    key(&w, "", Qt::Key_Backspace);
    EXPECT_EQ(text(&w, "Q29"), "12.5,");
    clear(&w, "Q30");
    key(&w, "", Qt::Key_Return);
    EXPECT_EQ(text(&w, "Q30"), "0,00");
    EXPECT_FALSE(hasFocus(&w, "Q30"));
    showTab(w, 2);
    clear(&w, "Q116");
    focus(&w, "Q117");
    EXPECT_EQ(text(&w, "Q116"), "");   // the fixed fee may stay empty
}

TEST_F(SaleTest, AmountBoxesShowTheirAmountFormattedAndKeepItAsTyped)
{
    const struct {
        const char* field;
        QString stored;
        QString shown;
    } cases[] = {
        {"Q29", "250000", "250.000,00"}, {"Q30", "1234,5", "1.234,50"}, {"Q31", "0,00", "0,00"},
        {"Q32", ",5", "0,50"},           {"Q33", "", ""},               {"Q116", "1000000,1", "1.000.000,10"},
    };
    std::map<QString, QString> stored{{"Q4", "Casa"}};
    for (const auto& c : cases) stored[c.field] = c.stored;
    addProperty("0001", stored);
    auto& w = openRegister();
    typeCode(&w, "0001");
    focus(&w, "Q8");
    auto shown = [&](const char* name) { return w.control<platform::ui::AmountBox>(name)->shownText(); };
    for (const auto& c : cases) {
        EXPECT_EQ(text(&w, c.field), c.stored) << c.field;
        EXPECT_EQ(shown(c.field), c.shown) << c.field;
    }
    // While it has the focus the box shows what was typed.
    focus(&w, "Q29");
    EXPECT_EQ(shown("Q29"), "250000");
    focus(&w, "Q8");
    trigger(&w, "gh");
    EXPECT_EQ(select("IMO.Mdb", "SELECT Q29 FROM IMO")[0].text("Q29"), "250000");
}

TEST_F(SaleTest, TheNicknameIsProposedFromTheCodeOnlyWhenEmpty)
{
    auto& w = openRegister();
    setValue(&w, "Q1", "0007");
    focus(&w, "Q2");
    focus(&w, "Q4");
    EXPECT_EQ(text(&w, "Q4"), "Ref. 0007");
    focus(&w, "Q2");
    setValue(&w, "Q1", "0008");
    focus(&w, "Q4");
    EXPECT_EQ(text(&w, "Q4"), "Ref. 0007");
}

TEST_F(SaleTest, EnterMovesOnAndTheNotesHandOverToTheNextTab)
{
    auto& w = openRegister();
    key(&w, "Q2", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "Q3"));
    // Enter in a note starts a new line.
    setValue(&w, "Q40", "");
    type(&w, "Q40", "a");
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "Q40"));
    EXPECT_EQ(text(&w, "Q40"), "a\n");
    // Moving on from the description by Tab shows the details; Shift+Tab or a click on another
    // box stays on the tab.
    setValue(&w, "Q40", "");
    key(&w, "Q40", Qt::Key_Backtab);
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 0);
    focus(&w, "Q40");
    QTest::mouseClick(control(&w, "Q39"), Qt::LeftButton, {}, QPoint(4, 4));
    settle();
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 0);
    EXPECT_TRUE(hasFocus(&w, "Q39"));
    key(&w, "Q40", Qt::Key_Tab);
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 1);
    EXPECT_TRUE(hasFocus(&w, "Q41"));
    // The fault: a click on "04- FOTOS" from the description showed the details. A click on a
    // tab shows that tab, with the focus in it.
    showTab(w, 0);
    focus(&w, "Q40");
    QTabBar* strip = control<QTabWidget>(&w, "SSTab1")->tabBar();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(3).center());
    settle();
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 3);
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentWidget(), control<QTabWidget>(&w, "SSTab1")->widget(3));
    EXPECT_TRUE(control<QTabWidget>(&w, "SSTab1")->widget(3)->isAncestorOf(QApplication::focusWidget()));
    showTab(w, 1);
    // Typing s completes "SIM"; the last detail hands over to the owners' tab.
    type(&w, "Q41", "s");
    EXPECT_EQ(text(&w, "Q41"), "SIM");
    key(&w, "Q83", Qt::Key_Return);
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 2);
    EXPECT_TRUE(hasFocus(&w, "Q91"));
    // The pink details turn white after their first visit.
    EXPECT_EQ(platform::ui::backColor(control(&w, "Q83")), platform::ui::vbColor(0xFFFFFF));
    EXPECT_EQ(platform::ui::backColor(control(&w, "Q89")), platform::ui::vbColor(0xC0C0FF));
}

// The fault: a wrong owner CPF left by a click on another tab was emptied, but the focus stayed
// away, and the next typing landed in REFERÊNCIA.
TEST_F(SaleTest, AWrongOwnerCpfLeftByATabClickIsRefusedAndTakesTheFocusBack)
{
    auto& w = openRegister();
    showTab(w, 2);
    type(&w, "Q92", "11144477736");
    QTabBar* strip = control<QTabWidget>(&w, "SSTab1")->tabBar();
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(0).center());
    settle();
    EXPECT_EQ(text(&w, "Q92"), "11144477736");
    EXPECT_EQ(control<QTabWidget>(&w, "SSTab1")->currentIndex(), 2);
    EXPECT_TRUE(hasFocus(&w, "Q92"));
}

// The fault: an owner's CPF showed without its first digit, its box narrower than its mask and
// the loaded text shown from its end.
TEST_F(SaleTest, AnOwnersLoadedCpfShowsWhole)
{
    addProperty("0001", {{"Q4", "Casa"}, {"Q92", "11144477735"}, {"Q8", QString(120, 'R')}});
    auto& w = openRegister();
    typeCode(&w, "0001");
    focus(&w, "Q2");
    showTab(w, 2);
    auto* cpf = w.control<platform::ui::MaskedField>("Q92");
    EXPECT_EQ(cpf->displayText(), "111.444.777-35");
    EXPECT_GE(cpf->width(), cpf->fontMetrics().horizontalAdvance(cpf->displayText()) + 8);
    EXPECT_EQ(cpf->cursorPosition(), 0);
    EXPECT_EQ(w.findChild<QLineEdit*>("Q8")->cursorPosition(), 0);
}
