/*
 * Checks the dialog that shows the status of a data item and asks whether to open or overwrite it.
 * Some tests hand over a status and a mode, initialise the dialog without running it, and compare
 * its control texts and visibility with expected values. The tests of its answers run it modally,
 * so each registers a callback first: the modal call blocks until that callback clicks a button or
 * presses a key. The function that decides whether a status is worth showing is tested with plain
 * values and no dialog.
 */
#include "app/dialogs/DQV0030.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "foundation/QVFunc.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

struct Shown {
    std::string message, state, text, flags;
    bool flagsVisible = false;
};

Shown Open(CDQV0030& dialog, const DATASTATUS& status, int mode) {
    dialog.SetDataStatus(status, mode);
    dialog.InitDialog();
    Shown s;
    s.message = dialog.GetDlgItemText(CDQV0030::IDC_MESSAGE);
    s.state = dialog.GetDlgItemText(CDQV0030::IDC_STATUS);
    s.text = dialog.GetDlgItemText(CDQV0030::IDC_TEXT);
    s.flags = dialog.GetDlgItemText(CDQV0030::IDC_FLAGS);
    // isHidden reports explicit hiding, so it works on a dialog that was not shown yet, where
    // isVisible would be false for every control. The row counts as visible when both field and
    // label are unhidden.
    s.flagsVisible = !dialog.GetDlgItem(CDQV0030::IDC_FLAGS)->isHidden() &&
                     !dialog.GetDlgItem(CDQV0030::IDC_FLAGS_LABEL)->isHidden();
    return s;
}

constexpr const char* kOpen = "選択されたデータは以下の状態にあります。\nデータを開きます。よろしいですか？";
constexpr const char* kSave = "現在開かれているデータは以下の状態にあります。\nデータを上書き保存します。よろしいですか？";

}  // namespace

TEST(DQV0030, ShowsTheStateTheTextAndTheFlags) {
    qvtest::QtApp();
    SetProgramTitle("償却エクスポート", "");
    struct Case {
        DATASTATUS status;
        int mode;
        Shown shown;
    };
    // Statuses 4 and -1 have no text of their own, so "スタティック" is expected for them. Flags 1 and 1
    // give both texts joined by "、"; flags 0 and 0 hide the row.
    const Case cases[] = {
        {{1, "", 0, 0}, 0, {kOpen, "作成完了", "", "スタティック", false}},
        {{0, "", 0, 1}, 0, {kOpen, "未設定", "", "読み取り専用", true}},
        {{3, "確定", 1, 0}, 0, {kOpen, "作成完了(印刷済)", "確定", "持ち出し中", true}},
        {{2, "", 1, 1}, 1, {kSave, "作成完了(電子変換済)", "", "持ち出し中、読み取り専用", true}},
        {{4, "", 0, 0}, 0, {kOpen, "スタティック", "", "スタティック", false}},
        {{-1, "", 0, 0}, 0, {kOpen, "スタティック", "", "スタティック", false}},
    };
    for (const Case& c : cases) {
        CDQV0030 dialog;
        const Shown s = Open(dialog, c.status, c.mode);
        EXPECT_EQ(s.message, c.shown.message);
        EXPECT_EQ(s.state, c.shown.state) << c.status.nStatus;
        EXPECT_EQ(s.text, c.shown.text);
        EXPECT_EQ(s.flagsVisible, c.shown.flagsVisible);
        // Rows with a hidden flag field list a text as well, but it is not compared.
        if (c.shown.flagsVisible) {
            EXPECT_EQ(s.flags, c.shown.flags);
        }
        EXPECT_EQ(dialog.windowTitle(), QString("償却エクスポート"));
        EXPECT_EQ(dialog.GetFuncCaption(VK_ESCAPE), "ｷｬﾝｾﾙ");  // assigned, with the bar hidden
        EXPECT_TRUE(dialog.GetFuncBar()->isHidden());
    }
}

TEST(DQV0030, ClosesUpWithoutTheFlagRowAndShowsALongTextWhole) {
    qvtest::QtApp();
    CDQV0030 plain, flagged;
    const std::string longText(300, 'x');
    Open(plain, {1, longText, 0, 0}, 0);
    Open(flagged, {1, "", 0, 1}, 0);
    plain.show();  // lays the controls out
    flagged.show();
    EXPECT_LT(plain.height(), flagged.height());
    QWidget* okPlain = plain.GetDlgItem(CDQV0030::IDC_OK);
    QWidget* okFlagged = flagged.GetDlgItem(CDQV0030::IDC_OK);
    // The positions are mapped to each dialog's own coordinates, so the comparison does not depend
    // on which parent widget holds the button.
    EXPECT_LT(okPlain->mapTo(&plain, QPoint()).y(), okFlagged->mapTo(&flagged, QPoint()).y());
    EXPECT_EQ(okPlain->size(), okFlagged->size());

    auto* text = qobject_cast<QLineEdit*>(plain.GetDlgItem(CDQV0030::IDC_TEXT));
    EXPECT_EQ(text->text().toStdString(), longText);
    EXPECT_TRUE(text->isReadOnly());
}

TEST(DQV0030, OkConfirmsAndCancelOrEscRefuses) {
    qvtest::QtApp();
    struct Case {
        const char* how;
        int result;
    };
    for (const Case& c : {Case{"ok", IDOK}, Case{"enter", IDOK}, Case{"cancel", IDCANCEL}, Case{"esc", IDCANCEL}}) {
        CDQV0030 dialog;
        dialog.SetDataStatus({1, "", 0, 0}, 0);
        const std::string how = c.how;
        // Registered before DoModal, which does not return until the dialog closes. The dialog is
        // captured by reference and outlives the call.
        qvtest::WhenModal("CDQV0030", [&dialog, how](QWidget* modal) {
            if (how == "ok") qobject_cast<QPushButton*>(dialog.GetDlgItem(CDQV0030::IDC_OK))->click();
            if (how == "cancel") qobject_cast<QPushButton*>(dialog.GetDlgItem(CDQV0030::IDC_CANCEL))->click();
            if (how == "enter") qvtest::PressKey(modal, Qt::Key_Return);
            if (how == "esc") qvtest::PressKey(modal, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), c.result) << c.how;
    }
}

TEST(DQV0030, StatesWorthConfirming) {
    EXPECT_FALSE(IsDataStatusShown({0, "", 0, 0}));
    EXPECT_TRUE(IsDataStatusShown({1, "", 0, 0}));
    EXPECT_TRUE(IsDataStatusShown({0, "メモ", 0, 0}));
    EXPECT_TRUE(IsDataStatusShown({0, "", 1, 0}));
    EXPECT_TRUE(IsDataStatusShown({0, "", 0, 1}));
    // A flag counts when it is exactly 1. With 2 and 2 the answer is false, so a plain nonzero
    // test would break this.
    EXPECT_FALSE(IsDataStatusShown({0, "", 2, 2}));
}

// The program's confirmation service opens the dialog in the asked mode and
// gives its answer.
TEST(DQV0030, TheConfirmationServiceAsksThroughTheDialog) {
    qvtest::QtApp();
    CQtDataStatusConfirmation service;
    for (int button : {int{CDQV0030::IDC_OK}, int{CDQV0030::IDC_CANCEL}}) {
        std::string message;
        qvtest::WhenModal("CDQV0030", [&message, button](QWidget* modal) {
            // The service owns its dialog, so the test reaches controls through the widget it is
            // given, by control id as decimal object name. The text is copied out while the dialog
            // still exists.
            message = modal->findChild<QLabel*>(QString::number(CDQV0030::IDC_MESSAGE))->text().toStdString();
            qobject_cast<QPushButton*>(modal->findChild<QWidget*>(QString::number(button)))->click();
        });
        EXPECT_EQ(service.Confirm({1, "", 0, 0}, 1), button == CDQV0030::IDC_OK ? IDOK : IDCANCEL);
        EXPECT_EQ(message, kSave);
    }
}
