/*
 * Builds a window with two tabs, one that searches the settled accounts and one that deletes them
 * by period. Either search, started by choosing an order or by leaving OPE, makes a SettledQuery
 * from the kind and the two dates and hands it to list(), which fills the totals and the grid. A
 * double click passes the row's code to the BX window, opened modally. The searches count on
 * load() having selected a kind and put dates in the boxes. The deletion has boxes of its own and
 * ends by closing the window.
 */
#include "finance/settled/CONBX.h"

#include "finance/accounts/AccountRules.h"
#include "finance/accounts/Pictures.h"
#include "finance/cash/CashWindows.h"
#include "finance/settled/BX.h"
#include "finance/settled/ReportWindows.h"
#include "finance/settled/SettledRules.h"
#include "finance/settled/SettledStore.h"

#include "platform/BrDate.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Uncounted.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Pointer.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>


namespace finance::settled {

using namespace platform::ui;
namespace pictures = accounts::pictures;

namespace {

// The search, in keyboard order; places on the tab's page.
const FieldRow kSearch[] = {
    FieldRow{"A26", "SELECIONE O TIPO DE BUSCA:", Kind::combo(settledKindItems()), {120, 480, 2295}},
    FieldRow{"A2", "DATA INICIAL:", Kind::date(OnInvalid::Keep).blankPrompt(), {2520, 480, 1215}}.selecting(true),
    FieldRow{"A3", "DATA FINAL:", Kind::date(OnInvalid::Keep).blankPrompt(), {3840, 480, 1215}}.selecting(true),
    FieldRow{"OPE", "OPERAÇÃO:", Kind::combo(periodFieldItems()), {5160, 480, 3135}}.selecting(true).autoComplete(),
    FieldRow{"Combo2", "ORDENAR:", Kind::combo(searchOrderItems()), {8400, 480, 1815}},
};

// The deletion by period.
const FieldRow kDeletion[] = {
    FieldRow{"Combo1", "SELECIONE O TIPO:", Kind::combo(deletionKindItems()), {1560, 1080, 2895}},
    FieldRow{"D1", "DATA INICIAL:", Kind::date(OnInvalid::Today).blankPrompt(), {1560, 1800, 1215}}.selecting(true),
    FieldRow{"D2", "DATA FINAL:", Kind::date(OnInvalid::Today).blankPrompt(), {3000, 1800, 1215}}.selecting(true),
};

// Widths enough for each heading in the list's bold header font ("Vlr.Operação" included).
std::vector<ListColumn> settledColumns()
{
    // Shared by "Venc." and "DT.Oper.", so that both columns show a stored date in the same way.
    const auto date = [](const QString& stored) { return accounts::shownDate(stored); };
    return {{"Venc.", "D3", 1050, ColumnForm::Date, date},
            {"NºDoc.", "D4", 1000},
            {"Valor", "D5", 1100, ColumnForm::Money, settledAmount},
            {"Vlr.Operação", "VP", 1380, ColumnForm::Money, settledAmount},
            {"DT.Oper.", "PG", 1050, ColumnForm::Date, date},
            {"Tipo", "D7", 1500},
            {"Cliente", "D9", 2800},
            {"Controle", "CODIGO", 900},
            {"Histórico", "D6", 4300}};
}

// Stand in for a missing bound. With both boxes blank, BUS() searches from 01/01/1900 to
// 30/12/2999; leaving A3 blank puts today in it instead, so the far end serves only when BUS()
// itself finds no date there.
const QString kFirstDay = QStringLiteral("01/01/1900");
const QString kLastDay = QStringLiteral("30/12/2999");

QString today() { return platform::formatBrDate(platform::today()); }

void setDate(MaskedField* box, const QString& date) { setFieldValue(box, date); }

bool holdsDate(const MaskedField* box) { return isDateDigits(box->value()); }

// Converts without testing first: the search boxes get their date from load(), from their leave
// handlers or from BUS() before this reads them.
QDate dateIn(const MaskedField* box) { return platform::brDate(box->value()); }

// addTab() gives the page to the tab widget, which deletes it, so the pointer returned here is
// only for placing controls on it.
QWidget* page(QTabWidget* tabs, const QString& caption)
{
    auto* p = new QWidget;
    p->setAutoFillBackground(true);
    setBackColor(p, vbColor(kGrey));
    tabs->addTab(p, caption);
    return p;
}

} // namespace

CONBX::CONBX() : Form("CONBX", QStringLiteral("Busca Contas Pagas ou Recebidas"))
{
    setClosesOnEscape(true);
    setWindowIcon(pictures::banknotes());
    // No box of this window changes colour; Enter sends a Tab and still reaches the box.
    setFocusColours(false);
    // Off for the window as a whole; the rows marked selecting(true) ask for it box by box.
    setSelectOnEntry(false);
    setEnterMode(EnterMode::QueuedTab);
    cash::fixedWindow(*this, 11910, 8535);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName("SSTab1");
    QFont tabFont = SSTab1->font();
    tabFont.setBold(true);
    SSTab1->tabBar()->setFont(tabFont);
    place(SSTab1, 60, 60, 11790, 8415);
    QWidget* searchPage = page(SSTab1, QStringLiteral("&Busca contas pagas ou recebidas"));
    QWidget* deletionPage = page(SSTab1, QStringLiteral("Apaga contas por período"));

    // --- tab 0: the search ---------------------------------------------------------------------
    const BuildStyle style = captionStyle();
    // The binding creates the controls from the rows, and field() then finds each by its row's
    // name, so a name changed in kSearch has to change here too.
    search_.build(*this, searchPage, kSearch, style);
    A26 = search_.field<ComboField>("A26");
    A2 = search_.field<MaskedField>("A2");
    A3 = search_.field<MaskedField>("A3");
    OPE = search_.field<ComboField>("OPE");
    Combo2 = search_.field<ComboField>("Combo2");
    // With typing ruled out, A26 holds one of its listed kinds, which the searches need because
    // they dereference kindOf() untested. OPE stays open to typing, and a text that names no date
    // is handled in buscaOperacao().
    for (ComboField* c : {A26, Combo2}) c->setEditable(false);

    QToolButton* SSCommand5 = pictures::pictureButton(*this, "SSCommand5", QStringLiteral("&Volta"), pictures::door(),
                                                      10800, 120, [this] { close(); });
    // Moves the button onto the search page, so that it shows with that tab only. Qt hides a
    // widget when its parent changes, hence the show() that follows; SSCommand3 below needs the
    // same pair.
    SSCommand5->setParent(searchPage);
    SSCommand5->show();

    listed_ = new RowsModel(settledColumns(), this);
    Grid1 = new ListView("Grid1", listed_, searchPage);
    Grid1->setFont(pictures::listFont());
    Grid1->setToolTip(QStringLiteral("Para ver uma conta ou estornar a sua baixa, dê um duplo clique sobre ela."));
    place(Grid1, 120, 1200, 11400, 5520);
    Grid1->fitColumns();   // every column in view; a cut text shows whole in its tooltip
    connect(Grid1, &ListView::rowDoubleClicked, this, [this](int r) { command([this, r] { abre(r); }); });

    // The totals stand a little higher than the classic layout: room under them for what they
    // say they could not count.
    pictures::caption(searchPage, QStringLiteral("TOTAL:"), 8040, 6840);
    pictures::caption(searchPage, QStringLiteral("TOTAL:"), 9825, 6840);
    D11 = pictures::totalLabel(searchPage, "D11", 0x0000FF, 8040, 7080, 1695, 375);
    D12 = pictures::totalLabel(searchPage, "D12", 0x0000FF, 9825, 7080, 1695, 375);

    // --- tab 1: the deletion by period ------------------------------------------------------------
    pictures::frame(deletionPage, 1200, 480, 7680, 3480);
    deletion_.build(*this, deletionPage, kDeletion, style);
    Combo1 = deletion_.field<ComboField>("Combo1");
    Combo1->setEditable(false);
    D1 = deletion_.field<MaskedField>("D1");
    D2 = deletion_.field<MaskedField>("D2");
    QToolButton* SSCommand3 = pictures::pictureButton(*this, "SSCommand3", QStringLiteral("Apaga"), pictures::erase(),
                                                      4680, 840, [this] { apaga(); });
    SSCommand3->setParent(deletionPage);
    SSCommand3->show();
    // The three lines stand 360 twips apart, at 2520, 2880 and 3240, within the frame that ends at
    // 3960.
    int top = 2520;
    for (const char* line : {"1º SELECIONE O TIPO E DIGITE O PERÍODO QUE DESEJA APAGAR.",
                             "2º CLIQUE NO BOTÃO APAGA E AGUARDE.",
                             "3º RECOMENDA-SE FAZER O BACKUP ANTES DESTA OPERAÇÃO."}) {
        cash::boldLabel(QString::fromUtf8(line), deletionPage, 1560, top, 7080);
        top += 360;
    }

    // One chain for each page. Tab goes from OPE to the grid, which leaving OPE has just filled,
    // and reaches the order box last.
    chainTabOrder({A26, A2, A3, OPE, Grid1, SSCommand5, Combo2});
    chainTabOrder({Combo1, D1, D2, SSCommand3});

    onLeave(A2, [this] {
        if (!holdsDate(A2)) setDate(A2, kFirstDay);
    });
    onLeave(A3, [this] {
        if (!holdsDate(A3)) setDate(A3, today());
        zeroTotals();   // the list stays
    });
    onLeave(OPE, [this] { buscaOperacao(); });
    // activated comes only from a choice by the user, so load() can reset the index without
    // starting a search, and choosing the same order again repeats it.
    connect(Combo2, &QComboBox::activated, this, [this] { command([this] { BUS(); }); });
}

void CONBX::load()
{
    centerForm();
    // All four boxes start on today, so a search or deletion run without touching them covers that
    // single day.
    for (MaskedField* box : {D1, D2, A2, A3}) setDate(box, today());
    zeroTotals();
    // Both kinds start on their first item, while the order starts on none, since choosing an
    // order is what starts that search.
    A26->setCurrentIndex(0);
    Combo1->setCurrentIndex(0);
    OPE->setEditText(QString());
    Combo2->setCurrentIndex(-1);
    listed_->setRows({});
    SSTab1->setCurrentIndex(0);
    Pointer::restore();
}

// The uncounted amounts are reset together with the sums; otherwise the note from an earlier
// search would stay beside a total of 0,00.
void CONBX::zeroTotals()
{
    D11->setText(QStringLiteral("0,00"));
    D12->setText(QStringLiteral("0,00"));
    showUncounted(D11, 0);
    showUncounted(D12, 0);
}

// Reads the accounts by kind, date field and period, then has settledAccounts() turn them into the
// ordered rows and both totals. The callers clear the list and totals first, so a read that fails
// under guard() leaves them empty, not showing the previous search.
void CONBX::list(const SettledQuery& query)
{
    guard([&] {
        SettledList found = settledAccounts(accountsOfKindIn(query.kind, query.field, query.period), query);
        // Amounts older data left unreadable are listed as they are; the totals say so.
        showTotal(D11, found.values);
        showTotal(D12, found.paid);
        listed_->setRows(std::move(found.accounts));
    });
}

// Tests the due date whatever OPE says. An order text that is not recognised returns before
// anything is cleared, so the list on screen stays.
void CONBX::BUS()
{
    const auto order = searchOrderOf(Combo2->currentText());
    if (!order) return;
    if (!holdsDate(A2)) setDate(A2, kFirstDay);
    if (!holdsDate(A3)) setDate(A3, kLastDay);
    zeroTotals();
    listed_->setRows({});
    list({*kindOf(A26->currentText()), {dateIn(A2), dateIn(A3)}, PeriodField::Due, *order});
}

// Clears before it looks at the text, unlike BUS(), so leaving OPE empty also empties the list.
// The rows come by due date whatever Combo2 shows.
void CONBX::buscaOperacao()
{
    zeroTotals();
    listed_->setRows({});
    // A text that names none of the three dates lists nothing.
    const auto field = periodFieldOf(OPE->currentText());
    if (!field) return;
    list({*kindOf(A26->currentText()), {dateIn(A2), dateIn(A3)}, *field, SearchOrder::DueDate});
}

void CONBX::abre(int row)
{
    if (row < 0 || row >= listed_->rowCount()) return;
    // The code opened is padded, and the list shows it so from then on.
    const QString code = accounts::accountCode(listed_->text(row, "CODIGO"));
    listed_->setText(row, "CODIGO", code);
    Pointer::setBusy();
    BX& account = forms().get<BX>();
    // The code has to be set before the window is shown, because BX reads its account when it is
    // activated.
    account.setCode(code);
    forms().displayModal(&account, {});
}

// The condition runs in order and stops at the first step that fails: a known kind, a Yes, a
// deletion that guard() lets through, then at least one rent account kept. After a No or a failed
// deletion, therefore, no message about kept rents appears. With keptRents at 3 the text begins "3
// contas de aluguel"; 1 has its own singular wording. Each of these paths reaches close().
void CONBX::apaga()
{
    const auto kind = kindOf(Combo1->currentText());
    PeriodDeletion done;
    if (kind && dialogs().message(deletionQuestion(*kind), Buttons::YesNo, Icon::Question) == Answer::Yes &&
        guard([&] { done = deleteAccountsByPeriod(*kind, {dateIn(D1), dateIn(D2)}); }) && done.keptRents > 0)
        dialogs().message(done.keptRents == 1
                              ? QStringLiteral("1 conta de aluguel não foi apagada: apague a parcela em Baixa locações.")
                              : QStringLiteral("%1 contas de aluguel não foram apagadas: apague as parcelas em Baixa "
                                               "locações.")
                                    .arg(done.keptRents));
    close();
}

} // namespace finance::settled
