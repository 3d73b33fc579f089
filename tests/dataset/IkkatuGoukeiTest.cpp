#include <gtest/gtest.h>

#include "DatasetTestUtil.h"

#include <functional>

#include "IkkatuTestEnv.h"

using qvtest::IkkatuEnv;

using qvtest::MessageOf;

namespace {
// Three assets of the current year and two of the year before, method 1.
void AddTwoYears(IkkatuEnv& env, int32_t method = 1) {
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
    EXPECT_EQ(touki.ToukiGendogaku, 80000);
    EXPECT_EQ(touki.ToukiSannyuugaku, 80000);
    EXPECT_EQ(touki.SasihikiGaku, 0);
    EXPECT_EQ(touki.KimatuMisannyugaku, 160000);
    EXPECT_EQ(touki.SannyuuRuikei, 80000);
    EXPECT_EQ(touki.KurikosiSasihiki, 240000);

    IKKATUGOUKEIDATA earlier = env.Calculated(1, 1, 20240930);
    EXPECT_EQ(earlier.JigyouSyutokukakakuGoukei, 360000);
    EXPECT_EQ(earlier.ShoukyakuTukisuu, 6);  // April to September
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
    EXPECT_EQ(row.ToukiGendogaku, 120000);
    EXPECT_EQ(row.ToukiSannyuugaku, 0);
    EXPECT_EQ(row.SasihikiGaku, -120000);
    EXPECT_EQ(row.Youninngaku, 50000);
    EXPECT_EQ(row.Yokikurikosi, 0);
    IKKATUGOUKEIDATA touki = env.Calculated(2, 0, 20250331);
    EXPECT_EQ(touki.ToukiSannyuugaku, 360000);
    EXPECT_EQ(touki.SasihikiGaku, 240000);
    EXPECT_EQ(touki.Yokikurikosi, 240000);
}

TEST(IkkatuGoukei, UnusableRowsAndMissingDate) {
    IkkatuEnv env(1);
    AddTwoYears(env);
    env.StartTotals();
    IKKATUGOUKEIDATA& bad = env.AddEarlierGroup(1, 20230401, 20240331, 1000);
    bad.NendoFrom = env.Date(20240401);  // after its end
    IKKATUGOUKEIDATA copy = env.Calculated(1, 1, 20240930);
    EXPECT_EQ(env.goukei.NendoCheck(&copy), 14);
    EXPECT_EQ(copy.SyutokukakakuGoukei, 0);
    EXPECT_EQ(copy.ToukiGendogaku, 0);

    IKKATUGOUKEIDATA touki = *env.goukei.GetDataPtrFromIndex(1, 0);
    env.goukei.SetKeisanSiteibi(nullptr);
    EXPECT_EQ(MessageOf([&] { env.goukei.CalcData(1, &touki, 1, 1); }), "計算指定日が設定されていません。");
    EXPECT_EQ(MessageOf([&] { env.goukei.CalcData(1, nullptr, 1, 1); }), "IKKATUGOUKEI NULL POINTER");
}

TEST(IkkatuGoukei, YearSpanCheck) {
    struct Case {
        int32_t from, to, takenOver, code;
    };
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

TEST(IkkatuGoukei, CarryForwardMovesBalancesIntoTheNextPeriod) {
    IkkatuEnv env(1);
    CQVDB& db = env.Open(1);
    env.ReadAll();
    const WAREKIDATA previousFrom = env.profile->JigyonendoFrom, previousTo = env.profile->JigyonendoTo;
    env.profile->JigyonendoFrom = env.Date(20250401);
    env.profile->JigyonendoTo = env.Date(20260331);
    db.StartTransaction();
    env.goukei.CopyData(previousFrom, previousTo);
    db.Commit();
    EXPECT_EQ(env.profile->IkkatuKeisanSiteibi.YMD, 20260331);
    // method 1: the new year, the old current year (counter 4), 2023, the taken-over group
    ASSERT_EQ(env.goukei.GetUpperBound(1), 3);
    const IKKATUGOUKEIDATA& fresh = *env.goukei.GetDataPtrFromIndex(1, 0);
    EXPECT_EQ(fresh.NendoFrom.YMD, 20250401);
    EXPECT_EQ(fresh.DataCounter, 0);
    const IKKATUGOUKEIDATA& last = *env.goukei.GetDataPtrFromIndex(1, 1);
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
