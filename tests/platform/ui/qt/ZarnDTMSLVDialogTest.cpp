/*
 * Checks the data selection list: it connects to a demo server, reads rows through a filter and a
 * sort text, converts them for display and lets the user sort, filter and pick one. A test sets up
 * its function keys, then InitDialog chooses the connection and SetListColumnInfo reads the rows;
 * Show does both in that order. Rows are identified by their data key, which stays the same when
 * sorting or reading again moves them. Expected keys come from the fixture data plus rows that a
 * test adds through dataserver::Admin.
 */
#include "platform/ui/qt/ZarnDTMSLVDialog.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>

#include "platform/db/DataServer.h"
#include "platform/settings/ZarnRegKey.h"
#include "platform/ui/MessageBox.h"
#include "tests/platform/db/DataServerTestSupport.h"
#include "tests/support/QtTestApp.h"

using namespace platform;

namespace {

// Records the hooks the platform list runs.
class ProbeList : public CZarnDTMSLVDialog {
public:
    ProbeList() : CZarnDTMSLVDialog("DORVI", "Qv72", 39010) {}
    // Loading and storing a saved filter are replaced by a log, so the tests can see when each is
    // asked for and with which server and database key.
    void LoadSavedFilter(const std::string& key) override { calls.push_back("load " + key); }
    void StoreSavedFilter(const std::string& key) override { calls.push_back("store " + key); }
    std::vector<std::string> calls;
};

// Each column names its caption, width with alignment, database field and type, then the functions
// that turn the value into text and compare two values. The first column has neither function, so
// its code appears as stored.
const stColumnInfo kColumns[] = {
    {"事業者コード", ZarnDTMColumnLayout(120, ZARNDTM_ALIGN_LEFT), "KomonsakiCode", ZARNDTM_TYPE_STR, nullptr, nullptr,
     1},
    {"事業年度終了", ZarnDTMColumnLayout(108, ZARNDTM_ALIGN_CENTER), "JigyonendoTo", ZARNDTM_TYPE_DBTIMESTAMP,
     JDateConvert, JDateCompare, 1},
    {"ステータス", ZarnDTMColumnLayout(176, ZARNDTM_ALIGN_CENTER), "CompletionFlag", ZARNDTM_TYPE_UI1,
     DataStatusConvert, DataStatusCompare, 0},
};

class DataListTest : public qvtest::DemoServerTest {
protected:
    void SetUp() override {
        qvtest::QtApp();
        DemoServerTest::SetUp();
    }
    // Keeps the rows whose HojinKojinKubun is 1, which leaves data 5 out of the lists below.
    static CZarnDTMDataListFilter Corporations() {
        CZarnDTMDataListFilter f;
        f.AddTerm("HojinKojinKubun", CZarnDTMFilterTerm::Equal, 1);
        return f;
    }
    void Show(ProbeList& list, const std::string& sort = "KomonsakiCode,JigyonendoTo DESC",
              const CZarnDTMDataListFilter& filter = Corporations()) {
        // InitDialog must come first, because it settles the connection that SetListColumnInfo
        // then reads from.
        list.InitDialog();
        ASSERT_EQ(list.SetListColumnInfo(3, kColumns, sort, filter, ""), 1);
    }
    // Data keys from top to bottom, so one comparison checks both which rows are shown and their
    // order.
    static std::vector<int64_t> Keys(const ProbeList& list) {
        std::vector<int64_t> keys;
        for (int i = 0; i < list.GetListCtrl()->GetItemCount(); ++i) keys.push_back(list.GetListCtrl()->GetItemData(i));
        return keys;
    }
    RecordingMessageBox boxes;
    ScopedMessageBoxService scoped{&boxes};
};

}  // namespace

TEST_F(DataListTest, RowsFollowTheSortTextAndTheFilter) {
    // A later year of 000102, so that both sort terms matter.
    dataserver::Admin("DEMO", false)
        .AddData("QV72DB", 6, {{"KomonsakiCode", "000102"}, {"JigyonendoFrom", "2024/04/01"},
                              {"JigyonendoTo", "2025/03/31"}, {"HojinKojinKubun", "1"}});
    CZarnDTMDataListFilter one;
    one.AddTerm("KomonsakiCode", CZarnDTMFilterTerm::Equal, "000101");
    struct Case {
        const char* sort;
        CZarnDTMDataListFilter filter;
        std::vector<int64_t> keys;
    };
    // Data 6 and 3 share code 000102, and 6 ends a year or more later. Descending end dates
    // therefore put 6 before 3 in the first case, and ascending ones put 3 before 6 in the second.
    // The second case has no filter, so data 5 appears too.
    for (const Case& c : {Case{"KomonsakiCode,JigyonendoTo DESC", Corporations(), {1, 2, 6, 3, 4}},
                          Case{"KomonsakiCode DESC, JigyonendoTo", {}, {5, 4, 3, 6, 2, 1}},
                          Case{"JigyonendoTo DESC", one, {1, 2}}}) {
        ProbeList list;
        Show(list, c.sort, c.filter);
        EXPECT_EQ(Keys(list), c.keys) << c.sort;
        EXPECT_EQ(list.GetListCtrl()->GetSelectedItem(), 0);  // the first row starts selected
    }
    ProbeList list;
    Show(list);
    const CTDListCtrl& rows = *list.GetListCtrl();
    EXPECT_EQ(rows.GetHeaderItemCount(), 3);
    EXPECT_EQ(rows.headerItem()->text(1), QString("事業年度終了"));
    EXPECT_EQ(rows.columnWidth(0), 120);
    EXPECT_EQ(rows.GetItemText(0, 0), "000101");
    // Reiwa year 6 is 2018 + 6 = 2024, so this is 31 March 2024.
    EXPECT_EQ(rows.GetItemText(0, 1), "R.06.03.31");
    EXPECT_EQ(rows.GetItemText(0, 2), "作成完了");
    EXPECT_EQ(rows.GetItemText(1, 2), "作成完了（印刷済）");
    EXPECT_EQ(rows.GetItemText(2, 2), "");
}

TEST_F(DataListTest, HeaderSortAndTheSortKeyBringingTheProgramsOrderBack) {
    ProbeList list;
    list.SetSortFuncBtn(VK_F4, "表示切替", 0);
    Show(list);
    auto* header = list.GetListCtrl()->header();
    // Emitting the header's signal stands in for a mouse click on the column heading.
    emit header->sectionClicked(1);  // by fiscal-year end, oldest first
    EXPECT_EQ(Keys(list), (std::vector<int64_t>{4, 2, 1, 3}));
    emit header->sectionClicked(1);  // again: newest first
    // Data 1 and 3 stay in the order 1, 3 in both directions: their end dates compare as equal,
    // and reversing the sort does not swap equal rows.
    EXPECT_EQ(Keys(list), (std::vector<int64_t>{1, 3, 2, 4}));
    EXPECT_EQ(list.PressFuncKey(VK_F4), 1);
    // The sort key drops the heading's order and returns to the sort text given to
    // SetListColumnInfo.
    EXPECT_EQ(Keys(list), (std::vector<int64_t>{1, 2, 3, 4}));
}

TEST_F(DataListTest, RowQueriesAndRedrawKeepTheSelection) {
    ProbeList list;
    Show(list);
    // 7 is neither answer of the query, so it shows below that a failed call leaves the flag
    // untouched.
    int row = -1, flag = 7;
    ASSERT_EQ(list.GetItemByDataKey(3, row), 1);
    EXPECT_EQ(row, 2);
    ASSERT_EQ(list.IsLockedPassword(row, flag), 1);
    EXPECT_EQ(flag, 1);  // data 3 has a data password
    ASSERT_EQ(list.IsLockedPassword(0, flag), 1);
    EXPECT_EQ(flag, 0);
    flag = 7;
    EXPECT_EQ(list.IsLockedPassword(9, flag), 0);
    EXPECT_EQ(flag, 7);
    EXPECT_EQ(list.GetItemByDataKey(5, row), 0);  // filtered out
    // A failed key search does write its result: the row becomes -1, so the old row number cannot
    // be used by mistake.
    EXPECT_EQ(row, -1);

    list.GetListCtrl()->SelectItem(2);
    int32_t key = 0;
    ASSERT_EQ(list.GetSelectedDataKey(key), 1);
    EXPECT_EQ(key, 3);
    // Code 000099 sorts before the others, so the rows become 9, 1, 2, 3, 4. Row 2 now holds data
    // 2, and keeping the selection by row number would pick the wrong data.
    dataserver::Admin("DEMO", false)
        .AddData("QV72DB", 9, {{"KomonsakiCode", "000099"}, {"JigyonendoTo", "2024/03/31"}, {"HojinKojinKubun", "1"}});
    ASSERT_EQ(list.RedrawDataList(0), 1);
    EXPECT_EQ(list.GetListCtrl()->GetItemCount(), 5);
    ASSERT_EQ(list.GetSelectedDataKey(key), 1);
    EXPECT_EQ(key, 3);  // still the same data, now one row lower
    // -1 clears the selection, and asking for the selected key then answers 0.
    list.GetListCtrl()->SelectItem(-1);
    EXPECT_EQ(list.GetSelectedDataKey(key), 0);
}

TEST_F(DataListTest, ConnectionStartsFromTheProductSettings) {
    {
        ProbeList list;
        list.InitDialog();  // nothing stored: the first server and its first database
        std::string server, database, connect;
        ASSERT_EQ(list.GetConnect(server, database, connect), 1);
        EXPECT_EQ(server, "DEMO");
        EXPECT_EQ(database, "QV72DB");
        EXPECT_EQ(connect, "qv72demo");
        EXPECT_EQ(list.findChild<QLabel*>("ConnectServer")->text(), QString("DEMO"));
    }
    dataserver::Admin("DEMO", false).AddDatabase("SECOND", "second");
    CZarnRegKey reg;
    // The stored choice has to be written before the list is initialised, since InitDialog reads
    // it.
    ASSERT_EQ(reg.Initialize(0, "DORVI", "Qv72", 1), 1);
    reg.SetValue("Data", std::string("DEMO"), "DefSelectServer");
    reg.SetValue("Data", std::string("SECOND"), "DefSelectDatabase");
    ProbeList list;
    Show(list);
    std::string server, database;
    list.GetConnect(server, database);
    EXPECT_EQ(database, "SECOND");
    // The new database holds no data, so an empty list here is a correct read and not a failure.
    EXPECT_EQ(list.GetListCtrl()->GetItemCount(), 0);
    EXPECT_EQ(list.SetConnect("DEMO", "NODB"), 0);
    EXPECT_EQ(list.SetConnect("DEMO", "QV72DB"), 1);
    // Changing the connection reads the list again at once, with the columns, sort and filter
    // already set.
    EXPECT_EQ(list.GetListCtrl()->GetItemCount(), 4);
}

TEST_F(DataListTest, FilterKeyAppliesTheHandlersFilterOnlyWhenItAnswersOne) {
    ProbeList list;
    // Captured by reference, so the same handler can first cancel and later accept.
    int answer = 0;
    list.SetFilterFuncBtn(VK_F5, "検索",
                          [&](CZarnDTMDataListFilter& filter) {
                              EXPECT_EQ(filter.GetConditions().size(), 1u);  // a copy of the list's filter
                              filter.SetCodeFilterList({"000102"});
                              return answer;
                          },
                          0);
    Show(list);
    list.PressFuncKey(VK_F5);  // cancelled
    // The handler has already put 000102 into its copy, but the answer 0 throws that copy away and
    // the rows stay as they were.
    EXPECT_EQ(Keys(list), (std::vector<int64_t>{1, 2, 3, 4}));
    // The saved filter is loaded once for the connection; a cancelled filter key stores nothing.
    EXPECT_EQ(list.calls, (std::vector<std::string>{"load DEMO\\QV72DB"}));
    answer = 1;
    list.PressFuncKey(VK_F5);
    // The code list is added to the existing condition, and data 3 is the one row that meets both.
    EXPECT_EQ(Keys(list), (std::vector<int64_t>{3}));
    EXPECT_EQ(list.calls.back(), "store DEMO\\QV72DB");
    EXPECT_EQ(list.GetDataListFilter().GetCodeFilterList(), std::vector<std::string>{"000102"});
}

TEST_F(DataListTest, EnterRunsTheOkCheckAndADoubleClickItsOwnFunction) {
    ProbeList list;
    int answer = 0, checks = 0, clicks = 0;
    // The comma counts the call first and then returns the present answer.
    list.SetFuncBtn(VK_RETURN, "確定", [&] { return ++checks, answer; }, nullptr, 0);
    list.SetFuncBtn(VK_ESCAPE, "ｷｬﾝｾﾙ", nullptr, nullptr, 0);
    list.SetDblClickFunc([&] { return ++clicks; });
    Show(list);
    qvtest::WhenModal("CZarnDTMSLVDialog", [&](QWidget* modal) {
        auto* rows = list.GetListCtrl();
        // The double click runs its own function and leaves the dialog open; the Enter presses
        // that follow still reach it.
        emit rows->itemDoubleClicked(rows->topLevelItem(1), 0);
        qvtest::PressKey(rows, Qt::Key_Return);  // refused: stays open
        EXPECT_TRUE(modal->isVisible());
        answer = 1;
        qvtest::PressKey(rows, Qt::Key_Return);
    });
    EXPECT_EQ(list.DoModal(), IDOK);
    // Two checks for two Enter presses, so the double click did not go through the OK check.
    EXPECT_EQ(checks, 2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DataListTest, ADamagedDataFileOrCatalogIsAReadErrorNamingTheFileAndTheReason) {
    for (const char* name : {"qv72demo.qvdb", "catalog.sqlite"}) {
        SCOPED_TRACE(name);
        // Each round needs a fresh copy of the server, as the round before left one of its files
        // damaged.
        ASSERT_EQ(qvtest::CopyFixtureServer("DEMO"), "DEMO");
        const auto path = qvtest::DamageServerFile(name);
        boxes.shown.clear();
        ProbeList list;
        list.InitDialog();
        // A failed read answers 0, empties the list and keeps the cause, but shows no box; the
        // single box counted below comes from ShowReadError.
        EXPECT_EQ(list.SetListColumnInfo(3, kColumns, "KomonsakiCode", Corporations(), ""), 0);
        EXPECT_EQ(list.GetListCtrl()->GetItemCount(), 0);
        // The cause is the file's path followed by SQLite's own text for a file that is not a
        // database.
        const std::string cause = path.string() + ": file is not a database";
        EXPECT_EQ(list.GetReadError(), cause);
        EXPECT_EQ(list.RedrawDataList(0), 0);
        list.ShowReadError();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, "データの一覧を読み込めません。\n" + cause);
        EXPECT_EQ(boxes.shown[0].style, MB_OK | MB_ICONERROR);
    }
    // A list read whole, whose file is damaged before the filter key reads it again.
    ASSERT_EQ(qvtest::CopyFixtureServer("DEMO"), "DEMO");
    boxes.shown.clear();
    ProbeList list;
    list.SetFilterFuncBtn(VK_F5, "検索", [](CZarnDTMDataListFilter&) { return 1; }, 0);
    Show(list);
    EXPECT_EQ(list.GetReadError(), "");
    const auto path = qvtest::DamageServerFile("qv72demo.qvdb");
    list.PressFuncKey(VK_F5);
    // The rows from the earlier good read must go as well, so that no stale data can be picked.
    EXPECT_EQ(list.GetListCtrl()->GetItemCount(), 0);
    // Here the filter key shows the error itself, without a call to ShowReadError.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "データの一覧を読み込めません。\n" + path.string() + ": file is not a database");
    // Read again once it is mended: the cause goes.
    ASSERT_EQ(qvtest::CopyFixtureServer("DEMO"), "DEMO");
    EXPECT_EQ(list.RedrawDataList(0), 1);
    EXPECT_EQ(list.GetReadError(), "");
    EXPECT_EQ(list.GetListCtrl()->GetItemCount(), 4);
}
