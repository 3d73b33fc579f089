#pragma once
// The small-amount-asset ledger of the open data set: one row per asset
// expensed at once, in Code order after a read, each row the code-master head
// and the record SHOUGAKUSISANDATA; and the yearly limit of their costs.
#include <cstdint>
#include <memory>
#include <string>

#include "dataset/QVAssetLedger.h"
#include "dataset/ShougakuSisanData.h"

class CQVData;
class CQVYMDCalc;
class CZarnDBAResultSet;

class CQVShougakuSisan : public CQVAssetLedger {
    QV_DECLARE_CLASS(CQVShougakuSisan, CQVAssetLedger)
public:
    // The yearly limit of the acquisition costs of small-amount assets.
    static constexpr double kGendogaku = 3000000;

    CQVShougakuSisan();
    ~CQVShougakuSisan() override;

    // The data set whose profile, masters and asset types the read links to,
    // and whose date calculator the limit check uses; not set by the constructor.
    void SetData(CQVData* data) { m_pData = data; }

    SHOUGAKUSISANROWDATA* GetShougakuSisanPtrFromIndex(int32_t index) {
        return static_cast<SHOUGAKUSISANROWDATA*>(GetDataPtrFromIndex(index));
    }
    SHOUGAKUSISANROWDATA* GetShougakuSisanPtr(const std::string& code) {
        return static_cast<SHOUGAKUSISANROWDATA*>(GetDataPtr(code));
    }

    // Copies of the record of the row with the code, out and in (the head
    // and the indexes untouched); "NOT EXIST SISANCODE [<code>]" when no row
    // has it, and nothing is copied.
    void GetSisanData(SHOUGAKUSISANDATA* destination, const std::string& code);
    void SetSisanData(const std::string& code, SHOUGAKUSISANDATA data);

    // Reads the small-amount assets of the data key after the masters and
    // the asset types (a row may have none): rows sorted by Code and
    // indexed; a failed read leaves the ledger as it was.
    void Read(CZarnWndProcessingMsg* progress) override;
    // Stores the ledger back into QvShougakuSisan.
    void Write(CZarnWndProcessingMsg* progress) override;

    using CQVAssetLedger::CopyData;
    // Carries the ledger into the next year (the profile already holds it;
    // `first` is the first day of the closed year, `last` is not used): the
    // rows decreased in a way the new declaration no longer lists dropped,
    // and at a change of calendar year the declaration figures, the special
    // measure and the municipality moved on; the year's input kinds and moves
    // cleared; then written (inside the caller's transaction).
    void CopyData(CZarnWndProcessingMsg* progress, WAREKIDATA first, WAREKIDATA last);
    // 1 when a decreased row is not carried into the year beginning `newFrom`.
    int32_t _fnDataCutJyokyaku(const SHOUGAKUSISANDATA* row, const WAREKIDATA* newFrom);

    // The one place where the small-amount calculator (CShougakuSisanCalc::
    // CalcAll) computes every record over the profile's year: the data set's
    // load calls it right after Read. Nothing while no calculator is
    // registered (dataset/QVDataParts.h).
    void CalcAllRows();

    // The costs of the assets put into use within the period (from..to, with
    // the founding date) against the yearly limit of 3,000,000 yen, prorated
    // by the period's months when `prorate` is 1 and the period is not twelve
    // months: the message when the total is above the limit, else empty.
    // Periods that end before 2006-04-01 are not checked.
    std::string CheckShougakuGendogaku(int32_t prorate, const WAREKIDATA* from, const WAREKIDATA* to,
                                       const WAREKIDATA* seturitu);
    // An amount as display text in `width` places ("3,000,000"); 0 gives "".
    static std::string _fnChangeKingakuString(double amount, int width);

protected:
    LEDGERROWPARTS PartsOf(CODEMASTERDATA& row) const override;
    std::unique_ptr<CODEMASTERDATA> NewRow() override;
    // The small-amount lists know the sorts by Code and by the two dates only,
    // and never group by asset type.
    bool KnowsSortKind(int32_t kind) const override { return kind == 1 || kind == 2 || kind == 5; }
    bool GroupsByType() const override { return false; }

private:
    // The data set's date calculator; refused while the data set lacks it or the profile.
    CQVYMDCalc& DataCalc() const;
    std::unique_ptr<SHOUGAKUSISANROWDATA> _fnReadRow(CQVDB& db, const CZarnDBAResultSet* rs, int32_t bukatsuLength);

    CQVData* m_pData = nullptr;
};
