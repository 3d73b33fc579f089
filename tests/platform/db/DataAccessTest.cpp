// Result sets, dates, transactions and bound parameters on a demo database.
#include <gtest/gtest.h>

#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServer.h"
#include "tests/platform/db/DataServerTestSupport.h"

using qvtest::LastErrorCode;

namespace {

// Adds nothing to the demo server fixture. Session(true) opens a session that refuses writes,
// Session() one that accepts them. A result set from Query already stands on its first row, so
// values can be read without a MoveNext.
class DataAccessTest : public qvtest::DemoServerTest {};

TEST_F(DataAccessTest, ReadsTheProfileRowsByColumnNameInAnyCase) {
    auto session = Session(true);
    auto rs = Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey=? ORDER BY Y7DataKey", {int32_t{1}});
    ASSERT_EQ(rs->IsEOF(), 0);
    uint8_t b = 0;
    int32_t l = 0;
    int16_t s = 0;
    double d = -1;
    std::string text;
    int isNull = -1;
    EXPECT_EQ(rs->GetLong("y7datakey", l, isNull), 1);
    EXPECT_EQ(l, 1);
    // One stored number can be read as a byte, a short or a double, as long as the value fits the
    // type asked for.
    EXPECT_EQ(rs->GetByte("SISANLENGTH", b, isNull), 1);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(rs->GetShort("SisanLength", s, isNull), 1);
    EXPECT_EQ(s, 4);
    EXPECT_EQ(rs->GetDouble("sisanlength", d, isNull), 1);
    EXPECT_EQ(d, 4.0);
    EXPECT_EQ(rs->GetText("daichouhyoumei1", text, isNull), 1);
    EXPECT_EQ(text, "減価償却資産台帳");
    // Stepping off the last row still answers 1. Only a step from the end answers 0, so loops have
    // to test IsEOF and not the result of MoveNext.
    EXPECT_EQ(rs->MoveNext(), 1);
    EXPECT_EQ(rs->IsEOF(), 1);
    EXPECT_EQ(rs->MoveNext(), 0);
    EXPECT_EQ(rs->GetLong("Y7DataKey", l, isNull), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoRow);
}

TEST_F(DataAccessTest, NullsUnknownColumnsAndWrongTypesAnswerWithCodes) {
    auto session = Session(true);
    auto rs = Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = 3");
    // The starting values of text and b differ from what the reads should leave, so a getter that
    // does not write its output is noticed.
    std::string text = "x";
    int isNull = 0;
    uint8_t b = 9;
    // The empty text written as '' stays a text; a missing one is NULL.
    EXPECT_EQ(rs->GetText("DaiChouhyoumei1", text, isNull), 1);
    EXPECT_EQ(isNull, 0);
    // NULL is reported differently by type: a text answers 0 with kNullValue, while a number
    // answers 1 and reads as 0. Both set isNull, which is the flag to check for either.
    EXPECT_EQ(rs->GetText("DaiChouhyoumei2", text, isNull), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNullValue);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(text, "");
    EXPECT_EQ(rs->GetByte("DaiKaipage1", b, isNull), 1);  // NULL number reads 0
    EXPECT_EQ(b, 0);
    EXPECT_EQ(isNull, 1);
    EXPECT_EQ(rs->GetByte("NoSuchColumn", b, isNull), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoColumn);
    EXPECT_EQ(rs->GetByte("DaiChouhyoumei1", b, isNull), 0);  // text into a byte
    EXPECT_EQ(LastErrorCode(), zarnerr::kBadValue);
    // A value above the range of the asked type is refused, not cut.
    auto big = Query(*session, "SELECT 300 AS v, 70000 AS w, 3000000000 AS x");
    int16_t s = 0;
    int32_t l = 0;
    // The limits are 255, 32767 and 2147483647. Cut to size, 300 would read as 44 and 70000 as
    // 4464, both of which look like real data.
    EXPECT_EQ(big->GetByte("v", b, isNull), 0);
    EXPECT_EQ(big->GetShort("w", s, isNull), 0);
    EXPECT_EQ(big->GetLong("x", l, isNull), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kBadValue);
}

TEST_F(DataAccessTest, DatesSurviveTheRoundTripIncludingNullAndInvalid) {
    // One date written and read back. answer and isNullOut describe the reading side, where a NULL
    // date makes GetDate return 0.
    struct Case {
        const char* what;
        CZarnDBADateTime value;
        int isNullIn;
        int answer;  // of GetDate
        int isNullOut;
        CZarnDBADateTime expected;
    };
    // A date that does not exist is stored as invalid, which is a value and not NULL, so it reads
    // back with answer 1. The null flag wins over a real date: 1 April 2024 written with flag 1
    // comes back as NULL.
    const Case cases[] = {
        {"leap day", CZarnDBADateTime(2024, 2, 29), 0, 1, 0, CZarnDBADateTime(2024, 2, 29)},
        {"era change", CZarnDBADateTime(2019, 5, 1), 0, 1, 0, CZarnDBADateTime(2019, 5, 1)},
        {"no such day", CZarnDBADateTime(2023, 2, 29), 0, 1, 0, CZarnDBADateTime::Invalid()},
        {"invalid", CZarnDBADateTime::Invalid(), 0, 1, 0, CZarnDBADateTime::Invalid()},
        {"null status", CZarnDBADateTime::Null(), 0, 0, 1, CZarnDBADateTime::Null()},
        {"null flag", CZarnDBADateTime(2024, 4, 1), 1, 0, 1, CZarnDBADateTime::Null()},
    };
    auto session = Session();
    // Each case gets a key of its own, so no row read back can stem from an earlier case.
    int32_t key = 100;
    for (const Case& c : cases) {
        // No row has this key yet. The empty result only supplies the table and its columns for
        // AddNew.
        auto rs = Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = ?", {key});
        // AddNew opens the new row, the setters fill it, and Update writes it to the table.
        ASSERT_EQ(rs->AddNew(), 1);
        rs->SetLong("Y7DataKey", key, 0);
        ASSERT_EQ(rs->SetDate("SeturituYMD", c.value, c.isNullIn), 1);
        ASSERT_EQ(rs->Update(), 1) << c.what << ": " << LastErrorCode();
        auto back = Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = ?", {key});
        // This date is not among the expected ones, so a GetDate that leaves its output alone
        // fails the comparison.
        CZarnDBADateTime got(1999, 1, 1);
        int isNull = -1;
        EXPECT_EQ(back->GetDate("SeturituYMD", got, isNull), c.answer) << c.what;
        EXPECT_EQ(isNull, c.isNullOut) << c.what;
        EXPECT_TRUE(got == c.expected) << c.what << ": status " << got.GetStatus() << " " << got.GetYear();
        // An invalid date answers -1 for every part, so a caller who skips the status does not get
        // a plausible day.
        if (c.expected.GetStatus() == CZarnDBADateTime::invalid) {
            EXPECT_EQ(got.GetYear(), -1);
            EXPECT_EQ(got.GetMonth(), -1);
            EXPECT_EQ(got.GetDay(), -1);
        }
        ++key;
    }
}

TEST_F(DataAccessTest, FrameworkDateTimesTravelWithTheirStatus) {
    COleDateTime nullValue;
    nullValue.SetStatus(COleDateTime::null);
    COleDateTime invalidValue;
    invalidValue.SetStatus(COleDateTime::invalid);
    // The first value has a time of 13:05, to show that the column stores only the day. The other
    // two carry nothing but a status.
    const COleDateTime values[] = {COleDateTime(2019, 4, 30, 13, 5, 0), invalidValue, nullValue};
    auto session = Session();
    int32_t key = 300;
    for (const COleDateTime& v : values) {
        auto rs = Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = ?", {key});
        ASSERT_EQ(rs->AddNew(), 1);
        rs->SetLong("Y7DataKey", key, 0);
        // The null flag is 0 for all three values, so the NULL in the last row comes from the
        // status of the value alone.
        rs->SetDate("NendoFrom1", v, 0);
        ASSERT_EQ(rs->Update(), 1);
        auto back = Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = ?", {CZarnDBAParam(key)});
        COleDateTime got(2000, 1, 1);
        int isNull = -1;
        back->GetDate("NendoFrom1", got, isNull);
        EXPECT_EQ(got.GetStatus(), v.GetStatus());
        EXPECT_EQ(isNull, v.GetStatus() == COleDateTime::null ? 1 : 0);
        if (v.GetStatus() == COleDateTime::valid) {
            // Packs year, month and day into one number: 2019 * 10000 + 4 * 100 + 30.
            EXPECT_EQ(got.GetYear() * 10000 + got.GetMonth() * 100 + got.GetDay(), 20190430);
            EXPECT_EQ(got.GetHour(), 0);  // dates keep no time of day
        }
        ++key;
    }
}

TEST_F(DataAccessTest, DateColumnsMatchEitherSeparatorAndOrderByDay) {
    auto session = Session(true);
    // Both spellings have to find the same single row, so a bound text is matched as a date and
    // not character by character.
    for (const char* text : {"2023-04-01", "2023/04/01"}) {
        auto rs = Query(*session, "SELECT * FROM QvDataManage WHERE JigyonendoFrom = ?", {text});
        ASSERT_EQ(rs->GetRowCount(), 1) << text;
        int32_t key = 0;
        int isNull;
        rs->GetLong("Y7DataKey", key, isNull);
        EXPECT_EQ(key, 1);
    }
    auto byDate = Query(*session, "SELECT * FROM QvDataManage WHERE JigyonendoFrom = ?",
                        {CZarnDBAParam(CZarnDBADateTime(2023, 10, 1))});
    EXPECT_EQ(byDate->GetRowCount(), 1);
    // Dates written into the statement as literals are compared by day too, with both ends
    // included.
    auto range = Query(*session,
                       "SELECT Y7DataKey FROM QvDataManage WHERE ( JigyonendoTo >= '2023-12-31' ) AND "
                       "( JigyonendoTo <= '2024-03-31' ) ORDER BY JigyonendoTo, Y7DataKey");
    std::vector<int32_t> keys;
    for (; !range->IsEOF(); range->MoveNext()) {
        int32_t k;
        int isNull;
        range->GetLong("Y7DataKey", k, isNull);
        keys.push_back(k);
    }
    // Key 5 ahead of 1 and 3 shows that the date decides the order; the key only settles equal
    // dates.
    EXPECT_EQ(keys, (std::vector<int32_t>{5, 1, 3}));
}

TEST_F(DataAccessTest, TransactionsCommitAndRollBack) {
    auto session = Session();
    std::unique_ptr<CZarnDBAStatement> st;
    session->CreateStatement(st);
    // Runs a new query at each call, so it sees the table as it is at that moment. It holds the
    // session by reference and must not be called once the session is reset further down.
    auto count = [&](int32_t key) { return Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = ?", {key})->GetRowCount(); };

    ASSERT_EQ(session->StartTransaction(), 1);
    // The refused second start leaves the first transaction open, so the insert and rollback below
    // still belong to it.
    EXPECT_EQ(session->StartTransaction(), 0);  // no nesting
    ASSERT_EQ(st->ExecuteDirect("INSERT INTO QvKanyosaki (Y7DataKey) VALUES (?)", {int32_t{200}}), 1);
    ASSERT_EQ(session->Rollback(), 1);
    EXPECT_EQ(count(200), 0);

    ASSERT_EQ(session->StartTransaction(), 1);
    ASSERT_EQ(st->ExecuteDirect("INSERT INTO QvKanyosaki (Y7DataKey) VALUES (?)", {int32_t{201}}), 1);
    ASSERT_EQ(session->Commit(), 1);
    EXPECT_EQ(count(201), 1);
    // The commit above has closed the transaction. Another one has nothing to close and fails with
    // kTransaction.
    EXPECT_EQ(session->Commit(), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kTransaction);

    // A session dropped inside a transaction leaves nothing behind.
    ASSERT_EQ(session->StartTransaction(), 1);
    ASSERT_EQ(st->ExecuteDirect("DELETE FROM QvKanyosaki WHERE Y7DataKey = ?", {int32_t{1}}), 1);
    // The statement goes before the session it came from, and the session before the source.
    // Dropping the session with its transaction open has to undo the delete, which is then checked
    // through a session opened afresh.
    st.reset();
    session.reset();
    source.reset();
    auto again = Session(true);
    EXPECT_EQ(Query(*again, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = 1")->GetRowCount(), 1);
}

TEST_F(DataAccessTest, ReadersSeeTheStateTheyOpenedOnAndOnlyRead) {
    auto session = Session();
    std::unique_ptr<CZarnDBAStatement> st;
    session->CreateStatement(st);
    // Takes the session as a parameter because the same key is counted through the writer and
    // through each reader.
    auto count = [&](CZarnDBASession& s, int32_t key) {
        return Query(s, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = ?", {key})->GetRowCount();
    };
    ASSERT_EQ(st->ExecuteDirect("INSERT INTO QvKanyosaki (Y7DataKey) VALUES (?)", {int32_t{210}}), 1);
    std::vector<std::unique_ptr<CZarnDBASession>> readers;
    ASSERT_EQ(session->CreateReaders(3, readers), 1);
    ASSERT_EQ(readers.size(), 3u);
    // What was committed before they opened is seen, what came after is not.
    ASSERT_EQ(st->ExecuteDirect("INSERT INTO QvKanyosaki (Y7DataKey) VALUES (?)", {int32_t{211}}), 1);
    // Row 210 was inserted before CreateReaders and row 211 after it. All three readers must agree
    // on this, so work split among them rests on one state of the data.
    for (auto& reader : readers) {
        EXPECT_EQ(count(*reader, 210), 1);
        EXPECT_EQ(count(*reader, 211), 0);
    }
    // The writing session is not held to that state and sees its newer row at once.
    EXPECT_EQ(count(*session, 211), 1);
    std::unique_ptr<CZarnDBAStatement> write;
    readers[0]->CreateStatement(write);
    // Readers refuse to write although the session they were made from can.
    EXPECT_EQ(write->ExecuteDirect("DELETE FROM QvKanyosaki WHERE Y7DataKey = ?", {int32_t{210}}), 0);

    // Inside a transaction the session's own changes would be missed; a
    // result set still stepping holds the session on an older state.
    ASSERT_EQ(session->StartTransaction(), 1);
    EXPECT_EQ(session->CreateReaders(2, readers), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kOpenFailed);
    // The vector still held the three readers of the first call. A refused call empties it, so a
    // caller cannot go on with readers of an older state.
    EXPECT_TRUE(readers.empty());
    ASSERT_EQ(session->Rollback(), 1);
    // Five rows match and only the first has been reached, so this result set is still in the
    // middle of its walk.
    auto open = Query(*session, "SELECT * FROM QvKanyosaki");
    ASSERT_EQ(open->IsEOF(), 0);
    EXPECT_EQ(session->CreateReaders(2, readers), 0);
    // Letting go of the result set is enough to end the older state; the same call then succeeds.
    open.reset();
    EXPECT_EQ(session->CreateReaders(2, readers), 1);
}

TEST_F(DataAccessTest, BoundValuesWithQuotesNeverBecomeSql) {
    auto session = Session();
    std::unique_ptr<CZarnDBAStatement> st;
    session->CreateStatement(st);
    // Pasted between quotes, this text would close the literal, add a DELETE and turn the rest
    // into a comment. Bound to a placeholder, it is stored as it stands.
    const std::string hostile = "x'); DELETE FROM CmDataManage; --";
    ASSERT_EQ(st->ExecuteDirect("UPDATE CmDataManage SET Comment = ? WHERE Y7DataKey = ?", {hostile, int32_t{2}}), 1);
    // All five rows are still there, so the DELETE inside the text did not run.
    EXPECT_EQ(Query(*session, "SELECT * FROM CmDataManage")->GetRowCount(), 5);
    // The same text bound as a search value finds the row it was stored in, which shows that it
    // came through unchanged.
    auto rs = Query(*session, "SELECT * FROM CmDataManage WHERE Comment = ?", {hostile});
    ASSERT_EQ(rs->GetRowCount(), 1);
    // A business code with a quote finds exactly its own data.
    auto quoted = Query(*session,
                        "SELECT * FROM CmDataManage INNER JOIN QvDataManage ON CmDataManage.Y7DataKey = "
                        "QvDataManage.Y7DataKey WHERE CmDataManage.KomonsakiCode = ? AND QvDataManage.JigyonendoFrom = ?",
                        {"000101' OR '1'='1", "2023/04/01"});
    // Pasted into the statement, the quote would end the code and the OR would hold for every row.
    // As a bound value it is one long code that no row has.
    EXPECT_EQ(quoted->GetRowCount(), 0);
    // Percent signs and bars arrive as stored.
    std::string text;
    int isNull;
    auto percent = Query(*session, "SELECT * FROM CmDataManage WHERE Y7DataKey = 1");
    percent->GetText("Comment", text, isNull);
    EXPECT_EQ(text, "決算確定済み（100%）");
    auto bar = Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = 4");
    bar->GetText("DaiChouhyoumei1", text, isNull);
    EXPECT_EQ(text, "令和|平成");
    // Placeholders and values must agree in number.
    EXPECT_EQ(st->ExecuteDirect("DELETE FROM QvKanyosaki WHERE Y7DataKey = ?"), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kSqlError);
}

TEST_F(DataAccessTest, FetchedRowsAreWrittenBackAndOtherQueriesAreReadOnly) {
    auto session = Session();
    // Lower-case keywords and a double space still have to be recognised as a plain select of all
    // columns from one table, since only such a result can be written back.
    auto rs = Query(*session, "select *  from QvKanyosaki where Y7DataKey = 2");
    ASSERT_EQ(rs->GetColumnCount(), 146);  // the row key stays hidden
    // The setters change the fetched row in memory; the table changes at Update.
    ASSERT_EQ(rs->SetByte("HasuuSyoukyaku", 3, 0), 1);
    ASSERT_EQ(rs->SetText("DaiChouhyoumei2", "", 1), 1);
    ASSERT_EQ(rs->Update(), 1) << LastErrorCode();
    auto back = Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = 2");
    uint8_t b = 0;
    int isNull;
    back->GetByte("HasuuSyoukyaku", b, isNull);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(Query(*session, "SELECT * FROM QvKanyosaki WHERE Y7DataKey = 1")->GetRowCount(), 1);

    // There is no join here despite the name. Listing columns in place of the star is enough to
    // make the result read-only.
    auto joined = Query(*session, "SELECT Y7DataKey, SisanLength FROM QvKanyosaki WHERE Y7DataKey = 2");
    // The setter still answers 1 on a read-only result. The refusal comes only with Update, so the
    // result of Update must be checked.
    ASSERT_EQ(joined->SetByte("SisanLength", 9, 0), 1);
    EXPECT_EQ(joined->Update(), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNotUpdatable);
}

TEST_F(DataAccessTest, LongStatementsFindTheirTableInOnePass) {
    auto session = Session();
    // Statements far longer than any stack of one frame per character.
    const std::string pad(200000, ' ');
    const std::string literal(200000, 'x');
    // The second statement adds the other forms the search for the table has to get through: a
    // quoted table name, a very long literal and a closing semicolon followed by blanks.
    for (const std::string& sql :
         {"SELECT *" + pad + "FROM QvKanyosaki" + pad + "WHERE Y7DataKey = 2" + pad,
          "SELECT * FROM \"QvKanyosaki\" WHERE Y7DataKey = 2 AND DaiChouhyoumei2 IS NOT '" + literal + "' ;" + pad}) {
        auto rs = Query(*session, sql);
        ASSERT_EQ(rs->GetRowCount(), 1);
        ASSERT_EQ(rs->SetByte("HasuuSyoukyaku", 4, 0), 1);
        EXPECT_EQ(rs->Update(), 1) << LastErrorCode();  // the base table was found
    }
    // Two tables lie behind these rows, so there is no single one to write to, and Update refuses
    // even though the select uses the star.
    auto joined = Query(*session, "SELECT *" + pad + "FROM QvKanyosaki JOIN CmDataManage USING (Y7DataKey)" + pad);
    ASSERT_EQ(joined->SetByte("HasuuSyoukyaku", 4, 0), 1);
    EXPECT_EQ(joined->Update(), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNotUpdatable);
}

TEST_F(DataAccessTest, AFetchedRowWrittenBackInTheMiddleKeepsTheRowsAfterIt) {
    auto session = Session();
    auto rs = Query(*session, "SELECT * FROM QvKanyosaki ORDER BY Y7DataKey");
    std::vector<int32_t> keys;
    int isNull = 0;
    // Walks all rows and changes only the one with key 2. The write happens while rows 3 to 5 are
    // still to come.
    for (; !rs->IsEOF(); rs->MoveNext()) {
        int32_t key = 0;
        ASSERT_EQ(rs->GetLong("Y7DataKey", key, isNull), 1);
        keys.push_back(key);
        // The continue still runs the MoveNext in the loop header, so the other rows are only
        // noted and passed.
        if (key != 2) continue;
        // Counting in the middle of the walk must not move the current row: the write just below
        // still has to reach key 2.
        EXPECT_EQ(rs->GetRowCount(), 5);  // the rows walked and those to come
        ASSERT_EQ(rs->SetText("DaiChouhyoumei2", "書き戻し", 0), 1);
        ASSERT_EQ(rs->Update(), 1) << LastErrorCode();
    }
    // No row is lost, repeated or reordered by the write in between.
    EXPECT_EQ(keys, (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(rs->MoveNext(), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoRow);
    auto back = Query(*session, "SELECT * FROM QvKanyosaki WHERE DaiChouhyoumei2 = '書き戻し'");
    int32_t key = 0;
    back->GetLong("Y7DataKey", key, isNull);
    EXPECT_EQ(key, 2);
    // Exactly one row carries the new text, so the write did not spill over to its neighbours.
    EXPECT_EQ(back->GetRowCount(), 1);
}

TEST_F(DataAccessTest, ColumnsByPositionAndNamesFoundInAnyOrder) {
    auto session = Session(true);
    // Two columns of one name: the first one is found, whatever the order
    // in which the rows ask for the columns.
    auto rs = Query(*session, "SELECT 1 AS a, 2 AS A, 'x' AS t UNION ALL SELECT 3, 4, 'y' UNION ALL SELECT 5, 6, 'z'");
    // Positions count from 0 and names compare without case, so "T" finds the third column, t.
    ASSERT_EQ(rs->FindColumn("T"), 2);
    EXPECT_EQ(rs->FindColumn("nope"), -1);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoColumn);
    // Each row asks in a different order, and the last one asks for the name in both spellings. A
    // lookup that resumes from the column found before must still come back to the first match.
    const std::vector<std::vector<std::string>> orders = {{"t", "a"}, {"A", "t"}, {"a", "A", "t"}};
    const int32_t firsts[] = {1, 3, 5};
    const char* const texts[] = {"x", "y", "z"};
    for (size_t row = 0; row < 3; ++row, rs->MoveNext()) {
        for (const std::string& name : orders[row]) {
            int isNull = 0;
            std::string text;
            int32_t value = 0;
            if (name == "t") {
                ASSERT_EQ(rs->GetText(name, text, isNull), 1);
                EXPECT_EQ(text, texts[row]);
                EXPECT_EQ(rs->GetText(2, text, isNull), 1);
                EXPECT_EQ(text, texts[row]);
            } else {
                ASSERT_EQ(rs->GetLong(name, value, isNull), 1);
                EXPECT_EQ(value, firsts[row]) << name;
                // Position 1 is the second of the two columns with the same name, whose value is
                // one higher in each row. By position it can be reached; by name the first one is
                // always found.
                EXPECT_EQ(rs->GetLong(1, value, isNull), 1);
                EXPECT_EQ(value, firsts[row] + 1);
            }
        }
    }
    EXPECT_EQ(rs->IsEOF(), 1);
    int32_t value = 0;
    int isNull = 0;
    // The rows are at their end too, yet the answer is kNoColumn: the position is checked before
    // the row.
    EXPECT_EQ(rs->GetLong(3, value, isNull), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kNoColumn);
}

// Rows whose engine fails on the second step, as a disk that fails under it.
class FailingCursor : public zarndb::Cursor {
public:
    int ColumnCount() const override { return 1; }
    const std::string& ColumnName(int) const override { return name_; }
    bool Step() override {
        // The first step gives a row, the second throws, and later ones report the end. A caller
        // that ignores the failure would therefore take the rows for a complete result of one.
        if (++steps_ == 2) throw zarndb::DbError(zarndb::DbError::Io, "disk I/O error");
        return steps_ < 2;
    }
    zarndb::CellRef Cell(int) override {
        zarndb::CellRef c;
        c.kind = zarndb::CellRef::Integer;
        // The value is the number of steps made, so the first row reads as 1.
        c.integer = steps_;
        return c;
    }

private:
    std::string name_ = "v";
    int steps_ = 0;
};

TEST(DataAccessFailure, RowsThatStopOnAFailureNeverLookComplete) {
    // A reader that reads each row meets the failure at its next read.
    CZarnDBAResultSet reader(nullptr, std::make_unique<FailingCursor>(), "");
    int32_t value = 0;
    int isNull = 0;
    ASSERT_EQ(reader.GetLong("v", value, isNull), 1);
    // The cursor's exception does not reach the caller. It becomes the answer 0 with kSqlError,
    // the same form in which a bad statement is reported.
    EXPECT_EQ(reader.MoveNext(), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kSqlError);
    // The end is held back after the failure. A loop that tests only IsEOF thus goes round once
    // more, and its next read reports the error. Were IsEOF 1 here, the loop would end as if all
    // rows had been seen.
    ASSERT_EQ(reader.IsEOF(), 0);
    EXPECT_EQ(reader.GetLong("v", value, isNull), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kSqlError);
    // Once a read has reported the failure the rows are at their end, so the loop cannot run on
    // forever.
    EXPECT_EQ(reader.IsEOF(), 1);
    // A loop that reads nothing still ends.
    CZarnDBAResultSet walker(nullptr, std::make_unique<FailingCursor>(), "");
    int moves = 0;
    // The limit of 5 stops the test itself from hanging if the end never comes. The first move
    // meets the failure and leaves IsEOF at 0, the second reaches the end, which makes 2.
    for (; !walker.IsEOF() && moves < 5; ++moves) walker.MoveNext();
    EXPECT_EQ(moves, 2);
}

TEST_F(DataAccessTest, ReadOnlySourcesRefuseWrites) {
    auto session = Session(true);
    std::unique_ptr<CZarnDBAStatement> st;
    session->CreateStatement(st);
    // The statement has no WHERE and would empty the table if it ran; the count below confirms
    // that all five rows remain.
    EXPECT_EQ(st->ExecuteDirect("DELETE FROM QvKanyosaki"), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kSqlError);
    EXPECT_EQ(Query(*session, "SELECT * FROM QvKanyosaki")->GetRowCount(), 5);
}

TEST_F(DataAccessTest, OpeningNeedsTheServerTheNameAndTheKey) {
    auto access = Access();
    CZarnDBAEncryptionKey key;
    access->GetEncryptionKey(key);
    // With an empty key the case below that passes "" would be using the right one, and its
    // refusal would prove nothing.
    ASSERT_FALSE(key.IsEmpty());
    // One attempt to open with a single thing wrong, and the error code that names it.
    struct Case {
        const char* server;
        const char* connect;
        std::string key;
        const char* code;
    };
    // Each row departs from the working values in one place. "../DEMO" counts as an unknown
    // server, so a server name cannot lead out of the folder of servers. A key with one character
    // too many is refused like an empty one.
    const Case cases[] = {
        {"NOSUCH", "qv72demo", key.GetKey(), zarnerr::kNoServer},
        {"../DEMO", "qv72demo", key.GetKey(), zarnerr::kNoServer},
        {"DEMO", "other", key.GetKey(), zarnerr::kOpenFailed},
        {"DEMO", "qv72demo", "", zarnerr::kBadKey},
        {"DEMO", "qv72demo", key.GetKey() + "0", zarnerr::kBadKey},
    };
    for (const Case& c : cases) {
        auto ds = ZarnDBACreateDataSource();
        EXPECT_EQ(ds->Open(c.server, c.connect, "", "", CZarnDBAEncryptionKey(c.key)), 0) << c.server << c.connect;
        // The code has to be read before CreateSession, which fails as well and replaces it with
        // kNotOpen.
        EXPECT_EQ(LastErrorCode(), c.code) << c.server << " " << c.connect;
        std::unique_ptr<CZarnDBASession> session;
        EXPECT_EQ(ds->CreateSession(session), 0);
        EXPECT_EQ(LastErrorCode(), zarnerr::kNotOpen);
    }
    // A database with an owner wants the owner and the owner's password.
    dataserver::Admin("DEMO", false).SetDatabaseOwner("QV72DB", "qvowner", "s3cret");
    auto ds = ZarnDBACreateDataSource();
    EXPECT_EQ(ds->Open("DEMO", "qv72demo", "qvowner", "wrong", key), 0);
    EXPECT_EQ(LastErrorCode(), zarnerr::kBadOwner);
    // The same source object opens after a refused attempt, so a failed Open does not use it up.
    EXPECT_EQ(ds->Open("DEMO", "qv72demo", "qvowner", "s3cret", key), 1);
}

}  // namespace
