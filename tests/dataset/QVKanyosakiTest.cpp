// The profile's rebuild of its fiscal-month table and the month counts over it.
#include <gtest/gtest.h>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "tests/support/YMDCalcFixture.h"

namespace {

using qvtest::RowList;
using qvtest::RowsOf;
using qvtest::W;

// The data set's own calculator over the data set's own profile.
class KanyosakiRebuildTest : public qvtest::YMDCalcFixture {
protected:
    // The inherited calc and profile point at objects the data set hands out, so CreateClass runs
    // before either is fetched. What a test writes through profile is the record that calc then
    // reads.
    void SetUp() override {
        data.CreateClass();
        calc = data.GetYMDCalc();
        profile = data.GetKanyosaki()->GetKanyosakiData();
    }

    // GoogleTest builds a new fixture for each test, so the pointers taken in SetUp stay valid
    // through the test body and no record carries over into the next test.
    CQVData data;
};

TEST_F(KanyosakiRebuildTest, ProfileRebuildsItsTableWhenBothKindsAre2) {
    // The labels count on from the month of the first day instead of following each row. In the
    // leap-day case the first row runs from 20240229 to 20240331, so the second row starts on
    // 20240401 yet is labelled 3, and the twelfth, starting on 20250201, is labelled 1. There are
    // twelve labels even where the year fills fewer rows, as in the eight-month case.
    struct {
        const char* name;
        // Dates are YYYYMMDD numbers, and a seturitu of 0 means no establishment date. With
        // 20240615 the table starts there and not at from: April and May drop out, the first row
        // is cut to 20240615 to 20240630, and ten rows remain.
        int32_t from, to, seturitu;
        RowList rows;
        std::vector<int32_t> labels;
    } cases[] = {
        {"April to March", 20240401, 20250331, 0,
         {{20240401, 20240430}, {20240501, 20240531}, {20240601, 20240630}, {20240701, 20240731},
          {20240801, 20240831}, {20240901, 20240930}, {20241001, 20241031}, {20241101, 20241130},
          {20241201, 20241231}, {20250101, 20250131}, {20250201, 20250228}, {20250301, 20250331}},
         {4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3}},
        {"closing on the 20th", 20240321, 20250320, 0,
         {{20240321, 20240420}, {20240421, 20240520}, {20240521, 20240620}, {20240621, 20240720},
          {20240721, 20240820}, {20240821, 20240920}, {20240921, 20241020}, {20241021, 20241120},
          {20241121, 20241220}, {20241221, 20250120}, {20250121, 20250220}, {20250221, 20250320}},
         {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2}},
        {"established mid-month", 20240401, 20250331, 20240615,
         {{20240615, 20240630}, {20240701, 20240731}, {20240801, 20240831}, {20240901, 20240930},
          {20241001, 20241031}, {20241101, 20241130}, {20241201, 20241231}, {20250101, 20250131},
          {20250201, 20250228}, {20250301, 20250331}},
         {6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5}},
        {"leap-day start", 20240229, 20250228, 0,
         {{20240229, 20240331}, {20240401, 20240430}, {20240501, 20240531}, {20240601, 20240630},
          {20240701, 20240731}, {20240801, 20240831}, {20240901, 20240930}, {20241001, 20241031},
          {20241101, 20241130}, {20241201, 20241231}, {20250101, 20250131}, {20250201, 20250228}},
         {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1}},
        {"Heisei into Reiwa", 20181101, 20191031, 0,
         {{20181101, 20181130}, {20181201, 20181231}, {20190101, 20190131}, {20190201, 20190228},
          {20190301, 20190331}, {20190401, 20190430}, {20190501, 20190531}, {20190601, 20190630},
          {20190701, 20190731}, {20190801, 20190831}, {20190901, 20190930}, {20191001, 20191031}},
         {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"Showa into Heisei, eight months", 19880601, 19890131, 0,
         {{19880601, 19880630}, {19880701, 19880731}, {19880801, 19880831}, {19880901, 19880930},
          {19881001, 19881031}, {19881101, 19881130}, {19881201, 19881231}, {19890101, 19890131}},
         {6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4, 5}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        *profile = KANYOSAKIDATA{};
        // The record has just been reset, so a longer table from the previous case cannot show
        // through in a shorter one.
        profile->JigyonendoFrom = W(c.from);
        profile->JigyonendoTo = W(c.to);
        profile->SeturituYMD = W(c.seturitu);
        profile->TukisuuKeisanKubun = 2;
        profile->TukisuuKeisanKubun_Chouhyou = 2;
        // A return of 1 reports a rebuild. Both kinds then stand at 1, a pair that the loop
        // further down shows to return 0, so a second call leaves the finished table alone.
        EXPECT_EQ(data.GetKanyosaki()->RebuildTukiTable(*calc), 1);
        EXPECT_EQ(profile->TukisuuKeisanKubun, 1);
        EXPECT_EQ(profile->TukisuuKeisanKubun_Chouhyou, 1);
        EXPECT_EQ(RowsOf(profile->NendoTuki), c.rows);
        std::vector<int32_t> labels;
        // This walks all the slots of NendoTuki, including those past the last row of a short
        // year, which is why the labels are compared apart from the rows.
        for (const auto& row : profile->NendoTuki) labels.push_back(row.HyoudaiMonth);
        EXPECT_EQ(labels, c.labels);
        // The rows are compared as plain day numbers, which say nothing about the era. The Showa
        // case starts on 19880601 and must carry that day's era, not the one in force at its end
        // on 19890131.
        EXPECT_EQ(profile->NendoTuki[0].NendoFrom.Era, W(c.rows[0].first).Era);
    }
    // Any other pair of kinds keeps the table as read.
    for (auto [kind, chouhyou] : {std::pair{2, 0}, std::pair{0, 2}, std::pair{1, 1}}) {
        // The profile still holds the last case's record and its rebuilt table. The pairs try a 2
        // on one side only, then on the other, then the state a rebuild leaves behind.
        profile->TukisuuKeisanKubun = kind;
        profile->TukisuuKeisanKubun_Chouhyou = chouhyou;
        // The 1 is a marker, not a date: a rebuild would overwrite it with the first day of the
        // year, so finding it again proves the table was not touched.
        profile->NendoTuki[0].NendoFrom.YMD = 1;
        EXPECT_EQ(data.GetKanyosaki()->RebuildTukiTable(*calc), 0);
        EXPECT_EQ(profile->TukisuuKeisanKubun, kind);
        EXPECT_EQ(profile->NendoTuki[0].NendoFrom.YMD, 1);
    }
}

// The profile's read turns both kinds 2 into 1 over a rebuilt table; the
// period's month counts then go through that table.
TEST_F(KanyosakiRebuildTest, PeriodMonthsThroughTheRebuiltTable) {
    struct {
        const char* name;
        // A month that is only partly covered counts as a whole one. Established on 20231015 with
        // a year ending 20240331, the period has October to March, 6 months, and October to
        // December, 3 months, up to the interim date 20231231. An interim date before the
        // establishment gives 0.
        int32_t from, to, seturitu, cyuukan, toukiTukisuu, cyuukanTukisuu;
    } cases[] = {
        {"April to March", 20230401, 20240331, 0, 20230930, 12, 6},
        {"six months", 20240401, 20240930, 0, 20240630, 6, 3},
        {"established mid-October", 20230401, 20240331, 20231015, 20231231, 6, 3},
        {"interim before the establishment", 20230401, 20240331, 20231015, 20230930, 6, 0},
        {"closing on the 20th", 20230421, 20240420, 0, 20231020, 12, 6},
        {"Heisei into Reiwa", 20190401, 20200331, 0, 20190930, 12, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *profile = KANYOSAKIDATA{};
        profile->JigyonendoFrom = W(c.from);
        profile->JigyonendoTo = W(c.to);
        profile->SeturituYMD = W(c.seturitu);
        profile->TukisuuKeisanKubun = profile->TukisuuKeisanKubun_Chouhyou = 2;
        // The counts below mean nothing without a rebuilt table, so a failure here ends the test
        // instead of adding misleading count errors.
        ASSERT_EQ(data.GetKanyosaki()->RebuildTukiTable(*calc), 1);
        SetPeriod(c.from, c.to, c.seturitu, c.cyuukan);
        EXPECT_EQ(Nendo().ToukiTukisuu, c.toukiTukisuu);
        EXPECT_EQ(Nendo().CyuukanTukisuu, c.cyuukanTukisuu);
    }
}

// The data set answers the profile it holds at the time of the read, so a
// calculator set up before CreateClass (or after a DeleteClass) never reads
// a stale record.
TEST(DataSetProfileSource, CalculatorsReadTheProfileTheDataSetHoldsNow) {
    CQVData data;
    CQVYMDCalc calc;
    // This calculator is tied to the data set before any record exists, and SetData is not called
    // again, so each later answer has to come from a fresh look at the data set.
    calc.SetData(&data);
    EXPECT_EQ(calc.GetProfile().TukisuuKeisanKubun, 0);
    data.CreateClass();
    data.GetKanyosaki()->GetKanyosakiData()->TukisuuKeisanKubun = 2;
    EXPECT_EQ(calc.GetProfile().TukisuuKeisanKubun, 2);
    data.DeleteClass();
    // With the record gone the answer falls back to 0, the same as before CreateClass, and not to
    // the 2 written in between.
    EXPECT_EQ(calc.GetProfile().TukisuuKeisanKubun, 0);
}

// The carry-forward moves the profile onto the year it now holds.
TEST_F(KanyosakiRebuildTest, CarryForwardPreparesTheRecordForItsYear) {
    // The interim date is expected only for the corporation with a full year: six months from
    // 20240401 end on 20240930. The submission date survives in the nine-month case, whose
    // previous year began three months earlier (20240101), and is cleared in the other two, where
    // it began a full year earlier.
    struct {
        const char* name;
        int32_t kind, from, to, previousFrom, cyuukan;
        bool keepsSubmission;
    } cases[] = {
        {"corporation, twelve months", 1, 20240401, 20250331, 20230401, 20240930, false},
        {"corporation, nine months", 1, 20240401, 20241231, 20240101, 0, true},
        {"individual", 2, 20240101, 20241231, 20230101, 0, false},
    };
    const int32_t latestEra = W(20240401).Era;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        *profile = KANYOSAKIDATA{};
        profile->HojinKojinKubun = c.kind;
        profile->JigyonendoFrom = W(c.from);
        profile->JigyonendoTo = W(c.to);
        // This differs from every expected result, so both a newly set interim date and a cleared
        // one show up as a change.
        profile->CyuukannYMD = W(20231130);
        profile->TeisyutuGengou = 5, profile->TeisyutuYY = 6, profile->TeisyutuMM = 5, profile->TeisyutuDD = 31;
        profile->CyukanCalcKubun = 2;
        // The values from here on are chosen to differ from what the carry-forward should leave,
        // except SyuukeiKubun1 and ShoyuukenitenKubun, which have to come through unchanged.
        profile->GetujiLeaseInfo.ShiborikomiSisanCodeKubun = 1;
        profile->GetujiLeaseInfo.ShiborikomiSisanMeishou = "複写機";
        profile->GetujiLeaseInfo.SyuukeiKubun1 = 3;
        profile->LeaseBukkenDaichoInfo.ShiborikomiKaiyakuNengappi2 = W(20240630);
        profile->LeaseBukkenDaichoInfo.ShiborikomiBikou2 = "本社";
        profile->LeaseBukkenDaichoInfo.ShoyuukenitenKubun = 1;
        profile->LeaseSaimuHensaiyoteiInfo.ShiborikomiKeiyakuKaishibiKubun = 2;
        profile->Kensakujouken.SisanCodeFrom = "0001";
        profile->Kensakujouken.SyutokukakakuTo = 100000;
        profile->Kensakujouken.ShoukyakuhouhouPRFlag[4] = 1;
        profile->Kensakujouken.TaiyouNennsuuTani = "年";
        profile->ShiwakeData.OutputKikan = 2;
        profile->GetugakuInfo.CalcKessannKubun = 2;

        // The profile already holds the new year; the argument supplies the start of the one
        // before it, which the record no longer has.
        data.GetKanyosaki()->CopyData(W(c.previousFrom));

        EXPECT_EQ(profile->CyuukannYMD.YMD, c.cyuukan);
        if (c.cyuukan) {
            EXPECT_EQ(profile->CyuukannYMD.Era, W(c.cyuukan).Era);
            EXPECT_EQ(profile->CyuukannYMD.EraYear, W(c.cyuukan).EraYear);
            EXPECT_EQ(profile->CyuukannYMD.Month, 9);
            EXPECT_EQ(profile->CyuukannYMD.Day, 30);
        } else {
            // A cleared interim date is not blank throughout: year, month and day are 0, but the
            // era stays that of the current dates.
            EXPECT_EQ(profile->CyuukannYMD.Era, latestEra);
            EXPECT_EQ(profile->CyuukannYMD.EraYear + profile->CyuukannYMD.Month + profile->CyuukannYMD.Day, 0);
        }
        EXPECT_EQ(profile->TeisyutuDD, c.keepsSubmission ? 31 : 0);
        EXPECT_EQ(profile->TeisyutuGengou, c.keepsSubmission ? 5 : 0);
        EXPECT_EQ(profile->DaiKeisanSiteibiYMD.YMD, c.to);
        EXPECT_EQ(profile->GensonInfo.KeisanSiteibi.YMD, c.to);
        EXPECT_EQ(profile->GetujiLeaseInfo.KeisanSiteibiFrom.YMD, c.from);
        EXPECT_EQ(profile->ShiwakeData.OutputKikan, 0);
        EXPECT_EQ(profile->ShiwakeData.OutputKikanTo.YMD, c.to);
        EXPECT_EQ(profile->GetugakuInfo.KeisanSiteibiFrom.YMD, c.from);
        // This choice goes back to 1, whereas OutputKikan above goes back to 0.
        EXPECT_EQ(profile->GetugakuInfo.CalcKessannKubun, 1);
        EXPECT_EQ(profile->GetujiLeaseInfo.ShiborikomiSisanCodeKubun, 0);
        EXPECT_EQ(profile->GetujiLeaseInfo.ShiborikomiSisanMeishou, "");
        EXPECT_EQ(profile->GetujiLeaseInfo.SyuukeiKubun1, 3);
        EXPECT_EQ(profile->LeaseBukkenDaichoInfo.ShiborikomiKaiyakuNengappi2.Month, 0);
        EXPECT_EQ(profile->LeaseBukkenDaichoInfo.ShiborikomiBikou2, "");
        EXPECT_EQ(profile->LeaseBukkenDaichoInfo.ShoyuukenitenKubun, 1);
        EXPECT_EQ(profile->LeaseSaimuHensaiyoteiInfo.ShiborikomiKeiyakuKaishibiKubun, 0);
        const KENSAKUJOUKEN& k = profile->Kensakujouken;
        EXPECT_EQ(k.SisanCodeFrom, "");
        EXPECT_EQ(k.SyutokukakakuTo, 0);
        EXPECT_EQ(k.ShoukyakuhouhouPRFlag[4], 0);
        EXPECT_EQ(k.TaiyouNennsuuTani, "");
        // Unlike the search conditions above, which end up 0 or empty, these choices have to stand
        // at 1 after the carry-forward.
        for (int32_t choice : {k.PRChoiceSisansyurui, k.PRChoiceShoukyakuHouhou, k.PRChoiceHonsiten, k.PRChoiceBumon,
                               k.PRChoiceTiiki, k.PRChoiceTiikiZenkai, k.ChoiceHonsitenNasiFlag,
                               k.ChoiceBumonNasiFlag, k.ChoiceTiikiNasiFlag, k.ChoiceTiikiZenkaiNasiFlag}) {
            EXPECT_EQ(choice, 1);
        }
        EXPECT_EQ(profile->CyukanCalcKubun, 2);
    }
}

}  // namespace
