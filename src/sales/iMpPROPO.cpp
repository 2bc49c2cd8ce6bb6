#include "sales/iMpPROPO.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "sales/PROPOSTA.h"
#include "sales/Proposals.h"
#include "shell/Shared.h"
#include "platform/Texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace sales {

using namespace platform::ui;

namespace {

const QString kProposal = QStringLiteral("PROPOSTA");
const QString kReceipt = QStringLiteral("RECIBO DE SINAL DE NEGÓCIO");
const QString kSales = QStringLiteral("FINANCEIRO");

} // namespace

iMpPROPO::iMpPROPO() : Form("iMpPROPO", "Impressão")
{
    setFixedSize(twips(6285), twips(2760));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setBackColor(this, vbColor(kGrey));
    setAutoFillBackground(true);

    auto* title = new QLabel("Impressão", this);
    title->setObjectName("Label2");
    QFont tf("Arial");
    tf.setPointSizeF(27.75);
    title->setFont(tf);
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, vbColor(0x808080));
    title->setPalette(p);
    // Wide enough for the whole word at this size; the buttons stand to its right.
    place(title, 120, 60, 3375, 780);

    SSCommand7 = commandButton("SSCommand7", "&Imprime", [this] { imprime(); });
    SSCommand1 = commandButton("SSCommand1", "&Seleciona", [this] { seleciona(); });
    SSCommand5 = commandButton("SSCommand5", "&Volta", [this] { close(); });
    // Small captions, as on the register's print menu, so the three fit beside the title.
    QFont bf = font();
    bf.setPointSizeF(8.25);
    int left = 3510;
    for (QPushButton* b : {SSCommand7, SSCommand1, SSCommand5}) {
        b->setFont(bf);
        place(b, left, 120, 915, 735);
        left += 915;
    }

    auto* frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    place(frame, 120, 960, 6045, 1275);
    auto* prompt = new QLabel("Selecione a opção de impressão e clique no botão  [Imprime]:", frame);
    prompt->setObjectName("Label1");
    place(prompt, 120, 150, 5800, 315);
    Combo1 = new ComboField("Combo1", frame, false);
    Combo1->setFocusPolicy(Qt::StrongFocus);
    place(Combo1, 120, 540, 5805, 345);

    auto* paper = new QLabel(platform::texts::printerReady, this);
    paper->setObjectName("Label3");
    QFont sf = paper->font();
    sf.setPointSizeF(6.75);
    paper->setFont(sf);
    place(paper, 120, 2340, 6000, 240);

    QWidget::setTabOrder(SSCommand5, SSCommand1);
    QWidget::setTabOrder(SSCommand1, SSCommand7);
    QWidget::setTabOrder(SSCommand7, Combo1);

    onEnter(Combo1, [] { Pointer::restore(); });
}

void iMpPROPO::load()
{
    centerForm();
    Combo1->addItems({kProposal, kReceipt, kSales});
    Combo1->setCurrentIndex(1);
}

bool iMpPROPO::event(QEvent* e)
{
    const bool done = Form::event(e);
    // Every activation of the window puts the focus into the list.
    if (e->type() == QEvent::WindowActivate) Combo1->setFocus();
    return done;
}

void iMpPROPO::imprime()
{
    const QString choice = Combo1->currentText();
    if (choice == kSales) {
        shell::openWindow("PROPOSTAFINA", [self = QPointer<iMpPROPO>(this)] {
            if (self) self->Combo1->setFocus();
        });
        return;
    }
    // The proposal as stored, chosen by the number the proposal window shows.
    auto* proposal = forms().loaded<PROPOSTA>();
    platform::report::ReportControl report;
    report.dataFile = proposalTable().file;
    report.selection.conditions.push_back({proposalTable().table, "P1", proposal ? proposal->number() : QString()});
    report.reportFile = choice == kProposal ? QStringLiteral("PROPO.rpt") : QStringLiteral("PROPOFP.rpt");
    report.run();
}

void iMpPROPO::seleciona()
{
    // The printer chosen is the program's printer for the printouts that follow (the preview's
    // Print uses it); the window itself keeps nothing of it.
    platform::report::choosePrinter();
}

} // namespace sales
