// The one "%.Nf" formatter of numbers as text, never "-0".
#include "platform/text/NumberText.h"

#include <algorithm>
#include <cstdio>

std::string FormatFixed(double value, int decimals, int width, bool zeroPad) {
    // Within these bounds the largest double fits the buffer.
    decimals = std::clamp(decimals, 0, 40);
    width = std::clamp(width, 0, 400);
    auto format = [&](double v) {
        char buf[512];
        int n = zeroPad ? std::snprintf(buf, sizeof buf, "%0*.*f", width, decimals, v)
                        : std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, v);
        return std::string(buf, static_cast<size_t>(std::clamp(n, 0, static_cast<int>(sizeof buf) - 1)));
    };
    std::string text = format(value);
    if (text.find('-') != std::string::npos && text.find('0') != std::string::npos &&
        text.find_first_of("123456789") == std::string::npos)
        text = format(0.0);  // -0.4 and -0.0 show as 0
    return text;
}
