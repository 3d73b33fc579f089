// Shared helpers: numbers, characters, message box, list search, title and login state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/QVFunc.h"
#include "platform/settings/SettingsStore.h"
#include "platform/settings/ZarnCUAuthentication.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/text/LCMapString.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MessageBox.h"
#include "tests/support/TestEnv.h"

namespace {

// Exercises the shared helpers through their public functions and replaces what surrounds them: a
// table in memory for the list control, a recording message box, and a temporary settings root
// chosen through an environment variable. Tests that work on stored settings set up that root
// first, so each starts without stored values. Login state is tested twice, once from stored
// numbers and once from an object supplied by a factory.
struct TableList : platform::IListCtrl {
    std::vector<std::vector<std::string>> rows;
    // Kept apart from the rows, so a test can narrow the searched columns without changing the
    // data.
    int columns = 0;
    int GetItemCount() const override { return static_cast<int>(rows.size()); }
    int GetHeaderItemCount() const override { return columns; }
    std::string GetItemText(int row, int column) const override {
        // The bound is the size of this row, since a row may hold fewer cells than the header has
        // columns.
        if (row < 0 || row >= GetItemCount() || column < 0 || column >= static_cast<int>(rows[row].size()))
            return {};
        return rows[row][column];
    }
};

}  // namespace

TEST(QVFunc, MulDivNumberIsExactAndGuardsTheDivisor) {
    // 1000 * 1 / 3 = 333.33..., cut to 333. The next check has 1000 * 2 / 3 = 666.66..., rounded
    // half up to 667.
    EXPECT_EQ(MulDivNumber(1000, "1", "3").GetString(CHultNumber::GS_DOWN), "333");
    EXPECT_EQ(MulDivNumber(1000, "2", "3").GetString(CHultNumber::GS_HALF_UP), "667");
    // In binary floating point 0.1 * 3 gives 0.30000000000000004, so the equality holds only for
    // decimal arithmetic.
    EXPECT_TRUE(MulDivNumber(0.1, "3", "1") == CHultNumber("0.3"));
    EXPECT_TRUE(MulDivNumber(12345, "37.5", "100") == CHultNumber("4629.375"));
    // A divisor that is zero in any of these spellings, empty or not a number gives 0 instead of
    // an error. An unreadable multiplier, checked after the loop, does the same.
    for (const char* divisor : {"0", "0.000", "", "abc"})
        EXPECT_TRUE(MulDivNumber(1000, "1", divisor) == CHultNumber(0)) << "'" << divisor << "'";
    EXPECT_TRUE(MulDivNumber(1000, "x", "3") == CHultNumber(0));
}

TEST(QVFunc, FormatNumberTextKeepsItsDecimals) {
    EXPECT_EQ(FormatNumberText(""), "");
    EXPECT_EQ(FormatNumberText("1234567"), "1,234,567");
    // Only the integer part is grouped, and the trailing zero stays; a detour through a number
    // could lose it.
    EXPECT_EQ(FormatNumberText("1234.50"), "1,234.50");
    EXPECT_EQ(FormatNumberText("-1234.5"), "-1,234.5");
}

TEST(QVFunc, CharacterCountingOnMixedText) {
    // The count is in characters, not bytes: the two kanji take more than two bytes.
    EXPECT_EQ(LeftMBCount("漢字a", 2), "漢字");
    // A count of 0 or below means no limit, not an empty result.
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
    qvtest::TempDir root("box");
    // The caption is looked up in the settings, so an empty root is needed for the last check to
    // see an empty caption.
    qvtest::ScopedEnv env(platform::kSettingsRootEnv, root.path().string());
    platform::RecordingMessageBox box;
    box.answer = platform::IDYES;
    platform::ScopedMessageBoxService scope(&box);
    EXPECT_EQ(ShowMessageBox("text", platform::MB_YESNO), platform::IDYES);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].text, "text");
    EXPECT_EQ(box.shown[0].style, platform::MB_YESNO | platform::MB_ICONINFORMATION);
    EXPECT_FALSE(box.shown[0].ownerActiveWindow);
    EXPECT_EQ(box.shown[0].caption, "");  // no title stored
}

TEST(QVFunc, FindListTextSearchesEveryColumnOfTheRange) {
    TableList list;
    list.columns = 2;
    list.rows = {{"001", "東京商事"}, {"002", "大阪物産"}, {"003", "東京物産"}};
    // The result is the row's number in the list, not its position in the range: the search from
    // row 2 gives 2, not 0.
    EXPECT_EQ(FindListText(list, "物産", 0, 3), 1);
    EXPECT_EQ(FindListText(list, "物産", 2, 3), 2);
    EXPECT_EQ(FindListText(list, "003", 0, 2), -1);  // the end row is excluded
    EXPECT_EQ(FindListText(list, "京", 1, 3), 2);
    EXPECT_EQ(FindListText(list, "物産", 0, 99), 1);
    EXPECT_EQ(FindListText(list, "なし", 0, 3), -1);
    // The header count limits the search, so the names in the second cell are no longer found
    // although the rows still hold them.
    list.columns = 1;
    EXPECT_EQ(FindListText(list, "物産", 0, 3), -1);
}

TEST(QVFunc, ProgramTitleLivesInTheProductSettings) {
    qvtest::TempDir root("title");
    qvtest::ScopedEnv env(platform::kSettingsRootEnv, root.path().string());
    std::string title = "stale";
    EXPECT_EQ(GetProgramTitle(title), 1);  // a missing value is an empty title
    EXPECT_EQ(title, "");
    EXPECT_EQ(SetProgramTitle("固定資産 連携", "固定資産"), 1);
    EXPECT_EQ(GetProgramTitle(title), 1);
    EXPECT_EQ(title, "固定資産 連携");

    platform::RecordingMessageBox box;
    platform::ScopedMessageBoxService scope(&box);
    ShowMessageBox("完了", platform::MB_OK);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].caption, "固定資産 連携");
}

TEST(QVFunc, LoginStateAndUserValues) {
    qvtest::TempDir root("login");
    qvtest::ScopedEnv env(platform::kSettingsRootEnv, root.path().string());
    // A marker: the failed lookup below has to leave it alone.
    int32_t value = -1;
    EXPECT_EQ(GetLoginState(), 0);
    // Three results are told apart: 9 when nobody is logged in, 0 when the value is missing, 1
    // when it is found.
    EXPECT_EQ(GetUserValue("Rights", &value), 9);
    EXPECT_EQ(value, -1);

    ASSERT_TRUE(platform::WritePlatformNumber("", platform::kLoginStateValue, 1));
    EXPECT_EQ(GetLoginState(), 1);
    EXPECT_EQ(GetUserValue("Rights", &value), 0);  // logged in, no such value
    ASSERT_TRUE(platform::WritePlatformNumber(kLoginUserKey, "Rights", 7));
    EXPECT_EQ(GetUserValue("Rights", &value), 1);
    EXPECT_EQ(value, 7);
    // With a null target the call still tells whether the value exists.
    EXPECT_EQ(GetUserValue("Rights", nullptr), 1);

    ASSERT_TRUE(platform::WritePlatformNumber("", platform::kLoginStateValue, 2));
    EXPECT_EQ(GetLoginState(), 2);
    // A stored number that is no known state counts as not logged in.
    ASSERT_TRUE(platform::WritePlatformNumber("", platform::kLoginStateValue, 5));
    EXPECT_EQ(GetLoginState(), 0);
}

TEST(QVFunc, LoginStateComesFromAReplaceableObject) {
    // IsLogin gives 1 throughout, so a state of 0 below can only come from the failed
    // initialisation.
    struct Fixed : IZarnCUAuthentication {
        int init;
        explicit Fixed(int i) : init(i) {}
        int Initialize() override { return init; }
        int IsLogin() override { return 1; }
        int IsPreviousSessionLogin() override { return 0; }
        int GetValue(const std::string&, int32_t* v) override {
            *v = 3;
            return 1;
        }
    };
    int initResult = 1;
    // Captures initResult by reference, so the later change to 0 reaches objects made after it.
    // Only a request for kind 2 gets an object.
    SetZarnCUAFactory([&](int kind) -> std::unique_ptr<IZarnCUAuthentication> {
        return kind == 2 ? std::make_unique<Fixed>(initResult) : nullptr;
    });
    EXPECT_EQ(GetLoginState(), 1);
    initResult = 0;  // an object that cannot initialise means nobody is logged in
    EXPECT_EQ(GetLoginState(), 0);
    EXPECT_EQ(GetUserValue("x", nullptr), 9);
    // The lambda refers to a local variable. Left in place, it would read a dead one when a later
    // test asks for the login state.
    SetZarnCUAFactory(nullptr);
}

TEST(QVFunc, MapCharTextAndLabelEditorIcon) {
    // The half-width kana and its separate voicing mark merge into one character, so four
    // characters become three.
    EXPECT_EQ(MapCharText(LCMAP_FULLWIDTH, "ｶﾞ1A"), "ガ１Ａ");
    EXPECT_EQ(MapCharText(LCMAP_KATAKANA, "ふじ"), "フジ");
    // The two widths contradict each other, and the failed mapping gives an empty text.
    EXPECT_EQ(MapCharText(LCMAP_FULLWIDTH | LCMAP_HALFWIDTH, "abc"), "");

    qvtest::TempDir root("icon");
    qvtest::ScopedEnv env(platform::kSettingsRootEnv, root.path().string());
    std::string path = "stale";
    EXPECT_EQ(GetLabelEditorIconPath(path, 1), 0);  // no label editor registered here
    EXPECT_EQ(path, "");
}
