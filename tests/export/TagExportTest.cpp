// The export run: the conditions check, the file it writes (two golden files)
// and every way it writes none.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>

#include "export/mapping/TagExportTable.h"
#include "foundation/Parallel.h"
#include "foundation/QVRegist.h"
#include "tests/export/ExportTestEnv.h"
#include "tests/support/VersionNoteFile.h"

namespace {

using namespace qvtest;
namespace fs = std::filesystem;

// Everything one export needs, built anew for each test. Members are constructed in the order they
// are declared and destroyed in reverse: target is made from dir and has to follow it, and the
// exporter has to go before the data whose address it holds.
struct ExportRun {
    MemoryData data;
    FakeForms forms;
    CQVTagExport exporter;
    TempDir dir{"export"};
    TempDir install{"install"};  // the source product's installation
    fs::path target = dir.path() / "export.xml";

    // The default fiscal year runs from 1 April 2023 to 31 March 2024. Tests that need other
    // editions pass other dates, since the year decides which editions are written.
    explicit ExportRun(int32_t from = 20230401, int32_t to = 20240331) : data(from, to) {
        CQVRegist regist("DORVI", "Qv72", 1);
        // The two folder values join into the place where the version note file is written below:
        // the installation path with its closing slash, followed by bin. The three have to change
        // together.
        regist.SetValue("", "QV72toWZ56", "ProgramTitle");
        regist.SetValue("", install.path().string() + "/", "CurrentFolder");
        regist.SetValue("", "bin", "ProgramFolder");
        WriteVersionNoteFile(install.path() / "bin" / "QV72", VersionNote("041104b0", "7.20.1"));
        exporter.GetExportData().SetOutPutFactory(forms.Factory());
        exporter.SetData(&data.data);
        exporter.SetFunctionID(1);
        exporter.SetJouken(MakeInitialTagJouken());
        // Output case 2 lets detail lines through for every edition. Case 1 makes a detail line an
        // error, which ProgramErrorsPassOnWithTheirTrailAndLeaveTheirMessage uses.
        for (const auto& e : kBeppyouEditions) data.SetOutputCase(e.code, 2);
    }
    CQVTagExportData& Source() { return exporter.GetExportData(); }
    int Make() { return exporter.MakeTagData(target.string()); }
    // The items of a line by element name: texts, or amounts when `amounts`.
    std::vector<PRITEM> Items(int group, const std::vector<std::pair<std::string, std::string>>& values, int kind = 0) {
        // Item ids are taken from the exporter's own table, so tests name elements and need not
        // repeat codes. The row kind picks the code column: TEIGAKU_MEISAI_19_0100 with kind 0
        // gives the text 10005000, which becomes the number 10005000 as the item's id.
        std::vector<PRITEM> items;
        for (const auto& [name, value] : values) {
            const TAGTABLEDATA* record = Source().GetTable().Lookup(group, name);
            if (!record) {
                // A wrong name or row kind fails the test but goes on with the remaining items, so
                // one run shows every such slip.
                ADD_FAILURE() << "no record " << name;
                continue;
            }
            const std::string& code = record->strCode[static_cast<std::size_t>(kind)];
            if (code.empty()) {
                ADD_FAILURE() << "no item of " << name << " for row kind " << kind;
                continue;
            }
            const int32_t id = std::stoi(code);
            // A value made only of digits and minus signs becomes an amount, so "1200000" is a
            // number while "機械装置" and the empty string are texts. A lone minus sign would count as
            // a number too and make std::stod throw.
            const bool number = !value.empty() && value.find_first_not_of("-0123456789") == std::string::npos;
            items.push_back(number ? Dbl(id, std::stod(value)) : Text(id, value));
        }
        return items;
    }
};

// Dates are given as year, month and day in one number, such as 20231015. The acquisition date and
// the date of first use are the same day.
SISANDATA AssetRecord(int32_t acquired, int32_t months) {
    SISANDATA r;
    r.SyutokuNengappi = Wareki(acquired);
    r.KyouyouNengappi = Wareki(acquired);
    r.ShoukyakuTukisuu = months;
    return r;
}

// Takes the line over and hands it back, so that it can wrap a call of Line() directly in an
// argument.
std::unique_ptr<PRLINE> WithFlag(std::unique_ptr<PRLINE> line) {
    line->GoukeiFlag = 1;
    return line;
}

// Lump-sum lines of the years `from` to `to` (ends of 31 March) with a
// current-period line last, blank lines between as the form lays them out.
LineList LumpSum(ExportRun& run, int group, int firstYear, int lastYear, int blanks, bool current) {
    // With a current-period line the loop runs one year further than lastYear. The call with 2017,
    // 2023, 4 blanks and true gives seven earlier years, four blank lines and then the line of
    // 2024, twelve lines in all.
    LineList lines;
    for (int year = firstYear; year <= lastYear + (current ? 1 : 0); ++year) {
        const bool isCurrent = current && year == lastYear + 1;
        if (isCurrent)
            for (int i = 0; i < blanks; ++i) lines.push_back(Blank());
        // The current-period line takes its items from group + 1, so the group passed in must be
        // one whose successor holds the IKKATU_TOUKI records, as 26 does with 27 and 19 with 20.
        auto line = Line(LINE_MEISAI, isCurrent ? run.Items(group + 1, {{"IKKATU_TOUKI_0200", "300000"},
                                                                        {"IKKATU_TOUKI_0300", "100000"}})
                                                : run.Items(group, {{"IKKATU_MEISAI_0200", "90000"},
                                                                    {"IKKATU_MEISAI_0300", "30000"}}));
        line->MakeExtra().IkkatuCalcData = std::make_unique<IKKATUGOUKEIDATA>();
        // The line's own year runs from 1 April to 31 March: 2024 gives 20230401 to 20240331. For
        // the default fiscal year this end date equals the end of the business year, and that
        // makes the line the current-period one.
        line->MakeExtra().IkkatuCalcData->NendoFrom = Wareki((year - 1) * 10000 + 401);
        line->MakeExtra().IkkatuCalcData->NendoTo = Wareki(year * 10000 + 331);
        lines.push_back(std::move(line));
    }
    return lines;
}

TEST(TagExport, WritesTheChosenEditionsWithMonthPairFootnoteAndLumpSumRows) {
    ExportRun run;  // fiscal year to 31 March 2024: 16(1) from 2022, 16(8) from 2023
    const int g = 23;
    run.forms.fill[BK_1601H34] = [&](FakeOutPut& out) {
        out.OutPutBase().GetShougakuGoukeiPtr()->Syutokukakaku = 1234567;
        // The record has 6 months, and the empty item for _0540 comes out as 6 with 12 in _0550.
        // The month pair is therefore filled from the record, not from the text of the item.
        out.Add(Asset(AssetRecord(20231015, 6),
                      run.Items(g, {{"TEIGAKU_MEISAI_19_0100", "器具及び備品"},
                                    {"TEIGAKU_MEISAI_19_0200", "応接セット<特注> & 椅子"},
                                    {"TEIGAKU_MEISAI_19_0410", ""},
                                    {"TEIGAKU_MEISAI_19_0510", ""},
                                    {"TEIGAKU_MEISAI_19_0540", ""},
                                    {"TEIGAKU_MEISAI_19_0700", "1200000"}})));
        // The last argument of Items picks the code column of the row: 4 for the total of a
        // method, 1 for the grand total, and 0, the default, for a detail line.
        out.Add(WithFlag(Line(LINE_GOUKEI, run.Items(g, {{"TEIGAKU_MEISAI_19_0100", "定額法計"},
                                                         {"TEIGAKU_MEISAI_19_0700", "1200000"}}, 4))));
        out.Add(Line(LINE_GOUKEI, run.Items(g, {{"TEIGAKU_MEISAI_19_0100", "合計"}}, 1)));
    };
    run.forms.Set(BK_1601H19, [&] {  // not the edition of this year: never written
        LineList l;
        l.push_back(Line(LINE_MEISAI));
        return l;
    });
    run.forms.Set(BK_1608H35, [&] { return LumpSum(run, 26, 2017, 2023, 4, true); });
    // The footnote needs this remark kind as well as the total set on the form above; either one
    // missing leaves it out.
    run.data.Houjinzei().GetJouken()->PRShougakuBikouKubun = 1;

    ASSERT_EQ(run.Make(), 1) << run.exporter.GetErrorDescription();
    EXPECT_EQ(run.exporter.GetErrorDescription(), "");
    // Seven earlier years meet five columns, so the two oldest, 2017 and 2018, are left out and
    // reported. The run still counts as a success and the error text stays empty; only the notice
    // tells the user.
    EXPECT_EQ(run.exporter.GetNoticeText(),
              "別表16(8)の一括償却資産のうち、前期以前の古い2行は様式の5欄に入りきらないため出力していません。");
    EXPECT_EQ(FilesIn(run.dir.path()), std::vector<std::string>{"export.xml"});
    const XmlNode report = ReadExport(run.target);
    EXPECT_EQ(report["DATA"].ChildNames(), (std::vector<std::string>{"HJK160119", "HJK160819"}));
    const XmlNode& form = report["DATA"]["HJK160119"];
    ASSERT_EQ(form.All("TEIGAKU_MEISAI_19").size(), 3u);
    // A row carries one element for each record of its group, 62 here, including those for which
    // the line has no value.
    for (const XmlNode* row : form.All("TEIGAKU_MEISAI_19"))
        EXPECT_EQ(row->children.size(), static_cast<std::size_t>(run.Source().GetTable().GetSize(g)));
    EXPECT_EQ(form["TEIGAKU_MEISAI_19"]["TEIGAKU_MEISAI_19_0540"].text, "6");
    EXPECT_EQ(form["TEIGAKU_MEISAI_19"]["TEIGAKU_MEISAI_19_0550"].text, "12");
    const XmlNode& lump = report["DATA"]["HJK160819"];
    EXPECT_EQ(lump.All("IKKATU_MEISAI").size(), 5u);
    EXPECT_EQ(lump.All("IKKATU_MEISAI")[0]->attrs.at("line"), "1");
    EXPECT_EQ((*lump.All("IKKATU_MEISAI")[0])["IKKATU_MEISAI_0140"].text, "31") << "the year to 31 March 2019 (H31)";
    EXPECT_EQ(lump["IKKATU_TOUKI"]["IKKATU_TOUKI_0200"].text, "300000");
    ExpectGolden(run.target, "export-2024.xml");
}

TEST(TagExport, WritesDeferredSmallAmountAndLeaseFormsOfTheEarlierEditions) {
    ExportRun run(20200401, 20210331);  // before 16 June 2021: the 2007 editions throughout
    run.forms.Set(BK_1604H19, [&] {
        LineList l;
        l.push_back(Asset(AssetRecord(20200701, 9), run.Items(15, {{"LEASE_MEISAI_0100", "機械装置"},
                                                                   {"LEASE_MEISAI_0410", ""},
                                                                   {"LEASE_MEISAI_0800", "5000000"}})));
        l.push_back(Line(LINE_GOUKEI, run.Items(15, {{"LEASE_MEISAI_0100", "合計"}}, 1)));
        return l;
    });
    run.forms.Set(BK_1606H19, [&] {
        LineList l;
        auto first = Asset(AssetRecord(20190601, 10), run.Items(16, {{"KINTOUSHOUKYAKU_MEISAI_0110", "開業費"}}));
        // One line of this form holds the items of two groups, so the codes of group 17 are put
        // into the same map as those of group 16.
        for (PRITEM& item : run.Items(17, {{"ICHIJISHOUKYAKU_MEISAI_1310", "試験研究費"}}))
            first->PRItemMap->Put(item);
        first->Kubun2 = LINE_MEISAI;
        l.push_back(std::move(first));
        auto second = Line(LINE_GOUKEI, run.Items(16, {{"KINTOUSHOUKYAKU_MEISAI_0110", "合計"}}, 1));
        // Kubun2 is blank on this line, yet the file below has two ICHIJISHOUKYAKU_MEISAI rows, so
        // a blank there still takes up a row.
        second->Kubun2 = LINE_BLANK;
        l.push_back(std::move(second));
        return l;
    });
    run.forms.Set(BK_1607H19, [&] {
        LineList l;
        auto line = Line(LINE_MEISAI, run.Items(18, {{"SHOUGAKU_MEISAI_0110", "パソコン"},
                                                     {"SHOUGAKU_MEISAI_0500", "250000"}}));
        SHOUGAKUSISANDATA small;
        small.KyouyouNengappi = Wareki(20200901);
        line->MakeExtra().ShougakuCalcData = std::make_shared<SHOUGAKUSISANDATA>(small);
        l.push_back(std::move(line));
        return l;
    });
    ASSERT_EQ(run.Make(), 1) << run.exporter.GetErrorDescription();
    const XmlNode report = ReadExport(run.target);
    EXPECT_EQ(report["DATA"].ChildNames(), (std::vector<std::string>{"HJK160419", "HJK160619", "HJK160719"}));
    const XmlNode& deferred = report["DATA"]["HJK160619"];
    // The lines are gone through twice: all rows of the first element come before the first row of
    // the second, although each line feeds both.
    EXPECT_EQ(deferred.ChildNames(), (std::vector<std::string>{"KINTOUSHOUKYAKU_MEISAI", "KINTOUSHOUKYAKU_MEISAI",
                                                               "ICHIJISHOUKYAKU_MEISAI", "ICHIJISHOUKYAKU_MEISAI"}));
    EXPECT_EQ(deferred.All("ICHIJISHOUKYAKU_MEISAI")[0]->attrs.at("line"), "1") << "numbered again from 1";
    ExpectGolden(run.target, "export-2021.xml");
}

TEST(TagExport, CheckCountsOnlyTheEditionsTheFiscalYearChooses) {
    struct Case {
        int32_t from, to;
        std::vector<int> countSlots;  // slots the check fills, in form order
        int toukiSlot;
    };
    // The end of the fiscal year is what decides. A year ending 31 March 2022 counts in slots 26
    // to 28, and one ending 30 April 2022 in 38 to 40, although it began before the threshold of 1
    // April 2022.
    const Case cases[] = {
        {20200601, 20210531, {26, 27, 28, 29, 30, 31}, 32},  // before every threshold
        {20200701, 20210630, {26, 27, 28, 34, 30, 31}, 32},  // deferred assets from 16 June 2021
        {20210401, 20220331, {26, 27, 28, 34, 30, 31}, 32},
        {20210501, 20220430, {38, 39, 40, 34, 30, 31}, 32},  // 16(1), 16(2), 16(4) from 1 April 2022
        {20220401, 20230331, {38, 39, 40, 34, 30, 31}, 32},
        {20220501, 20230430, {38, 39, 40, 34, 30, 42}, 43},  // lump-sum from 1 April 2023
        {20240401, 20250331, {38, 39, 40, 34, 30, 42}, 43},
        {20240501, 20250430, {38, 39, 45, 47, 30, 42}, 43},  // 16(4) and 16(6) from 1 April 2025
    };
    for (const Case& c : cases) {
        ExportRun run(c.from, c.to);
        for (const auto& e : kBeppyouEditions) {  // every edition has two rows, one of this year's lump sum
            run.forms.Set(e.code, [&run] {
                // One row of the year to March 2000 and a second whose year ends with the business
                // year make two rows for each form. A count of 2 therefore marks a slot as filled
                // by the check, and the current-period count comes out as 1.
                LineList l = LumpSum(run, 19, 2000, 2000, 0, false);
                l.push_back(Line(LINE_GOUKEI));
                l.back()->MakeExtra().IkkatuCalcData = std::make_unique<IKKATUGOUKEIDATA>();
                l.back()->MakeExtra().IkkatuCalcData->NendoTo = run.data.profile->JigyonendoTo;
                return l;
            });
        }
        // Slots that start at 0 are filled with 77, apart from 8 and 19, so that a slot the check
        // writes can be told from one it leaves alone.
        TAGJOUKEN stale = MakeInitialTagJouken();
        for (int slot = 0; slot < TAGJOUKEN::kSlots; ++slot)
            if (stale[slot] == 0 && slot != 8 && slot != 19) stale[slot] = 77;
        run.exporter.SetJouken(stale);
        ASSERT_EQ(run.exporter.CheckTagData(), 1) << c.to;
        const TAGJOUKEN j = run.exporter.GetJouken();
        std::vector<int> filled;
        for (int slot = 0; slot < TAGJOUKEN::kSlots; ++slot)
            if (j[slot] == 2) filled.push_back(slot);
        std::vector<int> want = c.countSlots;
        // The cases list the slots in form order, which is not always rising, as in 34 before 30.
        // The slots found are in rising order, so the expected ones are sorted first.
        std::sort(want.begin(), want.end());
        EXPECT_EQ(filled, want) << c.to;
        EXPECT_EQ(j[c.toukiSlot], 1) << c.to;
        // Exactly one of slots 32 and 43 belongs to the year. The other keeps its old value
        // instead of being cleared, so a reader must pick the slot by the edition chosen.
        EXPECT_EQ(j[c.toukiSlot == 32 ? 43 : 32], 77) << "the other current-period slot is left";
    }
}

TEST(TagExport, CheckFindsNothingToExport) {
    // Nothing of 2007 or later selected: no rebuild, every count cleared.
    ExportRun none;
    TAGJOUKEN j = none.exporter.GetJouken();
    // With these selection flags at 0, slot 26 still holds 5 from before. The check has to clear
    // it, or the old count would look like rows waiting to be written.
    for (const int slot : {20, 21, 22, 23, 24, 25, 33, 35, 36, 37, 41, 44, 46}) j[slot] = 0;
    j[26] = 5;
    none.exporter.SetJouken(j);
    EXPECT_EQ(none.exporter.CheckTagData(), 0);
    // No line-data object was made at all, so the check ends before it asks the factory for
    // anything.
    EXPECT_EQ(none.forms.made, 0);
    EXPECT_EQ(none.exporter.GetJouken()[26], 0);

    // Rows only in an edition the year does not choose: nothing to write.
    ExportRun other;
    other.forms.Set(BK_1601H19, [] {
        LineList l;
        l.push_back(Line(LINE_MEISAI));
        return l;
    });
    EXPECT_EQ(other.exporter.CheckTagData(), 0);
    // The rows of the 2007 edition would be there if asked for. The line array stays empty because
    // the year chooses a different edition, so its lines are never made.
    EXPECT_TRUE(other.Source().GetOutPut(BK_1601H19)->GetLineArray().empty()) << "not built at all";
    EXPECT_EQ(other.Make(), 0);
    EXPECT_EQ(other.exporter.GetErrorDescription(), "エクスポートする帳票にデータがありません。");
    EXPECT_TRUE(FilesIn(other.dir.path()).empty());

    // The chosen edition has rows but is not selected.
    ExportRun unselected;
    unselected.forms.Set(BK_1602H34, [] {
        LineList l;
        l.push_back(Line(LINE_MEISAI));
        return l;
    });
    j = MakeInitialTagJouken();
    // Slot 36 is the flag of the edition whose count is in slot 39. Without the flag the check
    // returns 0, but the one row it found is still recorded.
    j[36] = 0;
    unselected.exporter.SetJouken(j);
    EXPECT_EQ(unselected.exporter.CheckTagData(), 0);
    EXPECT_EQ(unselected.exporter.GetJouken()[39], 1) << "its count is still stored";
}

// The write takes the lines the check built while nothing they are made from
// changed since, frees them once written, and writes the same file as when
// it builds them itself.
TEST(TagExport, TheWriteTakesTheLinesOfTheCheckUntilSomethingTheyAreMadeFromChanges) {
    auto prepare = [](ExportRun& run) {
        run.forms.Set(BK_1602H34, [&run] {
            LineList l;
            l.push_back(Asset(AssetRecord(20230401, 12), run.Items(24, {{"TEIRITU_MEISAI_19_0100", "器具及び備品"}})));
            return l;
        });
    };
    // Gives the two yardsticks for the cases below: the text of the file, and the number of
    // objects the factory makes in one build.
    ExportRun straight;
    prepare(straight);
    ASSERT_EQ(straight.Make(), 1);
    const std::string file = ReadFileText(straight.target);
    const int build = straight.forms.made;  // the objects of one build

    struct Case {
        const char* change;
        std::function<void(ExportRun&)> apply;
        bool rebuilds;
    };
    // Each change touches something the lines depend on but is picked so that the file stays the
    // same. That lets one expected text serve all cases, and the object count alone shows whether
    // the lines were built again.
    const Case cases[] = {
        {"nothing", [](ExportRun&) {}, false},
        {"the calculation date",
         [](ExportRun& r) { r.data.Houjinzei().GetJouken()->KeisanSiteibi = Wareki(20240229); }, true},
        {"an output case", [](ExportRun& r) { r.data.SetOutputCase(BK_1602H34, 3); }, true},
        {"the interim method of the profile", [](ExportRun& r) { r.data.profile->CyukanCalcKubun = 2; }, true},
        {"the interim date of the date calculator",
         [](ExportRun& r) {
             const KANYOSAKIDATA& p = *r.data.profile;
             // Only the calculator gets the interim date here, while the profile stays as it was.
             // Comparing the profile alone would miss this change.
             r.data.data.GetYMDCalc()->SetNendoData(p.JigyonendoFrom, p.JigyonendoTo, p.SeturituYMD, Wareki(20230930));
         },
         true},
        {"a form flag",
         [](ExportRun& r) {
             TAGJOUKEN j = r.exporter.GetJouken();
             // The flag belongs to 16(1), while the rows stand in 16(2). A change to any form's
             // flag is thus enough to drop the lines, even when the form with rows is untouched.
             j[TagEditionOfForm(BK_1601H34)->nFlagSlot] = 0;
             r.exporter.SetJouken(j);
         },
         true},
        {"the line-data factory", [](ExportRun& r) { r.Source().SetOutPutFactory(r.forms.Factory()); }, true},
        {"the lines, freed", [](ExportRun& r) { r.Source().FreeLines(BK_1602H34); }, true},
    };
    for (const Case& c : cases) {
        ExportRun run;
        prepare(run);
        ASSERT_EQ(run.exporter.CheckTagData(), 1) << c.change;
        // Shows that the check itself does the building. Any object made after this point comes
        // from the write.
        ASSERT_EQ(run.forms.made, build);
        c.apply(run);
        ASSERT_EQ(run.Make(), 1) << c.change;
        // Reused lines leave the count at one build; a rebuild adds a second full one, never a
        // part of it.
        EXPECT_EQ(run.forms.made, c.rebuilds ? 2 * build : build) << c.change;
        EXPECT_EQ(ReadFileText(run.target), file) << c.change;
        EXPECT_TRUE(run.Source().GetOutPut(BK_1602H34)->GetLineArray().empty()) << "freed once written";
    }

    // The write freed what it wrote: the next one builds again.
    ExportRun twice;
    prepare(twice);
    ASSERT_EQ(twice.Make(), 1);
    ASSERT_EQ(twice.Make(), 1);
    EXPECT_EQ(twice.forms.made, 2 * build);
    EXPECT_EQ(ReadFileText(twice.target), file);
}

TEST(TagExport, MonthPairIsWrittenWholeOrEmpty) {
    // Each case gives the months of the record and the texts expected in _0540 and _0550. Only a
    // part of a year is written, as 6 of 12. For 0 or a full 12 months both elements stay empty,
    // and the last case also has no items on the line.
    const std::pair<std::string, std::pair<std::string, std::string>> cases[] = {
        {"6", {"6", "12"}}, {"0", {"", ""}}, {"12", {"", ""}}, {"", {"", ""}}};
    for (const auto& [value, written] : cases) {
        ExportRun run;
        // The binding from the loop is copied into the lambda under its own name, so the factory
        // owns the text it reads when Make calls it.
        run.forms.Set(BK_1602H34, [&run, months = value] {
            LineList l;
            auto line = Asset(AssetRecord(20230401, 0), run.Items(24, {{"TEIRITU_MEISAI_19_0540", ""}}));
            line->SisanCalcData->ShoukyakuTukisuu = months.empty() ? 0 : std::stoi(months);
            if (months.empty()) line->PRItemMap->clear();
            l.push_back(std::move(line));
            return l;
        });
        ASSERT_EQ(run.Make(), 1);
        // The parsed file has to stay in a variable of its own. The row is a reference into it and
        // would dangle if it were taken from the temporary result of ReadExport.
        const XmlNode rowFile = ReadExport(run.target);
        const XmlNode& row = rowFile["DATA"]["HJK160219"]["TEIRITU_MEISAI_19"];
        EXPECT_EQ(row["TEIRITU_MEISAI_19_0540"].text, written.first) << value;
        EXPECT_EQ(row["TEIRITU_MEISAI_19_0550"].text, written.second) << value;
    }
}

TEST(TagExport, LumpSumBlocksAlwaysCarryTheCurrentPeriodElement) {
    // No current-period row: every child of IKKATU_TOUKI is empty.
    ExportRun noCurrent;
    noCurrent.forms.Set(BK_1608H35, [&] { return LumpSum(noCurrent, 26, 2021, 2022, 0, false); });
    ASSERT_EQ(noCurrent.Make(), 1);
    const XmlNode blockFile = ReadExport(noCurrent.target);
    const XmlNode& block = blockFile["DATA"]["HJK160819"];
    EXPECT_EQ(block.All("IKKATU_MEISAI").size(), 2u);
    // Nine is the number of records in group 27, so the element is written with all its children
    // even though no line supplied a value.
    ASSERT_EQ(block["IKKATU_TOUKI"].children.size(), 9u);
    for (const XmlNode& child : block["IKKATU_TOUKI"].children) EXPECT_EQ(child.text, "") << child.name;
    EXPECT_EQ(noCurrent.exporter.GetNoticeText(), "");

    // Only the current-period row: no detail row.
    ExportRun onlyCurrent;
    // With 2024 as the first year and 2023 as the last, the loop runs once, for 2024, and that is
    // the current period. The list is five blank lines followed by that one line.
    onlyCurrent.forms.Set(BK_1608H35, [&] { return LumpSum(onlyCurrent, 26, 2024, 2023, 5, true); });
    ASSERT_EQ(onlyCurrent.Make(), 1);
    const XmlNode onlyFile = ReadExport(onlyCurrent.target);
    const XmlNode& only = onlyFile["DATA"]["HJK160819"];
    EXPECT_EQ(only.ChildNames(), std::vector<std::string>{"IKKATU_TOUKI"});
    EXPECT_EQ(only["IKKATU_TOUKI"]["IKKATU_TOUKI_0200"].text, "300000");

    // Two current-period rows (method 1, then method 2): the form's one
    // column takes the method-1 row, and the notice names the other.
    ExportRun two;
    // Starts from one earlier year and one current-period line, then appends 1 + extra copies: 0
    // gives two current-period lines, 1 gives three.
    auto twoCurrent = [&](ExportRun& run, int extra) {
        LineList l = LumpSum(run, 26, 2023, 2023, 0, true);
        l.back()->MakeExtra().IkkatuCalcData->ShoukyakuHousiki = 1;
        // This total differs from the 300000 of the line's item on purpose. The file is expected
        // to show 300000, so the written amount comes from the item and not from the calculation
        // data.
        l.back()->MakeExtra().IkkatuCalcData->SyutokukakakuGoukei = 474800;
        for (int i = 0; i < 1 + extra; ++i) {
            auto other = Line(LINE_MEISAI, run.Items(27, {{"IKKATU_TOUKI_0200", "318000"}}));
            // Copying the calculation data of the line before keeps its start and end dates, and
            // that makes the new line a current-period one as well.
            other->MakeExtra().IkkatuCalcData = std::make_unique<IKKATUGOUKEIDATA>(*l.back()->Extra().IkkatuCalcData);
            other->MakeExtra().IkkatuCalcData->ShoukyakuHousiki = 2;
            other->MakeExtra().IkkatuCalcData->SyutokukakakuGoukei = 318000;
            l.push_back(std::move(other));
        }
        return l;
    };
    two.forms.Set(BK_1608H35, [&] { return twoCurrent(two, 0); });
    ASSERT_EQ(two.Make(), 1);
    // The check counts both current-period lines although only one is written, so this count can
    // be higher than the number of rows in the file.
    EXPECT_EQ(two.exporter.GetJouken()[43], 2) << "the current-period count of the check";
    const XmlNode twoFile = ReadExport(two.target);
    const XmlNode& twoBlock = twoFile["DATA"]["HJK160819"];
    EXPECT_EQ(twoBlock.All("IKKATU_MEISAI").size(), 1u);
    EXPECT_EQ(twoBlock["IKKATU_TOUKI"]["IKKATU_TOUKI_0200"].text, "300000") << "the method-1 row";
    EXPECT_EQ(two.exporter.GetNoticeText(),
              "別表16(8)の一括償却資産のうち、当期分の2行目（取得価額合計318,000円）は様式の当期分の欄に入りきらないため"
              "出力していません。");

    // Three cannot come from one business year: refused, nothing written.
    ExportRun three;
    three.forms.Set(BK_1608H35, [&] { return twoCurrent(three, 1); });
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the run starts. It still being there afterwards shows that the refused run did not
    // touch the target.
    std::ofstream(three.target) << "earlier";
    EXPECT_EQ(three.Make(), 0);
    EXPECT_EQ(three.exporter.GetErrorDescription(),
              "別表16(8)の一括償却資産に、当期分の行が3行あります。当期分は1行しか出力できません。");
    EXPECT_EQ(ReadFileText(three.target), "earlier");
    EXPECT_EQ(FilesIn(three.dir.path()), std::vector<std::string>{"export.xml"});
}

TEST(TagExport, FootnoteNeedsTheRemarkKindAndATotal) {
    struct Case {
        int32_t kind;
        double total;
        bool written;
    };
    // The footnote appears only with kind 1 and a total other than 0. A total of 5,000 with kind 0
    // leaves it out just as a total of 0 with kind 1 does.
    for (const Case& c : {Case{1, 5000, true}, Case{1, 0, false}, Case{0, 5000, false}}) {
        ExportRun run;
        run.forms.fill[BK_1604H34] = [&](FakeOutPut& out) {
            out.OutPutBase().GetShougakuGoukeiPtr()->Syutokukakaku = c.total;
            // The form needs a line to be written at all. Without one the cases that expect no
            // footnote would have no form element to look into.
            out.Add(Line(LINE_MEISAI));
        };
        run.data.Houjinzei().GetJouken()->PRShougakuBikouKubun = c.kind;
        ASSERT_EQ(run.Make(), 1);
        const XmlNode formFile = ReadExport(run.target);
        const XmlNode& form = formFile["DATA"]["HJK160419"];
        const XmlNode* note = form.Find("LEASE_OTHER");
        EXPECT_EQ(note != nullptr, c.written) << c.kind << " " << c.total;
        if (note) {
            EXPECT_EQ(note->attrs.at("Page"), "1");
            EXPECT_EQ((*note)["LEASE_BIKOU_DW"].text, "の取得価額の合計額は5,000円であり、その明細は別途保管している。");
        }
    }
}

// An amount past the exact range of whole yen in a double (three amounts of
// 2^53 - 1 add up to 27,021,597,764,222,973, which no double holds) is
// refused before anything is written, with the form, the place on it and the
// element; the bound itself and an amount the file does not carry pass.
TEST(TagExport, AmountsBeyondTheExactRangeAreRefusedBeforeAnythingIsWritten) {
    // The part shared by all refusals. In front of it stands the place on the form, behind it the
    // element with its row, so each case below gives only those two.
    const std::string tooLarge =
        "の金額が大きすぎるため、エクスポートできません（金額は絶対値で9,007,199,254,740,991円までです）。\n";
    // The detail line holds the largest amount allowed and has to pass. Only the total on the
    // second line varies, which is why the refusals name row 2.
    auto methodTotal = [](ExportRun& run, const std::string& total) {
        run.forms.Set(BK_1601H34, [&run, total] {
            LineList l;
            l.push_back(
                Asset(AssetRecord(20231015, 6), run.Items(23, {{"TEIGAKU_MEISAI_19_0700", "9007199254740991"}})));
            l.push_back(WithFlag(
                Line(LINE_GOUKEI,
                     run.Items(23, {{"TEIGAKU_MEISAI_19_0100", "定額法計"}, {"TEIGAKU_MEISAI_19_0700", total}}, 4))));
            l.push_back(Line(LINE_GOUKEI, run.Items(23, {{"TEIGAKU_MEISAI_19_0100", "合計"}}, 1)));
            return l;
        });
    };
    struct Case {
        const char* name;
        std::function<void(ExportRun&)> fill;
        std::string refusal;  // empty: written
    };
    // Doubles between 2^54 and 2^55 are 4 apart, so 27,021,597,764,222,973 cannot be held and the
    // test passes 27,021,597,764,222,972, its nearest neighbour. The case of -2^53 shows that the
    // limit applies to the absolute value.
    const Case cases[] = {
        {"a method total of three amounts of 2^53 - 1", [&](ExportRun& run) { methodTotal(run, "27021597764222972"); },
         "別表16(1)の2行目" + tooLarge + "要素 TEIGAKU_MEISAI_19_0700（TEIGAKU_MEISAI_19 2行目）"},
        {"-2^53", [&](ExportRun& run) { methodTotal(run, "-9007199254740992"); },
         "別表16(1)の2行目" + tooLarge + "要素 TEIGAKU_MEISAI_19_0700（TEIGAKU_MEISAI_19 2行目）"},
        {"2^53 - 1", [&](ExportRun& run) { methodTotal(run, "9007199254740991"); }, ""},
        {"an amount the file does not carry",
         [](ExportRun& run) {
             run.forms.Set(BK_1601H34, [] {
                 LineList l;
                 // No element of the form uses id 10999000, so the amount never reaches the file.
                 // The limit is checked on what is written, not on everything a line holds.
                 l.push_back(Asset(AssetRecord(20231015, 6), {Dbl(10999000, 1e17)}));
                 return l;
             });
         },
         ""},
        {"the current-period lump-sum row",
         [](ExportRun& run) {
             run.forms.Set(BK_1608H35, [&run] {
                 LineList l = LumpSum(run, 26, 2022, 2023, 0, true);
                 // Takes the place of the 300000 that LumpSum gave the line under the same item
                 // id. The other lines keep their small amounts, so the refusal can only name the
                 // current period.
                 l.back()->PRItemMap->Put(run.Items(27, {{"IKKATU_TOUKI_0200", "27021597764222972"}})[0]);
                 return l;
             });
         },
         "別表16(8)の当期分" + tooLarge + "要素 IKKATU_TOUKI_0200（IKKATU_TOUKI）"},
        {"the small-amount footnote",
         [](ExportRun& run) {
             run.forms.fill[BK_1604H34] = [](FakeOutPut& out) {
                 // This total belongs to the form and not to a line, so a check that only went
                 // through the lines would miss it. The remark kind set below is needed as well,
                 // since without it the footnote is not written.
                 out.OutPutBase().GetShougakuGoukeiPtr()->Syutokukakaku = 27021597764222972.0;
                 out.Add(Line(LINE_MEISAI));
             };
             run.data.Houjinzei().GetJouken()->PRShougakuBikouKubun = 1;
         },
         "別表16(4)の注記" + tooLarge + "要素 LEASE_BIKOU_DW（LEASE_OTHER）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportRun run;
        c.fill(run);
        std::ofstream(run.target) << "earlier";
        // An empty refusal stands for success: the run returns 1 and leaves the error text empty.
        // The list of files must be the same either way, with no temporary file beside the target.
        EXPECT_EQ(run.Make(), c.refusal.empty() ? 1 : 0);
        EXPECT_EQ(run.exporter.GetErrorDescription(), c.refusal);
        EXPECT_EQ(FilesIn(run.dir.path()), std::vector<std::string>{"export.xml"});
        if (!c.refusal.empty()) {
            EXPECT_EQ(ReadFileText(run.target), "earlier");
        }
    }
}

// A run with rows in 16(1) and an earlier file at the target.
struct FailingRun : ExportRun {
    // The factory reads the member text when the lines are made, not when it is set, so a test can
    // still change the text after construction. It holds this object's address, so the object must
    // stay where it is.
    FailingRun() {
        forms.Set(BK_1601H34, [this] {
            LineList l;
            l.push_back(Asset(AssetRecord(20231015, 6), Items(23, {{"TEIGAKU_MEISAI_19_0200", text}})));
            return l;
        });
        std::ofstream(target) << "earlier";
    }
    std::string text = "応接セット";
};

TEST(TagExport, TextsTheFileCannotHoldStopTheRunWithTheirName) {
    FailingRun cp932;
    // The heart has no Shift_JIS code. The name comes from the profile and not from a line, so the
    // message has to name the element KOMONSAKINAME without a row.
    cp932.data.profile->CmEN16_KomonsakiName = "株式会社♥見本";
    EXPECT_EQ(cp932.Make(), 0);
    const std::string& why = cp932.exporter.GetErrorDescription();
    EXPECT_TRUE(why.starts_with("Shift_JIS に変換できない文字があるため、エクスポートできません。")) << why;
    EXPECT_NE(why.find("KOMONSAKINAME"), std::string::npos) << why;
    EXPECT_NE(why.find("株式会社♥見本"), std::string::npos) << why;
    EXPECT_EQ(ReadFileText(cp932.target), "earlier");
    EXPECT_EQ(FilesIn(cp932.dir.path()), std::vector<std::string>{"export.xml"});

    FailingRun control;
    // A control character does have a Shift_JIS code, but XML 1.0 does not allow this one. It is
    // refused for a different reason than the heart above, and the message names its element and
    // row.
    control.text = "応接\x07セット";
    EXPECT_EQ(control.Make(), 0);
    EXPECT_NE(control.exporter.GetErrorDescription().find("TEIGAKU_MEISAI_19_0200（TEIGAKU_MEISAI_19 1行目）"),
              std::string::npos)
        << control.exporter.GetErrorDescription();
    EXPECT_EQ(ReadFileText(control.target), "earlier");
}

// Rows are written by several threads: of two refused values the first in
// the file is the one reported, whatever the number of threads.
TEST(TagExport, TheFirstRefusedValueInTheFileStopsTheRunForAnyNumberOfThreads) {
    // The thread count is shared by the whole process, so it is saved here and put back after the
    // loop. The checks in between are EXPECT and not ASSERT, because an early return would leave
    // the changed count to later tests.
    const int32_t threads = qvparallel::ThreadCount();
    std::string errors[2];
    for (int32_t n : {0, 1}) {
        qvparallel::SetThreadCount(n == 0 ? 1 : 6);
        FailingRun run;
        run.forms.Set(BK_1601H34, [&run] {
            LineList l;
            for (int i = 1; i <= 1200; ++i) {
                // Row 700 has a control character and row 1100 a text that cannot be converted.
                // With six threads row 1100 may well be reached first, yet the error has to name
                // row 700, the same as with one thread.
                const std::string text = i == 1100 ? "株式会社♥" : i == 700 ? "応接\x07セット" : "応接セット";
                l.push_back(Asset(AssetRecord(20231015, 6), run.Items(23, {{"TEIGAKU_MEISAI_19_0200", text}})));
            }
            return l;
        });
        EXPECT_EQ(run.Make(), 0);
        errors[n] = run.exporter.GetErrorDescription();
        EXPECT_EQ(ReadFileText(run.target), "earlier");
        EXPECT_EQ(FilesIn(run.dir.path()), std::vector<std::string>{"export.xml"});
    }
    qvparallel::SetThreadCount(threads);
    EXPECT_NE(errors[0].find("TEIGAKU_MEISAI_19 700行目"), std::string::npos) << errors[0];
    // The whole message has to match, not just the row, so nothing in it may depend on how the
    // rows were shared out.
    EXPECT_EQ(errors[1], errors[0]);
}

TEST(TagExport, FileFailuresLeaveTheEarlierFileAndNoTemporaryFile) {
    // No such folder.
    FailingRun missing;
    EXPECT_EQ(missing.exporter.MakeTagData((missing.dir.path() / "gone" / "export.xml").string()), 0);
    // The user reads the target's folder and the reason, never a temporary name or the system's English.
    EXPECT_EQ(missing.exporter.GetErrorDescription(),
              "エクスポートファイルを作成できません。\n保存先のフォルダーが存在しません。\n保存先：" +
                  (missing.dir.path() / "gone").string() + "\nファイル名：export.xml");
    EXPECT_EQ(ReadFileText(missing.target), "earlier");

    // A name of the temporary files' form, which a later run would take for
    // a killed run's file: nothing is made.
    FailingRun temporary;
    EXPECT_EQ(temporary.exporter.MakeTagData((temporary.dir.path() / ".QVHJ12345-abcdef.tmp").string()), 0);
    EXPECT_EQ(temporary.exporter.GetErrorDescription(), std::string("エクスポートファイルを作成できません。\n") +
                                                            kTemporaryNameReason + "\n保存先：" +
                                                            temporary.dir.path().string() +
                                                            "\nファイル名：.QVHJ12345-abcdef.tmp");
    EXPECT_EQ(FilesIn(temporary.dir.path()), std::vector<std::string>{"export.xml"});

    // A target that cannot be written: a folder of that name.
    FailingRun folder;
    // The constructor left a plain file at the target. It has to go before a folder can be made
    // under the same name.
    fs::remove(folder.target);
    fs::create_directory(folder.target);
    EXPECT_EQ(folder.Make(), 0);
    EXPECT_TRUE(folder.exporter.GetErrorDescription().starts_with(
        "ファイルの書き込みに失敗しました。\n保存先に同じ名前のフォルダーなど、ファイル以外のものがあります。\n保存先：" +
        folder.dir.path().string() + "\n"))
        << folder.exporter.GetErrorDescription();
    EXPECT_EQ(FilesIn(folder.dir.path()), std::vector<std::string>{"export.xml"});
    EXPECT_TRUE(fs::is_directory(folder.target));

    // A full disk part-way through the file.
    FailingRun full;
    // Two hundred rows make the file larger than the limit of 65,536 bytes set below, so that the
    // write fails part-way and not at the start.
    full.forms.Set(BK_1601H34, [&full] {
        LineList l;
        for (int i = 0; i < 200; ++i)
            l.push_back(Asset(AssetRecord(20231015, 6), full.Items(23, {{"TEIGAKU_MEISAI_19_0200", "応接セット"}})));
        return l;
    });
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // Passing the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, and the exporter can report it.
    auto handler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old;
    // Only the soft limit is lowered, so the old value can be set again without special rights. It
    // applies to the whole process and is lifted right after the run, before the checks read or
    // write anything.
    limit.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const int result = full.Make();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, handler);
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(full.exporter.GetErrorDescription().starts_with("ファイルの書き込みに失敗しました。"))
        << full.exporter.GetErrorDescription();
    EXPECT_NE(full.exporter.GetErrorDescription().find("\nファイルが大きすぎるため書き込めません。\n"),
              std::string::npos)
        << full.exporter.GetErrorDescription();
    // The temporary file's name must not show up in the message; the user only sees the target's
    // folder and file name.
    EXPECT_EQ(full.exporter.GetErrorDescription().find("QVHJ"), std::string::npos);
    EXPECT_EQ(ReadFileText(full.target), "earlier");
    EXPECT_EQ(FilesIn(full.dir.path()), std::vector<std::string>{"export.xml"});

    // The next run into the same place succeeds and replaces the file whole.
    EXPECT_EQ(full.Make(), 1);
    EXPECT_EQ(full.exporter.GetErrorDescription(), "");
    // All 200 rows are there, so nothing of the failed run was carried over and the earlier text
    // is gone.
    EXPECT_EQ(ReadExport(full.target)["DATA"]["HJK160119"].All("TEIGAKU_MEISAI_19").size(), 200u);
}

TEST(TagExport, ALinkPutAtTheTargetWhileTheRunWorksIsNotFollowed) {
    // The caller's check of the path saw a plain file; a link to another
    // file takes its place while the lines are made.
    FailingRun run;
    const fs::path victim = run.dir.path() / "precious";
    std::ofstream(victim) << "someone else's";
    // The factory is called inside the run, after the path was looked at and before the target is
    // replaced. That places the exchange between the two steps every time, with no timing
    // involved.
    run.forms.Set(BK_1601H34, [&run, victim] {
        // Keeps the exchange to a single time, should the factory be called again during the run.
        if (!fs::is_symlink(run.target)) {
            fs::remove(run.target);
            fs::create_symlink(victim, run.target);
        }
        LineList l;
        l.push_back(Asset(AssetRecord(20231015, 6), run.Items(23, {{"TEIGAKU_MEISAI_19_0200", run.text}})));
        return l;
    });
    EXPECT_EQ(run.Make(), 0);
    EXPECT_TRUE(run.exporter.GetErrorDescription().starts_with(
        "ファイルの書き込みに失敗しました。\n保存先のファイルがシンボリックリンクのため置き換えられません。\n"))
        << run.exporter.GetErrorDescription();
    // The contents behind the link and the link itself are both checked: writing through the link
    // would change the first, and replacing it would remove the second.
    EXPECT_EQ(ReadFileText(victim), "someone else's");
    EXPECT_TRUE(fs::is_symlink(run.target));
    EXPECT_EQ(FilesIn(run.dir.path()), (std::vector<std::string>{"export.xml", "precious"}));
}

// A file that another user owns is not replaced by an export run by someone
// who cannot give it back to its owner, and the message says so instead of
// blaming the folder's permission.
TEST(TagExport, AnotherUsersFileIsNotReplacedAndTheMessageSaysWhy) {
    // Only root can give up its identity for another user's, so the test is skipped for anyone
    // else.
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user";
    constexpr uid_t kOther = 65534;
    const std::string reason =
        "\n保存先のファイルは別のユーザーまたはグループが所有しているため置き換えられません。\n";
    FailingRun run;  // root's file in a folder everyone may write, the export run by the other user
    ::chmod(run.dir.path().c_str(), 0777);
    const ProcessRootPassable forTheOtherUser;
    // The user is changed in a child process, so the other tests go on as root. The exit code
    // carries the result back: 10 for a failed change of user, 11 for a run that did not fail, 12
    // for a wrong message.
    EXPECT_EQ(ExitCodeInChild([&] {
                  // The group has to change first, because once the user id is no longer root the
                  // process may not change its group.
                  if (::setegid(kOther) != 0 || ::seteuid(kOther) != 0) return 10;
                  if (run.Make() != 0) return 11;
                  const std::string& why = run.exporter.GetErrorDescription();
                  return why.starts_with("エクスポートファイルを作成できません。" + reason) ? 0 : 12;
              }),
              0);
    struct stat st {};
    ASSERT_EQ(::lstat(run.target.c_str(), &st), 0);
    // A replaced file would belong to the user who ran the export, so owner 0 shows that it is
    // still the original file.
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(ReadFileText(run.target), "earlier");
    EXPECT_EQ(FilesIn(run.dir.path()), std::vector<std::string>{"export.xml"});
}

// Failures the tests cannot bring about (they may run as root, on a roomy disk):
// each reads as its own Japanese reason with the target's folder, never as the system's text.
TEST(TagExport, FileFailureReasonsAreTheUsersWords) {
    // Folder, file name and opening sentence are the same for all five errors, so five different
    // texts mean five different reasons.
    std::set<std::string> reasons;
    for (int error : {EACCES, ENOSPC, EBUSY, EROFS, EOVERFLOW}) {
        const std::string text = ExportFileErrorText("エクスポートファイルを作成できません。", "/srv/out/x.xml", error);
        EXPECT_TRUE(text.ends_with("\n保存先：/srv/out\nファイル名：x.xml")) << text;
        EXPECT_EQ(text.find(std::strerror(error)), std::string::npos) << text;
        reasons.insert(text);
    }
    EXPECT_EQ(reasons.size(), 5u);
}

TEST(TagExport, ProgramErrorsPassOnWithTheirTrailAndLeaveTheirMessage) {
    FailingRun run;
    // The fault is an error of the program and not of the user's data or disk. Make therefore
    // throws instead of returning 0, unlike the refusals above.
    run.data.SetOutputCase(BK_1601H34, 1);  // a detail line in a totals-only list
    try {
        run.Make();
        ADD_FAILURE() << "no error";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "DATA ERROR ");
        // Each method adds itself to the trail as the exception passes up, so the last item is the
        // outermost method, MakeTagData().
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "MakeTagData()");
    }
    // The message is also kept for GetErrorDescription, so a caller that catches the exception can
    // still show a text.
    EXPECT_EQ(run.exporter.GetErrorDescription(), "DATA ERROR ");
    EXPECT_EQ(ReadFileText(run.target), "earlier");
    EXPECT_EQ(FilesIn(run.dir.path()), std::vector<std::string>{"export.xml"});

    ExportRun noFunction;
    noFunction.exporter.SetFunctionID(0);
    // The run is given a row to write, so that it is the function ID of 0 that stops it and not an
    // empty form.
    noFunction.forms.Set(BK_1601H34, [] {
        LineList l;
        l.push_back(Line(LINE_MEISAI));
        return l;
    });
    EXPECT_THROW(noFunction.Make(), CQVException);
    EXPECT_EQ(noFunction.exporter.GetErrorDescription(), "FUNCTION ID ERROR");
    // This run had no earlier file, so the folder must still be empty: the error came before the
    // target was created.
    EXPECT_TRUE(FilesIn(noFunction.dir.path()).empty());
}

}  // namespace
