/*
 * Runs the program from its command line to its exit code and checks what the user and the calling
 * program get to see. A test first scripts the answers, that is the choice in the list or the
 * reply to the login prompt, then calls Run and compares the exit code, the list, the message
 * boxes and the signals returned by Heard. The caller's line holds, separated by commas, the
 * launch mode, the output path, the OEM mode, a session number and one more field. Scripting has
 * to come before Run, because Run returns when the program has already ended.
 */
#include "app/QV72toWZ56App.h"

#include <gtest/gtest.h>

#include "foundation/QVRegist.h"
#include "platform/base/System.h"
#include "tests/app/ProgramRunTest.h"

using namespace platform;

namespace {

using qvtest::kCallerLine;
using StartupTest = qvtest::ProgramRunTest;

TEST_F(StartupTest, CancelledListEndsTheRunAndTheLaunchedRoadTellsTheCaller) {
    int32_t preselected = 0;
    // The pointer is filled while the list is open, so its value means something only after Run.
    CancelList(&preselected);
    EXPECT_EQ(Run(kCallerLine + "2,/tmp/out.xml,1,0,000102"), 1);
    EXPECT_TRUE(listShown);
    EXPECT_EQ(preselected, 3);  // the caller's business
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 1", "FOREGROUND", "ENABLE"}));

    // A launch mode other than 1 and 2 takes the launched road but posts nothing.
    CancelList();
    EXPECT_EQ(Run(kCallerLine + "3,/tmp/out.xml"), 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "ENABLE"}));

    // Launch mode 1 knows no caller.
    CancelList();
    EXPECT_EQ(Run(""), 1);
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(StartupTest, UnknownOemModeEndsAtOnceButTheCallerStillHears) {
    EXPECT_EQ(Run(kCallerLine + "2,/tmp/out.xml,3,0,000101"), 1);
    EXPECT_FALSE(listShown);
    // No DISABLE here: the OEM mode is refused before the caller is disabled, yet POST, FOREGROUND
    // and ENABLE still go out.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"POST 2 1", "FOREGROUND", "ENABLE"}));
    EXPECT_EQ(Texts(), std::vector<std::string>{"起動パラメータのOEMモード「3」は使用できません。\n1 または 2 を指定してください。"});
}

TEST_F(StartupTest, RefusedSessionIsShownAndTheCallerHearsExitCode1) {
    CancelList();
    EXPECT_EQ(Run(kCallerLine + "2,/tmp/out.xml,2,987654,000101"), 1);
    EXPECT_FALSE(listShown);
    EXPECT_EQ(Texts(), std::vector<std::string>{"ログインに失敗しました。"});
    EXPECT_EQ(boxes.shown[0].caption, "rozuruvedo[zuvod]erodirezodiz");
    // DISABLE comes first, so the login is tried after the caller has been disabled, and ENABLE
    // must undo that even on a refusal.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 1", "FOREGROUND", "ENABLE"}));
}

TEST_F(StartupTest, CallersSessionLogsInAndStaysOpen) {
    ZARNLOGINDATA session;
    // Logs in as the caller would have done; the session number filled in here goes into the
    // fourth field of the command line.
    ASSERT_EQ(ZarnCOSELoginUser("Qv72", "DEMO", "QV72DB", "admin", "s3cret-pass", session), 1);
    CancelList();
    EXPECT_EQ(Run(kCallerLine + "2,/tmp/out.xml,2," + std::to_string(session.SessionNo) + ",000101"), 1);
    EXPECT_TRUE(listShown);
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), "");  // the caller's session is not closed
    CQVRegist regist("DORVI", "Qv72", 1);
    std::string server;
    regist.GetValue("Data", server, "DefSelectServer");
    EXPECT_EQ(server, "DEMO");
}

TEST_F(StartupTest, InteractiveLoginInOemMode2LogsInAndOutAgain) {
    // An empty command line carries no OEM mode, so it is set directly.
    SetPlatformOEMMode(2);
    int asked = 0;
    // Returning true accepts the answer. The lambda counts through a reference, so that asking
    // twice would show.
    ZarnCOSESetLoginPrompt([&](const ZarnLoginRequest&, ZarnLoginAnswer& answer) {
        ++asked;
        answer = {"DEMO", "QV72DB", "admin", "s3cret-pass"};
        return true;
    });
    CancelList();
    EXPECT_EQ(Run(""), 1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(listShown);
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), "ESD350");  // logged out at the end
    CQVRegist regist("DORVI", "Qv72", 1);
    std::string server, database;
    regist.GetValue("Data", server, "DefSelectServer");
    regist.GetValue("Data", database, "DefSelectDatabase");
    EXPECT_EQ(server, "DEMO");
    EXPECT_EQ(database, "QV72DB");
}

TEST_F(StartupTest, CancelledInteractiveLoginEndsWithoutClosingAnotherLogin) {
    SetPlatformOEMMode(2);
    ZARNLOGINDATA other;
    ASSERT_EQ(ZarnCOSELoginUser("Qv72", "DEMO", "QV72DB", "admin", "s3cret-pass", other), 1);
    // Returning false is the user's cancel. The program opened no session of its own, so it must
    // not log out the one opened above.
    ZarnCOSESetLoginPrompt([](const ZarnLoginRequest&, ZarnLoginAnswer&) { return false; });
    CancelList();
    Run("");
    EXPECT_FALSE(listShown);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), "");
}

TEST_F(StartupTest, FailedReadIsShownTellsTheCallerAndLeavesNothingLocked) {
    // Without this table the read fails after a record has been picked, which is when a lock could
    // be left behind.
    ExecOnDemo("DROP TABLE QvKanyosaki");
    PickInList(1);
    EXPECT_EQ(Run(kCallerLine + "2,/tmp/out.xml"), 1);
    EXPECT_TRUE(listShown);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].style, MB_OK | MB_ICONERROR);
    EXPECT_NE(boxes.shown[0].text.find("CQvPropertyData::SelectData()"), std::string::npos) << boxes.shown[0].text;
    EXPECT_EQ(Heard(), (std::vector<std::string>{"DISABLE", "POST 2 1", "FOREGROUND", "ENABLE"}));
    std::unique_ptr<CZarnDTMData> data;
    // Taking the lock on the picked record succeeds only if the failed run has given it up.
    EXPECT_EQ(Access()->GetDataWithLock(1, data), 1);
}

TEST_F(StartupTest, LoginDefaultsAreWrittenOnlyWhenTheyChange) {
    CQVRegist regist("DORVI", "Qv72", 1);
    // Reads the registry anew on every call; the bar shows which half is empty.
    auto stored = [&] {
        std::string server, database;
        regist.GetValue("Data", server, "DefSelectServer");
        regist.GetValue("Data", database, "DefSelectDatabase");
        return server + "|" + database;
    };
    CQV72toWZ56App::WriteLoginDefaults("DEMO", "QV72DB");
    EXPECT_EQ(stored(), "DEMO|QV72DB");
    CQV72toWZ56App::WriteLoginDefaults("DEMO", "");  // same server, no database: nothing
    EXPECT_EQ(stored(), "DEMO|QV72DB");
    // A new server replaces both values, so the old database does not survive beside it.
    CQV72toWZ56App::WriteLoginDefaults("OTHER", "");
    EXPECT_EQ(stored(), "OTHER|");
    CQV72toWZ56App::WriteLoginDefaults("", "DB2");  // no server: this computer
    EXPECT_EQ(stored(), GetComputerName() + "|DB2");
}

}  // namespace
