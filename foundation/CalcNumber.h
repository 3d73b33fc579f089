#pragma once
// Exact arithmetic of the calculators. Amounts are stored as doubles in the
// records, but every product, quotient and sum that a rule rounds is taken
// exactly here: a rational of 128-bit integers, read from a double by its
// shortest decimal text (as the platform's decimal type reads it), so that
// 1.15 × 100 is 115 and never 114.99999999999999. A value that outgrows 128
// bits moves to a GMP rational, so no result is ever approximate.
//
// The rounding modes are those of the decimal type's text output:
//   256  toward zero to a whole amount,
//   512  half away from zero to a whole amount,
//   1024 away from zero to a whole amount (256 wins over 512, 512 over 1024),
//   1 (and 3) without any of them: the exact value is kept (running factors).
// RoundAmount and RoundFactor below are the two ways a calculator rounds.
#include <cstdint>
#include <memory>
#include <string_view>

#include <gmpxx.h>

// A double's shortest decimal text ("1.15", "-2.5e-07", "1e+20", as
// std::to_chars writes it) taken apart: value = ±mantissa × 10^scale.
struct DecimalParts {
    bool negative = false;
    __int128 mantissa = 0;
    int scale = 0;
};
// Reads exactly the characters of `text` (the text of std::to_chars has no
// terminator, so nothing past it may count); false for a text of another
// form, with `parts` cleared.
bool ParseDecimalParts(std::string_view text, DecimalParts& parts);

class CCalcNumber {
public:
    CCalcNumber() = default;
    CCalcNumber(int value) : m_num(value) {}
    CCalcNumber(long value) : m_num(value) {}
    CCalcNumber(long long value) : m_num(value) {}
    CCalcNumber(unsigned value) : m_num(value) {}
    // By the shortest decimal text of the double; a value that is not finite is 0.
    CCalcNumber(double value);
    // A decimal text ("12.5", "-3", "1,000"); false leaves 0 when it is none.
    static bool FromText(const char* text, CCalcNumber& out);
    // numerator / denominator; 0 for a zero denominator.
    static CCalcNumber Ratio(long long numerator, long long denominator);

    friend CCalcNumber operator+(const CCalcNumber& a, const CCalcNumber& b);
    friend CCalcNumber operator-(const CCalcNumber& a, const CCalcNumber& b);
    friend CCalcNumber operator*(const CCalcNumber& a, const CCalcNumber& b);
    // A zero divisor gives 0: the callers guard their divisors and take 0.
    friend CCalcNumber operator/(const CCalcNumber& a, const CCalcNumber& b);
    CCalcNumber& operator+=(const CCalcNumber& b) { return *this = *this + b; }
    CCalcNumber& operator-=(const CCalcNumber& b) { return *this = *this - b; }

    // -1, 0 or 1.
    int Compare(const CCalcNumber& b) const;
    friend bool operator==(const CCalcNumber& a, const CCalcNumber& b) { return a.Compare(b) == 0; }
    friend bool operator<(const CCalcNumber& a, const CCalcNumber& b) { return a.Compare(b) < 0; }
    friend bool operator<=(const CCalcNumber& a, const CCalcNumber& b) { return a.Compare(b) <= 0; }
    friend bool operator>(const CCalcNumber& a, const CCalcNumber& b) { return a.Compare(b) > 0; }
    friend bool operator>=(const CCalcNumber& a, const CCalcNumber& b) { return a.Compare(b) >= 0; }
    int Sign() const;

    // The nearest double (exact for every whole amount below 2^53).
    double GetDouble() const;
    // Rounded to a whole number by 256, 512 or 1024 (see above); any other
    // mode rounds toward zero.
    double GetWhole(int mode) const;
    bool IsBig() const { return m_big != nullptr; }
    // The value as a fraction of 128-bit integers, the denominator above 0;
    // false for a value that outgrew them (IsBig).
    bool GetParts(__int128& numerator, __int128& denominator) const {
        numerator = m_num;
        denominator = m_den;
        return !m_big;
    }
    // The exact value as a GMP rational in lowest terms.
    mpq_class Exact() const;

private:
    static CCalcNumber FromBig(const mpq_class& value);
    mpq_class ToBig() const;
    void Normalize();

    __int128 m_num = 0;
    __int128 m_den = 1;                      // always above 0
    std::shared_ptr<const mpq_class> m_big;  // set only when 128 bits did not hold the value
};

// base^exponent, exactly, in about log2(exponent) products (1 for an
// exponent of 0 or less).
CCalcNumber Power(CCalcNumber base, int exponent);

// An amount rounded by a rule of the calculators: modes 256, 512 and 1024 as
// above; mode 1 (the monthly base amount, the month apportionment of an
// amount) and mode 264 give whole yen toward zero, so that the placed
// fractions make the months add up to the rounded total.
double RoundAmount(const CCalcNumber& value, int mode);
// A running factor (products of ratios) with the mode that keeps the
// fraction (1 or 3): the exact value; with 256, 512 or 1024 as RoundAmount.
double RoundFactor(const CCalcNumber& value, int mode);
