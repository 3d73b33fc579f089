#pragma once
// An era date: the YYYYMMDD number and the era parts side by side.
#include <cstdint>

struct WAREKIDATA {
    int32_t YMD = 0;      // YYYYMMDD; 0 when unset or not a valid date
    int32_t Era = 0;      // 1-based era code; 0 = not given
    int32_t EraYear = 0;  // 0 = not given
    int32_t Month = 0;    // 0 = not given
    int32_t Day = 0;      // 0 = not given
    bool operator==(const WAREKIDATA&) const = default;
};
static_assert(sizeof(WAREKIDATA) == 5 * sizeof(int32_t));
