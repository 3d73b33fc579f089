// Era names and codes, era-date checks and the conversions between era
// parts, library dates and date-time values.
#include "foundation/QVFunc.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/text/Sjis.h"
#include "platform/ui/Controls.h"

namespace {

// Dates move here between three forms: era parts as numbers or texts, the library's CFmDate, and
// COleDateTime. Texts are reduced to numbers and pass through CheckEraDate, and the conversions to
// COleDateTime end in FmDateToOleDate. The way back starts with OleDateToFmDate, on which the
// splitting and formatting of values rest. Era codes are one above the library's era index, hence
// the repeated eraCode - 1. Wholly empty input counts as success in the checks and leaves the date
// alone, so a result of 1 does not prove that a date was set.
const char kNewestEra[] = "最新";

// The C library's reading of a number: leading digits, 0 when none; kept
// within int so that a long run of digits cannot overflow.
int TextToInt(const std::string& text) {
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long is wider than int, a text such as "99999999999" fits the long but not the int, so
    // it is limited before the cast.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// A sign, a space or a full-width digit makes this false, and CheckEraDateString then looks the
// text up as an era name.
bool IsDigitsOnly(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

std::string GetEraNameOf(int eraCode, int style) {
    // Code 0 asks for index -1, so the empty answer for "no era" rests on the null test below.
    const CEraInfo* info = CFmDate::GetEraInfo(eraCode - 1);
    if (!info) return {};
    switch (style) {
    case 4: return info->GetName(1);
    case 2: return info->GetName(2);
    case 1: return info->GetName(3);
    default: return {};
    }
}

int GetEraCodeOf(const std::string& eraText) {
    if (eraText.empty()) return 0;
    // This has to precede the length switch: "最新" is four Shift_JIS bytes, like a full era name,
    // and would be searched for among the eras.
    if (eraText == kNewestEra) return CFmDate::GetLatestEra() + 1;
    int which = 0;
    // The byte length picks the form to compare: 4 for a full name such as "平成", 2 for a single
    // double-byte character, 1 for a letter. These are the same numbers GetEraNameOf takes as
    // style.
    switch (sjis::ByteLength(eraText)) {
    case 4: which = 1; break;
    case 2: which = 2; break;
    case 1: which = 3; break;
    default: return 0;
    }
    for (int i = 0; i <= CFmDate::GetLatestEra(); ++i)
        if (CFmDate::GetEraInfo(i)->GetName(which) == eraText) return i + 1;
    return 0;
}

void SetEraComboItems(platform::IComboBox& combo, const std::string& oldestEraName) {
    for (int i = CFmDate::GetLatestEra(); i >= 0; --i) {
        const std::string name = CFmDate::GetEraInfo(i)->GetName(1);
        combo.AddString(name);
        // Testing after AddString is what includes the oldest era. The combo is not emptied first,
        // so a second call adds the names again.
        if (name == oldestEraName) break;
    }
}

int CheckEraDate(CFmDate& date, int eraCode, int year, int month, int day, int option) {
    // Without an era any other non-zero part is an error. Neither outcome touches `date`, so a
    // caller that reuses one still finds its earlier content there.
    if (eraCode == 0) return year == 0 && month == 0 && day == 0 ? 1 : 0;
    if (year == 0 || month == 0 || day == 0) {
        date.Clear();
        return 0;
    }
    return date.SetCheck(year, month, day, eraCode - 1, option) ? 1 : 0;
}

int CheckEraDateString(CFmDate& date, const std::string& era, const std::string& year,
                       const std::string& month, const std::string& day, int option) {
    // The all-empty case must be handled first, since the next test would refuse it as incomplete.
    if (era.empty() && year.empty() && month.empty() && day.empty()) return 1;
    if (era.empty() || year.empty() || month.empty() || day.empty()) return 0;
    const int code = IsDigitsOnly(era) ? TextToInt(era) : GetEraCodeOf(era);
    // A typed era of "0" is refused here even if the other parts are "0" too, although
    // CheckEraDate accepts four zeros as numbers.
    if (code <= 0) return 0;
    // A part without leading digits, such as a month "ab", reads as 0, and CheckEraDate then
    // clears the date and gives 0.
    return CheckEraDate(date, code, TextToInt(year), TextToInt(month), TextToInt(day), option);
}

int CheckEraYearMonth(CFmDate& date, int eraCode, int year, int month, int option) {
    if (eraCode == 0) return year == 0 && month == 0 ? 1 : 0;
    if (year == 0 || month == 0) {
        date.Clear();
        return 0;
    }
    // Create takes the era index first, while SetCheck in CheckEraDate takes it after the day;
    // mixing up the orders would still compile.
    return date.Create(eraCode - 1, year, month, option) ? 1 : 0;
}

int CheckEraYear(CFmDate& date, int eraCode, int year, int option) {
    if (eraCode == 0) return year == 0 ? 1 : 0;
    if (year == 0) {
        date.Clear();
        return 0;
    }
    return date.Create(eraCode - 1, year, option) ? 1 : 0;
}

int FmDateToOleDate(COleDateTime& out, const CFmDate& date) {
    ClearOleDate(out);
    if (!date.IsValid()) return 0;
    SYSTEMTIME st;
    st.wYear = date.GetYear();
    st.wMonth = date.GetMonth();
    st.wDay = date.GetDay();
    double dayCount = 0.0;
    COleDateTime::DateTimeStatus status = COleDateTime::invalid;
    if (SystemTimeToVariantTime(st, &dayCount)) {
        // The day count is turned back into a calendar date and counts as valid only if it gives
        // the same day at midnight. Otherwise the result is still 1, so callers must check the
        // status as well.
        SYSTEMTIME back;
        if (VariantTimeToSystemTime(dayCount, &back) && back.wYear == st.wYear && back.wMonth == st.wMonth &&
            back.wDay == st.wDay && back.wHour == 0 && back.wMinute == 0 && back.wSecond == 0)
            status = COleDateTime::valid;
    }
    out.m_dt = dayCount;
    out.m_status = status;
    return 1;
}

int EraDateToOleDate(COleDateTime& out, int eraCode, int year, int month, int day, int option) {
    CFmDate date;
    // A failed check leaves `out` as it was. Four zeros pass the check with a date that was never
    // set, so the IsValid test in FmDateToOleDate then decides.
    if (!CheckEraDate(date, eraCode, year, month, day, option)) return 0;
    return FmDateToOleDate(out, date);
}

int EraTextToOleDate(COleDateTime& out, const std::string& era, const std::string& year,
                     const std::string& month, const std::string& day, int option) {
    if (era.empty() && year.empty() && month.empty() && day.empty()) return 1;
    CFmDate date;
    if (!CheckEraDateString(date, era, year, month, day, option)) return 0;
    return FmDateToOleDate(out, date);
}

int OleDateToFmDate(const COleDateTime& value, CFmDate& date) {
    if (value.GetStatus() != COleDateTime::valid) return 0;
    SYSTEMTIME st;
    if (!VariantTimeToSystemTime(value.m_dt, &st)) return 0;
    // The year here is a Western one, so it goes in with era index -1 instead of an era's index.
    // The time of day is dropped.
    return date.Create(-1, st.wYear, st.wMonth, st.wDay, 0) ? 1 : 0;
}

int SplitEraDate(const COleDateTime& value, std::string& eraName, std::string& year, std::string& month,
                 std::string& day) {
    CFmDate date;
    if (!OleDateToFmDate(value, date)) return 0;
    eraName = date.GetFormat("ＷＷ");
    year = date.GetFormat("YY");
    month = date.GetFormat("MM");
    day = date.GetFormat("DD");
    return 1;
}

void ClearOleDate(COleDateTime& value) {
    value.m_dt = 0.0;
    value.m_status = COleDateTime::null;
}

int SplitDateText(const std::string& text, std::string& era, std::string& year, std::string& month,
                  std::string& day, int length) {
    if (text.empty()) return 1;
    if (length != 15) return 0;
    // The offsets count bytes from 0. Bytes 6-7 and 10-11 between the parts are skipped without a
    // check, and `length` is the caller's own measurement of the text.
    era = sjis::MidBytes(text, 0, 4);
    year = sjis::MidBytes(text, 4, 2);
    month = sjis::MidBytes(text, 8, 2);
    day = sjis::MidBytes(text, 12, 2);
    return 1;
}

int CheckDateText(CFmDate& date, const std::string& text, int option) {
    if (text.empty()) return 1;
    std::string era, year, month, day;
    // A text of another shape is no date, not an empty one.
    if (!SplitDateText(text, era, year, month, day, sjis::ByteLength(text))) return 0;
    return CheckEraDateString(date, era, year, month, day, option);
}

std::string FormatOleDate(const COleDateTime& value, const std::string& format) {
    if (value.GetStatus() == COleDateTime::null) return {};
    CFmDate date;
    if (!OleDateToFmDate(value, date)) return {};
    return date.GetFormat(format);
}

std::string FormatEraYearText(const std::string& text, const std::string& format) {
    const std::vector<sjis::Char> chars = sjis::Chars(text);
    std::string last;
    // The size test keeps the unsigned subtraction from wrapping on a shorter text. "平成31" has
    // four characters, so the loop starts at 2 and collects "31".
    for (size_t i = chars.size() >= 2 ? chars.size() - 2 : 0; i < chars.size(); ++i) last += chars[i].text;
    CFmDate date;
    // The era is fixed at index 3, which is era code 4; any era named in the text is ignored.
    if (!date.Create(3, TextToInt(last), 1)) return {};
    return date.GetFormat(format);
}
