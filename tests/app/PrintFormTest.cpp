// A form line-data object printed through the form print library to a PDF:
// the values reach the fields named by their item ids, page by page, and a
// job that fails is reported as a failure and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/print/QVPagrinePrintJob.h"
#include "foundation/QVRegist.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageBox.h"
#include "tests/formprint/FormPrintTestUtil.h"
#include "tests/schedule16/PrintOutPutFixture.h"
#include "tests/schedule16/Schedule16TestEnv.h"
#include "tests/support/QtTestApp.h"

namespace fs = std::filesystem;

namespace {

// Members are built in this order and destroyed in reverse, so scoped, which takes the address of
// box, comes after it and lets go of it first. The constructor does the whole set-up, which leaves
// each test only its lines to lay out and the job to run.
struct PdfPrint {
    qvtest::TempDir dir{"printform"};
    qvtest::Schedule16Env env;
    CQVOutPutBaseB60 base;
    qvtest::CPrintOutPut out;
    CQVPagrineJobMaker maker;
    platform::RecordingMessageBox box;
    platform::ScopedMessageBoxService scoped{&box};

    PdfPrint() {
        qvtest::QtApp();
        fs::create_directories(dir.path() / "print");
        fptest::WriteDefinition(
            dir.path() / "print" / "B1601.TPT",
            qvtest::ReadFileText(fs::path(QV_SOURCE_DIR) / "tests/fixtures/schedule16/print-def.txt"));
        // CurrentFolder ends with a slash and PrintFolder is relative, so the two values joined
        // spell the folder where B1601.TPT was just written. Changing one without the other, or
        // without the create_directories call above, parts the settings from the file.
        CQVRegist regist("DORVI", "Qv72", 1);
        regist.SetValue("", dir.path().string() + "/", "CurrentFolder");
        regist.SetValue("Resource", "print/", "PrintFolder");
        platform::SettingsArea::Open("DORVI", "Qv72")
            ->SetValue("Printer\\B16", "ColorMode", platform::SettingsValue::Number(0));
        env.profile->CmEN16_KomonsakiName = "株式会社見本";
        env.Houjinzei().GetBepInfoJouken(BK_1601)->NendoString = "令六・四・一以後終了事業年度分";
        env.Houjinzei().GetJouken()->PRShougakuBikouKubun = 1;
        base.SetData(&env.data);
        // This amount is the one the first page's note is checked for: 2500000 has to come out as
        // "2,500,000円であり".
        base.GetShougakuGoukeiPtr()->Syutokukakaku = 2500000;
        out.SetData(&env.data);
        out.SetOutPutBase(&base);
        out.SetPrintJobMaker(&maker);
        out.Register();
        out.SetPrintSetting(qvtest::FormPrintSetting(0, 4));
        CPCCust::InitializePdfFile(HULTPRN_PDF_PAGE_DEFAULT, HULTPRN_PDF_OUTLINE_NONE, "schedule");
    }
    // The destructor's body runs before the members are destroyed, so the PDF job is closed while
    // the temporary folder and the message box still exist.
    ~PdfPrint() { CPCCust::UninitializePdfFile(); }

    // The text of a page without its spaces (fitted fields spread their letters).
    std::string PageText(const fs::path& pdf, int page) {
        // The same number for -f and -l limits the text to one page, and the final "-" sends it to
        // standard output.
        std::string text = fptest::RunCommand("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                              " -layout '" + pdf.string() + "' -");
        // Only spaces are removed and line breaks stay, so an expected text has to be written
        // without spaces and must lie on one line of the page.
        std::erase(text, ' ');
        return text;
    }
};

TEST(PrintForm, LinesAndHeaderReachTheirFieldsPageByPage) {
    PdfPrint p;
    // Ten lines fill two pages, 0 to 4 and 5 to 9. The checks that 名称5 is absent from the first
    // page and 名称4 from the second therefore sit on either side of the break.
    p.out.Lay({1, 1, 2, 4, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(p.out.Printout(), 1) << (p.box.shown.empty() ? "" : p.box.shown.back().text);
    const fs::path pdf = p.dir.path() / "schedule.pdf";
    ASSERT_EQ(CPCCust::WritePdfFile(pdf.c_str(), ""), 1);
    EXPECT_NE(fptest::RunCommand("pdfinfo '" + pdf.string() + "'").find("Pages:           2"), std::string::npos);

    const std::string first = p.PageText(pdf, 1);
    for (const char* expected : {"株式会社見本", "令六・四・一以後終了事業年度分", "令和", "名称0", "名称2", "2,000",
                                 "K4", "key4", "2,500,000円であり"})
        EXPECT_NE(first.find(expected), std::string::npos) << expected << "\n" << first;
    EXPECT_EQ(first.find("名称5"), std::string::npos) << first;
    EXPECT_EQ(first.find("not printed"), std::string::npos) << first;

    // Page 2 carries lines 5 to 9, the header again and no note.
    const std::string second = p.PageText(pdf, 2);
    for (const char* expected : {"株式会社見本", "名称5", "名称9", "9,000", "key9"})
        EXPECT_NE(second.find(expected), std::string::npos) << expected << "\n" << second;
    EXPECT_EQ(second.find("名称4"), std::string::npos) << second;
    EXPECT_EQ(second.find("円であり"), std::string::npos) << second;
}

TEST(PrintForm, AJobWithoutItsDefinitionSaysSoAndWritesNothing) {
    PdfPrint p;
    p.out.Lay({1, 1, 1, 1, 1});
    // The fixture has already written the definition, so it is removed here, just before the job
    // that needs it.
    fs::remove(p.dir.path() / "print" / "B1601.TPT");
    EXPECT_EQ(p.out.Printout(), 0);
    ASSERT_EQ(p.box.shown.size(), 1u);
    EXPECT_NE(p.box.shown[0].text.find("印刷定義ファイルがみつからないか内容が不正です。"), std::string::npos)
        << p.box.shown[0].text;
    // The PDF job opened by the fixture is still running; that it has no pages to write shows the
    // failed print added none.
    EXPECT_EQ(CPCCust::WritePdfFile((p.dir.path() / "x.pdf").c_str(), ""), PRN_ERR_NO_PAGES);
}

}  // namespace
