#pragma once
// Date and period calculator of the open business: era dates to and from
// date numbers, the month-end rule, month counts, the fiscal-month table and
// the period block of a business year.
#include <cstdint>
#include <string>

#include "foundation/ComObject.h"
#include "foundation/KanyosakiData.h"
#include "foundation/ProfileSource.h"
#include "foundation/Wareki.h"
#include "platform/dates/FmDate.h"

// The period block of a business year: 40 signed 32-bit words. Calculators
// keep a copy of it, so order and widths are fixed.
struct NENDODATA {
    int32_t NendoKubun = 0;        // 0 regular, 1 changed length, 2 established in the period, 3 both
    int32_t HenkouNendoKubun = 0;  // 0 six months, 1 twelve months, 2 any other length
    int32_t MatujituKubun = 0;     // 1 ends on a month's last day, 2 on another closing day
    WAREKIDATA SeturituYMD;
    WAREKIDATA ToukiFrom;  // effective start: year start or establishment within the year
    WAREKIDATA ToukiTo;
    WAREKIDATA CyuukannYMD;
    int32_t ToukiTukisuu = 0;
    int32_t CyuukanTukisuu = 0;      // 0 without an interim date
    WAREKIDATA SinkokuYMD;           // 1 January: assessment date of the current declaration
    int32_t SinkokuFrom = 0;         // 2 January of the year before, as a date number
    int32_t SinkokuTo = 0;           // 1 January of SinkokuYMD's year
    WAREKIDATA ZenSinkokuYMD;        // one year before SinkokuYMD
    int32_t ZenSinkokuFrom = 0;
    int32_t ZenSinkokuTo = 0;
    int32_t SinkokushoTaishouUmu = 0;  // 1 when the period holds an assessment date
    bool operator==(const NENDODATA&) const = default;
};
static_assert(sizeof(NENDODATA) == 10 * sizeof(int32_t) + 6 * sizeof(WAREKIDATA));

class CQVYMDCalc : public CComObject {
    QV_DECLARE_CLASS(CQVYMDCalc, CComObject)
public:
    CQVYMDCalc() = default;
    ~CQVYMDCalc() override = default;
    CQVYMDCalc(const CQVYMDCalc&) = default;
    CQVYMDCalc& operator=(const CQVYMDCalc&) = default;

    // Set-up: the data set whose profile the month counts read (not owned,
    // null for none). Returns `source`.
    const IQVProfileSource* SetData(const IQVProfileSource* source);
    // The profile of the data set; an empty record before SetData or while
    // the data set holds none.
    const KANYOSAKIDATA& GetProfile() const;
    // Stores the four dates (each YMD recomputed from its era parts) and
    // computes the period block.
    void SetNendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan);
    NENDODATA* GetNendoData(NENDODATA* out) const;

    // Conversions; none reads the profile. Era code 0 or out of range counts
    // as the newest era.
    int32_t ToYYYYMMDD(const WAREKIDATA* date) const;
    int32_t SetSeireki(WAREKIDATA* date, int32_t adjust);
    void SetWareki(WAREKIDATA* date) const;
    // The date number of the era parts, a missing day completed by the
    // month-end rule of the period; 0 when unusable.
    int32_t AjustYMD(const WAREKIDATA* date) const;
    // 0 valid, 1 empty, 2 era/year/month without day, 3 month and day
    // without era, 4 month without era or day, 99 unusable.
    int32_t GetYMDCheck(const WAREKIDATA* date) const;
    int32_t GetEraIndex(int32_t eraCode) const;
    int32_t GetSeirekiYear(const WAREKIDATA* date) const;
    int32_t SetYMDFromStrings(WAREKIDATA* date, const std::string& era, const std::string& year,
                              const std::string& month, const std::string& day);
    void GetYMDStrings(WAREKIDATA* date, std::string& era, std::string& year, std::string& month,
                       std::string& day) const;
    std::string FormatYMD(const WAREKIDATA* date, const std::string& format, int option) const;
    // Full era name of an era code given as text; empty for an unknown code.
    std::string GetEraName(const std::string& eraCode) const;

    // Month counts and fiscal months; these read the profile.
    // kind 0 calendar months, 1 fiscal-month table, 2 month-end rule,
    // 99 the profile's TukisuuKeisanKubun. 0 when to < from or a date is 0.
    int32_t GetTukisuu(const WAREKIDATA* from, const WAREKIDATA* to, int32_t kind) const;
    // Index 0 to 11 of the first fiscal month holding the date, or -1.
    int32_t GetTukiIndex(int32_t ymd) const;
    // Builds NendoFrom/NendoTo of the twelve rows of `table`. With both flags
    // 0 in steps of one month; otherwise numbered by QvKikanTukisuu (kind 2)
    // over the period start..end. HyoudaiMonth is left alone.
    void SetFromToData(NENDOTUKIDATA* table, WAREKIDATA start, WAREKIDATA end, const WAREKIDATA* seturitu,
                       int32_t flag1, int32_t flag2);
    void RenumberMonthTable(NENDOTUKIDATA* table) const;
    // The last row whose NendoFrom.YMD <= ymd <= NendoTo.YMD, or 0 when none
    // holds it (the row a month count by the table uses).
    static int32_t GetLastTukiRow(const NENDOTUKIDATA* table, int32_t ymd);

    // Date arithmetic on library dates.
    // n years earlier; a day missing in the target month gives the day
    // after the library's result.
    static CFmDate SubYears(const CFmDate& date, int n);
    // The same on an era date (from its YMD), era parts filled.
    WAREKIDATA SubYears(const WAREKIDATA& date, int n) const;
    // The last day of the span of n months that begins on the date.
    static CFmDate AddMonths(const CFmDate& date, int n);

    // Checks of a lump-sum asset row.
    // 0, 33 (unusable service start), 34 (no acquisition), 35 (service
    // before acquisition); sets the service-start YMD.
    int32_t CheckYMDIkkatuKyouyou(const WAREKIDATA* syutoku, WAREKIDATA* kyouyou) const;
    // 0, 1 (unusable), 2 (before the establishment, not allowed); sets YMD.
    int32_t CheckYMDIkkatuSyutoku(WAREKIDATA* syutoku, int32_t allowEarly) const;

    std::string GetYMDEraName(const WAREKIDATA* date) const;
    // Style 1 from the era parts, style 2 from YMD; other styles empty.
    std::string GetYMDText(const WAREKIDATA* date, int style, int zeroPad) const;
    // Completes a date given by era and year (and month) to its first day.
    void CompleteYMD(WAREKIDATA* date, int option) const;

private:
    void _CalcNendo();
    void _CalcMatujituKubun();
    void _CalcToukiFrom();
    void _CalcHnekouNnendoKubun();
    void _CalcNendoKubun();
    void _CalcToukiTukisuu();
    void _CalcSinkokuNendo();
    void _CalcSikokushoTaishouUmu();
    void _CalcCyuukanTukisuu();

    // Era parts and YMD of a library date.
    WAREKIDATA _fnFromLibDate(const CFmDate& date) const;

    WAREKIDATA JigyonendoFrom;
    WAREKIDATA JigyonendoTo;
    WAREKIDATA SeturituYMD;
    WAREKIDATA CyuukannYMD;
    NENDODATA m_NendoData;
    const IQVProfileSource* m_pProfileSource = nullptr;
};

// The month count of the whole engine, from one date number to another, over
// the period block `nendo` (the one set on `dates`, whose profile it reads).
// Kind 0 calendar months (not clamped), 1 fiscal-month rows, 2 by the
// month-end kind of the period, 99 the profile's TukisuuKeisanKubun; any
// other kind 0. A from date of 18010101 or 29991231 (no date) counts from the
// period's effective start (the date of establishment when that lies within
// the year). Kind 2 without a period raises a CQVException with no trail
// entry: the caller adds its own.
int32_t QvKikanTukisuu(const CQVYMDCalc& dates, const NENDODATA& nendo, int32_t from, int32_t to, int32_t kind);
