// Column tables, converters and comparisons of the data manager's selection list.
#include "platform/db/ZarnDTMListColumns.h"

#include <cstdio>

#include "platform/dates/FmDate.h"
#include "platform/db/ZarnDBAccess.h"

namespace {

// Turns column values into the texts of the selection list and orders rows by those texts. The
// comparisons see no values, so DateRank and StatusRank read the display text back into a number
// and ZarnDTMOrder compares the numbers. A change to what a converter writes therefore needs the
// same change in its rank function. The names here are indexed by status and serve both
// directions.
const char* const kStatusNames[] = {"", "作成完了", "作成完了（電子変換済）", "作成完了（印刷済）"};

// YYYYMMDD of a text written by JDateConvert; 0 when it is none.
long long DateRank(const std::string& text) {
    char letter = 0;
    int year = 0, month = 0, day = 0;
    // All four parts must be read: "R.06.04.01" gives R, 6, 4 and 1 and ends as 20240401. Compared
    // as plain text, an S date would sort after an R date although its era is earlier.
    if (std::sscanf(text.c_str(), "%c.%d.%d.%d", &letter, &year, &month, &day) != 4) return 0;
    for (int era = 0;; ++era) {
        const CEraInfo* info = CFmDate::GetEraInfo(era);
        if (!info) return 0;
        if (info->GetName(3) == std::string(1, letter)) {
            CFmDate date;
            if (!date.Create(era, year, month, day, 1)) return 0;
            return date.GetYMD();
        }
    }
}

int StatusRank(const std::string& text) {
    for (int i = 0; i < 4; ++i)
        if (text == kStatusNames[i]) return i;
    // Numbers without a name share this rank, so statuses 7 and 9 compare as equal and sort after
    // the named ones when ascending.
    return 4;
}

}  // namespace

const std::string& ZarnDTMSortText(const ZarnDTMListRow& row, const ZarnDTMSortInfo& sort) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string empty;
    if (sort.column < 0 || static_cast<size_t>(sort.column) >= row.size()) return empty;
    return row[static_cast<size_t>(sort.column)];
}

int ZarnDTMOrder(long long a, long long b, const ZarnDTMSortInfo& sort) {
    int result = a < b ? -1 : (a > b ? 1 : 0);
    return sort.ascending ? result : -result;
}

int JDateConvert(const void* value, std::string& text) {
    text.clear();
    const auto* date = static_cast<const CZarnDBADateTime*>(value);
    if (!date || date->GetStatus() != CZarnDBADateTime::valid) return 1;
    CFmDate fm(date->GetYear(), date->GetMonth(), date->GetDay());
    if (fm.IsValid()) text = fm.GetFormat("W.YY.MM.DD");
    return 1;
}

int JDateCompare(const ZarnDTMListRow& a, const ZarnDTMListRow& b, const ZarnDTMSortInfo& sort) {
    return ZarnDTMOrder(DateRank(ZarnDTMSortText(a, sort)), DateRank(ZarnDTMSortText(b, sort)), sort);
}

int JDateTimeConvert(const void* value, std::string& text) { return JDateConvert(value, text); }

int JDateTimeCompare(const ZarnDTMListRow& a, const ZarnDTMListRow& b, const ZarnDTMSortInfo& sort) {
    return JDateCompare(a, b, sort);
}

int DataStatusConvert(const void* value, std::string& text) {
    text.clear();
    if (!value) return 1;
    unsigned status = *static_cast<const uint8_t*>(value);
    text = status < 4 ? kStatusNames[status] : std::to_string(status);
    return 1;
}

int DataStatusCompare(const ZarnDTMListRow& a, const ZarnDTMListRow& b, const ZarnDTMSortInfo& sort) {
    return ZarnDTMOrder(StatusRank(ZarnDTMSortText(a, sort)), StatusRank(ZarnDTMSortText(b, sort)), sort);
}
