#pragma once
// The framework's date-time value: an OLE automation date (days since
// 1899-12-30 as a double, the time of day in the fraction) with a status.
#include <cstdint>

// The broken-down form of a date-time, as the system-time conversions use it.
struct SYSTEMTIME {
    int wYear = 0;
    int wMonth = 0;
    int wDay = 0;
    int wHour = 0;
    int wMinute = 0;
    int wSecond = 0;
    int wDayOfWeek = 0;  // 0 Sunday (filled by VariantTimeToSystemTime)
};

// Year, month, day and time to a day count; false (out untouched) for parts
// outside 100-01-01 00:00:00 .. 9999-12-31 23:59:59 or a day that does not exist.
bool SystemTimeToVariantTime(const SYSTEMTIME& st, double* out);
// A day count back to its parts, to the nearest second; false outside the range.
// A negative count keeps its time of day in the fraction's magnitude:
// -1.25 is 1899-12-29 06:00.
bool VariantTimeToSystemTime(double value, SYSTEMTIME* out);

class COleDateTime {
public:
    enum DateTimeStatus : int32_t { valid = 0, invalid = 1, null = 2 };

    COleDateTime() = default;  // day count 0.0 (1899-12-30), valid
    explicit COleDateTime(double dayCount) : m_dt(dayCount) {}
    COleDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        SetDateTime(year, month, day, hour, minute, second);
    }

    // Sets the value; parts that form no date-time leave status invalid.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }
    double GetDayCount() const { return m_dt; }
    void SetDayCount(double dayCount) { m_dt = dayCount; }

    // The parts of a valid value; -1 (the framework's error value) otherwise.
    int GetYear() const { return Part(&SYSTEMTIME::wYear); }
    int GetMonth() const { return Part(&SYSTEMTIME::wMonth); }
    int GetDay() const { return Part(&SYSTEMTIME::wDay); }
    int GetHour() const { return Part(&SYSTEMTIME::wHour); }
    int GetMinute() const { return Part(&SYSTEMTIME::wMinute); }
    int GetSecond() const { return Part(&SYSTEMTIME::wSecond); }
    // 1 Sunday .. 7 Saturday.
    int GetDayOfWeek() const {
        const int day = Part(&SYSTEMTIME::wDayOfWeek);
        return day < 0 ? -1 : day + 1;
    }

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    int Part(int SYSTEMTIME::*field) const;
};
