/*
 * Runs the window for simple receipts: numbering, filling in, saving, changing, deleting and
 * printing. The fields live in record_, together with hidden agency columns that load fills once
 * and limpa carries over. Leaving the number loads a stored receipt, leaving the payer fetches
 * that person's data, and leaving the amount writes it out in words. The commands normalise the
 * number through receiptNumber and leave storage to the functions of Receipts, inside guard.
 * Printing reads the stored receipt, so it must be saved first.
 */
#include "finance/cash/RECIBO.h"
#include "shell/AgencyStore.h"

#include "finance/cash/BUSRECI.h"
#include "finance/cash/CashListStore.h"
#include "finance/cash/CashRules.h"
#include "finance/cash/CashWindows.h"
#include "finance/cash/Receipts.h"
#include "platform/BrDate.h"
#include "platform/report/ReportControl.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Register.h"
#include "platform/Texts.h"
#include "platform/Clock.h"

#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace finance::cash {

using namespace platform::db;
using namespace platform::ui;
namespace texts = platform::texts;

namespace {

const QStringList kStates{"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "EX", "GO", "MA", "MG", "MS", "MT",
                          "PA", "PB", "PE", "PI", "PR", "RJ", "RN", "RR", "RS", "SC", "SE", "SP", "TO"};

// Built on call rather than as a constant, because the agency columns are appended to the visible
// fields at run time.
std::vector<FieldRow> fieldRows()
{
    std::vector<FieldRow> rows{
        FieldRow{"CODIGO", "NÚMERO:", Kind::text(), {120, 1080, 1095}}.named("R1"),
        FieldRow{"R2", "RECEBEMOS DE:", Kind::combo("Cada.Mdb", "CADA", "A2"), {1320, 1080, 5055}}
            .required("O campo [Recebemos de], não pode ficar em branco."),
        FieldRow{"R3", "CNPJ/CPF:", Kind::text(), {6480, 1080, 2295}}.limit(64),
        FieldRow{"R4", "DATA:", Kind::date(OnInvalid::Refuse).blankPrompt(), {120, 1740, 1215}}.today(),
        FieldRow{"R5", "ENDEREÇO:", Kind::text(), {1440, 1740, 4335}},
        FieldRow{"R6", "BAIRRO:", Kind::text(), {5880, 1740, 2895}},
        FieldRow{"R7", "CIDADE:", Kind::text(), {120, 2400, 3615}},
        FieldRow{"R8", "UF:", Kind::combo(kStates), {3840, 2400, 735}}.autoComplete(),
        FieldRow{"R9", "A IMPORTÂNCIA DE:", Kind::amount(false), {4680, 2400, 1695}}.limit(64),
        FieldRow{"R10", "", Kind::text(), {120, 2820, 8655}},
        FieldRow{"R11", "REFERENTE:", Kind::note(), {120, 3480, 8655, 1095}},
        FieldRow{"R12", "BANCO / Nº CHEQUE", Kind::text(), {120, 4860, 4215}},
        FieldRow{"R13", "RECEBIDO POR:", Kind::combo("SALA.Mdb", "SALA", "X2"), {4440, 4860, 4335}}
            .required("O campo [Recebido por], não pode ficar em branco."),
    };
    // These have no place on the window but belong to the same record, so load, limpa and
    // carregaNumero reach them by column name like any field.
    for (const QString& c : agencyColumns()) rows.push_back(FieldRow{c, "", Kind::text(), {}}.keptHidden());
    return rows;
}

} // namespace

RECIBO::RECIBO() : Form("RECIBO", QStringLiteral("Recibo - Simples"))
{
    setEnterMode(EnterMode::EnterAsTab);
    QStyle* look = style();
    RegisterChrome chrome = buildChrome(*this, commandWindow(QSize{8895, 5430}, {
            {"SSCommand1", "df", "Grava   ", look->standardIcon(QStyle::SP_DialogSaveButton), "Grava", [this] { grava(); }},
            {"SSCommand2", "hg", "Limpa  ", look->standardIcon(QStyle::SP_BrowserReload), "Limpa", [this] { limpa(); }},
            {"SSCommand4", "ert", "Altera", look->standardIcon(QStyle::SP_DialogApplyButton), "Altera", [this] { altera(); }},
            {"SSCommand5", "jmn", "Apaga  ", look->standardIcon(QStyle::SP_DialogDiscardButton), "Apaga", [this] { apaga(); }},
            {"SSCommand6", "wdvg", "Busca", look->standardIcon(QStyle::SP_FileDialogContentsView), "Busca",
             [] { forms().showModal<BUSRECI>(); }},
            {"SSCommand7", "ijnf", "Imprime", look->standardIcon(QStyle::SP_FileDialogDetailedView), "Imprime",
             [this] { imprime(); }},
            {"SSCommand8", "webn", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
        }));
    const std::vector<FieldRow> rows = fieldRows();
    // The fields are placed in chrome.body, so the frame has to be built first; the typed pointers
    // below can be looked up only after this call.
    record_.build(*this, chrome.body, rows);
    R1 = record_.field<TextField>("CODIGO");
    R2 = record_.field<ComboField>("R2");
    R9 = record_.field<AmountBox>("R9");
    R10 = record_.field<TextField>("R10");
    R9->setAlignment(Qt::AlignRight);
    QList<QWidget*> order = record_.tabOrder();
    // The bar's buttons come last, so Enter, which acts as Tab here, walks through the whole
    // receipt before reaching a command.
    for (QPushButton* b : chrome.buttons) order << b;
    chainTabOrder(order);

    // The number takes digits only, typed or pasted.
    R1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), R1));
    onEnter(R1, [] { Pointer::restore(); });
    onLeave(R1, [this] { carregaNumero(); });
    onLeave(R2, [this] { buscaPagador(); });
    // Rewrites R10 each time the amount is left, replacing any wording typed there by hand.
    onLeave(R9, [this] { R10->setText(amountInWordsFrame(R9->text())); });
}

void RECIBO::load()
{
    centerForm();
    // Clearing comes first, as it would otherwise wipe the number proposed next and the agency
    // header set below.
    record_.clear();
    proposeNumber();
    // The window opens on its first field, the number, rather than on a command of its bar.
    R1->setFocus();
    // Guarded apart from the header below, so that a failure to fill the lists does not keep the
    // agency's data from being read.
    guard([this] { record_.fillLists(); });
    guard([this] {
        // A header shorter than agencyColumns is harmless: value(i) gives an empty string past its
        // end.
        const QStringList header = agencyHeader(shell::agencyRecord());
        for (int i = 0; i < agencyColumns().size(); ++i) record_.setValue(agencyColumns()[i], header.value(i));
    });
}

void RECIBO::proposeNumber()
{
    // If the next number cannot be read, R1 keeps what it held, which is empty after the clear
    // that both callers do first.
    guard([this] { R1->setText(nextReceiptNumber()); });
}

void RECIBO::limpa()
{
    // The agency's header stays as read when the window opened.
    QStringList header;
    // record_.clear also empties the hidden agency columns, so their values are set aside here and
    // put back by position, without another read of the agency.
    for (const QString& c : agencyColumns()) header << record_.value(c);
    record_.clear();
    for (int i = 0; i < agencyColumns().size(); ++i) record_.setValue(agencyColumns()[i], header.value(i));
    proposeNumber();
    R1->setFocus();
}

void RECIBO::carregaNumero()
{
    // The normalised number goes back into the field, so the user sees the same text that is
    // looked up; if nothing is left of it there is no search.
    R1->setText(receiptNumber(R1->text()));
    if (R1->text().isEmpty()) return;
    guard([this] {
        auto row = storedReceipt(R1->text());
        if (!row) return;   // a number not stored: the fields keep what they hold
        // The agency's header stays as read when the window opened.
        row->remove("CODIGO");
        for (const QString& c : agencyColumns()) row->remove(c);
        // CODIGO was taken out as well, since R1 already shows the number; what remains goes into
        // the receipt's own fields.
        record_.load(*row);
    });
}

void RECIBO::buscaPagador()
{
    const QString typed = R2->currentText();
    if (typed.isEmpty()) return;
    guard([&] {
        const auto person = payerOf(typed);
        // A payer who is not on file is allowed: the fields keep what was typed.
        if (!person) return;
        // A payer found replaces the contents of all four fields, even if they were filled in by
        // hand.
        record_.setValue("R3", person->text("A3"));
        record_.setValue("R5", person->text("A5"));
        record_.setValue("R6", person->text("A6"));
        record_.setValue("R7", person->text("A7"));
    });
}

// Shared by grava and altera, so a new and a changed receipt are stored in the same form. It
// adjusts a copy of the values and leaves the fields on screen alone.
Row RECIBO::valuesToSave() const
{
    Row values = record_.values();
    // The amount as its field shows it once left; the date a real day.
    const QString amount = values.text("R9");
    // A blank amount is stored blank; storedAmount alone would turn it into "0,00". Typed as
    // "1500,5", it is stored as "1.500,50".
    values.set("R9", amount.trimmed().isEmpty() ? QString() : storedAmount(amount));
    if (values.text("R4").isEmpty()) values.set("R4", platform::formatBrDate(platform::today()));
    return values;
}

void RECIBO::grava()
{
    // The required payer and receiver are checked before anything is read or written.
    if (const auto missing = record_.firstMissing()) return missing->say();
    guard([this] {
        const Row values = valuesToSave();
        const auto agency = shell::agencyRecord();
        const QString number =
            saveNewReceipt(receiptNumber(R1->text()), values, agency ? agency->text("NOME") : QString());
        // Shows the number that the save returned, not the one sent, so that a following change,
        // deletion or print addresses the receipt just stored.
        R1->setText(number);
        dialogs().message(platform::texts::inserted);
    });
}

void RECIBO::altera()
{
    if (const auto missing = record_.firstMissing()) return missing->say();
    guard([this] {
        const QString number = receiptNumber(R1->text());
        // A number not stored is refused out loud: silence would let the user think it was saved.
        const ReceiptChange change = updateReceipt(number, valuesToSave());
        if (!change.stored) {
            dialogs().message(platform::texts::notFound);
            return;
        }
        // The receipt has been changed in either case; the longer text adds that its cash entry
        // was not found, so the cash still holds the former amount.
        dialogs().message(change.cashNotFound ? platform::texts::changed +
                                                    QStringLiteral("\nO lançamento deste recibo não foi encontrado no "
                                                                   "caixa; o valor do caixa não foi alterado.")
                                              : platform::texts::changed);
    });
}

void RECIBO::apaga()
{
    // An empty payer is taken to mean that no receipt has been looked up, since a receipt cannot
    // be saved from this window without one.
    if (R2->currentText().isEmpty()) {
        dialogs().message(QStringLiteral("Realize a consulta, para depois apagar."));
        return;
    }
    if (!dialogs().ask(QStringLiteral("Deseja realmente apagar este recibo?"))) return;
    // Stays false if the guarded call fails, so the fields are kept and success is not announced.
    bool deleted = false;
    guard([&] {
        deleted = deleteReceipt(receiptNumber(R1->text()));
    });
    if (!deleted) return;
    dialogs().message(platform::texts::erased);
    // Empties the deleted receipt from the fields and proposes the next number.
    limpa();
}

void RECIBO::imprime()
{
    const QString number = receiptNumber(R1->text());
    bool stored = false;
    // A failed lookup also leaves stored false, so guard's own result is tested first; otherwise
    // the user would be told to save a receipt that may already exist.
    if (!guard([&] { stored = receiptExists(number); })) return;
    if (!stored) {
        dialogs().message(QStringLiteral("Recibo não localizado, primeiro clique em Grava."), Buttons::Ok,
                          Icon::Information, QStringLiteral("Impressão do recibo"));
        return;
    }
    platform::report::ReportControl report;
    report.dataFile = kReceiptFile;
    // The report selects the stored receipt by its number, so changes on screen that were not
    // saved do not appear on paper.
    report.selection.conditions.push_back({kReceiptTable, "CODIGO", number});
    report.reportFile = kReceiptTemplate;
    report.run();
}

void RECIBO::recebe(const QString& number)
{
    R1->setText(number);
    // The order matters: carregaNumero reads the number just set and fills the payer, which
    // buscaPagador then reads. Both are called directly because setting a text does not count as
    // leaving the field.
    carregaNumero();
    buscaPagador();
    activateWindow();
    R1->setFocus();
}

} // namespace finance::cash
