#pragma once
// The source tables of the records (every table of the product's database
// but the schedule-16 settings' row, which schedule16/HoujinzeiTable.h
// describes), each described once. The readers' tests take the columns from
// here; the demo builder and the fixture loader take them from the list of
// the whole database (tools/qvdemo/DatabaseTables.h).
//
// To add a table: append its DbTableDef to the list in SourceTables.cpp
// (every table starts with Y7DataKey, Int32). To add columns to a table:
// append them to its entry. Nothing else needs to change: the demo builder
// creates every listed table and the fixture loader accepts its columns.
#include <string>
#include <vector>

#include "platform/db/DbSchema.h"

const std::vector<DbTableDef>& QvSourceTables();
// Case-insensitive; null when unknown.
const DbTableDef* QvFindSourceTable(const std::string& name);
