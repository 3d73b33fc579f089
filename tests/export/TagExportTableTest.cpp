// The export mapping table: groups, records, lookups and additions.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "export/TagEditions.h"
#include "export/mapping/TagExportTable.h"

namespace {

// One table serves the read-only tests; building it is cheap but pointless to repeat.
const CQVTagExportTable& Table() {
    // The table is built on the first call and shared by every test that reads through Table(). It
    // is const, so tests that add or clear records must build a table of their own.
    static const CQVTagExportTable table;
    return table;
}

bool AllCodesEmpty(const TAGTABLEDATA& r) {
    for (const std::string& c : r.strCode)
        if (!c.empty()) return false;
    return true;
}

std::vector<std::string> NamesOf(const CQVTagExportTable& t, int group) {
    std::vector<std::string> names;
    for (int i = 0; i < t.GetSize(group); ++i) names.push_back(t.GetAt(group, i)->strTagName);
    return names;
}

// Code columns filled, counted over a group.
struct Filled {
    // One record can count in both c0 and c1. A record counts in none only when every one of its
    // columns is empty.
    int c0 = 0, c1 = 0, none = 0;
};
Filled CountFilled(const CQVTagExportTable& t, int group) {
    Filled f;
    for (int i = 0; i < t.GetSize(group); ++i) {
        const TAGTABLEDATA* r = t.GetAt(group, i);
        f.c0 += !r->strCode[0].empty();
        f.c1 += !r->strCode[1].empty();
        f.none += AllCodesEmpty(*r);
    }
    return f;
}

// A failure is reported at the line of this helper, so the message carries the group and position
// to tell the callers apart.
void ExpectRejected(const CQVTagExportTable& t, int group, int position) {
    EXPECT_THROW(t.GetAt(group, position), CQVException) << "group " << group << " position " << position;
}

}  // namespace

TEST(TagExportTable, EveryGroupHoldsItsRecordCount) {
    // Indexed by group number. A group added to the table without an entry here is expected to
    // hold 0 records and so fails.
    const int expected[TAG_GROUP_COUNT] = {51, 51, 17, 8,  15, 9,  51, 51, 17, 8,  15, 15, 9, 62, 69, 60,
                                           17, 8,  15, 17, 9,  30, 8,  62, 70, 60, 17, 9,  60, 30, 8};
    int total = 0;
    for (int g = 0; g < TAG_GROUP_COUNT; ++g) {
        EXPECT_EQ(Table().GetSize(g), expected[g]) << "group " << g;
        total += Table().GetSize(g);
    }
    // 928 is the sum of the entries above, so a change to a group's size has to be made in both
    // places.
    EXPECT_EQ(total, 928);
}

// The rules every record keeps: names unique and found through the index,
// names built from the row element, codes empty or "10" and six digits, kinds
// 3 and 5 never filled, kinds 1, 2 and 4 only repeating kind 0, kind 2 only on
// the first numbered line, and the ZOKUSEI record first and without codes.
TEST(TagExportTable, RecordsKeepTheTableRules) {
    // regex_match compares the whole string, so a code passes only with exactly eight digits, such
    // as 10005000.
    const std::regex id("10[0-9]{6}");
    for (int g = 0; g < TAG_GROUP_COUNT; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        const std::string row = GetTagGroupInfo(g)->pszRowElement;
        const std::regex name(row + "_(ZOKUSEI|[0-9]{4})");
        // Starts empty for each group, because the same name may stand in several groups; group 6,
        // for instance, repeats the names of group 0.
        std::set<std::string> seen;
        for (int i = 0; i < Table().GetSize(g); ++i) {
            const TAGTABLEDATA* r = Table().GetAt(g, i);
            const std::string& n = r->strTagName;
            SCOPED_TRACE(n);
            EXPECT_TRUE(seen.insert(n).second) << "name twice";
            // Compares addresses, not contents. If a name stood twice in a group, the index would
            // lead to the later record and the earlier one would fail here.
            EXPECT_EQ(Table().Lookup(g, n), r);
            EXPECT_TRUE(std::regex_match(n, name));
            for (const std::string& c : r->strCode) EXPECT_TRUE(c.empty() || std::regex_match(c, id)) << c;
            EXPECT_EQ(r->strCode[3], "");
            EXPECT_EQ(r->strCode[5], "");
            for (int k : {1, 2, 4}) {
                if (!r->strCode[k].empty()) {
                    EXPECT_EQ(r->strCode[k], r->strCode[0]) << "c" << k;
                }
            }
            if (!r->strCode[2].empty()) {
                EXPECT_EQ(n, row + "_0100");
            }
            if (n == row + "_ZOKUSEI") {
                EXPECT_EQ(i, 0);
                EXPECT_TRUE(AllCodesEmpty(*r));
            }
        }
    }
}

// Groups of 16(1), 16(2), 16(4) and the deferred-asset forms open with their
// ZOKUSEI record; the small-amount and lump-sum groups have none.
TEST(TagExportTable, ZokuseiRecordOnlyInGroupsWithRowKinds) {
    const std::set<int> without = {4, 5, 10, 11, 12, 18, 19, 20, 26, 27};
    for (int g = 0; g < TAG_GROUP_COUNT; ++g) {
        const std::string zokusei = std::string(GetTagGroupInfo(g)->pszRowElement) + "_ZOKUSEI";
        // Compares two truth values, so it fails both when a group lacks its ZOKUSEI record and
        // when one of the listed groups has gained one.
        EXPECT_EQ(Table().Lookup(g, zokusei) == nullptr, without.count(g) == 1) << "group " << g;
    }
}

// Counts of filled columns as the editions of the later years give them: a
// slip in transcribing a code shows here.
TEST(TagExportTable, FilledColumnCountsOfLaterEditions) {
    struct Case {
        int group, c0, c1, none;
    };
    // Column 0 is filled wherever any column is, so c0 and none add up to the group's size. For
    // group 24 that is 64 + 6 = 70 records, and the 42 of c1 are among the 64.
    const Case cases[] = {{21, 26, 18, 4}, {22, 7, 7, 1}, {23, 58, 40, 4}, {24, 64, 42, 6}, {25, 42, 29, 18},
                          {26, 17, 0, 0},  {27, 9, 0, 0}, {28, 55, 34, 5}, {29, 26, 18, 4}, {30, 7, 7, 1},
                          {0, 48, 30, 3},  {1, 49, 33, 2}, {13, 58, 40, 4}, {14, 64, 42, 5}, {15, 42, 29, 18}};
    for (const Case& c : cases) {
        const Filled f = CountFilled(Table(), c.group);
        EXPECT_EQ(f.c0, c.c0) << "group " << c.group;
        EXPECT_EQ(f.c1, c.c1) << "group " << c.group;
        EXPECT_EQ(f.none, c.none) << "group " << c.group;
    }
}

// Each form edition reaches its own groups, and every group belongs to
// exactly one edition, named by the row element its records carry.
TEST(TagExportTable, EveryGroupIsReachedFromItsEdition) {
    // The lists are compared as vectors, so the order of the groups within a form counts too:
    // 160500 has to give 2 before 3.
    const std::map<int32_t, std::vector<int>> editions = {
        {160100, {0}},      {160200, {1}},      {160500, {2, 3}},   {160600, {4, 5}},   {160108, {6}},
        {160208, {7}},      {160508, {8, 9}},   {160608, {10}},     {160708, {11, 12}}, {160109, {13}},
        {160209, {14}},     {160409, {15}},     {160609, {16, 17}}, {160709, {18}},     {160809, {19, 20}},
        {160633, {21, 22}}, {160134, {23}},     {160234, {24}},     {160434, {25}},     {160835, {26, 27}},
        {160437, {28}},     {160637, {29, 30}},
    };
    // A multiset keeps repeats, so a group reached from two forms counts 2 and fails the check for
    // exactly one below.
    std::multiset<int> reached;
    for (const auto& [code, groups] : editions) {
        EXPECT_EQ(GetTagGroupsOfForm(code), groups) << code;
        for (int g : groups) {
            reached.insert(g);
            EXPECT_EQ(GetTagGroupInfo(g)->nBeppyouKubun, code);
            EXPECT_GT(Table().GetSize(g), 0);
        }
    }
    for (int g = 0; g < TAG_GROUP_COUNT; ++g) EXPECT_EQ(reached.count(g), 1u) << "group " << g;
    // An unknown form code gives an empty list and a group number just outside either end gives
    // null; neither throws.
    EXPECT_TRUE(GetTagGroupsOfForm(900000).empty());
    EXPECT_EQ(GetTagGroupInfo(-1), nullptr);
    EXPECT_EQ(GetTagGroupInfo(TAG_GROUP_COUNT), nullptr);
    EXPECT_STREQ(GetTagGroupInfo(24)->pszBlockElement, "HJK160219");
    EXPECT_STREQ(GetTagGroupInfo(10)->pszBlockElement, "HJK160618");
}

// An edition added to the edition table claims groups the mapping table has
// and slots the export conditions have.
TEST(TagExportTable, TheEditionTableClaimsEveryGroupAndFitsTheConditions) {
    std::multiset<int> claimed;
    for (const TAGEDITION& e : TagEditions()) {
        SCOPED_TRACE(e.nFormCode);
        // An entry of -1 holds no group and is skipped.
        for (int g : e.nGroup)
            if (g != -1) claimed.insert(g);
        for (int slot : {e.nFlagSlot, e.nCountSlot, e.nToukiSlot}) EXPECT_LT(slot, TAGJOUKEN::kSlots);
    }
    // The total and the single counts work together. With every group of the table claimed once
    // and the total equal to TAG_GROUP_COUNT, no edition can claim a group number the table does
    // not have.
    EXPECT_EQ(claimed.size(), static_cast<std::size_t>(TAG_GROUP_COUNT));
    for (int g = 0; g < TAG_GROUP_COUNT; ++g) EXPECT_EQ(claimed.count(g), 1u) << "group " << g;
}

// Editions that repeat an earlier edition's rows hold equal records of their own.
TEST(TagExportTable, RepeatedGroupsEqualTheirOriginalButOwnTheirRecords) {
    // Each pair is the repeating group and the group it repeats: {24 is absent} because group 24
    // differs from group 14 by one record, while {23, 13} says group 23 equals group 13.
    const std::map<int, int> repeats = {{6, 0},   {7, 1},  {8, 2},   {9, 3},   {11, 4},  {12, 5},
                                        {16, 2},  {17, 3}, {20, 5},  {18, 10}, {22, 3},  {30, 3},
                                        {23, 13}, {25, 15}, {26, 19}, {27, 5},  {29, 21}};
    for (const auto& [g, original] : repeats) {
        // Has to stop the test on a mismatch, since GetAt throws for a position the shorter group
        // does not have.
        ASSERT_EQ(Table().GetSize(g), Table().GetSize(original)) << g;
        for (int i = 0; i < Table().GetSize(g); ++i) {
            const TAGTABLEDATA* r = Table().GetAt(g, i);
            const TAGTABLEDATA* o = Table().GetAt(original, i);
            // The records must be separate objects, so that a change to one edition's group does
            // not reach the other's.
            EXPECT_NE(r, o);
            EXPECT_EQ(r->strTagName, o->strTagName) << g << "/" << i;
            EXPECT_EQ(r->strCode, o->strCode) << r->strTagName << " in group " << g;
        }
    }
}

// The order of addition is the order of the elements in the file, even where
// it leaves the order of the line numbers.
TEST(TagExportTable, RecordsStandInOrderOfAddition) {
    struct Case {
        int group, position;
        const char* name;
    };
    // In groups 14 and 24 the line _2510 stands directly before _2500, so sorting the records by
    // name would break these positions.
    const Case cases[] = {
        {23, 0, "TEIGAKU_MEISAI_19_ZOKUSEI"}, {23, 61, "TEIGAKU_MEISAI_19_4700"},
        {14, 36, "TEIRITU_MEISAI_19_2510"},   {14, 37, "TEIRITU_MEISAI_19_2500"},
        {14, 38, "TEIRITU_MEISAI_19_2610"},   {14, 39, "TEIRITU_MEISAI_19_2600"},
        {24, 26, "TEIRITU_MEISAI_19_1710"},   {24, 27, "TEIRITU_MEISAI_19_1700"},
        {24, 37, "TEIRITU_MEISAI_19_2510"},   {24, 38, "TEIRITU_MEISAI_19_2500"},
        {26, 0, "IKKATU_MEISAI_0105"},        {18, 0, "SHOUGAKU_MEISAI_0110"},
        {20, 0, "IKKATU_TOUKI_0200"},         {4, 0, "IKKATU_MEISAI_0110"},
    };
    for (const Case& c : cases) EXPECT_EQ(Table().GetAt(c.group, c.position)->strTagName, c.name);

    // Group 24 is group 14 with one more record in front of _1700.
    std::vector<std::string> h34 = NamesOf(Table(), 24);
    // Position 26 is _1710, as the cases above show. Without it the 70 names become the 69 of
    // group 14, which is also why _2510 stands at 37 in group 24 and at 36 in group 14.
    h34.erase(h34.begin() + 26);
    EXPECT_EQ(h34, NamesOf(Table(), 14));
}

TEST(TagExportTable, LookupIsExactAndWithinOneGroup) {
    // The same name stands in groups 25 and 28 with different contents: no code in 25, but
    // 10079000 in 28. A lookup that ignored the group would give one of them the other's record.
    const TAGTABLEDATA* lease34 = Table().Lookup(25, "LEASE_MEISAI_1110");
    const TAGTABLEDATA* lease37 = Table().Lookup(28, "LEASE_MEISAI_1110");
    ASSERT_NE(lease34, nullptr);
    ASSERT_NE(lease37, nullptr);
    EXPECT_TRUE(AllCodesEmpty(*lease34));
    EXPECT_EQ(lease37->strCode[0], "10079000");
    EXPECT_EQ(Table().Lookup(28, "LEASE_MEISAI_1200")->strCode[0], "10081000");
    EXPECT_TRUE(AllCodesEmpty(*Table().Lookup(25, "LEASE_MEISAI_1200")));

    // The first numbered line carries its code in columns 0, 1, 2 and 4, while columns 3 and 5
    // stay empty as in every record.
    const std::array<std::string, TAG_CODE_COUNT> first = {"10005000", "10005000", "10005000", "", "10005000", ""};
    EXPECT_EQ(Table().Lookup(13, "TEIGAKU_MEISAI_19_0100")->strCode, first);
    EXPECT_EQ(Table().Lookup(0, "TEIGAKU_MEISAI_0100")->strCode, first);
    EXPECT_EQ(Table().Lookup(10, "SHOUGAKU_MEISAI_0420")->GetCode(0), "10014000");

    EXPECT_EQ(Table().Lookup(14, "TEIGAKU_MEISAI_19_0100"), nullptr);  // only another group holds it
    EXPECT_EQ(Table().Lookup(1, "TEIGAKU_MEISAI_0100"), nullptr);
    EXPECT_EQ(Table().Lookup(26, "IKKATU_MEISAI_ZOKUSEI"), nullptr);
    EXPECT_EQ(Table().Lookup(27, "IKKATU_TOUKI_ZOKUSEI"), nullptr);
    // Neither a difference in case nor a trailing blank is forgiven.
    EXPECT_EQ(Table().Lookup(25, "lease_meisai_0100"), nullptr);
    EXPECT_EQ(Table().Lookup(25, "LEASE_MEISAI_0100 "), nullptr);
    // Unlike GetAt, Lookup answers a group outside the table with null instead of an exception, so
    // its callers have to test the result.
    EXPECT_EQ(Table().Lookup(-1, "LEASE_MEISAI_0100"), nullptr);
    EXPECT_EQ(Table().Lookup(TAG_GROUP_COUNT, "LEASE_MEISAI_0100"), nullptr);
}

// GetCode checks its argument and returns an empty string outside 0 to TAG_CODE_COUNT - 1, so a
// caller may pass any row kind.
TEST(TagExportTable, CodeOfARowKindOutsideTheColumnsIsEmpty) {
    const TAGTABLEDATA* r = Table().Lookup(23, "TEIGAKU_MEISAI_19_0100");
    EXPECT_EQ(r->GetCode(4), "10005000");
    EXPECT_EQ(r->GetCode(-1), "");
    EXPECT_EQ(r->GetCode(TAG_CODE_COUNT), "");
}

TEST(TagExportTable, PositionOrGroupOutOfRangeIsRefused) {
    // Group 23 holds 62 records, so 61 is its last position and 62 the first one refused.
    ExpectRejected(Table(), 23, 62);
    ExpectRejected(Table(), 23, -1);
    ExpectRejected(Table(), -1, 0);
    ExpectRejected(Table(), TAG_GROUP_COUNT, 0);
    // GetSize gives 0 where GetAt throws, so a loop up to the size of a group that does not exist
    // simply does not run.
    EXPECT_EQ(Table().GetSize(-1), 0);
    EXPECT_EQ(Table().GetSize(TAG_GROUP_COUNT), 0);
}

TEST(TagExportTable, NameAddedTwiceIsEnumeratedTwiceAndFoundLast) {
    CQVTagExportTable t;
    const int before = t.GetSize(22);
    // This pointer is kept across both additions, and the comparison further down relies on
    // records keeping their address when the group grows.
    const TAGTABLEDATA* original = t.Lookup(22, "ICHIJISHOUKYAKU_MEISAI_1310");
    // A name new to the group goes in first, so that the repeated name lands at before + 1 and the
    // two additions can be told apart by position.
    t.AddData(22, "ICHIJISHOUKYAKU_MEISAI_9000", "10099000", "", "", "", "", "");
    t.AddData(22, "ICHIJISHOUKYAKU_MEISAI_1310", "10098000", "", "", "", "", "");
    ASSERT_EQ(t.GetSize(22), before + 2);
    EXPECT_EQ(t.GetAt(22, before)->strTagName, "ICHIJISHOUKYAKU_MEISAI_9000");
    EXPECT_EQ(t.GetAt(22, 1), original);  // the earlier record is still enumerated
    const TAGTABLEDATA* replaced = t.Lookup(22, "ICHIJISHOUKYAKU_MEISAI_1310");
    EXPECT_EQ(replaced, t.GetAt(22, before + 1));
    EXPECT_EQ(replaced->strCode[0], "10098000");
    EXPECT_EQ(t.GetSize(30), 8);  // the twin group of another edition is untouched
}

TEST(TagExportTable, AddingToAGroupOutsideTheTableIsAnError) {
    CQVTagExportTable t;
    try {
        t.AddData(TAG_GROUP_COUNT, "X", "", "", "", "", "", "");
        FAIL() << "no exception";
    } catch (const CQVException& e) {
        // A single trail item means the exception was seen directly from AddData, with no other
        // method adding itself on the way.
        ASSERT_EQ(e.GetTrailCount(), 1);
        EXPECT_EQ(e.GetTrailItem(0).strClassName, "CQVTagExportTable");
        EXPECT_EQ(e.GetTrailItem(0).strMethod, "AddData()");
    }
    // A null argument is refused as well, and the group keeps its 51 records.
    EXPECT_THROW(t.AddData(0, nullptr), CQVException);
    EXPECT_EQ(t.GetSize(0), 51);
}

TEST(TagExportTable, ClearTableEmptiesOnlyItsOwnTable) {
    CQVTagExportTable cleared;
    const CQVTagExportTable other;
    cleared.ClearTable();
    for (int g = 0; g < TAG_GROUP_COUNT; ++g) {
        EXPECT_EQ(cleared.GetSize(g), 0);
        ExpectRejected(cleared, g, 0);
        // The names come from the other table, because the cleared one has no record left to take
        // them from.
        EXPECT_EQ(cleared.Lookup(g, other.GetAt(g, 0)->strTagName), nullptr);
        EXPECT_NE(other.Lookup(g, other.GetAt(g, 0)->strTagName), nullptr);
    }
    EXPECT_EQ(other.GetSize(24), 70);
}

TEST(TagExportTable, NamesItsClassInTheTrail) {
    EXPECT_STREQ(Table().GetRuntimeClass()->m_lpszClassName, "CQVTagExportTable");
    EXPECT_EQ(CQVTagExportTable::GetThisClass()->m_pBaseClass, CComObject::GetThisClass());
}
