/*
 * Builds the small print dialog and carries a chosen list entry through to a report. The window
 * keeps no property data: each print reads the fields of the open CDIMO window through
 * registerShows(). imprime() stores the agency columns first, then turns the list text into a
 * choice and the choice into report settings with the print:: functions. The option document
 * branches off to printOptionDocument(), which must fill a scratch table before its report can
 * run. Database work runs inside guard(), so a refusal there ends the print without leaving the
 * window's code.
 */
#include "properties/print/Impe.h"
#include "shell/AgencyStore.h"

#include "platform/Texts.h"
#include "platform/Refusal.h"
#include "platform/report/ReportControl.h"
#include "platform/report/Scratch.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"
#include "properties/common/WindowParts.h"
#include "properties/common/Pictures.h"
#include "properties/common/RecordFields.h"
#include "properties/options/DocumentTexts.h"
#include "properties/print/SalePrint.h"
#include "platform/Clock.h"
#include "properties/sale/CDIMO.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace properties {

using namespace platform::ui;
using platform::report::ReportControl;

Impe::Impe() : Form("Impe", QString::fromUtf8("Impressão"))
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(twips(6300), twips(2600));   // what the design's controls take

    rectangle(this, "Shape2", 60, 30, 6180, 2250);
    titleLabel(this, QString::fromUtf8("Impressão"), 180, 150, 27.75);
    // Each button starts where the one before ends: 3555 + 855 = 4410, and 4410 + 855 = 5265. A
    // new width has to move its neighbours too.
    SSCommand7 = pictureButton(*this, this, "SSCommand7", "&Imprime", pictures::printer(), 3555, 90, 855, 975,
                               [this] { imprime(); });
    SSCommand1 = pictureButton(*this, this, "SSCommand1", "&Seleciona", pictures::printerSetup(), 4410, 90, 855, 975,
                               [this] { seleciona(); });
    SSCommand5 = pictureButton(*this, this, "SSCommand5", "&Volta", pictures::door(), 5265, 90, 855, 975,
                               [this] { close(); });

    rectangle(this, "Shape1", 180, 1140, 5940, 1020);
    textLabel(this, "Label2", QString::fromUtf8("Selecione a opção de impressão e clique no botão  [Imprime]:"), 300, 1260,
          8.25);
    Combo1 = new ComboField("Combo1", this, false);   // only the listed choices can be chosen
    place(Combo1, 300, 1560, 5535, 315);
    textLabel(this, "Label3", platform::texts::printerReady, 120, 2360, 6.75);

    setEnterMode(Combo1, EnterMode::QueuedTab);
    // The list turns light yellow with the focus (a drop-down list paints its face, not a field).
    onEnter(Combo1, [this] {
        Pointer::restore();   // the register set the hourglass to open the menu
        // p is a copy of the palette, so the colour shows only once setPalette() hands it back.
        QPalette p = Combo1->palette();
        p.setColor(QPalette::Button, vbColor(kFocusYellow));
        Combo1->setPalette(p);
    });
    onLeave(Combo1, [this] {
        QPalette p = Combo1->palette();
        p.setColor(QPalette::Button, vbColor(kWhite));
        Combo1->setPalette(p);
    });
    // The buttons are created before the list, and Qt's default tab order follows creation; this
    // puts the list first.
    chainTabOrder({Combo1, SSCommand7, SSCommand1, SSCommand5});
}

void Impe::load()
{
    centerForm();
    // Without the clear, a second load would append the choices again.
    Combo1->clear();
    Combo1->addItems(print::saleChoices());
    Combo1->setCurrentIndex(0);
    Combo1->setFocus();
}

ShownProperty Impe::registerShows() const
{
    const auto* sale = forms().loaded<CDIMO>();
    return sale ? sale->shownProperty() : ShownProperty();
}

void Impe::imprime()
{
    // Read once, so that the code, the agency data, the type and the classification come from the
    // same reading.
    const ShownProperty shown = registerShows();
    const QString code = shown.text("Q1");
    // The agency's data the register shows goes into the property's row before any printout;
    // a code not stored changes nothing.
    std::vector<std::pair<QString, QString>> agency;
    for (const auto& [column, source] : agencyColumns()) agency.emplace_back(column, shown.text(column));
    // The result is guard's: whether the block ran through. The bool of refreshAgencyCopy() is
    // dropped, so a code without a stored row still goes on to print.
    const bool refreshed = guard([&] { print::refreshAgencyCopy(code, agency); });
    if (!refreshed) return;

    // load() filled the list from the same saleChoices() that this searches, so the lookup fails
    // only when no entry is selected.
    const auto choice = print::saleChoice(Combo1->currentText());
    if (!choice) {
        dialogs().message(QString::fromUtf8("Selecione um tipo de impressão antes de prosseguir."), Buttons::Ok,
                          Icon::Information, QString::fromUtf8("Impressão - Cadastro"));
        return;
    }
    // The type (Q3) goes before the classification (Q2). Both are QString, so swapping them would
    // still compile and would filter on the wrong text.
    const auto printout = print::salePrintout(*choice, code, shown.text("Q3"), shown.text("Q2"));
    if (!printout) {
        dialogs().message(QString::fromUtf8("Antes da impressão, selecione a classificação na tela de cadastro."));
        close();
        return;
    }
    // This document's row must be written before its report runs, so it leaves here and sets up a
    // ReportControl of its own.
    if (*choice == print::SaleChoice::Option) {
        printOptionDocument();
        return;
    }
    ReportControl report;
    report.dataFile = printout->dataFile;
    report.reportFile = printout->reportFile;
    report.selection = printout->selection;
    report.title = printout->title;
    report.windowTitle = Combo1->currentText();
    report.run();
}

void Impe::printOptionDocument()
{
    // The row is completed before the scratch table is opened, so a refusal over the texts or the
    // city comes before anything is put in that table.
    guard([&] {
        const auto texts = options::readTexts(options::saleOptionTexts());
        if (!texts) throw platform::Refused(platform::texts::notDone);
        // Without an agency record the city stays unset, which is no failure yet:
        // optionDocumentRow() refuses only if the place-and-date line needs it.
        std::optional<QString> city;
        if (const auto r = shell::agencyRecord()) city = r->text("CIDADE");
        // The document shows the register as it stands, saved or not.
        const ShownProperty shown = registerShows();
        const auto row = print::optionDocumentRow(
            *texts,
            [&shown](const QString& name) {
                // The flag is true for the four masked boxes. An untouched Q5 thus arrives as its
                // bare mask, which optionDocumentRow() recognises as no date.
                return shown.text(name, name == "Q5" || name == "Q7" || name == "Q92" || name == "Q102");
            },
            city, platform::today());
        if (!row) throw platform::Refused(platform::texts::notDone);
        platform::report::ScratchTable scratch("CPIMP.MDB", "CPIMP");
        std::vector<QPair<QString, platform::db::Value>> values;
        for (const auto& [column, value] : *row) values.push_back({column, value});
        scratch.add(values);
        ReportControl report;
        report.reportFile = "CPIMP.rpt";
        report.windowTitle = Combo1->currentText();
        scratch.print(report);
    });
}

void Impe::seleciona() { platform::report::choosePrinter(); }

} // namespace properties
