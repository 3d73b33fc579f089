// Width, kana and case mapping.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/text/LCMapString.h"
#include "platform/text/Sjis.h"

namespace {

struct MapCase {
    uint32_t flags;
    const char* in;
    const char* out;
};

}  // namespace

// Widening joins a half-width kana and its voicing mark into one character, ｶﾞ to ガ, and narrowing
// splits it again. Characters with no half-width form, such as ヮ or kanji, pass through. Width and
// kana flags combine: ｶﾞｯｺｳ becomes がっこう in one call.
TEST(LCMapString, MapsWidthAndKana) {
    const MapCase cases[] = {
        {LCMAP_FULLWIDTH, "", ""},
        {LCMAP_FULLWIDTH, "Ab 1-9~\\\"'", "Ａｂ　１－９～＼＂＇"},
        {LCMAP_FULLWIDTH, "123-4567", "１２３－４５６７"},
        {LCMAP_FULLWIDTH, "ｶﾞｷﾞﾊﾟﾎﾟｳﾞﾂﾞ", "ガギパポヴヅ"},
        {LCMAP_FULLWIDTH, "ｱﾞﾏﾟﾞ", "ア゛マ゜゛"},  // no voiced form: the mark stands alone
        {LCMAP_FULLWIDTH, "ｧｯｰｦﾝ｡｢｣､･", "ァッーヲン。「」、・"},
        {LCMAP_FULLWIDTH, "漢字かな¥", "漢字かな￥"},
        {LCMAP_HALFWIDTH, "Ａｂ　１－９～＼", "Ab 1-9~\\"},
        {LCMAP_HALFWIDTH, "ガギパポヴヅバビピ", "ｶﾞｷﾞﾊﾟﾎﾟｳﾞﾂﾞﾊﾞﾋﾞﾋﾟ"},
        {LCMAP_HALFWIDTH, "ァッーヲン。「」、・", "ｧｯｰｦﾝ｡｢｣､･"},
        {LCMAP_HALFWIDTH, "ヮヰヵヶかな漢", "ヮヰヵヶかな漢"},
        {LCMAP_KATAKANA, "ひらがな・ゝゞ ｶﾅ", "ヒラガナ・ヽヾ ｶﾅ"},
        {LCMAP_HIRAGANA, "カタカナヴヵヶヽ", "かたかなヴヵヶゝ"},
        {LCMAP_FULLWIDTH | LCMAP_KATAKANA, "ｶﾞｯｺｳ がっこう", "ガッコウ　ガッコウ"},
        {LCMAP_FULLWIDTH | LCMAP_HIRAGANA, "ｶﾞｯｺｳ", "がっこう"},
        {LCMAP_HALFWIDTH | LCMAP_KATAKANA, "がっこう", "ｶﾞｯｺｳ"},
        {LCMAP_UPPERCASE, "abcＡｂｃ", "ABCＡＢＣ"},
        {LCMAP_LOWERCASE, "ABCＡｂｃ", "abcａｂｃ"},
        {0x400000, "ＡＢＣ", "ABC"},
    };
    for (const auto& c : cases) EXPECT_EQ(HultBpLCMapString(c.flags, c.in), c.out) << c.flags << " " << c.in;
}

TEST(LCMapString, WidthMappingsRoundTripOverAllHalfWidthKatakana) {
    // Every half-width katakana maps to full width and back, and stays in CP932.
    std::string all;
    for (char32_t cp = 0xFF61; cp <= 0xFF9F; ++cp) sjis::AppendUtf8(all, cp);
    std::string full = HultBpLCMapString(LCMAP_FULLWIDTH, all);
    // The length doubles exactly because nothing joins: in code point order the two voicing marks
    // come last, after ﾝ, which has no voiced form.
    EXPECT_EQ(sjis::ByteLength(full), 2 * sjis::ByteLength(all));
    EXPECT_TRUE(sjis::IsConvertible(full));
    EXPECT_EQ(HultBpLCMapString(LCMAP_HALFWIDTH, full), all);

    std::string ascii;
    // The bound stays at 0x7F, so the counter cannot overflow even where char is signed.
    for (char c = 0x20; c < 0x7F; ++c) ascii += c;
    std::string fullAscii = HultBpLCMapString(LCMAP_FULLWIDTH, ascii);
    EXPECT_TRUE(sjis::IsConvertible(fullAscii));
    EXPECT_EQ(sjis::ByteLength(fullAscii), 2 * static_cast<int>(ascii.size()));
    EXPECT_EQ(HultBpLCMapString(LCMAP_HALFWIDTH, fullAscii), ascii);
}

// Opposite directions in one call are an error, not a matter of precedence.
TEST(LCMapString, RefusesContradictoryFlagsAndKeepsBadBytes) {
    EXPECT_THROW(HultBpLCMapString(LCMAP_FULLWIDTH | LCMAP_HALFWIDTH, "a"), std::invalid_argument);
    EXPECT_THROW(HultBpLCMapString(LCMAP_HIRAGANA | LCMAP_KATAKANA, "a"), std::invalid_argument);
    EXPECT_THROW(HultBpLCMapString(0x400, "a"), std::invalid_argument);  // sort keys
    // The lengths are explicit byte counts. The bad byte is copied as it is while both neighbours
    // are widened to three bytes each: 3 + 1 + 3 = 7.
    EXPECT_EQ(HultBpLCMapString(LCMAP_FULLWIDTH, std::string("a\xFFｶ", 5)), std::string("ａ\xFFカ", 7));
    // Zero flags are valid and return the text unchanged.
    EXPECT_EQ(HultBpLCMapString(0, "そのまま"), "そのまま");
}
