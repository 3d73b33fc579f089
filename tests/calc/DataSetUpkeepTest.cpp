// The data set's upkeep on the demo business: writing everything back, the
// carry-forward into the next period, and the base-information items.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dataset/KanyosakiColumns.h"
#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVIkkatuGoukei.h"
#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVShougakuSisan.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/Parallel.h"
#include "foundation/QVDB.h"
#include "platform/db/DataServer.h"
#include "platform/db/DataServerInternal.h"
#include "platform/db/DbDriver.h"
#include "platform/db/KihonJouhou.h"
#include "platform/db/ZarnCOEMSE.h"
#include "platform/db/ZarnCOSEBaseInfo.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/db/ZarnDTMCurrentUser.h"
#include "platform/db/ZarnDTMDLG.h"
#include "platform/db/ZarnDTManage.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/DataStatusConfirm.h"
#include "platform/ui/MessageBox.h"
#include "regional/QVTiiki.h"
#include "../dataset/TableSnapshot.h"
#include "tests/support/TestEnv.h"
#include "tests/support/YMDCalcFixture.h"

namespace {

using qvtest::W;

const char kDemo[] = QV_SOURCE_DIR "/tests/fixtures/demo/demo.txt";

// The message and trail of a CQVException, as a test failure.
template <class F>
auto Must(F f) {
    try {
        return f();
    } catch (const CQVException& e) {
        std::string trail;
        for (int i = 0; i < e.GetTrailCount(); ++i) trail += " " + e.GetTrailItem(i).strMethod;
        ADD_FAILURE() << e.GetMessage() << trail;
        throw;
    }
}

class UpkeepTest : public ::testing::Test {
protected:
    // A data set of the demo (business 000101's year 2023/04-2024/03 by
    // default), read as the program reads it.
    std::unique_ptr<CQVData> Open(int32_t dataKey = 1) {
        auto data = std::make_unique<CQVData>();
        data->CreateClass();
        data->SetShowProgress(0);
        data->GetDB()->SetDataKey(dataKey);
        data->GetDB()->SetDBInfo(server, "QV72DB", "qv72demo");
        EXPECT_EQ(Must([&] { return data->ReadData(1); }), 1);
        return data;
    }
    static SISANROWDATA& Asset(CQVData& data, const std::string& assetCode, const std::string& subCode = "") {
        for (int32_t i = 0; i < data.GetSisan()->GetDataCount(); ++i) {
            SISANROWDATA& row = *data.GetSisan()->GetSisanPtrFromIndex(i);
            if (row.SisanCode == assetCode && row.SisanBukatuCode == subCode) return row;
        }
        throw std::runtime_error("no asset " + assetCode);
    }
    // The closed year's first and last day.
    struct Closed {
        WAREKIDATA first, last;
    };
    // The profile moved on to the year after the demo's 2023/04-2024/03, as
    // the caller of the carry-forward does.
    static Closed NextYear(CQVData& data, int32_t from = 20240401, int32_t to = 20250331) {
        KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();
        const Closed closed{profile.JigyonendoFrom, profile.JigyonendoTo};
        profile.JigyonendoFrom = W(from);
        profile.JigyonendoTo = W(to);
        return closed;
    }
    // Every row of every table of the demo database, data list included.
    std::vector<std::string> Everything() {
        auto db = dataserver::Admin(server, false).OpenDatabase("QV72DB");
        std::vector<std::string> rows;
        for (const std::string& table : db->TableNames()) {
            for (const auto& row : db->Query("SELECT * FROM " + zarndb::QuoteName(table) + " ORDER BY rowid").rows) {
                std::string line = table;
                for (const zarndb::Value& v : row) line += "|" + Text(v);
                rows.push_back(line);
            }
        }
        return rows;
    }
    static std::string Text(const zarndb::Value& v) {
        if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
        if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
        if (const auto* t = std::get_if<std::string>(&v)) return *t;
        if (const auto* date = std::get_if<zarndb::DateValue>(&v))
            return std::to_string(date->year * 10000 + date->month * 100 + date->day);
        return "NULL";
    }
    // The access log as "key operation detail" lines.
    std::vector<std::string> Log() {
        std::vector<std::string> lines;
        for (const auto& e : dataserver::Admin(server, false).ReadAccessLog())
            lines.push_back(std::to_string(e.dataKey) + " " + e.operation + " " + e.detail);
        return lines;
    }
    // The catalog's rows that belong to data keys: data passwords (their
    // stored hashes) and users' rights.
    std::vector<std::string> Catalog() {
        auto catalog = dataserver::detail::OpenCatalog(server, false);
        std::vector<std::string> rows;
        for (const char* query : {"SELECT 'password', DatabaseName, Y7DataKey, Hash FROM DataPasswords ORDER BY 2, 3",
                                  "SELECT 'right', DatabaseName, Y7DataKey, UserName FROM Rights ORDER BY 2, 3, 4"})
            for (const auto& row : catalog->Query(query).rows) {
                std::string line;
                for (const zarndb::Value& v : row) line += Text(v) + "|";
                rows.push_back(line);
            }
        return rows;
    }
    // The catalog's rows of one data key, the key left out.
    std::vector<std::string> CatalogOf(int32_t key) {
        std::vector<std::string> rows;
        const std::string mark = "|" + std::to_string(key) + "|";
        for (const std::string& row : Catalog())
            if (const size_t at = row.find(mark); at != std::string::npos)
                rows.push_back(row.substr(0, at) + "|" + row.substr(at + mark.size()));
        return rows;
    }
    // The years of a business in the data list, "key from-to" by key.
    std::vector<std::string> YearsOf(const std::string& businessCode) {
        auto db = dataserver::Admin(server, false).OpenDatabase("QV72DB");
        std::vector<std::string> years;
        for (const auto& row :
             db->Query("SELECT c.Y7DataKey, q.JigyonendoFrom, q.JigyonendoTo FROM CmDataManage c "
                       "JOIN QvDataManage q ON c.Y7DataKey = q.Y7DataKey WHERE c.KomonsakiCode = ? ORDER BY 1",
                       {businessCode})
                 .rows)
            years.push_back(Text(row[0]) + " " + Text(row[1]) + "-" + Text(row[2]));
        return years;
    }
    // Another program's carry of a data to the year from-to, run in a
    // process of its own (after `first`, when given): 0 carried, 1 refused,
    // 2 failed, -1 killed.
    int CarryInAnotherProgram(int32_t dataKey, int32_t from, int32_t to, const std::function<void()>& first = {}) {
        return qvtest::ExitCodeInChild([&] {
            // OpenMP's threads of this process are not in the fork.
            qvparallel::SetThreadCount(1);
            if (first) first();
            try {
                CQVData data;
                data.CreateClass();
                data.SetShowProgress(0);
                data.GetDB()->SetDataKey(dataKey);
                data.GetDB()->SetDBInfo(server, "QV72DB", "qv72demo");
                if (data.ReadData(1) != 1) return 2;
                const Closed year = NextYear(data, from, to);
                return data.CopyData(year.first, year.last) == 1 ? 0 : 1;
            } catch (...) {
                return 2;
            }
        });
    }
    // The period of the session's header, the data as read or last committed.
    static std::string HeaderPeriod(CQVData& data) {
        const KOMONSAKIDATA& header = data.GetDB()->GetDataInfo();
        return std::to_string(header.JigyonendoFrom.YMD) + "-" + std::to_string(header.JigyonendoTo.YMD);
    }
    std::unique_ptr<CQVDB> Other(int32_t dataKey = 1) {
        auto db = std::make_unique<CQVDB>("DORVI", "Qv72");
        db->SetDataKey(dataKey);
        db->SetDBInfo(server, "QV72DB", "qv72demo");
        return db;
    }

    // A data root of each test's own: servers that other tests of the
    // process leave behind would otherwise stand before the demo's in the
    // list, and the first one is the master server.
    qvtest::TempDir root{"upkeep"};
    qvtest::ScopedEnv dataRoot{"QV_DATA_ROOT", root.path().string()};
    std::string server = qvtest::CopyFixtureServerOf(kDemo);
    platform::RecordingMessageBox boxes;
    platform::ScopedMessageBoxService boxService{&boxes};
    platform::RecordingDataStatusConfirmation states;
    platform::ScopedDataStatusConfirmation stateService{&states};
};

TEST_F(UpkeepTest, WriteDataStoresEveryTableAndReleasesTheData) {
    auto data = Open();
    Asset(*data, "0010").SisanMeishou = "応接セット（改）";
    data->GetKanyosaki()->GetKanyosakiData()->DaiChouhyoumei[0] = "台帳";
    const int32_t leases = data->GetLeaseSisan()->GetDataCount();
    EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);  // the lock taken for the write is released

    auto again = Open();
    EXPECT_EQ(Asset(*again, "0010").SisanMeishou, "応接セット（改）");
    EXPECT_EQ(again->GetKanyosaki()->GetKanyosakiData()->DaiChouhyoumei[0], "台帳");
    EXPECT_EQ(again->GetLeaseSisan()->GetDataCount(), leases);
}

// A value refused by the last table written undoes every table before it.
TEST_F(UpkeepTest, ARefusedValueLeavesEveryTableAsItWas) {
    auto data = Open();
    Asset(*data, "0010").SisanMeishou = "変更";
    KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
    profile.CmEN16_KomonsakiName = "変更商事";
    data->GetLeaseSisan()->GetLeaseSisanPtrFromIndex(0)->Idou.Edit(0).IdouNengappi = {20230231, 5, 5, 2, 31};
    const auto before = Everything();
    EXPECT_THROW((void)data->WriteData(), CQVException);
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);
    EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
}

// Data in use elsewhere is not written: nothing changes and the user is told.
TEST_F(UpkeepTest, DataInUseIsNotWritten) {
    auto data = Open();
    Asset(*data, "0010").SisanMeishou = "変更";
    auto holder = Other();
    ASSERT_EQ(holder->CheckOpenData(1), 1);
    EXPECT_EQ(data->WriteData(), 0);
    EXPECT_FALSE(boxes.shown.empty());
    holder->ReleaseDTMData();
    auto again = Open();
    EXPECT_EQ(Asset(*again, "0010").SisanMeishou, "応接セット");
}

// The access log tells a write's start before anything is written, its
// completion only once it is committed, and its failure: a failed write
// changes nothing and is never told as completed. A log that cannot be
// written stops the write before it writes.
TEST_F(UpkeepTest, WriteDataIsLoggedAsCompletedOnlyOnceCommitted) {
    auto data = Open();
    Asset(*data, "0010").SisanMeishou = "変更";
    const auto before = Everything();
    const auto tail = [&](size_t n) {
        const auto log = Log();
        return std::vector<std::string>(log.end() - static_cast<std::ptrdiff_t>(std::min(n, log.size())), log.end());
    };
    const std::vector<std::string> failed{"1 保存 データの保存処理を開始", "1 保存 データの保存処理に失敗"};

    struct Case {
        const char* what;
        const char* refusedOperation;  // the data manager's, with the code
        const char* code;
        const char* failingStatement;  // or a statement the disk refuses
        bool raises;
    } cases[] = {
        {"the header refused", "SaveData", "ESD340", "", false},
        {"disk full at the commit", "", "", "COMMIT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZarnDTMSetRefusalHook([&](const std::string& op) { return op == c.refusedOperation ? c.code : ""; });
        if (*c.failingStatement)
            zarndb::testing::SetStatementHook([&](const std::string& sql) {
                if (sql.rfind(c.failingStatement, 0) == 0)
                    throw zarndb::DbError(zarndb::DbError::Full, "database or disk is full");
            });
        bool raised = false;
        try {
            EXPECT_EQ(data->WriteData(), 0);
        } catch (const CQVException&) {
            raised = true;
        }
        zarndb::testing::SetStatementHook(nullptr);
        ZarnDTMSetRefusalHook(nullptr);
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
        EXPECT_EQ(tail(2), failed);
        EXPECT_EQ(Other()->LockCheck(1, 0), 1);
    }

    const auto log = Log();
    boxes.shown.clear();
    ZarnDTMSetRefusalHook([](const std::string& op) { return op == "WriteLog" ? std::string("ESD420") : ""; });
    const int32_t unlogged = data->WriteData();
    ZarnDTMSetRefusalHook(nullptr);
    EXPECT_EQ(unlogged, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.rfind("アクセスログの書き込みに失敗したため", 0), 0u);
    EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
    EXPECT_EQ(Log(), log);

    EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
    EXPECT_EQ(tail(2), (std::vector<std::string>{"1 保存 データの保存処理を開始", "1 保存 データの保存処理を完了"}));
    EXPECT_NE(qvtest::SnapshotDiff(before, Everything()), "");
}

// The year-end: the next year becomes a data entry of its own, the closed
// year stays as it was, and the books of the two join.
TEST_F(UpkeepTest, CarryForwardKeepsTheClosedYearAndOpensTheNextAsANewData) {
    auto data = Open();
    std::map<std::string, double> closing;  // by internal code, the closed year's running assets
    for (int32_t i = 0; i < data->GetSisan()->GetDataCount(); ++i) {
        const SISANROWDATA& r = *data->GetSisan()->GetSisanPtrFromIndex(i);
        if (r.JyokyakuKubun == 0 && r.YuushiUmn == 0) closing[r.NaibuCode] = r.KimatuChoubokakaku;
    }
    ASSERT_GT(closing.size(), 10u);
    const Closed year = NextYear(*data);
    ASSERT_EQ(year.first.YMD, 20230401);
    const auto before = Everything();
    ASSERT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);
    const int32_t next = data->GetDB()->GetDataKey();
    EXPECT_NE(next, 1);
    EXPECT_EQ(Other()->DuplicateCheck("000101", W(20240401), W(20250331)), next);
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);  // neither year stays locked
    EXPECT_EQ(Other(next)->LockCheck(next, 0), 1);

    // The closed year: every row of every table as it was, the new year's beside it.
    std::vector<std::string> after = Everything();
    ASSERT_GT(after.size(), before.size());
    std::sort(after.begin(), after.end());
    for (const std::string& row : before)
        EXPECT_TRUE(std::binary_search(after.begin(), after.end(), row)) << row.substr(0, 120);
    auto closed = Open(1);
    EXPECT_EQ(closed->GetKanyosaki()->GetKanyosakiData()->JigyonendoFrom.YMD, 20230401);
    EXPECT_NO_THROW(Asset(*closed, "0008"));

    auto carried = Open(next);
    const KANYOSAKIDATA& read = *carried->GetKanyosaki()->GetKanyosakiData();
    EXPECT_EQ(read.KomonsakiCode, "000101");
    EXPECT_EQ(read.JigyonendoFrom.YMD, 20240401);
    EXPECT_EQ(read.DaiKeisanSiteibiYMD.YMD, 20250331);
    EXPECT_EQ(read.CyuukannYMD.YMD, 20240930);
    EXPECT_EQ(read.JyokyosaimuInfo.TaisyouKikan, 12);
    EXPECT_EQ(read.NendoTuki[11].NendoTo.YMD, 20250331);
    EXPECT_THROW(Asset(*carried, "0008"), std::runtime_error);  // sold in the closed year
    int32_t joined = 0;
    for (int32_t i = 0; i < carried->GetSisan()->GetDataCount(); ++i) {
        const SISANROWDATA& r = *carried->GetSisan()->GetSisanPtrFromIndex(i);
        if (!closing.count(r.NaibuCode)) continue;
        EXPECT_EQ(r.Kisyuchoubokakaku, closing[r.NaibuCode]) << r.Code;
        ++joined;
    }
    EXPECT_EQ(joined, static_cast<int32_t>(closing.size()));
    // The compression-entry side switches to the revised rate as written: for
    // 0006-01 its guarantee (982,800) is above the closed year's regular
    // amount (256,665), so the revised amount is the opening 1,283,328. (The
    // calculator keeps the side only for a reserve-method compression entry.)
    for (auto [code, sub] : {std::pair{"0004", ""}, {"0005", ""}, {"0006", "01"}, {"0006", "02"}, {"0007", ""},
                             {"0011", ""}})
        EXPECT_EQ(Asset(*data, code, sub).TeirituKintougakuKubun_Asyuku, 1) << code << sub;
    EXPECT_EQ(Asset(*carried, "0006", "01").TeirituKintougakuKubun_Asyuku, 1);
    EXPECT_EQ(Asset(*carried, "0006", "01").TeirituKintougakuInput_Asyuku, 1283328);

    // Logged: the start, and once committed the new data's save and the end.
    const auto log = Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"1 翌期繰越 データの翌期繰越処理を開始",
                                        std::to_string(next) + " 保存 データの保存処理を完了",
                                        "1 翌期繰越 データの翌期繰越処理を完了"}));
}

// In OEM mode 2 the carried business goes to the platform's shared base
// information as the new year's data.
TEST_F(UpkeepTest, OemMode2HandsTheCarriedYearOver) {
    auto data = Open();
    const Closed year = NextYear(*data);
    ASSERT_EQ(data->GetDB()->CheckOpenData(1), 1);  // the platform login of mode 2 is not the point here
    CZarnOEMInfo::Initialize(2);
    const int before = ZarnCOSEGetLastBaseInfo().Count;
    const int32_t carried = data->CopyData(year.first, year.last);
    CZarnOEMInfo::Reset();
    data->GetDB()->ReleaseDTMData();
    ASSERT_EQ(carried, 1);
    const ZARNCOSEBASEINFOHANDOVER handed = ZarnCOSEGetLastBaseInfo();
    EXPECT_EQ(handed.Count, before + 1);
    EXPECT_EQ(handed.Carried, 1);
    EXPECT_EQ(handed.Data.DataKey, data->GetDB()->GetDataKey());
    EXPECT_NE(handed.Data.DataKey, 1);
    EXPECT_EQ(handed.Summary.PeriodFromYear, 2024);
    EXPECT_TRUE(boxes.shown.empty());
}

// The caller held the closed year's data (a direct open): afterwards the
// session holds the new year's instead, and the closed year is let go.
TEST_F(UpkeepTest, ACarryOfHeldDataHoldsTheNewYearInstead) {
    CQVData data;
    ASSERT_EQ(data.DirectOpen(server, "QV72DB", 1), 1);
    data.SetShowProgress(0);
    ASSERT_EQ(Must([&] { return data.ReadData(1); }), 1);
    const Closed year = NextYear(data);
    ASSERT_EQ(Must([&] { return data.CopyData(year.first, year.last); }), 1);
    const int32_t next = data.GetDB()->GetDataKey();
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);
    EXPECT_EQ(Other(next)->LockCheck(next, 0), 0);
    data.GetDB()->ReleaseDTMData();
    EXPECT_EQ(Other(next)->LockCheck(next, 0), 1);
}

// A data set carried once is not carried again, and a next year that exists
// is not made twice: refused with a message, nothing written or logged.
TEST_F(UpkeepTest, ASecondCarryAndACarryOntoAnExistingYearAreRefused) {
    auto data = Open();
    const Closed year = NextYear(*data);
    ASSERT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);
    const auto before = Everything();
    const auto log = Log();
    EXPECT_EQ(data->CopyData(year.first, year.last), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.rfind("このデータは翌期繰越処理を行った後です。", 0), 0u) << boxes.shown[0].text;

    // The demo's year before (data 2) has its next year already (data 1).
    auto earlier = Open(2);
    const Closed year2022 = NextYear(*earlier, 20230401, 20240331);
    EXPECT_EQ(earlier->CopyData(year2022.first, year2022.last), 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
              "繰越先の事業年度のデータが既に存在するため、翌期繰越処理を実行できません。\n"
              "(事業者コード 000101、事業年度 2023/04/01～2024/03/31)");
    EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(Other(2)->LockCheck(2, 0), 1);
    EXPECT_EQ(earlier->GetDB()->GetDataKey(), 2);
}

// A new year that shares a day with any year of the business is refused,
// not only the next year itself: the message names the year that exists,
// and nothing is written or logged.
TEST_F(UpkeepTest, ACarryIntoAYearThatOverlapsOneOfTheBusinessIsRefused) {
    const std::string refused = "と期間の重なる事業年度のデータが既に存在するため、翌期繰越処理を実行できません。\n";
    auto data = Open();
    const Closed year = NextYear(*data, 20240331, 20250330);  // a day of the closed year
    const auto before = Everything();
    const auto log = Log();
    EXPECT_EQ(data->CopyData(year.first, year.last), 0);
    KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
    profile.JigyonendoFrom = W(20220101);  // the year before the closed one (data 2)
    profile.JigyonendoTo = W(20220401);
    EXPECT_EQ(data->CopyData(year.first, year.last), 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "繰越先の事業年度(2024/03/31～2025/03/30)" + refused +
                                       "(事業者コード 000101、事業年度 2023/04/01～2024/03/31)");
    EXPECT_EQ(boxes.shown[1].text, "繰越先の事業年度(2022/01/01～2022/04/01)" + refused +
                                       "(事業者コード 000101、事業年度 2022/04/01～2023/03/31)");
    EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
    EXPECT_EQ(Log(), log);

    // A change of year end: nine months, then the twelve-month year again.
    profile.JigyonendoFrom = W(20240401);
    profile.JigyonendoTo = W(20241231);
    ASSERT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);
    const int32_t nineMonths = data->GetDB()->GetDataKey();
    const auto carried = Everything();
    const auto carriedLog = Log();
    auto again = Open();
    const Closed sameYear = NextYear(*again);
    boxes.shown.clear();
    EXPECT_EQ(again->CopyData(sameYear.first, sameYear.last), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "繰越先の事業年度(2024/04/01～2025/03/31)" + refused +
                                       "(事業者コード 000101、事業年度 2024/04/01～2024/12/31)");
    EXPECT_EQ(qvtest::SnapshotDiff(carried, Everything()), "");
    EXPECT_EQ(Log(), carriedLog);
    EXPECT_EQ(YearsOf("000101"), (std::vector<std::string>{"1 2023/04/01-2024/03/31", "2 2022/04/01-2023/03/31",
                                                           std::to_string(nineMonths) + " 2024/04/01-2024/12/31"}));
    // Years of other businesses are no hindrance, and the day after the last
    // year ends is free.
    auto other = Open(5);
    const Closed year2023 = NextYear(*other, 20240101, 20241231);
    EXPECT_EQ(Must([&] { return other->CopyData(year2023.first, year2023.last); }), 1);
}

// Two programs carry at once: the other one carries after this one's first
// look and before it takes the data (a hook of the data manager's open
// check runs the other program's carry, in a process of its own). The look
// under the write lock sees that year: this carry is refused with nothing
// written, and the business has one next year. For the same year and for a
// year that overlaps it.
class UpkeepRaceTest : public UpkeepTest, public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(UpkeepRaceTest, TwoProgramsCarryingAtOnceMakeOneNextYear) {
    const auto [from, to] = GetParam();
    auto data = Open();
    const Closed year = NextYear(*data, from, to);
    bool ran = false;
    int other = -1;
    std::vector<std::string> afterOther, catalogAfterOther, logAfterOther;
    ZarnDTMSetRefusalHook([&](const std::string& operation) {
        if (operation == "CheckDataOpen" && !ran) {
            ran = true;
            other = CarryInAnotherProgram(1, 20240401, 20250331);
            afterOther = Everything();
            catalogAfterOther = Catalog();
            logAfterOther = Log();
        }
        return std::string();
    });
    const int32_t carried = data->CopyData(year.first, year.last);
    ZarnDTMSetRefusalHook(nullptr);
    ASSERT_TRUE(ran);
    ASSERT_EQ(other, 0);
    EXPECT_EQ(carried, 0);
    EXPECT_EQ(YearsOf("000101"), (std::vector<std::string>{"1 2023/04/01-2024/03/31", "2 2022/04/01-2023/03/31",
                                                           "6 2024/04/01-2025/03/31"}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    const std::string named = "(事業者コード 000101、事業年度 2024/04/01～2025/03/31)";
    EXPECT_EQ(boxes.shown[0].text,
              (to == 20250331 ? "繰越先の事業年度のデータが既に存在するため、翌期繰越処理を実行できません。\n"
                              : "繰越先の事業年度(2024/04/01～2024/12/31)と期間の重なる事業年度のデータが既に存在"
                                "するため、翌期繰越処理を実行できません。\n") +
                  named);
    EXPECT_EQ(qvtest::SnapshotDiff(afterOther, Everything()), "");
    EXPECT_EQ(Catalog(), catalogAfterOther);
    // Begun, and failed: never told as completed.
    auto tail = logAfterOther;
    tail.push_back("1 翌期繰越 データの翌期繰越処理を開始");
    tail.push_back("1 翌期繰越 データの翌期繰越処理に失敗");
    EXPECT_EQ(Log(), tail);
    EXPECT_EQ(data->GetDB()->GetDataKey(), 1);
    EXPECT_EQ(data->GetKanyosaki()->GetKanyosakiData()->JigyonendoTo.YMD, 20240331);  // the closed year's
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(SameYearAndOverlappingYear, UpkeepRaceTest,
                         ::testing::Values(std::pair{20240401, 20250331}, std::pair{20240401, 20241231}));

// A refused carry leaves the profile on the closed year (the caller had put
// the next year in), so that a save afterwards writes the closed year with
// its own period: for each refusal, the next year exists (carried by
// another data set of the year), a year overlaps it (a shorter year carried
// so), the data is in use, the user may not create data, the access log
// cannot be written, and the data manager refuses the header.
enum class CarryRefusal { NextYearExists, OverlappingYear, InUse, NoRight, LogRefused, HeaderRefused };

class RefusedCarryTest : public UpkeepTest, public ::testing::WithParamInterface<CarryRefusal> {};

std::string RefusalName(const ::testing::TestParamInfo<CarryRefusal>& info) {
    const char* const names[] = {"NextYearExists", "OverlappingYear", "InUse", "NoRight", "LogRefused",
                                 "HeaderRefused"};
    return names[static_cast<int>(info.param)];
}

TEST_P(RefusedCarryTest, ASaveAfterwardsKeepsTheClosedYearsPeriod) {
    const CarryRefusal refusal = GetParam();
    if (refusal == CarryRefusal::NextYearExists || refusal == CarryRefusal::OverlappingYear) {
        auto first = Open();
        const Closed year =
            refusal == CarryRefusal::NextYearExists ? NextYear(*first) : NextYear(*first, 20240401, 20241231);
        ASSERT_EQ(Must([&] { return first->CopyData(year.first, year.last); }), 1);
    }
    const auto years = YearsOf("000101");
    auto data = Open();
    Asset(*data, "0010").SisanMeishou = "応接セット（改）";
    const Closed year = NextYear(*data);
    auto holder = Other();
    if (refusal == CarryRefusal::InUse) {
        ASSERT_EQ(holder->CheckOpenData(1), 1);
    }
    if (refusal == CarryRefusal::NoRight) ZarnDTMSetCurrentUser("clerk");  // data 1 only
    if (refusal == CarryRefusal::LogRefused)
        ZarnDTMSetRefusalHook([](const std::string& op) { return op == "WriteLog" ? std::string("ESD420") : ""; });
    if (refusal == CarryRefusal::HeaderRefused)
        ZarnDTMSetRefusalHook([](const std::string& op) { return op == "SaveData" ? std::string("ESD340") : ""; });
    const int32_t carried = data->CopyData(year.first, year.last);
    ZarnDTMSetRefusalHook(nullptr);
    holder->ReleaseDTMData();
    const KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
    EXPECT_EQ(carried, 0);
    EXPECT_FALSE(boxes.shown.empty());
    EXPECT_EQ(profile.JigyonendoFrom.YMD, 20230401);
    EXPECT_EQ(profile.JigyonendoTo.YMD, 20240331);
    EXPECT_EQ(HeaderPeriod(*data), "20230401-20240331");
    EXPECT_EQ(data->GetDB()->GetDataKey(), 1);

    boxes.shown.clear();
    const int32_t written = Must([&] { return data->WriteData(); });
    ZarnDTMSetCurrentUser("");
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(YearsOf("000101"), years);
    auto again = Open();
    EXPECT_EQ(again->GetKanyosaki()->GetKanyosakiData()->JigyonendoTo.YMD, 20240331);
    EXPECT_EQ(Asset(*again, "0010").SisanMeishou, "応接セット（改）");
}

INSTANTIATE_TEST_SUITE_P(EachRefusal, RefusedCarryTest,
                         ::testing::Values(CarryRefusal::NextYearExists, CarryRefusal::OverlappingYear,
                                           CarryRefusal::InUse, CarryRefusal::NoRight, CarryRefusal::LogRefused,
                                           CarryRefusal::HeaderRefused),
                         RefusalName);

// A carry that fails at its first step, the catalog away or its file
// unwritable (a file-size limit), leaves the period the session read; a
// save once the catalog is back writes the user's edit onto the closed
// year with that period.
TEST_F(UpkeepTest, ACarryThatFailsAtOnceKeepsThePeriodTheSessionRead) {
    const std::filesystem::path catalog = dataserver::ServerPath(server) / "catalog.sqlite";
    const std::filesystem::path away = root.path() / "away";
    std::filesystem::create_directories(away);
    const std::vector<std::string> catalogFiles{"catalog.sqlite", "catalog.sqlite-wal", "catalog.sqlite-shm"};
    const struct {
        const char* what;
        std::function<std::function<void()>()> fail;  // returns what ends the failure
    } cases[] = {
        {"the catalog away",
         [&] {
             for (const std::string& name : catalogFiles)
                 if (std::filesystem::exists(catalog.parent_path() / name))
                     std::filesystem::rename(catalog.parent_path() / name, away / name);
             return std::function<void()>([&] {
                 for (const std::string& name : catalogFiles)
                     if (std::filesystem::exists(away / name))
                         std::filesystem::rename(away / name, catalog.parent_path() / name);
             });
         }},
        {"a file-size limit",
         [] {
             auto limit = std::make_shared<qvtest::FileSizeLimit>(8192);
             return std::function<void()>([limit]() mutable { limit.reset(); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto years = YearsOf("000101");
        auto data = Open();
        Asset(*data, "0010").SisanMeishou = "応接セット（改）";
        const Closed year = NextYear(*data);
        int32_t carried = -1;
        std::function<void()> end = c.fail();
        try {
            carried = data->CopyData(year.first, year.last);
        } catch (const CQVException&) {}
        end();
        EXPECT_NE(carried, 1);
        const KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
        EXPECT_EQ(profile.JigyonendoFrom.YMD, 20230401);
        EXPECT_EQ(profile.JigyonendoTo.YMD, 20240331);
        EXPECT_EQ(HeaderPeriod(*data), "20230401-20240331");
        EXPECT_EQ(data->GetDB()->GetDataKey(), 1);

        boxes.shown.clear();
        EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(YearsOf("000101"), years);
        EXPECT_EQ(Asset(*Open(), "0010").SisanMeishou, "応接セット（改）");
    }
}

// A save that commits nothing (the data manager refuses the header, the
// disk is full at the commit) keeps the user's edit in the profile and the
// header as read: a carry refused afterwards puts the read period back.
TEST_F(UpkeepTest, ASaveThatCommitsNothingKeepsTheHeaderAsRead) {
    const struct {
        const char* what;
        std::function<void()> fail;
    } cases[] = {
        {"the header refused",
         [] { ZarnDTMSetRefusalHook([](const std::string& op) { return op == "SaveData" ? "ESD340" : ""; }); }},
        {"disk full at the commit",
         [] {
             zarndb::testing::SetStatementHook([](const std::string& sql) {
                 if (sql.rfind("COMMIT", 0) == 0)
                     throw zarndb::DbError(zarndb::DbError::Full, "database or disk is full");
             });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = Open();
        KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
        profile.JigyonendoTo = W(20240630);
        const auto before = Everything();
        c.fail();
        int32_t written = -1;
        try {
            written = data->WriteData();
        } catch (const CQVException&) {}
        ZarnDTMSetRefusalHook(nullptr);
        zarndb::testing::SetStatementHook(nullptr);
        EXPECT_NE(written, 1);
        EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
        EXPECT_EQ(profile.JigyonendoTo.YMD, 20240630);
        EXPECT_EQ(HeaderPeriod(*data), "20230401-20240331");

        auto holder = Other();
        ASSERT_EQ(holder->CheckOpenData(1), 1);
        const Closed year = NextYear(*data);
        EXPECT_EQ(data->CopyData(year.first, year.last), 0);
        holder->ReleaseDTMData();
        EXPECT_EQ(profile.JigyonendoTo.YMD, 20240331);
        boxes.shown.clear();
    }
}

// A stored period that the data's read reads as dates (a day or month
// without its zero, other marks between the numbers) saves and carries as a
// zero-padded one does, and another year stored so is found by the guard.
TEST_F(UpkeepTest, AStoredPeriodSavesAndCarriesAsTheDataReadReadsIt) {
    const struct {
        const char *from, *to;
    } stored[] = {{"2018/10/01", "2019/09/30"}, {"2018/10/1", "2019/9/30"}, {"2018.10.01", "2019.09.30"}};
    auto store = [&](int32_t key, const std::string& from, const std::string& to) {
        dataserver::Admin(server, false)
            .OpenDatabase("QV72DB")
            ->Exec("UPDATE QvDataManage SET JigyonendoFrom = ?, JigyonendoTo = ? WHERE Y7DataKey = ?",
                   {from, to, int64_t{key}});
    };
    for (const auto& c : stored) {
        SCOPED_TRACE(c.from);
        store(4, c.from, c.to);
        auto data = Open(4);
        ASSERT_EQ(data->GetKanyosaki()->GetKanyosakiData()->JigyonendoFrom.YMD, 20181001);
        data->GetKanyosaki()->GetKanyosakiData()->DaiChouhyoumei[0] = "台帳";
        EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
        EXPECT_EQ(YearsOf("000103"), (std::vector<std::string>{"4 2018/10/01-2019/09/30"}));
        EXPECT_EQ(Open(4)->GetKanyosaki()->GetKanyosakiData()->DaiChouhyoumei[0], "台帳");
    }
    for (const auto& c : {stored[0], stored[1]}) {
        SCOPED_TRACE(std::string("carried from ") + c.from);
        server = qvtest::CopyFixtureServerOf(kDemo);  // the demo afresh: no year after data 4
        store(4, c.from, c.to);
        auto data = Open(4);
        const Closed year = NextYear(*data, 20191001, 20200930);
        boxes.shown.clear();
        ASSERT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);
        EXPECT_TRUE(boxes.shown.empty());
        const int32_t next = data->GetDB()->GetDataKey();
        EXPECT_EQ(YearsOf("000103"), (std::vector<std::string>{std::string("4 ") + c.from + "-" + c.to,
                                                               std::to_string(next) + " 2019/10/01-2020/09/30"}));
        EXPECT_EQ(Open(next)->GetKanyosaki()->GetKanyosakiData()->JigyonendoFrom.YMD, 20191001);
    }

    // Data 2 of 000101 stored so: a save of data 1 onto its last day is
    // refused naming it.
    store(2, "2022/4/1", "2023/3/31");
    auto data = Open(1);
    data->GetKanyosaki()->GetKanyosakiData()->JigyonendoFrom = W(20230331);
    boxes.shown.clear();
    EXPECT_EQ(data->WriteData(), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "保存する事業年度(2023/03/31～2024/03/31)と期間の重なる事業年度のデータが既に存在するため、"
              "保存処理を実行できません。\n(事業者コード 000101、事業年度 2022/04/01～2023/03/31)");
}

// A stored period that the data's read gives as no date (NULL, a number, a
// text that is no date) reads as -1 and saves as the read gave it, as an
// invalid date; another year stored so is passed over by a carry's look.
TEST_F(UpkeepTest, AStoredPeriodThatReadsAsNoDateSavesAsRead) {
    const zarndb::Value stored[] = {zarndb::Value{}, int64_t{20181001}, std::string("abc")};
    for (const zarndb::Value& value : stored) {
        SCOPED_TRACE(Text(value));
        server = qvtest::CopyFixtureServerOf(kDemo);
        auto db = dataserver::Admin(server, false).OpenDatabase("QV72DB");
        db->Exec("UPDATE QvDataManage SET JigyonendoFrom = ?, JigyonendoTo = ? WHERE Y7DataKey IN (2, 4)",
                 {value, value});
        auto data = Open(4);
        ASSERT_EQ(HeaderPeriod(*data), "-1--1");
        EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
        EXPECT_EQ(YearsOf("000103"), (std::vector<std::string>{"4 INVALID-INVALID"}));
        auto closed = Open(1);
        const Closed year = NextYear(*closed);
        EXPECT_EQ(Must([&] { return closed->CopyData(year.first, year.last); }), 1);
    }
}

// After a carry the data set is the new year: saved, it writes the new
// year's data. A second carry is refused and leaves the profile on that
// year too (the caller had put the year after it in), so a save then writes
// the new year as it is.
TEST_F(UpkeepTest, ASaveAfterACarryWritesTheNewYear) {
    auto data = Open();
    const Closed year = NextYear(*data);
    ASSERT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);
    const int32_t next = data->GetDB()->GetDataKey();
    KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
    EXPECT_EQ(profile.JigyonendoFrom.YMD, 20240401);
    Asset(*data, "0010").SisanMeishou = "応接セット（改）";
    ASSERT_EQ(Must([&] { return data->WriteData(); }), 1);
    const std::vector<std::string> years{"1 2023/04/01-2024/03/31", "2 2022/04/01-2023/03/31",
                                         std::to_string(next) + " 2024/04/01-2025/03/31"};
    EXPECT_EQ(YearsOf("000101"), years);
    EXPECT_EQ(Asset(*Open(next), "0010").SisanMeishou, "応接セット（改）");
    EXPECT_EQ(Asset(*Open(1), "0010").SisanMeishou, "応接セット");

    const WAREKIDATA carriedFirst = profile.JigyonendoFrom, carriedLast = profile.JigyonendoTo;
    profile.JigyonendoFrom = W(20250401);
    profile.JigyonendoTo = W(20260331);
    EXPECT_EQ(data->CopyData(carriedFirst, carriedLast), 0);
    EXPECT_EQ(profile.JigyonendoFrom.YMD, 20240401);
    EXPECT_EQ(profile.JigyonendoTo.YMD, 20250331);
    EXPECT_EQ(HeaderPeriod(*data), "20240401-20250331");
    EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
    EXPECT_EQ(YearsOf("000101"), years);

    // The same carry asked again, the closed year's days as its arguments
    // and the profile left as it was: refused, it leaves the new year's
    // period, which a save then keeps.
    boxes.shown.clear();
    EXPECT_EQ(data->CopyData(year.first, year.last), 0);
    EXPECT_FALSE(boxes.shown.empty());
    EXPECT_EQ(data->GetDB()->GetDataKey(), next);
    EXPECT_EQ(profile.JigyonendoFrom.YMD, 20240401);
    EXPECT_EQ(profile.JigyonendoTo.YMD, 20250331);
    const auto reread = Open(next);
    const KANYOSAKIDATA& read = *reread->GetKanyosaki()->GetKanyosakiData();
    EXPECT_TRUE(profile.JigyonendoFrom == read.JigyonendoFrom && profile.JigyonendoTo == read.JigyonendoTo);
    boxes.shown.clear();
    EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(YearsOf("000101"), years);
}

// A save whose period shares a day with another year of the business is
// refused, naming that year (the earliest), with nothing written: it was
// begun and failed. Its own stored year and other businesses' years are no
// hindrance.
TEST_F(UpkeepTest, ASaveOfAPeriodThatOverlapsAnotherYearIsRefused) {
    auto data = Open();
    Asset(*data, "0010").SisanMeishou = "変更";
    KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
    const auto before = Everything();
    const std::string refused = "と期間の重なる事業年度のデータが既に存在するため、保存処理を実行できません。\n";
    const struct {
        int32_t from, to;
        const char* text;
    } cases[] = {
        {20230331, 20240331,
         "保存する事業年度(2023/03/31～2024/03/31)"},  // the last day of the year before (data 2)
        {20210401, 20250331, "保存する事業年度(2021/04/01～2025/03/31)"},  // around it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        profile.JigyonendoFrom = W(c.from);
        profile.JigyonendoTo = W(c.to);
        boxes.shown.clear();
        EXPECT_EQ(data->WriteData(), 0);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  c.text + refused + "(事業者コード 000101、事業年度 2022/04/01～2023/03/31)");
        EXPECT_EQ(boxes.shown[0].style, platform::MB_OK | platform::MB_ICONWARNING);
        EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
        const auto log = Log();
        EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
                  (std::vector<std::string>{"1 保存 データの保存処理を開始", "1 保存 データの保存処理に失敗"}));
        EXPECT_EQ(Other()->LockCheck(1, 0), 1);
    }

    // Three more months of its own year: they overlap only its own stored
    // year and the years of other businesses (data 3 and 5).
    profile.JigyonendoFrom = W(20230401);
    profile.JigyonendoTo = W(20240630);
    boxes.shown.clear();
    EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(YearsOf("000101"), (std::vector<std::string>{"1 2023/04/01-2024/06/30", "2 2022/04/01-2023/03/31"}));
}

// Years stored so that they overlap already (two data of one year, the
// duplicate the list's check exists to find, or a year that shares half of
// another): an edit of either that keeps its period as stored is written,
// each data keeping its year. Changing the period is still refused while it
// shares a day with another year, naming that year.
TEST_F(UpkeepTest, AStoredPeriodIsSavedWhateverTheOtherYearsHold) {
    const struct {
        int32_t from, to;
        const char* what;
        const char* named;
    } stored[] = {{20230401, 20240331, "the same year as data 1", "2023/04/01～2024/03/31"},
                  {20221001, 20230930, "half of data 1's year", "2022/10/01～2023/09/30"}};
    for (const auto& c : stored) {
        SCOPED_TRACE(c.what);
        auto db = dataserver::Admin(server, false).OpenDatabase("QV72DB");
        auto date = [](int32_t ymd) { return zarndb::DateValue{ymd / 10000, ymd / 100 % 100, ymd % 100}; };
        db->Exec("UPDATE QvDataManage SET JigyonendoFrom = ?, JigyonendoTo = ? WHERE Y7DataKey = 2",
                 {date(c.from), date(c.to)});
        const auto years = YearsOf("000101");
        for (const int32_t key : {1, 2}) {
            SCOPED_TRACE(key);
            auto data = Open(key);
            const std::string name = "台帳" + std::to_string(c.from);
            data->GetKanyosaki()->GetKanyosakiData()->DaiChouhyoumei[0] = name;
            boxes.shown.clear();
            EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(YearsOf("000101"), years);
            EXPECT_EQ(Open(key)->GetKanyosaki()->GetKanyosakiData()->DaiChouhyoumei[0], name);
        }
        auto data = Open(1);
        data->GetKanyosaki()->GetKanyosakiData()->JigyonendoTo = W(20240430);
        const auto before = Everything();
        boxes.shown.clear();
        EXPECT_EQ(data->WriteData(), 0);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text,
                  std::string("保存する事業年度(2023/04/01～2024/04/30)と期間の重なる事業年度のデータが既に存在"
                              "するため、保存処理を実行できません。\n(事業者コード 000101、事業年度 ") +
                      c.named + ")");
        EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
    }
}

// Another program carries the data while this one begins to save a longer
// year (a hook of the data manager's open check runs the other program's
// carry, in a process of its own): the look under the write lock sees the
// new year, and the save is refused with nothing written.
TEST_F(UpkeepTest, ASaveSeesACarryMadeSinceItBegan) {
    auto data = Open();
    KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
    profile.JigyonendoTo = W(20240630);
    bool ran = false;
    int other = -1;
    std::vector<std::string> afterOther;
    ZarnDTMSetRefusalHook([&](const std::string& operation) {
        if (operation == "CheckDataOpen" && !ran) {
            ran = true;
            other = CarryInAnotherProgram(1, 20240401, 20250331);
            afterOther = Everything();
        }
        return std::string();
    });
    const int32_t written = data->WriteData();
    ZarnDTMSetRefusalHook(nullptr);
    ASSERT_TRUE(ran);
    ASSERT_EQ(other, 0);
    EXPECT_EQ(written, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
              "保存する事業年度(2023/04/01～2024/06/30)と期間の重なる事業年度のデータが既に存在するため、"
              "保存処理を実行できません。\n(事業者コード 000101、事業年度 2024/04/01～2025/03/31)");
    EXPECT_EQ(qvtest::SnapshotDiff(afterOther, Everything()), "");
    EXPECT_EQ(YearsOf("000101"), (std::vector<std::string>{"1 2023/04/01-2024/03/31", "2 2022/04/01-2023/03/31",
                                                           "6 2024/04/01-2025/03/31"}));
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);
}

// The carried year keeps the closed year's data password (the stored hash
// as it is): it asks for that password and opens with no other.
TEST_F(UpkeepTest, TheCarriedYearAsksForTheClosedYearsPassword) {
    std::string answer = "demo-pass";
    int prompts = 0;
    ZarnDTMSetPasswordPrompt([&](const std::string&, const std::string&, std::string& password) {
        ++prompts;
        password = answer;
        return true;
    });
    auto data = Open(3);
    const Closed year = NextYear(*data);
    prompts = 0;
    const int32_t carried = data->CopyData(year.first, year.last);
    const int32_t next = data->GetDB()->GetDataKey();
    const int carryPrompts = prompts;
    answer = "wrong";
    const int wrong = Other(next)->_PassWordCheck(next);
    auto wrongOpen = Other(next);
    const int wrongOpened = wrongOpen->CheckOpenData(next);
    answer = "demo-pass";
    prompts = 0;
    auto rightOpen = Other(next);
    const int rightOpened = rightOpen->CheckOpenData(next);
    const int rightPrompts = prompts;
    rightOpen->ReleaseDTMData();
    ZarnDTMSetPasswordPrompt(nullptr);

    ASSERT_EQ(carried, 1);
    ASSERT_NE(next, 3);
    EXPECT_EQ(carryPrompts, 1);  // the closed year's, taken for the carry
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(wrongOpened, 0);
    EXPECT_EQ(wrongOpen->HasDTMData(), 0);
    EXPECT_EQ(rightOpened, 1);
    EXPECT_EQ(rightPrompts, 1);
    const auto closedRows = CatalogOf(3);
    ASSERT_EQ(closedRows.size(), 1u);
    EXPECT_EQ(closedRows[0].rfind("password|QV72DB|pbkdf2-sha256$", 0), 0u) << closedRows[0];
    EXPECT_EQ(CatalogOf(next), closedRows);  // the same stored hash
}

// The carried year admits the users of the closed year: one who holds the
// right to data 1 only opens the new year too, one without it does not.
TEST_F(UpkeepTest, TheCarriedYearAdmitsTheClosedYearsUsers) {
    auto data = Open();
    const Closed year = NextYear(*data);
    ASSERT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);
    const int32_t next = data->GetDB()->GetDataKey();
    EXPECT_EQ(CatalogOf(next), CatalogOf(1));
    EXPECT_EQ(CatalogOf(next), (std::vector<std::string>{"right|QV72DB|clerk|"}));

    ZarnDTMSetCurrentUser("clerk");
    int right = -1;
    const int asked = Other(next)->GetAuthSecurityData(next, right);
    auto clerk = Other(next);
    const int clerkOpened = clerk->CheckOpenData(next);
    clerk->ReleaseDTMData();
    ZarnDTMSetCurrentUser("guest");
    auto guest = Other(next);
    const int guestOpened = guest->CheckOpenData(next);
    ZarnDTMSetCurrentUser("");

    EXPECT_EQ(asked, 1);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(clerkOpened, 1);
    EXPECT_EQ(guestOpened, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(
        boxes.shown[0].text,
        "選択されているデータへアクセスできません。\n(ベルモHoxaのログイン状況、アクセス権限を確認してください。)");
}

// A user who may open the closed year but not create data is told which
// right the carry needs, before anything is logged or written.
TEST_F(UpkeepTest, ACarryWithoutTheRightToCreateDataNamesThatRight) {
    ZarnDTMSetCurrentUser("clerk");
    auto data = Open();
    const Closed year = NextYear(*data);
    const auto before = Everything();
    const auto catalog = Catalog();
    const auto log = Log();
    const int32_t carried = data->CopyData(year.first, year.last);
    NextYear(*data);  // a refusal puts the closed year back
    CZarnOEMInfo::Initialize(2);
    const int32_t carriedInMode2 = data->CopyData(year.first, year.last);
    CZarnOEMInfo::Reset();
    ZarnDTMSetCurrentUser("");
    EXPECT_EQ(carried, 0);
    EXPECT_EQ(carriedInMode2, 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text,
              "データを新規作成する権限(すべてのデータへのアクセス権限)がないため、翌期繰越処理を実行できません。\n"
              "(ベルモHoxaのログイン状況、アクセス権限を確認してください。)");
    EXPECT_EQ(boxes.shown[1].text,
              "データを新規作成する権限(すべてのデータへの利用権限)がないため、翌期繰越処理を実行できません。\n"
              "(利用権限を確認してください。)");
    EXPECT_EQ(boxes.shown[0].style, platform::MB_OK | platform::MB_ICONWARNING);
    EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
    EXPECT_EQ(Catalog(), catalog);
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(data->GetDB()->GetDataKey(), 1);
    NextYear(*data);
    EXPECT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);  // by a user who may
}

// The new year's password and rights go to the catalog with the commit: a
// failure of the catalog's commit or of the database's after it, and a
// program killed at either, leave the database as it was, and the catalog
// too (rows of a key that no data has, left by a program killed between the
// two commits, are cleared by the next carry of that key).
TEST_F(UpkeepTest, TheCarriedPasswordAndRightsCommitWithTheYear) {
    auto data = Open();
    const Closed year = NextYear(*data);
    const auto before = Everything();
    const auto catalog = Catalog();
    // After the copy into the catalog: its commit is the first COMMIT, the
    // database's the second.
    int copied = 0;
    int commits = 0;
    auto failAt = [&](int commit, std::function<void()> fail) {
        copied = commits = 0;
        zarndb::testing::SetStatementHook([=, &copied, &commits](const std::string& sql) {
            if (sql.rfind("INSERT INTO Rights", 0) == 0) copied = 1;
            if (copied && sql.rfind("COMMIT", 0) == 0 && ++commits == commit) fail();
        });
    };
    for (int commit : {1, 2}) {
        SCOPED_TRACE(commit);
        failAt(commit, [] { throw zarndb::DbError(zarndb::DbError::Full, "database or disk is full"); });
        auto carried = Open();
        const Closed same = NextYear(*carried);
        std::string message;
        try {
            (void)carried->CopyData(same.first, same.last);
        } catch (const CQVException& e) {
            message = e.GetMessage();
        }
        zarndb::testing::SetStatementHook(nullptr);
        EXPECT_GE(commits, commit);
        // The catalog's commit, a step of the database's, names the catalog.
        const std::string catalogFile = (dataserver::ServerPath(server) / "catalog.sqlite").string() + ": ";
        EXPECT_EQ(message, "Commit ERROR (" + (commit == 1 ? catalogFile : "") + "database or disk is full)");
        EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
        EXPECT_EQ(Catalog(), catalog);
        EXPECT_EQ(Log().back(), "1 翌期繰越 データの翌期繰越処理に失敗");
    }
    for (int commit : {1, 2}) {
        SCOPED_TRACE(commit);
        const int killed =
            CarryInAnotherProgram(1, 20240401, 20250331, [&] { failAt(commit, [] { ::raise(SIGKILL); }); });
        EXPECT_EQ(killed, -1);
        EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
        if (commit == 1) {
            EXPECT_EQ(Catalog(), catalog);
        } else {
            EXPECT_EQ(CatalogOf(6), CatalogOf(1));  // of a key that no data has
        }
    }
    ASSERT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);
    EXPECT_EQ(data->GetDB()->GetDataKey(), 6);
    EXPECT_EQ(CatalogOf(6), CatalogOf(1));
}

// The data manager's refusals, data in use and an access log that cannot be
// written: 0 with nothing written or logged, and the data set may carry later.
TEST_F(UpkeepTest, CarryRefusedByTheDataManagerWritesNothing) {
    auto data = Open();
    const Closed year = NextYear(*data);
    const auto before = Everything();
    const auto log = Log();

    auto holder = Other();
    ASSERT_EQ(holder->CheckOpenData(1), 1);
    EXPECT_EQ(data->CopyData(year.first, year.last), 0);
    holder->ReleaseDTMData();
    NextYear(*data);  // a refusal puts the closed year back
    ZarnDTMSetRefusalHook([](const std::string& op) { return op == "WriteLog" ? std::string("ESD420") : ""; });
    const int32_t unlogged = data->CopyData(year.first, year.last);
    ZarnDTMSetRefusalHook(nullptr);
    EXPECT_EQ(unlogged, 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "選択したデータは現在使用中です。");
    EXPECT_EQ(boxes.shown[1].text.rfind("アクセスログの書き込みに失敗したため", 0), 0u);
    EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
    EXPECT_EQ(Log(), log);
    EXPECT_EQ(data->GetDB()->GetDataKey(), 1);
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);

    NextYear(*data);
    EXPECT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);
}

// A carry that fails writes nothing, names its cause (the engine's reason,
// the asset of a refused value), is logged as failed, and leaves the session
// on the closed year; the half-carried memory is neither written nor carried.
TEST_F(UpkeepTest, AFailedCarryWritesNothingAndIsLoggedAsFailed) {
    struct Case {
        const char* what;
        std::function<void(CQVData&)> spoil;  // a refused value
        std::string failingStatement;         // or a statement the disk refuses
        zarndb::DbError::Kind kind;
        const char* reason;   // the engine's
        std::string message;  // what the error says
    } cases[] = {
        {"a date that does not exist",
         [](CQVData& d) {
             d.GetShougakuSisan()->GetShougakuSisanPtrFromIndex(0)->TokureiTekiyouSyuryouNen = {20260231, 5, 8, 2, 31};
         },
         "", zarndb::DbError::Sql, "", "[SetValue(ColumnName = TokureiTekiyouSyuryouNen)] ERROR INVALID DATE"},
        // The first commit is the catalog's, a step of the database's.
        {"disk full at the commit", nullptr, "COMMIT", zarndb::DbError::Full, "database or disk is full",
         "Commit ERROR (" + (dataserver::ServerPath(server) / "catalog.sqlite").string() +
             ": database or disk is full)"},
        {"a read-only file", nullptr, "DELETE FROM QvHonsiten", zarndb::DbError::ReadOnly,
         "attempt to write a readonly database", "DELETE ERROR [QvHonsiten] (attempt to write a readonly database)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = Open();
        const Closed year = NextYear(*data);
        const std::string smallAsset = data->GetShougakuSisan()->GetShougakuSisanPtrFromIndex(0)->SisanCode.str();
        if (c.spoil) c.spoil(*data);
        const auto before = Everything();
        const auto catalog = Catalog();
        if (!c.failingStatement.empty())
            zarndb::testing::SetStatementHook([&](const std::string& sql) {
                if (sql.rfind(c.failingStatement, 0) == 0) throw zarndb::DbError(c.kind, c.reason);
            });
        std::string message, trail;
        try {
            (void)data->CopyData(year.first, year.last);
        } catch (const CQVException& e) {
            message = e.GetMessage();
            for (int i = 0; i < e.GetTrailCount(); ++i) trail += " " + e.GetTrailItem(i).strMethod;
        }
        zarndb::testing::SetStatementHook(nullptr);
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
        if (c.spoil) {
            EXPECT_NE(trail.find("Write() [" + smallAsset + "]"), std::string::npos) << trail;
        }
        EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
        EXPECT_EQ(Catalog(), catalog);
        EXPECT_EQ(Log().back(), "1 翌期繰越 データの翌期繰越処理に失敗");
        EXPECT_EQ(data->GetDB()->GetDataKey(), 1);
        const KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
        EXPECT_EQ(std::to_string(profile.JigyonendoFrom.YMD) + "-" + std::to_string(profile.JigyonendoTo.YMD),
                  "20230401-20240331");
        EXPECT_EQ(HeaderPeriod(*data), "20230401-20240331");
        EXPECT_EQ(Other()->LockCheck(1, 0), 1);
        boxes.shown.clear();
        EXPECT_EQ(data->WriteData(), 0);
        EXPECT_EQ(data->CopyData(year.first, year.last), 0);
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[0].text.rfind("翌期繰越処理が途中で失敗したため", 0), 0u);
        EXPECT_EQ(qvtest::SnapshotDiff(before, Everything()), "");
        boxes.shown.clear();
    }
}

// What a data set holds in memory, one line per row of every table (code,
// internal code, name and, for the fixed assets, the figures the read
// computes) and one per field of the profile.
std::vector<std::string> Contents(CQVData& data) {
    std::vector<std::string> lines;
    for (CQVCodeData* table :
         {static_cast<CQVCodeData*>(data.GetHonsiten()), static_cast<CQVCodeData*>(data.GetBumon()),
          static_cast<CQVCodeData*>(data.GetGensonGroup()), static_cast<CQVCodeData*>(data.GetTiiki()),
          static_cast<CQVCodeData*>(data.GetSisanSyurui()), static_cast<CQVCodeData*>(data.GetIkkatuMeisai()),
          static_cast<CQVCodeData*>(data.GetSisan()), static_cast<CQVCodeData*>(data.GetShougakuSisan()),
          static_cast<CQVCodeData*>(data.GetLeaseSisan())}) {
        lines.push_back(table->GetTableName() + " length " + std::to_string(table->GetCodeLength()));
        for (int32_t i = 0; i < table->GetDataCount(); ++i) {
            const CODEMASTERDATA& row = *table->GetDataPtrFromIndex(i);
            lines.push_back(table->GetTableName() + " " + row.Code + " " + row.NaibuCode + " " + row.Name);
        }
    }
    for (int32_t i = 0; i < data.GetSisan()->GetDataCount(); ++i) {
        const SISANROWDATA& r = *data.GetSisan()->GetSisanPtrFromIndex(i);
        lines.push_back("QvSisan " + r.Code + " " + std::to_string(r.Kisyuchoubokakaku) + " " +
                        std::to_string(r.KimatuChoubokakaku) + " " + std::to_string(r.SyutokugakuInputKubun));
    }
    for (int32_t method : {1, 2})
        lines.push_back("QvIkkatuGoukei " + std::to_string(method) + " " +
                        std::to_string(data.GetIkkatuGoukei()->GetUpperBound(method)));
    // The profile: its own columns, the business master's year and what the
    // lump-sum totals' read counts.
    struct Columns {
        std::vector<std::string>& lines;
        void Add(std::string_view column, const std::string& value) {
            lines.push_back("QvKanyosaki " + std::string(column) + "=" + value);
        }
        void Byte(std::string_view column, int32_t field) { Add(column, std::to_string(field)); }
        void Date(std::string_view column, const WAREKIDATA& field) { Add(column, std::to_string(field.YMD)); }
        void Text(std::string_view column, const std::string& field, int) { Add(column, field); }
    } columns{lines};
    const KANYOSAKIDATA& p = *data.GetKanyosaki()->GetKanyosakiData();
    kanyosaki::VisitKanyosaki(columns, p);
    columns.Date("JigyonendoFrom", p.JigyonendoFrom);
    columns.Date("JigyonendoTo", p.JigyonendoTo);
    columns.Byte("IkkatuGoukeiMaxCounter1", p.IkkatuGoukeiMaxCounter1);
    columns.Byte("IkkatuGoukeiMaxCounter2", p.IkkatuGoukeiMaxCounter2);
    return lines;
}

// The data set read again (once more, or after a carry as the carry's
// refusal asks) holds what a first read of the same data holds, and its write
// stores nothing twice.
TEST_F(UpkeepTest, ReadingAgainGivesWhatAFirstReadGives) {
    auto data = Open();
    ASSERT_EQ(Must([&] { return data->WriteData(); }), 1);  // stored as this program stores it
    const auto stored = Everything();
    const std::vector<std::string> first = Contents(*data);
    EXPECT_EQ(Must([&] { return data->ReadData(1); }), 1);
    EXPECT_EQ(qvtest::SnapshotDiff(first, Contents(*data)), "");
    EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
    EXPECT_EQ(qvtest::SnapshotDiff(stored, Everything()), "");

    const Closed year = NextYear(*data);
    ASSERT_EQ(Must([&] { return data->CopyData(year.first, year.last); }), 1);
    const int32_t next = data->GetDB()->GetDataKey();
    EXPECT_EQ(Must([&] { return data->ReadData(1); }), 1);
    EXPECT_EQ(qvtest::SnapshotDiff(Contents(*Open(next)), Contents(*data)), "");
    // The read again is the next year's data set: it is written as it is,
    // and carried on.
    EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
    EXPECT_EQ(qvtest::SnapshotDiff(Contents(*data), Contents(*Open(next))), "");
    const Closed year2 = NextYear(*data, 20250401, 20260331);
    EXPECT_EQ(Must([&] { return data->CopyData(year2.first, year2.last); }), 1);
    EXPECT_TRUE(boxes.shown.empty());
}

// A read that breaks off leaves part of the data: it is neither written nor
// carried (refused with a message, nothing written or logged) until a read
// completes, which gives the whole data set again.
TEST_F(UpkeepTest, AfterAFailedReadNothingIsWrittenUntilAReadCompletes) {
    auto data = Open();
    const std::vector<std::string> first = Contents(*data);
    const Closed year = NextYear(*data);
    const auto stored = Everything();
    const auto log = Log();
    zarndb::testing::SetStatementHook([](const std::string& sql) {
        if (sql.find("FROM QvLeaseSisan ") != std::string::npos)
            throw zarndb::DbError(zarndb::DbError::Io, "disk I/O error");
    });
    EXPECT_THROW((void)data->ReadData(1), CQVException);
    zarndb::testing::SetStatementHook(nullptr);
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);

    EXPECT_EQ(data->WriteData(), 0);
    EXPECT_EQ(data->CopyData(year.first, year.last), 0);
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& box : boxes.shown)
        EXPECT_EQ(box.text,
                  "データの読込みが途中で失敗したため、このデータは保存も繰越もできません。\n"
                  "データを開き直してください。");
    EXPECT_EQ(qvtest::SnapshotDiff(stored, Everything()), "");
    EXPECT_EQ(Log(), log);

    EXPECT_EQ(Must([&] { return data->ReadData(1); }), 1);
    EXPECT_EQ(qvtest::SnapshotDiff(first, Contents(*data)), "");
    EXPECT_EQ(Must([&] { return data->WriteData(); }), 1);
}

TEST_F(UpkeepTest, OemMode2HandsTheBaseInformationOver) {
    auto data = Open();
    // Opened beforehand: the platform login that mode 2 asks for is not the point here.
    ASSERT_EQ(data->GetDB()->CheckOpenData(1), 1);
    CZarnOEMInfo::Initialize(2);
    const int before = ZarnCOSEGetLastBaseInfo().Count;
    const int32_t written = data->WriteData();
    ZarnDTMSetRefusalHook([](const std::string& op) { return op == "BaseInfo" ? std::string("ESC9999") : ""; });
    const int32_t refused = data->WriteData();
    ZarnDTMSetRefusalHook(nullptr);
    CZarnOEMInfo::Reset();
    data->GetDB()->ReleaseDTMData();
    EXPECT_EQ(written, 1);
    EXPECT_EQ(refused, 0);
    EXPECT_TRUE(boxes.shown.empty());
    const ZARNCOSEBASEINFOHANDOVER last = ZarnCOSEGetLastBaseInfo();
    EXPECT_EQ(last.Count, before + 1);
    EXPECT_EQ(last.Items.size(), 20u);
    EXPECT_EQ(last.Data.DataKey, 1);
    EXPECT_EQ(last.Summary.ProductCode, "Qv72");
    EXPECT_EQ(last.Summary.PeriodFromYear, 2023);
}

TEST_F(UpkeepTest, ChangingTheBusinessKind) {
    auto data = Open();
    KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
    SISANROWDATA& impaired = Asset(*data, "0005");
    ASSERT_EQ(impaired.GensonToukiFlag, 1);
    for (auto [current, kind] : {std::pair{1, 1}, std::pair{1, 3}}) {
        data->ChangeHoujinKojin(current, kind);
        EXPECT_EQ(impaired.GensonToukiFlag, 1);
        EXPECT_EQ(profile.CyukanCalcKubun, 1);
    }
    data->ChangeHoujinKojin(1, 2);
    EXPECT_EQ(impaired.GensonToukiFlag, 0);
    EXPECT_EQ(impaired.GensonGroupData, nullptr);
    EXPECT_EQ(impaired.JigyouSenyouWariaiBunsi, "100");
    EXPECT_EQ(impaired.ShoukyakuJishiritu, 0);
    EXPECT_EQ(profile.CyukanCalcKubun, 2);
    EXPECT_EQ(profile.ShoukyakuHousiki, 1);
    data->ChangeHoujinKojin(2, 1);
    EXPECT_EQ(impaired.JigyouSenyouWariaiBunsi, "");
    EXPECT_EQ(impaired.ShoukyakuJishiritu, 100);
    EXPECT_EQ(profile.CyukanCalcKubun, 1);
}

TEST_F(UpkeepTest, DirectOpenTakesTheDataThroughTheChecks) {
    CQVData data;
    EXPECT_EQ(data.DirectOpen(server, "NODB", 1), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("接続先('" + server + "/NODB')への接続ができませんでした。"), std::string::npos);

    ASSERT_EQ(data.DirectOpen(server, "QV72DB", 1), 1);
    EXPECT_NE(data.GetDB()->GetDTMData(), nullptr);
    EXPECT_EQ(Other()->LockCheck(1, 0), 0);  // held until released
    // Its state was confirmed, and the open logged.
    ASSERT_EQ(states.shown.size(), 1u);
    EXPECT_EQ(states.shown[0].mode, 0);
    EXPECT_EQ(states.shown[0].status.nStatus, 1);
    EXPECT_EQ(states.shown[0].status.strText, "決算確定済み（100%）");
    const auto log = dataserver::Admin(server, false).ReadAccessLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().operation, "データ選択");
    EXPECT_EQ(log.back().detail, "選択したデータの読込み処理を完了");

    CQVData second;
    EXPECT_EQ(second.DirectOpen(server, "QV72DB", 1), 0);  // in use
    EXPECT_EQ(boxes.shown.back().text, "選択されているデータは、他のユーザにより現在使用中です。");
    EXPECT_EQ(second.GetDB()->GetDTMData(), nullptr);
    data.SetShowProgress(0);
    EXPECT_EQ(Must([&] { return data.ReadData(1); }), 1);
    EXPECT_GT(data.GetSisan()->GetDataCount(), 0);
    data.GetDB()->ReleaseDTMData();
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);
}

// The data set's access-log entry and its direct open name the data
// manager's reason after their fixed texts: a catalog the engine will not
// write, in each OEM mode (the data manager's writer, the OEM log), a server
// that is not there, and a lock file that cannot be made.
TEST_F(UpkeepTest, LogAndOpenRefusalsNameTheReason) {
    const std::filesystem::path folder = dataserver::ServerPath(server);
    const std::string logFailed =
        "アクセスログの書き込みに失敗したため、処理を継続できません。\nデータベース接続を確認してください。";
    const std::string readOnly =
        " (" + (folder / "catalog.sqlite").string() + ": attempt to write a readonly database)";
    auto log = [](std::string at) {
        return [at](CQVData& data) {
            data.CreateClass();
            data.GetDB()->SetDataKey(1);
            data.GetDB()->SetDBInfo(at, "QV72DB", "qv72demo");
            EXPECT_EQ(data.WriteAccessLog("翌期繰越", "x", 4, 0), 0);
        };
    };
    auto open = [this](CQVData& data) { EXPECT_EQ(data.DirectOpen(server, "QV72DB", 1), 0); };
    struct Case {
        const char* what;
        int oemMode;
        std::function<void(CQVData&)> call;
        std::string expected;  // the box
    } cases[] = {
        {"log, catalog refusing writes, OEM mode 1", 1, log(server), logFailed + readOnly},
        {"log, catalog refusing writes, OEM mode 2", 2, log(server), logFailed + readOnly},
        {"log, no such server", 1, log("NOSUCH"),
         logFailed + " (LPZARNDTM_SERVER [Connect()] ERROR (no data server NOSUCH))"},
        {"open, lock file cannot be made", 1, open,
         "選択されているデータは存在していません。\n(削除された可能性があります。) (cannot write the lock file " +
             (folder / "locks").string() + "/"},
    };
    std::filesystem::remove_all(folder / "locks");
    std::ofstream(folder / "locks").put('x');  // a file where the lock folder goes
    zarndb::testing::SetStatementHook([](const std::string& sql) {
        if (sql.rfind("INSERT INTO AccessLog", 0) == 0)
            throw zarndb::DbError(zarndb::DbError::ReadOnly, "attempt to write a readonly database");
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.shown.clear();
        CZarnOEMInfo::Initialize(c.oemMode);
        CQVData data;
        c.call(data);
        CZarnOEMInfo::Reset();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text.substr(0, c.expected.size()), c.expected);
    }
    zarndb::testing::SetStatementHook(nullptr);
    std::filesystem::remove(folder / "locks");
    EXPECT_TRUE(dataserver::Admin(server, false).ReadAccessLog().empty());
    EXPECT_TRUE(boxes.shown.back().text.ends_with(": Not a directory)")) << boxes.shown.back().text;
}

// A database older or newer than the data manager's is refused with the
// connection header; a data without a state opens without the question.
TEST_F(UpkeepTest, DirectOpenRefusesADatabaseOfAnotherVersion) {
    const std::string expected = "(エラーメッセージ)\n接続先('" + server +
                                 "/QV72DB')への接続ができませんでした。\n(理由)\nデータベースのバージョンが正しくありません。";
    for (int32_t version : {dataserver::kDatabaseVersion - 1, dataserver::kDatabaseVersion + 1}) {
        dataserver::Admin(server, false).SetDatabaseVersion("QV72DB", version);
        boxes.shown.clear();
        CQVData data;
        EXPECT_EQ(data.DirectOpen(server, "QV72DB", 4), 0) << version;
        ASSERT_EQ(boxes.shown.size(), 1u) << version;
        EXPECT_EQ(boxes.shown[0].text, expected);
        EXPECT_EQ(data.GetDB()->GetDTMData(), nullptr);
    }
    EXPECT_TRUE(dataserver::Admin(server, false).ReadAccessLog().empty());
    dataserver::Admin(server, false).SetDatabaseVersion("QV72DB", dataserver::kDatabaseVersion);
    CQVData data;
    EXPECT_EQ(data.DirectOpen(server, "QV72DB", 4), 1);
    EXPECT_TRUE(states.shown.empty());
}

// Cancelling the data-state confirmation refuses the open and lets the data go.
TEST_F(UpkeepTest, DirectOpenCancelledAtTheDataState) {
    states.answer = platform::IDCANCEL;
    CQVData data;
    EXPECT_EQ(data.DirectOpen(server, "QV72DB", 2), 0);
    ASSERT_EQ(states.shown.size(), 1u);
    EXPECT_EQ(states.shown[0].status.nStatus, 3);
    EXPECT_EQ(data.GetDB()->GetDTMData(), nullptr);
    EXPECT_EQ(Other()->LockCheck(2, 0), 1);
    // With nobody to confirm it the state refuses too.
    platform::ScopedDataStatusConfirmation none{nullptr};
    EXPECT_EQ(data.DirectOpen(server, "QV72DB", 2), 0);
    EXPECT_EQ(Other()->LockCheck(2, 0), 1);
}

// OEM mode 2: a business the platform marks read-only asks first; Cancel
// refuses, OK opens without the data-state dialog and gives the open notice.
TEST_F(UpkeepTest, DirectOpenOfAReadOnlyBusinessInOemMode2) {
    dataserver::Admin admin(server, false);
    admin.SetUserPassword("admin", "s3cret-pass");
    admin.AddDataNotice("QV72DB", "000101");
    CZarnOEMInfo::Initialize(2);
    ZARNLOGINDATA login;
    ASSERT_EQ(ZarnCOSELoginUser("Qv72", server, "QV72DB", "admin", "s3cret-pass", login), 1);
    const std::string question = "選択されたデータは読み取り専用です。（Ｚｑボード設定）\nデータを開きます。よろしいですか？";

    boxes.answer = platform::IDCANCEL;
    CQVData refused;
    const int32_t cancelled = refused.DirectOpen(server, "QV72DB", 1);
    const bool heldAfterCancel = refused.GetDB()->GetDTMData() != nullptr;
    const int noticesAfterCancel = ZarnCOSEGetNoticeCount();

    boxes.answer = platform::IDOK;
    CQVData data;
    const int32_t opened = data.DirectOpen(server, "QV72DB", 1);
    const ZARNDATANOTICE notice = ZarnCOSEGetOpenNotice();
    const int noticesAfterOpen = ZarnCOSEGetNoticeCount();
    data.GetDB()->ReleaseDTMData();
    ZarnCOSECreateDataNotice()->NoticeClose();
    ZarnCOSECreateLogin()->Logout();
    CZarnOEMInfo::Reset();

    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(heldAfterCancel);
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& box : boxes.shown) {
        EXPECT_EQ(box.text, question);
        EXPECT_EQ(box.style, platform::MB_OKCANCEL | platform::MB_ICONINFORMATION);
    }
    EXPECT_TRUE(states.shown.empty());  // data 1 has a state, but read-only wins
    EXPECT_EQ(noticesAfterOpen, noticesAfterCancel + 1);
    EXPECT_EQ(notice.DataKey, 1);
    EXPECT_EQ(notice.Database, "QV72DB");
}

// The employees of a business from the master server: every read replaces
// the list, and a refused read leaves none behind.
TEST_F(UpkeepTest, ReadsTheEmployeesOfABusiness) {
    CQVData data;
    platform::WritePlatformNumber("", platform::kLoginStateValue, 1);
    const int32_t withRetired = data.ReadEmployeeMasterList("000101", 1);
    const auto all = data.GetEmployeeMasterList();
    const int32_t employed = data.ReadEmployeeMasterList("000101", 0);
    const size_t employedCount = data.GetEmployeeMasterList().size();
    platform::WritePlatformNumber("", platform::kLoginStateValue, 0);
    const int32_t withoutLogin = data.ReadEmployeeMasterList("000101", 1);

    EXPECT_EQ(withRetired, 1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].EmployeeCode, "0001");
    EXPECT_EQ(all[0].Name, "鈴木 一郎");
    ASSERT_EQ(all[0].Dependents.size(), 2u);
    EXPECT_EQ(all[0].Dependents[0].Relation, "妻");
    EXPECT_EQ(all[1].RetireDate.GetYear(), 2023);
    EXPECT_EQ(employed, 1);
    EXPECT_EQ(employedCount, 1u);
    EXPECT_EQ(withoutLogin, 0);
    EXPECT_TRUE(data.GetEmployeeMasterList().empty());
}

// The difference list against the shared basic information: one row (its
// title) when nothing differs, more when something does.
TEST_F(UpkeepTest, ComparingWithTheSharedBasicInformation) {
    auto data = Open();
    KIHONJOUHOUDATA same = data->MakeBasicInfo();
    EXPECT_EQ(same.Head.Code, data->GetKanyosaki()->GetKanyosakiData()->KomonsakiCode);
    EXPECT_EQ(data->CompareBasicInfo(&same, 1), 0);
    KIHONJOUHOUDATA other = data->MakeBasicInfo();
    other.Head.Name = "別の名前";
    EXPECT_EQ(data->CompareBasicInfo(&other, 2), 1);
}

std::string ValueOf(const CZarnCOSECommonBaseInfoCompItemArray& items, const std::string& name) {
    for (const auto& item : items)
        if (item.ItemName == name) return item.HasValue ? item.Value : "(none)";
    return "(missing)";
}

std::string LabelOf(const CZarnCOSECommonBaseInfoCompItemArray& items, const std::string& name) {
    for (const auto& item : items)
        if (item.ItemName == name) return item.Label;
    return "(missing)";
}

TEST(BaseInfoItems, ValuesByBusinessKind) {
    KANYOSAKIDATA p;
    p.KomonsakiCode = "000101";
    p.CmENEA_HoujinBangou = "1234567890123";
    p.CmENEA_KojinBangou = "987654321098";
    p.CmENEA_Simei2 = "山田太郎";
    p.CmENEA_SimeiFuri2 = "やまだたろう";
    p.CmENEA_KomonsakiNameFurigana = "かぶしきがいしゃ";
    CZarnCOSECommonBaseInfoCompItemArray items;
    struct {
        int32_t kind;
        const char *hk, *numberLabel, *number, *daihyo;
    } cases[] = {
        {1, "H", "法人番号", "1234567890123", "山田太郎"},
        {2, "K", "個人番号", "987654321098", "(none)"},
        {3, "(none)", "法人番号・個人番号", "(none)", "(none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        p.HojinKojinKubun = c.kind;
        CQVData::MakeBaseInfoItems(items, p);
        ASSERT_EQ(items.size(), 20u);
        EXPECT_EQ(ValueOf(items, "HkKbn"), c.hk);
        EXPECT_EQ(LabelOf(items, "Number"), c.numberLabel);
        EXPECT_EQ(ValueOf(items, "Number"), c.number);
        EXPECT_EQ(ValueOf(items, "DaihyoName"), c.daihyo);
        EXPECT_EQ(ValueOf(items, "KkanaName"), "カブシキガイシャ");
        EXPECT_EQ(items[0].Flag, 1);
    }
}

TEST(BaseInfoItems, PostalCodesTelephonesAndKanaAddressLines) {
    KANYOSAKIDATA p;
    p.HojinKojinKubun = 1;
    CZarnCOSECommonBaseInfoCompItemArray items;
    struct {
        const char *y1, *y2, *postal;
    } postal[] = {{"123", "45", "123-45  "}, {"123", "", "123-    "}, {"", "", "(none)"}};
    for (const auto& c : postal) {
        p.CmENEA_Yuubin1 = c.y1;
        p.CmENEA_Yuubin2 = c.y2;
        CQVData::MakeBaseInfoItems(items, p);
        EXPECT_EQ(ValueOf(items, "PostNo"), c.postal);
    }
    struct {
        const char *t1, *t2, *t3, *tel;
    } tel[] = {
        {"03", "1234", "5678", "03-1234-5678"},
        {"", "1234", "5678", "-1234-5678"},
        {"03", "", "5678", "03   -    -5678"},
        {"0312345", "1234", "5678", "03123-1234-5678"},
        {"", "", "", "(none)"},
    };
    for (const auto& c : tel) {
        p.CmENEA_SyoyuuTel1 = c.t1;
        p.CmENEA_SyoyuuTel2 = c.t2;
        p.CmENEA_SyoyuuTel3 = c.t3;
        CQVData::MakeBaseInfoItems(items, p);
        EXPECT_EQ(ValueOf(items, "TelNo"), c.tel) << c.t1 << "/" << c.t2;
    }
    // 40 + 30 bytes: the first line takes 48 bytes, the second the other 22;
    // a double-byte character across byte 48 opens the second line.
    p.CmENEA_AddressFuri1 = std::string(40, 'a');
    p.CmENEA_AddressFuri2 = std::string(30, 'b');
    CQVData::MakeBaseInfoItems(items, p);
    EXPECT_EQ(ValueOf(items, "AdrsKkanaName1"), std::string(40, 'a') + std::string(8, 'b'));
    EXPECT_EQ(ValueOf(items, "AdrsKkanaName2"), std::string(22, 'b'));
    p.CmENEA_AddressFuri1 = std::string(47, 'a') + "あ";
    p.CmENEA_AddressFuri2 = "";
    CQVData::MakeBaseInfoItems(items, p);
    EXPECT_EQ(ValueOf(items, "AdrsKkanaName1"), std::string(47, 'a'));
    EXPECT_EQ(ValueOf(items, "AdrsKkanaName2"), "ア");
}

TEST(BaseInfoItems, FromARecordTheBusinessKindOfTheDataSet) {
    CQVData data;
    data.CreateClass();
    data.GetKanyosaki()->GetKanyosakiData()->HojinKojinKubun = 2;
    BASEINFORECORD record;
    record.CmEN16_KomonsakiName = "山田商店";
    record.CmENEA_Simei2 = "山田太郎";
    record.CmENEA_SyoyuuTel1 = "03";
    record.CmENEA_SyoyuuTel2 = "1234";
    record.CmENEA_SyoyuuTel3 = "5678";
    CZarnCOSECommonBaseInfoCompItemArray items;
    data.MakeBaseInfoItemsFromRecord(items, record);
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items.front().ItemName, "Name");
    EXPECT_EQ(ValueOf(items, "Name"), "山田商店");
    EXPECT_EQ(ValueOf(items, "DaihyoName"), "(none)");  // an individual
    EXPECT_EQ(LabelOf(items, "TelNo"), "電話番号");
    EXPECT_EQ(LabelOf(items, "Adrs2"), "");
    EXPECT_EQ(ValueOf(items, "TelNo"), "03-1234-5678");
}

}  // namespace
