// The edition table is complete: every row names its classes, its print
// items and facts that no other row repeats, so that an added edition that
// misses one fails here rather than in a switch or a positional array.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "schedule16/EditionTable.h"
#include "schedule16/QVBepInfo.h"
#include "schedule16/QVBeppyouEditions.h"
#include "schedule16/QVOutPutForms.h"

namespace {

// "H19" for edition digits 09; the base edition has none.
std::string EraOf(int32_t code) {
    // The last two digits of a code carry the era: 160134 gives 34 and so "H34", 160109 gives 9,
    // which is raised to 19, and a code ending in 00 gives an empty text.
    const int digits = code % 100;
    return digits == 0 ? "" : "H" + std::to_string(digits < 10 ? digits + 10 : digits);
}

TEST(EditionTable, EveryRowIsCompleteAndMakesItsOwnClasses) {
    // Each set collects one key over all rows; insert().second is false for a value already there,
    // which is how a repeated code, suffix or report code fails.
    std::set<int32_t> codes, reportCodes;
    std::set<std::string> suffixes;
    int lastEra = -1;
    for (const BEPPYOUEDITION& e : kBeppyouEditions) {
        SCOPED_TRACE(e.code);
        EXPECT_TRUE(codes.insert(e.code).second);
        EXPECT_EQ(e.code / 10000, 16);
        EXPECT_TRUE(e.FormNumber() >= 1 && e.FormNumber() <= 8);
        // Adding 100 and dropping the first digit keeps the leading zero of the form: 160134 gives
        // 1, then 101, then "01", so the suffix must be "1601H34".
        EXPECT_EQ(e.suffix, "16" + std::to_string(e.code / 100 % 100 + 100).substr(1) + EraOf(e.code));
        EXPECT_TRUE(suffixes.insert(e.suffix).second);
        // The rows of one era stand together, the eras in their order.
        const int era = e.code % 100 < 10 ? e.code % 100 + 10 : e.code % 100;
        // A code ending in 00 counts as 10 here and one ending in 09 as 19, so base editions come
        // first. Equal eras may follow each other, but a row may not fall back to an earlier one.
        EXPECT_GE(era, lastEra);
        lastEra = era;
        EXPECT_TRUE(e.defaultCase >= 1 && e.defaultCase <= 5);
        EXPECT_TRUE(e.storedZeroCase >= 0 && e.storedZeroCase <= 5);
        EXPECT_TRUE(reportCodes.insert(e.print.reportCode).second);
        // The report code has the form in its leading digits: form 6 needs a code from 6600 to
        // 6699.
        EXPECT_EQ(e.print.reportCode / 100, 60 + e.FormNumber());
        // Addresses are compared, so the lookup has to return the table's own row and not a copy;
        // the loop must therefore bind by reference.
        EXPECT_EQ(FindEdition(e.code), &e);

        // An assertion, because the factories are called just below and a null one would crash the
        // test instead of failing it.
        ASSERT_TRUE(e.makeBuilder && e.makeBepInfo && e.makeOutPut);
        const auto builder = e.makeBuilder();
        ASSERT_NE(builder, nullptr);
        EXPECT_EQ(builder->GetFormCode(), e.code);
        EXPECT_EQ(builder->GetRuntimeClass()->m_lpszClassName, "CQVBeppyou" + std::string(e.suffix));
        const auto info = e.makeBepInfo(e.defaultCase);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->GetFormCode(), e.code);
        EXPECT_EQ(info->GetDefaultCase(), e.defaultCase);
        const auto output = CreateOutPut(e.code);
        ASSERT_NE(output, nullptr);
        // For form 6 of era H33 the expected name is "CQVOutPutB60S1660H33".
        EXPECT_EQ(output->GetRuntimeClass()->m_lpszClassName,
                  "CQVOutPutB60S16" + std::to_string(e.FormNumber()) + "0" + EraOf(e.code));
        EXPECT_FALSE(output->GetOutPutItemMap().empty()) << "item list " << e.itemList;
    }
    // These two codes are not editions, so the lookup answers null for them.
    EXPECT_EQ(FindEdition(BK_16XXALL), nullptr);
    EXPECT_EQ(FindEdition(BK_JOUKEN), nullptr);
}

TEST(EditionTable, ExportFactsAreClaimedOnce) {
    // Flag, count and current-period slots share one map, so a slot may not serve two purposes
    // even within one edition; -1 stands for no slot and is left out.
    std::map<int, int32_t> slots, groups;
    for (const BEPPYOUEDITION& e : kBeppyouEditions) {
        SCOPED_TRACE(e.code);
        EXPECT_NE(e.tag.pszFormElement, nullptr);
        EXPECT_NE(e.tag.nFlagSlot, -1);
        EXPECT_NE(e.tag.nCountSlot, -1);
        for (int slot : {e.tag.nFlagSlot, e.tag.nCountSlot, e.tag.nToukiSlot})
            if (slot != -1) {
                EXPECT_TRUE(slots.emplace(slot, e.code).second) << slot;
            }
        EXPECT_NE(e.tag.nGroup[0], -1);
        for (int group : e.tag.nGroup)
            if (group != -1) {
                EXPECT_TRUE(groups.emplace(group, e.code).second) << group;
            }
        // Only the lump-sum forms from 2007 count their current-period rows.
        EXPECT_EQ(e.tag.nToukiSlot != -1, e.tag.kind == TagBlockKind::LumpSum && e.IsCurrent());
        EXPECT_EQ(e.tag.nGroup[1] != -1, e.tag.kind == TagBlockKind::Deferred || e.tag.kind == TagBlockKind::LumpSum);
    }
    EXPECT_GE(slots.begin()->first, 0);
    // Groups are numbered from 0 without gaps.
    EXPECT_EQ(groups.begin()->first, 0);
    // The keys are distinct and start at 0, so the highest plus one equals their number only
    // without a gap: 0, 1, 3 would give 4 against 3.
    EXPECT_EQ(groups.rbegin()->first + 1, static_cast<int>(groups.size()));
}

TEST(EditionTable, CurrentEditionsHaveADateAndADialogEntry) {
    // The key is form and start date together: two forms may change on the same day, but two
    // editions of one form may not.
    std::set<std::pair<int, int32_t>> starts;
    std::set<int> skipOrders, forms;
    for (const BEPPYOUEDITION& e : kBeppyouEditions) {
        SCOPED_TRACE(e.code);
        // A skip order of 0 is kept for editions that are not current; current ones need a
        // positive order that is unique across all forms.
        if (!e.IsCurrent()) {
            EXPECT_EQ(e.dialog.skipOrder, 0);
            EXPECT_TRUE(e.dialog.box == 0 || e.dialog.box == e.FormNumber());
            continue;
        }
        forms.insert(e.FormNumber());
        EXPECT_TRUE(starts.emplace(e.FormNumber(), e.currentFrom).second);
        EXPECT_EQ(e.dialog.box, e.FormNumber());
        EXPECT_GT(e.dialog.skipOrder, 0);
        EXPECT_TRUE(skipOrders.insert(e.dialog.skipOrder).second);
    }
    EXPECT_EQ(forms, (std::set<int>{1, 2, 4, 6, 7, 8}));
}

// Each threshold date belongs to the later edition; before the first
// threshold of a form (even before any date at all) its earliest edition.
TEST(EditionTable, TheFiscalYearEndChoosesTheCurrentEdition) {
    struct Case {
        int32_t nendoTo;
        int32_t f1601, f1602, f1604, f1606, f1607, f1608;
    };
    // Most rows pair the last day before a threshold with the threshold itself, such as 20220331
    // and 20220401, where forms 1, 2 and 4 move to their 34 editions. The last row shows that the
    // newest editions have no end date.
    const Case cases[] = {
        {-1, 160109, 160209, 160409, 160609, 160709, 160809},
        {20210615, 160109, 160209, 160409, 160609, 160709, 160809},
        {20210616, 160109, 160209, 160409, 160633, 160709, 160809},
        {20220331, 160109, 160209, 160409, 160633, 160709, 160809},
        {20220401, 160134, 160234, 160434, 160633, 160709, 160809},
        {20230331, 160134, 160234, 160434, 160633, 160709, 160809},
        {20230401, 160134, 160234, 160434, 160633, 160709, 160835},
        {20250331, 160134, 160234, 160434, 160633, 160709, 160835},
        {20250401, 160134, 160234, 160437, 160637, 160709, 160835},
        {99991231, 160134, 160234, 160437, 160637, 160709, 160835},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nendoTo);
        EXPECT_EQ(CurrentEditionOf(1, c.nendoTo), c.f1601);
        EXPECT_EQ(CurrentEditionOf(2, c.nendoTo), c.f1602);
        EXPECT_EQ(CurrentEditionOf(4, c.nendoTo), c.f1604);
        EXPECT_EQ(CurrentEditionOf(6, c.nendoTo), c.f1606);
        EXPECT_EQ(CurrentEditionOf(7, c.nendoTo), c.f1607);
        EXPECT_EQ(CurrentEditionOf(8, c.nendoTo), c.f1608);
    }
    // Forms 5 and 3 have no current edition, and the answer is then 0 whatever edition table rows
    // exist for other forms.
    EXPECT_EQ(CurrentEditionOf(5, 20250401), 0);
    EXPECT_EQ(CurrentEditionOf(3, 20250401), 0);
}

}  // namespace
