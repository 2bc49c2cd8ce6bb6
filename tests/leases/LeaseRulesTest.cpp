// The lease rules without windows: the installment schedule and its texts, the checks of the
// terms, amounts, due dates and the receipt's total.
#include "WindowTest.h"

#include "finance/accounts/AccountRules.h"
#include "leases/LeaseRules.h"
#include "platform/BrDate.h"

using namespace leases;
using platform::db::Row;

namespace {

// The base is a full set of terms that checkTerms accepts, and the case's values are laid over it,
// so a case names just what it is about and an empty text blanks a field. Changing a base value
// shifts the cases that rely on it.
Row terms(std::map<QString, QString> values)
{
    Row r;
    const std::map<QString, QString> base{{"A1", "0007"}, {"A2", "15/03/2020"}, {"A3", "14/03/2021"}, {"A5", "BOLETO"},
                                          {"A6", "Maria Souza"}, {"A9", "10"}, {"A10", "12"}, {"A13", "APARTAMENTO"},
                                          {"V1", "1.000,00"}, {"V3", "950,00"}, {"V4", "12"}, {"V5", "0"},
                                          {"V6", "0"}, {"V7", "0"}, {"V9", "0"}, {"V11", "15"}};
    for (const auto& [k, v] : base) r.set(k, v);
    for (const auto& [k, v] : values) r.set(k, v);
    return r;
}

// Takes one column in row order, so comparing it with an expected list checks the number of rows
// and their order along with the texts.
QStringList column(const platform::db::Rows& rows, const char* name)
{
    QStringList out;
    for (const Row& r : rows) out << r.text(name);
    return out;
}

} // namespace

TEST(LeaseRules, DueDateTextsOfTheSchedule)
{
    struct Case {
        const char* what;
        std::map<QString, QString> values;
        QStringList due;   // the first due dates
    };
    // The start date gives just the month and year of the first installment; the day is A9, even
    // when it falls before the start: 20/12/2024 with day 5 gives 5/12/2024. The month's last day
    // is worked out from A9 afresh for each installment, so day 31 gives 28/2 and then 31/3 again,
    // not 28/3.
    const Case cases[] = {
        {"March start, the months after the first without a leading zero, January with one",
         {{"A2", "15/03/2020"}, {"A9", "10"}, {"V4", "12"}},
         {"10/03/2020", "10/4/2020", "10/5/2020", "10/6/2020", "10/7/2020", "10/8/2020", "10/9/2020", "10/10/2020",
          "10/11/2020", "10/12/2020", "10/01/2021", "10/2/2021"}},
        {"December start: the second installment in January of the next year",
         {{"A2", "20/12/2024"}, {"A9", "5"}, {"V4", "3"}},
         {"5/12/2024", "5/01/2025", "5/2/2025"}},
        {"due day 31 falls on the month's last day",
         {{"A2", "01/01/2021"}, {"A9", "31"}, {"V4", "4"}},
         {"31/01/2021", "28/2/2021", "31/3/2021", "30/4/2021"}},
        {"a leap February", {{"A2", "10/01/2024"}, {"A9", "30"}, {"V4", "2"}}, {"30/01/2024", "29/2/2024"}},
        {"the day as typed", {{"A2", "02/03/2020"}, {"A9", "05"}, {"V4", "2"}}, {"05/03/2020", "05/4/2020"}},
        {"N = 1: one installment in the start month", {{"A2", "28/06/2023"}, {"V4", "1"}}, {"10/06/2023"}},
    };
    for (const Case& c : cases) {
        const auto rows = schedule(terms(c.values));
        // The whole column is compared, so due must list all V4 dates of its case.
        EXPECT_EQ(column(rows, "VC"), c.due) << c.what;
        QStringList pars;
        for (int i = 1; i <= c.due.size(); ++i) pars << QString("%1/%2").arg(i).arg(c.due.size());
        EXPECT_EQ(column(rows, "PAR"), pars) << c.what;
    }
}

TEST(LeaseRules, InstallmentAmountsCarryTheIptuAndTheInsuranceOfTheFirstInstallments)
{
    struct Case {
        const char* what;
        std::map<QString, QString> values;
        QStringList amounts;
    };
    // An amount is V1 plus V5 while the position is within V6, plus V7 while it is within V9:
    // 1.000,00 with 10,00 on one and 25,05 on two gives 1035,05, 1025,05 and 1000. The text has no
    // thousands point and drops trailing zeros. In the last case 1000,004 + 80,004 = 1080,008
    // becomes 1080,01; rounding each part first would give 1080.
    const Case cases[] = {
        {"IPTU on 3 of 5, no insurance", {{"V4", "5"}, {"V5", "80,50"}, {"V6", "3"}, {"V7", "45"}, {"V9", "0"}},
         {"1080,5", "1080,5", "1080,5", "1000", "1000"}},
        {"IPTU counted beyond N goes into every one", {{"V4", "3"}, {"V5", "100"}, {"V6", "12"}},
         {"1100", "1100", "1100"}},
        {"insurance on 2, IPTU on 1", {{"V4", "3"}, {"V5", "10,00"}, {"V6", "1"}, {"V7", "25,05"}, {"V9", "2"}},
         {"1035,05", "1025,05", "1000"}},
        {"empty counts carry nothing", {{"V4", "2"}, {"V5", "10"}, {"V6", ""}, {"V7", "10"}, {"V9", ""}},
         {"1000", "1000"}},
        {"a gross rent with cents", {{"V1", "1.250,50"}, {"V4", "1"}}, {"1250,5"}},
        // Parts of more than two decimals are added exactly and the sum rounded once.
        {"parts added before rounding", {{"V1", "1000,004"}, {"V4", "2"}, {"V5", "80,004"}, {"V6", "1"}},
         {"1080,01", "1000"}},
    };
    for (const Case& c : cases) EXPECT_EQ(column(schedule(terms(c.values)), "v1"), c.amounts) << c.what;
}

TEST(LeaseRules, EveryInstallmentRepeatsTheTermsAndItsReceivableMirrorsIt)
{
    auto t = terms({{"A4", ""}, {"A7", "123.456.789-09"}, {"A8", "RESIDENCIAL"}, {"A11", "José Dono"},
                    {"A12", "987"}, {"F1", "Fiador Um"}, {"V2", "50,00"}, {"V10", "800,00"}, {"V12", "100,00"},
                    {"V13", "3,50"}, {"V4", "2"}});
    const auto rows = schedule(t);
    ASSERT_EQ(rows.size(), 2u);
    const Row& r = rows[1];
    // These terms are copied as typed, "50,00" staying "50,00", unlike v1, which the schedule
    // computes. F1 arrives under x1. DP and VP start empty because nothing is paid yet.
    const std::pair<const char*, const char*> expected[] = {
        {"A1", "0007"}, {"A2", "15/03/2020"}, {"A3", "14/03/2021"}, {"A5", "BOLETO"}, {"A6", "Maria Souza"},
        {"A7", "123.456.789-09"}, {"A8", "RESIDENCIAL"}, {"A9", "10"}, {"A10", "12"}, {"A11", "José Dono"},
        {"A12", "987"}, {"A13", "APARTAMENTO"}, {"x1", "Fiador Um"}, {"TP", "LOCA"}, {"PAR", "2/2"}, {"DP", ""},
        {"VP", ""}, {"v2", "50,00"}, {"v3", "950,00"}, {"v4", "2"}, {"v10", "800,00"}, {"v11", "15"},
        {"v12", "100,00"}, {"v13", "3,50"}, {"vl1", "0"}, {"vl15", "0"}};
    for (const auto& [c, v] : expected) EXPECT_EQ(r.text(c), v) << c;
    EXPECT_TRUE(r.isNull("v8"));
    EXPECT_FALSE(r.has("conta"));   // drawn when the row is written

    // D3, D4 and D5 come from the installment's VC, PAR and v3, so the receivable is for the net
    // 950,00 and not the 1.000,00 of V1. D2 is the date passed in, fixed here so that the result
    // does not depend on the day of the run.
    const Row rec = receivableOf(r, QDate(2020, 3, 16));
    const std::pair<const char*, const char*> receivable[] = {
        {"D1", "Receber"}, {"D2", "16/03/2020"}, {"D3", "10/4/2020"}, {"D4", "2/2"}, {"D5", "950,00"},
        {"D6", "Locação - Ref.: 0007 - APARTAMENTO"}, {"D7", "BOLETO"}, {"D8", "Locação"}, {"D9", "Maria Souza"},
        {"D10", "0007"}, {"NOME", ""}, {"GRUPO", ""}, {"BX", "A"}};
    for (const auto& [c, v] : receivable) EXPECT_EQ(rec.text(c), v) << c;
    EXPECT_FALSE(rec.has("PG"));
}

TEST(LeaseRules, ChecksOfTheTermsInTheirOrder)
{
    const QDate today(2025, 3, 7);
    struct Case {
        std::map<QString, QString> values;
        QString message;
        QString field;
    };
    // Where a case breaks two terms, the message expected is that of the one checked first, which
    // fixes the order: due day, tenant, transfer day, term, billing form, installments. The due
    // day must lie in 1 to 31, a blank tenant counts as none and "000" as zero.
    const Case cases[] = {
        {{{"A9", ""}, {"A6", ""}}, kNoDueDay, "A9"},
        {{{"A9", "0"}}, kNoDueDay, "A9"},
        {{{"A9", "32"}}, kNoDueDay, "A9"},
        {{{"A6", " "}, {"V11", ""}}, kNoTenant, ""},
        {{{"V11", ""}, {"A10", ""}}, kNoTransferDay, "V11"},
        {{{"A10", ""}, {"A5", ""}}, kNoTerm, ""},
        {{{"A5", ""}, {"V4", "0"}}, kNoBillingForm, "A5"},
        {{{"V4", "000"}}, kNoInstallments, "V4"},
        {{{"V4", ""}}, kNoInstallments, "V4"},
    };
    for (const Case& c : cases) {
        // checkTerms can write into the row it checks, so it gets a named one, new for each case.
        Row t = terms(c.values);
        const auto refusal = checkTerms(t, today);
        ASSERT_TRUE(refusal.has_value()) << c.message.toStdString();
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->field, c.field);
    }

    // The fault: a start or end date that was no date silently became today's, an end before
    // the lease's start included. An empty start is still today's; anything else is refused.
    const QString wrongStart = "INÍCIO LOCAÇÃO: Data inválida. Digite a data como dd/mm/aaaa.";
    const QString wrongEnd = "FIM LOCAÇÃO: Data inválida. Digite a data como dd/mm/aaaa.";
    const QString early = "FIM LOCAÇÃO: A data final não pode ser anterior à data inicial.";
    // The first case also leaves the term empty, so a bad start date must be reported before a
    // missing term. The third needs a comparison of dates, not of texts: as text, "18/12/2026"
    // sorts after "01/01/2027".
    const Case dates[] = {
        {{{"A2", "31/02/2024"}, {"A10", ""}}, wrongStart, "A2"},
        {{{"A3", "31/02/2027"}}, wrongEnd, "A3"},
        {{{"A2", "01/01/2027"}, {"A3", "18/12/2026"}}, early, "A3"},
        {{{"A2", ""}, {"A3", "01/03/2025"}}, early, "A3"},   // the empty start is today, after the end
    };
    for (const Case& c : dates) {
        Row t = terms(c.values);
        const auto refusal = checkTerms(t, today);
        ASSERT_TRUE(refusal.has_value()) << c.message.toStdString();
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->field, c.field);
    }
    Row t = terms({{"A2", ""}, {"A10", ""}, {"A3", ""}});
    EXPECT_EQ(checkTerms(t, today)->message, kNoTerm);
    // The start date is filled in even though the terms are then refused, so a caller finds
    // today's date in the row after a refusal.
    EXPECT_EQ(t.text("A2"), "07/03/2025");
    EXPECT_EQ(t.text("A3"), "") << "an end date nobody typed stays empty";
    EXPECT_EQ(checkEndDate("01/01/2027", "")->message, wrongEnd) << "the end date's own command takes no empty one";

    // The base ends on 14/03/2021, years before today, and still passes: an end date in the past
    // is no fault.
    Row good = terms({});
    EXPECT_FALSE(checkTerms(good, today).has_value());
    EXPECT_EQ(good.text("A2"), "15/03/2020");
}

TEST(LeaseRules, TextsAmountsAndDates)
{
    // A number of fewer than four digits is padded once its blanks are dropped. An empty code
    // stays empty instead of becoming 0000, and one with a letter comes back as it is.
    const std::pair<const char*, const char*> codes[] = {
        {"5", "0005"}, {"12", "0012"}, {"0012", "0012"}, {"12345", "12345"}, {"", ""}, {" 7 ", "0007"}, {"A1", "A1"}};
    for (const auto& [in, out] : codes) EXPECT_EQ(referenceCode(in), out) << in;

    // The window's derived values: an empty text counts as 0, a text that is no number gives none.
    const std::tuple<const char*, const char*, std::optional<QString>> revenue[] = {
        {"1.000,00", "10", "100,00"}, {"950,00", "12,5", "118,75"}, {"333,33", "10", "33,33"},
        {"333,35", "10", "33,34"}, {"1.000,00", "0,1255", "1,26"},   // half away from zero; four-decimal rate
        {"1.000,00", "", "0,00"}, {"", "10", "0,00"}, {"abc", "10", std::nullopt}};
    for (const auto& [net, pct, out] : revenue) EXPECT_EQ(adminRevenue(net, pct), out) << net << " " << pct;
    // Both functions are the same subtraction, so one table serves them: 1.300,00 - 50 = 1250. A
    // result below zero keeps its sign.
    const std::tuple<const char*, const char*, std::optional<QString>> differences[] = {
        {"1.300,00", "50", "1250"}, {"1250", "125,00", "1125"}, {"1500", "1500", "0"}, {"", "", "0"},
        {"", "100,5", "-100,5"}, {"1.250,50", "x", std::nullopt}};
    for (const auto& [a, b, out] : differences) {
        EXPECT_EQ(netRent(a, b), out) << a << " - " << b;
        EXPECT_EQ(transferOf(a, b), out) << a << " - " << b;
    }

    const std::tuple<const char*, const char*, const char*, const char*> totals[] = {
        {"1.000,00", "10,00", "50,00", "960"}, {"1.000,00", "0,00", "0,00", "1000"}, {"100", "0,5", "", "100,5"},
        {"", "", "10", "-10"}};
    for (const auto& [v, fine, reserve, out] : totals) EXPECT_EQ(receiptTotal(v, fine, reserve), out) << v;

    const QDate today(2025, 3, 10);
    // Days run from the due date to today, negative while it is still ahead. A day past the
    // month's end falls on its last day, so 31/2/2025 counts from 28/2 and gives 10 like the first
    // row. Month 13 or a two-digit year gives no value, which differs from 0, due today.
    const std::pair<const char*, std::optional<int>> overdue[] = {
        {"28/2/2025", 10}, {"10/03/2025", 0}, {"13/3/2025", -3}, {"31/2/2025", 10}, {"1/3/2025", 9},
        {"", std::nullopt}, {"10/13/2025", std::nullopt}, {"3/10/25", std::nullopt}};
    for (const auto& [vc, days] : overdue) EXPECT_EQ(finance::accounts::daysOverdue(vc, today), days) << vc;
}
