// Column reads and writes of the database session, by column name.
#include "foundation/QVDB.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/QVDBInternal.h"
#include "foundation/QVYMDCalc.h"
#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/text/NumberText.h"
#include "platform/text/Sjis.h"

namespace qvdb {

// Callers ask for the code straight after the call that failed, before they make another platform
// call.
std::string LastErrorCode() {
    std::string code;
    return CQVDB::GetErrorCode(code);
}

namespace {

// The year of a date number: the leading number of its first four characters.
int YearOfDateNumber(int32_t ymd) {
    // 20240401 becomes "20240401", is cut to "2024" and gives 2024.
    std::string digits = std::to_string(ymd).substr(0, 4);
    return static_cast<int>(std::strtol(digits.c_str(), nullptr, 10));
}

}  // namespace

// The date number carries two special values: 0 becomes a null and -1 an invalid value, and both
// count as storable. Anything else must be a real calendar date; if it is not, the result is false
// and value keeps what it held.
bool StorableDate(const WAREKIDATA& date, CZarnDBADateTime& value) {
    if (date.YMD == 0) {
        value = CZarnDBADateTime::Null();
        return true;
    }
    if (date.YMD == -1) {
        value = CZarnDBADateTime::Invalid();
        return true;
    }
    // The date number supplies just the year; month and day come from their own fields, so a
    // caller must fill all three. YMD 20240401 with Month 4 and Day 1 builds 2024, 4, 1.
    CZarnDBADateTime built(YearOfDateNumber(date.YMD), date.Month, date.Day);
    if (built.GetStatus() != CZarnDBADateTime::valid) return false;
    value = built;
    return true;
}

// Counterpart of StorableDate for reads: 2024, 4 and 1 give 2024 * 10000 + 4 * 100 + 1 = 20240401.
void DateTimeToWareki(const CZarnDBADateTime& value, WAREKIDATA& date, const CQVYMDCalc& calc) {
    // The leading number of "%04d%02d%02d": the date number, or -1 for an invalid value.
    date.YMD = value.GetStatus() == CZarnDBADateTime::valid
                   ? value.GetYear() * 10000 + value.GetMonth() * 100 + value.GetDay()
                   : -1;
    // Must follow the assignment above, because the date number is the one field filled in here
    // before the call. It runs for -1 as well.
    calc.SetWareki(&date);
}

// For the column KomonsakiCode and the operation GetValue the text ends in "[GetValue(ColumnName =
// KomonsakiCode)] ERROR".
std::string ColumnError(const char* object, const char* operation, std::string_view column) {
    return std::string(object) + " [" + operation + "(ColumnName = " + std::string(column) + ")] ERROR";
}

// Names the table, row, column and value, so that the bad amount can be found in the database.
std::string AmountError(const CZarnDBAResultSet& rs, int position, double value) {
    const int64_t key = rs.GetRowKey();
    // A negative row key means that the row has none to show; its number in the result set stands
    // in.
    const std::string row = key >= 0 ? "ROWID " + std::to_string(key) : "ROW " + std::to_string(rs.GetRowNumber());
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // which fits in 32 bytes. It adds no terminating zero, so the length below is taken from the
    // end pointer.
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return "AMOUNT ERROR [" + rs.GetTableName() + "] [" + row + "] [" + rs.GetColumnName(position) + "] [" +
           std::string(text, static_cast<size_t>(end - text)) + "]";
}

}  // namespace qvdb

using namespace qvdb;

namespace {

// Out of the read's way: the check costs the hot path a compare, not a frame.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseAmountError(const CQVDB& db, const CZarnDBAResultSet& rs,
                                                             int position, double value) {
    throw db.MakeException(AmountError(rs, position, value));
}

}  // namespace

// The pointer leads to a buffer of the session, one for each kind of value, so the next read of
// the same kind overwrites it. Copy the value out before reading on, as the typed getters below
// do.
const void* CQVDB::GetColumn(const CZarnDBAResultSet* resultSet, std::string_view column, int type) {
    QV_TRY
    if (type < DVT_BYTE || type > DVT_STRING_MAX) throw MakeException("DATAVALUETYPE ERROR");
    if (!resultSet) throw MakeException("LPZARNDBA_RESULTSET NULL POINTER ERROR");
    // The position found is passed on unchecked; a column that is not there shows up as a null
    // pointer from _fnGetColumn.
    const void* value = _fnGetColumn(resultSet, resultSet->FindColumn(column), type);
    // A missing column or a value of another type is bad input, never a 0.
    if (!value) throw MakeException(ColumnError("LPZARNDBA_RESULTSET", "GetValue", column));
    return value;
    QV_CATCH("GetColumn")
}

// Same contract as the read by name. The column's name is looked up just for the error text.
const void* CQVDB::GetColumn(const CZarnDBAResultSet* resultSet, int position, int type) {
    QV_TRY
    if (type < DVT_BYTE || type > DVT_STRING_MAX) throw MakeException("DATAVALUETYPE ERROR");
    if (!resultSet) throw MakeException("LPZARNDBA_RESULTSET NULL POINTER ERROR");
    const void* value = _fnGetColumn(resultSet, position, type);
    if (!value) throw MakeException(ColumnError("LPZARNDBA_RESULTSET", "GetValue", resultSet->GetColumnName(position)));
    return value;
    QV_CATCH("GetColumn")
}

// Reads into the member that belongs to the type and returns its address, or null when the result
// set did not answer 1. The callers turn that null into an exception.
const void* CQVDB::_fnGetColumn(const CZarnDBAResultSet* resultSet, int position, int type) {
    // A NULL answers with its flag set; nothing else is asked or built for it.
    int isNull = 0;
    int answer = 0;
    const void* buffer = nullptr;
    switch (type) {
    case DVT_BYTE:
        answer = resultSet->GetByte(position, m_byValue, isNull);
        buffer = &m_byValue;
        break;
    case DVT_SHORT:
        answer = resultSet->GetShort(position, m_shValue, isNull);
        buffer = &m_shValue;
        break;
    case DVT_LONG:
        answer = resultSet->GetLong(position, m_lValue, isNull);
        buffer = &m_lValue;
        break;
    case DVT_DOUBLE:
        answer = resultSet->GetDouble(position, m_dValue, isNull);
        // The amount is checked after a successful read, since after a failed one the member may
        // still hold an earlier value.
        if (answer == 1 && !IsExactAmount(m_dValue))
            RaiseAmountError(*this, *resultSet, position, m_dValue);
        buffer = &m_dValue;
        break;
    case DVT_STRING:
    case DVT_STRING_MAX:
        answer = resultSet->GetText(position, m_strValue, isNull);
        if (isNull == 1) answer = 1;
        // A failed read must not leave the previous text in the buffer. The byte limit applies to
        // DVT_STRING_MAX; DVT_STRING keeps the full text.
        if (answer != 1) m_strValue.clear();
        else if (type == DVT_STRING_MAX) sjis::CutBytes(m_strValue, kTextBufferBytes - 1);
        buffer = &m_strValue;
        break;
    case DVT_DATE: {
        // Cleared first, so a null date comes back as zeros and not as the date of an earlier row.
        m_wdValue = WAREKIDATA{};
        CZarnDBADateTime value;
        answer = resultSet->GetDate(position, value, isNull);
        if (isNull == 1) answer = 1;
        // A null skips the conversion, which would turn its date number into -1. PeriodDate in
        // QVDBData.cpp does convert nulls, so the two reads differ on this point.
        if (answer == 1 && isNull != 1) {
            // The calculator is made at the first date read and then kept for the following ones.
            if (!m_pDateCalc) m_pDateCalc = std::make_unique<CQVYMDCalc>();
            DateTimeToWareki(value, m_wdValue, *m_pDateCalc);
        }
        buffer = &m_wdValue;
        break;
    }
    }
    return answer == 1 ? buffer : nullptr;
}

// In each typed getter the cast must match the buffer that _fnGetColumn picks for the DVT_
// constant. Returning by value makes the copy that outlives the next read.
uint8_t CQVDB::GetColumnByte(const CZarnDBAResultSet* rs, std::string_view column) {
    return *static_cast<const uint8_t*>(GetColumn(rs, column, DVT_BYTE));
}
int16_t CQVDB::GetColumnShort(const CZarnDBAResultSet* rs, std::string_view column) {
    return *static_cast<const int16_t*>(GetColumn(rs, column, DVT_SHORT));
}
int32_t CQVDB::GetColumnLong(const CZarnDBAResultSet* rs, std::string_view column) {
    return *static_cast<const int32_t*>(GetColumn(rs, column, DVT_LONG));
}
double CQVDB::GetColumnDouble(const CZarnDBAResultSet* rs, std::string_view column) {
    return *static_cast<const double*>(GetColumn(rs, column, DVT_DOUBLE));
}
std::string CQVDB::GetColumnString(const CZarnDBAResultSet* rs, std::string_view column) {
    return *static_cast<const std::string*>(GetColumn(rs, column, DVT_STRING));
}
// Differs from GetColumnString in the length limit: at most kTextBufferBytes - 1 bytes come back.
std::string CQVDB::GetColumnStringMax(const CZarnDBAResultSet* rs, std::string_view column) {
    return *static_cast<const std::string*>(GetColumn(rs, column, DVT_STRING_MAX));
}
WAREKIDATA CQVDB::GetColumnDate(const CZarnDBAResultSet* rs, std::string_view column) {
    return *static_cast<const WAREKIDATA*>(GetColumn(rs, column, DVT_DATE));
}

namespace {

// Shared by the setters: each passes its own call as set, while the null check and the error text
// stay in one place. Any answer but 1 raises.
template <typename Set>
void SetOrRaise(const CQVDB& db, CZarnDBAResultSet* rs, std::string_view column, Set set) {
    if (!rs) throw db.MakeException("LPZARNDBA_RESULTSET NULL POINTER ERROR");
    if (set(*rs) != 1) throw db.MakeException(ColumnError("LPZARNDBA_RESULTSET", "SetValue", column));
}

}  // namespace

// An empty text is stored as NULL: the null flag goes in as 1.
void CQVDB::SetColumnString(CZarnDBAResultSet* rs, std::string_view column, const std::string& value) {
    QV_TRY
    SetOrRaise(*this, rs, column, [&](CZarnDBAResultSet& r) { return r.SetText(column, value, value.empty() ? 1 : 0); });
    QV_CATCH("SetColumnString")
}

void CQVDB::SetColumnInt(CZarnDBAResultSet* rs, std::string_view column, int value) {
    QV_TRY
    // A one-byte column: a value it cannot hold is refused, not cut.
    if (value < 0 || value > 255) throw MakeException(ColumnError("LPZARNDBA_RESULTSET", "SetValue", column));
    // The range check above makes the cast exact; without it 256 would be stored as 0 and -1 as
    // 255.
    SetOrRaise(*this, rs, column,
               [&](CZarnDBAResultSet& r) { return r.SetByte(column, static_cast<uint8_t>(value), 0); });
    QV_CATCH("SetColumnInt")
}

void CQVDB::SetColumnLong(CZarnDBAResultSet* rs, std::string_view column, int32_t value) {
    QV_TRY
    SetOrRaise(*this, rs, column, [&](CZarnDBAResultSet& r) { return r.SetLong(column, value, 0); });
    QV_CATCH("SetColumnLong")
}

void CQVDB::SetColumnDouble(CZarnDBAResultSet* rs, std::string_view column, double value) {
    QV_TRY
    SetOrRaise(*this, rs, column, [&](CZarnDBAResultSet& r) { return r.SetDouble(column, value, 0); });
    QV_CATCH("SetColumnDouble")
}

// A date number of 0 returns at once and leaves the column as it was; it does not write a NULL.
void CQVDB::SetColumnDate(CZarnDBAResultSet* rs, std::string_view column, WAREKIDATA value) {
    QV_TRY
    if (value.YMD == 0) return;
    CZarnDBADateTime date;
    // A date that does not exist would be stored unreadable: refuse it.
    if (!StorableDate(value, date))
        throw MakeException(ColumnError("LPZARNDBA_RESULTSET", "SetValue", column) + " INVALID DATE");
    SetOrRaise(*this, rs, column, [&](CZarnDBAResultSet& r) { return r.SetDate(column, date, 0); });
    QV_CATCH("SetColumnDate")
}
