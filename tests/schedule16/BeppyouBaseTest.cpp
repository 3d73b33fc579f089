// The row builder base: the order of a rebuild, row ownership across
// rebuilds, page counts, blank rows, index errors and the two shared filters.
#include <gtest/gtest.h>

#include <tuple>

#include "Schedule16TestEnv.h"
#include "dataset/IkkatuData.h"
#include "schedule16/QVBeppyouEditions.h"

using qvtest::Schedule16Env;
using qvtest::Wareki;

namespace {

// Drives the row builder base through a toy builder whose overridden steps log their names, and
// through rows that count themselves in this shared counter as they are made and destroyed. A
// rebuild loads rows, filters them, sums a total and inserts it into the table, so the log shows
// the order of the steps and the counter shows who still owns what. The counts are exact and span
// the tests, so each builder must release its rows before the next test starts. The later tests
// take real builders from the data set for the edition lookup and the two filters.
int g_liveRows = 0;

struct TOYROW : BEPPYOU_MEISAI {
    TOYROW() { ++g_liveRows; }
    ~TOYROW() override { --g_liveRows; }
    int32_t Value = 0;
};

// Loads rows 1..n; keeps the even ones; one total under "all".
class CToyBeppyou : public CQVBeppyou {
    QV_DECLARE_CLASS(CToyBeppyou, CQVBeppyou)
public:
    CToyBeppyou() : CQVBeppyou(BK_1601H19, 1, 5) {}
    int32_t rows = 0;
    std::vector<std::string> calls;

    // The casts to TOYROW in this class hold because DataCopy and NewRow, its two sources of rows,
    // both create that type.
    int32_t MeisaihyouUsedCheck(BEPPYOU_MEISAI* row, int32_t) override {
        return static_cast<TOYROW*>(row)->Value % 2 == 0 ? 1 : 0;
    }
    void SetKeisanSiteibi() override { calls.push_back("SetKeisanSiteibi"); }
    void DataCopy() override {
        calls.push_back("DataCopy");
        for (int32_t v = 1; v <= rows; ++v) {
            auto row = std::make_unique<TOYROW>();
            row->Value = v;
            // Adopt takes ownership, so `row` is null afterwards; from here on the builder decides
            // when the row is freed.
            Adopt(0, std::move(row));
        }
    }
    void ReCalcItem() override { calls.push_back("ReCalcItem"); }
    void AddMeisaihyou(BEPPYOU_MEISAI* row, int32_t) override {
        // The value goes into the log so that the direction of the walk can be seen, not just the
        // number of rows kept.
        calls.push_back("Add" + std::to_string(static_cast<TOYROW*>(row)->Value));
        row->MeisaiKubun = MEISAI_ASSET;
    }
    void SortMeisaihyou(int32_t) override { calls.push_back("Sort"); }
    void AddGoukeiMap(int32_t) override {
        calls.push_back("AddGoukeiMap");
        // The total is fetched by its key on every pass and must stay one and the same row for the
        // sum to build up: rows 2 and 4 give 6. It must not be in table 0 yet, or it would be
        // added to itself.
        for (BEPPYOU_MEISAI* row : GetMeisaihyou(0))
            static_cast<TOYROW*>(GoukeiRow(0, "all"))->Value += static_cast<TOYROW*>(row)->Value;
    }
    void InsertMeisaiGoukei(int32_t) override {
        calls.push_back("Insert");
        // With an empty table AddGoukeiMap never asks for a total, so there may be none to find.
        // The table gets a plain pointer; the row stays owned by the totals map.
        if (BEPPYOU_MEISAI* total = FindGoukei(0, "all")) Table(0).push_back(total);
    }
    void AjustMeisaihyou(int32_t) override { calls.push_back("AjustMeisaihyou"); }
    void AjustGoukeihyou(int32_t) override { calls.push_back("AjustGoukeihyou"); }
    int32_t GetSonotaKubunUmu(SISANDATA*) override { return 0; }
    int32_t GetTokubetuShoukyakuUmu(SISANDATA*) override { return 0; }
    int32_t GetCyutoSisanUmu(SISANDATA*) override { return 0; }
    int32_t GetJyokyakuUmu(SISANDATA*) override { return 0; }

protected:
    // The base calls this for the rows it makes itself, blanks and totals, which is why they too
    // have a Value and enter the live count.
    std::unique_ptr<BEPPYOU_MEISAI> NewRow() const override { return std::make_unique<TOYROW>(); }
};

TEST(BeppyouBase, RebuildRunsTheStepsInOrderAndWalksTheRowsBackwards) {
    Schedule16Env env;
    CToyBeppyou toy;
    toy.SetData(&env.data);
    toy.rows = 4;
    env.Houjinzei().GetBepInfoJouken(BK_1601H19)->OutputCase = 2;
    toy.ReCalcData();
    // Of the rows 1 to 4 only the even ones reach AddMeisaihyou, the last one first. Going
    // backwards, dropping a row does not shift the index of a row still to be visited.
    const std::vector<std::string> detail = {"SetKeisanSiteibi", "DataCopy", "ReCalcItem", "Add4", "Add2", "Sort",
                                             "AddGoukeiMap", "Insert", "AjustMeisaihyou"};
    EXPECT_EQ(toy.calls, detail);
    ASSERT_EQ(toy.GetMeisaihyou(0).size(), 3u);  // 2, 4 and the total
    EXPECT_EQ(static_cast<TOYROW*>(toy.GetMeisaihyou(0)[2])->Value, 6);
    // The toy never sets this kind on its total; the mark comes from the base.
    EXPECT_EQ(toy.GetMeisaihyou(0)[2]->MeisaiKubun, MEISAI_GOUKEI);
    EXPECT_EQ(g_liveRows, 3);  // the odd rows were freed

    // Output case 1 takes the totals layout; any other value (0 too) the detail one.
    for (int32_t c : {1, 0, 5}) {
        // Without this, calls.back() could still show a step of the rebuild before.
        toy.calls.clear();
        env.Houjinzei().GetBepInfoJouken(BK_1601H19)->OutputCase = c;
        toy.ReCalcData();
        EXPECT_EQ(toy.calls.back(), c == 1 ? "AjustGoukeihyou" : "AjustMeisaihyou") << c;
        EXPECT_EQ(g_liveRows, 3) << "the rows of the build before are freed";
    }
    // Clearing must free the total as well as the two detail rows, taking the count from 3 to 0.
    toy.ClearData();
    EXPECT_EQ(g_liveRows, 0);
    EXPECT_TRUE(toy.GetMeisaihyou(0).empty());
}

TEST(BeppyouBase, PagesBlankRowsAndIndexErrors) {
    Schedule16Env env;
    CToyBeppyou toy;
    toy.SetData(&env.data);
    EXPECT_EQ(toy.GetTotalPage(), 0);
    toy.AddSpace(10, 0);
    // The arguments are count, position and table: five blanks go in before index 3 of table 0,
    // making 15 rows.
    toy.InsertSpace(5, 3, 0);
    toy.AddSpace(5, 1);
    EXPECT_EQ(toy.GetMeisaihyou(0).size(), 15u);
    EXPECT_EQ(toy.GetMeisaihyou(0)[3]->MeisaiKubun, MEISAI_BLANK);
    // Table 0 has 15 rows, three pages at the 5 rows given to the base constructor; table 1 has 5
    // rows and would need one.
    EXPECT_EQ(toy.GetTotalPage(), 3);  // the longer table counts
    toy.DeleteItem(0, 0);
    // 10 + 5 + 5 blanks less the deleted one.
    EXPECT_EQ(g_liveRows, 19);

    // Table 0 now has 14 rows, so 14 is one past the last index for a deletion, and 16 lies beyond
    // the end for an insertion. The only tables are 0 and 1.
    for (auto bad : std::vector<std::function<void()>>{
             [&] { toy.DeleteItem(14, 0); }, [&] { toy.DeleteItem(-1, 0); }, [&] { toy.InsertSpace(1, 16, 0); },
             [&] { toy.GetMeisaihyou(2); }, [&] { toy.AddSpace(1, -1); }}) {
        try {
            bad();
            ADD_FAILURE();
        } catch (const CQVException& e) {
            EXPECT_EQ(e.GetMessage(), "INDEX ERROR[ ARRAY SIZE OVER ]");
            // The trail names the class of the actual object, not the base in which the index is
            // checked.
            EXPECT_EQ(e.GetTrailItem(0).strClassName, "CToyBeppyou");
        }
    }
    // Position 14 equals the row count, which an insertion accepts and a deletion does not. The
    // size of 15 also shows that the failed calls above changed nothing.
    toy.InsertSpace(1, 14, 0);  // at the end
    EXPECT_EQ(toy.GetMeisaihyou(0).size(), 15u);
}

TEST(BeppyouBase, ARemovedRowIsFreedAtOnceATotalRowOnlyWithTheTables) {
    Schedule16Env env;
    CToyBeppyou toy;
    toy.SetData(&env.data);
    toy.rows = 6;
    // The steps are called directly, without ReCalcData, so the filter does not run and the odd
    // rows stay: six rows, one total and two blanks make the nine.
    toy.DataCopy();
    toy.AddGoukeiMap(0);
    toy.InsertMeisaiGoukei(0);
    toy.AddSpace(2, 1);
    ASSERT_EQ(g_liveRows, 9);
    auto values = [&] {
        std::string s;
        for (const BEPPYOU_MEISAI* row : toy.GetMeisaihyou(0))
            s += std::to_string(static_cast<const TOYROW*>(row)->Value) + " ";
        return s;
    };
    EXPECT_EQ(values(), "1 2 3 4 5 6 21 ");
    // Rows removed from the front, the middle and the end of what the builder
    // keeps; each removal frees exactly its row.
    for (const auto& [index, table, after, live] : std::vector<std::tuple<int32_t, int32_t, std::string, int>>{
             {0, 0, "2 3 4 5 6 21 ", 8},
             {2, 0, "2 3 5 6 21 ", 7},
             {0, 1, "2 3 5 6 21 ", 6},
             {4, 0, "2 3 5 6 ", 6},  // the total stays with its map
             {3, 0, "2 3 5 ", 5},
             {0, 0, "3 5 ", 4}}) {
        toy.DeleteItem(index, table);
        EXPECT_EQ(values(), after) << index;
        EXPECT_EQ(g_liveRows, live) << index;
    }
    toy.AddSpace(1, 0);
    // The total left the table earlier, so only the clearing of its map can bring the count to
    // zero.
    toy.ClearData();
    EXPECT_EQ(g_liveRows, 0);
}

TEST(BeppyouBase, TheDataSetCreatesTheTwentyTwoBuilders) {
    Schedule16Env env;
    for (const auto& e : kBeppyouEditions) {
        CQVBeppyou* b = env.data.GetBeppyou(e.code);
        ASSERT_NE(b, nullptr) << e.suffix;
        EXPECT_EQ(b->GetFormCode(), e.code);
        EXPECT_EQ(b->GetData(), &env.data);
        EXPECT_EQ(std::string(b->GetRuntimeClass()->m_lpszClassName), std::string("CQVBeppyou") + e.suffix);
    }
    EXPECT_EQ(env.data.GetBeppyou1608H35(), env.data.GetBeppyou(BK_1608H35));
    // A code without an edition gives null, not an exception.
    EXPECT_EQ(env.data.GetBeppyou(160000), nullptr);
}

// Each case is one change to the same depreciable asset, acquired on 2020/04/01; `edit` is a plain
// function pointer, so its lambdas cannot capture.
struct UsedCase {
    const char* what;
    void (*edit)(SISANDATA&);
    int32_t expected;
};

const UsedCase kUsed[] = {
    {"a plain depreciable asset", [](SISANDATA&) {}, 1},
    {"acquired on the calculation date", [](SISANDATA& d) { d.SyutokuNengappi = Wareki(20250331); }, 1},
    {"acquired after the calculation date", [](SISANDATA& d) { d.SyutokuNengappi = Wareki(20250401); }, 0},
    {"a capital expenditure", [](SISANDATA& d) { d.SihontekiSisyutuKubun = 2; }, 0},
    {"disposed of in an earlier period", [](SISANDATA& d) { d.ZenkiJyokyakuKubun = 1; }, 0},
    {"not depreciable", [](SISANDATA& d) { d.Shoukyakukubun = 2; }, 0},
    {"retired in place before the year",
     [](SISANDATA& d) {
         d.YuushiUmn = 1;
         d.YuushiJyokyaku = Wareki(20240331);
     },
     0},
    {"retired in place on the first day",
     [](SISANDATA& d) {
         // One day later than the case above, the retirement falls within the year and the asset
         // still counts.
         d.YuushiUmn = 1;
         d.YuushiJyokyaku = Wareki(20240401);
     },
     1},
    {"a retirement date without the flag", [](SISANDATA& d) { d.YuushiJyokyaku = Wareki(20200101); }, 1},
};

TEST(BeppyouBase, SharedAssetFilter) {
    Schedule16Env env;
    // The limit is inclusive: an asset acquired on 2025/03/31 is kept, one acquired on 2025/04/01
    // is not.
    env.Houjinzei().GetJouken()->KeisanSiteibi = Wareki(20250331);
    CQVBeppyou& b = *env.data.GetBeppyou1601H19();
    for (const auto& c : kUsed) {
        SISANDATA d;
        d.Shoukyakukubun = 1;
        d.SyutokuNengappi = Wareki(20200401);
        c.edit(d);
        EXPECT_EQ(b.ComUsedCheck(&d), c.expected) << c.what;
    }
}

TEST(BeppyouBase, LumpSumGroupFilter) {
    Schedule16Env env;
    CQVBeppyou& b = *env.data.GetBeppyou1608H19();
    IKKATUGOUKEIDATA current;
    current.NendoTo = Wareki(20250331);
    current.ShoukyakuHousiki = 1;
    current.JigyouSyutokukakakuGoukei = 300000;
    EXPECT_EQ(b.ComUsedCheckIkkatu(&current), 1);
    // The 300000 entered above no longer helps, since method 2 looks at SyutokukakakuGoukei, which
    // is still zero.
    current.ShoukyakuHousiki = 2;  // method 2 tests the plain cost total
    EXPECT_EQ(b.ComUsedCheckIkkatu(&current), 0);
    current.SyutokukakakuGoukei = 1;
    EXPECT_EQ(b.ComUsedCheckIkkatu(&current), 1);
    // The cost totals are now ignored; with neither a carry-over nor an amount not yet deducted,
    // the group drops out.
    current.KisyuchoubokakakuInputKubun = 1;  // entered: an earlier group's test
    EXPECT_EQ(b.ComUsedCheckIkkatu(&current), 0);

    IKKATUGOUKEIDATA earlier;
    earlier.NendoTo = Wareki(20240331);
    earlier.JigyouSyutokukakakuGoukei = 500000;
    EXPECT_EQ(b.ComUsedCheckIkkatu(&earlier), 0);  // nothing left of it
    earlier.Zenkikurikosi = 1;
    EXPECT_EQ(b.ComUsedCheckIkkatu(&earlier), 1);
    earlier.Zenkikurikosi = 0;
    // Either amount is enough by itself, so the carry-over is set back to zero before this one is
    // tried.
    earlier.KisyuMisannyugaku = 100;
    EXPECT_EQ(b.ComUsedCheckIkkatu(&earlier), 1);
}


}  // namespace

// A text cell is cut to its field's Shift_JIS bytes at a character boundary,
// held as a CQVText or as a std::string alike; a text that fits stays.
TEST(BeppyouBase, TextCellsFitTheirFields) {
    struct CELLROW : BEPPYOU_MEISAI {
        CQVText Short;
        std::string Long;
        CQVText Fits;
    };
    // The size is one more than the bytes a text may use. Size 7 leaves six, just enough for the
    // three two-byte characters of Fits, while size 6 leaves five, of which only four can be
    // filled with whole characters.
    const BEPPYOUCELLS<CELLROW> cells = {
        Cell<CELLROW>(1, &CELLROW::Short, 6),  // five bytes: "建物" and half of "付"
        Cell<CELLROW>(2, &CELLROW::Long, 6),
        Cell<CELLROW>(3, &CELLROW::Fits, 7),
    };
    CELLROW row;
    row.Short = "建物付属設備";
    row.Long = "建物付属設備";
    row.Fits = "建物付";
    FitTextCells(cells, row);
    EXPECT_EQ(row.Short, "建物");
    EXPECT_EQ(row.Long, "建物");
    EXPECT_EQ(row.Fits, "建物付");
}
