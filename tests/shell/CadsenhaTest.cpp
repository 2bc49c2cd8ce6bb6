// The password register: unlocking with the main password, saving, and the placeholder that
// stands for a stored password.
#include "FakeForm.h"
#include "WindowTest.h"

#include "shell/CADSENHA.h"
#include "shell/SENHA2.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLabel>

using platform::ui::Form;
using shell::CADSENHA;
using shell::passwordMatches;
using shell::storedPassword;

namespace {

// Exercises a window that edits the passwords held in one row of CDSE.Mdb. Typically a test seeds
// columns through set(), opens the window with unlocked(), types and saves, then reads the row
// back to compare it. Seeding comes before opening because the boxes are filled from the row when
// the main password is accepted. Boxes and columns share their names, except that column A11 is
// shown in box a11.
class CadsenhaTest : public WindowTest {
protected:
    // The column name is joined into the SQL because a placeholder can bind a value but not an
    // identifier; the value itself is bound. An empty optional stores NULL, which the window
    // treats differently from an empty string.
    void set(const QString& column, const std::optional<QString>& value)
    {
        exec("CDSE.Mdb", "UPDATE CDSEN SET " + column + " = ? WHERE CODIGO = '1'", {value});
    }
    // Needs the row with CODIGO '1' to exist, so the test that deletes it must not call this.
    platform::db::Row row() { return select("CDSE.Mdb", "SELECT * FROM CDSEN WHERE CODIGO = '1'").at(0); }
    // Types the main password and leaves the box, as the user unlocks.
    CADSENHA& unlocked(const QString& main = QString())
    {
        auto& w = forms().showModal<CADSENHA>();
        type(&w, "A1", main);
        // Moving the focus out of A1 is what runs the password check. The window comes back even
        // when the check fails, so tests that depend on it look for "OK" in Text1. Called without
        // an argument, this unlocks as long as the stored A1 accepts an empty entry, as the
        // installed row does.
        focus(&w, "a11");
        return w;
    }
    static QString shown(QWidget* w, const QString& box) { return text(w, box); }
};

} // namespace

TEST_F(CadsenhaTest, OpensLockedAndEmpty)
{
    set("A2", storedPassword("x"));
    auto& w = forms().showModal<CADSENHA>();
    // Qt reports keyboard focus only inside the active window, so the focus check below needs
    // this.
    QApplication::setActiveWindow(&w);
    settle();
    EXPECT_TRUE(hasFocus(&w, "A1"));
    // A2 has a stored password here, so its empty box shows that nothing is revealed before
    // unlocking.
    for (const QString box : {"A1", "a11", "A2", "A4", "A6", "A9", "Text1"}) EXPECT_EQ(shown(&w, box), "");
    EXPECT_EQ(w.A1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w.A1->maxLength(), 16);
}

TEST_F(CadsenhaTest, TheMainPasswordUnlocksInAnyCaseAndShowsStoredPasswordsOnlyAsPlaceholders)
{
    set("A1", storedPassword("Chefe"));
    set("A2", storedPassword("cad"));
    set("A11", storedPassword("soft"));
    for (const QString typed : {"chefe", "CHEFE"}) {
        auto& w = unlocked(typed);
        EXPECT_EQ(shown(&w, "Text1"), "OK") << typed.toStdString();
        EXPECT_EQ(shown(&w, "A2"), CADSENHA::placeholder);
        EXPECT_EQ(shown(&w, "a11"), CADSENHA::placeholder);
        EXPECT_EQ(shown(&w, "A4"), "");
        // Closed so that the second spelling has to unlock a newly opened window.
        w.close();
    }
}

TEST_F(CadsenhaTest, AWrongOrNeverSavedMainPasswordKeepsItLockedAndSavingWritesNothing)
{
    set("A1", storedPassword("chefe"));
    set("A2", storedPassword("cad"));
    const auto before = row();
    // The trailing space matters: the entry is not trimmed, so "chefe " does not match "chefe".
    auto& w = unlocked("chefe ");
    EXPECT_EQ(shown(&w, "Text1"), "");
    EXPECT_EQ(shown(&w, "A2"), "");
    // A failed check is silent; the refusal is spoken when a save is attempted.
    EXPECT_TRUE(dialogs().texts().isEmpty());
    type(&w, "A2", "novo");
    click(&w, "SSCommand6");
    EXPECT_EQ(dialogs().texts(), QStringList{" Acesso não autorizado."});
    EXPECT_EQ(row().values(), before.values());
    w.close();

    set("A1", std::nullopt);
    // An empty entry matches an empty stored password but not NULL, so this window stays locked.
    auto& again = unlocked("");
    EXPECT_EQ(shown(&again, "Text1"), "") << "a main password without a value never matches";
}

TEST_F(CadsenhaTest, SavingHashesTypedPasswordsKeepsPlaceholdersAndStoresEmptiedBoxesAsNoPassword)
{
    set("A2", storedPassword("cad"));
    set("A4", storedPassword("fin"));
    set("A3", QString("contas"));
    set("A19", std::nullopt);
    const auto before = row();

    auto& w = unlocked();
    type(&w, "A6", "proposta");    // was empty
    // One Backspace clears the whole placeholder, not just its last character.
    key(&w, "A4", Qt::Key_Backspace);   // emptied
    EXPECT_EQ(shown(&w, "A4"), "");
    type(&w, "A9", "Liga");
    // A2 left with its placeholder.
    trigger(&w, "gfgfd");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação confirmada com sucesso."});

    const auto after = row();
    EXPECT_EQ(after.value("A2"), before.value("A2")) << "placeholder keeps the stored password";
    // The emptied box is stored as an empty string. Comparing optionals tells that apart from
    // NULL.
    EXPECT_EQ(after.value("A4"), std::optional<QString>(QString("")));
    EXPECT_TRUE(passwordMatches(after.value("A6"), "PROPOSTA"));
    EXPECT_FALSE(after.text("A6").contains("PROPOSTA", Qt::CaseInsensitive));
    EXPECT_TRUE(passwordMatches(after.value("A9"), "liga"));
    EXPECT_EQ(after.value("A1"), before.value("A1")) << "the main password was not typed again";
    // A19 was set to NULL and A3 to plain text, so a save that normalised columns it does not show
    // would fail here.
    for (const QString c : {"A3", "A5", "A7", "A8", "A10", "A19", "A20"})
        EXPECT_EQ(after.value(c), before.value(c)) << c.toStdString();

    // Saved passwords now show as stored ones; saving again changes nothing.
    EXPECT_EQ(shown(&w, "A6"), CADSENHA::placeholder);
    click(&w, "SSCommand6");
    EXPECT_EQ(row().values(), after.values());
    // The second save confirms too, and the messages accumulate: one from each save.
    EXPECT_EQ(dialogs().texts().size(), 2);
}

TEST_F(CadsenhaTest, TypingOrPastingIntoAPlaceholderReplacesItWithTheWholePassword)
{
    set("A2", storedPassword("cad"));
    set("A4", storedPassword("fin"));
    auto& w = unlocked();
    type(&w, "A2", "novo");
    EXPECT_EQ(shown(&w, "A2"), "novo");
    // A password of the full sixteen characters pasted over the placeholder is kept whole.
    QApplication::clipboard()->setText("Dezesseis1234567XYZ");
    key(&w, "A4", Qt::Key_V, Qt::ControlModifier);
    // The clipboard holds 19 characters. The first 16 stay, "Dezesseis" (9) plus "1234567" (7),
    // and "XYZ" is dropped.
    EXPECT_EQ(shown(&w, "A4"), "Dezesseis1234567");
    click(&w, "SSCommand6");
    EXPECT_TRUE(passwordMatches(row().value("A2"), "NOVO"));
    EXPECT_TRUE(passwordMatches(row().value("A4"), "dezesseis1234567"));
}

TEST_F(CadsenhaTest, TheMainPasswordChangesOnlyWhenTyped)
{
    set("A1", storedPassword("velha"));
    auto& w = unlocked("velha");
    const auto stored = row().value("A1");

    // Entering the box empties it; leaving it untouched and saving keeps the main password.
    focus(&w, "A1");
    EXPECT_EQ(shown(&w, "A1"), "");
    // Leaving A1 empty reruns the check against "velha", which fails but neither locks the window
    // nor counts as a new password.
    focus(&w, "A2");
    click(&w, "SSCommand6");
    EXPECT_EQ(row().value("A1"), stored);

    // A new one typed (the unlock check fails silently, the window stays unlocked) is saved.
    type(&w, "A1", "nova");
    focus(&w, "A2");
    EXPECT_EQ(shown(&w, "Text1"), "OK");
    click(&w, "SSCommand6");
    EXPECT_TRUE(passwordMatches(row().value("A1"), "NOVA"));
    w.close();
    // Reopening proves that the saved value is the one the unlock check reads.
    EXPECT_EQ(shown(&unlocked("nova"), "Text1"), "OK");
}

TEST_F(CadsenhaTest, LeavingTheMainPasswordAgainReloadsTheBoxes)
{
    set("A2", storedPassword("cad"));
    auto& w = unlocked();
    type(&w, "A2", "editado");
    focus(&w, "A1");
    // Here the stored main password accepts an empty entry, so leaving A1 unlocks again and
    // refills the boxes from the row. The unsaved "editado" is lost.
    focus(&w, "A4");
    EXPECT_EQ(shown(&w, "A2"), CADSENHA::placeholder);
}

// Without the row there is nothing to unlock or update, and even the refusal shown for a locked
// save is absent.
TEST_F(CadsenhaTest, MissingRowDoesNothingAndSaysNothing)
{
    exec("CDSE.Mdb", "DELETE FROM CDSEN");
    auto& w = unlocked();
    EXPECT_EQ(shown(&w, "Text1"), "");
    click(&w, "SSCommand6");
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(CadsenhaTest, APasswordSavedInSmallLettersOpensTheModuleThroughThePromptInAnyCase)
{
    // Stands in for the module's form and must outlive the prompt, which opens it by name.
    ScopedFake menu("OPERA2");
    auto& w = unlocked();
    type(&w, "A4", "caixa");
    click(&w, "SSCommand6");
    w.close();

    // The form is fetched first and displayed later, so that "A4", the column just saved, is in
    // place before it appears.
    Form* prompt = forms().get("SENHA2");
    prompt->findChild<QLineEdit*>("NN")->setText("A4");
    forms().display(prompt);
    type(prompt, "Text1", "CaIxA");
    click(prompt, "Command1");
    EXPECT_TRUE(forms().isLoaded("OPERA2"));
}

// The faults: the proposals' caption was cut at its last letter; entering a box by Tab selected
// its text although this window selects nothing on entry.
TEST_F(CadsenhaTest, CaptionsShowWholeAndTabSelectsNothing)
{
    set("A2", storedPassword("cad"));
    auto& w = unlocked();
    // Geometry is relative to the parent widget, so these comparisons assume that labels and boxes
    // sit directly in Frame2.
    for (auto* label : w.findChild<QWidget*>("Frame2")->findChildren<QLabel*>()) {
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
        for (auto* box : w.findChild<QWidget*>("Frame2")->findChildren<QLineEdit*>())
            EXPECT_FALSE(label->geometry().intersects(box->geometry())) << label->text().toStdString();
        EXPECT_LE(label->geometry().right(), w.findChild<QWidget*>("Frame2")->width());
    }
    for (auto* box : w.findChild<QWidget*>("Frame2")->findChildren<QLineEdit*>())
        EXPECT_LE(box->geometry().right(), w.findChild<QWidget*>("Frame2")->width());
    key(&w, "", Qt::Key_Tab);
    // Stops the test if Tab went elsewhere, since an unfocused A2 would have no selection anyway.
    // Its placeholder gives it text that could have been selected.
    ASSERT_TRUE(hasFocus(&w, "A2"));
    EXPECT_EQ(w.findChild<QLineEdit*>("A2")->selectedText(), "");
}

TEST_F(CadsenhaTest, PasswordsLeftInTheClearAreHashedByTheNextSave)
{
    // Typed into the file by hand, or carried over from an older one.
    set("A1", QString("CHEFE"));
    set("A2", QString("cad"));
    set("A11", QString("SOFT"));
    set("A3", QString("contas"));
    // A main password stored as plain text still unlocks, otherwise such a file could never be
    // converted by saving.
    auto& w = unlocked("CHEFE");
    ASSERT_EQ(shown(&w, "Text1"), "OK");
    EXPECT_EQ(shown(&w, "A2"), CADSENHA::placeholder);
    type(&w, "A4", "fin");
    click(&w, "SSCommand6");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação confirmada com sucesso."});

    const auto after = row();
    // A2 and A11 still held their placeholders, yet they are hashed along with the newly typed A4.
    // A placeholder therefore keeps the password, not necessarily the stored text.
    for (const QString c : {"A1", "A2", "A4", "A11"})
        EXPECT_TRUE(shell::isPasswordHash(after.text(c))) << c.toStdString() << " " << after.text(c).toStdString();
    EXPECT_TRUE(passwordMatches(after.value("A1"), "chefe"));
    EXPECT_TRUE(passwordMatches(after.value("A2"), "CAD")) << "stored upper-cased, as a save always does";
    EXPECT_TRUE(passwordMatches(after.value("A11"), "soft"));
    // An empty value must not be hashed, or a module without a password would appear to have one.
    EXPECT_EQ(after.value("A6"), std::optional<QString>(QString(""))) << "no password stays no password";
    EXPECT_EQ(after.value("A3"), std::optional<QString>(QString("contas"))) << "fields the window does not show are kept";
}
