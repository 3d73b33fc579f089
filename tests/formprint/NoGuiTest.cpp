// A job in a process without a GUI application object: nothing can be
// measured, so a job that lays pages out is refused at its start; the
// out-data file needs no measuring.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "formprint/PCCust.h"
#include "tests/formprint/FormPrintTestUtil.h"

TEST(NoGui, AJobThatLaysPagesOutIsRefusedAtItsStart) {
    if (QCoreApplication::instance()) {
        // Another test of this program made the GUI object: this one runs
        // again alone, in a process of its own.
        const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        int status = std::system(("'" + self + "' --gtest_filter=NoGui.* >/dev/null 2>&1").c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run alone, the test failed";
        return;
    }
    qvtest::TempDir dir("nogui");
    const auto def = dir.path() / "F.TPT";
    fptest::WriteDefinition(def, "/MACROINF\n/END\n/USERINF\n/END\n/FILEINF\nFILECNT=1\n1=F\n/END\n/PAGEINF F\n"
                                 "FORMATKIND=FIX\n&FIX\n%FILEMEMBER\n!A\nATR=1\nSTART=0,0\nWIDTH=3500,500\n"
                                 "WIDTHFIELD=20,1\n!END\n%END\n&END\n/END\n");
    for (int type : {1, 2, 4, 6}) {
        CPCCust job;
        EXPECT_EQ(job.StartPcust(def.c_str(), "", type, 1, -1, 1, "", 0, 0, nullptr), PRN_ERR_NO_DISPLAY) << type;
        EXPECT_NE(job.GetErrorText().find("GUI application"), std::string::npos) << job.GetErrorText();
        EXPECT_EQ(job.PutFileMember("A", "x", 1), PRN_ERR_NO_DISPLAY);
        EXPECT_EQ(job.BreakPage(0), PRN_ERR_NO_DISPLAY);
        EXPECT_EQ(job.EndPcust(nullptr), PRN_ERR_NO_DISPLAY);
    }
    CPCCust out;
    out.SetOutFilePath((dir.path() / "out.ini").c_str());
    ASSERT_EQ(out.StartPcust(def.c_str(), "", 3, 1, -1, 1, "", 0, 0, nullptr), 1);
    EXPECT_EQ(out.PutFileMember("A", "x", 1), 1);
    EXPECT_EQ(out.EndPcust(nullptr), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "out.ini"));
}
