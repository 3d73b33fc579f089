// Depreciable-asset declaration figures: classes, valuations, book values and the reasons.
#include <gtest/gtest.h>

#include "calc/SisanCalc.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::Dispose;
using calctest::W;

// A corporation's year from 1 April of `year`: its declaration is the one of
// 1 January of year + 1 (window 2 January of `year` to that day).
struct DeclarationYear {
    explicit DeclarationYear(int32_t year, int32_t h19 = 0) {
        env.profile->ShokyakuSisanCalcH19 = h19;
        env.SetYear(year * 10000 + 401, (year + 1) * 10000 + 331);
        env.Setup(calc);
    }
    // A declared tangible asset of region "01" (previously "02").
    SISANDATA Asset(int32_t method, int32_t life, int32_t syutoku, double cost = 1000000) {
        SISANDATA d = env.Asset(method, life, cost, syutoku);
        d.ShoukyakuSisanSyurui = 1;
        d.TiikiCode = "01";
        d.TiikiCodeZenkai = "02";
        return d;
    }
    CalcEnv env;
    CSisanCalc calc;
};

TEST(DeclarationTest, ValuationsYearByYear) {
    struct {
        const char* name;
        int32_t life, syutoku, year;
        double touki, zenki;
        int32_t zanzonritu;
    } cases[] = {
        // Life 10 (old declining-balance rate 0.206): the first year's half
        // rate 897 and the later years' 794.
        {"life 10, first year", 10, 20240601, 2024, 897000, 0, 897},
        {"life 10, next year", 10, 20240601, 2025, 712218, 897000, 794},
        // Acquired on 2 January of the year before: new on this declaration;
        // on 1 January of it: held from before, in its second declaration.
        {"acquired on 2 January", 10, 20240102, 2024, 897000, 0, 897},
        {"acquired on 1 January", 10, 20240101, 2024, 712218, 897000, 794},
        // Life 2 (658, then 316): 65,705 in the third declaration; the fourth
        // chain 20,762 is raised to the 5% floor.
        {"life 2, third year", 2, 20220601, 2024, 65705, 207928, 316},
        {"life 2, fourth year, at the 5% floor", 2, 20210601, 2024, 50000, 65705, 316},
        {"life 2, long held", 2, 20000601, 2024, 50000, 50000, 316},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeclarationYear y(c.year);
        SISANDATA d = y.Asset(1, c.life, c.syutoku);
        d.Kisyuchoubokakaku = 500000;
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.ToukiHyoukagaku, c.touki);
        EXPECT_EQ(d.ZenkiHyoukagaku, c.zenki);
        EXPECT_EQ(d.ChouboHyoukaKubun, c.zanzonritu);
    }
}

TEST(DeclarationTest, EnteredValuations) {
    DeclarationYear y(2024);
    SISANDATA d = y.Asset(1, 10, 20200601);
    // An entered current valuation is taken as it stands, below the floor.
    d.ToukiHyoukaInputKubun = 1;
    d.ToukiHyoukaInputKingaku = 1000;
    y.calc.CalcAll(&d);
    EXPECT_EQ(d.ToukiHyoukagaku, 1000);
    // An entered previous valuation is carried on by the later-year ratio
    // and then floored.
    d.ToukiHyoukaInputKubun = 0;
    d.ZenHyoukaInputKubun = 1;
    for (const auto& [zen, touki] : {std::pair{600000.0, 476400.0}, std::pair{60000.0, 50000.0}}) {
        d.ZenHyoukaInputKingaku = zen;
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.ToukiHyoukagaku, touki);
        EXPECT_EQ(d.ZenkiHyoukagaku, zen);
    }
}

TEST(DeclarationTest, BookValues) {
    struct {
        const char* name;
        int32_t h19, method, syutoku, year;
        double touki, zenki;
    } cases[] = {
        // The old declining-balance chain (0.206), 7 months in the first year.
        {"old rules, first year", 0, 1, 20240601, 2024, 879833, 0},
        {"old rules, next year", 0, 1, 20240601, 2025, 698587, 879833},
        // The rules from 2007, 200% table (0.200): down the declining balance
        // until a year's amount falls below the guarantee 65,520, then the
        // revised rate 0.250 on the revised value 289,450 to the 1-yen floor.
        {"from 2007, first year", 1, 1, 20240601, 2024, 883333, 0},
        {"from 2007, next year", 1, 1, 20240601, 2025, 706666, 883333},
        {"from 2007, before the switch", 1, 1, 20190601, 2024, 289450, 361813},
        {"from 2007, after the switch", 1, 1, 20160601, 2024, 72364, 144726},
        {"from 2007, last revised year", 1, 1, 20150601, 2024, 2, 72364},
        {"from 2007, at the floor", 1, 1, 20100601, 2024, 1, 1},
        // Acquired before 2007-04-01 under the rules from 2007: down to the 5%
        // figure 50,000, then a fifth of it less 1 yen a year from 2009 on.
        {"old asset, reaches 5% in the last year", 1, 1, 19960601, 2009, 50000, 55239},
        {"old asset, a year under the five-year rule", 1, 1, 19950601, 2009, 40001, 50000},
        {"old asset, two years", 1, 1, 19940601, 2009, 30002, 40001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeclarationYear y(c.year, c.h19);
        SISANDATA d = y.Asset(c.method, 10, c.syutoku);
        d.Kisyuchoubokakaku = 500000;
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.ToukiChouboKagaku, c.touki);
        EXPECT_EQ(d.ZenkiChouboKagaku, c.zenki);
    }
}

TEST(DeclarationTest, EnteredPreviousBookValueByTheRulesFrom2007) {
    struct {
        const char* name;
        int32_t syutoku;
        double zen, touki;
    } cases[] = {
        // Above the revised value: the residual of the asset's own table, 200%
        // here (0.800), not the 250% one (0.750).
        {"200% asset above the revised value", 20150601, 800000, 640000},
        {"200% asset below it: the revised amount", 20150601, 200000, 127638},
        {"250% asset above the revised value", 20100601, 800000, 600000},
        // An old asset: the later-year ratio above its 5% figure, else a fifth
        // of that figure less 1 yen (cut, as in the computed chain).
        {"old asset above 5%", 19950601, 300000, 238200},
        {"old asset at 5%", 19950601, 50000, 40001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeclarationYear y(2024, 1);
        SISANDATA d = y.Asset(1, 10, c.syutoku);
        d.ZenChouboInputKubun = 1;
        d.ZenChouboInputKingaku = c.zen;
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.ToukiChouboKagaku, c.touki);
        EXPECT_EQ(d.ZenkiChouboKagaku, c.zen);
    }
}

TEST(DeclarationTest, ClassesOfRegionsDisposalsAndMoves) {
    struct {
        const char* name;
        const char* tiiki;
        int32_t syutoku, jyokyaku, idou;
        int32_t cls, zenki, status;
    } cases[] = {
        {"held from before", "01", 20200601, 0, 0, 1, 1, 1},
        {"another region", "03", 20200601, 0, 0, 0, 0, 1},
        {"acquired in the window", "01", 20240601, 0, 0, 3, 0, 1},
        {"acquired in the previous window", "01", 20230601, 0, 0, 1, 3, 1},
        {"disposed of in the window", "01", 20200601, 20240701, 0, 2, 1, 1},
        {"disposed of in the window, previous region", "02", 20200601, 20240701, 0, 0, 1, 1},
        {"disposed of before the window", "01", 20200601, 20231201, 0, 0, 1, 1},
        {"disposed of after the window", "01", 20200601, 20250201, 0, 1, 1, 1},
        {"acquired and disposed of in one year", "01", 20240601, 20240701, 0, 0, 0, 0},
        {"acquired on 1 January, disposed of that year", "01", 20240101, 20240701, 0, 2, 3, 1},
        {"moved in", "01", 20200601, 0, 1, 3, 1, 1},
        {"moved out", "02", 20200601, 0, 1, 2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeclarationYear y(2024);
        SISANDATA d = y.Asset(1, 10, c.syutoku);
        d.IdouUmu = c.idou;
        if (c.jyokyaku != 0) Dispose(d, c.jyokyaku, 2);
        y.calc.CalcAll(&d);
        EXPECT_EQ(y.calc.GetSikokubunrui(&d, c.tiiki), c.cls);
        EXPECT_EQ(y.calc.GetSikokubunruiZenki(&d, c.tiiki), c.zenki);
        EXPECT_EQ(y.calc.GetSinkokushoStatus(&d), c.status);
    }
}

TEST(DeclarationTest, MovedAssetKeepsItsValuationChain) {
    DeclarationYear y(2024);
    SISANDATA d = y.Asset(1, 10, 20230601);
    d.IdouUmu = 1;
    y.calc.CalcAll(&d);
    // Class 3 in its new region, valued as held from before (n = 2).
    EXPECT_EQ(d.ToukiHyoukagaku, 712218);
    EXPECT_EQ(d.ZoukajiyuuKeisan, 3);
    EXPECT_EQ(d.GenshoujiyuuKeisan, 3);
    EXPECT_EQ(d.GenshoukubunKeisan, 1);
}

TEST(DeclarationTest, NoFiguresForLeasePeriodAssetsOrLivesBeyondTheTables) {
    struct {
        const char* name;
        int32_t method, life, cihouzei;
    } cases[] = {
        {"lease-period method", 5, 60, 0},
        {"life above 100", 1, 101, 0},
        {"local-tax life above 100", 1, 10, 120},
        {"life 0", 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeclarationYear y(2025);
        SISANDATA d = y.Asset(c.method, c.life, 20230601);
        d.TaiyouNennsuuCihouzei = c.cihouzei;
        d.ZenShinkokuMijissiInputKubun = 1;
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.ToukiHyoukagaku, 0);
        EXPECT_EQ(d.ZenkiHyoukagaku, 0);
        EXPECT_EQ(d.ToukiChouboKagaku, 0);
        EXPECT_EQ(d.ZenkiChouboKagaku, 0);
        EXPECT_EQ(d.ChouboHyoukaKubun, 0);
    }
}

TEST(DeclarationTest, IncreaseAndDecreaseReasons) {
    struct {
        const char* name;
        int32_t syutoku, jyokyaku, kisyuInput, zenMijissi, inputKubun, status;
        int32_t zouka, genshou, genshoukubun, tekiyouFlag;
    } cases[] = {
        {"new", 20240601, 0, 0, 0, 0, 1, 1, 0, 0, 0},
        {"new, carried in with its book value", 20240601, 0, 1, 0, 0, 1, 4, 0, 0, 0},
        {"not declared last year", 20200601, 0, 0, 1, 0, 1, 4, 0, 0, 0},
        // The mark holds only for an asset held from before: the valuation
        // clears it for any other, so a second pass agrees with the first.
        {"not declared last year, disposed of", 20200601, 20240701, 0, 1, 0, 1, 0, 1, 1, 0},
        {"disposed of", 20200601, 20240701, 0, 0, 0, 1, 0, 1, 1, 0},
        // An entered reason of a new asset is used from then on.
        {"entered reason", 20240601, 0, 0, 0, 1, 1, 7, 0, 0, 1},
        {"not subject to the declaration", 20240601, 20240701, 0, 0, 1, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeclarationYear y(2024);
        SISANDATA d = y.Asset(1, 10, c.syutoku);
        d.KisyuchoubokakakuInputKubun = c.kisyuInput;
        d.Kisyuchoubokakaku = 900000;
        d.ZenShinkokuMijissiInputKubun = c.zenMijissi;
        d.ZoukajiyuuInputKubun = c.inputKubun;
        d.Zoukajiyuu = 7;
        if (c.jyokyaku != 0) Dispose(d, c.jyokyaku, 2);
        y.calc.CalcAll(&d);
        EXPECT_EQ(d.ZoukajiyuuKeisan, c.zouka);
        EXPECT_EQ(d.GenshoujiyuuKeisan, c.genshou);
        EXPECT_EQ(d.GenshoukubunKeisan, c.genshoukubun);
        EXPECT_EQ(d.ZoukajiyuuInputKubun9, c.tekiyouFlag);
        EXPECT_EQ(d.ZoukajiyuuInputKubun, 0);
        // A second pass keeps the redistributed kinds and the reasons.
        SISANDATA again = d;
        y.calc.CalcAll(&again);
        EXPECT_EQ(again.ZoukajiyuuKeisan, d.ZoukajiyuuKeisan);
        EXPECT_EQ(again.ZoukajiyuuInputKubun9, d.ZoukajiyuuInputKubun9);
    }
}

}  // namespace
