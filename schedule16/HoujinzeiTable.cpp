// The description of the schedule-16 settings' stored row.
#include "schedule16/HoujinzeiTable.h"

#include <string>

#include "schedule16/EditionTable.h"

// Builds the stored row's layout at each call: the shared block, an output-case byte per edition,
// a heading text per edition, then two closing bytes. Both loops follow the edition table, so
// suffix "1601H19" yields OutputCase1601H19 and NendoString1601H19.
DbTableDef QvHoujinzeiTable() {
    DbTableDef t;
    t.name = "QvHoujinzei";
    t.columns = {{"Y7DataKey", DbType::Int32, 0}, {"KeisanSiteibi", DbType::Date, 0}, {"OutputSisanSyurui", DbType::Byte, 0}};
    t.index = {"Y7DataKey"};
    for (const auto& e : kBeppyouEditions) t.columns.push_back({std::string("OutputCase") + e.suffix, DbType::Byte, 0});
    for (const auto& e : kBeppyouEditions)
        t.columns.push_back({std::string("NendoString") + e.suffix, DbType::Text, 44});
    t.columns.push_back({"CalcKessannKubun", DbType::Byte, 0});
    t.columns.push_back({"PRShougakuBikouKubun", DbType::Byte, 0});
    return t;
}
