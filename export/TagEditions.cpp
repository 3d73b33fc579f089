// The export's view of the edition table and the choice of editions by the
// end of the fiscal year.
#include "export/TagEditions.h"

#include <algorithm>

// Copies the edition table once into a static view sorted by form code, which the lookups and the
// initial conditions walk, so the pointers handed out stay valid.
const std::array<TAGEDITION, kTagEditionCount>& TagEditions() {
    static const std::array<TAGEDITION, kTagEditionCount> editions = [] {
        std::array<TAGEDITION, kTagEditionCount> view{};
        for (std::size_t i = 0; i < view.size(); ++i) {
            // Assigns the base part only; the form code is filled in separately.
            static_cast<EDITIONTAG&>(view[i]) = kBeppyouEditions[i].tag;
            view[i].nFormCode = kBeppyouEditions[i].code;
        }
        std::sort(view.begin(), view.end(),
                  [](const TAGEDITION& a, const TAGEDITION& b) { return a.nFormCode < b.nFormCode; });
        return view;
    }();
    return editions;
}

// A negative second group marks an edition without one, so the sign test keeps -1 from matching
// there.
const TAGEDITION* TagEditionOfGroup(int group) {
    for (const TAGEDITION& e : TagEditions())
        if (e.nGroup[0] == group || (group >= 0 && e.nGroup[1] == group)) return &e;
    return nullptr;
}

const TAGEDITION* TagEditionOfForm(int32_t formCode) {
    for (const TAGEDITION& e : TagEditions())
        if (e.nFormCode == formCode) return &e;
    return nullptr;
}

// CheckTagData uses TagEditionOfForm's result for each code directly, so every code chosen must be
// in the table.
TAGCHOSENEDITIONS ChooseTagEditions(int32_t nendoTo) {
    TAGCHOSENEDITIONS c{};
    c.n1601 = CurrentEditionOf(1, nendoTo);
    c.n1602 = CurrentEditionOf(2, nendoTo);
    c.n1604 = CurrentEditionOf(4, nendoTo);
    c.n1606 = CurrentEditionOf(6, nendoTo);
    c.n1607 = CurrentEditionOf(7, nendoTo);
    c.n1608 = CurrentEditionOf(8, nendoTo);
    return c;
}

TAGJOUKEN MakeInitialTagJouken() {
    TAGJOUKEN j;
    // Row counts stay 0 until CheckTagData sets them.
    for (const TAGEDITION& e : TagEditions()) j[e.nFlagSlot] = 1;
    return j;
}
