// Schedules 16(1) and 16(2), 2007 and 2022 editions: the rows of the forms
// fixture in every output case, cells of a few assets worked out by hand,
// totals, pages and zero rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "../dataset/DatasetTestUtil.h"
#include "FormsTestEnv.h"
#include "FormsTestUtil.h"
#include "Schedule16TestEnv.h"
#include "foundation/Parallel.h"

using qvtest::AssetLine;
using qvtest::FormsEnv;
using qvtest::Layout;
using qvtest::TotalLine;

namespace {

// The editions of each business year of the fixture.
struct Edition {
    int32_t dataKey;
    int32_t form1601;
    int32_t form1602;
};
const Edition kEditions[] = {{1, BK_1601H34, BK_1602H34}, {2, BK_1601H19, BK_1602H19}};

struct LayoutCase {
    int form;  // 1601 or 1602
    int32_t outputCase;
    const char* layout;
};

const LayoutCase kLayouts[] = {
    {1601, 1, "T器具備品,M定額法計,_,_,_,T建物,M旧定額法計,_,_,T合計"},
    {1601, 2, "A0102,A0103,T器具備品,M定額法計,_,A0101,T建物,M旧定額法計,_,T合計"},
    {1601, 3, "_,_,_,_,_"},
    {1601, 4, "A0102,T器具備品,_,_,T合計"},
    {1601, 5, "A0104,T器具備品,_,_,T合計"},
    {1602, 1, "T車両運搬具,T器具備品,T機械装置,M定率法計,_,T建物附属設備,T機械装置,M旧定率法計,_,T合計"},
    {1602, 2,
     "A0206,T車両運搬具,A0204,T器具備品,A0202,A0203,T機械装置,M定率法計,_,_,"
     "A0201,T建物附属設備,A0205,T機械装置,M旧定率法計,_,_,_,_,T合計"},
    {1602, 3, "A0204,T器具備品,_,_,T合計"},
    {1602, 4, "A0204,T器具備品,_,_,T合計"},
    {1602, 5, "A0206,T車両運搬具,_,_,T合計"},
};

TEST(Forms, RowsOfEveryOutputCaseInBothEditions) {
    for (const Edition& e : kEditions) {
        FormsEnv env(e.dataKey);
        for (const LayoutCase& c : kLayouts) {
            const int32_t code = c.form == 1601 ? e.form1601 : e.form1602;
            env.SetOutputCase(code, c.outputCase);
            auto out = env.Lines(code);
            SCOPED_TRACE(std::to_string(code) + " case " + std::to_string(c.outputCase));
            EXPECT_EQ(Layout(*out), c.layout);
            EXPECT_EQ(env.data.GetBeppyou(code)->GetTotalPage(), static_cast<int32_t>(out->GetLineArray().size()) / 5);
            out->ClearPrintData();
        }
    }
}

// Cells of the detail form (output case 2), worked out by hand:
// 0101 old straight line: (100,000,000 − residual 10,000,000) × 0.020 = 1,800,000.
// 0102 new straight line, 6 of 12 months: 1,200,000 × 0.100 × 6/12 = 60,000.
// 0103 new straight line: 800,000 × 0.125 = 100,000.
// 0201 old declining balance: 1,851,200 × 0.142 = 262,870.4, cut to 262,870.
// 0202 200%: 360,000 × 0.400 = 144,000, above the guarantee 1,000,000 × 0.10800.
// 0203 200% at the revised rate: 216,000 × 0.500 = 108,000, less the 1 yen kept.
// 0204 200%, 6 months: 5,000,000 × 0.400 × 6/12 = 1,000,000, and the special
//      depreciation booked with it, 30% of 5,000,000 = 1,500,000.
// 0205 five-year even write-off: (300,000 − 1) / 5 = 59,999.8, cut to 59,999.
// 0206 sold after 8 months: 1,200,000 × 0.333 × 8/12 = 266,400.
// An empty expectation is an item that shows nothing (a zero left empty).
struct CellCase {
    int form;
    const char* asset;
    int32_t id;
    const char* text;
};

const CellCase kCells[] = {
    {1601, "0101", 10005000, "建物"},
    {1601, "0101", 10006000, "鉄筋コンクリート"},  // 鉄筋コンクリート造 cut to its 16 bytes
    {1601, "0101", 10007000, "事務所"},
    {1601, "0101", 10019000, "50"},
    {1601, "0101", 10009000, "100000000"},
    {1601, "0101", 10010000, ""},
    {1601, "0101", 10014000, "53200000"},
    {1601, "0101", 10017000, "53200000"},
    {1601, "0101", 10054000, "1800000"},
    {1601, "0101", 10055000, ""},
    {1601, "0101", 10056000, "55000000"},
    {1601, "0101", 10057000, "10000000"},
    {1601, "0101", 10058000, "5000000"},
    {1601, "0101", 10059000, "90000000"},
    {1601, "0101", 10060000, "0.020"},
    {1601, "0101", 10061000, ""},  // twelve months: no months text
    {1601, "0101", 10062000, "1800000"},
    {1601, "0101", 10065000, "1800000"},
    {1601, "0101", 10076000, "(21)+(22)"},
    {1601, "0101", 10066000, ""},
    {1601, "0101", 10068000, ""},  // rule F: not a new-method asset
    {1601, "0101", 10074000, ""},
    {1601, "0101", 10075000, "1800000"},
    {1601, "0101", 10036000, "1800000"},
    {1601, "0101", 10037000, "1800000"},
    {1601, "0101", 10038000, ""},
    {1601, "0101", 10043000, ""},  // rule G: no excess figures
    {1601, "0101", 10046000, ""},
    {1601, "0102", 10054000, "60000"},
    {1601, "0102", 10056000, "1200000"},  // put into service in the period: the cost
    {1601, "0102", 10057000, ""},
    {1601, "0102", 10059000, ""},
    {1601, "0102", 10068000, "1200000"},
    {1601, "0102", 10069000, "0.100"},
    {1601, "0102", 10070000, "( 6/12)"},
    {1601, "0102", 10071000, "60000"},
    {1601, "0102", 10074000, "60000"},
    {1601, "0102", 10014000, "1140000"},
    {1601, "0103", 10054000, "100000"},
    {1601, "0103", 10056000, "500000"},
    {1601, "0103", 10069000, "0.125"},
    {1601, "0103", 10070000, ""},
    {1601, "0103", 10014000, "400000"},
    {1602, "0201", 10022000, "15"},
    {1602, "0201", 10018000, "262870"},
    {1602, "0201", 10014000, "1588330"},
    {1602, "0201", 10058000, "1851200"},
    {1602, "0201", 10057000, "1851200"},
    {1602, "0201", 10059000, "600000"},
    {1602, "0201", 10060000, "0.142"},
    {1602, "0201", 10062000, "262870"},
    {1602, "0201", 10065000, "262870"},
    {1602, "0201", 10083000, "(21)+(22)"},
    {1602, "0201", 10073000, ""},
    {1602, "0201", 10081000, ""},  // rule N: old method
    {1602, "0201", 10082000, "262870"},
    {1602, "0202", 10018000, "144000"},
    {1602, "0202", 10014000, "216000"},
    {1602, "0202", 10058000, "360000"},
    {1602, "0202", 10068000, "0.400"},
    {1602, "0202", 10070000, ""},  // the rate is the table's
    {1602, "0202", 10071000, "144000"},
    {1602, "0202", 10072000, ""},
    {1602, "0202", 10073000, "0.10800"},
    {1602, "0202", 10074000, "108000"},
    {1602, "0202", 10075000, ""},  // rule Q: not the guarantee case
    {1602, "0202", 10078000, ""},
    {1602, "0202", 10081000, "144000"},
    {1602, "0203", 10018000, "107999"},
    {1602, "0203", 10014000, "1"},
    {1602, "0203", 10068000, ""},
    {1602, "0203", 10070000, "(0.400)"},
    {1602, "0203", 10071000, ""},  // rule P: the guarantee case
    {1602, "0203", 10072000, "(43,200)"},
    {1602, "0203", 10073000, "0.10800"},
    {1602, "0203", 10074000, "108000"},
    {1602, "0203", 10075000, "216000"},
    {1602, "0203", 10076000, "0.500"},
    {1602, "0203", 10078000, "107999"},
    {1602, "0204", 10018000, "2500000"},
    {1602, "0204", 10058000, "5000000"},
    {1602, "0204", 10069000, "( 6/12)"},
    {1602, "0204", 10072000, "(2,000,000)"},
    {1602, "0204", 10028000, "42の12の4"},
    {1602, "0204", 10029000, "1"},
    {1602, "0204", 10034000, "0.300"},
    {1602, "0204", 10074000, "540000"},
    {1602, "0205", 10018000, "59999"},
    {1602, "0205", 10014000, "240001"},
    {1602, "0205", 10059000, "300000"},
    {1602, "0205", 10062000, ""},  // rule D: the five-year case, not the regular one
    {1602, "0205", 10066000, "59999"},
    {1602, "0205", 10084000, ""},  // twelve of twelve months
    {1602, "0206", 10018000, "266400"},
    {1602, "0206", 10014000, "0"},
    {1602, "0206", 10017000, ""},  // sold: no reserve cells
    {1602, "0206", 10057000, "1200000"},
    {1602, "0206", 10068000, "0.333"},
    {1602, "0206", 10069000, "( 8/12)"},
    {1602, "0206", 10072000, "(399,600)"},
    {1602, "0206", 10073000, "0.09911"},
    {1602, "0206", 10074000, "356796"},
};

// The date texts of 0101 and 0203 in each year of the fixture.
struct DateCase {
    int32_t dataKey;
    int form;
    const char* asset;
    int32_t id;
    const char* text;
};
const DateCase kDates[] = {
    {1, 1601, "0101", 10053000, "平10・ 4・ 1"}, {1, 1601, "0101", 10008000, "平10・ 4"},
    {2, 1601, "0101", 10053000, "平 8・ 4・ 1"}, {2, 1601, "0101", 10008000, "平 8・ 4"},
    {1, 1602, "0202", 10056000, "令 3・ 4・ 1"}, {1, 1602, "0202", 10008100, "令 3・ 4"},
    {2, 1602, "0202", 10056000, "平31・ 4・ 1"}, {2, 1602, "0202", 10008100, "平31・ 4"},
};

TEST(Forms, CellsOfTheDetailFormWorkedOutByHand) {
    for (const Edition& e : kEditions) {
        FormsEnv env(e.dataKey);
        for (int32_t code : {e.form1601, e.form1602}) env.SetOutputCase(code, 2);
        auto out1601 = env.Lines(e.form1601);
        auto out1602 = env.Lines(e.form1602);
        for (const CellCase& c : kCells) {
            const CQVOutPut& out = c.form == 1601 ? *out1601 : *out1602;
            const PRLINE* line = AssetLine(out, c.asset);
            ASSERT_NE(line, nullptr) << c.asset;
            EXPECT_EQ(line->ItemText(c.id), c.text) << e.dataKey << " " << c.asset << " " << c.id;
        }
        for (const DateCase& c : kDates) {
            if (c.dataKey != e.dataKey) continue;
            const PRLINE* line = AssetLine(c.form == 1601 ? *out1601 : *out1602, c.asset);
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->ItemText(c.id), c.text) << c.asset << " " << c.id;
        }
        out1601->ClearPrintData();
        out1602->ClearPrintData();
    }
}

TEST(Forms, TotalsSumTheirGroupsAndKeepTheirZeroRules) {
    FormsEnv env;
    env.SetOutputCase(BK_1601H34, 2);
    env.SetOutputCase(BK_1602H34, 2);
    auto lines1601 = env.Lines(BK_1601H34);
    auto lines1602 = env.Lines(BK_1602H34);
    const PRLINE* grand = TotalLine(*lines1601, "合計");
    ASSERT_NE(grand, nullptr);
    EXPECT_EQ(grand->ItemText(10054000), "1960000");  // 1,800,000 + 60,000 + 100,000
    EXPECT_EQ(grand->ItemText(10009000), "102000000");
    EXPECT_EQ(grand->ItemText(10019000), "");  // a useful life is not summed
    EXPECT_EQ(grand->GoukeiFlag, 0);
    const PRLINE* shin = TotalLine(*lines1601, "定額法計");
    ASSERT_NE(shin, nullptr);
    EXPECT_EQ(shin->GoukeiFlag, 1);
    EXPECT_EQ(shin->ItemText(10054000), "160000");
    EXPECT_EQ(shin->ItemText(10059000), "");  // rule D is off on total lines
    EXPECT_EQ(shin->ItemText(10017000), "1540000");
    const PRLINE* kyu = TotalLine(*lines1601, "旧定額法計");
    ASSERT_NE(kyu, nullptr);
    EXPECT_EQ(kyu->ItemText(10068000), "");  // a zero under rule F stays empty
    EXPECT_EQ(kyu->ItemText(10059000), "90000000");

    const PRLINE* subtotal = TotalLine(*lines1602, "機械装置");  // the new-method one comes first
    ASSERT_NE(subtotal, nullptr);
    EXPECT_EQ(subtotal->ItemText(10006000), "小計");
    EXPECT_EQ(subtotal->ItemText(10018000), "251999");  // 144,000 + 107,999
    EXPECT_EQ(subtotal->GoukeiFlag, 0);
    const PRLINE* all = TotalLine(*lines1602, "合計");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->ItemText(10018000), "3341268");  // the six assets of the form
    EXPECT_EQ(all->ItemText(10057000), "8819200");
    lines1601->ClearPrintData();
    lines1602->ClearPrintData();
}

TEST(Forms, DisposedAssetsKeepNoReserveCells) {
    FormsEnv env;
    env.SetOutputCase(BK_1601H34, 5);
    auto out = env.Lines(BK_1601H34);
    const PRLINE* line = AssetLine(*out, "0104");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ItemText(10014000), "0");   // shown as 0
    EXPECT_EQ(line->ItemText(10017000), "");    // rule A: disposed by the calculation date
    EXPECT_EQ(line->ItemText(10056000), "300000");
    // Disposed of on the calculation date itself: disposed. The day before: held.
    auto& builder = static_cast<CQVBeppyouSisan&>(*env.data.GetBeppyou(BK_1601H34));
    SISANROWDATA& asset = *env.data.GetSisan()->GetSisanPtr("010400");
    env.Houjinzei().GetJouken()->KeisanSiteibi = qvtest::Wareki(20231231);
    EXPECT_EQ(builder._fnIsHjJyokyakubiJyokyaku(&asset), 1);
    env.Houjinzei().GetJouken()->KeisanSiteibi = qvtest::Wareki(20231230);
    EXPECT_EQ(builder._fnIsHjJyokyakubiJyokyaku(&asset), 0);
    out->ClearPrintData();
}

TEST(Forms, MethodGroupsSplitOnTheFirstOfApril2007) {
    FormsEnv env;
    auto& builder = static_cast<CQVBeppyouHouhou&>(*env.data.GetBeppyou(BK_1601H34));
    SISANDATA record;
    record.ShoukyakuHouhou = 2;
    record.SyutokuNengappi.YMD = 20070401;
    EXPECT_EQ(builder.MethodText(record), "20");
    record.SyutokuNengappi.YMD = 20070331;
    EXPECT_EQ(builder.MethodText(record), "21");
    record.ShoukyakuHouhou = 1;
    EXPECT_EQ(qvtest::MessageOf([&] { builder.MethodText(record); }), "Program Logic Error( 償却方法不正 )");
    auto& b1602 = static_cast<CQVBeppyouHouhou&>(*env.data.GetBeppyou(BK_1602H34));
    EXPECT_EQ(b1602.MethodText(record), "11");
}

TEST(Forms, FailuresInTotalsAndSortKeysReachTheCaller) {
    FormsEnv env;
    env.SetOutputCase(BK_1601H34, 2);
    auto& builder = static_cast<CQVBeppyouHouhou&>(*env.data.GetBeppyou(BK_1601H34));
    builder.ReCalcData();
    // A row of another method (which the filter keeps out) cannot be keyed.
    BEPPYOU_MEISAI* row = builder.GetMeisaihyou(0)[0];
    row->SisanCalcData->ShoukyakuHouhou = 1;
    for (auto& [action, method] : std::vector<std::pair<std::function<void()>, std::string>>{
             {[&] { builder._fnMakeSortKey(0); }, "_fnMakeSortKey()"},
             {[&] { builder.AddGoukeiMap(0); }, "AddGoukeiMap()"}}) {
        try {
            action();
            ADD_FAILURE() << method;
        } catch (const CQVException& e) {
            EXPECT_EQ(e.GetMessage(), "Program Logic Error( 償却方法不正 )");
            EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, method);
            EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strClassName, "CQVBeppyou1601H34");
        }
    }
}

TEST(Forms, ALifeBeyondTheRateTablesHasNoGuaranteeRate) {
    FormsEnv env;
    env.SetOutputCase(BK_1602H34, 2);
    // The guarantee-rate table ends at 100 years: such a life is never looked up.
    env.data.GetSisan()->GetSisanPtr("020200")->TaiyouNennsuu = 150;
    auto& builder = *env.data.GetBeppyou(BK_1602H34);
    builder.ReCalcData();
    int found = 0;
    for (BEPPYOU_MEISAI* row : builder.GetMeisaihyou(0)) {
        if (row->MeisaiKubun != MEISAI_ASSET || row->SisanCalcData->TaiyouNennsuu != 150) continue;
        ++found;
        EXPECT_EQ(static_cast<MEISAI1602*>(row)->Hoshouritu, "");
        EXPECT_EQ(static_cast<MEISAI1602*>(row)->TaiyouNennsuu, 150);
    }
    EXPECT_EQ(found, 1);
}

// Every item of every line, with the layout.
std::string Items(const CQVOutPut& out) {
    std::string text = Layout(out);
    for (const PRLINE* line : out.GetLineArray())
        for (int32_t id = 10000000; id < 10100000; id += 100)
            if (line->FindItem(id)) text += "|" + std::to_string(id) + "=" + line->ItemText(id);
    return text;
}

TEST(Forms, LinesMadeWhileTheirRowsAreFreedAreTheSame) {
    for (const Edition& e : kEditions) {
        FormsEnv env(e.dataKey);
        for (const LayoutCase& c : kLayouts) {
            const int32_t code = c.form == 1601 ? e.form1601 : e.form1602;
            SCOPED_TRACE(std::to_string(code) + " case " + std::to_string(c.outputCase));
            env.SetOutputCase(code, c.outputCase);
            auto kept = env.Lines(code);
            std::unique_ptr<CQVOutPutB60S6XXX> freed = CreateOutPut(code);
            freed->SetData(&env.data);
            freed->SetOutPutBase(&env.source);
            freed->SetFreeRowsAsMade(true);
            freed->MakeData();
            EXPECT_EQ(Items(*freed), Items(*kept));
            EXPECT_TRUE(env.data.GetBeppyou(code)->GetMeisaihyou(0).empty());
        }
    }
}

// Lines of a form made from its builder's rows, the line of an asset whose
// code is listed failing with that code.
class LinesFailingAt : public CQVOutPutB60S6XXX {
public:
    LinesFailingAt(int32_t code, std::vector<std::string> failing) : m_Code(code), m_Failing(std::move(failing)) {}
    void MakeData() override {
        ClearPrintData();
        MakeBuilderLines(m_Code, [this](const BEPPYOU_MEISAI& row) {
            auto line = std::make_unique<PRLINE>();
            line->LineKubun = row.MeisaiKubun;
            if (row.MeisaiKubun == MEISAI_ASSET) {
                const std::string code = row.SisanCalcData->SisanCode.str();
                if (std::find(m_Failing.begin(), m_Failing.end(), code) != m_Failing.end())
                    throw MakeException("LINE " + code);
                line->SisanCalcData = row.SisanCalcData;
            }
            return line;
        });
    }
    std::string Kinds() const {
        std::string s;
        for (const PRLINE* line : GetLineArray()) {
            if (!s.empty()) s += ",";
            s += line->LineKubun == LINE_MEISAI  ? "A" + line->SisanCalcData->SisanCode.str()
                 : line->LineKubun == LINE_BLANK ? "_"
                                                 : "T";
        }
        return s;
    }

private:
    int32_t m_Code;
    std::vector<std::string> m_Failing;
};

// A line failing half-way through a form whose rows go as their lines are
// made: the first failure in the rows' order reaches the caller with the
// lines of the rows before it, the builder is left empty (nothing reads a
// freed row: the sanitizer build marks them), and the next build is whole.
TEST(Forms, ALineFailingWhileTheRowsAreFreedLeavesTheLinesBeforeIt) {
    FormsEnv env;
    env.SetOutputCase(BK_1602H34, 2);
    const std::string whole = "A0206,T,A0204,T,A0202,A0203,T,T,_,_,A0201,T,A0205,T,T,_,_,_,_,T";
    struct Case {
        std::vector<std::string> failing;
        const char* message;
        const char* before;  // the lines left
    } const cases[] = {
        {{"0206"}, "LINE 0206", ""},
        {{"0203"}, "LINE 0203", "A0206,T,A0204,T,A0202"},
        {{"0205", "0204"}, "LINE 0204", "A0206,T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        LinesFailingAt out(BK_1602H34, c.failing);
        out.SetData(&env.data);
        out.SetOutPutBase(&env.source);
        out.SetFreeRowsAsMade(true);
        EXPECT_EQ(qvtest::MessageOf([&] { out.MakeData(); }), c.message);
        EXPECT_EQ(out.Kinds(), c.before);
        EXPECT_TRUE(env.data.GetBeppyou(BK_1602H34)->GetMeisaihyou(0).empty());
        LinesFailingAt again(BK_1602H34, {});
        again.SetData(&env.data);
        again.SetOutPutBase(&env.source);
        again.SetFreeRowsAsMade(true);
        again.MakeData();
        EXPECT_EQ(again.Kinds(), whole);
        EXPECT_TRUE(env.data.GetBeppyou(BK_1602H34)->GetMeisaihyou(0).empty());
    }
}

// The fixed-asset calculator keeps a cache of the dates it has checked and
// copies a cached date into the record: threads sharing one read each
// other's half-written entries (a wrong date in a right-looking line). So
// every thread that makes lines has a calculator of its own, set up as the
// data source's, and none of them is the data source's.
TEST(Forms, EachThreadMakesItsLinesWithACalculatorOfItsOwn) {
    class LinesWithCalc : public CQVOutPutB60S6XXX {
    public:
        void MakeData() override {
            ClearPrintData();
            MakeBuilderLines(BK_1602H34, [this](const BEPPYOU_MEISAI& row, CSisanCalc& calc) {
                {
                    std::lock_guard<std::mutex> lock(m_Mutex);
                    threadsOf[&calc].push_back(std::this_thread::get_id());
                    if (calc.GetSetUp() != OutPutBase().GetSisanCalc()->GetSetUp()) ++otherSetUps;
                }
                auto line = std::make_unique<PRLINE>();
                line->LineKubun = row.MeisaiKubun;
                return line;
            });
        }
        std::map<const CSisanCalc*, std::vector<std::thread::id>> threadsOf;
        int otherSetUps = 0;

    private:
        std::mutex m_Mutex;
    };
    FormsEnv env;
    env.SetOutputCase(BK_1602H34, 2);
    env.source.PrepareData();
    const int32_t threads = qvparallel::ThreadCount();
    qvparallel::SetThreadCount(4);
    LinesWithCalc out;
    out.SetData(&env.data);
    out.SetOutPutBase(&env.source);
    out.MakeData();
    qvparallel::SetThreadCount(threads);
    EXPECT_EQ(out.GetLineArray().size(), 20u);
    EXPECT_FALSE(out.threadsOf.empty());
    EXPECT_EQ(out.threadsOf.count(env.source.GetSisanCalc()), 0u);
    for (const auto& [calc, ids] : out.threadsOf)
        EXPECT_EQ(std::count(ids.begin(), ids.end(), ids.front()), static_cast<std::ptrdiff_t>(ids.size()));
    EXPECT_EQ(out.otherSetUps, 0);
}

TEST(Forms, RebuildingGivesTheSameLines) {
    FormsEnv env;
    env.SetOutputCase(BK_1602H34, 2);
    auto out = env.Lines(BK_1602H34);
    const std::string first = Layout(*out);
    out->MakeData();
    EXPECT_EQ(Layout(*out), first);
    // Lines hold their values: a rebuild of the builder does not reach them.
    const PRLINE* line = AssetLine(*out, "0202");
    ASSERT_NE(line, nullptr);
    env.data.GetBeppyou(BK_1602H34)->ReCalcData();
    env.data.GetBeppyou(BK_1602H34)->ClearData();
    EXPECT_EQ(line->ItemText(10018000), "144000");
    EXPECT_EQ(line->SisanCalcData->ShoukyakuTukisuuZeimu, 12);
    out->ClearPrintData();
}

}  // namespace
