// The fixed-asset form builders compute each record once, on loading: every
// asset of the fixtures, under every edition's calculator set-up, must come
// out of a second pass unchanged. Under the read's own set-up a builder takes
// the read's record itself instead of computing a copy.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ReadFormsEnv.h"
#include "dataset/QVDataParts.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/SisanData.h"
#include "schedule16/EditionTable.h"
#include "schedule16/QVBeppyouSisan.h"

namespace {

// The names of the fields (and monthly blocks) in which two records differ.
std::string Differences(const SISANDATA& a, const SISANDATA& b) {
    std::string out;
    for (const SISANFIELDDEF& f : SisanFields()) {
        const bool differ = (f.intField && a.*f.intField != b.*f.intField) ||
                            (f.byteField && a.*f.byteField != b.*f.byteField) ||
                            (f.doubleField && a.*f.doubleField != b.*f.doubleField) ||
                            (f.textField && (a.*f.textField).view() != (b.*f.textField).view()) ||
                            (f.dateField && (a.*f.dateField).YMD != (b.*f.dateField).YMD);
        if (differ) out += std::string(" ") + f.name;
    }
    auto blocks = [&](const GETUGAKUDATA& x, const GETUGAKUDATA& y, const char* name) {
        bool differ = x.Sagaku != y.Sagaku || x.Goukei != y.Goukei;
        for (int m = 0; m < 12; ++m) differ = differ || x.Getugaku[m] != y.Getugaku[m] || x.Hasuu[m] != y.Hasuu[m];
        if (differ) out += std::string(" ") + name;
    };
    blocks(a.GetugakuData, b.GetugakuData, "GetugakuData");
    blocks(a.JyosaiGetugakuData.Get(), b.JyosaiGetugakuData.Get(), "JyosaiGetugakuData");
    return out;
}

// Loads every fixed-asset builder under the current settings and hands each
// loaded row to `visit` with its builder.
void ForEachLoadedRow(qvtest::ReadFormsEnv& env, const std::function<void(CQVBeppyouSisan&, BEPPYOU_MEISAI&)>& visit) {
    for (const BEPPYOUEDITION& e : kBeppyouEditions) {
        auto* builder = dynamic_cast<CQVBeppyouSisan*>(env.data.GetBeppyou(e.code));
        if (!builder) continue;
        SCOPED_TRACE(e.suffix);
        builder->SetKeisanSiteibi();
        builder->ClearData();
        builder->DataCopy();
        // A one-table builder leaves table 1 empty.
        for (int32_t t = 0; t < 2; ++t)
            for (BEPPYOU_MEISAI* row : builder->GetMeisaihyou(t)) visit(*builder, *row);
        builder->ClearData();
    }
}

void ExpectLoadedCopiesAreFinal(qvtest::ReadFormsEnv& env) {
    int copies = 0;
    ForEachLoadedRow(env, [&](CQVBeppyouSisan& builder, BEPPYOU_MEISAI& row) {
        SISANDATA twice = *row.SisanCalcData;
        builder.GetSisanCalc().CalcAll(&twice);
        EXPECT_EQ(Differences(*row.SisanCalcData, twice), "") << std::string(twice.SisanCode.view());
        ++copies;
    });
    EXPECT_GT(copies, 0);
}

void SetCalculation(qvtest::ReadFormsEnv& env, int32_t keisanSiteibi, int32_t kessannKubun) {
    env.Houjinzei().GetJouken()->KeisanSiteibi.YMD = keisanSiteibi;
    env.Houjinzei().GetJouken()->CalcKessannKubun = kessannKubun;
}

TEST(BuilderPass, ASecondPassChangesNoLoadedCopy) {
    qvtest::DemoFormsEnv demo;
    ExpectLoadedCopiesAreFinal(demo);
    qvtest::Forms4Env forms4;
    ExpectLoadedCopiesAreFinal(forms4);
    // Off the read's set-up every record is a copy computed by the builder.
    SetCalculation(demo, 20240330, 1);
    ExpectLoadedCopiesAreFinal(demo);
    SetCalculation(demo, 20230930, 2);
    ExpectLoadedCopiesAreFinal(demo);
}

// The demo business closes its year on 2024/03/31, the date the read
// computes every asset to as a final closing.
TEST(BuilderPass, TheReadsRecordServesOnlyUnderTheReadsSetUp) {
    qvtest::DemoFormsEnv env;
    struct Case {
        int32_t keisanSiteibi, kessannKubun, cyukanCalcKubun;
        bool shared;
    };
    // The interim calculation kind counts in an interim closing only.
    for (const Case& c : {Case{20240331, 1, 1, true}, Case{20240331, 1, 2, true}, Case{20240330, 1, 1, false},
                          Case{20240331, 2, 2, false}, Case{20230930, 2, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.keisanSiteibi) + " " + std::to_string(c.kessannKubun) + " " +
                     std::to_string(c.cyukanCalcKubun));
        SetCalculation(env, c.keisanSiteibi, c.kessannKubun);
        env.data.GetKanyosaki()->GetKanyosakiData()->CyukanCalcKubun = c.cyukanCalcKubun;
        int shared = 0, copies = 0;
        ForEachLoadedRow(env, [&](CQVBeppyouSisan&, BEPPYOU_MEISAI& row) {
            (row.SisanCalcData.get() == row.pSisanData ? shared : copies) += 1;
        });
        EXPECT_EQ(shared > 0, c.shared);
        EXPECT_EQ(copies > 0, !c.shared);
    }
}

// A ledger row taken for writing is computed again by the builder, though
// the set-up is the read's: what it holds is no longer what the read made.
TEST(BuilderPass, ARowTakenForWritingIsComputedAgain) {
    qvtest::DemoFormsEnv env;
    CQVSisan& sisan = *env.data.GetSisan();
    const SISANROWDATA* changed = nullptr;
    ForEachLoadedRow(env, [&](CQVBeppyouSisan&, BEPPYOU_MEISAI& row) {
        if (!changed && row.SisanCalcData->ShoukyakuHouhou == 1) changed = static_cast<const SISANROWDATA*>(row.pSisanData);
    });
    ASSERT_NE(changed, nullptr);
    const std::string code = changed->Code;
    const int32_t rate = changed->Shoukyakuritu;
    sisan.GetSisanPtr(code)->TaiyouNennsuu += 5;
    int seen = 0;
    ForEachLoadedRow(env, [&](CQVBeppyouSisan&, BEPPYOU_MEISAI& row) {
        if (row.pSisanData != changed) {
            EXPECT_EQ(row.SisanCalcData.get(), row.pSisanData) << std::string(row.pSisanData->SisanCode.view());
            return;
        }
        ++seen;
        EXPECT_NE(row.SisanCalcData.get(), row.pSisanData);
        EXPECT_NE(row.SisanCalcData->Shoukyakuritu, rate);
        EXPECT_EQ(changed->Shoukyakuritu, rate);
    });
    EXPECT_GT(seen, 0);
}

// A demo asset disposed of after the year end with no disposal method
// chosen, computed again by the ledger: the calculation leaves the method
// unset, and the builders' disposal tests would settle it.
void AddUnsettledDisposal(CQVData& data) {
    CQVSisan& sisan = *data.GetSisan();
    SISANROWDATA& row = *sisan.GetSisanPtrFromIndex(0);
    WAREKIDATA after = data.GetKanyosaki()->GetKanyosakiData()->JigyonendoTo;  // 2024/03/31
    after.Month = 4;
    after.Day = 30;
    after.YMD = 20240430;
    row.JyokyakuKubun = 1;
    row.ZenkiJyokyakuKubun = 0;
    row.JyokyakuKeisanhouhou = 0;
    row.JyokyakuNengappi = after;
    const std::unique_ptr<IQVSisanCalc> calc = QvMakeSisanCalc(data);
    sisan.SetUpCalc(*calc);
    sisan.CalcRow(*calc, row);
    ASSERT_TRUE(row.Computed);
    ASSERT_EQ(row.JyokyakuKeisanhouhou, 0);
}

// Builds every fixed-asset form and its lines under every output case and
// expects the ledger as it was before.
void ExpectBuildingLeavesTheLedger(qvtest::ReadFormsEnv& env) {
    const CQVSisan& sisan = *env.data.GetSisan();
    std::vector<SISANDATA> before;
    std::vector<bool> computed;
    for (int32_t i = 0; i < sisan.GetDataCount(); ++i) {
        before.push_back(*sisan.GetSisanPtrFromIndex(i));
        computed.push_back(sisan.GetSisanPtrFromIndex(i)->Computed);
    }
    for (int32_t outputCase = 1; outputCase <= 5; ++outputCase) {
        for (const BEPPYOUEDITION& e : kBeppyouEditions) {
            if (!dynamic_cast<CQVBeppyouSisan*>(env.data.GetBeppyou(e.code))) continue;
            env.SetOutputCase(e.code, outputCase);
            env.Lines(e.code)->ClearPrintData();
        }
    }
    for (int32_t i = 0; i < sisan.GetDataCount(); ++i) {
        const SISANROWDATA& row = *sisan.GetSisanPtrFromIndex(i);
        EXPECT_EQ(Differences(before[static_cast<std::size_t>(i)], row), "") << row.Code;
        EXPECT_EQ(row.Computed, computed[static_cast<std::size_t>(i)]) << row.Code;
    }
}

// The builders and the lines only read the records they share with the
// ledger: building every form leaves the ledger as the read left it.
TEST(BuilderPass, BuildingEveryFormLeavesTheLedgerAsRead) {
    qvtest::DemoFormsEnv demo;
    AddUnsettledDisposal(demo.data);
    ExpectBuildingLeavesTheLedger(demo);
    qvtest::Forms4Env forms4;
    ExpectBuildingLeavesTheLedger(forms4);
}

// The figures the lease calculator fills in, as one text.
std::string LeaseFigures(const LEASESISANDATA& r) {
    std::string out;
    for (double v : {r.ShiharaiLeaseSougakuKeisan, r.ShouhizeiShiharaiLeaseSougakuKeisan, r.Genzaikati,
                     r.ZankaHoshougakuGenzaikati, r.KeijyoukagakuKeisan, r.KisyuShiharaiLeaseZandakaKeisan,
                     r.KisyuGanponSoutougakuKeisan, r.KisyuRisokuSoutougakuKeisan, r.KikanShiharaiLease,
                     r.KikanGanponSoutougaku, r.KikanRisokuSoutougaku, r.KimatuShiharaiLeaseZandaka,
                     r.KimatuGanponSoutougaku, r.KimatuRisokuSoutougaku, r.DaichouShiharaiLeaseZandaka,
                     r.DaichouGanponZandaka, r.DaichouItinenInaiShiharaiLease})
        out += std::to_string(v) + " ";
    out += std::to_string(r.NenrisirituKeisan) + " " + std::to_string(r.KisyuShiharaiKaisuuKeisan) + " " +
           std::to_string(r.KikanShiharaiKaisuu) + " " + std::to_string(r.KimatuShiharaiKaisuu) + " |";
    for (const LEASEGETUJIDATA& m : r.Getuji)
        for (double v : {m.ShiharaiLeaseKeisan, m.GanponSoutougakuKeisan, m.RisokuSoutougaku, m.ShouhizeiSaimuKeisan,
                         m.ShiharaiLeaseZandaka, m.GanponZandaka})
            out += " " + std::to_string(v);
    return out;
}

// The read computes every lease row; a builder that would compute them again
// leaves them, for a second pass of the calculator changes none of them.
TEST(BuilderPass, TheLeaseRowsTheReadComputedAreLeftAsTheyAre) {
    qvtest::DemoFormsEnv env;
    CQVLeaseSisan& lease = *env.data.GetLeaseSisan();
    ASSERT_GT(lease.GetDataCount(), 0);
    EXPECT_TRUE(lease.IsEveryRowComputed());
    std::vector<std::string> read;
    for (int32_t i = 0; i < lease.GetDataCount(); ++i)
        read.push_back(LeaseFigures(*std::as_const(lease).GetLeaseSisanPtrFromIndex(i)));
    lease.CalcAllRows();
    for (int32_t i = 0; i < lease.GetDataCount(); ++i)
        EXPECT_EQ(LeaseFigures(*std::as_const(lease).GetLeaseSisanPtrFromIndex(i)), read[static_cast<std::size_t>(i)]);
    // A row taken for writing is computed again by the next builder.
    lease.GetLeaseSisanPtrFromIndex(0);
    EXPECT_FALSE(lease.IsEveryRowComputed());
    env.data.GetBeppyou(BK_1604H34)->ReCalcData();
    EXPECT_TRUE(lease.IsEveryRowComputed());
}

}  // namespace
