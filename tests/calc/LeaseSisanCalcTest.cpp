/*
 * Checks lease accounting at three levels: free functions that discount payments and search for
 * the rate behind a value, a calculator that fills one lease record for a business year, and a
 * ledger pass that calculates its rows. The calculator tests start from one sound lease, alter a
 * few fields, run it and read the results out of the same record, because CalcAll writes into what
 * it is given. A calculator needs its context and its business year before it will work. Rates are
 * whole numbers in millionths a year, so 120000 is 12%.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "calc/LeaseSisanCalc.h"
#include "dataset/QVCodeMaster.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::W;

// ---- The lease math --------------------------------------------------------

// Four payments of 1,000 a month in arrears at 12% a year: each discounted by
// 1.01 per month.
TEST(LeaseMathTest, PresentValueOfFourMonthlyPayments) {
    // The closed form, about 990.10 + 980.30 + 970.59 + 960.98, is worked out without the function
    // under test, so the two can only agree if the discounting itself is right.
    const double exact = 1000 / 1.01 + 1000 / std::pow(1.01, 2) + 1000 / std::pow(1.01, 3) + 1000 / std::pow(1.01, 4);
    // The arguments run: payment, guarantee, number of payments, months between them, yearly rate,
    // whether paid in advance, then two that govern rounding. With 2 and 256 here the result keeps
    // its fraction, which later tests rely on when they need an unrounded value.
    const LEASEGENZAIKATI unrounded = CalcLeaseGenzaikati(1000, 0, 4, 1, 120000, false, 2, 256);
    EXPECT_EQ(std::floor(unrounded.Genzaikati * 10000), 39019655);  // 3,901.9655...
    EXPECT_NEAR(unrounded.Genzaikati, exact, 1e-9);
    // Rounded each step from the rounded value before: 990, 980, 970, 960.
    EXPECT_EQ(CalcLeaseGenzaikati(1000, 0, 4, 1, 120000, false, 0, 256).Genzaikati, 3900);
    // Rounded once, the total.
    EXPECT_EQ(CalcLeaseGenzaikati(1000, 0, 4, 1, 120000, false, 1, 512).Genzaikati, 3902);
    // In advance the first payment is not discounted: 1,000 + 990 + 980 + 970.
    EXPECT_EQ(CalcLeaseGenzaikati(1000, 0, 4, 1, 120000, true, 0, 256).Genzaikati, 3940);
    // The guarantee is discounted over all four intervals: 500 / 1.01^4.
    const LEASEGENZAIKATI guarantee = CalcLeaseGenzaikati(0, 500, 4, 1, 120000, false, 2, 256);
    // The guarantee comes back in a field of its own, ZankaGenzaikati. A payment of 0 leaves it as
    // the only amount discounted here.
    EXPECT_NEAR(guarantee.ZankaGenzaikati, 500 / std::pow(1.01, 4), 1e-9);
    // In advance with one payment the guarantee is still discounted and kept.
    EXPECT_EQ(CalcLeaseGenzaikati(1000, 505, 1, 1, 120000, true, 0, 256).ZankaGenzaikati, 500);
    // No payments is a valid input and gives 0, not a failure.
    EXPECT_EQ(CalcLeaseGenzaikati(1000, 0, 0, 1, 120000, false, 0, 256).Genzaikati, 0);
}

// The rate the bisection finds, fed back, gives the present value it started
// from (to the yen, the rate being rounded up in the last place).
TEST(LeaseMathTest, TheRateFoundGivesThePresentValueBack) {
    // The cases vary what the search depends on: intervals of 1, 3, 6 and 12 months, from 4 to 120
    // payments, with and without a guarantee, in advance and in arrears, and rates from 0.75% to
    // 15%.
    struct {
        int32_t count, months, rate;
        double payment, guarantee;
        bool inAdvance;
    } cases[] = {
        {4, 1, 120000, 1000, 0, false},       {60, 1, 35000, 50000, 0, false},   {20, 3, 50000, 300000, 100000, true},
        {5, 12, 80000, 1200000, 0, false},    {36, 1, 18000, 10000, 5000, true}, {120, 1, 7500, 123456, 0, false},
        {8, 6, 150000, 250000, 50000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        // The value must stay unrounded here. A value rounded to the yen would move the rate that
        // fits it, and the check within one millionth below could no longer hold.
        const double value =
            CalcLeaseGenzaikati(c.payment, c.guarantee, c.count, c.months, c.rate, c.inAdvance, 2, 256).Genzaikati;
        // The search knows nothing of months: it gets the number of intervals and returns a rate
        // per interval as a fraction. Making a yearly rate of it is left to LeaseNenrisiritu.
        const LEASERATESEARCH search = SearchLeaseRate(value, c.payment, c.guarantee, c.count, c.inAdvance);
        ASSERT_TRUE(search.Converged);
        EXPECT_LE(search.Trials, LEASERATESEARCH::kMaxTrials);
        const int32_t found = LeaseNenrisiritu(search.Rate, c.months);
        // Rounding up in the last place can put the found rate one millionth above the rate
        // started from, so exact equality would be too strict.
        EXPECT_NEAR(found, c.rate, 1);
        const double back =
            CalcLeaseGenzaikati(c.payment, c.guarantee, c.count, c.months, found, c.inAdvance, 2, 256).Genzaikati;
        // That one millionth still shifts the present value slightly, most where there are many or
        // large payments, but it has to stay under one yen.
        EXPECT_LT(std::fabs(back - value), 1);
    }
}

// Failure is reported through Converged, after all the permitted trials are used up. Rate means
// nothing until Converged has been checked. Four payments of 1,000 bring in 4,000 at most, so no
// rate of zero or more can give 5,000.
TEST(LeaseMathTest, TheSearchEndsAndSaysWhenItFails) {
    // More than the payments can pay off (a negative rate), and so little
    // that the rate would be above 100% an interval.
    for (double value : {5000.0, 1.0}) {
        const LEASERATESEARCH search = SearchLeaseRate(value, 1000, 0, 4, false);
        EXPECT_FALSE(search.Converged);
        EXPECT_EQ(search.Trials, LEASERATESEARCH::kMaxTrials);
    }
    // An interval of zero months gives a rate of 0 in place of a division by zero.
    EXPECT_EQ(LeaseNenrisiritu(0.01, 0), 0);
    // The yearly rate is simple, not compounded: 0.01 a month times 12 is 0.12, or 120,000
    // millionths. Compounding would give about 126,825.
    EXPECT_EQ(LeaseNenrisiritu(0.01, 1), 120000);
    // 0.0100000001 times 12 is 120,000.0012 millionths. Any fraction at all lifts the result to
    // the next whole number.
    EXPECT_EQ(LeaseNenrisiritu(0.0100000001, 1), 120001);  // rounded away from zero
}

// ---- The calculator --------------------------------------------------------

// A year of twelve monthly rows from April 2024 and a lease of kind 1 with
// four monthly payments of 1,000 (tax 100) in arrears from May, at 12%.
class LeaseCalcTest : public testing::Test {
protected:
    // Runs afresh before each test, so a test may alter the lease or the profile without affecting
    // the next one.
    void SetUp() override {
        env.profile->HasuuLease = 1;
        // Each fiscal month is headed by the month it starts in.
        for (NENDOTUKIDATA& row : env.profile->NendoTuki) row.HyoudaiMonth = row.NendoFrom.Month;
        // The ledger date is the last day of the year, so unless a test moves it the ledger
        // figures cover all twelve months.
        env.profile->LeaseBukkenDaichoInfo.KeisanSiteibi = W(20250331);
        lease.LeaseSisanKubun = 1;
        lease.ShiharaiKankaku = 1;
        lease.ShiharaiKaisuu = 4;
        // 2 is payment in arrears. The in-advance test sets 1, which leaves the first payment
        // undiscounted.
        lease.ShiharaiKubun = 2;
        lease.KeiyakuKaisibi = W(20240401);
        lease.KeiyakuSyuuryoubi = W(20250331);
        lease.ShiharaiKaisibi = W(20240531);
        lease.ShouhizeiKoujyo = 1;
        // 1 charges interest on the principal still owed; 2, used by the straight-line test,
        // spreads it evenly over the payments.
        lease.RisokuKubun = 1;
        lease.ShiharaiLease = 1000;
        lease.ShouhizeiShiharaiLease = 100;
        lease.Waribikiritu = 120000;
        // With this setting the calculator's present value is 3,900, the figure obtained by
        // rounding at each step, and not the 3,902 obtained by rounding the total once.
        lease.LeaseHasuu2Genzaikati = 1;
    }
    // Both calls have to come before CalcAll or ErrorCheck, which throw while the business year
    // has not been set. Tests that also call the calculator directly use this and keep the object;
    // the others go through Calc.
    void Setup(CLeaseSisanCalc& calc) {
        calc.SetData(env.context);
        const KANYOSAKIDATA& p = *env.profile;
        calc.SetJigyounendoData(p.JigyonendoFrom, p.JigyonendoTo, p.SeturituYMD, p.CyuukannYMD);
    }
    // Makes a new calculator for each run, so nothing held in a calculator carries over between
    // runs. What does carry over is the record: d holds both the input and the results.
    void Calc(LEASESISANDATA& d) {
        CLeaseSisanCalc calc;
        Setup(calc);
        calc.CalcAll(&d);
    }
    // Payment numbers by month, April first. A month without a payment shows as 0.
    static std::vector<int32_t> Numbers(const LEASESISANDATA& d) {
        std::vector<int32_t> n;
        for (const LEASEGETUJIDATA& g : d.Getuji) n.push_back(g.ShiharaiNo);
        return n;
    }
    CalcEnv env;
    LEASESISANDATA lease;
};

// Follows one lease through the whole calculation: present value, recorded value, yearly rate,
// opening balances, the twelve months, totals for the year, closing balances and ledger figures.
// Each stage builds on the one before, so an early mismatch usually explains the later ones.
TEST_F(LeaseCalcTest, TheYearOfAnInterestLease) {
    Calc(lease);
    EXPECT_EQ(lease.ShiharaiKaisibi.YMD, 20240531);
    EXPECT_EQ(lease.Genzaikati, 3900);
    EXPECT_EQ(lease.KeijyoukagakuKeisan, 3900);
    // 3,900 repaid by four payments of 1,000: a little above 1% a month.
    EXPECT_GT(lease.NenrisirituKeisan, 120000);
    // The exact present value at 12% is about 3,901.97. Recording 3,900 means the same payments
    // repay slightly less, which takes a rate of about 12.25%.
    EXPECT_LT(lease.NenrisirituKeisan, 123000);
    EXPECT_EQ(lease.ShiharaiLeaseSougakuKeisan, 4000);
    // 0 because no payment falls before the year. The opening figures are then derived from the
    // terms: 3,900 of principal, 4,000 - 3,900 = 100 of interest and 4 x 100 = 400 of tax debt.
    EXPECT_EQ(lease.KisyuZandakaFlag, 0);
    EXPECT_EQ(lease.KisyuGanponSoutougakuKeisan, 3900);
    EXPECT_EQ(lease.KisyuRisokuSoutougakuKeisan, 100);
    EXPECT_EQ(lease.KisyuShouhizeiSaimuKeisan, 400);
    EXPECT_EQ(Numbers(lease), (std::vector<int32_t>{0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lease.Getuji[1].GetujiNengappi.YMD, 20240501);
    // Interest on the principal owed, toward zero; the last payment takes
    // the interest left.
    const LEASEGETUJIDATA& first = lease.Getuji[1];
    // About 0.12245 x 3,900 / 12 = 39.8, cut to 39, which leaves 961 of the first payment as
    // principal.
    EXPECT_EQ(first.RisokuSoutougaku, std::floor(lease.NenrisirituKeisan * 3900.0 / 1000000 / 12));
    EXPECT_EQ(first.GanponSoutougakuKeisan, 1000 - first.RisokuSoutougaku);
    EXPECT_EQ(first.ShouhizeiSaimuKeisan, 100);
    EXPECT_EQ(
        lease.Getuji[4].RisokuSoutougaku,
        100 - lease.Getuji[1].RisokuSoutougaku - lease.Getuji[2].RisokuSoutougaku - lease.Getuji[3].RisokuSoutougaku);
    EXPECT_EQ(lease.KikanShiharaiKaisuu, 4);
    EXPECT_EQ(lease.KikanShiharaiLease, 4000);
    EXPECT_EQ(lease.KikanGanponSoutougaku, 3900);
    EXPECT_EQ(lease.KikanRisokuSoutougaku, 100);
    EXPECT_EQ(lease.KimatuShiharaiKaisuu, 4);
    EXPECT_EQ(lease.KimatuShiharaiLeaseZandaka, 0);
    // Principal and interest reach exactly zero because the last payment absorbs the fractions cut
    // from the earlier ones. Working out its interest by the monthly formula could leave a
    // remainder at the close.
    EXPECT_EQ(lease.KimatuGanponSoutougaku, 0);
    EXPECT_EQ(lease.KimatuRisokuSoutougaku, 0);
    EXPECT_EQ(lease.KimatuShouhizeiSaimu, 0);
    EXPECT_EQ(lease.DaichouShiharaiKaisuu, 4);
    EXPECT_EQ(lease.DaichouItinenInaiShiharaiLease, 0);
}

// The ledger figures stop at a date of their own, which may fall inside the year. Up to 30 June
// the May and June payments count, so 2 are made and 2,000 of the 4,000 is left.
TEST_F(LeaseCalcTest, TheLedgerCountsTheMonthsUpToItsDate) {
    env.profile->LeaseBukkenDaichoInfo.KeisanSiteibi = W(20240630);
    Calc(lease);
    EXPECT_EQ(lease.DaichouShiharaiKaisuu, 2);
    EXPECT_EQ(lease.DaichouShiharaiLease, 2000);
    EXPECT_EQ(lease.DaichouShiharaiLeaseZandaka, 2000);
    EXPECT_EQ(lease.DaichouShouhizeiShiharaiLeaseZandaka, 200);
    EXPECT_EQ(lease.DaichouShouhizeiSaimuZandaka, 200);
    EXPECT_EQ(lease.DaichouItinenInaiShiharaiLease, 2000);  // a year's 12,000, at most what is left
    EXPECT_EQ(lease.DaichouItinenInaiShouhizeiShiharaiLease, 200);
    EXPECT_EQ(lease.DaichouGanponZandaka, 3900 - lease.DaichouGanponSoutougaku);
    // A ledger date before the year: nothing counted, the opening balances.
    env.profile->LeaseBukkenDaichoInfo.KeisanSiteibi = W(20240331);
    // The record already holds the results of the run above. The counts have to start again from
    // zero on each run and not add to the earlier ones.
    Calc(lease);
    EXPECT_EQ(lease.DaichouShiharaiLease, 0);
    EXPECT_EQ(lease.DaichouShiharaiKaisuu, 0);
    EXPECT_EQ(lease.DaichouShiharaiLeaseZandaka, 4000);
    EXPECT_EQ(lease.DaichouGanponZandaka, 3900);
    // Leases kept out of the within-one-year figures.
    lease.MikeikaLeaseSyuukeiKubun = 2;
    env.profile->LeaseBukkenDaichoInfo.MikeikaTaishougaiDispKubun = 1;
    Calc(lease);
    EXPECT_EQ(lease.DaichouItinenInaiShiharaiLease, 0);
}

// Interest for the year is 4,000 - 3,940 = 60, all of it borne by the second to fourth payments.
// The first falls due before any time has passed, so it is principal in full.
TEST_F(LeaseCalcTest, InAdvanceTheFirstPaymentCarriesNoInterest) {
    lease.ShiharaiKubun = 1;
    Calc(lease);
    EXPECT_EQ(lease.Genzaikati, 3940);
    EXPECT_EQ(lease.Getuji[1].RisokuSoutougaku, 0);
    EXPECT_EQ(lease.Getuji[1].GanponSoutougakuKeisan, 1000);
    EXPECT_GT(lease.Getuji[2].RisokuSoutougaku, 0);
    EXPECT_EQ(lease.KikanRisokuSoutougaku, 60);
}

// Every three months from the second fiscal month, numbered on from the
// payments before the year; a lease without interest.
TEST_F(LeaseCalcTest, QuarterlyPaymentsContinueTheirNumbers) {
    lease.LeaseSisanKubun = 4;
    lease.ShiharaiKankaku = 3;
    lease.ShiharaiKaisuu = 8;
    lease.KeiyakuKaisibi = W(20240201);
    lease.KeiyakuSyuuryoubi = W(20260131);
    lease.ShiharaiKaisibi = W(20240215);
    // One payment, in February 2024, came before the year, so the first one inside it is number 2,
    // in May. The opening balance agrees: 8 x 1,000 less 1,000 paid is 7,000.
    lease.KisyuShiharaiKaisuu = 1;
    lease.KisyuShiharaiLeaseZandaka = 7000;
    lease.ShouhizeiKisyuShiharaiLeaseZandaka = 700;
    lease.KisyuShouhizeiSaimu = 700;
    Calc(lease);
    // 1 because payments began before the year. The opening balances are now those entered on the
    // record, and the closing ones follow from them: 7,000 - 4 x 1,000 = 3,000.
    EXPECT_EQ(lease.KisyuZandakaFlag, 1);
    EXPECT_EQ(Numbers(lease), (std::vector<int32_t>{0, 2, 0, 0, 3, 0, 0, 4, 0, 0, 5, 0}));
    EXPECT_EQ(lease.Genzaikati, 0);
    EXPECT_EQ(lease.KikanGanponSoutougaku, 0);
    EXPECT_EQ(lease.KikanRisokuSoutougaku, 0);
    EXPECT_EQ(lease.KimatuShiharaiLeaseZandaka, 3000);
    EXPECT_EQ(lease.KimatuShouhizeiSaimu, 300);
    EXPECT_EQ(lease.DaichouItinenInaiShiharaiLease, 3000);  // a year's 4,000 against the 3,000 left
}

// Straight-line interest: four payments of 1,000 for a recorded 3,790 with a
// guarantee of 100 carry 4,000 - 3,790 + 100 = 310 of interest, a quarter of
// it each (77.5, rounded by the business's lease rule); the last payment takes
// what the others left, and the principal falls to the guarantee.
TEST_F(LeaseCalcTest, StraightLineInterestSharesTheInterestEvenly) {
    // Rule 1 cuts 77.5 to 77, leaving 310 - 3 x 77 = 79 for the last payment. Rules 2 and 3 both
    // give 78 and leave 76; this amount does not tell those two apart.
    struct {
        int32_t hasuu;
        double each, last;
    } cases[] = {{1, 77, 79}, {2, 78, 76}, {3, 78, 76}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hasuu);
        env.profile->HasuuLease = c.hasuu;
        // Each case works on its own copy, since CalcAll would otherwise leave its results in the
        // shared lease.
        LEASESISANDATA d = lease;
        d.RisokuKubun = 2;
        // The flag makes the entered recorded value count in place of the calculated present
        // value. Other amounts on the record have input flags that work the same way.
        d.KeijyoukagakuInputFlag = 1;
        d.Keijyoukagaku = 3790;
        d.ZankaHoshougaku = 100;
        CLeaseSisanCalc calc;
        Setup(calc);
        calc.CalcAll(&d);
        EXPECT_EQ(calc.CalcTeigakuRisokuSoutougaku(&d), c.each);
        EXPECT_EQ(d.KisyuRisokuSoutougakuKeisan, 310);
        for (int32_t month : {1, 2, 3}) {
            EXPECT_EQ(d.Getuji[month].RisokuSoutougaku, c.each) << month;
            EXPECT_EQ(d.Getuji[month].GanponSoutougakuKeisan, 1000 - c.each) << month;
        }
        EXPECT_EQ(d.Getuji[4].RisokuSoutougaku, c.last);
        EXPECT_EQ(d.KikanRisokuSoutougaku, 310);
        // With 77 each, principal of 3 x 923 + 921 = 3,690 is repaid out of 3,790, which leaves
        // the guarantee of 100.
        EXPECT_EQ(d.KimatuGanponSoutougaku, 100);
        EXPECT_EQ(d.KimatuRisokuSoutougaku, 0);
        // With no payments to share the interest, the result is 0 and nothing is divided.
        d.ShiharaiKaisuu = 0;
        EXPECT_EQ(calc.CalcTeigakuRisokuSoutougaku(&d), 0);
    }
}

// An entered total overrides payment times count. Three payments of 1,000 use up 3,000 of the
// 3,500, so the fourth is cut to 500; a full 1,000 would push the unpaid balance below zero.
TEST_F(LeaseCalcTest, TheLastPaymentTakesWhatIsLeft) {
    lease.ShiharaiLeaseSougakuInputFlag = 1;
    lease.ShiharaiLeaseSougaku = 3500;
    Calc(lease);
    EXPECT_EQ(lease.Getuji[4].ShiharaiLeaseKeisan, 500);
    EXPECT_EQ(lease.KimatuShiharaiLeaseZandaka, 0);
    EXPECT_EQ(lease.KimatuGanponSoutougaku, 0);
}

// These kinds carry neither principal nor interest, but their payments are still numbered, counted
// and totalled.
TEST_F(LeaseCalcTest, KindsThreeAndFourHaveNoPresentValueButTheirSchedule) {
    lease.LeaseSisanKubun = 3;
    Calc(lease);
    EXPECT_EQ(lease.Genzaikati, 0);
    EXPECT_EQ(lease.KisyuGanponSoutougakuKeisan, 0);
    EXPECT_EQ(lease.KikanRisokuSoutougaku, 0);
    EXPECT_EQ(lease.KikanShiharaiKaisuu, 4);
    EXPECT_EQ(lease.KikanShiharaiLease, 4000);
}

// A month marked with InputKubun 1 holds amounts typed in by hand. April comes before the first
// payment of 31 May, so its entry is wiped, mark included; June is a payment month and keeps its
// entry.
TEST_F(LeaseCalcTest, AManualMonthBeforeTheFirstPaymentIsCleared) {
    lease.Getuji[0].InputKubun = 1;
    lease.Getuji[0].ShiharaiLease = 500;
    lease.Getuji[2].InputKubun = 1;
    lease.Getuji[2].ShiharaiLease = 1200;
    lease.Getuji[2].GanponSoutougaku = 1150;
    Calc(lease);
    EXPECT_EQ(lease.Getuji[0].InputKubun, 0);
    EXPECT_EQ(lease.Getuji[0].ShiharaiLease, 0);
    EXPECT_EQ(lease.Getuji[0].ShiharaiLeaseKeisan, 0);
    // The entered month stands as entered: its interest is the rest.
    EXPECT_EQ(lease.Getuji[2].ShiharaiLeaseKeisan, 1200);
    EXPECT_EQ(lease.Getuji[2].GanponSoutougakuKeisan, 1150);
    // 1,200 entered less 1,150 of entered principal. The interest formula is not used for this
    // month.
    EXPECT_EQ(lease.Getuji[2].RisokuSoutougaku, 50);
    EXPECT_EQ(lease.Getuji[2].ShiharaiNo, 2);
}

// An entered month under consumption-tax kind 2 takes the scheduled interest
// and the rest as principal, the same on every run.
TEST_F(LeaseCalcTest, AManualMonthUnderTaxKindTwoSplitsByTheSchedule) {
    // Under this kind the principal entered for a month is not what decides the split. None is
    // entered here, yet the month still gets its scheduled interest and 1,000 less that as
    // principal.
    lease.ShouhizeiKoujyo = 2;
    lease.Getuji[1].InputKubun = 1;
    lease.Getuji[1].ShiharaiLease = 1000;
    Calc(lease);
    const double interest = std::floor(lease.NenrisirituKeisan * 3900.0 / 1000000 / 12);
    EXPECT_EQ(lease.Getuji[1].RisokuSoutougaku, interest);
    EXPECT_EQ(lease.Getuji[1].GanponSoutougakuKeisan, 1000 - interest);
    // Feeds a finished record back in. The calculated split must not be mistaken for something
    // entered, or a second run would drift from the first.
    LEASESISANDATA again = lease;
    Calc(again);
    EXPECT_EQ(again.Getuji[1].RisokuSoutougaku, interest);
}

// An interval code outside the known ones counts as zero months, not as an error. The payments
// then go undiscounted, 4 x 1,000 = 4,000, no month gets a payment, and the yearly rate stays at
// the discount rate.
TEST_F(LeaseCalcTest, AnUnknownIntervalSchedulesNothingAndDividesByNothing) {
    for (int32_t code : {0, 7, -1}) {
        SCOPED_TRACE(code);
        LEASESISANDATA d = lease;
        d.ShiharaiKankaku = code;
        Calc(d);
        EXPECT_EQ(CLeaseSisanCalc::GetShiharaiKankaku(&d), 0);
        EXPECT_EQ(d.KikanShiharaiKaisuu, 0);
        EXPECT_EQ(d.Genzaikati, 4000);  // nothing to discount over
        EXPECT_EQ(d.NenrisirituKeisan, 120000);
        EXPECT_EQ(d.DaichouItinenInaiShiharaiLease, 0);
    }
}

// The recorded value can be entered higher than the payments add up to, and then no rate fits.
// CalcNennrisiritu returns 0 and the discount rate stands in, so the record still has a usable
// rate.
TEST_F(LeaseCalcTest, ARateNotFoundLeavesTheDiscountRate) {
    lease.KeijyoukagakuInputFlag = 1;
    lease.Keijyoukagaku = 5000;  // more than the payments
    CLeaseSisanCalc calc;
    Setup(calc);
    calc.CalcAll(&lease);
    EXPECT_EQ(calc.CalcNennrisiritu(&lease), 0);
    EXPECT_EQ(lease.NenrisirituKeisan, 120000);
    // An entered rate comes before the search: it is taken as it is and the call returns 1, even
    // though the search would fail on these same figures.
    lease.NenrisirituInputFlag = 1;
    lease.Nenrisiritu = 99999;
    EXPECT_EQ(calc.CalcNennrisiritu(&lease), 1);
    EXPECT_EQ(lease.NenrisirituKeisan, 99999);
}

// CalcAll refuses bad input by throwing, unlike ErrorCheck, which returns a number.
TEST_F(LeaseCalcTest, RefusalsBeforeSetUpAndForAnEndlessCount) {
    CLeaseSisanCalc unready;
    try {
        unready.CalcAll(&lease);
        // Reached only if nothing was thrown. Without it the test would pass when the refusal is
        // missing.
        FAIL() << "no failure";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "[SetJigyounendoData()]関数が実行されていません。");
    }
    // Refused at once, because stepping through two billion payments would in practice never
    // finish.
    lease.ShiharaiKaisuu = 2000000000;
    EXPECT_THROW(Calc(lease), CQVException);
}

// Each input error alone on a sound lease of the data set's own type and
// masters, by its number; the first failing test wins.
TEST_F(LeaseCalcTest, ErrorCheckNamesTheFirstInputError) {
    // The codes on a lease are checked against these tables, so each table needs the lease's own
    // code before a sound record can give 0. The code lengths match the codes inserted below.
    CQVSisanSyurui& types = env.business.sisanSyurui;
    types.SetCodeLength(2);
    ASSERT_EQ(types.Insert("01", "器具備品"), 1);
    ASSERT_EQ(types.Insert("02", "繰延資産"), 1);
    types.GetSisanSyuruiPtr("01")->BunriuKubun = 1;
    // Type 02 is set apart as a deferred asset, which a lease may not use; choosing it gives error
    // 28.
    types.GetSisanSyuruiPtr("02")->BunriuKubun = 4;
    env.business.honsiten.SetCodeLength(4);
    ASSERT_EQ(env.business.honsiten.Insert("0001", "本社"), 1);
    env.business.bumon.SetCodeLength(2);
    ASSERT_EQ(env.business.bumon.Insert("01", "総務"), 1);
    lease.SisanSyuruiData = types.GetSisanSyuruiPtr("01");
    lease.SisanCode = "L001";
    lease.HonsitenCode = "0001";
    lease.BumonCode = "01";
    // Payments begun before the year: the opening figures are the entered ones.
    auto begunBefore = [](LEASESISANDATA& d) {
        // Payments fell on the last days of January and February, hence 2 made before April, with
        // 2,000 unpaid and 200 of tax. The cases on opening figures build on this state, because
        // otherwise those figures are not the entered ones.
        d.KeiyakuKaisibi = W(20240101);
        d.ShiharaiKaisibi = W(20240131);
        d.KisyuShiharaiKaisuu = 2;
        d.KisyuShiharaiLeaseZandaka = 2000;
        d.ShouhizeiKisyuShiharaiLeaseZandaka = 200;
        d.KisyuGanponSoutougaku = 1950;
        d.KisyuShouhizeiSaimu = 200;
    };
    // A copy with the same contents as type 01 but at another address. It is refused, so the lease
    // has to point at the table's own entry; matching contents are not enough.
    SISANSYURUIDATA stray = *types.GetSisanSyuruiPtr("01");
    // Each row changes a sound lease and names the number expected back, 0 meaning no error. Where
    // a change would also trip an earlier test, a second field is moved along with it so that only
    // the intended test fails.
    struct {
        const char* name;
        std::function<void(LEASESISANDATA&)> change;
        int32_t error;
    } cases[] = {
        {"sound", [](LEASESISANDATA&) {}, 0},
        {"sound, begun before the year", begunBefore, 0},
        {"kind 3 without a recorded value", [](LEASESISANDATA& d) { d.LeaseSisanKubun = 3, d.Waribikiritu = 0; }, 0},
        {"no asset type", [](LEASESISANDATA& d) { d.SisanSyuruiData = nullptr; }, 1},
        {"a type the table does not hold", [&](LEASESISANDATA& d) { d.SisanSyuruiData = &stray; }, 1},
        {"kind 5", [](LEASESISANDATA& d) { d.LeaseSisanKubun = 5; }, 28},
        {"a deferred asset", [&](LEASESISANDATA& d) { d.SisanSyuruiData = types.GetSisanSyuruiPtr("02"); }, 28},
        {"no asset code, and a payment below its tax",
         [](LEASESISANDATA& d) {
             // Two errors at once: the missing code gives 4 and the tax above the payment gives
             // 22. Getting 4 fixes which of them is tested first.
             d.SisanCode = "";
             d.ShouhizeiShiharaiLease = 2000;
         },
         4},
        {"a negative count", [](LEASESISANDATA& d) { d.ShiharaiKaisuu = -1; }, 18},
        {"an endless count", [](LEASESISANDATA& d) { d.ShiharaiKaisuu = 2000000000; }, 18},
        {"contract start", [](LEASESISANDATA& d) { d.KeiyakuKaisibi.Month = 13; }, 11},
        {"contract end", [](LEASESISANDATA& d) { d.KeiyakuSyuuryoubi = WAREKIDATA(); }, 12},
        {"first payment", [](LEASESISANDATA& d) { d.ShiharaiKaisibi.Day = 32; }, 13},
        {"first payment before the contract", [](LEASESISANDATA& d) { d.ShiharaiKaisibi = W(20240331); }, 26},
        {"contract ending before the first payment", [](LEASESISANDATA& d) { d.KeiyakuSyuuryoubi = W(20240530); }, 26},
        {"payment below its tax", [](LEASESISANDATA& d) { d.ShouhizeiShiharaiLease = 1001; }, 22},
        {"negative payment", [](LEASESISANDATA& d) { d.ShiharaiLease = -1, d.ShouhizeiShiharaiLease = -2; }, 32},
        {"negative tax", [](LEASESISANDATA& d) { d.ShouhizeiShiharaiLease = -1; }, 33},
        {"total below the total tax",
         [](LEASESISANDATA& d) {
             // The total tax is still calculated, 4 x 100 = 400, so an entered total of 300 falls
             // below it.
             d.ShiharaiLeaseSougakuInputFlag = 1;
             d.ShiharaiLeaseSougaku = 300;
         },
         15},
        {"total too large",
         [](LEASESISANDATA& d) {
             d.ShiharaiLeaseSougakuInputFlag = 1;
             d.ShiharaiLeaseSougaku = 1e12;
         },
         30},
        {"negative total",
         [](LEASESISANDATA& d) {
             d.ShiharaiLeaseSougakuInputFlag = d.ShouhizeiShiharaiLeaseSougakuInputFlag = 1;
             d.ShiharaiLeaseSougaku = -1;
             // Kept below the total of -1. Otherwise the test for a total below its tax would
             // answer first, with 15.
             d.ShouhizeiShiharaiLeaseSougaku = -2;
         },
         34},
        {"negative total tax",
         [](LEASESISANDATA& d) {
             d.ShouhizeiShiharaiLeaseSougakuInputFlag = 1;
             d.ShouhizeiShiharaiLeaseSougaku = -1;
         },
         35},
        {"negative guarantee", [](LEASESISANDATA& d) { d.ZankaHoshougaku = -1; }, 36},
        {"negative discount rate", [](LEASESISANDATA& d) { d.Waribikiritu = -1; }, 23},
        {"present value too large", [](LEASESISANDATA& d) { d.ZankaHoshougaku = 2e12; }, 43},
        {"no recorded value", [](LEASESISANDATA& d) { d.KeijyoukagakuInputFlag = 1, d.Keijyoukagaku = 0; }, 29},
        {"recorded value too large", [](LEASESISANDATA& d) { d.KeijyoukagakuInputFlag = 1, d.Keijyoukagaku = 1e12; },
         44},
        {"negative payments made", [&](LEASESISANDATA& d) { begunBefore(d), d.KisyuShiharaiKaisuu = -1; }, 37},
        {"opening unpaid below its tax", [&](LEASESISANDATA& d) { begunBefore(d), d.KisyuShiharaiLeaseZandaka = 100; },
         16},
        {"negative opening unpaid",
         [&](LEASESISANDATA& d) {
             begunBefore(d);
             d.KisyuShiharaiLeaseZandaka = -1;
             // Lower than the unpaid amount for the same reason, so that the answer is 38 and not
             // 16.
             d.ShouhizeiKisyuShiharaiLeaseZandaka = -2;
         },
         38},
        {"negative opening unpaid tax",
         [&](LEASESISANDATA& d) { begunBefore(d), d.ShouhizeiKisyuShiharaiLeaseZandaka = -1; }, 39},
        {"negative opening principal", [&](LEASESISANDATA& d) { begunBefore(d), d.KisyuGanponSoutougaku = -1; }, 40},
        {"negative opening tax debt", [&](LEASESISANDATA& d) { begunBefore(d), d.KisyuShouhizeiSaimu = -1; }, 41},
        {"negative yearly rate", [](LEASESISANDATA& d) { d.NenrisirituInputFlag = 1, d.Nenrisiritu = -1; }, 42},
        {"cancellation date unusable",
         [](LEASESISANDATA& d) { d.KaiyakuNengappi = W(20240901), d.KaiyakuNengappi.Month = 13; }, 17},
        {"cancellation after the contract", [](LEASESISANDATA& d) { d.KaiyakuNengappi = W(20250401); }, 24},
        {"unknown branch", [](LEASESISANDATA& d) { d.HonsitenCode = "0009"; }, 2},
        {"unknown department", [](LEASESISANDATA& d) { d.BumonCode = "09"; }, 3},
    };
    CLeaseSisanCalc calc;
    Setup(calc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LEASESISANDATA d = lease;
        c.change(d);
        // Taken after the change and before the check, so it shows only what ErrorCheck itself
        // does to the record.
        const LEASESISANDATA before = d;
        EXPECT_EQ(calc.ErrorCheck(&d), c.error);
        // ErrorCheck needs calculated amounts to find errors such as a present value that is too
        // large, but must not leave them in the caller's record.
        EXPECT_EQ(d.KeijyoukagakuKeisan, before.KeijyoukagakuKeisan);  // the record is left alone
        EXPECT_EQ(d.KeiyakuKaisibi.YMD, before.KeiyakuKaisibi.YMD);
    }
    CLeaseSisanCalc unready;
    // The context alone is not enough; ErrorCheck also refuses to run until the business year is
    // set.
    unready.SetData(env.context);
    EXPECT_THROW(unready.ErrorCheck(&lease), CQVException);
}

// The ledger's pass computes every row and names a refused one.
TEST_F(LeaseCalcTest, TheLedgerPassComputesEveryRow) {
    calctest::LedgerEnv ledgerEnv;
    CQVLeaseSisan* ledger = ledgerEnv.data.GetLeaseSisan();
    ledger->SetCodeLength(4);
    ASSERT_EQ(ledger->Insert("L001", ""), 1);
    ASSERT_EQ(ledger->Insert("L002", ""), 1);
    // Assigns through the lease type, so only the lease fields of the row are overwritten. The row
    // can still be found under its code afterwards.
    static_cast<LEASESISANDATA&>(*ledger->GetLeaseSisanPtr("L001")) = lease;
    static_cast<LEASESISANDATA&>(*ledger->GetLeaseSisanPtr("L002")) = lease;
    ledger->CalcAllRows();
    EXPECT_EQ(ledger->GetLeaseSisanPtr("L001")->Genzaikati, 3900);
    EXPECT_EQ(ledger->GetLeaseSisanPtr("L002")->KikanShiharaiKaisuu, 4);
    // Only the second row is spoiled, so the name in the error has to come from the row that
    // failed and not simply from the first.
    ledger->GetLeaseSisanPtr("L002")->ShiharaiKaisuu = 2000000000;
    try {
        ledger->CalcAllRows();
        FAIL() << "no failure";
    } catch (const CQVException& e) {
        // The last entry of the trail carries the row's code in brackets, which lets a user with
        // many leases find the one refused.
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "CalcAllRows() [L002]");
    }
}

}  // namespace
