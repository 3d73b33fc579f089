// The data server under faults and hostile files: a full disk, a failing
// statement, a killed writer, a read-only data root, planted table names,
// out-of-range values and planted password hashes. Nothing may be lost and
// every failure must name its cause.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServer.h"
#include "platform/db/DataServerInternal.h"
#include "tests/platform/db/DataServerTestSupport.h"

using qvtest::LastErrorCode;
namespace fs = std::filesystem;

namespace {

// The text half of the last error, next to LastErrorCode. Different faults can share one code, so
// the tests search this text to tell the causes apart.
std::string LastErrorText() {
    std::string text;
    HultCreateErrorInfo()->GetErrorText(text);
    return text;
}

// Faults are raised through the public calls, Access() and Session(), but their outcome is judged
// by counting rows afterwards, so a call that reports failure and still loses rows is noticed.
class DataServerFaultTest : public qvtest::DemoServerTest {
protected:
    std::shared_ptr<zarndb::Connection> Database() { return dataserver::Admin("DEMO", false).OpenDatabase("QV72DB"); }

    // Rows of a data key in every table that has the key column.
    std::map<std::string, int64_t> RowsOf(int32_t key) {
        auto db = Database();
        std::map<std::string, int64_t> counts;
        for (const auto& table : db->TableNames()) {
            auto columns = db->ColumnNames(table);
            // A table without the key column has to be skipped, as the count below would fail on
            // it.
            if (std::find(columns.begin(), columns.end(), "Y7DataKey") == columns.end()) continue;
            // The quoting matters here: one test plants a table whose name holds a quote and a
            // WHERE of its own, which would otherwise become part of this query.
            auto rows = db->Query("SELECT count(*) FROM " + zarndb::QuoteName(table) + " WHERE Y7DataKey = ?",
                                  {int64_t{key}});
            // A table with the column but no matching rows is entered with 0, so comparing two of
            // these maps also notices a table that has disappeared.
            counts[table] = std::get<int64_t>(rows.rows[0][0]);
        }
        return counts;
    }

    // Counts in the catalog, which is a separate file from the database, so a deletion has to be
    // undone in both. The table name goes into the SQL unquoted: pass plain fixed names only.
    int64_t CatalogRows(const std::string& table, int32_t key) {
        auto catalog = dataserver::detail::OpenCatalog("DEMO", false);
        return std::get<int64_t>(
            catalog->Query("SELECT count(*) FROM " + table + " WHERE Y7DataKey = ?", {int64_t{key}}).rows[0][0]);
    }

    // A table of the data's rows large enough that deleting them writes
    // many pages.
    void AddBulkRows(int32_t key, int count) {
        auto db = Database();
        db->ExecScript("CREATE TABLE IF NOT EXISTS Bulk (Y7DataKey INTEGER, Pad TEXT)");
        // The recursion yields 1 to count, one row each, and hex() turns 300 random bytes into 600
        // characters, so 400 rows hold about 240,000 characters. The first parameter is the count,
        // the second the key. A count of 0 would still insert one row, because the starting SELECT
        // has no condition.
        db->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                 "INSERT INTO Bulk SELECT ?, hex(randomblob(300)) FROM n",
                 {int64_t{count}, int64_t{key}});
    }
};

TEST_F(DataServerFaultTest, APlantedTableNameCannotWidenADeletion) {
    auto db = Database();
    // Put between quotes without doubling its own, this name would turn the deletion of data 1
    // into DELETE FROM "QvKanyosaki" WHERE Y7DataKey <> 1, with the rest commented out, and so
    // delete the rows of the other data.
    const std::string planted = "QvKanyosaki\" WHERE Y7DataKey <> ?;--";
    db->ExecScript("CREATE TABLE " + zarndb::QuoteName(planted) + " (Y7DataKey INTEGER)");
    db->Exec("INSERT INTO " + zarndb::QuoteName(planted) + " VALUES (1), (2)");
    const auto others = RowsOf(2);
    // Without rows of data 2 in this table the comparison after the deletion would prove nothing.
    ASSERT_GT(others.at("QvKanyosaki"), 0);

    ASSERT_EQ(Access()->DeleteData(1, nullptr, 0, -1), 1) << LastErrorText();
    EXPECT_EQ(RowsOf(2), others);  // every other data keeps its rows
    for (const auto& [table, n] : RowsOf(1)) {
        EXPECT_EQ(n, table == planted ? 1 : 0) << table;  // a name that is no plain identifier is never touched
    }
}

TEST_F(DataServerFaultTest, AnyFailingStatementEndsTheDeletionAndKeepsEverything) {
    const auto before = RowsOf(1);
    ASSERT_EQ(CatalogRows("Rights", 1), 1);
    // The first fault reads like a table that merely lacks the key column. It must fail the
    // deletion like the others and not pass for a table with nothing to delete.
    const std::pair<zarndb::DbError::Kind, const char*> faults[] = {
        {zarndb::DbError::Sql, "no such column: Y7DataKey"},
        {zarndb::DbError::Io, "disk I/O error"},
        {zarndb::DbError::Full, "database or disk is full"},
        {zarndb::DbError::Corrupt, "database disk image is malformed"},
    };
    for (const auto& [kind, message] : faults) {
        SCOPED_TRACE(message);
        int deletes = 0;
        // A lambda in C++17 cannot capture structured bindings by name, hence the copies kind =
        // kind and message = message.
        zarndb::testing::SetStatementHook([&, kind = kind, message = message](const std::string& sql) {
            // rfind with position 0 tests only the start of the statement, and the counter moves
            // only for deletions. Failing at the fourth leaves three earlier ones that have to be
            // undone.
            if (sql.rfind("DELETE FROM", 0) == 0 && ++deletes == 4) throw zarndb::DbError(kind, message);
        });
        EXPECT_EQ(Access()->DeleteData(1, nullptr, 0, -1), 0);
        // The hook refers to the local counter, which ends with this pass of the loop, so it must
        // be removed before then.
        zarndb::testing::SetStatementHook(nullptr);
        // All four kinds end in the same code; only the text still carries the engine's message.
        EXPECT_EQ(LastErrorCode(), zarnerr::kCatalog);
        EXPECT_NE(LastErrorText().find(message), std::string::npos) << LastErrorText();
        EXPECT_EQ(RowsOf(1), before);
        EXPECT_EQ(CatalogRows("Rights", 1), 1);
    }
    // Inside a caller's transaction the failed deletion takes back its own part.
    auto session = Session();
    ASSERT_EQ(session->StartTransaction(), 1);
    int deletes = 0;
    zarndb::testing::SetStatementHook([&](const std::string& sql) {
        if (sql.rfind("DELETE FROM", 0) == 0 && ++deletes == 3)
            throw zarndb::DbError(zarndb::DbError::Io, "disk I/O error");
    });
    EXPECT_EQ(Access()->DeleteData(1, session.get(), 0, -1), 0);
    zarndb::testing::SetStatementHook(nullptr);
    // The commit succeeds because the caller's transaction is still open after the failed
    // deletion. Had the first two DELETE statements not been taken back by then, this commit would
    // make them permanent.
    EXPECT_EQ(session->Commit(), 1);
    EXPECT_EQ(RowsOf(1), before);

    // The same deletion now goes through, which shows that the failures left no lock or open
    // transaction behind.
    ASSERT_EQ(Access()->DeleteData(1, nullptr, 0, -1), 1) << LastErrorText();
    EXPECT_EQ(CatalogRows("Rights", 1), 0);
}

TEST_F(DataServerFaultTest, AFullDiskLosesNothingAndNamesItsCause) {
    AddBulkRows(1, 400);
    const auto before = RowsOf(1);
    {
        // 48 KiB is far less than the roughly 240,000 characters of bulk rows. The limit sits in a
        // block of its own so that it ends before the checks.
        qvtest::FileSizeLimit full(48 * 1024);
        EXPECT_EQ(Access()->DeleteData(1, nullptr, 0, -1), 0);
    }
    // The word "disk" occurs both in "database or disk is full" and in "disk I/O error", so the
    // check holds whichever of the two the engine reports.
    EXPECT_NE(LastErrorText().find("disk"), std::string::npos) << LastErrorText();
    // SQLite may end the transaction itself on such an error. A ROLLBACK sent after that fails
    // with "cannot rollback", and this second message must not replace the real cause.
    EXPECT_EQ(LastErrorText().find("cannot rollback"), std::string::npos) << LastErrorText();
    EXPECT_EQ(RowsOf(1), before);
    EXPECT_EQ(CatalogRows("Rights", 1), 1);

    // A caller's transaction that the engine ended keeps the first cause too.
    auto session = Session();
    ASSERT_EQ(session->StartTransaction(), 1);
    std::unique_ptr<CZarnDBAStatement> st;
    session->CreateStatement(st);
    // The statement runs without the limit, so the failure below comes from the commit.
    ASSERT_EQ(st->ExecuteDirect("DELETE FROM Bulk"), 1);
    {
        qvtest::FileSizeLimit full(48 * 1024);
        EXPECT_EQ(session->Commit(), 0);
    }
    EXPECT_NE(LastErrorText().find("disk"), std::string::npos) << LastErrorText();
    EXPECT_EQ(session->Rollback(), 1);  // the engine rolled back already
    // The successful Rollback must not wipe out the cause that the failed commit left.
    EXPECT_NE(LastErrorText().find("disk"), std::string::npos) << LastErrorText();
    EXPECT_EQ(RowsOf(1), before);
}

TEST_F(DataServerFaultTest, ReadersSeeTheLastCommittedStateOfAKilledOrBusyWriter) {
    // Creates the Bulk table before the fork, as the child only inserts into it.
    AddBulkRows(2, 10);
    const auto before = RowsOf(1);
    pid_t child = ::fork();
    if (child == 0) {
        // Writes far more than its cache holds, so the uncommitted pages
        // reach the disk, and dies in the middle of the transaction.
        auto db = Database();
        // With room for only five pages, changed pages spill into the write-ahead log long before
        // a commit.
        db->ExecScript("PRAGMA cache_size = 5");
        db->Begin();
        db->Exec("DELETE FROM QvKanyosaki");
        db->Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                 "INSERT INTO Bulk SELECT 1, hex(randomblob(300)) FROM n");
        ::raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Proves that uncommitted pages did reach the log. With a small log the checks below would
    // pass without testing anything.
    ASSERT_GT(fs::file_size(dataserver::ServerPath("DEMO") / "qv72demo.qvdb-wal"), 100000u);

    auto reader = Session(true);
    // The child had deleted all rows of this table, so a reader that took in log pages without a
    // commit would count 0 here.
    EXPECT_EQ(Query(*reader, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = 1")->GetRowCount(), before.at("QvKanyosaki"));
    std::unique_ptr<CZarnDTMData> data;
    EXPECT_EQ(Access()->GetData(1, data, 0), 1) << LastErrorText();

    // A writer in the middle of a long transaction does not hold readers up.
    auto writer = Session();
    ASSERT_EQ(writer->StartTransaction(), 1);
    std::unique_ptr<CZarnDBAStatement> st;
    writer->CreateStatement(st);
    ASSERT_EQ(st->ExecuteDirect("PRAGMA cache_size = 5"), 1);
    ASSERT_EQ(st->ExecuteDirect("DELETE FROM QvKanyosaki"), 1);
    ASSERT_EQ(st->ExecuteDirect("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                "INSERT INTO Bulk SELECT 1, hex(randomblob(300)) FROM n"),
              1);
    // Opened while the writer's transaction is still running. The call also replaces the fixture's
    // source, so the writer session goes on without the data source it came from.
    auto during = Session(true);
    EXPECT_EQ(Query(*during, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = 1")->GetRowCount(), before.at("QvKanyosaki"));
    EXPECT_EQ(writer->Commit(), 1) << LastErrorText();
    // A session opened after the commit sees the empty table, so the rows counted before were
    // really the older state and not a deletion that had no effect.
    EXPECT_EQ(Query(*Session(true), "SELECT * FROM QvKanyosaki")->GetRowCount(), 0);
}

TEST_F(DataServerFaultTest, AReadOnlyDataRootIsReportedAsSuch) {
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        fs::permissions(entry.path(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    if (child == 0) {
        const qvtest::FileOverridesDropped overrides;
        std::unique_ptr<CZarnDTMData> data;
        std::string report = Access()->GetData(1, data, 0) == 1 ? "read " : "unread ";
        // The lock is tried last, so the error code and text read next belong to it and not to
        // GetData.
        report += std::to_string(Access()->GetDataWithLock(1, data, 0));
        report += " " + LastErrorCode() + " " + LastErrorText();
        // Expectations failing in the child would not reach the parent's gtest, so the result
        // travels through the pipe. The _exit after it keeps the child from returning into gtest
        // and running the remaining tests a second time.
        ssize_t n = ::write(fds[1], report.data(), report.size());
        ::_exit(n > 0 ? 0 : 1);
    }
    ::close(fds[1]);
    std::string report;
    char buf[512];
    // read returns 0 only once every write end is closed, which is why the parent closes its own
    // copy first; otherwise this loop would wait for ever.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    // Gives the write permission back so that the directory can be cleared away after the test.
    for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
        fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(report.rfind("read 0 " + std::string(zarnerr::kNotWritable) + " cannot write the lock file", 0), 0u)
        << report;
    EXPECT_NE(report.find("Permission denied"), std::string::npos) << report;
}

TEST_F(DataServerFaultTest, NewCatalogAndDatabaseFilesAreTheirOwnersAloneWithTheirLogs) {
    // With this mask a file created in the usual way gets mode 0644, so the owner-only mode
    // checked below must come from the server code and not from a strict mask in the tester's
    // shell.
    const mode_t umask = ::umask(022);
    dataserver::Admin admin("FRESH", true);
    admin.AddDatabase("NEWDB", "newdb");
    auto db = admin.OpenDatabase("NEWDB");
    db->ExecScript("CREATE TABLE Numbers (Text TEXT); INSERT INTO Numbers VALUES ('123456789012')");
    ::umask(umask);
    std::vector<std::string> files;
    // The admin and the connection stay open during the listing, since SQLite removes the -wal and
    // -shm files when the last connection closes.
    for (const auto& entry : fs::directory_iterator(dataserver::ServerPath("FRESH"))) {
        if (!entry.is_regular_file()) continue;
        files.push_back(entry.path().filename());
        EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << files.back();
    }
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"catalog.sqlite", "catalog.sqlite-shm", "catalog.sqlite-wal",
                                               "newdb.qvdb", "newdb.qvdb-shm", "newdb.qvdb-wal"}));
}

TEST_F(DataServerFaultTest, ValuesOutOfRangeAreRefusedAlikeEverywhere) {
    struct Case {
        const char* stored;
        int answer;  // 1 read, 0 refused with ESA040
        int32_t value;
    };
    // Whole numbers within int32_t are read, the lowest one included. 99999999999 fits 64 bits but
    // not 32, 9.3e18 exceeds even 64 bits, and 2.5 would lose its fraction.
    const Case cases[] = {{"7.0", 1, 7}, {"-2147483648", 1, INT32_MIN}, {"99999999999", 0, 0}, {"1e300", 0, 0},
                          {"-1e300", 0, 0}, {"2.5", 0, 0}, {"9.3e18", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Database()->Exec(std::string("UPDATE QvDataManage SET CompletionFlag = ") + c.stored + " WHERE Y7DataKey = 1");
        std::unique_ptr<CZarnDTMData> data;
        // Loading the data succeeds even with a bad value in it; the refusal comes only when that
        // field is read.
        ASSERT_EQ(Access()->GetData(1, data, 0), 1);
        // No case expects -1, so the comparison with c.value also shows that a refused read sets
        // its output to 0.
        int32_t fromData = -1, fromRows = -1;
        int isNull = -1;
        EXPECT_EQ(data->GetLong("CompletionFlag", fromData, isNull), c.answer);
        if (!c.answer) {
            EXPECT_EQ(LastErrorCode(), zarnerr::kBadValue);
        }
        auto rows = Query(*Session(true), "SELECT CompletionFlag FROM QvDataManage WHERE Y7DataKey = 1");
        EXPECT_EQ(rows->GetLong("CompletionFlag", fromRows, isNull), c.answer);
        if (!c.answer) {
            EXPECT_EQ(LastErrorCode(), zarnerr::kBadValue);
        }
        EXPECT_EQ(fromData, c.value);
        EXPECT_EQ(fromRows, c.value);
        CZarnDTMDataProperty property;
        EXPECT_EQ(Access()->GetProperty(1, property, 0), 1);
    }
    // The next data key would not fit: a new data is refused, not wrapped.
    Database()->Exec("UPDATE CmDataManage SET Y7DataKey = 2147483647 WHERE Y7DataKey = 4");
    std::unique_ptr<CZarnDTMData> fresh;
    Access()->NewData(fresh, 0);
    fresh->SetText("KomonsakiCode", "000999");
    EXPECT_EQ(fresh->SaveData(nullptr, nullptr), 0);
    EXPECT_NE(LastErrorText().find("no free data key"), std::string::npos) << LastErrorText();
}

TEST_F(DataServerFaultTest, StoredHashesOutsideTheIterationRangeAreRefused) {
    const std::string good = dataserver::detail::HashPassword("pw");
    EXPECT_TRUE(dataserver::detail::VerifyPassword("pw", good));
    // "pbkdf2-sha256" has 13 characters, so the first $ is at index 13 and a search from 14 finds
    // the one that ends the iteration count.
    const std::string rest = good.substr(good.find('$', 14));  // "$<salt>$<hash>"
    // Besides numbers that are too large or too small, the list holds a sign, an empty count and
    // 600000x, which a parser stopping at the first non-digit would take for 600000.
    for (const char* count : {"99999999999", "2000001", "99999", "0", "-600000", "600000x", ""}) {
        SCOPED_TRACE(count);
        EXPECT_FALSE(dataserver::detail::VerifyPassword("pw", std::string("pbkdf2-sha256$") + count + rest));
    }
    // A planted hash in the catalog refuses the password at once.
    dataserver::detail::OpenCatalog("DEMO", false)
        ->Exec("UPDATE DataPasswords SET Hash = ? WHERE Y7DataKey = 3", {"pbkdf2-sha256$99999999999" + rest});
    // The count has to be checked before the hash is computed, as that many rounds would hold up
    // the call for a very long time. The caller sees the same code as for a wrong password.
    EXPECT_EQ(Access()->VerifyDataPassword(3, "demo-pass"), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kBadPassword);
}

}  // namespace
