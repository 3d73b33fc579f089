// Printed text on the rendered page: what is measured for a field is what is
// drawn, so every character that fits prints, and inside the field's box.
#include <gtest/gtest.h>

#include <string>

#include "formprint/PCStringScale.h"
#include "tests/formprint/FieldInk.h"

namespace {

using fptest::FieldValues;

}  // namespace

// A text exactly as wide as its field prints whole: the marks and padding
// of a marked field of 30 columns fill its 60 mm to the hundredth of a
// millimetre in these faces, as 15 full-width characters fill 15 of them.
TEST(PrintedText, AnExactFitKeepsEveryCharacter) {
    fptest::EnsureApp();
    CPCStringScale::GetInstance().Initialize();
    struct Case {
        FieldValues field;
        std::string value, printed;
    };
    std::vector<Case> cases;
    for (const std::string face : {"ＭＳ 明朝", "ＭＳ ゴシック"}) {
        const FieldValues marked{.width = 6000, .height = 600, .columns = 30, .arrangement = 2, .mark = 1,
                                 .proportional = 1, .fontSize = 400, .top = "（", .bottom = "）", .face = face};
        cases.push_back({marked, "ABC株式会社", "（       ABC株式会社        ）"});
        cases.push_back({marked, "有限会社", "（         有限会社         ）"});
        cases.push_back({marked, "X", "（            X             ）"});
        FieldValues plain = marked;
        plain.mark = 0, plain.arrangement = 1;
        cases.push_back({plain, "株式会社ＡＢＣ商事代表取締役１", "株式会社ＡＢＣ商事代表取締役１"});
        for (int size = 300; size <= 600; size += 20) {
            const FieldValues full{.width = 15 * size, .height = 700, .columns = 30, .proportional = 1,
                                   .fontSize = size, .face = face};
            cases.push_back({full, "東京都千代田区丸の内一丁目二番", "東京都千代田区丸の内一丁目二番"});
        }
    }
    for (const auto& c : cases) {
        const fptest::FieldInk ink = fptest::InkOf(c.field, c.value);
        const std::string what = c.field.face + " " + std::to_string(c.field.fontSize) + " " + c.value;
        EXPECT_EQ(ink.text, c.printed) << what;
        EXPECT_GT(ink.inside, 0) << what;
        EXPECT_EQ(ink.Outside(), 0) << what << ": " << ink.Past();
    }
}
