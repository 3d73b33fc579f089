// Reading the whole data set of a large business, every asset recomputed, beside a raw SQLite scan of the same rows.
//
// One run builds the demo data server in a temporary data root and grows its
// business 000101 to 100,000 fixed assets (bench/support/GrownDemo.h). It
// measures, in this order:
//   RawScan   SELECT * of every source table of the data key, stepped through
//             every column by its type with SQLite alone;
//   ReadData  CQVData::CreateClass and CQVData::ReadData(1): the whole read
//             with its progress window and every asset recomputed.
// It ends with the ratio of the two times and the peak resident memory of
// the read above the raw scan's, per fixed asset.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "bench/support/GrownDemo.h"
#include "dataset/QVData.h"
#include "dataset/QVSisan.h"
#include "export/CoreParts.h"
#include "foundation/QVDB.h"
#include "platform/base/System.h"

namespace {

using namespace qvbench;

void ReadData(benchmark::State& state) {
    std::unique_ptr<CQVData> data;
    Measure(
        state, "ReadData",
        [&] {
            data = std::make_unique<CQVData>();
            data->CreateClass();
            data->GetDB()->SetDataKey(kDataKey);
            data->GetDB()->SetDBInfo(g_env.server, "QV72DB", "qv72demo");
            try {
                if (data->ReadData(1) != 1) state.SkipWithError("the data could not be opened");
            } catch (const CQVException& e) {
                state.SkipWithError(e.GetMessage().c_str());
            }
            if (data->GetSisan()->GetDataCount() != g_assets) state.SkipWithError("wrong number of assets");
        },
        [&] {
            // Closed as the program closes a data set.
            data.reset();
            platform::ReturnFreedMemory();
        });
}

}  // namespace

int main(int argc, char** argv) {
    RegisterCoreParts();
    return RunBenchmarks(argc, argv, platform::SetUpMemoryPools, {{"RawScan", RawScan}, {"ReadData", ReadData}});
}
