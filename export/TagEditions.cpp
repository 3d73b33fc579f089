// The table of the 22 form editions and the choice of editions by the end of the fiscal year.
#include "export/TagEditions.h"

#include "schedule16/BeppyouKubun.h"

namespace {
using K = TagBlockKind;
using R = TagRowRule;
using W = TagWorked;
}  // namespace

const std::array<TAGEDITION, kTagEditionCount> g_TagEditions{{
    {BK_1601, "HJK160100", {0, -1}, K::Plain, R::A, W::A, "TEIGAKU_OTHER", 0, 4, -1},
    {BK_1601H18, "HJK160100", {6, -1}, K::Plain, R::A, W::A, "TEIGAKU_OTHER", 9, 14, -1},
    {BK_1601H19, "HJK160119", {13, -1}, K::MonthPair, R::A, W::B, "TEIGAKU_OTHER_19", 20, 26, -1},
    {BK_1601H34, "HJK160119", {23, -1}, K::MonthPair, R::A, W::B, "TEIGAKU_OTHER_19", 35, 38, -1},
    {BK_1602, "HJK160200", {1, -1}, K::Plain, R::B, W::A, "TEIRITU_OTHER", 1, 5, -1},
    {BK_1602H18, "HJK160200", {7, -1}, K::Plain, R::B, W::A, "TEIRITU_OTHER", 10, 15, -1},
    {BK_1602H19, "HJK160219", {14, -1}, K::MonthPair, R::A, W::C, "TEIRITU_OTHER_19", 21, 27, -1},
    {BK_1602H34, "HJK160219", {24, -1}, K::MonthPair, R::A, W::C, "TEIRITU_OTHER_19", 36, 39, -1},
    {BK_1604H19, "HJK160419", {15, -1}, K::Plain, R::A, W::D, "LEASE_OTHER", 22, 28, -1},
    {BK_1604H34, "HJK160419", {25, -1}, K::Plain, R::A, W::D, "LEASE_OTHER", 37, 40, -1},
    {BK_1604H37, "HJK160419", {28, -1}, K::Plain, R::A, W::DE, "LEASE_OTHER", 44, 45, -1},
    {BK_1605, "HJK160500", {2, 3}, K::Deferred, R::C, W::FTable, nullptr, 2, 6, -1},
    {BK_1605H18, "HJK160500", {8, 9}, K::Deferred, R::C, W::FTable, nullptr, 11, 16, -1},
    {BK_1606, "HJK160600", {4, 5}, K::LumpSum, R::D, W::GNoEra, nullptr, 3, 7, -1},
    {BK_1606H18, "HJK160618", {10, -1}, K::Plain, R::D, W::HAcquisition, nullptr, 12, 17, -1},
    {BK_1606H19, "HJK160619", {16, 17}, K::Deferred, R::C, W::FEra, nullptr, 23, 29, -1},
    {BK_1606H33, "HJK160619", {21, 22}, K::Deferred, R::C, W::FEra, nullptr, 33, 34, -1},
    {BK_1606H37, "HJK160619", {29, 30}, K::Deferred, R::C, W::FEra, nullptr, 46, 47, -1},
    {BK_1607H18, "HJK160718", {11, 12}, K::LumpSum, R::D, W::GNoEra, nullptr, 13, 18, -1},
    {BK_1607H19, "HJK160719", {18, -1}, K::Plain, R::D, W::HService, nullptr, 24, 30, -1},
    {BK_1608H19, "HJK160819", {19, 20}, K::LumpSum, R::D, W::G, nullptr, 25, 31, 32},
    {BK_1608H35, "HJK160819", {26, 27}, K::LumpSum, R::D, W::G, nullptr, 41, 42, 43},
}};

const TAGEDITION* TagEditionOfGroup(int group) {
    for (const TAGEDITION& e : g_TagEditions)
        if (e.nGroup[0] == group || (group >= 0 && e.nGroup[1] == group)) return &e;
    return nullptr;
}

const TAGEDITION* TagEditionOfForm(int32_t formCode) {
    for (const TAGEDITION& e : g_TagEditions)
        if (e.nFormCode == formCode) return &e;
    return nullptr;
}

TAGCHOSENEDITIONS ChooseTagEditions(int32_t nendoTo) {
    TAGCHOSENEDITIONS c{};
    const bool from2022 = nendoTo >= 20220401;
    const bool from2025 = nendoTo >= 20250401;
    c.n1601 = from2022 ? BK_1601H34 : BK_1601H19;
    c.n1602 = from2022 ? BK_1602H34 : BK_1602H19;
    c.n1604 = from2025 ? BK_1604H37 : from2022 ? BK_1604H34 : BK_1604H19;
    c.n1606 = from2025 ? BK_1606H37 : nendoTo >= 20210616 ? BK_1606H33 : BK_1606H19;
    c.n1607 = BK_1607H19;
    c.n1608 = nendoTo >= 20230401 ? BK_1608H35 : BK_1608H19;
    return c;
}

TAGJOUKEN MakeInitialTagJouken() {
    TAGJOUKEN j;
    for (const TAGEDITION& e : g_TagEditions) j[e.nFlagSlot] = 1;
    return j;
}
