/*
 * Drives the main window INICIO and checks what it shows and which windows, messages, programs and
 * addresses its tiles, pictures and function keys bring up. A test first prepares what the window
 * reads, such as site.txt, the agency rows or the password row, then shows the window and acts on
 * it. For a guarded tile the password row decides between opening the module, opening the SENHA2
 * prompt and doing nothing. Fake forms take the place of the module windows and count their loads
 * and closing steps in static counters shared by the tests. Messages and desktop requests are
 * recorded, so they can be compared afterwards.
 */
#include "FakeForm.h"
#include "WindowTest.h"

#include <QTemporaryDir>

#include "platform/ui/Pointer.h"
#include "shell/INICIO.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace platform::ui;
using shell::INICIO;

class InicioTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The counters are static and would carry over from the test before, which would spoil
        // checks for exact numbers.
        FakeForm::loads = FakeForm::closingSteps = 0;
    }
    void writeFile(const QString& name, const QByteArray& content)
    {
        // The bytes go out exactly as given, without text conversion, so a test decides the
        // encoding and the line ends. Opening for writing alone also empties an existing file.
        QFile f(folder() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The password row; std::nullopt leaves a field without any value.
    void passwords(std::optional<QString> a2, std::optional<QString> a4 = QString(),
                   std::optional<QString> a6 = QString(), std::optional<QString> a9 = QString())
    {
        // Clearing the table first leaves exactly one row, whatever an earlier call in the same
        // test put there.
        exec("CDSE.Mdb", "DELETE FROM CDSEN");
        exec("CDSE.Mdb", "INSERT INTO CDSEN (CODIGO, A2, A4, A6, A9) VALUES ('1', ?, ?, ?, ?)", {a2, a4, a6, a9});
    }
    // Goes through the forms registry on each call, so a test can close the window and call this
    // again to get one that has read its data afresh.
    INICIO& main() { return forms().show<INICIO>(); }
};

TEST_F(InicioTest, CaptionTakesTheFirstLineOfSiteTxt)
{
    // An empty first line gives the bare caption, without the dash. The escaped byte e1 is á in
    // the Windows code page, while the last case holds the same kind of letters in UTF-8; both
    // must come out right.
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {"www.imob.com.br\r\nsegunda\r\n", "Vivuvuzodid - www.imob.com.br"},
        {"linha um\nlinha dois\n", "Vivuvuzodid - linha um"},
        {"", "Vivuvuzodid"},
        {"\r\n", "Vivuvuzodid"},
        {"Imobili\xe1ria\r\n", "Vivuvuzodid - Imobiliária"},   // written in the Windows code page
        {"Imobiliária São João", "Vivuvuzodid - Imobiliária São João"},
    };
    for (const auto& [content, caption] : cases) {
        writeFile("site.txt", content);
        auto& w = main();
        EXPECT_EQ(w.windowTitle(), caption) << content.toStdString();
        // The caption belongs to the loaded window, so it has to be gone before the next case
        // writes its own site.txt.
        w.close();
        settle();
    }
}

TEST_F(InicioTest, MissingSiteTxtLeavesTheBareCaption)
{
    QFile::remove(folder() + "/site.txt");
    EXPECT_EQ(main().windowTitle(), "Vivuvuzodid");
}

TEST_F(InicioTest, ShowsTheAgencyNameOfTheFirstRowByName)
{
    exec("C15.Mdb", "DELETE FROM C15");
    EXPECT_EQ(main().nome->text(), "");
    main().close();
    // A row whose name is NULL must look the same as having no row at all.
    exec("C15.Mdb", "INSERT INTO C15 (NOME) VALUES (NULL)");
    EXPECT_EQ(main().nome->text(), "");
    main().close();
    // Several rows: the first in Portuguese order, letter case aside, accents beside their letters.
    const std::vector<std::pair<QStringList, QString>> cases = {
        {{"Zeta Imóveis", "Alfa Imóveis"}, "Alfa Imóveis"},
        {{"Zeta Imóveis", "alfa imóveis"}, "alfa imóveis"},
        {{"Beta Imóveis", "Ágata Imóveis"}, "Ágata Imóveis"},
    };
    for (const auto& [names, first] : cases) {
        exec("C15.Mdb", "DELETE FROM C15");
        // The expected name is inserted last in each case, so taking the first stored row would
        // fail. Plain character codes would fail too: Z sorts before a small a, and Á after B.
        for (const QString& n : names) exec("C15.Mdb", "INSERT INTO C15 (NOME) VALUES (?)", {n});
        EXPECT_EQ(main().nome->text(), first);
        main().close();
        settle();
    }
}

TEST_F(InicioTest, GuardedTileOpensItsWindowOnlyWhenThePasswordIsEmpty)
{
    ScopedFake menu("OPERA1");
    ScopedFake prompt("SENHA2");

    // A field without a value is not the same as an empty password: here neither the menu nor the
    // prompt may open.
    passwords(std::nullopt);                       // never saved: nothing at all
    main().cadastros();
    EXPECT_FALSE(forms().isLoaded("OPERA1"));
    EXPECT_FALSE(forms().isLoaded("SENHA2"));

    passwords(QString());                           // empty: the menu opens at once
    main().cadastros();
    ASSERT_TRUE(forms().isLoaded("OPERA1"));
    EXPECT_TRUE(forms().loaded("OPERA1")->isVisible());
    EXPECT_FALSE(Pointer::isBusy());
    // The menu is closed so that finding it not loaded in the next step means the tile really held
    // it back.
    forms().loaded("OPERA1")->close();

    passwords(QString("SEGREDO"), QString("OUTRA")); // set: the prompt, with the module code
    main().cadastros();
    EXPECT_FALSE(forms().isLoaded("OPERA1"));
    ASSERT_TRUE(forms().isLoaded("SENHA2"));
    EXPECT_EQ(text(forms().loaded("SENHA2"), "NN"), "A2");

    // The open prompt is used again and only its NN field changes, from A2 to A4.
    main().financeiro();                             // another module while the prompt is open
    EXPECT_EQ(text(forms().loaded("SENHA2"), "NN"), "A4");
    // One load is OPERA1 from the empty password and the other is SENHA2; a second prompt would
    // make it three.
    EXPECT_EQ(FakeForm::loads, 2);                   // the prompt was not loaded again
}

TEST_F(InicioTest, AModuleNotInThisBuildSaysSoWithoutTheHourglass)
{
    // Notes whether the hourglass was showing when a message box came up.
    struct Watching : ScriptedDialogs {
        QList<bool> busy;
        Answer message(const QString& t, Buttons b, Icon i, const QString& title) override
        {
            // The pointer state is read before the base class answers, at the moment the user
            // would see the box.
            busy << Pointer::isBusy();
            return ScriptedDialogs::message(t, b, i, title);
        }
    };
    auto owned = std::make_unique<Watching>();
    // setDialogs takes over the object, so this plain pointer is kept to read the recorded texts
    // and states later.
    Watching* watching = owned.get();
    setDialogs(std::move(owned));
    // Registrations are static and outlast the test, so the entry for PROPOSTA is kept here and
    // put back at the end.
    const auto saved = Forms::registration("PROPOSTA");
    Forms::unregisterForm("PROPOSTA");
    passwords(QString());

    main().proposta();
    EXPECT_EQ(watching->texts(), QStringList{"Operação não realizada."});
    EXPECT_EQ(watching->busy, QList<bool>{false});
    EXPECT_FALSE(Pointer::isBusy());
    if (saved) Forms::registerForm("PROPOSTA", saved->first, saved->second);
}

TEST_F(InicioTest, NoPasswordRowMakesTheGuardedTilesDoNothing)
{
    ScopedFake menu("OPERA1");
    exec("CDSE.Mdb", "DELETE FROM CDSEN");
    main().cadastros();
    EXPECT_FALSE(forms().isLoaded("OPERA1"));
    // Silence is part of the rule: without a row the tile neither opens anything nor shows a
    // message.
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(InicioTest, OpenWindowIsBroughtForwardUnchanged)
{
    ScopedFake menu("OPERA1");
    passwords(QString());
    main().cadastros();
    Form* first = forms().loaded("OPERA1");
    // The typed text marks this very window. A reloaded form could by chance get the same address,
    // so the text and the load count are checked along with the pointer.
    first->findChild<QLineEdit*>("NN")->setText("digitado");
    main().cadastros();
    EXPECT_EQ(forms().loaded("OPERA1"), first);
    EXPECT_EQ(text(first, "NN"), "digitado");
    EXPECT_EQ(FakeForm::loads, 1);
    EXPECT_FALSE(Pointer::isBusy());
}

TEST_F(InicioTest, FunctionKeysActLikeTheTilesWhateverShiftOrCtrl)
{
    ScopedFake f1("OPERA1"), f2("OPERA5"), f3("PROPOSTA"), f4("OPERA2"), f5("LIGA"), f6("OPERA", Modality::Modal);
    // Empty passwords let the guarded modules open at once, so a key leads straight to its window
    // and not to the prompt.
    passwords(QString());
    const std::vector<std::tuple<Qt::Key, Qt::KeyboardModifiers, QString>> cases = {
        {Qt::Key_F1, Qt::NoModifier, "OPERA1"},   {Qt::Key_F2, Qt::ShiftModifier, "OPERA5"},
        {Qt::Key_F3, Qt::ControlModifier, "PROPOSTA"}, {Qt::Key_F4, Qt::NoModifier, "OPERA2"},
        {Qt::Key_F5, Qt::NoModifier, "LIGA"},     {Qt::Key_F6, Qt::NoModifier, "OPERA"},
    };
    for (const auto& [k, mods, window] : cases) {
        auto& w = main();
        // The window is made active and focused again in each round, because the module opened in
        // the round before came up in front of it.
        QApplication::setActiveWindow(&w);
        w.setFocus();
        QTest::keyClick(&w, k, mods);
        settle();
        ASSERT_TRUE(forms().isLoaded(window)) << window.toStdString();
        // Closing the module keeps each round independent and leaves no modal OPERA behind after
        // F6.
        forms().loaded(window)->close();
        settle();
    }
}

TEST_F(InicioTest, OperacionalIsModalAndBuscasIsNot)
{
    ScopedFake ops("OPERA", Modality::Modal), search("OPERA5");
    main().operacional();
    // The modal window is already loaded and the test goes on, so operacional() shows it without
    // waiting for it to close.
    ASSERT_TRUE(forms().isLoaded("OPERA"));
    EXPECT_EQ(forms().loaded("OPERA")->windowModality(), Qt::ApplicationModal);
    forms().loaded("OPERA")->close();
    main().buscas();
    ASSERT_TRUE(forms().isLoaded("OPERA5"));
    EXPECT_EQ(forms().loaded("OPERA5")->windowModality(), Qt::NonModal);
}

// The faults: the help viewer was looked for in the data folder, so it never started where
// ZAVAROV_HOME names a folder apart from the programs; and a missing one did nothing at all.
TEST_F(InicioTest, HelpPictureStartsTheViewerBesideTheProgramEachClickAndSaysWhenItCannot)
{
    QTemporaryDir programs;
    // Makes the program folder differ from the data folder, so the path in the message and in the
    // start request tells which one was searched.
    platform::db::setExecutablesFolder(programs.path());
    auto& w = main();
    click(&w, "Image5");
    EXPECT_TRUE(desktop().programs.isEmpty());
    EXPECT_EQ(dialogs().texts(), QStringList{"Não foi possível abrir o Ajuda.\nPrograma não encontrado: " +
                                             programs.path() + "/Ajuda"});
    // Drops the message about the missing program, so the check at the end sees only what the
    // later clicks produce.
    dialogs().clear();

    // One in the data folder is not the program's.
    for (const QString& where : {folder(), programs.path()}) {
        QFile ajuda(where + "/Ajuda");
        ASSERT_TRUE(ajuda.open(QIODevice::WriteOnly));
        ajuda.write("#!/bin/sh\n");
        ajuda.close();
        // Both copies get the owner's execute permission, so they differ only in their folder and
        // the choice between them rests on that alone.
        ajuda.setPermissions(ajuda.permissions() | QFile::ExeOwner);
    }
    click(&w, "Image5");
    click(&w, "Image5");
    // Two clicks give two starts; a viewer already started does not hold back the next one.
    ASSERT_EQ(desktop().programs.size(), 2);
    EXPECT_EQ(desktop().programs[0], programs.path() + "/Ajuda");
    EXPECT_TRUE(desktop().arguments[0].isEmpty());
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(InicioTest, VideoLessonsAskFirstAndSupportOpensAtOnce)
{
    auto& w = main();
    // The answer must be in place before the click, because the question is asked while the click
    // is being handled.
    dialogs().answer(Answer::No);
    click(&w, "Image3");
    EXPECT_EQ(dialogs().texts(), QStringList{"Deseja abrir as vídeos aulas?"});
    EXPECT_EQ(dialogs().titles(), QStringList{"Vivuvuzodid"});
    EXPECT_TRUE(desktop().urls.isEmpty());

    dialogs().answer(Answer::Yes);
    click(&w, "Image3");
    ASSERT_EQ(desktop().urls.size(), 1);
    EXPECT_TRUE(desktop().urls[0].endsWith("/software-imobiliaria"));

    click(&w, "img_menu2");
    ASSERT_EQ(desktop().urls.size(), 2);
    EXPECT_TRUE(desktop().urls[1].endsWith("/dados/suporte_online/chat.php"));
    // Both texts come from the two clicks on Image3, so the support picture added no question of
    // its own.
    EXPECT_EQ(dialogs().texts().size(), 2);
}

TEST_F(InicioTest, ClosingTheMainWindowTakesEveryWindowWithoutItsClosingSteps)
{
    ScopedFake reg("CDIMO");
    auto& w = main();
    // The fake is opened beside the main window and never closed by the test, so only closing the
    // main window can unload it.
    forms().showModeless("CDIMO");
    ASSERT_TRUE(forms().isLoaded("CDIMO"));
    w.close();
    settle();
    EXPECT_FALSE(forms().isLoaded("CDIMO"));
    EXPECT_FALSE(forms().isLoaded("INICIO"));
    // The window is unloaded without running its closing steps; closed in the ordinary way, it
    // would have raised this count.
    EXPECT_EQ(FakeForm::closingSteps, 0);
}

TEST_F(InicioTest, ResizeKeepsTheStripsAcrossAndNearTheBottom)
{
    auto& w = main();
    w.resize(1200, 800);
    settle();
    auto* strip = w.findChild<QLabel*>("Image2");
    auto* banner = w.findChild<QLabel*>("Image66");
    EXPECT_GE(banner->width(), 1200);
    EXPECT_GE(strip->width(), 1200);
    // The division is between integers, so 1340 / 15 is 89. With a height of 800 and no taller
    // frame, the strip starts at 711. The larger of the two heights is used because the frame may
    // add a title bar.
    EXPECT_EQ(strip->y(), std::max(w.frameGeometry().height(), w.height()) - 1340 / 15);
}

// The fault: a tile opened its module when the mouse was pressed on it and released elsewhere.
TEST_F(InicioTest, ATileOpensOnlyWhenPressedAndReleasedOnIt)
{
    ScopedFake search("OPERA5");
    auto& w = main();
    QWidget* tile = w.findChild<QWidget*>("Image10");
    ASSERT_NE(tile, nullptr);
    QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
    // The release goes to the tile that got the press, as Qt does while a button is held, but its
    // position lies 40 pixels beyond the corner. The tile has to look at the position to tell the
    // two cases apart.
    QTest::mouseRelease(tile, Qt::LeftButton, {}, tile->rect().bottomRight() + QPoint(40, 40));
    settle();
    EXPECT_FALSE(forms().isLoaded("OPERA5"));
    // The same tile then opens with a full click, which shows that the place of the release made
    // the difference.
    QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
    settle();
    EXPECT_TRUE(forms().isLoaded("OPERA5"));
}
