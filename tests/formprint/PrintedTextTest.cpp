// Printed text on the rendered page: what is measured for a field is what is
// drawn, so every character that fits prints, and inside the field's box.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "formprint/PCStringScale.h"
#include "tests/formprint/FieldInk.h"

namespace {

using fptest::FieldValues;
using fptest::Repeat;

// A value put into a field and what of it prints: the value itself unless
// told (empty: not compared, a text cut to its field).
struct Printed {
    FieldValues field;
    std::string value;
    std::optional<std::string> printed{};
};

// Each value prints what it should, with ink, and none of it outside the box.
void ExpectInsideTheBox(const std::vector<Printed>& cases) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    for (const auto& c : cases) {
        const fptest::FieldInk ink = fptest::InkOf(c.field, c.value);
        const std::string what = c.field.face + " " + std::to_string(c.field.fontSize) + " cram " +
                                 std::to_string(c.field.cram) + " " + c.value;
        const std::string printed = c.printed.value_or(c.value);
        if (!printed.empty()) {
            EXPECT_EQ(ink.text, printed) << what;
        }
        EXPECT_GT(ink.inside, 0) << what;
        EXPECT_EQ(ink.Outside(), 0) << what << ": " << ink.Past();
    }
}

}  // namespace

// A text exactly as wide as its field prints whole: the marks and padding
// of a marked field of 30 columns fill its 60 mm to the hundredth of a
// millimetre in these faces, as 15 full-width characters fill 15 of them.
TEST(PrintedText, AnExactFitKeepsEveryCharacter) {
    std::vector<Printed> cases;
    for (const std::string face : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
        const FieldValues marked{.width = 6000, .height = 600, .columns = 30, .arrangement = 2, .mark = 1,
                                 .proportional = 1, .fontSize = 400, .top = "（", .bottom = "）", .face = face};
        cases.push_back({marked, "ABC株式会社", "（       ABC株式会社        ）"});
        cases.push_back({marked, "有限会社", "（         有限会社         ）"});
        cases.push_back({marked, "X", "（            X             ）"});
        FieldValues plain = marked;
        plain.mark = 0, plain.arrangement = 1;
        cases.push_back({plain, "株式会社ＡＢＣ商事代表取締役１"});
        for (int size = 300; size <= 600; size += 20) {
            const FieldValues full{.width = 15 * size, .height = 700, .columns = 30, .proportional = 1,
                                   .fontSize = size, .face = face};
            cases.push_back({full, "東京都千代田区丸の内一丁目二番"});
        }
    }
    ExpectInsideTheBox(cases);
}

// A text that fills its field exactly starts at the field's start, however
// it is aligned: right-aligned (alone, after a fill mark or between string
// marks, on one line of two), centred (alone or padded between field
// marks), shrinking fields that fit at their own height, and columns of
// vertical writing. A text narrower by the margin keeps it.
TEST(PrintedText, AnAlignedExactFitStartsAtItsField) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    const std::string name = "株式会社ＡＢＣ商事　代表取締役　山田太郎";  // 20 characters, 15 of them fit
    const std::string kept = "株式会社ＡＢＣ商事　代表取締役";
    const std::string address = "株式会社ＡＢＣ商事代表取締役１丸の内";  // 18 characters
    struct Case {
        Printed printed;
        int at;              // where the first element starts along the line
        bool inside = true;  // its ink checked against the box
    };
    std::vector<Case> cases;
    for (const std::string face : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
        const FieldValues right{.width = 6000, .height = 600, .columns = 30, .arrangement = 0, .proportional = 1,
                                .fontSize = 400, .face = face};
        FieldValues centre = right, fill = right, string = right, marked = right, lines = right;
        centre.arrangement = 2;
        fill.mark = 3;
        string.mark = 2, string.top = "株", string.bottom = "役";
        marked.mark = 1, marked.arrangement = 2, marked.top = "（", marked.bottom = "）";
        lines.height = 1200, lines.lines = 2;
        cases.push_back({{right, name, kept}, 1000});
        cases.push_back({{centre, name, kept}, 1000});
        cases.push_back({{fill, name, kept}, 1000});
        cases.push_back({{string, "式会社ＡＢＣ商事　代表取締", kept}, 1000});
        cases.push_back({{marked, "ABC株式会社", "（       ABC株式会社        ）"}, 1000});
        cases.push_back({{lines, address}, 1000});
        for (int cram : {1, 2})
            for (int arrangement : {0, 2}) {
                const FieldValues own{.width = 4500, .height = 400, .columns = 30, .arrangement = arrangement,
                                      .cram = cram, .proportional = 1, .fontSize = 300, .face = face};
                cases.push_back({{own, "株式会社ＡＢＣ商事代表取締役１"}, 1000});
            }
        for (int arrangement : {0, 2}) {
            const FieldValues column{.width = 1000, .height = 6000, .columns = 24, .arrangement = arrangement,
                                     .direction = 1, .proportional = 1, .fontSize = 500, .face = face};
            cases.push_back({{column, "株式会社ＡＢＣ商事代表取"}, 2000});
        }
        // 25 or more narrower than the field: where the margin puts it,
        // centred too where that lies before the field's start (30 narrower:
        // at 1000 + 3015 - 3000 - 25).
        FieldValues narrower = right, narrowerCentre = centre;
        narrower.width = 6025;
        narrowerCentre.width = 6030;
        cases.push_back({{narrower, name, kept}, 1000});
        cases.push_back({{narrowerCentre, name, kept}, 990, false});
    }
    std::vector<Printed> printed;
    for (const auto& c : cases) {
        if (c.inside) printed.push_back(c.printed);
        const PrnElementArray elements = fptest::ElementsOf(c.printed.field, c.printed.value);
        ASSERT_FALSE(elements.empty());
        const auto& first = static_cast<const CPrnStringElement&>(*elements.front());
        const bool vertical = c.printed.field.direction != 0;
        EXPECT_EQ(vertical ? first.GetPos().y : first.GetPos().x, c.at)
            << c.printed.field.face << " arrangement " << c.printed.field.arrangement << " mark "
            << c.printed.field.mark << " cram " << c.printed.field.cram << " " << c.printed.value;
    }
    ExpectInsideTheBox(printed);
}

// A text is as long as its ink where that passes its advance (the "ff" of
// "Tariff" in a serif face, the last "f" of "Staff") and is drawn to the
// right of where it starts before its position (the "J" of "Japan"
// reaches under the letter before it): right-aligned, its ink ends inside
// the field; left-aligned, it starts at the field's edge; shrinking, it
// takes the height its ink fits at.
TEST(PrintedText, InkPastTheAdvanceStaysInsideTheBox) {
    std::vector<Printed> cases;
    for (int size = 200; size <= 800; size += 40) {
        const FieldValues right{.width = 6000, .height = 1000, .columns = 30, .arrangement = 0, .proportional = 1,
                                .fontSize = size, .face = "DejaVu Serif"};
        FieldValues mincho = right, gothic = right, sans = right, leftGothic = right;
        mincho.face = "IPAPMincho", gothic.face = "IPAPGothic";
        sans.arrangement = 1, sans.face = "DejaVu Sans";
        leftGothic.arrangement = 1, leftGothic.face = "IPAPGothic";
        for (const auto& [field, value] : {std::pair{right, "Tariff"}, {right, "Jeff"}, {mincho, "Staff"},
                                           {gothic, "Staff"}, {sans, "Japan"}, {leftGothic, "Japan"}})
            cases.push_back({field, value});
    }
    // Advances that fit their shrinking fields at 600 (2707 and 3473).
    const FieldValues serif{.width = 2710, .height = 1000, .columns = 30, .arrangement = 0, .cram = 1,
                            .proportional = 1, .fontSize = 600, .face = "DejaVu Serif"};
    FieldValues sans = serif;
    sans.width = 3473, sans.arrangement = 1, sans.face = "DejaVu Sans";
    cases.push_back({serif, "ｶﾌﾞ Tariff"});
    cases.push_back({sans, "Japan（株）"});
    ExpectInsideTheBox(cases);
}

// A field that does not shrink (CRAM=0) cuts its text by the advance: a
// character whose ink alone passes the field's end is kept, and its
// overhang passes the end, the text starting at the field's start. Glyph
// boxes rounded out to whole units take nothing from a text: "_" inks to
// the end of its advance (333 is measured when a shrinking field of 338
// steps down).
TEST(PrintedText, InkAloneCutsNothingFromAFieldThatDoesNotShrink) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    const FieldValues serif{.width = 2710, .height = 1000, .columns = 30, .arrangement = 1, .proportional = 1,
                            .fontSize = 600, .face = "DejaVu Serif"};
    FieldValues gothic = serif;
    gothic.width = 2620, gothic.arrangement = 0, gothic.face = "IPAPGothic";
    for (const auto& [field, value] : {std::pair{serif, "ｶﾌﾞ Tariff"}, {gothic, "ｽﾀｯﾌ Staff"}}) {
        const fptest::FieldInk ink = fptest::InkOf(field, value);
        EXPECT_EQ(ink.text, value);
        EXPECT_EQ(fptest::LaidOut(field, value), "600/-1@1000,2000:" + std::string(value));
        EXPECT_EQ(ink.pastLeft + ink.pastTop + ink.pastBottom, 0) << value << ": " << ink.Past();
        EXPECT_GT(ink.pastRight, 0) << value;
        EXPECT_LE(ink.pastRight, 50) << value << ": " << ink.Past();
    }

    std::vector<Printed> cases;
    for (int arrangement : {0, 1}) {
        const FieldValues underscore{.width = 666, .height = 500, .columns = 4, .arrangement = arrangement,
                                     .proportional = 1, .fontSize = 333};
        cases.push_back({underscore, "ｱｲｳ_"});
    }
    const FieldValues stepping{.width = 666, .height = 500, .columns = 4, .cram = 1, .proportional = 1,
                               .fontSize = 338};
    cases.push_back({stepping, "ｱｲｳ_"});
    ExpectInsideTheBox(cases);
    EXPECT_EQ(fptest::LaidOut(stepping, "ｱｲｳ_"), "333/-1@1000,2000:ｱｲｳ_");
}

// What is measured is what is drawn in any face: kerning, ligatures and the
// fallback fonts of characters a face lacks (these faces fall back to
// DejaVu for letters and to the IPA fonts for kana) are measured as the page
// sets them, so aligned, cut and shrunk texts keep their ink inside the box.
TEST(PrintedText, KerningLigaturesAndFallbackFontsStayInsideTheBox) {
    const std::string sixty(60, 'A');
    std::vector<Printed> cases;
    for (const std::string face : {"ＭＳ Ｐゴシック", "Arial", "Times New Roman", "IPAPGothic", "ＭＳ 明朝"}) {
        // Each of these passes the cut's estimate of a character (the height
        // for text it reads as kanji) at this size.
        const FieldValues right{.width = 12000, .height = 1000, .columns = 30, .arrangement = 0, .proportional = 1,
                                .fontSize = 600, .face = face};
        for (const std::string value : {"AAAA", "-O-O-", "Tel 03 1234 ｶﾌﾞ ｼｷ", "office ffi", "WAVE To."})
            cases.push_back({right, value});
        FieldValues centre = right;
        centre.arrangement = 2;
        cases.push_back({centre, "Tel 03 1234 ｶﾌﾞ ｼｷ"});
        // Cut to the field: the part that fits, up to its edge.
        FieldValues cut = right;
        cut.width = 6000, cut.arrangement = 1;
        cases.push_back({cut, "Microsoft Office 2021 ライセンス affine fjord", ""});
        FieldValues crammed = cut;
        crammed.cram = 2, crammed.fontSize = 400;
        cases.push_back({crammed, sixty});
        crammed.cram = 1, crammed.lines = 2;
        cases.push_back({crammed, "Microsoft Office 2021 ライセンス Tel 03 1234 ｶﾌﾞ ｼｷ office ffi fjord WAVE"});
    }
    ExpectInsideTheBox(cases);
}

// Vertical writing is measured in the cells its characters take along the
// column: a full-width sign stands an em high however narrow its advance
// across, and a half-width letter set sideways takes its advance. A
// proportional face's vertical field shrinks its value into its column.
TEST(PrintedText, VerticalProportionalTextStaysInItsColumn) {
    const std::string signs = "ＡＢＣ１２３（）［］＋－＝％・ＡＢＣ１２３（）［］＋－＝％・";  // 30
    std::vector<Printed> cases;
    for (const std::string face : {"IPAPGothic", "IPAPMincho", "ＭＳ Ｐゴシック"}) {
        const FieldValues column{.width = 1000, .height = 12000, .columns = 30, .cram = 1, .direction = 1,
                                 .proportional = 1, .fontSize = 600, .face = face};
        cases.push_back({column, signs});
        cases.push_back({column, "（株）ＡＢＣ商事 Tel 03-1234-5678 ＷＡＶＥ ｶﾌﾞｼｷ"});
        FieldValues lines = column;
        lines.width = 2000, lines.cram = 2;
        cases.push_back({lines, signs + signs});
        FieldValues right = column;
        right.cram = 0, right.arrangement = 0, right.fontSize = 350;
        cases.push_back({right, "ＡＢＣ１２３ WAVE"});
    }
    ExpectInsideTheBox(cases);
}

// Japanese text written vertically in the IPA faces that stand for
// ＭＳ 明朝 and ＭＳ ゴシック, whose full-width characters are an em
// across as along the column, is laid out as it was measured across.
TEST(PrintedText, JapaneseVerticalFieldsInTheIPAFacesKeepTheirLayout) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    struct Case {
        int cram, arrangement;
        std::string value, expected;
    } cases[] = {
        {0, 0, "東京都千代田区丸の内一丁目二番三号", R"(500/-1@2000,2975:東京都千代田区丸の内)"},
        {0, 0, "減価償却資産の明細書、摘要。「備考」ー", R"(500/-1@2000,2975:減価償却資産の明細書)"},
        {0, 2, "（株）ＡＢＣ商事　代表取締役", R"(500/-1@2000,2475:（株）ＡＢＣ商事　代)"},
        {1, 0, "東京都千代田区丸の内一丁目二番三号", R"(350/-1@2000,2000:東京都千代田区丸の内一丁目二番三号)"},
        {1, 0, "減価償却資産の明細書、摘要。「備考」ー", R"(310/-1@2000,2000:減価償却資産の明細書、摘要。「備考」ー)"},
        {1, 2, "（株）ＡＢＣ商事　代表取締役", R"(420/-1@2000,2000:（株）ＡＢＣ商事　代表取締役)"},
        {2, 0, "東京都千代田区丸の内一丁目二番三号",
         R"(500/-1@2000,2000:東京都千代田区丸の内一丁 | 500/-1@1500,5475:目二番三号)"},
        {2, 2, "（株）ＡＢＣ商事　代表取締役", R"(500/-1@2000,2000:（株）ＡＢＣ商事　代表取 | 500/-1@1500,4475:締役)"},
    };
    for (const std::string face : {"ＭＳ 明朝", "ＭＳ ゴシック"})
        for (const auto& c : cases) {
            const FieldValues field{.width = 1000, .height = 6000, .columns = 20, .arrangement = c.arrangement,
                                    .cram = c.cram, .direction = 1, .proportional = 1, .fontSize = 500, .face = face};
            EXPECT_EQ(fptest::LaidOut(field, c.value), c.expected) << face << " cram " << c.cram << " " << c.value;
        }
}

// A marked proportional field that shrinks prints its top mark at the
// start of its first line, its bottom mark at the end of its last and the
// whole value between them, shrunk until it fits the field's lines (CRAM=1)
// or the lines that follow the height (CRAM=2), with the last piece aligned
// between the marks.
TEST(PrintedText, AMarkedValueThatShrinksPrintsWholeBetweenItsMarks) {
    const std::string v19 = "東京都千代田区丸の内一丁目二番三号東京";
    const std::string v80 = Repeat(v19, 4) + "丸の内一";
    const std::string mixed = Repeat("減価償却資産の明細ABCDEFGｶﾅ台帳", 5);  // 100 characters
    std::vector<Printed> cases;
    for (const std::string face : {"ＭＳ 明朝", "IPAPGothic"}) {
        FieldValues field{.width = 6000, .height = 600, .columns = 30, .cram = 1, .mark = 1, .proportional = 1,
                          .fontSize = 400, .top = "（", .bottom = "）", .face = face};
        for (const std::string& value : {v19, v80, mixed, std::string("ABC")})
            cases.push_back({field, value, field.top + value + field.bottom});
        for (int arrangement : {0, 2}) {
            field.arrangement = arrangement;
            cases.push_back({field, "ABC株式会社", "（ABC株式会社）"});
        }
        FieldValues lines = field;
        lines.height = 1200, lines.lines = 2;
        for (int cram : {1, 2}) {
            lines.cram = cram;
            for (const std::string& value : {v80, mixed}) cases.push_back({lines, value, "（" + value + "）"});
        }
        FieldValues column = field;
        column.width = 1000, column.height = 12000, column.direction = 1;
        cases.push_back({column, mixed, "（" + mixed + "）"});
    }
    ExpectInsideTheBox(cases);

    // The marks stand at the field's edges.
    auto& scale = CPCStringScale::GetInstance();
    for (const auto& c : cases) {
        const PrnElementArray elements = fptest::ElementsOf(c.field, c.value);
        ASSERT_GE(elements.size(), 2u);
        const auto& first = static_cast<const CPrnStringElement&>(*elements.front());
        const auto& last = static_cast<const CPrnStringElement&>(*elements.back());
        const bool vertical = c.field.direction != 0;
        const std::string what = c.field.face + " " + c.value;
        EXPECT_EQ(first.GetString(), c.field.top) << what;
        EXPECT_EQ(last.GetString(), c.field.bottom) << what;
        EXPECT_EQ(vertical ? first.GetPos().y : first.GetPos().x, vertical ? 2000 : 1000) << what;
        scale.SetFont(last.GetFontFaceName().c_str(), last.GetPoint(), 128);
        const int at = vertical ? last.GetPos().y : last.GetPos().x;
        EXPECT_EQ(at + scale.GetStringWidth(c.field.bottom.c_str()),
                  vertical ? 2000 + c.field.height : 1000 + c.field.width)
            << what;
    }
}

// Marked fields of a fixed pitch, and proportional ones that do not shrink
// (CRAM=0), keep their marks in pieces of the field's columns.
TEST(PrintedText, MarkedFixedPitchAndUnshrunkFieldsKeepTheirPieces) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    const std::string v19 = "東京都千代田区丸の内一丁目二番三号東京";
    const FieldValues fixed{.width = 6000, .height = 600, .columns = 30, .cram = 1, .mark = 1, .fontSize = 400,
                            .top = "（", .bottom = "）"};
    FieldValues right = fixed, lines = fixed, small{.width = 1050, .height = 1000, .columns = 6, .lines = 2, .mark = 1,
                                                  .top = "(", .bottom = ")"};
    right.arrangement = 0;
    lines.height = 1200, lines.lines = 2, lines.arrangement = 2, lines.cram = 2;
    FieldValues unshrunk = right;
    unshrunk.cram = 0, unshrunk.proportional = 1, unshrunk.face = "IPAPGothic";
    FieldValues unshrunkLines = unshrunk;
    unshrunkLines.height = 1200, unshrunkLines.lines = 2, unshrunkLines.arrangement = 1;
    unshrunkLines.top = "【", unshrunkLines.bottom = "】";
    struct Case {
        FieldValues field;
        std::string value, expected;
    } cases[] = {
        {fixed, v19, R"(280/142@1000,2000:（東京都千代田区丸の内一丁目二番三号東京）)"},
        {right, "ABC株式会社", R"(400/200@1000,2000:（               ABC株式会社）)"},
        {lines, v19 + v19,
         R"(400/200@1000,2000:（東京都千代田区丸の内一丁目二 | 400/200@1000,2400:番三号東京東京都千代田区丸の内 | )"
         R"(400/200@1000,2800:     一丁目二番三号東京     ）)"},
        {small, "あいうえおか", R"(350/175@1000,2000:(あい  | 350/175@1000,2500:うえお)"},
        {unshrunk, "ABC株式会社", R"(400/-1@2507,2000:（               ABC株式会社）)"},
        {unshrunkLines, v19, R"(400/-1@1000,2000:【東京都千代田区丸の内一丁目二 | 400/-1@1000,2600:番三号東京          )"},
    };
    for (const auto& c : cases) EXPECT_EQ(fptest::LaidOut(c.field, c.value), c.expected) << c.value;
}
