// Every test process gets its own settings, data and runtime roots, so no test reads
// or writes the user's real ones and parallel tests never share state. The roots are
// set whatever the environment holds: a user's own QV_DATA_ROOT or QV_SETTINGS_ROOT
// must never receive a test's servers or settings.
//
// They live in a folder that mkdtemp makes for this process alone (mode 0700) under
// $TMPDIR, else /tmp: a fixed shared name would belong to whichever user ran the
// tests first, and every other user's tests would then run against folders that do
// not exist.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/FreshFolder.h"
#include "tests/support/TestEnv.h"

namespace {

// No test may run without its roots: it would fail far from the cause, or
// reach folders that are not its own. What was made of them goes first.
[[noreturn]] void StopForRoots(const std::string& reason, const std::filesystem::path& made = {}) {
    if (!made.empty()) qvtest::RemoveTree(made);
    std::fprintf(stderr, "test isolation: %s; no test was run\n", reason.c_str());
    std::_Exit(1);
}

[[noreturn]] void StopForRoots(const char* what, const std::filesystem::path& path, int error,
                               const std::filesystem::path& made) {
    StopForRoots(std::string("cannot ") + what + " " + path.string() + ": " + std::strerror(error), made);
}

// Names the folder to the children of the process.
constexpr const char* kRootVariable = "QV_TEST_ROOT";

// Whether this process is the child that a "threadsafe" death test starts
// anew from the same program: it may end without any clean-up (often that is
// what the test watches for), so it must not make a folder of its own.
bool RunsADeathTest() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    for (std::string arg; std::getline(in, arg, '\0');)
        if (arg.starts_with("--gtest_internal_run_death_test")) return true;
    return false;
}

struct IsolatedRoots {
    std::filesystem::path dir;
    pid_t owner = ::getpid();

    IsolatedRoots() {
        // It works in its parent's folder instead, which the parent removes.
        if (const char* parent = std::getenv(kRootVariable); parent && *parent && RunsADeathTest()) {
            dir = parent;
            owner = 0;
            return;
        }
        try {
            dir = std::filesystem::absolute(qvtest::MakeFreshFolder(qvtest::TemporaryBase(), "qvtest-"));
        } catch (const std::exception& e) {
            StopForRoots(e.what());
        }
        for (const char* sub : {"settings", "data", "runtime", "config", "share"})
            if (::mkdir((dir / sub).c_str(), 0777) != 0) StopForRoots("make the folder", dir / sub, errno, dir);
        // Both are the user's alone whatever the umask left: a caller's
        // endpoint demands it of the runtime folder.
        for (const auto& own : {dir, dir / "runtime"})
            if (::chmod(own.c_str(), 0700) != 0) StopForRoots("protect the folder", own, errno, dir);
        ::setenv(kRootVariable, dir.c_str(), 1);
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
        if (::getpid() != owner) return;  // a child leaves its parent's roots alone
        if (!qvtest::RemoveTree(dir))
            std::fprintf(stderr, "test isolation: cannot remove the test folder %s\n", dir.c_str());
    }
};

}  // namespace

namespace qvtest {

const std::filesystem::path& ProcessRoot() {
    static const IsolatedRoots roots;
    return roots.dir;
}

}  // namespace qvtest

namespace {

// Made before main, so before any test runs and before a test forks.
const std::filesystem::path& g_root = qvtest::ProcessRoot();

}  // namespace
