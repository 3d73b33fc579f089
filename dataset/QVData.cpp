// The data set: creates and links its owned objects and answers their profile.
#include "dataset/QVData.h"

#include "dataset/QVKanyosaki.h"
#include "dataset/QVSisanSyurui.h"
#include "foundation/QVYMDCalc.h"
#include "platform/settings/ZarnInstInf.h"

CQVData::CQVData() = default;
CQVData::~CQVData() = default;

void CQVData::CreateClass() {
    QV_TRY
    DeleteClass();
    m_pKanyosaki = std::make_unique<CQVKanyosaki>();
    m_pKanyosaki->SetData(this);
    m_pSisanSyurui = std::make_unique<CQVSisanSyurui>();
    m_pYMDCalc = std::make_unique<CQVYMDCalc>();
    m_pYMDCalc->SetData(this);
    QV_CATCH("CreateClass")
}

const KANYOSAKIDATA* CQVData::GetProfileData() const {
    return m_pKanyosaki ? m_pKanyosaki->GetKanyosakiData() : nullptr;
}

void CQVData::DeleteClass() {
    m_pYMDCalc.reset();
    m_pSisanSyurui.reset();
    m_pKanyosaki.reset();
}

int32_t CQVData::IsKeisanSyoriHouhou() const {
    const int mode = CZarnOEMInfo::GetOEMMode();
    return mode == 1 || mode == 2 ? 1 : 0;
}
