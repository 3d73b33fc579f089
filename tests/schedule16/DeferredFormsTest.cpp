// The deferred-asset forms in their five editions: both sections of the demo
// data set and of the deferred fixture in every output case, cells worked out
// by hand, name lines, totals, pages of equal length, the lines' section
// kinds and the refusal of an asset the forms do not serve.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "../dataset/DatasetTestUtil.h"
#include "ReadFormsEnv.h"

using qvtest::DemoFormsEnv;
using qvtest::Forms4Env;

namespace {

const int32_t kNarrow[] = {BK_1605, BK_1605H18, BK_1606H19};
const int32_t kWide[] = {BK_1606H33, BK_1606H37};
const int32_t kEditions[] = {BK_1605, BK_1605H18, BK_1606H19, BK_1606H33, BK_1606H37};

bool IsWide(int32_t code) { return code == BK_1606H33 || code == BK_1606H37; }

std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// One section of a line: "A0501" an asset, "Tcaption" a total (its two name
// lines joined), "_" blank.
std::string Part(int32_t kind, const SISANDATA* asset, const PRLINE& line, int32_t line1, int32_t line2) {
    switch (kind) {
        case LINE_MEISAI: return "A" + asset->SisanCode.str();
        case LINE_GOUKEI: return "T" + Trimmed(line.ItemText(line1) + line.ItemText(line2));
        case LINE_BLANK: return "_";
        default: return "?";
    }
}

// "section 0/section 1" per line.
std::string Layout(const CQVOutPut& out) {
    std::string s;
    for (const PRLINE* line : out.GetLineArray()) {
        if (!s.empty()) s += ",";
        const int32_t kind0 = line->Kubun1Blank == 1 ? LINE_BLANK : line->LineKubun;
        s += Part(kind0, line->SisanData, *line, 10005000, 10005500) + "/" +
             Part(line->Kubun2, line->Extra().Sisan2Data, *line, 10020000, 10020500);
    }
    return s;
}

const char kBlankPage[] = "_/_,_/_,_/_,_/_,_/_";

struct LayoutCase {
    int32_t outputCase;
    const char* narrow;
    const char* wide;  // null: as narrow
};

// Section 0: 0501, 0503, 0506, 0507 and 0508 of 繰延資産, 0502 of the second
// type; section 1: 0505 (繰延資産, written off freely) and 0504.
const LayoutCase kForms4Layouts[] = {
    {1, "T繰延資産/T繰延資産,T社債等発行費の繰延分/T社債等発行費の繰延分,T合計/T合計,_/_,_/_", nullptr},
    {2, "A0501/A0505,A0503/A0504,A0506/T合計,A0507/_,A0508/_,A0502/_,T合計/_,_/_,_/_,_/_", nullptr},
    {3, kBlankPage, "A0507/_,T合計/_,_/_,_/_,_/_"},  // special depreciation: the wide editions only
    {4, "A0507/A0504,A0508/T合計,A0502/_,T合計/_,_/_", nullptr},
    {5, "A0506/_,T合計/_,_/_,_/_,_/_", nullptr},
};

TEST(DeferredForms, RowsOfEveryOutputCaseInEveryEdition) {
    Forms4Env env;
    for (int32_t code : kEditions) {
        for (const LayoutCase& c : kForms4Layouts) {
            env.SetOutputCase(code, c.outputCase);
            auto out = env.Lines(code);
            SCOPED_TRACE(std::to_string(code) + " case " + std::to_string(c.outputCase));
            EXPECT_EQ(Layout(*out), IsWide(code) && c.wide ? c.wide : c.narrow);
            CQVBeppyou& builder = *env.data.GetBeppyou(code);
            EXPECT_EQ(builder.GetMeisaihyou(0).size(), builder.GetMeisaihyou(1).size());
            EXPECT_EQ(builder.GetTotalPage(), static_cast<int32_t>(out->GetLineArray().size()) / 5);
            out->ClearPrintData();
        }
    }
}

TEST(DeferredForms, TheDemoDeferredAssetsOnEveryEdition) {
    DemoFormsEnv env;
    // 0014 written off evenly; 0015 at once (acquired in the year), 0016 freely.
    const char* layouts[] = {
        "T繰延資産/T繰延資産,T合計/T合計,_/_,_/_,_/_",
        "A0014/A0015,T合計/A0016,_/T合計,_/_,_/_",
        kBlankPage,
        "_/A0015,_/T合計,_/_,_/_,_/_",
        kBlankPage,
    };
    for (int32_t code : kEditions) {
        for (int32_t c = 1; c <= 5; ++c) {
            env.SetOutputCase(code, c);
            auto out = env.Lines(code);
            EXPECT_EQ(Layout(*out), layouts[c - 1]) << code << " case " << c;
            out->ClearPrintData();
        }
    }
}

// Cells of the detail form (output case 2), worked out by hand; an empty text
// shows nothing, null: the edition has no such item.
// Demo 0014: 2,500,000 over 60 months, 12 months: 500,000. 0015: 500,000 at
// once. 0016: 1,200,000, 700,000 at the start of the year, 200,000 now.
// 0503: limit 600,000 / 60 × 12 = 120,000, 119,200 booked: shortfall 800,
// against the excess of 500 carried in: 500 recognised, nothing carried on.
// 0505: 800,000, 500,000 at the start, 100,000 now.
// 0508: a shortfall of 100 carried in: the stored balance before 2021, the
// shortfall cell from 2021.
enum Editions { ALL, NARROW, WIDE };
struct CellCase {
    bool demo;
    const char* asset;
    Editions editions;
    int32_t id;
    const char* text;
};

const CellCase kCells[] = {
    {true, "0014", ALL, 10005000, "開発費"},
    {true, "0014", ALL, 10007000, "令 4・ 4"},
    {true, "0014", ALL, 10010000, "2500000"},
    {true, "0014", ALL, 10011000, "60"},
    {true, "0014", ALL, 10012000, "12"},
    {true, "0014", ALL, 10013000, "500000"},
    {true, "0014", WIDE, 10032000, "500000"},
    {true, "0014", NARROW, 10032000, nullptr},
    {true, "0014", ALL, 10014000, "500000"},
    {true, "0014", ALL, 10015000, ""},
    {true, "0014", ALL, 10019000, ""},  // no excess: nothing carried shows
    {true, "0015", ALL, 10020000, "株式交付費"},
    {true, "0015", ALL, 10022000, "500000"},
    {true, "0015", ALL, 10023000, ""},
    {true, "0015", ALL, 10024000, "500000"},
    {true, "0015", ALL, 10025000, "0"},
    {true, "0016", ALL, 10022000, "1200000"},
    {true, "0016", ALL, 10023000, "500000"},
    {true, "0016", ALL, 10024000, "200000"},
    {true, "0016", ALL, 10025000, "500000"},
    {false, "0503", ALL, 10005000, "X創立費及び開業"},  // 15 bytes: the 16th and 17th are one character
    {false, "0503", ALL, 10005500, "費"},
    {false, "0503", ALL, 10006000, ""},
    {false, "0503", ALL, 10014000, "119200"},
    {false, "0503", ALL, 10015000, "800"},
    {false, "0503", ALL, 10016000, ""},
    {false, "0503", ALL, 10017000, "500"},
    {false, "0503", ALL, 10018000, "500"},
    {false, "0503", ALL, 10019000, "0"},  // shown: an excess was carried in
    {false, "0502", ALL, 10005000, "社債発行費（第１"},
    {false, "0502", ALL, 10005500, "回無担保社債）"},
    {false, "0502", ALL, 10007000, "令 6・ 7"},
    {false, "0502", ALL, 10011000, "36"},
    {false, "0502", ALL, 10012000, "9"},
    {false, "0508", NARROW, 10017000, "-100"},
    {false, "0508", NARROW, 10018000, "-100"},
    {false, "0508", NARROW, 10019000, "0"},
    {false, "0508", WIDE, 10017000, ""},
    {false, "0508", WIDE, 10018000, ""},
    {false, "0508", WIDE, 10019000, ""},
    {false, "0508", WIDE, 10031000, "100"},
    {false, "0507", WIDE, 10026000, "措法４３"},
    {false, "0507", WIDE, 10027000, "第１項第１"},  // 第１項第１号 cut to its 10 bytes
    {false, "0507", WIDE, 10028000, "0.050"},
    {false, "0507", WIDE, 10029000, ""},
    {false, "0507", WIDE, 10030000, ""},
    {false, "0507", WIDE, 10035000, ""},
    {false, "0507", NARROW, 10026000, nullptr},
    {false, "0501", WIDE, 10026000, ""},  // no special depreciation
    {false, "0501", WIDE, 10028000, ""},
    {false, "0505", ALL, 10020000, "開業費"},
    {false, "0505", ALL, 10022000, "800000"},
    {false, "0505", ALL, 10023000, "300000"},
    {false, "0505", ALL, 10024000, "100000"},
    {false, "0505", ALL, 10025000, "400000"},
};

TEST(DeferredForms, CellsOfAssetLines) {
    DemoFormsEnv demo;
    Forms4Env forms4;
    for (int32_t code : kEditions) {
        const Editions edition = IsWide(code) ? WIDE : NARROW;
        for (bool isDemo : {true, false}) {
            qvtest::ExpectDetailItems(isDemo ? static_cast<qvtest::ReadFormsEnv&>(demo) : forms4, code, kCells,
                                      [&](const CellCase& c) {
                                          return c.demo == isDemo && (c.editions == ALL || c.editions == edition);
                                      });
        }
    }
}

TEST(DeferredForms, TotalsSumTheirSection) {
    Forms4Env env;
    env.SetOutputCase(BK_1606H37, 2);
    auto out = env.Lines(BK_1606H37);
    const PRLINE& grand0 = *out->GetLineArray()[6];
    const PRLINE& grand1 = *out->GetLineArray()[2];
    EXPECT_EQ(grand0.ItemText(10005500), "      合計");
    EXPECT_EQ(grand0.ItemText(10005000), "");
    EXPECT_EQ(grand0.ItemText(10010000), "5520000");  // 3,000,000 + 600,000 + 1,200,000 + 120,000 + 240,000 + 360,000
    EXPECT_EQ(grand0.ItemText(10014000), "1061300");  // 600,000 + 119,200 + 180,000 + 24,000 + 48,100 + 90,000
    EXPECT_EQ(grand0.ItemText(10011000), "");         // counts are not summed
    EXPECT_EQ(grand0.ItemText(10007000), "");
    EXPECT_EQ(grand1.ItemText(10020500), "      合計");
    EXPECT_EQ(grand1.ItemText(10022000), "1250000");  // 800,000 + 450,000
    EXPECT_EQ(grand1.ItemText(10023000), "300000");
    EXPECT_EQ(grand1.ItemText(10024000), "550000");
    EXPECT_EQ(grand1.ItemText(10025000), "400000");
    out->ClearPrintData();
}

TEST(DeferredForms, LinesCarryTheKindsOfBothSections) {
    DemoFormsEnv env;
    for (int32_t code : {BK_1606H19, BK_1606H33}) {
        env.SetOutputCase(code, 2);
        auto out = env.Lines(code);
        const PRLINE& both = *out->GetLineArray()[0];
        EXPECT_EQ(both.LineKubun, LINE_MEISAI);
        EXPECT_EQ(both.Kubun2, LINE_MEISAI);
        EXPECT_EQ(both.Kubun1Blank, 0);
        ASSERT_TRUE(both.SisanCalcData && both.Extra().Sisan2CalcData);
        EXPECT_EQ(both.SisanCalcData->SisanCode, "0014");
        EXPECT_EQ(both.Extra().Sisan2CalcData->SisanCode, "0015");
        EXPECT_EQ(both.PRItemMap->size(), IsWide(code) ? 31u : 21u);
        const PRLINE& blank = *out->GetLineArray()[4];
        EXPECT_EQ(blank.LineKubun, LINE_BLANK);
        EXPECT_EQ(blank.Kubun2, LINE_BLANK);
        EXPECT_FALSE(blank.PRItemMap);
        out->ClearPrintData();

        // Only the second section has rows: the blank first section is
        // raised to a total line so that the form is not empty.
        env.SetOutputCase(code, 4);
        out = env.Lines(code);
        const PRLINE& raised = *out->GetLineArray()[0];
        EXPECT_EQ(raised.LineKubun, LINE_GOUKEI);
        EXPECT_EQ(raised.Kubun1Blank, 1);
        EXPECT_EQ(raised.Kubun2, LINE_MEISAI);
        EXPECT_EQ(raised.SisanData, nullptr);
        EXPECT_EQ(raised.PRItemMap->size(), 7u);
        EXPECT_EQ(raised.FindItem(10005000), nullptr);
        out->ClearPrintData();
    }
}

// Subtotals in a detail form, which no output case asks for: a type of one
// asset loses its subtotal (entry 4 at 0), a subtotal may end its page
// (entry 6), and the second section's subtotals read 小計.
TEST(DeferredForms, SubtotalsOfADetailFormAndTheirPages) {
    Forms4Env env;
    env.SetOutputCase(BK_1606H37, 2);
    auto& block = static_cast<BEPINFO_JOUKEN_D&>(*env.Houjinzei().GetBepInfoJouken(BK_1606H37));
    block.PRJouken1[0][4] = 0;
    block.PRJouken1[0][5] = 1;
    block.PRJouken1[1][5] = 1;
    block.PRJouken1[1][6] = 1;
    auto out = env.Lines(BK_1606H37);
    EXPECT_EQ(Layout(*out),
              "A0501/A0505,A0503/T繰延資産小計,A0506/_,A0507/_,A0508/_,T繰延資産/A0504,A0502/T社債等発行費の繰小計,"
              "T合計/_,_/_,_/_,_/T合計,_/_,_/_,_/_,_/_");
    out->ClearPrintData();
}

TEST(DeferredForms, AnAssetRetiredInPlaceStopsTheBuildWithItsTrail) {
    Forms4Env env(2);
    env.SetOutputCase(BK_1606H37, 2);
    try {
        env.Lines(BK_1606H37);
        FAIL() << "built";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "DATA STATUS ERROR [DEFAULT]");
        std::string trail;
        for (int i = 0; i < e.GetTrailCount(); ++i)
            trail += e.GetTrailItem(i).strClassName + "::" + e.GetTrailItem(i).strMethod + " ";
        EXPECT_EQ(trail,
                  "CQVBeppyou1606H37::MeisaihyouUsedCheck() CQVBeppyou1606H37::MakeMeisaihyouData() "
                  "CQVBeppyou1606H37::ReCalcData() CQVOutPutB60S1660H37::MakePrintData() ");
    }
    // Not acquired in the year, it is no concern of output case 4.
    env.SetOutputCase(BK_1606H37, 4);
    EXPECT_EQ(Layout(*env.Lines(BK_1606H37)), kBlankPage);
}

// The totals of a section reach the caller when they fail (a missing total
// in the map), rather than leaving a form without them.
TEST(DeferredForms, AMissingTotalFailsTheBuild) {
    Forms4Env env;
    env.SetOutputCase(BK_1606H33, 2);
    auto& b = static_cast<CQVBeppyouKurinobe&>(*env.data.GetBeppyou(BK_1606H33));
    b.SetKeisanSiteibi();
    b.ClearData();
    b.DataCopy();
    b.ReCalcItem();
    const MEISAITABLE& rows = b.GetMeisaihyou(0);
    for (auto j = static_cast<int32_t>(rows.size()) - 1; j >= 0; --j) {
        if (b.MeisaihyouUsedCheck(rows[j], 0) == 1) {
            b.AddMeisaihyou(rows[j], 0);
        } else {
            b.DeleteItem(j, 0);
        }
    }
    // Subtotals asked for, but no totals were summed.
    static_cast<BEPINFO_JOUKEN_D&>(*env.Houjinzei().GetBepInfoJouken(BK_1606H33)).PRJouken1[0][5] = 1;
    try {
        b.InsertMeisaiGoukei(0);
        FAIL() << "inserted";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "LOOKUP ERROR GOUKEI MAP");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "InsertMeisaiGoukei()");
    }
}

// Totals whose asset-type codes are one byte long: the check counts the two
// types of the first section, and only two.
TEST(DeferredForms, UsedCheckCountsTheOneByteKeysOfTheFirstTotals) {
    Forms4Env env;
    env.SetOutputCase(BK_1606H37, 1);
    auto& builder = static_cast<CQVBeppyouKurinobe&>(*env.data.GetBeppyou(BK_1606H37));
    builder.ReCalcData();
    EXPECT_EQ(builder._fnUsedCheckShoukyauHouhou(), 0);  // "B0", "B1" and "総計"
    CQVSisanSyurui& types = *env.data.GetSisanSyurui();
    types.GetSisanSyuruiPtr("B0")->Code = "0";
    types.GetSisanSyuruiPtr("B1")->Code = "1";
    builder.ReCalcData();
    EXPECT_EQ(builder._fnUsedCheckShoukyauHouhou(), 1);
    env.SetOutputCase(BK_1606H37, 2);  // the grand total alone
    builder.ReCalcData();
    EXPECT_EQ(builder._fnUsedCheckShoukyauHouhou(), 0);
}


// The ledger row of an asset code.
const SISANDATA& Ledger(qvtest::ReadFormsEnv& env, const std::string& code) {
    const CQVSisan& sisan = *env.data.GetSisan();
    for (int32_t i = 0; i < sisan.GetDataCount(); ++i)
        if (sisan.GetSisanPtrFromIndex(i)->SisanCode == code) return *sisan.GetSisanPtrFromIndex(i);
    throw std::runtime_error("no asset " + code);
}

// Row A's "other assets" test (entry 11, the filter of entries 10-17 on):
// an asset is other when it has no special depreciation held, was not
// acquired in the year by the calculation date and was not disposed of by
// then; the tests are asked in that order, stopping at the first that holds.
// Disposal kinds: method 1 is kind 2, method 2 (and 0, stored as 2) kind 3,
// a retirement in place within the year kind 5, which the acquisition and
// disposal tests do not serve. Special depreciation is held for kinds 0 and
// 3, for kind 2 after the date, for kind 5 after the date or unless by
// method 1 (the editions before 2021 take the special flag as it stands).
// Year 2024/04/01 - 2025/03/31; -1: "DATA STATUS ERROR [DEFAULT]".
TEST(DeferredForms, TheOtherAssetsTestOfRowA) {
    struct {
        const char* name;
        const char* base;  // 0501 even, 0505 free write-off, 0507 with special depreciation
        int32_t keisan, syutoku, jyokyaku, method, yuushi, yuushiMethod, flag;
        int32_t narrow, wide;
    } cases[] = {
        {"held since before the year", "0501", 20250331, 0, 0, 0, 0, 0, 1, 1, 1},
        {"the same with the test off", "0501", 20250331, 0, 0, 0, 0, 0, 0, 0, 0},
        {"written off freely, held", "0505", 20250331, 0, 0, 0, 0, 0, 1, 1, 1},
        {"acquired in the year", "0501", 20250331, 20240601, 0, 0, 0, 0, 1, 0, 0},
        {"acquired in the year, disposed of after the date", "0501", 20241231, 20240601, 20250115, 1, 0, 0, 1, 0, 0},
        {"acquired in the year, disposed of by the date", "0501", 20241231, 20240601, 20241115, 1, 0, 0, 1, 0, 0},
        {"acquired in the year, method 2 by the date", "0501", 20241231, 20240601, 20241115, 2, 0, 0, 1, 0, 0},
        {"method 1, disposal after the date", "0501", 20241231, 0, 20250115, 1, 0, 0, 1, 1, 1},
        {"method 1, disposed of by the date", "0501", 20241231, 0, 20241115, 1, 0, 0, 1, 0, 0},
        {"method 2, disposal after the date", "0501", 20241231, 0, 20250115, 2, 0, 0, 1, 1, 1},
        {"method 2, disposed of by the date", "0501", 20241231, 0, 20241115, 2, 0, 0, 1, 0, 0},
        {"method 0, disposed of on the date", "0501", 20241231, 0, 20241231, 0, 0, 0, 1, 0, 0},
        {"special depreciation, held", "0507", 20250331, 20230401, 0, 0, 0, 0, 1, 0, 0},
        {"special depreciation, method 1 by the date", "0507", 20241231, 20230401, 20241115, 1, 0, 0, 1, 0, 0},
        {"retired in place in the year", "0501", 20241231, 0, 0, 0, 20241115, 2, 1, -1, -1},
        {"special depreciation, retired in place by method 1", "0507", 20241231, 20230401, 0, 0, 20241115, 1, 1, 0, -1},
    };
    Forms4Env env;
    for (int32_t code : kEditions) {
        auto& builder = static_cast<CQVBeppyouKurinobe&>(*env.data.GetBeppyou(code));
        auto& a = static_cast<BEPINFO_JOUKEN_D&>(*env.Houjinzei().GetBepInfoJouken(code)).PRJouken1[0];
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(code) + " " + c.name);
            std::fill(a + 10, a + 18, 0);
            a[10] = 2;
            a[11] = c.flag;
            env.Houjinzei().GetJouken()->KeisanSiteibi = qvtest::Wareki(c.keisan);
            env.Houjinzei().GetJouken()->CalcKessannKubun = 1;
            builder.SetKeisanSiteibi();
            auto record = std::make_shared<SISANDATA>(Ledger(env, c.base));
            if (c.syutoku != 0) record->SyutokuNengappi = record->KyouyouNengappi = qvtest::Wareki(c.syutoku);
            if (c.jyokyaku != 0) {
                record->JyokyakuKubun = 1;
                record->JyokyakuNengappi = qvtest::Wareki(c.jyokyaku);
                record->JyokyakuKeisanhouhou = static_cast<uint8_t>(c.method);
            }
            if (c.yuushi != 0) {
                record->YuushiUmn = 1;
                record->YuushiJyokyaku = qvtest::Wareki(c.yuushi);
                record->YuushiKeisanhouhou = static_cast<uint8_t>(c.yuushiMethod);
            }
            builder.GetSisanCalc().CalcAll(record.get());
            MEISAIKURINOBE row;
            row.SisanCalcData = record;
            const int32_t table = record->ShoukyakuHouhou == 3 ? 0 : 1;
            const int32_t expected = IsWide(code) ? c.wide : c.narrow;
            try {
                EXPECT_EQ(builder.MeisaihyouUsedCheck(&row, table), expected);
            } catch (const CQVException& e) {
                EXPECT_EQ(expected, -1) << e.GetMessage();
                EXPECT_EQ(e.GetMessage(), "DATA STATUS ERROR [DEFAULT]");
                EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 2).strMethod, "GetSonotaKubunUmu()");
            }
        }
    }
}

}  // namespace
