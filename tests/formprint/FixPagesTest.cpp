// FIX jobs of one form over many pages: every page filled is output, and
// the job counts them.
#include <gtest/gtest.h>

#include "tests/formprint/FormPrintTestUtil.h"

namespace {

const std::string kOneForm =
    "/MACROINF\n/END\n/USERINF\n/END\n/FILEINF\nFILECNT=1\n1=F\n/END\n/PAGEINF F\n"
    "FORMATKIND=FIX\n&FIX\n%FILEMEMBER\n!A\nATR=1\nSTART=1000,1000\nWIDTH=3500,500\nWIDTHFIELD=20,1\n"
    "FONTSIZE=350\n!END\n%END\n&END\n/END\n";

// The value of field A on each page output.
std::vector<std::string> PageValues(const fptest::PreviewJob& preview) {
    std::vector<std::string> out;
    for (const auto& page : preview.Pages())
        for (const auto& e : page->GetElements())
            if (e->Kind() == PrnElementKind::String) out.push_back(static_cast<const CPrnStringElement&>(*e).GetString());
    return out;
}

}  // namespace

TEST(FixPages, AJobOfNPagesOutputsNPages) {
    for (int n : {1, 2, 3}) {
        fptest::PreviewJob preview(kOneForm);
        ASSERT_EQ(preview.started, 1);
        std::vector<std::string> expected;
        for (int page = 1; page <= n; ++page) {
            expected.push_back("page " + std::to_string(page));
            EXPECT_EQ(preview.job.PutFileMember("A", expected.back().c_str(), 1), 1);
            if (page < n) {
                EXPECT_EQ(preview.job.BreakPage(1), 1);
            }
        }
        int count = -1;
        EXPECT_EQ(preview.job.EndPcust(&count), 1);
        EXPECT_EQ(count, n);
        EXPECT_EQ(PageValues(preview), expected) << n;
    }
}

// A break that says no page follows leaves nothing for the end of the job.
TEST(FixPages, ALastBreakEndsThePages) {
    fptest::PreviewJob preview(kOneForm);
    ASSERT_EQ(preview.started, 1);
    EXPECT_EQ(preview.job.PutFileMember("A", "one", 1), 1);
    EXPECT_EQ(preview.job.BreakPage(1), 1);
    EXPECT_EQ(preview.job.PutFileMember("A", "two", 1), 1);
    EXPECT_EQ(preview.job.BreakPage(0), 1);
    int count = -1;
    EXPECT_EQ(preview.job.EndPcust(&count), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(PageValues(preview), (std::vector<std::string>{"one", "two"}));
}
