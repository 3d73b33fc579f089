#pragma once
// The business-selection list's column tables with the converter and sort
// comparison of the corporation/individual column, and the description of a
// data that the access log records.
#include <string>

#include "platform/db/ZarnDTMListColumns.h"

class CZarnDTMData;

// Fills the seven columns of the business-selection list.
void InitKomonsakiListColumns(stColumnInfo* columns);
// Fills the eight columns of the search panel.
void InitKomonsakiSearchColumns(stSearchColumnInfo* columns);

// `value` points at an int32_t kind; the text is IndexToHojinKojin's. Answers 1.
int ConvertHojinKojin(const void* value, std::string& text);
// Orders rows by the kind texts of the sort column (ranks of
// HojinKojinToIndex); reversed when not ascending. A sort column outside
// either row throws std::invalid_argument, the framework's invalid-argument
// error (the list passes only valid columns).
int CompareHojinKojin(const ZarnDTMListRow& a, const ZarnDTMListRow& b, const ZarnDTMSortInfo& sort);
// 0 for "", 1 for "法人", 2 for "個人", -1 for anything else.
int HojinKojinToIndex(const std::string& text);
// "" for 0, "法人" for 1, "個人" for 2, "" for any other value.
std::string IndexToHojinKojin(int value);

// "<fiscal-year start>～<end> <kind>", the dates as the list writes them.
// Answers 1; 0 (text empty) without a data object.
int GetDataLogText(CZarnDTMData* data, std::string& text);
// As GetDataLogText, with dates from 1 May 2019 on written in the previous
// era's count ("H.31.05.01").
int GetDataLogTextH(CZarnDTMData* data, std::string& text);
