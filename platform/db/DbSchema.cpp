// Table descriptors: create-table text and parsing of field values.
#include "platform/db/DbSchema.h"

#include <cctype>

#include "platform/db/DbDriver.h"

namespace {
// ASCII letters folded to lower case, every other byte as it is.
unsigned char Fold(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b + ('a' - 'A')) : b;
}
}  // namespace

bool DbNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Identical bytes skip the folding; "Code" equals "CODE", while bytes other than ASCII letters
    // must match exactly.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && Fold(a[i]) != Fold(b[i])) return false;
    return true;
}

uint32_t DbNameHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    // Folding here must stay the same as in DbNameEquals, or equal names would hash differently.
    // The product wraps modulo 2^32.
    for (char c : name) h = (h ^ Fold(c)) * 16777619u;
    return h;
}

const DbColumnDef* DbTableDef::FindColumn(const std::string& column) const {
    // The first match wins; the pointer aims into `columns` and dangles once that vector
    // reallocates.
    for (const auto& c : columns)
        if (DbNameEquals(c.name, column)) return &c;
    return nullptr;
}

const DbTableDef* DbFindTable(const std::vector<DbTableDef>& tables, std::string_view name) {
    for (const auto& t : tables)
        if (DbNameEquals(t.name, name)) return &t;
    return nullptr;
}

// With an index the text holds two statements, so it needs ExecScript: Exec prepares only the
// first.
std::string DbCreateTableSql(const DbTableDef& table) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + zarndb::QuoteName(table.name) + " (";
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const auto& c = table.columns[i];
        if (i) sql += ", ";
        sql += zarndb::QuoteName(c.name) + " ";
        // Width and integer size are not passed on, so the table does not enforce them.
        switch (c.type) {
        case DbType::Byte:
        case DbType::Int16:
        case DbType::Int32: sql += "INTEGER"; break;
        case DbType::Double: sql += "REAL"; break;
        case DbType::Text: sql += "TEXT"; break;
        // The collation exists only on connections that registered it, as OpenAndProbe does.
        case DbType::Date: sql += "TEXT COLLATE QVDATE"; break;
        }
    }
    sql += ")";
    if (!table.index.empty()) {
        // Table T with index columns A and B gives "ix_T" on ("A", "B"); an existing index of that
        // name stays as it is.
        sql += "; CREATE INDEX IF NOT EXISTS " + zarndb::QuoteName("ix_" + table.name) + " ON " +
               zarndb::QuoteName(table.name) + " (";
        for (size_t i = 0; i < table.index.size(); ++i) sql += (i ? ", " : "") + zarndb::QuoteName(table.index[i]);
        sql += ")";
    }
    return sql;
}
