// The lease and small-amount ledgers: reading with their links, writing back,
// the yearly limit of small-amount assets and the input history over them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../dataset/DatasetTestUtil.h"
#include "../dataset/IkkatuTestEnv.h"
#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVRireki.h"
#include "dataset/QVShougakuSisan.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/QVYMDCalc.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ProgressWindow.h"
#include "regional/QVTiiki.h"
#include "tests/support/TestEnv.h"

namespace {

using Texts = std::vector<std::string>;

const std::string kFixture = QV_SOURCE_DIR "/tests/fixtures/ledgers/ledgers.txt";

// Builds a date from a yyyymmdd number and lets the calendar fill in the era fields. Zero skips
// that step and gives an empty date, which the tests use for a date that is not set.
WAREKIDATA W(int32_t ymd) {
    WAREKIDATA date;
    date.YMD = ymd;
    if (ymd) CQVYMDCalc().SetWareki(&date);
    return date;
}

// The codes come in the table's index order, so a comparison with a list checks the order of the
// rows as well as their presence.
Texts Codes(CQVCodeData& table) {
    Texts codes;
    for (int i = 0; i < table.GetDataCount(); ++i) codes.push_back(table.GetDataPtrFromIndex(i)->Code);
    return codes;
}

// Every column of a record as text, through its column list.
struct Dumper {
    // One "column=value" text for each visited column, in visiting order. Two records are compared
    // by comparing these lists, and a failure then names the column that differs.
    Texts cells;
    void Put(const std::string& c, const std::string& v) { cells.push_back(c + "=" + v); }
    void Byte(const std::string& c, int32_t f) { Put(c, std::to_string(f)); }
    void Long(const std::string& c, int32_t f) { Put(c, std::to_string(f)); }
    // std::to_string writes six decimals, so a difference smaller than that does not show in a
    // comparison.
    void Double(const std::string& c, double f) { Put(c, std::to_string(f)); }
    // The brackets make leading and trailing blanks visible in a failure. The column width is not
    // used.
    void Text(const std::string& c, const CQVText& f, int) { Put(c, "[" + f.str() + "]"); }
    void AssetCode(const std::string& c, const CQVText& f, int n) { Text(c, f, n); }
    void Date(const std::string& c, const WAREKIDATA& f) { Put(c, std::to_string(f.YMD)); }
    // Writes the era, year, month and day one by one instead of YMD, because a date stored in
    // parts can be read with YMD still 0, as the contract start in the first lease test shows.
    void EraParts(const std::string& stem, const std::string&, const WAREKIDATA& f) {
        Put(stem, std::to_string(f.Era) + "/" + std::to_string(f.EraYear) + "/" + std::to_string(f.Month) + "/" +
                      std::to_string(f.Day));
    }
    // A link is written as the internal code of the row it points to, not as an address: after a
    // reload the masters are new objects, and addresses would differ although the link is the
    // same. A null link becomes "-", and the code text kept beside the link is compared too.
    template <class Row>
    void Link(const std::string& c, LedgerMaster, const Row* data, const CQVText& code) {
        Put(c, (data ? data->NaibuCode : std::string("-")) + "/" + code.str());
    }
    void Syurui(const std::string& c, const SISANSYURUIDATA* data) { Put(c, data ? data->Code : "-"); }
    // The condition in the third argument is ignored, so the value is dumped whether or not the
    // condition would let it be stored.
    void ByteIf(const std::string& c, int32_t f, int32_t) { Byte(c, f); }
    void Moves(int32_t, const SISANIDOUROWS& moves) {
        // Walks all slots, the empty ones too, so that a move left behind in the wrong slot shows
        // up as a difference.
        for (size_t i = 0; i < SISANIDOUROWS::kCount; ++i) {
            const SISANIDOUDATA& m = moves[i];
            Put("move" + std::to_string(i), std::to_string(m.IdouInputFlag) + "/" + std::to_string(m.IdouNengappi.YMD) +
                                                "/" + m.IdouHonsitenCode.str() + "/" + m.IdouTiikiCode.str());
        }
    }
};

template <class Record, class Visit>
Texts Dump(const Record& r, Visit visit) {
    Dumper d;
    visit(d, r);
    return d.cells;
}

// A data set on one data of the fixture, read as the load does, up to the ledgers.
class LedgerTest : public ::testing::Test {
protected:
    // Opens the given data of the fixture and builds a data set on it. A second call in one test
    // replaces both the database and the data set, so references obtained from the first are no
    // longer valid.
    CQVData& Open(int32_t dataKey) {
        db_ = qvtest::OpenFixture(dataKey, kFixture, "ledgers");
        db_->ReadData();
        return Attach();
    }
    // Builds a new data set on the database that is already open. Tests call it again after
    // storing, so that what they then read comes from the database and not from rows still in
    // memory. The previous data set is destroyed here, together with every row the test still
    // refers to.
    CQVData& Attach() {
        data_ = std::make_unique<CQVData>();
        data_->CreateClass();
        CQVData& d = *data_;
        d.GetKanyosaki()->SetDB(db_.get());
        d.GetKanyosaki()->Read();
        // The two ledgers get the database here but are not read; each test reads them itself, so
        // that it can set a code length or pass a progress window first.
        for (CQVCodeData* table : std::vector<CQVCodeData*>{d.GetHonsiten(), d.GetBumon(), d.GetTiiki(),
                                                            d.GetSisanSyurui(), d.GetSisan(), d.GetShougakuSisan(),
                                                            d.GetLeaseSisan()})
            table->SetDB(db_.get());
        // The masters and the fixed assets have to be in place before a test reads the leases,
        // because lease rows point to their branch, asset type and fixed asset objects. The same
        // order is kept in the demo test below.
        d.GetHonsiten()->Read(nullptr);
        d.GetBumon()->Read(nullptr);
        d.GetTiiki()->Read(nullptr);
        d.GetSisanSyurui()->Read(nullptr);
        d.GetSisan()->Read(nullptr);
        return d;
    }

    // The order of these members matters. The settings root is set from the path of dir_, so dir_
    // has to exist first. Destruction runs backwards: the data set goes before the database it
    // holds a pointer to, and the directory goes last.
    qvtest::TempDir dir_{"ledgers"};
    qvtest::ScopedEnv env_{platform::kSettingsRootEnv, dir_.path().string()};
    std::unique_ptr<CQVDB> db_;
    std::unique_ptr<CQVData> data_;
};

TEST_F(LedgerTest, LeaseRowsLinkToTheirMastersAndToTheFixedAssetOfTheirCode) {
    CQVData& data = Open(1);
    CQVLeaseSisan& lease = *data.GetLeaseSisan();
    platform::RecordingProgressWindow window;
    lease.Read(&window);
    EXPECT_EQ(window.messages, Texts{"リース資産情報を読込んでいます。"});
    // One step for each of the five leases read.
    EXPECT_EQ(window.stepCount, 5);
    // A row's code is the asset code followed by the sub-code: 000101 is asset 0001 with sub-code
    // 01, hence the code length of 4 checked next.
    EXPECT_EQ(Codes(lease), (Texts{"000101", "000200", "000301", "000401", "000501"}));
    EXPECT_EQ(lease.GetCodeLength(), 4);

    // Finance leases (kinds 1 and 2) stand for the fixed asset of the same code.
    CQVSisan& sisan = *data.GetSisan();
    const LEASESISANROWDATA& car = *lease.GetLeaseSisanPtr("000101");
    // The link is the very object in the fixed asset table, not a copy, so the pointers themselves
    // are compared, both as the base type SISANDATA.
    EXPECT_EQ(car.SisanData, static_cast<SISANDATA*>(sisan.GetSisanPtr("000101")));
    EXPECT_EQ(lease.GetLeaseSisanPtr("000501")->SisanData, static_cast<SISANDATA*>(sisan.GetSisanPtr("000501")));
    EXPECT_EQ(lease.GetLeaseSisanPtr("000301")->SisanData, nullptr);  // rented, though the code is a fixed asset
    EXPECT_EQ(lease.GetLeaseSisanPtr("000200")->SisanData, nullptr);  // no fixed asset of that code

    EXPECT_EQ(car.HonsitenCode, "0001");
    EXPECT_EQ(car.BumonCode, "01");
    EXPECT_EQ(car.SisanSyuruiData->Code, "50");
    EXPECT_EQ(car.ShiharaiKankaku, 1);
    // Packs three fields into one number: era 5, year 3, month 4 give 50000 + 300 + 4 = 50304. The
    // read fills only these parts, which is why YMD is still 0 in the next check.
    EXPECT_EQ(car.KeiyakuKaisibi.Era * 10000 + car.KeiyakuKaisibi.EraYear * 100 + car.KeiyakuKaisibi.Month, 50304);
    EXPECT_EQ(car.KeiyakuKaisibi.YMD, 0);  // the calculator's
    const LEASESISANROWDATA& copier = *lease.GetLeaseSisanPtr("000200");
    EXPECT_EQ(copier.HonsitenData, nullptr);  // an internal code no branch has
    EXPECT_EQ(copier.HonsitenCode, "");
    EXPECT_EQ(copier.SisanSyuruiData->Code, "70");
    EXPECT_EQ(copier.ShiharaiKankaku, 6);
    const LEASESISANROWDATA& van = *lease.GetLeaseSisanPtr("000301");
    EXPECT_EQ(van.SisanCode, "0003");  // trailing blanks cut
    EXPECT_EQ(van.SisanBukatuCode, "01");

    // Moves only when the year had some; the location before them always.
    const LEASESISANROWDATA& shelf = *lease.GetLeaseSisanPtr("000401");
    EXPECT_TRUE(shelf.Idou.IsEmpty());
    EXPECT_EQ(shelf.IdouTukiKeijyou, 0);
    EXPECT_EQ(shelf.IdouMaeHonsitenCode, "0001");
    const LEASESISANROWDATA& moved = *lease.GetLeaseSisanPtr("000501");
    // The move of 1 June 2023 sits in slot 2, which is June when April counts as 0.
    EXPECT_EQ(moved.Idou[2].IdouInputFlag, 1);
    EXPECT_EQ(moved.Idou[2].IdouNengappi.YMD, 20230601);
    EXPECT_EQ(moved.Idou[2].IdouHonsitenCode, "0002");
    EXPECT_EQ(moved.Idou[2].IdouTiikiCode, "02");
    EXPECT_EQ(moved.IdouTukiKeijyou, 2);

    // Copies of a record in and out by code.
    LEASESISANDATA record;
    // The record is a separate copy, so the new payment count reaches the ledger's row only
    // through SetLeaseSisanData. An unknown code is refused in both directions, with the code in
    // the message.
    lease.GetLeaseSisanData(&record, "000200");
    record.ShiharaiKaisuu = 7;
    lease.SetLeaseSisanData("000200", record);
    EXPECT_EQ(lease.GetLeaseSisanPtr("000200")->ShiharaiKaisuu, 7);
    EXPECT_EQ(qvtest::MessageOf([&] { lease.GetLeaseSisanData(&record, "9999"); }), "NOT EXIST SISANCODE [9999]");
    EXPECT_EQ(qvtest::MessageOf([&] { lease.SetLeaseSisanData("9999", record); }), "NOT EXIST SISANCODE [9999]");
    EXPECT_EQ(qvtest::MessageOf([&] { lease.SetLeaseSisanDataDEF(nullptr); }), "STRUCT POINTER ERROR[ LEASESISAN ]");

    // A missing sub-code is filled with as many zeros as the profile's sub-code length.
    CQVData& other = Open(2);
    other.GetLeaseSisan()->Read(nullptr);
    // Asset code 0001 and four zeros for the sub-code, where data 1 has sub-codes of two
    // characters.
    EXPECT_EQ(Codes(*other.GetLeaseSisan()), Texts{"00010000"});
}

// A lease without its asset type stops the read, naming the asset; the ledger
// keeps nothing of it (the other rows are not lost silently).
TEST_F(LedgerTest, ALeaseWithoutItsAssetTypeFailsTheRead) {
    struct Case {
        int32_t dataKey;
        const char* message;
    } const cases[] = {
        {3, "NOT EXIST SISANSYURUI [0002-01][00000099]"},
        {4, "CODE LENGTH ERROR [00001-01] [QvLeaseSisan]"},  // one code length for every asset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataKey);
        CQVLeaseSisan& lease = *Open(c.dataKey).GetLeaseSisan();
        // A length of 5 is set beforehand so that the last check can tell that a failed read
        // leaves it alone. It does not make the five-character code 00001 of data 4 acceptable
        // either: that read still fails on the length.
        lease.SetCodeLength(5);
        try {
            lease.Read(nullptr);
            ADD_FAILURE() << "no error";
        } catch (const CQVException& e) {
            EXPECT_EQ(e.GetMessage(), c.message);
            // The last trail entry belongs to the outermost method, the one the test called, and
            // not to the helper in which the error may have been raised.
            EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strClassName, "CQVLeaseSisan");
            EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "Read()");
        }
        EXPECT_EQ(lease.GetDataCount(), 0);
        EXPECT_EQ(lease.GetCodeLength(), 5);
    }
}

TEST_F(LedgerTest, SmallAmountRowsAsRead) {
    CQVData& data = Open(1);
    CQVShougakuSisan& small = *data.GetShougakuSisan();
    platform::RecordingProgressWindow window;
    small.Read(&window);
    EXPECT_EQ(window.messages, Texts{"少額減価償却資産情報を読込んでいます。"});
    EXPECT_EQ(Codes(small), (Texts{"010101", "010200", "010301"}));

    const SHOUGAKUSISANROWDATA& pc = *small.GetShougakuSisanPtr("010101");
    EXPECT_EQ(pc.TiikiCode, "01");
    EXPECT_EQ(pc.TiikiDataZenkai, pc.TiikiData);  // no change: the stale previous one is replaced
    EXPECT_EQ(pc.TiikiCodeZenkai, "01");
    EXPECT_EQ(pc.ZoukajiyuuInputKubun, 1);
    EXPECT_EQ(pc.ZoukajiyuuInputKubunMitei, 0);

    const SHOUGAKUSISANROWDATA& desk = *small.GetShougakuSisanPtr("010200");
    EXPECT_EQ(desk.SisanSyuruiData, nullptr);  // a missing asset type is no error here
    // The fixture stores kind 9 for this asset. The read turns it into kind 0 and sets the
    // separate Mitei mark, while an ordinary kind such as the 1 above is taken over with the mark
    // at 0.
    EXPECT_EQ(desk.ZoukajiyuuInputKubun, 0);
    EXPECT_EQ(desk.ZoukajiyuuInputKubunMitei, 1);
    EXPECT_TRUE(desk.Idou.IsEmpty());
    EXPECT_EQ(desk.IdouTukiKeijyou, 0);
    EXPECT_EQ(desk.IdouMaeHonsitenCode, "0002");

    const SHOUGAKUSISANROWDATA& bike = *small.GetShougakuSisanPtr("010301");
    // Here the region did change, so the stored previous region 02 is kept beside the current 01,
    // unlike in the first row.
    EXPECT_EQ(bike.TiikiCode, "01");
    EXPECT_EQ(bike.TiikiCodeZenkai, "02");

    SHOUGAKUSISANDATA record;
    // A lookup needs the whole code: 0101 without its sub-code finds nothing, although 010101
    // exists.
    EXPECT_EQ(qvtest::MessageOf([&] { small.GetSisanData(&record, "0101"); }), "NOT EXIST SISANCODE [0101]");
    small.GetSisanData(&record, "010101");
    EXPECT_EQ(record.Syutokukakaku, 250000);

    // An individual's business-use ratio, and a sub-code length of 4.
    CQVData& individual = Open(2);
    individual.GetShougakuSisan()->Read(nullptr);
    const SHOUGAKUSISANROWDATA& cycle = *individual.GetShougakuSisan()->GetShougakuSisanPtr("01010000");
    // The ratio is kept as fixed-width text with leading zeros and two decimals, so 50 out of 100
    // has to be compared in that form; "50" would not match.
    EXPECT_EQ(cycle.JigyouSenyouWariaiBunsi, "000050.00");
    EXPECT_EQ(cycle.JigyouSenyouWariaiBunbo, "000100.00");
}

TEST_F(LedgerTest, BothLedgersReadBackWhatTheyWrite) {
    CQVData& data = Open(1);
    data.GetLeaseSisan()->Read(nullptr);
    data.GetShougakuSisan()->Read(nullptr);
    CQVShougakuSisan& small = *data.GetShougakuSisan();
    // The entered date belongs to its input kind. With kind 0 the write leaves the date out, so
    // the read further down finds era 0 although the row in memory had a full date.
    small.GetShougakuSisanPtr("010101")->SyutokuNengappiInputKubun = 0;
    small.GetShougakuSisanPtr("010101")->SyuruibetuMeisaiSyutokuNengappi = W(20230501);  // not stored
    // Each lambda fixes the column list of one ledger and can be handed to Dump as an object; its
    // auto parameters let it take the dumper and a const record.
    auto lease = [](auto& v, auto& r) { leasesisan::VisitColumns(v, r); };
    auto shougaku = [](auto& v, auto& r) { shougakusisan::VisitColumns(v, r); };
    // The expected lease cells are taken before the write, as text, because the rows are destroyed
    // when Attach replaces the data set. Those of the small-amount row are taken after the write,
    // so a value the write itself sets in that row counts as expected.
    std::vector<std::pair<std::string, Texts>> before;
    for (const std::string& code : Codes(*data.GetLeaseSisan()))
        before.emplace_back(code, Dump(static_cast<const LEASESISANDATA&>(*data.GetLeaseSisan()->GetLeaseSisanPtr(code)), lease));
    data.GetLeaseSisan()->Write(nullptr);
    small.Write(nullptr);
    const Texts bike = Dump(static_cast<const SHOUGAKUSISANDATA&>(*small.GetShougakuSisanPtr("010301")), shougaku);

    // From here on data and small refer to a destroyed data set; only the texts copied above may
    // still be used.
    CQVData& again = Attach();
    again.GetLeaseSisan()->Read(nullptr);
    again.GetShougakuSisan()->Read(nullptr);
    for (const auto& [code, cells] : before)
        EXPECT_EQ(Dump(static_cast<const LEASESISANDATA&>(*again.GetLeaseSisan()->GetLeaseSisanPtr(code)), lease),
                  cells)
            << code;
    CQVShougakuSisan& read = *again.GetShougakuSisan();
    EXPECT_EQ(Codes(read), (Texts{"010101", "010200", "010301"}));
    const SHOUGAKUSISANROWDATA& pc = *read.GetShougakuSisanPtr("010101");
    EXPECT_EQ(pc.SyuruibetuMeisaiSyutokuNengappi.Era, 0);
    // The stored increase kind 9 is written back as decided: 0 with the mark.
    EXPECT_EQ(read.GetShougakuSisanPtr("010200")->ZoukajiyuuInputKubun, 0);
    EXPECT_EQ(read.GetShougakuSisanPtr("010301")->TiikiCodeZenkai, "02");
    EXPECT_EQ(Dump(static_cast<const SHOUGAKUSISANDATA&>(*read.GetShougakuSisanPtr("010301")), shougaku), bike);
}

// The yearly limit of 3,000,000 yen for the costs of the assets put into use
// within the period, prorated by months for a period of another length.
TEST(ShougakuGendogaku, LimitOfTheAssetsPutIntoUseInThePeriod) {
    struct Asset {
        int32_t kyouyou;
        double cost;
    };
    // An empty message means the total is within the limit. For seven months the limit is
    // 3,000,000 * 7 / 12 = 1,750,000: a total equal to it passes and 1,750,001 does not. Without
    // prorating it stays at 3,000,000, so 2,999,999 passes. The first and the last day of the
    // period both count, while the 2,000,000 of the day before and the 9,000,000 of the day after
    // are left out.
    struct Case {
        const char* name;
        int32_t from, to, prorate;
        std::vector<Asset> assets;
        const char* message;
    } const cases[] = {
        {"exactly the limit", 20230401, 20240331, 1, {{20230401, 1000000}, {20240331, 2000000}}, ""},
        {"one yen above", 20230401, 20240331, 1, {{20230401, 1000000}, {20240331, 2000001}},
         "少額減価償却資産の合計が3,000,000円を超えています。"},
        {"outside the period", 20230401, 20240331, 1, {{20230331, 2000000}, {20230601, 1000000}, {20240401, 9000000}},
         ""},
        {"seven months, prorated", 20230401, 20231031, 1, {{20230701, 1750000}}, ""},
        {"seven months, one yen above", 20230401, 20231031, 1, {{20230701, 1750001}},
         "少額減価償却資産の合計が1,750,000円を超えています。"},
        {"seven months, not prorated", 20230401, 20231031, 0, {{20230701, 2999999}}, ""},
        {"before the rule", 20050401, 20060331, 1, {{20050701, 9000000}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No database is involved: the rows are inserted directly, with code lengths of 4 and 2 to
        // suit the six-character codes built below.
        CQVData data;
        data.CreateClass();
        CQVShougakuSisan& small = *data.GetShougakuSisan();
        small.SetCodeLength(4);
        small.SetBunkatuCodeLength(2);
        int n = 0;
        for (const Asset& a : c.assets) {
            // Gives 000100, 000200 and so on. The asset code keeps its four characters for up to
            // nine assets in a case.
            const std::string code = "000" + std::to_string(++n) + "00";
            small.Insert(code, "");
            small.GetShougakuSisanPtr(code)->KyouyouNengappi = W(a.kyouyou);
            small.GetShougakuSisanPtr(code)->Syutokukakaku = a.cost;
        }
        const WAREKIDATA from = W(c.from), to = W(c.to), founded;
        EXPECT_EQ(small.CheckShougakuGendogaku(c.prorate, &from, &to, &founded), c.message);
    }
    // A zero amount becomes an empty text, not "0".
    EXPECT_EQ(CQVShougakuSisan::_fnChangeKingakuString(0, 15), "");
}

TEST_F(LedgerTest, InputHistoryOverAllLedgers) {
    CQVData& data = Open(1);
    // The opening step has read only the fixed assets, so both ledgers must be read before
    // MakeInitData for their names to enter the history.
    data.GetShougakuSisan()->Read(nullptr);
    data.GetLeaseSisan()->Read(nullptr);
    CQVRireki& rireki = *data.GetRireki();
    rireki.MakeInitData();
    // The first argument selects the kind of entry and the second an asset type, with an empty
    // text for all types. Kind 4 holds the names of the small-amount ledger and kind 6 those of
    // the lease ledger.
    EXPECT_EQ(*rireki.GetRirekiArray(0, ""), (Texts{"営業車", "社用バン", "複合機"}));
    EXPECT_EQ(*rireki.GetRirekiArray(4, ""), (Texts{"パソコン", "事務机", "自転車"}));
    EXPECT_EQ(*rireki.GetRirekiArray(6, ""), (Texts{"営業車", "複合機", "社用バン", "展示棚"}));
    EXPECT_EQ(*rireki.GetRirekiArray(1, ""), Texts{"金属製"});
    // Per asset type: a small-amount asset without one adds to the categories only.
    EXPECT_EQ(*rireki.GetRirekiArray(4, "70"), Texts{"パソコン"});
    EXPECT_EQ(*rireki.GetRirekiArray(4, "50"), Texts{"自転車"});
    EXPECT_TRUE(rireki.GetRirekiArray(1, "70")->empty());
    // The two lists by type together hold the same four names as the whole list of kind 6 above.
    EXPECT_EQ(*rireki.GetRirekiArray(6, "50"), (Texts{"営業車", "社用バン"}));
    EXPECT_EQ(*rireki.GetRirekiArray(6, "70"), (Texts{"複合機", "展示棚"}));
    EXPECT_EQ(rireki.GetRirekiArray(5, "")->size(), 14u);  // 台 and 式 are standard units
}

// The demo businesses read their lease and small-amount ledgers.
TEST(LedgerDemo, EveryDemoDataReadsItsLedgers) {
    qvtest::TempDir dir{"ledgerdemo"};
    qvtest::ScopedEnv env{platform::kSettingsRootEnv, dir.path().string()};
    // The test works on a copy of the demo server, with the settings root in a directory of its
    // own, and the loop opens the five data of that one copy in turn.
    const std::string server = qvtest::CopyFixtureServer("DEMO");
    for (int32_t key = 1; key <= 5; ++key) {
        SCOPED_TRACE(key);
        auto db = qvtest::OpenServer(server, key, "qv72demo");
        db->ReadData();
        CQVData data;
        data.CreateClass();
        data.GetKanyosaki()->SetDB(db.get());
        data.GetKanyosaki()->Read();
        // Each table is read as soon as it has its database, so the order of the list is the order
        // of reading: the leases come last because they link to the tables before them.
        for (CQVCodeData* table : std::vector<CQVCodeData*>{data.GetHonsiten(), data.GetBumon(), data.GetTiiki(),
                                                            data.GetSisanSyurui(), data.GetSisan(),
                                                            data.GetShougakuSisan(), data.GetLeaseSisan()}) {
            table->SetDB(db.get());
            table->Read(nullptr);
        }
        // Contents are compared for data 1 and 5 only; for the other three the test is that
        // reading raises no error.
        if (key == 1) {
            CQVLeaseSisan& lease = *data.GetLeaseSisan();
            ASSERT_EQ(lease.GetDataCount(), 7);
            std::vector<int32_t> intervals;
            // The first six leases have one payment interval each from 1 to 6; the seventh row is
            // counted above but its interval is not checked.
            for (int i = 0; i < 6; ++i) intervals.push_back(lease.GetLeaseSisanPtrFromIndex(i)->ShiharaiKankaku);
            EXPECT_EQ(intervals, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
            EXPECT_NE(lease.GetLeaseSisanPtr("000700")->SisanData, nullptr);  // transfer lease of the company car
            EXPECT_NE(lease.GetLeaseSisanPtr("001200")->SisanData, nullptr);  // the copier booked as a purchase
            EXPECT_EQ(lease.GetLeaseSisanPtr("010101")->SisanData, nullptr);  // rented
            EXPECT_EQ(lease.GetLeaseSisanPtr("010501")->Idou[0].IdouTiikiCode, "04");
            EXPECT_EQ(data.GetShougakuSisan()->GetDataCount(), 4);
        }
        if (key == 5) {
            EXPECT_EQ(data.GetShougakuSisan()->GetShougakuSisanPtr("020100")->JigyouSenyouWariaiBunsi, "000080.00");
        }
    }
}

// The carry-forward: the closed year 2023-04-01..2024-03-31 into the next.
class LedgerCarryTest : public LedgerTest {
protected:
    // Data 1 with its year replaced. The year is held both in the profile and in the date
    // calculator, so both are set, with empty dates for the interim period. The ledgers are not
    // yet read when this returns.
    CQVData& OpenClosedYear(int32_t from, int32_t to) {
        CQVData& data = Open(1);
        KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();
        profile.JigyonendoFrom = W(from);
        profile.JigyonendoTo = W(to);
        data.GetYMDCalc()->SetNendoData(W(from), W(to), WAREKIDATA{}, WAREKIDATA{});
        data.GetYMDCalc()->SetFromToData(profile.NendoTuki, W(from), W(to), &profile.SeturituYMD, 0, 0);
        return data;
    }
    // The profile moves on to the next year, as the data set's carry-forward does first.
    static void NewYear(CQVData& data, int32_t from, int32_t to) {
        // Only the profile moves on; the date calculator stays on the closed year. CopyData gets
        // the closed year through its arguments and so can tell it from the new one.
        KANYOSAKIDATA& profile = *data.GetKanyosaki()->GetKanyosakiData();
        profile.JigyonendoFrom = W(from);
        profile.JigyonendoTo = W(to);
    }
};

TEST_F(LedgerCarryTest, LeasesCancelledByTheYearsEndGoTheOthersOpenWithTheirClosingBalances) {
    CQVData& data = OpenClosedYear(20230401, 20240331);
    CQVLeaseSisan& lease = *data.GetLeaseSisan();
    lease.Read(nullptr);
    // A monthly lease of five years has 60 payments. With 12 made before the closed year, 48 of
    // 55,000 are open; the year adds 12, so the next one must start with 24 made and 36 * 55,000 =
    // 1,980,000 open.
    lease.GetLeaseSisanPtr("000101")->ShiharaiKaisibi = W(20210401);
    lease.GetLeaseSisanPtr("000101")->KeiyakuSyuuryoubi = W(20260331);
    lease.GetLeaseSisanPtr("000101")->KisyuShiharaiKaisuu = 12;
    lease.GetLeaseSisanPtr("000101")->KisyuShiharaiLeaseZandaka = 48 * 55000;
    // The last day of the closed year still counts as cancelled within it and the day after does
    // not. A lease cancelled in time is nevertheless kept while it is linked to a fixed asset.
    lease.GetLeaseSisanPtr("000200")->KaiyakuNengappi = W(20240331);  // no fixed asset 0002: dropped
    lease.GetLeaseSisanPtr("000501")->KaiyakuNengappi = W(20240331);  // the fixed asset 0005-01 stays
    lease.GetLeaseSisanPtr("000401")->KaiyakuNengappi = W(20240401);  // cancelled in the new year
    // An entered monthly amount is planted here to show that the carry-forward empties the months,
    // both the amount and its input kind.
    lease.GetLeaseSisanPtr("000401")->Getuji[4].InputKubun = 1;
    lease.GetLeaseSisanPtr("000401")->Getuji[4].ShiharaiLease = 99;
    NewYear(data, 20240401, 20250331);
    platform::RecordingProgressWindow window;
    lease.CopyData(&window, W(20230401), W(20240331));

    EXPECT_EQ(Codes(lease), (Texts{"000101", "000301", "000401", "000501"}));
    EXPECT_EQ(lease.IsExist("000200"), 0);
    // Four steps, as many as the leases that remain, although five were read.
    EXPECT_EQ(window.stepCount, 4);
    const LEASESISANROWDATA& car = *lease.GetLeaseSisanPtr("000101");
    EXPECT_EQ(car.KisyuShiharaiKaisuu, 24);  // twelve more monthly payments
    EXPECT_EQ(car.KisyuShiharaiKaisuu, car.KimatuShiharaiKaisuu);
    EXPECT_EQ(car.KisyuShiharaiLeaseZandaka, 36 * 55000);
    EXPECT_EQ(lease.GetLeaseSisanPtr("000401")->Getuji[4].ShiharaiLease, 0);
    EXPECT_EQ(lease.GetLeaseSisanPtr("000401")->Getuji[4].InputKubun, 0);

    // Write is never called in this test, so the new opening figures found by this fresh read were
    // stored by CopyData itself.
    CQVData& again = Attach();
    again.GetLeaseSisan()->Read(nullptr);
    EXPECT_EQ(Codes(*again.GetLeaseSisan()), (Texts{"000101", "000301", "000401", "000501"}));
    const LEASESISANROWDATA& moved = *again.GetLeaseSisan()->GetLeaseSisanPtr("000501");
    // The moves belong to the closed year: the flag, the slots and the location before them are
    // all emptied, while the lease's own location and its cancellation date stay.
    EXPECT_EQ(moved.IdouJissiFlag, 0);
    EXPECT_EQ(moved.Idou[2].IdouInputFlag, 0);
    EXPECT_EQ(moved.IdouMaeHonsitenCode, "");
    EXPECT_EQ(moved.HonsitenCode, "0002");  // the location stays as stored
    EXPECT_EQ(again.GetLeaseSisan()->GetLeaseSisanPtr("000101")->KisyuShiharaiKaisuu, 24);
    EXPECT_EQ(moved.KaiyakuNengappi.Month, 3);
}

TEST_F(LedgerCarryTest, SmallAmountAssetsAtAChangeOfCalendarYear) {
    CQVData& data = OpenClosedYear(20230401, 20240331);
    CQVShougakuSisan& small = *data.GetShougakuSisan();
    small.Read(nullptr);
    // This reference and the one to the bike are used again after CopyData, which relies on the
    // kept rows staying where they are when another row is dropped.
    SHOUGAKUSISANROWDATA& pc = *small.GetShougakuSisanPtr("010101");
    pc.GenshouSisanKubun = 1;
    // Decreased after 1 January 2024, so the asset is kept, in contrast to the desk below, which
    // was decreased on that very day.
    pc.GenshouNengappi = W(20240210);
    pc.SyutokuNengappiInputKubun = 1;
    pc.SyuruibetuMeisaiSyutokuNengappi = W(20230601);
    // The current book value and valuation are expected to become the previous ones: 12,345 moves
    // from ToukiChoubo to ZenChoubo with its input kind, and the computed 777 becomes the entered
    // previous valuation. The current input kind goes back to 0.
    pc.ToukiChouboInputKubun = 1;
    pc.ToukiChouboInputKingaku = 12345;
    pc.ZenHyoukaInputKubun = 1;
    pc.ToukiHyoukaKeisan = 777;
    pc.KazeiHyoujyunBunsi = 1;
    pc.KazeiHyoujyunBunbo = 2;
    pc.TokureiTekiyouSyuryouNen = W(20251231);  // the measure still runs
    pc.ZoukajiyuuInputKubun = 1;
    small.GetShougakuSisanPtr("010200")->GenshouSisanKubun = 1;  // decreased on 1 January: dropped
    small.GetShougakuSisanPtr("010200")->GenshouNengappi = W(20240101);
    SHOUGAKUSISANROWDATA& bike = *small.GetShougakuSisanPtr("010301");
    bike.KazeiHyoujyunBunsi = 1;  // a measure without an end date is over
    bike.IdouJissiFlag = 1;
    // Two moves in one year, to region 01 and then to 02. The row must end with the region of the
    // later one, 02, and keep 01 as its previous region, after which the slots are emptied. The
    // later slot also carries the link to the region's master row.
    bike.Idou.Edit(2).IdouInputFlag = 1;
    bike.Idou.Edit(2).IdouTiikiCode = "01";
    bike.Idou.Edit(6).IdouInputFlag = 1;
    bike.Idou.Edit(6).IdouTiikiCode = "02";
    bike.Idou.Edit(6).IdouTiikiData = static_cast<TIIKIDATA*>(data.GetTiiki()->GetDataPtr("02"));
    NewYear(data, 20240401, 20250331);
    small.CopyData(nullptr, W(20230401), W(20240331));

    EXPECT_EQ(Codes(small), (Texts{"010101", "010301"}));
    EXPECT_EQ(pc.ZenChouboInputKubun, 1);
    EXPECT_EQ(pc.ToukiChouboInputKubun, 0);
    EXPECT_EQ(pc.ZenChouboInputKingaku, 12345);
    EXPECT_EQ(pc.ZenHyoukaInputKingaku, 777);
    EXPECT_EQ(pc.KazeiHyoujyunBunbo, 2);
    EXPECT_EQ(pc.ZoukajiyuuInputKubun, 0);
    EXPECT_EQ(bike.KazeiHyoujyunBunsi, 0);
    EXPECT_EQ(bike.TiikiCode, "02");
    EXPECT_EQ(bike.TiikiCodeZenkai, "01");
    EXPECT_EQ(bike.IdouUmu, 1);
    EXPECT_TRUE(bike.Idou.IsEmpty());

    // As with the leases, the fresh read shows that CopyData has stored the rows without a
    // separate Write.
    CQVData& again = Attach();
    again.GetShougakuSisan()->Read(nullptr);
    const SHOUGAKUSISANROWDATA& read = *again.GetShougakuSisan()->GetShougakuSisanPtr("010301");
    EXPECT_EQ(Codes(*again.GetShougakuSisan()), (Texts{"010101", "010301"}));
    EXPECT_EQ(read.TiikiCode, "02");
    EXPECT_EQ(read.TiikiCodeZenkai, "01");
    EXPECT_EQ(read.IdouUmu, 1);
}

// Within one calendar year only the drops, the input kinds and the moves change.
TEST_F(LedgerCarryTest, SmallAmountAssetsWithinOneCalendarYear) {
    // The closed period ends in June and the next starts in July 2024, so no 1 January lies
    // between them.
    CQVData& data = OpenClosedYear(20240101, 20240630);
    CQVShougakuSisan& small = *data.GetShougakuSisan();
    small.Read(nullptr);
    // The dates are the decrease and the listing. The asset listed on 20 January and decreased on
    // 1 March 2024 was not yet there on 1 January and is gone before the next, so it drops out.
    // The other two, listed in 2023 or on 1 January 2024 itself, are kept although they were
    // decreased too.
    struct {
        const char* code;
        int32_t genshou, meisai;
        bool kept;
    } cases[] = {
        {"010101", 20240510, 20230601, true},   // listed with an earlier year
        {"010200", 20240301, 20240120, false},  // listed and decreased in one calendar year
        {"010301", 20240301, 20240101, true},   // listed on 1 January of that year
    };
    for (const auto& c : cases) {
        SHOUGAKUSISANROWDATA& r = *small.GetShougakuSisanPtr(c.code);
        r.GenshouSisanKubun = 1;
        r.GenshouNengappi = W(c.genshou);
        r.SyuruibetuMeisaiSyutokuNengappi = W(c.meisai);
    }
    SHOUGAKUSISANROWDATA& bike = *small.GetShougakuSisanPtr("010301");
    // These entries must stay as they are: without a new calendar year the current book value does
    // not become the previous one, and a measure without an end date is not cleared.
    bike.ToukiChouboInputKubun = 1;
    bike.KazeiHyoujyunBunsi = 1;
    bike.IdouJissiFlag = 1;
    bike.Idou.Edit(0).IdouInputFlag = 1;
    bike.Idou.Edit(0).IdouTiikiCode = "02";
    NewYear(data, 20240701, 20250630);
    small.CopyData(nullptr, W(20240101), W(20240630));
    for (const auto& c : cases) EXPECT_EQ(small.IsExist(c.code), c.kept ? 1 : 0) << c.code;
    EXPECT_EQ(bike.ToukiChouboInputKubun, 1);
    EXPECT_EQ(bike.KazeiHyoujyunBunsi, 1);
    // The move to 02 is cleared from its slot but does not change the region of the row, unlike at
    // a change of calendar year.
    EXPECT_EQ(bike.TiikiCode, "01");
    EXPECT_EQ(bike.IdouJissiFlag, 0);
    EXPECT_TRUE(bike.Idou.IsEmpty());
}

}  // namespace
