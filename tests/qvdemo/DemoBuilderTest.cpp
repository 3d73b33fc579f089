// The fixture loader of the demo data server.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "platform/base/HultErrorInfo.h"
#include "platform/base/ZarnErrorCodes.h"
#include "platform/db/DataServer.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/db/ZarnDTMDataList.h"
#include "platform/db/ZarnDTManage.h"
#include "tests/support/TestEnv.h"
#include "tools/qvdemo/DemoBuilder.h"

namespace {

// Points QV_DATA_ROOT into a temporary directory, so the servers are built there. The variable's
// value is made from dir, so dir must be declared before root.
class DemoBuilderTest : public ::testing::Test {
protected:
    qvtest::TempDir dir{"demobuilder"};
    qvtest::ScopedEnv root{"QV_DATA_ROOT", (dir.path() / "root").string()};

    // Each call replaces the same fixture.txt. The stream is a temporary, destroyed at the end of
    // its statement, so the text is flushed and closed before the path is returned.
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
        std::string message;  // part of the error, after the file name
    };
    // Each message holds the line at fault. For a cell or a key missing from a table row that is
    // the row's own line: head fills 1 and 2, the section is 3, the column names 4, the first row
    // 5. A [row] without its key is reported at its section line, 3. Several values lie just past
    // a limit: 4294967296 is two to the power 32, 256 is one above 255, and 2024/02/30 is a day
    // too many even in a leap year.
    const Case cases[] = {
        {"[database D d]\n", "fixture.txt: the fixture starts with [server"},
        {"[server ../up]\n", "fixture.txt:1: not a data server name"},
        {"[server T]\nColour = 1\n", "fixture.txt:2: unknown name \"Colour\" in [server]"},
        {"[server T]\nOpenAccess = 1\nOpenAccess = 0\n", "fixture.txt:3: OpenAccess is already given at line 2"},
        {"[server T]\n[database D ..]\n", "fixture.txt:2: not a connection name"},
        {head + "[database E d]\n", "fixture.txt:3: connection name d is given twice"},
        {head + "Secret = 1\n", "fixture.txt:3: unknown name \"Secret\" in [database]"},
        {head + "Secure = yes\n", "fixture.txt:3: expected 0 or 1"},
        {head + "SecureTypeNo = 4294967296\n", "fixture.txt:3: not a 32-bit integer"},
        {head + "[user u]\nAll = 1\n", "fixture.txt:4: unknown name \"All\" in [user]"},
        {head + "[user u]\nRights = 1, x\n", "fixture.txt:4: not a data key"},
        {head + "[user u]\n[user u]\n", "fixture.txt:4: user u is given twice"},
        {head + "[data 1]\nKomonsakiCode = 1\nJigyonendoFrom = 2024/02/30x\n", "fixture.txt:5: JigyonendoFrom"},
        {head + "[data 1]\nJigyonendoFrom = 2024/02/30\n",
         "fixture.txt:4: JigyonendoFrom = \"2024/02/30\": no such day"},
        {head + "[data 1]\nJigyonendoTo = 2024/13/45\n", "fixture.txt:4: JigyonendoTo = \"2024/13/45\": no such day"},
        {head + "[data 1]\nHojinKojinKubun = 300\n", "fixture.txt:4: HojinKojinKubun is 1 (corporation) or 2"},
        {head + "[data 1]\nCompletionFlag = 4294967296\n",
         "fixture.txt:4: CompletionFlag = \"4294967296\": out of range"},
        {head + "[data 1]\nNoSuchColumn = 1\n", "fixture.txt:4: the data list has no column \"NoSuchColumn\""},
        {head + "[data 1]\nKomonsakiCode = 1\nkomonsakicode = 2\n", "fixture.txt:5: KomonsakiCode is given twice"},
        {head + "[data 1]\nY7DataKey = 2\n", "fixture.txt:4: the data key is given in the section line"},
        {head + "[data 0]\n", "fixture.txt:3: a data key is a positive"},
        {head + "[data 1]\n\n[data 1]\n", "fixture.txt:5: data 1 is already given at"},
        {head + "[table QvNothing]\nY7DataKey\n1\n", "fixture.txt:3: no source table QvNothing"},
        {head + "[table QvKanyosaki]\nY7DataKey | Nope\n", "fixture.txt:4: QvKanyosaki has no column Nope"},
        {head + "[table QvKanyosaki]\nY7DataKey | y7datakey\n", "fixture.txt:4: column Y7DataKey is given twice"},
        {head + "[table QvKanyosaki]\nY7DataKey | SisanLength\n1 | 2 | 3\n", "fixture.txt:5: 3 cells for 2 columns"},
        {head + "[table QvKanyosaki]\nY7DataKey | SeturituYMD\n1 | 2024-13\n", "fixture.txt:5: SeturituYMD"},
        {head + "[table QvKanyosaki]\nY7DataKey | SisanLength\n1 | four\n",
         "fixture.txt:5: SisanLength = \"four\": not an integer"},
        {head + "[table QvKanyosaki]\nY7DataKey | SisanLength\n1 | 256\n",
         "fixture.txt:5: SisanLength = \"256\": out of range 0..255"},
        {head + "[table QvKanyosaki]\nSisanLength\n4\n", "fixture.txt:5: a QvKanyosaki row needs its Y7DataKey"},
        {head + "[row QvKanyosaki]\nY7DataKey =\nSisanLength = 4\n", "fixture.txt:3: a QvKanyosaki row needs its Y7DataKey"},
        {head + "[table QvKanyosaki]\nY7DataKey | SisanLength\n1 | 4\n2 | 4\n[row QvKanyosaki]\nY7DataKey = 1\n",
         "fixture.txt:7: a QvKanyosaki row for data key 1 is already given at " + (dir.path() / "fixture.txt").string() +
             ":5"},
        {head + "@include missing.txt\n",
         "fixture.txt:3: " + (dir.path() / "missing.txt").string() + ": cannot be read"},
        {head + "@include .\n", "fixture.txt:3: " + (dir.path() / ".").string() + ": is not a regular file"},
        {head + "@include /dev/zero\n", "fixture.txt:3: /dev/zero: is not a regular file"},
        {head + "@include fixture.txt\n", "fixture.txt:3: includes nest too deep"},
    };
    for (const Case& c : cases) {
        try {
            // Has to throw; coming back at all means the bad text was accepted.
            BuildDataServerFromFixture(Write(c.text));
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            // The leading slash shows that the message gives the file with its directory, which
            // the bare name in the expected text would not prove.
            EXPECT_NE(std::string(e.what()).find("/fixture.txt"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what() << " / " << c.message;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "root"));  // nothing was built for any of them
}

TEST_F(DemoBuilderTest, IncludesAndRebuildsReplaceTheServer) {
    // An include is looked up beside the fixture that names it, so the file goes into the same
    // directory.
    std::ofstream(dir.path() / "rows.txt") << "[table QvKanyosaki]\nY7DataKey | SisanLength\n7 | 4\n";
    auto fixture = Write("[server T]\n[database D d]\n[data 7]\nKomonsakiCode = 1\n@include rows.txt\n");
    ASSERT_EQ(BuildDataServerFromFixture(fixture), "T");
    ASSERT_EQ(BuildDataServerFromFixture(fixture), "T");  // a second build starts afresh
    auto db = dataserver::Admin("T", false).OpenDatabase("D");
    // One row in each table after two builds; a rebuild that added to the old server would leave
    // two.
    EXPECT_EQ(db->Query("SELECT * FROM QvKanyosaki").rows.size(), 1u);
    EXPECT_EQ(db->Query("SELECT * FROM CmDataManage").rows.size(), 1u);
}

TEST_F(DemoBuilderTest, UsersMayCarryALoginPassword) {
    ASSERT_EQ(BuildDataServerFromFixture(Write("[server T]\n[database D d]\n[user sato]\nPassword = pw-sato\n[user ito]\n")),
              "T");
    ZARNLOGINDATA login;
    EXPECT_EQ(ZarnCOSELoginUser("Qv72", "T", "D", "sato", "pw-sato", login), 1);
    // A user given no password in the fixture cannot log in with an empty one either.
    EXPECT_EQ(ZarnCOSELoginUser("Qv72", "T", "D", "ito", "", login), 0);
    ZarnCOSECreateLogin()->Logout();
}

// A fixture with every kind of section, for rebuilds and mutations.
const char* const kSmallFixture = R"(# small
[server T]
OpenAccess = 1
[database D d]
Secure = 1
SecureTypeNo = 3
SecureText = 秘
DataAuthentication = 0
[user u]
AllData = 0
Rights = 1, 2
[data 1]
KomonsakiCode = 000101
CmEN16_KomonsakiName = 見本
JigyonendoFrom = 2024/04/01
JigyonendoTo = 2025-03-31
HojinKojinKubun = 1
CompletionFlag = 3
[data 2]
KomonsakiCode = 000102
JigyonendoFrom = INVALID
[notice]
000101
@include rows.txt
)";

// Starts every test with a server T already built from the small fixture, so a test can see what a
// later build changes or leaves alone.
class DemoRebuildTest : public DemoBuilderTest {
protected:
    void SetUp() override {
        // Must be written before the build, because the small fixture includes it. In the file the
        // cell reads a\|b, where the backslash keeps the bar from ending the cell.
        std::ofstream(dir.path() / "rows.txt")
            << "[table QvKanyosaki]\nY7DataKey | SisanLength | SeturituYMD | DaiChouhyoumei1\n"
               "1 | 4 | 2000/02/29 | a\\|b\n2 | | | ''\n";
        fixture = Write(kSmallFixture);
        ASSERT_EQ(BuildDataServerFromFixture(fixture), "T");
    }
    // What the server holds, as one text.
    std::string Contents() {
        auto db = dataserver::Admin("T", false).OpenDatabase("D");
        std::string all;
        for (const char* table : {"CmDataManage", "QvDataManage", "QvKanyosaki"})
            for (const auto& row : db->Query(std::string("SELECT * FROM ") + table).rows)
                for (const auto& cell : row) {
                    // A cell that is neither text nor an integer adds only its bar, so such cells
                    // all look alike in this text.
                    if (auto t = std::get_if<std::string>(&cell)) all += *t;
                    if (auto i = std::get_if<int64_t>(&cell)) all += std::to_string(*i);
                    // The bar keeps the borders between cells visible: 1 and 23 would otherwise
                    // read the same as 12 and 3.
                    all += "|";
                }
        return all;
    }
    std::filesystem::path fixture;
};

TEST_F(DemoRebuildTest, ABadFixtureLeavesTheOldServerWhole) {
    const std::string before = Contents();
    // Makes sure there is something to compare; two empty texts would be equal as well.
    ASSERT_NE(before.find("000101"), std::string::npos);
    const std::string good = kSmallFixture;
    // Each fault stands after the complete good fixture, so the loader has read a whole valid
    // server before it meets the error. A build that replaced the old server as it read would be
    // caught here.
    for (const std::string& bad : {good + "[data 3]\nJigyonendoFrom = 2024/02/30\n", good + "[data 1]\n",
                                   good + "@include /dev/zero\n", good + "[user u]\n",
                                   good + "[table QvKanyosaki]\nY7DataKey\n1\nx\n"}) {
        EXPECT_THROW(BuildDataServerFromFixture(Write(bad)), std::runtime_error);
        EXPECT_EQ(Contents(), before);
    }
    // Nothing of the failed builds is left beside the server.
    for (const auto& entry : std::filesystem::directory_iterator(dataserver::DataRoot()))
        EXPECT_EQ(entry.path().filename(), "T");
}

TEST_F(DemoRebuildTest, AServerWithAHeldLockIsNotRebuilt) {
    // Declared outside the lambda so that the lock outlives it; a local pointer would be destroyed
    // as soon as the lambda returned.
    std::unique_ptr<CZarnDTMData> held;
    qvtest::HoldingChild holder([&] {
        auto server = ZarnDTMCreateServer();
        server->Initialize("DORVI", "Qv72");
        server->Connect("T", 1);
        std::unique_ptr<CZarnDTMDTAccess> access;
        server->GetDTAccessByName("D", access, 0);
        return access && access->GetDataWithLock(1, held, 0);
    });
    ASSERT_TRUE(holder.taken());
    const std::string before = Contents();
    // Goes to the same path as fixture, so the build below reads this new text. The code 000103
    // occurs only here and tells later whether the rebuild took place.
    Write(std::string(kSmallFixture) + "[data 3]\nKomonsakiCode = 000103\n");
    try {
        BuildDataServerFromFixture(fixture);
        ADD_FAILURE() << "rebuilt under a held lock";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("is in use: a data is locked by pid " + std::to_string(holder.pid())),
                  std::string::npos)
            << e.what();
    }
    EXPECT_EQ(Contents(), before);
    // The holder still holds it: nobody else takes the same lock.
    auto server = ZarnDTMCreateServer();
    server->Initialize("DORVI", "Qv72");
    ASSERT_EQ(server->Connect("T", 1), 1);
    std::unique_ptr<CZarnDTMDTAccess> access;
    ASSERT_EQ(server->GetDTAccessByName("D", access, 0), 1);
    std::unique_ptr<CZarnDTMData> data;
    // The refused rebuild must not have broken the lock: a second request for data 1 still fails
    // with kInUse.
    EXPECT_EQ(access->GetDataWithLock(1, data, 0), 0);
    std::string code;
    HultCreateErrorInfo()->GetErrorCode(code);
    EXPECT_EQ(code, zarnerr::kInUse);

    holder.Kill();
    // With the holder gone the same build succeeds, though this test still has its own connection
    // to the server open. It is the held lock that stops a rebuild, not a connection.
    ASSERT_EQ(BuildDataServerFromFixture(fixture), "T");
    EXPECT_NE(Contents().find("000103"), std::string::npos);
}

// A bounded mutation run: every mutant is refused with the place of its
// fault, or it is accepted and then builds without an error.
TEST_F(DemoRebuildTest, MutatedFixturesAreRefusedWithTheirPlaceOrBuild) {
    const std::string seed = kSmallFixture;
    std::vector<std::string> lines;
    // Relies on the fixture ending in a line feed. Without one the last find would give npos, end
    // + 1 would wrap to 0, and the loop would start again from the top.
    for (size_t pos = 0; pos < seed.size();) {
        size_t end = seed.find('\n', pos);
        lines.push_back(seed.substr(pos, end - pos));
        pos = end + 1;
    }
    // A mix of separators, whole sections, includes, a real and an impossible leap day, numbers
    // too large, and bytes that are not UTF-8, so that mutants go wrong in different ways.
    const std::vector<std::string> pieces = {"=", "|", "[", "]", " ", "0", "-1", "99999999999", "2024/02/29",
                                             "2023/02/29", "@include rows.txt", "@include .", "''", "\\|",
                                             "[data 1]", "[table QvKanyosaki]", "[user v]", "#", "\xff\xfe", "1e308"};
    // A fixed seed makes the run repeatable, so a failing mutant comes up again.
    std::mt19937 rng(1234);
    // Gives an index from 0 to n - 1, and 0 when n is 0, where n - 1 would wrap to the largest
    // size_t.
    auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
    const std::string prefix = fixture.string() + ":";
    const std::string includePrefix = (dir.path() / "rows.txt").string() + ":";
    int accepted = 0, built = 0;
    for (int round = 0; round < 1500; ++round) {
        std::vector<std::string> text = lines;
        // One to three changes for each mutant, always starting from the unchanged lines.
        for (int m = 1 + static_cast<int>(pick(3)); m > 0; --m) {
            // Adding or removing a line can leave this reference dangling, so the cases that
            // change the vector do not use it.
            std::string& line = text[pick(text.size())];
            switch (pick(5)) {
            // The + 1 allows the position after the last character; erasing there is valid too and
            // removes nothing.
            case 0: line.insert(pick(line.size() + 1), pieces[pick(pieces.size())]); break;
            case 1: line.erase(pick(line.size() + 1), 1 + pick(6)); break;
            case 2: {
                // Copied first, because the insert moves the vector's strings.
                const std::string copy = text[pick(text.size())];
                text.insert(text.begin() + static_cast<long>(pick(text.size() + 1)), copy);
                break;
            }
            case 3: text.erase(text.begin() + static_cast<long>(pick(text.size()))); break;
            default: line = pieces[pick(pieces.size())];
            }
            // Keeps text[pick(text.size())] valid: pick(0) gives 0, an index an empty vector does
            // not have.
            if (text.empty()) text.push_back("");
        }
        std::string joined;
        for (const auto& l : text) joined += l + "\n";
        Write(joined);
        try {
            ASSERT_EQ(CheckFixture(fixture), FixtureServerName(fixture));
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // rfind from position 0 tests only the start of the message, so the place has to come
            // first. It may lie in the fixture or in the included rows.
            EXPECT_TRUE(what.rfind(prefix, 0) == 0 || what.rfind(includePrefix, 0) == 0) << what;
            continue;
        }
        ++accepted;
        // Builds only in rounds divisible by 5 and stops at ten; the other accepted mutants are
        // just checked.
        if (built == 10 || round % 5) continue;
        ++built;
        // Asked of each mutant, since a change may have hit the server's name.
        const std::string server = FixtureServerName(fixture);
        try {
            EXPECT_EQ(BuildDataServerFromFixture(fixture), server);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "checked, then failed to build: " << e.what() << "\n" << joined;
        }
    }
    // Guards the test itself: if nearly all mutants were refused, the accepting side would hardly
    // be tried.
    EXPECT_GT(accepted, 100);
    EXPECT_EQ(built, 10);
}

}  // namespace
