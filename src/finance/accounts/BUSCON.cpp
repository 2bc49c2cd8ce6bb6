/*
 * Runs the window that searches open accounts and hands a chosen one on by its code. Searches by
 * period go through period() or relista(), searches by reference or client through byKey(), and
 * all of them end in list(), which fills the model behind the grid and the count and total below
 * it. A typed control number or a double click goes to openAccount() instead, which passes the
 * code to bxx. The constructor builds the controls; load() then sets the starting side, dates and
 * zero totals and leaves the list empty until a search is asked for.
 */
#include "finance/accounts/BUSCON.h"

#include "finance/accounts/AccountStore.h"
#include "finance/accounts/Contas.h"
#include "finance/accounts/Pictures.h"
#include "finance/accounts/bxx.h"

#include "platform/BrDate.h"
#include "platform/ui/Forms.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Pointer.h"
#include "platform/ui/Uncounted.h"
#include "shell/Rotinas.h"
#include "shell/Shared.h"
#include "platform/Clock.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace finance {

using namespace platform::db;
using namespace platform::ui;
using namespace finance::accounts;

namespace {

// The chosen text is itself search input: sideOfSearch() receives it as shown and yields the
// operation to look for, so a change of wording here also changes what that function is given.
const QString kPayables = QStringLiteral("CONTAS A PAGAR");
const QString kReceivables = QStringLiteral("CONTAS A RECEBER");

// The search fields, in keyboard order.
const FieldRow kBusconFields[] = {
    FieldRow{"A26", "SELECIONE O TIPO DE BUSCA:", Kind::combo({kPayables, kReceivables}), {240, 600, 2295}}
        .colouring(false),
    FieldRow{"A2", "DATA INICIAL:", Kind::date(OnInvalid::Today).blankPrompt(), {2640, 600, 1095}}
        .colouring(false).selecting(true),
    FieldRow{"A3", "DATA FINAL:", Kind::date(OnInvalid::Today).blankPrompt(), {3840, 600, 1095}}
        .colouring(false).selecting(true),
    FieldRow{"Text1", "BUSCA POR CONTROLE:", Kind::text(), {6120, 600, 975, 285}}.selecting(true),
    FieldRow{"LOCA", "BUSCA PELO LOCATÁRIO:", Kind::combo(), {240, 1320, 4695}}.colouring(false).autoComplete(),
    FieldRow{"Text2", "BUSCA POR Nº REFERÊNCIA:", Kind::text(), {6120, 1320, 975, 285}}.selecting(true),
};

std::vector<ListColumn> openColumns()
{
    // The due date as stored, kept whole like a date.
    const auto stored = [](const QString& text) { return text; };
    // The second value is the column of the account row. CODIGO has to stay among them, as
    // abreBaixa() reads the account's code from the list by that name.
    return {{"Venc.", "D3", 1050, ColumnForm::Date, stored},
            {"NºDoc.", "D4", 1400},
            {"Valor", "D5", 1000, ColumnForm::Money, listAmount},
            {"Tipo", "D7", 1100},
            {"Cliente", "D9", 2800},
            {"Controle", "CODIGO", 900},
            {"Histórico", "D6", 4300}};
}

} // namespace

BUSCON::BUSCON() : Form("BUSCON", QStringLiteral("Busca - Contas"))
{
    setClosesOnEscape(true);
    setWindowIcon(pictures::banknotes());
    setEnterMode(EnterMode::EnterAsTab);
    setSelectOnEntry(false);
    setAutoFillBackground(true);
    setBackColor(this, vbColor(kGrey));

    pictures::frame(this, 120, 120, 11775, 8160);

    BuildStyle style;
    style.captionGap = 240;
    fields_.build(*this, this, kBusconFields, style);
    A26 = fields_.field<ComboField>("A26");
    A26->setEditable(false);
    A2 = fields_.field<MaskedField>("A2");
    A3 = fields_.field<MaskedField>("A3");
    Text1 = fields_.field<TextField>("Text1");
    LOCA = fields_.field<ComboField>("LOCA");
    Text2 = fields_.field<TextField>("Text2");
    for (QWidget* w : {static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2)}) w->setFont(pictures::boldSans(8.25));

    const auto search = [this](const char* name, int left, int top, std::function<void()> fn) {
        QPushButton* b = commandButton(name, QStringLiteral("< Busca"), std::move(fn));
        b->setAutoDefault(false);
        setBackColor(b, vbColor(kFocusYellow));
        place(b, left, top, 870, 315);
        return b;
    };
    QPushButton* Command1 = search("Command1", 5040, 600, [this] { buscaPeriodo(); });
    QPushButton* Command2 = search("Command2", 7245, 600, [this] { buscaControle(); });
    QPushButton* Command3 = search("Command3", 7200, 1320, [this] { buscaReferencia(); });
    QPushButton* Command4 = search("Command4", 5040, 1320, [this] { buscaCliente(); });

    using pictures::pictureButton;
    QToolButton* SSCommand2 = pictureButton(*this, "SSCommand2", QStringLiteral("Busca\n&Baixas"),
                                            pictures::settledSearch(), 10200, 270, [this] { buscaBaixas(); });
    QToolButton* SSCommand5 =
        pictureButton(*this, "SSCommand5", QStringLiteral("&Volta"), pictures::door(), 11040, 270, [this] { volta(); });

    listed_ = new RowsModel(openColumns(), this);
    Grid1 = new ListView("Grid1", listed_, this);
    // The callback reads striped_ when it is called, not now: it gives the full row count for a
    // striped result and 0 for a plain one, so one grid serves both looks.
    pictures::stripedList(*Grid1, [this] { return striped_ ? listed_->rowCount() : 0; });
    Grid1->setToolTip(QStringLiteral("Para apagar, alterar ou baixar uma conta, de um duplo clique sobre a mesma."));
    Grid1->verticalHeader()->setDefaultSectionSize(twips(500));
    place(Grid1, 240, 1920, 11535, 5295);
    Grid1->fitColumns();   // every column in view; a cut text shows whole in its tooltip
    connect(Grid1, &ListView::rowDoubleClicked, this, [this](int r) { command([this, r] { abreBaixa(r); }); });

    pictures::caption(this,
                      QStringLiteral("PARA BAIXAR, APAGAR OU ALTERAR UMA CONTA, DE UM DUPLO CLIQUE SOBRE A MESMA OU "
                                     "DIGITE O Nº DE CONTROLE."),
                      240, 7320);

    // The ordering choice stands under the list rather than over its lower rows.
    QLabel* orderCaption = pictures::caption(this, QStringLiteral("ORDENAR TABELA POR ORDEM:"), 240, 7640);
    Combo1 = new ComboField("Combo1", this, false);
    Combo1->addItems(orderItems());
    // Starts with no order chosen; BUS() does nothing while the text names no order.
    Combo1->setCurrentIndex(-1);
    place(Combo1, 240, 7560, 2295, 315);
    // Replaces the left position given by place(), so the combo starts 6 pixels after the caption
    // however wide its font makes it. It has to follow place().
    Combo1->move(orderCaption->geometry().right() + 6, Combo1->y());
    // The activated signal comes only from a user's choice, and also when the same item is picked
    // again, so filling the combo above starts no search and repeating an order reads the accounts
    // anew.
    connect(Combo1, &QComboBox::activated, this, [this] { BUS(); });

    NN = pictures::totalLabel(this, "NN", 0x0000FF, 9195, 7560, 615, 375);
    D11 = pictures::totalLabel(this, "D11", 0x0000FF, 9900, 7560, 1875, 375);

    QList<QWidget*> order = fields_.tabOrder();
    // The period button follows the fields directly, while the control, reference and client
    // buttons come after the grid. Enter moves like Tab here, so this order also decides where
    // Enter leads.
    order << Command1 << Combo1 << SSCommand2 << SSCommand5 << Grid1 << Command2 << Command3 << Command4;
    chainTabOrder(order);

    resize(twips(12105), twips(8400));
}

void BUSCON::load()
{
    centerForm();
    // The tenants of the rental register; a file that cannot be read leaves the list empty.
    try {
        LOCA->setItems(tenantNames());
    } catch (const DbError&) {
    }
    // With the client text empty, buscaCliente() does nothing until a name is chosen or typed.
    LOCA->setEditText(QString());
    const QDate today = platform::today();
    fields_.setValue("A2", platform::formatBrDate(today));
    // Both ends count, so the period spans 361 days: from 01/01/2025 it runs to 27/12/2025.
    fields_.setValue("A3", platform::formatBrDate(today.addDays(360)));
    NN->setText("0");
    A26->setCurrentIndex(0);
    D11->setText("0,00");
    platform::ui::showUncounted(D11, 0);
    listed_->setRows({});
    Pointer::restore();
}

void BUSCON::list(const Rows& rows, bool striped)
{
    listed_->setRows({});
    // Set while the list is empty and before the new rows go in, so the rows are never shown with
    // the previous search's striping.
    striped_ = striped;
    listed_->setRows(rows);
    NN->setText(QString::number(rows.size()));
    // An amount older data left unreadable is listed as it is; the total says it is not in it.
    platform::ui::showTotal(D11, sumOfValues(rows));
}

void BUSCON::period(Order order, bool striped)
{
    // A period end that holds no date covers every due date on that side.
    if (!platform::brDate(fields_.value("A2")).isValid()) fields_.setValue("A2", "01/01/1900");
    // The replacement is written into the field, so the user sees the period that was really
    // searched.
    if (!platform::brDate(fields_.value("A3")).isValid()) fields_.setValue("A3", "30/12/2999");
    NN->setText("0");
    D11->setText("0,00");
    platform::ui::showUncounted(D11, 0);
    // The old result is cleared before the read: if the read fails, the window shows an empty list
    // with zero totals, not earlier rows under the new period.
    listed_->setRows({});
    guard([&] {
        const Rows rows = openAccountsDue(sideOfSearch(A26->currentText()),
                                          platform::brDate(fields_.value("A2")), platform::brDate(fields_.value("A3")),
                                          order);
        list(rows, striped);
    });
}

// Repeats the period search with the side and dates now in the fields, in the chosen order and
// without stripes. A list found by client or reference is replaced by the period's accounts, not
// reordered.
void BUSCON::BUS()
{
    const auto order = orderOf(Combo1->currentText());
    if (!order) return;
    period(*order, false);
}

void BUSCON::buscaPeriodo() { period(Order::DueDate, true); }

// The parameter's type picks the one-argument overloads of the searches, which open the accounts
// file themselves. The side and the dates play no part: payables and receivables are both found.
// An empty text leaves the present list untouched.
void BUSCON::byKey(const QString& text, Rows (*search)(const QString&), bool striped)
{
    if (text.isEmpty()) return;
    listed_->setRows({});
    D11->setText("0,00");
    platform::ui::showUncounted(D11, 0);
    guard([&] { list(search(text), striped); });
    Text1->setFocus();
}

void BUSCON::buscaReferencia() { byKey(Text2->text(), openAccountsByReference, false); }

void BUSCON::buscaCliente() { byKey(LOCA->currentText(), openAccountsByClient, true); }

void BUSCON::buscaControle()
{
    if (Text1->text().isEmpty()) return;
    // The field takes the code as accountCode() returns it, so what is shown is what is opened.
    Text1->setText(accountCode(Text1->text()));
    openAccount(Text1->text());
}

void BUSCON::abreBaixa(int row)
{
    if (row < 0 || row >= listed_->rowCount()) return;
    const QString code = listed_->text(row, "CODIGO");
    // The control field follows the double-clicked row, as if its code had been typed there.
    Text1->setText(code);
    openAccount(code);
}

void BUSCON::openAccount(const QString& code)
{
    bxx::openAccount(code);
}

void BUSCON::buscaBaixas()
{
    Pointer::setBusy();
    shell::openWindow(QStringLiteral("CONBX"));
}

void BUSCON::volta()
{
    close();
    // The entry window is told of the return only if it is loaded; otherwise closing is all that
    // happens.
    if (auto* entry = forms().loaded<Contas>()) {
        entry->comeBack();
    }
}

// Empties the result but keeps the search fields, so the same search can be run again.
void BUSCON::listaApagada()
{
    listed_->setRows({});
    NN->setText("0");
    D11->setText("0,00");
    platform::ui::showUncounted(D11, 0);
}

// Lists the period again by due date, whichever search filled the list before. An invalid end date
// becomes today here, not the far future as in period(); an invalid start date is passed on as it
// is, which openAccountsDue() takes as an open start.
void BUSCON::relista()
{
    if (!platform::brDate(fields_.value("A3")).isValid())
        fields_.setValue("A3", platform::formatBrDate(platform::today()));
    listed_->setRows({});
    D11->setText("0,00");
    platform::ui::showUncounted(D11, 0);
    guard([&] {
        const Rows rows = openAccountsDue(sideOfSearch(A26->currentText()),
                                          platform::brDate(fields_.value("A2")), platform::brDate(fields_.value("A3")));
        list(rows, false);
        // With nothing found, the control field keeps its code and the focus stays where it was.
        if (rows.empty()) return;
        Text1->clear();
        Text1->setFocus();
    });
}

void BUSCON::clearControl() { Text1->clear(); }

} // namespace finance
