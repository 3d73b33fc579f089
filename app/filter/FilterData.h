#pragma once
// One saved search filter of the data list: the list's own conditions
// (LISTFILTERDATA, the first page of the search dialog) and the conditions on
// the business's entry in a business database of the master database
// (BOPFILTERDATA, the second page). Each record keeps its own mode codes.
#include <cstdint>
#include <string>

#include "foundation/Wareki.h"
#include "platform/dates/OleDateTime.h"
#include "platform/db/ZarnCMDatabase.h"

struct LISTFILTERDATA {
    int32_t BizMode = 0;      // 0 all, 1 starts with, 2 contains, 3 does not contain
    int32_t BizItem = 0;      // 0 business code, 1 business name
    std::string BizText;
    int32_t YearEndMode = 0;  // 0 all, 1 period, 2 date, 3 month, 4 latest fiscal year
    WAREKIDATA YearEndFrom;   // parts only; the date number stays 0
    WAREKIDATA YearEndTo;
    int32_t HojinKojin = 0;   // 0 all, 1 corporations, 2 individuals
    std::string BaseFilter;   // the list's fixed condition
    std::string FilterString;  // the filter in force
    int32_t NoteMode = 0;     // 0 all, 1 starts with, 2 contains, 3 empty, 4 does not contain
    std::string NoteText;
    int32_t CarryingOut = 0;  // 0 all, 1 on, 2 off
    int32_t Status = 0;       // -1 all, else the position in the platform's status list
    int32_t ReadOnly = 0;     // 0 all, 1 on, 2 off
    int32_t BopOnly = 0;      // 1: only businesses of the chosen business database
    std::string Server, Database, ConnectName;
    CZarnCMDBopDBInfo BopDatabase;
};

// The conditions on the business's entry in a business database: the
// master-database library's search record, passed to it by value.
using BOPFILTERDATA = CZarnCMDBopDataFilter;

struct CFilterData {
    LISTFILTERDATA ListFilter;
    BOPFILTERDATA BopFilter;
};

// The list's starting values and the reset of the search dialog: everything
// empty or 0, Status -1 (all); BaseFilter and BopDatabase are kept.
void SetDefaultListFilter(LISTFILTERDATA& filter);
// The reset of the second page: modes 0, texts empty, the three dates 0 with
// status valid, the int before the last date 0.
void ResetBopFilter(BOPFILTERDATA& filter);
