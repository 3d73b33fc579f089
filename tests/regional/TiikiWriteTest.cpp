// The regions edited in memory, written back with their forms and carried forward.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../dataset/DatasetTestUtil.h"
#include "RegionTestEnv.h"
#include "../dataset/TableSnapshot.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "platform/ui/ProgressWindow.h"
#include "regional/QVTiiki.h"
#include "regional/QvZeiHou3321N.h"
#include "regional/QvZeiHou3322N.h"
#include "regional/QvZeimuShoushoN.h"

namespace {

// The region table comes first, then the certificate's one table, then four tables for each of the
// two statements. Snapshots and the row counts below walk this list, so a table missing from it
// would go unchecked in the tests that compare snapshots.
const std::vector<std::string> kTables = {"QvTiiki",        "QvZeimuShoushoN", "QvZeiHou33211N", "QvZeiHou33212N",
                                          "QvZeiHou33213N", "QvZeiHou33214N",  "QvZeiHou33221N", "QvZeiHou33222N",
                                          "QvZeiHou33223N", "QvZeiHou33224N"};

using qvtest::RegionEnv;

std::vector<std::string> Snapshot(RegionEnv& env) { return qvtest::Snapshot(*env.db, kTables); }

// Pairs each region's code with its internal code in array order, for example "04/00000004". One
// comparison therefore checks the order, the number of regions and the internal code each one was
// given.
std::vector<std::string> Codes(CQVTiiki& t) {
    std::vector<std::string> codes;
    for (int32_t i = 0; i < t.GetDataCount(); ++i)
        codes.push_back(t.GetTiikiPtrFromIndex(i)->Code + "/" + t.GetTiikiPtrFromIndex(i)->NaibuCode);
    return codes;
}

}  // namespace

// Every column of the region table and of the nine form tables holds a value
// of its own; reading and writing it back leaves every row as it was.
TEST(TiikiWrite, EveryColumnOfEveryTableSurvivesAReadAndAWrite) {
    RegionEnv env;
    CQVDB& db = *env.db;
    auto region = [](int32_t r) { return std::to_string(r + 1); };
    // Raised by 100000 before each fill, so the first table is filled from 100000, the second from
    // 200000 and so on, and no two tables start from the same seed.
    int seed = 0;
    for (const std::string& table : kTables) {
        const bool lines = table == "QvZeiHou33214N" || table == "QvZeiHou33224N";
        // Three regions; the statements' lines two to a region (a page).
        qvtest::FillTable(db, table, lines ? 6 : 3, seed += 100000, [&](const std::string& c, int32_t row) {
            // Line tables have two rows to a region: rows 0 and 1 belong to region 0, rows 4 and 5
            // to region 2. In the other tables the row number is the region number.
            const int32_t r = lines ? row / 2 : row;
            // The internal code ties a form row to its region, so the same region must give the
            // same text in each table: region 0 gives "00000001" everywhere. A row whose code
            // matched no region would not survive the write.
            if (c == "TiikiNaibuCode") return "0000000" + region(r);
            if (c == "Code") return "0" + region(r);
            // The counter is the position within its owner: 0 and 1 for a region's two lines, 0 to
            // 2 across the region table, and 0 for forms with one row per region. Row 5 of a line
            // table is region 2, counter 1.
            if (c == "DataCounter") return std::to_string(lines ? row % 2 : table == "QvTiiki" ? row : 0);
            // The length is tested first because size() - 4 would wrap round for a shorter name
            // and compare would throw.
            if (c.size() > 4 && c.compare(c.size() - 4, 4, "Flag") == 0) return std::string("1");
            return std::string();
        });
    }
    const std::vector<std::string> before = Snapshot(env);
    env.Read().Write(nullptr);
    EXPECT_EQ(qvtest::SnapshotDiff(before, Snapshot(env)), "");
    // Equal snapshots could also come from a read that loaded nothing followed by a write that
    // stored nothing. Three regions in memory show that the read did its part.
    EXPECT_EQ(env.regions->GetDataCount(), 3);
}

// Editing in memory, then one write: the tables hold exactly the regions in
// array order and exactly their forms.
TEST(TiikiWrite, EditedRegionsAreWrittenInOrderWithExactlyTheirForms) {
    RegionEnv env;
    CQVTiiki& t = env.Read();
    platform::RecordingProgressWindow window;
    ASSERT_EQ(t.Insert("04", "港区"), 1);
    // A new statement starts with one page of two lines, and the added page makes four. Without
    // it, index 3 on the line below would lie past the end.
    t.AddFormEx("04", "SOZ050");
    t.AddPaper("04", "SOZ050");
    t.GetTiikiPtr("04")->ZeiHou3321->Lines[3]->Aran = "四行目";
    // The whole region goes, with its forms. The new region was inserted while 03 still existed,
    // so it is numbered after 00000003 and gets 00000004.
    ASSERT_EQ(t.Delete("03"), 1);
    // SOZ070 is the certificate. Region 01 keeps both its statements, so the write has to drop one
    // form's row while it stores the others of the same region.
    t.DeleteFormEx("01", "SOZ070");
    t.Write(&window);
    EXPECT_EQ(window.messages.back(), "申告先地域を保存しています。");
    // One step for each region written: three were read, one was inserted and one deleted.
    EXPECT_EQ(window.stepCount, 3);

    // Reading again makes the checks look at what the tables hold and not at what was edited in
    // memory.
    CQVTiiki& back = env.Read();
    EXPECT_EQ(Codes(back), (std::vector<std::string>{"01/00000001", "02/00000002", "04/00000004"}));
    // Sorted by code and not by counter, so that 0, 1, 2 proves something: the counters follow the
    // array and close the gap left by region 03.
    auto rs = env.db->ExecuteQuery("SELECT DataCounter FROM QvTiiki WHERE Y7DataKey=1 ORDER BY Code", {});
    std::vector<int32_t> counters;
    for (; !rs->IsEOF(); rs->MoveNext()) counters.push_back(env.db->GetColumnLong(rs.get(), "DataCounter"));
    EXPECT_EQ(counters, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(env.Region("04").Sinkokusho.HonKubun, "1");
    ASSERT_TRUE(env.Region("04").ZeiHou3321);
    EXPECT_EQ(env.Region("04").ZeiHou3321->Lines.size(), 4u);
    EXPECT_EQ(env.Region("04").ZeiHou3321->Lines[3]->Aran, "四行目");
    EXPECT_FALSE(env.Region("01").ZeimuShousho);
    EXPECT_TRUE(env.Region("01").ZeiHou3322);
    for (const std::string& table : kTables) {
        // Region 03 is no longer in the array, so its rows must be gone from the form tables as
        // well as from the region table.
        EXPECT_EQ(env.Rows(table, "00000003"), 0) << table;
        EXPECT_EQ(env.Rows(table, "00000099"), 0) << table;  // rows of no region go too
    }
    EXPECT_EQ(env.Rows("QvZeimuShoushoN", "00000001"), 0);
    // The other data key keeps its rows.
    auto other = env.db->ExecuteQuery("SELECT COUNT(*) AS n FROM QvZeiHou33212N WHERE Y7DataKey=2", {});
    EXPECT_EQ(env.db->GetColumnLong(other.get(), "n"), 1);
}

// A value the database refuses in the last table leaves all ten tables as
// they were, without a transaction; so does a statement written alone.
TEST(TiikiWrite, ARefusedRowLeavesEveryTableAsItWas) {
    RegionEnv env;
    CQVTiiki& t = env.Read();
    // Dropped after the read, so the regions are complete in memory and only the storing of a
    // statement's lines fails. By then the earlier tables have been worked on, which is what makes
    // the restoring visible.
    env.db->ExecuteQuery("ALTER TABLE QvZeiHou33224N DROP COLUMN TuikaKisaiD24", {});
    env.db->ExecuteQuery("ALTER TABLE QvZeiHou33214N DROP COLUMN TuikaKisaiD24", {});
    // Taken after the columns are dropped. An earlier snapshot would differ from the later ones by
    // the missing columns alone.
    const std::vector<std::string> before = Snapshot(env);
    // MessageOf gives "(nothing raised)" when the call returns normally, so "not equal" means that
    // an error came out. Its wording is the database's and is not checked.
    EXPECT_NE(qvtest::MessageOf([&] { t.Write(nullptr); }), "(nothing raised)");
    EXPECT_EQ(qvtest::SnapshotDiff(before, Snapshot(env)), "");
    EXPECT_NE(qvtest::MessageOf([&] { env.Region("03").ZeiHou3321->Write("03", "00000003", nullptr); }),
              "(nothing raised)");
    EXPECT_EQ(qvtest::SnapshotDiff(before, Snapshot(env)), "");
    // A header number too large for its column is refused the same way.
    env.Region("02").Sinkokusho.TeisyutuYY = "300";
    EXPECT_NE(qvtest::MessageOf([&] { t.Write(nullptr); }), "(nothing raised)");
    EXPECT_EQ(qvtest::SnapshotDiff(before, Snapshot(env)), "");
}

TEST(TiikiEdit, InsertUpdateDeleteAndTheirRefusals) {
    RegionEnv env;
    // No Read here: the array starts empty, so the internal codes begin at 00000001.
    CQVTiiki& t = *env.regions;
    ASSERT_EQ(t.Insert("11", "一"), 1);
    ASSERT_EQ(t.Insert("12", "二"), 1);
    EXPECT_EQ(Codes(t), (std::vector<std::string>{"11/00000001", "12/00000002"}));
    const TIIKIDATA& row = *t.GetTiikiPtr("12");
    EXPECT_EQ(row.PRFlag16, 0);
    EXPECT_EQ(row.PrInfo.MeisaiZanzonrituHyouji, 2);  // the default print options
    EXPECT_EQ(row.Sinkokusho.HonKubun, "1");
    EXPECT_EQ(row.Sinkokusho.CmENEA_Address1, "");
    EXPECT_FALSE(row.ZeimuShousho || row.ZeiHou3321 || row.ZeiHou3322);

    // A code already in use is refused with 0 and the region that holds it is left alone, name
    // included.
    EXPECT_EQ(t.Insert("11", "別"), 0);
    EXPECT_EQ(t.GetTiikiPtr("11")->Name, "一");
    // The arguments are the present code, the new code and the new name. Giving the same code
    // twice only renames; a new code held by another region, or an unknown present code, returns
    // 0.
    EXPECT_EQ(t.Update("11", "11", "改名"), 1);
    EXPECT_EQ(t.GetTiikiPtr("11")->Name, "改名");
    EXPECT_EQ(t.Update("11", "12", "x"), 0);
    EXPECT_EQ(t.Update("99", "13", "x"), 0);
    // Changing the code keeps the region's place in the array and its internal code, which is what
    // the form rows are stored under. The stored forms therefore still belong to it.
    EXPECT_EQ(t.Update("11", "13", "三"), 1);
    EXPECT_EQ(Codes(t), (std::vector<std::string>{"13/00000001", "12/00000002"}));
    EXPECT_EQ(t.IsExist("11"), 0);
    EXPECT_EQ(t.GetDataPtrFromNaibuCD("00000001")->Code, "13");

    // All three forms are attached so that the deletion below has to deal with a region that owns
    // each kind.
    for (const char* form : {"SOZ070", "SOZ050", "SOZ040"}) t.AddFormEx("12", form);
    EXPECT_EQ(t.Delete("99"), 0);
    EXPECT_EQ(t.Delete("12"), 1);
    EXPECT_EQ(Codes(t), (std::vector<std::string>{"13/00000001"}));
    EXPECT_EQ(t.IsExistFromNaibuCode("00000002"), 0);
}

TEST(TiikiEdit, FormsPagesAndTheirFailures) {
    RegionEnv env;
    CQVTiiki& t = env.Read();
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The lambdas hold t by reference and run only in the loop below. An unknown region is
    // reported ahead of an unknown form, as the call with both wrong shows, and the certificate
    // SOZ070 is refused by AddPaper because it has no pages.
    const std::vector<Case> cases = {
        {[&] { t.AddFormEx("01", "SOZ070"); }, "EXIST FORM"},
        {[&] { t.AddFormEx("02", "SOZ999"); }, "NOT EXIST FORMID"},
        {[&] { t.AddFormEx("77", "SOZ999"); }, "NOT EXIST TIIKI CODE"},
        {[&] { t.AddPaper("01", "SOZ070"); }, "FORMID = SOZ070"},
        {[&] { t.AddPaper("02", "SOZ050"); }, "NOT EXIST FORM = SOZ050"},
        {[&] { t.AddPaper("77", "SOZ050"); }, "NOT EXIST TIIKI CODE"},
        {[&] { t.DeleteFormEx("02", "SOZ040"); }, "NOT EXIST FORM"},
        {[&] { t.DeleteFormEx("02", "x"); }, "NOT EXIST FORMID"},
        {[&] { t.DeletePaper("01", "SOZ050"); }, "FORMID = SOZ050"},
        {[&] { t.DeletePaper("77", "SOZ050"); }, "NOT EXIST TIIKI CODE"},
        {[&] { t.CopyAllPrInfo("77"); }, "NOT EXIST TIIKI CODE"},
        {[&] { t.GetSinkokushoData("77"); }, "NOT EXIST TIIKICODE [77]"},
        {[&] { t.SetSinkokushoDataShared("77", SINKOKUSHODATA{}); }, "NOT EXIST TIIKICODE [77]"},
    };
    for (const Case& c : cases) EXPECT_EQ(qvtest::MessageOf(c.call), c.message);
    // The first certificate stays; a new one gets its linked fields at once.
    EXPECT_EQ(env.Region("01").ZeimuShousho->CmENEA_SeiriBangou, "0042");
    t.AddFormEx("02", "SOZ070");
    EXPECT_EQ(env.Region("02").ZeimuShousho->IraiAddressDEF, "大阪市北区2-2");
    t.AddPaper("01", "SOZ040");
    EXPECT_EQ(env.Region("01").ZeiHou3322->Lines.size(), 4u);
}

TEST(TiikiEdit, HeadersWholeSharedAndPrintOptionsForAll) {
    RegionEnv env;
    CQVTiiki& t = env.Read();
    // A copy, so the edits below reach no region until the header is set.
    SINKOKUSHODATA h = t.GetSinkokushoData("01");
    h.ShichousonCode = "131016";
    h.CmENEA_Address1 = "新住所";
    h.TeisyutuInput = "1";
    h.TeisyutuYY = "07";
    h.Bikou1 = "備考";
    t.SetSinkokushoData("02", h);
    SINKOKUSHODATA got = t.GetSinkokushoData("02");
    EXPECT_EQ(got.ShichousonCode, "");  // the region keeps its own
    EXPECT_EQ(got.CmENEA_Address1, "新住所");
    EXPECT_EQ(got.Bikou1, "備考");

    h.CmENEA_Address1 = "共有の住所";
    h.DaiYakusyoku = "社長";
    // The switch, year and remark now differ from what region 02 holds, so a shared set that
    // wrongly carried them over would show in the checks below.
    h.TeisyutuInput = "0";
    h.TeisyutuYY = "09";
    h.Bikou1 = "別の備考";
    t.SetSinkokushoDataShared("02", h);
    got = t.GetSinkokushoData("02");
    EXPECT_EQ(got.CmENEA_Address1, "共有の住所");
    EXPECT_EQ(got.DaiYakusyoku, "社長");
    EXPECT_EQ(got.TeisyutuInput, "1");  // input switches, dates and remarks are the region's
    EXPECT_EQ(got.TeisyutuYY, "07");
    EXPECT_EQ(got.Bikou1, "備考");

    t.GetTiikiPtr("03")->PrInfo.MeisaiTekiyou = 0;
    t.GetTiikiPtr("03")->PrInfo.KazeiZeroKubun = 1;
    t.CopyAllPrInfo("03");
    for (const char* code : {"01", "02", "03"}) {
        EXPECT_EQ(t.GetTiikiPtr(code)->PrInfo.MeisaiTekiyou, 0);
        EXPECT_EQ(t.GetTiikiPtr(code)->PrInfo.KazeiZeroKubun, 1);
    }
}

// The carry-forward of the year 2024/04/01 - 2025/03/31 (declared for 令和7)
// into the year from 2025/04/01: a new Western year, so the submission dates
// go; the forms lose the closed period's dates and the certificates take the
// declaration year of the new period (令和8), not the closed one's.
TEST(TiikiCopy, ClosedPeriodIsEmptiedAndTheNewYearSet) {
    RegionEnv env;
    CQVTiiki& t = env.Read();
    t.GetTiikiPtr("01")->Sinkokusho.TeisyutuYY = "06";
    t.GetTiikiPtr("01")->Sinkokusho.TeisyutuInput = "1";
    // Region 01's certificate is version 3. This one is made version 2, because the two versions
    // keep the declaration year in different fields and both have to be carried forward.
    t.Insert("05", "版2");
    t.AddFormEx("05", "SOZ070");
    CQvZeimuShoushoN& v2 = *t.GetTiikiPtr("05")->ZeimuShousho;
    v2.YousikiVersion = 2;
    v2.NenbunOther2 = "前年";
    v2.NenbunOther2NenbunFlag = 1;
    t.CopyData(nullptr, qvtest::W(20240401), qvtest::W(20250401));

    // The checks that follow read the carried-forward regions from the tables, which shows that
    // CopyData also stores its result.
    env.Read();
    const TIIKIDATA& r1 = env.Region("01");
    EXPECT_EQ(r1.Sinkokusho.TeisyutuYY, "");
    EXPECT_EQ(r1.Sinkokusho.TeisyutuInput, "1");
    const CQvZeimuShoushoN& v3 = *r1.ZeimuShousho;
    // Texts are joined so that one comparison covers several fields: the sum is empty only if each
    // of them is.
    EXPECT_EQ(v3.TeisyutuGengou + v3.TeisyutuYY + v3.ZeimuYMDGengou, "");
    EXPECT_EQ(v3.NenbunOther1, "");
    EXPECT_EQ(v3.Zeimoku1_MeishoInput, "固定資産税");
    EXPECT_EQ(v3.Zeimoku1_NenbunKubun, 1);
    // Era 5, year 08, month 01, day 01. The new period starts in 令和7 and, as a full year, ends on
    // 2026/03/31, which is in 令和8; the item is dated from 1 January of that year.
    EXPECT_EQ(v3.Zeimoku1_NenbunFromGengou + v3.Zeimoku1_NenbunFromYY + v3.Zeimoku1_NenbunFromMM +
                  v3.Zeimoku1_NenbunFromDD,
              "5080101");
    EXPECT_EQ(v3.Zeimoku2_MeishoInput + v3.Zeimoku2_NenbunFromYY + v3.Zeimoku2_NenbunToYY, "");
    EXPECT_EQ(v3.JuryouJiko[1], "調査の立会い");  // what the carry-forward does not name stays
    const CQvZeimuShoushoN& back2 = *env.Region("05").ZeimuShousho;
    EXPECT_EQ(back2.NenbunOther1, "令和 8 年度");
    EXPECT_EQ(back2.NenbunOther1NenbunFlag, 1);
    EXPECT_EQ(back2.NenbunOther1NenbunGengou + back2.NenbunOther1NenbunYY + back2.NenbunOther1NenbunMM +
                  back2.NenbunOther1NenbunDD,
              "5080101");
    // The text is emptied and the flag returns to 0, which leaves just the "0" of the flag.
    EXPECT_EQ(back2.NenbunOther2 + std::to_string(back2.NenbunOther2NenbunFlag), "0");
    const CQvZeiHouPart1& p = r1.ZeiHou3321->Part1;
    EXPECT_EQ(p.SinkokuNendoGengou + p.TeisyutuGengou + p.JigyoToYY, "");
    EXPECT_EQ(p.SinkokuNendoFlag, 0);
    EXPECT_EQ(p.Bikou[0], "備考一");
    EXPECT_EQ(r1.ZeiHou3321->Part2.Kubun[0], "区分一");

    // Within one Western year the regions keep their submission dates; the
    // certificate's still goes.
    t.GetTiikiPtr("01")->Sinkokusho.TeisyutuYY = "07";
    t.GetTiikiPtr("01")->ZeimuShousho->TeisyutuYY = "07";
    // Both dates lie in 2025. The results are checked without another Read, since CopyData changes
    // the regions in memory too.
    t.CopyData(nullptr, qvtest::W(20250101), qvtest::W(20250701));
    EXPECT_EQ(env.Region("01").Sinkokusho.TeisyutuYY, "07");
    EXPECT_EQ(env.Region("01").ZeimuShousho->TeisyutuYY, "");
}
