// The calling order of a print job, its counters, set-up tables, palette and
// the paper and scale of each page.
#include <gtest/gtest.h>

#include <type_traits>

#include "formprint/PCCust.h"
#include "formprint/PCCustForm.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace {

const char* kHead = "/MACROINF\n/END\n/USERINF\n/END\n";

// Puts one small definition in a directory of its own. Keep it alive as long as the job: the text
// is read at the first NextForm or BreakPage, not by StartPcust.
struct Def {
    qvtest::TempDir dir{"state"};
    std::string path;
    explicit Def(const std::string& forms) {
        fptest::EnsureApp();
        path = (dir.path() / "S.TPT").string();
        fptest::WriteDefinition(path, kHead + forms);
    }
};

// A FIX form that prints its own name at 0,0. The page argument is pasted in front of &FIX as raw
// lines, so its last line has to bring a newline.
std::string Fix(const std::string& name, const std::string& page = "") {
    return "/PAGEINF " + name + "\nFORMATKIND=FIX\n" + page + "&FIX\n%STRING\nSTART=0,0\nVALUE=" + name +
           "\n%END\n&END\n/END\n";
}

std::string Spread(const std::string& name, const std::string& page = "") {
    return "/PAGEINF " + name + "\nFORMATKIND=SPREAD\n" + page +
           "&FIX\n%STRING\nSTART=0,0\nVALUE=" + name + "\n%END\n&END\n&BLOCK B\nXWIDTH=100\n!V\nATR=1\nSTART=0,0\nWIDTH=1,1\n!END\n&END\n/END\n";
}

int Start(CPCCust& job, const Def& d, int type = 6, const char* paper = "", int start = 1, int end = -1) {
    return job.StartPcust(d.path.c_str(), "", type, start, end, 1, paper, 0, 0, nullptr);
}

}  // namespace

static_assert(!std::is_copy_constructible_v<CPCCustForm> && !std::is_copy_assignable_v<CPCCustForm>,
              "a form owns its windows and page: it is never copied");

TEST(JobState, StartParametersAndTheirRefusals) {
    Def d("/FILEINF\nFILECNT=1\n1=A\n/END\n" + Fix("A"));
    // An end below the start is refused (5 to 4), but -1 is no end at all and passes with start 5,
    // and 2 to 2 is a valid range of one page. Pages count from 1, so start 0 is refused.
    struct Case {
        int type, start, end, result;
    } cases[] = {{7, 1, -1, 11}, {0, 1, -1, 11}, {6, 0, -1, 11}, {6, 5, 4, 11}, {6, 5, -1, 1}, {6, 2, 2, 1}};
    for (const auto& c : cases) {
        CPCCust job;
        EXPECT_EQ(Start(job, d, c.type, "", c.start, c.end), c.result) << c.type << " " << c.start << " " << c.end;
        EXPECT_EQ(job.GetLastError(), c.result);
    }
    CPCCust job;
    ASSERT_EQ(Start(job, d, 6, "PRN_A4Y"), 1);
    EXPECT_EQ(job.GetPrnDoc()->GetDocName(), d.path);  // no document name: the definition's path
    EXPECT_STREQ(job.GetPaperName(), "A4Y");
    EXPECT_EQ(job.EndPcust(nullptr), 1);
    EXPECT_EQ(job.EndPcust(nullptr), 13);
    ASSERT_EQ(Start(job, d, 6, ""), 1);
    EXPECT_STREQ(job.GetPaperName(), "A4Y");  // an empty paper name keeps the last one
    EXPECT_EQ(job.FirstPageCheck(), 1);
    EXPECT_EQ(job.GetPrintType(), 1);
    EXPECT_EQ(job.SetPageNum(7, 9), 1);
    EXPECT_EQ(Start(job, d), 13);  // a job is open: refused, and the job is failed
    EXPECT_EQ(job.EndPcust(nullptr), 13);
}

// GetLastError tells the two kinds of refusal apart: one leaves it at 1 and the job goes on, the
// other stores 13 and the later calls all answer with it.
TEST(JobState, RefusalsThatStickAndOnesThatDoNot) {
    Def d("/FILEINF\nFILECNT=1\n1=A\n/END\n" + Spread("A"));
    CPCCust job;
    ASSERT_EQ(Start(job, d), 1);
    EXPECT_EQ(job.PutData("V", "x"), 13);  // no current form before the read: not kept
    EXPECT_EQ(job.GetLastError(), 1);
    EXPECT_EQ(job.StartBlock("B"), 1);
    EXPECT_EQ(job.PutFileMember("P", 1, 1), 13);  // not inside a block: kept
    EXPECT_EQ(job.GetLastError(), 13);
    EXPECT_EQ(job.EndBlock(), 13);
    EXPECT_EQ(job.StartBlock("B"), 13);
    EXPECT_EQ(job.EndPcust(nullptr), 13);
}

TEST(JobState, FixFormsTakeTurnsAndSpreadsWithoutDataAreThrownAway) {
    Def d("/FILEINF\nFILECNT=2\n1=A\n2=B\n/END\n" + Fix("A") + Fix("B"));
    CPCCust job;
    ASSERT_EQ(Start(job, d), 1);
    // The first NextForm leaves A, the form the job begins with, and lands on B; the next one
    // wraps round from the last form to A.
    EXPECT_EQ(job.NextForm(), 1);
    EXPECT_EQ(job.GetCurrentForm()->GetFormatName(), "B");
    EXPECT_EQ(job.NextForm(), 1);
    EXPECT_EQ(job.GetCurrentForm()->GetFormatName(), "A");
    EXPECT_EQ(job.EndPcust(nullptr), 1);
    CPCCust fix;
    ASSERT_EQ(Start(fix, d), 1);
    ASSERT_EQ(fix.NextForm(), 1);
    EXPECT_EQ(fix.PutData("V", 1), 13);  // no data fields on a FIX form

    // Neither job puts data. With NODATA=1 the page is dropped, which leaves the document empty
    // and aborted although EndPcust still returns 1; with NODATA=0 the empty form comes out as one
    // page.
    for (const char* noData : {"NODATA=1\n", "NODATA=0\n"}) {
        Def s("/FILEINF\nFILECNT=1\n1=A\n/END\n" + Spread("A", noData));
        CPCCust spread;
        ASSERT_EQ(Start(spread, s), 1);
        int pages = -1;
        EXPECT_EQ(spread.EndPcust(&pages), 1);
        bool thrownAway = std::string(noData) == "NODATA=1\n";
        EXPECT_EQ(spread.GetPrnDoc()->IsAbort(), thrownAway ? 1 : 0);
        EXPECT_EQ(spread.GetPrnDoc()->GetPages().size(), thrownAway ? 0u : 1u);
        EXPECT_EQ(pages, thrownAway ? 0 : 1);
    }
}

TEST(JobState, PageRangeAndOffsetsFollowTheFormPageCounter) {
    Def d("/FILEINF\nFILECNT=1\n1=A\n/END\n" + Fix("A", "OFFSET=10,20,30\nOFFTYPE=PRN_POS_LOMETRIC\n"));
    CPCCust job;
    ASSERT_EQ(Start(job, d, 6, "", 2, -1), 1);
    // CheckPageOut gives -1 outside the range, 0 inside it and 1 on its last page. The counter
    // begins at 1, so with a range from 2 the first page is outside.
    EXPECT_EQ(job.CheckPageOut(), -1);
    for (int i = 1; i < 5; ++i) job.AddExpendPage();
    EXPECT_EQ(job.CheckPageOut(), 0);
    ASSERT_EQ(job.NextForm(), 1);  // reads the definition; form page 6
    // OFFSET=10,20,30 gives odd pages 10,20 and even pages 30,20. The values come back ten times
    // larger, so page 6 reads 300,200 and page 7 has an X of 100.
    auto& form = *job.GetFormArray().front();
    EXPECT_EQ(form.GetOffSet().GetX(), 300);  // even pages: the third number and the second
    EXPECT_EQ(form.GetOffSet().GetY(), 200);
    job.AddExpendPage();
    EXPECT_EQ(form.GetOffSet().GetX(), 100);
    CPCCust ranged;
    ASSERT_EQ(Start(ranged, d, 6, "", 2, 5), 1);
    for (int i = 1; i < 5; ++i) ranged.AddExpendPage();
    EXPECT_EQ(ranged.CheckPageOut(), 1);
    ranged.AddExpendPage();
    EXPECT_EQ(ranged.CheckPageOut(), -1);
}

TEST(JobSetup, TablesApplyToEveryReadOfTheObject) {
    Def d("/FILEINF\nFILECNT=2\n1=A\n2=B\n/END\n" + Fix("A") + Fix("B"));
    CPCCust job;
    EXPECT_EQ(job.AdjustPos("A", 1, 2), 1);
    // Calls for the same form add up: 1 + 3 and 2 + 4 make 4 and 6, read back below as 40 and 60.
    EXPECT_EQ(job.AdjustPos("A", 3, 4), 1);
    EXPECT_EQ(job.PutPaperSize("NOSUCH", "9", "3", 1), 1);
    EXPECT_EQ(job.PutPaperSize("B", "9", "4", 0), 1);
    // The second round shows that the tables outlive EndPcust and are applied to freshly read
    // forms: a shift added on top of the first round's would give 80 instead of 40.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(Start(job, d), 1);
        EXPECT_EQ(job.PutPaperSize("A", "9", "3", 1), 13);  // refused while a job is open
        EXPECT_EQ(job.GetLastError(), 1);
        ASSERT_EQ(job.NextForm(), 1);
        auto& forms = job.GetFormArray();
        EXPECT_EQ(forms[0]->GetAdjustPos().GetX(), 40);
        EXPECT_EQ(forms[0]->GetAdjustPos().GetY(), 60);
        EXPECT_EQ(forms[0]->GetPaperCode(), 0);
        EXPECT_EQ(forms[1]->GetPaperCode(), 9);
        EXPECT_EQ(forms[1]->GetPaperServer(), 4);
        EXPECT_EQ(job.EndPcust(nullptr), 1);
    }
}

TEST(JobSetup, PaletteStaysOrderedAndTheClientWins) {
    CPCCust job;
    // Put in as red, blue, green but listed by name. The third argument lets a call overwrite a
    // known name, the fourth lets it add a new one.
    job.PutColorPalette("red", 0xFF0000, 0, 1);
    job.PutColorPalette("blue", 0x0000FF, 0, 1);
    job.PutColorPalette("green", 0x00FF00, 0, 1);
    std::vector<HULT_PRN_COLOR_PALETTE_TYPE> all;
    job.GetColorPalette(all, 1);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].name + all[1].name + all[2].name, "bluegreenred");
    unsigned long c = 1;
    job.PutColorPalette("red", 0x110000, 0, 1);  // kept: no overwrite
    job.GetColorPalette("red", c);
    EXPECT_EQ(c, 0xFF0000u);
    job.PutColorPalette("red", 0x110000, 1, 1);
    job.GetColorPalette("red", c);
    EXPECT_EQ(c, 0x110000u);
    job.PutColorPalette("white", 0xFFFFFF, 1, 0);  // not added
    job.GetColorPalette("white", c);
    EXPECT_EQ(c, 0u);
    // With 0 the list is merged and its values win: aqua is added and blue goes from 0x0000FF to
    // 1. With 1 the list replaces the palette, so green and red are gone.
    std::vector<HULT_PRN_COLOR_PALETTE_TYPE> more{{"aqua", 0x00FFFF}, {"blue", 0x000001}};
    job.PutColorPalette(&more, 0);
    job.GetColorPalette(all, 1);
    EXPECT_EQ(all.front().name, "aqua");
    job.GetColorPalette("blue", c);
    EXPECT_EQ(c, 1u);
    job.PutColorPalette(&more, 1);  // replace all
    job.GetColorPalette(all, 1);
    EXPECT_EQ(all.size(), 2u);

    // The definition's colours and colour mode give way to the client's.
    Def d("/FILEINF\nFILECNT=1\nDEFAULTCOLORMODE=1\nCOLOR=aqua,0x123456\nCOLOR=navy,0x000080\nCOLOR=bad,123\n1=A\n/END\n" +
          Fix("A"));
    // Set before the start, so the definition's DEFAULTCOLORMODE=1 no longer changes it.
    job.EnableColorMode(0);
    ASSERT_EQ(Start(job, d), 1);
    ASSERT_EQ(job.NextForm(), 1);
    job.GetColorPalette("aqua", c);
    EXPECT_EQ(c, 0x00FFFFu);
    job.GetColorPalette("navy", c);
    EXPECT_EQ(c, 0x000080u);
    job.GetColorPalette("bad", c);
    EXPECT_EQ(c, 0u);
    EXPECT_EQ(job.IsEnableColorMode(), 0);
}

TEST(FormPaper, ReductionsAndScalesOfNewPages) {
    // A scale of 10000 is full size. A3 put on A4 gives 7100, whether the A4 comes from the job's
    // paper or from PutPaperSize with a last argument of 1; with 0 the paper changes and the scale
    // stays. Paper code 9 keeps the form's X or Y direction.
    struct Case {
        std::string page;
        const char* jobPaper;
        std::function<void(CPCCust&)> setup;
        std::string used;
        // In the last row PutScaleLength adds 100 to the width of 2000, and 2100 / 2000 gives
        // 10500. The height takes the same scale, not its own 3100 / 3000.
        int scaleX, scaleY;
    } cases[] = {
        {"PAPER=PRN_A3Y\n", "PRN_A4Y", nullptr, "A4Y", 7100, 7100},
        {"PAPER=PRN_A3Y\n", "", [](CPCCust& j) { j.PutPaperSize("A", "9", "0", 0); }, "A4Y", 10000, 10000},
        {"PAPER=PRN_A3X\n", "", [](CPCCust& j) { j.PutPaperSize("A", "9", "0", 1); }, "A4X", 7100, 7100},
        {"PAPER=PRN_A3Y\n", "", [](CPCCust& j) { j.PutPaperSize("A", "7", "0", 1); }, "A3Y", 10000, 10000},
        {"PAPER=FREEFREE\nPAPERWIDTH=2000\nPAPERLENGTH=3000\n", "",
         [](CPCCust& j) { j.PutScaleLength("A", 100, 0, 1); }, "FREE", 10500, 10500},
    };
    for (const auto& c : cases) {
        Def d("/FILEINF\nFILECNT=1\n1=A\n/END\n" + Fix("A", c.page));
        CPCCust job;
        // Done before the start, because the paper table is refused while a job is open. Rows
        // without a setup hold an empty function, which would throw when called.
        if (c.setup) c.setup(job);
        ASSERT_EQ(Start(job, d, 6, c.jobPaper), 1);
        ASSERT_EQ(job.BreakPage(0), 1);
        ASSERT_EQ(job.GetPrnDoc()->GetPages().size(), 1u) << c.page;
        const auto& page = *job.GetPrnDoc()->GetPages()[0];
        EXPECT_EQ(page.GetPaperName(), c.used) << c.page;
        EXPECT_EQ(page.GetScaleX(), c.scaleX) << c.page;
        EXPECT_EQ(page.GetScaleY(), c.scaleY) << c.page;
    }
}
