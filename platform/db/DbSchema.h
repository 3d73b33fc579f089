#pragma once
// Table descriptors: every table is described once (name, columns with value
// type) and the same descriptor drives table creation, the demo builder and
// the fixture loader. The product's source tables are listed in
// dataset/SourceTables.cpp; the data manager's own tables in
// platform/db/ZarnDTMDataList.cpp.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Value types, numbered like the session's column-read codes 0..5.
enum class DbType : int {
    Byte = 0,    // unsigned 8-bit (flags, small codes)
    Int16 = 1,
    Int32 = 2,
    Double = 3,
    Text = 4,    // width = bytes of the Shift_JIS text including its terminator
    Date = 5,    // stored as text "YYYY/MM/DD", "INVALID" or NULL
};

struct DbColumnDef {
    std::string name;
    DbType type = DbType::Int32;
    int width = 0;  // Text only: byte width with terminator; 0 = unbounded
};

struct DbTableDef {
    std::string name;
    std::vector<DbColumnDef> columns;
    std::vector<std::string> index;  // columns of the one non-unique index ("" none)

    // Case-insensitive lookup; null when the table has no such column.
    const DbColumnDef* FindColumn(const std::string& column) const;
};

// The table of `tables` named `name` (case-insensitive); null when none is.
const DbTableDef* DbFindTable(const std::vector<DbTableDef>& tables, std::string_view name);

// "CREATE TABLE IF NOT EXISTS ..." for the table (plus its index statement
// separated by ";"). Date columns get the engine's date collation so that
// "2024/04/01" and "2024-04-01" compare equal.
std::string DbCreateTableSql(const DbTableDef& table);

// Case-insensitive ASCII equality of column and table names (no locale).
bool DbNameEquals(std::string_view a, std::string_view b);
// A hash of a name that equal names under DbNameEquals share.
uint32_t DbNameHash(std::string_view name);
