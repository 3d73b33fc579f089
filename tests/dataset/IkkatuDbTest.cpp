// Reading and writing the lump-sum detail and totals on the fixture database.
#include <gtest/gtest.h>

#include "IkkatuTestEnv.h"
#include "platform/ui/ProgressWindow.h"

using qvtest::IkkatuEnv;

namespace {
// The list hands out base records, hence the downcast. The code must exist, since the pointer is
// dereferenced straight away. The reference reaches the stored row itself, so assigning through it
// changes what a later Write stores.
IKKATUMEISAIDATA& Asset(IkkatuEnv& env, const char* code) {
    return static_cast<IKKATUMEISAIDATA&>(*env.meisai.GetDataPtr(code));
}
}  // namespace

TEST(IkkatuDb, DetailReadResolvesLinksAndKeepsMovesOnlyWhenRecorded) {
    IkkatuEnv env(1);
    env.Open(1);
    // The two lists that the detail refers to are read first: Read resolves the codes of a row
    // into pointers to their records, as the HonsitenData check below shows.
    env.honsiten.Read(nullptr);
    env.bumon.Read(nullptr);
    platform::RecordingProgressWindow window;
    env.meisai.Read(&window);
    EXPECT_EQ(window.messages, std::vector<std::string>{"一括資産情報を読込んでいます。"});
    EXPECT_EQ(window.stepCount, 5);
    ASSERT_EQ(env.meisai.GetDataCount(), 5);
    EXPECT_EQ(env.meisai.GetCodeLength(), 4);

    IKKATUMEISAIDATA& first = Asset(env, "0001");
    EXPECT_EQ(first.NaibuCode, "000000000001");
    EXPECT_EQ(first.SisanCodeText, "0001");
    EXPECT_EQ(first.HonsitenCode, "0001");
    EXPECT_EQ(first.HonsitenData, env.honsiten.GetDataPtr("0001"));
    EXPECT_EQ(first.BumonCode, "01");
    EXPECT_EQ(first.IkkatuGoukeiDataCounter, -1);  // stored 7, but an acquisition-year asset
    EXPECT_EQ(first.SisanMeishou, "応接セット");
    EXPECT_EQ(first.SyutokuNengappi.Era, 5);
    EXPECT_EQ(first.SyutokuNengappi.EraYear, 6);
    EXPECT_EQ(first.KyouyouNengappi.Day, 10);
    EXPECT_EQ(first.JigyouSenyouWariaiBunsi, "");  // a corporation keeps no ratio
    EXPECT_EQ(first.JigyouSyutokukakaku, 150000);

    IKKATUMEISAIDATA& moved = Asset(env, "0002");
    // A recorded move keeps its flag, date and code, and IdouTukiKeijyou becomes 1. Row 0003 below
    // is the opposite case: flag 0, date 0 and IdouTukiKeijyou 0.
    EXPECT_EQ(moved.IdouMaeHonsitenCode, "0002");
    EXPECT_EQ(moved.IdouMaeBumonData, nullptr);  // names no department: no link, no error
    EXPECT_EQ(moved.IdouMaeBumonCode, "");
    EXPECT_EQ(moved.Idou[0].IdouInputFlag, 1);
    EXPECT_EQ(moved.Idou[0].IdouNengappi.YMD, 20241201);
    EXPECT_EQ(moved.Idou[0].IdouHonsitenCode, "0001");
    EXPECT_EQ(moved.Idou[0].IdouBumonData, nullptr);
    EXPECT_EQ(moved.IdouTukiKeijyou, 1);

    IKKATUMEISAIDATA& unmoved = Asset(env, "0003");
    // A missing link is a null pointer here, not a failed read, so code that uses HonsitenData has
    // to test it first.
    EXPECT_EQ(unmoved.HonsitenData, nullptr);
    EXPECT_EQ(unmoved.Idou[0].IdouInputFlag, 0);
    EXPECT_EQ(unmoved.Idou[0].IdouNengappi.YMD, 0);
    EXPECT_EQ(unmoved.IdouTukiKeijyou, 0);

    EXPECT_EQ(Asset(env, "0004").HonsitenCode, "0003");
    EXPECT_EQ(Asset(env, "0005").IkkatuGoukeiDataCounter, 3);
}

TEST(IkkatuDb, IndividualDetailRatiosAndCosts) {
    // Kind 2 is an individual, with the calendar year as its period. The ratio survives the read
    // for this kind: 0001 has 50 and a cost of 50000, while the empty ratio of 0002 goes with a
    // cost of 100000, not 0.
    IkkatuEnv env(2, 20240101, 20241231);
    env.Open(2);
    env.ReadAll();
    EXPECT_EQ(Asset(env, "0001").JigyouSenyouWariaiText, "50");
    EXPECT_EQ(Asset(env, "0001").JigyouSyutokukakaku, 50000);
    EXPECT_EQ(Asset(env, "0002").JigyouSenyouWariaiText, "");
    EXPECT_EQ(Asset(env, "0002").JigyouSyutokukakaku, 100000);
}

TEST(IkkatuDb, DetailNamingAMissingDepartmentFailsTheRead) {
    IkkatuEnv env(1);
    env.Open(5);
    // With both lists loaded, a department code that cannot be found is a gap in the stored data
    // and not a matter of read order. The empty link of 0002 in the first test is tolerated; a
    // code without a record is not.
    env.honsiten.Read(nullptr);
    env.bumon.Read(nullptr);
    try {
        env.meisai.Read(nullptr);
        // Reached when Read returns normally, so a silently dropped link also fails the test.
        FAIL();
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "LOOKUP ERROR");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strClassName, "CQVIkkatuMeisai");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "Read()");
    }
}

TEST(IkkatuDb, DetailWrittenBackReadsTheSame) {
    IkkatuEnv env(1);
    CQVDB& db = env.Open(1);
    env.ReadAll();
    // Link and code are set together, as Read leaves them, so the row stays consistent whichever
    // of the two Write takes its value from.
    Asset(env, "0003").BumonData = env.bumon.GetDataPtr("03");
    Asset(env, "0003").BumonCode = "03";
    env.meisai.Insert("0009", "");
    db.StartTransaction();
    env.meisai.Write(nullptr);
    db.Commit();

    IkkatuEnv again(1);
    again.Open(1);
    // The second environment lets go of its own database and its tables are pointed at the first
    // one, so the reads below see the rows just committed. The totals are not repointed, since
    // this test reads no totals.
    again.db = nullptr;
    again.honsiten.SetDB(&db);
    again.bumon.SetDB(&db);
    again.meisai.SetDB(&db);
    again.honsiten.Read(nullptr);
    again.bumon.Read(nullptr);
    again.meisai.Read(nullptr);
    ASSERT_EQ(again.meisai.GetDataCount(), 6);
    // Rows are paired by index, which needs the same order in both lists; the code comparison
    // catches a shift.
    for (int32_t i = 0; i < 6; ++i) {
        const IKKATUMEISAIDATA& a = *env.meisai.GetMeisaiPtrFromIndex(i);
        const IKKATUMEISAIDATA& b = *again.meisai.GetMeisaiPtrFromIndex(i);
        SCOPED_TRACE(a.Code);
        EXPECT_EQ(b.Code, a.Code);
        EXPECT_EQ(b.NaibuCode, a.NaibuCode);
        EXPECT_EQ(b.HonsitenCode, a.HonsitenCode);
        EXPECT_EQ(b.BumonCode, a.BumonCode);
        EXPECT_EQ(b.SyutokuNengappi.Month, a.SyutokuNengappi.Month);
        EXPECT_EQ(b.KyouyouNengappi.Day, a.KyouyouNengappi.Day);
        EXPECT_EQ(b.Syutokukakaku, a.Syutokukakaku);
        EXPECT_EQ(b.IkkatuGoukeiDataCounter, a.IkkatuGoukeiDataCounter);
        EXPECT_EQ(b.Idou[0].IdouNengappi.YMD, a.Idou[0].IdouNengappi.YMD);
        EXPECT_EQ(b.Idou[0].IdouHonsitenCode, a.Idou[0].IdouHonsitenCode);
        EXPECT_EQ(b.IdouTukiKeijyou, a.IdouTukiKeijyou);
    }
    EXPECT_EQ(Asset(again, "0003").BumonCode, "03");
}

TEST(IkkatuDb, TotalsReadPicksTheCurrentGroupByCounter) {
    IkkatuEnv env(1);
    env.Open(1);
    env.ReadAll();
    // GetUpperBound is the last index, not a count: 3 means the current group, two others and the
    // closing "other" row.
    ASSERT_EQ(env.goukei.GetUpperBound(1), 3);
    const IKKATUGOUKEIDATA& touki = *env.goukei.GetDataPtrFromIndex(1, 0);
    EXPECT_EQ(touki.DataCounter, 0);
    EXPECT_EQ(touki.NendoFrom.YMD, 20240401);
    EXPECT_EQ(touki.KessansyoRendousaki, 1);
    // The earlier year keeps its own span although it was stored first.
    const IKKATUGOUKEIDATA& earlier = *env.goukei.GetDataPtrFromIndex(1, 1);
    EXPECT_EQ(earlier.DataCounter, 1);
    EXPECT_EQ(earlier.NendoFrom.YMD, 20230401);
    EXPECT_EQ(earlier.NendoTo.YMD, 20240331);
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 2)->CmEN16_HisouzokuHiGappeiHojin, "旧サンプル商事");
    EXPECT_EQ(env.goukei.GetDataPtrFromIndex(1, 3)->SonotaFlag, 1);
    EXPECT_EQ(env.goukei.GetUpperBound(2), 1);
    // The highest counter in use, not the number of groups: the counters are 0, 1 and 3, and the
    // next insert gets 4.
    EXPECT_EQ(env.profile->IkkatuGoukeiMaxCounter1, 3);
    EXPECT_EQ(env.profile->IkkatuGoukeiMaxCounter2, 0);
}

TEST(IkkatuDb, CurrentYearFiguresForACalculationDate) {
    IkkatuEnv env(1);
    env.Open(1);
    env.ReadAll();
    struct Expect {
        int32_t index;
        double total, limit;
        int32_t months;
    };
    // Calculation date 2024/09/30: 0002 (in use from October) drops out of
    // the current group into the "other" group, whose limit is capped by its
    // opening balance of 0 like any earlier group of method 1.
    const Expect expected[] = {{0, 150000, 50000, 12}, {1, 120000, 20000, 6}, {2, 60000, 10000, 6}, {3, 90000, 0, 6}};
    // The limit is total x months / 36. Index 0 holds 0001 alone and counts a full year: 150000 x
    // 12 / 36 = 50000. The earlier groups count April to September: 120000 x 6 / 36 = 20000 and
    // 60000 x 6 / 36 = 10000. Index 3 would get 90000 x 6 / 36 = 15000 without its cap.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.index);
        IKKATUGOUKEIDATA row = env.Calculated(1, e.index, 20240930);
        EXPECT_EQ(row.JigyouSyutokukakakuGoukei, e.total);
        EXPECT_EQ(row.ShoukyakuTukisuu, e.months);
        EXPECT_EQ(row.ToukiGendogaku, e.limit);
    }
    IKKATUGOUKEIDATA touki = env.Calculated(1, 0, 20240930);
    // CalcMeisaiData shares the figures of the passed row out to its assets, so the row has to
    // come from Calculated first. As the single asset of the group, 0001 takes the whole 50000 and
    // keeps 150000 - 50000 = 100000.
    env.goukei.CalcMeisaiData(1, &touki);
    EXPECT_EQ(Asset(env, "0001").AnbunData.ToukiGendogaku, 50000);
    EXPECT_EQ(Asset(env, "0001").AnbunData.KimatuMisannyugaku, 100000);
}

TEST(IkkatuDb, TotalsWrittenBackWithoutOtherRowsAndEmptyDataGetsOnlyThem) {
    IkkatuEnv env(1);
    CQVDB& db = env.Open(1);
    env.ReadAll();
    IKKATUGOUKEIDATA row = *env.goukei.GetDataPtrFromIndex(1, 1);
    row.NendoFrom = env.Date(20210401);
    row.NendoTo = env.Date(20220331);
    row.KisyuMisannyugaku = 5000;
    env.goukei.Insert(row);
    db.StartTransaction();
    env.goukei.Write(1);
    db.Commit();
    CQVIkkatuGoukei again;
    again.SetDB(&db);
    again.SetKanyosaki(env.data.GetKanyosaki());
    again.Read();
    // Five rows: four groups and one "other" row, which the read adds itself. A stored one would
    // come back as a further row.
    EXPECT_EQ(again.GetUpperBound(1), 4);
    EXPECT_EQ(again.GetDataPtrFromIndex(1, 3)->DataCounter, 4);
    EXPECT_EQ(again.GetDataPtrFromIndex(1, 3)->KisyuMisannyugaku, 5000);
    EXPECT_EQ(again.GetUpperBound(2), 1);

    IkkatuEnv empty(1);
    empty.Open(4);
    empty.ReadAll();
    for (int32_t method : {1, 2}) {
        EXPECT_EQ(empty.goukei.GetUpperBound(method), 0);
        const IKKATUGOUKEIDATA& other = *empty.goukei.GetDataPtrFromIndex(method, 0);
        EXPECT_EQ(other.SonotaFlag, 1);
        EXPECT_EQ(other.NendoTo.YMD, 20250331);
    }
    EXPECT_EQ(empty.meisai.GetCodeLength(), 4);
}

TEST(IkkatuDb, DemoDataReadsAndItsGroupsAddUp) {
    struct Demo {
        int32_t key, hojinKojin, from, to, method;
        int32_t assets, groups;
    };
    const Demo demos[] = {{1, 1, 20230401, 20240331, 1, 10, 4}, {2, 1, 20220401, 20230331, 1, 5, 2},
                          {3, 1, 20231001, 20240331, 2, 3, 1},  {4, 1, 20181001, 20190930, 1, 2, 1},
                          {5, 2, 20230101, 20231231, 1, 3, 2}};
    for (const auto& d : demos) {
        SCOPED_TRACE(d.key);
        IkkatuEnv env(d.hojinKojin, d.from, d.to);
        env.Use(qvtest::OpenFixture(d.key, QV_SOURCE_DIR "/tests/fixtures/demo/demo.txt", "qv72demo"));
        env.ReadAll();
        EXPECT_EQ(env.meisai.GetDataCount(), d.assets);
        // The last index equals the number of groups in front of the "other" row, so the loop
        // below leaves that row out.
        ASSERT_EQ(env.goukei.GetUpperBound(d.method), d.groups);
        for (int32_t i = 0; i < d.groups; ++i) {
            IKKATUGOUKEIDATA row = env.Calculated(d.method, i, d.to);
            EXPECT_GT(row.JigyouSyutokukakakuGoukei, 0) << i;
            env.goukei.CalcMeisaiData(d.method, &row);
            double sum = 0;
            for (int32_t k = 0; k < env.meisai.GetDataCount(); ++k) {
                const IKKATUMEISAIDATA& a = *env.meisai.GetMeisaiPtrFromIndex(k);
                if (a.ShoukyakuHousiki == d.method && CQVIkkatuGoukei::Belongs(a, row))
                    sum += a.AnbunData.ToukiGendogaku;
            }
            // The shares must add up to the limit to the yen. Whole amounts of this size add
            // exactly in a double, so a remainder lost in rounding the shares would show here.
            EXPECT_EQ(sum, row.ToukiGendogaku) << i;
        }
    }
}

TEST(IkkatuDb, DetailWriteShowsItsSavingTextAndStepsPerRow) {
    IkkatuEnv env(1);
    CQVDB& db = env.Open(1);
    env.ReadAll();
    platform::RecordingProgressWindow window;
    db.StartTransaction();
    env.meisai.Write(&window);
    db.Commit();
    EXPECT_EQ(window.messages, std::vector<std::string>{"一括明細情報を保存しています。"});
    EXPECT_EQ(window.stepCount, 5);
}

namespace {
// The table name is joined into the statement because a placeholder cannot stand for one, so pass
// literal names. The key is bound and limits the count to the data that is open.
int64_t StoredRows(CQVDB& db, const std::string& table) {
    auto rs = db.ExecuteQuery("SELECT COUNT(*) AS N FROM " + table + " WHERE Y7DataKey=?", {db.GetDataKey()});
    return db.GetColumnLong(rs.get(), "N");
}

// Reads the stored text past the dataset classes, which turn it into markers. The statement needs
// a single placeholder, for the data key, and must name its column V.
std::string StoredText(CQVDB& db, const std::string& sql) {
    auto rs = db.ExecuteQuery(sql, {db.GetDataKey()});
    return db.GetColumnString(rs.get(), "V");
}
}  // namespace

TEST(IkkatuDb, StoredInvalidDatesWriteBackAndARefusedRowLeavesTheTablesAsTheyWere) {
    IkkatuEnv env(1);
    CQVDB& db = env.Open(1);
    db.GetSession()->Connection()->ExecScript(
        "UPDATE QvIkkatuMeisai SET IdouNengappi1 = 'INVALID' WHERE SisanCode = '0002';"
        "UPDATE QvIkkatuGoukei SET NendoTo = 'INVALID' WHERE DataCounter = 3");
    env.ReadAll();
    // -1 marks an unreadable stored date, as distinct from 0 for no date.
    ASSERT_EQ(Asset(env, "0002").Idou[0].IdouNengappi.YMD, -1);
    ASSERT_EQ(env.goukei.GetDataPtrFromIndex(1, 2)->NendoTo.YMD, -1);

    // Written back outside a transaction, and read again: the same marker.
    env.meisai.Write(nullptr);
    env.goukei.Write(1);
    const char* idouSql = "SELECT IdouNengappi1 AS V FROM QvIkkatuMeisai WHERE Y7DataKey=? AND SisanCode = '0002'";
    const char* nendoSql = "SELECT NendoTo AS V FROM QvIkkatuGoukei WHERE Y7DataKey=? AND DataCounter = 3";
    EXPECT_EQ(StoredText(db, idouSql), "INVALID");
    EXPECT_EQ(StoredText(db, nendoSql), "INVALID");
    IkkatuEnv again(1);
    for (CQVCodeData* table : std::initializer_list<CQVCodeData*>{&again.honsiten, &again.bumon, &again.meisai})
        table->SetDB(&db);
    again.goukei.SetDB(&db);
    again.ReadAll();
    EXPECT_EQ(Asset(again, "0002").Idou[0].IdouNengappi.YMD, -1);
    EXPECT_EQ(again.goukei.GetDataPtrFromIndex(1, 2)->NendoTo.YMD, -1);

    // A date that does not exist is refused before anything is deleted.
    const int64_t meisaiRows = StoredRows(db, "QvIkkatuMeisai");
    const int64_t goukeiRows = StoredRows(db, "QvIkkatuGoukei");
    // February 30: unlike the -1 marker, which is written back as INVALID, a day that no calendar
    // has is refused.
    Asset(env, "0003").Idou.Edit(0).IdouNengappi = WAREKIDATA{20230230, 5, 5, 2, 30};
    env.goukei.GetDataPtrFromIndex(1, 1)->NendoFrom = WAREKIDATA{20230230, 5, 5, 2, 30};
    // The pass without a transaction is the telling one: no rollback can bring rows back there, so
    // equal counts mean that the refusal came before the delete. In the other pass the failed
    // writes must still leave the transaction able to roll back.
    for (bool transaction : {false, true}) {
        SCOPED_TRACE(transaction ? "in a transaction" : "without a transaction");
        if (transaction) db.StartTransaction();
        EXPECT_THROW(env.meisai.Write(nullptr), CQVException);
        EXPECT_THROW(env.goukei.Write(1), CQVException);
        if (transaction) db.Rollback();
        EXPECT_EQ(StoredRows(db, "QvIkkatuMeisai"), meisaiRows);
        EXPECT_EQ(StoredRows(db, "QvIkkatuGoukei"), goukeiRows);
        // Equal counts could hide replaced rows, so a known stored value is compared too.
        EXPECT_EQ(StoredText(db, idouSql), "INVALID");
    }
}
