#pragma once
// What the data set creates and calls of the layers above the records: the
// schedule-16 settings with the 22 row builders, and the three calculators.
// Those layers register their factories once at start-up (RegisterCoreParts,
// export/CoreParts.h); the records reach them only through this registry, so
// no include runs upward. A part that nobody registered is left out: the
// data set then holds no schedule-16 objects and its reads compute no
// figures (what a test of the records alone wants); work that cannot go on
// without a calculator (the carry-forward) refuses.
#include <cstdint>
#include <memory>

#include "foundation/QVYMDCalc.h"
#include "foundation/Wareki.h"

class CCalcNumber;
class CQVBeppyou;
class CQVData;
class CQVHoujinzei;
struct LEASESISANDATA;
struct SHOUGAKUSISANDATA;
struct SISANCALCSETUP;
struct SISANDATA;

// Members 14 to 36 of the data set: the schedule-16 settings (made, linked)
// and then the 22 row builders in member order, each given the data set.
// Deleting it deletes the builders last to first, then the settings.
class IQVScheduleSet {
public:
    virtual ~IQVScheduleSet() = default;
    virtual CQVHoujinzei* GetHoujinzei() const = 0;
    // The row builder of a form code; null for any other code.
    virtual CQVBeppyou* GetBeppyou(int32_t formCode) const = 0;
    // The settings' own operations that the data set runs.
    virtual void Read() = 0;
    virtual void Write() = 0;
    virtual void CopyData() = 0;
    virtual void SetDefault(int32_t formCode) = 0;
    // Frees the rows every builder holds (they point into the ledgers).
    virtual void ClearRows() = 0;
};

// The fixed-asset calculator as the ledgers use it; made already given the
// data set (SetData), set up by the caller in the calculator's order.
class IQVSisanCalc {
public:
    virtual ~IQVSisanCalc() = default;
    virtual void SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan) = 0;
    virtual void SetKeisanJouken(int32_t keisanSiteibi, int32_t cyukanCalcKubun, int32_t kessannKubun) = 0;
    virtual const NENDODATA& GetNendo() const = 0;
    virtual SISANCALCSETUP GetSetUp() const = 0;
    virtual void CalcAll(SISANDATA* data) = 0;
    // What the carry-forward asks of it.
    virtual int32_t DataCase(SISANDATA* data) = 0;
    virtual int32_t GetDataKubunKyouyou(SISANDATA* data) = 0;
    virtual int32_t GetTeirituShoukyakuritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun,
                                            int32_t keikasoti) = 0;
    virtual int32_t GetHoshouritu(int32_t life, WAREKIDATA syutoku, int32_t keikasotiKubun, int32_t keikasoti) = 0;
    virtual double RoundSyoukyaku(const CCalcNumber& x) = 0;
    virtual double CalcGensonChouseimaeShoukyakugaku(SISANDATA* data) = 0;
    virtual double CalcGensonShoukyakuHoshougaku(SISANDATA* data) = 0;
};

// The lease calculator, made already given the data set.
class IQVLeaseCalc {
public:
    virtual ~IQVLeaseCalc() = default;
    virtual void SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan) = 0;
    virtual void CalcAll(LEASESISANDATA* data) = 0;
};

// The small-amount calculator; its period block takes the data set it was
// made for.
class IQVShougakuCalc {
public:
    virtual ~IQVShougakuCalc() = default;
    virtual void SetJigyounendoData(WAREKIDATA seturitu, WAREKIDATA from, WAREKIDATA to, WAREKIDATA keisanSiteibi) = 0;
    virtual void CalcAll(SHOUGAKUSISANDATA* data) = 0;
};

struct QVDATAPARTS {
    std::unique_ptr<IQVScheduleSet> (*makeScheduleSet)(CQVData& data) = nullptr;
    std::unique_ptr<IQVSisanCalc> (*makeSisanCalc)(CQVData& data) = nullptr;
    std::unique_ptr<IQVLeaseCalc> (*makeLeaseCalc)(CQVData& data) = nullptr;
    std::unique_ptr<IQVShougakuCalc> (*makeShougakuCalc)(CQVData& data) = nullptr;
};

// Set at start-up, before any data set exists; read on the one thread.
void QvSetDataParts(const QVDATAPARTS& parts);
const QVDATAPARTS& QvDataParts();

// Made for `data`, or null while no factory is registered.
std::unique_ptr<IQVScheduleSet> QvMakeScheduleSet(CQVData& data);
std::unique_ptr<IQVSisanCalc> QvMakeSisanCalc(CQVData& data);
std::unique_ptr<IQVLeaseCalc> QvMakeLeaseCalc(CQVData& data);
std::unique_ptr<IQVShougakuCalc> QvMakeShougakuCalc(CQVData& data);
