/*
 * Runs the password and login dialogs against a demo data server, from the platform calls that ask
 * for them down to the Qt widgets. Each test first installs the Qt prompt, then registers a
 * WhenModal callback that types and presses keys, and then makes the blocking call. The prompts
 * and the current user are global state, which is why the fixture resets them after each test.
 * Message boxes are recorded instead of shown.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/db/DataServer.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/db/ZarnDTMDLG.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/qt/QtLoginDialog.h"
#include "platform/ui/qt/QtPasswordPrompt.h"
#include "tests/platform/db/DataServerTestSupport.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

class PlatformDialogsTest : public qvtest::DemoServerTest {
protected:
    void SetUp() override {
        // The Qt application must exist before any widget is made.
        qvtest::QtApp();
        DemoServerTest::SetUp();
    }
    void TearDown() override {
        ZarnDTMSetPasswordPrompt(nullptr);
        ZarnCOSESetLoginPrompt(nullptr);
        ZarnDTMSetCurrentUser("");
    }
    RecordingMessageBox boxes;
    ScopedMessageBoxService scoped{&boxes};
};

// Types into the password dialog and presses Enter (or Esc when `text` is null).
void AnswerPassword(const char* text, const std::function<void()>& then = {}) {
    // Captured by value: the callback runs after AnswerPassword has returned, when references to
    // its parameters would be dead.
    qvtest::WhenModal("CZarnDTMPWDConfirmDialog", [=](QWidget* modal) {
        auto* edit = modal->findChild<QLineEdit*>("PasswordEdit");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(modal->findChild<QLabel*>("MessageLabel")->text().isEmpty());
        // Runs before the key press, so a follow-up answer is registered before this one is
        // submitted.
        if (then) then();
        if (!text) return qvtest::PressKey(edit, Qt::Key_Escape);
        edit->setText(text);
        qvtest::PressKey(edit, Qt::Key_Return);
    });
}

}  // namespace

TEST_F(PlatformDialogsTest, PasswordDialogTakesTheRightPasswordAndCancels) {
    InstallQtPasswordPrompt();
    CZarnDTMPWDConfirmDialog dialog("DORVI", "Qv72", "DEMO", "QV72DB", 3);
    AnswerPassword("demo-pass");
    EXPECT_EQ(dialog.DoModal(), IDOK);

    // A wrong password is said and asked again; Esc then cancels.
    AnswerPassword("wrong", [] { AnswerPassword(nullptr); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "パスワードが正しくありません。");
}

TEST_F(PlatformDialogsTest, LoginDialogOffersServersAndDatabasesAndLogsIn) {
    dataserver::Admin admin("DEMO", false);
    admin.SetUserPassword("admin", "s3cret-pass");
    // A second database gives the combo box a real choice, so the callback has to pick QV72DB by
    // name.
    admin.AddDatabase("ARCHIVE", "archive");
    InstallQtLoginPrompt();
    int shown = 0;
    qvtest::WhenModal("CZarnCOSELoginDialog", [&](QWidget* modal) {
        ++shown;
        auto* servers = modal->findChild<QComboBox*>("ServerCombo");
        auto* databases = modal->findChild<QComboBox*>("DatabaseCombo");
        ASSERT_EQ(servers->count(), 1);
        EXPECT_EQ(servers->currentText(), QString("DEMO"));
        ASSERT_EQ(databases->count(), 2);
        databases->setCurrentText("QV72DB");
        EXPECT_FALSE(modal->findChild<QLabel*>("MessageLabel")->isVisible());
        modal->findChild<QLineEdit*>("UserEdit")->setText("admin");
        auto* password = modal->findChild<QLineEdit*>("PasswordEdit");
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        password->setText("s3cret-pass");
        qvtest::PressKey(password, Qt::Key_Return);
    });
    ZARNLOGINDATA login;
    ZARNLOGINOPTION option;
    ASSERT_EQ(ZarnCOSECreateLogin()->Login("Qv72", nullptr, login, option), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(login.Server, "DEMO");
    EXPECT_EQ(login.Database, "QV72DB");
    // An empty answer from the check, after the login above, means that nothing is wrong with it.
    EXPECT_EQ(ZarnCOSECheckLogin("DEMO", "Qv72"), "");
}
