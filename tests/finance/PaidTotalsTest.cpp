// Money the settlement computes is booked in cents, so the settled-accounts search, the printed
// report and the cash book give one paid total.
#include "AccountsTestUtil.h"

#include <QLabel>

#include "finance/accounts/BUSCON.h"
#include "finance/accounts/bxx.h"
#include "finance/cash/CAIXA.h"
#include "finance/settled/CONBX.h"
#include "finance/settled/IMPECON2.h"
#include "platform/report/ReportControl.h"

#include <QRadioButton>

using namespace accountstest;
using finance::BUSCON;
using finance::bxx;
using platform::report::ReportControl;

namespace {

class PaidTotalsTest : public AccountsTest {
protected:
    // Settles payable `code` through the open-accounts search and the settlement window, at
    // `rate` per cent a day, posting it to the cash book.
    void settleAt(const QString& code, const QString& rate)
    {
        bxx& w = settlementWindowOn(code, 0, day(-60));
        clear(&w, "G2");
        type(&w, "G2", rate);
        click(&w, "SSCommand4");   // the window's own rule leaves G2 by the click
        ASSERT_FALSE(forms().isLoaded("bxx")) << dialogs().texts().join('|').toStdString();
        forms().get<BUSCON>().close();
        settle();
    }
};

} // namespace

TEST_F(PaidTotalsTest, FourPaidPayablesGiveOneTotalInTheSearchTheReportAndTheCashBook)
{
    struct Payable { const char* code; int days; const char* value; const char* rate; const char* interest; const char* paid; };
    const Payable payables[] = {
        {"000001", 47, "2.345,67", "0,33", "363,81", "2709,48"},   // 363,813417
        {"000002", 17, "350,50", "0,2", "11,92", "362,42"},        // 11,917
        {"000003", 12, "123,45", "0,5", "7,41", "130,86"},         // 7,407
        {"000004", 47, "45,67", "0,033", "0,71", "46,38"},         // 0,708341...
    };
    for (const Payable& p : payables)
        account(p.code, {{"D1", "Pagar"}, {"D2", day(-60)}, {"D3", day(-p.days)}, {"D4", p.code}, {"D5", p.value},
                         {"D6", "Luz"}, {"D7", "BOLETO"}, {"D8", "Energia"}, {"BX", "A"}});
    for (const Payable& p : payables) {
        SCOPED_TRACE(p.code);
        settleAt(p.code, u(p.rate));
        EXPECT_EQ(stored(p.code, "G1"), QString::number(p.days));
        EXPECT_EQ(stored(p.code, "G3"), u(p.interest));
        EXPECT_EQ(stored(p.code, "VP"), u(p.paid));
    }
    const QString total = QStringLiteral("3.249,14");   // 2.709,48 + 362,42 + 130,86 + 46,38
    QStringList posted;
    for (const auto& e : cash()) posted << e.text("A5");
    EXPECT_EQ(posted, (QStringList{"2709,48", "362,42", "130,86", "46,38"}));

    // The settled-accounts search.
    auto& search = forms().show<finance::settled::CONBX>();
    settle();
    search.A2->setValue(digits(day(-60)));
    search.A3->setValue(digits(day()));
    clear(&search, "OPE");
    type(&search, "OPE", "PELO VENCIMENTO");
    focus(&search, "Grid1");
    EXPECT_EQ(text(&search, "D12"), total);
    EXPECT_EQ(text(&search, "D11"), "2.865,29");
    search.close();
    settle();

    // The report of the paid accounts by due date, as rendered.
    ReportControl::clearRuns();
    auto& report = forms().get<finance::settled::IMPECON2>();
    report.setTitle(u("RELATÓRIO DE CONTAS PAGAS"));
    forms().displayModal(&report, {});
    settle();
    report.A2->setValue(digits(day(-60)));
    report.A3->setValue(digits(day()));
    report.findChild<QRadioButton*>("T1")->setChecked(true);
    click(&report, "SSCommand7");
    ASSERT_EQ(ReportControl::runs().size(), 1u) << dialogs().texts().join('|').toStdString();
    QString totalLine;
    for (const QStringList& page : ReportControl::runs()[0].pages)
        for (const QString& line : page)
            if (line.startsWith(u("TOTAL DO PERÍODO"))) totalLine = line;
    EXPECT_EQ(totalLine, u("TOTAL DO PERÍODO: 4 contas | 2.865,29 | ") + total);
    report.close();
    settle();

    // The cash book's debits of the day.
    auto& book = forms().show<finance::cash::CAIXA>();
    settle();
    EXPECT_EQ(book.A7->text(), total);
}

TEST_F(PaidTotalsTest, DaysOverdueCountToTheOperationDateAndTheInterestFollows)
{
    // Due twelve days ago, really paid five days ago: seven days of interest.
    account("000001", {{"D1", "Pagar"}, {"D3", day(-12)}, {"D4", "NF-1"}, {"D5", "1.000,00"}, {"D6", "Luz"},
                       {"BX", "A"}});
    BUSCON& search = forms().show<BUSCON>();
    settle();
    search.A26->setCurrentIndex(0);
    search.A2->setValue(digits(day(-30)));
    click(&search, "Command1");
    type(&search, "Text1", "1");
    click(&search, "Command2");
    bxx& w = forms().get<bxx>();
    EXPECT_EQ(text(&w, "G1"), "12");   // to today, the operation date it starts with
    clear(&w, "G2");
    type(&w, "G2", "1");
    QTest::mouseClick(w.findChild<QWidget*>("D9"), Qt::LeftButton);   // left by a click
    settle();
    EXPECT_EQ(text(&w, "G3"), "120");
    clear(&w, "PG");
    type(&w, "PG", digits(day(-5)));
    EXPECT_EQ(text(&w, "G1"), "7");
    EXPECT_EQ(text(&w, "G3"), "70");
    EXPECT_EQ(text(&w, "VP"), "1070");
    click(&w, "SSCommand4");
    EXPECT_EQ(stored("000001", "PG"), day(-5));
    EXPECT_EQ(stored("000001", "G1"), "7");
    EXPECT_EQ(stored("000001", "G3"), "70");
    EXPECT_EQ(stored("000001", "VP"), "1070");
    EXPECT_EQ(cash().at(0).text("A5"), "1070");
}
