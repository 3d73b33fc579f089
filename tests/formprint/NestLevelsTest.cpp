// Nest levels that all print at once: every record, its closing line and its
// level's rule lines print once, group by group.
#include <gtest/gtest.h>

#include "tests/formprint/FormPrintTestUtil.h"

namespace {

// Level 1: a record line "R1" and a closing line "C1"; level 2 the same with
// "R2" and "C2" and an under line and a band over its closing line. Both
// levels are below NEXTPAGE, so they print at once.
const std::string kTwoLevels =
    "/MACROINF\n/END\n/USERINF\n/END\n/FILEINF\nFILECNT=1\n1=F\n/END\n/PAGEINF F\n"
    "FORMATKIND=NEST\n&FIX\n&END\n&BLOCK N\nXWIDTH=1000\nYWIDTH=500\nREP=40\nNEXTPAGE=9\n"
    "#RECORDMEMBER\nLEVEL=1\nLINE=1,1\n%DATAMEMBER\n"
    "!R1\nATR=1\nSTART=0,0\nWIDTH=1,1\nWIDTHFIELD=5,1\nFONTSIZE=350\n!END\n"
    "!C1\nATR=1\nSTART=0,A0\nWIDTH=1,1\nWIDTHFIELD=5,1\nFONTSIZE=350\n!END\n%END\n#END\n"
    "#RECORDMEMBER\nLEVEL=2\nLINE=1,1\nUNDER=PRN_UNDER_LINE\nUNDERSTART=1\nUNDEREND=2\n"
    "NETKIND=PRN_SHADE_LIGHT\nNETSTART=1\nNETEND=4\n%DATAMEMBER\n"
    "!R2\nATR=1\nSTART=1,0\nWIDTH=1,1\nWIDTHFIELD=5,1\nFONTSIZE=350\n!END\n"
    "!C2\nATR=1\nSTART=1,A0\nWIDTH=1,1\nWIDTHFIELD=5,1\nFONTSIZE=350\n!END\n%END\n#END\n&END\n/END\n";

void Record(CPCCust& job, const std::string& level, const std::string& name) {
    EXPECT_EQ(job.StartRecord(), 1);
    job.PutData(("R" + level).c_str(), name.c_str());
    job.PutData(("C" + level).c_str(), ("/" + name).c_str());
    EXPECT_EQ(job.EndRecord(), 1);
}

// Texts of every page in order; a level's rule lines (texts of spaces) as "_".
std::vector<std::string> Printed(const fptest::PreviewJob& preview) {
    std::vector<std::string> out;
    for (const auto& page : preview.Pages())
        for (const auto& e : page->GetElements()) {
            if (e->Kind() != PrnElementKind::String) continue;
            const std::string& text = static_cast<const CPrnStringElement&>(*e).GetString();
            if (text.empty()) continue;
            out.push_back(text.find_first_not_of(' ') == std::string::npos ? "_" : text);
        }
    return out;
}

}  // namespace

TEST(NestLevels, EachGroupInALevelOfItsOwnPrintsOnce) {
    fptest::PreviewJob preview(kTwoLevels);
    ASSERT_EQ(preview.started, 1);
    CPCCust& job = preview.job;
    const std::vector<std::pair<std::string, std::vector<std::string>>> groups = {{"a", {"a1", "a2"}}, {"b", {"b1"}}};
    for (const auto& [head, details] : groups) {
        EXPECT_EQ(job.StartLevel(1), 1);
        Record(job, "1", head);
        EXPECT_EQ(job.StartLevel(2), 1);
        for (const auto& d : details) Record(job, "2", d);
        EXPECT_EQ(job.EndLevel(), 1);
        EXPECT_EQ(job.EndLevel(), 1);
    }
    EXPECT_EQ(job.EndPcust(nullptr), 1);
    auto printed = Printed(preview);
    // Level 2's four rule elements (under, over, struck, band) follow its last
    // closing line; level 1's follow its own.
    EXPECT_EQ(printed, (std::vector<std::string>{"a", "a1", "/a1", "a2", "/a2", "_", "_", "_", "_", "/a", "_", "_", "_",
                                                 "_", "b", "b1", "/b1", "_", "_", "_", "_", "/b", "_", "_", "_", "_"}));
}

TEST(NestLevels, GroupsUnderOneUpperLevelPrintEachRecordOnce) {
    fptest::PreviewJob preview(kTwoLevels);
    ASSERT_EQ(preview.started, 1);
    CPCCust& job = preview.job;
    EXPECT_EQ(job.StartLevel(1), 1);
    for (const std::string head : {"a", "b"}) {
        Record(job, "1", head);
        EXPECT_EQ(job.StartLevel(2), 1);
        Record(job, "2", head + "1");
        Record(job, "2", head + "2");
        EXPECT_EQ(job.EndLevel(), 1);
    }
    EXPECT_EQ(job.EndLevel(), 1);
    EXPECT_EQ(job.EndPcust(nullptr), 1);
    // A level-1 record closes when the next starts; its rule lines come
    // after the last one only, as a held group's do.
    EXPECT_EQ(Printed(preview), (std::vector<std::string>{"a", "a1", "/a1", "a2", "/a2", "_", "_", "_", "_", "/a", "b",
                                                          "b1", "/b1", "b2", "/b2", "_", "_", "_", "_", "/b", "_", "_",
                                                          "_", "_"}));
}

// Details of a held level print as one group when their upper record's level
// ends, before its closing line, and never again.
TEST(NestLevels, HeldDetailsPrintBeforeTheirUpperRecordCloses) {
    std::string held = kTwoLevels;
    held.replace(held.find("NEXTPAGE=9"), 10, "NEXTPAGE=2");
    fptest::PreviewJob preview(held);
    ASSERT_EQ(preview.started, 1);
    CPCCust& job = preview.job;
    EXPECT_EQ(job.StartLevel(1), 1);
    Record(job, "1", "a");
    EXPECT_EQ(job.StartLevel(2), 1);
    Record(job, "2", "a1");
    Record(job, "2", "a2");
    EXPECT_EQ(job.EndLevel(), 1);
    EXPECT_EQ(job.EndLevel(), 1);
    EXPECT_EQ(job.StartLevel(1), 1);
    Record(job, "1", "b");
    EXPECT_EQ(job.EndLevel(), 1);
    EXPECT_EQ(job.EndPcust(nullptr), 1);
    EXPECT_EQ(Printed(preview), (std::vector<std::string>{"a", "a1", "/a1", "a2", "/a2", "_", "_", "_", "_", "/a", "_",
                                                          "_", "_", "_", "b", "/b", "_", "_", "_", "_"}));
}
