/*
 * Exercises reading the asset ledger from a database and writing it back. An environment opens a
 * numbered data set, the master tables are read first, and then the ledger is read so that its
 * rows can link to those masters. The read is checked for order, for the way stored values are
 * adjusted, and for leaving no rows behind after an error. The write is checked by a full round
 * trip through the same database and by refusals that must come before the stored rows are
 * deleted. A last test reads the demo ledgers and checks their links and variety.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DatasetTestUtil.h"
#include "LedgerTestEnv.h"
#include "platform/text/Sjis.h"
#include "platform/ui/ProgressWindow.h"
#include "tests/support/SeveralReaders.h"

using qvtest::LedgerEnv;
using qvtest::MessageOf;

namespace {

// The codes are listed in index order, so a comparison checks the order of the rows as well as
// their number.
std::vector<std::string> Codes(CQVCodeData& table) {
    std::vector<std::string> codes;
    for (int32_t i = 0; i < table.GetDataCount(); ++i) codes.push_back(table.GetDataPtrFromIndex(i)->Code);
    return codes;
}

// The parts are compared one by one because a date can be half filled: asset 000100 is read with
// an era and a day while its YMD is still 0.
bool AllZero(const WAREKIDATA& d) { return d.YMD == 0 && d.Era == 0 && d.EraYear == 0 && d.Month == 0 && d.Day == 0; }

// The six entries of the period that an asset leaving at its opening value drops.
bool PeriodInputsCleared(const SISANDATA& r) {
    return r.AssyukuTorikuzushigaku == 0 && r.ShoukyakuTukisuuInputKubun == 0 && r.ShoukyakuTukisuuInput == 0 &&
           r.NinniShoukyakuInputKubun == 0 && r.NinniShoukyakuInput == 0 && r.HyoukasonTouki == 0;
}

// The ledger is read on one session, or in runs of rows on several threads
// with a session each; the outcome is the same.
const char* const kReadRoads[] = {"one session", "several sessions"};

// Compares the pointer and not the text, so callers must pass an element of kReadRoads. Null
// stands for one session; otherwise the caller holds the returned object for as long as the reads
// go on.
std::unique_ptr<qvtest::SeveralReaders> Road(const char* road) {
    return road == kReadRoads[1] ? std::make_unique<qvtest::SeveralReaders>(4) : nullptr;
}

}  // namespace

TEST(SisanRead, ReadsInCodeOrderWithTheCodeLengthAndProgress) {
    for (const char* road : kReadRoads) {
        SCOPED_TRACE(road);
        const auto readers = Road(road);
        LedgerEnv env(1);
        // The masters must be in memory before the ledger is read, because each row is linked to
        // its type, branch and region on the way in.
        env.ReadMasters();
        platform::RecordingProgressWindow window;
        env.sisan->Read(&window);
        EXPECT_EQ(Codes(*env.sisan),
                  (std::vector<std::string>{"000100", "000201", "000300", "000400", "000500", "000600", "000700",
                                            "000800", "000900", "001000", "001100"}));
        // Each key has six characters, four for the asset code and two for the sub-code, with
        // zeros where there is none, as in "000100".
        EXPECT_EQ(env.sisan->GetCodeLength(), 4);
        EXPECT_EQ(env.sisan->GetDataPtrFromNaibuCD("000000000010")->Code, "001000");
        EXPECT_EQ(window.messages, std::vector<std::string>{"資産情報を読込んでいます。"});
        // One step for each of the eleven rows, on either road.
        EXPECT_EQ(window.stepCount, 11);
        EXPECT_TRUE(env.Row("000100").Name.empty());
    }
}

TEST(SisanRead, NormalisesTheStoredCodesAndLinksTheMasters) {
    LedgerEnv env(1);
    env.ReadMasters();
    env.sisan->Read(nullptr);
    // Links are compared by address below: a row must point to the master's own entry and not to a
    // copy.
    auto* tiiki = env.data.GetTiiki();
    struct Case {
        const char* code;
        const char* rule;
        std::function<void(const SISANROWDATA&)> check;
    };
    const Case cases[] = {
        {"000100", "trailing blanks, links, a missing department, no move", [&](const SISANROWDATA& r) {
             EXPECT_EQ(r.SisanCode, "0001");
             EXPECT_EQ(r.HonsitenCode, "0001");
             EXPECT_EQ(r.HonsitenData, env.data.GetHonsiten()->GetDataPtr("0001"));
             // A department that is not in the master leaves a null link and also empties the
             // code, so the two never disagree here.
             EXPECT_EQ(r.BumonData, nullptr);
             EXPECT_TRUE(r.BumonCode.empty());
             EXPECT_EQ(r.GensonGroupCode, "01");
             EXPECT_EQ(r.SisanSyuruiData->Code, "70");
             EXPECT_EQ(r.TiikiData, tiiki->GetTiikiPtr("01"));
             EXPECT_EQ(r.TiikiDataZenkai, r.TiikiData);
             EXPECT_EQ(r.TiikiCodeZenkai, "01");
             EXPECT_EQ(r.SyutokuNengappi.Era, 5);
             EXPECT_EQ(r.SyutokuNengappi.Day, 1);
             EXPECT_EQ(r.SyutokuNengappi.YMD, 0);  // the calculator completes it
         }},
        {"000100", "stored 9s", [](const SISANROWDATA& r) {
             EXPECT_EQ(r.SyutokugakuInputKubun, 1);
             EXPECT_EQ(r.SyutokugakuInputKubun9, 9);
             EXPECT_EQ(r.ZoukajiyuuInputKubun, 0);
             EXPECT_EQ(r.ZoukajiyuuInputKubun9, 1);
             EXPECT_EQ(r.YuukyuuKadou1, 0);
             EXPECT_EQ(r.YuukyuuKadou5, 0);
         }},
        {"000201", "a move between regions; disposal kind given", [&](const SISANROWDATA& r) {
             EXPECT_EQ(r.SisanBukatuCode, "01");
             EXPECT_EQ(r.IdouUmu, 1);
             // In asset 000100, which has no move, this link equals the current region; here it is
             // filled with region 02.
             EXPECT_EQ(r.TiikiCodeZenkai, "02");
             EXPECT_EQ(r.TiikiDataZenkai, tiiki->GetTiikiPtr("02"));
             EXPECT_EQ(r.SyutokugakuInputKubun, 2);
             EXPECT_EQ(r.SyutokugakuInputKubun9, 0);
             EXPECT_EQ(r.YuukyuuKadou2, 9);
             EXPECT_EQ(r.JyokyakuSyurui, 1);
         }},
        {"000300", "disposed of earlier", [](const SISANROWDATA& r) {
             // The disposal flag itself survives; the date, method, kind and amounts that belong
             // to it are cleared.
             EXPECT_EQ(r.JyokyakuKubun, 1);
             EXPECT_TRUE(AllZero(r.JyokyakuNengappi));
             EXPECT_EQ(r.JyokyakuKeisanhouhou, 0);
             EXPECT_EQ(r.JyokyakuSyurui, 0);
             EXPECT_EQ(r.JyobaikyakuKakaku, 0);
             EXPECT_EQ(r.Kisyuchoubokakaku, 0);
         }},
        {"000400", "lease-period straight line", [](const SISANROWDATA& r) {
             EXPECT_EQ(r.JyokyakuKubun, 0);
             EXPECT_EQ(r.ZenkiJyokyakuKubun, 0);
             EXPECT_EQ(r.YuushiUmn, 0);
             EXPECT_EQ(r.YuushiKeisanhouhou, 0);
             EXPECT_EQ(r.YuushiShobunkagaku, 0);
             // Without a region both links are null and both codes are empty.
             EXPECT_EQ(r.TiikiData, nullptr);
             EXPECT_EQ(r.TiikiDataZenkai, nullptr);
             EXPECT_TRUE(r.TiikiCode.empty());
             EXPECT_TRUE(r.TiikiCodeZenkai.empty());
             EXPECT_EQ(r.IdouUmu, 0);
         }},
        {"000500", "write-off in place without a method",
         [](const SISANROWDATA& r) { EXPECT_EQ(r.YuushiKeisanhouhou, 2); }},
        {"000600", "disposed of at the opening value", [](const SISANROWDATA& r) {
             EXPECT_TRUE(PeriodInputsCleared(r));
             // Only the entries of the period are dropped; the disposal flag and its kind remain.
             EXPECT_EQ(r.JyokyakuKubun, 1);
             EXPECT_EQ(r.JyokyakuSyurui, 2);
         }},
        {"000700", "written off in place at the opening value", [](const SISANROWDATA& r) {
             EXPECT_TRUE(PeriodInputsCleared(r));
             // The write-off in place is kept under its own flag and does not count as a disposal,
             // so the disposal flag and price are 0.
             EXPECT_EQ(r.JyokyakuKubun, 0);
             EXPECT_EQ(r.JyobaikyakuKakaku, 0);
             EXPECT_EQ(r.YuushiUmn, 1);
         }},
        {"000800", "not depreciable", [](const SISANROWDATA& r) {
             // For an asset of type 00 the disposal method and kind are both expected to be 0.
             EXPECT_EQ(r.SisanSyuruiData->Code, "00");
             EXPECT_EQ(r.JyokyakuKeisanhouhou, 0);
             EXPECT_EQ(r.JyokyakuSyurui, 0);
         }},
        {"000900", "no moves recorded", [&](const SISANROWDATA& r) {
             // An asset without moves takes no memory for move rows, yet the branch and region
             // before the move are still filled in.
             EXPECT_TRUE(r.Idou.IsEmpty());
             EXPECT_EQ(r.IdouTukiKeijyou, 0);
             EXPECT_EQ(r.IdouMaeHonsitenCode, "0002");
             EXPECT_EQ(r.IdouMaeTiikiData, tiiki->GetTiikiPtr("02"));
             EXPECT_EQ(r.SyuruibetuMeisaiSyutokuNengappi.Era, 5);  // read as stored
         }},
        {"001000", "moves recorded; optional impairment methods", [&](const SISANROWDATA& r) {
             const SISANIDOUDATA& move = r.Idou[0];
             EXPECT_EQ(move.IdouInputFlag, 1);
             EXPECT_EQ(move.IdouNengappi.YMD, 20241001);
             EXPECT_EQ(move.IdouHonsitenCode, "0002");
             // The rule for a missing department holds for move rows too: null link, empty code.
             EXPECT_EQ(move.IdouBumonData, nullptr);
             EXPECT_TRUE(move.IdouBumonCode.empty());
             EXPECT_EQ(move.IdouTiikiData, tiiki->GetTiikiPtr("02"));
             EXPECT_EQ(r.Idou[1].IdouInputFlag, 0);
             EXPECT_EQ(r.IdouTukiKeijyou, 1);
             EXPECT_EQ(r.IdouMaeHonsitenCode, "0001");
             EXPECT_EQ(r.GensonThouhou, 0);
             EXPECT_EQ(r.GensonKhouhou, 1);
         }},
        {"001100", "a name longer than its field; date columns", [](const SISANROWDATA& r) {
             // The name is cut to 25 full-width characters. At two bytes each in Shift-JIS that is
             // 50 bytes, and no character is split.
             EXPECT_EQ(r.SisanMeishou, "一二三四五六七八九十一二三四五六七八九十一二三四五");
             EXPECT_EQ(sjis::ByteLength(r.SisanMeishou), 50);
             // A date column arrives complete, with YMD and era both set, unlike the acquisition
             // date of asset 000100, whose YMD is still 0 after the read.
             EXPECT_EQ(r.KeikaLeaseFrom.YMD, 20080401);
             EXPECT_EQ(r.KeikaLeaseFrom.Era, 4);
             EXPECT_EQ(r.TaiyouNennsuu, 15);
             EXPECT_EQ(r.JyokyosaimuBikou1, "原状回復義務");
         }},
    };
    // The cases share one ledger that was read once, so a check must not change a row.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + ": " + c.rule);
        c.check(env.Row(c.code));
    }
}

TEST(SisanRead, RefusesARowItCannotKeepAndLeavesTheLedgerAsItWas) {
    struct Case {
        int32_t dataKey;
        const char* message;
    };
    // Each number selects a data set with its own fault. For the set with two bad rows the first
    // must be reported on both roads, whichever thread meets its fault earlier.
    const Case cases[] = {
        {2, "NOT EXIST SISANSYURUI [0003][00000099]"},  // the first of two bad rows
        {3, "DUPLICATE CODE [000100] [QvSisan]"},
        {4, "CODE LENGTH ERROR [00002] [QvSisan]"},
    };
    for (const char* road : kReadRoads) {
        const auto readers = Road(road);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(road) + ", data " + std::to_string(c.dataKey));
            LedgerEnv env(c.dataKey);
            env.ReadMasters();
            // The exception is caught by hand because both its message and its trail are examined.
            // The last trail entry is the outermost method, Read.
            try {
                env.sisan->Read(nullptr);
                ADD_FAILURE() << "read without an error";
            } catch (const CQVException& e) {
                EXPECT_EQ(e.GetMessage(), c.message);
                EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "Read()");
            }
            // No row may stay behind, even though a duplicate can only be noticed after an earlier
            // row with the same code.
            EXPECT_EQ(env.sisan->GetDataCount(), 0);
            EXPECT_EQ(env.sisan->GetCodeLength(), 4);
        }
    }

    LedgerEnv empty(5);
    empty.ReadMasters();
    // A length of 6 is set so that a change would show: with no rows to take a length from, the
    // read must leave it as it was.
    empty.sisan->SetCodeLength(6);
    empty.sisan->Read(nullptr);
    EXPECT_EQ(empty.sisan->GetDataCount(), 0);
    EXPECT_EQ(empty.sisan->GetCodeLength(), 6);
}

TEST(SisanWrite, StoresEveryColumnTheReadReadsBack) {
    LedgerEnv env(1);
    env.ReadMasters();
    env.sisan->Read(nullptr);
    // A byte field keeps the low byte of a wider value; a row marked deleted
    // is left out.
    const int32_t wide = 300;
    env.Row("000100").TaiyouNennsuuCihouzei = 40;
    env.Row("000100").KeikaLeaseKubun = static_cast<uint8_t>(wide);
    env.Row("000500").SakujoFlag = 1;
    platform::RecordingProgressWindow window;
    env.sisan->Write(&window);
    EXPECT_EQ(window.messages, std::vector<std::string>{"資産情報を保存しています。"});
    // Eleven rows were read and one is marked deleted, so ten are written.
    EXPECT_EQ(window.stepCount, 10);

    // The database moves to the new environment. The first one still has its rows in memory, and
    // they serve as the expected values.
    LedgerEnv again(std::move(env.db));
    again.ReadMasters();
    again.sisan->Read(nullptr);
    ASSERT_EQ(again.sisan->GetDataCount(), 10);
    EXPECT_EQ(again.sisan->IsExist("000500"), 0);
    // 300 - 256 = 44. This field is checked here on its own and passed over in the loop below.
    EXPECT_EQ(again.Row("000100").KeikaLeaseKubun, 44);
    for (int32_t i = 0; i < again.sisan->GetDataCount(); ++i) {
        const SISANROWDATA& after = *again.sisan->GetSisanPtrFromIndex(i);
        // The rows are matched by code and not by index, because the first ledger still holds
        // 000500 and the positions after it differ.
        const SISANROWDATA& before = env.Row(after.Code);
        SCOPED_TRACE(after.Code);
        EXPECT_EQ(after.NaibuCode, before.NaibuCode);
        // The field table holds a member pointer for the kind of each field, and a comparison runs
        // only where its pointer is set. A column added to the table with one of these kinds is
        // therefore covered without touching this test.
        for (const SISANFIELDDEF& f : SisanFields()) {
            if (!f.HasColumn() || std::string(f.name) == "KeikaLeaseKubun") continue;
            // Asset 000900 has era 5 in this date after the first read and only zeros after the
            // second, so a plain comparison would fail.
            if (std::string(f.name) == "SyuruibetuMeisaiSyutokuNengappi") continue;  // below
            if (f.intField) {
                EXPECT_EQ(after.*f.intField, before.*f.intField) << f.name;
            }
            if (f.byteField) {
                // The plus sign turns the byte into an integer, so a failure prints a number and
                // not a character.
                EXPECT_EQ(+(after.*f.byteField), +(before.*f.byteField)) << f.name;
            }
            if (f.doubleField) {
                EXPECT_EQ(after.*f.doubleField, before.*f.doubleField) << f.name;
            }
            if (f.textField) {
                EXPECT_EQ(after.*f.textField, before.*f.textField) << f.name;
            }
            if (f.dateField) {
                EXPECT_EQ((after.*f.dateField).YMD, (before.*f.dateField).YMD) << f.name;
                EXPECT_EQ((after.*f.dateField).Day, (before.*f.dateField).Day) << f.name;
            }
            if (f.syuruiLink) {
                // The two environments have masters of their own, so the types are compared by
                // code; their addresses differ.
                EXPECT_EQ((after.*f.syuruiLink)->Code, (before.*f.syuruiLink)->Code) << f.name;
            }
            if (f.idouField) {
                // Reading a row that was never filled gives a blank one, so the loop also works
                // for assets without moves.
                for (std::size_t n = 0; n < SISANIDOUROWS::kCount; ++n) {
                    EXPECT_EQ((after.*f.idouField)[n].IdouNengappi.YMD, (before.*f.idouField)[n].IdouNengappi.YMD);
                    EXPECT_EQ((after.*f.idouField)[n].IdouHonsitenCode, (before.*f.idouField)[n].IdouHonsitenCode);
                    EXPECT_EQ((after.*f.idouField)[n].IdouTiikiCode, (before.*f.idouField)[n].IdouTiikiCode);
                }
            }
        }
    }
    // A listing date that was not entered is not stored.
    EXPECT_TRUE(AllZero(again.Row("000900").SyuruibetuMeisaiSyutokuNengappi));
}

TEST(SisanWrite, RefusesALedgerWithAnAssetWithoutItsTypeBeforeDeletingAnything) {
    LedgerEnv env(1);
    env.ReadMasters();
    env.sisan->Read(nullptr);
    // The link is removed in memory only; the stored row keeps its type and can be read again
    // afterwards.
    env.Row("000201").SisanSyuruiData = nullptr;
    EXPECT_EQ(MessageOf([&] { env.sisan->Write(nullptr); }), "NOT EXIST SISANSYURUI [0002-01]");
    // The ledger is emptied so that the count of 11 can only come from the database, which shows
    // that nothing had been deleted.
    env.sisan->ClearData();
    env.sisan->Read(nullptr);
    EXPECT_EQ(env.sisan->GetDataCount(), 11);
}

TEST(SisanWrite, ADateThatDoesNotExistIsRefusedBeforeDeletingAnything) {
    LedgerEnv env(1);
    env.ReadMasters();
    env.sisan->Read(nullptr);
    const int32_t count = env.sisan->GetDataCount();
    // 30 February 2023 does not exist, although each part of the date looks plausible by itself.
    env.Row("000201").KeikaLeaseFrom = WAREKIDATA{20230230, 5, 5, 2, 30};
    EXPECT_THROW(env.sisan->Write(nullptr), CQVException);
    env.sisan->ClearData();
    env.sisan->Read(nullptr);
    EXPECT_EQ(env.sisan->GetDataCount(), count);
}

TEST(SisanRead, TheDemoLedgersReadWithEveryLinkInPlace) {
    for (int32_t key : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(key);
        LedgerEnv env(qvtest::OpenDemo(key));
        env.ReadMasters();
        env.sisan->Read(nullptr);
        // Stops here for an empty ledger, since the loop below would otherwise pass without
        // checking a row.
        ASSERT_GT(env.sisan->GetDataCount(), 0);
        for (int32_t i = 0; i < env.sisan->GetDataCount(); ++i) {
            const SISANROWDATA& r = *env.sisan->GetSisanPtrFromIndex(i);
            EXPECT_NE(r.SisanSyuruiData, nullptr) << r.Code;
            EXPECT_NE(r.HonsitenData, nullptr) << r.Code;
        }
    }
    // The main business holds every depreciation method, disposals, a
    // write-off in place, a compression entry, impairments and a retirement
    // obligation, over several types, branches, departments and regions.
    LedgerEnv env(qvtest::OpenDemo(1));
    env.ReadMasters();
    env.sisan->Read(nullptr);
    std::set<int32_t> methods;
    std::set<std::string> types, branches, departments, regions;
    int disposed = 0, inPlace = 0, compressed = 0, impaired = 0, obligations = 0, moved = 0;
    for (int32_t i = 0; i < env.sisan->GetDataCount(); ++i) {
        const SISANROWDATA& r = *env.sisan->GetSisanPtrFromIndex(i);
        methods.insert(r.ShoukyakuHouhou);
        types.insert(r.SisanSyuruiData->Code);
        branches.insert(r.HonsitenCode.str());
        // Department and region are optional, so only rows with a link count; an empty code would
        // otherwise be a further entry in the set.
        if (r.BumonData) departments.insert(r.BumonCode.str());
        if (r.TiikiData) regions.insert(r.TiikiCode.str());
        disposed += r.JyokyakuKubun;
        inPlace += r.YuushiUmn;
        // This field holds a kind and not a flag, so it is compared with 0 where the others are
        // simply added up.
        compressed += r.AssyukuKeiriKubun != 0;
        // An asset with both flags set would count twice here.
        impaired += r.GensonToukiFlag + r.GensonKanendoFlag;
        obligations += r.JyokyosaimuKeijyouFlag;
        moved += r.IdouJissiFlag;
    }
    // These sets and counts are exact, so a change to the demo data of the main business must be
    // matched here. Only the number of types is a lower limit.
    EXPECT_EQ(methods, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_GE(types.size(), 8u);
    EXPECT_EQ(branches.size(), 4u);
    EXPECT_EQ(departments.size(), 4u);
    EXPECT_EQ(regions.size(), 4u);
    EXPECT_EQ(disposed, 2);
    EXPECT_EQ(inPlace, 1);
    EXPECT_EQ(compressed, 1);
    EXPECT_EQ(impaired, 2);
    EXPECT_EQ(obligations, 1);
    EXPECT_EQ(moved, 1);
}
