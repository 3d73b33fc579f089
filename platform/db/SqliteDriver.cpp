// The SQLite engine behind the data-access stand-in.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "platform/db/DbDriver.h"

namespace zarndb {
namespace {

// Dates are text of one width, so comparing bytes orders them; "/" and "-"
// count as the same separator so that either spelling of a date matches.
int CompareDates(void*, int n1, const void* p1, int n2, const void* p2) {
    auto a = static_cast<const unsigned char*>(p1);
    auto b = static_cast<const unsigned char*>(p2);
    int n = n1 < n2 ? n1 : n2;
    for (int i = 0; i < n; ++i) {
        unsigned char x = a[i] == '-' ? '/' : a[i];
        unsigned char y = b[i] == '-' ? '/' : b[i];
        if (x != y) return x < y ? -1 : 1;
    }
    return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

std::string DateText(const DateValue& d) {
    if (d.invalid) return "INVALID";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day);
    return buf;
}

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &st_, nullptr) != SQLITE_OK)
            Fail();
        if (!st_) throw DbError(DbError::Sql, "empty statement");
    }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(const std::vector<Value>& params) {
        if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(st_))
            throw DbError(DbError::Sql, "parameter count does not match the statement");
        for (size_t i = 0; i < params.size(); ++i) {
            int idx = static_cast<int>(i) + 1;
            const Value& v = params[i];
            int rc;
            if (std::holds_alternative<std::monostate>(v)) rc = sqlite3_bind_null(st_, idx);
            else if (auto p = std::get_if<int64_t>(&v)) rc = sqlite3_bind_int64(st_, idx, *p);
            else if (auto p = std::get_if<double>(&v)) rc = sqlite3_bind_double(st_, idx, *p);
            else if (auto p = std::get_if<std::string>(&v))
                rc = sqlite3_bind_text(st_, idx, p->data(), static_cast<int>(p->size()), SQLITE_TRANSIENT);
            else {
                std::string t = DateText(std::get<DateValue>(v));
                rc = sqlite3_bind_text(st_, idx, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK) Fail();
        }
    }

    // true while a row is ready.
    bool Step() {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail();
    }

    sqlite3_stmt* get() { return st_; }

    [[noreturn]] void Fail() {
        int code = sqlite3_extended_errcode(db_) & 0xFF;
        std::string msg = sqlite3_errmsg(db_);
        DbError::Kind kind = DbError::Sql;
        if (code == SQLITE_CONSTRAINT) kind = DbError::Constraint;
        else if (code == SQLITE_BUSY || code == SQLITE_LOCKED) kind = DbError::Busy;
        else if (code == SQLITE_READONLY) kind = DbError::ReadOnly;
        throw DbError(kind, msg);
    }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

class SqliteConnection : public Connection {
public:
    SqliteConnection(const std::filesystem::path& file, const OpenOptions& options) : readOnly_(options.readOnly) {
        int flags = SQLITE_OPEN_NOMUTEX | (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
        if (options.create && !options.readOnly) flags |= SQLITE_OPEN_CREATE;
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw DbError(DbError::Open, file.string() + ": " + msg);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_create_collation(db_, "QVDATE", SQLITE_UTF8, nullptr, CompareDates);
        // Opening does not read the file: make a non-database fail here.
        try {
            Statement st(db_, "SELECT count(*) FROM sqlite_master");
            st.Step();
        } catch (const DbError& e) {
            sqlite3_close(db_);
            db_ = nullptr;
            throw DbError(DbError::Open, file.string() + ": " + e.what());
        }
    }
    ~SqliteConnection() override {
        if (db_) {
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db_);
        }
    }

    int64_t Exec(const std::string& sql, const std::vector<Value>& params) override {
        Statement st(db_, sql);
        st.Bind(params);
        while (st.Step()) {
        }
        return sqlite3_changes64(db_);
    }

    Rows Query(const std::string& sql, const std::vector<Value>& params) override {
        Statement st(db_, sql);
        st.Bind(params);
        Rows out;
        int n = sqlite3_column_count(st.get());
        for (int i = 0; i < n; ++i) out.columns.emplace_back(sqlite3_column_name(st.get(), i));
        while (st.Step()) {
            std::vector<Value> row;
            row.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                switch (sqlite3_column_type(st.get(), i)) {
                case SQLITE_INTEGER: row.emplace_back(int64_t{sqlite3_column_int64(st.get(), i)}); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(st.get(), i)); break;
                case SQLITE_NULL: row.emplace_back(std::monostate{}); break;
                default: {
                    auto p = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), i));
                    row.emplace_back(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st.get(), i))));
                }
                }
            }
            out.rows.push_back(std::move(row));
        }
        return out;
    }

    void ExecScript(const std::string& sql) override {
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            std::string msg = err ? err : "script failed";
            sqlite3_free(err);
            throw DbError(DbError::Sql, msg);
        }
    }

    // A writer takes the write lock at once, so that two writers never
    // deadlock half-way; a reader cannot take it.
    void Begin() override { Exec(readOnly_ ? "BEGIN" : "BEGIN IMMEDIATE", {}); }
    void Commit() override { Exec("COMMIT", {}); }
    void Rollback() override { Exec("ROLLBACK", {}); }
    bool InTransaction() const override { return !sqlite3_get_autocommit(db_); }

    std::vector<std::string> TableNames() override {
        std::vector<std::string> names;
        for (auto& row : Query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", {}).rows)
            names.push_back(std::get<std::string>(row[0]));
        return names;
    }

    std::string RowIdName() const override { return "rowid"; }

private:
    bool readOnly_;
    sqlite3* db_ = nullptr;
};

}  // namespace

std::shared_ptr<Connection> OpenSqlite(const std::filesystem::path& file, const OpenOptions& options) {
    return std::make_shared<SqliteConnection>(file, options);
}

}  // namespace zarndb
