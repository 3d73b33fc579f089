/*
 * Checks the common dialog class through a small subclass that adds two line edits. Every test
 * gets a fixture of its own, with a new dialog and a recording message box service, so texts,
 * styles and owners can be read back and no box waits for a user. The tests mostly work in
 * sequence: a later step often starts from the function key state, stored setting or control
 * geometry that the step before it left. Failures of the dialog arrive as CQVException, whose text
 * and trail are compared as well.
 */
#include "app/dialogs/QVComDialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include "foundation/QVFunc.h"
#include "platform/print/PrnRender.h"
#include "platform/settings/ZarnPrn.h"
#include "platform/settings/ZarnRegKey.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

// The class name declared here is the one the exception trail has to report, although AddMessage
// belongs to the base class.
class CDQVTEST : public CQVComDialog {
    QV_DECLARE_CLASS(CDQVTEST, CQVComDialog)
public:
    CDQVTEST() : CQVComDialog(999, nullptr) {
        for (int id : {1001, 1002}) {
            auto* edit = new QLineEdit(ClientArea());
            // The dialog's helpers find a control by this number; a number that no control carries
            // raises NOT CREATE WINDOW.
            SetControlId(edit, id);
        }
    }
};

class ComDialogTest : public ::testing::Test {
protected:
    // The dialog member already exists when this runs, so the expected captions also show that a
    // title set after construction is used.
    void SetUp() override { SetProgramTitle("償却エクスポート", ""); }
    // Returns a copy of the exception that the callable raises. If nothing is raised, the test is
    // marked as failed and an empty exception comes back, so the checks that follow still run.
    template <class F>
    static CQVException Raised(F f) {
        try {
            f();
        } catch (CQVException& e) {
            return e;
        }
        ADD_FAILURE() << "no exception";
        return {};
    }
    // The order of these members matters. Qt needs the application before any widget, and the
    // service scope points at the recorder. They are destroyed in reverse, so the dialog goes
    // while both still exist.
    QApplication& app = qvtest::QtApp();
    RecordingMessageBox boxes;
    ScopedMessageBoxService scoped{&boxes};
    CDQVTEST dialog;
};

}  // namespace

TEST_F(ComDialogTest, MessagesAreShownByKeyWithTheProgramTitle) {
    dialog.AddMessage("001", "保存しますか？", 0x41);
    CQVException e = Raised([&] { dialog.AddMessage("001", "別の文", 0x30); });
    EXPECT_EQ(e.GetMessage(), "処理メッセージが重複しています。");
    ASSERT_EQ(e.GetTrailCount(), 1);
    EXPECT_EQ(e.GetTrailItem(0).strClassName, "CDQVTEST");  // the actual dialog's class
    EXPECT_EQ(e.GetTrailItem(0).strMethod, "AddMessage()");

    QWidget owner;
    // The recorder hands this answer back, so the results below show that DisplayMessage passes on
    // the button chosen.
    boxes.answer = IDCANCEL;
    EXPECT_EQ(dialog.DisplayMessage("001", &owner), IDCANCEL);
    EXPECT_EQ(dialog.DisplayMessage("001", nullptr), IDCANCEL);
    boxes.answer = IDOK;
    // No message has the key 099: the general program error appears with style 0, and the dialog
    // itself becomes the owner although none was passed.
    EXPECT_EQ(dialog.DisplayMessage("099", nullptr), IDOK);
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[0].text, "保存しますか？");  // the first text was kept
    EXPECT_EQ(boxes.shown[0].caption, "償却エクスポート");
    EXPECT_EQ(boxes.shown[0].style, 0x41u);
    EXPECT_EQ(boxes.shown[0].ownerWindow, &owner);
    EXPECT_EQ(boxes.shown[1].ownerWindow, nullptr);  // the active window, if any
    EXPECT_TRUE(boxes.shown[1].ownerActiveWindow);
    EXPECT_EQ(boxes.shown[2].text, "プログラムのエラーが発生しました。");
    EXPECT_EQ(boxes.shown[2].style, 0u);
    EXPECT_EQ(boxes.shown[2].ownerWindow, static_cast<QWidget*>(&dialog));
}

TEST_F(ComDialogTest, FunctionKeyRecordFollowsTheViewLibrary) {
    ASSERT_EQ(dialog.SetFuncBtn(VK_F3, "参照", 0), 1);
    ASSERT_EQ(dialog.SetFuncBtn(VK_ESCAPE, "ｷｬﾝｾﾙ", 0), 1);
    // A letter key is refused with 0 and leaves no record, which reads as -1.
    EXPECT_EQ(dialog.SetFuncBtn(0x41, "A", 0), 0);
    EXPECT_EQ(dialog.GetRecordedAttribute(0x41), -1);

    EXPECT_EQ(dialog.ChangeAttribute(0x41, 0), 0);  // refused by the view library: no exception
    // F12 is a function key without a button, and that raises an exception, unlike the letter key
    // above.
    CQVException e = Raised([&] { dialog.ChangeAttribute(VK_F12, 0); });
    EXPECT_EQ(e.GetMessage(), "ファンクションキーが未登録です。");
    EXPECT_EQ(e.GetTrailItem(0).strMethod, "ChangeAttribute()");

    dialog.SaveFuctionAttribute();
    EXPECT_EQ(dialog.ChangeAttribute(VK_F3, 0), 1);
    EXPECT_EQ(dialog.GetFuncAttribute(VK_F3), 0);
    // Only one saved state is held: a second save before the restore raises an exception.
    EXPECT_EQ(Raised([&] { dialog.SaveFuctionAttribute(); }).GetMessage(),
              "ファンクションキーが元に戻されていません。");
    dialog.RestoreFunctionAttribute();
    EXPECT_EQ(dialog.GetFuncAttribute(VK_F3), 1);
    EXPECT_EQ(dialog.GetRecordedAttribute(VK_F3), 1);
    EXPECT_FALSE(dialog.IsFunctionAttributeSaved());
    dialog.ChangeAttribute(VK_F3, 0);
    dialog.RestoreFunctionAttribute();  // nothing saved: nothing changes
    EXPECT_EQ(dialog.GetFuncAttribute(VK_F3), 0);

    dialog.ChangeAttributeAll(0);
    EXPECT_EQ(dialog.GetFuncAttribute(VK_ESCAPE), 0);
    EXPECT_EQ(dialog.GetRecordedAttribute(VK_ESCAPE), 0);

    // Renaming touches the current caption only; the caption given at registration stays available
    // as the default. A key without a button gives an empty text for both.
    EXPECT_EQ(dialog.ChangeFuncName(VK_F3, "表示"), 1);
    EXPECT_EQ(dialog.GerFucnName(VK_F3), "表示");
    EXPECT_EQ(dialog.GetFuncNameDef(VK_F3), "参照");
    EXPECT_EQ(dialog.GerFucnName(VK_F9), "");
    EXPECT_EQ(dialog.GetFuncNameDef(VK_F9), "");
}

TEST_F(ComDialogTest, KeyboardModesComeFromTheProductSettings) {
    EXPECT_EQ(dialog.GetSystemDisableFullMoveMode(), 1);  // missing values
    EXPECT_EQ(dialog.GetSystemEnterTabEmulateMode(), 0);
    CZarnRegKey reg;
    ASSERT_EQ(reg.Initialize(0, "DORVI", "Qv72", 1), 1);
    reg.SetValue("WinInf", int32_t{1}, "FullMoveMode");
    reg.SetValue("WinInf", int32_t{2}, "EnterMoveMode");
    // The stored value has the opposite sense: FullMoveMode 1 gives a disable mode of 0.
    // EnterMoveMode is handed through as it is.
    EXPECT_EQ(dialog.GetSystemDisableFullMoveMode(), 0);
    EXPECT_EQ(dialog.GetSystemEnterTabEmulateMode(), 2);
}

TEST_F(ComDialogTest, TextHelpersPadAndReadControls) {
    struct Case {
        const char* text;
        const char* ymd;
        const char* padded;
    };
    // YMDAddZero pads a single digit to two places and empties a text whose number is zero,
    // negative or missing, while 123 stays. ZeroPading fills up to the given width without looking
    // at the content: the kana counts as two places, so it gets two zeros, and an empty text stays
    // empty.
    for (const Case& c : {Case{"7", "07", "0007"}, Case{"123", "123", "0123"}, Case{"0", "", "0000"},
                          Case{"-3", "", "00-3"}, Case{"ab", "", "00ab"}, Case{"", "", ""}, Case{"1234", "1234", "1234"},
                          Case{"あ", "", "00あ"}}) {
        dialog.SetDlgItemText(1001, c.text);
        dialog.YMDAddZero(1001);
        EXPECT_EQ(dialog.GetDlgItemText(1001), c.ymd) << c.text;
        dialog.SetDlgItemText(1002, c.text);
        dialog.ZeroPading(1002, 4);
        EXPECT_EQ(dialog.GetDlgItemText(1002), c.padded) << c.text;
    }
    // Five characters do not fit a width of four; this raises an exception instead of cutting the
    // text.
    dialog.SetDlgItemText(1002, "12345");
    CQVException e = Raised([&] { dialog.ZeroPading(1002, 4); });
    EXPECT_EQ(e.GetMessage(), "EDIT SIZE ERROR [1002]");
    EXPECT_EQ(e.GetTrailItem(0).strMethod, "ZeroPading()");
    EXPECT_EQ(Raised([&] { dialog.YMDAddZero(4711); }).GetMessage(), "NOT CREATE WINDOW [4711]");
    // Reading a number skips the leading blank and stops at the first letter.
    dialog.SetDlgItemText(1001, " 42x");
    EXPECT_EQ(dialog.GetDlgItemNumber(1001), 42.0);
}

TEST_F(ComDialogTest, ResizeByTextColumns) {
    QWidget* edit = dialog.GetDlgItem(1001);
    edit->setGeometry(100, 10, 110, 20);
    // Two more columns of 10 widen the edit from 110 to 130, and the left edge moves from 100 to
    // 80 to hold the right edge at 210.
    dialog.ChangeCtrlWidth(1001, 12, 10, 2);  // unit 110 / 11 = 10; the right edge stays
    EXPECT_EQ(dialog.GetColumnUnit(), 10);
    EXPECT_EQ(edit->geometry(), QRect(80, 10, 130, 20));
    dialog.ChangeCtrlWidth(1001, 10, 12, 1);  // the left edge stays
    EXPECT_EQ(edit->geometry(), QRect(80, 10, 110, 20));
    // Three columns to the left at the unit of 10 move the edge from 80 to 50; the width stays.
    dialog.MoveCtrlByColumns(1001, -3);
    EXPECT_EQ(edit->geometry(), QRect(50, 10, 110, 20));
    dialog.ChangeEditWidth(1001, 50, 8, 6);
    EXPECT_EQ(edit->geometry(), QRect(50, 10, 70, 20));
    dialog.ChangeCtrlWidth(1001, 20, 6, 7);  // no such anchor: unchanged
    EXPECT_EQ(edit->geometry(), QRect(50, 10, 70, 20));
}

TEST_F(ComDialogTest, PrinterCheckTellsWhenTheSystemHasNoPrinter) {
    // The query is shared by the whole process. Resetting it in a destructor also covers an ASSERT
    // that leaves the test early.
    struct RestoreQuery {
        ~RestoreQuery() { CZarnPrnPrinterAccess::SetDefaultPrinterQuery(nullptr); }
    } restore;
    CZarnPrnPrinterAccess::SetDefaultPrinterQuery([](std::string&) { return false; });
    // Argument 0 asks silently; argument 1 also tells the user when there is no printer.
    EXPECT_EQ(dialog.PrinterCheck(0), 0);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(dialog.PrinterCheck(1), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "OSにプリンタが組み込まれていません。\nOSのメニューよりプリンタの追加を行って下さい。");
    EXPECT_EQ(boxes.shown[0].caption, "償却エクスポート");
    EXPECT_EQ(boxes.shown[0].style, 0x40u);
    EXPECT_EQ(boxes.shown[0].ownerWindow, static_cast<QWidget*>(&dialog));

    CZarnPrnPrinterAccess::SetDefaultPrinterQuery([](std::string& name) {
        name = "Office";
        return true;
    });
    EXPECT_EQ(dialog.PrinterCheck(1), 1);
    EXPECT_EQ(boxes.shown.size(), 1u);

    // The print service's own answer.
    CZarnPrnPrinterAccess::SetDefaultPrinterQuery(nullptr);
    // The result depends on the machine, so it is compared with what the print service says and
    // not with a fixed value.
    std::string name;
    EXPECT_EQ(dialog.PrinterCheck(0), PrnDefaultPrinter(name) ? 1 : 0);
}
