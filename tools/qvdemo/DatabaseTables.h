#pragma once
// Every table of the product's database as the demo builder creates and
// fills it: the records' tables (dataset/SourceTables.h) with the schedule-16
// settings' row (schedule16/HoujinzeiTable.h) after the asset types'.
#include <string>
#include <vector>

#include "platform/db/DbSchema.h"

const std::vector<DbTableDef>& QvDatabaseTables();
// Case-insensitive; null when unknown.
const DbTableDef* QvFindDatabaseTable(const std::string& name);
