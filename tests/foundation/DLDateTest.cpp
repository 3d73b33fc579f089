// The self-contained date value: parsing, eras, formats, arithmetic and comparison.
#include <gtest/gtest.h>

#include <climits>

#include "foundation/DLDate.h"

namespace {

struct ParseCase {
    const char* text;
    // Differs from the status for text that cannot be read as a date: "2019/04.30" returns 5 but
    // leaves status 4, whereas "2023/02/29" is readable, names no real day and gives 5 for both.
    int32_t result;  // what Parse returns
    // As the rows show: 0 is a full date, 1 lacks the day, 2 lacks month and day, 3 lacks the
    // year, 4 is empty and 5 is no valid date.
    int32_t status;  // the value's status afterwards
    int32_t year, month, day, era, eraYear;
};

TEST(DLDate, ParsesTextsAndFindsTheEra) {
    // Eras count from 1, and their first year is year 1: 2019/04/30 is era 4, year 2019 - 1988 =
    // 31, and the next day is era 5, year 1. Before the first era the era is 0 and the era year is
    // the western year, as in 1868. Partial dates get an era too, but a date without a year does
    // not.
    const ParseCase cases[] = {
        {"2019/04/30", 0, 0, 2019, 4, 30, 4, 31},
        {"2019.04.30", 0, 0, 2019, 4, 30, 4, 31},
        {"2019-04-30", 0, 0, 2019, 4, 30, 4, 31},
        {"20190430", 0, 0, 2019, 4, 30, 4, 31},
        {"20190501", 0, 0, 2019, 5, 1, 5, 1},  // first day of Reiwa
        {"19890108", 0, 0, 1989, 1, 8, 4, 1},
        {"19890107", 0, 0, 1989, 1, 7, 3, 64},
        {"18680908", 0, 0, 1868, 9, 8, 1, 1},
        {"18680901", 0, 0, 1868, 9, 1, 0, 1868},  // before the first era
        {"2024/02/29", 0, 0, 2024, 2, 29, 5, 6},
        {"2024/03/00", 1, 1, 2024, 3, 0, 5, 6},
        {"2024/00/00", 2, 2, 2024, 0, 0, 5, 6},
        {"0000/02/29", 3, 3, 0, 2, 29, 0, 0},
        {"", 4, 4, 0, 0, 0, 0, 0},
        {"2023/02/29", 5, 5, 0, 0, 0, 0, 0},   // no such day
        {"2019/04.30", 5, 4, 0, 0, 0, 0, 0},   // mixed separators
        {"2019/04/3", 5, 4, 0, 0, 0, 0, 0},    // wrong length
        {"20a4/01/01", 5, 4, 0, 0, 0, 0, 0},   // not digits
        {"2024 01 01", 5, 4, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CDLDate d;
        // Starting from a real date shows that a failed Parse clears the old fields; on a fresh
        // object the zeros would prove nothing.
        d.SetDate(2000, 1, 1);
        EXPECT_EQ(d.Parse(c.text), c.result);
        EXPECT_EQ(d.GetStatus(), c.status);
        EXPECT_EQ(d.GetYear(), c.year);
        EXPECT_EQ(d.GetMonth(), c.month);
        EXPECT_EQ(d.GetDay(), c.day);
        EXPECT_EQ(d.GetEra(), c.era);
        EXPECT_EQ(d.GetEraYear(), c.eraYear);
    }
}

TEST(DLDate, ValidateAndMonthLengths) {
    CDLDate d;
    // A zero stands for a missing part, and parts may be missing only from the day upwards or as
    // the year alone: 2024-0-0 is status 2, but 2024-0-3 is 5. Without a year, February has 29
    // days, so 0-2-29 passes as 3. With one, the full leap rule holds: 1900 fails and 2000 passes.
    // Years run from 1 to 9999.
    struct {
        int32_t y, m, dd, status;
    } cases[] = {
        {0, 2, 29, 3},   {2023, 2, 29, 5}, {2024, 2, 29, 0}, {1900, 2, 29, 5}, {2000, 2, 29, 0},
        {2024, 4, 31, 5}, {2024, 13, 1, 5}, {2024, 5, 0, 1},  {2024, 5, -1, 5}, {2024, 0, 0, 2},
        {2024, 0, 3, 5},  {0, 0, 0, 4},     {0, 0, 1, 5},     {0, 4, 31, 5},    {0, 13, 1, 5},
        {-1, 1, 1, 5},    {10000, 1, 1, 5}, {9999, 12, 31, 0}, {1, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.dd);
        EXPECT_EQ(d.Validate(c.y, c.m, c.dd), c.status);
    }
    EXPECT_EQ(d.GetStatus(), 4);  // Validate leaves the value alone
    // Year 0 yields 0 days here, although Validate accepts 0-2-29, so this call cannot supply
    // month lengths for dates without a year.
    EXPECT_EQ(d.GetDaysInMonth(0, 2), 0);
    EXPECT_EQ(d.GetDaysInMonth(2024, 0), 0);
    EXPECT_EQ(d.GetDaysInMonth(2100, 2), 28);
}

TEST(DLDate, EraDatesRespectEraBoundaries) {
    // 1989 belongs to two eras: 3/64 is 1925 + 64 and 4/1 is 1988 + 1, and the day decides which
    // one is valid. With the day missing, January 1989 is accepted under either era.
    struct {
        int32_t era, eraYear, m, dd, status, year;
    } cases[] = {
        {4, 1, 1, 7, 5, 0},      // before the first day of Heisei
        {4, 1, 1, 8, 0, 1989},
        {3, 64, 1, 7, 0, 1989},
        {3, 64, 1, 8, 5, 0},     // after the last day of Showa
        {4, 31, 4, 30, 0, 2019},
        {4, 31, 5, 1, 5, 0},     // Heisei ends with April 2019
        {5, 1, 5, 1, 0, 2019},
        {5, 1, 4, 30, 5, 0},
        {4, 1, 1, 0, 1, 1989},   // a month counts from day 0 of the first month
        {3, 64, 1, 0, 1, 1989},
        {4, 1, 0, 0, 2, 1989},
        {1, 1, 9, 7, 5, 0},
        {0, 0, 0, 0, 4, 0},
        {0, 0, 2, 29, 3, 0},
        {0, 5, 1, 1, 5, 0},      // an era year needs an era
        {4, 0, 1, 1, 5, 0},
        {9, 1, 1, 1, 5, 0},      // no such era
        {-1, 1, 1, 1, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.era << "/" << c.eraYear << "/" << c.m << "/" << c.dd);
        CDLDate d;
        EXPECT_EQ(d.SetEraDate(c.era, c.eraYear, c.m, c.dd), c.status);
        EXPECT_EQ(d.GetYear(), c.year);
        // A refused era date returns 5 but leaves the object empty, so its status reads 4.
        if (c.status == 5) {
            EXPECT_EQ(d.GetStatus(), 4);
        }
    }
}

TEST(DLDate, EraNamesAndFormats) {
    CDLDate d("2019/04/01");
    EXPECT_EQ(d.GetEraName(), "平成");
    EXPECT_EQ(d.GetEraKanji(), "平");
    EXPECT_EQ(d.GetEraLetter(), "H");
    EXPECT_EQ(d.FormatJapanese(), "平成31年04月01日");
    EXPECT_EQ(d.Format(0), "20190401");
    EXPECT_EQ(d.Format(1), "2019/04/01");
    EXPECT_EQ(d.Format(2), "2019.04.01");
    EXPECT_EQ(d.Format(3), "2019-04-01");
    // A format number outside 0 to 3 gives an empty text, not a default layout.
    EXPECT_EQ(d.Format(4), "");
    EXPECT_EQ(CDLDate("20250101").FormatJapanese(), "令和07年01月01日");
    // Before the first era, four spaces take the place of the era name and the western year is
    // printed.
    EXPECT_EQ(CDLDate("18680101").FormatJapanese(), "    1868年01月01日");
    EXPECT_EQ(CDLDate().GetEraName(), "");
    EXPECT_EQ(CDLDate("19120730").GetEraLetter(), "T");
}

struct MoveCase {
    const char* start;
    char what;  // Y, M or D
    int32_t n;
    // 1 when the date moved, 0 when the move was refused; a refused move leaves the date as it
    // was.
    int32_t result;
    const char* expected;  // Format(1) afterwards
    // A move keeps the kind of date: a value without a day or a year stays one.
    int32_t status;
};

TEST(DLDate, AddYearsMonthsAndDays) {
    // Months clamp to the last day: 2024/03/31 less 13 months is 2023/02/28. Each unit needs its
    // own part, so a date without a day takes no days and one without a year takes no years. Dates
    // without a year wrap around a 366-day year: 366 * 1000 - 1 days from 0000/03/01 are a
    // thousand rounds less one day, 0000/02/29. The INT_MAX and INT_MIN rows expect a refusal, not
    // a wrapped result.
    const MoveCase cases[] = {
        {"2024/01/31", 'M', 1, 1, "2024/02/29", 0},
        {"2023/01/31", 'M', 1, 1, "2023/02/28", 0},
        {"2024/03/31", 'M', -13, 1, "2023/02/28", 0},
        {"2024/12/15", 'M', 1, 1, "2025/01/15", 0},
        {"2024/01/15", 'M', -1, 1, "2023/12/15", 0},
        {"2024/01/15", 'M', -24, 1, "2022/01/15", 0},
        {"2024/05/00", 'M', 8, 1, "2025/01/00", 1},
        {"0000/01/31", 'M', 1, 1, "0000/02/29", 3},   // no year: leap-year lengths
        {"0000/12/31", 'M', 1, 1, "0000/01/31", 3},
        {"2024/00/00", 'M', 1, 0, "2024/00/00", 2},
        {"9999/12/01", 'M', 1, 0, "9999/12/01", 0},
        {"2024/01/01", 'M', INT_MAX, 0, "2024/01/01", 0},
        {"2024/01/01", 'M', INT_MIN, 0, "2024/01/01", 0},
        {"2024/03/01", 'D', -1, 1, "2024/02/29", 0},
        {"2023/03/01", 'D', -1, 1, "2023/02/28", 0},
        {"2024/12/31", 'D', 1, 1, "2025/01/01", 0},
        {"2024/01/01", 'D', 366, 1, "2025/01/01", 0},
        {"2019/04/30", 'D', 1, 1, "2019/05/01", 0},
        {"0000/12/31", 'D', 1, 1, "0000/01/01", 3},
        {"0000/03/01", 'D', -1, 1, "0000/02/29", 3},
        {"0000/03/01", 'D', 366 * 1000 - 1, 1, "0000/02/29", 3},
        {"9999/12/31", 'D', 1, 0, "9999/12/31", 0},   // the walk stops at the last year
        {"0001/01/01", 'D', -1, 0, "0001/01/01", 0},
        {"2024/01/01", 'D', INT_MAX, 0, "2024/01/01", 0},
        {"2024/01/00", 'D', 1, 0, "2024/01/00", 1},
        {"2024/02/29", 'Y', 1, 1, "2025/02/28", 0},
        {"2024/02/29", 'Y', 4, 1, "2028/02/29", 0},
        {"2024/00/00", 'Y', -2023, 1, "0001/00/00", 2},
        {"2024/00/00", 'Y', -2024, 0, "2024/00/00", 2},
        {"0000/02/29", 'Y', 1, 0, "0000/02/29", 3},
        {"2024/01/01", 'Y', INT_MAX, 0, "2024/01/01", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.what << c.n);
        CDLDate d(c.start);
        // A letter other than Y or M falls through to AddDays.
        const int32_t r = c.what == 'Y' ? d.AddYears(c.n) : c.what == 'M' ? d.AddMonths(c.n) : d.AddDays(c.n);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(d.Format(1), c.expected);
        EXPECT_EQ(d.GetStatus(), c.status);
    }
    CDLDate moved("2019/04/30");
    moved.AddDays(1);
    EXPECT_EQ(moved.GetEra(), 5);  // the era follows the move
}

TEST(DLDate, ComparisonsNeedEqualUsableStatuses) {
    // The last three carry the statuses 4, 1 and 5, none of which matches the 0 of a and b.
    const CDLDate a("2024/01/31"), b("2024/02/01"), empty, partial("2024/02/00"), bad("2023/02/29");
    EXPECT_TRUE(a < b);
    EXPECT_TRUE(a <= b);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(b >= a);
    EXPECT_TRUE(a != b);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == CDLDate(a));
    EXPECT_TRUE(a <= CDLDate(a));
    EXPECT_FALSE(a < CDLDate(a));
    // Different or unusable statuses: every comparison is false.
    for (const CDLDate* other : {&empty, &partial, &bad}) {
        EXPECT_FALSE(a == *other);
        // != is not the opposite of ==: both are false here, so !(a == b) and a != b are not
        // interchangeable.
        EXPECT_FALSE(a != *other);
        EXPECT_FALSE(a < *other);
        EXPECT_FALSE(a >= *other);
    }
    // Equal statuses are not enough, since two empty dates are neither equal nor unequal.
    EXPECT_FALSE(empty == CDLDate());
    EXPECT_FALSE(empty != CDLDate());
    // Texts are parsed first.
    EXPECT_TRUE(a == std::string("20240131"));
    EXPECT_TRUE(std::string("2024-01-30") < a);
    EXPECT_FALSE(a == std::string("2024/01.31"));
    // The era decides before the year: both dates compare by their own era.
    EXPECT_TRUE(CDLDate("19890107") < CDLDate("19890108"));
}

TEST(DLDate, IsBetweenIncludesBothEnds) {
    const CDLDate d("2024/03/15");
    EXPECT_EQ(d.IsBetween("2024/03/15", "2024/03/15"), 1);
    EXPECT_EQ(d.IsBetween(CDLDate("20240101"), "20241231"), 1);
    EXPECT_EQ(d.IsBetween("20240316", CDLDate("20241231")), 0);
    // An empty bound does not mean an open end; the comparison with it fails and the answer is 0.
    EXPECT_EQ(d.IsBetween("", "20241231"), 0);
    EXPECT_EQ(d.IsBetween(CDLDate("20240101"), CDLDate("20240314")), 0);
}

TEST(DLDate, CopiesAndToday) {
    CDLDate d("0000/02/29");
    CDLDate copy(d);
    EXPECT_EQ(copy.GetStatus(), 3);
    // Status 3 is usable for comparing, so two equal dates without a year do match.
    EXPECT_TRUE(copy == d);
    CDLDate assigned;
    assigned = std::string("2024/05/06");
    EXPECT_EQ(assigned.Format(0), "20240506");
    assigned = d;
    EXPECT_EQ(assigned.GetMonth(), 2);
    // Converts the era and year passed in and ignores the object's own value, which has no year
    // here; an unknown era gives 0.
    EXPECT_EQ(assigned.ToWesternYear(3, 64), 1989);
    EXPECT_EQ(assigned.ToWesternYear(7, 1), 0);
    CDLDate today;
    EXPECT_EQ(today.SetToday(), 0);
    // A lower bound instead of 5 itself, so the test still holds once a later era begins.
    EXPECT_GE(today.GetEra(), 5);
    today.Clear();
    EXPECT_EQ(today.GetStatus(), 4);
    EXPECT_EQ(today.GetYear(), 0);
}

}  // namespace
