// Shift_JIS byte cutting of texts and measuring of widths.
#include <gtest/gtest.h>

#include "formprint/JString.h"
#include "formprint/PCStringScale.h"
#include "tests/formprint/FormPrintTestUtil.h"

TEST(JString, ByteClassesOfMixedText) {
    CJString s("aあ-ｱ");  // bytes: a, lead, trail, -, half-width katakana
    int expected[] = {JSTR_ALNUM, JSTR_LEAD, JSTR_TRAIL, JSTR_OTHER, JSTR_ALNUM, JSTR_OTHER, JSTR_OTHER};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.GetCharType(i), expected[i]) << i;
    EXPECT_EQ(s.GetCharType(-1), JSTR_OTHER);
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.MidFrom(1), "あ-ｱ");
    EXPECT_EQ(s.MidFrom(2), "");  // a trail byte
}

TEST(JString, MidBytesNeverSplitsADoubleByteCharacter) {
    struct Case {
        std::string text;
        int index, count;
        std::string out;
        int consumed;
    } cases[] = {
        {"abあc", 0, 3, "ab ", 2},   // the lead byte would be left alone: a space instead
        {"abあc", 0, 4, "abあ", 4},
        {"abあc", 2, 9, "あc", 3},   // to the end
        {"abあc", 3, 1, "", 0},      // starts on a trail byte
        {"abあc", 5, 2, "", 0},      // at the end
        {"abあc", 7, 2, "", 2},      // beyond the end: the count stays
        {"abあc", 0, 0, "", 0},
    };
    for (const auto& c : cases) {
        int count = c.count;
        EXPECT_EQ(CJString(c.text).MidBytes(c.index, count), c.out) << c.text << " " << c.index << " " << c.count;
        EXPECT_EQ(count, c.consumed) << c.text << " " << c.index << " " << c.count;
    }
}

TEST(JString, TrimAndAlign) {
    int lead = -1;
    EXPECT_EQ(CJString("  ab ").Trim(lead), "ab");
    EXPECT_EQ(lead, 2);
    EXPECT_EQ(CJString("   ").Trim(lead), "   ");
    EXPECT_EQ(lead, 0);
    struct Case {
        std::string text;
        int mode, width;
        std::string out;
    } cases[] = {
        {"あ", 1, 5, "   あ"}, {"あ", 4, 5, " あ  "}, {"あ", 2, 5, "あ   "}, {"あ", 8, 5, "あ"},
        {"abcdef", 1, 3, "abcdef"},  // longer than the width: whole
        {"abあc", 2, 3, "a"},        // a character across the width cuts two bytes before it
    };
    for (const auto& c : cases) EXPECT_EQ(CJString(c.text).Align(c.mode, c.width), c.out) << c.text << " " << c.mode;
}

TEST(StringScale, CountsCutsAndSplitsCharacters) {
    auto& scale = CPCStringScale::GetInstance();
    EXPECT_EQ(scale.GetMojisuCount("abcあい"), 5);
    std::string out;
    scale.LeftCutByMojisu("一二三四", 3, out);
    EXPECT_EQ(out, "四");
    EXPECT_EQ(scale._CutString("aあb", 2), "aあ");
    EXPECT_EQ(scale._CutString("aあb", 0), "");
    std::string half, full;
    scale._GetDivideHalfCharString("a1あ-ｱ漢", half, full);
    EXPECT_EQ(half, "a1-");
    EXPECT_EQ(full, "あｱ漢");
    EXPECT_EQ(scale._CheckCharHiraKanji("漢字"), 1);
    EXPECT_EQ(scale._CheckCharHiraKanji("カナ"), 0);
    EXPECT_EQ(scale._CheckCharHiraKanji("ＡＢ"), 0);  // full-width letters have half-width forms
}

TEST(StringScale, MeasuresMixedTextInBothFontsOnTheFixedDevice) {
    fptest::EnsureApp();
    auto& scale = CPCStringScale::GetInstance();
    ASSERT_EQ(scale.Initialize("", ""), 1);
    for (const char* face : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
        scale.SetFont(face, 353, 128);  // 10 points: an em of 352 hundredths of a millimetre
        EXPECT_EQ(scale.GetFontEmHeight(), 353) << face;
        int half = scale.GetStringWidth("AB12");
        int full = scale.GetStringWidth("漢字");
        int mixed = scale.GetStringWidth("AB12漢字");
        EXPECT_NEAR(full, 2 * 353, 2) << face;   // full-width characters are an em wide
        // Four half-width cells match two full-width ones, less the overhang
        // of the first and last glyph that single-byte measuring leaves out.
        EXPECT_NEAR(half, full, 10) << face;
        EXPECT_LE(half, full) << face;
        EXPECT_NEAR(mixed, half + full, 2) << face;
        std::string out;
        int w = scale.GetStringWidth("AB12漢字", full + 10, out);
        EXPECT_LT(w, full + 10);
        EXPECT_FALSE(out.empty());
        EXPECT_EQ(scale.GetStringWidth("AB12漢字", 0, out), 0);
        EXPECT_EQ(out, "");
    }
    // Printers are not asked: any names give the same device.
    EXPECT_EQ(scale.Initialize("SomePrinter", "lp0:"), 1);
    scale.SetFont("ＭＳ 明朝", 353, 128);
    EXPECT_NEAR(scale.GetStringWidth("漢字"), 2 * 353, 2);
    scale.Uninitialize();
    EXPECT_EQ(scale.GetStringWidth("漢字"), 0);
}

// A text is measured from its position to the end of its advance or of its
// glyphs' outlines, whichever lies further, and a text whose ink starts
// before its position is measured with the shift that draws it after it.
// The outlines' boxes are rounded out to whole units, which the measure
// does not take. A cut keeps what is drawn within its width, or, asked to,
// the advance alone, and gives back the width as drawn.
TEST(StringScale, MeasuresTheInkAsDrawn) {
    fptest::EnsureApp();
    auto& scale = CPCStringScale::GetInstance();
    ASSERT_EQ(scale.Initialize(), 1);
    struct Case {
        const char* face;
        int size;
        const char* text;
        int width;
    } cases[] = {
        {"DejaVu Serif", 800, "Tariff", 2203},    // advance 2155, the "ff" inks 48 past it
        {"DejaVu Sans", 600, "J", 208},           // advance 177, ink from 31 before its position
        {"IPAPGothic", 600, "ｽﾀｯﾌ Staff", 2665},  // advance 2618
        {"ＭＳ 明朝", 333, "ｱｲｳ_", 666},          // "_" inks to its advance, its box to 667
        {"IPAPMincho", 520, "A―", 846},           // ink from 1.53 before to 844.48, boxes -2 to 844.53
        {"ＭＳ 明朝", 400, "株式会社", 1600},
    };
    for (const auto& c : cases) {
        scale.SetFont(c.face, c.size, 128);
        EXPECT_EQ(scale.GetStringWidth(c.text), c.width) << c.face << " " << c.text;
    }
    scale.SetFont("IPAPGothic", 600, 128);
    std::string out;
    EXPECT_EQ(scale.GetStringWidth(std::string_view("ｽﾀｯﾌ Staff"), 2620, out), 2481);
    EXPECT_EQ(out, "ｽﾀｯﾌ Staf");
    EXPECT_EQ(scale.GetStringWidth(std::string_view("ｽﾀｯﾌ Staff"), 2620, out, CPCStringScale::Within::Advance), 2665);
    EXPECT_EQ(out, "ｽﾀｯﾌ Staff");
}
