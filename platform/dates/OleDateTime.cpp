// The framework's date-time value as an OLE automation date.
#include "platform/dates/OleDateTime.h"

#include <cmath>

#include "platform/dates/FmDate.h"

namespace {

// Converts between calendar parts and the OLE day count, leaving calendar arithmetic to CDateData
// and working to whole seconds. COleDateTime stores the count and a status, and its calendar
// getters go through Part, which breaks the count down again on each call.
constexpr int kSecondsPerDay = 86400;

int32_t DayNumber(int y, int m, int d) { return CDateData(y, m, d).GetDayNumber(); }

int32_t Epoch() {
    static const int32_t epoch = DayNumber(1899, 12, 30);
    return epoch;
}

}  // namespace

bool SystemTimeToVariantTime(const SYSTEMTIME& st, double* out) {
    if (!out || st.wYear < 100 || !CDateData::IsValidDate(st.wYear, st.wMonth, st.wDay)) return false;
    if (st.wHour < 0 || st.wHour > 23 || st.wMinute < 0 || st.wMinute > 59 || st.wSecond < 0 ||
        st.wSecond > 59)
        return false;
    // Before the epoch the time is subtracted, as the fraction's size alone holds it: 1899-12-28
    // 18:00 gives -2 - 0.75 = -2.75.
    const double days = DayNumber(st.wYear, st.wMonth, st.wDay) - Epoch();
    const double time = (st.wHour * 3600 + st.wMinute * 60 + st.wSecond) / double(kSecondsPerDay);
    *out = days >= 0 ? days + time : days - time;
    return true;
}

bool VariantTimeToSystemTime(double value, SYSTEMTIME* out) {
    if (!out || !std::isfinite(value)) return false;
    const double minDays = DayNumber(100, 1, 1) - Epoch();
    const double maxDays = DayNumber(9999, 12, 31) - Epoch() + 1.0;
    // Counts less than one below minDays still belong to 0100-01-01, because a negative count's
    // fraction points away from zero.
    if (value <= minDays - 1.0 || value >= maxDays) return false;
    double whole = std::trunc(value);
    long seconds = std::lround(std::fabs(value - whole) * kSecondsPerDay);
    if (seconds >= kSecondsPerDay) {  // rounds up to the next midnight
        seconds -= kSecondsPerDay;
        // This holds for negative counts too: -2.999999 has whole -2 and becomes -1, the following
        // midnight.
        whole += 1.0;
    }
    CDateData date;
    // Rounding up at the very end of 9999 gives a day that SetDayNumber refuses.
    if (!date.SetDayNumber(static_cast<int32_t>(whole) + Epoch()) || date.GetYear() < 100) return false;
    out->wYear = date.GetYear();
    out->wMonth = date.GetMonth();
    out->wDay = date.GetDay();
    out->wHour = static_cast<int>(seconds / 3600);
    out->wMinute = static_cast<int>(seconds / 60 % 60);
    out->wSecond = static_cast<int>(seconds % 60);
    out->wDayOfWeek = static_cast<int>((date.GetDayNumber() + 1) % 7);  // 0001-01-01 was a Monday
    return true;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME st;
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    if (SystemTimeToVariantTime(st, &m_dt)) {
        m_status = valid;
    } else {
        m_dt = 0.0;
        m_status = invalid;
    }
    return m_status == valid ? 0 : 1;
}

int COleDateTime::Part(int SYSTEMTIME::*field) const {
    SYSTEMTIME st;
    if (m_status != valid || !VariantTimeToSystemTime(m_dt, &st)) return -1;
    return st.*field;
}
