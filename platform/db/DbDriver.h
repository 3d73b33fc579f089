#pragma once
// The narrow boundary between the data-access stand-in (ZarnDBAccess.h) and
// an SQL engine. Only SQLite is built; another engine implements Connection.
// Drivers throw DbError; the layer above turns it into the platform's
// error codes and 0 answers.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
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

class DbError : public std::runtime_error {
public:
    enum Kind { Open, Sql, Constraint, Busy, ReadOnly };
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
    // Runs several statements without parameters (schema scripts).
    virtual void ExecScript(const std::string& sql) = 0;
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // Names of the tables of the database (for whole-data deletion).
    virtual std::vector<std::string> TableNames() = 0;
    // The engine's name for a row's own key in a single-table query
    // ("rowid"); "" when the engine has none (fetched rows are then
    // read-only).
    virtual std::string RowIdName() const = 0;
};

struct OpenOptions {
    bool readOnly = false;
    bool create = false;  // create the file when missing (builders only)
};

// SQLite: one file per database. Dates are stored as text "YYYY/MM/DD"
// ("INVALID" for the invalid status) in columns with the QVDATE collation.
std::shared_ptr<Connection> OpenSqlite(const std::filesystem::path& file, const OpenOptions& options);

}  // namespace zarndb
