#pragma once
// What the export writer knows of each of the 22 form editions, in file
// order, as the edition table gives it: its form element, the mapping groups
// of its rows, how its block is written, which rule tells the kind of a line,
// which elements are worked out instead of read through the mapping record,
// its footnote and its slots in the export conditions (TAGJOUKEN); and the
// editions a fiscal-year end chooses.
#include <array>
#include <cstdint>
#include <string>

#include "schedule16/EditionTable.h"

// The export conditions: a selection flag and a row count per form edition,
// and the current-period row counts of the two lump-sum editions from 2007.
// 48 signed 32-bit integers in a fixed order (the slots below).
struct TAGJOUKEN {
    static constexpr int kSlots = 48;
    std::array<int32_t, kSlots> n{};

    int32_t& operator[](int slot) { return n[static_cast<std::size_t>(slot)]; }
    int32_t operator[](int slot) const { return n[static_cast<std::size_t>(slot)]; }
    bool operator==(const TAGJOUKEN&) const = default;
};

// What the export writer knows of a form edition, with its form code: the
// export's view of a row of the edition table (schedule16/EditionTable.h).
struct TAGEDITION : EDITIONTAG {
    int32_t nFormCode = 0;
};

inline constexpr int kTagEditionCount = kBeppyouCount;

// The editions in file order (form blocks 1 to 22): ascending form code.
const std::array<TAGEDITION, kTagEditionCount>& TagEditions();

// The edition whose rows a mapping group holds; null outside 0 to 30.
const TAGEDITION* TagEditionOfGroup(int group);
// The edition of a form code; null for any other code.
const TAGEDITION* TagEditionOfForm(int32_t formCode);

// The edition of each form that the export carries for a fiscal-year end
// (YYYYMMDD); each threshold date belongs to the later range.
struct TAGCHOSENEDITIONS {
    int32_t n1601, n1602, n1604, n1606, n1607, n1608;
    std::array<int32_t, 6> All() const { return {n1601, n1602, n1604, n1606, n1607, n1608}; }
};
TAGCHOSENEDITIONS ChooseTagEditions(int32_t nendoTo);

// The conditions a run starts with: every selection flag 1, everything else 0.
TAGJOUKEN MakeInitialTagJouken();
