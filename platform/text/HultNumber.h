#pragma once
// Exact decimal number (a GMP rational): amounts go in as doubles or texts,
// are computed exactly and come out as text after the rounding asked for.
#include <cstdint>
#include <string>

#include <gmpxx.h>

class CHultNumber {
public:
    // GetString flags. The three business rounding methods round to a whole
    // number (or to `decimals` digits with GS_FIXED):
    static constexpr short GS_KEEP_FRACTION = 1;  // no rounding: the exact value, up to kMaxFraction digits
    static constexpr short GS_FRACTION_2 = 2;     // no effect of its own (used together with 1)
    static constexpr short GS_FIXED = 8;          // round to `decimals` digits (when >= 0) and show them all
    static constexpr short GS_GROUP = 64;         // group the integer digits by thousands with ","
    static constexpr short GS_DOWN = 256;         // toward zero (切捨て)
    static constexpr short GS_HALF_UP = 512;      // half away from zero (四捨五入)
    static constexpr short GS_UP = 1024;          // away from zero (切上げ)
    // Without 1 and without any of 256/512/1024 the value is rounded half away
    // from zero. Where several rounding bits are set, 256 wins over 512, 512 over 1024.
    static constexpr int kMaxFraction = 18;

    CHultNumber() = default;
    CHultNumber(double value);
    CHultNumber(int value) : m_value(value) {}
    CHultNumber(long value) : m_value(value) {}
    CHultNumber(long long value);
    CHultNumber(const char* text);
    CHultNumber(const std::string& text);
    explicit CHultNumber(const mpq_class& value) : m_value(value) {}

    CHultNumber& operator=(double value) { return *this = CHultNumber(value); }
    CHultNumber& operator=(const std::string& text) { return *this = CHultNumber(text); }
    CHultNumber& operator=(const char* text) { return *this = CHultNumber(text); }
    CHultNumber(const CHultNumber&) = default;
    CHultNumber& operator=(const CHultNumber&) = default;

    friend CHultNumber operator+(const CHultNumber& a, const CHultNumber& b);
    friend CHultNumber operator-(const CHultNumber& a, const CHultNumber& b);
    friend CHultNumber operator*(const CHultNumber& a, const CHultNumber& b);
    // A division by zero answers 0.
    friend CHultNumber operator/(const CHultNumber& a, const CHultNumber& b);

    friend int operator==(const CHultNumber& a, const CHultNumber& b) { return a.m_value == b.m_value; }
    friend int operator!=(const CHultNumber& a, const CHultNumber& b) { return a.m_value != b.m_value; }
    friend int operator<(const CHultNumber& a, const CHultNumber& b) { return a.m_value < b.m_value; }
    friend int operator<=(const CHultNumber& a, const CHultNumber& b) { return a.m_value <= b.m_value; }
    friend int operator>(const CHultNumber& a, const CHultNumber& b) { return a.m_value > b.m_value; }
    friend int operator>=(const CHultNumber& a, const CHultNumber& b) { return a.m_value >= b.m_value; }

    // Text of the value after the rounding that `flags` asks for. `intDigits`
    // and `width` are accepted for the callers' sake and do not cut the text;
    // `decimals` is the number of fraction digits kept with GS_FIXED.
    std::string GetString(short flags, short intDigits = -1, short width = -1, short decimals = 0,
                          short reserved = 0) const;

    double GetDouble() const;
    bool IsValidText() const { return m_validText; }
    const mpq_class& Value() const { return m_value; }

    // Parses a decimal text ("-12.5", "+3", "1,234.5", " 7 "): false when it is not one.
    static bool ParseDecimal(const std::string& text, mpq_class& out);

private:
    mpq_class m_value{0};
    bool m_validText = true;
};

// Reads a decimal text as a double, whatever the locale; 0 when it is none.
double TextToDouble(const std::string& text);

// An amount rounded with the flags and read back as a double, as the callers do.
double RoundAmount(double value, short flags);
