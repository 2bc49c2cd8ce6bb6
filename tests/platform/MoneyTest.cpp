#include "platform/Money.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

using platform::brMoney;
using platform::brMoneyTyped;
using platform::Cents;

namespace {
// A reading as a plain number of its units, as the tables below write them.
template <class Quantity>
std::optional<qint64> units(const std::optional<Quantity>& q)
{
    return q ? std::optional(q->count()) : std::nullopt;
}
} // namespace

using platform::formatMoney;
using platform::formatMoneyPlain;
using platform::shownMoney;

// Cents and ten-thousandths never pass for one another, nor for a plain number: a unit changes
// only through its named conversion.
static_assert(!std::is_constructible_v<platform::Fixed4, Cents> && !std::is_constructible_v<Cents, platform::Fixed4>);
static_assert(!std::is_convertible_v<qint64, Cents> && !std::is_convertible_v<Cents, qint64>);
static_assert(!std::is_convertible_v<qint64, platform::Fixed4> && !std::is_convertible_v<platform::Fixed4, qint64>);
static_assert(platform::toFixed4(Cents(150)) == platform::Fixed4(15000));

TEST(Money, ReadsBrazilianText)
{
    const struct { QString text; std::optional<qint64> cents; } cases[] = {
        {"1.234,56", 123456},
        {"1234,56", 123456},
        {"1234,5", 123450},
        {"1234", 123400},
        {"0,00", 0},
        {",50", 50},
        {"12,", 1200},
        {" 12 ", 1200},
        {"-10,00", -1000},
        {"- 0,05", -5},
        {"+3,00", 300},
        {"1.000.000,00", 100000000},
        {"1.500", 150000},          // a point before exactly three digits groups thousands
        {"1.500,00", 150000},
        {"1.234.567,89", 123456789},
        {"1500,5", 150050},
        {"1.250,00", 125000},
        {"12.5", 1250},             // any other point is the keypad's decimal mark
        {"12.50", 1250},
        {"1.2345", 123},
        {".5", 50},
        {".500", 50},               // no digit before it: not a thousands point
        {"0.500", 50},              // nor after a lone zero: the keypad's mark (refused when typed)
        {"00.500", 50},
        {"0.50", 50},
        {"10.500", 1050000},        // a zero after another digit still groups
        {"1.234.5", 123450},
        {"-1.500", -150000},
        {"1.5,00", std::nullopt},   // two decimal marks
        {"1,500.00", std::nullopt},
        {"1.50.000", std::nullopt},
        {"12,3415000015005", 1234}, // older stored texts beyond two decimals still count
        {"0,005", 1},               // beyond two decimals, half away from zero
        {"0,994", 99},
        {"0,999", 100},
        {"-0,005", -1},
        {"9999999999999999,99", 999999999999999999},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {",", std::nullopt},
        {"abc", std::nullopt},
        {"R$ 10,00", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1e5", std::nullopt},
        {"12345678901234567", std::nullopt},   // more than the amount can hold
    };
    for (const auto& c : cases) EXPECT_EQ(units(brMoney(c.text)), c.cents) << c.text.toStdString();
}

TEST(Money, TypedAmountsTakeTwoDecimalsAndASignOnlyWhereAllowed)
{
    const struct { QString text; std::optional<qint64> plain; std::optional<qint64> withSign; } cases[] = {
        {"1.500,00", 150000, 150000},
        {"1.500", 150000, 150000},
        {"1500,5", 150050, 150050},
        {"12.5", 1250, 1250},
        {"0,99", 99, 99},
        {"1.234.567,89", 123456789, 123456789},
        {"abc", std::nullopt, std::nullopt},
        {"12,3415", std::nullopt, std::nullopt},
        {"0,005", std::nullopt, std::nullopt},
        {"0.500", std::nullopt, std::nullopt},   // never 500,00: three decimals
        {"0.50", 50, 50},
        {"-50", std::nullopt, -5000},
        {"+50", std::nullopt, 5000},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units(brMoneyTyped(c.text)), c.plain) << c.text.toStdString();
        EXPECT_EQ(units(brMoneyTyped(c.text, true)), c.withSign) << c.text.toStdString();
    }
}

TEST(Money, WritesBrazilianTextWhateverTheHostLocale)
{
    const struct { Cents cents; QString grouped; QString plain; } cases[] = {
        {Cents(0), "0,00", ",00"},
        {Cents(5), "0,05", ",05"},
        {Cents(50), "0,50", ",50"},
        {Cents(100), "1,00", "1,00"},
        {Cents(123456), "1.234,56", "1234,56"},
        {Cents(100000000), "1.000.000,00", "1000000,00"},
        {Cents(-5), "-0,05", "-,05"},
        {Cents(-123456), "-1.234,56", "-1234,56"},
        {Cents(std::numeric_limits<qint64>::min()), "-92.233.720.368.547.758,08", "-92233720368547758,08"},
    };
    const QLocale host;
    for (const auto& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German)}) {
        QLocale::setDefault(locale);
        for (const auto& c : cases) {
            EXPECT_EQ(formatMoney(c.cents), c.grouped) << c.cents;
            EXPECT_EQ(formatMoneyPlain(c.cents), c.plain) << c.cents;
            if (c.cents != Cents(std::numeric_limits<qint64>::min())) {
                EXPECT_EQ(brMoney(formatMoney(c.cents)), c.cents) << "round trip " << c.cents;
            }
        }
    }
    QLocale::setDefault(host);
}

TEST(Money, StoredAmountsAreShownGroupedAndOtherTextAsItStands)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1250,5", "1.250,50"}, {"0,5", "0,50"}, {"-80", "-80,00"}, {"1.000,00", "1.000,00"},
        {"362,417", "362,42"}, {"12.5", "12,50"}, {"", ""}, {"x", "x"}, {"1,2,3", "1,2,3"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(shownMoney(in), out) << in;
}

TEST(Money, ReadsRatesToFourDecimals)
{
    // Stored texts round a fifth decimal; a typed rate is taken only as its box shows it; an
    // operand of a derived value counts an empty box as 0.
    const struct {
        QString text;
        std::optional<qint64> stored, typed, operand;
    } cases[] = {
        {"0,033", 330, 330, 330},
        {"4,75", 47500, 47500, 47500},
        {"12", 120000, 120000, 120000},
        {"1.234,5678", 12345678, 12345678, 12345678},
        {"0,00005", 1, std::nullopt, 1},        // a fifth decimal rounds half away from zero
        {"0,33335", 3334, std::nullopt, 3334},  // never taken as 0,3334 when typed
        {"0,00004", 0, std::nullopt, 0},
        {"-0,00005", -1, std::nullopt, -1},
        {"-2,5", -25000, std::nullopt, -25000}, // no sign in a percentage box
        {"0.500", 5000, 5000, 5000},
        {"", std::nullopt, std::nullopt, 0},
        {"abc", std::nullopt, std::nullopt, std::nullopt},
        // The rent and fee arithmetic reads its operands here too.
        {"1.234,56", 12345600, 12345600, 12345600},
        {" 7 ", 70000, 70000, 70000},
        {",5", 5000, 5000, 5000},
        {"0,00015", 2, std::nullopt, 2},
        {"-", std::nullopt, std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units(platform::brFixed4(c.text)), c.stored) << c.text.toStdString();
        EXPECT_EQ(units(platform::brFixed4Typed(c.text)), c.typed) << c.text.toStdString();
        EXPECT_EQ(units(platform::fixed4Operand(c.text)), c.operand) << c.text.toStdString();
    }
    EXPECT_EQ(platform::brFixed4Typed("-2,5", true), platform::Fixed4(-25000));
    // And written back plainly, without thousands points or trailing zeros.
    const struct { qint64 value; const char* text; } written[] = {
        {60000, "6"}, {65000, "6,5"}, {330, "0,033"}, {12345678, "1234,5678"}, {-5, "-0,0005"}, {0, "0"},
    };
    for (const auto& w : written) EXPECT_EQ(platform::formatFixed4(platform::Fixed4(w.value)), w.text) << w.value;
}

TEST(Money, RatesShowTwoToFourDecimalsInTheirBoxes)
{
    const struct { qint64 value; QString shown; } cases[] = {
        {3334, "0,3334"}, {100000, "10,00"}, {85000, "8,50"}, {12345000, "1.234,50"}, {-5000, "-0,50"}, {0, "0,00"},
        {12345678, "1.234,5678"}};
    for (const auto& c : cases) EXPECT_EQ(platform::formatRate(platform::Fixed4(c.value)), c.shown) << c.value;
}

TEST(Money, ComputedMoneyIsRoundedOnceHalfAwayFromZero)
{
    using platform::percentOf;
    const struct { qint64 amount, percent, factor, cents; } cases[] = {   // cents and ten-thousandths
        {234567, 3300, 470000, 36381},    // 0,33% a day, 47 days, on 2.345,67: 363,813417
        {35050, 2000, 170000, 1192},      // 0,2% x 17 on 350,50: 11,917
        {12345, 5000, 120000, 741},       // 0,5% x 12 on 123,45: 7,407
        {4567, 330, 470000, 71},          // 0,033% x 47 on 45,67: 0,70834...
        {15000000, 47500, 10000, 712500}, // 4,75% of 150.000,00
        {100, 5000, 10000, 1},            // 0,5 cent: half away from zero
        {-100, 5000, 10000, -1},
        {100, 4999, 10000, 0},
        {-234567, 3300, 470000, -36381},  // a negative count of days lowers the amount alike
        {0, 3300, 10000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(percentOf(Cents(c.amount), platform::Fixed4(c.percent), platform::Fixed4(c.factor)), Cents(c.cents))
            << c.amount << " " << c.percent << " " << c.factor;

    // Amounts kept to four decimals are summed exactly and rounded once.
    const struct { qint64 value, cents; } sums[] = {
        {50, 1}, {49, 0}, {-50, -1}, {-49, 0}, {10000 * 3 + 3333 * 3, 400}, {1234567, 12346},
    };
    for (const auto& c : sums) EXPECT_EQ(platform::roundToCents(platform::Fixed4(c.value)), Cents(c.cents)) << c.value;
}

// Every total adds its rows this one way: as each row is listed (to the cent), an empty amount
// as 0,00, and the rows it cannot read left out, counted and named.
TEST(Money, ATotalAddsItsRowsAsListedAndCountsWhatItCannotRead)
{
    struct Case {
        const char* what;
        std::vector<const char*> rows;
        qint64 sum;   // in cents
        qint64 uncounted;
        const char* note;
    };
    const Case cases[] = {
        {"no rows", {}, 0, 0, ""},
        {"both notations and an empty amount", {"1.500,00", "200,5", "", "  "}, 170050, 0, ""},
        {"sub-cent amounts as each row shows them", {"33,3333", "33,3333", "33,3333"}, 9999, 0, ""},
        {"written by another tool", {"1.000,00", "12,3x", "1,2,3", "abc", "-50"}, 95000, 3,
         "(3 valores ilegíveis não somados)"},
        {"one left out", {"10", "1.5,00"}, 1000, 1, "(1 valor ilegível não somado)"},
    };
    for (const Case& c : cases) {
        platform::MoneyTotal t;
        for (const char* r : c.rows) t.add(QString::fromUtf8(r));
        EXPECT_EQ(t.sum, Cents(c.sum)) << c.what;
        EXPECT_EQ(t.uncounted, c.uncounted) << c.what;
        EXPECT_EQ(t.note(), QString::fromUtf8(c.note)) << c.what;
    }
}
