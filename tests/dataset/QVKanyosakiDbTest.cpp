// The business profile: defaults, the read with its interim-date and
// month-table rules, and every column of the profile and report-setting
// tables through a write and a read.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DatasetTestUtil.h"
#include "IkkatuTestEnv.h"
#include "dataset/KanyosakiColumns.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/SourceTables.h"
#include "foundation/QVRegist.h"
#include "foundation/QVYMDCalc.h"
#include "platform/settings/SettingsStore.h"
#include "platform/text/Sjis.h"
#include "tests/support/TestEnv.h"

namespace {

// Checks that the business profile and its report settings survive the database and that a read
// applies its rules for defaults, interim dates and month tables. VisitAll walks the columns with
// a visitor: Filler puts a value into each, and Dumper turns each into text, so two whole records
// compare as lists of strings. In the fixture class, Open starts a session for a data key and
// Attach puts a fresh data set on the current session, so a read after a write shows what was
// stored and not what was still in memory.
const std::string kFixture = QV_SOURCE_DIR "/tests/fixtures/profile/profile.txt";

// SetWareki derives the era parts from the number, so YMD has to be set first. For 0 it is
// skipped, and the blank record stands for no date.
WAREKIDATA W(int32_t ymd) {
    WAREKIDATA date;
    date.YMD = ymd;
    if (ymd) CQVYMDCalc().SetWareki(&date);
    return date;
}

// Joins the number and the era parts, so a comparison also fails when the two have come apart.
std::string DateText(const WAREKIDATA& d) {
    return std::to_string(d.YMD) + "/" + std::to_string(d.Era) + "/" + std::to_string(d.EraYear) + "/" +
           std::to_string(d.Month) + "/" + std::to_string(d.Day);
}

// Every column of the profile and of the report settings, in one list.
template <class V, class K>
void VisitAll(V& v, K& k) {
    // A block left out of this list would be neither filled nor compared, and the round trip would
    // pass without testing it. The record type is a template parameter so that Filler can take a
    // writable record and Dumper a const one.
    kanyosaki::VisitKanyosaki(v, k);
    kanyosaki::VisitShiwakeData(v, k.ShiwakeData);
    kanyosaki::VisitShougakuInfo(v, k.ShougakuInfo);
    kanyosaki::VisitJyokyosaimuInfo(v, k.JyokyosaimuInfo);
    kanyosaki::VisitLeaseBukkenDaichoInfo(v, k.LeaseBukkenDaichoInfo);
    kanyosaki::VisitGetujiLeaseInfo(v, k.GetujiLeaseInfo);
    kanyosaki::VisitLeaseSaimuHensaiyoteiInfo(v, k.LeaseSaimuHensaiyoteiInfo);
    kanyosaki::VisitGetugakuInfo(v, k.GetugakuInfo);
    kanyosaki::VisitShoukyakuyoteiInfo(v, k.ShoukyakuyoteiInfo);
    kanyosaki::VisitKicyuSyutokuInfo(v, k.KicyuSyutokuInfo);
    kanyosaki::VisitKicyuJyokyakukuInfo(v, k.KicyuJyokyakukuInfo);
    kanyosaki::VisitGensonInfo(v, k.GensonInfo);
    kanyosaki::VisitKensakujouken(v, k.Kensakujouken);
    for (auto& row : k.TepraPrint) kanyosaki::VisitTepraPrint(v, row);
}

// Gives every column a value of its own; `empty` gives every text and date none.
struct Filler {
    bool empty = false;
    // Runs on from column to column, so that neighbouring columns get different values and a
    // mix-up of two of them shows.
    int i = 0;
    static int16_t Part(int v) { return static_cast<int16_t>(v); }
    // Every fourth count gives a value too large for a byte, to show that just the low byte is
    // kept: count 4 gives 260, which is stored as 4, while count 5 gives 6.
    void Byte(const std::string&, int32_t& f) { f = ++i % 4 == 0 ? 256 + i % 100 : i % 250 + 1; }
    // Negative and beyond a byte, so a column wrongly stored as a byte or without its sign would
    // show: count 5 gives -5001.
    void Long(const std::string&, int32_t& f) { f = -1000 * ++i - 1; }
    // The fraction 0.25 is exact in binary, so the value comes back without a rounding difference.
    void Double(const std::string&, double& f) { f = ++i + 0.25; }
    void Text(const std::string&, std::string& f, int maxBytes) {
        // The text mixes one-byte and two-byte characters and is cut to the column's width
        // beforehand; a longer one would be cut by the write and no longer match the record.
        f = empty ? "" : sjis::LeftBytes("値" + std::to_string(++i) + "ｱ一二三四五六七八九十一二三四五六七八九十", maxBytes);
    }
    // The texts made here do not end in a blank, so the trimming of codes on the way through the
    // database does not disturb the comparison.
    void Code(const std::string& c, std::string& f, int maxBytes) { Text(c, f, maxBytes); }
    void Date(const std::string&, WAREKIDATA& f) {
        ++i;
        // The day stays within 1 to 28, so the date exists in every month. Count 30 gives year
        // 2020, month 7 and day 3, that is 20200703.
        f = empty ? WAREKIDATA{} : W((1990 + i % 35) * 10000 + (i % 12 + 1) * 100 + i % 28 + 1);
    }
    void EraParts(const std::string&, const std::string&, WAREKIDATA& f) {
        ++i;
        // The parts are stored one by one and need not form a real date: count 61 gives month 2
        // and day 31. The number 20240101 has nothing to do with them and is expected to be lost.
        f = empty ? WAREKIDATA{}
                  : WAREKIDATA{20240101, Part(i % 5 + 1), Part(i % 60 + 1), Part(i % 12 + 1), Part(i % 31 + 1)};
    }
};

// Every column's value as text; `stored` shows what a column can keep (the
// low byte; no date number of an era-part date).
struct Dumper {
    bool stored = false;
    std::vector<std::string> cells;
    void Put(const std::string& c, const std::string& v) { cells.push_back(c + "=" + v); }
    // With stored set, 260 is dumped as 4, which is what a read of the byte column returns.
    void Byte(const std::string& c, int32_t f) { Put(c, std::to_string(stored ? f & 0xFF : f)); }
    void Long(const std::string& c, int32_t f) { Put(c, std::to_string(f)); }
    void Double(const std::string& c, double f) { Put(c, std::to_string(f)); }
    void Text(const std::string& c, const std::string& f, int) { Put(c, "[" + f + "]"); }
    void Code(const std::string& c, const std::string& f, int n) { Text(c, f, n); }
    void Date(const std::string& c, const WAREKIDATA& f) { Put(c, DateText(f)); }
    // The date number has no column here, so for a stored view it is set to 0 on a copy, leaving
    // the record itself untouched.
    void EraParts(const std::string& stem, const std::string& suffix, const WAREKIDATA& f) {
        WAREKIDATA parts = f;
        if (stored) parts.YMD = 0;
        Date(stem + suffix, parts);
    }
};

// Set stored for the record that was written and leave it off for the one that was read; the two
// dumps then have to be equal.
std::vector<std::string> Dump(const KANYOSAKIDATA& k, bool stored = false) {
    Dumper d;
    d.stored = stored;
    VisitAll(d, k);
    return d.cells;
}

class KanyosakiDbTest : public ::testing::Test {
protected:
    // A data set whose profile reads data `dataKey` of the fixture server.
    CQVKanyosaki& Open(int32_t dataKey) {
        db_ = qvtest::OpenFixture(dataKey, kFixture, "profile");
        db_->ReadData();
        return Attach();
    }
    // A fresh data set on the open session.
    CQVKanyosaki& Attach() {
        // The previous data set is destroyed here, so references to its profile or record must not
        // be used after Open or Attach.
        data_ = std::make_unique<CQVData>();
        data_->CreateClass();
        data_->GetKanyosaki()->SetDB(db_.get());
        return *data_->GetKanyosaki();
    }
    // The query has to name its result column n.
    int64_t Count(const std::string& sql) {
        auto rs = db_->ExecuteQuery(sql, {});
        return db_->GetColumnLong(rs.get(), "n");
    }

    // Declared before env_, which takes its path from it. Settings thus go to a directory of the
    // test's own, and each test starts with none stored.
    qvtest::TempDir dir_{"kanyosaki"};
    qvtest::ScopedEnv env_{platform::kSettingsRootEnv, dir_.path().string()};
    // Declared before data_, so that on destruction the data set goes first, while the session it
    // points to still exists.
    std::unique_ptr<CQVDB> db_;
    std::unique_ptr<CQVData> data_;
};

TEST_F(KanyosakiDbTest, DefaultsAndTheEmptyCurrentRecord) {
    CQVKanyosaki fresh;
    // A reference to the live record, not a copy: the checks after SetDefault see the change
    // through it, with HojinKojinKubun going from 0 to 1.
    const KANYOSAKIDATA& current = *fresh.GetKanyosakiData();
    EXPECT_EQ(Dump(current), Dump(KANYOSAKIDATA{}));
    EXPECT_EQ(current.HojinKojinKubun, 0);

    fresh.SetDefault();
    EXPECT_EQ(Dump(current), Dump(fresh.GetDefaultData()));
    EXPECT_EQ(current.HojinKojinKubun, 1);
    EXPECT_EQ(current.CyukanCalcKubun, 1);
    EXPECT_EQ(current.SisanSyuruiLength, 2);
    EXPECT_EQ(current.SisanLength, 4);
    EXPECT_EQ(current.HasuuSyoukyaku, 1);
    EXPECT_EQ(current.HasuuLease, 3);
    EXPECT_EQ(current.IkkatuSyuukeiKubun1, 5);
    EXPECT_EQ(current.DaiChouhyoumei[4], "固定資産台帳 兼 減価償却計算書（別表形式）");
    EXPECT_EQ(current.DaiChouhyoumei[7], "固定資産台帳 兼 減価償却計算書（詳細形式２）");
    EXPECT_EQ(current.HasuuGetujiSyori, 0);  // no setting stored
    EXPECT_EQ(current.ShiwakeData.TyouseigakuKubun, 1);
    EXPECT_EQ(current.LeaseBukkenDaichoInfo.SyuukeiKubun1, 1);
    EXPECT_EQ(current.LeaseBukkenDaichoInfo.OperatingKubun, 1);
    EXPECT_EQ(current.GetugakuInfo.SyuukeiUmu1, 1);
    EXPECT_EQ(current.GetugakuInfo.IkkatuKubun, 2);
    EXPECT_EQ(current.ShoukyakuyoteiInfo.SyuturyokuKikan, 10);
    EXPECT_EQ(current.GensonInfo.SyuukeiKubun1, 6);
    EXPECT_EQ(current.Kensakujouken.TaiyouNennsuuTani, "年");
    EXPECT_EQ(current.Kensakujouken.ChoiceTiikiZenkaiNasiFlag, 1);
    EXPECT_EQ(current.Kensakujouken.ShoukyakuhouhouPRFlag[11], 1);
    EXPECT_EQ(current.TepraPrint[3].TapeSize, 0);

    // The monthly rounding rule defaults to the product setting.
    CQVRegist("DORVI", "Qv72", 0).SetValue("Environment", int32_t{2}, "GetujiHasuuSyori");
    // A new object has read nothing from a database, so the 2 can come only from the setting just
    // stored; without one the value was 0.
    EXPECT_EQ(CQVKanyosaki().GetDefaultData().HasuuGetujiSyori, 2);
}

// The kind and the date are checked together because neither gives the other away: data 1 and data
// 4 both end with kind 1, but only data 1 has an interim date.
TEST_F(KanyosakiDbTest, InterimKindAndDateOnReading) {
    struct Case {
        int32_t dataKey;
        int32_t cyukanCalcKubun;
        int32_t cyuukannYMD;
    } const cases[] = {
        {1, 1, 20230930},  // converted, founded before a twelve-month year
        {2, 2, 0},         // an individual: always kind 2, never an interim date
        {3, 1, 20230930},  // kind 3 is no kind; the stored date stays
        {4, 1, 0},         // founded within the year
        {5, 2, 0},         // a nine-month year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataKey);
        CQVKanyosaki& profile = Open(c.dataKey);
        profile.Read();
        const KANYOSAKIDATA& k = *profile.GetKanyosakiData();
        EXPECT_EQ(k.CyukanCalcKubun, c.cyukanCalcKubun);
        // Compares the era parts as well, so an interim date set or cleared by number alone would
        // fail.
        EXPECT_EQ(DateText(k.CyuukannYMD), DateText(W(c.cyuukannYMD)));
    }
}

TEST_F(KanyosakiDbTest, MonthTableIsRebuiltOnlyWhenBothKindsAre2) {
    CQVKanyosaki& both = Open(3);
    both.Read();
    const KANYOSAKIDATA& k = *both.GetKanyosakiData();
    EXPECT_EQ(k.TukisuuKeisanKubun, 1);
    EXPECT_EQ(k.TukisuuKeisanKubun_Chouhyou, 1);
    // The rebuilt table runs in business-year order, not calendar order: index 0 is April 2023 and
    // index 11 is March 2024.
    EXPECT_EQ(k.NendoTuki[0].HyoudaiMonth, 4);
    EXPECT_EQ(k.NendoTuki[0].NendoFrom.YMD, 20230401);
    EXPECT_EQ(k.NendoTuki[11].HyoudaiMonth, 3);
    EXPECT_EQ(k.NendoTuki[11].NendoTo.YMD, 20240331);

    CQVKanyosaki& one = Open(4);
    one.Read();
    const KANYOSAKIDATA& asRead = *one.GetKanyosakiData();
    EXPECT_EQ(asRead.TukisuuKeisanKubun, 2);
    EXPECT_EQ(asRead.TukisuuKeisanKubun_Chouhyou, 1);
    EXPECT_EQ(asRead.NendoTuki[0].HyoudaiMonth, 5);
    EXPECT_EQ(asRead.NendoTuki[0].NendoFrom.YMD, 20230501);
    // A second month without a start date shows that the table was left as stored and not filled
    // by a rebuild.
    EXPECT_EQ(asRead.NendoTuki[1].NendoFrom.YMD, 0);
}

TEST_F(KanyosakiDbTest, ReportSettingsAsStoredOrAtTheirDefaults) {
    CQVKanyosaki& profile = Open(1);
    profile.Read();
    const KANYOSAKIDATA& k = *profile.GetKanyosakiData();
    EXPECT_EQ(k.DaiChouhyoumei[0], "減価償却資産台帳");
    EXPECT_EQ(k.DaiChouhyoumei[1], "");  // a null text

    // Labels: the table holds kinds 0 and 2; rows 1 and 3 stay empty.
    EXPECT_EQ(k.TepraPrint[0].TapeSize, 12);
    EXPECT_EQ(k.TepraPrint[0].ItemName[4], "取得日");
    EXPECT_EQ(k.TepraPrint[2].ItemSelect[0], 5);
    EXPECT_EQ(k.TepraPrint[2].ItemName[4], "");
    for (int row : {1, 3}) {
        EXPECT_EQ(k.TepraPrint[row].TapeSize + k.TepraPrint[row].ItemSelect[0], 0);
        EXPECT_EQ(k.TepraPrint[row].ItemName[0], "");
    }

    // A stored row: codes as stored (200 stays 200, -1 stays -1), era parts
    // without a date number, and no text for the field without a column.
    const KENSAKUJOUKEN& search = k.Kensakujouken;
    EXPECT_EQ(search.SisanCodeJyouken, 2);
    EXPECT_EQ(search.SisanMeishou, "社用車");
    EXPECT_EQ(search.PRChoiceBumon, 0);
    EXPECT_EQ(search.ShoukyakuhouhouPRFlag[11], 200);
    EXPECT_EQ(search.TaiyouNennsuuFrom, -1);
    // Read as number 0, era 5, year 3, month 4, day 1: the read does not work out the number from
    // the parts.
    EXPECT_EQ(DateText(search.SyutokuNengappiFrom), "0/5/3/4/1");
    // The default for this field is 年, but a stored row does not fall back on it.
    EXPECT_EQ(search.TaiyouNennsuuTani, "");

    // A table without a row for the data key gives its block the defaults.
    EXPECT_EQ(k.ShiwakeData.TyouseigakuKubun, 1);
    EXPECT_EQ(k.GetugakuInfo.IkkatuKubun, 2);
    EXPECT_EQ(k.ShoukyakuyoteiInfo.SyuturyokuKikan, 10);
}

// Data 6 fails inside a nested read and data 7 in Read itself. The trail starts at the method that
// failed and ends at the outermost one, so for data 7 both ends are Read.
TEST_F(KanyosakiDbTest, FailedReadsLeaveTheRecordAsItWas) {
    struct Case {
        int32_t dataKey;
        const char* message;
        const char* firstMethod;
    } const cases[] = {
        {6, "TAISYOUSISAN ERROR [7] [QvTepraPrint]", "ReadTepraPrint()"},
        {7, "NOT EXIST DATA [QvKanyosaki]", "Read()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataKey);
        CQVKanyosaki& profile = Open(c.dataKey);
        // Starting from the defaults makes the record differ from a blank one, so a failed read
        // that cleared it would be noticed.
        profile.SetDefault();
        const std::vector<std::string> before = Dump(*profile.GetKanyosakiData());
        try {
            profile.Read();
            ADD_FAILURE() << "no error";
        } catch (const CQVException& e) {
            EXPECT_EQ(e.GetMessage(), c.message);
            EXPECT_EQ(e.GetTrailItem(0).strClassName, "CQVKanyosaki");
            EXPECT_EQ(e.GetTrailItem(0).strMethod, c.firstMethod);
            EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "Read()");
        }
        EXPECT_EQ(Dump(*profile.GetKanyosakiData()), before);
    }
}

// Every column through a write and a read: values of their own, then none.
TEST_F(KanyosakiDbTest, EveryColumnThroughAWriteAndARead) {
    // The order matters: the pass with empty texts comes last, and the NULL count after the loop
    // looks at what that pass stored.
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty texts and dates" : "values");
        CQVKanyosaki& writer = Open(1);
        KANYOSAKIDATA& k = *writer.GetKanyosakiData();
        Filler fill;
        fill.empty = empty;
        VisitAll(fill, k);
        // Values the read would normalise.
        k.CyukanCalcKubun = 2;
        // The month table is rebuilt on reading when both month-count kinds are 2. With 1 here
        // that cannot happen, and the filled table has to come back as written.
        k.TukisuuKeisanKubun = 1;
        k.Kensakujouken.TaiyouNennsuuTani = "年";
        writer.Write();
        writer.Write();  // a second write replaces the rows
        // A copy, because Attach destroys the data set that k refers to.
        const KANYOSAKIDATA written = k;

        CQVKanyosaki& reader = Attach();
        reader.Read();
        const KANYOSAKIDATA& got = *reader.GetKanyosakiData();
        // The written side is dumped as a column would keep it, with low bytes only and no number
        // for era-part dates; the read side is dumped as it is.
        EXPECT_EQ(Dump(got), Dump(written, true));
        // Needs its own check: the field is not among the visited columns, so the dumps agree
        // although 年 was written and nothing came back.
        EXPECT_EQ(got.Kensakujouken.TaiyouNennsuuTani, "");  // no column
        EXPECT_EQ(got.LeaseBukkenDaichoInfo.ShiborikomiKeiyakuKaishibi1.YMD, 0);
    }
    // Two writes must leave one row for the data key, not two.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM QvKanyosaki WHERE Y7DataKey=1"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM QvGensonInfo WHERE Y7DataKey=1"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM QvTepraPrint WHERE Y7DataKey=1"), 4);
    // The label rows are keyed by their index in TepraPrint, and the last one, 3, is written
    // although the fixture had no row for it.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM QvTepraPrint WHERE Y7DataKey=1 AND TaisyouSisan=3"), 1);
    // Empty texts and dates are stored as NULL; IsConvertData is never written.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM QvKanyosaki WHERE Y7DataKey=1 AND DaiChouhyoumei1 IS NULL "
                    "AND BepKeisanSiteibi IS NULL AND IsConvertData IS NULL"),
              1);
    // Other data keep their rows.
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM QvTepraPrint WHERE Y7DataKey=6"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) AS n FROM QvKanyosaki WHERE Y7DataKey<>1"), 5);
}

TEST_F(KanyosakiDbTest, CodesLoseTrailingBlanksAndLongTextsAreCut) {
    CQVKanyosaki& writer = Open(1);
    writer.Read();
    KANYOSAKIDATA& k = *writer.GetKanyosakiData();
    k.Kensakujouken.SisanCodeFrom = "A001  ";
    k.Kensakujouken.SisanBukatuCodeTo = "01 ";
    // Unlike the code fields around it, this is a plain text and keeps its trailing blanks.
    k.Kensakujouken.SisanMeishou = "車両  ";
    k.LeaseBukkenDaichoInfo.ShiborikomiSisanCode2 = "B02 ";
    k.GetujiLeaseInfo.ShiborikomiKeiyakubangou = "K-1 ";
    // 59 bytes, then a double-byte character across the 60-byte field's end.
    k.DaiChouhyoumei[2] = std::string(59, 'x') + "帳簿";
    writer.Write();

    CQVKanyosaki& reader = Attach();
    reader.Read();
    const KANYOSAKIDATA& got = *reader.GetKanyosakiData();
    EXPECT_EQ(got.Kensakujouken.SisanCodeFrom, "A001");
    EXPECT_EQ(got.Kensakujouken.SisanBukatuCodeTo, "01");
    EXPECT_EQ(got.Kensakujouken.SisanMeishou, "車両  ");
    EXPECT_EQ(got.LeaseBukkenDaichoInfo.ShiborikomiSisanCode2, "B02");
    EXPECT_EQ(got.GetujiLeaseInfo.ShiborikomiKeiyakubangou, "K-1 ");
    // Byte 60 would be the first half of a two-byte character, so the whole character is dropped
    // and 59 bytes remain.
    EXPECT_EQ(got.DaiChouhyoumei[2], std::string(59, 'x'));
}

// Every demo business reads its profile, report settings and asset types.
TEST(KanyosakiDemo, EveryDemoDataReads) {
    qvtest::TempDir dir{"kanyosakidemo"};
    qvtest::ScopedEnv env{platform::kSettingsRootEnv, dir.path().string()};
    const std::string server = qvtest::CopyFixtureServer("DEMO");
    for (int32_t key = 1; key <= 5; ++key) {
        SCOPED_TRACE(key);
        // One server serves all five keys, each through a session of its own. The session is
        // declared before the data set that uses it and so outlives it.
        auto db = qvtest::OpenServer(server, key, "qv72demo");
        db->ReadData();
        CQVData data;
        data.CreateClass();
        data.GetKanyosaki()->SetDB(db.get());
        data.GetKanyosaki()->Read();
        data.GetSisanSyurui()->SetDB(db.get());
        data.GetSisanSyurui()->Read(nullptr);
        const KANYOSAKIDATA& k = *data.GetKanyosaki()->GetKanyosakiData();
        // Nothing here calls SetCodeLength, so the reads themselves have to bring the type table's
        // code length into line with the profile.
        EXPECT_EQ(data.GetSisanSyurui()->GetCodeLength(), k.SisanSyuruiLength);
        EXPECT_NE(data.GetSisanSyurui()->GetIkkatuSisanSyurui(), nullptr);
        if (key == 1) {
            EXPECT_EQ(k.TepraPrint[3].ItemName[2], "契約日");
            EXPECT_EQ(k.GetugakuInfo.SelectGetugaku2, 3);
            EXPECT_EQ(k.Kensakujouken.SisanCodeTo, "0500");
            EXPECT_EQ(data.GetSisanSyurui()->GetDataCount(), 14);
        }
    }
}

// The columns each table description holds, Y7DataKey included.
TEST(KanyosakiTables, EveryTableHasItsColumns) {
    // A column added to or removed from a table description needs its count changed here too.
    const std::map<std::string, size_t> counts = {
        {"QvKanyosaki", 146},         {"QvShiwakeData", 11},          {"QvShougakuInfo", 19},
        {"QvJyokyosaimuInfo", 19},    {"QvLeaseBukkenDaichoInfo", 74}, {"QvGetujiLeaseInfo", 33},
        {"QvLeaseSaimuHensaiyoteiInfo", 28}, {"QvGetugakuInfo", 27},   {"QvShoukyakuyoteiInfo", 24},
        {"QvKicyuSyutokuInfo", 19},   {"QvKicyuJyokyakukuInfo", 17},  {"QvGensonInfo", 18},
        {"QvKensakujouken", 93},      {"QvTepraPrint", 13},
    };
    for (const auto& [name, count] : counts) {
        const DbTableDef* table = QvFindSourceTable(name);
        // Stops the test on an unknown table name, since the next check reads through the pointer.
        ASSERT_NE(table, nullptr) << name;
        EXPECT_EQ(table->columns.size(), count) << name;
    }
}

}  // namespace
