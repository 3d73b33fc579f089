// The data list's filter compiled to SQL: columns checked against the two list tables, values bound.
#include "platform/db/ZarnDTManage.h"
#include "platform/db/ZarnDTMDataList.h"

namespace {

// The qualified, quoted name of a list column, or "" when neither table has it.
std::string ListColumn(const std::string& column) {
    // The column name becomes part of the SQL text, so it is taken from the table definition and
    // not from the caller. Y7DataKey resolves to CmDataManage, the first table searched.
    for (const DbTableDef* table : {&ZarnDTMCmDataManageTable(), &ZarnDTMQvDataManageTable()})
        if (const DbColumnDef* c = table->FindColumn(column)) return table->name + "." + zarndb::QuoteName(c->name);
    return "";
}

// Appends one comparison to sql and its bound value, if it has one, to params. A term is checked
// before anything is appended, so a refused one leaves both as they were.
bool TermSql(const CZarnDTMFilterTerm& term, std::string& sql, std::vector<zarndb::Value>& params) {
    using Op = CZarnDTMFilterTerm::Op;
    const std::string column = ListColumn(term.column);
    if (column.empty()) return false;
    static const char* const kCompare[] = {" = ?", " <> ?", " < ?", " <= ?", " > ?", " >= ?"};
    switch (term.op) {
    case Op::Equal:
    case Op::NotEqual:
    case Op::Less:
    case Op::LessEqual:
    case Op::Greater:
    case Op::GreaterEqual:
        // The operator's distance from Equal picks the text, 0 for " = ?" and 2 for " < ?", so
        // kCompare must keep the order of the enumerators.
        sql += column + kCompare[term.op - Op::Equal];
        params.push_back(term.value.value());
        return true;
    case Op::StartsWith:
    case Op::Contains:
    case Op::NotContains: {
        const auto* text = std::get_if<std::string>(&term.value.value());
        if (!text) return false;
        if (term.op != Op::StartsWith && ZarnDTMIsEncodedColumn(term.column)) {
            // A plain LIKE would also match across the characters of the encoding.
            sql += "QVENC16FIND(" + column + (term.op == Op::NotContains ? ", ?) = 0" : ", ?) = 1");
            params.emplace_back(*text);
            return true;
        }
        // The text stands for itself here, unlike in Like, where the caller's own wildcards count.
        // For "ab" StartsWith binds ab% and Contains binds %ab%.
        const std::string literal = zarndb::LikeLiteral(*text);
        sql += column + (term.op == Op::NotContains ? " NOT LIKE ? ESCAPE '\\'" : " LIKE ? ESCAPE '\\'");
        params.emplace_back(term.op == Op::StartsWith ? literal + "%" : "%" + literal + "%");
        return true;
    }
    case Op::Like:
    case Op::NotLike: {
        const auto* pattern = std::get_if<std::string>(&term.value.value());
        if (!pattern) return false;
        sql += column + (term.op == Op::NotLike ? " NOT LIKE ?" : " LIKE ?");
        params.emplace_back(*pattern);
        return true;
    }
    case Op::IsNull: sql += column + " IS NULL"; return true;
    case Op::IsNotNull: sql += column + " IS NOT NULL"; return true;
    }
    return false;
}

// The data whose fiscal year starts latest among the data of its business.
const char* const kLatestYear =
    "CmDataManage.Y7DataKey IN (SELECT c.Y7DataKey FROM CmDataManage AS c INNER JOIN QvDataManage AS q"
    " ON c.Y7DataKey = q.Y7DataKey WHERE q.JigyonendoFrom = (SELECT MAX(q2.JigyonendoFrom)"
    " FROM CmDataManage AS c2 INNER JOIN QvDataManage AS q2 ON c2.Y7DataKey = q2.Y7DataKey"
    " WHERE c2.KomonsakiCode = c.KomonsakiCode))";

}  // namespace

// Joins the conditions with AND and the terms within one with OR, as in (a = ? OR b < ?) AND (c IS
// NULL). On success sql is replaced while params are appended to. Both are built in locals first,
// so a refused filter changes neither.
bool CZarnDTMDataListFilter::ToSql(std::string& sql, std::vector<zarndb::Value>& params) const {
    std::string out;
    std::vector<zarndb::Value> values;
    auto join = [&] {
        if (!out.empty()) out += " AND ";
    };
    for (const auto& anyOf : m_conditions) {
        // An empty group would write "()", which is no condition.
        if (anyOf.empty()) return false;
        join();
        out += "(";
        for (size_t i = 0; i < anyOf.size(); ++i) {
            if (i) out += " OR ";
            if (!TermSql(anyOf[i], out, values)) return false;
        }
        out += ")";
    }
    if (m_latestOnly) {
        join();
        out += kLatestYear;
    }
    // The flag decides and not the list, so a code filter without codes still adds its condition
    // instead of vanishing.
    if (m_codeFilter) {
        join();
        out += "CmDataManage.KomonsakiCode IN (";
        for (size_t i = 0; i < m_codes.size(); ++i) {
            out += i ? ", ?" : "?";
            // The marks are positional, so values must be added in the order their marks are
            // written.
            values.emplace_back(m_codes[i]);
        }
        out += ")";
    }
    sql = std::move(out);
    params.insert(params.end(), values.begin(), values.end());
    return true;
}
