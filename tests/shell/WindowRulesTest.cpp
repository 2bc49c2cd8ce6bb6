// Rules that hold in every window, tried over every window of the program as it opens from its
// menu: a paste never ends the program, every button takes the click made on it, Esc closes
// every window writing nothing, an Alt letter that is no command types nothing.
#include "WindowTest.h"

#include "platform/ui/Fields.h"
#include "platform/ui/ListView.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QTableView>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

using namespace platform::ui;

namespace {

class WindowRulesTest : public WindowTest {
protected:
    // Every window of the program, shown one at a time; `each` gets it shown and settled.
    void forEveryWindow(const std::function<void(Form&)>& each)
    {
        for (const QString& name : Forms::registeredNames()) {
            SCOPED_TRACE(name.toStdString());
            Form* w = forms().showModeless(name);
            if (!w) continue;
            settle();
            if (forms().isLoaded(name)) each(*w);
            forms().discardAll();
            settle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            dialogs().clear();
        }
    }
};

// The boxes a user types into: one-line boxes, masked and amount boxes, editable combo boxes
// (through their edit part) and note boxes.
QList<QWidget*> boxesOf(QWidget& w)
{
    QList<QWidget*> out;
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (!c->isVisible() || !c->isEnabled()) continue;
        if (auto* le = qobject_cast<QLineEdit*>(c)) {
            if (qobject_cast<QComboBox*>(le->parentWidget()) || qobject_cast<QAbstractSpinBox*>(le->parentWidget()))
                continue;
            if (!le->isReadOnly()) out << c;
        } else if (auto* cb = qobject_cast<QComboBox*>(c); cb && cb->isEditable()) {
            out << c;
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(c); pe && !pe->isReadOnly()) {
            out << c;
        } else if (auto* te = qobject_cast<QTextEdit*>(c); te && !te->isReadOnly()) {
            out << c;
        }
    }
    return out;
}

// Every file of a folder, with a checksum of what it holds.
std::map<QString, QByteArray> checksums(const QString& folder)
{
    std::map<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out[QDir(folder).relativeFilePath(path)] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex();
    }
    return out;
}

// The files added, removed or changed between two looks at a folder.
QStringList changed(const std::map<QString, QByteArray>& before, const std::map<QString, QByteArray>& after)
{
    QStringList out;
    for (const auto& [name, sum] : after)
        if (!before.count(name) || before.at(name) != sum) out << name;
    for (const auto& [name, sum] : before)
        if (!after.count(name)) out << name;
    return out;
}

QWidget* keyTarget(QWidget* box)
{
    if (auto* cb = qobject_cast<QComboBox*>(box)) return cb->lineEdit();
    return box;
}

} // namespace

// The fault: Ctrl+V in a note box with nothing copied ended the program at once (Qt's own
// plain-text paste, handed a clipboard without text), losing all that was typed.
TEST_F(WindowRulesTest, APasteFromAnEmptyClipboardPastesNothingInEveryKindOfBox)
{
    int notes = 0, boxes = 0;
    forEveryWindow([&](Form& w) {
        for (QWidget* box : boxesOf(w)) {
            const QString before = fieldValue(box);
            for (QMimeData* empty : {new QMimeData, [] { auto* m = new QMimeData; m->setData("image/png", "x"); return m; }()}) {
                QGuiApplication::clipboard()->setMimeData(empty);
                QTest::keyClick(keyTarget(box), Qt::Key_V, Qt::ControlModifier);
                QTest::keyClick(keyTarget(box), Qt::Key_Insert, Qt::ShiftModifier);
                if (auto* pe = qobject_cast<QPlainTextEdit*>(box))
                    QTest::mouseClick(pe->viewport(), Qt::MiddleButton);
            }
            settle();
            if (!forms().isLoaded(w.formName())) return;
            EXPECT_EQ(fieldValue(box), before) << box->objectName().toStdString();
            ++boxes;
            if (qobject_cast<QPlainTextEdit*>(box)) ++notes;
        }
    });
    // Every kind was tried, the note boxes of the registers among them.
    EXPECT_GE(notes, 5);
    EXPECT_GE(boxes, 300);

    // Text on the clipboard still pastes.
    QGuiApplication::clipboard()->setText("linha 1\nlinha 2");
    NoteField note("OBS");
    QTest::keyClick(&note, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(note.toPlainText(), "linha 1\nlinha 2");
}

// The fault: a click on "Imprime" of the account reports did nothing, while its access key
// worked. A button answers a click only where nothing else lies over it.
TEST_F(WindowRulesTest, NothingLiesOverAButtonOfAnyWindow)
{
    int buttons = 0;
    forEveryWindow([&](Form& w) {
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->width() < 4 || b->height() < 4) continue;
            const QPoint centre = b->mapTo(&w, b->rect().center());
            if (!w.rect().contains(centre)) continue;   // kept out of sight on purpose
            QWidget* hit = w.childAt(centre);
            EXPECT_TRUE(hit == b || b->isAncestorOf(hit))
                << b->objectName().toStdString() << " (" << b->text().toStdString() << ") lies under "
                << (hit ? hit->objectName().toStdString() + " " + hit->metaObject()->className() : "nothing");
            ++buttons;
        }
    });
    EXPECT_GE(buttons, 200);
}

// The fault: "Abre Caixa", "Fecha Caixa", the receipt windows and the help editors could not be
// left with the keyboard; without a window manager the only way out of the cash windows was
// CONFIRMA, which posts an entry. Esc closes every window, whatever control has the focus, and
// leaving writes nothing: every file of the folder stays as it was.
TEST_F(WindowRulesTest, EscClosesEveryWindowAndLeavingWritesNothing)
{
    // A file missing is created, with its tables, by the first window that opens it: a first
    // round lays out every file, the second is looked at.
    forEveryWindow([](Form&) {});
    const auto before = checksums(folder());
    int closed = 0;
    forEveryWindow([&](Form& w) {
        const QString name = w.formName();
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == &w ? focused : static_cast<QWidget*>(&w), Qt::Key_Escape);
        settle();
        if (name == "INICIO") return;   // the main window: Esc would end the program
        EXPECT_FALSE(forms().isLoaded(name));
        ++closed;
    });
    EXPECT_GE(closed, 50);
    EXPECT_EQ(changed(before, checksums(folder())), QStringList());
    for (const QString& name : {QStringLiteral("BUSCAX"), QStringLiteral("BUSCALOCA")}) {
        Form* w = forms().showModeless(name);
        EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint) << name.toStdString();
        w->close();
    }
}

// The fault: Esc did nothing in "Abre Caixa" and "Fecha Caixa" with an amount typed.
TEST_F(WindowRulesTest, EscLeavesTheCashWindowsWithAnAmountTypedPostingNothing)
{
    for (const QString& name : {QStringLiteral("ABRECX"), QStringLiteral("FECHACX")}) {
        Form* w = forms().showModeless(name);
        ASSERT_NE(w, nullptr);
        settle();
        clear(w, "A1");
        type(w, "A1", "150");
        key(w, "A1", Qt::Key_Escape);
        EXPECT_FALSE(forms().isLoaded(name)) << name.toStdString();
    }
    EXPECT_EQ(rows("Caixa.Mdb", "Cada"), 0);
    EXPECT_TRUE(dialogs().texts().isEmpty());
}

// The fault: Alt with a letter that is no command typed the letter, and it was saved
// ("Fornecedor Umg", "Rua das Flores 10i"). In every box of every window it types nothing.
TEST_F(WindowRulesTest, AnAltLetterThatIsNoCommandTypesNothingInAnyBox)
{
    int boxes = 0;
    forEveryWindow([&](Form& w) {
        for (QWidget* box : boxesOf(w)) {
            if (!box->isVisible() || box->focusPolicy() == Qt::NoFocus) continue;
            box->setFocus();
            settle();
            if (!w.isVisible() || QApplication::focusWidget() != box) continue;
            const QString was = text(&w, box->objectName());
            QTest::keyClick(box, Qt::Key_J, Qt::AltModifier);
            if (!w.isVisible()) break;
            EXPECT_EQ(text(&w, box->objectName()), was) << box->objectName().toStdString();
            ++boxes;
        }
    });
    EXPECT_GE(boxes, 300);
}

// The fault: in the cash reports, with the OPÇÃO list open, Tab did nothing and Alt+V did not
// close the window.
TEST_F(WindowRulesTest, WithAListOpenTabMovesOnAndTheWindowsAltKeysWork)
{
    Form* w = forms().showModeless("Impecx");
    ASSERT_NE(w, nullptr);
    settle();
    auto* combo = control<QComboBox>(w, "Combo1");
    focus(w, "Combo1");
    if (!combo->view()->isVisible()) combo->showPopup();
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Down);
    const QString shown = combo->view()->currentIndex().data().toString();
    QTest::keyClick(combo->view(), Qt::Key_Tab);
    settle();
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_NE(QApplication::focusWidget(), combo);
    EXPECT_EQ(combo->currentText(), shown);

    focus(w, "Combo1");
    if (!combo->view()->isVisible()) combo->showPopup();
    QTest::keyClick(combo->view(), Qt::Key_V, Qt::AltModifier);
    settle();
    EXPECT_FALSE(forms().isLoaded("Impecx"));
}

// The fault: columns cut or reachable only by scrolling sideways at the default size ("PS" and
// "NR." of the call log, "Telefone R" as "(11) 5555-11...", the photo file as "0...", Contas'
// "Valor" as "1.234.5…"). Every column shows at the default size; amounts show whole up to
// 999.999.999,99, to the right; a text its column cuts shows whole in its tooltip.
TEST_F(WindowRulesTest, ListsShowEveryColumnAtTheDefaultSizeAndAmountsWhole)
{
    struct Case { QString window, grid; int amountColumn; };
    const std::vector<Case> cases = {
        {"LIGA", "Grid1", -1},   {"BusLiga", "Grid1", -1}, {"clientes", "DBGrid1", -1}, {"FrmImg", "Grid1", -1},
        {"Contas", "Grid1", 2},  {"BUSCON", "Grid1", 2},   {"CONBX", "Grid1", 2},       {"CAIXA", "Grid1", 4},
        {"BUSRECI", "Grid1", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        Form* w = forms().showModeless(c.window);
        ASSERT_NE(w, nullptr);
        settle();
        auto* list = w->findChild<platform::ui::ListView*>(c.grid);
        ASSERT_NE(list, nullptr);
        // One row of its own, a long text in its widest text column.
        EXPECT_TRUE(columnsFit(list));
        const auto& columns = list->source()->columns();
        int wide = -1;
        for (int col = 0; col < int(columns.size()); ++col)
            if (col != c.amountColumn && (wide < 0 || list->columnWidth(col) > list->columnWidth(wide))) wide = col;
        platform::db::Row row;
        for (const auto& column : columns) row.set(column.field, QStringLiteral("x"));
        row.set(columns[size_t(wide)].field, QString(200, QChar('M')));
        if (c.amountColumn >= 0) row.set(columns[size_t(c.amountColumn)].field, kWidestAmount);
        auto* rows = qobject_cast<platform::ui::RowsModel*>(list->source());
        ASSERT_NE(rows, nullptr);
        rows->setRows({row});
        EXPECT_EQ(list->cellTip(0, wide), QString(200, QChar('M')));
        EXPECT_EQ(list->cellTip(0, 0 == wide ? 1 : 0), "");
        if (c.amountColumn >= 0) {
            EXPECT_EQ(list->cellTip(0, c.amountColumn), "") << "the amount shows whole";
            EXPECT_EQ(rows->index(0, c.amountColumn).data(Qt::TextAlignmentRole).toInt(),
                      int(Qt::AlignRight | Qt::AlignVCenter));
        }
        forms().discardAll();
        settle();
    }
}

// The faults: "Busca - Caixa" cut its Plano column, "Baixa locações" and "Locação - Relatório"
// kept a third of their columns behind a scroll bar, "Busca Contatos" cut its headings, and
// the money cells of the first two showed "999.999.999,…". At the default size every column
// is in view, amounts and headings whole.
TEST_F(WindowRulesTest, GridsFitTheirWindowWithAmountsAndHeadingsWhole)
{
    struct Case { QString window, grid; std::vector<int> amounts; bool headings = false; };
    const std::vector<Case> cases = {
        {"BUSCAIXA", "DBGrid1", {4}, true},
        {"BXCONTAS", "Grid1", {3, 4, 5, 7, 10, 15}},
        {"conloca", "Grid2", {5, 6, 9, 10}},
        {"BusLiga", "Grid1", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        Form* w = forms().showModeless(c.window);
        ASSERT_NE(w, nullptr);
        settle();
        auto* grid = w->findChild<QTableView*>(c.grid);
        ASSERT_NE(grid, nullptr);
        EXPECT_TRUE(columnsFit(grid));
        const QFontMetrics cells(grid->font());
        for (int col : c.amounts)
            EXPECT_GE(grid->columnWidth(col), cells.horizontalAdvance(kWidestAmount) + 8) << "column " << col;
        if (c.headings) {
            const QFontMetrics heads(grid->horizontalHeader()->font());
            for (int col = 0; col < grid->model()->columnCount(); ++col) {
                const QString heading = grid->model()->headerData(col, Qt::Horizontal).toString().trimmed();
                EXPECT_GE(grid->columnWidth(col), heads.horizontalAdvance(heading) + 8) << heading.toStdString();
            }
        }
        forms().discardAll();
        settle();
    }
}
