// Test helpers: temporary folders, scoped environment, file reads, fixture servers.
#include "tests/support/TestEnv.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <random>
#include <stdexcept>

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/DataServer.h"
#include "platform/files/Temporaries.h"
#include "tests/support/FreshFolder.h"

namespace qvtest {

// The name is tag, process id and a random number, such as "tmp-812-3405691582", so one process
// can make many folders under the same tag.
TempDir::TempDir(const std::string& tag) {
    // Inside the process's own folder a plain mkdir is safe, and gives the
    // folder the mode a user's folder gets.
    std::random_device rd;
    for (;;) {
        path_ = ProcessRoot() / (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        // create_directory answers false when a folder of that name is already there, and the loop
        // draws another number; other errors throw, so a missing root does not keep it looping.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() { RemoveTree(path_); }

ProcessRootPassable::ProcessRootPassable() { ::chmod(ProcessRoot().c_str(), 0711); }

// The mode goes back to a fixed 0700, not to one read earlier, so when two of these objects
// overlap, the first to end closes the folder for both.
ProcessRootPassable::~ProcessRootPassable() { ::chmod(ProcessRoot().c_str(), 0700); }

ScopedEnv::ScopedEnv(const std::string& name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name.c_str());
    had_ = old != nullptr;
    // The text is copied before setenv runs, as setenv may invalidate the pointer that getenv
    // gave.
    if (had_) old_ = old;
    ::setenv(name.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    // had_ tells a variable that was set to an empty text from one that was not set at all: the
    // first comes back empty, the second is removed.
    if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
}

std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    // For a file that could not be opened this inserts nothing, so the result is the empty text
    // and no error is thrown.
    ss << in.rdbuf();
    return ss.str();
}

// The constructor waits in read until the child has reported, so once it returns the child either
// holds what it took or has failed to take it.
HoldingChild::HoldingChild(const std::function<bool()>& take) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        char ok = take() ? '1' : '0';
        if (::write(fds[1], &ok, 1) != 1) ::_exit(2);
        for (;;) ::pause();  // what `take` took stays with this frame
    }
    ::close(fds[1]);
    // The parent has closed its own writing end, so a child that dies before it writes makes read
    // return 0 and counts as not taken, instead of blocking the test.
    char ok = 0;
    taken_ = pid_ > 0 && ::read(fds[0], &ok, 1) == 1 && ok == '1';
    ::close(fds[0]);
}

void HoldingChild::Kill() {
    // This guard matters because kill with -1 would signal every process the user may signal; pid_
    // is -1 before a successful start and after Kill.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    // Forgetting the id makes a second Kill, such as the destructor's, do nothing, so it cannot
    // hit a later process that got the same id.
    pid_ = -1;
}

int ExitCodeInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and static destructors that the child inherited from the test
    // program.
    if (pid == 0) ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Only the low 8 bits of the body's result survive: 3 comes back as 3, 256 as 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int EndedProcessId() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

int HoldTemporaryOfRunElsewhere(const std::filesystem::path& folder, const std::string& prefix, int pid,
                                std::string& name) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) return -1;
    std::string made;
    int fd = platform::CreateTemporary(folderFd, prefix, 0600, made);
    // The part from the last dash on is kept: with prefix "x", pid 7 and a made name ending in
    // "-ab12", the name becomes ".x7-ab12".
    if (fd >= 0) name = "." + prefix + std::to_string(pid) + made.substr(made.rfind('-'));
    // The rename changes only the name; fd still refers to the same file. When it fails, the file
    // is removed so that no stray temporary stays behind.
    if (fd >= 0 && ::renameat(folderFd, made.c_str(), folderFd, name.c_str()) != 0) {
        ::unlinkat(folderFd, made.c_str(), 0);
        ::close(fd);
        fd = -1;
    }
    ::close(folderFd);
    return fd;
}

FileSizeLimit::FileSizeLimit(unsigned long long bytes) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) throw std::runtime_error("getrlimit failed");
    oldSoft_ = limit.rlim_cur;
    // Only the soft limit is lowered. The hard one stays, so the destructor can raise the soft
    // limit again without privileges.
    limit.rlim_cur = bytes;
    // The signal is ignored before the limit takes effect, as its default action would end the
    // process at the first write past it.
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        ::signal(SIGXFSZ, oldHandler_);
        throw std::runtime_error("setrlimit failed");
    }
}

// The limit is lifted before the old handler returns, the reverse of the constructor's order, and
// the hard limit is read afresh so that it is written back unchanged.
FileSizeLimit::~FileSizeLimit() {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldSoft_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, oldHandler_);
}

FileOverridesDropped::FileOverridesDropped() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    if (::syscall(SYS_capget, &header, caps) != 0) return;
    effective_[0] = caps[0].effective;
    effective_[1] = caps[1].effective;
    // A capability is bit cap % 32 of word cap / 32: CAP_FOWNER, number 3, is bit 3 of word 0. The
    // permitted set keeps all three, which lets the destructor raise them again.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) caps[cap / 32].effective &= ~(1u << (cap % 32));
    dropped_ = ::syscall(SYS_capset, &header, caps) == 0;
}

FileOverridesDropped::~FileOverridesDropped() {
    if (!dropped_) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    if (::syscall(SYS_capget, &header, caps) != 0) return;
    // Only the effective words are replaced; the permitted and inheritable ones go back as just
    // read.
    caps[0].effective = effective_[0];
    caps[1].effective = effective_[1];
    ::syscall(SYS_capset, &header, caps);
}

std::string CopyFixtureServer(const std::string& name) {
    const auto built = std::filesystem::path(QV_BINARY_DIR) / "fixture-servers" / name;
    // This check comes before the removal, so a wrong name leaves the server in the data root as
    // it was.
    if (!std::filesystem::is_directory(built)) throw std::runtime_error("no fixture server " + built.string());
    const auto target = dataserver::ServerPath(name);
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy(built, target, std::filesystem::copy_options::recursive);
    return name;
}

int RunShell(const std::string& line, std::string& output) {
    FILE* pipe = popen((line + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The exit status is known only once pclose has waited for the shell; the text read before is
    // appended to whatever output already held.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CopyFixtureServerOf(const std::filesystem::path& fixture) {
    std::ifstream in(fixture);
    const std::string head = "[server ";
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, head.size(), head) != 0) continue;
        // For "[server DEMO]" the search starts at 8, finds the bracket at 12 and takes the 4
        // characters between. Only this file's own lines are searched, not those of files it
        // includes.
        const size_t end = line.find_first_of("] ", head.size());
        if (end == std::string::npos) break;
        return CopyFixtureServer(line.substr(head.size(), end - head.size()));
    }
    throw std::runtime_error("no server line in " + fixture.string());
}

std::string DialogAnswersEnv(const std::string& answers, const std::filesystem::path& log) {
    // The values stand in single quotes for the shell, so neither the answers nor the log path may
    // contain one.
    return std::string("QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH='") + QV_BINARY_DIR +
           "/testplugins' QT_QPA_GENERIC_PLUGINS=qvdialoganswers QV_DIALOG_ANSWERS='" + answers +
           "' QV_DIALOG_LOG='" + log.string() + "'";
}

}  // namespace qvtest
