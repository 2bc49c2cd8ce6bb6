#include "finance/cash/CAIXA.h"
#include "shell/AgencyStore.h"


#include "finance/cash/ABRECX.h"
#include "finance/cash/BUSCAIXA.h"
#include "finance/cash/CashReports.h"
#include "finance/cash/Impecx.h"
#include "finance/cash/CashWindows.h"
#include "platform/BrDate.h"
#include "platform/report/Scratch.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/QueryModel.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Register.h"
#include "platform/ui/Uncounted.h"
#include "shell/DeletionPassword.h"
#include "shell/Rotinas.h"
#include "platform/Texts.h"
#include "platform/Clock.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace finance::cash {

using namespace platform::db;
using namespace platform::ui;
namespace texts = platform::texts;

namespace {

constexpr quint32 kStripe = 0xFFFF00;
constexpr int kClientWidth = 11565;
// The two frames at the foot are taller than the classic layout by 360 twips: room under each
// total for what it says it left out.
constexpr int kClientHeight = 8040;

const QString kHistoryRequired = QStringLiteral("O campo [Histórico], não pode ficar em branco.");
const QString kOperationRequired = QStringLiteral("O campo [Operação], não pode ficar em branco.");
const QString kNoDeletionPassword = QStringLiteral("A senha de exclusão do caixa não foi configurada.");

// The entry line, in tab order.
const FieldRow kEntryLine[] = {
    FieldRow{"A2", "OPERAÇÃO:", Kind::combo({kDebit, kCredit}), {120, 1065, 1335}}.byDefault(kDebit),
    FieldRow{"A3", "Nº DOC.:", Kind::text(), {1560, 1065, 1215}},
    FieldRow{"A4", "TIPO:", Kind::combo("Cc7.Mdb", "A1", "A1"), {2880, 1065, 1695}}.autoComplete(),
    FieldRow{"A5", "VALOR:", Kind::amount(), {4680, 1065, 1335}}.byDefault("0,00").limit(64),
    FieldRow{"A6", "DESCRITIVO /HISTÓRICO:", Kind::combo("CC8.Mdb", "A1", "A1"), {6120, 1065, 2655}}.autoComplete(),
    FieldRow{"PLANO", "PLANO DE CONTAS:", Kind::combo("CC6.Mdb", "A1", "A1"), {8880, 1065, 2565}}
        .autoComplete().named("Combo1"),
};

// The DATA field of the frame "PESQUISA CAIXA".
const FieldRow kDate[] = {
    FieldRow{"A1", "DATA:", Kind::date(OnInvalid::Today).blankPrompt(), {120, 525, 1215}}.today(),
};

// Widths in twips; the date, the operation and the code are a little wider than the classic
// layout so that a whole date and each heading show in this font; the amount shows whole.
const std::vector<ListColumn> kCaixaColumns{
    {"Data", "A1", 1250},
    {"Operação", "A2", 1200},
    {"Nº Doc.", "A3", 1000},
    {"Tipo", "A4", 1100},
    {"Valor", "A5", 1400, ColumnForm::Money, gridAmount},
    {"Descritivo", "A6", 3400},
    {"Lançamento", "codigo", 1350},
    {"Plano de contas", "PLANO", 4100},
};

Rows rowsOf(const Entries& entries)
{
    Rows rows;
    rows.reserve(entries.size());
    for (const Entry& e : entries) rows.push_back(e.toRow());
    return rows;
}

} // namespace

CAIXA::CAIXA() : Form("CAIXA", QStringLiteral("Caixa"))
{
    setEnterMode(EnterMode::EnterAsTab);
    QStyle* look = style();
    RegisterChrome chrome = buildChrome(*this, commandWindow(QSize{kClientWidth, kClientHeight}, {
            {"Command16", "gf", "Grava", look->standardIcon(QStyle::SP_DialogSaveButton), "Grava", [this] { grava(); }},
            {"Command23", "fdf", "Pesquisa", look->standardIcon(QStyle::SP_FileDialogContentsView), "Pesquisa",
             [this] { forms().showModal<BUSCAIXA>([this] { again(); }); }},
            {"Command5", "sd", "Relatórios", look->standardIcon(QStyle::SP_FileDialogDetailedView), "Relatórios",
             [] { forms().showModal<Impecx>(); }},
            {"Command11", "fd", "Apaga", look->standardIcon(QStyle::SP_DialogDiscardButton), "Apaga", [this] { apaga(); }},
            {"Command37", "gh", "Apaga tudo", look->standardIcon(QStyle::SP_TrashIcon), "Apaga tudo",
             [this] { apagaTudo(); }},
            {"Command25", "as", "Volta", look->standardIcon(QStyle::SP_DialogCloseButton), "Volta", [this] { close(); }},
        }));
    QWidget* body = chrome.body;

    const auto textButton = [&](const char* name, const char* text, int left, int width, std::function<void()> fn) {
        QPushButton* b = commandButton(name, QString::fromUtf8(text), std::move(fn));
        b->setParent(body);
        b->setStyleSheet("background: white; font-weight: bold; text-align: left; padding-left: 6px;");
        place(b, left, 60, width, 615);
        return b;
    };
    QPushButton* open = textButton("Command1", "01- ABRE CAIXA       ", 4800, 2160, [] { forms().showModal<ABRECX>(); });
    QPushButton* closeCash = textButton("Command2", "02- FECHA CAIXA      ", 7080, 2160, [this] {
        // The closing window proposes the day balance as shown.
        FECHACX& f = forms().get<FECHACX>();
        f.A1->setText(A9->text());
        forms().displayModal(&f, {});
    });
    QPushButton* print = textButton("Command6", "03- IMPRIME CAIXA   ", 9360, 2085, [this] { imprime(); });

    entry_.build(*this, body, kEntryLine);
    A2 = entry_.field<ComboField>("A2");
    A2->setEditable(false);
    A3 = entry_.field<TextField>("A3");
    A4 = entry_.field<ComboField>("A4");
    A5 = entry_.field<AmountBox>("A5");
    A6 = entry_.field<ComboField>("A6");
    Combo1 = entry_.field<ComboField>("PLANO");

    boldLabel(QStringLiteral("MOVIMENTAÇÃO DO DIA"), body, 195, 1470, 3000);
    auto* pickHint = new QLabel(QStringLiteral("PARA SELECIONAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O MESMO."), body);
    pickHint->setObjectName("Label12");
    pickHint->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(pickHint, 4200, 1470, 7170, 255);

    day_ = new RowsModel(kCaixaColumns, this);
    shell::Stripe(*day_, kStripe);
    Grid1 = new ListView("Grid1", day_, body);
    place(Grid1, 195, 1740, 11175, 4335);
    Grid1->verticalHeader()->setMinimumSectionSize(twips(500));
    Grid1->verticalHeader()->setDefaultSectionSize(twips(500));
    Grid1->fitColumns();   // the plan of accounts shows without scrolling sideways
    Grid1->setMouseTracking(true);
    connect(Grid1, &ListView::rowDoubleClicked, this, [this](int r) { command([this, r] { pick(r); }); });
    connect(Grid1, &QAbstractItemView::entered, this, [this] {
        BARRA->showMessage(QStringLiteral(" PARA ALTERAR OU APAGAR UM LANÇAMENTO, DE UM DUPLO CLIQUE SOBRE O LANÇAMENTO."));
    });

    NN = new QLineEdit(body);
    NN->setObjectName("NN");
    NN->setFrame(false);
    NN->setReadOnly(true);
    NN->setFocusPolicy(Qt::NoFocus);
    setBackColor(NN, vbColor(kGrey));
    place(NN, 195, 6120, 855, 315);

    nome = new QLabel(body);
    nome->setObjectName("nome");
    nome->setTextFormat(Qt::PlainText);
    nome->hide();

    auto* search = new QGroupBox(QStringLiteral("PESQUISA CAIXA"), body);
    search->setObjectName("Frame1");
    place(search, 195, 6480, 4650, 1440);
    data_.build(*this, search, kDate);
    A1 = data_.field<MaskedField>("A1");
    QPushButton* byDate = commandButton("Command3", QStringLiteral(">POR DATA"), [this] { porData(); });
    byDate->setParent(search);
    place(byDate, 1440, 465, 1455, 435);
    QPushButton* all = commandButton("Command4", QStringLiteral("> VER TODOS"), [this] { verTodos(); });
    all->setParent(search);
    place(all, 3000, 465, 1500, 435);

    auto* totals = new QGroupBox(body);
    totals->setObjectName("Frame2");
    // The totals take what the date frame spares, so that a balance in the millions shows whole.
    place(totals, 4965, 6480, 6405, 1440);
    const auto total = [totals](const char* caption, const char* name, int left, int top, int captionWidth, int width) {
        boldLabel(QString::fromUtf8(caption), totals, left, top + 60, captionWidth);
        QLabel* l = sumBox(name, totals, true);
        place(l, left + captionWidth, top, width, 345);
        return l;
    };
    // Each row leaves a line under its totals for the notes on rows they could not count.
    AX = total("SALDO GERAL:", "AX", 120, 165, 1800, 1620);
    A7 = total("DÉBITOS:", "A7", 3660, 165, 1080, 1620);
    A9 = total("SALDO DO CAIXA:", "A9", 120, 795, 1800, 1620);
    A8 = total("CRÉDITOS:", "A8", 3660, 795, 1080, 1620);

    // The hint line stands at the foot of the window.
    BARRA = new QStatusBar(this);
    BARRA->setObjectName("BARRA");
    BARRA->setSizeGripEnabled(false);
    QPalette p = BARRA->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    BARRA->setPalette(p);
    QFont hintFont(QStringLiteral("Arial"));
    hintFont.setPointSizeF(6.75);
    BARRA->setFont(hintFont);
    static_cast<QVBoxLayout*>(layout())->addWidget(BARRA);
    setFixedSize(width(), height() + BARRA->sizeHint().height());

    QList<QWidget*> order = entry_.tabOrder();
    for (QPushButton* b : chrome.buttons) order << b;
    order << open << closeCash << print << Grid1 << A1 << byDate << all;
    chainTabOrder(order);

    hint(A1, QStringLiteral(" INICIE DIGITANDO A DATA DO LANÇAMENTO E TECLE [TAB]."));
    hint(A2, QStringLiteral(" SELECIONE A OPÇÃO [DÉBITO] OU [CRÉDITO] E TECLE [ENTER]."));
    hint(A3, QStringLiteral(" DIGITE O Nº DO DOCUMENTO E TECLE [ENTER]."));
    hint(A4, QStringLiteral(" SELECIONE O TIPO DA OPERAÇÃO E TECLE [ENTER]."));
    hint(A5, QStringLiteral(" DIGITE O VALOR DA OPERAÇÃO E TECLE [ENTER]."));
    hint(A6, QStringLiteral(" DIGITE O HISTÓRICO DO LANÇAMENTO E TECLE [ENTER]."));
    hint(Combo1, QStringLiteral(" SELECIONE O PLANO DE CONTAS E TECLE [ENTER]."));
    onEnter(A2, [] { Pointer::restore(); });
}

void CAIXA::hint(QWidget* field, const QString& text)
{
    onEnter(field, [this, text] { BARRA->showMessage(text); });
}

void CAIXA::load()
{
    centerForm();
    showRows({});
    entry_.clear();
    data_.clear();
    for (QLabel* l : {A7, A8, A9}) l->setText(QStringLiteral("0,00"));
    showLeftOut({}, 0);
    fillLists();
    guard([this] {
        const auto agency = shell::agencyRecord();
        nome->setText(agency ? agency->text("NOME") : QString());
    });
    carrega();
}

void CAIXA::fillLists()
{
    // Each list on its own: a list file that cannot be read leaves that list empty only.
    for (const char* column : {"A4", "A6", "PLANO"}) {
        auto* combo = entry_.field<ComboField>(column);
        const FieldRow* row = entry_.row(column);
        guard([&] {
            const QStringList items = listItems(row->kind.list.file);
            combo->clear();
            combo->addItems(items);
            combo->setEditText(QString());
        });
    }
}

void CAIXA::carrega()
{
    relist_ = {};   // today's entries
    guard([this] {
        const QDate today = platform::today();
        const Entries rows = entriesOn(today);
        showRows(rowsOf(rows));
        const Totals t = totals(today);
        A7->setText(platform::formatMoney(t.dayDebits));
        A8->setText(platform::formatMoney(t.dayCredits));
        A9->setText(platform::formatMoney(t.dayBalance));
        // Amounts older data left unreadable are listed as they are; the totals say they left them out.
        const Unreadable day = unreadableIn(rows);
        showLeftOut(day, day.both());
        showGeneral(t.general);
    });
}

void CAIXA::showGeneral(platform::Cents general)
{
    AX->setText(platform::formatMoney(general));
    showUncounted(AX, unreadableInAll().both());
}

void CAIXA::again()
{
    if (!relist_) return carrega();
    relist_();
    guard([this] { showGeneral(totals().general); });
}

void CAIXA::showRows(Rows rows)
{
    day_->setRows(std::move(rows));
    Grid1->setSource(day_);
}

void CAIXA::showListing(const Listing& l)
{
    showRows(rowsOf(l.rows));
    A7->setText(platform::formatMoney(l.listed.debits));
    A8->setText(platform::formatMoney(l.listed.credits));
    A9->setText(platform::formatMoney(l.balance));
    showLeftOut(l.listedLeftOut, l.balanceLeftOut);
}

void CAIXA::showLeftOut(const Unreadable& listed, qint64 balance)
{
    showUncounted(A7, listed.debits);
    showUncounted(A8, listed.credits);
    showUncounted(A9, balance);
}

void CAIXA::porData()
{
    const QDate day = platform::brDate(data_.value("A1"));
    list([day] { return listByDate(day); });
}

void CAIXA::verTodos()
{
    A5->setText(QStringLiteral("0,00"));
    relist_ = [this] { listAll(); };
    relist_();
}

void CAIXA::listAll()
{
    for (QLabel* l : {A7, A8, A9}) l->setText(QStringLiteral("0,00"));
    showLeftOut({}, 0);
    bool listed = false;
    guard([&] {
        // Every entry of ten years: the rows are read as they show, the sums come from SQL.
        if (!all_) {
            all_ = new QueryModel(kFile, kTable, kCaixaColumns, this);
            shell::Stripe(*all_, kStripe);
        }
        std::vector<QueryModel::Part> parts;
        for (const ListingSql& p : everyEntryByDate()) parts.push_back({p.where, p.params, p.order, p.count});
        all_->setQueries(parts);
        Grid1->setSource(all_);
        listed = true;
        const Sums sums = sumsOfAll();
        A7->setText(platform::formatMoney(sums.debits));
        A8->setText(platform::formatMoney(sums.credits));
        A9->setText(platform::formatMoney(sums.balance()));
        const Unreadable all = unreadableInAll();
        showLeftOut(all, all.both());
    });
    if (!listed) showRows({});   // the headings alone
}

void CAIXA::list(const std::function<Listing()>& listing)
{
    A5->setText(QStringLiteral("0,00"));
    relist_ = [this, listing] {
        for (QLabel* l : {A7, A8, A9}) l->setText(QStringLiteral("0,00"));
        showLeftOut({}, 0);
        // The list is read whole before it shows: a listing that fails leaves the headings alone,
        // and one that lists what the list shows already keeps the row the user stands on.
        if (!guard([&] { showListing(listing()); })) showRows({});
    };
    relist_();
}

void CAIXA::grava()
{
    const QString operation = entry_.value("A2");
    const QString history = entry_.value("A6");
    if (history.isEmpty() || operation.isEmpty()) {
        dialogs().message(history.isEmpty() ? kHistoryRequired : kOperationRequired);
        A2->setFocus();
        return;
    }
    if (const auto invalid = entry_.firstInvalid()) return invalid->say();
    const bool saved = guard([&] {
        QDate day = platform::brDate(data_.value("A1"));
        if (!day.isValid()) day = platform::today();   // a date still being typed
        const Entry e{.date = platform::formatBrDate(day),
                      .operation = operation,
                      .document = entry_.value("A3"),
                      .type = entry_.value("A4"),
                      .amount = storedAmount(entry_.value("A5")),
                      .history = history,
                      .plan = entry_.value("PLANO"),
                      .name = nome->text()};
        NN->setText(append(e));
        // The entry just saved is the one "Apaga" deletes, as long as it stays as saved.
        picked_ = Row();
        for (const QString& c : QStringList{"A1", "A2", "A3", "A4", "A5", "A6", "PLANO"}) picked_.set(c, QString());
        picked_.set("A1", e.date);
        picked_.set("A2", e.operation);
        picked_.set("A3", e.document);
        picked_.set("A4", e.type);
        picked_.set("A5", e.amount);
        picked_.set("A6", e.history);
        picked_.set("PLANO", e.plan);
        picked_.set("codigo", NN->text());
    });
    if (!saved) return;   // the fields keep what was typed
    // The entry line is emptied for the next entry; the operation keeps its choice.
    entry_.clear();
    entry_.setValue("A2", operation);
    A2->setFocus();
    data_.clear();
    carrega();
}

void CAIXA::pick(int row)
{
    if (row < 0 || row >= Grid1->source()->rowCount()) return;
    const QStringList cells = Grid1->source()->shownRow(row);
    data_.setValue("A1", cells.value(0));
    const char* columns[] = {"A2", "A3", "A4", "A5", "A6"};
    for (int i = 0; i < 5; ++i) entry_.setValue(columns[i], cells.value(i + 1));
    NN->setText(cells.value(6));
    entry_.setValue("PLANO", cells.value(7));
    // The entry as the list showed it: the delete acts on it only while it is stored so.
    picked_ = Row();
    const char* shown[] = {"A1", "A2", "A3", "A4", "A5", "A6", "codigo", "PLANO"};
    for (int i = 0; i < 8; ++i) picked_.set(shown[i], cells.value(i));
    dialogs().message(QStringLiteral("Conta selecionada."));
}

bool CAIXA::passwordGiven()
{
    if (!shell::deletionPasswordIsSet(kDeletionPasswordSetting)) {
        dialogs().message(kNoDeletionPassword);
        return false;
    }
    const auto answer = dialogs().input(QStringLiteral("Digite a senha de exclusão."), QStringLiteral("Senha"),
                                        QString(), true);
    return answer && shell::deletionPasswordMatches(kDeletionPasswordSetting, *answer);
}

void CAIXA::apaga()
{
    if (!passwordGiven()) return;
    if (!dialogs().ask(QStringLiteral("Deseja realmente apagar este lançamento?"))) return;
    // Nothing picked from the list nor saved here: nothing to delete, nothing to say.
    if (NN->text().isEmpty() || picked_.text("codigo") != NN->text()) return;
    bool stale = false;
    const bool done = guard([&] {
        try {
            removeEntry(NN->text(), picked_);
        } catch (const platform::db::NotAsShown&) {
            stale = true;   // said; the list shows the book as it is now
            throw;
        }
        dialogs().message(platform::texts::erased);
    });
    if (!done && !stale) return;
    load();   // the entry line, the lists, the date and the grid as when the window opened
}

void CAIXA::apagaTudo()
{
    if (!passwordGiven()) return;
    if (!dialogs().ask(QStringLiteral("Está operação apaga todos os lançamentos do caixa, confirma?"))) return;
    if (!guard([] { removeAll(); })) return;
    load();
    A1->setFocus();
}

void CAIXA::imprime()
{
    guard([this] {
        // The agency as its record holds it now: the main window's caption was read at start
        // and goes stale when the record is edited meanwhile.
        const auto record = shell::agencyRecord();
        const QString agency = record ? record->text("NOME") : QString();
        // The day printed, not the one on screen (today's): a past day's paper says that day's
        // movement under its own name and what the cash held when the day closed.
        const QDate day = platform::brDate(data_.value("A1"));
        const Balance closing = balanceAt(day);
        const QTime now = QTime::currentTime();
        const Rows rows = dayPrintRows({day, platform::formatMoney(closing.cents), agency, now});
        platform::report::ScratchTable scratch(kDayFile, kScratchTable);
        for (const Row& r : rows) scratch.add(r);
        platform::report::ReportControl report;
        report.reportFile = kDayTemplate;
        report.failureMessage = texts::checkPrinter;
        report.parameters = dayPrintParameters(day, now, balanceAt(day, day), closing);
        scratch.print(report);
    });
}

} // namespace finance::cash
