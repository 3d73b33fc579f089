#pragma once
// What the export writer knows of each of the 22 form editions, as one table
// in file order: its form element, the mapping groups of its rows, how its
// block is written, which rule tells the kind of a line, which elements are
// worked out instead of read through the mapping record, its footnote and
// its slots in the export conditions (TAGJOUKEN).
#include <array>
#include <cstdint>
#include <string>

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

// How the rows of a form block are written.
enum class TagBlockKind : std::uint8_t {
    Plain,      // one row set
    MonthPair,  // one row set whose month pair is written together (16(1), 16(2) from 2007)
    Deferred,   // the even write-off rows, then the one-time write-off rows
    LumpSum,    // the detail range, then the one current-period element
};

// The rule that turns a line into its row kind (the code column it reads).
enum class TagRowRule : std::uint8_t { A, B, C, D };

// The elements an edition works out itself.
enum class TagWorked : std::uint8_t {
    A,             // 16(1)/16(2) before 2007: acquisition date parts and the month fraction
    B,             // 16(1) from 2007: date parts, the asset's and the period's month counts
    C,             // 16(2) from 2007: as B, the transitional flag and two cleaned texts
    D,             // 16(4): date parts
    DE,            // 16(4) from 2025: date parts and the transitional lease period
    FTable,        // deferred assets before 2007: acquisition era by the edition's table
    FEra,          // deferred assets from 2007: acquisition era by the era table
    GNoEra,        // lump-sum before 2007: the year parts without the era names
    G,             // lump-sum from 2007: the year parts with the era names
    HAcquisition,  // small-amount 2006: the acquisition month
    HService,      // small-amount from 2007: the month put into service
};

struct TAGEDITION {
    int32_t nFormCode;
    const char* pszFormElement;
    std::array<int, 2> nGroup;  // row groups in file order; the second is -1 for one row set
    TagBlockKind kind;
    TagRowRule rule;
    TagWorked worked;
    const char* pszFootnote;  // footnote element, null when the block has none
    int nFlagSlot;
    int nCountSlot;
    int nToukiSlot;  // current-period count slot; -1 when the edition has none
};

inline constexpr int kTagEditionCount = 22;

// The editions in file order (form blocks 1 to 22).
extern const std::array<TAGEDITION, kTagEditionCount> g_TagEditions;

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
