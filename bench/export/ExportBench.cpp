// The whole export as the user waits for it, beside a raw SQLite scan of the
// same rows, in one run.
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
// It ends with the time of each beside the raw scan's and the peak resident
// memory per fixed asset above the raw scan's. QV_BENCH_KEEP_EXPORT=<file>
// keeps a copy of the written file, to compare the output of two builds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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

}  // namespace

int main(int argc, char** argv) {
    RegisterCoreParts();
    const int status = RunBenchmarks(argc, argv, StartUp, {{"RawScan", RawScan}, {"Export", Export}});
    HultDBMUninitialize();
    return status;
}
