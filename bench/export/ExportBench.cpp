// The whole export beside a raw SQLite scan of the same rows, in one run:
// warm iterations in this process (where the road's time goes), or fresh
// processes (what a user meets).
//
// One run builds the demo data server in a temporary data root and grows its
// business 000101 to 100,000 fixed assets (bench/support/GrownDemo.h). It
// measures, in this order:
//   RawScan  SELECT * of every source table of the data key, stepped through
//            every column by its type with SQLite alone;
//   Export   the road of the program from the chosen data to the written
//            file, through the run settings as the program drives them
//            (launch mode 2, OEM mode 1), without the dialogs:
//              Read   CQvPropertyData::OpenData: the data set created and
//                     read, every asset recomputed (the data manager's
//                     checks that the list's OK makes are made by the read);
//              Check  the conditions dialog's OK: its entries as it opens,
//                     every output-case list set to "全資産の明細" (the
//                     largest file), the date check, the conditions stored
//                     and BuildSkipList (CQVTagExport::CheckTagData);
//              Write  ExecExport's access-log entry and the export
//                     (CQVTagExport::MakeTagData through its temporary file);
//            then, timed apart, Close: the run settings freed, as the
//            program does after it has reported the result. Each
//            iteration begins with one raw scan of its own (Scan, not
//            counted), which the export is compared with too: on a shared
//            machine the load changes between the two measurements.
// It ends with the fastest of three iterations of each (start-up and Close
// left out) beside the raw scan's and the peak resident memory per fixed
// asset above the raw scan's. QV_BENCH_KEEP_EXPORT=<file> keeps a copy of
// the written file, to compare the output of two builds.
//
// QV_BENCH_FRESH=<runs> measures instead what a user meets: each run does
// the raw scan here, then starts this program again as a fresh process
// (kChildArgument) that starts up as the program does, goes the road once
// (Read, Check, Write), closes and ends; the run's time is the wall clock
// from its start to its exit. It prints every run and the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/QvPropertyData.h"
#include "bench/support/GrownDemo.h"
#include "dataset/QVData.h"
#include "dataset/QVSisan.h"
#include "export/CoreParts.h"
#include "platform/base/System.h"
#include "platform/db/HultDBM.h"
#include "platform/db/ZarnDTManage.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/MessageBox.h"

namespace {

using namespace qvbench;

// A message box on the road is a failure of the run: its text is the error.
class FailingMessageBox : public platform::IMessageBoxService {
public:
    int Show(const platform::MessageBoxRequest& request) override {
        if (text.empty()) text = request.text;
        return platform::IDCANCEL;
    }
    std::string text;
};

std::filesystem::path g_target;

// What the program's start-up does before the user chooses the data.
void StartUp() {
    platform::SetUpMemoryPools();
    CZarnOEMInfo::Initialize();
    HultDBMInitialize();
    g_target = g_env.root / "export.xml";
}

// Goes the program's road once, from the chosen data to the written file,
// and closes; what stopped it (with the text of any message box on the
// way), or empty when the file was written.
std::string GoTheRoad(Laps& laps) {
    FailingMessageBox boxes;
    platform::ScopedMessageBoxService scoped(&boxes);
    std::string failure;
    try {
        auto property = std::make_unique<CQvPropertyData>();
        property->Init(2, g_target.string(), "000101");
        property->GetTagExport()->SetFunctionID(2);
        if (property->CheckLaunchExportPath() != 1) throw std::runtime_error("the export path was refused");
        property->LoadEdition();
        property->PrepareConnection();
        laps.Skip();

        if (property->OpenData(g_env.server, "QV72DB", "qv72demo", kDataKey, nullptr) != 1)
            throw std::runtime_error("the data could not be opened");
        if (property->GetData()->GetSisan()->GetDataCount() != g_assets)
            throw std::runtime_error("wrong number of assets");
        laps.Lap("Read");

        JOUKENENTRIES entries = property->DefaultConditions();
        for (int form : {1, 2, 4, 6}) entries.cases[static_cast<size_t>(form)] = 2;
        if (property->CheckKeisanSiteibi(entries.keisanSiteibi) != 1)
            throw std::runtime_error("the calculation date lies outside the fiscal year");
        property->StoreConditions(entries);
        std::string skipped;
        if (property->BuildSkipList(skipped) == CQvPropertyData::kSkipNothing)
            throw std::runtime_error("no rows to export");
        laps.Lap("Check");

        if (property->WriteExportLog() != 1 || property->Export() != 1)
            throw std::runtime_error("the export failed: " + property->GetExportErrorText());
        laps.Lap("Write");

        property.reset();
        laps.Lap("Close", false);
    } catch (const CQVException& e) {
        failure = e.GetMessage();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!boxes.text.empty()) failure += (failure.empty() ? "" : ": ") + boxes.text;
    return failure;
}

// A copy of the written file to compare runs of two builds byte for byte;
// the file's size in MiB.
double KeepExport() {
    std::error_code ec;
    if (const char* keep = std::getenv("QV_BENCH_KEEP_EXPORT"); keep && *keep)
        std::filesystem::copy_file(g_target, keep, std::filesystem::copy_options::overwrite_existing, ec);
    return static_cast<double>(std::filesystem::file_size(g_target, ec)) / (1 << 20);
}

void Export(benchmark::State& state) {
    std::string failure;
    sqlite3* scanDb = OpenForScan();
    Measure(
        state, "Export",
        [&](Laps& laps) {
            if (!failure.empty()) return;
            if (!scanDb || ScanSourceTables(scanDb) == 0) {
                failure = "the raw scan failed";
                return;
            }
            laps.Lap(kPairedScan, false);
            failure = GoTheRoad(laps);
        },
        [] {});
    sqlite3_close(scanDb);
    if (!failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    state.counters["file_MiB"] = KeepExport();
}

// ---- Fresh processes

// The argument that makes this program the fresh process of a run, and the
// variables that hand it the grown server.
constexpr const char* kChildArgument = "--fresh-export";
constexpr const char* kRootVariable = "QV_BENCH_ROOT";
constexpr const char* kServerVariable = "QV_BENCH_SERVER";

// The runs QV_BENCH_FRESH asks for; 0 for the warm iterations.
int FreshRuns() {
    const char* runs = std::getenv("QV_BENCH_FRESH");
    return runs ? std::max(0, std::atoi(runs)) : 0;
}

// The fresh process of a run: the program's start-up, the road once, the
// close and the shutdown, in the root its parent grew the server in (never
// the user's folders). Prints its phases in ms; the status 1 and the
// failure when the file was not written.
int ExportChild() {
    const char* root = std::getenv(kRootVariable);
    const char* server = std::getenv(kServerVariable);
    if (!root || !*root || !server || !*server) {
        std::fprintf(stderr, "%s is for the runs of QV_BENCH_FRESH, which set %s and %s\n", kChildArgument,
                     kRootVariable, kServerVariable);
        return 1;
    }
    UseRoot(root);
    g_env.server = server;
    TakeAssetCount();
    RegisterCoreParts();
    StartUp();
    Laps laps;
    laps.Start();
    const std::string failure = GoTheRoad(laps);
    HultDBMUninitialize();
    if (!failure.empty()) {
        std::fprintf(stderr, "%s\n", failure.c_str());
        return 1;
    }
    for (const Laps::Phase& p : laps.Phases()) std::printf(" %s %.1f", p.name.c_str(), p.seconds * 1000);
    return 0;
}

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

struct Spread {
    double median, least, most;
};
Spread SpreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return {n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.front(), values.back()};
}

// `runs` runs, each the raw scan in this process and then the export in a
// fresh one; throws what stops a run.
void MeasureFresh(int runs) {
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> scanDb(OpenForScan(), sqlite3_close);
    if (!scanDb) throw std::runtime_error("cannot open the database file");
    setenv(kRootVariable, g_env.root.c_str(), 1);
    setenv(kServerVariable, g_env.server.c_str(), 1);
    std::printf("%d fresh runs, %d fixed assets; load average %s at the start\n", runs, g_assets,
                LoadAverage().c_str());
    std::printf("%4s %10s %10s %8s %9s  %s\n", "run", "scan ms", "export ms", "x scan", "peak MiB",
                "phases in the export process, ms");
    std::vector<double> scans, exports, ratios;
    for (int run = 1; run <= runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        g_env.rows = ScanSourceTables(scanDb.get());
        if (g_env.rows == 0) throw std::runtime_error("the raw scan failed");
        const double scan = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const ProcessRun child = RunThisProgram(kChildArgument);
        if (child.status != 0)
            throw std::runtime_error("fresh run " + std::to_string(run) + ": the export process ended with status " +
                                     std::to_string(child.status) + ": " + child.output);
        scans.push_back(scan);
        exports.push_back(child.seconds);
        ratios.push_back(child.seconds / scan);
        std::printf("%4d %10.1f %10.1f %8.2f %9.1f %s\n", run, scan * 1000, child.seconds * 1000, ratios.back(),
                    child.peakKiB / 1024.0, child.output.c_str());
        std::fflush(stdout);
    }
    const Spread scan = SpreadOf(scans), whole = SpreadOf(exports);
    std::printf("\n%lld rows of the data key in all\n", static_cast<long long>(g_env.rows));
    std::printf("%-8s %10s %10s\n", "", "scan ms", "export ms");
    std::printf("%-8s %10.1f %10.1f\n", "median", scan.median * 1000, whole.median * 1000);
    std::printf("%-8s %10.1f %10.1f\n", "min", scan.least * 1000, whole.least * 1000);
    std::printf("%-8s %10.1f %10.1f\n", "max", scan.most * 1000, whole.most * 1000);
    const Spread ratio = SpreadOf(ratios);
    std::printf("export in a fresh process: median %.2f x the raw scan just before it (runs %.2f to %.2f)\n",
                ratio.median, ratio.least, ratio.most);
    std::printf("load average %s at the end; the file %.1f MiB\n", LoadAverage().c_str(), KeepExport());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kChildArgument) == 0) return ExportChild();
    RegisterCoreParts();
    const int fresh = FreshRuns();
    const int status = fresh > 0 ? WithGrownServer(argc, argv, StartUp, [fresh] { MeasureFresh(fresh); })
                                 : RunBenchmarks(argc, argv, StartUp, {{"RawScan", RawScan}, {"Export", Export}});
    HultDBMUninitialize();
    return status;
}
