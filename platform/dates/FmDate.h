#pragma once
// The date library: the era table (CEraInfo), a Gregorian date with day,
// month and year arithmetic (CDateData) and the era-aware date with its
// text formats (CFmDate).
//
// Era index: 0 明治, 1 大正, 2 昭和, 3 平成, 4 令和 (the newest); -1 means the
// Western calendar (or, for a date, that it lies before the first era).
// Callers' era codes are the index + 1.
//
// Era option of Create/SetCheck:
//   0     strict: the date (or the year/month) must lie within the era's
//         first and last day; 平成31年5月1日 and 昭和64年1月8日 are refused.
//   other lenient: the era year counts on from the era's first year without
//         regard to the era's end or to days before its first day in its
//         first year; 平成35年1月1日 is 2023-01-01 and 令和1年1月1日 is
//         2019-01-01.
// Either way the date is kept as a Western date and its era is always the
// era in which that date falls: 平成35年1月1日 reads back as 令和5年.
//
// Formats of CFmDate::GetFormat (every other character is copied as it is):
//   "YYYY" Western year, four digits
//   "YY"   era year, two digits (the Western year's last two digits before 明治)
//   "MM"   month, two digits     "DD" day, two digits
//   "ＷＷ" full era name, e.g. "平成" (name 1, 4 bytes in Shift_JIS)
//   "Ｗ"   short era name, e.g. "平" (name 2, 2 bytes)
//   "W"    era letter, e.g. "H" (name 3, 1 byte)
// A date that is not valid writes its numbers as zeros ("YYYYMMDD" gives
// "00000000") and its era names as empty texts. Year range 1 to 9999.
#include <cstdint>
#include <string>

class CEraInfo {
public:
    int m_nIndex;
    int32_t m_nFirstYMD;  // first day, YYYYMMDD
    int32_t m_nLastYMD;   // last day, YYYYMMDD (99991231 for the newest era)
    const char* m_pszName;       // name 1: "平成"
    const char* m_pszShortName;  // name 2: "平"
    const char* m_pszLetter;     // name 3: "H"

    int GetFirstYear() const { return m_nFirstYMD / 10000; }  // Western year of era year 1
    int GetLastYear() const { return m_nLastYMD / 10000; }
    // 1 full name, 2 short name, 3 letter; empty for any other number.
    std::string GetName(int which) const;
};

class CDateData {
public:
    CDateData() = default;
    CDateData(int year, int month, int day) { SetDate(year, month, day); }
    virtual ~CDateData() = default;
    CDateData(const CDateData&) = default;
    CDateData& operator=(const CDateData&) = default;

    // Sets the date; an impossible date leaves the value invalid (all 0).
    bool SetDate(int year, int month, int day);
    void Clear() { m_nYear = m_nMonth = m_nDay = 0; m_bValid = false; }
    bool IsValid() const { return m_bValid; }
    int GetYear() const { return m_nYear; }
    int GetMonth() const { return m_nMonth; }
    int GetDay() const { return m_nDay; }
    // YYYYMMDD; 0 when not valid.
    int32_t GetYMD() const { return m_bValid ? m_nYear * 10000 + m_nMonth * 100 + m_nDay : 0; }
    // Days since 0001-01-01 (day 0); -1 when not valid.
    int32_t GetDayNumber() const;
    bool SetDayNumber(int32_t dayNumber);

    // Each moves a valid date and answers true; an invalid date, or a result
    // outside the years 1 to 9999, answers false and leaves the date as it was.
    // Months and years move to the same day, or to the last day of the target
    // month when it is shorter (31 January + 1 month = 28 or 29 February).
    bool AddDay(int n = 1) { return MoveDays(n); }
    bool DecDay(int n = 1) { return MoveDays(-int64_t{n}); }
    bool IncDay(int n = 1) { return MoveDays(n); }
    bool AddMonth(int n = 1) { return MoveMonths(n); }
    bool DecMonth(int n = 1) { return MoveMonths(-int64_t{n}); }
    bool AddYear(int n = 1) { return MoveMonths(int64_t{n} * 12); }
    bool DecYear(int n = 1) { return MoveMonths(-int64_t{n} * 12); }

    // Orders by YYYYMMDD; an invalid date counts as 0 (before every date).
    int Compare(const CDateData& other) const;
    friend bool operator==(const CDateData& a, const CDateData& b) { return a.Compare(b) == 0; }
    friend bool operator!=(const CDateData& a, const CDateData& b) { return a.Compare(b) != 0; }
    friend bool operator<(const CDateData& a, const CDateData& b) { return a.Compare(b) < 0; }
    friend bool operator<=(const CDateData& a, const CDateData& b) { return a.Compare(b) <= 0; }
    friend bool operator>(const CDateData& a, const CDateData& b) { return a.Compare(b) > 0; }
    friend bool operator>=(const CDateData& a, const CDateData& b) { return a.Compare(b) >= 0; }

    static bool IsLeapYear(int year);
    // 28 to 31; 0 for a month outside 1 to 12.
    static int GetDaysInMonth(int year, int month);
    static bool IsValidDate(int year, int month, int day);

protected:
    // Counts in 64 bits, so that no count of days, months or years overflows.
    bool MoveDays(int64_t n);
    bool MoveMonths(int64_t n);

    int m_nYear = 0;
    int m_nMonth = 0;
    int m_nDay = 0;
    bool m_bValid = false;
};

class CFmDate : public CDateData {
public:
    CFmDate() = default;
    CFmDate(int year, int month, int day) : CDateData(year, month, day) {}
    // From eight digits "YYYYMMDD"; anything else gives an invalid date.
    explicit CFmDate(const std::string& yyyymmdd) { SetString(yyyymmdd); }
    explicit CFmDate(const char* yyyymmdd) { SetString(yyyymmdd ? yyyymmdd : ""); }
    CFmDate(const CDateData& date) : CDateData(date) {}

    bool SetString(const std::string& yyyymmdd);

    // Sets the date from era parts (era -1: `year` is a Western year) under the
    // era option (see the top of this file). On refusal the date is invalid
    // and the answer false.
    bool Create(int era, int year, int month, int day, int option);
    // Year and month: the first day of that month that lies in the era.
    bool Create(int era, int year, int month, int option);
    // Year alone: the first day of that year that lies in the era.
    bool Create(int era, int year, int option);
    // As Create with a full date, in the order (year, month, day, era, option).
    bool SetCheck(int year, int month, int day, int era, int option) {
        return Create(era, year, month, day, option);
    }

    // Era index of the date (-1 before the first era or when not valid).
    int GetReki() const;
    // Era year (1-based); the Western year before the first era; 0 when not valid.
    int GetEraYear() const;
    std::string GetEraName() const;       // "平成"
    std::string GetEraShortName() const;  // "平"
    std::string GetEraLetter() const;     // "H"

    // The date written in `format` (formats at the top of this file). The
    // three options are accepted for the callers' sake and change nothing.
    std::string GetFormat(const std::string& format, int option1 = 0, int option2 = 0,
                          int option3 = 0) const;

    static int GetEraCount();
    static int GetLatestEra() { return GetEraCount() - 1; }
    // The era record of an index; null outside 0 to GetLatestEra().
    static const CEraInfo* GetEraInfo(int era);
    // The era index of a YYYYMMDD number, -1 before the first era.
    static int EraOfYMD(int32_t ymd);

private:
    bool Reject() {
        Clear();
        return false;
    }
};
