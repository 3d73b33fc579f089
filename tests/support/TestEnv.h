#pragma once
// Test helpers shared by every test program.
#include <filesystem>
#include <functional>
#include <string>

namespace qvtest {

// This process's own folder: made by mkdtemp under $TMPDIR (else /tmp), of
// mode 0700, before any test runs (a program that cannot make it stops with
// the reason), and removed with all it holds when the process that made it
// ends (a death test's child that gtest starts anew works in its parent's).
// It holds the settings, data, runtime, config and share roots that the
// environment names, and every TempDir.
const std::filesystem::path& ProcessRoot();

// A fresh empty folder in the process's own folder, removed with the object.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "tmp");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Lets other users pass through the process's own folder (not list it) while
// the object lives, for a test run as root whose child acts as another user
// on the folders in it; afterwards the folder is the user's alone again.
class ProcessRootPassable {
public:
    ProcessRootPassable();
    ~ProcessRootPassable();
    ProcessRootPassable(const ProcessRootPassable&) = delete;
    ProcessRootPassable& operator=(const ProcessRootPassable&) = delete;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
public:
    ScopedEnv(const std::string& name, const std::string& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool had_;
};

// A child process that runs `take` (taking a lock, say) and keeps what it
// took until the object is destroyed or Kill() is called.
class HoldingChild {
public:
    explicit HoldingChild(const std::function<bool()>& take);
    ~HoldingChild() { Kill(); }
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;
    // Whether `take` answered true in the child.
    bool taken() const { return taken_; }
    int pid() const { return pid_; }
    void Kill();

private:
    int pid_ = -1;
    bool taken_ = false;
};

// Runs `body` in a child process; its exit code, or -1 when a signal ended it.
int ExitCodeInChild(const std::function<int()>& body);

// The id of a child process that has ended and been reaped: no process of
// this pid namespace runs under it for now.
int EndedProcessId();

// A temporary file as a live run of the program elsewhere holds it (in
// another pid namespace, so its process id names no process here): made and
// locked in `folder` as the program makes its own, then named with `pid` in
// place of this process's id. The descriptor that holds the lock (close it
// to end the run), with the file's name in `name`; -1 on failure.
int HoldTemporaryOfRunElsewhere(const std::filesystem::path& folder, const std::string& prefix, int pid,
                                std::string& name);

// Lets this process write no file beyond `bytes` while the object lives, as
// a full disk would: a write past it fails with EFBIG (the signal it raises
// otherwise is ignored meanwhile). Holds for root as well, unlike a folder
// without write permission.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long long oldSoft_ = 0;
    void (*oldHandler_)(int) = nullptr;
};

// Holds this thread to the permission bits of files and folders while the
// object lives, also when it runs as root: the rights by which root writes
// whatever a mode says leave its effective set, and come back after (for
// any other user nothing changes). A folder without write permission then
// refuses a new file, as it does for a user.
class FileOverridesDropped {
public:
    FileOverridesDropped();
    ~FileOverridesDropped();
    FileOverridesDropped(const FileOverridesDropped&) = delete;
    FileOverridesDropped& operator=(const FileOverridesDropped&) = delete;

private:
    unsigned effective_[2] = {};
    bool dropped_ = false;
};

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileText(const std::filesystem::path& path);

// Copies a data server that the build made from fixture text (the demo
// server "DEMO" from tests/fixtures/demo/demo.txt, and one for every other
// fixture under tests/fixtures that names a server) into the current data
// root, replacing one of the same name: a fresh server for each call. The
// tests take their servers from here, as only the demo tool and its own
// tests link the demo builder. Returns the server name.
std::string CopyFixtureServer(const std::string& name = "DEMO");
// The same for the server named in the "[server <name>]" line of a fixture
// file under tests/fixtures.
std::string CopyFixtureServerOf(const std::filesystem::path& fixture);

// Runs a shell line; what it wrote to its output and error, and its exit
// status (-1 when it did not exit).
int RunShell(const std::string& line, std::string& output);

// The environment, as a shell line's assignments, under which the program
// run in a process of its own shows its windows offscreen and has its
// dialogs answered by `answers` (tests/dialoganswers), logging each one to
// `log`.
std::string DialogAnswersEnv(const std::string& answers, const std::filesystem::path& log);

}  // namespace qvtest
