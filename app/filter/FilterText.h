#pragma once
// The filter of the data list built from the first page of the search
// dialog. One pass makes two forms of the same conditions, in the fixed
// order business, fiscal-year end, corporation or individual, fixed
// condition, data comment, taken out, status, read-only:
//   - the filter text, a bare SQL condition over the data list's tables that
//     the record keeps in FilterString (saved with the filter and shown,
//     never run);
//   - the column tests of the platform list (CZarnDTMDataListFilter), whose
//     values are bound, so no typed text changes what the list's SQL does.
#include <string>

#include "app/filter/FilterData.h"
#include "platform/db/ZarnDTManage.h"

struct QVLISTFILTERBUILD {
    std::string text;
    CZarnDTMDataListFilter terms;
};

// Builds both forms from the record. As it builds it sets BizMode and BizItem
// to 0 when BizText is empty, and NoteMode to 0 when NoteText is empty and
// NoteMode is not 3. Raises CQVException for a fixed condition that
// ParseBaseFilter refuses.
QVLISTFILTERBUILD BuildListFilter(LISTFILTERDATA& data);

// The list's fixed condition (BaseFilter) as column tests: comparisons
// "Column op value" (=, <>, !=, <, <=, >, >=; a decimal integer or a text in
// single quotes with '' for a quote) and "Column IS [NOT] NULL" over the data
// list's columns, joined by AND, or by OR inside parentheses or on their own
// (AND and OR are not mixed without parentheses). An empty text adds
// nothing. Anything else raises CQVException "BASE FILTER ERROR [text]".
void ParseBaseFilter(const std::string& base, CZarnDTMDataListFilter& terms);
