// The fixed-asset ledger carried into the next year, on the demo business.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/SisanCalc.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVSisan.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "tests/support/TestEnv.h"
#include "tests/support/YMDCalcFixture.h"

namespace {

using qvtest::W;

const char kDemo[] = QV_SOURCE_DIR "/tests/fixtures/demo/demo.txt";

// Demo business 1 (2023-04-01 to 2024-03-31) read as the program reads it,
// its profile then moved on to the next year and its session open again.
struct CarryEnv {
    std::string server = qvtest::CopyFixtureServerOf(kDemo);
    CQVData data;

    CarryEnv() {
        data.CreateClass();
        data.SetShowProgress(0);
        data.GetDB()->SetDataKey(1);
        data.GetDB()->SetDBInfo(server, "QV72DB", "qv72demo");
        EXPECT_EQ(data.ReadData(1), 1);
        KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();
        profile.JigyonendoFrom = W(20240401);
        profile.JigyonendoTo = W(20250331);
        data.GetDB()->SetReadOnly(0);
        data.GetDB()->CreateDataSource();
        data.GetDB()->CreateSession();
    }
    CQVSisan& Sisan() { return *data.GetSisan(); }
    SISANROWDATA& Row(const std::string& assetCode) {
        for (int32_t i = 0; i < Sisan().GetDataCount(); ++i)
            if (Sisan().GetSisanPtrFromIndex(i)->SisanCode == assetCode) return *Sisan().GetSisanPtrFromIndex(i);
        throw std::runtime_error("no asset " + assetCode);
    }
    bool Has(const std::string& assetCode) {
        for (int32_t i = 0; i < Sisan().GetDataCount(); ++i)
            if (Sisan().GetSisanPtrFromIndex(i)->SisanCode == assetCode) return true;
        return false;
    }
    void Carry() {
        try {
            Sisan().CopyData(nullptr, W(20230401), W(20240331));
        } catch (const CQVException& e) {
            std::string trail;
            for (int i = 0; i < e.GetTrailCount(); ++i) trail += " " + e.GetTrailItem(i).strMethod;
            ADD_FAILURE() << e.GetMessage() << trail;
        }
    }
};

TEST(SisanCarry, TheDemoLedgerOpensTheNextYear) {
    CarryEnv env;
    std::map<std::string, std::pair<double, double>> closing;
    for (int32_t i = 0; i < env.Sisan().GetDataCount(); ++i) {
        const SISANROWDATA& r = *env.Sisan().GetSisanPtrFromIndex(i);
        closing[r.SisanCode.str()] = {r.KimatuChoubokakaku, r.KimatuShoukyakuKafusoku};
    }
    const double impairment = env.Row("0005").GensonTSonsitu;
    env.Carry();

    EXPECT_FALSE(env.Has("0008"));  // sold in the closed year, in 2023
    EXPECT_FALSE(env.Has("0022"));  // sold before it; the new year starts in another calendar year
    const SISANROWDATA& straight = env.Row("0010");
    EXPECT_EQ(straight.Kisyuchoubokakaku, closing["0010"].first);
    EXPECT_EQ(straight.KisyuShoukyakuKafusoku, closing["0010"].second);
    EXPECT_EQ(straight.ShoukyakuJishiritu, 100);
    EXPECT_EQ(straight.GetugakuKeisanFlag, 0);

    const SISANROWDATA& impaired = env.Row("0005");
    EXPECT_EQ(impaired.GensonToukiFlag, 0);
    EXPECT_EQ(impaired.GensonKanendoFlag, 1);
    EXPECT_EQ(impaired.GensonThouhou, 1);
    EXPECT_EQ(impaired.GensonTSonsitu, 0);
    EXPECT_EQ(impaired.GensonKSonsituRui, impairment);
    EXPECT_EQ(impaired.GensonKNengappi.Month, 3);
    EXPECT_NE(impaired.GensonGroupData, nullptr);

    // Written off in place and not disposed of since: kept as it is.
    const SISANROWDATA& retired = env.Row("0009");
    EXPECT_EQ(retired.YuushiUmn, 1);
    EXPECT_EQ(retired.YuushiShobunkagaku, 100000);
    EXPECT_EQ(retired.Kisyuchoubokakaku, 0);

    const SISANROWDATA& moved = env.Row("0021");
    EXPECT_EQ(moved.IdouJissiFlag, 0);
    EXPECT_TRUE(moved.Idou.IsEmpty());

    // What the table holds now is what the ledger holds.
    CQVData again;
    again.CreateClass();
    again.SetShowProgress(0);
    again.GetDB()->SetDataKey(1);
    again.GetDB()->SetDBInfo(env.server, "QV72DB", "qv72demo");
    ASSERT_EQ(again.ReadData(1), 1);
    ASSERT_EQ(again.GetSisan()->GetDataCount(), env.Sisan().GetDataCount());
    for (int32_t i = 0; i < env.Sisan().GetDataCount(); ++i) {
        const SISANROWDATA& mine = *env.Sisan().GetSisanPtrFromIndex(i);
        const SISANROWDATA& read = *again.GetSisan()->GetSisanPtr(mine.Code);
        // The demo's business master still holds the closed year, so its read
        // clears the opening value of the assets acquired in it.
        if (mine.SyutokuNengappi.YMD < 20230401) {
            EXPECT_EQ(read.Kisyuchoubokakaku, mine.Kisyuchoubokakaku) << mine.Code;
        }
        EXPECT_EQ(read.ZenkiJyokyakuKubun, mine.ZenkiJyokyakuKubun) << mine.Code;
    }
}

// Which disposed assets the new year still reports.
TEST(SisanCarry, DisposedAssetsKeptOrDropped) {
    CarryEnv env;
    struct {
        const char* what;
        int32_t disposed, meisai, zenki;
        int32_t dropped;
    } cases[] = {
        {"disposed in 2024, the new year's calendar year", 20240210, 0, 0, 0},
        {"disposed in 2023", 20231005, 0, 0, 1},
        {"disposed on 1 January", 20240101, 0, 0, 1},
        {"listed and disposed of in one calendar year", 20240210, 20240120, 0, 1},
        {"listed on 1 January of that year", 20240210, 20240101, 0, 0},
        {"disposed in an earlier year, new calendar year", 20220510, 0, 1, 1},
    };
    SISANROWDATA& row = env.Row("0002");  // tangible, declining balance, no lease
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        row.JyokyakuKubun = 1;
        row.ZenkiJyokyakuKubun = c.zenki;
        row.JyokyakuNengappi = W(c.disposed);
        row.SyuruibetuMeisaiSyutokuNengappi = c.meisai ? W(c.meisai) : WAREKIDATA{};
        EXPECT_EQ(env.Sisan()._fnDataCutLease(row, W(20240401), W(20230401), W(20240331)), 1);
        EXPECT_EQ(env.Sisan()._fnDataCutJyokyaku(row, W(20240401), W(20230401), W(20240331)), c.dropped);
    }
    // Disposed of in an earlier year, the closed and the new year starting in one calendar year.
    row.ZenkiJyokyakuKubun = 1;
    EXPECT_EQ(env.Sisan()._fnDataCutJyokyaku(row, W(20240701), W(20240101), W(20240630)), 0);

    // An asset with a lease that runs on is never dropped: it is carried as disposed earlier.
    SISANROWDATA& leased = env.Row("0007");
    ASSERT_EQ(env.data.GetLeaseSisan()->IsExist(leased.Code), 1);
    leased.JyokyakuKubun = 1;
    leased.JyokyakuNengappi = W(20231005);
    leased.JyokyakuSyurui = 2;
    row.JyokyakuNengappi = W(20240210);
    row.ZenkiJyokyakuKubun = 0;
    env.Carry();
    EXPECT_EQ(env.Row("0007").ZenkiJyokyakuKubun, 1);
    EXPECT_EQ(env.Row("0007").JyokyakuNengappi.YMD, 0);
    EXPECT_EQ(env.Row("0007").JyokyakuSyurui, 0);
    EXPECT_EQ(env.Row("0002").ZenkiJyokyakuKubun, 1);
    EXPECT_EQ(env.Row("0002").Kisyuchoubokakaku, 0);
}

// This year's impairment becomes an earlier year's; without either the group goes.
TEST(SisanCarry, ImpairmentMovesIntoTheEarlierYears) {
    SISANDATA r;
    r.GensonToukiFlag = 1;
    r.GensonThouhou = 2;
    r.GensonTNengappi = W(20240331);
    r.GensonTSonsitu = 500;
    r.GensonKSonsituRui = 200;
    r.GensonTAtochoubo = 9000;
    r.GensonTTaiyou = 4;
    r.GensonTZanzonFlag = 1;
    r.GensonTZanzonKeisan = 77;
    CQVSisan::_fnCopyGensonKanendo(r);
    EXPECT_EQ(r.GensonKanendoFlag, 1);
    EXPECT_EQ(r.GensonKhouhou, 2);
    EXPECT_EQ(r.GensonKNengappi.Month, 3);
    EXPECT_EQ(r.GensonKNengappi.YMD, 0);  // the date number is not copied
    EXPECT_EQ(r.GensonKSonsituRui, 700);
    EXPECT_EQ(r.GensonKAtochoubo, 9000);
    EXPECT_EQ(r.GensonKZanzonKeisan, 77);
    EXPECT_EQ(r.GensonToukiFlag, 0);
    EXPECT_EQ(r.GensonThouhou, 1);
    EXPECT_EQ(r.GensonTNengappi.Month, 0);
    EXPECT_EQ(r.GensonTNengappi.YMD, 20240331);
    EXPECT_EQ(r.GensonTTaiyou, 4);  // kept
}

// The ledger's options and the compression-entry kinds on the ordinary carry.
TEST(SisanCarry, OptionsAndCompressionKinds) {
    CarryEnv env;
    env.Sisan().SetKurinobeSakujoFlag(1);
    env.Sisan().SetTaiyouNennsuuCihouzeiFlag(1);
    SISANROWDATA& straight = env.Row("0010");
    straight.TaiyouNennsuuCihouzei = straight.TaiyouNennsuu + 2;
    const int32_t localLife = straight.TaiyouNennsuuCihouzei;
    SISANROWDATA& building = env.Row("0001");
    building.AssyukuKeiriKubun = 2;
    building.AssyukuTorikuzushigaku = 1000;
    env.Carry();
    EXPECT_EQ(env.Row("0010").TaiyouNennsuu, localLife);
    // A kind the calculator does not know stops the carry, naming the asset.
    CarryEnv refused;
    refused.Row("0010").AssyukuKeiriKubun = 5;
    try {
        refused.Sisan().CopyData(nullptr, W(20230401), W(20240331));
        ADD_FAILURE() << "not refused";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 2).strMethod, "CopyData() [001000]");
    }
    const SISANROWDATA& reserve = env.Row("0001");
    EXPECT_EQ(reserve.AssyukuKisyuhikiatekiZandaka, reserve.AssyukuKimatuZandaka);
    EXPECT_EQ(reserve.AssyukuTorikuzushigaku, 0);
    // A deferred asset written off at once has nothing left: dropped.
    EXPECT_FALSE(env.Has("0015"));
}

}  // namespace
