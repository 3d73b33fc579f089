// A self-contained date value with its own era table, checks, formats and arithmetic.
#include "foundation/DLDate.h"

#include "platform/text/Sjis.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <tuple>

namespace {

// The three name tables and m_EraTable share one index, the value kept in m_nEra. Index 0 stands
// for no era and has empty names, so a new era needs a row at the same place in all of them.
constexpr const char* kEraNames[CDLDate::kEraCount] = {"", "明治", "大正", "昭和", "平成", "令和"};
constexpr const char* kEraKanji[CDLDate::kEraCount] = {"", "明", "大", "昭", "平", "令"};
constexpr const char* kEraLetters[CDLDate::kEraCount] = {"", "M", "T", "S", "H", "R"};

// Leap year used to check a month and day that come without a year.
constexpr int32_t kLeapReferenceYear = 2004;

// Accepts 0, the entry without an era; callers that need a real era test for that separately.
bool IsKnownEra(int32_t era) { return era >= 0 && era < CDLDate::kEraCount; }

// The decimal value of a run of digits; -1 when any character is not a digit.
int32_t DigitsValue(const std::string& text, size_t pos, size_t len) {
    // Characters are indexed without a bounds check, so the caller must have checked the text
    // length. The result -1 keeps a malformed part apart from a genuine 0, which means an absent
    // part.
    int32_t value = 0;
    for (size_t i = pos; i < pos + len; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string Printf(const char* format, int32_t a, int32_t b, int32_t c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    return buf;
}

}  // namespace

CDLDate::CDLDate() { InitEraTable(); }

CDLDate::CDLDate(const CDLDate& other) : CObject(other) {
    // The table must be filled here because operator= copies only the date fields. InitEraTable
    // also clears the date, so it has to run before the assignment.
    InitEraTable();
    *this = other;
}

CDLDate::CDLDate(const std::string& text) {
    InitEraTable();
    Parse(text);
}

// The era table is left out: every constructor fills it with the same constant rows.
CDLDate& CDLDate::operator=(const CDLDate& other) {
    m_nYear = other.m_nYear;
    m_nMonth = other.m_nMonth;
    m_nDay = other.m_nDay;
    m_nEra = other.m_nEra;
    m_nStatus = other.m_nStatus;
    return *this;
}

CDLDate& CDLDate::operator=(const std::string& text) {
    Parse(text);
    return *this;
}

void CDLDate::InitEraTable() {
    // Reiwa (index 5) closes Heisei on its real last day, so that a date from
    // 1 May 2019 on gets its real era.
    static constexpr ERARECORD table[kEraCount] = {
        {0, 0, 0, 0, 0, 0, 0},
        {1, 9, 8, 45, 7, 29, 1867},
        {1, 7, 30, 15, 12, 24, 1911},
        {1, 12, 25, 64, 1, 7, 1925},
        {1, 1, 8, 31, 4, 30, 1988},
        {1, 5, 1, 99, 12, 31, 2018},
    };
    std::copy(std::begin(table), std::end(table), m_EraTable);
    Clear();
}

void CDLDate::Clear() {
    m_nYear = m_nMonth = m_nDay = m_nEra = 0;
    m_nStatus = STATUS_EMPTY;
}

int32_t CDLDate::IsLeapYear(int32_t year) const {
    return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 1 : 0;
}

// Returns 0 for a year outside 1 to 9999 or a month outside 1 to 12. Validate and the day clamping
// build on that, since no day from 1 up fits a month of length 0.
int32_t CDLDate::GetDaysInMonth(int32_t year, int32_t month) const {
    static constexpr int32_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return days[month - 1];
}

// A date without a year is measured against a leap year, so 29 February remains possible for it.
int32_t CDLDate::MonthLength(int32_t year, int32_t month) const {
    return GetDaysInMonth(year == 0 ? kLeapReferenceYear : year, month);
}

// Sorts a triple by which parts are present, zero meaning absent. (2024, 2, 29) is VALID, (2024,
// 2, 0) YEARMONTH, (2024, 0, 0) YEAR, (0, 2, 29) MONTHDAY and (0, 0, 0) EMPTY. Gaps such as a day
// without a month, or a month alone, are INVALID, as is 30 February.
int32_t CDLDate::Validate(int32_t year, int32_t month, int32_t day) const {
    if (year >= 1 && year <= 9999) {
        if (month >= 1 && month <= 12) {
            if (day >= 1) return day <= GetDaysInMonth(year, month) ? STATUS_VALID : STATUS_INVALID;
            return day == 0 ? STATUS_YEARMONTH : STATUS_INVALID;
        }
        if (month == 0) return day == 0 ? STATUS_YEAR : STATUS_INVALID;
        return STATUS_INVALID;
    }
    if (year == 0) {
        if (month >= 1 && month <= 12 && day >= 1 && day <= GetDaysInMonth(kLeapReferenceYear, month))
            return STATUS_MONTHDAY;
        if (month == 0) return day == 0 ? STATUS_EMPTY : STATUS_INVALID;
        return STATUS_INVALID;
    }
    return STATUS_INVALID;
}

int32_t CDLDate::SetDate(int32_t year, int32_t month, int32_t day) {
    Clear();
    m_nStatus = Validate(year, month, day);
    // The parts stay zero from Clear, so a refused date keeps nothing but its status.
    if (m_nStatus == STATUS_EMPTY || m_nStatus == STATUS_INVALID) return m_nStatus;

    // Year, month and day are packed into one number whose order is the order of dates. The search
    // runs from the newest era back and takes the first that starts no later than the key. For 30
    // April 2019 the key 20190430 lies before 20190501, so era 5 is passed over and era 4 chosen.
    const int64_t key = int64_t{year} * 10000 + month * 100 + day;
    int32_t era = 0;
    for (int32_t i = kEraCount - 1; i >= 1; --i) {
        const ERARECORD& r = m_EraTable[i];
        int64_t start = int64_t{r.BaseYear + 1} * 10000;
        // The start is only as precise as the date. A bare 2019 compares 20190000 with 20190000
        // and so gets era 5, although the era began in May. Dates before the first era, and those
        // without a year, end with era 0.
        if (m_nStatus == STATUS_VALID || m_nStatus == STATUS_YEARMONTH) start += r.FirstMonth * 100;
        if (m_nStatus == STATUS_VALID) start += r.FirstDay;
        if (start <= key) {
            era = i;
            break;
        }
    }
    m_nYear = year;
    m_nMonth = month;
    m_nDay = day;
    m_nEra = era;
    return m_nStatus;
}

int32_t CDLDate::ToWesternYear(int32_t era, int32_t eraYear) const {
    if (!IsKnownEra(era)) return 0;
    // BaseYear is the western year before the era's year 1: era 5, year 1 gives 2018 + 1 = 2019.
    // Row 0 has the base 0.
    return m_EraTable[era].BaseYear + eraYear;
}

// An era and an era year must come together, or both be 0 for a date without a year. The western
// date is validated first and the era's own limits second, so a date that exists can still be
// refused: era 3, year 64, 8 January gives 640108, past the last day 640107.
int32_t CDLDate::ValidateEraDate(int32_t era, int32_t eraYear, int32_t month, int32_t day) const {
    int32_t year = 0;
    if (eraYear > 0 && era > 0 && IsKnownEra(era)) {
        year = ToWesternYear(era, eraYear);
    } else if (eraYear == 0 && era == 0) {
        year = 0;
    } else {
        return STATUS_INVALID;
    }
    const int32_t status = Validate(year, month, day);
    if (status == STATUS_INVALID || status == STATUS_EMPTY || status == STATUS_MONTHDAY) return status;

    const ERARECORD& r = m_EraTable[era];
    const int64_t key = int64_t{eraYear} * 10000 + month * 100 + day;
    int64_t first = int64_t{r.FirstYear} * 10000 + r.FirstMonth * 100 + r.FirstDay;
    int64_t last = int64_t{r.LastYear} * 10000 + r.LastMonth * 100 + r.LastDay;
    // With parts missing, the limits are widened to whole months or years. A missing day counts as
    // 00, so the first limit must drop its day too, or the era's opening month would be refused.
    if (status == STATUS_YEARMONTH) {
        first = int64_t{r.FirstYear} * 10000 + r.FirstMonth * 100;
        last = int64_t{r.LastYear} * 10000 + r.LastMonth * 100 + 31;
    } else if (status == STATUS_YEAR) {
        first = int64_t{r.FirstYear} * 10000;
        last = int64_t{r.LastYear} * 10000 + 1231;
    }
    return (key < first || key > last) ? STATUS_INVALID : status;
}

int32_t CDLDate::SetEraDate(int32_t era, int32_t eraYear, int32_t month, int32_t day) {
    Clear();
    const int32_t status = ValidateEraDate(era, eraYear, month, day);
    if (status == STATUS_INVALID) return status;
    // The era given is kept rather than looked up again. Year 64 of era 3 without a month stays in
    // era 3, while SetDate(1989, 0, 0) chooses era 4.
    m_nYear = ToWesternYear(era, eraYear);
    m_nMonth = month;
    m_nDay = day;
    m_nEra = era;
    m_nStatus = status;
    return status;
}

// Takes eight digits, or ten characters with the same separator in both places, which covers the
// four styles of Format. Zero parts are allowed: "20190500" becomes a year and month, "00000000"
// an empty date. The length is checked before any character is indexed.
int32_t CDLDate::Parse(const std::string& text) {
    Clear();
    size_t yearPos = 0, monthPos = 0, dayPos = 0;
    if (text.empty()) return SetDate(0, 0, 0);
    if (text.size() == 10) {
        const char sep = text[4];
        if ((sep != '.' && sep != '/' && sep != '-') || text[7] != sep) return STATUS_INVALID;
        monthPos = 5;
        dayPos = 8;
    } else if (text.size() == 8) {
        monthPos = 4;
        dayPos = 6;
    } else {
        return STATUS_INVALID;
    }
    const int32_t year = DigitsValue(text, yearPos, 4);
    const int32_t month = DigitsValue(text, monthPos, 2);
    const int32_t day = DigitsValue(text, dayPos, 2);
    // A part with other characters than digits is no number at all.
    if (year < 0 || month < 0 || day < 0) return STATUS_INVALID;
    return SetDate(year, month, day);
}

int32_t CDLDate::SetToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) return SetDate(0, 0, 0);
    // std::tm counts years from 1900 and months from 0.
    return SetDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string CDLDate::Format(int32_t style) const {
    static constexpr const char* formats[] = {"%04d%02d%02d", "%04d/%02d/%02d", "%04d.%02d.%02d", "%04d-%02d-%02d"};
    if (style < 0 || style > 3) return {};
    // Absent parts print as zeros, so a year and month gives "2019/05/00", which Parse reads back
    // as the same parts.
    return Printf(formats[style], m_nYear, m_nMonth, m_nDay);
}

std::string CDLDate::FormatJapanese() const {
    // The era name is right-aligned in four Shift_JIS bytes.
    return sjis::PadLeft(GetEraName(), 4) + Printf("%02d年%02d月%02d日", GetEraYear(), m_nMonth, m_nDay);
}

std::string CDLDate::GetEraName() const { return m_nEra >= 1 && IsKnownEra(m_nEra) ? kEraNames[m_nEra] : ""; }
std::string CDLDate::GetEraKanji() const { return m_nEra >= 1 && IsKnownEra(m_nEra) ? kEraKanji[m_nEra] : ""; }
std::string CDLDate::GetEraLetter() const { return m_nEra >= 1 && IsKnownEra(m_nEra) ? kEraLetters[m_nEra] : ""; }

int32_t CDLDate::GetEraYear() const {
    if (!IsKnownEra(m_nEra)) return m_nYear;
    // For era 0 the base is 0, so the western year comes back unchanged.
    return m_nYear - m_EraTable[m_nEra].BaseYear;
}

// Returns 0 and leaves the date untouched when it has no year or the result leaves 1 to 9999. The
// day is clamped to the target month: 29 February 2024 plus one year becomes 28 February 2025. A
// missing day stays 0, so the precision is kept, and SetDate finds the era anew.
int32_t CDLDate::AddYears(int32_t n) {
    if (m_nStatus != STATUS_VALID && m_nStatus != STATUS_YEARMONTH && m_nStatus != STATUS_YEAR) return 0;
    const int64_t year = int64_t{m_nYear} + n;
    if (year < 1 || year > 9999) return 0;
    const int32_t y = static_cast<int32_t>(year);
    const int32_t day = std::min(m_nDay, GetDaysInMonth(y, m_nMonth));
    SetDate(y, m_nMonth, day);
    return 1;
}

int32_t CDLDate::AddMonths(int32_t n) {
    if (m_nStatus != STATUS_VALID && m_nStatus != STATUS_YEARMONTH && m_nStatus != STATUS_MONTHDAY) return 0;
    // Months counted from January of year 0, so that the carry is a plain
    // floor division.
    const int64_t total = int64_t{m_nMonth} - 1 + n;
    int64_t yearCarry = total / 12;
    int64_t month0 = total % 12;
    // C++ division truncates toward zero, so a negative remainder is moved up by one year. January
    // minus one month gives total -1, carry 0 and remainder -1, which become 11 and -1: December
    // of the year before.
    if (month0 < 0) {
        month0 += 12;
        --yearCarry;
    }
    const int32_t month = static_cast<int32_t>(month0) + 1;
    int32_t year = 0;
    // A date without a year drops the carry and simply wraps round the calendar.
    if (m_nStatus != STATUS_MONTHDAY) {
        const int64_t y = m_nYear + yearCarry;
        if (y < 1 || y > 9999) return 0;
        year = static_cast<int32_t>(y);
    }
    // 31 January 2024 plus one month is clamped to 29 February.
    const int32_t day = std::min(m_nDay, MonthLength(year, month));
    SetDate(year, month, day);
    return 1;
}

int32_t CDLDate::AddDays(int32_t n) {
    if (m_nStatus != STATUS_VALID && m_nStatus != STATUS_MONTHDAY) return 0;
    const bool noYear = m_nStatus == STATUS_MONTHDAY;
    int64_t day = int64_t{m_nDay} + n;
    // Without a year the month lengths repeat every 366 days.
    if (noYear && (day > 366 || day < -366)) day %= 366;
    int32_t year = m_nYear;
    int32_t month = m_nMonth;
    // The walk stops as soon as it leaves the years 1 to 9999: month lengths
    // are 0 there and the walk would never end.
    auto outOfRange = [&] { return !noYear && (year < 1 || year > 9999); };
    // Takes off whole months until the day fits. 31 January 2024 plus one is day 32, which becomes
    // day 1 of February.
    while (day > MonthLength(year, month)) {
        day -= MonthLength(year, month);
        if (++month > 12) {
            month = 1;
            if (!noYear) ++year;
        }
        if (outOfRange()) return 0;
    }
    while (day < 1) {
        // The month steps back first, because the days borrowed are those of the earlier month. 1
        // March 2024 minus one is day 0; February adds 29 and gives the 29th.
        if (--month < 1) {
            month = 12;
            if (!noYear) --year;
        }
        if (outOfRange()) return 0;
        day += MonthLength(year, month);
    }
    SetDate(year, month, static_cast<int32_t>(day));
    return 1;
}

// Two dates compare only when the same parts are present in both; a full date and a year and month
// have no order between them.
bool CDLDate::IsComparableWith(const CDLDate& other) const {
    return m_nStatus == other.m_nStatus && m_nStatus != STATUS_EMPTY && m_nStatus != STATUS_INVALID;
}

bool operator==(const CDLDate& a, const CDLDate& b) {
    return a.IsComparableWith(b) && a.m_nEra == b.m_nEra && a.m_nYear == b.m_nYear && a.m_nMonth == b.m_nMonth &&
           a.m_nDay == b.m_nDay;
}

// This is not the plain negation of ==: for dates that cannot be compared both are false.
bool operator!=(const CDLDate& a, const CDLDate& b) { return a.IsComparableWith(b) && !(a == b); }

bool operator<=(const CDLDate& a, const CDLDate& b) {
    if (!a.IsComparableWith(b)) return false;
    // The era leads the key, ahead of the western year. The other order operators derive from this
    // one and inherit its false for dates that cannot be compared.
    const auto key = [](const CDLDate& d) { return std::tuple(d.m_nEra, d.m_nYear, d.m_nMonth, d.m_nDay); };
    return key(a) <= key(b);
}

bool operator<(const CDLDate& a, const CDLDate& b) { return a <= b && a != b; }
bool operator>=(const CDLDate& a, const CDLDate& b) { return b <= a; }
bool operator>(const CDLDate& a, const CDLDate& b) { return a >= b && a != b; }

// The text overloads parse the string into a temporary date first. A text that is no date makes
// every one of these comparisons false, != included.
bool operator==(const std::string& a, const CDLDate& b) { return CDLDate(a) == b; }
bool operator==(const CDLDate& a, const std::string& b) { return a == CDLDate(b); }
bool operator!=(const std::string& a, const CDLDate& b) { return CDLDate(a) != b; }
bool operator!=(const CDLDate& a, const std::string& b) { return a != CDLDate(b); }
bool operator<(const std::string& a, const CDLDate& b) { return CDLDate(a) < b; }
bool operator<(const CDLDate& a, const std::string& b) { return a < CDLDate(b); }
bool operator<=(const std::string& a, const CDLDate& b) { return CDLDate(a) <= b; }
bool operator<=(const CDLDate& a, const std::string& b) { return a <= CDLDate(b); }
bool operator>(const std::string& a, const CDLDate& b) { return CDLDate(a) > b; }
bool operator>(const CDLDate& a, const std::string& b) { return a > CDLDate(b); }
bool operator>=(const std::string& a, const CDLDate& b) { return CDLDate(a) >= b; }
bool operator>=(const CDLDate& a, const std::string& b) { return a >= CDLDate(b); }

// Both ends count as inside. The result is 0 when either bound has another precision than this
// date, or when the bounds are reversed.
int32_t CDLDate::IsBetween(const CDLDate& from, const CDLDate& to) const { return (from <= *this && *this <= to) ? 1 : 0; }
int32_t CDLDate::IsBetween(const std::string& from, const std::string& to) const {
    return IsBetween(CDLDate(from), CDLDate(to));
}
int32_t CDLDate::IsBetween(const CDLDate& from, const std::string& to) const { return IsBetween(from, CDLDate(to)); }
int32_t CDLDate::IsBetween(const std::string& from, const CDLDate& to) const { return IsBetween(CDLDate(from), to); }
