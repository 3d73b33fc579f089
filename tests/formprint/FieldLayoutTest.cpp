// Text fitting of data fields: cutting, shrinking, alignment, marks, equal
// spacing, repeat marks, masking, rule lines and background.
#include <gtest/gtest.h>

#include "formprint/PCFieldChar.h"
#include "formprint/PCFieldKinds.h"
#include "formprint/PCKeywords.h"
#include "platform/settings/HultMaskMode.h"
#include "tests/formprint/FieldSetUp.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace {

using fptest::Configure;
using fptest::FieldValues;

// Lays texts out in character fields and compares the strings, positions and pitches that result.
// Configure fills a field from a few values, LayOut gives it one text and returns the elements,
// and Strings reduces them to rows of Out for comparison. A field used for several LayOut calls
// keeps its memory of the last value printed, which the repeat mark test relies on. That test also
// switches the print mask mode, which lives outside the field and so lasts beyond it.
struct Out {
    std::string text;
    int x, y, pitch;
};

std::vector<Out> Strings(const PrnElementArray& elements) {
    std::vector<Out> out;
    for (const auto& e : elements)
        if (e->Kind() == PrnElementKind::String) {
            const auto& s = static_cast<const CPrnStringElement&>(*e);
            // The values are copied out, so the result stays usable after a temporary array, as in
            // Strings(LayOut(f, "X")), is gone.
            out.push_back({s.GetString(), s.GetPos().x, s.GetPos().y, s.GetPitch()});
        }
    return out;
}

PrnElementArray LayOut(CPCFieldChar& f, const std::string& value) {
    // Without this the value of an earlier call would still be in the field beside the new one.
    f.DeleteMemberData();
    f.PutRecordMemberData(value.c_str());
    PrnElementArray elements;
    f.MakeElem(elements);
    return elements;
}

}  // namespace

// Positions follow from the cell of 175 and the field's corner at 1000, 2000. Two digits flush
// right in 5 columns skip three cells, and centred they start at (875 - 350) / 2 = 262. Equal
// spacing of four characters steps by (1750 - 175) / 3 = 525, with the last one an element of its
// own at the right edge. Two lines in a height of 1000 lie 500 apart. A double-byte character
// counts as two columns.
TEST(TextFitting, CutAlignAndPlaceOverATableOfTextsAndFields) {
    fptest::EnsureApp();
    struct Case {
        const char* what;
        FieldValues values;
        std::string value;
        std::vector<Out> expected;  // pitch -1: not compared
    } cases[] = {
        {"ten bytes in 4 columns and 2 lines: the last two dropped",
         {.width = 700, .height = 1000, .columns = 4, .lines = 2},
         "ABCDEFGHIJ",
         {{"ABCD", 1000, 2000, 175}, {"EFGH", 1000, 2500, 175}}},
        {"a double-byte character across the line end moves to the next line",
         {.width = 700, .height = 1000, .columns = 4, .lines = 2},
         "ABCあ",
         {{"ABC", 1000, 2000, 175}, {"あ", 1000, 2500, 175}}},
        {"right alignment of two digits in 5 columns",
         {.width = 875, .columns = 5, .arrangement = 0},
         "12",
         {{"12", 1000 + 3 * 175, 2000, 175}}},
        {"centre alignment", {.width = 875, .columns = 5, .arrangement = 2}, "12", {{"12", 1000 + 262, 2000, 175}}},
        {"marks at the field's edges",
         {.width = 1050, .columns = 6, .mark = 1, .top = "(", .bottom = ")"},
         "あ",
         {{"(あ  )", 1000, 2000, 175}}},
        {"equal spacing: three characters spread, the fourth flush right",
         {.arrangement = 3},
         "ABCD",
         {{"ABC", 1000, 2000, (1750 - 175) / 3}, {"D", 1000 + 1750 - 175, 2000, 175}}},
        {"equal spacing of one character centres it", {.arrangement = 3}, "A", {{"A", 1000 + (1750 - 175) / 2, 2000, 175}}},
        {"a character wider than the only column is never placed, and the lines stay bounded",
         {.width = 175, .height = 1000, .columns = 1, .lines = 2},
         "あ",
         {{" ", 1000, 2000, 175}, {" ", 1000, 2500, 175}, {" ", 1000, 3000, 175}}},
    };
    for (const auto& c : cases) {
        CPCFieldChar f;
        Configure(f, c.values);
        auto got = Strings(LayOut(f, c.value));
        // The fatal check stops the test before the loop could index past the end of the shorter
        // list.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].text, c.expected[i].text) << c.what;
            EXPECT_EQ(got[i].x, c.expected[i].x) << c.what;
            EXPECT_EQ(got[i].y, c.expected[i].y) << c.what;
            EXPECT_EQ(got[i].pitch, c.expected[i].pitch) << c.what;
        }
    }
}

// Eight characters need 1400 at the full cell of 175, twice the width of the field, so the font
// has to shrink.
TEST(TextFitting, CramShrinksPitchThenHeightUntilTheTextFits) {
    fptest::EnsureApp();
    CPCFieldChar f;
    Configure(f, {.width = 700, .columns = 4, .cram = 1});
    auto elements = LayOut(f, "ABCDEFGH");
    auto got = Strings(elements);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, "ABCDEFGH");
    int height = static_cast<const CPrnStringElement&>(*elements[0]).GetPoint();
    EXPECT_LT(height, 350);
    // The height is expected to stay on a multiple of 5.
    EXPECT_EQ(height % 5, 0);
    // Eight cells within 700 allow a pitch of at most 87. With the lower bound on the next line,
    // the height can then be no more than 175, half of what was set.
    EXPECT_LE(got[0].pitch * 8, 700);
    EXPECT_GE(got[0].pitch, height / 2 - 1);  // never below the font's own cell

    // Cram 2: the line count follows the font.
    CPCFieldChar more;
    // Sixteen characters take 2800 at full size, four times the width. The number of lines is left
    // open; joining them proves that no character is lost or doubled.
    Configure(more, {.width = 700, .height = 1400, .columns = 4, .cram = 2});
    auto lines = Strings(LayOut(more, "ABCDEFGHIJKLMNOP"));
    std::string joined;
    for (const auto& l : lines) joined += l.text;
    EXPECT_EQ(joined, "ABCDEFGHIJKLMNOP");
}

TEST(TextFitting, GuardsAgainstZeroCountsAndZeroMeasures) {
    fptest::EnsureApp();
    // Set 2 of a field has no columns or lines unless the definition gives them.
    CPCFieldChar f;
    // Configure fills attribute set 1 only, so a condition that fails sends the field to a set 2
    // without sizes.
    Configure(f, {});
    CPCModeBranch never;
    never.SetSwitch(1);  // a condition on a value that is never there
    never.SetIf("NONE", "==", "1");
    f.SetModeBranch(never);
    auto got = Strings(LayOut(f, "ABC"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, "A");  // one column and one line

    // A font of height 0 measures 0 everywhere.
    for (int cram : {0, 1, 2}) {
        CPCFieldChar z;
        Configure(z, {.cram = cram, .fontSize = 0});
        EXPECT_NO_THROW(LayOut(z, "ABCDEFGHIJKLMNOPQRSTUVWXYZ")) << cram;
        CPCFieldChar p;
        Configure(p, {.cram = cram, .proportional = 1, .fontSize = 0});
        EXPECT_NO_THROW(LayOut(p, "ABCDEFGH")) << cram;
    }
    // A field of no width at all.
    CPCFieldChar w;
    // With a width of 0, the spacing rule (width - cell) / (n - 1) starts from a negative number.
    Configure(w, {.width = 0, .height = 0, .arrangement = 3, .cram = 1});
    EXPECT_NO_THROW(LayOut(w, "ABCD"));
}

TEST(TextFitting, RepeatMarkAndMasking) {
    fptest::EnsureApp();
    CPCFieldChar f;
    Configure(f, {.same = "〃"});
    EXPECT_EQ(Strings(LayOut(f, "X")).at(0).text, "X");
    // LayOut has deleted the first X, yet the second still counts as a repeat, because the field
    // compares with what it printed last.
    EXPECT_EQ(Strings(LayOut(f, "X")).at(0).text, "〃");
    EXPECT_EQ(Strings(LayOut(f, "Y")).at(0).text, "Y");

    CPCFieldChar masked;
    Configure(masked, {.same = "〃", .mask = 1});
    HultBWSetPrintMaskMode(1);
    // Each byte in Shift_JIS becomes one star and the hyphen stays: two for 12, one for 3 and two
    // for the double-byte character.
    EXPECT_EQ(Strings(LayOut(masked, "12-3あ")).at(0).text, "**-***");
    EXPECT_EQ(Strings(LayOut(masked, "12-3あ")).at(0).text, "**-***");  // never the repeat mark
    HultBWSetPrintMaskMode(0);
    EXPECT_EQ(Strings(LayOut(masked, "45")).at(0).text, "45");
    EXPECT_EQ(Strings(LayOut(masked, "45")).at(0).text, "〃");  // unmasked values repeat again
    // The mode is not part of the field, so this value stays in force after the test ends.
    HultBWSetPrintMaskMode(1);
}

TEST(TextFitting, RuleLinesBackgroundAndVerticalWriting) {
    fptest::EnsureApp();
    // The text AB fills only the first of the two lines, yet the second must get its rule lines
    // too.
    FieldValues s{.height = 1000, .lines = 2};
    s.rule.under = PRN_FIELD_UNDER_LINE;
    s.rule.struck = PRN_FIELD_STRUCK_OUT;
    s.net = 0x10000;  // field shade "normal"
    CPCFieldChar f;
    Configure(f, s);
    auto elements = LayOut(f, "AB");
    std::vector<int> lineYs;
    // Stays at -1 when no box is found, so a missing background fails the shade check.
    int shade = -1;
    for (const auto& e : elements) {
        if (e->Kind() == PrnElementKind::Line) lineYs.push_back(static_cast<const CPrnLineElement&>(*e).GetStart().y);
        if (e->Kind() == PrnElementKind::Box) shade = static_cast<const CPrnBoxElement&>(*e).GetBrush().GetShade();
    }
    // Under line at the font height and strike line at half of it, on both lines.
    EXPECT_EQ(lineYs, (std::vector<int>{2000 + 350, 2000 + 175, 2500 + 350, 2500 + 175}));
    EXPECT_EQ(shade, 50);
    EXPECT_EQ(elements.back()->Kind(), PrnElementKind::Box);  // drawn after the text

    CPCFieldChar v;
    Configure(v, {.width = 500, .height = 1750, .direction = 1});
    auto vertical = LayOut(v, "縦書");
    ASSERT_EQ(vertical.size(), 1u);
    const auto& e = static_cast<const CPrnStringElement&>(*vertical[0]);
    EXPECT_EQ(e.GetEscapement(), 90);
    // On Windows a face name starting with @ selects the glyphs turned for vertical writing; the
    // 90 degree escapement then runs the line down the page.
    EXPECT_EQ(e.GetFontFaceName(), "@ＭＳ 明朝");
    // Vertical writing starts at the right edge, 1000 + 500, not at the left.
    EXPECT_EQ(e.GetPos().x, 1000 + 500);
    EXPECT_EQ(e.GetPos().y, 2000);
}

TEST(TextFitting, ArrayElementsStepDownOrAcross) {
    fptest::EnsureApp();
    // Priority 1 steps down by the y increment and 0 across by the x increment. The third element
    // is thus at y 3000 or at x 7000, with the other coordinate unchanged.
    for (int priority : {1, 0}) {
        CPCFieldChar f;
        Configure(f, {});
        f.SetArray(3, 1);
        f.SetYInc(500, 1);
        f.SetXInc(3000, 1);
        f.SetPriority(priority, 1);
        for (int i = 1; i <= 3; ++i) f.PutFileMemberData(i, i);
        // The answer is 1 even though the value is dropped, so only the count on the next line
        // shows that it was not kept.
        EXPECT_EQ(f.PutFileMemberData(4, 1000000), 1);  // past every array count: not kept
        EXPECT_EQ(f.GetValues().size(), 3u);
        PrnElementArray elements;
        f.MakeElemFileMember(elements);
        auto got = Strings(elements);
        ASSERT_EQ(got.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].x, priority == 1 ? 1000 : 1000 + 3000 * i);
            EXPECT_EQ(got[i].y, priority == 1 ? 2000 + 500 * i : 2000);
        }
    }
}

TEST(TextFitting, ProportionalTextIsMeasuredAndPlaced) {
    fptest::EnsureApp();
    CPCFieldChar f;
    // Forty columns are more than the 12 characters need, so the width decides the fit here, not
    // the column count.
    Configure(f, {.width = 5000, .columns = 40, .arrangement = 0, .proportional = 1});
    auto got = Strings(LayOut(f, "Proportional"));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].text, "Proportional");
    // Only bounds are checked, since measured widths vary with the fonts at hand. Flush right, a
    // text narrower than the field starts somewhere inside it.
    EXPECT_GT(got[0].x, 1000);
    EXPECT_LT(got[0].x, 1000 + 5000);

    CPCFieldChar narrow;
    Configure(narrow, {.width = 600, .columns = 40, .arrangement = 0, .proportional = 1});
    auto cut = Strings(LayOut(narrow, "Proportional"));
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_LT(cut[0].text.size(), std::string("Proportional").size());  // cut to the width
    // Once cut, the text starts at the left edge even though the alignment is to the right.
    EXPECT_EQ(cut[0].x, 1000);
}
