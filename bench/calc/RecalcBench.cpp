// Recomputing a generated ledger of fixed assets beside reading its rows from SQLite.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "calc/LedgerCalcs.h"
#include "calc/SisanAccess.h"
#include "calc/SisanCalc.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/SourceTables.h"
#include "foundation/QVYMDCalc.h"
#include "tests/support/FreshFolder.h"

namespace {

// 100,000 assets, or QV_BENCH_ASSETS of them (for a profiler's shorter run).
int AssetCount() {
    // atoi gives 0 for text that is not a number, so an unset, non-numeric, zero or negative value
    // falls back to 100000.
    const char* n = std::getenv("QV_BENCH_ASSETS");
    return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 100000;
}

// Takes a date as the number yyyymmdd. Only YMD is filled here; SetWareki is handed the struct for
// the era fields, which the database rows later store.
WAREKIDATA Era(int32_t ymd) {
    WAREKIDATA w;
    w.YMD = ymd;
    CQVYMDCalc().SetWareki(&w);
    return w;
}

// The business, its asset types and a ledger of assets of mixed methods,
// lives, dates and states, made once from a fixed seed.
struct Ledger {
    // CreateClass has to come first, because profile points into an object owned by data. The
    // fiscal year set here, 1 April 2024 to 31 March 2025, is what the date comparisons further
    // down are measured against.
    Ledger() {
        data.CreateClass();
        profile = data.GetKanyosaki()->GetKanyosakiData();
        profile->HojinKojinKubun = 1;
        profile->HasuuSyoukyaku = 1;
        profile->HasuuZanzon = 1;
        profile->HasuuGetujiSyori = 2;
        profile->HasuuGetujiCalc = 1;
        profile->HasuuYuukyuuMonth = 1;
        profile->ShokyakuSisanCalcH19 = 1;
        // Only the variable's presence counts: QV_BENCH_MODE2=0 also selects 2.
        profile->TukisuuKeisanKubun = std::getenv("QV_BENCH_MODE2") ? 2 : 0;
        profile->JigyonendoFrom = Era(20240401);
        profile->JigyonendoTo = Era(20250331);
        profile->GetugakuInfo.KeisanSiteibiFrom = Era(20240401);
        data.GetYMDCalc()->SetFromToData(profile->NendoTuki, profile->JigyonendoFrom, profile->JigyonendoTo, nullptr, 0,
                                         0);
        tangible.BunriuKubun = 1;
        intangible.BunriuKubun = 2;
        deferred.BunriuKubun = 4;
        std::mt19937 rng(20240401);
        // Gives 0 to n - 1. All records draw from this one sequence, so adding, removing or moving
        // a pick changes every value generated after it.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        records.reserve(static_cast<size_t>(AssetCount()));
        for (int i = 0; i < AssetCount(); ++i) {
            SISANDATA d;
            char code[16];
            std::snprintf(code, sizeof code, "A%07d", i);
            d.SisanCode = code;
            d.SisanMeishou = "機械装置";
            d.Shoukyakukubun = pick(40) == 0 ? 2 : 1;
            d.CyutoKeisanKubun = 1;
            d.ShoukyakuJishiritu = 100;
            // Of the 20 values, 0 makes an intangible asset, 1 a deferred one and the other 18 a
            // tangible one. The record stores only a pointer to the type, so the Ledger must stay
            // in place while its records are used.
            const int kind = pick(20);
            d.SisanSyuruiData = kind == 0 ? &intangible : kind == 1 ? &deferred : &tangible;
            // Repeats act as weights: method 1 has 3 chances in 11 and method 2 has 4. The
            // pick(11) below must match the number of entries.
            static const int kMethods[] = {1, 1, 1, 2, 2, 2, 2, 3, 4, 5, 6};
            d.ShoukyakuHouhou = kind == 0 ? 2 : kMethods[pick(11)];
            // Methods 3 and 5 get 36 to 83, the other methods 2 to 50.
            d.TaiyouNennsuu = d.ShoukyakuHouhou == 3 || d.ShoukyakuHouhou == 5 ? 36 + pick(48) : 2 + pick(49);
            const int year = 1995 + pick(31);
            // Builds yyyymmdd by arithmetic: year 2003 with picks 4 and 9 gives 20030510. Days
            // stop at 28 so that the date exists in every month.
            const int32_t syutoku = year * 10000 + (1 + pick(12)) * 100 + 1 + pick(28);
            d.SyutokuNengappi = Era(syutoku);
            d.KyouyouNengappi = Era(pick(10) == 0 && syutoku < 20250101 ? syutoku + 100 : syutoku);
            d.KaiteiSyutokugaku = 100000 + 1000.0 * pick(100000);
            // Only assets acquired before the fiscal year have an opening book value. The factor
            // runs from 1/101 to 100/101, which keeps it above zero and below cost: 202000 with a
            // pick of 49 gives 202000 * 50 / 101 = 100000.
            if (syutoku < 20240401) d.Kisyuchoubokakaku = std::floor(d.KaiteiSyutokugaku * (1 + pick(100)) / 101);
            d.ZanzonInputRitu = 10;
            d.ShoukyakukanouInputRitu = 5;
            if (pick(25) == 0) {
                d.JyokyakuKubun = 1;
                // Months run from April to November and days from 1 to 28, so the date stays
                // inside the fiscal year: picks 7 and 27 give 20241128.
                d.JyokyakuNengappi = Era(20240401 + 100 * pick(8) + pick(28));
                d.JyokyakuKeisanhouhou = 1 + pick(2);
            }
            if (pick(50) == 0) {
                // The three picks may hit the same month, so one to three months end up marked.
                for (int m = 0; m < 3; ++m) YuukyuuKadouAt(d, pick(12)) = 1;
            }
            if (pick(30) == 0) d.KisyuShoukyakuKafusoku = -1000.0 * pick(50);
            // Tangible assets are declared for the fixed-asset tax; a few
            // carry special or increased-use depreciation or an impairment.
            if (d.SisanSyuruiData == &tangible) {
                d.ShoukyakuSisanSyurui = 1 + pick(6);
                d.TiikiCode = "01";
            }
            if (pick(20) == 0) {
                d.TokubetuJissiKubun = 1;
                d.TokubetuKubun = 1 + pick(2);
                d.TokubetuWariai = d.TokubetuKubun == 1 ? 30 : 20;
                d.TokubetuKeiriKubun = 1;
            }
            if (pick(30) == 0) {
                d.ZoukaJissiKubun = 1;
                d.ZoukaWriai = 20;
            }
            // The same date condition as for the opening book value, so the loss is a tenth of an
            // amount already set above.
            if (syutoku < 20240401 && pick(50) == 0) {
                d.GensonToukiFlag = 1;
                d.GensonThouhou = 1 + pick(2);
                d.GensonTNengappi = Era(20240930);
                d.GensonTSonsitu = std::floor(d.Kisyuchoubokakaku / 10);
            }
            if (syutoku < 20230401 && pick(50) == 0) {
                d.GensonKanendoFlag = 1;
                d.GensonKhouhou = 1;
                d.GensonKNengappi = Era(20230930);
                d.GensonKAtochoubo = d.Kisyuchoubokakaku;
                // Shortens the life but keeps it at 2 or more: 10 becomes 7, 5 becomes 2, and 4 or
                // less becomes 2.
                d.GensonKTaiyou = d.TaiyouNennsuu > 4 ? d.TaiyouNennsuu - 3 : 2;
            }
            records.push_back(std::move(d));
        }
    }

    CQVData data;
    KANYOSAKIDATA* profile = nullptr;
    SISANSYURUIDATA tangible, intangible, deferred;
    std::vector<SISANDATA> records;
};

// Built on the first call and then shared. The benchmarks make that call before their timed loops,
// so generation is not measured.
Ledger& TheLedger() {
    static Ledger ledger;
    return ledger;
}

// The ledger's rows stored in a QvSisan table of a fresh database file.
struct Database {
    Database() {
        folder = qvtest::MakeFreshFolder(qvtest::TemporaryBase(), "qv-recalc-bench-");
        sqlite3_open((folder / "ledger.sqlite").c_str(), &db);
        // Date columns name the engine's date collation; plain text order
        // serves here.
        sqlite3_create_collation(db, "QVDATE", SQLITE_UTF8, nullptr,
                                 [](void*, int n1, const void* a, int n2, const void* b) {
                                     // Compares the common length first, then puts the shorter
                                     // text first: "2024" against "2024-05" gives 4 - 7 = -3.
                                     const int c = std::memcmp(a, b, static_cast<size_t>(n1 < n2 ? n1 : n2));
                                     return c != 0 ? c : n1 - n2;
                                 });
        const DbTableDef* table = QvFindSourceTable("QvSisan");
        sqlite3_exec(db, DbCreateTableSql(*table).c_str(), nullptr, nullptr, nullptr);
        std::string sql = "INSERT INTO QvSisan VALUES (";
        // One placeholder per column, filled by position, so the binding loop must walk
        // table->columns in this same order.
        for (size_t i = 0; i < table->columns.size(); ++i) sql += i == 0 ? "?" : ",?";
        sql += ")";
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr);
        // One transaction around all the inserts spares SQLite a commit to disk for each row.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        const Ledger& ledger = TheLedger();
        for (const SISANDATA& d : ledger.records) {
            // Every column gets a value of its type; the columns the
            // generator set carry the asset's own.
            const std::map<std::string, double> values = {
                {"Shoukyakukubun", d.Shoukyakukubun},
                {"ShoukyakuHouhou", d.ShoukyakuHouhou},
                {"TaiyouNennsuu", d.TaiyouNennsuu},
                {"KaiteiSyutokugaku", d.KaiteiSyutokugaku},
                {"Kisyuchoubokakaku", d.Kisyuchoubokakaku},
                {"SyutokuNengappiGengou", d.SyutokuNengappi.Era},
                {"SyutokuNengappiYY", d.SyutokuNengappi.EraYear},
                {"SyutokuNengappiMM", d.SyutokuNengappi.Month},
                {"SyutokuNengappiDD", d.SyutokuNengappi.Day},
                {"KyouyouNengappiGengou", d.KyouyouNengappi.Era},
                {"KyouyouNengappiYY", d.KyouyouNengappi.EraYear},
                {"KyouyouNengappiMM", d.KyouyouNengappi.Month},
                {"KyouyouNengappiDD", d.KyouyouNengappi.Day},
            };
            // SQLite numbers parameters from 1.
            int i = 1;
            for (const DbColumnDef& c : table->columns) {
                const auto v = values.find(c.name);
                if (c.type == DbType::Text) {
                    // SQLITE_TRANSIENT makes SQLite take its own copy of the text. Text columns
                    // other than the code are stored empty.
                    sqlite3_bind_text(insert, i, c.name == "SisanCode" ? d.SisanCode.c_str() : "", -1,
                                      SQLITE_TRANSIENT);
                } else if (c.type == DbType::Date) {
                    sqlite3_bind_null(insert, i);
                } else if (c.type == DbType::Double) {
                    sqlite3_bind_double(insert, i, v != values.end() ? v->second : 0);
                } else {
                    sqlite3_bind_int(insert, i, v != values.end() ? static_cast<int>(v->second) : 0);
                }
                ++i;
            }
            sqlite3_step(insert);
            // A stepped statement must be reset before it can be bound and run again for the next
            // asset.
            sqlite3_reset(insert);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_finalize(insert);
    }
    ~Database() {
        // The connection is closed before its folder is removed. The error_code overload reports a
        // failed removal without throwing out of the destructor.
        sqlite3_close(db);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    sqlite3* db = nullptr;
};

Database& TheDatabase() {
    static Database database;
    return database;
}

// Every column of every row, each read with the getter of its type.
void BM_ReadRows(benchmark::State& state) {
    sqlite3* db = TheDatabase().db;
    int64_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM QvSisan", -1, &select, nullptr);
        const int columns = sqlite3_column_count(select);
        double sum = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                // This is the type of the stored value, not the declared one, so the null dates
                // fall to the default branch and add nothing.
                switch (sqlite3_column_type(select, c)) {
                case SQLITE_INTEGER: sum += sqlite3_column_int(select, c); break;
                case SQLITE_FLOAT: sum += sqlite3_column_double(select, c); break;
                case SQLITE_TEXT: sum += sqlite3_column_bytes(select, c); break;
                default: break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(select);
        // Keeps the compiler from dropping the column reads, whose sum is otherwise unused.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(rows);
    // A rate turned upside down, so the value is in seconds per row despite its name: 200,000 rows
    // in 0.1 s give 5e-7, which RatioReporter turns into 500 ns.
    state.counters["ns_per_asset"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// MinTime becomes part of the reported name, which Finalize looks up as "/min_time:2.000"; change
// both together.
BENCHMARK(BM_ReadRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The ledger reader's calculation: one calculator over every record, the
// monthly amounts included.
void BM_Recompute(benchmark::State& state) {
    Ledger& ledger = TheLedger();
    int64_t rows = 0;
    for (auto _ : state) {
        CSisanCalc calc;
        calc.SetData(MakeCalcContext(ledger.data));
        calc.SetJigyounendoData(ledger.profile->JigyonendoFrom, ledger.profile->JigyonendoTo,
                                ledger.profile->SeturituYMD, ledger.profile->CyuukannYMD);
        calc.SetKeisanJouken(ledger.profile->JigyonendoTo.YMD, 2, 1);
        for (SISANDATA& d : ledger.records) {
            try {
                // Works on the ledger's own record, not a copy, so whatever it writes there is
                // still present in the next iteration.
                calc.CalcAll(&d);
            } catch (const CQVException&) {
                // A record the calculator refuses is left as it was.
            }
            // Refused records count too, since they also took time.
            ++rows;
        }
    }
    state.SetItemsProcessed(rows);
    state.counters["ns_per_asset"] =
        benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Recompute)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Prints the two per-asset times and their ratio after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto c = run.counters.find("ns_per_asset");
            if (c != run.counters.end()) perAsset[run.benchmark_name()] = c->second.value * 1e9;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto read = perAsset.find("BM_ReadRows/min_time:2.000");
        const auto calc = perAsset.find("BM_Recompute/min_time:2.000");
        // Without both results, as when a filter runs just one benchmark, there is no ratio to
        // print.
        if (read == perAsset.end() || calc == perAsset.end()) return;
        // Times are kept in nanoseconds: 500 for reading and 250 for recomputing print as 0.50 us,
        // 0.25 us and a ratio of 0.50. The budget is only printed; it does not affect the exit
        // status.
        std::printf("\nper asset: read %.2f us, recompute %.2f us, recompute / read = %.2f (budget 1.00)\n",
                    read->second / 1000, calc->second / 1000, calc->second / read->second);
    }
    std::map<std::string, double> perAsset;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
