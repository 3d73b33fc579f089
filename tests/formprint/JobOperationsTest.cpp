// Operations of a print job beside its main road: aborting, the typed puts
// of every width, the process-wide PDF and bulk files, scales by factor and
// by length, and vertical writing.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "formprint/PCCust.h"
#include "formprint/PCCustForm.h"
#include "formprint/PCFieldChar.h"
#include "formprint/PCValControl.h"
#include "tests/formprint/FormPrintTestUtil.h"

namespace fs = std::filesystem;

namespace {

// A number field of a FIX window, one under the other by its row.
std::string NumberField(const std::string& name, int row) {
    return "!" + name + "\nATR=2\nSTART=1000," + std::to_string(1000 + 600 * row) +
           "\nWIDTH=4000,500\nWIDTHFIELD=12,1\nFONTSIZE=400\nNMARK=PRN_STRING\n!END\n";
}

// Form A: FIX, with a number field for each typed file member; form B: SPREAD, whose
// block R holds the record fields.
std::string Definition() {
    std::string fix = "/PAGEINF A\nFORMATKIND=FIX\nPAPER=PRN_A4Y\n&FIX\n%FILEMEMBER\n";
    int row = 0;
    for (const char* name : {"S", "L", "F", "GONE"}) fix += NumberField(name, row++);
    fix += "%END\n&END\n/END\n";
    std::string spread = "/PAGEINF B\nFORMATKIND=SPREAD\nPAPER=PRN_A4Y\n&FIX\n&END\n&BLOCK R\nBLOCKSTART=1000,1000\n"
                         "XWIDTH=12000\nYWIDTH=600\nREP_Y=5,1\n";
    const char* cells[] = {"RS", "RL", "RF"};
    for (int i = 0; i < 3; ++i)
        spread += "!" + std::string(cells[i]) + "\nATR=2\nSTART=0," + std::to_string(i) +
                  "\nWIDTH=1,1\nWIDTHFIELD=12,1\nFONTSIZE=400\n!END\n";
    spread += "&END\n/END\n";
    return "/MACROINF\n/END\n/USERINF\n/END\n/FILEINF\nFILECNT=2\n1=A\n2=B\n/END\n" + fix + spread;
}

struct Job {
    qvtest::TempDir dir{"jobops"};
    fs::path def = dir.path() / "OPS.TPT";
    CPCCust job;
    Job() {
        fptest::EnsureApp();
        fptest::WriteDefinition(def, Definition());
    }
    int Start(int printType) { return job.StartPcust(def.c_str(), "ops", printType, 1, -1, 1, "", 0, 0, nullptr); }
};

// The file members S, L and F as a short, a long and a float, and the
// junction members JS, JI, JL, JF and JD as a short, an int, a long, a float
// and a double counting up from `junction`.
void PutTyped(CPCCust& job, short s, long l, float f, double junction) {
    EXPECT_EQ(job.PutFileMember("S", s, 1), 1);
    EXPECT_EQ(job.PutFileMember("L", l, 1), 1);
    EXPECT_EQ(job.PutFileMember("F", f, 1), 1);
    EXPECT_EQ(job.PutJuncMember("JS", static_cast<short>(junction)), 1);
    EXPECT_EQ(job.PutJuncMember("JI", static_cast<int>(junction) + 1), 1);
    EXPECT_EQ(job.PutJuncMember("JL", static_cast<long>(junction) + 2), 1);
    EXPECT_EQ(job.PutJuncMember("JF", static_cast<float>(junction) + 3), 1);
    EXPECT_EQ(job.PutJuncMember("JD", junction + 4), 1);
}

// The texts of the string elements of every page kept by a preview job.
std::vector<std::string> Texts(const CPrnDoc& doc) {
    std::vector<std::string> texts;
    for (const auto& page : doc.GetPages())
        for (const auto& e : page->GetElements())
            if (e->Kind() == PrnElementKind::String) texts.push_back(static_cast<const CPrnStringElement&>(*e).GetString());
    return texts;
}

// The PDF bytes with the value of its creation moment blanked: the writer
// stamps the current second, so two writes of the same pages may differ there.
std::string WithoutCreationDate(std::string pdf) {
    const std::string key = "/CreationDate (";
    const std::size_t at = pdf.find(key);
    if (at == std::string::npos) return pdf;
    const std::size_t end = pdf.find(')', at + key.size());
    if (end == std::string::npos) return pdf;
    return pdf.replace(at + key.size(), end - at - key.size(), "");
}

}  // namespace

TEST(JobOperations, AbortThrowsThePagesAwayAndEveryPutAnswersThree) {
    Job j;
    CPCCust idle;
    EXPECT_EQ(idle.Abort(), 13) << "no print document before a job";
    EXPECT_EQ(idle.IsAbort(), 0);
    EXPECT_EQ(idle.GetPrnPage(), nullptr);

    ASSERT_EQ(j.Start(6), 1);
    ASSERT_EQ(j.job.NextForm(), 1);  // form B
    ASSERT_EQ(j.job.StartBlock("R"), 1);
    EXPECT_NE(j.job.GetPrnPage(), nullptr) << "the page form B is filling";
    EXPECT_EQ(j.job.PutData("RS", static_cast<short>(1)), 1);
    EXPECT_EQ(j.job.Abort(), 1);
    EXPECT_NE(j.job.IsAbort(), 0);
    EXPECT_EQ(j.job.PutData("RL", 2L), 3);
    EXPECT_EQ(j.job.GetLastError(), 3);
    EXPECT_EQ(j.job.EndBlock(), 3) << "the last error first";

    // The abort mark can be lifted and set again, but no other failure.
    j.job.SetAbortFlg(0);
    EXPECT_EQ(j.job.GetLastError(), 1);
    j.job.SetAbortFlg(1);
    EXPECT_EQ(j.job.GetLastError(), 3);
    int pages = -1;
    EXPECT_EQ(j.job.EndPcust(&pages), 3);
    EXPECT_TRUE(j.job.GetPrnDoc()->GetPages().empty()) << "an aborted document outputs nothing";

    Job refused;
    ASSERT_EQ(refused.Start(6), 1);
    EXPECT_EQ(refused.job.PutData("RS", 1), 13);
    ASSERT_EQ(refused.job.StartBlock("NOSUCH"), 13);
    refused.job.SetAbortFlg(0);
    EXPECT_EQ(refused.job.GetLastError(), 13) << "only the abort mark is lifted";
}

TEST(JobOperations, TypedPutsOfEveryWidthReachTheirFields) {
    Job j;
    ASSERT_EQ(j.Start(6), 1);
    PutTyped(j.job, -32768, 2147483647L, 1250.0f, 7.0);
    EXPECT_EQ(j.job.PutFileMember("GONE", 5, 1), 1);
    EXPECT_EQ(j.job.PutFileMember("GONE", 6, 2), 1);
    // Junction values are looked up by conditions: each keeps its type.
    CPCValControl& store = *j.job.GetValControl();
    struct Junc {
        const char* name;
        int kind;
        double value;
    };
    for (const Junc& k : {Junc{"JS", PC_KIND_SHORT, 7}, Junc{"JI", PC_KIND_INT, 8}, Junc{"JL", PC_KIND_LONG, 9},
                          Junc{"JF", PC_KIND_FLOAT, 10}, Junc{"JD", PC_KIND_DOUBLE, 11}}) {
        ASSERT_EQ(store.GetMemberValue(k.name, 0), k.kind) << k.name;
        const CPCFieldVal& v = *store.GetCursor();
        const double got = k.kind == PC_KIND_SHORT   ? v.GetShort()
                           : k.kind == PC_KIND_FLOAT  ? v.GetFloat()
                           : k.kind == PC_KIND_DOUBLE ? v.GetDouble()
                                                      : v.GetInt();
        EXPECT_EQ(got, k.value) << k.name;
    }
    // Clearing takes one index of a file member, deleting every index.
    j.job.ClearFileMember("GONE", 2);
    EXPECT_EQ(store.GetMemberValue("GONE", 2), -1);
    EXPECT_EQ(store.GetMemberValue("GONE", 1), PC_KIND_INT);
    j.job.DeleteFileMember("GONE");
    EXPECT_EQ(store.GetMemberValue("GONE", 1), -1);
    ASSERT_EQ(j.job.BreakPage(1), 1);  // form A out, form B current
    ASSERT_EQ(j.job.StartBlock("R"), 1);
    EXPECT_EQ(j.job.PutData("RS", static_cast<short>(12)), 1);
    EXPECT_EQ(j.job.PutData("RL", 1234567L), 1);
    EXPECT_EQ(j.job.PutData("RF", 0.0f), 1);
    ASSERT_EQ(j.job.EndBlock(), 1);
    ASSERT_EQ(j.job.EndPcust(nullptr), 1);
    EXPECT_EQ(Texts(*j.job.GetPrnDoc()), (std::vector<std::string>{"-32768", "2147483647", "1250", "12", "1234567", "0"}));

    // Out-data: the value texts, "%d" for the integers and "%f" for floats.
    Job out;
    const fs::path file = out.dir.path() / "out.ini";
    out.job.SetOutFilePath(file.c_str());
    ASSERT_EQ(out.Start(3), 1);
    PutTyped(out.job, -5, 70000L, 2.5f, 0.25);
    ASSERT_EQ(out.job.EndPcust(nullptr), 1);
    EXPECT_EQ(qvtest::ReadFileText(file),
              "[FixMember]\r\nPAGE[1]=\"1\"\r\nS[1]=\"-5\"\r\nL[1]=\"70000\"\r\nF[1]=\"2.500000\"\r\n"
              "[JuncMember]\r\nJS=\"0\"\r\nJI=\"1\"\r\nJL=\"2\"\r\nJF=\"3.250000\"\r\nJD=\"4.250000\"\r\n");
}

TEST(JobOperations, ProcessWidePdfAndBulkFilesCollectTheirJobs) {
    Job j;
    CPCCust::InitializeBulkFile();
    CPCCust::InitializePdfFile(HULTPRN_PDF_PAGE_DEFAULT, HULTPRN_PDF_OUTLINE_NONE, "pdf");
    for (int type : {5, 4, 5}) {
        CPCCust job;
        ASSERT_EQ(job.StartPcust(j.def.c_str(), "", type, 1, -1, 1, "", 0, 0, nullptr), 1);
        ASSERT_EQ(job.PutFileMember("S", 1, 1), 1);
        ASSERT_EQ(job.EndPcust(nullptr), 1);
    }
    const fs::path bulk = j.dir.path() / "bulk.pdf";
    ASSERT_EQ(CPCCust::WriteBulkFile(bulk.c_str()), 1);
    std::string code, text;
    EXPECT_EQ(CPCCust::GetXdwLastErrorInfo(code, text), 0) << "no failure to tell";
    const std::string info = fptest::RunCommand("pdfinfo '" + bulk.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    std::ostringstream bulkStream, pdfStream;
    EXPECT_EQ(CPCCust::WriteBulkFile(bulkStream), 1);
    EXPECT_EQ(WithoutCreationDate(bulkStream.str()), WithoutCreationDate(qvtest::ReadFileText(bulk)))
        << "the same document into a stream";
    EXPECT_EQ(CPCCust::WritePdfFile(pdfStream, ""), 1);
    EXPECT_EQ(pdfStream.str().rfind("%PDF", 0), 0u);
    EXPECT_NE(WithoutCreationDate(pdfStream.str()), WithoutCreationDate(bulkStream.str())) << "one page, not two";

    // Emptied, the files have nothing to write and the bulk file says why.
    CPCCust::UninitializeBulkFile();
    CPCCust::UninitializePdfFile();
    const fs::path none = j.dir.path() / "none.pdf";
    EXPECT_EQ(CPCCust::WriteBulkFile(none.c_str()), PRN_ERR_NO_PAGES);
    EXPECT_FALSE(fs::exists(none));
    ASSERT_EQ(CPCCust::GetXdwLastErrorInfo(code, text), 1);
    EXPECT_EQ(code, std::to_string(PRN_ERR_NO_PAGES));
    EXPECT_FALSE(text.empty());
    std::ostringstream empty;
    EXPECT_EQ(CPCCust::WritePdfFile(empty, ""), PRN_ERR_NO_PAGES);
    EXPECT_TRUE(empty.str().empty());
}

TEST(JobOperations, ScalesByFactorAndByLengthApplyToTheirFormByName) {
    struct Case {
        const char* what;
        std::function<void(CPCCust&)> setup;
        int formX, formY;  // the form's scale after the read
        int pageX, pageY;  // the scale of its first page
    };
    const Case cases[] = {
        {"factors", [](CPCCust& j) { j.PutScale("A", 5000, 8000, 0); }, 5000, 8000, 10000, 10000},
        {"factors, y as x", [](CPCCust& j) { j.PutScale("A", 5000, 8000, 1); }, 5000, 5000, 10000, 10000},
        {"factors of two records multiply",
         [](CPCCust& j) {
             j.PutScale("A", 5000, 5000, 0);
             j.PutScale("A", 5000, 5000, 0);
         },
         2500, 2500, 10000, 10000},
        {"another form's factors", [](CPCCust& j) { j.PutScale("B", 5000, 5000, 0); }, 10000, 10000, 10000, 10000},
        // A4 is 2100 wide and 2970 long (0.1 mm): 210 more each way.
        {"lengths in 0.1 mm", [](CPCCust& j) { j.PutScaleLength("A", 210, 297, 0); }, 10000, 10000, 11000, 11000},
        {"lengths as a size, y as x",
         [](CPCCust& j) { j.PutScaleLength("A", CPrnSize(2100, 0, PRN_POS_HIMETRIC), 1); }, 10000, 10000, 11000,
         11000},
    };
    for (const Case& c : cases) {
        // The form's own scale once the definition is read, before a page of it.
        Job read;
        c.setup(read.job);
        ASSERT_EQ(read.Start(6), 1);
        EXPECT_EQ(read.job.PutScale("A", 1, 1, 0), 13) << "refused while a job is open";
        EXPECT_EQ(read.job.PutScaleLength("A", CPrnSize(1, 1, PRN_POS_HIMETRIC), 0), 13);
        ASSERT_EQ(read.job.NextForm(), 1);
        CSize scale;
        read.job.GetFormArray().front()->GetScale(scale);
        EXPECT_EQ(scale.cx, c.formX) << c.what;
        EXPECT_EQ(scale.cy, c.formY) << c.what;

        // The scale of its first page.
        Job printed;
        c.setup(printed.job);
        ASSERT_EQ(printed.Start(6), 1);
        ASSERT_EQ(printed.job.PutFileMember("S", 1, 1), 1);
        ASSERT_EQ(printed.job.BreakPage(0), 1) << c.what;
        ASSERT_EQ(printed.job.GetPrnDoc()->GetPages().size(), 1u);
        const CPrnPage& page = *printed.job.GetPrnDoc()->GetPages()[0];
        EXPECT_EQ(page.GetScaleX(), c.pageX) << c.what;
        EXPECT_EQ(page.GetScaleY(), c.pageY) << c.what;
    }
}

TEST(JobOperations, VerticalWritingTurnsTheTextWhateverTheArrangementSays) {
    fptest::EnsureApp();
    CPCFieldChar field;
    field.SetID("V");
    field.SetFieldPos(CPrnPos(1000, 2000, PRN_POS_HIMETRIC), CPrnSize(500, 1750, PRN_POS_HIMETRIC), 1);
    field.SetFieldSize({10, 1}, 1);
    CPCFont font;
    font.size = 350;
    field.SetFont(font, 1);
    field.PutRecordMemberData("縦書き");
    PrnElementArray horizontal, vertical;
    ASSERT_EQ(field.MakeElem(horizontal), 1);  // takes the field's settings, writes across
    ASSERT_EQ(field._makestring_tate(vertical, 0), 1);
    ASSERT_FALSE(horizontal.empty());
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_EQ(static_cast<const CPrnStringElement&>(*horizontal[0]).GetEscapement(), 0);
    const auto& turned = static_cast<const CPrnStringElement&>(*vertical[0]);
    EXPECT_EQ(turned.GetString(), "縦書き");
    EXPECT_EQ(turned.GetEscapement(), 90);
    EXPECT_EQ(turned.GetFontFaceName().rfind("@", 0), 0u) << turned.GetFontFaceName();
    // The one line runs down the right edge of the field from its top.
    EXPECT_EQ(turned.GetPos().x, 1000 + 500);
    EXPECT_EQ(turned.GetPos().y, 2000);
}
