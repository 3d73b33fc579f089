// The settings store: roots, values, keys, batches, damage and concurrency.
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/settings/HultRegKey.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/settings/ZarnRegKey.h"
#include "tests/support/TestEnv.h"

using platform::SettingsArea;
using platform::SettingsValue;

namespace {

// Checks the settings store from the outside, through the product's key object, the general key
// object that takes full registry paths, and the platform functions beneath them. The fixture
// points the store's root at a temporary folder of its own, so a test starts with no settings.
// Values written by one object are read back through it, through another object or in a forked
// process, and the bytes of the file are compared where a failure must change nothing. The key
// objects answer 1 for done or present and 0 for refused or absent. The installation mode is held
// statically, so TearDown resets it before the next test.
class SettingsStoreTest : public ::testing::Test {
protected:
    void TearDown() override { CZarnOEMInfo::Reset(); }
    std::unique_ptr<CZarnRegKey> Product() {
        auto reg = ZarnRegKeyCreateInstance(1);
        // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_EQ(1, reg->Initialize(0, "DORVI", "Qv72", 1));
        return reg;
    }
    qvtest::TempDir dir_{"settings"};
    // Must stay below dir_: members are initialised in the order of their declaration, and this
    // one uses the folder's path. They are destroyed in reverse, so the variable stops pointing at
    // the folder before the folder object goes.
    qvtest::ScopedEnv env_{platform::kSettingsRootEnv, dir_.path().string()};
};

TEST_F(SettingsStoreTest, RootComesFromTheOverrideThenXdgThenHome) {
    EXPECT_EQ(dir_.path(), platform::SettingsRoot());
    qvtest::ScopedEnv noOverride(platform::kSettingsRootEnv, "");
    {
        qvtest::ScopedEnv xdg("XDG_CONFIG_HOME", "/x/cfg");
        // The store's own folder name is added straight to the XDG folder, while a root taken from
        // HOME gets ".config" in between: /home/u becomes /home/u/.config/qv72tows56.
        EXPECT_EQ(std::filesystem::path("/x/cfg/qv72tows56"), platform::SettingsRoot());
    }
    qvtest::ScopedEnv xdg("XDG_CONFIG_HOME", "");
    qvtest::ScopedEnv home("HOME", "/home/u");
    EXPECT_EQ(std::filesystem::path("/home/u/.config/qv72tows56"), platform::SettingsRoot());
}

TEST_F(SettingsStoreTest, MissingValuesAreAbsentWithoutCreatingAnything) {
    auto reg = Product();
    int32_t n = 7;
    std::string t = "x";
    EXPECT_EQ(0, reg->IsExistValue("Data", "OwnerName"));
    EXPECT_EQ(0, reg->GetValue("Data", &n, "Nothing"));
    EXPECT_EQ(0, reg->GetValue("Data", &t, "Nothing"));
    EXPECT_EQ(0, reg->IsExistKey("Environment"));
    EXPECT_EQ(1, reg->IsExistKey(""));
    // The path is known before the file exists. Neither Initialize nor a lookup may create the
    // file; that is left to the first write.
    EXPECT_FALSE(std::filesystem::exists(reg->GetStorePath()));
}

TEST_F(SettingsStoreTest, InitializeRefusesBadCodesAndOtherKinds) {
    // Each factory knows one kind, 1 for the product's object and 2 for the general one, and
    // returns null for the other's number. A caller has to check before using the result.
    EXPECT_EQ(nullptr, ZarnRegKeyCreateInstance(2));
    EXPECT_EQ(nullptr, HultRegKeyCreateInstance(1));
    auto reg = ZarnRegKeyCreateInstance(1);
    EXPECT_EQ(0, reg->Initialize(0, "", "Qv72", 1));
    // The codes become part of file names, as in dorvi-qv72.secret, so one with "../" in it could
    // lead out of the settings folder.
    EXPECT_EQ(0, reg->Initialize(0, "../x", "Qv72", 1));
    // The codes are good here and only the first argument differs from the accepted call. After
    // three refusals the object is still unusable, which the next line relies on.
    EXPECT_EQ(0, reg->Initialize(1, "DORVI", "Qv72", 1));
    EXPECT_EQ(0, reg->SetValue("Data", 1, "X"));  // not initialised
}

TEST_F(SettingsStoreTest, NamesAndValuesWithAwkwardCharactersSurviveTheFile) {
    // Tabs, line breaks, percent signs, brackets and equals signs could be taken for part of the
    // file's own syntax. A backslash divides keys but is an ordinary character in a value's name,
    // so "a\b" is one name.
    const std::vector<std::string> names = {
        "SyoukyakuKubun\t", "a\\b",  "#0001", "x=y",  "[Section]", "with space",
        "100%",             "line\nbreak", ";semi", "",          "日本語の名前"};
    // The last key checks that a percent sign is itself escaped: if "%41" were stored as it stands
    // and decoded on reading, it would come back as "A".
    const std::vector<std::string> keys = {"Environment\\SisanSyurui\\Houjin\\#0001",
                                           "K=1\\[x]\\tab\there", "", "spaced key\\%41"};
    {
        auto reg = Product();
        int i = 0;
        for (const auto& k : keys)
            for (const auto& n : names) {
                // Four keys with eleven names give 44 values numbered 0 to 43. If two names or
                // keys fell together in the file, one would return the other's number.
                ASSERT_EQ(1, reg->SetValue(k, "v" + std::to_string(i++) + "=\t%\n[#]\\ 減価償却費", n));
            }
        ASSERT_EQ(1, reg->SetValue("Numbers", INT32_MIN, "min"));
        ASSERT_EQ(1, reg->SetValue("Numbers", INT32_MAX, "max"));
        // The name ends in a tab. The child later asks for it without the tab and must find
        // nothing, so trailing white space may not be trimmed.
        ASSERT_EQ(1, reg->SetValue("Numbers", -5, "SyoukyakuKubun\t"));
    }
    // A fresh process: nothing of the first objects is left in memory.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A failed gtest check in the child would not reach the parent, so the child counts
        // mismatches itself and answers with its exit code.
        auto reg = ZarnRegKeyCreateInstance(1);
        reg->Initialize(0, "DORVI", "Qv72", 0);
        // The counter runs through keys and names in the same nested order as the writing loop;
        // changing one loop means changing the other.
        int i = 0, bad = 0;
        for (const auto& k : keys)
            for (const auto& n : names) {
                std::string v;
                if (!reg->GetValue(k, &v, n) ||
                    v != "v" + std::to_string(i) + "=\t%\n[#]\\ 減価償却費")
                    ++bad;
                ++i;
            }
        int32_t mn = 0, mx = 0, tab = 0, notab = 1;
        reg->GetValue("Numbers", &mn, "min");
        reg->GetValue("Numbers", &mx, "max");
        reg->GetValue("Numbers", &tab, "SyoukyakuKubun\t");
        if (reg->GetValue("Numbers", &notab, "SyoukyakuKubun")) ++bad;
        // _exit ends the child at once. Returning would carry on with the rest of the test run in
        // a second process.
        _exit(bad == 0 && mn == INT32_MIN && mx == INT32_MAX && tab == -5 ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // WIFEXITED comes first because the exit status has a meaning only if the child ended by
    // itself and not by a signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(SettingsStoreTest, NamesIgnoreAsciiCaseAndTypesAreKept) {
    auto reg = Product();
    ASSERT_EQ(1, reg->SetValue("Environment", 5, "GetujiHasuuSyori"));
    int32_t n = 0;
    EXPECT_EQ(1, reg->GetValue("ENVIRONMENT", &n, "getujihasuusyori"));
    EXPECT_EQ(5, n);
    std::string t;
    EXPECT_EQ(0, reg->GetValue("Environment", &t, "GetujiHasuuSyori"));  // a number, not a text
    // Writing under another spelling replaces the same value and its type, instead of adding a
    // second one: the text is found under the first spelling, and reading a number there now
    // fails.
    ASSERT_EQ(1, reg->SetValue("environment", std::string("now text"), "GETUJIHASUUSYORI"));
    EXPECT_EQ(1, reg->GetValue("Environment", &t, "GetujiHasuuSyori"));
    EXPECT_EQ("now text", t);
    EXPECT_EQ(0, reg->GetValue("Environment", &n, "GetujiHasuuSyori"));
    // Backslashes at either end of a key are ignored.
    EXPECT_EQ(1, reg->IsExistValue("\\Environment\\", "GetujiHasuuSyori"));
}

TEST_F(SettingsStoreTest, KeysAreDeletedWithTheirSubkeysThroughFullPaths) {
    auto reg = Product();
    // Two Houjin entries and one Kojin entry. #0002 holds nothing of its own but the subkey
    // Deeper, which makes it the case for the subkey flag, and Kojin shows that a neighbouring
    // branch is left alone.
    for (const char* k : {"Environment\\SisanSyurui\\Houjin\\#0001",
                          "Environment\\SisanSyurui\\Houjin\\#0002\\Deeper",
                          "Environment\\SisanSyurui\\Kojin\\#0001"})
        ASSERT_EQ(1, reg->SetValue(k, std::string("00"), "Code"));
    ASSERT_EQ(1, reg->SetValue("Environment\\SisanSyurui\\Houjin", 2, "Number"));
    EXPECT_EQ(1, reg->IsExistKey("Environment\\SisanSyurui"));  // parents exist

    auto general = HultRegKeyCreateInstance(2);
    general->Setup(0);
    // The general object takes whole paths: the root key, then both codes, then the key as the
    // product's object names it. The final backslash lets the rest simply be appended.
    const std::string base = std::string(platform::kDefaultRegRootKey) + "\\DORVI\\Qv72\\";
    // Without the subkey flag a key with subkeys stays.
    EXPECT_EQ(0, general->DeleteKey(HKEY_LOCAL_MACHINE,
                                    base + "Environment\\SisanSyurui\\Houjin\\#0002", 0));
    EXPECT_EQ(1, general->DeleteKey(HKEY_LOCAL_MACHINE,
                                    base + "Environment\\SisanSyurui\\Houjin\\#0002", 1));
    // The path is spelled in lower case, so deleting ignores case just as reading does.
    EXPECT_EQ(1, general->DeleteKey(HKEY_LOCAL_MACHINE,
                                    base + "environment\\sisansyurui\\houjin\\#0001", 1));
    // The key went in the step before; deleting one that is not there returns 0.
    EXPECT_EQ(0, general->DeleteKey(HKEY_LOCAL_MACHINE,
                                    base + "Environment\\SisanSyurui\\Houjin\\#0001", 1));
    // The tail of the path would fit, but it does not begin with the root key, so it reaches
    // nothing in this store.
    EXPECT_EQ(0, general->DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Other\\DORVI\\Qv72\\Environment", 1));
    EXPECT_EQ(0, general->DeleteKey(HKEY_LOCAL_MACHINE, base, 1));  // the product key itself

    EXPECT_EQ(0, reg->IsExistKey("Environment\\SisanSyurui\\Houjin\\#0001"));
    EXPECT_EQ(0, reg->IsExistKey("Environment\\SisanSyurui\\Houjin\\#0002\\Deeper"));
    // Deleting both entries must not touch the value held by their parent.
    EXPECT_EQ(1, reg->IsExistValue("Environment\\SisanSyurui\\Houjin", "Number"));
    EXPECT_EQ(1, reg->IsExistValue("Environment\\SisanSyurui\\Kojin\\#0001", "Code"));

    std::string code;
    // What the product's object wrote under a relative key is read here under the full path: both
    // objects work on the same store.
    EXPECT_EQ(1, general->GetValue(HKEY_LOCAL_MACHINE, base + "Environment\\SisanSyurui\\Kojin\\#0001",
                                   "Code", &code));
    EXPECT_EQ("00", code);
}

TEST_F(SettingsStoreTest, GeneralObjectFollowsTheStoredRootKey) {
    // The root key is stored before either object is made. From then on the general object finds
    // the settings only under SOFTWARE\Elsewhere, and the path with the default root key deletes
    // nothing.
    ASSERT_TRUE(platform::WritePlatformText("", platform::kRegRootKeyValue, "SOFTWARE\\Elsewhere"));
    auto reg = Product();
    ASSERT_EQ(1, reg->SetValue("A\\B", 1, "X"));
    auto general = HultRegKeyCreateInstance(2);
    EXPECT_EQ(0, general->DeleteKey(HKEY_LOCAL_MACHINE,
                                    std::string(platform::kDefaultRegRootKey) + "\\DORVI\\Qv72\\A", 1));
    // A holds no value itself, only the subkey B, so the subkey flag is needed here.
    EXPECT_EQ(1, general->DeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\Elsewhere\\DORVI\\Qv72\\A", 1));
    EXPECT_EQ(0, reg->IsExistKey("A"));
}

TEST_F(SettingsStoreTest, BatchCommitsOnceAndAFailedCommitLeavesTheOldFile) {
    auto reg = Product();
    ASSERT_EQ(1, reg->SetValue("L", 3, "Number"));
    // The exact bytes are kept, since a rewrite with equal values would be a change too.
    const std::string before = qvtest::ReadFileText(reg->GetStorePath());

    ASSERT_EQ(1, reg->BeginUpdate());
    ASSERT_EQ(1, reg->SetValue("L", 15, "Number"));
    ASSERT_EQ(1, reg->SetValue("L\\#0001", std::string("00"), "Code"));
    EXPECT_EQ(before, qvtest::ReadFileText(reg->GetStorePath()));  // nothing on disk yet
    int32_t n = 0;
    EXPECT_EQ(1, reg->GetValue("L", &n, "Number"));
    EXPECT_EQ(15, n);  // but visible to this process
    {
        // With a limit of 0 not a single byte can be written to a file, so the commit has to fail.
        qvtest::FileSizeLimit full(0);
        EXPECT_EQ(0, reg->CommitUpdate());
    }

    EXPECT_EQ(before, qvtest::ReadFileText(reg->GetStorePath()));
    // A failed commit must undo the values in memory as well: 15 goes back to 3, and the key made
    // in the batch is gone. Otherwise the process would go on working with settings that were
    // never saved.
    EXPECT_EQ(1, reg->GetValue("L", &n, "Number"));
    EXPECT_EQ(3, n);
    EXPECT_EQ(0, reg->IsExistKey("L\\#0001"));
    // No temporary file is left beside it.
    int files = 0;
    // The lock file stays beside the store and is not counted, which leaves the settings file as
    // the only one expected.
    for (auto& e : std::filesystem::directory_iterator(dir_.path()))
        if (e.path().extension() != ".lock") ++files;
    EXPECT_EQ(1, files);

    // A single write that cannot be committed fails and changes nothing either.
    {
        // Outside a batch a SetValue commits by itself, so it meets the same limit and must report
        // it.
        qvtest::FileSizeLimit full(0);
        EXPECT_EQ(0, reg->SetValue("L", 99, "Number"));
    }
    EXPECT_EQ(1, reg->GetValue("L", &n, "Number"));
    EXPECT_EQ(3, n);
}

TEST_F(SettingsStoreTest, RollbackAndNestedRollbackDiscardTheWholeBatch) {
    auto reg = Product();
    ASSERT_EQ(1, reg->SetValue("L", 1, "Number"));
    ASSERT_EQ(1, reg->BeginUpdate());
    ASSERT_EQ(1, reg->SetValue("L", 2, "Number"));
    reg->RollbackUpdate();
    int32_t n = 0;
    EXPECT_EQ(1, reg->GetValue("L", &n, "Number"));
    EXPECT_EQ(1, n);

    ASSERT_EQ(1, reg->BeginUpdate());
    ASSERT_EQ(1, reg->SetValue("L", 2, "Number"));
    // A second BeginUpdate joins the open batch instead of starting one of its own. Rolling back
    // the inner part therefore gives up the outer writes too.
    ASSERT_EQ(1, reg->BeginUpdate());
    reg->RollbackUpdate();                          // inner part failed
    EXPECT_EQ(0, reg->SetValue("L", 3, "Number"));  // the batch is spoilt
    // The outer caller must still call CommitUpdate. It returns 0 and writes nothing, but it ends
    // the batch, and the write further down succeeds again.
    EXPECT_EQ(0, reg->CommitUpdate());
    EXPECT_EQ(1, reg->GetValue("L", &n, "Number"));
    EXPECT_EQ(1, n);
    // The lock is free again.
    EXPECT_EQ(1, reg->SetValue("L", 4, "Number"));
}

TEST_F(SettingsStoreTest, DamagedFileIsAnErrorAndIsNeverOverwritten) {
    auto reg = Product();
    ASSERT_EQ(1, reg->SetValue("Data", std::string("srv"), "DefSelectServer"));
    // Everything before the added line is still intact, so a reader that skipped bad lines would
    // find "srv". The store has to refuse the file as a whole.
    const std::string damaged = qvtest::ReadFileText(reg->GetStorePath()) + "Z what\n";
    std::ofstream(reg->GetStorePath(), std::ios::binary | std::ios::trunc) << damaged;

    auto again = Product();
    std::string t;
    // -1 keeps damage apart from absence, which is 0. A caller that took the two for the same
    // might go on to write defaults.
    EXPECT_EQ(-1, again->IsExistValue("Data", "DefSelectServer"));
    EXPECT_EQ(0, again->GetValue("Data", &t, "DefSelectServer"));
    EXPECT_EQ(0, again->SetValue("Data", std::string("x"), "DefSelectServer"));
    EXPECT_EQ(0, again->BeginUpdate());
    EXPECT_NE(std::string::npos, again->GetLastError().find("damaged"));
    EXPECT_EQ(damaged, qvtest::ReadFileText(reg->GetStorePath()));
}

TEST_F(SettingsStoreTest, ConcurrentProcessesKeepEachOthersWrites) {
    constexpr int kProcs = 4, kWrites = 25;
    std::vector<pid_t> pids;
    // Each process writes only to a key of its own, Proc0 to Proc3, but all share one file. A
    // value missing at the end means that some writer saved the file from a state older than
    // another's write.
    for (int p = 0; p < kProcs; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            auto reg = ZarnRegKeyCreateInstance(1);
            reg->Initialize(0, "DORVI", "Qv72", 1);
            int bad = 0;
            for (int i = 0; i < kWrites; ++i)
                if (!reg->SetValue("Proc" + std::to_string(p), i, "V" + std::to_string(i))) ++bad;
            // The exit code is the number of failed writes. It is at most 25, so it fits the eight
            // bits a parent gets to see.
            _exit(bad);
        }
        pids.push_back(pid);
    }
    // All the children are waited for before anything is read; otherwise a missing value could
    // just be one not written yet.
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    auto reg = Product();
    for (int p = 0; p < kProcs; ++p)
        for (int i = 0; i < kWrites; ++i) {
            // -1 is never written, so a read that leaves the variable alone cannot pass for a
            // right answer.
            int32_t n = -1;
            EXPECT_EQ(1, reg->GetValue("Proc" + std::to_string(p), &n, "V" + std::to_string(i)));
            EXPECT_EQ(i, n);
        }
}

TEST_F(SettingsStoreTest, OwnerPasswordIsASecretFileOfMode0600) {
    auto reg = Product();
    // The text set here shows that a successful read without a stored password clears the caller's
    // string rather than leaving it.
    std::string pw = "unchanged";
    EXPECT_EQ(1, reg->GetOwnerPassword(&pw));  // nothing stored: empty
    EXPECT_EQ("", pw);
    EXPECT_EQ(0, reg->IsExistValue("Data", "OwnerPassWord"));

    // An ordinary setting makes sure there is a settings file to search below.
    ASSERT_EQ(1, reg->SetValue("Data", std::string("dbowner"), "OwnerName"));
    ASSERT_EQ(1, reg->SetOwnerPassword("S3cr3t-pässwörd"));
    ASSERT_EQ(1, reg->GetOwnerPassword(&pw));
    EXPECT_EQ("S3cr3t-pässwörd", pw);

    // The plain value of the same name is the same secret, not a setting.
    ASSERT_EQ(1, reg->SetValue("Data", std::string("Other-Secret"), "OwnerPassWord"));
    EXPECT_EQ(1, reg->IsExistValue("Data", "OwnerPassWord"));
    std::string viaValue;
    EXPECT_EQ(1, reg->GetValue("Data", &viaValue, "OwnerPassWord"));
    EXPECT_EQ("Other-Secret", viaValue);
    // The secret is a text, so a number under this name is refused instead of being stored as a
    // setting.
    EXPECT_EQ(0, reg->SetValue("Data", 5, "OwnerPassWord"));

    const std::string settings = qvtest::ReadFileText(reg->GetStorePath());
    // Both passwords and the name of the value are searched for: the settings file may not even
    // show that a password is stored.
    EXPECT_EQ(std::string::npos, settings.find("S3cr3t"));
    EXPECT_EQ(std::string::npos, settings.find("Other-Secret"));
    EXPECT_EQ(std::string::npos, settings.find("OwnerPassWord"));

    struct stat st {};
    // The file name is made of both codes in lower case: DORVI and Qv72 give dorvi-qv72.
    std::filesystem::path secret = dir_.path() / "dorvi-qv72.secret";
    ASSERT_EQ(0, ::stat(secret.c_str(), &st));
    EXPECT_EQ(0600u, st.st_mode & 0777);
}

TEST_F(SettingsStoreTest, InstallationInformationDefaultsAndStoredValues) {
    EXPECT_EQ(1, CZarnOEMInfo::GetOEMMode());
    EXPECT_EQ(platform::kDefaultRegRootKey, CZarnOEMInfo::GetRegRootKey());
    // 42 is put in first to show that GetEdition leaves the variable alone when it returns 0, so a
    // caller can preset a default.
    int32_t edition = 42;
    CZarnInstInf inst("DORVI", "Qv72");
    EXPECT_EQ(0, inst.GetEdition(edition));
    EXPECT_EQ(42, edition);

    ASSERT_TRUE(platform::WritePlatformNumber("", platform::kOEMModeValue, 2));
    // The edition is kept per product, under a key built from both codes, while the mode is one
    // value for the whole installation.
    ASSERT_TRUE(platform::WritePlatformNumber("Products\\DORVI\\Qv72", platform::kEditionValue, 3));
    // The default mode 1 was read earlier in this test, yet the stored 2 shows without a Reset: a
    // default is not held on to.
    EXPECT_EQ(2, CZarnOEMInfo::GetOEMMode());
    EXPECT_EQ(1, inst.GetEdition(edition));
    EXPECT_EQ(3, edition);

    // The command line's mode wins over the stored one; only 1 and 2 are modes.
    EXPECT_EQ(1, CZarnOEMInfo::Initialize(1));
    EXPECT_EQ(1, CZarnOEMInfo::GetOEMMode());
    // 3 is refused although a mode is already set.
    EXPECT_EQ(0, CZarnOEMInfo::Initialize(3));
    // Reset drops the mode given by the caller. Without it the stored 2 would stay hidden behind
    // the 1.
    CZarnOEMInfo::Reset();
    EXPECT_EQ(1, CZarnOEMInfo::Initialize());
    EXPECT_EQ(2, CZarnOEMInfo::GetOEMMode());
    ASSERT_TRUE(platform::WritePlatformNumber("", platform::kOEMModeValue, 7));
    CZarnOEMInfo::Reset();
    // The stored 7 is no mode, so Initialize reports 0, and GetOEMMode falls back to the default
    // of 1 instead of passing the 7 on.
    EXPECT_EQ(0, CZarnOEMInfo::Initialize());
    EXPECT_EQ(1, CZarnOEMInfo::GetOEMMode());
}

}  // namespace
