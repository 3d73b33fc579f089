/*
 * Exercises the asset ledger in memory, without a database: changes of code length, insert, update
 * and delete, sorting, and copying records by code. A small fixture builds the ledger through its
 * owning data object and adds rows in the shape a read would give them. The checks revolve around
 * one rule: a row's full code is its asset code followed by its sub-code, and the lookups by code
 * and by internal code must follow each change. Refused calls are checked for their message or
 * return value, and several also for having left the rows unchanged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatasetTestUtil.h"
#include "dataset/QVData.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/QVFunc.h"

using qvtest::MessageOf;

namespace {

// The ledger pointer is borrowed from the data object, so it must not be used after the fixture is
// gone.
struct Ledger {
    CQVData data;
    CQVSisan* sisan = nullptr;

    // CreateClass has to run before GetSisan can hand out a ledger. Both lengths are set before
    // the first row, because Add pads a missing sub-code to the current length.
    explicit Ledger(int32_t codeLength = 5, int32_t subLength = 2) {
        data.CreateClass();
        sisan = data.GetSisan();
        sisan->SetCodeLength(codeLength);
        sisan->SetBunkatuCodeLength(subLength);
    }

    // An asset as a read leaves it: Code = asset code + sub-code part.
    SISANROWDATA& Add(const std::string& code, const std::string& sub = "", int32_t acquired = 0,
                      const SISANSYURUIDATA* type = nullptr, int32_t firstUse = 0) {
        // An empty sub-code turns into zeros in the key only: "0003" with a sub-code length of 2
        // gives "000300", while the row's own sub-code stays empty.
        const std::string key = code + (sub.empty() ? std::string(sisan->GetBunkatuCodeLength(), '0') : sub);
        EXPECT_EQ(sisan->Insert(key, ""), 1);
        SISANROWDATA& row = *sisan->GetSisanPtr(key);
        row.SisanCode = code;
        row.SisanBukatuCode = sub;
        row.SyutokuNengappi.YMD = acquired;
        row.KyouyouNengappi.YMD = firstUse;
        // The row keeps a plain pointer to the type, so the type must outlive the ledger. The cast
        // only lets callers pass constants.
        row.SisanSyuruiData = const_cast<SISANSYURUIDATA*>(type);
        return row;
    }

    // Gives the codes in the ledger's current order without sorting, so callers can check the
    // order itself.
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (int32_t i = 0; i < sisan->GetDataCount(); ++i) codes.push_back(sisan->GetDataPtrFromIndex(i)->Code);
        return codes;
    }
};

SISANSYURUIDATA Type(const std::string& code) {
    SISANSYURUIDATA type;
    type.Code = code;
    return type;
}

}  // namespace

TEST(SisanLedger, WideningKeepsCodeEqualToTheKeyAReloadBuilds) {
    // Kind 0 puts the zeros on the left, 1 on the right and 2 at the given position, which has a
    // meaning only for kind 2.
    struct Case {
        const char* what;
        bool sub;  // widen the sub-code instead of the asset code
        int32_t kind, position, from, to;
        const char* bukatu;  // the row's sub-code before
        const char* sisanCode, *subCode, *code;
    };
    // In "middle at 2", 12345 splits into 12 and 345, two zeros go between to make 1200345, and
    // the sub-code 01 follows. Position 4, the last character, puts the zeros behind it, just as
    // kind 1 does.
    const Case cases[] = {
        {"left", false, 0, 0, 5, 7, "01", "0012345", "01", "001234501"},
        {"right puts the zeros behind the asset code", false, 1, 0, 5, 7, "01", "1234500", "01", "123450001"},
        {"middle at 2", false, 2, 2, 5, 7, "01", "1200345", "01", "120034501"},
        {"middle at 0 is left", false, 2, 0, 5, 7, "01", "0012345", "01", "001234501"},
        {"middle at the last place is right", false, 2, 4, 5, 7, "01", "1234500", "01", "123450001"},
        {"right without a sub-code", false, 1, 0, 5, 6, "", "123450", "", "12345000"},
        {"sub-code left", true, 0, 0, 2, 4, "01", "12345", "0001", "123450001"},
        {"sub-code right", true, 1, 0, 2, 4, "01", "12345", "0100", "123450100"},
        {"empty sub-code stays empty", true, 0, 0, 2, 3, "", "12345", "", "12345000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ledger l(5, 2);
        SISANROWDATA& row = l.Add("12345", c.bukatu);
        const int32_t done = c.sub ? l.sisan->ChangeBunkatuCDLength(c.from, c.to, c.kind, 0)
                                   : l.sisan->ChangeCDLength(c.from, c.to, c.kind, c.position);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(row.SisanCode, c.sisanCode);
        EXPECT_EQ(row.SisanBukatuCode, c.subCode);
        EXPECT_EQ(row.Code, c.code);
        // Finding the same address under the new code shows that the lookup was rebuilt and that
        // the row did not move.
        EXPECT_EQ(l.sisan->GetSisanPtr(c.code), &row);
        const int32_t sub = l.sisan->GetBunkatuCodeLength();
        // The expected code is built again from the row's parts, with zeros for an empty sub-code,
        // so the rule is checked apart from the literal in the table.
        EXPECT_EQ(row.Code, row.SisanCode.str() + (row.SisanBukatuCode.empty() ? std::string(sub, '0')
                                                                              : row.SisanBukatuCode.str()));
        EXPECT_EQ(c.sub ? l.sisan->GetBunkatuCodeLength() : l.sisan->GetCodeLength(), c.to);
    }
}

TEST(SisanLedger, LengthChangesCheckTheirArgumentsBeforeChangingAnything) {
    Ledger l(6, 2);
    SISANROWDATA& row = l.Add("000123", "01");
    // Equal lengths succeed at once, even with a kind and position that do not exist. The length
    // itself is checked earlier, as the refusal of 13 to 13 shows.
    EXPECT_EQ(l.sisan->ChangeCDLength(6, 6, 9, 9), 1);
    EXPECT_EQ(MessageOf([&] { l.sisan->ChangeCDLength(13, 13, 0, 0); }), "BEFORECODE LENGTH ERROR");
    EXPECT_EQ(MessageOf([&] { l.sisan->ChangeCDLength(6, 13, 0, 0); }), "AFTERCODE LENGTH ERROR");
    EXPECT_EQ(MessageOf([&] { l.sisan->ChangeCDLength(6, 8, 3, 0); }), "CODE KUBUN ERROR");
    // Kind 2, the middle, exists for asset codes but not for sub-codes.
    EXPECT_EQ(MessageOf([&] { l.sisan->ChangeBunkatuCDLength(2, 3, 2, 0); }), "CODE KUBUN ERROR");
    EXPECT_EQ(MessageOf([&] { l.sisan->ChangeBunkatuCDLength(1, 3, 0, 0); }), "BEFORECODE LENGTH ERROR");
    // Shortening with rows present is answered with 0 and not with an exception. The empty ledger
    // further down may shrink from 6 to 4, even with kind 7.
    EXPECT_EQ(l.sisan->ChangeCDLength(6, 5, 0, 0), 0);  // shortening a ledger with rows
    // A row whose asset code has another length stops the widening of all.
    SISANROWDATA& odd = l.Add("00012", "02");
    EXPECT_EQ(MessageOf([&] { l.sisan->ChangeCDLength(6, 8, 0, 0); }), "MAKE CODE ERROR [0001202][0001202]");
    // The first row could have been widened, yet it keeps its old code: all rows are checked
    // before one is changed.
    EXPECT_EQ(row.Code, "00012301");
    EXPECT_EQ(odd.SisanCode, "00012");
    EXPECT_EQ(l.sisan->GetCodeLength(), 6);

    Ledger empty(6, 2);
    EXPECT_EQ(empty.sisan->ChangeCDLength(6, 4, 7, 0), 1);
    EXPECT_EQ(empty.sisan->GetCodeLength(), 4);
    empty.sisan->ClearData();
    // Clearing resets the asset code length to 0 but leaves the sub-code length alone.
    EXPECT_EQ(empty.sisan->GetCodeLength(), 0);
    EXPECT_EQ(empty.sisan->GetBunkatuCodeLength(), 2);
}

TEST(SisanLedger, InsertUpdateDeleteKeepRowsAndIndexesInStep) {
    Ledger l;
    EXPECT_EQ(l.sisan->Insert("0000100", "机"), 1);
    SISANROWDATA& first = *l.sisan->GetSisanPtr("0000100");
    EXPECT_EQ(first.NaibuCode, "000000000001");
    EXPECT_EQ(first.Name, "机");
    EXPECT_TRUE(first.SisanCode.empty());  // the code is not split into parts
    EXPECT_EQ(first.Shoukyakukubun, 1);
    EXPECT_EQ(first.CyutoKeisanKubun, 1);
    EXPECT_EQ(first.SyutokuNengappi.Era, GetEraCodeOf("最新"));
    EXPECT_EQ(first.KyouyouNengappi.Era, GetEraCodeOf("最新"));
    EXPECT_EQ(first.SyutokuNengappi.EraYear, 0);
    EXPECT_EQ(l.sisan->Insert("0000100", "again"), 0);

    // The internal code is changed directly in the row, behind the ledger's back, so the lookups
    // must be rebuilt. The next insert then gets 8, following the 7 now in use.
    first.NaibuCode = "000000000007";
    l.sisan->RemakeMapTable();
    EXPECT_EQ(l.sisan->Insert("0000050", ""), 1);
    EXPECT_EQ(l.sisan->GetDataPtr("0000050")->NaibuCode, "000000000008");
    EXPECT_EQ(l.Codes(), (std::vector<std::string>{"0000100", "0000050"}));  // appended, not sorted

    EXPECT_EQ(l.sisan->Update("0000100", "0000100", "椅子"), 1);
    EXPECT_EQ(first.Name, "椅子");
    // An update returns 0 when the new code belongs to another row, and also when the old code is
    // unknown.
    EXPECT_EQ(l.sisan->Update("0000100", "0000050", "x"), 0);
    EXPECT_EQ(l.sisan->Update("0009999", "0000200", "x"), 0);
    // Changing the code keeps the row's place in the list and its address, so the lookup by
    // internal code still leads to the same row.
    EXPECT_EQ(l.sisan->Update("0000100", "0000200", "棚"), 1);
    EXPECT_EQ(l.Codes(), (std::vector<std::string>{"0000200", "0000050"}));
    EXPECT_EQ(l.sisan->IsExist("0000100"), 0);
    EXPECT_EQ(l.sisan->GetDataPtrFromNaibuCD("000000000007"), &first);

    EXPECT_EQ(l.sisan->Delete("0009999"), 0);
    // The reference taken above must not be used after this, since its row has left the ledger.
    EXPECT_EQ(l.sisan->Delete("0000200"), 1);
    EXPECT_EQ(l.Codes(), std::vector<std::string>{"0000050"});
    EXPECT_EQ(l.sisan->IsExistFromNaibuCode("000000000007"), 0);
}

TEST(SisanLedger, SortsByTheListOrdersInCp932Order) {
    // The types are declared before the ledger because its rows point to them.
    const SISANSYURUIDATA tools = Type("60"), fixtures = Type("70");
    Ledger l(4, 2);
    l.Add("0003", "", 20190401, &fixtures, 20190501);
    l.Add("0001", "", 20200401, &fixtures, 20200401);
    l.Add("0004", "", 20190401, &tools, 20210101);
    l.Add("0002", "", 20180401, nullptr, 20180401);
    struct Case {
        int32_t order, grouping;
        std::vector<std::string> codes;
    };
    // With grouping, the three orders give the same list: the two assets of type 70 are the only
    // ones sharing a type, and 0001 precedes 0003 by code, by acquisition date and by first use.
    const Case cases[] = {
        {1, 0, {"000100", "000200", "000300", "000400"}},
        {2, 0, {"000100", "000300", "000400", "000200"}},  // newest acquisition first, equal dates by code
        {3, 0, {"000400", "000100", "000300", "000200"}},  // newest first use first
        {1, 1, {"000200", "000400", "000100", "000300"}},  // by asset type; none first
        {2, 1, {"000200", "000400", "000100", "000300"}},
        {3, 1, {"000200", "000400", "000100", "000300"}},
    };
    for (const Case& c : cases) {
        l.sisan->DataSort(c.order, c.grouping);
        EXPECT_EQ(l.Codes(), c.codes) << c.order << "/" << c.grouping;
    }
    // Order 2 differs from order 1, so a sort wrongly carried out by the next call would show.
    l.sisan->DataSort(2, 0);
    l.sisan->DataSort(1, 2);  // no such grouping: nothing happens
    EXPECT_EQ(l.Codes(), cases[1].codes);
    EXPECT_EQ(MessageOf([&] { l.sisan->DataSort(4, 0); }), "[NARABIJYUN]の内容が不正です。");
    EXPECT_EQ(MessageOf([&] { l.sisan->_fnSort(7); }), "[SISAN_SORT_KUBUN]の内容が不正です。");
    try {
        l.sisan->_fnSort(0);
        ADD_FAILURE() << "sort kind 0 was taken";
    } catch (const CQVException& e) {
        // The trail starts at the innermost method: the comparison raised the error and the sort
        // passed it on.
        ASSERT_EQ(e.GetTrailCount(), 2);
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "_fnSortCompara()");
        EXPECT_EQ(e.GetTrailItem(1).strMethod, "_fnSort()");
    }

    // Half-width kana come before the kanji of the upper JIS range in CP932,
    // after them in UTF-8.
    Ledger kana(4, 2);
    // The kanji is inserted first, so the order must come from sorting. In CP932 the kana is the
    // byte B1 and the kanji starts with E0; in UTF-8 they start with EF and E6, which would
    // reverse them.
    kana.Add("澤001");
    kana.Add("ｱ001");
    kana.sisan->SortGaibuCode();
    EXPECT_EQ(kana.Codes(), (std::vector<std::string>{"ｱ00100", "澤00100"}));
}

TEST(SisanLedger, RecordCopiesByCode) {
    Ledger l;
    SISANROWDATA& row = l.Add("00001", "01");
    row.SisanMeishou = "旋盤";
    // The record comes back by value, so the edits below reach the ledger only through
    // SetSisanData.
    SISANDATA copy = l.sisan->GetSisanData("0000101");
    EXPECT_EQ(copy.SisanMeishou, "旋盤");
    copy.JyokyakuKubun = 0;
    copy.JyokyakuNengappi = {20240131, 5, 6, 1, 31};
    copy.TaiyouNennsuu = 8;
    l.sisan->SetSisanData("0000101", copy);
    EXPECT_EQ(row.TaiyouNennsuu, 8);
    // With JyokyakuKubun at 0 the date in the copy is dropped and stored as zeros; with 1, as
    // below, it is kept.
    EXPECT_EQ(row.JyokyakuNengappi.YMD, 0);
    EXPECT_EQ(row.JyokyakuNengappi.Era, 0);
    copy.JyokyakuKubun = 1;
    l.sisan->SetSisanData("0000101", copy);
    EXPECT_EQ(row.JyokyakuNengappi.YMD, 20240131);
    EXPECT_EQ(row.Code, "0000101");

    EXPECT_EQ(MessageOf([&] { l.sisan->GetSisanData("0000199"); }), "NOT EXIST SISANCODE [0000199]");
    EXPECT_EQ(MessageOf([&] { l.sisan->SetSisanData("0000199", copy); }), "NOT EXIST SISANCODE [0000199]");
    EXPECT_EQ(MessageOf([&] { l.sisan->SetSisanDataDEF(nullptr); }), "STRUCT POINTER ERROR[ SISAN ]");

    // A ledger made on its own, not through the data object, has no owner to return and starts
    // with both flags at 0.
    CQVSisan fresh;
    EXPECT_EQ(fresh.GetTaiyouNennsuuCihouzeiFlag(), 0);
    EXPECT_EQ(fresh.GetKurinobeSakujoFlag(), 0);
    EXPECT_EQ(fresh.GetData(), nullptr);
}
