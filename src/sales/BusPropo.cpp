/*
 * Shows the stored proposals in a grid and passes the chosen one on. The constructor builds the
 * widgets and leaves the grid empty; load fills the model, and a double click goes through pick to
 * the PROPOSTA window. The model's column keys tie these steps together, since pick reads the
 * number under "P1".
 */
#include "sales/BusPropo.h"

#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "sales/PROPOSTA.h"
#include "sales/Proposals.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace sales {

using namespace platform::ui;

BusPropo::BusPropo() : Form("BusPropo", "Busca - Proposta")
{
    setClosesOnEscape(true);
    setFixedSize(twips(12090), twips(7545));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* title = new QLabel("Busca - Proposta", this);
    title->setObjectName("Label1");
    QFont tf("Arial");
    tf.setPointSizeF(27.75);
    title->setFont(tf);
    title->setStyleSheet("color: white; background: transparent;");
    place(title, 240, 60, 8000, 780);

    SSCommand8 = commandButton("SSCommand8", "&Volta", [this] { close(); });
    SSCommand8->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    place(SSCommand8, 10680, 120, 1215, 615);

    listed_ = new RowsModel({{"Nº da proposta", "P1"}, {"Nº de referência", "P2"}, {"Apelido", "P3"}, {"Operação", "P4"}},
                            this);
    Grid1 = new ListView("Grid1", listed_, this);
    QFont gf("MS Sans Serif");
    gf.setPointSizeF(8.25);
    Grid1->setFont(gf);
    place(Grid1, 150, 1260, 11775, 6135);
    // The padded heading texts give the widths: the first two columns just fit their headings,
    // the last two share the rest of the grid in the proportion of theirs.
    const QStringList heads{"Nº da proposta ", "Nº de referência ", "Apelido" + QString(75, ' '),
                            "Operação" + QString(97, ' ')};
    QFont hf = gf;
    // The widths must be measured in bold, or the headings could be cut off.
    hf.setBold(true);   // the heading row's font
    const QFontMetrics fm(hf);
    int widths[4];
    for (int c = 0; c < 4; ++c) widths[c] = fm.horizontalAdvance(heads[c]) + 12;
    // Room for the vertical scroll bar is set aside even when it is not showing.
    const int rest = Grid1->width() - widths[0] - widths[1] - Grid1->verticalScrollBar()->sizeHint().width() - 4;
    const int share = rest * widths[2] / (widths[2] + widths[3]);
    widths[2] = share;
    // Taking the remainder keeps the pixel that integer division drops: a rest of 501 shared 200
    // to 300 gives 200 and 301.
    widths[3] = rest - share;
    for (int c = 0; c < 4; ++c) Grid1->setColumnWidth(c, widths[c]);
    Grid1->verticalHeader()->hide();
    connect(Grid1, &ListView::rowDoubleClicked, this, [this](int r) { pick(r); });

    QWidget::setTabOrder(SSCommand8, Grid1);
}

void BusPropo::paintEvent(QPaintEvent* e)
{
    // A plain light-blue ground with a darker band down the left edge.
    QPainter p(this);
    p.fillRect(rect(), QColor(0xB4, 0xD2, 0xF0));
    p.fillRect(QRect(0, 0, twips(600), height()), QColor(0x5A, 0x8C, 0xC8));
    Form::paintEvent(e);
}

void BusPropo::load()
{
    centerForm();
    // Emptied first, so a failed read leaves no rows from an earlier load.
    listed_->setRows({});
    guard([this] { listed_->setRows(proposalList()); });
}

// The number is copied out before the window closes. Closing comes before pickNumber, which
// activates the proposal window and moves the focus there. If that window is not loaded, this one
// just closes.
void BusPropo::pick(int row)
{
    if (row < 0 || row >= listed_->rowCount()) return;
    const QString number = listed_->text(row, "P1");
    auto* proposal = forms().loaded<PROPOSTA>();
    close();
    if (proposal) proposal->pickNumber(number);
}

} // namespace sales
