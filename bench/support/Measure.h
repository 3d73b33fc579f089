// Timing and peak-memory measurement shared by the benchmarks: the fastest
// iteration of each measurement (with its phases, where the body names
// them) and the process's resident peak during it, each reported beside the
// raw scan's ("RawScan"), and that raw scan itself.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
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

}  // namespace qvbench
