/*
 * Checks how day/month/year text becomes a QDate and back, with tables of inputs and expected
 * results. Reading typed text is strict: a day its month lacks gives a null date. Reading stored
 * text, and building a date from numbers, is lenient and falls back to the month's last day.
 */
#include "platform/BrDate.h"

#include <gtest/gtest.h>

using platform::brDate;
using platform::clampedDate;
using platform::formatBrDate;

TEST(BrDate, ReadsDayMonthYearText)
{
    // An empty {} is a null QDate, so those rows expect a refusal. Blanks around the text are
    // dropped, while a blank or sign inside it is refused.
    const struct { QString text; QDate date; } cases[] = {
        {"14/12/2024", QDate(2024, 12, 14)},
        {"05/01/2024", QDate(2024, 1, 5)},
        {"5/1/2024", QDate(2024, 1, 5)},
        {" 14/12/2024 ", QDate(2024, 12, 14)},
        {"14122024", QDate(2024, 12, 14)},      // the digits of a masked date field
        {"29/02/2024", QDate(2024, 2, 29)},
        {"29/02/2023", {}},                     // no such day
        {"31/04/2024", {}},
        {"00/01/2024", {}},
        {"01/13/2024", {}},
        {"12/14/2024", {}},                     // month/day order is not guessed
        {"14/12/24", {}},
        {"14-12-2024", {}},
        {"+1/01/2024", {}},
        {"1/ 1/2024", {}},
        {"  /  /    ", {}},
        {"", {}},
        {"hoje", {}},
        {"1/1/2024/", {}},
        {"/1/2024", {}},
        {"11/1/20245", {}},
        {"111/1/2024", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(brDate(c.text), c.date) << c.text.toStdString();
}

TEST(BrDate, WritesDayMonthYearAndNeverADayThatDoesNotExist)
{
    EXPECT_EQ(formatBrDate(QDate(2024, 1, 5)), "05/01/2024");
    EXPECT_EQ(formatBrDate(QDate(2026, 12, 31)), "31/12/2026");
    // Years are padded to four digits, so 999 is written 0999.
    EXPECT_EQ(formatBrDate(QDate(999, 10, 9)), "09/10/0999");
    EXPECT_EQ(formatBrDate(QDate()), "");

    // The day is pulled to the nearest end of its month, 31 to 30 in April and 0 to 1 in June;
    // month 13 has no days to clamp to, so the result is null.
    const struct { int y, m, d; QDate expected; } cases[] = {
        {2024, 4, 31, QDate(2024, 4, 30)},
        {2024, 2, 31, QDate(2024, 2, 29)},
        {2023, 2, 29, QDate(2023, 2, 28)},
        {2024, 1, 31, QDate(2024, 1, 31)},
        {2024, 6, 15, QDate(2024, 6, 15)},
        {2024, 6, 0, QDate(2024, 6, 1)},
        {2024, 13, 1, QDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clampedDate(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

TEST(BrDate, StoredDatesClampADayTheirMonthLacks)
{
    // Only days up to 31 are clamped: 31/02/2023 becomes the 28th, while 32/01/2024 gives a null
    // date.
    const struct { QString text; QDate date; } cases[] = {
        {"31/4/2020", QDate(2020, 4, 30)},      // a due day 31 carried into April
        {"31/02/2023", QDate(2023, 2, 28)},
        {"10/4/2020", QDate(2020, 4, 10)},
        {"15/08/2025", QDate(2025, 8, 15)},
        {"31042020", QDate(2020, 4, 30)},
        {"32/01/2024", {}},
        {"00/01/2024", {}},
        {"01/13/2024", {}},
        {"12/31/2024", {}},                     // still never month-first
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::storedDate(c.text), c.date) << c.text.toStdString();
}
