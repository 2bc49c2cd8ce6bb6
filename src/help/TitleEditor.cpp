/*
 * Runs a window that edits the titles of one table and their contents. The constructor builds the
 * fields and commands, and load() fills the list through refill(). A double-click brings a stored
 * title into the fields, from where it is saved or deleted by its text alone, not by its row.
 * Database calls run inside guard, and a command stops when guard answers false, before it clears
 * any field. After a save or a deletion the list is read again.
 */
#include "help/TitleEditor.h"

#include "help/Help.h"
#include "help/Pictures.h"
#include "help/HelpStore.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/Texts.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace help {

using namespace platform::ui;

namespace {

// The families are tried in order until one is installed. The size is 8.25 points, 11 pixels at 96
// dpi, and needs the F setter because setPointSize takes whole points.
QFont sansSerif(bool bold)
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("DejaVu Sans")});
    f.setPointSizeF(8.25);
    f.setBold(bold);
    return f;
}

} // namespace

TitleEditor::TitleEditor(const QString& name, const QString& caption, const QString& table,
                         const QString& otherTable, std::function<void()> faqMenu)
    : Form(name, caption), table_(table), otherTable_(otherTable)
{
    menuBar_ = new QMenuBar(this);
    // The bar must stay inside the window on every platform, because resizeEvent places the fields
    // below its height.
    menuBar_->setNativeMenuBar(false);
    sdfsd = menuCommand(nullptr, QStringLiteral("sdfsd"), QStringLiteral("Faq"), std::move(faqMenu));
    menuBar_->addAction(sdfsd);
    mnuApaga = menuCommand(nullptr, QStringLiteral("mnuApaga"), QStringLiteral("Apaga"), [this] { apaga(); });
    menuBar_->addAction(mnuApaga);

    Label1 = new QLabel(QStringLiteral("Tópicos"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(sansSerif(true));

    // A combo box without a list: a one-line field.
    A1 = new ComboField(QStringLiteral("A1"), this, true);
    setBackColor(A1, vbColor(kWhite));

    // One column of titles, no heading: the list is the titles alone.
    titles_ = new RowsModel({{QString(), QStringLiteral("A1")}}, this);
    Grid1 = new ListView(QStringLiteral("Grid1"), titles_, this);
    Grid1->setFont(sansSerif(false));
    Grid1->horizontalHeader()->hide();
    Grid1->horizontalHeader()->setStretchLastSection(true);
    connect(Grid1, &ListView::rowDoubleClicked, this, [this](int row) { command([this, row] { edita(row); }); });

    // Enter starts a line; Tab moves on to the save button.
    A2 = new NoteField(QStringLiteral("A2"), this);
    setBackColor(A2, vbColor(kWhite));

    Command13 = commandButton(QStringLiteral("Command13"), QString(), [this] { grava(); });
    Command13->setIcon(savePicture());
    Command13->setIconSize(QSize(24, 24));
    Command13->setToolTip(QStringLiteral("Busca registro pelo campo ao lado."));

    setTabOrder(A1, A2);
    setTabOrder(A2, Command13);
    setTabOrder(Command13, Grid1);

    // 10530 by 6705 twips outside; the client area is that less the frame and title.
    resize(twips(10530) - 8, twips(6705) - 38);
    setMinimumSize(360, 240);
}

void TitleEditor::resizeEvent(QResizeEvent* e)
{
    Form::resizeEvent(e);
    const int top = menuBar_->sizeHint().height();
    const int w = width();
    const int h = height();
    const int margin = 8;
    // The list takes a third of the width up to 780 pixels; beyond that it stays at 260 and the
    // content field gets the rest.
    const int listWidth = std::min(260, w / 3);
    menuBar_->setGeometry(0, 0, w, top);
    Label1->setGeometry(margin, top + 6, listWidth, 16);
    const int fieldTop = top + 24;
    A1->setGeometry(margin, fieldTop, listWidth, 24);
    Grid1->setGeometry(margin, fieldTop + 28, listWidth, h - fieldTop - 28 - margin);
    const int buttonSize = 36;
    const int contentLeft = margin + listWidth + 8;
    // At a width of 1000 the content starts at 276 and is 672 wide, ending at 948; the button
    // starts at 956, one margin further.
    A2->setGeometry(contentLeft, fieldTop, w - contentLeft - buttonSize - 2 * margin, h - fieldTop - margin);
    Command13->setGeometry(w - margin - buttonSize, fieldTop, buttonSize, buttonSize);
}

void TitleEditor::load() { refill(); }

// Each row has the single column "A1", the name the model was built with and edita reads back.
void TitleEditor::refill()
{
    platform::db::Rows rows;
    // A failed read leaves the list empty rather than showing titles that may be gone.
    guard([&] {
        const QStringList list = titles(table_);
        rows.reserve(size_t(list.size()));
        for (const QString& title : list)
            rows.emplace_back(QStringList{QStringLiteral("A1")}, std::vector<platform::db::Value>{title});
    });
    titles_->setRows(std::move(rows));
}

// Saves in up to two passes: the first may not replace a shared text, and only a Yes to the
// question leads to the second, which may. A loaded title that was then changed is saved as a
// title of its own, since the fields keep no link to the row they came from.
void TitleEditor::grava()
{
    const QString title = A1->currentText();
    if (title.isEmpty()) return;
    const QString content = A2->toPlainText();
    // A failure, or a No to the question, writes nothing; what was typed stays in the fields.
    bool saved = false;
    if (!guard([&] { saved = saveTitle(table_, otherTable_, title, content, false); })) return;
    if (!saved) {
        const bool question = otherTable_ == QStringLiteral("faq");
        // Both places are filled in one pass, so a title that itself holds "%1" stays as typed.
        const QString other = QStringLiteral("%1 \"%2\"").arg(question ? QStringLiteral("A pergunta") : QStringLiteral("O tópico"), title);
        const QString text = other + QStringLiteral(" tem o mesmo título e o mesmo texto. Deseja substituir o texto ") +
                             (question ? QStringLiteral("da pergunta") : QStringLiteral("do tópico")) + " \"" + title + "\"?";
        if (!dialogs().ask(text)) return;
        if (!guard([&] { saveTitle(table_, otherTable_, title, content, true); })) return;
    }
    refill();
    A1->setEditText(QString());
    A2->clear();
    A1->setFocus();
}

void TitleEditor::edita(int row)
{
    if (row < 0 || row >= titles_->rowCount()) return;
    const QString title = titles_->text(row, QStringLiteral("A1"));
    std::optional<QString> content;
    // The content is read before either field is touched, so a failed read leaves both as they
    // were.
    if (!guard([&] { content = contentOf(title); })) return;
    A1->setEditText(title);
    if (content) A2->setPlainText(*content);
    A1->setFocus();
}

void TitleEditor::apaga()
{
    const QString title = A1->currentText();
    bool stored = false;
    // An empty title skips the lookup and leaves stored false; the message below then tells an
    // empty field from a title not found.
    if (!title.isEmpty() && !guard([&] { stored = isStored(table_, title); })) return;
    if (!stored) {
        dialogs().message(title.isEmpty() ? platform::texts::selectToDelete : platform::texts::notFound);
        A1->setFocus();
        return;
    }
    if (!dialogs().ask(QStringLiteral("Confirma exclusão de \"%1\"?").arg(title))) return;
    TakenTitle taken;
    if (!guard([&] { taken = takeTitle(table_, otherTable_, title); })) return;
    refill();
    // The title can vanish while the question is open; then nothing was taken and the fields keep
    // their text.
    if (taken.title) {
        A1->setEditText(QString());
        A2->clear();
    }
    A1->setFocus();
}

} // namespace help
