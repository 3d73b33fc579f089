// The input history: standard units, texts taken from the ledgers, the lists per asset type.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVRireki.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "platform/base/KeyedHash.h"
#include "tests/support/CrowdedCodes.h"

namespace {

using Texts = std::vector<std::string>;

const Texts kUnits = {"個", "点", "台", "頭", "本", "隻", "基", "式", "組", "㎡", "ha", "a", "株", "口"};

Texts With(Texts texts, const Texts& more) {
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}

class RirekiTest : public ::testing::Test {
protected:
    void SetUp() override {
        types.SetCodeLength(2);
        types.Insert("10", "建物附属設備");
        types.Insert("50", "車両運搬具");
        sisan.SetCodeLength(4);
        sisan.SetBunkatuCodeLength(2);
        meisai.SetCodeLength(4);
        rireki.SetSisan(&sisan);
        rireki.SetIkkatuMeisai(&meisai);
        rireki.SetSisanSyurui(&types);
    }
    void AddAsset(const std::string& code, const std::string& type, const char* name, const char* kouzou,
                  const char* tanni) {
        sisan.Insert(code, "");
        SISANROWDATA& row = *sisan.GetSisanPtr(code);
        row.SisanSyuruiData = types.GetSisanSyuruiPtr(type);
        row.SisanMeishou = name;
        row.Kouzou = kouzou;
        row.Tanni = tanni;
    }
    Texts Category(int kind, const std::string& code = "") { return *rireki.GetRirekiArray(kind, code); }

    CQVSisanSyurui types;
    CQVSisan sisan;
    CQVIkkatuMeisai meisai;
    CQVRireki rireki;
};

TEST_F(RirekiTest, WithoutAssetsOnlyTheStandardUnits) {
    rireki.MakeInitData();
    EXPECT_EQ(Category(5), kUnits);
    for (int kind : {0, 1, 2, 3, 4, 6}) EXPECT_TRUE(Category(kind).empty()) << kind;
}

TEST_F(RirekiTest, TextsOfTheLedgersInOrderOfFirstOccurrence) {
    AddAsset("000101", "50", "車両", "", "台");
    AddAsset("000201", "50", "車両 ", "鉄骨", "箱");  // the same name once trimmed
    AddAsset("000301", "10", "空調設備", "鉄骨", "式");
    AddAsset("000401", "10", "", "  ", "");  // empty texts are passed over
    meisai.Insert("0001", "");
    static_cast<IKKATUMEISAIDATA*>(meisai.GetDataPtr("0001"))->SisanMeishou = "パソコン";
    static_cast<IKKATUMEISAIDATA*>(meisai.GetDataPtr("0001"))->Tanni = "組 ";

    rireki.MakeInitData();
    EXPECT_EQ(Category(0), (Texts{"車両", "空調設備"}));
    EXPECT_EQ(Category(1), Texts{"鉄骨"});
    EXPECT_EQ(Category(3), Texts{"パソコン"});
    EXPECT_EQ(Category(5), With(kUnits, {"箱"}));  // 台, 式 and 組 are standard units
    // The lists of each asset type get the texts of its assets.
    EXPECT_EQ(Category(0, "50"), Texts{"車両"});
    EXPECT_EQ(Category(0, "10"), Texts{"空調設備"});
    EXPECT_EQ(Category(1, "10"), Texts{"鉄骨"});
    EXPECT_EQ(Category(1, "50"), Texts{"鉄骨"});

    // A second build starts the categories afresh.
    sisan.GetSisanPtr("000301")->SisanMeishou = "給排水設備";
    rireki.MakeInitData();
    EXPECT_EQ(Category(0), (Texts{"車両", "給排水設備"}));
    EXPECT_EQ(Category(0, "10"), (Texts{"空調設備", "給排水設備"}));  // the type's lists only grow
}

TEST_F(RirekiTest, EnteredTextsGoFirstAndKeepTheirPlaceWhenKnown) {
    AddAsset("000101", "50", "車両", "", "");
    rireki.MakeInitData();

    rireki.AddRireki("トラック  ", 0, "50");
    rireki.AddRireki("車両", 0, "50");
    rireki.AddRireki("   ", 0, "50");
    EXPECT_EQ(Category(0), (Texts{"トラック", "車両"}));
    EXPECT_EQ(Category(0, "50"), (Texts{"トラック", "車両"}));

    // Categories 3 and 5 ignore the asset type; an unknown type offers the category.
    rireki.AddRireki("箱", 5, "50");
    EXPECT_EQ(Category(5, "50").front(), "箱");
    EXPECT_EQ(Category(0, "99"), Category(0));
    EXPECT_EQ(rireki.GetRirekiArray(7, ""), nullptr);

    struct Case {
        const char* text;
        int kind;
        const char* code;
        int index, exists;
    };
    const Case cases[] = {
        {"車両 ", 0, "50", 1, 1},  {"車両", 0, "", 1, 1},    {"車両", 0, "10", -1, 0}, {"車両", 0, "99", -1, 0},
        {"", 0, "", -1, 0},        {"  ", 5, "", -1, 0},     {"箱", 5, "50", 0, 1},    {"口", 5, "", 14, 1},
        {"車両", 7, "", -1, 0},    {"車両", -1, "50", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + std::to_string(c.kind) + "/" + c.code);
        EXPECT_EQ(rireki.GetRirekiIndex(c.text, c.kind, c.code), c.index);
        EXPECT_EQ(rireki.IsExistRireki(c.text, c.kind, c.code), c.exists);
    }
}

// Texts chosen to share one unseeded hash, as names, structures and details
// of every asset, are spread over the buckets of each set like any others:
// under that hash each set would keep them all in one bucket and walk all the
// earlier ones on every insert.
TEST_F(RirekiTest, TextsChosenToShareOneHashAreFewToABucket) {
    constexpr int kAssets = 2000;
    const Texts texts = qvtest::CollidingTexts(kAssets);
    Texts ofType[2];
    char code[16];
    for (int i = 0; i < kAssets; ++i) {
        const char* type = i % 2 ? "50" : "10";
        std::snprintf(code, sizeof code, "%04d01", i + 1);
        AddAsset(code, type, texts[i].c_str(), texts[i].c_str(), "");
        sisan.GetSisanPtr(code)->Saimoku = texts[i];
        ofType[i % 2].push_back(texts[i]);
        std::snprintf(code, sizeof code, "%04d", i + 1);
        meisai.Insert(code, "");
        static_cast<IKKATUMEISAIDATA*>(meisai.GetDataPtr(code))->SisanMeishou = texts[i];
    }

    rireki.MakeInitData();
    for (int kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Category(kind), texts);
        EXPECT_LT(rireki.LongestBucket(kind), 16u);
    }
    for (int kind : {0, 1, 2})
        for (int t = 0; t < 2; ++t) {
            const std::string type = t ? "50" : "10";
            SCOPED_TRACE(type + "/" + std::to_string(kind));
            EXPECT_EQ(Category(kind, type), ofType[t]);
            EXPECT_LT(platform::LongestBucket(types.GetSisanSyuruiPtr(type)->RirekiMap[kind]), 16u);
        }
    EXPECT_EQ(rireki.LongestBucket(7), 0u);
}

}  // namespace
