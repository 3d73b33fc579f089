#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/SisanCalc.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::W;

// One asset carried through consecutive fiscal years: each year opens with
// the book value the year before closed with.
struct YearsCase {
    const char* name;
    int32_t method, life;
    double cost;
    int32_t syutoku;     // acquisition = service start
    int32_t firstYear;   // fiscal years start on 1 April of this year
    double kisyuboka;    // opening book value of the first year (0: acquired in it)
    int32_t zanzonRitu;  // residual ratio in percent (old methods)
    int32_t hasuu;       // the business's rounding code
    std::vector<double> yearly;
};

const YearsCase kYears[] = {
    // 200% declining balance, life 10 (rate 0.200, revised 0.250, guarantee
    // 0.06552): the seventh year's 52,428 is below the guarantee 65,520, so
    // the revised acquisition amount 262,144 takes the revised rate down to
    // the 1-yen memorandum value.
    {"200% declining balance",
     1,
     10,
     1000000,
     20240401,
     2024,
     0,
     0,
     1,
     {200000, 160000, 128000, 102400, 81920, 65536, 65536, 65536, 65536, 65535, 0}},
    // Old straight line, life 10 (0.100), 10% residual: 90,000 a year down to
    // the 5% figure of 50,000, then the last 5% less 1 yen over five years.
    {"old straight line to 5% and five years",
     2,
     10,
     1000000,
     20000401,
     2024,
     80000,
     10,
     2,
     {30000, 10000, 10000, 10000, 10000, 9999, 0}},
    // Old declining balance, life 10 (0.206), down to 5% and the five years.
    {"old declining balance to 5% and five years",
     1,
     10,
     1000000,
     20000401,
     2024,
     60000,
     10,
     2,
     {10000, 10000, 10000, 10000, 10000, 9999, 0}},
    // 250% declining balance (acquired before 2012-04-01), life 10: rate
    // 0.250, guarantee 0.04448 → 44,480.
    {"250% declining balance",
     1,
     10,
     1000000,
     20100401,
     2010,
     0,
     0,
     1,
     {250000, 187500, 140625, 105468, 79101, 59326, 44495, 44583, 44583, 44318, 0}},
};

TEST(DepreciationYearsTest, WorkedExamplesYearByYear) {
    for (const YearsCase& c : kYears) {
        SCOPED_TRACE(c.name);
        CalcEnv env;
        env.profile->HasuuSyoukyaku = c.hasuu;
        SISANDATA asset = env.Asset(c.method, c.life, c.cost, c.syutoku, 0, c.kisyuboka);
        asset.ZanzonInputRitu = c.zanzonRitu;
        for (size_t n = 0; n < c.yearly.size(); ++n) {
            const int32_t y = c.firstYear + static_cast<int32_t>(n);
            env.SetYear(y * 10000 + 401, (y + 1) * 10000 + 331);
            CSisanCalc calc;
            env.Setup(calc);
            SISANDATA d = asset;
            calc.CalcAll(&d);
            EXPECT_EQ(d.ToukiShoukyakugaku, c.yearly[n]) << "year " << n + 1;
            // The next year opens with this year's closing book value; as
            // the carry-forward does, the revised acquisition amount is
            // entered once the next ordinary amount falls below the guarantee.
            asset.Kisyuchoubokakaku = d.KimatuChoubokakaku;
            asset.KisyuShoukyakuKafusoku = 0;
            const int32_t rate = calc.GetTeirituShoukyakuritu(c.life, asset.SyutokuNengappi, 0, 0);
            if (c.method == 1 && asset.TeirituKintougakuKubun == 0 &&
                d.ShoukyakuHoshougaku > std::floor(rate * d.KimatuChoubokakaku / 1000)) {
                asset.TeirituKintougakuKubun = 1;
                asset.TeirituKintougakuInput = d.KimatuChoubokakaku;
            }
        }
    }
}

TEST(DepreciationYearsTest, GuaranteeAndRevisedAcquisitionAmount) {
    CalcEnv env;
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = env.Asset(1, 10, 1000000, 20240401);
    calc.CalcAll(&d);
    EXPECT_EQ(d.ShoukyakuHoshougaku, 65520);
    EXPECT_EQ(d.TeirituKintougakuZeimu, 262144);
    EXPECT_EQ(d.TeirituKintougaku, 262144);
    EXPECT_EQ(d.Shoukyakuritu, 200);
    EXPECT_EQ(d.ChouseimaeShoukyakugaku, 200000);
    // The seventh year: the revised rate on the revised amount.
    env.SetYear(20300401, 20310331);
    CSisanCalc year7;
    env.Setup(year7);
    SISANDATA e = env.Asset(1, 10, 1000000, 20240401, 0, 262144);
    year7.CalcAll(&e);
    EXPECT_EQ(e.ChouseimaeShoukyakugaku, 52428);
    EXPECT_EQ(e.Shoukyakuritu, 250);
    EXPECT_EQ(e.KeisanKisogaku, 262144);
    EXPECT_EQ(e.ToukiShoukyakugaku, 65536);
}

// One period of one asset: the figures the rules give.
struct PeriodCase {
    const char* name;
    int32_t yearFrom, yearTo;  // the business year
    int32_t method, life;
    double cost;
    int32_t syutoku, kyouyou;
    double kisyuboka;
    int32_t rate;
    double touki;
};

const PeriodCase kPeriods[] = {
    // A business year of 8 months: the rate 0.100 prorated and rounded up.
    {"straight line, 8-month year", 20240401, 20241130, 2, 10, 1200000, 20240401, 20240401, 0, 67, 80400},
    // Put into service in month 5 of a 12-month year: 8 of 12 months.
    {"straight line, service in month 5", 20240401, 20250331, 2, 10, 1200000, 20240801, 20240801, 0, 100, 80000},
    {"straight line, service in month 7", 20240401, 20250331, 2, 10, 1200000, 20241001, 20241001, 0, 100, 60000},
    // A short year under the old declining balance: the life is converted
    // by months (10 × 12 / 8 = 15, rate 0.142).
    {"old declining balance, 8-month year", 20240401, 20241130, 1, 10, 1000000, 20000401, 20000401, 500000, 142, 71000},
    // The 200% rate prorated in a short year: ⌈200 × 8 / 12⌉ = 134.
    {"200% declining balance, 8-month year", 20240401, 20241130, 1, 10, 1000000, 20240401, 20240401, 0, 134, 134000},
    // Acquired before the period, not yet in service: nothing.
    {"not in service", 20240401, 20250331, 2, 10, 1200000, 20240401, 29991231, 0, 100, 0},
};

TEST(DepreciationPeriodTest, OnePeriodByCase) {
    for (const PeriodCase& c : kPeriods) {
        SCOPED_TRACE(c.name);
        CalcEnv env;
        env.SetYear(c.yearFrom, c.yearTo);
        CSisanCalc calc;
        env.Setup(calc);
        SISANDATA d = env.Asset(c.method, c.life, c.cost, c.syutoku, c.kyouyou, c.kisyuboka);
        if (c.kyouyou == 29991231) d.KyouyouNengappi = WAREKIDATA();
        d.ZanzonInputRitu = 10;
        calc.CalcAll(&d);
        EXPECT_EQ(d.Shoukyakuritu, c.rate);
        EXPECT_EQ(d.ToukiShoukyakugaku, c.touki);
    }
}

TEST(DepreciationPeriodTest, OnePassGivesWhatTwoPassesGive) {
    // The revised acquisition amount adds the increased-use share of the
    // computed depreciation, which the pass computes later.
    CalcEnv env;
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = env.Asset(1, 10, 1000000, 20240401);
    d.ZoukaJissiKubun = 1;
    d.ZoukaWriai = 10;
    SISANDATA once = d;
    calc.CalcAll(&once);
    SISANDATA twice = once;
    calc.CalcAll(&twice);
    EXPECT_EQ(once.TeirituKintougaku, twice.TeirituKintougaku);
    EXPECT_EQ(once.TeirituKintougakuZeimu, twice.TeirituKintougakuZeimu);
    EXPECT_EQ(once.ToukiShoukyakugaku, twice.ToukiShoukyakugaku);
    // First year 200,000 plus 10% of it: the years are simulated from
    // 1,000,000 − 220,000 = 780,000.
    EXPECT_EQ(once.TeirituKintougakuZeimu, 319488);
    // A shortfall carried in raises the accounting limit on the first pass.
    SISANDATA s = env.Asset(2, 10, 1200000, 20200401, 0, 600000);
    s.KisyuShoukyakuKafusoku = -30;
    SISANDATA first = s;
    calc.CalcAll(&first);
    EXPECT_EQ(first.ShoukyakuGendogaku, 120030);
    EXPECT_EQ(first.ShoukyakuGendogakuKaikei, 120030);
    SISANDATA second = first;
    calc.CalcAll(&second);
    EXPECT_EQ(second.ShoukyakuGendogakuKaikei, first.ShoukyakuGendogakuKaikei);
}

TEST(DepreciationPeriodTest, EnteredDepreciationNeverPassesTheFloor) {
    CalcEnv env;
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = env.Asset(2, 10, 1200000, 20200401, 0, 50000);
    d.ToukishoukyakugakuInputKubun = 1;
    d.ToukishoukyakugakuInput = 50000;  // the whole book value: the room is 49,999
    calc.CalcAll(&d);
    EXPECT_EQ(d.ToukiShoukyakugaku, 49999);
    EXPECT_EQ(d.KimatuChoubokakaku, 1);
}

// The life of a used asset: what is left of the statutory life plus a fifth
// of the years elapsed (a fifth of the life once it has run out), at least 2.
TEST(DepreciationPeriodTest, RemainingLifeOfAUsedAsset) {
    struct {
        int32_t life, elapsed, remaining;
    } cases[] = {{10, 4, 6}, {10, 5, 6}, {30, 20, 14}, {10, 10, 2}, {10, 12, 2}, {50, 60, 10}, {5, 12, 2}, {2, 1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(CSisanCalc::CalcNokoriTaiyouNennsuu(c.life, c.elapsed), c.remaining) << c.life << " " << c.elapsed;
}

TEST(DepreciationPeriodTest, ZeroDivisorsGiveZero) {
    CalcEnv env;
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA lease = env.Asset(5, 0, 1200000, 20240401);  // lease period 0 months
    calc.CalcAll(&lease);
    EXPECT_EQ(lease.ToukiShoukyakugaku, 0);
    SISANDATA even = env.Asset(3, 0, 1200000, 20240401);  // even write-off over 0 months
    calc.CalcAll(&even);
    EXPECT_EQ(even.ToukiShoukyakugaku, 0);
    // An interim closing without interim months.
    CSisanCalc interim;
    env.Setup(interim, 20240930, 2, 1);
    SISANDATA d = env.Asset(2, 10, 1200000, 20200401, 0, 600000);
    interim.CalcAll(&d);
    EXPECT_EQ(d.ToukiShoukyakugaku, 0);
    EXPECT_FALSE(d.ToukiShoukyakugaku != d.ToukiShoukyakugaku);
}

TEST(DepreciationPeriodTest, ExcessAndShortfallCarried) {
    struct {
        const char* name;
        double limitInput;  // an entered depreciation against a limit of 120,000
        double kafusoku;
        double tyouka, fusoku, ninyou, jiki;
    } cases[] = {
        {"excess of the period", 144000, 0, 24000, 0, 0, 24000},
        {"shortfall absorbs carried excess", 84000, 60000, 0, 36000, 36000, 24000},
        {"no excess", 120000, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcEnv env;
        CSisanCalc calc;
        env.Setup(calc);
        SISANDATA d = env.Asset(2, 10, 1200000, 20200401, 0, 600000);
        d.ToukishoukyakugakuInputKubun = 1;
        d.ToukishoukyakugakuInput = c.limitInput;
        d.KisyuShoukyakuKafusoku = c.kafusoku;
        calc.CalcAll(&d);
        EXPECT_EQ(d.ShoukyakuGendogaku, 120000);
        EXPECT_EQ(d.ShoukyakuTyoukagaku, c.tyouka);
        EXPECT_EQ(d.ShoukyakuFusokugaku, c.fusoku);
        EXPECT_EQ(d.FusokuNinyougaku, c.ninyou);
        EXPECT_EQ(d.KimatuShoukyakuKafusoku, c.jiki);
    }
}

}  // namespace
