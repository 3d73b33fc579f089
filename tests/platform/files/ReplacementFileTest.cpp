// A file that replaces its target whole or not at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/ReplacementFile.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes past `limit` bytes fail as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit now = old_;
        now.rlim_cur = limit;
        ::setrlimit(RLIMIT_FSIZE, &now);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    sighandler_t oldHandler_;
};

TEST(ReplacementFile, ReplacesTheTargetWholeKeepingItsMode) {
    qvtest::TempDir dir("replace");
    const fs::path target = dir.path() / "out.xml";
    WriteFile(target, "old text that is longer");
    ::chmod(target.c_str(), 0640);
    CReplacementFile file;
    ASSERT_EQ(file.Create(target, "QVHJ"), 1);
    EXPECT_EQ(fs::path(file.GetTempPath()).parent_path(), dir.path());
    EXPECT_TRUE(fs::path(file.GetTempPath()).filename().string().starts_with("QVHJ"));
    EXPECT_EQ(qvtest::ReadFileText(target), "old text that is longer") << "untouched until the commit";
    ASSERT_EQ(file.Write("new", 3), 1);
    ASSERT_EQ(file.Commit(), 1);
    EXPECT_EQ(qvtest::ReadFileText(target), "new");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.xml"});
    struct stat st {};
    ::stat(target.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(ReplacementFile, AnUncommittedFileLeavesNothingBehind) {
    qvtest::TempDir dir("replace");
    const fs::path target = dir.path() / "out.xml";
    WriteFile(target, "earlier");
    {
        CReplacementFile file;
        ASSERT_EQ(file.Create(target, "QVHJ"), 1);
        ASSERT_EQ(file.Write("half", 4), 1);
    }
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.xml"});
    EXPECT_EQ(qvtest::ReadFileText(target), "earlier");
}

TEST(ReplacementFile, FailuresNameTheFileAndTouchNothing) {
    qvtest::TempDir dir("replace");
    // No such folder.
    CReplacementFile missing;
    EXPECT_EQ(missing.Create((dir.path() / "nofolder" / "out.xml").string(), "QVHJ"), 0);
    EXPECT_NE(missing.GetErrorText().find("No such file"), std::string::npos) << missing.GetErrorText();
    EXPECT_NE(missing.GetErrorPath().find("nofolder"), std::string::npos);
    // A folder where the file should go: the rename fails, the folder stays.
    const fs::path folder = dir.path() / "taken";
    fs::create_directory(folder);
    WriteFile(folder / "inside", "x");
    CReplacementFile onFolder;
    ASSERT_EQ(onFolder.Create(folder.string(), "QVHJ"), 1);
    ASSERT_EQ(onFolder.Write("text", 4), 1);
    EXPECT_EQ(onFolder.Commit(), 0);
    EXPECT_FALSE(onFolder.GetErrorText().empty());
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"taken"});
    EXPECT_EQ(qvtest::ReadFileText(folder / "inside"), "x");
}

TEST(ReplacementFile, AFullDiskKeepsTheEarlierFile) {
    qvtest::TempDir dir("replace");
    const fs::path target = dir.path() / "out.xml";
    WriteFile(target, "earlier");
    CReplacementFile file;
    ASSERT_EQ(file.Create(target, "QVHJ"), 1);
    {
        FileSizeLimit limit(4096);
        const std::string block(1000, 'x');
        int ok = 1;
        for (int i = 0; i < 10 && ok; ++i) ok = file.Write(block.data(), block.size());
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(file.GetErrorText(), "File too large");
        EXPECT_EQ(file.Write("y", 1), 0) << "the first error stays";
    }
    EXPECT_EQ(file.Commit(), 0);
    EXPECT_EQ(qvtest::ReadFileText(target), "earlier");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.xml"});
}

TEST(ReplacementFile, ALinkedTargetIsReplacedBehindItsLink) {
    qvtest::TempDir dir("replace");
    fs::create_directory(dir.path() / "real");
    const fs::path real = dir.path() / "real" / "out.xml";
    WriteFile(real, "earlier");
    const fs::path link = dir.path() / "link.xml";
    fs::create_symlink(real, link);
    CReplacementFile file;
    ASSERT_EQ(file.Create(link.string(), "QVHJ"), 1);
    ASSERT_EQ(file.Write("new", 3), 1);
    ASSERT_EQ(file.Commit(), 1);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(qvtest::ReadFileText(real), "new");
}

}  // namespace
