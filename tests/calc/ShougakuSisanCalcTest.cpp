/*
 * Checks how the small-amount asset calculator expenses an asset's cost, takes an individual's
 * business share, splits the amount over the expense headings and works out the values for the
 * yearly declaration. The fixture builds a record with Asset and runs it through Calc, which reads
 * the period from the profile and writes its results back into the same record. Profile changes
 * therefore have to come before Calc. The business-use ratio is also compared with the fixed-asset
 * calculator's reading of it, and the final test repeats the work through the ledger, in an
 * environment of its own.
 */
#include <gtest/gtest.h>

#include "calc/ShougakuSisanCalc.h"
#include "calc/SisanCalc.h"
#include "dataset/QVShougakuSisan.h"
#include "tests/calc/CalcTestEnv.h"

namespace {

using calctest::CalcEnv;
using calctest::W;

// A year from April 2024: the current declaration is that of 1 January 2025
// (window 2024-01-02 to 2025-01-01), the previous one that of 1 January 2024.
class ShougakuTest : public testing::Test {
protected:
    // Without a service date the asset enters service on its acquisition date. The life of 10
    // years selects the ratios behind the expected declaration figures, so changing it here
    // invalidates them.
    SHOUGAKUSISANDATA Asset(double cost, int32_t syutoku, int32_t kyouyou = 0) {
        SHOUGAKUSISANDATA d;
        d.Syutokukakaku = cost;
        d.SyutokuNengappi = W(syutoku);
        d.KyouyouNengappi = W(kyouyou != 0 ? kyouyou : syutoku);
        d.TaiyouNennsuu = 10;
        d.ShoukyakuSisanSyurui = 1;
        d.TiikiCode = "01";
        return d;
    }
    // A new calculator is made for each call, so nothing is carried from one record to the next.
    // The period must be set before CalcAll. The default calculation date is the last day of the
    // year, and an earlier one gives an interim calculation.
    void Calc(SHOUGAKUSISANDATA& d, int32_t keisanSiteibi = 20250331) {
        CShougakuSisanCalc calc;
        const KANYOSAKIDATA& p = *env.profile;
        const SHOUGAKUCALCKIKAN kikan{p.SeturituYMD, p.JigyonendoFrom, p.JigyonendoTo, W(keisanSiteibi), env.context};
        calc.SetJigyounendoData(&kikan);
        calc.CalcAll(&d);
    }
    // googletest builds a new fixture for each test, so a profile changed in one test does not
    // reach another.
    CalcEnv env;
};

TEST_F(ShougakuTest, TheCostIsExpensedInThePeriodOfService) {
    // The acquisition date is 1 March 2024 in every row, before the period, so the first row shows
    // that the service date decides. In the third row service begins on 10 October, inside the
    // year but after the calculation date of 30 September.
    struct {
        const char* name;
        int32_t kyouyou, keisan, kisyuInput;
        double expected;
    } cases[] = {
        {"in service in the period", 20240610, 20250331, 0, 250000},
        {"in service before the period", 20240310, 20250331, 0, 0},
        {"in service after the calculation date", 20241010, 20240930, 0, 0},
        {"carried in with an opening book value", 20240610, 20250331, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SHOUGAKUSISANDATA d = Asset(250000, 20240301, c.kyouyou);
        d.KisyuchoubokakakuInputKubun = c.kisyuInput;
        // A ratio of 1/2 is entered although the business is a corporation: if it were applied,
        // the first case would give 125,000 instead of 250,000.
        d.JigyouSenyouWariaiBunsi = "1";
        d.JigyouSenyouWariaiBunbo = "2";
        Calc(d, c.keisan);
        EXPECT_EQ(d.ToukiShoukyakugakuKeisan, c.expected);
        // A corporation has no business-use ratio.
        EXPECT_TRUE(d.JigyouSenyouWariaiBunsi.empty());
        EXPECT_EQ(d.JigyouSenyouWariaiKeisan, 0);
    }
}

TEST_F(ShougakuTest, AnIndividualExpensesTheBusinessShare) {
    // Kind 2 makes the business an individual, for whom the ratio is applied instead of being
    // cleared.
    env.profile->HojinKojinKubun = 2;
    struct {
        const char* bunsi;
        const char* bunbo;
        int32_t hasuu;
        double ratio;
        const char* text;
        double amount;
    } cases[] = {
        {"2", "3", 1, 66, "66", 166666},    // 66.66...% toward zero; 250,000 × 2 / 3 by the business rounding
        {"2", "3", 2, 66, "66", 166667},    // half up
        {"1", "1", 1, 100, "100", 250000},  // the whole
        {"", "", 1, 0, "", 250000},         // no ratio entered: equal texts, the whole
        {"50", "0", 1, 0, "", 0},           // no denominator: no share
        {"3", "2", 1, -1, "x", 375000},     // a ratio above 100% leaves the ratio fields
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bunsi) + "/" + c.bunbo);
        // The rounding kind acts on the amount, not on the percent: both 2/3 rows keep 66. The
        // amount comes from the entered fraction, since 66% of 250,000 would be only 165,000.
        env.profile->HasuuSyoukyaku = c.hasuu;
        SHOUGAKUSISANDATA d = Asset(250000, 20240610);
        d.JigyouSenyouWariaiBunsi = c.bunsi;
        d.JigyouSenyouWariaiBunbo = c.bunbo;
        // The markers -1 and "x" tell a field left untouched from one written as 0 or empty. With
        // 3/2 both markers survive, yet the amount is still 250,000 × 3 / 2 = 375,000.
        d.JigyouSenyouWariaiKeisan = -1;
        d.JigyouSenyouWariaiText = "x";
        Calc(d);
        EXPECT_EQ(d.JigyouSenyouWariaiKeisan, c.ratio);
        EXPECT_EQ(d.JigyouSenyouWariaiText, c.text);
        EXPECT_EQ(d.ToukiShoukyakugakuKeisan, c.amount);
    }
}

// Both records read the ratio texts alike: the text is the whole percent,
// cut; the fixed-asset record keeps the fraction, the small-amount record
// the whole percent. No ratio (-1, "x": the figures are left as they stand).
TEST_F(ShougakuTest, BothRecordsReadTheBusinessUseRatioAlike) {
    env.profile->HojinKojinKubun = 2;
    // The 0.29 row guards the cut to a whole percent: in binary floating point 0.29 × 100 comes
    // out just below 29, so a plain cut would give 28.
    struct {
        const char* bunsi;
        const char* bunbo;
        const char* text;
        double fraction, percent;
    } cases[] = {
        {"1", "2", "50", 0.5, 50},
        {"2", "3", "66", 2.0 / 3, 66},
        {"0.29", "1", "29", 0.29, 29},
        {"1.5", "3", "50", 0.5, 50},
        {"1", "1", "100", 1, 100},
        {"0", "5", "0", 0, 0},
        {"1", "0", "", 0, 0},
        {"1", "-2", "", 0, 0},
        {"", "", "", 0, 0},
        {"3", "2", "x", -1, -1},
        {"-1", "2", "x", -1, -1},
    };
    CSisanCalc calc;
    env.Setup(calc);
    CShougakuSisanCalc small;
    const KANYOSAKIDATA& p = *env.profile;
    // The period end doubles as the calculation date. The small-amount calculator gets its period
    // and context through this block, while the fixed-asset one is prepared by the environment.
    const SHOUGAKUCALCKIKAN kikan{p.SeturituYMD, p.JigyonendoFrom, p.JigyonendoTo, p.JigyonendoTo, env.context};
    small.SetJigyounendoData(&kikan);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.bunsi) + "/" + c.bunbo);
        SISANDATA fixed;
        SHOUGAKUSISANDATA shougaku;
        fixed.JigyouSenyouWariaiBunsi = shougaku.JigyouSenyouWariaiBunsi = c.bunsi;
        fixed.JigyouSenyouWariaiBunbo = shougaku.JigyouSenyouWariaiBunbo = c.bunbo;
        fixed.JigyouSenyouWariaiKeisan = shougaku.JigyouSenyouWariaiKeisan = -1;
        fixed.JigyouSenyouWariaiText = shougaku.JigyouSenyouWariaiText = "x";
        // The ratio step is called on its own, so neither record needs a cost, dates or a life.
        calc.CalcJigyouSenyouWariai(&fixed);
        small.CalcJigyouSenyouWariai(&shougaku);
        EXPECT_EQ(fixed.JigyouSenyouWariaiText, c.text);
        EXPECT_EQ(shougaku.JigyouSenyouWariaiText, c.text);
        // The fraction can be a repeating one such as 2/3 and is compared with a tolerance; the
        // percent is a whole number and must match exactly.
        EXPECT_DOUBLE_EQ(fixed.JigyouSenyouWariaiKeisan, c.fraction);
        EXPECT_EQ(shougaku.JigyouSenyouWariaiKeisan, c.percent);
    }
}

// Each third of 10,000 is 3,333.33. Three cut shares would add up to 9,999, so the remaining 1
// goes to HanbaikanrihiKeisan and the parts equal the whole again.
TEST_F(ShougakuTest, TheAmountIsSplitOverTheExpenses) {
    SHOUGAKUSISANDATA d = Asset(10000, 20240610);
    d.HanbaikanrihiBunsi = d.SeizougenkaBunsi = d.EigyougaihiyouBunsi = "1";
    d.HanbaikanrihiBunbo = d.SeizougenkaBunbo = d.EigyougaihiyouBunbo = "3";
    Calc(d);
    EXPECT_EQ(d.HanbaikanrihiKeisan, 3334);
    EXPECT_EQ(d.SeizouhiKeisan, 3333);
    EXPECT_EQ(d.EigyougaihiyouKeisan, 3333);
}

// Life 10: first-year ratio 0.897, later years 0.794, old declining-balance
// rate 0.206; cost 1,000,000.
TEST_F(ShougakuTest, DeclarationFiguresByTheAcquisitionDate) {
    // Traced for the row held from 1 January: the assessed value is 1,000,000 × 0.897 = 897,000,
    // then × 0.794 = 712,218. The book value loses one month in the first year, 1,000,000 × (1 −
    // 0.206 / 12) = 982,833, then × 0.794 = 780,369. Fractions are cut.
    struct {
        const char* name;
        int32_t syutoku;
        int32_t kubun, zouka;
        double hyouka, choubo, zenHyouka, zenChoubo;
        int32_t zanzonritu;
    } cases[] = {
        // 2 January of the year before: new on this declaration, a first year
        // of 12 months.
        {"new", 20240102, 3, 1, 897000, 794000, 0, 0, 897},
        // 1 January of the year before: held from before with two
        // assessment dates; new on the previous declaration for one month.
        {"held from 1 January", 20240101, 1, 0, 712218, 780369, 897000, 982833, 794},
        // Twenty assessment dates: the chains fall below 5% and are raised to it.
        {"held long", 20050401, 1, 0, 50000, 50000, 50000, 50000, 794},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The service date is the same in all rows, so the differences come from the acquisition
        // date alone.
        SHOUGAKUSISANDATA d = Asset(1000000, c.syutoku, 20240610);
        Calc(d);
        EXPECT_EQ(d.SyuruibetuMeisaiSyutokuNengappi.YMD, c.syutoku);
        EXPECT_EQ(d.ShoukyakuSyutokugakuKeisan, 1000000);
        EXPECT_EQ(d.ZoukajiyuuKeisan, c.zouka);
        EXPECT_EQ(d.ToukiHyoukaKeisan, c.hyouka);
        EXPECT_EQ(d.ToukiChouboKeisan, c.choubo);
        EXPECT_EQ(d.ZenHyoukaKeisan, c.zenHyouka);
        EXPECT_EQ(d.ZenChouboKeisan, c.zenChoubo);
        EXPECT_EQ(d.ZanzonRituKeisan, c.zanzonritu);
        // The kubun column is not compared itself; it only selects the flag expected here, 1 for
        // the assets held from before and 0 for the new one.
        EXPECT_EQ(d.ZenShinkokuMijissiKeisan, c.kubun == 1 ? 1 : 0);
    }
}

TEST_F(ShougakuTest, EnteredFiguresAndTheFloor) {
    SHOUGAKUSISANDATA d = Asset(1000000, 20150401, 20240610);
    // An input kind of 1 puts the entered figure in place of the calculated one. The floor is 5%
    // of the cost, 50,000, and it applies to calculated figures only.
    d.ToukiHyoukaInputKubun = 1;
    d.ToukiHyoukaInputKingaku = 10000;  // not raised to the floor
    d.ZenChouboInputKubun = 1;
    d.ZenChouboInputKingaku = 60000;  // carried on with the later-year ratio (47,640), then floored
    Calc(d);
    EXPECT_EQ(d.ToukiHyoukaKeisan, 10000);
    EXPECT_EQ(d.ToukiChouboKeisan, 50000);
    EXPECT_EQ(d.ZenChouboKeisan, 60000);
}

TEST_F(ShougakuTest, DecreasesMovesAndOtherRegions) {
    // Decreased within the window: class 2 with its reasons, no value.
    SHOUGAKUSISANDATA gone = Asset(1000000, 20200501, 20240610);
    gone.GenshouSisanKubun = 1;
    gone.GenshouNengappi = W(20240630);
    Calc(gone);
    EXPECT_EQ(gone.ToukiHyoukaKeisan, 0);
    EXPECT_EQ(gone.ToukiChouboKeisan, 0);
    EXPECT_EQ(gone.GenshoujiyuuKeisan, 1);
    EXPECT_EQ(gone.GenshoukubunKeisan, 1);
    // Acquired and decreased in one calendar year: never declared.
    SHOUGAKUSISANDATA brief = Asset(1000000, 20240301, 20240610);
    // The asset came on 1 March and went on 1 August 2024, so it was not there on any 1 January.
    // The increase reason entered below must be cleared along with the calculated one.
    brief.GenshouSisanKubun = 1;
    brief.GenshouNengappi = W(20240801);
    brief.ZoukajiyuuInputKubun = 1;
    brief.Zoukajiyuu = 2;
    Calc(brief);
    EXPECT_EQ(brief.ZoukajiyuuKeisan, 0);
    EXPECT_EQ(brief.Zoukajiyuu, 0);
    // Moved from region 02: its valuation chain goes on in 01 with the move
    // reasons.
    SHOUGAKUSISANDATA moved = Asset(1000000, 20240101, 20240610);
    // The acquisition date matches the "held from 1 January" case above, so the same 712,218 shows
    // that the move does not restart the valuation.
    moved.IdouUmu = 1;
    moved.TiikiCodeZenkai = "02";
    Calc(moved);
    EXPECT_EQ(moved.ToukiHyoukaKeisan, 712218);
    EXPECT_EQ(moved.ZoukajiyuuKeisan, 3);
    EXPECT_EQ(moved.GenshoujiyuuKeisan, 3);
    EXPECT_EQ(moved.GenshoukubunKeisan, 1);
}

TEST_F(ShougakuTest, LivesOutsideTheTablesGiveNothing) {
    for (int32_t life : {101, -5, 0}) {
        SCOPED_TRACE(life);
        SHOUGAKUSISANDATA d = Asset(1000000, 20200501, 20240610);
        d.TaiyouNennsuu = life;
        // A leftover value proves that the ratio is reset to 0, not merely left alone.
        d.ZanzonRituKeisan = 123;
        Calc(d);
        EXPECT_EQ(d.ToukiHyoukaKeisan, 0);
        EXPECT_EQ(d.ZenHyoukaKeisan, 0);
        EXPECT_EQ(d.ToukiChouboKeisan, 0);
        EXPECT_EQ(d.ZenChouboKeisan, 0);
        EXPECT_EQ(d.ZanzonRituKeisan, 0);
    }
    // The lookups also guard their own range. They return thousandths: 658 stands for 0.658.
    EXPECT_EQ(CShougakuSisanCalc::GetZanzonrituSyonendo(-1), 0);
    EXPECT_EQ(CShougakuSisanCalc::GetZanzonritu(101), 0);
    EXPECT_EQ(CShougakuSisanCalc::GetZanzonrituSyonendo(1), 658);
    EXPECT_EQ(CShougakuSisanCalc::GetZanzonritu(1), 316);
}

TEST_F(ShougakuTest, TheLedgerPassComputesEveryRow) {
    calctest::LedgerEnv ledgerEnv;
    CQVShougakuSisan* ledger = ledgerEnv.data.GetShougakuSisan();
    ledger->SetCodeLength(4);
    ASSERT_EQ(ledger->Insert("S001", ""), 1);
    // Assigning through the base type replaces only the calculation record, so anything the row
    // type adds stays as Insert left it.
    static_cast<SHOUGAKUSISANDATA&>(*ledger->GetShougakuSisanPtr("S001")) = Asset(1000000, 20240102, 20240610);
    ledger->CalcAllRows();
    EXPECT_EQ(ledger->GetShougakuSisanPtr("S001")->ToukiShoukyakugakuKeisan, 1000000);
    EXPECT_EQ(ledger->GetShougakuSisanPtr("S001")->ToukiHyoukaKeisan, 897000);
    // Rounding kind 0 is not accepted. The individual's half share makes the calculation need the
    // rounding, which then throws.
    ledgerEnv.profile->HasuuSyoukyaku = 0;
    ledgerEnv.profile->HojinKojinKubun = 2;
    ledger->GetShougakuSisanPtr("S001")->JigyouSenyouWariaiBunsi = "1";
    ledger->GetShougakuSisanPtr("S001")->JigyouSenyouWariaiBunbo = "2";
    try {
        ledger->CalcAllRows();
        FAIL() << "no failure";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "[ENZAN_HASUU_KUBUN]の値が不正です。");
        // The last trail entry is the ledger's own and carries the row code, so a failed pass over
        // the whole ledger names the asset that stopped it.
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "CalcAllRows() [S001]");
    }
}

}  // namespace
