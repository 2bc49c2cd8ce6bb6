// The proposal window's rules without the window: tables of cases.
#include "sales/Rules.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace sales;

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// nullptr: the rule leaves the field as it is.
std::optional<QString> opt(const char* s) { return s ? std::optional<QString>(u(s)) : std::nullopt; }

} // namespace

TEST(ProposalRules, NumbersTakeTheFourDigitForm)
{
    const std::pair<const char*, const char*> cases[] = {
        {"7", "0007"}, {"0012", "0012"}, {"00012", "0012"}, {"12345", "12345"}, {"0", "0000"},
        {"", ""},      {"7a", "7a"},     {" 7", " 7"},      {"ABC", "ABC"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(formatNumber(u(in)), u(out)) << in;
}

TEST(ProposalRules, CommissionIsThePercentageOfTheAmountInFixedPoint)
{
    struct Case { const char *amount, *percent, *result; };
    const Case cases[] = {
        {"250.000,00", "6", "15000"},
        {"250.000", "6", "15000"},
        {"123.456,78", "5", "6172,84"},      // 6172,839: money, rounded to cents once
        {"15000", "30", "4500"},
        {"1000", "2,5", "25"},
        {"0,10", "33,333", "0,03"},
        {"0,50", "1", "0,01"},               // half a cent: away from zero
        {"-0,50", "1", "-0,01"},
        {"-1000", "10", "-100"},
        {"1000", "0", "0"},
        {"1", "33,3333333333333333", "0,33"},   // a rate beyond four decimals
        {"", "6", "0"},              // an empty operand counts as 0: an emptied percentage
        {"1000", "", "0"},           // gives no commission
        {"1000", ",", nullptr},      // text that is no number computes nothing
        {"abc", "6", nullptr},
        {"1000", "6%", nullptr},
        {"1,2,3", "6", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(commission(u(c.amount), u(c.percent)), opt(c.result)) << c.amount << " " << c.percent;
}

TEST(ProposalRules, NetValueIsTheAgencyShareLeft)
{
    struct Case { const char *agency, *broker, *lister, *net; };
    const Case cases[] = {
        {"15000", "4500", "1500", "9000"},
        {"1000", "800", "300", "-100"},        // shown (100,00)
        {"6172,839", "1851,8517", "617,2839", "3703,7"},   // older sub-cent values: summed, then rounded once
        {"1000", "", "300", "700"},            // no broker's commission counts as 0
        {"1000", "x", "300", nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(netValue(u(c.agency), u(c.broker), u(c.lister)), opt(c.net)) << c.agency;
}

TEST(ProposalRules, TheDepositIsWrittenInWordsBetweenParentheses)
{
    const std::pair<const char*, const char*> cases[] = {
        {"25,50", "( Vinte e cinco reais e cinquenta centavos. )"},
        {"25,5", "( Vinte e cinco reais e cinquenta centavos. )"},
        {"25", "( Vinte e cinco reais. )"},
        {"1.500", "( Hum mil,quinhentos reais. )"},
        {"1", "( Hum real. )"},
        {"0,50", "( Cinquenta centavos. )"},
        {"10,005", "( Dez reais e um centavo. )"},   // rounded to two decimals first
        {"", "(  )"},
        {"abc", nullptr},
        {"-10", nullptr},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(depositInWords(u(in)), opt(out)) << in;
}

TEST(ProposalRules, ThePeriodIncludesBothEndsAndSkipsUnreadableDates)
{
    const QDate first(2025, 3, 1), last(2025, 3, 31);
    EXPECT_TRUE(inPeriod("01/03/2025", first, last));
    EXPECT_TRUE(inPeriod("31/03/2025", first, last));
    EXPECT_TRUE(inPeriod("5/3/2025", first, last));
    EXPECT_FALSE(inPeriod("28/02/2025", first, last));
    EXPECT_FALSE(inPeriod("01/04/2025", first, last));
    EXPECT_FALSE(inPeriod("", first, last));
    EXPECT_FALSE(inPeriod("00/00/0000", first, last));
    EXPECT_FALSE(inPeriod("15/03/2025", last, first));   // a first date after the last: nothing
}

TEST(ProposalRules, ThePlaceAndDateLine)
{
    EXPECT_EQ(placeAndDate(u("São Paulo"), QDate(2025, 1, 5)), u("São Paulo,  05/01/2025"));
}
