/*
 * Searches receipts by a range of dates and hands the chosen one to the receipt window. The search
 * button fills the list model from the two date fields, and a double click on a row takes its
 * number, closes this window and passes the number to RECIBO.
 */
#include "finance/cash/BUSRECI.h"

#include "finance/cash/CashRules.h"
#include "finance/cash/RECIBO.h"
#include "finance/cash/Receipts.h"
#include "finance/cash/CashWindows.h"
#include "platform/BrDate.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Register.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace finance::cash {

using namespace platform::db;
using namespace platform::ui;

namespace {

// Both dates start as today, so a search with the fields untouched asks for today's receipts
// alone.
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

    // Each column gives its heading, the stored column it reads and its width. pick reads the
    // number back by the name "CODIGO", so that name must stay the same in both places.
    listed_ = new RowsModel({{"Data", "R4", 1200},
                             {"Cliente", "R2", 4200},
                             {"Nr.Rec.", "CODIGO", 1000},
                             {"Valor", "R9", 1400, ColumnForm::Money, gridAmount},
                             {"Recebido por", "R13", 2800}},
                            this);
    Grid1 = new ListView("Grid1", listed_, this);
    place(Grid1, 240, 1260, 10320, 4080);
    Grid1->fitColumns();   // every column in view; a cut name shows whole in its tooltip
    connect(Grid1, &ListView::rowDoubleClicked, this, [this](int r) { command([this, r] { pick(r); }); });

    QPushButton* back = commandButton("SSCommand5", QStringLiteral("&Volta"), [this] { close(); });
    back->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    place(back, 9120, 5460, 1440, 615);

    // The search button comes last in the chain, so moving on from the final date leads to the
    // grid and not to the button.
    chainTabOrder(fields_.tabOrder() + QList<QWidget*>{Grid1, back, search});
}

void BUSRECI::load()
{
    centerForm();
    fields_.clear();
    listed_->setRows({});
}

void BUSRECI::busca()
{
    // The old rows go before the read starts, so a failed search leaves an empty list and not
    // results that belong to other dates.
    listed_->setRows({});
    guard([this] {
        listed_->setRows(receiptsBetween(platform::brDate(fields_.value("A2")), platform::brDate(fields_.value("A3"))));
    });
}

// The number is taken while the row is still at hand, before the window closes. A row outside the
// list is ignored, and when no RECIBO window is loaded the choice just closes this one.
void BUSRECI::pick(int row)
{
    if (row < 0 || row >= listed_->rowCount()) return;
    const QString number = listed_->text(row, "CODIGO");
    close();
    if (auto* receipt = forms().loaded<RECIBO>()) receipt->recebe(number);
}

} // namespace finance::cash
