#pragma once
// The one "%.Nf"-style formatter of numbers written as text: a value that
// shows as zero never carries a minus sign ("-0").
#include <cmath>
#include <string>

// Whole yen held in a double are exact below 2^53: an amount is taken only
// within this magnitude (a stored one when it is read, a total before it is
// written), so that every amount the program writes is the one it computed.
inline constexpr double kExactAmountBound = 9007199254740992.0;  // 2^53
// True for an amount within the bound (false for NaN and infinities).
inline bool IsExactAmount(double value) { return std::fabs(value) < kExactAmountBound; }

// printf "%.<decimals>f", with a minimum `width` (spaces on the left, or
// zeros after the sign when zeroPad), as "%0<width>.<decimals>f" would give.
std::string FormatFixed(double value, int decimals = 0, int width = 0, bool zeroPad = false);
