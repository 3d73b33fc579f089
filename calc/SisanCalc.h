#pragma once
// The fixed-asset calculator. This part holds its set-up for a period and
// the month count that the whole engine uses.
#include <cstdint>

#include "foundation/ComObject.h"
#include "foundation/QVYMDCalc.h"
#include "foundation/Wareki.h"

class CQVData;

class CSisanCalc : public CComObject {
    QV_DECLARE_CLASS(CSisanCalc, CComObject)
public:
    CSisanCalc() = default;
    ~CSisanCalc() override = default;

    // Keeps the data set and hands it to the date calculator; returns what
    // the date calculator returns.
    CQVData* SetData(CQVData* data);
    // Sets the period (year start, year end, establishment, interim date),
    // copies its period block and marks the calculator ready.
    void SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan);

    // Months from one date number to another. Kind 0 calendar months (not
    // clamped), 1 fiscal-month rows, 2 by the month-end kind of the period,
    // 99 the profile's TukisuuKeisanKubun; any other kind 0. A from date of
    // 18010101 or 29991231 (no date) counts from the period's effective
    // start (the date of establishment when that lies within the year).
    int32_t CalcKikanTukisuu(int32_t from, int32_t to, int32_t kind);

    int32_t IsReady() const { return m_nReady; }
    const NENDODATA& GetNendo() const { return NendoData; }

private:
    CQVData* m_pData = nullptr;
    CQVYMDCalc m_YMDCalc;
    NENDODATA NendoData;
    int32_t m_nReady = 0;
};
