#pragma once
// The statutory rate tables of the fixed-asset calculators, indexed by useful
// life in years 0 to 100: rates in thousandths, guarantee rates in
// hundred-thousandths, residual ratios of the fixed-asset tax in thousandths.
// The values without a rule are those of the appended tables of the
// ordinance on useful lives; the others are built from their rule below.
#include <array>
#include <cstdint>

namespace rate_tables {

inline constexpr int kMaxLife = 100;
using Table = std::array<uint32_t, kMaxLife + 1>;

// Old declining-balance rates (thousandths).
inline constexpr Table kKyuuTeiritu = {{
    1000, 1000, 684, 536, 438, 369, 319, 280, 250, 226,  // 0-9
    206,  189,  175, 162, 152, 142, 134, 127, 120, 114,  // 10-19
    109,  104,  99,  95,  92,  88,  85,  82,  79,  76,   // 20-29
    74,   72,   69,  67,  66,  64,  62,  60,  59,  57,   // 30-39
    56,   55,   53,  52,  51,  50,  49,  48,  47,  46,   // 40-49
    45,   44,   43,  43,  42,  41,  40,  40,  39,  38,   // 50-59
    38,   37,   36,  36,  35,  35,  34,  34,  33,  33,   // 60-69
    32,   32,   32,  31,  31,  30,  30,  30,  29,  29,   // 70-79
    28,   28,   28,  27,  27,  26,  26,  26,  26,  26,   // 80-89
    25,   25,   25,  25,  24,  24,  24,  23,  23,  23,   // 90-99
    23,                                                  // 100
}};

// Old straight-line rates (thousandths).
inline constexpr Table kKyuuTeigaku = {{
    1000, 1000, 500, 333, 250, 200, 166, 142, 125, 111,  // 0-9
    100,  90,   83,  76,  71,  66,  62,  58,  55,  52,   // 10-19
    50,   48,   46,  44,  42,  40,  39,  37,  36,  35,   // 20-29
    34,   33,   32,  31,  30,  29,  28,  27,  27,  26,   // 30-39
    25,   25,   24,  24,  23,  23,  22,  22,  21,  21,   // 40-49
    20,   20,   20,  19,  19,  19,  18,  18,  18,  17,   // 50-59
    17,   17,   17,  16,  16,  16,  16,  15,  15,  15,   // 60-69
    15,   14,   14,  14,  14,  14,  14,  13,  13,  13,   // 70-79
    13,   13,   13,  12,  12,  12,  12,  12,  12,  12,   // 80-89
    12,   11,   11,  11,  11,  11,  11,  11,  11,  11,   // 90-99
    10,                                                  // 100
}};

// Revised rates of the 250% method (thousandths).
inline constexpr Table kKaitei250 = {{
    1000, 1000, 1000, 1000, 1000, 1000, 500, 500, 334, 334,  // 0-9
    334,  250,  250,  200,  200,  200,  167, 167, 143, 143,  // 10-19
    143,  125,  125,  112,  112,  112,  100, 100, 91,  91,   // 20-29
    84,   84,   84,   77,   77,   72,   72,  72,  67,  67,   // 30-39
    67,   63,   63,   59,   59,   59,   56,  56,  53,  53,   // 40-49
    53,   50,   50,   48,   48,   46,   46,  46,  44,  44,   // 50-59
    44,   42,   42,   42,   40,   39,   39,  38,  38,  38,   // 60-69
    38,   36,   36,   35,   35,   34,   34,  33,  33,  33,   // 70-79
    32,   32,   31,   31,   31,   30,   30,  30,  29,  29,   // 80-89
    29,   27,   27,   27,   27,   27,   27,  27,  27,  26,   // 90-99
    26,                                                      // 100
}};

// Guarantee rates of the 250% method (hundred-thousandths).
inline constexpr Table kHoshou250 = {{
    0,    0,    0,    2789, 5274, 6249, 5776, 5496, 5111, 4731,  // 0-9
    4448, 4123, 3870, 3633, 3389, 3217, 3063, 2905, 2757, 2616,  // 10-19
    2517, 2408, 2296, 2226, 2157, 2058, 1989, 1902, 1866, 1803,  // 20-29
    1766, 1688, 1655, 1585, 1532, 1532, 1494, 1425, 1393, 1370,  // 30-39
    1317, 1306, 1261, 1248, 1210, 1175, 1175, 1153, 1126, 1102,  // 40-49
    1072, 1053, 1036, 1028, 1015, 1007, 961,  952,  945,  934,   // 50-59
    895,  892,  882,  847,  847,  847,  828,  828,  810,  800,   // 60-69
    771,  771,  751,  751,  738,  738,  726,  726,  716,  693,   // 70-79
    693,  683,  683,  673,  653,  653,  645,  627,  627,  620,   // 80-89
    603,  649,  632,  615,  598,  594,  578,  563,  549,  549,   // 90-99
    546,                                                         // 100
}};

// Revised rates of the 200% method (thousandths).
inline constexpr Table kKaitei200 = {{
    1000, 1000, 1000, 1000, 1000, 500, 334, 334, 334, 250,  // 0-9
    250,  200,  200,  167,  167,  143, 143, 125, 112, 112,  // 10-19
    112,  100,  100,  91,   84,   84,  84,  77,  72,  72,   // 20-29
    72,   67,   67,   63,   63,   59,  59,  56,  56,  53,   // 30-39
    53,   50,   50,   48,   46,   46,  44,  44,  44,  42,   // 40-49
    42,   40,   39,   39,   38,   38,  38,  36,  35,  35,   // 50-59
    34,   34,   33,   33,   32,   32,  31,  31,  30,  30,   // 60-69
    30,   29,   29,   27,   27,   27,  27,  27,  27,  26,   // 70-79
    26,   26,   24,   24,   24,   24,  23,  23,  23,  22,   // 80-89
    22,   22,   22,   22,   21,   21,  21,  21,  20,  20,   // 90-99
    20,                                                     // 100
}};

// Guarantee rates of the 200% method (hundred-thousandths).
inline constexpr Table kHoshou200 = {{
    0,    0,    0,    11089, 12499, 10800, 9911, 8680, 7909, 7126,  // 0-9
    6552, 5992, 5566, 5180,  4854,  4565,  4294, 4038, 3884, 3693,  // 10-19
    3486, 3335, 3182, 3052,  2969,  2841,  2716, 2624, 2568, 2463,  // 20-29
    2366, 2286, 2216, 2161,  2097,  2051,  1974, 1950, 1882, 1860,  // 30-39
    1791, 1741, 1694, 1664,  1664,  1634,  1601, 1532, 1499, 1475,  // 40-49
    1440, 1422, 1422, 1370,  1370,  1337,  1288, 1281, 1281, 1240,  // 50-59
    1240, 1201, 1201, 1165,  1165,  1130,  1130, 1097, 1097, 1065,  // 60-69
    1034, 1034, 1006, 1063,  1035,  1007,  980,  954,  929,  929,   // 70-79
    907,  884,  929,  907,   885,   864,   885,  864,  844,  863,   // 80-89
    844,  825,  807,  790,   807,   790,   773,  757,  773,  757,   // 90-99
    742,                                                            // 100
}};

namespace detail {

// a / b rounded half up, for positive integers.
constexpr uint32_t DivHalfUp(uint32_t a, uint32_t b) { return (2 * a + b) / (2 * b); }

// Declining-balance rate of a multiple (2500 for 250%, 2000 for 200%) of the
// straight-line rate: multiple / life rounded half up, at most 1000.
constexpr Table DecliningRates(uint32_t multiple) {
    Table t{};
    t[0] = t[1] = 1000;
    for (uint32_t life = 2; life <= kMaxLife; ++life) {
        const uint32_t r = DivHalfUp(multiple, life);
        t[life] = r < 1000 ? r : 1000;
    }
    return t;
}

// New straight-line rate: 1000 / life rounded up.
constexpr Table StraightRates() {
    Table t{};
    t[0] = t[1] = 1000;
    for (uint32_t life = 2; life <= kMaxLife; ++life) t[life] = (1000 + life - 1) / life;
    return t;
}

// Residual ratio of the fixed-asset tax: 1000 less the old declining-balance
// rate, halved (rounded half up) in the first year; lives 0 and 1 take the
// value of life 2.
constexpr Table ResidualRatios(bool firstYear) {
    Table t{};
    for (uint32_t life = 2; life <= kMaxLife; ++life) {
        const uint32_t rate = kKyuuTeiritu[life];
        t[life] = 1000 - (firstYear ? DivHalfUp(rate, 2) : rate);
    }
    t[0] = t[1] = t[2];
    return t;
}

}  // namespace detail

// 250% declining-balance rates (thousandths).
inline constexpr Table kTeiritu250 = detail::DecliningRates(2500);
// 200% declining-balance rates (thousandths).
inline constexpr Table kTeiritu200 = detail::DecliningRates(2000);
// New straight-line rates (thousandths).
inline constexpr Table kTeigaku = detail::StraightRates();
// Residual ratio of the first year (thousandths).
inline constexpr Table kZanzonrituSyonendo = detail::ResidualRatios(true);
// Residual ratio of the later years (thousandths).
inline constexpr Table kZanzonritu = detail::ResidualRatios(false);

}  // namespace rate_tables
