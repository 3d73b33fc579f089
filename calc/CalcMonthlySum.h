#pragma once
// The twelve fiscal months of the open business year and the spread of a
// period amount of one fixed-asset record over a range of them: base amounts,
// the rounding fractions of the cumulative amount and their placement at the
// end of each rounding period.
#include <array>
#include <cstdint>
#include <span>

#include "calc/CalcContext.h"
#include "calc/KeihiAnbun.h"
#include "dataset/SisanData.h"
#include "foundation/ComObject.h"
#include "foundation/Wareki.h"

struct KANYOSAKIDATA;

// One fiscal month.
struct MONTHLYSUN {
    int32_t NendoFrom = 0;     // first day, YYYYMMDD
    int32_t NendoTo = 0;       // last day, YYYYMMDD
    int32_t HyoudaiMonth = 0;  // the month number it is shown under
};

class CCalcMonthlySum : public CComObject {
public:
    static constexpr int kMonths = 12;

    CCalcMonthlySum() = default;
    ~CCalcMonthlySum() override = default;

    // The profile whose fiscal-month table and rounding settings it reads.
    void SetData(const CALCCONTEXT& context);
    // Builds the twelve rows from the profile's fiscal-month table (the three
    // dates carry no meaning and are not used).
    void SetNendoData(WAREKIDATA from = {}, WAREKIDATA to = {}, WAREKIDATA seturitu = {});
    const std::array<MONTHLYSUN, kMonths>& GetMonthlySunArray() const { return m_Months; }

    // Index of the first row holding the date, -1 when none or the date is 0.
    int32_t GetTukiIndex(int32_t ymd) const;
    int32_t GetTukiIndex(const WAREKIDATA& date) const { return GetTukiIndex(date.YMD); }
    // Month index of b counted from a by the reports' month-count rule.
    int32_t GetKeisanTukiIndex(int32_t a, int32_t b) const;
    int32_t IsZenTukiYuukyuu(const SISANDATA* data) const;
    // 0 not spread, 1 the given amount is spread, 2 the setting applies but
    // the given amount is not spread.
    int32_t AddTokubetugaku(const SISANDATA* data, double amount) const;

    GETUGAKUDATA CalcHasuugaku(const SISANDATA* data, GETUGAKUDATA block, double total, int32_t divisor, int32_t first,
                               int32_t last, double base, double fixed, int32_t includeIdle) const;
    GETUGAKUDATA AddHasuugaku(const SISANDATA* data, GETUGAKUDATA block, int32_t first, int32_t last,
                              int32_t includeIdle) const;
    GETUGAKUDATA CalcTukiShoukyakugaku(double total, int32_t first, int32_t last, double fixed, unsigned char cap,
                                       int32_t divisor, const SISANDATA* data, double tokubetu,
                                       int32_t includeIdle) const;
    GETUGAKUDATA CalcTukiShoukyakugakuGenson(double total, int32_t first, int32_t last, double fixed, unsigned char cap,
                                             const SISANDATA* data, double before, double after, int32_t monthsBefore,
                                             int32_t monthsAfter, int32_t divisor, double tokubetu) const;

    // ---- Operations kept for callers outside the schedules ----------------
    // An even spread over months first..last: the base amount (total / months,
    // whole yen toward zero), or the fixed amount per month when it is not 0
    // (with the cap flag 1 the month where the rest runs out takes the rest
    // and later months 0). Slot 12 holds, when a fixed amount is given, what
    // the months leave of the total (whole yen, cut after adding 0.0001).
    std::array<double, 13> CalcKintouGetugaku(double total, int32_t first, int32_t last, double fixed,
                                              unsigned char cap) const;
    // Splits twelve monthly amounts and their total (slot 12) over the three
    // expense categories. A month of the record that is idle goes wholly to
    // non-operating expenses when the profile's YuukyuuSisanHaifu is 1; the
    // others split by the shares. The total's parts are the months' sums,
    // with what they leave of the total added to the largest part when the
    // shares add up to one.
    std::array<KEIHIANBUNGAKU, 13> CalcKeihiAnbunYuukyuu(const SISANDATA* data, const KEIHIANBUNTEXTS& texts,
                                                         const std::array<double, 13>& amounts) const;
    // The caller's element at the row that holds the date; 0 when no row holds
    // it or the array has no element there.
    double GetDataFromYMD(int32_t ymd, std::span<const double> values) const;
    // The first row's start when its start month is its heading month, else
    // its end; 0 for a table without rows.
    int32_t GetHyoudaiYMD() const;

private:
    const KANYOSAKIDATA& Profile() const;
    // The month counts: not idle, or idle months that take depreciation.
    bool Counted(const SISANDATA* data, int32_t m, int32_t includeIdle) const;
    int32_t HasuuKikan(const SISANDATA* data) const;
    int32_t HasuuMode(const SISANDATA* data) const;
    int32_t HasuuMonthRule(const SISANDATA* data) const;

    std::array<MONTHLYSUN, kMonths> m_Months{};
    const IQVProfileSource* m_pProfile = nullptr;
};
