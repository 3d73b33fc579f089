// The export of the demo data sets, read as the shell reads them, for fiscal
// years on both sides of the editions' thresholds.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "dataset/DemoBuilder.h"
#include "foundation/QVDB.h"
#include "platform/db/DataServer.h"
#include "tests/export/ExportTestEnv.h"

namespace {

using namespace qvtest;
namespace fs = std::filesystem;

// One data of the demo server read for the export (read-only, through the
// data manager's checks), and an export of it with every form selected.
struct DemoRun {
    CQVData data;
    CQVTagExport exporter;
    TempDir dir{"demo"};
    fs::path target = dir.path() / "export.xml";

    DemoRun(const std::string& server, int32_t key, int32_t functionId = 1) {
        data.CreateClass();
        data.SetShowProgress(0);
        data.GetDB()->SetDataKey(key);
        data.GetDB()->SetDBInfo(server, "QV72DB", "qv72demo");
        EXPECT_EQ(data.ReadData(1), 1) << key;
        exporter.SetData(&data);
        exporter.SetFunctionID(functionId);
        exporter.SetJouken(MakeInitialTagJouken());
    }
    int Make() { return exporter.MakeTagData(target.string()); }
};

std::string DemoServer() { return BuildDataServerFromFixture(QV_SOURCE_DIR "/tests/fixtures/demo/demo.txt"); }

void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(DemoExport, TheChosenEditionsCarryTheLineDataOfTheDemo) {
    struct Case {
        int32_t key;
        const char* from;  // a fiscal year moved there, or null for the demo's own
        const char* to;
        int32_t nendoTo;
        std::vector<int> filledSlots;   // row counts of the chosen 16(1) and 16(2) editions
        std::vector<int> pendingSlots;  // the chosen editions whose line data is not built yet
    };
    const Case cases[] = {
        {4, nullptr, nullptr, 20190930, {26, 27}, {28, 29, 30, 31}},            // every edition of 2007
        {2, nullptr, nullptr, 20230331, {38, 39}, {40, 34, 30, 31}},            // 16(1), 16(2) of 2022
        {1, nullptr, nullptr, 20240331, {38, 39}, {40, 34, 30, 42}},            // lump sum of 2023
        {1, "2024/05/01", "2025/04/30", 20250430, {38, 39}, {45, 47, 30, 42}},  // 16(4), 16(6) of 2025
    };
    const std::string server = DemoServer();
    const fs::path file = dataserver::ServerPath(server) / "qv72demo.qvdb";
    for (const Case& c : cases) {
        if (c.from)
            Exec(file, std::string("UPDATE QvDataManage SET JigyonendoFrom='") + c.from + "', JigyonendoTo='" + c.to +
                           "' WHERE Y7DataKey=" + std::to_string(c.key));
        const std::string before = ReadFileText(file);
        DemoRun run(server, c.key, 2);
        ASSERT_EQ(run.Make(), 1) << run.exporter.GetErrorDescription();
        EXPECT_EQ(ReadFileText(file), before) << "the export only reads the database";

        const XmlNode report = ReadExport(run.target);
        EXPECT_EQ(report["SYSTEM"]["FUNCTIONID"].text, "2");
        EXPECT_EQ(report["BASIC"]["KOMONSAKINAME"].text,
                  run.data.GetKanyosaki()->GetKanyosakiData()->CmEN16_KomonsakiName);
        EXPECT_EQ(report["BASIC"]["JIGYOUNENDOTO"].text, std::to_string(c.nendoTo));
        const TAGJOUKEN j = run.exporter.GetJouken();
        const char* const forms[] = {"HJK160119", "HJK160219"};
        const char* const rows[] = {"TEIGAKU_MEISAI_19", "TEIRITU_MEISAI_19"};
        for (int f = 0; f < 2; ++f) {
            const int slot = c.filledSlots[static_cast<std::size_t>(f)];
            EXPECT_GT(j[slot], 0) << c.nendoTo << " slot " << slot;
            const XmlNode* form = report["DATA"].Find(forms[f]);
            ASSERT_NE(form, nullptr) << c.nendoTo << " " << forms[f];
            EXPECT_EQ(form->All(rows[f]).size(), static_cast<std::size_t>(j[slot])) << c.nendoTo;
            EXPECT_EQ(form->All(rows[f]).back()->children.front().text, "4") << "the closing total";
        }
        for (int slot : c.pendingSlots) EXPECT_EQ(j[slot], 0) << c.nendoTo << " slot " << slot;
        int filled = 0;
        for (int slot = 0; slot < TAGJOUKEN::kSlots; ++slot) filled += j[slot] > 1;
        EXPECT_EQ(filled, 2) << c.nendoTo << ": only the chosen editions are counted";
    }
}

// The demo's individual (data 5, calendar year 2023): its one form whole.
TEST(DemoExport, TheFileOfAnIndividual) {
    DemoRun run(DemoServer(), 5);
    ASSERT_EQ(run.Make(), 1);
    ReadExport(run.target);
    ExpectGolden(run.target, "demo-000201-2023.xml");
}

TEST(DemoExport, TotalsPerAssetTypeComeFromTheLedger) {
    DemoRun run(DemoServer(), 4);
    EXPECT_EQ(run.exporter.IsFormPending(BK_1604H19), 0) << "nothing built before the check";
    ASSERT_EQ(run.Make(), 1);
    EXPECT_EQ(run.exporter.IsFormPending(BK_1604H19), 1);
    const XmlNode report = ReadExport(run.target);
    const XmlNode& first = report["DATA"]["HJK160119"]["TEIGAKU_MEISAI_19"];
    EXPECT_EQ(first.attrs.at("line"), "1");
    EXPECT_EQ(first["TEIGAKU_MEISAI_19_ZOKUSEI"].text, "2") << "a total of a totals-only list";
    EXPECT_EQ(first["TEIGAKU_MEISAI_19_0100"].text, "建物");
    EXPECT_EQ(first["TEIGAKU_MEISAI_19_0700"].text, "18000000");
}

}  // namespace
