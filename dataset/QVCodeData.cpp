// Code-keyed record tables: rows, lookups by code and internal code, code-length changes, sorting.
#include "dataset/QVCodeData.h"

#include <cctype>
#include <cstdio>
#include <utility>

#include "platform/text/Sjis.h"

// The number is wrapped, not checked: 1 gives PRFlag1, 16 gives PRFlag16, and 17 comes round to
// PRFlag1 again, so no number reads beyond the table of pointers.
uint8_t& CODEMASTERDATA::PRFlag(int n) {
    uint8_t* const flags[kFlagCount] = {&PRFlag1,  &PRFlag2,  &PRFlag3,  &PRFlag4,  &PRFlag5,  &PRFlag6,
                                        &PRFlag7,  &PRFlag8,  &PRFlag9,  &PRFlag10, &PRFlag11, &PRFlag12,
                                        &PRFlag13, &PRFlag14, &PRFlag15, &PRFlag16};
    return *flags[(n - 1) & 15];
}

CQVCodeData::CQVCodeData() = default;

// Each subclass frees its rows through its own ClearData first.
CQVCodeData::~CQVCodeData() = default;

int32_t CQVCodeData::CodeTextLength(std::string_view text) { return sjis::ByteLength(text); }

// as_const picks the const overload, which does the range check; without it this method would call
// itself for ever. Casting the const away again is sound because this object is not const here.
CODEMASTERDATA* CQVCodeData::GetDataPtrFromIndex(int32_t index) {
    return const_cast<CODEMASTERDATA*>(std::as_const(*this).GetDataPtrFromIndex(index));
}

CODEMASTERDATA* CQVCodeData::GetDataPtr(const std::string& code) {
    return const_cast<CODEMASTERDATA*>(std::as_const(*this).GetDataPtr(code));
}

const CODEMASTERDATA* CQVCodeData::GetDataPtrFromIndex(int32_t index) const {
    QV_TRY
    // A negative position is refused like one past the end instead of
    // escaping as a foreign error.
    if (index < 0 || index >= GetDataCount()) throw MakeException("INDEX ERROR[ ARRAY SIZE OVER ]");
    // The row stays at its address while sorts and appends move the owning pointers around, so the
    // result holds until the row itself is removed or the table cleared.
    return m_Rows[static_cast<size_t>(index)].get();
    QV_CATCH("GetDataPtrFromIndex")
}

// A missing code raises here and never comes back as null, so a caller that expects absence asks
// IsExist first, as UpdateCode does.
const CODEMASTERDATA* CQVCodeData::GetDataPtr(const std::string& code) const {
    QV_TRY
    const CODEMASTERDATA* row = m_mapCode.Find(code);
    if (!row) throw MakeException("LOOKUP ERROR");
    return row;
    QV_CATCH("GetDataPtr")
}

CODEMASTERDATA* CQVCodeData::GetDataPtrFromNaibuCD(const std::string& naibuCode) {
    QV_TRY
    CODEMASTERDATA* row = m_mapNaibuCode.Find(naibuCode);
    if (!row) throw MakeException("LOOKUP ERROR");
    return row;
    QV_CATCH("GetDataPtrFromNaibuCD")
}

int32_t CQVCodeData::IsExist(const std::string& code) {
    QV_TRY
    return m_mapCode.Find(code) ? 1 : 0;
    QV_CATCH("IsExist")
}

int32_t CQVCodeData::IsExistFromNaibuCode(const std::string& naibuCode) {
    QV_TRY
    return m_mapNaibuCode.Find(naibuCode) ? 1 : 0;
    QV_CATCH("IsExistFromNaibuCode")
}

// Reads digits up to the first other character: "0012A7" gives 12 and "A7" gives 0.
long long CQVCodeData::LeadingNumber(const std::string& text) {
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Stops while one more digit still fits, so a very long run of digits yields its leading
        // part. The result also leaves room for the 1 that the callers add.
        if (value > (INT64_MAX - 9) / 10) break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// Takes one more than the highest internal number held, so gaps are not filled: 00000003 and
// 00000007 give 00000008, and an empty table gives 00000001. The number is not reserved; a second
// call before the row is appended returns the same one.
std::string CQVCodeData::AddNaibuCD() {
    QV_TRY
    long long top = 0;
    for (const auto& row : m_Rows) top = std::max(top, LeadingNumber(row->NaibuCode));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08lld", top + 1);
    return buf;
    QV_CATCH("AddNaibuCD")
}

std::string CQVCodeData::AddSisanNaibuCD() {
    QV_TRY
    long long top = 0;
    for (const auto& row : m_Rows) top = std::max(top, LeadingNumber(row->NaibuCode));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%012lld", top + 1);
    return buf;
    QV_CATCH("AddSisanNaibuCD")
}

void CQVCodeData::ClearData() {
    QV_TRY
    m_nCodeLength = 0;
    // The indexes hold plain pointers into the rows, so they are emptied before the rows are
    // freed.
    m_mapCode.clear();
    m_mapNaibuCode.clear();
    m_Rows.clear();
    QV_CATCH("ClearData")
}

void CQVCodeData::SortGaibuCode() {
    // Only the owning pointers change places, so both indexes still point at the right rows and
    // need no rebuild.
    QV_TRY
    SortRows([](const CODEMASTERDATA& a, const CODEMASTERDATA& b) { return sjis::Compare(a.Code, b.Code) < 0; });
    QV_CATCH("SortGaibuCode")
}

// Needed after any step that rewrites codes in place or drops rows in bulk, as ApplyCodes and
// RemoveRows do; until then lookups would use the old keys.
void CQVCodeData::RemakeMapTable() {
    QV_TRY
    m_mapCode.clear();
    m_mapNaibuCode.clear();
    m_mapCode.reserve(m_Rows.size());
    m_mapNaibuCode.reserve(m_Rows.size());
    // A code held by several rows names the last of them.
    for (const auto& row : m_Rows) {
        m_mapCode.Set(row.get());
        m_mapNaibuCode.Set(row.get());
    }
    QV_CATCH("RemakeMapTable")
}

namespace {
std::string LengthError(int32_t length, int32_t high, int32_t low) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "CODE LENGTH ERROR([%d])<<HIGH[%d] LOW[%d]>>", length, high, low);
    return buf;
}
}  // namespace

// Both limits are allowed values. Only the number changes here: codes already stored keep their
// text, and a refused length leaves the old one standing.
void CQVCodeData::SetCodeLength(int32_t length) {
    QV_TRY
    if (length < m_nMinCodeLength || length > m_nMaxCodeLength)
        throw MakeException(LengthError(length, m_nMaxCodeLength, m_nMinCodeLength));
    m_nCodeLength = length;
    QV_CATCH("SetCodeLength")
}

void CQVCodeData::SetBunkatuCodeLength(int32_t length) {
    QV_TRY
    if (length < m_nMinBunkatuCodeLength || length > m_nMaxBunkatuCodeLength)
        throw MakeException(LengthError(length, m_nMaxBunkatuCodeLength, m_nMinBunkatuCodeLength));
    m_nBunkatuCodeLength = length;
    QV_CATCH("SetBunkatuCodeLength")
}

void CQVCodeData::InitStruct(CODEMASTERDATA* row) {
    QV_TRY
    if (!row) throw MakeException("CREATE STRUCT ERROR");
    row->Code.clear();
    row->Name.clear();
    row->NaibuCode.clear();
    for (int n = 1; n <= 11; ++n) row->PRFlag(n) = 0;
    QV_CATCH("InitStruct")
}

CODEMASTERDATA* CQVCodeData::AppendRow(std::unique_ptr<CODEMASTERDATA> row) {
    m_Rows.push_back(std::move(row));
    return m_Rows.back().get();
}

// Code and NaibuCode must be filled in beforehand, since the indexes take their keys from the
// row's own fields.
CODEMASTERDATA* CQVCodeData::AppendIndexed(std::unique_ptr<CODEMASTERDATA> row) {
    CODEMASTERDATA* added = AppendRow(std::move(row));
    m_mapCode.Set(added);
    m_mapNaibuCode.Set(added);
    return added;
}

// The entry has to go while the row still carries its old code, and the new entry can be made only
// after the field has changed. That newCode is free is for the caller to check.
void CQVCodeData::RekeyCode(CODEMASTERDATA* row, const std::string& newCode) {
    m_mapCode.Remove(row->Code, row);
    row->Code = newCode;
    m_mapCode.Set(row);
}

CODEMASTERDATA* CQVCodeData::UpdateCode(const std::string& oldCode, const std::string& newCode) {
    if (!IsExist(oldCode)) return nullptr;
    // Keeping the same code is allowed, which lets Rename change just the name. Moving "0001" to
    // "0002" is refused while a row holds "0002".
    if (newCode != oldCode && IsExist(newCode)) return nullptr;
    CODEMASTERDATA* row = GetDataPtr(oldCode);
    RekeyCode(row, newCode);
    return row;
}

int32_t CQVCodeData::InsertNew(std::unique_ptr<CODEMASTERDATA> row, const std::string& code, const std::string& name,
                               bool ledgerNaibuCode) {
    if (IsExist(code)) return 0;
    // Clears the code, name and internal code, so it must run before they are set below.
    InitStruct(row.get());
    // Numbered while the new row is still outside the table, so the highest number comes from the
    // rows already held.
    row->NaibuCode = ledgerNaibuCode ? AddSisanNaibuCD() : AddNaibuCD();
    row->Code = code;
    row->Name = name;
    AppendIndexed(std::move(row));
    return 1;
}

int32_t CQVCodeData::Rename(const std::string& oldCode, const std::string& newCode, const std::string& name) {
    CODEMASTERDATA* row = UpdateCode(oldCode, newCode);
    if (!row) return 0;
    row->Name = name;
    return 1;
}

int32_t CQVCodeData::RemoveRow(const std::string& code) {
    if (!m_mapCode.Find(code)) return 0;
    auto it = std::find_if(m_Rows.begin(), m_Rows.end(), [&](const auto& row) { return row->Code == code; });
    if (it == m_Rows.end()) throw MakeException("NOT EXIST DELETE DATA ERROR");
    // Keeps the row alive after it leaves the array, because its keys and address are still needed
    // to correct the indexes.
    std::unique_ptr<CODEMASTERDATA> gone = std::move(*it);
    m_Rows.erase(it);
    // Keys the row shared with rows read alongside it now name the last of those.
    auto reenter = [this](CQVCodeIndex<CODEMASTERDATA>& map, const std::string& key, const CODEMASTERDATA* row,
                          auto field) {
        // If two rows share "0001", the index names the later one. Removing the earlier leaves
        // that entry alone; only when the index names the removed row is the key taken out and
        // given to another holder.
        if (map.Find(key) != row) return;
        map.Remove(key, row);
        // Searching from the end keeps the rule of RemakeMapTable that the last holder of a key is
        // the one found.
        for (auto r = m_Rows.rbegin(); r != m_Rows.rend(); ++r)
            if ((*r).get()->*field == key) {
                map.Set(r->get());
                break;
            }
    };
    reenter(m_mapCode, gone->Code, gone.get(), &CODEMASTERDATA::Code);
    reenter(m_mapNaibuCode, gone->NaibuCode, gone.get(), &CODEMASTERDATA::NaibuCode);
    return 1;
}

void CQVCodeData::RemoveRows(const std::vector<char>& drop) {
    std::size_t kept = 0;
    // Closes the gaps in one pass: flags 0, 1, 0 move the third row into the second slot, which
    // frees the dropped row, and the resize cuts the empty tail. Rows beyond the end of the flags
    // are kept.
    for (std::size_t i = 0; i < m_Rows.size(); ++i)
        if (i >= drop.size() || !drop[i]) m_Rows[kept++] = std::move(m_Rows[i]);
    m_Rows.resize(kept);
    RemakeMapTable();
}

void CQVCodeData::AppendReadRows(std::vector<std::unique_ptr<CODEMASTERDATA>>& rows) {
    // The check makes the new indexes; they replace the old ones only when
    // every code passed.
    CQVCodeIndex<CODEMASTERDATA> codes(&CODEMASTERDATA::Code), naibuCodes(&CODEMASTERDATA::NaibuCode);
    codes.reserve(m_Rows.size() + rows.size());
    naibuCodes.reserve(m_Rows.size() + rows.size());
    auto check = [&](CODEMASTERDATA& row) {
        if (!codes.TryAdd(&row)) throw MakeException("DUPLICATE CODE [" + row.Code + "] [" + m_strTableName + "]");
        if (!naibuCodes.TryAdd(&row))
            throw MakeException("DUPLICATE NAIBUCODE [" + row.NaibuCode + "] [" + m_strTableName + "]");
    };
    // The rows already held go in first, so a clash between old and new is found as well as one
    // within the new rows.
    for (const auto& row : m_Rows) check(*row);
    for (const auto& row : rows) check(*row);
    // Room is made before the first row moves, so the appends below cannot fail halfway for want
    // of memory.
    m_Rows.reserve(m_Rows.size() + rows.size());
    for (auto& row : rows) m_Rows.push_back(std::move(row));
    rows.clear();
    // The new indexes point at the rows themselves, whose addresses did not change when their
    // owners moved into the table.
    m_mapCode = std::move(codes);
    m_mapNaibuCode = std::move(naibuCodes);
}

void CQVCodeData::AppendReadRowsOfLength(std::vector<std::unique_ptr<CODEMASTERDATA>>& rows, int32_t length) {
    const int32_t before = m_nCodeLength;
    // Set first, so a length outside the limits is refused before any row is joined.
    SetCodeLength(length);
    try {
        AppendReadRows(rows);
    } catch (CQVException&) {
        m_nCodeLength = before;
        throw;
    }
}

void CQVCodeData::ValidateChange(int32_t oldLength, int32_t newLength) const {
    if (oldLength < m_nMinCodeLength || oldLength > m_nMaxCodeLength) throw MakeException("BEFORECODE LENGTH ERROR");
    if (newLength < m_nMinCodeLength || newLength > m_nMaxCodeLength) throw MakeException("AFTERCODE LENGTH ERROR");
}

int32_t CQVCodeData::ChangeCDLength(int32_t oldLength, int32_t newLength, int32_t kind, int32_t position) {
    QV_TRY
    ValidateChange(oldLength, newLength);
    // Equal lengths succeed before the kind is looked at; an unknown kind is refused only when
    // codes would really be widened.
    if (newLength == oldLength) return 1;
    if (newLength < oldLength) {
        // Stored codes are never shortened.
        if (GetDataCount() > 0) return 0;
        m_nCodeLength = newLength;
        return 1;
    }
    // These calls are virtual, so a table with its own way of widening, such as the asset ledgers,
    // takes over here.
    switch (kind) {
    case 0: AddCDLengthLeft(oldLength, newLength); break;
    case 1: AddCDLengthRight(oldLength, newLength); break;
    case 2: AddCDLengthMid(oldLength, newLength, position); break;
    default: throw MakeException("CODE KUBUN ERROR");
    }
    return 1;
    QV_CATCH("ChangeCDLength")
}

// Going from 4 to 6 builds the format "%02d" and prints "00". The new length must be greater than
// the old: a difference of 0 would still print one "0".
std::string CQVCodeData::ZeroFill(int32_t oldLength, int32_t newLength) {
    char format[16];
    char zeros[64];
    std::snprintf(format, sizeof format, "%%0%dd", newLength - oldLength);
    std::snprintf(zeros, sizeof zeros, format, 0);
    return zeros;
}

std::vector<std::string> CQVCodeData::WidenedCodes(int32_t oldLength, int32_t newLength, int32_t kind,
                                                   int32_t position) const {
    const std::string zeros = ZeroFill(oldLength, newLength);
    std::vector<std::string> codes;
    codes.reserve(m_Rows.size());
    if (kind == 2) {
        // Every code is checked before any row changes.
        for (const auto& row : m_Rows) {
            if (CodeTextLength(row->Code) != oldLength) {
                char buf[128];
                std::snprintf(buf, sizeof buf, "MAKE CODE ERROR [%s][%s]", row->Code.c_str(), row->Code.c_str());
                throw MakeException(buf);
            }
        }
        for (const auto& row : m_Rows) {
            // With position 2, "1234" widened from 4 to 6 becomes "12" + "00" + "34" = "120034".
            // The tail starts where the head really ended, so no byte is lost or doubled.
            std::string head = sjis::LeftBytes(row->Code, position);
            codes.push_back(head + zeros + row->Code.substr(head.size()));
        }
        return codes;
    }
    // From 4 to 6, "0012" becomes "000012" on the left and "001200" on the right. Neither kind
    // checks the length of the stored code.
    for (const auto& row : m_Rows) codes.push_back(kind == 0 ? zeros + row->Code : row->Code + zeros);
    return codes;
}

// Entry i belongs to row i, so the rows must not be sorted, added or removed between WidenedCodes
// and this call.
void CQVCodeData::ApplyCodes(const std::vector<std::string>& codes, int32_t newLength) {
    for (size_t i = 0; i < m_Rows.size(); ++i) m_Rows[i]->Code = codes[i];
    m_nCodeLength = newLength;
    RemakeMapTable();
}

void CQVCodeData::AddCDLengthLeft(int32_t oldLength, int32_t newLength) {
    QV_TRY
    ApplyCodes(WidenedCodes(oldLength, newLength, 0, 0), newLength);
    QV_CATCH("AddCDLengthLeft")
}

void CQVCodeData::AddCDLengthRight(int32_t oldLength, int32_t newLength) {
    QV_TRY
    ApplyCodes(WidenedCodes(oldLength, newLength, 1, 0), newLength);
    QV_CATCH("AddCDLengthRight")
}

void CQVCodeData::AddCDLengthMid(int32_t oldLength, int32_t newLength, int32_t position) {
    QV_TRY
    // The fill positions are kept as they always were: 0 pads in front and
    // the last position (one less than the old length) pads at the end.
    if (position == 0) return AddCDLengthLeft(oldLength, newLength);
    // For length 4, position 3 turns "1234" into "123400", not "123004".
    if (position == oldLength - 1) return AddCDLengthRight(oldLength, newLength);
    ApplyCodes(WidenedCodes(oldLength, newLength, 2, position), newLength);
    QV_CATCH("AddCDLengthMid")
}
