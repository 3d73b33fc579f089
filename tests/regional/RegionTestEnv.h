#pragma once
// The regions of the forms fixture read as the data set reads them: data 1
// is a corporation whose year runs 2024/04/01 - 2025/03/31, so the
// declaration is for 令和7 (1 January 2025).
#include <memory>
#include <string>

#include "../dataset/IkkatuTestEnv.h"
#include "dataset/QVData.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "regional/QVTiiki.h"
#include "tests/support/YMDCalcFixture.h"

namespace qvtest {

struct RegionEnv {
    CQVData data;
    std::unique_ptr<CQVDB> db;
    CQVTiiki* regions = nullptr;

    explicit RegionEnv(int32_t dataKey = 1)
        : db(OpenFixture(dataKey, QV_SOURCE_DIR "/tests/fixtures/regional/forms.txt", "forms")) {
        data.CreateClass();
        data.GetKanyosaki()->GetKanyosakiData()->HojinKojinKubun = 1;
        data.GetYMDCalc()->SetNendoData(W(20240401), W(20250331), WAREKIDATA{}, WAREKIDATA{});
        regions = data.GetTiiki();
        regions->SetDB(db.get());
        regions->SetCodeLength(2);
    }

    // The table emptied and read again, with the forms' linked fields.
    CQVTiiki& Read(CZarnWndProcessingMsg* window = nullptr) {
        regions->ClearData();
        regions->SetCodeLength(2);
        regions->Read(window);
        for (int32_t i = 0; i < regions->GetDataCount(); ++i)
            for (const char* form : {"SOZ070", "SOZ050", "SOZ040"})
                regions->SetFormDataDEF(regions->GetTiikiPtrFromIndex(i)->Code, form);
        return *regions;
    }

    TIIKIDATA& Region(const std::string& code) { return *regions->GetTiikiPtr(code); }

    // Rows of a table for the data key and one region.
    int64_t Rows(const std::string& table, const std::string& naibu) {
        auto rs = db->ExecuteQuery("SELECT COUNT(*) AS CNT FROM " + table + " WHERE Y7DataKey=? AND TiikiNaibuCode=?",
                                   {CZarnDBAParam(db->GetDataKey()), CZarnDBAParam(naibu)});
        return db->GetColumnLong(rs.get(), "CNT");
    }
};

}  // namespace qvtest
