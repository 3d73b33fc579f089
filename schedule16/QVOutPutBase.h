#pragma once
// The data source that every line-data object of one export shares: the data
// set, the fixed-asset calculator set to the business's year and the
// schedule-16 calculation date, and the maker of print items.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/ShougakuSisanCalc.h"
#include "calc/SisanCalc.h"
#include "dataset/ShougakuSisanData.h"
#include "foundation/ComObject.h"
#include "schedule16/PrLine.h"

class CQVData;

class CQVOutPutBase : public CComObject {
    QV_DECLARE_CLASS(CQVOutPutBase, CComObject)
public:
    ~CQVOutPutBase() override;
    CQVOutPutBase(const CQVOutPutBase&) = delete;
    CQVOutPutBase& operator=(const CQVOutPutBase&) = delete;

    void SetData(CQVData* data) { m_pData = data; }
    CQVData* GetData() const { return m_pData; }

    // The lines the source holds itself (none on the schedule-16 road).
    int32_t GetLineCount() const { return static_cast<int32_t>(m_Lines.size()); }
    // Raises "指定のインデックスが不正です。" outside the lines.
    PRLINE* GetLineDataPtr(int32_t index);
    // Frees every line of the source.
    void ClearData();
    // Frees what one line owns (copies, maps, items, keys) and zero-fills it;
    // the record itself stays.
    void ClearData(PRLINE* line);

    // Stores an item in the line's map under its id, replacing an earlier one.
    void MakePRItem(PRLINE* line, PRITEM item);
    // Total key `index` (0 to 3) of the line.
    void SetGoukeiKey(PRLINE* line, int32_t index, const std::string& key);

    // The calculator set up by SetKeisanSitenbi, for one thread at a time:
    // a calculator keeps caches and the state of the record in hand.
    CSisanCalc* GetSisanCalc() { return &m_SisanCalc; }
    // A calculator of its own set up as GetSisanCalc's, for a thread that
    // works beside others.
    virtual std::unique_ptr<CSisanCalc> MakeSisanCalc() const = 0;
    // The small-amount calculator, set to the year and the calculation date by
    // SetKeisanSitenbi.
    CShougakuSisanCalc* GetShougakuCalc() { return &m_ShougakuCalc; }
    // Adds one asset record into a totals record of the same layout: the
    // acquisition and opening figures, entered amounts, valuation and
    // impairment losses and the period's figures. Mode 1 leaves out the
    // opening book value entered for an asset put into service in the period
    // (it is already in the acquisition figure). Flags of the totals:
    // Shoukyakukubun 1 when any record is depreciable, AssyukuKeiriKubun 1 when
    // any record carries a compression entry (kinds 2 and 3). A current-period
    // impairment counts only when dated on or before the calculation date.
    void SisanGoukeiCalc(const SISANDATA* record, SISANDATA* totals, int32_t mode);
    // An era date as the schedules show it: "令 7. 4. 1"; blanks for the
    // parts it lacks (three in place of era and year when the year is 0).
    static std::string FormatWareki(const WAREKIDATA& date);
    void SetOutputKubun(int32_t kubun) { m_nOutputKubun = kubun; }
    int32_t GetOutputKubun() const { return m_nOutputKubun; }

    // Sets up the calculators, then recomputes the small-amount totals.
    void PrepareData();
    virtual void SetKeisanSitenbi() = 0;
    virtual void CalcShougakuGoukei() = 0;
    // The small-amount totals: the acquisition costs (Syutokukakaku) that the
    // 16(1) and 16(4) footnote names.
    SHOUGAKUSISANDATA* GetShougakuGoukeiPtr() { return &m_ShougakuGoukei; }
    virtual void MakeData() = 0;

protected:
    CQVOutPutBase() = default;
    CQVData& Data() const;

    CSisanCalc m_SisanCalc;
    CShougakuSisanCalc m_ShougakuCalc;
    SHOUGAKUSISANDATA m_ShougakuGoukei;

private:
    CQVData* m_pData = nullptr;
    std::vector<std::unique_ptr<PRLINE>> m_Lines;
    int32_t m_nOutputKubun = 0;
};

// The one data source of the schedule-16 road: it builds no lines of its own.
class CQVOutPutBaseB60 : public CQVOutPutBase {
    QV_DECLARE_CLASS(CQVOutPutBaseB60, CQVOutPutBase)
public:
    CQVOutPutBaseB60() { SetOutputKubun(4); }

    // The calculator from the profile's year and the shared block's
    // calculation date and closing kind.
    void SetKeisanSitenbi() override;
    std::unique_ptr<CSisanCalc> MakeSisanCalc() const override;
    void CalcShougakuGoukei() override;
    void MakeData() override {}

    // Makes an item of a cell value. With `showZero` 0 an amount of 0.0
    // (either sign) or a count of 0 becomes the empty text.
    void MakePRItemB160X(PRLINE* line, int32_t id, const std::string& text, int32_t showZero);
    void MakePRItemB160X(PRLINE* line, int32_t id, const CQVText& text, int32_t showZero);
    void MakePRItemB160X(PRLINE* line, int32_t id, double value, int32_t showZero);
    void MakePRItemB160X(PRLINE* line, int32_t id, int32_t value, int32_t showZero);

private:
    // The fixed-asset calculator's set-up of SetKeisanSitenbi.
    void SetUpSisanCalc(CSisanCalc& calc) const;
};
