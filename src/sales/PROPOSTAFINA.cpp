/*
 * Asks for a first and a last date and prints the sales report of the proposals dated between
 * them. load() puts today into both boxes, leaving A3 may replace its text, and relatorio() takes
 * both boxes as they stand at the click. The same two texts choose the rows and go to the report
 * as DI and DF, so the printed period matches the one used to filter.
 */
#include "sales/PROPOSTAFINA.h"

#include "finance/settled/Rela3.h"
#include "platform/BrDate.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "sales/Proposals.h"
#include "platform/Clock.h"

#include <QPushButton>
#include <QStyle>

namespace sales {

using namespace platform::ui;

namespace {

const FieldRow kPeriod[] = {
    FieldRow{"A2", "DATA INICIAL:", Kind::date(OnInvalid::Today), {240, 480, 1335}},
    // Left without a real day, the last date runs the period on to 30/12/2099.
    FieldRow{"A3", "DATA FINAL:", Kind::date(OnInvalid::Keep), {1800, 480, 1335}},
};

} // namespace

PROPOSTAFINA::PROPOSTAFINA() : Form("PROPOSTAFINA", "Financeiro - Vendas")
{
    resize(twips(4665), twips(2445));
    setBackColor(this, vbColor(kGrey));
    setAutoFillBackground(true);
    setEnterMode(EnterMode::EnterAsTab);
    // The date boxes select their text on entry and keep their colour.
    setFocusColours(false);
    setSelectOnEntry(true);
    period_.build(*this, this, kPeriod);

    Command2 = commandButton("Command2", QString(), [this] { relatorio(); });
    Command2->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    Command2->setIconSize(QSize(32, 32));
    Command2->setToolTip("Relatório");
    place(Command2, 240, 1080, 735, 735);
    SSCommand5 = commandButton("SSCommand5", "&Volta", [this] { close(); });
    SSCommand5->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    place(SSCommand5, 3360, 240, 1095, 855);

    QWidget* a2 = period_.field("A2");
    auto* a3 = period_.field<MaskedField>("A3");
    // Because Enter acts as Tab here, this is also the order Enter follows: from the last date it
    // reaches SSCommand5 before the report button.
    chainTabOrder({a2, a3, SSCommand5, Command2});
    onLeave(a3, [this, a3] {
        if (!isDateDigits(a3->value())) period_.setValue("A3", "30/12/2099");
    });
}

void PROPOSTAFINA::load()
{
    const QString today = platform::formatBrDate(platform::today());
    period_.setValue("A2", today);
    period_.setValue("A3", today);
    centerForm();
}

void PROPOSTAFINA::relatorio()
{
    guard([this] {
        // The whole table is read and then filtered in memory. P5 is compared as a parsed date,
        // not as text, so 02/01/2024 rightly counts as later than 31/12/2023.
        const auto rows = salesReportRows(allProposals(), period_.value("A2"), period_.value("A3"));
        platform::report::ReportControl report;
        report.reportFile = "relapro.rpt";
        // The period asked for, printed whether or not a proposal falls in it.
        report.parameters.set("DI", period_.value("A2"));
        report.parameters.set("DF", period_.value("A3"));
        finance::settled::printRela3(rows, report);
    });
}

} // namespace sales
