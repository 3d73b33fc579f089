// Printing the lines of a form line-data object through a recording print
// job: the job's set-up, the values in the fields named by item id, the page
// loop, the extras of the report codes and the failures the user is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "dataset/QVKanyosaki.h"
#include "foundation/QVRegist.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageBox.h"
#include "schedule16/QVPrintJob.h"
#include "tests/schedule16/PrintOutPutFixture.h"
#include "tests/schedule16/Schedule16TestEnv.h"
#include "tests/schedule16/ShortFormsTestEnv.h"

namespace {

using qvtest::Wareki;

// What the jobs of one print did and how they answer.
struct JobScript {
    // The string each entry holds is compared literally by the tests, so changing the format of a
    // Log call changes the expected lists as well. Entries of several jobs follow one another
    // without a marker of the job they came from.
    std::vector<std::string> events;          // of every job, in order
    // Looked up by the PutData overloads; a field without an entry answers 1. PutFileMember does
    // not consult this map, so a header or page item cannot be made to fail through it.
    std::map<std::string, int> fieldResults;  // PutData answers by field
    std::vector<int> endResults;              // EndPcust per job (default 1)
    // Job indexes start at 0, so -1 matches no job and nothing is aborted.
    int abortJob = -1;                        // the job whose IsAbort answers 1
    // Answered by a started job only; a job that was not started answers 13 whatever stands here.
    int startBlockResult = 1;
    int driverResult = 1;
    int xdwKnown = 0;
    // Counts the jobs made so far. RecordingJob takes its index from this value and raises it, so
    // the first copy is job 0 and the total can be compared with the number of copies.
    int jobs = 0;
};

// Stands for the document inside a started job and writes into the same event list as the job.
// That shared list is what lets a test check that the driver, position, scale and device mode come
// after the start.
class RecordingDoc : public IQVPrintDocument {
public:
    explicit RecordingDoc(JobScript& s) : s_(s) {}
    int PutPrinterDriver(const std::string& driver) override {
        s_.events.push_back("Driver " + driver);
        return s_.driverResult;
    }
    int AdjustPos(int x, int y) override { return Log("DocAdjust " + Pair(x, y)); }
    int SizeScale(int x, int y, int same) override { return Log("Scale " + Pair(x, y) + "," + std::to_string(same)); }
    // A null mode is recorded as "-", so a missing device mode shows up as a wrong event instead
    // of a crash.
    int PutDevMode(const PRN_DEVMODE* mode) override { return Log("DevMode " + (mode ? mode->DeviceName : "-")); }

private:
    static std::string Pair(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    // The comma operator pushes the entry first and then yields 1, the success answer, so a logged
    // call succeeds unless its caller returns something else.
    int Log(const std::string& e) { return s_.events.push_back(e), 1; }
    JobScript& s_;
};

// Behaves as the form print library does on the paths the tests take: a job
// that was never started refuses its blocks and its end with 13.
class RecordingJob : public IQVPrintJob {
public:
    explicit RecordingJob(JobScript& s) : s_(s), index_(s.jobs++), doc_(s) {}
    int PutPaperSize(const std::string& form, const std::string& code, const std::string& source, int fit) override {
        return Log("Paper " + form + "," + code + "," + source + "," + std::to_string(fit));
    }
    int AdjustPos(const std::string& form, int x, int y) override {
        return Log("Adjust " + form + "," + std::to_string(x) + "," + std::to_string(y));
    }
    int PutScaleLength(const std::string& form, int x, int y, int flag) override {
        return Log("Length " + form + "," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(flag));
    }
    void EnableColorMode(int mode) override { Log("Color " + std::to_string(mode)); }
    int PutColorPalette(const std::vector<HULT_PRN_COLOR_PALETTE_TYPE>& palette, int) override {
        return Log("Palette " + std::to_string(palette.size()));
    }
    int StartPcust(const std::string& path, const std::string& doc, int type, int start, int end, int base,
                   const std::string&, int source, int, const PrnRectArea*) override {
        // Set before the logging and not cleared again. It opens up GetPrnDoc, StartBlock and a
        // successful EndPcust; before it, these give null, 13 and 13.
        started_ = true;
        return Log("Start " + path + "|" + doc + "|" + std::to_string(type) + "|" + std::to_string(start) + "-" +
                   std::to_string(end) + "|" + std::to_string(base) + "|" + std::to_string(source));
    }
    IQVPrintDocument* GetPrnDoc() override { return started_ ? &doc_ : nullptr; }
    int StartBlock(const std::string& name) override {
        // Logged before the answer is chosen, so a refused block is counted by Count("Block ...")
        // just like an accepted one.
        Log("Block " + name);
        return started_ ? s_.startBlockResult : 13;
    }
    int EndBlock() override { return Log("EndBlock"); }
    int PutData(const std::string& f, const std::string& v) override { return Put(f, v); }
    // The "i" and "d" prefixes show which overload the printing code chose. The number 1 sent as
    // int is recorded as "i1", the text "1" as "1", and 1000.0 as "d1000.000000", since to_string
    // writes six decimals.
    int PutData(const std::string& f, int v) override { return Put(f, "i" + std::to_string(v)); }
    int PutData(const std::string& f, double v) override { return Put(f, "d" + std::to_string(v)); }
    int PutFileMember(const std::string& f, const std::string& v, int i) override { return File(f, v, i); }
    int PutFileMember(const std::string& f, int v, int i) override { return File(f, "i" + std::to_string(v), i); }
    int PutFileMember(const std::string& f, double v, int i) override { return File(f, "d" + std::to_string(v), i); }
    // The answer depends on the job and not on how often it is asked, so an aborted job reports
    // the abort from its first query.
    int IsAbort() override { return index_ == s_.abortJob ? 1 : 0; }
    int EndPcust(int*) override {
        // Recorded before the started check, so the count of ends includes those that fail.
        Log("EndPcust");
        if (!started_) return 13;
        return index_ < static_cast<int>(s_.endResults.size()) ? s_.endResults[index_] : 1;
    }

private:
    int Log(const std::string& e) { return s_.events.push_back(e), 1; }
    // Logs the value before looking up the answer; the value that triggers a failure is therefore
    // still in the event list.
    int Put(const std::string& field, const std::string& value) {
        Log(field + "=" + value);
        auto it = s_.fieldResults.find(field);
        return it == s_.fieldResults.end() ? 1 : it->second;
    }
    int File(const std::string& field, const std::string& value, int index) {
        // Index 1 is the usual case and is left out of the entry; another index is appended, for
        // example "@2".
        return Log("File " + field + "=" + value + (index == 1 ? "" : "@" + std::to_string(index)));
    }
    JobScript& s_;
    int index_;
    bool started_ = false;
    RecordingDoc doc_;
};

// Hands out one new recording job per request, all of them writing into the one script held here.
// A test changes the script before Printout and reads it afterwards.
class RecordingMaker : public IQVPrintJobMaker {
public:
    JobScript script;
    std::unique_ptr<IQVPrintJob> MakeJob() override { return std::make_unique<RecordingJob>(script); }
    int GetXdwLastErrorInfo(std::string& code, std::string& text) override {
        // The code and text are filled in whatever the answer is; xdwKnown alone tells the caller
        // whether the error counts as known.
        code = "9", text = "x";
        return script.xdwKnown;
    }
};

// The line-data object under test with everything it points to. The declaration order matters: env
// and base come before out, which holds pointers to them, and box comes before scoped, so the
// message box service is released while the box still exists.
struct PrintEnv {
    qvtest::Schedule16Env env;
    CQVOutPutBaseB60 base;
    qvtest::CPrintOutPut out;
    RecordingMaker maker;
    platform::RecordingMessageBox box;
    platform::ScopedMessageBoxService scoped{&box};

    PrintEnv() {
        CQVRegist regist("DORVI", "Qv72", 1);
        // These two values and the form file make up the path the first test expects: "/opt/qv/" +
        // "print/" + "B1601.TPT".
        regist.SetValue("", "/opt/qv/", "CurrentFolder");
        regist.SetValue("Resource", "print/", "PrintFolder");
        // The printer section whose values come back in the set-up events: AdjustX -5 gives
        // "Adjust B16,-5,0", Scale1 9800 gives "Scale 9800,0,0", and the single palette entry
        // gives "Palette 1". The keys left unset, such as the paper source, appear as empty or 0.
        auto area = platform::SettingsArea::Open("DORVI", "Qv72");
        area->SetValue("Printer\\B16", "Driver", platform::SettingsValue::Text("LaserA"));
        area->SetValue("Printer\\B16", "FormName", platform::SettingsValue::Text("B16"));
        area->SetValue("Printer\\B16", "PaperCode", platform::SettingsValue::Number(9));
        area->SetValue("Printer\\B16", "AdjustX", platform::SettingsValue::Number(-5));
        area->SetValue("Printer\\B16", "Scale1", platform::SettingsValue::Number(9800));
        area->SetValue("Printer\\B16\\Palette", "RED", platform::SettingsValue::Number(0xFF0000));
        base.SetData(&env.data);
        out.SetData(&env.data);
        out.SetOutPutBase(&base);
        out.SetPrintJobMaker(&maker);
        env.profile->CmEN16_KomonsakiName = "株式会社見本";
        out.SetPrintSetting(qvtest::FormPrintSetting(1, 2));
    }
    template <typename F>
    void Set(F change) {
        // Works on a copy and hands the whole setting back, so the fields a test does not name
        // keep what the constructor gave them.
        PRSETTING s = out.GetPrintSetting();
        change(s);
        out.SetPrintSetting(s);
    }
    const std::vector<std::string>& Events() const { return maker.script.events; }
    // The events of one kind (those starting with `prefix`).
    std::vector<std::string> Only(const std::string& prefix) const {
        std::vector<std::string> r;
        for (const auto& e : Events())
            if (e.rfind(prefix, 0) == 0) r.push_back(e);
        return r;
    }
    // Compares whole entries, unlike Only, which matches the start: "Block BL_01" must be the
    // complete event.
    std::size_t Count(const std::string& event) const { return std::count(Events().begin(), Events().end(), event); }
    std::string Shown() const { return box.shown.empty() ? "" : box.shown.back().text; }
};

TEST(PrintPath, SetsUpTheJobAndPutsEveryValueIntoTheFieldOfItsId) {
    PrintEnv p;
    p.out.Register();
    // One number per line, giving its kind: 2 is a total line and 4 a blank one. The numbers in
    // the expected texts are line indexes from 0, so "名称1" belongs to the second line, the total.
    p.out.Lay({1, 2, 4, 1, 1});
    p.env.Houjinzei().GetBepInfoJouken(BK_1601)->NendoString = "令六・四・一以後終了事業年度分";
    EXPECT_EQ(p.out.Printout(), 1);
    EXPECT_TRUE(p.box.shown.empty()) << p.Shown();

    const std::vector<std::string> setUp(p.Events().begin(), p.Events().begin() + 10);
    // Paper, position, length and colour settings go to the job before its start. The driver,
    // document position, scale and device mode need GetPrnDoc, which gives null until the job has
    // started, so they must follow it.
    EXPECT_EQ(setUp, (std::vector<std::string>{"Paper B16,9,,0", "Adjust B16,-5,0", "Length B16,0,0,0", "Color 0",
                                               "Palette 1", "Start /opt/qv/print/B1601.TPT|別表十六(一)|2|1-1|1|15",
                                               "Driver LaserA", "DocAdjust 0,0", "Scale 9800,0,0", "DevMode LaserA"}));
    // Header items before the first block.
    const std::vector<std::string> header(p.Events().begin() + 10, p.Events().begin() + 20);
    // The business year of Schedule16Env runs from 2024/04/01 to 2025/03/31. Each date is split
    // into an era text and three ints, so the start becomes 令和, i6, i4, i1 and the end 令和, i7, i3,
    // i31.
    EXPECT_EQ(header, (std::vector<std::string>{
                          "File 10003000=株式会社見本", "File 10004200=令六・四・一以後終了事業年度分",
                          "File 10001200=令和", "File 10001400=i6", "File 10001600=i4", "File 10001800=i1",
                          "File 10002200=令和", "File 10002400=i7", "File 10002600=i3", "File 10002800=i31"}));
    // Line 1 (a total line): registered printed items by id, then its key
    // text; the unprinted item and the other block's item stay out.
    auto it = std::find(p.Events().begin(), p.Events().end(), "10005000=名称1");
    // Must be an ASSERT, because the next check steps one entry back and eight forward from this
    // position.
    ASSERT_NE(it, p.Events().end());
    EXPECT_EQ(std::vector<std::string>(it - 1, it + 8),
              (std::vector<std::string>{"Block BL_01", "10005000=名称1", "10009000=d1000.000000", "10010000=i1",
                                        "10011000=1", "10012000=K1", "10013000=key1", "EndBlock", "Block BL_01"}));
    // Five lines give five blocks: the blank line opens and closes its block too, it just puts no
    // value into it.
    EXPECT_EQ(p.Count("Block BL_01"), 5u);
    EXPECT_EQ(p.Only("10014000").size() + p.Only("10020000").size() + p.Only("Block BL_02").size(), 0u);
    EXPECT_EQ(p.Only("10005000").size(), 4u) << "the blank line prints nothing";
}

struct PageCase {
    // The test passes name to SCOPED_TRACE, so a failing check tells which row of the table it
    // belongs to.
    const char* name;
    // An end of -1 prints up to the last page, as the first row shows with the range 1-2.
    int lines, perPage, start, end, copies, printEmpty;
    int result;
    int blocks;         // "BL_01" blocks of all jobs
    const char* shown;  // text of the last box, or the start of an error box
    const char* range;  // the job's page range, when one ran
};

// The pages are the lines divided by perPage, rounded up. Start 2 with end 9 is cut to page 2, one
// page of 5 blocks, and the job numbers it 1-1. With 7 lines on pages of 5, the eighth block is
// opened before line index 7 proves missing, hence 8 blocks and a failure. In the same way,
// printing without lines opens one block and then fails.
const PageCase kPageCases[] = {
    {"two pages", 10, 5, 1, -1, 1, 0, 1, 10, "", "1-2"},
    {"end page beyond the last", 10, 5, 2, 9, 1, 0, 1, 5, "", "1-1"},
    {"two copies", 5, 5, 1, 1, 2, 0, 1, 10, "", "1-1"},
    {"start page beyond the last", 10, 5, 3, 3, 1, 0, 0, 0, "指定されたページは存在しません。", nullptr},
    {"no lines", 0, 5, 1, -1, 1, 0, 0, 0, "印刷すべきデータが存在しません。", nullptr},
    {"no lines printed anyway", 0, 5, 1, -1, 1, 1, 0, 1, "無効なインデックスが指定されました。", "1-1"},
    {"lines that do not fill the page", 7, 5, 1, -1, 1, 0, 0, 8, "無効なインデックスが指定されました。", "1-2"},
};

// The printer setting completes a copy of the data set's device mode; the
// data set keeps what it was given.
TEST(PrintPath, TheDataSetsDeviceModeIsCompletedOnACopy) {
    PrintEnv p;
    p.out.Register();
    p.out.Lay({1, 1, 1, 1, 1});
    const PRN_DEVMODE given{"", 2, 0};
    p.env.data.SetPrintOption(&given);
    EXPECT_EQ(p.out.Printout(), 1);
    // The copy that reaches the job carries the driver name of the printer section, whereas the
    // checks below find the data set's name still empty.
    EXPECT_EQ(p.Count("DevMode LaserA"), 1u);
    const PRN_DEVMODE* kept = p.env.data.GetPrintOption();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->DeviceName, "");
    EXPECT_EQ(kept->Orientation, 2);
    EXPECT_EQ(kept->PaperSize, 0);
}

TEST(PrintPath, PageLoop) {
    for (const PageCase& c : kPageCases) {
        SCOPED_TRACE(c.name);
        // A new environment per case, since events, job count and message boxes add up within one.
        PrintEnv p;
        p.out.Lay(std::vector<int32_t>(c.lines, LINE_MEISAI));
        p.Set([&](PRSETTING& s) {
            s.LinesPerPage = c.perPage, s.StartPage = c.start, s.EndPage = c.end;
            s.Copies = c.copies, s.PrintEmpty = c.printEmpty;
        });
        EXPECT_EQ(p.out.Printout(), c.result);
        EXPECT_EQ(p.Count("Block BL_01"), static_cast<std::size_t>(c.blocks));
        // An empty expected text means that no box may appear at all, which is stricter than
        // comparing the text.
        if (*c.shown) {
            EXPECT_NE(p.Shown().find(c.shown), std::string::npos) << p.Shown();
        } else {
            EXPECT_TRUE(p.box.shown.empty()) << p.Shown();
        }
        // One job is made per copy. A null range marks the cases that fail before a job is asked
        // for: no such page, or nothing to print.
        EXPECT_EQ(p.maker.script.jobs, c.range ? c.copies : 0);
        if (c.range) {
            // The bars on both sides pin the range down as a complete part of the Start entry, so
            // "1-1" does not match "1-12".
            EXPECT_NE(p.Only("Start")[0].find("|" + std::string(c.range) + "|"), std::string::npos);
        }
    }
    // The page items follow each page's blocks; the page of a block the
    // library refuses gets none.
    PrintEnv p;
    p.out.Lay(std::vector<int32_t>(10, LINE_MEISAI));
    EXPECT_EQ(p.out.Printout(), 1);
    EXPECT_EQ(p.Only("File 10051000").size(), 2u);
    EXPECT_EQ(p.out.GetPrintSetting().EndPage, 2) << "the end page is clamped";
    PrintEnv refused;
    refused.out.Lay(std::vector<int32_t>(10, LINE_MEISAI));
    // With 13 the first block ends the page: it is still closed by EndBlock, but no second block
    // is tried and the page items are left out.
    refused.maker.script.startBlockResult = 13;
    refused.out.Printout();
    EXPECT_EQ(refused.Count("Block BL_01"), 1u);
    EXPECT_EQ(refused.Count("EndBlock"), 1u);
    EXPECT_TRUE(refused.Only("File 10051000").empty());
}

struct EndCase {
    const char* name;
    int printKind;
    std::vector<int> endResults;
    int abortJob, xdwKnown, copies;
    int result, jobs;
    const char* shown;
};

// An end result of 1 is success and 3 an abort, which shows no message. After an abort on the
// printer (kind 2) the second copy is still made, yet its success does not lift the overall result
// from 0. In DocuWorks (kind 5) the abort stops the copies. Result 13 or 102 also stops them and
// picks a message by kind; for DocuWorks xdwKnown decides between the two texts.
const EndCase kEndCases[] = {
    {"every copy", 2, {1, 1}, -1, 0, 2, 1, 2, ""},
    {"first copy aborted on the printer", 2, {3, 1}, -1, 0, 2, 0, 2, ""},
    {"first copy aborted in DocuWorks", 5, {3, 1}, -1, 0, 2, 0, 1, ""},
    {"user abort", 2, {1, 1}, 0, 0, 2, 0, 1, ""},
    {"printer", 2, {13}, -1, 0, 2, 0, 1, "印刷が行えません。プリンタが正しく接続されているかを確認してください。"},
    {"PDF",
     4,
     {102},
     -1,
     0,
     1,
     0,
     1,
     "PDFファイル出力に失敗しました。環境が壊れている可能性があるため、処理を継続できません。"},
    {"DocuWorks, known error",
     5,
     {102},
     -1,
     1,
     1,
     0,
     1,
     "DocuWorksファイル出力が失敗しました。保存先の設定等が正しいか確認してください。"},
    {"DocuWorks, unknown error",
     5,
     {102},
     -1,
     0,
     1,
     0,
     1,
     "DocuWorksファイル出力が失敗しました。環境が壊れている可能性があるため、処理を継続できません。"},
};

TEST(PrintPath, TheEndOfEachJob) {
    for (const EndCase& c : kEndCases) {
        SCOPED_TRACE(c.name);
        PrintEnv p;
        p.out.Lay({1, 1, 1, 1, 1});
        p.Set([&](PRSETTING& s) { s.PrintKind = c.printKind, s.Copies = c.copies; });
        p.maker.script.endResults = c.endResults;
        p.maker.script.abortJob = c.abortJob;
        p.maker.script.xdwKnown = c.xdwKnown;
        EXPECT_EQ(p.out.Printout(), c.result);
        EXPECT_EQ(p.maker.script.jobs, c.jobs);
        // Each job that was made is also ended, including one aborted by the user.
        EXPECT_EQ(p.Count("EndPcust"), static_cast<std::size_t>(c.jobs));
        EXPECT_EQ(p.Shown(), c.shown);
        if (*c.shown) {
            // Failures found at the end of a job are warnings; those raised during printing, in
            // the next test, carry the error icon.
            EXPECT_EQ(p.box.shown.back().style, platform::MB_OK | platform::MB_ICONWARNING);
        }
    }
}

TEST(PrintPath, FailuresAreShownAndReportedAsFailure) {
    struct Case {
        const char* name;
        std::function<void(PrintEnv&)> arrange;
        const char* message;
        const char* trail;  // one entry the error box names
    };
    // Codes 14 and 15 give the definition message whether a value or the first block returns them.
    // Other codes, such as 10 from a field or 100 from the driver, appear in brackets in the
    // general message. The remaining rows break the data or the setting instead of the job's
    // answers.
    const Case cases[] = {
        {"definition", [](PrintEnv& p) { p.maker.script.fieldResults["10009000"] = 15; },
         "印刷定義ファイルがみつからないか内容が不正です。", "CPrintOutPut::BlockPrint()"},
        {"definition missing, found by a value", [](PrintEnv& p) { p.maker.script.fieldResults["10009000"] = 14; },
         "印刷定義ファイルがみつからないか内容が不正です。", "CPrintOutPut::PrintErrorCheck()"},
        {"definition missing, found by the first block", [](PrintEnv& p) { p.maker.script.startBlockResult = 14; },
         "印刷定義ファイルがみつからないか内容が不正です。", "CPrintOutPut::BlockPrint()"},
        {"definition broken, found by the first block", [](PrintEnv& p) { p.maker.script.startBlockResult = 15; },
         "印刷定義ファイルがみつからないか内容が不正です。", "CPrintOutPut::BlockPrint()"},
        {"no field", [](PrintEnv& p) { p.maker.script.fieldResults["10013000"] = 10; },
         "印刷中にエラーが発生しました。[10]", "CPrintOutPut::PutData()"},
        {"printer driver", [](PrintEnv& p) { p.maker.script.driverResult = 100; },
         "印刷中にエラーが発生しました。[100]", "CPrintOutPut::_fnInitPCCust()"},
        {"missing key text", [](PrintEnv& p) { p.out.GetLineArray()[0]->KeyMap->erase(10012000); },
         "編集元参照データエリアが存在しません。", "CPrintOutPut::Printout()"},
        {"line kind", [](PrintEnv& p) { p.out.GetLineArray()[2]->LineKubun = LINE_SHOUGAKU; },
         "無効なデータ区分が設定されています。[LINE]", "CPrintOutPut::BlockPrint()"},
        {"item kind", [](PrintEnv& p) { p.out.GetLineArray()[0]->PRItemMap->Put(PRITEM{9, 10005000, "", 0, 0}); },
         "無効なデータ区分が設定されています。[ITEM]", "CPrintOutPut::PutData()"},
        {"no job maker", [](PrintEnv& p) { p.out.SetPrintJobMaker(nullptr); }, "PRINT JOB MAKER NULL POINTER",
         "CPrintOutPut::Printout()"},
        {"layout index", [](PrintEnv& p) { p.Set([](PRSETTING& s) { s.LayoutIndex = 4; }); },
         "INDEX ERROR[ ARRAY SIZE OVER ]", "CPrintOutPut::_fnInitPCCust()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintEnv p;
        p.out.Register();
        p.out.Lay({1, 1, 1, 1, 1});
        // Runs after Register and Lay, because several cases change the lines that Lay has just
        // made.
        c.arrange(p);
        EXPECT_EQ(p.out.Printout(), 0);
        // Exactly one box: a failure deep in the print must not be reported again on its way out.
        // The ASSERT also guards the access to back() below.
        ASSERT_EQ(p.box.shown.size(), 1u);
        EXPECT_NE(p.Shown().find(c.message), std::string::npos) << p.Shown();
        EXPECT_NE(p.Shown().find(c.trail), std::string::npos) << p.Shown();
        // The style also holds the button bits, so the icon part is masked out before comparing.
        EXPECT_EQ(p.box.shown.back().style & platform::MB_ICONMASK, platform::MB_ICONERROR);
    }
    // Without a printer setting the job is never set up nor started: its
    // blocks are refused and its end fails.
    PrintEnv p;
    p.out.Lay({1, 1, 1, 1, 1});
    // No section of this name was stored in the constructor, so no printer setting is found for
    // the key.
    p.Set([](PRSETTING& s) { s.PrinterKey[1] = "NONE"; });
    EXPECT_EQ(p.out.Printout(), 0);
    EXPECT_TRUE(p.Only("Start").empty());
    EXPECT_TRUE(p.Only("Paper").empty());
    // The job that was not started answers its end with 13, so the user sees the same text as in
    // the "printer" row of kEndCases.
    EXPECT_EQ(p.Shown(), "印刷が行えません。プリンタが正しく接続されているかを確認してください。");
}

TEST(PrintPath, SmallAmountNoteOnPageOneOfTheStraightLineAndDecliningBalanceForms) {
    struct Case {
        int report;
        int kubun;
        double sum;
        const char* field1;
        const char* field2;
        bool noted;
    };
    // The note needs both the flag 1 and a sum other than 0; the third row lacks the flag, the
    // fourth the sum. The pair of fields depends on the report code: 10051000 and 10052000 for
    // 6110 and 6134, 10054000 and 10055000 for 6218 and 6219.
    const Case cases[] = {
        {6110, 1, 1234567, "10051000", "10052000", true},
        {6219, 1, 1234567, "10054000", "10055000", true},
        {6134, 0, 1234567, "10051000", "10052000", false},
        {6218, 1, 0, "10054000", "10055000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        PrintEnv p;
        p.out.Lay(std::vector<int32_t>(10, LINE_MEISAI));
        p.Set([&](PRSETTING& s) { s.ReportCode = c.report; });
        p.env.Houjinzei().GetJouken()->PRShougakuBikouKubun = c.kubun;
        p.base.GetShougakuGoukeiPtr()->Syutokukakaku = c.sum;
        EXPECT_EQ(p.out.Printout(), 1);
        const auto first = p.Only(std::string("File ") + c.field1);
        const auto second = p.Only(std::string("File ") + c.field2);
        // Ten lines make two pages, and the fields are put on both, with an empty text where there
        // is no note. Entry 0 is page one and entry 1 page two.
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 2u);
        const std::string f1 = std::string("File ") + c.field1 + "=", f2 = std::string("File ") + c.field2 + "=";
        if (c.noted) {
            // The sentence is too long for one field and runs on in the second, where the sum is
            // written with separators: 1234567 becomes 1,234,567.
            EXPECT_EQ(first[0], f1 + "取得価額30万円未満の減価償却資産について措置法67の8の規定を適用している。また、適"
                                     "用した減価償却資産");
            EXPECT_EQ(second[0], f2 + "の取得価額の合計額は1,234,567円であり、その明細は別途保管している。");
        } else {
            EXPECT_EQ(first[0], f1);
            EXPECT_EQ(second[0], f2);
        }
        EXPECT_EQ(first[1], f1);
        EXPECT_EQ(second[1], f2);
    }
}

TEST(PrintPath, HeaderOfTheReportCodes) {
    // The month count of the H19 editions: the current period's months on a
    // final closing, else from the start (or the founding within the first
    // half) to the interim date.
    struct Case {
        int report;
        int kessann;
        int32_t seturitu;
        const char* months;  // nullptr: no month count
        const char* heading;
    };
    // April to the interim date 2024/09/30 is 6 months; with a founding on 2024/06/01, June to
    // September is 4. A final closing takes the full 12. Code 6110 has a heading but no month
    // count, and the unknown code 9999 prints with an empty heading.
    const Case cases[] = {
        {6119, 1, 0, "12", "H19 heading"},
        {6219, 2, 0, "6", "H19 decl heading"},
        {6219, 2, 20240601, "4", "H19 decl heading"},
        {6110, 2, 0, nullptr, "old heading"},
        {9999, 1, 0, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        PrintEnv p;
        p.out.Lay({1, 1, 1, 1, 1});
        p.env.profile->CyuukannYMD = Wareki(20240930);
        // Wareki(0) leaves the date unset, which stands for a business without a founding date to
        // consider.
        p.env.profile->SeturituYMD = Wareki(c.seturitu);
        p.env.Houjinzei().GetJouken()->CalcKessannKubun = c.kessann;
        // The three editions get different headings in every case, so a heading taken from the
        // wrong edition is noticed.
        p.env.Houjinzei().GetBepInfoJouken(BK_1601H19)->NendoString = "H19 heading";
        p.env.Houjinzei().GetBepInfoJouken(BK_1602H19)->NendoString = "H19 decl heading";
        p.env.Houjinzei().GetBepInfoJouken(BK_1601)->NendoString = "old heading";
        p.Set([&](PRSETTING& s) { s.ReportCode = c.report; });
        EXPECT_EQ(p.out.Printout(), 1);
        const auto months = p.Only("File 10067000");
        if (c.months) {
            ASSERT_EQ(months.size(), 1u);
            EXPECT_EQ(months[0], std::string("File 10067000=") + c.months);
        } else {
            EXPECT_TRUE(months.empty());
        }
        EXPECT_EQ(p.Only("File 10004200"), (std::vector<std::string>{std::string("File 10004200=") + c.heading}));
    }
}

TEST(PrintPath, SecondBlockOfTheTwoSectionForms) {
    PrintEnv p;
    p.out.Register();
    p.out.Lay({1, 4, 1, 1, 1});
    p.Set([](PRSETTING& s) { s.ReportCode = 6633; });
    EXPECT_EQ(p.out.Printout(), 1);
    auto first2 = std::find(p.Events().begin(), p.Events().end(), "Block BL_02");
    ASSERT_NE(first2, p.Events().end());
    // Counts the first section's blocks up to the first BL_02; all five must lie before it.
    EXPECT_EQ(std::count(p.Events().begin(), first2, "Block BL_01"), 5) << "the first section's page comes first";
    EXPECT_EQ(p.Count("Block BL_02"), 5u);
    // Line index 1 is blank, so "second1" is missing although the line has its block in the count
    // of five above.
    EXPECT_EQ(p.Only("10020000"), (std::vector<std::string>{"10020000=second0", "10020000=second2", "10020000=second3",
                                                            "10020000=second4"}));
    // Only the second section's items go into its block.
    EXPECT_EQ(std::vector<std::string>(first2, first2 + 3),
              (std::vector<std::string>{"Block BL_02", "10020000=second0", "EndBlock"}));
}

TEST(PrintPath, PlaceholdersOnTheBlankLinesOfTheLumpSumForm) {
    PrintEnv p;
    p.out.Lay(std::vector<int32_t>(24, LINE_BLANK));
    p.Set([](PRSETTING& s) { s.ReportCode = 6610, s.LinesPerPage = 12; });
    EXPECT_EQ(p.out.Printout(), 1);
    std::string slots;
    for (const auto& e : p.Events()) {
        if (e == "10007000=（当期分）") slots += "T";
        if (e == "10006200=    ・  ・  ") slots += "d";
        if (e == "10008200=    ・  ・  ") slots += "D";
    }
    EXPECT_EQ(slots,
              "dDdDdDdDdDTdDdDdDdDdDT"
              "dDdDdDdDdDTdDdDdDdDdDT");

    // Other forms print nothing for a blank line.
    PrintEnv other;
    other.out.Lay(std::vector<int32_t>(5, LINE_BLANK));
    other.Set([](PRSETTING& s) { s.ReportCode = 6618; });
    other.out.Printout();
    EXPECT_TRUE(other.Only("10006200").empty());
}

// A small-amount form built from the fixture, printed under report code 6719
// to a recording job.
struct SmallAmountPrint {
    qvtest::ShortFormsEnv env;
    std::unique_ptr<CQVOutPutB60S6XXX> out;
    RecordingMaker maker;
    platform::RecordingMessageBox box;
    platform::ScopedMessageBoxService scoped{&box};

    SmallAmountPrint() {
        // Must come before Lines, which builds the lines for the output case in force. Case 2
        // fills up the page with blank lines: six assets and nine blanks, 15 lines.
        env.SetOutputCase(BK_1607H19, 2);
        out = env.Lines(BK_1607H19);
        auto area = platform::SettingsArea::Open("DORVI", "Qv72");
        area->SetValue("Printer\\S", "FormName", platform::SettingsValue::Text("S"));
        PRSETTING s;
        s.PrinterKey[0] = "S";
        // The 15 lines split into three pages of 5, which is why the total's field is expected
        // three times below.
        s.LinesPerPage = 5;
        s.ReportCode = 6719;
        out->SetPrintSetting(s);
        out->SetPrintJobMaker(&maker);
    }
    std::string LastMessage() const { return box.shown.empty() ? "" : box.shown.back().text; }
};

TEST(PrintPath, SmallAmountTotalOnPageOneOfTheSmallAmountForm) {
    SmallAmountPrint p;
    EXPECT_EQ(p.out->Printout(), 1) << p.LastMessage();
    std::vector<std::string> totals;
    for (const auto& e : p.maker.script.events)
        if (e.rfind("File 10018000", 0) == 0) totals.push_back(e);
    // The total 850000 goes out as a double on page one; the later pages get an empty text in the
    // same field, not a zero.
    EXPECT_EQ(totals, (std::vector<std::string>{"File 10018000=d850000.000000", "File 10018000=", "File 10018000="}));
}

// An object made by the schedule forms alone, with no export run, prints the
// items of its lines, not only the header.
TEST(PrintPath, AnObjectMadeWithoutAnExportPrintsTheItemsOfItsLines) {
    SmallAmountPrint p;
    ASSERT_EQ(p.out->Printout(), 1) << p.LastMessage();
    const PRLINE& first = *p.out->GetLineArray().front();
    // The count below would mean nothing for a blank line, so the first line must be a detail
    // line.
    ASSERT_EQ(first.LineKubun, LINE_MEISAI);
    int items = 0;
    for (const auto& e : p.maker.script.events) {
        // At the first block nothing has been counted yet, so the loop passes it and stops at the
        // next one.
        if (e == "Block BL_01" && items > 0) break;  // the first line's block only
        // Item entries begin with their id, which starts with 1, while header and page items begin
        // with "File" and are not counted.
        if (e.rfind("1", 0) == 0 && e.find('=') != std::string::npos) ++items;
    }
    EXPECT_GT(items, 5) << "the first line's block holds its items";
    const PRITEMREF type = first.FindItem(10009000);  // the asset type's name
    ASSERT_NE(type, nullptr);
    EXPECT_NE(std::find(p.maker.script.events.begin(), p.maker.script.events.end(), "10009000=" + std::string(type->Text())),
              p.maker.script.events.end());
}

}  // namespace
