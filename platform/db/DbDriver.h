#pragma once
// The narrow boundary between the data-access stand-in (ZarnDBAccess.h) and
// an SQL engine. Only SQLite is built; another engine implements Connection.
// Drivers throw DbError; the layer above turns it into the platform's
// error codes and 0 answers.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zarndb {

// A calendar date handed to the engine; the engine decides its storage.
struct DateValue {
    int year = 0, month = 0, day = 0;
    bool invalid = false;  // the framework's "invalid" status, kept as such
    bool operator==(const DateValue&) const = default;
};

// A cell or a bound parameter: NULL, integer, real, text or date.
using Value = std::variant<std::monostate, int64_t, double, std::string, DateValue>;

struct Rows {
    std::vector<std::string> columns;           // names as the engine reports them
    std::vector<std::vector<Value>> rows;
};

// A cell of a row read in place: what it holds is valid until its row moves.
struct CellRef {
    enum Kind { Null, Integer, Real, Text, Date };
    Kind kind = Null;
    int64_t integer = 0;
    double real = 0;
    std::string_view text;
    DateValue date;  // only cells of rows kept in memory hold dates

    static CellRef Of(const Value& v);
    Value ToValue() const;
};

// The rows of a query, stepped one at a time; cells of the current row are
// read in place by position. Nothing is fetched ahead: the engine holds its
// place (and a read lock) until the last row is passed or the cursor goes.
// The connection must outlive its cursors.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual int ColumnCount() const = 0;
    virtual const std::string& ColumnName(int column) const = 0;
    // Moves to the next row (the first one after opening): true while there
    // is one. Throws DbError; after the last row the engine lets go.
    virtual bool Step() = 0;
    // A cell of the current row; `column` must be within ColumnCount.
    virtual CellRef Cell(int column) = 0;
};

// What went wrong, as far as callers must tell it apart: a statement the
// engine refuses (Sql, Constraint) from a file or device that fails under it
// (Full, Io, Corrupt), a lock held elsewhere (Busy) and a file that may only
// be read (ReadOnly).
class DbError : public std::runtime_error {
public:
    enum Kind { Open, Sql, Constraint, Busy, ReadOnly, Full, Io, Corrupt };
    DbError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class Connection {
public:
    virtual ~Connection() = default;
    // Runs a statement with "?" placeholders bound to `params`; returns the
    // number of rows changed.
    virtual int64_t Exec(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    // Runs a query with bound parameters and returns every row.
    virtual Rows Query(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    // Runs a query with bound parameters and returns its rows unread.
    virtual std::unique_ptr<Cursor> Open(const std::string& sql, const std::vector<Value>& params = {}) = 0;
    // Runs several statements without parameters (schema scripts).
    virtual void ExecScript(const std::string& sql) = 0;
    virtual void Begin() = 0;
    // Throws when nothing was committed; when the engine had already ended
    // the transaction after an error, the error names that first cause.
    virtual void Commit() = 0;
    // Does nothing when the engine has already ended the transaction, so a
    // rollback in an error path never replaces the error that ended it.
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // Non-empty while a transaction begun here was ended by the engine after
    // an error (disk full, I/O error, ...) and neither committed nor rolled
    // back since: the message of that error.
    virtual std::string AbortedTransactionCause() const = 0;
    // Names of the tables of the database (for whole-data deletion).
    virtual std::vector<std::string> TableNames() = 0;
    // Names of the columns of a table (empty for no such table).
    virtual std::vector<std::string> ColumnNames(const std::string& table) = 0;
    // The engine's name for a row's own key in a single-table query
    // ("rowid"); "" when the engine has none (fetched rows are then
    // read-only).
    virtual std::string RowIdName() const = 0;
    // `count` further connections to the same database that only read, each
    // inside a transaction; all of them see one committed state, the one this
    // connection would read at the time. Empty when the engine cannot open
    // more (a database in memory, an engine without the means), when this
    // connection is inside a transaction (its own changes would be missed)
    // or still stepping the rows of a query (it holds an older state), or
    // when other writers kept committing meanwhile. Never throws.
    virtual std::vector<std::shared_ptr<Connection>> OpenReaders(int count) {
        (void)count;
        return {};
    }
};

struct OpenOptions {
    bool readOnly = false;
    bool create = false;  // create the file when missing (builders only)
    // false: commits are not flushed to the disk one by one; for a builder
    // that makes the finished file durable as a whole.
    bool durable = true;
};

// Ends a transaction in an error path. It never throws, so the error on its
// way stays the one reported.
inline void RollbackAfterError(Connection& connection) noexcept {
    try {
        connection.Rollback();
    } catch (...) {
    }
}

// An identifier as SQL text: in double quotes, a quote inside doubled.
std::string QuoteName(const std::string& name);
// A text as part of a LIKE pattern that matches it literally with the escape
// character "\\" (ESCAPE '\\'): "%", "_" and "\\" in it match only themselves.
std::string LikeLiteral(const std::string& text);
// A name of letters, digits and "_" that does not start with a digit.
bool IsPlainName(const std::string& name);

// A cell as an integer: an integer, or a real without a fraction inside the
// target's range. False for anything else (NULL, text, 2.5, 1e300, NaN), so
// that no conversion leaves the range of its type.
template <class T>
bool ToInteger(const Value& v, T& out);
template <class T>
bool ToInteger(const CellRef& cell, T& out) {
    if (cell.kind == CellRef::Integer) return ToInteger(Value{cell.integer}, out);
    if (cell.kind == CellRef::Real) return ToInteger(Value{cell.real}, out);
    return false;
}
template <class T>
bool ToInteger(const Value& v, T& out) {
    int64_t n = 0;
    if (auto i = std::get_if<int64_t>(&v)) {
        n = *i;
    } else if (auto d = std::get_if<double>(&v)) {
        // 2^63 is exact as a double; NaN fails every comparison.
        if (!(*d >= -9223372036854775808.0 && *d < 9223372036854775808.0) || std::trunc(*d) != *d) return false;
        n = static_cast<int64_t>(*d);
    } else {
        return false;
    }
    if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (n > 0 && static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
        return false;
    out = static_cast<T>(n);
    return true;
}

// SQLite: one file per database. Dates are stored as text "YYYY/MM/DD"
// ("INVALID" for the invalid status) in columns with the QVDATE collation.
// A created file keeps its changes in a write-ahead log, so that readers see
// the last committed state while a writer works or after it died. A file in
// a folder that may not be written is read as it stands. The function
// QVENC16FIND(text, part) answers 1 when `part` occurs in `text` at a
// multiple of four characters (where a character of the platform's name
// encoding starts), 0 when not, NULL for a NULL argument.
std::shared_ptr<Connection> OpenSqlite(const std::filesystem::path& file, const OpenOptions& options);

namespace testing {
// Called with the SQL of every statement before the engine runs it; it may
// throw a DbError to stand for a failing disk. Null removes it.
void SetStatementHook(std::function<void(const std::string& sql)> hook);
}  // namespace testing

}  // namespace zarndb
