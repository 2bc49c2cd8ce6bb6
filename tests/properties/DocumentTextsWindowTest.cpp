// The editors of the sale option's and the proposal's standing texts.
#include "WindowTest.h"

#include "properties/options/DocumentTexts.h"
#include "properties/options/DocumentTextsWindow.h"

#include <QPlainTextEdit>
#include <QTest>

using properties::OPCA;
using properties::PRO;

class DocumentTextsWindowTest : public WindowTest {};

TEST_F(DocumentTextsWindowTest, TypedTextsAreWrittenBackOnClosing)
{
    exec("COP.MDB", "UPDATE COP SET A22 = 'terceira', A10 = 'décima'");
    auto& w = forms().showModal<OPCA>();
    settle();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Configuração"));
    EXPECT_TRUE(hasFocus(&w, "A1"));           // the first opening line
    EXPECT_EQ(text(&w, "A3"), "terceira");     // box A3 shows column A22
    EXPECT_EQ(text(&w, "A13"), QString::fromUtf8("décima"));
    clear(&w, "A3");
    type(&w, "A3", "nova");
    key(&w, "A3", Qt::Key_Return);             // a line break stays in the text
    type(&w, "A3", "linha");
    w.close();                                 // the close box writes as "&Volta" does
    settle();
    EXPECT_FALSE(forms().isLoaded("OPCA"));
    EXPECT_EQ(select("COP.MDB", "SELECT A22 FROM COP").front().text("A22"), "nova\nlinha");
    EXPECT_EQ(rows("COP.MDB", "COP"), 1);
}

TEST_F(DocumentTextsWindowTest, AWindowThatCannotWriteStaysOpenWithWhatWasTyped)
{
    auto& w = forms().showModal<PRO>();
    settle();
    // The cursor starts in the bottom box and Tab moves upwards.
    EXPECT_TRUE(hasFocus(&w, "A5"));
    key(&w, "A5", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&w, "A4"));

    platform::db::Database::setBusyTimeout(100);
    {
        auto other = platform::db::Database::open("pro.MDB");
        auto held = other.transaction();
        w.close();                             // nothing changed: nothing to write, it closes
        settle();
        EXPECT_FALSE(forms().isLoaded("PRO"));
        EXPECT_TRUE(dialogs().texts().isEmpty());
    }
    auto& again = forms().showModal<PRO>();
    settle();
    clear(&again, "A2");
    type(&again, "A2", "Texto novo");
    {
        auto other = platform::db::Database::open("pro.MDB");
        auto held = other.transaction();
        click(&again, "SSCommand8");
        EXPECT_TRUE(forms().isLoaded("PRO"));
        ASSERT_EQ(dialogs().texts().size(), 1);
        EXPECT_TRUE(dialogs().texts().first().startsWith(QString::fromUtf8("Operação não realizada.")));
        EXPECT_EQ(text(&again, "A2"), "Texto novo");
    }
    click(&again, "SSCommand8");
    EXPECT_FALSE(forms().isLoaded("PRO"));
    EXPECT_EQ(properties::options::readTexts(properties::options::proposalTexts())->at(1), "Texto novo");
}
