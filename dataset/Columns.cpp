// Reading, writing and describing the columns of a record's column list.
#include "dataset/Columns.h"

#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "platform/text/Sjis.h"

namespace tableio {

namespace {
// The two arrays are parallel: entry i of the names belongs to member i of the parts. Reordering
// one alone would put, say, the month into the "DD" column, on reading and writing alike.
const char* const kPartNames[4] = {"Gengou", "YY", "MM", "DD"};
int16_t WAREKIDATA::*const kParts[4] = {&WAREKIDATA::Era, &WAREKIDATA::EraYear, &WAREKIDATA::Month, &WAREKIDATA::Day};
}  // namespace

void ColumnReader::Byte(std::string_view column, int32_t& field) { field = m_db.GetColumnByte(m_rs, column); }

void ColumnReader::Byte(std::string_view column, uint8_t& field) { field = m_db.GetColumnByte(m_rs, column); }

void ColumnReader::Long(std::string_view column, int32_t& field) { field = m_db.GetColumnLong(m_rs, column); }

void ColumnReader::Double(std::string_view column, double& field) { field = m_db.GetColumnDouble(m_rs, column); }

namespace {
// The text of a column in the session's buffer, cut once to at most maxBytes
// Shift_JIS bytes (0: whole); the fields copy it from there.
std::string_view CutText(CQVDB& db, const CZarnDBAResultSet* rs, std::string_view column, int maxBytes) {
    // The cast relies on DVT_STRING making GetColumn point at a std::string. The view returned
    // below owns nothing, so the caller has to copy it before the buffer is used again.
    const auto& text = *static_cast<const std::string*>(db.GetColumn(rs, column, DVT_STRING));
    return std::string_view(text).substr(0, maxBytes > 0 ? sjis::CutOffset(text, maxBytes) : text.size());
}
}  // namespace

void ColumnReader::Text(std::string_view column, std::string& field, int maxBytes) {
    field.assign(CutText(m_db, m_rs, column, maxBytes));
}

void ColumnReader::Text(std::string_view column, CQVText& field, int maxBytes) {
    field = CutText(m_db, m_rs, column, maxBytes);
}

void ColumnReader::Code(std::string_view column, std::string& field, int maxBytes) {
    Text(column, field, maxBytes);
    // Trimming comes after the cut, so blanks inside the limit use up bytes: "AB  C" with maxBytes
    // 4 is cut to "AB  " and ends as "AB".
    TrimRightInPlace(field);
}

void ColumnReader::Date(std::string_view column, WAREKIDATA& field) { field = m_db.GetColumnDate(m_rs, column); }

namespace {
// stem + part + suffix, in a buffer that is reused: no text is made per row.
std::string_view PartName(std::string_view stem, int part, std::string_view suffix) {
    // The returned view points into this buffer, so the next call on the same thread overwrites
    // it. Use or copy one name before asking for another; part 1 of stem "X" with suffix "From"
    // gives "XYYFrom".
    thread_local std::string name;
    name.assign(stem).append(kPartNames[part]).append(suffix);
    return name;
}
}  // namespace

void ColumnReader::EraParts(std::string_view stem, std::string_view suffix, WAREKIDATA& field) {
    for (int i = 0; i < 4; ++i) field.*kParts[i] = m_db.GetColumnByte(m_rs, PartName(stem, i, suffix));
}

// The mask drops the higher bits: 256 is stored as 0, and -1 as 255, which does not read back as
// -1.
void ColumnWriter::Byte(std::string_view column, int32_t field) { m_db.SetColumnInt(m_rs, column, field & 0xFF); }

void ColumnWriter::Long(std::string_view column, int32_t field) { m_db.SetColumnLong(m_rs, column, field); }

void ColumnWriter::Double(std::string_view column, double field) { m_db.SetColumnDouble(m_rs, column, field); }

void ColumnWriter::Text(std::string_view column, const std::string& field, int maxBytes) {
    // maxBytes counts Shift_JIS bytes, while the cut is an offset into the field's own bytes, so
    // only the cut may be compared with field.size().
    const size_t cut = maxBytes > 0 ? sjis::CutOffset(field, maxBytes) : field.size();
    m_db.SetColumnString(m_rs, column, cut < field.size() ? field.substr(0, cut) : field);
}

void ColumnWriter::Date(std::string_view column, const WAREKIDATA& field) { m_db.SetColumnDate(m_rs, column, field); }

void ColumnWriter::EraParts(std::string_view stem, std::string_view suffix, const WAREKIDATA& field) {
    for (int i = 0; i < 4; ++i) Byte(PartName(stem, i, suffix), field.*kParts[i]);
}

void ColumnLister::EraParts(std::string_view stem, std::string_view suffix, const WAREKIDATA&) {
    // Add copies the name into the column entry, which the shared buffer behind PartName requires.
    for (int i = 0; i < 4; ++i) Add(PartName(stem, i, suffix), DbType::Byte);
}

// Numbering starts at 1: stem "M" with count 3 gives M1, M2, M3. A count of 0 or less gives an
// empty list.
std::vector<std::string> Numbered(const char* stem, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

void ColumnLister::Add(std::string_view column, DbType type, int width) {
    // Columns are appended in the order visited, with no check for a name already listed.
    m_table.columns.push_back({std::string(column), type, width});
}

}  // namespace tableio
