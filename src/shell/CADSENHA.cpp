#include "shell/CADSENHA.h"

#include "shell/SENHA2.h"
#include "shell/PasswordStore.h"

#include "platform/ui/RegisterChrome.h"
#include "platform/ui/Dialogs.h"
#include "platform/Texts.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

namespace shell {

using platform::db::Value;
using namespace platform::ui;

// Characters nobody types, so a placeholder is never taken for a typed password.
const QString CADSENHA::placeholder = QString(8, QChar(0x25CF));

namespace {

constexpr int kMaxPassword = 16;

// A box showing the placeholder takes a whole password besides it, so that a password pasted
// in before the placeholder is gone is not cut short.
void showStored(QLineEdit* box, bool stored)
{
    box->setMaxLength(stored ? kMaxPassword + CADSENHA::placeholder.size() : kMaxPassword);
    box->setText(stored ? CADSENHA::placeholder : QString());
}

QLineEdit* passwordBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(kMaxPassword);
    box->setStyleSheet("lineedit-password-character: 42");   // "*" for each character
    return box;
}

} // namespace

CADSENHA::CADSENHA() : Form("CADSENHA", QStringLiteral("Cadastro de Senhas"))
{
    setSelectOnEntry(false);
    setEnterMode(EnterMode::QueuedTab);
    const RegisterChrome chrome = buildChrome(*this, {
        .client = {7620, 3660},
        .commands = {
            {"SSCommand6", "gfgfd", QStringLiteral("Grava"), style()->standardIcon(QStyle::SP_DialogSaveButton),
             QStringLiteral("Grava"), [this] { grava(); }},
            {"SSCommand5", "gfgf", QStringLiteral("Volta"), style()->standardIcon(QStyle::SP_DialogCloseButton),
             QStringLiteral("Volta"), [this] { close(); }},
        },
        .buttons = {120, 420, 660, 540, 720, QSize(twips(360), twips(360))},
        .fixedSize = true,
    });
    chrome.menuBar->setObjectName("menu");
    SSCommand6 = chrome.buttons[0];
    SSCommand5 = chrome.buttons[1];

    auto* left = new QGroupBox(chrome.body);
    left->setObjectName("Frame1");
    place(left, 120, 1080, 2160, 1260);
    auto* mainLabel = new QLabel(QStringLiteral("SENHA PRINCIPAL"), left);
    mainLabel->setObjectName("Label1");
    place(mainLabel, 150, 300, 1860, 255);
    A1 = passwordBox("A1", left);
    place(A1, 150, 600, 1860, 330);

    auto* right = new QGroupBox(chrome.body);
    right->setObjectName("Frame2");
    place(right, 2400, 1080, 5100, 2460);
    a11 = passwordBox("a11", right);
    A2 = passwordBox("A2", right);
    A4 = passwordBox("A4", right);
    A6 = passwordBox("A6", right);
    A9 = passwordBox("A9", right);
    const std::array<std::pair<QLineEdit*, QString>, 5> rows{{
        {a11, QStringLiteral("SENHA DE ACESSO AO SOFTWARE..........................")},
        {A2, QStringLiteral("SENHA DE ACESSO AOS CADASTROS.....................")},
        {A4, QStringLiteral("SENHA DE ACESSO AO FINANCEIRO.........................")},
        {A6, QStringLiteral("SENHA DE ACESSO A EMISSÃO DE PROPOSTAS............")},
        {A9, QStringLiteral("SENHA DE ACESSO AO CONTATOS...........................")},
    }};
    int top = 300;
    int n = 2;
    QList<QLabel*> labels;
    for (const auto& [box, caption] : rows) {
        auto* label = new QLabel(caption, right);
        label->setObjectName(QString("Label%1").arg(n++));
        QFont small = label->font();
        small.setPointSizeF(7.5);
        label->setFont(small);
        place(label, 120, top + 30, 3480, 255);
        fitLabel(label);   // shown whole, its dots included
        labels << label;
        place(box, 3660, top, 1320, 330);
        top += 420;
    }
    // One size for the five captions: the smallest that any of them needed.
    qreal size = 7.5;
    for (QLabel* l : labels) size = std::min(size, l->font().pointSizeF());
    for (QLabel* l : labels) {
        QFont f = l->font();
        f.setPointSizeF(size);
        l->setFont(f);
    }

    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->hide();

    QWidget::setTabOrder(A1, a11);
    QWidget::setTabOrder(a11, A2);
    QWidget::setTabOrder(A2, A4);
    QWidget::setTabOrder(A4, A6);
    QWidget::setTabOrder(A6, A9);
    QWidget::setTabOrder(A9, SSCommand6);
    QWidget::setTabOrder(SSCommand6, SSCommand5);

    // Entering the main password box starts a new main password.
    onEnter(A1, [this] {
        A1->clear();
        mainTyped_ = false;
    });
    connect(A1, &QLineEdit::textEdited, this, [this] { mainTyped_ = true; });
    onLeave(A1, [this] { unlock(); });
    // Any edit of a box that shows the placeholder replaces the placeholder: typing gives
    // the typed text, Backspace empties the box.
    for (const auto& [box, column] : modules()) {
        Q_UNUSED(column);
        QLineEdit* b = box;
        connect(b, &QLineEdit::textEdited, this, [b](const QString& now) {
            if (!now.contains(placeholder.at(0))) return;
            QString typed = now;
            typed.remove(placeholder.at(0));
            b->setMaxLength(kMaxPassword);
            b->setText(typed.left(kMaxPassword));
        });
    }
}

std::array<std::pair<QLineEdit*, const char*>, 5> CADSENHA::modules() const
{
    return {{{a11, "A11"}, {A2, "A2"}, {A4, "A4"}, {A6, "A6"}, {A9, "A9"}}};
}

void CADSENHA::load()
{
    centerForm();
    A1->setFocus();
}

void CADSENHA::unlock()
{
    std::optional<platform::db::Row> row;
    if (!readPasswordRow(row)) return;
    if (!row || !passwordMatches(row->value("A1"), A1->text())) return;
    Text1->setText("OK");
    mainTyped_ = false;   // the box holds the stored main password
    for (const auto& [box, column] : modules())
        showStored(box, !row->text(column).isEmpty());
}

void CADSENHA::grava()
{
    // Hash what was typed first, so the file stays locked only for the write itself.
    platform::db::Row typed;
    if (mainTyped_) typed.set("A1", storedPassword(A1->text()));
    QStringList kept;
    if (!mainTyped_) kept << "A1";
    for (const auto& [box, column] : modules()) {
        if (box->text() == placeholder) kept << column;   // kept as stored
        else typed.set(column, storedPassword(box->text()));
    }

    PasswordWrite outcome = PasswordWrite::Missing;
    const bool written = guard([&] { outcome = savePasswords(Text1->text() == "OK", typed, kept); });
    if (!written) return;
    if (outcome == PasswordWrite::Missing) return;
    if (outcome == PasswordWrite::Locked) {
        dialogs().message(platform::texts::accessDenied);
        return;
    }
    // What was saved is now stored: the boxes show it as stored passwords do.
    mainTyped_ = false;
    for (const auto& [box, column] : modules())
        if (!box->text().isEmpty()) showStored(box, true);
    dialogs().message(platform::texts::confirmed);
}

} // namespace shell
