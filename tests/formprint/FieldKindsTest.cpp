// Number, code, flag and bitmap fields, and what copies and kind tests keep.
#include <gtest/gtest.h>

#include "formprint/PCFieldKinds.h"
#include "formprint/PCKeywords.h"
#include "formprint/PCValControl.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace {

// Runs number, code, flag and bitmap fields from a value to the drawing elements it makes. Place
// gives a field its position, size and font in attribute set 1, then Texts puts one value and
// collects the strings made from it. Settings must be in place before the value is laid out. The
// flag and bitmap tests set up their own fields, because they check shapes and images instead of
// text, and the last test checks class tests and clones.
template <typename F>
void Place(F& f, int columns, int cram = 0) {
    f.SetID("N");
    // The width follows the column count, with 175 per half-width cell, half the font size of 350:
    // 8 columns make a field 1400 wide.
    f.SetFieldPos(CPrnPos(1000, 2000, PRN_POS_HIMETRIC), CPrnSize(columns * 175, 500, PRN_POS_HIMETRIC), 1);
    f.SetFieldSize({columns, 1}, 1);
    CPCFont font;
    font.size = 350;
    f.SetFont(font, 1);
    CPCArrangement arr;
    arr.cram = cram;
    arr.arrangement = 1;
    f.SetArrangement(arr, 1);
}

// The texts of the elements the value makes, in order.
template <typename F, typename V>
std::vector<std::string> Texts(F& f, V value) {
    // Only the new value is laid out, but the field still remembers what it printed last. The
    // repeat mark in the code test depends on that.
    f.DeleteMemberData();
    f.PutRecordMemberData(value);
    PrnElementArray elements;
    f.MakeElem(elements);
    std::vector<std::string> out;
    // The kind is tested before the cast, because static_cast itself checks nothing.
    for (const auto& e : elements)
        if (e->Kind() == PrnElementKind::String) out.push_back(static_cast<const CPrnStringElement&>(*e).GetString());
    return out;
}

}  // namespace

// The field edge row fills all 8 columns: the sign, four blanks and three digits. With leading
// zeros in 6 columns the sign takes one cell, so 42 is padded to five digits. The double nearest
// 2.505 lies slightly below it, so a plain "%.2f" would print 2.50; the field must round as a
// decimal to reach 2.51.
TEST(NumberField, FormatsSignsDecimalsAndOverflow) {
    fptest::EnsureApp();
    struct Case {
        const char* what;
        // As the rows show, mark 0 prints no sign, 1 puts it at the field edge and 2 attaches it
        // to the digits; position 1 moves it behind them. Trailing 1 blanks the zeros and 2
        // removes them.
        int columns, cram, mark, position, decimals, zeros, commas, trailing;
        double value;
        std::vector<std::string> out;
    } cases[] = {
        {"six digits in five columns: the overflow text", 5, 0, 0, 0, 0, 0, 0, 0, 123456, {"*****"}},
        {"with cram the value stays and shrinks", 5, 1, 0, 0, 0, 0, 0, 0, 123456, {"123456"}},
        {"no sign mark: no sign", 8, 0, 0, 0, 0, 0, 0, 0, -123, {"123"}},
        {"sign attached before", 8, 0, 2, 0, 0, 0, 0, 0, -123, {"-123"}},
        {"sign attached after", 8, 0, 2, 1, 0, 0, 0, 0, -123, {"123-"}},
        {"sign at the field edge", 8, 0, 1, 0, 0, 0, 0, 0, -123, {"-    123"}},
        {"commas", 10, 0, 0, 0, 0, 0, 1, 0, 1234567, {"1,234,567"}},
        {"leading zeros give way to the sign", 6, 0, 2, 0, 0, 1, 0, 0, -42, {"-00042"}},
        {"decimals rounded", 8, 0, 0, 0, 2, 0, 0, 0, 2.505, {"2.51"}},
        {"trailing zeros removed", 8, 0, 0, 0, 2, 0, 0, 2, 1.5, {"1.5"}},
        {"trailing zeros and point removed", 8, 0, 0, 0, 2, 0, 0, 2, 2.0, {"2"}},
        {"trailing zeros blanked", 8, 0, 0, 0, 2, 0, 0, 1, 1.5, {"1.5"}},
    };
    // A new field for each row keeps settings and the remembered value of one case out of the
    // next.
    for (const auto& c : cases) {
        CPCNumberField f;
        Place(f, c.columns, c.cram);
        f.SetSignMark(c.mark, 1);
        f.SetSignPosition(c.position, 1);
        f.SetDecimals(c.decimals, 1);
        f.SetLeadingZeros(c.zeros, 1);
        f.SetCommas(c.commas, 1);
        f.SetTrailingZeros(c.trailing, 1);
        f.SetOverflow("*****", 1);
        EXPECT_EQ(Texts(f, c.value), c.out) << c.what;
        // The replaced state must be set just where the overflow text stands in for the number.
        // The cram row keeps its digits, so it expects false.
        EXPECT_EQ(f.GetReplaced(), c.out == std::vector<std::string>{"*****"}) << c.what;
    }
}

// The sign is an element of its own because its character width and pitch differ from those of the
// digits.
TEST(NumberField, DoubleByteSignPrintsAtHalfWidthInOneCell) {
    fptest::EnsureApp();
    CPCNumberField f;
    Place(f, 8);
    f.SetSignMark(2, 1);
    f.SetMinusText("△", 1);
    f.DeleteMemberData();
    f.PutRecordMemberData(-123);
    PrnElementArray elements;
    f.MakeElem(elements);
    ASSERT_EQ(elements.size(), 2u);
    const auto& sign = static_cast<const CPrnStringElement&>(*elements[0]);
    const auto& digits = static_cast<const CPrnStringElement&>(*elements[1]);
    EXPECT_EQ(sign.GetString(), "△");
    EXPECT_EQ(sign.GetWSize(), 50);
    // Two bytes at a pitch of 87 take 174, which fits the single cell of 175, so the digits begin
    // one cell after the field's left edge.
    EXPECT_EQ(sign.GetPitch(), 175 / 2);
    EXPECT_EQ(sign.GetPos().x, 1000);
    EXPECT_EQ(digits.GetString(), "123");
    EXPECT_EQ(digits.GetPos().x, 1000 + 175);

    // With half width off the sign takes its two cells.
    f.SetMinusHalf(0, 1);
    // Both attribute sets are switched, so the result does not depend on which one is in use.
    f.SetMinusHalf(0, 2);
    std::vector<std::string> whole = Texts(f, -123);
    // Sign and digits now share one width and pitch, so a single string holds them.
    EXPECT_EQ(whole, (std::vector<std::string>{"△123"}));
}

TEST(CodeField, TranslatesCodesAndFallsBackToTheDefaultText) {
    fptest::EnsureApp();
    CPCCodeField f;
    Place(f, 10);
    f.AddCode("1", "法人", 1);
    f.AddCode("2", "個人", 1);
    f.SetDefaultText("その他", 1);
    EXPECT_EQ(Texts(f, "2"), (std::vector<std::string>{"個人"}));
    EXPECT_EQ(Texts(f, "9"), (std::vector<std::string>{"その他"}));
    f.SetDefaultText("", 1);
    // An unknown code with an empty default text makes no element at all, not an empty string.
    EXPECT_TRUE(Texts(f, "9").empty());

    // Repeats are told by their codes.
    CPCFormat fmt;
    fmt.same = "〃";
    f.SetFormat(fmt, 1);
    EXPECT_EQ(Texts(f, "1"), (std::vector<std::string>{"法人"}));
    // The same code twice running prints the repeat mark; the next line's different code prints
    // its own text again.
    EXPECT_EQ(Texts(f, "1"), (std::vector<std::string>{"〃"}));
    EXPECT_EQ(Texts(f, "2"), (std::vector<std::string>{"個人"}));
}

TEST(FlagField, DrawsTheMarkOfItsCondition) {
    CPCValControl store;
    CPCFlgField f;
    f.SetID("FLAG");
    CPCModeBranch cond;
    cond.SetSwitch(1);
    // The condition holds a pointer to the store, so the store must outlive it. Values put later,
    // as draw does, are seen when the field is laid out.
    cond.SetValControl(&store);
    // The inner quotes make this a comparison of texts, which the text value put by draw needs.
    cond.SetIf("FLAG", "==", "\"1\"");
    f.SetFlagCondition(cond, 1);
    f.SetMarkKind(true, 1, 1);
    f.SetMarkRect(true, CPrnPos(100, 200, PRN_POS_HIMETRIC), CPrnSize(600, 400, PRN_POS_HIMETRIC), 1);
    f.SetMarkKind(false, 13, 1);
    f.SetMarkRect(false, CPrnPos(1000, 2000, PRN_POS_HIMETRIC), CPrnSize(600, 400, PRN_POS_HIMETRIC), 1);
    auto draw = [&](const char* value) {
        // The value goes to two places: the store, where the condition looks it up, and the field,
        // which makes the mark.
        store.PutFileValue("FLAG", value, 1);
        f.PutFileMemberData(value, 1);
        PrnElementArray elements;
        f.MakeElemFileMember(elements);
        return elements;
    };
    auto on = draw("1");
    ASSERT_EQ(on.size(), 1u);
    ASSERT_EQ(on[0]->Kind(), PrnElementKind::Circle);
    const auto& circle = static_cast<const CPrnCircleElement&>(*on[0]);
    // The centre is the middle of the rectangle: 100 + 600 / 2 across and 200 + 400 / 2 down.
    EXPECT_EQ(circle.GetCentre().x, 100 + 300);
    EXPECT_EQ(circle.GetCentre().y, 200 + 200);
    EXPECT_EQ(circle.GetRadiusX(), 200);  // a circle takes half the height both ways
    auto off = draw("0");
    ASSERT_EQ(off.size(), 2u);  // a cross of two lines in the other rectangle
    const auto& first = static_cast<const CPrnLineElement&>(*off[0]);
    EXPECT_EQ(first.GetStart().x, 1000);
    EXPECT_EQ(first.GetEnd().y, 2400);
    EXPECT_TRUE(draw("").empty());  // no value: no mark
}

TEST(BitmapField, PlacesItsImage) {
    CPCBitmapField f;
    f.SetID("SEAL");
    f.SetFieldPos(CPrnPos(300, 400, PRN_POS_HIMETRIC), CPrnSize(1000, 800, PRN_POS_HIMETRIC), 1);
    f.SetBitmapName("seal.png", 1);
    // The value does not name the picture: the element must carry seal.png from the setting, not
    // x.
    f.PutRecordMemberData("x");
    PrnElementArray elements;
    f.MakeElem(elements);
    ASSERT_EQ(elements.size(), 1u);
    const auto& image = static_cast<const CPrnBMPImageElement&>(*elements[0]);
    EXPECT_EQ(image.GetDataName(), "seal.png");
    EXPECT_EQ(image.GetPos().x, 300);
    EXPECT_EQ(image.GetWidth(), 1000);
    EXPECT_EQ(image.GetHeight(), 800);
}

TEST(FieldKinds, KindTestsAndCopiesKeepWhatTheFieldIs) {
    CPCNumberField n;
    EXPECT_TRUE(n.IsKindOf(CPCFieldChar::GetThisClass()));
    EXPECT_TRUE(n.IsKindOf(CPCNumberField::GetThisClass()));
    EXPECT_FALSE(n.IsKindOf(CPCCodeField::GetThisClass()));
    n.SetPlusText("+", 1);
    n.SetMinusText("▲", 2);
    auto copy = n.Clone();
    // The clone comes back through a base class pointer, so the cast proves it is still a whole
    // number field.
    EXPECT_NE(dynamic_cast<CPCNumberField*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetPlusText(1), "+");
    EXPECT_EQ(copy->GetMinusText(2), "▲");
    // Each attribute set has its own sign texts: changing set 2 leaves set 1 at its default minus.
    EXPECT_EQ(copy->GetMinusText(1), "-");
    CPCFlgField flag;
    EXPECT_EQ(flag.Clone()->GetAttribute(), PC_FIELD_FLAG);
}
