// Schedules 16(1) and 16(2) in the editions before 2007: rows of every
// output case, cells worked out by hand, totals and the months rule.
#include <gtest/gtest.h>

#include <cstdio>

#include "ShortFormsTestEnv.h"
#include "dataset/QVLeaseSisan.h"
#include "schedule16/QVBeppyouHouhou.h"

using qvtest::KyuFormsEnv;

namespace {

// "A2001" an asset line, "Tcaption" a total line ("M" for a method total),
// "_" a blank line.
std::string Layout(const CQVOutPut& out) {
    std::string s;
    for (const PRLINE* line : out.GetLineArray()) {
        if (!s.empty()) s += ",";
        switch (line->LineKubun) {
        case LINE_MEISAI: s += "A" + line->SisanData->SisanCode.str(); break;
        case LINE_GOUKEI: s += (line->GoukeiFlag ? "M" : "T") + line->ItemText(10005000); break;
        case LINE_BLANK: s += "_"; break;
        default: s += "?";
        }
    }
    return s;
}

const PRLINE* Line(const CQVOutPut& out, const std::string& asset) {
    for (const PRLINE* line : out.GetLineArray()) {
        if (line->LineKubun == LINE_MEISAI && line->SisanData->SisanCode == asset) return line;
        if (line->LineKubun == LINE_GOUKEI && line->ItemText(10005000) == asset) return line;
    }
    return nullptr;
}

struct LayoutCase {
    bool teiritu;  // 16(2)
    int32_t outputCase;
    const char* layout;
};

// 16(1): the straight-line assets (2001, 2002; 2003 sold on 2005/12/31) and
// the lease-period one (5001) in two method groups, each total ending its
// page, the last one a line early so that the grand total closes the page.
// 16(2): one method, no method totals.
const LayoutCase kLayouts[] = {
    {false, 1, "T建物,T器具備品,M定額法計,_,_,T器具備品,Mリース定額法計,_,_,T合計"},
    {false, 2, "A2001,T建物,A2002,T器具備品,M定額法計,A5001,T器具備品,Mリース定額法計,_,T合計"},
    {false, 3, "_,_,_,_,_"},
    {false, 4, "A2002,T器具備品,M定額法計,_,_,A5001,T器具備品,Mリース定額法計,_,T合計"},
    {false, 5, "A2003,T建物,_,_,T合計"},
    {true, 1, "T車両運搬具,T機械装置,_,_,T合計"},
    {true, 2, "A1002,T車両運搬具,A1001,T機械装置,T合計"},
    {true, 3, "A1002,T車両運搬具,_,_,T合計"},
    {true, 4, "A1002,T車両運搬具,_,_,T合計"},
    {true, 5, "_,_,_,_,_"},
};

TEST(KyuForms, RowsOfEveryOutputCaseInBothEditions) {
    KyuFormsEnv env;
    for (const LayoutCase& c : kLayouts) {
        for (int32_t code :
             c.teiritu ? std::vector<int32_t>{BK_1602, BK_1602H18} : std::vector<int32_t>{BK_1601, BK_1601H18}) {
            SCOPED_TRACE(std::to_string(code) + " case " + std::to_string(c.outputCase));
            env.SetOutputCase(code, c.outputCase);
            auto out = env.Lines(code);
            EXPECT_EQ(Layout(*out), c.layout);
            EXPECT_EQ(env.data.GetBeppyou(code)->GetTotalPage(), static_cast<int32_t>(out->GetLineArray().size()) / 5);
        }
    }
}

// Business year 2005/04/01 - 2006/03/31:
// 2001 straight line, 50 years: (100,000,000 - 10,000,000) x 0.020 = 1,800,000.
// 2002 straight line, 8 years, 6 months: 720,000 x 0.125 x 6/12 = 45,000.
// 5001 lease period, 60 months: 600,000 / 60 x 6 = 60,000.
// 1001 declining balance, 10 years: the shortfall of 30,000 carried in is
//      booked with the period and leaves the base: (630,436 - 30,000) x
//      0.206 = 123,689.8, cut to 123,689; booked 153,689.
// 1002 declining balance, 6 years, 9 months: 3,000,000 x 0.319 x 9/12 =
//      717,750, with 30% special depreciation (900,000) booked with it.
struct CellCase {
    bool teiritu;
    const char* row;  // asset code or total caption
    int32_t id;
    const char* text;
};
const CellCase kCells[] = {
    {false, "2001", 10005000, "建物"},
    {false, "2001", 10006000, "鉄筋コンクリート"},
    {false, "2001", 10008000, "平10・ 4"},
    {false, "2001", 10009000, "100000000"},
    {false, "2001", 10010000, ""},
    {false, "2001", 10012000, "5000000"},
    {false, "2001", 10013000, "10000000"},
    {false, "2001", 10014000, "85600000"},
    {false, "2001", 10017000, "85600000"},
    {false, "2001", 10018000, "90000000"},
    {false, "2001", 10019000, "50"},
    {false, "2001", 10020000, "0.020"},
    {false, "2001", 10020100, ""},
    {false, "2001", 10020200, ""},
    {false, "2001", 10021000, "1800000"},
    {false, "2001", 10024000, "1800000"},
    {false, "2001", 10036000, "1800000"},
    {false, "2001", 10037000, "1800000"},
    {false, "2001", 10043000, ""},
    {false, "2002", 10008000, "平17・10"},
    {false, "2002", 10014000, "755000"},
    {false, "2002", 10018000, "720000"},
    {false, "2002", 10020000, "0.125"},
    {false, "2002", 10020100, "( 6/12)"},
    {false, "2002", 10021000, "45000"},
    {false, "5001", 10019000, ""},
    {false, "5001", 10020000, ""},
    {false, "5001", 10020200, "60"},
    {false, "5001", 10020400, "6"},
    {false, "5001", 10021000, "60000"},
    {false, "5001", 10037000, "60000"},
    {false, "定額法計", 10037000, "1845000"},
    {false, "リース定額法計", 10014000, "540000"},
    {false, "合計", 10009000, "101400000"},
    {false, "合計", 10037000, "1905000"},
    {false, "合計", 10019000, ""},  // a life is not summed
    {true, "1001", 10008100, "平15・ 4"},
    {true, "1001", 10014000, "476747"},
    {true, "1001", 10018000, "153689"},
    {true, "1001", 10019000, ""},
    {true, "1001", 10020000, "30000"},
    {true, "1001", 10021000, "600436"},  // 153,689 + 476,747 - 30,000
    {true, "1001", 10022000, "10"},
    {true, "1001", 10023000, "0.206"},
    {true, "1001", 10023200, ""},
    {true, "1001", 10024000, "123689"},
    {true, "1001", 10038000, "30000"},
    {true, "1001", 10040000, "153689"},
    {true, "1002", 10012000, "150000"},
    {true, "1002", 10014000, "1382250"},
    {true, "1002", 10018000, "1617750"},
    {true, "1002", 10021000, "3000000"},
    {true, "1002", 10023000, "0.319"},
    {true, "1002", 10023200, "( 9/12)"},
    {true, "1002", 10024000, "717750"},
    {true, "1002", 10028000, ""},  // special depreciation of kind 1 only
    {true, "1002", 10031000, ""},
    {true, "1002", 10032000, "42の6"},
    {true, "1002", 10033000, "1"},
    {true, "1002", 10034000, "0.300"},
    {true, "1002", 10035000, "900000"},
    {true, "1002", 10036000, ""},
    {true, "1002", 10037000, "900000"},  // booked as an expense
    {true, "1002", 10039000, "1617750"},
    {true, "合計", 10018000, "1771439"},
    {true, "合計", 10020000, "30000"},
    {true, "合計", 10038000, "30000"},
    {true, "合計", 10021000, "3600436"},
};

TEST(KyuForms, CellsWorkedOutByHand) {
    KyuFormsEnv env;
    for (int32_t code1601 : {BK_1601, BK_1601H18}) {
        const int32_t code1602 = code1601 == BK_1601 ? BK_1602 : BK_1602H18;
        env.SetOutputCase(code1601, 2);
        env.SetOutputCase(code1602, 2);
        auto out1601 = env.Lines(code1601);
        auto out1602 = env.Lines(code1602);
        for (const CellCase& c : kCells) {
            const PRLINE* line = Line(c.teiritu ? *out1602 : *out1601, c.row);
            ASSERT_NE(line, nullptr) << c.row;
            EXPECT_EQ(line->ItemText(c.id), c.text) << code1601 << " " << c.row << " " << c.id;
        }
    }
}

// Months of the period in the months texts under an interim closing (to
// 2005/09/30, six months): 16(1) takes the interim months; 16(2) takes the
// whole year when the calculation date is the year end.
TEST(KyuForms, MonthsOfThePeriodUnderAnInterimClosing) {
    KyuFormsEnv env;
    env.Houjinzei().GetJouken()->CalcKessannKubun = 2;
    env.SetOutputCase(BK_1601H18, 2);
    env.SetOutputCase(BK_1602H18, 2);
    auto out1601 = env.Lines(BK_1601H18);
    auto out1602 = env.Lines(BK_1602H18);
    EXPECT_EQ(Line(*out1601, "2001")->ItemText(10020100), "(12/ 6)");
    EXPECT_EQ(Line(*out1601, "2002")->ItemText(10020100), "");
    EXPECT_EQ(Line(*out1602, "1002")->ItemText(10023200), "( 9/12)");
    env.Houjinzei().GetJouken()->KeisanSiteibi = qvtest::Wareki(20050930);
    out1602->MakeData();
    EXPECT_EQ(Line(*out1602, "1002")->ItemText(10023200), "( 3/ 6)");
    EXPECT_EQ(Line(*out1602, "1001")->ItemText(10023200), "");
}

// The earlier editions take the lease rows as they stand; the 2007 ones
// recompute them before they load.
TEST(KyuForms, OnlyTheLaterEditionsRecomputeTheLeaseRows) {
    KyuFormsEnv env;
    LEASESISANROWDATA& lease = *env.data.GetLeaseSisan()->GetLeaseSisanPtrFromIndex(0);
    const double total = lease.ShiharaiLeaseSougakuKeisan;
    ASSERT_EQ(total, 600000);
    lease.ShiharaiLeaseSougakuKeisan = -1;
    for (int32_t code : {BK_1601, BK_1601H18, BK_1602, BK_1602H18}) env.data.GetBeppyou(code)->ReCalcData();
    EXPECT_EQ(lease.ShiharaiLeaseSougakuKeisan, -1);
    env.data.GetBeppyou(BK_1601H19)->ReCalcData();
    EXPECT_EQ(lease.ShiharaiLeaseSougakuKeisan, total);
}

// A months text of the earlier editions shows whenever the months differ
// from the period's, 0 months too; from 2007 a 0 leaves it empty.
TEST(KyuForms, ZeroMonthsShowOnlyOnTheEarlierEditions) {
    EXPECT_EQ(houhoutext::Tukisuu(0, 12, true), "( 0/12)");
    EXPECT_EQ(houhoutext::Tukisuu(0, 12), "");
    EXPECT_EQ(houhoutext::Tukisuu(12, 12, true), "");
}

// The rate and date texts are printf's "%04d", "%06d" and "%2d" of their
// numbers, the odd ones too.
TEST(KyuForms, RateAndDateTextsKeepPrintfsPadding) {
    auto printed = [](const char* format, int32_t v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, format, v);
        return std::string(buf);
    };
    for (int32_t v : {0, 7, 45, 100, 999, 1000, 12345, 1234567, -1, -45, -12345}) {
        SCOPED_TRACE(v);
        const std::string ritu = printed("%04d", v), hoshou = printed("%06d", v);
        EXPECT_EQ(houhoutext::Ritu(v), (ritu.size() > 3 ? ritu.substr(0, ritu.size() - 3) + "." + ritu.substr(ritu.size() - 3) : ritu).substr(0, 5));
        EXPECT_EQ(houhoutext::Hoshouritu(v), (hoshou.size() > 5 ? hoshou.substr(0, hoshou.size() - 5) + "." + hoshou.substr(hoshou.size() - 5) : hoshou).substr(0, 7));
        // A date part is 16 bits: the numbers past it are held at its bound.
        WAREKIDATA date;
        date.Era = 4;  // 平成
        date.EraYear = WarekiPart(v == 0 ? 1 : v);
        date.Month = 4;
        date.Day = WarekiPart(v);
        const std::string head = "平" + printed("%2d", date.EraYear) + "・ 4";
        EXPECT_EQ(houhoutext::Wareki(date, false), head);
        EXPECT_EQ(houhoutext::Wareki(date, true), v == 0 ? head : head + "・" + printed("%2d", date.Day));
    }
}

}  // namespace
