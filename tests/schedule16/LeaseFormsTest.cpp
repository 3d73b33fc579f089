// Schedule 16(4), 2007, 2022 and 2025 editions: the rows of the demo data set
// and of the lease fixture in every output case, cells of a few assets worked
// out by hand, method groups, totals, pages and zero rules.
#include <gtest/gtest.h>

#include <string>

#include "ReadFormsEnv.h"

using qvtest::DemoFormsEnv;
using qvtest::Forms4Env;
using qvtest::Layout;
using qvtest::TotalLine;

namespace {

const int32_t kEditions[] = {BK_1604H19, BK_1604H34, BK_1604H37};

const char kBlankPage[] = "_,_,_,_,_";

struct LayoutCase {
    bool h37;  // else the 2007 and 2022 editions alike
    int32_t outputCase;
    const char* layout;
};

// Groups: 0401, 0402 new leases and 0404 a transitional one (器具備品), 0403
// from before 2007 (機械装置), 0405 given up in the year (車両運搬具).
const LayoutCase kForms4Layouts[] = {
    {false, 1, "T器具備品,Mリース定額法計,_,_,_,T機械装置,M旧国外リース定額法計,_,_,T合計"},
    {false, 2, "A0401,A0402,A0404,T器具備品,Mリース定額法計,A0403,T機械装置,M旧国外リース定額法計,_,T合計"},
    {false, 3, kBlankPage},
    {false, 4, "A0402,T器具備品,_,_,T合計"},
    {false, 5, "A0405,T車両運搬具,_,_,T合計"},
    {true, 1,
     "T器具備品,Mリース定額法計,_,_,_,T器具備品,M経過リース定額法計,_,_,_,T機械装置,M旧国外リース定額法計,_,_,T合計"},
    {true, 2,
     "A0401,A0402,T器具備品,Mリース定額法計,_,A0404,T器具備品,M経過リース定額法計,_,_,"
     "A0403,T機械装置,M旧国外リース定額法計,_,T合計"},
    {true, 3, kBlankPage},
    {true, 4, "A0402,T器具備品,_,_,T合計"},
    {true, 5, "A0405,T車両運搬具,_,_,T合計"},
};

TEST(LeaseForms, RowsOfEveryOutputCaseInEveryEdition) {
    Forms4Env env;
    for (int32_t code : kEditions) {
        for (const LayoutCase& c : kForms4Layouts) {
            if (c.h37 != (code == BK_1604H37)) continue;
            env.SetOutputCase(code, c.outputCase);
            auto out = env.Lines(code);
            SCOPED_TRACE(std::to_string(code) + " case " + std::to_string(c.outputCase));
            EXPECT_EQ(Layout(*out), c.layout);
            EXPECT_EQ(env.data.GetBeppyou(code)->GetTotalPage(), static_cast<int32_t>(out->GetLineArray().size()) / 5);
            out->ClearPrintData();
        }
    }
}

TEST(LeaseForms, TheDemoLeaseOnEveryEdition) {
    DemoFormsEnv env;
    const char* layouts[] = {"T器具備品,_,_,_,T合計", "A0012,T器具備品,_,_,T合計", kBlankPage, kBlankPage, kBlankPage};
    for (int32_t code : kEditions) {
        for (int32_t c = 1; c <= 5; ++c) {
            env.SetOutputCase(code, c);
            auto out = env.Lines(code);
            EXPECT_EQ(Layout(*out), layouts[c - 1]) << code << " case " << c;
            out->ClearPrintData();
        }
    }
}

// Cells of the detail form (output case 2), worked out by hand. An empty
// text is an item that shows nothing; null: the edition has no such item.
// Demo 0012: 1,800,000 over 60 months, 12 months: 360,000; 1,260,000 at the
// start of the year leaves 900,000.
// 0401: 240,000 a year, 235,000 booked: shortfall 5,000 set against the
// 5,000 carried in; 720,000 - 235,000 = 485,000.
// 0403: 2,400,000 over 240 months: 120,000 (before 2007: the old cells).
// 0404: the entered 1,200,000 over 120 months: 120,000; 600,000 - 120,000.
struct CellCase {
    bool demo;
    const char* asset;
    int32_t form;  // 0: every edition
    int32_t id;
    const char* text;
};

const CellCase kCells[] = {
    {true, "0012", 0, 10005000, "器具備品"},
    {true, "0012", 0, 10053000, "令 3・10・ 1"},
    {true, "0012", 0, 10008000, "令 3・10"},
    {true, "0012", 0, 10009000, ""},  // rule A: not an old asset
    {true, "0012", 0, 10011000, ""},
    {true, "0012", 0, 10018000, ""},
    {true, "0012", 0, 10076000, "1800000"},
    {true, "0012", 0, 10077000, "0"},  // rule B: a new asset shows its zero residual
    {true, "0012", 0, 10068000, "1800000"},
    {true, "0012", 0, 10014000, "900000"},
    {true, "0012", 0, 10015000, ""},
    {true, "0012", 0, 10017000, "900000"},
    {true, "0012", 0, 10020200, "60"},
    {true, "0012", 0, 10020400, "12"},
    {true, "0012", 0, 10075000, "360000"},
    {true, "0012", 0, 10037000, "360000"},
    {true, "0012", 0, 10038000, ""},
    {true, "0012", 0, 10043000, ""},  // rule E: no excess figures
    {true, "0012", BK_1604H19, 10036000, "360000"},
    {true, "0012", BK_1604H34, 10036000, nullptr},
    {true, "0012", BK_1604H37, 10036000, nullptr},
    {true, "0012", BK_1604H19, 10081000, nullptr},
    {true, "0012", BK_1604H37, 10081000, ""},
    {true, "0012", BK_1604H37, 10084000, ""},  // rule C: not a transitional lease
    {false, "0401", 0, 10006000, "電子機器（複合機"},
    {false, "0401", 0, 10007000, "事務用"},
    {false, "0401", 0, 10053000, "令 4・ 4・ 1"},
    {false, "0401", 0, 10014000, "485000"},
    {false, "0401", 0, 10017000, "485000"},
    {false, "0401", 0, 10075000, "240000"},
    {false, "0401", 0, 10037000, "235000"},
    {false, "0401", 0, 10038000, "5000"},
    {false, "0401", 0, 10039000, ""},
    {false, "0401", 0, 10040000, "5000"},
    {false, "0401", 0, 10041000, "5000"},
    {false, "0401", 0, 10042000, ""},
    {false, "0401", 0, 10043000, "0"},  // rule E: nothing carried on, but excess figures stand
    {false, "0401", BK_1604H19, 10036000, "240000"},
    {false, "0401", BK_1604H19, 10035000, ""},
    {false, "0401", BK_1604H19, 10046000, ""},  // rule F: no special shortfall
    {false, "0403", 0, 10053000, "平18・ 4・ 1"},
    {false, "0403", 0, 10009000, "2400000"},
    {false, "0403", 0, 10010000, ""},
    {false, "0403", 0, 10011000, "2400000"},
    {false, "0403", 0, 10013000, ""},
    {false, "0403", 0, 10018000, "2400000"},
    {false, "0403", 0, 10076000, ""},  // rule B: not a new asset
    {false, "0403", 0, 10077000, ""},
    {false, "0403", 0, 10068000, ""},
    {false, "0403", 0, 10014000, "120000"},
    {false, "0403", 0, 10037000, "120000"},
    {false, "0404", BK_1604H19, 10076000, "1500000"},
    {false, "0404", BK_1604H19, 10077000, "0"},
    {false, "0404", BK_1604H19, 10068000, "1200000"},
    {false, "0404", BK_1604H37, 10079000, "平27･ 4･ 1"},
    {false, "0404", BK_1604H37, 10080000, "令 7･ 3･31"},
    {false, "0404", BK_1604H37, 10081000, "1500000"},
    {false, "0404", BK_1604H37, 10082000, "300000"},
    {false, "0404", BK_1604H37, 10083000, "1200000"},
    {false, "0404", BK_1604H37, 10084000, "0"},
    {false, "0404", BK_1604H37, 10085000, "1200000"},
    {false, "0404", BK_1604H37, 10076000, ""},  // rule B of 2025: a transitional lease
    {false, "0404", BK_1604H37, 10077000, ""},
    {false, "0404", BK_1604H37, 10068000, ""},
    {false, "0404", 0, 10014000, "480000"},
    {false, "0404", 0, 10037000, "120000"},
};

TEST(LeaseForms, CellsOfAssetLines) {
    DemoFormsEnv demo;
    Forms4Env forms4;
    for (int32_t code : kEditions) {
        for (bool isDemo : {true, false}) {
            qvtest::ExpectDetailItems(isDemo ? static_cast<qvtest::ReadFormsEnv&>(demo) : forms4, code, kCells,
                                      [&](const CellCase& c) { return c.demo == isDemo && (c.form == 0 || c.form == code); });
        }
    }
}

TEST(LeaseForms, TotalsSumTheirGroups) {
    Forms4Env env;
    env.SetOutputCase(BK_1604H19, 2);
    auto out = env.Lines(BK_1604H19);
    // 0401, 0402 and 0404 are the new-method group, all 器具備品.
    const PRLINE* method = TotalLine(*out, "リース定額法計");
    const PRLINE* type = TotalLine(*out, "器具備品");
    const PRLINE* grand = TotalLine(*out, "合計");
    ASSERT_TRUE(method && type && grand);
    EXPECT_EQ(method->GoukeiFlag, 1);
    EXPECT_EQ(type->GoukeiFlag, 0);
    EXPECT_EQ(grand->GoukeiFlag, 0);
    EXPECT_EQ(type->ItemText(10006000), "小計");
    for (const PRLINE* line : {method, type}) {
        EXPECT_EQ(line->ItemText(10076000), "3300000");  // 1,200,000 + 600,000 + 1,500,000
        EXPECT_EQ(line->ItemText(10068000), "3000000");  // the transitional lease's base is 1,200,000
        EXPECT_EQ(line->ItemText(10014000), "1505000");  // 485,000 + 540,000 + 480,000
        EXPECT_EQ(line->ItemText(10037000), "415000");   // 235,000 + 60,000 + 120,000
        EXPECT_EQ(line->ItemText(10009000), "");         // rule A: off on totals
        EXPECT_EQ(line->ItemText(10077000), "");         // rule B: off on totals
        EXPECT_EQ(line->ItemText(10020200), "");
    }
    EXPECT_EQ(grand->ItemText(10014000), "1625000");
    EXPECT_EQ(grand->ItemText(10037000), "535000");
    EXPECT_EQ(grand->ItemText(10009000), "2400000");
    EXPECT_EQ(grand->ItemText(10006000), "");
    out->ClearPrintData();

    // The 2025 edition sums the transitional lease apart.
    env.SetOutputCase(BK_1604H37, 2);
    out = env.Lines(BK_1604H37);
    const PRLINE* keika = TotalLine(*out, "経過リース定額法計");
    ASSERT_NE(keika, nullptr);
    EXPECT_EQ(keika->ItemText(10081000), "1500000");
    EXPECT_EQ(keika->ItemText(10084000), "");  // rule C: off on totals
    EXPECT_EQ(TotalLine(*out, "リース定額法計")->ItemText(10076000), "1800000");
    out->ClearPrintData();

    // Under output case 1 a subtotal carries the type's name and no 小計.
    env.SetOutputCase(BK_1604H34, 1);
    out = env.Lines(BK_1604H34);
    EXPECT_EQ(TotalLine(*out, "器具備品")->ItemText(10006000), "");
    out->ClearPrintData();
}

TEST(LeaseForms, ADisposedAssetLeavesItsReserveCellsEmpty) {
    Forms4Env env;
    env.SetOutputCase(BK_1604H19, 5);
    auto out = env.Lines(BK_1604H19);
    const PRLINE* line = qvtest::AssetLine(*out, "0405");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ItemText(10014000), "0");  // the book value shows its zero
    EXPECT_EQ(line->ItemText(10015000), "");
    EXPECT_EQ(line->ItemText(10017000), "");  // rule D: disposed by the calculation date
    EXPECT_EQ(line->ItemText(10037000), "0");
    // Its total shows the zero of rule D.
    EXPECT_EQ(TotalLine(*out, "車両運搬具")->ItemText(10017000), "0");
    out->ClearPrintData();
}

// The 2025 edition with two of its three groups: the last group present
// closes the table beside the grand total.
TEST(LeaseForms, TwoOfTheThreeGroups) {
    struct Case {
        const char* dropped;  // moved to another form
        const char* layout;
    };
    const Case cases[] = {
        {"0403", "A0401,A0402,T器具備品,Mリース定額法計,_,A0404,T器具備品,M経過リース定額法計,_,T合計"},
        {"0404", "A0401,A0402,T器具備品,Mリース定額法計,_,A0403,T機械装置,M旧国外リース定額法計,_,T合計"},
    };
    for (const Case& c : cases) {
        Forms4Env env;
        CQVSisan& sisan = *env.data.GetSisan();
        for (int32_t i = 0; i < sisan.GetDataCount(); ++i)
            if (sisan.GetSisanPtrFromIndex(i)->SisanCode == c.dropped) sisan.GetSisanPtrFromIndex(i)->ShoukyakuHouhou = 2;
        env.SetOutputCase(BK_1604H37, 2);
        auto out = env.Lines(BK_1604H37);
        EXPECT_EQ(Layout(*out), c.layout) << c.dropped;
        out->ClearPrintData();
    }
}

TEST(LeaseForms, MethodGroupsOfTheEditions) {
    Forms4Env env;
    SISANDATA record;
    record.ShoukyakuHouhou = 5;
    struct Case {
        int32_t syutoku;
        int32_t keika;
        const char* h19;
        const char* h37;
    };
    const Case cases[] = {
        {20070401, 0, "50", "50"}, {20070401, 1, "50", "51"}, {20070331, 0, "51", "52"}, {20070331, 1, "51", "52"}};
    auto& h19 = static_cast<CQVBeppyouHouhou&>(*env.data.GetBeppyou(BK_1604H19));
    auto& h37 = static_cast<CQVBeppyouHouhou&>(*env.data.GetBeppyou(BK_1604H37));
    for (const Case& c : cases) {
        record.SyutokuNengappi.YMD = c.syutoku;
        record.KeikaLeaseKubun = c.keika;
        EXPECT_EQ(h19.MethodText(record), c.h19) << c.syutoku << " " << c.keika;
        EXPECT_EQ(h37.MethodText(record), c.h37) << c.syutoku << " " << c.keika;
    }
}

}  // namespace
