// Vertical writing on the rendered page: the characters that Japanese
// vertical typesetting turns or moves take their vertical forms, the others
// stand upright as in horizontal writing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/print/PrnRender.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace {

// One character in a 10 mm cell whose top-right corner is at (x, y), written
// vertically or horizontally with a fixed pitch of 5 mm a byte.
CPrnStringElement Character(const std::string& c, const std::string& face, bool vertical, int x, int y) {
    CPrnStringElement e;
    e.PutString(c);
    e.PutPoint(CPrnLength(1000, PRN_POS_HIMETRIC), 0);
    e.PutFontKind(1);
    e.PutPitch(CPrnLength(500, PRN_POS_HIMETRIC));
    e.PutFontFaceName(vertical ? "@" + face : face);
    if (vertical) e.PutEscapement(90);
    e.PutPos(CPrnPos(vertical ? x : x - 1000, y, PRN_POS_HIMETRIC));
    return e;
}

// The ink of one 10 mm cell rendered at 10 pixels a millimetre: its bounds
// and centre, in pixels from the cell's top-left corner.
struct Ink {
    int left = 100, top = 100, right = -1, bottom = -1;
    double cx = 0, cy = 0;
    int count = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

Ink InkOf(const QImage& image, int cellLeft, int cellTop) {
    Ink ink;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            if (qGray(image.pixel(cellLeft / 10 + x, cellTop / 10 + y)) >= 128) continue;
            ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y);
            ink.cx += x, ink.cy += y, ++ink.count;
        }
    if (ink.count > 0) ink.cx /= ink.count, ink.cy /= ink.count;
    return ink;
}

// Renders each character alone in a cell of its own, in a row of cells 20 mm
// apart, and answers the ink of each cell.
std::vector<Ink> Render(const std::vector<std::string>& chars, const std::string& face, bool vertical) {
    fptest::EnsureApp();
    CPrnPage page;
    page.PutPaperName("A4Y");
    for (std::size_t i = 0; i < chars.size(); ++i)
        page.Add(Character(chars[i], face, vertical, 3000 + 2000 * static_cast<int>(i), 2000));
    QImage image(2100, 2970, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PrnRenderPage(painter, page, 0.1);
    }
    std::vector<Ink> out;
    for (std::size_t i = 0; i < chars.size(); ++i) out.push_back(InkOf(image, 2000 + 2000 * static_cast<int>(i), 2000));
    return out;
}

}  // namespace

TEST(VerticalWriting, TurnedAndMovedCharactersTakeTheirVerticalForms) {
    const std::vector<std::string> chars = {"、", "。", "ー", "（", "）", "「", "資"};
    for (const std::string face : {"ＭＳ 明朝", "ＭＳ ゴシック", "IPAPMincho"}) {
        std::vector<Ink> across = Render(chars, face, false), down = Render(chars, face, true);
        for (std::size_t i = 0; i < chars.size(); ++i) ASSERT_GT(down[i].count, 0) << face << " " << chars[i];
        // Horizontally the small punctuation sits at the bottom left, the
        // long-vowel mark and the brackets lie as they are written across.
        for (int i : {0, 1}) EXPECT_TRUE(across[i].cx < 50 && across[i].cy > 50) << face << " " << chars[i];
        EXPECT_GT(across[2].Width(), across[2].Height()) << face;
        for (int i : {3, 4, 5}) EXPECT_GT(across[i].Height(), across[i].Width()) << face << " " << chars[i];

        // Vertically 、 and 。 stand at the top right of their cell.
        for (int i : {0, 1}) EXPECT_TRUE(down[i].cx > 50 && down[i].cy < 50) << face << " " << chars[i];
        // The long-vowel mark runs down the column, the brackets lie across it.
        EXPECT_GT(down[2].Height(), down[2].Width()) << face;
        for (int i : {3, 4, 5}) EXPECT_GT(down[i].Width(), down[i].Height()) << face << " " << chars[i];
        // The opening bracket opens downwards: its ink leans to the cell's
        // bottom, the closing one's to its top.
        EXPECT_GT(down[3].cy, down[4].cy) << face;
        // A character without a vertical form stands upright, as written across.
        EXPECT_NEAR(down[6].cx, across[6].cx, 1) << face;
        EXPECT_NEAR(down[6].cy, across[6].cy, 1) << face;
        EXPECT_EQ(down[6].count, across[6].count) << face;
    }
}
