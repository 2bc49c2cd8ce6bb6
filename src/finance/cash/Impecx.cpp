/*
 * Runs the window that prints the cash entries of a period. load resets the fields; leaving the
 * final date makes saldo work out the accumulated balance into the hidden A9. imprime fills in
 * whatever was left blank, computes the balance afresh, reads the rows through CashReports, copies
 * them to the scratch table and starts the report. The report by plan also depends on the cash
 * book window, which holds the chosen plan. Database work runs inside guard.
 */
#include "finance/cash/Impecx.h"

#include "finance/cash/CAIXA.h"
#include "finance/cash/CashReports.h"
#include "finance/cash/CashListStore.h"
#include "finance/cash/CashRules.h"
#include "finance/cash/CashWindows.h"
#include "platform/BrDate.h"
#include "platform/report/Scratch.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Register.h"
#include "platform/Texts.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace finance::cash {

using namespace platform::db;
using namespace platform::ui;
namespace texts = platform::texts;

namespace {

// The first name of each row is the key by which the constructor, saldo and imprime find the
// field. The combo is fed from reportKindItems, so its text can be turned back into a kind by
// reportKindOf.
const FieldRow kFields[] = {
    FieldRow{"A2", "DATA INICIAL", Kind::date(OnInvalid::Today).blankPrompt(), {600, 1800, 1215}}.today(),
    FieldRow{"A3", "DATA FINAL:", Kind::date(OnInvalid::Today).blankPrompt(), {2160, 1800, 1215}}.today(),
    FieldRow{"OPCAO", "OPÇÃO:", Kind::combo(reportKindItems()), {3720, 1800, 2535}}.named("Combo1"),
};

} // namespace

Impecx::Impecx() : Form("Impecx", QStringLiteral("Impressão"))
{
    setEnterMode(EnterMode::EnterAsTab);
    fixedWindow(*this, 6840, 3720);

    auto* title = new QLabel(QStringLiteral("Impressão"), this);
    title->setObjectName("Label3");
    QFont big = title->font();
    big.setPointSize(20);
    big.setBold(true);
    title->setFont(big);
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, QColor(128, 128, 128));
    title->setPalette(p);
    place(title, 600, 120, 4800, 600);
    boldLabel(platform::texts::printerReady, this, 600, 840, 5640, 285)->setObjectName("Label4");

    fields_.build(*this, this, kFields);
    A2 = fields_.field<MaskedField>("A2");
    A3 = fields_.field<MaskedField>("A3");
    Combo1 = fields_.field<ComboField>("OPCAO");
    // Not editable, the combo's text is either a listed item or empty; imprime relies on this when
    // it converts the text to a kind.
    Combo1->setEditable(false);

    TT = new QLineEdit(QStringLiteral("01/01/1980"), this);
    TT->setObjectName("TT");
    TT->hide();
    A9 = new QLineEdit(QStringLiteral("0,00"), this);
    A9->setObjectName("A9");
    A9->hide();

    QStyle* look = style();
    const auto button = [&](const char* name, const char* text, QStyle::StandardPixmap icon, int left,
                            std::function<void()> fn) {
        QPushButton* b = commandButton(name, QString::fromUtf8(text), std::move(fn));
        b->setIcon(look->standardIcon(icon));
        place(b, left, 2520, 1815, 615);
        return b;
    };
    QPushButton* print = button("SSCommand7", "&Imprime", QStyle::SP_FileDialogDetailedView, 600, [this] { imprime(); });
    QPushButton* choose = button("SSCommand1", "&Seleciona", QStyle::SP_ComputerIcon, 2520,
                                 [] { platform::report::choosePrinter(); });
    QPushButton* back = button("SSCommand5", "&Volta", QStyle::SP_DialogCloseButton, 4440, [this] { close(); });
    chainTabOrder(fields_.tabOrder() + QList<QWidget*>{print, choose, back});

    // The old balance is wiped on entry and worked out on leaving, so if the sum fails A9 stays
    // empty instead of showing the figure of another date.
    onEnter(A3, [this] { A9->clear(); });
    onLeave(A3, [this] { saldo(); });
    onEnter(Combo1, [this] { Combo1->showPopup(); });
}

void Impecx::load()
{
    centerForm();
    fields_.clear();
    // No option is chosen at first; imprime then falls back to the first one.
    Combo1->setCurrentIndex(-1);
    A9->setText(QStringLiteral("0,00"));
    TT->setText(QStringLiteral("01/01/1980"));
}

void Impecx::saldo()
{
    // The sum needs a last day, so a field without a date gets today's before it is read.
    if (!isDateDigits(A3->value())) A3->setValue(platform::todayDigits());
    guard([this] { A9->setText(plainAmount(accumulatedBalance(platform::brDate(fields_.value("A3"))))); });
}

void Impecx::imprime()
{
    auto* book = forms().loaded<CAIXA>();
    const QString plan = book ? book->chosenPlan() : QString();
    // Item 3 is the report by plan. The plan comes from the loaded cash book, so without that
    // window, or with nothing chosen in it, this report stops here; the other kinds ignore the
    // plan.
    if (Combo1->currentText() == reportKindItems().value(3) && plan.isEmpty()) {
        dialogs().message(QStringLiteral("Selecione o plano de contas antes de imprimir"), Buttons::Ok, Icon::Information);
        close();
        if (book) book->askPlan();
        return;
    }
    // Must precede the conversion below: with no item selected the text is empty, reportKindOf
    // gives nullopt, and dereferencing that is undefined.
    if (Combo1->currentIndex() < 0) Combo1->setCurrentIndex(0);
    // Two blank dates make a report of today alone.
    for (MaskedField* f : {A2, A3})
        if (!isDateDigits(f->value())) f->setValue(platform::todayDigits());
    // Every failure of the print is a printing failure to this window.
    const FailureNotice printing{[](const DbError& e) { return texts::checkPrinter + '\n' + e.reason(); }};
    guard([&] {
        const QDate first = platform::brDate(fields_.value("A2"));
        const QDate last = platform::brDate(fields_.value("A3"));
        // Worked out again here, so a print always carries the balance of its own last day.
        const Balance accumulated = balanceAt(last, balanceStart());
        // The text set here is read back into the request, so rows and parameters come from one
        // sum: 123450 cents print as "1234,5" in the rows and "1.234,50" in the parameters.
        A9->setText(plainAmount(accumulated.cents));
        const ReportKind kind = *reportKindOf(Combo1->currentText());
        const PeriodReport asked{kind, first, last, plan, A9->text()};
        // Read before the scratch table object exists, so a failed read ends the print without
        // adding a row to it.
        const Rows rows = periodReportRows(asked);
        platform::report::ScratchTable scratch(kPeriodFile, kScratchTable);
        for (const Row& r : rows) scratch.add(r);
        platform::report::ReportControl report;
        report.reportFile = templateOf(kind);
        report.failureMessage = texts::checkPrinter;
        report.parameters = periodReportParameters(asked, accumulated);
        scratch.print(report);
    }, printing);
}

} // namespace finance::cash
