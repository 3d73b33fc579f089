// Tests run in roots of their own whatever the environment names: a user's
// settings, data and runtime folders are never read or written by them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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

// What tests do to their roots: a setting, a data server, a caller's endpoint.
TEST(TestIsolation, EveryRootIsTheProcesssOwn) {
    const fs::path own = fs::temp_directory_path() / "qvtest" / ("env-" + std::to_string(::getpid()));
    for (const char* name : kRootVariables) {
        const char* value = std::getenv(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(fs::path(value).parent_path(), own) << name;
    }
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

    std::string line = "env";
    for (const char* name : kRootVariables) line += std::string(" ") + name + "='" + user.path().string() + "'";
    line += " '" + fs::read_symlink("/proc/self/exe").string() +
            "' --gtest_filter=TestIsolation.EveryRootIsTheProcesssOwn > /dev/null 2>&1";
    const int status = std::system(line.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's own roots were not its own";
    EXPECT_EQ(Snapshot(user.path()), before);
}

}  // namespace
