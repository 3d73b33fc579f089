// Era names and codes, era-date checks and date-time conversions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/QVFunc.h"
#include "platform/ui/Controls.h"

namespace {

// Test double for the combo box. It keeps the added texts in order of arrival, so a test can
// compare the whole list at once, sequence included.
struct RecordingCombo : platform::IComboBox {
    int AddString(const std::string& text) override {
        items.push_back(text);
        // The result is the zero-based position of the new entry, so the first text added yields
        // 0.
        return static_cast<int>(items.size()) - 1;
    }
    std::vector<std::string> items;
};

}  // namespace

TEST(QVFuncEra, NamesAndCodes) {
    // The first argument is the era code and the second selects the form: 4 gives the full name, 2
    // its first character, 1 a Latin letter. A form of 3, or an era code of 0 or 6, finds no name.
    EXPECT_EQ(GetEraNameOf(4, 4), "平成");
    EXPECT_EQ(GetEraNameOf(5, 2), "令");
    EXPECT_EQ(GetEraNameOf(3, 1), "S");
    EXPECT_EQ(GetEraNameOf(4, 3), "");
    EXPECT_EQ(GetEraNameOf(0, 4), "");
    EXPECT_EQ(GetEraNameOf(6, 4), "");

    // A full name, its first character or its capital letter gives the code, and 最新 gives the same
    // code as 令和. The whole text has to match: a lower-case letter, a trailing space or an extra
    // character gives 0.
    const std::pair<const char*, int> codes[] = {
        {"", 0},     {"最新", 5}, {"明治", 1}, {"令和", 5}, {"平", 4}, {"T", 2}, {"R", 5},
        {"平成元", 0}, {"h", 0},   {"X", 0},   {"平成 ", 0}, {"abc", 0}, {"ab", 0}, {"abcd", 0},
    };
    for (const auto& [text, code] : codes) EXPECT_EQ(GetEraCodeOf(text), code) << text;
}

TEST(QVFuncEra, ComboListsNewestDownToTheGivenEra) {
    RecordingCombo combo;
    SetEraComboItems(combo, "平成");
    EXPECT_EQ(combo.items, (std::vector<std::string>{"令和", "平成"}));
    RecordingCombo all;
    // 慶応 matches none of the five listed eras, so nothing stops the list early and it runs down to
    // 明治.
    SetEraComboItems(all, "慶応");
    EXPECT_EQ(all.items, (std::vector<std::string>{"令和", "平成", "昭和", "大正", "明治"}));
}

TEST(QVFuncEra, CheckEraDateAtBoundariesAndEmptyParts) {
    struct Case {
        int era, year, month, day, option, result;
        int32_t ymd;
    };
    // The first rows straddle an era change: 昭和 64 ends on 7 January 1989 and 平成 1 starts the next
    // day. Option 1 lets a date run past the end of its era: 平成 31 is 1988 + 31 = 2019, so 1 May
    // gives 20190501, which option 0 refuses.
    const Case cases[] = {
        {3, 64, 1, 7, 0, 1, 19890107}, {4, 1, 1, 8, 0, 1, 19890108},
        {3, 64, 1, 8, 0, 0, 0},        {4, 1, 1, 7, 0, 0, 0},
        {4, 31, 4, 30, 0, 1, 20190430}, {5, 1, 5, 1, 0, 1, 20190501},
        {4, 31, 5, 1, 0, 0, 0},        {4, 31, 5, 1, 1, 1, 20190501},
        {5, 0, 5, 1, 0, 0, 0},         {5, 1, 0, 1, 0, 0, 0},         {5, 1, 5, 0, 0, 0, 0},
        {6, 1, 1, 1, 0, 0, 0},         {-1, 2000, 1, 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // A new date for each case keeps a failed check from showing the result of the case before
        // it.
        CFmDate date;
        EXPECT_EQ(CheckEraDate(date, c.era, c.year, c.month, c.day, c.option), c.result)
            << c.era << " " << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(date.GetYMD(), c.ymd);
    }
    // Era code 0 is an empty date only with every other part 0; the date stays.
    CFmDate kept("20240101");
    EXPECT_EQ(CheckEraDate(kept, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(CheckEraDate(kept, 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(CheckEraDate(kept, 0, 0, 0, 1, 0), 0);
    EXPECT_EQ(kept.GetYMD(), 20240101);
    // With an era, a missing part leaves no stale date behind.
    EXPECT_EQ(CheckEraDate(kept, 5, 0, 1, 1, 0), 0);
    EXPECT_FALSE(kept.IsValid());
}

TEST(QVFuncEra, CheckEraDateString) {
    struct Case {
        const char *era, *year, *month, *day;
        int result;
        int32_t ymd;
    };
    // The era may be a decimal code, with or without a leading zero, or any text form of the name.
    // A code too long for an int is refused like an unknown one. R 6 is 2018 + 6 = 2024, a leap
    // year, so 29 February passes.
    const Case cases[] = {
        {"", "", "", "", 1, 0},             {"4", "31", "4", "", 0, 0},
        {"", "31", "4", "30", 0, 0},        {"4", "31", "04", "30", 1, 20190430},
        {"04", "1", "1", "8", 1, 19890108}, {"平成", "31", "5", "1", 0, 0},
        {"令和", "01", "05", "01", 1, 20190501}, {"R", "6", "2", "29", 1, 20240229},
        {"最新", "1", "5", "1", 1, 20190501},   {"0", "1", "1", "1", 0, 0},
        {"9", "1", "1", "1", 0, 0},         {"99999999999999", "1", "1", "1", 0, 0},
        {"平成元", "1", "1", "8", 0, 0},    {"4", "x", "1", "8", 0, 0},
        {"4", "1x", "1", "8", 1, 19890108},  // the number's leading digits count
        {"昭和", "64", "1", "8", 0, 0},
    };
    for (const auto& c : cases) {
        CFmDate date;
        EXPECT_EQ(CheckEraDateString(date, c.era, c.year, c.month, c.day, 0), c.result)
            << c.era << "|" << c.year << "|" << c.month << "|" << c.day;
        EXPECT_EQ(date.GetYMD(), c.ymd) << c.era << "|" << c.year << "|" << c.month << "|" << c.day;
    }
}

TEST(QVFuncEra, YearMonthAndYearChecks) {
    CFmDate d;
    EXPECT_EQ(CheckEraYearMonth(d, 0, 0, 0, 0), 1);
    EXPECT_EQ(CheckEraYearMonth(d, 0, 1, 0, 0), 0);
    EXPECT_EQ(CheckEraYearMonth(d, 5, 1, 0, 0), 0);
    EXPECT_EQ(CheckEraYearMonth(d, 4, 31, 5, 0), 0);
    // Without a day the check yields the first of the month, here 1 April 2019.
    EXPECT_EQ(CheckEraYearMonth(d, 4, 31, 4, 0), 1);
    EXPECT_EQ(d.GetYMD(), 20190401);
    // 1 January 1989 still belongs to 昭和, so the result moves up to the first day of 平成, 8
    // January.
    EXPECT_EQ(CheckEraYearMonth(d, 4, 1, 1, 0), 1);
    EXPECT_EQ(d.GetYMD(), 19890108);

    EXPECT_EQ(CheckEraYear(d, 0, 0, 0), 1);
    EXPECT_EQ(CheckEraYear(d, 0, 2, 0), 0);
    EXPECT_EQ(CheckEraYear(d, 5, 0, 0), 0);
    EXPECT_EQ(CheckEraYear(d, 4, 32, 0), 0);
    // 平成 32 would be 2020, after the era's end, so it passes only with option 1.
    EXPECT_EQ(CheckEraYear(d, 4, 32, 1), 1);
    EXPECT_EQ(CheckEraYear(d, 5, 1, 0), 1);
    // A year alone gives the first day of the era when the era began during that year, not 1
    // January.
    EXPECT_EQ(d.GetYMD(), 20190501);
}

TEST(QVFuncEra, ConversionsToAndFromDateTime) {
    COleDateTime out(2000, 1, 1);
    // A result of 1 does not prove that the output was written: the next call succeeds and leaves
    // both value and status as they were.
    const double before = out.m_dt;
    EXPECT_EQ(EraTextToOleDate(out, "", "", "", "", 0), 1);
    EXPECT_EQ(out.m_dt, before);
    EXPECT_EQ(out.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(EraTextToOleDate(out, "4", "31", "4", "", 0), 0);
    EXPECT_EQ(EraTextToOleDate(out, "平成", "31", "5", "1", 0), 0);
    EXPECT_EQ(EraTextToOleDate(out, "令和", "1", "5", "1", 0), 1);
    EXPECT_EQ(out.GetStatus(), COleDateTime::valid);
    // COleDateTime counts days from 30 December 1899, and 1 May 2019 is day 43586.
    EXPECT_DOUBLE_EQ(out.m_dt, 43586.0);

    EXPECT_EQ(EraDateToOleDate(out, 3, 64, 1, 7, 0), 1);
    EXPECT_EQ(out.GetYear(), 1989);
    EXPECT_EQ(out.GetDay(), 7);
    EXPECT_EQ(EraDateToOleDate(out, 3, 64, 1, 8, 0), 0);

    // An invalid library date: 0 and a null value.
    COleDateTime cleared(2010, 10, 10);
    EXPECT_EQ(FmDateToOleDate(cleared, CFmDate("20230229")), 0);
    EXPECT_EQ(cleared.GetStatus(), COleDateTime::null);
    EXPECT_EQ(cleared.m_dt, 0.0);
    // A library date the day count cannot hold comes back with status invalid.
    EXPECT_EQ(FmDateToOleDate(cleared, CFmDate("00500101")), 1);
    // COleDateTime starts at the year 100, so the year 50 does not fit. The call still returns 1,
    // so a caller has to look at the status as well.
    EXPECT_EQ(cleared.GetStatus(), COleDateTime::invalid);

    CFmDate back;
    // The time of day is dropped; 13:30 on 8 January gives the plain date.
    EXPECT_EQ(OleDateToFmDate(COleDateTime(1989, 1, 8, 13, 30, 0), back), 1);
    EXPECT_EQ(back.GetYMD(), 19890108);
    COleDateTime nullValue;
    ClearOleDate(nullValue);
    EXPECT_EQ(nullValue.GetStatus(), COleDateTime::null);
    EXPECT_EQ(OleDateToFmDate(nullValue, back), 0);

    // The x markers show that a failed split leaves all four outputs untouched.
    std::string era = "x", year = "x", month = "x", day = "x";
    EXPECT_EQ(SplitEraDate(nullValue, era, year, month, day), 0);
    EXPECT_EQ(era + year + month + day, "xxxx");
    EXPECT_EQ(SplitEraDate(COleDateTime(2019, 4, 30), era, year, month, day), 1);
    EXPECT_EQ(era + "|" + year + "|" + month + "|" + day, "平成|31|04|30");
    EXPECT_EQ(SplitEraDate(COleDateTime(2019, 5, 1), era, year, month, day), 1);
    EXPECT_EQ(era + "|" + year + "|" + month + "|" + day, "令和|01|05|01");

    // Next to the era name, YY is the year within the era, so 1989 prints as 64.
    EXPECT_EQ(FormatOleDate(COleDateTime(1989, 1, 7), "ＷＷYY.MM.DD"), "昭和64.01.07");
    EXPECT_EQ(FormatOleDate(nullValue, "YYYY"), "");
    EXPECT_EQ(FormatOleDate(COleDateTime(2023, 2, 29), "YYYY"), "");
}

TEST(QVFuncEra, DateTextsOfFifteenBytes) {
    std::string era, year, month, day;
    // With two bytes for each Japanese character the text measures 4 + 2 + 2 + 2 + 2 + 2 + 1 = 15,
    // and the closing space is part of that count. Ending in 日 instead makes it 16, which is
    // refused below.
    EXPECT_EQ(SplitDateText("平成31年04月30 ", era, year, month, day, 15), 1);
    EXPECT_EQ(era + "|" + year + "|" + month + "|" + day, "平成|31|04|30");
    EXPECT_EQ(SplitDateText("", era, year, month, day, 0), 1);
    EXPECT_EQ(SplitDateText("平成31年04月30日", era, year, month, day, 16), 0);

    CFmDate date;
    EXPECT_EQ(CheckDateText(date, "", 0), 1);
    EXPECT_EQ(CheckDateText(date, "令和01年05月01 ", 0), 1);
    EXPECT_EQ(date.GetYMD(), 20190501);
    // The right length is not enough: 平成 ended on 30 April 2019, so this date fails the era check.
    EXPECT_EQ(CheckDateText(date, "平成31年05月01 ", 0), 0);
    // A text of another length is no date (it used to pass as an empty one).
    EXPECT_EQ(CheckDateText(date, "平成31年04月30日", 0), 0);
    EXPECT_EQ(CheckDateText(date, "garbage", 0), 0);

    EXPECT_EQ(FormatEraYearText("平成30", "ＷＷYY"), "平成30");
    // The end of the era is not enforced here: H35 becomes 1988 + 35 = 2023.
    EXPECT_EQ(FormatEraYearText("H35", "YYYY"), "2023");
    EXPECT_EQ(FormatEraYearText("xx", "YYYY"), "");
}
