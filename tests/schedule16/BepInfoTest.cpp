// The per-form settings holders: flags derived from the output case through
// the condition tables and totals rules, defaults, unknown output cases.
#include <gtest/gtest.h>

#include "Schedule16TestEnv.h"
#include "schedule16/QVHoujinzei.h"

using qvtest::Digits;

namespace {

struct OneTableCase {
    int32_t code;
    int32_t outputCase;
    int32_t inForce;
    int32_t perType;  // OutputSisanSyurui
    const char* p1;
    const char* p2;
};

const OneTableCase kOneTable[] = {
    // T1 with R1: output case 1 is the totals-only form.
    {BK_1601H19, 1, 1, 1, "01110101111110020000", "11110100110110120000"},
    // Cases 2 to 5: asset-type totals follow the per-type switch.
    {BK_1601H19, 2, 1, 1, "11111101111000020000", "00000000000000000000"},
    {BK_1601H19, 2, 1, 0, "11111001111000020000", "00000000000000000000"},
    {BK_1601H34, 3, 1, 1, "11111101112010020000", "00000000000000000000"},
    {BK_1604H37, 5, 1, 1, "11111101112000121100", "00000000000000000000"},
    // Not in force: the tables give zeros, but R1 still sets its fixed entries.
    {BK_1601H19, 1, 0, 1, "00010100001100000000", "00000000000000000000"},
    {BK_1601H19, 3, 0, 1, "00000000000000000000", "00000000000000000000"},
    // R3 (16(2) from 2007) leaves entry 15 alone.
    {BK_1602H19, 1, 1, 1, "01110101111110000000", "11110100110110120000"},
    // T2 with R2 (16(2) before 2007): no method totals.
    {BK_1602, 1, 1, 1, "01110100001110000000", "11000100110110100000"},
    {BK_1602H18, 4, 1, 1, "11111100002001020000", "00000000000000000000"},
};

TEST(BepInfo, OneTableFlagsFromTheOutputCase) {
    CQVHoujinzei houjinzei;
    for (const auto& c : kOneTable) {
        auto& block = *static_cast<BEPINFO_JOUKEN_A*>(houjinzei.GetDataPtr(c.code));
        block.OutputCase = c.outputCase;
        block.SyuturyokuUmu = c.inForce;
        block.OutputSisanSyurui = c.perType;
        houjinzei.GetBepInfo(c.code)->CalcJyouken();
        SCOPED_TRACE(std::to_string(c.code) + " case " + std::to_string(c.outputCase));
        EXPECT_EQ(Digits(block.PRJouken1), c.p1);
        EXPECT_EQ(Digits(block.PRJouken2), c.p2);
    }
}

struct TwoTableCase {
    int32_t code;
    int32_t outputCase;
    const char* p1;  // both tables
};

const TwoTableCase kTwoTable[] = {
    {BK_1606H19, 3, "11111000002000020000"},  // T3: case 3 enables no kind test
    {BK_1606H33, 3, "11111000002010020000"},  // T4: it enables special depreciation
    {BK_1605, 1, "01110100001000000000"},     // R4
    {BK_1606H37, 1, "01110100001010000000"},  // R5 also takes entry 12
    {BK_1605H18, 5, "11111000002000121000"},
};

TEST(BepInfo, TwoTableFlagsFromTheOutputCase) {
    CQVHoujinzei houjinzei;
    for (const auto& c : kTwoTable) {
        auto& block = *static_cast<BEPINFO_JOUKEN_D*>(houjinzei.GetDataPtr(c.code));
        block.OutputCase = c.outputCase;
        block.SyuturyokuUmu = 1;
        houjinzei.GetBepInfo(c.code)->CalcJyouken();
        SCOPED_TRACE(std::to_string(c.code) + " case " + std::to_string(c.outputCase));
        EXPECT_EQ(Digits(block.PRJouken1[0]), c.p1);
        EXPECT_EQ(Digits(block.PRJouken1[1]), c.p1);
    }
}

TEST(BepInfo, AnOutputCaseWithoutATableRowBecomesTheDefault) {
    CQVHoujinzei houjinzei;
    for (int32_t bad : {0, 6, -1}) {
        auto& one = *static_cast<BEPINFO_JOUKEN_A*>(houjinzei.GetDataPtr(BK_1601H19));
        one.OutputCase = bad;
        one.SyuturyokuUmu = 1;
        houjinzei.GetBepInfo(BK_1601H19)->CalcJyouken();
        EXPECT_EQ(one.OutputCase, 1);
        EXPECT_EQ(Digits(one.PRJouken1), "01110101111110020000");

        auto& two = *static_cast<BEPINFO_JOUKEN_D*>(houjinzei.GetDataPtr(BK_1606H37));
        two.OutputCase = bad;
        two.SyuturyokuUmu = 1;
        houjinzei.GetBepInfo(BK_1606H37)->CalcJyouken();
        EXPECT_EQ(two.OutputCase, 2);
        EXPECT_EQ(Digits(two.PRJouken1[1]), "11111000001000020000");
    }
    // The short block has no table: its case is kept as given.
    BEPINFO_JOUKEN& shortBlock = *houjinzei.GetBepInfoJouken(BK_1608H19);
    shortBlock.OutputCase = 0;
    houjinzei.GetBepInfo(BK_1608H19)->CalcJyouken();
    EXPECT_EQ(shortBlock.OutputCase, 0);
}

TEST(BepInfo, DefaultsOfEachDesign) {
    CQVHoujinzei houjinzei;
    for (const auto& e : kBeppyouEditions) {
        CQVBepInfo& info = *houjinzei.GetBepInfo(e.code);
        info.GetDataPtr()->NendoString = "x";
        info.SetDefault();
        SCOPED_TRACE(e.suffix);
        const BEPINFO_JOUKEN& head = *info.GetDataPtr();
        EXPECT_EQ(head.OutputCase, e.defaultCase);
        EXPECT_EQ(head.NendoString, "平十二・四・一以後終了事業年度分");
        EXPECT_EQ(head.SyuturyokuUmu, 1);
        if (e.design == BepDesign::ONE_TABLE) {
            const auto& a = static_cast<const BEPINFO_JOUKEN_A&>(head);
            EXPECT_EQ(a.OutputSisanSyurui, 1);
            EXPECT_EQ(a.OptionFlag, 1);
            EXPECT_EQ(a.PRJouken1[10], 1);  // derived for case 1
        } else if (e.design == BepDesign::TWO_TABLE) {
            const auto& d = static_cast<const BEPINFO_JOUKEN_D&>(head);
            EXPECT_EQ(d.OutputSisanSyurui, 1);
            EXPECT_EQ(Digits(d.PRJouken1[0]), "11111000001000020000");
        }
    }
}

TEST(BepInfo, HeadingTextIsCutAtACharacterBoundary) {
    BEPINFO_JOUKEN block;
    SetNendoString(block, "平十八・四・一以後終了事業年度分（長い見出しの続き）");  // 52 bytes
    EXPECT_EQ(block.NendoString, "平十八・四・一以後終了事業年度分（長い見出");     // 42 of 43
    SetNendoString(block, std::string(50, 'A'));
    EXPECT_EQ(block.NendoString, std::string(43, 'A'));
}

}  // namespace
