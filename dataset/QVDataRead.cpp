// The data set's read: every table of the data key in order, every asset
// recomputed, under a progress window; the session and lock released on
// every road out.
#include "dataset/QVData.h"

#include <utility>

#include "dataset/QVDataSession.h"
#include "dataset/QVCodeMaster.h"
#include "dataset/QVDataParts.h"
#include "dataset/QVIkkatuGoukei.h"
#include "dataset/QVIkkatuMeisai.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVRireki.h"
#include "dataset/QVShougakuSisan.h"
#include "dataset/QVSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/Parallel.h"
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "platform/ui/ProgressWindow.h"
#include "regional/QVTiiki.h"

namespace {

// The booked value of a lease: the one entered, else the one the lease
// calculator worked out.
double BookedValue(const LEASESISANDATA& lease) {
    return lease.KeijyoukagakuInputFlag == 1 ? lease.Keijyoukagaku : lease.KeijyoukagakuKeisan;
}

}  // namespace

int32_t CQVData::ReadData(int32_t lockCheck) {
    QV_TRY
    if (!m_pDB) throw MakeException("CREATECLASS NOT CALLED");
    CQVDB& db = *m_pDB;
    // The data is opened only through the data manager's checks: a refused
    // right, a data in use or a wrong password ends the read here.
    bool ownLock = false;
    if (lockCheck == 1 && !db.GetDTMData()) {
        if (db.CheckOpenData(db.GetDataKey()) != 1) return 0;
        ownLock = true;
    }
    m_nContentStamp = NextContentStamp();  // also when the read breaks off
    // From here the memory is the read's: no longer what a carry left, and
    // not a whole data set until the read completes.
    m_nCarryState = kCarryNone;
    m_bReadBroken = true;
    std::unique_ptr<CZarnWndProcessingMsg> window;
    try {
        if (m_nShowProgress == 1) {
            window = platform::CreateProgressWindow();
            window->StartProcessingMsg(2, 17, 0);
        }
        _fnRead(window.get());
        qvdata::CloseWindow(window);
    } catch (...) {
        qvdata::CloseWindow(window);
        qvdata::ReleaseQuietly(db, false, true);
        throw;
    }
    if (ownLock) db.ReleaseDTMData();
    _fnStoreCodeLengths();
    m_bReadBroken = false;
    m_nContentStamp = NextContentStamp();
    return 1;
    QV_CATCH("ReadData")
}

void CQVData::_fnRead(CZarnWndProcessingMsg* window) {
    CQVDB& db = *m_pDB;
    _fnClearTables();
    db.ReadData();
    if (window) {
        window->SetCaption("開く");
        window->SetMessage("関与先情報を読込んでいます。");
    }
    // The export only reads: the source database is opened for reading.
    db.SetReadOnly(1);
    db.CreateDataSource();
    db.CreateSession();
    if (window) {
        CZarnProgressCtrl* bar = window->GetProgressControl();
        bar->SetRange(0, _fnTotalDataCount(1));
        bar->SetPos(0);
    }
    KANYOSAKIDATA& profile = *m_pKanyosaki->GetKanyosakiData();
    m_pKanyosaki->Read();
    db.CopyDataInfo(&profile);
    m_pYMDCalc->SetNendoData(profile.JigyonendoFrom, profile.JigyonendoTo, profile.SeturituYMD, profile.CyuukannYMD);
    _fnSetCodeLengths();

    m_pHonsiten->Read(window);
    m_pBumon->Read(window);
    m_pGensonGroup->Read(window);
    _fnReadRegions(window);
    m_pSisanSyurui->Read(window);
    m_pIkkatuMeisai->Read(window);
    _fnRelinkIkkatuMeisai();
    if (window) window->SetMessage("一括償却合計情報を読込んでいます。");
    m_pIkkatuGoukei->Read();

    // Without a registered calculator (a test of the records alone) the
    // ledgers are read and left uncomputed.
    m_pSisan->Read(window);
    const std::unique_ptr<IQVSisanCalc> calc = QvMakeSisanCalc(*this);
    if (calc) {
        m_pSisan->SetUpCalc(*calc);
        _fnCalcSisan();
    }
    m_pShougakuSisan->Read(window);
    m_pShougakuSisan->CalcAllRows();
    m_pLeaseSisan->Read(window);
    m_pLeaseSisan->CalcAllRows();
    if (calc) _fnTakeOverLeaseCost(*calc);

    m_pRireki->MakeInitData();
    if (window) window->SetMessage("法人税別表情報を読込んでいます。");
    if (m_pScheduleSet) m_pScheduleSet->Read();
    db.ReleaseSession();
    db.ReleaseDataSource();
}

void CQVData::_fnClearTables() {
    // The tables' reads add to the rows they hold. Latest first: the
    // builders' rows point into the ledgers, the ledgers' and the lump-sum
    // rows into the masters, the asset types and the regions.
    if (m_pScheduleSet) m_pScheduleSet->ClearRows();
    m_pLeaseSisan->ClearData();
    m_pShougakuSisan->ClearData();
    m_pSisan->ClearData();
    m_pIkkatuGoukei->ClearData();
    m_pIkkatuMeisai->ClearData();
    m_pSisanSyurui->ClearData();
    m_pTiiki->ClearData();
    m_pGensonGroup->ClearData();
    m_pBumon->ClearData();
    m_pHonsiten->ClearData();
}

void CQVData::_fnSetCodeLengths() {
    const KANYOSAKIDATA& p = *m_pKanyosaki->GetKanyosakiData();
    m_pHonsiten->SetCodeLength(p.HonsitenLength);
    m_pBumon->SetCodeLength(p.BumonLength);
    m_pGensonGroup->SetCodeLength(p.GensonGroupLength);
    m_pTiiki->SetCodeLength(p.TiikiLength);
    m_pSisanSyurui->SetCodeLength(p.SisanSyuruiLength);
    m_pIkkatuMeisai->SetCodeLength(p.IkkatuSisanLength);
    m_pSisan->SetCodeLength(p.SisanLength);
    m_pSisan->SetBunkatuCodeLength(p.BukatsuLength);
    m_pLeaseSisan->SetBunkatuCodeLength(p.BukatsuLength);
    m_pShougakuSisan->SetBunkatuCodeLength(p.BukatsuLength);
    m_pShougakuSisan->SetCodeLength(p.SisanLength);
    m_pLeaseSisan->SetCodeLength(p.SisanLength);
}

void CQVData::_fnReadRegions(CZarnWndProcessingMsg* window) {
    m_pTiiki->Read(window);
    // The linked fields of every attached form, region by region.
    for (int32_t i = 0; i < m_pTiiki->GetDataCount(); ++i) {
        const std::string code = m_pTiiki->GetDataPtrFromIndex(i)->Code;
        for (const char* form : {"SOZ070", "SOZ050", "SOZ040"}) m_pTiiki->SetFormDataDEF(code, form);
    }
}

void CQVData::_fnRelinkIkkatuMeisai() {
    // The lump-sum assets point at the master rows of their codes, now that
    // the masters stand where they stay for the life of the data set.
    for (int32_t i = 0; i < m_pIkkatuMeisai->GetDataCount(); ++i) {
        IKKATUMEISAIDATA& row = *m_pIkkatuMeisai->GetMeisaiPtrFromIndex(i);
        if (!row.HonsitenCode.empty() && m_pHonsiten->IsExist(row.HonsitenCode.str()))
            row.HonsitenData = m_pHonsiten->GetDataPtr(row.HonsitenCode.str());
        if (!row.BumonCode.empty() && m_pBumon->IsExist(row.BumonCode.str()))
            row.BumonData = m_pBumon->GetDataPtr(row.BumonCode.str());
    }
}

void CQVData::_fnCalcSisan() {
    const KANYOSAKIDATA& p = *m_pKanyosaki->GetKanyosakiData();
    const int32_t from = p.JigyonendoFrom.YMD;
    const int32_t to = p.JigyonendoTo.YMD;
    const int32_t seturitu = p.SeturituYMD.YMD;
    // A business founded within the year acquires from its founding on.
    const int32_t start = seturitu >= from && seturitu <= to ? seturitu : from;
    CQVSisan& sisan = *m_pSisan;
    // Each asset is computed on its own: a calculator per thread.
    auto makeCalc = [this, &sisan] {
        std::unique_ptr<IQVSisanCalc> calc = QvMakeSisanCalc(*this);
        sisan.SetUpCalc(*calc);
        return calc;
    };
    qvparallel::ForEachIndex(sisan.GetDataCount(), makeCalc,
                             [&](const std::unique_ptr<IQVSisanCalc>& calc, int64_t i) {
        SISANROWDATA& row = *sisan.GetSisanPtrFromIndex(static_cast<int32_t>(i));
        sisan.CalcRow(*calc, row);
        // Retired in place before the year: it opens at its disposal value
        // (after the calculation: the row is then no longer what it makes).
        if (row.YuushiUmn == 1 && from > row.YuushiJyokyaku.YMD) {
            row.Kisyuchoubokakaku = row.YuushiShobunkagaku;
            row.Computed = false;
        }
        // Acquired in the year: no opening book value unless one was entered.
        const int32_t syutoku = row.SyutokuNengappi.YMD;
        if (syutoku >= start && syutoku <= to && row.KisyuchoubokakakuInputKubun != 1 && row.Kisyuchoubokakaku != 0) {
            row.Kisyuchoubokakaku = 0;
            sisan.CalcRow(*calc, row);
        }
        // From the 2007 reform on the depreciable limit is no input.
        if (from >= 20070401 && (row.ShoukyakukanouInputKubun != 0 || row.ShoukyakukanouInputKingaku != 0.0 ||
                                 row.ShoukyakukanouInputRitu != 0)) {
            row.ShoukyakukanouInputKubun = 0;
            row.ShoukyakukanouInputKingaku = 0.0;
            row.ShoukyakukanouInputRitu = 0;
            row.Computed = false;
        }
    });
}

void CQVData::_fnTakeOverLeaseCost(IQVSisanCalc& calc) {
    for (int32_t i = 0; i < m_pSisan->GetDataCount(); ++i) {
        if (std::as_const(*m_pSisan).GetSisanPtrFromIndex(i)->SyutokugakuInputKubun9 != 9) continue;
        SISANROWDATA& row = *m_pSisan->GetSisanPtrFromIndex(i);
        row.SyutokugakuInputKubun9 = 0;
        if (!m_pLeaseSisan->IsExist(row.Code)) {
            row.SyutokugakuInputKubun = 0;
            m_pSisan->CalcRow(calc, row);
            continue;
        }
        // The cost follows the lease only while it still equals the lease's booked value.
        LEASESISANROWDATA& lease = *m_pLeaseSisan->GetLeaseSisanPtr(row.Code);
        if (BookedValue(lease) != row.KaiteiSyutokugaku) continue;
        row.SyutokugakuInputKubun = 0;
        m_pSisan->CalcRow(calc, row);
        m_pLeaseSisan->CalcRow(lease);
    }
}

void CQVData::_fnStoreCodeLengths() {
    KANYOSAKIDATA& p = *m_pKanyosaki->GetKanyosakiData();
    p.HonsitenLength = m_pHonsiten->GetCodeLength();
    p.BumonLength = m_pBumon->GetCodeLength();
    p.TiikiLength = m_pTiiki->GetCodeLength();
    p.SisanSyuruiLength = m_pSisanSyurui->GetCodeLength();
    p.IkkatuSisanLength = m_pIkkatuMeisai->GetCodeLength();
    // The asset-code length of whichever ledger holds assets, the fixed
    // assets' first.
    const bool noSisan = m_pSisan->GetDataCount() == 0;
    if (noSisan && m_pShougakuSisan->GetDataCount() > 0) {
        p.SisanLength = m_pShougakuSisan->GetCodeLength();
    } else if (noSisan && m_pLeaseSisan->GetDataCount() > 0) {
        p.SisanLength = m_pLeaseSisan->GetCodeLength();
    } else {
        p.SisanLength = m_pSisan->GetCodeLength();
    }
}

void qvdata::ReleaseQuietly(CQVDB& db, bool rollback, bool dtm) {
    if (rollback) {
        try {
            db.Rollback();
        } catch (...) {
        }
    }
    try {
        db.ReleaseSession();
    } catch (...) {
    }
    try {
        db.ReleaseDataSource();
    } catch (...) {
    }
    if (!dtm) return;
    try {
        db.ReleaseDTMData();
    } catch (...) {
    }
}

void qvdata::CloseWindow(std::unique_ptr<CZarnWndProcessingMsg>& window) {
    if (!window) return;
    try {
        window->EndProcessingMsg();
    } catch (...) {
    }
    window.reset();
}
