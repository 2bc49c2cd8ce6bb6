// The settled-accounts rules on plain rows: the search with its period fields and orders, the
// selection of the deletion by period, the reversal's checks and the report rows.
#include "finance/settled/AccountReports.h"
#include "finance/settled/SettledRules.h"

#include <gtest/gtest.h>

using namespace finance::settled;
using platform::db::Row;
using platform::db::Rows;
using platform::db::Value;

namespace {

const QStringList kColumns{"CODIGO", "D1", "BX", "D2", "D3", "D4", "D5", "D7", "D8", "D9", "PG", "VP", "DVP", "NOME"};

Row account(const std::vector<Value>& values) { return Row(kColumns, values); }

const Value null = std::nullopt;

// The account table in code order.
Rows accounts()
{
    return {
        //       CODIGO    D1         BX   D2            D3            D4      D5          D7        D8         D9       PG            VP          DVP   NOME
        account({"000001", "Pagar", "F", "01/02/2025", "10/03/2025", "NF 9", "1.000,00", "Boleto", "Luz", "beto", "09/03/2025", "1.000,00", "77", null}),
        account({"000002", "Pagar", "F", "20/02/2025", "5/3/2025", "NF 10", "200,5", "Cheque", "Água", "Ágata", "12/03/2025", "210,00", "78", "X"}),
        account({"000003", "Pagar", "A", "01/02/2025", "15/03/2025", "NF 11", "50", "Boleto", "Luz", "Carlos", null, null, null, null}),
        account({"000004", "Receber", "F", "01/03/2025", "31/03/2025", "1/12", "1.800,00", "Depósito", "Aluguel", "Ana", "01/04/2025", "1.800,00", "5", null}),
        account({"000005", "pagar", "F", "01/03/2025", "12/03/2025", "x", "10,00", "", "Luz", "Zé", "12/03/2025", "10,00", "", null}),
        account({"000006", "Pagar", "F", "01/03/2025", "1/3/2025", "NF 12", "abc", "Boleto", "Luz", "Dora", null, "", "", null}),
        account({"000007", "Pagar", "F", "01/03/2025", "99/99/2025", "NF 13", "5,00", "Boleto", "Luz", "Eva", "02/03/2025", "5,00", "", null}),
        account({"000008", "Pagar", "F", null, "31/03/2025", "NF 14", "300,00", "Cheque", "Luz", "Ágata", "31/03/2025", "300,00", "", null}),
        account({"000009", "Pagar", "F", null, "31/4/2025", "NF 15", "1,00", "Cheque", "Luz", "Ivo", "30/04/2025", "1,00", "", null}),
    };
}

QStringList settledCodes(const Rows& rows)
{
    QStringList out;
    for (const Row& r : rows) out << r.text("CODIGO");
    return out;
}

const Period kMarch{QDate(2025, 3, 1), QDate(2025, 3, 31)};

} // namespace

TEST(SettledSearch, ListsTheSettledAccountsOfOneSideInThePeriodInTheChosenOrder)
{
    struct Case {
        const char* name;
        SettledQuery query;
        QStringList codes;
        const char* values;   // the totals as the window shows them
        const char* paid;
    };
    const Case cases[] = {
        // Both ends of the period belong to it; open accounts, the other side, a side written in
        // small letters and a due date that is no date are never listed; a value that is no
        // amount and an empty amount paid add nothing.
        {"due dates by day", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::DueDate},
         {"000006", "000002", "000001", "000008"}, "1.500,50", "1.510,00"},
        {"received", {AccountKind::Received, kMarch, PeriodField::Due, finance::settled::SearchOrder::DueDate}, {"000004"}, "1.800,00", "1.800,00"},
        {"start after end", {AccountKind::Paid, {kMarch.last, kMarch.first}, PeriodField::Due, finance::settled::SearchOrder::DueDate}, {}, "0,00", "0,00"},
        {"one day", {AccountKind::Paid, {QDate(2025, 3, 5), QDate(2025, 3, 5)}, PeriodField::Due, finance::settled::SearchOrder::DueDate},
         {"000002"}, "200,50", "210,00"},
        // A due day its month lacks is the month's last day.
        {"clamped day", {AccountKind::Paid, {QDate(2025, 4, 30), QDate(2025, 4, 30)}, PeriodField::Due, finance::settled::SearchOrder::DueDate},
         {"000009"}, "1,00", "1,00"},
        // The issue date: an account without one is passed over.
        {"issue dates", {AccountKind::Paid, {QDate(2025, 2, 1), QDate(2025, 2, 28)}, PeriodField::Issue, finance::settled::SearchOrder::DueDate},
         {"000002", "000001"}, "1.200,50", "1.210,00"},
        // The operation date: the due date does not count, nor does an account without one.
        {"operation dates", {AccountKind::Paid, {QDate(2025, 3, 1), QDate(2025, 3, 10)}, PeriodField::Operation, finance::settled::SearchOrder::DueDate},
         {"000007", "000001"}, "1.005,00", "1.005,00"},
        {"values by amount", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::Amount},
         {"000006", "000002", "000008", "000001"}, "1.500,50", "1.510,00"},
        {"clients in Portuguese order", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::Client},
         {"000002", "000008", "000001", "000006"}, "1.500,50", "1.510,00"},
        {"documents", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::Document},
         {"000002", "000006", "000008", "000001"}, "1.500,50", "1.510,00"},
        {"types", {AccountKind::Paid, kMarch, PeriodField::Due, finance::settled::SearchOrder::Type},
         {"000001", "000006", "000002", "000008"}, "1.500,50", "1.510,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettledList list = settledAccounts(accounts(), c.query);
        EXPECT_EQ(settledCodes(list.accounts), c.codes);
        EXPECT_EQ(platform::formatMoney(list.values.sum), c.values);
        EXPECT_EQ(platform::formatMoney(list.paid.sum), c.paid);
    }
}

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

TEST(DeletionByPeriod, TakesTheKindsAccountsWhoseDueDateLiesInThePeriod)
{
    const Rows all = accounts();
    const auto taken = [&](AccountKind kind, const Period& p) {
        QStringList out;
        for (const Row& a : all)
            if (deletedByPeriod(a, kind, p)) out << a.text("CODIGO");
        return out;
    };
    // Tested on the due date even for the settled kinds (000001 was paid on the ninth).
    EXPECT_EQ(taken(AccountKind::Paid, {QDate(2025, 3, 10), QDate(2025, 3, 31)}), (QStringList{"000001", "000008"}));
    EXPECT_EQ(taken(AccountKind::Paid, kMarch), (QStringList{"000001", "000002", "000006", "000008"}));
    EXPECT_EQ(taken(AccountKind::ToPay, kMarch), QStringList{"000003"});
    EXPECT_EQ(taken(AccountKind::Received, kMarch), QStringList{"000004"});
    EXPECT_EQ(taken(AccountKind::ToReceive, kMarch), QStringList{});
    EXPECT_EQ(taken(AccountKind::Paid, {kMarch.last, kMarch.first}), QStringList{});
    EXPECT_EQ(deletionQuestion(AccountKind::ToReceive),
              "Deseja apagar todas as contas a receber, dentro do período selecionado?");
    EXPECT_EQ(deletionKindItems(), (QStringList{"CONTAS PAGAS", "CONTAS A PAGAR", "CONTAS RECEBIDAS", "CONTAS A RECEBER"}));
}

TEST(Reversal, ReopensOnlyASettledAccountWithAReadableAmount)
{
    const Rows all = accounts();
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
    auto rows = reportRows(accounts(), {*v, period, {}});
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
    EXPECT_EQ(column(rows[1], "EMPRESA"), null);

    // Open, by chart-of-accounts entry in the operation order: PG only, and only accounts that
    // carry an operation date; the entry is compared exactly.
    v = chartVariant("RELATÓRIO DE CONTAS A PAGAR POR PLANO DE CONTAS", ReportOrder::Operation);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->templateFile, "R102.rpt");
    Rows all = accounts();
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
