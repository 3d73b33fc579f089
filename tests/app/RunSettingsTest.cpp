/*
 * Checks how a run's settings are gathered and judged: what the property object takes from the
 * launch parameters and the stored settings, how it prepares the default connection, and how it
 * records a failed export. The fixture's tests share a stored settings area, reached through
 * regist, and the OEM and stand-alone modes, which hold for the whole process and are reset after
 * each test. The connection test and the skip list are driven by tables whose rows set up their
 * own state before the call. The skip list and the export target are free functions and are tested
 * without the fixture.
 */
#include "app/QvPropertyData.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "dataset/QVData.h"
#include "foundation/QVDB.h"
#include "foundation/QVRegist.h"
#include "platform/base/System.h"
#include "platform/db/ZarnDTManage.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/settings/ZarnRegKey.h"
#include "platform/ui/MessageBox.h"
#include "schedule16/QVOutPutB60S6XXX.h"
#include "tests/support/TestEnv.h"

using namespace platform;

namespace {

class RunSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        CZarnOEMInfo::Reset();
        ZarnDTMSetStandAloneMode(0, 0);
    }
    // The value is stored first and the cached mode dropped before Initialize, so that GetOEMMode
    // answers with the mode just written. A failed assertion leaves only this helper, not the test
    // that called it.
    static void SetOEMMode(int mode) {
        ASSERT_TRUE(WritePlatformNumber("", kOEMModeValue, mode));
        CZarnOEMInfo::Reset();
        ASSERT_EQ(CZarnOEMInfo::Initialize(), 1);
        ASSERT_EQ(CZarnOEMInfo::GetOEMMode(), mode);
    }
    // GetValue's own result is not looked at, so a test that has to tell a missing value from an
    // empty one asks IsExistValue as well.
    std::string Value(const char* key, const char* name) {
        std::string value;
        regist.GetValue(key, value, name);
        return value;
    }
    CQVRegist regist{"DORVI", "Qv72", 1};
};

TEST_F(RunSettingsTest, StartsWithEveryFormChosenAndNoCounts) {
    CQvPropertyData property;
    const TAGJOUKEN jouken = property.GetTagExport()->GetJouken();
    int flags = 0;
    for (int i = 0; i < TAGJOUKEN::kSlots; ++i) {
        bool isFlag = false;
        // The flag slots are taken from the edition table, not listed here. A slot that is no
        // edition's flag, such as a row count, must start at 0.
        for (const TAGEDITION& ed : TagEditions()) isFlag = isFlag || ed.nFlagSlot == i;
        EXPECT_EQ(jouken[i], isFlag ? 1 : 0) << i;
        flags += isFlag;
    }
    // Counts slots, not editions: two editions sharing a flag slot would be counted once and make
    // the total fall short.
    EXPECT_EQ(flags, 22);
    EXPECT_EQ(property.GetResult(), 0);
    EXPECT_EQ(property.GetData(), nullptr);
}

TEST_F(RunSettingsTest, InitTakesTheFolderInLaunchMode1AndThePathOtherwise) {
    // Stored before both objects are initialized, so the empty folder in launch mode 2 means the
    // stored one was passed over, not that there was none. The path given in launch mode 1 serves
    // the same purpose the other way round.
    regist.SetValue("Environment", "/home/u/exports", "ExportFolder");
    CQvPropertyData interactive;
    interactive.Init(1, "/given/path.xml", "");
    EXPECT_EQ(interactive.GetExportFolder(), "/home/u/exports");
    EXPECT_EQ(interactive.GetExportPath(), "");
    CQvPropertyData launched;
    launched.Init(2, "/given/path.xml", "000101");
    EXPECT_EQ(launched.GetExportFolder(), "");
    EXPECT_EQ(launched.GetExportPath(), "/given/path.xml");
    EXPECT_EQ(launched.GetSelectCode(), "000101");
    launched.SetExportFolder("/tmp/x");
    // Saving is not tied to launch mode 1: here it replaces the stored folder from an object
    // initialized for mode 2.
    launched.SaveExportFolder();
    EXPECT_EQ(Value("Environment", "ExportFolder"), "/tmp/x");
}

TEST_F(RunSettingsTest, StandAloneInstallationsPointTheDefaultServerAtTheLocalOne) {
    const std::string computer = GetComputerName();
    ASSERT_FALSE(computer.empty());
    struct Case {
        int oem, edition;
        const char* stored;  // null: no value; "=" this computer's name
        bool hasDatabase;
        const char* server;    // afterwards; null: still missing
        const char* database;  // afterwards; null: still missing
        int standAlone;
    };
    // In OEM mode 1, editions 2 and 3 are stand-alone. A stored server that is neither "(local)"
    // nor this computer's name becomes "(local)", and its database is emptied because it belonged
    // to the other server: "OTHER" with QV72DB ends as "(local)" with "". Only values that exist
    // are changed, so a missing server or database stays missing. Edition 0 and OEM mode 2 leave
    // both values as they were.
    const Case cases[] = {
        {1, 2, "(local)", true, "(local)", "QV72DB", 1},
        {1, 2, "=", true, "=", "QV72DB", 1},
        {1, 3, "OTHER", true, "(local)", "", 1},
        {1, 2, "OTHER", false, "(local)", nullptr, 1},
        {1, 2, nullptr, true, nullptr, "QV72DB", 1},
        {1, 2, "(LOCAL)", true, "(local)", "", 1},  // case-sensitive
        {1, 0, "OTHER", true, "OTHER", "QV72DB", 0},
        {2, 2, "OTHER", true, "OTHER", "QV72DB", 0},  // OEM mode 2 only switches stand-alone off
    };
    // Used for the stored and the expected server alike, so the table holds on a computer of any
    // name.
    auto expand = [&](const char* text) { return std::string(text) == "=" ? computer : std::string(text); };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oem << "/" << c.edition << "/" << (c.stored ? c.stored : "-"));
        ASSERT_TRUE(WritePlatformNumber("Products\\DORVI\\Qv72", kEditionValue, c.edition));
        SetOEMMode(c.oem);
        CZarnRegKey key;
        ASSERT_EQ(key.Initialize(0, "DORVI", "Qv72", 1), 1);
        // The rows share one settings area, so both values are deleted first; otherwise one left
        // by the row before would stand in for a value this row wants missing.
        key.DeleteValue("Data", "DefSelectServer");
        key.DeleteValue("Data", "DefSelectDatabase");
        if (c.stored) regist.SetValue("Data", expand(c.stored), "DefSelectServer");
        if (c.hasDatabase) regist.SetValue("Data", "QV72DB", "DefSelectDatabase");
        // No row expects 7, so a 0 or 1 read afterwards must have been set by PrepareConnection,
        // also in the rows where stand-alone ends up off.
        ZarnDTMSetStandAloneMode(7, 0);

        CQvPropertyData property;
        property.LoadEdition();
        EXPECT_EQ(property.GetInstallKind(), c.edition);
        property.PrepareConnection();
        EXPECT_EQ(ZarnDTMGetStandAloneMode(), c.standAlone);
        EXPECT_EQ(regist.IsExistValue("Data", "DefSelectServer"), c.server ? 1 : 0);
        if (c.server) {
            EXPECT_EQ(Value("Data", "DefSelectServer"), expand(c.server));
        }
        // Existence is checked apart from the content because an emptied database ("") and a
        // missing one (null) are different outcomes in the table.
        EXPECT_EQ(regist.IsExistValue("Data", "DefSelectDatabase"), c.database ? 1 : 0);
        if (c.database) {
            EXPECT_EQ(Value("Data", "DefSelectDatabase"), c.database);
        }
    }
}

TEST_F(RunSettingsTest, AnExportThatRaisesOrIsRefusedCountsAsFailed) {
    qvtest::TempDir dir("export");
    CQvPropertyData property;
    property.Init(2, (dir.path() / "out.xml").string(), "");
    property.CreateData();
    property.GetData()->CreateClass();
    EXPECT_EQ(property.WriteAccessLog("a", "b"), 1);  // no data key: nothing to write
    property.GetTagExport()->SetData(property.GetData());
    // The factory throws when the export asks for its lines. The exception has to pass through
    // Export to the caller, and the result must be marked as failed on the way.
    property.GetTagExport()->GetExportData().SetOutPutFactory([](int32_t) -> std::unique_ptr<CQVOutPutB60S6XXX> {
        CQVException e;
        e.SetMessage("BROKEN LINES");
        throw e;
    });
    EXPECT_THROW(property.Export(), CQVException);
    EXPECT_EQ(property.GetResult(), CQvPropertyData::kResultFailed);

    // The other way to fail: a refused target raises nothing, but returns 0 and keeps the text of
    // CheckExportTarget for the caller to show.
    CQvPropertyData relative;
    relative.Init(2, "out.xml", "");
    EXPECT_EQ(relative.Export(), 0);
    EXPECT_EQ(relative.GetResult(), CQvPropertyData::kResultFailed);
    EXPECT_EQ(relative.GetExportErrorText(), CheckExportTarget("out.xml"));
    // This is the target of the first property, so it shows that the export that raised left no
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.xml"));
}

// The export's access-log entry that cannot reach the data manager says why
// after its fixed text.
TEST_F(RunSettingsTest, AnAccessLogOutOfReachNamesTheReason) {
    RecordingMessageBox boxes;
    ScopedMessageBoxService service(&boxes);
    CQvPropertyData property;
    property.CreateData();
    property.GetData()->CreateClass();
    // Without a data key WriteAccessLog returns 1 before it writes anything, as the test above
    // shows, and the unknown server would never be tried.
    property.GetData()->GetDB()->SetDataKey(1);
    property.GetData()->GetDB()->SetDBInfo("NOSUCH", "QV72DB", "qv72demo");
    EXPECT_EQ(property.WriteAccessLog("a", "b"), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "アクセスログの書き込みに失敗したため、処理を継続できません。\nデータベース接続を確認してください。 (no "
              "data server NOSUCH)");
}

// Row counts by form code for the conditions; flags by form code for the run.
struct SkipCase {
    const char* name;
    std::vector<int32_t> chosen;
    std::vector<std::pair<int32_t, int32_t>> counts;  // form code, rows
    int32_t current1608 = 0;                          // current-period rows of the chosen 16(8)
    // 3 goes with an empty text and 2 with at least one listed form.
    int result;
    const char* text;
};

TEST(SkipList, LinesOfChosenFormsWithoutRowsOrBeyondTheLumpSumForm) {
    // The 16(8) rows mark out the limits of its form: 6 rows with 1 current are taken whole, while
    // 7 rows, or 3 rows with 2 current, give the line about partial data. Having no rows outweighs
    // the current count, so 0 rows with 5 current is reported as no data.
    const SkipCase cases[] = {
        {"every chosen form has rows", {160134, 160234, 160835}, {{160134, 3}, {160234, 1}, {160835, 6}}, 1, 3, ""},
        {"a form not chosen is never listed", {160134}, {{160134, 2}}, 0, 3, ""},
        {"no rows",
         {160109, 160209, 160409, 160609, 160709},
         {{160209, 4}},
         0,
         2,
         "・十六(一)は、データが存在しないためエクスポートされません。\n"
         "・十六(四)は、データが存在しないためエクスポートされません。\n"
         "・十六(六)は、データが存在しないためエクスポートされません。\n"
         "・十六(七)は、データが存在しないためエクスポートされません。\n"},
        {"16(8) H19, 6 rows and 1 current", {160809}, {{160809, 6}}, 1, 3, ""},
        {"16(8) H19, 7 rows", {160809}, {{160809, 7}}, 1, 2, "・十六(八)の一部データはエクスポートされません。\n"},
        {"16(8) H19, 2 current", {160809}, {{160809, 3}}, 2, 2, "・十六(八)の一部データはエクスポートされません。\n"},
        {"16(8) H19, no rows", {160809}, {}, 5, 2, "・十六(八)は、データが存在しないためエクスポートされません。\n"},
        {"16(8) H35, 7 rows",
         {160437, 160835},
         {{160835, 7}},
         0,
         2,
         "・十六(四)は、データが存在しないためエクスポートされません。\n"
         "・十六(八)の一部データはエクスポートされません。\n"},
        {"deferred editions",
         {160633, 160637},
         {{160633, 1}},
         0,
         2,
         "・十六(六)は、データが存在しないためエクスポートされません。\n"},
        {"older editions are never listed", {160100, 160200, 160500, 160600, 160108, 160708}, {}, 0, 3, ""},
        {"every edition from 2007, in the list's order",
         {160637, 160633, 160609, 160437, 160434, 160234, 160134, 160409, 160209, 160109, 160709, 160835, 160809},
         {},
         0,
         2,
         "・十六(一)は、データが存在しないためエクスポートされません。\n"
         "・十六(二)は、データが存在しないためエクスポートされません。\n"
         "・十六(四)は、データが存在しないためエクスポートされません。\n"
         "・十六(一)は、データが存在しないためエクスポートされません。\n"
         "・十六(二)は、データが存在しないためエクスポートされません。\n"
         "・十六(四)は、データが存在しないためエクスポートされません。\n"
         "・十六(四)は、データが存在しないためエクスポートされません。\n"
         "・十六(六)は、データが存在しないためエクスポートされません。\n"
         "・十六(六)は、データが存在しないためエクスポートされません。\n"
         "・十六(六)は、データが存在しないためエクスポートされません。\n"
         "・十六(七)は、データが存在しないためエクスポートされません。\n"
         "・十六(八)は、データが存在しないためエクスポートされません。\n"
         "・十六(八)は、データが存在しないためエクスポートされません。\n"},
    };
    for (int launchMode : {1, 2}) {
        for (const SkipCase& c : cases) {
            SCOPED_TRACE(c.name);
            TAGJOUKEN jouken{};
            std::array<int32_t, kBeppyouCount> flags{};
            // Each chosen form is set in both places the function is given, the flags by form code
            // and the edition's slot in the conditions. The edition is used without a null check,
            // so a code added to the table must have one.
            for (int32_t code : c.chosen) {
                flags[static_cast<size_t>(BeppyouIndex(code))] = 1;
                jouken[TagEditionOfForm(code)->nFlagSlot] = 1;
            }
            // Forms without an entry keep the count 0 from the initialization of jouken, which is
            // how a row says that a chosen form has no data.
            for (auto [code, rows] : c.counts) jouken[TagEditionOfForm(code)->nCountSlot] = rows;
            // Both slots get the number, so a row need not say which edition of 16(8) it belongs
            // to.
            jouken[32] = jouken[43] = c.current1608;
            std::string text;
            // The lines come in the list's own order: the last row passes its 13 codes shuffled
            // and still expects them sorted by edition and form.
            EXPECT_EQ(ListSkippedForms(jouken, flags, launchMode, text), c.result);
            std::string expected = c.text;
            // The table is worded for launch mode 1; mode 2 differs only in saying import for
            // export. The loop ends because the new word does not contain the old one.
            if (launchMode == 2)
                for (size_t at; (at = expected.find("エクスポート")) != std::string::npos;)
                    expected.replace(at, std::string("エクスポート").size(), "インポート");
            EXPECT_EQ(text, expected);
        }
    }
}

TEST(ExportTarget, OnlyAnAbsolutePathToAFileOrANewNameIsTaken) {
    qvtest::TempDir dir("target");
    const auto file = dir.path() / "old.xml";
    std::ofstream(file) << "old";
    // The link leads to a file that is itself accepted, so refusing it shows that the link is
    // judged and not what it points to.
    std::filesystem::create_symlink(file, dir.path() / "link.xml");
    ASSERT_EQ(::mkfifo((dir.path() / "fifo.xml").c_str(), 0600), 0);
    EXPECT_EQ(CheckExportTarget((dir.path() / "new.xml").string()), "");
    EXPECT_EQ(CheckExportTarget(file.string()), "");
    // An empty answer means the target is taken, any other is the reason for refusing it. The last
    // path has a file where its folder should be, and the one before it a folder that does not
    // exist.
    for (const std::string& bad : {std::string(""), std::string("out.xml"), std::string("./out.xml"),
                                   dir.path().string(), (dir.path() / "link.xml").string(),
                                   (dir.path() / "fifo.xml").string(), std::string("/dev/null"),
                                   (dir.path() / "gone" / "x.xml").string(), (file / "x.xml").string()})
        EXPECT_NE(CheckExportTarget(bad), "") << bad;
    // A later export would take a file of a temporary file's name for a
    // killed run's; earlier versions' form is no longer taken.
    const std::string temporary = (dir.path() / ".QVHJ12345-abcdef.tmp").string();
    EXPECT_EQ(CheckExportTarget(temporary),
              "エクスポートファイルに一時ファイルと同じ形式の名前は指定できません。\n別の名前を指定してください。\n" +
                  temporary);
    EXPECT_EQ(CheckExportTarget((dir.path() / "QVHJ12345-abcdef").string()), "");
}

}  // namespace
