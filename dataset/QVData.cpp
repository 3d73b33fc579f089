// The data set: creates and links its owned objects and answers their profile.
#include "dataset/QVData.h"

#include "dataset/QVCodeMaster.h"
#include "dataset/QVKanyosaki.h"
#include "dataset/QVLeaseSisan.h"
#include "dataset/QVRireki.h"
#include "dataset/QVSisan.h"
#include "dataset/QVShougakuSisan.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/QVYMDCalc.h"
#include "platform/settings/ZarnInstInf.h"
#include "regional/QVTiiki.h"
#include "schedule16/QVBeppyouEditions.h"
#include "schedule16/QVHoujinzei.h"

CQVData::CQVData() = default;
CQVData::~CQVData() = default;

void CQVData::CreateClass() {
    QV_TRY
    DeleteClass();
    m_pKanyosaki = std::make_unique<CQVKanyosaki>();
    m_pKanyosaki->SetData(this);
    m_pYMDCalc = std::make_unique<CQVYMDCalc>();
    m_pYMDCalc->SetData(this);
    m_pHonsiten = std::make_unique<CQVHonsiten>();
    m_pBumon = std::make_unique<CQVBumon>();
    m_pGensonGroup = std::make_unique<CQVGensonGroup>();
    m_pTiiki = std::make_unique<CQVTiiki>();
    m_pTiiki->SetKanyosakiPtr(m_pKanyosaki.get());
    m_pTiiki->SetYMDCalcPtr(m_pYMDCalc.get());
    m_pSisanSyurui = std::make_unique<CQVSisanSyurui>();
    m_pSisan = std::make_unique<CQVSisan>();
    m_pSisan->SetData(this);
    m_pShougakuSisan = std::make_unique<CQVShougakuSisan>();
    m_pShougakuSisan->SetData(this);
    m_pLeaseSisan = std::make_unique<CQVLeaseSisan>();
    m_pLeaseSisan->SetData(this);
    m_pRireki = std::make_unique<CQVRireki>();
    m_pRireki->SetSisan(m_pSisan.get());
    m_pRireki->SetShougakuSisan(m_pShougakuSisan.get());
    m_pRireki->SetLeaseSisan(m_pLeaseSisan.get());
    m_pRireki->SetSisanSyurui(m_pSisanSyurui.get());
    // Schedule 16, after the session, the profile and the lump-sum totals.
    m_pHoujinzei = std::make_unique<CQVHoujinzei>();
    m_pHoujinzei->SetKanyosakiPtr(m_pKanyosaki.get());
    for (std::size_t i = 0; i < m_pBeppyou.size(); ++i) {
        m_pBeppyou[i] = CreateBeppyou(kBeppyouEditions[i].code);
        m_pBeppyou[i]->SetData(this);
    }
    QV_CATCH("CreateClass")
}

const KANYOSAKIDATA* CQVData::GetProfileData() const {
    return m_pKanyosaki ? m_pKanyosaki->GetKanyosakiData() : nullptr;
}

CQVBeppyou* CQVData::GetBeppyou(int32_t formCode) const {
    const int i = BeppyouIndex(formCode);
    return i < 0 ? nullptr : m_pBeppyou[i].get();
}

void CQVData::DeleteClass() {
    for (auto& beppyou : m_pBeppyou) beppyou.reset();
    m_pHoujinzei.reset();
    // The history points at the tables and the ledger's rows into the
    // masters: they go first.
    m_pRireki.reset();
    m_pLeaseSisan.reset();
    m_pShougakuSisan.reset();
    m_pSisan.reset();
    m_pSisanSyurui.reset();
    m_pTiiki.reset();
    m_pGensonGroup.reset();
    m_pBumon.reset();
    m_pHonsiten.reset();
    m_pYMDCalc.reset();
    m_pKanyosaki.reset();
}

int32_t CQVData::IsKeisanSyoriHouhou() const {
    const int mode = CZarnOEMInfo::GetOEMMode();
    return mode == 1 || mode == 2 ? 1 : 0;
}
