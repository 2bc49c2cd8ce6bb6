// The settled-accounts rules on plain rows: the search's items and amounts, the reversal's
// checks and the report rows.
#include "finance/settled/AccountReports.h"
#include "finance/settled/SettledRules.h"
#include "SettledFixture.h"

#include <gtest/gtest.h>

using namespace finance::settled;
using namespace settledtest;
using platform::db::Row;
using platform::db::Rows;
using platform::db::Value;

namespace {


} // namespace

TEST(SettledSearch, NamesItsItemsAndShowsItsAmounts)
{
    EXPECT_EQ(periodFieldOf("PELA OPERAÇÃO (PAG./REC.)"), PeriodField::Operation);
    EXPECT_EQ(periodFieldOf("PELA OPERACAO"), std::nullopt);
    EXPECT_EQ(periodFieldOf(""), std::nullopt);
    EXPECT_EQ(finance::settled::searchOrderOf("HISTÓRICO"), finance::settled::SearchOrder::History);
    EXPECT_EQ(finance::settled::searchOrderOf("Valor"), std::nullopt);

    // Below one real no zero before the comma; an empty amount paid an empty cell; no amount as stored.
    const std::pair<QString, QString> amounts[] = {{"200,5", "200,50"}, {"1234,5", "1.234,50"}, {"0,5", ",50"},
                                                   {"", ""}, {"abc", "abc"}};
    for (const auto& [stored, shown] : amounts) EXPECT_EQ(finance::settled::settledAmount(stored), shown) << stored.toStdString();
}

TEST(Reversal, ReopensOnlyASettledAccountWithAReadableAmount)
{
    const Rows all = settledFixture();
    EXPECT_EQ(checkReversal(all[0], "1.050,00"), ReversalCheck::Ok);
    EXPECT_EQ(checkReversal(all[2], "50,00"), ReversalCheck::NotSettled);
    EXPECT_EQ(checkReversal(all[0], ""), ReversalCheck::NoAmount);
    EXPECT_EQ(checkReversal(all[0], "mil"), ReversalCheck::NoAmount);
    const Row r = reversedColumns("1.050,00");
    EXPECT_EQ(r.names(), (QStringList{"BX", "VP", "D5", "DVP"}));
    EXPECT_EQ(r.text("BX"), "A");
    EXPECT_EQ(r.text("VP"), "0");
    EXPECT_EQ(r.text("D5"), "1.050,00");
    EXPECT_EQ(r.text("DVP"), "0");
}

TEST(Reversal, InterestIsAPercentageOfTheValue)
{
    struct Case {
        const char *value, *rate, *interest, *paid;
    };
    const Case cases[] = {
        {"1.000,00", "2", "20,00", "1.020,00"},
        {"1.000,00", "0,00", "0,00", "1.000,00"},
        {"33,3333", "1,5", "0,50", "33,83"},      // four decimals in, shown rounded to cents
        {"1.000,00", "x", "0", "1.000,00"},       // no rate: no interest
        {"", "2", "0", "0"},                       // no value: neither
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value + std::string(" ") + c.rate);
        const ValueInterest r = interestOnValue(c.value, c.rate);
        EXPECT_EQ(r.interest, c.interest);
        EXPECT_EQ(r.paid, c.paid);
    }
}

TEST(AccountReportRows, CopyTheAccountsWithTheReportsOwnColumns)
{
    const auto column = [](const Rela3Row& row, const char* name) -> Value {
        for (const auto& [c, v] : row)
            if (c == name) return v;
        return QStringLiteral("<none>");
    };
    const Period period{QDate(2025, 3, 5), QDate(2025, 3, 31)};

    // Settled, operation order day by day: D2 holds the operation date; PG, VP, DVP copied.
    auto v = periodVariant("RELATÓRIO DE CONTAS PAGAS", ReportOrder::OperationByDay);
    ASSERT_TRUE(v);
    auto rows = reportRows(settledFixture(), {*v, period, {}});
    // Paid on the 12th, 9th and 31st, read in due-date order (the 5th, 10th, 31st).
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(column(rows[0], "D4"), "NF 10");
    EXPECT_EQ(column(rows[0], "D2"), "12/03/2025");
    EXPECT_EQ(column(rows[0], "PG"), "12/03/2025");
    EXPECT_EQ(column(rows[0], "VP"), "210,00");
    EXPECT_EQ(column(rows[0], "DVP"), "78");
    EXPECT_EQ(column(rows[0], "EMPRESA"), "X");
    EXPECT_EQ(column(rows[0], "RELA"), "RELATÓRIO DE CONTAS PAGAS - OPERAÇÃO.");
    EXPECT_EQ(column(rows[0], "DI"), "5/03/2025");
    EXPECT_EQ(column(rows[0], "DF"), "31/03/2025");
    EXPECT_EQ(column(rows[0], "TIPO"), "<none>");
    EXPECT_EQ(column(rows[1], "D4"), "NF 9");
    EXPECT_EQ(column(rows[1], "EMPRESA"), std::nullopt);

    // Open, by chart-of-accounts entry in the operation order: PG only, and only accounts that
    // carry an operation date; the entry is compared exactly.
    v = chartVariant("RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", ReportOrder::Operation);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->templateFile, "R102.rpt");
    Rows all = settledFixture();
    all[2].set("PG", QStringLiteral("20/03/2025"));   // a reversed account keeps its operation date
    rows = reportRows(all, {*v, period, "Luz"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(column(rows[0], "D4"), "NF 11");
    EXPECT_EQ(column(rows[0], "PG"), "20/03/2025");
    EXPECT_EQ(column(rows[0], "VP"), "<none>");
    EXPECT_EQ(column(rows[0], "TIPO"), "PLANO DE CONTAS: Luz");
    EXPECT_TRUE(reportRows(all, {*v, period, "luz"}).empty());
    EXPECT_TRUE(reportRows(all, {*v, period, "Luz "}).empty());

    // No variant for the open kinds in an operation order of the reports by period.
    EXPECT_FALSE(periodVariant("RELATÓRIO DE CONTAS A RECEBER", ReportOrder::Operation));
    EXPECT_FALSE(periodVariant("RELATÓRIO DE CONTAS A PAGAR", ReportOrder::OperationByDay));
    EXPECT_FALSE(periodVariant("RELATÓRIO DE CONTAS", ReportOrder::Due));
}
