// Lump-sum detail rows: ratios, costs, counts, sorts and editing.
#include <gtest/gtest.h>

#include "DatasetTestUtil.h"

#include <cmath>
#include <functional>

#include "IkkatuTestEnv.h"
#include "foundation/QVFunc.h"
#include "foundation/QVUty.h"
#include "platform/text/HultNumber.h"

using qvtest::IkkatuEnv;

using qvtest::MessageOf;


// Pins down what the lump-sum detail table works out for a row: the business-use ratio and its
// text, the cost after that ratio, whether the asset counts in the period, and how rows sort and
// are re-coded. Each test builds an IkkatuEnv in memory, whose first argument is the business
// kind, and adds rows through AddAsset. AddAsset already runs both calculations once and leaves
// the two date numbers at 0, so tests change the inputs and calculate again, and call KasanJyouken
// before anything that needs dates.
TEST(IkkatuMeisai, CorporationUsesNoBusinessRatio) {
    IkkatuEnv env(1);
    IKKATUMEISAIDATA& row = env.AddAsset("0001", 1, 20240501, 150000);
    row.JigyouSenyouWariaiBunsi = "1";
    row.JigyouSenyouWariaiBunbo = "2";
    env.meisai.CalcJigyouSenyouWariai(&row);
    env.meisai.CalcSyutokukakaku(&row);
    EXPECT_EQ(row.JigyouSenyouWariaiBunsi, "");
    EXPECT_EQ(row.JigyouSenyouWariaiBunbo, "");
    EXPECT_EQ(row.JigyouSenyouWariai, 0);
    EXPECT_EQ(row.JigyouSenyouWariaiText, "");
    EXPECT_EQ(row.JigyouSyutokukakaku, 150000);
}

TEST(IkkatuMeisai, IndividualRatioAndCostFollowOneValidityRule) {
    struct Case {
        const char *bunsi, *bunbo;
        // Goes into HasuuSyoukyaku and acts on the cost alone. At 2/3, 1001 yen is 667.33, which
        // rounding 2 gives as 667, while the ratio 66.67 is cut to 66.
        int32_t rounding;
        double ratio;
        const char* text;
        double cost;  // of 1001 yen
    };
    // The cost comes from the fraction itself, not from the whole percentage shown: 1/3 of 1001 is
    // 333.67, cut to 333, where 33 percent would give 330.
    const Case cases[] = {
        {"1", "2", 1, 50, "50", 500},   {"1", "2", 2, 50, "50", 501},  {"1", "2", 3, 50, "50", 501},
        {"1", "3", 1, 33, "33", 333},   {"2", "3", 2, 66, "66", 667},  {"2", "2", 1, 100, "100", 1001},
        {"0", "5", 1, 0, "0", 0},
        // Not a usable ratio: over 100, a denominator of 0 or below, no
        // number. The asset then counts wholly, with no ratio shown.
        {"3", "2", 1, 0, "", 1001},     {"1", "0", 1, 0, "", 1001},    {"1", "-2", 1, 0, "", 1001},
        {"-1", "2", 1, 0, "", 1001},    {"", "", 1, 0, "", 1001},      {"a", "2", 1, 0, "", 1001},
        {"2.5", "2", 1, 0, "", 1001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bunsi) + "/" + c.bunbo + " rounding " + std::to_string(c.rounding));
        IkkatuEnv env(2);
        env.profile->HasuuSyoukyaku = c.rounding;
        IKKATUMEISAIDATA& row = env.AddAsset("0001", 1, 20240501, 1001);
        row.JigyouSenyouWariaiBunsi = c.bunsi;
        row.JigyouSenyouWariaiBunbo = c.bunbo;
        env.meisai.CalcJigyouSenyouWariai(&row);
        env.meisai.CalcSyutokukakaku(&row);
        EXPECT_EQ(row.JigyouSenyouWariai, c.ratio);
        EXPECT_EQ(row.JigyouSenyouWariaiText, c.text);
        EXPECT_EQ(row.JigyouSyutokukakaku, c.cost);
        // The expected text tells validity, because the ratio cannot: 0/5 is usable and shows 0,
        // while 3/2 is unusable and also has ratio 0, but with an empty text.
        EXPECT_EQ(CQVIkkatuMeisai::IsValidWariai(c.bunsi, c.bunbo), *c.text != '\0');
    }
}

TEST(IkkatuMeisai, WholeNumberRatiosGiveTheDecimalTypesCostAndRatio) {
    // Whole ratios are worked out in integers: the same results as the
    // decimal type, at the rounding edges, for negative, fractional and
    // huge costs, and for decimal ratio texts that take the exact path.
    const std::pair<const char*, const char*> ratios[] = {
        {"1", "3"},   {"2", "3"},   {"1", "2"},   {"0", "7"},        {"7", "7"}, {"999999999999999", "999999999999999"},
        {"33", "100"}, {"1.5", "3"}, {"1,000", "3000"}};
    // Products such as 123457 times 999999999999999 exceed 64 bits, and 1e17 lies past the range
    // in which a double holds each whole number.
    const double costs[] = {0, 1, 2, 1001, 123457, -123457, -1, 0.5, 1e15 + 1, 9007199254740991.0, 1e17};
    for (int32_t rounding : {1, 2, 3}) {
        IkkatuEnv env(2);
        env.profile->HasuuSyoukyaku = rounding;
        IKKATUMEISAIDATA& row = env.AddAsset("0001", 1, 20240501, 0);
        for (const auto& [bunsi, bunbo] : ratios) {
            for (double cost : costs) {
                SCOPED_TRACE(std::string(bunsi) + "/" + bunbo + " of " + std::to_string(cost) + " rounding " +
                             std::to_string(rounding));
                row.Syutokukakaku = cost;
                row.JigyouSenyouWariaiBunsi = bunsi;
                row.JigyouSenyouWariaiBunbo = bunbo;
                // Called before the ratio is refreshed, so the cost has to come from the two
                // texts; JigyouSenyouWariai still holds an older value.
                env.meisai.CalcSyutokukakaku(&row);
                const short flags = static_cast<short>(CQVUty().ChangeBcdMode(rounding));
                const double expected = TextToDouble(MulDivNumber(cost, bunsi, bunbo).GetString(flags, -1, -1, 0, 0));
                EXPECT_EQ(row.JigyouSyutokukakaku, expected);
                // A negative cost at 0/7 must give plain 0. EXPECT_EQ takes -0.0 and 0.0 as equal,
                // so the sign bit needs its own check.
                EXPECT_FALSE(std::signbit(row.JigyouSyutokukakaku) && row.JigyouSyutokukakaku == 0);
                env.meisai.CalcJigyouSenyouWariai(&row);
                const std::string text = (CHultNumber(std::string(bunsi)) / CHultNumber(std::string(bunbo)) * 100)
                                             .GetString(CHultNumber::GS_DOWN, -1, -1, 0, 0);
                EXPECT_EQ(row.JigyouSenyouWariaiText, text);
            }
        }
    }
}

// Kind 3 gets its ratio as an individual does but its cost as a corporation does: 1/4 shows 25,
// yet 1000 is not reduced to 250.
TEST(IkkatuMeisai, OtherBusinessKindGetsRatioButFullCost) {
    IkkatuEnv env(3);
    IKKATUMEISAIDATA& row = env.AddAsset("0001", 1, 20240501, 1000);
    row.JigyouSenyouWariaiBunsi = "1";
    row.JigyouSenyouWariaiBunbo = "4";
    env.meisai.CalcJigyouSenyouWariai(&row);
    env.meisai.CalcSyutokukakaku(&row);
    EXPECT_EQ(row.JigyouSenyouWariaiText, "25");
    EXPECT_EQ(row.JigyouSyutokukakaku, 1000);
}

TEST(IkkatuMeisai, CountsAssetsPutIntoUseFromEstablishmentToPeriodEnd) {
    struct Case {
        int32_t seturitu, kyouyou, counts;
    };
    // Both ends are included: 20250331 counts and 20250401 does not; the founding day counts and
    // the day before does not. With no founding date even an undated row counts, but with one its
    // 0 lies before that date and the row drops out.
    const Case cases[] = {{0, 20240501, 1},        {0, 20250331, 1},        {0, 20250401, 0},
                          {20200601, 20200601, 1}, {20200601, 20200531, 0}, {0, 0, 1},
                          {20200601, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seturitu) + " " + std::to_string(c.kyouyou));
        IkkatuEnv env(1);
        env.profile->SeturituYMD = env.Date(c.seturitu);
        IKKATUMEISAIDATA& row = env.AddAsset("0001", 1, c.kyouyou ? c.kyouyou : 20240501, 1000);
        if (!c.kyouyou) row.KyouyouNengappi = WAREKIDATA{};  // no usable date of first use
        EXPECT_EQ(env.meisai.KasanJyouken(&row), c.counts);
        EXPECT_EQ(row.KyouyouNengappi.YMD, c.kyouyou);
        if (c.kyouyou) {
            EXPECT_EQ(row.SyutokuNengappi.YMD, c.kyouyou);
        }
    }
}

TEST(IkkatuMeisai, SortsByCodeOrNewestDateThenCode) {
    IkkatuEnv env;
    env.AddAsset("0003", 1, 20240601, 1);
    env.AddAsset("0001", 1, 20230601, 1);
    env.AddAsset("0004", 1, 20240601, 1);
    env.AddAsset("0002", 1, 20240901, 1);
    auto codes = [&] {
        std::string all;
        for (int32_t i = 0; i < env.meisai.GetDataCount(); ++i) all += env.meisai.GetDataPtrFromIndex(i)->Code + " ";
        return all;
    };
    // Fills the date numbers that AddAsset left at 0; without them the newest-first sorts could
    // not tell the rows apart.
    for (int32_t i = 0; i < env.meisai.GetDataCount(); ++i) env.meisai.KasanJyouken(env.meisai.GetMeisaiPtrFromIndex(i));
    env.meisai.DataSort(5);
    EXPECT_EQ(codes(), "0003 0001 0004 0002 ");
    env.meisai.DataSort(3);
    EXPECT_EQ(codes(), "0002 0003 0004 0001 ");
    // Sorting by code in between undoes the date order, so the check of sort 2 cannot pass on what
    // sort 3 left behind.
    env.meisai.DataSort(1);
    EXPECT_EQ(codes(), "0001 0002 0003 0004 ");
    env.meisai.DataSort(2);
    EXPECT_EQ(codes(), "0002 0003 0004 0001 ");
}

TEST(IkkatuMeisai, EditingKeepsCodesDistinctAndShownCodeInStep) {
    IkkatuEnv env;
    env.AddAsset("0001", 1, 20240501, 1);
    env.AddAsset("001", 1, 20240501, 1);
    EXPECT_EQ(env.meisai.GetDataPtr("0001")->NaibuCode, "000000000001");
    EXPECT_EQ(env.meisai.Insert("0001", ""), 0);
    // The new code belongs to the other row, so the update is refused with 0, as the duplicate
    // insert is.
    EXPECT_EQ(env.meisai.Update("0001", "001", ""), 0);
    EXPECT_EQ(env.meisai.Update("0001", "0009", ""), 1);
    EXPECT_EQ(env.meisai.Delete("001"), 1);
    ASSERT_EQ(env.meisai.ChangeCDLength(4, 6, 0, 0), 1);
    // The reference is kept across the next two length changes, so the test relies on
    // ChangeCDLength rewriting the row in place.
    auto& row = static_cast<IKKATUMEISAIDATA&>(*env.meisai.GetDataPtr("000009"));
    EXPECT_EQ(row.SisanCodeText, "000001");  // the shown code is not re-keyed by Update
    ASSERT_EQ(env.meisai.ChangeCDLength(6, 8, 1, 0), 1);
    EXPECT_EQ(row.Code, "00000900");
    EXPECT_EQ(row.SisanCodeText, "00000100");
    // This form brings the shown code back in step: 00000100 is replaced by the new code instead
    // of being widened to 000000100.
    ASSERT_EQ(env.meisai.ChangeCDLength(8, 9, 2, 4), 1);
    EXPECT_EQ(row.Code, "000000900");
    EXPECT_EQ(row.SisanCodeText, row.Code);
    // A length of 13 is refused by an exception, not by a return value of 0.
    EXPECT_EQ(MessageOf([&] { env.meisai.ChangeCDLength(9, 13, 0, 0); }), "AFTERCODE LENGTH ERROR");
}
