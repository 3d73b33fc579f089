/*
 * Checks the conversions between numeric asset-type codes and fixed-width Japanese texts. A table
 * pairs both directions of each conversion method with its expected texts, so the shared rules run
 * in one loop, while keyword order, error messages and the number-free texts have their own tests.
 * The calls take a value, a direction (0 text to code, 1 code to text, 2 code to text without its
 * number) and a strictness flag. Errors are turned into one string, so a single comparison covers
 * message, flag and place.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dataset/QVSisanSyuruiChangeItem.h"
#include "platform/text/Sjis.h"

namespace {

using ToCode = std::function<int32_t(CQVSisanSyuruiChangeItem&, const std::string&, int32_t, int32_t)>;
using ToText = std::function<std::string(CQVSisanSyuruiChangeItem&, int32_t, int32_t, int32_t)>;

// One conversion method seen from both sides. The position in texts plus first gives the code:
// with first = 1, texts[1] belongs to code 2. Width counts Shift-JIS bytes, not characters, so six
// kanji fill a width of 12.
struct Converter {
    const char* method;
    ToCode toCode;
    ToText toText;
    std::vector<std::string> texts;  // direction 1, by code from `first`
    int first;
    int width;
    // Not held to width: the fallback of ChangeFromStringJhokyakuHouhou() is 8 bytes while its
    // regular texts are 14.
    std::string invalid;            // fallback text of an unknown code
};

// The lambdas pick the overload by argument type, text or integer, because an overloaded method
// name cannot be put into a std::function directly. KeywordsDecideInTheirOrder addresses these
// entries by position, so their order matters.
std::vector<Converter> Converters() {
    using C = CQVSisanSyuruiChangeItem;
    // Trailing spaces in the texts are part of the expected value. The numbered declaration kinds
    // need 19 bytes because the longest, code 6, is 16 bytes of kanji and kana plus a digit and
    // two brackets.
    return {
        {"ChangeBunriuKubun()",
         [](C& c, const std::string& t, int32_t d, int32_t s) { return c.ChangeBunriuKubun(t, d, s); },
         [](C& c, int32_t v, int32_t d, int32_t s) { return c.ChangeBunriuKubun(v, d, s); },
         {"有形固定資産", "無形固定資産", "投資等      ", "繰延資産    "}, 1, 12, "不正        "},
        {"ChangeShoukyakukubun()",
         [](C& c, const std::string& t, int32_t d, int32_t s) { return c.ChangeShoukyakukubun(t, d, s); },
         [](C& c, int32_t v, int32_t d, int32_t s) { return c.ChangeShoukyakukubun(v, d, s); },
         {"償却資産  ", "非償却資産"}, 1, 10, "不正      "},
        {"ChangeShoukyakuHouhou()",
         [](C& c, const std::string& t, int32_t d, int32_t s) { return c.ChangeShoukyakuHouhou(t, d, s); },
         [](C& c, int32_t v, int32_t d, int32_t s) { return c.ChangeShoukyakuHouhou(v, d, s); },
         {"償却なし        ", "定率法          ", "定額法          ", "均等償却        ", "一時償却        ",
          "リース期間定額法", "任意償却        "},
         0, 16, "不正            "},
        {"ChangeFromStringJhokyakuHouhou()",
         [](C& c, const std::string& t, int32_t d, int32_t s) { return c.ChangeFromStringJhokyakuHouhou(t, d, s); },
         [](C& c, int32_t v, int32_t d, int32_t s) { return c.ChangeFromStringJhokyakuHouhou(v, d, s); },
         {"除却なし      ", "期首簿価で除却", "除却日まで償却"}, 0, 14, "不正    "},
        {"ChangeItemShoukyakuSisanSyurui()",
         [](C& c, const std::string& t, int32_t d, int32_t s) { return c.ChangeItemShoukyakuSisanSyurui(t, d, s); },
         [](C& c, int32_t v, int32_t d, int32_t s) { return c.ChangeItemShoukyakuSisanSyurui(v, d, s); },
         {"0(申告なし)        ", "1(構築物)          ", "2(機械及び装置)    ", "3(船舶)            ",
          "4(航空機)          ", "5(車両及び運搬具)  ", "6(工具器具及び備品)"},
         0, 19, "不正               "},
    };
}

// The message, flag and last trail entry of what `action` raises.
std::string Raised(const std::function<void()>& action) {
    // Only CQVException is turned into text; another exception type passes through and fails the
    // test by itself.
    try {
        action();
    } catch (const CQVException& e) {
        // Needs at least one trail entry, since an empty trail would give index -1. The method
        // name in the entry already carries its parentheses, which is why the table's method
        // strings end in "()".
        const TRAILITEM last = e.GetTrailItem(e.GetTrailCount() - 1);
        return e.GetMessage() + " |" + std::to_string(e.GetFlag()) + "| " + last.strClassName + "::" + last.strMethod;
    }
    // A text no expected message equals, so a call that wrongly succeeds shows up as a plain
    // mismatch.
    return "(nothing raised)";
}

// Goes from code to text and feeds that same text back, both strict, so the padded form must be
// readable as it stands. Code 9 serves as the unknown code because the highest code in the table
// is 6.
TEST(SisanSyuruiChangeItem, EveryCodeToItsFixedWidthTextAndBack) {
    CQVSisanSyuruiChangeItem item;
    for (const Converter& c : Converters()) {
        SCOPED_TRACE(c.method);
        for (size_t i = 0; i < c.texts.size(); ++i) {
            const int32_t code = c.first + static_cast<int32_t>(i);
            const std::string text = c.toText(item, code, 1, 1);
            EXPECT_EQ(text, c.texts[i]);
            // Measured separately from the text comparison, so a wrongly padded entry in the table
            // itself is noticed too.
            EXPECT_EQ(sjis::ByteLength(text), c.width) << text;
            EXPECT_EQ(c.toCode(item, text, 0, 1), code) << text;
        }
        // An unknown code: the fallback text, or an error when strict.
        EXPECT_EQ(c.toText(item, 9, 1, 0), c.invalid);
        EXPECT_EQ(Raised([&] { c.toText(item, 9, 1, 1); }),
                  std::string("ERROR DATA [9] |0| CQVSisanSyuruiChangeItem::") + c.method);
        // Direction 2 is the declaration kind's alone; no form takes a direction
        // meant for the other.
        if (std::string(c.method) != "ChangeItemShoukyakuSisanSyurui()") {
            // Strictness is 0 here: a wrong direction raises even where an unknown code would
            // merely give the fallback text.
            EXPECT_EQ(Raised([&] { c.toText(item, 1, 2, 0); }),
                      std::string("DATA CHANGE MODE ERROR [2] |0| CQVSisanSyuruiChangeItem::") + c.method);
        }
        // The first 26 characters are exactly the message with its one-digit direction, so flag
        // and trail stay out of this comparison.
        EXPECT_EQ(Raised([&] { c.toText(item, 1, 0, 0); }).substr(0, 26), "DATA CHANGE MODE ERROR [0]");
        EXPECT_EQ(Raised([&] { c.toCode(item, "x", 1, 0); }).substr(0, 26), "DATA CHANGE MODE ERROR [1]");
    }
}

// Overlapping keywords make the order of the checks visible. "非償却資産" contains "償却資産" but must give
// 2, and "リース期間定額法" contains "定額" but must give 5, so the longer or more specific meaning has to
// win.
TEST(SisanSyuruiChangeItem, KeywordsDecideInTheirOrder) {
    CQVSisanSyuruiChangeItem item;
    struct Case {
        // Index into Converters(), counted from 0.
        int converter;
        const char* text;
        int32_t code;
    };
    // Keywords may stand anywhere, as in "旧定率法". Converter 4 goes by the leading number instead:
    // "船舶" without one gives 0, like blank text, while the unknown number 7 gives 99.
    const Case cases[] = {
        {0, "有形", 1},        {0, "その他の投資  ", 3}, {1, "非償却資産", 2}, {1, "償却資産", 1},
        {1, "償却", 1},        {2, "定額", 2},          {2, "リース", 5},     {2, "リース期間定額法", 5},
        {2, "旧定率法", 1},    {2, "何か", 99},         {3, "除却なし", 0},   {3, "無し", 0},
        {3, "期首簿価で除却", 1}, {3, "除却日まで償却", 2}, {3, "売却", 99},  {4, "3(船舶)", 3},
        {4, "", 0},            {4, "   ", 0},           {4, "船舶", 0},       {4, "7(その他)", 99},
    };
    const auto converters = Converters();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Not strict, so an unrecognised text comes back as 99 where converters 2, 3 and 4 would
        // otherwise raise.
        EXPECT_EQ(converters[c.converter].toCode(item, c.text, 0, 0), c.code);
    }
}

// The offending text is quoted without its trailing spaces: "土地  " appears as [土地].
TEST(SisanSyuruiChangeItem, TextsWithoutKeywords) {
    CQVSisanSyuruiChangeItem item;
    const std::string prefix = " |0| CQVSisanSyuruiChangeItem::";
    // Classification and depreciable class raise whatever the strictness.
    EXPECT_EQ(Raised([&] { item.ChangeBunriuKubun(std::string("土地  "), 0, 0); }),
              "資産分類区分 [土地]" + prefix + "ChangeBunriuKubun()");
    EXPECT_EQ(Raised([&] { item.ChangeShoukyakukubun(std::string("土地"), 0, 0); }),
              "償却区分 [土地]" + prefix + "ChangeShoukyakukubun()");
    // The others raise only when strict.
    EXPECT_EQ(Raised([&] { item.ChangeShoukyakuHouhou(std::string("何か "), 0, 1); }),
              "償却方法が不正です。 [何か]" + prefix + "ChangeShoukyakuHouhou()");
    EXPECT_EQ(Raised([&] { item.ChangeFromStringJhokyakuHouhou(std::string("売却"), 0, 1); }),
              "除却方法 [売却]" + prefix + "ChangeFromStringJhokyakuHouhou()");
    EXPECT_EQ(Raised([&] { item.ChangeItemShoukyakuSisanSyurui(std::string("8(その他)"), 0, 1); }),
              "償却資産用資産種類 [8(その他)]" + prefix + "ChangeItemShoukyakuSisanSyurui()");
}

// Direction 2 drops the number and brackets, which shrinks the width from 19 to 16 bytes. Such a
// text cannot be converted back: without a leading digit each one reads as code 0, even when
// strict.
TEST(SisanSyuruiChangeItem, DeclarationKindWithoutItsNumber) {
    CQVSisanSyuruiChangeItem item;
    const std::vector<std::string> words = {"申告なし        ", "構築物          ", "機械及び装置    ",
                                            "船舶            ", "航空機          ", "車両及び運搬具  ",
                                            "工具器具及び備品"};
    for (int32_t code = 0; code <= 6; ++code) {
        const std::string text = item.ChangeItemShoukyakuSisanSyurui(code, 2, 1);
        EXPECT_EQ(text, words[static_cast<size_t>(code)]);
        EXPECT_EQ(sjis::ByteLength(text), 16);
        EXPECT_EQ(item.ChangeItemShoukyakuSisanSyurui(text, 0, 1), 0);  // no leading number
    }
    EXPECT_EQ(item.ChangeItemShoukyakuSisanSyurui(7, 2, 0), "不正            ");
    // Sixteen characters cover the message and the space after it, enough to show that a negative
    // code is reported with its sign.
    EXPECT_EQ(Raised([&] { item.ChangeItemShoukyakuSisanSyurui(-1, 2, 1); }).substr(0, 16), "ERROR DATA [-1] ");
    EXPECT_EQ(Raised([&] { item.ChangeItemShoukyakuSisanSyurui(1, 3, 0); }).substr(0, 26), "DATA CHANGE MODE ERROR [3]");
}

}  // namespace
