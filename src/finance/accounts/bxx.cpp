#include "finance/accounts/bxx.h"

#include "finance/accounts/AccountStore.h"
#include "finance/accounts/BUSCON.h"
#include "finance/accounts/Pictures.h"
#include "finance/cash/CashRules.h"
#include "finance/cash/CashWindows.h"

#include "platform/BrDate.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Pointer.h"
#include "platform/Texts.h"
#include "platform/Clock.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace finance {

using namespace platform::db;
using namespace platform::ui;
using namespace finance::accounts;

namespace {

// The account block, row by row, in keyboard order; then the interest strip.
const FieldRow kBxxFields[] = {
    FieldRow{"D1", "OPERAÇÃO:", Kind::combo({kPagar, kReceber}), {240, 1560, 1300}}.required(kOperationMissing)
        .colouring(false),
    FieldRow{"D2", "DATA EMISSÃO:", Kind::date(OnInvalid::Refuse).blankPrompt(), {1680, 1560, 1200}},
    FieldRow{"D4", "Nº DOC.:", Kind::text(), {3000, 1560, 1800}},
    FieldRow{"D3", "DATA VENC.:", Kind::date(OnInvalid::Refuse).blankPrompt(), {4920, 1560, 1200}},
    FieldRow{"PG", "DT.OPERAÇÃO:", Kind::date(OnInvalid::Refuse).blankPrompt(), {6240, 1560, 1200}}.today(),
    FieldRow{"D7", "TIPO:", Kind::combo(kSettleTypesFile, "A1", "A1"), {240, 2160, 4560}},
    FieldRow{"D5", "VALOR:", Kind::amount(false).anyKey(), {4920, 2160, 1500}}.selecting(true),
    FieldRow{"D6", "HISTÓRICO:", Kind::combo(kSettleHistoriesFile, "A1", "A1"), {240, 2760, 4560}}
        .required(kHistoryMissing),
    FieldRow{"VP", "VLR. OPERAÇÃO:", Kind::amount(false).anyKey(), {4920, 2760, 1500}}.selecting(true),
    FieldRow{"D8", "PLANO DE CONTA:", Kind::combo(kChartFile, "A1", "A1"), {240, 3360, 4560}},
    FieldRow{"DVP", "Nº DOC:", Kind::text(), {4920, 3360, 1500}},
    FieldRow{"D9", "CLIENTE:", Kind::text(), {240, 3960, 6180}},
    FieldRow{"G1", "DIAS ATRASO", Kind::text(), {240, 4920, 1200}}.colouring(false).enter(EnterMode::None),
    FieldRow{"G2", "JUROS P/ DIA", Kind::amount().rate(), {1680, 4920, 1200}}
        .byDefault("0,00").selecting(true).enter(EnterMode::EnterAsTab),
    FieldRow{"G3", "VALOR JUROS", Kind::amount(), {3360, 4920, 1500}}.byDefault("0,00").enter(EnterMode::EnterAsTab),
    FieldRow{"CODIGO", "", Kind::text(), {}}.keptHidden().named("NN"),
};

const QStringList kAccountColumns{"D1", "D2", "D3", "D4", "D5", "D6", "D7", "D8", "D9"};

BUSCON* searchWindow() { return qobject_cast<BUSCON*>(forms().loaded(QStringLiteral("BUSCON"))); }

} // namespace

bxx::bxx() : Form("bxx", QStringLiteral("Contas"))
{
    setWindowIcon(pictures::banknotes());
    setEnterMode(EnterMode::QueuedTab);
    setSelectOnEntry(false);
    cash::fixedWindow(*this, 9000, 5520);

    auto* title = new QLabel(QStringLiteral("Baixa"), this);
    title->setObjectName("Label1");
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(24);
    big.setBold(true);
    big.setItalic(true);
    title->setFont(big);
    place(title, 240, 240, 3000, 720);

    BuildStyle style;
    style.captionGap = 240;
    fields_.build(*this, this, kBxxFields, style);
    NN = fields_.field<TextField>("CODIGO");
    fields_.field<ComboField>("D1")->setEditable(true);
    auto* percent = new QLabel(QStringLiteral("%"), this);
    percent->setFont(BuildStyle::defaultCaptionFont());
    place(percent, 2920, 4980, 200, 255);
    pictures::frame(this, 120, 1200, 8760, 3240);
    pictures::frame(this, 120, 4560, 8760, 780);

    using pictures::pictureButton;
    QToolButton* ok = pictureButton(*this, "SSCommand4", QStringLiteral("&Confirma"), pictures::confirm(), 5760, 120,
                                    [this] { confirma(); });
    QToolButton* change = pictureButton(*this, "SSCommand1", QStringLiteral("&Altera"), pictures::alter(), 6540, 120,
                                        [this] { altera(); });
    QToolButton* remove = pictureButton(*this, "SSCommand3", QStringLiteral("A&paga"), pictures::erase(), 7320, 120,
                                        [this] { apaga(); });
    QToolButton* back =
        pictureButton(*this, "SSCommand2", QStringLiteral("&Volta"), pictures::door(), 8100, 120, [this] { close(); });

    // D1 ... D9, "&Confirma", G1, G2, G3, "&Altera", "A&paga", "&Volta".
    QList<QWidget*> order = fields_.tabOrder();
    order.insert(order.indexOf(fields_.field("G1")), ok);
    order << change << remove << back;
    chainTabOrder(order);

    // The days, the interest and the amount, each worked out from what its boxes show whenever
    // one of them changes (Binding::formula): the days from the due and operation dates, the
    // interest from the days and the rate on the account's value, the amount from the value and
    // the interest. An amount or interest typed stands until one of its own inputs changes.
    fields_.formula("G1", {"D3", "PG"}, [](const QStringList& in) { return daysLate(in[0], in[1]); });
    fields_.formula("G3", {"G1", "G2", "D5"}, [](const QStringList& in) { return interestAmount(in[0], in[1], in[2]); });
    fields_.formula("VP", {"D5", "G3"}, [](const QStringList& in) { return amountWithInterest(in[0], in[1]); });
    onLeave(fields_.field("VP"), [this] { paidAbove(); });
}

void bxx::load()
{
    // The account is shown as stored; the days are counted below.
    const auto hold = fields_.holdDerived();
    fields_.setValue("PG", platform::formatBrDate(platform::today()));
    centerForm();
    guard([this] { fields_.fillLists(); });
    resetInterest();
    Pointer::restore();
    fields_.field("D1")->setFocus();
}

void bxx::openAccount(const QString& code)
{
    Pointer::setBusy();
    bxx& w = forms().get<bxx>();
    {
        // The account is shown as stored; the days are counted below.
        const auto hold = w.fields_.holdDerived();
        // A rent another copy of an earlier version wrote is shown with its link, as a rent.
        linkStrayReceivables();
        guard([&] { w.showAccount(findAccount(code)); });
    }
    w.NN->setText(code);
    w.resetInterest();
    Pointer::restore();
    forms().displayModal(&w, {});
}

void bxx::showAccount(const std::optional<Row>& stored)
{
    loaded_ = stored.value_or(Row());
    if (!stored) return;
    {
        std::optional<Row> row = stored;
        for (const char* date : {"D2", "D3"}) row->set(date, shownDate(row->text(date)));
        Row account;
        for (const QString& c : kAccountColumns) account.set(c, row->text(c));
        account.set("CODIGO", row->text("CODIGO"));
        fields_.load(account);
        fields_.setValue("VP", row->text("D5"));
    }
}

void bxx::resetInterest()
{
    {
        const auto hold = fields_.holdDerived();
        fields_.setValue("G3", "0,00");
        fields_.setValue("G2", "0,00");
    }
    // An account shown: its days counted to the operation date, the amount its value.
    if (!loaded_.names().isEmpty()) fields_.rework({"G1", "G3", "VP"});
}

void bxx::paidAbove()
{
    // An amount paid above the value: the excess is the interest, typed as it were (the amount
    // then follows it, and stays what was typed).
    if (const auto excess = excessAsInterest(fields_.value("VP"), fields_.value("D5"))) fields_.setValue("G3", *excess);
}

Row bxx::shown() const
{
    Row r;
    for (const QString& c : kAccountColumns) r.set(c, fields_.value(c));
    for (const char* c : {"PG", "VP", "DVP", "G1", "G2", "G3"}) r.set(c, fields_.value(c));
    return r;
}

bool bxx::amountsReadable(std::initializer_list<const char*> columns)
{
    // These boxes may not be left empty either: an empty amount would settle or store nothing
    // anyone can sum. What they hold is checked by the binding (firstMissing).
    for (const char* c : columns) {
        if (!fields_.value(c).trimmed().isEmpty()) continue;
        dialogs().message(platform::invalidMoneyText(fields_.row(c)->caption));
        fields_.field(c)->setFocus();
        return false;
    }
    return true;
}

bool bxx::operationValid()
{
    if (fields_.value("D1") == kPagar || fields_.value("D1") == kReceber) return true;
    dialogs().message(kOperationInvalid);
    fields_.field("D1")->setFocus();
    return false;
}

bool bxx::act(const std::function<void()>& command)
{
    bool stale = false;
    const bool done = guard([&] {
        try {
            command();
        } catch (const platform::db::NotAsShown&) {
            stale = true;
            throw;
        }
    });
    if (stale) {
        // Deleted or changed by another copy: the search lists afresh, and the window shows the
        // account as it is stored now, or closes when it is gone.
        std::optional<Row> now;
        guard([&] { now = findAccount(NN->text()); });
        if (BUSCON* search = searchWindow()) search->relista();
        if (!now) {
            close();
        } else {
            showAccount(now);
            resetInterest();
        }
    }
    return done;
}

bool bxx::valuesTaken(std::initializer_list<const char*> amounts)
{
    // Worked out once more from what the boxes show, then refused by name before anything is
    // asked or written: the text stays as typed and its box takes the focus back.
    fields_.recomputeDerived();
    if (const auto missing = fields_.firstMissing()) {
        missing->say();
        return false;
    }
    if (const auto days = invalidAmount(fields_.field("G1"), fields_.row("G1")->caption, true, 4)) {
        days->say();
        return false;
    }
    return operationValid() && amountsReadable(amounts);
}

void bxx::confirma()
{
    if (!valuesTaken({"D5", "VP"})) return;
    const QString code = NN->text();
    bool found = false;
    if (!guard([&] { found = checkOpenAccount(code); })) return;
    // Gone since the window read it: say so. Never shown at all: nothing to settle.
    if (!found) {
        if (!loaded_.names().isEmpty()) act([&] { settleAccount({code, shown(), false, loaded_}); });
        return;
    }
    // The account and its remainder are stored together; once that is said, the cash entry is
    // asked for and stored on its own. A cash entry that fails is said, and the account stays
    // settled, as the notice said.
    Settled settled;
    const Row fields = shown();
    if (!act([&] { settled = settleAccount({code, fields, false, loaded_}); })) return;
    // A rent is settled with its installment and its cash entry at once: nothing left to ask.
    dialogs().message(settled.installment.isEmpty()
                          ? QStringLiteral("Conta baixada com sucesso.")
                          : QStringLiteral("Conta baixada com sucesso.\nA parcela %1 foi baixada com ela; lançamento "
                                           "%2 no caixa.")
                                .arg(settled.installment, settled.cashCode));
    if (!settled.remainderCode.isEmpty())
        dialogs().message(QStringLiteral("Atenção está conta teve relançamento automático, pois o valor recebido "
                                         "foi menor que o valor devido."));
    if (settled.cashCode.isEmpty() && dialogs().ask(QStringLiteral("Confirma movimento no caixa?")))
        guard([&] { postSettlementToCash(code, fields); });
    if (BUSCON* search = searchWindow()) search->listaApagada();
    close();
}

void bxx::altera()
{
    if (!valuesTaken({"D5"})) return;
    if (loaded_.names().isEmpty()) return;   // no account shown
    if (!act([&] { alterAccount(NN->text(), shown(), loaded_); })) return;
    dialogs().message(platform::texts::changed);
    if (BUSCON* search = searchWindow()) search->relista();
    close();
}

void bxx::apaga()
{
    if (!dialogs().ask(QStringLiteral("Deseja realmente apagar está conta?"))) return;
    if (fields_.value("D1").isEmpty()) {
        dialogs().message(QStringLiteral("Não há lançamento para apagar."));
        close();
        return;
    }
    if (loaded_.names().isEmpty()) return;   // no account shown
    if (!act([&] { deleteAccount(NN->text(), loaded_); })) return;
    dialogs().message(platform::texts::erased);
    if (BUSCON* search = searchWindow()) search->relista();
    close();
}

} // namespace finance
