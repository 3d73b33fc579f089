/*
 * Checks how logins are opened, refused, taken over and closed on the demo server, and what an
 * open login then permits. The fixture gives the user admin a password and replaces the login
 * dialog and the message boxes, so no test waits for a person. Login asks the scripted dialog,
 * ZarnCOSELoginUser takes the credentials directly, and LoginSession adopts a session by its
 * number. The tests then compare the returned login data with the login state and the current
 * user, which are kept outside the login object. The dialog, the current user and the OEM mode
 * outlive a test, so TearDown resets them.
 */
#include "platform/db/ZarnCOSELogin.h"

#include <gtest/gtest.h>

#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServer.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ZarnCUAuthentication.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"
#include "tests/platform/db/DataServerTestSupport.h"

namespace {

class LoginTest : public qvtest::DemoServerTest {
protected:
    void SetUp() override {
        // Must come first: it copies the demo server whose user gets a password on the next line.
        DemoServerTest::SetUp();
        dataserver::Admin("DEMO", false).SetUserPassword("admin", "s3cret-pass");
    }
    void TearDown() override {
        // The scripted dialog may still hold a pointer to a counter local to the finished test.
        ZarnCOSESetLoginPrompt(nullptr);
        ZarnDTMSetCurrentUser("");
        CZarnOEMInfo::Reset();
    }
    // Answers the login dialog with each of the passwords in turn.
    void Answer(std::vector<std::string> passwords, int* asked = nullptr) {
        // The passwords are copied into the lambda because the dialog is called after Answer has
        // returned, and mutable lets n count on from one call to the next. The counter behind
        // asked belongs to the caller and must live as long as the dialog is in use.
        ZarnCOSESetLoginPrompt([passwords, asked, n = size_t{0}](const ZarnLoginRequest& request,
                                                                 ZarnLoginAnswer& answer) mutable {
            if (asked) ++*asked;
            EXPECT_EQ(request.servers, std::vector<std::string>{"DEMO"});
            // n is the number of passwords already given, so the first request must carry no error
            // and each later one must say why the last answer was refused.
            EXPECT_EQ(request.error.empty(), n == 0);
            // Returning false is a cancel. With an empty list that happens on the first request.
            if (n >= passwords.size()) return false;
            answer = {"DEMO", "QV72DB", "admin", passwords[n++]};
            return true;
        });
    }
    // Declared before scoped, which keeps its address: members are destroyed in reverse order, so
    // the service is gone before the box it points to.
    platform::RecordingMessageBox boxes;
    platform::ScopedMessageBoxService scoped{&boxes};
};

// Asks a newly created object each time, so a 1 shows that the login is kept outside the object
// that made it.
int LoginState() {
    auto auth = ZarnCUACreateInstance(2);
    auth->Initialize();
    return auth->IsLogin();
}

}  // namespace

TEST_F(LoginTest, InteractiveLoginOpensASessionAfterAWrongPassword) {
    int asked = 0;
    Answer({"wrong", "s3cret-pass"}, &asked);
    ZARNLOGINDATA login;
    ZARNLOGINOPTION option;
    ASSERT_EQ(ZarnCOSECreateLogin()->Login("Qv72", nullptr, login, option), 1);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(login.Server, "DEMO");
    EXPECT_EQ(login.Database, "QV72DB");
    EXPECT_GT(login.SessionNo, 0);
    EXPECT_EQ(LoginState(), 1);
    EXPECT_EQ(ZarnDTMGetCurrentUser(), "admin");
    // An empty string means that there is no error; otherwise the error code is returned.
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), "");
    EXPECT_TRUE(boxes.shown.empty());

    // The password is nowhere in the platform's settings.
    auto area = platform::SettingsArea::Open(platform::kPlatformSystemCode, platform::kPlatformProgramCode);
    EXPECT_EQ(qvtest::ReadFileText(area->FilePath()).find("s3cret"), std::string::npos);

    // A new login object can close the session that another one opened.
    ASSERT_EQ(ZarnCOSECreateLogin()->Logout(), 1);
    EXPECT_EQ(LoginState(), 0);
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), zarnerr::kNotLoggedIn);
}

TEST_F(LoginTest, InteractiveLoginGivesUpAfterThreeRefusalsOrACancel) {
    int asked = 0;
    // The fourth password is the right one, so a login that asked once too often would succeed and
    // be noticed.
    Answer({"a", "b", "c", "s3cret-pass"}, &asked);
    ZARNLOGINDATA login;
    ZARNLOGINOPTION option;
    EXPECT_EQ(ZarnCOSECreateLogin()->Login("Qv72", nullptr, login, option), 0);
    EXPECT_EQ(asked, kLoginTries);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, kLoginFailedText);
    EXPECT_EQ(LoginState(), 0);

    Answer({});  // cancelled at once
    EXPECT_EQ(ZarnCOSECreateLogin()->Login("Qv72", nullptr, login, option), 0);
    ZarnCOSESetLoginPrompt(nullptr);  // no dialog at all: cancelled too
    EXPECT_EQ(ZarnCOSECreateLogin()->Login("Qv72", nullptr, login, option), 0);
    // Still the one box from the three refusals: a cancel shows no message.
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(LoginTest, RefusalsLookAlikeForUnknownUsersAndUsersWithoutPassword) {
    ZARNLOGINDATA login;
    struct Case {
        const char *server, *database, *user, *password;
    };
    // An unknown user, a user without a password, a password in the wrong case, an unknown
    // database, an unknown server and a server name that is a path. All get the same code, so a
    // caller cannot tell which part was wrong.
    for (const Case& c : {Case{"DEMO", "QV72DB", "nobody", "x"}, Case{"DEMO", "QV72DB", "guest", ""},
                          Case{"DEMO", "QV72DB", "admin", "S3cret-pass"}, Case{"DEMO", "NODB", "admin", "s3cret-pass"},
                          Case{"NOSERVER", "QV72DB", "admin", "s3cret-pass"}, Case{"../x", "QV72DB", "admin", "x"}}) {
        EXPECT_EQ(ZarnCOSELoginUser("Qv72", c.server, c.database, c.user, c.password, login), 0) << c.user;
        EXPECT_EQ(qvtest::LastErrorCode(), zarnerr::kNotLoggedIn);
    }
    EXPECT_EQ(LoginState(), 0);
}

// The README names the demo's login; it opens a session on the demo server.
TEST_F(LoginTest, TheDemoUserLogsInWithTheDemoPassword) {
    ZARNLOGINDATA login;
    // One character too many is refused, so the whole password counts and not just its beginning.
    EXPECT_EQ(ZarnCOSELoginUser("Qv72", "DEMO", "QV72DB", "demo", "demo-login!", login), 0);
    ASSERT_EQ(ZarnCOSELoginUser("Qv72", "DEMO", "QV72DB", "demo", "demo-login", login), 1);
    EXPECT_EQ(login.Server, "DEMO");
    EXPECT_EQ(LoginState(), 1);
    EXPECT_EQ(ZarnDTMGetCurrentUser(), "demo");
    ZarnCOSECreateLogin()->Logout();
}

TEST_F(LoginTest, SessionLoginTakesOverAnOpenSessionOnly) {
    dataserver::Admin("DEMO", false).SetUserPassword("clerk", "clerk-pass");
    ZARNLOGINDATA caller;
    ASSERT_EQ(ZarnCOSELoginUser("Wz56", "DEMO", "QV72DB", "clerk", "clerk-pass", caller), 1);
    // Clears the name left by the login above, so that "clerk" below can come only from
    // LoginSession.
    ZarnDTMSetCurrentUser("");

    ZARNLOGINDATA login;
    ASSERT_EQ(ZarnCOSECreateLogin()->LoginSession("Qv72", caller.SessionNo, login), 1);
    EXPECT_EQ(login.Server, "DEMO");
    EXPECT_EQ(login.Database, "QV72DB");
    EXPECT_EQ(login.SessionNo, caller.SessionNo);
    EXPECT_EQ(ZarnDTMGetCurrentUser(), "clerk");
    // The session was opened for Wz56, yet after the takeover the check for Qv72 passes.
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), "");

    // Neither a number next to a valid one nor 0 gives access to a session.
    EXPECT_EQ(ZarnCOSECreateLogin()->LoginSession("Qv72", caller.SessionNo + 1, login), 0);
    EXPECT_EQ(ZarnCOSECreateLogin()->LoginSession("Qv72", 0, login), 0);
    ZarnCOSECreateLogin()->Logout();  // closes the session for everyone
    EXPECT_EQ(ZarnCOSECreateLogin()->LoginSession("Qv72", caller.SessionNo, login), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), zarnerr::kNotLoggedIn);
}

TEST_F(LoginTest, OpeningDataInOemMode2NeedsALoginOfThisProduct) {
    auto access = Access();
    ASSERT_EQ(access->CheckDataOpen(1), 1);  // OEM mode 1: no login needed
    CZarnOEMInfo::Initialize(2);
    EXPECT_EQ(access->CheckDataOpen(1), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), zarnerr::kNotLoggedIn);

    ZARNLOGINDATA login;
    ASSERT_EQ(ZarnCOSELoginUser("Wz56", "DEMO", "QV72DB", "admin", "s3cret-pass", login), 1);
    // A login exists now, but for Wz56, while the access object was made for Qv72; hence a
    // different code from having no login at all.
    EXPECT_EQ(access->CheckDataOpen(1), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), zarnerr::kOtherProduct);

    // Logging in again needs no Logout first; the new login takes the place of the Wz56 one.
    ASSERT_EQ(ZarnCOSELoginUser("Qv72", "DEMO", "QV72DB", "admin", "s3cret-pass", login), 1);
    EXPECT_EQ(access->CheckDataOpen(1), 1);
    EXPECT_EQ(ZarnCOSECheckLogin("OTHER", "Qv72"), zarnerr::kNotLoggedIn);  // a login on another server
}
