// The master-database client: its messages, the login gate of the search and the calls over the demo master database.
#include "foundation/HoxaMDB.h"

#include <gtest/gtest.h>

#include <functional>

#include "foundation/QVFunc.h"
#include "platform/base/System.h"
#include "platform/db/DataServer.h"
#include "platform/db/DataServerInternal.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "tests/platform/db/DataServerTestSupport.h"

namespace {

// Depth returns to 0 only when each Begin was paired with an End, also on failing paths. The
// separate total never falls, which tells balanced use apart from no use at all.
class CountingWaitCursor : public platform::IWaitCursorService {
public:
    void Begin() override { ++depth, ++begun; }
    void End() override { --depth; }
    int depth = 0, begun = 0;
};

// Runs the client over the demo server with the message box, the wait cursor, the library's
// refusals and the login state under the test's control. These are process-wide settings, so
// whatever SetUp installs has to be taken out again before the fixture goes away.
class HoxaMDBTest : public qvtest::DemoServerTest {
protected:
    void SetUp() override {
        DemoServerTest::SetUp();
        // This title comes back as the caption of the boxes and as ProgramTitle in the access log
        // rows.
        SetProgramTitle("償却エクスポート", "");
        platform::SetWaitCursorService(&wait);
        // Called with the name of a library operation. It notes the name, then answers with an
        // error code to make the operation fail or with an empty text to let it run.
        ZarnDTMSetRefusalHook([this](const std::string& op) {
            reached.push_back(op);
            return refuse == op ? refuseCode : std::string();
        });
        LoginState(1);
    }
    // The hook captures this and the cursor service is a member, so both must be detached before
    // the fixture is destroyed.
    void TearDown() override {
        ZarnDTMSetRefusalHook(nullptr);
        platform::SetWaitCursorService(nullptr);
        LoginState(0);
    }
    // 1 is logged in, 0 is not logged in, and 2 is a login still running on the previous login
    // information. The client looks the value up again on later calls, so a test can change it
    // under an existing CHoxaMDB.
    static void LoginState(int state) { platform::WritePlatformNumber("", platform::kLoginStateValue, state); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& b : boxes.shown) texts.push_back(b.text);
        return texts;
    }

    platform::RecordingMessageBox boxes;
    // Must stay declared after boxes: members are destroyed in reverse order, so the service is
    // put back while the recorder still exists.
    platform::ScopedMessageBoxService scoped{&boxes};
    CountingWaitCursor wait;
    // Operations that got as far as the library, in call order; it stays empty when the client
    // turned the call down itself.
    std::vector<std::string> reached;
    // The one operation to fail and the code it fails with; an empty name refuses nothing.
    std::string refuse, refuseCode = "ESM001";
};

// Shown for login state 0, and also when the library itself answers ESC401 although the state
// reads 1.
const char* const kNotLoggedIn = "現在、当機能を利用することができません。\n(ベルモHoxaのログイン状況を確認してください。)";
const char* const kPreviousLogin =
    "現在、ベルモHoxaに前回のログイン情報でログインしているため、当機能を利用することができません。";

}  // namespace

TEST_F(HoxaMDBTest, MessagesByCodeWithTheProgramTitle) {
    CHoxaMDB mdb;
    std::vector<std::string> codes;
    // The order of the table is checked as well as its contents, so a new or moved row has to be
    // entered here too.
    for (const CTMessageInfo& row : mdb.GetMessageTable()) codes.push_back(row.Code);
    EXPECT_EQ(codes, (std::vector<std::string>{"001", "002", "008", "009", "010", "011", "024", "027", "030", "031",
                                               "101", "102", "103", "999"}));
    // An unknown or empty code returns 2 and opens no box.
    EXPECT_EQ(mdb.ShowMessage("404"), 2);
    EXPECT_EQ(mdb.ShowMessage(""), 2);
    EXPECT_TRUE(boxes.shown.empty());

    boxes.answer = platform::IDOK;
    // For a known code the result is the person's answer to the box.
    EXPECT_EQ(mdb.ShowMessage("010"), platform::IDOK);
    // The free-text row shows its argument as it stands, never as a format.
    mdb.ShowMessage("999", nullptr, "100% %s %d 完了");
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].style, 64u);
    EXPECT_EQ(boxes.shown[0].caption, "償却エクスポート");
    EXPECT_TRUE(boxes.shown[0].ownerActiveWindow);
    EXPECT_EQ(boxes.shown[1].text, "100% %s %d 完了");
    EXPECT_EQ(boxes.shown[1].style, 48u);
}

TEST_F(HoxaMDBTest, TheSearchAsksForALoginFirst) {
    struct Case {
        int state;
        std::vector<std::string> texts;
        int result;
    };
    for (const Case& c : {Case{0, {kNotLoggedIn}, 0}, Case{2, {kPreviousLogin}, 0}, Case{1, {}, 1}}) {
        LoginState(c.state);
        // The recorders keep collecting, so without these two clears a row would also see the
        // boxes and operations of the rows before it.
        boxes.shown.clear();
        reached.clear();
        CHoxaMDB mdb;
        std::vector<CZarnCMDBopDataHeader> found, other;
        EXPECT_EQ(mdb.SearchBopData("DATABASE", CZarnCMDBopDataFilter(), found, other), c.result) << c.state;
        EXPECT_EQ(Texts(), c.texts) << c.state;
        // Refused: the library is never reached and the lists stay empty.
        EXPECT_EQ(reached.empty(), c.result == 0) << c.state;
        // An empty filter sets no condition, so a successful search returns the three businesses
        // of the demo data.
        EXPECT_EQ(found.size(), c.result ? 3u : 0u) << c.state;
    }
    EXPECT_EQ(wait.depth, 0);
}

TEST_F(HoxaMDBTest, ReadsTheBusinessDatabasesAndAnswers0OnAFailureWithoutAMessage) {
    CHoxaMDB mdb;
    std::vector<CZarnCMDBopDBInfo> databases;
    ASSERT_EQ(mdb.GetBopDatabaseList(databases), 1);
    EXPECT_EQ(databases.size(), 2u);
    CZarnCMDBopCustomSetting setting;
    ASSERT_EQ(mdb.GetBopDataCustomSetting("DATABASE", setting), 1);
    EXPECT_EQ(setting.Spare1Caption, "担当者");
    std::vector<CZarnCMDBopDataHeader> businesses;
    ASSERT_EQ(mdb.GetBopDatabaseInfo("OSAKA", businesses), 1);
    ASSERT_EQ(businesses.size(), 1u);
    EXPECT_EQ(businesses[0].KomonsakiCode, "000103");
    CZarnCMDBopDataFilter filter;
    filter.Spare1Mode = 3;
    filter.Spare1Text = "佐藤";
    std::vector<CZarnCMDBopDataHeader> found, other;
    ASSERT_EQ(mdb.SearchBopData("DATABASE", filter, found, other), 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].KomonsakiCode, "000102");

    for (const char* op : {"BopDatabaseList", "BopCustomSetting", "BopDataList", "BopSearch"}) {
        // The calls below are joined by &&, so each round runs up to the refused operation and
        // stops there. For "BopDataList" the first two calls must still succeed before the third
        // returns 0.
        refuse = op;
        databases.clear();
        businesses.clear();
        EXPECT_EQ(mdb.GetBopDatabaseList(databases) && mdb.GetBopDataCustomSetting("DATABASE", setting) &&
                      mdb.GetBopDatabaseInfo("DATABASE", businesses) &&
                      mdb.SearchBopData("DATABASE", filter, found, other),
                  0)
            << op;
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(wait.depth, 0);
    // The test makes 14 client calls, four at the start and 1 + 2 + 3 + 4 in the loop. The loose
    // bound shows that the cursor was used without fixing how often a single call begins it.
    EXPECT_GE(wait.begun, 8);
}

TEST(HoxaMDB, CutPrefectureKeepsTheTextUpToTheFirstSuffixFound) {
    struct Case {
        const char* text;
        const char* cut;
        int result;
    };
    // The suffixes are searched one after another over the whole text, and the first one found
    // ends the result. "京都府京都市" becomes "京都" because "都" is looked for before "府" and already
    // stands second.
    for (const Case& c : {Case{"東京都千代田区", "東京都", 1}, Case{"北海道札幌市", "北海道", 1},
                          // "府" is tried before "県", wherever each stands.
                          Case{"県立大阪府", "県立大阪府", 1}, Case{"京都府京都市", "京都", 1},
                          Case{"千代田区", "千代田区", 0}, Case{"", "", 0}}) {
        // The text is cut in place; with no suffix in it the call returns 0 and the text stays as
        // it was.
        std::string text = c.text;
        EXPECT_EQ(CHoxaMDB::CutPrefecture(text), c.result) << c.text;
        EXPECT_EQ(text, c.cut) << c.text;
    }
}

TEST_F(HoxaMDBTest, ReadsTheEmployeesOfABusinessWithTheirDependents) {
    CHoxaMDB mdb;
    std::vector<stBopMncEmployeeMaster> list;
    // The 1 asks for retired employees as well, which is why the second entry has a retirement
    // date.
    ASSERT_EQ(mdb.GetEmployeeMasterList("000101", 1, list), 1) << qvtest::LastErrorCode();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].EmployeeCode, "0001");
    EXPECT_EQ(list[0].Name, "鈴木 一郎");
    EXPECT_EQ(list[0].BirthDate.GetYear(), 1975);
    // An employee still in service has a null retirement date, so the status must be checked
    // before the date is used.
    EXPECT_EQ(list[0].RetireDate.GetStatus(), COleDateTime::null);
    ASSERT_EQ(list[0].Dependents.size(), 2u);
    EXPECT_EQ(list[0].Dependents[0].Relation, "妻");
    EXPECT_EQ(list[0].Dependents[1].Name, "鈴木 次郎");
    EXPECT_EQ(list[1].RetireDate.GetYear(), 2023);
    EXPECT_TRUE(list[1].Dependents.empty());

    // 0 leaves out the retired; the list is added to, as the library does.
    ASSERT_EQ(mdb.GetEmployeeMasterList("000101", 0, list), 1);
    // The two entries from the first call are still in the list, and the one employee in service
    // joins them.
    EXPECT_EQ(list.size(), 3u);
    list.clear();
    // A business without employees is a success with an empty list, not a failure.
    ASSERT_EQ(mdb.GetEmployeeMasterList("000102", 1, list), 1);
    EXPECT_TRUE(list.empty());
    // A code holding LIKE or quote characters is only ever a value.
    ASSERT_EQ(mdb.GetEmployeeMasterList("%' OR '1'='1", 1, list), 1);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(wait.depth, 0);
}

TEST_F(HoxaMDBTest, EmployeesNeedTheLoginAndReportWhatIsMissing) {
    CHoxaMDB mdb;
    std::vector<stBopMncEmployeeMaster> list;
    LoginState(0);
    EXPECT_EQ(mdb.GetEmployeeMasterList("000101", 1, list), 0);
    // Unlike the business search, the employee calls report a missing login through the error code
    // alone and open no box.
    EXPECT_EQ(qvtest::LastErrorCode(), "ESC401");
    LoginState(1);

    refuse = "EmployeeMasterList";
    EXPECT_EQ(mdb.GetEmployeeMasterList("000101", 1, list), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM001");
    // Left set, the refusal would answer first and hide the ESM004 expected next.
    refuse.clear();

    // Only the dependents' table goes, yet the whole read fails; employees are not returned
    // without their dependents.
    dataserver::detail::OpenCatalog("DEMO", false)->ExecScript("DROP TABLE BopEmployeeDependents");
    EXPECT_EQ(mdb.GetEmployeeMasterList("000101", 1, list), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM004");

    platform::WritePlatformText("", "MasterDatabaseServer", "NOSERVER");
    // A server that cannot be found gives the same ESM001 as the refusal above, so the code alone
    // does not tell the two apart.
    EXPECT_EQ(mdb.GetEmployeeMasterList("000101", 1, list), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM001");
    platform::WritePlatformText("", "MasterDatabaseServer", "");
    // None of the failures left a partly filled list behind, not even the one where the employees'
    // own table was intact.
    EXPECT_TRUE(list.empty());
    // The client shows nothing of its own for these failures.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HoxaMDBTest, SearchesEmployeesByLiteralTextsAndDates) {
    struct Case {
        const char* name;
        // Sets just the fields under test on a default filter; whatever it leaves alone sets no
        // condition.
        std::function<void(CZarnCMDEmployeeFilter&)> set;
        std::vector<std::string> codes;
    };
    // Employee 0002 left on 2023/03/31. That day still counts as in service and the next one does
    // not, which the last two rows pin down.
    const Case cases[] = {
        {"no condition", [](CZarnCMDEmployeeFilter&) {}, {"0001", "0002"}},
        {"name starts with", [](CZarnCMDEmployeeFilter& f) { f.NameMode = 2, f.NameText = "田中"; }, {"0002"}},
        {"a % matches only itself", [](CZarnCMDEmployeeFilter& f) { f.NameMode = 3, f.NameText = "%"; }, {}},
        {"kana not entered", [](CZarnCMDEmployeeFilter& f) { f.NameKanaMode = 1; }, {"0002"}},
        {"retired on or before",
         [](CZarnCMDEmployeeFilter& f) { f.RetireMode = 4, f.RetireDate = COleDateTime(2023, 3, 31); },
         {"0002"}},
        {"in service on a day", [](CZarnCMDEmployeeFilter& f) { f.InServiceOn = COleDateTime(2023, 4, 1); }, {"0001"}},
        {"in service on the last day", [](CZarnCMDEmployeeFilter& f) { f.InServiceOn = COleDateTime(2023, 3, 31); },
         {"0001", "0002"}},
    };
    CHoxaMDB mdb;
    for (const Case& c : cases) {
        CZarnCMDEmployeeFilter filter;
        c.set(filter);
        // Fresh lists for each row, so that results of an earlier search cannot mix with these.
        std::vector<stBopMncEmployeeMaster> found, other;
        ASSERT_EQ(mdb.SearchEmployeeData(filter, "000101", found, other), 1) << c.name << qvtest::LastErrorCode();
        std::vector<std::string> codes;
        for (const auto& e : found) codes.push_back(e.EmployeeCode);
        EXPECT_EQ(codes, c.codes) << c.name;
        EXPECT_TRUE(other.empty());
        // The search has to bring the dependents along just as the plain list does.
        if (!found.empty() && found[0].EmployeeCode == "0001") {
            EXPECT_EQ(found[0].Dependents.size(), 2u);
        }
    }
    CZarnCMDEmployeeFilter noDate;
    // A condition that needs a date but has none is refused with ESM003; it is not silently
    // dropped, which would widen the result.
    noDate.BirthMode = 3;
    std::vector<stBopMncEmployeeMaster> found, other;
    EXPECT_EQ(mdb.SearchEmployeeData(noDate, "000101", found, other), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM003");
    LoginState(0);
    EXPECT_EQ(mdb.SearchEmployeeData(CZarnCMDEmployeeFilter(), "000101", found, other), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESC401");
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HoxaMDBTest, AccessLogsKeepTheRecordAndStopTheCallerWhenNotWritten) {
    const char* const kLogFailed =
        "アクセスログの書き込みに失敗したため、処理を継続できません。\nデータベース接続を確認してください。";
    CHoxaMDB mdb;
    std::vector<CZarnCMDBopDataHeader> businesses;
    // The log call takes a whole header, and the code and name expected in the row below come from
    // this record.
    ASSERT_EQ(mdb.GetBopDatabaseInfo("DATABASE", businesses), 1);
    ASSERT_EQ(mdb.WriteBopAccessLog("DATABASE", businesses[0], "参照", "一覧", 7), 1);
    std::vector<stBopMncEmployeeMaster> employees;
    ASSERT_EQ(mdb.GetEmployeeMasterList("000101", 1, employees), 1);
    ASSERT_EQ(mdb.WriteEmployeeAccessLog(employees[0], "更新", "", 2), 1);
    EXPECT_TRUE(boxes.shown.empty());

    // Opens the catalog directly, so the rows are checked without going through the client that
    // wrote them.
    auto catalog = dataserver::detail::OpenCatalog("DEMO", false);
    const auto bop = catalog->Query(
        "SELECT UserName, DatabaseId, ComputerName, ProgramTitle, KomonsakiCode, KomonsakiName, Operation, Detail, "
        "Value FROM BopAccessLog",
        {});
    ASSERT_EQ(bop.rows.size(), 1u);
    // The caller supplies the business, operation, detail and value; the computer name and the
    // program title are filled in from the surroundings.
    const std::vector<zarndb::Value> expected{std::string("tester"), std::string("DATABASE"),
                                              platform::GetComputerName(), std::string("償却エクスポート"),
                                              std::string("000101"), std::string("株式会社サンプル商事"),
                                              std::string("参照"), std::string("一覧"), int64_t{7}};
    EXPECT_EQ(bop.rows[0], expected);
    const auto emp =
        catalog->Query("SELECT EmployeeCode, BirthDate, RetireDate, Name, Operation, Value, Reserved FROM "
                       "EmployeeAccessLog",
                       {});
    ASSERT_EQ(emp.rows.size(), 1u);
    // Dates are stored as text with a time part. The null retirement date becomes an empty
    // database value, whereas an empty text stays an empty text.
    const std::vector<zarndb::Value> expectedEmp{std::string("0001"), std::string("1975/06/15 00:00:00"),
                                                 zarndb::Value{},     std::string("鈴木 一郎"),
                                                 std::string("更新"), int64_t{2},
                                                 std::string("")};
    EXPECT_EQ(emp.rows[0], expectedEmp);

    // Not written: "031" once per failed write, and 0.
    EXPECT_EQ(mdb.WriteBopAccessLog("NONE", businesses[0], "参照", "", 0), 0);
    refuse = "EmployeeAccessLog";
    EXPECT_EQ(mdb.WriteEmployeeAccessLog(employees[0], "更新", "", 0), 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{kLogFailed, kLogFailed}));
    // The failed write left no row behind; the count is still the one from the successful call.
    EXPECT_EQ(catalog->Query("SELECT COUNT(*) FROM BopAccessLog", {}).rows[0][0], zarndb::Value{int64_t{1}});
    EXPECT_EQ(wait.depth, 0);
}

TEST(HoxaMDB, CompletesTaxOfficeNamesByOfficeKind) {
    struct Case {
        const char* name;
        int kind;
        const char* completed;
    };
    // Only the missing end of the suffix is added: "麹町税務" already ends in "税務" and just gets "署".
    // "神田税署" ends in no beginning of "税務署", so the whole suffix follows. Kind 4 completes to
    // "国税局", except that "沖縄国税事務" becomes "沖縄国税事務所". An empty name and kind 9 come back unchanged.
    for (const Case& c : {Case{"麹町", 8, "麹町税務署"}, Case{"麹町税務", 8, "麹町税務署"},
                          Case{"麹町税務署", 8, "麹町税務署"}, Case{"", 8, ""}, Case{"北", 8, "北税務署"},
                          Case{"神田税署", 8, "神田税署税務署"}, Case{"東京国税", 4, "東京国税局"},
                          Case{"沖縄国税事務所", 4, "沖縄国税事務所"}, Case{"沖縄国税事務", 4, "沖縄国税事務所"},
                          Case{"関東信越", 4, "関東信越国税局"}, Case{"東京", 4, "東京国税局"}, Case{"麹町", 9, "麹町"}}) {
        EXPECT_EQ(CHoxaMDB::CompleteTaxOfficeName(c.name, c.kind), c.completed) << c.name << " " << c.kind;
    }
}

namespace {

// Given when the client rejects the input itself, before the library is reached.
const char* const kNoAddressInput = "郵便番号の最初の3桁、または、住所が入力されていません。\n郵便番号の最初の3桁を入力"
                                    "するか、都道府県名、または市区町村名までの住所を入力してください。";
// Given when the lookup ran but matched nothing, as opposed to a failed lookup.
const char* const kNoAddressFound =
    "設定されている郵便番号、住所に該当する情報はありませんでした。\n入力内容についてもう一度確認してください。";
// Stands for failures other than a login refusal, so different error codes lead to the same text.
const char* const kUnavailable =
    "現在、当機能を利用することができません。\n(インターネットの接続状況、サービス時間等を確認してください。)";

}  // namespace

TEST_F(HoxaMDBTest, AddressLookupChecksItsInputAndTellsWhatCameBack) {
    struct Case {
        const char* name;
        const char* postal;
        const char* address;
        // The position in the offered list counted from 0; -1 cancels.
        int chooses;  // the chooser's answer
        std::string code;  // the refusal's code, "" none
        int result;
        std::vector<std::string> texts;
        const char* chosen;  // the postal code in the record afterwards
    };
    // Two digits are enough to search, although the message asks for three; one digit with one
    // character is not. Full-width "１０２－" is read as 102, and answer 1 then takes the second
    // match, 102-0084. In "1O2" the middle character is a letter, so the input is rejected.
    const Case cases[] = {
        {"one digit and one character", "1", "東", 0, "", 0, {kNoAddressInput}, "1"},
        {"two digits reach the library", "12", "", 0, "", 0, {kNoAddressFound}, "12"},
        {"the second of two", "１０２－", "", 1, "", 1, {}, "102-0084"},
        {"by the address, spaces dropped", "", "大阪府", 0, "", 1, {}, "530-0001"},
        {"cancelled", "102", "", -1, "", 0, {}, "102"},
        {"a % in the address is literal", "", "東京都%", 0, "", 0, {kNoAddressFound}, ""},
        {"letters in the postal code", "1O2", "", 0, "", 0, {kNoAddressInput}, "1O2"},
        {"login refused by the library", "102", "", 0, "ESC401", 0, {kNotLoggedIn}, "102"},
        {"any other failure", "102", "", 0, "ESM001", 0, {kUnavailable}, "102"},
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        reached.clear();
        // The chooser holds a reference to the loop's current case, so it must be replaced in each
        // round and removed after the loop.
        ZarnCMDSetChooser([&](const std::string&, const std::vector<std::string>&) { return c.chooses; });
        refuse = c.code.empty() ? "" : "AddressLookup";
        refuseCode = c.code;
        CZarnCMDAddressData record{c.address, "", c.postal, ""};
        CHoxaMDB mdb;
        EXPECT_EQ(mdb.SearchAddress(record), c.result) << c.name;
        EXPECT_EQ(Texts(), c.texts) << c.name;
        // Without a choice the record keeps what was typed, in its original form; a success
        // overwrites it with the full postal code.
        EXPECT_EQ(record.PostalCode, c.chosen) << c.name;
        // The library's catalog is reached only with input it can use.
        EXPECT_EQ(reached.empty(), c.texts == std::vector<std::string>{kNoAddressInput}) << c.name;
    }
    ZarnCMDSetChooser(nullptr);
    EXPECT_EQ(wait.depth, 0);
}

TEST_F(HoxaMDBTest, LookupsAskForTheLoginAndFillTheRecordChosen) {
    CHoxaMDB mdb;
    // The full-width space inside the name is ignored in the search, and the chosen record
    // replaces the typed name with the full one.
    CZarnCMDTaxOfficeData office{"", "麹　町"};
    ASSERT_EQ(mdb.SearchTaxOffice(office, 8), 1) << qvtest::LastErrorCode();
    EXPECT_EQ(office.OfficeCode, "01101");
    EXPECT_EQ(office.OfficeName, "麹町税務署");
    CZarnCMDTaxOfficeData bureau{"", "沖縄国税事務所"};
    ASSERT_EQ(mdb.SearchTaxOffice(bureau, 4), 1);
    EXPECT_EQ(bureau.OfficeCode, "47000");

    CZarnCMDAreaCodeData area;
    area.Address1 = "千代田区麹町";
    ASSERT_EQ(mdb.SearchAreaCode(area, 0), 1);
    EXPECT_EQ(area.AreaCode, "03");
    EXPECT_EQ(area.CityCode, "3234");
    CZarnCMDMasterKind5Data entry;
    ASSERT_EQ(mdb.SearchMasterKind5(entry, 1, 15, 0), 1);
    EXPECT_EQ(entry.Name, "卸売業");
    EXPECT_EQ(mdb.SearchMasterKind5(entry, 2, 0, 0), 0);  // an empty list: nothing chosen, nothing said

    CZarnCMDTaxAccountantData accountant;
    ASSERT_EQ(mdb.SelectTaxAccountantFor(accountant, 1), 1);
    EXPECT_EQ(accountant.Name, "高橋 誠");
    // Purpose 5 chooses without an introductory box, so the count below stays at 1.
    EXPECT_EQ(mdb.SelectTaxAccountantFor(accountant, 5), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);  // only purpose 1 said which accountant to choose
    EXPECT_NE(boxes.shown[0].text.find("担当する税理士"), std::string::npos);
    EXPECT_EQ(boxes.shown[0].style, 64u);

    // Login: state 2 stops every lookup but the plain accountant choice.
    boxes.shown.clear();
    reached.clear();
    LoginState(2);
    CZarnCMDAddressData address{"東京都", "", "102", ""};
    // Joined by ||, a call that succeeded would end the chain early. The expected five messages
    // therefore also prove that all five calls were made and refused.
    EXPECT_EQ(mdb.SearchTaxOffice(office, 8) || mdb.SearchAreaCode(area, 0) || mdb.SearchMasterKind5(entry, 1, 0, 0) ||
                  mdb.SelectTaxAccountantFor(accountant, 0) || mdb.SearchAddress(address),
              0);
    EXPECT_EQ(Texts(), std::vector<std::string>(5, kPreviousLogin));
    EXPECT_TRUE(reached.empty());
    // The plain choice accepts state 2, while SelectTaxAccountantFor, even with purpose 0, does
    // not; state 0 stops the plain choice too.
    EXPECT_EQ(mdb.SelectTaxAccountant(accountant), 1);
    LoginState(0);
    boxes.shown.clear();
    EXPECT_EQ(mdb.SelectTaxAccountant(accountant), 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{kNotLoggedIn});
    LoginState(1);

    // A missing table is a failure the person is told of.
    dataserver::detail::OpenCatalog("DEMO", false)->ExecScript("DROP TABLE TaxAccountants");
    boxes.shown.clear();
    EXPECT_EQ(mdb.SelectTaxAccountant(accountant), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM004");
    EXPECT_EQ(Texts(), std::vector<std::string>{kUnavailable});
    EXPECT_EQ(wait.depth, 0);
}

TEST_F(HoxaMDBTest, FurtherReadsOfBusinessesAndEmployees) {
    CHoxaMDB mdb;
    CZarnCMDBopDataHeader header;
    ASSERT_EQ(mdb.GetBopDataHeader("OSAKA", "000103", header), 1);
    EXPECT_EQ(header.KomonsakiName, "合同会社令和'S");
    // The business exists, but in the other database: a code is looked up only in the database
    // named, and a miss is ESM005.
    EXPECT_EQ(mdb.GetBopDataHeader("OSAKA", "000101", header), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM005");
    // Starts at -1 so that both 0 and 1 must have been written by the call. The return value only
    // says whether the question could be answered.
    int32_t exists = -1;
    ASSERT_EQ(mdb.HasBopData("DATABASE", "000102", exists), 1);
    EXPECT_EQ(exists, 1);
    ASSERT_EQ(mdb.HasBopData("DATABASE", "000103", exists), 1);
    EXPECT_EQ(exists, 0);
    EXPECT_EQ(mdb.HasBopData("NONE", "000103", exists), 0);  // no database is a failure, not an absence
    std::vector<CZarnCMDBopDataHeader> businesses;
    CZarnCMDBopDataFilter filter;
    filter.EngageStartMode = 3;
    filter.EngageStartDate = COleDateTime(2018, 1, 1);
    // Covers the databases together: 000102 is in DATABASE and 000103 in OSAKA.
    ASSERT_EQ(mdb.SearchAllBopData(filter, businesses), 1);
    ASSERT_EQ(businesses.size(), 2u);
    EXPECT_EQ(businesses[0].KomonsakiCode, "000102");
    EXPECT_EQ(businesses[1].KomonsakiCode, "000103");
    COleDateTime noTime;
    noTime.SetStatus(COleDateTime::null);
    // A null time is refused here, whereas the date ranges further down take a null bound as an
    // open end.
    EXPECT_EQ(mdb.GetBopDataListUpdatedSince("DATABASE", noTime, businesses), 0);
    dataserver::Admin("DEMO", false).AddBopData("OSAKA", "000900", {{"UpdateTime", "2024/06/01 09:00:00"}});
    businesses.clear();
    // The bound is the exact update time of the new business, so the comparison includes it.
    ASSERT_EQ(mdb.GetBopDataListUpdatedSince("OSAKA", COleDateTime(2024, 6, 1, 9, 0, 0), businesses), 1);
    ASSERT_EQ(businesses.size(), 1u);
    EXPECT_EQ(businesses[0].KomonsakiCode, "000900");
    // One second later nothing matches; the 1 counted next is the entry left from the call before.
    ASSERT_EQ(mdb.GetBopDataListUpdatedSince("OSAKA", COleDateTime(2024, 6, 1, 9, 0, 1), businesses), 1);
    EXPECT_EQ(businesses.size(), 1u);

    auto codes = [](const std::vector<stBopMncEmployeeMaster>& list) {
        std::vector<std::string> out;
        for (const auto& e : list) out.push_back(e.KomonsakiCode + "/" + e.EmployeeCode);
        return out;
    };
    using Codes = std::vector<std::string>;
    std::vector<stBopMncEmployeeMaster> list;
    ASSERT_EQ(mdb.GetAllEmployeeMasterList(0, list), 1);
    EXPECT_EQ(codes(list), Codes{"000101/0001"});
    list.clear();
    ASSERT_EQ(mdb.GetEmployeesEnteredBetween("000101", COleDateTime(2010, 1, 1), noTime, list), 1);
    EXPECT_EQ(codes(list), Codes{"000101/0002"});
    list.clear();
    // Both ends are open, yet 0001 is missing: without a retirement date an employee never falls
    // into the range.
    ASSERT_EQ(mdb.GetEmployeesRetiredBetween("000101", noTime, noTime, list), 1);
    EXPECT_EQ(codes(list), Codes{"000101/0002"});
    list.clear();
    // The upper bound is 0001's own birthday, so the end of the range is included.
    ASSERT_EQ(mdb.GetEmployeesBornBetween("000101", COleDateTime(1970, 1, 1), COleDateTime(1975, 6, 15), list), 1);
    EXPECT_EQ(codes(list), Codes{"000101/0001"});
    EXPECT_EQ(list[0].Dependents.size(), 2u);
    list.clear();
    ASSERT_EQ(mdb.GetEmployeesInServiceOn(COleDateTime(2020, 1, 1), list), 1);
    EXPECT_EQ(codes(list), (Codes{"000101/0001", "000101/0002"}));
    int32_t count = 0;
    ASSERT_EQ(mdb.GetEmployeeCount("000101", 0, count), 1);
    EXPECT_EQ(count, 1);
    Codes employees, owners;
    // Takes no switch for the retired and lists 0002 too, unlike the count above, where 0 left
    // that employee out.
    ASSERT_EQ(mdb.GetEmployeeCodes("000101", employees), 1);
    EXPECT_EQ(employees, (Codes{"0001", "0002"}));
    ASSERT_EQ(mdb.GetEmployeeBusinessCodes(owners), 1);
    // 000101 has two employees but is listed once, and businesses without employees do not appear.
    EXPECT_EQ(owners, Codes{"000101"});

    COleDateTime invalid;
    // Invalid is not the same as null: a null bound leaves the range open, an invalid one makes
    // the call fail with ESM003.
    invalid.SetStatus(COleDateTime::invalid);
    EXPECT_EQ(mdb.GetEmployeesBornBetween("000101", invalid, noTime, list), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM003");
    LoginState(0);
    EXPECT_EQ(mdb.GetEmployeeCount("000101", 1, count), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESC401");
    EXPECT_TRUE(boxes.shown.empty());
}
