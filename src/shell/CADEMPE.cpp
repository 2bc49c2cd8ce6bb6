#include "shell/CADEMPE.h"

#include "shell/INICIO.h"
#include "shell/Rotinas.h"
#include "shell/AgencyStore.h"

#include "platform/ui/FieldRows.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Register.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace shell {

using platform::db::Row;
using namespace platform::ui;
using namespace platform::ui::rows;
namespace texts = platform::texts;

namespace {

// `at` is the caption's place: the box stands 255 twips below it, 330 high.
FieldRow box(const char* column, const char* name, const QString& caption, At at, Kind kind = Kind::text())
{
    Place& place = at.place;
    place.top += 255;
    place.height = 330;
    return field(column, caption, kind, at).named(name);
}

// In tab order.
const FieldRow kFields[] = {
    box("NOME", "A1", QStringLiteral("NOME DA IMOBILIÁRIA"), {X(120), Y(1080), W(4920)}),
    box("COMP", "A10", QStringLiteral("CRECI:"), {X(5160), Y(1080), W(2280)}),
    box("FONE", "A4", QStringLiteral("TELEFONE:"), {X(120), Y(1740), W(3600)}),
    box("FAX", "A6", QStringLiteral("FAX:"), {X(3840), Y(1740), W(3600)}),
    box("END", "A9", QStringLiteral("ENDEREÇO:"), {X(120), Y(2400), W(7320)}),
    box("BAIRRO", "A11", QStringLiteral("BAIRRO:"), {X(120), Y(3060), W(3120)}),
    box("CIDADE", "A12", QStringLiteral("CIDADE:"), {X(3360), Y(3060), W(3120)}),
    box("UF", "A13", QStringLiteral("UF:"), {X(6600), Y(3060), W(840)}, Kind::combo()),
    box("CEP", "A14", QStringLiteral("CEP:"), {X(120), Y(3720), W(1560)}, Kind::masked("##.###-###")),
    // The site is kept in small letters, typed or pasted.
    box("EMAIL", "A15", QStringLiteral("SITE:"), {X(1800), Y(3720), W(3240)}).lowerCase(),
    box("CNPJ", "A23", QStringLiteral("CNPJ:"), {X(5160), Y(3720), W(2280)}, Kind::cnpj()),
};

} // namespace

CADEMPE::CADEMPE() : Form("CADEMPE", QStringLiteral("Cadastro"))
{
    setSelectOnEntry(false);
    setEnterMode(EnterMode::QueuedTab);
    const RegisterChrome chrome = buildChrome(*this, {
        .client = {7575, 5115},
        .commands = {
            {"SSCommand1", "fgf", QStringLiteral("Grava"), style()->standardIcon(QStyle::SP_DialogSaveButton),
             QStringLiteral("Grava"), [this] { grava(); }},
            {"SSCommand8", "ggff", QStringLiteral("Volta"), style()->standardIcon(QStyle::SP_DialogCloseButton),
             QStringLiteral("Volta"), [this] { close(); }},
        },
        .buttons = {120, 420, 660, 540, 720, QSize(twips(360), twips(360))},
        .fixedSize = true,
    });
    chrome.menuBar->setObjectName("menu");
    SSCommand1 = chrome.buttons[0];
    SSCommand8 = chrome.buttons[1];

    BuildStyle look;
    look.captionGap = 255;
    look.captionHeight = 255;
    look.captionFont = font();
    record_.build(*this, chrome.body, kFields, look);
    A1 = record_.field<QLineEdit>("NOME");
    A10 = record_.field<QLineEdit>("COMP");
    A4 = record_.field<QLineEdit>("FONE");
    A6 = record_.field<QLineEdit>("FAX");
    A9 = record_.field<QLineEdit>("END");
    A11 = record_.field<QLineEdit>("BAIRRO");
    A12 = record_.field<QLineEdit>("CIDADE");
    A13 = record_.field<ComboField>("UF");
    A14 = record_.field<MaskedField>("CEP");
    A15 = record_.field<QLineEdit>("EMAIL");
    A23 = record_.field<MaskedField>("CNPJ");
    auto* note = new QLabel(
        QStringLiteral("As informações acima serão utilizadas para impressões dos documentos do software."),
        chrome.body);
    note->setObjectName("Label12");
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    place(note, 120, 4440, 7320, 540);
    chainTabOrder(record_.tabOrder() << SSCommand1 << SSCommand8);

    // The agency's name is printed between quotes in documents: no apostrophes in it.
    onLeave(A1, [this] {
        if (A1->text().contains('\'')) A1->setText(QString(A1->text()).remove('\''));
    });
    // The site: every key lands at the end (its small letters are the box's own rule).
    onKey(A15, [this](QChar& ch) {
        if (ch.unicode() < 32 || ch.unicode() == 127) return;   // Enter, Backspace, shortcuts
        if (A15->hasSelectedText()) return;   // a key typed over a selection (Ctrl+A) replaces it
        A15->setText(A15->text() + ch);
        A15->end(false);
        ch = QChar();
    });
}

void CADEMPE::load()
{
    centerForm();
    const bool read = guard([this] {
        if (const auto stored = storedAgency()) {
            rowid_ = stored->rowid;
            record_.load(stored->row);
        }
    });
    // Nothing shown, so nothing may be written back over the row.
    if (!read) {
        unreadable_ = true;
        QTimer::singleShot(0, this, [this] { close(); });
    }
    shown_ = record_.values();
    A1->setFocus();
}

bool CADEMPE::write(bool closing)
{
    if (unreadable_) return true;
    const Row now = record_.values();
    Row changed;
    Row written = shown_;
    for (int i = 0; i < now.size(); ++i) {
        const QString column = now.names().at(i);
        if (now.at(i) == shown_.at(i)) continue;
        // A box its check refuses is never written: the save says why, a close leaves the
        // stored value as it was (queryUnload asked first).
        if (const auto refused = record_.invalid(column)) {
            if (closing) continue;
            refused->say();
            return false;
        }
        changed.set(column, now.at(i));
        written.set(column, now.at(i));
    }
    if (changed.size() == 0) return true;
    return guard([&] {
        // Only what changed is written, so that another copy's edit of another field stays; with
        // no row to hold the agency (never installed, or removed meanwhile) it gets one.
        rowid_ = saveAgency(rowid_, changed, written);
        shown_ = written;
        // The main window's header shows the agency's name as saved, at once.
        if (auto* main = Forms::instance().loaded<INICIO>()) main->showAgencyName();
    });
}

void CADEMPE::grava()
{
    if (write(false)) dialogs().message(texts::done);
}

bool CADEMPE::queryUnload()
{
    // Closing writes what the boxes hold, the focused box's own leave rules applied first;
    // a box whose check refused what it holds (a CNPJ with a wrong check digit) is not written,
    // and the user says whether to leave it so.
    completeLeave();
    if (!unreadable_) {
        const Row now = record_.values();
        for (int i = 0; i < now.size(); ++i) {
            const QString column = now.names().at(i);
            if (now.at(i) == shown_.at(i) || !record_.invalid(column)) continue;
            QString name = record_.row(column)->caption.trimmed();
            while (name.endsWith(':')) name.chop(1);
            if (!dialogs().ask(QStringLiteral("Deseja fechar sem gravar o campo %1?").arg(name))) {
                takeFocusBack(record_.field(column));
                return false;
            }
        }
    }
    if (write(true)) return true;
    // The window stays open for another try; a file that stays unwritable must not hold the
    // whole program behind this modal window, so the user may also leave without saving.
    return dialogs().ask(QStringLiteral("Deseja fechar sem gravar as alterações?"));
}

} // namespace shell
