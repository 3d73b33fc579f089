// The impairment path: the period depreciation around current and earlier impairment dates.
#include <gtest/gtest.h>

#include "calc/SisanCalc.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::Dispose;
using calctest::W;

// A corporation's 2024 year (1 April to 31 March) and a new straight-line
// asset, life 10 (rate 0.100), 1,200,000, in service since 2020-04-01: it
// opens the year at 720,000 and takes 120,000 without an impairment.
struct ImpairedYear {
    ImpairedYear() { env.Setup(calc); }
    SISANDATA Asset(int32_t method = 2, int32_t life = 10, double cost = 1200000, int32_t syutoku = 20200401,
                    double kisyuboka = 720000) {
        return env.Asset(method, life, cost, syutoku, 0, kisyuboka);
    }
    static void Touki(SISANDATA& d, int32_t date, double loss, int32_t houhou = 1) {
        d.GensonToukiFlag = 1;
        d.GensonThouhou = houhou;
        d.GensonTNengappi = W(date);
        d.GensonTSonsitu = loss;
    }
    static void Kanendo(SISANDATA& d, int32_t date, double atochoubo, int32_t life, double loss) {
        d.GensonKanendoFlag = 1;
        d.GensonKhouhou = 1;
        d.GensonKNengappi = W(date);
        d.GensonKAtochoubo = atochoubo;
        d.GensonKTaiyou = life;
        d.GensonKSonsituRui = loss;
    }
    CalcEnv env;
    CSisanCalc calc;
};

TEST(ImpairmentTest, CurrentImpairmentByDate) {
    struct {
        const char* name;
        int32_t date, houhou;
        double period, kimatu;
        int32_t before, after, life, rate;
    } cases[] = {
        // Before the period or after it: no impairment of this period.
        {"the day before the period", 20240331, 1, 120000, 600000, 0, 0, 0, 0},
        {"after the period", 20250401, 1, 120000, 600000, 0, 0, 0, 0},
        // Split at the date: the ordinary rate up to it, then the book value
        // after the loss of 300,000 over the life left (5 years, 0.200).
        {"first day", 20240401, 1, 10000 + 75166, 334834, 1, 11, 5, 200},
        {"mid-year", 20240930, 1, 60000 + 36000, 324000, 6, 6, 5, 200},
        {"last day", 20250331, 1, 120000, 300000, 12, 0, 5, 200},
        // The whole period after the impairment: the current year counts as
        // not yet used (6 years, 0.167 on 420,000).
        {"whole period after", 20240930, 2, 70140, 349860, 0, 12, 6, 167},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImpairedYear y;
        SISANDATA d = y.Asset();
        ImpairedYear::Touki(d, c.date, 300000, c.houhou);
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.ToukiShoukyakugaku, c.period);
        EXPECT_EQ(d.KimatuChoubokakaku, c.kimatu);
        EXPECT_EQ(d.GensonTMaeTukisuu, c.before);
        EXPECT_EQ(d.GensonTAtoTukisuu, c.after);
        EXPECT_EQ(d.GensonTTaiyouKeisan, c.life);
        EXPECT_EQ(d.GensonTShoukyakuKeisan, c.rate);
        // A second pass gives the same figures.
        SISANDATA again = d;
        y.calc.CalcAll(&again);
        EXPECT_EQ(again.ToukiShoukyakugaku, d.ToukiShoukyakugaku);
    }
}

TEST(ImpairmentTest, EarlierImpairmentByDateAndBoth) {
    struct {
        const char* name;
        int32_t kanendoDate, toukiDate;
        double period, kimatu, ruikei;
    } cases[] = {
        // After an earlier impairment the value after it, 500,000, runs on
        // the life after it (6 years, 0.167).
        {"earlier only", 20230930, 0, 83500, 396500, 0},
        // Dated inside the period it is no earlier impairment.
        {"dated in the period", 20240401, 0, 120000, 360000, 0},
        // Both: half a year on the earlier figures (41,750), then the value
        // after the loss of 100,000 (338,250) over 5 years (33,825).
        {"earlier and current", 20230930, 20240930, 41750 + 33825, 304425, 300000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImpairedYear y;
        SISANDATA d = y.Asset(2, 10, 1200000, 20200401, 480000);
        ImpairedYear::Kanendo(d, c.kanendoDate, 500000, 6, 200000);
        if (c.toukiDate != 0) ImpairedYear::Touki(d, c.toukiDate, 100000);
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.ToukiShoukyakugaku, c.period);
        EXPECT_EQ(d.KimatuChoubokakaku, c.kimatu);
        EXPECT_EQ(d.GensonSonsituRuikei, c.ruikei);
    }
}

TEST(ImpairmentTest, DecliningBalanceMethods) {
    // 200%, life 10, 1,000,000 from 2020-04-01: 409,600 at the start of the
    // year (81,920 a year). Impaired at mid-year by 200,000: 40,960 before,
    // then 0.400 (life 5) on 168,640 for half a year.
    {
        ImpairedYear y;
        SISANDATA d = y.Asset(1, 10, 1000000, 20200401, 409600);
        ImpairedYear::Touki(d, 20240930, 200000);
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.GensonTMaeFutuuShoukyakugaku, 40960);
        EXPECT_EQ(d.GensonTAtochoubo, 168640);
        EXPECT_EQ(d.GensonTChouseimaeShoukyakugaku, 67456);
        EXPECT_EQ(d.GensonTShoukyakuHoshougaku, 18213);
        EXPECT_EQ(d.GensonTAtoFutuuShoukyakugaku, 33728);
        EXPECT_EQ(d.ToukiShoukyakugaku, 74688);
        EXPECT_EQ(d.KimatuChoubokakaku, 134912);
    }
    // Old declining balance after an earlier impairment without a residual:
    // the old rate of the life after it (8 years, 0.250) on the base carried
    // from that impairment (300,000 less half a year and a year: 196,875),
    // raised by 10 / 9 as the residual is 0.
    {
        ImpairedYear y;
        SISANDATA d = y.Asset(1, 10, 1000000, 20000401, 196875);
        ImpairedYear::Kanendo(d, 20220930, 300000, 8, 100000);
        d.GensonKZanzonFlag = 1;
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.GensonKShoukyakuKeisan, 250);
        EXPECT_EQ(d.GensonKKeisanKisogaku, 196875);
        EXPECT_EQ(d.ToukiShoukyakugaku, 54687);
    }
}

TEST(ImpairmentTest, LeasePeriodMethod) {
    struct {
        const char* name;
        int32_t months;
        double kisyuboka, loss, period, kimatu;
        int32_t life;
    } cases[] = {
        // 60 months from 2020-10-01, 600,000: 42 months used by the year, 48
        // by the impairment; 60,000 before, the 20,000 left over 12 months.
        {"months left after the period", 60, 180000, 100000, 60000 + 10000, 10000, 12},
        // 50 months: 2 months left after the impairment, fewer than the 6 of
        // the period: the whole value after it goes.
        {"fewer months left than the period", 50, 96000, 10000, 72000 + 14000, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImpairedYear y;
        SISANDATA d = y.Asset(5, c.months, 600000, 20201001, c.kisyuboka);
        ImpairedYear::Touki(d, 20240930, c.loss);
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.GensonTTaiyouKeisan, c.life);
        EXPECT_EQ(d.ToukiShoukyakugaku, c.period);
        EXPECT_EQ(d.KimatuChoubokakaku, c.kimatu);
    }
}

TEST(ImpairmentTest, EnteredAmountsAndLossesBeyondTheBookValue) {
    struct {
        const char* name;
        double loss, input;
        int32_t keisan, jyokyaku;  // calculation date; a disposal by method 2 (0: none)
        double period, gensonPeriod;
    } cases[] = {
        {"entered", 300000, 50000, 0, 0, 50000, 50000},
        // An entered amount beyond the room keeps the 1-yen floor.
        {"entered beyond the room", 300000, 500000, 0, 0, 419999, 419999},
        // A loss beyond the book value leaves nothing: never a negative amount.
        {"loss beyond the book value, entered", 800000, 50000, 0, 0, 0, 0},
        {"loss beyond the book value, computed", 800000, 0, 0, 0, 0, 0},
        // The entered amount is for the 10 months up to the disposal; on
        // 31 December 9 of them are in use.
        {"entered, prorated to the months in use", 300000, 100000, 20241231, 20250131, 90000, 90000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ImpairedYear y;
        if (c.keisan != 0) y.env.Setup(y.calc, c.keisan);
        SISANDATA d = y.Asset();
        ImpairedYear::Touki(d, 20240930, c.loss);
        if (c.input != 0) {
            d.ToukishoukyakugakuInputKubun = 1;
            d.ToukishoukyakugakuInput = c.input;
        }
        if (c.jyokyaku != 0) Dispose(d, c.jyokyaku, 2);
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.GensonToukiShoukyakugaku, c.gensonPeriod);
        EXPECT_EQ(d.ToukiShoukyakugaku, c.period);
        EXPECT_GE(d.KimatuChoubokakaku, 0);
    }
}

TEST(ImpairmentTest, StatesWithoutDepreciation) {
    // Disposed of in the period by method 1: the impairment figures are
    // computed, the period's depreciation is 0.
    ImpairedYear y;
    SISANDATA d = y.Asset();
    ImpairedYear::Touki(d, 20240930, 300000);
    Dispose(d, 20241231, 1);
    y.calc.CalcAll(&d);
    EXPECT_EQ(d.GensonTMaechouboKeisan, 720000);
    EXPECT_EQ(d.GensonTAtochoubo, 420000);
    EXPECT_EQ(d.ToukiShoukyakugaku, 0);
    // Not depreciated: the book values around the impairment and the loss.
    SISANDATA kept = y.Asset();
    kept.Shoukyakukubun = 2;
    ImpairedYear::Touki(kept, 20240930, 300000);
    y.calc.CalcAll(&kept);
    EXPECT_EQ(kept.GensonTMaechouboKeisan, 720000);
    EXPECT_EQ(kept.GensonTAtochoubo, 420000);
    EXPECT_EQ(kept.GensonSonsituRuikei, 300000);
    EXPECT_EQ(kept.ToukiShoukyakugaku, 0);
}

TEST(ImpairmentTest, ShortPeriodRatesRoundUpBeforeAndAtTheFirstDecimalAfter) {
    // An 11-month year; straight line, life 92 (rate 11): before the
    // impairment 11 x 11 / 12 = 10.08 goes up to 11, after it (life 91, rate
    // 11) the first decimal 0 keeps 10.
    CalcEnv env;
    env.SetYear(20240401, 20250228);
    CSisanCalc calc;
    env.Setup(calc);
    SISANDATA d = env.Asset(2, 92, 9200000, 20240401);
    d.GensonToukiFlag = 1;
    d.GensonThouhou = 1;
    d.GensonTNengappi = W(20240930);
    d.GensonTSonsitu = 100000;
    calc.CalcAll(&d);
    EXPECT_EQ(d.GensonTMaeShoukyakuritu, 11);
    EXPECT_EQ(d.GensonTTaiyouKeisan, 91);
    EXPECT_EQ(d.GensonTShoukyakuKeisan, 10);
}

TEST(ImpairmentTest, AmountsAfterAnEarlierImpairmentForTheCarryForward) {
    ImpairedYear y;
    // 200%, life 8 after the impairment (0.250, guarantee 0.07909) on the
    // opening 400,000 and the value after it, 500,000.
    SISANDATA d = y.Asset(1, 10, 1000000, 20200401, 400000);
    ImpairedYear::Kanendo(d, 20230930, 500000, 8, 100000);
    EXPECT_EQ(y.calc.CalcGensonChouseimaeShoukyakugaku(&d), 100000);
    EXPECT_EQ(y.calc.CalcGensonShoukyakuHoshougaku(&d), 39545);
    // Life changed: the recomputed life and opening value.
    d.GensonTaiyouNennsuuHenkouKubun = 1;
    d.GensonTaiyouNennsuuKeisan = 5;
    d.GensonKisyubokaKeisan = 300000;
    EXPECT_EQ(y.calc.CalcGensonChouseimaeShoukyakugaku(&d), 160000);
    EXPECT_EQ(y.calc.CalcGensonShoukyakuHoshougaku(&d), 32400);
    // Old assets have neither.
    d.SyutokuNengappi = W(20000401);
    EXPECT_EQ(y.calc.CalcGensonChouseimaeShoukyakugaku(&d), 0);
    EXPECT_EQ(y.calc.CalcGensonShoukyakuHoshougaku(&d), 0);
}

}  // namespace
