// Table descriptors: create-table text and parsing of field values.
#include "platform/db/DbSchema.h"

#include <cctype>

#include "platform/db/DbDriver.h"

bool DbNameEquals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

const DbColumnDef* DbTableDef::FindColumn(const std::string& column) const {
    for (const auto& c : columns)
        if (DbNameEquals(c.name, column)) return &c;
    return nullptr;
}

std::string DbCreateTableSql(const DbTableDef& table) {
    std::string sql = "CREATE TABLE IF NOT EXISTS " + zarndb::QuoteName(table.name) + " (";
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const auto& c = table.columns[i];
        if (i) sql += ", ";
        sql += zarndb::QuoteName(c.name) + " ";
        switch (c.type) {
        case DbType::Byte:
        case DbType::Int16:
        case DbType::Int32: sql += "INTEGER"; break;
        case DbType::Double: sql += "REAL"; break;
        case DbType::Text: sql += "TEXT"; break;
        case DbType::Date: sql += "TEXT COLLATE QVDATE"; break;
        }
    }
    sql += ")";
    if (!table.index.empty()) {
        sql += "; CREATE INDEX IF NOT EXISTS " + zarndb::QuoteName("ix_" + table.name) + " ON " +
               zarndb::QuoteName(table.name) + " (";
        for (size_t i = 0; i < table.index.size(); ++i) sql += (i ? ", " : "") + zarndb::QuoteName(table.index[i]);
        sql += ")";
    }
    return sql;
}
