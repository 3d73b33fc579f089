/*
 * Runs the data selection list against a copy of the demo server, from opening and row order to
 * the checks that Enter makes before a data is handed over. EnterEvent returns 1 when the selected
 * data is accepted; the list then holds it locked until GetDTMData moves it to the caller. A
 * refusal returns 0 and leaves nothing to hand over. The fixture builds lists, selects rows by
 * data key, records message boxes and installs hooks that supply passwords or force refusals.
 * These hooks, the login and the OEM mode live outside the list, so they have to be reset between
 * tests.
 */
#include "app/dialogs/DQV9010.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>

#include <filesystem>
#include <optional>

#include "foundation/QVFunc.h"
#include "platform/db/DataServer.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/db/ZarnDTMDLG.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"
#include "tests/platform/db/DataServerTestSupport.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

constexpr const char* kInUse = "選択したデータは現在使用中です。";
// The two texts differ only in the width of their parentheses, and both are needed: data that is
// really deleted gives the half-width one, a lock refused with ESD040 the full-width one.
constexpr const char* kGoneFullWidth = "データにアクセスできません。（削除された可能性があります。）";
constexpr const char* kGoneHalfWidth = "データにアクセスできません。(削除された可能性があります。)";

class DataSelectionTest : public qvtest::DemoServerTest {
protected:
    void SetUp() override {
        qvtest::QtApp();
        DemoServerTest::SetUp();
        SetProgramTitle("償却エクスポート", "");
    }
    // The hooks are lambdas that refer to the fixture or to locals of a test. Left installed, they
    // would be called in a later test after those objects are gone.
    void TearDown() override {
        ZarnDTMSetPasswordPrompt(nullptr);
        ZarnDTMSetRefusalHook(nullptr);
        ZarnDTMSetCurrentUser("");
        CZarnOEMInfo::Reset();
    }
    // Set up as the export run does it.
    std::unique_ptr<CDQV9010> List(int kind = 2, int launchMode = 1, const std::string& code = "") {
        auto list = std::make_unique<CDQV9010>();
        list->SetBaseFilter("HojinKojinKubun = 1");
        list->SetHelpFlag(0);
        list->SetHoxaInstall(0);
        list->SetListKind(kind);
        list->SetSelectCode(launchMode, code);
        // Must follow the setters: it reads the rows with the base filter and preselects one from
        // the list kind, launch mode and code.
        list->InitDialog();
        return list;
    }
    // Looks the row up by data key, so tests do not depend on the sort order. A failed assertion
    // here ends only this helper, not the calling test.
    static void Select(CDQV9010& list, int32_t key) {
        int row = -1;
        ASSERT_EQ(list.GetItemByDataKey(key, row), 1) << key;
        list.GetListCtrl()->SelectItem(row);
    }
    // Answers the password question with each text in turn; null cancels.
    void Passwords(std::vector<const char*> answers) {
        asked = 0;
        // The answers are copied into the hook because it outlives this call. Running out of
        // answers cancels just as null does, and each question counts, the cancelled one included.
        ZarnDTMSetPasswordPrompt([this, answers](const std::string&, const std::string&, std::string& password) {
            const size_t n = static_cast<size_t>(asked++);
            if (n >= answers.size() || !answers[n]) return false;
            password = answers[n];
            return true;
        });
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes.shown) texts.push_back(box.text);
        return texts;
    }
    // 1 when another holder could take the data's lock now.
    int Lockable(int32_t key) {
        std::unique_ptr<CZarnDTMData> data;
        // The local data object releases a lock it obtained when it goes out of scope, so the
        // probe itself leaves nothing locked.
        return Access()->GetDataWithLock(key, data);
    }
    RecordingMessageBox boxes;
    ScopedMessageBoxService scoped{&boxes};
    int asked = 0;
};

}  // namespace

TEST_F(DataSelectionTest, OpensWithCaptionKeysColumnsAndSortedRows) {
    auto list = List();
    EXPECT_EQ(list->windowTitle(), QString("開く"));
    EXPECT_EQ(list->objectName(), QString("CDQV9010"));
    struct Key {
        int key;
        const char* caption;
    };
    for (const Key& k : {Key{VK_F3, "参照"}, Key{VK_F4, "表示切替"}, Key{VK_F5, "検索"}, Key{VK_RETURN, "確定"},
                         Key{VK_ESCAPE, "ｷｬﾝｾﾙ"}}) {
        EXPECT_EQ(list->GetFuncCaption(k.key), k.caption);
        EXPECT_EQ(list->GetFuncAttribute(k.key), 1);
    }
    // The flag 0 keeps F1 from being registered at all, while a list whose help flag is never set,
    // as further below, does offer it.
    EXPECT_FALSE(list->IsFuncBtnRegistered(VK_F1));  // help off, as the run has it
    EXPECT_TRUE(list->GetFuncBar()->IsAutoArrange());
    EXPECT_EQ(List(2)->GetHelpFlag(), 0);
    auto withHelp = std::make_unique<CDQV9010>();
    withHelp->InitDialog();
    EXPECT_EQ(withHelp->GetFuncCaption(VK_F1), "ヘルプ");

    const CTDListCtrl& rows = *list->GetListCtrl();
    ASSERT_EQ(rows.GetHeaderItemCount(), 7);
    const char* headers[] = {"事業者コード", "事業者名", "事業年度開始", "事業年度終了", "法人個人", "ステータス", "保存年月日"};
    for (int c = 0; c < 7; ++c) EXPECT_EQ(rows.headerItem()->text(c).toStdString(), headers[c]);
    // Corporations only, by business code, the latest fiscal-year end first.
    ASSERT_EQ(rows.GetItemCount(), 4);
    // The loop compares the first five columns only. The last row has a fiscal year that crosses
    // an era change: it begins in Heisei 30 (2018) and ends in Reiwa 1 (2019), so each date needs
    // its own era. Its name also carries a quote character.
    const char* expected[][5] = {{"000101", "株式会社サンプル商事", "R.05.04.01", "R.06.03.31", "法人"},
                                 {"000101", "株式会社サンプル商事", "R.04.04.01", "R.05.03.31", "法人"},
                                 {"000102", "有限会社テスト工業", "R.05.10.01", "R.06.03.31", "法人"},
                                 {"000103", "合同会社令和'S", "H.30.10.01", "R.01.09.30", "法人"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(rows.GetItemText(r, c), expected[r][c]) << r << "," << c;
}

TEST_F(DataSelectionTest, OpensWideEnoughForEveryColumn) {
    auto list = List();
    list->show();
    // The sizes settle only once the list is shown and its pending events are handled, so
    // comparing them earlier would prove nothing. A header no longer than the viewport means no
    // sideways scrolling.
    QCoreApplication::processEvents();
    const CTDListCtrl& rows = *list->GetListCtrl();
    EXPECT_LE(rows.header()->length(), rows.viewport()->width());
    list->hide();
}

TEST_F(DataSelectionTest, BaseFilterSetsTheKindOfBusiness) {
    struct Case {
        const char* filter;
        int kind;
    };
    // The kind is read out of the filter text: 1 or 2 for a condition on HojinKojinKubun, 2 for
    // the case that names both, and 0 when the column does not occur.
    for (const Case& c : {Case{"HojinKojinKubun = 1", 1}, Case{"HojinKojinKubun = 2", 2},
                          Case{"HojinKojinKubun = 2 OR HojinKojinKubun = 1", 2}, Case{"", 0},
                          Case{"KomonsakiCode = '1'", 0}}) {
        CDQV9010 list;
        list.SetBaseFilter(c.filter);
        // SetBaseFilter fills all of these by itself, without InitDialog.
        EXPECT_EQ(list.GetListFilterData().HojinKojin, c.kind) << c.filter;
        EXPECT_EQ(list.GetListFilterData().BaseFilter, c.filter);
        EXPECT_EQ(list.GetListFilterData().FilterString, c.filter);
        EXPECT_EQ(list.GetListFilterData().Status, -1);
    }
}

TEST_F(DataSelectionTest, PreselectsTheCallersBusinessInLaunchMode2Only) {
    struct Case {
        int kind, launchMode;
        const char* code;
        int row;
    };
    // Rows 0 and 1 are both 000101, so 000102 is row 2 and 000103 row 3. The code must match in
    // full: "102" finds nothing and leaves row 0. Launch mode 1 and list kind 0 ignore even a
    // valid code.
    for (const Case& c : {Case{2, 2, "000102", 2}, Case{2, 2, "000103", 3}, Case{2, 2, "102", 0}, Case{2, 2, "", 0},
                          Case{2, 1, "000102", 0}, Case{0, 2, "000102", 0}}) {
        auto list = List(c.kind, c.launchMode, c.code);
        EXPECT_EQ(list->GetListCtrl()->GetSelectedItem(), c.row) << c.code;
    }
}

TEST_F(DataSelectionTest, AcceptedDataKeepsItsLockForTheCaller) {
    auto list = List(2, 2, "000101");
    // The key goes to the list control, not to the dialog, as it does when the rows have the
    // focus.
    qvtest::WhenModal("CDQV9010", [&](QWidget*) { qvtest::PressKey(list->GetListCtrl(), Qt::Key_Return); });
    ASSERT_EQ(list->DoModal(), IDOK);
    EXPECT_EQ(list->GetDataKey(), 1);
    // Ownership moves to the caller here, and the lock moves with it.
    std::unique_ptr<CZarnDTMData> data = list->GetDTMData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->HasLock(), 1);
    EXPECT_EQ(list->GetDTMData(), nullptr);  // handed over once
    // Destroying the list first shows that the lock belongs to the data object: it stays held
    // until data.reset() below.
    list.reset();
    EXPECT_EQ(Lockable(1), 0);  // the caller holds it
    data.reset();
    EXPECT_EQ(Lockable(1), 1);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(DataSelectionTest, RefusesWithoutConnectionOrSelection) {
    auto list = List();
    // Row -1 clears the selection that InitDialog made.
    list->GetListCtrl()->SelectItem(-1);
    EXPECT_EQ(list->EnterEvent(), 0);
    EXPECT_EQ(list->GetDTMData(), nullptr);
    // Still nothing is selected, yet the second message is about the connection. The connection is
    // therefore checked before the selection.
    std::filesystem::remove_all(dir.path() / "DEMO");  // the server went away
    EXPECT_EQ(list->EnterEvent(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"データが選択されていません。", "接続先が選択されていません。"}));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].caption, "償却エクスポート");
    EXPECT_EQ(boxes.shown[0].style, MB_OK | MB_ICONWARNING);
    EXPECT_EQ(boxes.shown[0].ownerWindow, static_cast<QWidget*>(list.get()));
}

TEST_F(DataSelectionTest, ADamagedFileIsShownWithItsCauseWheneverTheListReadsIt) {
    const std::string notADatabase = ": file is not a database";
    for (const char* name : {"qv72demo.qvdb", "catalog.sqlite"}) {
        SCOPED_TRACE(name);
        // A fresh copy on every pass undoes the damage of the one before, so each file is tested
        // alone.
        ASSERT_EQ(qvtest::CopyFixtureServer("DEMO"), "DEMO");
        const auto path = qvtest::DamageServerFile(name);
        boxes.shown.clear();
        // The message is already raised in here, while InitDialog reads the rows; the list still
        // opens, but empty.
        auto list = List();
        EXPECT_EQ(list->GetListCtrl()->GetItemCount(), 0);
        ASSERT_EQ(Texts(), std::vector<std::string>{"データの一覧を読み込めません。\n" + path.string() + notADatabase});
        EXPECT_EQ(boxes.shown[0].style, MB_OK | MB_ICONERROR);
        EXPECT_EQ(boxes.shown[0].ownerWindow, static_cast<QWidget*>(list.get()));
    }
    // Damaged after the list was read: the refusal of the check, then why
    // the refreshed list is empty.
    ASSERT_EQ(qvtest::CopyFixtureServer("DEMO"), "DEMO");
    auto list = List();
    // The row must be selected before the file is damaged, since the lookup by key needs the rows
    // that were read.
    Select(*list, 2);
    boxes.shown.clear();
    const auto path = qvtest::DamageServerFile("qv72demo.qvdb");
    EXPECT_EQ(list->EnterEvent(), 0);
    EXPECT_EQ(list->GetListCtrl()->GetItemCount(), 0);
    ASSERT_EQ(boxes.shown.size(), 2u) << ::testing::PrintToString(Texts());
    EXPECT_EQ(boxes.shown[1].text, "データの一覧を読み込めません。\n" + path.string() + notADatabase);
}

TEST_F(DataSelectionTest, DataInUseOrDeletedIsRefusedAndTheRowsRefreshed) {
    auto list = List();
    {
        // The inner block ends this lock before DeleteData is called on the same data.
        std::unique_ptr<CZarnDTMData> held;
        ASSERT_EQ(Access()->GetDataWithLock(2, held), 1);
        Select(*list, 2);
        EXPECT_EQ(list->EnterEvent(), 0);
    }
    ASSERT_EQ(Access()->DeleteData(2, nullptr), 1);  // gone since the list was read
    // Enter is pressed without selecting again. The answer is about deleted data, not a missing
    // selection, so the refresh after the first refusal kept a selection.
    EXPECT_EQ(list->EnterEvent(), 0);
    int row = -1;
    EXPECT_EQ(list->GetItemByDataKey(2, row), 0);  // refreshed
    EXPECT_EQ(list->GetDTMData(), nullptr);

    // Refusals of the lock by code.
    std::string lockCode;
    // An empty result lets an operation proceed. The code is captured by reference, so the loop
    // below can change it without installing a new hook.
    ZarnDTMSetRefusalHook([&](const std::string& op) { return op == "GetDataWithLock" ? lockCode : ""; });
    for (const char* code : {"ESD020", "ESD040"}) {
        lockCode = code;
        Select(*list, 1);
        EXPECT_EQ(list->EnterEvent(), 0);
    }
    EXPECT_EQ(Texts(), (std::vector<std::string>{kInUse, kGoneHalfWidth, kInUse, kGoneFullWidth}));
}

TEST_F(DataSelectionTest, AccessRefusalsBySomeCodeAndOemMode) {
    auto list = List();
    Select(*list, 1);
    std::string code;
    // Refuses the access check, a different operation from taking the lock, and again reads the
    // code by reference.
    ZarnDTMSetRefusalHook([&](const std::string& op) { return op == "CheckDataOpen" ? code : ""; });
    struct Case {
        const char* code;
        int oemMode;
        const char* text;
        unsigned style;
    };
    const Case cases[] = {
        {"ESD310", 1, "データにアクセスできません。\n(ベルモHoxaのログイン状況、アクセス権限を確認してください。)",
         MB_ICONWARNING},
        {"ESD310", 2, "データにアクセスできません。\n(利用権限を確認してください。)", MB_ICONWARNING},
        {"ESD350", 1, "データにアクセスできません。\n(ベルモHoxaのログイン状況を確認してください。)", MB_ICONWARNING},
        {"ESD999", 1, "CheckDataOpen refused", MB_ICONINFORMATION},  // the platform's own text, no owner
    };
    for (const Case& c : cases) {
        code = c.code;
        // The mode changes while the list is already open, so the wording must be chosen at the
        // moment of refusal. ESD310 gives a different text in mode 1 than in mode 2.
        CZarnOEMInfo::Initialize(c.oemMode);
        boxes.shown.clear();
        EXPECT_EQ(list->EnterEvent(), 0);
        ASSERT_EQ(boxes.shown.size(), 1u) << c.code;
        EXPECT_EQ(boxes.shown[0].text, c.text);
        // The mask removes the button bits, leaving the icon to compare.
        EXPECT_EQ(boxes.shown[0].style & MB_ICONMASK, c.style);
    }
    // The records are cleared on every pass, so this is the box of the last case, ESD999. Unlike
    // the list's own messages it has no owner window.
    EXPECT_EQ(boxes.shown[0].ownerWindow, nullptr);
    EXPECT_FALSE(boxes.shown[0].ownerActiveWindow);
}

TEST_F(DataSelectionTest, OemMode2RefusesWithoutTheLoginOfThisProduct) {
    // Gives the user a known password, so that the logins below can succeed.
    dataserver::Admin("DEMO", false).SetUserPassword("admin", "s3cret-pass");
    CZarnOEMInfo::Initialize(2);
    auto list = List();
    // Row 0 is preselected, so Enter gets past the selection check and fails on the absent login.
    EXPECT_EQ(list->EnterEvent(), 0);
    ZARNLOGINDATA login;
    // This login succeeds but carries another product code, which leads to the second message.
    // Only the login with Qv72 further below makes the same Enter acceptable.
    ASSERT_EQ(ZarnCOSELoginUser("Wz56", "DEMO", "QV72DB", "admin", "s3cret-pass", login), 1);
    EXPECT_EQ(list->EnterEvent(), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           "データにアクセスできません。\n(ベルモHoxaのログイン状況を確認してください。)",
                           "データにアクセスできません。\n(異なるプロダクトコードでベルモHoxaにログインしています。"
                           "データを作成した時のプロダクトコードで、ベルモHoxaにログインしているか確認してください。)"}));
    ASSERT_EQ(ZarnCOSELoginUser("Qv72", "DEMO", "QV72DB", "admin", "s3cret-pass", login), 1);
    EXPECT_EQ(list->EnterEvent(), 1);
}

TEST_F(DataSelectionTest, ProtectedDataAsksForItsPassword) {
    auto list = List();
    Select(*list, 3);
    Passwords({nullptr});  // cancelled: no message, nothing held
    EXPECT_EQ(list->EnterEvent(), 0);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(list->GetDTMData(), nullptr);
    // A cancelled question must not leave the data locked for others.
    EXPECT_EQ(Lockable(3), 1);

    // The comparison is case-sensitive: "Demo-pass" fails where "demo-pass" is accepted below.
    // Each wrong answer brings a message and another question, and the final cancel is silent,
    // which makes three questions but two messages.
    Passwords({"wrong", "Demo-pass", nullptr});
    EXPECT_EQ(list->EnterEvent(), 0);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(Texts(), (std::vector<std::string>(2, "パスワードが正しくありません。")));

    Passwords({"demo-pass"});
    EXPECT_EQ(list->EnterEvent(), 1);
    EXPECT_EQ(list->GetDataKey(), 3);
    EXPECT_NE(list->GetDTMData(), nullptr);

    // Without a prompt the question cannot be answered: refused.
    ZarnDTMSetPasswordPrompt(nullptr);
    EXPECT_EQ(list->EnterEvent(), 0);
}

TEST_F(DataSelectionTest, PasswordSetAfterTheListWasReadIsStillAsked) {
    auto list = List();
    Select(*list, 1);
    int row = -1, flag = 0;
    list->GetItemByDataKey(1, row);
    // The flag comes from the rows as they were read, before the data had a password.
    list->IsLockedPassword(row, flag);
    EXPECT_EQ(flag, 0);
    dataserver::Admin("DEMO", false).SetDataPassword("QV72DB", 1, "new-pass");
    Passwords({nullptr});
    // The question comes although the row's flag was 0, so Enter has to look at the data's current
    // state and not rely on the list.
    EXPECT_EQ(list->EnterEvent(), 0);
    EXPECT_EQ(asked, 1);
    Passwords({"new-pass"});
    EXPECT_EQ(list->EnterEvent(), 1);
}

TEST_F(DataSelectionTest, OnlyListKind0ConfirmsTheDataState) {
    {
        auto list = List(2);  // data 1 has a state and a comment: kind 2 does not ask
        Select(*list, 1);
        EXPECT_EQ(list->EnterEvent(), 1);
    }
    auto list = List(0);
    Select(*list, 1);
    int confirmations = 0;
    auto answer = [&](int button) {
        // The button is captured by value because it is a parameter of answer(), which has
        // returned by the time the dialog opens. The counter is captured by reference to reach the
        // test.
        qvtest::WhenModal("CDQV0030", [&, button](QWidget* modal) {
            ++confirmations;
            // The controls are found by object name, which is their numeric id as text. Reading
            // the text as a property avoids depending on the widget's class.
            EXPECT_EQ(modal->findChild<QWidget*>("1045")->property("text").toString(), QString("作成完了"));
            qobject_cast<QPushButton*>(modal->findChild<QWidget*>(QString::number(button)))->click();
        });
    };
    // Button 1048 declines and 1047 agrees. An answer has to be registered before each Enter that
    // opens the question.
    answer(1048);
    EXPECT_EQ(list->EnterEvent(), 0);
    EXPECT_EQ(Lockable(1), 1);  // released after the refusal
    answer(1047);
    EXPECT_EQ(list->EnterEvent(), 1);
    EXPECT_EQ(confirmations, 2);

    Select(*list, 4);  // a data without state is opened without asking
    EXPECT_EQ(list->EnterEvent(), 1);
    // Still 2: had the question appeared for this data, the count would have risen.
    EXPECT_EQ(confirmations, 2);
}

TEST_F(DataSelectionTest, SavedFiltersAreSharedByKeyAcrossLists) {
    // Neither list is initialised; storing and loading filters needs no rows.
    CDQV9010 first, second;
    first.GetListFilterData().BizText = "サンプル";
    first.GetBopFilterData().RemarkText = "備考";
    first.StoreSavedFilter("DEMO\\QV72DB");
    second.LoadSavedFilter("DEMO\\QV72DB");
    EXPECT_EQ(second.GetListFilterData().BizText, "サンプル");
    EXPECT_EQ(second.GetBopFilterData().RemarkText, "備考");
    second.LoadSavedFilter("OTHER");  // nothing stored: unchanged
    EXPECT_EQ(second.GetListFilterData().BizText, "サンプル");
    // Removing through one list takes the entry away for the other too: the first call returns 1,
    // the second finds nothing and returns 0. It also leaves no stored filter behind under this
    // key.
    EXPECT_EQ(second.RemoveSavedFilter("DEMO\\QV72DB"), 1);
    EXPECT_EQ(first.RemoveSavedFilter("DEMO\\QV72DB"), 0);
}

// Needs no server and so does without the fixture, but the dialog is a widget and requires the
// application object first.
TEST(DataSelection, MakesItsExceptionOnTheHeap) {
    qvtest::QtApp();
    CDQV9010 list;
    const std::unique_ptr<CQVException> e = list.MakeException("LIST ERROR");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetMessage(), "LIST ERROR");
    // A new exception starts with an empty trail; entries are added only as it passes through
    // methods.
    EXPECT_EQ(e->GetTrailCount(), 0);
}
