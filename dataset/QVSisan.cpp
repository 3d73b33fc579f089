// The fixed-asset ledger: its settings, record copies and the defaults of a new asset.
#include "dataset/QVSisan.h"

#include "dataset/QVData.h"
#include "dataset/QVDataParts.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/QVFunc.h"

CQVSisan::CQVSisan() {
    m_strTableName = "QvSisan";
    m_nNameLength = 50;
}

CQVSisan::~CQVSisan() {
    try {
        ClearData();
    } catch (...) {
        // Freeing rows raises nothing; a destructor never throws.
    }
}

SISANDATA CQVSisan::GetSisanData(const std::string& code) {
    QV_TRY
    if (!IsExist(code)) throw MakeException("NOT EXIST SISANCODE [" + code + "]");
    // The caller gets a copy of the record part alone; changes reach the ledger only through
    // SetSisanData.
    return *GetSisanPtr(code);
    QV_CATCH("GetSisanData")
}

void CQVSisan::SetSisanData(const std::string& code, SISANDATA data) {
    QV_TRY
    if (!IsExist(code)) throw MakeException("NOT EXIST SISANCODE [" + code + "]");
    SISANDATA& stored = *GetSisanPtr(code);
    stored = std::move(data);
    // A disposal date stands only together with a disposal kind: with JyokyakuKubun 0 the date the
    // caller passed is dropped.
    if (stored.JyokyakuKubun == 0) stored.JyokyakuNengappi = WAREKIDATA{};
    QV_CATCH("SetSisanData")
}

void CQVSisan::SetSisanDataDEF(SISANDATA* data) {
    QV_TRY
    if (!data) throw MakeException("STRUCT POINTER ERROR[ SISAN ]");
    *data = SISANDATA{};
    data->Shoukyakukubun = 1;
    data->CyutoKeisanKubun = 1;
    // Only the era is preset; year, month and day stay as the reset left them, so the dates are
    // not yet complete.
    const int32_t newest = GetEraCodeOf("最新");
    data->SyutokuNengappi.Era = newest;
    data->KyouyouNengappi.Era = newest;
    QV_CATCH("SetSisanDataDEF")
}

LEDGERROWPARTS CQVSisan::PartsOf(CODEMASTERDATA& row) const {
    auto& sisan = static_cast<SISANROWDATA&>(row);
    LEDGERROWPARTS parts;
    parts.SisanCode = &sisan.SisanCode;
    parts.SisanBukatuCode = &sisan.SisanBukatuCode;
    parts.SortDate1 = &sisan.SyutokuNengappi;
    parts.SortDate2 = &sisan.KyouyouNengappi;
    parts.SisanSyurui = sisan.SisanSyuruiData;
    return parts;
}

std::unique_ptr<CODEMASTERDATA> CQVSisan::NewRow() {
    auto row = std::make_unique<SISANROWDATA>();
    SetSisanDataDEF(row.get());
    return row;
}

// The order matters: the business year must be set first, because SetKeisanJouken takes the end of
// the period that GetNendo derives from it. The setup is then remembered as the one _fnCompute
// compares with.
void CQVSisan::SetUpCalc(IQVSisanCalc& calc) {
    QV_TRY
    if (!m_pData || !m_pData->GetKanyosaki()) throw MakeException("CQVDATA NULL POINTER");
    const KANYOSAKIDATA& profile = *m_pData->GetKanyosaki()->GetKanyosakiData();
    calc.SetJigyounendoData(profile.JigyonendoFrom, profile.JigyonendoTo, profile.SeturituYMD, profile.CyuukannYMD);
    calc.SetKeisanJouken(calc.GetNendo().ToukiTo.YMD, 2, 1);
    m_CalcSetUp = calc.GetSetUp();
    QV_CATCH("SetUpCalc")
}

// The mark is cleared first, so a row whose calculation throws is not taken as computed. A
// calculator set up otherwise than the last SetUpCalc left it still computes the row, but does not
// mark it.
void CQVSisan::_fnCompute(IQVSisanCalc& calc, SISANROWDATA& row) const {
    row.Computed = false;
    calc.CalcAll(&row);
    row.Computed = calc.GetSetUp() == m_CalcSetUp;
}

void CQVSisan::CalcRow(IQVSisanCalc& calc, SISANROWDATA& row) const {
    try {
        _fnCompute(calc, row);
    } catch (CQVException& e) {
        // The trail names the asset that the calculator refused.
        AddErrorTrail(e, "CalcRow() [" + row.Code + "]");
        throw;
    }
}

void CQVSisan::CalcAllRows() {
    QV_TRY
    if (!m_pData) throw MakeException("CQVDATA NULL POINTER");
    const std::unique_ptr<IQVSisanCalc> probe = QvMakeSisanCalc(*m_pData);
    if (!probe) return;
    // Setting up the probe brings out a missing profile here, before any row is touched.
    SetUpCalc(*probe);
    QV_CATCH("CalcAllRows")
    CalcEveryRow([this]() -> RowCalc {
        std::shared_ptr<IQVSisanCalc> calc = QvMakeSisanCalc(*m_pData);
        // Every calculator is set up from the same profile, so its setup matches the remembered
        // one and the rows come out marked as computed.
        SetUpCalc(*calc);
        return [this, calc](CODEMASTERDATA& row) { _fnCompute(*calc, static_cast<SISANROWDATA&>(row)); };
    });
}
