// The agency record: what the boxes do to typed text, and when the row is written.
#include "WindowTest.h"

#include "shell/AgencyStore.h"
#include "shell/CADEMPE.h"
#include "shell/INICIO.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

using platform::db::Database;
using shell::CADEMPE;

namespace {

class CadempeTest : public WindowTest {
protected:
    CADEMPE& open()
    {
        auto& w = forms().showModal<CADEMPE>();
        QApplication::setActiveWindow(&w);
        settle();
        return w;
    }
    platform::db::Row row() { return select("C15.Mdb", "SELECT * FROM C15").at(0); }
    // Closing by the close command.
    void volta(CADEMPE& w) { click(&w, "SSCommand8"); }
};

} // namespace

TEST_F(CadempeTest, ShowsTheInstalledRowAndClosingUntouchedChangesNothing)
{
    exec("C15.Mdb", "UPDATE C15 SET FAX = NULL");
    const auto before = row();
    auto& w = open();
    EXPECT_EQ(w.windowTitle(), "Cadastro");
    EXPECT_EQ(text(&w, "A1"), before.text("NOME"));
    EXPECT_EQ(text(&w, "A14"), before.text("CEP"));
    EXPECT_EQ(text(&w, "A23"), before.text("CNPJ"));
    EXPECT_TRUE(hasFocus(&w, "A1"));
    focus(&w, "A23");   // passing through the boxes changes nothing either
    volta(w);
    EXPECT_FALSE(forms().isLoaded<CADEMPE>());
    EXPECT_EQ(row().values(), before.values());
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(CadempeTest, TheNameLosesItsApostrophesAndTheSiteTurnsToSmallLetters)
{
    auto& w = open();
    clear(&w, "A1");
    type(&w, "A1", "D'Ávila Imóveis'");
    focus(&w, "A10");
    EXPECT_EQ(text(&w, "A1"), "DÁvila Imóveis");

    clear(&w, "A15");
    type(&w, "A15", "WWW.Imob");
    EXPECT_EQ(text(&w, "A15"), "www.imob");
    w.A15->setCursorPosition(0);   // a key typed with the caret elsewhere lands at the end
    type(&w, "A15", ".COM");
    key(&w, "A15", Qt::Key_Backspace);
    EXPECT_EQ(text(&w, "A15"), "www.imob.co");
    // Ctrl+A selects the site, and what is typed next replaces it (it used to be appended).
    key(&w, "A15", Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(w.A15->selectedText(), "www.imob.co");
    type(&w, "A15", "WWW.Nova.com");
    EXPECT_EQ(text(&w, "A15"), "www.nova.com");
    volta(w);
    EXPECT_EQ(row().text("NOME"), "DÁvila Imóveis");
    EXPECT_EQ(row().text("EMAIL"), "www.nova.com");
}

// The fault: one wrong check digit emptied the box without a word, and closing then wrote the
// empty CNPJ over the stored one. A refused number is said, kept as typed, and never written.
TEST_F(CadempeTest, AWrongCompanyNumberIsRefusedByNameAndNeverWrittenOnClosing)
{
    const QString wrong = "CNPJ: Número inválido: os dígitos verificadores não conferem.";
    const QString incomplete = "CNPJ: Número incompleto. Digite todos os algarismos, ou apague o número.";
    const QString leave = "Deseja fechar sem gravar o campo CNPJ?";
    exec("C15.Mdb", "UPDATE C15 SET CNPJ = '11222333/0001-81'");
    auto& w = open();
    struct Case { QString typed, kept, said; };
    for (const Case& c : std::vector<Case>{
             {"112223330001", "11222333/0001-", incomplete},
             {"11222333000182", "11222333/0001-82", wrong},
             {"11444777000161", "11444777/0001-61", ""}}) {
        clear(&w, "A23");
        dialogs().clear();
        type(&w, "A23", c.typed);
        focus(&w, "A1");
        EXPECT_EQ(text(&w, "A23"), c.kept) << c.typed.toStdString();
        EXPECT_EQ(hasFocus(&w, "A23"), !c.said.isEmpty()) << c.typed.toStdString();
        EXPECT_EQ(dialogs().texts(), c.said.isEmpty() ? QStringList{} : QStringList{c.said}) << c.typed.toStdString();
    }

    // Grava refuses a wrong number and writes nothing.
    clear(&w, "A23");
    focus(&w, "A12");
    clear(&w, "A12");
    type(&w, "A12", "CAMPINAS");
    type(&w, "A23", "11222333000182");
    dialogs().clear();
    trigger(&w, "fgf");
    EXPECT_EQ(dialogs().texts(), QStringList{wrong});
    EXPECT_EQ(row().text("CNPJ"), "11222333/0001-81");
    EXPECT_NE(row().text("CIDADE"), "CAMPINAS");

    // Volta asks: No keeps the window, the number as typed and the focus in its box.
    dialogs().clear();
    dialogs().answer(platform::ui::Answer::No);
    trigger(&w, "ggff");
    settle();
    EXPECT_TRUE(forms().isLoaded<CADEMPE>());
    EXPECT_EQ(dialogs().texts(), (QStringList{wrong, leave}));
    EXPECT_EQ(text(&w, "A23"), "11222333/0001-82");
    EXPECT_TRUE(hasFocus(&w, "A23"));
    // The close box, Yes: what the checks took is written, the stored number stays.
    dialogs().answer(platform::ui::Answer::Yes);
    w.close();
    EXPECT_FALSE(forms().isLoaded<CADEMPE>());
    EXPECT_EQ(row().text("CNPJ"), "11222333/0001-81");
    EXPECT_EQ(row().text("CIDADE"), "CAMPINAS");

    // A good number is written on closing; an emptied box (the user's own clearing) too.
    auto& again = open();
    clear(&again, "A23");
    type(&again, "A23", "11444777000161");
    volta(again);
    EXPECT_EQ(row().text("CNPJ"), "11444777/0001-61");
    auto& third = open();
    clear(&third, "A23");
    volta(third);
    EXPECT_EQ(row().text("CNPJ"), "");
}

TEST_F(CadempeTest, GravaWritesAndClosingWritesOnlyWhatChangedSince)
{
    auto& w = open();
    clear(&w, "A4");
    type(&w, "A4", "(11) 5555-0000");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Operação realizada."});
    EXPECT_EQ(row().text("FONE"), "(11) 5555-0000");

    // Another copy changes the row meanwhile: what this window did not change is left alone.
    exec("C15.Mdb", "UPDATE C15 SET FONE = 'outra cópia', END = 'RUA NOVA'");
    clear(&w, "A12");
    type(&w, "A12", "CAMPINAS");
    trigger(&w, "ggff");
    EXPECT_FALSE(forms().isLoaded<CADEMPE>());
    EXPECT_EQ(row().text("FONE"), "outra cópia");
    EXPECT_EQ(row().text("END"), "RUA NOVA");
    EXPECT_EQ(row().text("CIDADE"), "CAMPINAS");
}

TEST_F(CadempeTest, TheMainWindowShowsTheSavedNameAtOnce)
{
    auto& main = forms().show<shell::INICIO>();
    auto& w = open();
    clear(&w, "A1");
    type(&w, "A1", "Imobiliária Aurora");
    click(&w, "SSCommand1");
    EXPECT_EQ(main.nome->text(), "Imobiliária Aurora");
    // Closing writes too, and the header follows.
    clear(&w, "A1");
    type(&w, "A1", "Aurora Imóveis");
    volta(w);
    EXPECT_EQ(main.nome->text(), "Aurora Imóveis");
}

TEST_F(CadempeTest, AFailedWriteSaysSoAndClosingThenAsksWhetherToLeaveWithoutSaving)
{
    using platform::ui::Answer;
    const QString leave = QStringLiteral("Deseja fechar sem gravar as alterações?");
    const auto before = row();
    Database::setBusyTimeout(100);
    auto other = Database::openPath(file("C15.Mdb"));

    // No: the window stays open with what was typed, and closing once the file is free writes it.
    auto& w = open();
    clear(&w, "A9");
    type(&w, "A9", "AV. PAULISTA, 1000");
    other.script("BEGIN EXCLUSIVE");
    click(&w, "SSCommand1");
    dialogs().answer(Answer::No);
    w.close();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(text(&w, "A9"), "AV. PAULISTA, 1000");
    const QString locked = "Operação não realizada.\nO arquivo C15.Mdb está em uso por outra cópia do programa.";
    EXPECT_EQ(dialogs().texts(), (QStringList{locked, locked, leave}));
    other.script("ROLLBACK");
    w.close();
    EXPECT_FALSE(forms().isLoaded<CADEMPE>());
    EXPECT_EQ(row().text("END"), "AV. PAULISTA, 1000");

    // Yes: the window goes and the row keeps what it held.
    auto& again = open();
    clear(&again, "A9");
    type(&again, "A9", "OUTRA RUA");
    other.script("BEGIN EXCLUSIVE");
    dialogs().answer(Answer::Yes);
    click(&again, "SSCommand8");
    other.script("ROLLBACK");
    EXPECT_FALSE(forms().isLoaded<CADEMPE>());
    EXPECT_EQ(row().text("END"), "AV. PAULISTA, 1000");
    EXPECT_EQ(row().text("NOME"), before.text("NOME"));
}

TEST_F(CadempeTest, AnEmptyTableGetsItsRowOnSaving)
{
    exec("C15.Mdb", "DELETE FROM C15");
    auto& w = open();
    type(&w, "A1", "NOVA IMOBILIÁRIA");
    click(&w, "SSCommand1");
    ASSERT_EQ(rows("C15.Mdb", "C15"), 1);
    EXPECT_EQ(row().text("NOME"), "NOVA IMOBILIÁRIA");
    type(&w, "A13", "RJ");
    volta(w);
    EXPECT_EQ(rows("C15.Mdb", "C15"), 1);
    EXPECT_EQ(row().text("UF"), "RJ");
}

// The faults: entering a box by Tab or Enter selected its whole text, which this window does
// not do; a site pasted in capitals kept them.
TEST_F(CadempeTest, EnteringByTabOrEnterSelectsNothingAndAPastedSiteTakesSmallLetters)
{
    auto& w = open();
    clear(&w, "A1");
    type(&w, "A1", "IMOBILIÁRIA");
    clear(&w, "A10");
    type(&w, "A10", "J-123");
    focus(&w, "A1");
    key(&w, "", Qt::Key_Tab);
    ASSERT_TRUE(hasFocus(&w, "A10"));
    EXPECT_EQ(w.findChild<QLineEdit*>("A10")->selectedText(), "");
    key(&w, "", Qt::Key_Return);
    ASSERT_TRUE(hasFocus(&w, "A4"));
    EXPECT_EQ(w.findChild<QLineEdit*>("A4")->selectedText(), "");

    QGuiApplication::clipboard()->setText("WWW.Modelo.COM.BR");
    clear(&w, "A15");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    volta(w);
    EXPECT_EQ(row().text("EMAIL"), "www.modelo.com.br");
}

// The agency record has one reader: with several rows (a file filled by hand), the register
// edits the row the main window and the property copies show, the first by name.
TEST_F(CadempeTest, WithSeveralRowsTheRegisterEditsTheRowEveryReaderShows)
{
    exec("C15.Mdb", "DELETE FROM C15");
    exec("C15.Mdb", "INSERT INTO C15 (NOME, FONE) VALUES ('Zeta Imóveis', '1111-1111')");
    exec("C15.Mdb", "INSERT INTO C15 (NOME, FONE) VALUES ('Alfa Imóveis', '2222-2222')");
    auto& w = open();
    EXPECT_EQ(text(&w, "A1"), "Alfa Imóveis");
    clear(&w, "A4");
    type(&w, "A4", "3333-3333");
    volta(w);
    EXPECT_EQ(select("C15.Mdb", "SELECT NOME, FONE FROM C15 ORDER BY rowid").size(), 2u);
    EXPECT_EQ(select("C15.Mdb", "SELECT FONE FROM C15 WHERE NOME = 'Zeta Imóveis'").at(0).text("FONE"), "1111-1111");
    EXPECT_EQ(select("C15.Mdb", "SELECT FONE FROM C15 WHERE NOME = 'Alfa Imóveis'").at(0).text("FONE"), "3333-3333");
    const auto agency = shell::agencyRecord();
    ASSERT_TRUE(agency.has_value());
    EXPECT_EQ(agency->text("NOME"), "Alfa Imóveis");
    EXPECT_EQ(agency->text("FONE"), "3333-3333");
    EXPECT_FALSE(agency->has("zav_rowid"));
}
