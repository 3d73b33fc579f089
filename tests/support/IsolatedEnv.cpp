// Every test process gets its own settings, data and runtime roots, so no test reads
// or writes the user's real ones and parallel tests never share state.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

struct IsolatedRoots {
    std::filesystem::path dir;
    pid_t owner = ::getpid();

    IsolatedRoots() {
        dir = std::filesystem::temp_directory_path() / "qvtest" / ("env-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        std::filesystem::create_directories(dir / "settings", ec);
        std::filesystem::create_directories(dir / "data", ec);
        std::filesystem::create_directories(dir / "runtime", ec);
        std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all, ec);
        ::setenv("QV_SETTINGS_ROOT", (dir / "settings").c_str(), 0);
        ::setenv("QV_DATA_ROOT", (dir / "data").c_str(), 0);
        // Callers' endpoints of the tests never meet a real caller's.
        ::setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
    }
    ~IsolatedRoots() {
        if (::getpid() != owner) return;  // a forked child leaves the parent's roots alone
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

IsolatedRoots g_roots;

}  // namespace
