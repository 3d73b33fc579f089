// The export of the demo data sets, read as the shell reads them, for fiscal
// years on both sides of the editions' thresholds.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "dataset/QVSisan.h"
#include "export/mapping/TagExportTable.h"
#include "foundation/Parallel.h"
#include "foundation/QVDB.h"
#include "platform/db/DataServer.h"
#include "platform/db/ZarnDTMDLG.h"
#include "schedule16/QVBeppyou.h"
#include "tests/export/ExportTestEnv.h"
#include "tests/support/SeveralReaders.h"
#include "tests/support/TestEnv.h"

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

std::string DemoServer() { return qvtest::CopyFixtureServer("DEMO"); }

void Exec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Date columns name the server's collation; copying rows compares none.
    sqlite3_create_collation(db, "QVDATE", SQLITE_UTF8, nullptr,
                             [](void*, int n1, const void* a, int n2, const void* b) {
                                 const int c = std::memcmp(a, b, static_cast<std::size_t>(std::min(n1, n2)));
                                 return c != 0 ? c : n1 - n2;
                             });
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
        // The rows of each edition as the check builds them (the write frees them).
        ASSERT_EQ(run.exporter.CheckTagData(), 1);
        std::map<int32_t, int32_t> rows;
        for (const TAGEDITION& e : TagEditions())
            if (run.exporter.GetExportData().GetOutPut(e.nFormCode))
                rows[e.nFormCode] = run.exporter.GetExportData().GetDataSize(e.nGroup[0]);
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
        for (const TAGEDITION& e : TagEditions()) {
            const bool isChosen = std::find(chosen.begin(), chosen.end(), e.nFormCode) != chosen.end();
            const int32_t count = j[e.nCountSlot];
            if (!isChosen) {
                EXPECT_EQ(count, 0) << c.nendoTo << " " << e.nFormCode;
                continue;
            }
            EXPECT_EQ(count, rows[e.nFormCode]) << e.nFormCode;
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

// The output case of the forms that offer one, as the conditions dialog
// stores it: every edition of 16(1), 16(2) and 16(4), and the 16(6) of the
// year, whose 2007 edition offers no "特別償却の明細" and lists all assets
// in its place.
void SetOutputCaseAsTheDialogDoes(CQVData& data, int32_t outputCase) {
    CQVHoujinzei& houjinzei = *data.GetHoujinzei();
    for (int32_t code : {BK_1601, BK_1601H18, BK_1601H19, BK_1601H34, BK_1602, BK_1602H18, BK_1602H19, BK_1602H34,
                         BK_1604H19, BK_1604H34, BK_1604H37})
        houjinzei.GetBepInfoJouken(code)->OutputCase = outputCase;
    const int32_t n1606 = ChooseTagEditions(data.GetKanyosaki()->GetKanyosakiData()->JigyonendoTo.YMD).n1606;
    houjinzei.GetBepInfoJouken(n1606)->OutputCase = n1606 == BK_1606H19 && outputCase == 3 ? 2 : outputCase;
    houjinzei.CalcJyouken();
}

// Every cell of every demo data set's export, under each of the five output
// cases with every form chosen, against one golden text per data set. Each
// figure that the fixture's corrections moved, worked out by hand (amounts
// cut to the yen where the business rounds down, up for 000103):
//
// | data, asset (cost) | method, rate | months | period depreciation | limit | closing book value |
// |---|---|---|---|---|---|
// | 1, 0001 本社ビル (1998, 150,000,000) | old straight line 50 y, 0.020 on cost less the 10 % residual 15,000,000 | 12/12 | 135,000,000 x 0.020 = 2,700,000 | 2,700,000 | 87,450,000 - 2,700,000 = 84,750,000 |
// | 1, 0003 大阪倉庫 (2007-03, 45,000,000) | old straight line 31 y, 0.033, residual 4,500,000 | 12/12 | 40,500,000 x 0.033 = 1,336,500 | 1,336,500 | 25,113,000 - 1,336,500 = 23,776,500 |
// | 1, 0008 配送トラック (2019, 4,200,000, sold 2023-11-30) | 200 % declining 5 y, revised rate 0.500 on the revised amount 1,084,000 fixed in 2022/04 | 8/12 | 1,084,000 x 0.500 x 8/12 = 361,333 | 361,333 | sold: 0 |
// | 2, 0001 本社ビル | as in data 1 | 12/12 | 2,700,000 | 2,700,000 | 90,150,000 - 2,700,000 = 87,450,000 (data 1's opening) |
// | 2, 0002 本社空調設備 (2005, 12,000,000) | old declining 15 y, 0.142 | 12/12 | 2,157,575 x 0.142 = 306,375 | 306,375 | 1,851,200 (data 1's opening) |
// | 2, 0007 営業車 (2020-09, 3,600,000) | 200 % declining 6 y, 0.333; guarantee 3,600,000 x 0.09911 = 356,796 stays below | 12/12 | 1,799,100 x 0.333 = 599,100 | 599,100 | 1,200,000 (data 1's opening) |
// | 4, 0002 配達用バン (in service 2019-04-20, 2,500,000) | 200 % declining 5 y, 0.400 | 6/12: April to September in the month table | 2,500,000 x 0.400 x 6/12 = 500,000 (before months: 1,000,000) | 500,000 | 2,000,000 |
// | 4, 0003 POSシステム (in service 2019-05-10, 1,200,000) | intangible straight line 5 y, 0.200 | 5/12: May to September | 1,200,000 x 0.200 x 5/12 = 100,000 | 100,000 | 1,100,000 |
// | 4, lump sum of the year (358,000) | even over 36 months | 12 | 358,000 x 12/36 = 119,333.3, up: 119,334 | 119,334 | |
//
// The totals move with their assets: data 1's old straight-line total
// (0001, 0003) depreciates 2,700,000 + 1,336,500 = 4,036,500 on a residual of
// 19,500,000; its vehicles' total 580,266 + 180,667 = 760,933 and the revised
// amounts of 16(2) 4,140,566 + 542,000 = 4,682,566. Data 1's 0012
// 複合機（リース） shows its lease's start, October 2021 (令 3・10), where 18
// months of use already stood in its opening value 1,260,000 =
// 1,800,000 x (60 - 18) / 60.
TEST(DemoExport, EveryCellOfEveryDataSetUnderEachOutputCase) {
    // Data 3 is protected by the demo's data password.
    ZarnDTMSetPasswordPrompt([](const std::string&, const std::string&, std::string& password) {
        password = "demo-pass";
        return true;
    });
    struct DataSet {
        int32_t key;
        const char* golden;
    };
    const DataSet sets[] = {
        {1, "demo-cells-000101-2023.txt"}, {2, "demo-cells-000101-2022.txt"}, {3, "demo-cells-000102-2023.txt"},
        {4, "demo-cells-000103-2018.txt"}, {5, "demo-cells-000201-2023.txt"},
    };
    const std::string server = DemoServer();
    for (const DataSet& set : sets) {
        std::string lines;
        for (int32_t outputCase = 1; outputCase <= 5; ++outputCase) {
            DemoRun run(server, set.key);
            SetOutputCaseAsTheDialogDoes(run.data, outputCase);
            lines += "# output case " + std::to_string(outputCase) + "\n";
            if (run.Make() != 1) {
                lines += "(no file: " + run.exporter.GetErrorDescription() + ")\n";
                continue;
            }
            lines += CellLines(ReadExport(run.target)["DATA"]);
        }
        ExpectGoldenCells(lines, set.golden);
    }
    ZarnDTMSetPasswordPrompt(nullptr);
}

// The write takes the lines of the check while nothing they are made from
// changed; an output case changed after the check, or the data read again,
// has them built anew.
TEST(DemoExport, TheWriteTakesTheLinesOfTheCheckUntilConditionsOrDataChange) {
    const std::string server = DemoServer();
    const fs::path file = dataserver::ServerPath(server) / "qv72demo.qvdb";
    auto written = [](DemoRun& run) {
        EXPECT_EQ(run.Make(), 1) << run.exporter.GetErrorDescription();
        return ReadFileText(run.target);
    };
    std::string straight[3];  // by output case, each written without a check before
    for (int32_t outputCase : {1, 2}) {
        DemoRun run(server, 1);
        SetOutputCaseAsTheDialogDoes(run.data, outputCase);
        straight[outputCase] = written(run);
    }
    ASSERT_NE(straight[1], straight[2]);

    DemoRun run(server, 1);
    SetOutputCaseAsTheDialogDoes(run.data, 2);
    ASSERT_EQ(run.exporter.CheckTagData(), 1);
    // The lines carry what the write reads: no builder holds its rows beside them.
    for (const auto& e : kBeppyouEditions) {
        if (const CQVBeppyou* builder = run.data.GetBeppyou(e.code)) {
            EXPECT_TRUE(builder->GetMeisaihyou(0).empty()) << e.code;
        }
    }
    EXPECT_EQ(written(run), straight[2]);

    ASSERT_EQ(run.exporter.CheckTagData(), 1);
    SetOutputCaseAsTheDialogDoes(run.data, 1);
    EXPECT_EQ(written(run), straight[1]) << "an output case changed after the check";

    SetOutputCaseAsTheDialogDoes(run.data, 2);
    ASSERT_EQ(run.exporter.CheckTagData(), 1);
    const std::string renamed = sjis::ToCp932("<TEIGAKU_MEISAI_19_0100>建物等</TEIGAKU_MEISAI_19_0100>");
    Exec(file, "UPDATE QvSisanSyurui SET Name='建物等' WHERE Y7DataKey=1 AND Code='00'");
    run.data.CreateClass();  // as the program opens a data set
    run.data.SetShowProgress(0);
    run.data.GetDB()->SetDataKey(1);
    run.data.GetDB()->SetDBInfo(server, "QV72DB", "qv72demo");
    ASSERT_EQ(run.data.ReadData(1), 1);
    SetOutputCaseAsTheDialogDoes(run.data, 2);  // the conditions as the check had them
    const std::string reread = written(run);
    EXPECT_NE(reread.find(renamed), std::string::npos) << "the data read again after the check";
    EXPECT_EQ(straight[2].find(renamed), std::string::npos);
}

// Data 1 with a second current-period lump-sum group, of method 2, holding
// one asset of 150,000 acquired in the year: the form's one current-period
// column takes the method-1 group, and the notice names the other group's
// acquisition total as the builder computed it.
TEST(DemoExport, TheNoticeOfASecondCurrentPeriodRowNamesItsAcquisitionTotal) {
    const std::string server = DemoServer();
    Exec(dataserver::ServerPath(server) / "qv72demo.qvdb",
         "INSERT INTO QvIkkatuGoukei (Y7DataKey, ShoukyakuHousiki, NendoFrom, NendoTo, KisyuMisannyugaku, "
         "Zenkikurikosi, CmEN16_HisouzokuHiGappeiHojin, KisyuchoubokakakuInputKubun, DataCounter, "
         "KessansyoRendousaki) VALUES (1, 2, '2023/04/01', '2024/03/31', 0, 0, '', 0, 4, 1);"
         "INSERT INTO QvIkkatuMeisai (Y7DataKey, DataCounter, IkkatuGoukeiDataCounter, SisanCode, SisanNaibuCode, "
         "ShoukyakuHousiki, HonsitenNaibuCode, BumonNaibuCode, SisanMeishou, SyutokuNengappiGengou, "
         "SyutokuNengappiYY, SyutokuNengappiMM, SyutokuNengappiDD, KyouyouNengappiGengou, KyouyouNengappiYY, "
         "KyouyouNengappiMM, KyouyouNengappiDD, KisyuchoubokakakuInputKubun, Suuryou, Tanni, Syutokukakaku, "
         "IdouJissiFlag) VALUES (1, 10, -1, '0401', '000000000011', 2, '00000001', '00000001', '書架', 5, 5, 8, 1, "
         "5, 5, 8, 1, 0, 1, '台', 150000, 0)");
    DemoRun run(server, 1);
    ASSERT_EQ(run.Make(), 1) << run.exporter.GetErrorDescription();
    EXPECT_EQ(run.exporter.GetJouken()[43], 2) << "two current-period rows";
    EXPECT_EQ(ReadExport(run.target)["DATA"]["HJK160819"]["IKKATU_TOUKI"]["IKKATU_TOUKI_0200"].text, "610800")
        << "the method-1 group, as without the second";
    EXPECT_EQ(run.exporter.GetNoticeText(),
              "別表16(8)の一括償却資産のうち、当期分の2行目（取得価額合計150,000円）は様式の当期分の欄に入りきらないため"
              "出力していません。");
}

// Amounts of 2^53 - 1, the most a column may hold, in data 1 make sums past
// the exact range: the export is refused before anything is written, at the
// first such amount of the file. The three machines 0005, 0006-01 and
// 0006-02 (16(2), new declining balance) make their type's total under
// output case 1, line 4; under case 2 the first is 0006-01's own acquisition
// cost on line 11, its cost after the compression entry plus the 3,000,000
// entered; three lump-sum assets of the year make the group total of the
// current-period row.
TEST(DemoExport, SumsPastTheExactRangeAreRefusedBeforeAnythingIsWritten) {
    const std::string tooLarge =
        "の金額が大きすぎるため、エクスポートできません（金額は絶対値で9,007,199,254,740,991円までです）。\n要素 ";
    const std::string machines =
        "UPDATE QvSisan SET KaiteiSyutokugaku=9007199254740991 WHERE Y7DataKey=1 AND SisanCode IN ('0005','0006')";
    struct Case {
        std::string sql;
        int32_t outputCase;
        std::string refusal;
    };
    const Case cases[] = {
        {machines, 1, "別表16(2)の4行目" + tooLarge + "TEIRITU_MEISAI_19_0700（TEIRITU_MEISAI_19 4行目）"},
        {machines, 2, "別表16(2)の11行目" + tooLarge + "TEIRITU_MEISAI_19_0700（TEIRITU_MEISAI_19 11行目）"},
        {"UPDATE QvIkkatuMeisai SET Syutokukakaku=9007199254740991 WHERE Y7DataKey=1 AND SisanCode IN "
         "('0001','0002','0003')",
         2, "別表16(8)の当期分" + tooLarge + "IKKATU_TOUKI_0200（IKKATU_TOUKI）"},
    };
    for (const Case& c : cases) {
        const std::string server = DemoServer();
        Exec(dataserver::ServerPath(server) / "qv72demo.qvdb", c.sql);
        DemoRun run(server, 1);
        SetOutputCaseAsTheDialogDoes(run.data, c.outputCase);
        std::ofstream(run.target) << "earlier";
        EXPECT_EQ(run.Make(), 0);
        EXPECT_EQ(run.exporter.GetErrorDescription(), c.refusal);
        EXPECT_TRUE(ReadFileText(run.target) == "earlier") << "the earlier file stays";
        EXPECT_EQ(FilesIn(run.dir.path()), std::vector<std::string>{"export.xml"});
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

// Data 1 grown to some two thousand fixed assets, with small-amount assets
// and leases in proportion: each asset of the three ledgers copied under
// codes of two more leading digits (its lease keeps its link by code).
void GrowDataOne(const fs::path& file, int copies) {
    std::string sql;
    for (const char* table : {"QvSisan", "QvShougakuSisan", "QvLeaseSisan"}) {
        const std::string t = table;
        sql += "UPDATE " + t + " SET SisanCode='00'||SisanCode WHERE Y7DataKey=1;";
        sql += "CREATE TEMP TABLE g AS SELECT * FROM " + t + " WHERE Y7DataKey=1;";
        for (int k = 1; k <= copies; ++k) {
            const std::string prefix = "printf('%02d'," + std::to_string(k) + ")";
            sql += "UPDATE g SET SisanCode=" + prefix + "||substr(SisanCode,3), SisanNaibuCode=" + prefix +
                   "||substr(SisanNaibuCode,3), DataCounter=DataCounter+1000;";
            sql += "INSERT INTO " + t + " SELECT * FROM g;";
        }
        sql += "DROP TABLE g;";
    }
    Exec(file, sql);
}

// The per-asset work runs on several threads; the file is the one a single
// thread writes, for every demo data set and for a grown one.
TEST(DemoExport, TheFileIsTheSameForAnyNumberOfThreads) {
    ZarnDTMSetPasswordPrompt([](const std::string&, const std::string&, std::string& password) {
        password = "demo-pass";
        return true;
    });
    const int32_t threads = qvparallel::ThreadCount();
    const std::string server = DemoServer();
    GrowDataOne(dataserver::ServerPath(server) / "qv72demo.qvdb", 80);
    for (int32_t key = 1; key <= 5; ++key) {
        // The grown data set under every output case: each case lays the
        // forms' rows out differently, and its forms have rows for many threads.
        const std::vector<int32_t> cases = key == 1 ? std::vector<int32_t>{1, 2, 3, 4, 5} : std::vector<int32_t>{2};
        for (int32_t outputCase : cases) {
            std::string files[2];
            for (int32_t n : {0, 1}) {
                // Several threads read the ledgers in runs too, each on a session of its own.
                qvparallel::SetThreadCount(1);
                const auto readers = n == 0 ? nullptr : std::make_unique<qvtest::SeveralReaders>(6);
                DemoRun run(server, key);
                SetOutputCaseAsTheDialogDoes(run.data, outputCase);
                ASSERT_EQ(run.Make(), 1) << run.exporter.GetErrorDescription();
                if (key == 1) {
                    EXPECT_GT(run.data.GetSisan()->GetDataCount(), 1800);
                }
                files[n] = ReadFileText(run.target);
            }
            EXPECT_FALSE(files[0].empty());
            EXPECT_TRUE(files[0] == files[1]) << "data " << key << ", output case " << outputCase;
        }
    }
    qvparallel::SetThreadCount(threads);
    ZarnDTMSetPasswordPrompt(nullptr);
}

}  // namespace
