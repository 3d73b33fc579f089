#pragma once
// The one "%.Nf"-style formatter of numbers written as text: a value that
// shows as zero never carries a minus sign ("-0").
#include <string>

// printf "%.<decimals>f", with a minimum `width` (spaces on the left, or
// zeros after the sign when zeroPad), as "%0<width>.<decimals>f" would give.
std::string FormatFixed(double value, int decimals = 0, int width = 0, bool zeroPad = false);
