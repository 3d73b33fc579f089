#pragma once
// The business profile record and its table of fiscal months.
#include <cstdint>

#include "foundation/KomonsakiData.h"
#include "foundation/Wareki.h"

// One fiscal month of the business year; rows after the year's end are zero.
struct NENDOTUKIDATA {
    int32_t HyoudaiMonth = 0;  // calendar month (1 to 12) that labels the row
    WAREKIDATA NendoFrom;      // first day of the fiscal month
    WAREKIDATA NendoTo;        // last day of the fiscal month
};
static_assert(sizeof(NENDOTUKIDATA) == 11 * sizeof(int32_t));

inline constexpr int kNendoTukiCount = 12;

struct KANYOSAKIDATA {
    // The business-master part: one field per field of KOMONSAKIDATA, of the
    // same name and kind (the business year JigyonendoFrom and JigyonendoTo
    // among them); CQVDB::CopyDataInfo overwrites it after the profile's read.
    QV_KOMONSAKI_DECLARE_FIELDS

    WAREKIDATA SeturituYMD;  // date of establishment
    WAREKIDATA CyuukannYMD;  // interim date

    // Month-count kinds: 0 calendar months, 1 the fiscal-month table,
    // 2 by the month-end rule; the second one is the reports' kind.
    int32_t TukisuuKeisanKubun = 0;
    int32_t TukisuuKeisanKubun_Chouhyou = 0;

    WAREKIDATA IkkatuKeisanSiteibi;  // lump-sum calculation date

    // Code lengths of the code-keyed tables.
    int32_t HonsitenLength = 0;
    int32_t BumonLength = 0;
    int32_t GensonGroupLength = 0;
    int32_t TiikiLength = 0;
    int32_t SisanSyuruiLength = 0;
    int32_t IkkatuSisanLength = 0;
    int32_t SisanLength = 0;
    int32_t BukatsuLength = 0;  // sub-code of the asset ledgers

    int32_t HasuuSyoukyaku = 0;  // rounding code 1, 2, 3 of depreciation amounts
    int32_t HasuuZanzon = 0;     // rounding code 1, 2, 3 of residual values and 5% figures
    int32_t CyukanCalcKubun = 0;  // 1: the business calculates an interim period
    // Monthly amounts: special depreciation spread over the months (1), the
    // rounding period (1 monthly .. 4 yearly), the rounding code of the
    // cumulative amounts and the idle-month rule of the fractions.
    int32_t TokubetuShoukyakuKeijyouMonth = 0;
    int32_t HasuuGetujiSyori = 0;
    int32_t HasuuGetujiCalc = 0;
    int32_t HasuuYuukyuuMonth = 0;
    // Saved conditions of the monthly-amount report: start of the report
    // range and the retirement-obligation setting.
    WAREKIDATA KeisanSiteibiFrom;
    int32_t JyokyoSaimuKubun = 0;
    // 1: the lump-sum limit absorbs a remaining balance above 0 and at most 2.
    int32_t IkkatuAutoCalc = 0;
    int32_t ShoukyakuHousiki = 0;  // the lump-sum method of the business

    // Highest DataCounter of the lump-sum totals rows of method 1 and 2
    // (no column: the totals read sets them).
    int32_t IkkatuGoukeiMaxCounter1 = 0;
    int32_t IkkatuGoukeiMaxCounter2 = 0;

    // Columns "HyoudaiMonth1".."12", "NendoFrom1".."12", "NendoTo1".."12".
    NENDOTUKIDATA NendoTuki[kNendoTukiCount];
};
