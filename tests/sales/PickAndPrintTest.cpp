// The pick list, the print dialog and the sales and commission report.
#include "SalesFixture.h"

#include "platform/report/ReportControl.h"
#include "platform/ui/Fields.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ListView.h"
#include "sales/BusPropo.h"
#include "sales/PROPOSTA.h"
#include "sales/PROPOSTAFINA.h"
#include "sales/iMpPROPO.h"
#include "platform/Clock.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QApplication>

using platform::report::ReportControl;
using platform::ui::FlexGrid;
using sales::BusPropo;
using sales::PROPOSTA;

namespace {

// Drives three windows by clicks and keys and checks what they leave behind: the proposal pick
// list, the print dialog and the sales report. The first two are opened from the proposal window
// and fetched with opened(); the report window is also shown directly. Printouts are judged by the
// runs ReportControl records, and the sales report also by the rows it writes into Rela3. Messages
// and the printer choice go through dialogs(), where an answer has to be set before the click that
// asks for it.
class PickAndPrintTest : public SalesTest {
protected:
    // Settles first, so that a window opened by the preceding click is there to be found. The cast
    // gives null for a window of another class, so callers assert the pointer before using it.
    template <class T> T* opened(const QString& name)
    {
        settle();
        return qobject_cast<T*>(forms().loaded(name));
    }
};

} // namespace

TEST_F(PickAndPrintTest, ThePickListShowsEveryProposalAndHandsTheDoubleClickedOneBack)
{
    auto& w = proposalWindow();
    click(&w, "SSCommand6");
    auto* list = opened<BusPropo>("BusPropo");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), "Busca - Proposta");
    EXPECT_EQ(list->Grid1->source()->rowCount(), 0);
    list->close();

    proposal({{"P1", "0002"}, {"P4", u("NEGÓCIO CONCRETIZADO")}, {"P6", "Segundo"}});
    proposal({{"P1", "0001"}, {"P3", ""}, {"P6", "Primeiro"}});
    click(&w, "SSCommand6");
    // Fetched anew after each opening, since the earlier pointer belongs to a window that was
    // closed.
    list = opened<BusPropo>("BusPropo");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Grid1->source()->rowCount(), 2);
    // Rows stand in stored order, 0002 before 0001. The texts not set above, such as "0012" and
    // "CASA JARDIM", are the fixture's defaults.
    EXPECT_EQ(list->Grid1->source()->shownRow(0), (QStringList{"0002", "0012", "CASA JARDIM", u("NEGÓCIO CONCRETIZADO")}));
    EXPECT_EQ(list->Grid1->source()->shownRow(1), (QStringList{"0001", "0012", "", "SOMENTE PROPOSTA"}));

    // A double click below the rows hands nothing back.
    auto doubleClick = [&](QPoint at) {
        // list is captured by reference and read at call time, so this may run only while the pick
        // list is open; the double click on a row closes it.
        QTest::mouseClick(list->Grid1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->Grid1->viewport(), Qt::LeftButton, {}, at);
        settle();
    };
    doubleClick({20, list->Grid1->viewport()->height() - 5});
    EXPECT_TRUE(forms().isLoaded("BusPropo"));

    // Turned away from the first page so that the check for page 0 below proves the pick turned it
    // back.
    w.SSTab1->setCurrentIndex(2);
    doubleClick(list->Grid1->visualRect(list->Grid1->source()->index(1, 2)).center());
    EXPECT_FALSE(forms().isLoaded("BusPropo"));
    EXPECT_EQ(w.value("P1"), "0001");
    EXPECT_EQ(w.value("P6"), "Primeiro");
    EXPECT_EQ(w.SSTab1->currentIndex(), 0);

    // Back leaves the window as it is.
    click(&w, "SSCommand6");
    list = opened<BusPropo>("BusPropo");
    ASSERT_NE(list, nullptr);
    click(list, "SSCommand8");
    EXPECT_FALSE(forms().isLoaded("BusPropo"));
    EXPECT_EQ(w.value("P6"), "Primeiro");
}

TEST_F(PickAndPrintTest, ThePrintDialogPrintsTheStoredProposalAsReceiptOrProposal)
{
    proposal({});
    proposal({{"P1", "0002"}, {"P6", "Outro Comprador"}});
    auto& w = proposalWindow();
    platform::ui::setFieldValue(w.P1, "0001");
    // Typed but not saved, so the printed page tells whether its buyer came from the file or from
    // the window.
    platform::ui::setFieldValue(w.field("P6"), "Não salvo");
    click(&w, "SSCommand7");
    auto* dialog = opened<sales::iMpPROPO>("iMpPROPO");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->Combo1->items(), (QStringList{"PROPOSTA", u("RECIBO DE SINAL DE NEGÓCIO"), "FINANCEIRO"}));
    EXPECT_EQ(dialog->Combo1->currentText(), u("RECIBO DE SINAL DE NEGÓCIO"));

    // Printed with the preselected receipt, then as a proposal, which fixes the order of the two
    // recorded runs: PROPOFP.rpt first, PROPO.rpt second.
    click(dialog, "SSCommand7");
    dialog->Combo1->setCurrentIndex(0);
    click(dialog, "SSCommand7");
    const auto& runs = ReportControl::runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].reportFile, "PROPOFP.rpt");
    EXPECT_EQ(runs[1].reportFile, "PROPO.rpt");
    for (const auto& r : runs) {
        EXPECT_TRUE(r.ok);
        EXPECT_EQ(r.dataFile, "C31.MDB");
        EXPECT_EQ(r.formula, "{PROPO.P1} = '0001'");
        ASSERT_EQ(r.pages.size(), 1u);
        const QString page = r.pages[0].join('\n');
        EXPECT_TRUE(page.contains(u("João D'Ávila Pereira"))) << "as stored, not as the window shows it";
        EXPECT_FALSE(page.contains("Outro Comprador"));
    }
    EXPECT_TRUE(dialogs().texts().isEmpty());

    // "FINANCEIRO" opens the sales report over the dialog.
    dialog->Combo1->setCurrentIndex(2);
    click(dialog, "SSCommand7");
    auto* report = opened<sales::PROPOSTAFINA>("PROPOSTAFINA");
    ASSERT_NE(report, nullptr);
    report->close();
    settle();
    EXPECT_TRUE(forms().isLoaded("iMpPROPO"));
    EXPECT_EQ(dialog->Combo1->currentText(), "FINANCEIRO");

    // Enter in the list moves to "Volta"; Enter there closes the dialog.
    key(dialog, "Combo1", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(dialog, "SSCommand5"));
    // No control is named, so the key goes to the one holding the focus, the button checked just
    // above.
    key(dialog, "", Qt::Key_Return);
    EXPECT_FALSE(forms().isLoaded("iMpPROPO"));
}

TEST_F(PickAndPrintTest, ThePrintDialogShowsItsTitleAndButtonsWholeAndApart)
{
    auto& w = proposalWindow();
    click(&w, "SSCommand7");
    auto* dialog = opened<sales::iMpPROPO>("iMpPROPO");
    ASSERT_NE(dialog, nullptr);
    auto* title = dialog->findChild<QLabel*>("Label2");
    ASSERT_NE(title, nullptr);
    EXPECT_LE(title->sizeHint().width(), title->width()) << "the title is cut off";
    QList<QWidget*> parts{title};
    // Captions are measured without "&", which marks the shortcut key and takes no room of its
    // own. text() returns a copy, so the button keeps its caption.
    for (const char* name : {"SSCommand7", "SSCommand1", "SSCommand5"}) {
        auto* b = dialog->findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr);
        // The caption with a little room either side.
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove('&')) + 8, b->width()) << name;
        parts << b;
    }
    // geometry() is relative to a widget's parent, so these comparisons hold only while the title
    // and the buttons sit directly on the dialog. A widget intersects itself, hence the skip in
    // the inner loop.
    for (QWidget* a : parts) {
        EXPECT_TRUE(dialog->rect().contains(a->geometry())) << a->objectName().toStdString();
        for (QWidget* b : parts) {
            if (a == b) continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " over " << b->objectName().toStdString();
        }
    }
}

TEST_F(PickAndPrintTest, ThePrintDialogsSelectButtonChoosesTheProgramsPrinter)
{
    auto& w = proposalWindow();
    click(&w, "SSCommand7");
    auto* dialog = opened<sales::iMpPROPO>("iMpPROPO");
    ASSERT_NE(dialog, nullptr);
    dialogs().answerPrinterName(u("Laser da recepção"));
    click(dialog, "SSCommand1");
    EXPECT_EQ(platform::report::chosenPrinter(), u("Laser da recepção")) << "the choice reaches the printouts";
    // Cancelled, the printer chosen before stays.
    dialogs().answerPrinterName(std::nullopt);
    click(dialog, "SSCommand1");
    EXPECT_EQ(platform::report::chosenPrinter(), u("Laser da recepção"));
    // The chosen printer is held outside the window and the fixture, so it is reset here to keep
    // it from reaching later tests.
    platform::report::setChosenPrinter(QString());
    EXPECT_TRUE(forms().isLoaded("iMpPROPO"));
}

TEST_F(PickAndPrintTest, TheSalesReportCopiesTheProposalsOfThePeriodIntoRela3)
{
    // Both ends of the period count: 0002 on 01/03 and 0004 on 31/03 are in, while 0001 and 0005,
    // one day outside, are not. 0006 has no date and 0007 has a day that does not exist, so
    // neither is listed.
    const std::pair<const char*, const char*> dated[] = {
        {"0001", "28/02/2025"}, {"0002", "01/03/2025"}, {"0003", "15/03/2025"}, {"0004", "31/03/2025"},
        {"0005", "01/04/2025"}, {"0006", ""},           {"0007", "31/02/2025"},
    };
    for (const auto& [number, date] : dated) proposal({{"P1", number}, {"P5", date}});
    proposal({{"P1", "0008"}, {"P5", "20/03/2025"}, {"P4", u("NEGÓCIO CONCRETIZADO")}, {"P69", ""},
              {"P72", "Bruno Alves"}, {"P6", "Comprador Oito"}});
    // Rows an account report left behind.
    exec("Rela3.Mdb", "INSERT INTO Rela3 (D3, RELA) VALUES ('05/03/2025', 'CONTAS A PAGAR')");

    auto* w = forms().show("PROPOSTAFINA");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Financeiro - Vendas");
    EXPECT_EQ(text(w, "A2"), platform::today().toString("ddMMyyyy"));
    EXPECT_EQ(text(w, "A3"), platform::today().toString("ddMMyyyy"));
    clear(w, "A2");
    QTest::keyClicks(QApplication::focusWidget(), "01032025");
    key(w, "", Qt::Key_Return);
    EXPECT_TRUE(hasFocus(w, "A3"));
    // A3 is not cleared first: the digits replace today's date, as DF shows below.
    QTest::keyClicks(QApplication::focusWidget(), "31032025");
    click(w, "Command2");

    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join(" / ").toStdString();
    // The whole table is read, so the account row put in beforehand would appear as an extra entry
    // in numbers. The exact list therefore also proves that the report empties Rela3 before
    // filling it.
    const auto scratch = select("Rela3.Mdb", "SELECT * FROM Rela3 ORDER BY rowid");
    QStringList numbers;
    for (const auto& r : scratch) numbers << r.text("D4");
    EXPECT_EQ(numbers, (QStringList{"0002", "0003", "0004", "0008"}));
    const auto& eight = scratch.back();
    EXPECT_EQ(eight.text("D2"), "20/03/2025");
    EXPECT_EQ(eight.text("DI"), "01/03/2025");
    EXPECT_EQ(eight.text("DF"), "31/03/2025");
    // Tells a stored empty text from NULL; D3 and RELA, which this report does not fill, are NULL.
    EXPECT_TRUE(eight.value("V1").has_value());
    EXPECT_EQ(eight.text("V1"), "") << "an empty amount is written as empty text";
    EXPECT_EQ(eight.text("V2"), "27000");
    EXPECT_EQ(eight.text("V3"), "8100");
    EXPECT_EQ(eight.text("V4"), "16200");
    EXPECT_EQ(eight.text("D7"), "Bruno Alves");
    EXPECT_EQ(eight.text("D8"), "Comprador Oito");
    EXPECT_TRUE(eight.isNull("D3"));
    EXPECT_TRUE(eight.isNull("RELA"));

    // A reference, not a copy: the second printout further down shows up in it as runs[1].
    const auto& runs = ReportControl::runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].reportFile, "relapro.rpt");
    // No selection formula is needed, because Rela3 holds just the proposals of the period.
    EXPECT_EQ(runs[0].formula, "");
    ASSERT_TRUE(runs[0].ok);
    EXPECT_TRUE(runs[0].pages[0].join('\n').contains("TOTAL GERAL: 4 proposta(s)"));

    // A first date after the last lists nothing, and the paper still says which period.
    clear(w, "A2");
    QTest::keyClicks(QApplication::focusWidget(), "01042025");
    click(w, "Command2");
    // The four rows of the first printout are gone too. With no row left to carry DI and DF, the
    // period on the paper has to come from elsewhere than the table.
    EXPECT_EQ(rows("Rela3.Mdb", "Rela3"), 0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[1].pages.at(0).contains(QString::fromUtf8("Período: 01/04/2025 a 31/03/2025")))
        << runs[1].pages.at(0).join('\n').toStdString();
}

TEST_F(PickAndPrintTest, TheReportPeriodTakesItsDefaultsWhenADateIsNoDate)
{
    auto* w = forms().show("PROPOSTAFINA");
    clear(w, "A2");
    clear(w, "A3");
    // Moving here leaves the empty A3, which then takes its far-off default, 30/12/2099.
    focus(w, "A2");
    EXPECT_EQ(text(w, "A3"), "30122099");
    // A day and a month without a year are no date, so leaving A2 puts today's date there. The two
    // boxes have different defaults.
    QTest::keyClicks(QApplication::focusWidget(), "3102");
    focus(w, "A3");
    EXPECT_EQ(text(w, "A2"), platform::today().toString("ddMMyyyy"));
}
