// The date library: era table, Gregorian date arithmetic and era-aware formats.
#include "platform/dates/FmDate.h"

#include <cstdio>
#include <iterator>

namespace {

// Turns dates between year/month/day parts, a day count from 0001-01-01 and Japanese era years.
// Moves by days go through the count and moves by months through a month total, and both end in
// SetDate, so its validity check covers their results. The era functions use a record's place in
// this table as its era index, so records must stay in ascending order without gaps, the newest
// last. Era, era year and names are worked out from the stored Western date on each call.
const CEraInfo kEras[] = {
    {0, 18680908, 19120729, "明治", "明", "M"},
    {1, 19120730, 19261224, "大正", "大", "T"},
    {2, 19261225, 19890107, "昭和", "昭", "S"},
    {3, 19890108, 20190430, "平成", "平", "H"},
    {4, 20190501, 99991231, "令和", "令", "R"},
};

constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// Days from 0001-01-01 in the proleptic Gregorian calendar.
int32_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // spares the month formula a leap case.
    y -= m <= 2;
    const int era = y / 400;  // y >= 0 here
    const int yoe = y - era * 400;
    // Days since 1 March: 15 May gives (153 * 2 + 2) / 5 + 14 = 75, which is 31 + 30 + 14.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // 306: 0000-03-01 .. 0001-01-01
}

void CivilFromDays(int32_t days, int& y, int& m, int& d) {
    const int32_t z = days + 306;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term keeps the final day of the
    // 400-year cycle in year 399: (146096 - 100 + 4 - 1) / 365 = 399.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Inverts the month formula of DaysFromCivil: day 75 gives 377 / 153 = 2, which is May.
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

std::string TwoDigits(int value) {
    char buf[16];
    // The remainder holds the width at two: a date in 1850 has no era, so its year arrives as 1850
    // and prints as 50.
    std::snprintf(buf, sizeof buf, "%02d", value % 100);
    return buf;
}

bool StartsWith(const std::string& text, size_t pos, const char* token) {
    return text.compare(pos, std::char_traits<char>::length(token), token) == 0;
}

}  // namespace

std::string CEraInfo::GetName(int which) const {
    switch (which) {
    case 1: return m_pszName;
    case 2: return m_pszShortName;
    case 3: return m_pszLetter;
    default: return {};
    }
}

// ---- CDateData

bool CDateData::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CDateData::GetDaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool CDateData::IsValidDate(int year, int month, int day) {
    // A bad month needs no test of its own, because GetDaysInMonth answers 0 for it and no day
    // passes.
    return year >= kMinYear && year <= kMaxYear && day >= 1 && day <= GetDaysInMonth(year, month);
}

bool CDateData::SetDate(int year, int month, int day) {
    if (!IsValidDate(year, month, day)) {
        // A refused date also loses the old value, so MoveDays and MoveMonths test their range
        // before they come here.
        Clear();
        return false;
    }
    m_nYear = year;
    m_nMonth = month;
    m_nDay = day;
    m_bValid = true;
    return true;
}

int32_t CDateData::GetDayNumber() const { return m_bValid ? DaysFromCivil(m_nYear, m_nMonth, m_nDay) : -1; }

bool CDateData::SetDayNumber(int32_t dayNumber) {
    if (dayNumber < 0 || dayNumber > DaysFromCivil(kMaxYear, 12, 31)) return false;
    int y, m, d;
    CivilFromDays(dayNumber, y, m, d);
    return SetDate(y, m, d);
}

bool CDateData::MoveDays(int64_t n) {
    if (!m_bValid) return false;
    // The sum is made and tested in 64 bits, so the cast below cannot cut it.
    const int64_t target = static_cast<int64_t>(GetDayNumber()) + n;
    if (target < 0 || target > DaysFromCivil(kMaxYear, 12, 31)) return false;
    return SetDayNumber(static_cast<int32_t>(target));
}

bool CDateData::MoveMonths(int64_t n) {
    if (!m_bValid) return false;
    // Counts months from year 0: 2023-01-31 plus one month gives 24277, which splits into year
    // 2023 and remainder 1, February, and the day drops to 28.
    const int64_t total = static_cast<int64_t>(m_nYear) * 12 + (m_nMonth - 1) + n;
    if (total < int64_t{kMinYear} * 12 || total > int64_t{kMaxYear} * 12 + 11) return false;
    const int year = static_cast<int>(total / 12);
    const int month = static_cast<int>(total % 12) + 1;
    const int last = GetDaysInMonth(year, month);
    return SetDate(year, month, m_nDay < last ? m_nDay : last);
}

int CDateData::Compare(const CDateData& other) const {
    const int32_t a = GetYMD(), b = other.GetYMD();
    return a < b ? -1 : (a > b ? 1 : 0);
}

// ---- CFmDate

int CFmDate::GetEraCount() { return static_cast<int>(std::size(kEras)); }

const CEraInfo* CFmDate::GetEraInfo(int era) {
    if (era < 0 || era >= GetEraCount()) return nullptr;
    return &kEras[era];
}

int CFmDate::EraOfYMD(int32_t ymd) {
    // Searching from the newest era makes the first day enough to decide: 19890107 is below
    // 19890108 and so falls to 昭和. The 0 of an invalid date matches no era.
    for (int i = GetLatestEra(); i >= 0; --i)
        if (ymd >= kEras[i].m_nFirstYMD) return i;
    return -1;
}

bool CFmDate::SetString(const std::string& text) {
    if (text.size() != 8) return Reject();
    for (char c : text)
        if (c < '0' || c > '9') return Reject();
    // Eight digits fit an int, so stoi cannot throw; impossible days such as 20190230 are left to
    // SetDate.
    const int value = std::stoi(text);
    return SetDate(value / 10000, value / 100 % 100, value % 100);
}

bool CFmDate::Create(int era, int year, int month, int day, int option) {
    if (era == -1) return SetDate(year, month, day);
    const CEraInfo* info = GetEraInfo(era);
    if (!info || year < 1) return Reject();
    const int western = info->GetFirstYear() + year - 1;
    if (!SetDate(western, month, day)) return false;
    // The strict test needs the full date, so it follows SetDate; Reject then clears the date just
    // set.
    if (option == 0 && (GetYMD() < info->m_nFirstYMD || GetYMD() > info->m_nLastYMD)) return Reject();
    return true;
}

bool CFmDate::Create(int era, int year, int month, int option) {
    if (month < 1 || month > 12) return Reject();
    if (era == -1) return SetDate(year, month, 1);
    const CEraInfo* info = GetEraInfo(era);
    if (!info || year < 1) return Reject();
    const int western = info->GetFirstYear() + year - 1;
    const int32_t ym = western * 100 + month;
    if (option == 0 && (ym < info->m_nFirstYMD / 100 || ym > info->m_nLastYMD / 100)) return Reject();
    // The era's first month starts on the era's first day: 平成 year 1, month 1 gives 1989-01-08.
    const int day = ym == info->m_nFirstYMD / 100 ? info->m_nFirstYMD % 100 : 1;
    return SetDate(western, month, day);
}

bool CFmDate::Create(int era, int year, int option) {
    if (era == -1) return SetDate(year, 1, 1);
    const CEraInfo* info = GetEraInfo(era);
    if (!info || year < 1) return Reject();
    const int western = info->GetFirstYear() + year - 1;
    // Only the end needs a test, since a year of 1 or more cannot come before the era's first
    // year.
    if (option == 0 && western > info->GetLastYear()) return Reject();
    if (western == info->GetFirstYear())
        return SetDate(western, info->m_nFirstYMD / 100 % 100, info->m_nFirstYMD % 100);
    return SetDate(western, 1, 1);
}

int CFmDate::GetReki() const { return m_bValid ? EraOfYMD(GetYMD()) : -1; }

int CFmDate::GetEraYear() const {
    if (!m_bValid) return 0;
    const CEraInfo* info = GetEraInfo(GetReki());
    return info ? m_nYear - info->GetFirstYear() + 1 : m_nYear;
}

std::string CFmDate::GetEraName() const {
    const CEraInfo* info = GetEraInfo(GetReki());
    return info ? info->GetName(1) : std::string();
}

std::string CFmDate::GetEraShortName() const {
    const CEraInfo* info = GetEraInfo(GetReki());
    return info ? info->GetName(2) : std::string();
}

std::string CFmDate::GetEraLetter() const {
    const CEraInfo* info = GetEraInfo(GetReki());
    return info ? info->GetName(3) : std::string();
}

std::string CFmDate::GetFormat(const std::string& format, int, int, int) const {
    static const char kFullW[] = "\xEF\xBC\xB7";  // "Ｗ"
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        // Longer tokens must be tested before their own beginnings, or "YYYY" would print the era
        // year twice. The same holds for the two full-width forms below.
        if (StartsWith(format, i, "YYYY")) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d", m_bValid ? m_nYear : 0);
            out += buf;
            i += 4;
        } else if (StartsWith(format, i, "YY")) {
            out += TwoDigits(GetEraYear());
            i += 2;
        } else if (StartsWith(format, i, "MM")) {
            out += TwoDigits(m_bValid ? m_nMonth : 0);
            i += 2;
        } else if (StartsWith(format, i, "DD")) {
            out += TwoDigits(m_bValid ? m_nDay : 0);
            i += 2;
        } else if (StartsWith(format, i, "\xEF\xBC\xB7\xEF\xBC\xB7")) {
            out += GetEraName();
            i += 6;
        } else if (StartsWith(format, i, kFullW)) {
            out += GetEraShortName();
            i += 3;
        } else if (format[i] == 'W') {
            out += GetEraLetter();
            i += 1;
        } else {
            // Copying single bytes keeps UTF-8 characters whole, since their bytes never equal an
            // ASCII token letter.
            out += format[i++];
        }
    }
    return out;
}
