// Stand-in for the platform's data access: data source, session, statement, result set.
#include "platform/db/ZarnDBAccess.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServerInternal.h"
#include "platform/db/DbSchema.h"

namespace {

// Gives programs a data source, sessions, statements and result sets over the database engine.
// Opening a source checks server, key and owner and yields one connection, which the sessions,
// statements and result sets made from it share. Execute opens a cursor, and the result set steps
// through it until a write or a row count makes it read the remaining rows into memory. A "SELECT
// * FROM" one table also fetches the row key, which writing a fetched row back depends on. Calls
// answer 1, or 0 with the last error set.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; the constructor below tests it before it
// calls this.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Name under which a statement fetches the row keys of a single table.
const char* const kRowIdAlias = "qv_row_key__";

int Fail(const char* code, const std::string& text) {
    HultSetLastError(code, text);
    return 0;
}

// A failure that needs no text (a NULL read): nothing is built for it.
int Fail(const char* code) {
    HultSetLastError(code);
    return 0;
}

// "YYYY/MM/DD" or "YYYY-MM-DD", optionally followed by a time.
bool ParseDateText(std::string_view s, int& y, int& m, int& d) {
    // Both separators must be the same, so "2024/01-02" is refused.
    if (s.size() < 10 || (s[4] != '/' && s[4] != '-') || s[7] != s[4]) return false;
    if (s.size() > 10 && s[10] != ' ' && s[10] != 'T') return false;
    // The field must be digits to its full width: "2024/ 1/02" fails because from_chars does not
    // skip the blank.
    auto num = [&](size_t pos, size_t len, int& out) {
        auto r = std::from_chars(s.data() + pos, s.data() + pos + len, out);
        return r.ec == std::errc() && r.ptr == s.data() + pos + len;
    };
    // Ranges are not checked here. A month of 13 passes, and the CZarnDBADateTime constructor then
    // makes the date invalid.
    return num(0, 4, y) && num(5, 2, m) && num(8, 2, d);
}

}  // namespace

// ---- CZarnDBADateTime ----------------------------------------------------

CZarnDBADateTime::CZarnDBADateTime(int year, int month, int day) : m_year(year), m_month(month), m_day(day) {
    // The order matters: the month is tested before DaysInMonth uses it. 2024/02/29 is valid and
    // 2023/02/29 is not.
    bool ok = year >= 100 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
    m_status = ok ? valid : invalid;
}

CZarnDBADateTime ZarnDBAScanHeaderDate(const zarndb::CellRef& cell) {
    switch (cell.kind) {
    case zarndb::CellRef::Null: return CZarnDBADateTime::Null();
    case zarndb::CellRef::Date:
        return cell.date.invalid ? CZarnDBADateTime::Invalid()
                                 : CZarnDBADateTime(cell.date.year, cell.date.month, cell.date.day);
    case zarndb::CellRef::Text: {
        // Scanned up to its first NUL, as the header's text is.
        const std::string text(cell.text);
        int y = 0, m = 0, d = 0;
        // Looser than ParseDateText: one character of whatever kind separates the parts, and
        // one-digit parts pass, so "2024.1.5" is read. "20240105" is not: after 2024 the "0" is
        // skipped, "10" is taken as the month, "5" is skipped and no day is left.
        if (std::sscanf(text.c_str(), "%4d%*c%2d%*c%2d", &y, &m, &d) == 3) return CZarnDBADateTime(y, m, d);
        return CZarnDBADateTime::Invalid();
    }
    default: return CZarnDBADateTime::Invalid();
    }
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
    // A valid date whose year is not above 0 ends up invalid, not null, through the other branch.
    // The time of day is dropped.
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

// Two null dates are equal, and so are two invalid ones whatever parts they hold, since the parts
// count for valid dates alone.
bool CZarnDBADateTime::operator==(const CZarnDBADateTime& other) const {
    if (m_status != other.m_status) return false;
    return m_status != valid || (m_year == other.m_year && m_month == other.m_month && m_day == other.m_day);
}

static zarndb::Value DateToValue(const CZarnDBADateTime& v) {
    switch (v.GetStatus()) {
    case CZarnDBADateTime::valid: return zarndb::DateValue{v.GetYear(), v.GetMonth(), v.GetDay(), false};
    // An invalid date is stored as a marked date value, not as NULL, so the two stay distinct when
    // read back.
    case CZarnDBADateTime::invalid: return zarndb::DateValue{0, 0, 0, true};
    default: return std::monostate{};
    }
}

CZarnDBAParam::CZarnDBAParam(const CZarnDBADateTime& v) : m_value(DateToValue(v)) {}

// ---- CZarnDBAResultSet ---------------------------------------------------

namespace {

// Column positions by name, built once per result: open addressing over
// case-folded hashes.
class NameIndex {
public:
    void Build(const std::vector<std::string>& names) {
        // The size is a power of two, so that a mask can replace a division, and at least twice
        // the number of names: 5 names need 10 and get 16 slots. The free slots this leaves are
        // what ends the search in Find.
        size_t size = 8;
        while (size < names.size() * 2) size *= 2;
        slots_.assign(size, -1);
        // Kept as a pointer, not a copy: the list must outlive the index, and the index must be
        // built again when the list changes.
        names_ = &names;
        for (size_t i = 0; i < names.size(); ++i) {
            size_t at = DbNameHash(names[i]) & (size - 1);
            // A taken slot with another name moves the search on by one, wrapping at the end of
            // the table.
            while (slots_[at] >= 0) {
                if (DbNameEquals(names[static_cast<size_t>(slots_[at])], names[i])) break;  // the first one wins
                at = (at + 1) & (size - 1);
            }
            if (slots_[at] < 0) slots_[at] = static_cast<int>(i);
        }
    }
    // Build must have run before; an empty table has no slot to look at. The search follows the
    // same path as Build and stops at the first free slot, which means the name is unknown.
    int Find(std::string_view name) const {
        const size_t mask = slots_.size() - 1;
        for (size_t at = DbNameHash(name) & mask;; at = (at + 1) & mask) {
            const int i = slots_[at];
            if (i < 0) return -1;
            if (DbNameEquals((*names_)[static_cast<size_t>(i)], name)) return i;
        }
    }

private:
    std::vector<int> slots_;
    const std::vector<std::string>* names_ = nullptr;
};

}  // namespace

// A result is in one of two states. While stepped, the current row lives in the cursor; once kept,
// the rows are in memory and `pos` marks the current one. The change goes one way, through Keep,
// and the other members ask HasRow and Cell so that they need not know the state.
struct CZarnDBAResultSet::Impl {
    std::shared_ptr<zarndb::Connection> conn;
    std::string baseTable;
    std::vector<std::string> columns;
    NameIndex index;
    std::vector<bool> firstOfName;  // the column a name finds (names may repeat)
    // Readers ask for the same columns in the same order on every row: the
    // position found by the n-th lookup of the previous row is tried first.
    mutable std::vector<int> order;
    mutable size_t lookups = 0;  // of the current row
    bool hasRowKey = false;  // rows carry their key: fetched rows can be written back

    // Stepped rows: the engine's cursor, on a row while onRow.
    std::unique_ptr<zarndb::Cursor> cursor;
    int offset = 0;  // cursor column of column 0 (1 behind a row key)
    bool onRow = false;
    // The engine failed while moving: the rows stopped there.
    std::string failure;
    // Set once NoRow has reported the engine's failure. Until then IsEOF denies the end, so that a
    // read loop runs into the error.
    mutable bool failureAnswered = false;

    // Kept rows (made from rows, or kept for writing back or counting).
    bool kept = false;
    std::vector<std::vector<zarndb::Value>> rows;
    // Runs parallel to `rows` when the rows carry a key and stays empty otherwise.
    std::vector<int64_t> rowIds;
    size_t pos = 0;
    // Needed for the row count and row number, since rows stepped past earlier are no longer in
    // memory.
    size_t passed = 0;  // rows moved past before the rows were kept

    // Writing.
    std::vector<bool> dirty;  // columns set on the current fetched row
    bool adding = false;
    std::vector<zarndb::Value> newRow;
    std::vector<bool> newSet;

    void SetColumns(std::vector<std::string> names) {
        columns = std::move(names);
        index.Build(columns);
        firstOfName.assign(columns.size(), false);
        // A name finds its first column, so for Id, Name, Id the flags are true, true, false.
        for (const std::string& name : columns) firstOfName[static_cast<size_t>(index.Find(name))] = true;
    }

    void Advance() {
        try {
            onRow = cursor->Step();
        } catch (const zarndb::DbError& e) {
            onRow = false;
            failure = e.what();
        }
        // The cursor is released as soon as the rows end, so it may be touched just while `onRow`
        // is true.
        if (!onRow) cursor.reset();
    }

    bool HasRow() const { return kept ? pos < rows.size() : onRow; }

    // The current and the remaining rows into memory.
    void Keep() {
        if (kept) return;
        // Set before the loop, which therefore has to test `onRow`: HasRow already looks at the
        // kept rows. The current row becomes row 0, so the reader's position is unchanged.
        kept = true;
        pos = 0;
        while (onRow) {
            if (hasRowKey) {
                // Column 0 of the cursor is the row key here; the visible columns start at
                // `offset`.
                zarndb::CellRef key = cursor->Cell(0);
                rowIds.push_back(key.kind == zarndb::CellRef::Integer ? key.integer : 0);
            }
            std::vector<zarndb::Value> row;
            row.reserve(columns.size());
            for (size_t c = 0; c < columns.size(); ++c)
                row.push_back(cursor->Cell(static_cast<int>(c) + offset).ToValue());
            rows.push_back(std::move(row));
            // If the engine fails here, the rows read so far are kept and the failure is answered
            // after the last of them.
            Advance();
        }
    }

    // No current row: at end, or the rows stopped on an engine failure.
    int NoRow() const {
        // Also marks the failure as answered, after which IsEOF gives 1 and a read loop can end.
        if (failure.empty()) return Fail(zarnerr::kNoRow, "no current row");
        failureAnswered = true;
        return Fail(zarnerr::kSqlError, "the rows stopped: " + failure);
    }

    // The cell at a position of the current row (the new row while adding),
    // or false with the failure recorded.
    bool Cell(int c, zarndb::CellRef& cell) const {
        // Refuses the -1 of a failed name lookup too, so the getters by name can pass Column's
        // answer straight on.
        if (c < 0 || static_cast<size_t>(c) >= columns.size()) {
            Fail(zarnerr::kNoColumn, "no column " + std::to_string(c));
            return false;
        }
        // After AddNew the getters read the new row, where columns not yet set are NULL.
        if (adding) {
            cell = zarndb::CellRef::Of(newRow[static_cast<size_t>(c)]);
            return true;
        }
        if (!HasRow()) {
            NoRow();
            return false;
        }
        cell = kept ? zarndb::CellRef::Of(rows[pos][static_cast<size_t>(c)]) : cursor->Cell(c + offset);
        return true;
    }

    int Column(std::string_view name) const {
        // Counts the lookups on this row, and MoveNext resets it. If the first row asks for Id and
        // then Name, `order` becomes their two positions, and on the next row the first lookup is
        // compared with Id alone, without hashing.
        const size_t n = lookups++;
        if (n < order.size()) {
            const int guess = order[n];
            // The comparison is by exact bytes. A name in other letter case misses here but is
            // still found by the index.
            const std::string& column = columns[static_cast<size_t>(guess)];
            if (column.size() == name.size() && firstOfName[static_cast<size_t>(guess)] &&
                std::memcmp(column.data(), name.data(), name.size()) == 0)
                return guess;
        }
        const int c = index.Find(name);
        if (c < 0) {
            Fail(zarnerr::kNoColumn, "no column " + std::string(name));
            return c;
        }
        // A wrong guess is replaced, so a reader that changes its order is followed from the next
        // row on.
        if (n < order.size()) order[n] = c;
        else if (n == order.size() && n < kMaxOrder) order.push_back(c);
        return c;
    }
    // Bounds the list for a reader that looks up columns again and again without moving on.
    static constexpr size_t kMaxOrder = 4096;

    int Set(std::string_view name, zarndb::Value v) {
        int c = Column(name);
        if (c < 0) return 0;
        const size_t at = static_cast<size_t>(c);
        if (adding) {
            newRow[at] = std::move(v);
            newSet[at] = true;
            return 1;
        }
        // A change needs a row in memory, so the first write to a fetched row reads the current
        // and remaining rows. The engine is not told until Update.
        Keep();
        if (pos >= rows.size()) return NoRow();
        rows[pos][at] = std::move(v);
        // Adds false flags after a clear and keeps those already set on this row.
        dirty.resize(columns.size());
        dirty[at] = true;
        return 1;
    }
};

// Takes rows that were read already, so the result starts in the kept state and has no cursor.
CZarnDBAResultSet::CZarnDBAResultSet(std::shared_ptr<zarndb::Connection> conn, zarndb::Rows rows, std::string baseTable)
    : m(std::make_unique<Impl>()) {
    m->conn = std::move(conn);
    m->baseTable = std::move(baseTable);
    m->kept = true;
    m->rows = std::move(rows.rows);
    // A leading row-key column (added by the statement) is kept apart.
    if (!rows.columns.empty() && rows.columns[0] == kRowIdAlias) {
        m->hasRowKey = true;
        rows.columns.erase(rows.columns.begin());
        for (auto& row : m->rows) {
            // The key is taken out of the row so that cell positions match the column list again;
            // a key that is not an integer is noted as 0.
            auto id = std::get_if<int64_t>(&row[0]);
            m->rowIds.push_back(id ? *id : 0);
            row.erase(row.begin());
        }
    }
    m->SetColumns(std::move(rows.columns));
}

CZarnDBAResultSet::CZarnDBAResultSet(std::shared_ptr<zarndb::Connection> conn, std::unique_ptr<zarndb::Cursor> cursor,
                                     std::string baseTable)
    : m(std::make_unique<Impl>()) {
    m->conn = std::move(conn);
    m->baseTable = std::move(baseTable);
    std::vector<std::string> names;
    for (int i = 0; i < cursor->ColumnCount(); ++i) names.push_back(cursor->ColumnName(i));
    if (!names.empty() && names[0] == kRowIdAlias) {
        m->hasRowKey = true;
        // The cursor still delivers the key as column 0, so visible column 0 is cursor column 1.
        m->offset = 1;
        names.erase(names.begin());
    }
    m->SetColumns(std::move(names));
    m->cursor = std::move(cursor);
    // Stepped here and not through Advance: an engine error on the first row then leaves the
    // constructor as an exception, and Execute answers it as a failed statement.
    m->onRow = m->cursor->Step();
    if (!m->onRow) m->cursor.reset();
}

CZarnDBAResultSet::~CZarnDBAResultSet() = default;

int CZarnDBAResultSet::IsEOF() const {
    if (m->HasRow()) return 0;
    // After an engine failure the answer stays 0 until a read or a move has reported it. Otherwise
    // a loop over the rows would take a broken result for a complete one.
    return m->failure.empty() || m->failureAnswered ? 1 : 0;
}

int CZarnDBAResultSet::MoveNext() {
    // Starts the guessing of columns from the beginning for the new row.
    m->lookups = 0;
    // Moving on drops a new row that was not written with Update; clearing the flags likewise
    // gives up unsaved changes to the fetched row.
    m->adding = false;
    m->dirty.clear();
    if (!m->HasRow()) return m->NoRow();
    if (m->kept) {
        // `passed` stays fixed once rows are kept, so the count and the row number remain right.
        ++m->pos;
    } else {
        ++m->passed;
        m->Advance();
    }
    // The rows stopped here: not at their end, so that the reader's next
    // read (or a second move) answers the failure too.
    if (!m->HasRow() && !m->failure.empty()) return Fail(zarnerr::kSqlError, "the rows stopped: " + m->failure);
    return 1;
}

int CZarnDBAResultSet::GetRowCount() {
    // Counting reads the remaining rows into memory, which can be costly for a large result.
    m->Keep();
    // With 2 rows stepped past and 3 kept the count is 5, and it does not change as the reader
    // moves on. After an engine failure it covers just the rows that were read.
    return static_cast<int>(m->passed + m->rows.size());
}

int CZarnDBAResultSet::GetColumnCount() const { return static_cast<int>(m->columns.size()); }

std::string CZarnDBAResultSet::GetColumnName(int index) const {
    if (index < 0 || index >= GetColumnCount()) return "";
    return m->columns[static_cast<size_t>(index)];
}

// Uses up one lookup of the row like the getters by name; -1 when the name is unknown, with the
// error set.
int CZarnDBAResultSet::FindColumn(std::string_view column) const { return m->Column(column); }

const std::string& CZarnDBAResultSet::GetTableName() const { return m->baseTable; }

int64_t CZarnDBAResultSet::GetRowKey() const {
    // -1 stands for "no key": a read-only result, a new row or no current row.
    if (!m->hasRowKey || m->adding || !m->HasRow()) return -1;
    if (m->kept) return m->pos < m->rowIds.size() ? m->rowIds[m->pos] : -1;
    const zarndb::CellRef key = m->cursor->Cell(0);
    return key.kind == zarndb::CellRef::Integer ? key.integer : -1;
}

int64_t CZarnDBAResultSet::GetRowNumber() const {
    if (m->adding || !m->HasRow()) return 0;
    // Counted from 1: with 2 rows stepped past and `pos` at 1 this is row 4.
    return static_cast<int64_t>(m->passed + (m->kept ? m->pos : 0)) + 1;
}

namespace {

// An integral value of the cell within the range of T.
template <typename T>
int GetIntegral(const zarndb::CellRef& cell, T& value, int& isNull) {
    // NULL is a successful read for the number getters: the answer is 1, `isNull` is 1 and the
    // value stays 0.
    if (cell.kind == zarndb::CellRef::Null) {
        isNull = 1;
        return 1;
    }
    // Nothing is cut to size: 300 read as a byte is refused and the value is 0.
    if (!zarndb::ToInteger(cell, value)) {
        value = 0;
        return Fail(zarnerr::kBadValue, cell.kind == zarndb::CellRef::Integer ? "out of the range of the type"
                                                                               : "not an integer");
    }
    return 1;
}

std::string DateText(const zarndb::DateValue& d) {
    // The same word that GetDate takes for an invalid date, so a date passed on as text keeps its
    // state.
    if (d.invalid) return "INVALID";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", d.year, d.month, d.day);
    return buf;
}

}  // namespace

int CZarnDBAResultSet::GetByte(int column, uint8_t& value, int& isNull) const {
    value = 0;
    isNull = 0;
    zarndb::CellRef cell;
    return m->Cell(column, cell) ? GetIntegral(cell, value, isNull) : 0;
}

int CZarnDBAResultSet::GetShort(int column, int16_t& value, int& isNull) const {
    value = 0;
    isNull = 0;
    zarndb::CellRef cell;
    return m->Cell(column, cell) ? GetIntegral(cell, value, isNull) : 0;
}

int CZarnDBAResultSet::GetLong(int column, int32_t& value, int& isNull) const {
    value = 0;
    isNull = 0;
    zarndb::CellRef cell;
    return m->Cell(column, cell) ? GetIntegral(cell, value, isNull) : 0;
}

// Integers are widened, but text is refused even when it looks like a number.
int CZarnDBAResultSet::GetDouble(int column, double& value, int& isNull) const {
    value = 0;
    isNull = 0;
    zarndb::CellRef cell;
    if (!m->Cell(column, cell)) return 0;
    switch (cell.kind) {
    case zarndb::CellRef::Null: isNull = 1; return 1;
    case zarndb::CellRef::Real: value = cell.real; return 1;
    case zarndb::CellRef::Integer: value = static_cast<double>(cell.integer); return 1;
    default: return Fail(zarnerr::kBadValue, "not a number");
    }
}

int CZarnDBAResultSet::GetText(int column, std::string& value, int& isNull) const {
    value.clear();
    isNull = 0;
    zarndb::CellRef cell;
    if (!m->Cell(column, cell)) return 0;
    switch (cell.kind) {
    case zarndb::CellRef::Null:
        isNull = 1;
        // Unlike the number getters, a NULL text answers 0. Callers must look at `isNull` to tell
        // it from a real failure.
        return Fail(zarnerr::kNullValue);
    case zarndb::CellRef::Text: value.assign(cell.text); return 1;
    case zarndb::CellRef::Integer: value = std::to_string(cell.integer); return 1;
    case zarndb::CellRef::Real: {
        char buf[64];
        // Gives the shortest text that reads back as the same number, whatever the locale: 0.1
        // becomes "0.1".
        auto r = std::to_chars(buf, buf + sizeof buf, cell.real);
        value.assign(buf, r.ptr);
        return 1;
    }
    case zarndb::CellRef::Date: value = DateText(cell.date); return 1;
    }
    return 1;
}

// A NULL answers 0 with `isNull` 1 and a null date. On other failures the value is not touched,
// which the COleDateTime overload relies on.
int CZarnDBAResultSet::GetDate(int column, CZarnDBADateTime& value, int& isNull) const {
    isNull = 0;
    zarndb::CellRef cell;
    if (!m->Cell(column, cell)) return 0;
    switch (cell.kind) {
    case zarndb::CellRef::Null:
        isNull = 1;
        value = CZarnDBADateTime::Null();
        return Fail(zarnerr::kNullValue);
    case zarndb::CellRef::Date:
        value = cell.date.invalid ? CZarnDBADateTime::Invalid()
                                  : CZarnDBADateTime(cell.date.year, cell.date.month, cell.date.day);
        return 1;
    case zarndb::CellRef::Text: {
        if (cell.text == "INVALID") {
            value = CZarnDBADateTime::Invalid();
            return 1;
        }
        int y, mo, d;
        if (!ParseDateText(cell.text, y, mo, d)) return Fail(zarnerr::kBadValue, "not a date");
        // A well-formed text with an impossible day, such as "2023/02/30", is a successful read of
        // an invalid date.
        value = CZarnDBADateTime(y, mo, d);
        return 1;
    }
    default: return Fail(zarnerr::kBadValue, "not a date");
    }
}

int CZarnDBAResultSet::GetHeaderDate(std::string_view column, CZarnDBADateTime& value, int& isNull) const {
    zarndb::CellRef cell;
    if (!m->Cell(m->Column(column), cell)) return 0;
    value = ZarnDBAScanHeaderDate(cell);
    // NULL is a success here, unlike in GetDate: the answer is 1 with `isNull` 1 and a null date.
    isNull = value.GetStatus() == CZarnDBADateTime::null ? 1 : 0;
    return 1;
}

// The getters by name resolve the name first; an unknown one arrives as -1 and fails in Cell.
int CZarnDBAResultSet::GetByte(std::string_view column, uint8_t& value, int& isNull) const {
    return GetByte(m->Column(column), value, isNull);
}
int CZarnDBAResultSet::GetShort(std::string_view column, int16_t& value, int& isNull) const {
    return GetShort(m->Column(column), value, isNull);
}
int CZarnDBAResultSet::GetLong(std::string_view column, int32_t& value, int& isNull) const {
    return GetLong(m->Column(column), value, isNull);
}
int CZarnDBAResultSet::GetDouble(std::string_view column, double& value, int& isNull) const {
    return GetDouble(m->Column(column), value, isNull);
}
int CZarnDBAResultSet::GetText(std::string_view column, std::string& value, int& isNull) const {
    return GetText(m->Column(column), value, isNull);
}
int CZarnDBAResultSet::GetDate(std::string_view column, CZarnDBADateTime& value, int& isNull) const {
    return GetDate(m->Column(column), value, isNull);
}

int CZarnDBAResultSet::GetDate(std::string_view column, COleDateTime& value, int& isNull) const {
    CZarnDBADateTime d = CZarnDBADateTime(value);
    // A NULL answers 0 but must still reach the caller as a null date, which is why `isNull` is
    // tested beside the answer.
    int answer = GetDate(column, d, isNull);
    // A failed read leaves the caller's value as it was.
    if (answer || isNull) value = d.ToOleDateTime();
    return answer;
}

int CZarnDBAResultSet::AddNew() {
    // The table is known when the statement read one plain table; a row key is not needed to
    // insert.
    if (m->baseTable.empty()) return Fail(zarnerr::kNotUpdatable, "the query has no single base table");
    m->adding = true;
    // The fetched row is not lost: it is current again after Update. Setters and getters work on
    // the new row until then.
    m->newRow.assign(m->columns.size(), std::monostate{});
    m->newSet.assign(m->columns.size(), false);
    return 1;
}

// In this and the other setters a nonzero `isNull` stores NULL and the value is ignored. The
// change goes to the new row after AddNew, else to the fetched row, and Update writes it.
int CZarnDBAResultSet::SetByte(std::string_view column, uint8_t value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{int64_t{value}});
}

int CZarnDBAResultSet::SetShort(std::string_view column, int16_t value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{int64_t{value}});
}

int CZarnDBAResultSet::SetLong(std::string_view column, int32_t value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{int64_t{value}});
}

int CZarnDBAResultSet::SetDouble(std::string_view column, double value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{value});
}

int CZarnDBAResultSet::SetText(std::string_view column, const std::string& value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : zarndb::Value{value});
}

int CZarnDBAResultSet::SetDate(std::string_view column, const CZarnDBADateTime& value, int isNull) {
    return m->Set(column, isNull ? zarndb::Value{} : DateToValue(value));
}

int CZarnDBAResultSet::Update() {
    if (!m->adding) return UpdateFetched();
    std::string cols, marks;
    std::vector<zarndb::Value> params;
    for (size_t i = 0; i < m->newRow.size(); ++i) {
        // Columns not set are left out of the INSERT, so that the table's defaults apply to them
        // instead of NULL.
        if (!m->newSet[i]) continue;
        if (!params.empty()) {
            cols += ", ";
            marks += ", ";
        }
        // Names, marks and values grow together in one order. With A and B set the lists are "A,
        // B" and "?, ?" and two values follow.
        cols += zarndb::QuoteName(m->columns[i]);
        marks += "?";
        params.push_back(std::move(m->newRow[i]));
    }
    const std::string table = zarndb::QuoteName(m->baseTable);
    std::string sql = params.empty() ? "INSERT INTO " + table + " DEFAULT VALUES"
                                     : "INSERT INTO " + table + " (" + cols + ") VALUES (" + marks + ")";
    // Ended before the insert runs and the values are moved out above, so after a failed insert
    // the row has to be built again from AddNew.
    m->adding = false;
    try {
        m->conn->Exec(sql, params);
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kSqlError, e.what());
    }
    return 1;
}

int CZarnDBAResultSet::UpdateFetched() {
    // Without a key the row cannot be named in a WHERE, so results of statements other than
    // "SELECT *" on one table are refused here.
    if (!m->hasRowKey || m->baseTable.empty()) return Fail(zarnerr::kNotUpdatable, "the rows are read-only");
    if (!m->HasRow()) return m->NoRow();
    std::string sets;
    std::vector<zarndb::Value> params;
    for (size_t i = 0; i < m->dirty.size(); ++i) {
        if (!m->dirty[i]) continue;
        sets += (params.empty() ? "" : ", ") + zarndb::QuoteName(m->columns[i]) + " = ?";
        // A set flag implies that Set has run Keep, so the row and its key are in memory at `pos`.
        params.push_back(m->rows[m->pos][i]);
    }
    // Nothing was set on this row: a success without a statement.
    if (params.empty()) return 1;
    // Goes last, because the mark for the key stands behind those of the SET list.
    params.emplace_back(m->rowIds[m->pos]);
    try {
        m->conn->Exec("UPDATE " + zarndb::QuoteName(m->baseTable) + " SET " + sets + " WHERE " + m->conn->RowIdName() +
                          " = ?",
                      params);
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kSqlError, e.what());
    }
    // Cleared after success alone, so a failed update can be tried again with the same changes.
    m->dirty.clear();
    return 1;
}

// ---- CZarnDBAStatement ---------------------------------------------------

CZarnDBAStatement::CZarnDBAStatement(std::shared_ptr<zarndb::Connection> conn) : m_conn(std::move(conn)) {}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
// ASCII letters whatever the locale. A table name with other characters is not taken as plain, and
// its rows are then read-only.
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }

// The word at `pos` (ASCII case ignored), followed by white space.
bool WordAt(const std::string& s, size_t pos, const char* word) {
    size_t n = std::char_traits<char>::length(word);
    // White space must follow, so a word that ends the text does not match. `word` has to be given
    // in lower case.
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
    // 7 is the six letters of the word and the one white space that WordAt has checked.
    return WordAt(sql, i, "select") ? i + 7 : std::string::npos;
}

// The one table a "SELECT ... FROM <table> [WHERE|ORDER ...]" reads, or "":
// the first " FROM " followed by a plain table name and then the end, a ";",
// a WHERE or an ORDER. One pass over the text, whatever its length.
std::string BaseTable(const std::string& sql) {
    size_t start = AfterSelect(sql);
    if (start == std::string::npos) return "";
    // Starts one further on so that the character before `p` can be tested; "from" must have white
    // space on both sides.
    for (size_t p = start + 1; p < sql.size(); ++p) {
        if (!IsSpace(sql[p - 1]) || !WordAt(sql, p, "from")) continue;
        size_t i = SkipSpace(sql, p + 4);
        if (i < sql.size() && sql[i] == '"') ++i;
        size_t nameStart = i;
        // A "FROM (" of a subquery has no name here, and the search goes on behind it.
        if (i >= sql.size() || !IsNameStart(sql[i])) continue;
        while (i < sql.size() && IsNameChar(sql[i])) ++i;
        std::string name = sql.substr(nameStart, i - nameStart);
        if (i < sql.size() && sql[i] == '"') ++i;
        size_t rest = SkipSpace(sql, i);
        // "SELECT * FROM Items WHERE X = 1" gives Items. After "FROM a, b" or "FROM a JOIN b" none
        // of these tests holds, so a join is not taken for a single table.
        if (WordAt(sql, rest, "where") || WordAt(sql, rest, "order")) return name;
        // A semicolon counts as the end when just white space follows it.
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
    // With a key named K, "SELECT * FROM t" becomes "SELECT K AS qv_row_key__, * FROM t". The key
    // comes first because the result set looks for the alias in column 0. "SELECT *, x" is left
    // alone, as the star must be followed by white space.
    return sql.substr(0, star) + rowId + " AS " + kRowIdAlias + ", " + sql.substr(star);
}

std::vector<zarndb::Value> Values(const std::vector<CZarnDBAParam>& params) {
    std::vector<zarndb::Value> out;
    out.reserve(params.size());
    for (const auto& p : params) out.push_back(p.value());
    return out;
}

}  // namespace

// The two numbers are accepted and ignored.
int CZarnDBAStatement::Execute(std::unique_ptr<CZarnDBAResultSet>& resultSet, const std::string& sql, int, int) {
    return Execute(resultSet, sql, std::vector<CZarnDBAParam>{});
}

int CZarnDBAStatement::Execute(std::unique_ptr<CZarnDBAResultSet>& resultSet, const std::string& sql,
                               const std::vector<CZarnDBAParam>& params) {
    // The earlier result and its cursor are let go first, so after a failure the caller holds null
    // and not old rows.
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
        // The table is passed on even when no key was added: "SELECT A FROM t" allows AddNew,
        // while writing back a fetched row is refused.
        resultSet = std::make_unique<CZarnDBAResultSet>(m_conn, m_conn->Open(run, Values(params)), table);
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kSqlError, e.what());
    }
    return 1;
}

int CZarnDBAStatement::ExecuteDirect(const std::string& sql, const std::vector<CZarnDBAParam>& params,
                                     int64_t* changed) {
    try {
        int64_t n = m_conn->Exec(sql, Values(params));
        // `changed` may be null and keeps its old content when the statement fails.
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
        // A transaction left open is rolled back, so work without a Commit is not kept. Errors are
        // swallowed because an exception must not leave a destructor.
        if (m_conn && m_conn->InTransaction()) m_conn->Rollback();
    } catch (...) {
    }
}

int CZarnDBASession::StartTransaction() {
    if (m_conn->InTransaction()) return Fail(zarnerr::kTransaction, "a transaction is already open");
    // Steps of an earlier transaction must not run with the commit of this one.
    m_commitSteps.clear();
    try {
        m_conn->Begin();
    } catch (const zarndb::DbError& e) {
        return Fail(zarnerr::kTransaction, e.what());
    }
    return 1;
}

int CZarnDBASession::AddCommitStep(std::function<void()> prepare, std::function<void()> undo) {
    if (!m_conn->InTransaction()) return Fail(zarnerr::kTransaction, "no transaction is open");
    // Steps are prepared in the order they were added, and not before Commit. A Rollback drops
    // them unprepared.
    m_commitSteps.push_back({std::move(prepare), std::move(undo)});
    return 1;
}

int CZarnDBASession::Commit() {
    // A transaction that the engine ended itself is let through, so that the Commit below can name
    // its cause instead of "no transaction".
    if (!m_conn->InTransaction() && m_conn->AbortedTransactionCause().empty())
        return Fail(zarnerr::kTransaction, "no transaction is open");
    std::vector<CommitStep> steps = std::move(m_commitSteps);
    m_commitSteps.clear();
    // Steps made durable, taken back in reverse when the commit fails; a
    // transaction still open afterwards keeps its steps for a later Commit.
    size_t prepared = 0;
    auto refuse = [&](const std::string& why) {
        // Just the steps that succeeded are undone: if the third of three throws, the second and
        // then the first are taken back. The count drops before the call, so an undo that throws
        // is not called twice.
        while (prepared > 0) {
            try {
                steps[--prepared].undo();
            } catch (...) {
                // the failure on its way is the one to report
            }
        }
        // The whole list goes back in its old order, since after the undo a later Commit must
        // prepare each step again.
        if (m_conn->InTransaction()) m_commitSteps = std::move(steps);
        return Fail(zarnerr::kTransaction, why);
    };
    // A transaction the engine had ended commits nothing: no step is made.
    if (m_conn->InTransaction()) {
        try {
            // The count rises after a step has returned, so the step that throws is not among
            // those undone.
            for (; prepared < steps.size(); ++prepared) steps[prepared].prepare();
        } catch (const std::exception& e) {
            return refuse(e.what());
        } catch (...) {
            return refuse("a commit step failed");
        }
    }
    try {
        // Runs after the steps: a step that fails can still stop the commit, and a commit that
        // fails can still undo the steps.
        m_conn->Commit();  // names the first cause when the engine had ended the transaction
    } catch (const zarndb::DbError& e) {
        return refuse(e.what());
    }
    return 1;
}

int CZarnDBASession::Rollback() {
    // No undo is called, because a failed Commit has already taken back what it had prepared.
    m_commitSteps.clear();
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

int CZarnDBASession::CreateReaders(int count, std::vector<std::unique_ptr<CZarnDBASession>>& readers) {
    readers.clear();
    // Each reader becomes a session over a connection of its own, given by OpenReaders.
    for (auto& conn : m_conn->OpenReaders(count)) readers.push_back(std::make_unique<CZarnDBASession>(conn));
    // All or none: with fewer readers than asked for, those already opened are dropped. A count
    // below 1 is refused too.
    if (count < 1 || static_cast<int>(readers.size()) != count) {
        readers.clear();
        return Fail(zarnerr::kOpenFailed, "no further readers of the database");
    }
    return 1;
}

// ---- CZarnDBADataSource --------------------------------------------------

CZarnDBADataSource::CZarnDBADataSource() = default;
CZarnDBADataSource::~CZarnDBADataSource() = default;

int CZarnDBADataSource::Open(const std::string& server, const std::string& connectName, const std::string& owner,
                             const std::string& password, const CZarnDBAEncryptionKey& key) {
    using namespace dataserver::detail;
    // The earlier connection is given up first, so after a failed Open the source is closed and
    // CreateSession refuses.
    m_conn.reset();
    try {
        if (!dataserver::ServerExists(server)) return Fail(zarnerr::kNoServer, "no data server " + server);
        auto catalog = OpenCatalog(server, false);
        auto db = FindDatabaseByConnectName(*catalog, connectName);
        if (!db) return Fail(zarnerr::kOpenFailed, "no database " + connectName);
        // Key and owner are checked before the file is opened, and the key comes first: with both
        // wrong, the key is what is reported.
        if (!EqualSecrets(key.GetKey(), db->encryptionKey)) return Fail(zarnerr::kBadKey, "wrong encryption key");
        // A database without an owner name accepts whatever owner and password are given.
        if (!db->ownerName.empty() && (owner != db->ownerName || !VerifyPassword(password, db->ownerPasswordHash)))
            return Fail(zarnerr::kBadOwner, "wrong owner or owner password");
        m_conn = OpenDatabaseFile(server, db->fileName, m_readOnly);
    } catch (const std::exception& e) {
        return Fail(zarnerr::kOpenFailed, e.what());
    }
    return 1;
}

// Sessions, statements and result sets hold the connection as well, so it lives on until the last
// of them is gone.
void CZarnDBADataSource::Close() { m_conn.reset(); }

int CZarnDBADataSource::CreateSession(std::unique_ptr<CZarnDBASession>& session) {
    if (!m_conn) return Fail(zarnerr::kNotOpen, "data source not open");
    // Sessions of one source share its connection and with it the transaction: while one has a
    // transaction open, StartTransaction in another is refused.
    session = std::make_unique<CZarnDBASession>(m_conn);
    return 1;
}

std::unique_ptr<CZarnDBADataSource> ZarnDBACreateDataSource() { return std::make_unique<CZarnDBADataSource>(); }
