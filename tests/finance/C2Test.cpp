// The account list editor, opened from the entry window as the user opens it.
#include "AccountsTestUtil.h"

#include "finance/accounts/Contas.h"
#include "finance/accounts/c2.h"

#include <QFile>

using namespace accountstest;
using finance::Contas;
using finance::c2;

namespace {

class C2Test : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        exec("Cc7.Mdb", "DELETE FROM A1");
        exec("Cc7.Mdb", "INSERT INTO A1 (A1) VALUES ('PIX'), ('BOLETO'), ('CHEQUE'), ('CHEQUE')");
    }
    // The entry window and, over it, the editor of the types.
    c2& openTypes()
    {
        entry_ = &forms().show<Contas>();
        settle();
        click(entry_, "Command10");
        return forms().get<c2>();
    }
    Contas* entry_ = nullptr;
};

} // namespace

TEST_F(C2Test, OpensOnItsListAndIncludesOnlyWhatIsNotThere)
{
    c2& w = openTypes();
    EXPECT_EQ(w.windowTitle(), "Cadastro");
    EXPECT_EQ(text(&w, "TT"), "CADASTRO DE TIPO");
    EXPECT_EQ(items(&w, "NOME"), (QStringList{"BOLETO", "CHEQUE", "CHEQUE", "PIX"}));
    EXPECT_TRUE(hasFocus(&w, "NOME"));

    type(&w, "NOME", "pix");   // there already, in another letter case
    click(&w, "Command1");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(text(&w, "NOME"), "pix");
    EXPECT_EQ(rows("Cc7.Mdb", "A1"), 4);

    clear(&w, "NOME");
    type(&w, "NOME", "D'ARC");
    click(&w, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Inclusão realizada com sucesso.")});
    EXPECT_EQ(rows("Cc7.Mdb", "A1", "A1 = ?", {"D'ARC"}), 1);
    EXPECT_EQ(items(&w, "NOME").last(), "D'ARC");
    EXPECT_EQ(items(entry_, "D7").last(), "D'ARC");   // appended, not sorted in
    EXPECT_EQ(text(&w, "NOME"), "");

    // Closing and opening again shows the list once.
    w.close();
    settle();
    c2& again = openTypes();
    EXPECT_EQ(items(&again, "NOME"), (QStringList{"BOLETO", "CHEQUE", "CHEQUE", "D'ARC", "PIX"}));
}

// The fault: "&Inclui" with an empty box said "Inclusão realizada com sucesso." and stored an
// empty entry that "&Apaga" could not remove. It is refused as the option editors refuse it.
TEST_F(C2Test, AnEmptyEntryIsRefused)
{
    c2& w = openTypes();
    for (const QString& typed : {QString(), QStringLiteral("   ")}) {
        clear(&w, "NOME");
        type(&w, "NOME", typed);
        dialogs().clear();
        click(&w, "Command1");
        EXPECT_EQ(dialogs().texts(), QStringList{"Digite a nova opção, antes de incluir."});
        EXPECT_EQ(rows("Cc7.Mdb", "A1"), 4);
        EXPECT_TRUE(hasFocus(&w, "NOME"));
    }
    EXPECT_FALSE(items(entry_, "D7").contains(""));
}

TEST_F(C2Test, ANewAgencysListsShipFilledAndStayEditable)
{
    QFile::remove(file("Cc7.Mdb"));   // as on a fresh folder: the file is made, with its rows
    Contas& entry = forms().show<Contas>();
    settle();
    EXPECT_TRUE(items(&entry, "D7").contains("PIX"));
    EXPECT_TRUE(items(&entry, "D6").contains(u("Conta de energia elétrica")));
    EXPECT_TRUE(items(&entry, "D8").contains("IPTU"));
    click(&entry, "Command6");
    c2& w = forms().get<c2>();
    type(&w, "NOME", "SEGUROS");
    click(&w, "Command1");
    EXPECT_EQ(items(&entry, "D8").last(), "SEGUROS");
    dialogs().clear();
    clear(&w, "NOME");
    type(&w, "NOME", "IPTU");
    click(&w, "Command2");
    EXPECT_FALSE(items(&entry, "D8").contains("IPTU"));
}

TEST_F(C2Test, TheFirstEntryOfAnEmptyListDoesNotFillTheEntryField)
{
    exec("Cc6.Mdb", "DELETE FROM A1");   // a chart of accounts emptied by the user
    Contas& entry = forms().show<Contas>();
    settle();
    ASSERT_TRUE(items(&entry, "D8").isEmpty());
    click(&entry, "Command6");
    c2& w = forms().get<c2>();
    type(&w, "NOME", "RECEITAS");
    click(&w, "Command1");
    EXPECT_EQ(items(&entry, "D8"), QStringList{"RECEITAS"});
    EXPECT_EQ(text(&entry, "D8"), "");
}

TEST_F(C2Test, DeletingRemovesOneRowAndRefillsTheEntryField)
{
    c2& w = openTypes();
    type(entry_, "D7", "CHEQUE");
    click(&w, "Command2");   // an empty box: nothing at all
    EXPECT_TRUE(dialogs().texts().isEmpty());

    type(&w, "NOME", "cheque");
    click(&w, "Command2");
    EXPECT_EQ(dialogs().texts(), QStringList{u("Exclusão realizada com sucesso.")});
    EXPECT_EQ(rows("Cc7.Mdb", "A1", "A1 = 'CHEQUE'"), 1);   // two rows lose one
    EXPECT_EQ(items(&w, "NOME"), (QStringList{"BOLETO", "CHEQUE", "PIX"}));
    EXPECT_EQ(text(&w, "NOME"), "cheque");
    EXPECT_EQ(items(entry_, "D7"), (QStringList{"BOLETO", "CHEQUE", "PIX"}));
    EXPECT_EQ(text(entry_, "D7"), "");

    dialogs().clear();
    clear(&w, "NOME");
    type(&w, "NOME", "GAMA");   // not in the list: nothing written, nothing said
    click(&w, "Command2");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(rows("Cc7.Mdb", "A1"), 3);
}

TEST_F(C2Test, ATitleThatNamesNoListLeavesTheEditorInert)
{
    c2& w = forms().get<c2>();
    w.setTitle("OUTRA COISA");
    forms().displayModal(&w, {});
    settle();
    EXPECT_TRUE(items(&w, "NOME").isEmpty());
    type(&w, "NOME", "X");
    click(&w, "Command1");
    click(&w, "Command2");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    click(&w, "Command3");
    EXPECT_FALSE(forms().isLoaded("c2"));
}
