/*
 * Shows a small window of four radio buttons and turns the marked one into a report run over
 * IMO2.Mdb. The constructor lays out the controls and ties the two buttons to printing and
 * closing, while load centres the window and goes back to the first option. Printing takes the
 * option's number, adds for number 2 the situation read from the registered CDIMOLOCA window, and
 * passes both through rental::listingFor, whose template and selection fill a ReportControl.
 */
#include "properties/rental/IMPRE2.h"

#include "platform/Texts.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "properties/common/Pictures.h"
#include "properties/rental/CDIMOLOCA.h"
#include "properties/rental/RentalRules.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace properties {

using namespace platform::ui;

IMPRE2::IMPRE2() : Form("IMPRE2", QStringLiteral("Impressão Locação"))
{
    setWindowIcon(pictures::printer());
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setBackColor(this, vbColor(kGrey));
    resize(twips(6375), twips(4710));

    Label1 = new QLabel("Marque a opção desejada e clique em Imprime:", this);
    Label1->setObjectName("Label1");
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    place(Label1, 240, 480, 5000, 300);

    const QStringList captions{"01> LISTA DE IMÓVEIS CADASTRADOS", "02> LISTA DE IMÓVEIS POR SITUAÇÃO",
                               "03> LISTA DE PROPRIETÁRIOS", "04> LISTA DE LOCATÁRIOS"};
    QList<QRadioButton*> options;
    // The index fixes the name, the row and the listing: i = 2 gives Option3 at 1440 + 960 = 2400,
    // which prints as choice 3. Reordering the captions alone would put them over the wrong
    // templates.
    for (int i = 0; i < captions.size(); ++i) {
        auto* o = new QRadioButton(captions[i], this);
        o->setObjectName(QString("Option%1").arg(i + 1));
        place(o, 240, 1440 + 480 * i, 5000, 375);
        options << o;
    }
    Option1 = options[0];
    Option2 = options[1];
    Option3 = options[2];
    Option4 = options[3];
    Option1->setChecked(true);

    Command1 = commandButton("Command1", "Imprime", [this] { imprime(); });
    Command1->setParent(this);
    Command1->setIcon(pictures::printer());
    Command1->setIconSize(QSize(32, 32));
    place(Command1, 3840, 3480, 2055, 735);
    Command5 = commandButton("Command5", QString(), [this] { close(); });
    Command5->setParent(this);
    Command5->setIcon(pictures::door());
    Command5->setIconSize(QSize(32, 32));
    Command5->setToolTip("Volta");
    place(Command5, 5160, 240, 855, 735);

    // Each call starts from the widget that ended the one before, so the pairs form one chain;
    // keep them in this order.
    QWidget::setTabOrder(Option1, Option2);
    QWidget::setTabOrder(Option2, Option3);
    QWidget::setTabOrder(Option3, Option4);
    QWidget::setTabOrder(Option4, Command1);
    QWidget::setTabOrder(Command1, Command5);
}

void IMPRE2::load()
{
    centerForm();
    // The radio buttons share a parent and so exclude each other: checking the first clears
    // whichever was marked before.
    Option1->setChecked(true);
}

int IMPRE2::choice() const
{
    // Option1 is the fallback rather than a test, so the result stays within 1 to 4 even if
    // nothing is marked.
    if (Option2->isChecked()) return 2;
    if (Option3->isChecked()) return 3;
    if (Option4->isChecked()) return 4;
    return 1;
}

void IMPRE2::imprime()
{
    const int chosen = choice();
    QString situation;
    if (chosen == 2) {
        // The situation the register shows, saved or not.
        auto* reg = forms().registered<CDIMOLOCA>();
        if (reg) situation = reg->situation();
        // A refusal leaves before the report is set up. The other three choices print without a
        // question.
        if (!dialogs().ask("Confirma impressão da situação: " + situation)) return;
    }
    const rental::Listing listing = rental::listingFor(chosen, situation);
    platform::report::ReportControl report;
    report.dataFile = "IMO2.Mdb";
    report.selection = listing.selection;
    report.reportFile = listing.reportFile;
    report.windowTitle = windowTitle();
    report.failureMessage = platform::texts::notDone;
    report.run();
}

} // namespace properties
