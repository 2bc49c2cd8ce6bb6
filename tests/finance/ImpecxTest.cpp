// The cash reports by period: the accumulated balance, the four reports and their failures.
#include "WindowTest.h"

#include "finance/cash/CAIXA.h"
#include "finance/cash/CashReports.h"
#include "finance/cash/Impecx.h"
#include "platform/report/ReportControl.h"

#include <QFile>

using namespace finance::cash;
using platform::report::ReportControl;

namespace {

// Prints the cash reports for a chosen period and checks three results: the balance shown in the
// window, the rows put into the scratch table Rela2, and the pages recorded by ReportControl.
// SetUp plants five cash entries whose dates, kinds and chart entries give each report something
// to leave out. open() sets the period in the order the window needs, and a click on SSCommand7
// then prints. The recorded runs outlive a single print, so they are cleared wherever a run is
// counted afresh. The report by chart of accounts also depends on the CAIXA window, whose Combo1
// supplies the entry to print.
class ImpecxTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Up to 31/03/2024 the balance is 100,00 + 1.500,00 - 200,5 = 1399,5. "Estorno" is neither
        // credit nor debit, so its 9 does not count, and the entry of 01/04/2024 falls after that
        // day.
        const std::vector<QStringList> rows{
            {"0000001", "01/01/1980", kCredit, "100,00", "ALUGUEL"},
            {"0000002", "10/03/2024", kCredit, "1.500,00", "ALUGUEL"},
            {"0000003", "15/03/2024", kDebit, "200,5", "LUZ"},
            {"0000004", "20/03/2024", "Estorno", "9", "ALUGUEL"},
            {"0000005", "01/04/2024", kCredit, "50", "ALUGUEL"},
        };
        for (const QStringList& r : rows)
            exec(kFile, "INSERT INTO Cada (codigo, A1, A2, A5, PLANO) VALUES (?, ?, ?, ?, ?)", {r[0], r[1], r[2], r[3], r[4]});
        ReportControl::clearRuns();
    }
    Impecx& open(const QString& first, const QString& last)
    {
        Impecx& w = forms().show<Impecx>();
        w.A2->setValue(first);
        // Focus has to enter A3 before it can leave it: without this step the later move to the
        // button would not trigger the balance.
        focus(&w, "A3");
        w.A3->setValue(last);
        focus(&w, "SSCommand7");   // leaving DATA FINAL computes the balance
        return w;
    }
    // Reads one column of the scratch table in the order the rows were written, showing NULL as
    // "<NULL>" so that it differs from an empty string. The column name is put into the SQL text
    // because a name cannot be bound as a parameter.
    QStringList printed(const char* column)
    {
        QStringList out;
        for (const auto& r : select(kPeriodFile, QString("SELECT %1 FROM Rela2 ORDER BY rowid").arg(column)))
            out << r.at(0).value_or("<NULL>");
        return out;
    }
};

} // namespace

TEST_F(ImpecxTest, TheCompleteReportCarriesTheBalanceUpToTheLastDay)
{
    Impecx& w = open("01032024", "31032024");
    EXPECT_EQ(text(&w, "A9"), "1399,5");
    click(&w, "SSCommand7");
    EXPECT_TRUE(dialogs().texts().isEmpty()) << dialogs().texts().join('|').toStdString();
    EXPECT_EQ(w.Combo1->currentText(), "COMPLETO");
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(ReportControl::runs()[0].reportFile, "R5.rpt");
    EXPECT_EQ(printed("CODIGO"), (QStringList{"0000002", "0000003", "0000004"}));
    // The entry that is neither credit nor debit is still printed in the complete report, but its
    // letter stays NULL.
    EXPECT_EQ(printed("L"), (QStringList{"C", "D", "<NULL>"}));
    // The balance is a single figure repeated on each row, not a running one.
    EXPECT_EQ(printed("SALDO"), (QStringList{"1399,5", "1399,5", "1399,5"}));
    EXPECT_EQ(printed("DI"), (QStringList{"01/03/2024", "01/03/2024", "01/03/2024"}));

    // A shorter period with the same last day prints the same balance; debits only.
    w.A2->setValue("15032024");
    w.Combo1->setCurrentIndex(1);
    click(&w, "SSCommand7");
    // The table holds just this print's row, so each print replaces the rows of the one before.
    EXPECT_EQ(printed("CODIGO"), QStringList{"0000003"});
    EXPECT_EQ(printed("SALDO"), QStringList{"1399,5"});
}

// The paper names the report chosen and prints the period and balance asked for, whether or
// not an entry falls in it.
TEST_F(ImpecxTest, EachReportSaysWhatWasAskedEvenWithoutEntries)
{
    CAIXA& book = forms().show<CAIXA>();
    // No planted entry uses this chart entry, so the third case has a heading to print but nothing
    // to list.
    book.Combo1->setEditText("MANUTENÇÃO");
    const struct {
        int kind;
        const char* first;
        const char* last;
        // In 2020 there are no entries, yet the balance is 100,00 from the 1980 credit. In the
        // credits report the debit column totals 0,00, while the balance still takes off the 200,5
        // debit: 1.399,50.
        QStringList lines;
    } cases[] = {
        {1, "01012020", "31012020",
         {"MOVIMENTO DO CAIXA - SOMENTE DÉBITOS", "Período: 01/01/2020 a 31/01/2020",
          "Saldo acumulado do caixa até 31/01/2020: 100,00", "TOTAIS DO PERÍODO (0 lançamentos) | 0,00 | 0,00"}},
        {2, "01032024", "31032024",
         {"MOVIMENTO DO CAIXA - SOMENTE CRÉDITOS", "Período: 01/03/2024 a 31/03/2024",
          "Saldo acumulado do caixa até 31/03/2024: 1.399,50", "TOTAIS DO PERÍODO (1 lançamento) | 0,00 | 1.500,00"}},
        {3, "01012020", "31012020",
         {"MOVIMENTO DO CAIXA POR PLANO DE CONTAS", "Plano de contas: MANUTENÇÃO", "Período: 01/01/2020 a 31/01/2020",
          "TOTAIS DE MANUTENÇÃO NO PERÍODO (0 lançamentos) | 0,00 | 0,00"}},
    };
    for (const auto& c : cases) {
        ReportControl::clearRuns();
        Impecx& w = open(c.first, c.last);
        w.Combo1->setCurrentIndex(c.kind);
        click(&w, "SSCommand7");
        ASSERT_EQ(ReportControl::runs().size(), 1u);
        const QStringList page = ReportControl::runs()[0].pages.at(0);
        // contains() on a string list matches whole lines, so the wording, the singular
        // "lançamento" and the column separators must all agree.
        for (const QString& l : c.lines) EXPECT_TRUE(page.contains(l)) << l.toStdString() << "\n" << page.join('\n').toStdString();
        w.close();
    }
}

TEST_F(ImpecxTest, TheChartOfAccountsReportTakesTheCashBooksChoice)
{
    CAIXA& book = forms().show<CAIXA>();
    Impecx& w = open("01012024", "31122024");
    w.Combo1->setCurrentIndex(3);
    click(&w, "SSCommand7");
    // CAIXA is open but nothing is chosen in it, so the print is refused.
    EXPECT_EQ(dialogs().texts(), QStringList{"Selecione o plano de contas antes de imprimir"});
    // The refusal also closes the report window, so w must not be used after this point; the next
    // print opens it anew.
    EXPECT_FALSE(forms().isLoaded<Impecx>());
    EXPECT_TRUE(ReportControl::runs().empty());
    EXPECT_EQ(rows(kPeriodFile, "Rela2"), 0);

    book.Combo1->setEditText("aluguel");
    Impecx& again = open("01012024", "31122024");
    again.Combo1->setCurrentIndex(3);
    click(&again, "SSCommand7");
    ASSERT_EQ(ReportControl::runs().size(), 1u);
    EXPECT_EQ(ReportControl::runs()[0].reportFile, "PLA.rpt");
    // The chart entry is matched without regard to case, and the "Estorno" entry belongs here too.
    // 0000001 is outside 2024 and 0000003 is under LUZ.
    EXPECT_EQ(printed("CODIGO"), (QStringList{"0000002", "0000004", "0000005"}));
    // L carries the text as typed in the cash book, not the "ALUGUEL" stored with the entries.
    EXPECT_EQ(printed("L"), (QStringList{"aluguel", "aluguel", "aluguel"}));
}

TEST_F(ImpecxTest, TotalsInTheMillionsPrintWholeInBothReports)
{
    // One credit and one debit, both in May 2024 under ALUGUEL, so each column's total in the
    // period equals its single amount.
    exec(kFile, "INSERT INTO Cada (codigo, A1, A2, A5, PLANO) VALUES "
                "('0000006', '05/05/2024', ?, '1.234.567,89', 'ALUGUEL'), "
                "('0000007', '06/05/2024', ?, '2.469.135,78', 'ALUGUEL')",
         {kCredit, kDebit});
    CAIXA& book = forms().show<CAIXA>();
    book.Combo1->setEditText("ALUGUEL");
    for (int kind : {0, 3}) {   // "COMPLETO" (R5) and "POR PLANO DE CONTAS" (PLA)
        ReportControl::clearRuns();
        Impecx& w = open("01052024", "31052024");
        w.Combo1->setCurrentIndex(kind);
        click(&w, "SSCommand7");
        ASSERT_EQ(ReportControl::runs().size(), 1u);
        QString page;
        for (const QStringList& p : ReportControl::runs()[0].pages) page += p.join('\n');
        // U+2026 is the ellipsis character, which would mark a text shortened to fit its column.
        EXPECT_FALSE(page.contains(QChar(0x2026))) << page.toStdString();   // nothing cut short
        EXPECT_TRUE(page.contains("1.234.567,89") && page.contains("2.469.135,78")) << page.toStdString();
        w.close();
    }
}

TEST_F(ImpecxTest, AFailingPrintIsAPrintingFailure)
{
    // A missing template, and a scratch file that is no database: both are printing failures,
    // the second naming its file.
    struct Case { const char* file; QString says; };
    const Case cases[] = {
        {"R5.rpt", QString::fromUtf8("Operação não realizada. Verifique a impressora.")},
        {"Rela2.Mdb", QString::fromUtf8("Operação não realizada. Verifique a impressora.\nO arquivo Rela2.Mdb está danificado.")},
    };
    for (const Case& c : cases) {
        QFile broken(file(c.file));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray(4096, 'x'));
        broken.close();
        Impecx& w = open("01032024", "31032024");
        // Messages from opening the window are dropped, so the count below covers the print alone.
        dialogs().clear();
        click(&w, "SSCommand7");
        ASSERT_EQ(dialogs().texts().size(), 1) << c.file;
        // Just the start is compared, since the text may go on after the part expected here.
        EXPECT_TRUE(dialogs().texts()[0].startsWith(c.says)) << dialogs().texts()[0].toStdString();
        w.close();
        settle();
        // Removed so that the next case meets its own broken file and not this one as well.
        QFile::remove(file(c.file));
    }
}

TEST_F(ImpecxTest, SelecionaChoosesTheProgramsPrinterForThePrintsThatFollow)
{
    Impecx& w = open("01032024", "31032024");
    // The answer is set before the click because the click itself brings up the printer choice.
    dialogs().answerPrinterName(QStringLiteral("Laser do caixa"));
    click(&w, "SSCommand1");
    EXPECT_EQ(platform::report::chosenPrinter(), QStringLiteral("Laser do caixa"));
    dialogs().answerPrinterName(std::nullopt);   // cancelled: the earlier choice stays
    click(&w, "SSCommand1");
    EXPECT_EQ(platform::report::chosenPrinter(), QStringLiteral("Laser do caixa"));
    // The chosen printer is held outside the window and would carry over into later tests, so it
    // is put back to none.
    platform::report::setChosenPrinter(QString());
}
