#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "export/TagExportData.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/text/HultStringEncode.h"
#include "platform/ui/CallerWindow.h"
#include "tests/platform/db/DataServerTestSupport.h"
#include "tests/support/TestEnv.h"

namespace {

const std::string kProgram = std::string(QV_BINARY_DIR) + "/QV72toWZ56";

// Runs the program with a shell line's environment changes.
int RunProgram(const std::string& env, const std::string& args, std::string& output) {
    return qvtest::RunShell(env + " " + kProgram + " " + args, output);
}

// An X display number nobody serves on this machine: no socket of it in the
// file system or among the abstract ones.
std::string UnservedDisplay() {
    const std::string sockets = qvtest::ReadFileText("/proc/net/unix");
    for (int n = 7391;; ++n) {
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        if (sockets.find(socket + "\n") == std::string::npos && !std::filesystem::exists(socket))
            return ":" + std::to_string(n);
    }
}

// Without a display, or with one that does not answer, the program says so
// in a Japanese line and an English one and ends with exit code 1, where Qt
// would abort; a caller hears exit code 1 as for the other start-up refusals.
TEST(ProgramProcess, WithoutADisplayItSaysSoInTwoLines) {
    const std::string unserved = UnservedDisplay();
    const struct {
        std::string env, japanese, english;
    } cases[] = {
        {"", "画面が見つかりません", "no display found"},
        {"DISPLAY=" + unserved, "画面 " + unserved + " に接続できません", "the display " + unserved + " cannot be reached"},
    };
    qvtest::TempDir dir("display");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env);
        platform::CallerEndpoint caller(31338);
        ASSERT_TRUE(caller.IsOpen());
        for (const std::string& args :
             {std::string(), "'31338,1026,2," + (dir.path() / "x.xml").string() + ",1,0,000101'"}) {
            std::string output;
            EXPECT_EQ(RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + c.env, args, output), 1);
            EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 2) << output;
            EXPECT_EQ(output.rfind("QV72toWZ56: " + c.japanese, 0), 0u) << output;
            EXPECT_NE(output.find("\nQV72toWZ56: " + c.english), std::string::npos) << output;
            EXPECT_NE(output.find("needs a desktop"), std::string::npos) << output;
            EXPECT_EQ(output.find("xvfb"), std::string::npos) << output;  // an invisible screen would wait forever
        }
        auto posted = caller.Receive(5000);
        ASSERT_TRUE(posted);
        EXPECT_EQ(posted->kind, "POST");
        EXPECT_EQ(posted->message, 1026u);
        EXPECT_EQ(posted->lParam, 1);
    }
}

TEST(ProgramProcess, ACallerInAnotherProcessHearsTheOutcome) {
    // An OEM mode the platform does not know ends the start-up after its reason.
    platform::CallerEndpoint caller(31337);
    ASSERT_TRUE(caller.IsOpen());
    qvtest::TempDir dir("process");
    std::string output;
    EXPECT_EQ(RunProgram(qvtest::DialogAnswersEnv("messageBox=Return", dir.path() / "dialogs.log"),
                         "'31337,1025,2," + (dir.path() / "x.xml").string() + ",9,0,000101'", output),
              1)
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

// A script that starts the program reads the outcome from the process's
// status: the exit code a caller hears, in launch mode 1 as in 2.
class ProgramStatus : public qvtest::DemoServerTest {
protected:
    void TearDown() override { SetPlatformOEMMode(1); }
    static void SetPlatformOEMMode(int mode) {
        std::string output;
        ASSERT_EQ(qvtest::RunShell(std::string("'") + QV_BINARY_DIR + "/qvdemo' --oem-mode " + std::to_string(mode),
                                   output),
                  0)
            << output;
    }
};

TEST_F(ProgramStatus, TheProcessEndsWithTheExitCodeOfTheRun) {
    qvtest::TempDir out("status");
    const std::string written = (out.path() / "written.xml").string();
    const std::string temporary = (out.path() / ".QVHJ12345-abcdef.tmp").string();
    const std::string toCaller = "'31339,1027,2,";
    const std::string conditions = "CDQV9010=Return;CDPJouken=Return;";
    const std::string temporaryRefused = "一時ファイルと同じ形式の名前は指定できません。";
    const std::string notCp932 = "Shift_JIS に変換できない文字があるため";
    const struct {
        const char* what;
        std::string args, answers;
        int status;
        std::string said = "";  // a message box the run showed
        bool unwritableName = false;  // the business name, which the export file cannot hold
        int platformOEMMode = 1;
    } cases[] = {
        {"launch mode 2, written", toCaller + written + ",1,0,000101'", conditions + "messageBox=Return", 0},
        {"launch mode 2, list cancelled", toCaller + written + ",1,0,000101'", "CDQV9010=Escape", 1},
        {"launch mode 2, conditions cancelled", toCaller + written + ",1,0,000101'",
         "CDQV9010=Return;CDPJouken=Escape", 1},
        {"launch mode 2, target refused", toCaller + (out.path() / "missing" / "x.xml").string() + ",1,0,000101'",
         "messageBox=Return", 2, "保存先のフォルダーが存在しません。"},
        {"launch mode 2, temporary file's name refused", toCaller + temporary + ",1,0,000101'", "messageBox=Return",
         2, temporaryRefused},
        {"launch mode 2, login refused", toCaller + written + ",2,987654,000101'", "messageBox=Return", 1,
         "ログインに失敗しました。"},
        {"launch mode 2, export failed", toCaller + written + ",1,0,000101'",
         conditions + "messageBox=Return;messageBox=Return", 2, notCp932, true},
        {"launch mode 1, written", "", conditions + "CFileDialog=" + written + ";messageBox=Return", 0,
         "エクスポートは正常に完了しました。"},
        {"launch mode 1, list cancelled", "", "CDQV9010=Escape", 1},
        {"launch mode 1, temporary file's name refused", "",
         conditions + "CFileDialog=" + temporary + ";messageBox=Return", 2, temporaryRefused},
        {"launch mode 1, export failed", "", conditions + "CFileDialog=" + written + ";messageBox=Return", 2,
         notCp932, true},
        // Last: the platform's OEM mode 2 keeps the data from this process.
        {"launch mode 1, login cancelled", "", "CZarnCOSELoginDialog=Escape", 1, "CZarnCOSELoginDialog", false, 2},
    };
    platform::CallerEndpoint caller(31339);
    ASSERT_TRUE(caller.IsOpen());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Query(*Session(), "UPDATE CmDataManage SET CmEN16_KomonsakiName = ?",
              {HultBpStringEncode16(c.unwritableName ? "株式会社♥見本" : "株式会社見本")});
        SetPlatformOEMMode(c.platformOEMMode);
        const auto log = out.path() / "dialogs.log";
        std::filesystem::remove(log);
        std::string output;
        EXPECT_EQ(RunProgram(qvtest::DialogAnswersEnv(c.answers, log), c.args, output), c.status) << output;
        const std::string met = qvtest::ReadFileText(log);
        EXPECT_EQ(met.find("unexpected"), std::string::npos) << met;
        EXPECT_NE(met.find(c.said), std::string::npos) << met;
        if (!c.args.empty()) {
            std::optional<platform::CallerMessage> posted;
            while ((posted = caller.Receive(5000)) && posted->kind != "POST") {
            }
            ASSERT_TRUE(posted);
            EXPECT_EQ(posted->lParam, c.status);
            while (caller.Receive(0)) {
            }
        }
        EXPECT_EQ(std::filesystem::exists(written), c.status == 0);
        std::filesystem::remove(written);
        EXPECT_FALSE(std::filesystem::exists(temporary));
    }
}

// Once the file is written the run has exported, whatever fails after it:
// here the export folder kept for the next save dialog, whose settings file
// cannot be written (its lock a folder, which holds for root too). The error
// names the file and the reason.
TEST_F(ProgramStatus, AWrittenExportEndsWithZeroWhateverFailsAfterIt) {
    qvtest::TempDir out("written");
    const std::string written = (out.path() / "written.xml").string();
    const std::string settings = platform::SettingsArea::Open("DORVI", "Qv72")->FilePath().string();
    std::filesystem::remove(settings + ".lock");
    std::filesystem::create_directory(settings + ".lock");
    const auto log = out.path() / "dialogs.log";
    std::string output;
    const int status = RunProgram(
        qvtest::DialogAnswersEnv(
            "CDQV9010=Return;CDPJouken=Return;CFileDialog=" + written + ";messageBox=Return;messageBox=Return", log),
        "", output);
    std::filesystem::remove(settings + ".lock");
    EXPECT_EQ(status, 0) << output;
    EXPECT_TRUE(std::filesystem::exists(written));
    const std::string met = qvtest::ReadFileText(log);
    EXPECT_EQ(met.find("unexpected"), std::string::npos) << met;
    EXPECT_NE(met.find("エクスポートは正常に完了しました。"), std::string::npos) << met;
    EXPECT_NE(met.find("[SetValue(KeyName = Environment)(ValueName = ExportFolder)] ERROR (" + settings +
                       ": cannot open " + settings + ".lock: Is a directory)"),
              std::string::npos)
        << met;
}

TEST(ProgramProcess, TheBuildGivesTheProgramAndTheDemoProductTheirVersions) {
    EXPECT_EQ(CQVTagExportData::GetProductVersion(kProgram), QV_PROJECT_VERSION);
    EXPECT_EQ(CQVTagExportData::GetProductVersion(std::string(QV_BINARY_DIR) + "/QV72"), QV_DEMO_PRODUCT_VERSION);
}

// The example caller of the README: it exits with the exit code the program
// reported, and with --login passes OEM mode 2 and the demo user's login
// session, which it ends afterwards.
TEST(ProgramProcess, TheCallerExampleStartsTheProgramAndPrintsWhatItHears) {
    qvtest::CopyFixtureServer();
    qvtest::TempDir dir("caller");
    const std::string done = "received: FOREGROUND\nreceived: ENABLE\n";
    const struct {
        std::string target, options, answers;
        int exitCode;
    } cases[] = {
        {(dir.path() / "out.xml").string(), "", "CDQV9010=Return;CDPJouken=Return;messageBox=Return", 0},
        {(dir.path() / "missing" / "out.xml").string(), "", "messageBox=Return", 2},
        {(dir.path() / "login.xml").string(), "--login demo", "CDQV9010=Return;CDPJouken=Return;messageBox=Return", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target + " " + c.options);
        std::string output;
        EXPECT_EQ(qvtest::RunShell("echo demo-login | " +
                                       qvtest::DialogAnswersEnv(c.answers, dir.path() / "dialogs.log") +
                                       " python3 " QV_SOURCE_DIR "/tools/caller-example.py '" + c.target +
                                       "' 000101 " + c.options + " --program " + kProgram,
                                   output),
                  c.exitCode)
            << output;
        std::string heard;  // what the example printed, without the program's own warnings
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("received: ") || line.starts_with("exit code: ")) heard += line + "\n";
        const std::string code = std::to_string(c.exitCode);
        EXPECT_EQ(heard, "received: DISABLE\nreceived: POST 49152 2 " + code + "\n" + done + "exit code: " + code + "\n")
            << output;
        EXPECT_NE(output.find(c.target + (c.options.empty() ? ",1,0,000101" : ",2,")), std::string::npos) << output;
        if (c.exitCode == 0) {
            EXPECT_NE(qvtest::ReadFileText(c.target).find("<FUNCTIONID>2</FUNCTIONID>"), std::string::npos);
        }
    }
    EXPECT_EQ(qvtest::ReadFileText(dir.path() / "dialogs.log").find("unexpected"), std::string::npos);
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), "ESD350");  // the example's login ended
}

// The README's login road on the demo: the demo tool turns OEM mode 2 on
// through the platform's settings, the program then asks for the platform
// login, where the demo's user "demo" with "demo-login" gets to the export;
// the tool turns the mode off again.
TEST(ProgramProcess, TheDemoToolTurnsTheLoginRoadOnAndOff) {
    qvtest::CopyFixtureServer();
    qvtest::TempDir dir("login");
    const auto qvdemo = [](const std::string& options) {
        std::string output;
        return qvtest::RunShell(std::string("'") + QV_BINARY_DIR + "/qvdemo' " + options, output);
    };
    ASSERT_EQ(qvdemo("--oem-mode 2"), 0);
    const auto target = dir.path() / "demo.xml";
    std::string output;
    EXPECT_EQ(RunProgram(qvtest::DialogAnswersEnv("CZarnCOSELoginDialog=UserEdit:demo,PasswordEdit:demo-login,Return;"
                                                  "CDQV9010=Return;CDPJouken=Return;CFileDialog=" +
                                                      target.string() + ";messageBox=Return",
                                                  dir.path() / "dialogs.log"),
                         "", output),
              0)
        << output;
    EXPECT_EQ(qvtest::ReadFileText(dir.path() / "dialogs.log"),
              "CZarnCOSELoginDialog\nCDQV9010\nCDPJouken\nCFileDialog\n"
              "messageBox: エクスポートは正常に完了しました。 [ OK ]\n");
    EXPECT_NE(qvtest::ReadFileText(target).find("<FUNCTIONID>1</FUNCTIONID>"), std::string::npos);
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), "ESD350");  // logged out at the end

    ASSERT_EQ(qvdemo("--oem-mode 1"), 0);
    EXPECT_EQ(CZarnOEMInfo::GetOEMMode(), 1);
    EXPECT_EQ(qvdemo("--oem-mode 3"), 2);
}

}  // namespace
