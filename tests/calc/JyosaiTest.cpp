#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "calc/SisanCalc.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::W;

double Total(const GETUGAKUDATA& g) { return std::accumulate(g.Getugaku, g.Getugaku + 12, 0.0); }

// An asset with a retirement obligation of 1,000,000 discounted at 2% over
// the part's life (the asset's own unless given), rounding toward zero.
SISANDATA WithObligation(SISANDATA d, int32_t booked, int32_t life = 0) {
    d.JyokyosaimuKeijyouFlag = 1;
    d.JyokyosaimuKeijyouNengappi = W(booked);
    if (life != 0) {
        d.JyokyosaimuTaiyouNennsuuInputKubun = 1;
        d.JyokyosaimuTaiyouNennsuu = life;
    }
    d.JyokyosaimuMitumorigaku = 1000000;
    d.JyokyosaimuWaribikiritu = 20000;
    d.JyokyosaimuHasuuRisoku = 1;
    d.JyokyosaimuHasuu2Genzaikati = 1;
    return d;
}

class JyosaiTest : public testing::Test {
protected:
    void SetUp() override { env.Setup(calc); }
    CalcEnv env;
    CSisanCalc calc;
};

TEST_F(JyosaiTest, PresentValueDiscountsYearsThenMonths) {
    struct {
        const char* name;
        int32_t method, life, fromRounded;
        double mitumori;
        int32_t rate;
        double expected;
    } cases[] = {
        {"three years, each from the rounded value", 2, 3, 1, 1000000, 20000, 942321},
        {"three years, exact", 2, 3, 0, 1000000, 20000, 942322},
        {"30 months: two years and 6 months, rounded", 5, 30, 1, 1000000, 20000, 951651},
        {"30 months exact", 5, 30, 0, 1000000, 20000, 951652},
        {"6 months alone", 5, 6, 0, 1000000, 20000, 990099},
        {"no rate", 2, 3, 0, 1000000, 0, 0},
        {"no estimate", 2, 3, 0, 0, 20000, 0},
        {"no life", 2, 0, 0, 1000000, 20000, 0},
        {"negative life", 2, -3, 0, 1000000, 20000, 0},
        {"101 years: past the rate tables", 2, 101, 0, 1000000, 20000, 0},
        {"2,147,483,647 years", 2, 2147483647, 1, 1000000, 20000, 0},
        {"1,201 months", 5, 1201, 0, 1000000, 20000, 0},
        {"a zero divisor: -100% over a year", 2, 2, 0, 1000000, -1000000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SISANDATA d = WithObligation(env.Asset(c.method, 10, 1000000, 20240401), 20240401, c.life);
        d.JyokyosaimuTaiyouNennsuu = c.life;
        d.JyokyosaimuHasuu1Genzaikati = c.fromRounded;
        d.JyokyosaimuMitumorigaku = c.mitumori;
        d.JyokyosaimuWaribikiritu = c.rate;
        calc.CalcJyosaiKingakuGenzaikati(d);
        EXPECT_EQ(d.JyokyosaimuKingakuGenzaikati, c.expected);
    }
}

// The discounting as the rule states it: one step a year, then one of the
// remaining months, each value rounded; a year discounts the rounded value
// of the year before or its exact value.
double StepByStep(double amount, int64_t rate, int32_t years, int32_t months, bool fromRounded, int32_t mode) {
    CCalcNumber v(amount);
    double rounded = 0;
    auto step = [&](int64_t m) {
        v = v * 12000000 / (12000000 + m * rate);
        rounded = RoundAmount(v, mode);
        if (fromRounded) v = CCalcNumber(rounded);
    };
    for (int32_t y = 0; y < years; ++y) step(12);
    if (months != 0) step(months);
    return rounded;
}

TEST_F(JyosaiTest, PresentValueIsTheStepByStepDiscountingForEveryLifeInTheTables) {
    std::vector<std::pair<int32_t, int32_t>> lives;  // method, life
    for (int32_t years = 1; years <= 100; ++years) lives.emplace_back(2, years);
    for (int32_t months : {1, 11, 12, 13, 30, 599, 600, 601, 1199, 1200}) lives.emplace_back(5, months);
    for (const auto& [method, life] : lives)
        for (const double amount : {1000000.0, 987654321.0})
            for (const int64_t rate : {1, 20000, 123457, 1000000, -5000})
                for (const int32_t hasuu : {1, 2, 3})
                    for (const int32_t fromRounded : {0, 1}) {
                        SISANDATA d = WithObligation(env.Asset(method, 10, 1000000, 20240401), 20240401, life);
                        d.JyokyosaimuMitumorigaku = amount;
                        d.JyokyosaimuWaribikiritu = static_cast<int32_t>(rate);
                        d.JyokyosaimuHasuu2Genzaikati = hasuu;
                        d.JyokyosaimuHasuu1Genzaikati = fromRounded;
                        calc.CalcJyosaiKingakuGenzaikati(d);
                        const int32_t years = method == 5 ? life / 12 : life, months = method == 5 ? life % 12 : 0;
                        ASSERT_EQ(d.JyokyosaimuKingakuGenzaikati, StepByStep(amount, rate, years, months,
                                                                              fromRounded == 1,
                                                                              calc.ChangeBcdMode(hasuu)))
                            << "method " << method << " life " << life << " amount " << amount << " rate " << rate
                            << " rounding " << hasuu << " from rounded " << fromRounded;
                    }
}

// Straight line, life 10, the obligation booked with the asset in the
// period: present value 1,000,000 / 1.02^10 = 820,348.3 → 820,348.
TEST_F(JyosaiTest, BookedInThePeriod) {
    SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20240401), 20240401);
    d.HanbaikanrihiBunsi = "1";
    d.HanbaikanrihiBunbo = "2";
    d.SeizougenkaBunsi = "1";
    d.SeizougenkaBunbo = "2";
    d.EigyougaihiyouBunsi = "0";
    d.EigyougaihiyouBunbo = "1";
    calc.CalcAll(&d);
    EXPECT_EQ(d.JyokyosaimuTaiyouNennsuu, 10);  // the asset's life
    EXPECT_EQ(d.JyokyosaimuKingakuGenzaikati, 820348);
    EXPECT_EQ(d.JyokyosaimuRisokuHiyou, 16406);  // 2% of the present value for 12 months
    EXPECT_EQ(d.JyokyosaimuKimatuSaimugaku, 836754);
    EXPECT_EQ(d.JyokyosaimuSyutokukakaku, 820348);
    EXPECT_EQ(d.JyokyosaimuSyutokukakaku2, 820348);
    EXPECT_EQ(d.JyokyosaimuShoukyakuritu, 100);
    EXPECT_EQ(d.JyokyosaimuShoukyakuTukisuu, 12);
    EXPECT_EQ(d.JyokyosaimuKeisanKisogaku, 820348);
    EXPECT_EQ(d.JyokyosaimuSansyutuShoukyakugaku, 82034);
    EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 82034);
    EXPECT_EQ(d.JyokyosaimuKimatuChoubokakaku, 738314);
    EXPECT_EQ(d.JyokyosaimuToukiZoukaGaku, 820348);
    EXPECT_EQ(d.JyokyosaimuToukiGenshouGaku, 0);
    EXPECT_EQ(d.JyokyosaimuShoukyakuRuikeiGaku, 82034);
    EXPECT_EQ(d.JyokyosaimuHanbaikanrihiBunsi, "1");
    EXPECT_EQ(d.JyokyosaimuHanbaikanrihiKeisan, 41017);
    EXPECT_EQ(d.JyokyosaimuSeizouhiKeisan, 41017);
    EXPECT_EQ(d.JyokyosaimuEigyougaihiyouKeisan, 0);
    // The part's own months: 82,034 over 12, the fractions placed monthly.
    const GETUGAKUDATA& g = d.JyosaiGetugakuData;
    EXPECT_EQ(g.Getugaku[0], 6836);
    EXPECT_EQ(Total(g) + g.Sagaku, 82034);
    EXPECT_EQ(g.Goukei, 82034);
    // The asset's own figures are untouched by the part.
    EXPECT_EQ(d.ToukiShoukyakugaku, 500000);
}

TEST_F(JyosaiTest, BookedInMonthSevenSpreadsOverItsSixMonths) {
    SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20240401), 20241001);
    calc.CalcAll(&d);
    EXPECT_EQ(d.JyokyosaimuShoukyakuTukisuu, 6);
    EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 41017);
    EXPECT_EQ(d.JyokyosaimuRisokuHiyou, 8203);  // 6 months of interest
    const GETUGAKUDATA& g = d.JyosaiGetugakuData;
    for (int m = 0; m < 6; ++m) EXPECT_EQ(g.Getugaku[m], 0) << m;
    EXPECT_EQ(Total(g) + g.Sagaku, 41017);
}

// Booked in an earlier period: interest on the opening balance, the opening
// value of the part as its base, no increase; interest never lifts the
// balance above the estimate.
TEST_F(JyosaiTest, BookedBeforeThePeriod) {
    struct {
        double kisyuSaimu, interest;
    } cases[] = {{900000, 18000}, {990000, 10000}, {1000000, 0}, {1010000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kisyuSaimu);
        SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20200401, 0, 3000000), 20200401);
        d.JyokyosaimuKingakuInputKubun = 1;
        d.JyokyosaimuKingakuInput = 820348;
        d.JyokyosaimuKisyuSaimugaku = c.kisyuSaimu;
        d.JyokyosaimuKisyuchoubokakaku = 492209;
        calc.CalcAll(&d);
        EXPECT_EQ(d.JyokyosaimuRisokuHiyou, c.interest);
        EXPECT_EQ(d.JyokyosaimuKimatuSaimugaku, c.kisyuSaimu + c.interest);
        EXPECT_EQ(d.JyokyosaimuToukiZoukaGaku, 0);
        EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 82034);  // the straight line on the acquisition cost
        EXPECT_EQ(d.JyokyosaimuKimatuChoubokakaku, 492209 - 82034);
    }
}

TEST_F(JyosaiTest, BookedAfterTheCalculationDateTakesNothing) {
    CSisanCalc early;
    env.Setup(early, 20240930);
    SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20240401), 20241001);
    d.JyosaiGetugakuData.Edit().Getugaku[3] = 99;
    early.CalcAll(&d);
    EXPECT_EQ(early.DataKubunJyosai(&d), 0);
    EXPECT_EQ(d.JyokyosaimuShoukyakuTukisuu, 0);
    EXPECT_EQ(d.JyokyosaimuSansyutuShoukyakugaku, 0);
    EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 0);
    EXPECT_EQ(d.JyosaiGetugakuData.Get().Getugaku[3], 0);
    EXPECT_EQ(d.ShoukyakuTukisuu, 6);  // the asset's months stand
}

TEST_F(JyosaiTest, WithoutTheFlagOnlyTheMonthsAreCleared) {
    SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20240401), 20240401);
    calc.CalcAll(&d);
    d.JyokyosaimuKeijyouFlag = 0;
    calc.CalcAll(&d);
    EXPECT_EQ(Total(d.JyosaiGetugakuData), 0);
    EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 82034);
}

// Disposed of at the end of month 6 with method 2: the settlement difference
// (negative when the cost paid exceeds the balance) and the decrease net of
// the period's depreciation.
TEST_F(JyosaiTest, DisposalInThePeriod) {
    SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20200401, 0, 3000000), 20200401);
    d.JyokyosaimuKingakuInputKubun = 1;
    d.JyokyosaimuKingakuInput = 820348;
    d.JyokyosaimuKisyuSaimugaku = 900000;
    d.JyokyosaimuKisyuchoubokakaku = 492209;
    d.JyokyosaimuRikouhiyou = 950000;
    d.JyokyakuKubun = 1;
    d.JyokyakuNengappi = W(20240930);
    d.JyokyakuKeisanhouhou = 2;
    calc.CalcAll(&d);
    EXPECT_EQ(calc.DataKubunJyosai(&d), 20012);
    EXPECT_EQ(d.JyokyosaimuRisokuHiyou, 9000);
    EXPECT_EQ(d.JyokyosaimuRikousagaku, 909000 - 950000);
    EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 41017);
    EXPECT_EQ(d.JyokyosaimuToukiGenshouGaku, 492209 - 41017);
    EXPECT_EQ(d.JyokyosaimuKimatuChoubokakaku, 0);
    EXPECT_EQ(d.JyokyosaimuShoukyakuRuikeiGaku, 820348 - 492209 + 41017);
}

// 200% declining balance (life 10): once the yearly amount falls below the
// guarantee the revised cost takes the revised rate 0.250; a life of 2 has
// no guarantee and keeps the table rate.
TEST_F(JyosaiTest, DecliningBalanceGuaranteeAndRevisedRate) {
    SISANDATA d = WithObligation(env.Asset(1, 10, 5000000, 20180401, 0, 1000000), 20180401);
    d.JyokyosaimuSyutokukakakuInputKubun = 1;
    d.JyokyosaimuSyutokukakakuInput = 1000000;
    d.JyokyosaimuKisyuchoubokakaku = 262144;
    calc.CalcAll(&d);
    EXPECT_EQ(d.JyokyosaimuHoshougaku, 65520);
    EXPECT_EQ(d.JyokyosaimuKeisan2, 52428);   // pre-adjustment amount
    EXPECT_EQ(d.JyokyosaimuKeisan1, 262144);  // revised acquisition cost
    EXPECT_EQ(d.JyokyosaimuShoukyakuritu, 250);
    EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 65536);

    SISANDATA two = WithObligation(env.Asset(1, 2, 5000000, 20240401), 20240401);
    calc.CalcAll(&two);
    EXPECT_EQ(two.JyokyosaimuHoshougaku, 0);
    EXPECT_EQ(two.JyokyosaimuShoukyakuritu, 1000);
}

// The revised cost of a part booked in its first year: one year at the
// period's months, then full years until the yearly amount falls below the
// guarantee (the asset's own worked example gives 262,144).
TEST_F(JyosaiTest, RevisedCostSimulatedFromTheBooking) {
    SISANDATA d = WithObligation(env.Asset(1, 10, 5000000, 20240401), 20240401);
    d.JyokyosaimuSyutokukakakuInputKubun = 1;
    d.JyokyosaimuSyutokukakakuInput = 1000000;
    calc.CalcAll(&d);
    EXPECT_EQ(d.JyokyosaimuKeisan1, 262144);
    EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 200000);
}

// An entered depreciation of the part holds only at the closing date of the
// closing kind; on another interim calculation date the computed amount
// stands in and the entry stays.
TEST_F(JyosaiTest, EnteredDepreciationAtTheInterimDate) {
    env.SetYear(20240401, 20250331, 0, 20240930);
    for (int32_t keisan : {20240831, 20240930}) {
        SCOPED_TRACE(keisan);
        CSisanCalc interim;
        env.Setup(interim, keisan, 2, 1);
        SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20240401), 20240401);
        d.JyokyosaimuToukishoukyakugakuInputKubun = 1;
        d.JyokyosaimuToukishoukyakugakuInput = 30000;
        interim.CalcAll(&d);
        EXPECT_EQ(d.JyokyosaimuToukishoukyakugakuInputKubun, 1);
        if (keisan == 20240930)
            EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 30000);
        else
            // Half the yearly rate (50) over 5 of the 6 interim months.
            EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 34181);
    }
}

TEST_F(JyosaiTest, AnEnteredDepreciationNeverTakesThePartBelowZero) {
    SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20240401), 20240401);
    d.JyokyosaimuToukishoukyakugakuInputKubun = 1;
    d.JyokyosaimuToukishoukyakugakuInput = 900000;
    calc.CalcAll(&d);
    EXPECT_EQ(d.JyokyosaimuToukiShoukyakugaku, 820348);
    EXPECT_EQ(d.JyokyosaimuKimatuChoubokakaku, 0);
}

TEST_F(JyosaiTest, ZeroDivisorsGiveNothing) {
    // An interim closing without interim months has no rate months.
    env.SetYear(20240401, 20250331);
    CSisanCalc interim;
    env.Setup(interim, 20240930, 2, 1);
    SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20240401), 20240401);
    interim.CalcAll(&d);
    EXPECT_EQ(d.JyokyosaimuSansyutuShoukyakugaku, 0);
    // A lease-period part without a life.
    SISANDATA lease = WithObligation(env.Asset(5, 60, 600000, 20240401), 20240401, 0);
    lease.JyokyosaimuTaiyouNennsuuInputKubun = 1;
    lease.JyokyosaimuSyutokukakakuInputKubun = 1;
    lease.JyokyosaimuSyutokukakakuInput = 100000;
    calc.CalcAll(&lease);
    EXPECT_EQ(lease.JyokyosaimuKingakuGenzaikati, 0);
    EXPECT_EQ(lease.JyokyosaimuSansyutuShoukyakugaku, 0);
    // A negative life of the part reads no rate table.
    for (int32_t method : {1, 2}) {
        SISANDATA negative = WithObligation(env.Asset(method, 10, 5000000, 20240401), 20240401, -3);
        calc.CalcAll(&negative);
        EXPECT_EQ(negative.JyokyosaimuShoukyakuritu, 0);
        EXPECT_EQ(negative.JyokyosaimuHoshougaku, 0);
        EXPECT_EQ(negative.JyokyosaimuSansyutuShoukyakugaku, 0);
    }
}

TEST_F(JyosaiTest, ACaseOutsideThePartIsRefused) {
    SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20240401), 20240401);
    d.SisanSyuruiData = &env.intangible;  // intangible straight line: case 5
    try {
        calc.CalcAll(&d);
        FAIL() << "no failure";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "データ分類の取得に失敗しました。");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "CalcJyosaiSyutokukakaku()");
    }
}

}  // namespace

namespace {

TEST_F(JyosaiTest, TheInterestReportSpreadsTheInterest) {
    env.profile->GetugakuInfo.JyokyoSaimuKubun = 4;
    SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20240401), 20240401);
    calc.CalcAll(&d);
    const GETUGAKUDATA& g = d.JyosaiGetugakuData;
    EXPECT_EQ(g.Goukei, 16406);
    EXPECT_EQ(Total(g) + g.Sagaku, 16406);
    EXPECT_EQ(g.Getugaku[0], 1367);
}

// The part's depreciation entered (60,000 for the year) makes its months
// follow the asset's disposal state: the part of a straight-line asset of
// 2020, 1,200,000 booked then at 10% a year (10,000 a month), 720,000 at the
// start of the year 2024/04/01 - 2025/03/31 (interim date 2024/09/30), months
// placed every month. An entry is prorated to the months in use by the
// calculation date against those of the state's span. Expected months:
// - disposed after the date: the year's 60,000 at 5,000 a month, recounted
//   to the date (method 1 to the year end: 6 of 12 months, 30,000; method 2
//   to the disposal: 6 of 9 months, 40,000 at 6,666 with the fractions of
//   the cumulative amounts placed);
// - disposed by the date: method 1 books nothing in the year and reverses
//   the months before the disposal month; method 2 spreads the entry over
//   the months to the disposal (9 months: 6,666 and fractions);
// - interim: the entry is the interim period's (6 months, 10,000 a month);
//   not disposed, the ordinary months of the entry;
// - a report from July: the months from there, the rest of the entry in
//   the difference;
// - depreciation booked in idle months: the total spread evenly over the
//   months, rounded down, the rest in the difference;
// - booked in June 2024: the months from the booking (7 to the disposal);
// - retired in place: the part knows no retirement in place, so its months
//   have no end; the entry (prorated 12/9 to 80,000 by the retirement's
//   span) stays in the difference.
TEST_F(JyosaiTest, EnteredDepreciationFollowsTheDisposalState) {
    struct {
        const char* name;
        int32_t kessann, keisan, booked, jyokyaku, method, yuushi, idle, reportStart;
        std::vector<double> months;
        double goukei, sagaku;
    } cases[] = {
        {"1: method 1, disposal after the date", 1, 20240930, 20200401, 20241215, 1, 0, 0, 0,
         {5000, 5000, 5000, 5000, 5000, 5000, 0, 0, 0, 0, 0, 0}, 30000, 0},
        {"3: method 1, disposed by the date", 1, 20250331, 20200401, 20241215, 1, 0, 0, 0,
         {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, -40000, 0, 0, 0}, 0, 0},
        {"5: method 2, disposal after the date", 1, 20240930, 20200401, 20241215, 2, 0, 0, 0,
         {6666, 6667, 6667, 6666, 6667, 6667, 0, 0, 0, 0, 0, 0}, 40000, 0},
        {"7: method 2, disposed by the date", 1, 20250331, 20200401, 20241215, 2, 0, 0, 0,
         {6666, 6667, 6667, 6666, 6667, 6667, 6666, 6667, 6667, 0, 0, 0}, 60000, 0},
        {"2: interim, method 1, disposal after the date", 2, 20240831, 20200401, 20240915, 1, 0, 0, 0,
         {10000, 10000, 10000, 10000, 10000, 0, 0, 0, 0, 0, 0, 0}, 50000, 0},
        {"4: interim, method 1, disposed by the date", 2, 20240930, 20200401, 20240815, 1, 0, 0, 0,
         {10000, 10000, 10000, 10000, -40000, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {"6: interim, method 2, disposal after the date", 2, 20240831, 20200401, 20240915, 2, 0, 0, 0,
         {10000, 10000, 10000, 10000, 10000, 0, 0, 0, 0, 0, 0, 0}, 50000, 0},
        {"8: interim, method 2, disposed by the date", 2, 20240930, 20200401, 20240815, 2, 0, 0, 0,
         {12000, 12000, 12000, 12000, 12000, 0, 0, 0, 0, 0, 0, 0}, 60000, 0},
        {"10: interim, not disposed", 2, 20240930, 20200401, 0, 0, 0, 0, 0,
         {10000, 10000, 10000, 10000, 10000, 10000, 0, 0, 0, 0, 0, 0}, 60000, 0},
        {"7, a report from July", 1, 20250331, 20200401, 20241215, 2, 0, 0, 20240701,
         {0, 0, 0, 6666, 6667, 6667, 6666, 6667, 6667, 0, 0, 0}, 60000, 20000},
        {"5, depreciation booked in idle months", 1, 20240930, 20200401, 20241215, 2, 0, 1, 0,
         {6666, 6666, 6666, 6666, 6666, 6666, 0, 0, 0, 0, 0, 0}, 40000, 4},
        {"7, booked in the year", 1, 20250331, 20240601, 20241215, 2, 0, 0, 0,
         {0, 0, 8571, 8571, 8572, 8571, 8572, 8571, 8572, 0, 0, 0}, 60000, 0},
        {"7: retired in place by the date", 1, 20250331, 20200401, 0, 0, 20241215, 0, 0,
         std::vector<double>(12, 0), 80000, 80000},
    };
    env.SetYear(20240401, 20250331, 0, 20240930);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.profile->GetugakuInfo.KeisanSiteibiFrom = W(c.reportStart != 0 ? c.reportStart : 20240401);
        CSisanCalc at;
        env.Setup(at, c.keisan, c.kessann);
        SISANDATA d = WithObligation(env.Asset(2, 10, 5000000, 20200401, 0, 3000000), c.booked);
        d.JyokyosaimuSyutokukakakuInputKubun = 1;
        d.JyokyosaimuSyutokukakakuInput = 1200000;
        d.JyokyosaimuKisyuchoubokakaku = 720000;
        d.JyokyosaimuKisyuSaimugaku = 900000;
        d.JyokyosaimuToukishoukyakugakuInputKubun = 1;
        d.JyokyosaimuToukishoukyakugakuInput = 60000;
        d.YuukyuuToukiShoukyakuGakuKeijyou = static_cast<uint8_t>(c.idle);
        if (c.jyokyaku != 0) calctest::Dispose(d, c.jyokyaku, c.method);
        if (c.yuushi != 0) {
            d.YuushiUmn = 1;
            d.YuushiJyokyaku = W(c.yuushi);
            d.YuushiKeisanhouhou = 2;
        }
        at.CalcAll(&d);
        const GETUGAKUDATA& g = d.JyosaiGetugakuData;
        EXPECT_EQ(std::vector<double>(g.Getugaku, g.Getugaku + 12), c.months);
        EXPECT_EQ(g.Goukei, c.goukei);
        EXPECT_EQ(g.Sagaku, c.sagaku);
    }
}

}  // namespace
