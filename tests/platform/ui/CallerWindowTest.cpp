/*
 * Checks the channel by which one process tells a calling program's window to enable, disable,
 * come forward or take a posted message. A window number is turned into a socket path in the
 * runtime folder, a CallerEndpoint listens there, and the sending functions answer 1 or 0 and
 * leave an error code behind on failure. The fixture points XDG_RUNTIME_DIR at a temporary folder,
 * so paths, file modes and ownership can be changed freely. The text format of the messages is
 * tested apart from the sockets.
 */
#include "platform/ui/CallerWindow.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/base/HultErrorInfo.h"
#include "tests/support/TestEnv.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string LastError() {
    std::string code;
    HultCreateErrorInfo()->GetErrorCode(code);
    return code;
}

class CallerWindowTest : public ::testing::Test {
protected:
    // The folder must be private to its owner, or sending is refused as the ownership test shows.
    void SetUp() override { fs::permissions(dir.path(), fs::perms::owner_all); }
    qvtest::TempDir dir{"run"};
    // Declared after dir because its initializer reads dir.path(); members are built in
    // declaration order.
    qvtest::ScopedEnv runtime{"XDG_RUNTIME_DIR", dir.path().string()};
};

TEST_F(CallerWindowTest, WindowNumberNamesAnEndpointInTheRuntimeFolder) {
    EXPECT_EQ(CallerEndpointPath(4711), dir.path() / "qv72-caller-4711");
    EXPECT_TRUE(CallerEndpointPath(0).empty());
    EXPECT_TRUE(CallerEndpointPath(-3).empty());
    EXPECT_EQ(PostCallerMessage(0, 32768, 2, 0), 0);
    EXPECT_EQ(LastError(), "ESW001");
}

TEST_F(CallerWindowTest, CallerReceivesStateChangesAndThePostedMessageInOrder) {
    CallerEndpoint caller(77);
    ASSERT_TRUE(caller.IsOpen());
    // All four sends come before the first Receive, so the endpoint must hold them in order until
    // they are read.
    EXPECT_EQ(EnableCallerWindow(77, false), 1);
    EXPECT_EQ(PostCallerMessage(77, 49152, 2, 1), 1);
    EXPECT_EQ(SetCallerForegroundWindow(77), 1);
    EXPECT_EQ(EnableCallerWindow(77, true), 1);
    auto disabled = caller.Receive(1000);
    ASSERT_TRUE(disabled);
    EXPECT_EQ(disabled->kind, "DISABLE");
    auto posted = caller.Receive(1000);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->kind, "POST");
    EXPECT_EQ(posted->message, 49152u);
    EXPECT_EQ(posted->wParam, 2);
    EXPECT_EQ(posted->lParam, 1);
    EXPECT_EQ(caller.Receive(1000)->kind, "FOREGROUND");
    EXPECT_EQ(caller.Receive(1000)->kind, "ENABLE");
    // A zero wait finds nothing left, so the four calls made exactly four messages.
    EXPECT_FALSE(caller.Receive(0));
    // Another window's endpoint hears nothing of it; a closed one is gone.
    EXPECT_EQ(PostCallerMessage(78, 1, 2, 0), 0);
    EXPECT_EQ(LastError(), "ESW001");
}

TEST_F(CallerWindowTest, EndpointsTheUserDoesNotOwnOrCannotTrustAreRefused) {
    // Not a socket: a file and a symbolic link to a real endpoint.
    std::ofstream(CallerEndpointPath(5)) << "x";
    EXPECT_EQ(PostCallerMessage(5, 1, 2, 0), 0);
    CallerEndpoint real(6);
    ASSERT_TRUE(real.IsOpen());
    // The link's target is a working endpoint, so the refusal must come from the link itself.
    fs::create_symlink(real.Path(), CallerEndpointPath(7));
    EXPECT_EQ(PostCallerMessage(7, 1, 2, 0), 0);
    EXPECT_FALSE(real.Receive(0));
    // A runtime folder that others may enter is not the user's private folder.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(PostCallerMessage(6, 1, 2, 0), 0);
    EXPECT_EQ(LastError(), "ESW001");
    fs::permissions(dir.path(), fs::perms::owner_all);
    EXPECT_EQ(PostCallerMessage(6, 1, 2, 0), 1);
    // Another user's socket (only root can make one here).
    if (getuid() == 0) {
        ASSERT_EQ(chown(real.Path().c_str(), 65534, 65534), 0);
        EXPECT_EQ(PostCallerMessage(6, 1, 2, 0), 0);
    }
}

TEST(CallerMessageText, OnlyTheFourFormsAreRead) {
    EXPECT_EQ(ParseCallerMessage("POST 32768 2 0")->message, 32768u);
    EXPECT_EQ(ParseCallerMessage("POST 1 2 -1")->lParam, -1);
    // Near misses: too few or too many numbers, letters for numbers, lower case, and a trailing
    // blank after ENABLE.
    for (const char* bad : {"", "POST", "POST 1 2", "POST 1 2 3 4", "POST a b c", "post 1 2 3", "ENABLE ", "QUIT"})
        EXPECT_FALSE(ParseCallerMessage(bad)) << bad;
}

}  // namespace
