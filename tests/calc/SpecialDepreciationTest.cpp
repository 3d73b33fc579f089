// Special, additional and increased-use depreciation; business-use ratio; the expense split of the fixed assets.
#include <gtest/gtest.h>

#include <string>

#include "calc/SisanCalc.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::Dispose;
using calctest::W;

// A calculator for the 2024 year of a corporation (kind 1) or an individual
// (2), and a new straight-line asset, life 10 (rate 0.100), 1,000,000, put
// into service at the start of the year: ordinary depreciation 100,000.
struct Year2024 {
    // The kind is stored in the profile before Setup, so the calculator starts from it. The
    // calculator goes on reading this same profile: a kind changed later through env takes effect
    // at the next call, as the out-of-range ratio test relies on.
    explicit Year2024(int32_t kind = 1) {
        env.profile->HojinKojinKubun = kind;
        env.Setup(calc);
    }
    // The first argument is the depreciation method: 2 straight line here, while other tests pass
    // 1 for declining, 3 for an even write-off and 4 for a one-time write-off. The asset is
    // returned by value, so a test can alter it freely.
    SISANDATA Asset() { return env.Asset(2, 10, 1000000, 20240401); }
    // Declared ahead of calc so that it is built first and destroyed last; the calculator works on
    // the profile held here.
    CalcEnv env;
    CSisanCalc calc;
};

// Turns on the depreciation group by percentage. With kubun 1 the percentage is of the cost (30
// gives 300,000), with 2 it is of the ordinary depreciation (20 gives 20,000). No entered amount
// is set, so the calculator has to work the figure out.
void Special(SISANDATA& d, int32_t kubun, int32_t wariai) {
    d.TokubetuJissiKubun = 1;
    d.TokubetuKubun = kubun;
    d.TokubetuWariai = wariai;
    d.TokubetuKeiriKubun = 1;
}

// The period's figure is the ordinary plus the special amount, and together they may not pass
// 999,999. In the last case 999,990 is already taken, so 1,000,000 - 999,990 - 1 leaves 9 for the
// additional part, however large its 20% would be.
TEST(SpecialDepreciationTest, WorkedExamples) {
    struct {
        const char* name;
        int32_t kubun, wariai;
        double ordinary;  // an entered ordinary depreciation, 0 for the computed 100,000
        double special, specialZeimu, period;
    } cases[] = {
        // 30% of 1,000,000 is 300,000; after an ordinary 900,000 the book
        // value keeps its 1 yen: 999,999 - 900,000.
        {"special capped by the 1-yen floor", 1, 30, 900000, 99999, 99999, 999999},
        {"special within the book value", 1, 30, 0, 300000, 300000, 400000},
        // 20% of the ordinary 100,000, in both fields.
        {"additional", 2, 20, 0, 20000, 20000, 120000},
        {"additional capped", 2, 20, 999990, 9, 9, 999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Year2024 y;
        SISANDATA d = y.Asset();
        Special(d, c.kubun, c.wariai);
        // Zero leaves the flag off, and the calculator then uses its own 100,000.
        if (c.ordinary != 0) {
            d.NinniShoukyakuInputKubun = 1;
            d.NinniShoukyakuInput = c.ordinary;
        }
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.TokubetuShoukyakugaku, c.special);
        EXPECT_EQ(d.TokubetuShoukyakugakuZeimu, c.specialZeimu);
        EXPECT_EQ(d.TokubetuZoukaGoukei, c.special);
        EXPECT_EQ(d.ToukiShoukyakugaku, c.period);
        // The computed amount must stay out of the field for entered amounts, which belongs to the
        // user.
        EXPECT_EQ(d.TokubetuInput, 0);
        // A second pass gives the same figures.
        SISANDATA again = d;
        // The copy already carries the results of the first pass. A calculation that took one of
        // its own outputs for an input would shift these figures, so this guards recalculation of
        // a stored asset.
        y.calc.CalcAll(&again);
        EXPECT_EQ(again.TokubetuShoukyakugaku, d.TokubetuShoukyakugaku);
        EXPECT_EQ(again.ToukiShoukyakugaku, d.ToukiShoukyakugaku);
    }
}

// Shows when the amount falls to zero and when the whole group is cleared as well. A disposal by
// method 1 gives nothing while method 2 keeps the full 300,000, and both leave the group switched
// on. The even write-off that starts a day too early loses the group itself.
TEST(SpecialDepreciationTest, StatesTimingAndCases) {
    struct {
        const char* name;
        int32_t kubun;           // 1 special (30%), 2 additional (20%)
        int32_t method;          // 2 straight line, 3 even write-off
        int32_t kyouyou;         // service start (and acquisition)
        int32_t jyokyakuMethod;  // disposal on 2024-09-30 by method 1 or 2; 0 none
        // The first two go to Setup: keisan is a calculation date, 0 for none, and kessann is 2
        // for an interim closing. With keijyouMonth 1 the interim run books 300,000 but leaves the
        // tax figure at 0.
        int32_t keisan, kessann, keijyouMonth;
        double special, specialZeimu;
        int32_t jissiAfter;  // TokubetuJissiKubun afterwards (0: the group cleared)
    } cases[] = {
        {"disposed of by method 1", 1, 2, 20240401, 1, 0, 1, 0, 0, 0, 1},
        {"disposed of by method 2", 1, 2, 20240401, 2, 0, 1, 0, 300000, 300000, 1},
        {"additional, disposed of by method 1", 2, 2, 20240401, 1, 0, 1, 0, 0, 0, 1},
        // Interim closing with a calculation date other than the interim date.
        {"interim, by the closing", 1, 2, 20240401, 0, 20240831, 2, 0, 0, 0, 1},
        {"interim, booked by months", 1, 2, 20240401, 0, 20240831, 2, 1, 300000, 0, 1},
        // Even write-offs qualify from a service start of 2021-06-16 on.
        {"even write-off before 2021-06-16", 1, 3, 20210615, 0, 0, 1, 0, 0, 0, 0},
        {"even write-off from 2021-06-16", 1, 3, 20210616, 0, 0, 1, 0, 300000, 300000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcEnv env;
        // The interim rows calculate at 2024-08-31, a month before this date, which is what sets
        // them apart from a regular interim closing.
        env.profile->CyuukannYMD = W(20240930);
        env.profile->TokubetuShoukyakuKeijyouMonth = c.keijyouMonth;
        // Finds the April-to-March year that holds the service start, so that the asset is new in
        // the year being calculated. 20210615 gives 2021 because 615 is not below 401; a start in
        // January to March would belong to the year before.
        const int32_t year = c.kyouyou < 20240401 ? c.kyouyou / 10000 - (c.kyouyou % 10000 < 401 ? 1 : 0) : 2024;
        env.SetYear(year * 10000 + 401, (year + 1) * 10000 + 331, 0, year * 10000 + 930);
        CSisanCalc calc;
        env.Setup(calc, c.keisan, c.kessann, 1);
        // An even write-off over 60 months: 200,000 in a year.
        SISANDATA d = env.Asset(c.method, c.method == 3 ? 60 : 10, 1000000, c.kyouyou);
        // 30% of the cost for kind 1, 20% of the ordinary depreciation for kind 2, in line with
        // the amounts in the table.
        Special(d, c.kubun, c.kubun == 1 ? 30 : 20);
        if (c.jyokyakuMethod != 0) Dispose(d, 20240930, c.jyokyakuMethod);
        calc.CalcAll(&d);
        EXPECT_EQ(d.TokubetuShoukyakugaku, c.special);
        EXPECT_EQ(d.TokubetuShoukyakugakuZeimu, c.specialZeimu);
        // A zero amount alone does not switch the group off; that happens here just for the even
        // write-off that does not qualify.
        EXPECT_EQ(d.TokubetuJissiKubun, c.jissiAfter);
    }
}

// Immediate depreciation overrides what was chosen: kind 2 at 20% with a provision text goes in,
// and kind 1 with an entered amount, no percentage and no text comes out. The 250,000 passes
// uncapped because 900,000 of book value is left after the ordinary 100,000.
TEST(SpecialDepreciationTest, ImmediateDepreciationCarriesItsEnteredAmountAsKindOne) {
    Year2024 y;
    SISANDATA d = y.Asset();
    d.SokujishoukyakuKubun = 1;
    Special(d, 2, 20);
    d.TokubetuTekiyouJyou = "42-6";
    d.TokubetuInput = 250000;
    y.calc.CalcAll(&d);
    EXPECT_EQ(d.TokubetuKubun, 1);
    EXPECT_EQ(d.TokubetuInputKubun, 1);
    EXPECT_EQ(d.TokubetuWariai, 0);
    EXPECT_TRUE(d.TokubetuTekiyouJyou.empty());
    EXPECT_EQ(d.TokubetuShoukyakugaku, 250000);
    EXPECT_EQ(d.TokubetuShoukyakugakuZeimu, 250000);
}

// Kind 3 is neither special nor additional. The calculator throws instead of treating it as zero,
// and the first trail item names the step that found it.
TEST(SpecialDepreciationTest, InvalidKindIsRefusedWithTheStepsTrail) {
    Year2024 y;
    SISANDATA d = y.Asset();
    Special(d, 3, 30);
    try {
        y.calc.CalcAll(&d);
        // Without this line a calculation that accepted the kind would let the test pass
        // unnoticed.
        ADD_FAILURE() << "no failure";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "特別償却の区分が不正です。");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "CalcTokubetuShoukyakugaku()");
    }
}

TEST(IncreasedUseDepreciationTest, ShareOfTheOrdinaryDepreciation) {
    struct {
        const char* name;
        int32_t inputKubun;
        double input, zouka, total, period;
    } cases[] = {
        {"20% of 100,000", 0, 0, 20000, 120000, 120000},
        {"entered", 1, 35000, 35000, 135000, 135000},
        // An entered share is capped by the book value alone; the period's
        // depreciation still keeps the 1 yen.
        {"entered beyond the book value", 1, 950000, 900000, 1000000, 999999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Year2024 y;
        SISANDATA d = y.Asset();
        d.ZoukaJissiKubun = 1;
        // The percentage stays set in the rows with an entered amount too, which shows that the
        // entry takes precedence: 35,000 and not 20,000.
        d.ZoukaWriai = 20;
        d.ZoukaInputKubun = c.inputKubun;
        d.ZoukaInput = c.input;
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.ZoukaShoukyakugaku, c.zouka);
        EXPECT_EQ(d.ZoukaShoukyakugakuZeimu, c.zouka);
        // The total is the plain sum of ordinary and increased-use amounts. In the last row
        // 950,000 is cut to 1,000,000 - 100,000 = 900,000, so the sum reaches the full cost, and
        // the 1 yen is held back from the period's figure alone.
        EXPECT_EQ(d.SansyutuShoukyakugakuGoukei, c.total);
        EXPECT_EQ(d.ToukiShoukyakugaku, c.period);
    }
}

TEST(IncreasedUseDepreciationTest, NoneUnderTheFiveYearWriteOffNorForOtherCases) {
    CalcEnv env;
    env.profile->HasuuSyoukyaku = 2;
    CSisanCalc calc;
    env.Setup(calc);
    // An old straight-line asset at its 5% figure: the five-year write-off.
    SISANDATA old = env.Asset(2, 10, 1000000, 20000401, 0, 50000);
    old.ZanzonInputRitu = 10;
    old.ZoukaJissiKubun = 1;
    old.ZoukaWriai = 20;
    calc.CalcAll(&old);
    // By the five-year rule the yearly share is (50,000 - 1) / 5 = 9,999.8, which has to be taken
    // up to the next yen to give 10,000.
    EXPECT_EQ(old.ToukiShoukyakugaku, 10000);
    EXPECT_EQ(old.ZoukaShoukyakugaku, 0);
    // The setting survives although it yields nothing this year, unlike the one-time write-off
    // below, where the group is wiped.
    EXPECT_EQ(old.ZoukaJissiKubun, 1);
    // A one-time write-off has no increased use: the group is cleared.
    SISANDATA once = env.Asset(4, 10, 1000000, 20240401);
    once.ZoukaJissiKubun = 1;
    once.ZoukaWriai = 20;
    once.ZoukaInputKubun = 1;
    once.ZoukaInput = 5000;
    calc.CalcAll(&once);
    EXPECT_EQ(once.ZoukaJissiKubun, 0);
    EXPECT_EQ(once.ZoukaInput, 0);
    EXPECT_EQ(once.ZoukaShoukyakugaku, 0);
}

// The declining rate for a life of 10 is 0.200, so the ordinary amount is 200,000 and the 25%
// share 50,000.
TEST(IncreasedUseDepreciationTest, RevisedAmountOfADecliningAssetSeesItInOnePass) {
    Year2024 y;
    SISANDATA d = y.env.Asset(1, 10, 1000000, 20240401);
    d.ZoukaJissiKubun = 1;
    d.ZoukaWriai = 25;
    y.calc.CalcAll(&d);
    EXPECT_EQ(d.SansyutuShoukyakugaku, 200000);
    EXPECT_EQ(d.ZoukaShoukyakugaku, 50000);
    EXPECT_EQ(d.ToukiShoukyakugaku, 250000);
    SISANDATA again = d;
    y.calc.CalcAll(&again);
    // The revised amount has to take the increased use into account during the first pass. Were it
    // worked out before that share was known, the second pass would find the share in place and
    // give another figure.
    EXPECT_EQ(again.TeirituKintougaku, d.TeirituKintougaku);
    EXPECT_EQ(again.ToukiShoukyakugaku, d.ToukiShoukyakugaku);
}

// The text holds whole percents with the fraction cut (66.67 becomes 66), while the ratio keeps
// full precision and the expense is cut to whole yen. A numerator of 0 is valid and shows "0"; a
// blank pair or a denominator of 0 or less leaves the text empty and the expense 0.
TEST(BusinessUseRatioTest, RatioExpenseAndZeroDenominators) {
    struct {
        const char* bunsi;
        const char* bunbo;
        const char* text;
        double ratio, keihi;
    } cases[] = {
        {"2", "3", "66", 2.0 / 3, 66666},  // 100,000 x 2 / 3, cut
        {"1", "1", "100", 1, 100000},
        {"0", "5", "0", 0, 0},
        {"1", "0", "", 0, 0},  // a zero denominator never divides
        {"", "", "", 0, 0},
        {"1", "-2", "", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bunsi) + "/" + c.bunbo);
        // An individual, since a corporation has its ratio fields cleared.
        Year2024 y(2);
        SISANDATA d = y.Asset();
        d.JigyouSenyouWariaiBunsi = c.bunsi;
        d.JigyouSenyouWariaiBunbo = c.bunbo;
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.JigyouSenyouWariaiText, c.text);
        EXPECT_DOUBLE_EQ(d.JigyouSenyouWariaiKeisan, c.ratio);
        EXPECT_EQ(d.KeihiSannyuugaku, c.keihi);
    }
}

// 4/3 lies above 1. Such a fraction leaves the earlier text and ratio standing, whereas a bad
// denominator blanks them.
TEST(BusinessUseRatioTest, OutOfRangeKeepsTheFiguresAndACorporationHasNone) {
    Year2024 y(2);
    SISANDATA d = y.Asset();
    d.JigyouSenyouWariaiBunsi = "4";
    d.JigyouSenyouWariaiBunbo = "3";
    d.JigyouSenyouWariaiKeisan = 0.5;
    d.JigyouSenyouWariaiText = "50";
    // The single step is called directly, so no other part of the calculation can touch the
    // figures.
    y.calc.CalcJigyouSenyouWariai(&d);
    EXPECT_EQ(d.JigyouSenyouWariaiText, "50");
    EXPECT_EQ(d.JigyouSenyouWariaiKeisan, 0.5);

    y.env.profile->HojinKojinKubun = 1;
    y.calc.CalcJigyouSenyouWariai(&d);
    EXPECT_TRUE(d.JigyouSenyouWariaiBunsi.empty());
    EXPECT_TRUE(d.JigyouSenyouWariaiBunbo.empty());
    EXPECT_TRUE(d.JigyouSenyouWariaiText.empty());
    EXPECT_EQ(d.JigyouSenyouWariaiKeisan, 0);
}

// The corporation splits its 100,000 and ignores the 1/2 business use; the individual first halves
// it to 50,000. At 1/4 and 3/4 that makes 25,000 and 75,000, or 12,500 and 37,500.
TEST(ExpenseSplitTest, CorporationSplitsThePeriodAmountAndAnIndividualItsExpense) {
    for (int32_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        Year2024 y(kind);
        SISANDATA d = y.Asset();
        d.JigyouSenyouWariaiBunsi = "1";
        d.JigyouSenyouWariaiBunbo = "2";
        d.HanbaikanrihiBunsi = "1";
        d.HanbaikanrihiBunbo = "4";
        d.SeizougenkaBunsi = "3";
        d.SeizougenkaBunbo = "4";
        y.calc.CalcAll(&d);
        const double amount = kind == 1 ? 100000 : 50000;
        EXPECT_EQ(kind == 1 ? d.ToukiShoukyakugaku : d.KeihiSannyuugaku, amount);
        EXPECT_EQ(d.HanbaikanrihiKeisan, amount / 4);
        EXPECT_EQ(d.SeizouhiKeisan, amount * 3 / 4);
        // A share whose fraction was left blank receives nothing.
        EXPECT_EQ(d.EigyougaihiyouKeisan, 0);
    }
    CSisanCalc calc;
    try {
        // A null asset is reported by an exception, even on a calculator that was never set up.
        calc.CalcKeihiAnbun(nullptr);
        ADD_FAILURE() << "no failure";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "SISANDATA POINTER NULL");
    }
}

}  // namespace
