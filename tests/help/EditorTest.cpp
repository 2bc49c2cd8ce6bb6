/*
 * Drives the two windows that maintain help titles, one for topics and one for questions, through
 * their controls and then reads the help tables to see what was written. The parameterised cases
 * run once for each window, on emptied tables, with the window's own title table and the other's
 * swapped between the two runs. Both windows keep their texts in the one table conteudo, keyed by
 * the title itself, so a title present on both sides has a single text; many cases turn on that
 * sharing. The last two cases run once and cover how the windows open, outlive and feed one
 * another.
 */
#include "HelpTest.h"

#include "platform/db/Database.h"
#include "platform/ui/Geometry.h"

#include <QPlainTextEdit>
#include <QApplication>

using namespace platform::ui;

namespace {

struct EditorCase {
    const char* form;     // the window
    const char* table;    // its titles
    const char* other;    // the other editor's titles
    const char* caption;
};

// googletest finds this through the argument's namespace, so it must stay beside EditorCase; a
// failure then names the window instead of dumping the struct's bytes.
void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.form; }

class EditorTest : public HelpTest, public ::testing::WithParamInterface<EditorCase> {
protected:
    // The tables are emptied after the base has set up, because the cases compare whole tables and
    // not just the rows they added.
    void SetUp() override
    {
        HelpTest::SetUp();
        emptyHelp();
    }
    Form& editor() { return show(GetParam().form); }
    QString table() const { return GetParam().table; }
    QString other() const { return GetParam().other; }
    // Row order is the order of saving here, unlike the window's own list, which is sorted. A
    // title updated in place therefore keeps its position.
    QStringList stored() { return column("SELECT A1 FROM " + table() + " ORDER BY rowid"); }
    // Title and text are joined as "Caixa=Texto novo", so one comparison checks that each text
    // sits under the right title.
    QStringList contents() { return column("SELECT ID || '=' || A1 FROM conteudo ORDER BY rowid"); }
    // Replaces the whole field, where typed keys would add to the text already there. The field
    // gets the focus first, as it would from a user.
    void setContent(Form& w, const QString& t)
    {
        focus(&w, "A2");
        w.findChild<QPlainTextEdit*>("A2")->setPlainText(t);
    }
    // Only clicks the button and checks nothing, since some cases expect the save to be refused.
    // An empty content is set too, clearing what the field held. Where a question will come up,
    // its answer must be set before this call.
    void save(Form& w, const QString& title, const QString& content)
    {
        clear(&w, "A1");
        type(&w, "A1", title);
        setContent(w, content);
        click(&w, "Command13");
    }
};

// The window's name becomes the suffix of each test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Editors, EditorTest,
                         ::testing::Values(EditorCase{"cada", "topico", "faq", "Cadastro - Ajuda"},
                                           EditorCase{"faq", "faq", "topico", "Cadastro FAQ"}),
                         [](const auto& info) { return std::string(info.param.form); });

TEST_P(EditorTest, SavingStoresTheTitleAndItsContentAsTyped)
{
    auto& w = editor();
    EXPECT_EQ(w.windowTitle(), GetParam().caption);
    EXPECT_EQ(text(&w, "Label1"), "Tópicos");
    EXPECT_EQ(control(&w, "Command13")->toolTip(), "Busca registro pelo campo ao lado.");

    // 21 characters 3000 times and a last line of 4 make 63,004 characters, with quotes, an
    // apostrophe and accents throughout; a text cut short or badly quoted would differ.
    const QString longText = QString("Ação \"longa\" d'água. ").repeated(3000) + "\nfim";
    struct Case { QString title; QString content; };
    const Case cases[] = {
        {"Preço d'água \"já\"", "Primeira linha\nSegunda 'linha' com ç e ã\n\nQuarta"},
        {"Texto longo", longText},
        {"Sem conteúdo", ""},
    };
    for (const auto& c : cases) {
        save(w, c.title, c.content);
        EXPECT_EQ(text(&w, "A1"), "");
        EXPECT_EQ(text(&w, "A2"), "");
        EXPECT_TRUE(hasFocus(&w, "A1"));
    }
    EXPECT_EQ(stored(), (QStringList{"Preço d'água \"já\"", "Texto longo", "Sem conteúdo"}));
    const auto rowsStored = select(help::kHelpFile, "SELECT ID, A1 FROM conteudo ORDER BY rowid");
    // Asserted, not expected, because the loop below indexes three rows.
    ASSERT_EQ(rowsStored.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rowsStored[i].text("ID"), cases[i].title);
        EXPECT_EQ(rowsStored[i].value("A1"), std::optional<QString>(cases[i].content));   // "" is not NULL
    }
    // The list in Portuguese order, without a heading row.
    EXPECT_EQ(listed(&w), (QStringList{"Preço d'água \"já\"", "Sem conteúdo", "Texto longo"}));
    EXPECT_EQ(rows(help::kHelpFile, other()), 0);
    EXPECT_EQ(dialogs().texts(), QStringList{});
}

TEST_P(EditorTest, SavingWithoutATitleStoresNothingAndKeepsTheFields)
{
    auto& w = editor();
    setContent(w, "Texto sem título");
    click(&w, "Command13");
    EXPECT_EQ(rows(help::kHelpFile, table()), 0);
    EXPECT_EQ(rows(help::kHelpFile, "conteudo"), 0);
    EXPECT_EQ(text(&w, "A2"), "Texto sem título");
}

// A stored title saved again takes the text typed (it used to be thrown away).
TEST_P(EditorTest, SavingAStoredTitleAgainUpdatesItsContent)
{
    auto& w = editor();
    save(w, "Caixa", "Texto antigo");
    // Titles match with letter case aside: "CAIXA" finds "Caixa", replaces its text and adds no
    // second title. The stored spelling stays as first saved, in both tables.
    save(w, "CAIXA", "Texto novo\ncom duas linhas");
    EXPECT_EQ(stored(), QStringList{"Caixa"});
    EXPECT_EQ(contents(), QStringList{"Caixa=Texto novo\ncom duas linhas"});
    EXPECT_EQ(text(&w, "A1"), "");
    EXPECT_EQ(text(&w, "A2"), "");

    // An empty content field does not wipe the stored text.
    save(w, "Caixa", "");
    EXPECT_EQ(contents(), QStringList{"Caixa=Texto novo\ncom duas linhas"});
    EXPECT_EQ(listed(&w), QStringList{"Caixa"});
}

// The fault: a double-click, the way the window says to edit a title, deleted the title and its
// text at once, and closing the editor then lost them for good. It loads them now; only "Apaga"
// deletes, after a question naming the title.
TEST_P(EditorTest, DoubleClickLoadsATitleForEditingAndDeletesNothing)
{
    auto& w = editor();
    save(w, "Recibo", "Como emitir o recibo \"simples\"");
    save(w, "Backup", "Cópia dos dados");
    doubleClick(&w, "Recibo");
    EXPECT_EQ(text(&w, "A1"), "Recibo");
    EXPECT_EQ(text(&w, "A2"), "Como emitir o recibo \"simples\"");
    EXPECT_TRUE(hasFocus(&w, "A1"));
    EXPECT_EQ(listed(&w), (QStringList{"Backup", "Recibo"}));
    EXPECT_EQ(contents(), (QStringList{"Recibo=Como emitir o recibo \"simples\"", "Backup=Cópia dos dados"}));
    // Closing without saving loses nothing stored.
    w.close();
    EXPECT_EQ(stored(), (QStringList{"Recibo", "Backup"}));

    auto& again = editor();
    doubleClick(&again, "Recibo");
    setContent(again, "Como emitir o recibo, revisto");
    click(&again, "Command13");
    EXPECT_EQ(listed(&again), (QStringList{"Backup", "Recibo"}));
    // "Recibo" still comes first: the row was updated. Deleting and inserting it again would have
    // put it after "Backup".
    EXPECT_EQ(contents(), (QStringList{"Recibo=Como emitir o recibo, revisto", "Backup=Cópia dos dados"}));
    EXPECT_EQ(dialogs().texts(), QStringList{});
}

TEST_P(EditorTest, DoubleClickOnATitleWithoutContentLeavesTheContentField)
{
    // Written straight to the table, as a save with an empty field would also store an empty
    // content row, and this case needs a title with no row at all.
    addTitle(table(), "Só título");
    auto& w = editor();
    setContent(w, "O que estava");
    doubleClick(&w, "Só título");
    EXPECT_EQ(text(&w, "A1"), "Só título");
    EXPECT_EQ(text(&w, "A2"), "O que estava");
    EXPECT_EQ(rows(help::kHelpFile, table()), 1);
}

// Three situations in turn: no title in the field, a title that is not stored, and a stored one,
// which alone leads to the question.
TEST_P(EditorTest, ApagaAsksAndDeletesTheTitleInTheField)
{
    using platform::ui::Answer;
    auto& w = editor();
    save(w, "Recibo", "Texto do recibo");
    trigger(&w, "mnuApaga");
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o registro que deseja apagar."});
    type(&w, "A1", "Inexistente");
    trigger(&w, "mnuApaga");
    EXPECT_EQ(dialogs().texts().last(), "Registro não encontrado.");

    doubleClick(&w, "Recibo");
    // Drops the two earlier notices, so that the next check sees the question alone.
    dialogs().clear();
    dialogs().answer(Answer::No);
    trigger(&w, "mnuApaga");
    EXPECT_EQ(dialogs().texts(), QStringList{"Confirma exclusão de \"Recibo\"?"});
    EXPECT_EQ(stored(), QStringList{"Recibo"});
    dialogs().answer(Answer::Yes);
    // Works without another double-click because answering No left the title in the field.
    trigger(&w, "mnuApaga");
    EXPECT_EQ(stored(), QStringList{});
    EXPECT_EQ(rows(help::kHelpFile, "conteudo"), 0);
    EXPECT_EQ(listed(&w), QStringList{});
    EXPECT_EQ(text(&w, "A1"), "");
}

// A topic and a question of one title share a content: taking one off keeps it for the other.
TEST_P(EditorTest, ASharedContentStaysWhileTheOtherTitleNeedsIt)
{
    using platform::ui::Answer;
    addTitle(other(), "Senhas");
    addContent("Senhas", "Texto compartilhado");
    auto& w = editor();
    // The title is new to this editor but its text already exists; the empty field must neither
    // wipe that text nor add a second row.
    save(w, "Senhas", "");
    EXPECT_EQ(contents(), QStringList{"Senhas=Texto compartilhado"});

    doubleClick(&w, "Senhas");
    dialogs().answer(Answer::Yes);
    trigger(&w, "mnuApaga");
    EXPECT_EQ(stored(), QStringList{});
    EXPECT_EQ(contents(), QStringList{"Senhas=Texto compartilhado"});
    EXPECT_EQ(help::contentOf("senhas"), std::optional<QString>("Texto compartilhado"));

    // Without the other title the content goes with the title.
    exec(help::kHelpFile, "DELETE FROM " + other());
    // The text row is still there from the first half, now with no title on either side. Saving
    // gives it one again, and the deletion below must leave no row behind.
    save(w, "Senhas", "Texto compartilhado");
    doubleClick(&w, "Senhas");
    dialogs().answer(Answer::Yes);
    trigger(&w, "mnuApaga");
    EXPECT_EQ(rows(help::kHelpFile, "conteudo"), 0);
}

// The fault: a question saved under the title of a topic replaced the topic's text without a
// word (and a topic the question's). The other's text changes only after a question naming it.
TEST_P(EditorTest, SavingUnderTheOtherEditorsTitleAsksBeforeReplacingItsText)
{
    using platform::ui::Answer;
    const bool faq = table() == "faq";
    addTitle(other(), "Financeiro");
    addContent("Financeiro", "Texto do financeiro");
    auto& w = editor();
    // The question names the other editor's kind of entry, and quotes the title as typed:
    // "financeiro", not the stored "Financeiro".
    const auto asked = [&](const QString& t) {
        return faq ? "O tópico \"" + t + "\" tem o mesmo título e o mesmo texto. Deseja substituir o texto do tópico \"" +
                         t + "\"?"
                   : "A pergunta \"" + t + "\" tem o mesmo título e o mesmo texto. Deseja substituir o texto da pergunta \"" +
                         t + "\"?";
    };
    dialogs().answer(Answer::No);
    save(w, "financeiro", "resposta faq");
    EXPECT_EQ(dialogs().texts(), QStringList{asked("financeiro")});
    EXPECT_EQ(contents(), QStringList{"Financeiro=Texto do financeiro"});
    // No cancels the whole save: the title is not added either.
    EXPECT_EQ(stored(), QStringList{});
    EXPECT_EQ(text(&w, "A2"), "resposta faq");   // kept, to be saved under another title

    // The same text, or none, replaces nothing and asks nothing.
    dialogs().clear();
    save(w, "Financeiro", "");
    EXPECT_EQ(dialogs().texts(), QStringList{});
    EXPECT_EQ(stored(), QStringList{"Financeiro"});

    dialogs().answer(Answer::Yes);
    // By now the title is stored on both sides. Owning it here does not spare the question, since
    // the new text would still change the other's.
    save(w, "Financeiro", "Texto novo");
    EXPECT_EQ(dialogs().texts(), QStringList{asked("Financeiro")});
    EXPECT_EQ(contents(), QStringList{"Financeiro=Texto novo"});
}

TEST_P(EditorTest, EnterMovesFromTheTitleToTheContentWhereItStartsALine)
{
    auto& w = editor();
    type(&w, "A1", "Título");
    EXPECT_EQ(backColor(control(&w, "A1")), vbColor(kFocusYellow));
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "A2"));
    EXPECT_EQ(backColor(control(&w, "A1")), vbColor(kWhite));
    // Keys go to whichever widget has the focus, not to a named field, so the text landing in A2
    // also proves where Enter led.
    QTest::keyClicks(QApplication::focusWidget(), "um");
    key(&w, "", Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "dois");
    EXPECT_EQ(text(&w, "A2"), "um\ndois");
    EXPECT_EQ(text(&w, "A1"), "Título");
    // Tab leaves the content for the save button; it is no character of the text.
    key(&w, "", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&w, "Command13"));
    EXPECT_EQ(text(&w, "A2"), "um\ndois");
}

TEST_P(EditorTest, AFailedSaveSaysSoWritesNothingAndKeepsWhatWasTyped)
{
    auto& w = editor();
    // Keeps the wait for the lock short; the save below can only fail once that wait runs out.
    platform::db::Database::setBusyTimeout(50);
    {
        // Another copy holds the write lock.
        auto other = platform::db::Database::open(help::kHelpFile);
        // The transaction must be open during the save and gone before the tables are read, hence
        // the inner block. Inside it, "other" is this connection and hides the fixture's other().
        auto tx = other.transaction();
        save(w, "Travado", "Texto digitado");
    }
    EXPECT_EQ(dialogs().texts(),
              QStringList{"Operação não realizada.\nO arquivo ajuda.mdb está em uso por outra cópia do programa."});
    EXPECT_EQ(text(&w, "A1"), "Travado");
    EXPECT_EQ(text(&w, "A2"), "Texto digitado");
    EXPECT_EQ(rows(help::kHelpFile, table()), 0);
    EXPECT_EQ(rows(help::kHelpFile, "conteudo"), 0);
}

} // namespace

using EditorMenuTest = HelpTest;

// Built on the plain fixture, so nothing here empties the help tables and the expected list is
// read from the table itself.
TEST_F(EditorMenuTest, TheFaqMenuOpensTheQuestionEditorWhichOutlivesTheTopicEditor)
{
    auto& topics = show("cada");
    trigger(&topics, "sdfsd");
    Form* questions = forms().loaded("faq");
    ASSERT_NE(questions, nullptr);
    EXPECT_TRUE(questions->isVisible());
    // Its own "Faq" does nothing.
    trigger(questions, "sdfsd");
    EXPECT_EQ(forms().loaded("faq"), questions);
    EXPECT_EQ(listed(questions), column("SELECT A1 FROM faq ORDER BY A1"));

    topics.close();
    settle();
    EXPECT_FALSE(forms().isLoaded("cada"));
    EXPECT_TRUE(forms().isLoaded("faq"));
    EXPECT_EQ(ended, 0);
}

// The viewer fills its list when it opens but looks a text up at each request, so a new topic can
// be read by typing its title before it is listed.
TEST_F(EditorMenuTest, ATopicSavedInTheEditorIsShownAtOnceButListedOnlyAfterARestart)
{
    auto& viewer = show("Ajuda");
    key(&viewer, "A1", Qt::Key_F12);
    Form* editor = forms().loaded("cada");
    ASSERT_NE(editor, nullptr);
    type(editor, "A1", "Novidade");
    focus(editor, "A2");
    editor->findChild<QPlainTextEdit*>("A2")->setPlainText("Texto da novidade");
    click(editor, "Command13");

    EXPECT_FALSE(items(&viewer).contains("Novidade"));
    type(&viewer, "A1", "novidade");
    click(&viewer, "Command1");
    EXPECT_EQ(text(&viewer, "Text1"), "Texto da novidade");

    // Discarding every window and showing the viewer afresh plays the restart; the earlier viewer
    // and editor are not used after this.
    forms().discardAll();
    settle();
    EXPECT_TRUE(items(&show("Ajuda")).contains("Novidade"));
}
