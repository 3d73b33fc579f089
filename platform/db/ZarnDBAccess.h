#pragma once
// Stand-in for the platform's data-access library: data source, session,
// statement object and result set over a database of a data server
// (DataServer.h). Every operation answers 1 for success and 0 for failure;
// on failure the platform's last error (HultErrorInfo.h) holds the code
// (ZarnErrorCodes.h). Objects are released by dropping their unique_ptr; a
// session or result set may outlive the object that made it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dates/OleDateTime.h"
#include "platform/db/DbDriver.h"

// A date-time value with a status, as the framework hands dates over:
// status 0 valid, 1 invalid, 2 null. Only the date part is kept.
class CZarnDBADateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // Day 0 of the framework (30 December 1899), valid.
    CZarnDBADateTime() = default;
    // The date; invalid when it does not exist or its year is outside 100..9999.
    CZarnDBADateTime(int year, int month, int day);

    static CZarnDBADateTime Invalid();
    static CZarnDBADateTime Null();

    // The framework's date-time value and back; the time of day is dropped.
    CZarnDBADateTime(const COleDateTime& value);
    COleDateTime ToOleDateTime() const;

    int GetStatus() const { return m_status; }
    void SetStatus(int status) { m_status = status; }
    // -1 unless the value is valid.
    int GetYear() const { return m_status == valid ? m_year : -1; }
    int GetMonth() const { return m_status == valid ? m_month : -1; }
    int GetDay() const { return m_status == valid ? m_day : -1; }

    bool operator==(const CZarnDBADateTime& other) const;

private:
    int m_year = 1899, m_month = 12, m_day = 30;
    int m_status = valid;
};

// A stored date as the data manager reads a data's header: a text scanned
// as year, month and day of up to 4, 2 and 2 digits, each parted by any one
// character ("2018/10/1", "2018.10.01"); NULL the null status; a number, or
// a text that scans as no date, the invalid status.
CZarnDBADateTime ZarnDBAScanHeaderDate(const zarndb::CellRef& cell);

// The key with which a database's data source is opened. The data manager
// hands it out (CZarnDTMDTAccess::GetEncryptionKey); it is never logged.
class CZarnDBAEncryptionKey {
public:
    CZarnDBAEncryptionKey() = default;
    explicit CZarnDBAEncryptionKey(std::string key) : m_key(std::move(key)) {}
    bool IsEmpty() const { return m_key.empty(); }
    const std::string& GetKey() const { return m_key; }
    void SetKey(const std::string& key) { m_key = key; }

private:
    std::string m_key;
};

// A bound parameter of a statement ("?" in the SQL, in order).
class CZarnDBAParam {
public:
    CZarnDBAParam() = default;  // NULL
    CZarnDBAParam(int32_t v) : m_value(int64_t{v}) {}
    CZarnDBAParam(int64_t v) : m_value(v) {}
    CZarnDBAParam(double v) : m_value(v) {}
    CZarnDBAParam(const char* v) : m_value(std::string(v)) {}
    CZarnDBAParam(std::string v) : m_value(std::move(v)) {}
    // A date compares equal to the stored column value of the same day.
    CZarnDBAParam(const CZarnDBADateTime& v);
    CZarnDBAParam(const COleDateTime& v) : CZarnDBAParam(CZarnDBADateTime(v)) {}
    static CZarnDBAParam Null() { return CZarnDBAParam(); }
    const zarndb::Value& value() const { return m_value; }

private:
    zarndb::Value m_value;
};

// The rows of a query. A result set made by a statement steps the engine's
// cursor as MoveNext moves and holds no rows of its own; one that is asked
// to change a fetched row (a setter without AddNew) or for its row count
// keeps the current and the remaining rows from then on. Column names are
// resolved once, when the result opens, to positions that every getter and
// setter by name then uses; the getters by position skip even that.
class CZarnDBAResultSet {
public:
    // Rows already in memory; a leading column named by the statement's row
    // key alias holds each row's key.
    CZarnDBAResultSet(std::shared_ptr<zarndb::Connection> conn, zarndb::Rows rows, std::string baseTable);
    // Rows stepped from the engine's cursor (placed on its first row here;
    // a DbError of that step travels on).
    CZarnDBAResultSet(std::shared_ptr<zarndb::Connection> conn, std::unique_ptr<zarndb::Cursor> cursor,
                      std::string baseTable);
    ~CZarnDBAResultSet();
    CZarnDBAResultSet(const CZarnDBAResultSet&) = delete;
    CZarnDBAResultSet& operator=(const CZarnDBAResultSet&) = delete;

    // 1 when past the last row (or no rows), else 0. When the engine failed
    // while moving, the rows did not end: 0 until a getter or MoveNext has
    // answered that failure (ESB020), 1 after.
    int IsEOF() const;
    // 1 when moved; 0 at end (ESA030) or when the engine failed (ESB020).
    int MoveNext();
    // Keeps the remaining rows (see above) to count them.
    int GetRowCount();
    int GetColumnCount() const;
    std::string GetColumnName(int index) const;
    // The position of a column (case-insensitive name), or -1 with ESA020.
    int FindColumn(std::string_view column) const;
    // The one table the query reads ("SELECT ... FROM <table> ..."), or "".
    const std::string& GetTableName() const;
    // Where the current row lies, for messages: its stored row key when the
    // query fetched it ("SELECT * FROM <table>"), else -1; and its position
    // among the rows of the query, from 1 (0 with no current row).
    int64_t GetRowKey() const;
    int64_t GetRowNumber() const;

    // Getters of the current row, column by name (case-insensitive) or by
    // position. Each sets isNull (1 for NULL, else 0) and answers 1, or 0 with
    // a code: no such column ESA020, no current row ESA030, value not of the
    // type or out of its range ESA040. NULL numbers read as 0 with answer 1.
    // GetText and GetDate answer 0 with ESA010 for NULL (value empty / null
    // status, isNull 1); no message text is made for it. An invalid stored
    // date reads with the invalid status.
    int GetByte(std::string_view column, uint8_t& value, int& isNull) const;
    int GetShort(std::string_view column, int16_t& value, int& isNull) const;
    int GetLong(std::string_view column, int32_t& value, int& isNull) const;
    int GetDouble(std::string_view column, double& value, int& isNull) const;
    int GetText(std::string_view column, std::string& value, int& isNull) const;
    int GetDate(std::string_view column, CZarnDBADateTime& value, int& isNull) const;
    int GetDate(std::string_view column, COleDateTime& value, int& isNull) const;
    int GetByte(int column, uint8_t& value, int& isNull) const;
    int GetShort(int column, int16_t& value, int& isNull) const;
    int GetLong(int column, int32_t& value, int& isNull) const;
    int GetDouble(int column, double& value, int& isNull) const;
    int GetText(int column, std::string& value, int& isNull) const;
    int GetDate(int column, CZarnDBADateTime& value, int& isNull) const;
    // A date of a data's header, converted by ZarnDBAScanHeaderDate: 1 (NULL
    // sets isNull), or 0 with ESA020 or ESA030 as above.
    int GetHeaderDate(std::string_view column, CZarnDBADateTime& value, int& isNull) const;

    // Writing: AddNew starts an empty row (all NULL); the setters fill it by
    // column name (isNull 1 writes NULL); Update inserts it into the query's
    // table (the single table after FROM); the row does not join the rows
    // being walked. Without AddNew the setters change the current fetched
    // row and Update writes the changed columns back; that needs a
    // "SELECT * FROM <table> ..." query (else ESA050).
    int AddNew();
    int SetByte(std::string_view column, uint8_t value, int isNull);
    int SetShort(std::string_view column, int16_t value, int isNull);
    int SetLong(std::string_view column, int32_t value, int isNull);
    int SetDouble(std::string_view column, double value, int isNull);
    int SetText(std::string_view column, const std::string& value, int isNull);
    int SetDate(std::string_view column, const CZarnDBADateTime& value, int isNull);
    int SetDate(std::string_view column, const COleDateTime& value, int isNull) {
        return SetDate(column, CZarnDBADateTime(value), isNull);
    }
    int Update();

private:
    int UpdateFetched();
    struct Impl;
    std::unique_ptr<Impl> m;
};

class CZarnDBAStatement {
public:
    explicit CZarnDBAStatement(std::shared_ptr<zarndb::Connection> conn);
    // Runs a query into a new result set, placed on its first row (the rows
    // are stepped as the result set moves). The two integers are the
    // platform's cursor options and are ignored.
    int Execute(std::unique_ptr<CZarnDBAResultSet>& resultSet, const std::string& sql, int cursorType = 1, int options = 0);
    // The same with "?" placeholders bound to `params` in order. Values from
    // outside always travel this way, never spliced into the SQL.
    int Execute(std::unique_ptr<CZarnDBAResultSet>& resultSet, const std::string& sql,
                const std::vector<CZarnDBAParam>& params);
    // Runs a statement without a result set (DELETE, UPDATE, ...).
    // `changed`, when given, receives the number of rows changed.
    int ExecuteDirect(const std::string& sql, const std::vector<CZarnDBAParam>& params = {},
                      int64_t* changed = nullptr);

private:
    std::shared_ptr<zarndb::Connection> m_conn;
};

class CZarnDBASession {
public:
    explicit CZarnDBASession(std::shared_ptr<zarndb::Connection> conn);
    ~CZarnDBASession();  // rolls back a transaction still open
    CZarnDBASession(const CZarnDBASession&) = delete;
    CZarnDBASession& operator=(const CZarnDBASession&) = delete;

    int StartTransaction();  // 0 when one is already open
    // 0 when none is open, or when a commit step or the engine refused: the
    // steps made are taken back, and a transaction still open is left, with
    // its steps, for the caller's Rollback.
    int Commit();
    int Rollback();          // 0 when none is open
    // A change kept outside this session's database (the data manager's
    // catalog) that must hold exactly when the open transaction commits: at
    // Commit, `prepare` makes it durable right before the engine commits,
    // and a throw of it refuses the commit, so that nothing commits without
    // it. When the engine's commit (or a later step's prepare) then fails,
    // `undo` takes the change back. A process killed between the two leaves
    // the change made for a transaction that never committed: its owner must
    // read such a change as nothing. The steps go with the transaction's end
    // (commit or rollback). 0 (ESB030) when no transaction is open.
    int AddCommitStep(std::function<void()> prepare, std::function<void()> undo);
    int CreateStatement(std::unique_ptr<CZarnDBAStatement>& statement);
    // 1 with `count` sessions over connections of their own that only read,
    // each inside a transaction, all seeing the one state of the database
    // this session would read now (so rows may be read on several threads,
    // a session each); 0 (ESB010) when that cannot be had: a session inside
    // a transaction or with a result set still stepping, an engine that
    // cannot open more, writers committing.
    int CreateReaders(int count, std::vector<std::unique_ptr<CZarnDBASession>>& readers);
    // The engine connection, for the data manager's own use.
    const std::shared_ptr<zarndb::Connection>& Connection() const { return m_conn; }

private:
    struct CommitStep {
        std::function<void()> prepare, undo;
    };
    std::shared_ptr<zarndb::Connection> m_conn;
    std::vector<CommitStep> m_commitSteps;
};

class CZarnDBADataSource {
public:
    CZarnDBADataSource();
    ~CZarnDBADataSource();
    CZarnDBADataSource(const CZarnDBADataSource&) = delete;
    CZarnDBADataSource& operator=(const CZarnDBADataSource&) = delete;

    // Opens the database that the data server `server` knows under the
    // connection database name `connectName`. The owner and password are
    // checked when the server keeps an owner for the database; the key must
    // be the database's encryption key. Failure codes: ESD002 (no server),
    // ESB010 (no such database / file), ESB011 (key), ESB012 (owner).
    int Open(const std::string& server, const std::string& connectName, const std::string& owner,
             const std::string& password, const CZarnDBAEncryptionKey& key);
    // Before Open: open the file for reading only (writes then fail).
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void Close();
    int IsOpen() const { return m_conn ? 1 : 0; }
    // 1 with a new session; 0 (ESB040) when not open.
    int CreateSession(std::unique_ptr<CZarnDBASession>& session);

private:
    std::shared_ptr<zarndb::Connection> m_conn;
    bool m_readOnly = false;
};

// The factory of the library (object kind 1: data source).
std::unique_ptr<CZarnDBADataSource> ZarnDBACreateDataSource();
