// Lump-sum totals: figures, limits, checks, carry-forward and sorts.
#include <gtest/gtest.h>

#include "DatasetTestUtil.h"

#include <functional>

#include "IkkatuTestEnv.h"

using qvtest::IkkatuEnv;

using qvtest::MessageOf;

namespace {
// Three assets of the current year and two of the year before, method 1.
void AddTwoYears(IkkatuEnv& env, int32_t method = 1) {
    // With a calculation date in September the current group counts 0001 and 0002, 240000
    // together; at the year's end it counts 0003 too and reaches 360000. The earlier year comes to
    // 360000 in both cases.
    env.AddAsset("0001", method, 20240501, 120000);
    env.AddAsset("0002", method, 20240801, 120000);
    env.AddAsset("0003", method, 20241201, 120000);  // after a calculation date in September
    env.AddAsset("0101", method, 20230501, 180000);
    env.AddAsset("0102", method, 20231001, 180000);
}
}  // namespace

TEST(IkkatuGoukei, ListsEndWithTheOtherRow) {
    IkkatuEnv env;
    env.StartTotals();
    env.AddEarlierGroup(1, 20230401, 20240331, 240000);
    EXPECT_EQ(env.goukei.GetUpperBound(1), 2);
    EXPECT_EQ(env.goukei.GetUpperBound(2), 1);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 0)->NendoFrom.YMD, 20240401);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 1)->NendoFrom.YMD, 20230401);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 1)->DataCounter, 1);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 2)->SonotaFlag, 1);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 3), nullptr);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, -1), nullptr);
    WAREKIDATA inEarlier = env.Date(20231115), later = env.Date(20260101);
    // Given a date instead of an index, the call returns the row whose span holds the date; a date
    // that no group covers ends at the "other" row.
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, &inEarlier)->DataCounter, 1);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, &later)->SonotaFlag, 1);
    WAREKIDATA none;
    EXPECT_EQ(MessageOf([&] { env.goukei.GetDataPtrFromIndex(1, &none); }), "年月日構造体の内容が不正です。");
}

TEST(IkkatuGoukei, CorporationFiguresForACalculationDateInsideThePeriod) {
    IkkatuEnv env(1);
    AddTwoYears(env);
    env.StartTotals();
    env.AddEarlierGroup(1, 20230401, 20240331, 240000);

    IKKATUGOUKEIDATA touki = env.Calculated(1, 0, 20240930);
    EXPECT_EQ(touki.SyutokukakakuGoukei, 240000);  // 0003 comes into use after the calculation date
    EXPECT_EQ(touki.ShoukyakuTukisuu, 12);
    // 240000 x 12 / 36 = 80000: the current group counts twelve months although the calculation
    // date is in September. Method 1 expenses the limit itself, so the difference is 0 and 240000
    // - 80000 = 160000 stays for later years.
    EXPECT_EQ(touki.ToukiGendogaku, 80000);
    EXPECT_EQ(touki.ToukiSannyuugaku, 80000);
    EXPECT_EQ(touki.SasihikiGaku, 0);
    EXPECT_EQ(touki.KimatuMisannyugaku, 160000);
    EXPECT_EQ(touki.SannyuuRuikei, 80000);
    EXPECT_EQ(touki.KurikosiSasihiki, 240000);

    IKKATUGOUKEIDATA earlier = env.Calculated(1, 1, 20240930);
    EXPECT_EQ(earlier.JigyouSyutokukakakuGoukei, 360000);
    EXPECT_EQ(earlier.ShoukyakuTukisuu, 6);  // April to September
    // 360000 x 6 / 36 = 60000, which leaves 180000 of the opening 240000. The running total is the
    // part of the cost expensed so far: 360000 - 180000 = 180000.
    EXPECT_EQ(earlier.ToukiGendogaku, 60000);
    EXPECT_EQ(earlier.KimatuMisannyugaku, 180000);
    EXPECT_EQ(earlier.SannyuuRuikei, 180000);

    IKKATUGOUKEIDATA other = env.Calculated(1, 2, 20240930);
    EXPECT_EQ(other.SyutokukakakuGoukei, 120000);  // the asset the current group left out
    // The stored rows keep zero computed figures.
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 0)->ToukiGendogaku, 0);
}

TEST(IkkatuGoukei, IndividualCountsTwelveMonthsAndLimitFollowsRounding) {
    struct Case {
        int32_t rounding;
        double limit;
    };
    // 100000 x 12 / 36 = 33333.33..., so mode 3 alone rounds up. An individual counts twelve
    // months even for the September date, where a corporation has 6; the opening of 100000 is high
    // enough not to cap the limit.
    for (const Case c : {Case{1, 33333}, Case{2, 33333}, Case{3, 33334}}) {
        IkkatuEnv env(2);
        env.profile->HasuuSyoukyaku = c.rounding;
        env.AddAsset("0101", 1, 20230501, 100000);
        env.StartTotals();
        env.AddEarlierGroup(1, 20230401, 20240331, 100000);
        IKKATUGOUKEIDATA row = env.Calculated(1, 1, 20240930);
        EXPECT_EQ(row.ShoukyakuTukisuu, 12);
        EXPECT_EQ(row.ToukiGendogaku, c.limit) << c.rounding;
    }
}

TEST(IkkatuGoukei, AutoCalcAbsorbsARestOfAtMostTwoYen) {
    // The regular limit is 36000 x 12 / 36 = 12000. An opening of 12002 would leave 2, which is
    // taken along, giving 12002; 12003 would leave 3, and the limit stays at 12000.
    for (double kisyu : {12002.0, 12003.0}) {
        IkkatuEnv env(1);
        env.profile->IkkatuAutoCalc = 1;
        env.AddAsset("0101", 1, 20230501, 36000);
        env.StartTotals();
        env.AddEarlierGroup(1, 20230401, 20240331, kisyu);
        IKKATUGOUKEIDATA row = env.Calculated(1, 1, 20250331);
        EXPECT_EQ(row.ToukiGendogaku, kisyu == 12002 ? 12002 : 12000);
    }
}

TEST(IkkatuGoukei, DeclarationMethodEarlierYearAllowsCarriedExcess) {
    IkkatuEnv env(1);
    AddTwoYears(env, 2);
    env.StartTotals();
    env.AddEarlierGroup(2, 20230401, 20240331, 240000, 50000);
    IKKATUGOUKEIDATA row = env.Calculated(2, 1, 20250331);
    // The limit is 360000 x 12 / 36 = 120000. This past group of method 2 expenses nothing, so the
    // difference is 0 - 120000 = -120000. That shortfall is large enough to allow the carried
    // 50000 in full, and nothing is carried on.
    EXPECT_EQ(row.ToukiGendogaku, 120000);
    EXPECT_EQ(row.ToukiSannyuugaku, 0);
    EXPECT_EQ(row.SasihikiGaku, -120000);
    EXPECT_EQ(row.Youninngaku, 50000);
    EXPECT_EQ(row.Yokikurikosi, 0);
    IKKATUGOUKEIDATA touki = env.Calculated(2, 0, 20250331);
    // The current group expenses its whole cost of 360000 against a limit of 120000; the excess of
    // 240000 is carried on.
    EXPECT_EQ(touki.ToukiSannyuugaku, 360000);
    EXPECT_EQ(touki.SasihikiGaku, 240000);
    EXPECT_EQ(touki.Yokikurikosi, 240000);
}

TEST(IkkatuGoukei, UnusableRowsAndMissingDate) {
    IkkatuEnv env(1);
    AddTwoYears(env);
    env.StartTotals();
    IKKATUGOUKEIDATA& bad = env.AddEarlierGroup(1, 20230401, 20240331, 1000);
    // The span is broken after the insert, through the reference into the list. Calculated does
    // not throw for such a row: it leaves the figures at 0, and NendoCheck gives the reason.
    bad.NendoFrom = env.Date(20240401);  // after its end
    IKKATUGOUKEIDATA copy = env.Calculated(1, 1, 20240930);
    EXPECT_EQ(env.goukei.NendoCheck(&copy), 14);
    EXPECT_EQ(copy.SyutokukakakuGoukei, 0);
    EXPECT_EQ(copy.ToukiGendogaku, 0);

    IKKATUGOUKEIDATA touki = *env.goukei.GetDataPtrFromIndex(1, 0);
    env.goukei.SetKeisanSiteibi(nullptr);
    EXPECT_EQ(MessageOf([&] { env.goukei.CalcData(1, &touki, 1, 1); }), "計算指定日が設定されていません。");
    // The date is still unset at this point, so this message also shows that the null row is
    // checked before the date.
    EXPECT_EQ(MessageOf([&] { env.goukei.CalcData(1, nullptr, 1, 1); }), "IKKATUGOUKEI NULL POINTER");
}

TEST(IkkatuGoukei, YearSpanCheck) {
    struct Case {
        int32_t from, to, takenOver, code;
    };
    // Code 14 is a start that is missing or after the end, 15 a span above twelve months, such as
    // April to the next April. The spans with code 9 are short enough but do not fit the current
    // year: a year group inside it passes when it ends with that year, not a month before, and a
    // taken-over one may not run past its end. Length comes first: the thirteen months that also
    // run past the end give 15, not 9.
    const Case cases[] = {
        {0, 20240331, 0, 14},        {20240401, 20240331, 0, 14}, {20230401, 20240430, 0, 15},
        {20230501, 20240331, 0, 0},  {20240501, 20250331, 0, 0},  // the current year's row
        {20240501, 20250228, 0, 9},  {20240401, 20250430, 1, 15}, {20240501, 20250430, 1, 9},
        {20230401, 20240331, 1, 0},
    };
    IkkatuEnv env(1);
    for (const auto& c : cases) {
        IKKATUGOUKEIDATA row;
        row.NendoFrom = env.Date(c.from);
        row.NendoTo = env.Date(c.to);
        row.KisyuchoubokakakuInputKubun = c.takenOver;
        EXPECT_EQ(env.goukei.NendoCheck(&row), c.code) << c.from << "-" << c.to << " " << c.takenOver;
    }
}

namespace {
// Reads data 1 of the fixture and carries its totals into 2025/04 - 2026/03.
CQVDB& CarryForward(IkkatuEnv& env, int32_t dropSpent) {
    CQVDB& db = env.Open(1);
    env.ReadAll();
    // CopyData takes the old span as arguments and the new one from the profile, so the old dates
    // are saved before the profile is overwritten.
    const WAREKIDATA previousFrom = env.profile->JigyonendoFrom, previousTo = env.profile->JigyonendoTo;
    env.profile->JigyonendoFrom = env.Date(20250401);
    env.profile->JigyonendoTo = env.Date(20260331);
    env.goukei.SetShoukyakuzumiSakujo(dropSpent);
    db.StartTransaction();
    env.goukei.CopyData(previousFrom, previousTo);
    db.Commit();
    return db;
}
}  // namespace

TEST(IkkatuGoukei, CarryForwardMovesBalancesIntoTheNextPeriod) {
    IkkatuEnv env(1);
    CQVDB& db = CarryForward(env, 0);
    EXPECT_EQ(env.profile->IkkatuKeisanSiteibi.YMD, 20260331);
    // method 1: the new year, the old current year (counter 4), 2023, the taken-over group
    ASSERT_EQ(env.goukei.GetUpperBound(1), 3);
    // After CopyData the list has no "other" row yet: upper bound 3 means four groups here, while
    // the fresh read further down gets 4.
    const IKKATUGOUKEIDATA& fresh = *env.goukei.GetDataPtrFromIndex(1, 0);
    EXPECT_EQ(fresh.NendoFrom.YMD, 20250401);
    EXPECT_EQ(fresh.DataCounter, 0);
    const IKKATUGOUKEIDATA& last = *env.goukei.GetDataPtrFromIndex(1, 1);
    // Counter 0 belongs to the current year, so the old current group moves to the next free
    // counter, 3 + 1 = 4.
    EXPECT_EQ(last.DataCounter, 4);
    EXPECT_EQ(env.profile->IkkatuGoukeiMaxCounter1, 4);
    // 0001 and 0002 (240000) less a full year's third
    EXPECT_EQ(last.KisyuMisannyugaku, 160000);
    const IKKATUGOUKEIDATA& older = *env.goukei.GetDataPtrFromIndex(1, 2);
    EXPECT_EQ(older.KisyuMisannyugaku, 80000 - 40000);

    CQVIkkatuGoukei stored;
    stored.SetDB(&db);
    stored.SetKanyosaki(env.data.GetKanyosaki());
    stored.Read();
    EXPECT_EQ(stored.GetUpperBound(1), 4);  // the four rows and the "other" row
    EXPECT_EQ(stored.GetDataPtrFromIndex(1, 1)->KisyuMisannyugaku, 160000);
}

TEST(IkkatuGoukei, LimitRoundingAndCaps) {
    struct Case {
        const char* name;
        int32_t method, rounding, months;  // months 0: counted (12)
        double total, kisyu, enteredLimit;  // enteredLimit < 0: computed
        double limit;
    };
    const Case cases[] = {
        // 6 x 100005 / 36 = 16667.5 and 6 x 100004 / 36 = 16667.33...
        {"half, toward zero", 1, 1, 6, 100005, 1e9, -1, 16667},
        {"half, half up", 1, 2, 6, 100005, 1e9, -1, 16668},
        {"half, up", 1, 3, 6, 100005, 1e9, -1, 16668},
        {"third, toward zero", 1, 1, 6, 100004, 1e9, -1, 16667},
        {"third, half up", 1, 2, 6, 100004, 1e9, -1, 16667},
        {"third, up", 1, 3, 6, 100004, 1e9, -1, 16668},
        // An earlier group of method 1 expenses at most its opening balance;
        // method 2 has no such cap; every limit is capped by the total.
        {"method 1 capped by opening balance", 1, 1, 0, 36000, 10000, -1, 10000},
        {"method 2 not capped by opening balance", 2, 1, 0, 36000, 10000, -1, 12000},
        {"entered, capped by the total", 2, 1, 0, 36000, 10000, 50000, 36000},
        {"entered, method 1 capped by opening balance", 1, 1, 0, 36000, 10000, 20000, 10000},
    };
    // An opening of 1e9 keeps the cap out of the rounding cases. In the others the computed limit
    // is 36000 x 12 / 36 = 12000, which method 1 cuts to the opening 10000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IkkatuEnv env(1);
        env.profile->HasuuSyoukyaku = c.rounding;
        env.AddAsset("0101", c.method, 20230501, c.total);
        env.StartTotals();
        IKKATUGOUKEIDATA& g = env.AddEarlierGroup(c.method, 20230401, 20240331, c.kisyu);
        if (c.months) {
            g.ShoukyakuTukisuuInputKubun = 1;
            g.ShoukyakuTukisuuInput = c.months;
        }
        // Below 0 means not entered, so 0 stays free as a limit that can be entered.
        if (c.enteredLimit >= 0) {
            g.ToukiGendogakuInputKubun = 1;
            g.ToukiGendogakuInput = c.enteredLimit;
        }
        IKKATUGOUKEIDATA row = env.Calculated(c.method, 1, 20250331);
        EXPECT_EQ(row.ShoukyakuTukisuu, c.months ? c.months : 12);
        EXPECT_EQ(row.ToukiGendogaku, c.limit);
    }
}

TEST(IkkatuGoukei, CarryForwardDropsSpentGroupsAndKeepsDeclaredExcess) {
    IkkatuEnv env(1);
    // Spent groups are dropped with 1; with 0, as in the carry-forward test above, the same data
    // keeps three old groups in method 1.
    CarryForward(env, 1);
    // Method 1: the taken-over group (60000, opening 20000) expensed its
    // last 20000 and goes, with its asset; 2023 keeps 80000 - 40000.
    ASSERT_EQ(env.goukei.GetUpperBound(1), 2);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 1)->KisyuMisannyugaku, 160000);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 2)->KisyuMisannyugaku, 40000);
    EXPECT_EQ(env.meisai.IsExist("0005"), 0);
    EXPECT_EQ(env.meisai.GetDataCount(), 4);
    // Method 2: 200000 all expensed in the return, so nothing is left to
    // expense, but the excess over the limit 66666 is carried: kept.
    ASSERT_EQ(env.goukei.GetUpperBound(2), 1);
    const IKKATUGOUKEIDATA& declared = *env.goukei.GetDataPtrFromIndex(2, 1);
    EXPECT_EQ(declared.DataCounter, 1);
    EXPECT_EQ(env.profile->IkkatuGoukeiMaxCounter2, 1);
    EXPECT_EQ(declared.KisyuMisannyugaku, 0);
    // 200000 x 12 / 36 = 66666.67, cut to 66666, and 200000 - 66666 = 133334 is the excess. An
    // opening balance of 0 is thus not enough to drop a group while an excess is still carried.
    EXPECT_EQ(declared.Zenkikurikosi, 133334);
    EXPECT_EQ(declared.ToukiGendogakuInputKubun, 0);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(2, 0)->NendoFrom.YMD, 20250401);
}

TEST(IkkatuGoukei, SortPutsNewestYearFirstThenYearGroupsThenHigherCounter) {
    IkkatuEnv env;
    env.StartTotals();  // the current year's row and the "other" row
    struct Add {
        int32_t from, to, takenOver;
    };
    // Appended behind the "other" row with the counters 1 to 4.
    for (const Add a : {Add{20220401, 20230331, 1}, Add{20220401, 20230331, 0}, Add{20220401, 20230331, 1},
                        Add{20230401, 20240331, 1}}) {
        IKKATUGOUKEIDATA row;
        row.ShoukyakuHousiki = 1;
        row.NendoFrom = env.Date(a.from);
        row.NendoTo = env.Date(a.to);
        row.KisyuchoubokakakuInputKubun = a.takenOver;
        env.goukei.Insert(row);
    }
    env.goukei.DataSort(1);
    std::vector<int32_t> counters;
    for (int32_t i = 0; i <= env.goukei.GetUpperBound(1); ++i) {
        const IKKATUGOUKEIDATA* row = env.goukei.GetDataPtrFromIndex(1, i);
        counters.push_back(row->SonotaFlag ? -1 : row->DataCounter);
    }
    // Counter 4 has the newest past year. The three groups with the year before follow: year group
    // 2 comes ahead of the taken-over 3 and 1, which run from the higher counter down. -1 stands
    // for the "other" row, which the sort puts back at the end although the groups were appended
    // behind it.
    EXPECT_EQ(counters, (std::vector<int32_t>{0, 4, 2, 3, 1, -1}));
}

TEST(IkkatuGoukei, TakenOverAssetsGoToTheirGroupByCounterElseToTheOtherRow) {
    IkkatuEnv env;
    env.StartTotals();
    IKKATUGOUKEIDATA group;
    group.ShoukyakuHousiki = 1;
    group.NendoFrom = env.Date(20210401);
    group.NendoTo = env.Date(20220331);
    group.KisyuchoubokakakuInputKubun = 1;
    group.KisyuMisannyugaku = 1e9;
    env.goukei.Insert(group);  // counter 1
    env.goukei.DataSort(1);
    struct Asset {
        const char* code;
        int32_t counter;
        double cost;
    };
    // 0002 has the same date of use as the other two but names counter 9, which no group has: the
    // counter decides, not the date. The differing costs show which assets a sum holds, as in 1000
    // + 300 = 1300.
    for (const Asset a : {Asset{"0001", 1, 1000}, Asset{"0002", 9, 20000}, Asset{"0003", 1, 300}}) {
        IKKATUMEISAIDATA& row = env.AddAsset(a.code, 1, 20210601, a.cost);
        row.KisyuchoubokakakuInputKubun = 1;
        row.IkkatuGoukeiDataCounter = a.counter;
    }
    env.AddAsset("0004", 1, 20240601, 4000);  // the current year's group
    EXPECT_EQ(env.Calculated(1, 0, 20250331).JigyouSyutokukakakuGoukei, 4000);
    EXPECT_EQ(env.Calculated(1, 1, 20250331).JigyouSyutokukakakuGoukei, 1300);
    EXPECT_EQ(env.Calculated(1, 2, 20250331).JigyouSyutokukakakuGoukei, 20000);
}
