// Distribution of a lump-sum group's figures over its assets, to the yen.
#include <gtest/gtest.h>

#include <vector>

#include "IkkatuTestEnv.h"

using qvtest::IkkatuEnv;

namespace {

using Figure = double IKKATUGOUKEIDATA::*;
// The order is part of the contract: LeftoverYenFollowThePassOrder indexes its share[10] arrays by
// position in this table. A new or moved figure needs the same change in those arrays and in the
// loop bound there.
const std::pair<const char*, Figure> kFigures[] = {
    {"KisyuMisannyugaku", &IKKATUGOUKEIDATA::KisyuMisannyugaku},
    {"ToukiGendogaku", &IKKATUGOUKEIDATA::ToukiGendogaku},
    {"ToukiSannyuugaku", &IKKATUGOUKEIDATA::ToukiSannyuugaku},
    {"SasihikiGaku", &IKKATUGOUKEIDATA::SasihikiGaku},
    {"Zenkikurikosi", &IKKATUGOUKEIDATA::Zenkikurikosi},
    {"Youninngaku", &IKKATUGOUKEIDATA::Youninngaku},
    {"Yokikurikosi", &IKKATUGOUKEIDATA::Yokikurikosi},
    {"KimatuMisannyugaku", &IKKATUGOUKEIDATA::KimatuMisannyugaku},
    {"SannyuuRuikei", &IKKATUGOUKEIDATA::SannyuuRuikei},
    {"KurikosiSasihiki", &IKKATUGOUKEIDATA::KurikosiSasihiki},
};

// Returns a reference into the asset's own data, so it shows what the latest spread wrote. The
// pointer is dereferenced unchecked: the code must have been added with AddAsset before.
const IKKATUGOUKEIDATA& Share(IkkatuEnv& env, const std::string& code) {
    return static_cast<IKKATUMEISAIDATA&>(*env.meisai.GetDataPtr(code)).AnbunData;
}

// Every figure of the row is handed out completely, in whole yen.
void ExpectSharesAddUp(IkkatuEnv& env, const IKKATUGOUKEIDATA& row, const std::vector<std::string>& codes) {
    for (const auto& [name, f] : kFigures) {
        double sum = 0;
        for (const auto& code : codes) {
            const double share = Share(env, code).*f;
            // The cast drops any fraction, so equality holds only for whole yen, negative shares
            // included. Whole amounts of this size are exact in a double, which is why the sums
            // below can be compared without a tolerance.
            EXPECT_EQ(share, static_cast<double>(static_cast<long long>(share))) << name << " " << code;
            sum += share;
        }
        EXPECT_EQ(sum, row.*f) << name;
    }
}

// Computes the row at an index for the calculation date and spreads it.
IKKATUGOUKEIDATA Spread(IkkatuEnv& env, int32_t method, int32_t index, int32_t keisan) {
    // The row is a copy, while the shares go to the assets in env. Calculated has to run first
    // because CalcMeisaiData throws for a row without a calculation date. The copy is returned so
    // that callers can compare the shares with the totals they came from.
    IKKATUGOUKEIDATA row = env.Calculated(method, index, keisan);
    env.goukei.CalcMeisaiData(method, &row);
    return row;
}

}  // namespace

TEST(IkkatuAnbun, EqualAssetsGiveTheLeftoverYenToTheSmallestCode) {
    IkkatuEnv env;
    // The codes are added out of order so that the extra yen cannot follow insertion order. A
    // third of the 300000 total is 100000; each asset gets 33333, and the 1 yen left goes to 0001.
    env.AddAsset("0003", 1, 20240501, 100000);
    env.AddAsset("0001", 1, 20240601, 100000);
    env.AddAsset("0002", 1, 20240701, 100000);
    env.StartTotals();
    IKKATUGOUKEIDATA row = Spread(env, 1, 0, 20250331);
    ASSERT_EQ(row.ToukiGendogaku, 100000);
    EXPECT_EQ(Share(env, "0001").ToukiGendogaku, 33334);
    EXPECT_EQ(Share(env, "0002").ToukiGendogaku, 33333);
    EXPECT_EQ(Share(env, "0003").ToukiGendogaku, 33333);
    // Expensed equals the limit: each expensed share is its limit share.
    for (const char* code : {"0001", "0002", "0003"})
        EXPECT_EQ(Share(env, code).ToukiSannyuugaku, Share(env, code).ToukiGendogaku);
    // Cost less the expensed share: 100000 - 33334.
    EXPECT_EQ(Share(env, "0001").KimatuMisannyugaku, 66666);
    ExpectSharesAddUp(env, row, {"0001", "0002", "0003"});
    auto& asset = static_cast<IKKATUMEISAIDATA&>(*env.meisai.GetDataPtr("0001"));
    EXPECT_EQ(asset.NendoSortKey, "19759599");
    EXPECT_EQ(asset.GoukeiSortKey, "0000000000");
}

TEST(IkkatuAnbun, SingleAssetTakesTheWholeRow) {
    IkkatuEnv env;
    env.AddAsset("0101", 1, 20230501, 123457);
    env.StartTotals();
    // The opening balance is the cost less one third rounded down: 123457 - 41152 = 82305. The
    // earlier group is added after StartTotals and sits at index 1, behind the current-year row at
    // index 0.
    env.AddEarlierGroup(1, 20230401, 20240331, 82305, 0);
    IKKATUGOUKEIDATA row = Spread(env, 1, 1, 20250331);
    for (const auto& [name, f] : kFigures) EXPECT_EQ(Share(env, "0101").*f, row.*f) << name;
}

TEST(IkkatuAnbun, UnevenCostsAddUpForEveryFigureAndMethod) {
    struct Case {
        int32_t method, hojinKojin, keisan;
        bool earlier;
    };
    // The cases mix both methods, both hojinKojin values, a calculation date at or before the
    // period's end, and current or earlier groups.
    const Case cases[] = {{1, 1, 20250331, false}, {1, 1, 20241031, true}, {2, 1, 20250331, false},
                          {2, 1, 20250331, true},  {1, 2, 20250331, true}, {2, 2, 20241031, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.method) + "/" + std::to_string(c.hojinKojin) + "/" + std::to_string(c.keisan) +
                     (c.earlier ? " earlier" : " current"));
        // A new environment for each case, so no assets or totals carry over from the one before.
        IkkatuEnv env(c.hojinKojin);
        const int32_t base = c.earlier ? 20230401 : 20240401;
        // Unsorted codes, two equal costs and one tiny cost make the division leave remainders and
        // force ties to be settled by something other than cost.
        const std::vector<std::pair<std::string, double>> assets = {
            {"0005", 100001}, {"0002", 33337}, {"0009", 199999}, {"0001", 100001}, {"0007", 10}};
        std::vector<std::string> codes;
        for (const auto& [code, cost] : assets) {
            // Dates are yyyymmdd integers, so adding 100 moves one month on: 20240401 becomes
            // 20240501, inside the group's year.
            env.AddAsset(code, c.method, base + 100, cost);
            codes.push_back(code);
        }
        env.StartTotals();
        int32_t index = 0;
        if (c.earlier) {
            // A reference to the stored group, so the flag set below is in place before Spread
            // calculates the row.
            IKKATUGOUKEIDATA& g = env.AddEarlierGroup(c.method, 20230401, 20240331, 289566, 70001);
            g.YouninngakuInputKubun = 0;
            index = 1;
        }
        IKKATUGOUKEIDATA row = Spread(env, c.method, index, c.keisan);
        // Without cost nothing is spread, and sums of zero could match without testing anything.
        ASSERT_GT(row.JigyouSyutokukakakuGoukei, 0);
        ExpectSharesAddUp(env, row, codes);
    }
}

TEST(IkkatuAnbun, GroupWithoutCostGetsOnlyItsSortKey) {
    IkkatuEnv env;
    IKKATUMEISAIDATA& asset = env.AddAsset("0001", 1, 20240501, 0);
    // A leftover value shows that the shares are reset even when there is no cost to divide by.
    asset.AnbunData.ToukiGendogaku = 5;  // left by an earlier call
    env.StartTotals();
    IKKATUGOUKEIDATA row = Spread(env, 1, 0, 20250331);
    EXPECT_EQ(row.JigyouSyutokukakakuGoukei, 0);
    EXPECT_EQ(asset.AnbunData.ToukiGendogaku, 0);
    EXPECT_EQ(asset.NendoSortKey, "19759599");
    EXPECT_EQ(asset.GoukeiSortKey, "");
}

TEST(IkkatuAnbun, OtherRowTakesExactlyTheUnclaimedAssets) {
    IkkatuEnv env;
    env.AddAsset("0001", 1, 20240501, 90000);
    env.AddAsset("0002", 1, 20241201, 45000);  // after the calculation date
    env.AddAsset("0003", 1, 20250115, 45001);  // after the calculation date
    env.AddAsset("0004", 2, 20241201, 1000);   // the other method
    env.AddAsset("0005", 1, 20250501, 7000);   // in use after the period: in no totals
    env.StartTotals();
    // Run once before the first spread and not between the two: the second spread depends on which
    // assets the first has claimed.
    env.goukei.InitCalcMeisaiData();
    Spread(env, 1, 0, 20241031);
    // The row at the upper bound collects what the dated rows leave over. With 20241031 as the
    // date, that is 45000 + 45001 = 90001 from 0002 and 0003; 0001 was claimed by the spread above
    // and keeps its key.
    IKKATUGOUKEIDATA other = Spread(env, 1, env.goukei.GetUpperBound(1), 20241031);
    EXPECT_EQ(other.JigyouSyutokukakakuGoukei, 90001);
    auto key = [&](const char* code) { return static_cast<IKKATUMEISAIDATA&>(*env.meisai.GetDataPtr(code)).GoukeiSortKey; };
    EXPECT_EQ(key("0001"), "0000000000");
    EXPECT_EQ(key("0002"), "-000000001");
    EXPECT_EQ(key("0003"), "-000000001");
    EXPECT_EQ(key("0004"), "");
    EXPECT_EQ(key("0005"), "");
    EXPECT_EQ(Share(env, "0005").KurikosiSasihiki, 0);
    ExpectSharesAddUp(env, other, {"0002", "0003"});
}

TEST(IkkatuAnbun, NeedsTheCalculationDate) {
    IkkatuEnv env;
    env.StartTotals();
    // Copied straight from the totals without going through Calculated, so no calculation date has
    // been set.
    IKKATUGOUKEIDATA row = *env.goukei.GetDataPtrFromIndex(1, 0);
    try {
        env.goukei.CalcMeisaiData(1, &row);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL();
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "計算指定日が設定されていません。");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "CalcMeisaiData()");
    }
}

// Where each pass's leftover yen go, worked out by hand from the pass
// order: current-year groups hand them out by cost (largest first, then
// code), earlier groups first by cost ascending with the code descending,
// then by opening-balance share; the expensed passes skip assets whose
// expensed share already equals their limit share until the last pass.
TEST(IkkatuAnbun, LeftoverYenFollowThePassOrder) {
    struct Asset {
        const char* code;
        double cost;
        // Kisyu, limit, expensed, Sasihiki, Zenki, allowed, Yoki, Kimatu, Ruikei, Kurikosi
        double share[10];
    };
    struct Case {
        const char* name;
        int32_t method;
        bool earlier;
        double kisyu, zenki;
        double expensedInput;  // < 0: computed
        Asset assets[3];
    };
    // In the first case a third of 400 is 133. The shares round down to 33, 66 and 33, and the
    // missing yen goes to 0002, the largest cost. In "earlier, equal costs" the opening 200 gives
    // 66 each; the 2 yen left go to 0003 and 0002. The limit's spare yen then goes to 0002, which
    // ties with 0003 on opening share and has the smaller code. In the last case the -100
    // difference is spread on its own, so 0001 gets -34 although its limit share is 33.
    const Case cases[] = {
        {"current, costs decide",
         1, false, 0, 0, -1,
         {{"0001", 100, {0, 33, 33, 0, 0, 0, 0, 67, 33, 100}},
          {"0002", 200, {0, 67, 67, 0, 0, 0, 0, 133, 67, 200}},
          {"0003", 100, {0, 33, 33, 0, 0, 0, 0, 67, 33, 100}}}},
        {"current, expensed above the limit",
         1, false, 0, 0, 101,
         {{"0001", 100, {0, 34, 35, 1, 0, 0, 1, 65, 35, 99}},
          {"0002", 100, {0, 33, 33, 0, 0, 0, 0, 67, 33, 100}},
          {"0003", 100, {0, 33, 33, 0, 0, 0, 0, 67, 33, 100}}}},
        {"earlier, equal costs",
         1, true, 200, 0, -1,
         {{"0001", 100, {66, 33, 33, 0, 0, 0, 0, 33, 67, 100}},
          {"0002", 100, {67, 34, 34, 0, 0, 0, 0, 33, 67, 100}},
          {"0003", 100, {67, 33, 33, 0, 0, 0, 0, 34, 66, 100}}}},
        {"earlier, costs decide",
         1, true, 301, 0, -1,
         {{"0001", 100, {75, 33, 33, 0, 0, 0, 0, 42, 58, 100}},
          {"0002", 200, {150, 67, 67, 0, 0, 0, 0, 83, 117, 200}},
          {"0003", 100, {76, 33, 33, 0, 0, 0, 0, 43, 57, 100}}}},
        {"earlier, declaration method with carried excess",
         2, true, 200, 49, -1,
         {{"0001", 100, {66, 33, 0, -34, 16, 16, 0, 66, 34, 100}},
          {"0002", 100, {67, 34, 0, -33, 16, 16, 0, 67, 33, 100}},
          {"0003", 100, {67, 33, 0, -33, 17, 17, 0, 67, 33, 100}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IkkatuEnv env;
        // The date in use decides the group: June 2023 falls in the earlier group's year, June
        // 2024 in the current one.
        const int32_t used = c.earlier ? 20230601 : 20240601;
        for (const auto& a : c.assets) env.AddAsset(a.code, c.method, used, a.cost);
        env.StartTotals();
        int32_t index = 0;
        if (c.earlier) {
            env.AddEarlierGroup(c.method, 20230401, 20240331, c.kisyu, c.zenki);
            index = 1;
        }
        // Zero would count as an entered amount, so a negative value marks "computed". The input
        // must be set on the stored row before Spread copies it. In the second case 101 replaces
        // the computed 100, giving the excess of 1 yen that 0001 bears.
        if (c.expensedInput >= 0) {
            IKKATUGOUKEIDATA* g = env.goukei.GetDataPtrFromIndex(c.method, index);
            g->ToukiSannyuugakuInputKubun = 1;
            g->ToukiSannyuugakuInput = c.expensedInput;
        }
        IKKATUGOUKEIDATA row = Spread(env, c.method, index, 20250331);
        for (const auto& a : c.assets)
            for (size_t f = 0; f < 10; ++f)
                EXPECT_EQ(Share(env, a.code).*kFigures[f].second, a.share[f]) << a.code << " " << kFigures[f].first;
        // The hand-worked shares must also add up to the row, which catches a slip in the table
        // itself. The codes are fixed here because every case uses the same three.
        ExpectSharesAddUp(env, row, {"0001", "0002", "0003"});
    }
}
