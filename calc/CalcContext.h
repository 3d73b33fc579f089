#pragma once
// What a calculator reads besides the record and its period: the business
// profile, the calculation switch, the date calculator of the opened year
// and the masters the lease check looks codes up in. A copyable value of
// pointers that the caller keeps alive (MakeCalcContext, calc/LedgerCalcs.h,
// takes them from a data set).
//
// The calculators only read through it: the date calculator's SetSeireki
// writes only the date it is given, the masters' look-ups only read their
// maps. So one context may serve several calculators at once, one a thread,
// as long as nothing changes the profile, the masters or the opened year
// meanwhile.
#include <cstdint>

class CQVCodeData;
class CQVSisanSyurui;
class CQVYMDCalc;
class IQVProfileSource;

struct CALCCONTEXT {
    const IQVProfileSource* pProfile = nullptr;  // the business profile
    // 1 when the accounting figures follow the tax ones (OEM modes 1 and 2).
    int32_t nKeisanSyoriHouhou = 0;
    CQVYMDCalc* pYMDCalc = nullptr;          // the date calculator of the opened year
    CQVSisanSyurui* pSisanSyurui = nullptr;  // asset types
    CQVCodeData* pHonsiten = nullptr;        // head office and branches
    CQVCodeData* pBumon = nullptr;           // departments
};
