// Line records and line-data objects: item texts and the zero rule, page
// padding and counts, page breaks, screen pages, line ownership, total keys.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <thread>

#include "../dataset/DatasetTestUtil.h"
#include "Schedule16TestEnv.h"
#include "schedule16/QVOutPutBase.h"
#include "schedule16/QVOutPutForms.h"

namespace {

// The kinds of the lines in order; a break flag shows as "*".
std::string KindsOf(const CQVOutPut& out) {
    std::string s;
    for (const PRLINE* l : out.GetLineArray()) s += std::to_string(l->LineKubun) + (l->ChangePageFlag ? "*" : "");
    return s;
}

// A line-data object whose lines the test lays down: the blank lines go
// to the object (as its own), the others stay the test's (as a data
// source's would).
class CTestOutPut : public CQVOutPut {
    QV_DECLARE_CLASS(CTestOutPut, CQVOutPut)
public:
    // Lines of the given kinds; a negative kind is a kind-1 line with a break flag.
    void Lay(std::initializer_list<int32_t> kinds) {
        for (int32_t k : kinds) {
            auto line = std::make_unique<PRLINE>();
            line->LineKubun = k < 0 ? -k : k;
            line->ChangePageFlag = k < 0 ? 1 : 0;
            if (k == LINE_BLANK) {
                AppendLine(std::move(line));
            } else {
                Lines().push_back(line.get());
                m_owned.push_back(std::move(line));
            }
        }
    }
    // A line that stays the caller's, as a data source's line does.
    void Lend(PRLINE* line) { Lines().push_back(line); }
    std::string Kinds() const { return KindsOf(*this); }

private:
    std::vector<std::unique_ptr<PRLINE>> m_owned;
};

TEST(OutPut, ItemTextsOnScreenAndInTheExport) {
    PRLINE line;
    line.MakeMaps();
    (*line.KeyMap)[10007000] = "キー";
    struct Case {
        PRITEM item;
        const char* gamen;
        const char* exported;
    };
    PRITEM text{ITEM_TEXT, 1, "構築物", 0, 0};
    PRITEM amount{ITEM_DOUBLE, 2, "", 1234567.0, 0};
    PRITEM negZero{ITEM_DOUBLE, 3, "", -0.0, 0};
    PRITEM negative{ITEM_DOUBLE, 4, "", -1500.0, 0};
    PRITEM count{ITEM_INT, 5, "", 0, 38};
    PRITEM mark{ITEM_MARK, 6, "", 0, 0};
    PRITEM key{ITEM_KEY, 10007000, "", 0, 0};
    PRITEM noKey{ITEM_KEY, 10008000, "", 0, 0};
    PRITEM bad{9, 7, "x", 0, 0};
    const Case cases[] = {
        {text, "構築物", "構築物"},
        {amount, "1234567", "1234567"},
        {negZero, "0", "0"},
        {negative, "-1500", "-1500"},
        {count, "38", "38"},
        {mark, "1", ""},
        {key, "キー", "キー"},
        {noKey, "編集元参照データエリアが存在しません。", ""},
        {bad, "無効なデータ区分が設定されています。[ITEM]", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.item.GamenText(line), c.gamen) << c.item.ItemID;
        EXPECT_EQ(c.item.ExportText(line), c.exported) << c.item.ItemID;
    }
}

TEST(OutPut, ZeroRuleOfTheItems) {
    CQVOutPutBaseB60 base;
    PRLINE line;
    base.MakePRItemB160X(&line, 10009000, 0.0, 0);
    base.MakePRItemB160X(&line, 10010000, -0.0, 0);
    base.MakePRItemB160X(&line, 10011000, 0.0, 1);
    base.MakePRItemB160X(&line, 10012000, -0.0, 1);
    base.MakePRItemB160X(&line, 10019000, int32_t{0}, 0);
    base.MakePRItemB160X(&line, 10020000, int32_t{0}, 1);
    base.MakePRItemB160X(&line, 10021000, std::nan(""), 0);
    base.MakePRItemB160X(&line, 10005000, std::string(), 1);
    EXPECT_EQ(line.FindItem(10009000)->ItemKubun, ITEM_TEXT);
    EXPECT_EQ(line.ItemText(10009000), "");
    EXPECT_EQ(line.FindItem(10010000)->ItemKubun, ITEM_TEXT);
    EXPECT_EQ(line.ItemText(10011000), "0");
    EXPECT_EQ(line.ItemText(10012000), "0");
    EXPECT_EQ(line.FindItem(10019000)->ItemKubun, ITEM_TEXT);
    EXPECT_EQ(line.ItemText(10020000), "0");
    EXPECT_EQ(line.FindItem(10021000)->ItemKubun, ITEM_DOUBLE);  // NaN is not zero
    EXPECT_EQ(line.FindItem(10005000)->ItemKubun, ITEM_TEXT);
    EXPECT_EQ(line.FindItem(10099000), nullptr);
    EXPECT_EQ(line.ItemText(10099000), "");

    // An item made again replaces the first.
    base.MakePRItemB160X(&line, 10009000, 5.0, 0);
    EXPECT_EQ(line.ItemText(10009000), "5");
    EXPECT_EQ(line.PRItemMap->size(), 8u);
}

// A line of a form keeps its items in the slots of the form's table; an id
// outside the table still finds its item, and lines of one form stay apart.
TEST(OutPut, ItemsInTheSlotsOfTheFormsTable) {
    const auto slots = std::make_shared<const PRITEMSLOTS>(std::vector<int32_t>{10009000, 10005000, 0, 10009000, 10021000});
    EXPECT_EQ(slots->size(), 3u);  // the repeat and id 0 take no slot
    EXPECT_EQ(slots->SlotOf(10005000), 1);
    EXPECT_EQ(slots->SlotOf(0), -1);
    CQVOutPutBaseB60 base;
    PRLINE line, other;
    line.MakeItemMap(slots);
    other.MakeItemMap(slots);
    EXPECT_EQ(line.KeyMap, nullptr);
    EXPECT_EQ(line.PRItemMap->size(), 0u);
    EXPECT_EQ(line.FindItem(10005000), nullptr);  // a slot without its item
    base.MakePRItemB160X(&line, 10005000, std::string("建物付属設備の名称"), 1);
    base.MakePRItemB160X(&line, 10021000, 12.0, 0);
    base.MakePRItemB160X(&line, 10099000, int32_t{7}, 0);  // outside the table
    base.MakePRItemB160X(&line, 10098000, int32_t{8}, 0);
    base.MakePRItemB160X(&line, 10021000, 13.0, 0);  // replaces the first
    base.MakePRItemB160X(&other, 10009000, 1.0, 0);
    EXPECT_EQ(line.ItemText(10005000), "建物付属設備の名称");
    EXPECT_EQ(line.ItemText(10021000), "13");
    EXPECT_EQ(line.ItemText(10099000), "7");
    EXPECT_EQ(line.ItemText(10098000), "8");
    EXPECT_EQ(line.FindItem(10009000), nullptr);
    EXPECT_EQ(line.FindItem(10097000), nullptr);
    EXPECT_EQ(line.PRItemMap->size(), 4u);
    EXPECT_EQ(other.PRItemMap->size(), 1u);
    EXPECT_EQ(other.ItemText(10009000), "1");
    line.PRItemMap->clear();
    EXPECT_EQ(line.PRItemMap->size(), 0u);
    EXPECT_EQ(line.FindItem(10005000), nullptr);
    EXPECT_EQ(line.FindItem(10099000), nullptr);
    line.PRItemMap->Put(PRITEM{ITEM_MARK, 10099000, "", 0, 0});
    EXPECT_EQ(line.FindItem(10099000)->ItemID, 10099000);
    EXPECT_EQ(line.FindItem(10099000)->ItemKubun, ITEM_MARK);
}

// Empty texts, most of a line's cells, are the form's shared item under the
// slot's id; a value put over one, or an item made in its place, is the
// line's own; a copy of the map keeps both. A table too large for a byte per
// slot keeps every item apart too.
TEST(OutPut, EmptyTextItemsOfALine) {
    for (const int32_t count : {3, 300}) {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < count; ++i) ids.push_back(10001000 + 1000 * i);
        const auto slots = std::make_shared<const PRITEMSLOTS>(ids);
        CQVOutPutBaseB60 base;
        PRLINE line, other;
        line.MakeItemMap(slots);
        other.MakeItemMap(slots);
        for (int32_t i = 0; i < count; ++i) {
            base.MakePRItemB160X(&line, ids[i], 0.0, 0);  // an empty text
            base.MakePRItemB160X(&other, ids[i], static_cast<double>(i), 1);
        }
        const PRITEMREF empty = line.FindItem(ids[1]);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(empty->ItemKubun, ITEM_TEXT);
        EXPECT_EQ(empty->ItemID, ids[1]);
        EXPECT_EQ(empty->Text(), "");
        EXPECT_EQ(line.PRItemMap->size(), static_cast<std::size_t>(count));
        base.MakePRItemB160X(&line, ids[1], 7.0, 0);
        line.PRItemMap->Put(PRITEM{ITEM_MARK, ids[2], "", 0, 0});  // over the empty text
        const PRITEMMAP copy = *line.PRItemMap;
        line.PRItemMap->Put(PRITEM{ITEM_TEXT, ids[1], "", 0, 0});  // over a value: replaces it
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(other.ItemText(ids[i]), std::to_string(i));
            const PRITEMREF kept = copy.find(ids[i]);
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->ItemID, ids[i]);
            EXPECT_EQ(kept->ItemKubun, i == 2 ? ITEM_MARK : i == 1 ? ITEM_DOUBLE : ITEM_TEXT);
        }
        EXPECT_EQ(copy.find(ids[1])->Double(), 7.0);
        EXPECT_EQ(line.ItemText(ids[1]), "");
        EXPECT_EQ(line.FindItem(ids[1])->ItemKubun, ITEM_TEXT);
        EXPECT_EQ(copy.size(), static_cast<std::size_t>(count));
    }
}

// A slot keeps any item put in it, whatever was there: every type, a value
// of another type in its place, an item without its type's value; values
// freed in the middle leave the others readable, and a copy keeps them all
// apart from the line's later changes. Tables of every size of slot mark.
TEST(OutPut, ItemsRewrittenInTheirSlots) {
    struct Expect {
        int32_t kubun;
        std::string text;  // the export text
    };
    auto check = [](const PRITEMMAP& map, int32_t id, const Expect& want, const char* where) {
        const PRITEMREF item = map.find(id);
        ASSERT_TRUE(item) << where << " " << id;
        EXPECT_EQ(item->ItemID, id) << where;
        EXPECT_EQ(item->ItemKubun, want.kubun) << where << " " << id;
        PRLINE line;
        EXPECT_EQ(item->ExportText(line), want.text) << where << " " << id;
    };
    PRITEM oddText{ITEM_TEXT, 0, "x", 0, 0};
    oddText.ItemKubun = ITEM_DOUBLE;  // a text that its type does not read
    for (const int32_t count : {5, 300, 22000}) {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < count; ++i) ids.push_back(10001000 + 1000 * i);
        PRITEMMAP map(std::make_shared<const PRITEMSLOTS>(ids));
        const int32_t a = ids[0], b = ids[1], c = ids[2], d = ids[3];
        map.Put(PRITEM{ITEM_TEXT, a, "長い名称のテキスト", 0, 0});
        map.Put(PRITEM{ITEM_DOUBLE, b, "", -12.5, 0});
        map.Put(PRITEM{ITEM_INT, c, "", 0, 42});
        map.Put(PRITEM{ITEM_KEY, d, "", 0, 0});
        map.Put(PRITEM{ITEM_INT, 10099000, "", 0, 5});  // outside the table
        check(map, a, {ITEM_TEXT, "長い名称のテキスト"}, "made");
        check(map, b, {ITEM_DOUBLE, "-12"}, "made");
        check(map, c, {ITEM_INT, "42"}, "made");
        check(map, d, {ITEM_KEY, ""}, "made");
        const PRITEMMAP before = map;
        // The first value goes: the last moves into its place.
        map.Put(PRITEM{ITEM_MARK, a, "", 0, 0});
        check(map, c, {ITEM_INT, "42"}, "after a value went");
        check(map, b, {ITEM_DOUBLE, "-12"}, "after a value went");
        map.Put(PRITEM{ITEM_TEXT, b, "短", 0, 0});  // an amount becomes a text
        map.Put(PRITEM{ITEM_DOUBLE, d, "", 3.0, 0});  // a key becomes an amount
        PRITEM odd = oddText;
        odd.ItemID = c;
        map.Put(odd);  // kept whole
        map.Put(PRITEM{ITEM_INT, 10099000, "", 0, 6});
        check(map, a, {ITEM_MARK, ""}, "rewritten");
        check(map, b, {ITEM_TEXT, "短"}, "rewritten");
        EXPECT_EQ(map.find(c)->Double(), 0) << "a text under an amount's type reads no amount";
        EXPECT_EQ(map.find(c)->ItemKubun, ITEM_DOUBLE);
        check(map, d, {ITEM_DOUBLE, "3"}, "rewritten");
        check(map, 10099000, {ITEM_INT, "6"}, "rewritten");
        EXPECT_EQ(map.size(), 5u);
        map.Put(PRITEM{ITEM_TEXT, c, "", 0, 0});  // the whole item gives way to an empty text
        check(map, c, {ITEM_TEXT, ""}, "emptied");
        EXPECT_EQ(map.size(), 5u);
        for (const auto& [id, want] : std::vector<std::pair<int32_t, Expect>>{{a, {ITEM_TEXT, "長い名称のテキスト"}},
                                                                              {b, {ITEM_DOUBLE, "-12"}},
                                                                              {c, {ITEM_INT, "42"}},
                                                                              {d, {ITEM_KEY, ""}},
                                                                              {10099000, {ITEM_INT, "5"}}})
            check(before, id, want, "the copy");
        EXPECT_FALSE(before.find(ids[count - 1]));
        map.Compact();
        check(map, b, {ITEM_TEXT, "短"}, "compacted");
        map.Put(PRITEM{ITEM_TEXT, ids[count - 1], "末尾", 0, 0});  // grows again after compacting
        check(map, ids[count - 1], {ITEM_TEXT, "末尾"}, "grown");
        map.clear();
        EXPECT_EQ(map.size(), 0u);
        EXPECT_FALSE(map.find(b));
        EXPECT_EQ(map.find(10099000), nullptr);
    }
}

// Lines of a form keep one copy of a text their slot repeats, also when made
// side by side; a slot whose table is full keeps its own copies, and every
// line reads its own text whatever was shared.
TEST(OutPut, RepeatedTextsOfAFormShareTheirStorage) {
    const auto slots = std::make_shared<const PRITEMSLOTS>(std::vector<int32_t>{10005000, 10008100});
    constexpr int kLines = 400, kThreads = 4;
    std::vector<PRLINE> lines(kLines);
    auto text = [](int i, int32_t id) {
        // A few texts in one slot; in the other more than its table keeps.
        return id == 10005000 ? "器具備品" + std::to_string(i % 3) : "令 1・ 5・" + std::to_string(i);
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = t; i < kLines; i += kThreads) {
                lines[i].MakeItemMap(slots);
                for (const int32_t id : {10005000, 10008100}) lines[i].PRItemMap->Put(PRITEM{ITEM_TEXT, id, text(i, id), 0, 0});
                lines[i].PRItemMap->Put(PRITEM{ITEM_TEXT, 10099000, text(i % 3, 10005000), 0, 0});  // outside the table
            }
        });
    for (std::thread& thread : threads) thread.join();
    std::set<const char*> names, dates, others;
    for (int i = 0; i < kLines; ++i) {
        for (const int32_t id : {10005000, 10008100}) EXPECT_EQ(lines[i].ItemText(id), text(i, id)) << i;
        names.insert(lines[i].FindItem(10005000)->Text().data());
        dates.insert(lines[i].FindItem(10008100)->Text().data());
        others.insert(lines[i].FindItem(10099000)->Text().data());
    }
    EXPECT_LE(names.size(), 3u * kThreads);  // threads taking one place at once may each keep theirs
    EXPECT_EQ(dates.size(), static_cast<std::size_t>(kLines));
    EXPECT_EQ(others.size(), static_cast<std::size_t>(kLines));
    lines.clear();  // the form still keeps what it shared
    PRLINE late;
    late.MakeItemMap(slots);
    late.PRItemMap->Put(PRITEM{ITEM_TEXT, 10005000, text(1, 10005000), 0, 0});
    EXPECT_EQ(late.ItemText(10005000), text(1, 10005000));
}

TEST(OutPut, MakeDataPadsToWholePages) {
    CQVOutPutBaseB60 base;
    CTestOutPut out;
    out.SetOutPutBase(&base);
    EXPECT_EQ(out.GetTotalPage(), 1);
    out.MakeData();  // a source without lines: one page of blank lines
    EXPECT_EQ(out.Kinds(), "44444");
    EXPECT_EQ(out.GetTotalPage(), 1);
    out.MakeData();
    EXPECT_EQ(out.GetLineArray().size(), 5u);
    out.ClearPrintData();
    out.Lay({1, 1, 1, 1, 1});
    EXPECT_EQ(out.GetTotalPage(), 1);
    out.Lay({1});
    EXPECT_EQ(out.GetTotalPage(), 2);
}

TEST(OutPut, PageBreaks) {
    CTestOutPut sift;
    sift.Lay({-1, 1, 1, -1, 1});
    sift.SiftChangePageFlag();
    EXPECT_EQ(sift.Kinds(), "111*11");

    // A leading blank and a blank opening a page are dropped; a break on the
    // fifth line of a page adds nothing, on the second line three blanks.
    CTestOutPut change;
    change.Lay({4, 1, 1, 1, 1, -1, 4, 1, -1, 1});
    change.ChangePage();
    EXPECT_EQ(change.Kinds(), "11111*11*4441");
}

TEST(OutPut, TheObjectFreesOnlyTheLinesItMade) {
    // Lines of the caller's on the stack: freeing one would crash.
    PRLINE lentBlank;
    lentBlank.LineKubun = LINE_BLANK;
    PRLINE lentBad;
    lentBad.LineKubun = LINE_LAST + 1;
    CTestOutPut out;
    out.Lend(&lentBlank);
    out.Lay({1, 1, 1, 1, 1, 4, 1, 4});
    out.ChangePage();  // drops the lent blank and its own blank that opened page 2
    EXPECT_EQ(out.Kinds(), "1111114");

    // An unknown kind stops the clearing: the lines before it go, it and
    // the rest stay.
    out.Lend(&lentBad);
    out.Lay({4, 1});
    EXPECT_EQ(qvtest::MessageOf([&] { out.ClearPrintData(); }), "無効なデータ区分が設定されています。");
    EXPECT_EQ(out.Kinds(), "1441");
    lentBad.LineKubun = LINE_TEXT;
    out.Lend(&lentBlank);
    out.ClearPrintData();
    EXPECT_TRUE(out.GetLineArray().empty());
    EXPECT_EQ(lentBlank.LineKubun, LINE_BLANK);
}

TEST(OutPut, ScreenPages) {
    CTestOutPut out;
    out.AddOutPutItem(10005000, 1, 1, 1, 0, 1);
    out.AddOutPutItem(10009000, 0, 1, 1, 0, 1);  // empty on total lines
    out.AddOutPutItem(10007000, 1, 0, 1, 1, 1);  // from the key map
    out.Lay({1, 1, 1, 1, 1, 1, 2, 1, 4});
    for (std::size_t i = 0; i < out.GetLineArray().size(); ++i) {
        PRLINE* line = out.GetLineArray()[i];
        if (line->LineKubun == LINE_BLANK) continue;
        line->MakeMaps();
        line->PRItemMap->Put(PRITEM{ITEM_TEXT, 10005000, "L" + std::to_string(i), 0, 0});
        line->PRItemMap->Put(PRITEM{ITEM_DOUBLE, 10009000, "", 100.0 * i, 0});
        (*line->KeyMap)[10007000] = "K" + std::to_string(i);
    }
    out.InitGamenData();
    auto& page = out.GetGamenData(2);
    ASSERT_EQ(page.size(), 5u);
    EXPECT_EQ(page[0][10005000], "L5");
    EXPECT_EQ(page[0][10009000], "500");
    EXPECT_EQ(page[0][10007000], "");    // a detail line shows no key text
    EXPECT_EQ(page[1][10009000], "");    // TotalDisp 0 on a total line
    EXPECT_EQ(page[1][10007000], "K6");  // a total line shows it
    EXPECT_EQ(page[3][10005000], "");    // the blank line
    EXPECT_EQ(page[4][10005000], "");    // past the last line
    try {
        out.GetGamenData(3);
        FAIL();
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "範囲外のページが設定されました。");
    }
}

TEST(OutPut, FormObjectsOwnAndFreeTheirLines) {
    qvtest::Schedule16Env env;
    CQVOutPutBaseB60 base;
    base.SetData(&env.data);
    for (const auto& e : kBeppyouEditions) ASSERT_NE(CreateOutPut(e.code), nullptr) << e.suffix;
    EXPECT_EQ(CreateOutPut(BK_JOUKEN), nullptr);

    // The base class builds no lines of its own.
    auto out = std::make_unique<CQVOutPutB60S6XXX>();
    out->SetData(&env.data);
    out->SetOutPutBase(&base);
    try {
        out->MakeData();
        FAIL();
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "MakePrintData() ERROR");
        EXPECT_EQ(e.GetTrailItem(0).strClassName, "CQVOutPutB60S6XXX");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "MakeData()");
    }
    out->ClearPrintData();  // nothing to free
    out->ClearPrintData();
    EXPECT_TRUE(out->GetLineArray().empty());
}

// A form object whose lines the test makes.
class CTestFormOutPut : public CQVOutPutB60S6XXX {
public:
    using CQVOutPutB60S6XXX::Lines;
    void Make(std::initializer_list<int32_t> kinds) {
        for (int32_t k : kinds) {
            auto line = std::make_unique<PRLINE>();
            line->LineKubun = k;
            line->SisanCalcData = std::make_shared<SISANDATA>();
            line->MakeMaps();
            AppendLine(std::move(line));
        }
    }
};

TEST(OutPut, FormObjectsInsertAndClearTheirOwnLines) {
    CTestFormOutPut out;
    out.Make({LINE_IKKATU, 1, 1, LINE_IKKATU, 2});
    out.AddSpacsLineData();  // before the lump-sum line at 3, not the one at 0
    EXPECT_EQ(KindsOf(out), "711472");

    // A line that cannot be cleared stops the clearing there.
    out.Lines().push_back(nullptr);
    out.Make({1});
    EXPECT_EQ(qvtest::MessageOf([&] { out.ClearPrintData(); }), "STRUCT PRLINE NULL POINTER ERROR");
    ASSERT_EQ(out.GetLineArray().size(), 2u);
    EXPECT_EQ(out.GetLineArray()[0], nullptr);
    out.Lines().erase(out.Lines().begin());
    out.ClearPrintData();
    EXPECT_TRUE(out.GetLineArray().empty());
    out.Make({1, 4});  // left to the destructor
}

TEST(OutPut, TotalKeysAndSourceLines) {
    CQVOutPutBaseB60 base;
    PRLINE line;
    base.SetGoukeiKey(&line, 3, "総計");
    ASSERT_NE(line.GoukeiKey, nullptr);
    EXPECT_EQ((*line.GoukeiKey)[0], "");
    EXPECT_EQ((*line.GoukeiKey)[3], "総計");
    EXPECT_EQ(qvtest::MessageOf([&] { base.SetGoukeiKey(&line, 4, "x"); }), "INDEX SIZE OVER");
    EXPECT_EQ(qvtest::MessageOf([&] { base.SetGoukeiKey(nullptr, 0, "x"); }), "STRUCT PRLINE NULL POINTER ERROR");
    EXPECT_EQ(qvtest::MessageOf([&] { base.GetLineDataPtr(0); }), "指定のインデックスが不正です。");
}

}  // namespace

namespace {

TEST(OutPut, TheSourcePreparesItsCalculatorFromTheSettings) {
    qvtest::Schedule16Env env;
    env.Houjinzei().GetJouken()->KeisanSiteibi = qvtest::Wareki(20250228);
    env.Houjinzei().GetJouken()->CalcKessannKubun = 1;
    CQVOutPutBaseB60 base;
    EXPECT_EQ(qvtest::MessageOf([&] { base.PrepareData(); }), "CQVDATA NULL POINTER");
    base.SetData(&env.data);
    base.PrepareData();
    EXPECT_EQ(base.GetSisanCalc()->IsReady(), 1);
    EXPECT_EQ(base.GetSisanCalc()->GetKeisanSiteibi(), 20250228);
    // The small-amount calculator is set to the same year and date.
    SHOUGAKUSISANDATA asset;
    asset.SyutokuNengappi = asset.KyouyouNengappi = qvtest::Wareki(20250301);
    EXPECT_EQ(base.GetShougakuCalc()->GetDataKubunSyutoku(&asset), 3) << "acquired after the calculation date";
    asset.SyutokuNengappi = asset.KyouyouNengappi = qvtest::Wareki(20250201);
    EXPECT_EQ(base.GetShougakuCalc()->GetDataKubunSyutoku(&asset), 2);
}

TEST(OutPut, AssetRecordsAddUpIntoATotalsRecord) {
    qvtest::Schedule16Env env;
    env.Houjinzei().GetJouken()->KeisanSiteibi = qvtest::Wareki(20250228);
    CQVOutPutBaseB60 base;
    base.SetData(&env.data);
    base.PrepareData();
    // Held from before the period, depreciable, with a compression entry and
    // an impairment dated before the calculation date.
    SISANDATA held;
    held.Shoukyakukubun = 1;
    held.SyutokuNengappi = held.KyouyouNengappi = qvtest::Wareki(20200401);
    held.KaiteiSyutokugaku = 1000000;
    held.Kisyuchoubokakaku = 600000;
    held.ToukiShoukyakugaku = 100000;
    held.HyoukasonTouki = 5000;
    held.GensonTNengappi = qvtest::Wareki(20250101);
    held.GensonTSonsitu = 30000;
    held.AssyukuKeiriKubun = 2;
    held.AssyukuKichougaku = 50000;
    // Put into service in the period with an entered opening value, and an
    // impairment dated after the calculation date.
    SISANDATA added;
    added.SyutokuNengappi = added.KyouyouNengappi = qvtest::Wareki(20240701);
    added.KaiteiSyutokugaku = 200000;
    added.KisyuchoubokakakuInputKubun = 1;
    added.Kisyuchoubokakaku = 180000;
    added.ToukiShoukyakugaku = 20000;
    added.GensonTNengappi = qvtest::Wareki(20250310);
    added.GensonTSonsitu = 7000;
    added.AssyukuKeiriKubun = 1;
    added.AssyukuKichougaku = 9000;
    for (const auto& [mode, kisyuboka] : {std::pair{0, 780000.0}, std::pair{1, 600000.0}}) {
        SCOPED_TRACE(mode);
        SISANDATA totals;
        base.SisanGoukeiCalc(&held, &totals, mode);
        base.SisanGoukeiCalc(&added, &totals, mode);
        EXPECT_EQ(totals.KaiteiSyutokugaku, 1200000);
        EXPECT_EQ(totals.Kisyuchoubokakaku, kisyuboka);
        EXPECT_EQ(totals.ToukiShoukyakugaku, 120000);
        EXPECT_EQ(totals.HyoukasonTouki, 5000);
        EXPECT_EQ(totals.GensonTSonsitu, 30000);
        EXPECT_EQ(totals.AssyukuKichougaku, 50000);
        EXPECT_EQ(totals.Shoukyakukubun, 1);
        EXPECT_EQ(totals.AssyukuKeiriKubun, 1);
    }
    SISANDATA plain;
    base.SisanGoukeiCalc(&added, &plain, 0);
    EXPECT_EQ(plain.Shoukyakukubun, 0);
    EXPECT_EQ(plain.AssyukuKeiriKubun, 0);
    EXPECT_EQ(qvtest::MessageOf([&] { base.SisanGoukeiCalc(nullptr, &plain, 0); }), "SISANDATA POINTER NULL");
}

TEST(OutPut, EraDateDisplayText) {
    WAREKIDATA noYear = qvtest::Wareki(20250401);
    noYear.EraYear = 0;
    WAREKIDATA noEra = qvtest::Wareki(20250401);
    noEra.Era = 0;
    WAREKIDATA noDay = qvtest::Wareki(20191231);
    noDay.Day = 0;
    const std::pair<WAREKIDATA, std::string> cases[] = {
        {qvtest::Wareki(20250401), "令 7. 4. 1"},
        {qvtest::Wareki(20191231), "令 1.12.31"},
        {qvtest::Wareki(19890107), "昭64. 1. 7"},
        {noDay, "令 1.12   "},
        {noYear, "   . 4. 1"},
        {noEra, "   7. 4. 1"},
        {WAREKIDATA{}, std::string(9, ' ')},
    };
    for (const auto& [date, text] : cases) EXPECT_EQ(CQVOutPutBase::FormatWareki(date), text) << date.YMD;
}

}  // namespace
