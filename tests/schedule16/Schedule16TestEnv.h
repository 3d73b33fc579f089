#pragma once
// A data set whose profile holds a business year, with its schedule-16
// settings and, on demand, a session on the schedule-16 fixture.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "schedule16/QVHoujinzei.h"
#include "schedule16/QVOutPutBase.h"
#include "schedule16/QVOutPutForms.h"
#include "tests/support/TestEnv.h"

namespace qvtest {

// An era date with its parts.
inline WAREKIDATA Wareki(int32_t ymd) {
    WAREKIDATA date;
    date.YMD = ymd;
    if (ymd) CQVYMDCalc().SetWareki(&date);
    return date;
}

// Sets the output case of a form edition and derives its flags again.
inline void SetOutputCase(CQVData& data, int32_t code, int32_t outputCase) {
    data.GetHoujinzei()->GetBepInfoJouken(code)->OutputCase = outputCase;
    data.GetHoujinzei()->CalcJyouken();
}

// The line-data object of a form code, built as the export builds it.
inline std::unique_ptr<CQVOutPutB60S6XXX> MakeLines(CQVData& data, CQVOutPutBaseB60& source, int32_t code) {
    std::unique_ptr<CQVOutPutB60S6XXX> out = CreateOutPut(code);
    out->SetData(&data);
    out->SetOutPutBase(&source);
    out->MakeData();
    return out;
}

struct Schedule16Env {
    CQVData data;
    KANYOSAKIDATA* profile = nullptr;
    std::unique_ptr<CQVDB> db;

    explicit Schedule16Env(int32_t from = 20240401, int32_t to = 20250331) {
        data.CreateClass();
        profile = data.GetKanyosaki()->GetKanyosakiData();
        profile->JigyonendoFrom = Wareki(from);
        profile->JigyonendoTo = Wareki(to);
        data.GetYMDCalc()->SetNendoData(profile->JigyonendoFrom, profile->JigyonendoTo, profile->SeturituYMD,
                                        profile->CyuukannYMD);
    }

    CQVHoujinzei& Houjinzei() { return *data.GetHoujinzei(); }

    // Links the settings to a session on data `dataKey` of a fixture.
    void Open(int32_t dataKey, const std::string& fixture = QV_SOURCE_DIR "/tests/fixtures/schedule16/settings.txt") {
        const std::string server = qvtest::CopyFixtureServerOf(fixture);
        db = std::make_unique<CQVDB>("DORVI", "Qv72");
        db->SetDataKey(dataKey);
        db->SetDBInfo(server, "QV72DB", "schedule16");
        db->CreateDataSource();
        db->CreateSession();
        Houjinzei().SetDBPtr(db.get());
    }
};

// The flags of an array as a digit string, entry 0 first.
inline std::string Digits(const int32_t (&flags)[20]) {
    std::string s;
    for (int32_t f : flags) s += static_cast<char>('0' + f);
    return s;
}

}  // namespace qvtest
