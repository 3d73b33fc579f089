// The fixed-asset calculator's month count and period set-up.
#include <gtest/gtest.h>

#include "calc/SisanCalc.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::Business;
using qvtest::W;

// An empty profile and its date calculator.
class CalcKikanTukisuuTest : public testing::Test {
protected:
    // Only the context is handed over here. The period is left to each test, because one of them
    // needs a calculator without it.
    void SetUp() override { calc.SetData(business.Context()); }
    // The third date is the date of establishment; 0 leaves it out, so a missing from date falls
    // back to the period start.
    void SetPeriod(int32_t from, int32_t to) { calc.SetJigyounendoData(W(from), W(to), W(0), W(0)); }

    Business business;
    // Points into the business whose context the calculator uses, so a month-count kind written
    // here takes effect on the next call. The business must stay declared before this pointer and
    // the calculator.
    KANYOSAKIDATA* profile = &business.profile;
    CSisanCalc calc;
};

// The same dates count differently by kind. From 15 April to 14 May is one month for kind 0, which
// counts from the day itself, but two for kind 1, which touches the April and May rows. Kind 1 is
// the end row minus the start row plus one: June back to April gives 0 − 2 + 1 = −1.
TEST_F(CalcKikanTukisuuTest, MonthsByKindOnDatePairs) {
    struct {
        int32_t periodTo;  // 20250331: month-end closing from 1 April; 20250320: closing on the 20th from 21 March
        int32_t from, to, kind, profileKind, months;
    } cases[] = {
        // kind 0: calendar months, a begun month whole; not clamped
        {20250331, 20240401, 20250331, 0, 0, 12},
        {20250331, 20240415, 20240514, 0, 0, 1},
        {20250331, 20240415, 20240515, 0, 0, 2},
        {20250331, 20240415, 20240415, 0, 0, 1},
        {20250331, 20240515, 20240415, 0, 0, 0},
        {20250331, 20240520, 20240415, 0, 0, -1},
        {20250331, 18010101, 20240630, 0, 0, 3},  // no date: from the period start
        {20250331, 29991231, 20240630, 0, 0, 3},
        {20250320, 18010101, 20240420, 0, 0, 1},
        {20250331, 20190415, 20190514, 0, 0, 1},  // Heisei into Reiwa
        {20250331, 19890101, 19890131, 0, 0, 1},  // Showa into Heisei
        // kind 1: rows of the fiscal-month table (built monthly from 1 April)
        {20250331, 20240415, 20240514, 1, 0, 2},
        {20250331, 20240401, 20250331, 1, 0, 12},
        {20250331, 20230101, 20240415, 1, 0, 1},  // outside every row: row 0
        {20250331, 20240601, 20240415, 1, 0, -1},
        {20250331, 18010101, 20240715, 1, 0, 4},
        // kind 2 at month-end closing: the date calculator's count
        {20250331, 20240415, 20240514, 2, 0, 2},
        {20250331, 20240401, 20250331, 2, 0, 12},
        {20250331, 20240515, 20240415, 2, 0, 0},
        {20250331, 18010101, 20240401, 2, 0, 1},
        // kind 2 closing on the 20th
        {20250320, 20240321, 20240420, 2, 0, 1},
        {20250320, 20240321, 20240421, 2, 0, 2},
        {20250320, 20240321, 20250320, 2, 0, 12},
        {20250320, 20240315, 20240320, 2, 0, 1},
        {20250320, 29991231, 20240521, 2, 0, 3},
        // kind 99: the profile's kind
        {20250331, 20240415, 20240514, 99, 0, 1},
        {20250331, 20240415, 20240514, 99, 1, 2},
        {20250331, 20240415, 20240514, 99, 2, 2},
        {20250320, 20240415, 20240514, 99, 2, 2},  // fiscal months 3/21-4/20 and 4/21-5/20
        // any other kind
        {20250331, 20240415, 20240514, 3, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " kind " << c.kind << " period to " << c.periodTo);
        // The start follows from the closing day, so each case is a full twelve-month year.
        const int32_t periodFrom = c.periodTo == 20250331 ? 20240401 : 20240321;
        profile->TukisuuKeisanKubun = c.profileKind;
        // The fiscal-month table runs from 1 April even for the cases closing on the 20th; the
        // kind 1 rows all belong to the month-end year.
        business.ymd.SetFromToData(profile->NendoTuki, W(20240401), W(20250331), nullptr, 0, 0);
        SetPeriod(periodFrom, c.periodTo);
        EXPECT_EQ(calc.CalcKikanTukisuu(c.from, c.to, c.kind), c.months);
    }
}

TEST_F(CalcKikanTukisuuTest, NoDateCountsFromTheDateOfEstablishmentWithinTheYear) {
    // The count starts at the later of the period start and the establishment date. From 15 June
    // to 31 March, nine full months end on 14 March and the begun tenth counts whole. Closing on
    // the 20th, 25 June lies in the fiscal month from 21 June, which leaves nine up to 20 March.
    struct {
        const char* name;
        int32_t periodFrom, periodTo, seturitu;
        int32_t from, to, kind, months;
    } cases[] = {
        {"established mid-June", 20240401, 20250331, 20240615, 18010101, 20250331, 0, 10},
        {"established mid-June, kind 2", 20240401, 20250331, 20240615, 18010101, 20250331, 2, 10},
        {"established mid-June, to the interim", 20240401, 20250331, 20240615, 29991231, 20240930, 0, 4},
        {"a given from date is kept", 20240401, 20250331, 20240615, 20240401, 20250331, 0, 12},
        {"established on the last day", 20240401, 20250331, 20250331, 18010101, 20250331, 0, 1},
        {"established before the year", 20240401, 20250331, 20100401, 18010101, 20250331, 0, 12},
        // fiscal months 6/21-7/20 .. 2/21-3/20
        {"closing on the 20th", 20240321, 20250320, 20240625, 18010101, 20250320, 2, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calc.SetJigyounendoData(W(c.periodFrom), W(c.periodTo), W(c.seturitu), W(0));
        EXPECT_EQ(calc.CalcKikanTukisuu(c.from, c.to, c.kind), c.months);
    }
}

TEST_F(CalcKikanTukisuuTest, SetUpCopiesThePeriodBlock) {
    // The context from SetUp alone does not make the calculator ready; the period does.
    EXPECT_EQ(calc.IsReady(), 0);
    SetPeriod(20240401, 20250331);
    EXPECT_EQ(calc.IsReady(), 1);
    EXPECT_EQ(calc.GetNendo().ToukiTukisuu, 12);
    EXPECT_EQ(calc.GetNendo().MatujituKubun, 1);
    // The declaration date is the 1 January that falls inside the period.
    EXPECT_EQ(calc.GetNendo().SinkokuYMD.YMD, 20250101);
}

TEST_F(CalcKikanTukisuuTest, Kind2WithoutAPeriodFails) {
    try {
        // Kind 2 must know whether the year closes at a month end, which only the period set-up
        // can tell, so it throws instead of guessing.
        calc.CalcKikanTukisuu(20240401, 20240501, 2);
        FAIL() << "no exception";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "末日区分の計算が正しくありません。");
        // Stops the test if the trail is empty, since entry 0 is read next.
        ASSERT_EQ(e.GetTrailCount(), 1);
        EXPECT_EQ(e.GetTrailItem(0).strClassName, "CSisanCalc");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "CalcKikanTukisuu()");
    }
    // Kinds that need no period still count.
    EXPECT_EQ(calc.CalcKikanTukisuu(20240401, 20240501, 0), 2);
}

}  // namespace
