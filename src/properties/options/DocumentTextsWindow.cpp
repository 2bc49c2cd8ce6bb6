/*
 * Shows the texts of one TextTable in a window of note boxes and saves them when it closes; there
 * is no save button. load() fills the boxes and keeps their texts in loaded_, and queryUnload()
 * compares against that copy and writes only if something differs. OPCA and PRO supply just the
 * table, the box layout and the measures.
 */
#include "properties/options/DocumentTextsWindow.h"

#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "properties/common/WindowParts.h"
#include "properties/common/Pictures.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextOption>

namespace properties {

using namespace platform::ui;

namespace {

// The column is the key for reaching the box through boxes_, while `name` is the widget's own
// name, and the two can differ: box("A4", "A1", 2640) is a widget named A4 that edits column A1.
FieldRow box(const QString& name, const QString& column, int top)
{
    return FieldRow{column, QString(), Kind::note(), {120, top, 8175, 285}}.named(name);
}

// The sale option: three opening lines, then the ten undertakings.
const FieldRow kSaleOption[] = {
    box("A1", "A20", 1320), box("A2", "A21", 1680), box("A3", "A22", 2040),
    box("A4", "A1", 2640),  box("A5", "A2", 3000),  box("A6", "A3", 3360),  box("A7", "A4", 3720),
    box("A8", "A5", 4080),  box("A9", "A6", 4440),  box("A10", "A7", 4800), box("A11", "A8", 5160),
    box("A12", "A9", 5520), box("A13", "A10", 5880),
};

// The proposal: the cursor starts in the bottom box and Tab moves upwards.
const FieldRow kProposal[] = {
    box("A5", "A5", 2760), box("A4", "A4", 2400), box("A3", "A3", 2040), box("A2", "A2", 1680), box("A1", "A1", 1320),
};

} // namespace

DocumentTextsWindow::DocumentTextsWindow(const QString& name, const QString& title, int widthTw,
                                         const options::TextTable& table, std::span<const FieldRow> rows,
                                         const QStringList& centred, int noteTop)
    : Form(name, QString::fromUtf8("Configuração")), table_(table)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    // Twips: the sale option's note at 6240 gives a height of 6555, and its width of 8505 becomes
    // 8415.
    setFixedSize(twips(widthTw - 90), twips(noteTop + 315));   // down to the closing note

    titleLabel(this, title, 120, 240, 24);

    boxes_.build(*this, this, rows);
    // `centred` holds column names, not widget names, so the sale option passes A20 to A22 for the
    // boxes named A1 to A3.
    for (const QString& column : centred) {
        auto* note = boxes_.field<QPlainTextEdit>(column);
        // defaultTextOption() returns a copy, so the changed option has to be set back on the
        // document.
        QTextOption option = note->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        note->document()->setDefaultTextOption(option);
    }
    textLabel(this, "Label2", QString::fromUtf8("Para alterar, basta digitar nos campos acima."), 120, noteTop, 8.25);
    SSCommand8 = pictureButton(*this, this, "SSCommand8", "&Volta", pictures::door(), 7560, 120, 735, 975,
                               [this] { close(); });
    QList<QWidget*> order = boxes_.tabOrder();
    order << SSCommand8;
    chainTabOrder(order);
}

// Follows the table's column order, not that of the boxes: the proposal lists its boxes from A5 up
// to A1, but writeTexts() pairs by position and needs A1 first.
QStringList DocumentTextsWindow::texts() const
{
    QStringList out;
    for (const QString& c : table_.columns) out << boxes_.value(c);
    return out;
}

void DocumentTextsWindow::load()
{
    centerForm();
    // Taken once before the read, so that if it fails, loaded_ still matches the boxes and closing
    // them untouched writes nothing.
    loaded_ = texts();
    guard([this] {
        // A table without its row shows empty boxes; closing writes the row.
        const QStringList stored = options::readTexts(table_).value_or(QStringList(table_.columns.size(), QString()));
        for (int i = 0; i < table_.columns.size(); ++i) boxes_.setValue(table_.columns[i], stored[i]);
        // Taken from the boxes and not from `stored`, so a text the control itself alters on the
        // way in does not count as an edit.
        loaded_ = texts();
    });
    if (!boxes_.tabOrder().isEmpty()) boxes_.tabOrder().first()->setFocus();
}

bool DocumentTextsWindow::queryUnload()
{
    const QStringList now = texts();
    if (now == loaded_) return true;
    // A text that cannot be written keeps the window open with what was typed.
    if (!guard([&] { options::writeTexts(table_, now); })) return false;
    // Moves the baseline to what was just written, so another close without further typing does
    // not write again.
    loaded_ = now;
    return true;
}

OPCA::OPCA()
    : DocumentTextsWindow("OPCA", QString::fromUtf8("Configura Opção de Venda"), 8505, options::saleOptionTexts(),
                          kSaleOption, {"A20", "A21", "A22"}, 6240)
{
    // At 2400 it stands between the last opening line, at 2040, and the first undertaking, at
    // 2640.
    textLabel(this, "Label3", "Obrigando-se:", 120, 2400, 8.25);
}

PRO::PRO()
    : DocumentTextsWindow("PRO", "Configura Proposta", 8490, options::proposalTexts(), kProposal, {"A1"}, 3120)
{
}

} // namespace properties
