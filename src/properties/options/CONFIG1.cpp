/*
 * Edits the stored option lists: A1 chooses a list, A2 shows its entries and takes the one to add
 * or remove. Leaving A1 fills A2 through chooseList(). inclui() and apaga() get their list from
 * target(), change the file first, and only then update A2 and, if it is open, the sale register's
 * matching box. Database work runs inside guard(), so an error skips the steps that would report
 * success.
 */
#include "properties/options/CONFIG1.h"

#include "platform/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "properties/common/WindowParts.h"
#include "properties/common/Pictures.h"
#include "properties/options/DocumentTextsWindow.h"
#include "properties/options/OptionLists.h"
#include "properties/sale/CDIMO.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace properties {

using namespace platform::ui;
using options::OptionList;

namespace {

const FieldRow kBoxes[] = {
    FieldRow{"A1", "SELECIONE A CONFIGURAÇÃO:", Kind::combo(), {240, 1500, 3015}}.autoComplete().enter(EnterMode::QueuedTab),
    FieldRow{"A2", "DIGITE A NOVA OPÇÃO:", Kind::combo(), {3360, 1500, 2895}}.autoComplete().enter(EnterMode::QueuedTab),
};

} // namespace

CONFIG1::CONFIG1() : Form("CONFIG1", QString::fromUtf8("Configuração Cadastro"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(twips(6495), twips(2100));   // what the design's controls take
    setFocusColours(false);   // the two boxes keep their colours
    setSelectOnEntry(false);

    titleLabel(this, "Configura", 120, 120, 27.75);
    SSCommand1 = pictureButton(*this, this, "SSCommand1", "&Inclui", pictures::inTray(), 3000, 60, 855, 975,
                               [this] { inclui(); });
    Command1 = pictureButton(*this, this, "Command1", QString::fromUtf8("&Opção"), pictures::document(), 3855, 60, 855,
                             975, [this] { opcao(); });
    SSCommand5 = pictureButton(*this, this, "SSCommand5", "&Apaga", pictures::eraser(), 4710, 60, 855, 975,
                               [this] { apaga(); });
    SSCommand8 = pictureButton(*this, this, "SSCommand8", "&Volta", pictures::door(), 5565, 60, 855, 975,
                               [this] { close(); });

    rectangle(this, "Shape1", 120, 1140, 6300, 840);

    BuildStyle style;
    style.textColour = 0x800000;
    boxes_.build(*this, this, kBoxes, style);
    A1 = boxes_.field<ComboField>("A1");
    A2 = boxes_.field<ComboField>("A2");
    // Tab visits the buttons in this order, not from left to right: Command1 stands second on the
    // window but is reached last.
    chainTabOrder({A1, A2, SSCommand1, SSCommand5, SSCommand8, Command1});

    // Connected after build(), which creates the box A1 points to. The entries are read on leaving
    // the box, not at each change of its text.
    onLeave(A1, [this] { chooseList(); });
}

void CONFIG1::load()
{
    centerForm();
    A1->clear();
    A1->addItems(options::offeredListNames());
    // Blanked after the names are added, so the window opens with no list chosen and target() asks
    // for one before anything is changed.
    A1->setEditText(QString());
    A1->setFocus();
}

// The result is nullptr both for a list with an employee box and when the register is not loaded,
// so callers test it before passing on a change.
CDIMO* CONFIG1::saleRegister(const OptionList& list) const
{
    if (list.employeeBox) return nullptr;
    return forms().loaded<CDIMO>();
}

void CONFIG1::chooseList()
{
    // Cleared before the list is looked up, so that an entry typed for one list cannot be added to
    // or deleted from another. This happens on each leaving of A1, even if its text is unchanged.
    A2->setEditText(QString());
    const OptionList* list = options::optionListNamed(A1->currentText());
    if (!list) return A2->setItems({});
    // If the read fails, A2 is emptied too; otherwise it would go on offering the entries of the
    // list chosen before.
    if (!guard([&] { A2->setItems(options::readOptions(list->file)); })) A2->setItems({});
}

// The list is tested before the entry, so with both boxes empty only the list is asked for. The
// focus goes to the box that is missing its text.
const OptionList* CONFIG1::target(const QString& noList, const QString& noEntry)
{
    if (A1->currentText().isEmpty()) {
        dialogs().message(noList);
        A1->setFocus();
        return nullptr;
    }
    if (A2->currentText().isEmpty()) {   // a text of blanks is an entry
        dialogs().message(noEntry);
        A2->setFocus();
        return nullptr;
    }
    return options::optionListNamed(A1->currentText());   // none of the nine: nothing is done
}

void CONFIG1::inclui()
{
    const OptionList* list = target(platform::texts::chooseListFirst, platform::texts::typeNewOptionFirst);
    if (!list) return;
    const QString entry = A2->currentText();
    guard([&] {
        // Leaves only the lambda, before any box is touched: the typed entry stays in A2 for
        // correction.
        if (!options::includeOption(list->file, entry)) return;   // already there: nothing said
        {
            // Scoped to this block so that the arrow lasts only as long as the message.
            ArrowWhile arrow;
            dialogs().message(platform::texts::inserted);
        }
        // Last in the lists until they are read again; the boxes' own texts stay.
        A2->addItem(entry);
        if (CDIMO* sale = saleRegister(*list)) sale->optionAdded(list->saleBox, entry);
        A2->setEditText(QString());
        A2->setFocus();
    });
}

void CONFIG1::apaga()
{
    const OptionList* list = target(QString::fromUtf8("Selecione o tipo de configuração, antes de apagar."),
                                    platform::texts::typeOptionToDelete);
    if (!list) return;
    // Copied before the work starts, because A2 is cleared further down.
    const QString entry = A2->currentText();
    guard([&] {
        if (!options::deleteOption(list->file, entry)) return;    // no such entry: nothing said
        {
            ArrowWhile arrow;
            dialogs().message(platform::texts::erased);
        }
        // Read again from the file after the deletion, so that A2 and the sale register's box are
        // filled from the same current list.
        const QStringList items = options::readOptions(list->file);
        A2->clear();
        A2->addItems(items);
        A2->setEditText(QString());
        // The register's box is listed afresh; the text it shows is the property's and stays.
        if (CDIMO* sale = saleRegister(*list)) sale->optionsListed(list->saleBox, items);
        A2->setFocus();
    });
}

// Depends on neither A1 nor A2, so it goes through no target() check.
void CONFIG1::opcao() { forms().showModal<OPCA>(); }

} // namespace properties
