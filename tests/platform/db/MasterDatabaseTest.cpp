// The master database's business databases over the demo server's catalog, and the list filter's tests of names, patterns and codes.
#include "platform/db/ZarnCMDatabase.h"

#include <gtest/gtest.h>

#include "platform/db/DataServer.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/text/HultStringEncode.h"
#include "tests/platform/db/DataServerTestSupport.h"

namespace {

using Op = CZarnDTMFilterTerm::Op;

class MasterDatabaseTest : public qvtest::DemoServerTest {
protected:
    // The hook and the setting are not members of the fixture, so they are put back by hand. The
    // first test leaves NOSERVER in the setting, with which no master database is found.
    void TearDown() override {
        ZarnDTMSetRefusalHook(nullptr);
        platform::WritePlatformText("", "MasterDatabaseServer", "");
    }

    // Keeps the order of the list, so the comparisons check the sorting as well as the contents.
    static std::vector<std::string> Codes(const std::vector<CZarnCMDBopDataHeader>& list) {
        std::vector<std::string> codes;
        for (const auto& h : list) codes.push_back(h.KomonsakiCode);
        return codes;
    }

    std::vector<int32_t> Keys(const CZarnDTMDataListFilter& filter) { return qvtest::ListKeys(*Access(), filter); }
};

}  // namespace

TEST_F(MasterDatabaseTest, ListsTheBusinessDatabasesTheirCaptionsAndBusinesses) {
    auto mdb = ZarnCMDCreateBopDatabase();
    std::vector<CZarnCMDBopDBInfo> list;
    ASSERT_EQ(mdb->GetDatabaseList(list), 1);
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].DatabaseId, "DATABASE");
    EXPECT_EQ(list[0].DatabaseName, "DATABASE(既定)");
    EXPECT_EQ(list[0].LastSaveTime.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(list[0].LastSaveTime.GetHour(), 17);
    EXPECT_EQ(list[1].DatabaseName, "大阪事務所");
    // A time that was never entered arrives as a null date, not as an error or an invalid one.
    EXPECT_EQ(list[1].CreateTime.GetStatus(), COleDateTime::null);

    CZarnCMDBopCustomSetting setting;
    ASSERT_EQ(mdb->GetCustomSetting("DATABASE", setting), 1);
    EXPECT_EQ(setting.Spare1Caption, "担当者");
    EXPECT_EQ(setting.Spare2Caption, "");

    std::vector<CZarnCMDBopDataHeader> businesses;
    ASSERT_EQ(mdb->GetDataList("DATABASE", businesses), 1);
    EXPECT_EQ(Codes(businesses), (std::vector<std::string>{"000101", "000102", "000201"}));
    EXPECT_EQ(businesses[2].EngageEnd.GetYear(), 2024);
    EXPECT_EQ(businesses[1].EngageEnd.GetStatus(), COleDateTime::null);

    // A database that does not exist, and no master database at all.
    EXPECT_EQ(mdb->GetDataList("NONE", businesses), 0);
    // An unknown database and a missing master database have codes of their own: ESM002 here,
    // ESM001 below.
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM002");
    EXPECT_EQ(mdb->GetCustomSetting("NONE", setting), 0);
    platform::WritePlatformText("", "MasterDatabaseServer", "NOSERVER");
    EXPECT_EQ(ZarnCMDGetMasterServer(), "");
    // mdb was created while the server could still be found. That it fails now shows that the
    // setting is looked up on the call and not kept from the creation.
    EXPECT_EQ(mdb->GetDatabaseList(list), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM001");
}

TEST_F(MasterDatabaseTest, SearchesByEngagementDatesAndLiteralTexts) {
    struct Case {
        const char* name;
        std::function<void(CZarnCMDBopDataFilter&)> set;
        std::vector<std::string> codes;
    };
    // As used here, the date modes are 1 not entered, 2 on the day, 3 on or after and 4 on or
    // before; the text modes are 1 not entered, 2 starts with, 3 contains and 4 does not contain.
    const Case cases[] = {
        {"no condition", [](CZarnCMDBopDataFilter&) {}, {"000101", "000102", "000201"}},
        {"end not entered", [](CZarnCMDBopDataFilter& f) { f.EngageEndMode = 1; }, {"000101", "000102"}},
        {"start on the day",
         [](CZarnCMDBopDataFilter& f) {
             f.EngageStartMode = 2;
             f.EngageStartDate = COleDateTime(2023, 10, 1);
         },
         {"000102"}},
        {"start on or after",
         [](CZarnCMDBopDataFilter& f) {
             f.EngageStartMode = 3;
             // Compared with its time, noon would leave out a business that starts on that very
             // day.
             f.EngageStartDate = COleDateTime(2015, 4, 1, 12, 0, 0);  // the time of day plays no part
         },
         {"000101", "000102"}},
        {"end on or before",
         [](CZarnCMDBopDataFilter& f) {
             // 000101 and 000102 have no end date, and a missing date must not count as an early
             // one.
             f.EngageEndMode = 4;
             f.EngageEndDate = COleDateTime(2024, 12, 31);
         },
         {"000201"}},
        {"spare not entered", [](CZarnCMDBopDataFilter& f) { f.Spare1Mode = 1; }, {"000201"}},
        {"spare starts with",
         [](CZarnCMDBopDataFilter& f) {
             f.Spare1Mode = 2;
             f.Spare1Text = "佐";
         },
         {"000102"}},
        {"remark contains a literal %",
         [](CZarnCMDBopDataFilter& f) {
             // Left as a wildcard in a LIKE pattern, the % would also find remarks that hold 100
             // without a percent sign.
             f.RemarkMode = 3;
             f.RemarkText = "100%";
         },
         {"000101"}},
        {"a _ matches only itself",
         [](CZarnCMDBopDataFilter& f) {
             // As a wildcard the _ would stand for any one character and so match a remark with
             // 毎月15日.
             f.RemarkMode = 3;
             f.RemarkText = "毎月1_日";
         },
         {}},
        {"does not contain, fields not entered included",
         [](CZarnCMDBopDataFilter& f) {
             // In SQL, NULL NOT LIKE yields NULL and not true, so rows without a remark drop out
             // unless the query lets them in explicitly.
             f.RemarkMode = 4;
             f.RemarkText = "訪問";
         },
         {"000102", "000201"}},
    };
    auto mdb = ZarnCMDCreateBopDatabase();
    for (const Case& c : cases) {
        // A new filter for each case, so that conditions do not add up from one to the next.
        CZarnCMDBopDataFilter filter;
        c.set(filter);
        std::vector<CZarnCMDBopDataHeader> found, other;
        ASSERT_EQ(mdb->SearchData("DATABASE", filter, found, other), 1) << c.name;
        EXPECT_EQ(Codes(found), c.codes) << c.name;
        EXPECT_TRUE(other.empty());
    }
    CZarnCMDBopDataFilter noDate;
    noDate.EngageStartMode = 2;  // its date is still null
    std::vector<CZarnCMDBopDataHeader> found, other;
    // A condition without its date is refused; ignoring it would return every business as if the
    // search had been met.
    EXPECT_EQ(mdb->SearchData("DATABASE", noDate, found, other), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESM003");
    // The hook receives the name of the operation and returns the error code to fail with, or an
    // empty string to let it pass. The empty filter below would otherwise find all three
    // businesses.
    ZarnDTMSetRefusalHook([](const std::string& op) { return op == "BopSearch" ? std::string("ESC401") : ""; });
    EXPECT_EQ(mdb->SearchData("DATABASE", CZarnCMDBopDataFilter(), found, other), 0);
    EXPECT_EQ(qvtest::LastErrorCode(), "ESC401");
}

TEST_F(MasterDatabaseTest, AdminRefusesWhatTheMasterTablesCannotHold) {
    dataserver::Admin admin("DEMO", false);
    EXPECT_THROW(admin.AddBopDatabase("DATABASE", {}), std::runtime_error);  // given twice
    EXPECT_THROW(admin.AddBopDatabase("X", {{"NoSuchColumn", "1"}}), std::runtime_error);
    EXPECT_THROW(admin.AddBopDatabase("X", {{"LastSaveTime", "2024/13/01 00:00:00"}}), std::runtime_error);
    EXPECT_THROW(admin.AddBopData("NONE", "000101", {}), std::runtime_error);
    // 2024 is a leap year, but February still ends on the 29th. The code 000999 is not in use in
    // this database, so only the date can be the reason for the refusal.
    EXPECT_THROW(admin.AddBopData("DATABASE", "000999", {{"EngageStart", "2024/02/30"}}), std::runtime_error);
    EXPECT_THROW(admin.AddBopEmployee("000101", "0001", {}), std::runtime_error);  // given twice
    EXPECT_THROW(admin.AddBopEmployeeDependent("000101", "0009", {}), std::runtime_error);  // no such employee
    EXPECT_THROW(admin.AddBopEmployee("000101", "0009", {{"RetireDate", "2024/02/30"}}), std::runtime_error);
    // A valid entry still goes in after the refusals, next to the 000103 that OSAKA already has.
    admin.AddBopData("OSAKA", "000999", {{"Remark", "x"}});
    std::vector<CZarnCMDBopDataHeader> list;
    ASSERT_EQ(ZarnCMDCreateBopDatabase()->GetDataList("OSAKA", list), 1);
    EXPECT_EQ(Codes(list), (std::vector<std::string>{"000103", "000999"}));
}

TEST_F(MasterDatabaseTest, ListFilterMatchesWholeNameCharactersPatternsAndCodeLists) {
    {
        dataserver::Admin admin("DEMO", false);
        // 東 (6771) 京 (4EAC): the encoding holds 714E, the code of 煎, across the two.
        admin.AddData("QV72DB", 21,
                      {{"KomonsakiCode", "900001"}, {"CmEN16_KomonsakiName", "東京商事"},
                       {"JigyonendoFrom", "2023/04/01"}, {"JigyonendoTo", "2024/03/31"}});
    }
    struct Case {
        const char* name;
        CZarnDTMFilterTerm term;
        std::vector<int32_t> keys;
    };
    // The pattern 00010_ finds data 1 to 4. Data 5 also has a code starting with 0, since only 21
    // passes "not like 0%". In the last case, a value pasted into the SQL would end its literal at
    // the quote and match everything; here it must find nothing.
    const Case cases[] = {
        {"whole character", {"CmEN16_KomonsakiName", Op::Contains, HultBpStringEncode16("京")}, {21}},
        {"no match across characters", {"CmEN16_KomonsakiName", Op::Contains, HultBpStringEncode16("煎")}, {}},
        {"not containing across characters",
         {"CmEN16_KomonsakiName", Op::NotContains, HultBpStringEncode16("煎")},
         {1, 2, 3, 4, 5, 21}},
        {"starts with", {"CmEN16_KomonsakiName", Op::StartsWith, HultBpStringEncode16("東京")}, {21}},
        {"pattern keeps its wildcards", {"KomonsakiCode", Op::Like, "00010_"}, {1, 2, 3, 4}},
        {"pattern not like", {"KomonsakiCode", Op::NotLike, "0%"}, {21}},
        {"a quote is only a character", {"KomonsakiCode", Op::Like, "%' OR '1'='1"}, {}},
    };
    for (const Case& c : cases) {
        CZarnDTMDataListFilter filter;
        filter.AddTerm(c.term.column, c.term.op, c.term.value);
        EXPECT_EQ(Keys(filter), c.keys) << c.name;
    }

    // A code filter is on even with no codes: it then shows nothing.
    CZarnDTMDataListFilter filter;
    // An empty list is therefore not the way to switch the filter off; ClearCodeFilter below does
    // that.
    filter.SetCodeFilterList({});
    EXPECT_EQ(filter.IsCodeFilter(), 1);
    EXPECT_EQ(Keys(filter), std::vector<int32_t>{});
    filter.SetCodeFilterList({"000102", "900001"});
    CZarnDTMDataListFilter conditions;
    conditions.AddTerm("HojinKojinKubun", Op::Equal, 1);
    conditions.SetLatestYearOnly(1);
    filter.SetFilterConditions(conditions);  // the codes stay
    // The conditions alone let through 1, 3 and 4, as the last check shows, and of these only 3
    // has a listed code. Data 21 has the code 900001 but was added without a HojinKojinKubun.
    EXPECT_EQ(Keys(filter), (std::vector<int32_t>{3}));
    filter.ClearCodeFilter();
    EXPECT_EQ(Keys(filter), (std::vector<int32_t>{1, 3, 4}));
}
