// Timing and peak-memory measurement shared by the benchmarks: the fastest
// iteration of each measurement (with its phases, where the body names
// them) and the process's resident peak during it, each reported beside the
// raw scan's ("RawScan"), that raw scan itself, and the time of a run of
// the benchmark program in a fresh process of its own.
#pragma once

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qvbench {

inline long StatusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(field);
    while (std::getline(in, line))
        if (line.compare(0, n, field) == 0) return std::atol(line.c_str() + n + 1);
    return 0;
}

// Resets the resident peak so that the next measurement sees only its own.
inline void ResetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The phases of one iteration, timed one after the other: Lap(name) ends
// the phase begun at the previous lap (or at the start). A phase marked
// apart is timed and shown but not counted in the iteration's time.
// QV_BENCH_RSS=1 prints the resident memory at each lap to stderr, to see
// what each phase holds.
class Laps {
public:
    struct Phase {
        std::string name;
        double seconds;
        bool counted;
    };
    void Start() {
        m_phases.clear();
        m_last = std::chrono::steady_clock::now();
    }
    // The time since the last lap is left out.
    void Skip() { m_last = std::chrono::steady_clock::now(); }
    void Lap(const char* name, bool counted = true) {
        const auto now = std::chrono::steady_clock::now();
        m_phases.push_back({name, std::chrono::duration<double>(now - m_last).count(), counted});
        static const bool showRss = [] {
            const char* v = std::getenv("QV_BENCH_RSS");
            return v && *v && *v != '0';
        }();
        if (showRss) {
            // The heap in use beside the resident size tells live data from
            // freed memory the allocator keeps.
            const struct mallinfo2 heap = mallinfo2();
            std::fprintf(stderr, "%s: VmRSS %ld KiB, peak %ld KiB, heap in use %zu KiB of %zu KiB\n", name,
                         StatusKiB("VmRSS:"), StatusKiB("VmHWM:"), (heap.uordblks + heap.hblkhd) / 1024,
                         (heap.arena + heap.hblkhd) / 1024);
        }
        m_last = std::chrono::steady_clock::now();
    }
    // The time of the counted phases.
    double Counted() const {
        double sum = 0;
        for (const Phase& p : m_phases)
            if (p.counted) sum += p.seconds;
        return sum;
    }
    const std::vector<Phase>& Phases() const { return m_phases; }

private:
    std::vector<Phase> m_phases;
    std::chrono::steady_clock::time_point m_last;
};

struct Result {
    double seconds = 0;                // the fastest iteration
    long peakKiB = 0;                  // the resident peak during the iterations
    std::vector<Laps::Phase> phases;  // those of the fastest iteration, if it named any
};
inline std::map<std::string, Result> g_results;

// What the counts of a benchmark are: "rows"/"row" or "assets"/"asset".
struct Unit {
    const char* plural;
    const char* singular;
    int count;
};

// Runs `body` once per iteration, timing it alone; `between` runs untimed
// after each. A body that takes Laps& names its phases: the iteration's
// time is then that of its counted phases.
template <class Body, class Between>
void Measure(benchmark::State& state, const std::string& name, Unit unit, Body body, Between between) {
    ResetPeak();
    Result result;
    result.seconds = 1e300;
    for (auto _ : state) {
        double took = 0;
        Laps laps;
        laps.Start();
        if constexpr (std::is_invocable_v<Body, Laps&>) {
            body(laps);
            took = laps.Counted();
        } else {
            body();
            laps.Lap(name.c_str());
            took = laps.Counted();
        }
        state.SetIterationTime(took);
        if (took < result.seconds) {
            result.seconds = took;
            result.phases = laps.Phases();
        }
        between();
    }
    result.peakKiB = StatusKiB("VmHWM:");
    g_results[name] = result;
    state.counters[unit.plural] = unit.count;
    state.counters["peak_KiB"] = static_cast<double>(result.peakKiB);
    auto raw = g_results.find("RawScan");
    if (raw != g_results.end() && name != "RawScan") {
        state.counters["x_raw"] = result.seconds / raw->second.seconds;
        state.counters[std::string("KiB_per_") + unit.singular + "_above_raw"] =
            static_cast<double>(result.peakKiB - raw->second.peakKiB) / unit.count;
    }
}

// The raw scan: steps `sql` (one parameter, the data key) with SQLite alone and
// reads every column by its type into `sum`; the number of rows.
inline int64_t ScanRows(sqlite3* db, const char* sql, int32_t dataKey, int64_t& sum) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_int(st, 1, dataKey);
    int64_t rows = 0;
    const int columns = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: sum += sqlite3_column_int64(st, c); break;
            case SQLITE_FLOAT: sum += static_cast<int64_t>(sqlite3_column_double(st, c)); break;
            case SQLITE_TEXT:
                sum += sqlite3_column_text(st, c)[0];
                sum += sqlite3_column_bytes(st, c);
                break;
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    return rows;
}

// One run of this program in a fresh process: the wall-clock time from its
// start to its exit, its exit status (128 + the signal when a signal ended
// it), its peak resident memory and what it wrote to its output and error
// (without the last line's end).
struct ProcessRun {
    double seconds = 0;
    int status = 0;
    long peakKiB = 0;
    std::string output;
};

// Starts this program again with `argument`, in this process's environment,
// and waits for it to end.
inline ProcessRun RunThisProgram(const std::string& argument) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* const argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(argument.c_str()), nullptr};
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the child's output");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    ProcessRun run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + self + ": " + std::strerror(spawned));
    }
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) run.output.append(buffer, static_cast<size_t>(n));
        else if (errno != EINTR) break;
    }
    close(fds[0]);
    while (!run.output.empty() && run.output.back() == '\n') run.output.pop_back();
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.peakKiB = usage.ru_maxrss;
    return run;
}

}  // namespace qvbench
