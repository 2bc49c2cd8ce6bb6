/*
 * Lists the open leases in one of four orders, with their count and three money totals, and prints
 * the list. lista() does the reading: it blanks the window, asks leaseListing for the rows and
 * totals in the order wanted, and shows them. The constructor must have made the list and the
 * total boxes by then, since load() calls lista() at once. impressao() reads no leases itself but
 * copies the rows on screen, so the paper keeps the order last chosen.
 */
#include "leases/conloca.h"

#include "leases/Installments.h"
#include "leases/LeaseBook.h"
#include "leases/LeaseWindows.h"
#include "platform/report/Scratch.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Pointer.h"
#include "shell/Rotinas.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>

namespace leases {

using namespace platform::ui;

namespace {

// Thirteen captions, matched by position with the thirteen names in kScratch and the thirteen
// cells of a Listing row. A column added or moved in one must be added or moved in all three, and
// in the column numbers used below.
const QString kConlocaHeader = QStringLiteral(
    "Nr. Ref.  |Locatário                                   |Imóvel                   |Cobrança      |Venc.Contrato "
    "|       Valor |         Adm |Proprietário                          |Venc. |   Vlr. Rep. |   Vlr.Líq. "
    "|Fiador                           |Endereço                                              ");

// The scratch columns of the grid's columns, in order: the fields the list shows.
const QStringList kScratch{"A1", "A2", "A3", "A4", "A5", "A6", "A7", "A8", "A9", "A10", "A15", "A12", "A13"};

} // namespace

conloca::conloca() : Form("conloca", QStringLiteral("Locação - Relatório"))
{
    QMenuBar* bar = nullptr;
    // Must come before the actions are added, because it creates the bar.
    QWidget* body = menuWindow(*this, {13275, 7800}, &bar);
    bar->addAction(menuCommand(nullptr, "imp", QStringLiteral("Impressão"), [this] { impressao(); }));
    bar->addAction(menuCommand(nullptr, "vol", QStringLiteral("Volta"), [this] { close(); }));

    // Counted from 0, the amount columns are Valor, Adm, Vlr. Rep. and Vlr.Líq.
    Grid2 = leaseListView("Grid2", body, kConlocaHeader, kScratch, {5, 6, 9, 10});
    place(Grid2, 120, 600, 13035, 5715);
    Grid2->fitColumns();   // every column in view, amounts whole; a cut text shows in its tooltip

    // The order buttons stand above the columns they order by.
    const auto orderButton = [&](const char* name, int column, ListingOrder order) {
        QPushButton* b = commandButton(name, QString(), [this, order] {
            const auto busy = Pointer::busy();
            lista(order);
        });
        b->setParent(body);
        b->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
        b->setToolTip(QStringLiteral("Ordenar"));
        // Starts at the list's own left edge and adds the widths of the columns before this one,
        // turned from pixels to twips. With columns of 60 and 200 pixels ahead, the button of
        // column 2 stands at 120 + 260 * 15 = 4020. The columns must therefore have been fitted
        // already.
        int left = 120;
        for (int c = 0; c < column; ++c) left += Grid2->columnWidth(c) * 15;
        place(b, left, 120, 435, 435);
        return b;
    };
    Command1 = orderButton("Command1", 0, ListingOrder::Code);
    Command2 = orderButton("Command2", 1, ListingOrder::Tenant);
    Command3 = orderButton("Command3", 2, ListingOrder::Type);
    Command4 = orderButton("Command4", 7, ListingOrder::Owner);

    const auto total = [&](const char* name, const char* text, int left) {
        caption(QString::fromUtf8(text), body, left, 6480, 2400);
        QLabel* l = totalLabel(name, body);
        place(l, left, 6720, 2400, 435);
        return l;
    };
    T4 = total("T4", "TOTAL IMÓVEIS", 120);
    T1 = total("T1", "TOTAL LOCAÇÕES", 2760);
    T2 = total("T2", "TOTAL REPASSES", 5400);
    T3 = total("T3", "TOTAL ADM", 8040);
}

void conloca::load()
{
    adjustSize();   // the menu bar's height counts before the window is centred
    centerForm();
    lista(ListingOrder::Code);
    // Has to follow lista(), which clears the row colours.
    shell::Stripe(*Grid2->source());
    Pointer::restore();
}

void conloca::lista(ListingOrder order)
{
    // Everything is blanked before the reading, so if leaseListing throws, the window shows zeros
    // and no rows, not the previous listing. T4 is set apart because it holds a plain count, not a
    // money total.
    for (QLabel* t : {T1, T2, T3}) showListTotal(t, {}, false);
    T4->setText(QStringLiteral("0"));
    // Listed again in another order, the rows lose the stripe the window opened with.
    Grid2->source()->setRowColour({});
    listCells(*Grid2, {});
    guard([&] {
        const Listing listing = leaseListing(order);
        listCells(*Grid2, listing.rows);
        // With rows listed, a total of zero shows as "0,00" and not as the "0" of an empty list.
        const bool any = listing.count() > 0;
        showListTotal(T1, listing.net, any);
        showListTotal(T2, listing.transfers, any);
        showListTotal(T3, listing.admin, any);
        T4->setText(QString::number(listing.count()));
    });
}

void conloca::impressao()
{
    guard([this] {
        platform::report::ScratchTable scratch(kListingScratchFile, kListingScratchTable);
        // Takes the cells as the list shows them and stores each under its column's kScratch name.
        // With nothing listed no row is added, and the report is printed all the same.
        for (int r = 0; r < Grid2->source()->rowCount(); ++r) {
            const QStringList cells = Grid2->source()->shownRow(r);
            std::vector<QPair<QString, platform::db::Value>> values;
            for (int c = 0; c < kScratch.size(); ++c) values.push_back({kScratch[c], cells.value(c)});
            scratch.add(values);
        }
        platform::report::ReportControl report;
        report.reportFile = QStringLiteral("rela.rpt");
        report.windowTitle = windowTitle();
        scratch.print(report);
    });
}

} // namespace leases
