#pragma once
// The data set of one business and fiscal year: owns every table object and
// hands them out through getters.
#include <memory>

#include "foundation/ComObject.h"
#include "foundation/ProfileSource.h"

class CQVBumon;
class CQVGensonGroup;
class CQVHonsiten;
class CQVKanyosaki;
class CQVRireki;
class CQVSisan;
class CQVSisanSyurui;
class CQVTiiki;
class CQVYMDCalc;

class CQVData : public CComObject, public IQVProfileSource {
    QV_DECLARE_CLASS(CQVData, CComObject)
public:
    CQVData();
    ~CQVData() override;
    CQVData(const CQVData&) = delete;
    CQVData& operator=(const CQVData&) = delete;

    // Creates the owned objects and links them to this data set.
    void CreateClass();
    void DeleteClass();

    // Null until CreateClass.
    CQVKanyosaki* GetKanyosaki() const { return m_pKanyosaki.get(); }
    CQVHonsiten* GetHonsiten() const { return m_pHonsiten.get(); }
    CQVBumon* GetBumon() const { return m_pBumon.get(); }
    CQVGensonGroup* GetGensonGroup() const { return m_pGensonGroup.get(); }
    CQVTiiki* GetTiiki() const { return m_pTiiki.get(); }
    CQVSisanSyurui* GetSisanSyurui() const { return m_pSisanSyurui.get(); }
    CQVSisan* GetSisan() const { return m_pSisan.get(); }
    CQVRireki* GetRireki() const { return m_pRireki.get(); }
    CQVYMDCalc* GetYMDCalc() const { return m_pYMDCalc.get(); }
    // 1 when the platform's OEM mode is 1 or 2: the calculators then compute
    // the accounting figures like the tax figures.
    int32_t IsKeisanSyoriHouhou() const;

    // The profile record of the owned CQVKanyosaki; null until CreateClass.
    const KANYOSAKIDATA* GetProfileData() const override;

private:
    std::unique_ptr<CQVKanyosaki> m_pKanyosaki;
    std::unique_ptr<CQVHonsiten> m_pHonsiten;
    std::unique_ptr<CQVBumon> m_pBumon;
    std::unique_ptr<CQVGensonGroup> m_pGensonGroup;
    std::unique_ptr<CQVTiiki> m_pTiiki;
    std::unique_ptr<CQVSisanSyurui> m_pSisanSyurui;
    std::unique_ptr<CQVSisan> m_pSisan;
    std::unique_ptr<CQVRireki> m_pRireki;
    std::unique_ptr<CQVYMDCalc> m_pYMDCalc;
};
