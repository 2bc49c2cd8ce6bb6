/*
 * Lets the user add entries to, or delete them from, the option lists behind the call log window's
 * combo boxes. Leaving the first box fills the second with the entries of the list it names, and
 * the commands then act on the texts of both boxes. Database work runs inside guard(), and the
 * boxes are updated only after the write has succeeded. If the call log window is loaded, its own
 * box is updated in the same step.
 */
#include "calls/ConfLiga.h"

#include "calls/CallStore.h"
#include "calls/LIGA.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/Texts.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace calls {

using namespace platform::ui;

namespace {

// A1's text is compared with these names exactly, letter case included.
const QString kTypes = QStringLiteral("TIPO");
const QString kCallFor = QStringLiteral("LIGAÇÃO PARA");

// A1 offers only "TIPO" in its list; "LIGAÇÃO PARA" has to be typed.
const FieldRow kConfLigaFields[] = {
    FieldRow{"A1", "SELECIONE A CONFIGURAÇÃO:", Kind::combo({"TIPO"}), {120, 1080, 2535}}
        .byDefault("TIPO").autoComplete().colour(0x800000),
    FieldRow{"A2", "DIGITE A NOVA OPÇÃO:", Kind::combo(), {2760, 1080, 3615}}.autoComplete().colour(0x800000),
};

// A list refilled with the entries; a combo box of the call log keeps what is typed in it.
// (A box whose list was empty would otherwise show the first entry it takes.)
void refill(ComboField* box, const QStringList& entries, bool keepText)
{
    const QString typed = box->currentText();
    box->setItems(entries);
    box->setEditText(keepText ? typed : QString());
}

// The entry goes to the end of the box, out of sorted order until the list is next read. The typed
// text is put back because a combo box that was empty selects the first item it receives.
void append(QComboBox* box, const QString& entry)
{
    const QString typed = box->currentText();
    box->addItem(entry);
    box->setEditText(typed);
}

// Null when the call log window is not loaded, so callers test it before use.
LIGA* callLog() { return forms().loaded<LIGA>(); }

} // namespace

ConfLiga::ConfLiga() : Form("ConfLiga", QStringLiteral("Configura Ligações"))
{
    setEnterMode(EnterMode::EnterAsTab);
    setFocusColours(false);   // the boxes keep their colours
    setBackColor(this, vbColor(kGrey));
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("Configura"), this);
    QFont big(QStringLiteral("Arial"));
    big.setPointSizeF(27.75);
    title->setFont(big);
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, vbColor(0x808080));
    title->setPalette(p);
    place(title, 120, 60, 4000, 660);

    fields_.build(*this, this, kConfLigaFields);
    A1 = fields_.field<ComboField>("A1");
    A2 = fields_.field<ComboField>("A2");

    QStyle* look = style();
    const struct { const char* name; const char* caption; QStyle::StandardPixmap icon; int left; } commands[] = {
        {"SSCommand1", "&Inclui", QStyle::SP_DialogSaveButton, 120},
        {"SSCommand5", "&Apaga", QStyle::SP_TrashIcon, 1800},
        {"SSCommand8", "&Volta", QStyle::SP_DialogCloseButton, 3480},
    };
    // Tab, and Enter acting as Tab, go from A1 through the three buttons and reach A2 last.
    QList<QWidget*> order{A1};
    for (const auto& c : commands) {
        const QString name = c.name;
        // Captures the copied name, not `c`: the `commands` array ends with the constructor, while
        // the button lives on.
        auto* b = commandButton(name, QString::fromUtf8(c.caption), [this, name] {
            if (name == "SSCommand1") inclui();
            else if (name == "SSCommand5") apaga();
            else close();
        });
        b->setIcon(look->standardIcon(c.icon));
        place(b, c.left, 1560, 1575, 495);
        order << b;
    }
    order << A2;
    chainTabOrder(order);

    onLeave(A1, [this] { lista(); });
    // With CustomizeWindowHint the window gets only the title bar parts named here, so it has a
    // close button but none to minimize or maximize.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(twips(6540), twips(2220));
}

void ConfLiga::load()
{
    centerForm();
    fields_.clear();
}

void ConfLiga::lista()
{
    // Any name but "TIPO" empties A2, "LIGAÇÃO PARA" included, so an entry of that list is typed
    // by hand. A failed read empties A2 too, so that entries read earlier don't stand as the
    // current list.
    if (A1->currentText() != kTypes) return refill(A2, {}, false);
    if (!guard([this] { refill(A2, listEntries(kTypesFile), false); })) refill(A2, {}, false);
}

bool ConfLiga::filled(const QString& noList, const QString& noEntry)
{
    // A1 is tested before A2 and the loop stops at the first empty box, so the user sees one
    // message at a time.
    for (auto [box, message] : {std::pair{A1, noList}, std::pair{A2, noEntry}}) {
        if (!box->currentText().isEmpty()) continue;
        dialogs().message(message);
        box->setFocus();
        return false;
    }
    return true;
}

void ConfLiga::inclui()
{
    if (!filled(platform::texts::chooseListFirst, platform::texts::typeNewOptionFirst))
        return;
    const QString entry = A2->currentText();
    // Only contact types can be added; with any other list name the command ends without a
    // message.
    if (A1->currentText() != kTypes) return;
    guard([&] {
        if (!includeType(entry)) {
            dialogs().message(QStringLiteral("Este registro já existe.\t\nVerifique."), Buttons::Ok, Icon::Information,
                              QStringLiteral("Configuração - Ligações"));
            return;
        }
        dialogs().message(QStringLiteral("Inclusão realizada com suceso."), Buttons::Ok, Icon::Information,
                          QStringLiteral("Configura"));
        // Reached only once the entry is stored. Both windows add it to their boxes without
        // reading the file again, then A2 is emptied and focused for the next entry.
        append(A2, entry);
        if (LIGA* log = callLog()) log->typeIncluded(entry);
        A2->setEditText(QString());
        A2->setFocus();
    });
}

void ConfLiga::apaga()
{
    if (!filled(QStringLiteral("Selecione o tipo de configuração antes de apagar."),
                platform::texts::typeOptionToDelete))
        return;
    const QString list = A1->currentText();
    const QString entry = A2->currentText();
    const bool callFor = list == kCallFor;
    if (!callFor && list != kTypes) return;
    const QString file = callFor ? kCallForFile : kTypesFile;
    guard([&] {
        // When no stored entry matches, nothing is shown and A2 keeps its text.
        if (!deleteEntry(file, entry)) return;
        dialogs().message(platform::texts::erased);
        // The list is read again because the delete ignores letter case and removes one row: after
        // typing "visita", a second "VISITA" may still be stored. The same entries then go to the
        // call log window, which picks its box by the file name.
        const QStringList entries = listEntries(file);
        refill(A2, entries, false);
        if (LIGA* log = callLog()) log->listChanged(file, entries);
        A2->setFocus();
    });
}

} // namespace calls
