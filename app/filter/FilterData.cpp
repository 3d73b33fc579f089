// Default values and resets of the saved filter records.
#include "app/filter/FilterData.h"

// The fresh record is filled first and then replaces the old one whole, so the members not named
// here fall back to their in-class defaults. Status is set by hand because its default 0 is a real
// status.
void SetDefaultListFilter(LISTFILTERDATA& filter) {
    LISTFILTERDATA reset;
    reset.Status = -1;
    reset.BaseFilter = std::move(filter.BaseFilter);
    reset.BopDatabase = std::move(filter.BopDatabase);
    filter = std::move(reset);
}

void ResetBopFilter(BOPFILTERDATA& filter) {
    filter.EngageStartMode = filter.EngageEndMode = 0;
    filter.Spare1Mode = filter.Spare2Mode = filter.Spare3Mode = filter.RemarkMode = 0;
    filter.Spare1Text.clear();
    filter.Spare2Text.clear();
    filter.Spare3Text.clear();
    filter.RemarkText.clear();
    filter.EngageStartDate = COleDateTime(0.0);
    filter.EngageEndDate = COleDateTime(0.0);
    filter.ReservedDate = COleDateTime(0.0);
    filter.Reserved3 = 0;
}
