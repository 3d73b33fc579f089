#pragma once
// The edition table of the schedule-16 forms (their codes: BeppyouKubun.h):
// one row per legal edition of a form with everything that differs between
// editions (settings block, classes, print items, date rule, print extras,
// the conditions dialog's entry and what the export writer knows of it).
// Every list of editions in the program is derived from these rows; their
// order is the order of creation, reading, writing and of every loop over all
// forms.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "schedule16/BeppyouKubun.h"

class CQVBeppyou;
class CQVBepInfo;
class CQVOutPutB60S6XXX;

// Layout of an edition's settings block: one row table (16(1), 16(2), 16(4)),
// two row tables (deferred assets) or the short block (lump-sum and
// small-amount forms).
enum class BepDesign : int { ONE_TABLE, TWO_TABLE, SHORT };

// How the export writes the rows of a form block.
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

// The small-amount note of page 1 and the fields it goes into.
enum class PrintNote : std::uint8_t { NONE, FORM1601, FORM1602 };

// What the printed form of an edition carries besides its lines.
struct EDITIONPRINT {
    int32_t reportCode = 0;                    // the print setting's report code of the form
    PrintNote shougakuNote = PrintNote::NONE;  // small-amount note on page 1
    bool monthCount = false;                   // the month count item of the header
    bool blankPlaceholders = false;            // date placeholders on blank lines
    bool shougakuTotal = false;                // the small-amount total on page 1
};

// The edition in the export conditions dialog and in the list of forms
// without data.
struct EDITIONDIALOG {
    int box = 0;            // the form box (1, 2, 4, 6, 7, 8) whose state its selection flag takes; 0: none
    bool fiveCases = true;  // its output-case list offers all five cases
    int skipOrder = 0;      // place in the list of forms without data, ascending (gaps leave room); 0: never listed
};

// What the export writer knows of an edition.
struct EDITIONTAG {
    const char* pszFormElement = nullptr;
    std::array<int, 2> nGroup{-1, -1};  // mapping groups in file order; the second is -1 for one row set
    TagBlockKind kind = TagBlockKind::Plain;
    TagRowRule rule = TagRowRule::A;
    TagWorked worked = TagWorked::A;
    const char* pszFootnote = nullptr;  // footnote element, null when the block has none
    int nFlagSlot = -1;                 // slots in the export conditions (TAGJOUKEN)
    int nCountSlot = -1;
    int nToukiSlot = -1;  // current-period count slot; -1 when the edition has none
};

// `currentFrom` of an edition the export no longer writes.
inline constexpr int32_t kNotCurrent = -1;

struct BEPPYOUEDITION {
    int32_t code = 0;
    const char* suffix = "";  // form number and era: the edition's two stored columns end in it ("1601H19")
    BepDesign design = BepDesign::SHORT;
    int32_t defaultCase = 0;     // output case after SetDefault
    int32_t storedZeroCase = 0;  // the case a stored 0 reads as (0: it stays 0)
    std::unique_ptr<CQVBeppyou> (*makeBuilder)() = nullptr;
    std::unique_ptr<CQVBepInfo> (*makeBepInfo)(int32_t defaultCase) = nullptr;  // given the row's
    std::unique_ptr<CQVOutPutB60S6XXX> (*makeOutPut)() = nullptr;  // without its print items
    // The print-item selection list, 'A' to 'J'.
    char itemList = 0;
    // First fiscal-year end (YYYYMMDD) from which it is its form's current
    // edition; the earliest current edition of a form also serves every
    // earlier end.
    int32_t currentFrom = kNotCurrent;
    int32_t filedBefore = 0;  // filed only for fiscal years that start before this date; 0: no end
    EDITIONPRINT print;
    EDITIONDIALOG dialog;
    EDITIONTAG tag;

    int FormNumber() const { return code / 100 % 100; }
    bool IsCurrent() const { return currentFrom != kNotCurrent; }
    // "H19"; empty for the base edition.
    std::string_view Era() const { return std::string_view(suffix).substr(4); }
};

inline constexpr int kBeppyouCount = 22;

// The editions in member order.
extern const std::array<BEPPYOUEDITION, kBeppyouCount> kBeppyouEditions;

// The member index (0 to 21) of a form code; -1 for any other code.
int BeppyouIndex(int32_t code);
// The row of a form code; null for any other code.
const BEPPYOUEDITION* FindEdition(int32_t code);
// The current edition of a form number for a fiscal-year end (YYYYMMDD);
// 0 when the form has no current edition.
int32_t CurrentEditionOf(int formNumber, int32_t nendoTo);
