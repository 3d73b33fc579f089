#pragma once
// A self-contained date value: Western year, month and day, the era it falls
// in and a completeness status. It carries its own era table, so it needs no
// date library.
#include <cstdint>
#include <string>

#include "platform/base/Object.h"

class CDLDate : public CObject {
public:
    // Status of a value.
    enum : int32_t {
        STATUS_VALID = 0,     // complete, valid date
        STATUS_YEARMONTH = 1, // year and month, no day
        STATUS_YEAR = 2,      // year only
        STATUS_MONTHDAY = 3,  // month and day without a year
        STATUS_EMPTY = 4,
        STATUS_INVALID = 5,
    };
    static constexpr int kEraCount = 6;  // index 0 = before the first era

    CDLDate();
    CDLDate(const CDLDate& other);
    explicit CDLDate(const std::string& text);
    CDLDate& operator=(const CDLDate& other);
    CDLDate& operator=(const std::string& text);
    ~CDLDate() override = default;

    virtual void InitEraTable();
    virtual int32_t Parse(const std::string& text);
    virtual int32_t SetDate(int32_t year, int32_t month, int32_t day);
    virtual int32_t SetEraDate(int32_t era, int32_t eraYear, int32_t month, int32_t day);
    virtual int32_t SetToday();
    virtual void Clear();
    virtual std::string Format(int32_t style) const;
    virtual std::string FormatJapanese() const;
    virtual int32_t ToWesternYear(int32_t era, int32_t eraYear) const;
    virtual int32_t GetYear() const { return m_nYear; }
    virtual int32_t GetMonth() const { return m_nMonth; }
    virtual int32_t GetDay() const { return m_nDay; }
    virtual int32_t GetEra() const { return m_nEra; }
    virtual std::string GetEraName() const;
    virtual std::string GetEraKanji() const;
    virtual std::string GetEraLetter() const;
    virtual int32_t GetEraYear() const;
    virtual int32_t AddYears(int32_t n);
    virtual int32_t AddMonths(int32_t n);
    virtual int32_t AddDays(int32_t n);
    virtual int32_t GetStatus() const { return m_nStatus; }
    virtual int32_t IsBetween(const std::string& from, const std::string& to) const;
    virtual int32_t IsBetween(const CDLDate& from, const std::string& to) const;
    virtual int32_t IsBetween(const std::string& from, const CDLDate& to) const;
    virtual int32_t IsBetween(const CDLDate& from, const CDLDate& to) const;
    virtual int32_t Validate(int32_t year, int32_t month, int32_t day) const;
    virtual int32_t ValidateEraDate(int32_t era, int32_t eraYear, int32_t month, int32_t day) const;
    virtual int32_t GetDaysInMonth(int32_t year, int32_t month) const;
    virtual int32_t IsLeapYear(int32_t year) const;

    friend bool operator==(const CDLDate& a, const CDLDate& b);
    friend bool operator!=(const CDLDate& a, const CDLDate& b);
    friend bool operator<(const CDLDate& a, const CDLDate& b);
    friend bool operator<=(const CDLDate& a, const CDLDate& b);
    friend bool operator>(const CDLDate& a, const CDLDate& b);
    friend bool operator>=(const CDLDate& a, const CDLDate& b);

private:
    // One era: first day and last day as (era year, month, day), and the
    // Western year of era year 0.
    struct ERARECORD {
        int32_t FirstYear, FirstMonth, FirstDay;
        int32_t LastYear, LastMonth, LastDay;
        int32_t BaseYear;
    };

    bool IsComparableWith(const CDLDate& other) const;
    // Month length for a value that may have no year (leap-year lengths).
    int32_t MonthLength(int32_t year, int32_t month) const;

    int32_t m_nYear = 0;
    int32_t m_nMonth = 0;
    int32_t m_nDay = 0;
    int32_t m_nEra = 0;
    int32_t m_nStatus = STATUS_EMPTY;
    ERARECORD m_EraTable[kEraCount] = {};
};

bool operator==(const std::string& a, const CDLDate& b);
bool operator==(const CDLDate& a, const std::string& b);
bool operator!=(const std::string& a, const CDLDate& b);
bool operator!=(const CDLDate& a, const std::string& b);
bool operator<(const std::string& a, const CDLDate& b);
bool operator<(const CDLDate& a, const std::string& b);
bool operator<=(const std::string& a, const CDLDate& b);
bool operator<=(const CDLDate& a, const std::string& b);
bool operator>(const std::string& a, const CDLDate& b);
bool operator>(const CDLDate& a, const std::string& b);
bool operator>=(const std::string& a, const CDLDate& b);
bool operator>=(const CDLDate& a, const std::string& b);
