// Reading, writing and describing the columns of a record's column list.
#include "dataset/Columns.h"

#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "platform/text/Sjis.h"

namespace tableio {

namespace {
const char* const kPartNames[4] = {"Gengou", "YY", "MM", "DD"};
int32_t WAREKIDATA::*const kParts[4] = {&WAREKIDATA::Era, &WAREKIDATA::EraYear, &WAREKIDATA::Month,
                                        &WAREKIDATA::Day};
}  // namespace

void ColumnReader::Byte(const std::string& column, int32_t& field) { field = m_db.GetColumnByte(m_rs, column); }

void ColumnReader::Long(const std::string& column, int32_t& field) { field = m_db.GetColumnLong(m_rs, column); }

void ColumnReader::Double(const std::string& column, double& field) { field = m_db.GetColumnDouble(m_rs, column); }

void ColumnReader::Text(const std::string& column, std::string& field, int maxBytes) {
    field = m_db.GetColumnString(m_rs, column);
    if (maxBytes > 0 && sjis::ByteLength(field) > maxBytes) field = sjis::LeftBytes(field, maxBytes);
}

void ColumnReader::Text(const std::string& column, CQVText& field, int maxBytes) {
    std::string text;
    Text(column, text, maxBytes);
    field = text;
}

void ColumnReader::Code(const std::string& column, std::string& field, int maxBytes) {
    Text(column, field, maxBytes);
    field = TrimRight(field);
}

void ColumnReader::Date(const std::string& column, WAREKIDATA& field) { field = m_db.GetColumnDate(m_rs, column); }

void ColumnReader::EraParts(const std::string& stem, const std::string& suffix, WAREKIDATA& field) {
    for (int i = 0; i < 4; ++i) field.*kParts[i] = m_db.GetColumnByte(m_rs, stem + kPartNames[i] + suffix);
}

void ColumnWriter::Byte(const std::string& column, int32_t field) { m_db.SetColumnInt(m_rs, column, field & 0xFF); }

void ColumnWriter::Long(const std::string& column, int32_t field) { m_db.SetColumnLong(m_rs, column, field); }

void ColumnWriter::Double(const std::string& column, double field) { m_db.SetColumnDouble(m_rs, column, field); }

void ColumnWriter::Text(const std::string& column, const std::string& field, int maxBytes) {
    if (maxBytes > 0 && sjis::ByteLength(field) > maxBytes) m_db.SetColumnString(m_rs, column, sjis::LeftBytes(field, maxBytes));
    else m_db.SetColumnString(m_rs, column, field);
}

void ColumnWriter::Date(const std::string& column, const WAREKIDATA& field) { m_db.SetColumnDate(m_rs, column, field); }

void ColumnWriter::EraParts(const std::string& stem, const std::string& suffix, const WAREKIDATA& field) {
    for (int i = 0; i < 4; ++i) Byte(stem + kPartNames[i] + suffix, field.*kParts[i]);
}

void ColumnLister::EraParts(const std::string& stem, const std::string& suffix, const WAREKIDATA&) {
    for (const char* part : kPartNames) Add(stem + part + suffix, DbType::Byte);
}

std::vector<std::string> Numbered(const char* stem, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

void ColumnLister::Add(const std::string& column, DbType type, int width) {
    m_table.columns.push_back({column, type, width});
}

}  // namespace tableio
