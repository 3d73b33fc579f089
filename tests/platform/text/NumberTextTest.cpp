// The number-text formatter.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/text/NumberText.h"

// Pins the text FormatFixed gives for a double. A table covers decimals, width and fill, and a
// second test compares the default whole-number form with std::to_chars over ties, their
// neighbours and the limits of exact integers. In both, a value that rounds to zero must show no
// minus sign.
TEST(NumberText, FormatsLikePrintfWithoutNegativeZero) {
    struct Case {
        double value;
        int decimals, width;
        bool zeroPad;
        const char* text;
    };
    // The minus sign takes one place of the width and stands before the zeros: -5 at width 13 has
    // twelve digits. A negative width adds no fill.
    const Case cases[] = {
        {1234.0, 0, 0, false, "1234"},
        {-0.4, 0, 0, false, "0"},
        {-0.0, 0, 0, false, "0"},
        {-0.4, 0, 13, true, "0000000000000"},
        {-0.004, 2, 6, false, "  0.00"},
        {-5.0, 0, 13, true, "-000000000005"},
        {1234.0, 0, 13, true, "0000000001234"},
        {-1.5, 1, 0, false, "-1.5"},
        {1e20, 0, 0, false, "100000000000000000000"},
        {7.0, 0, -3, false, "7"},
        {-std::numeric_limits<double>::infinity(), 0, 0, false, "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFixed(c.value, c.decimals, c.width, c.zeroPad), c.text) << c.value << " w" << c.width;
    // Widths are bounded.
    EXPECT_EQ(FormatFixed(1.0, 0, 600, false).size(), 400u);
}

// Whole amounts take a shorter road; it must round exactly as the general one
// (half to even on the exact binary value) and never show "-0".
TEST(NumberText, WholeAmountsMatchTheGeneralConversion) {
    auto general = [](double v) {
        // -1e300 needs 302 characters in fixed form, so the buffer must be far larger than for
        // ordinary amounts.
        char buf[512];
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
        std::string text(buf, r.ptr);
        return text == "-0" ? std::string("0") : text;
    };
    // From 2^53 upwards doubles have no fractional part, so values on both sides of it are
    // included.
    const double limit = 9007199254740992.0;  // 2^53
    std::vector<double> values = {0.0,     -0.0,   0.5,     -0.5,    1.5,       -1.5,     2.5,
                                  -2.5,    0.49999999999999994,    -0.49999999999999994,
                                  123456789.5,     -123456788.5,   99999999999.5,      -1e15 - 0.5,
                                  limit - 1, -(limit - 1), limit,  -limit,    limit * 2, 1e20,
                                  -1e300,  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), std::nan("")};
    // The step 0.125 is exact in binary, so the sum never drifts and lands on each .5 tie in the
    // range.
    for (double v = -1000.0; v <= 1000.0; v += 0.125) values.push_back(v);
    // Runs 0.5, 1.5, 3.5, 7.5 and so on, a tie at each binary magnitude, with the nearest double
    // on either side, which must not round as a tie.
    for (double half = 0.5; half < limit; half = half * 2 + 0.5) {
        for (double v : {half, -half}) {
            values.push_back(v);
            values.push_back(std::nextafter(v, 0.0));
            values.push_back(std::nextafter(v, v * 2));
        }
    }
    for (double v : values) EXPECT_EQ(FormatFixed(v), general(v)) << v;
    // Half to even: -2.5 goes to -2, while 3.5 goes up to 4.
    EXPECT_EQ(FormatFixed(-2.5), "-2");
    EXPECT_EQ(FormatFixed(3.5), "4");
    EXPECT_EQ(FormatFixed(-0.5), "0");
    EXPECT_EQ(FormatFixed(1234567890123.0), "1234567890123");
}
