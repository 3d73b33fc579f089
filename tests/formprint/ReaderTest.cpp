// Reading definition files into forms, windows, levels, items and fields.
#include <gtest/gtest.h>

#include <memory>

#include "formprint/PCCust.h"
#include "formprint/PCCustForm.h"
#include "formprint/PCFieldKinds.h"
#include "formprint/PCNest.h"
#include "formprint/PCWindow.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace {

// What one read leaves behind: the job with its forms, and the result code. Members are destroyed
// in reverse order, so the job goes before the temporary directory that holds its definition file.
// Both sit behind unique_ptr, so a Read can be returned by value.
struct Read {
    std::unique_ptr<qvtest::TempDir> dir = std::make_unique<qvtest::TempDir>("reader");
    std::unique_ptr<CPCCust> job = std::make_unique<CPCCust>();
    int code = 0;
    int line() const { return job->GetCustFileLine(); }
    CPCCustForm& form(std::size_t i = 0) { return *job->GetFormArray().at(i); }
};

// Writes the text to a definition file, starts a job on it and reads the first batch of forms. The
// result of NextForm is stored rather than asserted, so a test can feed a broken definition and
// then compare code and line().
Read ReadDef(const std::string& text, int sample = 0) {
    fptest::EnsureApp();
    Read r;
    auto path = r.dir->path() / "R.TPT";
    fptest::WriteDefinition(path, text);
    r.job->EnableSamplePrint(sample);
    // EXPECT and not ASSERT: gtest's fatal assertions return without a value, which a function
    // returning Read does not allow.
    EXPECT_EQ(r.job->StartPcust(path.c_str(), "", 6, 1, -1, 1, "", 0, 0, nullptr), 1);
    r.code = r.job->NextForm();
    return r;
}

const std::string kHead = "/MACROINF\n$MACRO $LEAK\n&END\n/END\n!BAD\n$ENDMACRO\n/END\n/USERINF\n/END\n";

std::string OneForm(const std::string& body, const std::string& name = "A") {
    return kHead + "/FILEINF\nFILECNT=1\n1=" + name + "\n/END\n/PAGEINF " + name + "\n" + body + "/END\n";
}

// The elements the form's FIX window puts on a page.
PrnElementArray FixElements(CPCCustForm& form) {
    // The page is local and goes away on return, so its elements are cloned. The form must have a
    // &FIX section: without one GetBaseWindow() is null.
    CPrnPage page;
    form.GetBaseWindow()->PrintOutPage(&page);
    PrnElementArray out;
    for (const auto& e : page.GetElements()) out.push_back(e->Clone());
    return out;
}

}  // namespace

TEST(DefinitionReader, FormsSectionCountsIdsAndSections) {
    struct Case {
        std::string forms;
        int code, line;
    } cases[] = {
        {"FILECNT=2\n20=B\n10=A\n/END\n", 1, 0},
        {"FILECNT=2\n1=A\n2=B\n3=C\n/END\n", 14, 15},
        {"FILECNT=0\n1=A\n/END\n", 15, 11},
        {"FILECNT=1\n1=A\n1=B\n/END\n", 14, 13},
        {"1=A\n/END\n", 14, 12},
        {"FILECNT=1\n1\n/END\n", 15, 12},
        {"FILECNT=1\n1=A,B,C,D\n/END\n", 15, 12},
        {"FILECNT=1\n=,=\n/END\n", 14, 12},
    };
    for (const auto& c : cases) {
        auto r = ReadDef(kHead + "/FILEINF\n" + c.forms +
                         "/PAGEINF A\nFORMATKIND=FIX\n/END\n/PAGEINF B\nFORMATKIND=FIX\n/END\n");
        EXPECT_EQ(r.code, c.code) << c.forms;
        // The line is compared for failures only; the 0 in the successful case is not an
        // expectation.
        if (c.code != 1) {
            EXPECT_EQ(r.line(), c.line) << c.forms;
        }
    }
    // Forms come out by id and not in the order listed: 20=B is written first, yet form 0 is the
    // one with id 10.
    auto ordered = ReadDef(kHead + "/FILEINF\nFILECNT=2\n20=B\n10=A\n/END\n/PAGEINF A\n/END\n/PAGEINF B\n/END\n");
    ASSERT_EQ(ordered.code, 1);
    EXPECT_EQ(ordered.form(0).GetFormatId(), 10);
    EXPECT_EQ(ordered.form(1).GetFormatId(), 20);
    EXPECT_EQ(ReadDef(kHead + "/FILEINF\nFILECNT=1\n1=A\n/END\n/PAGEINF B\n/END\n").code, 14);  // no section for A
    // An extra word in the section head keeps it from serving as the section of form A.
    EXPECT_EQ(ReadDef(kHead + "/FILEINF\nFILECNT=1\n1=A\n/END\n/PAGEINF A B\n/END\n").code, 14);
}

TEST(DefinitionReader, FormSectionLinesAndTheirErrors) {
    // The "!hidden" line would be an error in a form section, as "!X" is below, so a successful
    // read shows that everything between $REM and $ENDREM is skipped. The TITLE line is kept word
    // for word, while the recognised settings stay out of that list.
    auto r = ReadDef(OneForm("FORMATKIND=FIX\nPAPER=PRN_B5X\nOFFSET=10,20\nTITLE=様式 第一\n$REM\n!hidden\n$ENDREM\n"));
    ASSERT_EQ(r.code, 1);
    EXPECT_EQ(r.form().GetPaperName(), "B5X");
    EXPECT_EQ(*r.form().GetWysiwygInfo(), (std::vector<std::string>{"TITLE=様式 第一"}));
    struct Case {
        std::string body;
        int code, line;
    } cases[] = {
        {"FORMATKIND=FIX\n!X\n", 14, 16},   // the section starts after its head on line 14
        {"%BOX\n", 14, 15},
        {"FORMATKIND\n", 15, 15},
        {"   \n", 14, 15},
        {"OFFSET=10\n", 14, 15},
        {"&BLOCK X\n#RECORDMEMBER\n#END\n&END\n", 14, 16},  // a block before any kind is read over
        {"FORMATKIND=SPREAD\n&BLOCK X\n#RECORDMEMBER\n", 14, 17},
        {"FORMATKIND=FIX\n&FIX\n/X\n", 14, 17},
        {"FORMATKIND=FIX\n&FIX\n%OVAL\n", 14, 17},
        {"FORMATKIND=FIX\n&FIX\n%BOX\nPOS=1,2,3\n%END\n&END\n", 15, 19},
        {"FORMATKIND=FIX\n&FIX\n%BOX\n%END\n&END\n", 14, 18},
        {"FORMATKIND=FIX\n&FIX\n%STRING\nJUNC=PRN_ON\n$END\n%END\n", 14, 19},
        {"FORMATKIND=FIX\n&FIX\n%FILEMEMBER\n!F\nSTART=1,1\n!END\n", 14, 20},  // no ATR
        {"FORMATKIND=FIX\n&FIX\n%FILEMEMBER\n!F\nJUNC=PRN_ON\nSTART=1,1\n$FALSE\nATR=1\n$END\n!END\n", 14, 24},
        {"FORMATKIND=FIX\n&FIX\n%FILEMEMBER\n!F\nATR=7\n!END\n", 14, 20},
        {"FORMATKIND=FIX\n&FIX\n%FILEMEMBER\n!F\nATR=1\n$IF A == 1\n!END\n", 14, 22},
        {"FORMATKIND=FIX\n&FIX\n%FILEMEMBER\n!F\nATR=2\nSYOUSU\n!END\n", 15, 21},
        {"FORMATKIND=FIX\n&FIX\n%FILEMEMBER\n!F\nATR=1\n", 14, 20},  // the file ends
    };
    for (const auto& c : cases) {
        auto e = ReadDef(OneForm(c.body));
        EXPECT_EQ(e.code, c.code) << c.body;
        EXPECT_EQ(e.line(), c.line) << c.body;
    }
}

// ATR selects the class of a field, which the casts below check, and a field with a condition
// keeps one set of values for each branch: set 1 for $TRUE, set 2 for $FALSE.
TEST(DefinitionReader, FieldsOfEveryKindWithTheirSets) {
    auto r = ReadDef(OneForm(
        "FORMATKIND=FIX\n&FIX\nXWIDTH=1000\nYWIDTH=500\n%FILEMEMBER\n"
        "!C\nATR=1\nSTART=1,2\nSTARTTYPE=PRN_LINE_CLM\nWIDTH=2000,500\nWIDTHFIELD=10,1\nNOTE=kept\n!END\n"
        "!N\nATR=2\nMINUS=△\n!END\n"
        "!K\nJUNC=PRN_ON\n$IF MODE == 1\n$TRUE\nATR=3\n1=一\n$END\n$FALSE\n2=二\nELSE=他\n$END\n$ENDIF\n!END\n"
        "!B\nATR=4\nBITMAP=seal.png\n!END\n"
        "!G\nATR=5\n$IF G == \"1\"\n$TRUE\nSTART=1,1\nWIDTH=1,1\nWIDTHTYPE=PRN_LINE_CLM\nFLG=PRN_CIRCLE\n$END\n$ENDIF\n!END\n"
        "%END\n&END\n"));
    ASSERT_EQ(r.code, 1) << r.job->GetErrorText();
    const auto& fields = r.form().GetBaseWindow()->GetFields();
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0]->GetAttribute(), 1);
    CPrnPos pos;
    CPrnSize size;
    // STARTTYPE turns only the start into cells: START=1,2 on the 1000 by 500 grid gives 1 * 1000
    // and 2 * 500, while WIDTH=2000,500 is taken as written.
    fields[0]->GetFieldPos(&pos, &size, 1);
    EXPECT_EQ(pos.GetX(), 1000);  // a cell of the FIX window's grid
    EXPECT_EQ(pos.GetY(), 1000);
    EXPECT_EQ(size.GetX(), 2000);
    EXPECT_EQ(fields[0]->GetWysiwygInfo(), (std::vector<std::string>{"NOTE=kept"}));
    auto* number = dynamic_cast<CPCNumberField*>(fields[1].get());
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->GetMinusText(1), "△");
    auto* code = dynamic_cast<CPCCodeField*>(fields[2].get());
    ASSERT_NE(code, nullptr);  // the kind came from set 1
    EXPECT_NE(dynamic_cast<CPCBitmapField*>(fields[3].get()), nullptr);
    auto* flag = dynamic_cast<CPCFlgField*>(fields[4].get());
    ASSERT_NE(flag, nullptr);
    // This set names a WIDTHTYPE but no STARTTYPE, and its start still counts in cells: START=1,1
    // gives 1000 and 500.
    flag->GetFieldPos(&pos, &size, 1);
    EXPECT_EQ(pos.GetX(), 1000);
    EXPECT_EQ(pos.GetY(), 500);
}

// Items reach the page in the order they are written, with the sample text after them, so the
// casts below depend on that order.
TEST(DefinitionReader, ItemsGridPositionsAndTheSampleText) {
    auto r = ReadDef(OneForm("FORMATKIND=FIX\nPAPER=PRN_A4Y\n&FIX\nXWIDTH=1000\nYWIDTH=500\n"
                             "%BOX\nPOS=2,3,4,5,PAGE_MID_CENTER\nPOSTYPE=PRN_LINE_CLM\n%END\n"
                             "%CIRCLE\nCIRCLETYPE=PRN_CHORD\nCHORDSTYLE=PRN_DASH\nSTARTSTYLE=PRN_DOUBLE\n%END\n"
                             "%CIRCLE\nCIRCLETYPE=PRN_ARC\nCHORDSTYLE=PRN_DASH\nSTARTSTYLE=PRN_DOUBLE\n%END\n"
                             "%CIRCLE\nSTARTANGLE=30\nRADIUS=5,5\n%END\n"
                             "$IF X == 1\n"  // not an item: a line after the first item is ignored
                             "&END\n"),
                     1);
    ASSERT_EQ(r.code, 1) << r.job->GetErrorText();
    auto elements = FixElements(r.form());
    // Four items and the text added by the sample switch; the stray $IF line adds nothing.
    ASSERT_EQ(elements.size(), 5u);
    const auto& box = static_cast<const CPrnBoxElement&>(*elements[0]);
    // PAGE_MID_CENTER adds half a cell each way: 2 * 1000 + 500 and 3 * 500 + 250.
    EXPECT_EQ(box.GetFirst().x, 2500);  // the middle of cell (column 2, row 3)
    EXPECT_EQ(box.GetFirst().y, 1750);
    EXPECT_EQ(box.GetSecond().x, 4000);  // no anchor: the top-left corner
    EXPECT_EQ(box.GetSecond().y, 2500);
    // Both circles give the same two styles and differ only in CIRCLETYPE, which decides whether
    // pen 1 takes CHORDSTYLE or STARTSTYLE.
    EXPECT_EQ(static_cast<const CPrnCircleElement&>(*elements[1]).GetPenAt(1).GetStyle(), 3);  // the chord pen
    EXPECT_EQ(static_cast<const CPrnCircleElement&>(*elements[2]).GetPenAt(1).GetStyle(), 4);  // the start pen
    const auto& bare = static_cast<const CPrnCircleElement&>(*elements[3]);
    EXPECT_EQ(bare.GetAngleStart(), 30);  // no known type: only kind and angles
    EXPECT_EQ(bare.GetRadiusX(), 0);
    const auto& sample = static_cast<const CPrnStringElement&>(*elements[4]);
    EXPECT_EQ(sample.GetString(), "SAMPLE");
    EXPECT_EQ(sample.GetPos().x, 5100);  // (510, 1395) in tenths of a millimetre
    EXPECT_EQ(sample.GetPos().y, 13950);
}

// Unlike the condition of an item, which is settled when the page is printed, the condition in a
// window's header is settled while the definition is read.
TEST(DefinitionReader, WindowHeadersWithConditions) {
    auto r = ReadDef(OneForm("FORMATKIND=SPREAD\n&FIX\n&END\n"
                             "&BLOCK S\nJUNC=PRN_ON\n$IF MODE==1\n$TRUE\nBLOCKSTART=100,200\n$END\n$ENDIF\nXWIDTH=300\n"
                             "REP_X=2,1\n!V\nATR=1\nSTART=1,0\nWIDTH=1,1\n!END\n&END\n"
                             "&BLOCK T\nXWIDTH=300\n=\nBLOCKSTART=5,5\n!V\nATR=1\nSTART=0,0\nWIDTH=1,1\n!END\n&END\n"));
    ASSERT_EQ(r.code, 1) << r.job->GetErrorText();
    const auto& spreads = r.form().GetSpread();
    ASSERT_EQ(spreads.size(), 2u);
    // The condition does not hold when the definition is read: set 2, with
    // no name, so no block reaches the window; set 1 holds the start and grid.
    EXPECT_STREQ(spreads[0]->GetName(), "");
    EXPECT_EQ(spreads[0]->GetBlockStart(1).GetX(), 100);
    ASSERT_NE(spreads[0]->GetGrid(1), nullptr);
    EXPECT_EQ(spreads[0]->GetGrid(1)->GetGyouKeta(0, 1).GetX(), 300);
    EXPECT_EQ(spreads[0]->GetModeBranch().GetSwitch(), 1);
    EXPECT_EQ(spreads[0]->GetModeBranch().GetTermCount(), 0);
    CPrnPos pos;
    // START=1,0 counts in cells of the block's grid without a STARTTYPE, 1 * 300. BLOCKSTART is
    // not part of it, or the result would be 400.
    spreads[0]->GetFields()[0]->GetFieldPos(&pos, nullptr, 1);
    EXPECT_EQ(pos.GetX(), 300);
    // A line of delimiters ends the header: the grid before it stays, the start after it is never read.
    EXPECT_STREQ(spreads[1]->GetName(), "T");
    EXPECT_EQ(spreads[1]->GetGrid(1), nullptr);
    EXPECT_EQ(spreads[1]->GetBlockStart(1).GetX(), 0);
}

// An "A" before the row of a START puts a field or text in the level's closing part; without it
// the field belongs to the record lines. LINE=1,2 gives the number of lines of each part.
TEST(DefinitionReader, LevelsOfANestAndTheirClosingParts) {
    auto r = ReadDef(OneForm("FORMATKIND=NEST\n&FIX\n&END\n&BLOCK N\nXWIDTH=1000\nYWIDTH=500\nREP=30\nNEXTPAGE=2\n"
                             "REP_X=4,4\n"
                             "#RECORDMEMBER\nLEVEL=1\nLINE=1,2\n%STRING\nSTART=0,A1\nVALUE=計\n%END\n"
                             "%DATAMEMBER\n!A\nATR=1\nSTART=0,0\nWIDTH=1,1\n!END\n!B\nATR=2\nSTART=1,A0\nWIDTH=1,1\n!END\nignored\n%END\n#END\n"
                             "#RECORDMEMBER\nLEVEL=2\nLINE=1,0\n#END\n&END\n"));
    ASSERT_EQ(r.code, 1) << r.job->GetErrorText();
    CPCNest* nest = r.form().GetNest();
    ASSERT_NE(nest, nullptr);
    EXPECT_EQ(nest->GetRep(), 30);
    EXPECT_EQ(nest->GetNextPage(), 2);
    ASSERT_EQ(nest->GetLevels().size(), 2u);
    const auto& first = *nest->GetLevels().front();
    // Both counts in one number: 1 record line * 10 + 2 closing lines.
    EXPECT_EQ(first.GetRecordLines() * 10 + first.GetClosingLines(), 12);
    // Field A starts at row 0 and stays with the record; field B starts at A0 and goes to the
    // closing part. The "ignored" line between the fields and %END is read over.
    EXPECT_EQ(first.GetFields().size(), 1u);
    EXPECT_EQ(first.GetEndFields().size(), 1u);
    ASSERT_EQ(first.GetEndTexts().size(), 1u);
    EXPECT_EQ(first.GetEndTexts()[0]->GetStartPos(1).GetY(), 500);  // grid row 1 of the closing part
    EXPECT_EQ(nest->GetLevels().back()->GetLevel(), 2);
}

// Calling $LEAK inside form A closes its window and its section, which leaves "!BAD" over. Were
// that line carried on into form B, the read would fail.
TEST(DefinitionReader, NothingOfOneFormLeaksIntoTheNext) {
    // A macro whose lines outlast the section it is called in, and a form
    // without a FIX section read after one with it, with the sample switch on.
    std::string text = kHead +
                       "/FILEINF\nFILECNT=2\n1=A\n2=B\n/END\n"
                       "/PAGEINF A\nFORMATKIND=FIX\nPAPER=PRN_A4Y\n&FIX\n$LEAK\n"
                       "/PAGEINF B\nFORMATKIND=FIX\nPAPER=PRN_A4Y\n/END\n";
    auto r = ReadDef(text, 1);
    ASSERT_EQ(r.code, 1) << r.job->GetErrorText();
    EXPECT_EQ(r.form(0).GetBaseWindow()->GetFixedFields().size(), 1u);  // its own sample text only
    // Form B has no &FIX section, so it gets no window, not even for the sample text that the
    // switch and its paper would otherwise call for.
    EXPECT_EQ(r.form(1).GetBaseWindow(), nullptr);
}

TEST(DefinitionReader, ComparisonsAsWritten) {
    fptest::EnsureApp();
    // Reads a string item with the given condition and tells which branch prints. The condition
    // may span several lines, as with $OR, since it is placed whole before $TRUE.
    auto run = [](const std::string& condition, const char* value) {
        auto r = ReadDef(OneForm("FORMATKIND=FIX\n&FIX\n%STRING\nJUNC=PRN_ON\n" + condition +
                                 "\n$TRUE\nVALUE=yes\n$END\n$FALSE\nVALUE=no\n$END\n$ENDIF\n%END\n&END\n"));
        EXPECT_EQ(r.code, 1) << condition;
        CPCCust& job = *r.job;
        // The value is put only after the definition has been read, so the comparison is made when
        // FixElements prints the window. Both branches carry a VALUE, so there is an element to
        // look at whichever way it goes.
        job.GetValControl()->PutJuncValue("X", value);
        auto elements = FixElements(r.form());
        return static_cast<const CPrnStringElement&>(*elements.at(0)).GetString();
    };
    // Splitting at ">" first would cut the quoted operand "a>b" in two.
    EXPECT_EQ(run("$IF X == \"a>b\"", "a>b"), "yes");  // "==" is tried before ">"
    EXPECT_EQ(run("$IF X == \"a b\"", "a b"), "yes");
    EXPECT_EQ(run("$IF X==\"1\"", "1"), "yes");   // no blank at all: the text after the word
    EXPECT_EQ(run("$IFX == \"1\"", "1"), "no");    // the comparison text starts at the blank
    EXPECT_EQ(run("$IF X ==", "1"), "no");        // no right operand: an empty comparison
    EXPECT_EQ(run("$IF X != \"1\"\n$OR X == \"2\"", "2"), "yes");
}
