#pragma once
// Column tables of the data manager's selection list and its search panel,
// with the list library's own converters and comparisons of date and status
// columns. A converter turns a column value into its display text; a
// comparison orders two rows by the display texts of the sort column.
#include <cstdint>
#include <string>
#include <vector>

// OLE DB value types of list columns.
enum : uint16_t {
    ZARNDTM_TYPE_I4 = 3,          // four-byte integer (int32_t)
    ZARNDTM_TYPE_UI1 = 17,        // one-byte unsigned integer (uint8_t)
    ZARNDTM_TYPE_STR = 129,       // text (std::string)
    ZARNDTM_TYPE_DBTIMESTAMP = 135,  // date-time (CZarnDBADateTime)
};
// Alignment in the low 16 bits of a column's layout; the width is in the high 16 bits.
enum : uint32_t { ZARNDTM_ALIGN_LEFT = 0, ZARNDTM_ALIGN_CENTER = 2 };

inline constexpr uint32_t ZarnDTMColumnLayout(int width, uint32_t align) {
    return (static_cast<uint32_t>(width) << 16) | (align & 0xFFFFu);
}

using ZarnDTMListRow = std::vector<std::string>;  // display texts of one row
struct ZarnDTMSortInfo {
    int column = 0;     // index of the sort column
    int ascending = 1;  // 0: descending
};

// `value` points at a value of the column's type.
using ZarnDTMConvertProc = int (*)(const void* value, std::string& text);
// <0, 0, >0 as row a sorts before, with or after row b.
using ZarnDTMCompareProc = int (*)(const ZarnDTMListRow& a, const ZarnDTMListRow& b, const ZarnDTMSortInfo& sort);

struct stColumnInfo {
    std::string caption;
    uint32_t layout = 0;
    std::string column;
    uint16_t valueType = ZARNDTM_TYPE_STR;
    ZarnDTMConvertProc convert = nullptr;
    ZarnDTMCompareProc compare = nullptr;
    int flag = 0;
};

struct stSearchColumnInfo {
    std::string caption;
    std::string column;
    uint16_t valueType = ZARNDTM_TYPE_STR;
    ZarnDTMConvertProc convert = nullptr;
    int flag = 0;
};

// A date as the list shows it: era letter, era year, month and day,
// "R.06.04.01"; the empty text for a null or invalid value. Answers 1.
int JDateConvert(const void* value, std::string& text);
// Orders two rows by the dates that JDateConvert wrote in the sort column
// (an empty or unreadable text first); reversed when not ascending.
int JDateCompare(const ZarnDTMListRow& a, const ZarnDTMListRow& b, const ZarnDTMSortInfo& sort);
// Date-time columns keep only the date here: the same as the date forms.
int JDateTimeConvert(const void* value, std::string& text);
int JDateTimeCompare(const ZarnDTMListRow& a, const ZarnDTMListRow& b, const ZarnDTMSortInfo& sort);
// A data status (uint8_t) as its name: "" for 0, "作成完了", "作成完了（電子変換済）",
// "作成完了（印刷済）" for 1 to 3, the number for any other.
int DataStatusConvert(const void* value, std::string& text);
int DataStatusCompare(const ZarnDTMListRow& a, const ZarnDTMListRow& b, const ZarnDTMSortInfo& sort);

// The sort column's text of a row; the empty text when the row is shorter.
const std::string& ZarnDTMSortText(const ZarnDTMListRow& row, const ZarnDTMSortInfo& sort);
// -1, 0 or 1 for ranks a and b, negated when not ascending.
int ZarnDTMOrder(long long a, long long b, const ZarnDTMSortInfo& sort);
