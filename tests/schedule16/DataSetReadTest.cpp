/*
 * Loads whole data sets from copied fixture servers through CQVData::ReadData and checks what is
 * in memory afterwards, what was shown on the way and what is still held. The tests that read go
 * through ReadEnv, which creates the data object, points its session at a server and records
 * windows and boxes. A read answers 1 when done and 0 when refused, and raises CQVException on bad
 * data. In each of these outcomes the tests look at the session and the lock as well as the
 * tables, because a leftover of either would block the next user of the same data key.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../dataset/DatasetTestUtil.h"
#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVDataParts.h"
#include "dataset/QVIkkatuGoukei.h"
#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVRireki.h"
#include "dataset/QVShougakuSisan.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/QVDB.h"
#include "platform/db/DataServer.h"
#include "platform/db/ZarnDTMDLG.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "regional/QVTiiki.h"
#include "regional/QvZeiHou3321N.h"
#include "regional/QvZeiHou3322N.h"
#include "regional/QvZeimuShoushoN.h"
#include "schedule16/EditionTable.h"
#include "schedule16/QVBeppyou.h"
#include "schedule16/QVHoujinzei.h"
#include "tests/support/TestEnv.h"

namespace {

// Adjacent literals are joined at compile time, so QV_SOURCE_DIR has to expand to a string
// literal, not to a variable.
const char kDemo[] = QV_SOURCE_DIR "/tests/fixtures/demo/demo.txt";
const char kRead[] = QV_SOURCE_DIR "/tests/fixtures/dataset/read.txt";

// A data set created as the shell creates it, its session given the data
// key and the connection; progress windows and message boxes recorded.
struct ReadEnv {
    // Declaration order matters here: the two scoped services refer to the recorders above them,
    // and data comes last so that it is destroyed first, while the recorders and services still
    // exist.
    platform::RecordingMessageBox boxes;
    platform::ScopedMessageBoxService boxService{&boxes};
    platform::RecordingProgressWindow window;
    platform::ScopedProgressWindowFactory windows{
        [this] { return std::make_unique<platform::ProgressWindowProxy>(window); }};
    std::string server;
    std::string connect;
    CQVData data;

    // A server already built, by its name.
    struct Built {
        std::string server;
    };

    // Copies the fixture first and delegates, so a test working this way changes its own server.
    // The overload taking a Built lets several environments run one after another on the same
    // copy.
    ReadEnv(const char* fixture, const char* connectName, int32_t dataKey)
        : ReadEnv(Built{qvtest::CopyFixtureServerOf(fixture)}, connectName, dataKey) {}
    ReadEnv(const Built& built, const char* connectName, int32_t dataKey) : server(built.server), connect(connectName) {
        // CreateClass has to come first: until it has run GetDB() is null, and the next two lines
        // would go through a null pointer.
        data.CreateClass();
        data.GetDB()->SetDataKey(dataKey);
        data.GetDB()->SetDBInfo(server, "QV72DB", connectName);
    }

    // A second session on the same data, to test its lock.
    std::unique_ptr<CQVDB> Other() {
        auto db = std::make_unique<CQVDB>("DORVI", "Qv72");
        // Takes the key from the first session instead of a constant, so both sessions compete for
        // the same data whichever key the test chose.
        db->SetDataKey(data.GetDB()->GetDataKey());
        db->SetDBInfo(server, "QV72DB", connect);
        return db;
    }
    // ReadData(1); an exception fails the test with its message and trail.
    int32_t Read() {
        // Answers -1 after an exception, which differs from both 1 (read) and 0 (refused), so a
        // caller comparing with either value fails as well and the message is already in the test
        // log.
        try {
            return data.ReadData(1);
        } catch (const CQVException& e) {
            // The trail runs from the innermost method outwards: item 0 is where the exception was
            // raised, the last item the outermost method that passed it on.
            std::string trail;
            for (int i = 0; i < e.GetTrailCount(); ++i)
                trail += " " + e.GetTrailItem(i).strClassName + "::" + e.GetTrailItem(i).strMethod;
            ADD_FAILURE() << e.GetMessage() << trail;
            return -1;
        }
    }
    // Asks from a second session, since the first one cannot tell whether others are shut out. The
    // temporary session is gone at the end of the expression.
    bool LockIsFree() { return Other()->LockCheck(data.GetDB()->GetDataKey(), 0) == 1; }
    // GetSession raises when no session is open, so the text for "no exception" is the sign of an
    // open one.
    bool SessionIsOpen() { return qvtest::MessageOf([&] { data.GetDB()->GetSession(); }) == "(nothing raised)"; }

    // The fixed asset of an asset code (the ledger keys rows by code and sub-code).
    SISANROWDATA& Asset(const std::string& code) {
        // Searches by asset code because several rows may share it with different sub-codes; the
        // first match is returned. The reference points into the ledger of data and must not be
        // kept across another read. An unknown code throws, which fails the test instead of
        // handing back a null row.
        for (int32_t i = 0; i < data.GetSisan()->GetDataCount(); ++i) {
            SISANROWDATA& row = *data.GetSisan()->GetSisanPtrFromIndex(i);
            if (row.SisanCode.str() == code) return row;
        }
        throw std::runtime_error("no asset " + code);
    }
};

}  // namespace

TEST(DataSetRead, TheDemoDataReadsEveryTableWithEveryAssetRecomputed) {
    ReadEnv env(kDemo, "qv72demo", 1);
    CQVData& data = env.data;
    ASSERT_EQ(env.Read(), 1);

    // One window for the read: started, stepped once per row, closed, deleted.
    const platform::RecordingProgressWindow& w = env.window;
    EXPECT_EQ(w.windowsCreated, 1);
    EXPECT_EQ(w.windowsDeleted, 1);
    // Three values checked in one number: kind 2, operation 17 and flag 0 give 2 × 1000 + 17 × 10
    // + 0 = 2170.
    EXPECT_EQ(w.startKind * 1000 + w.startOperation * 10 + w.startFlag, 2170);
    EXPECT_TRUE(w.ended);
    EXPECT_EQ(w.caption, "開く");
    // The vectors are compared whole, so the order of the tables is checked along with the texts.
    // Asset types come before the ledgers that refer to them.
    const std::vector<std::string> messages = {
        "関与先情報を読込んでいます。",
        "本支店情報を読込んでいます。",
        "部門情報を読込んでいます。",
        "減損グループ情報を読込んでいます。",
        "申告先地域情報を読込んでいます。",
        "税務代理権限証書情報を読込んでいます。",
        "税理士法第33条の2第1項情報を読込んでいます。",
        "税理士法第33条の2第2項情報を読込んでいます。",
        "資産種類情報を読込んでいます。",
        "一括資産情報を読込んでいます。",
        "一括償却合計情報を読込んでいます。",
        "資産情報を読込んでいます。",
        "少額減価償却資産情報を読込んでいます。",
        "リース資産情報を読込んでいます。",
        "法人税別表情報を読込んでいます。",
    };
    EXPECT_EQ(w.messages, messages);
    // The range counts the rows in the database (the asset types' lump-sum
    // row among them, which the master keeps apart).
    EXPECT_EQ(w.rangeLower, 0);
    EXPECT_GE(w.rangeUpper, data._fnTotalDataCount(0));
    // Steps must add up to the announced range exactly; a table counted but not stepped, or the
    // reverse, would leave the bar short or push it past its end.
    EXPECT_EQ(w.stepCount, w.rangeUpper);

    // Every table is there.
    for (CQVCodeData* table : std::initializer_list<CQVCodeData*>{
             data.GetHonsiten(), data.GetBumon(), data.GetGensonGroup(), data.GetTiiki(), data.GetSisanSyurui(),
             data.GetIkkatuMeisai(), data.GetSisan(), data.GetShougakuSisan(), data.GetLeaseSisan()})
        EXPECT_GT(table->GetDataCount(), 0) << table->GetTableName();
    EXPECT_EQ(data.GetIkkatuGoukei()->IsDataExist(1), 1);
    const KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();
    EXPECT_EQ(profile.KomonsakiCode, std::string("000101"));  // the business master copied in
    EXPECT_EQ(profile.JigyonendoTo.YMD, 20240331);
    EXPECT_EQ(profile.SisanLength, data.GetSisan()->GetCodeLength());
    EXPECT_EQ(profile.TiikiLength, 2);
    ASSERT_NE(data.GetRireki()->GetRirekiArray(0, ""), nullptr);
    EXPECT_FALSE(data.GetRireki()->GetRirekiArray(0, "")->empty());

    // The regions with their forms, their linked fields filled.
    const TIIKIDATA& chiyoda = *data.GetTiiki()->GetTiikiPtr("01");
    // Asserted rather than expected, because the lines below dereference these pointers.
    ASSERT_NE(chiyoda.ZeimuShousho, nullptr);
    ASSERT_NE(chiyoda.ZeiHou3321, nullptr);
    ASSERT_NE(chiyoda.ZeiHou3322, nullptr);
    EXPECT_EQ(chiyoda.ZeimuShousho->Zeimoku1_NenbunDEF, "令和 6年分");
    // Era and year are joined before comparing: era 5 and year 06, that is Reiwa 6 (2024), give
    // "506", in step with the year text of the form above.
    EXPECT_EQ(chiyoda.ZeiHou3321->Part1.SinkokuNendoGengouDEF + chiyoda.ZeiHou3321->Part1.SinkokuNendoYYDEF, "506");
    EXPECT_EQ(chiyoda.ZeiHou3322->Part1.ZeimokuDEF, "固定資産");
    EXPECT_EQ(chiyoda.ZeiHou3321->Lines.size(), 2u);
    EXPECT_NE(data.GetTiiki()->GetTiikiPtr("02")->ZeimuShousho, nullptr);
    // A region with no such form keeps a null pointer, so callers have to test it before use.
    EXPECT_EQ(data.GetTiiki()->GetTiikiPtr("03")->ZeimuShousho, nullptr);

    // Every asset went through the calculator: computing any row again
    // gives the figures it holds, and they are not the zeros of a row never
    // computed.
    const std::unique_ptr<IQVSisanCalc> calc = QvMakeSisanCalc(data);
    ASSERT_NE(calc, nullptr);
    // The calculator has to be set up from the ledger before CalcAll is called on a row.
    data.GetSisan()->SetUpCalc(*calc);
    double limits = 0;
    for (int32_t i = 0; i < data.GetSisan()->GetDataCount(); ++i) {
        const SISANROWDATA& row = *data.GetSisan()->GetSisanPtrFromIndex(i);
        // Works on a copy, because CalcAll writes its results into the record it is given;
        // recomputing the row itself would compare the new figures with themselves.
        SISANROWDATA again = row;
        calc->CalcAll(&again);
        EXPECT_NE(row.SyutokuNengappi.YMD, 0) << row.Code;
        EXPECT_EQ(row.ShoukyakuGendogaku, again.ShoukyakuGendogaku) << row.Code;
        EXPECT_EQ(row.ToukiShoukyakugaku, again.ToukiShoukyakugaku) << row.Code;
        EXPECT_EQ(row.KeisanKisogaku, again.KeisanKisogaku) << row.Code;
        limits += row.ShoukyakuGendogaku;
    }
    EXPECT_GT(limits, 0);

    // Nothing stays open or locked once the data is in memory.
    EXPECT_FALSE(env.SessionIsOpen());
    // ReadData took the lock itself here, so it also gives it up. When the caller has opened the
    // data beforehand the lock stays, as the test of refused opens shows.
    EXPECT_EQ(data.GetDB()->HasDTMData(), 0);
    EXPECT_TRUE(env.LockIsFree());
    EXPECT_TRUE(env.boxes.shown.empty());
}

// A second read replaces the ledgers, so the rows the builders made of the
// first one (which point into its ledgers) go with them.
TEST(DataSetRead, ReadingAgainFreesTheBuildersRows) {
    ReadEnv env(kDemo, "qv72demo", 1);
    env.data.SetShowProgress(0);
    ASSERT_EQ(env.Read(), 1);
    // Fetches the builders through the data object on every call instead of keeping pointers, so
    // the count after the second read is taken from whatever builders the data then has.
    auto rows = [&] {
        size_t count = 0;
        for (const BEPPYOUEDITION& edition : kBeppyouEditions) {
            const CQVBeppyou& builder = *env.data.GetBeppyou(edition.code);
            for (int32_t table = 0; table < builder.GetTableCount(); ++table)
                count += builder.GetMeisaihyou(table).size();
        }
        return count;
    };
    for (const BEPPYOUEDITION& edition : kBeppyouEditions) env.data.GetBeppyou(edition.code)->ReCalcData();
    // Without rows at this point the zero after the second read would prove nothing.
    ASSERT_GT(rows(), 0u);
    ASSERT_EQ(env.Read(), 1);
    EXPECT_EQ(rows(), 0u);
}

TEST(DataSetRead, WithoutTheProgressWindowTheSameDataIsRead) {
    ReadEnv shown(kDemo, "qv72demo", 1);
    ASSERT_EQ(shown.Read(), 1);
    // Created after the first read has finished, so that read used its own recorder and not the
    // one installed here.
    ReadEnv quiet(kDemo, "qv72demo", 1);
    quiet.data.SetShowProgress(0);
    ASSERT_EQ(quiet.Read(), 1);
    EXPECT_EQ(quiet.window.windowsCreated, 0);
    EXPECT_EQ(quiet.data._fnTotalDataCount(0), shown.data._fnTotalDataCount(0));
    EXPECT_EQ(quiet.Asset("0001").ToukiShoukyakugaku, shown.Asset("0001").ToukiShoukyakugaku);
}

// Business 000101 holds two consecutive years (data 2: 2022/04-2023/03,
// data 1: 2023/04-2024/03): the books join up.
TEST(DataSetRead, TheDemoBooksJoinUpFromOneYearToTheNext) {
    ReadEnv earlier(kDemo, "qv72demo", 2);
    ASSERT_EQ(earlier.Read(), 1);
    ReadEnv later(kDemo, "qv72demo", 1);
    ASSERT_EQ(later.Read(), 1);
    // Guards the fixture: the comparison below makes sense only if one year ends the day before
    // the other begins, here 2023/03/31 and 2023/04/01.
    ASSERT_EQ(earlier.data.GetKanyosaki()->GetKanyosakiData()->JigyonendoTo.YMD, 20230331);
    ASSERT_EQ(later.data.GetKanyosaki()->GetKanyosakiData()->JigyonendoFrom.YMD, 20230401);
    int joined = 0;
    for (int32_t i = 0; i < earlier.data.GetSisan()->GetDataCount(); ++i) {
        const SISANROWDATA& closed = *earlier.data.GetSisan()->GetSisanPtrFromIndex(i);
        // Skipping avoids looking up a missing row, but does not hide it: joined then falls short
        // of the row count and the last check fails.
        if (later.data.GetSisan()->IsExist(closed.Code) != 1) continue;
        const SISANROWDATA& next = *later.data.GetSisan()->GetSisanPtr(closed.Code);
        // Closing book value must equal the next opening value, and the same goes for the
        // depreciation excess or shortfall carried over.
        EXPECT_EQ(closed.KimatuChoubokakaku, next.Kisyuchoubokakaku) << closed.Code;
        EXPECT_EQ(closed.KimatuShoukyakuKafusoku, next.KisyuShoukyakuKafusoku) << closed.Code;
        ++joined;
    }
    EXPECT_EQ(joined, earlier.data.GetSisan()->GetDataCount()) << "every asset of the earlier year is still held";
}

TEST(DataSetRead, AssetsOfTheYearOpeningValuesAndCostsTakenOverFromLeases) {
    ReadEnv env(kRead, "dataset", 1);
    ASSERT_EQ(env.Read(), 1);
    // Founded on 2007/06/01 within the year: acquired in the year from then on.
    EXPECT_EQ(env.Asset("0001").Kisyuchoubokakaku, 0);
    EXPECT_EQ(env.Asset("0002").Kisyuchoubokakaku, 500000);
    EXPECT_EQ(env.Asset("0003").Kisyuchoubokakaku, 500000);  // entered by hand
    EXPECT_EQ(env.Asset("0004").Kisyuchoubokakaku, 1000);    // retired in place before the year
    // A year from 2007/04/01 on takes no depreciable-limit input.
    EXPECT_EQ(env.Asset("0001").ShoukyakukanouInputKubun, 0);
    EXPECT_EQ(env.Asset("0001").ShoukyakukanouInputKingaku, 0.0);
    EXPECT_EQ(env.Asset("0001").ShoukyakukanouInputRitu, 0);
    // Costs stored as taken over from a lease: the lease's booked value
    // decides whether the cost is still the lease's.
    EXPECT_EQ(env.Asset("0005").SyutokugakuInputKubun, 0);
    EXPECT_EQ(env.Asset("0006").SyutokugakuInputKubun, 1);
    EXPECT_EQ(env.Asset("0007").SyutokugakuInputKubun, 0);
    for (const char* code : {"0005", "0006", "0007"}) EXPECT_EQ(env.Asset(code).SyutokugakuInputKubun9, 0) << code;

    ReadEnv dayEarlier(kRead, "dataset", 2);
    ASSERT_EQ(dayEarlier.Read(), 1);
    const SISANROWDATA& kept = dayEarlier.Asset("0001");
    // Kind and rate packed into one number: 1 × 1000000 + 95 = 1000095. Under data key 1 the same
    // fields of asset 0001 read as 0.
    EXPECT_EQ(kept.ShoukyakukanouInputKubun * 1000000 + kept.ShoukyakukanouInputRitu, 1000095);
    EXPECT_EQ(kept.ShoukyakukanouInputKingaku, 50000);
}

namespace {

// Runs `sql` on the demo database of the server and answers the first
// column of its first row as text ("" for none).
std::string DemoSql(const std::string& server, const std::string& sql) {
    // Goes to the database file directly, past CQVDB, so a test can store values and read them
    // back without the checks of the column read.
    const std::string file = (dataserver::ServerPath(server) / "qv72demo.qvdb").string();
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
            // One step is enough: SQLite carries out an UPDATE completely in its first step and
            // answers SQLITE_DONE, while a SELECT delivers its first row. The text must be copied
            // before the statement is finalized, as SQLite owns it.
            const int rc = sqlite3_step(st);
            if (rc == SQLITE_ROW && sqlite3_column_text(st, 0))
                answer = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
                ADD_FAILURE() << sqlite3_errmsg(db);
        } else {
            ADD_FAILURE() << sqlite3_errmsg(db);
        }
        // Finalizing comes before closing, since sqlite3_close refuses a connection with open
        // statements. A null statement, left by a failed prepare, is accepted.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return answer;
}

}  // namespace

TEST(DataSetRead, AStoredAmountNotFiniteOrPastWholeYenStopsTheReadNamingTableRowAndColumn) {
    struct Case {
        const char* table;
        const char* column;
        const char* stored;  // SQL literal
        const char* shown;
    };
    // The literals cover both infinities (9e999 is too large for a double), a huge finite value,
    // and both signs at 2^53 = 9007199254740992, the first magnitude refused. From there on
    // neighbouring whole numbers can share one double. The last text of a case is how the value
    // appears in the message.
    const Case cases[] = {
        {"QvSisan", "KaiteiSyutokugaku", "9e999", "inf"},
        {"QvSisan", "Kisyuchoubokakaku", "-9e999", "-inf"},
        {"QvIkkatuGoukei", "Zenkikurikosi", "1e300", "1e+300"},
        {"QvIkkatuMeisai", "Syutokukakaku", "9007199254740992.0", "9007199254740992"},
        {"QvLeaseSisan", "ShiharaiLease", "-9007199254740992", "-9007199254740992"},
        {"QvShougakuSisan", "Syutokukakaku", "4611686018427387904", "4611686018427387904"},
        {"QvKensakujouken", "SyutokukakakuTo", "9e999", "inf"},
    };
    // One copy serves all the cases, which is why a case puts the old value back before the next
    // one runs.
    const ReadEnv::Built demo{qvtest::CopyFixtureServerOf(kDemo)};
    for (const Case& c : cases) {
        const std::string table = c.table, column = c.column;
        // Picks one existing row of data key 1, whose rowid also has to appear in the message.
        const std::string rowid = DemoSql(demo.server, "SELECT max(rowid) FROM " + table + " WHERE Y7DataKey=1");
        ASSERT_FALSE(rowid.empty()) << c.table;
        const std::string where = " WHERE rowid=" + rowid;
        // quote() answers the old value as an SQL literal, so it can be put straight into the
        // restoring UPDATE, whether it is a number, a text or NULL.
        const std::string before = DemoSql(demo.server, "SELECT quote(" + column + ") FROM " + table + where);
        DemoSql(demo.server, "UPDATE " + table + " SET " + column + "=" + c.stored + where);
        ReadEnv env(demo, "qv72demo", 1);
        CQVException raised;
        // Calls ReadData directly, as Read() would turn the expected exception into a test
        // failure.
        try {
            (void)env.data.ReadData(1);
            ADD_FAILURE() << "read with " << c.table << "." << c.column << " = " << c.stored;
            continue;
        } catch (const CQVException& e) {
            raised = e;
        }
        // For the first case and a rowid N this reads "AMOUNT ERROR [QvSisan] [ROWID N]
        // [KaiteiSyutokugaku] [inf]".
        EXPECT_EQ(raised.GetMessage(), "AMOUNT ERROR [" + table + "] [ROWID " + rowid + "] [" + c.column + "] [" +
                                           c.shown + "]");
        // Raised by the column read itself, before the row is used.
        ASSERT_GE(raised.GetTrailCount(), 1);
        EXPECT_EQ(raised.GetTrailItem(0).strClassName, "CQVDB");
        EXPECT_EQ(raised.GetTrailItem(0).strMethod, "GetColumn()");
        EXPECT_FALSE(env.SessionIsOpen());
        DemoSql(demo.server, "UPDATE " + table + " SET " + column + "=" + before + where);
    }

    // Just below 2^53 every whole yen is still exact: read as stored.
    ReadEnv env(demo, "qv72demo", 1);
    // The largest accepted magnitude, 2^53 - 1, with a minus sign. The environment already exists,
    // but nothing has been read yet, so the update is seen by the read below.
    DemoSql(demo.server, "UPDATE QvSisan SET Kisyuchoubokakaku=-9007199254740991.0 WHERE Y7DataKey=1 AND SisanCode='0001'");
    ASSERT_EQ(env.Read(), 1);
    EXPECT_EQ(env.Asset("0001").Kisyuchoubokakaku, -9007199254740991.0);
}

TEST(DataSetRead, TheAssetCodeLengthComesFromTheLedgerThatHoldsAssets) {
    struct Case {
        int32_t dataKey, length;
    };
    // Each pair is a data key and the code length expected in the profile; key 1, for instance,
    // holds codes such as 0001 and gives 4.
    for (const Case& c : {Case{1, 4}, Case{3, 5}, Case{4, 6}}) {
        ReadEnv env(kRead, "dataset", c.dataKey);
        env.data.SetShowProgress(0);
        ASSERT_EQ(env.Read(), 1);
        EXPECT_EQ(env.data.GetKanyosaki()->GetKanyosakiData()->SisanLength, c.length) << c.dataKey;
    }
}

TEST(DataSetRead, RefusedOpensReadNothingAndHoldNothing) {
    // A data password answered wrongly.
    ZarnDTMSetPasswordPrompt([](const std::string&, const std::string&, std::string& password) {
        // Answering true submits the password, so it is the wrong text that refuses the read and
        // not a cancelled prompt.
        password = "wrong";
        return true;
    });
    {
        ReadEnv env(kRead, "dataset", 6);
        EXPECT_EQ(env.Read(), 0);
        // The refusal comes before any window is made or any profile is filled in.
        EXPECT_EQ(env.window.windowsCreated, 0);
        EXPECT_EQ(env.data.GetKanyosaki()->GetKanyosakiData()->KomonsakiCode, std::string());
        EXPECT_EQ(env.data.GetDB()->HasDTMData(), 0);
        EXPECT_TRUE(env.LockIsFree());
    }
    // The prompt is set through a free function and would outlast this test, so it is taken out
    // again for the tests that follow.
    ZarnDTMSetPasswordPrompt(nullptr);

    // The data in use by another session: the read stops with its message.
    ReadEnv env(kRead, "dataset", 1);
    auto holder = env.Other();
    // The second session keeps the lock from here until its ReleaseDTMData, so the read in between
    // has to be turned away.
    ASSERT_EQ(holder->LockCheck(1), 1);
    EXPECT_EQ(env.Read(), 0);
    ASSERT_EQ(env.boxes.shown.size(), 1u);
    EXPECT_EQ(env.boxes.shown[0].text, "選択したデータは現在使用中です。");
    EXPECT_EQ(env.data.GetSisan()->GetDataCount(), 0);
    EXPECT_FALSE(env.SessionIsOpen());
    holder->ReleaseDTMData();

    // The shell's road: the data object it hands over stays its own.
    ASSERT_EQ(env.data.GetDB()->CheckOpenData(1), 1);
    ASSERT_EQ(env.Read(), 1);
    EXPECT_EQ(env.data.GetDB()->HasDTMData(), 1);
    EXPECT_FALSE(env.LockIsFree());
    env.data.GetDB()->ReleaseDTMData();
    EXPECT_TRUE(env.LockIsFree());
}

TEST(DataSetRead, AFailedReadClosesTheWindowAndReleasesSessionAndLock) {
    // Data key 5 refers to an asset type that does not exist, so the read breaks off partway, with
    // the window, session and lock already in use.
    ReadEnv env(kRead, "dataset", 5);
    CQVException raised;
    try {
        (void)env.data.ReadData(1);
        FAIL() << "no failure";
    } catch (const CQVException& e) {
        raised = e;
    }
    EXPECT_EQ(raised.GetMessage(), "NOT EXIST SISANSYURUI [0001][00000099]");
    // The outermost trail item is ReadData, which shows that the exception passed through it and
    // that the cleanup checked below did not swallow it.
    const TRAILITEM last = raised.GetTrailItem(raised.GetTrailCount() - 1);
    EXPECT_EQ(last.strClassName, "CQVData");
    EXPECT_EQ(last.strMethod, "ReadData()");
    EXPECT_TRUE(env.window.ended);
    EXPECT_EQ(env.window.windowsDeleted, 1);
    EXPECT_FALSE(env.SessionIsOpen());
    EXPECT_EQ(env.data.GetDB()->HasDTMData(), 0);
    EXPECT_TRUE(env.LockIsFree());
    EXPECT_EQ(env.data.GetSisanSyurui()->GetDataCount(), 1);  // the tables keep what they read
}

TEST(DataSetCreate, OwnsEveryObjectUntilDeleted) {
    CQVData data;
    EXPECT_EQ(data.GetDB(), nullptr);
    // Before CreateClass the getters answer null, whereas ReadData raises.
    EXPECT_EQ(qvtest::MessageOf([&] { (void)data.ReadData(1); }), "CREATECLASS NOT CALLED");
    data.CreateClass();
    EXPECT_NE(data.GetDB(), nullptr);
    EXPECT_NE(data.GetIkkatuMeisai(), nullptr);
    EXPECT_NE(data.GetIkkatuGoukei(), nullptr);
    EXPECT_NE(data.GetShougakuSisan(), nullptr);
    EXPECT_NE(data.GetLeaseSisan(), nullptr);
    EXPECT_NE(data.GetHoujinzei(), nullptr);
    EXPECT_NE(data.GetBeppyou1606H37(), nullptr);
    // The profile is one shared object reached by two ways, so a change through either is seen
    // through the other.
    EXPECT_EQ(data.GetKanyosaki()->GetKanyosakiData(), data.GetProfileData());
    data.DeleteClass();
    // A second call must do no harm, as the objects are already gone and their pointers null; the
    // destructor of data still runs after it.
    data.DeleteClass();
    EXPECT_EQ(data.GetDB(), nullptr);
    EXPECT_EQ(data.GetBeppyou1601(), nullptr);
    EXPECT_EQ(data.GetProfileData(), nullptr);
}
