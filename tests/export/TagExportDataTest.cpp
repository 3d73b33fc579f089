// The export data source: its line-data objects, row counts, lump-sum ranges,
// row kinds and the text of the elements.
#include <gtest/gtest.h>

#include "export/mapping/TagExportTable.h"
#include "foundation/QVRegist.h"
#include "schedule16/QVOutPutForms.h"
#include "tests/export/ExportTestEnv.h"
#include "tests/support/VersionNoteFile.h"

namespace {

using namespace qvtest;

// The print item a record reads for a row kind.
int32_t CodeOf(const CQVTagExportData& source, int group, const std::string& name, int kind = 0) {
    // EXPECT_NE reports a missing record but lets the function go on, so the return below still
    // has to guard against null.
    const TAGTABLEDATA* record = source.GetTable().Lookup(group, name);
    EXPECT_NE(record, nullptr) << name;
    // The leading "0" lets an empty code parse as 0, where std::stoi would throw on an empty
    // string. A filled code keeps its value, since std::stoi reads base 10 and ignores leading
    // zeros.
    return record ? std::stoi("0" + record->strCode[static_cast<std::size_t>(kind)]) : 0;
}

// Runs an action that is expected to raise and hands back the exception's message for comparison.
// Only CQVException is caught; another exception type passes through and fails the test. The trail
// lists the operations the error went through, innermost first.
std::string MessageOf(const std::function<void()>& action, std::vector<std::string>* trail = nullptr) {
    try {
        action();
    } catch (const CQVException& e) {
        // Entries are appended and the vector is not cleared, so a caller that checks the trail's
        // size or whole content needs a fresh vector for each call.
        if (trail)
            for (int i = 0; i < e.GetTrailCount(); ++i) trail->push_back(e.GetTrailItem(i).strMethod);
        return e.GetMessage();
    }
    // Returned as a text, so that an action that raises nothing fails the caller's message
    // comparison with a readable difference.
    return "(nothing raised)";
}

// A data source wired to hand-made lines. The source gets a pointer into `data`, and the factory
// captures the address of `forms`, so both are declared before it and outlive it on destruction.
// Copying a Source would leave the copy tied to the first one's members. Fills are run by
// ResetData, so a test sets them before that call.
struct Source {
    MemoryData data;
    FakeForms forms;
    CQVTagExportData source;
    explicit Source(int32_t from = 20230401, int32_t to = 20240331) : data(from, to) {
        source.SetData(&data.data);
        source.SetOutPutFactory(forms.Factory());
    }
};

TEST(TagExportData, MakesOneRegisteredObjectPerEditionAndRebuildsThemWhole) {
    Source s;
    // Before the first ResetData there are no line-data objects, and the lookup answers null
    // instead of making one.
    EXPECT_EQ(s.source.GetOutPut(BK_1601H19), nullptr);
    EXPECT_EQ(*s.source.GetJoukenPtr(), TAGJOUKEN{});
    EXPECT_EQ(s.source.GetFunctionID(), 0);
    s.source.DeleteData();  // nothing to delete

    s.source.ResetData();
    s.source.ResetData();
    // Two rebuilds of 22 editions each: the second ResetData makes every object anew and reuses
    // none.
    EXPECT_EQ(s.forms.made, 44);
    // The item selection of each slot: its count, and the deferred forms'
    // second print block.
    const int expected[kBeppyouCount] = {45, 48, 21, 12, 45, 48, 21, 12, 12, 54, 61,
                                         37, 21, 12, 12, 31, 54, 61, 26, 12, 33, 31};
    // The expected counts stand in the order of kBeppyouEditions, so a change to that table's
    // order must be made in both places.
    for (int i = 0; i < kBeppyouCount; ++i) {
        const CQVOutPutB60S6XXX* object = s.source.GetOutPut(kBeppyouEditions[i].code);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetOutPutItemMap().size(), static_cast<std::size_t>(expected[i])) << kBeppyouEditions[i].code;
    }
    // The block number decides in which of the deferred form's two print blocks an item stands;
    // the two items below lie in different blocks of the same map.
    const auto& deferred = s.source.GetOutPut(BK_1606H19)->GetOutPutItemMap();
    EXPECT_EQ(deferred.at(10020500).BlockNo, 2);
    EXPECT_EQ(deferred.at(10019000).BlockNo, 1);
    EXPECT_EQ(deferred.at(10011000).TotalDisp, 0);
    EXPECT_EQ(s.source.GetOutPut(BK_1601H34)->GetOutPutItemMap().at(10061000).TotalDisp, 0);
    EXPECT_EQ(s.source.GetOutPut(BK_1601H34)->GetOutPutItemMap().at(10062000).TotalDisp, 1);
}

// A list counts in full, trailing blanks included, as soon as one line has content; a list of
// blanks only counts as 0. One detail line and nine blanks give 10, ten blanks give 0.
TEST(TagExportData, RowCountIsTheWholeListWhenAnyLineHasContent) {
    Source s;
    s.forms.Set(BK_1601H34, [] {
        LineList l;
        l.push_back(Line(LINE_MEISAI));
        for (int i = 0; i < 9; ++i) l.push_back(Blank());
        return l;
    });
    s.forms.Set(BK_1602H34, [] {
        LineList l;
        for (int i = 0; i < 10; ++i) l.push_back(Blank());
        return l;
    });
    // This form feeds two groups, 21 and 22, from one list. The first line is blank by its own
    // kind and has content only through Kubun2, yet both groups must answer 2, so that the two
    // sections keep the same number of rows.
    s.forms.Set(BK_1606H33, [] {
        LineList l;
        l.push_back(Blank());
        l.back()->Kubun2 = LINE_MEISAI;  // only the one-time write-off side has a row
        l.push_back(Blank());
        l.back()->Kubun2 = LINE_BLANK;
        return l;
    });
    s.source.ResetData();
    EXPECT_EQ(s.source.GetDataSize(23), 10);
    EXPECT_EQ(s.source.GetDataSize(24), 0);
    // No fill was set for this group's form, so the factory gave it an empty line list.
    EXPECT_EQ(s.source.GetDataSize(25), 0);
    EXPECT_EQ(s.source.GetDataSize(21), 2);
    EXPECT_EQ(s.source.GetDataSize(22), 2);
    EXPECT_EQ(s.source.GetDataSize(31), 0);
    // A group number below the table gives 0 rather than an error or a read out of bounds.
    EXPECT_EQ(s.source.GetDataSize(-1), 0);
}

// Lump-sum lines by letter: D a row of an earlier year, C a current-period
// row, X a row of this year whose opening value was entered, B blank.
LineList LumpSumLines(const std::string& spec) {
    LineList lines;
    for (char c : spec) {
        if (c == 'B') {
            lines.push_back(Blank());
            continue;
        }
        auto line = Line(LINE_MEISAI);
        line->MakeExtra().IkkatuCalcData = std::make_unique<IKKATUGOUKEIDATA>();
        // With the default business year of 20230401 to 20240331, a D row ends on the day before
        // the year begins, and the C and X rows end on its last day.
        line->MakeExtra().IkkatuCalcData->NendoTo = Wareki(c == 'D' ? 20230331 : 20240331);
        // This flag is all that separates X from C. Both carry the current year's end date, but an
        // X row is counted with the earlier years.
        line->MakeExtra().IkkatuCalcData->KisyuchoubokakakuInputKubun = c == 'X' ? 1 : 0;
        lines.push_back(std::move(line));
    }
    return lines;
}

// Start and end bound the last five rows at most before the current-period rows. In the second
// case the eight D rows are 0 to 7, so the end is 7 and the start 7 - 5 + 1 = 3, with the C row at
// 11. Without earlier rows the end is -1 and the start 0, which makes an empty range. Of two C
// rows the index names the first, 4 in "DDDBCC". With three it is 0, the same as with none, so the
// count has to be read before the index.
TEST(TagExportData, LumpSumRangesFindTheLastFiveRowsAndTheCurrentPeriodRow) {
    struct Case {
        std::string lines;
        int touki, start, end, index;
    };
    const Case cases[] = {
        {"", 0, 0, 0, 0},
        {"DDDDDDDDBBBC", 1, 3, 7, 11},
        {"DDDBBC", 1, 0, 2, 5},
        {"BBBBBC", 1, 0, -1, 5},
        {"DDBBBB", 0, 0, 1, 0},
        {"DDDBCC", 2, 0, 2, 4},
        {"DDDCCC", 3, 0, 2, 0},
        {"DDX", 0, 0, 2, 0},
    };
    for (const Case& c : cases) {
        Source s;
        // The fill captures the loop's case by reference, which holds because ResetData runs it
        // within the same pass.
        s.forms.Set(BK_1608H35, [&] { return LumpSumLines(c.lines); });
        s.source.ResetData();
        EXPECT_EQ(s.source.GetToukiData(BK_1608H35), c.touki) << c.lines;
        EXPECT_EQ(s.source.GetStartIndex(BK_1608H35), c.start) << c.lines;
        EXPECT_EQ(s.source.GetEndIndex(BK_1608H35), c.end) << c.lines;
        EXPECT_EQ(s.source.GetToukiIndex(BK_1608H35), c.index) << c.lines;
    }
    Source s;
    s.source.ResetData();
    std::vector<std::string> trail;
    // Ranges exist for lump-sum forms only. Asking for one on another form raises an error that
    // carries the form code, instead of returning a 0 that could pass for a real row.
    EXPECT_EQ(MessageOf([&] { s.source.GetEndIndex(BK_1601H34); }, &trail), "BEPPYOU_KUBUN ERROR [160134]");
    EXPECT_EQ(trail.back(), "GetEndIndex1601H34()");
}

// LineList by letter for the row-kind rules: M detail, T total, P per-method
// total, B blank, 3 a kind no form makes.
LineList KindLines(const std::string& spec) {
    LineList lines;
    for (char c : spec) {
        // Any letter other than B, M and 3 becomes a total line, so T and P make the same kind and
        // differ only in the flag set below.
        auto line = c == 'B' ? Blank() : Line(c == 'M' ? LINE_MEISAI : c == '3' ? LINE_TEXT : LINE_GOUKEI);
        line->GoukeiFlag = c == 'P';
        lines.push_back(std::move(line));
    }
    return lines;
}

// Kinds depend on the line, its position and the form's output case. "MPTBT" under case 2 gives 0,
// 4, 2, 5, 3: the last total is the closing one, 3, while the same T earlier is 2. Under case 1 an
// earlier total is 1 and a detail line is a data error. In "MTP" the closing place wins over the
// per-method flag. The text is the kind plus one, except that a blank line shares the detail's
// "1".
TEST(TagExportData, RowKindsOfTheSingleSectionRules) {
    struct Case {
        int32_t code;
        int group;
        int outputCase;
        std::string lines;
        std::string kinds;  // per line; E the data error
        std::string texts;  // ZOKUSEI per line
    };
    const Case cases[] = {
        {BK_1601H34, 23, 2, "MPTBT", "04253", "15314"},
        {BK_1601H34, 23, 0, "MTP", "023", "134"},
        {BK_1601H34, 23, 2, "MTB", "025", "131"},  // a blank last line is blank
        {BK_1601H34, 23, 1, "TPBT", "1453", "2514"},
        {BK_1601H34, 23, 1, "MT", "E3", "E4"},
        {BK_1601H34, 23, 2, "M3T", "0E3", "1E4"},
        {BK_1602H18, 7, 2, "MPBT", "0243", "1314"},  // rule B: no per-method totals
        {BK_1602H18, 7, 1, "TBT", "143", "214"},
        {BK_1608H35, 26, 2, "MTB", "001", "   "},
    };
    for (const Case& c : cases) {
        Source s;
        s.forms.Set(c.code, [&] { return KindLines(c.lines); });
        s.data.SetOutputCase(c.code, c.outputCase);
        s.source.ResetData();
        for (int row = 0; row < static_cast<int>(c.lines.size()); ++row) {
            const std::string where = std::to_string(c.code) + " " + c.lines + " row " + std::to_string(row);
            // The error is asked for through GetHJZokusei, so the trail must hold two steps: the
            // kind rule that raised it and the text operation that called it. The E in the
            // expected texts is a placeholder and is not compared.
            if (c.kinds[row] == 'E') {
                std::vector<std::string> trail;
                EXPECT_EQ(MessageOf([&] { s.source.GetHJZokusei(c.group, row); }, &trail), "DATA ERROR ") << where;
                ASSERT_EQ(trail.size(), 2u);
                EXPECT_TRUE(trail[0].starts_with("_Get16") && trail[0].find("QVZokusei") != std::string::npos);
                EXPECT_TRUE(trail[1].find("HJZokusei") != std::string::npos);
                continue;
            }
            EXPECT_EQ(s.source.GetQVZokusei(c.group, row), c.kinds[row] - '0') << where;
            const std::string text = c.texts[row] == ' ' ? "" : std::string(1, c.texts[row]);
            EXPECT_EQ(s.source.GetHJZokusei(c.group, row), text) << where;
        }
    }
}

// Each line is judged twice, by its kind for group 21 and by Kubun2 for group 22. In the first
// case the row {2, 2, 1} is 3 in the first section and 2 in the second, while the last row {2, 4,
// 0} is 2 and 3. In the third case a detail kind under output case 1 raises an error only in the
// section that has it; the other section of the same line still answers.
TEST(TagExportData, RowKindsOfTheTwoSectionRule) {
    // kind, second-section kind, fill flag per line.
    struct L {
        int32_t kind, kind2, fill;
    };
    struct Case {
        int outputCase;
        std::vector<L> lines;
        std::string first, second;  // kinds per line in each section; E the data error
    };
    const Case cases[] = {
        {2, {{1, 1, 0}, {2, 2, 1}, {4, 3, 0}, {2, 4, 0}}, "0332", "0233"},
        {1, {{2, 2, 0}, {2, 4, 1}, {2, 2, 1}}, "113", "132"},
        {1, {{1, 2, 0}, {2, 1, 0}}, "E2", "1E"},
    };
    for (const Case& c : cases) {
        Source s;
        s.forms.Set(BK_1606H33, [&] {
            LineList lines;
            for (const L& l : c.lines) {
                auto line = l.kind == LINE_BLANK ? Blank() : Line(l.kind);
                line->Kubun2 = l.kind2;
                line->Kubun1Blank = l.fill;
                lines.push_back(std::move(line));
            }
            return lines;
        });
        s.data.SetOutputCase(BK_1606H33, c.outputCase);
        s.source.ResetData();
        for (int row = 0; row < static_cast<int>(c.lines.size()); ++row) {
            for (int section = 0; section < 2; ++section) {
                const char want = (section == 0 ? c.first : c.second)[static_cast<std::size_t>(row)];
                const int group = section == 0 ? 21 : 22;
                if (want == 'E') {
                    EXPECT_EQ(MessageOf([&] { s.source.GetQVZokusei(group, row); }), "DATA ERROR ");
                } else {
                    EXPECT_EQ(s.source.GetQVZokusei(group, row), want - '0') << "case " << c.outputCase << " row " << row;
                    // Only a middle or closing total, kind 2, is written as "2"; kinds 0, 1 and 3
                    // all share "1".
                    EXPECT_EQ(s.source.GetHJZokusei(group, row), want == '2' ? "2" : "1");
                }
            }
        }
    }
}

TEST(TagExportData, ItemTextsFollowTheItemTypes) {
    PRLINE line;
    line.MakeMaps();
    (*line.KeyMap)[10009000] = "キー";
    EXPECT_EQ(CQVTagExportData::PutData(line, Text(1, "株式会社")), "株式会社");
    // Amounts are written as whole numbers without thousands separators.
    EXPECT_EQ(CQVTagExportData::PutData(line, Dbl(1, 1234567.0)), "1234567");
    // A small negative amount rounds to a plain "0"; printing it with a "%.0f" format alone would
    // leave "-0".
    EXPECT_EQ(CQVTagExportData::PutData(line, Dbl(1, -0.4)), "0");
    EXPECT_EQ(CQVTagExportData::PutData(line, Int(1, -25)), "-25");
    EXPECT_EQ(CQVTagExportData::PutData(line, PRITEM{ITEM_MARK, 1, "", 0, 0}), "");
    // A key item carries no text of its own: its text is looked up in the line's KeyMap under the
    // item's id. An id that is not in the map gives an empty text, as the next check shows.
    EXPECT_EQ(CQVTagExportData::PutData(line, PRITEM{ITEM_KEY, 10009000, "", 0, 0}), "キー");
    EXPECT_EQ(CQVTagExportData::PutData(line, PRITEM{ITEM_KEY, 10010000, "", 0, 0}), "");
    // An unknown item type exports empty even though the item holds a text.
    EXPECT_EQ(CQVTagExportData::PutData(line, PRITEM{9, 1, "x", 0, 0}), "");

    // Part 1 is the number before the slash, with its padding blank removed, and part 0 the number
    // after it.
    EXPECT_EQ(CQVTagExportData::GetTukisuuPart("( 6/12)", 1), "6");
    EXPECT_EQ(CQVTagExportData::GetTukisuuPart("( 6/12)", 0), "12");
    EXPECT_EQ(CQVTagExportData::GetTukisuuPart("(  /12)", 1), "");
    EXPECT_EQ(CQVTagExportData::GetTukisuuPart("", 1), "");
    // One blank too many shifts the layout, and the result is then empty rather than a number
    // taken from the wrong place.
    EXPECT_EQ(CQVTagExportData::GetTukisuuPart("( 6/ 12)", 1), "");
}

TEST(TagExportData, DatePartsOfDetailLines) {
    SISANDATA asset;
    asset.SyutokuNengappi = Wareki(20230415);   // 令和5年4月15日
    asset.KyouyouNengappi = Wareki(20230501);
    asset.KeikaLeaseFrom = {0, 4, 0, 0, 0};     // an era without a year
    asset.KeikaLeaseTo = Wareki(20080331);
    auto detail = Asset(asset);
    // The part numbers run through four dates: 0 to 3 the acquisition date, 4 to 6 the date of
    // first use without its day, 7 to 10 the lease start and 11 to 14 the lease end. Date fields
    // that are 0 give an empty text, and so does part 15, which lies past the last date.
    const std::pair<int, std::string> parts[] = {
        {0, "令和"}, {1, "5"}, {2, "4"}, {3, "15"}, {4, "令和"}, {5, "5"}, {6, "5"},
        {7, "平成"}, {8, ""}, {9, ""}, {10, ""}, {11, "平成"}, {12, "20"}, {13, "3"}, {14, "31"}, {15, ""},
    };
    for (const auto& [part, text] : parts) EXPECT_EQ(CQVTagExportData::GetYMDData(*detail, part), text) << part;
    // The acquisition date drops its era name when the era year is 0, unlike the lease start
    // above, whose part 7 still shows the era.
    asset.SyutokuNengappi.EraYear = 0;
    EXPECT_EQ(CQVTagExportData::GetYMDData(*Asset(asset), 0), "") << "no era name without an era year";
    auto total = Line(LINE_GOUKEI);
    // The record is the same kind a detail line carries, so the empty result comes from the line's
    // kind and not from missing data.
    total->SisanCalcData = std::make_shared<SISANDATA>(asset);
    EXPECT_EQ(CQVTagExportData::GetYMDData(*total, 4), "") << "only detail lines";
}

TEST(TagExportData, ElementsTakeTheItemOfTheRowKindOrTheirWorkedOutValue) {
    Source s;
    CQVTagExportData& src = s.source;
    SISANDATA asset;
    asset.SyutokuNengappi = Wareki(20230415);
    asset.KeikasotiKubun = 1;
    asset.Keikasoti = 1;
    asset.ShoukyakuTukisuu = 6;
    const int g = 24;  // 16(2) from 2022
    // The fill captures `asset` by reference and copies it on each rebuild. That is why the change
    // of Keikasoti further down reaches the export only after another ResetData.
    s.forms.Set(BK_1602H34, [&] {
        LineList l;
        // The item ids come from the mapping table itself, so each item lands where the source
        // will look for it. The empty text for 0410 still matters: the item's presence lets the
        // date be worked out, while 0510 has no item and stays empty. The 99 for 0540 must give
        // way to the record's 6 months.
        l.push_back(Asset(asset, {Text(CodeOf(src, g, "TEIRITU_MEISAI_19_0200"), "機械"),
                                  Text(CodeOf(src, g, "TEIRITU_MEISAI_19_0410"), ""),
                                  Int(CodeOf(src, g, "TEIRITU_MEISAI_19_0540"), 99),
                                  Text(CodeOf(src, g, "TEIRITU_MEISAI_19_2510"), "(1,234)"),
                                  Text(CodeOf(src, g, "TEIRITU_MEISAI_19_2610"), "(1,234)")}));
        // This item is placed under the code of kind 2, but the line is the last one and so is
        // read as kind 3; its text must not appear.
        l.push_back(Line(LINE_GOUKEI, {Text(CodeOf(src, g, "TEIRITU_MEISAI_19_0200", 2), "合計")}));
        return l;
    });
    s.data.SetOutputCase(BK_1602H34, 2);
    src.ResetData();
    const std::pair<std::string, std::string> detail[] = {
        {"TEIRITU_MEISAI_19_ZOKUSEI", "1"}, {"TEIRITU_MEISAI_19_0200", "機械"},
        {"TEIRITU_MEISAI_19_0410", "令和"},  // worked out once the item is there
        {"TEIRITU_MEISAI_19_0420", "5"},
        {"TEIRITU_MEISAI_19_0510", ""},      // no item on the line: empty, not worked out
        {"TEIRITU_MEISAI_19_0450", "1"},     {"TEIRITU_MEISAI_19_0540", "6"},
        {"TEIRITU_MEISAI_19_2510", "1,234"}, {"TEIRITU_MEISAI_19_2610", "1234"},
        {"NO_SUCH_ELEMENT", ""},
    };
    // Both amount items hold "(1,234)", yet 2510 loses only its brackets while 2610 loses the
    // comma as well. A name that is not in the table gives an empty text and no error.
    for (const auto& [name, text] : detail) EXPECT_EQ(src.GetItemData(g, name, 0), text) << name;
    // The closing total reads c3, which names no item; its ZOKUSEI is "4".
    EXPECT_EQ(src.GetItemData(g, "TEIRITU_MEISAI_19_ZOKUSEI", 1), "4");
    EXPECT_EQ(src.GetItemData(g, "TEIRITU_MEISAI_19_0200", 1), "");
    EXPECT_EQ(src.GetItemData(g, "TEIRITU_MEISAI_19_0450", 1), "") << "no asset record";
    EXPECT_EQ(src.GetItemData(31, "TEIRITU_MEISAI_19_0200", 0), "");
    EXPECT_EQ(src.GetItemData(-1, "TEIRITU_MEISAI_19_0200", 0), "");

    asset.Keikasoti = 0;
    src.ResetData();
    EXPECT_EQ(src.GetItemData(g, "TEIRITU_MEISAI_19_0450", 0), "0");

    // A data error on the way out names every operation it passed.
    s.data.SetOutputCase(BK_1602H34, 1);
    std::vector<std::string> trail;
    EXPECT_EQ(MessageOf([&] { src.GetItemData(g, "TEIRITU_MEISAI_19_ZOKUSEI", 0); }, &trail), "DATA ERROR ");
    EXPECT_EQ(trail, (std::vector<std::string>{"_Get1602QVZokuseiH34()", "_Get1602HJZokuseiH34()",
                                               "_Bep1602ItemDataH34()", "GetItemData()"}));
}

// The families differ in where the date comes from and in how they treat a zero era year: the
// lease form leaves the year empty, the small-asset form writes "0".
TEST(TagExportData, WorkedOutDatesOfTheOtherFamilies) {
    Source s;
    CQVTagExportData& src = s.source;
    SISANDATA lease;
    lease.KeikaLeaseFrom = {0, 4, 0, 4, 1};  // era, no year
    s.forms.Set(BK_1604H37, [&] {
        LineList l;
        // The "x" must not show up in the export; the era name from the asset record replaces it.
        l.push_back(Asset(lease, {Text(CodeOf(src, 28, "LEASE_MEISAI_1110"), "x")}));
        return l;
    });
    SISANDATA deferred;
    deferred.SyutokuNengappi = Wareki(20190501);
    s.forms.Set(BK_1606H33, [&] {
        LineList l;
        // This line has no print items at all, and its date elements are still worked out from the
        // asset record, unlike element 0510 of 16(2) in the test before.
        l.push_back(Asset(deferred));
        l.back()->Kubun2 = LINE_BLANK;
        return l;
    });
    SHOUGAKUSISANDATA small;
    small.KyouyouNengappi = {0, 5, 0, 7, 1};
    s.forms.Set(BK_1607H19, [&] {
        LineList l;
        l.push_back(Line(LINE_MEISAI));
        // Small assets keep their record in the line's extra data and not in SisanCalcData, so the
        // date has to be found there.
        l.back()->MakeExtra().ShougakuCalcData = std::make_shared<SHOUGAKUSISANDATA>(small);
        return l;
    });
    s.forms.Set(BK_1608H35, [] { return LumpSumLines("DB"); });
    s.data.SetOutputCase(BK_1604H37, 2);
    // The rows are detail lines, which the deferred form's kind rule accepts under output case 2
    // and rejects with a data error under case 1.
    s.data.SetOutputCase(BK_1606H33, 2);
    src.ResetData();
    struct Case {
        int group;
        std::string name, text;
    };
    const Case cases[] = {
        {28, "LEASE_MEISAI_1110", "平成"},  // the era shows without its year
        {28, "LEASE_MEISAI_1120", ""},
        {28, "LEASE_MEISAI_1130", "4"},
        {21, "KINTOUSHOUKYAKU_MEISAI_ZOKUSEI", "1"},
        {21, "KINTOUSHOUKYAKU_MEISAI_0210", "令和"},
        {21, "KINTOUSHOUKYAKU_MEISAI_0220", "1"},
        {21, "KINTOUSHOUKYAKU_MEISAI_0230", "5"},
        {22, "ICHIJISHOUKYAKU_MEISAI_ZOKUSEI", "1"},
        {18, "SHOUGAKU_MEISAI_0410", "令和"},
        {18, "SHOUGAKU_MEISAI_0420", "0"},  // written even when 0
        {18, "SHOUGAKU_MEISAI_0430", "7"},
        {26, "IKKATU_MEISAI_0105", ""},     // no start date on the row
        {26, "IKKATU_MEISAI_0110", ""},
        {26, "IKKATU_MEISAI_0135", "令和"},
        {26, "IKKATU_MEISAI_0140", "5"},
        {26, "IKKATU_MEISAI_0150", "3"},
        {26, "IKKATU_MEISAI_0160", "31"},
    };
    for (const Case& c : cases) EXPECT_EQ(src.GetItemData(c.group, c.name, 0), c.text) << c.name;
    EXPECT_EQ(src.GetItemData(26, "IKKATU_MEISAI_0140", 1), "") << "a blank line";
}

// A final closing gives the full 12 months. An interim closing counts from the later of the year's
// start and the founding date to the interim date when the interim kind is 1: April to September
// is 6 months, July to September 3.
TEST(TagExportData, PeriodMonthsFollowTheClosingAndTheInterimKind) {
    struct Case {
        int32_t closing, interimKind, founded, interim, months;
    };
    const Case cases[] = {
        {1, 1, 19980401, 20230930, 12},  // final closing
        {2, 2, 19980401, 20230930, 12},  // interim closing, yearly amount prorated
        {2, 1, 19980401, 20230930, 6},   // interim closing to the interim date
        {2, 1, 20230701, 20230930, 3},   // established within the interim period
        {2, 1, 19980401, 0, 0},          // no interim date
    };
    for (const Case& c : cases) {
        MemoryData data;
        data.profile->SeturituYMD = Wareki(c.founded);
        data.profile->CyuukannYMD = Wareki(c.interim);
        data.profile->CyukanCalcKubun = c.interimKind;
        // SetYear passes the founding and interim dates on to the date calculator, so it has to
        // run again after the profile's dates are changed.
        data.SetYear(20230401, 20240331);
        data.Houjinzei().GetJouken()->CalcKessannKubun = c.closing;
        // No factory and no ResetData are needed here, since the months come from the profile and
        // settings and not from form lines.
        CQVTagExportData source;
        source.SetData(&data.data);
        EXPECT_EQ(source.GetShougakuValue(), c.months) << c.closing << " " << c.interimKind << " " << c.founded;
    }
}

TEST(TagExportData, HeaderValues) {
    MemoryData data(20260401, 20270331);
    CQVTagExportData source;
    // The two preconditions are checked in a fixed order: the data set first, then the function
    // ID, which is 0 until it is set.
    EXPECT_EQ(MessageOf([&] { source.GetBaseData(); }), "CQVDATA NULL POINTER ERROR");
    source.SetData(&data.data);
    std::vector<std::string> trail;
    EXPECT_EQ(MessageOf([&] { source.GetBaseData(); }, &trail), "FUNCTION ID ERROR");
    EXPECT_EQ(trail, std::vector<std::string>{"GetBaseData()"});

    source.SetFunctionID(2);
    TAGBASEDATA base = source.GetBaseData();
    EXPECT_EQ(base.strData[0], "TLXX");
    EXPECT_EQ(base.strData[1], "1");
    EXPECT_EQ(base.strData[2], "2");
    EXPECT_EQ(base.strData[3], QV_PROJECT_VERSION) << "the version note of this test program";
    EXPECT_EQ(base.strData[4], "") << "no program title";
    EXPECT_EQ(base.strData[5], "") << "no installation folders: /QV72 alone";
    EXPECT_EQ(base.strData[6], "株式会社見本");
    EXPECT_EQ(base.strData[7], "20260401");
    EXPECT_EQ(base.strData[8], "20270331");

    // The first call has already returned an empty title. Setting the value now and asking the
    // same source again shows that the settings are read on each call and not kept.
    CQVRegist regist("DORVI", "Qv72", 1);
    regist.SetValue("", "ProgramTitle", "ProgramTitle");
    base = source.GetBaseData();
    EXPECT_EQ(base.strData[4], "ProgramTitle");
    // A repeated call gives an equal result, so building the header leaves nothing behind that
    // would change the next one.
    EXPECT_EQ(source.GetBaseData(), base);
}

TEST(TagExportData, SourceProductVersionFromTheInstallationFolders) {
    TempDir install("install");
    const std::string root = install.path().string();
    WriteVersionNoteFile(install.path() / "product" / "QV72", VersionNote("041104b0", "7.20.1"));
    WriteVersionNoteFile(install.path() / "english" / "QV72", VersionNote("040904b0", "7.20.1"));
    struct Case {
        std::string current, program, version;
    };
    const Case cases[] = {
        {root + "/", "product", "7.20.1"},
        {root + "/prod", "uct", "7.20.1"},  // the two texts run together as they stand
        {root, "product", ""},              // no separator comes between them
        {root + "/", "english", ""},        // only an English string block
        {root + "/", "missing", ""},
    };
    MemoryData data;
    CQVTagExportData source;
    source.SetData(&data.data);
    source.SetFunctionID(1);
    CQVRegist regist("DORVI", "Qv72", 1);
    for (const Case& c : cases) {
        // SetValue takes the value second and its name last. Each pass overwrites both settings,
        // so no case depends on the one before it.
        regist.SetValue("", c.current, "CurrentFolder");
        regist.SetValue("", c.program, "ProgramFolder");
        EXPECT_EQ(source.GetBaseData().strData[5], c.version) << c.current << " + " << c.program;
    }
    // Called directly, the function takes the full path of the file; only GetBaseData puts the
    // path together from the settings.
    EXPECT_EQ(CQVTagExportData::GetProductVersion((install.path() / "product" / "QV72").string()), "7.20.1");
    // The file version has one more part than the project version. The two literals are joined at
    // compile time, which requires QV_PROJECT_VERSION to be a string literal.
    EXPECT_EQ(CQVTagExportData::GetFileVersion(), QV_PROJECT_VERSION ".0") << "this test program's own";
}

}  // namespace
