// The date library and the framework date-time value.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/dates/FmDate.h"
#include "platform/dates/OleDateTime.h"

namespace {

// The values are the era indexes that GetEraInfo, Create and GetReki use, so their order must
// match the era table.
enum { MEIJI, TAISHO, SHOWA, HEISEI, REIWA };

// One call of Create with the date it should give. The tests for months and whole years reuse it
// and leave the parts they do not pass at 0.
struct EraCase {
    // Era -1 means that the year is a western one. Option 0 keeps a date within the bounds of its
    // era, 1 lets the era year run on.
    int era, year, month, day, option;
    int32_t ymd;  // 0: refused
};

}  // namespace

TEST(FmDate, EraTableAndNames) {
    EXPECT_EQ(CFmDate::GetLatestEra(), REIWA);
    const char* names[][3] = {{"明治", "明", "M"}, {"大正", "大", "T"}, {"昭和", "昭", "S"},
                              {"平成", "平", "H"}, {"令和", "令", "R"}};
    for (int i = 0; i <= CFmDate::GetLatestEra(); ++i) {
        const CEraInfo* info = CFmDate::GetEraInfo(i);
        ASSERT_NE(info, nullptr);
        // GetName counts its forms from 1: the full name, the one-character name and the Latin
        // letter.
        for (int n = 0; n < 3; ++n) EXPECT_EQ(info->GetName(n + 1), names[i][n]);
        if (i > 0) {  // each era begins the day after the previous one ends
            // The last day goes in as eight-digit text, since m_nLastYMD is a number of the form
            // yyyymmdd. Adding one day must land on the next era's first day, which leaves neither
            // a gap nor an overlap.
            CFmDate last(std::to_string(CFmDate::GetEraInfo(i - 1)->m_nLastYMD));
            last.AddDay(1);
            EXPECT_EQ(last.GetYMD(), info->m_nFirstYMD);
        }
    }
    EXPECT_EQ(CFmDate::GetEraInfo(-1), nullptr);
    EXPECT_EQ(CFmDate::GetEraInfo(5), nullptr);
}

TEST(FmDate, CreateAtEraBoundariesUnderBothOptions) {
    const EraCase cases[] = {
        {SHOWA, 64, 1, 7, 0, 19890107},  {HEISEI, 1, 1, 8, 0, 19890108},
        {SHOWA, 64, 1, 8, 0, 0},         {HEISEI, 1, 1, 7, 0, 0},
        {HEISEI, 31, 4, 30, 0, 20190430}, {REIWA, 1, 5, 1, 0, 20190501},
        {HEISEI, 31, 5, 1, 0, 0},        {REIWA, 1, 4, 30, 0, 0},
        {MEIJI, 1, 9, 7, 0, 0},          {MEIJI, 1, 9, 8, 0, 18680908},
        {REIWA, 6, 2, 29, 0, 20240229},  {REIWA, 5, 2, 29, 0, 0},
        {HEISEI, 0, 1, 1, 0, 0},         {HEISEI, 1, 13, 1, 0, 0},
        {5, 1, 1, 1, 0, 0},              {-2, 2000, 1, 1, 0, 0},
        {-1, 2000, 1, 1, 0, 20000101},   {-1, 1800, 2, 28, 0, 18000228},
        // lenient: the era year runs on past the era's bounds
        {HEISEI, 31, 5, 1, 1, 20190501}, {HEISEI, 35, 1, 1, 1, 20230101},
        {REIWA, 1, 1, 1, 1, 20190101},   {HEISEI, 35, 2, 30, 1, 0},
    };
    for (const auto& c : cases) {
        CFmDate d;
        const bool ok = d.Create(c.era, c.year, c.month, c.day, c.option);
        EXPECT_EQ(ok, c.ymd != 0) << c.era << " " << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(d.GetYMD(), c.ymd) << c.era << " " << c.year << "-" << c.month << "-" << c.day;
        // A refused Create leaves the object invalid with a YMD of 0, not with a partly filled
        // date.
        EXPECT_EQ(d.IsValid(), ok);
    }
    // A lenient date reads back in the era it falls in.
    CFmDate d;
    // SetCheck takes year, month and day before the era, unlike Create. Heisei 35 is 1988 + 35 =
    // 2023, which reads back as Reiwa 5 (2018 + 5).
    ASSERT_TRUE(d.SetCheck(35, 1, 1, HEISEI, 1));
    EXPECT_EQ(d.GetReki(), REIWA);
    EXPECT_EQ(d.GetEraYear(), 5);
}

TEST(FmDate, YearMonthAndYearAloneTakeTheFirstDayInTheEra) {
    // An era that starts within the month moves the answer to its first day: Heisei 1, month 1
    // gives 8 January 1989. A month wholly outside the era is refused under option 0, and month 0
    // is refused too.
    const EraCase months[] = {
        {HEISEI, 1, 1, 0, 0, 19890108}, {SHOWA, 64, 1, 0, 0, 19890101}, {SHOWA, 64, 2, 0, 0, 0},
        {REIWA, 1, 5, 0, 0, 20190501},  {REIWA, 1, 4, 0, 0, 0},         {HEISEI, 31, 5, 0, 0, 0},
        {HEISEI, 31, 5, 0, 1, 20190501}, {REIWA, 2, 0, 0, 0, 0},        {-1, 2020, 7, 0, 0, 20200701},
    };
    for (const auto& c : months) {
        CFmDate d;
        EXPECT_EQ(d.Create(c.era, c.year, c.month, c.option), c.ymd != 0) << c.era << " " << c.year << "-" << c.month;
        EXPECT_EQ(d.GetYMD(), c.ymd) << c.era << " " << c.year << "-" << c.month;
    }
    // The same rule for a whole year: Reiwa 1 starts on 1 May 2019, Reiwa 2 on 1 January 2020.
    // Heisei 32 is refused under option 0, but under option 1 it becomes 1988 + 32 = 2020.
    const EraCase years[] = {
        {REIWA, 1, 0, 0, 0, 20190501}, {REIWA, 2, 0, 0, 0, 20200101}, {HEISEI, 31, 0, 0, 0, 20190101},
        {HEISEI, 32, 0, 0, 0, 0},      {HEISEI, 32, 0, 0, 1, 20200101}, {SHOWA, 64, 0, 0, 0, 19890101},
        {MEIJI, 1, 0, 0, 0, 18680908}, {HEISEI, 0, 0, 0, 1, 0},
    };
    for (const auto& c : years) {
        CFmDate d;
        EXPECT_EQ(d.Create(c.era, c.year, c.option), c.ymd != 0) << c.era << " " << c.year;
        EXPECT_EQ(d.GetYMD(), c.ymd) << c.era << " " << c.year;
    }
}

TEST(FmDate, Formats) {
    CFmDate d("20190430");
    // Two full-width letters give the full era name, one gives the short name, and the ASCII W
    // gives the Latin letter. YY is the year within the era (2019 - 1988 = 31), while YYYY is the
    // western year.
    EXPECT_EQ(d.GetFormat("ＷＷ"), "平成");
    EXPECT_EQ(d.GetFormat("YY"), "31");
    EXPECT_EQ(d.GetFormat("YYYYMMDD"), "20190430");
    EXPECT_EQ(d.GetFormat("WYYMMDD"), "H310430");
    EXPECT_EQ(d.GetFormat("ＷYY年MM月DD日", 1), "平31年04月30日");
    EXPECT_EQ(d.GetFormat("ＷＷ YY 年 MM 月 DD 日"), "平成 31 年 04 月 30 日");
    EXPECT_EQ(d.GetFormat("WYY.MM.DD"), "H31.04.30");
    d.AddDay(1);
    EXPECT_EQ(d.GetFormat("ＷＷYY/MM/DD", 1, 1, 1), "令和01/05/01");
    // Before the first era both names come out empty and YY falls back to the last two digits of
    // the western year.
    EXPECT_EQ(CFmDate("18680907").GetFormat("ＷＷ|W|YY|YYYY"), "||68|1868");

    // An invalid date writes zeros, so "YYYYMMDD" reads as the number 0.
    const CFmDate bad("20230229");
    EXPECT_FALSE(bad.IsValid());
    EXPECT_EQ(bad.GetFormat("YYYYMMDD"), "00000000");
    EXPECT_EQ(bad.GetFormat("ＷＷ"), "");
    EXPECT_EQ(bad.GetReki(), -1);
}

TEST(FmDate, TextMustBeEightDigits) {
    for (const char* text : {"", "2019043", "201904300", "2019-4-30", "2019043x", "00000000", "20191301"})
        EXPECT_FALSE(CFmDate(text).IsValid()) << text;
    // The number has no leading zeros: 1 * 10000 + 1 * 100 + 1 = 10101.
    EXPECT_EQ(CFmDate("00010101").GetYMD(), 10101);
}

TEST(FmDate, ArithmeticClampsToMonthEndAndStaysInRange) {
    struct Case {
        const char* from;
        int months;
        int32_t expected;
    };
    // The day is cut to the length of the target month: 31 March 2024 less 13 months is February
    // 2023, so the 28th. A day that fits is kept, as in 1 April 2023 plus 12 months.
    const Case cases[] = {
        {"20240131", 1, 20240229}, {"20230131", 1, 20230228}, {"20240229", -12, 20230228},
        {"20230401", 12, 20240401}, {"20231231", 1, 20240131}, {"20240115", -1, 20231215},
        {"20240331", -13, 20230228},
    };
    for (const auto& c : cases) {
        CFmDate d(c.from);
        EXPECT_TRUE(d.AddMonth(c.months));
        EXPECT_EQ(d.GetYMD(), c.expected) << c.from << " " << c.months;
    }
    CFmDate d("20240301");
    EXPECT_TRUE(d.DecDay(1));
    EXPECT_EQ(d.GetYMD(), 20240229);
    // One day leads from 29 February to 1 March 2024, and 365 more to 1 March 2025.
    EXPECT_TRUE(d.AddDay(366));
    EXPECT_EQ(d.GetYMD(), 20250301);
    EXPECT_TRUE(d.DecYear(1));
    EXPECT_EQ(d.GetYMD(), 20240301);

    CFmDate last("99991231");
    EXPECT_FALSE(last.AddDay(1));
    EXPECT_FALSE(last.AddMonth(1));
    // A refused step leaves the date as it was, at either end of the calendar.
    EXPECT_EQ(last.GetYMD(), 99991231);
    CFmDate first("00010101");
    EXPECT_FALSE(first.DecDay(1));
    EXPECT_EQ(first.GetYMD(), 10101);
    CFmDate none;
    EXPECT_FALSE(none.AddDay(1));
    EXPECT_FALSE(none.IsValid());

    // Counts far outside the calendar are refused, never wrapped.
    for (int n : {INT_MAX, INT_MIN, INT_MAX / 12 + 1, -(INT_MAX / 12 + 1)}) {
        // INT_MAX / 12 + 1 is 178956971, and twelve times that is 2147483652, just past INT_MAX,
        // so a year count turned into months in 32 bits would overflow. INT_MIN has no positive
        // counterpart, which matters where a Dec method negates its count.
        CFmDate date("20240229");
        EXPECT_FALSE(date.AddYear(n)) << n;
        EXPECT_FALSE(date.DecYear(n)) << n;
        EXPECT_FALSE(date.DecMonth(n)) << n;
        EXPECT_FALSE(date.DecDay(n)) << n;
        EXPECT_EQ(date.GetYMD(), 20240229) << n;
    }
}

TEST(FmDate, Comparison) {
    EXPECT_LT(CFmDate("20190430"), CFmDate("20190501"));
    EXPECT_EQ(CFmDate("20190430"), CFmDate(2019, 4, 30));
    EXPECT_LT(CFmDate(), CFmDate("00010101"));  // an invalid date sorts first
}

TEST(OleDateTime, DayCountsAndStatus) {
    struct Case {
        int y, m, d, h, mi, s;
        double count;
    };
    // Day 0 is 30 December 1899. Before it the time of day still counts away from zero: 29
    // December at 06:00 is -1 with a quarter added to its size, so -1.25 and not -0.75.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0.0},     {1900, 1, 1, 0, 0, 0, 2.0},   {2019, 5, 1, 0, 0, 0, 43586.0},
        {1899, 12, 29, 6, 0, 0, -1.25},   {2000, 1, 1, 12, 0, 0, 36526.5}, {100, 1, 1, 0, 0, 0, -657434.0},
        {9999, 12, 31, 0, 0, 0, 2958465.0},
    };
    for (const auto& c : cases) {
        COleDateTime t(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.GetStatus(), COleDateTime::valid);
        EXPECT_DOUBLE_EQ(t.m_dt, c.count) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(t.GetYear(), c.y);
        EXPECT_EQ(t.GetMonth(), c.m);
        EXPECT_EQ(t.GetDay(), c.d);
        EXPECT_EQ(t.GetHour(), c.h);
    }
    // The week counts from Sunday as 1.
    EXPECT_EQ(COleDateTime(2019, 5, 1).GetDayOfWeek(), 4);  // Wednesday
    // The year lies below the lowest one, 100; the day does not exist; the hour is past 23.
    for (auto bad : {COleDateTime(99, 12, 31), COleDateTime(2023, 2, 29), COleDateTime(2023, 1, 1, 24, 0, 0)}) {
        EXPECT_EQ(bad.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(bad.GetYear(), -1);
        EXPECT_EQ(bad.GetDayOfWeek(), -1);
    }
    SYSTEMTIME st;
    // The last day that counts is 2958465, 31 December 9999.
    EXPECT_FALSE(VariantTimeToSystemTime(3e6, &st));
    EXPECT_FALSE(VariantTimeToSystemTime(std::nan(""), &st));
    ASSERT_TRUE(VariantTimeToSystemTime(0.99999999, &st));  // rounds to the next midnight
    EXPECT_EQ(st.wDay, 31);
    EXPECT_EQ(st.wHour, 0);
}
