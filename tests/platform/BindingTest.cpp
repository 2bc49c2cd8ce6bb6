// Field rows, the builder and the binding, driven through a small register window; the action
// guard; the register chrome.
#include "WindowTest.h"

#include "platform/Clock.h"
#include "platform/Money.h"
#include "platform/Texts.h"
#include "platform/db/Record.h"
#include "platform/ui/Binding.h"
#include "platform/ui/FieldRows.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/RegisterChrome.h"

#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <stdexcept>
#include <type_traits>

using namespace platform::ui;
using platform::db::Row;

namespace {

QString today() { return platform::today().toString("dd/MM/yyyy"); }

const FieldRow kRecord[] = {
    FieldRow{"NOME", "NOME:", Kind::text(), {120, 720, 3000}}.required("O campo [Nome], não pode ficar em branco."),
    FieldRow{"TIPO", "TIPO:", Kind::combo({"CASA", "APARTAMENTO"}), {3240, 720, 1800}}.byDefault("CASA").autoComplete(),
    FieldRow{"CEP", "CEP:", Kind::masked("##.###-###"), {5160, 720, 1200}},
    FieldRow{"VALOR", "VALOR:", Kind::amount(), {120, 1440, 1500}}.byDefault("0,00"),
    FieldRow{"DATA", "DATA:", Kind::date(OnInvalid::Today), {1740, 1440, 1200}}.today(),
    FieldRow{"ATE", "ATÉ:", Kind::date(OnInvalid::Blank).blankPrompt(), {3060, 1440, 1200}},
    FieldRow{"VISTO", "VISTO:", Kind::date(OnInvalid::Keep), {4380, 1440, 1200}},
    FieldRow{"NASC", "NASC.:", Kind::date(OnInvalid::Refuse), {5700, 1440, 1200}},
    FieldRow{"CPF", "CPF:", Kind::cpf(), {120, 2160, 600}},
    FieldRow{"CNPJ", "CNPJ:", Kind::cnpj(), {2040, 2160, 2000}},
    FieldRow{"SITE", "SITE:", Kind::text(), {4200, 2160, 2000}}.lowerCase().selecting(false),
    FieldRow{"OBS", "OBSERVAÇÕES:", Kind::note(), {120, 2880, 6000, 900}}.required("Faltam as observações."),
    FieldRow{"EXTRA", "", Kind::text(), {}}.keptHidden().byDefault("oculto"),
};

// A register as the real ones are built: chrome, field rows on the record tab, a list tab.
class REGTESTE : public Form {
    Q_OBJECT
public:
    REGTESTE() : Form("REGTESTE", "Registro de teste")
    {
        chrome = buildChrome(*this, {
            .client = {8000, 6000},
            .commands = {{"Command1", "mnuGrava", "Grava", QIcon(), "Grava", [this] { grava(); }}},
            .buttons = {0, 0, 600, 600, 600, QSize(20, 20)},
            .tabs = {"Cadastro", "Pesquisa"},
            .tabsPlace = {120, 720, 7700, 5000},
            .list = ListSpec{"Grid1", 1, {60, 420, 7000, 4000}, {{"Código", "C", 900}, {"Nome", "N", 3000}, {"Obs", "O", 3000}}},
        });
        record.build(*this, chrome.pages[0], kRecord, RegisterChrome::fieldStyle());
    }
    void grava()
    {
        guard([this] {
            if (const auto missing = record.firstMissing()) return missing->say();
            ++saves;
        });
    }
    RegisterChrome chrome;
    Binding record;
    int saves = 0;
};

class BindingTest : public WindowTest {
protected:
    REGTESTE& open()
    {
        auto& w = forms().show<REGTESTE>();
        w.record.clear();
        settle();
        return w;
    }
    static void paste(QWidget* w, const QString& name, const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        focus(w, name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        settle();
    }
    static void clickAt(QWidget* field, int x)
    {
        QWidget* target = field;
        if (auto* cb = qobject_cast<QComboBox*>(field)) target = cb->lineEdit();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
        settle();
    }
};

} // namespace

TEST_F(BindingTest, LoadValuesAndClearGoThroughEachKind)
{
    auto& w = open();
    EXPECT_EQ(w.record.values().text("TIPO"), "CASA");
    EXPECT_EQ(w.record.values().text("DATA"), today());
    EXPECT_EQ(w.record.values().text("EXTRA"), "oculto");

    const Row stored({"NOME", "TIPO", "CEP", "VALOR", "DATA", "ATE", "CPF", "CNPJ", "OBS", "EXTRA"},
                     {QString("Rua Jardim O'Neil da Silva Sauro Filho, 1234, apto 56"), QString("OUTRO TIPO"),
                      QString("80010-100"), QString("1234,5"), QString("1/3/2024"), std::nullopt, QString("11144477735"),
                      QString("11222333/0001-81"), QString("linha 1\nlinha 2"), QString("guardado")});
    w.record.load(stored);
    const Row v = w.record.values();
    EXPECT_EQ(v.text("NOME"), stored.text("NOME"));
    EXPECT_EQ(v.text("TIPO"), "OUTRO TIPO");
    EXPECT_EQ(v.text("CEP"), "80010100") << "a masked box yields its digits";
    EXPECT_EQ(v.text("VALOR"), "1234,5");
    EXPECT_EQ(v.text("DATA"), "01/03/2024") << "a date is stored dd/mm/yyyy";
    EXPECT_EQ(v.text("ATE"), "") << "NULL shows empty";
    EXPECT_EQ(v.text("CPF"), "11144477735");
    EXPECT_EQ(v.text("CNPJ"), "11222333/0001-81");
    EXPECT_EQ(v.text("OBS"), "linha 1\nlinha 2");
    EXPECT_EQ(v.text("EXTRA"), "guardado");
    // A text wider than its box shows its start, not its end.
    EXPECT_EQ(w.record.field<QLineEdit>("NOME")->cursorPosition(), 0);

    // A stored text the mask cannot show leaves the field as it was.
    w.record.load(Row({"CEP", "CPF"}, {QString("Curitiba"), QString("111.444.777-35 e outro")}));
    EXPECT_EQ(w.record.value("CEP"), "80010100");
    EXPECT_EQ(w.record.value("CPF"), "11144477735");

    w.record.clear();
    EXPECT_EQ(w.record.value("NOME"), "");
    EXPECT_EQ(w.record.value("VALOR"), "0,00");
    EXPECT_EQ(w.record.value("DATA"), today());
    EXPECT_EQ(w.record.value("EXTRA"), "oculto");
}

// A field row's place takes each measure by its own type: a top given for a left, a width
// for a top, or a bare number, does not compile.
static_assert(std::is_constructible_v<rows::At, rows::X, rows::Y, rows::W>);
static_assert(!std::is_constructible_v<rows::At, rows::Y, rows::X, rows::W>);
static_assert(!std::is_constructible_v<rows::At, rows::X, rows::W, rows::Y>);
static_assert(!std::is_constructible_v<rows::At, int, int, int>);
static_assert(!std::is_convertible_v<int, rows::X> && !std::is_convertible_v<rows::X, rows::Y>);

TEST_F(BindingTest, AColumnNoRowDeclaresIsRefusedNotReadAsAnEmptyField)
{
    auto& w = open();
    EXPECT_EQ(w.record.value("nome"), "") << "a declared column in any case is no slip";
    EXPECT_THROW(w.record.value("NOMEE"), std::logic_error);
    EXPECT_THROW(w.record.setValue("NOMEE", "x"), std::logic_error);
    EXPECT_EQ(w.record.values().text("NOME"), "");
}

TEST_F(BindingTest, TheFirstMissingRequiredFieldIsNamedAndTakesTheFocusOnItsTab)
{
    auto& w = open();
    w.chrome.tabs->setCurrentIndex(1);
    click(&w, "Command1");
    EXPECT_EQ(dialogs().texts(), QStringList{"O campo [Nome], não pode ficar em branco."});
    EXPECT_EQ(w.chrome.tabs->currentIndex(), 0);
    EXPECT_TRUE(hasFocus(&w, "NOME"));
    dialogs().clear();
    type(&w, "NOME", "Ana");
    trigger(&w, "mnuGrava");
    EXPECT_EQ(dialogs().texts(), QStringList{"Faltam as observações."});
    EXPECT_TRUE(hasFocus(&w, "OBS"));
    type(&w, "OBS", "ok");
    click(&w, "Command1");
    EXPECT_EQ(w.saves, 1);
}

// The faults: a wrong tax number was emptied without a word (and, when incomplete, the focus
// moved on), so a close that wrote every box stored the empty number over the good one. A check
// that refuses a value says why, names the box, and keeps the text and the focus.
TEST_F(BindingTest, LeavingADateOrTaxNumberAppliesItsKindsRule)
{
    // An invalid date becomes today where the kind says so: the day is pinned.
    const QDate runDay = platform::today();
    platform::setToday(QDate(2031, 3, 15));
    auto& w = open();
    const QString incomplete = "Número incompleto. Digite todos os algarismos, ou apague o número.";
    const QString wrong = "Número inválido: os dígitos verificadores não conferem.";
    const struct {
        const char* field;
        QString typed;
        QString kept;
        QString said = {};   // a refusal: the text stays and the box keeps the focus
    } cases[] = {
        {"DATA", "31022024", "15/03/2031"},
        {"DATA", "", "15/03/2031"},
        {"DATA", "29022024", "29/02/2024"},
        {"ATE", "3102", ""},
        {"ATE", "01122024", "01/12/2024"},
        {"VISTO", "3102", "00/00/3102"},
        {"NASC", "", ""},   // a stored date with no default stays empty
        {"NASC", "31022024", "31/02/2024", "NASC.: Data inválida. Digite a data como dd/mm/aaaa."},
        {"NASC", "0112", "00/00/0112", "NASC.: Data inválida. Digite a data como dd/mm/aaaa."},
        {"NASC", "01122024", "01/12/2024"},
        {"CPF", "111444", "111444", "CPF: " + incomplete},
        {"CPF", "11144477735", "11144477735"},
        {"CPF", "11144477736", "11144477736", "CPF: " + wrong},
        {"CNPJ", "11222333000181", "11222333/0001-81"},
        {"CNPJ", "11222333000182", "11222333/0001-82", "CNPJ: " + wrong},
        {"CNPJ", "1122", "1122/-", "CNPJ: " + incomplete},
        {"CNPJ", "", ""},
    };
    for (const auto& c : cases) {
        clear(&w, c.field);
        dialogs().clear();
        type(&w, c.field, c.typed);
        focus(&w, "NOME");
        const std::string what = std::string(c.field) + " " + c.typed.toStdString();
        EXPECT_EQ(w.record.value(c.field), c.kept) << what;
        EXPECT_EQ(hasFocus(&w, c.field), !c.said.isEmpty()) << what;
        EXPECT_EQ(dialogs().texts(), c.said.isEmpty() ? QStringList{} : QStringList{c.said}) << what;
    }
    // The save (from its menu, the focus staying in the box) refuses what the box refused, and
    // says it once.
    w.record.setValue("NOME", "Ana");
    w.record.setValue("OBS", "nota");
    clear(&w, "CPF");
    type(&w, "CPF", "11144477736");
    dialogs().clear();
    trigger(&w, "mnuGrava");
    EXPECT_EQ(dialogs().texts(), QStringList{"CPF: " + wrong});
    EXPECT_EQ(w.saves, 0);
    EXPECT_TRUE(hasFocus(&w, "CPF"));
    platform::setToday(runDay);
}

// The fault: a wrong CPF left by a click on another tab was emptied, but the focus did not come
// back: the next typing landed elsewhere. However the focus was moved away, it comes back.
TEST_F(BindingTest, ARefusedValueGetsTheFocusBackWhateverMovedItAway)
{
    auto& w = open();
    // The record otherwise complete: "Grava" itself sends the focus nowhere.
    w.record.setValue("NOME", "Ana");
    w.record.setValue("OBS", "nota");
    QTabBar* strip = w.chrome.tabs->tabBar();
    const std::vector<std::pair<QString, std::function<void()>>> ways = {
        {"Tab", [&] { key(&w, "", Qt::Key_Tab); }},
        {"a click on a box", [&] { QTest::mouseClick(control(&w, "NOME"), Qt::LeftButton, {}, QPoint(4, 4)); }},
        {"a click on a tab", [&] { QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(1).center()); }},
        {"a click on a button", [&] { click(&w, "Command1"); }},
    };
    for (const auto& [way, move] : ways) {
        w.chrome.tabs->setCurrentIndex(0);
        clear(&w, "CPF");
        type(&w, "CPF", "11144477736");
        move();
        settle();
        EXPECT_EQ(w.record.value("CPF"), "11144477736") << way.toStdString();
        EXPECT_EQ(w.chrome.tabs->currentIndex(), 0) << way.toStdString();
        EXPECT_TRUE(hasFocus(&w, "CPF")) << way.toStdString();
    }
    EXPECT_EQ(w.saves, 0);
}

// The fault: a tab or line break pasted into a one-line field was stored, then spilled into the
// next columns of a list built as tab-joined text.
TEST_F(BindingTest, OneLineFieldsTakeNoControlCharactersTypedOrPasted)
{
    auto& w = open();
    paste(&w, "NOME", "Ana\tSilva\r\nCentro");
    EXPECT_EQ(w.record.value("NOME"), "Ana Silva  Centro");
    clear(&w, "TIPO");
    paste(&w, "TIPO", "SALA\tCOMERCIAL");
    EXPECT_EQ(w.record.value("TIPO"), "SALA COMERCIAL");
    paste(&w, "SITE", "WWW.Imobiliaria.COM.BR\n");
    EXPECT_EQ(w.record.value("SITE"), "www.imobiliaria.com.br ") << "small letters for pasted text too";
    paste(&w, "OBS", "linha 1\nlinha 2");
    EXPECT_EQ(w.record.value("OBS"), "linha 1\nlinha 2") << "a note keeps its line breaks";

    // A list filled from rows puts each value in its own cell, whatever it holds.
    w.chrome.listRows->setRows({Row({"C", "N", "O"}, {QString("0001"), QString("Ana\tSilva"), QString("x")})});
    EXPECT_EQ(listed(&w), (QList<QStringList>{{"0001", "Ana\tSilva", "x"}}));
}

// The fault: Tab in a note box typed a tab character, which was saved.
TEST_F(BindingTest, TabLeavesANoteBox)
{
    auto& w = open();
    type(&w, "OBS", "nota");
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(w.record.value("OBS"), "nota");
    EXPECT_FALSE(hasFocus(&w, "OBS"));
}

TEST_F(BindingTest, SelectionOnEntryFollowsTheFieldsRuleByKeyboardAndByMouse)
{
    auto& w = open();
    w.record.setValue("NOME", "Maria");
    w.record.setValue("SITE", "www.site.com");
    auto* nome = w.record.field<QLineEdit>("NOME");
    auto* site = w.record.field<QLineEdit>("SITE");

    // By Tab: the name (the window's rule) is selected; the site (its own rule) is not.
    focus(&w, "CNPJ");
    key(&w, "", Qt::Key_Tab);
    ASSERT_TRUE(hasFocus(&w, "SITE"));
    EXPECT_EQ(site->selectedText(), "");
    EXPECT_EQ(site->cursorPosition(), 0) << "the caret stays where the load left it";
    focus(&w, "CEP");
    key(&w, "", Qt::Key_Backtab);
    key(&w, "", Qt::Key_Backtab);
    ASSERT_TRUE(hasFocus(&w, "NOME"));
    EXPECT_EQ(nome->selectedText(), "Maria");

    // By mouse: a click into the name leaves it selected, so typing replaces it.
    focus(&w, "CEP");
    clickAt(nome, 10);
    ASSERT_TRUE(hasFocus(&w, "NOME"));
    EXPECT_EQ(nome->selectedText(), "Maria");
    QTest::keyClicks(nome, "Jo");
    EXPECT_EQ(nome->text(), "Jo");
    // A second click inside the field places the caret as usual.
    clickAt(nome, 3);
    EXPECT_EQ(nome->selectedText(), "");
}

// The fault: a click into an empty date box put the caret where the mouse fell, so 01032024
// became 0/10/3202 and was then dropped.
TEST_F(BindingTest, AClickIntoAnEmptyMaskedBoxStartsTypingAtTheFirstEmptyPlace)
{
    auto& w = open();
    auto* ate = w.record.field<MaskedField>("ATE");
    focus(&w, "NOME");
    clickAt(ate, ate->width() - 8);
    QTest::keyClicks(ate, "01032024");
    EXPECT_EQ(w.record.value("ATE"), "01/03/2024");
    // A box as wide as its mask, whatever width its row gives it.
    auto* cpf = w.record.field<MaskedField>("CPF");
    EXPECT_GE(cpf->width(), cpf->fontMetrics().horizontalAdvance("000.000.000-00"));
    // Labels show whole.
    auto* caption = w.record.caption("OBS");
    EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text()));
}

// The fault: the key filter turned each "." into ",", so "1.500" was stored as 1,50; Ctrl+V was
// dropped, so a pasted amount left 0,00; and a text that was no amount was saved all the same.
TEST_F(BindingTest, AnAmountBoxTakesAmountsTypedOrPastedOneWayAndSavingRefusesTheRest)
{
    auto& w = open();
    type(&w, "NOME", "Ana");
    type(&w, "OBS", "ok");
    auto* box = w.record.field<AmountBox>("VALOR");
    const QString refused = "VALOR: Valor inválido. Digite o valor como 1.234,56.";
    // stored: the text saved (nullptr: the save is refused); typed letters never reach the box.
    // shown: what the box shows of a saved amount once left.
    const struct { QString text; const char* typedStored; const char* pastedStored; const char* shown; } cases[] = {
        {"1.500,00", "1.500,00", "1.500,00", "1.500,00"}, {"1.500", "1.500,00", "1.500,00", "1.500,00"},
        {"1500,5", "1500,5", "1500,5", "1.500,50"},       {"12.5", "12,50", "12,50", "12,50"},
        {"0,99", "0,99", "0,99", "0,99"},                 {"1.234.567,89", "1.234.567,89", "1.234.567,89", "1.234.567,89"},
        {"abc", "0,00", nullptr, "0,00"},                 {"12,3415", nullptr, nullptr, nullptr},
        {"-50", nullptr, nullptr, nullptr},               {" 1.234,56 ", "1.234,56", "1.234,56", "1.234,56"},
    };
    for (const auto& c : cases) {
        for (const bool pasted : {false, true}) {
            const std::string what = (pasted ? "pasted " : "typed ") + c.text.toStdString();
            const char* stored = pasted ? c.pastedStored : c.typedStored;
            dialogs().clear();
            clear(&w, "VALOR");
            if (pasted) paste(&w, "VALOR", c.text);
            else type(&w, "VALOR", c.text);
            focus(&w, "NOME");
            const int before = w.saves;
            const QString kept = box->text();
            click(&w, "Command1");
            if (!stored) {
                EXPECT_EQ(dialogs().texts(), QStringList{refused}) << what;
                EXPECT_EQ(w.saves, before) << what;
                EXPECT_EQ(box->text(), kept) << what << ": what was typed stays";
                EXPECT_TRUE(hasFocus(&w, "VALOR")) << what;
                continue;
            }
            EXPECT_EQ(dialogs().texts(), QStringList{}) << what;
            EXPECT_EQ(w.saves, before + 1) << what;
            EXPECT_EQ(w.record.value("VALOR"), QString::fromUtf8(stored)) << what;
            focus(&w, "NOME");
            EXPECT_EQ(box->shownText(), QString::fromUtf8(c.shown)) << what;
        }
    }
}

// The fault: Ctrl+A reached the amount key filter as a control character and was dropped, so
// after a click into a filled amount typing appended to it ("12,34" + "15000" was saved).
TEST_F(BindingTest, CtrlASelectsTheWholeTextInEveryBox)
{
    auto& w = open();
    w.record.load(Row({"NOME", "TIPO", "CEP", "VALOR", "SITE", "OBS"},
                      {QString("Maria"), QString("CASA"), QString("80010100"), QString("12,34"), QString("www.a.com"),
                       QString("uma nota")}));
    for (const char* name : {"NOME", "TIPO", "CEP", "VALOR", "SITE", "OBS"}) {
        focus(&w, name);
        QWidget* c = QApplication::focusWidget();
        if (auto* cb = qobject_cast<QComboBox*>(c)) c = cb->lineEdit();
        if (auto* le = qobject_cast<QLineEdit*>(c)) le->end(false);
        if (auto* pe = qobject_cast<QPlainTextEdit*>(c)) pe->moveCursor(QTextCursor::End);
        QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
        settle();
        if (auto* le = qobject_cast<QLineEdit*>(c)) {
            EXPECT_EQ(le->selectedText(), le->text()) << name;
        }
        if (auto* pe = qobject_cast<QPlainTextEdit*>(c)) {
            EXPECT_EQ(pe->textCursor().selectedText(), pe->toPlainText()) << name;
        }
    }
    // A click into the filled amount box, whose rule selects on entry, selects it too.
    focus(&w, "NOME");
    auto* valor = w.record.field<QLineEdit>("VALOR");
    clickAt(valor, 5);
    ASSERT_TRUE(hasFocus(&w, "VALOR"));
    EXPECT_EQ(valor->selectedText(), "12,34");
    // Typed over the selection, the amount replaces the old one; a comma is taken although
    // the text it replaces had one.
    focus(&w, "VALOR");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), ",5");
    EXPECT_EQ(w.record.value("VALOR"), ",5");
}

TEST_F(BindingTest, AGuardedActionShowsOneMessageRestoresThePointerAndKeepsTheFields)
{
    auto& w = open();
    type(&w, "NOME", "digitado");
    bool busyDuring = false;
    int steps = 0;
    const bool ok = guard([&] {
        busyDuring = Pointer::isBusy();
        for (int i = 0; i < 3; ++i)
            guard([&] {
                ++steps;
                throw platform::db::DbError(platform::db::DbError::Locked, "x", "SALA.Mdb");
            });
    });
    EXPECT_TRUE(ok) << "the action went on past its failed steps";
    EXPECT_TRUE(busyDuring);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(dialogs().texts(),
              QStringList{"Operação não realizada.\nO arquivo SALA.Mdb está em uso por outra cópia do programa."});
    EXPECT_FALSE(Pointer::isBusy());
    EXPECT_EQ(w.record.value("NOME"), "digitado");

    // The next action reports again; a refusal shows its own text.
    dialogs().clear();
    EXPECT_FALSE(guard([] { throw platform::db::Refused(platform::texts::notFound); }));
    EXPECT_EQ(dialogs().texts(), QStringList{"Registro não encontrado."});

    // A window with its own failure notice words it, with its icon.
    dialogs().clear();
    const FailureNotice own{[](const platform::db::DbError& e) { return "(" + e.reason() + ")"; }, Icon::Critical};
    EXPECT_FALSE(guard([] { throw platform::db::DbError(platform::db::DbError::Missing, "x", "L2.Mdb"); }, own));
    EXPECT_EQ(dialogs().texts(), QStringList{"(O arquivo L2.Mdb não foi encontrado.)"});
    EXPECT_EQ(dialogs().icons(), QList<Icon>{Icon::Critical});
}

#include "BindingTest.moc"
#include <QApplication>
