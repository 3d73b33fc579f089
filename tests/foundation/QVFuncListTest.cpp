// The corporation/individual column and the business-selection list columns.
#include <gtest/gtest.h>

#include "foundation/QVFuncList.h"
#include "platform/db/ZarnDBAccess.h"

// Checks the column helpers by calling them directly, without a list control. The
// corporation/individual tests turn index into text and back, then order rows built by hand. The
// column tests let the init functions fill local arrays and compare selected captions, packed
// layouts, value types and function pointers. The last test passes converted date texts to the
// comparison, so both halves of a date column are checked against each other.
TEST(HojinKojin, IndexAndTextBothWays) {
    struct Case {
        int index;
        const char* text;
    };
    for (const Case& c : {Case{0, ""}, Case{1, "法人"}, Case{2, "個人"}}) {
        EXPECT_EQ(IndexToHojinKojin(c.index), c.text);
        EXPECT_EQ(HojinKojinToIndex(c.text), c.index);
        // Starts as "x" so that the empty result for index 0 proves the converter writes its
        // output.
        std::string text = "x";
        int32_t value = c.index;
        EXPECT_EQ(ConvertHojinKojin(&value, text), 1);
        EXPECT_EQ(text, c.text);
    }
    for (int value : {3, -1, 100}) EXPECT_EQ(IndexToHojinKojin(value), "") << value;
    // Only the exact text matches. A miss gives -1, which differs from 0, the index of the empty
    // text.
    for (const char* text : {"法", "個人 ", "corp"}) EXPECT_EQ(HojinKojinToIndex(text), -1) << text;
}

TEST(HojinKojin, CompareOrdersByKindAndReversesWhenDescending) {
    ZarnDTMListRow empty{"a", ""}, hojin{"b", "法人"}, kojin{"c", "個人"}, other{"d", "?"};
    // The first field is the column, the second the direction: 1 ascending, 0 descending. Column 1
    // is the second cell; the first is only a label.
    ZarnDTMSortInfo up{1, 1}, down{1, 0};
    EXPECT_LT(CompareHojinKojin(hojin, kojin, up), 0);
    EXPECT_GT(CompareHojinKojin(hojin, kojin, down), 0);
    EXPECT_LT(CompareHojinKojin(empty, hojin, up), 0);
    EXPECT_LT(CompareHojinKojin(other, empty, up), 0);  // unknown text ranks -1
    EXPECT_EQ(CompareHojinKojin(kojin, kojin, up), 0);
    // A sort column outside either row is the framework's invalid-argument error.
    for (const ZarnDTMSortInfo& sort : {ZarnDTMSortInfo{5, 1}, ZarnDTMSortInfo{-1, 1}})
        EXPECT_THROW(CompareHojinKojin(hojin, kojin, sort), std::invalid_argument) << sort.column;
    EXPECT_THROW(CompareHojinKojin(hojin, ZarnDTMListRow{}, up), std::invalid_argument);
    EXPECT_THROW(CompareHojinKojin(ZarnDTMListRow{}, hojin, up), std::invalid_argument);
}

TEST(KomonsakiColumns, ListAndSearchTables) {
    stColumnInfo list[7];
    InitKomonsakiListColumns(list);
    EXPECT_EQ(list[0].caption, "事業者コード");
    // The layout packs two numbers into one: 120 in the high 16 bits and 0 in the low ones, 120 *
    // 65536 = 7864320.
    EXPECT_EQ(list[0].layout, (120u << 16) | 0u);
    EXPECT_EQ(list[0].flag, 1);
    EXPECT_EQ(list[2].column, "JigyonendoFrom");
    EXPECT_EQ(list[2].valueType, 135);
    EXPECT_EQ(list[2].convert, &JDateConvert);
    EXPECT_EQ(list[4].caption, "法人個人");
    EXPECT_EQ(list[4].layout, (76u << 16) | 2u);
    EXPECT_EQ(list[4].valueType, 3);
    EXPECT_EQ(list[4].convert, &ConvertHojinKojin);
    EXPECT_EQ(list[4].compare, &CompareHojinKojin);
    EXPECT_EQ(list[5].column, "CompletionFlag");
    EXPECT_EQ(list[5].valueType, 17);
    EXPECT_EQ(list[6].caption, "保存年月日");
    EXPECT_EQ(list[6].layout, (155u << 16) | 2u);

    stSearchColumnInfo search[8];
    InitKomonsakiSearchColumns(search);
    EXPECT_EQ(search[5].caption, "法人番号");
    EXPECT_EQ(search[5].column, "CmENEA_HoujinBangou");
    EXPECT_EQ(search[5].flag, 1);
    EXPECT_EQ(search[7].column, "CmENEA_MailAddress");
    EXPECT_EQ(search[4].convert, &ConvertHojinKojin);
}

TEST(KomonsakiColumns, DateConverterAndComparisonAgreeAcrossEras) {
    std::string heisei, reiwa, none;
    // The two days around the change of era: 2019 is year 31 of Heisei and year 1 of Reiwa.
    CZarnDBADateTime h(2019, 4, 30), r(2019, 5, 1);
    CZarnDBADateTime n = CZarnDBADateTime::Null();
    JDateConvert(&h, heisei);
    JDateConvert(&r, reiwa);
    JDateConvert(&n, none);
    EXPECT_EQ(heisei, "H.31.04.30");
    EXPECT_EQ(reiwa, "R.01.05.01");
    EXPECT_EQ(none, "");
    ZarnDTMSortInfo up{0, 1};
    // "H" sorts after "R" as text; the comparison goes by the date.
    EXPECT_LT(JDateCompare({heisei}, {reiwa}, up), 0);
    EXPECT_LT(JDateCompare({none}, {heisei}, up), 0);
}
