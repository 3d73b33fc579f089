// The data set: creates and links its owned objects, reads them all and answers their profile.
#include "dataset/QVData.h"

#include <atomic>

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
#include "foundation/QVDB.h"
#include "foundation/QVYMDCalc.h"
#include "platform/settings/ZarnInstInf.h"
#include "platform/ui/ProgressWindow.h"
#include "regional/QVTiiki.h"

// Builds the object graph of a data set, takes it down again and answers simple questions about
// it. CreateClass makes the session first, then the tables, and links them with raw pointers while
// the unique_ptr members keep ownership. DeleteClass releases everything in reverse and also
// resets the carry and read states. Until CreateClass has run, the getters here that reach into an
// owned object answer null, whereas the row count raises.
CQVData::CQVData() = default;

// One counter serves all data sets, so two of them cannot draw the same stamp. Relaxed ordering is
// enough because only the uniqueness of the number matters, not the order of other memory
// accesses.
uint64_t CQVData::NextContentStamp() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

CQVData::~CQVData() {
    try {
        DeleteClass();
    } catch (...) {
        // Deleting the objects raises nothing; a destructor never throws.
    }
}

void CQVData::CreateClass() {
    QV_TRY
    try {
        // A repeated call starts from nothing, so no older object keeps a pointer to a session
        // that is about to be replaced.
        DeleteClass();
        // The session comes first because the tables below are handed its raw pointer.
        m_pDB = std::make_unique<CQVDB>("DORVI", "Qv72");
        m_pKanyosaki = std::make_unique<CQVKanyosaki>();
        m_pKanyosaki->SetData(this);
        m_pKanyosaki->SetDB(m_pDB.get());
        m_pYMDCalc = std::make_unique<CQVYMDCalc>();
        m_pYMDCalc->SetData(this);
        m_pHonsiten = std::make_unique<CQVHonsiten>();
        m_pHonsiten->SetDB(m_pDB.get());
        m_pBumon = std::make_unique<CQVBumon>();
        m_pBumon->SetDB(m_pDB.get());
        m_pGensonGroup = std::make_unique<CQVGensonGroup>();
        m_pGensonGroup->SetDB(m_pDB.get());
        m_pTiiki = std::make_unique<CQVTiiki>();
        m_pTiiki->SetDB(m_pDB.get());
        // The profile and the date calculator must already exist here, since get() on an empty
        // member would pass null.
        m_pTiiki->SetKanyosakiPtr(m_pKanyosaki.get());
        m_pTiiki->SetYMDCalcPtr(m_pYMDCalc.get());
        m_pSisanSyurui = std::make_unique<CQVSisanSyurui>();
        m_pSisanSyurui->SetDB(m_pDB.get());
        m_pIkkatuMeisai = std::make_unique<CQVIkkatuMeisai>();
        m_pIkkatuMeisai->SetKanyosaki(m_pKanyosaki.get());
        m_pIkkatuMeisai->SetYMDCalc(m_pYMDCalc.get());
        m_pIkkatuMeisai->SetDB(m_pDB.get());
        m_pIkkatuMeisai->SetHonsiten(m_pHonsiten.get());
        m_pIkkatuMeisai->SetBumon(m_pBumon.get());
        m_pIkkatuGoukei = std::make_unique<CQVIkkatuGoukei>();
        m_pIkkatuGoukei->SetData(this);
        m_pIkkatuGoukei->SetIkkatuMeisai(m_pIkkatuMeisai.get());
        m_pIkkatuGoukei->SetKanyosaki(m_pKanyosaki.get());
        m_pIkkatuGoukei->SetYMDCalc(m_pYMDCalc.get());
        m_pIkkatuGoukei->SetDB(m_pDB.get());
        m_pSisan = std::make_unique<CQVSisan>();
        m_pSisan->SetData(this);
        m_pSisan->SetDB(m_pDB.get());
        m_pShougakuSisan = std::make_unique<CQVShougakuSisan>();
        m_pShougakuSisan->SetData(this);
        m_pShougakuSisan->SetDB(m_pDB.get());
        m_pLeaseSisan = std::make_unique<CQVLeaseSisan>();
        m_pLeaseSisan->SetData(this);
        m_pLeaseSisan->SetDB(m_pDB.get());
        m_pRireki = std::make_unique<CQVRireki>();
        // The history is linked to five tables, so it is made after all of them.
        m_pRireki->SetSisan(m_pSisan.get());
        m_pRireki->SetIkkatuMeisai(m_pIkkatuMeisai.get());
        m_pRireki->SetSisanSyurui(m_pSisanSyurui.get());
        m_pRireki->SetShougakuSisan(m_pShougakuSisan.get());
        m_pRireki->SetLeaseSisan(m_pLeaseSisan.get());
        // The schedule-16 settings, then the 22 row builders.
        m_pScheduleSet = QvMakeScheduleSet(*this);
    } catch (...) {
        // Members not yet created are null and resetting them does nothing, so this works from
        // whichever step failed. The exception then goes on to the caller.
        DeleteClass();
        throw;
    }
    QV_CATCH("CreateClass")
}

// Pointers handed out by the getters dangle after this call, so callers must fetch them again once
// CreateClass has run.
void CQVData::DeleteClass() {
    // Latest first: the builders and the history point at the tables, the
    // ledgers' rows into the masters, the tables at the session.
    m_pScheduleSet.reset();
    m_pRireki.reset();
    m_pLeaseSisan.reset();
    m_pShougakuSisan.reset();
    m_pSisan.reset();
    m_pIkkatuGoukei.reset();
    m_pIkkatuMeisai.reset();
    m_pSisanSyurui.reset();
    m_pTiiki.reset();
    m_pGensonGroup.reset();
    m_pBumon.reset();
    m_pHonsiten.reset();
    m_pYMDCalc.reset();
    m_pKanyosaki.reset();
    m_pDB.reset();
    // The states describe the tables just deleted; left as they were, they would wrongly apply to
    // the next set created.
    m_nCarryState = kCarryNone;
    m_bReadBroken = false;
    // A fresh stamp tells holders of derived results that their source is gone. CreateClass gets
    // its new stamp here too, through its opening DeleteClass call.
    m_nContentStamp = NextContentStamp();
}

const KANYOSAKIDATA* CQVData::GetProfileData() const {
    return m_pKanyosaki ? m_pKanyosaki->GetKanyosakiData() : nullptr;
}

void CQVData::SetPrintOption(const PRN_DEVMODE* option) {
    if (option != nullptr)
        m_PrintOption = *option;
    else
        m_PrintOption.reset();
}

CQVHoujinzei* CQVData::GetHoujinzei() const { return m_pScheduleSet ? m_pScheduleSet->GetHoujinzei() : nullptr; }

CQVBeppyou* CQVData::GetBeppyou(int32_t formCode) const {
    return m_pScheduleSet ? m_pScheduleSet->GetBeppyou(formCode) : nullptr;
}

int32_t CQVData::IsKeisanSyoriHouhou() const {
    QV_TRY
    const int mode = CZarnOEMInfo::GetOEMMode();
    return mode == 1 || mode == 2 ? 1 : 0;
    QV_CATCH("IsKeisanSyoriHouhou")
}

int32_t CQVData::_fnTotalDataCount(int32_t fromDatabase) {
    QV_TRY
    int32_t total = 0;
    // The casts give the braced list one element type, the common base. The lump-sum totals object
    // is not among the tables counted.
    for (CQVCodeData* table : {static_cast<CQVCodeData*>(m_pHonsiten.get()), static_cast<CQVCodeData*>(m_pBumon.get()),
                               static_cast<CQVCodeData*>(m_pGensonGroup.get()), static_cast<CQVCodeData*>(m_pTiiki.get()),
                               static_cast<CQVCodeData*>(m_pSisanSyurui.get()),
                               static_cast<CQVCodeData*>(m_pIkkatuMeisai.get()), static_cast<CQVCodeData*>(m_pSisan.get()),
                               static_cast<CQVCodeData*>(m_pShougakuSisan.get()),
                               static_cast<CQVCodeData*>(m_pLeaseSisan.get())}) {
        // Casting a null pointer keeps it null, so a table that was not created is caught here
        // before it is used.
        if (!table) throw MakeException("CREATECLASS NOT CALLED");
        // Only the value 1 asks the database; 0 or another number counts memory. Tables with 3, 2
        // and 10 rows and the rest empty give 15.
        total += fromDatabase == 1 ? table->GetDataCountDB() : table->GetDataCount();
    }
    return total;
    QV_CATCH("_fnTotalDataCount")
}
