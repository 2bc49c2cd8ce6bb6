/*
 * Shows the stored sale properties in a grid and hands the code of a double-clicked row to the
 * loaded CDIMO window. load() fills the row model, the grid's signal leads to pick(), and pick()
 * closes this window before it passes the code on. A right click on the grid opens a small menu,
 * caught by an event filter.
 */
#include "properties/sale/BusCada.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Pointer.h"
#include "properties/common/Pictures.h"
#include "properties/common/PropertyStore.h"
#include "properties/sale/CDIMO.h"
#include "shell/Rotinas.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace properties {

using namespace platform::ui;

BusCada::BusCada() : Form("BusCada", "Busca - Cadastro")
{
    setClosesOnEscape(true);
    setWindowIcon(pictures::lockedBox());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    // One action serves both the menu bar and the popup menu made further down.
    auto* volta = menuCommand(nullptr, "MenOrganiza", "Volta", [this] { close(); });
    menuBar->addAction(volta);
    auto* dfd = new QAction(QString(), this);
    dfd->setObjectName("dfd");
    menuBar->addAction(dfd);

    auto* client = new QWidget(this);
    client->setMinimumSize(twips(11340), twips(7800));
    layout->addWidget(client);

    SSCommand8 = commandButton("SSCommand8", QString(), [this] { close(); });
    SSCommand8->setParent(client);
    SSCommand8->setIcon(pictures::door());
    SSCommand8->setIconSize(QSize(36, 36));
    setBackColor(SSCommand8, vbColor(kWhite));
    SSCommand8->setAutoFillBackground(true);
    place(SSCommand8, 0, 0, 735, 735);

    auto* label = new QLabel("Para consultar de um duplo clique sobre o registro desejado.", client);
    label->setObjectName("Label1");
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    place(label, 960, 240, 9000, 300);

    listed_ = new RowsModel({{"Nº Referência", "CODIGO", 1455},
                             {"Classificação", "Q2", 2200},
                             {"Tipo de imóvel", "Q3", 2400},
                             {"Apelido", "Q4", 2600},
                             {"Situação", "Q37", 1900}},
                            this);
    shell::Stripe(*listed_);
    Grid1 = new ListView("Grid1", listed_, client);
    QFont gf("MS Sans Serif");
    gf.setPixelSize(11);
    Grid1->setFont(gf);
    Grid1->verticalHeader()->setMinimumSectionSize(twips(500));
    Grid1->verticalHeader()->setDefaultSectionSize(twips(500));
    place(Grid1, 120, 840, 10815, 6855);
    connect(Grid1, &ListView::rowDoubleClicked, this, [this](int r) { pick(r); });
    // Mouse presses over the rows arrive at the viewport and not at the view around it, so the
    // filter has to sit there.
    Grid1->viewport()->installEventFilter(this);

    popup_ = new QMenu(this);
    popup_->addAction(volta);

    resize(client->minimumSize() + QSize(0, menuBar->sizeHint().height()));
}

void BusCada::load()
{
    centerForm();
    // Emptied before the read, so a failed read leaves an empty list and not the rows of an
    // earlier showing.
    listed_->setRows({});
    // The table's own order: no filter, no sort.
    guard([this] { listed_->setRows(propertyPickList(CDIMO::table())); });
}

bool BusCada::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Grid1->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        shell::PopupMenuHelper(*this, *popup_);
        // True ends the event here: the right press does not go on to the grid.
        return true;
    }
    return Form::eventFilter(watched, event);
}

void BusCada::pick(int row)
{
    if (row < 0 || row >= listed_->rowCount()) return;
    const QString code = listed_->text(row, "CODIGO");
    auto* reg = forms().loaded<CDIMO>();
    // This window is shown modally, so it closes before pickCode() activates the register and
    // moves its focus. With no register loaded, the double click only closes the list.
    close();
    if (reg) reg->pickCode(code);
}

} // namespace properties
