// The list of every table of the product's database.
#include "tools/qvdemo/DatabaseTables.h"

#include "dataset/SourceTables.h"
#include "schedule16/HoujinzeiTable.h"

namespace {

std::vector<DbTableDef> Build() {
    std::vector<DbTableDef> tables;
    for (const DbTableDef& t : QvSourceTables()) {
        tables.push_back(t);
        // The comparison is exact, so renaming that source table without changing this line would
        // drop the extra table from the list.
        if (t.name == "QvSisanSyurui") tables.push_back(QvHoujinzeiTable());
    }
    return tables;
}

}  // namespace

const std::vector<DbTableDef>& QvDatabaseTables() {
    // Built on the first call and unchanged afterwards, so references into it stay valid while the
    // program runs.
    static const std::vector<DbTableDef> tables = Build();
    return tables;
}

const DbTableDef* QvFindDatabaseTable(const std::string& name) { return DbFindTable(QvDatabaseTables(), name); }
