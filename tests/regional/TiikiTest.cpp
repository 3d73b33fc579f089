/*
 * Checks how the region table is filled from a database and what a read that fails or finds
 * nothing leaves behind. The data key given to LedgerEnv picks the case: 1 has two good regions, 5
 * has none, 6 has codes of two lengths and 7 a code taken twice. The first test follows one good
 * read from its progress messages to the fields of both regions, then clears the table. The second
 * sets a code length before reading, so that a kept length can be told from a reset one.
 */
#include <gtest/gtest.h>

#include <string>

#include "../dataset/DatasetTestUtil.h"
#include "../dataset/LedgerTestEnv.h"
#include "platform/ui/ProgressWindow.h"

using qvtest::LedgerEnv;

TEST(TiikiRead, ReadsRegionsInCounterOrderWithHeaderTextsAndPrintOptions) {
    LedgerEnv env(1);
    CQVTiiki& regions = *env.data.GetTiiki();
    platform::RecordingProgressWindow window;
    regions.Read(&window);
    ASSERT_FALSE(window.messages.empty());  // the attached forms' readers add theirs
    EXPECT_EQ(window.messages.front(), "申告先地域情報を読込んでいます。");
    EXPECT_EQ(window.stepCount, 2);
    ASSERT_EQ(regions.GetDataCount(), 2);
    TIIKIDATA& first = *regions.GetTiikiPtrFromIndex(0);
    EXPECT_EQ(first.Code, "01");  // stored with trailing blanks
    EXPECT_EQ(regions.GetCodeLength(), 2);
    // Compares addresses: both lookups must lead to the same entry, not to an equal copy.
    EXPECT_EQ(regions.GetDataPtrFromNaibuCD("00000001"), &first);
    EXPECT_EQ(first.Name, "千代田区");
    EXPECT_EQ(first.PRFlag1, 1);
    EXPECT_EQ(first.PRFlag16Zenkai, 1);
    EXPECT_EQ(first.PrInfo.KazeiGoukeiZero, 1);
    const SINKOKUSHODATA& h = first.Sinkokusho;
    EXPECT_EQ(h.TeisyutuInput, "0");
    EXPECT_EQ(h.TeisyutuGengou, "");
    EXPECT_EQ(h.TeisyutuYY, "");
    EXPECT_EQ(h.TeisyutuDD, "");
    EXPECT_EQ(h.AddressInput, "1");
    EXPECT_EQ(h.SimeInput, "0");
    EXPECT_EQ(h.JigyoukaisiGengou, "");
    EXPECT_EQ(h.CmENEA_Atesaki, "千代田区長");
    EXPECT_EQ(h.ShichousonCode, "131016");
    EXPECT_EQ(first.ZeimuShousho, nullptr);

    const TIIKIDATA& osaka = *regions.GetTiikiPtr("02");
    EXPECT_EQ(osaka.Sinkokusho.TeisyutuGengou, "5");
    // The date parts and codes are text, so their leading zeros have to survive.
    EXPECT_EQ(osaka.Sinkokusho.TeisyutuYY, "07");
    EXPECT_EQ(osaka.Sinkokusho.TeisyutuMM, "01");
    EXPECT_EQ(osaka.Sinkokusho.JigyoukaisiGengou, "4");
    EXPECT_EQ(osaka.Sinkokusho.JigyoukaisiYY, "10");
    EXPECT_EQ(osaka.Sinkokusho.JigyoukaisiMM, "04");
    EXPECT_EQ(osaka.Sinkokusho.JigyoukaisiDD, "01");
    EXPECT_EQ(osaka.PrInfo.MeisaiZanzonrituHyouji, 2);
    EXPECT_EQ(osaka.Sinkokusho.SyoyuusyaCode, "0123");

    // The defaults of a new region.
    const TIIKIPRINFO defaults = regions.GetDefaultPrInfo();
    EXPECT_EQ(defaults.KazeiSinkokuNendo, 1);
    EXPECT_EQ(defaults.KazeiGoukeiZero, 0);
    EXPECT_EQ(defaults.MeisaiZanzonrituHyouji, 2);
    EXPECT_EQ(defaults.KazeiZeroKubun, 0);

    // Clearing also sets the code length back to 0, which a failed or empty read does not do.
    regions.ClearData();
    EXPECT_EQ(regions.GetDataCount(), 0);
    EXPECT_EQ(regions.GetCodeLength(), 0);
}

TEST(TiikiRead, RefusesCodesOfTwoLengthsOrTakenTwiceAndKeepsTheTableAsItWas) {
    struct Case {
        int32_t dataKey;
        const char* message;
    };
    for (const Case& c : {Case{6, "CODE LENGTH ERROR [002] [QvTiiki]"}, Case{7, "DUPLICATE CODE [01] [QvTiiki]"}}) {
        LedgerEnv env(c.dataKey);
        CQVTiiki& regions = *env.data.GetTiiki();
        // Neither the 0 of a cleared table nor the 2 that a good read gives, so finding 3
        // afterwards shows the length was not touched.
        regions.SetCodeLength(3);
        // The code 002 is refused although it has the three characters set beforehand, so that
        // setting does not decide which length is right.
        EXPECT_EQ(qvtest::MessageOf([&] { regions.Read(nullptr); }), c.message);
        EXPECT_EQ(regions.GetDataCount(), 0);
        EXPECT_EQ(regions.GetCodeLength(), 3);
    }

    LedgerEnv none(5);
    CQVTiiki& regions = *none.data.GetTiiki();
    regions.SetCodeLength(3);
    regions.Read(nullptr);
    EXPECT_EQ(regions.GetDataCount(), 0);
    EXPECT_EQ(regions.GetCodeLength(), 3);
}
