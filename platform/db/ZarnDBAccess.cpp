// Stand-in for the platform's data access: data source, session, statement, result set.
#include "platform/db/ZarnDBAccess.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServerInternal.h"
#include "platform/db/DbSchema.h"

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Name under which a statement fetches the row keys of a single table.
const char* const kRowIdAlias = "qv_row_key__";

int Fail(const char* code, const std::string& text = "") {
    HultSetLastError(code, text);
    return 0;
}

// "YYYY/MM/DD" or "YYYY-MM-DD", optionally followed by a time.
bool ParseDateText(const std::string& s, int& y, int& m, int& d) {
    if (s.size() < 10 || (s[4] != '/' && s[4] != '-') || s[7] != s[4]) return false;
    if (s.size() > 10 && s[10] != ' ' && s[10] != 'T') return false;
    auto num = [&](size_t pos, size_t len, int& out) {
        auto r = std::from_chars(s.data() + pos, s.data() + pos + len, out);
        return r.ec == std::errc() && r.ptr == s.data() + pos + len;
    };
    return num(0, 4, y) && num(5, 2, m) && num(8, 2, d);
}

}  // namespace

// ---- CZarnDBADateTime ----------------------------------------------------

CZarnDBADateTime::CZarnDBADateTime(int year, int month, int day) : m_year(year), m_month(month), m_day(day) {
    bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
    m_status = ok ? valid : invalid;
}

CZarnDBADateTime CZarnDBADateTime::Invalid() {
    CZarnDBADateTime d;
    d.m_status = invalid;
    return d;
}

CZarnDBADateTime CZarnDBADateTime::Null() {
    CZarnDBADateTime d;
    d.m_status = null;
    return d;
}

CZarnDBADateTime::CZarnDBADateTime(const COleDateTime& value) {
    if (value.GetStatus() == COleDateTime::valid && value.GetYear() > 0)
        *this = CZarnDBADateTime(value.GetYear(), value.GetMonth(), value.GetDay());
    else
        m_status = value.GetStatus() == COleDateTime::null ? null : invalid;
}

COleDateTime CZarnDBADateTime::ToOleDateTime() const {
    COleDateTime out;
    if (m_status == valid) out.SetDate(m_year, m_month, m_day);
    else out.SetStatus(m_status == null ? COleDateTime::null : COleDateTime::invalid);
    return out;
}

bool CZarnDBADateTime::operator==(const CZarnDBADateTime& other) const {
    if (m_status != other.m_status) return false;
    return m_status != valid || (m_year == other.m_year && m_month == other.m_month && m_day == other.m_day);
}

static zarndb::Value DateToValue(const CZarnDBADateTime& v) {
    switch (v.GetStatus()) {
    case CZarnDBADateTime::valid: return zarndb::DateValue{v.GetYear(), v.GetMonth(), v.GetDay(), false};
    case CZarnDBADateTime::invalid: return zarndb::DateValue{0, 0, 0, true};
    default: return std::monostate{};
    }
}

CZarnDBAParam::CZarnDBAParam(const CZarnDBADateTime& v) : m_value(DateToValue(v)) {}

// ---- CZarnDBAResultSet ---------------------------------------------------

struct CZarnDBAResultSet::Impl {
    std::shared_ptr<zarndb::Connection> conn;
    zarndb::Rows data;
    std::string baseTable;
    std::vector<int64_t> rowIds;  // one per fetched row; empty when rows are read-only
    std::vector<bool> dirty;      // columns set on the current fetched row
    size_t pos = 0;
    bool adding = false;
    std::vector<zarndb::Value> newRow;
    std::vector<bool> newSet;

    // Index of a column (case-insensitive), or -1 with ESA020.
    int Column(const std::string& name) const {
        for (size_t i = 0; i < data.columns.size(); ++i)
            if (DbNameEquals(data.columns[i], name)) return static_cast<int>(i);
        HultSetLastError(zarnerr::kNoColumn, "no column " + name);
        return -1;
    }
    // The cell of the current row (the new row while adding), or null.
    const zarndb::Value* Cell(const std::string& name) const {
        int c = Column(name);
        if (c < 0) return nullptr;
        if (adding) return &newRow[static_cast<size_t>(c)];
        if (pos >= data.rows.size()) {
            HultSetLastError(zarnerr::kNoRow, "no current row");
            return nullptr;
        }
        return &data.rows[pos][static_cast<size_t>(c)];
    }
    int Set(const std::string& name, zarndb::Value v) {
        int c = Column(name);
        if (c < 0) return 0;
        if (adding) {
            newRow[static_cast<size_t>(c)] = std::move(v);
            newSet[static_cast<size_t>(c)] = true;
            return 1;
        }
        if (pos >= data.rows.size()) return Fail(zarnerr::kNoRow, "no current row");
        data.rows[pos][static_cast<size_t>(c)] = std::move(v);
        dirty.resize(data.columns.size());
        dirty[static_cast<size_t>(c)] = true;
        return 1;
    }
};

CZarnDBAResultSet::CZarnDBAResultSet(std::shared_ptr<zarndb::Connection> conn, zarndb::Rows rows, std::string baseTable)
    : m(std::make_unique<Impl>()) {
    m->conn = std::move(conn);
    m->data = std::move(rows);
    m->baseTable = std::move(baseTable);
    // A leading row-key column (added by the statement) is kept apart.
    if (!m->data.columns.empty() && m->data.columns[0] == kRowIdAlias) {
        m->data.columns.erase(m->data.columns.begin());
        for (auto& row : m->data.rows) {
            auto id = std::get_if<int64_t>(&row[0]);
            m->rowIds.push_back(id ? *id : 0);
            row.erase(row.begin());
        }
    }
}

CZarnDBAResultSet::~CZarnDBAResultSet() = default;

int CZarnDBAResultSet::IsEOF() const { return m->pos >= m->data.rows.size() ? 1 : 0; }

int CZarnDBAResultSet::MoveNext() {
    m->adding = false;
    m->dirty.clear();
    if (m->pos >= m->data.rows.size()) return Fail(zarnerr::kNoRow, "at end");
    ++m->pos;
    return 1;
}

int CZarnDBAResultSet::GetRowCount() const { return static_cast<int>(m->data.rows.size()); }
int CZarnDBAResultSet::GetColumnCount() const { return static_cast<int>(m->data.columns.size()); }

std::string CZarnDBAResultSet::GetColumnName(int index) const {
    if (index < 0 || index >= GetColumnCount()) return "";
    return m->data.columns[static_cast<size_t>(index)];
}

namespace {

// An integral value of the cell within [lo, hi].
template <typename T>
int GetIntegral(const zarndb::Value* cell, T& value, int& isNull, const std::string& column) {
    value = 0;
    isNull = 0;
    if (!cell) return 0;
    if (std::holds_alternative<std::monostate>(*cell)) {
        isNull = 1;
        return 1;
    }
    int64_t wide = 0;
    if (!zarndb::ToInteger(*cell, wide)) return Fail(zarnerr::kBadValue, column + " is not an integer");
    if (!zarndb::ToInteger(*cell, value)) return Fail(zarnerr::kBadValue, column + " is out of range");
    return 1;
}

}  // namespace

int CZarnDBAResultSet::GetByte(const std::string& column, uint8_t& value, int& isNull) const {
    return GetIntegral(m->Cell(column), value, isNull, column);
}

int CZarnDBAResultSet::GetShort(const std::string& column, int16_t& value, int& isNull) const {
    return GetIntegral(m->Cell(column), value, isNull, column);
}

int CZarnDBAResultSet::GetLong(const std::string& column, int32_t& value, int& isNull) const {
    return GetIntegral(m->Cell(column), value, isNull, column);
}

int CZarnDBAResultSet::GetDouble(const std::string& column, double& value, int& isNull) const {
    value = 0;
    isNull = 0;
    const zarndb::Value* cell = m->Cell(column);
    if (!cell) return 0;
    if (std::holds_alternative<std::monostate>(*cell)) {
        isNull = 1;
        return 1;
    }
    if (auto p = std::get_if<double>(cell)) value = *p;
    else if (auto i = std::get_if<int64_t>(cell)) value = static_cast<double>(*i);
    else return Fail(zarnerr::kBadValue, column + " is not a number");
    return 1;
}

int CZarnDBAResultSet::GetText(const std::string& column, std::string& value, int& isNull) const {
    value.clear();
    isNull = 0;
    const zarndb::Value* cell = m->Cell(column);
    if (!cell) return 0;
    if (std::holds_alternative<std::monostate>(*cell)) {
        isNull = 1;
        return Fail(zarnerr::kNullValue, column + " is null");
    }
    if (auto s = std::get_if<std::string>(cell)) value = *s;
    else if (auto i = std::get_if<int64_t>(cell)) value = std::to_string(*i);
    else if (auto d = std::get_if<double>(cell)) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, *d);
        value.assign(buf, r.ptr);
    } else {
        const auto& dv = std::get<zarndb::DateValue>(*cell);
        char buf[32];
        if (dv.invalid) value = "INVALID";
        else {
            std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", dv.year, dv.month, dv.day);
            value = buf;
        }
    }
    return 1;
}

int CZarnDBAResultSet::GetDate(const std::string& column, CZarnDBADateTime& value, int& isNull) const {
    isNull = 0;
    const zarndb::Value* cell = m->Cell(column);
    if (!cell) return 0;
    if (std::holds_alternative<std::monostate>(*cell)) {
        isNull = 1;
        value = CZarnDBADateTime::Null();
        return Fail(zarnerr::kNullValue, column + " is null");
    }
    if (auto dv = std::get_if<zarndb::DateValue>(cell)) {
        value = dv->invalid ? CZarnDBADateTime::Invalid() : CZarnDBADateTime(dv->year, dv->month, dv->day);
        return 1;
    }
    auto s = std::get_if<std::string>(cell);
    if (s && *s == "INVALID") {
        value = CZarnDBADateTime::Invalid();
        return 1;
    }
    int y, mo, d;
    if (!s || !ParseDateText(*s, y, mo, d)) return Fail(zarnerr::kBadValue, column + " is not a date");
    value = CZarnDBADateTime(y, mo, d);
    return 1;
}

int CZarnDBAResultSet::GetDate(const std::string& column, COleDateTime& value, int& isNull) const {
    CZarnDBADateTime d = CZarnDBADateTime(value);
    int answer = GetDate(column, d, isNull);
    // A failed read leaves the caller's value as it was.
    if (answer || isNull) value = d.ToOleDateTime();
    return answer;
}

int CZarnDBAResultSet::AddNew() {
    if (m->baseTable.empty()) return Fail(zarnerr::kNotUpdatable, "the query has no single base table");
    m->adding = true;
    m->newRow.assign(m->data.columns.size(), std::monostate{});
    m->newSet.assign(m->data.columns.size(), false);
    return 1;
}

int CZarnDBAResultSet::SetByte(const std::string& column, uint8_t value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{int64_t{value}});
}

int CZarnDBAResultSet::SetShort(const std::string& column, int16_t value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{int64_t{value}});
}

int CZarnDBAResultSet::SetLong(const std::string& column, int32_t value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{int64_t{value}});
}

int CZarnDBAResultSet::SetDouble(const std::string& column, double value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{value});
}

int CZarnDBAResultSet::SetText(const std::string& column, const std::string& value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{value});
}

int CZarnDBAResultSet::SetDate(const std::string& column, const CZarnDBADateTime& value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : DateToValue(value));
}

int CZarnDBAResultSet::Update() {
    if (!m->adding) return UpdateFetched();
    std::string cols, marks;
    std::vector<zarndb::Value> params;
    for (size_t i = 0; i < m->newRow.size(); ++i) {
        if (!m->newSet[i]) continue;
        if (!params.empty()) {
            cols += ", ";
            marks += ", ";
        }
        cols += zarndb::QuoteName(m->data.columns[i]);
        marks += "?";
        params.push_back(m->newRow[i]);
    }
    const std::string table = zarndb::QuoteName(m->baseTable);
    std::string sql = params.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                     : "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")";
    try {
        m->conn->Exec(sql, params);
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kSqlError, e.what());
    }
    m->data.rows.push_back(std::move(m->newRow));
    m->adding = false;
    return 1;
}

int CZarnDBAResultSet::UpdateFetched() {
    if (m->rowIds.empty() || m->baseTable.empty()) return Fail(zarnerr::kNotUpdatable, "the rows are read-only");
    if (m->pos >= m->data.rows.size()) return Fail(zarnerr::kNoRow, "no current row");
    std::string sets;
    std::vector<zarndb::Value> params;
    for (size_t i = 0; i < m->dirty.size(); ++i) {
        if (!m->dirty[i]) continue;
        sets += (params.empty() ? "" : ", ") + zarndb::QuoteName(m->data.columns[i]) + " = ?";
        params.push_back(m->data.rows[m->pos][i]);
    }
    if (params.empty()) return 1;
    params.emplace_back(m->rowIds[m->pos]);
    try {
        m->conn->Exec("UPDATE " + zarndb::QuoteName(m->baseTable) + " SET " + sets + " WHERE " + m->conn->RowIdName() +
                          " = ?",
                      params);
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kSqlError, e.what());
    }
    m->dirty.clear();
    return 1;
}

// ---- CZarnDBAStatement ---------------------------------------------------

CZarnDBAStatement::CZarnDBAStatement(std::shared_ptr<zarndb::Connection> conn) : m_conn(std::move(conn)) {}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// The word at `pos` (ASCII case ignored), followed by white space.
bool WordAt(const std::string& s, size_t pos, const char* word) {
    size_t n = std::char_traits<char>::length(word);
    if (pos + n >= s.size() || !IsSpace(s[pos + n])) return false;
    for (size_t i = 0; i < n; ++i)
        if ((s[pos + i] >= 'A' && s[pos + i] <= 'Z' ? s[pos + i] - 'A' + 'a' : s[pos + i]) != word[i]) return false;
    return true;
}

size_t SkipSpace(const std::string& s, size_t pos) {
    while (pos < s.size() && IsSpace(s[pos])) ++pos;
    return pos;
}

// The position after "SELECT " when the statement starts so, else npos.
size_t AfterSelect(const std::string& sql) {
    size_t i = SkipSpace(sql, 0);
    return WordAt(sql, i, "select") ? i + 7 : std::string::npos;
}

// The one table a "SELECT ... FROM <table> [WHERE|ORDER ...]" reads, or "":
// the first " FROM " followed by a plain table name and then the end, a ";",
// a WHERE or an ORDER. One pass over the text, whatever its length.
std::string BaseTable(const std::string& sql) {
    size_t start = AfterSelect(sql);
    if (start == std::string::npos) return "";
    for (size_t p = start + 1; p < sql.size(); ++p) {
        if (!IsSpace(sql[p - 1]) || !WordAt(sql, p, "from")) continue;
        size_t i = SkipSpace(sql, p + 4);
        if (i < sql.size() && sql[i] == '"') ++i;
        size_t nameStart = i;
        if (i >= sql.size() || !IsNameStart(sql[i])) continue;
        while (i < sql.size() && IsNameChar(sql[i])) ++i;
        std::string name = sql.substr(nameStart, i - nameStart);
        if (i < sql.size() && sql[i] == '"') ++i;
        size_t rest = SkipSpace(sql, i);
        if (WordAt(sql, rest, "where") || WordAt(sql, rest, "order")) return name;
        if (rest < sql.size() && sql[rest] == ';') rest = SkipSpace(sql, rest + 1);
        if (rest == sql.size()) return name;
    }
    return "";
}

// "SELECT * FROM ..." with the row key fetched first, or "" for other statements.
std::string WithRowKey(const std::string& sql, const std::string& rowId) {
    size_t star = AfterSelect(sql);
    if (star == std::string::npos) return "";
    star = SkipSpace(sql, star);
    if (star + 1 >= sql.size() || sql[star] != '*' || !IsSpace(sql[star + 1])) return "";
    return sql.substr(0, star) + rowId + " AS " + kRowIdAlias + ", " + sql.substr(star);
}

std::vector<zarndb::Value> Values(const std::vector<CZarnDBAParam>& params) {
    std::vector<zarndb::Value> out;
    out.reserve(params.size());
    for (const auto& p : params) out.push_back(p.value());
    return out;
}

}  // namespace

int CZarnDBAStatement::Execute(std::unique_ptr<CZarnDBAResultSet>& resultSet, const std::string& sql, int, int) {
    return Execute(resultSet, sql, std::vector<CZarnDBAParam>{});
}

int CZarnDBAStatement::Execute(std::unique_ptr<CZarnDBAResultSet>& resultSet, const std::string& sql,
                               const std::vector<CZarnDBAParam>& params) {
    resultSet.reset();
    try {
        std::string table = BaseTable(sql);
        std::string run = sql;
        // "SELECT * FROM t ...": fetch each row's key too, so that fetched
        // rows can be written back.
        std::string rowId = m_conn->RowIdName();
        if (!table.empty() && !rowId.empty()) {
            std::string keyed = WithRowKey(sql, rowId);
            if (!keyed.empty()) run = keyed;
        }
        zarndb::Rows rows = m_conn->Query(run, Values(params));
        resultSet = std::make_unique<CZarnDBAResultSet>(m_conn, std::move(rows), table);
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kSqlError, e.what());
    }
    return 1;
}

int CZarnDBAStatement::ExecuteDirect(const std::string& sql, const std::vector<CZarnDBAParam>& params,
                                     int64_t* changed) {
    try {
        int64_t n = m_conn->Exec(sql, Values(params));
        if (changed) *changed = n;
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kSqlError, e.what());
    }
    return 1;
}

// ---- CZarnDBASession -----------------------------------------------------

CZarnDBASession::CZarnDBASession(std::shared_ptr<zarndb::Connection> conn) : m_conn(std::move(conn)) {}

CZarnDBASession::~CZarnDBASession() {
    try {
        if (m_conn && m_conn->InTransaction()) m_conn->Rollback();
    } catch (...) {
    }
}

int CZarnDBASession::StartTransaction() {
    if (m_conn->InTransaction()) return Fail(zarnerr::kTransaction, "a transaction is already open");
    try {
        m_conn->Begin();
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kTransaction, e.what());
    }
    return 1;
}

int CZarnDBASession::Commit() {
    if (!m_conn->InTransaction() && m_conn->AbortedTransactionCause().empty())
        return Fail(zarnerr::kTransaction, "no transaction is open");
    try {
        m_conn->Commit();  // names the first cause when the engine had ended the transaction
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kTransaction, e.what());
    }
    return 1;
}

int CZarnDBASession::Rollback() {
    if (!m_conn->InTransaction()) {
        if (m_conn->AbortedTransactionCause().empty()) return Fail(zarnerr::kTransaction, "no transaction is open");
        // The engine rolled back already: done, and the error that made it
        // do so stays the last error.
        m_conn->Rollback();
        return 1;
    }
    try {
        m_conn->Rollback();
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kTransaction, e.what());
    }
    return 1;
}

int CZarnDBASession::CreateStatement(std::unique_ptr<CZarnDBAStatement>& statement) {
    statement = std::make_unique<CZarnDBAStatement>(m_conn);
    return 1;
}

// ---- CZarnDBADataSource --------------------------------------------------

CZarnDBADataSource::CZarnDBADataSource() = default;
CZarnDBADataSource::~CZarnDBADataSource() = default;

int CZarnDBADataSource::Open(const std::string& server, const std::string& connectName, const std::string& owner,
                             const std::string& password, const CZarnDBAEncryptionKey& key) {
    using namespace dataserver::detail;
    m_conn.reset();
    try {
        if (!dataserver::ServerExists(server)) return Fail(zarnerr::kNoServer, "no data server " + server);
        auto catalog = OpenCatalog(server, false);
        auto db = FindDatabaseByConnectName(*catalog, connectName);
        if (!db) return Fail(zarnerr::kOpenFailed, "no database " + connectName);
        if (!EqualSecrets(key.GetKey(), db->encryptionKey)) return Fail(zarnerr::kBadKey, "wrong encryption key");
        if (!db->ownerName.empty() && (owner != db->ownerName || !VerifyPassword(password, db->ownerPasswordHash)))
            return Fail(zarnerr::kBadOwner, "wrong owner or owner password");
        m_conn = OpenDatabaseFile(server, db->fileName, m_readOnly);
    } catch (const std::exception& e) {
        return Fail(zarnerr::kOpenFailed, e.what());
    }
    return 1;
}

void CZarnDBADataSource::Close() { m_conn.reset(); }

int CZarnDBADataSource::CreateSession(std::unique_ptr<CZarnDBASession>& session) {
    if (!m_conn) return Fail(zarnerr::kNotOpen, "data source not open");
    session = std::make_unique<CZarnDBASession>(m_conn);
    return 1;
}

std::unique_ptr<CZarnDBADataSource> ZarnDBACreateDataSource() { return std::make_unique<CZarnDBADataSource>(); }
