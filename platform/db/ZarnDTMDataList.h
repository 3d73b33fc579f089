#pragma once
// The data manager's data list, kept in every database file as two tables
// joined on Y7DataKey:
//   CmDataManage - the shared header: business code, encoded name, kind,
//                  the business master's shared fields, comment and flags;
//   QvDataManage - this product's header: fiscal year, completion status
//                  and the product's own master fields.
// No column name other than Y7DataKey is in both, so filter texts may name
// columns without their table.
#include <string>
#include <vector>

#include "platform/db/DbSchema.h"

const DbTableDef& ZarnDTMCmDataManageTable();
const DbTableDef& ZarnDTMQvDataManageTable();

// The 55 fields of the business master, in their fixed order, with value
// type and text width (bytes with terminator). Flags are Byte columns.
const std::vector<DbColumnDef>& ZarnDTMBusinessMasterColumns();

// Every column of a data object: both tables (Y7DataKey once).
const DbColumnDef* ZarnDTMFindDataColumn(const std::string& column);

// CmEN16_ columns hold names in the platform's search encoding
// (HultStringEncode.h); a data object reads and writes them plain.
bool ZarnDTMIsEncodedColumn(const std::string& column);
