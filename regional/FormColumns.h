#pragma once
// Column lists of the attached forms, written once per part: each part lists
// its columns in one function template that calls a visitor per column, and
// the same list reads a row (FormReader), sets a new row (FormWriter) and
// describes the table (FormLister). A date column is held as four texts:
// era code, era year, month and day.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dataset/TableIO.h"

#include "foundation/QVYMDCalc.h"
#include "platform/db/DbSchema.h"
#include "platform/db/ZarnDBAccess.h"

class CQVDB;

// The four texts of a date column named `stem`: stemGengou, stemYY, stemMM, stemDD.
#define QV_DATE_TEXTS(stem) std::string stem##Gengou, stem##YY, stem##MM, stem##DD
#define QV_VISIT_DATE(v, r, stem) v.DateTexts(#stem, r.stem##Gengou, r.stem##YY, r.stem##MM, r.stem##DD)

namespace zeiform {

// "stem" followed by the number n ("TuikaKisaiB" 3 gives "TuikaKisaiB3").
std::string N(const char* stem, int n);

// Element k-1 of `texts` as the text column stem+k, for k = 1 .. size.
template <class V, class Array>
void VisitRun(V& v, const char* stem, Array& texts) {
    for (size_t k = 0; k < texts.size(); ++k) v.Text(N(stem, static_cast<int>(k + 1)), texts[k]);
}

// The number a text starts with: its leading decimal digits (0 for a text
// without them; counting stops once it passes a million).
int LeadingInt(const std::string& text);
// One integer formatted by a printf format ("%d", "%02d").
std::string Format(const char* format, int value);

// The zero-filled two-character form of a one-character text ("5" gives
// "05"); longer texts stay as they are.
std::string PadTwo(const std::string& text);

// Reads the visited columns of the current row into the members.
class FormReader {
public:
    static constexpr bool kWrites = false;
    FormReader(CQVDB& db, const CZarnDBAResultSet* rs) : m_db(db), m_rs(rs) {}

    void Text(const std::string& column, std::string& field);
    void Byte(const std::string& column, int32_t& field);
    void Long(const std::string& column, int32_t& field);
    // A text that the form shows with two digits: a non-empty value is
    // zero-filled to two characters; an empty one leaves the member as it was.
    void Padded(const std::string& column, std::string& field);
    // The date as era code ("%d"), era year, month and day ("%02d"); a part
    // that is 0 (all of a null date) leaves its text as it was.
    void DateTexts(const std::string& column, std::string& era, std::string& year, std::string& month,
                   std::string& day);

private:
    CQVDB& m_db;
    const CZarnDBAResultSet* m_rs;
    CQVYMDCalc m_calc;
};

// Sets the visited columns of the row being added.
class FormWriter {
public:
    static constexpr bool kWrites = true;
    FormWriter(CQVDB& db, CZarnDBAResultSet* rs) : m_db(db), m_rs(rs) {}

    // The empty text is stored as NULL.
    void Text(const std::string& column, const std::string& field);
    // The member's low byte.
    void Byte(const std::string& column, int32_t field);
    void Long(const std::string& column, int32_t field);
    void Padded(const std::string& column, const std::string& field) { Text(column, field); }
    // The date the four texts make; texts that make no date leave the column NULL.
    void DateTexts(const std::string& column, const std::string& era, const std::string& year,
                   const std::string& month, const std::string& day);

private:
    CQVDB& m_db;
    CZarnDBAResultSet* m_rs;
    CQVYMDCalc m_calc;
};

// Appends the visited columns to a table description.
class FormLister {
public:
    static constexpr bool kWrites = false;
    explicit FormLister(DbTableDef& table) : m_table(table) {}

    void Text(const std::string& column, const std::string&) { Add(column, DbType::Text); }
    void Byte(const std::string& column, int32_t) { Add(column, DbType::Byte); }
    void Long(const std::string& column, int32_t) { Add(column, DbType::Int32); }
    void Padded(const std::string& column, const std::string&) { Add(column, DbType::Text); }
    void DateTexts(const std::string& column, const std::string&, const std::string&, const std::string&,
                   const std::string&) {
        Add(column, DbType::Date);
    }

private:
    void Add(const std::string& column, DbType type) { m_table.columns.push_back({column, type, 0}); }
    DbTableDef& m_table;
};

// A table of an attached form: Y7DataKey (indexed), TiikiNaibuCode,
// DataCounter and Code, then the columns `visit(lister, record)` names.
template <class R, class Visit>
DbTableDef DescribeFormTable(const char* name, const R& record, Visit visit) {
    DbTableDef table;
    table.name = name;
    table.columns = {{"Y7DataKey", DbType::Int32, 0},
                     {"TiikiNaibuCode", DbType::Text, 9},
                     {"DataCounter", DbType::Int32, 0},
                     {"Code", DbType::Text, 6}};
    table.index = {"Y7DataKey", "TiikiNaibuCode"};
    FormLister lister(table);
    visit(lister, record);
    return table;
}

// The rows of `table` for the session's data key and one region, by its
// internal code (bound, never spliced into the SQL), optionally ordered.
std::unique_ptr<CZarnDBAResultSet> SelectRegion(CQVDB& db, const std::string& table, const std::string& naibuCode,
                                                const std::string& tail = "");
// Sets the four key columns of the row being added.
void SetKeys(CQVDB& db, CZarnDBAResultSet* rs, const std::string& naibuCode, int32_t counter, const std::string& code);

// The rows that attached forms add, table by table, gathered for one rewrite
// of their tables (tableio::RewriteDataKeyTables): every row is set once
// before anything is deleted, so a refused value loses nothing.
class FormRows {
public:
    using Setter = std::function<void(CZarnDBAResultSet* rs)>;
    void Add(const std::string& table, Setter setter) { m_rows[table].push_back(std::move(setter)); }
    // The rows of each of `tables`, in that order; a table without rows gets
    // none (its rows are still deleted by the rewrite).
    std::vector<tableio::TableRows> Tables(const std::vector<std::string>& tables) const;

private:
    std::map<std::string, std::vector<Setter>> m_rows;
};
// Replaces the rows of one region (its internal code) in `tables` by `rows`.
void RewriteRegion(CQVDB& db, const FormRows& rows, const std::vector<std::string>& tables,
                   const std::string& naibuCode);

// Every table of the three attached forms, for the source-table list.
std::vector<DbTableDef> FormTables();

}  // namespace zeiform
