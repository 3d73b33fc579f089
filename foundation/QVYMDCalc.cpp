// Era dates, month counts, the fiscal-month table and the period block of a business year.
#include "foundation/QVYMDCalc.h"

#include <cstdio>

#include "foundation/QVFunc.h"
#include "platform/text/Sjis.h"

namespace {

// The library date of a date number; not valid for 0 or a day that does not exist.
CFmDate LibDate(int32_t ymd) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08d", static_cast<int>(ymd));
    return CFmDate(std::string(buf));
}

// The decimal value of the digits a text starts with; 0 when it starts otherwise.
int32_t LeadingNumber(const std::string& text) {
    // The 64-bit accumulator is tested after each digit, so it can't overflow itself. A number
    // above INT32_MAX gives 0, not a truncated value; "12年" gives 12.
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > INT32_MAX) return 0;
    }
    return static_cast<int32_t>(value);
}

std::string Format3(const char* format, const std::string& head, int32_t a, int32_t b, int32_t c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b, c);
    // The head is joined on after formatting, so its length isn't limited by the buffer and a
    // percent sign in it isn't read as a format.
    return head + buf;
}

// Whether the era, era year and month of `date` with the day of `dayOf`
// form a date of that era.
bool IsEraDateWithDay(const CFmDate& date, const CFmDate& dayOf) {
    // Only the day comes from dayOf. After month or year arithmetic this tells whether the
    // original day still exists in the month reached; SubYears and AddMonths act on opposite
    // answers.
    CFmDate check;
    return CheckEraDateString(check, date.GetFormat("ＷＷ"), date.GetFormat("YY"), date.GetFormat("MM"),
                              dayOf.GetFormat("DD"), 0) == 1;
}

bool IsBetween(int32_t low, int32_t value, int32_t high) { return low <= value && value <= high; }

}  // namespace

// ---- set-up

const IQVProfileSource* CQVYMDCalc::SetData(const IQVProfileSource* source) {
    // Only the pointer is kept, so the source must outlive its use here. GetProfile asks it again
    // on each call, so the calculator holds no copy of the profile.
    m_pProfileSource = source;
    return m_pProfileSource;
}

const KANYOSAKIDATA& CQVYMDCalc::GetProfile() const {
    // Stands in when there is no source or the source has no profile, so callers can use the
    // reference without a null test.
    static const KANYOSAKIDATA empty{};
    const KANYOSAKIDATA* profile = m_pProfileSource ? m_pProfileSource->GetProfileData() : nullptr;
    return profile ? *profile : empty;
}

void CQVYMDCalc::SetNendoData(WAREKIDATA from, WAREKIDATA to, WAREKIDATA seturitu, WAREKIDATA cyuukan) {
    QV_TRY
    JigyonendoFrom = from;
    JigyonendoTo = to;
    SeturituYMD = seturitu;
    CyuukannYMD = cyuukan;
    // The date numbers are rebuilt from the era parts, so a YMD passed in by the caller is
    // overwritten and the parts must be filled. This has to come before _CalcNendo, which compares
    // and steps by YMD.
    for (WAREKIDATA* date : {&JigyonendoFrom, &JigyonendoTo, &SeturituYMD, &CyuukannYMD})
        date->YMD = ToYYYYMMDD(date);
    _CalcNendo();
    QV_CATCH("SetNendoData")
}

NENDODATA* CQVYMDCalc::GetNendoData(NENDODATA* out) const {
    if (out != nullptr) *out = m_NendoData;
    return out;
}

// ---- conversions

int32_t CQVYMDCalc::GetEraIndex(int32_t eraCode) const {
    // Era codes count from 1, library indexes from 0. A code outside the known range, including 0
    // for no era, falls back to the latest era: with a latest index of 4, code 5 gives 4, and both
    // 0 and 6 give 4 as well.
    const int32_t latest = CFmDate::GetLatestEra();
    if (eraCode < 1 || eraCode > latest + 1) return latest;
    return eraCode - 1;
}

int32_t CQVYMDCalc::GetSeirekiYear(const WAREKIDATA* date) const {
    const int32_t index = (date->Era >= 1 && date->Era <= 5) ? GetEraIndex(date->Era) : CFmDate::GetLatestEra();
    const CEraInfo* info = CFmDate::GetEraInfo(index);
    // Era year 1 is the first year itself, hence the minus 1: a first year of 2019 and era year 3
    // give 2021.
    return (info ? info->GetFirstYear() : 0) + date->EraYear - 1;
}

int32_t CQVYMDCalc::ToYYYYMMDD(const WAREKIDATA* date) const {
    CFmDate lib;
    // Takes the parts as they are, without completing a missing day. The callers read a result of
    // 0 as "not a date"; GetYMDCheck then sorts out why.
    lib.Create(GetEraIndex(date->Era), date->EraYear, date->Month, date->Day, 0);
    return lib.GetYMD();
}

// With adjust set, a missing day is filled in by the month-end rule of the current period, so
// SetNendoData must have run first; without a period such a date gives 0.
int32_t CQVYMDCalc::SetSeireki(WAREKIDATA* date, int32_t adjust) {
    QV_TRY
    date->YMD = adjust != 0 ? AjustYMD(date) : ToYYYYMMDD(date);
    return date->YMD;
    QV_CATCH("SetSeireki")
}

void CQVYMDCalc::SetWareki(WAREKIDATA* date) const {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%08d", static_cast<int>(date->YMD));
    std::string text(digits);
    // A date number without day (or month) stands for the first of it.
    const bool noDay = text.size() == 8 && text.compare(6, 2, "00") == 0;
    // The library needs a real day, so the first is put in for the lookup and the zero is restored
    // in the parts below: 20210400 is looked up as 20210401 and gives month 4, day 0. The era is
    // therefore that of the first day.
    if (noDay) text.replace(6, 2, "01");
    const bool noMonth = text.size() == 8 && text.compare(4, 2, "00") == 0;
    if (noMonth) text.replace(4, 2, "01");
    const CFmDate lib(text);
    date->Era = lib.GetReki() + 1;
    date->EraYear = lib.GetEraYear();
    date->Month = noMonth ? 0 : lib.GetMonth();
    date->Day = noDay ? 0 : lib.GetDay();
}

WAREKIDATA CQVYMDCalc::_fnFromLibDate(const CFmDate& date) const {
    WAREKIDATA w;
    // A date the library rejects yields the default record. SetFromToData recognises unfilled
    // months by a YMD of 0.
    if (!date.IsValid()) return w;
    w.Era = date.GetReki() + 1;
    w.EraYear = date.GetEraYear();
    w.Month = date.GetMonth();
    w.Day = date.GetDay();
    // Before the first era there are no era parts to build the number from.
    w.YMD = w.Era > 0 ? ToYYYYMMDD(&w) : date.GetYMD();
    return w;
}

// Sorts a date by which parts are filled: 0 a valid date, 1 year, month and day all empty, 2 era,
// year and month without a day, 3 year, month and day without an era, 4 year and month without an
// era, 99 everything else, such as a full era date whose day doesn't exist. The month isn't
// range-checked for code 2, so AjustYMD does that itself.
int32_t CQVYMDCalc::GetYMDCheck(const WAREKIDATA* date) const {
    QV_TRY
    if (ToYYYYMMDD(date) != 0) return 0;
    if (date->EraYear == 0) return (date->Month == 0 && date->Day == 0) ? 1 : 99;
    if (date->Era != 0) {
        if (date->Month == 0 || date->Day != 0) return 99;
        return 2;
    }
    // The parts were already tried in the latest era, because GetEraIndex maps era 0 to it. A date
    // without an era that is valid there has returned 0 above and doesn't get here.
    if (date->Month == 0) return 99;
    return date->Day != 0 ? 3 : 4;
    QV_CATCH("GetYMDCheck")
}

int32_t CQVYMDCalc::AjustYMD(const WAREKIDATA* date) const {
    QV_TRY
    const int32_t check = GetYMDCheck(date);
    // Only a valid date or one lacking just its day goes on; an empty date and one without an era
    // give 0.
    if (check != 0 && check != 2) return 0;
    const int32_t ymd = ToYYYYMMDD(date);
    if (ymd != 0) return ymd;
    // Era, era year and month without a day: complete it by the month-end rule.
    const int32_t year = GetSeirekiYear(date);
    const int32_t month = date->Month;
    if (month < 1 || month > 12) return 0;
    switch (m_NendoData.MatujituKubun) {
    case 1: {
        // The last day is found as the day before the first of the next month, which leaves leap
        // years to the library: February 2021 goes to 1 March and back to 20210228. December has
        // to step into the next year.
        CFmDate last = month == 12 ? CFmDate(year + 1, 1, 1) : CFmDate(year, month + 1, 1);
        if (!last.AddDay(-1)) return 0;
        return last.GetYMD();
    }
    case 2: {
        // The closing day of the period end; a month too short for it closes
        // on its last day rather than on a day that does not exist.
        const int lastDay = CDateData::GetDaysInMonth(year, month);
        // With a period ending on the 20th, April 2021 becomes 20210420; with one ending on the
        // 30th, February 2021 becomes 20210228.
        const int32_t day = JigyonendoTo.Day < lastDay ? JigyonendoTo.Day : lastDay;
        if (!CDateData::IsValidDate(year, month, day)) return 0;
        return year * 10000 + month * 100 + day;
    }
    default:
        return 0;  // no period set yet
    }
    QV_CATCH("AjustYMD")
}

int32_t CQVYMDCalc::SetYMDFromStrings(WAREKIDATA* date, const std::string& era, const std::string& year,
                                      const std::string& month, const std::string& day) {
    date->Era = WarekiPart(LeadingNumber(era));
    date->EraYear = WarekiPart(LeadingNumber(year));
    date->Month = WarekiPart(LeadingNumber(month));
    date->Day = WarekiPart(LeadingNumber(day));
    // Adjusting is on, so an empty day text is completed by the month-end rule. The return value
    // is the date number, 0 when the parts make no date.
    return SetSeireki(date, 1);
}

void CQVYMDCalc::GetYMDStrings(WAREKIDATA* date, std::string& era, std::string& year, std::string& month,
                               std::string& day) const {
    // The parts of the caller's record are overwritten from its YMD, so the YMD is what counts
    // here.
    SetWareki(date);
    char buf[16];
    if (date->Era > 0) {
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(date->Era));
        era = buf;
    }
    const std::pair<int32_t, std::string*> parts[] = {{date->EraYear, &year}, {date->Month, &month}, {date->Day, &day}};
    for (const auto& [value, text] : parts) {
        // A part that isn't positive leaves its text as the caller passed it, so the texts should
        // be cleared beforehand if old contents must not remain.
        if (value <= 0) continue;
        std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(value));
        *text = buf;
    }
}

std::string CQVYMDCalc::FormatYMD(const WAREKIDATA* date, const std::string& format, int option) const {
    // LibDate isn't valid for 0, so an unset date becomes an empty text before the library is
    // asked.
    if (date->YMD == 0) return {};
    return LibDate(date->YMD).GetFormat(format, option);
}

std::string CQVYMDCalc::GetEraName(const std::string& eraCode) const {
    const CEraInfo* info = CFmDate::GetEraInfo(LeadingNumber(eraCode) - 1);
    return info ? info->GetName(1) : std::string();
}

std::string CQVYMDCalc::GetYMDEraName(const WAREKIDATA* date) const {
    return GetEraName(std::to_string(date->Era));
}

std::string CQVYMDCalc::GetYMDText(const WAREKIDATA* date, int style, int zeroPad) const {
    // Style 1 prints the era parts, style 2 works from YMD alone. The two agree only while parts
    // and YMD are kept in step, for example by SetWareki.
    if (style == 1) {
        return Format3(zeroPad == 1 ? "%02d年%02d月%02d日" : "%2d年%2d月%2d日", GetYMDEraName(date), date->EraYear,
                       date->Month, date->Day);
    }
    if (style == 2) {
        const CFmDate lib = LibDate(date->YMD);
        // Four Shift_JIS bytes are two double-byte characters, taken from the front of the
        // formatted text where the era stands. The numbers are formatted again below so that the
        // padding can be chosen.
        const std::string head = sjis::LeftBytes(lib.GetFormat("ＷＷ YY 年 MM 月 DD 日"), 4);
        return Format3(zeroPad == 1 ? " %02d 年 %02d 月 %02d 日" : " %2d 年 %2d 月 %2d 日", head,
                       LeadingNumber(lib.GetFormat("YY")), LeadingNumber(lib.GetFormat("MM")),
                       LeadingNumber(lib.GetFormat("DD")));
    }
    return {};
}

void CQVYMDCalc::CompleteYMD(WAREKIDATA* date, int option) const {
    CFmDate lib;
    const int era = GetEraIndex(date->Era);
    if (date->Month >= 1 && date->Month <= 12) {
        lib.Create(era, date->EraYear, date->Month, option);
    } else {
        // Without a usable month the library picks it from the year and the option, so the month
        // is read back here. Day and YMD are taken over in both cases.
        lib.Create(era, date->EraYear, option);
        date->Month = lib.GetMonth();
    }
    date->Day = lib.GetDay();
    date->YMD = lib.GetYMD();
}

// ---- month counts and fiscal months

int32_t CQVYMDCalc::GetLastTukiRow(const NENDOTUKIDATA* table, int32_t ymd) {
    // A date outside the table also gives row 0, so month counts built from row differences treat
    // it as lying in the first month. Where rows overlap the last match wins; GetTukiIndex takes
    // the first and reports -1 for no match.
    int32_t row = 0;
    for (int32_t i = 0; i < kNendoTukiCount; ++i)
        if (IsBetween(table[i].NendoFrom.YMD, ymd, table[i].NendoTo.YMD)) row = i;
    return row;
}

// The order of the dates is tested on YMD but the months are counted from the era parts, so both
// must be filled and agree. Kind 99 leaves the choice of counting rule to the profile.
int32_t CQVYMDCalc::GetTukisuu(const WAREKIDATA* from, const WAREKIDATA* to, int32_t kind) const {
    if (from->YMD > to->YMD || from->YMD == 0 || to->YMD == 0) return 0;
    const KANYOSAKIDATA& profile = GetProfile();
    if (kind == 99) kind = profile.TukisuuKeisanKubun;
    const int32_t n = (GetSeirekiYear(to) - GetSeirekiYear(from)) * 12 + to->Month - from->Month;
    int32_t result = 0;
    switch (kind) {
    case 0:
        // A month counts once its starting day is reached again: 10 April to 5 May has n = 1 and
        // gives 1, while 10 April to 10 May gives 2.
        result = from->Day <= to->Day ? n + 1 : n;
        break;
    case 1:
        result = GetLastTukiRow(profile.NendoTuki, to->YMD) - GetLastTukiRow(profile.NendoTuki, from->YMD) + 1;
        break;
    case 2:
        // In a period ending at a month end, every month begun counts, so 21 April to 20 May gives
        // 2. With a closing day within the month, the smaller end day takes one off and the same
        // span gives 1.
        result = (m_NendoData.MatujituKubun == 2 && from->Day > to->Day) ? n : n + 1;
        break;
    default:
        result = 0;
        break;
    }
    return result < 1 ? 0 : result;
}

int32_t CQVYMDCalc::GetTukiIndex(int32_t ymd) const {
    if (ymd == 0) return -1;
    const KANYOSAKIDATA& profile = GetProfile();
    for (int32_t i = 0; i < kNendoTukiCount; ++i)
        if (IsBetween(profile.NendoTuki[i].NendoFrom.YMD, ymd, profile.NendoTuki[i].NendoTo.YMD)) return i;
    return -1;
}

void CQVYMDCalc::SetFromToData(NENDOTUKIDATA* table, WAREKIDATA start, WAREKIDATA end, const WAREKIDATA* seturitu,
                               int32_t flag1, int32_t flag2) {
    QV_TRY
    if (table == nullptr) return;
    const WAREKIDATA established = seturitu != nullptr ? *seturitu : WAREKIDATA{};
    // A business established after the start and no later than the end begins its first month on
    // the date of establishment.
    WAREKIDATA s = (established.YMD != 0 && start.YMD < established.YMD && established.YMD <= end.YMD)
                       ? established
                       : start;
    const bool numbered = flag1 != 0 || flag2 != 0;

    // A year from 29 February to 28 February is numbered from 1 March, so
    // that the last February still counts as the twelfth month.
    const WAREKIDATA leapStart = s;
    bool movedFromLeapDay = false;
    if (numbered && s.YMD % 10000 == 229 && end.YMD % 10000 == 228) {
        CFmDate next = LibDate(s.YMD);
        next.AddDay(1);
        s.YMD = next.GetYMD();
        SetWareki(&s);
        movedFromLeapDay = true;
    }
    // Leaves the caller's table untouched when either end is unset.
    if (s.YMD == 0 || end.YMD == 0) return;

    WAREKIDATA from[kNendoTukiCount] = {};
    WAREKIDATA to[kNendoTukiCount] = {};
    if (!numbered) {
        from[0] = s;
        from[0].YMD = ToYYYYMMDD(&s);
        const CFmDate first = LibDate(from[0].YMD);
        const CFmDate last = LibDate(end.YMD);
        for (int i = 1; i < kNendoTukiCount; ++i) {
            // Each start is counted from the first date, not from the previous month, so a short
            // month can't shift the ones after it.
            CFmDate next = first;
            next.AddMonth(i);
            // If a month is too short for the starting day, the next month opens on the following
            // day: from 31 January, 28 February is moved to 1 March, and the first month ends on
            // 28 February.
            if (next.GetDay() < first.GetDay()) next.AddDay(1);
            if (next > last) break;
            from[i] = _fnFromLibDate(next);
        }
        for (int j = 0; j < kNendoTukiCount - 1; ++j) {
            // The first unfilled start marks the end of the period: the month before it takes the
            // period end, and later rows stay empty.
            if (from[j + 1].YMD == 0) {
                to[j] = end;
                break;
            }
            CFmDate dayBefore = LibDate(from[j + 1].YMD);
            dayBefore.AddDay(-1);
            to[j] = _fnFromLibDate(dayBefore);
        }
        // With all rows filled there is no empty start to stop at, so the last row takes the
        // period end, however far off it is.
        if (from[kNendoTukiCount - 1].YMD != 0) to[kNendoTukiCount - 1] = end;
    } else {
        // A separate calculator works out the period, so the block held by this object isn't
        // changed. It needs the same profile source, and the era parts of start and end, from
        // which SetNendoData rebuilds the numbers.
        CQVYMDCalc period;
        period.SetData(m_pProfileSource);
        period.SetNendoData(start, end, established, WAREKIDATA{});
        NENDODATA nendo;
        period.GetNendoData(&nendo);
        // Walks the period day by day and asks for the month number of each day; the earliest and
        // latest day of a number become the ends of its row. With closing day 20 and a start on 21
        // April, 20 May still gives 1 and 21 May gives 2.
        for (CFmDate day = LibDate(s.YMD); day.IsValid() && day.GetYMD() <= end.YMD;) {
            const int32_t k = QvKikanTukisuu(period, nendo, s.YMD, day.GetYMD(), 2);
            if (k >= 1 && k <= kNendoTukiCount) {
                const int32_t ymd = day.GetYMD();
                if (from[k - 1].YMD == 0 || from[k - 1].YMD > ymd) from[k - 1] = _fnFromLibDate(day);
                if (to[k - 1].YMD == 0 || to[k - 1].YMD < ymd) to[k - 1] = _fnFromLibDate(day);
            }
            if (!day.AddDay(1)) break;
        }
        // The count began on 1 March, so the first row gets its real start of 29 February back.
        if (movedFromLeapDay) from[0] = leapStart;
    }
    // The whole table is written at once, so old dates in unused rows are cleared. HyoudaiMonth
    // isn't set here; RenumberMonthTable does that.
    for (int i = 0; i < kNendoTukiCount; ++i) {
        table[i].NendoFrom = from[i];
        table[i].NendoTo = to[i];
    }
    QV_CATCH("SetFromToData")
}

void CQVYMDCalc::RenumberMonthTable(NENDOTUKIDATA* table) const {
    if (table == nullptr || table[0].NendoFrom.Month == 0 || table[0].NendoTo.Month == 0) return;
    // The numbers run on from the first start month instead of being read from each row. With a
    // start on 31 January the second row may begin on 1 March, yet it is numbered 2.
    table[0].HyoudaiMonth = table[0].NendoFrom.Month;
    for (int i = 1; i < kNendoTukiCount; ++i)
        table[i].HyoudaiMonth = table[i - 1].HyoudaiMonth == 12 ? 1 : table[i - 1].HyoudaiMonth + 1;
}

int32_t QvKikanTukisuu(const CQVYMDCalc& dates, const NENDODATA& nendo, int32_t from, int32_t to, int32_t kind) {
    // No date counts from the effective start: the date of establishment
    // when the business was set up within the year.
    if (from == 18010101 || from == 29991231) from = nendo.ToukiFrom.YMD;
    const KANYOSAKIDATA& profile = dates.GetProfile();
    if (kind == 99) kind = profile.TukisuuKeisanKubun;
    // Whole months between the two date numbers, days ignored: 20210421 to 20220320 gives 12 + (3
    // - 4) = 11.
    const int32_t months = (to / 10000 - from / 10000) * 12 + (to / 100 % 100 - from / 100 % 100);
    const int32_t fromDay = from % 100;
    const int32_t toDay = to % 100;
    switch (kind) {
    case 0:
        // Unlike GetTukisuu, this isn't raised to 0, so a reversed span can give a negative count.
        return fromDay <= toDay ? months + 1 : months;
    case 1:
        return CQVYMDCalc::GetLastTukiRow(profile.NendoTuki, to) - CQVYMDCalc::GetLastTukiRow(profile.NendoTuki, from) + 1;
    case 2:
        if (nendo.MatujituKubun == 1) {
            // GetTukisuu(from, to, 2) on the two dates, from their numbers
            // (the era parts give the same year and month): every month
            // begun counts; nothing for a reversed or empty span.
            if (from > to || from == 0 || to == 0) return 0;
            return months + 1 < 1 ? 0 : months + 1;
        }
        if (nendo.MatujituKubun == 2) {
            // Months by the closing day: a from day up to the closing day
            // opens a month, a to day after it opens one more.
            const int32_t closingDay = nendo.ToukiTo.YMD % 100;
            // With closing day 20, 10 April to 25 April gives 0 + 1 + 1 = 2, one month up to the
            // 20th and one from the 21st; 21 April to 20 May gives 1 + 0 + 0 = 1.
            return months + (fromDay <= closingDay ? 1 : 0) + (toDay > closingDay ? 1 : 0);
        }
        {
            // Reached when the period block was never calculated, since _CalcMatujituKubun sets 1
            // or 2. Only kind 2 depends on it.
            CQVException e;
            e.SetMessage("末日区分の計算が正しくありません。");
            throw e;
        }
    default:
        return 0;
    }
}

// ---- date arithmetic

CFmDate CQVYMDCalc::SubYears(const CFmDate& date, int n) {
    CFmDate copy = date;
    copy.DecYear(n);
    // If the original day doesn't exist in the year reached, the result moves on a day: 29
    // February taken back to 28 February of a common year becomes 1 March.
    if (!IsEraDateWithDay(copy, date)) copy.AddDay(1);
    return copy;
}

WAREKIDATA CQVYMDCalc::SubYears(const WAREKIDATA& date, int n) const {
    return _fnFromLibDate(SubYears(LibDate(date.YMD), n));
}

CFmDate CQVYMDCalc::AddMonths(const CFmDate& date, int n) {
    CFmDate copy = date;
    copy.AddMonth(n);
    // The result is the last day of an n-month span, not the same day n months on: 1 April plus 12
    // gives 31 March. If the original day doesn't exist in the month reached, the shortened date
    // is already that last day and stays.
    if (IsEraDateWithDay(copy, date)) copy.AddDay(-1);
    return copy;
}

// ---- checks of a lump-sum asset row

int32_t CQVYMDCalc::CheckYMDIkkatuKyouyou(const WAREKIDATA* syutoku, WAREKIDATA* kyouyou) const {
    QV_TRY
    const int32_t check = GetYMDCheck(kyouyou);
    // An empty date is refused here too, since its check code is 1.
    if (check != 0 && check != 2 && check != 3) {
        kyouyou->YMD = 0;
        return 33;
    }
    kyouyou->YMD = AjustYMD(kyouyou);
    if (GetYMDCheck(syutoku) == 1) return 34;
    // Compares with the YMD already stored in the acquisition date, so that must be set
    // beforehand, as CheckYMDIkkatuSyutoku does.
    if (kyouyou->YMD < syutoku->YMD) return 35;
    return 0;
    QV_CATCH("CheckYMDIkkatuKyouyou")
}

int32_t CQVYMDCalc::CheckYMDIkkatuSyutoku(WAREKIDATA* syutoku, int32_t allowEarly) const {
    QV_TRY
    const int32_t check = GetYMDCheck(syutoku);
    if (check != 0 && check != 2 && check != 3) {
        syutoku->YMD = 0;
        return 1;
    }
    syutoku->YMD = AjustYMD(syutoku);
    // Without a date of establishment there is nothing to compare with, and the date passes.
    if (SeturituYMD.YMD == 0) return 0;
    if (syutoku->YMD < SeturituYMD.YMD && allowEarly == 0) return 2;
    return 0;
    QV_CATCH("CheckYMDIkkatuSyutoku")
}

// ---- the period block

void CQVYMDCalc::_CalcNendo() {
    QV_TRY
    m_NendoData = NENDODATA{};
    // The order of the steps matters: the month counts read MatujituKubun and the effective start,
    // and NendoKubun reads HenkouNendoKubun. The interim date must be copied in before its months
    // are counted.
    _CalcMatujituKubun();
    m_NendoData.SeturituYMD = SeturituYMD;
    m_NendoData.SeturituYMD.YMD = ToYYYYMMDD(&SeturituYMD);
    m_NendoData.ToukiFrom = JigyonendoFrom;
    SetWareki(&m_NendoData.ToukiFrom);
    m_NendoData.ToukiTo = JigyonendoTo;
    SetWareki(&m_NendoData.ToukiTo);
    _CalcToukiFrom();
    _CalcHnekouNnendoKubun();
    _CalcNendoKubun();
    _CalcToukiTukisuu();
    _CalcSinkokuNendo();
    _CalcSikokushoTaishouUmu();
    m_NendoData.CyuukannYMD = CyuukannYMD;
    _CalcCyuukanTukisuu();
    QV_CATCH("_CalcNendo")
}

void CQVYMDCalc::_CalcMatujituKubun() {
    QV_TRY
    CFmDate next = LibDate(JigyonendoTo.YMD);
    next.AddDay(1);
    // An end on 31 March is followed by the 1st and gives 1; 20 March gives 2, as does 28 February
    // in a leap year.
    m_NendoData.MatujituKubun = next.GetDay() == 1 ? 1 : 2;
    QV_CATCH("_CalcMatujituKubun")
}

void CQVYMDCalc::_CalcToukiFrom() {
    const WAREKIDATA& established = m_NendoData.SeturituYMD;
    if (established.YMD != 0 && IsBetween(m_NendoData.ToukiFrom.YMD, established.YMD, m_NendoData.ToukiTo.YMD))
        m_NendoData.ToukiFrom = established;
}

void CQVYMDCalc::_CalcHnekouNnendoKubun() {
    QV_TRY
    const CFmDate s = LibDate(JigyonendoFrom.YMD);
    const CFmDate e = LibDate(JigyonendoTo.YMD);
    // Compares the period as entered, not the start moved by _CalcToukiFrom, so being established
    // during the year doesn't by itself make a year irregular.
    if (AddMonths(s, 6) == e)
        m_NendoData.HenkouNendoKubun = 0;
    else if (AddMonths(s, 12) == e)
        m_NendoData.HenkouNendoKubun = 1;
    else
        m_NendoData.HenkouNendoKubun = 2;
    QV_CATCH("_CalcHnekouNnendoKubun")
}

void CQVYMDCalc::_CalcNendoKubun() {
    const bool irregular = m_NendoData.HenkouNendoKubun == 2;
    // Establishment within the period, both ends included, adds 2 and an irregular length adds 1,
    // which gives 0 to 3.
    if (IsBetween(JigyonendoFrom.YMD, SeturituYMD.YMD, JigyonendoTo.YMD))
        m_NendoData.NendoKubun = irregular ? 3 : 2;
    else
        m_NendoData.NendoKubun = irregular ? 1 : 0;
}

void CQVYMDCalc::_CalcToukiTukisuu() {
    QV_TRY
    m_NendoData.ToukiTukisuu = GetTukisuu(&m_NendoData.ToukiFrom, &m_NendoData.ToukiTo, 99);
    QV_CATCH("_CalcToukiTukisuu")
}

void CQVYMDCalc::_CalcSinkokuNendo() {
    QV_TRY
    // 1 January of the end's year, counted in the end's era.
    CFmDate january;
    january.Create(GetEraIndex(JigyonendoTo.Era), JigyonendoTo.EraYear, 1, 1, 1);
    const int32_t fromYear = GetSeirekiYear(&JigyonendoFrom);
    const int32_t toYear = GetSeirekiYear(&JigyonendoTo);
    CFmDate current, previous;
    // April 2021 to March 2022 takes 1 January 2022 as current and 2021 as previous. January to
    // December 2021 takes the 1 January after the period, again 2022, as current.
    if (fromYear < toYear) {
        current = january;
        previous = january;
        previous.DecYear(1);
    } else if (fromYear == toYear) {
        previous = january;
        current = january;
        current.AddYear(1);
    }
    m_NendoData.SinkokuYMD = WAREKIDATA{};
    m_NendoData.SinkokuYMD.YMD = current.GetYMD();
    SetWareki(&m_NendoData.SinkokuYMD);
    m_NendoData.ZenSinkokuYMD = WAREKIDATA{};
    m_NendoData.ZenSinkokuYMD.YMD = previous.GetYMD();
    SetWareki(&m_NendoData.ZenSinkokuYMD);

    // Assets acquired from 2 January of one year to 1 January of the next
    // belong to the declaration assessed on that 1 January.
    const auto window = [this](const WAREKIDATA& assessment, int32_t& from, int32_t& to) {
        from = to = 0;
        if (assessment.YMD == 0) return;  // period end before its start
        const int32_t year = GetSeirekiYear(&assessment);
        // An assessment on 20220101 gives the window 20210102 to 20220101.
        from = (year - 1) * 10000 + 102;
        to = year * 10000 + 101;
    };
    window(m_NendoData.SinkokuYMD, m_NendoData.SinkokuFrom, m_NendoData.SinkokuTo);
    window(m_NendoData.ZenSinkokuYMD, m_NendoData.ZenSinkokuFrom, m_NendoData.ZenSinkokuTo);
    QV_CATCH("_CalcSinkokuNendo")
}

void CQVYMDCalc::_CalcSikokushoTaishouUmu() {
    QV_TRY
    const int32_t fromYear = GetSeirekiYear(&JigyonendoFrom);
    const int32_t toYear = GetSeirekiYear(&JigyonendoTo);
    // Set when the period crosses into a later year or ends on 31 December, the day before 1
    // January. A period from January to June gives 0.
    int32_t umu = 0;
    if (fromYear < toYear)
        umu = 1;
    else if (fromYear == toYear)
        umu = (JigyonendoTo.Month * 100 + JigyonendoTo.Day == 1231) ? 1 : 0;
    m_NendoData.SinkokushoTaishouUmu = umu;
    QV_CATCH("_CalcSikokushoTaishouUmu")
}

void CQVYMDCalc::_CalcCyuukanTukisuu() {
    // Counts from the effective start, so months before establishment are left out. An interim
    // date before that start gives 0 through GetTukisuu.
    m_NendoData.CyuukanTukisuu =
        m_NendoData.CyuukannYMD.YMD != 0 ? GetTukisuu(&m_NendoData.ToukiFrom, &m_NendoData.CyuukannYMD, 99) : 0;
}
