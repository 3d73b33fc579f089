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

    // Keeps the data set and hands it to the date calculator as its profile
    // source; returns `data`.
    CQVData* SetData(CQVData* data);
    // Sets the period (year start, year end, establishment, interim date),
    // copies its period block and marks the calculator ready.
    void SetJigyounendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan);

    // Months from one date number to another over the period set here: the
    // engine's one month count, QvKikanTukisuu (foundation/QVYMDCalc.h).
    int32_t CalcKikanTukisuu(int32_t from, int32_t to, int32_t kind);

    int32_t IsReady() const { return m_nReady; }
    const NENDODATA& GetNendo() const { return NendoData; }

private:
    CQVData* m_pData = nullptr;
    CQVYMDCalc m_YMDCalc;
    NENDODATA NendoData;
    int32_t m_nReady = 0;
};
