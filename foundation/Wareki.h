#pragma once
// An era date: the YYYYMMDD number and the era parts side by side.
#include <cstdint>

// The parts are 16-bit: an era year stays within four digits even for
// 9999-12-31, and a dozen of these sit in every fixed-asset record.
struct WAREKIDATA {
    int32_t YMD = 0;      // YYYYMMDD; 0 when unset or not a valid date
    int16_t Era = 0;      // 1-based era code; 0 = not given
    int16_t EraYear = 0;  // 0 = not given
    int16_t Month = 0;    // 0 = not given
    int16_t Day = 0;      // 0 = not given
    bool operator==(const WAREKIDATA&) const = default;
};
static_assert(sizeof(WAREKIDATA) == 12);

// A date part from a wider number (typed text, a control): a number beyond
// 16 bits stays out of every date's range rather than wrapping into one.
constexpr int16_t WarekiPart(int64_t value) {
    return value > INT16_MAX ? INT16_MAX : value < INT16_MIN ? INT16_MIN : static_cast<int16_t>(value);
}
