// Every test process gets its own settings, data and runtime roots, so no test reads
// or writes the user's real ones and parallel tests never share state. The roots are
// set whatever the environment holds: a user's own QV_DATA_ROOT or QV_SETTINGS_ROOT
// must never receive a test's servers or settings.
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
        for (const char* sub : {"settings", "data", "runtime", "config", "share"})
            std::filesystem::create_directories(dir / sub, ec);
        std::filesystem::permissions(dir / "runtime", std::filesystem::perms::owner_all, ec);
        ::setenv("QV_SETTINGS_ROOT", (dir / "settings").c_str(), 1);
        ::setenv("QV_DATA_ROOT", (dir / "data").c_str(), 1);
        // Callers' endpoints of the tests never meet a real caller's.
        ::setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
        // The defaults behind the two roots, and Qt's own state (the file
        // dialog's), stay inside too.
        ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "share").c_str(), 1);
    }
    ~IsolatedRoots() {
        if (::getpid() != owner) return;  // a forked child leaves the parent's roots alone
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

IsolatedRoots g_roots;

}  // namespace
