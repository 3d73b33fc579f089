#pragma once
// The operations the three asset ledgers (fixed, lease and small-amount
// assets) share: sorting, widening the asset codes and sub-codes with zeros,
// adding, renaming, deleting and clearing rows. Each ledger says how to reach
// the parts of its rows and where it differs (sort dates, known sort kinds,
// list orders, the defaults of a new row).
//
// A row's Code is its asset code SisanCode followed by its sub-code part
// (SisanBukatuCode, or as many "0" as the sub-code length when it has none).
// Widening keeps it so: Code is rebuilt from the widened parts, the key that a
// reload would build. A row without SisanCode (one that Insert made and nobody
// split into parts yet) has its Code widened as a plain text instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dataset/QVCodeData.h"
#include "dataset/QVText.h"
#include "foundation/Wareki.h"

// The parts of one ledger row that the shared operations read and change.
struct LEDGERROWPARTS {
    CQVText* SisanCode = nullptr;
    CQVText* SisanBukatuCode = nullptr;
    const WAREKIDATA* SortDate1 = nullptr;  // acquisition or contract start
    const WAREKIDATA* SortDate2 = nullptr;  // first use or first payment
    const CODEMASTERDATA* SisanSyurui = nullptr;  // the asset type; may be null
};

class CQVData;
class CQVDB;
class CZarnDBAResultSet;
class CZarnProgressCtrl;

class CQVAssetLedger : public CQVCodeData {
    QV_DECLARE_CLASS(CQVAssetLedger, CQVCodeData)
public:
    CQVAssetLedger();
    ~CQVAssetLedger() override;

    void ClearData() override;
    void SortGaibuCode() override;
    // 1 added at the end (not at its code's place), 0 when the code exists.
    int32_t Insert(const std::string& code, const std::string& name) override;
    // 1 renamed and re-keyed in place, 0 when the old code is missing or the
    // new one is taken by another row.
    int32_t Update(const std::string& oldCode, const std::string& newCode, const std::string& name) override;
    // 1 deleted, 0 when the code is missing.
    int32_t Delete(const std::string& code) override;
    void Initialize() override {}
    void CopyData(CZarnWndProcessingMsg*) override {}
    void AddCDLengthLeft(int32_t oldLength, int32_t newLength) override;
    void AddCDLengthRight(int32_t oldLength, int32_t newLength) override;
    void AddCDLengthMid(int32_t oldLength, int32_t newLength, int32_t position) override;

    // The sub-code length: kind 0 pads in front, 1 behind; the fourth
    // argument is not used. Results and refusals as ChangeCDLength.
    virtual int32_t ChangeBunkatuCDLength(int32_t oldLength, int32_t newLength, int32_t kind, int32_t unused);
    // Sorts by a list order of the ledger, grouped by asset type (grouping 1)
    // or not (0); any other grouping does nothing.
    virtual void DataSort(int32_t order, int32_t grouping);
    virtual void AddBunkatuCDLengthLeft(int32_t oldLength, int32_t newLength);
    virtual void AddBunkatuCDLengthRight(int32_t oldLength, int32_t newLength);

    // Sort kinds: 1 Code; 2 first sort date newest first, then Code; 3 asset
    // type's Code, then Code; 4 asset type, first sort date, Code; 5 second
    // sort date newest first, then Code; 6 asset type, second sort date, Code.
    // Texts compare in CP932 byte order; rows with equal keys keep their order;
    // rows without an asset type come before the others under 3, 4 and 6.
    void _fnSort(int32_t kind);
    // 1 when the row at a belongs after the row at b under the kind.
    int32_t _fnSortCompara(int32_t a, int32_t b, int32_t kind);

protected:
    // A row of the ledger's type handed out for writing: no longer taken as
    // computed (its Computed mark) until the calculator computes it again.
    template <class ROW>
    static ROW* Touched(CODEMASTERDATA* row) {
        auto* typed = static_cast<ROW*>(row);
        if (typed) typed->Computed = false;
        return typed;
    }

    virtual LEDGERROWPARTS PartsOf(CODEMASTERDATA& row) const = 0;
    // The asset code and sub-code of a row as a person knows them ("0001-01").
    std::string AssetName(const CODEMASTERDATA& row) const;
    // Rewrites the data key's rows of the ledger's table with `count` rows
    // (tableio::RewriteDataKey): `fill` sets the columns of row i, which
    // `rowAt` gives; a value refused for a row leaves with
    // "Write() [<asset code>]" on its trail.
    void RewriteLedgerRows(CQVDB& db, int32_t count, const std::function<const CODEMASTERDATA&(int32_t)>& rowAt,
                           const std::function<void(CZarnDBAResultSet* out, int32_t index)>& fill,
                           CZarnProgressCtrl* bar) const;
    // Runs a calculator over the row at every index, the rows spread over
    // the cores: `makeCalc` (called on the calling thread) gives each thread
    // its own. A refusal leaves with "CalcAllRows() [<Code>]" on its trail,
    // naming the first refused row in array order.
    using RowCalc = std::function<void(CODEMASTERDATA& row)>;
    void CalcEveryRow(const std::function<RowCalc()>& makeCalc);
    // Joins the rows a read gathered: every asset code as long as the first
    // one's and every sub-code `bukatsuLength` long (or none), no code and no
    // internal code taken twice; the table's code length becomes the rows'.
    // A refusal raises and leaves the ledger as it was. Then the rows are
    // sorted by Code and both indexes rebuilt.
    void JoinReadRows(std::vector<std::unique_ptr<CODEMASTERDATA>>& rows, int32_t bukatsuLength);
    // Reads every row of the data key after showing `message`, the bar
    // stepped once per row, and joins them (JoinReadRows). A row reader
    // (from `makeReader`, one per thread) makes a row from the result row
    // (read through the session given) and the profile's sub-code length.
    // A large table is read in runs of rows on several threads, each over a
    // session of its own; the rows, their order and the error of the first
    // bad row are those of one reading.
    using RowReader = std::function<std::unique_ptr<CODEMASTERDATA>(CQVDB&, const CZarnDBAResultSet*, int32_t)>;
    void ReadLedgerRows(CZarnWndProcessingMsg* progress, const char* message, const CQVData* data,
                        const std::function<RowReader()>& makeReader);
    // A new row whose record holds the ledger's defaults of a new asset.
    virtual std::unique_ptr<CODEMASTERDATA> NewRow() = 0;
    // The family differences.
    virtual bool KnowsSortKind(int32_t kind) const { return kind >= 1 && kind <= 6; }
    virtual const char* SortKindMessage() const { return "[SISAN_SORT_KUBUN]の内容が不正です。"; }
    // The place (0, 1, 2) of a list order among the ledger's three, or -1.
    virtual int32_t ListOrderIndex(int32_t order) const { return order >= 1 && order <= 3 ? order - 1 : -1; }
    virtual bool GroupsByType() const { return true; }

private:
    // The rows of ReadLedgerRows read on several threads: false, with
    // nothing read, when the table is too small for it or the sessions
    // cannot be had.
    bool ReadRowsInRuns(std::vector<std::unique_ptr<CODEMASTERDATA>>& rows,
                        const std::function<RowReader()>& makeReader, int32_t bukatsuLength, CZarnProgressCtrl* bar);
    struct SortKey;
    SortKey MakeKey(CODEMASTERDATA& row, int32_t kind, std::size_t index) const;
    void CheckSortKind(int32_t kind) const;
    // New codes of every row for a widening of the asset code (kind 0 left,
    // 1 right, 2 at `position`); checks every row before anything changes.
    void WidenCodes(int32_t oldLength, int32_t newLength, int32_t kind, int32_t position);
    void WidenSubCodes(int32_t oldLength, int32_t newLength, bool left);
    // Sets the new codes (and asset codes / sub-codes) once no two rows would
    // share a code, then rebuilds the indexes.
    void ApplyWidened(const std::vector<std::string>& codes, const std::vector<std::string>& sisanCodes,
                      const std::vector<std::string>& subCodes);
};
