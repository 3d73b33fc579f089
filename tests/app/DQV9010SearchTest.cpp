// The data list's search (F5): the search-filter dialog's result applied to the list's rows, cancel, saved filters and failures.
#include "app/dialogs/DQV9010.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "app/filter/DQV0100.h"
#include "app/filter/DQV0101.h"
#include "app/filter/DQV0102.h"
#include "foundation/QVFunc.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"
#include "tests/platform/db/DataServerTestSupport.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

class ListSearchTest : public qvtest::DemoServerTest {
protected:
    // OEM mode and login state are set outside the list object and would carry over to later
    // tests, so TearDown puts both back.
    void SetUp() override {
        qvtest::QtApp();
        DemoServerTest::SetUp();
        SetProgramTitle("償却エクスポート", "");
        CZarnOEMInfo::Initialize(2);
        WritePlatformNumber("", kLoginStateValue, 1);
        ForgetSavedFilter();
    }
    void TearDown() override {
        ForgetSavedFilter();
        CZarnOEMInfo::Reset();
        WritePlatformNumber("", kLoginStateValue, 0);
    }
    // The saved filters live as long as the process: each test starts without one.
    static void ForgetSavedFilter() { CDQV9010().RemoveSavedFilter("DEMO\\QV72DB"); }
    std::unique_ptr<CDQV9010> List() {
        auto list = std::make_unique<CDQV9010>();
        list->SetBaseFilter("HojinKojinKubun = 1");
        list->SetHelpFlag(0);
        list->SetHoxaInstall(1);
        list->SetListKind(2);
        // Comes last because it reads the rows, and the base filter and flags set above must
        // already be in place.
        list->InitDialog();
        return list;
    }
    static std::vector<std::string> Codes(const CDQV9010& list) {
        std::vector<std::string> codes;
        for (int r = 0; r < list.GetListCtrl()->GetItemCount(); ++r) codes.push_back(list.GetListCtrl()->GetItemText(r, 0));
        return codes;
    }
    // Runs F5 with `fill` working on the search dialog, then Enter (or Esc).
    static void Search(CDQV9010& list, std::function<void(CDQV0100&)> fill, int key = VK_RETURN) {
        // The callback is registered before F5 is pressed, since the key opens the search dialog
        // modally and returns only after it closes. It captures its values by copy and so does not
        // depend on this function's parameters.
        qvtest::WhenModal("CDQV0100", [fill, key](QWidget* w) {
            auto* dialog = static_cast<CDQV0100*>(w);
            fill(*dialog);
            dialog->PressFuncKey(key);
        });
        list.PressFuncKey(VK_F5);
    }
    RecordingMessageBox boxes;
    ScopedMessageBoxService scoped{&boxes};
};

// Code 000101 appears twice because that business has data for two fiscal years.
const std::vector<std::string> kCorporations = {"000101", "000101", "000102", "000103"};

}  // namespace

TEST_F(ListSearchTest, TheSearchNarrowsTheRowsAndIsSavedForTheNextOne) {
    auto list = List();
    ASSERT_EQ(Codes(*list), kCorporations);
    Search(*list, [](CDQV0100& d) {
        // click() is used because setChecked() would not emit the clicked signal that handlers may
        // depend on.
        d.GetPage1()->Radio(1162)->click();
        // The underscore stands for any one character, so 000101 to 000103 all match. The drop
        // from four rows to three comes from the fiscal-year choice below, which removes the older
        // 000101.
        d.GetPage1()->Edit(1065)->SetWindowText("00010_");  // a wildcard kept, a quote harmless
        d.GetPage1()->Radio(1171)->click();                 // latest fiscal year
    });
    EXPECT_EQ(Codes(*list), (std::vector<std::string>{"000101", "000102", "000103"}));
    EXPECT_EQ(list->GetListFilterData().BizText, "00010_");
    EXPECT_EQ(list->GetListFilterData().YearEndMode, 4);

    // Cancelled: rows and working values stay; the next search starts from the saved values.
    Search(*list, [](CDQV0100& d) {
        EXPECT_TRUE(d.GetPage1()->Radio(1162)->isChecked());
        d.GetPage1()->Edit(1065)->SetWindowText("9");
    }, VK_ESCAPE);
    EXPECT_EQ(Codes(*list), (std::vector<std::string>{"000101", "000102", "000103"}));
    EXPECT_EQ(list->GetListFilterData().BizText, "00010_");

    auto next = List();
    EXPECT_EQ(Codes(*next), kCorporations);  // a new list shows its base rows ...
    Search(*next, [](CDQV0100& d) {
        // ... and its search opens with the values saved under the connection.
        EXPECT_EQ(d.GetPage1()->Edit(1065)->GetWindowText(), "00010_");
        d.GetPage1()->Edit(1065)->SetWindowText("000103' OR '1'='1");
    });
    // The quoted text is compared as a plain value and no code equals it, so the list is empty.
    // Had it become part of the condition, '1'='1' would have let rows through.
    EXPECT_TRUE(Codes(*next).empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ListSearchTest, BusinessCodesOfTheDatabaseSearchApplyUntilASearchWithoutThem) {
    // Replaces the mode 2 from SetUp, before the list is created.
    CZarnOEMInfo::Initialize(1);
    auto list = List();
    Search(*list, [](CDQV0100& d) { d.GetPage2()->Check(1030)->click(); });
    // The filter works on business codes, not single data: both years of 000101 stay and 000103
    // goes.
    EXPECT_EQ(Codes(*list), (std::vector<std::string>{"000101", "000101", "000102"}));
    EXPECT_EQ(list->GetDataListFilter().IsCodeFilter(), 1);
    // The dialog opens with the box still checked from the previous search, so the same click now
    // clears it and the code filter is dropped.
    Search(*list, [](CDQV0100& d) { d.GetPage2()->Check(1030)->click(); });
    EXPECT_EQ(Codes(*list), kCorporations);
    EXPECT_EQ(list->GetDataListFilter().IsCodeFilter(), 0);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ListSearchTest, AFailureInTheSearchDialogLeavesWithTheListsTrailEntry) {
    auto list = List();
    // Changed after the rows were loaded, so the list itself opens normally and the failure arises
    // only when the search dialog is confirmed.
    list->GetListFilterData().BaseFilter = "HojinKojinKubun = 1; DELETE FROM CmDataManage";
    qvtest::WhenModal("CDQV0100", [](QWidget* w) { static_cast<CDQV0100*>(w)->PressFuncKey(VK_RETURN); });
    CZarnDTMDataListFilter filter = list->GetDataListFilter();
    try {
        // Called directly instead of through F5, so that the exception can be caught at the call.
        list->NotifyFilterEvent(filter);
        ADD_FAILURE() << "no exception";
    } catch (CQVException& e) {
        ASSERT_GE(e.GetTrailCount(), 2);
        // Entries are appended while the exception climbs, so the outermost method is last.
        // Counting from the end ignores any deeper entries that come before these two.
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 2).strClassName, "CDQV0100");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 2).strMethod, "NotifyOkEvent()");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strClassName, "CZarnDTMSLVDialog");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "NotifyFilterEvent()");
    }
    EXPECT_EQ(Codes(*list), kCorporations);
}
