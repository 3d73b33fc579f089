// The data set's upkeep on the demo business: writing everything back, the
// carry-forward into the next period, and the base-information items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dataset/DemoBuilder.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVShougakuSisan.h"
#include "dataset/QVSisan.h"
#include "foundation/QVDB.h"
#include "platform/db/DataServer.h"
#include "platform/db/KihonJouhou.h"
#include "platform/db/ZarnCOEMSE.h"
#include "platform/db/ZarnCOSEBaseInfo.h"
#include "platform/db/ZarnCOSELogin.h"
#include "platform/db/ZarnDTManage.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/DataStatusConfirm.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/YMDCalcFixture.h"

namespace {

using qvtest::W;

// QV_SOURCE_DIR has to be defined as a string literal by the build, since it is joined to the path
// at compile time.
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
        // Thrown on because there is no result to return; the test ends here with the message and
        // trail already reported.
        throw;
    }
}

// Each test gets a data server of its own built from the demo fixture, so what one test writes is
// not seen by the next. Message boxes and state confirmations go to recorders instead of the
// screen. A test usually changes one data set and then checks a second one opened from the same
// server, because memory alone would not prove what was stored.
class UpkeepTest : public ::testing::Test {
protected:
    // A data set on demo business 1, read as the program reads it.
    std::unique_ptr<CQVData> Open() {
        auto data = std::make_unique<CQVData>();
        data->CreateClass();
        data->SetShowProgress(0);
        // The key and the connection must be in place before ReadData, which uses both.
        data->GetDB()->SetDataKey(1);
        data->GetDB()->SetDBInfo(server, "QV72DB", "qv72demo");
        // EXPECT and not ASSERT, since the function returns a value and the ASSERT macros need a
        // void one.
        EXPECT_EQ(Must([&] { return data->ReadData(1); }), 1);
        return data;
    }
    // Returns a reference into the data set, so a change made through it is what WriteData later
    // stores. It must not be used after the data set is gone.
    static SISANROWDATA& Asset(CQVData& data, const std::string& assetCode) {
        for (int32_t i = 0; i < data.GetSisan()->GetDataCount(); ++i)
            if (data.GetSisan()->GetSisanPtrFromIndex(i)->SisanCode == assetCode)
                return *data.GetSisan()->GetSisanPtrFromIndex(i);
        // A missing asset stops the test at once instead of handing out a null pointer.
        throw std::runtime_error("no asset " + assetCode);
    }
    // The same search without an exception, for tests that expect an asset to be gone.
    static bool Has(CQVData& data, const std::string& assetCode) {
        for (int32_t i = 0; i < data.GetSisan()->GetDataCount(); ++i)
            if (data.GetSisan()->GetSisanPtrFromIndex(i)->SisanCode == assetCode) return true;
        return false;
    }
    // A second connection to the same server, used to look at the lock from outside. Its LockCheck
    // answers 1 when the data is free and 0 while another connection holds it.
    std::unique_ptr<CQVDB> Other() {
        auto db = std::make_unique<CQVDB>("DORVI", "Qv72");
        db->SetDataKey(1);
        db->SetDBInfo(server, "QV72DB", "qv72demo");
        return db;
    }

    std::string server = BuildDataServerFromFixture(kDemo);
    // Declared before the service that points to it: members are destroyed in reverse order, so
    // the service is withdrawn while the recorder still exists.
    platform::RecordingMessageBox boxes;
    platform::ScopedMessageBoxService boxService{&boxes};
    platform::RecordingDataStatusConfirmation states;
    platform::ScopedDataStatusConfirmation stateService{&states};
};

TEST_F(UpkeepTest, WriteDataStoresEveryTableAndReleasesTheData) {
    auto data = Open();
    Asset(*data, "0010").SisanMeishou = "応接セット（改）";
    data->GetKanyosaki()->GetKanyosakiData()->DaiChouhyoumei[0] = "台帳";
    // Leases are not edited here; an unchanged count shows that writing them back neither loses
    // nor doubles rows.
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
    const std::string name = profile.CmEN16_KomonsakiName;
    profile.CmEN16_KomonsakiName = "変更商事";
    // 31 February 2023 does not exist, so storing this date fails. The asset and the profile were
    // changed above to have something that must be undone.
    data->GetLeaseSisan()->GetLeaseSisanPtrFromIndex(0)->Idou.Edit(0).IdouNengappi = {20230231, 5, 5, 2, 31};
    // A refused value comes out as an exception, whereas data in use gives a return value of 0.
    EXPECT_THROW(data->WriteData(), CQVException);
    // The lock must be let go on the failing path as well, or the business would stay closed to
    // others.
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);
    // The carry-forward refused by the same value: nor is the header moved on.
    const WAREKIDATA first = profile.JigyonendoFrom, last = profile.JigyonendoTo;
    profile.JigyonendoFrom = W(20240401);
    profile.JigyonendoTo = W(20250331);
    // Guards the access to index 0 below.
    ASSERT_GT(data->GetShougakuSisan()->GetDataCount(), 0);
    // Another impossible date, 31 February 2026, in a different table, so that the carry-forward
    // also has a value to refuse.
    data->GetShougakuSisan()->GetShougakuSisanPtrFromIndex(0)->TokureiTekiyouSyuryouNen = {20260231, 5, 8, 2, 31};
    // CopyData is given the bounds of the closed year, while the profile already holds those of
    // the new one.
    EXPECT_THROW(data->CopyData(first, last), CQVException);
    auto again = Open();
    EXPECT_EQ(Asset(*again, "0010").SisanMeishou, "応接セット");
    EXPECT_EQ(again->GetKanyosaki()->GetKanyosakiData()->CmEN16_KomonsakiName, name);
    EXPECT_EQ(again->GetKanyosaki()->GetKanyosakiData()->JigyonendoFrom.YMD, 20230401);
    // A completed carry-forward would have dropped this asset, so its presence shows that the old
    // year is intact.
    EXPECT_TRUE(Has(*again, "0008"));
}

// Data in use elsewhere is not written: nothing changes and the user is told.
TEST_F(UpkeepTest, DataInUseIsNotWritten) {
    auto data = Open();
    Asset(*data, "0010").SisanMeishou = "変更";
    auto holder = Other();
    // The other connection has to take the data first for the write to find it in use.
    ASSERT_EQ(holder->CheckOpenData(1), 1);
    // Being in use is an expected outcome and not an error: the write returns 0 and shows a
    // message instead of throwing.
    EXPECT_EQ(data->WriteData(), 0);
    EXPECT_FALSE(boxes.shown.empty());
    holder->ReleaseDTMData();
    auto again = Open();
    EXPECT_EQ(Asset(*again, "0010").SisanMeishou, "応接セット");
}

TEST_F(UpkeepTest, CarryForwardOpensTheNextPeriod) {
    auto data = Open();
    KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
    // Copies and not references, because the profile's own dates are overwritten with the next
    // year a few lines down.
    const WAREKIDATA first = profile.JigyonendoFrom;
    const WAREKIDATA last = profile.JigyonendoTo;
    ASSERT_EQ(first.YMD, 20230401);
    profile.JigyonendoFrom = W(20240401);
    profile.JigyonendoTo = W(20250331);
    Must([&] {
        data->CopyData(first, last);
        return 0;
    });
    // The carry-forward ends with the data released, as a write does.
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);

    auto next = Open();
    const KANYOSAKIDATA& read = *next->GetKanyosaki()->GetKanyosakiData();
    EXPECT_EQ(read.JigyonendoFrom.YMD, 20240401);
    // These dates were not set by the test. The carry-forward derives them from the new year
    // 2024-04-01 to 2025-03-31: calculation at its end, the interim date after six months, and
    // twelve months with the last one closing on the final day.
    EXPECT_EQ(read.DaiKeisanSiteibiYMD.YMD, 20250331);
    EXPECT_EQ(read.CyuukannYMD.YMD, 20240930);
    EXPECT_EQ(read.JyokyosaimuInfo.TaisyouKikan, 12);
    EXPECT_EQ(read.NendoTuki[11].NendoTo.YMD, 20250331);
    EXPECT_FALSE(Has(*next, "0008"));  // sold in the closed year
    EXPECT_TRUE(Has(*next, "0010"));
}

// Without its access-log entry the carry-forward does nothing.
TEST_F(UpkeepTest, CarryForwardWithoutTheAccessLogDoesNothing) {
    auto data = Open();
    KANYOSAKIDATA& profile = *data->GetKanyosaki()->GetKanyosakiData();
    const WAREKIDATA first = profile.JigyonendoFrom;
    const WAREKIDATA last = profile.JigyonendoTo;
    profile.JigyonendoFrom = W(20240401);
    profile.JigyonendoTo = W(20250331);
    // The hook is asked for each operation by name; an empty answer lets it proceed, a code
    // refuses it. Just the log entry is refused here, so the rest would have succeeded.
    ZarnDTMSetRefusalHook([](const std::string& op) { return op == "WriteLog" ? std::string("ESD901") : ""; });
    data->CopyData(first, last);
    // The hook is not tied to this fixture and must be removed, or later tests would have their
    // log entries refused.
    ZarnDTMSetRefusalHook(nullptr);
    auto again = Open();
    // The profile in memory already carried the new year, but nothing of it reached the database.
    EXPECT_EQ(again->GetKanyosaki()->GetKanyosakiData()->JigyonendoFrom.YMD, 20230401);
    EXPECT_TRUE(Has(*again, "0008"));
}

// In OEM mode 2 the write hands the business to the platform's shared base
// information, whose answer is the write's.
TEST_F(UpkeepTest, OemMode2HandsTheBaseInformationOver) {
    auto data = Open();
    // Opened beforehand: the platform login that mode 2 asks for is not the point here.
    ASSERT_EQ(data->GetDB()->CheckOpenData(1), 1);
    CZarnOEMInfo::Initialize(2);
    // The counter is not reset for each test, so the check below compares with the value before.
    const int before = ZarnCOSEGetLastBaseInfo().Count;
    const int32_t written = data->WriteData();
    // The second write has its handover refused, and that alone turns its answer to 0.
    ZarnDTMSetRefusalHook([](const std::string& op) { return op == "BaseInfo" ? std::string("ESC9999") : ""; });
    const int32_t refused = data->WriteData();
    ZarnDTMSetRefusalHook(nullptr);
    // The mode and the data are put back before the checks, so that nothing stays set whatever
    // they find.
    CZarnOEMInfo::Reset();
    data->GetDB()->ReleaseDTMData();
    EXPECT_EQ(written, 1);
    EXPECT_EQ(refused, 0);
    // A refused handover is reported by the return value and not by a message of this program.
    EXPECT_TRUE(boxes.shown.empty());
    const ZARNCOSEBASEINFOHANDOVER last = ZarnCOSEGetLastBaseInfo();
    // One more and not two: the refused handover does not count.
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
    // The asset must start out impaired, or the checks below would prove nothing.
    ASSERT_EQ(impaired.GensonToukiFlag, 1);
    // Changing to the same kind, or from 1 to 3, leaves the impairment and the interim setting as
    // they were.
    for (auto [current, kind] : {std::pair{1, 1}, std::pair{1, 3}}) {
        data->ChangeHoujinKojin(current, kind);
        EXPECT_EQ(impaired.GensonToukiFlag, 1);
        EXPECT_EQ(profile.CyukanCalcKubun, 1);
    }
    // From corporation to individual the impairment goes, including the link to its group, and the
    // business-use numerator becomes "100". Code that holds such a group pointer must expect it to
    // turn null.
    data->ChangeHoujinKojin(1, 2);
    EXPECT_EQ(impaired.GensonToukiFlag, 0);
    EXPECT_EQ(impaired.GensonGroupData, nullptr);
    EXPECT_EQ(impaired.JigyouSenyouWariaiBunsi, "100");
    EXPECT_EQ(impaired.ShoukyakuJishiritu, 0);
    EXPECT_EQ(profile.CyukanCalcKubun, 2);
    EXPECT_EQ(profile.ShoukyakuHousiki, 1);
    // The way back blanks the business-use numerator and sets ShoukyakuJishiritu to 100.
    data->ChangeHoujinKojin(2, 1);
    EXPECT_EQ(impaired.JigyouSenyouWariaiBunsi, "");
    EXPECT_EQ(impaired.ShoukyakuJishiritu, 100);
    EXPECT_EQ(profile.CyukanCalcKubun, 1);
}

TEST_F(UpkeepTest, DirectOpenTakesTheDataThroughTheChecks) {
    CQVData data;
    // A database that cannot be reached gives 0 and one message that names the connection.
    EXPECT_EQ(data.DirectOpen(server, "NODB", 1), 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].text.find("接続先('" + server + "/NODB')への接続ができませんでした。"), std::string::npos);

    // The same object can be used again after a failed open. A successful one keeps the lock until
    // it is released explicitly.
    ASSERT_EQ(data.DirectOpen(server, "QV72DB", 1), 1);
    EXPECT_NE(data.GetDB()->GetDTMData(), nullptr);
    EXPECT_EQ(Other()->LockCheck(1, 0), 0);  // held until released
    // Its state was confirmed, and the open logged.
    ASSERT_EQ(states.shown.size(), 1u);
    EXPECT_EQ(states.shown[0].mode, 0);
    EXPECT_EQ(states.shown[0].status.nStatus, 1);
    EXPECT_EQ(states.shown[0].status.strText, "決算確定済み（100%）");
    // The log is read from the server side, so it shows what was really recorded; the newest entry
    // stands last.
    const auto log = dataserver::Admin(server, false).ReadAccessLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().operation, "データ選択");
    EXPECT_EQ(log.back().detail, "選択したデータの読込み処理を完了");

    CQVData second;
    // A second data set in the same process is refused just as another user would be, and it is
    // left holding no data.
    EXPECT_EQ(second.DirectOpen(server, "QV72DB", 1), 0);  // in use
    EXPECT_EQ(boxes.shown.back().text, "選択されているデータは、他のユーザにより現在使用中です。");
    EXPECT_EQ(second.GetDB()->GetDTMData(), nullptr);
    data.SetShowProgress(0);
    // DirectOpen has already set the connection, so ReadData needs no SetDBInfo here.
    EXPECT_EQ(Must([&] { return data.ReadData(1); }), 1);
    EXPECT_GT(data.GetSisan()->GetDataCount(), 0);
    data.GetDB()->ReleaseDTMData();
    EXPECT_EQ(Other()->LockCheck(1, 0), 1);
}

// A database older or newer than the data manager's is refused with the
// connection header; a data without a state opens without the question.
TEST_F(UpkeepTest, DirectOpenRefusesADatabaseOfAnotherVersion) {
    const std::string expected = "(エラーメッセージ)\n接続先('" + server +
                                 "/QV72DB')への接続ができませんでした。\n(理由)\nデータベースのバージョンが正しくありません。";
    // One version below and one above the current one: the check demands equality, not a minimum.
    for (int32_t version : {dataserver::kDatabaseVersion - 1, dataserver::kDatabaseVersion + 1}) {
        dataserver::Admin(server, false).SetDatabaseVersion("QV72DB", version);
        // The recorder lives for the whole test, so the first round's message has to be cleared
        // before counting.
        boxes.shown.clear();
        CQVData data;
        EXPECT_EQ(data.DirectOpen(server, "QV72DB", 4), 0) << version;
        ASSERT_EQ(boxes.shown.size(), 1u) << version;
        EXPECT_EQ(boxes.shown[0].text, expected);
        EXPECT_EQ(data.GetDB()->GetDTMData(), nullptr);
    }
    // A refused open is not entered in the access log.
    EXPECT_TRUE(dataserver::Admin(server, false).ReadAccessLog().empty());
    dataserver::Admin(server, false).SetDatabaseVersion("QV72DB", dataserver::kDatabaseVersion);
    CQVData data;
    // With the version put back the same call succeeds, so the refusals came from the version
    // alone. Data 4 has no state to confirm.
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
    // The lock is taken before the question is asked, so cancelling has to give it back.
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
    // This entry is what makes the platform report business 000101, which is data 1, as read-only.
    admin.AddDataNotice("QV72DB", "000101");
    // The mode is set before the login, and the login must succeed before DirectOpen can ask about
    // the business.
    CZarnOEMInfo::Initialize(2);
    ZARNLOGINDATA login;
    ASSERT_EQ(ZarnCOSELoginUser("Qv72", server, "QV72DB", "admin", "s3cret-pass", login), 1);
    const std::string question = "選択されたデータは読み取り専用です。（Ｚｑボード設定）\nデータを開きます。よろしいですか？";

    boxes.answer = platform::IDCANCEL;
    CQVData refused;
    // The outcomes are kept in variables and checked at the end, so that a failed check cannot
    // skip the logout and the reset of the mode.
    const int32_t cancelled = refused.DirectOpen(server, "QV72DB", 1);
    const bool heldAfterCancel = refused.GetDB()->GetDTMData() != nullptr;
    const int noticesAfterCancel = ZarnCOSEGetNoticeCount();

    boxes.answer = platform::IDOK;
    CQVData data;
    const int32_t opened = data.DirectOpen(server, "QV72DB", 1);
    const ZARNDATANOTICE notice = ZarnCOSEGetOpenNotice();
    const int noticesAfterOpen = ZarnCOSEGetNoticeCount();
    data.GetDB()->ReleaseDTMData();
    // Undone in reverse: first the open notice, then the login, and the mode last.
    ZarnCOSECreateDataNotice()->NoticeClose();
    ZarnCOSECreateLogin()->Logout();
    CZarnOEMInfo::Reset();

    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(heldAfterCancel);
    EXPECT_EQ(opened, 1);
    // One question for each of the two opens and nothing else.
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& box : boxes.shown) {
        EXPECT_EQ(box.text, question);
        EXPECT_EQ(box.style, platform::MB_OKCANCEL | platform::MB_ICONINFORMATION);
    }
    EXPECT_TRUE(states.shown.empty());  // data 1 has a state, but read-only wins
    // The confirmed open added exactly one notice, which names the data and its database.
    EXPECT_EQ(noticesAfterOpen, noticesAfterCancel + 1);
    EXPECT_EQ(notice.DataKey, 1);
    EXPECT_EQ(notice.Database, "QV72DB");
}

// The employees of a business from the master server: every read replaces
// the list, and a refused read leaves none behind.
TEST_F(UpkeepTest, ReadsTheEmployeesOfABusiness) {
    CQVData data;
    // Reading from the master server depends on this stored login state; with 0 the last read is
    // refused.
    platform::WritePlatformNumber("", platform::kLoginStateValue, 1);
    // The second argument chooses the scope: 1 includes the retired and gives two people, 0 leaves
    // one.
    const int32_t withRetired = data.ReadEmployeeMasterList("000101", 1);
    // A copy, because the next read replaces the list inside the data set.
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
    // The refused read must not leave the previous list behind, which could belong to another
    // business.
    EXPECT_TRUE(data.GetEmployeeMasterList().empty());
}

// The difference list against the shared basic information: one row (its
// title) when nothing differs, more when something does.
TEST_F(UpkeepTest, ComparingWithTheSharedBasicInformation) {
    auto data = Open();
    // Built from the data set itself, so the comparison has nothing to report and answers 0.
    // Changing the name alone in the second record makes it 1.
    KIHONJOUHOUDATA same = data->MakeBasicInfo();
    EXPECT_EQ(same.Head.Code, data->GetKanyosaki()->GetKanyosakiData()->KomonsakiCode);
    EXPECT_EQ(data->CompareBasicInfo(&same, 1), 0);
    KIHONJOUHOUDATA other = data->MakeBasicInfo();
    other.Head.Name = "別の名前";
    EXPECT_EQ(data->CompareBasicInfo(&other, 2), 1);
}

// Tells three cases apart: a value, an item present without one as "(none)", and an item that is
// not in the list as "(missing)".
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

// Both the corporate and the personal number are filled in, and the kind decides which one is
// handed over. For kind 3 neither is, and the label names both.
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
        // The same array is passed in each round and still holds 20 items, so the call replaces
        // the contents instead of adding to them.
        ASSERT_EQ(items.size(), 20u);
        EXPECT_EQ(ValueOf(items, "HkKbn"), c.hk);
        EXPECT_EQ(LabelOf(items, "Number"), c.numberLabel);
        EXPECT_EQ(ValueOf(items, "Number"), c.number);
        EXPECT_EQ(ValueOf(items, "DaihyoName"), c.daihyo);
        // The reading was entered in hiragana and is handed over in katakana.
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
    // Complete numbers are joined as they stand, but a first part longer than five characters is
    // cut to five. If the middle part is missing, the first is padded to five and the middle to
    // four; a missing first part is left out without padding.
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
    // 47 bytes plus a two-byte character would need 49, so the whole character moves to the second
    // line, where it appears in katakana.
    p.CmENEA_AddressFuri1 = std::string(47, 'a') + "あ";
    p.CmENEA_AddressFuri2 = "";
    CQVData::MakeBaseInfoItems(items, p);
    EXPECT_EQ(ValueOf(items, "AdrsKkanaName1"), std::string(47, 'a'));
    EXPECT_EQ(ValueOf(items, "AdrsKkanaName2"), "ア");
}

TEST(BaseInfoItems, FromARecordTheBusinessKindOfTheDataSet) {
    CQVData data;
    data.CreateClass();
    // The kind is set on the data set's profile because the record is passed without one, and the
    // items depend on it.
    data.GetKanyosaki()->GetKanyosakiData()->HojinKojinKubun = 2;
    BASEINFORECORD record;
    record.CmEN16_KomonsakiName = "山田商店";
    record.CmENEA_Simei2 = "山田太郎";
    record.CmENEA_SyoyuuTel1 = "03";
    record.CmENEA_SyoyuuTel2 = "1234";
    record.CmENEA_SyoyuuTel3 = "5678";
    CZarnCOSECommonBaseInfoCompItemArray items;
    data.MakeBaseInfoItemsFromRecord(items, record);
    // A record yields 17 items and begins with the name, against 20 from a full profile.
    ASSERT_EQ(items.size(), 17u);
    EXPECT_EQ(items.front().ItemName, "Name");
    EXPECT_EQ(ValueOf(items, "Name"), "山田商店");
    EXPECT_EQ(ValueOf(items, "DaihyoName"), "(none)");  // an individual
    EXPECT_EQ(LabelOf(items, "TelNo"), "電話番号");
    // An empty label is not the same as "(missing)": the second address line is in the list but
    // carries no heading.
    EXPECT_EQ(LabelOf(items, "Adrs2"), "");
    EXPECT_EQ(ValueOf(items, "TelNo"), "03-1234-5678");
}

}  // namespace
