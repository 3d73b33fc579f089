// The data manager over the demo server: lock, rights, passwords, access log,
// data objects and the data list.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServer.h"
#include "platform/db/ZarnCOEMSE.h"
#include "platform/db/ZarnDTMDLG.h"
#include "platform/text/HultStringEncode.h"
#include "platform/ui/MessageBox.h"
#include "tests/platform/db/DataServerTestSupport.h"

using qvtest::LastErrorCode;
using qvtest::ListKeys;

namespace {

// Fixture shared by the tests below. The base class supplies the access objects, sessions and
// queries on the demo server, and this class adds a lock attempt reduced to yes or no. The method
// is public because LockHolder, which is no subclass, calls it through a pointer.
class DataManagerTest : public qvtest::DemoServerTest {
public:
    // The result is tested against zero, not against 1, as the other callers of GetDataWithLock
    // do. The lock lives as long as the object left in data, so the caller has to keep that
    // object.
    bool Lock(int32_t key, std::unique_ptr<CZarnDTMData>& data) { return Access()->GetDataWithLock(key, data, 0) != 0; }
};

// A child process that takes the data lock of a key and keeps it until killed.
class LockHolder : public qvtest::HoldingChild {
public:
    // The data object sits behind a shared_ptr because a lambda holding a unique_ptr itself could
    // not be copied. The closure owns it, so the lock outlasts the call that took it.
    LockHolder(DataManagerTest* test, int32_t key)
        : HoldingChild([test, key, data = std::make_shared<std::unique_ptr<CZarnDTMData>>()] {
              return test->Lock(key, *data);
          }) {}
};

}  // namespace


namespace {

// A getter returns 1 when the column exists and can be read as the requested type, and reports
// NULL separately through isNull. A return of 0 means a wrong column or type, with the reason in
// the last error.
TEST_F(DataManagerTest, DataObjectsCarryTheBusinessMaster) {
    auto access = Access();
    std::unique_ptr<CZarnDTMData> data;
    ASSERT_EQ(access->GetData(1, data, 0), 1);
    std::string text;
    int isNull = -1;
    EXPECT_EQ(data->GetText("CmEN16_KomonsakiName", text, isNull), 1);
    EXPECT_EQ(text, "株式会社サンプル商事");  // stored encoded, read plain
    // The column is spelled in lower case here and in mixed case elsewhere, so the lookup has to
    // ignore case.
    EXPECT_EQ(data->GetText("komonsakicode", text, isNull), 1);
    EXPECT_EQ(text, "000101");
    CZarnDBADateTime date;
    EXPECT_EQ(data->GetDate("JigyonendoTo", date, isNull), 1);
    EXPECT_TRUE(date == CZarnDBADateTime(2024, 3, 31));
    int32_t kind = 0;
    EXPECT_EQ(data->GetLong("HojinKojinKubun", kind, isNull), 1);
    EXPECT_EQ(kind, 1);
    // Starting at 9 shows that the getter itself writes 0 for a NULL column instead of leaving the
    // variable alone.
    uint8_t flag = 9;
    EXPECT_EQ(data->GetByte("TansyukuUmu", flag, isNull), 1);  // not in the fixture
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(data->GetText("CmENEA_Yago", text, isNull), 1);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(data->GetText("NoSuchColumn", text, isNull), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoColumn);
    // The stored code "000101" consists of digits, yet reading this text column as a number is
    // refused, not converted.
    EXPECT_EQ(data->GetLong("KomonsakiCode", kind, isNull), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kBadValue);

    std::unique_ptr<CZarnDTMData> individual;
    ASSERT_EQ(access->GetData(4, individual, 0), 1);
    EXPECT_EQ(individual->GetDate("JigyoukaisiYMD", date, isNull), 1);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(date.GetStatus(), CZarnDBADateTime::null);

    // data still holds data 1 from above. A failed GetData has to clear it, so that a caller
    // cannot go on working with the previous object.
    EXPECT_EQ(access->GetData(99, data, 0), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoData);
    EXPECT_EQ(data, nullptr);

    CZarnDTMDataProperty property;
    ASSERT_EQ(access->GetProperty(1, property, 0), 1);
    EXPECT_EQ(property.status, 1);
    EXPECT_EQ(property.text, "決算確定済み（100%）");
}

// A date of a data's header reads the same through the data object and
// through a query's header-date read: a text scanned leniently, anything
// else that is no date invalid, NULL null.
TEST_F(DataManagerTest, AHeaderDateReadsAlikeThroughTheDataAndAQuery) {
    // Each stored value is paired with the one date that both read paths must give. Other
    // separators, a missing leading zero and a trailing time are accepted, while 2018/02/30 has
    // the right shape but names no real day. The integer 20181001 is not taken apart into a date.
    const struct {
        zarndb::Value stored;
        CZarnDBADateTime read;
    } cases[] = {
        {std::string("2018/10/01"), CZarnDBADateTime(2018, 10, 1)},
        {std::string("2018/10/1"), CZarnDBADateTime(2018, 10, 1)},
        {std::string("2018.10.01"), CZarnDBADateTime(2018, 10, 1)},
        {std::string("2018-10-01 12:00"), CZarnDBADateTime(2018, 10, 1)},
        {std::string("2018/02/30"), CZarnDBADateTime::Invalid()},
        {std::string("INVALID"), CZarnDBADateTime::Invalid()},
        {std::string("abc"), CZarnDBADateTime::Invalid()},
        {int64_t{20181001}, CZarnDBADateTime::Invalid()},
        {zarndb::Value{}, CZarnDBADateTime::Null()},
    };
    auto session = Session();
    for (const auto& c : cases) {
        // The update goes straight to the table, past the setters of the data object, so that
        // integers and texts that are no dates can reach the column. The data object is fetched
        // afterwards and therefore reads the new value.
        dataserver::Admin("DEMO", false)
            .OpenDatabase("QV72DB")
            ->Exec("UPDATE QvDataManage SET JigyonendoFrom = ? WHERE Y7DataKey = 4", {c.stored});
        std::unique_ptr<CZarnDTMData> data;
        ASSERT_EQ(Access()->GetData(4, data, 0), 1);
        CZarnDBADateTime viaData, viaQuery;
        int dataNull = -1, queryNull = -1;
        EXPECT_EQ(data->GetDate("JigyonendoFrom", viaData, dataNull), 1);
        auto rows = Query(*session, "SELECT JigyonendoFrom FROM QvDataManage WHERE Y7DataKey = 4");
        EXPECT_EQ(rows->GetHeaderDate("JigyonendoFrom", viaQuery, queryNull), 1);
        // Only text cases get a label in a failure message; the integer and the NULL case print an
        // empty one.
        const std::string what = std::holds_alternative<std::string>(c.stored) ? std::get<std::string>(c.stored) : "";
        EXPECT_TRUE(viaData == c.read) << what;
        EXPECT_TRUE(viaQuery == c.read) << what;
        EXPECT_EQ(queryNull, dataNull) << what;
    }
    // A missing row differs from a NULL value: the read returns 0 with an error, where NULL
    // returns 1 and sets the null flag.
    auto rows = Query(*session, "SELECT JigyonendoFrom FROM QvDataManage WHERE Y7DataKey = 99");
    CZarnDBADateTime date;
    int isNull = 0;
    EXPECT_EQ(rows->GetHeaderDate("JigyonendoFrom", date, isNull), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoRow);
}

// The holder is a separate process because the test needs a foreign pid in the error text and a
// holder that can die without releasing anything.
TEST_F(DataManagerTest, TheLockRefusesASecondProgramUntilTheHolderDies) {
    LockHolder holder(this, 1);
    ASSERT_TRUE(holder.taken());
    auto access = Access();
    std::unique_ptr<CZarnDTMData> data;
    EXPECT_EQ(access->GetDataWithLock(1, data, 0), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kInUse);
    // The refusal has to name the holder, so the error text is searched for the child's pid.
    std::string text;
    HultCreateErrorInfo()->GetErrorText(text);
    EXPECT_NE(text.find("pid " + std::to_string(holder.pid())), std::string::npos) << text;
    EXPECT_EQ(access->DeleteData(1, nullptr, 0, -1), 0);  // not while another holds it
    EXPECT_EQ(LastErrorCode(), zarnerr::kInUse);
    // Other data stays free.
    EXPECT_NE(access->GetDataWithLock(2, data, 0), 0);

    // The child is killed without freeing its lock in an orderly way. The next attempt must still
    // succeed, so a lock may not outlive its process.
    holder.Kill();
    EXPECT_NE(access->GetDataWithLock(1, data, 0), 0) << LastErrorCode();
    EXPECT_EQ(data->HasLock(), 1);
}

// The lock is not re-entrant: a second request for the same key fails even in the process that
// already holds it, and a child process is refused as well.
TEST_F(DataManagerTest, TheLockIsHeldOnceInAProcessAndFreedWithItsObject) {
    auto access = Access();
    std::unique_ptr<CZarnDTMData> first, second;
    ASSERT_NE(access->GetDataWithLock(1, first, 0), 0);
    EXPECT_EQ(access->GetDataWithLock(1, second, 0), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kInUse);
    {
        LockHolder other(this, 1);
        EXPECT_FALSE(other.taken());
    }
    // Destroying the data object is the release; there is no separate unlock call. Only after this
    // can second take the same key.
    first.reset();
    EXPECT_NE(access->GetDataWithLock(1, second, 0), 0);
}

TEST_F(DataManagerTest, TakenOutDataIsInUse) {
    auto db = dataserver::Admin("DEMO", false).OpenDatabase("QV72DB");
    // The flag is set directly in the table. The lock is then refused with its own code,
    // kCarriedOut, so a caller can tell taken-out data from data that another program has open.
    db->Exec("UPDATE CmDataManage SET CarryingOutFlag = 1 WHERE Y7DataKey = 2");
    std::unique_ptr<CZarnDTMData> data;
    EXPECT_EQ(Access()->GetDataWithLock(2, data, 0), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kCarriedOut);
}

TEST_F(DataManagerTest, RightsDecideWhatAUserSees) {
    struct Case {
        const char* user;
        int32_t key;
        int right;
    };
    // The expected right is the return value of both GetData and CheckDataOpen. The clerk shows
    // that rights go by key: data 1 opens, data 2 does not.
    const Case cases[] = {
        {"tester", 2, 1},  // no row of its own: open access
        {"admin", 2, 1}, {"guest", 1, 0}, {"clerk", 1, 1}, {"clerk", 2, 0},
    };
    for (const Case& c : cases) {
        // The current user is state outside the access objects, so it is set before they are used.
        // The test ends by setting an empty name, so that later code does not run as one of these
        // users.
        ZarnDTMSetCurrentUser(c.user);
        auto access = Access();
        std::unique_ptr<CZarnDTMData> data;
        EXPECT_EQ(access->GetData(c.key, data, 0), c.right) << c.user << " " << c.key;
        EXPECT_EQ(access->CheckDataOpen(c.key, 0), c.right);
        if (!c.right) {
            EXPECT_EQ(LastErrorCode(), zarnerr::kNoRight);
        }
        auto auth = ZarnDTMCreateAuthCheck();
        ASSERT_EQ(auth->Initialize("DORVI", "Qv72", "DEMO", "QV72DB"), 1);
        int right = -1;
        // The return value only says that the question was answered; the answer is in right. For
        // the guest the call returns 1 and right becomes 0.
        EXPECT_EQ(auth->GetAccessRight(c.key, right, 0), 1);
        EXPECT_EQ(right, c.right) << c.user;
    }
    ZarnDTMSetCurrentUser("clerk");
    std::vector<std::unique_ptr<CZarnDTMData>> list;
    // Listing does not fail when some data are closed to the user, it leaves them out. Of the five
    // data in the fixture the clerk gets one.
    ASSERT_EQ(Access()->GetDataList(CZarnDTMDataListFilter(), list), 1);
    ASSERT_EQ(list.size(), 1u);
    auto auth = ZarnDTMCreateAuthCheck();
    ASSERT_EQ(auth->Initialize("DORVI", "Qv72", "DEMO", "QV72DB"), 1);
    int right = -1, count = -1;
    // A right of 0 means that the clerk may not see all data, and the count of 1 agrees with the
    // single entry in the list above.
    EXPECT_EQ(auth->GetAllAccessRight(right, count, 0), 1);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(count, 1);
    ZarnDTMSetCurrentUser("guest");
    std::unique_ptr<CZarnDTMMask> mask;
    // The guest has no right to data 1 but still receives a mask object, and it is the object that
    // says whether to mask.
    ASSERT_EQ(Access()->GetMaskObject(1, mask, 0), 1);
    EXPECT_EQ(mask->IsMasking(), 1);
    ZarnDTMSetCurrentUser("admin");
    ASSERT_EQ(Access()->GetMaskObject(1, mask, 0), 1);
    EXPECT_EQ(mask->IsMasking(), 0);
    ZarnDTMSetCurrentUser("");
}

TEST_F(DataManagerTest, TheDataListIsOrderedAndFilteredWithBoundValues) {
    using Op = CZarnDTMFilterTerm::Op;
    auto access = Access();
    // Business code, then the newest fiscal-year end first.
    EXPECT_EQ(ListKeys(*access, {}), (std::vector<int32_t>{1, 2, 3, 4, 5}));

    CZarnDTMDataListFilter filter;
    // The search form of names matches through LIKE on the encoded column.
    filter.AddTerm("CmEN16_KomonsakiName", Op::Contains, HultBpStringEncode16("サンプル"));
    // Terms added one after another must all hold, so the date narrows what the name found. Column
    // names ignore case here too.
    filter.AddTerm("jigyonendoto", Op::GreaterEqual, CZarnDBADateTime(2024, 1, 1));
    EXPECT_EQ(ListKeys(*access, filter), (std::vector<int32_t>{1}));

    // Terms pile up in the filter, so it is emptied before each new search.
    filter.Clear();
    filter.AddTerm("HojinKojinKubun", Op::Equal, 1);
    // The last entry contains a quote and an OR, but it is bound as one value and therefore is
    // just a code that no row has. 000102 finds data 3, and the term on HojinKojinKubun drops the
    // row of 000201.
    filter.SetCodeFilterList({"000102", "000201", "000101' OR '1'='1"});
    EXPECT_EQ(ListKeys(*access, filter), (std::vector<int32_t>{3}));  // 000201 is an individual

    // Of each business only its latest fiscal year; a group of terms is one OR.
    filter.Clear();
    // Data 2 disappears because it is an older year of the same business as data 1.
    filter.SetLatestYearOnly(1);
    EXPECT_EQ(ListKeys(*access, filter), (std::vector<int32_t>{1, 3, 4, 5}));
    // The conditions inside the group are alternatives, but the group as a whole is added to the
    // latest-year rule. Of 1, 3, 4 and 5 only data 1 falls out: it has a comment, and its code
    // 000101 does not start with 0002.
    filter.AddCondition({{"Comment", Op::IsNull, {}}, {"KomonsakiCode", Op::StartsWith, "0002"}});
    EXPECT_EQ(ListKeys(*access, filter), (std::vector<int32_t>{3, 4, 5}));

    std::vector<std::unique_ptr<CZarnDTMData>> list;
    // Three filters that must be refused: an unknown column, a column name carrying SQL, and a
    // text search given a number. A column name cannot be bound like a value, so it has to be
    // checked instead. AddTerm accepts all three, and the error appears when the list is fetched.
    for (const CZarnDTMFilterTerm& bad : {CZarnDTMFilterTerm{"NoSuchColumn", Op::Equal, 1},
                                          CZarnDTMFilterTerm{"Comment) OR (1", Op::IsNull, {}},
                                          CZarnDTMFilterTerm{"Comment", Op::Contains, 5}}) {
        filter.Clear();
        filter.AddTerm(bad.column, bad.op, bad.value);
        EXPECT_EQ(access->GetDataList(filter, list), 0) << bad.column;
        EXPECT_EQ(LastErrorCode(), zarnerr::kSqlError);
    }
}

TEST_F(DataManagerTest, AFilterTextWithQuotesWildcardsAndDashesMatchesOnlyItself) {
    using Op = CZarnDTMFilterTerm::Op;
    // Quote, both LIKE wildcards, one backslash (doubled only for C++) and the two dashes that
    // start an SQL comment. If one of them kept its special meaning, the search would fail or
    // match the wrong rows.
    const std::string needle = "a'%_\\--";
    {
        dataserver::Admin admin("DEMO", false);
        // Each further comment differs from the first in one of the special characters.
        const std::string comments[] = {"x" + needle + "y", "a'XY\\--", "a'%Y\\--", "a'X_\\--", "a'%_Z--", "a'%_\\-"};
        // Keys 11 to 16 take the six comments in order, and the codes become 911 to 916. They sort
        // after the fixture's codes, which start with 0.
        for (int32_t key = 11; key <= 16; ++key)
            admin.AddData("QV72DB", key,
                          {{"KomonsakiCode", "9" + std::to_string(key)}, {"JigyonendoFrom", "2023/04/01"},
                           {"JigyonendoTo", "2024/03/31"}, {"Comment", comments[key - 11]}});
    }
    auto access = Access();
    struct Case {
        Op op;
        std::string value;
        std::vector<int32_t> keys;
    };
    // Only the comment of key 11 contains the whole needle, and since it begins with x, StartsWith
    // with the bare needle finds nothing. The shorter text '%_ occurs in the comments of 11, 15
    // and 16, so NotContains leaves 12, 13 and 14 besides data 1.
    const Case cases[] = {
        {Op::Contains, needle, {11}},
        {Op::StartsWith, "x" + needle, {11}},
        {Op::Equal, "x" + needle + "y", {11}},
        {Op::StartsWith, needle, {}},
        {Op::NotContains, "'%_", {1, 12, 13, 14}},  // null comments never match a LIKE
    };
    for (const Case& c : cases) {
        CZarnDTMDataListFilter filter;
        filter.AddTerm("Comment", c.op, c.value);
        // The code term limits the search to the added rows, except for NotContains. There it lets
        // the fixture's rows in as well, which shows that those with a NULL comment stay out.
        filter.AddTerm("KomonsakiCode", Op::GreaterEqual, c.op == Op::NotContains ? "0" : "9");
        EXPECT_EQ(ListKeys(*access, filter), c.keys) << c.value;
    }
}

TEST_F(DataManagerTest, PasswordsAreHashedAndCheckedByTheDialog) {
    auto access = Access();
    // The initial x proves that the call empties the marker for data without a password.
    std::string marker = "x";
    ASSERT_EQ(access->GetDataPassword(1, marker, 0), 1);
    EXPECT_EQ(marker, "");
    ASSERT_EQ(access->GetDataPassword(3, marker, 0), 1);
    EXPECT_FALSE(marker.empty());
    EXPECT_EQ(marker.find("demo"), std::string::npos);
    EXPECT_EQ(access->VerifyDataPassword(3, "demo-pass"), 1);
    // Only the case of the first letter differs, so the comparison has to be exact.
    EXPECT_EQ(access->VerifyDataPassword(3, "Demo-pass"), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kBadPassword);

    // No clear password anywhere in the server folder.
    for (const auto& f : std::filesystem::recursive_directory_iterator(dataserver::ServerPath("DEMO"))) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.find("demo-pass"), std::string::npos) << f.path();
    }

    struct Case {
        int32_t key;
        std::vector<std::string> answers;  // "" cancels
        int result;
        size_t prompts, boxes;
    };
    // Data without a password opens with no prompt. Each wrong answer shows one box, and the third
    // ends the dialog, so the correct fourth answer is never asked for. A cancelled prompt ends it
    // at once without a box.
    const Case cases[] = {
        {1, {}, platform::IDOK, 0, 0},
        {3, {"demo-pass"}, platform::IDOK, 1, 0},
        {3, {"nope", "demo-pass"}, platform::IDOK, 2, 1},
        {3, {"a", "b", "c", "demo-pass"}, platform::IDCANCEL, 3, 3},
        {3, {""}, platform::IDCANCEL, 1, 0},
    };
    for (const Case& c : cases) {
        size_t asked = 0;
        // Returning false stands for a cancelled prompt. Running out of answers also counts as
        // cancelling, which ends the dialog instead of reading past the vector. asked is raised on
        // both paths, so it equals the number of prompts.
        ZarnDTMSetPasswordPrompt([&](const std::string&, const std::string&, std::string& pw) {
            if (asked >= c.answers.size() || c.answers[asked].empty()) {
                ++asked;
                return false;
            }
            pw = c.answers[asked++];
            return true;
        });
        // The recorder takes the place of the real message box and keeps the shown texts. It is
        // declared before the scope object so that it is destroyed after it.
        platform::RecordingMessageBox boxes;
        platform::ScopedMessageBoxService scoped(&boxes);
        CZarnDTMPWDConfirmDialog dialog("DORVI", "Qv72", "DEMO", "QV72DB", c.key, "", -1, nullptr);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.key;
        EXPECT_EQ(asked, c.prompts);
        // This has to stop the test on a mismatch, because the first box is read right after it.
        ASSERT_EQ(boxes.shown.size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.shown[0].text, "パスワードが正しくありません。");
        }
    }
    // The last prompt refers to locals of the finished loop, so it must not stay installed.
    ZarnDTMSetPasswordPrompt(nullptr);
}

TEST_F(DataManagerTest, TheAccessLogKeepsOneEntryPerWrite) {
    auto access = Access();
    std::unique_ptr<CZarnDTMLogWriter> writer;
    ASSERT_EQ(access->GetLogWriter(writer, 1), 1);
    // The callback supplies the description column of an entry from the data being logged; here it
    // yields 000101, which is checked below.
    writer->SetDescriptionProc([](CZarnDTMData* data, std::string& text) {
        int isNull;
        return data->GetText("KomonsakiCode", text, isNull);
    });
    ASSERT_NE(writer->Write("エクスポート", "データの出力を完了", 0, nullptr), 0);

    // The writer was made for the previous user. The refusal shows that the right is checked at
    // each write and not only when the writer is created.
    ZarnDTMSetCurrentUser("guest");
    EXPECT_EQ(writer->Write("エクスポート", "拒否", 0, nullptr), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kLogNoRight);
    ZarnDTMSetCurrentUser("");

    // A second way into the same log, without a writer object. Its entry must follow the first one
    // directly, as the refused write may leave nothing behind.
    EXPECT_NE(ZarnCOSECreateDataLog()->Log(4, "Qv72", "DEMO", "QV72DB", 1, "データの保存処理を完了", 0), 0);

    auto log = dataserver::Admin("DEMO", false).ReadAccessLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].user, "tester");
    EXPECT_EQ(log[0].program, "Qv72");
    EXPECT_EQ(log[0].database, "QV72DB");
    EXPECT_EQ(log[0].dataKey, 1);
    EXPECT_EQ(log[0].description, "000101");
    EXPECT_EQ(log[0].operation, "エクスポート");
    EXPECT_EQ(log[0].detail, "データの出力を完了");
    // The time itself changes with every run, so only its length is checked.
    EXPECT_EQ(log[0].time.size(), 19u);
    EXPECT_EQ(log[1].detail, "データの保存処理を完了");

    EXPECT_EQ(access->GetLogWriter(writer, 99), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoData);

    // A catalog that cannot be written: the entry is refused, not lost silently.
    std::filesystem::permissions(dataserver::ServerPath("DEMO") / "catalog.sqlite", std::filesystem::perms::owner_read,
                                 std::filesystem::perm_options::replace);
    if (::geteuid() != 0) {  // root writes regardless of the mode
        // Getting a writer still works with the read-only catalog; it is the write that reports
        // the failure.
        ASSERT_EQ(access->GetLogWriter(writer, 1), 1);
        EXPECT_EQ(writer->Write("エクスポート", "x", 0, nullptr), 0);
        EXPECT_EQ(LastErrorCode(), zarnerr::kLogWrite);
    }
}

TEST_F(DataManagerTest, SavingAndDeletingData) {
    auto access = Access();
    std::unique_ptr<CZarnDTMData> fresh, saved;
    // A new data exists only in memory at first and has no key, so GetDataKey fails until SaveData
    // has stored it.
    ASSERT_EQ(access->NewData(fresh, 0), 1);
    int32_t key = -1;
    EXPECT_EQ(fresh->GetDataKey(key), 0);
    ASSERT_EQ(fresh->SetKeyColumn({"KomonsakiCode", "JigyonendoFrom", "JigyonendoTo"}), 1);
    EXPECT_EQ(fresh->SetKeyColumn({"Nope"}), 0);
    fresh->SetText("KomonsakiCode", "000301");
    // The quote in the name has to survive saving and reading, which the check further down
    // confirms.
    fresh->SetText("CmEN16_KomonsakiName", "新規'商事");
    fresh->SetDate("JigyonendoFrom", CZarnDBADateTime(2024, 4, 1));
    fresh->SetDate("JigyonendoTo", CZarnDBADateTime(2025, 3, 31));
    fresh->SetLong("HojinKojinKubun", 1);
    fresh->SetByte("AoiroUmu", 1);
    // A text column refuses a number, and the name set before stays in place.
    EXPECT_EQ(fresh->SetLong("CmEN16_KomonsakiName", 1), 0);
    // Saving gives fresh its key, 6 after the fixture's 1 to 5, and hands back a second object
    // that already holds the lock on the stored data.
    ASSERT_EQ(fresh->SaveData(nullptr, &saved), 1) << LastErrorCode();
    ASSERT_EQ(fresh->GetDataKey(key), 1);
    EXPECT_EQ(key, 6);
    EXPECT_EQ(saved->HasLock(), 1);

    std::unique_ptr<CZarnDTMData> again;
    ASSERT_EQ(access->GetData(6, again, 0), 1);
    std::string name;
    int isNull;
    again->GetText("CmEN16_KomonsakiName", name, isNull);
    EXPECT_EQ(name, "新規'商事");

    // Changing the business code needs the right to all data.
    ZarnDTMSetCurrentUser("clerk");
    std::unique_ptr<CZarnDTMData> own;
    ASSERT_EQ(access->GetData(1, own, 0), 1);
    own->SetKeyColumn({"KomonsakiCode"});
    own->SetText("KomonsakiCode", "999999");
    EXPECT_EQ(own->SaveData(nullptr, nullptr), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kKeyChange);
    // Putting the old code back is enough to make the save pass. What counts is whether the value
    // differs from the stored one, not whether it was set.
    own->SetText("KomonsakiCode", "000101");
    own->SetText("CmENEA_Yago", "屋号");
    EXPECT_EQ(own->SaveData(nullptr, nullptr), 1) << LastErrorCode();
    // The clerk's right to data 1 does not extend to creating data.
    std::unique_ptr<CZarnDTMData> created;
    access->NewData(created, 0);
    EXPECT_EQ(created->SaveData(nullptr, nullptr), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kSaveNoRight);
    ZarnDTMSetCurrentUser("");

    saved.reset();
    ASSERT_EQ(access->DeleteData(3, nullptr, 0, -1), 1) << LastErrorCode();
    EXPECT_EQ(access->GetData(3, again, 0), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoData);
    std::string marker;
    // For deleted data the password call fails, whereas for existing data without a password it
    // succeeds with an empty marker.
    EXPECT_EQ(access->GetDataPassword(3, marker, 0), 0);
    auto session = Session(true);
    // Deleting a data also removes its rows in the dependent tables. The count of 4 after it shows
    // that the rows of the other data remain.
    EXPECT_EQ(Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = 3")->GetRowCount(), 0);
    EXPECT_EQ(Query(*session, "SELECT * FROM QvKanyosaki")->GetRowCount(), 4);
}

// A new data saved in a session's transaction takes another data's password
// (its stored hash) and users' rights as the transaction commits, and none
// when it rolls back; a data committed before keeps its own, and only a user
// who may create data copies them.
TEST_F(DataManagerTest, ANewDataTakesAnotherDatasPasswordAndRightsWithItsCommit) {
    // Gives data 3 a right that can be recognised later: the clerk can open the new data only if
    // this was copied.
    dataserver::Admin("DEMO", false).GrantRight("clerk", "QV72DB", 3);
    auto access = Access();
    auto session = Session();
    // Saves through the shared session, so the new data belongs to the open transaction and
    // disappears with a rollback.
    auto saveNew = [&] {
        std::unique_ptr<CZarnDTMData> fresh;
        access->NewData(fresh, 0);
        fresh->SetText("KomonsakiCode", "000102");
        EXPECT_EQ(fresh->SaveData(session.get(), nullptr), 1) << LastErrorCode();
        int32_t key = 0;
        fresh->GetDataKey(key);
        return key;
    };
    // Without an open transaction there is no commit to tie the copy to, so the call is refused.
    EXPECT_EQ(access->CopyDataSecurity(3, 6, session.get(), 0), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kTransaction);

    ASSERT_EQ(session->StartTransaction(), 1);
    const int32_t key = saveNew();
    ASSERT_EQ(key, 6);
    EXPECT_EQ(access->CopyDataSecurity(3, 1, session.get(), 0), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoData);
    // The clerk may open data 3 but may not create data, and the copy demands the latter.
    ZarnDTMSetCurrentUser("clerk");
    EXPECT_EQ(access->CopyDataSecurity(3, key, session.get(), 0), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kSaveNoRight);
    ZarnDTMSetCurrentUser("");
    ASSERT_EQ(access->CopyDataSecurity(3, key, session.get(), 0), 1) << LastErrorCode();
    ASSERT_EQ(session->Rollback(), 1);
    // With no password kept, any text passes the check, so a result of 1 means that the rollback
    // left no hash behind.
    EXPECT_EQ(access->VerifyDataPassword(key, "anything"), 1);  // no password kept for key 6

    ASSERT_EQ(session->StartTransaction(), 1);
    // The rolled-back key is given out again, so this is key 6 once more and would show anything
    // left over from the first attempt.
    ASSERT_EQ(saveNew(), key);
    ASSERT_EQ(access->CopyDataSecurity(3, key, session.get(), 0), 1) << LastErrorCode();
    ASSERT_EQ(session->Commit(), 1) << LastErrorCode();
    std::string marker;
    ASSERT_EQ(access->GetDataPassword(key, marker, 0), 1);
    EXPECT_FALSE(marker.empty());
    EXPECT_EQ(access->VerifyDataPassword(key, "demo-pass"), 1);
    EXPECT_EQ(access->VerifyDataPassword(key, "demo-pass2"), 0);
    EXPECT_EQ(access->VerifyDataPassword(1, "anything"), 1);  // the committed data 1 untouched
    // The clerk gets in through the right copied from data 3; the guest had none there and stays
    // out.
    ZarnDTMSetCurrentUser("clerk");
    EXPECT_EQ(access->CheckDataOpen(key, 0), 1);
    ZarnDTMSetCurrentUser("guest");
    EXPECT_EQ(access->CheckDataOpen(key, 0), 0);
    ZarnDTMSetCurrentUser("");
}

// The order of calls matters: Initialize before Connect, and Connect before asking for a database.
// Each step taken too early or with an unknown name has its own error code.
TEST_F(DataManagerTest, ServerCallsAnswerWithTheirCodes) {
    auto server = ZarnDTMCreateServer();
    EXPECT_EQ(server->Connect("DEMO", 1), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNotInitialized);
    EXPECT_EQ(server->Initialize("", "Qv72"), 0);
    ASSERT_EQ(server->Initialize("DORVI", "Qv72"), 1);
    EXPECT_EQ(server->Connect("NOSUCH", 1), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoServer);
    ASSERT_EQ(server->Connect("DEMO", 1), 1);
    std::unique_ptr<CZarnDTMDTAccess> access;
    EXPECT_EQ(server->GetDTAccessByName("NOSUCH", access, 0), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoDatabase);
    EXPECT_EQ(access, nullptr);
    int applicable = 0;
    EXPECT_EQ(server->GetAuthApplicability(applicable), 1);
    EXPECT_EQ(applicable, 1);

    auto auth = ZarnDTMCreateAuthCheck();
    // A failed Initialize leaves the object unusable, so the question after it also returns 0. The
    // same object works once it is initialized with a known database.
    EXPECT_EQ(auth->Initialize("DORVI", "Qv72", "DEMO", "NOSUCH"), 0);
    int flag = 1;
    EXPECT_EQ(auth->IsSecureDatabase(flag, 0), 0);
    dataserver::Admin admin("DEMO", false);
    admin.SetSecureDatabase("QV72DB", true, 2, "");
    admin.SetDataAuthentication("QV72DB", true);
    ASSERT_EQ(auth->Initialize("DORVI", "Qv72", "DEMO", "QV72DB"), 1);
    EXPECT_EQ(auth->IsSecureDatabase(flag, 0), 1);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(auth->IsInForce(flag, 0), 1);
    EXPECT_EQ(flag, 1);
    auto secure = ZarnDTMCreateSecureDatabase();
    ASSERT_NE(secure->Initialize("DORVI", "Qv72", "DEMO", "QV72DB"), 0);
    CZarnDTMSecureDatabaseProperty property;
    ASSERT_NE(secure->GetProperty(property, 0), 0);
    EXPECT_EQ(property.TypeNo, 2);

    std::vector<CZarnDTMDataStatusInfo> statuses;
    ASSERT_EQ(ZarnDTMGetDataStatusInfo("DEMO", statuses), 1);
    // The first entry has an empty name and counts as one of the four, so index 3 is the last.
    ASSERT_EQ(statuses.size(), 4u);
    EXPECT_EQ(statuses[0].Name, "");
    EXPECT_EQ(statuses[3].Name, "作成完了（印刷済）");

    int notice = -1;
    admin.AddDataNotice("QV72DB", "000101");
    EXPECT_EQ(ZarnCOSECreateDataNotice()->QueryData("Qv72", "DEMO", "QV72DB", "000101", notice), 1);
    EXPECT_EQ(notice, 1);
    // A business without a notice is not an error: the call returns 1 and sets notice to 0.
    EXPECT_EQ(ZarnCOSECreateDataNotice()->QueryData("Qv72", "DEMO", "QV72DB", "000102", notice), 1);
    EXPECT_EQ(notice, 0);
}

}  // namespace
