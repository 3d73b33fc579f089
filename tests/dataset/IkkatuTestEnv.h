#pragma once
// A data set with a business profile, the two masters and the lump-sum
// tables wired together in memory.
#include <memory>
#include <string>

#include "dataset/QVCodeMaster.h"
#include "dataset/QVData.h"
#include "dataset/QVIkkatuGoukei.h"
#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "tests/support/TestEnv.h"

namespace qvtest {

// A session on data `dataKey` of a server already built.
inline std::unique_ptr<CQVDB> OpenServer(const std::string& server, int32_t dataKey, const std::string& connectName) {
    auto db = std::make_unique<CQVDB>("DORVI", "Qv72");
    db->SetDataKey(dataKey);
    db->SetDBInfo(server, "QV72DB", connectName);
    db->CreateDataSource();
    db->CreateSession();
    return db;
}

// A session on data `dataKey` of a server built from the lump-sum fixture
// (or from another fixture with its connection name).
inline std::unique_ptr<CQVDB> OpenFixture(int32_t dataKey,
                                          const std::string& fixture = QV_SOURCE_DIR "/tests/fixtures/lumpsum/lumpsum.txt",
                                          const std::string& connectName = "lumpsum") {
    const std::string server = qvtest::CopyFixtureServerOf(fixture);
    return OpenServer(server, dataKey, connectName);
}

struct IkkatuEnv {
    CQVData data;
    CQVHonsiten honsiten;
    CQVBumon bumon;
    CQVIkkatuMeisai meisai;
    CQVIkkatuGoukei goukei;
    KANYOSAKIDATA* profile = nullptr;
    std::unique_ptr<CQVDB> db;

    // A corporation (kind 1) or an individual (kind 2) with the business
    // year from..to, rounding code 1 and calendar month counts.
    explicit IkkatuEnv(int32_t hojinKojin = 1, int32_t from = 20240401, int32_t to = 20250331) {
        data.CreateClass();
        profile = data.GetKanyosaki()->GetKanyosakiData();
        profile->HojinKojinKubun = hojinKojin;
        profile->HasuuSyoukyaku = 1;
        profile->JigyonendoFrom = Date(from);
        profile->JigyonendoTo = Date(to);
        data.GetYMDCalc()->SetNendoData(profile->JigyonendoFrom, profile->JigyonendoTo, profile->SeturituYMD,
                                        profile->CyuukannYMD);
        honsiten.SetCodeLength(4);
        bumon.SetCodeLength(2);
        meisai.SetKanyosaki(data.GetKanyosaki());
        meisai.SetYMDCalc(data.GetYMDCalc());
        meisai.SetHonsiten(&honsiten);
        meisai.SetBumon(&bumon);
        meisai.SetCodeLength(4);
        goukei.SetData(&data);
        goukei.SetIkkatuMeisai(&meisai);
        goukei.SetKanyosaki(data.GetKanyosaki());
        goukei.SetYMDCalc(data.GetYMDCalc());
    }

    // Links every table to a session on the fixture's data `dataKey`.
    CQVDB& Open(int32_t dataKey) { return Use(OpenFixture(dataKey)); }
    CQVDB& Use(std::unique_ptr<CQVDB> session) {
        db = std::move(session);
        honsiten.SetDB(db.get());
        bumon.SetDB(db.get());
        meisai.SetDB(db.get());
        goukei.SetDB(db.get());
        return *db;
    }
    // Reads the masters and the lump-sum tables, as the data set does.
    void ReadAll() {
        honsiten.Read(nullptr);
        bumon.Read(nullptr);
        meisai.Read(nullptr);
        goukei.Read();
    }

    // An era date with its parts, as the tables store it.
    WAREKIDATA Date(int32_t ymd) const {
        WAREKIDATA date;
        date.YMD = ymd;
        if (ymd) CQVYMDCalc().SetWareki(&date);
        return date;
    }

    // A lump-sum asset put into use on `kyouyou` (acquired the same day).
    IKKATUMEISAIDATA& AddAsset(const std::string& code, int32_t method, int32_t kyouyou, double cost) {
        meisai.Insert(code, "");
        auto& row = static_cast<IKKATUMEISAIDATA&>(*meisai.GetDataPtr(code));
        row.ShoukyakuHousiki = method;
        row.SyutokuNengappi = Date(kyouyou);
        row.KyouyouNengappi = Date(kyouyou);
        row.SyutokuNengappi.YMD = row.KyouyouNengappi.YMD = 0;  // as read: filled by KasanJyouken
        row.Syutokukakaku = cost;
        meisai.CalcJigyouSenyouWariai(&row);
        meisai.CalcSyutokukakaku(&row);
        return row;
    }

    // The lists as a read leaves them: a current-year row per method, the
    // given earlier rows, the "other" rows last.
    void StartTotals() { goukei.SetDefault(profile->JigyonendoFrom, profile->JigyonendoTo); }
    IKKATUGOUKEIDATA& AddEarlierGroup(int32_t method, int32_t from, int32_t to, double kisyu, double zenki = 0) {
        IKKATUGOUKEIDATA row;
        row.ShoukyakuHousiki = method;
        row.NendoFrom = Date(from);
        row.NendoTo = Date(to);
        row.KisyuMisannyugaku = kisyu;
        row.Zenkikurikosi = zenki;
        goukei.Insert(row);
        goukei.DataSort(method);
        for (int32_t i = 0; i <= goukei.GetUpperBound(method); ++i) {
            IKKATUGOUKEIDATA* r = goukei.GetDataPtrFromIndex(method, i);
            if (r->NendoFrom.YMD == from && r->SonotaFlag == 0) return *r;
        }
        throw std::logic_error("group not found");
    }
    // A computed copy of the row at an index, as the form builders make it.
    IKKATUGOUKEIDATA Calculated(int32_t method, int32_t index, int32_t keisanSiteibi) {
        WAREKIDATA date = Date(keisanSiteibi);
        goukei.SetKeisanSiteibi(&date);
        IKKATUGOUKEIDATA copy = *goukei.GetDataPtrFromIndex(method, index);
        goukei.CalcData(method, &copy, 1, 1);
        return copy;
    }
};

}  // namespace qvtest
