#pragma once
// Column lists written once per record. A record's columns are listed in one
// function template that calls a visitor for each column:
//
//   template <class V, class R> void VisitColumns(V& v, R& r) {
//       v.Byte("OutputKikan", r.OutputKikan);
//       v.Date("OutputKikanFrom", r.OutputKikanFrom);
//       v.Text("Tekiyou", r.Tekiyou, 40);
//   }
//
// The same list then reads a row (ColumnReader), writes a row (ColumnWriter)
// and describes the table for the database, the demo builder and the fixture
// loader (ColumnLister), so no column list is written twice.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/QVText.h"
#include "foundation/Wareki.h"
#include "platform/db/DbSchema.h"

class CQVDB;
class CZarnDBAResultSet;

namespace tableio {

// Reads the visited columns of the result set's current row into the fields.
class ColumnReader {
public:
    ColumnReader(CQVDB& db, const CZarnDBAResultSet* rs) : m_db(db), m_rs(rs) {}

    // A one-byte column, zero-extended.
    void Byte(std::string_view column, int32_t& field);
    void Byte(std::string_view column, uint8_t& field);
    void Long(std::string_view column, int32_t& field);
    void Double(std::string_view column, double& field);
    // A text of at most maxBytes Shift_JIS bytes: a longer stored text is cut
    // at a character boundary, never kept past its field (0: no bound, for
    // keys, which a cut could merge).
    void Text(std::string_view column, std::string& field, int maxBytes);
    void Text(std::string_view column, CQVText& field, int maxBytes);
    // As Text, without trailing white space (codes).
    void Code(std::string_view column, std::string& field, int maxBytes);
    void Date(std::string_view column, WAREKIDATA& field);
    // Four one-byte columns stem+"Gengou"+suffix, "YY", "MM", "DD": era code,
    // era year, month and day; the date number is left as it is.
    void EraParts(std::string_view stem, std::string_view suffix, WAREKIDATA& field);

protected:
    CQVDB& m_db;
    const CZarnDBAResultSet* m_rs;
};

// Sets the visited columns of the row being added from the fields.
class ColumnWriter {
public:
    ColumnWriter(CQVDB& db, CZarnDBAResultSet* rs) : m_db(db), m_rs(rs) {}

    // The field's low byte.
    void Byte(std::string_view column, int32_t field);
    void Long(std::string_view column, int32_t field);
    void Double(std::string_view column, double field);
    // The empty text is stored as NULL; never more than maxBytes bytes.
    void Text(std::string_view column, const std::string& field, int maxBytes);
    void Text(std::string_view column, const CQVText& field, int maxBytes) { Text(column, field.str(), maxBytes); }
    void Code(std::string_view column, const std::string& field, int maxBytes) { Text(column, field, maxBytes); }
    // A date whose number is 0 leaves the column unset.
    void Date(std::string_view column, const WAREKIDATA& field);
    // The four parts, each its low byte; the date number is not stored.
    void EraParts(std::string_view stem, std::string_view suffix, const WAREKIDATA& field);

protected:
    CQVDB& m_db;
    CZarnDBAResultSet* m_rs;
};

// Appends the visited columns to a table description.
class ColumnLister {
public:
    explicit ColumnLister(DbTableDef& table) : m_table(table) {}

    void Byte(std::string_view column, int32_t) { Add(column, DbType::Byte); }
    void Long(std::string_view column, int32_t) { Add(column, DbType::Int32); }
    void Double(std::string_view column, double) { Add(column, DbType::Double); }
    void Text(std::string_view column, const std::string&, int maxBytes) {
        Add(column, DbType::Text, maxBytes > 0 ? maxBytes + 1 : 0);
    }
    void Text(std::string_view column, const CQVText&, int maxBytes) { Text(column, std::string(), maxBytes); }
    void Code(std::string_view column, const std::string& f, int maxBytes) { Text(column, f, maxBytes); }
    void Date(std::string_view column, const WAREKIDATA&) { Add(column, DbType::Date); }
    void EraParts(std::string_view stem, std::string_view suffix, const WAREKIDATA&);

protected:
    void Add(std::string_view column, DbType type, int width = 0);

private:
    DbTableDef& m_table;
};

// The names stem1 .. stem<count>, made once by the column lists that repeat a
// column per month or per move.
std::vector<std::string> Numbered(const char* stem, int count);

// The table description of a record's column list: Y7DataKey first (with its
// index), then the columns `visit(lister, record)` names.
template <class R, class Visit>
DbTableDef DescribeTable(const char* name, Visit visit) {
    DbTableDef table;
    table.name = name;
    table.columns.push_back({"Y7DataKey", DbType::Int32, 0});
    table.index = {"Y7DataKey"};
    ColumnLister lister(table);
    R record{};
    visit(lister, record);
    return table;
}

}  // namespace tableio
