// The schedule-16 settings: block look-up, reading the stored row (and its
// absence), the heading year text, list texts, defaults and write-back.
#include <gtest/gtest.h>

#include "Schedule16TestEnv.h"
#include "dataset/QVKanyosaki.h"

using qvtest::Digits;
using qvtest::Schedule16Env;
using qvtest::Wareki;

namespace {

// The fixed tail of a computed heading. In front of it go the era and the year in kanji numerals,
// so 令六 gives 令六・四・一以後終了事業年度分.
const char kSuffix[] = "・四・一以後終了事業年度分";

// The look-up has three outcomes: a known code yields its own block, an unknown one yields null,
// and the code for all forms throws, as it names no single block.
TEST(Houjinzei, BlocksByFormCode) {
    CQVHoujinzei houjinzei;
    EXPECT_EQ(houjinzei.GetDataPtr(BK_JOUKEN), houjinzei.GetJouken());
    EXPECT_EQ(houjinzei.GetDataPtr(BK_1601H19), houjinzei.GetBepInfo(BK_1601H19)->GetDataPtr());
    EXPECT_EQ(houjinzei.GetDataPtr(160300), nullptr);
    EXPECT_EQ(houjinzei.GetDataPtr(0), nullptr);
    try {
        houjinzei.GetDataPtr(BK_16XXALL);
        // Reached when nothing was thrown; without it the test would pass silently.
        FAIL();
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "BEPPYOU_KUBUN ERROR[ BK_16XXALL ]");
        ASSERT_EQ(e.GetTrailCount(), 1);
        EXPECT_EQ(e.GetTrailItem(0).strClassName, "CQVHoujinzei");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "GetDataPtr()");
    }
    // A new object: every block zero, the holders in member order.
    for (const auto& e : kBeppyouEditions) {
        EXPECT_EQ(houjinzei.GetBepInfo(e.code)->GetFormCode(), e.code);
        EXPECT_EQ(houjinzei.GetBepInfoJouken(e.code)->OutputCase, 0);
    }
    EXPECT_EQ(houjinzei.GetJouken()->KeisanSiteibi.YMD, 0);
}

TEST(Houjinzei, ReadsTheStoredRow) {
    Schedule16Env env;
    env.Open(1);
    CQVHoujinzei& h = env.Houjinzei();
    h.Read();

    const HOUJINZEI_JOUKEN& j = *h.GetJouken();
    EXPECT_EQ(j.KeisanSiteibi.YMD, 20250228);
    EXPECT_EQ(j.KeisanSiteibi.Era, 5);
    EXPECT_EQ(j.KeisanSiteibi.EraYear, 7);
    EXPECT_EQ(j.OutputSisanSyurui, 0);
    EXPECT_EQ(j.CalcKessannKubun, 2);
    EXPECT_EQ(j.PRShougakuBikouKubun, 0);

    auto caseOf = [&](int32_t code) { return h.GetBepInfoJouken(code)->OutputCase; };
    EXPECT_EQ(caseOf(BK_1601H19), 3);
    EXPECT_EQ(caseOf(BK_1602H19), 1);
    EXPECT_EQ(caseOf(BK_1606H19), 5);
    EXPECT_EQ(caseOf(BK_1608H19), 2);
    // Stored 0: five editions read their default, ...
    EXPECT_EQ(caseOf(BK_1601H18), 1);
    EXPECT_EQ(caseOf(BK_1602H18), 1);
    EXPECT_EQ(caseOf(BK_1605H18), 2);
    EXPECT_EQ(caseOf(BK_1606H18), 2);
    EXPECT_EQ(caseOf(BK_1607H18), 2);
    // ... the table editions get theirs when the flags are derived, and the
    // short blocks keep the 0.
    EXPECT_EQ(caseOf(BK_1601H34), 1);
    EXPECT_EQ(caseOf(BK_1606H37), 2);
    EXPECT_EQ(caseOf(BK_1606), 0);
    EXPECT_EQ(caseOf(BK_1608H35), 0);

    for (const auto& e : kBeppyouEditions) EXPECT_EQ(h.GetBepInfoJouken(e.code)->SyuturyokuUmu, 1) << e.suffix;
    EXPECT_EQ(h.GetBepInfoJouken(BK_1601H19)->NendoString, "令六・四・一以後終了事業年度分");
    EXPECT_EQ(h.GetBepInfoJouken(BK_1604H19)->NendoString, std::string("令六") + kSuffix);
    // The expected heading breaks off inside its bracket after 21 characters. Keep it as it stands
    // rather than completing the word.
    EXPECT_EQ(h.GetBepInfoJouken(BK_1601H18)->NendoString, "平十八・四・一以後終了事業年度分（長い見出");

    // The per-type switch 0 reached the flags: case 3 without type totals.
    auto& a = *static_cast<BEPINFO_JOUKEN_A*>(h.GetDataPtr(BK_1601H19));
    EXPECT_EQ(a.OutputSisanSyurui, 0);
    // One digit per flag. Index 5 is the type-total flag, and it is 0 here because the stored
    // per-type switch is 0.
    EXPECT_EQ(Digits(a.PRJouken1), "11111001112010020000");
    EXPECT_EQ(static_cast<BEPINFO_JOUKEN_D*>(h.GetDataPtr(BK_1606H19))->OutputSisanSyurui, 0);
}

// Data key 2 has no settings row, so the values come from the profile and the edition table. The
// calculation date becomes the year end, 2025/03/31. That date is in Reiwa 7, yet the heading says
// 令六 because a March date counts towards the year before.
TEST(Houjinzei, DataWithoutASettingsRowTakesTheDefaults) {
    Schedule16Env env;
    env.Open(2);
    CQVHoujinzei& h = env.Houjinzei();
    h.Read();
    const HOUJINZEI_JOUKEN& j = *h.GetJouken();
    EXPECT_EQ(j.KeisanSiteibi.YMD, 20250331);
    EXPECT_EQ(j.KeisanSiteibi.EraYear, 7);
    EXPECT_EQ(j.OutputSisanSyurui, 1);
    EXPECT_EQ(j.CalcKessannKubun, 1);
    EXPECT_EQ(j.PRShougakuBikouKubun, 1);
    for (const auto& e : kBeppyouEditions) {
        const BEPINFO_JOUKEN& b = *h.GetBepInfoJouken(e.code);
        EXPECT_EQ(b.OutputCase, e.defaultCase) << e.suffix;
        EXPECT_EQ(b.SyuturyokuUmu, 1) << e.suffix;
        EXPECT_EQ(b.NendoString, std::string("令六") + kSuffix) << e.suffix;
    }
    // With the per-type switch at its default of 1, the type-total flag at index 5 is 1, unlike in
    // the stored row of data key 1.
    EXPECT_EQ(Digits(static_cast<BEPINFO_JOUKEN_A*>(h.GetDataPtr(BK_1602H34))->PRJouken1), "01110101111110000000");
}

TEST(Houjinzei, ReadWithoutASessionFails) {
    Schedule16Env env;
    env.Houjinzei().SetDBPtr(nullptr);  // the data set links its session
    try {
        env.Houjinzei().Read();
        FAIL();
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "CQVDB NULL POINTER");
        // The method that reported the failure is expected as the last entry of the trail.
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "Read()");
    }
}

struct HeadingCase {
    int32_t yearEnd;
    const char* heading;  // before "・四・一以後終了事業年度分"
};

// The cases sit on both sides of the April boundary and of the era change. 2020/03/31 counts as
// 2019 and so is still 平三十一, while 2020/04/30 is 令二. Round tens carry no units digit: 1999/03/31
// counts as 1998, Heisei 10, written 平十.
const HeadingCase kHeadings[] = {
    {20190331, "平三十"},    // January to March: the year before
    {20190430, "平三十一"},
    {20190630, "平三十一"},  // Reiwa 1 is written as Heisei 31
    {20200331, "平三十一"},
    {20200430, "令二"},
    {20240331, "令五"},
    {20181231, "平三十"},
    {19990331, "平十"},
    {20081130, "平二十"},
    {20291231, "令十一"},
    {0, ""},  // no date: no era and no year
};

TEST(Houjinzei, HeadingYearTextInKanjiNumerals) {
    for (const auto& c : kHeadings) {
        // The environment is built with an ordinary year end when the case has none. The next line
        // then puts the date under test, zero included, straight into the profile.
        Schedule16Env env(20000101, c.yearEnd ? c.yearEnd : 20001231);
        env.profile->JigyonendoTo = Wareki(c.yearEnd);
        EXPECT_EQ(env.Houjinzei()._GetNendoString(0), std::string(c.heading) + kSuffix) << c.yearEnd;
        // An empty stored text falls back to the heading computed from the year end, hence the
        // same expectation as mode 0.
        EXPECT_EQ(env.Houjinzei()._GetNendoStringDef(""), std::string(c.heading) + kSuffix) << c.yearEnd;
    }
    // Mode 1 reads the calculation date instead.
    Schedule16Env env;
    // September 2023 gives 令五, whereas the default year end of 2025/03/31 would give 令六, so the
    // result shows which date was read.
    env.Houjinzei().GetJouken()->KeisanSiteibi = Wareki(20230930);
    EXPECT_EQ(env.Houjinzei()._GetNendoString(1), std::string("令五") + kSuffix);
    EXPECT_EQ(env.Houjinzei()._GetNendoStringDef("stored"), "stored");
}

// The first function writes a units digit, the second a tens digit. Year 31 is thus 三十 followed by
// 一. A tens digit of 1 is plain 十 without 一, and a zero adds nothing in either place, so 10 is 十
// and 6 is 六.
TEST(Houjinzei, KanjiDigits) {
    EXPECT_EQ(CQVHoujinzei::_GetKanjiNumberOne("1"), "一");
    EXPECT_EQ(CQVHoujinzei::_GetKanjiNumberOne("9"), "九");
    EXPECT_EQ(CQVHoujinzei::_GetKanjiNumberOne("0"), "");
    EXPECT_EQ(CQVHoujinzei::_GetKanjiNumberOne(""), "");
    EXPECT_EQ(CQVHoujinzei::_GetKanjiNumberOne("x"), "");
    EXPECT_EQ(CQVHoujinzei::_GetKanjiNumber("1"), "十");
    EXPECT_EQ(CQVHoujinzei::_GetKanjiNumber("3"), "三十");
    EXPECT_EQ(CQVHoujinzei::_GetKanjiNumber("0"), "");
}

TEST(Houjinzei, OutputListTexts) {
    EXPECT_EQ(CQVHoujinzei::GetOutputListCode("全資産の明細"), 2);
    EXPECT_EQ(CQVHoujinzei::GetOutputListCode("期中除却資産の明細"), 5);
    // The look-up wants the whole text; a mere beginning of an entry counts as unknown and gives
    // 0.
    EXPECT_EQ(CQVHoujinzei::GetOutputListCode("全資産"), 0);
    EXPECT_EQ(CQVHoujinzei::GetOutputListCode(""), 0);
    EXPECT_EQ(CQVHoujinzei::GetOutputListName(1, 0), "資産種類ごとの合計表");
    EXPECT_EQ(CQVHoujinzei::GetOutputListName(3, 1), "特別償却");
    EXPECT_EQ(CQVHoujinzei::GetOutputListName(6, 0), "");
    EXPECT_EQ(CQVHoujinzei::GetOutputListName(0, 1), "");
    EXPECT_EQ(CQVHoujinzei::GetOutputListName(1, 2), "");
    // Codes 1 to 5 must survive the trip to a name and back. This holds for list 0, the one the
    // code look-up is checked against.
    for (int32_t c = 1; c <= 5; ++c)
        EXPECT_EQ(CQVHoujinzei::GetOutputListCode(CQVHoujinzei::GetOutputListName(c, 0)), c);
}

// The shared switch has to reach each block that keeps its own copy. The blocks are first filled
// with their defaults, then a shared block with the per-type switch off is passed in. No database
// is needed, as the conditions are handed over directly.
TEST(Houjinzei, CalcJyoukenWithABlockReplacesTheSharedBlock) {
    CQVHoujinzei h;
    for (const auto& e : kBeppyouEditions) {
        h.GetBepInfo(e.code)->SetDefault();
        h.GetBepInfoJouken(e.code)->OutputCase = 2;
    }
    HOUJINZEI_JOUKEN jouken;
    jouken.KeisanSiteibi = Wareki(20241231);
    jouken.OutputSisanSyurui = 0;
    jouken.CalcKessannKubun = 2;
    h.CalcJyouken(jouken);
    EXPECT_EQ(h.GetJouken()->KeisanSiteibi.YMD, 20241231);
    EXPECT_EQ(h.GetJouken()->CalcKessannKubun, 2);
    for (const auto& e : kBeppyouEditions) {
        if (e.design == BepDesign::ONE_TABLE) {
            auto& a = *static_cast<BEPINFO_JOUKEN_A*>(h.GetDataPtr(e.code));
            EXPECT_EQ(a.OutputSisanSyurui, 0) << e.suffix;
            EXPECT_EQ(a.PRJouken1[5], 0) << e.suffix;  // no type totals any more
        } else if (e.design == BepDesign::TWO_TABLE) {
            EXPECT_EQ(static_cast<BEPINFO_JOUKEN_D*>(h.GetDataPtr(e.code))->OutputSisanSyurui, 0) << e.suffix;
        }
    }
}

// The code decides how far the reset goes: all forms together with the shared block, one form
// alone, or the shared block alone. An unknown code changes nothing.
TEST(Houjinzei, SetDefaultByCode) {
    Schedule16Env env;
    CQVHoujinzei& h = env.Houjinzei();
    h.SetDefault(BK_16XXALL);
    EXPECT_EQ(h.GetJouken()->KeisanSiteibi.YMD, 20250331);
    EXPECT_EQ(h.GetJouken()->OutputSisanSyurui, 1);
    EXPECT_EQ(h.GetJouken()->CalcKessannKubun, 1);
    EXPECT_EQ(h.GetJouken()->PRShougakuBikouKubun, 1);
    EXPECT_EQ(h.GetBepInfoJouken(BK_1606H37)->NendoString, std::string("令六") + kSuffix);

    // One form: only its block changes.
    h.GetBepInfoJouken(BK_1601H19)->OutputCase = 4;
    // A second form is altered as well, so that resetting the first one can be seen to leave it at
    // 4.
    h.GetBepInfoJouken(BK_1602H19)->OutputCase = 4;
    h.GetJouken()->CalcKessannKubun = 2;
    h.SetDefault(BK_1601H19);
    EXPECT_EQ(h.GetBepInfoJouken(BK_1601H19)->OutputCase, 1);
    EXPECT_EQ(h.GetBepInfoJouken(BK_1601H19)->NendoString, std::string("令六") + kSuffix);
    EXPECT_EQ(h.GetBepInfoJouken(BK_1602H19)->OutputCase, 4);
    EXPECT_EQ(h.GetJouken()->CalcKessannKubun, 2);

    // Resetting the shared block by its own code clears it to zeros; the year end and the switches
    // of 1 come with the code for all forms.
    h.SetDefault(BK_JOUKEN);
    EXPECT_EQ(h.GetJouken()->KeisanSiteibi.YMD, 0);
    EXPECT_EQ(h.GetJouken()->OutputSisanSyurui, 0);
    EXPECT_EQ(h.GetJouken()->PRShougakuBikouKubun, 0);
    h.SetDefault(123);  // any other code: nothing
    EXPECT_EQ(h.GetBepInfoJouken(BK_1602H19)->OutputCase, 4);
}

// Starts from data without a settings row, so the first write has to create it and the second has
// to replace it.
TEST(Houjinzei, WriteStoresWhatReadReads) {
    Schedule16Env env;
    env.Open(2);
    CQVHoujinzei& h = env.Houjinzei();
    h.Read();
    h.GetJouken()->KeisanSiteibi = Wareki(20250115);
    h.GetJouken()->PRShougakuBikouKubun = 0;
    h.GetBepInfoJouken(BK_1602H34)->OutputCase = 5;
    h.GetBepInfoJouken(BK_1608H35)->OutputCase = 3;
    h.GetBepInfoJouken(BK_1604H37)->NendoString = "";  // stored as null, read as the default
    SetNendoString(*h.GetBepInfoJouken(BK_1606H33), "令三・四・一以後終了事業年度分");
    h.Write();
    h.Write();  // replaces, never adds a second row

    Schedule16Env again;
    // The second environment borrows the first one's session and therefore reads the row just
    // written. It is declared later and so destroyed earlier, which keeps the session alive while
    // it is in use. Its own blocks start fresh, so the edited values can come from nowhere but the
    // database.
    again.Houjinzei().SetDBPtr(env.db.get());
    CQVHoujinzei& r = again.Houjinzei();
    r.Read();
    EXPECT_EQ(r.GetJouken()->KeisanSiteibi.YMD, 20250115);
    EXPECT_EQ(r.GetJouken()->PRShougakuBikouKubun, 0);
    EXPECT_EQ(r.GetJouken()->CalcKessannKubun, 1);
    EXPECT_EQ(r.GetBepInfoJouken(BK_1602H34)->OutputCase, 5);
    EXPECT_EQ(r.GetBepInfoJouken(BK_1608H35)->OutputCase, 3);
    // The emptied heading comes back as the computed text, taken from the second environment's own
    // profile, whose year end gives 令六.
    EXPECT_EQ(r.GetBepInfoJouken(BK_1604H37)->NendoString, std::string("令六") + kSuffix);
    EXPECT_EQ(r.GetBepInfoJouken(BK_1606H33)->NendoString, "令三・四・一以後終了事業年度分");

    // Carry-forward: the year end, the headings of mode 1, a final closing.
    h.GetJouken()->CalcKessannKubun = 2;
    // The carry-forward overwrites edited values: the date goes from 2025/01/15 to the year end,
    // closing kind 2 returns to 1, and the stored 令三 heading is replaced by the computed 令六.
    h.CopyData();
    EXPECT_EQ(h.GetJouken()->KeisanSiteibi.YMD, 20250331);
    EXPECT_EQ(h.GetJouken()->CalcKessannKubun, 1);
    EXPECT_EQ(h.GetBepInfoJouken(BK_1606H33)->NendoString, std::string("令六") + kSuffix);
}

}  // namespace
