// The table descriptors of the product's database and of the platform's data list.
#include <gtest/gtest.h>

#include "platform/db/ZarnDTMDataList.h"
#include "tools/qvdemo/DatabaseTables.h"

namespace {

TEST(SourceTablesTest, EveryTableIsKeyedAndNamesAreUnique) {
    ASSERT_NE(QvFindDatabaseTable("qvkanyosaki"), nullptr);
    EXPECT_EQ(QvFindDatabaseTable("QvKanyosaki")->columns.size(), 146u);
    for (const auto& t : QvDatabaseTables()) {
        ASSERT_FALSE(t.columns.empty());
        EXPECT_EQ(t.columns[0].name, "Y7DataKey") << t.name;
        for (size_t i = 0; i < t.columns.size(); ++i)
            for (size_t j = i + 1; j < t.columns.size(); ++j)
                EXPECT_FALSE(DbNameEquals(t.columns[i].name, t.columns[j].name)) << t.name << "." << t.columns[i].name;
    }
    // The list's two tables share only the key, so filters may leave out the table.
    EXPECT_EQ(ZarnDTMBusinessMasterColumns().size(), 55u);
    for (const auto& c : ZarnDTMCmDataManageTable().columns)
        if (c.name != "Y7DataKey") {
            EXPECT_EQ(ZarnDTMQvDataManageTable().FindColumn(c.name), nullptr) << c.name;
        }
    for (const auto& c : ZarnDTMBusinessMasterColumns()) EXPECT_NE(ZarnDTMFindDataColumn(c.name), nullptr) << c.name;
}

}  // namespace
