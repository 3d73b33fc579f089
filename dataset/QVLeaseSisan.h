#pragma once
// The lease-asset ledger of the open data set: one row per leased asset, in
// Code order after a read, each row the code-master head and the record
// LEASESISANDATA. Rows of the lease kinds 1 and 2 link to the fixed asset of
// the same Code.
#include <cstdint>
#include <memory>
#include <string>

#include "dataset/LeaseSisanData.h"
#include "dataset/QVAssetLedger.h"

class IQVLeaseCalc;
class CQVData;
class CZarnDBAResultSet;

class CQVLeaseSisan : public CQVAssetLedger {
    QV_DECLARE_CLASS(CQVLeaseSisan, CQVAssetLedger)
public:
    CQVLeaseSisan();
    ~CQVLeaseSisan() override;

    // The data set whose profile, masters, asset types and fixed assets the
    // read links to; not set by the constructor.
    void SetData(CQVData* data) { m_pData = data; }

    // A row handed out for writing is no longer taken as computed
    // (LEASESISANROWDATA::Computed) until the calculator computes it again;
    // a reader takes the const ones.
    LEASESISANROWDATA* GetLeaseSisanPtrFromIndex(int32_t index) {
        return Touched<LEASESISANROWDATA>(GetDataPtrFromIndex(index));
    }
    LEASESISANROWDATA* GetLeaseSisanPtr(const std::string& code) { return Touched<LEASESISANROWDATA>(GetDataPtr(code)); }
    const LEASESISANROWDATA* GetLeaseSisanPtrFromIndex(int32_t index) const {
        return static_cast<const LEASESISANROWDATA*>(GetDataPtrFromIndex(index));
    }
    const LEASESISANROWDATA* GetLeaseSisanPtr(const std::string& code) const {
        return static_cast<const LEASESISANROWDATA*>(GetDataPtr(code));
    }

    // Copies of the record of the row with the code, out and in (the head
    // and the indexes untouched); "NOT EXIST SISANCODE [<code>]" when no row
    // has it, and nothing is copied.
    void GetLeaseSisanData(LEASESISANDATA* destination, const std::string& code);
    void SetLeaseSisanData(const std::string& code, LEASESISANDATA data);
    // A new row's record: all zero, empty and null.
    void SetLeaseSisanDataDEF(LEASESISANDATA* data);

    // Reads the lease assets of the data key after the masters, the asset
    // types and the fixed assets: links resolved, rows sorted by Code and
    // indexed. A row whose asset type is missing fails the read, naming the
    // asset; a failed read leaves the ledger as it was.
    void Read(CZarnWndProcessingMsg* progress) override;
    // Stores the ledger back into QvLeaseSisan (rows marked SakujoFlag 1 left
    // out); a row without an asset type is refused before anything is deleted.
    void Write(CZarnWndProcessingMsg* progress) override;

    using CQVAssetLedger::CopyData;
    // Carries the ledger into the next year: every row computed over the
    // closed year first..last, the rows cancelled by its end dropped (unless
    // a fixed asset of the same code remains), the closing balances of the
    // others made their opening balances, the year's months and moves
    // cleared; then written (inside the caller's transaction). Without a
    // registered calculator it refuses before changing anything.
    void CopyData(CZarnWndProcessingMsg* progress, WAREKIDATA first, WAREKIDATA last);
    // 1 when the row is not carried: cancelled on or before `last` and no
    // fixed asset has its Code. `first` is not used.
    int32_t _fnDataCut(const LEASESISANROWDATA& row, WAREKIDATA first, WAREKIDATA last);

    // The one place where the lease calculator (CLeaseSisanCalc::CalcAll)
    // computes every record over the profile's year: the data set's load
    // calls it right after Read. Nothing while no calculator is registered
    // (dataset/QVDataParts.h).
    void CalcAllRows();
    // The lease calculator over one record, set up as CalcAllRows sets it up
    // (the load computes a lease again once the fixed asset that took over
    // its cost has been computed); nothing as for CalcAllRows.
    void CalcRow(LEASESISANROWDATA& row);
    // True when every row holds what the calculator of CalcAllRows made of
    // it and none has been taken for writing since: CalcAllRows would
    // change nothing.
    bool IsEveryRowComputed() const;

protected:
    LEDGERROWPARTS PartsOf(CODEMASTERDATA& row) const override;
    std::unique_ptr<CODEMASTERDATA> NewRow() override;
    const char* SortKindMessage() const override { return "[LEASESISAN_SORT_KUBUN]の内容が不正です。"; }
    // The list orders of the lease lists are 1, 5 and 6.
    int32_t ListOrderIndex(int32_t order) const override { return order == 1 ? 0 : order == 5 ? 1 : order == 6 ? 2 : -1; }

private:
    // The calculator set up for first..last (the profile's year when not
    // given); null while none is registered.
    std::unique_ptr<IQVLeaseCalc> _fnMakeCalc(const WAREKIDATA* first = nullptr,
                                              const WAREKIDATA* last = nullptr) const;
    // Every row computed for first..last, a calculator per thread.
    void _fnCalcEveryRow(const WAREKIDATA* first, const WAREKIDATA* last);
    std::unique_ptr<LEASESISANROWDATA> _fnReadRow(CQVDB& db, const CZarnDBAResultSet* rs, int32_t bukatsuLength);

    CQVData* m_pData = nullptr;
};
