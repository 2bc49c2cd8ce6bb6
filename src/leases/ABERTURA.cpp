#include "leases/ABERTURA.h"

#include "finance/accounts/AccountStore.h"

#include "leases/Installments.h"
#include "leases/LeaseBook.h"
#include "leases/LeaseRules.h"
#include "leases/LeaseWindows.h"
#include "platform/BrDate.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Register.h"
#include "shell/Rotinas.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace leases {

using namespace platform::db;
using namespace platform::ui;
namespace texts = platform::texts;

namespace {

const QString kInstallmentsHeader = QStringLiteral(
    "Vencimento    | Nr. Loc. |  Vlr. Bruto     | Vlr. Desc.   | Vlr. Líquido  | Data Pgto.   | Vlr. Pago     "
    "|Locatário                                                         ");
const QString kLeasesHeader = QStringLiteral(
    "Nr. Ref.     | Locatário                                                        "
    "| Imóvel                                  | Cobrança               | Venc.Contrato ");

constexpr quint32 kDisplayBlue = 0xFF0000;
const Kind kCount = Kind::text();

// The fields in tab order (the displays take no focus).
const FieldRow kFields[] = {
    FieldRow{"A1", "NR.REF.:", Kind::combo(), {120, 1320, 1095}},
    // The lease's dates are the user's: a wrong one is refused by name, never made today's.
    FieldRow{"A2", "INÍCIO LOCAÇÃO:", Kind::date(OnInvalid::Refuse), {2280, 1320, 1335}},
    FieldRow{"A3", "FIM LOCAÇÃO:", Kind::date(OnInvalid::Refuse), {3720, 1320, 1335}},
    FieldRow{"A9", "DIA VENC. DO ALUGUEL:", Kind::text(), {6240, 1320, 1815}}.limit(2).colouring(false),
    FieldRow{"V1", "VLR.BRUTO:", Kind::amount(), {120, 3120, 1335}}.byDefault("0").limit(64),
    FieldRow{"V2", "VLR.DESC.:", Kind::amount(), {1560, 3120, 1335}}.byDefault("0").limit(64),
    FieldRow{"V3", "VLR.LIQUIDO:", Kind::amount(), {3000, 3120, 1335}}.byDefault("0").limit(64),
    FieldRow{"V4", "LANÇAR:", kCount, {4440, 3120, 615}}.byDefault("0").limit(3),
    FieldRow{"V5", "VLR.IPTU.MÊS:", Kind::amount(), {120, 3720, 1335}}.byDefault("0").limit(64),
    FieldRow{"V6", "LANÇAR:", kCount, {1560, 3720, 495}}.byDefault("0").limit(2),
    FieldRow{"V7", "VLR. SEGURO:", Kind::amount(), {3000, 3720, 1335}}.byDefault("0").limit(64),
    FieldRow{"V9", "LANÇAR:", kCount, {4440, 3720, 495}}.byDefault("0").limit(2),
    FieldRow{"V13", "TX.BOLETO:", Kind::amount(), {6120, 3120, 1215}}.byDefault("0").limit(64),
    FieldRow{"A5", "FORMA DE COBRANÇA:", Kind::combo({"BOLETO", "RECIBO", "DEPOSITO"}), {6120, 3720, 2175}},
};
const FieldRow kTransfer[] = {
    FieldRow{"V10", "VLR.REPASSE:", Kind::amount(), {7440, 3120, 1335}}.byDefault("0").limit(64),
    FieldRow{"V11", "DIA REP.:", Kind::text(), {8880, 3120, 735}}.limit(2).colouring(false),
    FieldRow{"V12", "VLR.RECEITA:", Kind::amount(), {9720, 3120, 1335}}.byDefault("0").limit(64),
};
const FieldRow kDisplays[] = {
    FieldRow{"A6", "LOCATÁRIO:", Kind::text(), {120, 1920, 4455}}.readOnly().colour(kDisplayBlue),
    FieldRow{"A7", "NR. DOCUMENTO:", Kind::text(), {4680, 1920, 2175}}.readOnly().colour(kDisplayBlue),
    FieldRow{"A8", "FINALIDADE:", Kind::text(), {6960, 1920, 2655}}.readOnly().colour(kDisplayBlue),
    FieldRow{"A10", "PRAZO LOCAÇÃO:", Kind::text(), {9720, 1920, 1335}}.readOnly().colour(kDisplayBlue),
    FieldRow{"A11", "PROPRIETÁRIO:", Kind::text(), {120, 2520, 4455}}.readOnly().colour(kDisplayBlue),
    FieldRow{"A12", "NR. DOCUMENTO:", Kind::text(), {4680, 2520, 2175}}.readOnly().colour(kDisplayBlue),
    FieldRow{"A13", "IMÓVEL:", Kind::text(), {6960, 2520, 2655}}.readOnly().colour(kDisplayBlue),
    // Working fields, never shown: the guarantor, the adjustment index (nothing fills it) and
    // the next row number.
    FieldRow{"F1", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"A4", "", Kind::combo(), {}}.keptHidden(),
    FieldRow{"conta", "", Kind::text(), {}}.keptHidden(),
    // The register's administration percentage, which the revenue is worked out with.
    FieldRow{"Q200", "", Kind::amount(false).rate(), {}}.keptHidden(),
};

// The fields that count installments, and those that hold a day: digits only.
const char* const kCounts[] = {"V4", "V6", "V9"};
const char* const kDigitsOnly[] = {"V4", "V6", "V9", "A9", "V11"};
const char* const kAmounts[] = {"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V9", "V10", "V12", "V13"};

// What "< Busca" copies from the rental register: field, column.
const std::pair<const char*, const char*> kFromRegister[] = {
    {"F1", "F1"},   {"A2", "Q207"}, {"A3", "Q208"}, {"A6", "L1"},    {"A7", "L2"},    {"A8", "Q18"},  {"A9", "Q24"},
    {"A10", "Q14"}, {"V4", "Q14"},  {"A11", "Q91"}, {"A12", "Q92"},  {"A13", "Q3"},   {"V1", "Q29"},  {"V2", "Q31"},
    {"V3", "Q33"},  {"V5", "Q35"},  {"V7", "Q30"},  {"V10", "Q116"}, {"V11", "Q123"}, {"V12", "Q210"},
    {"Q200", "Q200"}};
// What it then takes from each stored installment: field, column.
const char* const kFromInstallments[] = {"A4", "A5", "A2", "A3", "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V9",
                                         "V10", "V12", "V13"};

enum State { Open, Closed, Any };

} // namespace

ABERTURA::ABERTURA() : Form("ABERTURA", QStringLiteral("Abertura de Locação"))
{
    setEnterMode(EnterMode::EnterAsTab);
    QMenuBar* bar = nullptr;
    QWidget* body = menuWindow(*this, {11955, 8880}, &bar);
    QStyle* look = style();
    const std::vector<BarCommand> commands{
        {"SSCommand1", "dfdf", "Inclui    ", look->standardIcon(QStyle::SP_DialogSaveButton), "Inclui", [this] { inclui(); }},
        {"SSCommand2", "retr", "Limpa    ", look->standardIcon(QStyle::SP_BrowserReload), "Limpa", [this] { limpa(); }},
        {"SSCommand5", "htytyt", "Apaga    ", look->standardIcon(QStyle::SP_DialogDiscardButton), "Apaga",
         [this] { apaga(); }},
        {"SSCommand8", "rtrtr", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
    };
    const QList<QPushButton*> buttons = commandBar(*this, body, bar, commands, {120, 60, 855, 975, 855, QSize(32, 32)});
    SSCommand1 = buttons[0];
    SSCommand2 = buttons[1];
    SSCommand5 = buttons[2];
    SSCommand8 = buttons[3];
    for (QPushButton* b : buttons) {
        b->setAutoFillBackground(true);
        setBackColor(b, vbColor(kWhite));
    }

    fields_.build(*this, body, kFields);
    fields_.build(*this, body, kTransfer);
    fields_.build(*this, body, kDisplays);
    A1 = fields_.field<ComboField>("A1");
    for (const char* f : kAmounts) qobject_cast<QLineEdit*>(fields_.field(f))->setAlignment(Qt::AlignRight);
    for (int left : {5100, 2100, 4980}) caption(QStringLiteral("PARCELAS"), body, left, left == 5100 ? 3165 : 3765, 960);
    // The displays: blue text in white boxes.
    for (const FieldRow& r : kDisplays) {
        auto* box = qobject_cast<QLineEdit*>(fields_.field(r.column));
        if (r.hidden || !box) continue;
        box->setEnabled(true);
        box->setReadOnly(true);
        setBackColor(box, vbColor(kWhite));
    }

    const auto button = [&](const char* name, const char* text, std::function<void()> fn) {
        QPushButton* b = commandButton(name, QString::fromUtf8(text), std::move(fn));
        b->setParent(body);
        return b;
    };
    Command4 = button("Command4", "< Busca", [this] { busca(); });
    place(Command4, 1260, 1320, 855, 315);
    Command7 = button("Command7", "< Altera", [this] { alteraFim(); });
    place(Command7, 5160, 1320, 855, 315);

    SSTab1 = new QTabWidget(body);
    SSTab1->setObjectName("SSTab1");
    place(SSTab1, 120, 4200, 11715, 4035);
    auto* installments = new QWidget;
    auto* leases = new QWidget;
    SSTab1->addTab(installments, QStringLiteral("1º Parte - Parcelas"));
    SSTab1->addTab(leases, QStringLiteral("2º Parte - Locações abertas"));
    Grid1 = leaseGrid("Grid1", installments, kInstallmentsHeader);
    place(Grid1, 60, 60, 11520, 3495);
    Grid1->fitColumns();
    Grid2 = leaseListView("Grid2", leases, kLeasesHeader, {"A1", "A6", "A13", "A5", "A3"}, {});
    place(Grid2, 60, 60, 9840, 3495);
    Grid2->fitColumns();   // the lease's end date shows without scrolling sideways
    connect(Grid2, &ListView::rowClicked, this, [this](int r) {
        if (r < 0) return;
        A1->setEditText(Grid2->source()->text(r, "A1"));
    });
    Command6 = commandButton("Command6", QStringLiteral(">Ver fechados"), [this] { verFechados(); });
    Command6->setParent(leases);
    place(Command6, 10020, 60, 1575, 435);
    Command1 = commandButton("Command1", QStringLiteral(">Ver Abertos"), [this] { verAbertos(); });
    Command1->setParent(leases);
    place(Command1, 10020, 555, 1575, 435);

    Command3 = button("Command3", "Encerrar", [this] { encerra(); });
    place(Command3, 8880, 8340, 1395, 435);
    Command2 = button("Command2", "Renovar", [this] { renova(); });
    place(Command2, 10440, 8340, 1395, 435);

    // Tab order: the terms, the picture buttons, the transfer, then the rest.
    QList<QWidget*> order;
    for (const FieldRow& r : kFields) order << fields_.field(r.column);
    order << SSCommand1 << SSCommand2 << SSCommand5 << SSCommand8;
    for (const FieldRow& r : kTransfer) order << fields_.field(r.column);
    order << Command4 << Command7 << SSTab1 << Grid1 << Grid2 << Command6 << Command1 << Command3 << Command2;
    chainTabOrder(order);

    for (const char* f : kDigitsOnly)
        onKey(fields_.field(f), [](QChar& ch) {
            if (ch.unicode() >= 32 && !ch.isDigit()) ch = QChar();
        });
    // The rent's figures, as the rental register works them out: the net rent from the gross
    // rent and the discount, the revenue from the net rent and the register's percentage, the
    // transfer from both; each follows its inputs however they change (Binding::formula), and
    // the installments store them as they then stand.
    fields_.formula("V3", {"V1", "V2"}, [](const QStringList& in) { return netRent(in[0], in[1]); });
    fields_.formula("V12", {"V3", "Q200"}, [](const QStringList& in) { return adminRevenue(in[0], in[1]); });
    fields_.formula("V10", {"V3", "V12"}, [](const QStringList& in) { return transferOf(in[0], in[1]); });
    for (const char* f : kCounts)
        onLeave(fields_.field(f), [this, f] {
            if (fields_.value(f).trimmed().isEmpty()) fields_.setValue(f, QStringLiteral("0"));
        });
}

void ABERTURA::load()
{
    adjustSize();   // the menu bar's height counts before the window is centred
    centerForm();
    // Rents another copy of an earlier version wrote get their links first.
    finance::accounts::linkStrayReceivables();
    listLeases(Open);
    guard([this] { fields_.setValue("conta", nextConta()); });
    clearFields(false);
    emptyGrid(*Grid1);
    guard([this] {
        A1->setItems(offeredProperties());
        A1->setEditText(QString());
    });
    Command2->setEnabled(true);
}

void ABERTURA::clearFields(bool datesToday)
{
    const auto hold = fields_.holdDerived();
    fields_.setValue("Q200", QString());
    const QString today = datesToday ? platform::formatBrDate(platform::today()) : QString();
    fields_.setValue("A2", today);
    fields_.setValue("A3", today);
    for (const char* f : kAmounts) fields_.setValue(f, QStringLiteral("0"));
    for (const char* f : {"A4", "A5", "A6", "A7", "A8", "A9", "A10", "A11", "A12", "A13", "V11"})
        fields_.setValue(f, QString());
    A1->setEditText(QString());
}

void ABERTURA::listLeases(int state)
{
    RowsModel& listed = listedRows(*Grid2);
    listed.setRows({});
    if (state != Any) shell::Stripe(listed, kStripe);
    else listed.setRowColour({});
    guard([&] {
        listed.setRows(
            leaseList(state == Open ? LeaseState::Open : state == Closed ? LeaseState::Closed : LeaseState::Any));
    });
}

void ABERTURA::verAbertos() { listLeases(Open); }

void ABERTURA::verFechados() { listLeases(Closed); }

QString ABERTURA::code()
{
    const QString c = referenceCode(A1->currentText());
    A1->setEditText(c);
    return c;
}

void ABERTURA::remember(const QString& code, const Rows& installments)
{
    loadedCode_ = code;
    loaded_ = loadedRows(installments);
}

void ABERTURA::showInstallments(const QString& c, bool openOnly)
{
    emptyGrid(*Grid1);
    const Rows rows = installmentsOf(c);
    remember(c, rows);
    for (const Row& r : rows)
        if (!openOnly || r.text("TP") == kOpen) addRow(*Grid1, installmentCells(r), {2, 3, 4, 6});
}

void ABERTURA::busca()
{
    const QString c = code();
    // What is stored is shown as stored; the revenue and the transfer are worked out below.
    {
        const auto hold = fields_.holdDerived();
        fields_.setValue("Q200", QString());   // no property: the percentage counts as zero
        guard([&] {
            const auto property = rentalProperty(c);
            if (!property) return;   // the fields keep what they hold
            for (const auto& [f, column] : kFromRegister) fields_.setValue(f, property->text(column));
        });
        emptyGrid(*Grid1);
        guard([&] {
            // The dates, amounts, counts and billing form of the last installment stored.
            const Rows rows = installmentsOf(c);
            remember(c, rows);
            for (const Row& r : rows) {
                for (const char* f : kFromInstallments) fields_.setValue(f, r.text(f));
                addRow(*Grid1, installmentCells(r), {2, 3, 4, 6});
            }
        });
    }
    // The revenue is the register's percentage of the net rent shown, whatever was stored, and
    // the landlord's transfer follows it: the three figures always add up.
    fields_.rework({"V12", "V10"});
    shell::Stripe(*Grid1, kStripe);
    if (fields_.value("A6").isEmpty())
        dialogs().message(QStringLiteral("Cadastre os dados do locatário no cadastro do imóvel antes de continuar."));
    if (fields_.value("A11").isEmpty())
        dialogs().message(QStringLiteral("Cadastre os dados do proprietário no cadastro do imóvel antes de continuar."));
    fields_.field("A2")->setFocus();
}

bool ABERTURA::write(bool renewal)
{
    fields_.recomputeDerived();
    if (const auto invalid = fields_.firstInvalid()) {
        invalid->say();
        return false;
    }
    const QString c = code();
    Row terms = fields_.values();
    const QDate today = platform::today();
    const auto refusal = checkTerms(terms, today);
    fields_.setValue("A2", terms.text("A2"));
    fields_.setValue("A3", terms.text("A3"));
    if (refusal) {
        dialogs().message(refusal->message);
        if (!refusal->field.isEmpty()) fields_.field(refusal->field)->setFocus();
        return false;
    }
    if (!dialogs().ask(renewal ? QStringLiteral("Confirma RENOVAÇÃO de locação?")
                               : QStringLiteral("Confirma abertura de locação?")))
        return false;
    if (!knowLoaded(c)) return false;
    if (!renewal) {
        // An opening deletes the property's installments, paid ones too: say so first.
        int paid = 0;
        for (const ShownRow& r : loaded_)
            if (!r.values.text("DP").isEmpty()) ++paid;
        if (paid > 0 && !dialogs().ask(paidInstallmentsQuestion(paid))) return false;
    }
    return onLoaded(c, [&] {
        openLease(terms, today, renewal, &loaded_);
        showInstallments(c, true);
        shell::Stripe(*Grid1, kStripe);
        fields_.setValue("conta", nextConta());
        dialogs().message(QStringLiteral("Operação registrada com sucesso."));
    });
}

bool ABERTURA::knowLoaded(const QString& c)
{
    // What the window shows of the property is what a command acts on: the rows "< Busca"
    // loaded, or, when the code was typed without it, the rows as they are read now.
    return loadedCode_ == c || guard([&] { remember(c, installmentsOf(c)); });
}

bool ABERTURA::onLoaded(const QString& c, const std::function<void()>& command)
{
    bool stale = false;
    const bool done = guard([&] {
        try {
            command();
        } catch (const Refused&) {
            stale = true;   // another copy changed the lease meanwhile: nothing was written
            throw;
        }
    });
    // The lease as it is stored now, for the user to see what changed.
    if (stale) guard([&] {
        showInstallments(c, false);
        shell::Stripe(*Grid1, kStripe);
    });
    return done;
}

void ABERTURA::inclui() { write(false); }

void ABERTURA::renova()
{
    if (A1->currentText().trimmed().isEmpty()) {
        dialogs().message(QStringLiteral("Busque a locação para depois renovar."));
        return;
    }
    if (!dialogs().ask(QStringLiteral("Digite a nova data inicial e final da locação e clique em SIM."))) return;
    if (write(true)) Command2->setEnabled(false);
}

void ABERTURA::encerra()
{
    const QString c = code();
    if (c.isEmpty()) return;
    if (!dialogs().ask(QStringLiteral("Confirma encerramento do contrato nr.: ") + c)) return;
    if (!knowLoaded(c)) return;
    // The months not yet paid are owed no more: their receivables go with the closing, said first.
    Owed owed;
    if (!guard([&] { owed = owedOnClosing(c); })) return;
    if (owed.count > 0 && !dialogs().askDefaultNo(unpaidOnClosingQuestion(owed.count, owed.total.sum))) return;
    const bool free = dialogs().ask(QStringLiteral("Marcar o imóvel %1 como LIVRE?").arg(c));
    if (onLoaded(c, [&] { closeLease(c, free, &loaded_); })) limpa();
}

void ABERTURA::alteraFim()
{
    const QString c = code();
    if (c.isEmpty()) return;
    // The end date as typed, never today's in place of a wrong or empty one, and never before
    // the start of the lease the window shows (the rows' own start is checked as they are written).
    if (const auto refused = checkEndDate(fields_.value("A2"), fields_.value("A3"))) {
        dialogs().message(refused->message);
        takeFocusBack(fields_.field("A3"));
        return;
    }
    if (!knowLoaded(c)) return;
    onLoaded(c, [&] {
        if (changeEndDate(c, fields_.value("A3"), &loaded_) == 0)
            dialogs().message(QStringLiteral("Nenhuma parcela encontrada para a referência ") + c + ".");
        else
            dialogs().message(QStringLiteral("Data final alterada."));
    });
}

void ABERTURA::apaga()
{
    if (!dialogs().ask(QStringLiteral("Confirma exclusão de todas as parcelas desta locação?"))) return;
    const QString c = code();
    if (c.isEmpty()) {
        dialogs().message(texts::searchBeforeDeleting);
        return;
    }
    if (!knowLoaded(c)) return;
    // Paid installments take their settled receivables with them: said first.
    int paid = 0;
    for (const ShownRow& r : loaded_)
        if (!r.values.text("DP").isEmpty()) ++paid;
    if (paid > 0 && !dialogs().askDefaultNo(paidDeletionQuestion(paid, false))) return;
    Deleted deleted;
    if (!onLoaded(c, [&] { deleted = deleteLease(c, &loaded_); })) return;
    limpa();
    dialogs().message(deleted.any() ? texts::doneWithSuccess
                                    : QStringLiteral("Nenhuma parcela encontrada para a referência ") + c + ".");
}

void ABERTURA::limpa()
{
    loadedCode_.clear();
    loaded_.clear();
    listLeases(Any);
    emptyGrid(*Grid1);
    clearFields(true);
    A1->setFocus();
}

} // namespace leases
