// FIX jobs over many pages: every page given is output once, none more, and
// the job counts them.
#include <gtest/gtest.h>

#include "tests/formprint/FormPrintTestUtil.h"

namespace {

// A FIX form of the fields named, one below the other.
std::string FixForm(const std::string& name, const std::vector<std::string>& fields = {"A"}) {
    std::string def = "/PAGEINF " + name + "\nFORMATKIND=FIX\n&FIX\n%FILEMEMBER\n";
    int top = 1000;
    for (const auto& field : fields) {
        def += "!" + field + "\nATR=1\nSTART=1000," + std::to_string(top) +
               "\nWIDTH=3500,500\nWIDTHFIELD=20,1\nFONTSIZE=350\n!END\n";
        top += 600;
    }
    return def + "%END\n&END\n/END\n";
}
const std::string kHead = "/MACROINF\n/END\n/USERINF\n/END\n/FILEINF\n";
const std::string kOneForm = kHead + "FILECNT=1\n1=F\n/END\n" + FixForm("F");
const std::string kTwoForms = kHead + "FILECNT=2\n1=F\n2=G\n/END\n" + FixForm("F") + FixForm("G");
// Form 1 holds A, form 2 holds B and the page number.
const std::string kFormsAB = kHead + "FILECNT=2\n1=F\n2=G\n/END\n" + FixForm("F") + FixForm("G", {"B", "PAGE"});

// The texts printed on each page output, one space apart ("" for a blank page).
std::vector<std::string> PageValues(const fptest::PreviewJob& preview) {
    std::vector<std::string> out;
    for (const auto& page : preview.Pages()) {
        out.emplace_back();
        for (const auto& e : page->GetElements())
            if (e->Kind() == PrnElementKind::String)
                out.back() += (out.back().empty() ? "" : " ") + static_cast<const CPrnStringElement&>(*e).GetString();
    }
    return out;
}

}  // namespace

// Each row: the calls of a job ("+v" puts v into A, "B+v" into B, "|" is
// BreakPage(1), "0" BreakPage(0), ">" NextForm) and the text of each page
// output. The forms of the list not yet output print at the end of the job;
// once the breaks have gone past the list, a page is output when a value was
// put since the last break or NextForm.
TEST(FixPages, AJobPrintsExactlyThePagesItWasGiven) {
    struct Case {
        const std::string& definition;
        std::vector<std::string> calls, pages;
    } cases[] = {
        {kOneForm, {"+page 1"}, {"page 1"}},
        {kOneForm, {"+page 1", "|", "+page 2"}, {"page 1", "page 2"}},
        {kOneForm, {"+page 1", "|", "+page 2", "|", "+page 3"}, {"page 1", "page 2", "page 3"}},
        // Every page ended by a break: nothing is left for the end of the job.
        {kOneForm, {"+page 1", "|", "+page 2", "|", "+page 3", "|"}, {"page 1", "page 2", "page 3"}},
        {kTwoForms, {"+A", "|", "+B", "|"}, {"A", "B"}},
        {kTwoForms, {"+A", "|", "+B"}, {"A", "B"}},
        // The form a break or NextForm moved to prints at the end, with what
        // the job holds for it, though nothing was put after the move.
        {kFormsAB, {"+a", "B+b", "|"}, {"a", "b 2"}},
        {kFormsAB, {"+a", "|"}, {"a", "2"}},
        {kFormsAB, {"+a", "B+b", ">"}, {"b 1"}},
        {kFormsAB, {"+a", "B+b", "|", "|"}, {"a", "b 2"}},
        {kOneForm, {"+one", "|", "+two", "0"}, {"one", "two"}},
        // A page given after a break that said it was the last still prints.
        {kOneForm, {"+one", "0", "+two"}, {"one", "two"}},
        // A form passed over by NextForm prints nothing; the one it goes on to does.
        {kOneForm, {"+one", ">", "+two"}, {"two"}},
        {kOneForm, {"+one", "|", ">"}, {"one"}},
        // A job given nothing prints its form once, blank.
        {kOneForm, {}, {""}},
    };
    int row = 0;
    for (const auto& c : cases) {
        fptest::PreviewJob preview(c.definition);
        ASSERT_EQ(preview.started, 1);
        for (const auto& call : c.calls) {
            if (auto plus = call.find('+'); plus != std::string::npos)
                EXPECT_EQ(preview.job.PutFileMember(plus ? call.substr(0, plus).c_str() : "A",
                                                    call.substr(plus + 1).c_str(), 1),
                          1);
            else if (call == ">")
                EXPECT_EQ(preview.job.NextForm(), 1);
            else
                EXPECT_EQ(preview.job.BreakPage(call == "|" ? 1 : 0), 1);
        }
        int count = -1;
        EXPECT_EQ(preview.job.EndPcust(&count), 1);
        EXPECT_EQ(PageValues(preview), c.pages) << "row " << row;
        EXPECT_EQ(count, static_cast<int>(c.pages.size())) << "row " << row;
        ++row;
    }
}
