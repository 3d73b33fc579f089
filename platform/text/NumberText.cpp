// The one "%.Nf" formatter of numbers as text, never "-0", whatever the locale.
#include "platform/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Whole amounts are most of what is formatted; below 2^53 every double is
// exact in an int64 and its fraction is exact, so rounding half to even by
// hand gives what to_chars gives, without its general conversion.
bool FormatWhole(double value, std::string& text) {
    if (!IsExactAmount(value)) return false;
    double whole = std::trunc(value);
    const double frac = std::fabs(value - whole);
    if (frac > 0.5 || (frac == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += value < 0 ? -1.0 : 1.0;
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<std::int64_t>(whole));
    text.assign(buf, r.ptr);  // an int64 zero has no sign
    return true;
}

}  // namespace

std::string FormatFixed(double value, int decimals, int width, bool zeroPad) {
    if (decimals == 0 && width <= 0) {
        std::string text;
        if (FormatWhole(value, text)) return text;
    }
    // Within these bounds the largest double fits the buffer.
    decimals = std::clamp(decimals, 0, 40);
    width = std::clamp(width, 0, 400);
    // printf's "%f" takes the decimal point of the C locale of the moment,
    // which an application may have set to the user's; to_chars never does.
    auto format = [&](double v) {
        char buf[512];
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
        std::string text(buf, r.ec == std::errc() ? r.ptr : buf);
        if (static_cast<int>(text.size()) < width) {
            std::size_t pad = static_cast<std::size_t>(width) - text.size();
            bool finite = text.find_first_of("0123456789") != std::string::npos;
            if (zeroPad && finite)
                text.insert(text[0] == '-' ? 1 : 0, pad, '0');
            else
                text.insert(0, pad, ' ');
        }
        return text;
    };
    std::string text = format(value);
    if (text.find('-') != std::string::npos && text.find('0') != std::string::npos &&
        text.find_first_of("123456789") == std::string::npos)
        text = format(0.0);  // -0.4 and -0.0 show as 0
    return text;
}
