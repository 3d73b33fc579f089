// ./run, the new user's first command, in a scratch copy of the repository's
// top whose installer, cmake and programs are stand-ins that log their calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// A script that appends its name and arguments to calls.log.
void StandIn(const fs::path& path, const fs::path& log) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\necho \"" << path.filename().string() << " $*\" >> '" << log.string() << "'\n";
    fs::permissions(path, fs::perms::owner_all);
}

class RunScript : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy_file(fs::path(QV_SOURCE_DIR) / "run", top.path() / "run");
        StandIn(top.path() / "scripts" / "install-deps.sh", log);
        StandIn(top.path() / "bin" / "cmake", log);
        StandIn(top.path() / "build" / "qvdemo", log);
        StandIn(top.path() / "build" / "QV72toWZ56", log);
    }
    int Run(const std::string& env, std::string& output) {
        return qvtest::RunShell("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM PATH='" + (top.path() / "bin").string() +
                         ":" + std::getenv("PATH") + "' " + env + " '" + (top.path() / "run").string() + "' 1,2",
                     output);
    }
    qvtest::TempDir top{"runscript"};
    fs::path log = top.path() / "calls.log";
};

TEST_F(RunScript, WithoutADisplayItSaysSoBeforeInstallingOrBuilding) {
    std::string output;
    EXPECT_EQ(Run("", output), 1);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("needs a desktop"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(log)) << qvtest::ReadFileText(log);
}

TEST_F(RunScript, BuildsOnlyTheProgramAndTheDemoToolThenRunsTheProgram) {
    std::string output;
    EXPECT_EQ(Run("DISPLAY=:9", output), 0) << output;
    const std::string calls = qvtest::ReadFileText(log);
    // The space before the line break is what an empty argument list leaves, so this also checks
    // that the installer got no arguments.
    EXPECT_NE(calls.find("install-deps.sh \n"), std::string::npos) << calls;
    EXPECT_NE(calls.find(" --target QV72toWZ56 qvdemo\n"), std::string::npos) << calls;
    EXPECT_NE(calls.find("\nQV72toWZ56 1,2\n"), std::string::npos) << calls;
}

}  // namespace
