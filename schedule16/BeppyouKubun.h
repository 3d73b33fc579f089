#pragma once
// The schedule-16 form codes (BEPPYOU_KUBUN) and the 22 form editions in
// their fixed order: the order of creation, reading, writing and of every
// loop over all forms.
#include <array>
#include <cstdint>

// A form code is 16, two digits of the form number and two of the edition
// (00 base, 08 H18, 09 H19, 33, 34, 35, 37).
enum BEPPYOU_KUBUN : int32_t {
    BK_1601 = 160100,
    BK_1602 = 160200,
    BK_1605 = 160500,
    BK_1606 = 160600,
    BK_1601H18 = 160108,
    BK_1602H18 = 160208,
    BK_1605H18 = 160508,
    BK_1606H18 = 160608,
    BK_1607H18 = 160708,
    BK_1601H19 = 160109,
    BK_1602H19 = 160209,
    BK_1604H19 = 160409,
    BK_1606H19 = 160609,
    BK_1607H19 = 160709,
    BK_1608H19 = 160809,
    BK_1606H33 = 160633,
    BK_1601H34 = 160134,
    BK_1602H34 = 160234,
    BK_1604H34 = 160434,
    BK_1608H35 = 160835,
    BK_1604H37 = 160437,
    BK_1606H37 = 160637,
    BK_16XXALL = 160000,  // all forms (SetDefault only)
    BK_JOUKEN = 900000,   // the block shared by all forms
};

// Layout of an edition's settings block: one row table (16(1), 16(2), 16(4)),
// two row tables (deferred assets) or the short block (lump-sum and
// small-amount forms).
enum class BepDesign : int { ONE_TABLE, TWO_TABLE, SHORT };

struct BEPPYOUEDITION {
    int32_t code;
    const char* suffix;  // of the edition's two stored columns: "1601H19"
    BepDesign design;
    int32_t defaultCase;  // output case after SetDefault
};

inline constexpr int kBeppyouCount = 22;

// The editions in member order.
inline constexpr std::array<BEPPYOUEDITION, kBeppyouCount> kBeppyouEditions{{
    {BK_1601, "1601", BepDesign::ONE_TABLE, 1},
    {BK_1602, "1602", BepDesign::ONE_TABLE, 1},
    {BK_1605, "1605", BepDesign::TWO_TABLE, 2},
    {BK_1606, "1606", BepDesign::SHORT, 2},
    {BK_1601H18, "1601H18", BepDesign::ONE_TABLE, 1},
    {BK_1602H18, "1602H18", BepDesign::ONE_TABLE, 1},
    {BK_1605H18, "1605H18", BepDesign::TWO_TABLE, 2},
    {BK_1606H18, "1606H18", BepDesign::SHORT, 2},
    {BK_1607H18, "1607H18", BepDesign::SHORT, 2},
    {BK_1601H19, "1601H19", BepDesign::ONE_TABLE, 1},
    {BK_1602H19, "1602H19", BepDesign::ONE_TABLE, 1},
    {BK_1604H19, "1604H19", BepDesign::ONE_TABLE, 1},
    {BK_1606H19, "1606H19", BepDesign::TWO_TABLE, 2},
    {BK_1607H19, "1607H19", BepDesign::SHORT, 2},
    {BK_1608H19, "1608H19", BepDesign::SHORT, 2},
    {BK_1606H33, "1606H33", BepDesign::TWO_TABLE, 2},
    {BK_1601H34, "1601H34", BepDesign::ONE_TABLE, 1},
    {BK_1602H34, "1602H34", BepDesign::ONE_TABLE, 1},
    {BK_1604H34, "1604H34", BepDesign::ONE_TABLE, 1},
    {BK_1608H35, "1608H35", BepDesign::SHORT, 2},
    {BK_1604H37, "1604H37", BepDesign::ONE_TABLE, 1},
    {BK_1606H37, "1606H37", BepDesign::TWO_TABLE, 2},
}};

// The member index (0 to 21) of a form code; -1 for any other code.
constexpr int BeppyouIndex(int32_t code) {
    for (int i = 0; i < kBeppyouCount; ++i)
        if (kBeppyouEditions[i].code == code) return i;
    return -1;
}
