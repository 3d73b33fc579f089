// The database session over the fixture server: columns, transactions, master, checks, log.
#include "foundation/QVDB.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "foundation/KanyosakiData.h"
#include "foundation/QVFunc.h"
#include "foundation/QVFuncList.h"
#include "foundation/QVRegist.h"
#include "platform/db/DataServer.h"
#include "platform/db/DataServerInternal.h"
#include "platform/db/DbDriver.h"
#include "platform/db/ZarnDTMDLG.h"
#include "platform/settings/HultMaskMode.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestEnv.h"

namespace {

const char* const kServer = "DEMO";
const char* const kDatabase = "QV72DB";
const char* const kConnect = "qv72demo";
// The owner and password are stored twice, in the server's database and in the settings. The two
// must agree, since CreateDataSource is refused when the settings hold another password.
const char* const kOwner = "qvowner";
const char* const kOwnerPassword = "owner-pass-1";
constexpr int32_t kKey = 101;       // the corporation
constexpr int32_t kKojinKey = 102;  // the individual, with a data password

// The demo server with two more data, a table of every column kind and a
// database owner whose password is in the settings' protected place.
class QVDBTest : public ::testing::Test {
protected:
    QVDBTest()
        : root_("qvdb"),
          dataRoot_("QV_DATA_ROOT", (root_.path() / "data").string()),
          settingsRoot_(platform::kSettingsRootEnv, (root_.path() / "settings").string()),
          user_("QV_USER", "tester"),
          boxes_(&recorder_) {}

    // The constructor has already pointed the data and settings roots at the temporary folder, so
    // the server copied here and the settings written below belong to one test alone, and a test
    // may change them freely.
    void SetUp() override {
        ASSERT_EQ(qvtest::CopyFixtureServer(kServer), kServer);
        dataserver::Admin admin(kServer, false);
        admin.SetDatabaseOwner(kDatabase, kOwner, kOwnerPassword);
        // Open access lets the user "tester", who is not registered here, reach the data. The test
        // of missing rights sets it back to 0 and registers the user with a single grant.
        admin.SetSetting(dataserver::kOpenAccess, 1);
        // The apostrophe and percent signs show up a text that is pasted into SQL or used as a
        // format string. The empty date and the empty flag are the values that a read must give
        // back as zeros.
        admin.AddData(kDatabase, kKey,
                      {{"KomonsakiCode", "A'01"},
                       {"CmEN16_KomonsakiName", "株式会社100%テスト"},
                       {"HojinKojinKubun", "1"},
                       {"JigyonendoFrom", "2024/04/01"},
                       {"JigyonendoTo", "2025/03/31"},
                       {"JigyoukaisiYMD", ""},
                       {"CmENEA_Address1", "東京都千代田区%s%d"},
                       {"AoiroUmu", "1"},
                       {"TansyukuUmu", ""}});
        admin.AddData(kDatabase, kKojinKey,
                      {{"KomonsakiCode", "K02"},
                       {"CmEN16_KomonsakiName", "山田太郎"},
                       {"HojinKojinKubun", "2"},
                       {"JigyonendoFrom", "2024/01/01"},
                       {"JigyonendoTo", "2024/12/31"},
                       {"JigyoukaisiYMD", "2019/05/01"}});
        // Only this data has a password, so the tests can compare an open that prompts with one
        // that doesn't.
        admin.SetDataPassword(kDatabase, kKojinKey, "data-pass");
        auto conn = admin.OpenDatabase(kDatabase);
        // Row 101 holds a good value of each kind, row 102 only NULL, and row 103 values that
        // don't fit. SQLite keeps a text such as 'x' in an INTEGER column, which is how a bad
        // value can be stored at all.
        conn->ExecScript(
            "CREATE TABLE QvTestCols (Y7DataKey INTEGER, B INTEGER, S INTEGER, L INTEGER, D REAL, T TEXT,"
            " W TEXT COLLATE QVDATE);"
            "INSERT INTO QvTestCols VALUES (101, 7, -3, 2000000000, 1.25, '100%割引 %d', '2024/02/29');"
            "INSERT INTO QvTestCols VALUES (102, NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO QvTestCols VALUES (103, 'x', 70000, 'y', 'z', 5, 'INVALID');");
        CQVRegist regist("DORVI", "Qv72", 1);
        regist.SetValue("Data", std::string(kOwner), "OwnerName");
        regist.SetPassword(kOwnerPassword);
    }

    // A session set up as the data set's is, for a data key.
    std::unique_ptr<CQVDB> MakeSession(int32_t key = kKey) {
        // Only names and the key are set and no connection is opened. Calls such as ReadData,
        // LockCheck and WriteData are used straight on this session, while column and transaction
        // calls need Open first.
        auto db = std::make_unique<CQVDB>("DORVI", "Qv72");
        db->SetDataKey(key);
        db->SetDBInfo(kServer, kDatabase, kConnect);
        return db;
    }

    // The order matters, as CreateSession raises without a data source. The tests also call this
    // again after a failed step has closed the connection.
    static void Open(CQVDB& db) {
        db.CreateDataSource();
        db.CreateSession();
    }

    // The statement is destroyed on return while the result set goes on being used, so the result
    // set must not depend on the statement object. EXPECT is used because an ASSERT can't leave a
    // function that returns a value.
    std::unique_ptr<CZarnDBAResultSet> Query(CQVDB& db, const std::string& sql,
                                             const std::vector<CZarnDBAParam>& params = {}) {
        std::unique_ptr<CZarnDBAStatement> st;
        EXPECT_EQ(db.GetSession()->CreateStatement(st), 1);
        std::unique_ptr<CZarnDBAResultSet> rs;
        EXPECT_EQ(st->Execute(rs, sql, params), 1);
        return rs;
    }

    // A key without a row gives an empty result set rather than an error.
    std::unique_ptr<CZarnDBAResultSet> Row(CQVDB& db, int32_t key) {
        return Query(db, "SELECT * FROM QvTestCols WHERE Y7DataKey=?", {key});
    }

    // The condition is pasted into the SQL text, so it must come from the test itself. Counting in
    // SQL also tells NULL from an empty text, which the column getters read alike.
    int64_t Count(CQVDB& db, const std::string& where) {
        auto rs = Query(db, "SELECT COUNT(*) AS N FROM QvTestCols WHERE " + where);
        return db.GetColumnLong(rs.get(), "N");
    }

    // The order of these members matters. Both environment paths are built from root_, and boxes_
    // holds the address of recorder_, so each must be declared after what it uses and is destroyed
    // before it.
    qvtest::TempDir root_;
    qvtest::ScopedEnv dataRoot_, settingsRoot_, user_;
    platform::RecordingMessageBox recorder_;
    platform::ScopedMessageBoxService boxes_;
};

// Runs `body` and returns the exception it raises (the test fails without one).
template <typename F>
CQVException Raised(F body) {
    // Only CQVException is caught, so another type leaves the helper and fails the test by itself.
    // After the ADD_FAILURE an empty exception is returned, which lets the caller's comparisons
    // still run.
    try {
        body();
    } catch (CQVException& e) {
        return e;
    }
    ADD_FAILURE() << "no CQVException";
    return CQVException();
}

// Item 0 is the method that raised the exception first, and methods it passes through on the way
// out add theirs behind it. The ASSERT ends only this helper and not the calling test, but it
// keeps the reads of item 0 from an empty trail.
void ExpectTrailHead(const CQVException& e, const std::string& method) {
    ASSERT_GE(e.GetTrailCount(), 1);
    EXPECT_EQ(e.GetTrailItem(0).strClassName, "CQVDB");
    EXPECT_EQ(e.GetTrailItem(0).strMethod, method);
}

}  // namespace

// Covers the typed getters on a good row first, then the raw GetColumn, whose returned pointer
// refers to a buffer that later reads use again.
TEST_F(QVDBTest, GetColumnReadsEveryTypeOfAPresentRow) {
    auto db = MakeSession();
    Open(*db);
    auto rs = Row(*db, 101);
    EXPECT_EQ(db->GetColumnByte(rs.get(), "B"), 7);
    EXPECT_EQ(db->GetColumnShort(rs.get(), "S"), -3);
    EXPECT_EQ(db->GetColumnLong(rs.get(), "L"), 2000000000);
    EXPECT_EQ(db->GetColumnDouble(rs.get(), "D"), 1.25);
    EXPECT_EQ(db->GetColumnString(rs.get(), "t"), "100%割引 %d");  // names are case-blind
    EXPECT_EQ(db->GetColumnStringMax(rs.get(), "T"), "100%割引 %d");
    WAREKIDATA w = db->GetColumnDate(rs.get(), "W");
    EXPECT_EQ(w.YMD, 20240229);
    // Era 5 has 2019 as its year 1, so 2024 is year 2024 - 2018 = 6.
    EXPECT_EQ(w.Era, 5);
    EXPECT_EQ(w.EraYear, 6);
    EXPECT_EQ(w.Month, 2);
    EXPECT_EQ(w.Day, 29);

    // The buffers: 4 and 6 share one; other types keep theirs.
    const void* d = db->GetColumn(rs.get(), "D", DVT_DOUBLE);
    // Both pointers are taken before either is read, which shows that the read of a long leaves
    // the double's buffer alone.
    const void* l = db->GetColumn(rs.get(), "L", DVT_LONG);
    EXPECT_EQ(*static_cast<const double*>(d), 1.25);
    EXPECT_EQ(*static_cast<const int32_t*>(l), 2000000000);
    const void* t4 = db->GetColumn(rs.get(), "T", DVT_STRING);
    // The same address comes back for a second read of the same type, so what l points to is now
    // the key 101 and no longer 2000000000.
    EXPECT_EQ(db->GetColumn(rs.get(), "Y7DataKey", DVT_LONG), l);
    const void* t6 = db->GetColumn(rs.get(), "W", DVT_STRING_MAX);
    EXPECT_EQ(t4, t6);
    // The older pointer t4 was obtained for column T but now shows the text of W. A caller must
    // copy a text before it reads the next one, of either string type.
    EXPECT_EQ(*static_cast<const std::string*>(t4), "2024/02/29");

    // By position, as a reader that resolves its columns before its loop.
    const int position = rs->FindColumn("w");
    // The position is used as an index below, so the test stops here if the column wasn't found.
    ASSERT_GE(position, 0);
    EXPECT_EQ(static_cast<const WAREKIDATA*>(db->GetColumn(rs.get(), position, DVT_DATE))->YMD, 20240229);
    // B holds the number 7, which is no date. The message names the column although the read went
    // by position, so the name is looked up again for the error.
    CQVException e = Raised([&] { db->GetColumn(rs.get(), rs->FindColumn("B"), DVT_DATE); });
    EXPECT_EQ(e.GetMessage(), "LPZARNDBA_RESULTSET [GetValue(ColumnName = B)] ERROR");
    ExpectTrailHead(e, "GetColumn()");
}

// NULL is an ordinary value for the getters: nothing is raised and no box is shown. A caller
// therefore can't tell a NULL from a stored zero or an empty text.
TEST_F(QVDBTest, GetColumnReadsNullAsZeroEmptyAndNoDate) {
    auto db = MakeSession();
    Open(*db);
    auto rs = Row(*db, 102);
    EXPECT_EQ(db->GetColumnByte(rs.get(), "B"), 0);
    EXPECT_EQ(db->GetColumnShort(rs.get(), "S"), 0);
    EXPECT_EQ(db->GetColumnLong(rs.get(), "L"), 0);
    EXPECT_EQ(db->GetColumnDouble(rs.get(), "D"), 0.0);
    EXPECT_EQ(db->GetColumnString(rs.get(), "T"), "");
    EXPECT_EQ(db->GetColumnStringMax(rs.get(), "T"), "");
    WAREKIDATA w = db->GetColumnDate(rs.get(), "W");
    EXPECT_EQ(w.YMD, 0);
    EXPECT_EQ(w.Era, 0);
    EXPECT_EQ(w.EraYear, 0);
    EXPECT_EQ(w.Month, 0);
    EXPECT_EQ(w.Day, 0);
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(QVDBTest, GetColumnRaisesOnBadValuesWrongTypesAndMissingColumns) {
    auto db = MakeSession();
    Open(*db);
    auto rs = Row(*db, 103);
    // An invalid stored date is the date number -1, as the framework marks it.
    EXPECT_EQ(db->GetColumnDate(rs.get(), "W").YMD, -1);

    // The type is a plain int so that the table can hold 7 and -1, which are no data value types
    // and get a message of their own instead of the column's.
    struct Case {
        const char* column;
        int type;
        const char* message;
    };
    const Case cases[] = {
        {"B", DVT_BYTE, "LPZARNDBA_RESULTSET [GetValue(ColumnName = B)] ERROR"},
        {"S", DVT_SHORT, "LPZARNDBA_RESULTSET [GetValue(ColumnName = S)] ERROR"},  // 70000 is no 16-bit value
        {"L", DVT_LONG, "LPZARNDBA_RESULTSET [GetValue(ColumnName = L)] ERROR"},
        {"D", DVT_DOUBLE, "LPZARNDBA_RESULTSET [GetValue(ColumnName = D)] ERROR"},
        {"NoSuch", DVT_STRING, "LPZARNDBA_RESULTSET [GetValue(ColumnName = NoSuch)] ERROR"},
        {"NoSuch", DVT_DATE, "LPZARNDBA_RESULTSET [GetValue(ColumnName = NoSuch)] ERROR"},
        {"T", 7, "DATAVALUETYPE ERROR"},
        {"T", -1, "DATAVALUETYPE ERROR"},
    };
    // One result set serves all the cases, so a refused read must leave it on its row and usable
    // for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column + std::string(" ") + std::to_string(c.type));
        CQVException e = Raised([&] { db->GetColumn(rs.get(), c.column, c.type); });
        EXPECT_EQ(e.GetMessage(), c.message);
        ExpectTrailHead(e, "GetColumn()");
    }
    // The handler of the user action shows it, not the read.
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(QVDBTest, BoundedTextIsCutBeforeADoubleByteCharacterThatWouldCross255) {
    auto db = MakeSession();
    Open(*db);
    // The bounded read has room for 255 bytes. The 254 letters fit, but the first double-byte
    // character would end at byte 256, so it is dropped whole and 254 bytes remain.
    std::string longText = std::string(254, 'a') + "漢字";  // 258 Shift_JIS bytes
    auto conn = dataserver::Admin(kServer, false).OpenDatabase(kDatabase);
    // The row goes in through a separate connection of the server, and the session that is already
    // open sees it with its next query.
    conn->Exec("INSERT INTO QvTestCols (Y7DataKey, T) VALUES (104, ?)", {longText});
    auto rs = Row(*db, 104);
    // The unbounded getter returns all of the same stored text, so the cut is made by the reading
    // and not by the storing.
    EXPECT_EQ(db->GetColumnString(rs.get(), "T"), longText);
    EXPECT_EQ(db->GetColumnStringMax(rs.get(), "T"), std::string(254, 'a'));
}

// Three rows are written and read back. They differ in text and date: ordinary values, an empty
// text with a contradictory date, and a date that is all zeros.
TEST_F(QVDBTest, SettersWriteValuesNullForEmptyTextAndNothingForDateZero) {
    auto db = MakeSession();
    Open(*db);
    WAREKIDATA feb29{20240229, 5, 6, 2, 29};
    WAREKIDATA march{20240229, 5, 6, 3, 29};  // month field wins over the date number
    struct Written {
        int32_t key;
        const char* text;
        WAREKIDATA date;
    };
    for (const Written& r : {Written{201, "a%sb", feb29}, Written{202, "", march}, Written{203, "x", WAREKIDATA{}}}) {
        // No row has this key yet, so the result set is empty and serves only to describe the
        // columns. AddNew starts a row, the setters fill it and Update writes it.
        auto rs = Query(*db, "SELECT * FROM QvTestCols WHERE Y7DataKey=?", {r.key});
        ASSERT_EQ(rs->AddNew(), 1);
        db->SetColumnLong(rs.get(), "Y7DataKey", r.key);
        db->SetColumnInt(rs.get(), "B", 255);
        // Written as a subtraction because 2147483648 is too large for an int, so the plain
        // negative literal would have a wider type.
        db->SetColumnLong(rs.get(), "L", -2147483647 - 1);
        db->SetColumnDouble(rs.get(), "D", -0.5);
        db->SetColumnString(rs.get(), "T", r.text);
        db->SetColumnDate(rs.get(), "W", r.date);
        ASSERT_EQ(rs->Update(), 1);
    }
    auto rs = Row(*db, 201);
    EXPECT_EQ(db->GetColumnByte(rs.get(), "B"), 255);
    EXPECT_EQ(db->GetColumnLong(rs.get(), "L"), -2147483647 - 1);
    EXPECT_EQ(db->GetColumnDouble(rs.get(), "D"), -0.5);
    EXPECT_EQ(db->GetColumnString(rs.get(), "T"), "a%sb");
    EXPECT_EQ(db->GetColumnDate(rs.get(), "W").YMD, 20240229);
    // The date is put together from the fields: era 5, year 6 gives 2024, and month 3, day 29 give
    // 20240329, although the date number passed in was 20240229.
    EXPECT_EQ(db->GetColumnDate(Row(*db, 202).get(), "W").YMD, 20240329);
    // Checked in SQL because GetColumnString returns an empty text for NULL too and would not show
    // the difference.
    EXPECT_EQ(Count(*db, "Y7DataKey = 202 AND T IS NULL"), 1);
    // For a zero date the setter leaves the column alone, so the new row keeps the NULL it started
    // with.
    EXPECT_EQ(Count(*db, "Y7DataKey = 203 AND W IS NULL"), 1);
}

TEST_F(QVDBTest, SettersRefuseValuesTheColumnCannotHold) {
    auto db = MakeSession();
    Open(*db);
    // Key 0 matches no row, so this is an empty result set to add rows to.
    auto rs = Query(*db, "SELECT * FROM QvTestCols WHERE Y7DataKey=0");
    ASSERT_EQ(rs->AddNew(), 1);
    // February 2024 has 29 days, so day 30 is refused even though the date number beside it is a
    // valid 20240229. The check goes by the separate fields.
    CQVException e = Raised([&] { db->SetColumnDate(rs.get(), "W", WAREKIDATA{20240229, 5, 6, 2, 30}); });
    EXPECT_EQ(e.GetMessage(), "LPZARNDBA_RESULTSET [SetValue(ColumnName = W)] ERROR INVALID DATE");
    ExpectTrailHead(e, "SetColumnDate()");
    // The date number of a stored invalid date writes the same marker back.
    auto invalid = Row(*db, 103);
    WAREKIDATA read = db->GetColumnDate(invalid.get(), "W");
    ASSERT_EQ(read.YMD, -1);
    // The refused date did not spoil the row begun by AddNew: the setters go on with it and Update
    // stores it.
    db->SetColumnLong(rs.get(), "Y7DataKey", 104);
    db->SetColumnDate(rs.get(), "W", read);
    ASSERT_EQ(rs->Update(), 1);
    // Read as text to see what is really stored. The date number -1 has gone back as the same
    // marker word that it was read from.
    EXPECT_EQ(db->GetColumnString(Row(*db, 104).get(), "W"), "INVALID");
    ASSERT_EQ(rs->AddNew(), 1);
    // The byte column's range ends at 255, which the previous test stores, so 256 is the first
    // value refused.
    e = Raised([&] { db->SetColumnInt(rs.get(), "B", 256); });
    EXPECT_EQ(e.GetMessage(), "LPZARNDBA_RESULTSET [SetValue(ColumnName = B)] ERROR");
    e = Raised([&] { db->SetColumnString(rs.get(), "NoSuch", "x"); });
    EXPECT_EQ(e.GetMessage(), "LPZARNDBA_RESULTSET [SetValue(ColumnName = NoSuch)] ERROR");
    ExpectTrailHead(e, "SetColumnString()");
}

TEST_F(QVDBTest, TransactionsCommitAndRollBack) {
    auto db = MakeSession();
    Open(*db);
    // The result set lives only inside the lambda and is gone before the Rollback or Commit that
    // follows. An ASSERT in here leaves the lambda but not the test.
    auto insert = [&](int32_t key) {
        auto rs = Query(*db, "SELECT * FROM QvTestCols WHERE Y7DataKey=0");
        ASSERT_EQ(rs->AddNew(), 1);
        db->SetColumnLong(rs.get(), "Y7DataKey", key);
        ASSERT_EQ(rs->Update(), 1);
    };
    db->StartTransaction();
    insert(301);
    db->Rollback();
    // The rollback ended only the transaction. The session stays open, and a new transaction can
    // start on it at once.
    db->StartTransaction();
    insert(302);
    db->Commit();
    db->ReleaseSession();
    db->ReleaseDataSource();

    // The check uses a second session after the first was released, so it sees what the database
    // kept and not what one connection had pending.
    auto other = MakeSession();
    Open(*other);
    EXPECT_EQ(Count(*other, "Y7DataKey = 301"), 0);
    EXPECT_EQ(Count(*other, "Y7DataKey = 302"), 1);
}

// When a transaction step fails, both the session and the data source are closed, so a caller
// can't carry on with a connection in an unknown state. It has to open both again, as this test
// does after each failure.
TEST_F(QVDBTest, AFailedTransactionStepClosesTheConnection) {
    auto db = MakeSession();
    Open(*db);
    CQVException e = Raised([&] { db->Commit(); });  // nothing to commit
    EXPECT_EQ(e.GetMessage(), "Commit ERROR (no transaction is open)");  // the engine's reason follows
    ExpectTrailHead(e, "Commit()");
    e = Raised([&] { db->GetSession(); });
    EXPECT_EQ(e.GetMessage(), "LPZARNDBA_SESSION NULL POINTER ERROR");
    // The complaint is about the data source and not the session, which proves that the failed
    // Commit closed that as well.
    e = Raised([&] { db->CreateSession(); });
    EXPECT_EQ(e.GetMessage(), "LPZARNDBA_DATASOURCE NULL POINTER ERROR");

    Open(*db);
    e = Raised([&] { db->Rollback(); });
    EXPECT_EQ(e.GetMessage(), "Rollback ERROR (no transaction is open)");
    EXPECT_EQ(Raised([&] { db->ReleaseSession(); }).GetMessage(), "LPZARNDBA_DATASOURCE NULL POINTER ERROR");

    Open(*db);
    db->StartTransaction();
    // The failed second start closes the connection with the first transaction still uncommitted,
    // so whatever that one had done is not kept.
    e = Raised([&] { db->StartTransaction(); });  // one is open already
    EXPECT_EQ(e.GetMessage(), "StartTransaction ERROR (a transaction is already open)");
    ExpectTrailHead(e, "StartTransaction()");
    EXPECT_EQ(Raised([&] { db->GetSession(); }).GetMessage(), "LPZARNDBA_SESSION NULL POINTER ERROR");
}

// Walks through the three states of a session: closed, data source only, and open. It fixes which
// calls raise in each of them and which do nothing.
TEST_F(QVDBTest, ConnectionStateRules) {
    auto db = MakeSession();
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* message;
        const char* method;
    };
    const Case closed[] = {
        {"release session", [&] { db->ReleaseSession(); }, "LPZARNDBA_DATASOURCE NULL POINTER ERROR",
         "ReleaseSession()"},
        {"create session", [&] { db->CreateSession(); }, "LPZARNDBA_DATASOURCE NULL POINTER ERROR", "CreateSession()"},
        {"get session", [&] { db->GetSession(); }, "LPZARNDBA_SESSION NULL POINTER ERROR", "GetSession()"},
        {"start", [&] { db->StartTransaction(); }, "LPZARNDBA_SESSION NULL POINTER ERROR", "StartTransaction()"},
        {"commit", [&] { db->Commit(); }, "LPZARNDBA_SESSION NULL POINTER ERROR", "Commit()"},
    };
    // The cases share one closed session, which works because each refused call leaves it closed.
    for (const Case& c : closed) {
        SCOPED_TRACE(c.what);
        CQVException e = Raised(c.call);
        EXPECT_EQ(e.GetMessage(), c.message);
        ExpectTrailHead(e, c.method);
    }
    // Unlike Commit in the table above, a Rollback without a session is no error.
    db->Rollback();           // no session: nothing happens
    db->ReleaseDataSource();  // none: nothing happens

    // GetSession with only the data source open closes that too.
    db->CreateDataSource();
    // A call that looks like a plain getter changes the state here: finding no session, it also
    // closes the data source, so the CreateSession on the next line has nothing to build on.
    EXPECT_EQ(Raised([&] { db->GetSession(); }).GetMessage(), "LPZARNDBA_SESSION NULL POINTER ERROR");
    EXPECT_EQ(Raised([&] { db->CreateSession(); }).GetMessage(), "LPZARNDBA_DATASOURCE NULL POINTER ERROR");

    // Open, session, back to the data source, closed.
    Open(*db);
    EXPECT_NE(db->GetSession(), nullptr);
    // Releasing the session goes back to the state with only the data source. The failing
    // GetSession then closes that too, which is why a full Open follows.
    db->ReleaseSession();
    EXPECT_EQ(Raised([&] { db->GetSession(); }).GetMessage(), "LPZARNDBA_SESSION NULL POINTER ERROR");
    Open(*db);
    db->ReleaseSession();
    db->ReleaseDataSource();
    EXPECT_EQ(Raised([&] { db->ReleaseSession(); }).GetMessage(), "LPZARNDBA_DATASOURCE NULL POINTER ERROR");
}

TEST_F(QVDBTest, OpenFailuresLeaveTheSessionClosed) {
    {
        // Only the settings' copy of the password is changed. The server keeps the real one, so
        // the open fails on the comparison of the two.
        CQVRegist("DORVI", "Qv72", 1).SetPassword("wrong");
        auto db = MakeSession();
        CQVException e = Raised([&] { db->CreateDataSource(); });
        EXPECT_EQ(e.GetMessage(), "LPZARNDBA_DATASOURCE OPEN ERROR (wrong owner or owner password)");
        ExpectTrailHead(e, "CreateDataSource()");
        EXPECT_EQ(Raised([&] { db->CreateSession(); }).GetMessage(), "LPZARNDBA_DATASOURCE NULL POINTER ERROR");
        // The right password is put back so that the next block can fail for its database name
        // alone.
        CQVRegist("DORVI", "Qv72", 1).SetPassword(kOwnerPassword);
    }
    {
        auto db = std::make_unique<CQVDB>("DORVI", "Qv72");
        db->SetDBInfo(kServer, "NoSuchDB", kConnect);
        CQVException e = Raised([&] { db->CreateDataSource(); });
        EXPECT_EQ(e.GetMessage(), "LPZARNDTM_SERVER [GetDTAccessByName()] ERROR (no database NoSuchDB)");
        // The failure starts in GetEncryptionKey, which CreateDataSource calls, so the trail runs
        // from the inside outwards: item 0 raised the exception and item 1 passed it on.
        ASSERT_EQ(e.GetTrailCount(), 2);
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "GetEncryptionKey()");
        EXPECT_EQ(e.GetTrailItem(1).strMethod, "CreateDataSource()");
        EXPECT_EQ(Raised([&] { db->CreateSession(); }).GetMessage(), "LPZARNDBA_DATASOURCE NULL POINTER ERROR");
    }
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(QVDBTest, SetConnectInfo) {
    CQVDB db("DORVI", "Qv72");
    db.SetDBInfo("S0", "D0", "C0");
    // An empty server name is refused before anything is changed, so the three names set above are
    // still there.
    EXPECT_EQ(db.SetConnectInfo("", kDatabase), 0);
    std::string s, d, c;
    db.GetDBInfo(s, d, c);
    EXPECT_EQ(s + d + c, "S0D0C0");

    // An unknown database is treated differently from an empty name: the two given names are kept,
    // but the connection name is cleared. HasConnectInfo then says 0, so no stale connection name
    // is left beside the new database.
    EXPECT_EQ(db.SetConnectInfo(kServer, "NoSuchDB"), 0);
    db.GetDBInfo(s, d, c);
    EXPECT_EQ(s, kServer);
    EXPECT_EQ(d, "NoSuchDB");
    EXPECT_EQ(c, "");
    EXPECT_EQ(db.HasConnectInfo(), 0);

    ASSERT_EQ(db.SetConnectInfo(kServer, kDatabase), 1);
    db.GetDBInfo(s, d, c);
    // The connection name was not passed in. It was looked up on the server from the database
    // name.
    EXPECT_EQ(c, kConnect);
    EXPECT_EQ(db.HasConnectInfo(), 1);
    // The owner and its password came with it: the data source opens.
    db.CreateDataSource();
    db.CreateSession();

    CQVRegist regist("DORVI", "Qv72", 1);
    regist.SetValue("Data", std::string(kServer), "DefSelectServer");
    regist.SetValue("Data", std::string(kDatabase), "DefSelectDatabase");
    CQVDB fromSettings("DORVI", "Qv72");
    // Without arguments the server and database come from the default selection in the settings,
    // which the two lines above have just stored.
    EXPECT_EQ(fromSettings.SetConnectInfo(), 1);
    EXPECT_EQ(fromSettings.HasConnectInfo(), 1);
}

TEST_F(QVDBTest, ReadDataAndCopyIntoTheProfile) {
    // Set to masked beforehand, so that the 0 found after ReadData shows that the read itself set
    // the mode.
    HultBWSetPrintMaskMode(1);
    auto db = MakeSession();
    // No Open is needed, as ReadData reaches the data through the data manager and not through
    // this session's own connection.
    db->ReadData();
    const KOMONSAKIDATA& m = db->GetDataInfo();
    EXPECT_EQ(m.KomonsakiCode, "A'01");
    EXPECT_EQ(m.CmEN16_KomonsakiName, "株式会社100%テスト");
    EXPECT_EQ(m.CmENEA_Address1, "東京都千代田区%s%d");
    EXPECT_EQ(m.HojinKojinKubun, 1);
    EXPECT_EQ(m.JigyonendoFrom.YMD, 20240401);
    EXPECT_EQ(m.JigyonendoFrom.Era, 5);
    EXPECT_EQ(m.JigyonendoFrom.EraYear, 6);
    EXPECT_EQ(m.JigyonendoTo.YMD, 20250331);
    EXPECT_EQ(m.JigyoukaisiYMD.YMD, 0);  // null: five zeros
    EXPECT_EQ(m.JigyoukaisiYMD.Era, 0);
    EXPECT_EQ(m.AoiroUmu, 1);
    EXPECT_EQ(m.TansyukuUmu, 0);  // null flag
    // The argument -1 asks for the property that ReadData kept, while a data key asks for that
    // data's own.
    EXPECT_EQ(db->GetDataProperty(-1).nPlatformFlag, 0);
    EXPECT_EQ(HultBWGetPrintMaskMode(), 0);  // the demo user may see individual numbers

    KANYOSAKIDATA profile;
    profile.KomonsakiCode = "old";
    // Given a value that the master doesn't have, to show that CopyDataInfo writes its own fields
    // over the profile and doesn't reset the rest. The code "old", by contrast, must be replaced.
    profile.SeturituYMD = WAREKIDATA{20000401, 4, 12, 4, 1};
    db->CopyDataInfo(&profile);
    EXPECT_EQ(profile.KomonsakiCode, "A'01");
    EXPECT_EQ(profile.CmEN16_KomonsakiName, m.CmEN16_KomonsakiName);
    EXPECT_EQ(profile.CmENEA_Address1, m.CmENEA_Address1);
    EXPECT_EQ(profile.JigyonendoTo.YMD, 20250331);
    EXPECT_EQ(profile.JigyonendoTo.Month, 3);
    EXPECT_EQ(profile.HojinKojinKubun, 1);
    EXPECT_EQ(profile.AoiroUmu, 1);
    EXPECT_EQ(profile.SeturituYMD.YMD, 20000401);  // not a master field: untouched

    auto kojin = MakeSession(kKojinKey);
    kojin->ReadData();
    EXPECT_EQ(kojin->GetDataInfo().HojinKojinKubun, 2);
    EXPECT_EQ(kojin->GetDataInfo().JigyoukaisiYMD.YMD, 20190501);
    EXPECT_EQ(kojin->GetDataInfo().JigyoukaisiYMD.Era, 5);
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(QVDBTest, ReadDataFailureStopsTheReadAndKeepsTheMaster) {
    auto db = MakeSession();
    db->ReadData();
    // The first read has filled the master and only now is the database name spoilt, so the second
    // read fails before it has any new values.
    db->SetDBInfo(kServer, "NoSuchDB", kConnect);
    CQVException e = Raised([&] { db->ReadData(); });
    EXPECT_EQ(e.GetMessage(), "LPZARNDTM_SERVER [GetDTAccessByName()] ERROR (no database NoSuchDB)");
    ExpectTrailHead(e, "ReadData()");
    // After a failed read the master still describes the earlier data. A caller must go by the
    // exception and not by whether the fields are filled.
    EXPECT_EQ(db->GetDataInfo().KomonsakiCode, "A'01");
    EXPECT_TRUE(recorder_.shown.empty());

    // A key without data raises too, but at a later step: the database is found and only the data
    // is not.
    auto missing = MakeSession(999);
    e = Raised([&] { missing->ReadData(); });
    EXPECT_EQ(e.GetMessage(), "LPZARNDTM_DTACCESS [GetData()] ERROR");
    EXPECT_EQ(missing->GetDataInfo().KomonsakiCode, "");
}

TEST_F(QVDBTest, ProfileTextsLongerThanTheirFieldAreCutWholeCharacters) {
    auto db = MakeSession();
    dataserver::Admin(kServer, false)
        .AddData(kDatabase, 103, {{"KomonsakiCode", "ABCDEFGHIJKLM"}, {"CmENEA_Yuubin1", "漢字"}});
    db->SetDataKey(103);
    db->ReadData();
    // The 13 letters are cut to 10, since one of the field's 11 bytes is for the terminator.
    EXPECT_EQ(db->GetDataInfo().KomonsakiCode, "ABCDEFGHIJ");  // 11 bytes with terminator
    // With the terminator taken off, 3 bytes remain. The first character uses 2, and the second
    // would need bytes 3 and 4, so it is left out rather than split.
    EXPECT_EQ(db->GetDataInfo().CmENEA_Yuubin1, "漢");           // 4 bytes: one double-byte character fits
}

namespace {

// Runs `child` in a forked process that reports on a pipe and then waits to
// be killed; returns its pid once it has reported `ok`.
pid_t ForkHolder(const std::function<bool()>& child, int& reported) {
    int fds[2];
    // Here the caller's `reported` is left as it was, so the returned pid has to be checked as
    // well.
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        char c = child() ? '1' : '0';
        // _exit ends the child without running the exit handlers and the buffered output it has
        // copied from the test process.
        if (write(fds[1], &c, 1) != 1) _exit(2);
        // pause returns after a handled signal, so the loop is what keeps the child, and with it
        // the lock, alive until it is killed.
        for (;;) pause();
    }
    // The parent must close its copy of the writing end. Otherwise a child that dies before it
    // reports would leave the read below waiting for ever instead of seeing the end of the pipe.
    close(fds[1]);
    char c = 0;
    // Anything but a received '1' counts as a failure, including the end of the pipe from a child
    // that died early.
    reported = read(fds[0], &c, 1) == 1 && c == '1';
    close(fds[0]);
    return pid;
}

}  // namespace

TEST_F(QVDBTest, LockIsRefusedForASecondProcessAndFreedWhenTheHolderDies) {
    int locked = 0;
    // A real second process is used, since the lock has to hold between programs and has to end
    // with the process that took it. The child makes its own session after the fork and shares
    // none with the parent.
    pid_t holder = ForkHolder(
        [&] {
            auto db = MakeSession();
            bool ok = db->LockCheck(kKey) == 1 && db->HasDTMData() == 1;
            (void)db.release();  // the lock lives until the process dies
            return ok;
        },
        locked);
    ASSERT_GT(holder, 0);
    ASSERT_EQ(locked, 1);

    auto db = MakeSession();
    // With 0 as second argument LockCheck only tests: it shows no box when the data is taken and
    // keeps no lock when it is free. Without it, a refusal is shown and a success is held.
    EXPECT_EQ(db->LockCheck(kKey, 0), 0);  // tested quietly
    EXPECT_TRUE(recorder_.shown.empty());
    EXPECT_EQ(db->LockCheck(kKey), 0);
    // The refused attempt must not leave the session believing that it holds the data.
    EXPECT_EQ(db->HasDTMData(), 0);
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text, "選択したデータは現在使用中です。");
    EXPECT_EQ(recorder_.shown[0].style, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_TRUE(recorder_.shown[0].ownerActiveWindow);
    EXPECT_EQ(db->CheckOpenData(kKey), 0);
    EXPECT_EQ(db->HasDTMData(), 0);

    // SIGKILL can't be caught, so the child gets no chance to release the lock itself. Only the
    // end of the process can free it.
    kill(holder, SIGKILL);
    // kill merely sends the signal. Waiting for the child makes sure that it has ended, and its
    // files are closed, before the lock is tried again.
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(db->LockCheck(kKey, 0), 1);  // free, and not kept
    EXPECT_EQ(db->HasDTMData(), 0);
    EXPECT_EQ(db->LockCheck(kKey), 1);
    EXPECT_EQ(db->HasDTMData(), 1);
    db->ReleaseDTMData();
    EXPECT_EQ(db->LockCheck(kKey, 0), 1);

    // Data that doesn't exist raises an exception, so the result 0 is kept for data that is in
    // use.
    EXPECT_EQ(Raised([&] { db->LockCheck(999); }).GetMessage(), "DATALOCK ERROR (no data 999)");
}

TEST_F(QVDBTest, OpenCheckRefusesAWrongDataPasswordAndHoldsNothing) {
    int prompts = 0;
    std::string answer;
    // The hook stands in for the password dialog and answers with whatever `answer` holds at that
    // moment. Returning true means that the dialog was confirmed and not cancelled.
    ZarnDTMSetPasswordPrompt([&](const std::string&, const std::string&, std::string& password) {
        ++prompts;
        password = answer;
        return true;
    });
    auto db = MakeSession(kKojinKey);
    answer = "wrong";
    EXPECT_EQ(db->_PassWordCheck(kKojinKey), 0);
    EXPECT_EQ(db->CheckOpenData(kKojinKey), 0);
    EXPECT_EQ(db->HasDTMData(), 0);
    // A second test of the lock would find one that the refused open had left behind, which
    // HasDTMData alone would not show.
    EXPECT_EQ(db->LockCheck(kKojinKey, 0), 1);  // the refused open left no lock

    answer = "data-pass";
    EXPECT_EQ(db->CheckOpenData(kKojinKey), 1);
    EXPECT_EQ(db->HasDTMData(), 1);

    // The counter is cleared because the opens above have prompted, and the next check is that no
    // prompt comes at all.
    prompts = 0;
    auto corp = MakeSession(kKey);
    EXPECT_EQ(corp->_PassWordCheck(kKey), 1);  // no password: no dialog
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(Raised([&] { corp->_PassWordCheck(999); }).GetMessage(),
              "LPZARNDTM_DTACCESS [GetDataPassword()] ERROR (no data 999)");
    // The prompt is global and refers to local variables of this test, so it has to be removed
    // before they go out of scope.
    ZarnDTMSetPasswordPrompt(nullptr);
}

TEST_F(QVDBTest, OpenCheckRefusesAUserWithoutTheRight) {
    {
        dataserver::Admin admin(kServer, false);
        // With open access off, the rights decide. The user gets one grant, for kKojinKey, so kKey
        // is the data that must be refused.
        admin.SetSetting(dataserver::kOpenAccess, 0);
        admin.AddUser("tester", false, true);
        admin.GrantRight("tester", kDatabase, kKojinKey);
    }
    auto db = MakeSession();
    int right = -1;
    // The result 1 says that the question could be answered, and the answer itself is in `right`.
    // It starts at -1 so that the expected 0 must have been written by the call.
    EXPECT_EQ(db->GetAuthSecurityData(kKey, right), 1);
    EXPECT_EQ(right, 0);
    int count = -1;
    EXPECT_EQ(db->GetAuthSecurityAllData(right, count), 1);
    EXPECT_EQ(right, 0);
    // The one grant made above is what is counted, although `right` is 0 because the user may not
    // reach all the data.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(db->CheckOpenData(kKey), 0);
    EXPECT_EQ(db->HasDTMData(), 0);
    ASSERT_EQ(recorder_.shown.size(), 1u);
    EXPECT_EQ(recorder_.shown[0].text,
              "選択されているデータへアクセスできません。\n(ベルモHoxaのログイン状況、アクセス権限を確認してください。)");

    // The access log refuses the entry with its own message.
    std::unique_ptr<CZarnDTMServer> server;
    // Declared after the server, so that it is destroyed before the server it came from. The other
    // tests that use GetDatabase keep the same order.
    std::unique_ptr<CZarnDTMDTAccess> access;
    ASSERT_EQ(db->GetDatabase(server, access), 1);
    // Getting the database is still allowed without the right. The refusal comes only when an
    // entry for this data is to be written.
    EXPECT_EQ(db->WriteLog(access.get(), "データ選択", "x", 0), 0);
    ASSERT_EQ(recorder_.shown.size(), 2u);
    EXPECT_EQ(recorder_.shown[1].text, "データに対するアクセス権限がないため、処理を実施できません。");
}

TEST_F(QVDBTest, WriteLogRecordsTheEntryWithTheDataDescription) {
    auto db = MakeSession();
    std::unique_ptr<CZarnDTMServer> server;
    std::unique_ptr<CZarnDTMDTAccess> access;
    ASSERT_EQ(db->GetDatabase(server, access), 1);
    EXPECT_NE(db->WriteLog(access.get(), "データ選択", "選択したデータの読込み処理を完了", 0), 0);
    // Key 0 means that no data is selected. WriteLog then reports success without an entry, which
    // is why the log below has one entry and not two.
    db->SetDataKey(0);
    EXPECT_EQ(db->WriteLog(access.get(), "x", "y", 0), 1);  // no data: nothing written
    // The access object is given up before the server that handed it out.
    access.reset();
    db->ReleaseSever(server);

    auto log = dataserver::Admin(kServer, false).ReadAccessLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].dataKey, kKey);
    EXPECT_EQ(log[0].operation, "データ選択");
    EXPECT_EQ(log[0].detail, "選択したデータの読込み処理を完了");
    // The description is made from the data itself: 2024/04/01 becomes R.06.04.01, 2025/03/31
    // becomes R.07.03.31, and kind 1 adds the word for a corporation.
    EXPECT_EQ(log[0].description, "R.06.04.01～R.07.03.31 法人");
    EXPECT_EQ(log[0].user, "tester");
}

TEST_F(QVDBTest, GetDatabaseWithoutTheDatabaseLeavesNothing) {
    CQVDB db("DORVI", "Qv72");
    db.SetDBInfo(kServer, "NoSuchDB", kConnect);
    std::unique_ptr<CZarnDTMServer> server;
    std::unique_ptr<CZarnDTMDTAccess> access;
    EXPECT_EQ(db.GetDatabase(server, access), 0);
    // The server exists, yet it isn't handed out either: the caller gets both objects or neither.
    EXPECT_EQ(server, nullptr);
    EXPECT_EQ(access, nullptr);
    CQVDB none("DORVI", "Qv72");
    EXPECT_EQ(none.IsSecureDatabase(), 0);  // no connection names
    int right = 7;
    // The same failure that GetDatabase reports as 0 comes out as an exception here, raised where
    // the authentication object is created and passed on by the asking method.
    CQVException e = Raised([&] { db.GetAuthSecurityData(1, right); });
    EXPECT_EQ(e.GetMessage(), "データ認証チェッククラスの生成に失敗しました。");
    ASSERT_EQ(e.GetTrailCount(), 2);
    EXPECT_EQ(e.GetTrailItem(0).strMethod, "CreateAuthCheck()");
    EXPECT_EQ(e.GetTrailItem(1).strMethod, "GetAuthSecurityData()");
}

TEST_F(QVDBTest, DuplicateCheckBindsTheBusinessCode) {
    auto db = MakeSession();
    WAREKIDATA from{20240401, 5, 6, 4, 1}, to{20250331, 5, 7, 3, 31};
    // The last argument is the number of matches that are allowed. One data has this code and
    // year: with 0 allowed it is a duplicate, with 1 allowed it isn't.
    EXPECT_EQ(db->DuplicateCheck("A'01", from, to, 0), 1);
    EXPECT_EQ(db->DuplicateCheck("A'01", from, to, 1), 0);  // only its own data
    // Without the last argument the result is no longer a yes or no but the key of the data that
    // was found.
    EXPECT_EQ(db->DuplicateCheck("A'01", from, to), kKey);
    // "A" is only the beginning of the stored code. The codes must be equal as a whole.
    EXPECT_EQ(db->DuplicateCheck("A", from, to, 0), 0);
    // If the code were pasted into the SQL, this condition would be true for every row. Bound as a
    // parameter it is just an unusual code that nobody has.
    EXPECT_EQ(db->DuplicateCheck("x' OR '1'='1", from, to, 0), 0);
    // Code and end date match here, but the year starts one day later, so the dates are part of
    // the comparison too.
    EXPECT_EQ(db->DuplicateCheck("A'01", WAREKIDATA{20240401, 5, 6, 4, 2}, to), 0);
    // The check opens and closes its own connection.
    EXPECT_EQ(Raised([&] { db->GetSession(); }).GetMessage(), "LPZARNDBA_SESSION NULL POINTER ERROR");
}

TEST_F(QVDBTest, WriteDataSavesANewDataHoldsItAndLogsTheSave) {
    // No data key is set, which makes WriteData create a new data, give the session its key and
    // keep it locked.
    CQVDB db("DORVI", "Qv72");
    db.SetDBInfo(kServer, kDatabase, kConnect);
    KANYOSAKIDATA profile;
    profile.KomonsakiCode = "N03";
    profile.CmEN16_KomonsakiName = "新規%商店";
    profile.HojinKojinKubun = 2;
    profile.JigyonendoFrom = WAREKIDATA{20250101, 5, 7, 1, 1};
    profile.JigyonendoTo = WAREKIDATA{20251231, 5, 7, 12, 31};
    profile.ZeimuUmu = 1;
    ASSERT_EQ(db.WriteData(&profile), 1);
    EXPECT_GT(db.GetDataKey(), 0);
    EXPECT_EQ(db.HasDTMData(), 1);

    // A second session reads the data back, so the values come from the database and not from the
    // writer's memory. It can do so while the writer still holds the lock.
    auto reader = MakeSession(db.GetDataKey());
    reader->ReadData();
    EXPECT_EQ(reader->GetDataInfo().CmEN16_KomonsakiName, "新規%商店");
    EXPECT_EQ(reader->GetDataInfo().JigyonendoTo.YMD, 20251231);
    EXPECT_EQ(reader->GetDataInfo().JigyoukaisiYMD.YMD, 0);
    EXPECT_EQ(reader->GetDataInfo().ZeimuUmu, 1);
    auto log = dataserver::Admin(kServer, false).ReadAccessLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().operation, "保存");
    // 2025 is year 2025 - 2018 = 7 of its era, and kind 2 adds the word for an individual.
    EXPECT_EQ(log.back().description, "R.07.01.01～R.07.12.31 個人");
}

TEST_F(QVDBTest, WriteDataStoresAnInvalidDateAsReadAndRefusesOneThatDoesNotExist) {
    auto db = MakeSession();
    ASSERT_EQ(db->LockCheck(kKey), 1);
    db->ReadData();
    KANYOSAKIDATA profile;
    db->CopyDataInfo(&profile);
    profile.JigyoukaisiYMD = WAREKIDATA{-1, 0, 0, -1, -1};  // as a read of a stored invalid date gives it
    EXPECT_EQ(db->WriteData(&profile), 1);
    // 2025 has no February 30. Unlike the marker -1 above, this is a date that was never stored
    // that way, so the write is refused.
    profile.JigyonendoTo = WAREKIDATA{20250230, 5, 7, 2, 30};
    // Changed together with the bad date to see whether a refused write stores some of its fields.
    // The empty value read back at the end shows that it stores none.
    profile.CmENEA_Yago = "changed";
    CQVException e = Raised([&] { db->WriteData(&profile); });
    EXPECT_EQ(e.GetMessage(), "CZarnDTMData [SetValue(ColumnName = JigyonendoTo)] ERROR INVALID DATE");
    db->ReleaseDTMData();
    auto reader = MakeSession();
    reader->ReadData();
    EXPECT_EQ(reader->GetDataInfo().JigyoukaisiYMD.YMD, -1);
    EXPECT_EQ(reader->GetDataInfo().JigyonendoTo.YMD, 20250331);
    EXPECT_EQ(reader->GetDataInfo().CmENEA_Yago, "");
}

TEST_F(QVDBTest, TableRowsOfTheDataKeyGoThroughABoundKey) {
    auto db = MakeSession(102);
    Open(*db);
    auto rows = db->SelectDataKeyRows("QvTestCols");
    ASSERT_FALSE(rows->IsEOF());
    EXPECT_EQ(db->GetColumnLong(rows.get(), "Y7DataKey"), 102);
    // Row 102 is the only one with this key, so one step reaches the end. Rows 101 and 103 would
    // show up here if the key weren't applied.
    rows->MoveNext();
    EXPECT_EQ(rows->IsEOF(), 1);
    // A table name can't be a bound parameter and has to go into the SQL text, so the method
    // accepts only a plain name. The empty one and those with a space or semicolon are refused
    // before any SQL is run.
    for (const char* bad : {"QvTestCols WHERE 1=1 --", "", "QvTestCols;"}) {
        CQVException e = Raised([&] { db->SelectDataKeyRows(bad); });
        EXPECT_EQ(e.GetMessage(), "TABLE NAME ERROR") << bad;
        ExpectTrailHead(e, "SelectDataKeyRows()");
    }
    db->StartTransaction();
    // The result is the number of rows deleted, here the single row of data 102. Of the three rows
    // of the table two remain.
    EXPECT_EQ(db->DeleteDataKeyRows("QvTestCols"), 1);
    db->Commit();
    EXPECT_EQ(Count(*db, "1=1"), 2);
    EXPECT_EQ(Raised([&] { db->ExecuteQuery("SELECT * FROM NoSuchTable", {}); }).GetMessage(),
              "LPZARNDBA_STATEMENT [Execute()] ERROR (no such table: NoSuchTable)");
}

TEST_F(QVDBTest, ReadDataTakesTheDataPropertyMaskAndAuthentication) {
    auto db = MakeSession(1);  // the demo's settled corporation
    db->ReadData();
    EXPECT_EQ(db->GetDataInfo().KomonsakiCode, "000101");
    EXPECT_EQ(db->GetDataInfo().CmENEA_HoujinBangou, "1234567890123");
    DATAPROPERTY cached = db->GetDataProperty(-1);
    EXPECT_EQ(cached.nStatus, 1);
    EXPECT_EQ(cached.strText, "決算確定済み（100%）");
    // Asking for another key returns that data's property, status 3, instead of the status 1 kept
    // from the read of data 1.
    DATAPROPERTY asked = db->GetDataProperty(2);
    EXPECT_EQ(asked.nStatus, 3);
    EXPECT_EQ(db->IsDataAuthentication(), 0);
    ASSERT_NE(db->GetDataMask(), nullptr);

    {
        // These settings are changed while the session exists, and the next ReadData has to pick
        // them up without a new session.
        dataserver::Admin admin(kServer, false);
        admin.SetSetting(dataserver::kAuthApplicable, 0);
        admin.SetSetting(dataserver::kMaskIndividualNumber, 1);
        admin.SetDataAuthentication(kDatabase, true);
        // The notice is stored by business code, "000101", and not by data key, so the code must
        // be that of the data read above.
        admin.AddDataNotice(kDatabase, "000101");
    }
    CZarnOEMInfo::Initialize(2);
    // Set to unmasked first, so that the 1 checked at the end must come from this second read.
    HultBWSetPrintMaskMode(0);
    db->ReadData();
    CZarnOEMInfo::Reset();
    EXPECT_EQ(db->IsDataAuthentication(), 1);
    EXPECT_EQ(db->GetDataProperty(-1).nPlatformFlag, 1);  // a platform notice in OEM mode 2
    EXPECT_EQ(HultBWGetPrintMaskMode(), 1);               // individual numbers masked
}

TEST_F(QVDBTest, DataLogTextsDescribeTheYearAndKind) {
    dataserver::Admin(kServer, false)
        .AddData(kDatabase, 110,
                 {{"KomonsakiCode", "X"}, {"JigyonendoFrom", "2019/04/01"}, {"JigyonendoTo", "2020/03/31"},
                  {"HojinKojinKubun", "3"}});
    auto db = MakeSession();
    std::unique_ptr<CZarnDTMServer> server;
    std::unique_ptr<CZarnDTMDTAccess> access;
    ASSERT_EQ(db->GetDatabase(server, access), 1);
    struct Case {
        int32_t key;
        const char* text;
        const char* textH;
    };
    // The two texts differ only in how they count years. 2023 is R.05 (2023 - 2018) in the first
    // and H.35 (2023 - 1988) in the second, which goes on with the older era. 2019/04/01 lies
    // before the change of era on 2019/05/01 and is H.31 in both. Kind 3 has no word, but the
    // space in front of it stays.
    for (const Case& c : {Case{5, "R.05.01.01～R.05.12.31 個人", "H.35.01.01～H.35.12.31 個人"},
                          Case{110, "H.31.04.01～R.02.03.31 ", "H.31.04.01～H.32.03.31 "}}) {
        std::unique_ptr<CZarnDTMData> data;
        ASSERT_EQ(access->GetData(c.key, data), 1);
        std::string text;
        EXPECT_EQ(GetDataLogText(data.get(), text), 1);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(GetDataLogTextH(data.get(), text), 1);
        EXPECT_EQ(text, c.textH);
    }
    // Filled beforehand to show that the text is also cleared when there is no data to describe,
    // and isn't left with an old value.
    std::string text = "x";
    EXPECT_EQ(GetDataLogText(nullptr, text), 0);
    EXPECT_EQ(text, "");
}

TEST_F(QVDBTest, WriteDataUpdatesTheLockedDataItHolds) {
    auto db = MakeSession();
    // With the lock held for its key, WriteData updates that data instead of creating a new one,
    // so the key stays the same below.
    ASSERT_EQ(db->LockCheck(kKey), 1);
    db->ReadData();
    KANYOSAKIDATA profile;
    // The profile starts from the values just read. Sent with only one field filled, it would
    // write its empty fields over the stored ones.
    db->CopyDataInfo(&profile);
    profile.CmENEA_Yago = "屋号%1";
    EXPECT_EQ(db->WriteData(&profile), 1);
    EXPECT_EQ(db->GetDataKey(), kKey);
    db->ReleaseDTMData();
    auto reader = MakeSession();
    reader->ReadData();
    EXPECT_EQ(reader->GetDataInfo().CmENEA_Yago, "屋号%1");
    EXPECT_EQ(reader->GetDataInfo().KomonsakiCode, "A'01");
}

TEST_F(QVDBTest, AReadOnlySessionCannotWrite) {
    auto db = MakeSession();
    // Set before the connection is opened, so that the connection is opened for reading only.
    db->SetReadOnly(1);
    Open(*db);
    EXPECT_EQ(db->GetColumnLong(db->SelectDataKeyRows("QvTestCols").get(), "L"), 2000000000);
    auto rs = db->SelectDataKeyRows("QvTestCols");
    // AddNew and the setter only fill a row in the result set and still work. The database is
    // first asked to write in Update, which reports the refusal by its result 0.
    ASSERT_EQ(rs->AddNew(), 1);
    db->SetColumnLong(rs.get(), "Y7DataKey", 401);
    EXPECT_EQ(rs->Update(), 0);
    // The direct statement raises where Update returned 0, so a caller has to handle both ways of
    // refusing.
    EXPECT_EQ(Raised([&] { db->DeleteDataKeyRows("QvTestCols"); }).GetMessage(),
              "LPZARNDBA_STATEMENT [ExecuteDirect()] ERROR (attempt to write a readonly database)");
}

TEST_F(QVDBTest, DeleteDataRemovesTheDataAndItsRows) {
    auto db = MakeSession(102);
    // The rows that other tables keep for the data go with it, as the count of 0 for key 102 below
    // shows, while those of key 101 stay.
    EXPECT_EQ(db->DeleteData(102), 1);
    // A missing data is reported by the result 0. It raises no exception here, unlike in LockCheck
    // and ReadData.
    EXPECT_EQ(db->DeleteData(999), 0);
    EXPECT_EQ(Raised([&] { db->ReadData(); }).GetMessage(), "LPZARNDTM_DTACCESS [GetData()] ERROR");
    Open(*db);
    EXPECT_EQ(Count(*db, "Y7DataKey = 102"), 0);
    EXPECT_EQ(Count(*db, "Y7DataKey = 101"), 1);
}

namespace {

// The OEM mode and a platform refusal of one operation for the life of a case.
class ScopedRefusal {
public:
    ScopedRefusal(int oemMode, std::string operation, std::string code) {
        CZarnOEMInfo::Initialize(oemMode);
        // The code and operation are captured by value, because the hook is called long after the
        // constructor's parameters are gone. Operations other than the named one get an empty code
        // and run as usual.
        ZarnDTMSetRefusalHook([operation, code](const std::string& op) { return op == operation ? code : ""; });
    }
    // Hook and OEM mode are global. Resetting them in the destructor also covers a call that
    // leaves by an exception, as several of the cases do.
    ~ScopedRefusal() {
        ZarnDTMSetRefusalHook(nullptr);
        CZarnOEMInfo::Reset();
    }
};

// A business with a code that the fixture doesn't use. Only the code, the kind and the year are
// set and the rest stays at its defaults.
KANYOSAKIDATA NewBusiness() {
    KANYOSAKIDATA profile;
    profile.KomonsakiCode = "N09";
    profile.HojinKojinKubun = 1;
    profile.JigyonendoFrom = WAREKIDATA{20250401, 5, 7, 4, 1};
    profile.JigyonendoTo = WAREKIDATA{20260331, 5, 8, 3, 31};
    return profile;
}

}  // namespace

// The text depends on the operation, the code and the OEM mode together. ESD310 ends differently
// in modes 1 and 2, and ESD020 reads differently from the open check than from the lock step. A
// code without a text of its own raises an exception or, for a log entry, just gives 0.
TEST_F(QVDBTest, RefusalsShowTheTextOfTheirErrorCodeInEachOemMode) {
    const std::string inUse = "選択したデータは現在使用中です。";
    const std::string logFailed =
        "アクセスログの書き込みに失敗したため、処理を継続できません。\nデータベース接続を確認してください。";
    auto openCheck = [](CQVDB& db) { return db.CheckOpenData(kKey); };
    auto lockCheck = [](CQVDB& db) { return db.LockCheck(kKey); };
    auto writeLog = [](CQVDB& db) {
        std::unique_ptr<CZarnDTMServer> server;
        std::unique_ptr<CZarnDTMDTAccess> access;
        // EXPECT is used because the lambda returns an int, which an ASSERT's bare return wouldn't
        // allow.
        EXPECT_EQ(db.GetDatabase(server, access), 1);
        return db.WriteLog(access.get(), "データ選択", "x", 0);
    };
    auto writeData = [](CQVDB& db) {
        KANYOSAKIDATA profile = NewBusiness();
        return db.WriteData(&profile);
    };
    struct Case {
        const char* operation;  // the platform operation that refuses
        const char* code;
        int oemMode;
        std::function<int(CQVDB&)> call;
        std::string text;    // the box, or "" for none
        const char* raised;  // the exception instead of a result, or null
    };
    const Case cases[] = {
        {"CheckDataOpen", "ESD310", 1, openCheck,
         "選択されているデータへアクセスできません。\n(ベルモHoxaのログイン状況、アクセス権限を確認してください。)",
         nullptr},
        {"CheckDataOpen", "ESD310", 2, openCheck,
         "選択されているデータへアクセスできません。\n(利用権限を確認してください。)", nullptr},
        {"CheckDataOpen", "ESD350", 2, openCheck,
         "選択されているデータへアクセスできません。\n((ベルモHoxaのログイン状況を確認してください。)", nullptr},
        {"CheckDataOpen", "ESD360", 1, openCheck,
         "選択されているデータにアクセスできません。\n(異なるプロダクトコードでベルモHoxaにログインしています。"
         "データを作成した時のプロダクトコードで、ベルモHoxaにログインしているか確認してください。)",
         nullptr},
        {"CheckDataOpen", "ESD040", 2, openCheck,
         "選択されているデータは存在していません。\n(削除された可能性があります。)", nullptr},
        {"CheckDataOpen", "ESD020", 1, openCheck, "選択されているデータは、他のユーザにより現在使用中です。", nullptr},
        {"CheckDataOpen", "ESD005", 1, openCheck, "", "LPZARNDTM_DTACCESS [CheckDataOpen()] ERROR"},
        {"GetDataWithLock", "ESD010", 1, lockCheck, inUse, nullptr},
        {"GetDataWithLock", "ESD020", 2, lockCheck, inUse, nullptr},
        {"GetDataWithLock", "ESD040", 1, lockCheck, "", "DATALOCK ERROR (GetDataWithLock refused)"},
        {"GetDataWithLock", "ESD020", 1, openCheck, inUse, nullptr},  // the open check's lock step
        {"WriteLog", "ESD410", 1, writeLog, "データに対するアクセス権限がないため、処理を実施できません。", nullptr},
        {"WriteLog", "ESD420", 2, writeLog, logFailed + " (WriteLog refused)", nullptr},
        {"WriteLog", "ESD005", 1, writeLog, "", nullptr},
        {"SaveData", "ESD340", 1, writeData, "事業者コードを変更できません。\n(アクセス権限を確認してください。)",
         nullptr},
        {"SaveData", "ESD340", 2, writeData, "事業者コードを変更できません。\n(利用権限を確認してください。)", nullptr},
        {"SaveData", "ESD330", 1, writeData,
         "データベースアクセスに失敗しました。アクセス権限がありません。\n("
         "ベルモHoxaのログイン状況、アクセス権限を確認してください。)",
         nullptr},
        {"SaveData", "ESD330", 2, writeData, "データにアクセスできません。\n(利用権限を確認してください。)", nullptr},
        {"SaveData", "ESC2101", 1, writeData, logFailed + " (SaveData refused)", nullptr},
        {"SaveData", "ESC2105", 2, writeData, logFailed + " (SaveData refused)", nullptr},
        {"SaveData", "ESD010", 1, writeData, "", "CZarnDTMData[SaveData] ERROR (SaveData refused)"},
        // the save's log entry, OEM mode 1 and 2: the data manager's reason follows
        {"WriteLog", "ESD420", 1, writeData, logFailed + " (WriteLog refused)", nullptr},
        {"DataLog", "ESC2101", 2, writeData, logFailed + " (DataLog refused)", nullptr},
        {"DataLog", "ESC2105", 2, writeData, logFailed + " (DataLog refused)", nullptr},
        {"DataLog", "ESD005", 2, writeData, "", nullptr},
    };
    std::string title;
    // The caption expected on the boxes is the program title, fetched once before any operation is
    // made to refuse.
    GetProgramTitle(title);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.code + " OEM " + std::to_string(c.oemMode));
        recorder_.shown.clear();
        // A new session for each case, so that no lock or data key from the case before can change
        // the outcome.
        auto db = MakeSession();
        {
            // The refusal ends with this block, so the checks after it run with the hook and the
            // OEM mode already reset.
            ScopedRefusal refusal(c.oemMode, c.operation, c.code);
            if (c.raised) {
                EXPECT_EQ(Raised([&] { c.call(*db); }).GetMessage(), c.raised);
            } else {
                try {
                    EXPECT_EQ(c.call(*db), 0);
                } catch (CQVException& e) {
                    ADD_FAILURE() << "raised " << e.GetMessage();
                }
            }
        }
        const std::string op = c.operation;
        // The log operations are left out because a save writes its log entry after the data is
        // stored. The session may then rightly hold the new data although the result is 0.
        if (op != "WriteLog" && op != "DataLog") {
            EXPECT_EQ(db->HasDTMData(), 0);  // a refusal holds no lock
        }
        // An empty text stands for two outcomes, an exception and a quiet 0. In both, nothing may
        // be shown from inside the session.
        if (c.text.empty()) {
            EXPECT_TRUE(recorder_.shown.empty());
            continue;
        }
        ASSERT_EQ(recorder_.shown.size(), 1u);
        EXPECT_EQ(recorder_.shown[0].text, c.text);
        EXPECT_EQ(recorder_.shown[0].caption, title);
        EXPECT_EQ(recorder_.shown[0].style, platform::MB_OK | platform::MB_ICONWARNING);
        EXPECT_TRUE(recorder_.shown[0].ownerActiveWindow);
    }
}

TEST_F(QVDBTest, TheFixedCodesReachTheDataManagerWhateverCodesTheSessionHolds) {
    CQVDB db("", "");  // codes that the data manager and the settings refuse
    db.SetDataKey(kKey);
    db.SetDBInfo(kServer, kDatabase, kConnect);  // owner and password read with "DORVI" and "Qv72"
    // This succeeds with empty session codes, which is possible only if the read uses the fixed
    // ones instead of the session's.
    db.ReadData();
    EXPECT_EQ(db.GetDataInfo().KomonsakiCode, "A'01");
    db.CreateDataSource();  // the encryption key with the fixed codes too
    db.CreateSession();
    db.ReleaseSession();
    db.ReleaseDataSource();
    EXPECT_EQ(db.LockCheck(kKey), 1);
    db.ReleaseDTMData();

    // The session's own codes go to the server it hands out, the
    // authentication object and the connection set-up.
    std::unique_ptr<CZarnDTMServer> server;
    // The same empty codes now make the call fail, and the server is left null rather than half
    // set up.
    EXPECT_EQ(db.CreateServer(server), 0);
    EXPECT_EQ(server, nullptr);
    EXPECT_EQ(Raised([&] { db.CreateAuthCheck(); }).GetMessage(), "データ認証チェッククラスの生成に失敗しました。");
    EXPECT_EQ(db.SetConnectInfo(kServer, kDatabase), 0);
    EXPECT_TRUE(recorder_.shown.empty());
}

TEST_F(QVDBTest, WriteDataInOemMode2LogsTheSaveAsADataNotice) {
    CQVDB db("DORVI", "Qv72");
    db.SetDBInfo(kServer, kDatabase, kConnect);
    KANYOSAKIDATA profile = NewBusiness();
    CZarnOEMInfo::Initialize(2);
    const int saved = db.WriteData(&profile);
    // The mode is reset before the ASSERT, since a failed one would leave the test at once and the
    // mode would stay set for those that follow.
    CZarnOEMInfo::Reset();
    ASSERT_EQ(saved, 1);
    auto log = dataserver::Admin(kServer, false).ReadAccessLog();
    ASSERT_EQ(log.size(), 1u);
    // Mode 2 takes another route for the same event. The operation column shows a notice where the
    // ordinary save test finds the word for saving.
    EXPECT_EQ(log[0].operation, "notice 4");  // the data-notice log, not the data manager's writer
    EXPECT_EQ(log[0].program, "Qv72");
    EXPECT_EQ(log[0].dataKey, db.GetDataKey());
    EXPECT_EQ(log[0].detail, "データの保存処理を完了");
    EXPECT_TRUE(recorder_.shown.empty());
}

// A data-manager step that the system refuses names the reason, as a failed
// statement or commit does. Each failure holds for root too, unlike
// permission bits: a file-size limit as a full disk, a file where the lock
// folder goes as a read-only mount, and the engine's refusal to write as a
// read-only or immutable database file.
TEST_F(QVDBTest, DataManagerStepsTheSystemRefusesNameTheReason) {
    const std::filesystem::path server = dataserver::ServerPath(kServer);
    {
        // With a limit of 0 bytes no file can grow. The limit lasts until the end of this block,
        // so the steps after it can write again.
        qvtest::FileSizeLimit full(0);
        const std::string message = Raised([&] { MakeSession()->ReadData(); }).GetMessage();
        const std::string catalog = (server / "catalog.sqlite").string();
        // rfind with position 0 tests for a prefix. Only the fixed text and the catalog's path are
        // compared, because the reason that follows is worded by the system.
        EXPECT_EQ(message.rfind("LPZARNDTM_SERVER [GetDTAccessByName()] ERROR (" + catalog + ": ", 0), 0u) << message;
    }

    std::filesystem::remove_all(server / "locks");
    // With a plain file in place of the folder, a path below it can't be opened, and the system
    // answers "Not a directory".
    std::ofstream(server / "locks").put('x');
    auto db = MakeSession();
    std::string message = Raised([&] { db->LockCheck(kKey); }).GetMessage();
    EXPECT_EQ(message.rfind("DATALOCK ERROR (cannot write the lock file " + (server / "locks").string() + "/", 0), 0u)
        << message;
    EXPECT_NE(message.find(": Not a directory)"), std::string::npos) << message;
    EXPECT_EQ(db->HasDTMData(), 0);
    // Only the file is removed and no folder is made in its place, so the LockCheck that follows
    // has to create it.
    std::filesystem::remove(server / "locks");

    ASSERT_EQ(db->LockCheck(kKey), 1);
    db->ReadData();
    KANYOSAKIDATA profile;
    db->CopyDataInfo(&profile);
    // The hook sees the text of a statement and fails those that start with UPDATE. It is set only
    // after the lock and the read, so that the save is the step that meets it.
    zarndb::testing::SetStatementHook([](const std::string& sql) {
        if (sql.rfind("UPDATE ", 0) == 0)
            throw zarndb::DbError(zarndb::DbError::ReadOnly, "attempt to write a readonly database");
    });
    message = Raised([&] { db->WriteData(&profile); }).GetMessage();
    // Taken off before the checks, as it would otherwise fail the updates of later tests.
    zarndb::testing::SetStatementHook(nullptr);
    EXPECT_EQ(message, "CZarnDTMData[SaveData] ERROR (attempt to write a readonly database)");
    EXPECT_TRUE(recorder_.shown.empty());
}

// The data manager's catalog is a file of its own beside the databases: a
// step on it that fails names the catalog and the reason, the fixed texts in
// front, so that it is not taken for the database. The faults hold for root
// too: another program's write transaction on the catalog, the engine's
// refusal to write (as for an immutable file) and a table gone from the
// catalog; a database file that fails under a read is named alike.
TEST_F(QVDBTest, CatalogAndFileFailuresNameTheFileAndTheReason) {
    const std::string catalog = (dataserver::ServerPath(kServer) / "catalog.sqlite").string();
    const std::string database = (dataserver::ServerPath(kServer) / "qv72demo.qvdb").string();
    const std::string logFailed =
        "アクセスログの書き込みに失敗したため、処理を継続できません。\nデータベース接続を確認してください。";
    // A pair of actions, one that breaks something and one that repairs it. The cases run one
    // after the other on the same server, so `off` must restore exactly what `on` changed.
    struct Fault {
        std::function<void()> on, off;
    };
    std::shared_ptr<zarndb::Connection> holder;
    // An open write transaction on a second connection keeps the catalog locked. Dropping that
    // connection ends the transaction, so nothing is changed by it.
    const Fault locked{[&] {
                           holder = dataserver::detail::OpenCatalog(kServer, false);
                           holder->Begin();
                       },
                       [&] { holder.reset(); }};
    // Makes a fault that fails the statements beginning with the given text and lets the others
    // through. The parameters are copied into the lambdas because these run after the function has
    // returned.
    auto refused = [](std::string statement, zarndb::DbError::Kind kind, std::string reason) {
        return Fault{[=] {
                         zarndb::testing::SetStatementHook([=](const std::string& sql) {
                             if (sql.rfind(statement, 0) == 0) throw zarndb::DbError(kind, reason);
                         });
                     },
                     [] { zarndb::testing::SetStatementHook(nullptr); }};
    };
    // The table is renamed and not dropped, so that turning the fault off brings it back with its
    // rows.
    auto renamed = [](std::string from, std::string to) {
        return Fault{
            [=] { dataserver::detail::OpenCatalog(kServer, false)->Exec("ALTER TABLE " + from + " RENAME TO " + to); },
            [=] { dataserver::detail::OpenCatalog(kServer, false)->Exec("ALTER TABLE " + to + " RENAME TO " + from); }};
    };
    const Fault readOnly =
        refused("INSERT INTO AccessLog", zarndb::DbError::ReadOnly, "attempt to write a readonly database");

    auto writeLog = [](CQVDB& db) {
        std::unique_ptr<CZarnDTMServer> server;
        std::unique_ptr<CZarnDTMDTAccess> access;
        ASSERT_EQ(db.GetDatabase(server, access), 1);
        EXPECT_EQ(db.WriteLog(access.get(), "データ選択", "x", 0), 0);
    };
    auto saveInOemMode2 = [](CQVDB& db) {
        KANYOSAKIDATA profile = NewBusiness();
        CZarnOEMInfo::Initialize(2);
        const int saved = db.WriteData(&profile);
        // The mode is reset before the result is checked and before the next case runs.
        CZarnOEMInfo::Reset();
        EXPECT_EQ(saved, 0);
    };
    // A new data in an open transaction that takes the password and rights
    // of another as the transaction commits.
    auto newDataTakingSecurity = [](CQVDB& db) {
        // This works on the open session's own transaction, so the new header and the carried
        // password and rights stay pending until the Commit that the fault will hit.
        Open(db);
        db.StartTransaction();
        KANYOSAKIDATA profile = NewBusiness();
        ASSERT_EQ(db.SaveHeader(&profile), 1);
        ASSERT_EQ(db.CarryDataSecurity(kKojinKey), 1);
    };
    // Filled by the commit case and checked after the loop, when that case's session no longer
    // exists.
    int32_t uncommitted = 0;
    struct Case {
        const char* what;
        // Run before the fault is switched on, for steps that have to succeed first. It is null in
        // cases that need no preparation.
        std::function<void(CQVDB&)> before;  // made before the fault
        Fault fault;
        std::function<void(CQVDB&)> call;
        std::string expected;  // the box, or the exception's message
    };
    const Case cases[] = {
        {"access log, catalog write-locked by another program", nullptr, locked, writeLog,
         logFailed + " (" + catalog + ": database is locked)"},
        {"access log, catalog the engine will not write", nullptr, readOnly, writeLog,
         logFailed + " (" + catalog + ": attempt to write a readonly database)"},
        {"the save's log in OEM mode 2, same catalog", nullptr, readOnly, saveInOemMode2,
         logFailed + " (" + catalog + ": attempt to write a readonly database)"},
        {"log writer, database file failing under a read", nullptr,
         refused("SELECT 1 FROM CmDataManage", zarndb::DbError::Io, "disk I/O error"), writeLog,
         "LPZARNDTM_DTACCESS [GetLogWriter()] ERROR (" + database + ": disk I/O error)"},
        {"data password, its table gone from the catalog", nullptr, renamed("DataPasswords", "DataPasswordsGone"),
         [](CQVDB& db) { db._PassWordCheck(kKojinKey); },
         "LPZARNDTM_DTACCESS [GetDataPassword()] ERROR (" + catalog + ": no such table: DataPasswords)"},
        {"a new data's header (a carry's), its rights table gone from the catalog", nullptr,
         renamed("Rights", "RightsGone"),
         [](CQVDB& db) {
             // The result is ignored because the missing table is expected to come out as an
             // exception.
             KANYOSAKIDATA profile = NewBusiness();
             db.SaveHeader(&profile);
         },
         "CZarnDTMData[SaveData] ERROR (" + catalog + ": no such table: Rights)"},
        {"commit step, catalog write-locked by another program", newDataTakingSecurity, locked,
         [&](CQVDB& db) {
             // The key has to be taken before Commit, which raises and so leaves the lambda.
             uncommitted = db.GetDataKey();
             db.Commit();
         },
         "Commit ERROR (" + catalog + ": database is locked)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder_.shown.clear();
        auto db = MakeSession();
        if (c.before) c.before(*db);
        std::string result;
        c.fault.on();
        // Catching the exception here makes sure that the fault is switched off again before the
        // result is compared and the next case starts.
        try {
            c.call(*db);
        } catch (CQVException& e) {
            result = e.GetMessage();
        }
        c.fault.off();
        // A failure arrives either as an exception or as one message box. If neither came, the
        // result stays empty and doesn't match the expected text, so a fault that goes unnoticed
        // fails the case.
        if (result.empty() && recorder_.shown.size() == 1) result = recorder_.shown[0].text;
        EXPECT_EQ(result, c.expected);
    }
    // No log entry was written, and the refused commit kept neither the new
    // data nor a password for it.
    EXPECT_TRUE(dataserver::Admin(kServer, false).ReadAccessLog().empty());
    // The last checks go straight to the data manager with a new connection, past the session
    // whose commit was refused.
    auto dtm = ZarnDTMCreateServer();
    dtm->Initialize("DORVI", "Qv72");
    ASSERT_EQ(dtm->Connect(kServer, 1), 1);
    std::unique_ptr<CZarnDTMDTAccess> access;
    ASSERT_EQ(dtm->GetDTAccessByName(kDatabase, access, 0), 1);
    // Without a real key the two checks below would prove nothing, as there is no data 0 in any
    // case.
    ASSERT_NE(uncommitted, 0);
    std::unique_ptr<CZarnDTMData> data;
    EXPECT_EQ(access->GetData(uncommitted, data, 0), 0);
    // An arbitrary password is accepted only where none is stored, so the 1 shows that the carried
    // password was not kept for this key.
    EXPECT_EQ(access->VerifyDataPassword(uncommitted, "anything"), 1);
}
