#pragma once
// The fixed contents of the export mapping table: constant runs of records,
// and per group the runs its record list is made of and who fills it. Editions
// that repeat or extend another edition's lines share its runs.
#include <array>
#include <cstdint>
#include <span>

#include "export/mapping/TagExportTable.h"

// The table's fillers, in the order in which the table runs them.
enum class TagFiller : std::uint8_t { Base, H18, H19, H33, H34, H35, H37 };

struct TagRowDef {
    const char* pszTagName;
    std::array<int32_t, TAG_CODE_COUNT> nCode;  // print-item id per row kind; 0 for none
};

using TagRows = std::span<const TagRowDef>;

struct TagGroupDef {
    TAGGROUPINFO info;
    TagFiller filler;
    std::span<const TagRows> pieces;  // the group's records, in order
};

// Indexed by group number.
extern const std::array<TagGroupDef, TAG_GROUP_COUNT> g_TagGroups;
