// The asset-type master: reading, writing, editing, history and default lists.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "DatasetTestUtil.h"
#include "IkkatuTestEnv.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/SisanSyuruiColumns.h"
#include "foundation/QVRegist.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/settings/ZarnRegKey.h"
#include "tests/support/TestEnv.h"

namespace {

// Joined by the compiler from adjacent literals, so QV_SOURCE_DIR has to be defined as a quoted
// string.
const std::string kFixture = QV_SOURCE_DIR "/tests/fixtures/profile/profile.txt";

// The caller owns the database while the tables get only a raw pointer through SetDB(). The tests
// therefore declare the database first, so it is destroyed after the table that uses it.
std::unique_ptr<CQVDB> Open(int32_t dataKey) { return qvtest::OpenFixture(dataKey, kFixture, "profile"); }

// Gives the codes in array order, so comparisons also check the sorting. The lump-sum type "##"
// does not appear, as it lies outside the array.
std::vector<std::string> Codes(CQVSisanSyurui& table) {
    std::vector<std::string> codes;
    for (int i = 0; i < table.GetDataCount(); ++i) codes.push_back(table.GetDataPtrFromIndex(i)->Code);
    return codes;
}

// Every column of two rows as text, for whole-row comparisons.
struct ColumnDump {
    // VisitColumns() drives this struct, so the method names and parameters below must fit its
    // calls. Values are kept as given, without narrowing to a column's size: 300 in a byte column
    // is dumped as "300". Text widths are ignored for the same reason.
    std::vector<std::string> cells;
    void Byte(const std::string& c, int32_t v) { cells.push_back(c + "=" + std::to_string(v)); }
    void Long(const std::string& c, int32_t v) { Byte(c, v); }
    void Text(const std::string& c, const std::string& v, int) { cells.push_back(c + "=" + v); }
    void Code(const std::string& c, const std::string& v, int n) { Text(c, v, n); }
};
// The column name is part of each cell, so a failed comparison names the column that differs.
std::vector<std::string> Dump(const SISANSYURUIDATA& row) {
    ColumnDump dump;
    sisansyurui::VisitColumns(dump, row);
    return dump.cells;
}

// Reads the stored list directly instead of through RoadDefault(), so SetDefault() can be checked
// without relying on the loading code.
SISANSYURUILIST StoredList(int kind) {
    CQVRegist regist("DORVI", "Qv72", 0);
    SISANSYURUILIST list;
    regist.ReadSisanSyuruiList(kind, list);
    return list;
}

// Points the settings root at a temporary directory for each test, so default lists written by one
// test are not seen by the next and the user's own settings stay out of it.
class SisanSyuruiTest : public ::testing::Test {
protected:
    // The OEM choice is made through a static call and would outlast the test object, so it is
    // reset after each test.
    void TearDown() override { CZarnOEMInfo::Reset(); }
    // Must be declared before env_, whose initialiser uses its path. Destruction runs in reverse,
    // so the directory outlives the environment setting that points to it.
    qvtest::TempDir dir_{"sisansyurui"};
    qvtest::ScopedEnv env_{platform::kSettingsRootEnv, dir_.path().string()};
};

// Data key 1 holds four ordinary types and a "##" row. The test follows one Read() through its
// results: array, lookups, lump-sum type and account defaults.
TEST_F(SisanSyuruiTest, ReadSortsByCodeKeepsTheLumpSumTypeApartAndFillsTheAccounts) {
    auto db = Open(1);
    CQVSisanSyurui types;
    types.SetDB(db.get());
    platform::RecordingProgressWindow window;
    types.Read(&window);

    EXPECT_EQ(Codes(types), (std::vector<std::string>{"10", "20", "30", "40"}));
    // Taken from the codes that were read, as no length was set beforehand.
    EXPECT_EQ(types.GetCodeLength(), 2);
    EXPECT_EQ(window.messages, std::vector<std::string>{"資産種類情報を読込んでいます。"});
    // Agrees with the four listed types plus the "##" row.
    EXPECT_EQ(window.stepCount, 5);

    // Lookups by code and by internal code find the same rows.
    EXPECT_EQ(types.GetSisanSyuruiPtrFromNaibuCD("00000003"), types.GetSisanSyuruiPtr("30"));
    const SISANSYURUIDATA& ship = *types.GetSisanSyuruiPtr("30");
    EXPECT_EQ(ship.Name, "船舶");
    EXPECT_EQ(ship.PRFlag1, 1);
    // A value above 127 stays positive, so the column must not be read as a signed byte.
    EXPECT_EQ(ship.PRFlag16, 200);
    EXPECT_EQ(ship.ShoukyakuSisanSyurui, 3);
    EXPECT_EQ(ship.SeizougenkaName, "製造減価償却費");

    // The "##" row is the lump-sum type: outside the array and the maps.
    EXPECT_EQ(types.IsExist("##"), 0);
    EXPECT_EQ(types.IsExistFromNaibuCode("##"), 0);
    ASSERT_NE(types.GetIkkatuSisanSyurui(), nullptr);
    // The stored name, distinct from the standard "一括償却" that an empty table gets, which shows
    // that the row came from the database.
    EXPECT_EQ(types.GetIkkatuSisanSyurui()->Name, "一括償却資産");
    EXPECT_EQ(types.GetIkkatuSisanSyurui()->KasikataCode, "170");

    // "No account set": no codes; names of depreciation unless not depreciated.
    const SISANSYURUIDATA& fixtures = *types.GetSisanSyuruiPtr("10");
    // The four codes are joined so that one comparison with "" proves each of them empty.
    EXPECT_EQ(fixtures.HanbaikanrihiCode + fixtures.SeizougenkaCode + fixtures.EigyougaihiyouCode +
                  fixtures.KasikataCode, "");
    EXPECT_EQ(fixtures.EigyougaihiyouName, "減価償却費");
    EXPECT_EQ(fixtures.KasikataName, "減価償却累計額");
    const SISANSYURUIDATA& land = *types.GetSisanSyuruiPtr("40");
    EXPECT_EQ(land.HanbaikanrihiName + land.KasikataName, "");

    // Stored texts longer than their fields are cut at a character boundary.
    const SISANSYURUIDATA& structures = *types.GetSisanSyuruiPtr("20");
    EXPECT_EQ(structures.HanbaikanrihiBunsi, "000100.00");
    // Twelve characters of two Shift-JIS bytes each, 24 bytes in all, with no half character at
    // the end.
    EXPECT_EQ(structures.HanbaikanrihiName, "減価償却費減価償却費減価");
    EXPECT_EQ(structures.SeizougenkaCode, "44012345");
}

// Data key 2 has no rows, so Read() supplies the lump-sum type itself. The account names are the
// same for both OEM values, but account codes are filled in only for 2.
TEST_F(SisanSyuruiTest, AnEmptyTableGetsTheStandardLumpSumTypeAndKeepsItsCodeLength) {
    for (int oem : {1, 2}) {
        SCOPED_TRACE(oem);
        CZarnOEMInfo::Initialize(oem);
        auto db = Open(2);
        CQVSisanSyurui types;
        types.SetDB(db.get());
        // With no rows to take a length from, Read() must leave this 3 in place.
        types.SetCodeLength(3);
        types.Read(nullptr);
        EXPECT_EQ(types.GetDataCount(), 0);
        EXPECT_EQ(types.GetCodeLength(), 3);
        const SISANSYURUIDATA& lump = *types.GetIkkatuSisanSyurui();
        // Code "##", internal code "##" and the name, run together.
        EXPECT_EQ(lump.Code + lump.NaibuCode + lump.Name, "####一括償却");
        // Tens digit and units digit carry one field each: 1 * 10 + 1 = 11.
        EXPECT_EQ(lump.BunriuKubun * 10 + lump.Shoukyakukubun, 11);
        EXPECT_EQ(lump.EigyougaihiyouBunbo, "000000.00");
        EXPECT_EQ(lump.HanbaikanrihiName, "減価償却費");
        EXPECT_EQ(lump.KasikataName, "減価償却累計額");
        // Joined in the order of the sum, so swapping two different codes would also be noticed.
        EXPECT_EQ(lump.HanbaikanrihiCode + lump.SeizougenkaCode + lump.EigyougaihiyouCode + lump.KasikataCode,
                  oem == 2 ? "528440611169" : "");
    }
}

// Data key 3 holds "10" and then "20000". The second code has 5 characters where 2 to 4 are
// allowed, and the valid first row must not remain in the table either.
TEST_F(SisanSyuruiTest, ACodeTooLongForTheTableFailsTheReadAndLeavesTheTableAsItWas) {
    auto db = Open(3);
    CQVSisanSyurui types;
    types.SetDB(db.get());
    try {
        types.Read(nullptr);
        // FAIL() also leaves the test function, so the checks after the handler run only when the
        // error was raised.
        FAIL() << "no error";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "CODE LENGTH ERROR([5])<<HIGH[4] LOW[2]>>");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strClassName, "CQVSisanSyurui");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "Read()");
    }
    EXPECT_EQ(types.GetDataCount(), 0);
    EXPECT_EQ(types.IsExist("10"), 0);
    // Not even the standard lump-sum type is put in place when the read fails.
    EXPECT_EQ(types.GetIkkatuSisanSyurui(), nullptr);
}

// Writes a changed table, reads it into a second object and compares row by row, then repeats the
// write for a data key that has only the lump-sum type.
TEST_F(SisanSyuruiTest, WrittenRowsReadBackColumnForColumnWithTheLumpSumTypeLast) {
    auto db = Open(1);
    CQVSisanSyurui types;
    types.SetDB(db.get());
    types.Read(nullptr);
    // A negative value shows that the sign survives storing and reading.
    types.GetSisanSyuruiPtr("30")->ZanzonWariai = -7;
    types.GetSisanSyuruiPtr("30")->BunriuKubun = 300;  // a one-byte column keeps the low byte: 44
    db->StartTransaction();
    platform::RecordingProgressWindow window;
    types.Write(&window);
    db->Commit();
    EXPECT_EQ(window.messages, std::vector<std::string>{"資産種類情報を保存しています。"});
    EXPECT_EQ(window.stepCount, 5);
    // Reads the table by SQL rather than through Read(), which sorts by code and would hide the
    // stored order.
    auto counters = db->ExecuteQuery("SELECT DataCounter, Code FROM QvSisanSyurui WHERE Y7DataKey=1 "
                                     "ORDER BY DataCounter", {});
    std::vector<std::string> order;
    for (; !counters->IsEOF(); counters->MoveNext()) order.push_back(db->GetColumnString(counters.get(), "Code"));
    EXPECT_EQ(order, (std::vector<std::string>{"10", "20", "30", "40", "##"}));

    CQVSisanSyurui again;
    again.SetDB(db.get());
    again.Read(nullptr);
    // Stops on a mismatch, because the loop below dereferences the row found for each code.
    ASSERT_EQ(Codes(again), Codes(types));
    // Sets the expected value to what the byte column keeps, 300 - 256 = 44, so the dumps of row
    // "30" can be compared as a whole.
    types.GetSisanSyuruiPtr("30")->BunriuKubun = 44;
    for (const std::string& code : Codes(types))
        EXPECT_EQ(Dump(*again.GetSisanSyuruiPtr(code)), Dump(*types.GetSisanSyuruiPtr(code))) << code;
    EXPECT_EQ(Dump(*again.GetIkkatuSisanSyurui()), Dump(*types.GetIkkatuSisanSyurui()));

    // Only the lump-sum type: one row with counter 0. Other keys keep their rows.
    db->SetDataKey(2);
    // Read() creates the standard lump-sum type for the empty key 2, and Write() then stores it as
    // the row "2:0:##".
    CQVSisanSyurui lumpOnly;
    lumpOnly.SetDB(db.get());
    lumpOnly.Read(nullptr);
    lumpOnly.Write(nullptr);
    auto rows = db->ExecuteQuery("SELECT Y7DataKey, DataCounter, Code FROM QvSisanSyurui "
                                    "WHERE Y7DataKey<>1 ORDER BY Y7DataKey, DataCounter", {});
    std::vector<std::string> seen;
    for (; !rows->IsEOF(); rows->MoveNext())
        seen.push_back(std::to_string(db->GetColumnLong(rows.get(), "Y7DataKey")) + ":" +
                       std::to_string(db->GetColumnLong(rows.get(), "DataCounter")) + ":" +
                       db->GetColumnString(rows.get(), "Code"));
    // The two rows of key 3 are still there, so a write replaces rows of its own data key only.
    EXPECT_EQ(seen, (std::vector<std::string>{"2:0:##", "3:0:10", "3:1:20000"}));
}

// Codes are upper-cased on the way in, so "ab", "Ab" and "AB" are one code for inserting, updating
// and deleting. The methods return 1 when they changed something and 0 when they refused.
TEST_F(SisanSyuruiTest, EditingNormalisesCodesTheSameWayEverywhere) {
    auto db = Open(1);
    CQVSisanSyurui types;
    types.SetDB(db.get());
    types.Read(nullptr);

    EXPECT_EQ(types.Insert("ab", "新種類"), 1);
    // The internal code is assigned by Insert(), as an eight-digit number with leading zeros.
    EXPECT_EQ(types.GetSisanSyuruiPtr("AB")->NaibuCode, "00000005");
    EXPECT_EQ(types.GetSisanSyuruiPtrFromNaibuCD("00000005")->Name, "新種類");
    EXPECT_EQ(types.Insert("AB", "二度目"), 0);
    EXPECT_EQ(types.Insert("Ab", "二度目"), 0);

    // The new code equals the old one here, which must not be refused as already taken.
    EXPECT_EQ(types.Update("ab", "ab", "改名"), 1);  // same code: only the name changes
    EXPECT_EQ(types.GetSisanSyuruiPtr("AB")->Name, "改名");
    EXPECT_EQ(types.Update("ab", "10", "x"), 0);  // the new code is taken
    EXPECT_EQ(types.Update("zz", "zy", "x"), 0);  // the old code is missing
    EXPECT_EQ(types.Update("ab", "ac", "移動"), 1);
    EXPECT_EQ(types.IsExist("AB"), 0);
    // A changed code keeps its internal code, so a lookup by internal code still means the same
    // type after the rename.
    EXPECT_EQ(types.GetSisanSyuruiPtr("AC")->NaibuCode, "00000005");

    EXPECT_EQ(types.Delete("ac"), 1);
    EXPECT_EQ(types.IsExist("AC"), 0);
    // The row has to leave both lookups; a leftover internal code would point to a deleted row.
    EXPECT_EQ(types.IsExistFromNaibuCode("00000005"), 0);
    EXPECT_EQ(types.Delete("ac"), 0);
    EXPECT_EQ(types.GetDataCount(), 4);
}

// Histories are kept per type and kind. Adding appends and inserting puts a new text first, so the
// list grows from トラック to トラック, 漁船 and then 貨物船, トラック, 漁船. Trailing spaces are removed before
// storing and before searching.
TEST_F(SisanSyuruiTest, InputHistoryPerTypeAndKind) {
    auto db = Open(1);
    CQVSisanSyurui types;
    types.SetDB(db.get());
    types.Read(nullptr);

    types.AddRireki("トラック  ", 0, "30");
    types.AddRireki("   ", 0, "30");           // blank: nothing
    types.AddRireki("トラック", 0, "30");      // already there: nothing
    types.AddRireki("漁船", 0, "30");
    types.InsertRireki("貨物船", 0, "30");     // a new text goes first
    types.InsertRireki("漁船", 0, "30");       // a known text keeps its place
    types.AddRireki("倉庫", 0, "99");          // unknown type: nothing
    types.AddRireki("倉庫", 0, "##");          // the lump-sum type has no lists
    types.AddRireki("倉庫", 7, "30");          // no such kind: nothing
    ASSERT_NE(types.GetRirekiArray(0, "30"), nullptr);
    EXPECT_EQ(*types.GetRirekiArray(0, "30"), (std::vector<std::string>{"貨物船", "トラック", "漁船"}));
    // A valid kind without entries gives an empty list, while an unknown type or kind gives a null
    // pointer; callers have to tell the two apart.
    EXPECT_TRUE(types.GetRirekiArray(1, "30")->empty());
    EXPECT_EQ(types.GetRirekiArray(0, "99"), nullptr);
    EXPECT_EQ(types.GetRirekiArray(-1, "30"), nullptr);

    struct Case {
        const char* text;
        int kind;
        const char* code;
        // An absent text gives 0 and -1. Indexes count from 0, so 漁船 in third place has 2.
        int exists, index;
    };
    const Case cases[] = {
        {"トラック", 0, "30", 1, 1},  {"漁船  ", 0, "30", 1, 2}, {"", 0, "30", 0, -1},   {"  ", 0, "30", 0, -1},
        {"トラック", 1, "30", 0, -1}, {"トラック", 0, "10", 0, -1}, {"トラック", 0, "99", 0, -1},
        {"トラック", 9, "30", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + "/" + std::to_string(c.kind) + "/" + c.code);
        EXPECT_EQ(types.IsExistRireki(c.text, c.kind, c.code), c.exists);
        EXPECT_EQ(types.GetRirekiIndex(c.text, c.kind, c.code), c.index);
    }
    EXPECT_EQ(types.GetRirekiArray(0, "30")->size(), 3u);  // queries change nothing

    // Empties the lists but keeps the types, so the list pointer for "30" is still valid to fetch
    // afterwards.
    types.ClearRireki();
    EXPECT_TRUE(types.GetRirekiArray(0, "30")->empty());
    EXPECT_EQ(types.IsExistRireki("トラック", 0, "30"), 0);
}

// Follows a default list out to the settings store and back into other tables. The tables that
// load it have no database set, so this path works from the settings alone.
TEST_F(SisanSyuruiTest, DefaultListsStoreTheTableAndLoadItBack) {
    auto db = Open(1);
    CQVSisanSyurui types;
    types.SetDB(db.get());
    types.Read(nullptr);
    types.SetDefault(2);
    SISANSYURUILIST list = StoredList(2);
    // Four types and the lump-sum type, which comes last as entry 4. A shorter list stops the test
    // before the entries are indexed.
    ASSERT_EQ(list.Number, 5);
    EXPECT_EQ(list.Digit, 2);
    EXPECT_EQ(list.entries[4].Code, "##");
    EXPECT_EQ(list.entries[4].Name, "一括償却資産");
    EXPECT_EQ(list.entries[2].GendoWariai, 5);

    CQVSisanSyurui loaded;
    // The result is the list's digit count, not its number of entries: 2 here, though the list has
    // five.
    EXPECT_EQ(loaded.RoadDefault(2), 2);
    EXPECT_EQ(Codes(loaded), Codes(types));
    for (const std::string& code : Codes(types)) {
        SISANSYURUIDATA expected = *types.GetSisanSyuruiPtr(code);
        SISANSYURUIDATA got = *loaded.GetSisanSyuruiPtr(code);
        // Internal codes are not in the list, so loading must assign new ones. They are checked
        // for presence and then levelled with the originals, leaving the other columns to be
        // compared.
        EXPECT_NE(got.NaibuCode, "");
        // The list holds neither internal codes nor flags.
        got.NaibuCode = expected.NaibuCode;
        for (int n = 1; n <= CODEMASTERDATA::kFlagCount; ++n) got.PRFlag(n) = expected.PRFlag(n);
        EXPECT_EQ(Dump(got), Dump(expected)) << code;
    }
    EXPECT_EQ(loaded.GetIkkatuSisanSyurui()->NaibuCode, "##");
    EXPECT_EQ(loaded.GetIkkatuSisanSyurui()->KasikataCode, "170");

    // A table without a lump-sum type gets the standard entry appended.
    CQVSisanSyurui few;
    few.SetCodeLength(3);
    few.Insert("001", "甲");
    few.Insert("002", "乙");
    few.SetDefault(1);
    list = StoredList(1);
    // Two inserted types plus the appended standard entry.
    ASSERT_EQ(list.Number, 3);
    EXPECT_EQ(list.Digit, 3);
    EXPECT_EQ(list.KeyAddState, 2);
    EXPECT_EQ(list.entries[2].Name, "一括償却");

    // Loading adds to the rows the table has: an existing code keeps its name.
    CQVSisanSyurui mixed;
    mixed.SetCodeLength(3);
    // Inserted before loading to create a clash with entry "002" of the list.
    mixed.Insert("002", "自社の乙");
    EXPECT_EQ(mixed.RoadDefault(1), 3);
    // "001" arrives after "002" yet stands first, so loaded rows are put in code order.
    EXPECT_EQ(Codes(mixed), (std::vector<std::string>{"001", "002"}));
    EXPECT_EQ(mixed.GetSisanSyuruiPtr("002")->Name, "自社の乙");
    // The name stays the user's own, while this field agrees with the list, where it is called
    // HanbaikanrihiNum.
    EXPECT_EQ(mixed.GetSisanSyuruiPtr("002")->HanbaikanrihiBunsi, list.entries[1].HanbaikanrihiNum);
    EXPECT_EQ(mixed.GetIkkatuSisanSyurui()->Name, "一括償却");

    CQVSisanSyurui empty;
    // With neither types nor a lump-sum type, storing is refused, and the three entries stored
    // earlier remain.
    EXPECT_EQ(qvtest::MessageOf([&] { empty.SetDefault(1); }), "NOT EXIST SISANDATA");
    EXPECT_EQ(StoredList(1).Number, 3);
}

// A list that cannot be used is reported; neither the table nor the user's
// list is replaced (the factory list is not written over it).
TEST_F(SisanSyuruiTest, AFailedLoadLeavesTheTableAndTheStoredListAlone) {
    {
        CQVSisanSyurui mine;
        mine.SetCodeLength(2);
        mine.Insert("01", "自社");
        mine.SetDefault(1);
    }
    // Used only to learn the path of the store file, so that its bytes can be compared before and
    // after a failed load.
    auto reg = ZarnRegKeyCreateInstance(1);
    reg->Initialize(0, "DORVI", "Qv72", 1);
    const std::string store = reg->GetStorePath();

    // A "Digit" the table cannot take.
    {
        // The extra braces end the life of regist before the file is read below.
        CQVRegist regist("DORVI", "Qv72", 0);
        regist.SetValue(kSisanSyuruiHoujinKey, int32_t{0}, "Digit");
    }
    // Taken after the digit count was spoiled, so the comparison shows that the load itself writes
    // nothing.
    const std::string before = qvtest::ReadFileText(store);
    CQVSisanSyurui table;
    // Length 4 differs from the 2 of the stored list, so a length changed halfway through a failed
    // load would be noticed.
    table.SetCodeLength(4);
    table.Insert("0001", "既存");
    try {
        table.RoadDefault(1);
        ADD_FAILURE() << "no error";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetMessage(), "CODE LENGTH ERROR([0])<<HIGH[4] LOW[2]>>");
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "RoadDefault()");
    }
    EXPECT_EQ(Codes(table), std::vector<std::string>{"0001"});
    EXPECT_EQ(table.GetCodeLength(), 4);
    EXPECT_EQ(qvtest::ReadFileText(store), before);

    // A store that cannot be read at all.
    const std::string damaged = before + "?\n";
    // The temporary stream is closed at the end of this statement, so the damaged text is on disk
    // before the load starts.
    std::ofstream(store, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_THROW(table.RoadDefault(1), CQVException);
    EXPECT_EQ(Codes(table), std::vector<std::string>{"0001"});
    // The damaged file must stay byte for byte as it is, not be repaired or replaced.
    EXPECT_EQ(qvtest::ReadFileText(store), damaged);
}

// Stores a list with "01", then lets the second store fail after "02" was added. A fresh table
// must still load the first list.
TEST_F(SisanSyuruiTest, AFailedStoreLeavesThePreviousList) {
    CQVSisanSyurui mine;
    mine.SetCodeLength(2);
    mine.Insert("01", "自社");
    mine.SetDefault(1);
    mine.Insert("02", "追加");
    try {
        // Declared inside the try block, so it is destroyed before the handler runs and does not
        // affect the load that follows.
        qvtest::FileSizeLimit full(0);  // no room for the new store file
        mine.SetDefault(1);
        ADD_FAILURE() << "no error";
    } catch (const CQVException& e) {
        EXPECT_EQ(e.GetTrailItem(e.GetTrailCount() - 1).strMethod, "SetDefault()");
    }
    CQVSisanSyurui loaded;
    loaded.RoadDefault(1);
    // Without "02", so nothing of the failed second list reached the store.
    EXPECT_EQ(Codes(loaded), std::vector<std::string>{"01"});
}

}  // namespace
