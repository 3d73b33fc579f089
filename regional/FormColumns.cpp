// Reading, setting and describing the columns of the attached forms.
#include "regional/FormColumns.h"

#include <cstdio>

#include "dataset/TableIO.h"
#include "foundation/QVDB.h"
#include "platform/text/Sjis.h"

namespace zeiform {

// Moves single column values between a result-set row and the fields of a record, and gathers new
// rows for one rewrite of their tables. FormReader and FormWriter answer the same visitor calls,
// so one column list serves both directions. Setters queued in FormRows run when the rewrite calls
// the fill functions that Tables hands it. SelectRegion and RewriteRegion narrow to a region by
// the internal code that SetKeys stores in each new row.
std::string N(const char* stem, int n) { return stem + std::to_string(n); }

int LeadingInt(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Tested after each digit, so value is at most 1000000 before the next multiplication and
        // cannot pass 10000009, well within an int; "99999999" stops at 9999999.
        if (value > 1000000) break;
    }
    return value;
}

std::string Format(const char* format, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

std::string PadTwo(const std::string& text) {
    // Measured in Shift_JIS bytes as the form counts them: one double-byte
    // character is already two wide.
    return sjis::PadLeft(text, 2, '0');
}

void FormReader::Text(const std::string& column, std::string& field) { field = m_db.GetColumnString(m_rs, column); }

void FormReader::Byte(const std::string& column, int32_t& field) { field = m_db.GetColumnByte(m_rs, column); }

void FormReader::Long(const std::string& column, int32_t& field) { field = m_db.GetColumnLong(m_rs, column); }

void FormReader::Padded(const std::string& column, std::string& field) {
    const std::string value = m_db.GetColumnString(m_rs, column);
    if (!value.empty()) field = PadTwo(value);
}

void FormReader::DateTexts(const std::string& column, std::string& era, std::string& year, std::string& month,
                           std::string& day) {
    WAREKIDATA date = m_db.GetColumnDate(m_rs, column);
    m_calc.GetYMDStrings(&date, era, year, month, day);
}

void FormWriter::Text(const std::string& column, const std::string& field) {
    m_db.SetColumnString(m_rs, column, field);
}

// Higher bits are dropped: 300 is stored as 44 and -1 as 255.
void FormWriter::Byte(const std::string& column, int32_t field) { m_db.SetColumnInt(m_rs, column, field & 0xFF); }

void FormWriter::Long(const std::string& column, int32_t field) { m_db.SetColumnLong(m_rs, column, field); }

void FormWriter::DateTexts(const std::string& column, const std::string& era, const std::string& year,
                           const std::string& month, const std::string& day) {
    WAREKIDATA date;
    m_calc.SetYMDFromStrings(&date, era, year, month, day);
    // A YMD of 0 stands for no date, so the column is left unset instead of receiving a zero date.
    if (date.YMD != 0) m_db.SetColumnDate(m_rs, column, date);
}

std::unique_ptr<CZarnDBAResultSet> SelectRegion(CQVDB& db, const std::string& table, const std::string& naibuCode,
                                                const std::string& tail) {
    // The table name and the tail become part of the SQL as they stand, so they must be fixed
    // program text; the two values are bound in placeholder order, data key first.
    std::string sql = "SELECT * FROM " + table + " WHERE Y7DataKey=? AND TiikiNaibuCode=?";
    if (!tail.empty()) sql += " " + tail;
    return tableio::Query(db, table, sql, {CZarnDBAParam(db.GetDataKey()), CZarnDBAParam(naibuCode)});
}

void SetKeys(CQVDB& db, CZarnDBAResultSet* rs, const std::string& naibuCode, int32_t counter, const std::string& code) {
    db.SetColumnLong(rs, "Y7DataKey", db.GetDataKey());
    db.SetColumnString(rs, "TiikiNaibuCode", naibuCode);
    db.SetColumnLong(rs, "DataCounter", counter);
    db.SetColumnString(rs, "Code", code);
}

std::vector<tableio::TableRows> FormRows::Tables(const std::vector<std::string>& tables) const {
    std::vector<tableio::TableRows> out;
    for (const std::string& table : tables) {
        tableio::TableRows t;
        t.table = table;
        const auto found = m_rows.find(table);
        if (found != m_rows.end()) {
            // The fill function keeps a pointer into m_rows, not a copy, so this FormRows must
            // outlive the returned list. Adding rows later does not move the vector object in the
            // map, but count stays as taken here.
            const std::vector<Setter>* setters = &found->second;
            t.count = static_cast<int32_t>(setters->size());
            t.fill = [setters](CZarnDBAResultSet* rs, int32_t i) { (*setters)[static_cast<size_t>(i)](rs); };
        }
        out.push_back(std::move(t));
    }
    return out;
}

void RewriteRegion(CQVDB& db, const FormRows& rows, const std::vector<std::string>& tables,
                   const std::string& naibuCode) {
    // Only the tables named in the list are looked up, so a table must be named here for its
    // gathered rows to be written.
    tableio::RewriteDataKeyTables(db, rows.Tables(tables), "TiikiNaibuCode=?", {CZarnDBAParam(naibuCode)});
}

}  // namespace zeiform
