/*
 * Checks how a year's depreciation is divided over twelve months. MonthlySumTest drives
 * CCalcMonthlySum directly: SetData() hands it the context, SetNendoData() fills its month rows,
 * and then amounts, indexes and expense shares are asked for. MonthlyAmountTest runs the whole
 * CSisanCalc calculation and looks at the monthly block it leaves in the record. Both fixtures
 * keep one environment per test, and a profile setting changed in a test stays in force until that
 * test changes it again.
 */
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <span>
#include <vector>

#include "calc/CalcMonthlySum.h"
#include "calc/SisanAccess.h"
#include "calc/SisanCalc.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::W;

std::vector<double> Months(const GETUGAKUDATA& g) { return std::vector<double>(g.Getugaku, g.Getugaku + 12); }
// Adds the twelve month slots and leaves Sagaku out, so a test comparing with the full amount adds
// Sagaku itself.
double Total(const GETUGAKUDATA& g) { return std::accumulate(g.Getugaku, g.Getugaku + 12, 0.0); }

class MonthlySumTest : public testing::Test {
protected:
    // Writes the rounding period to the shared profile, then builds a fresh table, so profile
    // settings and idle marks made before the call take effect. The range is always the full year,
    // indexes 0 to 11; a fixed amount of 0 asks for an even spread.
    GETUGAKUDATA Spread(double total, int32_t syori, double fixed = 0, unsigned char cap = 1, int32_t divisor = 0) {
        env.profile->HasuuGetujiSyori = syori;
        CCalcMonthlySum table;
        table.SetData(env.context);
        table.SetNendoData();
        return table.CalcTukiShoukyakugaku(total, 0, 11, fixed, cap, divisor, &asset, 0, 0);
    }
    CalcEnv env;
    SISANDATA asset;
};

TEST_F(MonthlySumTest, FractionsPlacedByTheRoundingPeriod) {
    // 10,000 / 12 is 833.33, so twelve months of 833 leave 4 to place. A quarter is 2,500 and its
    // last month takes 1; a half-year is 5,000 and its last month takes 2; the year's last month
    // takes all 4. With "none" the 4 go to Sagaku, and Goukei still includes them.
    struct {
        const char* name;
        int32_t syori;
        std::vector<double> months;
        double sagaku;
    } cases[] = {
        {"monthly", 1, {833, 833, 834, 833, 833, 834, 833, 833, 834, 833, 833, 834}, 0},
        {"quarterly", 2, {833, 833, 834, 833, 833, 834, 833, 833, 834, 833, 833, 834}, 0},
        {"half-yearly", 3, {833, 833, 833, 833, 833, 835, 833, 833, 833, 833, 833, 835}, 0},
        {"yearly", 4, {833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 837}, 0},
        {"none", 5, {833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 833}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GETUGAKUDATA g = Spread(10000, c.syori);
        EXPECT_EQ(Months(g), c.months);
        EXPECT_EQ(g.Sagaku, c.sagaku);
        EXPECT_EQ(g.Goukei, 10000);
        EXPECT_EQ(Total(g) + g.Sagaku, 10000);
    }
}

TEST_F(MonthlySumTest, FixedAmountUntilTheTotalRunsOut) {
    // A fixed 10 a month with the cap on: two full months leave 5 for the third, and later months
    // get 0 rather than going beyond 25.
    const GETUGAKUDATA g = Spread(25, 1, 10, 1);
    EXPECT_EQ(Months(g), (std::vector<double>{10, 10, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MonthlySumTest, AFractionOnAnIdleMonthMovesBack) {
    // 10,006 over the 11 months in operation: 909 a month; the quarterly
    // placement at index 5, which is idle, takes the fractions of indexes 3
    // and 4 (1 each): under rule 1 they go back to index 4, under rule 2 the
    // idle month itself takes them.
    YuukyuuKadouAt(asset, 5) = 1;
    env.profile->HasuuYuukyuuMonth = 1;
    // The range still covers twelve months, but the divisor is 11 because one is idle. 11 x 909 is
    // 9,999, which leaves 7 to place: 1 in the first quarter (index 2), 2 in the second, and the
    // rest later.
    GETUGAKUDATA g = Spread(10006, 2, 0, 1, 11);
    EXPECT_EQ(g.Getugaku[5], 0);
    EXPECT_EQ(g.Getugaku[4], 911);
    EXPECT_EQ(g.Getugaku[2], 910);
    EXPECT_EQ(Total(g), 10006);
    env.profile->HasuuYuukyuuMonth = 2;
    // The idle mark is still on the asset, so the rule is all that differs from the first call.
    g = Spread(10006, 2, 0, 1, 11);
    EXPECT_EQ(g.Getugaku[5], 2);
    EXPECT_EQ(g.Getugaku[4], 909);
    EXPECT_EQ(Total(g), 10006);
}

TEST_F(MonthlySumTest, MonthIndexesByTheReportsRule) {
    CCalcMonthlySum table;
    table.SetData(env.context);
    table.SetNendoData();
    EXPECT_EQ(table.GetTukiIndex(0), -1);
    EXPECT_EQ(table.GetTukiIndex(20240415), 0);
    EXPECT_EQ(table.GetTukiIndex(20250331), 11);
    EXPECT_EQ(table.GetTukiIndex(20250401), -1);
    // A start before the year counts from the year's start.
    EXPECT_EQ(table.GetKeisanTukiIndex(20200401, 20240930), 5);
    // June to September is four months, yet the answer is 5: it is the position of the end month
    // in the table, not a count from the start.
    EXPECT_EQ(table.GetKeisanTukiIndex(20240601, 20240930), 5);
    EXPECT_EQ(table.GetKeisanTukiIndex(20240601, 0), -1);
}

TEST_F(MonthlySumTest, EvenSpreadWithTheDifferenceInTheThirteenthSlot) {
    // With a fixed amount of 0 the total is divided by the months of the range and cut: 1,000 over
    // 3 gives 333, and the 1 left is dropped, so the last slot stays 0. With a fixed amount the
    // last slot holds the total less what the months took: 10,000 - 12 x 300 = 6,400, or 500 - 900
    // = -400 when uncapped. The range 10 to 20 is clipped to two months before dividing, hence 600
    // each.
    struct {
        const char* name;
        double total;
        int32_t first, last;
        double fixed;
        unsigned char cap;
        std::vector<double> slots;  // the twelve months, then the difference
    } cases[] = {
        {"base amounts, no difference kept", 10000, 0, 11, 0, 1, {833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 0}},
        {"a part of the year", 1000, 3, 5, 0, 1, {0, 0, 0, 333, 333, 333, 0, 0, 0, 0, 0, 0, 0}},
        {"capped: the rest, then nothing", 1000, 0, 11, 300, 1, {300, 300, 300, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"capped, never running out", 10000, 0, 11, 300, 1, {300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 300, 6400}},
        {"uncapped", 1000, 0, 2, 300, 0, {300, 300, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}},
        {"uncapped beyond the total", 500, 0, 2, 300, 0, {300, 300, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, -400}},
        {"a range past the table", 1200, 10, 20, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 600, 600, 0}},
        {"a reversed range", 1200, 5, 3, 100, 1, std::vector<double>(13, 0)},
    };
    CCalcMonthlySum table;
    table.SetData(env.context);
    table.SetNendoData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto slots = table.CalcKintouGetugaku(c.total, c.first, c.last, c.fixed, c.cap);
        EXPECT_EQ(std::vector<double>(slots.begin(), slots.end()), c.slots);
    }
}

TEST_F(MonthlySumTest, ExpenseSplitOfTheMonthsAndTheirTotal) {
    // Halves of selling and manufacturing; month 1 is idle. The total holds 4
    // more than the months (a difference the months did not take).
    const KEIHIANBUNTEXTS halves{{"1", "2", "1", "2", "0", "1"}};
    const KEIHIANBUNTEXTS broken{{"1", "3", "1", "3", "0", "3"}};
    std::array<double, 13> amounts{};
    amounts[0] = 1001;
    amounts[1] = 1000;
    amounts[12] = 2005;
    YuukyuuKadouAt(asset, 1) = 1;
    CCalcMonthlySum table;
    table.SetData(env.context);
    table.SetNendoData();
    // The total is built from the months' own shares: 1,001 splits into 501 and 500, and the idle
    // 1,000 plus the difference of 4 gives 1,004. When the idle month is split too, the 4 go to
    // Hanbaikanrihi: 501 + 500 + 4 = 1,005. With broken shares nothing is split, so just the idle
    // month's 1,000 remains.
    struct {
        const char* name;
        int32_t haifu;
        const KEIHIANBUNTEXTS& texts;
        double idle[3], total[3];
    } cases[] = {
        {"idle month to non-operating expenses", 1, halves, {0, 0, 1000}, {501, 500, 1004}},
        {"idle month split like the others", 0, halves, {500, 500, 0}, {1005, 1000, 0}},
        {"shares that do not add up", 1, broken, {0, 0, 1000}, {0, 0, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.profile->YuukyuuSisanHaifu = c.haifu;
        const auto parts = table.CalcKeihiAnbunYuukyuu(&asset, c.texts, amounts);
        EXPECT_EQ(parts[1].Hanbaikanrihi, c.idle[0]);
        EXPECT_EQ(parts[1].Seizouhi, c.idle[1]);
        EXPECT_EQ(parts[1].Eigyougaihiyou, c.idle[2]);
        EXPECT_EQ(parts[12].Hanbaikanrihi, c.total[0]);
        EXPECT_EQ(parts[12].Seizouhi, c.total[1]);
        EXPECT_EQ(parts[12].Eigyougaihiyou, c.total[2]);
    }
    // Month 0 is in operation, and half of 1,001 is 500.5: the odd unit goes to Hanbaikanrihi.
    EXPECT_EQ(table.CalcKeihiAnbunYuukyuu(&asset, halves, amounts)[0].Hanbaikanrihi, 501);
}

TEST_F(MonthlySumTest, ValueByDateAndHeadingDate) {
    CCalcMonthlySum table;
    table.SetData(env.context);
    EXPECT_EQ(table.GetHyoudaiYMD(), 0);  // no rows yet
    table.SetNendoData();
    const std::array<double, 12> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(table.GetDataFromYMD(20240415, values), 1);
    EXPECT_EQ(table.GetDataFromYMD(20250331, values), 12);
    EXPECT_EQ(table.GetDataFromYMD(20250401, values), 0);
    EXPECT_EQ(table.GetDataFromYMD(0, values), 0);
    // A caller's array shorter than the table is not read past its end.
    EXPECT_EQ(table.GetDataFromYMD(20240815, std::span<const double>(values.data(), 3)), 0);

    // Months from the 16th, shown under the month they start or end in.
    env.profile->NendoTuki[0] = NENDOTUKIDATA{4, W(20240416), W(20240515)};
    // The rows are filled again after each profile change, before the heading date is read.
    table.SetNendoData();
    EXPECT_EQ(table.GetHyoudaiYMD(), 20240416);
    // Month 5 matches the end of the row, 15 May, where month 4 matched its start, 16 April.
    env.profile->NendoTuki[0].HyoudaiMonth = 5;
    table.SetNendoData();
    EXPECT_EQ(table.GetHyoudaiYMD(), 20240515);
}

class MonthlyAmountTest : public testing::Test {
protected:
    // Takes the record by value, so the caller's copy keeps its inputs and can be changed and
    // computed again. The calculator is set up anew each time, after profile changes; a date of 0
    // means no calculation date.
    SISANDATA Computed(SISANDATA d, int32_t keisanSiteibi = 0) {
        CSisanCalc calc;
        env.Setup(calc, keisanSiteibi);
        calc.CalcAll(&d);
        return d;
    }
    CalcEnv env;
};

TEST_F(MonthlyAmountTest, MonthsAddUpToThePeriodDepreciation) {
    struct {
        const char* name;
        int32_t method, life;
        double cost, kisyuboka;
        int32_t syutoku, keisanSiteibi, syori;
    } cases[] = {
        {"straight line, even months", 2, 10, 1200000, 600000, 20200401, 0, 1},
        {"straight line with fractions, monthly", 2, 7, 1000000, 600000, 20200401, 0, 1},
        {"straight line with fractions, yearly", 2, 7, 1000000, 600000, 20200401, 0, 4},
        {"declining balance put into service in month 3", 1, 6, 987654, 0, 20240615, 0, 2},
        {"calculation date in month 6", 2, 7, 1000000, 600000, 20200401, 20240930, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.profile->HasuuGetujiSyori = c.syori;
        SISANDATA d = Computed(env.Asset(c.method, c.life, c.cost, c.syutoku, 0, c.kisyuboka), c.keisanSiteibi);
        const GETUGAKUDATA& g = d.GetugakuData;
        // Without this a calculation that yields 0 everywhere would pass the sums below.
        EXPECT_GT(d.ToukiShoukyakugaku, 0);
        EXPECT_EQ(g.Goukei, d.ToukiShoukyakugaku);
        EXPECT_EQ(Total(g) + g.Sagaku, d.ToukiShoukyakugaku);
        EXPECT_EQ(g.Sagaku, 0);
        EXPECT_EQ(d.GetugakuKeisanFlag, 0);
        // Months after the calculation month take nothing.
        if (c.keisanSiteibi != 0) {
            // The calculation date, 30 September, lies at index 5, so October at index 6 is the
            // first month that must be empty.
            for (int m = 6; m < 12; ++m) EXPECT_EQ(g.Getugaku[m], 0) << m;
        }
    }
}

TEST_F(MonthlyAmountTest, StraightLineMonthByMonth) {
    SISANDATA d = Computed(env.Asset(2, 10, 1200000, 20200401, 0, 600000));
    EXPECT_EQ(Months(d.GetugakuData), std::vector<double>(12, 10000));
    // Put into service in month 5: nothing before it.
    SISANDATA later = Computed(env.Asset(2, 10, 1200000, 20240801));
    EXPECT_EQ(Months(later.GetugakuData),
              (std::vector<double>{0, 0, 0, 0, 10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000}));
}

TEST_F(MonthlyAmountTest, TheStandardMonthlyAmountOnceTheFloorIsReached) {
    // Old straight line, life 10, 10% residual: 90,000 a year, 7,500 a month;
    // the 30,000 left above the 5% figure runs out in the fourth month.
    SISANDATA d = env.Asset(2, 10, 1000000, 20000401, 0, 80000);
    // The 10% residual leaves 900,000 to depreciate at 100 / 1000 a year. The 5% figure is 50,000,
    // so an opening value of 80,000 has 30,000 left.
    d.ZanzonInputRitu = 10;
    d = Computed(d);
    EXPECT_EQ(d.ToukiShoukyakugaku, 30000);
    // The months keep the standard 7,500 until the 30,000 is used up; they are not an even 2,500
    // each.
    EXPECT_EQ(Months(d.GetugakuData), (std::vector<double>{7500, 7500, 7500, 7500, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(MonthlyAmountTest, DisposalEndsOrReversesTheMonths) {
    // Method 2: depreciation through the disposal month (index 5).
    SISANDATA two = env.Asset(2, 10, 1200000, 20200401, 0, 600000);
    two.JyokyakuKubun = 1;
    two.JyokyakuNengappi = W(20240915);
    two.JyokyakuKeisanhouhou = 2;
    two = Computed(two);
    EXPECT_EQ(two.ToukiShoukyakugaku, 60000);
    EXPECT_EQ(Months(two.GetugakuData),
              (std::vector<double>{10000, 10000, 10000, 10000, 10000, 10000, 0, 0, 0, 0, 0, 0}));
    // Method 1: no depreciation in the year; the months before are reversed.
    SISANDATA one = two;
    // The copied record still carries six months of 10,000 from the first calculation. The sum
    // checked below must be 0, though single months may differ from 0 as long as they cancel out.
    one.JyokyakuKeisanhouhou = 1;
    one = Computed(one);
    EXPECT_EQ(one.ToukiShoukyakugaku, 0);
    EXPECT_EQ(Total(one.GetugakuData), 0);
}

// The flag skips the monthly amounts and nothing else: the declaration
// figures of a declared asset are those of a record computed without it.
TEST_F(MonthlyAmountTest, ACopyMarkedSkipGetsNoMonthsButEveryOtherFigure) {
    SISANDATA d = env.Asset(2, 10, 1000000, 20240102, 0, 990000);
    d.ShoukyakuSisanSyurui = 1;
    d.TiikiCode = "01";
    const SISANDATA plain = Computed(d);
    d.GetugakuKeisanFlag = 1;
    // A marker the calculation must leave alone. The check that the plain record does not hold 5
    // here keeps the marker distinguishable from a computed month.
    d.GetugakuData.Getugaku[3] = 5;
    d = Computed(d);
    EXPECT_EQ(d.ToukiShoukyakugaku, plain.ToukiShoukyakugaku);
    EXPECT_EQ(d.GetugakuData.Getugaku[3], 5);
    EXPECT_NE(plain.GetugakuData.Getugaku[3], 5);
    // The retirement-obligation block is cleared without a booking.
    EXPECT_EQ(d.JyosaiGetugakuData.Get().Getugaku[0], 0);
    // Cost 1,000,000 x 897 / 1000, the first-year residual rate at life 10.
    EXPECT_EQ(d.ToukiHyoukagaku, 897000);
    EXPECT_EQ(d.ToukiChouboKagaku, plain.ToukiChouboKagaku);
    EXPECT_EQ(d.ZenkiHyoukagaku, plain.ZenkiHyoukagaku);
    EXPECT_EQ(d.ChouboHyoukaKubun, 897);
    EXPECT_EQ(d.ZoukajiyuuKeisan, plain.ZoukajiyuuKeisan);
}

TEST_F(MonthlyAmountTest, AnEmptyReportStartCountsFromTheFirstMonth) {
    env.profile->GetugakuInfo.KeisanSiteibiFrom = WAREKIDATA();
    SISANDATA d = Computed(env.Asset(2, 10, 1200000, 20200401, 0, 600000));
    EXPECT_EQ(Months(d.GetugakuData), std::vector<double>(12, 10000));
    EXPECT_EQ(d.GetugakuData.Goukei, 120000);
    // A report starting in month 4 totals the months from there.
    env.profile->GetugakuInfo.KeisanSiteibiFrom = W(20240701);
    SISANDATA e = Computed(env.Asset(2, 10, 1200000, 20200401, 0, 600000));
    // July is index 3, so nine months of 10,000 are counted up to March.
    EXPECT_EQ(e.GetugakuData.Goukei, 90000);
    EXPECT_EQ(e.GetugakuData.Sagaku, 0);
}

}  // namespace
