// The SQLite engine behind the data-access stand-in.
#include "platform/db/DbDriver.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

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

// QVENC16FIND(text, part): 1 when `part` occurs in `text` at a multiple of
// four characters, where the platform's name encoding starts a character.
void FindEncoded(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string hay(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    const auto* part = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const std::string needle(part ? part : "", static_cast<size_t>(sqlite3_value_bytes(argv[1])));
    for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1))
        if (at % 4 == 0) {
            sqlite3_result_int(ctx, 1);
            return;
        }
    sqlite3_result_int(ctx, 0);
}

std::string DateText(const DateValue& d) {
    if (d.invalid) return "INVALID";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day);
    return buf;
}

std::function<void(const std::string&)> g_statementHook;

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

DbError::Kind KindOf(int code) {
    switch (code & 0xFF) {
    case SQLITE_CONSTRAINT: return DbError::Constraint;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbError::Busy;
    case SQLITE_READONLY: return DbError::ReadOnly;
    case SQLITE_FULL: return DbError::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DbError::Corrupt;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOMEM:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL: return DbError::Io;
    default: return DbError::Sql;
    }
}

// The file as an SQLite URI ("file:" and the path with unsafe bytes escaped).
std::string FileUri(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : std::filesystem::absolute(file).string()) {
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

class SqliteConnection;

class Statement {
public:
    Statement(SqliteConnection& conn, const std::string& sql);
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(const std::vector<Value>& params);
    // true while a row is ready.
    bool Step();
    sqlite3_stmt* get() { return st_; }

private:
    SqliteConnection& conn_;
    sqlite3_stmt* st_ = nullptr;
};

class SqliteConnection : public Connection {
public:
    SqliteConnection(const std::filesystem::path& file, const OpenOptions& options)
        : file_(file), readOnly_(options.readOnly) {
        int flags = SQLITE_OPEN_NOMUTEX | (options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
        if (options.create && !options.readOnly) {
            flags |= SQLITE_OPEN_CREATE;
            // A new file is its owner's alone (it holds individual numbers
            // and passwords); SQLite gives its log and index the file's mode.
            // An existing file keeps its mode; a failure is SQLite's to report.
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd >= 0) ::close(fd);
        }
        auto fail = [&](const DbError& e) {
            return DbError(e.kind() == DbError::Sql ? DbError::Open : e.kind(), file.string() + ": " + e.what());
        };
        try {
            OpenAndProbe(file.string(), flags);
        } catch (const DbError& e) {
            // A write-ahead-log file in a folder we may not write cannot set
            // up its shared index; with no log left over, the file itself
            // holds every committed change and is read as it stands.
            std::error_code ec;
            const auto logSize = std::filesystem::file_size(file.string() + "-wal", ec);
            if (e.kind() != DbError::ReadOnly || (!ec && logSize > 0)) throw fail(e);
            try {
                OpenAndProbe(FileUri(file) + "?immutable=1",
                             SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            } catch (const DbError& again) {
                throw fail(again);
            }
            readOnly_ = true;
        }
        try {
            if (options.create && !readOnly_) ExecScript("PRAGMA journal_mode=WAL");
            if (!options.durable) ExecScript("PRAGMA synchronous=OFF");
        } catch (const DbError& e) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw fail(e);
        }
    }
    ~SqliteConnection() override {
        if (db_) {
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close_v2(db_);
        }
    }

    // Throws the engine's last error; notes when it ended a transaction.
    [[noreturn]] void Fail(bool wasInTransaction) {
        int code = sqlite3_extended_errcode(db_);
        std::string msg = sqlite3_errmsg(db_);
        if (wasInTransaction && sqlite3_get_autocommit(db_) && abortCause_.empty()) abortCause_ = msg;
        throw DbError(KindOf(code), msg);
    }

    sqlite3* handle() { return db_; }

    int64_t Exec(const std::string& sql, const std::vector<Value>& params) override {
        Statement st(*this, sql);
        st.Bind(params);
        while (st.Step()) {
        }
        return sqlite3_changes64(db_);
    }

    std::unique_ptr<Cursor> Open(const std::string& sql, const std::vector<Value>& params) override;

    Rows Query(const std::string& sql, const std::vector<Value>& params) override {
        auto cursor = Open(sql, params);
        Rows out;
        const int n = cursor->ColumnCount();
        for (int i = 0; i < n; ++i) out.columns.push_back(cursor->ColumnName(i));
        while (cursor->Step()) {
            std::vector<Value> row;
            row.reserve(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) row.push_back(cursor->Cell(i).ToValue());
            out.rows.push_back(std::move(row));
        }
        return out;
    }

    void ExecScript(const std::string& sql) override {
        if (g_statementHook) g_statementHook(sql);
        bool wasInTransaction = InTransaction();
        char* err = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
            sqlite3_free(err);
            Fail(wasInTransaction);
        }
    }

    // A writer takes the write lock at once, so that two writers never
    // deadlock half-way; a reader cannot take it.
    void Begin() override {
        Exec(readOnly_ ? "BEGIN" : "BEGIN IMMEDIATE", {});
        abortCause_.clear();
    }
    void Commit() override {
        if (!InTransaction() && !abortCause_.empty()) {
            std::string cause = abortCause_;
            abortCause_.clear();
            throw DbError(DbError::Sql, "nothing was committed: the transaction had ended on an earlier error (" +
                                            cause + ")");
        }
        Exec("COMMIT", {});
    }
    void Rollback() override {
        abortCause_.clear();
        if (InTransaction()) Exec("ROLLBACK", {});
    }
    bool InTransaction() const override { return !sqlite3_get_autocommit(db_); }
    std::string AbortedTransactionCause() const override { return InTransaction() ? "" : abortCause_; }

    std::vector<std::string> TableNames() override {
        std::vector<std::string> names;
        for (auto& row : Query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name", {}).rows)
            if (auto s = std::get_if<std::string>(&row[0])) names.push_back(*s);
        return names;
    }

    std::vector<std::string> ColumnNames(const std::string& table) override {
        std::vector<std::string> names;
        for (auto& row : Query("SELECT name FROM pragma_table_info(?)", {table}).rows)
            if (auto s = std::get_if<std::string>(&row[0])) names.push_back(*s);
        return names;
    }

    std::string RowIdName() const override { return "rowid"; }

    std::vector<std::shared_ptr<Connection>> OpenReaders(int count) override;

private:
    // Opening does not read the file: the probe makes a non-database (or
    // one that cannot be read here) fail at once.
    void OpenAndProbe(const std::string& name, int flags) {
        if (db_) {
            sqlite3_close_v2(db_);
            db_ = nullptr;
        }
        int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db_, 1);
            sqlite3_busy_timeout(db_, 5000);
            sqlite3_create_collation(db_, "QVDATE", SQLITE_UTF8, nullptr, CompareDates);
            sqlite3_create_function(db_, "QVENC16FIND", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, FindEncoded,
                                    nullptr, nullptr);
            // The log and its index stay beside the file (emptied on close)
            // rather than being deleted by name: a connection that outlives
            // a swap of its folder never deletes the new folder's files.
            int persist = 1;
            sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
            rc = sqlite3_exec(db_, "PRAGMA journal_size_limit = 1048576; SELECT count(*) FROM sqlite_master", nullptr,
                              nullptr, nullptr);
        }
        if (rc != SQLITE_OK) {
            std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
            int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_NOMEM;
            sqlite3_close_v2(db_);
            db_ = nullptr;
            throw DbError(KindOf(code), msg);
        }
    }

    std::filesystem::path file_;
    bool readOnly_;
    sqlite3* db_ = nullptr;
    std::string abortCause_;
};

Statement::Statement(SqliteConnection& conn, const std::string& sql) : conn_(conn) {
    if (g_statementHook) g_statementHook(sql);
    bool wasInTransaction = conn.InTransaction();
    if (sqlite3_prepare_v2(conn.handle(), sql.c_str(), static_cast<int>(sql.size()), &st_, nullptr) != SQLITE_OK)
        conn.Fail(wasInTransaction);
    if (!st_) throw DbError(DbError::Sql, "empty statement");
}

void Statement::Bind(const std::vector<Value>& params) {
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
        if (rc != SQLITE_OK) conn_.Fail(conn_.InTransaction());
    }
}

bool Statement::Step() {
    bool wasInTransaction = conn_.InTransaction();
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    conn_.Fail(wasInTransaction);
}

class SqliteCursor : public Cursor {
public:
    SqliteCursor(SqliteConnection& conn, const std::string& sql, const std::vector<Value>& params)
        : st_(std::make_unique<Statement>(conn, sql)) {
        st_->Bind(params);
        const int n = sqlite3_column_count(st_->get());
        names_.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) names_.emplace_back(sqlite3_column_name(st_->get(), i));
    }

    int ColumnCount() const override { return static_cast<int>(names_.size()); }
    const std::string& ColumnName(int column) const override { return names_[static_cast<size_t>(column)]; }

    bool Step() override {
        if (!st_) return false;
        if (st_->Step()) return true;
        st_.reset();  // finalized at the end: no lock is held past the last row
        return false;
    }

    CellRef Cell(int column) override {
        CellRef c;
        sqlite3_stmt* st = st_->get();
        switch (sqlite3_column_type(st, column)) {
        case SQLITE_INTEGER:
            c.kind = CellRef::Integer;
            c.integer = sqlite3_column_int64(st, column);
            break;
        case SQLITE_FLOAT:
            c.kind = CellRef::Real;
            c.real = sqlite3_column_double(st, column);
            break;
        case SQLITE_NULL: break;
        default: {
            auto p = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
            c.kind = CellRef::Text;
            c.text = std::string_view(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, column)));
        }
        }
        return c;
    }

private:
    std::unique_ptr<Statement> st_;
    std::vector<std::string> names_;
};

std::unique_ptr<Cursor> SqliteConnection::Open(const std::string& sql, const std::vector<Value>& params) {
    return std::make_unique<SqliteCursor>(*this, sql, params);
}

std::vector<std::shared_ptr<Connection>> SqliteConnection::OpenReaders(int count) {
    constexpr int kAttempts = 3;
    if (count < 1 || InTransaction() || file_.empty() || file_ == ":memory:") return {};
    // A statement still stepping holds this connection's state fast: the
    // readers could not share it, nor would its data version move.
    for (sqlite3_stmt* st = sqlite3_next_stmt(db_, nullptr); st; st = sqlite3_next_stmt(db_, st))
        if (sqlite3_stmt_busy(st)) return {};
    try {
        std::vector<std::shared_ptr<SqliteConnection>> readers;
        for (int i = 0; i < count; ++i) {
            readers.push_back(std::make_shared<SqliteConnection>(file_, OpenOptions{true, false, true}));
            // A reader walks its rows once: a small page cache will do.
            readers.back()->ExecScript("PRAGMA cache_size = -256");
        }
        // Each reader's state is fixed by its first read inside its
        // transaction. This connection's data version changes with every
        // commit of another connection: unchanged around all those first
        // reads, no commit fell between them, so all read one state.
        auto dataVersion = [](SqliteConnection& c) {
            const Rows rows = c.Query("PRAGMA data_version", {});
            return rows.rows.empty() ? Value{} : rows.rows.front().front();
        };
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const Value before = dataVersion(*this);
            for (const auto& r : readers) {
                r->Begin();
                r->Query("SELECT count(*) FROM sqlite_master", {});
            }
            if (dataVersion(*this) == before) return {readers.begin(), readers.end()};
            for (const auto& r : readers) r->Rollback();
        }
    } catch (const DbError&) {}
    return {};
}

}  // namespace

std::shared_ptr<Connection> OpenSqlite(const std::filesystem::path& file, const OpenOptions& options) {
    return std::make_shared<SqliteConnection>(file, options);
}

std::string QuoteName(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string LikeLiteral(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '%' || c == '_' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

bool IsPlainName(const std::string& name) {
    if (name.empty() || IsAsciiDigit(static_cast<unsigned char>(name[0]))) return false;
    for (unsigned char c : name)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '_') return false;
    return true;
}

namespace testing {
void SetStatementHook(std::function<void(const std::string& sql)> hook) { g_statementHook = std::move(hook); }
}  // namespace testing

}  // namespace zarndb
