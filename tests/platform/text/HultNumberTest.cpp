// Exact decimals: rounding modes, formatting and arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "platform/text/HultNumber.h"

namespace {

// The value enters as a double, so a case tests the conversion to decimal together with the
// rounding that flags selects.
struct RoundCase {
    double value;
    short flags;
    const char* expected;
};

}  // namespace

// Mode 256 cuts toward zero, 512 rounds halves away from zero, and 1024 moves any remaining
// fraction away from zero, so -0.2 becomes -1. A negative value that ends at zero loses its sign:
// -0.4 under 256 is "0".
TEST(HultNumber, BusinessRoundingModes) {
    const RoundCase cases[] = {
        {1234.4, 256, "1234"},  {1234.5, 256, "1234"},  {1234.9, 256, "1234"},
        {-1234.9, 256, "-1234"}, {-0.4, 256, "0"},
        {1234.4, 512, "1234"},  {1234.5, 512, "1235"},  {-1234.5, 512, "-1235"},
        {2.5, 512, "3"},        {-2.5, 512, "-3"},      {0.49999, 512, "0"}, {-0.4, 512, "0"},
        {1234.01, 1024, "1235"}, {1234.0, 1024, "1234"}, {-1234.01, 1024, "-1235"},
        {-0.2, 1024, "-1"},     {0.0, 1024, "0"},
        {264.5, 264, "264"},    // 8 with -1/0 decimals rounds to whole
        {0.1, 256, "0"},
    };
    for (const auto& c : cases) {
        CHultNumber n(c.value);
        EXPECT_EQ(n.GetString(c.flags, -1, -1, 0, 0), c.expected) << c.value << " flags " << c.flags;
    }
}

TEST(HultNumber, DoublesEnterAsTheirShortestDecimalText) {
    // 0.1 + 0.2 in binary is 0.30000000000000004; the decimal type sees 0.1 and 0.2.
    CHultNumber sum = CHultNumber(0.1) + CHultNumber(0.2);
    // Equality is exact here, with no tolerance: a sum taken in binary would miss 0.3.
    EXPECT_TRUE(sum == CHultNumber("0.3"));
    // 1.005 is stored below 1.005 as a double; its shortest text is exact.
    EXPECT_EQ(CHultNumber(1.005 * 1000).GetString(512), "1005");
    // 0.125 is a power of two, so the binary product is already exactly 12500 and rounding has
    // nothing to change.
    EXPECT_EQ(CHultNumber(100000 * 0.125).GetString(512), "12500");
}

// Flag 1 keeps the fraction. A third has no finite decimal form, so its text stops after a fixed
// run of digits, while a whole value such as -3.0 prints without a decimal point.
TEST(HultNumber, KeepFractionAndStability) {
    CHultNumber third = CHultNumber(1) / CHultNumber(3);
    EXPECT_EQ(third.GetString(1), "0.333333333333333333");
    EXPECT_EQ(CHultNumber(0.25).GetString(1), "0.25");
    EXPECT_EQ(CHultNumber(-3.0).GetString(1), "-3");
    EXPECT_EQ(CHultNumber(0.9 * 0.9).GetString(3), "0.81");
    // Rounding the read-back value again changes nothing.
    double once = RoundAmount(98765.4321, 512);
    // Comparing doubles with == is sound because a whole number of this size is held exactly.
    EXPECT_EQ(once, 98765.0);
    EXPECT_EQ(RoundAmount(once, 512), once);
}

// Bit 64 groups the whole part in threes, and the sign takes no part in the grouping. The 15s
// passed here add no fill: the nine characters of 1,234,567 come back alone.
TEST(HultNumber, FormattingFlags) {
    EXPECT_EQ(CHultNumber(1234567.0).GetString(64, 15, 15, 0, 0), "1,234,567");
    EXPECT_EQ(CHultNumber(-1234567.0).GetString(64, 15, 15, 0, 0), "-1,234,567");
    // 72 is 64 | 8, grouping plus fixed decimals: 1234.5 gains a zero. With no mode bit set the
    // last place still rounds, so 12.345 ends in 35.
    EXPECT_EQ(CHultNumber("1234.5").GetString(72, -1, -1, 2, 0), "1,234.50");
    EXPECT_EQ(CHultNumber("12.345").GetString(72, -1, -1, 2, 0), "12.35");
    EXPECT_EQ(CHultNumber(999.0).GetString(64), "999");
}

TEST(HultNumber, ArithmeticComparisonAndZero) {
    EXPECT_EQ((CHultNumber(0.0) * CHultNumber(1000.0)).GetString(256), "0");
    // Division by zero yields 0 instead of throwing or giving an infinity, so a caller that must
    // tell the two apart has to test the divisor first.
    EXPECT_EQ((CHultNumber(5.0) / CHultNumber(0.0)).GetString(1), "0");
    // The comparison is by value: as plain text, "10" would sort below "9.99".
    EXPECT_TRUE(CHultNumber("10") > CHultNumber("9.99"));
    EXPECT_TRUE(CHultNumber("1.50") == CHultNumber(1.5));
    EXPECT_TRUE(CHultNumber("2") >= CHultNumber(2));
    EXPECT_TRUE(CHultNumber("2") != CHultNumber(3));
    EXPECT_EQ((CHultNumber("7") - CHultNumber("10")).GetString(512), "-3");
    // A bad character spoils the whole text. The value becomes 0 and not the leading 12, so
    // IsValidText is what tells it from a real zero.
    CHultNumber bad("12x");
    EXPECT_FALSE(bad.IsValidText());
    EXPECT_EQ(bad.GetString(512), "0");
    EXPECT_EQ(TextToDouble("1234.5"), 1234.5);
    EXPECT_EQ(TextToDouble("abc"), 0.0);
}

// With bit 8 the decimals argument sets the place to round at, and the mode bit sets the
// direction: at two places 1.005 gives 1.01, 1.00 and 1.01 under 512, 256 and 1024. The sign is
// settled after rounding, so -0.004 prints 0.00. Large values print all their digits, never an
// exponent.
TEST(HultNumber, EveryModeAtFixedDecimalsTiesAndLargeAmounts) {
    // Doubles enter as their shortest text, so 1.005 and 2.675 are decimal ties
    // here even though their binary values lie below the tie.
    struct Case {
        double value;
        short flags;
        short decimals;
        const char* expected;
    };
    const Case cases[] = {
        {1.005, 512 | 8, 2, "1.01"},    {-1.005, 512 | 8, 2, "-1.01"},  {1.005, 256 | 8, 2, "1.00"},
        {1.005, 1024 | 8, 2, "1.01"},   {2.675, 512 | 8, 2, "2.68"},    {-2.675, 256 | 8, 2, "-2.67"},
        {-2.675, 1024 | 8, 2, "-2.68"}, {1.001, 1024 | 8, 2, "1.01"},   {-0.004, 512 | 8, 2, "0.00"},
        {0.5, 256, 0, "0"},             {0.5, 512, 0, "1"},             {0.5, 1024, 0, "1"},
        {-0.5, 256, 0, "0"},            {-0.5, 512, 0, "-1"},           {-0.5, 1024, 0, "-1"},
        {-1.5, 256, 0, "-1"},           {-1.5, 512, 0, "-2"},           {-1.5, 1024, 0, "-2"},
        {1e12, 512, 0, "1000000000000"},
        {1234567890123.5, 512, 0, "1234567890124"},
        {-1234567890123.5, 512, 0, "-1234567890124"},
        {1234567890123.5, 256, 0, "1234567890123"},
        {1e12 + 0.25, 1024, 0, "1000000000001"},
        {1e15 + 0.5, 512, 0, "1000000000000001"},
        {1e22, 256, 0, "10000000000000000000000"},
        {9007199254740993.0, 1, 0, "9007199254740992"},  // the double nearest the literal
        {1e-7, 1, 0, "0.0000001"},
        {1234567.891, 64 | 512 | 8, 2, "1,234,567.89"},
        {-0.0, 1, 0, "0"},              {-0.0, 512, 0, "0"},            {-0.0, 64 | 8, 2, "0.00"},
        {-1e-30, 1, 0, "0"},            {-0.4, 1024 | 8, 0, "-1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHultNumber(c.value).GetString(c.flags, -1, -1, c.decimals, 0), c.expected)
            << c.value << " flags " << c.flags << " decimals " << c.decimals;
}

TEST(HultNumber, RoundedAmountsReadBackWithoutNegativeZero) {
    const std::pair<double, short> cases[] = {{-0.4, 512}, {-0.9, 256}, {-0.0, 1024}, {-0.0, 1}, {-1e-20, 1}};
    for (const auto& [value, flags] : cases) {
        const double back = RoundAmount(value, flags);
        EXPECT_EQ(back, 0.0) << value << " flags " << flags;
        // The sign bit needs its own check because -0.0 == 0.0 is true, so the comparison above
        // would accept a negative zero.
        EXPECT_FALSE(std::signbit(back)) << value << " flags " << flags;
    }
    EXPECT_EQ(RoundAmount(-1234.5, 512), -1235.0);
    // Mode 256 cuts, so a product even slightly under 2675 would come back as 2674.
    EXPECT_EQ(RoundAmount(2.675 * 1000, 256), 2675.0);
    EXPECT_EQ(CHultNumber("-12.25").GetDouble(), -12.25);
}

TEST(HultNumber, AMillionDigitsReadWhole) {
    std::string digits;
    for (int i = 0; i < 100000; ++i) digits += "1234567890";
    const CHultNumber n(digits + ".75");
    ASSERT_TRUE(n.IsValidText());
    // GS_DOWN drops the .75 where rounding would have raised the last digit.
    EXPECT_EQ(n.GetString(CHultNumber::GS_DOWN), digits);
    // The exponent moves the point ten places left, and cutting the fraction then removes exactly
    // the last ten digits.
    EXPECT_EQ(CHultNumber("-" + digits + "e-10").GetString(CHultNumber::GS_DOWN),
              "-" + digits.substr(0, digits.size() - 10));
    // The fault sits at the very end, so the text must be read through to its last character
    // before it counts as valid.
    EXPECT_FALSE(CHultNumber(digits + "x").IsValidText());
}
