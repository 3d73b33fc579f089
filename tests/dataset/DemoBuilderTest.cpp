// The table descriptors and the fixture loader of the demo data server.
#include <gtest/gtest.h>

#include <fstream>

#include "dataset/DemoBuilder.h"
#include "dataset/SourceTables.h"
#include "platform/db/DataServer.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/db/ZarnDTMDataList.h"
#include "tests/support/TestEnv.h"

namespace {

TEST(SourceTablesTest, EveryTableIsKeyedAndNamesAreUnique) {
    // This name and the one on the next line differ in letter case, so the lookup must find a
    // table whichever way its name is cased.
    ASSERT_NE(QvFindSourceTable("qvkanyosaki"), nullptr);
    EXPECT_EQ(QvFindSourceTable("QvKanyosaki")->columns.size(), 146u);
    for (const auto& t : QvSourceTables()) {
        ASSERT_FALSE(t.columns.empty());
        EXPECT_EQ(t.columns[0].name, "Y7DataKey") << t.name;
        for (size_t i = 0; i < t.columns.size(); ++i)
            for (size_t j = i + 1; j < t.columns.size(); ++j)
                EXPECT_FALSE(DbNameEquals(t.columns[i].name, t.columns[j].name)) << t.name << "." << t.columns[i].name;
    }
    // The list's two tables share only the key, so filters may leave out the table.
    EXPECT_EQ(ZarnDTMBusinessMasterColumns().size(), 55u);
    // Y7DataKey is skipped because both tables carry it; a second shared name would leave a column
    // reference without a table name ambiguous.
    for (const auto& c : ZarnDTMCmDataManageTable().columns)
        if (c.name != "Y7DataKey") {
            EXPECT_EQ(ZarnDTMQvDataManageTable().FindColumn(c.name), nullptr) << c.name;
        }
    for (const auto& c : ZarnDTMBusinessMasterColumns()) EXPECT_NE(ZarnDTMFindDataColumn(c.name), nullptr) << c.name;
}

class DemoBuilderTest : public ::testing::Test {
protected:
    // Must stay declared before root: members are initialized in declaration order, and root's
    // value is built from dir.path().
    qvtest::TempDir dir{"demobuilder"};
    qvtest::ScopedEnv root{"QV_DATA_ROOT", (dir.path() / "root").string()};

    // Each call overwrites the same fixture.txt, so a test can build several fixtures in turn. The
    // temporary stream closes at the end of its statement, so the text is written out before the
    // path is returned.
    std::filesystem::path Write(const std::string& text) {
        auto p = dir.path() / "fixture.txt";
        std::ofstream(p) << text;
        return p;
    }
};

TEST_F(DemoBuilderTest, BadEntriesNameTheirFileAndLine) {
    const std::string head = "[server T]\n[database D d]\n";
    struct Case {
        std::string text;
        std::string message;  // part of the error
    };
    const Case cases[] = {
        {"[database D d]\n", "starts with [server"},
        {head + "[data 1]\nKomonsakiCode = 1\nJigyonendoFrom = 2024/02/30x\n", "fixture.txt:5"},
        {head + "[data 1]\nNoSuchColumn = 1\n", "NoSuchColumn"},
        {head + "[data 0]\n", "positive"},
        {head + "[table QvNothing]\nY7DataKey\n1\n", "no source table QvNothing"},
        {head + "[table QvKanyosaki]\nY7DataKey | Nope\n", "fixture.txt:4: QvKanyosaki has no column Nope"},
        {head + "[table QvKanyosaki]\nY7DataKey | SisanLength\n1 | 2 | 3\n", "fixture.txt:5: 3 cells for 2 columns"},
        {head + "[table QvKanyosaki]\nY7DataKey | SeturituYMD\n1 | 2024-13\n", "SeturituYMD"},
        {head + "[table QvKanyosaki]\nY7DataKey | SisanLength\n1 | four\n", "not an integer"},
        {head + "@include missing.txt\n", "missing.txt: cannot be read"},
        {"[server ../up]\n", "not a data server name"},
    };
    for (const Case& c : cases) {
        try {
            BuildDataServerFromFixture(Write(c.text));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what() << " / " << c.message;
        }
    }
    // The data root is dir/root, so a server named ../up would land in dir/up. The name has to be
    // refused before a directory is created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "up"));
}

TEST_F(DemoBuilderTest, IncludesAndRebuildsReplaceTheServer) {
    std::ofstream(dir.path() / "rows.txt") << "[table QvKanyosaki]\nY7DataKey | SisanLength\n7 | 4\n";
    // The include gives a bare file name, which must be found beside the fixture in the temporary
    // directory.
    auto fixture = Write("[server T]\n[database D d]\n[data 7]\nKomonsakiCode = 1\n@include rows.txt\n");
    ASSERT_EQ(BuildDataServerFromFixture(fixture), "T");
    ASSERT_EQ(BuildDataServerFromFixture(fixture), "T");  // a second build starts afresh
    auto db = dataserver::Admin("T", false).OpenDatabase("D");
    // This row comes from the included file, the CmDataManage row below from the [data 7] section.
    // Rows kept from the first build would show up here as a count above one.
    EXPECT_EQ(db->Query("SELECT * FROM QvKanyosaki").rows.size(), 1u);
    EXPECT_EQ(db->Query("SELECT * FROM CmDataManage").rows.size(), 1u);
}

TEST_F(DemoBuilderTest, UsersMayCarryALoginPassword) {
    ASSERT_EQ(BuildDataServerFromFixture(Write("[server T]\n[database D d]\n[user sato]\nPassword = pw-sato\n[user ito]\n")),
              "T");
    ZARNLOGINDATA login;
    EXPECT_EQ(ZarnCOSELoginUser("Qv72", "T", "D", "sato", "pw-sato", login), 1);
    // The section for ito has no Password line, and its login attempt must return 0.
    EXPECT_EQ(ZarnCOSELoginUser("Qv72", "T", "D", "ito", "", login), 0);
    // Ends the login made for sato so that it does not carry over into later tests.
    ZarnCOSECreateLogin()->Logout();
}

}  // namespace
