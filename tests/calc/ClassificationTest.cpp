/*
 * Checks how CSisanCalc sorts and validates an asset record: its state code, its calculation case,
 * the numbers of its input errors, its month counts and the records that CalcAll leaves alone.
 * Most tests walk a table in which a case changes a sound record, and the code returned for it is
 * compared. CalcEnv supplies the business and the year, and its Setup hands them to the
 * calculator, so changes to the profile or the year have to be made before Setup. Several of the
 * checks also write to the record, which is why the tables build a new one for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/SisanCalc.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::W;

// The year runs from 2024-04-01 to 2025-03-31.
class ClassificationTest : public testing::Test {
protected:
    // Straight line over 10 years on a cost of 1,200,000, so a full year's depreciation is
    // 120,000. Acquired on 2020-04-01, before the period, with an opening book value of 600,000;
    // only the service date can be varied.
    SISANDATA InService(int32_t kyouyou = 20200401) { return env.Asset(2, 10, 1200000, 20200401, kyouyou, 600000); }
    // Sets flag, date and method together. A date without the flag does not count:
    // CheckYMDJyokyaku resets it to 0.
    static void Dispose(SISANDATA& d, int32_t ymd, int32_t method) {
        d.JyokyakuKubun = 1;
        d.JyokyakuNengappi = W(ymd);
        d.JyokyakuKeisanhouhou = method;
    }
    // Retirement in place has a flag, date and method apart from those of a disposal, so a record
    // can hold both events.
    static void Retire(SISANDATA& d, int32_t ymd, int32_t method) {
        d.YuushiUmn = 1;
        d.YuushiJyokyaku = W(ymd);
        d.YuushiKeisanhouhou = method;
    }
    // A sale of an asset already retired in place; the tables below use it together with Retire.
    static void Sell(SISANDATA& d, int32_t ymd) {
        d.YuushiShobunUmn = 1;
        d.YuushiShobun = W(ymd);
    }
    // Built anew for each test but shared by the cases within one. Tables whose cases change the
    // profile or the year make a CalcEnv of their own instead.
    CalcEnv env;
};

TEST_F(ClassificationTest, StateCodesOverTheLifeOfAnAsset) {
    // In the codes below the first digit is 1 for service begun in the period and 2 for service
    // begun before it. The second is 1 for a retirement in place in the period and 2 for an
    // earlier one, the third 1 for a sale in the period. With a single disposal or retirement in
    // the period the last digit is its method. So 11011 is an asset put into service and retired
    // in the same period by method 1.
    struct {
        const char* name;
        std::function<void(SISANDATA&)> make;
        // 0 makes Setup take the end of the year, 2025-03-31, as the calculation date.
        int32_t keisanSiteibi;
        int32_t mode;
        int32_t code;
    } cases[] = {
        {"in service before the period", [](SISANDATA&) {}, 0, 0, 20000},
        {"put into service in the period", [](SISANDATA& d) { d.KyouyouNengappi = W(20240601); }, 0, 0, 10000},
        {"service on the period start", [](SISANDATA& d) { d.KyouyouNengappi = W(20240401); }, 0, 0, 10000},
        {"service after the calculation date", [](SISANDATA& d) { d.KyouyouNengappi = W(20241201); }, 20240930, 0, 0},
        {"no service date, mode 0", [](SISANDATA& d) { d.KyouyouNengappi = WAREKIDATA(); }, 0, 0, 0},
        {"no service date, mode 1", [](SISANDATA& d) { d.KyouyouNengappi = WAREKIDATA(); }, 0, 1, 20000},
        {"disposed of in the period, method 1", [](SISANDATA& d) { Dispose(d, 20240801, 1); }, 0, 0, 20011},
        {"disposed of in the period, method 0", [](SISANDATA& d) { Dispose(d, 20240801, 0); }, 0, 0, 20012},
        {"disposed of after the calculation date", [](SISANDATA& d) { Dispose(d, 20241201, 2); }, 20240930, 0, 20000},
        {"disposed of after the period", [](SISANDATA& d) { Dispose(d, 20250401, 2); }, 0, 0, 0},
        {"put into service and disposed of in the period",
         [](SISANDATA& d) {
             d.KyouyouNengappi = W(20240601);
             Dispose(d, 20241001, 2);
         },
         0, 0, 10012},
        {"disposed of in an earlier period", [](SISANDATA& d) { Dispose(d, 20230801, 2), d.ZenkiJyokyakuKubun = 1; }, 0,
         0, 20020},
        {"in service in the period, disposed of earlier",
         [](SISANDATA& d) {
             // Service from June 2024 contradicts a disposal in 2023, so the record gets code 0
             // and not 10020.
             d.KyouyouNengappi = W(20240601);
             Dispose(d, 20230801, 2);
             d.ZenkiJyokyakuKubun = 1;
         },
         0, 0, 0},
        {"retired in place in the period, method 0", [](SISANDATA& d) { Retire(d, 20240901, 0); }, 0, 0, 21011},
        {"retired in place in the period, method 2", [](SISANDATA& d) { Retire(d, 20240901, 2); }, 0, 0, 21012},
        {"retired in place before the period", [](SISANDATA& d) { Retire(d, 20230901, 1); }, 0, 0, 22000},
        {"retired before, sold in the period",
         [](SISANDATA& d) {
             // The retirement belongs to an earlier period, so its method leaves no trace in the
             // code; just the sale counts, giving 22100.
             Retire(d, 20230901, 1);
             Sell(d, 20241001);
         },
         0, 0, 22100},
        {"retired and sold in the period",
         [](SISANDATA& d) {
             Retire(d, 20240901, 2);
             Sell(d, 20241001);
         },
         0, 0, 21112},
        {"retired in place and disposed of in the period",
         [](SISANDATA& d) {
             // Both events use method 1, yet the code ends in 22: this pair has a state of its
             // own, and CalcAll does not compute such a record.
             Retire(d, 20240901, 1);
             Dispose(d, 20241001, 1);
         },
         0, 0, 21022},
        {"put into service and retired in the period",
         [](SISANDATA& d) {
             d.KyouyouNengappi = W(20240601);
             Retire(d, 20240901, 1);
         },
         0, 0, 11011},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSisanCalc calc;
        env.Setup(calc, c.keisanSiteibi);
        // A new record for each case, since DataKubun may rewrite the stored methods.
        SISANDATA d = InService();
        c.make(d);
        EXPECT_EQ(calc.DataKubun(&d, c.mode), c.code);
    }
}

TEST_F(ClassificationTest, StateCodeNormalisesTheStoredMethods) {
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = InService();
    // A stored method 0 means different things for the two events: it becomes 1 for a retirement
    // in place and 2 for a disposal. The new value is written back to the record, so later steps
    // read it from there.
    Retire(d, 20240901, 0);
    EXPECT_EQ(calc.DataKubun(&d, 0), 21011);
    EXPECT_EQ(d.YuushiKeisanhouhou, 1);
    SISANDATA e = InService();
    Dispose(e, 20240801, 0);
    // The 3 returned is a class and not the method; the method is changed in the record as a side
    // effect.
    EXPECT_EQ(calc.GetJyokyakuKubun(&e), 3);
    EXPECT_EQ(e.JyokyakuKeisanhouhou, 2);
}

TEST_F(ClassificationTest, TimingsAroundTheCalculationDate) {
    CSisanCalc calc;
    env.Setup(calc, 20240930);
    // Both bounds are inclusive. With a calculation date of 2024-09-30, service from 2024-04-01 to
    // 2024-09-30 gives 17, the day before that span 16 and the day after it 18.
    struct {
        int32_t kyouyou, timing;
    } cases[] = {{20240930, 17}, {20241001, 18}, {20240401, 17}, {20240331, 16}};
    for (const auto& c : cases) {
        SISANDATA d = InService(c.kyouyou);
        EXPECT_EQ(calc.GetDataKubunKyouyou(&d), c.timing) << c.kyouyou;
    }
}

TEST_F(ClassificationTest, CalculationCaseAndItsRefusals) {
    CSisanCalc calc;
    env.Setup(calc);
    SISANSYURUIDATA deferred, investment;
    // The environment has types for 1 (tangible) and 2 (intangible) only, so the other two kinds
    // are made here.
    deferred.BunriuKubun = 4;
    investment.BunriuKubun = 3;
    // A null failure text means that DataCase must return dataCase; otherwise it must throw and
    // dataCase is ignored. The order of the decisions shows in the cases: class 2 returns 4 before
    // the type is looked at, so a null type passes there but is refused for class 1. An immediate
    // write-off overrides the method, so method 1 gives 8 and not 1.
    struct {
        const char* name;
        SISANSYURUIDATA* type;
        int32_t shoukyakukubun, method, sokuji;
        int32_t dataCase;
        const char* failure;
    } cases[] = {
        {"not depreciated, no type needed", nullptr, 2, 0, 0, 4, nullptr},
        {"declining balance", &env.tangible, 1, 1, 0, 1, nullptr},
        {"lease period", &env.tangible, 1, 5, 0, 3, nullptr},
        {"immediate write-off", &env.tangible, 1, 1, 1, 8, nullptr},
        {"deferred, free", &deferred, 1, 6, 0, 10, nullptr},
        {"deferred, declining balance", &deferred, 1, 1, 0, 1, nullptr},
        {"intangible, straight line", &env.intangible, 1, 2, 0, 5, nullptr},
        {"class 0", &env.tangible, 0, 1, 0, 0, "償却区分の設定が不正です。"},
        {"no asset type", nullptr, 1, 1, 0, 0, "資産種類の設定がされていません。"},
        {"intangible, declining balance", &env.intangible, 1, 1, 0, 0,
         "[無形固定資産]で不正な償却方法が設定されています。"},
        {"investments", &investment, 1, 2, 0, 0, "[投資等]-[有形固定資産]が設定されています。"},
        {"method 7", &env.tangible, 1, 7, 0, 0, "償却方法のデータ区分が不正です。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SISANDATA d = InService();
        d.SisanSyuruiData = c.type;
        d.Shoukyakukubun = c.shoukyakukubun;
        d.ShoukyakuHouhou = c.method;
        d.SokujishoukyakuKubun = c.sokuji;
        if (c.failure == nullptr) {
            EXPECT_EQ(calc.DataCase(&d), c.dataCase);
            continue;
        }
        // EXPECT_THROW would not do, because the message and the method named in the trail are
        // compared as well.
        try {
            calc.DataCase(&d);
            ADD_FAILURE() << "no failure";
        } catch (const CQVException& e) {
            EXPECT_EQ(e.GetMessage(), c.failure);
            EXPECT_EQ(e.GetTrailItem(0).strMethod, "DataCase()");
        }
    }
}

TEST_F(ClassificationTest, ErrorCheckNumbers) {
    struct {
        const char* name;
        // The profile is passed too, because some checks depend on whether the business is a
        // corporation or an individual.
        std::function<void(SISANDATA&, KANYOSAKIDATA&)> make;
        int32_t error;
    } cases[] = {
        {"a sound record", [](SISANDATA&, KANYOSAKIDATA&) {}, 0},
        {"empty service date", [](SISANDATA& d, KANYOSAKIDATA&) { d.KyouyouNengappi = WAREKIDATA(); }, 0},
        {"empty acquisition date with a service date",
         [](SISANDATA& d, KANYOSAKIDATA&) { d.SyutokuNengappi = WAREKIDATA(); }, 861},
        {"disposal on the period end", [](SISANDATA& d, KANYOSAKIDATA&) { Dispose(d, 20250331, 2); }, 0},
        {"disposal a day after the period end", [](SISANDATA& d, KANYOSAKIDATA&) { Dispose(d, 20250401, 2); }, 18},
        {"the same, not depreciated",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             // The same date gives 118 instead of 18 once the asset is not depreciated, so the
             // date is still checked for such assets.
             Dispose(d, 20250401, 2);
             d.Shoukyakukubun = 2;
         },
         118},
        {"impairment on the period start",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             d.GensonToukiFlag = 1;
             d.GensonTNengappi = W(20240401);
             d.GensonTMaechoubo = d.GensonTMaechouboFlag = 0;
         },
         -1},  // the date passes; the impairment figures are checked later
        {"impairment a day before the period start",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             // ErrorCheck has numbers of its own: this date gives 83 here, but 24 when
             // CheckYMDGensonTouki is called directly.
             d.GensonToukiFlag = 1;
             d.GensonTNengappi = W(20240331);
         },
         83},
        {"life 0 on declining balance", [](SISANDATA& d, KANYOSAKIDATA&) { d.TaiyouNennsuu = 0; }, 3},
        {"life check before the compression check",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             // Two fields are changed at once. The result 3 pins the order of the checks; swapping
             // them would report a different error for the same record.
             d.TaiyouNennsuu = 101;
             d.AssyukuKeiriKubun = 2;
         },
         3},
        {"no acquisition amount", [](SISANDATA& d, KANYOSAKIDATA&) { d.KaiteiSyutokugaku = 0; }, 31},
        {"no acquisition amount under a compression reserve skips its checks",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             // With compression kind 2 a cost of 0 does not give 31, and the entered value of 5 is
             // not held against it either.
             d.KaiteiSyutokugaku = 0;
             d.AssyukuKeiriKubun = 2;
             d.ZanzonBokaInputKubun = 1;
             d.ZanzonBoka = 5;
         },
         0},
        {"entered residual above the cost",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             // 1,300,000 is more than the cost of 1,200,000.
             d.ZanzonInputKubun = 1;
             d.ZanzonInputKingaku = 1300000;
         },
         6},
        {"implementation rate above 200", [](SISANDATA& d, KANYOSAKIDATA&) { d.ShoukyakuJishiritu = 201; }, 801},
        {"individual, zero denominator",
         [](SISANDATA& d, KANYOSAKIDATA& p) {
             // The share of business use is stored as text, numerator and denominator apart. A
             // denominator of 0 is reported as 802 before the two are compared; 3 over 2, a share
             // above one, gives 803.
             p.HojinKojinKubun = 2;
             d.JigyouSenyouWariaiBunsi = "1";
             d.JigyouSenyouWariaiBunbo = "0";
         },
         802},
        {"individual, numerator above denominator",
         [](SISANDATA& d, KANYOSAKIDATA& p) {
             p.HojinKojinKubun = 2;
             d.JigyouSenyouWariaiBunsi = "3";
             d.JigyouSenyouWariaiBunbo = "2";
         },
         803},
        {"half-year rule on an asset acquired in the period",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             // An asset acquired in the period may not keep kind 2. AjustCyuutoKeisanhou changes
             // it to 1, which avoids this error.
             d.SyutokuNengappi = W(20240601);
             d.KyouyouNengappi = W(20240601);
             d.CyutoKeisanKubun = 2;
         },
         810},
        {"transitional lease within its dates", [](SISANDATA& d, KANYOSAKIDATA&) { d.KeikaLeaseKubun = 1; }, 0},
        {"transitional lease outside its dates",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             // The base record, acquired on 2020-04-01, passes with the same mark; moving the
             // acquisition to 2006-04-01 brings the error.
             d.KeikaLeaseKubun = 1;
             d.SyutokuNengappi = d.KyouyouNengappi = W(20060401);
         },
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases may change the profile, so each gets its own. The record points to the asset
        // type inside this object, which therefore has to outlive it.
        CalcEnv local;
        // Declining balance here, unlike InService, so that the life check applies to that method.
        SISANDATA d = local.Asset(1, 10, 1200000, 20200401, 20200401, 600000);
        // Applied before Setup, so that the calculator is set up with the changed profile.
        c.make(d, *local.profile);
        CSisanCalc calc;
        local.Setup(calc);
        const int32_t error = calc.ErrorCheck(&d);
        // -1 marks the case in which just the date is of interest: it must not be refused with 24,
        // whatever else ErrorCheck finds.
        if (c.error == -1)
            EXPECT_NE(calc.CheckYMD(&d), 24);
        else
            EXPECT_EQ(error, c.error);
    }
}

// Months owned in the period, counted to the period end (interim closing:
// the interim date) whatever the calculation date, to the disposal or to the
// retirement in place; the calculation date is kept.
TEST_F(ClassificationTest, MonthsOwnedInThePeriod) {
    // A month begun counts as a whole one: from 2024-06-15 to 2025-03-31 makes 10, and from
    // 2024-05-01 to 2024-07-15 makes 3. A disposal by method 1 gives 0 months, while method 2 on
    // the same day gives 3, April to June.
    struct {
        const char* name;
        std::function<void(SISANDATA&)> make;
        // kessann 1 is the final closing and counts to 2025-03-31; 2 is the interim one and counts
        // to 2024-09-30, so an asset held throughout gives 12 or 6.
        int32_t kessann, kubun, months;
    } cases[] = {
        {"held all year", [](SISANDATA&) {}, 1, 20000, 12},
        {"held, interim closing", [](SISANDATA&) {}, 2, 20000, 6},
        {"acquired in the period", [](SISANDATA& d) { d.SyutokuNengappi = d.KyouyouNengappi = W(20240615); }, 1, 10000,
         10},
        {"disposed of in the period", [](SISANDATA& d) { Dispose(d, 20240630, 2); }, 1, 20012, 3},
        {"acquired and disposed of in the period",
         [](SISANDATA& d) {
             d.SyutokuNengappi = d.KyouyouNengappi = W(20240501);
             Dispose(d, 20240715, 2);
         },
         1, 10012, 3},
        {"retired in place in the period", [](SISANDATA& d) { Retire(d, 20240531, 2); }, 1, 21012, 2},
        {"disposed of without depreciation for the period", [](SISANDATA& d) { Dispose(d, 20240630, 1); }, 1, 20011, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcEnv local;
        // The interim date has to be in the profile before Setup, which passes it on to the
        // calculator.
        local.SetYear(20240401, 20250331, 0, 20240930);
        CSisanCalc calc;
        local.Setup(calc, 20240731, c.kessann);
        SISANDATA d = local.Asset(2, 10, 1200000, 20200401, 20200401, 600000);
        c.make(d);
        EXPECT_EQ(calc.DataKubun(&d, 0), c.kubun);
        EXPECT_EQ(calc.SyoyuuTukisuu(&d), c.months);
        // The count runs to another date than the calculation date, so the calculator must still
        // hold its own date afterwards, or the next calculation would run to the wrong day.
        EXPECT_EQ(calc.GetKeisanSiteibi(), 20240731);
    }
}

// A lease period in months (the useful-life field) less the months run up to
// the day before the period start; nothing for a lease begun later.
TEST_F(ClassificationTest, LeaseMonthsLeftAtThePeriodStart) {
    // From 2022-04-01 to 2024-03-31 is 24 months, and 60 - 24 leaves 36. A lease begun on
    // 2018-04-01 has run 72 months and gives 0, not -12. One begun on 2024-03-31 has used one
    // month for its single day, leaving 59.
    struct {
        int32_t kyouyou, months, tukisuuKubun, left;
    } cases[] = {
        {20220401, 60, 0, 36}, {20220415, 60, 0, 36}, {20220415, 60, 1, 36},  // fiscal rows counted as by month end
        {20180401, 60, 0, 0},  {20240331, 60, 0, 59}, {20240401, 60, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kyouyou) + " mode " + std::to_string(c.tukisuuKubun));
        CalcEnv local;
        local.profile->TukisuuKeisanKubun = c.tukisuuKubun;
        CSisanCalc calc;
        local.Setup(calc);
        // The life argument holds months here and not years.
        SISANDATA d = local.Asset(2, c.months, 1200000, c.kyouyou);
        EXPECT_EQ(calc.GetKeikaLeaseTukisuu(&d), c.left);
    }
}

// An asset acquired in the period on or after the day of the rule is marked
// for the interim calculation; the input check then passes it.
TEST_F(ClassificationTest, TheInterimMarkFollowsTheAcquisitionDate) {
    // The mark changes between 1998-03-31 and 1998-04-01 for a corporation, and from 1998-01-01
    // for an individual. An acquisition before the period start is left at 2 even when it is later
    // than the rule's day.
    struct {
        const char* name;
        int32_t hojinKojin, from, to, syutoku, kubun;
    } cases[] = {
        {"corporation, acquired in the period", 1, 20240401, 20250331, 20240601, 1},
        {"corporation, acquired before the period", 1, 20240401, 20250331, 20240301, 2},
        {"corporation, the day before the rule", 1, 19980101, 19981231, 19980331, 2},
        {"corporation, the rule's day", 1, 19980101, 19981231, 19980401, 1},
        {"individual, the rule's day", 2, 19980101, 19981231, 19980101, 1},
        {"individual, the year before", 2, 19970101, 19971231, 19971231, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcEnv local;
        local.profile->HojinKojinKubun = c.hojinKojin;
        // Rebuilds the month table for the case's year, so it has to precede Setup.
        local.SetYear(c.from, c.to);
        CSisanCalc calc;
        local.Setup(calc);
        SISANDATA d = local.Asset(2, 10, 1200000, c.syutoku);
        // Starting from 2 makes the change visible: 1 afterwards means that the method set the
        // mark, 2 that it left the record alone. The input check must accept both results.
        d.CyutoKeisanKubun = 2;
        calc.AjustCyuutoKeisanhou(&d);
        EXPECT_EQ(d.CyutoKeisanKubun, c.kubun);
        EXPECT_EQ(calc.ErrorCheck110(&d), 0);
    }
}

TEST_F(ClassificationTest, DatesNormalisedByTheChecks) {
    // A business established within the year: an empty acquisition date
    // takes the date of establishment; one before it needs an opening value.
    env.SetYear(20240401, 20250331, 20240601);
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = env.Asset(2, 10, 1200000, 20240701);
    // Clears the acquisition date alone; the service date stays at 2024-07-01. The check then
    // writes the date of establishment into the record itself.
    d.SyutokuNengappi = WAREKIDATA();
    EXPECT_EQ(calc.CheckYMDSyutoku(&d), 0);
    EXPECT_EQ(d.SyutokuNengappi.YMD, 20240601);
    // Acquired a month before the establishment on 2024-06-01. The error 804 goes away once the
    // opening book value is marked as entered.
    SISANDATA early = env.Asset(2, 10, 1200000, 20240501);
    EXPECT_EQ(calc.ErrorCheck(&early), 804);
    early.KisyuchoubokakakuInputKubun = 1;
    EXPECT_EQ(calc.CheckYMDSyutoku(&early), 0);
    // An empty service date is stored as 29991231 and is no error.
    SISANDATA noService = env.Asset(2, 10, 1200000, 20240701);
    // 29991231 lies after any real date and stands for service not begun. Code that compares
    // service dates has to expect it, as the kNoService case below shows.
    noService.KyouyouNengappi = WAREKIDATA();
    EXPECT_EQ(calc.CheckYMDKyouyou(&noService), 0);
    EXPECT_EQ(noService.KyouyouNengappi.YMD, 29991231);
}

// Each date of an event is checked only when the event is entered, then
// for being a date, then against its bounds in order; the first bound it
// breaks names the code.
TEST_F(ClassificationTest, EventDatesCheckedAgainstTheirBoundsInOrder) {
    using Check = int32_t (CSisanCalc::*)(SISANDATA*);
    // Pointers to the member functions let one table drive all six checks, which share a
    // signature.
    const Check jyokyaku = &CSisanCalc::CheckYMDJyokyaku, yuusi = &CSisanCalc::CheckYMDYuusiJyokyaku,
                shobun = &CSisanCalc::CheckYMDYuusiShobun, touki = &CSisanCalc::CheckYMDGensonTouki,
                kanendo = &CSisanCalc::CheckYMDGensonKanendo, keijyou = &CSisanCalc::CheckYMDKeijyou;
    // Conditions that are not dates; the loop turns each into a change of one field.
    enum Extra { kNone, kEarlierDisposal, kOpeningEntered, kNoService };
    // Event dates YYYYMMDD: 0 not entered, 1 entered with no date.
    struct {
        const char* name;
        Check check;
        int32_t syutoku, kyouyou, dispose, retire, sell, impair, earlier, book;
        Extra extra;
        // The codes run in blocks: disposal 4 to 8, retirement 9 to 12, sale 13 to 18, impairment
        // 19 to 25, earlier impairment 26 to 32, obligation 36 to 38. To reach a later bound a
        // case has to keep the earlier ones: the sale on 2023-06-01 is paired with a retirement on
        // 2023-01-01, so it passes the test for 16 and is stopped by the period start with 17.
        int32_t code;
    } cases[] = {
        // name, check, acquired, in service, disposed, retired, sold, impaired, earlier impairment, booked
        {"disposal: none", jyokyaku, 20200401, 20200401, 0, 0, 0, 0, 0, 0, kNone, 0},
        {"disposal: earlier period", jyokyaku, 20200401, 20200401, 20230601, 0, 0, 0, 0, 0, kEarlierDisposal, 0},
        {"disposal: no date", jyokyaku, 20200401, 20200401, 1, 0, 0, 0, 0, 0, kNone, 4},
        {"disposal: before the period", jyokyaku, 20200401, 20200401, 20240331, 0, 0, 0, 0, 0, kNone, 5},
        {"disposal: after the period", jyokyaku, 20200401, 20200401, 20250401, 0, 0, 0, 0, 0, kNone, 6},
        {"disposal: before acquisition in the period", jyokyaku, 20240601, 20240601, 20240501, 0, 0, 0, 0, 0, kNone, 7},
        {"disposal: before service", jyokyaku, 20200401, 20240801, 20240701, 0, 0, 0, 0, 0, kNone, 8},
        {"disposal: no service start", jyokyaku, 20200401, 20240801, 20240701, 0, 0, 0, 0, 0, kNoService, 0},
        {"disposal: in order", jyokyaku, 20200401, 20200401, 20240701, 0, 0, 0, 0, 0, kNone, 0},
        {"retirement: no date", yuusi, 20200401, 20200401, 0, 1, 0, 0, 0, 0, kNone, 9},
        {"retirement: before acquisition", yuusi, 20200401, 20200401, 0, 20200301, 0, 0, 0, 0, kNone, 10},
        {"retirement: after the period", yuusi, 20200401, 20200401, 0, 20250401, 0, 0, 0, 0, kNone, 11},
        {"retirement: before service", yuusi, 20200401, 20240801, 0, 20240701, 0, 0, 0, 0, kNone, 12},
        {"retirement: earlier period", yuusi, 20200401, 20200401, 0, 20230701, 0, 0, 0, 0, kNone, 0},
        {"sale: none", shobun, 20200401, 20200401, 0, 20240601, 0, 0, 0, 0, kNone, 0},
        {"sale: no date", shobun, 20200401, 20200401, 0, 20240601, 1, 0, 0, 0, kNone, 13},
        {"sale: before acquisition", shobun, 20200401, 20200401, 0, 20240601, 20200301, 0, 0, 0, kNone, 14},
        {"sale: after the period", shobun, 20200401, 20200401, 0, 20240601, 20250401, 0, 0, 0, kNone, 15},
        {"sale: before the retirement", shobun, 20200401, 20200401, 0, 20240601, 20240501, 0, 0, 0, kNone, 16},
        {"sale: before the period", shobun, 20200401, 20200401, 0, 20230101, 20230601, 0, 0, 0, kNone, 17},
        {"sale: before service", shobun, 20200401, 20240901, 0, 20240601, 20240801, 0, 0, 0, kNone, 18},
        {"sale: in order", shobun, 20200401, 20200401, 0, 20240601, 20240801, 0, 0, 0, kNone, 0},
        {"impairment: no date", touki, 20200401, 20200401, 0, 0, 0, 1, 0, 0, kNone, 19},
        {"impairment: before acquisition", touki, 20200401, 20200401, 0, 0, 0, 20200301, 0, 0, kNone, 20},
        {"impairment: after the period", touki, 20200401, 20200401, 0, 0, 0, 20250401, 0, 0, kNone, 21},
        {"impairment: after disposal", touki, 20200401, 20200401, 20240601, 0, 0, 20240701, 0, 0, kNone, 22},
        {"impairment: after retirement", touki, 20200401, 20200401, 0, 20240601, 0, 20240701, 0, 0, kNone, 23},
        {"impairment: before the period", touki, 20200401, 20200401, 0, 0, 0, 20240331, 0, 0, kNone, 24},
        {"impairment: before service", touki, 20200401, 20240801, 0, 0, 0, 20240701, 0, 0, kNone, 25},
        {"impairment: in order", touki, 20200401, 20200401, 0, 0, 0, 20240701, 0, 0, kNone, 0},
        {"earlier impairment: no date", kanendo, 20200401, 20200401, 0, 0, 0, 0, 1, 0, kNone, 26},
        {"earlier impairment: before acquisition", kanendo, 20200401, 20200401, 0, 0, 0, 0, 20200301, 0, kNone, 27},
        {"earlier impairment: after the period", kanendo, 20200401, 20200401, 0, 0, 0, 0, 20250401, 0, kNone, 28},
        {"earlier impairment: after disposal", kanendo, 20200401, 20200401, 20240601, 0, 0, 0, 20240701, 0, kNone, 29},
        {"earlier impairment: after retirement", kanendo, 20200401, 20200401, 0, 20240601, 0, 0, 20240701, 0, kNone,
         30},
        {"earlier impairment: in the period", kanendo, 20200401, 20200401, 0, 0, 0, 0, 20240401, 0, kNone, 31},
        {"earlier impairment: before service", kanendo, 20200401, 20230801, 0, 0, 0, 0, 20230701, 0, kNone, 32},
        {"earlier impairment: before service, opening value entered", kanendo, 20200401, 20230801, 0, 0, 0, 0, 20230701,
         0, kOpeningEntered, 0},
        {"earlier impairment: in order", kanendo, 20200401, 20200401, 0, 0, 0, 0, 20231001, 0, kNone, 0},
        {"obligation: not booked", keijyou, 20200401, 20200401, 0, 0, 0, 0, 0, 0, kNone, 0},
        {"obligation: no date", keijyou, 20200401, 20200401, 0, 0, 0, 0, 0, 1, kNone, 36},
        {"obligation: before acquisition", keijyou, 20200401, 20200401, 0, 0, 0, 0, 0, 20200301, kNone, 37},
        {"obligation: after disposal", keijyou, 20200401, 20200401, 20240601, 0, 0, 0, 0, 20240701, kNone, 38},
        {"obligation: after an earlier disposal", keijyou, 20200401, 20200401, 20230601, 0, 0, 0, 0, 20240701,
         kEarlierDisposal, 0},
        {"obligation: in order", keijyou, 20200401, 20200401, 0, 0, 0, 0, 0, 20240701, kNone, 0},
    };
    // Both 0 and 1 give an empty date; what tells them apart is the event's flag, which the loop
    // sets for 1 and not for 0.
    auto date = [](int32_t ymd) { return ymd <= 1 ? WAREKIDATA() : W(ymd); };
    CSisanCalc calc;
    env.Setup(calc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SISANDATA d = env.Asset(2, 10, 1200000, c.syutoku, c.kyouyou, 600000);
        // The helper is called with a real date to set the flag and the method, then the date is
        // replaced. This is how an event entered without a date comes about. Retirement and sale
        // are built the same way.
        if (c.dispose != 0) {
            Dispose(d, 20240401, 2);
            d.JyokyakuNengappi = date(c.dispose);
        }
        if (c.retire != 0) {
            Retire(d, 20240401, 2);
            d.YuushiJyokyaku = date(c.retire);
        }
        if (c.sell != 0) {
            Sell(d, 20240401);
            d.YuushiShobun = date(c.sell);
        }
        // Here flag and date are written in both directions, so an event that was not entered has
        // flag 0 and an empty date.
        d.GensonToukiFlag = c.impair != 0 ? 1 : 0;
        d.GensonTNengappi = date(c.impair);
        d.GensonKanendoFlag = c.earlier != 0 ? 1 : 0;
        d.GensonKNengappi = date(c.earlier);
        d.JyokyosaimuKeijyouFlag = c.book != 0 ? 1 : 0;
        d.JyokyosaimuKeijyouNengappi = date(c.book);
        d.ZenkiJyokyakuKubun = c.extra == kEarlierDisposal ? 1 : 0;
        d.KisyuchoubokakakuInputKubun = c.extra == kOpeningEntered ? 1 : 0;
        // Only the number is replaced, as CheckYMDKyouyou stores it. The disposal on 2024-07-01
        // lies before it, yet the result is 0 and not 8.
        if (c.extra == kNoService) d.KyouyouNengappi.YMD = 29991231;
        // The inner parentheses are needed, because a call binds more tightly than the .*
        // operator.
        EXPECT_EQ((calc.*c.check)(&d), c.code);
    }
    // A date that does not count keeps no number; one that is none keeps
    // its number, but for the obligation's.
    SISANDATA d = env.Asset(2, 10, 1200000, 20200401);
    // The disposal flag is not set, so the date is dropped without an error.
    d.JyokyakuNengappi = W(20240701);
    EXPECT_EQ(calc.CheckYMDJyokyaku(&d), 0);
    EXPECT_EQ(d.JyokyakuNengappi.YMD, 0);
    d.JyokyosaimuKeijyouFlag = 1;
    // Filling in the number alone, without era, year, month and day, does not make a date. The
    // obligation's check reports 36 and clears the number; the impairment's check further down
    // reports 19 and keeps it.
    d.JyokyosaimuKeijyouNengappi.YMD = 20240701;
    EXPECT_EQ(calc.CheckYMDKeijyou(&d), 36);
    EXPECT_EQ(d.JyokyosaimuKeijyouNengappi.YMD, 0);
    d.GensonToukiFlag = 1;
    d.GensonTNengappi.YMD = 20240701;
    EXPECT_EQ(calc.CheckYMDGensonTouki(&d), 19);
    EXPECT_EQ(d.GensonTNengappi.YMD, 20240701);
}

TEST_F(ClassificationTest, CompressionKindOutsideItsRangeFailsEverySelector) {
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = InService();
    d.AssyukuKeiriKubun = 4;
    // Different codes fail with the same message, so the compression kind is refused whichever
    // amount is asked for.
    for (int32_t code : {20, 23, 99}) {
        try {
            calc._GetKoumokuKingaku(&d, code);
            ADD_FAILURE() << "code " << code;
        } catch (const CQVException& e) {
            EXPECT_EQ(e.GetMessage(), "圧縮記帳の区分が不正です。");
        }
    }
    // The rate selector and the full calculation have to stop as well, instead of going on with an
    // unknown kind.
    EXPECT_THROW(calc._GetKoumokuRitu(&d, 77), CQVException);
    EXPECT_THROW(calc.CalcAll(&d), CQVException);
}

TEST_F(ClassificationTest, PeriodEndTestAndDisposalStates) {
    CSisanCalc early;
    // One day short of the year's end, so an asset still held is not at its period end. For one
    // disposed of in the period the answer is 1 nevertheless.
    env.Setup(early, 20250330);
    SISANDATA held = InService();
    EXPECT_EQ(early._IsKimatuKeisan(&held), 0);
    SISANDATA gone = InService();
    Dispose(gone, 20240801, 2);
    EXPECT_EQ(early._IsKimatuKeisan(&gone), 1);
    // An interim closing gives only even states (or -1).
    for (int32_t method : {1, 2}) {
        SISANDATA d = InService();
        Dispose(d, 20240801, method);
        // Closing date, period and kind of closing are passed in and do not come from Setup: this
        // is the interim closing of 2024-09-30, while the calculator was set up for 2025-03-30.
        const int32_t state = early.GetSyoriJyoutai(&d, 20240930, 20240401, 20250331, 2, 0);
        // In C++ -1 % 2 is -1, so a state of -1 would fail here too: a disposal before the interim
        // date must get a real state.
        EXPECT_EQ(state % 2, 0) << state;
    }
    // Service begins on 2025-04-01, after the closing date and the period, so there is no state to
    // give.
    SISANDATA later = InService(20250401);
    EXPECT_EQ(early.GetSyoriJyoutai(&later, 20240930, 20240401, 20250331, 1, 0), -1);
}

TEST_F(ClassificationTest, RetirementObligationBookingDates) {
    CSisanCalc calc;
    env.Setup(calc);
    struct {
        const char* name;
        // A braced date lists the number, left at 0, then era, year, month and day. Era 4 is
        // Heisei, which ended on 2019-04-30, and era 5 is Reiwa, which began the day after. So
        // year 31 month 5 of the one and year 1 month 4 of the other are refused, although their
        // fields look plausible one by one.
        WAREKIDATA booking;
        int32_t error;
    } cases[] = {
        {"a sound booking", W(20240601), 0},
        {"Heisei 31, May: a day that never was", {0, 4, 31, 5, 1}, 2},
        {"Reiwa 1, May", {0, 5, 1, 5, 1}, 0},
        {"Reiwa 1, April: a day that never was", {0, 5, 1, 4, 1}, 2},
        {"booked after the calculation date", W(20250401), 16},
        {"booked before the acquisition", W(20090401), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SISANDATA d = env.Asset(2, 10, 1200000, 20100401, 0, 600000);
        d.JyokyosaimuKeijyouFlag = 1;
        d.JyokyosaimuKeijyouNengappi = c.booking;
        // A life within the allowed range, so that the booking date alone decides the result.
        d.JyokyosaimuTaiyouNennsuu = 10;
        EXPECT_EQ(calc.JyosaiErrorCheck(&d), c.error);
    }
}

// The unit of the life depends on the method: years from 1 to 100 for method 2, months from 1 to
// 1200 for method 5, which is the same 100 years. Values outside give 5 and 6. The largest integer
// and the negative lives make sure that both ends are checked before the life is used.
TEST_F(ClassificationTest, RetirementObligationLivesOutsideTheRateTablesAreInputErrors) {
    CSisanCalc calc;
    env.Setup(calc);
    struct {
        int32_t method, life, error;
    } cases[] = {
        {2, 1, 0},    {2, 100, 0},  {2, 0, 5},     {2, 101, 5},     {2, 2147483647, 5}, {2, -1, 5},
        {5, 1, 0},    {5, 1200, 0}, {5, 0, 6},     {5, 1201, 6},    {5, 2147483647, 6}, {5, -12, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " life " << c.life);
        // The asset's own life stays at 10; what varies is the life of the obligation.
        SISANDATA d = env.Asset(c.method, 10, 1200000, 20100401, 0, 600000);
        d.JyokyosaimuKeijyouFlag = 1;
        d.JyokyosaimuKeijyouNengappi = W(20240601);
        d.JyokyosaimuTaiyouNennsuu = c.life;
        EXPECT_EQ(calc.JyosaiErrorCheck(&d), c.error);
    }
}

TEST_F(ClassificationTest, IdleMonthsAreNotDepreciated) {
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = InService();
    // Three idle months out of twelve leave 9 to depreciate.
    d.YuukyuuKadou2 = d.YuukyuuKadou3 = d.YuukyuuKadou4 = 1;
    EXPECT_EQ(calc.CalcYuukyuuKadouTukisuu(20240401, 20250331, d), 9);
    calc.CalcAll(&d);
    EXPECT_EQ(d.ShoukyakuTukisuuZeimu, 9);
    EXPECT_EQ(d.ToukiShoukyakugaku, 90000);  // 120,000 × 9 / 12
    SISANDATA all = InService();
    // The index runs from 0 to 11. With all twelve months idle the count is 0.
    for (int m = 0; m < 12; ++m) YuukyuuKadouAt(all, m) = 1;
    EXPECT_EQ(calc.CalcYuukyuuKadouTukisuu(20240401, 20250331, all), 0);
    // Idle months booked with depreciation are counted in the books.
    d.YuukyuuToukiShoukyakuGakuKeijyou = 1;
    // Computes the same record a second time. With the flag set, the months in the books go back
    // to 12 although three are idle.
    calc.CalcAll(&d);
    EXPECT_EQ(d.ShoukyakuTukisuu, 12);
}

TEST_F(ClassificationTest, RecordsTheDriverDoesNotComputeStayAsTheyWere) {
    // Setup is left out on purpose. CalcAll must refuse to work without a fiscal year, and its
    // message names the function that has to be called first.
    CSisanCalc unready;
    SISANDATA d = InService();
    try {
        unready.CalcAll(&d);
        ADD_FAILURE() << "no failure";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "[SetJigyounendoData()]関数が実行されていません。");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "CalcAll()");
    }
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA noType = InService();
    // DataCase would throw for a missing type and for class 0. CalcAll passes over the record
    // before it gets there, so neither is reported.
    noType.SisanSyuruiData = nullptr;
    noType.Shoukyakukubun = 0;  // inconsistent, yet not looked at
    // An arbitrary figure that a calculation would overwrite; finding it again shows that the
    // record was not touched.
    noType.ToukiShoukyakugaku = 123;
    calc.CalcAll(&noType);
    EXPECT_EQ(noType.ToukiShoukyakugaku, 123);
    SISANDATA both = InService();
    // Retired in place and then disposed of in the same period, the combination with state code
    // 21022. CalcAll returns without an exception and keeps the figure entered below.
    Retire(both, 20240901, 1);
    Dispose(both, 20241001, 1);
    both.ToukiShoukyakugaku = 77;
    calc.CalcAll(&both);
    EXPECT_EQ(both.ToukiShoukyakugaku, 77);
}

}  // namespace
