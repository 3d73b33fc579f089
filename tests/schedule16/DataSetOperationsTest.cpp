// The data set's own operations beside reading: printer settings, recomputing
// every ledger, defaults, the declaration header and the access log.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dataset/QVCodeMaster.h"
#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVRireki.h"
#include "dataset/QVShougakuSisan.h"
#include "platform/db/DataServer.h"
#include "regional/QVTiiki.h"
#include "schedule16/EditionTable.h"
#include "schedule16/QVHoujinzei.h"
#include "tests/dataset/DemoDataSet.h"
#include "tests/support/YMDCalcFixture.h"

namespace {

using qvtest::W;

// Runs single operations of the data set against the demo data, which is read afresh for every
// test, so changes made by one test do not reach the next. The tests hold references straight into
// the data set's own profile and ledger rows, change inputs or settings through them, call one
// operation and compare the result with worked figures, the default profile or the stored log. If
// the read fails, the fatal assertion in the set-up keeps the test body from running.
class DataSetOperations : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(qvtest::ReadDemoDataSet(data)); }
    KANYOSAKIDATA& Profile() { return *data.GetKanyosaki()->GetKanyosakiData(); }
    CQVData data;
};

// The printer settings are the data set's own copy, changed only through
// SetPrintOption.
TEST_F(DataSetOperations, PrintOptionIsACopyKeptByTheDataSet) {
    EXPECT_EQ(data.GetPrintOption(), nullptr);
    PRN_DEVMODE given{"LaserA", 2, 9};
    data.SetPrintOption(&given);
    // `given` is changed after the call, so a data set that kept only the pointer would show the
    // new name below.
    given.DeviceName = "changed behind its back";
    const PRN_DEVMODE* kept = data.GetPrintOption();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->DeviceName, "LaserA");
    EXPECT_EQ(kept->Orientation, 2);
    EXPECT_EQ(kept->PaperSize, 9);
    // Null is a valid argument and drops the kept settings, back to the state before the first
    // call.
    data.SetPrintOption(nullptr);
    EXPECT_EQ(data.GetPrintOption(), nullptr);
}

// Inputs changed after the read: one pass computes every ledger again.
TEST_F(DataSetOperations, CalcAllRecomputesEveryLedger) {
    // These references are taken before CalcAll and read after it, so the pass has to compute the
    // rows in place and not replace them.
    SISANROWDATA& straight = *qvtest::DemoAsset(data, "0010");                    // straight line, cost 450,000
    LEASESISANDATA& lease = *data.GetLeaseSisan()->GetLeaseSisanPtrFromIndex(0);  // 0007: 12 payments in the year
    ASSERT_EQ(lease.SisanCode, "0007");
    SHOUGAKUSISANDATA& small = *data.GetShougakuSisan()->GetShougakuSisanPtrFromIndex(0);  // 0201, bought in the year
    ASSERT_EQ(small.SisanCode, "0201");
    // 450,000 x 0.125 = 56,250 for a full year.
    EXPECT_EQ(straight.ToukiShoukyakugaku, 56250);  // life 8: 0.125
    // Twelve payments of 55,000.
    EXPECT_EQ(lease.KikanShiharaiLease, 660000);
    EXPECT_EQ(small.ToukiShoukyakugakuKeisan, 270000);

    // Only inputs are changed here; the results stay old until CalcAll. Life 10 gives a rate of
    // 0.1 and 45,000, twelve payments of 50,000 give 600,000, and the small asset is written off
    // at its full cost of 250,000.
    straight.TaiyouNennsuu = 10;
    lease.ShiharaiLease = 50000;
    small.Syutokukakaku = 250000;
    data.CalcAll();
    EXPECT_EQ(straight.ToukiShoukyakugaku, 45000);
    EXPECT_EQ(lease.KikanShiharaiLease, 600000);
    EXPECT_EQ(lease.Getuji[0].ShiharaiLeaseKeisan, 50000);
    EXPECT_EQ(small.ToukiShoukyakugakuKeisan, 250000);
}

// Defaults for a new data: the default profile, the code lengths taken from
// it, every form at its defaults and the input history built again.
TEST_F(DataSetOperations, SetDefaultResetsTheProfileTheFormsAndTheHistory) {
    // Every setting is first moved off its default, since a reset that did nothing would otherwise
    // pass unnoticed.
    Profile().SisanLength = 6;
    Profile().DaiChouhyoumei[0] = "台帳";
    CQVHoujinzei& houjinzei = *data.GetHoujinzei();
    houjinzei.GetBepInfoJouken(BK_1601H19)->OutputCase = 5;
    houjinzei.GetJouken()->CalcKessannKubun = 2;
    data.GetRireki()->AddRireki("仮の名称", 3, "");

    data.SetDefault();
    // The expected values come from the default profile itself, so the test holds when a default
    // changes.
    const KANYOSAKIDATA defaults = data.GetKanyosaki()->GetDefaultData();
    EXPECT_EQ(Profile().SisanLength, defaults.SisanLength);
    EXPECT_EQ(Profile().DaiChouhyoumei[0], defaults.DaiChouhyoumei[0]);
    // The ledgers keep a code length of their own, so resetting the profile is not enough; each
    // must take over the new length.
    EXPECT_EQ(data.GetSisan()->GetCodeLength(), defaults.SisanLength);
    EXPECT_EQ(data.GetLeaseSisan()->GetCodeLength(), defaults.SisanLength);
    EXPECT_EQ(data.GetHonsiten()->GetCodeLength(), defaults.HonsitenLength);
    EXPECT_EQ(data.GetIkkatuMeisai()->GetCodeLength(), defaults.IkkatuSisanLength);
    EXPECT_EQ(houjinzei.GetBepInfoJouken(BK_1601H19)->OutputCase, 1);
    EXPECT_EQ(houjinzei.GetJouken()->CalcKessannKubun, 1);
    // Both sides of the rebuild are checked: the entry added above is gone, and a standard entry
    // is there.
    EXPECT_EQ(data.GetRireki()->IsExistRireki("仮の名称", 3, ""), 0);
    EXPECT_EQ(data.GetRireki()->IsExistRireki("応接セット", 0, ""), 1);
}

// The declaration header's texts by number: each from its profile field,
// numbers written in decimal, every other text emptied.
TEST_F(DataSetOperations, GetSinkokuDataFillsTheHeaderFromTheProfile) {
    KANYOSAKIDATA& p = Profile();
    // Pairs each text number with the profile field it is read from. Numbers missing here and not
    // set further down, such as 0 to 6 or 9, are expected to come out empty.
    const std::vector<std::pair<int, std::string KANYOSAKIDATA::*>> texts = {
        {7, &KANYOSAKIDATA::CmENEA_Yuubin1},         {8, &KANYOSAKIDATA::CmENEA_Yuubin2},
        {10, &KANYOSAKIDATA::CmENEA_AddressFuri1},   {11, &KANYOSAKIDATA::CmENEA_Address1},
        {12, &KANYOSAKIDATA::CmENEA_AddressFuri2},   {13, &KANYOSAKIDATA::CmENEA_Address2},
        {14, &KANYOSAKIDATA::CmENEA_SyoyuuTel1},     {15, &KANYOSAKIDATA::CmENEA_SyoyuuTel2},
        {16, &KANYOSAKIDATA::CmENEA_SyoyuuTel3},     {18, &KANYOSAKIDATA::CmENEA_KomonsakiNameFurigana},
        {19, &KANYOSAKIDATA::CmEN16_KomonsakiName},  {20, &KANYOSAKIDATA::CmENEA_SimeiFuri2},
        {21, &KANYOSAKIDATA::CmENEA_Simei2},         {22, &KANYOSAKIDATA::CmENEA_YagoFurigana},
        {23, &KANYOSAKIDATA::CmENEA_Yago},           {25, &KANYOSAKIDATA::JigyouSyumoku},
        {26, &KANYOSAKIDATA::SihontouKingaku},       {33, &KANYOSAKIDATA::CmENEA_SinkokuKakari1},
        {34, &KANYOSAKIDATA::CmENEA_SinkokuKakari2}, {35, &KANYOSAKIDATA::CmENEA_KakariTel1},
        {36, &KANYOSAKIDATA::CmENEA_KakariTel2},     {37, &KANYOSAKIDATA::CmENEA_KakariTel3},
        {39, &KANYOSAKIDATA::CmENEA_ZeirisiName1},   {40, &KANYOSAKIDATA::CmENEA_ZeirisiName2},
        {41, &KANYOSAKIDATA::CmENEA_ZeirisiTel1},    {42, &KANYOSAKIDATA::CmENEA_ZeirisiTel2},
        {43, &KANYOSAKIDATA::CmENEA_ZeirisiTel3},    {65, &KANYOSAKIDATA::CmENEA_UserId},
        {66, &KANYOSAKIDATA::CmENEA_UserIdZeirishi}, {75, &KANYOSAKIDATA::CmENEA_DaiFuri},
        {76, &KANYOSAKIDATA::CmENEA_DaiSimei},       {77, &KANYOSAKIDATA::CmENEA_DaiYuubin1},
        {78, &KANYOSAKIDATA::CmENEA_DaiYuubin2},     {79, &KANYOSAKIDATA::CmENEA_DaiAddress},
        {80, &KANYOSAKIDATA::CmENEA_DaiTel1},        {81, &KANYOSAKIDATA::CmENEA_DaiTel2},
        {82, &KANYOSAKIDATA::CmENEA_DaiTel3},        {84, &KANYOSAKIDATA::DaiYakusyoku},
    };
    // One entry for each of the texts 0 to 84, empty until a source is set for it.
    std::vector<std::string> expected(85);
    // Every field gets a text of its own, such as "t7" for number 7, so two swapped fields show
    // up.
    for (const auto& [number, field] : texts) p.*field = expected[number] = "t" + std::to_string(number);
    p.JigyoukaisiYMD = W(20150401);  // 平成27年4月1日
    // The date is split into four texts: era 4, year 27, month 4 and day 1, written without
    // leading zeros.
    for (auto [number, text] : {std::pair{28, "4"}, {29, "27"}, {30, "4"}, {31, "1"}}) expected[number] = text;
    int32_t* flags[] = {&p.TansyukuUmu, &p.ZoukaUmu, &p.HikazeiUmu, &p.KazeihyoujunnUmu,
                        &p.TokubetuUmu, &p.ZeimuUmu, &p.AoiroUmu};
    // The flags alternate between 1 and 2, so texts 45 to 51 read 1, 2, 1, 2, 1, 2, 1 and a shift
    // by one position is noticed.
    for (int i = 0; i < 7; ++i) {
        *flags[i] = i % 2 == 0 ? 1 : 2;
        expected[45 + i] = std::to_string(*flags[i]);
    }

    SINKOKUSHODATA out;
    std::vector<std::string*> fields;
// Expanded once for each entry of the field list, this collects the members in list order, so the
// position in the vector is the text number. A field added to or moved in the list changes the
// numbers after it.
#define QV_SINKOKUSHO_FIELD(kind, name) fields.push_back(&out.name);
    QV_SINKOKUSHO_FIELDS(QV_SINKOKUSHO_FIELD)
#undef QV_SINKOKUSHO_FIELD
    ASSERT_EQ(fields.size(), expected.size());
    // Filled beforehand so that a text the call merely skips differs from one it empties.
    for (std::string* f : fields) *f = "before";
    const SINKOKUSHODATA returned = data.GetSinkokuData(out);
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(*fields[i], expected[i]) << "text " << i;
    // The call fills `out` and also returns the header by value; the last text stands for the
    // whole copy.
    EXPECT_EQ(returned.DaiYakusyoku, "t84");
}

// With the data held by the session the entry is written; without it nothing
// is written and the answer is still 1.
TEST_F(DataSetOperations, WriteAccessLogWithDTMWritesOnlyWhileTheDataIsHeld) {
    // The entries are counted through a separate administrative access, so the count does not
    // depend on whether `data` holds its session.
    const auto entries = [] { return dataserver::Admin("DEMO", false).ReadAccessLog().size(); };
    const std::size_t before = entries();
    ASSERT_EQ(data.GetDB()->GetDTMData(), nullptr);  // the read let the data go
    // The return value of 1 does not tell whether anything was written; only the log itself does.
    EXPECT_EQ(data.WriteAccessLogWithDTM("印刷", "台帳の印刷を完了", 3, 0), 1);
    EXPECT_EQ(entries(), before);
    // Takes hold of the data again, the condition under which the next call writes; it is released
    // below before the log is read.
    ASSERT_EQ(data.GetDB()->CheckOpenData(1), 1);
    EXPECT_EQ(data.WriteAccessLogWithDTM("印刷", "台帳の印刷を完了", 3, 0), 1);
    data.GetDB()->ReleaseDTMData();
    const auto log = dataserver::Admin("DEMO", false).ReadAccessLog();
    // Exactly one more entry than at the start, so the call made without the data was not saved up
    // and written later.
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back().operation, "印刷");
    EXPECT_EQ(log.back().detail, "台帳の印刷を完了");
}

}  // namespace
