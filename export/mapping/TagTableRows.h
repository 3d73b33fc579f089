#pragma once
// The fixed contents of the export mapping table: constant runs of records,
// and per group its row element and the runs its record list is made of. Editions
// that repeat or extend another edition's lines share its runs.
#include <array>
#include <cstdint>
#include <span>

#include "export/mapping/TagTableCounts.h"

struct TagRowDef {
    const char* pszTagName;
    std::array<int32_t, TAG_CODE_COUNT> nCode;  // print-item id per row kind; 0 for none
};

using TagRows = std::span<const TagRowDef>;

// The edition that claims a group (its mapping groups in the edition table)
// gives its form code, its form element and the filler that adds it.
struct TagGroupDef {
    const char* pszRowElement;        // row element; its name and "_" begin every tag name of the group
    std::span<const TagRows> pieces;  // the group's records, in order
};

// Indexed by group number.
extern const std::array<TagGroupDef, TAG_GROUP_COUNT> g_TagGroups;
