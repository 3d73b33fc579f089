#pragma once
// The source tables of the product's database, each described once.
// The readers' tests, the demo builder and the fixture loader all take the
// columns from here.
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
