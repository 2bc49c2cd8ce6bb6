#include "leases/BXCONTAS.h"

#include "finance/accounts/AccountStore.h"

#include <memory>

#include "finance/accounts/AccountRules.h"
#include "finance/cash/CashRules.h"
#include "platform/Money.h"
#include "leases/LeaseRules.h"
#include "leases/LeaseWindows.h"
#include "leases/Receipts.h"
#include "platform/BrDate.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Register.h"
#include "shell/DeletionPassword.h"
#include "shell/Rotinas.h"
#include "platform/Clock.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include <map>

namespace leases {

using namespace platform::db;
using namespace platform::ui;
namespace texts = platform::texts;

namespace {

const QString kHeader = QStringLiteral(
    "PS | Vencimento    | Nr. Loc. |  Vlr. Bruto     | Vlr. Desc.   | Vlr. Líquido  | Data Pgto.   | Vlr. Pago     "
    "|Locatário                                                      | Controle  | Vlr. Adm.     "
    "|Imóvel                                  | Referência   | Locador                                               "
    "| Dia    |   Repasse          | Imovel                                  ");

const QString kMark = QStringLiteral("Bx");
const QString kNoDeletionPassword = QStringLiteral("A senha de exclusão das locações não foi configurada.");

const FieldRow kPeriod[] = {
    FieldRow{"A2", "DT.INICIO:", Kind::date(OnInvalid::Today), {240, 405, 1215}},
    FieldRow{"A3", "DT. FINAL:", Kind::date(OnInvalid::Today), {1560, 405, 1215}},
};
const FieldRow kReference[] = {
    FieldRow{"A1", "PELO NR.REF.:", Kind::combo(), {4320, 405, 1335}}.colour(0x800000),
};
const FieldRow kTenant[] = {
    FieldRow{"L1", "PELO NOME DO LOCATÁRIO:", Kind::combo(), {6720, 405, 4095}}.autoComplete().colour(0x800000)
        .named("Combo1"),
};
const FieldRow kReceived[] = {
    // Left empty it stays empty, and settling by it is refused: an erased amount is no payment
    // of nothing.
    FieldRow{"A5", "VLR. RECEBIDO:", Kind::amount(false), {1560, 360, 1455}}.limit(64),
    FieldRow{"DR", "DT. RECEBIM.", Kind::date(OnInvalid::Today), {3120, 360, 1215}},
};

QLineEdit* holder(const QString& name, QWidget* parent)
{
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setReadOnly(true);
    f->setFocusPolicy(Qt::NoFocus);
    return f;
}

} // namespace

BXCONTAS::BXCONTAS() : Form("BXCONTAS", QStringLiteral("Baixa  locações"))
{
    setEnterMode(EnterMode::EnterAsTab);
    QMenuBar* bar = nullptr;
    QWidget* body = menuWindow(*this, {12345, 8100}, &bar, true);
    QMenu* options = bar->addMenu(QStringLiteral("Opções"));
    options->setObjectName("dfdfer");
    fere = menuCommand(options, "fere", QStringLiteral("Apagar registros"), [this] { apagaRegistros(); });

    const auto button = [&](QWidget* parent, const char* name, const char* text, std::function<void()> fn) {
        QPushButton* b = commandButton(name, QString::fromUtf8(text), std::move(fn));
        b->setParent(parent);
        return b;
    };

    // The searches along the top.
    fields_.build(*this, body, kPeriod);
    A2 = fields_.field<MaskedField>("A2");
    A3 = fields_.field<MaskedField>("A3");
    Option1 = new QRadioButton(QStringLiteral("Em aberto"), body);
    Option1->setObjectName("Option1");
    place(Option1, 2880, 240, 1395, 255);
    Option2 = new QRadioButton(QStringLiteral("Pago"), body);
    Option2->setObjectName("Option2");
    place(Option2, 2880, 510, 1395, 255);
    Command1 = button(body, "Command1", "< Busca", [this] { buscaPeriodo(); });
    place(Command1, 3000, 780, 975, 315);
    fields_.build(*this, body, kReference);
    A1 = fields_.field<ComboField>("A1");
    Command3 = button(body, "Command3", "< Busca", [this] { buscaReferencia(); });
    place(Command3, 5760, 405, 855, 315);
    fields_.build(*this, body, kTenant);
    Combo1 = fields_.field<ComboField>("L1");
    Command6 = button(body, "Command6", "< Busca", [this] { buscaLocatario(); });
    place(Command6, 10920, 405, 855, 315);

    // The double-clicked row.
    caption(QStringLiteral("SELECIONADA:"), body, 4320, 825, 1200);
    V10 = holder("V10", body);
    place(V10, 5520, 780, 1215, 315);
    V11 = holder("V11", body);
    place(V11, 6840, 780, 855, 315);
    V12 = holder("V12", body);
    place(V12, 7800, 780, 2175, 315);
    V13 = holder("V13", body);
    place(V13, 10080, 780, 855, 315);
    L1 = holder("L1", body);
    L2 = holder("L2", body);
    L3 = holder("L3", body);
    L4 = holder("L4", body);
    l5 = holder("l5", body);
    for (QLineEdit* h : {L1, L2, L3, L4, l5}) h->hide();

    Grid1 = leaseGrid("Grid1", body, kHeader);
    place(Grid1, 120, 1200, 12105, 4455);
    Grid1->fitColumns({3, 4, 5, 7, 10, 15});   // every column in view, amounts whole
    connect(Grid1, &FlexGrid::rowDoubleClicked, this, [this](int r) { command([this, r] { marca(r); }); });

    // Commands; amount and date received; count and totals.
    auto* commands = new QGroupBox(body);
    place(commands, 120, 5760, 3135, 2220);
    Command4 = button(commands, "Command4", "> Selecionar todas      ", [this] { selecionaTodas(); });
    Command5 = button(commands, "Command5", "> Baixar Selecionadas", [this] { baixaSelecionadas(); });
    Command7 = button(commands, "Command7", "> Recibo Locatário    ", [this] { reciboLocatario(); });
    Command8 = button(commands, "Command8", "> Recibo Locador     ", [this] { reciboLocador(); });
    int top = 180;
    for (QPushButton* b : {Command4, Command5, Command7, Command8}) {
        b->setStyleSheet("text-align: left; padding-left: 6px;");
        place(b, 120, top, 2895, 435);
        top += 495;
    }

    auto* received = new QGroupBox(body);
    place(received, 3375, 5760, 4455, 2220);
    caption(QStringLiteral("DIAS VENCIDO"), received, 120, 135, 1335);
    DD = totalLabel("DD", received);
    DD->setText(QString());
    DD->setAlignment(Qt::AlignCenter);
    place(DD, 120, 360, 1335, 435);
    fields_.build(*this, received, kReceived);
    A5 = fields_.field<AmountBox>("A5");
    A5->setAlignment(Qt::AlignRight);
    DR = fields_.field<MaskedField>("DR");
    Command2 = button(received, "Command2", "> Baixar pelo valor recebido", [this] { baixaPeloValor(); });
    place(Command2, 1560, 1020, 2775, 435);

    auto* totals = new QGroupBox(body);
    place(totals, 7950, 5760, 4275, 2220);
    const auto total = [&](const char* name, const char* text, int top) {
        caption(QString::fromUtf8(text), totals, 120, top + 90, 2040);
        QLabel* l = totalLabel(name, totals);
        place(l, 2160, top, 1995, 435);
        return l;
    };
    // A line under each total for what it says it could not count.
    nl = total("nl", "LOCADOS", 120);
    T1 = total("T1", "TOTAL LOCAÇÕES BRUTO", 765);
    T2 = total("T2", "TOTAL LOCAÇÕES ADM", 1410);

    chainTabOrder({A2, A3, Option1, Option2, Command1, A1, Command3, Combo1, Command6, Grid1, Command4, Command5,
                   Command7, Command8, A5, DR, Command2});
}

void BXCONTAS::load()
{
    Option1->setChecked(true);
    Command7->setEnabled(false);
    adjustSize();   // the menu bar's height counts before the window is centred
    carrega();
}

void BXCONTAS::carrega()
{
    centerForm();
    const QString today = platform::formatBrDate(platform::today());
    fields_.setValue("A5", QStringLiteral("0"));
    fields_.setValue("DR", today);
    nl->setText(QStringLiteral("0"));
    guard([this] { nl->setText(QString::number(leaseCount())); });
    guard([this] {
        // Every property of the rental register, leased or not, and every tenant it names.
        A1->setItems(rentalCodes());
        A1->setEditText(QString());
        Combo1->setItems(rentalTenants());
        Combo1->setEditText(QString());
    });
    fields_.setValue("A2", today);
    fields_.setValue("A3", today);
    emptyGrid(*Grid1);
    // Rents another copy of an earlier version wrote get their links first.
    finance::accounts::linkStrayReceivables();
    guard([this] { listaAbertas(); });
}

namespace {
// How many rows the list reads at a time as it shows them: a few screens.
constexpr size_t kRowsRead = 64;
} // namespace

void BXCONTAS::Listed::readFrom(size_t i)
{
    QStringList wanted;
    std::vector<size_t> at;
    for (size_t j = i; j < rows.size() && at.size() < kRowsRead; ++j)
        if (!read[j]) {
            wanted << contas[j];
            at.push_back(j);
        }
    // Taken as read whatever happens: a file that cannot be read is not waited for again at
    // every paint.
    for (const size_t j : at) read[j] = true;
    std::map<QString, Row> byConta;
    for (Row& r : installmentsNumbered(wanted)) byConta.try_emplace(r.text("conta"), std::move(r));
    for (const size_t j : at)
        if (const auto it = byConta.find(contas[j]); it != byConta.end()) rows[j] = it->second;
}

QStringList BXCONTAS::Listed::cells(size_t i)
{
    if (!read[i]) {
        try {
            readFrom(i);
        } catch (const std::exception&) {
            // No message while the list is painted: those rows show their numbers alone, and a
            // new search lists them again.
        }
    }
    return settlementCells(row(i));
}

Row BXCONTAS::Listed::row(size_t i) const { return rows[i] ? *rows[i] : Row({"conta"}, {contas[i]}); }

void BXCONTAS::lista(const Rows& installments)
{
    auto listed = std::make_shared<Listed>();
    for (const Row& r : installments) {
        listed->contas << r.text("conta");
        listed->rows.emplace_back(r);
    }
    listed->read.assign(installments.size(), true);
    mostra(listed, settlementTotals(installments));
}

void BXCONTAS::listaAbertas()
{
    emptyGrid(*Grid1);
    // Ten years leave thousands of installments open: the opening reads their numbers and
    // totals, and each row as the list shows it.
    const UnpaidList open = unpaidList();
    auto listed = std::make_shared<Listed>();
    listed->contas = open.contas;
    listed->rows.resize(size_t(open.contas.size()));
    listed->read.assign(size_t(open.contas.size()), false);
    // The first screens at once, as every list reads what it shows when it is listed.
    if (!listed->contas.isEmpty()) listed->readFrom(0);
    mostra(listed, open.totals);
}

void BXCONTAS::mostra(const std::shared_ptr<Listed>& listed, const ListTotals& t)
{
    emptyGrid(*Grid1);
    // The grid makes its rows as they show, and a command acts on the rows as they were read.
    listed_ = listed;
    Grid1->setLazyRows(int(listed->contas.size()), [listed](int i) { return listed->cells(size_t(i)); });
    Grid1->addRowDress([](FlexGrid& g, int row) {
        for (int c : {3, 4, 5, 7, 10, 15})
            if (QTableWidgetItem* item = g.item(row, c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    });
    // An amount another tool left unreadable stays listed; the totals say they left it out.
    showListTotal(T1, t.gross, !listed->contas.isEmpty());
    showListTotal(T2, t.admin, !listed->contas.isEmpty());
    shell::Stripe(*Grid1);
}

void BXCONTAS::refresh(const QStringList& keepMarked)
{
    const QStringList contas = listed_ ? listed_->contas : QStringList();
    guard([&] {
        const Rows stored = installmentsNumbered(contas);
        std::map<QString, const Row*> byConta;
        for (const Row& r : stored) byConta.try_emplace(r.text("conta"), &r);
        Rows now;
        for (const QString& c : contas)
            if (const auto it = byConta.find(c); it != byConta.end()) now.push_back(*it->second);
        lista(now);
        for (int r = Grid1->fixedRows(); r < Grid1->rows(); ++r)
            if (keepMarked.contains(Grid1->textMatrix(r, col::Conta))) Grid1->setTextMatrix(r, col::Mark, kMark);
        // The holders of a double-clicked row that is gone name no installment any more.
        if (!l5->text().isEmpty() && !byConta.count(l5->text()))
            for (QLineEdit* h : {V10, V11, V12, V13, L1, L2, L3, L4, l5}) h->clear();
    });
}

void BXCONTAS::buscaPeriodo()
{
    emptyGrid(*Grid1);
    guard([this] {
        lista(installmentsDueBetween(platform::brDate(fields_.value("A2")), platform::brDate(fields_.value("A3")),
                                     Option2->isChecked()));
    });
}

void BXCONTAS::buscaReferencia()
{
    emptyGrid(*Grid1);
    guard([this] { lista(openInstallmentsOfProperty(referenceCode(A1->currentText()))); });
}

void BXCONTAS::buscaLocatario()
{
    emptyGrid(*Grid1);
    guard([this] { lista(installmentsOfTenant(Combo1->currentText())); });
}

void BXCONTAS::marca(int row)
{
    if (row < Grid1->fixedRows() || row >= Grid1->rows()) return;   // the header row is no installment
    for (QLineEdit* h : {L1, L2, L3, L4, l5}) h->clear();
    Grid1->setTextMatrix(row, col::Mark, kMark);
    const QStringList c = Grid1->rowCells(row);
    V10->setText(c[col::Due]);
    V11->setText(c[col::Par]);
    V12->setText(c[col::Type]);
    V13->setText(c[col::Code]);
    fields_.setValue("A5", c[col::Net]);
    Combo1->setEditText(c[col::Tenant]);
    L1->setText(c[col::Landlord]);
    L2->setText(c[col::TransferDay]);
    L3->setText(c[col::Transfer]);
    L4->setText(c[col::Type2]);
    l5->setText(c[col::Conta]);
    const auto days = finance::accounts::daysOverdue(c[col::Due], platform::today());
    DD->setText(days ? QString::number(*days) : QString());
    fields_.setValue("DR", platform::formatBrDate(platform::today()));
}

void BXCONTAS::selecionaTodas()
{
    if (!dialogs().ask(QStringLiteral("Deseja selecionar todas as locações?"))) return;
    for (int r = Grid1->fixedRows(); r < Grid1->rows(); ++r) Grid1->setTextMatrix(r, col::Mark, kMark);
    dialogs().message(texts::done);
}

std::vector<Installment> BXCONTAS::marked() const
{
    std::vector<Installment> out;
    if (!listed_) return out;
    for (int r = Grid1->fixedRows(); r < Grid1->rows(); ++r) {
        if (Grid1->textMatrix(r, col::Mark) != kMark) continue;
        // A row that was gone (or could not be read) when it showed goes as its number alone:
        // the command reads it again and names it, rather than leaving it out unsaid.
        const size_t i = size_t(r - Grid1->fixedRows());
        if (i < listed_->rows.size()) out.push_back(listedInstallment(listed_->row(i)));
    }
    return out;
}

namespace {

// The lines that name the installments a command did not act on, and why.
QStringList notDone(const Outcome& o, const QString& paidHead, const QString& goneTail, const QString& changedTail)
{
    QStringList lines;
    if (!o.alreadyPaid.isEmpty()) lines << paidHead + o.alreadyPaid.join(", ") + ".";
    for (const QString& n : o.noReceivable) {
        QString line = "Parcela " + n + ": conta a receber não encontrada; nada foi baixado.";
        // Where to look: the receivables of its property and installment that are no one's yet.
        if (const auto it = o.toCheck.find(n); it != o.toCheck.end())
            line += it->second.isEmpty() ? QStringLiteral(" Não há conta a receber sem vínculo com esta referência e parcela.")
                                         : " Contas a receber sem vínculo com esta referência e parcela: " +
                                               it->second.join(", ") + ".";
        lines << line;
    }
    for (const QString& n : o.gone) lines << "Parcela " + n + " não existe mais; " + goneTail;
    for (const QString& n : o.changed) lines << "Parcela " + n + " foi alterada por outro usuário; " + changedTail;
    return lines;
}

} // namespace

void BXCONTAS::baixa(const QString* amount, const QString& date)
{
    const std::vector<Installment> chosen = marked();
    Outcome outcome;
    const bool ran = guard([&] { outcome = settleInstallments(chosen, amount, date, platform::today()); });
    A1->setEditText(QString());
    if (!ran) return;
    // A settlement that ran, whatever it settled, opens the tenant's receipt for as long as the
    // window stays open; a later one never closes it again.
    Command7->setEnabled(true);
    // The list shows at once what is stored now: the payments, and no row that is gone.
    refresh(outcome.doneContas);
    QStringList lines{outcome.done.isEmpty() ? (chosen.empty() ? QStringLiteral("Nenhuma parcela selecionada; nada foi baixado.")
                                                               : QStringLiteral("Nenhuma parcela foi baixada."))
                                             : texts::done};
    lines << notDone(outcome, QStringLiteral("Parcelas já pagas, não baixadas novamente: "),
                     QStringLiteral("nada foi baixado para ela."), QStringLiteral("nada foi baixado para ela."));
    if (!outcome.remainders.isEmpty())
        lines << QStringLiteral("O valor que falta ficou em aberto nas contas a receber: conta %1.")
                     .arg(outcome.remainders.join(", "));
    dialogs().message(lines.join('\n'));
}

void BXCONTAS::baixaSelecionadas()
{
    if (!dialogs().ask(QStringLiteral("Confirma a baixa das locações selecionadas?"))) return;
    baixa(nullptr, platform::formatBrDate(platform::today()));
}

void BXCONTAS::baixaPeloValor()
{
    if (const auto invalid = fields_.firstInvalid()) return invalid->say();
    // Erased, the box holds no amount at all: refused as any text that is no amount, never taken
    // for a payment of nothing.
    if (fields_.value("A5").trimmed().isEmpty()) {
        dialogs().message(platform::invalidMoneyText(fields_.row("A5")->caption));
        A5->setFocus();
        return;
    }
    // The amount as the field shows it once left.
    const QString amount = finance::cash::storedAmount(fields_.value("A5"));
    // Nothing marked: nothing to ask about, and the settlement says so.
    const std::vector<Installment> chosen = marked();
    if (chosen.empty()) return baixa(&amount, fields_.value("DR"));
    if (platform::brMoney(amount) == platform::Cents(0) &&
        !dialogs().askDefaultNo(QStringLiteral("Confirma a baixa com valor recebido zero?")))
        return;
    // Received short: the rest stays owed, as the accounts window re-issues it; said first.
    QStringList contas;
    for (const Installment& i : chosen) contas << i.conta;
    std::map<QString, QString> owed;
    if (!guard([&] { owed = owedValues(contas); })) return;
    QStringList shortLines;
    for (const Installment& i : chosen)
        if (const auto it = owed.find(i.conta); it != owed.end())
            if (const auto line = shortPaymentLine(i.label(), amount, it->second)) shortLines << *line;
    if (!shortLines.isEmpty() &&
        !dialogs().askDefaultNo(shortLines.join('\n') + QStringLiteral("\nConfirma a baixa pelo valor recebido?")))
        return;
    baixa(&amount, fields_.value("DR"));
}

bool BXCONTAS::passwordGiven()
{
    if (!shell::deletionPasswordIsSet(kDeletionPasswordSetting)) {
        dialogs().message(kNoDeletionPassword);
        return false;
    }
    const auto answer = dialogs().input(QStringLiteral("Digite a senha para continuar e clique no botãtão OK "),
                                        QStringLiteral("Senha - Apaga registros"), QString(), true);
    return answer && shell::deletionPasswordMatches(kDeletionPasswordSetting, *answer);
}

void BXCONTAS::apagaRegistros()
{
    if (!dialogs().ask(QStringLiteral("Confirma a exclusão das locações selecionadas?"))) return;
    if (!passwordGiven()) return;
    const std::vector<Installment> chosen = marked();
    // A paid installment takes its settled receivable with it: said first (the question's
    // default keeps them).
    int paid = 0;
    for (const Installment& i : chosen)
        if (!i.shown.text("DP").isEmpty()) ++paid;
    const bool paidToo = paid > 0 && dialogs().askDefaultNo(paidDeletionQuestion(paid, true));
    Outcome outcome;
    if (!guard([&] { outcome = deleteInstallments(chosen, paidToo); })) return;
    QStringList lines{outcome.done.isEmpty() ? QStringLiteral("Nenhuma parcela foi excluída.") : texts::done};
    lines << notDone(outcome, QStringLiteral("Parcelas pagas, não excluídas: "), QStringLiteral("nada foi excluído."),
                     QStringLiteral("não foi excluída."));
    dialogs().message(lines.join('\n'));
    carrega();
}

std::optional<Row> BXCONTAS::property()
{
    std::optional<Row> found;
    guard([&] { found = receiptProperty(V13->text(), Combo1->currentText()); });
    return found;
}

namespace {

// What a receipt prints of the property: its code, and its street address with the district.
void paperProperty(LeaseReceipt& r, const Row& p)
{
    r.setField("IMOVEL", p.text("CODIGO"));
    QStringList parts;
    for (const char* c : {"Q8", "Q9"})
        if (!p.text(c).trimmed().isEmpty()) parts << p.text(c).trimmed();
    r.setField("ENDIMOVEL", parts.join(" - "));
}

} // namespace

void BXCONTAS::reciboLocatario()
{
    recibo2& r = forms().get<recibo2>();
    r.setField("A1", Combo1->currentText());
    if (const auto p = property()) {
        r.setField("A2", p->text("L2"));
        r.setField("A4", p->text("Q9"));
        paperProperty(r, *p);
    }
    r.setField("A3", V12->text());
    r.setField("A5", V11->text());
    r.setField("A6", V10->text());
    r.setField("A8", fields_.value("A5"));
    r.setField("a14", fields_.value("A5"));
    forms().displayModal(&r, {});
}

void BXCONTAS::reciboLocador()
{
    if (L1->text().isEmpty()) {
        dialogs().message(QStringLiteral("De um duplo clique sobre o imóvel antes."));
        return;
    }
    recibo3& r = forms().get<recibo3>();
    r.setField("A2", l5->text());
    r.setField("A1", L1->text());
    r.setField("A3", l5->text() + "-" + V12->text());
    if (const auto p = property()) {
        r.setField("A4", p->text("Q9"));
        paperProperty(r, *p);
    }
    // The rent the transfer comes from is the installment's own net rent: what the tenant paid
    // on top of it (a fine, interest) is no part of the landlord's account. A rent received
    // short passes on its share of what came in, and the window says so.
    QString rent;
    QString transfer = L3->text();
    QString shortNotice;
    guard([&] {
        const Rows stored = installmentsNumbered({l5->text()});
        if (stored.empty()) return;
        const Row& i = stored.front();
        rent = platform::shownMoney(i.text("v3"));
        if (i.text("DP").isEmpty()) return;
        if (const auto share = transferOnReceived(i.text("v3"), i.text("v10"), i.text("VP"))) {
            shortNotice = QStringLiteral("O aluguel desta parcela foi recebido com %1 de %2: o repasse segue o valor "
                                         "recebido, %3.")
                              .arg(platform::shownMoney(i.text("VP")), rent, platform::formatMoney(*share));
            rent = platform::shownMoney(i.text("VP"));
            transfer = platform::formatMoney(*share);
        }
    });
    if (!shortNotice.isEmpty()) dialogs().message(shortNotice);
    r.setField("ALUGUEL", rent);
    r.setField("A5", V11->text());
    r.setField("A6", V10->text());
    r.setField("A8", transfer);
    r.setField("a14", fields_.value("A5"));
    forms().displayModal(&r, {});
}

} // namespace leases
