#pragma once
// The demo data server grown to a large business, for the benchmarks that
// read or export it beside a raw SQLite scan of the same rows.
//
// Generate() grows the demo business 000101 (data key 1) to g_assets fixed
// assets (QV_BENCH_ASSETS=N to change) with the other tables in proportion:
// 1 lump-sum asset, 1 small-amount asset and 0.4 leases for every 20 fixed
// assets, 20 branches, 50 departments, 10 impairment groups and 40 regions,
// every other one with the tax accountant's forms. Each generated row copies
// a demo row of its table (so every depreciation method, state and link of
// the demo occurs) under a code, name and links of its own. With
// QV_BENCH_CROWDED=1 the fixed assets' codes and internal codes are chosen so
// that their unseeded standard-library hashes crowd the low quarter of their
// range, as a table placing them by those hashes would see; and the name,
// structure and detail of row n of every ledger and of the lump-sum assets
// are the n-th of texts that all share one such hash, as the sets of the
// input history would see. RawScan is the yardstick: SELECT * of every
// source table of the data key, stepped through every column by its type
// with SQLite alone. Measure times one benchmark
// and keeps its fastest iteration (with its phases) and its peak resident
// memory; RunBenchmarks runs them all and prints the times and memory
// beside the raw scan's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/Measure.h"
#include "tests/support/CrowdedCodes.h"
#include "tests/support/FreshFolder.h"
#include "tools/qvdemo/DatabaseTables.h"
#include "tools/qvdemo/DemoBuilder.h"
#include "platform/db/DataServer.h"

namespace qvbench {

inline constexpr int32_t kDataKey = 1;
inline int g_assets = 100000;
inline bool g_crowded = false;

// Runs `body` once per iteration, timing it alone; `between` runs untimed after each.
template <class Body, class Between>
void Measure(benchmark::State& state, const std::string& name, Body body, Between between) {
    qvbench::Measure(state, name, Unit{"assets", "asset", g_assets}, body, between);
}

struct Env {
    std::filesystem::path root;
    std::string server;
    std::filesystem::path file;  // the database file
    int64_t rows = 0;            // rows of the data key in every source table
};
inline Env g_env;

// ---- The data

inline std::string Pad(int value, int width) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", width, value);
    return buf;
}

class Database {
public:
    explicit Database(const std::filesystem::path& file) {
        Check(sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr));
        // Date columns name the engine's date collation; the rows are copied, never compared.
        sqlite3_create_collation(m_db, "QVDATE", SQLITE_UTF8, nullptr,
                                 [](void*, int n1, const void* a, int n2, const void* b) {
                                     const int c = std::memcmp(a, b, static_cast<size_t>(std::min(n1, n2)));
                                     return c != 0 ? c : n1 - n2;
                                 });
        Check(sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr));
    }
    ~Database() {
        sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }

    void Check(int rc) {
        if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
            throw std::runtime_error(m_db ? sqlite3_errmsg(m_db) : "sqlite");
    }
    void Exec(const std::string& sql) { Check(sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr)); }

    // The rows of a table: column names and values copied out.
    struct Rows {
        std::vector<std::string> columns;
        std::vector<std::vector<sqlite3_value*>> values;
        int Column(const std::string& name) const {
            for (size_t i = 0; i < columns.size(); ++i)
                if (columns[i] == name) return static_cast<int>(i);
            return -1;
        }
    };
    Rows Select(const std::string& sql) {
        Rows rows;
        sqlite3_stmt* st = nullptr;
        Check(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &st, nullptr));
        for (int c = 0; c < sqlite3_column_count(st); ++c) rows.columns.push_back(sqlite3_column_name(st, c));
        while (sqlite3_step(st) == SQLITE_ROW) {
            rows.values.emplace_back();
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                rows.values.back().push_back(sqlite3_value_dup(sqlite3_column_value(st, c)));
        }
        sqlite3_finalize(st);
        return rows;
    }

    // Inserts `count` copies of the template rows (row n copies template
    // n % size), `change(n, set)` setting the columns of copy n that differ.
    template <class Change>
    void Copy(const std::string& table, const Rows& templates, int count, Change change) {
        if (templates.values.empty()) throw std::runtime_error("no demo rows in " + table);
        std::string sql = "INSERT INTO " + table + " (";
        std::string marks;
        for (size_t i = 0; i < templates.columns.size(); ++i) {
            sql += (i ? ", " : "") + templates.columns[i];
            marks += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + marks + ")";
        sqlite3_stmt* insert = nullptr;
        Check(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &insert, nullptr));
        for (int n = 0; n < count; ++n) {
            const auto& source = templates.values[static_cast<size_t>(n) % templates.values.size()];
            for (size_t i = 0; i < source.size(); ++i) sqlite3_bind_value(insert, static_cast<int>(i) + 1, source[i]);
            // Only columns the demo row fills are changed, so that what it
            // leaves empty (a region of a leased asset, say) stays empty.
            auto set = [&](const std::string& column, const std::string& value) {
                const int c = templates.Column(column);
                if (c < 0 || sqlite3_value_type(source[static_cast<size_t>(c)]) == SQLITE_NULL) return;
                sqlite3_bind_text(insert, c + 1, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
            };
            auto setNumber = [&](const std::string& column, int64_t value) {
                const int c = templates.Column(column);
                if (c >= 0) sqlite3_bind_int64(insert, c + 1, value);
            };
            setNumber("DataCounter", n);
            change(n, set);
            Check(sqlite3_step(insert));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }

private:
    sqlite3* m_db = nullptr;
};

inline void Free(Database::Rows& rows) {
    for (auto& row : rows.values)
        for (sqlite3_value* v : row) sqlite3_value_free(v);
}

inline const char* const kNames[] = {
    "ノートパソコン",
    "複合機",
    "応接セット",
    "フォークリフト",
    "営業用車両（ハイブリッド）",
    "サーバーラック一式",
    "Desk lamp LED",
    "冷蔵ショーケース（店舗用）",
    "工作機械　マシニングセンタ　５軸　制御装置及び付属治具一式を含む",
    "書庫",
    "空調設備",
    "防犯カメラ（駐車場・倉庫・事務所　計三台）一式",
};

// The links of generated row n: branch, department, impairment group, region.
inline void Link(int n, const std::function<void(const std::string&, const std::string&)>& set) {
    set("HonsitenNaibuCode", Pad(n % 20 + 1, 8));
    set("BumonNaibuCode", Pad(n % 50 + 1, 8));
    set("GensonGroupNaibuCode", Pad(n % 10 + 1, 8));
    set("TiikiNaibuCode", Pad(n % 40 + 1, 8));
    set("TiikiNaibuCodeZenkai", Pad(n % 40 + 1, 8));
    set("SisanMeishou", kNames[n % 12]);
}

inline void Generate() {
    Database db(g_env.file);
    const std::string key = " WHERE Y7DataKey=" + std::to_string(kDataKey);
    // Masters and regions: the demo's rows give way to as many of their own.
    struct Master {
        const char* table;
        const char* naibu;
        int count, codeWidth;
    };
    for (const Master& m : {Master{"QvHonsiten", "HonsitenNaibuCode", 20, 4}, Master{"QvBumon", "BumonNaibuCode", 50, 2},
                            Master{"QvGensonGroup", "GensonGroupNaibuCode", 10, 2},
                            Master{"QvTiiki", "TiikiNaibuCode", 40, 2}}) {
        auto rows = db.Select(std::string("SELECT * FROM ") + m.table + key);
        db.Exec(std::string("DELETE FROM ") + m.table + key);
        db.Copy(m.table, rows, m.count, [&](int n, auto set) {
            set("Code", Pad(n + 1, m.codeWidth));
            set(m.naibu, Pad(n + 1, 8));
        });
        Free(rows);
    }
    // The forms of region 00000001 copied onto every other region.
    for (const DbTableDef& t : QvDatabaseTables()) {
        if (!t.FindColumn("TiikiNaibuCode") || t.name == "QvTiiki" || t.FindColumn("SisanNaibuCode")) continue;
        auto rows = db.Select("SELECT * FROM " + t.name + key + " AND TiikiNaibuCode='00000001'");
        db.Exec("DELETE FROM " + t.name + key);
        if (rows.values.empty()) continue;
        const int perRegion = static_cast<int>(rows.values.size());
        db.Copy(t.name, rows, 20 * perRegion, [&](int n, auto set) {
            const int region = 2 * (n / perRegion) + 1;
            set("TiikiNaibuCode", Pad(region, 8));
            set("Code", Pad(region, 2));
        });
        Free(rows);
    }
    // The ledgers and the lump-sum assets.
    struct Ledger {
        const char* table;
        int count, codeWidth;
    };
    std::vector<std::string> crowdedCodes, crowdedNaibuCodes, crowdedTexts;
    if (g_crowded) {
        crowdedCodes = qvtest::CrowdedCodes(static_cast<std::size_t>(g_assets), 6, 4);
        crowdedNaibuCodes = qvtest::CrowdedCodes(static_cast<std::size_t>(g_assets), 12, 4);
        crowdedTexts = qvtest::CollidingTexts(static_cast<std::size_t>(g_assets));
    }
    for (const Ledger& l : {Ledger{"QvSisan", g_assets, 6}, Ledger{"QvShougakuSisan", g_assets / 20, 6},
                            Ledger{"QvLeaseSisan", g_assets / 50, 6}, Ledger{"QvIkkatuMeisai", g_assets / 20, 4}}) {
        auto rows = db.Select(std::string("SELECT * FROM ") + l.table + key);
        db.Exec(std::string("DELETE FROM ") + l.table + key);
        const bool crowded = g_crowded && std::string_view(l.table) == "QvSisan";
        db.Copy(l.table, rows, l.count, [&](int n, auto set) {
            set("SisanCode", crowded ? crowdedCodes[static_cast<std::size_t>(n)] : Pad(n + 1, l.codeWidth));
            set("SisanNaibuCode", crowded ? crowdedNaibuCodes[static_cast<std::size_t>(n)] : Pad(n + 1, 12));
            Link(n, set);
            if (g_crowded)
                for (const char* column : {"SisanMeishou", "Kouzou", "Saimoku"})
                    set(column, crowdedTexts[static_cast<std::size_t>(n)]);
        });
        Free(rows);
    }
    // The lump-sum assets need no totals row of their own.
    db.Exec("UPDATE QvIkkatuMeisai SET IkkatuGoukeiDataCounter=-1, KisyuchoubokakakuInputKubun=0" + key);
    // The codes are longer than the demo's.
    db.Exec("UPDATE QvKanyosaki SET SisanLength=6" + key);
}

// ---- The two measurements

// The grown database file opened for reading alone, as the raw scan reads
// it; null when it cannot be opened.
inline sqlite3* OpenForScan() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(g_env.file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) return db;
    sqlite3_close(db);
    return nullptr;
}

// One raw scan over `db`: every source table of the data key; the rows.
inline int64_t ScanSourceTables(sqlite3* db) {
    static const std::vector<std::string> queries = [] {
        std::vector<std::string> all;
        for (const DbTableDef& t : QvDatabaseTables()) all.push_back("SELECT * FROM " + t.name + " WHERE Y7DataKey=?");
        return all;
    }();
    int64_t sum = 0, rows = 0;
    for (const std::string& sql : queries) rows += ScanRows(db, sql.c_str(), kDataKey, sum);
    benchmark::DoNotOptimize(sum);
    return rows;
}

inline void RawScan(benchmark::State& state) {
    sqlite3* db = OpenForScan();
    if (!db) {
        state.SkipWithError("cannot open the database file");
        return;
    }
    Measure(state, "RawScan", [&] { g_env.rows = ScanSourceTables(db); }, [] {});
    state.counters["rows"] = static_cast<double>(g_env.rows);
    sqlite3_close(db);
}

// The name of an uncounted phase that runs the raw scan once just before
// the measured work: the ratio to it compares two times taken under the
// same load of a shared machine.
inline constexpr const char* kPairedScan = "Scan";

// The data and settings roots under `root`, for this process and those it starts.
inline void UseRoot(const std::filesystem::path& root) {
    g_env.root = root;
    setenv("QV_DATA_ROOT", (root / "data").c_str(), 1);
    setenv("QV_SETTINGS_ROOT", (root / "settings").c_str(), 1);
}

// Builds the demo server in a fresh temporary data and settings root and
// grows it; the root to remove at the end.
inline std::filesystem::path PrepareServer() {
    UseRoot(qvtest::MakeFreshFolder(qvtest::TemporaryBase(), "qvbench."));
    g_env.server = BuildDataServerFromFixture(QV_SOURCE_DIR "/tests/fixtures/demo/demo.txt");
    g_env.file = dataserver::ServerPath(g_env.server) / "qv72demo.qvdb";
    Generate();
    return g_env.root;
}

using BenchRun = void (*)(benchmark::State&);

// The asset count QV_BENCH_ASSETS asks for, if any, and QV_BENCH_CROWDED's codes.
inline void TakeAssetCount() {
    if (const char* n = std::getenv("QV_BENCH_ASSETS"); n && std::atoi(n) > 0) g_assets = std::atoi(n);
    if (const char* c = std::getenv("QV_BENCH_CROWDED"); c && std::atoi(c) > 0) g_crowded = true;
}

// The whole program around `measure`: the asset count, the grown server,
// `setUp` (after the server is made), `measure` (which throws what stops
// it), and the temporary root removed. The exit status.
inline int WithGrownServer(int argc, char** argv, const std::function<void()>& setUp,
                           const std::function<void()>& measure) {
    TakeAssetCount();
    benchmark::Initialize(&argc, argv);
    int status = 0;
    try {
        PrepareServer();
        setUp();
        measure();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    benchmark::Shutdown();
    if (!g_env.root.empty()) std::filesystem::remove_all(g_env.root);
    return status;
}

// The measurements in order on the grown server, with their summary. The
// exit status.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& setUp,
                         std::initializer_list<std::pair<const char*, BenchRun>> runs) {
    return WithGrownServer(argc, argv, setUp, [&] {
        for (const auto& [name, run] : runs)
            benchmark::RegisterBenchmark(name, run)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::RunSpecifiedBenchmarks();
        std::printf("\n%d fixed assets%s, %lld rows of the data key in all\n", g_assets,
                    g_crowded ? " of crowded codes and texts" : "", static_cast<long long>(g_env.rows));
        auto raw = g_results.find("RawScan");
        std::printf("%-10s %10s %8s %24s\n", "", "ms", "x raw", "peak KiB/asset above raw");
        for (const auto& [name, run] : runs) {
            auto r = g_results.find(name);
            if (r == g_results.end() || raw == g_results.end()) continue;
            std::printf("%-10s %10.1f %8.2f %24.2f\n", name, r->second.seconds * 1000,
                        r->second.seconds / raw->second.seconds,
                        static_cast<double>(r->second.peakKiB - raw->second.peakKiB) / g_assets);
            if (r->second.phases.size() < 2) continue;
            double paired = 0;
            for (const Laps::Phase& p : r->second.phases) {
                std::printf("  %-8s %10.1f %8.2f%s\n", p.name.c_str(), p.seconds * 1000, p.seconds / raw->second.seconds,
                            p.counted ? "" : "   (not counted)");
                if (p.name == kPairedScan) paired = p.seconds;
            }
            if (paired > 0)
                std::printf("  %s: %.2f x the raw scan run just before it\n", name, r->second.seconds / paired);
        }
        if (raw != g_results.end()) std::printf("(raw scan peak: %.1f MiB resident)\n", raw->second.peakKiB / 1024.0);
    });
}

}  // namespace qvbench
