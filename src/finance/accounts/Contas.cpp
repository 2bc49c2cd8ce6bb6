#include "finance/accounts/Contas.h"

#include "finance/accounts/AccountStore.h"
#include "finance/accounts/Pictures.h"
#include "finance/accounts/c2.h"

#include "platform/BrDate.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Uncounted.h"
#include "shell/Rotinas.h"
#include "shell/Shared.h"
#include "platform/Texts.h"
#include "platform/Clock.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace finance {

using namespace platform::db;
using namespace platform::ui;
using namespace finance::accounts;

namespace {

const QString kChartTitle = QStringLiteral("CADASTRO DE PLANO DE CONTAS");
const QString kTypesTitle = QStringLiteral("CADASTRO DE TIPO");
const QString kHistoriesTitle = QStringLiteral("CADASTRO DE HISTÓRICOS");

// The entry fields, in keyboard order, then the three the user does not see.
const FieldRow kFields[] = {
    FieldRow{"D1", "OPERAÇÃO:", Kind::combo({kPagar, kReceber}), {240, 1110, 1215}}
        .required(kOperationMissing).byDefault(kPagar),
    FieldRow{"D2", "DATA EMISSÃO:", Kind::date(OnInvalid::Refuse).blankPrompt(), {1560, 1110, 1095}}
        .today().selecting(true).limit(10),
    FieldRow{"D3", "DATA VENC.:", Kind::date(OnInvalid::Refuse).blankPrompt(), {2760, 1110, 1215}}
        .today().selecting(true).limit(10),
    FieldRow{"D4", "Nº DOC.:", Kind::text(), {4080, 1110, 1095}},
    FieldRow{"D5", "VALOR:", Kind::amount(), {5280, 1110, 1215}}.byDefault("0,00").selecting(true).limit(64),
    FieldRow{"D7", "TIPO:", Kind::combo(kTypesFile, "A1", "A1"), {6600, 1110, 1620}}.autoComplete(),
    FieldRow{"D6", "DESCRITIVO DA CONTA HISTÓRICO:", Kind::combo(kHistoriesFile, "A1", "A1"), {240, 1710, 3225}}
        .required(kHistoryMissing).autoComplete(),
    FieldRow{"D8", "PLANO DE CONTAS:", Kind::combo(kChartFile, "A1", "A1"), {4080, 1710, 4140}}.autoComplete(),
    FieldRow{"D9", "CLIENTE/FORNECEDOR:", Kind::text(), {240, 2310, 5295}},
    // The code of the account in the boxes: kept out of sight, so it takes no focus (what
    // would be typed there is invisible).
    FieldRow{"CODIGO", "", Kind::text(), {240, -2000, 735}}.named("NN"),
    FieldRow{"D10", "", Kind::text(), {}}.keptHidden(),
    FieldRow{"GRUPO", "", Kind::text(), {}}.keptHidden().named("Text1"),
};

// The cells as they were put in: the day's accounts come with their amounts "###,###.00", an
// account just saved with its amount as typed.
std::vector<ListColumn> dayColumns()
{
    const auto asPut = [](const QString& text) { return text; };
    return {{"Venc.", "D3", 1000, ColumnForm::Date, asPut},
            {"NºDoc.", "D4", 1000},
            {"Valor", "D5", 1000, ColumnForm::Money, asPut},
            {"Tipo", "D7", 1800},
            {"Histórico", "D6", 2300},
            {"Cliente", "D9", 2800},
            {"Plano", "D8", 2000},
            {"Controle", "CODIGO", 1000}};
}

} // namespace

Contas::Contas() : Form("Contas", QStringLiteral("Contas"))
{
    setWindowIcon(pictures::banknotes());
    setEnterMode(EnterMode::EnterAsTab);
    setSelectOnEntry(false);
    chrome_ = buildChrome(*this, {
        .client = {8880, 6960},
        .commands = {
            {"Command16", "sd", "Grava ", pictures::cardPencil(), "Grava", [this] { grava(); }},
            {"Command8", "fdf", "Limpa  ", pictures::greenArrows(), "Limpa", [this] { limpa(); }},
            {"Command37", "fgf", "Relança", pictures::wrenchBlock(), "Relança", [this] { relanca(); }},
            {"Command23", "ghg", "Pesquisa", pictures::filingCabinet(), "Pesquisa", [this] { pesquisa(); }},
            {"Command1", "hjh", "Relatórios", pictures::printerFolder(), "Relatórios", [this] { relatorios(); }},
            {"Command25", "asas", "Volta", pictures::door(), "Volta", [this] { close(); }},
        },
        .buttons = {0, 0, 735, 615, 720, QSize(32, 32)},
        .whiteButtons = true,
        .tabs = {},   // no tabs and no register list: the day's list is the window's own
        .tabsPlace = {},
        .tabFontFamily = {},
    });
    QWidget* body = chrome_.body;

    BuildStyle style;
    style.captionGap = 240;
    record_.build(*this, body, kFields, style);
    D1 = record_.field<ComboField>("D1");
    D1->setEditable(false);   // a choice of the two operations, no typing
    D1->setCurrentIndex(0);

    CN = new QCheckBox(QStringLiteral("INCLUIR E BAIXAR"), body);
    CN->setObjectName("CN");
    CN->setFont(BuildStyle::defaultCaptionFont());
    place(CN, 7080, 2310, 1575, 255);
    pictures::caption(body, QStringLiteral("CONTAS COM VENCIMENTO NA DATA DE HOJE"), 210, 2730);

    listed_ = new RowsModel(dayColumns(), this);
    Grid1 = new ListView("Grid1", listed_, body);
    // Only the rows of the day's listing are striped; an account saved after it is not.
    pictures::stripedList(*Grid1, [this] { return striped_; });
    place(Grid1, 240, 3015, 8415, 3390);
    Grid1->fitColumns();   // every column in view; a cut text shows whole in its tooltip

    auto* today = commandButton("Command2", QStringLiteral(">Mostrar contas com vencimento hoje"),
                                [this] { mostraHoje(); });
    today->setParent(body);
    setBackColor(today, vbColor(kFocusYellow));
    place(today, 210, 6510, 3225, 315);
    today->setMinimumWidth(today->sizeHint().width());   // its caption shows whole
    pictures::caption(body, QStringLiteral("TOTAL:"), 6615, 6570);
    D11 = pictures::totalLabel(body, "D11", 0x000000, 7245, 6510, 1380, 330);
    D11->setText("0,00");

    // The three list editors, each just right of its field.
    struct ListButton { const char* name; const QString& title; int left, top; };
    const ListButton lists[] = {{"Command10", kTypesTitle, 8295, 1110},
                                {"Command5", kHistoriesTitle, 3570, 1680},
                                {"Command6", kChartTitle, 8295, 1680}};
    QList<QPushButton*> listButtons;
    for (const ListButton& l : lists) {
        const QString title = l.title;
        auto* b = commandButton(l.name, QString(), [this, title] { editaLista(title); });
        b->setParent(body);
        b->setIcon(pictures::smallFolder());
        b->setIconSize(QSize(16, 16));
        setBackColor(b, vbColor(0xC0C0C0));
        place(b, l.left, l.top, 375, 315);
        listButtons << b;
    }
    // Command5, Command6, Command10: the order the keyboard visits them.
    std::swap(listButtons[0], listButtons[1]);
    std::swap(listButtons[1], listButtons[2]);

    QList<QWidget*> order = record_.tabOrder();
    order << Grid1 << CN;
    for (const char* name : {"Command1", "Command25", "Command23", "Command8", "Command16", "Command37"})
        order << control<QPushButton>(name);
    order << today;
    for (QPushButton* b : listButtons) order << b;
    chainTabOrder(order);

    onEnter(D1, [] { Pointer::restore(); });
    onLeave(record_.field("D8"), [this] { lookUpGroup(); });
    onLeave(record_.field("CODIGO"), [this] { loadByCode(); });
}

void Contas::load()
{
    centerForm();
    record_.clear();
    list({}, 0);
    total_ = {};
    showTotal();
    guard([this] { record_.fillLists(); });
    Pointer::restore();
}

QString Contas::listFile(const QString& title)
{
    if (title == kChartTitle) return kChartFile;
    if (title == kTypesTitle) return kTypesFile;
    if (title == kHistoriesTitle) return kHistoriesFile;
    return {};
}

ComboField* Contas::listField(const QString& title) const
{
    if (title == kChartTitle) return record_.field<ComboField>("D8");
    if (title == kTypesTitle) return record_.field<ComboField>("D7");
    if (title == kHistoriesTitle) return record_.field<ComboField>("D6");
    return nullptr;
}

void Contas::showTotal() { platform::ui::showTotal(D11, total_); }

void Contas::comeBack()
{
    activateWindow();
    D1->setFocus();
}

void Contas::limpa()
{
    // The day's rows stay listed, so their total stays beside them: a total of 0,00 under
    // listed accounts would disagree with the list.
    const QString operation = D1->currentText();
    record_.clear();
    D1->setValue(operation);
    D1->setFocus();
}

void Contas::grava()
{
    // A value that is no amount is refused before the question, its text and the focus kept.
    if (const auto invalid = record_.firstInvalid()) return invalid->say();
    if (!dialogs().ask(QStringLiteral("Confirma inclusão em:") + D1->currentText())) return;
    // A due date is the user's: an emptied one is refused, never made today's.
    if (record_.value("D3").isEmpty())
        return Missing{record_.field("D3"), platform::texts::naming("DATA VENC.", platform::texts::invalidDate)}.say();
    if (const auto missing = record_.firstMissing()) return missing->say();

    Row values = record_.values();
    const QString shownCode = values.text("CODIGO");
    values.remove("CODIGO");
    const bool settledAtOnce = CN->isChecked();
    QString code;
    if (!guard([&] { code = enterAccount(values, shownCode, settledAtOnce); })) return;

    record_.setValue("CODIGO", code);
    if (platform::brDate(values.text("D3")) == platform::today()) {
        Row shown = values;
        shown.set("CODIGO", code);
        day_.push_back(shown);
        listed_->setRows(day_);
        total_.add(values.text("D5"));
        showTotal();
    }
    dialogs().message(platform::texts::inserted);
    CN->setChecked(false);
    limpa();
}

void Contas::mostraHoje()
{
    total_ = {};
    showTotal();
    list({}, 0);
    guard([this] {
        Rows rows = openAccountsDueOn(D1->currentText(), platform::today());
        total_ = sumOfValues(rows);
        for (Row& r : rows) r.set("D5", listAmount(r.text("D5")));
        const int n = int(rows.size());
        list(std::move(rows), n);
        showTotal();
    });
}

void Contas::list(Rows rows, int striped)
{
    day_ = std::move(rows);
    striped_ = striped;
    listed_->setRows({});
    listed_->setRows(day_);
}

void Contas::lookUpGroup()
{
    const QString entry = record_.value("D8");
    // An emptied chart entry has no group: the group goes with it.
    record_.setValue("GRUPO", QString());
    if (entry.isEmpty()) return;
    guard([&] { record_.setValue("GRUPO", groupOf(entry)); });
}

void Contas::loadByCode()
{
    const QString code = accountCode(record_.value("CODIGO"));
    record_.setValue("CODIGO", code);
    if (code.isEmpty()) return;
    guard([&] {
        auto row = findAccount(code);
        if (!row) return;
        // Dates the way every reader reads them (a rent's "10/4/2020" shows 10/04/2020).
        row->set("D2", shownDate(row->text("D2")));
        row->set("D3", shownDate(row->text("D3")));
        row->remove("GRUPO");   // the group is the entry window's own look-up
        record_.load(*row);
    });
}

void Contas::relanca()
{
    // The relaunch words a failure its own way.
    const FailureNotice repeat{[](const DbError& e) { return QStringLiteral("Favor repetir a operação.\n") + e.reason(); }};
    const bool ok = guard([&] {
        auto [row, next] = lastAndNextAccount();
        if (row) {
            if (const auto due = relaunchedDue(row->text("D3"))) row->set("D3", *due);
            else row->remove("D3");   // a due date that is no date stays as the field had it
            row->set("D2", shownDate(row->text("D2")));
            // A copy is a new account typed afresh: it is never a rent receivable.
            row->set("D10", QString());
            row->remove("CODIGO");
            record_.load(*row);
        }
        record_.setValue("CODIGO", next);
    }, repeat);
    if (!ok) return;
    dialogs().message(QStringLiteral("Conta relançada, digite o novo vencimento e inclua."));
    QWidget* due = record_.field("D3");
    due->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(due)) e->selectAll();
}

void Contas::pesquisa()
{
    Pointer::setBusy();
    shell::openWindow(QStringLiteral("BUSCON"));
}

void Contas::relatorios()
{
    shell::openWindow(QStringLiteral("Impecon"));
}

void Contas::editaLista(const QString& title)
{
    Pointer::setBusy();
    c2& editor = forms().get<c2>();
    editor.setTitle(title);
    forms().displayModal(&editor, {});
}

} // namespace finance
