/*
 * Checks what two reset functions clear and what they leave alone. Each test first gives the
 * record values that differ from the defaults, then resets it and reads the members back, so a
 * reset that does nothing cannot pass. The list filter keeps its base condition and its database
 * choice, while the business database conditions swap their null dates for valid zero ones.
 */
#include "app/filter/FilterData.h"

#include <gtest/gtest.h>

TEST(FilterData, DefaultsKeepTheBaseFilterAndTheBusinessDatabase) {
    LISTFILTERDATA filter;
    EXPECT_EQ(filter.Status, 0);  // a new record is all zero
    filter.BizMode = 2;
    filter.BizText = "商事";
    // Members after the first are era, era year, month and day: Reiwa 6, March 31, which is
    // 2024-03-31.
    filter.YearEndFrom = {0, 5, 6, 3, 31};
    filter.FilterString = "KomonsakiCode LIKE '1%'";
    filter.BaseFilter = "HojinKojinKubun = 1";
    filter.HojinKojin = 1;
    filter.Server = "DEMO";
    filter.BopDatabase.DatabaseId = "DB07";
    filter.BopDatabase.DatabaseName = "顧問先DB";
    SetDefaultListFilter(filter);
    EXPECT_EQ(filter.Status, -1);  // all statuses: position 0 is a real one
    EXPECT_EQ(filter.BizMode, 0);
    EXPECT_EQ(filter.BizText, "");
    EXPECT_EQ(filter.YearEndFrom.EraYear, 0);
    EXPECT_EQ(filter.FilterString, "");
    EXPECT_EQ(filter.HojinKojin, 0);
    EXPECT_EQ(filter.Server, "");
    EXPECT_EQ(filter.BaseFilter, "HojinKojinKubun = 1");
    EXPECT_EQ(filter.BopDatabase.DatabaseId, "DB07");
    EXPECT_EQ(filter.BopDatabase.DatabaseName, "顧問先DB");
}

TEST(FilterData, BusinessDatabaseConditionsStartNullAndResetToZero) {
    BOPFILTERDATA bop;
    EXPECT_EQ(bop.Reserved1, -1);
    for (const COleDateTime* d : {&bop.EngageStartDate, &bop.EngageEndDate, &bop.ReservedDate})
        EXPECT_EQ(d->GetStatus(), COleDateTime::null);
    bop.Spare2Mode = 3;
    bop.Spare2Text = "担当";
    bop.EngageEndMode = 4;
    bop.EngageEndDate = COleDateTime(2024, 3, 31);
    bop.Reserved3 = 5;
    ResetBopFilter(bop);
    EXPECT_EQ(bop.Spare2Mode, 0);
    EXPECT_EQ(bop.Spare2Text, "");
    EXPECT_EQ(bop.EngageEndMode, 0);
    EXPECT_EQ(bop.Reserved3, 0);
    for (const COleDateTime* d : {&bop.EngageStartDate, &bop.EngageEndDate, &bop.ReservedDate}) {
        EXPECT_EQ(d->GetStatus(), COleDateTime::valid);
        // A day count of 0.0 is 1899-12-30 in OLE dates, so the status must be checked too: null
        // and zero are different states.
        EXPECT_EQ(d->GetDayCount(), 0.0);
    }
    EXPECT_EQ(bop.Reserved1, -1);  // not the program's to reset
}
