/*
 * Builds the two password prompts from one shared layout and decides what a typed password opens.
 * Both OK handlers read the password row again on each press, so neither prompt holds a stored
 * password between tries. SENHA2 takes the module code from its hidden box, uses it both as the
 * column to compare with and as the key to the window to open, then closes. ACESSO opens nothing:
 * it notes the result in granted_ and hands it to the done callback while it closes.
 */
#include "shell/SENHA2.h"

#include "shell/PasswordStore.h"
#include "shell/Pictures.h"
#include "shell/Shared.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"
#include "platform/Texts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <map>

namespace shell {

using platform::db::Value;
using namespace platform::ui;

namespace {

// The look both prompts share: caption "Senha", grey &HC0C0C0, a padlock, the password box
// and the two buttons.
void buildPrompt(Form& w, QLineEdit*& text, QPushButton*& ok, QPushButton*& cancel,
                 const std::function<void()>& onOk, const std::function<void()>& onCancel)
{
    // CustomizeWindowHint drops the default title-bar set, so just the title and the close button
    // named here appear.
    w.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setBackColor(&w, vbColor(0xC0C0C0));
    w.setFixedSize(twips(4530), twips(1230));
    w.setSelectOnEntry(false);
    w.setEnterMode(EnterMode::QueuedTab);

    auto* picture = new QLabel(&w);
    picture->setObjectName("Image1");
    place(picture, 120, 180, 840, 840);
    picture->setPixmap(pictures::padlock(twips(840)));   // at the prompt's left

    auto* label = new QLabel(QStringLiteral("SENHA DE ACESSO"), &w);
    label->setObjectName("Label1");
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    place(label, 1080, 240, 2040, 255);

    // The three pointers come in by reference: the builder fills the caller's own members, and the
    // form, as parent, deletes the widgets.
    text = new QLineEdit(&w);
    text->setObjectName("Text1");
    text->setEchoMode(QLineEdit::Password);
    text->setMaxLength(16);
    text->setStyleSheet("lineedit-password-character: 42");   // "*" for each character
    place(text, 1080, 540, 1920, 330);

    ok = w.commandButton("Command1", QStringLiteral("&OK "), onOk);
    place(ok, 3180, 180, 1215, 405);
    cancel = w.commandButton("Command2", QStringLiteral("&CANCELA"), onCancel);
    place(cancel, 3180, 660, 1215, 405);
    QWidget::setTabOrder(text, ok);
    QWidget::setTabOrder(ok, cancel);
}

} // namespace

// The assignment runs after passwordRecord has returned, so an exception from it leaves `row` as
// it was. True means that the read worked, not that there is a row: callers still test for
// nullopt.
bool readPasswordRow(std::optional<platform::db::Row>& row)
{
    return platform::ui::guard(
        [&] { row = passwordRecord(); });
}

// The code must be in NN before anyone presses OK, because SENHA2::ok reads it from there. True
// says the prompt was displayed, not that a password was accepted; the module's window is opened
// later by the prompt itself.
bool askModulePassword(const QString& module)
{
    Form* prompt = forms().get(Forms::nameOf<SENHA2>());
    if (!prompt) return false;
    // By the box's name: whatever window is registered as the prompt takes the code there.
    if (auto* nn = prompt->findChild<QLineEdit*>("NN")) nn->setText(module);
    forms().display(prompt);
    return true;
}

// ---------------------------------------------------------------------------------------------

SENHA2::SENHA2() : Form("SENHA2", QStringLiteral("Senha"))
{
    buildPrompt(*this, Text1, Command1, Command2, [this] { ok(); }, [this] { close(); });
    NN = new QLineEdit(this);
    // askModulePassword looks the box up by this object name. Under another name the code would
    // stay empty, and ok() would find no window for it and return without a word.
    NN->setObjectName("NN");
    NN->setMaxLength(16);
    NN->setFocusPolicy(Qt::NoFocus);
    NN->hide();
}

void SENHA2::load()
{
    Pointer::restore();
    centerForm();
    Text1->setFocus();
}

// With "A4" in NN, the typed text is compared with column A4 and a match opens OPERA2. The prompt
// closes only after the window has opened; every other outcome leaves it up for another try.
void SENHA2::ok()
{
    // The module code and the window each code opens.
    static const std::map<QString, QString> windows{
        {"A2", "OPERA1"}, {"A4", "OPERA2"}, {"A6", "PROPOSTA"}, {"A9", "LIGA"}};
    std::optional<platform::db::Row> row;
    if (!readPasswordRow(row)) return;   // afresh: a password changed meanwhile applies now
    const auto it = windows.find(NN->text());
    if (it == windows.end() || !row) return;
    const Value& stored = row->value(it->first);
    // A column that holds null gives nothing to compare with, so no message shows and no window
    // opens.
    if (!stored) return;

    if (!passwordMatches(stored, Text1->text())) {
        dialogs().message(platform::texts::wrongPassword);
        Text1->clear();
        Text1->setFocus();
        return;
    }
    Pointer::setBusy();
    // openWindow gives false, after its own message, for a name that is not registered; the prompt
    // then stays.
    const bool opened = openWindow(it->second);
    Pointer::restore();
    if (opened) close();
}

// ---------------------------------------------------------------------------------------------

ACESSO::ACESSO() : Form("ACESSO", QStringLiteral("Senha"))
{
    buildPrompt(*this, Text1, Command1, Command2, [this] { ok(); }, [this] { close(); });
    setKeyPreview(true);
    setWindowModality(Qt::ApplicationModal);
}

void ACESSO::load()
{
    Pointer::restore();
    centerForm();
    Text1->setFocus();
}

bool ACESSO::previewKey(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Escape) return false;
    close();
    return true;
}

// The one place that reports the answer. granted_ starts false and only ok() sets it, so leaving
// by CANCELA or Escape reports a refusal.
void ACESSO::unload()
{
    if (done) done(granted_);
}

void ACESSO::ok()
{
    std::optional<platform::db::Row> row;
    // A failed read neither grants nor closes: the prompt stays with granted_ still false.
    if (!readPasswordRow(row)) return;
    // A password removed meanwhile (or the row gone) asks nothing any more.
    const Value stored = row ? row->value("A11") : Value(QString(""));
    // The null test comes first because the next two use the stored text.
    if (!stored || stored->isEmpty() || passwordMatches(stored, Text1->text())) {
        // Must be set before close(), since unload passes the flag on.
        granted_ = true;
        close();
        return;
    }
    dialogs().message(platform::texts::wrongPassword);
    Text1->clear();
    Text1->setFocus();
}

} // namespace shell
