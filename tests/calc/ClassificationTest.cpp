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
    SISANDATA InService(int32_t kyouyou = 20200401) { return env.Asset(2, 10, 1200000, 20200401, kyouyou, 600000); }
    static void Dispose(SISANDATA& d, int32_t ymd, int32_t method) {
        d.JyokyakuKubun = 1;
        d.JyokyakuNengappi = W(ymd);
        d.JyokyakuKeisanhouhou = method;
    }
    static void Retire(SISANDATA& d, int32_t ymd, int32_t method) {
        d.YuushiUmn = 1;
        d.YuushiJyokyaku = W(ymd);
        d.YuushiKeisanhouhou = method;
    }
    static void Sell(SISANDATA& d, int32_t ymd) {
        d.YuushiShobunUmn = 1;
        d.YuushiShobun = W(ymd);
    }
    CalcEnv env;
};

TEST_F(ClassificationTest, StateCodesOverTheLifeOfAnAsset) {
    struct {
        const char* name;
        std::function<void(SISANDATA&)> make;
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
        SISANDATA d = InService();
        c.make(d);
        EXPECT_EQ(calc.DataKubun(&d, c.mode), c.code);
    }
}

TEST_F(ClassificationTest, StateCodeNormalisesTheStoredMethods) {
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = InService();
    Retire(d, 20240901, 0);
    EXPECT_EQ(calc.DataKubun(&d, 0), 21011);
    EXPECT_EQ(d.YuushiKeisanhouhou, 1);
    SISANDATA e = InService();
    Dispose(e, 20240801, 0);
    EXPECT_EQ(calc.GetJyokyakuKubun(&e), 3);
    EXPECT_EQ(e.JyokyakuKeisanhouhou, 2);
}

TEST_F(ClassificationTest, TimingsAroundTheCalculationDate) {
    CSisanCalc calc;
    env.Setup(calc, 20240930);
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
    deferred.BunriuKubun = 4;
    investment.BunriuKubun = 3;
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
             d.GensonToukiFlag = 1;
             d.GensonTNengappi = W(20240331);
         },
         83},
        {"life 0 on declining balance", [](SISANDATA& d, KANYOSAKIDATA&) { d.TaiyouNennsuu = 0; }, 3},
        {"life check before the compression check",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             d.TaiyouNennsuu = 101;
             d.AssyukuKeiriKubun = 2;
         },
         3},
        {"no acquisition amount", [](SISANDATA& d, KANYOSAKIDATA&) { d.KaiteiSyutokugaku = 0; }, 31},
        {"no acquisition amount under a compression reserve skips its checks",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             d.KaiteiSyutokugaku = 0;
             d.AssyukuKeiriKubun = 2;
             d.ZanzonBokaInputKubun = 1;
             d.ZanzonBoka = 5;
         },
         0},
        {"entered residual above the cost",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             d.ZanzonInputKubun = 1;
             d.ZanzonInputKingaku = 1300000;
         },
         6},
        {"implementation rate above 200", [](SISANDATA& d, KANYOSAKIDATA&) { d.ShoukyakuJishiritu = 201; }, 801},
        {"individual, zero denominator",
         [](SISANDATA& d, KANYOSAKIDATA& p) {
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
             d.SyutokuNengappi = W(20240601);
             d.KyouyouNengappi = W(20240601);
             d.CyutoKeisanKubun = 2;
         },
         810},
        {"transitional lease within its dates", [](SISANDATA& d, KANYOSAKIDATA&) { d.KeikaLeaseKubun = 1; }, 0},
        {"transitional lease outside its dates",
         [](SISANDATA& d, KANYOSAKIDATA&) {
             d.KeikaLeaseKubun = 1;
             d.SyutokuNengappi = d.KyouyouNengappi = W(20060401);
         },
         100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CalcEnv local;
        SISANDATA d = local.Asset(1, 10, 1200000, 20200401, 20200401, 600000);
        c.make(d, *local.profile);
        CSisanCalc calc;
        local.Setup(calc);
        const int32_t error = calc.ErrorCheck(&d);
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
    struct {
        const char* name;
        std::function<void(SISANDATA&)> make;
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
        local.SetYear(20240401, 20250331, 0, 20240930);
        CSisanCalc calc;
        local.Setup(calc, 20240731, c.kessann);
        SISANDATA d = local.Asset(2, 10, 1200000, 20200401, 20200401, 600000);
        c.make(d);
        EXPECT_EQ(calc.DataKubun(&d, 0), c.kubun);
        EXPECT_EQ(calc.SyoyuuTukisuu(&d), c.months);
        EXPECT_EQ(calc.GetKeisanSiteibi(), 20240731);
    }
}

// A lease period in months (the useful-life field) less the months run up to
// the day before the period start; nothing for a lease begun later.
TEST_F(ClassificationTest, LeaseMonthsLeftAtThePeriodStart) {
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
        SISANDATA d = local.Asset(2, c.months, 1200000, c.kyouyou);
        EXPECT_EQ(calc.GetKeikaLeaseTukisuu(&d), c.left);
    }
}

// An asset acquired in the period on or after the day of the rule is marked
// for the interim calculation; the input check then passes it.
TEST_F(ClassificationTest, TheInterimMarkFollowsTheAcquisitionDate) {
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
        local.SetYear(c.from, c.to);
        CSisanCalc calc;
        local.Setup(calc);
        SISANDATA d = local.Asset(2, 10, 1200000, c.syutoku);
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
    d.SyutokuNengappi = WAREKIDATA();
    EXPECT_EQ(calc.CheckYMDSyutoku(&d), 0);
    EXPECT_EQ(d.SyutokuNengappi.YMD, 20240601);
    SISANDATA early = env.Asset(2, 10, 1200000, 20240501);
    EXPECT_EQ(calc.ErrorCheck(&early), 804);
    early.KisyuchoubokakakuInputKubun = 1;
    EXPECT_EQ(calc.CheckYMDSyutoku(&early), 0);
    // An empty service date is stored as 29991231 and is no error.
    SISANDATA noService = env.Asset(2, 10, 1200000, 20240701);
    noService.KyouyouNengappi = WAREKIDATA();
    EXPECT_EQ(calc.CheckYMDKyouyou(&noService), 0);
    EXPECT_EQ(noService.KyouyouNengappi.YMD, 29991231);
}

TEST_F(ClassificationTest, CompressionKindOutsideItsRangeFailsEverySelector) {
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = InService();
    d.AssyukuKeiriKubun = 4;
    for (int32_t code : {20, 23, 99}) {
        try {
            calc._GetKoumokuKingaku(&d, code);
            ADD_FAILURE() << "code " << code;
        } catch (const CQVException& e) {
            EXPECT_EQ(e.GetMessage(), "圧縮記帳の区分が不正です。");
        }
    }
    EXPECT_THROW(calc._GetKoumokuRitu(&d, 77), CQVException);
    EXPECT_THROW(calc.CalcAll(&d), CQVException);
}

TEST_F(ClassificationTest, PeriodEndTestAndDisposalStates) {
    CSisanCalc early;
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
        const int32_t state = early.GetSyoriJyoutai(&d, 20240930, 20240401, 20250331, 2, 0);
        EXPECT_EQ(state % 2, 0) << state;
    }
    SISANDATA later = InService(20250401);
    EXPECT_EQ(early.GetSyoriJyoutai(&later, 20240930, 20240401, 20250331, 1, 0), -1);
}

TEST_F(ClassificationTest, RetirementObligationBookingDates) {
    CSisanCalc calc;
    env.Setup(calc);
    struct {
        const char* name;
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
        d.JyokyosaimuTaiyouNennsuu = 10;
        EXPECT_EQ(calc.JyosaiErrorCheck(&d), c.error);
    }
}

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
    d.YuukyuuKadou2 = d.YuukyuuKadou3 = d.YuukyuuKadou4 = 1;
    EXPECT_EQ(calc.CalcYuukyuuKadouTukisuu(20240401, 20250331, d), 9);
    calc.CalcAll(&d);
    EXPECT_EQ(d.ShoukyakuTukisuuZeimu, 9);
    EXPECT_EQ(d.ToukiShoukyakugaku, 90000);  // 120,000 × 9 / 12
    SISANDATA all = InService();
    for (int m = 0; m < 12; ++m) YuukyuuKadouAt(all, m) = 1;
    EXPECT_EQ(calc.CalcYuukyuuKadouTukisuu(20240401, 20250331, all), 0);
    // Idle months booked with depreciation are counted in the books.
    d.YuukyuuToukiShoukyakuGakuKeijyou = 1;
    calc.CalcAll(&d);
    EXPECT_EQ(d.ShoukyakuTukisuu, 12);
}

TEST_F(ClassificationTest, RecordsTheDriverDoesNotComputeStayAsTheyWere) {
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
    noType.SisanSyuruiData = nullptr;
    noType.Shoukyakukubun = 0;  // inconsistent, yet not looked at
    noType.ToukiShoukyakugaku = 123;
    calc.CalcAll(&noType);
    EXPECT_EQ(noType.ToukiShoukyakugaku, 123);
    SISANDATA both = InService();
    Retire(both, 20240901, 1);
    Dispose(both, 20241001, 1);
    both.ToukiShoukyakugaku = 77;
    calc.CalcAll(&both);
    EXPECT_EQ(both.ToukiShoukyakugaku, 77);
}

}  // namespace
