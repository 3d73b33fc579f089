#pragma once
// The row builders of the fixed-asset forms: each owns a fixed-asset
// calculator, loads the assets of its method from the ledger as recomputed
// copies, and keeps or drops them by the output case's kind tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "calc/SisanCalc.h"
#include "dataset/SisanData.h"
#include "schedule16/QVBeppyou.h"

// 1 when the record was disposed of (kinds 2 and 3) or retired in place
// (kind 5) on or before the calculation date, by the calculator's disposal kind.
int32_t IsJyokyakuByDate(CSisanCalc& calc, SISANDATA* record, int32_t keisanSiteibi);

// The code of the record's asset type without trailing blanks: the group
// key of the asset-type totals and the head of the sort keys.
std::string TypeCodeOf(const SISANDATA& record);
// The end of a sort key: the acquisition date when `dateOrder` (entry 2 of
// the condition flags) is 2 (newest first) or 3 (oldest first), then the
// asset code and sub-code.
std::string SortKeyTail(const SISANDATA& record, int32_t dateOrder);

class CQVSisan;

class CQVBeppyouSisan : public CQVBeppyou {
    QV_DECLARE_CLASS(CQVBeppyouSisan, CQVBeppyou)
public:
    ~CQVBeppyouSisan() override;

    // The calculator from the profile's year and the shared block's
    // calculation date and closing kind.
    void SetKeisanSiteibi() override;
    // Loads every ledger row that DataCopyCheck accepts with its record
    // as this builder's calculator makes it (RecordOf).
    void DataCopy() override;
    // 1 when a ledger row is a candidate of the form.
    virtual int32_t DataCopyCheck(const SISANDATA* row);
    void ReCalcItem() override;
    // The shared selection scheme of the output case.
    int32_t MeisaihyouUsedCheck(BEPPYOU_MEISAI* row, int32_t table) override;

    int32_t GetSonotaKubunUmu(SISANDATA* record) override;
    int32_t GetTokubetuShoukyakuUmu(SISANDATA* record) override;
    int32_t GetCyutoSisanUmu(SISANDATA* record) override;
    int32_t GetJyokyakuUmu(SISANDATA* record) override;
    // 1 when the asset was disposed of (or retired in place) by the
    // calculation date; the reserve cells stay empty for it.
    int32_t _fnIsHjJyokyakubiJyokyaku(SISANDATA* record);

    CSisanCalc& GetSisanCalc() { return m_SisanCalc; }

protected:
    CQVBeppyouSisan(int32_t formCode, int32_t tables, int32_t pageRows) : CQVBeppyou(formCode, tables, pageRows) {}

    // Whether the data set's lease rows are recomputed before loading: the
    // editions from 2007 do, the earlier ones take the ledger as it stands.
    virtual bool RecalcLeases() const { return true; }
    // The edition's method test.
    virtual bool IsFormHouhou(const SISANDATA& record) const = 0;
    // The edition's first condition array of table t.
    virtual const int32_t* Jouken1(int32_t table) const = 0;

    // Months of the current period (or of the interim period), for the
    // months texts; `yearEnd`: a calculation date on the year end counts the
    // whole period too.
    int32_t KikanTukisuu(bool yearEnd = false) const;
    // Takes the subtotals of the groups that hold a single asset row among
    // the first `counted` rows out of the table (their totals map keeps
    // them); a group's subtotal is the total under the group's key.
    void DropSingleSubtotals(int32_t table, std::size_t counted,
                             const std::function<std::string(const BEPPYOU_MEISAI&)>& keyOf);

    // KeepUsedRows on all cores: each row's kind tests and cells on their
    // own, a calculator per thread (its date cache is the one state a test
    // changes besides the row's record, and a table holds each record once),
    // then the rows not kept removed from the last to the first. The rows
    // and a failure are those of the one-thread loop.
    void KeepUsedRowsApart(int32_t table);
    // The calculator of the rows' tests and cells: the thread's own while
    // KeepUsedRowsApart runs, else m_SisanCalc.
    CSisanCalc& Calc();

    CSisanCalc m_SisanCalc;

private:
    // The record of a ledger row under this builder's set-up `setUp`: the
    // row itself when the read computed it with an equal set-up
    // (CQVSisan::IsComputedUnder), else a copy computed by `calc`, a
    // calculator of that set-up (the only state the call changes).
    static std::shared_ptr<SISANDATA> RecordOf(const CQVSisan& sisan, const SISANROWDATA& ledger,
                                               const SISANCALCSETUP& setUp, CSisanCalc& calc);

    // The kind tests share their answer for a kind: `held` for the tests of
    // what is still held, else the disposal test.
    int32_t HeldByKind(SISANDATA* record);
};
