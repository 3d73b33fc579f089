// The business-selection list's columns, the corporation/individual column and log texts.
#include "foundation/QVFuncList.h"

#include <cstdio>
#include <stdexcept>

#include "foundation/QVFunc.h"
#include "platform/db/ZarnDTManage.h"

namespace {

// The selection list and its search panel are described here as tables of captions, field names,
// types and converters, which the caller's arrays receive by copy. For the corporation/individual
// column the converter writes the stored number as text, and the comparison turns the cell texts
// back into ranks, so both depend on these two constants. The log texts read the fiscal-year dates
// and the kind from a data object and differ only in the date converter handed to BuildLogText.
const char* const kHojin = "法人";
const char* const kKojin = "個人";

// The previous era's count for dates of the newest era, the list's form otherwise.
int HeiseiDateConvert(const void* value, std::string& text) {
    // The pointer is untyped, so it must point at a CZarnDBADateTime. A null pointer or a value
    // that is not valid skips the block and is left to JDateConvert.
    const auto* date = static_cast<const CZarnDBADateTime*>(value);
    if (date && date->GetStatus() == CZarnDBADateTime::valid &&
        date->GetYear() * 10000 + date->GetMonth() * 100 + date->GetDay() >= 20190501) {
        COleDateTime ole(date->GetYear(), date->GetMonth(), date->GetDay());
        std::string era, year, month, day;
        if (SplitEraDate(ole, era, year, month, day)) {
            char head[16];
            // Subtracting 1988 continues the old count: 2019 gives 31 and 2020 gives 32.
            // SplitEraDate supplies only the month and day texts; its era and year are not used.
            std::snprintf(head, sizeof head, "H.%02d", date->GetYear() - 1988);
            text = std::string(head) + "." + month + "." + day;
            return 1;
        }
    }
    return JDateConvert(value, text);
}

int BuildLogText(CZarnDTMData* data, std::string& text, ZarnDTMConvertProc convertDate) {
    text.clear();
    if (!data) return 0;
    int isNull = 0;
    std::string part;
    CZarnDBADateTime date = CZarnDBADateTime::Null();
    data->GetDate("JigyonendoFrom", date, isNull);
    convertDate(&date, part);
    text += part + "～";
    // The variable is set to null again before the second read, so that a GetDate which stores
    // nothing cannot show the start date as the end date.
    date = CZarnDBADateTime::Null();
    data->GetDate("JigyonendoTo", date, isNull);
    convertDate(&date, part);
    text += part + " ";
    // If the kind is not read it stays 0, whose text is empty, and the log text then ends with the
    // space after the end date.
    int32_t kind = 0;
    data->GetLong("HojinKojinKubun", kind, isNull);
    text += IndexToHojinKojin(kind);
    return 1;
}

}  // namespace

// The array must have room for seven entries, as no length is passed. Each converter must suit the
// type named beside it, because it receives the value as an untyped pointer.
void InitKomonsakiListColumns(stColumnInfo* columns) {
    const stColumnInfo table[7] = {
        {"事業者コード", ZarnDTMColumnLayout(120, ZARNDTM_ALIGN_LEFT), "KomonsakiCode", ZARNDTM_TYPE_STR, nullptr,
         nullptr, 1},
        {"事業者名", ZarnDTMColumnLayout(220, ZARNDTM_ALIGN_LEFT), "CmEN16_KomonsakiName", ZARNDTM_TYPE_STR,
         nullptr, nullptr, 0},
        {"事業年度開始", ZarnDTMColumnLayout(108, ZARNDTM_ALIGN_CENTER), "JigyonendoFrom",
         ZARNDTM_TYPE_DBTIMESTAMP, JDateConvert, JDateCompare, 1},
        {"事業年度終了", ZarnDTMColumnLayout(108, ZARNDTM_ALIGN_CENTER), "JigyonendoTo",
         ZARNDTM_TYPE_DBTIMESTAMP, JDateConvert, JDateCompare, 1},
        {"法人個人", ZarnDTMColumnLayout(76, ZARNDTM_ALIGN_CENTER), "HojinKojinKubun", ZARNDTM_TYPE_I4,
         ConvertHojinKojin, CompareHojinKojin, 0},
        {"ステータス", ZarnDTMColumnLayout(176, ZARNDTM_ALIGN_CENTER), "CompletionFlag", ZARNDTM_TYPE_UI1,
         DataStatusConvert, DataStatusCompare, 0},
        {"保存年月日", ZarnDTMColumnLayout(155, ZARNDTM_ALIGN_CENTER), "DataUpdateDate",
         ZARNDTM_TYPE_DBTIMESTAMP, JDateTimeConvert, JDateTimeCompare, 0},
    };
    for (int i = 0; i < 7; ++i) columns[i] = table[i];
}

// The array must have room for eight entries. Three of the fields, the corporate number, the trade
// name and the mail address, can be searched but are not columns of the list.
void InitKomonsakiSearchColumns(stSearchColumnInfo* columns) {
    const stSearchColumnInfo table[8] = {
        {"事業者コード", "KomonsakiCode", ZARNDTM_TYPE_STR, nullptr, 1},
        {"事業者名", "CmEN16_KomonsakiName", ZARNDTM_TYPE_STR, nullptr, 1},
        {"事業年度開始", "JigyonendoFrom", ZARNDTM_TYPE_DBTIMESTAMP, JDateConvert, 0},
        {"事業年度終了", "JigyonendoTo", ZARNDTM_TYPE_DBTIMESTAMP, JDateConvert, 0},
        {"法人個人", "HojinKojinKubun", ZARNDTM_TYPE_I4, ConvertHojinKojin, 0},
        {"法人番号", "CmENEA_HoujinBangou", ZARNDTM_TYPE_STR, nullptr, 1},
        {"屋号", "CmENEA_Yago", ZARNDTM_TYPE_STR, nullptr, 0},
        {"メールアドレス", "CmENEA_MailAddress", ZARNDTM_TYPE_STR, nullptr, 0},
    };
    for (int i = 0; i < 8; ++i) columns[i] = table[i];
}

int ConvertHojinKojin(const void* value, std::string& text) {
    text = value ? IndexToHojinKojin(*static_cast<const int32_t*>(value)) : std::string();
    return 1;
}

int CompareHojinKojin(const ZarnDTMListRow& a, const ZarnDTMListRow& b, const ZarnDTMSortInfo& sort) {
    // Each row is checked by itself, since the two may differ in length. The explicit reference
    // return type avoids copying the cell text for every comparison.
    auto text = [&](const ZarnDTMListRow& row) -> const std::string& {
        if (sort.column < 0 || static_cast<size_t>(sort.column) >= row.size())
            throw std::invalid_argument("CompareHojinKojin: column " + std::to_string(sort.column) +
                                        " is outside the row");
        return row[static_cast<size_t>(sort.column)];
    };
    // Ranks are compared instead of texts, so in ascending order unknown texts (-1) come first,
    // then empty cells (0), "法人" (1) and "個人" (2).
    return ZarnDTMOrder(HojinKojinToIndex(text(a)), HojinKojinToIndex(text(b)), sort);
}

// This reverses IndexToHojinKojin only for 0, 1 and 2. A stored 5 is shown as an empty text and
// therefore ranks as 0, not -1.
int HojinKojinToIndex(const std::string& text) {
    if (text.empty()) return 0;
    if (text == kHojin) return 1;
    if (text == kKojin) return 2;
    return -1;
}

std::string IndexToHojinKojin(int value) {
    if (value == 1) return kHojin;
    if (value == 2) return kKojin;
    return std::string();
}

int GetDataLogText(CZarnDTMData* data, std::string& text) { return BuildLogText(data, text, JDateConvert); }

// For a fiscal year from 2019-04-01 to 2020-03-31 the start, 20190401, lies below the limit and is
// written by JDateConvert, while the end becomes "H.32.03.31".
int GetDataLogTextH(CZarnDTMData* data, std::string& text) { return BuildLogText(data, text, HeiseiDateConvert); }
