// Tests run in roots of their own whatever the environment names: a user's
// settings, data and runtime folders are never read or written by them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "platform/settings/SettingsStore.h"
#include "platform/ui/CallerWindow.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kRootVariables[] = {"QV_SETTINGS_ROOT", "QV_DATA_ROOT", "XDG_RUNTIME_DIR",
                                          "XDG_CONFIG_HOME", "XDG_DATA_HOME"};

// Every entry under `root` with the bytes of its files.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& e : fs::recursive_directory_iterator(root))
        entries[fs::relative(e.path(), root).string()] =
            e.is_regular_file() ? qvtest::ReadFileText(e.path()) : std::string("<folder>");
    return entries;
}

// This test program once more in a process of its own, with the environment
// changes `env` (shell assignments) and only the tests `filter` names: its
// exit status and what it wrote.
int RunThisProgramAgain(const std::string& env, const std::string& filter, std::string& output) {
    return qvtest::RunShell("env " + env + " '" + fs::read_symlink("/proc/self/exe").string() +
                                "' --gtest_brief=1 --gtest_filter=" + filter,
                            output);
}

// What tests do to their roots: a setting, a data server, a caller's endpoint,
// a folder of their own. All of it is inside one folder that this process
// made for itself in the temporary folder and that only its user can enter.
TEST(TestIsolation, EveryRootIsTheProcesssOwn) {
    const fs::path& own = qvtest::ProcessRoot();
    const char* tmp = std::getenv("TMPDIR");
    EXPECT_TRUE(fs::equivalent(own.parent_path(), tmp && *tmp ? tmp : "/tmp")) << own;
    EXPECT_TRUE(own.filename().string().starts_with("qvtest-")) << own;
    struct stat st {};
    ASSERT_EQ(::lstat(own.c_str(), &st), 0) << own;
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    for (const char* name : kRootVariables) {
        const char* value = std::getenv(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(fs::path(value).parent_path(), own) << name;
        EXPECT_TRUE(fs::is_directory(value)) << name;
    }
    qvtest::TempDir dir;
    EXPECT_EQ(dir.path().parent_path(), own);
    auto area = platform::SettingsArea::Open("DORVI", "Qv72");
    ASSERT_TRUE(area);
    EXPECT_TRUE(area->SetValue("Environment", "ExportFolder", platform::SettingsValue::Text("/tmp")));
    EXPECT_EQ(qvtest::CopyFixtureServer(), "DEMO");
    platform::CallerEndpoint caller(4242);
    EXPECT_TRUE(caller.IsOpen());
}

TEST(TestIsolation, AUsersFolderNamedByEveryVariableStaysByteIdentical) {
    qvtest::TempDir user{"user"};
    std::ofstream(user.path() / "catalog.sqlite") << "the user's own server";
    fs::create_directories(user.path() / "DEMO");
    std::ofstream(user.path() / "DORVI_Qv72.txt") << "the user's own settings";
    const auto before = Snapshot(user.path());

    std::string env, output;
    for (const char* name : kRootVariables) env += std::string(" ") + name + "='" + user.path().string() + "'";
    EXPECT_EQ(RunThisProgramAgain(env, "TestIsolation.EveryRootIsTheProcesssOwn", output), 0)
        << "the child's own roots were not its own\n" << output;
    EXPECT_EQ(Snapshot(user.path()), before);
}

// A "qvtest" that another user's tests left in the temporary folder is no
// concern of this user's. A file stands for it on any account, and a folder
// this user cannot write in (another user's, where this one is root). The
// run leaves the temporary folder as it found it.
TEST(TestIsolation, AnotherUsersTestFolderInTheTemporaryFolderDoesNotMatter) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "a folder" : "a file");
        qvtest::TempDir tmp{"tmp"};
        const fs::path shared = tmp.path() / "qvtest";
        if (folder) {
            fs::create_directories(shared / ("env-" + std::to_string(::getpid())));
            if (::geteuid() == 0) {
                ASSERT_EQ(::chown(shared.c_str(), 65534, 65534), 0);
            }
            fs::permissions(shared, fs::perms::owner_read | fs::perms::owner_exec);
        } else {
            std::ofstream(shared) << "not a folder";
        }
        const auto before = Snapshot(tmp.path());
        std::string output;
        EXPECT_EQ(RunThisProgramAgain("TMPDIR='" + tmp.path().string() + "'", "TestIsolation.EveryRootIsTheProcesssOwn",
                                      output),
                  0)
            << output;
        EXPECT_EQ(Snapshot(tmp.path()), before);
    }
}

// Without a folder of its own the program says why and runs no test.
TEST(TestIsolation, AProgramThatCannotMakeItsFolderStopsWithTheReason) {
    qvtest::TempDir tmp{"tmp"};
    std::ofstream(tmp.path() / "file") << "not a folder";
    const struct {
        fs::path base;
        int error;
    } cases[] = {{tmp.path() / "missing", ENOENT}, {tmp.path() / "file", ENOTDIR}};
    for (const auto& c : cases) {
        std::string output;
        EXPECT_EQ(RunThisProgramAgain("TMPDIR='" + c.base.string() + "'", "TestIsolation.EveryRootIsTheProcesssOwn",
                                      output),
                  1);
        EXPECT_EQ(output, "test isolation: cannot make the folder " + (c.base / "qvtest-XXXXXX").string() + ": " +
                              std::strerror(c.error) + "; no test was run\n");
    }
    EXPECT_FALSE(fs::exists(tmp.path() / "missing"));
}

// The folder goes when the process that made it ends, not when a child it
// forked does (a child that leaves through exit runs the same clean-up).
TEST(TestIsolation, AForkedChildLeavesItsParentsFolderInPlace) {
    std::fflush(nullptr);
    EXPECT_EQ(qvtest::ExitCodeInChild([]() -> int { std::exit(3); }), 3);
    EXPECT_TRUE(fs::is_directory(std::getenv("QV_DATA_ROOT")));
}

// The child that a "threadsafe" death test starts anew from this program, and
// that ends without any clean-up, works in its parent's folder: nothing of it
// is left behind.
TEST(TestIsolationDeathTest, AChildThatEndsWithoutCleanUp) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT({ std::_Exit(fs::is_directory(std::getenv("QV_DATA_ROOT")) ? 7 : 1); }, ::testing::ExitedWithCode(7),
                "");
}

TEST(TestIsolation, ADeathTestLeavesNoFolderBehind) {
    qvtest::TempDir tmp{"tmp"};
    std::string output;
    EXPECT_EQ(RunThisProgramAgain("TMPDIR='" + tmp.path().string() + "'", "TestIsolationDeathTest.*", output), 0)
        << output;
    EXPECT_TRUE(Snapshot(tmp.path()).empty());
}

// A folder that a test leaves without permissions goes with its TempDir all
// the same, also where the user is not root.
TEST(TestIsolation, AFolderLeftWithoutPermissionsGoesWithItsTempDir) {
    fs::path made;
    {
        const qvtest::FileOverridesDropped asAUser;
        qvtest::TempDir dir{"locked"};
        made = dir.path();
        fs::create_directories(made / "a" / "b");
        std::ofstream(made / "a" / "b" / "file") << "x";
        fs::permissions(made / "a" / "b", fs::perms::owner_read);
        fs::permissions(made / "a", fs::perms::none);
    }
    EXPECT_FALSE(fs::exists(made));
}

}  // namespace
