// The product's registry settings and the settings check with every default.
#include <filesystem>
#include <fstream>
#include <functional>
#include <variant>

#include <gtest/gtest.h>

#include "foundation/QVRegist.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/settings/ZarnRegKey.h"
#include "tests/support/TestEnv.h"

namespace {

// Runs the product's settings class against a store in a temporary folder and covers single
// values, the settings check, the two type lists and the error reports. Many tests prepare the
// store through one CQVRegist object and read it back through a fresh one, so that what they
// compare has reached the store. The fixture gives each test its own store root and resets the OEM
// mode afterwards; tests that loop over modes or cases open a further root for each round. Each
// list has its own key, with numbered entry keys below it.
const std::string kHoujin = "Environment\\SisanSyurui\\Houjin";
const std::string kKojin = "Environment\\SisanSyurui\\Kojin";

class QVRegistTest : public ::testing::Test {
protected:
    // The OEM mode lives outside the fixture, so a changed mode would otherwise reach the next
    // test. TearDown also runs after a failed ASSERT.
    void TearDown() override { CZarnOEMInfo::Reset(); }
    // Reads through an object of its own, not the one under test. A missing value reads as 0, not
    // as -99, so a test has to ask IsExistValue to tell a missing value from a stored 0.
    static int32_t Num(const std::string& key, const std::string& name) {
        CQVRegist r("DORVI", "Qv72", 1);
        int32_t v = -99;
        r.GetValue(key, v, name);
        return v;
    }
    static std::string Text(const std::string& key, const std::string& name) {
        CQVRegist r("DORVI", "Qv72", 1);
        // Replaced by "" when the value is missing; "unset" never stands for a missing text.
        std::string v = "unset";
        r.GetValue(key, v, name);
        return v;
    }
    // Kind 1 is the corporations' list, kind 2 the individuals' list.
    static SISANSYURUILIST List(int kind) {
        CQVRegist r("DORVI", "Qv72", 0);
        SISANSYURUILIST l;
        r.ReadSisanSyuruiList(kind, l);
        return l;
    }
    // Asks the registry object for the path, so the tests do not depend on how the store names its
    // file.
    static std::string StorePath() {
        auto reg = ZarnRegKeyCreateInstance(1);
        reg->Initialize(0, "DORVI", "Qv72", 1);
        return reg->GetStorePath();
    }
    // Takes the first factory entry and changes three fields. The 7 differs from the factory's 10,
    // so an entry read back cannot be mistaken for a factory one.
    static SISANSYURUIENTRY UserEntry(const std::string& code, const std::string& name) {
        SISANSYURUIENTRY e = SisanSyuruiFactoryEntry(1, 0, 1);
        e.Code = code;
        e.Name = name;
        e.ZanzonWariai = 7;
        return e;
    }
    // Has to stand before env_, which takes its path: members are built in this order and
    // destroyed in reverse, so env_ ends while the folder object still exists.
    qvtest::TempDir dir_{"regist"};
    qvtest::ScopedEnv env_{platform::kSettingsRootEnv, dir_.path().string()};
};

TEST_F(QVRegistTest, MissingValuesReadAsZeroOrEmptyAndSetValueCreatesOrOverwrites) {
    CQVRegist r("DORVI", "Qv72", 1);
    // Neither 42 nor "old" may survive: reading a missing value overwrites the caller's variable
    // and raises nothing.
    int32_t n = 42;
    std::string t = "old";
    r.GetValue("Environment", n, "GetujiHasuuSyori");
    r.GetValue("Data", t, "DefSelectServer");
    EXPECT_EQ(0, n);
    EXPECT_EQ("", t);
    // Reading a missing value must not create it.
    EXPECT_EQ(0, r.IsExistValue("Data", "DefSelectServer"));

    r.SetValue("Environment", "/home/u/out", "ExportFolder");
    r.SetValue("Environment", "/tmp", "ExportFolder");
    r.SetValue("", "Title", "ProgramTitle");  // the product key itself
    r.GetValue("Environment", t, "ExportFolder");
    EXPECT_EQ("/tmp", t);
    EXPECT_EQ(1, r._CheckCreateValue("", "ProgramTitle"));
    EXPECT_EQ("Title", r.GetProgramTitle());
}

TEST_F(QVRegistTest, UnreadableExistingValueRaisesWithKeyAndValueNames) {
    CQVRegist r("DORVI", "Qv72", 1);
    r.SetValue("Data", "owner", "OwnerName");
    int32_t n = 0;
    try {
        r.GetValue("Data", n, "OwnerName");  // a text read as a number
        FAIL();
    } catch (CQVException& e) {
        EXPECT_EQ("[GetValue(KeyName = Data)(ValueName = OwnerName)] ERROR", e.GetMessage());
        // One item, because the test calls GetValue directly. Methods that call others add items
        // of their own, as the failure table further down shows.
        ASSERT_EQ(1, e.GetTrailCount());
        EXPECT_EQ("CQVRegist", e.GetTrailItem(0).strClassName);
        EXPECT_EQ("GetValue()", e.GetTrailItem(0).strMethod);
    }
}

TEST_F(QVRegistTest, CheckCreateValueKeepsAnExistingValueAndItsType) {
    CQVRegist r("DORVI", "Qv72", 1);
    r.SetValue("Environment", 1, "GetujiHasuuSyori");
    r.SetValue("Environment", "kept", "ExportFolder");
    r._CheckCreateValue("Environment", 5, "GetujiHasuuSyori");
    // Offers a number as the default for a value stored as text. The text has to stay as it is,
    // type included, or the Text read below would raise.
    r._CheckCreateValue("Environment", 3, "ExportFolder");
    r._CheckCreateValue("Environment", 5, "NewNumber");
    EXPECT_EQ(1, Num("Environment", "GetujiHasuuSyori"));
    EXPECT_EQ("kept", Text("Environment", "ExportFolder"));
    EXPECT_EQ(5, Num("Environment", "NewNumber"));
}

TEST_F(QVRegistTest, InitCheckCreatesEveryDefault) {
    using V = std::variant<int32_t, std::string>;
    // The type of a default counts as much as its value: the variant's alternative decides which
    // GetValue overload reads it back.
    struct Default {
        const char* key;
        const char* name;
        V value;
    };
    // Being a std::string, it selects the text side of the variant in the table.
    const std::string e;
    const std::vector<Default> defaults = {
        {"Data", "DefSelectServer", e},           {"Data", "DefSelectDatabase", e},
        {"Data", "DefSelectSubServer", e},        {"Data", "DefSelectSubDatabase", e},
        {"Environment", "GetujiHasuuSyori", 5},   {"Environment", "ExportFolder", e},
        {"Environment", "IkkatuAutoCalc", 0},     {"Environment", "SisanCodeAutoInput", 1},
        {"Environment", "UseBunkatuCode", 1},     {"Environment", "UseKouzou", 1},
        {"Environment", "UseSaimoku", 1},         {"Environment", "UseTanni", 1},
        {"Environment", "GetugakuSettingWindow", 1},
        {"Environment", "YotiehyouSettingWindow", 1},
        {"Environment", "KicyuusyutokuSettingWindow", 1},
        {"Environment", "KicyuujyokyakuSettingWindow", 1},
        {"Environment", "GensonsisanSettingWindow", 1},
        {"Environment", "ShougakuSettingWindow", 1},
        {"Environment", "DaicyouSettingWindow", 1},
        {"Environment", "BeppyouSettingWindow", 1},
        {"Environment", "KojinSettingWindow", 1},
        {"Environment", "IkkatuSettingWindow", 1},
        {"Environment", "GetujileaseryouSettingWindow", 1},
        {"Environment", "leasebukkenSettingWindow", 1},
        {"Environment", "GetujileasehaifuSettingWindow", 1},
        {"Environment", "JokyosaimuSettingWindow", 1},
        {"Environment", "ZeirishiName1", e},      {"Environment", "ZeirishiName2", e},
        {"Environment", "ZeirishiTel1", e},       {"Environment", "ZeirishiTel2", e},
        {"Environment", "ZeirishiTel3", e},       {"Environment", "ZeirishiRiyoshaID", e},
        {"Environment", "DefPdfFolder", e},
        {"Environment\\SisanSyurui\\Houjin", "Digit", 2},
        {"Environment\\SisanSyurui\\Houjin", "KeyAddState", 0},
        {"Environment\\SisanSyurui\\Kojin", "Digit", 2},
        {"Environment\\SisanSyurui\\Kojin", "KeyAddState", 0},
        {"WinInf\\WindowSize", "WindowPositionX", 0},
        {"WinInf\\WindowSize", "WindowPositionY", 0},
        {"WinInf\\WindowSize", "WindowLengthX", 0},
        {"WinInf\\WindowSize", "WindowLengthY", 0},
        {"WinInf\\WindowSize", "DefWindowSize", 1},
    };
    {
        // The object that ran the check is gone before the reading begins, so the loop sees what
        // reached the store.
        CQVRegist r("DORVI", "Qv72", 1);
        r.InitCheck();
    }
    CQVRegist r("DORVI", "Qv72", 1);
    for (const auto& d : defaults) {
        SCOPED_TRACE(std::string(d.key) + " " + d.name);
        ASSERT_EQ(1, r.IsExistValue(d.key, d.name));
        // get_if returns null when the table holds a text, so the branch follows the expected
        // type, not the stored one.
        if (auto* n = std::get_if<int32_t>(&d.value)) {
            int32_t v = -1;
            r.GetValue(d.key, v, d.name);  // raises when stored as a text
            EXPECT_EQ(*n, v);
        } else {
            std::string v = "x";
            r.GetValue(d.key, v, d.name);
            EXPECT_EQ(std::get<std::string>(d.value), v);
        }
    }
    // Values that only their users write are not created.
    for (const char* name : {"OwnerName", "DefSelectBopDatabase"})
        EXPECT_EQ(0, r.IsExistValue("Data", name));
    EXPECT_EQ(0, r.IsExistValue("WinInf", "FullMoveMode"));
    EXPECT_EQ(0, r.IsExistValue("", "ProgramTitle"));
    // The first run wrote both factory lists and recorded it.
    EXPECT_EQ(15, Num(kHoujin, "Number"));
    EXPECT_EQ(15, Num(kKojin, "Number"));
    EXPECT_EQ(1, Num("", "InstallState"));
}

TEST_F(QVRegistTest, MonthlyRoundingDefaultFollowsTheOemMode) {
    // Each mode needs a store of its own. The check keeps existing values, so the 5 written in
    // mode 1 would still be there in the second round.
    for (int mode : {1, 2}) {
        qvtest::TempDir d("oem");
        qvtest::ScopedEnv root(platform::kSettingsRootEnv, d.path().string());
        ASSERT_EQ(1, CZarnOEMInfo::Initialize(mode));
        CQVRegist r("DORVI", "Qv72", 1);
        r.InitCheck();
        EXPECT_EQ(mode == 2 ? 1 : 5, Num("Environment", "GetujiHasuuSyori"));
    }
}

TEST_F(QVRegistTest, InitCheckRewritesTheListsOnlyWhileInstallStateIsZero) {
    CQVRegist r("DORVI", "Qv72", 1);
    // Creates InstallState as 0. The InitCheck that follows finds the 0, writes both factory lists
    // and sets the state to 1.
    r.InitCheckNoRedirection();
    EXPECT_EQ(1, r.IsExistValue("", "InstallState"));
    EXPECT_EQ(0, Num("", "InstallState"));
    r.InitCheck();
    // The user saves a list of their own; later checks keep it.
    r.WriteSisanSyuruiList(1, {UserEntry("01", "自社の種類")}, 2);
    r.InitCheck();
    // Has to keep the state at 1, since a 0 would make the next InitCheck replace the user's list.
    r.InitCheckNoRedirection();
    SISANSYURUILIST l = List(1);
    // Fatal, because entries[0] of an empty list must not be touched.
    ASSERT_GE(l.entries.size(), 1u);
    EXPECT_EQ("自社の種類", l.entries[0].Name);
    EXPECT_EQ(1, Num("", "InstallState"));
    // An installer that sets the state back to 0 asks for the factory lists again.
    r.SetValue("", 0, "InstallState");
    r.InitCheck();
    // This is the first factory name, so the user's list has been replaced.
    EXPECT_EQ("建物", List(1).entries[0].Name);
}

TEST_F(QVRegistTest, InitCheckBringsAnOldListUpToDate) {
    {
        CQVRegist r("DORVI", "Qv72", 0);
        // State 1 marks the store as already set up, so the check repairs the list below instead
        // of replacing it with the factory list.
        r.SetValue("", 1, "InstallState");
        // Number counts the entries, whose keys start at #0001; three entries are #0001 to #0003.
        r.SetValue(kHoujin, 3, "Number");
        r.SetValue(kHoujin, 2, "Digit");
        r.SetValue(kHoujin, 0, "KeyAddState");
        // Neither 90 nor ## is among the codes, so the check has both types to append.
        const char* codes[] = {"00", "C0", "A0"};
        const int32_t kubun[] = {1, 2, 1};
        for (int i = 0; i < 3; ++i) {
            // The fixed "#000" plus one digit makes the four-digit key, which works for at most
            // nine entries.
            std::string key = kHoujin + "\\#000" + std::to_string(i + 1);
            r.SetValue(key, codes[i], "Code");
            // The TAB belongs to the value's name. Stored without it, the class would be read as
            // missing.
            r.SetValue(key, kubun[i], "SyoukyakuKubun\t");
        }
        // A value of the user's own among missing ones: the check has to fill the gaps around it
        // and leave this one alone.
        r.SetValue(kHoujin + "\\#0003", "自分の科目", "KasikatakanzyoukamokuName");
    }
    CQVRegist r("DORVI", "Qv72", 1);
    r.InitCheck();
    SISANSYURUILIST l = List(1);
    // The three old entries plus 90 and ## make 5. Fatal, because entries up to index 4 are read
    // below.
    ASSERT_EQ(5, l.Number);
    EXPECT_EQ(2, l.KeyAddState);
    // Missing values of the old entries, by depreciation class (OEM mode 1: no codes).
    EXPECT_EQ("減価償却費", l.entries[0].HanbaikanrihiKarikatakanzyoukamokuName);
    EXPECT_EQ("", l.entries[0].HanbaikanrihiKarikatakanzyoukamokuCode);
    EXPECT_EQ("減価償却累計額", l.entries[0].KasikatakanzyoukamokuName);
    // The second entry has class 2, so its account values are created empty.
    EXPECT_EQ("", l.entries[1].SeizougenkaKarikatakanzyoukamokuName);
    EXPECT_EQ("", l.entries[1].KasikatakanzyoukamokuName);
    EXPECT_EQ("自分の科目", l.entries[2].KasikatakanzyoukamokuName);
    // Asks for existence, because a missing number would read as 0 just like a stored one.
    EXPECT_EQ(1, r.IsExistValue(kHoujin + "\\#0002", "SeibutuKubun"));
    EXPECT_EQ("90", l.entries[3].Code);
    EXPECT_EQ(1, l.entries[3].SeibutuKubun);
    EXPECT_EQ("##", l.entries[4].Code);
    // The individuals list was empty: it gets the factory list.
    EXPECT_EQ(15, List(2).Number);
    // Up to date now: a second check appends nothing.
    r.InitCheck();
    EXPECT_EQ(5, List(1).Number);
}

TEST_F(QVRegistTest, InitCheckGivesOldEntriesTheAccountCodesInOemMode2) {
    {
        CQVRegist r("DORVI", "Qv72", 0);
        r.SetValue("", 1, "InstallState");
        r.SetValue(kHoujin, 2, "Number");
        r.SetValue(kHoujin, 2, "KeyAddState");
        r.SetValue(kHoujin + "\\#0001", 1, "SyoukyakuKubun\t");
        r.SetValue(kHoujin + "\\#0002", 2, "SyoukyakuKubun\t");
    }
    // The entries above hold no account values, so the codes found below can only come from the
    // check, which chooses them by this mode.
    ASSERT_EQ(1, CZarnOEMInfo::Initialize(2));
    CQVRegist r("DORVI", "Qv72", 1);
    r.InitCheck();
    SISANSYURUILIST l = List(1);
    ASSERT_EQ(2, l.Number);  // KeyAddState 2: nothing appended
    EXPECT_EQ("528", l.entries[0].HanbaikanrihiKarikatakanzyoukamokuCode);
    EXPECT_EQ("440", l.entries[0].SeizougenkaKarikatakanzyoukamokuCode);
    EXPECT_EQ("611", l.entries[0].EigyougaihiyouKarikatakanzyoukamokuCode);
    EXPECT_EQ("169", l.entries[0].KasikatakanzyoukamokuCode);
    // Class 2 gets no account code even in mode 2.
    EXPECT_EQ("", l.entries[1].KasikatakanzyoukamokuCode);
}

// The settings check on an existing list: which types it appends, by the
// list's KeyAddState, Digit and the codes already present.
TEST_F(QVRegistTest, InitCheckAppendsOnlyWhatTheListLacks) {
    // The appended codes must follow the existing ones in the order given; finalState is the
    // KeyAddState after the check.
    struct Case {
        int32_t keyAddState, digit;
        std::vector<std::string> codes;
        std::vector<std::string> appended;
        int32_t finalState;
    };
    // In these cases 90 is added only with KeyAddState 0, Digit 2 and no 90 in the list, and ##
    // only with a KeyAddState below 2 and no ## in the list. State 0 with Digit 3 and codes 001
    // and 010 thus gets ## alone and ends at 2. Where ## was there before, the state ends at 1.
    const std::vector<Case> cases = {
        {0, 2, {"00", "10"}, {"90", "##"}, 2},
        {0, 3, {"001", "010"}, {"##"}, 2},         // another code length: no living things
        {0, 2, {"00", "90"}, {"##"}, 2},           // living things already there
        {1, 2, {"00", "10"}, {"##"}, 2},           // living things appended before
        {0, 2, {"00", "##"}, {"90"}, 1},           // lump sum already there
        {1, 2, {"00", "##"}, {}, 1},
        {2, 2, {"00", "10"}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("KeyAddState " + std::to_string(c.keyAddState) + " Digit " +
                     std::to_string(c.digit) + " codes " + c.codes.back());
        // A list repaired in one case would change the start of the next, so each case gets an
        // empty store.
        qvtest::TempDir d("repair");
        qvtest::ScopedEnv root(platform::kSettingsRootEnv, d.path().string());
        {
            CQVRegist r("DORVI", "Qv72", 0);
            r.SetValue("", 1, "InstallState");
            // Fills the individuals' list, so that the case is about the corporations' list alone.
            r.OriginalDefault(2);
            r.SetValue(kHoujin, static_cast<int32_t>(c.codes.size()), "Number");
            r.SetValue(kHoujin, c.digit, "Digit");
            r.SetValue(kHoujin, c.keyAddState, "KeyAddState");
            for (size_t i = 0; i < c.codes.size(); ++i)
                r.SetValue(kHoujin + "\\#000" + std::to_string(i + 1), c.codes[i], "Code");
        }
        {
            CQVRegist r("DORVI", "Qv72", 1);
            r.InitCheck();
        }
        SISANSYURUILIST l = List(1);
        // Fatal, because the loop below indexes the appended entries, which sit behind the
        // existing ones at codes.size() + i.
        ASSERT_EQ(c.codes.size() + c.appended.size(), l.entries.size());
        for (size_t i = 0; i < c.appended.size(); ++i)
            EXPECT_EQ(c.appended[i], l.entries[c.codes.size() + i].Code);
        // Digit stays as stored, even where the two-character ## joins codes of three characters.
        EXPECT_EQ(c.digit, l.Digit);
        EXPECT_EQ(c.finalState, l.KeyAddState);
    }
}

// The settings check fills in the missing account values of an existing
// entry by its depreciation class and the OEM mode; nothing else changes.
TEST_F(QVRegistTest, InitCheckAccountDefaultsOfExistingEntries) {
    const char* dep = "減価償却費";
    const char* accum = "減価償却累計額";
    struct Case {
        int oem;
        int32_t kubun;  // 0: stored without the TAB in its name, so read as missing
        std::array<std::string, 8> accounts;  // in the order they are created
    };
    // The eight values alternate code and name. Mode 2 supplies the codes and mode 1 leaves them
    // empty; class 2 leaves the names empty as well. The rows with class 0 expect the same
    // accounts as class 1, so a class that cannot be read counts as 1 here.
    const std::vector<Case> cases = {
        {1, 1, {"", dep, "", dep, "", dep, "", accum}},
        {2, 1, {"528", dep, "440", dep, "611", dep, "169", accum}},
        {1, 2, {"", "", "", "", "", "", "", ""}},
        {2, 2, {"", "", "", "", "", "", "", ""}},
        {1, 0, {"", dep, "", dep, "", dep, "", accum}},
        {2, 0, {"528", dep, "440", dep, "611", dep, "169", accum}},
    };
    // Positions 16 to 23 of this table are the eight account values, in step with accounts[0] to
    // accounts[7]. A field inserted before them would shift the 16 used below.
    const auto& fields = SisanSyuruiFields();
    for (const Case& c : cases) {
        SCOPED_TRACE("oem " + std::to_string(c.oem) + " class " + std::to_string(c.kubun));
        qvtest::TempDir d("accounts");
        qvtest::ScopedEnv root(platform::kSettingsRootEnv, d.path().string());
        ASSERT_EQ(1, CZarnOEMInfo::Initialize(c.oem));
        const std::string entry = kKojin + "\\#0001";
        {
            CQVRegist r("DORVI", "Qv72", 0);
            r.SetValue("", 1, "InstallState");
            r.OriginalDefault(1);
            r.SetValue(kKojin, 1, "Number");
            // State 2 keeps the check from appending types, so the list stays at its single entry.
            r.SetValue(kKojin, 2, "KeyAddState");
            r.SetValue(entry, "00", "Code");
            // Either branch stores exactly one value, which keeps the total counted below the same
            // for each case.
            if (c.kubun == 0) r.SetValue(entry, 1, "SyoukyakuKubun");
            else r.SetValue(entry, c.kubun, "SyoukyakuKubun\t");
        }
        {
            CQVRegist r("DORVI", "Qv72", 1);
            r.InitCheck();
        }
        CQVRegist r("DORVI", "Qv72", 1);
        EXPECT_EQ(0, Num(entry, "SeibutuKubun"));
        // The 0 read above could also mean that the value is missing.
        ASSERT_EQ(1, r.IsExistValue(entry, "SeibutuKubun"));
        for (int i = 0; i < 8; ++i) {
            const char* name = fields[16 + i].name;
            // An empty account value has to be created too. It reads the same as a missing one, so
            // only this check tells them apart.
            ASSERT_EQ(1, r.IsExistValue(entry, name)) << name;
            EXPECT_EQ(c.accounts[i], Text(entry, name)) << name;
        }
        // Only the account values and SeibutuKubun were added.
        auto area = platform::SettingsArea::Open("DORVI", "Qv72");
        std::vector<std::string> names;
        ASSERT_TRUE(area->ListValueNames(entry, names));
        // Code and the stored class make 2; SeibutuKubun and the eight account values add 9.
        // Fields such as Name stay absent.
        EXPECT_EQ(11u, names.size());
        EXPECT_EQ("00", Text(entry, "Code"));
        // The cases switch the mode within one test, while TearDown runs only once, after the last
        // of them.
        CZarnOEMInfo::Reset();
    }
}

// Failure texts and the trail each operation adds.
TEST_F(QVRegistTest, FailureTextsAndTrails) {
    using Op = std::function<void(CQVRegist&)>;
    // The message is compared as a whole. The trail lists methods from the one that raised the
    // error outward to the one the case called.
    struct Case {
        const char* what;
        std::function<void()> run;
        std::string message;
        std::vector<std::string> trail;
    };
    // The operation on a store without room for its new file, as on a full
    // disk. The settings check gathers its writes into one update, which
    // fails as a whole when it is committed.
    const auto refused = [](Op op) {
        // Copies op, because the returned function runs later, in the loop, when the parameter is
        // gone.
        return [op] {
            // Built before the limit is set, so the failure falls on the operation and not on
            // opening the store.
            CQVRegist r("DORVI", "Qv72", 1);
            qvtest::FileSizeLimit full(0);
            op(r);
        };
    };
    // A method that works through another keeps the inner message and adds its own name to the
    // trail: a refused create reports SetValue in its text and lists SetValue() before
    // _CheckCreateValue().
    const std::string create = "_CheckCreateValue()";
    // A refused write names the file and the reason.
    const std::string tooLarge = " (cannot write " + StorePath() + ": File too large)";
    const std::vector<Case> cases = {
        {"bad codes", [] { CQVRegist r("", "Qv72", 1); }, "[Initialize()] ERROR", {"CQVRegist()"}},
        {"set number",
         refused([](CQVRegist& r) { r.SetValue("WinInf\\WindowSize", 3, "DefWindowSize"); }),
         "[SetValue(KeyName = WinInf\\WindowSize)(ValueName = DefWindowSize)] ERROR" + tooLarge,
         {"SetValue()"}},
        {"set text",
         refused([](CQVRegist& r) { r.SetValue("Environment", "/tmp", "ExportFolder"); }),
         "[SetValue(KeyName = Environment)(ValueName = ExportFolder)] ERROR" + tooLarge,
         {"SetValue()"}},
        {"create",
         refused([](CQVRegist& r) { r._CheckCreateValue("Environment", 5, "GetujiHasuuSyori"); }),
         "[SetValue(KeyName = Environment)(ValueName = GetujiHasuuSyori)] ERROR" + tooLarge,
         {"SetValue()", create}},
        {"settings check",
         refused([](CQVRegist& r) { r.InitCheck(); }),
         "[CommitUpdate()] ERROR cannot write " + StorePath() + ": File too large",
         {"CommitUpdate()", "InitCheck()"}},
        {"install state",
         refused([](CQVRegist& r) { r.InitCheckNoRedirection(); }),
         "[SetValue(KeyName = )(ValueName = InstallState)] ERROR" + tooLarge,
         {"SetValue()", create, "InitCheckNoRedirection()"}},
        {"password",
         [] {
             CQVRegist r("DORVI", "Qv72", 1);
             auto area = platform::SettingsArea::Open("DORVI", "Qv72");
             std::filesystem::create_directories(area->SecretPath());  // unreadable as a file
             std::string pw;
             r.GetPassword(pw);
         },
         "[GetPassword] ERROR",
         {"GetPassword()"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            // Not fatal, so the remaining cases still run when one operation raises nothing.
            ADD_FAILURE() << "no error";
        } catch (CQVException& e) {
            EXPECT_EQ(c.message, e.GetMessage());
            std::vector<std::string> trail;
            for (int i = 0; i < e.GetTrailCount(); ++i) {
                EXPECT_EQ("CQVRegist", e.GetTrailItem(i).strClassName);
                trail.push_back(e.GetTrailItem(i).strMethod);
            }
            // Comparing whole lists also catches a surplus or missing item and a wrong order.
            EXPECT_EQ(c.trail, trail);
        }
    }
}

// The factory lists, value by value.
TEST_F(QVRegistTest, FactoryListsHoldEveryEntryValue) {
    // The suffixes H and K give the values for list kinds 1 and 2; SyoukyakuHouhou and
    // JokyakuHouhou are the only fields that differ by kind. The flags shares and accounts each
    // stand for a group of fields that switch together.
    struct Row {
        const char* code;
        const char* name;
        int32_t bunrui, kubun, houhouH, houhouK, jokyakuH, jokyakuK, zanzon, gendo, sinkoku,
            seibutu;
        bool shares, accounts;
    };
    // Example: code 10 has SyoukyakuHouhou 1 in the corporations' list and 2 in the individuals',
    // while code 00 has 2 in both. C0 and D0 have neither shares nor accounts; ## has accounts but
    // no shares. The order matters, since row i is compared with entry i.
    const Row rows[] = {
        {"00", "建物", 1, 1, 2, 2, 1, 2, 10, 5, 0, 0, true, true},
        {"10", "建物附属設備", 1, 1, 1, 2, 1, 2, 10, 5, 1, 0, true, true},
        {"20", "構築物", 1, 1, 1, 2, 1, 2, 10, 5, 1, 0, true, true},
        {"30", "船舶", 1, 1, 1, 2, 1, 2, 10, 5, 3, 0, true, true},
        {"40", "航空機", 1, 1, 1, 2, 1, 2, 10, 5, 4, 0, true, true},
        {"50", "車両運搬具", 1, 1, 1, 2, 1, 2, 10, 5, 0, 0, true, true},
        {"60", "工具", 1, 1, 1, 2, 1, 2, 10, 5, 6, 0, true, true},
        {"70", "器具備品", 1, 1, 1, 2, 1, 2, 10, 5, 6, 0, true, true},
        {"80", "機械装置", 1, 1, 1, 2, 1, 2, 10, 5, 2, 0, true, true},
        {"90", "生物", 1, 1, 2, 2, 1, 1, 10, 10, 0, 1, true, true},
        {"A0", "無形固定資産", 2, 1, 2, 2, 1, 2, 0, 0, 0, 0, true, true},
        {"B0", "繰延資産", 4, 1, 3, 3, 1, 2, 0, 0, 0, 0, true, true},
        {"C0", "土地", 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, false, false},
        {"D0", "非償却資産", 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, false, false},
        {"##", "一括償却", 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, false, true},
    };
    for (int oem : {1, 2}) {
        qvtest::TempDir d("factory");
        qvtest::ScopedEnv root(platform::kSettingsRootEnv, d.path().string());
        ASSERT_EQ(1, CZarnOEMInfo::Initialize(oem));
        {
            CQVRegist r("DORVI", "Qv72", 0);
            r.OriginalDefault(1);
            r.OriginalDefault(2);
        }
        for (int kind : {1, 2}) {
            SISANSYURUILIST l = List(kind);
            EXPECT_EQ(15, l.Number);
            EXPECT_EQ(2, l.Digit);
            // The state is 0 although 90 and ## are both in the list, so KeyAddState alone does
            // not tell whether the two types are present.
            EXPECT_EQ(0, l.KeyAddState);
            ASSERT_EQ(15u, l.entries.size());
            for (int i = 0; i < 15; ++i) {
                const Row& w = rows[i];
                const SISANSYURUIENTRY& g = l.entries[i];
                SCOPED_TRACE("oem " + std::to_string(oem) + " kind " + std::to_string(kind) +
                             " entry " + std::to_string(i + 1));
                EXPECT_EQ(w.code, g.Code);
                EXPECT_EQ(w.name, g.Name);
                EXPECT_EQ(w.bunrui, g.SisanBunruiKubun);
                EXPECT_EQ(w.kubun, g.SyoukyakuKubun);
                EXPECT_EQ(kind == 1 ? w.houhouH : w.houhouK, g.SyoukyakuHouhou);
                EXPECT_EQ(kind == 1 ? w.jokyakuH : w.jokyakuK, g.JokyakuHouhou);
                EXPECT_EQ(w.zanzon, g.ZanzonWariai);
                EXPECT_EQ(w.gendo, g.GendoWariai);
                EXPECT_EQ(w.sinkoku, g.SinkokuSyurui);
                EXPECT_EQ(w.seibutu, g.SeibutuKubun);
                // With shares set, four of the six texts are 000100.00. SeizougenkaNum and
                // EigyougaihiyouNum are 000000.00 in each row.
                const std::string h = w.shares ? "000100.00" : "000000.00";
                EXPECT_EQ(h, g.HanbaikanrihiNum);
                EXPECT_EQ(h, g.HanbaikanrihiDen);
                EXPECT_EQ("000000.00", g.SeizougenkaNum);
                EXPECT_EQ(h, g.SeizougenkaDen);
                EXPECT_EQ("000000.00", g.EigyougaihiyouNum);
                EXPECT_EQ(h, g.EigyougaihiyouDen);
                const std::string debit = w.accounts ? "減価償却費" : "";
                // A code needs both an entry with accounts and mode 2, while the names depend on
                // the entry alone.
                const bool codes = w.accounts && oem == 2;
                EXPECT_EQ(codes ? "528" : "", g.HanbaikanrihiKarikatakanzyoukamokuCode);
                EXPECT_EQ(debit, g.HanbaikanrihiKarikatakanzyoukamokuName);
                EXPECT_EQ(codes ? "440" : "", g.SeizougenkaKarikatakanzyoukamokuCode);
                EXPECT_EQ(debit, g.SeizougenkaKarikatakanzyoukamokuName);
                EXPECT_EQ(codes ? "611" : "", g.EigyougaihiyouKarikatakanzyoukamokuCode);
                EXPECT_EQ(debit, g.EigyougaihiyouKarikatakanzyoukamokuName);
                EXPECT_EQ(codes ? "169" : "", g.KasikatakanzyoukamokuCode);
                EXPECT_EQ(w.accounts ? "減価償却累計額" : "", g.KasikatakanzyoukamokuName);
            }
        }
        // The depreciation class is stored under the name that ends in a TAB only,
        // and all 24 values are stored in their order.
        auto reg = ZarnRegKeyCreateInstance(1);
        reg->Initialize(0, "DORVI", "Qv72", 0);
        EXPECT_EQ(1, reg->IsExistValue(kKojin + "\\#0013", "SyoukyakuKubun\t"));
        // To the store the name without the TAB is a different value, and it must not exist beside
        // the other.
        EXPECT_EQ(0, reg->IsExistValue(kKojin + "\\#0013", "SyoukyakuKubun"));
        auto area = platform::SettingsArea::Open("DORVI", "Qv72");
        std::vector<std::string> names;
        // The last entry is the lump sum type, where many fields are 0 or empty; the count shows
        // that those are stored as well.
        ASSERT_TRUE(area->ListValueNames(kHoujin + "\\#0015", names));
        ASSERT_EQ(24u, names.size());
        EXPECT_EQ("Code", names.front());
        EXPECT_EQ("SyoukyakuKubun\t", names[3]);
        EXPECT_EQ("KasikatakanzyoukamokuName", names.back());
        CZarnOEMInfo::Reset();
    }
}

TEST_F(QVRegistTest, OriginalDefaultOnAnExistingListOnlyFillsIn) {
    CQVRegist r("DORVI", "Qv72", 0);
    // Leaves an entry that is only partly there: the factory write adds its Code, 10, and keeps
    // the name.
    r.SetValue(kHoujin + "\\#0002", "Mine", "Name");
    r.SetValue(kHoujin + "\\#0020", "ZZ", "Code");
    // Number and Digit are overwritten, 20 by 15 and 4 by 2, while the KeyAddState of 2 stays.
    r.SetValue(kHoujin, 20, "Number");
    r.SetValue(kHoujin, 4, "Digit");
    r.SetValue(kHoujin, 2, "KeyAddState");
    r.OriginalDefault(1);
    SISANSYURUILIST l = List(1);
    EXPECT_EQ(15, l.Number);
    EXPECT_EQ(2, l.Digit);
    EXPECT_EQ(2, l.KeyAddState);
    EXPECT_EQ("Mine", l.entries[1].Name);
    EXPECT_EQ("10", l.entries[1].Code);
    EXPECT_EQ("ZZ", Text(kHoujin + "\\#0020", "Code"));  // beyond the list, still there
    // The code search covers only the 15 entries that Number counts, so ZZ in #0020 is not found
    // although its key still holds it.
    EXPECT_EQ(0, r._IsExistSisanSyuruiCode(1, "ZZ"));
}

TEST_F(QVRegistTest, KindsOtherThanOneAndTwo) {
    CQVRegist r("DORVI", "Qv72", 0);
    // Only the individuals' list is filled, so a call that wrongly went to the corporations' list
    // would create a Number there.
    r.OriginalDefault(2);
    for (int kind : {0, 3}) {
        r.OriginalDefault(kind);
        // An append that fell back to the individuals' list would raise its Number to 16.
        r.SisanSyuruiAdd(kind, 0);
        r.SisanSyuruiAdd2(kind, 1);
        EXPECT_EQ(0, r.IsExistValue(kHoujin, "Number"));
        EXPECT_EQ(15, Num(kKojin, "Number"));
        EXPECT_EQ(1, r._IsExistSisanSyuruiCode(kind, "B0"));  // the individuals list
    }
    // Unlike the factory write and the appends above, deletion takes kind 3 as the individuals'
    // list and empties it.
    r.DeleteSisanSyurui(3);
    EXPECT_EQ(0, Num(kKojin, "Number"));
    EXPECT_EQ(0, r._IsExistSisanSyuruiCode(3, "B0"));
}

TEST_F(QVRegistTest, AppendingTheLivingThingsAndLumpSumTypes) {
    CQVRegist r("DORVI", "Qv72", 0);
    // Only the count is set. It decides where an append goes, so the new entry lands in #0013
    // although #0001 to #0012 hold nothing.
    r.SetValue(kHoujin, 12, "Number");
    // The next entry key already holds values.
    r.SetValue(kHoujin + "\\#0013", "keep", "Name");
    r.SetValue(kHoujin + "\\#0014", "overwritten", "Name");
    r.SetValue(kHoujin + "\\#0014", "XX", "Code");
    // Only fills in what is missing, so the name already in #0013 stays. SisanSyuruiAdd2 further
    // down writes over what it finds in #0014.
    r.SisanSyuruiAdd(1, 0);
    EXPECT_EQ(13, Num(kHoujin, "Number"));
    EXPECT_EQ(1, Num(kHoujin, "KeyAddState"));
    EXPECT_EQ("90", Text(kHoujin + "\\#0013", "Code"));
    EXPECT_EQ("keep", Text(kHoujin + "\\#0013", "Name"));
    EXPECT_EQ(1, r._IsExistSisanSyuruiCode(1, "90"));
    EXPECT_EQ(0, r._IsExistSisanSyuruiCode(1, "##"));

    r.SisanSyuruiAdd2(1, 1);
    EXPECT_EQ(14, Num(kHoujin, "Number"));
    EXPECT_EQ(2, Num(kHoujin, "KeyAddState"));
    EXPECT_EQ("一括償却", Text(kHoujin + "\\#0014", "Name"));
    EXPECT_EQ("##", Text(kHoujin + "\\#0014", "Code"));
    EXPECT_EQ(1, r._IsExistSisanSyuruiCode(1, "##"));
    // The code has to match as a whole; a longer one that begins with ## is a different code.
    EXPECT_EQ(0, r._IsExistSisanSyuruiCode(1, "##x"));

    // A list without Number is empty: the entry goes to #0001.
    r.SisanSyuruiAdd2(2, 1);
    EXPECT_EQ(1, Num(kKojin, "Number"));
    EXPECT_EQ("##", Text(kKojin + "\\#0001", "Code"));
}

TEST_F(QVRegistTest, DeleteSisanSyuruiRemovesEveryEntryOfOneList) {
    CQVRegist r("DORVI", "Qv72", 0);
    r.OriginalDefault(1);
    r.OriginalDefault(2);
    // Both keys lie far beyond the 15 entries of the list, so a deletion that ran only up to
    // Number would leave them. #9999 is the highest four-digit key.
    r.SetValue(kHoujin + "\\#0200", "far", "Code");
    r.SetValue(kHoujin + "\\#9999", "last", "Code");
    r.SetValue(kHoujin, 1, "KeyAddState");
    r.DeleteSisanSyurui(1);
    // Asks the registry object for the keys themselves, since a missing value would not show that
    // its key is gone.
    auto reg = ZarnRegKeyCreateInstance(1);
    reg->Initialize(0, "DORVI", "Qv72", 0);
    for (const char* e : {"\\#0001", "\\#0015", "\\#0200", "\\#9999"})
        EXPECT_EQ(0, reg->IsExistKey(kHoujin + e)) << e;
    // What remains is an empty list: Number is 0, Digit still reads 2 and KeyAddState keeps the 1
    // set above.
    EXPECT_EQ(0, Num(kHoujin, "Number"));
    EXPECT_EQ(2, Num(kHoujin, "Digit"));
    EXPECT_EQ(1, Num(kHoujin, "KeyAddState"));
    EXPECT_EQ(15, List(2).Number);
}

TEST_F(QVRegistTest, SavingAListReplacesItAndAddsTheLumpSumEntryWhenMissing) {
    CQVRegist r("DORVI", "Qv72", 0);
    r.OriginalDefault(1);
    // The last argument is the code length, not the count. Neither entry has the code ##, so the
    // write adds the lump sum type as the third, which is why Number is 3 as well.
    r.WriteSisanSyuruiList(1, {UserEntry("001", "甲"), UserEntry("002", "乙")}, 3);
    SISANSYURUILIST l = List(1);
    ASSERT_EQ(3, l.Number);
    EXPECT_EQ(3, l.Digit);
    EXPECT_EQ(UserEntry("002", "乙"), l.entries[1]);
    EXPECT_EQ("##", l.entries[2].Code);
    EXPECT_EQ(0, r.IsExistValue(kHoujin + "\\#0004", "Code"));  // old entries are gone

    // Index 14 is the last factory entry, the lump sum type. Because the caller supplies ##, the
    // write adds no second one and the changed name stays.
    SISANSYURUIENTRY lump = SisanSyuruiFactoryEntry(2, 14, 1);
    lump.Name = "一括（自社）";
    r.WriteSisanSyuruiList(2, {UserEntry("01", "丙"), lump}, 2);
    l = List(2);
    ASSERT_EQ(2, l.Number);
    EXPECT_EQ("一括（自社）", l.entries[1].Name);
}

// A list write whose store cannot be written leaves the list as it was.
TEST_F(QVRegistTest, AFailedListWriteLeavesThePreviousList) {
    // Ends with the lump sum type, so saving adds nothing and the stored list equals this vector
    // exactly.
    const std::vector<SISANSYURUIENTRY> mine = {UserEntry("01", "自社一"), UserEntry("02", "自社二"),
                                                SisanSyuruiFactoryEntry(1, 14, 1)};
    struct Case {
        const char* what;
        const char* method;
        std::function<void(CQVRegist&)> run;
    };
    const std::vector<Case> cases = {
        {"save", "WriteSisanSyuruiList()",
         [](CQVRegist& r) { r.WriteSisanSyuruiList(1, {UserEntry("09", "x")}, 2); }},
        {"restore", "RestoreSisanSyurui()", [](CQVRegist& r) { r.RestoreSisanSyurui(1); }},
        {"factory", "OriginalDefault()", [](CQVRegist& r) { r.OriginalDefault(1); }},
        {"delete", "DeleteSisanSyurui()", [](CQVRegist& r) { r.DeleteSisanSyurui(1); }},
        {"append", "SisanSyuruiAdd2()", [](CQVRegist& r) { r.SisanSyuruiAdd2(1, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            CQVRegist r("DORVI", "Qv72", 0);
            // Saved again for each case, so that a list damaged by one operation cannot mislead
            // the next.
            r.WriteSisanSyuruiList(1, mine, 2);
        }
        // Keeps the text of the whole file, so a change outside the list would be noticed too.
        const std::string before = qvtest::ReadFileText(StorePath());
        try {
            CQVRegist r("DORVI", "Qv72", 0);
            // These operations change several values each. With the store refusing to be written,
            // none of the changes may remain.
            qvtest::FileSizeLimit full(0);
            c.run(r);
            ADD_FAILURE() << "no error";
        } catch (CQVException& e) {
            // An inner method may be the one that raises, so the operation's own name only has to
            // turn up somewhere in the trail.
            bool found = false;
            for (int i = 0; i < e.GetTrailCount(); ++i)
                found = found || e.GetTrailItem(i).strMethod == c.method;
            EXPECT_TRUE(found) << e.BuildMessageText();
        }
        // Compared after the object and the limit are gone, so a write made on destruction would
        // be noticed too.
        EXPECT_EQ(before, qvtest::ReadFileText(StorePath()));
        SISANSYURUILIST l = List(1);
        ASSERT_EQ(3, l.Number);
        EXPECT_EQ(mine, l.entries);
    }
}

// A store that cannot be read is an error, never an empty list to rewrite.
TEST_F(QVRegistTest, AnUnreadableStoreRaisesAndNothingIsRewritten) {
    {
        CQVRegist r("DORVI", "Qv72", 1);
        r.InitCheck();
        r.WriteSisanSyuruiList(1, {UserEntry("01", "自社")}, 2);
    }
    // Adds one unreadable line to a store that is otherwise intact, so the user's list is still
    // there to be lost.
    const std::string damaged = qvtest::ReadFileText(StorePath()) + "?\n";
    // The stream is a temporary and is closed at the end of this statement, so the damaged text is
    // complete before the store is opened again.
    std::ofstream(StorePath(), std::ios::binary | std::ios::trunc) << damaged;

    // Opening the damaged store must not raise; the reads and the check below do.
    CQVRegist r("DORVI", "Qv72", 1);
    SISANSYURUILIST l;
    EXPECT_THROW(r.ReadSisanSyuruiList(1, l), CQVException);
    // Taken for an empty store, this one would show InstallState 0, and the check would write the
    // factory lists over the user's list.
    EXPECT_THROW(r.InitCheck(), CQVException);
    int32_t n = 0;
    EXPECT_THROW(r.GetValue(kHoujin, n, "Number"), CQVException);
    EXPECT_EQ(damaged, qvtest::ReadFileText(StorePath()));
}

TEST_F(QVRegistTest, OwnerPasswordAndPlatformInstalledTest) {
    CQVRegist r("DORVI", "Qv72", 1);
    // Not empty, to show that a missing password comes back as an empty text and raises nothing.
    std::string pw = "x";
    r.GetPassword(pw);
    EXPECT_EQ("", pw);
    r.SetPassword("geheim-123");
    r.GetPassword(pw);
    EXPECT_EQ("geheim-123", pw);
    // Writes the settings file once more after the password was set, so the search below looks at
    // a file that exists and is current.
    r.SetValue("Data", "sa", "OwnerName");
    // Part of the password is enough to search for; it must not stand in the settings file as
    // plain text.
    EXPECT_EQ(std::string::npos, qvtest::ReadFileText(StorePath()).find("geheim"));

    EXPECT_EQ(0, r.IsHoxaInstall());
    // A product code that exists but is empty still counts as not installed; only the non-empty
    // one below gives 1.
    ASSERT_TRUE(platform::WritePlatformText("", platform::kProductCodeValue, ""));
    EXPECT_EQ(0, r.IsHoxaInstall());
    ASSERT_TRUE(platform::WritePlatformText("", platform::kProductCodeValue, "HX01"));
    EXPECT_EQ(1, r.IsHoxaInstall());
}

TEST_F(QVRegistTest, ProgramTitleIsEmptyWhenUnreadable) {
    CQVRegist r("DORVI", "Qv72", 1);
    EXPECT_EQ("", r.GetProgramTitle());
    // Reading a value of the other type raises in GetValue. GetProgramTitle gives its caller an
    // empty title instead, the same result as for a missing one.
    r.SetValue("", 7, "ProgramTitle");  // of the wrong type
    EXPECT_EQ("", r.GetProgramTitle());
}

}  // namespace
