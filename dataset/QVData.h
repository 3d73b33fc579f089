#pragma once
// The data set of one business and fiscal year: owns every table object and
// hands them out through getters.
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/ComObject.h"
#include "foundation/ProfileSource.h"

class CQVBumon;
class CQVGensonGroup;
class CQVHonsiten;
class CQVBeppyou;
class CQVHoujinzei;
class CQVKanyosaki;
class CQVLeaseSisan;
class CQVRireki;
class CQVSisan;
class CQVSisanSyurui;
class CQVShougakuSisan;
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
    CQVShougakuSisan* GetShougakuSisan() const { return m_pShougakuSisan.get(); }
    CQVLeaseSisan* GetLeaseSisan() const { return m_pLeaseSisan.get(); }
    CQVRireki* GetRireki() const { return m_pRireki.get(); }
    CQVYMDCalc* GetYMDCalc() const { return m_pYMDCalc.get(); }
    // 1 when the platform's OEM mode is 1 or 2: the calculators then compute
    // the accounting figures like the tax figures.
    int32_t IsKeisanSyoriHouhou() const;
    CQVHoujinzei* GetHoujinzei() const { return m_pHoujinzei.get(); }

    // The row builder of a form edition (schedule16/BeppyouKubun.h); null
    // for any other code.
    CQVBeppyou* GetBeppyou(int32_t formCode) const;
    CQVBeppyou* GetBeppyou1601() const { return GetBeppyou(160100); }
    CQVBeppyou* GetBeppyou1602() const { return GetBeppyou(160200); }
    CQVBeppyou* GetBeppyou1605() const { return GetBeppyou(160500); }
    CQVBeppyou* GetBeppyou1606() const { return GetBeppyou(160600); }
    CQVBeppyou* GetBeppyou1601H18() const { return GetBeppyou(160108); }
    CQVBeppyou* GetBeppyou1602H18() const { return GetBeppyou(160208); }
    CQVBeppyou* GetBeppyou1605H18() const { return GetBeppyou(160508); }
    CQVBeppyou* GetBeppyou1606H18() const { return GetBeppyou(160608); }
    CQVBeppyou* GetBeppyou1607H18() const { return GetBeppyou(160708); }
    CQVBeppyou* GetBeppyou1601H19() const { return GetBeppyou(160109); }
    CQVBeppyou* GetBeppyou1602H19() const { return GetBeppyou(160209); }
    CQVBeppyou* GetBeppyou1604H19() const { return GetBeppyou(160409); }
    CQVBeppyou* GetBeppyou1606H19() const { return GetBeppyou(160609); }
    CQVBeppyou* GetBeppyou1607H19() const { return GetBeppyou(160709); }
    CQVBeppyou* GetBeppyou1608H19() const { return GetBeppyou(160809); }
    CQVBeppyou* GetBeppyou1606H33() const { return GetBeppyou(160633); }
    CQVBeppyou* GetBeppyou1601H34() const { return GetBeppyou(160134); }
    CQVBeppyou* GetBeppyou1602H34() const { return GetBeppyou(160234); }
    CQVBeppyou* GetBeppyou1604H34() const { return GetBeppyou(160434); }
    CQVBeppyou* GetBeppyou1608H35() const { return GetBeppyou(160835); }
    CQVBeppyou* GetBeppyou1604H37() const { return GetBeppyou(160437); }
    CQVBeppyou* GetBeppyou1606H37() const { return GetBeppyou(160637); }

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
    std::unique_ptr<CQVShougakuSisan> m_pShougakuSisan;
    std::unique_ptr<CQVLeaseSisan> m_pLeaseSisan;
    std::unique_ptr<CQVRireki> m_pRireki;
    std::unique_ptr<CQVYMDCalc> m_pYMDCalc;
    // Schedule 16: the settings and the 22 row builders in member order.
    std::unique_ptr<CQVHoujinzei> m_pHoujinzei;
    std::array<std::unique_ptr<CQVBeppyou>, 22> m_pBeppyou;
};
