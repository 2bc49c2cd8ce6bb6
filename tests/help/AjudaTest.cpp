#include "HelpTest.h"

#include "help/Ajuda.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QFile>
#include <QLineEdit>
#include <QTest>

using namespace platform::ui;

using AjudaTest = HelpTest;

TEST_F(AjudaTest, ShipsATopicForEveryModuleAndAnsweredQuestions)
{
    auto& w = show("Ajuda");
    EXPECT_EQ(w.windowTitle(), "Software - Ajuda");
    // Listed in Portuguese order, the box itself empty.
    EXPECT_EQ(items(&w), (QStringList{"Buscas", "Cadastros", "Como usar a Ajuda", "Contatos Telefônicos", "Financeiro",
                                      "Operacional", "Proposta e Sinal de Negócio", "Tela principal"}));
    EXPECT_EQ(text(&w, "A1"), "");
    for (const QString topic : {"Cadastros", "Buscas", "Proposta e Sinal de Negócio", "Financeiro",
                                 "Contatos Telefônicos", "Operacional"}) {
        const auto content = help::contentOf(topic);
        ASSERT_TRUE(content.has_value()) << topic.toStdString();
        EXPECT_GT(content->size(), 200) << topic.toStdString();
    }
    const QStringList questions = column("SELECT A1 FROM faq");
    EXPECT_GE(questions.size(), 5);
    for (const QString& q : questions) EXPECT_TRUE(help::contentOf(q).has_value()) << q.toStdString();
}

TEST_F(AjudaTest, TypingCompletesATopicAndEnterShowsItsContent)
{
    auto& w = show("Ajuda");
    type(&w, "A1", "fin");
    auto* edit = w.findChild<QComboBox*>("A1")->lineEdit();
    EXPECT_EQ(edit->text(), "Financeiro");
    EXPECT_EQ(edit->selectedText(), "anceiro");

    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "Command1"));
    EXPECT_EQ(text(&w, "Text1"), *help::contentOf("Financeiro"));

    // Back into the topic box: the content goes, the text is selected for typing over.
    focus(&w, "A1");
    EXPECT_EQ(text(&w, "Text1"), "");
    EXPECT_EQ(edit->selectedText(), "Financeiro");
}

TEST_F(AjudaTest, LookupComparesTitlesLetterCaseAsideAndAccentsCounting)
{
    emptyHelp();
    addTitle("topico", "Água d'Ouro");
    addContent("Água d'Ouro", "Conteúdo com \"aspas\"\nem duas linhas");
    addTitle("topico", "Sem texto");
    addTitle("faq", "Pergunta?");
    addContent("Pergunta?", "Resposta.");
    auto& w = show("Ajuda");

    struct Case { QString typed; QString shown; };
    const Case cases[] = {
        {"Água d'Ouro", "Conteúdo com \"aspas\"\nem duas linhas"},
        {"ÁGUA D'OURO", "Conteúdo com \"aspas\"\nem duas linhas"},
        {"Agua d'Ouro", ""},     // another word: accents count
        {"Sem texto", ""},       // a topic without content
        {"pergunta?", "Resposta."},  // a question's exact text, though not listed
        {"' OR 1=1 --", ""},
    };
    for (const auto& c : cases) {
        clear(&w, "A1");
        type(&w, "A1", c.typed);
        click(&w, "Command1");
        EXPECT_EQ(text(&w, "Text1"), c.shown) << c.typed.toStdString();
    }
    EXPECT_EQ(dialogs().texts(), QStringList{});
}

TEST_F(AjudaTest, WithNoTopicsTheListIsEmptyAndATypedTitleIsStillLookedUp)
{
    emptyHelp();
    addContent("Avulso", "Texto avulso");
    auto& w = show("Ajuda");
    EXPECT_EQ(items(&w), QStringList{});
    type(&w, "A1", "Avulso");
    key(&w, "", Qt::Key_Return);
    EXPECT_EQ(text(&w, "Text1"), "Texto avulso");
    // Text typed into the content box is never stored.
    type(&w, "Text1", " mudado");
    EXPECT_EQ(column("SELECT A1 FROM conteudo"), QStringList{"Texto avulso"});
    // Tab goes round to the topic box instead of typing into the content.
    key(&w, "", Qt::Key_Tab);
    EXPECT_TRUE(hasFocus(&w, "A1"));
    EXPECT_FALSE(text(&w, "Text1").contains('\t'));
}

TEST_F(AjudaTest, F12OpensTheTopicEditorOnceAndTheViewerStaysUsable)
{
    auto& w = show("Ajuda");
    key(&w, "A1", Qt::Key_F12);
    Form* editor = forms().loaded("cada");
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), "Cadastro - Ajuda");

    type(editor, "A1", "Rascunho");
    key(&w, "A1", Qt::Key_F12);
    EXPECT_EQ(forms().loaded("cada"), editor);
    EXPECT_EQ(text(editor, "A1"), "Rascunho");

    type(&w, "A1", "Buscas");
    click(&w, "Command1");
    EXPECT_EQ(text(&w, "Text1"), *help::contentOf("Buscas"));
    EXPECT_EQ(ended, 0);
}

TEST_F(AjudaTest, EscEndsTheProgramAtOnceWithItsEditors)
{
    auto& w = show("Ajuda");
    key(&w, "A1", Qt::Key_F12);
    Form* editor = forms().loaded("cada");
    ASSERT_NE(editor, nullptr);
    type(editor, "A1", "Não gravado");
    // Esc in an editor closes it, writing nothing: without a window manager it is the way out.
    key(editor, "A1", Qt::Key_Escape);
    EXPECT_FALSE(forms().isLoaded("cada"));
    EXPECT_EQ(ended, 0);
    key(&w, "A1", Qt::Key_F12);
    type(forms().loaded("cada"), "A1", "Não gravado");

    key(&w, "Text1", Qt::Key_Escape);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(forms().openForms().isEmpty());
    EXPECT_EQ(rows(help::kHelpFile, "topico", "A1 = ?", {QString("Não gravado")}), 0);
}

TEST_F(AjudaTest, ClosingTheViewerEndsTheProgramWithBothEditors)
{
    auto& w = show("Ajuda");
    key(&w, "A1", Qt::Key_F12);
    trigger(forms().loaded("cada"), "sdfsd");
    ASSERT_TRUE(forms().isLoaded("faq"));
    w.close();
    settle();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(forms().openForms().isEmpty());
}

// ajuda.mdb that cannot be read: the standard notice, and the viewer goes on running.
TEST_F(AjudaTest, AnUnreadableHelpDatabaseIsReportedAndTheViewerStaysOpen)
{
    for (const bool asFolder : {false, true}) {
        SCOPED_TRACE(asFolder ? "a folder in its place" : "not a database");
        const QString path = QDir(folder()).filePath("ajuda.mdb");
        QFile::remove(path);
        QDir(folder()).rmdir("ajuda.mdb");
        if (asFolder) {
            ASSERT_TRUE(QDir(folder()).mkdir("ajuda.mdb"));
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(4096, 'x'));
        }
        dialogs().clear();
        auto& w = show("Ajuda");
        ASSERT_EQ(dialogs().texts().size(), 1);
        EXPECT_TRUE(dialogs().texts()[0].startsWith("Operação não realizada.\nO arquivo ajuda.mdb "))
            << dialogs().texts()[0].toStdString();
        EXPECT_EQ(items(&w), QStringList{});
        type(&w, "A1", "Buscas");
        click(&w, "Command1");
        EXPECT_EQ(dialogs().texts().size(), 3);   // leaving the box and the magnifier
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(ended, 0);
        forms().discardAll();
        settle();
    }
}

// The fault: a click into the topic box left its text unselected, so typing appended to it.
TEST_F(AjudaTest, AClickIntoTheTopicBoxSelectsItsTextSoTypingReplacesIt)
{
    auto& w = show("Ajuda");
    type(&w, "A1", "Buscas");
    focus(&w, "Text1");
    auto* edit = w.findChild<QComboBox*>("A1")->lineEdit();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(8, edit->height() / 2));
    settle();
    EXPECT_EQ(edit->selectedText(), "Buscas");
    QTest::keyClicks(edit, "Fin");
    EXPECT_EQ(edit->text().left(3), "Fin");
}

// The fault: a topic whose text is one line of 2 MB froze the viewer for over a minute, where the
// same text in lines showed at once. It shows as fast, every word in its order.
TEST_F(AjudaTest, ATopicOfOneLongLineShowsAsFastAsInLines)
{
    QString line;
    while (line.size() < 2'000'000) line += QStringLiteral("palavra %1 do texto sem quebra ").arg(line.size());
    emptyHelp();
    addTitle("topico", "Longo");
    addContent("Longo", line);
    auto& w = show("Ajuda");
    auto* shown = w.findChild<QPlainTextEdit*>("Text1");
    QElapsedTimer clock;
    clock.start();
    type(&w, "A1", "Longo");
    key(&w, "", Qt::Key_Return);
    shown->viewport()->grab();   // laid out and painted as on the screen
    EXPECT_LT(clock.elapsed(), 10'000);
    EXPECT_EQ(shown->toPlainText().remove('\n'), line);
    int longest = 0;
    for (QTextBlock b = shown->document()->begin(); b.isValid(); b = b.next()) longest = std::max(longest, b.length() - 1);
    EXPECT_LE(longest, 4000);
}
