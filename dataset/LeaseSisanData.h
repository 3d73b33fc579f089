#pragma once
// The lease-asset record: the contract, the opening balances, twelve monthly
// rows, the location with its moves, and the figures the lease calculator
// fills in; and the one column list of its table QvLeaseSisan.
#include <cstdint>
#include <string>

#include "dataset/LedgerColumns.h"
#include "dataset/QVText.h"
#include "dataset/SisanData.h"
#include "foundation/Wareki.h"

struct SISANSYURUIDATA;
struct TIIKIDATA;

// One fiscal month of a lease: the entered figures (columns) and the figures
// in effect (the calculator's).
struct LEASEGETUJIDATA {
    int32_t InputKubun = 0;  // 1: the month's figures are entered by hand
    WAREKIDATA GetujiNengappi;
    int32_t ShiharaiNo = 0;  // number of the payment falling in the month; 0 none
    double ShiharaiLease = 0;
    double ShiharaiLeaseKeisan = 0;
    double ShouhizeiShiharaiLease = 0;
    double ShouhizeiShiharaiLeaseKeisan = 0;
    double GanponSoutougaku = 0;
    double GanponSoutougakuKeisan = 0;
    double RisokuSoutougaku = 0;
    double ShouhizeiSaimu = 0;
    double ShouhizeiSaimuKeisan = 0;
    double ShiharaiLeaseZandaka = 0;
    double ShouhizeiShiharaiLeaseZandaka = 0;
    double GanponZandaka = 0;
};

// A move of a leased asset: as a fixed asset's.
using LEASEIDOUDATA = SISANIDOUDATA;

// The record of a lease row. A default-constructed record is all zero, empty
// and null (a new row's record). Links point into the masters and the
// fixed-asset ledger of the same data set.
struct LEASESISANDATA : LEDGERIDOUDATA {
    int32_t SakujoFlag = 0;  // 1: left out when the table is written
    CQVText SisanCode;        // 12 bytes, without the sub-code
    CQVText SisanBukatuCode;  // 4 bytes; may be empty
    // 1 to 4; 1 and 2 link the row to the fixed asset of the same Code.
    int32_t LeaseSisanKubun = 0;
    const SISANDATA* SisanData = nullptr;
    CQVText HonsitenCode;
    CODEMASTERDATA* HonsitenData = nullptr;
    CQVText BumonCode;
    CODEMASTERDATA* BumonData = nullptr;
    SISANSYURUIDATA* SisanSyuruiData = nullptr;  // never null in a row read from the table
    CQVText SisanMeishou;   // 50 bytes
    CQVText KeiyakuBangou;  // 20 bytes
    CQVText Suuryou;        // 9 bytes
    CQVText Tanni;          // 4 bytes
    // 1 to 6: a payment every 1, 2, 3, 4, 6 or 12 months.
    int32_t ShiharaiKankaku = 0;
    int32_t ShiharaiKaisuu = 0;
    int32_t ShiharaiKubun = 0;
    // Era parts from the table; the calculator sets the date numbers.
    WAREKIDATA KeiyakuKaisibi;
    WAREKIDATA KeiyakuSyuuryoubi;
    WAREKIDATA ShiharaiKaisibi;
    int32_t ShouhizeiKoujyo = 0;
    int32_t RisokuKubun = 0;
    int32_t MikeikaLeaseSyuukeiKubun = 0;
    double ShiharaiLease = 0;
    double ShouhizeiShiharaiLease = 0;
    int32_t ShiharaiLeaseSougakuInputFlag = 0;
    double ShiharaiLeaseSougaku = 0;
    double ShiharaiLeaseSougakuKeisan = 0;
    int32_t ShouhizeiShiharaiLeaseSougakuInputFlag = 0;
    double ShouhizeiShiharaiLeaseSougaku = 0;
    double ShouhizeiShiharaiLeaseSougakuKeisan = 0;
    double ZankaHoshougaku = 0;
    int32_t Waribikiritu = 0;  // ten-thousandths of a percent a year
    double Genzaikati = 0;
    double ZankaHoshougakuGenzaikati = 0;
    int32_t LeaseHasuu1Genzaikati = 0;
    int32_t LeaseHasuu2Genzaikati = 0;
    int32_t KeijyoukagakuInputFlag = 0;
    double Keijyoukagaku = 0;
    double KeijyoukagakuKeisan = 0;
    int32_t KisyuShiharaiKaisuu = 0;
    double KisyuShiharaiLeaseZandaka = 0;
    double ShouhizeiKisyuShiharaiLeaseZandaka = 0;
    double KisyuGanponSoutougaku = 0;
    double KisyuShouhizeiSaimu = 0;
    int32_t NenrisirituInputFlag = 0;
    int32_t Nenrisiritu = 0;
    int32_t NenrisirituKeisan = 0;
    WAREKIDATA KaiyakuNengappi;  // date number 0: not cancelled
    CQVText Bikou1, Bikou2, Bikou3;  // 40 bytes each
    int32_t KisyuShiharaiKaisuuKeisan = 0;
    double KisyuShiharaiLeaseZandakaKeisan = 0;
    double ShouhizeiKisyuShiharaiLeaseZandakaKeisan = 0;
    double KisyuGanponSoutougakuKeisan = 0;
    double KisyuRisokuSoutougakuKeisan = 0;
    double KisyuShouhizeiSaimuKeisan = 0;
    int32_t KisyuZandakaFlag = 0;
    LEASEGETUJIDATA Getuji[12];
    int32_t KikanShiharaiKaisuu = 0;
    double KikanShiharaiLease = 0;
    double KikanShouhizeiShiharaiLease = 0;
    double KikanGanponSoutougaku = 0;
    double KikanRisokuSoutougaku = 0;
    double KikanShouhizeiSaimu = 0;
    int32_t KimatuShiharaiKaisuu = 0;
    double KimatuShiharaiLeaseZandaka = 0;
    double ShouhizeiKimatuShiharaiLeaseZandaka = 0;
    double KimatuGanponSoutougaku = 0;
    double KimatuRisokuSoutougaku = 0;
    double KimatuShouhizeiSaimu = 0;
    double DaichouShiharaiLease = 0;
    double DaichouShouhizeiShiharaiLease = 0;
    double DaichouShiharaiLeaseZandaka = 0;
    double DaichouShouhizeiShiharaiLeaseZandaka = 0;
    int32_t DaichouShiharaiKaisuu = 0;
    double DaichouRisokuSoutougaku = 0;
    double DaichouItinenInaiShiharaiLease = 0;
    double DaichouItinenInaiShouhizeiShiharaiLease = 0;
    double DaichouGanponSoutougaku = 0;
    double DaichouGanponZandaka = 0;
    double DaichouShouhizeiSaimuZandaka = 0;
};

// A row of the lease ledger: the code head (Code = SisanCode followed by the
// sub-code part, NaibuCode = the asset's internal code) and the record.
struct LEASESISANROWDATA : CODEMASTERDATA, LEASESISANDATA {
    CQVText Reserve;  // the trailing text of the row; nothing fills it
    // True while the record is what the ledger's calculator over the
    // profile's year made of it and nothing has changed it since.
    bool Computed = false;
};

namespace leasesisan {

// The columns of QvLeaseSisan but SisanNaibuCode, in reading order.
template <class V, class R>
void VisitColumns(V& v, R& r) {
    static const auto kInput = tableio::Numbered("InputKubun", 12);
    static const auto kLease = tableio::Numbered("ShiharaiLease", 12);
    static const auto kTax = tableio::Numbered("ShouhizeiShiharaiLease", 12);
    static const auto kGanpon = tableio::Numbered("GanponSoutougaku", 12);
    static const auto kSaimu = tableio::Numbered("ShouhizeiSaimu", 12);
    v.AssetCode("SisanCode", r.SisanCode, 12);
    v.AssetCode("SisanBukatuCode", r.SisanBukatuCode, 4);
    v.Byte("LeaseSisanKubun", r.LeaseSisanKubun);
    v.Link("HonsitenNaibuCode", LedgerMaster::HONSITEN, r.HonsitenData, r.HonsitenCode);
    v.Link("BumonNaibuCode", LedgerMaster::BUMON, r.BumonData, r.BumonCode);
    v.Syurui("SisanSyuruiNaibuCode", r.SisanSyuruiData);
    v.Text("SisanMeishou", r.SisanMeishou, 50);
    v.Text("KeiyakuBangou", r.KeiyakuBangou, 20);
    v.Text("Suuryou", r.Suuryou, 9);
    v.Text("Tanni", r.Tanni, 4);
    v.Byte("ShiharaiKankaku", r.ShiharaiKankaku);
    v.Long("ShiharaiKaisuu", r.ShiharaiKaisuu);
    v.Byte("ShiharaiKubun", r.ShiharaiKubun);
    v.EraParts("KeiyakuKaisibi", "", r.KeiyakuKaisibi);
    v.EraParts("KeiyakuSyuuryoubi", "", r.KeiyakuSyuuryoubi);
    v.EraParts("ShiharaiKaisibi", "", r.ShiharaiKaisibi);
    v.Byte("ShouhizeiKoujyo", r.ShouhizeiKoujyo);
    v.Byte("RisokuKubun", r.RisokuKubun);
    v.Byte("MikeikaLeaseSyuukeiKubun", r.MikeikaLeaseSyuukeiKubun);
    v.Double("ShiharaiLease", r.ShiharaiLease);
    v.Double("ShouhizeiShiharaiLease", r.ShouhizeiShiharaiLease);
    v.Byte("ShiharaiLeaseSougakuInputFlag", r.ShiharaiLeaseSougakuInputFlag);
    v.Double("ShiharaiLeaseSougaku", r.ShiharaiLeaseSougaku);
    v.Byte("ShouhizeiShiharaiLeaseSougakuInputFlag", r.ShouhizeiShiharaiLeaseSougakuInputFlag);
    v.Double("ShouhizeiShiharaiLeaseSougaku", r.ShouhizeiShiharaiLeaseSougaku);
    v.Double("ZankaHoshougaku", r.ZankaHoshougaku);
    v.Long("Waribikiritu", r.Waribikiritu);
    v.Byte("LeaseHasuu1Genzaikati", r.LeaseHasuu1Genzaikati);
    v.Byte("LeaseHasuu2Genzaikati", r.LeaseHasuu2Genzaikati);
    v.Byte("KeijyoukagakuInputFlag", r.KeijyoukagakuInputFlag);
    v.Double("Keijyoukagaku", r.Keijyoukagaku);
    v.Long("KisyuShiharaiKaisuu", r.KisyuShiharaiKaisuu);
    v.Double("KisyuShiharaiLeaseZandaka", r.KisyuShiharaiLeaseZandaka);
    v.Double("ShouhizeiKisyuShiharaiLeaseZandaka", r.ShouhizeiKisyuShiharaiLeaseZandaka);
    v.Double("KisyuGanponSoutougaku", r.KisyuGanponSoutougaku);
    v.Double("KisyuShouhizeiSaimu", r.KisyuShouhizeiSaimu);
    v.Byte("NenrisirituInputFlag", r.NenrisirituInputFlag);
    v.Long("Nenrisiritu", r.Nenrisiritu);
    v.EraParts("KaiyakuNengappi", "", r.KaiyakuNengappi);
    v.Text("Bikou1", r.Bikou1, 40);
    v.Text("Bikou2", r.Bikou2, 40);
    v.Text("Bikou3", r.Bikou3, 40);
    for (int i = 0; i < 12; ++i) v.Byte(kInput[i], r.Getuji[i].InputKubun);
    for (int i = 0; i < 12; ++i) v.Double(kLease[i], r.Getuji[i].ShiharaiLease);
    for (int i = 0; i < 12; ++i) v.Double(kTax[i], r.Getuji[i].ShouhizeiShiharaiLease);
    for (int i = 0; i < 12; ++i) v.Double(kGanpon[i], r.Getuji[i].GanponSoutougaku);
    for (int i = 0; i < 12; ++i) v.Double(kSaimu[i], r.Getuji[i].ShouhizeiSaimu);
    VisitMoveColumns(v, r);
}

}  // namespace leasesisan
