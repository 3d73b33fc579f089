// The business-database list: its order, preselection, OK check, double click and cancel.
#include "app/dialogs/DQV0104.h"

#include <gtest/gtest.h>

#include "foundation/QVFunc.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/qt/TDControls.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

// The default time has one-digit parts, so its expected text "2024/05/01 09:05:07" also proves the
// zero padding in the list's time column.
CZarnCMDBopDBInfo Db(const char* id, const char* name, COleDateTime saved = COleDateTime(2024, 5, 1, 9, 5, 7)) {
    CZarnCMDBopDBInfo info;
    info.DatabaseId = id;
    info.DatabaseName = name;
    info.LastSaveTime = saved;
    return info;
}

// A time with null status stands for a database without a save time; its cell must come out empty
// instead of showing a date.
COleDateTime NullTime() {
    COleDateTime t;
    t.SetStatus(COleDateTime::null);
    return t;
}

class BopDatabaseListTest : public ::testing::Test {
protected:
    void SetUp() override {
        qvtest::QtApp();
        SetProgramTitle("償却エクスポート", "");
    }
    std::vector<std::string> Column(const CDQV0104& dialog, int column) const {
        std::vector<std::string> texts;
        for (int r = 0; r < dialog.GetListCtrl()->GetItemCount(); ++r)
            texts.push_back(dialog.GetListCtrl()->GetItemText(r, column));
        return texts;
    }
    // Declared before the scoped service, which holds its address: members are destroyed in
    // reverse order, so the service goes first.
    RecordingMessageBox boxes;
    ScopedMessageBoxService scoped{&boxes};
};

}  // namespace

TEST_F(BopDatabaseListTest, SortsByNameWithTheDefaultFirstAndPreselectsTheChosenOne) {
    // "ｱ" (0xB1) sorts before "あ" (0x82A0) as one 16-bit code.
    std::vector<CZarnCMDBopDBInfo> list = {Db("3", "あ事務所"), Db("1", "DATABASE(既定)"), Db("2", "ｱ事務所"),
                                           Db("4", "同名", NullTime()), Db("5", "同名"), Db("6", "ABC")};
    CDQV0104 dialog;
    // The id "x" matches no entry, so the preselection can come from the name alone.
    dialog.SetBopDBInfo(Db("x", "同名"));
    // The dialog works on the caller's vector through this pointer, so the vector is declared
    // first and outlives the dialog.
    dialog.SetBopDBInfoList(&list);
    dialog.InitDialog();
    EXPECT_EQ(dialog.windowTitle(), QString("事業者データベース一覧"));
    EXPECT_EQ(dialog.GetFuncCaption(VK_RETURN), "確定");
    EXPECT_EQ(dialog.GetFuncCaption(VK_ESCAPE), "ｷｬﾝｾﾙ");
    EXPECT_EQ(Column(dialog, 0),
              (std::vector<std::string>{"DATABASE(既定)", "ABC", "ｱ事務所", "あ事務所", "同名", "同名"}));
    EXPECT_EQ(list[4].DatabaseId, "4");  // the caller's list is sorted in place; equal names keep their order
    EXPECT_EQ(Column(dialog, 1)[4], "");  // never saved
    EXPECT_EQ(Column(dialog, 1)[5], "2024/05/01 09:05:07");
    // The later of two equal names is preselected.
    EXPECT_EQ(dialog.GetListCtrl()->GetSelectedItem(), 5);
    // Accepting returns 1 and replaces the preset entry with the selected row's, so the id changes
    // from "x" to "5".
    ASSERT_EQ(dialog.NotifyOkEvent(), 1);
    EXPECT_EQ(dialog.GetBopDBInfo().DatabaseId, "5");

    CDQV0104 other;
    // No entry has this name, so the selection falls back to row 0.
    other.SetBopDBInfo(Db("x", "どこにもない"));
    other.SetBopDBInfoList(&list);
    other.InitDialog();
    EXPECT_EQ(other.GetListCtrl()->GetSelectedItem(), 0);
}

TEST_F(BopDatabaseListTest, OkWithoutARowStaysOpenAndEscKeepsThePresetDatabase) {
    std::vector<CZarnCMDBopDBInfo> empty;
    CDQV0104 dialog;
    dialog.SetBopDBInfo(Db("9", "前回"));
    dialog.SetBopDBInfoList(&empty);
    // Registered before DoModal, which blocks until the dialog closes; the callback acts while it
    // is open.
    qvtest::WhenModal("CDQV0104", [](QWidget* w) {
        auto* d = static_cast<CDQV0104*>(w);
        d->PressFuncKey(VK_RETURN);  // no rows: a message, the dialog stays
        d->PressFuncKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Only Enter produces a message. Esc closes the dialog without one.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "データが選択されていません。");
    EXPECT_EQ(boxes.shown[0].style, 0x40u);
    EXPECT_EQ(dialog.GetBopDBInfo().DatabaseName, "前回");
}

TEST_F(BopDatabaseListTest, ADoubleClickConfirmsTheRow) {
    std::vector<CZarnCMDBopDBInfo> list = {Db("1", "DATABASE(既定)"), Db("2", "大阪事務所")};
    CDQV0104 dialog;
    dialog.SetBopDBInfoList(&list);
    qvtest::WhenModal("CDQV0104", [](QWidget* w) {
        CTDListCtrl* rows = static_cast<CDQV0104*>(w)->GetListCtrl();
        // Emitting the signal by hand runs the connected handlers but does not move the selection
        // as a real click would, so the row is selected first. Row 1 is used because row 0 could
        // also be a mere default.
        rows->SelectItem(1);
        emit rows->itemDoubleClicked(rows->topLevelItem(1), 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetBopDBInfo().DatabaseName, "大阪事務所");
    EXPECT_TRUE(boxes.shown.empty());
}
