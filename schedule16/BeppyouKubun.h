#pragma once
// The schedule-16 form codes, apart from the edition table so that the
// classes the table makes can name their own code.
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
