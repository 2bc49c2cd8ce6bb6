/*
 * Fills, books and prints the receipts of a rent installment, one form serving both the tenant's
 * and the landlord's through `side_`. load() clears the fields, so the caller writes the
 * installment's values after it. From then on the fields are the only state: the total, the cash
 * book entry and the printed row are all read from them. imprime() runs the steps in order: the
 * employee check, the tenant's total or the landlord's booking, then the scratch row and the
 * report. The booking may rewrite VALOR, so it has to come before the row is read.
 */
#include "leases/Receipts.h"
#include "shell/AgencyStore.h"

#include "finance/cash/CashBook.h"
#include "finance/cash/CashRules.h"
#include "leases/Installments.h"
#include "leases/LeaseRules.h"
#include "platform/BrDate.h"
#include "platform/Money.h"
#include "shell/Rotinas.h"
#include "platform/Texts.h"
#include "platform/report/Scratch.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/Clock.h"

#include <QFrame>
#include <QPushButton>
#include <QStyle>

namespace leases {

using namespace platform::ui;
using platform::db::Row;

namespace {

const QString kNoEmployee = QStringLiteral("Selecione o nome no campo recebido por.");

// The table of fields for both sides, with captions and widths that vary by `tenant`. A11 to A14
// are renamed to a11 to a14, and it is by these lower-case names that the rest of the code finds
// them. Hidden fields are still built, so they can be written and read like the others.
std::vector<FieldRow> fieldRows(bool tenant)
{
    const Kind amount = Kind::amount();
    std::vector<FieldRow> rows{
        FieldRow{"A1", tenant ? "RECEBEMOS DO LOCATÁRIO:" : "LOCADOR:", Kind::combo(),
                 {240, 405, tenant ? 5415 : 8235}},
        FieldRow{"A2", tenant ? "DOCUMENTO:" : "IMOVEL:", Kind::text(), {5775, 405, 2700}},
        FieldRow{"A3", "REF. IMÓVEL:", Kind::text(), {240, 1065, 2700}},
        FieldRow{"A4", "ENDEREÇO:", Kind::text(), {3060, 1065, 5415}},
        FieldRow{"A11", "PERÍODO:", Kind::text(), {240, 1725, 3960}}.named("a11"),
        FieldRow{"A5", "PARCELA:", Kind::text(), {4320, 1725, 1695}},
        FieldRow{"A6", "VENCIMENTO:", Kind::text(), {6135, 1725, 2340}},
        FieldRow{"A8", "VALOR:", amount, {240, 2385, 1815}}.selecting(true).limit(64),
        FieldRow{"A12", " DESC.FUNDO RESERVA:", amount, {2175, 2385, 1815}}.named("a12").selecting(true)
            .byDefault("0,00").limit(64),
        FieldRow{"A13", "MULTA:", amount, {4110, 2385, 1815}}.named("a13").selecting(true).byDefault("0,00").limit(64),
        FieldRow{"A14", "TOTAL:", amount, {6045, 2385, 1815}}.named("a14").selecting(true).limit(64),
        FieldRow{"A9", "OBSERVAÇÕES:", Kind::note(), {240, 3045, 8235, 1095}}.enter(EnterMode::None),
        FieldRow{"A7", "BANCO/CH.NÚMERO:", Kind::text(), {240, 4425, 3960}},
        FieldRow{"A10", tenant ? "RECEBIDO POR:" : "ATENDIDO POR:", Kind::combo("SALA.Mdb", "SALA", "X2"),
                 {4320, 4425, 4155}},
        FieldRow{"N1", "", Kind::text(), {}}.keptHidden(),
        FieldRow{"N2", "", Kind::text(), {}}.keptHidden(),
        // For the paper, written by the caller: the property's code and street address with
        // its district, and (landlord) the rent the transfer comes from.
        FieldRow{"IMOVEL", "", Kind::text(), {}}.keptHidden(),
        FieldRow{"ENDIMOVEL", "", Kind::text(), {}}.keptHidden(),
        FieldRow{"ALUGUEL", "", Kind::text(), {}}.keptHidden(),
    };
    // The test goes by column, hence "A12" here although the field is looked up as "a12".
    if (!tenant) {
        // The landlord's receipt keeps the row number, the discount, the fine and the total
        // out of sight: the row number is the key of the transfer booked, never typed over.
        for (FieldRow& r : rows)
            if (r.column == "A2" || r.column == "A12" || r.column == "A13" || r.column == "A14") r = r.keptHidden();
    }
    return rows;
}

} // namespace

LeaseReceipt::LeaseReceipt(const QString& name, const QString& caption, Side side)
    : Form(name, caption), side_(side)
{
    setAutoFillBackground(true);
    setBackColor(this, vbColor(kGrey));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setFixedSize(twips(8835), twips(5790));
    setEnterMode(EnterMode::EnterAsTab);
    setSelectOnEntry(false);
    setFocusColours(false);

    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    place(frame, 120, 120, 8595, 4800);

    const bool tenant = side == Side::Tenant;
    const std::vector<FieldRow> rows = fieldRows(tenant);
    fields_.build(*this, this, rows);
    // Aligned after build(), which creates the boxes; the cast passes over a field that is not a
    // line edit.
    for (const char* a : {"A8", "a12", "a13", "a14"})
        if (auto* box = qobject_cast<QLineEdit*>(fields_.field(a))) box->setAlignment(Qt::AlignRight);

    Command1 = commandButton("Command1", QString(), [this] { imprime(); });
    Command1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Command1->setIconSize(QSize(28, 28));
    Command1->setToolTip(QStringLiteral("Imprime"));
    place(Command1, 7860, 5040, 855, 615);
    // The print button is appended to the fields' tab order, so it is reached after the last of
    // them.
    chainTabOrder(fields_.tabOrder() << Command1);

    // Only the tenant's total follows the typing; the landlord's receipt states A8 and has its
    // total hidden. recomputeTotal() writes a14, which is not among the watched fields, so it does
    // not set itself off again.
    if (tenant)
        for (const char* a : {"A8", "a12", "a13"})
            connect(qobject_cast<QLineEdit*>(fields_.field(a)), &QLineEdit::textChanged, this,
                    [this] { recomputeTotal(); });
}

recibo2::recibo2() : LeaseReceipt("recibo2", QStringLiteral("Recibo - Locatário ( Recebimento)"), Side::Tenant) {}

recibo3::recibo3() : LeaseReceipt("recibo3", QStringLiteral("Recibo -  Locador ( Pagamento)"), Side::Landlord) {}

// Prepares an empty receipt: the combo lists, and the agency's name and phone for the paper's
// heading.
void LeaseReceipt::load()
{
    centerForm();
    fields_.clear();
    guard([this] { fields_.fillLists(); });
    guard([this] {
        const auto agency = shell::agencyRecord();
        // Without an agency record N1 and N2 stay as clear() left them, and the window can still
        // be used.
        if (!agency) return;
        fields_.setValue("N1", agency->text("NOME") + "  -  " + agency->text("COMP"));
        fields_.setValue("N2", agency->text("FONE"));
    });
}

void LeaseReceipt::recomputeTotal()
{
    // receiptTotal takes the fine before the reserve, so a13 is passed ahead of a12. A VALOR of
    // 1.000,00 with a fine of 50,00 and a reserve discount of 100,00 comes to 950.
    fields_.setValue("a14", receiptTotal(fields_.value("A8"), fields_.value("a13"), fields_.value("a12")));
}

// Collects the one row the report prints, from the fields as they stand at the call. Several
// columns differ from their fields: n1 and n2 take N1 and N2, v1 takes A8 and memo takes A9.
Row LeaseReceipt::scratchRow() const
{
    Row r;
    r.set("n1", fields_.value("N1"));
    r.set("n2", fields_.value("N2"));
    for (const char* c : {"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A10"}) r.set(c, fields_.value(c));
    r.set("v1", fields_.value("A8"));
    r.set("A11", fields_.value("a11"));
    r.set("A12", fields_.value("a12"));
    r.set("A13", fields_.value("a13"));
    r.set("A14", fields_.value("a14"));
    r.set("memo", fields_.value("A9"));
    r.set("IMOVEL", fields_.value("IMOVEL"));
    r.set("ENDIMOVEL", fields_.value("ENDIMOVEL"));
    if (side_ == Side::Landlord) {
        // The landlord sees what the transfer comes from: rent - fee = transfer.
        const auto rent = platform::brMoney(fields_.value("ALUGUEL"));
        const auto transfer = platform::brMoney(fields_.value("A8"));
        // Rent and fee are set together or not at all: if either amount cannot be read, neither
        // column is written. A rent of 1.000,00 and a transfer of 900,00 print a fee of 100,00.
        if (rent && transfer) {
            r.set("ALUGUEL", platform::formatMoney(*rent));
            r.set("TAXA", platform::formatMoney(*rent - *transfer));
        }
    }
    // The amount the receipt states: what the tenant paid, what the landlord receives.
    r.set("EXTENSO", shell::amountInWords(side_ == Side::Tenant ? fields_.value("a14") : fields_.value("A8")));
    return r;
}

// Books the landlord's transfer once per installment. The entry's name is the row number in A2, by
// which appendUnlessNamed recognises an earlier booking; when there is one, it comes back in
// `booked` and nothing is added.
void LeaseReceipt::bookTransfer()
{
    // Kept as typed for the comparison further down; only the entry turns a blank amount into
    // "0,00".
    const QString amount = fields_.value("A8");
    const auto booked = finance::cash::appendUnlessNamed(finance::cash::Entry{
        .date = platform::formatBrDate(platform::today()),
        .operation = finance::cash::kDebit,
        .document = fields_.value("A7"),
        .type = QStringLiteral("Locação"),
        .amount = amount.trimmed().isEmpty() ? QStringLiteral("0,00") : amount,
        .history = "Repasse " + fields_.value("A3"),
        .plan = QStringLiteral("LOCAÇÃO"),
        .name = fields_.value("A2"),
    });
    // Printed again with another VALOR: the paper states what the cash book holds. The booked
    // entry is not rewritten from here (the cash book's writers append, and that day's cash may
    // be closed already); its amount is corrected where entries are, in the cash search.
    if (!booked || finance::cash::amountOf(booked->amount) == finance::cash::amountOf(amount)) return;
    // Writing A8 back before the scratch row is built makes the amount, the fee and the words
    // agree. With 900,00 booked, 950,00 typed and a rent of 1.000,00, the paper says 900,00 and a
    // fee of 100,00.
    const QString bookedAmount = platform::shownMoney(booked->amount);
    fields_.setValue("A8", bookedAmount);
    dialogs().message("O repasse desta parcela já foi lançado no caixa em " + booked->date + " com o valor " +
                      bookedAmount + " (lançamento " + booked->code + "): o recibo sai com o valor lançado. "
                      "Para mudar o valor, corrija o lançamento na janela Busca - Caixa.");
}

void LeaseReceipt::imprime()
{
    // Checked before anything else, so a receipt without an employee leaves no entry in the cash
    // book.
    if (fields_.value("A10").trimmed().isEmpty()) {
        dialogs().message(kNoEmployee);
        fields_.field("A10")->setFocus();
        return;
    }
    // Worked out once more at printing, so a figure typed straight into a14 gives way to the sum
    // of its parts.
    if (side_ == Side::Tenant) recomputeTotal();
    guard([this] {
        // Inside the same guard as the printing: an exception from the booking skips the rest, and
        // no receipt comes out for a transfer that failed to book.
        if (side_ == Side::Landlord) bookTransfer();
        platform::report::ScratchTable scratch(kReceiptScratchFile, kReceiptScratchTable);
        scratch.add(scratchRow());
        platform::report::ReportControl report;
        report.reportFile = side_ == Side::Tenant ? QStringLiteral("loca5.rpt") : QStringLiteral("loca6.rpt");
        report.windowTitle = windowTitle();
        scratch.print(report);
    });
}

} // namespace leases
