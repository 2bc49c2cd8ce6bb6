#include "finance/accounts/c2.h"

#include "finance/accounts/AccountStore.h"
#include "finance/accounts/Contas.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"
#include "platform/Texts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace finance {

using namespace platform::ui;
using namespace finance::accounts;

namespace {

Contas* entryWindow() { return qobject_cast<Contas*>(forms().loaded(QStringLiteral("Contas"))); }

// The list item equal to `text`, letter case aside; -1 when none.
int itemLike(const QComboBox& box, const QString& text)
{
    const QString folded = platform::db::foldCase(text);
    for (int i = 0; i < box.count(); ++i)
        if (platform::db::foldCase(box.itemText(i)) == folded) return i;
    return -1;
}

} // namespace

c2::c2() : Form("c2", QStringLiteral("Cadastro"))
{
    // The box has none of the usual conveniences: no colours, Enter stays, no completion.
    setFocusColours(false);
    setEnterMode(EnterMode::None);
    setSelectOnEntry(false);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    place(frame, 120, 120, 4575, 1815);

    TT = new QLabel(this);
    TT->setObjectName("TT");
    TT->setTextFormat(Qt::PlainText);
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    TT->setFont(bold);
    place(TT, 240, 240, 4335, 255);
    auto* hint = new QLabel(QStringLiteral("Digite a nova opção e inclua:"), this);
    hint->setObjectName("Label2");
    place(hint, 240, 720, 3255, 255);

    NOME = new ComboField("NOME", this);
    place(NOME, 240, 960, 4215, 315);

    auto* volta = commandButton("Command3", QStringLiteral("Volta"), [this] { close(); });
    auto* apagaButton = commandButton("Command2", QStringLiteral("&Apaga"), [this] { apaga(); });
    auto* inclui = commandButton("Command1", QStringLiteral("&Inclui"), [this] { this->inclui(); });
    place(volta, 3120, 1440, 1335, 375);
    place(apagaButton, 1680, 1440, 1335, 375);
    place(inclui, 240, 1440, 1335, 375);
    for (QPushButton* b : {volta, apagaButton, inclui}) b->setAutoDefault(false);
    setTabOrder(volta, apagaButton);
    setTabOrder(apagaButton, inclui);
    setTabOrder(inclui, NOME);

    setFixedSize(twips(4800), twips(2040));   // the outer 4830 x 2265 less its border and title
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::CustomizeWindowHint);
}

void c2::load() { centerForm(); }

void c2::setTitle(const QString& title) { TT->setText(title); }

void c2::showEvent(QShowEvent* e)
{
    Form::showEvent(e);
    if (filled_) return;
    filled_ = true;   // once per opening
    fillList();
}

void c2::fillList()
{
    Pointer::restore();
    const QString file = Contas::listFile(TT->text());
    if (!file.isEmpty()) guard([&] { NOME->setItems(readList(file)); });
    NOME->setEditText(QString());
    NOME->setFocus();
}

void c2::inclui()
{
    const QString file = Contas::listFile(TT->text());
    if (file.isEmpty()) return;
    const QString text = NOME->currentText();
    // An empty entry is refused, as the option lists' editors refuse it: stored, it showed as
    // nothing, and "&Apaga" (which takes no empty text) could not remove it.
    if (text.trimmed().isEmpty()) {
        dialogs().message(platform::texts::typeNewOptionFirst);
        NOME->setFocus();
        return;
    }
    guard([&] {
        if (!includeInList(file, text)) return;   // already there: nothing written, nothing said
        NOME->addItem(text);
        if (Contas* w = entryWindow()) {
            if (ComboField* field = w->listField(TT->text())) {
                // The list grows; the field keeps what it holds (the first item of an empty
                // list would otherwise become its text).
                const QString held = field->currentText();
                field->addItem(text);
                field->setEditText(held);
            }
        }
        NOME->setEditText(QString());
        ArrowWhile arrow;
        dialogs().message(platform::texts::inserted);
    });
}

void c2::apaga()
{
    const QString file = Contas::listFile(TT->text());
    const QString text = NOME->currentText();
    if (file.isEmpty() || text.isEmpty()) return;
    guard([&] {
        if (!removeFromList(file, text)) return;
        // The entry leaves this list too, picked or typed.
        const int at = itemLike(*NOME, text);
        if (at >= 0) NOME->removeItem(at);
        NOME->setEditText(text);
        if (Contas* w = entryWindow()) {
            if (ComboField* field = w->listField(TT->text())) {
                field->setItems(readList(file));
                field->setEditText(QString());
            }
        }
        ArrowWhile arrow;
        dialogs().message(platform::texts::erased);
    });
}

} // namespace finance
