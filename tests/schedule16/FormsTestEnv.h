/*
 * Sets up a complete in-memory data set over a copied fixture database, so that a test can pick an
 * output case for a form and ask for its lines. The constructor does the work in a fixed order:
 * the session opens first, then the profile is read, since the business year and every code length
 * come from it. The master tables follow, then the assets, which are recomputed before the
 * settings are read. The line source and the helper methods all work on that one data set.
 */
#pragma once
// The forms fixture loaded as the data set loads it: profile, masters, asset
// types and the fixed-asset ledger with every record recomputed, and the
// schedule-16 settings; with the line-data objects of the export over it.
#include <memory>
#include <string>
#include <vector>

#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "regional/QVTiiki.h"
#include "schedule16/QVBeppyouEditions.h"
#include "schedule16/QVHoujinzei.h"
#include "schedule16/QVOutPutBase.h"
#include "schedule16/QVOutPutForms.h"
#include "tests/support/TestEnv.h"
#include "Schedule16TestEnv.h"

namespace qvtest {

struct FormsEnv {
    CQVData data;
    std::unique_ptr<CQVDB> db;
    // Borrowed from the data set, not owned. It is fetched before the profile is read, so the read
    // has to fill this same object in place.
    KANYOSAKIDATA* profile = nullptr;
    CQVOutPutBaseB60 source;

    explicit FormsEnv(int32_t dataKey = 1) {
        db = std::make_unique<CQVDB>("DORVI", "Qv72");
        db->SetDataKey(dataKey);
        db->SetDBInfo(qvtest::CopyFixtureServerOf(QV_SOURCE_DIR "/tests/fixtures/schedule16/forms.txt"), "QV72DB",
                      "forms16");
        db->CreateDataSource();
        db->CreateSession();
        db->ReadData();
        data.CreateClass();
        profile = data.GetKanyosaki()->GetKanyosakiData();
        data.GetKanyosaki()->SetDB(db.get());
        data.GetKanyosaki()->Read();
        db->CopyDataInfo(profile);
        data.GetYMDCalc()->SetNendoData(profile->JigyonendoFrom, profile->JigyonendoTo, profile->SeturituYMD,
                                        profile->CyuukannYMD);
        data.GetKanyosaki()->RebuildTukiTable(*data.GetYMDCalc());
        struct Table {
            CQVCodeData* table;
            int32_t length;
        };
        const Table tables[] = {{data.GetHonsiten(), profile->HonsitenLength},
                                {data.GetBumon(), profile->BumonLength},
                                {data.GetGensonGroup(), profile->GensonGroupLength},
                                {data.GetTiiki(), profile->TiikiLength},
                                {data.GetSisanSyurui(), profile->SisanSyuruiLength},
                                {data.GetSisan(), profile->SisanLength}};
        for (const Table& t : tables) {
            t.table->SetDB(db.get());
            t.table->SetCodeLength(t.length);
            // The asset table gets its session and code length here but is read after the loop,
            // once its division code length is set too.
            if (t.table != data.GetSisan()) t.table->Read(nullptr);
        }
        data.GetSisan()->SetBunkatuCodeLength(profile->BukatsuLength);
        data.GetSisan()->Read(nullptr);
        data.GetSisan()->CalcAllRows();
        data.GetHoujinzei()->SetDBPtr(db.get());
        data.GetHoujinzei()->Read();
        source.SetData(&data);
    }

    CQVHoujinzei& Houjinzei() { return *data.GetHoujinzei(); }
    void SetOutputCase(int32_t code, int32_t outputCase) { qvtest::SetOutputCase(data, code, outputCase); }
    std::unique_ptr<CQVOutPutB60S6XXX> Lines(int32_t code) { return MakeLines(data, source, code); }
};

}  // namespace qvtest
