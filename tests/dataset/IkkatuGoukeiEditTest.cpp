// Lump-sum totals: editing the groups, their labels and links, and the
// input checks of a group.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DatasetTestUtil.h"
#include "IkkatuTestEnv.h"

namespace {

using qvtest::IkkatuEnv;
using qvtest::MessageOf;

// A corporation (2024-04-01 to 2025-03-31) with the current groups and, in
// method 1, a group of 2023 and two taken-over groups from predecessors.
struct EditEnv : IkkatuEnv {
    explicit EditEnv(int32_t hojinKojin = 1) : IkkatuEnv(hojinKojin) {
        StartTotals();
        AddEarlierGroup(1, 20230401, 20240331, 240000);
        TakenOver("前田商店", 20220401, 20230331);
        TakenOver("北村工業", 20210101, 20211231);
    }
    IKKATUGOUKEIDATA& TakenOver(const std::string& predecessor, int32_t from, int32_t to) {
        IKKATUGOUKEIDATA row;
        row.ShoukyakuHousiki = 1;
        row.NendoFrom = Date(from);
        row.NendoTo = Date(to);
        row.KisyuchoubokakakuInputKubun = 1;
        row.CmEN16_HisouzokuHiGappeiHojin = predecessor;
        row.KisyuMisannyugaku = 20000;
        goukei.Insert(row);
        goukei.DataSort(1);
        return *goukei.GetDataPtrFromIndex(1, IndexOf(1, profile->IkkatuGoukeiMaxCounter1));
    }
    // An asset of a taken-over group.
    IKKATUMEISAIDATA& LinkedAsset(const std::string& code, int32_t counter, int32_t kyouyou) {
        IKKATUMEISAIDATA& row = AddAsset(code, 1, kyouyou, 30000);
        row.KisyuchoubokakakuInputKubun = 1;
        row.IkkatuGoukeiDataCounter = counter;
        return row;
    }
    int32_t IndexOf(int32_t method, int32_t counter) {
        for (int32_t i = 0; i < goukei.GetUpperBound(method); ++i)
            if (goukei.GetDataPtrFromIndex(method, i)->DataCounter == counter) return i;
        return -1;
    }
    std::vector<int32_t> Counters(int32_t method) {
        std::vector<int32_t> out;
        for (int32_t i = 0; i <= goukei.GetUpperBound(method); ++i) {
            const IKKATUGOUKEIDATA* row = goukei.GetDataPtrFromIndex(method, i);
            out.push_back(row->SonotaFlag ? -1 : row->DataCounter);
        }
        return out;
    }
};

TEST(IkkatuGoukeiEdit, InsertNumbersGroupsAndDeleteUnlinksTheirAssets) {
    EditEnv env;
    // Counters: the current group 0, then 1, 2, 3 in the order inserted.
    EXPECT_EQ(env.Counters(1), (std::vector<int32_t>{0, 1, 2, 3, -1}));
    EXPECT_EQ(env.profile->IkkatuGoukeiMaxCounter1, 3);
    IKKATUGOUKEIDATA current;
    current.ShoukyakuHousiki = 2;
    current.NendoFrom = env.profile->JigyonendoFrom;
    current.NendoTo = env.profile->JigyonendoTo;
    EXPECT_EQ(env.goukei.Insert(current), 1);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(2, env.goukei.GetUpperBound(2))->DataCounter, 0);  // appended unsorted
    EXPECT_EQ(env.profile->IkkatuGoukeiMaxCounter2, 0);

    IKKATUMEISAIDATA& linked = env.LinkedAsset("0001", 2, 20220601);
    IKKATUMEISAIDATA& other = env.LinkedAsset("0002", 3, 20210601);
    const int32_t index = env.IndexOf(1, 2);
    EXPECT_EQ(env.goukei.IsExistData(1, index), 1);
    EXPECT_EQ(env.goukei.IsExistData(1, env.IndexOf(1, 1)), 0);
    env.AddAsset("0101", 1, 20230601, 90000);
    env.Calculated(1, env.IndexOf(1, 1), 20250331);  // its date of first use taken from the era date
    EXPECT_EQ(env.goukei.IsExistData(1, env.IndexOf(1, 1)), 1);
    EXPECT_EQ(env.goukei.IsExistData(2, 0), 0);
    EXPECT_EQ(env.goukei.Delete(1, index), 1);
    EXPECT_EQ(env.Counters(1), (std::vector<int32_t>{0, 1, 3, -1}));
    EXPECT_EQ(linked.IkkatuGoukeiDataCounter, -1);
    EXPECT_EQ(other.IkkatuGoukeiDataCounter, 3);
    // The "other" row unlinks its assets but stays; past the end nothing.
    EXPECT_EQ(env.goukei.Delete(1, env.goukei.GetUpperBound(1)), 0);
    EXPECT_EQ(env.goukei.Delete(1, 9), 0);
    EXPECT_EQ(env.Counters(1), (std::vector<int32_t>{0, 1, 3, -1}));
    env.goukei.InitMeisaiNendo(*env.goukei.GetDataPtrFromIndex(1, env.IndexOf(1, 3)));
    EXPECT_EQ(other.IkkatuGoukeiDataCounter, -1);
}

TEST(IkkatuGoukeiEdit, DefaultsOnlyOnEmptyListsAndAYearSpanReplacesTheLaterGroups) {
    EditEnv env;
    EXPECT_EQ(MessageOf([&] { env.goukei.SetDefault(env.Date(20240401), env.Date(20250331)); }),
              "【決算調整方式】に既にデータが存在します。");
    EXPECT_EQ(env.goukei.IsDataExist(1), 1);
    CQVIkkatuGoukei fresh;
    fresh.SetKanyosaki(env.data.GetKanyosaki());
    EXPECT_EQ(fresh.IsDataExist(1), 0);

    // A year from 2023-04-01: the current group and the 2023 group go (they
    // end on or after it), the taken-over groups of earlier years stay.
    env.goukei.AjustYmd(env.Date(20230401), env.Date(20240331));
    EXPECT_EQ(env.Counters(1), (std::vector<int32_t>{0, 2, 3, -1}));
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 0)->NendoFrom.YMD, 20230401);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 0)->KisyuMisannyugaku, 0);
    EXPECT_EQ(env.Counters(2), (std::vector<int32_t>{0, -1}));
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(2, 0)->NendoTo.YMD, 20240331);
}

// The taken-over groups by their labels: the labels in list order, a
// group's place among them and its counter from its label.
TEST(IkkatuGoukeiEdit, TakenOverGroupsByLabel) {
    EditEnv env;
    const std::vector<std::string> labels = env.goukei.GetNendoString(1);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "R04.04.01～R05.03.31 前田商店");
    EXPECT_EQ(labels[1], "R03.01.01～R03.12.31 北村工業");
    EXPECT_TRUE(env.goukei.GetNendoString(2).empty());
    EXPECT_EQ(env.goukei.GetNendoComboPosition(1, 3), 2);
    EXPECT_EQ(env.goukei.GetNendoComboPosition(1, 1), 0);  // a year group
    EXPECT_EQ(env.goukei.GetIkkatuDataCounter(1, labels[1]), 3);
    EXPECT_EQ(env.goukei.GetIkkatuDataCounter(1, "R03.01.01～R03.12.31 南商店"), -1);
}

// Is there a group for a date or a counter, and does a counter's group end
// before a date (on or before it for an individual)?
TEST(IkkatuGoukeiEdit, GroupsForADateOrACounter) {
    for (int32_t kind : {1, 2}) {
        SCOPED_TRACE(kind);
        EditEnv env(kind);
        EXPECT_EQ(env.goukei.IsExistNendo(1, 20231015, 0, 0), 1);
        EXPECT_EQ(env.goukei.IsExistNendo(1, 20221015, 0, 0), 0);  // only a taken-over group spans it
        EXPECT_EQ(env.goukei.IsExistNendo(1, 0, 1, 3), 1);
        EXPECT_EQ(env.goukei.IsExistNendo(1, 0, 1, 1), 0);  // counter 1 is a year group
        EXPECT_EQ(env.goukei.IsExistNendo(2, 20241015, 0, 0), 1);
        EXPECT_EQ(env.goukei.CheckIkkatuDataNendo(1, 20211231, 3), kind == 2 ? 1 : 0);
        EXPECT_EQ(env.goukei.CheckIkkatuDataNendo(1, 20220101, 3), 1);
        EXPECT_EQ(env.goukei.CheckIkkatuDataNendo(1, 20211230, 3), 0);
        EXPECT_EQ(env.goukei.CheckIkkatuDataNendo(1, 20990101, 9), 0);
    }
}

TEST(IkkatuGoukeiEdit, DataCheckGivesTheFirstProblemOfAGroup) {
    struct {
        const char* name;
        int32_t hojinKojin;
        bool current;  // the current group, else the 2023 group (opening 240,000 of 360,000)
        std::function<void(IKKATUGOUKEIDATA&)> change;
        int32_t code;
    } cases[] = {
        {"sound", 1, false, [](IKKATUGOUKEIDATA&) {}, 0},
        {"months entered as 0", 1, false, [](IKKATUGOUKEIDATA& g) { g.ShoukyakuTukisuuInputKubun = 1; }, 1},
        {"13 months for a corporation", 1, false,
         [](IKKATUGOUKEIDATA& g) { g.ShoukyakuTukisuuInputKubun = 1, g.ShoukyakuTukisuuInput = 13; }, 2},
        {"13 months for an individual", 2, false,
         [](IKKATUGOUKEIDATA& g) { g.ShoukyakuTukisuuInputKubun = 1, g.ShoukyakuTukisuuInput = 13; }, 0},
        {"opening above the total", 1, false, [](IKKATUGOUKEIDATA& g) { g.KisyuMisannyugaku = 360001; }, 3},
        {"limit above the total", 1, false,
         [](IKKATUGOUKEIDATA& g) { g.ToukiGendogakuInputKubun = 1, g.ToukiGendogakuInput = 360001; }, 16},
        {"current: expensed above the total", 1, true,
         [](IKKATUGOUKEIDATA& g) { g.ToukiSannyuugakuInputKubun = 1, g.ToukiSannyuugakuInput = 240001; }, 17},
        {"earlier: expensed above the opening", 1, false,
         [](IKKATUGOUKEIDATA& g) { g.ToukiSannyuugakuInputKubun = 1, g.ToukiSannyuugakuInput = 240001; }, 5},
        {"earlier: computed expense above the opening", 1, false,
         [](IKKATUGOUKEIDATA& g) { g.ToukiSannyuugaku = 240001; }, 5},
        {"carried excess above what was expensed", 1, false, [](IKKATUGOUKEIDATA& g) { g.Zenkikurikosi = 120001; }, 6},
        {"allowed above the carried excess", 1, false,
         [](IKKATUGOUKEIDATA& g) {
             g.Zenkikurikosi = 1000;
             g.YouninngakuInputKubun = 1, g.YouninngakuInput = 1001;
         },
         7},
        {"allowed above the shortfall", 1, false,
         [](IKKATUGOUKEIDATA& g) {
             g.Zenkikurikosi = 1000, g.SasihikiGaku = -500;
             g.YouninngakuInputKubun = 1, g.YouninngakuInput = 501;
         },
         7},
        {"allowed within the shortfall", 1, false,
         [](IKKATUGOUKEIDATA& g) {
             g.Zenkikurikosi = 1000, g.SasihikiGaku = -500;
             g.YouninngakuInputKubun = 1, g.YouninngakuInput = 500;
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditEnv env(c.hojinKojin);
        env.AddAsset("0001", 1, 20240601, 240000);
        env.AddAsset("0101", 1, 20230601, 360000);
        IKKATUGOUKEIDATA g = env.Calculated(1, c.current ? 0 : 1, 20250331);
        c.change(g);
        EXPECT_EQ(env.goukei.DataCheck(g), c.code);
    }
}

// A taken-over group's assets must come into use after its year: on or
// before its end is refused for a corporation, before it for an individual.
TEST(IkkatuGoukeiEdit, DataCheckOfATakenOverGroupsAssets) {
    struct {
        int32_t hojinKojin, kyouyou, code;
    } cases[] = {{1, 20230401, 0}, {1, 20230331, 20}, {2, 20230331, 0}, {2, 20230330, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.hojinKojin) + " " + std::to_string(c.kyouyou));
        EditEnv env(c.hojinKojin);
        env.LinkedAsset("0001", 2, c.kyouyou);
        EXPECT_EQ(env.goukei.DataCheck(env.Calculated(1, env.IndexOf(1, 2), 20250331)), c.code);
    }
}

// A new or changed group: its year span, then its overlap with the other
// groups of its method, then its figures.
TEST(IkkatuGoukeiEdit, InsertAndUpdateChecks) {
    EditEnv env;
    auto group = [&](int32_t from, int32_t to, int32_t takenOver, const std::string& predecessor = "") {
        IKKATUGOUKEIDATA row;
        row.ShoukyakuHousiki = 1;
        row.NendoFrom = env.Date(from);
        row.NendoTo = env.Date(to);
        row.KisyuchoubokakakuInputKubun = takenOver;
        row.CmEN16_HisouzokuHiGappeiHojin = predecessor;
        return row;
    };
    EXPECT_EQ(env.goukei.InsertCheck(group(20230401, 20220331, 0)), 14);
    EXPECT_EQ(env.goukei.InsertCheck(group(20230101, 20231231, 0)), 8);  // overlaps the 2023 group
    EXPECT_EQ(env.goukei.InsertCheck(group(20220401, 20230331, 0)), 0);  // beside the taken-over one
    EXPECT_EQ(env.goukei.InsertCheck(group(20220401, 20230331, 1, "前田商店")), 19);
    EXPECT_EQ(env.goukei.InsertCheck(group(20220401, 20230331, 1, "西山商店")), 0);
    IKKATUGOUKEIDATA high = group(20200401, 20210331, 0);
    high.KisyuMisannyugaku = 1;  // above its empty total
    EXPECT_EQ(env.goukei.InsertCheck(high), 3);
    // Changing a group passes over the group itself.
    env.LinkedAsset("0001", 2, 20230601);
    const int32_t own = env.IndexOf(1, 2);
    const IKKATUGOUKEIDATA same = env.Calculated(1, own, 20250331);
    EXPECT_EQ(env.goukei.UpdateCheck(same, own), 0);
    EXPECT_EQ(env.goukei.UpdateCheck(same, env.IndexOf(1, 3)), 19);
    EditEnv individual(2);
    EXPECT_EQ(individual.goukei.InsertCheck(group(20220401, 20230331, 1, "前田商店")), 18);
}

// Every group of a method computed in place, the "other" group included.
TEST(IkkatuGoukeiEdit, CalcAllDataComputesEveryGroupInPlace) {
    EditEnv env;
    env.AddAsset("0001", 1, 20240601, 240000);
    env.AddAsset("0101", 1, 20230601, 360000);
    env.LinkedAsset("0201", 3, 20220601);
    env.AddAsset("0301", 1, 20190601, 90000);  // in no group
    WAREKIDATA date = env.Date(20250331);
    env.goukei.SetKeisanSiteibi(&date);
    env.goukei.CalcAllData(1);
    const auto at = [&](int32_t counter) { return *env.goukei.GetDataPtrFromIndex(1, env.IndexOf(1, counter)); };
    EXPECT_EQ(at(0).ToukiGendogaku, 80000);
    EXPECT_EQ(at(1).ToukiGendogaku, 120000);
    EXPECT_EQ(at(3).JigyouSyutokukakakuGoukei, 30000);
    EXPECT_EQ(at(3).ToukiGendogaku, 10000);
    const IKKATUGOUKEIDATA& other = *env.goukei.GetDataPtrFromIndex(1, env.goukei.GetUpperBound(1));
    EXPECT_EQ(other.JigyouSyutokukakakuGoukei, 90000);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(2, 0)->ToukiGendogaku, 0);  // method 2 untouched
}

}  // namespace
