// A file that replaces its target whole or not at all.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/ReplacementFile.h"
#include "platform/files/Temporaries.h"
#include "tests/support/TestEnv.h"

namespace fs = std::filesystem;

namespace {

// Drives CReplacementFile against real folders and judges it by what is left on disk: the target's
// bytes, mode and owner, and the full list of names beside it. A run goes through Create, which
// makes a temporary file, then Write, then Commit, which puts that file in the target's place. A
// step that returns 0 is followed up through the error text, path, number or refusal the object
// keeps. The clean-up of temporary files left by ended runs is tested through later runs with the
// same prefix. Steps that change the user or lower a hard limit run in a child process, which
// reports by its exit code.
void WriteFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Directory order is unspecified, so the names are sorted to let a test compare the whole list at
// once. Names with a leading dot are listed too, so a temporary file left behind shows up as an
// extra entry.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplacementFile, ReplacesTheTargetWholeKeepingItsMode) {
    qvtest::TempDir dir("replace");
    const fs::path target = dir.path() / "out.xml";
    // The old text has 23 characters and the new one 3, so writing into the old file without
    // cutting it would leave a tail and fail the comparison after the commit.
    WriteFile(target, "old text that is longer");
    ::chmod(target.c_str(), 07640);
    CReplacementFile file;
    ASSERT_EQ(file.Create(target, "QVHJ"), 1);
    // The temporary file has to be in the target's own folder, because a rename works only within
    // one file system.
    EXPECT_EQ(fs::path(file.GetTempPath()).parent_path(), dir.path());
    EXPECT_TRUE(fs::path(file.GetTempPath()).filename().string().starts_with(".QVHJ"));
    // The name that Create makes and the form that IsTemporaryName accepts must agree, or
    // leftovers would never be recognised for removal.
    EXPECT_TRUE(platform::IsTemporaryName(fs::path(file.GetTempPath()).filename().string()));
    EXPECT_EQ(qvtest::ReadFileText(target), "old text that is longer") << "untouched until the commit";
    ASSERT_EQ(file.Write("new", 3), 1);
    ASSERT_EQ(file.Commit(), 1);
    EXPECT_EQ(qvtest::ReadFileText(target), "new");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.xml"});
    struct stat st {};
    ::stat(target.c_str(), &st);
    // The mode set above, 07640, is setuid, setgid and sticky (07000) plus 0640. Masking with
    // 07777 rather than 0777 keeps those three bits in the comparison, so carrying one over would
    // fail here.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the permission bits, never setuid, setgid or sticky";
}

TEST(ReplacementFile, AnUncommittedFileLeavesNothingBehind) {
    qvtest::TempDir dir("replace");
    const fs::path target = dir.path() / "out.xml";
    WriteFile(target, "earlier");
    {
        // Neither Commit nor Discard is called: the end of the block destroys the object, and the
        // destructor alone must remove the half-written file.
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
    // The path is checked apart from the text, because the system's message alone does not say
    // which file it is about.
    EXPECT_NE(missing.GetErrorPath().find("nofolder"), std::string::npos);
    // A folder where the file should go: the rename fails, the folder stays.
    const fs::path folder = dir.path() / "taken";
    fs::create_directory(folder);
    WriteFile(folder / "inside", "x");
    CReplacementFile onFolder;
    // Create accepts a folder as the target, so a caller learns of this failure only from Commit
    // and must check its result.
    ASSERT_EQ(onFolder.Create(folder.string(), "QVHJ"), 1);
    ASSERT_EQ(onFolder.Write("text", 4), 1);
    EXPECT_EQ(onFolder.Commit(), 0);
    EXPECT_FALSE(onFolder.GetErrorText().empty());
    // The object is still alive here, so the temporary file was removed by the failed Commit
    // itself and not by the destructor.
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
        // A limit on the file size stands in for a full disk: writes succeed at first and then
        // fail part of the way through.
        qvtest::FileSizeLimit limit(4096);
        const std::string block(1000, 'x');
        int ok = 1;
        // Four blocks make 4000 bytes and fit under 4096; the fifth would reach 5000. Ten rounds
        // go well past the limit, and the loop stops at the first write that returns 0.
        for (int i = 0; i < 10 && ok; ++i) ok = file.Write(block.data(), block.size());
        EXPECT_EQ(ok, 0);
        EXPECT_EQ(file.GetErrorText(), "File too large");
        EXPECT_EQ(file.Write("y", 1), 0) << "the first error stays";
    }
    // Commit is called outside the limit's block, so its 0 has to come from the remembered write
    // error. Without that memory a file cut short would replace the good one.
    EXPECT_EQ(file.Commit(), 0);
    EXPECT_EQ(qvtest::ReadFileText(target), "earlier");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.xml"});
}

TEST(ReplacementFile, OnlyARegularFileOrNothingIsReplacedWhateverIsPutThereAndWhen) {
    // What stands at the target, put there before the file is created or
    // between creating and committing it: a link to a file elsewhere, a FIFO.
    enum Thing { Link, Fifo };
    struct Case {
        Thing thing;
        bool beforeCreate;
    };
    for (const Case c : {Case{Link, true}, Case{Link, false}, Case{Fifo, true}, Case{Fifo, false}}) {
        SCOPED_TRACE(testing::Message() << (c.thing == Link ? "link" : "fifo") << (c.beforeCreate ? " before" : " after"));
        qvtest::TempDir dir("replace");
        fs::create_directory(dir.path() / "real");
        const fs::path victim = dir.path() / "real" / "precious";
        WriteFile(victim, "earlier");
        const fs::path target = dir.path() / "out.xml";
        // ASSERT_EQ returns without a value, so it can stand only in a lambda that returns void.
        // It leaves the lambda and not the test.
        auto put = [&] {
            if (c.thing == Link) fs::create_symlink(victim, target);
            else ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
        };
        if (c.beforeCreate) put();
        CReplacementFile file;
        // Create returns 1 even when the link or FIFO is already there. The refusal comes from
        // Commit in both orders, so what stands at the target has to be looked at when committing.
        ASSERT_EQ(file.Create(target.string(), "QVHJ"), 1);
        if (!c.beforeCreate) put();
        ASSERT_EQ(file.Write("new", 3), 1);
        EXPECT_EQ(file.Commit(), 0);
        // The error names the target the caller asked for, not the temporary file, whose name
        // means nothing to a user.
        EXPECT_EQ(file.GetErrorPath(), target.string());
        EXPECT_EQ(file.GetErrorText(),
                  c.thing == Link ? "a symbolic link is not replaced" : "only a regular file is replaced");
        EXPECT_EQ(file.GetRefusal(),
                  c.thing == Link ? CReplacementFile::Refusal::Link : CReplacementFile::Refusal::NotAFile);
        // Had the commit gone through the link, the file it points to would now read "new".
        EXPECT_EQ(qvtest::ReadFileText(victim), "earlier");
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"out.xml", "real"}));
        EXPECT_TRUE(c.thing == Link ? fs::is_symlink(target) : fs::is_fifo(target));
    }
}

TEST(ReplacementFile, AnotherUsersFileKeepsItsOwnerOrIsNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files of another user";
    constexpr uid_t kOther = 65534;
    // The folder is opened to everyone with 0777, so the other user could make a temporary file in
    // it. The refusal below must then come from the owner of the target and not from the folder's
    // permissions.
    qvtest::TempDir dir("replace");
    ::chmod(dir.path().c_str(), 0777);
    const fs::path target = dir.path() / "out.xml";
    WriteFile(target, "theirs");
    ASSERT_EQ(::chown(target.c_str(), kOther, kOther), 0);
    // The mode is set after the owner because chown may clear the setuid bit. 04755 should come
    // out of the commit as 0755.
    ASSERT_EQ(::chmod(target.c_str(), 04755), 0);

    // A process that may give the file back to its owner keeps the owner.
    {
        CReplacementFile file;
        ASSERT_EQ(file.Create(target.string(), "QVHJ"), 1);
        ASSERT_EQ(file.Write("new", 3), 1);
        ASSERT_EQ(file.Commit(), 1);
        struct stat st {};
        ASSERT_EQ(::lstat(target.c_str(), &st), 0);
        // This process runs as root, so a new file would belong to user 0 unless it were given
        // back before taking the target's place.
        EXPECT_EQ(st.st_uid, kOther);
        EXPECT_EQ(st.st_gid, kOther);
        EXPECT_EQ(st.st_mode & 07777, 0755u);
    }
    // One that may not leaves it: the other user runs the export into root's file.
    ASSERT_EQ(::chown(target.c_str(), 0, 0), 0);
    const qvtest::ProcessRootPassable forTheOtherUser;
    // The user is changed in a child, since the ids belong to the whole process and later steps
    // need root again. Exit code 10 means the ids could not be changed, 11 that Create did not
    // refuse, and 12 that the reason was a different one.
    EXPECT_EQ(qvtest::ExitCodeInChild([&] {
                  // The group goes first: once the effective user is no longer root, the process
                  // may not change its group freely.
                  if (::setegid(kOther) != 0 || ::seteuid(kOther) != 0) return 10;
                  CReplacementFile file;
                  if (file.Create(target.string(), "QVHJ") != 0) return 11;
                  return file.GetErrorText() == "the file of another owner is not replaced" &&
                                 file.GetRefusal() == CReplacementFile::Refusal::OtherOwner
                             ? 0
                             : 12;
              }),
              0);
    // Nor does a file of another owner put there while the file was written.
    ::unlink(target.c_str());
    CReplacementFile late;
    // The target has just been removed, so there is no owner to compare and Create succeeds.
    // Commit must look again.
    ASSERT_EQ(late.Create(target.string(), "QVHJ"), 1);
    WriteFile(target, "theirs");
    ASSERT_EQ(::chown(target.c_str(), kOther, kOther), 0);
    // This is refused even though root could give the file back to its owner, as the first block
    // did: the file was not there when Create ran.
    EXPECT_EQ(late.Commit(), 0);
    EXPECT_EQ(late.GetErrorText(), "the file of another owner is not replaced");
    EXPECT_EQ(late.GetRefusal(), CReplacementFile::Refusal::OtherOwner);
    EXPECT_EQ(qvtest::ReadFileText(target), "theirs");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.xml"});
}

// Only files this program made and no live run holds are removed: named
// exactly as it names them, of this user, with their lock free. A run whose
// process id names no process here (another pid namespace, another computer
// on a network folder) still holds its lock. Names of earlier versions'
// temporary files, without the '.' and the ".tmp", may be exports and stay.
TEST(ReplacementFile, TemporaryFilesOfEndedRunsAreRemovedAndNothingElse) {
    qvtest::TempDir dir("replace");
    const std::string pid = std::to_string(qvtest::EndedProcessId());
    const std::string dead = ".QVHJ" + pid + "-";
    // The parent process is alive, but nobody holds this file's lock. It is removed all the same,
    // so a live process id alone does not protect a file.
    const std::string unlockedLivePid = ".QVHJ" + std::to_string(::getppid()) + "-Ab0cde.tmp";
    const std::vector<std::string> removed{dead + "abcdef.tmp", dead + "x9Zq01.tmp", unlockedLivePid};
    // These names miss the form by little: five or seven characters instead of six, an underscore
    // among them, a zero before the process id, another prefix, no ".tmp", text after it, or no
    // leading dot.
    std::vector<std::string> kept{dead + "backup of the old export.xml", dead + "abcde.tmp", dead + "abcdefg.tmp",
                                  dead + "abc_ef.tmp", ".QVHJ0" + pid + "-abcdef.tmp", ".QVHJnotes.txt",
                                  ".OTHER" + pid + "-abcdef.tmp", dead + "abcdef", dead + "abcdef.tmp.xml",
                                  "QVHJ" + pid + "-abcdef.tmp", "QVHJ" + pid + "-abcdef", "QVHJ2024-report"};
    for (const auto& names : {removed, kept})
        for (const std::string& name : names) WriteFile(dir.path() / name, "left");
    // "folder" has six letters, so this name fits the form completely; only its being a directory
    // keeps it.
    fs::create_directory(dir.path() / (dead + "folder.tmp"));
    kept.push_back(dead + "folder.tmp");
    if (::geteuid() == 0) {
        // "Other0" also fits the form, which leaves the owner as the only reason to keep the file.
        // Giving a file away needs root, hence the condition.
        kept.push_back(dead + "Other0.tmp");
        WriteFile(dir.path() / kept.back(), "another user's");
        ASSERT_EQ(::chown((dir.path() / kept.back()).c_str(), 65534, 65534), 0);
    }
    std::string elsewhere;
    // The reverse of the parent's case: the process id has ended but the lock is held through this
    // descriptor, so the file must stay until it is closed.
    const int held = qvtest::HoldTemporaryOfRunElsewhere(dir.path(), "QVHJ", std::stoi(pid), elsewhere);
    ASSERT_GE(held, 0);
    kept.push_back(elsewhere);

    // A run of this process keeps its file through another run's clean-up.
    CReplacementFile live;
    ASSERT_EQ(live.Create((dir.path() / "live.xml").string(), "QVHJ"), 1);
    CReplacementFile file;
    ASSERT_EQ(file.Create((dir.path() / "out.xml").string(), "QVHJ"), 1);
    ASSERT_EQ(file.Commit(), 1);
    EXPECT_TRUE(fs::exists(live.GetTempPath()));
    ASSERT_EQ(live.Commit(), 1);
    kept.insert(kept.end(), {"live.xml", "out.xml"});
    // Names returns a sorted list, so the expected one is sorted too. Comparing whole lists shows
    // both that the leftovers are gone and that nothing else was taken.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(dir.path()), kept);

    // Once that run ends, its file goes with the next.
    ::close(held);
    // The file kept above goes now, with the same name and process id; only its lock has changed.
    // The object is used again after its Commit, which Create allows.
    ASSERT_EQ(file.Create((dir.path() / "out.xml").string(), "QVHJ"), 1);
    file.Discard();
    EXPECT_FALSE(fs::exists(dir.path() / elsewhere));
}

// A finished file never has the form of a temporary file's name, so no
// clean-up takes it for a killed run's: a target of that form is refused
// before anything is made, and one named as earlier versions named their
// temporary files is written and stays through the next run's clean-up.
TEST(ReplacementFile, NoTargetIsNamedAsATemporaryFile) {
    qvtest::TempDir dir("replace");
    // The last name does not begin with the prefix given to Create and is refused as well: the
    // form of the name decides, whatever the prefix.
    for (const char* name : {".QVHJ12345-abcdef.tmp", ".QVHJ0-abcdef.tmp", ".report 2024-abcdef.tmp"}) {
        SCOPED_TRACE(name);
        CReplacementFile file;
        EXPECT_EQ(file.Create((dir.path() / name).string(), "QVHJ"), 0);
        EXPECT_EQ(file.GetRefusal(), CReplacementFile::Refusal::TemporaryName);
        EXPECT_EQ(file.GetErrorNumber(), EINVAL);
        EXPECT_TRUE(fs::is_empty(dir.path()));
    }
    const std::vector<std::string> finished{"QVHJ12345-abcdef", "QVHJ2024-report"};
    for (const std::string& name : finished) {
        CReplacementFile file;
        ASSERT_EQ(file.Create((dir.path() / name).string(), "QVHJ"), 1);
        ASSERT_EQ(file.Write("an export", 9), 1);
        ASSERT_EQ(file.Commit(), 1);
    }
    // One more run with the same prefix gives the clean-up its chance to take the finished files,
    // whose names resemble temporary ones but lack the dot and the ".tmp".
    CReplacementFile next;
    ASSERT_EQ(next.Create((dir.path() / "next.xml").string(), "QVHJ"), 1);
    ASSERT_EQ(next.Commit(), 1);
    for (const std::string& name : finished) EXPECT_EQ(qvtest::ReadFileText(dir.path() / name), "an export") << name;
}

TEST(Temporaries, TheNameFormIsALeadingDotAPidSixCharactersAndTmp) {
    // The prefix may be missing, be a space, or contain dots and hyphens of its own: in
    // ".x.settings-42-ZZZZZZ.tmp" the process id is the 42 before the last hyphen. Ids from 0 to
    // 2147483647 are accepted.
    for (const char* name : {".QVHJ1-abcdef.tmp", ".QVHJ2147483647-Ab0cde.tmp", ".1-abcdef.tmp",
                             ".x.settings-42-ZZZZZZ.tmp", ".QVHJ0-abcdef.tmp", ". 9-000000.tmp"})
        EXPECT_TRUE(platform::IsTemporaryName(name)) << name;
    // Each of these breaks the form somewhere, for example by a missing process id, letters in its
    // place, or ".TMP" in capitals.
    for (const char* name : {"QVHJ1-abcdef.tmp", ".QVHJ1-abcdef", ".QVHJ-abcdef.tmp", ".QVHJx-abcdef.tmp",
                             ".QVHJ1-abcde.tmp", ".QVHJ1-abcdefg.tmp", ".QVHJ1-abc_ef.tmp", ".QVHJ1-abcdef.tmp.xml",
                             ".QVHJ1-abcdef.TMP", "QVHJ12345-abcdef", "QVHJ2024-report", ".tmp", "."})
        EXPECT_FALSE(platform::IsTemporaryName(name)) << name;
    EXPECT_FALSE(platform::IsTemporaryName(""));
    // The six X mark the place of the random characters, in the form mkstemps takes for a name
    // with a fixed ending.
    EXPECT_EQ(platform::TemporaryNamePattern("QVHJ"), ".QVHJ" + std::to_string(::getpid()) + "-XXXXXX.tmp");
}

TEST(ReplacementFile, AFileSizeLimitFailsTheWriteInsteadOfEndingTheProcess) {
    qvtest::TempDir dir("replace");
    const fs::path target = dir.path() / "out.xml";
    WriteFile(target, "earlier");
    // The child first gives SIGXFSZ its default action, which ends a process. An ignored signal
    // inherited from the parent would otherwise hide whether the class deals with it.
    const int code = qvtest::ExitCodeInChild([&] {
        ::signal(SIGXFSZ, SIG_DFL);
        // Both the soft and the hard limit are lowered. An ordinary process cannot raise the hard
        // one again, so this must not happen in the test process itself.
        rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        CReplacementFile file;
        if (file.Create(target.string(), "QVHJ") != 1) return 10;
        const std::string block(1000, 'x');
        int ok = 1;
        for (int i = 0; i < 10 && ok; ++i) ok = file.Write(block.data(), block.size());
        // The signal must turn into an ordinary failed write with the message of EFBIG. Code 10
        // stands for a failed Create, 11 for a wrong write result and 12 for a Commit that went
        // through.
        if (ok || file.GetErrorText() != std::strerror(EFBIG)) return 11;
        return file.Commit() == 0 ? 0 : 12;
    });
    EXPECT_EQ(code, 0) << "-1: the process was ended by the signal";
    EXPECT_EQ(qvtest::ReadFileText(target), "earlier");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"out.xml"});
}

}  // namespace
