// The lump-sum forms (both designs) and the small-amount forms: rows of the
// fixture worked out by hand, page layout and output cases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../dataset/DatasetTestUtil.h"
#include "ShortFormsTestEnv.h"
#include "dataset/QVIkkatuGoukei.h"
#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVShougakuSisan.h"

using qvtest::GroupLine;
using qvtest::GroupOf;
using qvtest::ShortFormsEnv;
using qvtest::ShougakuLine;

namespace {

// A lump-sum line as the layout tables write it: the group as GroupOf writes
// it, "*" in front when the line is a current-period line ("（当期分）"), "_"
// a blank line.
std::string IkkatuLayout(const CQVOutPut& out) {
    std::string s;
    for (const PRLINE* line : out.GetLineArray()) {
        if (!s.empty()) s += ",";
        if (line->LineKubun == LINE_BLANK) {
            s += "_";
        } else {
            s += (line->ItemText(10007000).empty() ? "" : "*") + GroupOf(*line);
        }
    }
    return s;
}

IKKATUGOUKEIDATA& Group(CQVData& data, int32_t method, int32_t counter) {
    CQVIkkatuGoukei& goukei = *data.GetIkkatuGoukei();
    for (int32_t i = 0; i <= goukei.GetUpperBound(method); ++i) {
        IKKATUGOUKEIDATA* row = goukei.GetDataPtrFromIndex(method, i);
        if (row->SonotaFlag == 0 && row->DataCounter == counter) return *row;
    }
    throw std::runtime_error("no such group");
}

IKKATUMEISAIDATA& LumpSumAsset(CQVData& data, const std::string& code) {
    return static_cast<IKKATUMEISAIDATA&>(*data.GetIkkatuMeisai()->GetDataPtr(code));
}

struct IkkatuLayoutCase {
    int32_t code;
    int32_t outputCase;
    const char* layout;
};

// Design E1 takes every group with a cost and counts a group whose period
// ends with the year as current, the taken-over one included (three current
// rows: still padded to whole pages before them). Design E2 leaves out the
// groups with nothing to show (2021, and 2019 whose cost total is 0) and
// sorts the two groups of the year last.
const IkkatuLayoutCase kIkkatuLayouts[] = {
    {BK_1606, 2, "2018/1,2020/1,2021/1,2022/1,2022/2,_,_,_,_,*2023/1,*2023/1+,*2023/2"},
    {BK_1607H18, 2, "2018/1,2020/1,2021/1,2022/1,2022/2,_,_,_,_,*2023/1,*2023/1+,*2023/2"},
    {BK_1608H19, 2, "2018/1,2020/1,2022/1,2022/2,2023/1+,_,_,_,_,_,*2023/1,*2023/2"},
    {BK_1608H35, 2, "2018/1,2020/1,2022/1,2022/2,2023/1+,_,_,_,_,_,*2023/1,*2023/2"},
    {BK_1608H35, 1, "2018/1,2020/1,2022/1,2022/2,2023/1+,*2023/1,*2023/2"},
    {BK_1606, 1, "2018/1,2020/1,2021/1,2022/1,2022/2,*2023/1,*2023/1+,*2023/2"},
};

TEST(LumpSumForms, RowsOfBothDesignsInPagesOfSix) {
    ShortFormsEnv env;
    for (const IkkatuLayoutCase& c : kIkkatuLayouts) {
        SCOPED_TRACE(std::to_string(c.code) + " case " + std::to_string(c.outputCase));
        env.SetOutputCase(c.code, c.outputCase);
        auto out = env.Lines(c.code);
        EXPECT_EQ(IkkatuLayout(*out), c.layout);
        const auto lines = static_cast<int32_t>(out->GetLineArray().size());
        EXPECT_EQ(env.data.GetBeppyou(c.code)->GetTotalPage(), lines / 6);
        if (c.outputCase != 1) {
            EXPECT_EQ(lines % 6, 0);
        }
    }
}

// Business year 2023/04 - 2024/03, twelve months every group:
// 2023/1  240,000 x 12 / 36 = 80,000, booked at the limit.
// 2022/1  180,000 x 12 / 36 = 60,000 (below the 120,000 left); 70,000 booked
//         by hand: 10,000 over the limit, carried to the next period.
// 2020/1  limit 0 (nothing left); the 15,000 carried in stays carried.
// 2023/1+ taken over: 60,000 x 12 / 36 = 20,000 (below the 40,000 left).
// 2023/2  method 2, the year's group: 120,000 booked against a limit of
//         40,000: an excess of 80,000.
// 2022/2  method 2, earlier: nothing booked, a shortfall of 30,000 against
//         which 30,000 of the 60,000 carried in is allowed.
struct IkkatuCell {
    const char* group;
    int32_t id;
    const char* text;
};
const IkkatuCell kIkkatuCells[] = {
    {"2023/1", 10006200, " "},           {"2023/1", 10008200, " "},       {"2023/1", 10007000, "（当期分）"},
    {"2023/1", 10009000, "240000"},      {"2023/1", 10010000, "12"},      {"2023/1", 10011000, "80000"},
    {"2023/1", 10012000, "80000"},       {"2023/1", 10013000, ""},        {"2023/1", 10014000, ""},
    {"2023/1", 10017000, ""},            {"2022/1", 10006200, "令 4・ 4・ 1"}, {"2022/1", 10008200, "令 5・ 3・31"},
    {"2022/1", 10007000, ""},            {"2022/1", 10009000, "180000"},  {"2022/1", 10011000, "60000"},
    {"2022/1", 10012000, "70000"},       {"2022/1", 10014000, "10000"},   {"2022/1", 10017000, "10000"},
    {"2020/1", 10011000, ""},            {"2020/1", 10012000, "0"},       {"2020/1", 10015000, "15000"},
    {"2020/1", 10016000, ""},            {"2020/1", 10017000, "15000"},   {"2018/1", 10006200, "平30・ 4・ 1"},
    {"2018/1", 10008200, "平31・ 3・31"}, {"2023/1+", 10006200, "令 5・ 4・ 1"}, {"2023/1+", 10007000, ""},
    {"2023/1+", 10009000, "60000"},      {"2023/1+", 10011000, "20000"},  {"2023/1+", 10012000, "20000"},
    {"2023/2", 10009000, "120000"},      {"2023/2", 10011000, "40000"},   {"2023/2", 10012000, "120000"},
    {"2023/2", 10014000, "80000"},       {"2023/2", 10017000, "80000"},   {"2022/2", 10012000, "0"},
    {"2022/2", 10013000, "30000"},       {"2022/2", 10015000, "60000"},   {"2022/2", 10016000, "30000"},
    {"2022/2", 10017000, "30000"},
};

TEST(LumpSumForms, CellsWorkedOutByHand) {
    ShortFormsEnv env;
    for (int32_t code : {BK_1608H19, BK_1608H35}) {
        auto out = env.Lines(code);
        for (const IkkatuCell& c : kIkkatuCells) {
            const PRLINE* line = GroupLine(*out, c.group);
            ASSERT_NE(line, nullptr) << c.group;
            EXPECT_EQ(line->ItemText(c.id), c.text) << code << " " << c.group << " " << c.id;
        }
        // A line keeps the group it stands for and its own copy of the figures.
        const PRLINE& line = *GroupLine(*out, "2022/2");
        EXPECT_EQ(line.Extra().IkkatuData, &Group(env.data, 2, 1));
        EXPECT_EQ(line.Extra().IkkatuCalcData->Youninngaku, 30000);
    }
}

// The blank rows go before the rows of the year, which close the last page;
// without such a row they go at the end.
struct PadCase {
    const char* what;
    std::function<void(CQVData&)> edit;
    const char* layout;
};

TEST(LumpSumForms, PagesEndWithTheRowsOfTheYear) {
    auto nothingLeft = [](CQVData& d, int32_t counter) {
        Group(d, 1, counter).KisyuMisannyugaku = 0;
        Group(d, 1, counter).Zenkikurikosi = 0;
    };
    auto noCost = [](CQVData& d, const char* code) { LumpSumAsset(d, code).Syutokukakaku = 0; };
    const PadCase cases[] = {
        {"six rows", [&](CQVData& d) { nothingLeft(d, 6); }, "2020/1,2022/1,2022/2,2023/1+,*2023/1,*2023/2"},
        {"five rows, two of the year",
         [&](CQVData& d) {
             nothingLeft(d, 6);
             nothingLeft(d, 1);
         },
         "2020/1,2022/2,2023/1+,_,*2023/1,*2023/2"},
        {"five rows, one of the year",
         [&](CQVData& d) {
             nothingLeft(d, 6);
             noCost(d, "0008");
         },
         "2020/1,2022/1,2022/2,2023/1+,_,*2023/1"},
        {"none of the year",
         [&](CQVData& d) {
             for (const char* code : {"0001", "0002", "0008"}) noCost(d, code);
         },
         "2018/1,2020/1,2022/1,2022/2,2023/1+,_"},
    };
    for (const PadCase& c : cases) {
        ShortFormsEnv env;
        c.edit(env.data);
        auto out = env.Lines(BK_1608H35);
        EXPECT_EQ(IkkatuLayout(*out), c.layout) << c.what;
    }
}

TEST(LumpSumForms, ABusinessWithoutGroups) {
    ShortFormsEnv env(2);
    auto out = env.Lines(BK_1608H35);
    EXPECT_EQ(IkkatuLayout(*out), "_,_,_,_,_,_");
    EXPECT_EQ(env.data.GetBeppyou(BK_1608H35)->GetTotalPage(), 1);
    env.SetOutputCase(BK_1608H35, 1);
    out->MakeData();
    EXPECT_TRUE(out->GetLineArray().empty());
    EXPECT_EQ(env.data.GetBeppyou(BK_1608H35)->GetTotalPage(), 0);
}

TEST(LumpSumForms, RebuildingGivesTheSameLinesAndFailuresKeepTheirTrail) {
    ShortFormsEnv env;
    auto out = env.Lines(BK_1608H35);
    const std::string first = IkkatuLayout(*out);
    out->MakeData();
    EXPECT_EQ(IkkatuLayout(*out), first);

    // The months of an earlier group run to the calculation date.
    env.Houjinzei().GetJouken()->KeisanSiteibi = WAREKIDATA{};
    try {
        out->MakeData();
        ADD_FAILURE();
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "計算指定日が設定されていません。");
        ASSERT_GE(e.GetTrailCount(), 3);
        const int n = e.GetTrailCount();
        EXPECT_EQ(e.GetTrailItem(n - 1).strClassName, "CQVOutPutB60S1680H35");
        EXPECT_EQ(e.GetTrailItem(n - 1).strMethod, "MakePrintData()");
        EXPECT_EQ(e.GetTrailItem(n - 2).strClassName, "CQVBeppyou1608H35");
        EXPECT_EQ(e.GetTrailItem(n - 2).strMethod, "ReCalcData()");
    }
}

// ---- Small-amount forms

// The asset codes of the lines, "_" for a blank line.
std::string ShougakuLayout(const CQVOutPut& out) {
    std::string s;
    for (const PRLINE* line : out.GetLineArray()) {
        if (!s.empty()) s += ",";
        s += line->LineKubun == LINE_BLANK ? "_" : line->Extra().ShougakuData->SisanCode.str();
    }
    return s;
}

double ShougakuGoukei(CQVData& data, int32_t code) {
    return static_cast<CQVBeppyouShougaku&>(*data.GetBeppyou(code)).GetShougakuGoukei();
}

struct ShougakuLayoutCase {
    int32_t code;
    int32_t outputCase;
    const char* layout;
    double goukei;
};

// By asset type (10, 70, 80, 90, then the one without) and code. H18 takes
// what was acquired in the year: 00005 (no cost) is taken and then dropped,
// 00003 was acquired the year before. H19 takes what was put into service
// and written off in the year: not 00004 (after the calculation date), 00005
// (nothing written off) nor 00006 (acquired before 2006/04/01).
const ShougakuLayoutCase kShougakuLayouts[] = {
    {BK_1606H18, 2, "00004,00001,00009,00002,00008,00007,_,_,_,_,_,_,_,_,_", 900000},
    {BK_1607H19, 2, "00001,00003,00009,00002,00008,00007,_,_,_,_,_,_,_,_,_", 850000},
    {BK_1607H19, 1, "00001,00003,00009,00002,00008,00007", 850000},
};

TEST(ShougakuForms, RowsOfBothEditionsInPagesOfFifteen) {
    ShortFormsEnv env;
    for (const ShougakuLayoutCase& c : kShougakuLayouts) {
        SCOPED_TRACE(std::to_string(c.code) + " case " + std::to_string(c.outputCase));
        env.SetOutputCase(c.code, c.outputCase);
        auto out = env.Lines(c.code);
        EXPECT_EQ(ShougakuLayout(*out), c.layout);
        EXPECT_EQ(ShougakuGoukei(env.data, c.code), c.goukei);
        EXPECT_EQ(env.data.GetBeppyou(c.code)->GetTotalPage(), static_cast<int32_t>(out->GetLineArray().size()) / 15);
    }
}

struct ShougakuCell {
    int32_t code;
    const char* asset;
    int32_t id;
    const char* text;
};
// A type name of one line stands on the middle line; 20 bytes split after
// 16; 19 bytes with a half-width letter first split after 15, so that no
// character is cut. H18 prints the acquisition date, H19 the service start,
// without the day when it has none.
const ShougakuCell kShougakuCells[] = {
    {BK_1607H19, "00001", 10005000, ""},
    {BK_1607H19, "00001", 10006000, "器具備品"},
    {BK_1607H19, "00001", 10007000, ""},
    {BK_1607H19, "00001", 10008000, ""},
    {BK_1607H19, "00001", 10009000, "事務用"},
    {BK_1607H19, "00001", 10012000, "ノート型"},
    {BK_1607H19, "00001", 10014000, "令 5・ 5・10"},
    {BK_1607H19, "00001", 10015000, "250000"},
    {BK_1607H19, "00001", 10016000, ""},
    {BK_1607H19, "00001", 10017000, "250000"},
    {BK_1607H19, "00002", 10005000, "車両運搬具及び工"},
    {BK_1607H19, "00002", 10006000, "具類"},
    {BK_1607H19, "00002", 10014000, "令 5・ 7・ 1"},
    {BK_1606H18, "00002", 10014000, "令 5・ 6・ 1"},
    {BK_1607H19, "00008", 10005000, "A車両運搬具及び"},
    {BK_1607H19, "00008", 10006000, "工具"},
    {BK_1606H18, "00004", 10006000, "建物附属設備一式"},
    {BK_1606H18, "00004", 10005000, ""},
    {BK_1607H19, "00007", 10006000, ""},
    {BK_1607H19, "00007", 10014000, "令 5・11"},
};

TEST(ShougakuForms, CellsOfTheAssets) {
    ShortFormsEnv env;
    auto h18 = env.Lines(BK_1606H18);
    auto h19 = env.Lines(BK_1607H19);
    for (const ShougakuCell& c : kShougakuCells) {
        const PRLINE* line = ShougakuLine(c.code == BK_1606H18 ? *h18 : *h19, c.asset);
        ASSERT_NE(line, nullptr) << c.asset;
        EXPECT_EQ(line->ItemText(c.id), c.text) << c.code << " " << c.asset << " " << c.id;
    }
    // The line shares its row's record and keeps it through a rebuild.
    const PRLINE& line = *ShougakuLine(*h19, "00003");
    EXPECT_EQ(line.Extra().ShougakuData, env.data.GetShougakuSisan()->GetShougakuSisanPtr("0000300"));  // code and empty sub-code
    env.data.GetBeppyou(BK_1607H19)->ReCalcData();
    env.data.GetBeppyou(BK_1607H19)->ClearData();
    EXPECT_EQ(line.Extra().ShougakuCalcData->ToukiShoukyakugakuKeisan, 150000);
}

TEST(ShougakuForms, EmptyLedgerAndTheLastPage) {
    ShortFormsEnv empty(2);
    auto out = empty.Lines(BK_1607H19);
    EXPECT_EQ(ShougakuLayout(*out), "_,_,_,_,_,_,_,_,_,_,_,_,_,_,_");
    EXPECT_EQ(ShougakuGoukei(empty.data, BK_1607H19), 0);
    empty.SetOutputCase(BK_1607H19, 1);
    out->MakeData();
    EXPECT_TRUE(out->GetLineArray().empty());

    // Sixteen rows are followed by fourteen blank rows; fifteen by none.
    ShortFormsEnv env;
    CQVBeppyou& builder = *env.data.GetBeppyou(BK_1607H19);
    builder.ReCalcData();
    ASSERT_EQ(builder.GetMeisaihyou(0).size(), 15u);
    builder.AjustMeisaihyou(0);
    EXPECT_EQ(builder.GetMeisaihyou(0).size(), 15u);
    builder.AddSpace(1, 0);
    builder.AjustMeisaihyou(0);
    EXPECT_EQ(builder.GetMeisaihyou(0).size(), 30u);
    EXPECT_EQ(builder.GetTotalPage(), 2);
}

}  // namespace
