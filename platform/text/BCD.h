#pragma once
// Exact decimal number of the tool library: holds a value as decimal digits
// and writes it as text with a choice of sign, decimals, zero filler and
// thousands separators.
#include <string>

// Flags of BCD::GetString.
inline constexpr int BCD_NOSIGN = 0x01;   // no minus sign
inline constexpr int BCD_ZEROPAD = 0x02;  // leading "0" filler up to the width
inline constexpr int BCD_FIXED = 0x04;    // exactly `decimals` digits after the point
inline constexpr int BCD_ASIS = 0x08;     // every stored digit (decimals ignored)
inline constexpr int BCD_ROUND = 0x10;    // cut digits round half away from zero (else they are dropped)
inline constexpr int BCD_COMMA = 0x40;    // "," between groups of three integer digits

class BCD {
public:
    BCD() = default;
    BCD& operator=(short v) { return SetInteger(v); }
    BCD& operator=(int v) { return SetInteger(v); }
    BCD& operator=(long v) { return SetInteger(v); }
    BCD& operator=(float v);
    BCD& operator=(double v);
    // Decimal text: blanks, an optional sign, digits, an optional point and
    // digits. Other text gives 0.
    BCD& operator=(const std::string& text);

    // The value as text. Without BCD_FIXED or BCD_ASIS it is written without
    // decimals. `width` counts every character and is used only with
    // BCD_ZEROPAD. A value that shows as zero never carries a sign. The second
    // and last arguments are kept for the callers and have no effect.
    std::string GetString(int flags, int unused1, int width, int decimals, int unused2) const;

private:
    BCD& SetInteger(long long v);
    bool negative_ = false;
    std::string int_ = "0";  // no leading zeros except a lone "0"
    std::string frac_;       // no trailing zeros
};
