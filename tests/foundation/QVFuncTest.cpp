#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/QVFunc.h"
#include "platform/Controls.h"
#include "platform/MessageBox.h"

namespace {

struct TableList : platform::IListCtrl {
    std::vector<std::vector<std::string>> rows;
    int columns = 0;
    int GetItemCount() const override { return static_cast<int>(rows.size()); }
    int GetHeaderItemCount() const override { return columns; }
    std::string GetItemText(int row, int column) const override {
        if (row < 0 || row >= GetItemCount() || column < 0 || column >= static_cast<int>(rows[row].size()))
            return {};
        return rows[row][column];
    }
};

}  // namespace

TEST(QVFunc, MulDivNumberIsExactAndGuardsTheDivisor) {
    EXPECT_EQ(MulDivNumber(1000, "1", "3").GetString(CHultNumber::GS_DOWN), "333");
    EXPECT_EQ(MulDivNumber(1000, "2", "3").GetString(CHultNumber::GS_HALF_UP), "667");
    EXPECT_TRUE(MulDivNumber(0.1, "3", "1") == CHultNumber("0.3"));
    EXPECT_TRUE(MulDivNumber(12345, "37.5", "100") == CHultNumber("4629.375"));
    for (const char* divisor : {"0", "0.000", "", "abc"})
        EXPECT_TRUE(MulDivNumber(1000, "1", divisor) == CHultNumber(0)) << "'" << divisor << "'";
    EXPECT_TRUE(MulDivNumber(1000, "x", "3") == CHultNumber(0));
}

TEST(QVFunc, FormatNumberTextKeepsItsDecimals) {
    EXPECT_EQ(FormatNumberText(""), "");
    EXPECT_EQ(FormatNumberText("1234567"), "1,234,567");
    EXPECT_EQ(FormatNumberText("1234.50"), "1,234.50");
    EXPECT_EQ(FormatNumberText("-1234.5"), "-1,234.5");
}

TEST(QVFunc, CharacterCountingOnMixedText) {
    EXPECT_EQ(LeftMBCount("漢字a", 2), "漢字");
    EXPECT_EQ(LeftMBCount("漢字a", 0), "漢字a");
    EXPECT_EQ(LeftMBCount("漢字a", -1), "漢字a");
    EXPECT_EQ(LeftMBCount("漢字a", 5), "漢字a");
    EXPECT_EQ(LeftMBCount("aｱ漢b", 3), "aｱ漢");
    EXPECT_EQ(LeftMBCount("", 3), "");

    EXPECT_EQ(RemoveMBChar("東京都港区東", "東"), "京都港区");
    EXPECT_EQ(RemoveMBChar("a-b-c", "-"), "abc");
    EXPECT_EQ(RemoveMBChar("ｱｲｱ", "ｱ"), "ｲ");
    // "ソ" (0x83 0x5C in Shift_JIS) holds the byte of "\" but is not one.
    EXPECT_EQ(RemoveMBChar("ソ\\表", "\\"), "ソ表");
    EXPECT_EQ(RemoveMBChar("ソ表", "\\"), "ソ表");
}

TEST(QVFunc, ShowMessageBoxCarriesTitleAndInformationIcon) {
    platform::RecordingMessageBox box;
    box.answer = platform::IDYES;
    platform::ScopedMessageBoxService scope(&box);
    EXPECT_EQ(ShowMessageBox("text", platform::MB_YESNO), platform::IDYES);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "text");
    EXPECT_EQ(box.shown[0].style, platform::MB_YESNO | platform::MB_ICONINFORMATION);
    EXPECT_FALSE(box.shown[0].ownerActiveWindow);
    std::string title;
    GetProgramTitle(title);
    EXPECT_EQ(box.shown[0].caption, title);
}

TEST(QVFunc, FindListTextSearchesEveryColumnOfTheRange) {
    TableList list;
    list.columns = 2;
    list.rows = {{"001", "東京商事"}, {"002", "大阪物産"}, {"003", "東京物産"}};
    EXPECT_EQ(FindListText(list, "物産", 0, 3), 1);
    EXPECT_EQ(FindListText(list, "物産", 2, 3), 2);
    EXPECT_EQ(FindListText(list, "003", 0, 2), -1);  // the end row is excluded
    EXPECT_EQ(FindListText(list, "京", 1, 3), 2);
    EXPECT_EQ(FindListText(list, "物産", 0, 99), 1);
    EXPECT_EQ(FindListText(list, "なし", 0, 3), -1);
    list.columns = 1;
    EXPECT_EQ(FindListText(list, "物産", 0, 3), -1);
}
