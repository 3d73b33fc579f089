// The small-amount totals of the shared data source (the footnote amount of 16(1) and 16(4)).
#include <gtest/gtest.h>

#include "dataset/QVShougakuSisan.h"
#include "schedule16/QVOutPutBase.h"
#include "tests/schedule16/Schedule16TestEnv.h"

namespace {

using qvtest::Wareki;

// Enters three small-amount assets in the ledger of one data set, has the data source prepare its
// totals from that data set, and expects a single cost in the sum. The period runs from October
// 2005 to September 2006, so one run tests both its start and the April 2006 limit.
TEST(ShougakuGoukei, SumsTheAssetsAcquiredInThePeriodBeforeApril2006) {
    qvtest::Schedule16Env env(20051001, 20060930);
    env.Houjinzei().GetJouken()->KeisanSiteibi = Wareki(20060930);
    CQVShougakuSisan& ledger = *env.data.GetShougakuSisan();
    ledger.SetData(&env.data);
    // Each cost doubles the one before, so a wrong total shows which assets got in: 300000 means
    // the first two, 500000 the first and third.
    const std::pair<int32_t, double> assets[] = {
        {20060331, 100000},  // in the period, the last day before April 2006
        {20060401, 200000},  // in the period, from April 2006
        {20050930, 400000},  // before the period
    };
    int n = 0;
    for (const auto& [acquired, cost] : assets) {
        const std::string code = "000" + std::to_string(++n);
        ASSERT_GE(ledger.Insert(code, "パソコン"), 0);
        SHOUGAKUSISANDATA record;
        ledger.GetSisanData(&record, code);
        record.SyutokuNengappi = Wareki(acquired);
        record.KyouyouNengappi = Wareki(acquired);
        record.Syutokukakaku = cost;
        ledger.SetSisanData(code, record);
    }
    CQVOutPutBaseB60 base;
    base.SetData(&env.data);
    base.PrepareData();
    EXPECT_EQ(base.GetShougakuGoukeiPtr()->Syutokukakaku, 100000);
    // Read after PrepareData, so a sum built up in the ledger's own first record would show here.
    EXPECT_EQ(ledger.GetShougakuSisanPtrFromIndex(0)->Syutokukakaku, 100000) << "the ledger stays";

    qvtest::Schedule16Env empty(20051001, 20060930);
    CQVOutPutBaseB60 none;
    none.SetData(&empty.data);
    none.PrepareData();
    EXPECT_EQ(none.GetShougakuGoukeiPtr()->Syutokukakaku, 0);
}

}  // namespace
