// Programs, the desktop's default opener and folders. Programs get their
// arguments as a vector, never through a shell, so that no text in a path
// or parameter can become a command.
#include "foundation/QVFunc.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

ProcessHandle Spawn(const std::string& file, const std::vector<std::string>& args) {
    if (file.empty()) return 0;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(file.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, file.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

// The wait status of the child; false when it cannot be waited for.
bool WaitFor(ProcessHandle pid, int& status) {
    for (;;) {
        if (waitpid(pid, &status, 0) == pid) return true;
        if (errno != EINTR) return false;
    }
}

bool RemoveTree(const fs::path& path) {
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (ec) return !fs::exists(st);
    if (fs::is_directory(st)) {
        // Write and search rights on the folder itself let its entries go,
        // as clearing a read-only attribute does.
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
        for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
            RemoveTree(it->path());
    }
    fs::remove(path, ec);  // a symbolic link goes itself, its target stays
    return !ec;
}

}  // namespace

ProcessHandle StartProgram(const std::string& file, const std::vector<std::string>& args, int /*showMode*/) {
    return Spawn(file, args);
}

int RunProgramAndWait(const std::string& file, const std::vector<std::string>& args, int showMode) {
    const ProcessHandle pid = StartProgram(file, args, showMode);
    if (pid == 0) return 9;
    int status = 0;
    if (!WaitFor(pid, status) || !WIFEXITED(status)) return 9;
    const int code = WEXITSTATUS(status);
    return code <= 2 ? code : 9;
}

bool OpenWithShell(const std::string& file, const std::string& opener) {
    if (file.empty()) return false;
    // A path that starts with "-" must not read as an option of the opener.
    const std::string arg = file[0] == '-' ? "./" + file : file;
    const ProcessHandle pid = Spawn(opener, {arg});
    if (pid == 0) return false;
    // The opener may stay until the document's program ends; reap it aside.
    std::thread([pid] {
        int status = 0;
        WaitFor(pid, status);
    }).detach();
    return true;
}

namespace {

// True when `inner` is `outer` or lies inside it (whole path parts compared).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

}  // namespace

int DeleteFolderTree(const std::string& folder) {
    if (folder.empty()) return 0;
    fs::path path = fs::path(folder);
    // A relative path depends on where the program happens to stand.
    if (!path.is_absolute()) return 0;
    path = path.lexically_normal();
    if (path.has_relative_path() && !path.has_filename()) path = path.parent_path();  // trailing "/"
    if (path.empty() || path == path.root_path()) return 0;
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(path, ec);
    if (!fs::exists(st)) return 1;
    // Never the working folder or a folder that holds it, however named
    // (a link given as the folder goes itself and is harmless).
    if (fs::is_directory(st)) {
        const fs::path real = fs::canonical(path, ec);
        const fs::path cwd = fs::current_path(ec);
        if (real.empty() || cwd.empty() || IsWithin(cwd, real)) return 0;
    }
    return RemoveTree(path) ? 1 : 0;
}

int IsFileInUse(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    const bool inUse = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return inUse ? 1 : 0;
}
