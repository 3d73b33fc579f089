/*
 * Checks the dialog base class that maps function keys, Enter and Esc to buttons and overridable
 * events, and the edit and date controls used with it. ProbeDialog overrides the events, counts
 * them and lets a test choose the OK answer. A key press or button click passes through the key's
 * registration and its attribute before it reaches an event, and the event's answer decides
 * whether the dialog closes. Modal tests register their key presses before calling DoModal; the
 * keyboard-mode test shows the dialog without a modal loop.
 */
#include "platform/ui/qt/TDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "platform/ui/MessageBox.h"
#include "platform/ui/qt/TDControls.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

// A dialog that counts what the base dispatches to it.
class ProbeDialog : public CTDialog {
public:
    // Two edits in the client area, so that moving the focus from one to the other can be seen.
    ProbeDialog() : CTDialog(100) {
        auto* layout = new QVBoxLayout(ClientArea());
        first = new QLineEdit(ClientArea());
        first->setObjectName("1001");
        second = new QLineEdit(ClientArea());
        second->setObjectName("1002");
        layout->addWidget(first);
        layout->addWidget(second);
    }
    int NotifyFunctionEvent(int key) override {
        lastKey = key;
        // Thrown from inside key handling, to test that DoModal passes the exception on to its
        // caller.
        if (key == VK_F9) throw std::runtime_error("from F9");
        return 1;
    }
    int NotifyOkEvent() override {
        ++okCalls;
        // 0 refuses the confirmation and keeps the dialog open; 1 lets it close with IDOK.
        return okAnswer;
    }
    int NotifyCancelEvent() override {
        ++cancelCalls;
        return 1;
    }
    QLineEdit* first;
    QLineEdit* second;
    int lastKey = 0, okCalls = 0, cancelCalls = 0, okAnswer = 1;
};

}  // namespace

TEST(TDialog, FunctionKeysCarryCaptionsAndAttributes) {
    qvtest::QtApp();
    ProbeDialog dialog;
    EXPECT_EQ(dialog.SetFuncBtn(VK_F5, "検索"), 1);
    EXPECT_EQ(dialog.SetFuncBtn(0x41, "A"), 0);  // not a function key
    EXPECT_EQ(dialog.GetFuncCaption(VK_F5), "検索");
    EXPECT_EQ(dialog.GetFuncAttribute(VK_F5), 1);
    // -1 marks a key that is not registered, as distinct from 0 for a disabled one.
    EXPECT_EQ(dialog.GetFuncAttribute(VK_F3), -1);

    auto* button = dialog.findChild<QPushButton*>("FuncKey_F5");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString("F5\n検索"));
    // Without focus of its own, a clicked button leaves the focus in the edit the user was working
    // in.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);

    EXPECT_EQ(dialog.ChangeAttribute(VK_F5, 0), 1);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(dialog.PressFuncKey(VK_F5), 0);  // disabled: nothing runs
    EXPECT_EQ(dialog.lastKey, 0);
    EXPECT_EQ(dialog.ChangeAttribute(VK_F5, 1), 1);
    button->click();
    EXPECT_EQ(dialog.lastKey, VK_F5);

    EXPECT_EQ(dialog.ChangeAttribute(VK_F5, 2), 0);   // attributes are 0 or 1
    EXPECT_EQ(dialog.ChangeAttribute(0x41, 0), 0);    // no function key
    EXPECT_EQ(dialog.ChangeAttribute(VK_F3, 0), 1);   // taken before registration...
    dialog.SetFuncBtn(VK_F3, "参照");
    EXPECT_EQ(dialog.GetFuncAttribute(VK_F3), 0);     // ...and applied by it
    EXPECT_EQ(dialog.ChangeFuncName(VK_F3, "表示"), 1);
    EXPECT_EQ(dialog.GetFuncCaption(VK_F3), "表示");
    // Unlike an attribute, a caption cannot be set ahead: F12 was never registered, so the change
    // is refused.
    EXPECT_EQ(dialog.ChangeFuncName(VK_F12, "x"), 0);
}

TEST(TDialog, EnterAndEscRunTheOkAndCancelPaths) {
    qvtest::QtApp();
    {
        ProbeDialog dialog;
        dialog.SetFuncBtn(VK_RETURN, "確定");
        dialog.SetFuncBtn(VK_ESCAPE, "ｷｬﾝｾﾙ");
        dialog.okAnswer = 0;  // the check refuses once: the dialog stays
        qvtest::WhenModal("CTDialog", [&](QWidget* modal) {
            qvtest::PressKey(dialog.first, Qt::Key_Return);
            EXPECT_TRUE(modal->isVisible());
            dialog.okAnswer = 1;
            qvtest::PressKey(dialog.first, Qt::Key_Return);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        // Both presses reached the check: the first was refused, the second accepted.
        EXPECT_EQ(dialog.okCalls, 2);
    }
    {
        ProbeDialog dialog;
        dialog.SetFuncBtn(VK_ESCAPE, "ｷｬﾝｾﾙ");
        dialog.ChangeAttribute(VK_ESCAPE, 0);
        qvtest::WhenModal("CTDialog", [&](QWidget* modal) {
            qvtest::PressKey(dialog.first, Qt::Key_Escape);  // disabled: swallowed
            EXPECT_TRUE(modal->isVisible());
            dialog.ChangeAttribute(VK_ESCAPE, 1);
            qvtest::PressKey(dialog.first, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // One call for two presses: the disabled key never reached the cancel event.
        EXPECT_EQ(dialog.cancelCalls, 1);
    }
}

TEST(TDialog, AnExceptionOfAHandlerLeavesDoModal) {
    qvtest::QtApp();
    ProbeDialog dialog;
    dialog.SetFuncBtn(VK_F9, "印刷");
    qvtest::WhenModal("CTDialog", [&](QWidget*) { qvtest::PressKey(dialog.first, Qt::Key_F9); });
    // The handler runs below Qt's event loop, yet the same exception type must arrive here, with
    // the dialog closed on the way.
    EXPECT_THROW(dialog.DoModal(), std::runtime_error);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(TDialog, KeyboardModesMoveBetweenEdits) {
    qvtest::QtApp();
    ProbeDialog dialog;
    dialog.SetFuncBtn(VK_RETURN, "確定");
    dialog.show();
    dialog.activateWindow();
    dialog.first->setFocus();

    qvtest::PressKey(dialog.first, Qt::Key_Down);  // full move mode is on by default
    // focusWidget gives the child that last took the focus within this dialog, so the check does
    // not depend on the window being active.
    EXPECT_EQ(dialog.focusWidget(), dialog.second);
    dialog.DisableFullMoveMode(1);
    // With full move mode off, Up must leave the focus where it is.
    qvtest::PressKey(dialog.second, Qt::Key_Up);
    EXPECT_EQ(dialog.focusWidget(), dialog.second);

    dialog.SetEnterTabEmulate(1);
    dialog.first->setFocus();
    qvtest::PressKey(dialog.first, Qt::Key_Return);  // moves on instead of confirming
    EXPECT_EQ(dialog.focusWidget(), dialog.second);
    // While Enter acts as Tab, it must not reach the OK check even though Enter is registered as a
    // function key.
    EXPECT_EQ(dialog.okCalls, 0);
    dialog.hide();
}

TEST(TDControls, LimitsApplyToTypingOnly) {
    qvtest::QtApp();
    CTDLimitEdit edit;
    edit.InitEdit(3, TDLE_DIGIT);
    edit.setFocus();
    // Digits only, at most three: 1 is taken, A is dropped, 2 and 3 fill the edit, and 4 is one
    // too many, which leaves "123".
    for (int key : {Qt::Key_1, Qt::Key_A, Qt::Key_2, Qt::Key_3, Qt::Key_4}) {
        // Qt's codes for digits and capital letters equal their character codes, so the typed text
        // can be made from the key.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(key)).toLower());
        QCoreApplication::sendEvent(&edit, &press);
    }
    EXPECT_EQ(edit.GetWindowText(), "123");
    const std::string longText(300, 'x');
    // Text set by the program skips both limits: 300 letters go into an edit for three digits.
    edit.SetWindowText(longText);
    EXPECT_EQ(edit.GetWindowText(), longText);

    // Leading blanks and a sign are read and reading stops at the first character that is not a
    // digit. Text that does not start with a number gives 0, and a value too large is held at the
    // 32-bit maximum.
    EXPECT_EQ(CTDDateEdit::ReadNumber("  -12ab"), -12);
    EXPECT_EQ(CTDDateEdit::ReadNumber("x12"), 0);
    EXPECT_EQ(CTDDateEdit::ReadNumber("99999999999"), 2147483647);
}

TEST(TDControls, DateControlJoinsEraAndParts) {
    qvtest::QtApp();
    CTDEraCombo era;
    CTDYearEdit year;
    CTDMonthEdit month;
    CTDDayEdit day;
    CTDDateControl date;
    date.SetDateEdit(&era, &year, &month, &day);
    EXPECT_EQ(era.itemText(0), QString("令和"));  // newest first
    era.SetEraMode(4);                            // 平成
    EXPECT_EQ(era.GetEraMode(), 4);
    year.SetValue(31);
    month.SetValue(4);
    day.SetValue(30);
    // Heisei year 31 is 1988 + 31 = 2019, so the parts join to 20190430, the last day of that era.
    EXPECT_EQ(date.GetYMD(), 20190430);
    day.SetValue(31);  // 31 April does not exist
    EXPECT_EQ(date.GetYMD(), 0);
    month.SetValue(13);
    EXPECT_EQ(date.CheckParts(), 0);
    // An unknown era number leaves no era chosen, which reads back as 0.
    era.SetEraMode(9);
    EXPECT_EQ(era.GetEraMode(), 0);
}
