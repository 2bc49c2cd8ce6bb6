// The option list editor through its window, with the sale register's boxes kept in step.
#include "SaleFixture.h"

#include "platform/ui/Fields.h"
#include "properties/options/CONFIG1.h"

using platform::ui::ComboField;
using properties::CONFIG1;

class OptionEditorTest : public SaleTest {
protected:
    CONFIG1& openEditor()
    {
        auto& w = forms().showModal<CONFIG1>();
        settle();
        return w;
    }
    // Chooses a list the way the user does: typed into the list box, then Tab.
    void chooseList(CONFIG1& w, const QString& name)
    {
        clear(&w, "A1");
        w.A1->setEditText(name);
        key(&w, "A1", Qt::Key_Tab);
    }
    static QStringList items(QWidget* w, const QString& name) { return w->findChild<ComboField*>(name)->items(); }
};

TEST_F(OptionEditorTest, ChoosingAListFillsTheOptionBoxOnlyForAnExactName)
{
    exec("IM3.Mdb", "DELETE FROM IM");
    exec("IM3.Mdb", "INSERT INTO IM (A1) VALUES ('VENDIDO'), ('LIVRE'), ('Ágil')");
    exec("IM5.Mdb", "INSERT INTO IM (A1) VALUES ('Corretor Ana')");
    auto& w = openEditor();
    EXPECT_EQ(items(&w, "A1").size(), 6);
    EXPECT_TRUE(hasFocus(&w, "A1"));
    chooseList(w, QString::fromUtf8("SITUAÇÃO"));
    EXPECT_EQ(items(&w, "A2"), (QStringList{QString::fromUtf8("Ágil"), "LIVRE", "VENDIDO"}));
    EXPECT_TRUE(hasFocus(&w, "A2"));
    chooseList(w, "ANGARIADOR");   // not offered, selected all the same
    EXPECT_TRUE(items(&w, "A2").contains("Corretor Ana"));
    chooseList(w, "angariador");
    EXPECT_TRUE(items(&w, "A2").isEmpty());

    // With a name that is none of the nine, the commands do nothing.
    type(&w, "A2", "X");
    click(&w, "SSCommand1");
    click(&w, "SSCommand5");
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

TEST_F(OptionEditorTest, IncludeAndDeleteKeepTheOpenSaleRegisterInStep)
{
    exec("IM1.Mdb", "DELETE FROM IM");
    exec("IM1.Mdb", "INSERT INTO IM (A1) VALUES ('RURAL'), ('COMERCIAL')");
    exec("SALA.Mdb", "INSERT INTO SALA (X1, X2) VALUES ('1', 'Bruno')");
    addProperty("0003", {{"Q2", "RURAL"}, {"Q4", "Sítio"}});
    auto& reg = openRegister();
    typeCode(&reg, "3");
    key(&reg, "", Qt::Key_Return);
    ASSERT_EQ(text(&reg, "Q2"), "RURAL");

    auto& w = openEditor();
    chooseList(w, QString::fromUtf8("CLASSIFICAÇÃO"));
    // The list box still has the focus: the option box has just been emptied.
    w.A1->setFocus();
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Digite a nova opção, antes de incluir.")});
    EXPECT_TRUE(hasFocus(&w, "A2"));

    dialogs().clear();
    type(&w, "A2", "Ch'cara");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Inclusão realizada com sucesso.")});
    EXPECT_EQ(items(&w, "A2"), (QStringList{"COMERCIAL", "RURAL", "Ch'cara"}));   // last, until read again
    EXPECT_EQ(items(&reg, "Q2"), (QStringList{"COMERCIAL", "RURAL", "Ch'cara"}));
    EXPECT_EQ(text(&reg, "Q2"), "RURAL");
    EXPECT_EQ(text(&w, "A2"), "");
    EXPECT_TRUE(hasFocus(&w, "A2"));

    // The same text in other letter case: nothing stored, nothing said, the text stays.
    dialogs().clear();
    w.A2->setEditText("rural");   // typed, the box would complete it to the listed "RURAL"
    click(&w, "SSCommand1");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(text(&w, "A2"), "rural");
    EXPECT_EQ(rows("IM1.Mdb", "IM"), 3);

    // Deleting the register's classification: its list is read afresh, the property keeps its text.
    clear(&w, "A2");
    type(&w, "A2", "RURAL");
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8("Exclusão realizada com sucesso.")});
    EXPECT_EQ(items(&w, "A2"), (QStringList{"Ch'cara", "COMERCIAL"}));
    EXPECT_EQ(items(&reg, "Q2"), (QStringList{"Ch'cara", "COMERCIAL"}));
    EXPECT_EQ(text(&reg, "Q2"), "RURAL");
    EXPECT_EQ(select("IMO.Mdb", "SELECT Q2 FROM IMO").front().text("Q2"), "RURAL");

    // An entry that is not there: nothing deleted, nothing said.
    dialogs().clear();
    type(&w, "A2", "RURAL");
    click(&w, "SSCommand5");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(rows("IM1.Mdb", "IM"), 2);

    // The employee boxes list the employees; the editor's lists 5 to 7 leave them alone.
    chooseList(w, "ANGARIADOR");
    type(&w, "A2", "Externo");
    click(&w, "SSCommand1");
    EXPECT_EQ(items(&reg, "Q119"), QStringList{"Bruno"});
    clear(&w, "A2");
    type(&w, "A2", "Externo");
    click(&w, "SSCommand5");
    EXPECT_EQ(items(&reg, "Q119"), QStringList{"Bruno"});
    EXPECT_EQ(rows("IM5.Mdb", "IM", "A1 = 'Externo'"), 0);
}

TEST_F(OptionEditorTest, NoListOrNoEntryIsSaidAndTheEditorStartsEmptyEachTime)
{
    const struct {
        const char* button;
        QString list, entry, message, focus;
    } cases[] = {
        {"SSCommand1", "", "X", QString::fromUtf8("Selecione o tipo de configuração, antes de incluir."), "A1"},
        {"SSCommand5", "", "X", QString::fromUtf8("Selecione o tipo de configuração, antes de apagar."), "A1"},
        {"SSCommand5", "PLACA", "", QString::fromUtf8("Digite a opção, antes de apagar."), "A2"},
    };
    for (const auto& c : cases) {
        auto& w = openEditor();
        if (!c.list.isEmpty()) chooseList(w, c.list);
        if (!c.entry.isEmpty()) type(&w, "A2", c.entry);
        dialogs().clear();
        click(&w, c.button);
        EXPECT_EQ(dialogs().texts(), QStringList{c.message});
        EXPECT_TRUE(hasFocus(&w, c.focus)) << c.button;
        click(&w, "SSCommand8");
        EXPECT_FALSE(forms().isLoaded("CONFIG1"));
    }
    // Without the sale register open, the editor never loads it.
    auto& w = openEditor();
    chooseList(w, "PLACA");
    type(&w, "A2", "   ");                 // blanks are an entry
    click(&w, "SSCommand1");
    EXPECT_EQ(rows("IM8.Mdb", "IM", "A1 = '   '"), 1);
    EXPECT_FALSE(forms().isLoaded("CDIMO"));
    click(&w, "Command1");                 // "&Opção": the sale option's texts
    EXPECT_TRUE(forms().isLoaded("OPCA"));
}

TEST_F(OptionEditorTest, ALockedListIsReportedAndTheEditorStaysOpen)
{
    auto& w = openEditor();
    chooseList(w, "PLACA");
    type(&w, "A2", "Nova");
    platform::db::Database::setBusyTimeout(100);
    auto other = platform::db::Database::open("IM8.Mdb");
    auto held = other.transaction();
    click(&w, "SSCommand1");
    ASSERT_EQ(dialogs().texts().size(), 1);
    EXPECT_TRUE(dialogs().texts().first().startsWith(QString::fromUtf8("Operação não realizada.")));
    EXPECT_TRUE(forms().isLoaded("CONFIG1"));
    EXPECT_EQ(text(&w, "A2"), "Nova");
}
