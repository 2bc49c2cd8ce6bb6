// The arithmetic and text forms of the accounts, each with a table of cases.
#include "FinanceTestUtil.h"
#include "finance/accounts/AccountRules.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace finance::accounts;

namespace {
using financetest::u;
// Runs the account arithmetic and text helpers over tables of cases, calling them directly with no
// account file behind them. Each test pairs the text as stored or typed with the expected text,
// number or absence of a result, so a new rule is covered by adding a row. The tests share no
// state and can run in any order; the optional helper here only spells the absent result with a
// type the tables accept.
std::optional<QString> none() { return std::nullopt; }
} // namespace

TEST(AccountAmounts, ReadBothStoredFormsAndWriteThePlainOne)
{
    // The dot groups thousands and the comma starts the decimals, so 1.234,56 is 12345600 units. A
    // fifth decimal is rounded: 1,23456 becomes 12346 units and is written back as 1,2346. Empty
    // text is no number, which differs from 0.
    struct Case { const char* in; std::optional<qint64> units; const char* plain; };   // ten-thousandths
    const Case cases[] = {
        {"1.234,56", 12345600, "1234,56"}, {"1234,5", 12345000, "1234,5"}, {"150", 1500000, "150"},
        {",50", 5000, "0,5"},               {"0,333", 3330, "0,333"},       {"1,23456", 12346, "1,2346"},
        {"-3,25", -32500, "-3,25"},         {"0", 0, "0"},                  {"", std::nullopt, ""},
        {"12a", std::nullopt, ""},          {"1,2,3", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // Wrapping the units in an optional gives both arms a common type, so an unreadable text
        // is compared as an absent value and not as zero.
        EXPECT_EQ(readAmount(u(c.in)), c.units ? std::optional(Units(*c.units)) : std::nullopt);
        // The plain column is a filler for unreadable rows, because there is no amount to write
        // back.
        if (c.units) {
            EXPECT_EQ(plainAmount(Units(*c.units)), u(c.plain));
        }
    }
}

TEST(AccountAmounts, ListCellsDropTheLeadingZeroAndTotalsKeepIt)
{
    // A cell is padded or cut to two decimals and grouped by thousands, so 1234,5 shows as
    // 1.234,50. Text that is no number is shown as it stands.
    struct Case { const char* stored; const char* cell; };
    const Case cases[] = {{"0,50", ",50"},         {"1.000,00", "1.000,00"}, {"1234,5", "1.234,50"},
                          {"34,5", "34,50"},       {"150", "150,00"},        {"33,3333", "33,33"},
                          {"abc", "abc"},          {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(listAmount(u(c.stored)), u(c.cell)) << c.stored;

    EXPECT_EQ(totalText(*readAmount("0,50")), "0,50");
    // The sum is made on units, not on text: 10000000 + 345000 = 10345000, shown as 1.034,50.
    EXPECT_EQ(totalText(*readAmount("1.000,00") + *readAmount("34,50")), "1.034,50");
    EXPECT_EQ(totalText(Units()), "0,00");
}

TEST(AccountInterest, RateTimesDaysOnTheBase)
{
    // The rate is a percentage per day: 10 days x 0,33% x 1000 = 33, and the last column adds that
    // to the base, giving 1033. Both results are expected in the plain form, without grouping or
    // padding.
    struct Case { const char* days; const char* rate; const char* base; const char* g3; const char* vp; };
    const Case cases[] = {
        {"10", "0,33", "1.000,00", "33", "1033"},
        {"10", "0,333", "1.000,00", "33,3", "1033,3"},
        {"10", "2", "500", "100", "600"},
        {"10", "0,00", "1.000,00", "0", "1000"},         // no rate: the amount in its plain form
        {"-3", "1", "1000", "-30", "970"},               // not yet due: the interest lowers the amount
        {"1", "0,333", "1.000,01", "3,33", "1003,34"},   // 3,330033: rounded to cents once
        {"47", "0,33", "2.345,67", "363,81", "2709,48"}, // 363,813417
        {"47", "0,033", "45,67", "0,71", "46,38"},       // a rate of four decimals: 0,708341...
        {"1", "0,5", "1,00", "0,01", "1,01"},            // half a cent: away from zero
        {"-1", "0,5", "1,00", "-0,01", "0,99"},
        {"7", "0,1", "33,3333", "0,23", "33,56"},        // an older sub-cent value counts as shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.days) + " x " + c.rate + " on " + c.base);
        const auto r = interestOn(u(c.days), u(c.rate), u(c.base));
        // An assertion that stops the test is needed here, since the lines below dereference the
        // result.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->g3, u(c.g3));
        EXPECT_EQ(r->vp, u(c.vp));
        // Leaving the rate field again works from the same base: the same result.
        const auto again = interestOn(u(c.days), u(c.rate), u(c.base));
        // The amount with interest must not be fed back as the base. Doing so in the first row
        // would charge 33 on 1000 and then 34,09 on 1033.
        EXPECT_EQ(again->vp, r->vp);
        // The settlement window's two formulas give the same figures.
        EXPECT_EQ(interestAmount(u(c.days), u(c.rate), u(c.base)), u(c.g3));
        // The sum starts from the interest already rounded to cents, so 33,3333 counts as 33,33
        // and 33,33 + 0,23 gives 33,56.
        EXPECT_EQ(amountWithInterest(u(c.base), u(c.g3)), u(c.vp));
    }
    // What cannot be read as a number changes nothing.
    EXPECT_FALSE(interestOn("", "2", "500"));
    // One unreadable input out of the three is enough to give no result, and here a blank counts
    // as unreadable.
    EXPECT_FALSE(interestOn("10", "x", "500"));
    EXPECT_FALSE(interestOn("10", "2", ""));
    // In the window's formulas an empty box counts as 0, and text that is no number gives none.
    EXPECT_EQ(interestAmount("", "2", "500"), "0");
    EXPECT_EQ(interestAmount("10", "", "500"), "0");
    EXPECT_EQ(interestAmount("10", "2", ""), "0");
    EXPECT_EQ(amountWithInterest("", "12,5"), "12,5");
    // No result is kept apart from "0", which is what a blank box gives.
    EXPECT_EQ(interestAmount("abc", "2", "500"), std::nullopt);
    EXPECT_EQ(amountWithInterest("1.000,00", "x"), std::nullopt);
}

TEST(AccountInterest, DaysLateCountFromTheDueDateToTheOperationDate)
{
    // The count is the operation date minus the due date, negative while the account is not yet
    // due. The result is text so that a missing or half-typed date can give an empty string,
    // distinct from "0".
    const struct { const char* due; const char* day; const char* days; } cases[] = {
        {"01/03/2025", "11/03/2025", "10"}, {"14/03/2025", "11/03/2025", "-3"}, {"11/3/2025", "11/03/2025", "0"},
        {"31/2/2025", "01/03/2025", "1"},   // a stored day its month lacks is the month's last day
        {"", "11/03/2025", ""},             // no due date: no days
        {"01/03/2025", "11/03", ""},         // an operation date still being typed
    };
    for (const auto& c : cases) EXPECT_EQ(daysLate(c.due, c.day), c.days) << c.due << " " << c.day;
}

TEST(AccountInterest, PaidAboveTheValueIsInterest)
{
    // The excess is written with two decimals, 1033 - 1000 giving 33,00. Paying exactly the value
    // gives no result, not 0,00, and a blank on either side gives none too.
    struct Case { const char* paid; const char* due; std::optional<QString> g3; };
    const Case cases[] = {{"1.200,00", "1.000,00", QString("200,00")},
                          {"1033", "1.000,00", QString("33,00")},
                          {"1000", "1.000,00", none()},
                          {"900,00", "1.000,00", none()},
                          {"", "1.000,00", none()},
                          {"1.200,00", "", none()}};
    for (const auto& c : cases) EXPECT_EQ(excessAsInterest(u(c.paid), u(c.due)), c.g3) << c.paid;
}

TEST(AccountSettlement, OnlyAReceivableSettledShortLeavesARemainder)
{
    // The remainder is due minus paid in the plain form: 1500 - 1033,3 = 466,7. The side must
    // match exactly, so "receber" leaves nothing, and a blank payment is not taken as a payment of
    // zero.
    struct Case { const char* op; const char* paid; const char* due; std::optional<QString> rest; };
    const Case cases[] = {{"Receber", "600,00", "1.000,00", QString("400")},
                          {"Receber", "100", "150", QString("50")},
                          {"Receber", "1033,3", "1500", QString("466,7")},
                          {"Receber", "1033,3333", "1500", QString("466,67")},   // older sub-cent: in cents
                          {"Receber", "1.000,00", "1000", none()},
                          {"Receber", "1200", "1000", none()},
                          {"Pagar", "600", "1000", none()},
                          {"receber", "600", "1000", none()},
                          {"Receber", "", "1000", none()}};
    for (const auto& c : cases) EXPECT_EQ(remainderOf(u(c.op), u(c.paid), u(c.due)), c.rest) << c.op << c.paid;
}

TEST(AccountDates, StoredDatesAreReadTheSharedWay)
{
    // Day and month are padded to two digits, and a day past the month's end falls back to its
    // last day. Unreadable text passes through unchanged.
    struct Shown { const char* stored; const char* shown; };
    const Shown shown[] = {{"15/08/2025", "15/08/2025"}, {"10/4/2020", "10/04/2020"}, {"31/4/2020", "30/04/2020"},
                           {"", ""},                     {"abc", "abc"}};
    for (const auto& c : shown) EXPECT_EQ(shownDate(u(c.stored)), u(c.shown)) << c.stored;

    // A fixed day keeps the counts independent of the clock.
    const QDate today(2020, 5, 1);
    EXPECT_EQ(daysOverdue("01/05/2020", today), 0);
    EXPECT_EQ(daysOverdue("04/05/2020", today), -3);
    // 31/4 is read as 30 April, one day before 1 May.
    EXPECT_EQ(daysOverdue("31/4/2020", today), 1);
    // A missing date gives no count, because 0 already means due today.
    EXPECT_EQ(daysOverdue("", today), std::nullopt);

    // The next due date is thirty days on, not the same day of the next month: 31/01 leads to
    // 02/03 in 2025 but to 01/03 in the leap year 2024.
    struct Relaunch { const char* due; std::optional<QString> next; };
    const Relaunch relaunch[] = {{"31/01/2025", QString("02/03/2025")},
                                 {"31/01/2024", QString("01/03/2024")},
                                 {"10/05/2025", QString("09/06/2025")},
                                 {"10/4/2020", QString("10/05/2020")},
                                 {"", none()}};
    for (const auto& c : relaunch) EXPECT_EQ(relaunchedDue(u(c.due)), c.next) << c.due;
}

TEST(AccountCodesAndSides, TextForms)
{
    // Digits are padded to six places. A longer code is not cut, and blank or lettered text is
    // left alone.
    struct Case { const char* in; const char* out; };
    const Case codes[] = {{"12", "000012"}, {"7", "000007"}, {"000040", "000040"}, {"1234567", "1234567"},
                          {"", ""},         {"ab", "ab"}};
    for (const auto& c : codes) EXPECT_EQ(accountCode(u(c.in)), u(c.out)) << c.in;

    EXPECT_EQ(sideOfSearch("CONTAS A PAGAR"), "Pagar");
    EXPECT_EQ(sideOfSearch("CONTAS A RECEBER"), "Receber");
    // The match is exact, so a different case gives an empty side.
    EXPECT_EQ(sideOfSearch("contas a pagar"), "");
    EXPECT_EQ(cashMovement("Pagar"), u("Débito"));
    EXPECT_EQ(cashMovement("Receber"), u("Crédito"));
    EXPECT_EQ(cashMovement("Outro"), "");
}
