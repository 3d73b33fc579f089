// FIX, SPREAD and NEST windows laid out over more than one page, and levels.
#include <gtest/gtest.h>

#include <functional>

#include "formprint/PCCust.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace {

// One text element of a page with its position. The defaulted comparison lets whole pages be
// compared at once, so the order in which texts were put on the page counts too.
struct Text {
    std::string text;
    int x, y;
    bool operator==(const Text&) const = default;
};
using Page = std::vector<Text>;

// Makes a failed comparison readable. It has to stay in the namespace of Text, since googletest
// finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& o, const Text& t) { return o << "{" << t.text << " " << t.x << "," << t.y << "}"; }

// Runs a preview job over the definition and returns the texts of every page.
std::vector<Page> RunJob(const std::string& definition, const std::function<void(CPCCust&)>& drive) {
    fptest::PreviewJob preview(definition);
    // An EXPECT, as googletest's ASSERT macros return without a value and so cannot be used in a
    // function that returns one.
    EXPECT_EQ(preview.started, 1);
    drive(preview.job);
    // The texts are copied out because the preview, and the job in it, end with this function. A
    // page without texts still gets an entry, so the number of pages stays right.
    std::vector<Page> pages;
    for (const auto& p : preview.Pages()) {
        Page page;
        for (const auto& e : p->GetElements())
            if (e->Kind() == PrnElementKind::String) {
                const auto& s = static_cast<const CPrnStringElement&>(*e);
                page.push_back({s.GetString(), s.GetPos().x, s.GetPos().y});
            }
        pages.push_back(page);
    }
    return pages;
}

// Leaves the page section of form F open: each definition built on it goes on with FORMATKIND and
// has to close the section with its own /END.
const char* kHead = "/MACROINF\n/END\n/USERINF\n/END\n/FILEINF\nFILECNT=1\n1=F\n/END\n/PAGEINF F\n";

// One block B on a grid of 1000 by 500, with the header's lines placed before its field so that
// they apply to the block. The FIX window holds a single empty text, which shows up in the
// expected pages as the entry with no text at 0,0 and marks when that window was handed over.
std::string SpreadDefinition(const std::string& header) {
    return std::string(kHead) +
           "FORMATKIND=SPREAD\nPAPER=PRN_A4Y\n&FIX\n%STRING\nSTART=0,0\nVALUE=\n%END\n&END\n"
           "&BLOCK B\nXWIDTH=1000\nYWIDTH=500\n" +
           header + "!V\nATR=1\nSTART=0,0\nWIDTH=1,1\nWIDTHFIELD=10,1\nFONTSIZE=350\n!END\n&END\n/END\n";
}

// Prints the numbers from 0 up to count, one a block, and then makes the job fail with an unknown
// block name. What comes back is only what was handed over before the failure, which tells when a
// page is let go.
std::vector<Page> Blocks(const std::string& header, int count) {
    return RunJob(SpreadDefinition(header), [&](CPCCust& job) {
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(job.StartBlock("B"), 1);
            EXPECT_EQ(job.PutData("V", i), 1);
            EXPECT_EQ(job.EndBlock(), 1);
        }
        EXPECT_EQ(job.StartBlock("NONE"), 13);
        EXPECT_EQ(job.EndPcust(nullptr), 13);  // the refused block is the job's last error
    });
}

}  // namespace

TEST(SpreadWindow, RepetitionsFillDownOrAcrossAndRunOntoTheNextPage) {
    // Three repetitions across and two down make six a page, so the seventh block pushes the first
    // page out. Filling down first, block 4 is in column 4 / 2 = 2 and row 4 % 2 = 0, at 2000,0.
    auto down = Blocks("REP_X=3,1\nREP_Y=2,1\nPRIORITY=Y\n", 7);
    ASSERT_EQ(down.size(), 1u);  // the job failed before its last page: only the full one
    // The FIX window goes onto the page when it is handed over, after the blocks.
    EXPECT_EQ(down[0], (Page{{"0", 0, 0}, {"1", 0, 500}, {"2", 1000, 0}, {"3", 1000, 500}, {"4", 2000, 0},
                             {"5", 2000, 500}, {"", 0, 0}}));
    // Six blocks fill the page exactly, but a full page is handed over only when another block
    // needs room, so the failed job has none to show.
    auto across = Blocks("REP_X=3,1\nREP_Y=2,1\nPRIORITY=X\n", 6);
    ASSERT_EQ(across.size(), 0u);
}

TEST(SpreadWindow, PagesOfAFinishedJob) {
    // The 2 after the comma in REP_Y is the step in grid rows: the second row of repetitions lies
    // at 2 * 500 = 1000. Six blocks fit on a page and the seventh goes onto the next.
    auto pages = RunJob(SpreadDefinition("REP_X=3,1\nREP_Y=2,2\nPRIORITY=X\n"), [](CPCCust& job) {
        for (int i = 0; i < 7; ++i) {
            job.StartBlock("B");
            job.PutData("V", i);
            job.EndBlock();
        }
        int count = 0;
        // A job that ends without an error also hands over its last, partly filled page and counts
        // it.
        EXPECT_EQ(job.EndPcust(&count), 1);
        EXPECT_EQ(count, 2);
    });
    ASSERT_EQ(pages.size(), 2u);
    // Across first; the second row of repetitions is two grid rows down.
    EXPECT_EQ(pages[0], (Page{{"0", 0, 0}, {"1", 1000, 0}, {"2", 2000, 0}, {"3", 0, 1000}, {"4", 1000, 1000},
                              {"5", 2000, 1000}, {"", 0, 0}}));
    EXPECT_EQ(pages[1], (Page{{"6", 0, 0}, {"", 0, 0}}));
}

// MODE is never given a value here, so the condition fails and the block answers 13, the same as a
// name that is not in the definition.
TEST(SpreadWindow, ASpreadWhoseConditionFailsIsNeverFound) {
    auto pages = RunJob(std::string(kHead) +
                         "FORMATKIND=SPREAD\n&FIX\n&END\n&BLOCK B\nJUNC=PRN_ON\n$IF MODE == 1\n$ENDIF\nXWIDTH=1000\n"
                         "!V\nATR=1\nSTART=0,0\nWIDTH=1,1\n!END\n&END\n/END\n",
                     [](CPCCust& job) { EXPECT_EQ(job.StartBlock("B"), 13); });
    EXPECT_TRUE(pages.empty());
}

// Both fields are named A, yet the value appears only in the first one, at y 1000. The PAGE field
// is given no value by the job and prints the number of the page.
TEST(FixWindow, PageLevelValuesGoToTheFirstFieldOfTheirName) {
    auto pages = RunJob(std::string(kHead) +
                         "FORMATKIND=FIX\n&FIX\n%FILEMEMBER\n"
                         "!A\nATR=1\nSTART=1000,1000\nWIDTH=3500,500\nWIDTHFIELD=20,1\nFONTSIZE=350\n!END\n"
                         "!A\nATR=1\nSTART=1000,2000\nWIDTH=3500,500\nWIDTHFIELD=20,1\nFONTSIZE=350\n!END\n"
                         "!PAGE\nATR=2\nSTART=1000,3000\nWIDTH=700,500\nWIDTHFIELD=4,1\nFONTSIZE=350\n!END\n"
                         "%END\n&END\n/END\n",
                     [](CPCCust& job) {
                         EXPECT_EQ(job.PutFileMember("A", "first", 1), 1);
                         // A name without a field is accepted with 1 and simply not drawn.
                         EXPECT_EQ(job.PutFileMember("UNKNOWN", "nowhere", 1), 1);
                         EXPECT_EQ(job.BreakPage(1), 1);
                         // Values belong to the page they were put for: after the break the field
                         // shows the new text alone.
                         EXPECT_EQ(job.PutFileMember("A", "second", 1), 1);
                         EXPECT_EQ(job.EndPcust(nullptr), 1);
                     });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (Page{{"first", 1000, 1000}, {"1", 1000, 3000}}));
    EXPECT_EQ(pages[1], (Page{{"second", 1000, 1000}, {"2", 1000, 3000}}));
}

namespace {

// The FIX window is empty, so the pages hold nothing but what the records print. The header sets
// the block, for example its number of rows with REP, and the levels follow it.
std::string NestDefinition(const std::string& header, const std::string& levels) {
    return std::string(kHead) + "FORMATKIND=NEST\n&FIX\n&END\n&BLOCK N\nXWIDTH=1000\nYWIDTH=500\n" + header + levels +
           "&END\n/END\n";
}

// A level whose records take the given number of rows, followed by closing rows. Field R sits in
// the first record row. Field C, present only with closing rows, sits in column 1, and its row A0
// counts from the start of the closing part: after a record of one row at 0 it prints at 1000,500.
std::string Level(int number, int record, int closing, const std::string& extra = "") {
    std::string n = std::to_string(number);
    return "#RECORDMEMBER\nLEVEL=" + n + "\nLINE=" + std::to_string(record) + "," + std::to_string(closing) + "\n" +
           extra + "%DATAMEMBER\n!R" + n + "\nATR=1\nSTART=0,0\nWIDTH=1,1\nWIDTHFIELD=5,1\nFONTSIZE=350\n!END\n" +
           (closing > 0 ? "!C" + n + "\nATR=1\nSTART=1,A0\nWIDTH=1,1\nWIDTHFIELD=5,1\nFONTSIZE=350\n!END\n" : "") +
           "%END\n#END\n";
}

// Puts count records numbered from the given start, as r and c texts. With end false the level
// stays open, so that records of a deeper level started next hang below the last one.
void Records(CPCCust& job, int level, int from, int count, bool end = true) {
    EXPECT_EQ(job.StartLevel(level), 1);
    for (int i = from; i < from + count; ++i) {
        EXPECT_EQ(job.StartRecord(), 1);
        std::string n = std::to_string(level);
        job.PutData(("R" + n).c_str(), ("r" + std::to_string(i)).c_str());
        job.PutData(("C" + n).c_str(), ("c" + std::to_string(i)).c_str());
        EXPECT_EQ(job.EndRecord(), 1);
    }
    if (end) {
        EXPECT_EQ(job.EndLevel(), 1);
    }
}

}  // namespace

// Ten grid rows hold five records of two rows, 1000 apart; the sixth finds no room and starts the
// next page at the top.
TEST(NestWindow, RecordsRunDownTheGridOntoTheNextPage) {
    auto pages = RunJob(NestDefinition("REP=10\nNEXTPAGE=9\n", Level(1, 2, 0)), [](CPCCust& job) {
        Records(job, 1, 0, 6);
        EXPECT_EQ(job.EndPcust(nullptr), 1);
    });
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (Page{{"r0", 0, 0}, {"r1", 0, 1000}, {"r2", 0, 2000}, {"r3", 0, 3000}, {"r4", 0, 4000}}));
    EXPECT_EQ(pages[1].at(0), (Text{"r5", 0, 0}));
}

// Each record takes one row and its closing part another, so r1 starts at row 2, y 1000. The
// closing part of the last record has no successor to bring it out and is printed by the time the
// job has ended.
TEST(NestWindow, ClosingPartFollowsItsRecordWhenTheNextStarts) {
    auto pages = RunJob(NestDefinition("REP=10\nNEXTPAGE=9\n", Level(1, 1, 1)), [](CPCCust& job) {
        Records(job, 1, 0, 2);
        EXPECT_EQ(job.EndPcust(nullptr), 1);
    });
    ASSERT_EQ(pages.size(), 1u);
    Page texts;
    for (const auto& t : pages[0])
        if (!t.text.empty() && t.text[0] != ' ') texts.push_back(t);
    EXPECT_EQ(texts, (Page{{"r0", 0, 0}, {"c0", 1000, 500}, {"r1", 0, 1000}, {"c1", 1000, 1500}}));
}

TEST(NestWindow, HeldGroupsPrintWhenTheNextUpperRecordStarts) {
    std::string under = "UNDER=PRN_UNDER_LINE\nUNDERSTART=3\nUNDEREND=5\n";
    // NEXTPAGE=2 holds the records of level 2 back. Each needs 1 + 2 = 3 rows: the group starts in
    // row 1 below r0, its records are 1500 apart, and it ends with row 9, so r1 comes in row 10,
    // at 5000.
    auto pages = RunJob(NestDefinition("REP=20\nNEXTPAGE=2\n", Level(1, 1, 0) + Level(2, 1, 2, under)), [](CPCCust& job) {
        Records(job, 1, 0, 1, false);
        Records(job, 2, 10, 3);          // held below r0
        Records(job, 1, 1, 1, false);    // starting r1 prints the held group first
        Records(job, 2, 20, 1, false);   // held when the job ends: never printed
        EXPECT_EQ(job.EndPcust(nullptr), 1);
    });
    ASSERT_EQ(pages.size(), 1u);
    Page texts, rules;
    // Lines are printed as texts of spaces, so the blank texts are set apart here and the order
    // within both lists is kept.
    for (const auto& t : pages[0]) (t.text.find_first_not_of(' ') == std::string::npos ? rules : texts).push_back(t);
    EXPECT_EQ(texts, (Page{{"r0", 0, 0},
                           {"r10", 0, 500},
                           {"c10", 1000, 1000},
                           {"r11", 0, 2000},
                           {"c11", 1000, 2500},
                           {"r12", 0, 3500},
                           {"c12", 1000, 4000},
                           {"r1", 0, 5000}}));
    // The level's under line: three spaces on the last closing row of the group, from column 3.
    ASSERT_FALSE(rules.empty());
    // Columns 3 to 5 make the three spaces, starting at 3 * 1000. The last closing row of r12 is
    // row 9, at 9 * 500 = 4500.
    EXPECT_EQ(rules[0], (Text{"   ", 3000, 4500}));
}

// The first error sticks: even level 1, which is defined, is refused with 11 afterwards, and the
// end of the job answers the same code without handing over a page.
TEST(NestWindow, UnknownLevelsAnswer11) {
    auto pages = RunJob(NestDefinition("REP=10\nNEXTPAGE=9\n", Level(1, 1, 0)), [](CPCCust& job) {
        EXPECT_EQ(job.StartLevel(7), 11);
        EXPECT_EQ(job.StartLevel(1), 11);  // the job keeps its error
        EXPECT_EQ(job.EndPcust(nullptr), 11);
    });
    EXPECT_TRUE(pages.empty());
}
