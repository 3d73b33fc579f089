// The whole export of a large business beside a raw SQLite scan of the same rows.
//
// One run builds the demo data server in a temporary data root, grows its
// business 000101 to 100,000 fixed assets (bench/support/GrownDemo.h) and
// reads that data set once, as the shell does before the export, with every
// form listing all its assets (output case 2). It then measures, in this order:
//   RawScan  SELECT * of every source table of the data key with SQLite alone;
//   Check    CQVTagExport::CheckTagData: every form's line data rebuilt, the
//            row counts of the chosen editions;
//   Export   CQVTagExport::MakeTagData: the check again, then the file
//            written through its temporary file and renamed into place.
// It ends with the ratios to the raw scan and the peak resident memory of
// each above the raw scan's (the data set is held throughout); the export's
// line shows the file's size. QV_BENCH_KEEP_EXPORT=<file> keeps a copy of the
// written file, to compare the output of two builds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/support/GrownDemo.h"
#include "dataset/QVData.h"
#include "dataset/QVSisan.h"
#include "export/TagExport.h"
#include "foundation/QVDB.h"
#include "schedule16/QVHoujinzei.h"

namespace {

using namespace qvbench;

std::unique_ptr<CQVData> g_data;
std::filesystem::path g_target;

void ReadDataSet() {
    g_data = std::make_unique<CQVData>();
    g_data->CreateClass();
    g_data->SetShowProgress(0);
    g_data->GetDB()->SetDataKey(kDataKey);
    g_data->GetDB()->SetDBInfo(g_env.server, "QV72DB", "qv72demo");
    try {
        if (g_data->ReadData(1) != 1) throw std::runtime_error("the data could not be opened");
    } catch (const CQVException& e) {
        throw std::runtime_error(e.GetMessage());
    }
    if (g_data->GetSisan()->GetDataCount() != g_assets) throw std::runtime_error("wrong number of assets");
    // Every asset on its own row (output case 2), the largest file the forms make.
    CQVHoujinzei& houjinzei = *g_data->GetHoujinzei();
    for (const BEPPYOUEDITION& e : kBeppyouEditions) houjinzei.GetBepInfoJouken(e.code)->OutputCase = 2;
    houjinzei.CalcJyouken();
    g_target = g_env.root / "export.xml";
}

void Run(benchmark::State& state, const char* name, bool write) {
    CQVTagExport exporter;
    exporter.SetData(g_data.get());
    exporter.SetFunctionID(1);
    exporter.SetJouken(MakeInitialTagJouken());
    Measure(
        state, name,
        [&] {
            try {
                const int result = write ? exporter.MakeTagData(g_target.string()) : exporter.CheckTagData();
                if (result != 1) state.SkipWithError(write ? exporter.GetErrorDescription().c_str() : "no rows");
            } catch (const CQVException& e) {
                state.SkipWithError(e.GetMessage().c_str());
            }
        },
        [] {});
    std::error_code ec;
    if (!write) return;
    state.counters["file_MiB"] = static_cast<double>(std::filesystem::file_size(g_target, ec)) / (1 << 20);
    // A copy of the file to compare runs of two builds byte for byte.
    if (const char* keep = std::getenv("QV_BENCH_KEEP_EXPORT"); keep && *keep)
        std::filesystem::copy_file(g_target, keep, std::filesystem::copy_options::overwrite_existing, ec);
}

void Check(benchmark::State& state) { Run(state, "Check", false); }
void Export(benchmark::State& state) { Run(state, "Export", true); }

}  // namespace

int main(int argc, char** argv) {
    const int status =
        RunBenchmarks(argc, argv, ReadDataSet, {{"RawScan", RawScan}, {"Check", Check}, {"Export", Export}});
    g_data.reset();
    return status;
}
