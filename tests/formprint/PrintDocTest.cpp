// Print document stand-in: units, grids, pages, document states, PDF output
// and the confinement of bitmap names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/print/PrnBitmapPath.h"
#include "platform/print/PrnDoc.h"
#include "platform/print/PrnRender.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace fs = std::filesystem;

TEST(PrintUnits, ConvertBetweenCodesRoundingHalfAwayFromZero) {
    struct Case {
        long long value;
        int from, to;
        int expected;
    } cases[] = {
        {1000, PRN_POS_LOMETRIC, PRN_POS_HIMETRIC, 10000}, {1440, PRN_POS_TWIPS, PRN_POS_HIMETRIC, 2540},
        {254, PRN_POS_HIMETRIC, PRN_POS_HIENGLISH, 100},    {100, PRN_POS_LOENGLISH, PRN_POS_HIMETRIC, 2540},
        {-15, PRN_POS_HIMETRIC, PRN_POS_LOMETRIC, -2},      {15, PRN_POS_HIMETRIC, PRN_POS_LOMETRIC, 2},
        {14, PRN_POS_HIMETRIC, PRN_POS_LOMETRIC, 1},        {7, 7, PRN_POS_HIMETRIC, 7},
        {3000000000LL, PRN_POS_LOMETRIC, PRN_POS_HIMETRIC, 2147483647},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrnConvertUnit(c.value, c.from, c.to), c.expected) << c.value << " " << c.from << "->" << c.to;
    // Lengths and positions read back in HIMETRIC when no unit is given, whatever unit they were
    // built with: 25 LOMETRIC reads as 250.
    CPrnLength l(25, PRN_POS_LOMETRIC);
    EXPECT_EQ(l.Get(), 250);
    CPrnPos p(1, 2, PRN_POS_LOMETRIC);
    // Each coordinate is set with a unit of its own, so replacing x in HIMETRIC leaves y at its 2
    // LOMETRIC, which reads as 20.
    p.PutX(300, PRN_POS_HIMETRIC);
    EXPECT_EQ(p.GetX(), 300);
    EXPECT_EQ(p.GetY(), 20);
}

TEST(PrintUnits, GridCellsFromRowHeightsAndColumnWidths) {
    CPrnPos grid(10, 20, PRN_POS_HIMETRIC);
    // Column widths add up from the grid's origin: column 2 starts after 100 + 200, at 10 + 300.
    // Rows share one height of 50 LOMETRIC, or 500 HIMETRIC, so row 2 starts at 20 + 1000.
    grid.PutKeta({100, 200, 300}, PRN_POS_HIMETRIC);
    grid.PutGyou(42000, 50, PRN_POS_LOMETRIC);
    CPrnPos cell = grid.GetGyouKeta(2, 2);
    EXPECT_EQ(cell.GetX(), 10 + 300);
    EXPECT_EQ(cell.GetY(), 20 + 1000);
    // Past the given columns the last width repeats.
    EXPECT_EQ(grid.GetGyouKeta(0, 5).GetX(), 10 + 600 + 2 * 300);
    // The unit of the returned position is chosen only at the final read: y is 20 + 500 = 520
    // HIMETRIC, which reads as 52 LOMETRIC.
    EXPECT_EQ(grid.GetGyouKeta(1, 0, PRN_POS_LOMETRIC).GetY(PRN_POS_LOMETRIC), 2 + 50);
    CPrnPos bare(5, 6, PRN_POS_HIMETRIC);
    EXPECT_EQ(bare.GetGyouKeta(3, 3).GetX(), 5);  // no grid: the position itself
}

TEST(PrintPage, OffsetShiftsLaterElementsAndPageKeepsCopies) {
    CPrnPage page;
    CPrnLineElement line;
    line.PutStartEnd(CPrnRect(CPrnPos(0, 0, PRN_POS_HIMETRIC), CPrnPos(100, 0, PRN_POS_HIMETRIC)));
    page.Add(line);
    // The offset is applied when an element is added, not when the page is read, so the first line
    // stays at 0 and the second moves by 5 and 7 LOMETRIC, that is 50 and 70 HIMETRIC.
    page.PutOffset(CPrnPos(5, 7, PRN_POS_LOMETRIC));
    page.Add(line);
    // Changing the caller's element after both adds must not reach the page; if the page kept
    // references, both lines would now start at 9.
    line.PutStartEnd(CPrnRect(CPrnPos(9, 9, PRN_POS_HIMETRIC), CPrnPos(9, 9, PRN_POS_HIMETRIC)));
    ASSERT_EQ(page.GetElements().size(), 2u);
    auto& first = static_cast<const CPrnLineElement&>(*page.GetElements()[0]);
    auto& second = static_cast<const CPrnLineElement&>(*page.GetElements()[1]);
    EXPECT_EQ(first.GetStart().x, 0);
    EXPECT_EQ(second.GetStart().x, 50);
    EXPECT_EQ(second.GetEnd().y, 70);
    // Page sizes are in tenths of a millimetre, and the X in the name gives the sheet lying on its
    // side: 2570 wide by 1820 long.
    EXPECT_EQ(page.PutPaperName("B5X"), 1);
    EXPECT_EQ(page.GetWidth(), 2570);
    EXPECT_EQ(page.GetLength(), 1820);
    // An unknown paper name does not keep the B5 size set before; the width becomes that of
    // upright A4, 2100.
    page.PutPaperName("NOSUCH");
    EXPECT_EQ(page.GetWidth(), 2100);
}

TEST(PrintDoc, PreviewKeepsPagesOfTheRangeAndAbortOutputsNothing) {
    CPrnDoc doc(6, "doc", 0, nullptr);
    EXPECT_EQ(doc.PrintOutPage(new CPrnPage(&doc), 1), PRN_ERR_STATE);  // not started
    ASSERT_EQ(doc.Start(), 1);
    // The range counts pages from 1 and includes both ends. All four calls report success, but
    // only pages 2 and 3 are kept, so a return of 1 does not mean that a page was stored.
    doc.PutPageStartEndNum(2, 3);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(doc.PrintOutPage(new CPrnPage(&doc), i < 3), 1);
    EXPECT_EQ(doc.GetPages().size(), 2u);
    EXPECT_EQ(doc.End(), 1);
    // A document can be ended once; the second call finds it no longer started and reports a state
    // error.
    EXPECT_EQ(doc.End(), PRN_ERR_STATE);

    CPrnDoc aborted(6, "doc", 0, nullptr);
    aborted.Start();
    aborted.PrintOutPage(new CPrnPage(&aborted), 1);
    // Abort drops the page already handed over and turns later ones away with PRN_ABORTED. End
    // still returns 1 afterwards, so callers can close an aborted document in the usual way.
    EXPECT_EQ(aborted.Abort(), 1);
    EXPECT_NE(aborted.IsAbort(), 0);
    EXPECT_EQ(aborted.PrintOutPage(new CPrnPage(&aborted), 0), PRN_ABORTED);
    EXPECT_EQ(aborted.End(), 1);
    EXPECT_TRUE(aborted.GetPages().empty());

    CPrnDoc data(3, "doc", 0, nullptr);  // never started: pages go nowhere
    EXPECT_EQ(data.PrintOutPage(new CPrnPage(&data), 0), 1);
}

TEST(PrintDoc, PrinterJobWithoutAPrinterFailsToStart) {
    fptest::EnsureApp();
    std::string name;
    // The result depends on the machine, so the test is skipped where a default printer exists.
    // The application object has to be there before printers are queried.
    if (PrnDefaultPrinter(name)) GTEST_SKIP() << "a printer is installed: " << name;
    CPrnDoc doc(1, "doc", 0, nullptr);
    EXPECT_EQ(doc.Start(), PRN_ERR_NO_PRINTER);
}

TEST(PrintDoc, PrinterSettingsOfTheDocument) {
    fptest::EnsureApp();
    // Offset (0.1 mm) and scale apply to the pages handed over after them.
    CPrnDoc doc(6, "doc", 0, nullptr);
    ASSERT_EQ(doc.Start(), 1);
    EXPECT_EQ(doc.AdjustPos(15, -20), 1);
    EXPECT_EQ(doc.SizeScale(9000, 1, 1), 1);  // y as x
    auto* page = new CPrnPage(&doc);
    CPrnStringElement text;
    text.PutPos(CPrnPos(1000, 1000, PRN_POS_HIMETRIC));
    page->Add(text);
    ASSERT_EQ(doc.PrintOutPage(page, 0), 1);
    // Read the page through the document, as the pointer was handed over with PrintOutPage. The
    // shift of 15 and -20 tenths is already in the stored element, 1000 + 150 and 1000 - 200,
    // whereas the scale is only recorded on the page and does not change the coordinates.
    const CPrnPage& out = *doc.GetPages().front();
    EXPECT_EQ(out.GetScaleX(), 9000);
    EXPECT_EQ(out.GetScaleY(), 9000);
    const auto& moved = static_cast<const CPrnStringElement&>(*out.GetElements().front());
    EXPECT_EQ(moved.GetPos().x, 1150);
    EXPECT_EQ(moved.GetPos().y, 800);

    // A printer the print service does not offer is refused for printer
    // output only; the device mode is kept.
    CPrnDoc printer(2, "doc", 0, nullptr);
    EXPECT_EQ(printer.PutPrinterDriver("no such printer here"), PRN_ERR_NO_PRINTER);
    CPrnDoc pdf(4, "doc", 0, nullptr);
    EXPECT_EQ(pdf.PutPrinterDriver("no such printer here"), 1);
    PRN_DEVMODE mode{"LaserA", 1, 9};
    EXPECT_EQ(pdf.PutDevMode(&mode), 1);
    EXPECT_EQ(pdf.GetDevMode().DeviceName, "LaserA");

    // The last bulk-file error is known until a bulk file is written.
    std::string code, what;
    // The bulk file and its last error belong to the class, not to one document, so they outlive
    // each CPrnDoc here and must be closed again at the end of the test. The failed write leaves
    // its return code as decimal text in the error info.
    CPrnDoc::InitializeBulkFile();
    EXPECT_EQ(CPrnDoc::WriteBulkFile(""), PRN_ERR_OUTPUT);
    EXPECT_NE(CPrnDoc::GetXdwLastErrorInfo(code, what), 0);
    EXPECT_EQ(code, std::to_string(PRN_ERR_OUTPUT));
    CPrnDoc bulk(5, "doc", 0, nullptr);
    bulk.Start();
    bulk.PrintOutPage(new CPrnPage(&bulk), 0);
    bulk.End();
    std::ostringstream file;
    EXPECT_EQ(CPrnDoc::WriteBulkFile(file), 1);
    EXPECT_EQ(CPrnDoc::GetXdwLastErrorInfo(code, what), 0);
    CPrnDoc::UninitializeBulkFile();
}

TEST(PrintDoc, PdfPageReadsBackWithOutsideTools) {
    fptest::EnsureApp();
    qvtest::TempDir dir("pdf");
    CPrnDoc::InitializePdfFile(HULTPRN_PDF_PAGE_DEFAULT, HULTPRN_PDF_OUTLINE_NONE, "title");
    {
        // The document lives only in this block, so the PDF written below must come from pages
        // gathered by the class between InitializePdfFile and UninitializePdfFile.
        CPrnDoc doc(4, "doc", 0, nullptr);
        ASSERT_EQ(doc.Start(), 1);
        auto* page = new CPrnPage(&doc);
        page->PutPaperName("A4Y");
        CPrnStringElement text;
        text.PutString("減価償却資産 ABC-123");
        text.PutPoint(CPrnLength(400, PRN_POS_HIMETRIC), 0);
        text.PutFontFaceName("ＭＳ 明朝");
        text.PutPos(CPrnPos(2000, 3000, PRN_POS_HIMETRIC));
        page->Add(text);
        // The same element is refilled for the second text, which works because the page took a
        // copy of the first.
        text.PutString("ｺｰﾄﾞ 999");
        text.PutFontFaceName("ＭＳ ゴシック");
        text.PutPitch(CPrnLength(200, PRN_POS_HIMETRIC));
        text.PutPos(CPrnPos(2000, 4000, PRN_POS_HIMETRIC));
        page->Add(text);
        CPrnBoxElement box;
        box.PutPos(CPrnRect(CPrnPos(1000, 1000, PRN_POS_HIMETRIC), CPrnPos(19000, 6000, PRN_POS_HIMETRIC)));
        page->Add(box);
        ASSERT_EQ(doc.PrintOutPage(page, 0), 1);
        ASSERT_EQ(doc.End(), 1);
    }
    fs::path pdf = dir.path() / "out.pdf";
    ASSERT_EQ(CPrnDoc::WritePdfFile(pdf.c_str(), ""), 1);
    // An unwritable path fails and leaves nothing behind.
    EXPECT_EQ(CPrnDoc::WritePdfFile((dir.path() / "no/such/dir/x.pdf").c_str(), ""), PRN_ERR_OUTPUT);
    CPrnDoc::UninitializePdfFile();
    // Closing the PDF file discards the gathered pages, so a later write reports that there are
    // none and creates no file.
    EXPECT_EQ(CPrnDoc::WritePdfFile((dir.path() / "empty.pdf").c_str(), ""), PRN_ERR_NO_PAGES);
    EXPECT_FALSE(fs::exists(dir.path() / "empty.pdf"));
    // pdfinfo adds "(A4)" after the page size only when the dimensions match, so this also checks
    // the paper name's way into the PDF.
    std::string info = fptest::RunCommand("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    std::string text = fptest::RunCommand("pdftotext -layout '" + pdf.string() + "' -");
    EXPECT_NE(text.find("減価償却資産 ABC-123"), std::string::npos) << text;
    // The second text has a fixed pitch, which must not make the extracted digits fall apart.
    EXPECT_NE(text.find("999"), std::string::npos) << text;
}

TEST(PrintBitmap, NamesResolveOnlyInsideTheFolder) {
    qvtest::TempDir dir("bmp");
    qvtest::TempDir outside("outside");
    fs::create_directories(dir.path() / "sub");
    std::ofstream(dir.path() / "logo.bmp") << "x";
    std::ofstream(dir.path() / "sub" / "seal.bmp") << "x";
    std::ofstream(outside.path() / "secret.bmp") << "x";
    // Links are judged by where they lead, not where they lie: link.bmp and away/ sit inside the
    // folder but reach outside and are refused, while inner.bmp leads to a file within it and is
    // accepted.
    fs::create_symlink(outside.path() / "secret.bmp", dir.path() / "link.bmp");
    fs::create_directory_symlink(outside.path(), dir.path() / "away");
    fs::create_symlink(dir.path() / "logo.bmp", dir.path() / "inner.bmp");
    std::string folder = dir.path().string();
    struct Case {
        std::string name;
        bool ok;
    } cases[] = {
        {"logo.bmp", true},   {"sub/seal.bmp", true},  {"sub\\seal.bmp", true},   {"inner.bmp", true},
        {"", false},          {"missing.bmp", false},  {"../outside/x.bmp", false}, {"sub/../logo.bmp", false},
        {(outside.path() / "secret.bmp").string(), false}, {"C:\\logo.bmp", false}, {"link.bmp", false},
        {"away/secret.bmp", false}, {"sub", false},
    };
    // An empty result means refusal. A backslash counts as a separator, so sub\seal.bmp is found,
    // but ".." is refused even in sub/../logo.bmp, which would end up inside the folder. A
    // directory such as sub is no bitmap file either.
    for (const auto& c : cases) EXPECT_EQ(!PrnResolveBitmapFile(folder, c.name).empty(), c.ok) << c.name;
    EXPECT_TRUE(PrnResolveBitmapFile("", "logo.bmp").empty());
}
