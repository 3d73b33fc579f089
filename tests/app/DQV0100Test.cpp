// The search-filter dialog offscreen: pages, checks, reading back, reset and the business-database side.
#include "app/filter/DQV0100.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include "app/dialogs/DQV0104.h"
#include "app/dialogs/QVTDDateControls.h"
#include "app/filter/DQV0101.h"
#include "app/filter/DQV0102.h"
#include "app/filter/FilterText.h"
#include "foundation/QVFunc.h"
#include "foundation/QVRegist.h"
#include "platform/db/DataServer.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/qt/TDControls.h"
#include "tests/platform/db/DataServerTestSupport.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

// Era code for the WAREKIDATA rows below, whose last four values are era, year of the era, month
// and day: {0, R, 5, 4, 1} is 1 April of Reiwa 5, that is 2023-04-01.
const int16_t R = static_cast<int16_t>(GetEraCodeOf("令和"));

// These texts are compared in full with what the dialog passes to the message box, line breaks
// included, so a change of wording in the dialog has to be made here too.
const char* const k001 = "事業年度末日（開始日）が正しく入力されていません。";
const char* const k002 = "事業年度末日（終了日）が正しく入力されていません。";
const char* const k003 = "事業年度末日（終了日）が、事業年度末日（開始日）を越えて入力されています。";
const char* const k004 = "日付を正しく設定してください。";
const char* const k008 = "選択した事業者データベースに事業者情報が存在しません。\n※存在している場合は、アクセス権限を確認してください。";
const char* const k009 =
    "現在、当機能を利用することができません。\n(インターネットの接続状況、サービス時間等を確認してください。)";
const char* const k011 = "事業者データベースの接続先が選択されていません。";
const char* const k012 = "データの取得に失敗しました。\nもう一度処理をやり直してください。";
const char* const k013 = "フィルタ情報を初期状態に変更します。よろしいですか？";

// Gives each test the same starting point: OEM mode 1, login state 1, a known registry value, and
// a recording message box in place of a real one. Tests that need something else change it after
// SetUp and before they open the dialog, or in between to see how an open dialog reacts.
class SearchFilterTest : public qvtest::DemoServerTest {
protected:
    void SetUp() override {
        qvtest::QtApp();
        DemoServerTest::SetUp();
        SetProgramTitle("償却エクスポート", "");
        CZarnOEMInfo::Initialize(1);
        LoginState(1);
        // An accepted dialog stores its chosen database under this value, so without the overwrite
        // a choice left by an earlier test could decide which database the next dialog opens with.
        CQVRegist("DORVI", "Qv72", 1).SetValue("Data", "", "DefSelectBopDatabase");
        // The hook is asked by operation name. A name in refused gets the error code ESM001; the
        // others get an empty code. It reads the set at each call, so a test can change it while a
        // dialog is open. It captures this, which is why TearDown has to remove it before the
        // fixture is destroyed.
        ZarnDTMSetRefusalHook([this](const std::string& op) { return refused.count(op) ? "ESM001" : ""; });
    }
    void TearDown() override {
        ZarnDTMSetRefusalHook(nullptr);
        CZarnOEMInfo::Reset();
        LoginState(0);
    }
    // State 1 lets the business-database functions work. With 0 and 2 the reference button
    // refuses, each with its own message, and with 2 the spare-field captions are not taken from
    // the database.
    static void LoginState(int state) { WritePlatformNumber("", kLoginStateValue, state); }

    // The working values as the data list hands them over.
    static LISTFILTERDATA ListValues() {
        // Defaults come first, then the values that differ. The base filter and HojinKojin = 1
        // state the same condition, so an accepted dialog builds "( HojinKojinKubun = 1 ) AND (
        // HojinKojinKubun = 1 )" when nothing else is set.
        LISTFILTERDATA d;
        SetDefaultListFilter(d);
        d.BaseFilter = d.FilterString = "HojinKojinKubun = 1";
        d.HojinKojin = 1;
        d.Server = "DEMO";
        d.Database = "QV72DB";
        d.ConnectName = "qv72demo";
        return d;
    }
    // The values and switches are set before InitDialog, as the pages are expected to show them
    // once it returns. The dialog is initialised but not shown; tests that need focus or real
    // visibility go on to call DoModal on it.
    std::unique_ptr<CDQV0100> Open(const LISTFILTERDATA& list = ListValues(), const BOPFILTERDATA& bop = {}) {
        auto dialog = std::make_unique<CDQV0100>();
        dialog->SetFilterData(list);
        dialog->SetBopFilterData(bop);
        dialog->SetHoxaInstall(1);
        dialog->SetHelpFlag(0);
        dialog->InitDialog();
        return dialog;
    }
    // Messages in the order they appeared since boxes.shown was last cleared. The list belongs to
    // the fixture, not to a dialog, so it carries on across several Open calls in one test.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& b : boxes.shown) texts.push_back(b.text);
        return texts;
    }
    static std::string DatabaseName(const CDQV0100& d) { return d.GetPage2()->GetDlgItemText(CDQV0102::IDC_DBNAME); }
    // ids must hold four control ids in the order era, year, month, day; they are indexed without
    // a check of the length. A zero part stands for one that is not entered: {0, R, 3, 4, 0}
    // leaves the day out.
    static void SetDate(const CQVFilterPage& page, std::initializer_list<int> ids, WAREKIDATA w) {
        const int* id = ids.begin();
        page.Era(id[0])->SetValue(w.Era);
        page.DatePart(id[1])->SetValue(w.EraYear);
        page.DatePart(id[2])->SetValue(w.Month);
        page.DatePart(id[3])->SetValue(w.Day);
    }

    // boxes is declared before scoped because scoped takes its address; members are destroyed in
    // reverse order, so the service is gone before the recorder it points to.
    RecordingMessageBox boxes;
    ScopedMessageBoxService scoped{&boxes};
    std::set<std::string> refused;
};

}  // namespace

TEST_F(SearchFilterTest, OemMode2HasOnePageAndNoBusinessDatabase) {
    // Replaces the mode 1 of SetUp, and has to come before Open because the number of pages is
    // settled by the time the dialog is initialised.
    CZarnOEMInfo::Initialize(2);
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), QString("検索（フィルタ）"));
    EXPECT_EQ(d->GetTabCtrl()->count(), 1);
    EXPECT_FALSE(d->IsFuncBtnRegistered(VK_F3));
    EXPECT_FALSE(d->IsFuncBtnRegistered(VK_F1));  // help off
    EXPECT_EQ(d->GetFuncCaption(VK_F9), "初期値");
    EXPECT_EQ(d->GetFuncCaption(VK_F12), "漢字");
    EXPECT_EQ(d->NotifyHelpPreEvent(1), 0);
    CDQV0101& p1 = *d->GetPage1();
    EXPECT_TRUE(p1.Combo(1145)->isHidden());
    EXPECT_EQ(p1.Edit(1065)->GetLimitText(), 8);
    EXPECT_TRUE(CTDialog::IsEnterTabDisabled(p1.GetDlgItem(1152)));
    // The fixed condition leaves only "法人" of its group.
    EXPECT_FALSE(p1.Radio(1168)->isEnabled());
    EXPECT_TRUE(p1.Radio(1169)->isEnabled());
    EXPECT_FALSE(p1.Radio(1170)->isEnabled());
    EXPECT_TRUE(p1.Radio(1169)->isChecked());
    // A platform status without a name is listed as "未設定".
    EXPECT_EQ(p1.Combo(1151)->itemText(1), QString("未設定"));
    EXPECT_EQ(p1.Combo(1151)->currentIndex(), 0);

    ASSERT_EQ(d->NotifyOkEvent(), 1);
    EXPECT_EQ(d->IsCodeFilter(), 0);
    std::string text;
    EXPECT_EQ(d->GetFilterString(text), 1);
    // The fixed condition of the list and the one built from the page are each put in parentheses
    // and joined with AND. They are the same here because the page offers just the choice the
    // fixed condition allows.
    EXPECT_EQ(text, "( HojinKojinKubun = 1 ) AND ( HojinKojinKubun = 1 )");

    // Made without Open, which would switch help off. With the flag left alone F1 is registered
    // and the help event answers 30100 instead of 0.
    auto withHelp = std::make_unique<CDQV0100>();
    withHelp->InitDialog();
    EXPECT_EQ(withHelp->GetFuncCaption(VK_F1), "ヘルプ");
    EXPECT_EQ(withHelp->NotifyHelpPreEvent(1), 30100);
}

TEST_F(SearchFilterTest, ValuesGoIntoThePagesAndComeBackAsEntered) {
    LISTFILTERDATA list = ListValues();
    list.BizMode = 2;
    list.BizItem = 1;
    list.BizText = "サンプル";
    list.YearEndMode = 1;
    list.YearEndFrom = {0, R, 5, 4, 1};
    list.YearEndTo = {0, R, 6, 3, 31};
    list.NoteMode = 4;
    list.NoteText = "決算";
    list.CarryingOut = 2;
    list.Status = 1;
    list.ReadOnly = 1;
    BOPFILTERDATA bop;
    bop.EngageStartMode = 3;
    // Shown on page 2 in the Japanese calendar: 2015 is year 27 of Heisei, as 2015 - 1988 = 27.
    // Reading back turns it into a western year again.
    bop.EngageStartDate = COleDateTime(2015, 4, 1);
    bop.Spare2Mode = 3;  // no text: entered as it is, searched as "すべて"
    bop.RemarkMode = 1;
    auto d = Open(list, bop);

    CDQV0101& p1 = *d->GetPage1();
    EXPECT_TRUE(p1.Radio(1163)->isChecked());
    EXPECT_EQ(p1.Edit(1066)->GetWindowText(), "サンプル");
    EXPECT_TRUE(p1.Edit(1065)->isHidden());
    // Row 0 is the initial choice and row 1 is "未設定", so Status 1 is found at index 2, while the
    // value read back below is 1 again.
    EXPECT_EQ(p1.Combo(1151)->currentIndex(), 2);
    EXPECT_EQ(p1.DatePart(1077)->GetWindowText(), "31");
    CDQV0102& p2 = *d->GetPage2();
    EXPECT_TRUE(p2.Radio(1014)->isChecked());
    EXPECT_EQ(p2.Era(1339)->GetEraName(), "平成");
    EXPECT_EQ(p2.DatePart(1071)->GetWindowText(), "27");
    EXPECT_EQ(DatabaseName(*d), "DATABASE(既定)");

    ASSERT_EQ(d->NotifyOkEvent(), 1) << ::testing::PrintToString(Texts());
    LISTFILTERDATA back;
    d->GetFilterData(back);
    EXPECT_EQ(back.BizMode, 2);
    EXPECT_EQ(back.BizItem, 1);
    EXPECT_EQ(back.BizText, "サンプル");
    EXPECT_EQ(back.YearEndFrom.EraYear, 5);
    EXPECT_EQ(back.YearEndTo.Day, 31);
    EXPECT_EQ(back.NoteMode, 4);
    EXPECT_EQ(back.NoteText, "決算");
    EXPECT_EQ(back.CarryingOut, 2);
    EXPECT_EQ(back.Status, 1);
    EXPECT_EQ(back.ReadOnly, 1);
    EXPECT_EQ(back.BopDatabase.DatabaseId, "DATABASE");
    // The filter is rebuilt from a copy of the values read back and must give the same string,
    // which ties the dialog's text to the shared builder without repeating the whole condition
    // here.
    LISTFILTERDATA built = back;
    EXPECT_EQ(back.FilterString, BuildListFilter(built).text);
    BOPFILTERDATA bopBack;
    d->GetBopFilterData(bopBack);
    EXPECT_EQ(bopBack.EngageStartMode, 3);
    EXPECT_EQ(bopBack.EngageStartDate.GetYear(), 2015);
    EXPECT_EQ(bopBack.Spare2Mode, 3);
    EXPECT_EQ(bopBack.RemarkMode, 1);
    // Engaged on or after 2015-04-01 without a remark: 000102 only.
    std::vector<std::string> codes;
    d->GetCodeFilterList(&codes);
    EXPECT_EQ(d->IsCodeFilter(), 1);
    EXPECT_EQ(codes, std::vector<std::string>{"000102"});
    std::string stored;
    CQVRegist("DORVI", "Qv72", 1).GetValue("Data", stored, "DefSelectBopDatabase");
    // The default database is stored as the marker "#default" and not by its displayed name
    // "DATABASE(既定)". Other databases are stored by name, as the test of the reference button
    // shows.
    EXPECT_EQ(stored, "#default");
}

TEST_F(SearchFilterTest, FiscalYearDatesAreCheckedBeforeAnythingIsRead) {
    CZarnOEMInfo::Initialize(2);
    struct Case {
        const char* name;
        int radio;
        WAREKIDATA from, to;
        const char* message;  // null: accepted
    };
    // 1165 selects a period, 1166 a single day and 1167 a month. In a period one end may be
    // missing, but not both, and an end equal to the start passes: from 3/4/2 to 3/4/1 is refused,
    // from 3/4/1 to 3/4/1 is accepted. 30 February fails for a day, while for a month a day of 0
    // does not matter and month 13 fails.
    const Case cases[] = {
        {"period without dates", 1165, {}, {}, k001},
        {"start without its day", 1165, {0, R, 3, 4, 0}, {}, k001},
        {"start without its era", 1165, {0, 0, 3, 4, 1}, {}, k001},
        {"end without its era", 1165, {}, {0, 0, 3, 3, 31}, k002},
        {"start after end", 1165, {0, R, 3, 4, 2}, {0, R, 3, 4, 1}, k003},
        {"equal dates", 1165, {0, R, 3, 4, 1}, {0, R, 3, 4, 1}, nullptr},
        {"only the end", 1165, {}, {0, R, 3, 3, 31}, nullptr},
        {"only the start", 1165, {0, R, 3, 3, 31}, {}, nullptr},
        {"a day that does not exist", 1166, {0, R, 3, 2, 30}, {}, k001},
        {"month 13", 1167, {0, R, 3, 13, 0}, {}, k001},
        {"a month", 1167, {0, R, 3, 2, 0}, {}, nullptr},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        auto d = Open();
        CDQV0101& p1 = *d->GetPage1();
        // The option is clicked before the dates are set because it decides which date controls
        // are enabled.
        p1.Radio(c.radio)->click();
        SetDate(p1, {1339, 1071, 1072, 1073}, c.from);
        SetDate(p1, {1143, 1075, 1076, 1077}, c.to);
        EXPECT_EQ(d->NotifyOkEvent(), c.message ? 0 : 1) << c.name;
        EXPECT_EQ(Texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{}) << c.name;
        LISTFILTERDATA back;
        d->GetFilterData(back);
        // After a refusal the mode is still the 0 that was handed in, although the radio button
        // had been changed: the check comes before any value is taken over. When accepted, 1165,
        // 1166 and 1167 read back as 1, 2 and 3.
        EXPECT_EQ(back.YearEndMode, c.message ? 0 : (c.radio == 1165 ? 1 : c.radio == 1166 ? 2 : 3)) << c.name;
    }
}

TEST_F(SearchFilterTest, AnIncompleteEngagementDateBringsThePageForward) {
    auto d = Open();
    // Page visibility and focus can be checked just while the dialog is on screen, so this runs
    // inside DoModal. The refused Enter leaves the dialog open, and the callback has to press Esc
    // at the end or DoModal would not return.
    qvtest::WhenModal("CDQV0100", [this](QWidget* w) {
        auto* dialog = static_cast<CDQV0100*>(w);
        dialog->activateWindow();
        CDQV0102& p2 = *dialog->GetPage2();
        p2.Radio(1014)->click();  // 指定日以後
        SetDate(p2, {1339, 1071, 1072, 1073}, {0, R, 3, 4, 0});
        dialog->PressFuncKey(VK_RETURN);
        EXPECT_EQ(Texts(), std::vector<std::string>{k004});
        EXPECT_EQ(dialog->GetTabCtrl()->currentIndex(), 1);
        EXPECT_TRUE(p2.isVisible());
        EXPECT_FALSE(dialog->GetPage1()->isVisible());
        EXPECT_EQ(dialog->focusWidget(), p2.GetDlgItem(1339));
        dialog->PressFuncKey(VK_ESCAPE);
    });
    EXPECT_EQ(d->DoModal(), IDCANCEL);
    LISTFILTERDATA back;
    d->GetFilterData(back);
    // An accepted dialog would have replaced this with the combined form in parentheses, so the
    // plain string shows that the values are as handed in.
    EXPECT_EQ(back.FilterString, "HojinKojinKubun = 1");  // nothing was read
}

TEST_F(SearchFilterTest, ResetAsksFirstKeepsTheDatabaseAndTheKindOfBusiness) {
    LISTFILTERDATA list = ListValues();
    list.BizMode = 1;
    list.BizText = "0001";
    list.HojinKojin = 0;  // as a saved filter may hold it
    list.BopDatabase.DatabaseId = "OSAKA";
    BOPFILTERDATA bop;
    bop.RemarkMode = 3;
    bop.RemarkText = "月次";
    auto d = Open(list, bop);
    CDQV0101& p1 = *d->GetPage1();
    CDQV0102& p2 = *d->GetPage2();
    EXPECT_EQ(DatabaseName(*d), "大阪事務所");

    // The first F9 is answered with cancel and must leave both pages untouched; the second is
    // answered with OK. Both questions stay recorded, hence the count of 2 further down.
    boxes.answer = IDCANCEL;
    d->PressFuncKey(VK_F9);
    EXPECT_EQ(Texts(), std::vector<std::string>{k013});
    EXPECT_TRUE(p1.Radio(1162)->isChecked());
    EXPECT_EQ(p2.Edit(1029)->GetWindowText(), "月次");

    boxes.answer = IDOK;
    // F9 pressed on a page reaches the dialog's key.
    qvtest::PressKey(p1.Edit(1065), Qt::Key_F9);
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_TRUE(p1.Radio(1161)->isChecked());
    EXPECT_FALSE(p1.Edit(1065)->isEnabled());
    EXPECT_TRUE(p1.Radio(1169)->isChecked());
    EXPECT_TRUE(p2.Radio(1180)->isChecked());
    EXPECT_EQ(p2.Edit(1029)->GetWindowText(), "");
    EXPECT_EQ(DatabaseName(*d), "大阪事務所");
    ASSERT_EQ(d->NotifyOkEvent(), 1);
    LISTFILTERDATA back;
    d->GetFilterData(back);
    EXPECT_EQ(back.BizMode, 0);
    // The saved 0 comes back as 1: the fixed condition HojinKojinKubun = 1 allows nothing else, so
    // a reset returns to that choice. The database is not a search condition and keeps "OSAKA".
    EXPECT_EQ(back.HojinKojin, 1);
    EXPECT_EQ(back.BopDatabase.DatabaseId, "OSAKA");
}

TEST_F(SearchFilterTest, TheBusinessDatabaseAtOpeningComesFromTheSavedLinkRegistryOrDefault) {
    {
        dataserver::Admin admin("DEMO", false);
        admin.AddBopDatabase("THIRD", {{"DatabaseName", "第三"}});
    }
    struct Case {
        const char* name;
        const char* saved;      // id of the saved database
        const char* savedName;  // its name as saved
        const char* registry;
        const char* secureText;  // with type 2; null: not a secure database
        const char* shown;
    };
    // The rows go down the order of precedence: saved id, link of the secure database, name in the
    // registry, default. For "secure link" the saved id GONE is not in the list, the link OSAKA
    // is, and so "大阪事務所" wins although the registry names "第三".
    const Case cases[] = {
        {"saved", "OSAKA", "", "第三", "THIRD", "大阪事務所"},
        {"secure link", "GONE", "", "第三", "OSAKA", "大阪事務所"},
        {"secure link to the default", "GONE", "", "第三", "", "DATABASE(既定)"},
        {"registry", "GONE", "", "第三", nullptr, "第三"},
        {"registry #default", "", "", "#default", nullptr, "DATABASE(既定)"},
        {"default", "GONE", "", "", nullptr, "DATABASE(既定)"},
    };
    for (const Case& c : cases) {
        {
            dataserver::Admin admin("DEMO", false);
            // Server setting and registry value are written for every row, so no row inherits them
            // from the one before. The second test on secureText keeps a null pointer from being
            // passed as text.
            admin.SetSecureDatabase("QV72DB", c.secureText != nullptr, 2, c.secureText ? c.secureText : "");
        }
        CQVRegist("DORVI", "Qv72", 1).SetValue("Data", c.registry, "DefSelectBopDatabase");
        LISTFILTERDATA list = ListValues();
        list.BopDatabase.DatabaseId = c.saved;
        list.BopDatabase.DatabaseName = c.savedName;
        auto d = Open(list);
        EXPECT_EQ(DatabaseName(*d), c.shown) << c.name;
    }
    // No database of the list matches anything: the saved one stays.
    refused.insert("BopDatabaseList");
    LISTFILTERDATA list = ListValues();
    list.BopDatabase.DatabaseId = "GONE";
    list.BopDatabase.DatabaseName = "消えたDB";
    EXPECT_EQ(DatabaseName(*Open(list)), "未選択");  // the list cannot be read
    refused.clear();
    {
        dataserver::Admin admin("DEMO", false);
        admin.SetSecureDatabase("QV72DB", false, 0, "");
    }
    auto d = Open(list);
    EXPECT_EQ(DatabaseName(*d), "DATABASE(既定)");
    // Even the unreadable list was not reported while opening. The user hears of a missing
    // database on OK, and then just when a condition of page 2 needs it.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SearchFilterTest, SpareFieldCaptionsFollowTheDatabaseWhenLoggedIn) {
    auto caption = [](const CDQV0100& d, int id) {
        return dynamic_cast<QGroupBox*>(d.GetPage2()->GetDlgItem(id))->title().toStdString();
    };
    auto d = Open();
    EXPECT_EQ(caption(*d, 1022), "担当者指定");
    EXPECT_EQ(caption(*d, 1023), "予備2指定");
    EXPECT_EQ(caption(*d, 1024), "予備3指定");
    // A new dialog is opened because the captions are looked up for its database at opening. The
    // first one got "担当者指定" from the database; without that access the general caption "予備1指定" is
    // used.
    LoginState(2);
    EXPECT_EQ(caption(*Open(), 1022), "予備1指定");
}

TEST_F(SearchFilterTest, TheBusinessDatabaseIsCheckedAndSearchedOnlyForSecondPageConditions) {
    {
        dataserver::Admin admin("DEMO", false);
        admin.AddBopDatabase("EMPTY", {{"DatabaseName", "空"}});
    }
    struct Case {
        const char* name;
        std::function<void(CDQV0102&)> set;
        const char* saved;  // the database saved with the filter
        std::set<std::string> refused;
        std::vector<std::string> texts;
        int codeFilter;
        std::vector<std::string> codes;
    };
    // The first row refuses both server operations and still succeeds, which proves that neither
    // is called without a condition. A search that finds nothing gives code filter 1 with an empty
    // list, so no data matches; that differs from code filter 0, where codes do not restrict the
    // list at all.
    const Case cases[] = {
        {"no condition: nothing is asked", [](CDQV0102&) {}, "DATABASE", {"BopDataList", "BopSearch"}, {}, 0, {}},
        {"registered only", [](CDQV0102& p) { p.Check(1030)->click(); }, "DATABASE", {}, {}, 1,
         {"000101", "000102", "000201"}},
        {"contains without a text: checked, not searched", [](CDQV0102& p) { p.Radio(1173)->click(); }, "DATABASE",
         {}, {}, 0, {}},
        {"a search that finds none",
         [](CDQV0102& p) {
             p.Radio(1173)->click();
             p.Edit(1026)->SetWindowText("該当なし");
         },
         "DATABASE", {}, {}, 1, {}},
        {"remark contains", [](CDQV0102& p) {
             p.Radio(1182)->click();
             p.Edit(1029)->SetWindowText("訪問");
         },
         "DATABASE", {}, {}, 1, {"000101"}},
        {"no database", [](CDQV0102& p) { p.Check(1030)->click(); }, "", {"BopDatabaseList"}, {k011}, 0, {}},
        {"businesses cannot be read", [](CDQV0102& p) { p.Check(1030)->click(); }, "DATABASE", {"BopDataList"},
         {k012}, 0, {}},
        {"a database without businesses", [](CDQV0102& p) { p.Check(1030)->click(); }, "EMPTY", {}, {k008}, 0, {}},
        {"the search fails", [](CDQV0102& p) { p.Check(1030)->click(); }, "DATABASE", {"BopSearch"}, {k009}, 0, {}},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        // Set before Open, since the list of databases is already read there: the "no database"
        // row depends on that read failing.
        refused = c.refused;
        LISTFILTERDATA list = ListValues();
        list.BopDatabase.DatabaseId = c.saved;
        auto d = Open(list);
        c.set(*d->GetPage2());
        const int ok = d->NotifyOkEvent();
        EXPECT_EQ(ok, c.texts.empty() ? 1 : 0) << c.name;
        EXPECT_EQ(Texts(), c.texts) << c.name;
        // The vector starts with a wrong entry to show that GetCodeFilterList replaces the
        // content, also after a refusal or without a code filter.
        std::vector<std::string> codes{"stale"};
        d->GetCodeFilterList(&codes);
        EXPECT_EQ(d->IsCodeFilter(), c.codeFilter) << c.name;
        EXPECT_EQ(codes, c.codes) << c.name;
        // When the businesses cannot be read, the dialog drops the chosen database. The test on
        // the texts leaves out the first row, which refuses the same operation but never reaches
        // it.
        if (c.refused.count("BopDataList") && !c.texts.empty()) {
            EXPECT_EQ(DatabaseName(*d), "未選択") << c.name;
            EXPECT_EQ(d->GetCurrentBopDatabase().DatabaseId, "") << c.name;
        }
    }
    // With the previous login information the client refuses first: two messages.
    refused.clear();
    boxes.shown.clear();
    auto d = Open();
    // Changed after Open, so that the dialog already has its database and the failure arises in
    // the search on OK.
    LoginState(2);
    d->GetPage2()->Check(1030)->click();
    EXPECT_EQ(d->NotifyOkEvent(), 0);
    EXPECT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts().back(), k009);
}

TEST_F(SearchFilterTest, ChoosingTheDatabaseWithTheReferenceButtonOrF3) {
    auto d = Open();
    CDQV0102& p2 = *d->GetPage2();
    const auto press = [&p2] { p2.Button(CDQV0102::IDC_REF)->click(); };

    // Each press meets one obstacle, and the one before is removed first: not installed, not
    // logged in, logged in with old information, list not readable. The four messages are then
    // compared together in that order.
    d->SetHoxaInstall(0);
    press();
    d->SetHoxaInstall(1);
    LoginState(0);
    press();
    LoginState(2);
    press();
    LoginState(1);
    refused = {"BopDatabaseList"};
    press();
    refused.clear();
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "現在、当機能を利用することができません。\n(ベルモHoxaのインストール状況を確認してください。)",
                           "現在、当機能を利用することができません。\n(ベルモHoxaのログイン状況を確認してください。)",
                           "現在、ベルモHoxaに前回のログイン情報でログインしているため、当機能を利用することができません。",
                           k009}));

    // Cancelled in the list: nothing changes.
    qvtest::WhenModal("CDQV0104", [](QWidget* w) { static_cast<CDQV0104*>(w)->PressFuncKey(VK_ESCAPE); });
    press();
    EXPECT_EQ(DatabaseName(*d), "DATABASE(既定)");
    // The default database comes first and is preselected; the second row is chosen.
    qvtest::WhenModal("CDQV0104", [](QWidget* w) {
        auto* list = static_cast<CDQV0104*>(w);
        EXPECT_EQ(list->GetListCtrl()->GetSelectedItem(), 0);
        list->GetListCtrl()->SelectItem(1);
        list->PressFuncKey(VK_RETURN);
    });
    press();
    EXPECT_EQ(DatabaseName(*d), "大阪事務所");
    EXPECT_EQ(dynamic_cast<QGroupBox*>(p2.GetDlgItem(1022))->title(), QString("予備1指定"));

    // F3 works only while the database name has the focus on the second page.
    qvtest::WhenModal("CDQV0100", [](QWidget* w) {
        auto* dialog = static_cast<CDQV0100*>(w);
        dialog->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(dialog->GetFuncAttribute(VK_F3), 0);
        dialog->ShowPage(1, 0);
        EXPECT_EQ(dialog->focusWidget(), dialog->GetPage2()->GetDlgItem(CDQV0102::IDC_DBNAME));
        EXPECT_EQ(dialog->GetFuncAttribute(VK_F3), 1);
        // A second callback is registered inside the first: F3 opens the list on top of the
        // running filter dialog and waits for it to close.
        qvtest::WhenModal("CDQV0104", [](QWidget* list) { static_cast<CDQV0104*>(list)->PressFuncKey(VK_ESCAPE); });
        EXPECT_EQ(dialog->PressFuncKey(VK_F3), 1);
        dialog->GetPage2()->GetDlgItem(1030)->setFocus();
        EXPECT_EQ(dialog->GetFuncAttribute(VK_F3), 0);
        EXPECT_EQ(dialog->PressFuncKey(VK_F3), 0);  // disabled, swallowed
        dialog->PressFuncKey(VK_RETURN);
    });
    EXPECT_EQ(d->DoModal(), IDOK);
    LISTFILTERDATA back;
    d->GetFilterData(back);
    EXPECT_EQ(back.BopDatabase.DatabaseId, "OSAKA");
    std::string stored;
    CQVRegist("DORVI", "Qv72", 1).GetValue("Data", stored, "DefSelectBopDatabase");
    EXPECT_EQ(stored, "大阪事務所");
}

TEST_F(SearchFilterTest, PagesKeepTheirInputsInStepWithTheOptions) {
    auto d = Open();
    CDQV0101& p1 = *d->GetPage1();
    // Typed in before the switching below, to show that the text survives while edit 1066 takes
    // the place of 1065 and comes back with it.
    p1.Edit(1065)->SetWindowText("0001");
    EXPECT_FALSE(p1.Combo(1012)->isEnabled());
    p1.Radio(1163)->click();
    EXPECT_TRUE(p1.Edit(1065)->isEnabled());
    p1.Combo(1012)->setCurrentIndex(1);
    // The handler is called directly after the index is set, so the exchange of the two edits does
    // not depend on a signal from the combo box.
    p1.OnSelchangeJigyousyaKubun();
    EXPECT_TRUE(p1.Edit(1065)->isHidden());
    EXPECT_FALSE(p1.Edit(1066)->isHidden());
    p1.Combo(1012)->setCurrentIndex(0);
    p1.OnSelchangeJigyousyaKubun();
    EXPECT_EQ(p1.Edit(1065)->GetWindowText(), "0001");

    struct Row {
        int radio;
        std::vector<bool> enabled;  // 1339 1071 1072 1073 1143 1075 1076 1077
    };
    // A month needs era, year and month (the first three ids), a day needs the fourth as well, a
    // period needs all eight, and 1171 needs none. The order of the flags must match the ids array
    // in the loop.
    for (const Row& r : {Row{1167, {true, true, true, false, false, false, false, false}},
                         Row{1166, {true, true, true, true, false, false, false, false}},
                         Row{1165, {true, true, true, true, true, true, true, true}},
                         Row{1171, {false, false, false, false, false, false, false, false}}}) {
        p1.Radio(r.radio)->click();
        const int ids[] = {1339, 1071, 1072, 1073, 1143, 1075, 1076, 1077};
        for (int i = 0; i < 8; ++i) EXPECT_EQ(p1.GetDlgItem(ids[i])->isEnabled(), r.enabled[i]) << r.radio << " " << ids[i];
    }
    p1.Radio(1028)->click();
    EXPECT_FALSE(p1.Edit(1004)->isEnabled());
    p1.Radio(1029)->click();
    EXPECT_TRUE(p1.Edit(1004)->isEnabled());

    CDQV0102& p2 = *d->GetPage2();
    p2.Radio(1031)->click();  // 未入力
    EXPECT_FALSE(p2.Edit(1026)->isEnabled());
    p2.Radio(1013)->click();  // 指定日
    SetDate(p2, {1339, 1071, 1072, 1073}, {0, R, 3, 4, 1});
    p2.Edit(1027)->SetWindowText("x");
    // Ticking the box clears the conditions entered above and locks them: the radio buttons return
    // to their first choice and the date and text are emptied, not merely disabled.
    p2.Check(1030)->click();
    EXPECT_TRUE(p2.Radio(1161)->isChecked());
    EXPECT_TRUE(p2.Radio(1171)->isChecked());
    EXPECT_EQ(p2.Era(1339)->GetEraMode(), 0);
    EXPECT_EQ(p2.DatePart(1071)->GetWindowText(), "");
    EXPECT_EQ(p2.Edit(1027)->GetWindowText(), "");
    EXPECT_FALSE(p2.Radio(1013)->isEnabled());
    EXPECT_FALSE(p2.Era(1339)->isEnabled());
    EXPECT_TRUE(CTDialog::IsEnterTabDisabled(p2.GetDlgItem(1030)));
    EXPECT_FALSE(CTDialog::IsEnterTabDisabled(p2.GetDlgItem(1029)));
    p2.Check(1030)->click();
    EXPECT_TRUE(p2.Radio(1013)->isEnabled());
    // Unticking frees the radio buttons but not the date: the clearing left 1171 selected, which
    // takes no date. The old conditions do not come back.
    EXPECT_FALSE(p2.Era(1339)->isEnabled());
    EXPECT_TRUE(CTDialog::IsEnterTabDisabled(p2.GetDlgItem(1180)));
    EXPECT_FALSE(CTDialog::IsEnterTabDisabled(p2.GetDlgItem(1030)));

    // A saved filter with the box ticked opens with every condition cleared.
    LISTFILTERDATA list = ListValues();
    list.BopOnly = 1;
    BOPFILTERDATA bop;
    bop.Spare3Mode = 2;
    bop.Spare3Text = "担当";
    auto ticked = Open(list, bop);
    EXPECT_TRUE(ticked->GetPage2()->Radio(1177)->isChecked());
    ASSERT_EQ(ticked->NotifyOkEvent(), 1);
    BOPFILTERDATA back;
    ticked->GetBopFilterData(back);
    EXPECT_EQ(back.Spare3Mode, 0);
    EXPECT_EQ(back.Spare3Text, "");
}

TEST_F(SearchFilterTest, TheTabsShowTheirPagesAndPage2PassesItsKeysToTheDialog) {
    auto d = Open();
    qvtest::WhenModal("CDQV0100", [this](QWidget* w) {
        auto* dialog = static_cast<CDQV0100*>(w);
        dialog->activateWindow();
        QApplication::processEvents();
        CDQV0102& p2 = *dialog->GetPage2();
        QTabBar* tabs = dialog->GetTabCtrl();
        // Choosing the second tab shows page 2 with the focus on the database name.
        tabs->setCurrentIndex(1);
        EXPECT_TRUE(p2.isVisible());
        EXPECT_FALSE(dialog->GetPage1()->isVisible());
        EXPECT_EQ(dialog->focusWidget(), p2.GetDlgItem(CDQV0102::IDC_DBNAME));
        // Chosen from the tabs themselves, the focus stays on them.
        tabs->setFocus();
        tabs->setCurrentIndex(0);
        EXPECT_TRUE(dialog->GetPage1()->isVisible());
        EXPECT_FALSE(p2.isVisible());
        EXPECT_EQ(dialog->focusWidget(), tabs);

        // Page 2's keys are handled by the dialog: F9 asks before it resets,
        // F3 on the database name opens the business-database list.
        boxes.answer = IDCANCEL;
        EXPECT_EQ(p2.NotifyFunctionEvent(VK_F9), 1);
        EXPECT_EQ(Texts(), std::vector<std::string>{k013});
        boxes.answer = IDOK;
        tabs->setCurrentIndex(1);
        p2.GetDlgItem(CDQV0102::IDC_DBNAME)->setFocus();
        // The return value alone would not show that the list really opened, so the callback
        // records that it ran.
        bool listed = false;
        qvtest::WhenModal("CDQV0104", [&listed](QWidget* list) {
            listed = true;
            static_cast<CDQV0104*>(list)->PressFuncKey(VK_ESCAPE);
        });
        EXPECT_EQ(p2.NotifyFunctionEvent(VK_F3), 1);
        EXPECT_TRUE(listed);
        dialog->PressFuncKey(VK_ESCAPE);
    });
    EXPECT_EQ(d->DoModal(), IDCANCEL);

    // The page's own keys, which nothing in the program registers, and a page
    // without a dialog, which has nobody to pass a key to.
    CDQV0102 page(nullptr, nullptr);
    page.SetFunction();
    EXPECT_EQ(page.GerFucnName(VK_F1), "ヘルプ");
    EXPECT_EQ(page.GerFucnName(VK_F3), "参照");
    EXPECT_EQ(page.GetRecordedAttribute(VK_F3), 1);
    // The same call returned 1 on the page inside a dialog. Here there is no dialog to hand the
    // key to, so it counts as not handled.
    EXPECT_EQ(page.NotifyFunctionEvent(VK_F3), 0);
}

// A 1024x768 screen, less a taskbar of 48 px and the title bar a window
// manager adds (the offscreen frame is two pixels wide): on either tab the
// whole dialog fits, Enter and Esc with it, and choosing a tab does not
// resize the window.
TEST_F(SearchFilterTest, EitherTabFitsA1024By768Screen) {
    // The height left over is 768 - 48 - 32 = 688 px.
    const QSize budget(1024, 768 - 48 - 32);
    auto d = Open();
    qvtest::WhenModal("CDQV0100", [budget](QWidget* w) {
        auto* dialog = static_cast<CDQV0100*>(w);
        QApplication::processEvents();
        const QSize opened = dialog->frameGeometry().size();
        // Tab 0 comes round again to catch a window that grows for page 2 and does not return to
        // its opening size. Events are processed after each change so that the layout is finished
        // before it is measured.
        for (int tab : {0, 1, 0}) {
            SCOPED_TRACE(tab);
            dialog->GetTabCtrl()->setCurrentIndex(tab);
            QApplication::processEvents();
            const QRect frame = dialog->frameGeometry();
            EXPECT_LE(frame.width(), budget.width());
            EXPECT_LE(frame.height(), budget.height());
            EXPECT_EQ(frame.size(), opened);
            for (int key : {VK_RETURN, VK_ESCAPE}) {
                const QPushButton* button = dialog->GetFuncBar()->Button(key);
                ASSERT_TRUE(button && button->isVisible());
                // The button sits inside the function bar, so its rectangle is moved into the
                // dialog's coordinates before the test that it lies fully inside.
                EXPECT_TRUE(dialog->rect().contains(QRect(button->mapTo(dialog, QPoint(0, 0)), button->size())));
            }
        }
        dialog->PressFuncKey(VK_ESCAPE);
    });
    EXPECT_EQ(d->DoModal(), IDCANCEL);
}
