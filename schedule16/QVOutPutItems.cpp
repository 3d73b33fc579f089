// The print items each form edition's line-data object registers.
#include "schedule16/QVOutPutItems.h"

#include <array>
#include <span>

#include "schedule16/EditionTable.h"

namespace {

// Print-item ids from `from` to `to` in steps of 1000.
struct IdRange {
    // Both ends are included and a single id is written with from equal to to. {10005000,
    // 10007000} stands for 10005000, 10006000 and 10007000, so an id between the steps, such as
    // 10020100, needs a range of its own.
    int32_t from, to;
};

// The items an edition's line-data object registers: every item is a screen
// and print item; `noTotal` are left empty on total lines of the screen,
// `block2` are printed in the second block.
struct ITEMSELECTION {
    // The spans only point at the constexpr arrays below. Registration walks `items` alone, so an
    // id in `noTotal` or `block2` that no `items` range covers has no effect.
    std::span<const IdRange> items, noTotal, block2;
};

// An id must lie on a range's grid, not just between its ends. For {10020000, 10025000}, 10021000
// matches, but 10020500 leaves a remainder of 500 and does not.
bool InRanges(std::span<const IdRange> ranges, int32_t id) {
    for (const IdRange& r : ranges)
        if (id >= r.from && id <= r.to && (id - r.from) % 1000 == 0) return true;
    return false;
}

// The first range gives 42 ids, 10005000 to 10046000, and the three single ids bring the list to
// 45. The single ids are registered last, since registration follows the order of the ranges.
constexpr IdRange kItemsA[] = {{10005000, 10046000}, {10020100, 10020100}, {10020200, 10020200}, {10020400, 10020400}};
constexpr IdRange kNoTotalA[] = {{10007000, 10008000}, {10019000, 10020000}, {10022000, 10022000},
                                 {10025000, 10027000}, {10029000, 10031000}, {10020100, 10020100},
                                 {10020200, 10020200}, {10020400, 10020400}};
// 10008000 is left out between the first two ranges, while 10008100 has its own entry. Joining the
// two ranges would register 10008000 as well.
constexpr IdRange kItemsB[] = {{10005000, 10007000}, {10009000, 10049000}, {10008100, 10008100},
                               {10020200, 10020200}, {10020400, 10020400}, {10023200, 10023200}};
constexpr IdRange kNoTotalB[] = {{10007000, 10007000}, {10022000, 10023000}, {10025000, 10025000},
                                 {10028000, 10030000}, {10032000, 10034000}, {10008100, 10008100},
                                 {10020200, 10020200}, {10020400, 10020400}, {10023200, 10023200}};
constexpr IdRange kItemsC[] = {{10005000, 10007000}, {10010000, 10025000}, {10005500, 10005500}, {10020500, 10020500}};
constexpr IdRange kNoTotalC[] = {{10006000, 10007000}, {10011000, 10012000}, {10021000, 10021000}};
// Shared by lists C and H. These seven ids are the section-1 items of DesignKurinobe2, so an item
// added there needs an entry here and in both item lists to be printed in the second block.
constexpr IdRange kBlock2Deferred[] = {{10020000, 10025000}, {10020500, 10020500}};
// These are the twelve ids of kItems in QVOutPutIkkatu.cpp; keep the two lists in step.
constexpr IdRange kItemsD[] = {{10007000, 10007000}, {10009000, 10017000}, {10006200, 10006200}, {10008200, 10008200}};
constexpr IdRange kNoTotalD[] = {{10006200, 10006200}, {10008200, 10008200}};
// Ids in the gaps, such as 10012000 and 10013000, are not registered for an edition with this
// list.
constexpr IdRange kItemsE[] = {{10005000, 10011000}, {10014000, 10017000}, {10019000, 10019000}, {10029000, 10031000},
                               {10033000, 10046000}, {10053000, 10076000}, {10085000, 10085000}};
constexpr IdRange kNoTotalE[] = {{10007000, 10008000}, {10019000, 10019000}, {10029000, 10031000},
                                 {10053000, 10053000}, {10060000, 10061000}, {10063000, 10063000},
                                 {10067000, 10067000}, {10069000, 10070000}, {10072000, 10072000}};
constexpr IdRange kItemsF[] = {{10005000, 10007000}, {10009000, 10011000}, {10014000, 10020000},
                               {10022000, 10022000}, {10028000, 10029000}, {10034000, 10034000},
                               {10036000, 10049000}, {10056000, 10083000}, {10085000, 10085000},
                               {10008100, 10008100}};
constexpr IdRange kNoTotalF[] = {{10007000, 10007000}, {10017000, 10017000}, {10022000, 10022000},
                                 {10028000, 10029000}, {10034000, 10034000}, {10036000, 10036000},
                                 {10056000, 10057000}, {10060000, 10061000}, {10063000, 10063000},
                                 {10067000, 10070000}, {10073000, 10073000}, {10075000, 10077000},
                                 {10079000, 10079000}, {10008100, 10008100}};
constexpr IdRange kItemsG[] = {{10005000, 10011000}, {10013000, 10018000}, {10029000, 10046000},
                               {10053000, 10053000}, {10068000, 10068000}, {10075000, 10077000},
                               {10020200, 10020200}};
constexpr IdRange kNoTotalG[] = {{10007000, 10008000}, {10017000, 10017000}, {10030000, 10033000},
                                 {10035000, 10035000}, {10053000, 10053000}, {10075000, 10075000},
                                 {10020200, 10020200}};
constexpr IdRange kItemsH[] = {{10005000, 10007000}, {10010000, 10035000}, {10005500, 10005500}, {10020500, 10020500}};
constexpr IdRange kNoTotalH[] = {{10006000, 10007000}, {10011000, 10012000}, {10021000, 10021000},
                                 {10026000, 10028000}};
constexpr IdRange kItemsI[] = {{10005000, 10011000}, {10013000, 10018000}, {10037000, 10043000},
                               {10053000, 10053000}, {10068000, 10068000}, {10075000, 10077000},
                               {10020200, 10020200}};
constexpr IdRange kNoTotalI[] = {{10007000, 10008000}, {10017000, 10017000}, {10053000, 10053000},
                                 {10075000, 10075000}, {10020200, 10020200}};
constexpr IdRange kItemsJ[] = {{10005000, 10011000}, {10013000, 10018000}, {10037000, 10043000},
                               {10053000, 10053000}, {10068000, 10068000}, {10075000, 10077000},
                               {10079000, 10085000}, {10020200, 10020200}};
constexpr IdRange kNoTotalJ[] = {{10007000, 10008000}, {10017000, 10017000}, {10053000, 10053000},
                                 {10075000, 10075000}, {10079000, 10080000}, {10020200, 10020200}};

// An empty third span puts every item of the list in block 1; only C and H name a second block.
constexpr ITEMSELECTION kListA{kItemsA, kNoTotalA, {}};
constexpr ITEMSELECTION kListB{kItemsB, kNoTotalB, {}};
constexpr ITEMSELECTION kListC{kItemsC, kNoTotalC, kBlock2Deferred};
constexpr ITEMSELECTION kListD{kItemsD, kNoTotalD, {}};
constexpr ITEMSELECTION kListE{kItemsE, kNoTotalE, {}};
constexpr ITEMSELECTION kListF{kItemsF, kNoTotalF, {}};
constexpr ITEMSELECTION kListG{kItemsG, kNoTotalG, {}};
constexpr ITEMSELECTION kListH{kItemsH, kNoTotalH, kBlock2Deferred};
constexpr ITEMSELECTION kListI{kItemsI, kNoTotalI, {}};
constexpr ITEMSELECTION kListJ{kItemsJ, kNoTotalJ, {}};

// The lists by their letters, 'A' to 'J' (the edition table names one per edition).
constexpr const ITEMSELECTION* kLists[] = {&kListA, &kListB, &kListC, &kListD, &kListE,
                                           &kListF, &kListG, &kListH, &kListI, &kListJ};

// The letter is an index into kLists, so the order there must stay alphabetical: 'A' gives 0 and
// 'J' gives 9. Any other letter, 'K' or a lowercase one for instance, gives null.
const ITEMSELECTION* ListOf(char letter) {
    const int i = letter - 'A';
    return i >= 0 && i < static_cast<int>(std::size(kLists)) ? kLists[i] : nullptr;
}

}  // namespace

// An unknown form code and a list letter outside the table both end in a null list, and the object
// is left without new items and without an error.
void RegisterOutPutItems(CQVOutPut& object, int32_t formCode) {
    const BEPPYOUEDITION* edition = FindEdition(formCode);
    const ITEMSELECTION* list = edition ? ListOf(edition->itemList) : nullptr;
    if (!list) return;
    const ITEMSELECTION& selection = *list;
    for (const IdRange& r : selection.items) {
        // The end id is included. An id covered by two item ranges of one list would be registered
        // twice, so the ranges of a list must not overlap.
        for (int32_t id = r.from; id <= r.to; id += 1000) {
            // The flags are looked up separately for each id. In list C, 10021000 gets 0 for total
            // lines and block 2, 10020500 gets 1 and block 2, and 10005000 gets 1 and block 1.
            object.AddOutPutItem(id, InRanges(selection.noTotal, id) ? 0 : 1, 1, 1, 0,
                                 InRanges(selection.block2, id) ? 2 : 1);
        }
    }
}
