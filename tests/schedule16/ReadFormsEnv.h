#pragma once
// A data set read from a fixture as the program reads it (profile, masters,
// ledgers with every asset recomputed, schedule-16 settings), with the
// line-data objects of the export over it.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "dataset/QVData.h"
#include "dataset/QVSisan.h"
#include "foundation/QVDB.h"
#include "platform/ui/MessageBox.h"
#include "FormsTestUtil.h"
#include "Schedule16TestEnv.h"
#include "schedule16/QVBeppyouEditions.h"
#include "tests/support/TestEnv.h"

namespace qvtest {

inline const char kDemoFixture[] = QV_SOURCE_DIR "/tests/fixtures/demo/demo.txt";
inline const char kForms4Fixture[] = QV_SOURCE_DIR "/tests/fixtures/schedule16/forms4.txt";

struct ReadFormsEnv {
    platform::RecordingMessageBox boxes;
    platform::ScopedMessageBoxService boxService{&boxes};
    CQVData data;
    CQVOutPutBaseB60 source;

    ReadFormsEnv(const char* fixture, const char* database, int32_t dataKey) {
        // One server per fixture and test program.
        static std::map<std::string, std::string> servers;
        std::string& server = servers[fixture];
        if (server.empty()) server = qvtest::CopyFixtureServerOf(fixture);
        data.CreateClass();
        data.GetDB()->SetDataKey(dataKey);
        data.GetDB()->SetDBInfo(server, "QV72DB", database);
        data.SetShowProgress(0);
        if (data.ReadData(1) != 1) throw std::runtime_error("data not read");
        source.SetData(&data);
    }

    CQVHoujinzei& Houjinzei() { return *data.GetHoujinzei(); }
    void SetOutputCase(int32_t code, int32_t outputCase) { qvtest::SetOutputCase(data, code, outputCase); }
    std::unique_ptr<CQVOutPutB60S6XXX> Lines(int32_t code) { return MakeLines(data, source, code); }
};

// The demo data set (business year 2023/04/01 - 2024/03/31).
struct DemoFormsEnv : ReadFormsEnv {
    DemoFormsEnv() : ReadFormsEnv(kDemoFixture, "qv72demo", 1) {}
};

// The lease-period and deferred assets of forms4.txt.
struct Forms4Env : ReadFormsEnv {
    explicit Forms4Env(int32_t dataKey = 1) : ReadFormsEnv(kForms4Fixture, "forms4", dataKey) {}
};

// Checks the items of the detail form (output case 2) of an edition that
// `applies` selects from a table of {asset, id, text} cases.
template <class CASES, class APPLIES>
void ExpectDetailItems(ReadFormsEnv& env, int32_t code, const CASES& cases, APPLIES applies) {
    env.SetOutputCase(code, 2);
    auto out = env.Lines(code);
    for (const auto& c : cases) {
        if (!applies(c)) continue;
        SCOPED_TRACE(std::to_string(code) + " " + c.asset + " " + std::to_string(c.id));
        ExpectItem(AssetLine(*out, c.asset), c.id, c.text);
    }
    out->ClearPrintData();
}

}  // namespace qvtest
