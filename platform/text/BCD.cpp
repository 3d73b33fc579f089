// Decimal digits and their text forms.
#include "platform/text/BCD.h"

#include <charconv>
#include <cstdlib>

namespace {

// Holds a number as a sign and two digit strings and does its rounding and layout on those digits,
// so no binary arithmetic touches them. Floating values are first written as text and then take
// the same parser as text input, which ends in Normalise; integers set the digits directly.
// GetString works on copies: it cuts or fills the fraction, carries a round-up through Increment,
// then adds filler, separators and sign.
void Normalise(std::string& integer, std::string& frac) {
    std::size_t nz = integer.find_first_not_of('0');
    // An empty or all-zero integer part becomes "0", so ".5" is stored as "0" and "5".
    integer = nz == std::string::npos ? "0" : integer.substr(nz);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
}

// Adds one unit at the last digit of `digits` (integer and fraction joined).
void Increment(std::string& digits) {
    // The carry runs leftwards through the nines: "199" turns into "100" from the right and then
    // "200".
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    // Reached only when every digit was 9: "999" has become "000" and now becomes "1000".
    digits.insert(digits.begin(), '1');
}

std::string Group(const std::string& integer) {
    std::string out;
    int n = static_cast<int>(integer.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in when the digits still to come, this one included, are a multiple of
        // three: of seven digits, before the second and the fifth.
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(integer[i]);
    }
    return out;
}

}  // namespace

BCD& BCD::SetInteger(long long v) {
    negative_ = v < 0;
    // Negating in unsigned arithmetic also covers the smallest long long, whose magnitude does not
    // fit the signed type.
    unsigned long long mag = negative_ ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    int_ = std::to_string(mag);
    frac_.clear();
    return *this;
}

BCD& BCD::operator=(float v) {
    char buf[64];
    // Without a precision, to_chars gives the shortest digits that read back as the same float, so
    // 0.1f yields "0.1". Fixed form is needed because the parser reads no exponent; "inf" and
    // "nan" end as 0 there.
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return *this = std::string(buf, r.ec == std::errc() ? r.ptr : buf);
}

BCD& BCD::operator=(double v) {
    // Fixed notation of a double can be long: 5e-324 alone takes 326 characters.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
    return *this = std::string(buf, r.ec == std::errc() ? r.ptr : buf);
}

BCD& BCD::operator=(const std::string& text) {
    // Resetting first lets each early return below leave a proper 0.
    negative_ = false;
    int_.assign(1, '0');
    frac_.clear();
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return *this;
    bool neg = false;
    if (text[i] == '+' || text[i] == '-') neg = text[i++] == '-';
    std::string integer, frac;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') integer.push_back(text[i++]);
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') frac.push_back(text[i++]);
    }
    if (integer.empty() && frac.empty()) return *this;
    Normalise(integer, frac);
    int_ = integer;
    frac_ = frac;
    // Negative zero is not kept: "-0.00" is stored as plain 0.
    negative_ = neg && !(int_ == "0" && frac_.empty());
    return *this;
}

std::string BCD::GetString(int flags, int, int width, int decimals, int) const {
    // BCD_ASIS wins over BCD_FIXED, and a negative decimals count also means all stored digits.
    int places = (flags & BCD_ASIS) ? static_cast<int>(frac_.size()) : (flags & BCD_FIXED) ? decimals : 0;
    if (places < 0) places = static_cast<int>(frac_.size());
    std::string integer = int_, frac = frac_;
    if (static_cast<int>(frac.size()) > places) {
        bool up = (flags & BCD_ROUND) && frac[places] >= '5';
        frac.resize(places);
        if (up) {
            // Joining the parts lets the carry cross the point: 9.96 at one place gives "99", then
            // "100", split again into "10" and "0".
            std::string digits = integer + frac;
            Increment(digits);
            integer = digits.substr(0, digits.size() - frac.size());
            frac = digits.substr(digits.size() - frac.size());
        }
    } else {
        frac.append(places - frac.size(), '0');
    }
    std::size_t nz = integer.find_first_not_of('0');
    integer = nz == std::string::npos ? "0" : integer.substr(nz);
    // Zero is judged after rounding, so -0.4 without decimals shows as "0".
    bool zero = integer == "0" && frac.find_first_not_of('0') == std::string::npos;
    std::string sign = (negative_ && !zero && !(flags & BCD_NOSIGN)) ? "-" : "";
    std::string tail = places > 0 ? "." + frac : "";
    auto body = [&] { return (flags & BCD_COMMA) ? Group(integer) : integer; };
    std::string text = body();
    if (flags & BCD_ZEROPAD) {
        // Filler goes in before regrouping, so separators count towards the width: 123 at width 6
        // with commas becomes "00,123".
        while (static_cast<int>(sign.size() + text.size() + tail.size()) < width) {
            integer.insert(integer.begin(), '0');
            text = body();
        }
    }
    return sign + text + tail;
}
