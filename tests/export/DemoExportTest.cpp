// The export of the demo data sets, read as the shell reads them, for fiscal
// years on both sides of the editions' thresholds.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

#include "dataset/DemoBuilder.h"
#include "export/mapping/TagExportTable.h"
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
    };
    const Case cases[] = {
        {4, nullptr, nullptr, 20190930},            // every edition of 2007
        {2, nullptr, nullptr, 20230331},            // 16(1), 16(2), 16(4) of 2022, deferred assets of 2021
        {1, nullptr, nullptr, 20240331},            // lump sum of 2023
        {1, "2024/05/01", "2025/04/30", 20250430},  // 16(4) and deferred assets of 2025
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
        // Every chosen edition with rows has its block, holding its rows;
        // no other edition has a count.
        const TAGJOUKEN j = run.exporter.GetJouken();
        const std::array<int32_t, 6> chosen = ChooseTagEditions(c.nendoTo).All();
        std::vector<std::string> blocks;
        for (const TAGEDITION& e : g_TagEditions) {
            const bool isChosen = std::find(chosen.begin(), chosen.end(), e.nFormCode) != chosen.end();
            const int32_t count = j[e.nCountSlot];
            if (!isChosen) {
                EXPECT_EQ(count, 0) << c.nendoTo << " " << e.nFormCode;
                continue;
            }
            EXPECT_EQ(count, run.exporter.GetExportData().GetDataSize(e.nGroup[0])) << e.nFormCode;
            if (count == 0) continue;
            blocks.push_back(e.pszFormElement);
            const XmlNode* form = report["DATA"].Find(e.pszFormElement);
            ASSERT_NE(form, nullptr) << c.nendoTo << " " << e.pszFormElement;
            if (e.kind == TagBlockKind::LumpSum) {
                EXPECT_NE(form->Find("IKKATU_TOUKI"), nullptr);
            } else {
                EXPECT_EQ(form->All(GetTagGroupInfo(e.nGroup[0])->pszRowElement).size(), static_cast<std::size_t>(count))
                    << c.nendoTo << " " << e.nFormCode;
            }
        }
        EXPECT_EQ(report["DATA"].ChildNames(), blocks) << c.nendoTo;
        EXPECT_GT(j[c.nendoTo >= 20220401 ? 38 : 26], 0) << "the demo has straight-line assets";
        EXPECT_GT(j[c.nendoTo >= 20220401 ? 39 : 27], 0) << "and declining-balance assets";
    }
}

// The demo's individual (data 5, calendar year 2023) with 16(1) and 16(8)
// selected, so that the file stays as it is while other forms come.
TEST(DemoExport, TheFileOfAnIndividual) {
    DemoRun run(DemoServer(), 5);
    TAGJOUKEN selected;
    for (const int slot : {0, 9, 20, 35, 25, 41}) selected[slot] = 1;
    run.exporter.SetJouken(selected);
    ASSERT_EQ(run.Make(), 1);
    ReadExport(run.target);
    ExpectGolden(run.target, "demo-000201-2023.xml");
}

TEST(DemoExport, TotalsPerAssetTypeComeFromTheLedger) {
    DemoRun run(DemoServer(), 4);
    ASSERT_EQ(run.Make(), 1);
    const XmlNode report = ReadExport(run.target);
    const XmlNode& first = report["DATA"]["HJK160119"]["TEIGAKU_MEISAI_19"];
    EXPECT_EQ(first.attrs.at("line"), "1");
    EXPECT_EQ(first["TEIGAKU_MEISAI_19_ZOKUSEI"].text, "2") << "a total of a totals-only list";
    EXPECT_EQ(first["TEIGAKU_MEISAI_19_0100"].text, "建物");
    EXPECT_EQ(first["TEIGAKU_MEISAI_19_0700"].text, "18000000");
}

}  // namespace
