// Vertical writing on the rendered page: the characters that Japanese
// vertical typesetting turns or moves take their vertical forms, Latin
// letters and digits are set sideways, and the others stand upright as in
// horizontal writing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRect>

#include <map>
#include <set>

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

int CellLeft(std::size_t i) { return 2000 + 2000 * static_cast<int>(i % 8); }
int CellTop(std::size_t i) { return 2000 + 2000 * static_cast<int>(i / 8); }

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

// Renders each character alone in a cell of its own, in rows of cells 20 mm
// apart, and answers the ink of each cell.
std::vector<Ink> Render(const std::vector<std::string>& chars, const std::string& face, bool vertical) {
    fptest::EnsureApp();
    CPrnPage page;
    page.PutPaperName("A4Y");
    for (std::size_t i = 0; i < chars.size(); ++i)
        page.Add(Character(chars[i], face, vertical, CellLeft(i) + 1000, CellTop(i)));
    QImage image(2100, 2970, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PrnRenderPage(painter, page, 0.1);
    }
    std::vector<Ink> out;
    for (std::size_t i = 0; i < chars.size(); ++i) out.push_back(InkOf(image, CellLeft(i), CellTop(i)));
    return out;
}

}  // namespace

TEST(VerticalWriting, TurnedAndMovedCharactersTakeTheirVerticalForms) {
    const std::vector<std::string> chars = {"、", "。", "ー", "（", "）", "「", "資", "Ａ", "１", "α", "1", "T"};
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
        // A character without a vertical form stands upright, as written
        // across: kanji, and full-width letters and digits, Greek ones too
        // (which a proportional face centres across the column).
        EXPECT_NEAR(down[6].cx, across[6].cx, 1) << face;
        EXPECT_NEAR(down[6].cy, across[6].cy, 1) << face;
        EXPECT_EQ(down[6].count, across[6].count) << face;
        for (int i : {7, 8, 9}) {
            EXPECT_NEAR(down[i].Width(), across[i].Width(), 1) << face << " " << chars[i];
            EXPECT_NEAR(down[i].Height(), across[i].Height(), 1) << face << " " << chars[i];
            EXPECT_NEAR(down[i].cy, across[i].cy, 1) << face << " " << chars[i];
        }
        // Half-width letters and digits lie on their side, turned clockwise
        // (the bar of the T to the right), within their half cell.
        EXPECT_GT(across[10].Height(), across[10].Width()) << face;
        EXPECT_GT(down[10].Width(), down[10].Height()) << face;
        EXPECT_LT(across[11].cy, (across[11].top + across[11].bottom) / 2.0) << face;
        EXPECT_GT(down[11].cx, (down[11].left + down[11].right) / 2.0) << face;
        for (int i : {10, 11}) EXPECT_LT(down[i].bottom, 50) << face << " " << chars[i];
    }
}

namespace {

// A form of vertical fields and a vertical fixed text: a long field of one
// line, a field of two lines that shrinks its text, a date field, and two
// fields of a proportional face: one of fixed pitch, whose wide letters are
// narrowed to their half cells, and one proportional, whose letters take
// their widths as measured for the layout.
const std::string kVerticalForm =
    "/MACROINF\n/END\n/USERINF\n/END\n/FILEINF\nFILECNT=1\n1=V\n/END\n/PAGEINF V\nFORMATKIND=FIX\n&FIX\n"
    "%STRING\nSTART=8000,1000\nVALUE=縦AB書き\nDIRECTION=PRN_ON\nFONTSIZE=500\n%END\n"
    "%FILEMEMBER\n"
    "!LONG\nATR=1\nSTART=1000,1000\nWIDTH=1000,26000\nWIDTHFIELD=80,1\nDIRECTION=PRN_ON\nFONTSIZE=600\n!END\n"
    "!CRAM\nATR=1\nSTART=3000,1000\nWIDTH=1000,6000\nWIDTHFIELD=20,2\nCRAM=1\nDIRECTION=PRN_ON\nFONTSIZE=450\n!END\n"
    "!DATE\nATR=1\nSTART=5000,1000\nWIDTH=600,4000\nWIDTHFIELD=16,1\nDIRECTION=PRN_ON\nFONTSIZE=450\n!END\n"
    "!WIDE\nATR=1\nSTART=10000,1000\nWIDTH=1000,6000\nWIDTHFIELD=20,1\nDIRECTION=PRN_ON\n"
    "FONTNAME=\"IPAPMincho\"\nFONTSIZE=600\n!END\n"
    "!PROP\nATR=1\nSTART=12000,1000\nWIDTH=1000,6000\nWIDTHFIELD=20,1\nDIRECTION=PRN_ON\nPROPORTIONAL=PRN_ON\n"
    "ARRANGEMENT=PRN_RIGHT\nFONTNAME=\"IPAPMincho\"\nFONTSIZE=600\n!END\n"
    "%END\n&END\n/END\n";

// The elements rendered at 10 pixels a millimetre over an area of the page
// (in 0.01 mm), white where nothing is drawn.
QImage RenderArea(const std::vector<const CPrnPrintElement*>& elements, const QRect& area) {
    CPrnPage page;
    for (const auto* e : elements) page.Add(*e);
    QImage image(area.width() / 10, area.height() / 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.left() / 10.0, -area.top() / 10.0);
    PrnRenderPage(painter, page, 0.1);
    return image;
}

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

// Inked rows and columns of an image, in pixels; empty when it has no ink.
QRect InkBounds(const QImage& image) {
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Dark(image, x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

// The pieces of a text that are drawn apart, as ranges of its characters:
// each character, or, with `wholeRuns`, each run of single-byte characters
// as one (a run set sideways is narrowed as a whole to its room, which a
// proportional face's letters can need).
std::vector<std::pair<std::size_t, std::size_t>> Pieces(const std::vector<sjis::Char>& chars, bool wholeRuns) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t i = 0; i < chars.size();) {
        std::size_t end = i + 1;
        if (wholeRuns && chars[i].width == 1)
            while (end < chars.size() && chars[end].width == 1) ++end;
        out.emplace_back(i, end);
        i = end;
    }
    return out;
}

// The element cut after its first `count` characters: they are drawn where
// the whole text puts them.
CPrnStringElement Prefix(const CPrnStringElement& e, const std::vector<sjis::Char>& chars, std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k) text += chars[k].text;
    CPrnStringElement prefix(e);
    prefix.PutString(text);
    return prefix;
}

}  // namespace

// Each character of a vertical line keeps its ink clear of the characters
// before it along the column, and the line's ink stays inside its field.
TEST(VerticalWriting, NoCharactersOverlapAndNothingLeavesTheField) {
    const std::string mixed = "（縦書き）「括弧」ー、。〜…12AB2026年xyz";
    fptest::PreviewJob preview(kVerticalForm);
    ASSERT_EQ(preview.started, 1);
    ASSERT_EQ(preview.job.PutFileMember("LONG", mixed.c_str(), 1), 1);
    ASSERT_EQ(preview.job.PutFileMember("CRAM", mixed.c_str(), 1), 1);
    ASSERT_EQ(preview.job.PutFileMember("DATE", "令和8年12月18日", 1), 1);
    ASSERT_EQ(preview.job.PutFileMember("WIDE", "WMW年mWm", 1), 1);
    ASSERT_EQ(preview.job.PutFileMember("PROP", "WMW年mWm", 1), 1);
    ASSERT_EQ(preview.job.BreakPage(0), 1) << preview.job.GetErrorText();
    ASSERT_EQ(preview.Pages().size(), 1u);

    // Each field or text by the x of its right edge, with its box (the
    // field, or the fixed text's cells) and how it is taken apart.
    struct Box {
        std::string what;
        QRect box;
        bool wholeRuns = false;
    };
    const std::map<int, Box> boxes = {
        {2000, {"LONG", QRect(QPoint(1000, 1000), QPoint(1999, 26999))}},
        {4000, {"CRAM line 1", QRect(QPoint(3000, 1000), QPoint(3999, 6999))}},
        {3500, {"CRAM line 2", QRect(QPoint(3000, 1000), QPoint(3999, 6999))}},
        {5600, {"DATE", QRect(QPoint(5000, 1000), QPoint(5599, 4999))}},
        {8000, {"fixed text", QRect(QPoint(7500, 1000), QPoint(7999, 2999))}},
        {11000, {"WIDE", QRect(QPoint(10000, 1000), QPoint(10999, 6999)), true}},
        {13000, {"PROP", QRect(QPoint(12000, 1000), QPoint(12999, 6999)), true}},
    };
    std::set<std::string> seen;
    std::string printed;
    for (const auto& element : preview.Pages()[0]->GetElements()) {
        ASSERT_EQ(element->Kind(), PrnElementKind::String);
        const auto& e = static_cast<const CPrnStringElement&>(*element);
        ASSERT_EQ(e.GetEscapement(), 90);
        auto found = boxes.find(e.GetPos().x);
        ASSERT_NE(found, boxes.end()) << e.GetPos().x << " " << e.GetString();
        const Box& b = found->second;
        seen.insert(b.what);
        printed += e.GetString();
        // Rendered with a margin of a centimetre around the box.
        const QRect area = b.box.adjusted(-1000, -1000, 1001, 1001);
        const QImage whole = RenderArea({&e}, area);
        const QRect px = InkBounds(whole);
        ASSERT_FALSE(px.isEmpty()) << b.what;
        const QRect ink(area.left() + px.left() * 10, area.top() + px.top() * 10, px.width() * 10, px.height() * 10);
        EXPECT_TRUE(b.box.contains(ink)) << b.what << ": ink " << ink.left() << "," << ink.top() << " to "
                                         << ink.right() << "," << ink.bottom();
        // Set flush with the bottom as the layout measured it.
        if (b.what == "PROP") {
            EXPECT_GT(ink.bottom(), b.box.bottom() - 100);
        }

        // The ink each piece adds to the text before it lies below all of
        // that text's ink.
        const auto chars = sjis::Chars(e.GetString());
        QImage last = RenderArea({}, area);
        QRect done;
        std::string previous;
        for (const auto& [begin, end] : Pieces(chars, b.wholeRuns)) {
            std::string piece;
            for (std::size_t k = begin; k < end; ++k) piece += chars[k].text;
            const CPrnStringElement prefix = Prefix(e, chars, end);
            const QImage upTo = RenderArea({&prefix}, area);
            QRect added;
            for (int y = 0; y < upTo.height(); ++y)
                for (int x = 0; x < upTo.width(); ++x) {
                    if (!Dark(upTo, x, y)) continue;
                    ASSERT_TRUE(Dark(whole, x, y)) << b.what << ": " << piece << " moved";
                    if (!Dark(last, x, y)) added |= QRect(x, y, 1, 1);
                }
            last = upTo;
            if (added.isEmpty()) continue;  // a space
            if (!done.isEmpty()) {
                EXPECT_LT(done.bottom(), added.top())
                    << b.what << ": " << previous << " and " << piece << " overlap along the column";
            }
            done |= added;
            previous = piece;
        }
    }
    EXPECT_EQ(seen.size(), boxes.size());
    EXPECT_NE(printed.find("12AB2026年xyz"), std::string::npos) << printed;
}
