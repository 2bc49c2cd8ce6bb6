// The module-password prompt and how passwords are kept.
#include "FakeForm.h"
#include "WindowTest.h"

#include "platform/ui/Pointer.h"
#include "shell/SENHA2.h"
#include "shell/Shared.h"
#include "shell/INICIO.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using platform::ui::Form;
using platform::ui::Forms;
using platform::ui::Pointer;
using shell::storedPassword;

namespace {

// Drives the password prompt of the module windows and the access check at start through simulated
// typing, clicks and keys, against a real CDSEN row. Passwords sit in the columns of that one row,
// and the column name doubles as the module code handed to the prompt. A module test stores a
// password, opens the prompt with a code, types and presses a button, then looks at which window
// opened, which messages were shown and what the box holds. The access tests call the start-up
// check directly, and it returns whether the program may go on. Fakes replace the module windows,
// so opening one runs none of its real code.
class SenhaTest : public WindowTest {
protected:
    // The module windows stand in for the real ones: only which one opens matters here.
    ScopedFake opera1{"OPERA1"}, opera2{"OPERA2"}, proposta{"PROPOSTA"}, liga{"LIGA"};
    // Writes the value as given, so callers hash it first with storedPassword. std::nullopt leaves
    // the column without a value, which is a different state from an empty password. The column
    // name is joined into the SQL because a placeholder can stand for a value but not for a
    // column.
    void setPassword(const QString& column, const std::optional<QString>& stored)
    {
        exec("CDSE.Mdb", "UPDATE CDSEN SET " + column + " = ? WHERE CODIGO = '1'", {stored});
    }
    // What the main window does: the module code into NN, then show the prompt.
    QWidget* prompt(const QString& code)
    {
        // While the prompt is still open this yields the same window, so a second call changes the
        // code in NN under whatever text has been typed.
        Form* p = forms().get("SENHA2");
        p->findChild<QLineEdit*>("NN")->setText(code);
        forms().showModeless("SENHA2");
        settle();
        return p;
    }
    // isLoaded comes first because the result of loaded() is dereferenced.
    bool open(const QString& name) { return forms().isLoaded(name) && forms().loaded(name)->isVisible(); }
};

} // namespace

TEST_F(SenhaTest, TheInstalledRowHasEveryPasswordEmpty)
{
    const auto rows = select("CDSE.Mdb", "SELECT * FROM CDSEN");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("CODIGO"), "1");
    // Empty text, not a missing value: an empty password is matched by an empty box, while a
    // column without a value is matched by nothing.
    for (const QString c : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A19", "A20"})
        EXPECT_EQ(rows[0].value(c), std::optional<QString>(QString(""))) << c.toStdString();
}

TEST(SenhaHash, PasswordsAreKeptHashedAndMatchedUpperCased)
{
    const QString stored = storedPassword("segredo");
    EXPECT_FALSE(stored.contains("SEGREDO", Qt::CaseInsensitive));
    // Two hashes of one password differ, so stored values cannot be compared with each other; a
    // check has to go through passwordMatches.
    EXPECT_NE(stored, storedPassword("segredo")) << "a fresh salt each time";
    EXPECT_EQ(storedPassword(""), "");

    struct Case { QString typed; bool match; };
    // Case is ignored but spaces count: "SeGrEdO" matches, while "segredo " with its trailing
    // space does not.
    for (const Case& c : std::vector<Case>{{"segredo", true}, {"SEGREDO", true}, {"SeGrEdO", true},
                                           {"segredo ", false}, {" segredo", false}, {"", false}, {"segred", false}})
        EXPECT_EQ(shell::passwordMatches(stored, c.typed), c.match) << c.typed.toStdString();

    EXPECT_TRUE(shell::passwordMatches(QString(""), ""));
    EXPECT_FALSE(shell::passwordMatches(QString(""), "x"));
    EXPECT_FALSE(shell::passwordMatches(std::nullopt, "")) << "a column without a value never matches";
    // A row filled by hand in the clear still works as it always did.
    EXPECT_TRUE(shell::passwordMatches(QString("SENHA"), "senha"));
    // Only the typed side is upper-cased for a clear-text row: "senha" becomes "SENHA", which
    // equals a stored "SENHA" but not a stored "senha".
    EXPECT_FALSE(shell::passwordMatches(QString("senha"), "senha"));
}

TEST_F(SenhaTest, MatchOpensTheModuleWindowClosesThePromptAndRestoresThePointer)
{
    setPassword("A2", storedPassword("Casa1"));
    setPassword("A4", storedPassword("caixa"));
    setPassword("A6", storedPassword("prop"));
    setPassword("A9", storedPassword("liga"));
    struct Case { QString code, typed, window; };
    for (const Case& c : std::vector<Case>{{"A2", "casa1", "OPERA1"}, {"A4", "CAIXA", "OPERA2"},
                                           {"A6", "pRoP", "PROPOSTA"}, {"A9", "liga", "LIGA"}}) {
        // Closing may delete the prompt, so a QPointer is held: it turns null then, and the check
        // after the click accepts either a deleted or a hidden window.
        QPointer<QWidget> p = prompt(c.code);
        EXPECT_TRUE(hasFocus(p, "Text1"));
        type(p, "Text1", c.typed);
        Pointer::setBusy();   // the opener's hourglass
        click(p, "Command1");
        EXPECT_TRUE(open(c.window)) << c.window.toStdString();
        EXPECT_TRUE(!p || !p->isVisible());
        EXPECT_FALSE(Pointer::isBusy());
    }
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(SenhaTest, WrongPasswordEmptiesTheBoxAndAllowsAnotherAttempt)
{
    setPassword("A4", storedPassword("certa"));
    QWidget* p = prompt("A4");
    // A near miss, "certa " with a trailing space, and an empty box are refused like a plainly
    // wrong word. Three refusals give three messages.
    for (const QString wrong : {"errada", "certa ", ""}) {
        type(p, "Text1", wrong);
        click(p, "Command1");
        EXPECT_EQ(text(p, "Text1"), "");
        EXPECT_TRUE(hasFocus(p, "Text1"));
        EXPECT_TRUE(p->isVisible());
    }
    EXPECT_EQ(dialogs().texts(), QStringList(3, "Acesso não autorizado."));
    EXPECT_FALSE(forms().isLoaded("OPERA2"));

    type(p, "Text1", "Certa");
    click(p, "Command1");
    EXPECT_TRUE(open("OPERA2"));
}

TEST_F(SenhaTest, PasswordClearedWhileThePromptIsOpenLetsTheEmptyBoxIn)
{
    setPassword("A6", storedPassword("x"));
    QWidget* p = prompt("A6");
    // The stored value is read when OK is pressed, not when the prompt opens. Had the prompt kept
    // the old hash, the "x" typed next would have matched.
    setPassword("A6", QString(""));   // cleared in the register meanwhile
    type(p, "Text1", "x");
    click(p, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Acesso não autorizado."});
    // The refusal emptied the box, so this second press compares an empty text with the now empty
    // password and matches.
    click(p, "Command1");
    EXPECT_TRUE(open("PROPOSTA"));
}

TEST_F(SenhaTest, AnotherTileWhileOpenSwitchesTheModuleAndKeepsTheTypedText)
{
    setPassword("A2", storedPassword("um"));
    setPassword("A4", storedPassword("dois"));
    QWidget* p = prompt("A2");
    type(p, "Text1", "dois");
    // The same window comes back, now guarding A4. The "dois" typed under A2 is wrong for A2 but
    // right for A4, so OPERA2 opens.
    EXPECT_EQ(prompt("A4"), p);
    EXPECT_EQ(text(p, "Text1"), "dois");
    click(p, "Command1");
    EXPECT_TRUE(open("OPERA2"));
    EXPECT_FALSE(forms().isLoaded("OPERA1"));
}

TEST_F(SenhaTest, NothingHappensForAFieldWithoutValueAnUnknownCodeOrAMissingRow)
{
    setPassword("A9", std::nullopt);
    QWidget* p = prompt("A9");
    type(p, "Text1", "x");
    click(p, "Command1");
    // Column A3 exists and is empty, so comparing "x" with it would bring the refusal message. The
    // silence shows that a code without a module is dropped before that.
    prompt("A3");
    click(p, "Command1");
    exec("CDSE.Mdb", "DELETE FROM CDSEN");
    prompt("A2");
    click(p, "Command1");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_TRUE(p->isVisible());
    // A refusal would have emptied the box; the "x" surviving all three presses shows that none of
    // them counted as a wrong password.
    EXPECT_EQ(text(p, "Text1"), "x");
}

TEST_F(SenhaTest, MatchBringsAnOpenModuleWindowForward)
{
    setPassword("A2", storedPassword("a"));
    // Opened before the prompt, so the pointer comparison at the end can tell the same window
    // brought forward from a second one created.
    Form* menu = forms().showModeless("OPERA1");
    QPointer<QWidget> p = prompt("A2");
    type(p, "Text1", "A");
    // Enter moves to OK, Enter on OK presses it.
    key(p, "Text1", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(p, "Command1"));
    key(p, "", Qt::Key_Return);
    EXPECT_EQ(forms().loaded("OPERA1"), menu);
    EXPECT_TRUE(!p || !p->isVisible());
}

TEST_F(SenhaTest, CancelClosesAndTheNextOpeningStartsEmpty)
{
    setPassword("A2", storedPassword("a"));
    QPointer<QWidget> p = prompt("A2");
    type(p, "Text1", "abc");
    click(p, "Command2");
    EXPECT_TRUE(!p || !p->isVisible());
    // Runs the deletions still pending from the close, so the next prompt is a new window. Without
    // it the old one, with "abc" in its box, could still be around.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* again = prompt("A2");
    EXPECT_EQ(text(again, "Text1"), "");
    EXPECT_FALSE(forms().isLoaded("OPERA1"));
}

// ---- the access password asked at start ---------------------------------------------------

namespace {

// Searches the visible top-level windows by object name and gives null when no access prompt is
// showing.
QWidget* accessPrompt()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "ACESSO" && w->isVisible()) return w;
    return nullptr;
}

// Runs the start-up check while `user` acts on the prompt it shows.
bool startWith(const std::function<void(QWidget*)>& user)
{
    // accessGranted does not return until the prompt is answered, so the action is queued
    // beforehand and runs from the event loop that serves the prompt. The action must end by
    // closing the prompt, or the call never comes back.
    QTimer::singleShot(0, [user] {
        QWidget* p = accessPrompt();
        ASSERT_NE(p, nullptr);
        user(p);
    });
    return shell::accessGranted();
}

} // namespace

TEST_F(SenhaTest, NoAccessPasswordAsksNothingAtStart)
{
    EXPECT_TRUE(shell::accessGranted());
    // At start a column without a value lets the user in just as an empty one does, unlike the
    // module prompt, where it matches nothing.
    setPassword("A11", std::nullopt);
    EXPECT_TRUE(shell::accessGranted());
    EXPECT_EQ(accessPrompt(), nullptr);
}

TEST_F(SenhaTest, TheAccessPasswordIsAskedUntilRightAndAnyCaseWillDo)
{
    setPassword("A11", storedPassword("Entrada"));
    EXPECT_TRUE(startWith([](QWidget* p) {
        EXPECT_EQ(p->windowTitle(), "Senha");
        EXPECT_EQ(text(p, "Label1"), "SENHA DE ACESSO");
        type(p, "Text1", "errada");
        click(p, "Command1");
        EXPECT_EQ(text(p, "Text1"), "");
        EXPECT_TRUE(p->isVisible());
        type(p, "Text1", "ENTRADA");
        // The first Enter moves from the box to the button and the second presses it, which closes
        // the prompt and lets accessGranted return.
        key(p, "Text1", Qt::Key_Return);
        key(p, "", Qt::Key_Return);
    }));
    EXPECT_EQ(dialogs().texts(), QStringList{"Acesso não autorizado."});
}

TEST_F(SenhaTest, EscCancelOrClosingTheAccessPromptEndsTheProgram)
{
    setPassword("A11", storedPassword("x"));
    // Each call shows a prompt of its own, and each way of leaving it unanswered makes the check
    // return false.
    EXPECT_FALSE(startWith([](QWidget* p) { key(p, "Text1", Qt::Key_Escape); }));
    EXPECT_FALSE(startWith([](QWidget* p) { click(p, "Command2"); }));
    EXPECT_FALSE(startWith([](QWidget* p) { p->close(); }));
}

TEST_F(SenhaTest, FromTheMainWindowsTilesThroughThePromptToTheModule)
{
    setPassword("A2", storedPassword("cadastro"));
    setPassword("A4", storedPassword("financeiro"));
    auto& main = forms().show<shell::INICIO>();
    main.cadastros();
    QWidget* p = forms().loaded("SENHA2");
    ASSERT_NE(p, nullptr);
    type(p, "Text1", "financeiro");
    // Moves the open prompt from A2 to A4, so the text already typed is checked against the
    // financial password.
    main.financeiro();   // the prompt now guards the financial menu, typed text kept
    click(p, "Command1");
    EXPECT_TRUE(open("OPERA2"));
    EXPECT_FALSE(forms().isLoaded("OPERA1"));
    EXPECT_FALSE(Pointer::isBusy());
}

TEST_F(SenhaTest, APasswordFileThatCannotBeReadSaysSoAndLetsNoOneIn)
{
    setPassword("A2", storedPassword("cadastro"));
    QWidget* p = prompt("A2");
    type(p, "Text1", "cadastro");
    // Keeps the wait on the locked file short, so the failing reads below give up quickly.
    platform::db::Database::setBusyTimeout(100);
    {
        auto other = platform::db::Database::openPath(file("CDSE.Mdb"));
        // An exclusive transaction on a second connection keeps the prompt's own connection from
        // reading. The password is stored and the prompt opened before this, since both need the
        // file free.
        other.script("BEGIN EXCLUSIVE");
        click(p, "Command1");
        EXPECT_TRUE(p->isVisible());
        // A11 is still empty here, so a readable file would have let the user in; failing to read
        // it must not count as having no password.
        EXPECT_FALSE(shell::accessGranted()) << "the program does not open unguarded";
        other.script("ROLLBACK");
    }
    EXPECT_FALSE(forms().isLoaded("OPERA1"));
    const QStringList texts = dialogs().texts();
    // One message comes from the press on OK and one from the start-up check, in that order.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], "Operação não realizada.\nO arquivo CDSE.Mdb está em uso por outra cópia do programa.");
    EXPECT_TRUE(texts[1].startsWith(texts[0] + "\nAguarde")) << "at start, also what to do";
}
