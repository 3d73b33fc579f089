#pragma once
// The fixed-asset ledger of the open data set: one row per asset, in Code
// order after a read, each row the code-master head and the record SISANDATA.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataset/QVAssetLedger.h"
#include "dataset/SisanData.h"

class CQVData;
class IQVSisanCalc;
class CZarnDBAResultSet;
struct SisanPositions;

class CQVSisan : public CQVAssetLedger {
    QV_DECLARE_CLASS(CQVSisan, CQVAssetLedger)
public:
    CQVSisan();
    ~CQVSisan() override;

    // The data set whose masters, regions, asset types and profile the
    // ledger reads; not set by the constructor.
    void SetData(CQVData* data) { m_pData = data; }
    CQVData* GetData() const { return m_pData; }

    // Options of the carry-forward to the next period (0 at construction):
    // take the local-tax useful life, drop fully written-off deferred assets.
    void SetTaiyouNennsuuCihouzeiFlag(int32_t flag) { m_nTaiyouNennsuuCihouzeiFlag = flag; }
    void SetKurinobeSakujoFlag(int32_t flag) { m_nKurinobeSakujoFlag = flag; }
    int32_t GetTaiyouNennsuuCihouzeiFlag() const { return m_nTaiyouNennsuuCihouzeiFlag; }
    int32_t GetKurinobeSakujoFlag() const { return m_nKurinobeSakujoFlag; }

    // The row at a position and the row of a code, typed. A row handed out
    // for writing is no longer taken as computed (SISANROWDATA::Computed)
    // until CalcRow computes it again; a reader takes the const ones.
    SISANROWDATA* GetSisanPtrFromIndex(int32_t index) { return Touched<SISANROWDATA>(GetDataPtrFromIndex(index)); }
    SISANROWDATA* GetSisanPtr(const std::string& code) { return Touched<SISANROWDATA>(GetDataPtr(code)); }
    const SISANROWDATA* GetSisanPtrFromIndex(int32_t index) const {
        return static_cast<const SISANROWDATA*>(GetDataPtrFromIndex(index));
    }
    const SISANROWDATA* GetSisanPtr(const std::string& code) const {
        return static_cast<const SISANROWDATA*>(GetDataPtr(code));
    }
    // True when the row holds what a calculator of `setUp` would make of it:
    // CalcRow computed it with the ledger's set-up (SetUpCalc), which equals
    // `setUp`, and nothing has taken it for writing since.
    bool IsComputedUnder(const SISANROWDATA& row, const SISANCALCSETUP& setUp) const {
        return row.Computed && m_CalcSetUp == setUp;
    }

    // A copy of the record of the row with the code; raises
    // "NOT EXIST SISANCODE [<code>]" when there is none.
    SISANDATA GetSisanData(const std::string& code);
    // Copies the record over the record of the row with the code (head and
    // indexes untouched); a record not disposed of (JyokyakuKubun 0) keeps no
    // disposal date. Raises as GetSisanData, changing nothing.
    void SetSisanData(const std::string& code, SISANDATA data);
    // The defaults of a new asset: everything zero, empty or null but
    // Shoukyakukubun 1, CyutoKeisanKubun 1 and the newest era as the era of
    // the acquisition and first-use dates.
    void SetSisanDataDEF(SISANDATA* data);

    // Reads the assets of the data key (see QVSisanDB.cpp), sorts them by
    // Code and indexes them; their figures stay zero until CalcAllRows.
    void Read(CZarnWndProcessingMsg* progress) override;
    // Stores the ledger back into QvSisan (rows marked SakujoFlag 1 left out).
    void Write(CZarnWndProcessingMsg* progress) override;

    // The fixed-asset calculator (CSisanCalc::CalcAll) over every record:
    // one calculator for the profile's year, computed to its end as a final
    // closing; a record the calculator refuses fails the whole pass with the
    // asset's code in the trail ("CalcAllRows() [<Code>]"). Nothing while no
    // calculator is registered (dataset/QVDataParts.h).
    void CalcAllRows();
    // The same calculator, for a caller that steps the rows itself (the data
    // set's load, which adjusts some rows and computes them again); its
    // set-up becomes the ledger's.
    void SetUpCalc(IQVSisanCalc& calc);
    // One record; a refusal names the asset ("CalcRow() [<Code>]"). A record
    // computed with the ledger's set-up is marked computed; a caller that
    // changes it afterwards clears the mark.
    void CalcRow(IQVSisanCalc& calc, SISANROWDATA& row) const;

    using CQVAssetLedger::CopyData;
    // Carries the ledger into the next year: every asset computed over the
    // closed year a..b, the ones no longer reported dropped, the closing
    // figures of the others made their opening ones and what belongs to one
    // year reset; then written (inside the caller's transaction). The profile
    // already holds the new year; the data set's date calculator still the
    // closed one. A refusal names the asset ("CopyData() [<Code>]"); without
    // a registered calculator it refuses before changing anything.
    void CopyData(CZarnWndProcessingMsg* progress, WAREKIDATA a, WAREKIDATA b);
    // The drop tests, with the new year's start n: 1 when the lease side
    // allows dropping (no lease of the row's code, or one cancelled by b);
    // 1 for a disposed asset, or one written off in place and disposed of
    // since, that the new year no longer reports.
    int32_t _fnDataCutLease(SISANROWDATA& row, WAREKIDATA n, WAREKIDATA a, WAREKIDATA b);
    int32_t _fnDataCutJyokyaku(SISANROWDATA& row, WAREKIDATA n, WAREKIDATA a, WAREKIDATA b);
    int32_t _fnDataCutYuusi(SISANROWDATA& row, WAREKIDATA n, WAREKIDATA a, WAREKIDATA b);
    // The impairment figures for the new year; this year's impairment
    // becomes an earlier year's.
    void _fnCalcGensonKurikosi(SISANDATA& row, IQVSisanCalc& calc);
    static void _fnCopyGensonKanendo(SISANDATA& row);

protected:
    LEDGERROWPARTS PartsOf(CODEMASTERDATA& row) const override;
    std::unique_ptr<CODEMASTERDATA> NewRow() override;

private:
    // The carry-forward's calculator, or one set up for the closed year a..b in `own`.
    IQVSisanCalc& _fnCarryCalc(std::unique_ptr<IQVSisanCalc>& own, const WAREKIDATA& a, const WAREKIDATA& b);
    // One kept row into the new year; true when it may still be dropped as
    // a fully written-off deferred asset.
    bool _fnCarryRow(SISANROWDATA& r, IQVSisanCalc& calc, const WAREKIDATA& n, bool newCalendarYear, int32_t newYear,
                     int32_t declarationYear, bool taxAligned);
    void _fnSwitchToRevisedRate(SISANDATA& r, IQVSisanCalc& calc, double r1, double k1, double r2, double k2,
                                bool taxAligned);
    // One record computed and marked as CalcRow does, without the trail.
    void _fnCompute(IQVSisanCalc& calc, SISANROWDATA& row) const;
    // One asset row of the current result row, links resolved and the
    // stored codes normalised.
    std::unique_ptr<SISANROWDATA> _fnReadRow(CQVDB& db, const CZarnDBAResultSet* rs, int32_t bukatsuLength,
                                             SisanPositions& positions);

    CQVData* m_pData = nullptr;
    // The set-up of the last SetUpCalc, that rows marked computed were computed with.
    SISANCALCSETUP m_CalcSetUp;
    int32_t m_nTaiyouNennsuuCihouzeiFlag = 0;
    int32_t m_nKurinobeSakujoFlag = 0;
    IQVSisanCalc* m_pCarryCalc = nullptr;  // while CopyData runs
};
