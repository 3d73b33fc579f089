// Code-keyed tables: lookups, internal codes, code widening and sorting.
#include <gtest/gtest.h>

#include "DatasetTestUtil.h"

#include <functional>
#include <string>
#include <vector>

#include "dataset/QVCodeMaster.h"

using qvtest::MessageOf;

namespace {

// Reads by position, so a comparison with an expected list checks the order of the rows as well as
// their codes.
std::vector<std::string> Codes(CQVCodeData& table) {
    std::vector<std::string> codes;
    for (int i = 0; i < table.GetDataCount(); ++i) codes.push_back(table.GetDataPtrFromIndex(i)->Code);
    return codes;
}

// A head-office/branch table (codes 4 to 8) holding the given codes.
void Fill(CQVCodeData& table, int32_t length, const std::vector<std::string>& codes) {
    // Insert takes codes shorter than this length, which the middle-fill test uses with "012".
    // ASSERT_EQ needs a void function and on failure leaves just this helper, not the calling
    // test.
    table.SetCodeLength(length);
    for (const auto& code : codes) ASSERT_EQ(table.Insert(code, "名" + code), 1);
}

}  // namespace

// Numbering starts at 1, with eight digits for the table's own codes and twelve for assets. Going
// from 8 to 5 succeeds because there is no code to shorten; with rows present a shorter length is
// refused.
TEST(CodeData, EmptyTable) {
    CQVHonsiten table;
    EXPECT_EQ(table.GetDataCount(), 0);
    EXPECT_EQ(table.AddNaibuCD(), "00000001");
    EXPECT_EQ(table.AddSisanNaibuCD(), "000000000001");
    table.SortGaibuCode();
    EXPECT_EQ(table.ChangeCDLength(8, 5, 0, 0), 1);
    EXPECT_EQ(table.GetCodeLength(), 5);
}

TEST(CodeData, LookupsAndTheirErrors) {
    CQVHonsiten table;
    Fill(table, 4, {"0002", "0001"});
    EXPECT_EQ(table.GetDataPtrFromIndex(0)->Code, "0002");  // order of insertion
    EXPECT_EQ(table.GetDataPtr("0001")->Name, "名0001");
    // "0002" was inserted first and so holds the first internal code; the numbers follow
    // insertion, not the order of the codes.
    EXPECT_EQ(table.GetDataPtrFromNaibuCD("00000001")->Code, "0002");
    // The existence checks answer 0 for a missing code, while the pointer lookups throw. Callers
    // unsure of a code should ask first.
    EXPECT_EQ(table.IsExist("0003"), 0);
    EXPECT_EQ(table.IsExistFromNaibuCode("00000002"), 1);
    EXPECT_EQ(MessageOf([&] { table.GetDataPtr("0003"); }), "LOOKUP ERROR");
    EXPECT_EQ(MessageOf([&] { table.GetDataPtrFromNaibuCD("x"); }), "LOOKUP ERROR");
    EXPECT_EQ(MessageOf([&] { table.GetDataPtrFromIndex(2); }), "INDEX ERROR[ ARRAY SIZE OVER ]");
    EXPECT_EQ(MessageOf([&] { table.GetDataPtrFromIndex(-1); }), "INDEX ERROR[ ARRAY SIZE OVER ]");
}

TEST(CodeData, ErrorsCarryTheTableClassInTheTrail) {
    CQVBumon table;
    try {
        table.SetCodeLength(7);
        FAIL();
    } catch (const CQVException& e) {
        // The limits belong to the concrete table: 2 to 6 for this class, 4 to 8 for the
        // head-office table.
        EXPECT_EQ(e.GetMessage(), "CODE LENGTH ERROR([7])<<HIGH[6] LOW[2]>>");
        ASSERT_EQ(e.GetTrailCount(), 1);
        EXPECT_EQ(e.GetTrailItem(0).strClassName, "CQVBumon");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "SetCodeLength()");
    }
    // The refused length was not stored.
    EXPECT_EQ(table.GetCodeLength(), 0);
}

// The next number is the largest stored value plus one, not the row count plus one: 3 and 10 give
// 11. Text that is not a number, such as "abc", does not disturb the search.
TEST(CodeData, NextInternalCodeFollowsTheLargest) {
    CQVHonsiten table;
    Fill(table, 4, {"0001", "0002", "0003"});
    table.GetDataPtr("0001")->NaibuCode = "00000003";
    table.GetDataPtr("0002")->NaibuCode = "00000010";
    table.GetDataPtr("0003")->NaibuCode = "abc";
    EXPECT_EQ(table.AddNaibuCD(), "00000011");
    EXPECT_EQ(table.AddSisanNaibuCD(), "000000000011");
    table.GetDataPtr("0003")->NaibuCode = "99999999";
    // Eight digits is a minimum width. Past 99999999 the code grows to nine digits and does not
    // wrap round.
    EXPECT_EQ(table.AddNaibuCD(), "100000000");
}

// Kind 0 puts the new zeros in front, kind 1 behind, and kind 2 inside the code: at position 2,
// "0123" becomes "01" + "00" + "23".
TEST(CodeData, WideningPlacesTheZerosByKind) {
    struct Case {
        int kind, position;
        const char* expected;
    };
    const Case cases[] = {{0, 0, "000123"}, {1, 0, "012300"}, {2, 2, "010023"},
                          {2, 0, "000123"}, {2, 3, "012300"}, {2, 1, "000123"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.position));
        CQVHonsiten table;
        Fill(table, 4, {"0123"});
        EXPECT_EQ(table.ChangeCDLength(4, 6, c.kind, c.position), 1);
        EXPECT_EQ(table.GetCodeLength(), 6);
        ASSERT_EQ(table.IsExist(c.expected), 1);
        EXPECT_EQ(table.IsExist("0123"), 0);
        EXPECT_EQ(table.GetDataPtr(c.expected)->NaibuCode, "00000001");
        // Both indexes must follow the change: the old code is gone, and the unchanged internal
        // code leads to the row under its new one.
        EXPECT_EQ(table.GetDataPtrFromNaibuCD("00000001")->Code, c.expected);
    }
}

// The checks run in an order that callers can see. Equal lengths return 1 before the kind is
// looked at, shortening returns 0 without an exception, and a length outside 4 to 8 or an unknown
// kind throws.
TEST(CodeData, ChangesThatLeaveTheTableAlone) {
    CQVHonsiten table;
    Fill(table, 6, {"012345"});
    EXPECT_EQ(table.ChangeCDLength(4, 4, 7, 0), 1);  // equal lengths accept any kind
    EXPECT_EQ(table.ChangeCDLength(6, 4, 0, 0), 0);  // never shortened
    EXPECT_EQ(MessageOf([&] { table.ChangeCDLength(3, 6, 0, 0); }), "BEFORECODE LENGTH ERROR");
    EXPECT_EQ(MessageOf([&] { table.ChangeCDLength(6, 9, 0, 0); }), "AFTERCODE LENGTH ERROR");
    EXPECT_EQ(MessageOf([&] { table.ChangeCDLength(6, 7, 3, 0); }), "CODE KUBUN ERROR");
    EXPECT_EQ(Codes(table), std::vector<std::string>{"012345"});
    EXPECT_EQ(table.GetCodeLength(), 6);
}

// The short code stands last on purpose. If rows were changed one at a time, the first two would
// already be widened when "012" is refused, leaving codes of two lengths in one table.
TEST(CodeData, MiddleFillChecksEveryCodeBeforeChangingAny) {
    CQVHonsiten table;
    Fill(table, 4, {"0123", "4567", "012"});
    EXPECT_EQ(MessageOf([&] { table.ChangeCDLength(4, 6, 2, 2); }), "MAKE CODE ERROR [012][012]");
    EXPECT_EQ(Codes(table), (std::vector<std::string>{"0123", "4567", "012"}));
    EXPECT_EQ(table.GetCodeLength(), 4);
    EXPECT_EQ(table.GetDataPtr("0123")->NaibuCode, "00000001");
    EXPECT_EQ(table.IsExist("010023"), 0);
}

TEST(CodeData, SortsByShiftJisBytesAndKeepsEqualCodesInOrder) {
    CQVHonsiten table;
    table.SetCodeLength(4);
    // In CP932 the half-width ｱ (B1) sorts before the kanji 熙 (EA A4);
    // their UTF-8 bytes would order them the other way round.
    for (const char* code : {"09熙", "0B", "09ｱ", "0A"}) table.Insert(code, "");
    table.SortGaibuCode();
    EXPECT_EQ(Codes(table), (std::vector<std::string>{"09ｱ", "09熙", "0A", "0B"}));
    // Sorting moves whole rows: "0A" was inserted fourth and keeps its internal code, and the
    // index still finds it.
    EXPECT_EQ(table.GetDataPtr("0A")->NaibuCode, "00000004");
}
