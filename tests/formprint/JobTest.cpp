// Whole print jobs over the project's own definition file (a cover page, a
// register in repeated blocks and a ledger in levels): to PDF, checked with
// outside tools, and to the out-data file, checked byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "formprint/PCCust.h"
#include "formprint/PCCustForm.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace fs = std::filesystem;

namespace {

// Puts the sample definition and its seal image side by side in a directory of the test's own, so
// each test may change or add files there.
struct JobFiles {
    qvtest::TempDir dir{"job"};
    fs::path def;
    JobFiles() {
        fptest::EnsureApp();
        def = dir.path() / "SAMPLE.TPT";
        fptest::WriteDefinition(def, qvtest::ReadFileText(fptest::FixtureDir() / "sample-def.txt"));
        // With an error code argument a failed copy does not throw, so the test goes on without
        // the image.
        std::error_code ec;
        fs::copy_file(fptest::FixtureDir() / "seal.png", dir.path() / "seal.png", ec);
    }
};

// The calls of a client that fills all three forms.
void FillSample(CPCCust& job) {
    EXPECT_EQ(job.PutFileMember("会社名", "株式会社テスト", 1), 1);
    EXPECT_EQ(job.PutFileMember("期末", 1234567, 1), 1);
    EXPECT_EQ(job.PutFileMember("区分", "1", 1), 1);
    EXPECT_EQ(job.PutFileMember("確定", "1", 1), 1);
    // The first call here that reads the definition, so a fault in its text shows at this point
    // and not at StartPcust; hence the error text in the message.
    EXPECT_EQ(job.BreakPage(1), 1) << job.GetErrorText();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(job.StartBlock("資産"), 1);
        EXPECT_EQ(job.PutData("名称", ("建物" + std::to_string(i)).c_str()), 1);
        EXPECT_EQ(job.PutData("取得価額", -1000.0 * (i + 1)), 1);
        EXPECT_EQ(job.EndBlock(), 1);
    }
    EXPECT_EQ(job.BreakPage(1), 1);
    EXPECT_EQ(job.NextForm(), 1);
    EXPECT_EQ(job.StartLevel(1), 1);
    // Amounts run from 25,000 to 125,000. The ledger page takes three records, so these five make
    // two pages.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(job.StartRecord(), 1);
        EXPECT_EQ(job.PutData("番号", i + 1), 1);
        EXPECT_EQ(job.PutData("名称", "機械装置"), 1);
        EXPECT_EQ(job.PutData("金額", 25000.0 * (i + 1)), 1);
        EXPECT_EQ(job.EndRecord(), 1);
    }
    EXPECT_EQ(job.EndLevel(), 1);
}

}  // namespace

TEST(Job, PrintsAllFormsToOnePdf) {
    JobFiles f;
    // The PDF is kept by static functions, apart from the job object: set it up before the job
    // starts, write it after EndPcust, and release it last.
    CPCCust::InitializePdfFile(HULTPRN_PDF_PAGE_DEFAULT, HULTPRN_PDF_OUTLINE_NONE, "sample");
    CPCCust job;
    job.SetBMPImageFileDir(f.dir.path().c_str());
    ASSERT_EQ(job.StartPcust(f.def.c_str(), "", 4, 1, -1, 1, "", 0, 0, nullptr), 1);
    FillSample(job);
    int pages = 0;
    ASSERT_EQ(job.EndPcust(&pages), 1);
    // Three forms but four pages: cover, register and two for the ledger.
    EXPECT_EQ(pages, 4);
    std::vector<std::string> info;
    job.GetUseInf(&info);
    EXPECT_EQ(info, (std::vector<std::string>{"様式 サンプル", "version 1"}));

    fs::path pdf = f.dir.path() / "sample.pdf";
    ASSERT_EQ(CPCCust::WritePdfFile(pdf.c_str(), ""), 1);
    CPCCust::UninitializePdfFile();
    // Needs pdfinfo and pdftotext on the machine; the searched text includes pdfinfo's own column
    // spacing.
    std::string meta = fptest::RunCommand("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(meta.find("Pages:           4"), std::string::npos) << meta;
    EXPECT_NE(meta.find("(A4)"), std::string::npos) << meta;
    EXPECT_NE(meta.find("Title:           sample"), std::string::npos) << meta;
    std::string text = fptest::RunCommand("pdftotext -layout '" + pdf.string() + "' -");
    for (const char* expected : {"減価償却資産の明細", "株式会社テスト", "1,234,567", "法人", "資産一覧表", "建物0",
                                 "-4,000", "元帳", "機械装置", "125,000"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // Page by page: the ledger's fourth and fifth records went to a page of their own.
    std::string last = fptest::RunCommand("pdftotext -f 4 -l 4 -layout '" + pdf.string() + "' -");
    // 100,000 is the fourth record's amount and 75,000 the third's, so finding one without the
    // other puts the page break between them.
    EXPECT_NE(last.find("100,000"), std::string::npos) << last;
    EXPECT_EQ(last.find("75,000"), std::string::npos) << last;
}

TEST(Job, WritesTheOutDataFileByteForByte) {
    JobFiles f;
    fs::path out = f.dir.path() / "out.ini";
    CPCCust job;
    // Type 3 writes the data of the calls to this path instead of printing, so the job ends with 0
    // pages.
    job.SetOutFilePath(out.c_str());
    ASSERT_EQ(job.StartPcust(f.def.c_str(), "", 3, 1, -1, 1, "", 0, 0, nullptr), 1);
    EXPECT_EQ(job.PutFileMember("会社名", "株式会社テスト", 1), 1);
    EXPECT_EQ(job.PutFileMember("期末", 1234567.5, 1), 1);
    EXPECT_EQ(job.PutFileMember("会社名", "二行目", 7), 1);  // the index gives way to a running number
    EXPECT_EQ(job.PutFileMember("区分", 1, 1), 1);
    // Code 11 does not stick here: the calls after the two refusals go on returning 1.
    EXPECT_EQ(job.PutFileMember("区=分", 1, 1), 11);  // a key the file cannot hold is refused
    EXPECT_EQ(job.PutFileMember("区分", "二\n行", 1), 11);
    EXPECT_EQ(job.BreakPage(1), 1);
    EXPECT_EQ(job.StartBlock("資産"), 1);
    EXPECT_EQ(job.PutData("名称", "建物"), 1);
    EXPECT_EQ(job.PutData("取得価額", 1500000L), 1);
    EXPECT_EQ(job.EndBlock(), 1);
    EXPECT_EQ(job.StartBlock("資産"), 1);
    EXPECT_EQ(job.PutData("名称", "車両"), 1);
    // The product is an int, -250000, which a 16-bit short could not hold; the calls around it
    // pass long, short and float values.
    EXPECT_EQ(job.PutData("取得価額", static_cast<short>(-25000) * 10), 1);
    EXPECT_EQ(job.EndBlock(), 1);
    EXPECT_EQ(job.PutJuncMember("備考", "注記"), 1);
    EXPECT_EQ(job.PutJuncMember("備考", "最終 \"引用\""), 1);
    EXPECT_EQ(job.NextForm(), 1);
    EXPECT_EQ(job.StartLevel(1), 1);
    EXPECT_EQ(job.StartRecord(), 1);
    EXPECT_EQ(job.PutData("番号", static_cast<short>(1)), 1);
    EXPECT_EQ(job.PutData("金額", 25000.0f), 1);
    EXPECT_EQ(job.EndRecord(), 1);
    EXPECT_EQ(job.EndLevel(), 1);
    int pages = -1;
    ASSERT_EQ(job.EndPcust(&pages), 1);
    EXPECT_EQ(pages, 0);
    // The whole file is compared, so a change in the order, numbering or quoting of entries needs
    // a new fixture.
    EXPECT_EQ(qvtest::ReadFileText(out), qvtest::ReadFileText(fptest::FixtureDir() / "outdata-job.ini"));
}

TEST(Job, ABrokenDefinitionEndsTheJobWithItsCodeAndLineAndWritesNothing) {
    JobFiles f;
    std::string text = qvtest::ReadFileText(fptest::FixtureDir() / "sample-def.txt");
    // Both texts have five characters, so every later line keeps its number. If the fixture had no
    // ATR=3, replace would throw at npos and the test would fail at once.
    text.replace(text.find("ATR=3"), 5, "ATR=7");  // no such field kind
    fptest::WriteDefinition(f.def, text);
    fs::path out = f.dir.path() / "out.ini";
    // The same fault must stop the out-data job and the PDF job alike.
    for (int type : {3, 4}) {
        CPCCust::InitializePdfFile(HULTPRN_PDF_PAGE_DEFAULT, HULTPRN_PDF_OUTLINE_NONE, "");
        CPCCust job;
        job.SetOutFilePath(out.c_str());
        // Starting the job and storing a file member both succeed, as neither reports on the
        // definition's text; the fault comes out at BreakPage.
        ASSERT_EQ(job.StartPcust(f.def.c_str(), "", type, 1, -1, 1, "", 0, 0, nullptr), 1);
        EXPECT_EQ(job.PutFileMember("会社名", "x", 1), 1);
        EXPECT_EQ(job.BreakPage(0), 14);
        EXPECT_EQ(job.GetCustFileLine(), 80);  // the field's last line, where its kind was looked for
        EXPECT_NE(job.GetErrorText().find("line 80"), std::string::npos) << job.GetErrorText();
        EXPECT_EQ(job.StartBlock("資産"), 14);  // the job keeps answering its error
        EXPECT_EQ(job.EndPcust(nullptr), 14);
        EXPECT_EQ(job.StartPcust(f.def.c_str(), "", type, 1, -1, 1, "", 0, 0, nullptr), 13);  // a failed job stays open
        EXPECT_FALSE(fs::exists(out));
        EXPECT_EQ(CPCCust::WritePdfFile((f.dir.path() / "x.pdf").c_str(), ""), PRN_ERR_NO_PAGES);
        EXPECT_FALSE(fs::exists(f.dir.path() / "x.pdf"));
    }
}
