#pragma once
// The data set of one business and fiscal year: owns the session and every
// table object, reads them all once under a progress window with every asset
// recomputed, and hands them out through getters.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ComObject.h"
#include "foundation/ProfileSource.h"
#include "foundation/Wareki.h"
#include "platform/db/ZarnCMDatabase.h"
#include "platform/db/ZarnCOSEBaseInfo.h"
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
class IQVScheduleSet;
class IQVSisanCalc;
class CZarnWndProcessingMsg;
struct KIHONJOUHOUDATA;
struct SINKOKUSHODATA;

// A business as texts, for the base-information items of a record
// (MakeBaseInfoItemsFromRecord); named as the profile's fields.
struct BASEINFORECORD {
    std::string CmEN16_KomonsakiName, CmENEA_KomonsakiNameFurigana;
    std::string CmENEA_Yuubin1, CmENEA_Yuubin2, CmENEA_Address1, CmENEA_Address2;
    std::string CmENEA_AddressFuri1, CmENEA_AddressFuri2;
    std::string CmENEA_SyoyuuTel1, CmENEA_SyoyuuTel2, CmENEA_SyoyuuTel3;
    std::string CmENEA_Yago, CmENEA_YagoFurigana, CmENEA_Simei2, CmENEA_SimeiFuri2, DaiYakusyoku;
    std::string CmENEA_DaiYuubin1, CmENEA_DaiYuubin2, CmENEA_DaiAddress;
    std::string CmENEA_DaiTel1, CmENEA_DaiTel2, CmENEA_DaiTel3, CmENEA_UserId;
};

// A record the data set keeps and hands out by copy; nothing else fills it.
struct QVEXTRARECORD {
    std::string Text1, Text2;
    int32_t Value1 = 0;
    double Amount1 = 0;
    int32_t Value2 = 0;
    double Amount2 = 0;
    int32_t Value3 = 0;
    double Amount3 = 0;
    int32_t Value4 = 0;
    std::string Text3, Text4;
    double Amount4 = 0;
    int32_t Value5 = 0;
    std::string Text5;
    double Amount5 = 0;
    int32_t Value6 = 0;
};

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
    // the read. Every table starts empty: a second read (after a carry, say)
    // gives what a first read of the data gives. 1 when read; 0 when the data
    // may not be opened (the refusal has been shown): nothing is read,
    // nothing is held and the memory stays as it was. Any failure raises,
    // with the session, the data source and the lock released; the tables
    // then hold part of the data, which WriteData and CopyData refuse until
    // a read completes.
    [[nodiscard]] int32_t ReadData(int32_t lockCheck);
    // 1 (the default): the read shows the progress window; 0: it shows none
    // and counts no rows beforehand.
    void SetShowProgress(int32_t show) { m_nShowProgress = show; }
    // Differs from every earlier answer, of this data set or another, once
    // the content may have been replaced (created, read, carried forward or
    // deleted): what was made from the data set may be kept while it stays.
    uint64_t GetContentStamp() const { return m_nContentStamp; }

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
    CQVHoujinzei* GetHoujinzei() const;
    CQVShougakuSisan* GetShougakuSisan() const { return m_pShougakuSisan.get(); }
    CQVLeaseSisan* GetLeaseSisan() const { return m_pLeaseSisan.get(); }
    // The printer's device mode that printing starts from (the export never
    // prints): a copy of what SetPrintOption was last given, null before it
    // or after it was given null. Read-only: a caller changes it only
    // through SetPrintOption, and printing works on a copy.
    const PRN_DEVMODE* GetPrintOption() const { return m_PrintOption ? &*m_PrintOption : nullptr; }
    void SetPrintOption(const PRN_DEVMODE* option);
    // 1 when the platform's OEM mode is 1 or 2: the calculators then compute
    // the accounting figures like the tax figures.
    int32_t IsKeisanSyoriHouhou() const;

    // The row builder of a form edition (schedule16/EditionTable.h); null
    // for any other code, and while no schedule-16 part is registered
    // (dataset/QVDataParts.h), as is the schedule-16 settings'.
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

    // ---- Upkeep (QVDataMaintenance.cpp). Writes open the data through the
    // data manager's checks (right, lock, password) unless the session holds
    // it already, and release what they opened; a refusal changes nothing.

    // Writes every table back in one transaction: 1 written; 0 when the data
    // may not be opened, the access log cannot be written, the data manager
    // refuses the header, the profile's period shares a day with another
    // year of the business (asked under the write lock), or a carry or a
    // read failed half-way on this data set (its message shown). In OEM
    // mode 2 the platform's shared base information answers. The access log
    // tells the write's start, its completion once committed, or its failure.
    [[nodiscard]] int32_t WriteData();
    // The carry-forward into the next period, the profile already holding
    // it: `first` and `second` are the first and last day of the closed year.
    // The next year becomes a data entry of its own (the closed year stays as
    // it is), and the session moves to its key. 1 carried; 0 refused with its
    // message and nothing written: the data set was carried once already, the
    // next year's data exists or a year of the business overlaps it, the
    // user may not create data, the data may not be opened, the access log
    // cannot be written or the data manager refuses the header. A failure
    // raises with every table undone and the session back on the closed year.
    // A carry that commits nothing puts `first` and `second` back into the
    // profile as its period, so that a save writes the closed year's own.
    // The access log tells the carry's start, its end once committed, or its
    // failure.
    [[nodiscard]] int32_t CopyData(WAREKIDATA first, WAREKIDATA second);
    // Opens a data set without the selection dialog: created, connected to
    // the server and database, and the data of `dataKey` opened through the
    // data manager's checks (right, lock, password) and logged. 1 opened (the
    // caller reads it with ReadData); 0 refused with its message, nothing held.
    [[nodiscard]] int32_t DirectOpen(const std::string& server, const std::string& database, int32_t dataKey);
    // Kind 1 corporation, 2 individual; nothing when both are equal or the
    // new kind is neither.
    void ChangeHoujinKojin(int32_t current, int32_t kind);
    // The profile's defaults, the code lengths from them, every schedule-16
    // form at its defaults and the input history rebuilt.
    void SetDefault();
    // Every ledger recomputed over the profile's year (leases, fixed assets,
    // small-amount assets).
    void CalcAll();
    // One access-log entry: 1 written (or no data key), 0 failed with the
    // message shown.
    int32_t WriteAccessLog(const std::string& operation, const std::string& detail, int32_t kind, int32_t flag);
    // The same, 1 without writing while the session holds no data object.
    int32_t WriteAccessLogWithDTM(const std::string& operation, const std::string& detail, int32_t kind,
                                  int32_t flag);
    void MakeDataSummary(ZARNCOSEDATASUMMARY& summary);
    // The header of the fixed-asset-tax declaration from the profile.
    SINKOKUSHODATA GetSinkokuData(SINKOKUSHODATA& out);
    // 0 after the message while the platform is not installed.
    int32_t CheckHoxaInstall();
    int32_t GetHoxaInstallFlag() const { return m_nHoxaInstallFlag; }
    void SetHoxaInstallFlag(int32_t flag) { m_nHoxaInstallFlag = flag; }
    QVEXTRARECORD GetExtraRecord() const { return m_ExtraRecord; }
    void SetExtraRecord(const QVEXTRARECORD& record) { m_ExtraRecord = record; }
    // The employees of a business from the platform's master database
    // (`value` 0 leaves out the retired), in place of the list held so far:
    // 1 read, 0 failed with the list empty.
    int32_t ReadEmployeeMasterList(const std::string& komonsakiCode, int32_t value);
    const std::vector<stBopMncEmployeeMaster>& GetEmployeeMasterList() const { return m_EmployeeMasterList; }

    // The 20 base-information items of a profile, and the 17 of a business
    // record (the business kind then from this data set's profile).
    static void MakeBaseInfoItems(CZarnCOSECommonBaseInfoCompItemArray& list, const KANYOSAKIDATA& profile);
    void MakeBaseInfoItemsFromRecord(CZarnCOSECommonBaseInfoCompItemArray& list, const BASEINFORECORD& record);
    // The business as the shared basic information sees it, from the profile.
    KIHONJOUHOUDATA MakeBasicInfo() const;
    // The difference list of this business against `compare` (direction 1:
    // towards the shared basic information, else from it): 1 when it holds
    // more than one row, else 0.
    int32_t CompareBasicInfo(KIHONJOUHOUDATA* compare, int32_t direction);

private:
    // `body` inside a transaction of its own under the progress window; a
    // failure rolls back and releases the session.
    template <class Body>
    int32_t _fnInTransaction(int32_t steps, Body body);
    // `use` on data opened through the data manager's checks, let go after.
    template <class Use>
    int32_t _fnWithWritableData(Use use);
    // The access-log texts of a kind of write: its operation and the details
    // of its start, its completion and its failure.
    struct WriteLogTexts {
        const char* operation;
        const char* started;
        const char* done;
        const char* failed;
    };
    static const WriteLogTexts kSaveLog, kCarryLog;
    // `write(committed)` for the data of `dataKey` between its access-log
    // entries: the start first, so that a log that cannot be written stops it
    // before it writes anything, and its failure when it does not set
    // `committed` (it refuses or raises), after `undo`; `undo` also follows an
    // unwritten start. True once committed: the caller logs the completion.
    template <class Write, class Undo>
    bool _fnLoggedWrite(int32_t dataKey, const WriteLogTexts& texts, Write write, Undo undo);
    // An access-log entry for the data of `dataKey`.
    int32_t _fnLogFor(int32_t dataKey, const char* operation, const char* detail);
    void _fnStartBar(CZarnWndProcessingMsg* window, const char* caption, const char* message);
    bool _fnSaveHeader(KANYOSAKIDATA& profile);
    // True, after its message, while a read broken off left the tables.
    bool _fnRefuseBrokenRead();
    void _fnChangeHoujin();
    void _fnChangeKojin();

    // The steps of ReadData once the data may be read.
    void _fnRead(CZarnWndProcessingMsg* window);
    void _fnClearTables();
    void _fnSetCodeLengths();
    void _fnReadRegions(CZarnWndProcessingMsg* window);
    void _fnRelinkIkkatuMeisai();
    void _fnCalcSisan();
    void _fnTakeOverLeaseCost(IQVSisanCalc& calc);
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
    // Schedule 16: the settings and the 22 row builders in member order,
    // made by the registered schedule-16 part.
    std::unique_ptr<IQVScheduleSet> m_pScheduleSet;
    int32_t m_nShowProgress = 1;
    // What the carry-forward did to this data set's memory since its read:
    // nothing, carried (the memory is the next year's), or broken off half-way.
    enum { kCarryNone, kCarryDone, kCarryBroken };
    int32_t m_nCarryState = kCarryNone;
    // A read broke off: the tables hold part of the data, which is neither
    // written nor carried until a read completes.
    bool m_bReadBroken = false;
    uint64_t m_nContentStamp = NextContentStamp();
    static uint64_t NextContentStamp();
    std::optional<PRN_DEVMODE> m_PrintOption;
    int32_t m_nHoxaInstallFlag = 0;
    QVEXTRARECORD m_ExtraRecord;
    std::vector<stBopMncEmployeeMaster> m_EmployeeMasterList;
};
