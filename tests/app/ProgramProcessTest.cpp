#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "export/TagExportData.h"
#include "platform/ui/CallerWindow.h"
#include "tests/support/TestEnv.h"

namespace {

const std::string kProgram = std::string(QV_BINARY_DIR) + "/QV72toWZ56";

// Runs the program with a shell line's environment changes; its output and
// exit status.
int RunProgram(const std::string& env, const std::string& args, std::string& output) {
    FILE* pipe = popen((env + " " + kProgram + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProgramProcess, WithoutADisplayItSaysSoInOneLine) {
    std::string output;
    EXPECT_EQ(RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "", output), 1);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("no display found"), std::string::npos) << output;
    EXPECT_NE(output.find("xvfb-run"), std::string::npos) << output;
}

TEST(ProgramProcess, ACallerInAnotherProcessHearsTheOutcome) {
    // An OEM mode the platform does not know ends the start-up after its reason.
    platform::CallerEndpoint caller(31337);
    ASSERT_TRUE(caller.IsOpen());
    qvtest::TempDir dir("process");
    std::string output;
    EXPECT_EQ(RunProgram(qvtest::DialogAnswersEnv("messageBox=Return", dir.path() / "dialogs.log"),
                         "'31337,1025,2,/tmp/x.xml,9,0,000101'", output),
              0)
        << output;
    EXPECT_EQ(qvtest::ReadFileText(dir.path() / "dialogs.log"),
              "messageBox: 起動パラメータのOEMモード「9」は使用できません。 / 1 または 2 を指定してください。 [ OK ]\n");
    auto posted = caller.Receive(5000);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->kind, "POST");
    EXPECT_EQ(posted->message, 1025u);
    EXPECT_EQ(posted->wParam, 2);
    EXPECT_EQ(posted->lParam, 1);
}

TEST(ProgramProcess, TheBuildGivesTheProgramAndTheDemoProductTheirVersions) {
    EXPECT_EQ(CQVTagExportData::GetProductVersion(kProgram), QV_PROJECT_VERSION);
    EXPECT_EQ(CQVTagExportData::GetProductVersion(std::string(QV_BINARY_DIR) + "/QV72"), QV_DEMO_PRODUCT_VERSION);
}

}  // namespace
