// The report menu and the account reports by period and by chart-of-accounts entry: every
// variant prints its accounts in its order, the preview question, the defaults and the failures.
#include "AccountsTestUtil.h"

#include <QLabel>

#include "finance/accounts/Contas.h"
#include "finance/settled/IMPECON2.h"
#include "finance/settled/IMPECON3.h"
#include "finance/settled/Impecon.h"
#include "finance/settled/Rela3.h"
#include "platform/report/ReportControl.h"
#include "platform/report/Scratch.h"

#include <QFile>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace accountstest;
using finance::settled::IMPECON2;
using finance::settled::IMPECON3;
using finance::settled::Impecon;
using platform::report::Destination;
using platform::report::ReportControl;
using platform::ui::Answer;

namespace {

const QString kPreview = QStringLiteral("Deseja visualizar a impressão?");

class AccountReportsTest : public AccountsTest {
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        // March 2025. The document number names each account in the printed pages. The settled
        // payables lie in a different order by due, issue and operation date; so do the received
        // ones. P5 is a reversed payable that kept its operation date; P7's issue date is no date.
        const std::vector<std::array<const char*, 7>> accounts{
            // D4    D1         BX   D2            D3            PG            D8
            {"P1", "Pagar", "F", "10/03/2025", "5/3/2025", "07/03/2025", "Luz"},
            {"P2", "Pagar", "F", "01/03/2025", "15/03/2025", "16/03/2025", "Luz"},
            {"P3", "Pagar", "F", "05/03/2025", "25/03/2025", "06/03/2025", "Luz"},
            {"P4", "Pagar", "A", "20/03/2025", "08/03/2025", nullptr, "Luz"},
            {"P5", "Pagar", "A", "02/03/2025", "28/03/2025", "12/03/2025", "Luz"},
            {"P6", "Pagar", "A", "15/03/2025", "18/03/2025", nullptr, "Água"},
            {"P7", "Pagar", "A", "xx/03/2025", "11/03/2025", nullptr, "Luz"},
            {"R1", "Receber", "F", "12/03/2025", "03/03/2025", "01/03/2025", "Aluguel"},
            {"R2", "Receber", "F", "02/03/2025", "13/03/2025", "05/03/2025", "Aluguel"},
            {"R3", "Receber", "A", "25/03/2025", "09/03/2025", nullptr, "Aluguel"},
            {"R4", "Receber", "A", "04/03/2025", "19/03/2025", "07/03/2025", "Aluguel"},
            {"X1", "Pagar", "F", "01/02/2025", "05/04/2025", "01/04/2025", "Luz"},
            {"X2", "pagar", "F", "10/03/2025", "10/03/2025", "10/03/2025", "Luz"},
        };
        int code = 1;
        for (const auto& a : accounts) {
            std::map<QString, QString> columns{{"D4", a[0]}, {"D1", a[1]}, {"BX", a[2]}, {"D2", a[3]},
                                               {"D3", a[4]}, {"D8", u(a[6])}, {"D5", "100,00"}};
            if (a[5]) columns["PG"] = a[5];
            if (QString(a[2]) == "F") {
                columns["VP"] = "100,00";
                columns["DVP"] = "CH";
            }
            account(QString::number(code++).rightJustified(6, '0'), columns);
        }
        ReportControl::clearRuns();
    }

    template <class W> W& openReport(const QString& title)
    {
        W& w = forms().get<W>();
        w.setTitle(title);
        forms().displayModal(&w, {});
        settle();
        return w;
    }
    template <class W> void period(W& w, const QString& first, const QString& last)
    {
        w.A2->setValue(first);
        w.A3->setValue(last);
    }
    // The accounts a run printed, by their document numbers, in the printed order.
    static QStringList printed(const ReportControl::Run& run)
    {
        static const QRegularExpression doc(QStringLiteral("^[PRX]\\d$"));
        QStringList out;
        for (const QStringList& page : run.pages)
            for (const QString& line : page)
                for (const QString& cell : line.split(" | "))
                    if (doc.match(cell).hasMatch()) out << cell;
        return out;
    }
    QStringList scratchDocuments()
    {
        QStringList out;
        for (const auto& r : select("Rela3.Mdb", "SELECT D4 FROM Rela3 ORDER BY rowid")) out << r.text("D4");
        return out;
    }
};

} // namespace

TEST_F(AccountReportsTest, EveryVariantPrintsItsAccountsInItsOrder)
{
    struct Case {
        bool byChart;
        const char* title;
        const char* option;
        const char* entry;
        const char* templateFile;
        QStringList accounts;
    };
    const Case cases[] = {
        {false, "RELATÓRIO DE CONTAS A PAGAR", "T1", "", "R6.rpt", {"P4", "P7", "P6", "P5"}},
        {false, "RELATÓRIO DE CONTAS A PAGAR", "T2", "", "R66.rpt", {"P5", "P6", "P4"}},
        {false, "RELATÓRIO DE CONTAS A RECEBER", "T1", "", "R6.rpt", {"R3", "R4"}},
        {false, "RELATÓRIO DE CONTAS A RECEBER", "T2", "", "R66.rpt", {"R4", "R3"}},
        {false, "RELATÓRIO DE CONTAS PAGAS", "T1", "", "R7.rpt", {"P1", "P2", "P3"}},
        {false, "RELATÓRIO DE CONTAS PAGAS", "T2", "", "R77.rpt", {"P2", "P3", "P1"}},
        {false, "RELATÓRIO DE CONTAS PAGAS", "T4", "", "R7X.rpt", {"P3", "P1", "P2"}},
        {false, "RELATÓRIO DE CONTAS PAGAS", "T3", "", "R777.rpt", {"P3", "P1", "P2"}},
        {false, "RELATÓRIO DE CONTAS RECEBIDAS", "T1", "", "R7.rpt", {"R1", "R2"}},
        {false, "RELATÓRIO DE CONTAS RECEBIDAS", "T2", "", "R77.rpt", {"R2", "R1"}},
        {false, "RELATÓRIO DE CONTAS RECEBIDAS", "T4", "", "R7X.rpt", {"R1", "R2"}},
        {false, "RELATÓRIO DE CONTAS RECEBIDAS", "T3", "", "R777.rpt", {"R1", "R2"}},
        {true, "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", "T1", "Luz", "R10.rpt", {"P4", "P7", "P5"}},
        {true, "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", "T2", "Luz", "R101.rpt", {"P5", "P4"}},
        {true, "RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", "T3", "Luz", "R102.rpt", {"P5"}},
        {true, "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS", "T1", "Aluguel", "R10.rpt", {"R3", "R4"}},
        {true, "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS", "T2", "Aluguel", "R101.rpt", {"R4", "R3"}},
        {true, "RELATÓRIO DE CONTAS A RECEBER POR PLANO DE CONTAS", "T3", "Aluguel", "R102.rpt", {"R4"}},
        {true, "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", "T1", "Luz", "R11.rpt", {"P1", "P2", "P3"}},
        {true, "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", "T2", "Luz", "R101.rpt", {"P2", "P3", "P1"}},
        {true, "RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS", "T3", "Luz", "R102.rpt", {"P3", "P1", "P2"}},
        {true, "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS", "T1", "Aluguel", "R11.rpt", {"R1", "R2"}},
        {true, "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS", "T2", "Aluguel", "R101.rpt", {"R2", "R1"}},
        {true, "RELATÓRIO DE CONTAS RECEBIDAS POR PLANO DE CONTAS", "T3", "Aluguel", "R102.rpt", {"R1", "R2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + c.option);
        ReportControl::clearRuns();
        dialogs().clear();
        finance::settled::AccountReportWindow* w = nullptr;
        if (c.byChart) {
            IMPECON3& r = openReport<IMPECON3>(u(c.title));
            r.A1->setEditText(u(c.entry));
            w = &r;
        } else {
            w = &openReport<IMPECON2>(u(c.title));
        }
        period(*w, "01032025", "31032025");
        w->findChild<QRadioButton*>(c.option)->setChecked(true);
        click(w, "SSCommand7");
        ASSERT_EQ(ReportControl::runs().size(), 1u) << dialogs().texts().join('|').toStdString();
        const auto& run = ReportControl::runs()[0];
        EXPECT_EQ(run.reportFile, c.templateFile);
        EXPECT_EQ(run.destination, Destination::Preview);
        EXPECT_EQ(printed(run), c.accounts);
        // Only the reports by entry, and the payables in issue-date order, ask first.
        const bool asks = c.byChart || (QString(c.templateFile) == "R66.rpt" && QString(c.title).contains("PAGAR"));
        EXPECT_EQ(dialogs().texts(), asks ? QStringList{kPreview} : QStringList{});
        w->close();
        settle();
    }
}

TEST_F(AccountReportsTest, TheScratchRowsCarryTheReportsColumns)
{
    IMPECON2& w = openReport<IMPECON2>(u("RELATÓRIO DE CONTAS PAGAS"));
    period(w, "05032025", "31032025");
    w.T3->setChecked(true);
    click(&w, "SSCommand7");
    // Paid in the period, written in due-date order (the template orders them by payment).
    EXPECT_EQ(scratchDocuments(), (QStringList{"P1", "P2", "P3"}));
    const auto rows = select("Rela3.Mdb", "SELECT * FROM Rela3 ORDER BY rowid");
    EXPECT_EQ(rows[0].text("RELA"), u("RELATÓRIO DE CONTAS PAGAS - OPERAÇÃO."));
    EXPECT_EQ(rows[0].text("DI"), "5/03/2025");
    EXPECT_EQ(rows[0].text("DF"), "31/03/2025");
    EXPECT_EQ(rows[0].text("D2"), rows[0].text("PG"));   // the operation date in the issue date's place
    EXPECT_EQ(rows[0].text("VP"), "100,00");
    EXPECT_TRUE(rows[0].isNull("TIPO"));
    EXPECT_TRUE(rows[0].isNull("EMPRESA"));
}

TEST_F(AccountReportsTest, TheMenuOpensTheChosenReportTitledByIt)
{
    Impecon& menu = forms().show<Impecon>();
    settle();
    EXPECT_EQ(menu.Combo1->count(), 8);
    // Nothing chosen: Enter only moves on.
    key(&menu, "Combo1", Qt::Key_Return);
    EXPECT_FALSE(forms().isLoaded<IMPECON2>());
    EXPECT_FALSE(forms().isLoaded<IMPECON3>());
    EXPECT_TRUE(hasFocus(&menu, "SSCommand5"));

    menu.Combo1->setCurrentIndex(1);
    key(&menu, "Combo1", Qt::Key_Return);
    ASSERT_TRUE(forms().isLoaded<IMPECON2>());
    IMPECON2& period = forms().get<IMPECON2>();
    EXPECT_EQ(text(&period, "TT"), u("RELATÓRIO DE CONTAS PAGAS"));
    EXPECT_NE(period.windowModality(), Qt::NonModal);
    period.close();
    settle();

    menu.Combo1->setCurrentIndex(7);
    key(&menu, "Combo1", Qt::Key_Return);
    ASSERT_TRUE(forms().isLoaded<IMPECON3>());
    EXPECT_EQ(text(&forms().get<IMPECON3>(), "TT"), u("RELATÓRIO DE CONTAS PAGAS POR PLANO DE CONTAS"));
    forms().get<IMPECON3>().close();
    settle();

    // "&Volta" closes the menu and goes back to the accounts window's operation box.
    finance::Contas& entry = forms().show<finance::Contas>();
    settle();
    Impecon& again = forms().show<Impecon>();
    settle();
    click(&again, "SSCommand5");
    EXPECT_FALSE(forms().isLoaded<Impecon>());
    EXPECT_TRUE(hasFocus(&entry, "D1"));
}

TEST_F(AccountReportsTest, EveryReportTitleShowsWholeInItsWindow)
{
    // The chart-of-accounts titles are the longest; the receivable ones overran the window.
    Impecon& menu = forms().show<Impecon>();
    settle();
    for (int i = 0; i < menu.Combo1->count(); ++i) {
        SCOPED_TRACE(menu.Combo1->itemText(i).toStdString());
        menu.Combo1->setCurrentIndex(i);
        key(&menu, "Combo1", Qt::Key_Return);
        platform::ui::Form* report = forms().loaded(i < 4 ? QStringLiteral("IMPECON2") : QStringLiteral("IMPECON3"));
        ASSERT_NE(report, nullptr);
        auto* title = static_cast<finance::settled::AccountReportWindow*>(report)->TT;
        EXPECT_TRUE(title->text().startsWith(u("RELATÓRIO DE ")));
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->contentsRect().width());
        EXPECT_LE(title->geometry().right(), report->rect().right());
        report->close();
        settle();
    }
}

TEST_F(AccountReportsTest, TheReportsByPeriodTakeTheirDefaultsAndAskOnlyWhenTheyMust)
{
    // Open accounts have no operation order.
    IMPECON2& open = openReport<IMPECON2>(u("RELATÓRIO DE CONTAS A RECEBER"));
    EXPECT_TRUE(open.T1->isChecked());
    EXPECT_FALSE(open.T4->isEnabled());
    EXPECT_FALSE(open.T3->isEnabled());
    // Left without dates: the start is today, the end 30/12/2099.
    focus(&open, "A2");
    focus(&open, "A3");
    focus(&open, "A2");
    EXPECT_EQ(text(&open, "A2"), digits(day()));
    EXPECT_EQ(text(&open, "A3"), "30122099");
    // Printed without them (the focus elsewhere): 30/12/1900 to 30/12/2099.
    focus(&open, "T1");
    open.A2->setValue(QString());
    open.A3->setValue(QString());
    click(&open, "SSCommand7");
    EXPECT_EQ(text(&open, "A2"), "30121900");
    EXPECT_EQ(text(&open, "A3"), "30122099");
    EXPECT_EQ(scratchDocuments(), (QStringList{"R3", "R4"}));
    open.close();
    settle();

    // The payables in issue-date order ask: No prints on the printer (the one chosen with
    // "&Seleciona"), Cancel prints nothing and leaves the rows in the scratch table.
    const QString paper = folder() + "/impressora.pdf";
    ReportControl::setPrinterStandIn(paper);
    IMPECON2& payables = openReport<IMPECON2>(u("RELATÓRIO DE CONTAS A PAGAR"));
    dialogs().answerPrinterName(u("Laser do financeiro"));
    click(&payables, "SSCommand3");
    EXPECT_EQ(platform::report::chosenPrinter(), u("Laser do financeiro"));
    platform::report::setChosenPrinter(QString());
    EXPECT_FALSE(payables.T4->isEnabled());
    period(payables, "01032025", "31032025");
    payables.T2->setChecked(true);
    ReportControl::clearRuns();
    dialogs().answer(Answer::No);
    click(&payables, "SSCommand7");
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(ReportControl::runs()[0].destination, Destination::Printer);
    EXPECT_TRUE(QFile::exists(paper));
    exec("Rela3.Mdb", "DELETE FROM Rela3");
    dialogs().answer(Answer::Cancel);
    click(&payables, "SSCommand7");
    EXPECT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(scratchDocuments(), (QStringList{"P4", "P6", "P5"}));
    ReportControl::setPrinterStandIn(std::nullopt);

    // A print that fails is a printing failure.
    QFile::remove(file("R66.rpt"));
    dialogs().clear();
    click(&payables, "SSCommand7");
    ASSERT_EQ(dialogs().texts().size(), 2);
    EXPECT_TRUE(dialogs().texts()[1].startsWith(u("Operação não realizada. Verifique a impressora.")));
}

TEST_F(AccountReportsTest, TheReportsByEntryNeedAnEntryAndCompareItExactly)
{
    exec("Cc6.Mdb", "DELETE FROM A1");
    for (const char* e : {"Luz", "Aluguel", "Água"}) exec("Cc6.Mdb", "INSERT INTO A1 (A1) VALUES (?)", {u(e)});
    exec("Rela3.Mdb", "INSERT INTO Rela3 (D4) VALUES ('antes')");
    IMPECON3& w = openReport<IMPECON3>(u("RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS"));
    EXPECT_EQ(items(&w, "A1"), (QStringList{u("Água"), "Aluguel", "Luz"}));
    EXPECT_TRUE(hasFocus(&w, "A2"));
    click(&w, "SSCommand7");
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o Plano de Contas."});
    EXPECT_TRUE(hasFocus(&w, "A1"));
    EXPECT_EQ(scratchDocuments(), QStringList{"antes"});
    // Leaving the start date without a date gave it today's; the print gives the end 30/12/2099.
    EXPECT_EQ(text(&w, "A2"), digits(day()));

    // An entry not in the list is taken as typed, letter case and blanks counting.
    for (const char* entry : {"luz", "Luz "}) {
        w.A1->setEditText(u(entry));
        period(w, "01032025", "31032025");
        click(&w, "SSCommand7");
        EXPECT_TRUE(scratchDocuments().isEmpty()) << entry;
    }
    EXPECT_EQ(text(&w, "A3"), "31032025");
    w.A3->setValue(QString());
    w.A1->setEditText("Luz");
    click(&w, "SSCommand7");
    EXPECT_EQ(text(&w, "A3"), "30122099");
    EXPECT_EQ(scratchDocuments(), (QStringList{"P4", "P7", "P5"}));
    const auto rows = select("Rela3.Mdb", "SELECT TIPO, RELA FROM Rela3");
    EXPECT_EQ(rows[0].text("TIPO"), "PLANO DE CONTAS: Luz");
    EXPECT_EQ(rows[0].text("RELA"), u("RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS - VENCIMENTO."));
}

TEST_F(AccountReportsTest, TwoCopiesPrintingAtOnceNeverMixTheirRows)
{
    platform::db::Database::setBusyTimeout(50);
    IMPECON2& w = openReport<IMPECON2>(u("RELATÓRIO DE CONTAS RECEBIDAS"));
    period(w, "01032025", "31032025");
    {
        // Another copy is filling the table for its own print (the sales report, say).
        platform::report::ScratchTable theirs(finance::settled::kRela3File, finance::settled::kRela3Table);
        theirs.add({{"D4", QString("V1")}});
        click(&w, "SSCommand7");
        ASSERT_EQ(dialogs().texts().size(), 1);
        EXPECT_TRUE(dialogs().texts()[0].startsWith(u("Operação não realizada. Verifique a impressora.")));
        EXPECT_TRUE(ReportControl::runs().empty());
        ReportControl theirReport;
        theirReport.reportFile = "R7.rpt";
        theirReport.destination = Destination::Pdf;
        theirReport.pdfPath = folder() + "/deles.pdf";
        ASSERT_TRUE(theirs.print(theirReport));
        EXPECT_TRUE(printed(ReportControl::runs().back()).isEmpty());
    }
    // Once theirs is done, ours prints its own rows only.
    ReportControl::clearRuns();
    click(&w, "SSCommand7");
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(printed(ReportControl::runs()[0]), (QStringList{"R1", "R2"}));
    EXPECT_EQ(scratchDocuments(), (QStringList{"R1", "R2"}));
}

TEST_F(AccountReportsTest, AMouseClickOnImprimePrintsAsItsAccessKeyDoes)
{
    // Reached from the menu as a user does, the end date typed and the mouse pressed and released
    // on "&Imprime" at once, the end box's leave running between them; then the same by Alt+I.
    Impecon& menu = forms().show<Impecon>();
    settle();
    menu.Combo1->setCurrentIndex(0);
    key(&menu, "Combo1", Qt::Key_Return);
    ASSERT_TRUE(forms().isLoaded<IMPECON2>());
    IMPECON2& w = forms().get<IMPECON2>();
    settle();
    auto* imprime = qobject_cast<QToolButton*>(control(&w, "SSCommand7"));
    ASSERT_NE(imprime, nullptr);
    const auto preview = [&](const std::function<void()>& press) {
        ReportControl::clearRuns();
        type(&w, "A2", "01032025");
        type(&w, "A3", "3103");
        press();
        settle();
        if (ReportControl::runs().size() != 1u) return QStringList{QStringLiteral("no print")};
        EXPECT_EQ(ReportControl::runs()[0].destination, Destination::Preview);
        // The end box's leave ran first: no end date is the last day there can be.
        EXPECT_EQ(text(&w, "A3"), "30122099");
        for (platform::ui::Form* f : forms().openForms())
            if (f->formName().startsWith("Preview")) f->close();
        settle();
        return printed(ReportControl::runs()[0]);
    };
    const QStringList byMouse = preview([&] {
        const QPoint middle = imprime->rect().center();
        QTest::mouseMove(imprime, middle);
        QTest::mousePress(imprime, Qt::LeftButton, Qt::NoModifier, middle);
        QTest::mouseRelease(imprime, Qt::LeftButton, Qt::NoModifier, middle);
    });
    EXPECT_EQ(byMouse, (QStringList{"P4", "P7", "P6", "P5"}));
    const QStringList byKey = preview([&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
        QTest::qWait(250);   // the access key presses the button as the eye would see it
    });
    EXPECT_EQ(byKey, byMouse);
}
