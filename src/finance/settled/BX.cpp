#include "finance/settled/BX.h"

#include "finance/accounts/AccountStore.h"
#include "finance/accounts/BUSCON.h"
#include "finance/accounts/Pictures.h"
#include "finance/cash/CashWindows.h"
#include "finance/settled/ReportWindows.h"
#include "finance/settled/SettledStore.h"

#include "platform/BrDate.h"
#include "platform/Money.h"
#include "platform/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"
#include "platform/Clock.h"

#include <QEvent>
#include <QLabel>
#include <QToolButton>

namespace finance::settled {

using namespace platform::db;
using namespace platform::ui;
namespace pictures = accounts::pictures;

namespace {

// The account, row by row in keyboard order; then the interest strip. The operation box is
// wide enough for "Receber" and the first row stays inside its frame.
const FieldRow kBxFields[] = {
    FieldRow{"D1", "OPERAÇÃO:", Kind::combo({accounts::kPagar, accounts::kReceber}), {240, 1560, 1215}},
    FieldRow{"D2", "DATA EMISSÃO:", Kind::date(OnInvalid::Today).blankPrompt(), {1560, 1560, 1095}},
    FieldRow{"D4", "Nº DOC.:", Kind::text(), {2760, 1560, 1095}},
    FieldRow{"D3", "DATA VENC.:", Kind::date(OnInvalid::Today).blankPrompt(), {3960, 1560, 1095}},
    FieldRow{"PG", "DT.BAIXA:", Kind::date(OnInvalid::Today).blankPrompt(), {5160, 1560, 1095}}.today(),
    FieldRow{"D7", "TIPO:", Kind::combo(accounts::kSettleTypesFile, "A1", "A1"), {240, 2160, 4455}},
    FieldRow{"D5", "VALOR:", Kind::amount(), {4800, 2160, 1575}}.byDefault("0,00").selecting(true)
        .enter(EnterMode::EnterAsTab).limit(64),
    FieldRow{"D6", "HISTÓRICO:", Kind::combo(accounts::kSettleHistoriesFile, "A1", "A1"), {240, 2760, 4455}},
    FieldRow{"VP", "VLR. OPERAÇÃO:", Kind::amount(), {4800, 2760, 1575}}.byDefault("0,00").selecting(true)
        .enter(EnterMode::EnterAsTab).limit(64),
    FieldRow{"D8", "PLANO DE CONTA:", Kind::combo(accounts::kChartFile, "A1", "A1"), {240, 3360, 4455}},
    FieldRow{"DVP", "Nº DOC:", Kind::text(), {4800, 3360, 1575}},
    FieldRow{"D9", "CLIENTE:", Kind::combo(), {240, 3960, 6135}},
    FieldRow{"G1", "DIAS ATRASO", Kind::text(), {240, 4920, 1095}}.colouring(false),
    FieldRow{"G2", "JUROS P/ DIA", Kind::amount().rate(), {1560, 4920, 1095}}.byDefault("0,00").selecting(true)
        .enter(EnterMode::EnterAsTab).limit(64),
    FieldRow{"G3", "VALOR JUROS", Kind::amount(), {3000, 4920, 1575}}.byDefault("0,00").selecting(true)
        .enter(EnterMode::EnterAsTab).limit(64),
};

// The columns the window shows of the account (the interest boxes keep what they hold).
const char* const kShown[] = {"PG", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9", "VP", "DVP"};

// "0000012 (Débito de 1.000,00 em 12/03/2025)": a cash entry as the notice names it.
QString named(const QString& code, const QString& operation, const QString& amount, const QString& date)
{
    return QStringLiteral("%1 (%2 de %3 em %4)").arg(code, operation, platform::shownMoney(amount), date);
}

// The refusal of a reversal for an account that is open, naming it.
QString notSettled(const QString& code)
{
    return platform::texts::notDone + QStringLiteral("\nA conta %1 não está baixada; nada foi estornado.").arg(code);
}

// What the reversal's notice says of the cash book: the entry posted to undo the settlement's,
// the settlement's entry that stays, or that no entry of the settlement was found.
QString cashLine(const std::optional<cash::Entry>& settlement, const QString& reversal, const QDate& day)
{
    if (!settlement) return QStringLiteral("Nenhum lançamento do caixa foi encontrado para esta baixa.");
    const cash::Entry& e = *settlement;
    if (reversal.isEmpty())
        return QStringLiteral("O lançamento %1 da baixa permanece no caixa.")
            .arg(named(e.code, e.operation, e.amount, e.date));
    const QString opposite = cash::directionOf(e.operation) == cash::Direction::Debit ? cash::kCredit : cash::kDebit;
    return QStringLiteral("Estorno lançado no caixa: lançamento %1.")
        .arg(named(reversal, opposite, e.amount, platform::formatBrDate(day)));
}

} // namespace

BX::BX() : Form("BX", QStringLiteral("Contas"))
{
    setWindowIcon(pictures::banknotes());
    setEnterMode(EnterMode::QueuedTab);
    setSelectOnEntry(false);
    cash::fixedWindow(*this, 6510, 5535);

    bigTitle(this, QStringLiteral("Baixa"));

    // The code reads as a caption under the title.
    NN = new TextField("NN", this);
    NN->setReadOnly(true);
    NN->setFrame(false);
    NN->setFocusPolicy(Qt::ClickFocus);
    NN->setFont(QFont(QStringLiteral("Arial"), 8));
    QPalette blue = NN->palette();
    blue.setColor(QPalette::Base, vbColor(kGrey));
    blue.setColor(QPalette::Text, vbColor(0xFF0000));
    NN->setPalette(blue);
    place(NN, 180, 780, 1800, 255);

    pictures::frame(this, 120, 1200, 6270, 3240);
    pictures::frame(this, 120, 4560, 6270, 840);
    const BuildStyle style = captionStyle();
    fields_.build(*this, this, kBxFields, style);
    fields_.field<ComboField>("D1")->setEditable(true);
    auto* percent = new QLabel(QStringLiteral("%"), this);
    percent->setFont(BuildStyle::defaultCaptionFont());
    place(percent, 2700, 4980, 240, 255);

    QToolButton* SSCommand4 = pictures::pictureButton(*this, "SSCommand4", QStringLiteral("&Estornar"),
                                                      pictures::greenArrows(), 4920, 120, [this] { estorna(); });
    QToolButton* SSCommand5 =
        pictures::pictureButton(*this, "SSCommand5", QStringLiteral("&Volta"), pictures::door(), 5700, 120,
                                [this] { volta(); });

    // D1 ... D9, "&Estornar", G1, G2, G3, "&Volta", the code.
    QList<QWidget*> order = fields_.tabOrder();
    order.insert(order.indexOf(fields_.field("G1")), SSCommand4);
    order << SSCommand5 << NN;
    chainTabOrder(order);

    // Enter in the operation date goes straight to the amount paid.
    onKeyDown(fields_.field("PG"), [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
        fields_.field("VP")->setFocus();
        return true;
    });
    onEnter(NN, [this] { carrega(); });
    onLeave(fields_.field("G2"), [this] { juros(); });
    onLeave(fields_.field("VP"), [this] { excesso(); });
}

void BX::load()
{
    centerForm();
    fields_.clear();   // today's date in PG, "0,00" in the amounts, the rest empty
    guard([this] { fields_.fillLists(); });
    Pointer::restore();
}

void BX::setCode(const QString& code) { NN->setText(code); }

bool BX::event(QEvent* e)
{
    const bool done = Form::event(e);
    // Each time the window becomes active the account is read again, as the code box takes the
    // focus; not after a message of the window's own, which would read it again over a box
    // the message asked to correct.
    if (e->type() == QEvent::WindowActivate && isVisible()) {
        if (quiet_) quiet_ = false;
        else carrega();
    }
    return done;
}

void BX::carrega()
{
    // A rent another copy of an earlier version wrote is reversed with its installment.
    accounts::linkStrayReceivables();
    std::optional<Row> stored;
    if (!guard([&] { stored = accounts::findAccount(NN->text()); })) {
        quiet_ = true;
        return;
    }
    if (!stored) {
        NN->setFocus();
        return;
    }
    Row shown;
    for (const char* c : kShown) shown.set(c, stored->text(c));
    // Dates written with one-digit days or months by other windows show whole in the boxes.
    for (const char* c : {"PG", "D2", "D3"}) shown.set(c, accounts::shownDate(shown.text(c)));
    fields_.load(shown);
    loaded_ = stored->text("CODIGO");
    loadedRow_ = *stored;
    fields_.field("PG")->setFocus();
}

void BX::juros()
{
    const ValueInterest r = interestOnValue(fields_.value("D5"), fields_.value("G2"));
    fields_.setValue("G3", r.interest);
    fields_.setValue("VP", r.paid);
}

void BX::excesso()
{
    if (const auto excess = accounts::excessAsInterest(fields_.value("VP"), fields_.value("D5")))
        fields_.setValue("G3", *excess);
}

void BX::estorna()
{
    // No account shown: nothing to reopen.
    if (loaded_.isEmpty()) {
        close();
        return;
    }
    // Reopened with what was paid or received, as stored: what the interest boxes show is a
    // reckoning, not the account's.
    const QString paid = loadedRow_.text("VP");
    if (checkReversal(loadedRow_, paid) == ReversalCheck::NoAmount) {
        quiet_ = true;
        dialogs().message(platform::texts::notDone +
                          QStringLiteral("\nO valor da operação da conta %1 (%2) não é um valor.").arg(loaded_, paid));
        return;
    }
    // Shown open (another copy reopened it before this window read it): there is no settlement
    // to reverse, and the user is told which account and why, not a bare refusal.
    if (checkReversal(loadedRow_, paid) == ReversalCheck::NotSettled) {
        dialogs().message(notSettled(loaded_));
        close();
        return;
    }
    quiet_ = true;
    if (!dialogs().askDefaultNo(QStringLiteral("Estornar a conta %1 e reabri-la com valor %2?")
                                    .arg(loaded_, platform::shownMoney(paid))))
        return;
    // The settlement's cash entry stays unless the user has it undone: asked before anything is
    // written, so that the account and the cash book change together or not at all.
    std::optional<cash::Entry> entry;
    if (checkReversal(loadedRow_, paid) == ReversalCheck::Ok && !guard([&] { entry = settlementEntry(loadedRow_); }))
        return;
    const bool undoCash = entry && dialogs().askDefaultNo(QStringLiteral("Lançar o estorno no caixa?"));
    const QDate today = platform::today();
    Reversed done;
    bool gone = false;
    const bool ran = guard([&] {
        try {
            done = reverseAccount(loaded_, loadedRow_, undoCash ? entry : std::nullopt, today);
        } catch (const platform::db::NotAsShown& e) {
            gone = e.gone();
            if (!gone) carrega();   // the account as it is stored now
            throw;
        }
    });
    if (!ran) {
        if (gone) close();
        return;
    }
    quiet_ = false;
    switch (done.state) {
    case Reversal::Done:
        dialogs().message(QStringLiteral("Conta estornada com sucesso.\n") + cashLine(entry, done.cashCode, today));
        break;
    case Reversal::NotSettled:
        // Never settled as it was shown: nothing to reopen.
        dialogs().message(notSettled(loaded_));
        break;
    case Reversal::NoAmount:
        dialogs().message(platform::texts::notDone);
        break;
    }
    close();
}

void BX::volta()
{
    if (auto* search = forms().loaded<BUSCON>()) search->clearControl();
    close();
}

} // namespace finance::settled
