// The export over the line data of the schedule forms: every print item its
// mapping reads is made on the lines of each edition, and the export's data
// source reads the lines of the editions before 2007.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../schedule16/FormsTestEnv.h"
#include "../schedule16/ReadFormsEnv.h"
#include "../schedule16/ShortFormsTestEnv.h"
#include "MappedItems.h"
#include "export/TagExportData.h"

using qvtest::AssetLine;
using qvtest::DemoFormsEnv;
using qvtest::Forms4Env;
using qvtest::FormsEnv;
using qvtest::GroupLine;
using qvtest::KyuFormsEnv;
using qvtest::ShortFormsEnv;
using qvtest::ShougakuLine;

namespace {

TEST(Forms, EveryMappedPrintItemIsMadeOnAnAssetLine) {
    // The editions of each business year of the forms fixture.
    struct Edition {
        int32_t dataKey;
        int32_t form1601;
        int32_t form1602;
    };
    const Edition kEditions[] = {{1, BK_1601H34, BK_1602H34}, {2, BK_1601H19, BK_1602H19}};
    for (const Edition& e : kEditions) {
        FormsEnv env(e.dataKey);
        for (int32_t code : {e.form1601, e.form1602}) {
            env.SetOutputCase(code, 2);
            auto out = env.Lines(code);
            const PRLINE* line = AssetLine(*out, code == e.form1601 ? "0102" : "0202");
            ASSERT_NE(line, nullptr);
            qvtest::ExpectMappedItems(*line, code);
            out->ClearPrintData();
        }
    }
}

TEST(KyuForms, EveryMappedPrintItemIsMadeOnAnAssetLine) {
    KyuFormsEnv env;
    for (int32_t code1601 : {BK_1601, BK_1601H18}) {
        const int32_t code1602 = code1601 == BK_1601 ? BK_1602 : BK_1602H18;
        env.SetOutputCase(code1601, 2);
        env.SetOutputCase(code1602, 2);
        auto out1601 = env.Lines(code1601);
        auto out1602 = env.Lines(code1602);
        qvtest::ExpectMappedItems(*AssetLine(*out1601, "2002"), code1601);
        qvtest::ExpectMappedItems(*AssetLine(*out1602, "1002"), code1602);
    }
}

// The export builds the lines of the earlier editions with the others: their
// row counts, row kinds and the month pair split out of the months text.
TEST(KyuForms, ExportSourceReadsTheEarlierEditions) {
    KyuFormsEnv env;
    for (int32_t code : {BK_1601, BK_1601H18, BK_1602, BK_1602H18}) env.SetOutputCase(code, 2);
    CQVTagExportData source;
    source.SetData(&env.data);
    source.ResetData();
    // Groups 0 and 6: 16(1) (rows as in the forms' own case 2); 1 and 7: 16(2).
    for (int group : {0, 6}) {
        SCOPED_TRACE(group);
        ASSERT_EQ(source.GetDataSize(group), 10);
        const int kinds[] = {0, 2, 0, 2, 4, 0, 2, 4, 5, 3};
        for (int row = 0; row < 10; ++row) EXPECT_EQ(source.GetQVZokusei(group, row), kinds[row]) << row;
        EXPECT_EQ(source.GetItemData(group, "TEIGAKU_MEISAI_0100", 4), "定額法計");
        EXPECT_EQ(source.GetItemData(group, "TEIGAKU_MEISAI_0440", 2), "6");
        EXPECT_EQ(source.GetItemData(group, "TEIGAKU_MEISAI_0450", 2), "12");
        EXPECT_EQ(source.GetItemData(group, "TEIGAKU_MEISAI_1700", 5), "6");
    }
    for (int group : {1, 7}) {
        SCOPED_TRACE(group);
        ASSERT_EQ(source.GetDataSize(group), 5);
        const int kinds[] = {0, 2, 0, 2, 3};
        for (int row = 0; row < 5; ++row) EXPECT_EQ(source.GetQVZokusei(group, row), kinds[row]) << row;
        EXPECT_EQ(source.GetItemData(group, "TEIRITU_MEISAI_0440", 0), "9");
        EXPECT_EQ(source.GetItemData(group, "TEIRITU_MEISAI_1600", 0), "3000000");
    }
}

// The export maps every item of the 2007 edition for the later ones too; the
// special-depreciation items those lack export empty.
TEST(LeaseForms, EveryMappedPrintItemIsMadeOnAnAssetLine) {
    const int32_t kEditions[] = {BK_1604H19, BK_1604H34, BK_1604H37};
    const std::set<int32_t> tokubetu = {10029000, 10030000, 10031000, 10033000, 10034000,
                                        10035000, 10036000, 10044000, 10045000, 10046000};
    CQVTagExportTable table;
    Forms4Env env;
    const std::size_t counts[] = {37, 27, 34};
    for (std::size_t e = 0; e < std::size(kEditions); ++e) {
        const int32_t code = kEditions[e];
        env.SetOutputCase(code, 2);
        auto out = env.Lines(code);
        const PRLINE* line = qvtest::AssetLine(*out, "0401");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->PRItemMap->size(), counts[e]) << code;
        for (int group : GetTagGroupsOfForm(code)) {
            for (int p = 0; p < table.GetSize(group); ++p) {
                for (const std::string& text : table.GetAt(group, p)->strCode) {
                    if (text.empty()) continue;
                    const int32_t id = std::stoi(text);
                    const bool lacks = code != BK_1604H19 && tokubetu.count(id) == 1;
                    EXPECT_EQ(line->FindItem(id) == nullptr, lacks) << code << " " << id;
                }
            }
        }
        out->ClearPrintData();
    }
}

TEST(DeferredForms, EveryMappedPrintItemIsMadeOnALineOfBothSections) {
    DemoFormsEnv env;
    for (int32_t code : {BK_1605, BK_1605H18, BK_1606H19, BK_1606H33, BK_1606H37}) {
        env.SetOutputCase(code, 2);
        auto out = env.Lines(code);
        qvtest::ExpectMappedItems(*out->GetLineArray()[0], code);  // 0014 beside 0015
        out->ClearPrintData();
    }
}

TEST(LumpSumForms, EveryMappedPrintItemIsMadeOnADetailLine) {
    ShortFormsEnv env;
    for (int32_t code : {BK_1606, BK_1607H18, BK_1608H19, BK_1608H35}) {
        auto out = env.Lines(code);
        const PRLINE* line = GroupLine(*out, "2022/1");
        ASSERT_NE(line, nullptr);
        qvtest::ExpectMappedItems(*line, code);
    }
}

TEST(ShougakuForms, EveryMappedPrintItemIsMadeOnAnAssetLine) {
    ShortFormsEnv env;
    for (int32_t code : {BK_1606H18, BK_1607H19}) {
        auto out = env.Lines(code);
        const PRLINE* line = ShougakuLine(*out, "00002");
        ASSERT_NE(line, nullptr);
        qvtest::ExpectMappedItems(*line, code);
    }
}

}  // namespace
