// Shaded and hatched backgrounds on rendered pages: a field's shade and a
// level's band lie beneath the text drawn on them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>

#include "platform/print/PrnRender.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace {

// The first page of a preview job, rendered at 10 pixels a millimetre.
QImage RenderFirstPage(const std::string& definition, const std::function<void(CPCCust&)>& drive) {
    fptest::PreviewJob preview(definition);
    EXPECT_EQ(preview.started, 1);
    drive(preview.job);
    QImage image(2100, 2970, QImage::Format_ARGB32);
    image.fill(Qt::white);
    const auto& pages = preview.Pages();
    EXPECT_FALSE(pages.empty());
    if (!pages.empty()) {
        QPainter painter(&image);
        PrnRenderPage(painter, *pages.front(), 0.1);
    }
    return image;
}

// Pixels of a rectangle (in 0.01 mm) by their grey: text, shade or paper.
struct Greys {
    int dark = 0, shaded = 0, white = 0;
};
Greys Count(const QImage& image, int x, int y, int width, int height) {
    Greys g;
    for (int py = y / 10; py < (y + height) / 10; ++py)
        for (int px = x / 10; px < (x + width) / 10; ++px) {
            int grey = qGray(image.pixel(px, py));
            (grey < 100 ? g.dark : grey < 245 ? g.shaded : g.white) += 1;
        }
    return g;
}

const char* kHead = "/MACROINF\n/END\n/USERINF\n/END\n/FILEINF\nFILECNT=1\n1=F\n/END\n/PAGEINF F\n";

}  // namespace

TEST(Shading, AFieldsShadeLiesBeneathItsText) {
    // A FIX field 35 x 10 mm at (20 mm, 20 mm), lightly shaded.
    auto image = RenderFirstPage(std::string(kHead) +
                                     "FORMATKIND=FIX\nPAPER=PRN_A4Y\n&FIX\n%FILEMEMBER\n"
                                     "!A\nATR=1\nSTART=2000,2000\nWIDTH=3500,1000\nWIDTHFIELD=10,1\nFONTSIZE=800\n"
                                     "NET_KIND=PRN_FIELD_LIGHT\n!END\n%END\n&END\n/END\n",
                                 [](CPCCust& job) {
                                     EXPECT_EQ(job.PutFileMember("A", "■■■■", 1), 1);
                                     EXPECT_EQ(job.BreakPage(0), 1);
                                 });
    Greys field = Count(image, 2000, 2000, 3500, 1000);
    EXPECT_GT(field.dark, 2000) << "the text shows on its shade";
    EXPECT_GT(field.shaded, 2000) << "the shade shows around the text";
    EXPECT_EQ(field.white, 0);
}

TEST(Shading, ALevelsBandLiesBeneathTheTextsOfItsLine) {
    // Each record of level 1 ends in a closing line with a total text; the
    // level's band shades that line from column 0 to 5.
    const std::string definition =
        std::string(kHead) +
        "FORMATKIND=NEST\nPAPER=PRN_A4Y\n&FIX\n&END\n&BLOCK N\nBLOCKSTART=2000,2000\nXWIDTH=1000\nYWIDTH=800\n"
        "REP=10\nNEXTPAGE=9\n#RECORDMEMBER\nLEVEL=1\nLINE=1,1\nNETKIND=PRN_SHADE_NORMAL\nNETSTART=0\nNETEND=5\n"
        "%STRING\nSTART=1,A0\nVALUE=種類計\nFONTSIZE=700\n%END\n"
        "%DATAMEMBER\n!R\nATR=1\nSTART=0,0\nWIDTH=1,1\nWIDTHFIELD=5,1\nFONTSIZE=700\n!END\n%END\n#END\n&END\n/END\n";
    auto image = RenderFirstPage(definition, [](CPCCust& job) {
        EXPECT_EQ(job.StartLevel(1), 1);
        EXPECT_EQ(job.StartRecord(), 1);
        EXPECT_EQ(job.PutData("R", "建物"), 1);
        EXPECT_EQ(job.EndRecord(), 1);
        EXPECT_EQ(job.EndLevel(), 1);
        EXPECT_EQ(job.EndPcust(nullptr), 1);
    });
    // The closing line: grid row 1, 8 mm high; the text stands in columns 1 to 3.
    Greys band = Count(image, 2000, 2000 + 800, 6000, 800);
    EXPECT_GT(band.shaded, 10000) << "the band shades the line";
    Greys text = Count(image, 3000, 2000 + 800, 2100, 700);
    EXPECT_GT(text.dark, 1000) << "the total text shows on the band";
}
