/*
 * Checks the decimal number type by its results: doubles, integers and texts go in, and a flag
 * argument to GetString decides how the value is rounded or written out. The helpers RoundAmount
 * and TextToDouble are checked beside it. The expected texts are exact, so sign, grouping and
 * trailing digits all count. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "platform/HultNumber.h"

namespace {

struct RoundCase {
    double value;
    short flags;
    const char* expected;
};

}  // namespace

// Flag 256 drops the fraction, 512 rounds halves away from zero and 1024 moves any fraction away
// from zero. So -1234.5 under 512 gives -1235, and -0.2 under 1024 gives -1. A result of zero
// carries no minus sign: -0.4 under 256 is "0".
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
    EXPECT_TRUE(sum == CHultNumber("0.3"));
    // 1.005 is stored below 1.005 as a double; its shortest text is exact.
    EXPECT_EQ(CHultNumber(1.005 * 1000).GetString(512), "1005");
    EXPECT_EQ(CHultNumber(100000 * 0.125).GetString(512), "12500");
}

TEST(HultNumber, KeepFractionAndStability) {
    CHultNumber third = CHultNumber(1) / CHultNumber(3);
    // The quotient stops after 18 decimal places.
    EXPECT_EQ(third.GetString(1), "0.333333333333333333");
    EXPECT_EQ(CHultNumber(0.25).GetString(1), "0.25");
    EXPECT_EQ(CHultNumber(-3.0).GetString(1), "-3");
    EXPECT_EQ(CHultNumber(0.9 * 0.9).GetString(3), "0.81");
    // Rounding the read-back value again changes nothing.
    double once = RoundAmount(98765.4321, 512);
    EXPECT_EQ(once, 98765.0);
    EXPECT_EQ(RoundAmount(once, 512), once);
}

TEST(HultNumber, FormattingFlags) {
    EXPECT_EQ(CHultNumber(1234567.0).GetString(64, 15, 15, 0, 0), "1,234,567");
    EXPECT_EQ(CHultNumber(-1234567.0).GetString(64, 15, 15, 0, 0), "-1,234,567");
    // 72 is 64 for the thousands commas plus 8 for a fixed number of decimals, here the 2 passed
    // as fourth argument.
    EXPECT_EQ(CHultNumber("1234.5").GetString(72, -1, -1, 2, 0), "1,234.50");
    EXPECT_EQ(CHultNumber("12.345").GetString(72, -1, -1, 2, 0), "12.35");
    EXPECT_EQ(CHultNumber(999.0).GetString(64), "999");
}

TEST(HultNumber, ArithmeticComparisonAndZero) {
    EXPECT_EQ((CHultNumber(0.0) * CHultNumber(1000.0)).GetString(256), "0");
    // Dividing by zero gives zero, with no exception.
    EXPECT_EQ((CHultNumber(5.0) / CHultNumber(0.0)).GetString(1), "0");
    EXPECT_TRUE(CHultNumber("10") > CHultNumber("9.99"));
    EXPECT_TRUE(CHultNumber("1.50") == CHultNumber(1.5));
    EXPECT_TRUE(CHultNumber("2") >= CHultNumber(2));
    EXPECT_TRUE(CHultNumber("2") != CHultNumber(3));
    EXPECT_EQ((CHultNumber("7") - CHultNumber("10")).GetString(512), "-3");
    CHultNumber bad("12x");
    EXPECT_FALSE(bad.IsValidText());
    // Text that does not parse also leaves the value at zero, so only IsValidText tells "12x" from
    // "0".
    EXPECT_EQ(bad.GetString(512), "0");
    EXPECT_EQ(TextToDouble("1234.5"), 1234.5);
    EXPECT_EQ(TextToDouble("abc"), 0.0);
}
