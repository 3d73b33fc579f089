#pragma once
// The stored row of the schedule-16 settings (QvHoujinzei), described for
// those who build databases, beside the records' tables
// (dataset/SourceTables.h): one row per data key, the shared block and, per
// form edition of the edition table, its output case and heading text.
#include "platform/db/DbSchema.h"

DbTableDef QvHoujinzeiTable();
