// The call log's option lists: contact types included and deleted, "LIGAÇÃO PARA" deleted,
// the call log window's lists kept in step.
#include "CallsFixture.h"

#include "calls/ConfLiga.h"
#include "calls/LIGA.h"
#include "platform/ui/Fields.h"

using namespace calls;
using platform::ui::ComboField;
using platform::ui::Icon;

namespace {

// The window under test is opened from the call log, so the log stays open behind it and its own
// lists can be checked after each change.
class ConfLigaTest : public CallsTest {
protected:
    // Goes through the log's button, which also sets log_; tests that read log_ must call this
    // first.
    ConfLiga& open() { return openFromLog<ConfLiga>("Command1"); }
    static QStringList items(QWidget* w, const QString& name)
    {
        // The cast is unchecked, so the name must belong to a ComboField.
        return static_cast<ComboField*>(control(w, name))->items();
    }
};

} // namespace

TEST_F(ConfLigaTest, OpensOnTipoWithAnEmptyListFilledOnceTheSelectorIsLeft)
{
    auto& w = open();
    EXPECT_EQ(w.windowTitle(), "Configura Ligações");
    EXPECT_EQ(text(&w, "A1"), "TIPO");
    EXPECT_TRUE(items(&w, "A2").isEmpty());
    focus(&w, "A2");
    EXPECT_EQ(items(&w, "A2"), listEntries(kTypesFile));
    // Any other list name leaves it empty.
    focus(&w, "A1");
    // Setting the text does not move the focus; the list changes only when the focus then leaves
    // A1.
    static_cast<ComboField*>(control(&w, "A1"))->setEditText("OUTRA");
    focus(&w, "A2");
    EXPECT_TRUE(items(&w, "A2").isEmpty());
}

TEST_F(ConfLigaTest, IncludingATypeOnceAddsItToBothListsTwiceIsRefused)
{
    auto& w = open();
    // Counted first because the list does not start empty; the last check expects before + 1, one
    // row for the two attempts.
    const int before = int(listEntries(kTypesFile).size());
    type(&w, "A2", "Visita técnica");
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Inclusão realizada com suceso."});
    EXPECT_EQ(dialogs().titles(), QStringList{"Configura"});
    EXPECT_EQ(dialogs().icons(), QList<Icon>{Icon::Information});
    EXPECT_EQ(items(&w, "A2").last(), "Visita técnica");
    EXPECT_EQ(items(log_, "L7").last(), "Visita técnica");
    EXPECT_TRUE(text(&w, "A2").isEmpty());
    EXPECT_TRUE(hasFocus(&w, "A2"));

    // Typed again in other letters (past the completion from the list): refused.
    dialogs().clear();
    static_cast<ComboField*>(control(&w, "A2"))->setEditText("VISITA TÉCNICA");
    click(&w, "SSCommand1");
    // The match is exact, tab and line break included. The two spellings differ in É and é too, so
    // the comparison must ignore case in accented letters as well.
    EXPECT_EQ(dialogs().texts(), QStringList{"Este registro já existe.\t\nVerifique."});
    EXPECT_EQ(dialogs().titles(), QStringList{"Configuração - Ligações"});
    EXPECT_EQ(text(&w, "A2"), "VISITA TÉCNICA");
    EXPECT_EQ(listEntries(kTypesFile).size(), before + 1);
}

TEST_F(ConfLigaTest, CommandsCheckTheSelectorAndTheEntryFirst)
{
    // Each row gives the text for A1, the entry for A2, the button, the expected message and the
    // box left with the focus. A null message means that no dialog may appear.
    const struct { const char* list; const char* entry; const char* command; const char* message; const char* focus; }
    cases[] = {
        {"", "X", "SSCommand1", "Selecione o tipo de configuração, antes de incluir.", "A1"},
        {"TIPO", "", "SSCommand1", "Digite a nova opção, antes de incluir.", "A2"},
        {"", "X", "SSCommand5", "Selecione o tipo de configuração antes de apagar.", "A1"},
        {"TIPO", "", "SSCommand5", "Digite a opção, antes de apagar.", "A2"},
        {"LIGAÇÃO PARA", "Nova", "SSCommand1", nullptr, nullptr},   // included nowhere
        {"OUTRA", "VENDA", "SSCommand5", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        auto& w = open();
        const int types = int(listEntries(kTypesFile).size());
        auto* selector = static_cast<ComboField*>(control(&w, "A1"));
        selector->setEditText(QString::fromUtf8(c.list));
        // The selector must be left before the entry is typed, since leaving it empties A2.
        focus(&w, "A2");
        if (*c.entry) type(&w, "A2", QString::fromUtf8(c.entry));
        dialogs().clear();
        click(&w, c.command);
        if (c.message) {
            EXPECT_EQ(dialogs().texts(), QStringList{QString::fromUtf8(c.message)}) << c.command << c.list;
            EXPECT_TRUE(hasFocus(&w, c.focus)) << c.message;
        } else {
            EXPECT_TRUE(dialogs().texts().isEmpty()) << c.list;
        }
        // Neither refused nor ignored commands may touch the types. In the last row VENDA is a
        // stored type, yet it survives because OUTRA names no list.
        EXPECT_EQ(listEntries(kTypesFile).size(), types);
        w.close();
        log_->close();
    }
    EXPECT_FALSE(listEntries(kCallForFile).contains("Nova"));
}

TEST_F(ConfLigaTest, ACommandClickedFromTheSelectorFindsTheEntryEmptied)
{
    auto& w = open();
    focus(&w, "A2");
    type(&w, "A2", "Algo");
    focus(&w, "A1");
    // The click takes the focus from A1, whose leave empties A2 before the command runs. "Algo" is
    // gone by then, so the command reports a missing entry.
    click(&w, "SSCommand1");
    EXPECT_EQ(dialogs().texts(), QStringList{"Digite a nova opção, antes de incluir."});
}

TEST_F(ConfLigaTest, DeletingATypeRebuildsBothListsInOrder)
{
    auto& w = open();
    // Text that is in no list, to show that rebuilding the log's combo keeps what its box holds.
    log_->L7->setEditText("escolhido");
    focus(&w, "A2");
    type(&w, "A2", "Zeta");
    click(&w, "SSCommand1");
    // Lower case on purpose: the stored VENDA must still be found.
    type(&w, "A2", "venda");
    dialogs().clear();
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{"Exclusão realizada com sucesso."});
    EXPECT_FALSE(listEntries(kTypesFile).contains("VENDA"));
    EXPECT_EQ(items(&w, "A2"), listEntries(kTypesFile));
    EXPECT_EQ(items(log_, "L7"), listEntries(kTypesFile));
    // Zeta was added last and stays last, so the rebuild keeps the stored order.
    EXPECT_EQ(items(&w, "A2").last(), "Zeta");
    EXPECT_EQ(log_->L7->currentText(), "escolhido");
    EXPECT_TRUE(text(&w, "A2").isEmpty());

    // An entry that is not stored: nothing at all.
    dialogs().clear();
    type(&w, "A2", "Não existe");
    click(&w, "SSCommand5");
    EXPECT_TRUE(dialogs().texts().isEmpty());
    EXPECT_EQ(text(&w, "A2"), "Não existe");
}

TEST_F(ConfLigaTest, DeletingACallForEntryPutsThatListInTheCallLogsEmployeeField)
{
    // One employee, so that the log's L6 starts with a name ahead of the stored entries.
    exec("SALA.Mdb", "INSERT INTO SALA (X1, X2) VALUES ('0001', 'Ana')");
    auto& w = open();
    const QStringList before = listEntries(kCallForFile);
    // With two entries or more, the list is not empty once the first is deleted.
    ASSERT_GE(before.size(), 2);
    ASSERT_EQ(items(log_, "L6"), QStringList{"Ana"} + before);
    static_cast<ComboField*>(control(&w, "A1"))->setEditText("LIGAÇÃO PARA");
    focus(&w, "A2");
    type(&w, "A2", before.front().toLower());
    click(&w, "SSCommand5");
    EXPECT_EQ(dialogs().texts(), QStringList{"Exclusão realizada com sucesso."});
    // Ana is gone as well: after the deletion L6 holds the remaining entries alone, without the
    // employees.
    EXPECT_EQ(items(log_, "L6"), before.mid(1));
    EXPECT_EQ(items(&w, "A2"), before.mid(1));
    // The types are a separate list and keep their starting count.
    EXPECT_EQ(listEntries(kTypesFile).size(), 9);
}
