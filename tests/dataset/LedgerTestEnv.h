#pragma once
// A data set whose masters, regions, asset types and fixed-asset ledger are
// linked to a session on the ledger fixture, with the profile's code lengths
// set as the data set's load sets them.
#include <memory>
#include <string>

#include "IkkatuTestEnv.h"
#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "regional/QVTiiki.h"
#include "tests/support/TestEnv.h"

namespace qvtest {

// A session on data `dataKey` of the demo server that the build made.
inline std::unique_ptr<CQVDB> OpenDemo(int32_t dataKey) {
    auto db = std::make_unique<CQVDB>("DORVI", "Qv72");
    db->SetDataKey(dataKey);
    db->SetDBInfo(CopyFixtureServer("DEMO"), "QV72DB", "qv72demo");
    db->CreateDataSource();
    db->CreateSession();
    return db;
}

struct LedgerEnv {
    CQVData data;
    std::unique_ptr<CQVDB> db;
    CQVSisan* sisan = nullptr;

    explicit LedgerEnv(int32_t dataKey, const std::string& fixture = QV_SOURCE_DIR "/tests/fixtures/ledger/ledger.txt",
                       const std::string& connectName = "ledger")
        : LedgerEnv(OpenFixture(dataKey, fixture, connectName)) {}
    // On a session already open (to read back what another data set wrote).
    explicit LedgerEnv(std::unique_ptr<CQVDB> session) : db(std::move(session)) {
        data.CreateClass();
        KANYOSAKIDATA* profile = data.GetKanyosaki()->GetKanyosakiData();
        profile->SisanLength = 4;
        profile->BukatsuLength = 2;
        sisan = data.GetSisan();
        CQVCodeData* tables[] = {data.GetHonsiten(), data.GetBumon(), data.GetGensonGroup(),
                                 data.GetTiiki(),    data.GetSisanSyurui(), sisan};
        const int32_t lengths[] = {4, 2, 2, 2, 2, 4};
        for (int i = 0; i < 6; ++i) {
            tables[i]->SetDB(db.get());
            tables[i]->SetCodeLength(lengths[i]);
        }
        sisan->SetBunkatuCodeLength(profile->BukatsuLength);
    }

    // The tables the ledger links to, read as the data set reads them.
    void ReadMasters() {
        data.GetHonsiten()->Read(nullptr);
        data.GetBumon()->Read(nullptr);
        data.GetGensonGroup()->Read(nullptr);
        data.GetTiiki()->Read(nullptr);
        data.GetSisanSyurui()->Read(nullptr);
    }

    SISANROWDATA& Row(const std::string& code) { return *sisan->GetSisanPtr(code); }
};

}  // namespace qvtest
