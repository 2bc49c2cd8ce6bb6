#include "finance/cash/BUSRECI.h"

#include "finance/cash/CashRules.h"
#include "finance/cash/RECIBO.h"
#include "finance/cash/Receipts.h"
#include "finance/cash/CashWindows.h"
#include "platform/BrDate.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Register.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace finance::cash {

using namespace platform::db;
using namespace platform::ui;

namespace {

const FieldRow kBusreciFields[] = {
    FieldRow{"A2", "DATA INICIAL", Kind::date(OnInvalid::Today).blankPrompt(), {240, 465, 1215}}.today().limit(10),
    FieldRow{"A3", "DATA FINAL:", Kind::date(OnInvalid::Today).blankPrompt(), {1680, 465, 1215}}.today().limit(10),
};

} // namespace

BUSRECI::BUSRECI() : Form("BUSRECI", QStringLiteral("Busca Recibo"))
{
    setClosesOnEscape(true);
    setEnterMode(EnterMode::EnterAsTab);
    fixedWindow(*this, 10800, 6300);

    fields_.build(*this, this, kBusreciFields);
    A2 = fields_.field<MaskedField>("A2");
    A3 = fields_.field<MaskedField>("A3");

    QPushButton* search = commandButton("Command1", QString(), [this] { busca(); });
    search->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    search->setToolTip(QStringLiteral("Pesquisa"));
    place(search, 3000, 420, 495, 405);

    boldLabel(QStringLiteral("PARA CONSULTAR UM PEDIDO, DE UM DUPLO CLIQUE SOBRE O MESMO."), this, 240, 960, 10320)
        ->setObjectName("Label3");

    Grid1 = new FlexGrid("Grid1", this);
    Grid1->setCols(5);
    Grid1->setRows(1);
    place(Grid1, 240, 1260, 10320, 4080);
    connect(Grid1, &FlexGrid::rowDoubleClicked, this, [this](int r) { command([this, r] { pick(r); }); });

    QPushButton* back = commandButton("SSCommand5", QStringLiteral("&Volta"), [this] { close(); });
    back->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    place(back, 9120, 5460, 1440, 615);

    chainTabOrder(fields_.tabOrder() + QList<QWidget*>{Grid1, back, search});
}

void BUSRECI::load()
{
    centerForm();
    fields_.clear();
    Grid1->setRows(1);
    Grid1->setHeadings({"Data", "Cliente", "Nr.Rec.", "Valor", "Recebido por"}, {1200, 4200, 1000, 1400, 2800});
}

void BUSRECI::busca()
{
    Grid1->setRows(1);
    guard([this] {
        for (const Row& r : receiptsBetween(platform::brDate(fields_.value("A2")), platform::brDate(fields_.value("A3"))))
            Grid1->addRow({r.text("R4"), r.text("R2"), r.text("CODIGO"), gridAmount(r.text("R9")), r.text("R13")});
    });
}

void BUSRECI::pick(int row)
{
    // Only a receipt row hands a number back: the heading row holds the column titles.
    if (row < Grid1->fixedRows() || row >= Grid1->rows()) return;
    const QString number = Grid1->textMatrix(row, 2);
    close();
    if (auto* receipt = qobject_cast<RECIBO*>(forms().loaded("RECIBO"))) receipt->recebe(number);
}

} // namespace finance::cash
