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

namespace {

// Every string element of the field's value as "height/pitch@x,y:text".
std::string Elements(const FieldValues& field, const std::string& value) {
    CPCFieldChar f;
    fptest::Configure(f, field);
    f.PutRecordMemberData(value.c_str());
    PrnElementArray elements;
    f.MakeElem(elements);
    std::string out;
    for (const auto& e : elements) {
        if (e->Kind() != PrnElementKind::String) continue;
        const auto& t = static_cast<const CPrnStringElement&>(*e);
        out += (out.empty() ? "" : " | ") + std::to_string(t.GetPoint()) + "/" + std::to_string(t.GetPitch()) + "@" +
               std::to_string(t.GetPos().x) + "," + std::to_string(t.GetPos().y) + ":" + t.GetString();
    }
    return out;
}

}  // namespace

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
            EXPECT_EQ(Elements(field, c.value), c.expected) << face << " cram " << c.cram << " " << c.value;
        }
}
