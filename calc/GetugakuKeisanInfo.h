#pragma once
// The working state of one monthly computation of a fixed-asset record: the
// whole-period calculator, the month table, the record copies and the months
// the drivers spread over. Shared by the ordinary and the retirement-
// obligation drivers of the fixed-asset calculator.
#include <cstdint>

#include "calc/CalcMonthlySum.h"
#include "dataset/SisanData.h"

class CSisanCalc;

// The context that a monthly computation hands to its drivers.
struct GETUGAKUKEISANINFO {
    CSisanCalc* pCalc = nullptr;        // the whole-period calculator
    CCalcMonthlySum* pTable = nullptr;  // the twelve months
    SISANDATA* pZenki = nullptr;        // the copy computed for the whole period
    SISANDATA* pWork = nullptr;         // the copy the drivers change and recompute
    int32_t nFirst = 0;                 // month of the report start
    int32_t nKeisan = 0;                // month of the calculation date
    int32_t nKimatu = 0;                // month of the period end counted from the record's start date
};

// Which figures a monthly computation spreads: the asset's own depreciation,
// or its retirement-obligation part's (its depreciation, or its interest
// cost when the monthly report asks for that). The drivers are the same for
// both.
struct GETUGAKUPART {
    bool Asset = true;
    bool Interest = false;
};

// What the context points to, with the month of the period end counted from
// the year start.
struct GETUGAKUWORK {
    CCalcMonthlySum table;
    SISANDATA work;
    SISANDATA zenki;
    GETUGAKUKEISANINFO info;
    int32_t nYearEnd = 0;
    GETUGAKUWORK() = default;
    GETUGAKUWORK(const GETUGAKUWORK&) = delete;
    GETUGAKUWORK& operator=(const GETUGAKUWORK&) = delete;
};
