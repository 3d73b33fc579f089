// Era dates, month counts, fiscal months and the period block.
#include <gtest/gtest.h>

#include "foundation/QVYMDCalc.h"
#include "tests/support/YMDCalcFixture.h"

namespace {

using qvtest::RowList;
using qvtest::RowsOf;
using qvtest::W;

// YMD is left at its default, so a test that uses these parts shows that the date is worked out
// from them and not read from a number already present.
WAREKIDATA Parts(int32_t era, int32_t eraYear, int32_t month, int32_t day) {
    WAREKIDATA w;
    w.Era = era;
    w.EraYear = eraYear;
    w.Month = month;
    w.Day = day;
    return w;
}

// The calculator reads a profile of the test's own.
class YMDCalcTest : public qvtest::YMDCalcFixture {
protected:
    // GetProfileData hands out the address of the member itself, so a test can change the profile
    // through the pointer and the calculator sees it without another SetData.
    struct Source : IQVProfileSource {
        KANYOSAKIDATA data;
        const KANYOSAKIDATA* GetProfileData() const override { return &data; }
    };

    // Points the calc and profile members used by the tests at this class's own objects. A test
    // starts without a period and has to call SetPeriod before anything that depends on the
    // closing day.
    void SetUp() override {
        own.SetData(&source);
        calc = &own;
        profile = &source.data;
    }
    // Declared before own, so it is destroyed after the calculator that was given its address.
    Source source;
    CQVYMDCalc own;
};

TEST(YMDCalcConversions, SetWarekiFillsEraPartsAcrossEraBoundaries) {
    // The era changes within a month or year: 19890107 is still era 3 year 64, and the next day is
    // era 4 year 1. A day or month of 0 is accepted as a partial date and keeps the parts that are
    // there. A number that is no date, such as 20230229, sets all parts to 0.
    struct {
        int32_t ymd, era, eraYear, month, day;
    } cases[] = {
        {20240415, 5, 6, 4, 15}, {20240400, 5, 6, 4, 0}, {20240000, 5, 6, 0, 0}, {19890107, 3, 64, 1, 7},
        {19890108, 4, 1, 1, 8},  {20190430, 4, 31, 4, 30}, {20190501, 5, 1, 5, 1}, {18680908, 1, 1, 9, 8},
        {0, 0, 0, 0, 0},         {20230229, 0, 0, 0, 0},  {-1, 0, 0, 0, 0},
    };
    CQVYMDCalc calc;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ymd);
        WAREKIDATA w;
        w.YMD = c.ymd;
        calc.SetWareki(&w);
        // YMD is the input and stays as given, even when it is no date and the parts are cleared.
        EXPECT_EQ(w.YMD, c.ymd);
        EXPECT_EQ(w.Era, c.era);
        EXPECT_EQ(w.EraYear, c.eraYear);
        EXPECT_EQ(w.Month, c.month);
        EXPECT_EQ(w.Day, c.day);
    }
}

TEST(YMDCalcConversions, ToYYYYMMDDAndTheCheckCodes) {
    // The check gives 0 for a full valid date, 1 when all parts are 0, and 2 for a year and month
    // without a day. Era 0 with year 99 is a case of its own: 3 with month and day, 4 with the
    // month only. There the day is not held against the calendar, so 30 February still gives 3.
    // The other combinations give 99.
    struct {
        WAREKIDATA parts;
        int32_t ymd, check;
    } cases[] = {
        {Parts(4, 31, 4, 30), 20190430, 0},
        {Parts(4, 31, 5, 1), 0, 99},  // Heisei ended in April 2019
        {Parts(5, 1, 5, 1), 20190501, 0},
        {Parts(3, 64, 1, 7), 19890107, 0},
        {Parts(3, 64, 1, 8), 0, 99},
        {Parts(0, 6, 4, 1), 20240401, 0},  // era code 0 counts as the newest era
        {Parts(9, 6, 4, 1), 20240401, 0},  // so does an unknown code
        {Parts(5, 6, 2, 30), 0, 99},       // a day that does not exist
        {Parts(0, 0, 0, 0), 0, 1},
        {Parts(5, 0, 4, 0), 0, 99},
        {Parts(5, 6, 0, 0), 0, 99},
        {Parts(5, 6, 4, 0), 0, 2},
        {Parts(0, 99, 2, 30), 0, 3},
        {Parts(0, 99, 4, 0), 0, 4},
        {Parts(0, 99, 0, 3), 0, 99},
    };
    CQVYMDCalc calc;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parts.Era << "/" << c.parts.EraYear << "/" << c.parts.Month << "/"
                                        << c.parts.Day);
        WAREKIDATA w = c.parts;
        // A number that matches no row. ToYYYYMMDD and GetYMDCheck must work from the parts and
        // leave it alone, while SetSeireki overwrites it, with 0 if there is no date. SetSeireki
        // therefore has to come last.
        w.YMD = 12345;
        EXPECT_EQ(calc.ToYYYYMMDD(&w), c.ymd);
        EXPECT_EQ(w.YMD, 12345);
        EXPECT_EQ(calc.GetYMDCheck(&w), c.check);
        EXPECT_EQ(calc.SetSeireki(&w, 0), c.ymd);
        EXPECT_EQ(w.YMD, c.ymd);
    }
    // The index is the era code less 1. Codes outside the known eras, 0 included, give 4, the
    // index of the newest era.
    EXPECT_EQ(calc.GetEraIndex(0), 4);
    EXPECT_EQ(calc.GetEraIndex(4), 3);
    EXPECT_EQ(calc.GetEraIndex(7), 4);
    EXPECT_EQ(calc.GetSeirekiYear(&cases[0].parts), 2019);
    // Month and day are 0 here: the Western year follows from the era and its year alone, 1925 +
    // 64 = 1989.
    WAREKIDATA showa = Parts(3, 64, 0, 0);
    EXPECT_EQ(calc.GetSeirekiYear(&showa), 1989);
}

TEST_F(YMDCalcTest, AjustYMDCompletesAMissingDayByTheMonthEndRule) {
    WAREKIDATA feb = Parts(5, 6, 2, 0);
    WAREKIDATA dec = Parts(5, 6, 12, 0);
    WAREKIDATA full = Parts(5, 6, 2, 10);
    WAREKIDATA empty;
    WAREKIDATA noEra = Parts(0, 6, 2, 0);
    WAREKIDATA badMonth = Parts(5, 6, 13, 0);

    // Has to stand before the first SetPeriod, because the closing day comes from the period and
    // the calculator keeps it from then on.
    EXPECT_EQ(calc->AjustYMD(&feb), 0) << "no period yet";

    // The end, 31 March, is the last day of its month, so a missing day becomes the last day of
    // whichever month is given: 29 in February 2024, 31 in December.
    SetPeriod(20240401, 20250331);  // month-end closing
    EXPECT_EQ(calc->AjustYMD(&feb), 20240229);
    EXPECT_EQ(calc->AjustYMD(&dec), 20241231);
    EXPECT_EQ(calc->AjustYMD(&full), 20240210);
    EXPECT_EQ(calc->AjustYMD(&empty), 0);
    // Era 0 is refused when the day has to be completed, although ToYYYYMMDD reads it as the
    // newest era.
    EXPECT_EQ(calc->AjustYMD(&noEra), 0);
    EXPECT_EQ(calc->AjustYMD(&badMonth), 0);
    EXPECT_EQ(feb.YMD, 0) << "the argument stays";

    SetPeriod(20240321, 20250320);  // closing on the 20th
    EXPECT_EQ(calc->AjustYMD(&feb), 20240220);
    // With 1 as the second argument SetSeireki completes the missing day like AjustYMD and also
    // stores the result in YMD. With 0 a missing day gives 0.
    EXPECT_EQ(calc->SetSeireki(&dec, 1), 20241220);
    EXPECT_EQ(dec.YMD, 20241220);

    // Closing on the 30th: February closes on its last day, not on 30 February.
    SetPeriod(20240131, 20250130);
    EXPECT_EQ(calc->AjustYMD(&feb), 20240229);
    // Era 5 year 7 is 2025, which is no leap year, so the same closing day now lands on the 28th.
    WAREKIDATA feb2025 = Parts(5, 7, 2, 0);
    EXPECT_EQ(calc->AjustYMD(&feb2025), 20250228);
}

// One row of the period test: the first numbers go into the calculator, the rest are the fields
// expected back.
struct PeriodCase {
    const char* name;
    // The inputs, as yyyymmdd numbers with 0 for no date. kind goes into the profile as the way of
    // counting months.
    int32_t from, to, seturitu, cyuukan, kind;
    // matujitu is 1 when the period ends on the last day of a month and 2 otherwise. toukiFrom is
    // the date of establishment if that lies within the period, else the period's start. Begun
    // months count in full: 20240615 to 20250331 gives 10.
    int32_t nendoKubun, henkou, matujitu, toukiFrom, toukiTukisuu, cyuukanTukisuu;
    // sinkoku is 1 January of the year after the period's start, whatever its end: 20240401 gives
    // 20250101. The span runs from 2 January of the start year to that date, and the three zen
    // values lie one year earlier. umu is 1 in the rows whose period reaches 31 December: an end
    // on 20241231 gives 1, one on 20241220 gives 0.
    int32_t sinkoku, sinkokuFrom, sinkokuTo, zenSinkoku, zenFrom, zenTo, umu;
};

TEST_F(YMDCalcTest, PeriodBlock) {
    // nendoKubun is 2 for a company established within a full year and 3 within a shorter one.
    // Without that, nine months give 1, and so does a year ending on 20 December although its
    // month count is 12. Six months are the exception and give 0 like a full year, told apart only
    // by henkou, which is then 0 instead of 1.
    const PeriodCase cases[] = {
        {"April to March", 20240401, 20250331, 0, 0, 0, 0, 1, 1, 20240401, 12, 0, 20250101, 20240102, 20250101,
         20240101, 20230102, 20240101, 1},
        {"April to March, kind 2", 20240401, 20250331, 0, 0, 2, 0, 1, 1, 20240401, 12, 0, 20250101, 20240102,
         20250101, 20240101, 20230102, 20240101, 1},
        {"calendar year", 20240101, 20241231, 0, 0, 0, 0, 1, 1, 20240101, 12, 0, 20250101, 20240102, 20250101,
         20240101, 20230102, 20240101, 1},
        {"ends on the 20th", 20240101, 20241220, 0, 0, 0, 1, 2, 2, 20240101, 12, 0, 20250101, 20240102, 20250101,
         20240101, 20230102, 20240101, 0},
        {"six months", 20240401, 20240930, 0, 0, 0, 0, 0, 1, 20240401, 6, 0, 20250101, 20240102, 20250101,
         20240101, 20230102, 20240101, 0},
        {"nine months", 20240401, 20241231, 0, 0, 0, 1, 2, 1, 20240401, 9, 0, 20250101, 20240102, 20250101,
         20240101, 20230102, 20240101, 1},
        {"established within", 20240401, 20250331, 20240615, 0, 0, 2, 1, 1, 20240615, 10, 0, 20250101, 20240102,
         20250101, 20240101, 20230102, 20240101, 1},
        {"established on the first day", 20240401, 20250331, 20240401, 0, 0, 2, 1, 1, 20240401, 12, 0, 20250101,
         20240102, 20250101, 20240101, 20230102, 20240101, 1},
        {"established before", 20240401, 20250331, 20100401, 0, 0, 0, 1, 1, 20240401, 12, 0, 20250101, 20240102,
         20250101, 20240101, 20230102, 20240101, 1},
        {"established in a short year", 20240601, 20250331, 20240615, 0, 0, 3, 2, 1, 20240615, 10, 0, 20250101,
         20240102, 20250101, 20240101, 20230102, 20240101, 1},
        {"interim date", 20240401, 20250331, 0, 20240930, 0, 0, 1, 1, 20240401, 12, 6, 20250101, 20240102,
         20250101, 20240101, 20230102, 20240101, 1},
        {"closing on the 20th", 20240321, 20250320, 0, 0, 2, 0, 1, 2, 20240321, 12, 0, 20250101, 20240102,
         20250101, 20240101, 20230102, 20240101, 1},
        {"leap-day start", 20240229, 20250228, 0, 0, 0, 0, 1, 1, 20240229, 12, 0, 20250101, 20240102, 20250101,
         20240101, 20230102, 20240101, 1},
        {"Showa into Heisei", 19880401, 19890331, 0, 0, 0, 0, 1, 1, 19880401, 12, 0, 19890101, 19880102, 19890101,
         19880101, 19870102, 19880101, 1},
        {"Showa 64 into Heisei 1", 19890101, 19891231, 19890107, 0, 0, 2, 1, 1, 19890107, 12, 0, 19900101,
         19890102, 19900101, 19890101, 19880102, 19890101, 1},
        {"Heisei into Reiwa", 20190401, 20200331, 0, 20190930, 0, 0, 1, 1, 20190401, 12, 6, 20200101, 20190102,
         20200101, 20190101, 20180102, 20190101, 1},
        {"ends on the last day of Heisei", 20180501, 20190430, 0, 0, 0, 0, 1, 1, 20180501, 12, 0, 20190101,
         20180102, 20190101, 20180101, 20170102, 20180101, 1},
        {"Reiwa 1 calendar year", 20190101, 20191231, 20190501, 0, 2, 2, 1, 1, 20190501, 8, 0, 20200101, 20190102,
         20200101, 20190101, 20180102, 20190101, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each row, because the profile lives through the whole loop and a 2 from one
        // row would otherwise carry over into the next.
        profile->TukisuuKeisanKubun = c.kind;
        SetPeriod(c.from, c.to, c.seturitu, c.cyuukan);
        const NENDODATA n = Nendo();
        EXPECT_EQ(n.NendoKubun, c.nendoKubun);
        EXPECT_EQ(n.HenkouNendoKubun, c.henkou);
        EXPECT_EQ(n.MatujituKubun, c.matujitu);
        EXPECT_EQ(n.ToukiFrom.YMD, c.toukiFrom);
        EXPECT_EQ(n.ToukiFrom.Era, W(c.toukiFrom).Era);
        EXPECT_EQ(n.ToukiTo.YMD, c.to);
        EXPECT_EQ(n.ToukiTukisuu, c.toukiTukisuu);
        EXPECT_EQ(n.CyuukanTukisuu, c.cyuukanTukisuu);
        EXPECT_EQ(n.CyuukannYMD.YMD, c.cyuukan);
        EXPECT_EQ(n.SeturituYMD.YMD, c.seturitu);
        EXPECT_EQ(n.SinkokuYMD.YMD, c.sinkoku);
        EXPECT_EQ(n.SinkokuYMD.Era, W(c.sinkoku).Era);
        EXPECT_EQ(n.SinkokuFrom, c.sinkokuFrom);
        EXPECT_EQ(n.SinkokuTo, c.sinkokuTo);
        EXPECT_EQ(n.ZenSinkokuYMD.YMD, c.zenSinkoku);
        EXPECT_EQ(n.ZenSinkokuFrom, c.zenFrom);
        EXPECT_EQ(n.ZenSinkokuTo, c.zenTo);
        EXPECT_EQ(n.SinkokushoTaishouUmu, c.umu);
    }
}

TEST_F(YMDCalcTest, SetNendoDataTakesTheDatesFromTheirEraParts) {
    WAREKIDATA from = W(20240401), to = W(20250331);
    // Only the number is wrong, the era parts still say 1 April 2024. Had the number been used,
    // the period would start in 1999 and the month count would not be 12.
    from.YMD = 19990101;  // a stale number is recomputed
    calc->SetNendoData(from, to, WAREKIDATA{}, WAREKIDATA{});
    const NENDODATA n = Nendo();
    EXPECT_EQ(n.ToukiFrom.YMD, 20240401);
    EXPECT_EQ(n.ToukiTukisuu, 12);
    NENDODATA out;
    // The caller's block is filled and the same pointer comes back. A null argument is allowed and
    // returns null.
    EXPECT_EQ(calc->GetNendoData(&out), &out);
    EXPECT_EQ(calc->GetNendoData(nullptr), nullptr);
}

TEST_F(YMDCalcTest, MonthCountsByKind) {
    // Kind 0 counts from the start day and rounds up: 15 April to 14 May is 1, one day more is 2.
    // Kind 2 with a month-end closing counts calendar months touched, so the same span gives 2.
    // With a closing on the 20th, kind 2 gives the same counts as kind 0. Kind 99 takes the kind
    // from the profile.
    struct {
        int32_t periodTo;  // 20250331 month-end closing, 20250320 closing on the 20th
        int32_t from, to, kind, profileKind, months;
    } cases[] = {
        {20250331, 20240415, 20240514, 0, 0, 1},
        {20250331, 20240415, 20240515, 0, 0, 2},
        {20250331, 20240415, 20240514, 2, 0, 2},
        {20250320, 20240415, 20240514, 2, 0, 1},
        {20250320, 20240415, 20240515, 2, 0, 2},
        {20250331, 20240415, 20240514, 99, 0, 1},
        {20250331, 20240415, 20240514, 99, 2, 2},
        {20250331, 20240401, 20250331, 0, 0, 12},
        {20250331, 20190415, 20190514, 0, 0, 1},  // across Heisei and Reiwa
        {20250331, 19890101, 19890131, 0, 0, 1},  // across Showa and Heisei
        {20250331, 19881201, 19890131, 2, 0, 2},
        {20250331, 20240515, 20240415, 0, 0, 0},  // to before from
        {20250331, 20240515, 20240415, 2, 0, 0},
        {20250331, 0, 20240415, 0, 0, 0},
        {20250331, 20240415, 0, 2, 0, 0},
        {20250331, 20240415, 20240514, 3, 0, 0},  // unknown kind
        {20250331, 20240415, 20240414, 0, 0, 0},  // a count below 1 is 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " kind " << c.kind);
        profile->TukisuuKeisanKubun = c.profileKind;
        // The period only supplies the closing rule here, and the dates counted may lie far
        // outside it. Its start is chosen to fit its end: the 21st for a closing on the 20th, the
        // 1st for a month end.
        SetPeriod(c.periodTo == 20250331 ? 20240401 : 20240321, c.periodTo);
        const WAREKIDATA from = W(c.from), to = W(c.to);
        EXPECT_EQ(calc->GetTukisuu(&from, &to, c.kind), c.months);
    }
}

TEST_F(YMDCalcTest, MonthCountByTheFiscalMonthTable) {
    SetPeriod(20240401, 20250331);
    // Kind 1 looks the dates up in the profile's own month table, so the table has to be filled
    // before the first count.
    calc->SetFromToData(profile->NendoTuki, W(20240401), W(20250331), nullptr, 0, 0);
    // The count is the row of the end less the row of the start plus 1. 15 April lies in row 0 and
    // 14 May in row 1, which gives 2, although less than a full month has passed.
    struct {
        int32_t from, to, months;
    } cases[] = {
        {20240415, 20240514, 2},
        {20240401, 20250331, 12},
        {20240430, 20240430, 1},
        {20230101, 20240415, 1},  // a date outside the table counts as row 0
        {20240601, 20260101, 0},  // 0 - 2 + 1 is below 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to);
        const WAREKIDATA from = W(c.from), to = W(c.to);
        EXPECT_EQ(calc->GetTukisuu(&from, &to, 1), c.months);
        // Kind 99 must now lead to the same table count as kind 1. The profile goes back to 0
        // afterwards, so the next direct call with kind 1 cannot succeed merely because of the
        // profile.
        profile->TukisuuKeisanKubun = 1;
        EXPECT_EQ(calc->GetTukisuu(&from, &to, 99), c.months);
        profile->TukisuuKeisanKubun = 0;
    }
    // Rows count from 0 and a date outside the table gives -1. GetTukisuu turns that -1 into row
    // 0, so a caller who needs to know whether a date lies in the period has to ask here.
    EXPECT_EQ(calc->GetTukiIndex(0), -1);
    EXPECT_EQ(calc->GetTukiIndex(20240401), 0);
    EXPECT_EQ(calc->GetTukiIndex(20240229), -1);
    EXPECT_EQ(calc->GetTukiIndex(20250301), 11);
    EXPECT_EQ(calc->GetTukiIndex(20250401), -1);
}

TEST_F(YMDCalcTest, FiscalMonthsInStepsOfOneMonth) {
    // A date of establishment replaces the start, and the rows then run from its day: 15 June to
    // 14 July and so on, with a short last row ending on the period's end. The ends agree with
    // counting from the first start, not from the row before: 31 January plus two months less a
    // day is 30 March, while a step from 1 March would end on the 31st.
    struct {
        const char* name;
        int32_t from, to, seturitu;
        RowList rows;
    } cases[] = {
        {"April to March", 20240401, 20250331, 0,
         {{20240401, 20240430}, {20240501, 20240531}, {20240601, 20240630}, {20240701, 20240731},
          {20240801, 20240831}, {20240901, 20240930}, {20241001, 20241031}, {20241101, 20241130},
          {20241201, 20241231}, {20250101, 20250131}, {20250201, 20250228}, {20250301, 20250331}}},
        {"closing on the 20th", 20240321, 20250320, 0,
         {{20240321, 20240420}, {20240421, 20240520}, {20240521, 20240620}, {20240621, 20240720},
          {20240721, 20240820}, {20240821, 20240920}, {20240921, 20241020}, {20241021, 20241120},
          {20241121, 20241220}, {20241221, 20250120}, {20250121, 20250220}, {20250221, 20250320}}},
        {"nine months", 20240401, 20241231, 0,
         {{20240401, 20240430}, {20240501, 20240531}, {20240601, 20240630}, {20240701, 20240731},
          {20240801, 20240831}, {20240901, 20240930}, {20241001, 20241031}, {20241101, 20241130},
          {20241201, 20241231}}},
        {"established mid-month", 20240401, 20250331, 20240615,
         {{20240615, 20240714}, {20240715, 20240814}, {20240815, 20240914}, {20240915, 20241014},
          {20241015, 20241114}, {20241115, 20241214}, {20241215, 20250114}, {20250115, 20250214},
          {20250215, 20250314}, {20250315, 20250331}}},
        {"31st start steps past a short month", 20240131, 20240430, 0,
         {{20240131, 20240229}, {20240301, 20240330}, {20240331, 20240430}}},
        {"Showa into Heisei", 19880801, 19890131, 0,
         {{19880801, 19880831}, {19880901, 19880930}, {19881001, 19881031}, {19881101, 19881130},
          {19881201, 19881231}, {19890101, 19890131}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        NENDOTUKIDATA table[kNendoTukiCount];
        // Fills the table with stale dates, so that a row the call fails to write cannot pass for
        // an empty one.
        for (auto& row : table) row.NendoFrom.YMD = row.NendoTo.YMD = 99999999;
        table[0].HyoudaiMonth = 7;
        // No establishment can be given as an empty date, as here for 0, or as a null pointer, as
        // in the call after the loop.
        const WAREKIDATA seturitu = W(c.seturitu);
        calc->SetFromToData(table, W(c.from), W(c.to), &seturitu, 0, 0);
        EXPECT_EQ(RowsOf(table), c.rows);
        EXPECT_EQ(table[0].HyoudaiMonth, 7) << "labels are left alone";
        EXPECT_EQ(table[1].NendoFrom.Era, W(c.rows[1].first).Era);
        // The remainder by 100 is the day of the yyyymmdd number, so this checks that the parts
        // are filled along with YMD.
        EXPECT_EQ(table[0].NendoTo.Day, c.rows[0].second % 100);
    }
    // No start or no end: nothing is written.
    NENDOTUKIDATA table[kNendoTukiCount];
    // A marker that shows whether the row was written or cleared.
    table[0].NendoFrom.YMD = 1;
    calc->SetFromToData(table, W(0), W(20250331), nullptr, 0, 0);
    EXPECT_EQ(table[0].NendoFrom.YMD, 1);
}

TEST_F(YMDCalcTest, RenumberMonthTableFromTheFirstRow) {
    NENDOTUKIDATA table[kNendoTukiCount];
    // Only row 0 gets dates. The other labels are counted on from its month, with 1 following 12,
    // and do not depend on dates in their own rows.
    table[0].NendoFrom = W(20241001);
    table[0].NendoTo = W(20241031);
    calc->RenumberMonthTable(table);
    std::vector<int32_t> labels;
    for (const auto& row : table) labels.push_back(row.HyoudaiMonth);
    EXPECT_EQ(labels, (std::vector<int32_t>{10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    NENDOTUKIDATA open[kNendoTukiCount];
    open[0].NendoFrom = W(20241001);
    open[1].HyoudaiMonth = 5;
    calc->RenumberMonthTable(open);  // row 0 without an end: unchanged
    EXPECT_EQ(open[0].HyoudaiMonth, 0);
    EXPECT_EQ(open[1].HyoudaiMonth, 5);
}

TEST(YMDCalcArithmetic, SubYearsAndAddMonths) {
    // n serves as years for one call and as months for the other. AddMonths returns the last day
    // of a span of n months starting on the date: 20250315 and 1 give 20250414. If the target
    // month is too short for the day, its last day is already the end and no further day comes
    // off: 31 January gives 29 February.
    struct {
        int32_t date, n, subYears, addMonths;
    } cases[] = {
        {20240229, 1, 20230301, 20240328},  // no 29 February a year earlier
        {20250315, 1, 20240315, 20250414},
        {20240401, 12, 20120401, 20250331},
        {20240131, 1, 20230131, 20240229},  // the library's month end stands
        {20190401, 1, 20180401, 20190430},  // a span that ends in Reiwa
        {19890108, 1, 19880108, 19890207},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        const CFmDate date(std::to_string(c.date));
        EXPECT_EQ(CQVYMDCalc::SubYears(date, c.n).GetYMD(), c.subYears);
        EXPECT_EQ(CQVYMDCalc::AddMonths(date, c.n).GetYMD(), c.addMonths);
    }
    EXPECT_EQ(CQVYMDCalc::AddMonths(CFmDate("20240401"), 6).GetYMD(), 20240930);

    // The overload for era dates also sets the parts to match the new number: 1 March 2023 is era
    // 5 year 5. An empty date stays empty.
    const WAREKIDATA earlier = CQVYMDCalc().SubYears(W(20240229), 1);
    EXPECT_EQ(earlier.YMD, 20230301);
    EXPECT_EQ(earlier.Era, 5);
    EXPECT_EQ(earlier.EraYear, 5);
    EXPECT_EQ(earlier.Day, 1);
    EXPECT_EQ(CQVYMDCalc().SubYears(WAREKIDATA{}, 1).YMD, 0);
}

TEST_F(YMDCalcTest, LumpSumDateChecks) {
    // The date of establishment matters only to the second group of cases below. The month-end
    // closing serves both, since it completes dates that have no day.
    SetPeriod(20240401, 20250331, 20240615);
    // The start of use must not lie before the acquisition, which gives 35, but may fall on the
    // same day. 33 stands for a missing start of use and 34 for a missing acquisition date. For
    // month 13 the date comes out as 0, which is earlier than any acquisition and so gives 35.
    struct {
        WAREKIDATA syutoku, kyouyou;
        int32_t result, kyouyouYMD;
    } kyouyou[] = {
        {W(20240701), W(20240630), 35, 20240630},
        {W(20240701), W(20240701), 0, 20240701},
        {W(20240701), Parts(5, 6, 7, 0), 0, 20240731},  // month only: month end
        {W(20240701), Parts(5, 6, 13, 0), 35, 0},  // passes the check, but no month 13 exists
        {W(20240701), Parts(0, 0, 0, 0), 33, 0},
        {WAREKIDATA{}, W(20240701), 34, 20240701},
    };
    for (auto& c : kyouyou) {
        SCOPED_TRACE(c.kyouyou.YMD);
        // A stale number that the call has to replace in each case, also when it returns an error:
        // with 34 the date is still written.
        c.kyouyou.YMD = 42;
        EXPECT_EQ(calc->CheckYMDIkkatuKyouyou(&c.syutoku, &c.kyouyou), c.result);
        EXPECT_EQ(c.kyouyou.YMD, c.kyouyouYMD);
    }
    // 2 means a date before the establishment on 20240615, unless allowEarly is 1, and 1 means no
    // valid date. A missing day is completed before the comparison, so May 2024 is judged as
    // 20240531. YMD is written whatever the result.
    struct {
        WAREKIDATA syutoku;
        int32_t allowEarly, result, ymd;
    } syutoku[] = {
        {W(20240614), 0, 2, 20240614}, {W(20240614), 1, 0, 20240614}, {W(20240615), 0, 0, 20240615},
        {Parts(5, 6, 5, 0), 0, 2, 20240531}, {Parts(5, 6, 2, 30), 0, 1, 0},
    };
    for (auto& c : syutoku) {
        SCOPED_TRACE(c.ymd);
        EXPECT_EQ(calc->CheckYMDIkkatuSyutoku(&c.syutoku, c.allowEarly), c.result);
        EXPECT_EQ(c.syutoku.YMD, c.ymd);
    }
    SetPeriod(20240401, 20250331);  // no date of establishment
    WAREKIDATA early = W(19990101);
    // Without a date of establishment there is nothing to compare with, so 1999 passes even though
    // allowEarly is 0.
    EXPECT_EQ(calc->CheckYMDIkkatuSyutoku(&early, 0), 0);
}

TEST_F(YMDCalcTest, TextsOfEraDates) {
    // Needed for the first text below: an empty day is completed by the month-end closing of this
    // period.
    SetPeriod(20240401, 20250331);
    WAREKIDATA date;
    EXPECT_EQ(calc->SetYMDFromStrings(&date, "5", "06", "02", ""), 20240229);
    // The completed day goes only into YMD. The part stays 0, so it can still be seen that no day
    // was entered.
    EXPECT_EQ(date.Day, 0);
    EXPECT_EQ(calc->SetYMDFromStrings(&date, "x", "6", "2", "1"), 20240201) << "era 0 is the newest";
    EXPECT_EQ(calc->SetYMDFromStrings(&date, "", "", "", ""), 0);
    // Parts past 16 bits make no date; cut to 16 bits they would (65542 -> 6, 65538 -> 2).
    EXPECT_EQ(calc->SetYMDFromStrings(&date, "5", "65542", "2", "1"), 0);
    EXPECT_EQ(calc->SetYMDFromStrings(&date, "5", "6", "65538", "1"), 0);
    EXPECT_EQ(calc->SetYMDFromStrings(&date, "5", "6", "2", "65537"), 0);

    std::string era = "e", year = "y", month = "m", day = "d";
    // Only YMD is set here. The texts must come from this number and not from the parts left by
    // the calls above, whose month was 2 and not 4.
    date.YMD = 20240400;
    calc->GetYMDStrings(&date, era, year, month, day);
    EXPECT_EQ(era, "5");
    EXPECT_EQ(year, "06");
    EXPECT_EQ(month, "04");
    EXPECT_EQ(day, "d") << "a part of 0 keeps its text";

    const WAREKIDATA leap = W(20240229);
    // With 1 as the last argument YY is the year of the era, 06, and Ｗ its one-character name.
    // With 0 the pattern takes the Western year.
    EXPECT_EQ(calc->FormatYMD(&leap, "ＷYY年MM月DD日", 1), "令06年02月29日");
    EXPECT_EQ(calc->FormatYMD(&leap, "YYYYMMDD", 0), "20240229");
    EXPECT_EQ(calc->FormatYMD(&date, "", 0), "");
    WAREKIDATA none;
    EXPECT_EQ(calc->FormatYMD(&none, "YYYYMMDD", 0), "");

    EXPECT_EQ(calc->GetEraName("4"), "平成");
    EXPECT_EQ(calc->GetEraName("5"), "令和");
    // Unlike the date conversions, the name lookup does not read an unknown code or 0 as the
    // newest era but returns an empty text.
    EXPECT_EQ(calc->GetEraName("6"), "");
    EXPECT_EQ(calc->GetEraName("0"), "");
    EXPECT_EQ(calc->GetEraName(""), "");
    EXPECT_EQ(calc->GetYMDEraName(&leap), "令和");

    // The second argument picks the layout, 1 closed up and 2 with spaces around the numbers, and
    // other values give an empty text. The third pads with zeros for 1 and with spaces for 0. Each
    // number takes two places either way, so the width does not change. In layout 2 the padding
    // comes on top of the separating space, hence the two spaces before 6.
    EXPECT_EQ(calc->GetYMDText(&leap, 1, 1), "令和06年02月29日");
    EXPECT_EQ(calc->GetYMDText(&leap, 1, 0), "令和 6年 2月29日");
    EXPECT_EQ(calc->GetYMDText(&leap, 2, 1), "令和 06 年 02 月 29 日");
    EXPECT_EQ(calc->GetYMDText(&leap, 2, 0), "令和  6 年  2 月 29 日");
    EXPECT_EQ(calc->GetYMDText(&leap, 3, 1), "");

    // Year 1 of era 5 begins on 1 May 2019, so the missing month and day become the first day of
    // the era and not 1 January. CompleteYMD writes them into the parts too.
    WAREKIDATA partial = Parts(5, 1, 0, 0);
    calc->CompleteYMD(&partial, 0);
    EXPECT_EQ(partial.YMD, 20190501);
    EXPECT_EQ(partial.Month, 5);
    EXPECT_EQ(partial.Day, 1);
    partial = Parts(5, 6, 3, 0);
    // The missing day becomes the 1st here, whereas AjustYMD would complete it to the closing day,
    // 20240331.
    calc->CompleteYMD(&partial, 0);
    EXPECT_EQ(partial.YMD, 20240301);
}

}  // namespace
