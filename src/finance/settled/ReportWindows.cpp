/*
 * Carries what the report windows have in common, from the title and buttons to the print itself.
 * The base constructor makes the buttons and the title label; the derived one then builds its
 * fields and calls periodBoxes(), which sets the A2 and A3 that printPeriod() needs. A derived
 * imprime() combines period and variant into a request, and printAccounts() turns that into Rela3
 * rows and prints them.
 */
#include "finance/settled/ReportWindows.h"

#include "finance/accounts/Pictures.h"
#include "finance/cash/CashWindows.h"
#include "finance/settled/SettledStore.h"

#include "platform/BrDate.h"
#include "platform/Texts.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Binding.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace finance::settled {

using namespace platform::ui;
namespace pictures = accounts::pictures;
using platform::report::Destination;
using platform::report::ReportControl;

QLabel* bigTitle(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName("Label1");
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(27.75);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, vbColor(0x808080));
    l->setPalette(p);
    place(l, 120, 0, 3300, 780);
    return l;
}

BuildStyle captionStyle()
{
    BuildStyle style;
    style.captionGap = 240;
    return style;
}

void printAccounts(const ReportRequest& request)
{
    // Every failure of a print is a printing failure to these windows.
    const FailureNotice printing{
        [](const platform::db::DbError& e) { return platform::texts::checkPrinter + '\n' + e.reason(); }};
    guard([&] {
        // Built before the preview question, since even a cancelled print writes its rows.
        const std::vector<Rela3Row> rows = reportRows(
            accountsOfKindIn(request.variant.kind, request.variant.field, request.period, reportColumns()), request);
        ReportControl report;
        report.reportFile = request.variant.templateFile;
        report.windowTitle = request.variant.rela;
        report.parameters = reportParameters(request);
        // The control shows a failed build or send itself instead of throwing, so it is given the
        // same printer text as the notice above.
        report.failureMessage = platform::texts::checkPrinter;
        // Yes keeps the control's own destination, No sends the report to the printer, and Cancel
        // fills Rela3 and returns before the print.
        if (request.variant.asksPreview) {
            const Answer a = dialogs().message(QStringLiteral("Deseja visualizar a impressão?"),
                                               Buttons::YesNoCancel, Icon::Question);
            if (a == Answer::Cancel) return fillRela3(rows);
            if (a == Answer::No) report.destination = Destination::Printer;
        }
        printRela3(rows, report);
    }, printing);
}

AccountReportWindow::AccountReportWindow(const QString& name, int widthTwips, int heightTwips, const char* selectButton)
    : Form(name, QStringLiteral("Impressão"))
{
    setWindowIcon(pictures::banknotes());
    cash::fixedWindow(*this, widthTwips, heightTwips);
    bigTitle(this, QStringLiteral("Impressão"));

    // Wide enough for "Seleciona" under its picture.
    constexpr int kButton = 915;
    // Sets the three buttons against the right edge. At a width of 6375 this gives 3420, with the
    // others at 4380 and 5340; the last ends at 6255, which leaves the margin of 120.
    const int left = widthTwips - 120 - 3 * kButton - 2 * 45;
    // imprime() is virtual and called at the click, so the derived window's version runs.
    imprimeButton = pictures::pictureButton(*this, "SSCommand7", QStringLiteral("&Imprime"), pictures::printerFolder(),
                                            left, 120, [this] { imprime(); });
    selecionaButton = pictures::pictureButton(*this, selectButton, QStringLiteral("&Seleciona"),
                                              pictures::wrenchBlock(), left + kButton + 45, 120,
                                              [] { platform::report::choosePrinter(); });
    voltaButton = pictures::pictureButton(*this, "SSCommand5", QStringLiteral("&Volta"), pictures::door(),
                                          left + 2 * (kButton + 45), 120, [this] { close(); });
    for (QToolButton* b : {imprimeButton, selecionaButton, voltaButton}) b->resize(twips(kButton), b->height());

    TT = new QLabel(this);
    TT->setObjectName("TT");
    TT->setTextFormat(Qt::PlainText);
    TT->setFont(pictures::boldSans(9.75));
    place(TT, 120, 1200, widthTwips - 240, 300);

    options_ = new QButtonGroup(this);
    options_->setExclusive(true);
}

void AccountReportWindow::setTitle(const QString& title)
{
    // The longest titles (the receivables by chart-of-accounts entry) would run past the
    // window in this font: they take a smaller size instead of losing their end.
    TT->setFont(pictures::boldSans(9.75));
    // The full size is restored before each title because fitLabel() may have reduced it for the
    // one before.
    TT->setText(title);
    fitLabel(TT);
    // Comes last because an override reads TT: IMPECON2 enables its operation orders by the new
    // title.
    titleChanged();
}

QRadioButton* AccountReportWindow::option(const char* name, const QString& caption, int left, int top)
{
    auto* b = new QRadioButton(caption, this);
    b->setObjectName(name);
    place(b, left, top, 2400, 255);
    // Tested before the button joins the group, so the first option made starts checked and an
    // order is selected from the outset.
    if (options_->buttons().isEmpty()) b->setChecked(true);
    options_->addButton(b);
    return b;
}

// Puts the defaults into the boxes themselves, so the user sees the period that is printed: two
// blank boxes give 30/12/1900 to 30/12/2099. Needs periodBoxes() to have run.
Period AccountReportWindow::printPeriod()
{
    if (!isDateDigits(A2->value())) setFieldValue(A2, QStringLiteral("30/12/1900"));
    if (!isDateDigits(A3->value())) setFieldValue(A3, QStringLiteral("30/12/2099"));
    return {platform::brDate(A2->value()), platform::brDate(A3->value())};
}

// Call it after the fields are built, as it looks them up by name. Only the end date gets a
// handler here: its row keeps an invalid entry, while the start date's row asks for today.
void AccountReportWindow::periodBoxes(const Binding& fields)
{
    A2 = fields.field<MaskedField>("A2");
    A3 = fields.field<MaskedField>("A3");
    onLeave(A3, [this] {
        if (!isDateDigits(A3->value())) setFieldValue(A3, QStringLiteral("30/12/2099"));
    });
}

void AccountReportWindow::hint(const QString& text, int top)
{
    pictures::caption(this, text, 120, top)->setObjectName("Label1_2");
}

} // namespace finance::settled
