// The lease-asset ledger: settings, record copies, reading with its links, writing back, the carry-forward.
#include "dataset/QVLeaseSisan.h"

#include <utility>
#include <vector>

#include "dataset/QVData.h"
#include "dataset/QVDataParts.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "dataset/TableIO.h"
#include "foundation/QVDB.h"

// Holds the lease assets as rows in memory, links them on reading, calculates them for a year and
// stores them again. Reading ties a row to its asset type and, for some kinds, to the fixed asset
// of the same code, so the fixed assets have to be loaded first for that link. Amounts come from a
// calculator made for a given year, and a row's Computed mark tells whether its figures belong to
// the profile's own year. The carry-forward joins these steps: calculate, drop ended leases, turn
// closing figures into opening ones, write.
CQVLeaseSisan::CQVLeaseSisan() {
    m_strTableName = "QvLeaseSisan";
    m_nNameLength = 50;
}

CQVLeaseSisan::~CQVLeaseSisan() {
    try {
        ClearData();
    } catch (...) {
        // Freeing rows raises nothing; a destructor never throws.
    }
}

// Hands out a copy, so changes made to it reach the ledger only through SetLeaseSisanData.
void CQVLeaseSisan::GetLeaseSisanData(LEASESISANDATA* destination, const std::string& code) {
    QV_TRY
    if (!IsExist(code)) throw MakeException("NOT EXIST SISANCODE [" + code + "]");
    if (!destination) throw MakeException("STRUCT POINTER ERROR[ LEASESISAN ]");
    *destination = *std::as_const(*this).GetLeaseSisanPtr(code);
    QV_CATCH("GetLeaseSisanData")
}

void CQVLeaseSisan::SetLeaseSisanData(const std::string& code, LEASESISANDATA data) {
    QV_TRY
    if (!IsExist(code)) throw MakeException("NOT EXIST SISANCODE [" + code + "]");
    // Only the LEASESISANDATA part is replaced; what the row type adds around it stays as it was.
    static_cast<LEASESISANDATA&>(*GetLeaseSisanPtr(code)) = std::move(data);
    QV_CATCH("SetLeaseSisanData")
}

void CQVLeaseSisan::SetLeaseSisanDataDEF(LEASESISANDATA* data) {
    QV_TRY
    if (!data) throw MakeException("STRUCT POINTER ERROR[ LEASESISAN ]");
    *data = LEASESISANDATA{};
    QV_CATCH("SetLeaseSisanDataDEF")
}

// The parts point into the row itself, so they are valid only as long as the row lives. The row
// must really be a LEASESISANROWDATA, since the cast does not check.
LEDGERROWPARTS CQVLeaseSisan::PartsOf(CODEMASTERDATA& row) const {
    auto& lease = static_cast<LEASESISANROWDATA&>(row);
    LEDGERROWPARTS parts;
    parts.SisanCode = &lease.SisanCode;
    parts.SisanBukatuCode = &lease.SisanBukatuCode;
    parts.SortDate1 = &lease.KeiyakuKaisibi;
    parts.SortDate2 = &lease.ShiharaiKaisibi;
    parts.SisanSyurui = lease.SisanSyuruiData;
    return parts;
}

std::unique_ptr<CODEMASTERDATA> CQVLeaseSisan::NewRow() {
    auto row = std::make_unique<LEASESISANROWDATA>();
    // Resets the LEASESISANDATA part only, because the method sees the row through that type.
    SetLeaseSisanDataDEF(row.get());
    return row;
}

std::unique_ptr<LEASESISANROWDATA> CQVLeaseSisan::_fnReadRow(CQVDB& db, const CZarnDBAResultSet* rs,
                                                             int32_t bukatsuLength) {
    const LedgerMasters masters(m_pData);
    auto row = std::make_unique<LEASESISANROWDATA>();
    InitStruct(row.get());
    LEASESISANDATA& r = *row;
    row->NaibuCode = db.GetColumnString(rs, "SisanNaibuCode");
    LedgerReader reader(db, rs, masters, m_strTableName);
    leasesisan::VisitColumns(reader, r);
    // The key is joined from the main and sub codes, so it can be built only after the columns are
    // read. It is also the key for the fixed-asset lookup below.
    row->Code = r.SisanCode.str() + m_Uty.ZeroIfEmpty(r.SisanBukatuCode.str(), bukatsuLength);
    // A lease asset cannot be computed or shown without its type: the read
    // stops here, naming the asset, instead of dropping this row and the rest.
    if (!r.SisanSyuruiData)
        throw MakeException("NOT EXIST SISANSYURUI [" + AssetName(*row) + "][" + reader.SyuruiNaibuCode() + "]");
    // Finance leases (kinds 1 and 2) are booked as the fixed asset of the same code.
    CQVSisan* sisan = m_pData->GetSisan();
    // A missing fixed asset is tolerated, unlike a missing type: the row is kept without the link.
    if ((r.LeaseSisanKubun == 1 || r.LeaseSisanKubun == 2) && sisan && sisan->IsExist(row->Code))
        r.SisanData = std::as_const(*sisan).GetSisanPtr(row->Code);
    return row;
}

void CQVLeaseSisan::Read(CZarnWndProcessingMsg* progress) {
    QV_TRY
    ReadLedgerRows(progress, "リース資産情報を読込んでいます。", m_pData, [this]() -> RowReader {
        return [this](CQVDB& db, const CZarnDBAResultSet* rs, int32_t bukatsuLength) {
            return _fnReadRow(db, rs, bukatsuLength);
        };
    });
    QV_CATCH("Read")
}

// Either bound may be null and is then taken from the profile. The founding and interim dates come
// from the profile in both cases. The result is null when no calculator can be made, so callers
// have to test it.
std::unique_ptr<IQVLeaseCalc> CQVLeaseSisan::_fnMakeCalc(const WAREKIDATA* first, const WAREKIDATA* last) const {
    if (!m_pData || !m_pData->GetKanyosaki()) throw MakeException("CQVDATA NULL POINTER");
    const KANYOSAKIDATA& profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    std::unique_ptr<IQVLeaseCalc> calc = QvMakeLeaseCalc(*m_pData);
    if (calc)
        calc->SetJigyounendoData(first ? *first : profile.JigyonendoFrom, last ? *last : profile.JigyonendoTo,
                                 profile.SeturituYMD, profile.CyuukannYMD);
    return calc;
}

// The calculator made here only shows that one exists and is dropped at once; without one the
// method ends quietly and the rows stay as they are.
void CQVLeaseSisan::CalcAllRows() {
    QV_TRY
    if (!_fnMakeCalc()) return;
    QV_CATCH("CalcAllRows")
    _fnCalcEveryRow(nullptr, nullptr);
}

void CQVLeaseSisan::_fnCalcEveryRow(const WAREKIDATA* first, const WAREKIDATA* last) {
    // Only a calculation of the profile's own year sets the computed mark.
    const bool ownYear = !first && !last;
    // Each call of the outer function makes a calculator of its own, held by a shared pointer so
    // that the returned function can be copied. It is used without a null test, so callers check
    // beforehand that one can be made.
    CalcEveryRow([this, first, last, ownYear]() -> RowCalc {
        std::shared_ptr<IQVLeaseCalc> calc = _fnMakeCalc(first, last);
        return [calc, ownYear](CODEMASTERDATA& row) {
            auto& lease = static_cast<LEASESISANROWDATA&>(row);
            if (!ownYear) return calc->CalcAll(&lease);
            // The mark is cleared before and set after the calculation, so a row whose calculation
            // raises stays marked as not computed.
            lease.Computed = false;
            calc->CalcAll(&lease);
            lease.Computed = true;
        };
    });
}

// Without a calculator the row and its mark are left untouched.
void CQVLeaseSisan::CalcRow(LEASESISANROWDATA& row) {
    QV_TRY
    if (std::unique_ptr<IQVLeaseCalc> calc = _fnMakeCalc()) {
        row.Computed = false;
        calc->CalcAll(&row);
        row.Computed = true;
    }
    QV_CATCH("CalcRow")
}

// True for an empty ledger. Rows marked as deleted count as well.
bool CQVLeaseSisan::IsEveryRowComputed() const {
    for (int32_t i = 0; i < GetDataCount(); ++i)
        if (!GetLeaseSisanPtrFromIndex(i)->Computed) return false;
    return true;
}

void CQVLeaseSisan::Write(CZarnWndProcessingMsg* progress) {
    QV_TRY
    if (!m_pDB) throw MakeException("CQVDB NULL POINTER");
    CQVDB& db = *m_pDB;
    // A row without its asset type would be left out of the table and so
    // lost: such a ledger is refused before anything is deleted.
    for (int32_t i = 0; i < GetDataCount(); ++i) {
        const LEASESISANROWDATA& r = *GetLeaseSisanPtrFromIndex(i);
        if (r.SakujoFlag != 1 && !r.SisanSyuruiData) throw MakeException("NOT EXIST SISANSYURUI [" + AssetName(r) + "]");
    }
    CZarnProgressCtrl* bar = tableio::StartProgress(progress, "リース資産情報を保存しています。");
    // Deleted rows are filtered out first, so DataCounter runs without gaps: of three rows with
    // the middle one deleted, the others are stored as 0 and 1.
    std::vector<const LEASESISANROWDATA*> rows;
    for (int32_t i = 0; i < GetDataCount(); ++i)
        if (GetLeaseSisanPtrFromIndex(i)->SakujoFlag != 1) rows.push_back(GetLeaseSisanPtrFromIndex(i));
    auto fill = [&](CZarnDBAResultSet* out, int32_t counter) {
        const LEASESISANROWDATA& r = *rows[static_cast<size_t>(counter)];
        LedgerWriter writer(db, out);
        db.SetColumnLong(out, "DataCounter", counter);
        db.SetColumnString(out, "SisanNaibuCode", r.NaibuCode);
        leasesisan::VisitColumns(writer, r);
        db.SetColumnLong(out, "Y7DataKey", db.GetDataKey());
    };
    // Both functions index the filtered list, not the ledger, so a row number means the same row
    // in each.
    RewriteLedgerRows(
        db, static_cast<int32_t>(rows.size()),
        [&](int32_t i) -> const CODEMASTERDATA& { return *rows[static_cast<std::size_t>(i)]; }, fill, bar);
    QV_CATCH("Write")
}

// Returns 1 for a row to drop. With a year ending 20240331, a cancellation on 20240401 keeps the
// row, while one on 20240331 drops it unless a fixed asset with the same code still exists.
int32_t CQVLeaseSisan::_fnDataCut(const LEASESISANROWDATA& row, WAREKIDATA, WAREKIDATA last) {
    QV_TRY
    if (row.KaiyakuNengappi.YMD == 0 || row.KaiyakuNengappi.YMD > last.YMD) return 0;
    CQVSisan* sisan = m_pData ? m_pData->GetSisan() : nullptr;
    return sisan && sisan->IsExist(row.Code) ? 0 : 1;
    QV_CATCH("_fnDataCut")
}

void CQVLeaseSisan::CopyData(CZarnWndProcessingMsg* progress, WAREKIDATA first, WAREKIDATA last) {
    QV_TRY
    if (!_fnMakeCalc(&first, &last)) throw MakeException("NO CALCULATOR REGISTERED");
    // Has to run before the loop, which copies the closing figures of this year into the opening
    // fields. Since both bounds are given, the Computed marks are not changed.
    _fnCalcEveryRow(&first, &last);

    // Rows are only marked in the loop and removed together afterwards, so the indexes stay valid
    // while it runs.
    std::vector<char> drop(static_cast<size_t>(GetDataCount()), 0);
    for (int32_t i = GetDataCount() - 1; i >= 0; --i) {
        LEASESISANROWDATA& r = *GetLeaseSisanPtrFromIndex(i);
        if (_fnDataCut(r, first, last) == 1) {
            drop[static_cast<size_t>(i)] = 1;
            continue;
        }
        r.KisyuShiharaiKaisuu = r.KimatuShiharaiKaisuu;
        r.KisyuShiharaiLeaseZandaka = r.KimatuShiharaiLeaseZandaka;
        r.ShouhizeiKisyuShiharaiLeaseZandaka = r.ShouhizeiKimatuShiharaiLeaseZandaka;
        r.KisyuGanponSoutougaku = r.KimatuGanponSoutougaku;
        r.KisyuShouhizeiSaimu = r.KimatuShouhizeiSaimu;
        for (LEASEGETUJIDATA& month : r.Getuji) {
            month.InputKubun = 0;
            month.ShiharaiLease = month.ShouhizeiShiharaiLease = month.GanponSoutougaku = month.ShouhizeiSaimu = 0;
        }
        // Empties only the LEDGERIDOUDATA part of the row, so the opening figures set above
        // remain.
        static_cast<LEDGERIDOUDATA&>(r) = LEDGERIDOUDATA{};
    }
    RemoveRows(drop);
    Write(progress);
    QV_CATCH("CopyData")
}
