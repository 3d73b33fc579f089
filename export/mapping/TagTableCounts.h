#pragma once
// The sizes of the export mapping table, apart from it so that its fixed
// contents (TagTableRows.h) need not include the table.

// Mapping groups 0 to 30; each is the row element of one form edition.
constexpr int TAG_GROUP_COUNT = 31;
// Code columns c0 to c5, one per row kind 0 to 5.
constexpr int TAG_CODE_COUNT = 6;
