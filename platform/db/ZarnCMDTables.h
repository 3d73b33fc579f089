#pragma once
// The catalog tables of the master database, apart from its client
// (ZarnCMDatabase.h) so that the data server can make them.
#include "platform/db/DbSchema.h"

// The catalog tables of the master database (made when missing).
const DbTableDef& ZarnCMDBopDatabaseTable();
const DbTableDef& ZarnCMDBopBusinessTable();
const DbTableDef& ZarnCMDEmployeeTable();
const DbTableDef& ZarnCMDEmployeeDependentTable();
const DbTableDef& ZarnCMDBopAccessLogTable();
const DbTableDef& ZarnCMDEmployeeAccessLogTable();
