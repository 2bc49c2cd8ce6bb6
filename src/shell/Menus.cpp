/*
 * Builds four option menus from constant tables and opens the window the user picks. One
 * constructor lays out every menu: it turns each table entry into a radio button and keeps options
 * and buttons in two vectors with matching indexes. load() then centres the menu and selects the
 * first option, and confirm() finds the checked button and uses its index to look up the window to
 * open. The four classes at the end differ only in the arguments they pass to that constructor.
 */
#include "shell/Menus.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "shell/Pictures.h"
#include "shell/Shared.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using namespace platform::ui;

namespace shell {

namespace {

// Row order is screen order, and the number in a caption is plain text: nothing renumbers it when
// a row moves.
const std::vector<MenuOption> kOpera1 = {
    {"Option1", "01> CADASTRO DE IMÓVEIS PARA VENDA", "CDIMO"},
    {"Option2", "02> CADASTRO DE FORNECEDORES", "FORNE"},
    {"Option3", "03> CADASTRO DE FUNCIONÁRIOS", "SALACAD"},
    {"Option4", "04> CADASTRO DE CLIENTES", "clientes"},
    {"Option5", "05> CADASTRO DE IMÓVEIS PARA LOCAÇÃO", "CDIMOLOCA"},
};

// The constructor looks for the caption "03>RECIBO" literally to place the separating line, so a
// change to that text here loses the line unless the test there changes too.
const std::vector<MenuOption> kOpera2 = {
    {"Option1", "01> CAIXA", "CAIXA"},
    {"Option11", "02> CONTAS A PAGAR E RECEBER", "Contas"},
    {"Option2", "03>RECIBO", "RECIBO"},
    {"Option5", "04>LOCAÇÃO - ABERTURA", "ABERTURA"},
    {"Option3", "05>LOCAÇÃO - BAIXAS - RECIBO", "BXCONTAS"},
    {"Option4", "06>LOCAÇÃO - RELATÓRIO", "conloca"},
};

const std::vector<MenuOption> kOpera5 = {
    {"Option2", "01> BUSCA VENDAS", "BUSCAX"},
    {"Option5", "02>BUSCA LOCAÇÃO", "BUSCALOCA"},
};

const std::vector<MenuOption> kOpera = {
    {"Option2", "01> CADASTRO DA IMOBILIÁRIA", "CADEMPE"},
    {"Option5", "02> CONFIGURAÇÃO DE SENHAS", "CADSENHA"},
    {"Option7", "03> BACKUP DE DADOS", "AUTO"},
};

} // namespace

MenuForm::MenuForm(const QString& name, const QString& caption, int widthTw, int heightTw,
                   std::vector<MenuOption> options, int firstTopTw, int stepTw, bool restoresPointer)
    : Form(name, caption), options_(std::move(options)), restoresPointer_(restoresPointer)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(twips(widthTw), twips(heightTw));

    auto* banner = new QLabel(this);
    banner->setObjectName("Image6");
    banner->setScaledContents(true);
    // Starts 60 twips above the top edge and is far wider than the menus (the widest is 6915), so
    // the window cuts it off.
    banner->setGeometry(0, twips(-60), twips(19860), twips(1740));
    banner->setPixmap(pictures::banner(twips(19860), twips(1740)));

    auto* label = new QLabel("Clique na opção desejada:", this);
    label->setObjectName("Label1");
    QFont lf("MS Sans Serif");
    lf.setPointSizeF(8.25);
    lf.setBold(true);
    label->setFont(lf);
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(lp);
    label->move(twips(360), twips(1200));
    label->adjustSize();

    int top = firstTopTw;
    for (size_t i = 0; i < options_.size(); ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(options_[i].caption), this);
        b->setObjectName(options_[i].name);
        b->setGeometry(twips(360), twips(top), twips(widthTw / 2 + 1400), twips(300));
        buttons_.push_back(b);
        top += stepTw;
        // OPERA2 separates the cash and account windows from the lease windows.
        if (name == "OPERA2" && QString::fromUtf8(options_[i].caption) == "03>RECIBO") {
            // With OPERA2's 1800 start and 480 step, RECIBO sits at 2760 and top is already 3240
            // here: the line goes to 3270 and the next option to 3360.
            auto* line = new QFrame(this);
            line->setObjectName("Line1");
            line->setFrameShape(QFrame::HLine);
            line->setGeometry(twips(360), twips(top + 30), twips(widthTw - 1200), 2);
            top += 120;
        }
    }

    Command1 = commandButton("Command1", QString(), [this] { confirm(); });
    Command1->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    Command1->setIconSize(QSize(32, 32));
    Command1->setToolTip("OK");
    // Measured from the bottom right corner, so it needs the fixed size set above.
    Command1->setGeometry(width() - twips(1500), height() - twips(900), twips(1200), twips(600));

    Command5 = commandButton("Command5", QString(), [this] { close(); });
    Command5->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    Command5->setIconSize(QSize(20, 20));
    Command5->setToolTip("Volta");
    Command5->setGeometry(width() - twips(600), twips(60), twips(480), twips(480));

    for (size_t i = 1; i < buttons_.size(); ++i) setTabOrder(buttons_[i - 1], buttons_[i]);
    if (!buttons_.empty()) setTabOrder(buttons_.back(), Command1);
    setTabOrder(Command1, Command5);
}

void MenuForm::load()
{
    if (restoresPointer_) Pointer::restore();
    centerForm();
    if (!buttons_.empty()) {
        buttons_.front()->setChecked(true);
        buttons_.front()->setFocus();
    }
}

void MenuForm::confirm()
{
    // Radio buttons under one parent exclude each other, so at most one is checked; with none
    // checked, nothing opens.
    for (size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]->isChecked()) continue;
        const MenuOption& o = options_[i];
        // The callback may run after this menu is gone; the QPointer is then null and nothing is
        // shown.
        QPointer<MenuForm> self(this);
        openWindow(QString::fromUtf8(o.window), [self] {
            if (self) forms().display(self);
        });
        return;
    }
}

OPERA1::OPERA1() : MenuForm("OPERA1", "Menu - Cadastros", 6345, 6000, kOpera1, 1920, 480, true) {}
OPERA2::OPERA2() : MenuForm("OPERA2", "Menu - Financeiro", 6735, 6075, kOpera2, 1800, 480, true) {}
OPERA5::OPERA5() : MenuForm("OPERA5", "Menu - Busca", 6495, 4410, kOpera5, 2160, 600, false) {}
OPERA::OPERA() : MenuForm("OPERA", "Menu - Operacional", 6915, 5940, kOpera, 2040, 600, false) {}

} // namespace shell
