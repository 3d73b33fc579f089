#pragma once
// The data set of one business and fiscal year: owns the session and every
// table object, reads them all once under a progress window with every asset
// recomputed, and hands them out through getters.
#include <array>
#include <cstdint>
#include <memory>

#include "foundation/ComObject.h"
#include "foundation/ProfileSource.h"
#include "platform/print/PrnTypes.h"

class CQVBeppyou;
class CQVBumon;
class CQVDB;
class CQVGensonGroup;
class CQVHonsiten;
class CQVHoujinzei;
class CQVIkkatuGoukei;
class CQVIkkatuMeisai;
class CQVKanyosaki;
class CQVLeaseSisan;
class CQVRireki;
class CQVShougakuSisan;
class CQVSisan;
class CQVSisanSyurui;
class CQVTiiki;
class CQVYMDCalc;
class CSisanCalc;
class CZarnWndProcessingMsg;

class CQVData : public CComObject, public IQVProfileSource {
    QV_DECLARE_CLASS(CQVData, CComObject)
public:
    CQVData();
    ~CQVData() override;
    CQVData(const CQVData&) = delete;
    CQVData& operator=(const CQVData&) = delete;

    // Creates the session and every table object and links them; on a
    // failure whatever was made is deleted again.
    void CreateClass();
    // Deletes every owned object; safe to call twice or after a failed CreateClass.
    void DeleteClass();

    // Loads the whole data set of the session's data key: the business
    // master and profile, the masters, the regions with their attached
    // forms, the asset types, the lump-sum tables, the three ledgers with
    // every asset recomputed, the input history and the schedule-16
    // settings; the session is opened for reading only and released again.
    // With `lockCheck` 1 and no data object handed to the session, the data
    // is opened here (right, lock, data password) and its lock released after
    // the read. 1 when read; 0 when the data may not be opened (the refusal
    // has been shown): nothing is read and nothing is held. Any failure
    // raises, with the session, the data source and the lock released.
    [[nodiscard]] int32_t ReadData(int32_t lockCheck);
    // 1 (the default): the read shows the progress window; 0: it shows none
    // and counts no rows beforehand.
    void SetShowProgress(int32_t show) { m_nShowProgress = show; }

    // Null until CreateClass.
    CQVDB* GetDB() const { return m_pDB.get(); }
    CQVKanyosaki* GetKanyosaki() const { return m_pKanyosaki.get(); }
    CQVHonsiten* GetHonsiten() const { return m_pHonsiten.get(); }
    CQVBumon* GetBumon() const { return m_pBumon.get(); }
    CQVGensonGroup* GetGensonGroup() const { return m_pGensonGroup.get(); }
    CQVTiiki* GetTiiki() const { return m_pTiiki.get(); }
    CQVSisanSyurui* GetSisanSyurui() const { return m_pSisanSyurui.get(); }
    CQVIkkatuMeisai* GetIkkatuMeisai() const { return m_pIkkatuMeisai.get(); }
    CQVIkkatuGoukei* GetIkkatuGoukei() const { return m_pIkkatuGoukei.get(); }
    CQVSisan* GetSisan() const { return m_pSisan.get(); }
    CQVRireki* GetRireki() const { return m_pRireki.get(); }
    CQVYMDCalc* GetYMDCalc() const { return m_pYMDCalc.get(); }
    CQVHoujinzei* GetHoujinzei() const { return m_pHoujinzei.get(); }
    CQVShougakuSisan* GetShougakuSisan() const { return m_pShougakuSisan.get(); }
    CQVLeaseSisan* GetLeaseSisan() const { return m_pLeaseSisan.get(); }
    // The printer's device mode that printing hands to the printer access
    // (the export never prints).
    PRN_DEVMODE* GetPrintOption() { return &m_PrintOption; }
    // 1 when the platform's OEM mode is 1 or 2: the calculators then compute
    // the accounting figures like the tax figures.
    int32_t IsKeisanSyoriHouhou() const;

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

    // The rows of the nine row tables added up (masters, regions, asset
    // types, lump-sum detail and the three ledgers): from the database for
    // the session's data key (`fromDatabase` 1), or in memory (0).
    int32_t _fnTotalDataCount(int32_t fromDatabase);

private:
    // The steps of ReadData once the data may be read.
    void _fnRead(CZarnWndProcessingMsg* window);
    void _fnSetCodeLengths();
    void _fnReadRegions(CZarnWndProcessingMsg* window);
    void _fnRelinkIkkatuMeisai();
    void _fnCalcSisan(CSisanCalc& calc);
    void _fnTakeOverLeaseCost(CSisanCalc& calc);
    void _fnStoreCodeLengths();

    // Members in the order of creation.
    std::unique_ptr<CQVDB> m_pDB;
    std::unique_ptr<CQVKanyosaki> m_pKanyosaki;
    std::unique_ptr<CQVYMDCalc> m_pYMDCalc;
    std::unique_ptr<CQVHonsiten> m_pHonsiten;
    std::unique_ptr<CQVBumon> m_pBumon;
    std::unique_ptr<CQVGensonGroup> m_pGensonGroup;
    std::unique_ptr<CQVTiiki> m_pTiiki;
    std::unique_ptr<CQVSisanSyurui> m_pSisanSyurui;
    std::unique_ptr<CQVIkkatuMeisai> m_pIkkatuMeisai;
    std::unique_ptr<CQVIkkatuGoukei> m_pIkkatuGoukei;
    std::unique_ptr<CQVSisan> m_pSisan;
    std::unique_ptr<CQVShougakuSisan> m_pShougakuSisan;
    std::unique_ptr<CQVLeaseSisan> m_pLeaseSisan;
    std::unique_ptr<CQVRireki> m_pRireki;
    // Schedule 16: the settings and the 22 row builders in member order.
    std::unique_ptr<CQVHoujinzei> m_pHoujinzei;
    std::array<std::unique_ptr<CQVBeppyou>, 22> m_pBeppyou;
    int32_t m_nShowProgress = 1;
    PRN_DEVMODE m_PrintOption;
};
