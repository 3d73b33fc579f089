// The carry-forward moves on the declaration figures that the closed year
// gives for the ledger as it stands when it is carried.
#include <gtest/gtest.h>

#include <string>

#include "dataset/QVKanyosaki.h"
#include "tests/dataset/DemoDataSet.h"
#include "tests/support/YMDCalcFixture.h"

namespace {

using qvtest::W;

// Demo asset 0010 made, after the read, a declared asset of the closed year
// (2023-04-01 to 2024-03-31, declared on 2024-01-01): acquired 2023-06-01,
// life 10, declared cost 1,000,000, its previous figures entered, the
// current ones computed. Carried into 2024 (another calendar year), the
// computed figures become the entered previous ones.
TEST(CarryDeclaration, TheComputedFiguresOfTheClosedYearBecomeThePreviousOnes) {
    CQVData data;
    ASSERT_TRUE(qvtest::ReadDemoDataSet(data));
    SISANROWDATA* row = qvtest::DemoAsset(data, "0010");
    ASSERT_NE(row, nullptr);
    const double readValuation = row->ToukiHyoukagaku;
    row->SyutokuNengappi = row->KyouyouNengappi = W(20230601);
    row->TaiyouNennsuu = row->TaiyouNennsuuCihouzei = 10;
    row->ShoukyakuSyutokugakuInput = 1;
    row->ShoukyakuSyutokugaku = 1000000;
    row->ZenChouboInputKubun = row->ZenHyoukaInputKubun = 1;
    row->ToukiChouboInputKubun = row->ToukiHyoukaInputKubun = 0;
    ASSERT_NE(readValuation, 897000);

    KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();
    profile.JigyonendoFrom = W(20240401);
    profile.JigyonendoTo = W(20250331);
    CQVDB& db = *data.GetDB();
    db.SetReadOnly(0);
    db.CreateDataSource();
    db.CreateSession();
    data.GetSisan()->CopyData(nullptr, W(20230401), W(20240331));

    // The old declining-balance rate 0.206: the first year's valuation takes
    // half of it off, the book value the seven months from June.
    EXPECT_EQ(row->ZenHyoukaInputKingaku, 897000);
    EXPECT_EQ(row->ZenChouboInputKingaku, 879833);
    EXPECT_EQ(row->ZenHyoukaInputKubun, 1);
    EXPECT_EQ(row->GetugakuKeisanFlag, 0);
}

}  // namespace
