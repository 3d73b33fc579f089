// Running programs, opening files, deleting folders and file-in-use checks.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "foundation/QVFunc.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// A script that writes its argument count and each argument, one a line, to `out`.
fs::path ArgsRecorder(const fs::path& dir, const fs::path& out) {
    // The space in the name tests the program path too: a launcher that split its command line at
    // blanks would not find the script.
    const fs::path script = dir / "record args.sh";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the script is made executable and run. The output path stands between single quotes
    // and so must not contain one.
    std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '"
                          << out.string() << "'\nexit 0\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

std::string ReadAll(const fs::path& file) {
    // A file that does not exist yet reads as an empty text, which the polling loop in the opener
    // test relies on.
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Touch(const fs::path& file) { std::ofstream(file) << "x"; }

}  // namespace

TEST(QVFuncProcess, ArgumentsReachTheProgramWhole) {
    qvtest::TempDir dir("args");
    const fs::path out = dir.path() / "out.txt";
    const fs::path script = ArgsRecorder(dir.path(), out);
    const std::string hostile = "a b; touch '" + (dir.path() / "pwned").string() + "'";
    // Command substitution also works inside double quotes, so this catches quoting that would be
    // enough for the first argument.
    const std::string subst = "$(touch " + (dir.path() / "pwned2").string() + ")";
    EXPECT_EQ(RunProgramAndWait(script.string(), {hostile, subst, ""}, 1), 0);
    // The count 3, both texts unchanged, then a blank line for the empty third argument, which
    // would vanish if the arguments were joined and split again.
    EXPECT_EQ(ReadAll(out), "3\n" + hostile + "\n" + subst + "\n\n");
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
    EXPECT_FALSE(fs::exists(dir.path() / "pwned2"));
}

TEST(QVFuncProcess, RunProgramAndWaitMapsTheExitStatus) {
    // Exit codes 0, 1 and 2 come back as they are; 3, 9 and 42 become 9. In the last case the
    // shell kills itself, so there is no exit code at all, and that is 9 too.
    const std::pair<const char*, int> cases[] = {
        {"exit 0", 0}, {"exit 1", 1}, {"exit 2", 2}, {"exit 3", 9}, {"exit 9", 9}, {"exit 42", 9}, {"kill -9 $$", 9},
    };
    for (const auto& [command, result] : cases) EXPECT_EQ(RunProgramAndWait("sh", {"-c", command}, 1), result) << command;
    EXPECT_EQ(RunProgramAndWait("/nonexistent/program", {}, 1), 9);
    EXPECT_EQ(RunProgramAndWait("", {}, 1), 9);
    // Here 0 means failure, while 0 from RunProgramAndWait means the program ran and exited with
    // 0.
    EXPECT_EQ(StartProgram("/nonexistent/program", {}, 1), 0);
}

TEST(QVFuncProcess, OpenWithShellPassesThePathAsOneArgument) {
    qvtest::TempDir dir("open");
    const fs::path out = dir.path() / "out.txt";
    const fs::path script = ArgsRecorder(dir.path(), out);
    const std::string file = "-n my; file.pdf";
    ASSERT_TRUE(OpenWithShell(file, script.string()));
    // The opener may still be running when the call returns. 500 polls of 10 ms wait about 5
    // seconds; after that the comparison below fails instead of the test hanging.
    for (int i = 0; i < 500 && ReadAll(out).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ReadAll(out), "1\n./" + file + "\n");  // never read as an option
    EXPECT_FALSE(OpenWithShell("", script.string()));
    EXPECT_FALSE(OpenWithShell("x", "/nonexistent/opener"));
}

TEST(QVFuncProcess, DeleteFolderTreeNeverFollowsLinks) {
    qvtest::TempDir dir("tree");
    const fs::path outside = dir.path() / "outside";
    fs::create_directories(outside / "deep");
    Touch(outside / "keep.txt");
    Touch(outside / "deep" / "keep2.txt");

    const fs::path tree = dir.path() / "tree";
    fs::create_directories(tree / "sub" / "ro");
    Touch(tree / "a.txt");
    Touch(tree / "sub" / "ro" / "b.txt");
    fs::permissions(tree / "sub" / "ro" / "b.txt", fs::perms::owner_read);
    // Set last, because b.txt could not be created afterwards. The folder's permission decides
    // whether an ordinary user can remove b.txt, so the deletion has to lift it first.
    fs::permissions(tree / "sub" / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    fs::create_directory_symlink(outside, tree / "sub" / "link");
    fs::create_symlink(outside / "keep.txt", tree / "filelink");

    EXPECT_EQ(DeleteFolderTree(tree.string() + "/"), 1);
    EXPECT_FALSE(fs::exists(fs::symlink_status(tree)));
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
    EXPECT_TRUE(fs::exists(outside / "deep" / "keep2.txt"));

    // A link given as the folder goes itself.
    const fs::path link = dir.path() / "link";
    fs::create_directory_symlink(outside, link);
    EXPECT_EQ(DeleteFolderTree(link.string()), 1);
    // The link's target still exists, so a plain exists() would follow a link left behind;
    // symlink_status looks at the link itself.
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_TRUE(fs::exists(outside / "deep" / "keep2.txt"));

    EXPECT_EQ(DeleteFolderTree(""), 0);
    EXPECT_EQ(DeleteFolderTree("/"), 0);
    EXPECT_EQ(DeleteFolderTree("//"), 0);
    EXPECT_EQ(DeleteFolderTree("/tmp/.."), 0);
    // A folder that is already gone counts as deleted, unlike the refusals above.
    EXPECT_EQ(DeleteFolderTree((dir.path() / "missing").string()), 1);
}

TEST(QVFuncProcess, DeleteFolderTreeRefusesRelativePathsAndTheWorkingFolderWithItsAncestors) {
    qvtest::TempDir dir("cwd");
    const fs::path work = dir.path() / "a" / "b";
    fs::create_directories(work / "c");
    Touch(work / "keep.txt");
    fs::create_directory_symlink(dir.path() / "a", dir.path() / "link");
    const fs::path before = fs::current_path();
    fs::current_path(work);
    // The first five are relative. The others lead to the working folder a/b or to a folder above
    // it; link/b gets there through a symlink, so comparing path texts would miss it.
    const std::string refused[] = {".", "..", "./", "c/..", "c", work.string(), work.string() + "/",
                                   (dir.path() / "a").string(), dir.path().string(), (work / "c" / "..").string(),
                                   (dir.path() / "link" / "b").string()};
    for (const std::string& path : refused) EXPECT_EQ(DeleteFolderTree(path), 0) << path;
    EXPECT_TRUE(fs::exists(work / "keep.txt"));
    EXPECT_TRUE(fs::exists(work / "c"));
    EXPECT_EQ(DeleteFolderTree((work / "c").string()), 1);  // below the working folder
    EXPECT_EQ(DeleteFolderTree((dir.path() / "link").string()), 1);  // the link itself
    EXPECT_TRUE(fs::exists(work / "keep.txt"));
    fs::current_path(before);
}

TEST(QVFuncProcess, IsFileInUseSeesALockHeldElsewhere) {
    qvtest::TempDir dir("inuse");
    const fs::path file = dir.path() / "book.xml";
    Touch(file);
    EXPECT_EQ(IsFileInUse(file.string()), 0);
    const int fd = open(file.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to one open of the file, so another open conflicts with it even within
    // this process. A fcntl record lock would not.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    EXPECT_EQ(IsFileInUse(file.string()), 1);
    close(fd);
    EXPECT_EQ(IsFileInUse(file.string()), 0);  // the test's own open is gone again
    EXPECT_EQ(IsFileInUse((dir.path() / "missing").string()), 0);
}
