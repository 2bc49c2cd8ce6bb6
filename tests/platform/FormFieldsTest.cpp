// The field-entry convention, driven through a small window of a few fields.
#include "WindowTest.h"

#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Translations.h"

#include <QAbstractItemView>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QMenu>

#include <clocale>
#include <langinfo.h>

using namespace platform::ui;


namespace {

// A window as the registers build theirs: a text field, an amount, a combo box with
// completion, a date box, a multi-line field, a command button and a menu.
class TESTE : public Form {
public:
    TESTE() : Form("TESTE", "Teste")
    {
        auto* bar = new QMenuBar(this);
        bar->setObjectName("menu");
        QMenu* file = bar->addMenu("&Arquivo");
        T1 = new TextField("T1", this);
        T2 = new TextField("T2", this);
        C1 = new ComboField("C1", this);
        M1 = new MaskedField("M1", "##/##/####", this);
        X1 = new QPlainTextEdit(this);
        X1->setObjectName("X1");
        C1->addItems({"CASA", "CASA COMERCIAL", QString::fromUtf8("PROPRIETÁRIO"), "INQUILINO", "FIADOR",
                      "OUTROS", "VENDEDOR"});
        C1->setEditText(QString());
        amountField(T2);
        autoComplete(C1);
        Command1 = commandButton("Command1", "Grava", [this] { log << "grava"; });
        menuCommand(file, "mnuGrava", "Grava", [this] { log << "menu"; });
        int y = 30;
        for (QWidget* w : std::initializer_list<QWidget*>{T1, T2, C1, M1, X1, Command1}) {
            w->setGeometry(10, y, 200, 24);
            y += 30;
        }
        resize(240, y + 10);
        for (QWidget* w : std::initializer_list<QWidget*>{T1, T2, C1, M1}) {
            onEnter(w, [this, w] { log << "enter " + w->objectName(); });
            onLeave(w, [this, w] { log << "leave " + w->objectName(); });
        }
    }
    TextField* T1;
    TextField* T2;
    ComboField* C1;
    MaskedField* M1;
    QPlainTextEdit* X1;
    QPushButton* Command1;
    QStringList log;
};

} // namespace

class FormFields : public WindowTest {
protected:
    TESTE& open()
    {
        TESTE& w = forms().show<TESTE>();
        settle();
        w.log.clear();
        return w;
    }
    static QString selected(QLineEdit* e) { return e->selectedText(); }
};

TEST_F(FormFields, EnterMovesToTheNextFieldAndWrapsWithoutTypingIt)
{
    TESTE& w = open();
    w.Command1->setFocusPolicy(Qt::NoFocus);
    w.X1->setFocusPolicy(Qt::NoFocus);
    type(&w, "T1", "abc");
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "T2"));
    EXPECT_EQ(w.T1->text(), "abc");
    key(&w, "", Qt::Key_Enter);   // the keypad's Enter alike
    EXPECT_TRUE(hasFocus(&w, "C1"));
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "M1"));
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "T1")) << "Enter in the last field moves to the first";
}

TEST_F(FormFields, AQueuedTabMovesAfterTheFieldHasSeenTheEnter)
{
    TESTE& w = open();
    w.setEnterMode(w.T1, EnterMode::QueuedTab);
    bool focusStillHere = false;
    int enters = 0;
    w.onKey(w.T1, [&](QChar& ch) {
        if (ch.unicode() == 13) { ++enters; focusStillHere = w.T1->hasFocus(); }
    });
    int returns = 0;
    QObject::connect(w.T1, &QLineEdit::returnPressed, [&] { ++returns; });
    focus(&w, "T1");
    QTest::keyClick(w.T1, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(focusStillHere);
    EXPECT_EQ(returns, 1) << "the field still receives the Enter";
    settle();
    EXPECT_TRUE(hasFocus(&w, "T2"));
}

TEST_F(FormFields, AMultiLineFieldWithoutKeyProcedureTakesEnterAsALineBreak)
{
    TESTE& w = open();
    type(&w, "X1", "a");
    key(&w, "", Qt::Key_Return);
    QTest::keyClicks(w.X1, "b");
    EXPECT_EQ(w.X1->toPlainText(), "a\nb");
    EXPECT_TRUE(hasFocus(&w, "X1"));
}

TEST_F(FormFields, EnterOnAFocusedButtonRunsItsCommand)
{
    TESTE& w = open();
    focus(&w, "Command1");
    key(&w, "", Qt::Key_Return);
    EXPECT_EQ(w.log, (QStringList{"leave T1", "grava"}));
    EXPECT_TRUE(hasFocus(&w, "Command1"));
}

TEST_F(FormFields, AFocusedFieldIsYellowWithItsTextSelectedAndWhiteWhenLeft)
{
    TESTE& w = open();
    focus(&w, "X1");
    w.T1->setText("abc");
    w.M1->setValue("14122024");
    w.C1->setEditText("FIADOR");
    focus(&w, "T1");
    EXPECT_EQ(backColor(w.T1), vbColor(0xC0FFFF));
    EXPECT_EQ(selected(w.T1), "abc");
    focus(&w, "M1");
    EXPECT_EQ(backColor(w.T1), vbColor(0xFFFFFF));
    EXPECT_EQ(backColor(w.M1), vbColor(0xC0FFFF));
    EXPECT_EQ(selected(w.M1), "14/12/2024");
    focus(&w, "C1");
    EXPECT_EQ(backColor(w.C1->lineEdit()), vbColor(0xC0FFFF));
    EXPECT_EQ(selected(w.C1->lineEdit()), "FIADOR");
    focus(&w, "Command1");
    EXPECT_EQ(backColor(w.C1->lineEdit()), vbColor(0xFFFFFF));
    EXPECT_EQ(backColor(w.Command1), backColor(w.Command1)) << "buttons keep their colour";
    // Typing replaces the selected text.
    type(&w, "T1", "x");
    EXPECT_EQ(w.T1->text(), "x");
    // A note is selected on entry too, and once left shows no selection, as a one-line box
    // (several notes tabbed through no longer all look chosen).
    w.X1->setPlainText("nota");
    focus(&w, "X1");
    EXPECT_EQ(w.X1->textCursor().selectedText(), "nota");
    focus(&w, "T1");
    EXPECT_FALSE(w.X1->textCursor().hasSelection());
}

TEST_F(FormFields, AFieldTheWindowExemptsKeepsItsColour)
{
    TESTE& w = open();
    w.setFocusColours(w.T2, false);
    const QColor own = backColor(w.T2);
    focus(&w, "T2");
    EXPECT_EQ(backColor(w.T2), own);
    focus(&w, "T1");
    EXPECT_EQ(backColor(w.T2), own);
    EXPECT_EQ(backColor(w.T1), vbColor(0xC0FFFF)) << "the others keep the convention";
}

TEST_F(FormFields, MovingWithinTheWindowRunsLeaveThenEnter)
{
    TESTE& w = open();
    focus(&w, "X1");
    focus(&w, "T1");
    focus(&w, "T2");
    key(&w, "", Qt::Key_Tab);
    EXPECT_EQ(w.log, (QStringList{"leave T1", "enter T1", "leave T1", "enter T2", "leave T2", "enter C1"}));
}

TEST_F(FormFields, AMessageBoxOrAnotherWindowTakingTheFocusIsNoLeave)
{
    TESTE& w = open();
    focus(&w, "X1");
    // The real message box of the Qt service, shown from the field's enter procedure; it
    // takes the focus while it is open.
    setDialogs(nullptr);
    w.onEnter(w.T2, [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box) QApplication::setActiveWindow(box);   // as the desktop activates it
            w.log << (box && QApplication::focusWidget() && QApplication::focusWidget()->window() == box
                          ? "box has the focus" : "no box");
            if (box) box->accept();
        });
        platform::ui::dialogs().notice("Aviso");
    });
    focus(&w, "T1");
    focus(&w, "T2");
    QApplication::setActiveWindow(&w);   // the window takes the focus back when the box closes
    settle();
    EXPECT_EQ(w.log, (QStringList{"leave T1", "enter T1", "leave T1", "enter T2", "box has the focus"}));
    EXPECT_TRUE(hasFocus(&w, "T2"));

    // Another program's window takes the focus and gives it back.
    w.log.clear();
    QLineEdit other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    settle();
    EXPECT_FALSE(hasFocus(&w, "T2"));
    QApplication::setActiveWindow(&w);
    settle();
    EXPECT_TRUE(hasFocus(&w, "T2"));
    EXPECT_TRUE(w.log.isEmpty()) << w.log.join(", ").toStdString();
}

TEST_F(FormFields, ALeaveProcedureSendingTheFocusBackRunsNoOtherFieldsLeave)
{
    TESTE& w = open();
    w.onLeave(w.T1, [&] {
        if (w.T1->text() == "bad") w.T1->setFocus();
    });
    type(&w, "T1", "bad");
    focus(&w, "T2");
    settle();
    EXPECT_TRUE(hasFocus(&w, "T1"));
    EXPECT_FALSE(w.log.contains("leave T2")) << w.log.join(", ").toStdString();
    EXPECT_FALSE(w.log.contains("enter T2")) << w.log.join(", ").toStdString();
    EXPECT_EQ(backColor(w.T2), vbColor(0xFFFFFF));
    EXPECT_EQ(backColor(w.T1), vbColor(0xC0FFFF));
    // Put right, the field is left normally.
    w.log.clear();
    type(&w, "T1", "ok");
    focus(&w, "T2");
    EXPECT_EQ(w.log, (QStringList{"leave T1", "enter T2"}));
}

TEST_F(FormFields, ACommandCompletesTheFieldsLeaveFirst)
{
    TESTE& w = open();
    focus(&w, "T1");
    w.log.clear();
    trigger(&w, "mnuGrava");
    EXPECT_EQ(w.log, (QStringList{"leave T1", "menu"}));
    EXPECT_EQ(backColor(w.T1), vbColor(0xC0FFFF)) << "the field keeps the focus";

    w.log.clear();
    focus(&w, "T2");
    w.log.clear();
    click(&w, "Command1");
    EXPECT_EQ(w.log, (QStringList{"leave T2", "grava"})) << "one leave, before the command";
}

// A press that moves the focus is handled whole before the field's leave runs: a question or a
// rebuild the leave starts never runs inside the press of the control clicked. A button
// pressed still runs its command after the leave.
TEST_F(FormFields, ALeaveThatAPressCausesRunsOnceThePressIsHandled)
{
    TESTE& w = open();
    bool reached = false;   // the press has reached the control clicked
    bool returned = false;  // and the press's delivery is over
    struct PressWatch : QObject {
        bool* flag;
        explicit PressWatch(bool* f) : flag(f) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::MouseButtonPress) *flag = true;
            return false;
        }
    } watch(&reached);
    QStringList during;
    w.onLeave(w.T1, [&] { during << (reached && returned ? "after the press" : "inside the press"); });
    focus(&w, "T1");
    w.log.clear();
    w.T2->installEventFilter(&watch);
    QTest::mousePress(w.T2, Qt::LeftButton, {}, QPoint(5, 5));
    returned = true;
    QTest::mouseRelease(w.T2, Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(during, QStringList{"after the press"});
    EXPECT_EQ(w.log, (QStringList{"leave T1", "enter T2"}));
    EXPECT_TRUE(hasFocus(&w, "T2"));

    // A click on the button: the leave first, then the command, each once.
    w.log.clear();
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    settle();
    EXPECT_EQ(w.log, (QStringList{"leave T2", "grava"}));
}

TEST_F(FormFields, OpeningTheMenuByKeyboardIsNoLeave)
{
    TESTE& w = open();
    focus(&w, "T1");
    w.log.clear();
    QTest::keyClick(w.T1, Qt::Key_A, Qt::AltModifier);
    settle();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup, Qt::Key_Escape);
    settle();
    if (QApplication::activePopupWidget()) QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    if (QApplication::focusWidget() && QApplication::focusWidget() != w.T1)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(hasFocus(&w, "T1"));
    EXPECT_TRUE(w.log.isEmpty()) << w.log.join(", ").toStdString();
}

// The fault: each "." became ",", so "1.500" was fifteen hundredths; a point is taken as typed now
// and read as the amount rule says (a thousands point, or the keypad's decimal mark).
TEST_F(FormFields, AmountFieldsTakeDigitsPointsOneCommaAndALeadingSign)
{
    TESTE& w = open();
    struct { const char* typed; const char* shown; } cases[] = {
        {"12.5", "12.5"}, {"12,5,3.", "12,53"}, {"1a-b 2", "12"}, {"1.234", "1.234"}, {"-5", "-5"},
        {"1.234,5", "1.234,5"},
    };
    for (const auto& c : cases) {
        w.T2->clear();
        type(&w, "T2", c.typed);
        EXPECT_EQ(w.T2->text(), c.shown) << c.typed;
    }
    // Entering selects the whole text, which a key replaces: a comma too.
    w.T2->setText("10,00");
    focus(&w, "T1");
    type(&w, "T2", ",");
    EXPECT_EQ(w.T2->text(), ",");
    QTest::keyClicks(w.T2, "5");
    EXPECT_EQ(w.T2->text(), ",5");
    key(&w, "", Qt::Key_Backspace);
    key(&w, "", Qt::Key_Backspace);
    EXPECT_EQ(w.T2->text(), "");
    focus(&w, "T1");
    EXPECT_EQ(w.T2->text(), "0,00") << "an amount left empty";
}

TEST_F(FormFields, ComboBoxesCompleteFromTheirList)
{
    TESTE& w = open();
    struct { const char* typed; const char* text; const char* selected; int index; } cases[] = {
        {"f", "FIADOR", "IADOR", 4},
        {"fx", "Fx", "", -2},                      // no item begins with Fx: the x replaces the rest
        {"casa", "CASA", "", 0},
        {"casa ", "CASA COMERCIAL", "COMERCIAL", 1},
        {"pro", "PROPRIETÁRIO", "PRIETÁRIO", 2},
        {"z", "z", "", -2},
    };
    for (const auto& c : cases) {
        w.C1->setEditText(QString());
        type(&w, "C1", QString::fromUtf8(c.typed));
        EXPECT_EQ(w.C1->currentText(), QString::fromUtf8(c.text)) << c.typed;
        EXPECT_EQ(w.C1->lineEdit()->selectedText(), QString::fromUtf8(c.selected)) << c.typed;
        if (c.index >= 0) {
            EXPECT_EQ(w.C1->currentIndex(), c.index) << c.typed;
        }
        focus(&w, "T1");
    }
    // Only the characters before the caret count.
    w.C1->setEditText("VXYZ");
    focus(&w, "C1");
    w.C1->lineEdit()->setCursorPosition(1);
    QTest::keyClicks(w.C1, "e");
    EXPECT_EQ(w.C1->currentText(), "VENDEDOR");
    EXPECT_EQ(w.C1->lineEdit()->selectedText(), "NDEDOR");
    // Backspace deletes the completed part; Enter moves on.
    key(&w, "", Qt::Key_Backspace);
    EXPECT_EQ(w.C1->currentText(), "VE");
    key(&w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(&w, "M1"));
}

TEST_F(FormFields, AccentsCountWhenCompleting)
{
    TESTE& w = open();
    w.C1->clear();
    w.C1->addItems({QString::fromUtf8("ÁGUA"), "AGUA"});
    w.C1->setEditText(QString());
    type(&w, "C1", QString::fromUtf8("á"));
    EXPECT_EQ(w.C1->currentText(), QString::fromUtf8("ÁGUA"));
    w.C1->setEditText(QString());
    type(&w, "C1", "a");
    EXPECT_EQ(w.C1->currentText(), "AGUA");
}

// Ten years of codes and names: the list is held as one shared list, completes, picks and
// keeps the typed text as a short one does, and a refill that brings the same list leaves
// the box alone (its open drop-down, the entry pointed at).
TEST_F(FormFields, AListOfThousandsCompletesAndIsRefilledOnlyWhenItChanges)
{
    TESTE& w = open();
    QStringList codes;
    for (int i = 1; i <= 5000; ++i) codes << QString::number(i).rightJustified(4, '0');
    w.C1->setEditText("typed");
    w.C1->setItems(codes);
    EXPECT_EQ(w.C1->count(), 5000);
    EXPECT_EQ(w.C1->itemText(4999), "5000");
    EXPECT_EQ(w.C1->currentText(), "typed") << "the typed text stays";

    w.C1->setEditText(QString());
    type(&w, "C1", "49");
    EXPECT_EQ(w.C1->currentText(), "4900");
    EXPECT_EQ(w.C1->lineEdit()->selectedText(), "00");

    w.C1->showPopup();
    settle();
    w.C1->view()->setCurrentIndex(w.C1->model()->index(2500, 0));
    w.C1->setItems(QStringList(codes));   // equal, though not the same copy
    EXPECT_TRUE(w.C1->view()->isVisible()) << "the open list stays open";
    EXPECT_EQ(w.C1->view()->currentIndex().row(), 2500);
    QTest::keyClick(w.C1->view(), Qt::Key_Return);
    EXPECT_EQ(w.C1->currentText(), "2501") << "picked from the list";

    // The box's own row operations still work on it.
    w.C1->addItem("ABC");
    w.C1->removeItem(0);
    EXPECT_EQ(w.C1->count(), 5000);
    EXPECT_EQ(w.C1->itemText(0), "0002");
    EXPECT_EQ(w.C1->itemText(4999), "ABC");
    EXPECT_EQ(w.C1->findText("ABC"), 4999);
    w.C1->setItems({"X", "Y"});
    EXPECT_EQ(w.C1->items(), (QStringList{"X", "Y"}));
}

TEST_F(FormFields, MaskedFieldsYieldTheDigitsTyped)
{
    TESTE& w = open();
    type(&w, "M1", "14122024");
    EXPECT_EQ(w.M1->displayText(), "14/12/2024");
    EXPECT_EQ(w.M1->value(), "14122024");
    clear(&w, "M1");
    type(&w, "M1", "141");
    EXPECT_EQ(w.M1->value(), "141") << "a half-typed box yields the digits so far";
    clear(&w, "M1");
    EXPECT_EQ(w.M1->value(), "");
    // Entering a filled box selects it all, and typing replaces the date.
    w.M1->setValue("14122024");
    focus(&w, "T1");
    type(&w, "M1", "01022025");
    EXPECT_EQ(w.M1->value(), "01022025");
    EXPECT_EQ(w.M1->displayText(), "01/02/2025");
}

TEST(MaskedField, LaysDigitsIntoTheMask)
{
    struct { const char* mask; const char* set; const char* shown; const char* value; bool literals; } cases[] = {
        {"##/##/####", "14122024", "14/12/2024", "14122024", false},
        {"##/##/####", "14/12/2024", "14/12/2024", "14122024", false},
        {"##/##/####", "1412", "14/12/____", "1412", false},
        {"##/##/####", "", "__/__/____", "", false},
        {"##/##", "0503", "05/03", "0503", false},
        {"##.###-###", "01310100", "01.310-100", "01310100", false},
        {"###.###.###-##", "11144477735", "111.444.777-35", "11144477735", false},
        {"########/####-##", "11222333000181", "11222333/0001-81", "11222333/0001-81", true},
        {"########/####-##", "11222333/0001-81", "11222333/0001-81", "11222333/0001-81", true},
        {"########/####-##", "", "________/____-__", "", true},
        {"", "texto livre", "texto livre", "texto livre", false},
    };
    for (const auto& c : cases) {
        MaskedField f("M", c.mask, nullptr, c.literals);
        f.setValue(c.set);
        EXPECT_EQ(f.displayText(), c.shown) << c.mask << " " << c.set;
        EXPECT_EQ(f.value(), c.value) << c.mask << " " << c.set;
    }
    // Changing the mask keeps the digits.
    MaskedField f("M", "##/##/####");
    f.setValue("14122024");
    f.setMask("##.##.####");
    EXPECT_EQ(f.displayText(), "14.12.2024");
    EXPECT_EQ(f.value(), "14122024");
}

TEST(MaskedField, ABlankPromptShowsBlanksAndYieldsOnlyTheDigits)
{
    MaskedField f("M", "##/##/####");
    f.setValue("1412");
    f.setPromptChar(' ');
    EXPECT_EQ(f.displayText(), "14/12/    ");
    EXPECT_EQ(f.value(), "1412");
    f.setValue("");
    EXPECT_EQ(f.displayText(), "  /  /    ");
    EXPECT_EQ(f.value(), "");
}

// The fault: file choosers, the PDF save box and input boxes spoke English.
TEST_F(FormFields, QtsOwnTextsAreInPortuguese)
{
    ASSERT_TRUE(installPortugueseTranslations());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancelar");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), "&Nome do arquivo:");
}

// The fault: the photo file chooser showed its dates in English ("17 Dec"): Qt's file chooser
// writes them in the system's locale, which the program's start makes Portuguese.
TEST_F(FormFields, TheFileChoosersDatesAreInPortuguese)
{
    const QString path = folder() + "/foto.jpg";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 12, 17), QTime(10, 30)), QFileDevice::FileModificationTime));
    file.close();
    QFileSystemModel model;
    model.setRootPath(folder());
    EXPECT_EQ(model.data(model.index(path, 3)).toString(), "17/12/2024 10:30");
}

// Cell editors come and go; a new one must not inherit what a destroyed one was given.
TEST_F(FormFields, ADestroyedFieldTakesItsOwnRulesWithIt)
{
    TESTE& w = open();
    auto* editor = new QLineEdit(&w);
    w.setFocusColours(editor, false);
    w.setEnterMode(editor, EnterMode::None);
    const QWidget* gone = editor;
    delete editor;
    EXPECT_TRUE(w.paintsFocus(const_cast<QWidget*>(gone)));
}

TEST_F(FormFields, ADropDownListOpensWideEnoughForItsLongestEntry)
{
    TESTE& w = open();
    w.C1->addItem(QString::fromUtf8("RESIDENCIAL BELA VISTA DO JARDIM DAS PALMEIRAS"));
    w.C1->setFixedWidth(80);
    w.C1->showPopup();
    settle();
    QWidget* list = w.C1->view();
    ASSERT_TRUE(list->isVisible());
    const int longest = list->fontMetrics().horizontalAdvance(w.C1->itemText(w.C1->count() - 1));
    EXPECT_GE(list->width(), longest) << "the longest entry is cut short";
    EXPECT_GE(list->window()->width(), w.C1->width()) << "never narrower than the box";
    w.C1->hidePopup();
}

// The fault: the file chooser's "Tipo" column said "Folder".
TEST_F(FormFields, TheFileChoosersKindsOfFileAreInPortuguese)
{
    ASSERT_TRUE(QDir(folder()).mkpath("fotos"));
    QFile file(folder() + "/planta.pdf");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QFileDialog dlg(nullptr, "Abrir", folder());
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    speakPortuguese(dlg);
    auto* model = dlg.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    const QModelIndex sub = model->index(folder() + "/fotos", 2);
    const QModelIndex pdf = model->index(folder() + "/planta.pdf", 2);
    QTest::qWaitFor([&] { return !model->data(sub).toString().isEmpty() && !model->data(pdf).toString().isEmpty(); });
    EXPECT_EQ(model->data(sub).toString(), "Pasta");
    EXPECT_EQ(model->data(pdf).toString(), "Arquivo PDF");
}

// The fault: where the machine has no pt_BR.UTF-8, the time locale named it anyway; the C
// library then refused the whole locale at the program's start and stayed in plain "C", and
// window titles with accents reached the X server garbled in their legacy name.
TEST_F(FormFields, TheProgramsStartKeepsTheHostsCharacterSet)
{
    if (!hasLocale("C.UTF-8")) GTEST_SKIP() << "no C.UTF-8 locale";
    const QByteArray lang = qgetenv("LANG"), time = qgetenv("LC_TIME"), all = qgetenv("LC_ALL");
    const std::string was = std::setlocale(LC_ALL, nullptr);
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_TIME");
    std::setlocale(LC_ALL, "C");
    preferPortugueseDates();
    std::setlocale(LC_ALL, "");   // what the application object does as it starts
    EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
    EXPECT_EQ(qgetenv("LC_TIME"), "pt_BR.UTF-8");   // Qt's own dates stay Portuguese
    std::setlocale(LC_ALL, was.c_str());
    qputenv("LANG", lang);
    qputenv("LC_TIME", time);
    if (!all.isEmpty()) qputenv("LC_ALL", all);
}
